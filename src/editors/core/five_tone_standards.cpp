/*
 * Keeps a fixed table of tone frequencies as display text and answers lookups by standard name.
 * The lookups go through IndexOf, whose -1 means the custom standard: the tone length then falls
 * back to 70, and the tone table is built from the frequencies the caller passes in. The selection
 * list is filled from the same table, so a list position is also a table position.
 */
#include "editors/core/five_tone_standards.h"

#include <cstdio>
#include <cstdlib>

namespace FiveToneStandards {

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. Rows must keep their order because a codeplug stores the position. Their number must
// match kCount too, since a missing row would have a null name that IndexOf then compares.
// Frequencies are text because some digits show two values, such as "825/885", or nothing.
const std::array<Standard, kCount>& All() {
  static const std::array<Standard, kCount> kAll{{
      {"ZVEI1", {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200", "2800", "810", "970", "885", "2600", "680"}, 70},
      {"ZVEI2", {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200", "885", "810", "740", "680", "970", "2600"}, 70},
      {"ZVEI3", {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "885", "", "", "", "2400", ""}, 70},
      {"PZVEI", {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200", "970", "810", "2800", "885", "2600", "680"}, 70},
      {"DZVEI", {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "825/885", "740", "2600", "885", "2400", "680"}, 70},
      {"PDZVEI", {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "825", "886", "2600", "856", "2400", ""}, 70},
      {"CCIR1", {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "2400", "930", "2247", "991", "2110", "1055"}, 100},
      {"CCIR2", {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "2400", "930", "2247", "991", "2110", "1055"}, 70},
      {"PCCIR", {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "1050", "930", "2400", "991", "2110", ""}, 100},
      {"EEA", {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "1055", "930", "2400", "991", "2110", "2247"}, 40},
      {"EURO SIGNAL", {"979.8", "903.1", "832.5", "767.4", "707.4", "652.0", "601.0", "554.0", "510.7", "470.8", "", "", "", "", "1062.9", ""}, 100},
      {"NATEL", {"1633", "631", "697", "770", "852", "941", "1040", "1209", "1336", "1477", "1995", "571", "2205", "2437", "1805", "2694"}, 70},
      {"MODAT", {"637.5", "787.5", "937.5", "1087.5", "1237.5", "1387.5", "1537.5", "1687.5", "1837.5", "1987.5", "", "", "", "", "487.5", ""}, 40},
      {"CCITT", {"400.0", "697.0", "770.0", "852.0", "941.0", "1209.0", "1335.0", "1477.0", "1663.0", "1800.0", "1900.0", "2000.0", "2100.0", "2200.0", "2300.0", "0.0"}, 70},
      {"EIA", {"600.0", "741.0", "882.0", "1023.0", "1164.0", "1305.0", "1446.0", "1587.0", "1728.0", "1869.0", "2151.0", "2433.0", "2010.0", "2292.0", "459.0", "1091.0"}, 33},
  }};
  return kAll;
}

// Case counts: "zvei1" is not found and is therefore treated as the custom standard.
int IndexOf(std::string_view name) {
  const auto& all = All();
  for (int i = 0; i < kCount; ++i)
    if (name == all[static_cast<std::size_t>(i)].name) return i;
  return -1;
}

int DefaultToneLength(std::string_view name) {
  const int i = IndexOf(name);
  return i < 0 ? 70 : All()[static_cast<std::size_t>(i)].toneLength;
}

void FillToneStandardList(EditView::Combo& list) {
  list.Clear();
  for (const Standard& s : All()) list.Add(s.name);
}

std::string CustomToneText(int tenthsHz) {
  // One decimal of the value in Hz, half away from zero as the program formats; no "0"
  // before the point below 1.
  const bool negative = tenthsHz < 0;
  // The sign is set aside first so that the division and the remainder both work on a non-negative
  // number. 10605 gives "1060.5", 5 gives ".5" and -5 gives "-.5".
  const int a = std::abs(tenthsHz);
  std::string whole = a >= 10 ? std::to_string(a / 10) : std::string();
  return (negative ? "-" : "") + whole + "." + std::to_string(a % 10);
}

std::string ToneTableText(std::string_view name, const std::array<int16_t, 16>& custom,
                          const std::array<std::string, 4>& labels) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const int i = IndexOf(name);
  std::string t;
  // Only a size estimate to avoid regrowing; a longer text still fits.
  t.reserve(400);
  t.append(name).append("\r\n");
  t.append(labels[0]).append("(Hz)\r\n");
  for (std::size_t d = 0; d < 16; ++d) {
    t.push_back(kHex[d]);
    t.push_back(' ');
    // Fixed standards are copied as they stand, so a digit without a tone leaves just the digit
    // and a space on its line. With the two heading lines and the three closing ones, the sixteen
    // digits make 21 lines.
    if (i >= 0) t.append(All()[static_cast<std::size_t>(i)].hz[d]);
    else t.append(CustomToneText(custom[d]));
    t.append("\r\n");
  }
  t.append(labels[1]).append("(ms) ").append(std::to_string(DefaultToneLength(name))).append("\r\n");
  t.append(labels[2]).append(" A\r\n");
  t.append(labels[3]).append(" E\r\n");
  return t;
}

}  // namespace FiveToneStandards
