/*
 * Carries the roaming channels and zones between the live records and the radio image, one field
 * table per record type serving both directions. The encoder rebuilds each in-use bitmap from the
 * Valid flags and writes only the slots in use, while the decoder sets Valid from the bitmap and
 * reads only the slots whose bit is set. Failures leave the encoder as exceptions, so blocks
 * written before one stay in the image.
 */
#include "image/codec_roaming.h"

#include <array>

#include "image/codec_option.h"
#include "image/image_fields.h"
#include "model/codeplug_access.h"
#include "model/records/lists.h"

namespace ModComm {

namespace {

using namespace ImageFields;
using W = Wander_Channel;
using R = RomaZone;

constexpr const MemoryMap::Area& kChannelArea = MemoryMap::kRoamChannels;
constexpr const MemoryMap::Area& kZoneArea = MemoryMap::kRoamZones;

template <double W::*M>
int64_t PutFreq(const W& ch) {
  // Written as a negated comparison so that NaN is refused along with negative values; a plain "<
  // 0" test would let NaN through to FreqWord.
  if (!(ch.*M >= 0)) throw CodecError("negative roaming frequency");
  return FreqWord(ch.*M);
}
// A frequency that is not decimal leaves the field as it was.
template <double W::*M>
void TakeFreq(W& ch, uint32_t stored) {
  if (auto f = FreqOfWord(stored)) ch.*M = *f;
}

const auto kChannelFields = std::to_array<BasicField<W>>({
    CodedAt<&W::RX_Freq>(0, Form::Le32, &PutFreq<&W::RX_Freq>, &TakeFreq<&W::RX_Freq>),
    CodedAt<&W::TX_Freq>(4, Form::Le32, &PutFreq<&W::TX_Freq>, &TakeFreq<&W::TX_Freq>),
    Byte<&W::CC>(8),
    Byte<&W::Slot>(9),
    ImageText<&W::WCName>(10, 16),
    Filler<W>(26, 1),
});

// Members are 0-based positions of the roaming channels, 0xFF for none; a member byte
// above 249 ends the list.
const auto kZoneFields = std::to_array<BasicField<R>>({
    List<&R::RomaCH_Count, &R::RomaCH_Index>(0, 1, 64, 249),
    ImageText<&R::Name>(64, 16),
    Filler<R>(80, 1),
});

}  // namespace

void SetCommDataByRoaming() {
  ByteWriter& img = Image();
  const bool mark = PartMarks(kOptionPart);

  // OrBit only adds bits, so without this clearing a channel that is no longer in use would keep
  // its old bit and be read back as valid.
  img.fill(kRoamChannelBitmap, MemoryMap::kRoamChannelBits.size, 0x00);
  for (uint32_t n = 0; n < kWanderChannels; ++n) {
    const W& ch = Codeplug::WanderCHs(Data)[n];
    if (ch.Valid <= 0) continue;
    EncodePlace at("Roaming channel", static_cast<long>(n + 1), ch);
    OrBit(kRoamChannelBitmap, n);
    ImageFields::Encode(kChannelFields, ch, kChannelArea.Entry(n));
    MarkEntry(mark, kChannelArea, n);
  }

  img.fill(kRoamZoneBitmap, MemoryMap::kRoamZoneBits.size, 0x00);
  for (uint32_t z = 0; z < kRomaZones; ++z) {
    const R& zone = Codeplug::RomaZones(Data)[z];
    if (zone.Valid <= 0) continue;
    EncodePlace at("Roaming zone", static_cast<long>(z + 1), zone, "RomaCH_Index");
    OrBit(kRoamZoneBitmap, z);
    ImageFields::Encode(kZoneFields, zone, kZoneArea.Entry(z));
    MarkEntry(mark, kZoneArea, z);
  }
}

void GetRoamingFromCommData() {
  for (uint32_t n = 0; n < kWanderChannels; ++n) {
    W& ch = Codeplug::WanderCHs(Data)[n];
    if (!BitOf(kRoamChannelBitmap, n)) {
      // Only the flag is cleared; the other fields of an unused slot keep their previous contents.
      ch.Valid = 0;
      continue;
    }
    ch.Valid = 1;
    ImageFields::Decode(kChannelFields, ch, kChannelArea.Entry(n));
  }

  for (uint32_t z = 0; z < kRomaZones; ++z) {
    R& zone = Codeplug::RomaZones(Data)[z];
    // Set before the bitmap test, so unused zones get their 1-based number too: slot 0 has ID 1.
    zone.ID = static_cast<int16_t>(z + 1);
    if (!BitOf(kRoamZoneBitmap, z)) {
      zone.Valid = 0;
      continue;
    }
    zone.Valid = 1;
    // Member slots from the count on keep their previous values.
    ImageFields::Decode(kZoneFields, zone, kZoneArea.Entry(z));
  }
}

}  // namespace ModComm
