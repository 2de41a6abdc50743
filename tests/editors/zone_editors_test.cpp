// The zone, roaming zone and scan list editors: opening, the side and priority rules that
// follow In and Out, what a save stores and which references it repairs.
#include "lists/unique_names.h"
#include "member_editor_fixture.h"
#include "model/records/data_head.h"

namespace editors_test {
namespace {

using ::testing::ElementsAre;

// Also the fixture of the roaming zone tests and the base of the scan list tests, so whatever is
// added here reaches all three groups.
class ZoneEditorTest : public MemberEditorTest {
 protected:
  // Pairs the shown name with the channel number counted from 1. Comparing both with Side tells
  // apart two channels of the same name, which the Twin test below depends on.
  static ChannelChoice C(const char* name, int n) { return {name, n}; }
};

TEST_F(ZoneEditorTest, AZoneNotInUseOpensWithTheNextDefaultNameAndEveryChannelAvailable) {
  UseChannels(4);
  // Zone numbers count from 1 and the argument of DefaultZoneName from 0. With the first three
  // default names taken, zone 7 is offered Zone 4: the name follows the first free one, not the
  // number of the record.
  for (int z = 1; z <= 3; ++z) UseZone(z, Mod_Batch::DefaultZoneName(z - 1), {1});
  // A hide flag left in a record that is not in use must not reach the tick box, which is expected
  // unticked below.
  Codeplug::Zones(Data)[6].ZoneHide = 1;
  Codeplug::Zones(Data)[6].CH_Count = 3;  // not in use: its members are not shown
  auto e = OpenMember<Frm_X_Zone_Core>(2, 7);
  EXPECT_EQ(e->Text1[0].text, "Zone 4");
  EXPECT_EQ(e->Caption, "20200---7");
  EXPECT_EQ(e->Label3[0].text, "20201");
  EXPECT_EQ(e->Panel.Members.Count(), 0);
  EXPECT_THAT(Numbers(e->Panel.Available), ElementsAre(1, 2, 3, 4));
  EXPECT_TRUE(e->Combo1[0].items.empty());
  // Without members a side has nothing to show and equals a default-built choice.
  EXPECT_EQ(e->Side(1), ChannelChoice{});
  EXPECT_FALSE(e->Check1.ticked);
}

TEST_F(ZoneEditorTest, OpeningPacksTheStoredMembersInTheLiveZoneEvenWhenCancelled) {
  UseChannels(10);
  // The reference is to the live record, so the checks below see what opening alone wrote; no save
  // runs in this test.
  Zone& z = UseZone(1, "A", {5, 5, 7});
  auto e = OpenMember<Frm_X_Zone_Core>(2, 1);
  EXPECT_THAT(Numbers(e->Panel.Members), ElementsAre(5, 7));
  EXPECT_EQ(z.CH_Count, 2);
  // Slots hold the channel number minus 1, so 5 and 7 are stored as 4 and 6. The slot freed by the
  // dropped duplicate is set to -1.
  EXPECT_EQ(Slots(z.CH_Index, 3), (std::vector<int>{4, 6, -1}));

  Zone& y = UseZone(2, "B", {4, 0, 9, 2, 10});  // slot 1 holds -1
  e = OpenMember<Frm_X_Zone_Core>(2, 2);
  // A gap does not end the list: the members behind it move up and the count goes from 5 to 4.
  EXPECT_THAT(Numbers(e->Panel.Members), ElementsAre(4, 9, 2, 10));
  EXPECT_EQ(y.CH_Count, 4);
}

TEST_F(ZoneEditorTest, SidesFollowTheirRulesAfterInAndOut) {
  UseChannels(8);
  UseChannel(3, "Same");
  UseChannel(5, "Other");
  // Into a zone not in use: side B is filled first and takes the first member, side A avoids it.
  auto e = OpenMember<Frm_X_Zone_Core>(2, 1);
  Select(e->Panel.Available, {3, 5});
  e->CommandIn_Click();
  // Side(1) is side B and Side(0) side A. The members are 3 and 5: B takes 3, and A passes over it
  // to 5.
  EXPECT_EQ(e->Side(1), C("Same", 3));
  EXPECT_EQ(e->Side(0), C("Other", 5));

  // Out of side A's channel: side A takes the first member that is not side B's channel.
  Select(e->Panel.Available, {7});
  e->CommandIn_Click();
  // Out works on the current row, and Find turns a channel number into its row. The members are 3,
  // 5 and 7 here; without 5, side A skips B's channel 3 and lands on 7.
  e->Panel.Members.current = e->Panel.Members.Find(5);
  e->CommandOut_Click();
  EXPECT_EQ(e->Side(1), C("Same", 3));
  EXPECT_EQ(e->Side(0), C("Ch 7", 7));

  // One member: both sides show it.
  e->Panel.Members.current = e->Panel.Members.Find(7);
  e->CommandOut_Click();
  EXPECT_EQ(e->Side(0), C("Same", 3));
  EXPECT_EQ(e->Side(1), C("Same", 3));
}

TEST_F(ZoneEditorTest, ASideWithoutAChoiceTakesTheFirstMemberAndIsStoredSo) {
  UseChannels(8);
  // Two members with one name: side A does not go on to channel 5 as it would with distinct names,
  // and both sides end on channel 3.
  UseChannel(3, "Twin");
  UseChannel(5, "Twin");
  auto e = OpenMember<Frm_X_Zone_Core>(2, 4);
  Select(e->Panel.Available, {3, 5});
  e->CommandIn_Click();
  EXPECT_EQ(e->Side(1), C("Twin", 3));
  EXPECT_EQ(e->Side(0), C("Twin", 3));
  // An assertion that stops the test, because the record checks below mean nothing unless the save
  // went through.
  ASSERT_EQ(e->CommandOK_Click(), ListEditorFrame::SaveResult::Closed);
  const Zone& z = Codeplug::Zones(Data)[3];
  // CurWorkCH belongs to side A and CurWorkCH_Sub to side B. Both hold the channel number minus 1,
  // not the row among the members, which would be 0 here.
  EXPECT_EQ(z.CurWorkCH, 2);  // channel 3, a member; never channel 1
  EXPECT_EQ(z.CurWorkCH_Sub, 2);
}

TEST_F(ZoneEditorTest, AStoredSideThatIsNoMemberOrTheOtherSidesChannelMoves) {
  UseChannels(8);
  // Side A names channel 8, no member: it shows the first member.
  UseZone(1, "A", {2, 4, 6}, 8, 4);
  auto e = OpenMember<Frm_X_Zone_Core>(2, 1);
  EXPECT_EQ(e->Side(0), C("Ch 2", 2));
  EXPECT_EQ(e->Side(1), C("Ch 4", 4));
  // Both sides on channel 4: they show so, and the next In moves side B off it.
  UseZone(2, "B", {2, 4, 6}, 4, 4);
  e = OpenMember<Frm_X_Zone_Core>(2, 2);
  EXPECT_EQ(e->Side(0), C("Ch 4", 4));
  EXPECT_EQ(e->Side(1), C("Ch 4", 4));
  // Side B then takes the first member that is not side A's channel 4. That is 2, since the added
  // channel 1 goes to the end of the members.
  Select(e->Panel.Available, {1});
  e->CommandIn_Click();
  EXPECT_EQ(e->Side(0), C("Ch 4", 4));
  EXPECT_EQ(e->Side(1), C("Ch 2", 2));
}

TEST_F(ZoneEditorTest, SaveStoresMembersInScreenOrderAndSidesHideAndName) {
  UseChannels(12);
  auto e = OpenMember<Frm_X_Zone_Core>(2, 2);
  e->EditText(0, "Field");
  // The order of selecting does not count: the channels arrive as 9, 10, 11, and moving 11 up one
  // row gives 9, 11, 10.
  Select(e->Panel.Available, {10, 9, 11});
  e->CommandIn_Click();
  e->Panel.Members.current = e->Panel.Members.Find(11);
  e->Command_Order_Click(2);  // 9, 11, 10
  e->Check1.ticked = true;
  // Combo 0 is side A. Had the move refilled its list, item 2 would be channel 10 and the record
  // would hold 9 instead of 10.
  e->ChooseCombo(0, 2);
  // Next saves zone 2 before it moves on, so the record is checked at index 1 while the editor
  // already shows zone 3.
  ASSERT_EQ(e->Command_Next_Click(), ListEditorFrame::SaveResult::Moved);
  const Zone& z = Codeplug::Zones(Data)[1];
  EXPECT_EQ(z.Valid, 1);
  EXPECT_EQ(Name(z.ZoneName), "Field");
  // Looks at the raw character after the five letters of Field, which must be a NUL; the
  // comparison through Name alone need not show that.
  EXPECT_EQ(z.ZoneName[5], u'\0');
  EXPECT_EQ(z.ZoneHide, 1);
  EXPECT_EQ(z.CH_Count, 3);
  EXPECT_EQ(Slots(z.CH_Index, 4), (std::vector<int>{8, 10, 9, -1}));
  // The sorts and moves do not refill the side lists: side A's third item is channel 11.
  EXPECT_EQ(z.CurWorkCH, 10);
  EXPECT_EQ(z.CurWorkCH_Sub, 8);
  EXPECT_THAT(redrawn, ElementsAre(20002));
  // Next from a hidden zone to a zone not in use clears the hide box.
  EXPECT_EQ(e->Row(), 3);
  EXPECT_FALSE(e->Check1.ticked);
}

TEST_F(ZoneEditorTest, AnEmptyNameOrNoMembersStoresTheZoneOutOfUseAndRepairsTheCurrentZones) {
  UseChannels(3);
  UseZone(1, "One", {1, 2}, 2, 1);
  UseZone(2, "Two", {3});
  // The two settings count differently. Work_Zone1 holds 0 for zone 1 and is moved to 1, which is
  // zone 2, the one still in use. PriZoneA holds 1 for zone 1 and falls back to 0 instead of
  // naming another zone.
  Codeplug::DataHead(Data).OptionData.Work_Zone1 = 0;
  Codeplug::DataHead(Data).OptionData.PriZoneA = 1;
  for (bool emptyName : {true, false}) {
    // The first pass leaves zone 1 out of use. Without this the second pass would open it as a new
    // zone with no members. Valid is enough, because the save keeps the name, the slots and the
    // sides.
    Codeplug::Zones(Data)[0].Valid = 1;
    auto e = OpenMember<Frm_X_Zone_Core>(2, 1);
    if (emptyName) {
      e->EditText(0, "");
    } else {
      // The row is set once for two Outs, so after the first one the current row must still stand
      // on the remaining member.
      e->Panel.Members.current = 0;
      e->CommandOut_Click();
      e->CommandOut_Click();
    }
    ASSERT_EQ(e->CommandOK_Click(), ListEditorFrame::SaveResult::Closed);
    const Zone& z = Codeplug::Zones(Data)[0];
    EXPECT_EQ(z.Valid, 0);
    // Going out of use changes only the flag among the fields checked here: the name, both members
    // and side A's channel 2, stored as 1, stay in the record.
    EXPECT_EQ(Name(z.ZoneName), "One");
    EXPECT_EQ(z.CH_Count, 2);
    EXPECT_EQ(z.CurWorkCH, 1);
    EXPECT_EQ(Codeplug::DataHead(Data).OptionData.Work_Zone1, 1);
    EXPECT_EQ(Codeplug::DataHead(Data).OptionData.PriZoneA, 0);
    // The save has just repaired both references, so they are pointed at zone 1 again for the
    // second pass.
    Codeplug::DataHead(Data).OptionData.Work_Zone1 = 0;
    Codeplug::DataHead(Data).OptionData.PriZoneA = 1;
  }
}

TEST_F(ZoneEditorTest, ANameInUseIsRefusedAndNothingIsStored) {
  UseChannels(3);
  UseZone(1, "Base", {1});
  auto e = OpenMember<Frm_X_Zone_Core>(2, 2);
  Select(e->Panel.Available, {2});
  e->CommandIn_Click();
  // Trailing blanks do not make a name different, but case does: "base" is accepted further down.
  e->EditText(0, "Base   ");
  EXPECT_EQ(e->CommandOK_Click(), ListEditorFrame::SaveResult::Refused);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"99000"});
  EXPECT_EQ(Codeplug::Zones(Data)[1].Valid, 0);
  // A refused save leaves the editor open with its members, so correcting the name is enough for
  // the second try.
  e->EditText(0, "base");
  EXPECT_EQ(e->CommandOK_Click(), ListEditorFrame::SaveResult::Closed);
  EXPECT_EQ(Codeplug::Zones(Data)[1].Valid, 1);
}

