#pragma once
// The roaming channels (Data.WanderCHs, 250) and roaming zones (Data.RomaZones, 64) in the
// radio memory image: an in-use bitmap and 32-byte / 128-byte records for each list. They
// travel as the last section of the optional settings codec (image/codec_option.h), which
// calls these two, marks the bitmaps and reports failures; nothing else calls them.
#include <cstdint>

#include "image/memory_map.h"

namespace ModComm {

inline constexpr uint32_t kRoamChannels = MemoryMap::kRoamChannels.address;       // 32 bytes per channel
inline constexpr uint32_t kRoamChannelBitmap = MemoryMap::kRoamChannelBits.address;  // 32 bytes
inline constexpr uint32_t kRoamZoneBitmap = MemoryMap::kRoamZoneBits.address;     // 8 bytes
inline constexpr uint32_t kRoamZones = MemoryMap::kRoamZones.address;          // 128 bytes per zone

// Writes both bitmaps and every in-use record, marking each record it writes (under the
// optional-settings part switch). Throws when an in-use channel has a negative frequency or
// a member of an in-use zone lies outside 0..255; the caller's trap reports it.
void SetCommDataByRoaming();

// Reads both lists. Image content cannot make it fail: a frequency that is not decimal
// keeps its value, a member byte above 249 ends the member list.
void GetRoamingFromCommData();

}  // namespace ModComm
