// The rules of the option lists 51 to 208: bit options, display flags, the offset and zone
// selectors, the start-up channel, the roaming zone, the air-band lists under the FM/AM
// function, the handset keys, and the talker-alias options kept until OK.
#include <gtest/gtest.h>

#include "model/records/channel.h"
#include "opt_fixture.h"
#include "settings/opt_keys.h"
#include "settings/opt_table.h"

namespace opt_test {
namespace {


// Holding the byte as a pointer to member lets one loop read and change Ext_Opt1 and Ext_Opt2, in
// the working copy and in the live record alike. The bit counts from 0 at the lowest.
struct BitCase {
  int index;
  uint8_t Option::*byte;
  int bit;
};

TEST_F(OptTest, BitOptionsShowAndChangeOnlyTheirOwnBit) {
  const BitCase cases[] = {{105, &Option::Ext_Opt1, 3}, {106, &Option::Ext_Opt1, 4}, {107, &Option::Ext_Opt1, 5},
                           {111, &Option::Ext_Opt2, 0}, {113, &Option::Ext_Opt1, 0}};
  // The patterns give each bit under test both states, with other bits set around it. For list
  // 105, bit 3, 0xA5 shows 0 and choosing 1 must give 0xAD; for list 107, bit 5, it shows 1 and
  // choosing 0 must give 0x85.
  for (uint8_t pattern : {uint8_t{0x00}, uint8_t{0xA5}, uint8_t{0xFF}, uint8_t{0x21}}) {
    for (const BitCase& c : cases) {
      SCOPED_TRACE("list " + N(c.index) + " pattern " + N(pattern));
      Opt().Ext_Opt1 = pattern;
      Opt().Ext_Opt2 = pattern;
      OptEditor& e = Open();
      const int bit = (pattern >> c.bit) & 1;
      EXPECT_EQ(List(c.index).index, bit);
      EXPECT_EQ(e.EditOptData.*c.byte, pattern) << "showing stores the bit it shows";
      e.Choose(c.index, 1 - bit);
      EXPECT_EQ(e.EditOptData.*c.byte, static_cast<uint8_t>(pattern ^ (1 << c.bit)));
      e.Choose(c.index, bit);
      e.CommandOK_Click();
      EXPECT_EQ(Opt().*c.byte, pattern);
    }
  }
}

TEST_F(OptTest, DisplayFlagsHoldThreeBitsAndClearTheRest) {
  struct {
    uint8_t stored;
    int a, b, c;
    uint8_t after;
  } const cases[] = {{0xFF, 1, 1, 1, 7}, {0x05, 1, 0, 1, 5}, {0xF2, 0, 1, 0, 2}, {0x00, 0, 0, 0, 0}};
  // Lists 178, 179 and 180 take bits 0, 1 and 2, and the byte is rebuilt from those three alone.
  // 0xF2 has 010 in its low bits, so only 179 shows 1 and the working byte becomes 2.
  for (const auto& k : cases) {
    OptEx().ExOpt10 = k.stored;   // ChanInfoDis
    OptEditor& e = Open();
    EXPECT_EQ(List(178).index, k.a);
    EXPECT_EQ(List(179).index, k.b);
    EXPECT_EQ(List(180).index, k.c);
    EXPECT_EQ(e.EditOptExData.ExOpt10, k.after) << int(k.stored);
  }
  OptEditor& e = Open();
  e.Choose(178, 1);
  e.Choose(179, 0);
  e.Choose(180, 1);
  EXPECT_EQ(e.EditOptExData.ExOpt10, 5);
  // While one flag has no choice the byte stays as it is.
  e.ComboBox1[179].index = -1;
  // The three flags cannot produce 0x40, so any rebuilding of the byte by the next choice would
  // show.
  e.EditOptExData.ExOpt10 = 0x40;
  e.Choose(178, 0);
  EXPECT_EQ(e.EditOptExData.ExOpt10, 0x40);
}

TEST_F(OptTest, OffsetSelectorsListTheOffsetsSetAndShowAStoredOneByItsText) {
  Codeplug::AutoRepFreqs(Data).fill(0);
  Codeplug::AutoRepFreqs(Data)[1] = 5.0;     // entry 2
  Codeplug::AutoRepFreqs(Data)[4] = 0.6;     // entry 5
  Codeplug::AutoRepFreqs(Data)[6] = 12.5;    // entry 7
  Codeplug::AutoRepFreqs(Data)[9] = 0.6;     // entry 10: the same text as entry 5
  Codeplug::AutoRepFreqs(Data)[11] = 0.0005; // below 0.001 MHz: not listed
  // Position 0 is off, then come the entries in array order: 2, 5, 7 and 10. Entries not listed
  // leave no gap, so position and entry number differ.
  const Items items{"39006", "5.00000 MHz", "600.00 KHz", "12.50000 MHz", "600.00 KHz"};
  struct {
    uint8_t stored;
    int shown;
    uint8_t result;
  } const cases[] = {{0, 0, 0},   {2, 1, 2},   {7, 3, 7},   {5, 2, 5},     {10, 2, 5},   // the first of equal texts
                     {3, 0, 0},   {12, 0, 0},  {250, 0, 0}, {251, 0, 0},   {255, 0, 0}};
  // On opening, the stored entry's text is looked up in the list, so 10 finds the item of entry 5
  // and OK writes 5. Entry 3 is empty and 12 is too small to be listed, so both fall back to 0.
  for (const auto& c : cases) {
    Opt().UhfAutoRep = c.stored;
    Opt().VhfAutoRep = c.stored;
    OptEditor& e = Open();
    EXPECT_EQ(List(77).items, items);
    EXPECT_EQ(List(77).index, c.shown) << int(c.stored);
    EXPECT_EQ(List(78).index, c.shown) << int(c.stored);
    e.CommandOK_Click();
    EXPECT_EQ(Opt().UhfAutoRep, c.result) << int(c.stored);
    EXPECT_EQ(Opt().VhfAutoRep, c.result) << int(c.stored);
  }
  OptEditor& e = Open();
  // Position 4 is entry 10; a choice goes by position and not by text.
  e.Choose(77, 4);
  EXPECT_EQ(e.EditOptData.UhfAutoRep, 10) << "a choice stores the entry chosen";
}

TEST_F(OptTest, PriorityZoneSelectorsStoreTheZoneNumber) {
  FreeAllZones();
  UseZone(0, "First");
  UseZone(2, "Third");
  UseZone(4, "First");
  struct {
    uint8_t stored;
    int shown;
    uint8_t result;
  } const cases[] = {{0, 0, 0}, {1, 1, 1}, {3, 2, 3}, {5, 3, 5}, {2, 0, 0}, {250, 0, 0}, {251, 0, 0}, {255, 0, 0}};
  // The value is the zone's index plus one. Unlike the offsets, two zones of the same name stay
  // apart: 5 is the zone at index 4 and shows position 3, not the first "First" at position 1.
  // Value 2 names the unused zone at index 1 and falls back to off.
  for (const auto& c : cases) {
    Opt().PriZoneA = c.stored;
    Opt().PriZoneB = c.stored;
    OptEditor& e = Open();
    EXPECT_EQ(List(80).items, (Items{"39006", "First", "Third", "First"}));
    EXPECT_EQ(List(80).index, c.shown) << int(c.stored);
    e.CommandOK_Click();
    EXPECT_EQ(Opt().PriZoneA, c.result) << int(c.stored);
    EXPECT_EQ(Opt().PriZoneB, c.result) << int(c.stored);
  }
}

class StartChannelTest : public OptTest {
 protected:
  // Zone 0 "North" with three channels, zone 1 not in use, zone 2 "South" with two (its
  // second member not in use), zone 4 "North" again with three.
  void SetUp() override {
    OptTest::SetUp();
    // All zones are freed first so that the lists hold only the three set below; positions 0, 1
    // and 2 then stand for the zone indexes 0, 2 and 4.
    FreeAllZones();
    for (int ch = 0; ch < 12; ++ch) {
      Codeplug::CHs(Data)[static_cast<std::size_t>(ch)].Valid = ch == 4 ? 0 : 1;
      Codeplug::CHs(Data)[static_cast<std::size_t>(ch)].Name.Set("CH" + N(ch));
    }
    Members(0, "North", {0, 1, 2});
    Members(2, "South", {3, 4});
    Members(4, "North", {5, 6, 7});
  }
  static void Members(int zone, const char* name, std::initializer_list<int16_t> chs) {
    UseZone(zone, name);
    Zone& z = Codeplug::Zones(Data)[static_cast<std::size_t>(zone)];
    // Old members are cleared first so that a shorter list leaves none behind; the slots after the
    // last member stay -1 and CH_Count gives the number set.
    z.CH_Index.fill(-1);
    int k = 0;
    for (int16_t ch : chs) z.CH_Index[static_cast<std::size_t>(k++)] = ch;
    z.CH_Count = static_cast<int16_t>(k);
  }
};

TEST_F(StartChannelTest, StartZonesAndChannelsShowWhatIsStoredOrTheirFirstItem) {
  struct {
    const char* what;
    uint8_t zone, chan;
    int zoneShown;
    Items channels;
    int chanShown;
    uint8_t zoneAfter, chanAfter;
  } const cases[] = {
      {"a zone and its third channel", 0, 3, 0, {"VFO", "CH0", "CH1", "CH2"}, 3, 0, 3},
      {"the second of two zones alike", 4, 2, 2, {"VFO", "CH5", "CH6", "CH7"}, 2, 4, 2},
      {"a member not in use", 2, 2, 1, {"VFO", "CH3"}, 0, 2, 0},
      {"beyond the zone's members", 2, 9, 1, {"VFO", "CH3"}, 0, 2, 0},
      {"the VFO", 0, 0, 0, {"VFO", "CH0", "CH1", "CH2"}, 0, 0, 0},
      {"a zone not in use", 1, 2, 0, {"VFO", "CH0", "CH1", "CH2"}, 2, 0, 2},
      {"a zone beyond the list", 251, 1, 0, {"VFO", "CH0", "CH1", "CH2"}, 1, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The zone value is the zone's index itself, without the plus one of the priority zones. The
    // channel value is the member's place in the zone counted from 1, with 0 for the VFO, so zone
    // 4 with channel 2 shows zone position 2 and CH6. For a zone not in use the first listed zone
    // steps in and the member's place is kept.
    OptEx().StartZone1 = OptEx().StartZone2 = c.zone;
    OptEx().StartCurChan1 = OptEx().StartCurChan2 = c.chan;
    OptEditor& e = Open();
    EXPECT_EQ(List(118).items, (Items{"North", "South", "North"}));
    // Lists 118 and 120 are the zones of the two sides, and the next number is that side's channel
    // list.
    for (int zoneList : {118, 120}) {
      EXPECT_EQ(List(zoneList).index, c.zoneShown);
      EXPECT_EQ(List(zoneList + 1).items, c.channels);
      EXPECT_EQ(List(zoneList + 1).index, c.chanShown);
    }
    e.CommandOK_Click();
    EXPECT_EQ(OptEx().StartZone1, c.zoneAfter);
    EXPECT_EQ(OptEx().StartZone2, c.zoneAfter);
    EXPECT_EQ(OptEx().StartCurChan1, c.chanAfter);
    EXPECT_EQ(OptEx().StartCurChan2, c.chanAfter);
  }
}

TEST_F(StartChannelTest, AZoneChosenAfterLoadingRebuildsItsChannelsAndKeepsTheMember) {
  OptEx().StartZone1 = 0;
  OptEx().StartCurChan1 = 3;
  OptEditor& e = Open();
  e.Choose(118, 2);   // the second "North": three members, so the third stays chosen
  EXPECT_EQ(e.EditOptExData.StartZone1, 4);
  EXPECT_EQ(List(119).items, (Items{"VFO", "CH5", "CH6", "CH7"}));
  EXPECT_EQ(List(119).index, 3);
  EXPECT_EQ(e.EditOptExData.StartCurChan1, 3);
  e.Choose(118, 1);   // "South" has no third member: VFO
  EXPECT_EQ(List(119).items, (Items{"VFO", "CH3"}));
  EXPECT_EQ(List(119).index, 0);
  EXPECT_EQ(e.EditOptExData.StartCurChan1, 0);
  // Position 1 is the zone's first member, CH3, so the stored value is 1 and not the channel's own
  // number.
  e.Choose(119, 1);
  EXPECT_EQ(e.EditOptExData.StartCurChan1, 1);
  EXPECT_EQ(List(121).items, (Items{"VFO", "CH0", "CH1", "CH2"})) << "side B keeps its own zone's list";
}

TEST_F(StartChannelTest, StartChannelListsFollowTheirSwitchAndTheTab) {
  OptEx().StartChUse = 0;
  OptEditor& e = Open();
  e.SSTab1_Click(8);
  EXPECT_TRUE(List(117).enabled);
  for (int i = 118; i <= 121; ++i) EXPECT_FALSE(List(i).enabled) << i;
  e.Choose(117, 1);
  for (int i = 118; i <= 121; ++i) EXPECT_TRUE(List(i).enabled) << i;
  e.SSTab1_Click(6);
  for (int i = 117; i <= 121; ++i) EXPECT_FALSE(List(i).enabled) << i;
  // The tab step disabled all five lists on leaving tab 8. On return it applies the switch from
  // the working copy, which is now 1, although the live record still holds 0.
  e.SSTab1_Click(8);
  for (int i = 118; i <= 121; ++i) EXPECT_TRUE(List(i).enabled) << i;
}

TEST_F(OptTest, StartZonesWithNoZoneInUseListOnlyTheVfoAndKeepTheirValues) {
  FreeAllZones();
  OptEx().StartZone1 = 7;
  OptEx().StartCurChan1 = 2;
  OptEditor& e = Open();
  EXPECT_TRUE(List(118).items.empty());
  EXPECT_EQ(List(118).index, -1);
  // With no zone there is no position to store, so StartZone1 keeps 7. The channel list still has
  // the VFO at position 0, and storing that turns 2 into 0.
  EXPECT_EQ(List(119).items, (Items{"VFO"}));
  e.CommandOK_Click();
  EXPECT_EQ(OptEx().StartZone1, 7);
  EXPECT_EQ(OptEx().StartCurChan1, 0);
}

TEST_F(OptTest, RoamingZoneShowsAndStoresItsIndex) {
  for (auto& z : Codeplug::RomaZones(Data)) z.Valid = 0;
  auto use = [](int i, const char* name) {
    Codeplug::RomaZones(Data)[static_cast<std::size_t>(i)].Valid = 1;
    Codeplug::RomaZones(Data)[static_cast<std::size_t>(i)].Name.Set(name);
  };
  use(1, "Hills");
  use(3, "Coast");
  use(5, "Hills");
  struct {
    uint8_t stored;
    int shown;
    uint8_t result;
  } const cases[] = {{1, 0, 1}, {3, 1, 3}, {5, 2, 5}, {0, 0, 1}, {63, 0, 1}, {64, 0, 1}, {200, 0, 1}};
  // The value is the zone's index and there is no off item, so a value that names no zone in use
  // falls back to the first used one: 0 shows "Hills" and becomes 1, that zone's index.
  for (const auto& c : cases) {
    OptEx().CurRoamZone = c.stored;
    OptEditor& e = Open();
    EXPECT_EQ(List(134).items, (Items{"Hills", "Coast", "Hills"}));
    EXPECT_EQ(List(134).index, c.shown) << int(c.stored);
    e.CommandOK_Click();
    EXPECT_EQ(OptEx().CurRoamZone, c.result) << int(c.stored);
  }
  OptEditor& e = Open();
  e.Choose(134, 0);
  EXPECT_EQ(e.EditOptExData.CurRoamZone, 1) << "the first of two alike keeps its own index";

  for (auto& z : Codeplug::RomaZones(Data)) z.Valid = 0;
  OptEx().CurRoamZone = 9;
  OptEditor& none = Open();
  EXPECT_TRUE(List(134).items.empty());
  none.CommandOK_Click();
  EXPECT_EQ(OptEx().CurRoamZone, 9);
}

TEST_F(OptTest, AirBandChannelShowsAChannelInUse) {
  for (auto& a : Codeplug::AMs(Data)) a.Valid = 0;
  Codeplug::AMs(Data)[2].Valid = 1;   // channel 3
  Codeplug::AMs(Data)[6].Valid = 1;   // channel 7
  Codeplug::AMs(Data)[100].Valid = 1; // the VFO is never offered
  struct {
    uint8_t stored;
    int shown;
    uint8_t result;
  } const cases[] = {{2, 0, 2}, {6, 1, 6}, {4, 0, 2}, {99, 0, 2}, {255, 0, 2}};
  // The item shows the channel number, which is the index plus one, while the index is stored.
  // Stored 4 is channel 5, not in use, so the first item "3" is shown and 2 is stored.
  for (const auto& c : cases) {
    OptEx().ExOpt07 = c.stored;   // AmWorkChan
    OptEditor& e = Open();
    EXPECT_EQ(List(175).items, (Items{"3", "7"}));
    EXPECT_EQ(List(175).index, c.shown) << int(c.stored);
    e.CommandOK_Click();
    EXPECT_EQ(OptEx().ExOpt07, c.result) << int(c.stored);
  }
  for (auto& a : Codeplug::AMs(Data)) a.Valid = 0;
  OptEx().ExOpt07 = 40;
  OptEditor& e = Open();
  EXPECT_TRUE(List(175).items.empty());
  EXPECT_EQ(List(175).index, -1);
  e.CommandOK_Click();
  EXPECT_EQ(OptEx().ExOpt07, 40) << "with no channel in use the value stays";
}

TEST_F(OptTest, AirBandListsFollowTheFmAmFunctionUnderEverySwitchTen) {
  for (auto& a : Codeplug::AMs(Data)) a.Valid = 0;
  Codeplug::AMs(Data)[0].Valid = 1;
  for (uint8_t sw : {uint8_t{0}, uint8_t{1}, uint8_t{2}}) {
    for (int16_t fm = 0; fm <= 4; ++fm) {
      for (uint8_t mode : {uint8_t{0}, uint8_t{1}}) {
        SCOPED_TRACE("switch 10 = " + N(sw) + ", FM_En = " + N(fm) + ", AmVfoMem = " + N(mode));
        Mod_Extended::ExtendedFlags[10] = sw;
        Opt().FM_En = fm;
        OptEx().ExOpt06 = mode;   // AmVfoMem
        OptEditor& e = Open();
        // Of the three switch values only 1 gives four functions; 2 acts like 0. FM_En 2 is
        // therefore an air-band function under switch 1 but beyond the list, and reset to 0, under
        // the others. FM_En 4 is beyond both lists.
        const int items = sw == 1 ? 4 : 2;
        const int v = fm < items ? fm : 0;
        EXPECT_EQ(e.EditOptData.FM_En, v);
        EXPECT_EQ(e.AmVisible, sw == 1);
        const bool am = v == 2 || v == 3;
        EXPECT_EQ(e.AmEnabled, am);
        for (int i : {174, 176, 177}) EXPECT_EQ(List(i).enabled, am) << i;
        EXPECT_EQ(List(175).enabled, am && mode == 0);
        for (int i : {8, 40}) EXPECT_EQ(List(i).enabled, v == 1) << i;
        if (am) {
          // Swapping the mode must move list 175 the other way: going from 1 to 0 enables it,
          // going from 0 to 1 disables it.
          e.Choose(174, 1 - mode);
          EXPECT_EQ(List(175).enabled, mode == 1) << "the work channel follows memory mode";
        }
      }
    }
  }
  // A choice in 174 while the FM/AM rule holds it disabled leaves the channel disabled.
  Mod_Extended::ExtendedFlags[10] = 1;
  Opt().FM_En = 1;
  OptEditor& e = Open();
  e.Choose(174, 0);
  EXPECT_FALSE(List(175).enabled);
  e.Choose(7, 2);
  EXPECT_TRUE(List(175).enabled);
  e.Choose(7, 0);
  for (int i = 174; i <= 177; ++i) EXPECT_FALSE(List(i).enabled) << i;
  EXPECT_FALSE(e.AmEnabled);
}

TEST_F(OptTest, HandsetKeysOfferTheirListsAndTheFirstAssignmentHoldsTheOthers) {
  Mod_Extended::ExtendedFlags[6] = 1;
  Mod_Extended::ExtendedFlags[11] = 1;
  OptEx().ExOpt14 = 54;   // BhtKeyA1: text 39222 holds key 1's other assignments
  // ExOpt14 to ExOpt16 are the first assignments, in lists 184 to 186. ExOpt17 and ExOpt31 are key
  // 1's others in 187 and 199, and ExOpt18 and ExOpt32 are key 2's in 188 and 200.
  OptEx().ExOpt15 = 1;
  OptEx().ExOpt16 = 16;   // function 17
  OptEx().ExOpt17 = 18;
  OptEx().ExOpt31 = 18;
  OptEx().ExOpt18 = 200;  // BhtKeyB2: beyond the master list
  OptEx().ExOpt32 = 10;   // BhtKeyC2: function 11, which a long press cannot take
  OptEditor& e = Open();
  EXPECT_EQ(List(188).index, 0);
  EXPECT_EQ(e.EditOptExData.ExOpt18, 0);
  EXPECT_EQ(List(200).index, 0);
  EXPECT_EQ(e.EditOptExData.ExOpt32, 0);
  EXPECT_TRUE(e.FraBluetoothHandsetVisible);
  EXPECT_EQ(List(184).Text(), "39222");
  // The first assignment decides for its own key: 54 holds key 1 and 16 holds key 3, while 1
  // leaves key 2 free. A key's two other lists lie 12 apart, as 187 and 199 do.
  for (int i : {187, 199}) EXPECT_FALSE(List(i).enabled) << i;
  for (int i : {188, 200}) EXPECT_TRUE(List(i).enabled) << i;
  for (int i : {189, 201}) EXPECT_FALSE(List(i).enabled) << i;
  EXPECT_EQ(e.ChosenValue(187), 18) << "a held assignment keeps its value";
  // Functions 11 and 17 and text 39222 are on the short lists only.
  for (int i : {184, 185, 186}) {
    EXPECT_GE(List(i).Find("30060"), 0);
    EXPECT_GE(List(i).Find("39222"), 0);
  }
  for (int i : {187, 188, 189, 199, 200, 201}) {
    EXPECT_EQ(List(i).Find("30060"), -1) << i;
    EXPECT_EQ(List(i).Find("30066"), -1) << i;
    EXPECT_EQ(List(i).Find("39222"), -1) << i;
  }
  e.Choose(185, List(185).Find("30060"));   // function 11
  EXPECT_FALSE(List(188).enabled);
  EXPECT_FALSE(List(200).enabled);
  EXPECT_FALSE(List(187).enabled) << "another key is not affected";
  // Text 30057 is code 7, which holds nothing, so key 2's other lists are enabled again.
  e.Choose(185, List(185).Find("30057"));   // function 8
  EXPECT_TRUE(List(188).enabled);
  EXPECT_TRUE(List(200).enabled);
  EXPECT_EQ(e.EditOptExData.ExOpt15, 7);
  EXPECT_TRUE(help_.empty()) << "the handset lists show no key help";
  // The tab step leaves the handset lists to their rule.
  e.SSTab1_Click(6);
  EXPECT_TRUE(List(188).enabled);
  EXPECT_FALSE(List(187).enabled);
  e.CommandOK_Click();
  EXPECT_EQ(OptEx().ExOpt14, 54);
  // A held list still stores on OK: 18 remains although list 187 was disabled throughout.
  EXPECT_EQ(OptEx().ExOpt17, 18);
}

TEST_F(OptTest, TalkerAliasOptionsWaitForOk) {
  Codeplug::TalkAliasData(Data).WxAlarm = 0;
  Codeplug::TalkAliasData(Data).SpkMode = 2;
  Codeplug::TalkAliasData(Data).GpsAntMode = 7;   // beyond its list: the working copy holds 0
  // The copy is taken before Open, with 7 still in GpsAntMode, so the comparisons also show that
  // the correction to 0 stays in the working copy until OK.
  const Talk_Alias before = Codeplug::TalkAliasData(Data);
  OptEditor& e = Open();
  EXPECT_EQ(List(151).index, 2);
  EXPECT_EQ(e.EditTalkAlias.GpsAntMode, 0);
  EXPECT_EQ(Codeplug::TalkAliasData(Data), before) << "opening writes nothing";
  e.Choose(150, 1);
  e.Choose(165, 1);
  EXPECT_EQ(Codeplug::TalkAliasData(Data), before) << "a choice waits for OK";
  e.CommandCANCEL_Click();
  EXPECT_EQ(Codeplug::TalkAliasData(Data), before);

  // The second opening starts from the live record, where the cancelled choices left nothing, so
  // 150 has to be chosen again.
  OptEditor& ok = Open();
  ok.Choose(150, 1);
  ok.Choose(149, 1);
  ok.CommandOK_Click();
  EXPECT_EQ(Codeplug::TalkAliasData(Data).WxAlarm, 1);
  EXPECT_EQ(Codeplug::TalkAliasData(Data).RepMode, 1);
  EXPECT_EQ(Codeplug::TalkAliasData(Data).GpsAntMode, 0);
  EXPECT_EQ(Codeplug::TalkAliasData(Data).SctTxTalkAliasEn, before.SctTxTalkAliasEn);
}

}  // namespace
}  // namespace opt_test