TEST_F(ZoneEditorTest, TheNameBoxTakesADefaultNameWhenEnteredEmpty) {
  // Zone 250 is the last one, which is why Next is off. No zone is in use here, so the first
  // default name is free.
  auto e = OpenMember<Frm_X_Zone_Core>(2, 250);
  EXPECT_FALSE(e->Command_Next.enabled);
  e->EditText(0, "");
  // The default name comes with the focus event, so the test raises it by hand after emptying the
  // box.
  e->Text1_GotFocus(0);
  EXPECT_EQ(e->Text1[0].text, "Zone 1");
  auto r = OpenMember<Frm_X_RomaZone_Core>(6, 1);
  EXPECT_FALSE(r->Command_Prev.enabled);
  r->EditText(0, "");
  r->Text1_GotFocus(0);
  EXPECT_EQ(r->Text1[0].text, "Roam Zone 1");
}

// ---- roaming zones ----

TEST_F(ZoneEditorTest, ARoamingZoneTakesUpTo64RoamingChannelsAndStoresThemInScreenOrder) {
  // Six more roaming channels than a roaming zone can hold, so that the limit of 64 can be reached
  // with some left over.
  for (int n = 1; n <= 70; ++n) UseRoamChannel(n, "R" + std::to_string(n));
  RomaZone& z = Codeplug::RomaZones(Data)[63];
  z.Valid = 1;
  z.Name.Set("Trip");
  z.RomaCH_Count = 60;
  for (int i = 0; i < 60; ++i) z.RomaCH_Index[static_cast<std::size_t>(i)] = static_cast<int16_t>(i);
  z.RomaCH_Index[60] = 3;  // beyond the count: not read
  auto e = OpenMember<Frm_X_RomaZone_Core>(6, 64);
  EXPECT_FALSE(e->Command_Next.enabled);
  EXPECT_EQ(e->Caption, "20600---64");
  EXPECT_EQ(e->Panel.Members.Count(), 60);
  // Six are chosen for the four places left after 60 members: 61 to 64 go in, and 65 stays
  // available.
  Select(e->Panel.Available, {61, 62, 63, 64, 65, 66});
  e->CommandIn_Click();
  EXPECT_EQ(e->Panel.Members.Count(), 64);
  EXPECT_NE(e->Panel.Available.Find(65), -1);
  ASSERT_EQ(e->CommandOK_Click(), ListEditorFrame::SaveResult::Closed);
  EXPECT_EQ(z.RomaCH_Count, 64);
  EXPECT_EQ(z.RomaCH_Index[63], 63);
  EXPECT_EQ(Name(z.Name), "Trip");

  // No members: out of use, name and slots kept, no other record touched.
  Codeplug::DataHead(Data).OptionData.Work_Zone1 = 7;
  e = OpenMember<Frm_X_RomaZone_Core>(6, 64);
  // Each Out shortens the list, so the current row is put back on row 0 every time until nothing
  // is left.
  while (e->Panel.Members.Count() > 0) {
    e->Panel.Members.current = 0;
    e->CommandOut_Click();
  }
  ASSERT_EQ(e->CommandOK_Click(), ListEditorFrame::SaveResult::Closed);
  EXPECT_EQ(z.Valid, 0);
  EXPECT_EQ(z.RomaCH_Count, 64);
  // A save of an ordinary zone may repair this setting. The save of a roaming zone must leave it
  // alone, even though it names a zone that is not in use.
  EXPECT_EQ(Codeplug::DataHead(Data).OptionData.Work_Zone1, 7);
}

