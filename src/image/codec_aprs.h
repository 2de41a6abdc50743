#pragma once
// The APRS settings (AprsData) in the radio memory image: the settings at kAprsSettings, the
// digital APRS receive list at kDigiAprsList and the beacon text at kAprsBeaconText. They travel as a
// section of the optional settings codec (image/codec_option.h), which calls these two,
// marks their blocks and reports their failures; nothing else calls them.
#include <cstdint>

#include "image/memory_map.h"

namespace ModComm {

inline constexpr uint32_t kAprsSettings = MemoryMap::kAprsSettings.address;   // 204 bytes
inline constexpr uint32_t kAprsBeaconText = MemoryMap::kAprsBeaconText.address; // 61 bytes
inline constexpr uint32_t kDigiAprsList = MemoryMap::kDigiAprsList.address;   // 32 entries of 8 bytes

// Writes the three APRS areas. Throws at the first value that does not fit its form (a
// byte setting outside 0..255, a negative DCS code, an altitude outside 0..65535, a flag
// sum above 255, a negative frequency, an ID that is negative or has more than eight
// digits, a double-byte character in a text); the caller's trap reports it.
void SetCommDataByAprs();

// Reads the three areas into AprsData. Image content cannot make it fail.
void GetAprsFromCommData();

}  // namespace ModComm
