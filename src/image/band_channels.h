#pragma once
// The FM broadcast and the air-band AM channel lists have one shape: 100 channels and a VFO
// (record 100), an in-use bit and a scan bit for each channel, and the rows of one record.
// Both codecs walk them with the two loops here.
#include <array>
#include <cstddef>
#include <cstdint>

#include "image/image_fields.h"

namespace ModComm::BandChannels {

inline constexpr int kChannels = 100;

// Where a list lies and how a refusal names its records.
struct Place {
  const char* name;            // "FM channel"
  uint32_t useBits;
  uint32_t scanBits;
  uint32_t (*address)(int i);  // of record i (kChannels: the VFO)
};

// Sets the bits of each channel in use (Valid above 0; scanned: Scan above 0 as well) and
// writes each record in use, the VFO too, through the rows; `mark(i)` marks what record i
// wrote.
template <class R, std::size_t N, std::size_t K, class MarkRecord>
void Encode(const Place& p, const std::array<R, N>& records, const std::array<ImageFields::BasicField<R>, K>& rows,
            MarkRecord mark) {
  static_assert(N > kChannels);
  for (int i = 0; i <= kChannels; ++i) {
    const R& r = records[static_cast<std::size_t>(i)];
    if (i < kChannels && r.Valid > 0) {
      Codec::OrBit(p.useBits, static_cast<uint32_t>(i));
      Codec::OrBit(p.scanBits, static_cast<uint32_t>(i), r.Scan > 0);
    }
    if (r.Valid <= 0) continue;
    Codec::EncodePlace at(p.name, i + 1, r);
    ImageFields::Encode(rows, r, p.address(i));
    mark(i);
  }
}

// Reads every record: a channel is in use and scanned as its bits say, the VFO is always in
// use and not scanned, and the rows are read for a record in use. Records not in use keep
// their other fields. `i` follows the record being read, for the decoder's error text.
template <class R, std::size_t N, std::size_t K>
void Decode(const Place& p, std::array<R, N>& records, const std::array<ImageFields::BasicField<R>, K>& rows, int& i) {
  static_assert(N > kChannels);
  for (i = 0; i <= kChannels; ++i) {
    R r = records[static_cast<std::size_t>(i)];
    if (i < kChannels) {
      r.Valid = Codec::BitOf(p.useBits, static_cast<uint32_t>(i)) ? 1 : 0;
      if (r.Valid == 1) r.Scan = Codec::BitOf(p.scanBits, static_cast<uint32_t>(i)) ? 1 : 0;
    } else {
      r.Valid = 1;
      r.Scan = 0;
    }
    if (r.Valid == 1) ImageFields::Decode(rows, r, p.address(i));
    records[static_cast<std::size_t>(i)] = r;
  }
}

}  // namespace ModComm::BandChannels
