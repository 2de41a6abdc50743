/*
 * Turns a header band code and a key index into the fixed texts the tree builder writes. Both
 * functions look up constant tables and return views of string literals, so the results stay valid
 * for the whole run and nobody has to free them.
 */
#include "import/sibling/sibling_names.h"

#include <array>

namespace Sibling {

namespace {

// The slot number is the band code, and slot 0 doubles as the fallback, so it must stay first.
constexpr std::array<std::string_view, 9> kOlder = {
    "UHF{400 - 480 MHz} VHF{136 - 174 MHz}",
    "UHF {Rx(400 - 480MHz) Tx(430-440MHz)} VHF {Rx(136-174MHz) Tx(144-146 MHz)}",
    "UHF {Rx(400-480MHz) Tx(420-450MHz)} VHF {Rx(136-174MHz) Tx(144-148 MHz)}",
    "UHF {Rx(400-480MHz) Tx(430-440MHz)} VHF {Rx(136-174MHz) Tx(144-146 MHz)}",
    "UHF {Rx(400-480MHz) Tx(420-450MHz)} MHF{Rx(222-225MHz) Tx(222-225MHz)} VHF{Rx(136-174MHz) Tx(144-148 MHz)}",
    "UHF{434 - 438 MHz} VHF{144 - 146 MHz}",
    "UHF{403 - 470 MHz} VHF{136 - 174 MHz}",
    "UHF{400 - 520 MHz} VHF{136 - 174 MHz}",
    "UHF{400-520MHz} MHF{222-225MHz} VHF{136-174MHz}",
};

// Code 10 is the one that differs between the two models of this table; see Get_Band_Text.
constexpr std::array<std::string_view, 16> kNewer = {
    "UHF{400 - 480 MHz} VHF{136 - 174 MHz}",
    "UHF{400 - 480 MHz} VHF{144 - 146 MHz}",
    "UHF{430 - 440 MHz} VHF{136 - 174 MHz}",
    "UHF{430 - 440 MHz} VHF{144 - 146 MHz}",
    "UHF{440 - 480 MHz} VHF{136 - 174 MHz}",
    "UHF{440 - 480 MHz} VHF{144 - 146 MHz}",
    "UHF{446 - 447 MHz} VHF{136 - 174 MHz}",
    "UHF{446 - 447 MHz} VHF{144 - 146 MHz}",
    "UHF{400 - 470 MHz} VHF{136 - 174 MHz}",
    "UHF{430 - 432 MHz} VHF{144 - 146 MHz}",
    "UHF{Rx(400 - 480 MHz) Tx(420 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}",
    "UHF{400 - 520 MHz} VHF{136 - 174 MHz}",
    "UHF{400 - 490 MHz} VHF{136 - 174 MHz}",
    "UHF{403 - 470 MHz} VHF{136 - 174 MHz}",
    "UHF{400 - 520 MHz} MHF{220 - 225 MHz} VHF{136 - 174 MHz}",
    "UHF{420 - 450 MHz} VHF{144 - 148 MHz}",
};

constexpr std::string_view kPxtw5xBand10 =
    "UHF{Rx(400 - 480 MHz) Tx(430 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}";
constexpr std::string_view kR440Band15 = "UHF{430 - 440 MHz} MHF{222 - 225 MHz} VHF{144 - 148 MHz}";

}  // namespace

std::string_view Get_Band_Text(BandTable table, int16_t band) {
  // Codes 0, 9 and -1 all end at slot 0 here; this table never yields an empty text.
  if (table == BandTable::Older) return band >= 1 && band <= 8 ? kOlder[static_cast<std::size_t>(band)] : kOlder[0];
  // The two model tests must precede the shared lookup, which would otherwise answer first: code
  // 10 gives Tx 430 - 450 MHz for PXTW5X but Tx 420 - 450 MHz for R620HB.
  if (band == 10 && (table == BandTable::PXTW5X || table == BandTable::R440MB2)) return kPxtw5xBand10;
  if (band == 15 && table == BandTable::R440MB2) return kR440Band15;
  // Checking the sign before the cast keeps a negative code from becoming a huge index.
  return band >= 0 && band < static_cast<int16_t>(kNewer.size()) ? kNewer[static_cast<std::size_t>(band)]
                                                                  : std::string_view();
}

std::string_view Get_PF_Name(int32_t i) {
  // The order must match the elements of PF_Keys, because OptionSection uses one index for both.
  // It passes on only name.data(), so the entries must stay null-terminated literals.
  static constexpr std::array<std::string_view, 10> kNames = {"PF1_S", "PF2_S", "PF3_S", "P1_S", "P2_S",
                                                              "PF1_L", "PF2_L", "PF3_L", "P1_L", "P2_L"};
  return i >= 0 && i < 10 ? kNames[static_cast<std::size_t>(i)] : std::string_view();
}

}  // namespace Sibling
