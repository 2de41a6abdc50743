#pragma once
// The zone codec: the 250 zones (Data.Zones) between the live data and the radio memory image.
//   kZoneInUseBits in-use bitmap, kZoneHiddenBits hidden bitmap (32 bytes each);
//   kZoneNames + 32 * i   the name (16 bytes and a 0 byte);
//   kZoneMembers + 512 * i  the member list, 256 16-bit words (0xFFFF after the last member);
//   kZoneChannelsA + 2 * i, kZoneChannelsB + 2 * i  the current channel of side A and side B as a
//   position within the member list.
#include <cstdint>
#include <string>

#include "image/codec_result.h"
#include "image/memory_map.h"

namespace ModComm {

inline constexpr uint32_t kZoneBitmap = MemoryMap::kZoneInUseBits.address;
inline constexpr uint32_t kZoneHiddenBitmap = MemoryMap::kZoneHiddenBits.address;
inline constexpr uint32_t kZoneNames = MemoryMap::kZoneNames.address;
inline constexpr uint32_t kZoneMembers = MemoryMap::kZoneMembers.address;
inline constexpr uint32_t kZonePositionsA = MemoryMap::kZoneChannelsA.address;
inline constexpr uint32_t kZonePositionsB = MemoryMap::kZoneChannelsB.address;

constexpr uint32_t ZoneNameAddress(uint32_t slot) { return kZoneNames + 32 * slot; }
constexpr uint32_t ZoneMemberAddress(uint32_t slot, uint32_t j) { return kZoneMembers + 512 * slot + 2 * j; }

// Encodes every zone in use by slot. A zone without members is taken out of use in the live
// data too, and the names are tidied. Any failure (more than 250 members, a negative member)
// fails the result with "SetCommDataByZoneError".
CodecResult SetCommDataByZone();
// Decodes the zones (nothing once `sofar` has failed).
CodecResult GetZoneFromCommData(CodecResult sofar = {});

// The decoder's error text for the slot and the member position last read.
std::string ZoneDecodeErrorText(int slot, int member);

}  // namespace ModComm
