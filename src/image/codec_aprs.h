#pragma once
// The APRS settings (AprsData) in the radio memory image: the settings at 0x2501000, the
// digital APRS receive list at 0x2501800 and the beacon text at 0x2501200. They travel as a
// section of the optional settings codec (image/codec_option.h), which calls these two,
// marks their blocks and reports their failures; nothing else calls them.
#include <cstdint>

namespace ModComm {

inline constexpr uint32_t kAprsSettings = 0x2501000;   // 204 bytes
inline constexpr uint32_t kAprsBeaconText = 0x2501200; // 61 bytes
inline constexpr uint32_t kDigiAprsList = 0x2501800;   // 32 entries of 8 bytes

// Writes the three APRS areas. Throws at the first value that does not fit its form (a
// byte setting outside 0..255, a negative DCS code, an altitude outside 0..65535, a flag
// sum above 255, a negative frequency, an ID that is negative or has more than eight
// digits, a double-byte character in a text); the caller's trap reports it.
void SetCommDataByAprs();

// Reads the three areas into AprsData. Image content cannot make it fail.
void GetAprsFromCommData();

}  // namespace ModComm
