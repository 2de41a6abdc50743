#pragma once
// The feature switches of Init.EXT: 100 bytes, a byte above 0 meaning on.
#include <array>
#include <cstdint>
#include <string>

namespace Mod_Extended {

inline constexpr int ExtendedFlagCount = 100;
extern std::array<uint8_t, ExtendedFlagCount> ExtendedFlags;

// Fills ExtendedFlags from Init.EXT (the per-user copy, else the program folder's). A missing
// or unreadable file leaves every switch off; a file shorter than 100 bytes gives its bytes
// and 0 for the rest; bytes beyond the 100th are ignored.
void LoadExtendedFlags();

// Writes ExtendedFlags as the first 100 bytes of the per-user Init.EXT (bytes after them in an
// existing file are kept). False when the file could not be written: the old file is then
// intact and error holds the system's reason.
bool SaveExtendedFlags(std::string* error = nullptr);

}  // namespace Mod_Extended
