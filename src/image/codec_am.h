#pragma once
// Air-band AM channels (AMs: 100 channels and the air-band VFO) between the live array and
// the radio image: 32-byte records from 0x2BC0000, the VFO at 0x2BC1000, in-use bits at
// 0x2BC1020 and scan bits at 0x2BC1040.
#include <cstdint>
#include <string>

namespace ModComm {

inline constexpr uint32_t kAMRecAddr = 0x2BC0000;
inline constexpr uint32_t kAMVfoAddr = 0x2BC1000;
inline constexpr uint32_t kAMUseBits = 0x2BC1020;
inline constexpr uint32_t kAMScanBits = 0x2BC1040;

// Record address of AM record i (0..99 channels, 100 the VFO).
uint32_t AMRecAddr(int i);

void SetCommDataByAM();
// As the FM decoder; the name is read for every record taken as in use, also when its
// frequency then takes it out of use.
void GetAMFromCommData();

// `address` is the address being read within record i.
std::string GetAMFromCommDataErrorText(int i, uint32_t address);

}  // namespace ModComm
