#include <array>
#include <cmath>
#include <exception>

#include "image/entry_lists.h"
#include "image/image_fields.h"
#include "image/list_codecs.h"
#include "image/comm.h"
#include "image/memory_map.h"
#include "model/codeplug.h"
#include "model/conversions.h"

namespace ModComm {
namespace {

using namespace ImageFields;

constexpr uint32_t kEncodeEntries = MemoryMap::k2ToneEncodes.address;  // 24 entries of 16 bytes
constexpr uint32_t kSettingsBlock = MemoryMap::k2ToneSettings.address;  // the settings are its last 7 bytes
constexpr uint32_t kDecodeEntries = MemoryMap::k2ToneDecodes.address;  // 16 entries of 32 bytes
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

// The encode entries and the decode entries, each with its in-use bits.
const EntryLists::List<tone2inf> kEncodes{
    .name = "2-tone code",
    .area = MemoryMap::k2ToneEncodes,
    .rows = kEncodeFields,
    .useBits = MemoryMap::k2ToneEncodeBits,
    .marks = &Mod_AutoTest::ProductionPartFlags[k2TonePart],
    .read = [](tone2inf& inf, int e) { inf.ID = static_cast<int16_t>(e + 1); },
};
const EntryLists::List<Tone2_Decode> kDecodes{
    .name = "2-tone decode code",
    .area = MemoryMap::k2ToneDecodes,
    .rows = kDecodeFields,
    .useBits = MemoryMap::k2ToneDecodeBits,
    .marks = &Mod_AutoTest::ProductionPartFlags[k2TonePart],
    .read = [](Tone2_Decode& dec, int j) { dec.ID = static_cast<int16_t>(j); },
};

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
    {
      EncodePlace at("2-tone settings", -1, copy);
      ImageFields::Encode<Tone2Data>(kSettingsFields, copy);
    }
    EntryLists::EncodeEntries(kEncodes, copy.Inf);
    Mark(PartMarks(k2TonePart), kSettingsBlock, 16);
    EntryLists::EncodeEntries(kDecodes, Data.Tone2_Decodes);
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
        ImageFields::Decode<Tone2Data>(kSettingsFields, fresh);
        EntryLists::DecodeEntries(kEncodes, fresh.Inf, index);
        Data.DataHead.Tone2SetData = fresh;
        EntryLists::DecodeEntries(kDecodes, Data.Tone2_Decodes, index);
      },
      [&] { return Get2ToneFromCommDataErrorText(index); });
}

}  // namespace ModComm