TEST_F(ZoneEditorTest, ARoamingZoneMemberNoLongerInUseIsGoneAfterTheNextSave) {
  UseRoamChannel(1, "A");
  UseRoamChannel(2, "B");
  RomaZone& z = Codeplug::RomaZones(Data)[0];
  z.Valid = 1;
  z.Name.Set("Z");
  z.RomaCH_Count = 2;
  z.RomaCH_Index[0] = 0;
  z.RomaCH_Index[1] = 1;
  // Taken out of use after the zone was filled, which leaves slot 0 naming a dead entry. At the
  // save roaming channel 2, stored as 1, moves into slot 0 and its old slot becomes -1.
  Codeplug::WanderCHs(Data)[0].Valid = 0;
  auto e = OpenMember<Frm_X_RomaZone_Core>(6, 1);
  ASSERT_EQ(e->CommandOK_Click(), ListEditorFrame::SaveResult::Closed);
  EXPECT_EQ(z.RomaCH_Count, 1);
  EXPECT_EQ(z.RomaCH_Index[0], 1);
  EXPECT_EQ(z.RomaCH_Index[1], -1);
}

// ---- scan lists ----

class ScanEditorTest : public ZoneEditorTest {
 protected:
  // Takes channel numbers counted from 1 and stores them minus 1, with -1 in the slots behind
  // them. There must not be more members than slots. Priority and timing settings are left as they
  // are, so a test sets the ones it needs.
  static ScanList& UseScan(int number, std::string_view name, std::vector<int> members) {
    ScanList& s = Codeplug::Scans(Data)[static_cast<std::size_t>(number - 1)];
    s.Valid = 1;
    s.Name.Set(name);
    s.CH_Count = static_cast<int16_t>(members.size());
    s.CH_Index.fill(-1);
    for (std::size_t i = 0; i < members.size(); ++i) s.CH_Index[i] = static_cast<int16_t>(members[i] - 1);
    return s;
  }
  // Turns the offered texts back into positions in RevertMaster, because a row in the shortened
  // list says nothing about the entry behind it. A text that is not in RevertMaster gives its size
  // and so matches no expected list.
  static std::vector<int> RevertPositions(Frm_X_Scan_Core& e) {
    std::vector<int> v;
    for (const std::string& t : e.ComboBox1(4).items)
      v.push_back(static_cast<int>(std::find(e.RevertMaster.begin(), e.RevertMaster.end(), t) - e.RevertMaster.begin()));
    return v;
  }
};

