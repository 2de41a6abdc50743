/*
 * Checks the cleaning of member lists and the tests for lists without an entry in use. The first
 * part runs CompactMemberList on small arrays: it works in place on a span and changes the count
 * through a reference. The second part works on the global Data, which the fixture clears and
 * fills as a new codeplug before each test; the tests then switch entries through Valid and ask
 * the checks again. The last test expects the results of the same cleaning rules on whole zones
 * and scan lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/list_checks.h"
#include "model/codeplug_access.h"
#include "model/codeplug_sets.h"
#include "model/init_data.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "model/records/contact.h"
#include "model/records/lists.h"
#include "platform/paths.h"
#include "support/scratch_dir.h"

namespace {

// ---- CompactMemberList ------------------------------------------------------------------

struct CompactCase {
  const char* name;
  std::vector<int16_t> members;   // the whole array
  int16_t count;
  // Members must be below this value to stay: with 4002, member 4001 is kept and 4002 is dropped.
  int limit;
  std::vector<int16_t> wantMembers;
  int16_t wantCount;
};

TEST(CompactMemberList, Cases) {
  // One above the largest int16_t, so even member 32767 stays below it.
  const int none = 32768;
  // The first of equal members stays, the order is kept, and the places that become free at the
  // end of the counted part are set to -1. So {5, -1, 7, 8, 9} becomes {5, 7, 8, 9, -1} with count
  // 4.
  const std::vector<CompactCase> cases = {
      {"repeat", {5, 5, 7}, 3, none, {5, 7, -1}, 2},
      {"gap", {5, -1, 7, 8, 9}, 5, none, {5, 7, 8, 9, -1}, 4},
      {"repeats of two values", {3, 9, 3, 9, 3}, 5, none, {3, 9, -1, -1, -1}, 2},
      {"only empty slots", {-1, -1}, 2, none, {-1, -1}, 0},
      {"clean list untouched", {4, 2, 9, 0}, 4, none, {4, 2, 9, 0}, 4},
      {"count 0 untouched", {5, 5, -1, 3}, 0, none, {5, 5, -1, 3}, 0},
      {"slots from the count on untouched", {1, 1, 1, 1}, 2, none, {1, -1, 1, 1}, 1},
      {"single empty member", {-1, 7}, 1, none, {-1, 7}, 0},
      {"other negative values are empty", {-5, 2, -5, 2}, 4, none, {2, -1, -1, -1}, 1},
      {"member 0 is a member", {0, 0, 1}, 3, none, {0, 1, -1}, 2},
      // Bad data from outside: never a read or write beyond the array.
      {"count above the array", {1, 2, 3}, 300, none, {1, 2, 3}, 3},
      {"count above the array with a repeat", {1, 2, 1}, 300, none, {1, 2, -1}, 2},
      {"negative count", {1, 2, 3}, -4, none, {1, 2, 3}, 0},
      {"members beyond the limit are empty", {4001, 4002, 9000, 3}, 4, 4002, {4001, 3, -1, -1}, 2},
      {"largest value", {32767, 32767}, 2, none, {32767, -1}, 1},
      {"empty array", {}, 5, none, {}, 0},
  };
  for (const CompactCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The function changes array and count in place, so it gets copies of the constant case.
    std::vector<int16_t> m = c.members;
    int16_t n = c.count;
    // The span carries the real array size, which is what a stored count of 300 is cut down to.
    Mod_Check_List::CompactMemberList(n, std::span<int16_t>(m), c.limit);
    EXPECT_EQ(m, c.wantMembers);
    EXPECT_EQ(n, c.wantCount);
  }
}

// ---- checks over the live data ----------------------------------------------------------

class ListChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    // Data is global and would otherwise still hold the changes of the previous test.
    ClearCodeplugData(Data);
    ModMain::InitModelIdentity();
    ModInitData::InitAllData();
  }
  TestSupport::IsolatedFolders folders_;
};

TEST_F(ListChecks, NewCodeplugLacksRadioIdsAndZones) {
  EXPECT_TRUE(Mod_Check_List::IsRadioIdListEmpty());
  EXPECT_FALSE(Mod_Check_List::IsContactListEmpty());
  EXPECT_TRUE(Mod_Check_List::IsZoneListEmpty());
  EXPECT_FALSE(Mod_Check_List::IsRoamZoneListEmpty());
}

TEST_F(ListChecks, OnlyValidDecides) {
  // setValid writes the last entry or one far down the list, so a check that stops early would
  // miss it.
  struct Case {
    const char* name;
    bool (*empty)();
    std::function<void(int16_t)> setValid;
  };
  const std::vector<Case> cases = {
      {"radio IDs", Mod_Check_List::IsRadioIdListEmpty, [](int16_t v) { Codeplug::Persons(Data)[249].Valid = v; }},
      {"contacts", Mod_Check_List::IsContactListEmpty,
       [](int16_t v) {
         // A new codeplug has this contact in use. It is taken out so that the last entry alone
         // decides.
         Codeplug::Contacts(Data)[0].Valid = 0;
         Codeplug::Contacts(Data)[9999].Valid = v;
       }},
      {"zones", Mod_Check_List::IsZoneListEmpty, [](int16_t v) { Codeplug::Zones(Data)[100].Valid = v; }},
      {"roaming zones", Mod_Check_List::IsRoamZoneListEmpty,
       [](int16_t v) {
         Codeplug::RomaZones(Data)[0].Valid = 0;
         Codeplug::RomaZones(Data)[63].Valid = v;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Names and members do not count, nor does a Valid of 0 or below.
    Codeplug::Zones(Data)[5].ZoneName.Set(std::string_view("Named"));
    Codeplug::Zones(Data)[5].CH_Count = 3;
    for (int16_t v : {int16_t{0}, int16_t{-1}, int16_t{-32768}}) {
      c.setValid(v);
      EXPECT_TRUE(c.empty()) << v;
    }
    c.setValid(1);
    EXPECT_FALSE(c.empty());
    c.setValid(2);
    EXPECT_FALSE(c.empty());
    c.setValid(0);
  }
}

TEST_F(ListChecks, RefusalNamesTheFirstEmptyList) {
  Paths::SetProgramDir(std::string(HV_SOURCE_DIR) + "/resources");
  auto text = [](int32_t n) { return ModFunLang::GetLangText(n, "OTHER"); };
  const std::string tail = " " + text(99125);
  // If the texts could not be loaded, both sides of the comparisons below might be equally empty,
  // and equal without meaning.
  EXPECT_FALSE(text(99125).empty());
  // The order is radio IDs, contacts, zones, roaming zones. Each step fills the list just named
  // and empties the next where needed. Zones are still empty while the contacts are named, which
  // shows that the earlier list wins.
  EXPECT_EQ(Mod_Check_List::EmptyRequiredListMessage(), text(12001) + tail);
  Codeplug::Persons(Data)[0].Valid = 1;
  Codeplug::Contacts(Data)[0].Valid = 0;
  EXPECT_EQ(Mod_Check_List::EmptyRequiredListMessage(), text(12005) + tail);
  Codeplug::Contacts(Data)[0].Valid = 1;
  EXPECT_EQ(Mod_Check_List::EmptyRequiredListMessage(), text(12002) + tail);
  Codeplug::Zones(Data)[0].Valid = 1;
  Codeplug::RomaZones(Data)[0].Valid = 0;
  EXPECT_EQ(Mod_Check_List::EmptyRequiredListMessage(), text(12006) + tail);
  Codeplug::RomaZones(Data)[0].Valid = 1;
  EXPECT_EQ(Mod_Check_List::EmptyRequiredListMessage(), "");
}

TEST_F(ListChecks, RemoveDuplicateMembersCleansZonesAndScanListsInUse) {
  auto setZone = [](Zone& z, int16_t valid, int16_t count, std::vector<int16_t> m) {
    z.Valid = valid;
    z.CH_Count = count;
    // Only the given members are written; the slots behind them keep what the new codeplug put
    // there.
    for (std::size_t i = 0; i < m.size(); ++i) z.CH_Index[i] = m[i];
  };
  setZone(Codeplug::Zones(Data)[0], 1, 3, {5, 5, 7});
  setZone(Codeplug::Zones(Data)[1], 0, 3, {5, 5, 7});            // not in use: left alone
  // 4001 is the highest channel index. Its repeat, the two values above it and the negative one
  // go, so one member of five is left.
  setZone(Codeplug::Zones(Data)[2], 1, 5, {4001, 4002, 4001, 30000, -3});   // beyond the channel slots
  setZone(Codeplug::Zones(Data)[3], 1, 1000, {9});               // count beyond the 250 slots
  // With 9 in all 250 slots, the last slot can become -1 only if the cleaning covers the whole
  // array, and the count of 1000 must not lead beyond it.
  Codeplug::Zones(Data)[3].CH_Index.fill(9);
  Codeplug::Zones(Data)[3].CH_Count = 1000;

  ScanList& s = Codeplug::Scans(Data)[249];
  s.Valid = 1;
  s.CH_Count = 60;                                    // beyond the 50 slots
  // The values 0 to 9 repeat five times over the 50 slots, so ten members remain and 40 slots
  // become -1.
  for (int i = 0; i < 50; ++i) s.CH_Index[i] = static_cast<int16_t>(i % 10);
  ScanList& idle = Codeplug::Scans(Data)[0];
  idle.Valid = 0;
  idle.CH_Count = 2;
  idle.CH_Index[0] = idle.CH_Index[1] = 3;
  RomaZone& roam = Codeplug::RomaZones(Data)[0];                 // roaming zones are not touched
  roam.RomaCH_Count = 2;
  roam.RomaCH_Index[0] = roam.RomaCH_Index[1] = 0;

  Mod_Check_List::RemoveDuplicateMembers();

  EXPECT_EQ(Codeplug::Zones(Data)[0].CH_Count, 2);
  EXPECT_EQ(Codeplug::Zones(Data)[0].CH_Index[0], 5);
  EXPECT_EQ(Codeplug::Zones(Data)[0].CH_Index[1], 7);
  EXPECT_EQ(Codeplug::Zones(Data)[0].CH_Index[2], -1);
  EXPECT_EQ(Codeplug::Zones(Data)[1].CH_Count, 3);
  EXPECT_EQ(Codeplug::Zones(Data)[1].CH_Index[1], 5);
  EXPECT_EQ(Codeplug::Zones(Data)[2].CH_Count, 1);
  EXPECT_EQ(Codeplug::Zones(Data)[2].CH_Index[0], 4001);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(Codeplug::Zones(Data)[2].CH_Index[i], -1);
  EXPECT_EQ(Codeplug::Zones(Data)[3].CH_Count, 1);
  EXPECT_EQ(Codeplug::Zones(Data)[3].CH_Index[0], 9);
  EXPECT_EQ(Codeplug::Zones(Data)[3].CH_Index[249], -1);
  EXPECT_EQ(s.CH_Count, 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(s.CH_Index[i], i);
  for (int i = 10; i < 50; ++i) EXPECT_EQ(s.CH_Index[i], -1);
  EXPECT_EQ(idle.CH_Count, 2);
  EXPECT_EQ(idle.CH_Index[1], 3);
  EXPECT_EQ(roam.RomaCH_Count, 2);
  EXPECT_EQ(roam.RomaCH_Index[1], 0);
}

}  // namespace
