#pragma once
// The FM broadcast and the air-band AM channel lists have one shape: 100 channels and a VFO
// (record 100), an in-use bit and a scan bit for each channel, and the rows of one record.
// Both codecs walk them with the two loops here.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "image/image_fields.h"
#include "image/memory_map.h"

namespace ModComm::BandChannels {

inline constexpr int kChannels = 100;

// Where a list lies, how a refusal names its records and what the codec's failures say.
struct Place {
  const char* name;            // "FM channel"
  MemoryMap::Area channels;
  MemoryMap::Area vfo;
  MemoryMap::Area useBits;
  MemoryMap::Area scanBits;
  const int16_t* marks;        // the factory export's switch; nullptr: marks always
  bool marksVfo;               // the VFO's block is marked in use or not
  const char* encodeError;
  std::string (*decodeError)(int i);

  // Address of record i (kChannels: the VFO).
  uint32_t Address(int i) const { return i >= kChannels ? vfo.address : channels.Entry(static_cast<uint32_t>(i)); }
};

// Sets the bits of each channel in use (Valid above 0; scanned: Scan above 0 as well) and
// writes each record in use, the VFO too, through the rows, marking what it wrote.
template <class R, std::size_t N, std::size_t K>
CodecResult Encode(const Place& p, const std::array<R, N>& records, const std::array<ImageFields::BasicField<R>, K>& rows) {
  static_assert(N > kChannels);
  return Codec::EncodeTrapped(p.encodeError, [&] {
    const bool marks = !p.marks || PartEnabled(*p.marks);
    for (int i = 0; i <= kChannels; ++i) {
      const R& r = records[static_cast<std::size_t>(i)];
      if (i < kChannels && r.Valid > 0) {
        Codec::OrBit(p.useBits.address, static_cast<uint32_t>(i));
        Codec::OrBit(p.scanBits.address, static_cast<uint32_t>(i), r.Scan > 0);
      }
      if (r.Valid <= 0) continue;
      Codec::EncodePlace at(p.name, i + 1, r);
      ImageFields::Encode(rows, r, p.Address(i));
      Codec::Mark(marks, p.Address(i), p.channels.entrySize);
    }
    if (p.marksVfo) Codec::Mark(marks, p.vfo.address, p.vfo.size);
    Codec::Mark(marks, p.useBits.address, p.useBits.size);
    Codec::Mark(marks, p.scanBits.address, p.scanBits.size);
  });
}

// Reads every record: a channel is in use and scanned as its bits say, the VFO is always in
// use and not scanned, and the rows are read for a record in use. Records not in use keep
// their other fields.
template <class R, std::size_t N, std::size_t K>
CodecResult Decode(const Place& p, std::array<R, N>& records, const std::array<ImageFields::BasicField<R>, K>& rows,
                   CodecResult sofar) {
  static_assert(N > kChannels);
  return Codec::DecodeEntriesTrapped(std::move(sofar), p.decodeError, [&](int& i) {
    for (i = 0; i <= kChannels; ++i) {
      R r = records[static_cast<std::size_t>(i)];
      if (i < kChannels) {
        r.Valid = Codec::BitOf(p.useBits.address, static_cast<uint32_t>(i)) ? 1 : 0;
        if (r.Valid == 1) r.Scan = Codec::BitOf(p.scanBits.address, static_cast<uint32_t>(i)) ? 1 : 0;
      } else {
        r.Valid = 1;
        r.Scan = 0;
      }
      if (r.Valid == 1) ImageFields::Decode(rows, r, p.Address(i));
      records[static_cast<std::size_t>(i)] = r;
    }
  });
}

}  // namespace ModComm::BandChannels
