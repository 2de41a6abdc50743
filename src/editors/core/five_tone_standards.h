#pragma once
// The fifteen fixed 5-tone standards: their names in list order (the codeplug stores a
// standard as its position), the frequency of each code digit 0..F as shown, and the default
// tone length. Any other name stands for the custom standard, whose frequencies the working
// copy holds in units of 0.1 Hz.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "editors/core/view_state.h"

namespace FiveToneStandards {

inline constexpr int kCount = 15;

struct Standard {
  const char* name;
  std::array<const char*, 16> hz;  // "" where the digit has no tone
  int toneLength;                  // ms
};

const std::array<Standard, kCount>& All();

// The position of the standard of that name (exact comparison), -1 for the custom standard.
int IndexOf(std::string_view name);
// The default tone length of a name; 70 for the custom standard.
int DefaultToneLength(std::string_view name);
// Empties the list and adds the fifteen names in list order.
void FillToneStandardList(EditView::Combo& list);
// A custom frequency (0.1 Hz) as shown: "#.0" of the value in Hz ("0" shows ".0").
std::string CustomToneText(int tenthsHz);
// The tone table panel for the standard of that name: 21 lines, each ending in CR LF. The four
// labels are texts 60085 to 60088 read straight from the language file.
std::string ToneTableText(std::string_view name, const std::array<int16_t, 16>& custom,
                          const std::array<std::string, 4>& labels);

}  // namespace FiveToneStandards
