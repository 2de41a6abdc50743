// Model identity, band modes and their limit tables, CTCSS table, feature switches.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/ctcss.h"
#include "model/extended_flags.h"
#include "model/model_identity.h"
#include "platform/fixed_text.h"
#include "platform/paths.h"

namespace {

// Bounds of one band in MHz. The member order matters: the rows of kBands and the return in
// LimitsOf fill it by position, and since the four are doubles a swapped pair would still compile.
// A missing band holds 0 in the four bounds, and a band with transmit off holds 0 in the last two.
struct Limits {
  double rxLow, rxHigh, txLow, txHigh;
};

// One row of expected results. The uhf, vhf and mhf limits are checked against band indexes 0, 1
// and 2, whatever order the parts have in the text: mode 14 names MHF before VHF, yet MHF belongs
// to index 2. Rows must stay in mode order without gaps, because a later test picks mode 18 as
// kBands[18].
struct BandCase {
  int mode;
  const char* bandStr;
  const char* showText;
  Limits uhf, vhf, mhf;
};

// Every band mode: the string that is parsed, the shown text and the limits it gives.
const BandCase kBands[] = {
    {0, "UHF{400 - 480 MHz} VHF{136 - 174 MHz}", "UHF{400 - 480 MHz}\r\nVHF{136 - 174 MHz}",
     {400, 480, 400, 480}, {136, 174, 136, 174}, {0, 0, 0, 0}},
    {1, "UHF{400 - 480 MHz} VHF{136 - 174 MHz}", "UHF{400 - 480 MHz}\r\nVHF{136 - 174 MHz}",
     {400, 480, 400, 480}, {136, 174, 136, 174}, {0, 0, 0, 0}},
    {2, "UHF{430 - 440 MHz} VHF{144 - 146 MHz}", "UHF{430 - 440 MHz}\r\nVHF{144 - 146 MHz}",
     {430, 440, 430, 440}, {144, 146, 144, 146}, {0, 0, 0, 0}},
    {3, "UHF{Rx(400 - 480 MHz) Tx(430 - 440 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 146 MHz)}",
     "UHF Rx(400 - 480 MHz)\r\nUHF Tx(430 - 440 MHz)\r\nVHF Rx(136 - 174 MHz)\r\nVHF Tx(144 - 146 MHz)",
     {400, 480, 430, 440}, {136, 174, 144, 146}, {0, 0, 0, 0}},
    {4, "UHF{434 - 438 MHz}\r\nVHF{144 - 146 MHz}", "UHF{434 - 438 MHz}\r\nVHF{144 - 146 MHz}",
     {434, 438, 434, 438}, {144, 146, 144, 146}, {0, 0, 0, 0}},
    {5, "UHF{434 - 447 MHz}\r\nVHF{144 - 146 MHz}", "UHF{434 - 447 MHz}\r\nVHF{144 - 146 MHz}",
     {434, 447, 434, 447}, {144, 146, 144, 146}, {0, 0, 0, 0}},
    {6, "UHF{446 - 447 MHz} VHF{136 - 174 MHz}", "UHF{446 - 447 MHz}\r\nVHF{136 - 174 MHz}",
     {446, 447, 446, 447}, {136, 174, 136, 174}, {0, 0, 0, 0}},
    {7, "UHF{Rx(400 - 480 MHz) Tx(420 - 450 MHz)} VHF{Rx(136 - 174 MHz) VHF Tx(144 - 148 MHz)}",
     "UHF Rx(400 - 480 MHz)\r\nUHF Tx(420 - 450 MHz)\r\nVHF Rx(136 - 174 MHz)\r\nVHF Tx(144 - 148 MHz)",
     {400, 480, 420, 450}, {136, 174, 144, 148}, {0, 0, 0, 0}},
    {8, "UHF{400 - 470 MHz} VHF{136 - 174 MHz}", "UHF{400 - 470 MHz}\r\nVHF{136 - 174 MHz}",
     {400, 470, 400, 470}, {136, 174, 136, 174}, {0, 0, 0, 0}},
    {9, "UHF{430 - 432 MHz} VHF{144 - 146 MHz}", "UHF{430 - 432 MHz}\r\nVHF{144 - 146 MHz}",
     {430, 432, 430, 432}, {144, 146, 144, 146}, {0, 0, 0, 0}},
    {10, "UHF{Rx(400 - 480 MHz) Tx(430 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}",
     "UHF Rx(400 - 480 MHz)\r\nUHF Tx(430 - 450 MHz)\r\nVHF Rx(136 - 174 MHz)\r\nVHF Tx(144 - 148 MHz)",
     {400, 480, 430, 450}, {136, 174, 144, 148}, {0, 0, 0, 0}},
    {11, "UHF{400 - 520 MHz} VHF{136 - 174 MHz}", "UHF{400 - 520 MHz}\r\nVHF{136 - 174 MHz}",
     {400, 520, 400, 520}, {136, 174, 136, 174}, {0, 0, 0, 0}},
    {12, "UHF{400 - 490 MHz} VHF{136 - 174 MHz}", "UHF{400 - 490 MHz}\r\nVHF{136 - 174 MHz}",
     {400, 490, 400, 490}, {136, 174, 136, 174}, {0, 0, 0, 0}},
    {13, "UHF{Rx(400 - 480 MHz) Tx(403 - 470 MHz)} VHF{136 - 174 MHz}",
     "UHF Rx(400 - 480 MHz)\r\nUHF Tx(403 - 470 MHz)\r\nVHF{136 - 174 MHz}",
     {400, 480, 403, 470}, {136, 174, 136, 174}, {0, 0, 0, 0}},
    {14, "UHF{400 - 520 MHz} MHF{220 - 225 MHz} VHF{136 - 174 MHz}",
     "UHF{400 - 520 MHz}\r\nMHF{220 - 225 MHz}\r\nVHF{136 - 174 MHz}",
     {400, 520, 400, 520}, {136, 174, 136, 174}, {220, 225, 220, 225}},
    {15, "UHF{420 - 450 MHz} VHF{144 - 148 MHz}", "UHF{420 - 450 MHz}\r\nVHF{144 - 148 MHz}",
     {420, 450, 420, 450}, {144, 148, 144, 148}, {0, 0, 0, 0}},
    {16, "UHF{430 - 440 MHz} VHF{144 - 147 MHz}", "UHF{430 - 440 MHz}\r\nVHF{144 - 147 MHz}",
     {430, 440, 430, 440}, {144, 147, 144, 147}, {0, 0, 0, 0}},
    {17, "UHF{Rx(430 - 440 MHz) Tx(Off)} VHF{136 - 174 MHz}",
     "UHF{Rx(430 - 440 MHz) Tx(Off)}\r\nVHF{136 - 174 MHz}",
     {430, 440, 0, 0}, {136, 174, 136, 174}, {0, 0, 0, 0}},
    {18,
     "UHF{Rx(400 - 480 MHz) Tx(420 - 450 MHz)}  MHF{Rx(220 - 225 MHz) Tx(222 - 225 MHz)} "
     "VHF{Rx(136 - 174 MHz) Tx(144 - 148MHz)}",
     "UHF{ Rx(400 - 480 MHz) Tx(420 - 450 MHz)}\r\n MHF{ Rx(220 - 225 MHz) Tx(222 - 225 MHz)}\r\n"
     "VHF{Rx(136 - 174 MHz) Tx(144 - 148MHz)}",
     {400, 480, 420, 450}, {136, 174, 144, 148}, {220, 225, 222, 225}},
};

// Gathers one band from the four parallel ModMain arrays. The index is not checked here, so
// callers must pass 0, 1 or 2.
Limits LimitsOf(int band) {
  return {ModMain::RxFreLow[band], ModMain::RxFreHigh[band], ModMain::TxFreLow[band], ModMain::TxFreHigh[band]};
}

// Compares with EXPECT, so one wrong bound does not hide the other three. The where text tells
// which pass of a caller's loop failed.
void ExpectLimits(int band, const Limits& want, const std::string& where) {
  Limits got = LimitsOf(band);
  EXPECT_DOUBLE_EQ(got.rxLow, want.rxLow) << where << " band " << band << " rx low";
  EXPECT_DOUBLE_EQ(got.rxHigh, want.rxHigh) << where << " band " << band << " rx high";
  EXPECT_DOUBLE_EQ(got.txLow, want.txLow) << where << " band " << band << " tx low";
  EXPECT_DOUBLE_EQ(got.txHigh, want.txHigh) << where << " band " << band << " tx high";
}

// Puts the same value into the four limit arrays for the whole set of bands, so that a later check
// can tell an entry that was written from one that was left alone.
void SetLimits(double v) {
  ModMain::RxFreLow.fill(v);
  ModMain::RxFreHigh.fill(v);
  ModMain::TxFreLow.fill(v);
  ModMain::TxFreHigh.fill(v);
}

// The model identity lives in ModMain globals that outlast a test. Running InitModelIdentity
// before each test stops the band string and limits of one test from leaking into the next.
class BandModeTest : public ::testing::Test {
 protected:
  void SetUp() override { ModMain::InitModelIdentity(); }
};

// Takes each mode through the full path: look up its string, compare both texts, parse the string
// and read the limits back. Mode 17 shows the switched-off case, where "Rx(430 - 440 MHz) Tx(Off)"
// must give 430, 440, 0, 0.
TEST_F(BandModeTest, EveryModeHasItsStringShowTextAndLimits) {
  for (const BandCase& c : kBands) {
    const std::string where = "mode " + std::to_string(c.mode);
    EXPECT_EQ(Mod_Band::GetBandStr(c.mode), c.bandStr) << where;
    EXPECT_EQ(ModModel::GetBandShowText(c.mode), c.showText) << where;

    // Start from limits that no band string gives, so every entry must be written.
    SetLimits(-7);
    ModMain::BandStr = Mod_Band::GetBandStr(c.mode);
    // ASSERT ends the test here because after a failed parse the limit checks below would only
    // report the -7 filler.
    ASSERT_TRUE(ModMain::ParseBandString()) << where;
    ExpectLimits(0, c.uhf, where);
    ExpectLimits(1, c.vhf, where);
    ExpectLimits(2, c.mhf, where);
  }
}

// A string without an MHF part must write zeros to band 2, not just skip it. Otherwise the 220 -
// 225 MHz range of mode 14 or 18 would remain in force after changing to a two-band mode.
TEST_F(BandModeTest, LeavingAThreeBandModeClearsTheThirdBand) {
  for (int threeBand : {14, 18}) {
    // The three targets differ in form: mode 0 separates its parts with a space, mode 4 with a
    // line break, and mode 17 has transmit off on UHF.
    for (int next : {0, 4, 17}) {
      ModMain::BandStr = Mod_Band::GetBandStr(threeBand);
      ASSERT_TRUE(ModMain::ParseBandString());
      // Proves that band 2 really was filled first; without this the zeros expected below could be
      // there from the start.
      ASSERT_GT(ModMain::RxFreHigh[2], 0.0);
      ModMain::BandStr = Mod_Band::GetBandStr(next);
      ASSERT_TRUE(ModMain::ParseBandString());
      ExpectLimits(2, {0, 0, 0, 0}, "from " + std::to_string(threeBand) + " to " + std::to_string(next));
    }
  }
}

TEST_F(BandModeTest, ModesOutsideTheTableGiveEmptyTextsAndKeepTheLimits) {
  // -1 and 19 lie directly beside the valid range 0 to 18, and the other two lie far outside it.
  for (int mode : {-1, 19, 100, -32768}) {
    EXPECT_EQ(Mod_Band::GetBandStr(mode), "") << mode;
    EXPECT_EQ(ModModel::GetBandShowText(mode), "") << mode;
  }
  // Mode 14 is loaded first because it gives non-zero limits in the three bands, so clearing any
  // of them would be noticed.
  ModMain::BandStr = Mod_Band::GetBandStr(14);
  ASSERT_TRUE(ModMain::ParseBandString());
  ModMain::BandStr = Mod_Band::GetBandStr(19);
  // The lookup for mode 19 gave an empty text. Parsing that must report failure and leave the
  // limits of mode 14 in place.
  EXPECT_FALSE(ModMain::ParseBandString());
  ExpectLimits(0, {400, 520, 400, 520}, "after mode 19");
  ExpectLimits(1, {136, 174, 136, 174}, "after mode 19");
  ExpectLimits(2, {220, 225, 220, 225}, "after mode 19");
}

// Parsing must be all or nothing: no limit may be stored until the whole string has proved good.
// The last two strings show why, as their UHF and VHF parts are valid and only the MHF part fails,
// yet bands 0 and 1 must also keep their old values.
TEST_F(BandModeTest, BrokenBandStringsChangeNothing) {
  const char* broken[] = {
      "",
      "VHF{136 - 174 MHz}",                              // no UHF part
      "UHF{400 - 480 MHz}",                              // no VHF part
      "UHF{400 480 MHz} VHF{136 - 174 MHz}",             // receive range without "-"
      "UHF{400 - 480} VHF{136 - 174 MHz}",               // no "MHz"
      "UHF{abc - 480 MHz} VHF{136 - 174 MHz}",           // not a number
      "UHF{Rx(400 - 480 MHz)} VHF{136 - 174 MHz}",       // pair without "Tx("
      "UHF{Rx(400 - 480 MHz} VHF{136 - 174 MHz}",        // receive bracket not closed
      "UHF{Rx(400 - 480 MHz) Tx(420 - 450 MHz} VHF{136 - 174 MHz}",  // transmit bracket not closed
      "UHF{Rx(400 - 480 MHz) Tx(420 - 450)} VHF{136 - 174 MHz}",     // transmit range without "MHz"
      "UHF{400 - 480 MHz} VHF{136 - 174 MHz} MHF{220 - 225 MHz",  // MHF part not closed
      "UHF{400 - 480 MHz} VHF{136 - 174 MHz} MHF{220 - x MHz}",   // bad MHF number
  };
  for (const char* s : broken) {
    // Mode 18 is reloaded for each string because its transmit limits differ from its receive
    // limits in the three bands. If the plain "UHF{400 - 480 MHz}" part were stored by mistake,
    // the transmit range would change from 420 - 450 to 400 - 480 and show up.
    ModMain::BandStr = Mod_Band::GetBandStr(18);
    ASSERT_TRUE(ModMain::ParseBandString());
    ModMain::BandStr = s;
    EXPECT_FALSE(ModMain::ParseBandString()) << s;
    ExpectLimits(0, kBands[18].uhf, s);
    ExpectLimits(1, kBands[18].vhf, s);
    ExpectLimits(2, kBands[18].mhf, s);
  }
}

TEST_F(BandModeTest, PartsMayStandInAnyOrder) {
  // Besides the changed order, this string has a line break and double spaces between parts,
  // blanks just inside the braces, a decimal bound, and a range with no blanks around the dash or
  // before the unit. Each of these must be accepted.
  ModMain::BandStr = "VHF{Rx(136 - 174 MHz) Tx(Off)}\nMHF{ 222.5 - 225 MHz }  UHF{400-480MHz}";
  ASSERT_TRUE(ModMain::ParseBandString());
  ExpectLimits(0, {400, 480, 400, 480}, "reordered");
  ExpectLimits(1, {136, 174, 0, 0}, "reordered");
  ExpectLimits(2, {222.5, 225, 222.5, 225}, "reordered");
}

// ParseBandRange takes the inside of a band's braces and the index to store it under. The text
// passed with 3 and -1 is well formed, so the refusal can only come from the index, and the filler
// value 1 must survive in the three bands.
TEST_F(BandModeTest, ParseBandRangeRejectsABandOutsideTheTable) {
  SetLimits(1);
  EXPECT_FALSE(ModMain::ParseBandRange("400 - 480 MHz", 3));
  EXPECT_FALSE(ModMain::ParseBandRange("400 - 480 MHz", -1));
  for (int b = 0; b < 3; ++b) ExpectLimits(b, {1, 1, 1, 1}, "bad band index");
  // Index 2 is the highest one accepted. Transmit off must overwrite the filler with zeros, not
  // leave it at 1.
  EXPECT_TRUE(ModMain::ParseBandRange("Rx(430 - 440 MHz) Tx(Off)", 2));
  ExpectLimits(2, {430, 440, 0, 0}, "band 2");
}

// Fills the globals with other values first, so that the results come from InitModelIdentity and
// not from static initial values or an earlier test. It also shows that initialising sets the
// limits to match the start band string, with no separate ParseBandString call.
TEST(ModelIdentity, StartValues) {
  ModMain::CurModel = "X";
  ModMain::CurModelVer = "Y";
  ModMain::BandType = 7;
  ModMain::BandStr = "";
  ModMain::FmFreLow = ModMain::FmFreHigh = ModMain::AmFreLow = ModMain::AmFreHigh = 0;
  SetLimits(0);
  ModMain::InitModelIdentity();
  EXPECT_EQ(ModMain::CurModel, "R440MB");
  EXPECT_EQ(ModMain::CurModelVer, "V110");
  EXPECT_EQ(ModMain::BandType, 0);
  EXPECT_EQ(ModMain::BandStr, "UHF{400 - 480 MHz} VHF{136 - 174 MHz}");
  EXPECT_EQ(ModMain::ModelDisplayName, "HV-4100");
  EXPECT_DOUBLE_EQ(ModMain::FmFreLow, 87.5);
  EXPECT_DOUBLE_EQ(ModMain::FmFreHigh, 108.0);
  EXPECT_DOUBLE_EQ(ModMain::AmFreLow, 108.0);
  EXPECT_DOUBLE_EQ(ModMain::AmFreHigh, 145.0);
  ExpectLimits(0, {400, 480, 400, 480}, "start");
  ExpectLimits(1, {136, 174, 136, 174}, "start");
  ExpectLimits(2, {0, 0, 0, 0}, "start");
}

// Trailing blanks and NULs, even mixed, are dropped before the code is looked up. The match is
// then exact: case and leading blanks count, and "R440MB2" is a code of its own rather than
// "R440MB" plus a rest. A code without a display name comes back trimmed, so "R610HB  " gives
// "R610HB".
TEST(ModelIdentity, DisplayNames) {
  struct Case {
    // A std::string, not a char pointer, because some codes contain NUL bytes that must reach the
    // function as part of the length.
    std::string code;
    const char* want;
  };
  const Case cases[] = {
      {"R440MB", "HV-4100"},
      {"R440MB  ", "HV-4100"},
      {std::string("R440MB\0\0", 8), "HV-4100"},
      {std::string("R440MB\0 ", 8), "HV-4100"},
      {"R440MB2", "HV-4100-2"},
      {"R440MB2 ", "HV-4100-2"},
      {"r440mb", "r440mb"},
      {"R610HB  ", "R610HB"},
      {" R440MB", " R440MB"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ModModel::GetModelDisplayName(std::string_view(c.code)), c.want) << c.code;

  // The same lookup must also accept a fixed-width field directly. Setting the field twice checks
  // that the longer code replaces the shorter one.
  FixedText<8> field;
  field.Set(std::string_view("R440MB"));
  EXPECT_EQ(ModModel::GetModelDisplayName(field), "HV-4100");
  field.Set(std::string_view("R440MB2"));
  EXPECT_EQ(ModModel::GetModelDisplayName(field), "HV-4100-2");
}

// The point goes in front of the last two characters, once trailing blanks and NULs are removed:
// "V1050" becomes "V10.50" and "10" becomes ".10". A text shorter than two characters, such as
// "V", is returned without a point.
TEST(ModelIdentity, FormatVersion) {
  struct Case {
    std::string version;
    const char* want;
  };
  const Case cases[] = {
      {"V110", "V1.10"}, {"V100", "V1.00"},  {"V110  ", "V1.10"}, {std::string("V110\0", 5), "V1.10"},
      {"10", ".10"},     {"V1050", "V10.50"}, {"V", "V"},          {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ModModel::FormatVersion(std::string_view(c.version)), c.want) << c.version;

  FixedText<4> field;
  field.Set(std::string_view("V100"));
  EXPECT_EQ(ModModel::FormatVersion(field), "V1.00");
}

TEST(Ctcss, TableHoldsTheFiftyOneTonesInRisingOrder) {
  // Emptied first so that the texts checked below must come from Init_CTCSS.
  Mod_CTCSS::CTCSSText.fill("");
  Mod_CTCSS::Init_CTCSS();
  ASSERT_EQ(Mod_CTCSS::CTCSSText.size(), 51u);
  EXPECT_EQ(Mod_CTCSS::CTCSSText[0], "62.5");
  EXPECT_EQ(Mod_CTCSS::CTCSSText[1], "67.0");
  EXPECT_EQ(Mod_CTCSS::CTCSSText[13], "100.0");
  EXPECT_EQ(Mod_CTCSS::CTCSSText[27], "159.8");
  EXPECT_EQ(Mod_CTCSS::CTCSSText[44], "218.1");
  EXPECT_EQ(Mod_CTCSS::CTCSSText[50], "254.1");
  // Neighbours are compared as numbers, since as text "100.0" would sort before "67.0". The strict
  // comparison also rules out duplicates.
  for (int i = 1; i < 51; ++i)
    EXPECT_LT(std::stod(Mod_CTCSS::CTCSSText[i - 1]), std::stod(Mod_CTCSS::CTCSSText[i])) << i;
  for (const std::string& t : Mod_CTCSS::CTCSSText) {
    // Must stop the test on a short text, because size() - 2 is unsigned and would wrap round to a
    // huge index.
    ASSERT_GE(t.size(), 4u);
    EXPECT_EQ(t[t.size() - 2], '.') << t;  // one decimal, always written
  }
}

// ---- feature switches ----------------------------------------------------------------

class ExtendedFlagsTest : public ::testing::Test {
 protected:
  // Builds a private program folder and user folder per test and points Paths at them. Leftovers
  // from an aborted run are removed first, since an old Init.EXT would spoil the missing-file
  // test. The flags start at 7, so a byte that the loader does not touch is noticed.
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("hv_ext_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "prog");
    std::filesystem::create_directories(root_ / "user");
    Paths::SetProgramDir((root_ / "prog").string());
    Paths::SetUserDir((root_ / "user").string());
    Mod_Extended::ExtendedFlags.fill(7);
  }
  // Paths is global, so it must stop pointing at these folders before they are deleted.
  void TearDown() override {
    Paths::SetProgramDir("");
    Paths::SetUserDir("");
    std::filesystem::remove_all(root_);
  }
  // Replaces any earlier Init.EXT in the folder. Binary mode keeps the bytes unchanged, and the
  // temporary stream closes at the end of the statement, so the data is written before a test
  // calls the loader.
  void Write(const char* folder, const std::string& bytes) {
    std::ofstream(root_ / folder / "Init.EXT", std::ios::binary) << bytes;
  }
  std::filesystem::path root_;
};

// No file is written to either folder, so the loader itself has to replace the 7s with zeros.
TEST_F(ExtendedFlagsTest, MissingFileTurnsEverySwitchOff) {
  Mod_Extended::LoadExtendedFlags();
  for (uint8_t b : Mod_Extended::ExtendedFlags) EXPECT_EQ(b, 0);
}

// Marks the first and last positions to catch a read that is shifted or one byte short. 0xFF
// checks that a flag is kept as the full unsigned value 255.
TEST_F(ExtendedFlagsTest, ReadsTheHundredBytes) {
  std::string bytes(100, '\0');
  bytes[10] = 1;
  bytes[99] = 2;
  bytes[0] = static_cast<char>(0xFF);
  Write("prog", bytes);
  Mod_Extended::LoadExtendedFlags();
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Mod_Extended::ExtendedFlags[i], static_cast<uint8_t>(bytes[i])) << i;
}

TEST_F(ExtendedFlagsTest, ShortAndLongFiles) {
  // The explicit length is needed because the text contains a NUL, which would otherwise end it
  // after one byte.
  Write("prog", std::string("\x01\x00\x01", 3));
  Mod_Extended::LoadExtendedFlags();
  EXPECT_EQ(Mod_Extended::ExtendedFlags[0], 1);
  EXPECT_EQ(Mod_Extended::ExtendedFlags[1], 0);
  EXPECT_EQ(Mod_Extended::ExtendedFlags[2], 1);
  // Positions past the end of a short file must become 0, not keep the 7 from SetUp.
  for (int i = 3; i < 100; ++i) EXPECT_EQ(Mod_Extended::ExtendedFlags[i], 0) << i;

  // 120 bytes: the first 100 fill the table, and the 20 fives behind them must be ignored.
  Write("prog", std::string(100, '\x01') + std::string(20, '\x05'));
  Mod_Extended::LoadExtendedFlags();
  for (uint8_t b : Mod_Extended::ExtendedFlags) EXPECT_EQ(b, 1);
}

// The two copies differ at each position, so a single 1 would show that the program folder's file
// was used or mixed in.
TEST_F(ExtendedFlagsTest, TheUsersCopyComesFirst) {
  Write("prog", std::string(100, '\x01'));
  Write("user", std::string(100, '\x03'));
  Mod_Extended::LoadExtendedFlags();
  for (uint8_t b : Mod_Extended::ExtendedFlags) EXPECT_EQ(b, 3);
}

}  // namespace
