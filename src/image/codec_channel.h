#pragma once
// The channel codec: the 4000 memory channels and the two VFO channels between the live
// data (Data.CHs) and the radio memory image.
//
// Channel number n (1..4002; 4001 VFO A, 4002 VFO B) has a 64-byte entry at ChannelAddress(n)
// and two more bytes 0x2000 above it; the in-use bitmap lies at kChannelInUseBits (512 bytes).
#include <cstdint>
#include <string>

#include "image/codec_result.h"
#include "image/memory_map.h"
#include "model/records.h"

namespace ModComm {

inline constexpr uint32_t kChannelBitmap = MemoryMap::kChannelInUseBits.address;
inline constexpr uint32_t kChannelBitmapSize = MemoryMap::kChannelInUseBits.size;
inline constexpr uint32_t kChannelEntrySize = MemoryMap::kChannels.entrySize;
inline constexpr uint32_t kChannelSecondPart = MemoryMap::kChannelTails.address - MemoryMap::kChannels.address;

// Address of the entry of channel number n (1-based).
constexpr uint32_t ChannelAddress(uint32_t n) { return MemoryMap::kChannels.Entry(n - 1); }

// Encodes every channel slot in use, by slot (slot s is channel number s + 1), with the
// bitmap; marks what it writes. On a value that cannot be stored: the result carries
// "SetCommDataByChannelError".
CodecResult SetCommDataByChannel();
// Writes one channel's entry at the address and its two bytes at address + 0x2000. The
// record is not changed. Throws on a value that cannot be stored.
void SetDataByChannel(const ChannelData& channel, uint32_t address);

// Decodes every slot from the image into Data.CHs (nothing once `sofar` has failed).
CodecResult GetFreFromCommData(CodecResult sofar = {});
// Decodes the entry at the address into the record and returns true; returns false, the
// record unchanged, when a frequency is not decimal. Throws (record unchanged) on a stored
// value that must be refused.
bool GetChannelFromData(ChannelData& channel, uint32_t address);

// The decoder's error text for slot s.
std::string ChannelDecodeErrorText(int slot);

}  // namespace ModComm
