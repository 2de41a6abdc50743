#pragma once
// FM broadcast channels (FMs: 100 channels and the FM VFO) between the live array and the
// radio image: three BCD bytes per frequency from 0x2480000, the VFO at 0x2480200, in-use
// bits at 0x2480210 and scan bits at 0x2480220.
#include <cstdint>
#include <string>

namespace ModComm {

inline constexpr uint32_t kFMFreAddr = 0x2480000;
inline constexpr uint32_t kFMVfoAddr = 0x2480200;
inline constexpr uint32_t kFMUseBits = 0x2480210;
inline constexpr uint32_t kFMScanBits = 0x2480220;

// Frequency address of FM record i (0..99 channels, 100 the VFO).
uint32_t FMFreAddr(int i);

// A channel is in use in the radio when its Valid is above 0 and scanned when, besides,
// its Scan is above 0.
void SetCommDataByFM();
// The VFO always decodes as in use with Scan 0; a frequency that is not decimal takes the
// record out of use. Records not in use keep their other fields.
void GetFMFromCommData();

std::string GetFMFromCommDataErrorText(int i);

}  // namespace ModComm
