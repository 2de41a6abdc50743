#pragma once
// The 51 CTCSS tones as the program shows them. A channel's CTCSS field holds a position in
// this table; position 51 (one past its end) is the user-defined tone.
#include <array>
#include <string>

namespace Mod_CTCSS {

inline constexpr int CTCSSCount = 51;
// Position of the user-defined tone in the CTCSS selection lists.
inline constexpr int CTCSSDefineIndex = 51;

extern std::array<std::string, CTCSSCount> CTCSSText;

// Fills CTCSSText ("62.5" ... "254.1").
void Init_CTCSS();

}  // namespace Mod_CTCSS
