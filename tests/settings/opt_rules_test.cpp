// The rules between the lists of the first group: display mode, zones, FM/AM, FM channel,
// language, hold times and GPS.
#include <gtest/gtest.h>

#include "opt_fixture.h"

namespace opt_test {
namespace {

// Checks how a choice in one list, a tab change or a feature switch affects the other lists: what
// they offer, whether they are enabled or visible, and which value they hold. The rules already
// run while the editor opens, so settings and switches are put in place before Open, and a new set
// of values needs a new editor. From then on choices act on the working copy, and the live record
// follows only at OK.
TEST_F(OptTest, DisplayModeZeroResetsAndDisablesBothChannelModes) {
  Opt().DSP = 0;
  Opt().RMV1 = 1;
  Opt().RMV2 = 1;
  OptEditor& e = Open();
  EXPECT_EQ(e.EditOptData.RMV1, 0);
  EXPECT_EQ(e.EditOptData.RMV2, 0);
  EXPECT_FALSE(List(1).enabled);
  EXPECT_FALSE(List(47).enabled);
  EXPECT_EQ(Opt().RMV1, 1) << "only OK writes the live record";

  e.Choose(0, 1);   // a non-zero mode frees both without changing them
  EXPECT_TRUE(List(1).enabled);
  EXPECT_TRUE(List(47).enabled);
  // Both modes go to 1 first, so that the second change to mode 0 has something to reset; the
  // zeros left from opening would otherwise pass.
  e.Choose(1, 1);
  e.Choose(47, 1);
  EXPECT_EQ(e.EditOptData.RMV1, 1);
  e.Choose(0, 0);
  EXPECT_EQ(e.EditOptData.RMV1, 0);
  EXPECT_EQ(e.EditOptData.RMV2, 0);
  EXPECT_FALSE(List(47).enabled);
}

// Opening a tab enables its lists together, so the display-mode rule has to run after that step,
// or lists 1 and 47 would come on in mode 0. List 41 shares the tab but not the rule and shows
// that the rest do come on.
TEST_F(OptTest, ReturningToTheWorkModeTabReappliesTheDisplayModeRule) {
  Opt().DSP = 0;
  OptEditor& e = Open();
  e.SSTab1_Click(2);
  EXPECT_FALSE(List(0).enabled);
  EXPECT_TRUE(List(5).enabled);
  e.SSTab1_Click(0);
  EXPECT_TRUE(List(0).enabled);
  EXPECT_TRUE(List(41).enabled);
  EXPECT_FALSE(List(1).enabled);
  EXPECT_FALSE(List(47).enabled);
  EXPECT_FALSE(List(5).enabled);
}

// The position shown counts only zones in use, while the record holds the zone's index. With zones
// 0, 3 and 5 in use, a stored 5 shows at position 2 and is written back as 5. A value without an
// item falls back to position 0, which stores zone 0.
struct ZoneCase {
  const char* what;
  int16_t stored;
  int shown;        // item position; -1 none
  int16_t result;
};

TEST_F(OptTest, WorkingZonesShowAndStoreTheZoneIndex) {
  FreeAllZones();
  UseZone(0, "North");
  UseZone(3, "South");
  UseZone(5, "North");   // the same name as zone 0
  const ZoneCase cases[] = {
      {"a zone in use", 3, 1, 3},
      {"the second of two alike", 5, 2, 5},
      {"a zone not in use", 4, 0, 0},
      {"beyond the array", 300, 0, 0},
      {"negative", -1, 0, 0},
  };
  for (const ZoneCase& c : cases) {
    SCOPED_TRACE(c.what);
    Opt().Work_Zone1 = c.stored;
    Opt().Work_Zone2 = c.stored;
    OptEditor& e = Open();
    EXPECT_EQ(List(2).items, (std::vector<std::string>{"North", "South", "North"}));
    EXPECT_EQ(List(2).index, c.shown);
    EXPECT_EQ(List(48).index, c.shown);
    e.CommandOK_Click();
    EXPECT_EQ(Opt().Work_Zone1, c.result);
    EXPECT_EQ(Opt().Work_Zone2, c.result);
  }
  // Choosing the second "North" keeps its own index.
  OptEditor& e = Open();
  // Position 2 stands for zone 5. Looking the zone up by its name would find zone 0 instead.
  e.Choose(48, 2);
  EXPECT_EQ(e.EditOptData.Work_Zone2, 5);
}

// With no item to fall back on, nothing is corrected: OK writes 7 and 260 back as they were,
// though a value that matches no item is replaced when the list has items.
TEST_F(OptTest, WithoutZonesInUseTheZoneListsStayEmptyAndKeepTheField) {
  FreeAllZones();
  Opt().Work_Zone1 = 7;
  Opt().Work_Zone2 = 260;
  OptEditor& e = Open();
  EXPECT_TRUE(List(2).items.empty());
  EXPECT_EQ(List(48).index, -1);
  e.CommandOK_Click();
  EXPECT_EQ(Opt().Work_Zone1, 7);
  EXPECT_EQ(Opt().Work_Zone2, 260);
}

// The position shown is also the FM_En value expected in the working copy, as this list counts
// from 0. Whether AM is visible depends on switch 10 alone; whether it is enabled depends on the
// item chosen too.
struct FmCase {
  uint8_t sw10;
  int16_t fmEn, fmVfo;
  std::vector<std::string> items;
  int shown;
  bool en8, en9, en40, amEnabled, amVisible;
};

// With two items, 2 and 3 fall back to 0, which disables the three FM lists. With four items the
// same values stand, and enable AM in place of those lists. List 9 needs FM_VFO at 0 as well as
// FM_En at 1.
TEST_F(OptTest, FmFunctionFollowsSwitchTenAndDecidesTheFmAndAmLists) {
  const std::vector<std::string> two{"39006", "39007"};
  const std::vector<std::string> four{"39006", "30787", "30783", "30784"};
  const FmCase cases[] = {
      {0, 3, 0, two, 0, false, false, false, false, false},   // beyond the two items
      {0, 2, 0, two, 0, false, false, false, false, false},   // equal to the item count
      {0, 1, 0, two, 1, true, true, true, false, false},
      {0, 1, 1, two, 1, true, false, true, false, false},     // FM VFO: no working channel
      {2, 2, 0, two, 0, false, false, false, false, false},   // switch 10 counts only as 1
      {1, 2, 0, four, 2, false, false, false, true, true},
      {1, 3, 0, four, 3, false, false, false, true, true},
      {1, 1, 0, four, 1, true, true, true, false, true},
  };
  for (const FmCase& c : cases) {
    SCOPED_TRACE("switch " + N(c.sw10) + " FM_En " + N(c.fmEn) + " FM_VFO " + N(c.fmVfo));
    Mod_Extended::ExtendedFlags[10] = c.sw10;
    Opt().FM_En = c.fmEn;
    Opt().FM_VFO = c.fmVfo;
    OptEditor& e = Open();
    EXPECT_EQ(List(7).items, c.items);
    EXPECT_EQ(List(7).index, c.shown);
    EXPECT_EQ(e.EditOptData.FM_En, c.shown);
    EXPECT_EQ(List(8).enabled, c.en8);
    EXPECT_EQ(List(9).enabled, c.en9);
    EXPECT_EQ(List(40).enabled, c.en40);
    EXPECT_EQ(e.AmEnabled, c.amEnabled);
    EXPECT_EQ(e.AmVisible, c.amVisible);
    EXPECT_EQ(e.Frame3[3], c.amVisible ? "AM/FM" : "FM");
    EXPECT_EQ(e.Label8[7].text, c.amVisible ? "AM/FM Function" : "FM Function");
    // The tab's own caption stays the same whatever switch 10 holds; only the frame and the label
    // change.
    EXPECT_EQ(e.TabCaption[3], "39403");
  }
}

TEST_F(OptTest, FmChannelModeEnablesTheWorkingChannelAndKeepsItAcrossTabs) {
  Opt().FM_En = 1;
  Opt().FM_VFO = 1;
  OptEditor& e = Open();
  EXPECT_FALSE(List(9).enabled);
  e.Choose(8, 0);
  EXPECT_TRUE(List(9).enabled);
  // Lists 8, 9 and 40 sit on tab 3 but stay enabled while tab 6 is open, because they follow the
  // FM function and not the tab.
  e.SSTab1_Click(6);
  EXPECT_TRUE(List(8).enabled);
  EXPECT_TRUE(List(9).enabled);
  EXPECT_TRUE(List(40).enabled);
  e.Choose(7, 0);
  EXPECT_FALSE(List(8).enabled);
  EXPECT_FALSE(List(9).enabled);
  EXPECT_FALSE(e.AmEnabled);
}

TEST_F(OptTest, FmWorkingChannelShowsChannelNumbersAndStoresTheIndex) {
  for (int i = 0; i < 101; ++i) UseFm(i, false);
  UseFm(1, true);
  UseFm(4, true);
  UseFm(100, true);   // the FM VFO is never offered
  // Items show the index plus one, so channels 1 and 4 read "2" and "5". A stored 4 is position 1;
  // 3 is not in use and 100 is not offered, so both become channel 1, the first item.
  const std::vector<std::tuple<int16_t, int, int16_t>> cases{{4, 1, 4}, {3, 0, 1}, {100, 0, 1}, {-5, 0, 1}};
  for (auto [stored, shown, result] : cases) {
    Opt().Work_FMCH = stored;
    OptEditor& e = Open();
    EXPECT_EQ(List(9).items, (std::vector<std::string>{"2", "5"}));
    EXPECT_EQ(List(9).index, shown) << stored;
    e.CommandOK_Click();
    EXPECT_EQ(Opt().Work_FMCH, result) << stored;
  }
  for (int i = 0; i < 101; ++i) UseFm(i, false);
  Opt().Work_FMCH = 42;
  OptEditor& e = Open();
  EXPECT_TRUE(List(9).items.empty());
  e.CommandOK_Click();
  EXPECT_EQ(Opt().Work_FMCH, 42);
}

// The result is the language value, not the item position: where 39019 is the only item it sits at
// position 0 but stores 1, so a stored 0 becomes 1 at OK.
struct LanguageCase {
  bool china;
  const char* country;
  int16_t stored;
  std::vector<std::string> items;
  int16_t result;
};

TEST_F(OptTest, LanguageListFollowsTheEdition) {
  const LanguageCase cases[] = {
      {true, "", 0, {"39019"}, 1},
      {true, "Soft_China", 1, {"39019"}, 1},
      {false, "Soft_English", 1, {"39018"}, 0},
      {false, "Soft_German", 0, {"39018"}, 0},
      {false, "Soft_TChina", 1, {"39018", "39019"}, 1},
      {false, "Soft_TChina", 0, {"39018", "39019"}, 0},
      {false, "Soft_TChina", 2, {"39018", "39019"}, 0},
  };
  for (const LanguageCase& c : cases) {
    SCOPED_TRACE(std::string(c.country) + " " + N(c.stored));
    ModTestData::IsChinaSoft = c.china;
    ModTestData::SoftCountry = c.country;
    Opt().Language = c.stored;
    OptEditor& e = Open();
    EXPECT_EQ(List(25).items, c.items);
    e.CommandOK_Click();
    EXPECT_EQ(Opt().Language, c.result);
  }
}

// Item 0 holds the value 1, so a value v sits at position v - 1 and the 32 items cover 1 to 32.
// Both 0 and 33 fall outside and become 1. The shown text is the number followed by the text
// 39005, as in "3039005" for 30.
TEST_F(OptTest, HoldTimesCountFromOne) {
  const std::vector<std::tuple<int16_t, std::string, int16_t>> cases{
      {0, "139005", 1}, {1, "139005", 1}, {30, "3039005", 30}, {31, "30min", 31}, {32, "30766", 32}, {33, "139005", 1}};
  for (const auto& [stored, shown, result] : cases) {
    Opt().GroupTalkHold = stored;
    Opt().PersonTalkHold = stored;
    OptEditor& e = Open();
    EXPECT_EQ(List(30).Text(), shown) << stored;
    EXPECT_EQ(List(49).Text(), shown) << stored;
    e.CommandOK_Click();
    EXPECT_EQ(Opt().GroupTalkHold, result);
    EXPECT_EQ(Opt().PersonTalkHold, result);
  }
}

TEST_F(OptTest, GpsOnEnablesItsDependentList) {
  Opt().Gps = 1;
  OptEditor& e = Open();
  EXPECT_TRUE(e.ComboBox1[194].enabled);
  e.Choose(37, 0);
  EXPECT_FALSE(e.ComboBox1[194].enabled);
  // The choice above changed only the working copy, so the live field is cleared here before the
  // second opening.
  Opt().Gps = 0;
  Open();
  EXPECT_FALSE(List(194).enabled);
}

TEST_F(OptTest, FeatureSwitchesShowAndHideButNeverDisable) {
  OptEditor& off = Open();
  EXPECT_FALSE(List(37).visible);
  EXPECT_FALSE(off.TabVisible[1]);
  EXPECT_FALSE(off.TextBox7.visible);
  EXPECT_TRUE(List(90).visible);
  EXPECT_FALSE(off.FraBluetoothHandsetVisible);
  EXPECT_EQ(off.CurrentTab, 0);

  // A 3 counts as on for these switches, unlike switch 10, which counts only as 1.
  for (int s : {5, 6, 7, 11}) Mod_Extended::ExtendedFlags[static_cast<std::size_t>(s)] = 3;
  OptEditor& on = Open();
  EXPECT_TRUE(List(37).visible);
  EXPECT_TRUE(on.Label8[37].visible);
  EXPECT_TRUE(on.TabVisible[1]);
  EXPECT_TRUE(on.TextBox7.visible);
  EXPECT_TRUE(List(95).visible);
  EXPECT_FALSE(List(90).visible);
  EXPECT_TRUE(on.FraBluetoothHandsetVisible);
  // The editor opens on tab 1 when that tab is visible and on tab 0 otherwise.
  EXPECT_EQ(on.CurrentTab, 1);
  on.SSTab1_Click(11);
  EXPECT_TRUE(List(37).enabled);
}

TEST_F(OptTest, TabStepEnablesTheCurrentTabsListsOnly) {
  Opt().DSP = 1;
  // Code 1 on every key gives the long presses, checked at the end, partners that allow them. DSP
  // at 1 keeps the display-mode rule away from list 1, so the tab alone disables it.
  Opt().pf.fill(1);
  OptEditor& e = Open();
  e.SSTab1_Click(1);   // not shown without switch 6: ignored
  EXPECT_EQ(e.CurrentTab, 0);
  e.SSTab1_Click(7);
  for (int i : {30, 31, 35, 49}) EXPECT_TRUE(List(i).enabled) << i;
  for (int i : {0, 1, 24, 13, 14, 162, 163}) EXPECT_FALSE(List(i).enabled) << i;
  e.SSTab1_Click(5);
  for (int i : {13, 14, 23, 162, 163}) EXPECT_TRUE(List(i).enabled) << i;
  for (int i : {30, 0}) EXPECT_FALSE(List(i).enabled) << i;
  // The long presses follow their partners only, whatever the tab.
  e.SSTab1_Click(7);
  for (int i = 135; i <= 144; ++i) EXPECT_TRUE(List(i).enabled) << i;
}

TEST_F(OptTest, MissingTextsGiveEmptyCaptionsAndTheSameValues) {
  Language({30120, 39000, 39400, 30134});
  Opt().DSP = 1;
  Opt().pf[0] = 5;
  OptEditor& e = Open();
  EXPECT_EQ(e.Label8[0].text, "");
  EXPECT_EQ(e.Label8[14].text, "");
  EXPECT_EQ(e.TabCaption[0], "");
  EXPECT_EQ(List(0).items[0], "");
  // An empty text still takes up its position. Dropping the item would move every later value up
  // by one.
  EXPECT_EQ(List(0).index, 1);
  e.CommandOK_Click();
  EXPECT_EQ(Opt().DSP, 1);
  EXPECT_EQ(Opt().pf[0], 5);
}

}  // namespace
}  // namespace opt_test
