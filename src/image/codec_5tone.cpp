#include "image/codec_5tone.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>

#include "image/image_fields.h"
#include "image/comm.h"
#include "image/memory_map.h"
#include "model/codeplug.h"
#include "model/conversions.h"

namespace ModComm {
namespace {

using namespace ImageFields;

constexpr uint32_t kEncodeIds = MemoryMap::k5ToneIds.address;   // 100 code entries of 32 bytes
constexpr uint32_t kBitmap = MemoryMap::k5ToneIdBits.address;      // 13 bytes, one bit per encode ID
constexpr uint32_t kInfoCodes = MemoryMap::k5ToneInfoCodes.address;   // 16 info codes of 32 bytes
constexpr uint32_t kToneTable = MemoryMap::k5ToneTones.address;   // 16 x 16-bit little-endian
constexpr uint32_t kSettings = MemoryMap::k5ToneSettings.address;
constexpr uint32_t kOwnId = MemoryMap::k5ToneSettings.address + 5;       // 7 digit bytes
constexpr uint32_t kStartCode = MemoryMap::k5ToneStartEnd.Entry(0);
constexpr uint32_t kEndCode = MemoryMap::k5ToneStartEnd.Entry(1);
constexpr uint32_t kEntryBytes = 32;
constexpr int kOwnIdDigits = 7;
constexpr int kNameBytes = 7;
constexpr int k5TonePart = 8;

constexpr std::array<BasicField<Tone5Data>, 5> kHeadFields{{
    {kSettings, Form::Byte, 0, 0, 0, Member<&Tone5Data::Ptt_ID>},
    {kSettings + 0x1, Form::Byte, 0, 0, 0, Member<&Tone5Data::UncodeAck>},
    {kSettings + 0x2, Form::Byte, 0, 0, 0, Member<&Tone5Data::UncodeToneSet>},
    {kSettings + 0x3, Form::Byte, 0, 0, 0, Member<&Tone5Data::UncodeToneCount>},
    {kSettings + 0x4, Form::Byte, 0, 0, 0, Member<&Tone5Data::UncodeToneLong>},
}};
// EncodeDelay sits after FirstDelayAfterStop in the radio, not where the record has it.
constexpr std::array<BasicField<Tone5Data>, 13> kTailFields{{
    {kSettings + 0xC, Form::Byte, 0, 0, 0, Member<&Tone5Data::EndTM>},
    {kSettings + 0xD, Form::Byte, 0, 0, 0, Member<&Tone5Data::LockOutTM>},
    {kSettings + 0xE, Form::Byte, 0, 0, 0, Member<&Tone5Data::UncodeResetTime>},
    {kSettings + 0xF, Form::Byte, 0, 0, 0, Member<&Tone5Data::FirstDelay>},
    {kSettings + 0x10, Form::Byte, 0, 0, 0, Member<&Tone5Data::Beep>},
    {kSettings + 0x11, Form::Byte, 0, 0, 0, Member<&Tone5Data::ANI_InterChar>},
    {kSettings + 0x12, Form::Byte, 0, 0, 0, Member<&Tone5Data::StopTimeCode>},
    {kSettings + 0x13, Form::Byte, 0, 0, 0, Member<&Tone5Data::StopTime>},
    {kSettings + 0x14, Form::Byte, 0, 0, 0, Member<&Tone5Data::DecodeTime>},
    {kSettings + 0x15, Form::Byte, 0, 0, 0, Member<&Tone5Data::FirstDelayAfterStop>},
    {kSettings + 0x16, Form::Byte, 0, 0, 0, Member<&Tone5Data::EncodeDelay>},
    {kSettings + 0x17, Form::Byte, 0, 0, 0, Member<&Tone5Data::UncodeOptionBits>},
    {kSettings + 0x18, Form::Byte, 0, 0, 0, Member<&Tone5Data::UncodeOptionFlag>},
}};

// Entry offsets.
constexpr uint32_t kCodeToneSet = 1, kCodeToneCount = 2, kCodeToneLong = 3, kCodeDigits = 4, kCodeName = 24;
constexpr uint32_t kInfoCodeType = 0, kInfoAck = 1, kInfoToneCount = 2, kInfoDigits = 3, kInfoName = 16;

constexpr int kToneLongDefault = 70;
bool ToneLongInRange(int v) { return v >= 30 && v <= 100; }

// The code's digits as stored: padded with repeat tones to `count`, cut to it.
std::u16string DigitsToCount(std::u16string_view tones, int count) {
  std::u16string s(ModShowFreFun::RTrimNulView(tones));
  if (static_cast<int>(s.size()) < count) s.append(static_cast<std::size_t>(count) - s.size(), u'E');
  s.resize(static_cast<std::size_t>(count));
  return s;
}

void Encode5Tone(Tone5Data& t) {
  {
    EncodePlace at("5-tone settings", -1, t);
    ImageFields::Encode<Tone5Data>(kHeadFields, t);
    const int ownDigits = std::min<int>(t.UncodeToneCount, kOwnIdDigits);
    at.SetField("UncodeTones2");
    for (int p = 0; p < kOwnIdDigits; ++p) PutByte(kOwnId + p, p < ownDigits ? DecDigit(t.UncodeTones2[p]) : 0);
    at.SetField(nullptr);
    ImageFields::Encode<Tone5Data>(kTailFields, t);
  }

  for (uint32_t i = 0; i < t.CurTone5DefineTS.size(); ++i) {
    EncodePlace at("5-tone custom standard", -1, t);
    at.SetField("CurTone5DefineTS");
    PutWord(kToneTable + 2 * i, t.CurTone5DefineTS[i]);
  }

  {
    EncodePlace at("5-tone start code", -1, t.Tone5InfoStart);
    SetCommDataBy5ToneCode(t.Tone5InfoStart, kStartCode, 0);
  }
  {
    EncodePlace at("5-tone end code", -1, t.Tone5InfoEnd);
    SetCommDataBy5ToneCode(t.Tone5InfoEnd, kEndCode, 0);
  }
  for (uint32_t j = 0; j < t.InfoCode.size(); ++j) {
    EncodePlace at("5-tone decode code", static_cast<long>(j + 1), t.InfoCode[j]);
    SetCommDataBy5ToneInfo(t.InfoCode[j], kInfoCodes + kEntryBytes * j);
  }

  const bool marks = PartMarks(k5TonePart);
  Mark(marks, kSettings, 32);
  Mark(marks, kStartCode, 64);
  Mark(marks, kToneTable, 32);
  Mark(marks, kInfoCodes, 512);
  Mark(marks, kBitmap, 16);

  for (uint32_t k = 0; k < t.Info.size(); ++k) {
    if (t.Info[k].Valid <= 0) continue;
    EncodePlace at("5-tone encode ID", static_cast<long>(k + 1), t.Info[k]);
    OrBit(kBitmap, k);
    SetCommDataBy5ToneCode(t.Info[k], kEncodeIds + kEntryBytes * k, 1);
    Mark(marks, kEncodeIds + kEntryBytes * k, kEntryBytes);
  }
}

void Decode5Tone(Tone5Data& t, int& n) {
  ImageFields::Decode<Tone5Data>(kHeadFields, t);
  // Each byte gives at least one character and the field holds seven, so bytes past the
  // seventh could never show.
  std::u16string own;
  const int ownDigits = std::min<int>(t.UncodeToneCount, kOwnIdDigits);
  for (int p = 0; p < ownDigits; ++p) own += Utf::ToU16(std::to_string(GetByte(kOwnId + p)));
  own.push_back(u'\0');
  t.UncodeTones2.Set(own);
  ImageFields::Decode<Tone5Data>(kTailFields, t);

  for (n = 0; n < static_cast<int>(t.CurTone5DefineTS.size()); ++n) {
    const uint32_t at = kToneTable + 2 * static_cast<uint32_t>(n);
    t.CurTone5DefineTS[n] = ToInt16(Image().view().u16le(at));
  }

  n = 0;
  Get5ToneCodeFromCommData(t.Tone5InfoStart, kStartCode, 0);
  Get5ToneCodeFromCommData(t.Tone5InfoEnd, kEndCode, 0);
  for (n = 0; n < static_cast<int>(t.InfoCode.size()); ++n)
    Get5ToneInfoFromCommData(t.InfoCode[n], kInfoCodes + kEntryBytes * static_cast<uint32_t>(n));

  for (n = 0; n < static_cast<int>(t.Info.size()); ++n) {
    const uint32_t k = static_cast<uint32_t>(n);
    t.Info[k].Valid = BitOf(kBitmap, k) ? 1 : 0;
    if (t.Info[k].Valid == 1) Get5ToneCodeFromCommData(t.Info[k], kEncodeIds + kEntryBytes * k, 1);
  }
}

}  // namespace

void SetCommDataBy5ToneCode(Tone5Info& entry, uint32_t address, int withName) {
  if (entry.ToneCount > kTone5CodeDigits) throw CodecError("5-tone code longer than its entry");
  PutByte(address + kCodeToneSet, entry.ToneSet);
  PutByte(address + kCodeToneCount, entry.ToneCount);
  if (!ToneLongInRange(entry.ToneLong)) entry.ToneLong = kToneLongDefault;
  PutByte(address + kCodeToneLong, entry.ToneLong);

  std::u16string digits = DigitsToCount(entry.Tones.raw(), entry.ToneCount);
  if (digits.size() % 2) digits.push_back(u'E');
  for (std::size_t i = 0; i < digits.size(); i += 2)
    PutByte(address + kCodeDigits + static_cast<uint32_t>(i / 2), HexDigit(digits[i]) * 16 + HexDigit(digits[i + 1]));

  if (withName) {
    for (int p = 0; p < kNameBytes; ++p) PutByte(address + kCodeName + p, AnsiByte(entry.ToneShow[p]));
  }
}

void Get5ToneCodeFromCommData(Tone5Info& entry, uint32_t address, int withName) {
  entry.ToneSet = GetByte(address + kCodeToneSet);
  entry.ToneCount = std::min<uint8_t>(GetByte(address + kCodeToneCount), kTone5CodeDigits);
  const uint8_t len = GetByte(address + kCodeToneLong);
  entry.ToneLong = ToneLongInRange(len) ? len : kToneLongDefault;

  std::u16string digits;
  for (uint32_t i = 0; i < (entry.ToneCount + 1u) / 2; ++i) {
    const uint8_t b = GetByte(address + kCodeDigits + i);
    digits.push_back(HexChar(b >> 4));
    digits.push_back(HexChar(b & 15));
  }
  digits.resize(entry.ToneCount);
  entry.Tones.Set(digits);

  if (withName) {
    entry.ToneShow.Set(AnsiCharsWithEnd(Image().view().sub(address + kCodeName, kNameBytes)));
  }
}

void SetCommDataBy5ToneInfo(const Tone5Infomation2& info, uint32_t address) {
  if (info.ToneCount > kTone5InfoDigits) throw CodecError("5-tone info code longer than its entry");
  PutByte(address + kInfoCodeType, info.CodeType);
  PutByte(address + kInfoAck, info.UncodeAck);
  PutByte(address + kInfoToneCount, info.ToneCount);

  const std::u16string digits = DigitsToCount(info.Tones.raw(), info.ToneCount);
  for (std::size_t i = 0; i < digits.size(); ++i) PutByte(address + kInfoDigits + static_cast<uint32_t>(i), HexDigit(digits[i]));

  const std::u16string_view name = Clean(info.ToneShow);
  for (int p = 0; p < kNameBytes; ++p) {
    int b = 0;
    if (!name.empty()) b = static_cast<std::size_t>(p) < name.size() ? AnsiByte(name[p]) : 0x20;
    PutByte(address + kInfoName + p, b);
  }
}

void Get5ToneInfoFromCommData(Tone5Infomation2& info, uint32_t address) {
  auto orZero = [](uint8_t b) { return b == 0xFF ? uint8_t{0} : b; };
  info.CodeType = orZero(GetByte(address + kInfoCodeType));
  info.UncodeAck = orZero(GetByte(address + kInfoAck));
  info.ToneCount = std::min<uint8_t>(orZero(GetByte(address + kInfoToneCount)), kTone5InfoDigits);

  // Each byte as hexadecimal without leading zeros: 0..15 one digit, larger ones two.
  std::u16string digits;
  for (uint32_t i = 0; i < info.ToneCount; ++i) {
    const uint8_t b = GetByte(address + kInfoDigits + i);
    if (b >= 16) digits.push_back(HexChar(b >> 4));
    digits.push_back(HexChar(b & 15));
  }
  if (digits.size() > info.ToneCount) digits.resize(info.ToneCount);
  info.Tones.Set(digits);

  info.ToneShow.Set(AnsiCharsToEnd(Image().view().sub(address + kInfoName, kNameBytes)));
}

std::string Get5ToneFromCommDataErrorText(int n) {
  const uint32_t k = static_cast<uint32_t>(std::clamp(n, 0, 99));
  return "Get5ToneFromCommData_Error:" + std::to_string(n) + "---\r\n" + AddrDump(kSettings, 32) + "\r\n" +
         AddrDump(kToneTable + 2 * k, 2) + "\r\n" + AddrDump(kStartCode, 64) + "\r\n" +
         AddrDump(kInfoCodes, kInfoCodes + kEntryBytes * k, kEntryBytes) + "\r\n" +
         AddrDump(kEncodeIds + kEntryBytes * k, kEntryBytes);
}

CodecResult SetCommDataBy5Tone() {
  return EncodeTrapped("SetCommDataBy5ToneError", [&] {
    auto copy = std::make_unique<Tone5Data>(Data.DataHead.Tone5SetData);
    Encode5Tone(*copy);
  });
}

CodecResult Get5ToneFromCommData(CodecResult sofar) {
  int n = 0;
  return DecodeTrapped(
      std::move(sofar),
      [&] {
        auto copy = std::make_unique<Tone5Data>(Data.DataHead.Tone5SetData);
        Decode5Tone(*copy, n);
        Data.DataHead.Tone5SetData = *copy;
      },
      [&] { return Get5ToneFromCommDataErrorText(n); });
}

}  // namespace ModComm
