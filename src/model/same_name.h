#pragma once
// The duplicate-name mode: whether channels may share names (and contacts their names),
// key SameName of section language of language/mysetup.ini.
#include <cstdint>

namespace ModMain {

// Greater than 0 when duplicate channel names are allowed.
extern int16_t IsSameName;

// Reads IsSameName from mysetup.ini (the per-user copy, else the program folder's); a missing
// key or a text that is not a number gives 0.
void LoadSameName();

}  // namespace ModMain
