#pragma once
// How many entries each list of the codeplug holds (model/codeplug.h).
#include <cstddef>

inline constexpr std::size_t kChannelSlots = 4002;      // channels 1..4000, VFO A, VFO B
inline constexpr std::size_t kPersons = 250;
inline constexpr std::size_t kZones = 250;
inline constexpr std::size_t kScanLists = 250;
inline constexpr std::size_t kAddressBook = 128;
inline constexpr std::size_t kContacts = 10000;
inline constexpr std::size_t kRxContacts = 500000;
inline constexpr std::size_t kRomaZones = 64;
inline constexpr std::size_t kEmgCodes = 32;
inline constexpr std::size_t kZoneBars = 32;
inline constexpr std::size_t kAmSlots = 101;            // channels 1..100, the air-band VFO
inline constexpr std::size_t kSmsPerList = 100;
inline constexpr std::size_t kFmSlots = 101;            // channels 1..100, the FM VFO
inline constexpr std::size_t kList52 = 50000;
inline constexpr std::size_t kGroupLists = 250;
inline constexpr std::size_t kAesKeys = 255;
inline constexpr std::size_t kAutoRepFreqs = 250;
inline constexpr std::size_t kWanderChannels = 250;
inline constexpr std::size_t kList44 = 256;
inline constexpr std::size_t kTone2Decodes = 16;
inline constexpr std::size_t kToneTipSteps = 5;
