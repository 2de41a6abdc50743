#include "image/codec_2tone.h"

#include <array>
#include <cmath>
#include <exception>

#include "image/image_fields.h"
#include "image/comm.h"
#include "image/memory_map.h"
#include "model/codeplug.h"
#include "model/conversions.h"

namespace ModComm {
namespace {

using namespace ImageFields;

constexpr uint32_t kEncodeEntries = MemoryMap::k2ToneEncodes.address;  // 24 entries of 16 bytes
constexpr uint32_t kEncodeBitmap = MemoryMap::k2ToneEncodeBits.address;   // 3 bytes
constexpr uint32_t kSettingsBlock = MemoryMap::k2ToneSettings.address;  // the settings are its last 7 bytes
constexpr uint32_t kDecodeEntries = MemoryMap::k2ToneDecodes.address;  // 16 entries of 32 bytes
constexpr uint32_t kDecodeBitmap = MemoryMap::k2ToneDecodeBits.address;   // 2 bytes
constexpr uint32_t kEncodeBytes = 16;
constexpr uint32_t kDecodeBytes = 32;
constexpr int k2TonePart = 7;

constexpr std::array<BasicField<Tone2Data>, 7> kSettingsFields{{
    {kSettingsBlock + 0x9, Form::Byte, 0, 0, 0, Member<&Tone2Data::Tone1>},
    {kSettingsBlock + 0xA, Form::Byte, 0, 0, 0, Member<&Tone2Data::Tone2>},
    {kSettingsBlock + 0xB, Form::Byte, 0, 0, 0, Member<&Tone2Data::LongTone>},
    {kSettingsBlock + 0xC, Form::Byte, 0, 0, 0, Member<&Tone2Data::Interval>},
    {kSettingsBlock + 0xD, Form::Byte, 0, 0, 0, Member<&Tone2Data::ResetTime>},
    {kSettingsBlock + 0xE, Form::Byte, 0, 0, 0, Member<&Tone2Data::Beep>},
    {kSettingsBlock + 0xF, Form::Byte, 0, 0, 0, Member<&Tone2Data::DecodeType>},
}};

// A tone in 0.1 Hz, 16-bit little-endian.
template <class R, double R::*M>
int64_t PutTone(const R& r) {
  return Tone2ToStored(r.*M);
}
template <class R, double R::*M>
void TakeTone(R& r, uint32_t stored) {
  r.*M = Tone2FromStored(static_cast<uint16_t>(stored));
}
// A refusal names the code, not which of its tones.
template <class R, double R::*M>
constexpr BasicField<R> Tone(uint32_t offset) {
  return Coded<R>(offset, Form::Le16, &PutTone<R, M>, &TakeTone<R, M>);
}

const auto kEncodeFields = std::to_array<BasicField<tone2inf>>({
    Tone<tone2inf, &tone2inf::FirstTone>(0),
    Tone<tone2inf, &tone2inf::SecondTone>(2),
    At<&tone2inf::ToneShow>(8, Form::AnsiText, 8),
});
// The name's 17th character is cut.
const auto kDecodeFields = std::to_array<BasicField<Tone2_Decode>>({
    Tone<Tone2_Decode, &Tone2_Decode::FirstTone>(0),
    Tone<Tone2_Decode, &Tone2_Decode::SecondTone>(2),
    Byte<&Tone2_Decode::Decode_ACK>(4),
    At<&Tone2_Decode::ToneShow>(5, Form::AnsiText, 17),
});

void Encode2Tone(Tone2Data& t, const std::array<Tone2_Decode, kTone2Decodes>& decodes) {
  const bool marks = PartMarks(k2TonePart);
  {
    EncodePlace at("2-tone settings", -1, t);
    ImageFields::Encode<Tone2Data>(kSettingsFields, t);
  }

  for (uint32_t e = 0; e < t.Inf.size(); ++e) {
    const tone2inf& inf = t.Inf[e];
    if (inf.Valid <= 0) continue;
    EncodePlace at("2-tone code", static_cast<long>(e + 1), inf);
    OrBit(kEncodeBitmap, e);
    const uint32_t a = kEncodeEntries + kEncodeBytes * e;
    ImageFields::Encode(kEncodeFields, inf, a);
    Mark(marks, a, kEncodeBytes);
  }
  Mark(marks, kEncodeBitmap, 16);
  Mark(marks, kSettingsBlock, 16);

  for (uint32_t j = 0; j < decodes.size(); ++j) {
    const Tone2_Decode& dec = decodes[j];
    if (dec.Valid <= 0) continue;
    EncodePlace at("2-tone decode code", static_cast<long>(j + 1), dec);
    OrBit(kDecodeBitmap, j);
    const uint32_t a = kDecodeEntries + kDecodeBytes * j;
    ImageFields::Encode(kDecodeFields, dec, a);
    Mark(marks, a, kDecodeBytes);
  }
  Mark(marks, kDecodeBitmap, 16);
}

void DecodeSettings(Tone2Data& t, int& index) {
  ImageFields::Decode<Tone2Data>(kSettingsFields, t);
  for (index = 0; index < static_cast<int>(t.Inf.size()); ++index) {
    const uint32_t e = static_cast<uint32_t>(index);
    tone2inf& inf = t.Inf[e];
    inf.ID = static_cast<int16_t>(e + 1);
    inf.Valid = BitOf(kEncodeBitmap, e) ? 1 : 0;
    if (!inf.Valid) continue;
    ImageFields::Decode(kEncodeFields, inf, kEncodeEntries + kEncodeBytes * e);
  }
}

void DecodeDecodeEntries(std::array<Tone2_Decode, kTone2Decodes>& decodes, int& index) {
  for (index = 0; index < static_cast<int>(decodes.size()); ++index) {
    const uint32_t j = static_cast<uint32_t>(index);
    Tone2_Decode& dec = decodes[j];
    dec.Valid = BitOf(kDecodeBitmap, j) ? 1 : 0;
    dec.ID = static_cast<int16_t>(j);
    if (!dec.Valid) continue;
    ImageFields::Decode(kDecodeFields, dec, kDecodeEntries + kDecodeBytes * j);
  }
}

}  // namespace

uint16_t Tone2ToStored(double hz) {
  const double v = hz * 10.0;
  double r = std::floor(v);
  const double frac = v - r;
  if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  if (!(r >= 0.0 && r <= 65535.0)) throw CodecError("tone outside 0..6553.5 Hz");
  return static_cast<uint16_t>(r);
}

double Tone2FromStored(uint16_t units) { return units / 10.0; }

CodecResult SetCommDataBy2Tone() {
  return EncodeTrapped("SetCommDataBy2ToneError", [&] {
    Tone2Data copy = Data.DataHead.Tone2SetData;
    Encode2Tone(copy, Data.Tone2_Decodes);
  });
}

std::string Get2ToneFromCommDataErrorText(int index) {
  const uint32_t k = static_cast<uint32_t>(index < 0 ? 0 : index > 23 ? 23 : index);
  return "Get2ToneFromCommData_Error:" + std::to_string(index) + "---\r\n" + AddrDump(kSettingsBlock, 16) + "\r\n" +
         AddrDump(kEncodeEntries + kEncodeBytes * k, kEncodeBytes) + "\r\n" +
         AddrDump(kDecodeEntries + kDecodeBytes * k, kDecodeBytes);
}

CodecResult Get2ToneFromCommData(CodecResult sofar) {
  int index = 0;
  return DecodeTrapped(
      std::move(sofar),
      [&] {
        Tone2Data fresh{};
        DecodeSettings(fresh, index);
        Data.DataHead.Tone2SetData = fresh;
        DecodeDecodeEntries(Data.Tone2_Decodes, index);
      },
      [&] { return Get2ToneFromCommDataErrorText(index); });
}

}  // namespace ModComm
