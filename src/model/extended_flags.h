#pragma once
// The feature switches of Init.EXT: 100 bytes, a byte above 0 meaning on.
#include <array>
#include <cstdint>

namespace Mod_Extended {

inline constexpr int ExtendedFlagCount = 100;
extern std::array<uint8_t, ExtendedFlagCount> ExtendedFlags;

// Fills ExtendedFlags from Init.EXT (the per-user copy, else the program folder's). A missing
// or unreadable file leaves every switch off; a file shorter than 100 bytes gives its bytes
// and 0 for the rest; bytes beyond the 100th are ignored.
void LoadExtendedFlags();

}  // namespace Mod_Extended