TEST_F(ScanEditorTest, EachPriorityChoiceOffersItsRevertEntriesAndEnablesItsSelectors) {
  UseChannels(3);
  UseScan(1, "S", {1, 2});
  auto e = OpenMember<Frm_X_Scan_Core>(3, 1);
  struct Case {
    int choice;
    std::vector<int> positions;
    bool first, second;
  };
  // Positions 0, 1, 4 and 5 are offered in all four cases. Positions 2 and 6 need the first
  // priority selector, 3 and 7 the second, so choice 3 offers all eight.
  for (const Case& c : {Case{0, {0, 1, 4, 5}, false, false}, Case{1, {0, 1, 2, 4, 5, 6}, true, false},
                        Case{2, {0, 1, 3, 4, 5, 7}, false, true}, Case{3, {0, 1, 2, 3, 4, 5, 6, 7}, true, true}}) {
    // ChooseCombo counts the boxes from 0 and ComboBox1 from 1: box 0 here is ComboBox1(1), the
    // priority choice.
    e->ChooseCombo(0, c.choice);
    EXPECT_EQ(RevertPositions(*e), c.positions) << c.choice;
    EXPECT_EQ(e->ComboBox1(2).enabled, c.first) << c.choice;
    EXPECT_EQ(e->ComboBox1(3).enabled, c.second) << c.choice;
  }
  EXPECT_EQ(e->RevertMaster[1], "2432 + 2433");
  EXPECT_EQ(e->RevertMaster[7], "24032 + 2433");
}

