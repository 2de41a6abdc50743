/*
 * Moves the 2-tone settings and the two tone lists between the codeplug records and the radio
 * image. Field tables give each value's offset and form, and the encoder and the decoder walk the
 * same tables, so a changed row changes both directions. Tones pass through one pair of
 * conversions, whose range error is trapped by the encoder and returned as its result.
 */
#include <array>
#include <cmath>
#include <exception>

#include "image/entry_lists.h"
#include "image/image_fields.h"
#include "image/list_codecs.h"
#include "image/comm.h"
#include "image/memory_map.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/records/data_head.h"

namespace ModComm {
namespace {

using namespace ImageFields;

constexpr uint32_t kSettingsBlock = MemoryMap::k2ToneSettings.address;  // the settings are its last 7 bytes
constexpr int k2TonePart = 7;

const auto kSettingsFields = ByteRun<&Tone2Data::Tone1, &Tone2Data::Tone2, &Tone2Data::LongTone, &Tone2Data::Interval,
                                     &Tone2Data::ResetTime, &Tone2Data::Beep, &Tone2Data::DecodeType>(0x9);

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

// Tones take bytes 0 to 3 and the name bytes 8 to 15; no row covers bytes 4 to 7.
const auto kEncodeFields = std::to_array<BasicField<tone2inf>>({
    Tone<tone2inf, &tone2inf::FirstTone>(0),
    Tone<tone2inf, &tone2inf::SecondTone>(2),
    AnsiText<&tone2inf::ToneShow>(8, 8),
});
// The name's 17th character is cut.
const auto kDecodeFields = std::to_array<BasicField<Tone2_Decode>>({
    Tone<Tone2_Decode, &Tone2_Decode::FirstTone>(0),
    Tone<Tone2_Decode, &Tone2_Decode::SecondTone>(2),
    Byte<&Tone2_Decode::Decode_ACK>(4),
    AnsiText<&Tone2_Decode::ToneShow>(5, 17),
});

// The encode entries and the decode entries: each list has its in-use bits, is marked as
// the 2-tone part and numbers its entries as it reads them.
template <class R>
EntryLists::List<R> Entries(const char* name, const MemoryMap::Area& area, const MemoryMap::Area& bits,
                            void (*number)(R&, int)) {
  // The list is built once, so it holds the flag's address, not its value, and follows later
  // changes of the flag.
  return {.name = name,
          .area = area,
          .useBits = bits,
          .marks = &Mod_AutoTest::ProductionPartFlags[k2TonePart],
          .read = number};
}
// IDs count from 1 here but from 0 in the decode list below.
const auto kEncodes = Entries<tone2inf>("2-tone code", MemoryMap::k2ToneEncodes, MemoryMap::k2ToneEncodeBits,
                                        [](tone2inf& inf, int e) { inf.ID = static_cast<int16_t>(e + 1); });
const auto kDecodes = Entries<Tone2_Decode>("2-tone decode code", MemoryMap::k2ToneDecodes, MemoryMap::k2ToneDecodeBits,
                                            [](Tone2_Decode& dec, int j) { dec.ID = static_cast<int16_t>(j); });

}  // namespace

uint16_t Tone2ToStored(double hz) {
  const double v = hz * 10.0;
  double r = std::floor(v);
  const double frac = v - r;
  // Exact halves go to the even unit: 0.25 Hz gives 2.5 and stays 2, while 0.75 Hz gives 7.5 and
  // becomes 8.
  if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  // Written as a negated range so that NaN, which fails both comparisons, is refused too. It tests
  // the rounded value, so 6553.54 Hz still fits as 65535.
  if (!(r >= 0.0 && r <= 65535.0)) throw CodecError("tone outside 0..6553.5 Hz");
  return static_cast<uint16_t>(r);
}

double Tone2FromStored(uint16_t units) { return units / 10.0; }

CodecResult SetCommDataBy2Tone() {
  return EncodeTrapped("SetCommDataBy2ToneError", [&] {
    Tone2Data copy = Codeplug::DataHead(Data).Tone2SetData;
    {
      EncodePlace at("2-tone settings", -1, copy);
      ImageFields::Encode(kSettingsFields, copy, kSettingsBlock);
    }
    EntryLists::EncodeEntries(kEncodes, kEncodeFields, copy.Inf);
    // All 16 bytes are marked, although the settings rows write only the last 7.
    Mark(PartMarks(k2TonePart), kSettingsBlock, 16);
    EntryLists::EncodeEntries(kDecodes, kDecodeFields, Codeplug::Tone2_Decodes(Data));
  });
}

std::string Get2ToneFromCommDataErrorText(int index) {
  // Only the dumped addresses use the clamped index; the text shows the number as given.
  const uint32_t k = static_cast<uint32_t>(index < 0 ? 0 : index > 23 ? 23 : index);
  return "Get2ToneFromCommData_Error:" + std::to_string(index) + "---\r\n" + AddrDump(kSettingsBlock, 16) + "\r\n" +
         AddrDump(MemoryMap::k2ToneEncodes.Entry(k), MemoryMap::k2ToneEncodes.entrySize) + "\r\n" +
         AddrDump(MemoryMap::k2ToneDecodes.Entry(k), MemoryMap::k2ToneDecodes.entrySize);
}

CodecResult Get2ToneFromCommData(CodecResult sofar) {
  // Both lists advance this index, so a failure text carries the number of the entry being read.
  return DecodeEntriesTrapped(std::move(sofar), &Get2ToneFromCommDataErrorText, [&](int& index) {
    Tone2Data fresh{};
    ImageFields::Decode(kSettingsFields, fresh, kSettingsBlock);
    EntryLists::DecodeEntries(kEncodes, kEncodeFields, fresh.Inf, index);
    // Stored only once the settings and all encode entries are read, so an earlier failure leaves
    // the old record. A failure in the decode entries below comes after this replacement.
    Codeplug::DataHead(Data).Tone2SetData = fresh;
    EntryLists::DecodeEntries(kDecodes, kDecodeFields, Codeplug::Tone2_Decodes(Data), index);
  });
}

}  // namespace ModComm
