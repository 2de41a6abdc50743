#pragma once
// Air-band AM channels (AMs: 100 channels and the air-band VFO) between the live array and
// the radio image: 32-byte records from kAmChannels, the VFO at kAmVfo, in-use bits at
// kAmInUseBits and scan bits at kAmScanBits.
#include <cstdint>
#include <string>

#include "image/memory_map.h"

namespace ModComm {

inline constexpr uint32_t kAMRecAddr = MemoryMap::kAmChannels.address;
inline constexpr uint32_t kAMVfoAddr = MemoryMap::kAmVfo.address;
inline constexpr uint32_t kAMUseBits = MemoryMap::kAmInUseBits.address;
inline constexpr uint32_t kAMScanBits = MemoryMap::kAmScanBits.address;

// Record address of AM record i (0..99 channels, 100 the VFO).
uint32_t AMRecAddr(int i);

void SetCommDataByAM();
// As the FM decoder; the name is read for every record taken as in use, also when its
// frequency then takes it out of use.
void GetAMFromCommData();

// `address` is the address being read within record i.
std::string GetAMFromCommDataErrorText(int i, uint32_t address);

}  // namespace ModComm