TEST_F(ScanEditorTest, TheRevertChoiceIsCarriedInTheWorkingSettings) {
  UseChannels(3);
  ScanList& s = UseScan(1, "S", {1, 2});
  // Revert position 2 is not offered with priority choice 0: it shows and is saved as 0.
  s.Scn_PriorityCh = 0;
  s.Scn_RevertCh = 2;
  auto e = OpenMember<Frm_X_Scan_Core>(3, 1);
  EXPECT_EQ(e->ComboBox1(4).index, 0);
  EXPECT_EQ(e->EditScanSet.Scn_RevertCh, 0);

  // From choice 3 with revert 7 to choice 1: revert 0.
  e->ChooseCombo(0, 3);
  // The box lists only the entries on offer, so Find turns the master position into a row.
  // Position 7 needs the second selector, which choice 1 switches off, hence the fall to 0.
  e->ChooseCombo(3, e->ComboBox1(4).Find(e->RevertMaster[7]));
  EXPECT_EQ(e->EditScanSet.Scn_RevertCh, 7);
  e->ChooseCombo(0, 1);
  EXPECT_EQ(e->EditScanSet.Scn_RevertCh, 0);

  // Clearing the name turns the panel off; typing one again shows the working settings,
  // dropping other option changes but keeping the revert choice written at once.
  e->ChooseCombo(0, 3);
  // Position 5 is also offered with priority choice 0, so it survives the return to that choice
  // below. Position 7 would have been reset.
  e->ChooseCombo(3, e->ComboBox1(4).Find(e->RevertMaster[5]));
  e->ChooseCombo(5, 10);  // ComboBox1(6)
  e->EditText(0, "  ");
  EXPECT_FALSE(e->PanelEnabled);
  e->EditText(0, "T");
  EXPECT_TRUE(e->PanelEnabled);
  EXPECT_EQ(e->ComboBox1(1).index, 0);
  // The list starts at the stored value 5, so 30 stands in row 25. The row 10 chosen above is
  // gone.
  EXPECT_EQ(e->ComboBox1(6).index, 30 - 5);
  EXPECT_EQ(e->ComboBox1(4).Text(), e->RevertMaster[5]);
  ASSERT_EQ(e->CommandOK_Click(), ListEditorFrame::SaveResult::Closed);
  EXPECT_EQ(s.Scn_RevertCh, 5);
}

