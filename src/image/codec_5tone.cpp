#include "image/codec_5tone.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <span>

#include "image/image_fields.h"
#include "image/comm.h"
#include "image/memory_map.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/records/data_head.h"

namespace ModComm {
namespace {

using namespace ImageFields;

using MemoryMap::k5ToneIds;        // 100 code entries of 32 bytes
using MemoryMap::k5ToneIdBits;     // one bit per encode ID
using MemoryMap::k5ToneInfoCodes;  // 16 info codes of 32 bytes
using MemoryMap::k5ToneTones;      // 16 x 16-bit little-endian
using MemoryMap::k5ToneSettings;
using MemoryMap::k5ToneStartEnd;
constexpr uint32_t kSettings = k5ToneSettings.address;
constexpr uint32_t kStartCode = k5ToneStartEnd.Entry(0);
constexpr uint32_t kEndCode = k5ToneStartEnd.Entry(1);
constexpr int kOwnIdDigits = 7;
constexpr int kNameBytes = 7;
constexpr int k5TonePart = 8;
constexpr uint8_t kRepeatTone = 0xE;   // the digit that repeats the tone before

// The settings. The own ID stores as many digits as UncodeToneCount says (at most seven);
// EncodeDelay sits after FirstDelayAfterStop in the radio, not where the record has it.
const auto kSettingsFields = Rows<Tone5Data>(
    ByteRun<&Tone5Data::Ptt_ID, &Tone5Data::UncodeAck, &Tone5Data::UncodeToneSet, &Tone5Data::UncodeToneCount,
            &Tone5Data::UncodeToneLong>(kSettings),
    DigitRun<&Tone5Data::UncodeTones2, &Tone5Data::UncodeToneCount>(kSettings + 0x5, kOwnIdDigits),
    ByteRun<&Tone5Data::EndTM, &Tone5Data::LockOutTM, &Tone5Data::UncodeResetTime, &Tone5Data::FirstDelay,
            &Tone5Data::Beep, &Tone5Data::ANI_InterChar, &Tone5Data::StopTimeCode, &Tone5Data::StopTime,
            &Tone5Data::DecodeTime, &Tone5Data::FirstDelayAfterStop, &Tone5Data::EncodeDelay,
            &Tone5Data::UncodeOptionBits, &Tone5Data::UncodeOptionFlag>(kSettings + 0xC));

// The custom tone table: one 16-bit value per tone, read back as a signed record value.
constexpr auto kToneFields = [] {
  std::array<BasicField<Tone5Data>, k5ToneTones.count> rows{};
  for (uint32_t k = 0; k < rows.size(); ++k)
    rows[k] = Nth(Word<&Tone5Data::CurTone5DefineTS>(k5ToneTones.Entry(k)), static_cast<int>(k));
  return rows;
}();

// A code entry (encode ID, start or end code). Its count comes first, so that a count the
// entry cannot hold is refused before anything is written; a stored count above it reads
// as the most the entry holds. A tone length outside 30..100 is 70 both ways.
constexpr int kToneLongDefault = 70;
int64_t PutCodeCount(const Tone5Info& e) {
  if (e.ToneCount > kTone5CodeDigits) throw CodecError("5-tone code longer than its entry");
  return e.ToneCount;
}
void TakeCodeCount(Tone5Info& e, uint32_t v) { e.ToneCount = static_cast<uint8_t>(std::min<uint32_t>(v, kTone5CodeDigits)); }
constexpr std::array<BasicField<Tone5Info>, 4> kCodeFields{{
    CodedAt<&Tone5Info::ToneCount>(2, Form::Byte, PutCodeCount, TakeCodeCount),
    Byte<&Tone5Info::ToneSet>(1),
    Ruled<&Tone5Info::ToneLong>(3, {.lo = 30, .hi = 100, .fallback = kToneLongDefault}),
    HexPairs<&Tone5Info::Tones, &Tone5Info::ToneCount>(4, kTone5CodeDigits / 2, kRepeatTone),
}};
// The name of an encode ID (the start and end code have none), its seven characters as they
// stand.
constexpr std::array<BasicField<Tone5Info>, 1> kCodeNameFields{{
    PlainChars<&Tone5Info::ToneShow>(24, kNameBytes),
}};

// An info code. 0xFF reads as 0 in its first three bytes; a stored count above 13 reads as 13.
int64_t PutInfoCount(const Tone5Infomation2& c) {
  if (c.ToneCount > kTone5InfoDigits) throw CodecError("5-tone info code longer than its entry");
  return c.ToneCount;
}
uint8_t OrZero(uint32_t b) { return static_cast<uint8_t>(b == 0xFF ? 0 : b); }
void TakeInfoCount(Tone5Infomation2& c, uint32_t v) { c.ToneCount = std::min<uint8_t>(OrZero(v), kTone5InfoDigits); }
template <uint8_t Tone5Infomation2::*M>
void TakeOrZero(Tone5Infomation2& c, uint32_t v) {
  c.*M = OrZero(v);
}
constexpr std::array<BasicField<Tone5Infomation2>, 5> kInfoFields{{
    CodedAt<&Tone5Infomation2::ToneCount>(2, Form::Byte, PutInfoCount, TakeInfoCount),
    CodedAt<&Tone5Infomation2::CodeType>(0, Form::Byte, Put<&Tone5Infomation2::CodeType>,
                                         TakeOrZero<&Tone5Infomation2::CodeType>),
    CodedAt<&Tone5Infomation2::UncodeAck>(1, Form::Byte, Put<&Tone5Infomation2::UncodeAck>,
                                          TakeOrZero<&Tone5Infomation2::UncodeAck>),
    HexRun<&Tone5Infomation2::Tones, &Tone5Infomation2::ToneCount>(3, kTone5InfoDigits, kRepeatTone),
    SpaceOrZeros<&Tone5Infomation2::ToneShow>(16, kNameBytes),
}};

void Encode5Tone(Tone5Data& t) {
  {
    EncodePlace at("5-tone settings", -1, t);
    ImageFields::Encode<Tone5Data>(kSettingsFields, t);
  }
  {
    // A refusal names the table, not which of its tones.
    EncodePlace at("5-tone custom standard", -1, nullptr, nullptr, "CurTone5DefineTS");
    ImageFields::Encode<Tone5Data>(kToneFields, t);
  }
  {
    EncodePlace at("5-tone start code");
    SetCommDataBy5ToneCode(t.Tone5InfoStart, kStartCode, 0);
  }
  {
    EncodePlace at("5-tone end code");
    SetCommDataBy5ToneCode(t.Tone5InfoEnd, kEndCode, 0);
  }
  for (uint32_t j = 0; j < t.InfoCode.size(); ++j) {
    EncodePlace at("5-tone decode code", static_cast<long>(j + 1));
    SetCommDataBy5ToneInfo(t.InfoCode[j], k5ToneInfoCodes.Entry(j));
  }

  const bool marks = PartMarks(k5TonePart);
  Mark(marks, kSettings, k5ToneSettings.size);
  Mark(marks, kStartCode, k5ToneStartEnd.size);
  Mark(marks, k5ToneTones.address, k5ToneTones.size);
  Mark(marks, k5ToneInfoCodes.address, k5ToneInfoCodes.size);
  Mark(marks, k5ToneIdBits.address, k5ToneIdBits.size);

  for (uint32_t k = 0; k < t.Info.size(); ++k) {
    if (t.Info[k].Valid <= 0) continue;
    EncodePlace at("5-tone encode ID", static_cast<long>(k + 1));
    OrBit(k5ToneIdBits.address, k);
    SetCommDataBy5ToneCode(t.Info[k], k5ToneIds.Entry(k), 1);
    Mark(marks, k5ToneIds.Entry(k), k5ToneIds.entrySize);
  }
}

void Decode5Tone(Tone5Data& t, int& n) {
  ImageFields::Decode<Tone5Data>(kSettingsFields, t);
  // Tone by tone, so that a failure names the tone.
  for (n = 0; n < static_cast<int>(kToneFields.size()); ++n)
    ImageFields::Decode<Tone5Data>(std::span(kToneFields).subspan(static_cast<std::size_t>(n), 1), t);

  n = 0;
  Get5ToneCodeFromCommData(t.Tone5InfoStart, kStartCode, 0);
  Get5ToneCodeFromCommData(t.Tone5InfoEnd, kEndCode, 0);
  for (n = 0; n < static_cast<int>(t.InfoCode.size()); ++n)
    Get5ToneInfoFromCommData(t.InfoCode[n], k5ToneInfoCodes.Entry(static_cast<uint32_t>(n)));

  for (n = 0; n < static_cast<int>(t.Info.size()); ++n) {
    const uint32_t k = static_cast<uint32_t>(n);
    t.Info[k].Valid = BitOf(k5ToneIdBits.address, k) ? 1 : 0;
    if (t.Info[k].Valid == 1) Get5ToneCodeFromCommData(t.Info[k], k5ToneIds.Entry(k), 1);
  }
}

}  // namespace

void SetCommDataBy5ToneCode(Tone5Info& entry, uint32_t address, int withName) {
  if (entry.ToneCount <= kTone5CodeDigits && (entry.ToneLong < 30 || entry.ToneLong > 100))
    entry.ToneLong = kToneLongDefault;
  ImageFields::Encode<Tone5Info>(kCodeFields, entry, address);
  if (withName) ImageFields::Encode<Tone5Info>(kCodeNameFields, entry, address);
}

void Get5ToneCodeFromCommData(Tone5Info& entry, uint32_t address, int withName) {
  ImageFields::Decode<Tone5Info>(kCodeFields, entry, address);
  if (withName) ImageFields::Decode<Tone5Info>(kCodeNameFields, entry, address);
}

void SetCommDataBy5ToneInfo(const Tone5Infomation2& info, uint32_t address) {
  ImageFields::Encode<Tone5Infomation2>(kInfoFields, info, address);
}

void Get5ToneInfoFromCommData(Tone5Infomation2& info, uint32_t address) {
  ImageFields::Decode<Tone5Infomation2>(kInfoFields, info, address);
}

std::string Get5ToneFromCommDataErrorText(int n) {
  const uint32_t k = static_cast<uint32_t>(std::clamp(n, 0, 99));
  return "Get5ToneFromCommData_Error:" + std::to_string(n) + "---\r\n" + AddrDump(kSettings, k5ToneSettings.size) +
         "\r\n" + AddrDump(k5ToneTones.Entry(k), k5ToneTones.entrySize) + "\r\n" +
         AddrDump(kStartCode, k5ToneStartEnd.size) + "\r\n" +
         AddrDump(k5ToneInfoCodes.address, k5ToneInfoCodes.Entry(k), k5ToneInfoCodes.entrySize) + "\r\n" +
         AddrDump(k5ToneIds.Entry(k), k5ToneIds.entrySize);
}

CodecResult SetCommDataBy5Tone() {
  return EncodeTrapped("SetCommDataBy5ToneError", [&] {
    auto copy = std::make_unique<Tone5Data>(Codeplug::DataHead(Data).Tone5SetData);
    Encode5Tone(*copy);
  });
}

CodecResult Get5ToneFromCommData(CodecResult sofar) {
  int n = 0;
  return DecodeTrapped(
      std::move(sofar),
      [&] {
        auto copy = std::make_unique<Tone5Data>(Codeplug::DataHead(Data).Tone5SetData);
        Decode5Tone(*copy, n);
        Codeplug::DataHead(Data).Tone5SetData = *copy;
      },
      [&] { return Get5ToneFromCommDataErrorText(n); });
}

}  // namespace ModComm