TEST_F(ScanEditorTest, TimingsShowTheirStoredValueOrTheFirstEntryAndSaveTheirForm) {
  UseChannels(2);
  struct Case {
    // A pointer to the member lets one loop write and read a different setting in each case. Note
    // that shown is a row of the list, while stored and saved are record values.
    uint8_t ScanList::*field;
    int list;
    uint8_t stored;
    int shown;
    uint8_t saved;
  };
  // The row is the value minus the first value of the list. Lists 5 and 6 start at 5, so 50 is row
  // 45, while 0 and 60 lie outside, show row 0 and save 5. Lists 7 and 8 start at 1. In lists 9 to
  // 11 row and value are equal; 31 exists in list 9 but not in list 11, where it saves 0.
  const Case cases[] = {
      {&ScanList::Scn_LookBackTimeA, 5, 0, 0, 5},   {&ScanList::Scn_LookBackTimeA, 5, 60, 0, 5},
      {&ScanList::Scn_LookBackTimeA, 5, 50, 45, 50}, {&ScanList::Scn_LookBackTimeB, 6, 30, 25, 30},
      {&ScanList::Scn_DropoutDelay, 7, 31, 30, 31},  {&ScanList::Scn_DwellTime, 8, 0, 0, 1},
      {&ScanList::Scn_Ext1, 9, 40, 0, 0},            {&ScanList::Scn_Ext1, 9, 31, 31, 31},
      {&ScanList::Scn_Ext2, 10, 30, 30, 30},         {&ScanList::Scn_Ext3, 11, 30, 30, 30},
      {&ScanList::Scn_Ext3, 11, 31, 0, 0},
  };
  for (const Case& c : cases) {
    ScanList& s = UseScan(1, "S", {1});
    // A marker value that the save has to carry through unchanged.
    s.Scn_Mode = 77;
    s.*c.field = c.stored;
    auto e = OpenMember<Frm_X_Scan_Core>(3, 1);
    EXPECT_EQ(e->ComboBox1(c.list).index, c.shown) << c.list << " " << int(c.stored);
    ASSERT_EQ(e->CommandOK_Click(), ListEditorFrame::SaveResult::Closed);
    EXPECT_EQ(s.*c.field, c.saved) << c.list << " " << int(c.stored);
    EXPECT_EQ(s.Scn_Mode, 77);
  }
  auto e = OpenMember<Frm_X_Scan_Core>(3, 1);
  EXPECT_EQ(e->ComboBox1(5).items.back(), "5.0");
  EXPECT_EQ(e->ComboBox1(7).items.front(), "0.1");
  EXPECT_EQ(e->ComboBox1(9).items[30], "30min");
  EXPECT_EQ(e->ComboBox1(9).items[31], "30766");
  EXPECT_EQ(e->ComboBox1(11).items.back(), "30s");
}

TEST_F(ScanEditorTest, PriorityChannelsAreMembersAndLeaveWithThem) {
  UseChannels(9);
  ScanList& s = UseScan(2, "S", {4, 7, 9});
  s.Scn_PriorityCh = 3;
  // Unlike the member slots, these fields hold the channel number plus 1, because 0 and 1 stand
  // for the two fixed entries at the top of the selector.
  s.Scn_PriorityCH1 = 8;   // channel 7, a member
  s.Scn_PriorityCH2 = 4;   // channel 3, no member: shows the entry of text 2430
  auto e = OpenMember<Frm_X_Scan_Core>(3, 2);
  EXPECT_EQ(e->ComboBox1(2).Text(), "Ch 7");
  EXPECT_EQ(e->ComboBox1(3).index, 0);
  EXPECT_EQ(e->ComboBox1(3).items[1], "10320");
  // Out of channel 7: its selector falls back to text 2430; In keeps the other choice.
  e->ChooseCombo(2, 4);  // selector 2: channel 9
  e->Panel.Members.current = e->Panel.Members.Find(7);
  e->CommandOut_Click();
  EXPECT_EQ(e->ComboBox1(2).index, 0);
  // The choice is kept by channel and not by row: without channel 7, channel 9 has moved from row
  // 4 to row 3.
  EXPECT_EQ(e->ComboBox1(3).Text(), "Ch 9");
  Select(e->Panel.Available, {1});
  e->CommandIn_Click();
  EXPECT_EQ(e->ComboBox1(3).Text(), "Ch 9");
  ASSERT_EQ(e->CommandOK_Click(), ListEditorFrame::SaveResult::Closed);
  EXPECT_EQ(s.Scn_PriorityCH1, 0);
  // Channel 9 plus 1. The member slots below hold the number minus 1, with channel 1 added at the
  // end.
  EXPECT_EQ(s.Scn_PriorityCH2, 10);
  EXPECT_EQ(Slots(s.CH_Index, 4), (std::vector<int>{3, 8, 0, -1}));
  // The entry of text 10320 saves 1.
  e = OpenMember<Frm_X_Scan_Core>(3, 2);
  e->ChooseCombo(1, 1);
  ASSERT_EQ(e->CommandOK_Click(), ListEditorFrame::SaveResult::Closed);
  EXPECT_EQ(s.Scn_PriorityCH1, 1);
}

TEST_F(ScanEditorTest, AScanListWithoutMembersIsStoredOutOfUseWithItsOldNameAndChannelsLoseIt) {
  UseChannels(4);
  ScanList& s = UseScan(5, "Old", {2, 2, 3});
  // A channel names its scan list counted from 0, so 4 is list 5. The value 255 expected after the
  // save means no list.
  Codeplug::CHs(Data)[0].ScanList = 4;
  auto e = OpenMember<Frm_X_Scan_Core>(3, 5);
  EXPECT_THAT(Numbers(e->Panel.Members), ElementsAre(2, 3));
  // The new name is typed to show that it is not stored when the list goes out of use.
  e->EditText(0, "New");
  while (e->Panel.Members.Count() > 0) {
    e->Panel.Members.current = 0;
    e->CommandOut_Click();
  }
  ASSERT_EQ(e->CommandOK_Click(), ListEditorFrame::SaveResult::Closed);
  EXPECT_EQ(s.Valid, 0);
  EXPECT_EQ(Name(s.Name), "Old");
  EXPECT_EQ(Codeplug::CHs(Data)[0].ScanList, 255);
  // Opened again: a default name, every channel available.
  e = OpenMember<Frm_X_Scan_Core>(3, 5);
  EXPECT_EQ(e->Text1[0].text, "Scan List 1");
  EXPECT_EQ(e->Panel.Available.Count(), 4);
}

TEST_F(ScanEditorTest, BadStoredSettingsShowTheFirstEntriesAndAreCleanedAtTheSave) {
  UseChannels(3);
  ScanList& s = UseScan(1, "S", {1});
  // The count claims far more than the one member. The slots behind it hold -1 from UseScan, so
  // only channel 1 is found, and the save writes the true count.
  s.CH_Count = 900;
  s.Scn_PriorityCh = 9;
  s.Scn_RevertCh = 200;
  // One value below and one above the range, so both ends of the check are exercised.
  s.Scn_PriorityCH1 = -7;
  s.Scn_PriorityCH2 = 30000;
  auto e = OpenMember<Frm_X_Scan_Core>(3, 1);
  EXPECT_THAT(Numbers(e->Panel.Members), ElementsAre(1));
  EXPECT_EQ(e->ComboBox1(1).index, 0);
  EXPECT_EQ(e->ComboBox1(4).index, 0);
  ASSERT_EQ(e->CommandOK_Click(), ListEditorFrame::SaveResult::Closed);
  EXPECT_EQ(s.CH_Count, 1);
  EXPECT_EQ(s.Scn_PriorityCh, 0);
  EXPECT_EQ(s.Scn_RevertCh, 0);
  EXPECT_EQ(s.Scn_PriorityCH1, 0);
  EXPECT_EQ(s.Scn_PriorityCH2, 0);
}

}  // namespace
}  // namespace editors_test
