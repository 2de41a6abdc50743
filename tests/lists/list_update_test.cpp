// Reference maintenance: validators, member removal and the checks that repair references
// after an entry went out of or came into use.
#include "lists/list_update.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "list_ops_fixture.h"
#include "lists/list_clipboard.h"
#include "lists/list_validators.h"
#include "model/records/data_head.h"

namespace listops_test {
namespace {

using namespace Mod_Update;

class ListUpdateTest : public ListOpsTest {};

// ---- validators -----------------------------------------------------------------------

TEST_F(ListUpdateTest, ScanAndGroupListValidators) {
  UseScan(3, "S", {0});
  UseGroupList(4, "G", {0});
  const std::pair<int32_t, int16_t> scans[] = {{3, 3}, {4, 255}, {255, 255}, {260, 255}, {-1, 255}, {249, 255}};
  for (auto [ref, want] : scans) EXPECT_EQ(ValidScanListRef(ref), want) << ref;
  const std::pair<int32_t, int16_t> groups[] = {{5, 5}, {4, 0}, {0, 0}, {300, 0}, {251, 0}, {-2, 0}};
  for (auto [ref, want] : groups) EXPECT_EQ(ValidGroupListRef(ref), want) << ref;
}

TEST_F(ListUpdateTest, AlarmChannelKeepsOnlyAChannelOfTheType) {
  for (int i = 0; i < 4002; ++i) Codeplug::CHs(Data)[i].Valid = 0;
  EXPECT_EQ(ValidAlarmChannel(5, 1), 0);   // nothing in use
  UseChannel(5, "D", 1);
  UseChannel(8, "A", 2);
  UseChannel(9, "D2", 3);
  UseChannel(4000, "VFO", 1);
  const struct {
    int32_t ref;
    int type;
    int16_t want;
  } cases[] = {
      {5, 1, 5}, {5, 0, 8}, {8, 0, 8}, {8, 1, 5}, {9, 1, 9}, {9, -1, 9}, {4000, 1, 5}, {-1, 0, 8}, {30000, -1, 5},
  };
  for (const auto& c : cases) EXPECT_EQ(ValidAlarmChannel(c.ref, c.type), c.want) << c.ref << " " << c.type;
  Codeplug::CHs(Data)[5].Type = 0;
  EXPECT_EQ(ValidAlarmChannel(5, 1), 9);
}

TEST_F(ListUpdateTest, KeptOrFirstValidators) {
  auto& dtmf = Codeplug::DataHead(Data).DTMFSetData.DTMFEncInfo;
  auto& t2 = Codeplug::DataHead(Data).Tone2SetData.Inf;
  auto& t5 = Codeplug::DataHead(Data).Tone5SetData.Info;
  EXPECT_EQ(ValidDtmfRef(4), 0);
  dtmf[3].Length = 2;
  dtmf[7].Length = 1;
  EXPECT_EQ(ValidDtmfRef(7), 7);
  EXPECT_EQ(ValidDtmfRef(5), 3);
  EXPECT_EQ(ValidDtmfRef(16), 3);
  t2[10].Valid = 1;
  EXPECT_EQ(Valid2ToneRef(2), 10);
  EXPECT_EQ(Valid2ToneRef(10), 10);
  EXPECT_EQ(Valid5ToneRef(99), 0);
  t5[99].Valid = 1;
  EXPECT_EQ(Valid5ToneRef(99), 99);
  EXPECT_EQ(Valid5ToneRef(100), 99);
  // FM and AM: channel 1 and the VFO are in use in a new codeplug; the VFO is never chosen.
  EXPECT_EQ(ValidFmRef(100), 0);
  Codeplug::FMs(Data)[0].Valid = 0;
  EXPECT_EQ(ValidFmRef(100), 0);
  Codeplug::FMs(Data)[42].Valid = 1;
  EXPECT_EQ(ValidFmRef(100), 42);
  EXPECT_EQ(ValidFmRef(-7), 42);
  EXPECT_EQ(ValidAmRef(100), 0);
  Codeplug::AMs(Data)[0].Valid = 0;
  Codeplug::AMs(Data)[17].Valid = 1;
  EXPECT_EQ(ValidAmRef(255), 17);
  EXPECT_EQ(ValidZoneRef(3), 0);
  UseZone(6, "Z", {0});
  EXPECT_EQ(ValidZoneRef(3), 6);
  EXPECT_EQ(ValidZoneRef(6), 6);
}

TEST_F(ListUpdateTest, FirstsCountsAndSmallHelpers) {
  EXPECT_EQ(FirstUsed2ToneDecode(), 0);
  Codeplug::Tone2_Decodes(Data)[4].Valid = 1;
  EXPECT_EQ(FirstUsed2ToneDecode(), 5);
  EXPECT_EQ(FirstUsedContact(), 0);
  EXPECT_EQ(CountUsedContacts(), 1);
  Codeplug::Contacts(Data)[0].Valid = 0;
  EXPECT_EQ(FirstUsedContact(), -1);
  EXPECT_EQ(FirstUsedRadioId(), -1);
  EXPECT_EQ(CountUsedRadioIds(), 0);
  UsePerson(7, "P", 7);
  UsePerson(9, "Q", 9);
  EXPECT_EQ(FirstUsedRadioId(), 7);
  EXPECT_EQ(CountUsedRadioIds(), 2);
  EXPECT_EQ(CallTypeToOneKeyType(1), 0);
  EXPECT_EQ(CallTypeToOneKeyType(2), 2);
  EXPECT_EQ(CallTypeToOneKeyType(0), 1);
  EXPECT_EQ(CallTypeToOneKeyType(9), 1);
  EXPECT_EQ(SwapValue(3, 3, 4), 4);
  EXPECT_EQ(SwapValue(4, 3, 4), 3);
  EXPECT_EQ(SwapValue(5, 3, 4), 5);
}

TEST_F(ListUpdateTest, SignallingIdValidators) {
  Codeplug::DataHead(Data).DTMFSetData.DTMFEncInfo[15].Length = 3;
  Codeplug::DataHead(Data).Tone2SetData.Inf[23].Valid = 1;
  Codeplug::DataHead(Data).Tone5SetData.Info[0].Valid = 1;
  const struct {
    int16_t (*fn)(int16_t);
    int16_t id;
    int16_t want;
  } cases[] = {
      {Mod_List_Fun::GetValidDtmfId, 16, 16}, {Mod_List_Fun::GetValidDtmfId, 15, 0},
      {Mod_List_Fun::GetValidDtmfId, 17, 0},  {Mod_List_Fun::GetValidDtmfId, 0, 0},
      {Mod_List_Fun::GetValid2ToneId, 24, 24}, {Mod_List_Fun::GetValid2ToneId, 25, 0},
      {Mod_List_Fun::GetValid2ToneId, -1, 0},  {Mod_List_Fun::GetValid5ToneId, 1, 1},
      {Mod_List_Fun::GetValid5ToneId, 2, 0},   {Mod_List_Fun::GetValid5ToneId, 101, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.fn(c.id), c.want) << c.id;
}

// ---- member removal ---------------------------------------------------------------------

TEST_F(ListUpdateTest, RemoveMemberClosesTheGap) {
  Zone& z = UseZone(0, "Z", {5, 6, 7});
  RemoveZoneMember(z, 0);
  EXPECT_EQ(ZoneMembers(0), (std::vector<int>{6, 7}));
  EXPECT_EQ(z.CH_Index[2], 7);   // the slot after the new last member keeps its value
  RemoveZoneMember(z, 5);        // no such position
  RemoveZoneMember(z, -1);
  EXPECT_EQ(ZoneMembers(0), (std::vector<int>{6, 7}));
  RemoveZoneMember(z, 1);
  RemoveZoneMember(z, 0);
  EXPECT_EQ(z.CH_Count, 0);
  EXPECT_EQ(z.Valid, 0);
  // A zone not in use is left alone.
  Zone& free = UseZone(1, "F", {1, 2});
  free.Valid = 0;
  RemoveZoneMember(free, 0);
  EXPECT_EQ(free.CH_Count, 2);

  ScanList& s = UseScan(0, "S", {1});
  RemoveScanMember(s, 0);
  EXPECT_EQ(s.Valid, 0);
  RomaZone& r = UseRoamZone(3, "R", {1, 2});
  r.Valid = 0;   // roaming zones lose members whether in use or not
  RemoveRoamZoneMember(0, r);
  EXPECT_EQ(RoamMembers(3), (std::vector<int>{2}));
}

TEST_F(ListUpdateTest, GroupListLosesEveryOccurrenceAndEmptyListsLeaveUse) {
  GCall_List& g = UseGroupList(0, "G", {3, 4, 3});
  RemoveGroupListMember(3, g);
  EXPECT_EQ(GroupMembers(0), (std::vector<int>{4}));
  EXPECT_GT(g.Valid, 0);
  GCall_List& e = UseGroupList(1, "E", {});
  RemoveGroupListMember(3, e);   // not a member, but no members at all
  EXPECT_EQ(e.Valid, 0);
  UseGroupList(2, "H", {4});
  RemoveContactFromGroupLists(4);
  EXPECT_EQ(Codeplug::GCalls(Data)[0].Valid, 0);
  EXPECT_EQ(Codeplug::GCalls(Data)[2].Valid, 0);
}

TEST_F(ListUpdateTest, RoamChannelLeavesEveryRoamingZone) {
  // Roaming zone 1 of a new codeplug holds roaming channel 1 only.
  UseRoamZone(5, "R", {2, 0, 2, 4});
  RemoveRoamChannelFromZones(2);
  EXPECT_EQ(RoamMembers(5), (std::vector<int>{0, 4}));
  RemoveRoamChannelFromZones(0);
  EXPECT_EQ(Codeplug::RomaZones(Data)[0].Valid, 0);
  EXPECT_EQ(RoamMembers(5), (std::vector<int>{4}));
}

TEST_F(ListUpdateTest, CutOfRoamChannelAndPasteOfAFreeOneLeaveNoMember) {
  UseRoamChannel(3, "R3");
  UseRoamZone(5, "R", {3, 1});
  EXPECT_TRUE(CutEntry(19, 4));
  EXPECT_EQ(RoamMembers(5), (std::vector<int>{1}));
  UseRoamChannel(1, "R1");
  Codeplug::WanderCHs(Data)[9].Valid = 0;
  Mod_Batch::CopyEntry(19, 10);
  EXPECT_TRUE(PasteEntry(19, 2));
  EXPECT_EQ(Codeplug::RomaZones(Data)[5].Valid, 0);
}

// ---- channel deletion -------------------------------------------------------------------

TEST_F(ListUpdateTest, DeletingTheOnlyChannelOfAZone) {
  UseChannel(6, "Six");
  UseZone(0, "Z", {6}, 6, 6);
  Mod_Batch::DeleteEntry(0, 7);
  EXPECT_EQ(Codeplug::Zones(Data)[0].Valid, 0);
  EXPECT_EQ(Codeplug::Zones(Data)[0].CurWorkCH, 6);
  EXPECT_EQ(Codeplug::Zones(Data)[0].CurWorkCH_Sub, 6);
  EXPECT_TRUE(Redrawn(2));
}

TEST_F(ListUpdateTest, CurrentChannelsFollowTheRemainingMembers) {
  UseChannel(6, "Six");
  UseChannel(7, "Seven");
  UseChannel(9, "Nine");
  UseZone(0, "Z", {6, 7, 9}, 9, 6);
  UseZone(1, "Y", {6, 7}, 6, 7);
  UseZone(2, "X", {6, 6}, 6, 6);
  Mod_Batch::DeleteEntry(0, 7);
  EXPECT_EQ(ZoneMembers(0), (std::vector<int>{7, 9}));
  EXPECT_EQ(Codeplug::Zones(Data)[0].CurWorkCH, 9);
  EXPECT_EQ(Codeplug::Zones(Data)[0].CurWorkCH_Sub, 7);
  EXPECT_EQ(ZoneMembers(1), (std::vector<int>{7}));
  EXPECT_EQ(Codeplug::Zones(Data)[1].CurWorkCH, 7);
  EXPECT_EQ(Codeplug::Zones(Data)[1].CurWorkCH_Sub, 7);   // no other member: the current channel itself
  EXPECT_EQ(Codeplug::Zones(Data)[2].Valid, 0);           // both occurrences went
}

TEST_F(ListUpdateTest, DeletingAChannelRemovesEveryOccurrenceFromZonesAndScanLists) {
  UseChannel(4, "Four");
  UseZone(0, "Z", {4, 1, 4, 0, 4});
  UseScan(0, "S", {4, 4, 1}, 2 + 4, 2 + 1);
  UseScan(1, "T", {0, 4}, 2 + 0, 1);
  Mod_Batch::DeleteEntry(0, 5);
  EXPECT_EQ(ZoneMembers(0), (std::vector<int>{1, 0}));
  EXPECT_EQ(ScanMembers(0), (std::vector<int>{1}));
  EXPECT_EQ(Codeplug::Scans(Data)[0].Scn_PriorityCH1, 0);       // channel 4 is no member any more
  EXPECT_EQ(Codeplug::Scans(Data)[0].Scn_PriorityCH2, 2 + 1);
  EXPECT_EQ(ScanMembers(1), (std::vector<int>{0}));
  EXPECT_EQ(Codeplug::Scans(Data)[1].Scn_PriorityCH1, 2);
  EXPECT_EQ(Codeplug::Scans(Data)[1].Scn_PriorityCH2, 1);       // 1 names no channel and stays
}

TEST_F(ListUpdateTest, DeletingAChannelRepairsAlarmChannels) {
  for (int i = 0; i < 4002; ++i) Codeplug::CHs(Data)[i].Valid = 0;
  UseChannel(3, "A3", 0);
  UseChannel(4, "D4", 1);
  UseChannel(10, "A10", 2);
  UseChannel(11, "D11", 3);
  Codeplug::DataHead(Data).AlertData.AnaChan = 10;
  Codeplug::DataHead(Data).AlertData.DigiChan = 11;
  Mod_Batch::DeleteEntry(0, 11);
  EXPECT_EQ(Codeplug::DataHead(Data).AlertData.AnaChan, 3);
  EXPECT_EQ(Codeplug::DataHead(Data).AlertData.DigiChan, 11);
  CutEntry(0, 12);
  EXPECT_EQ(Codeplug::DataHead(Data).AlertData.DigiChan, 4);
}

TEST_F(ListUpdateTest, VfoAndUnchangedChannelsLeaveMembersAlone) {
  UseZone(0, "Z", {4000, 5});
  Codeplug::CHs(Data)[5].Valid = 0;
  redraws.clear();
  CheckZoneScanMembers(6, 0);   // its Valid did not change
  EXPECT_EQ(ZoneMembers(0), (std::vector<int>{4000, 5}));
  EXPECT_TRUE(redraws.empty());
  Codeplug::CHs(Data)[4000].Valid = 0;
  CheckZoneScanMembers(4001, 1);
  EXPECT_EQ(ZoneMembers(0), (std::vector<int>{4000, 5}));
  EXPECT_TRUE(Redrawn(2));
}

TEST_F(ListUpdateTest, PriorityChannelsOfScanListsNotInUseAreCleared) {
  ScanList& s = UseScan(2, "S", {1}, 3, 1);
  s.Valid = 0;
  CheckScanPriorityChannels();
  EXPECT_EQ(s.Scn_PriorityCH1, 0);
  EXPECT_EQ(s.Scn_PriorityCH2, 0);
}

// ---- radio IDs and contacts -------------------------------------------------------------

TEST_F(ListUpdateTest, RadioIdGoingOutOfUse) {
  UsePerson(2, "A", 2);
  UsePerson(5, "B", 5);
  ChannelData& ch = UseChannel(10, "C");
  ch.Own_ID = 2;
  ChannelData& other = UseChannel(11, "D");
  other.Own_ID = 5;
  Mod_Batch::DeleteEntry(1, 3);
  EXPECT_EQ(ch.Own_ID, 5);
  EXPECT_EQ(other.Own_ID, 5);
  EXPECT_TRUE(Redrawn(0));
  // The last radio ID in use: the channels keep naming it.
  CutEntry(1, 6);
  EXPECT_EQ(ch.Own_ID, 5);
}

TEST_F(ListUpdateTest, FirstRadioIdComingIntoUseIsTakenByEveryChannel) {
  ChannelData& ch = UseChannel(10, "C");
  ch.Own_ID = 300;   // out of range
  UsePerson(4, "A", 4);
  CheckChannelRadioIdRef(5, 0);
  EXPECT_EQ(ch.Own_ID, 4);
  EXPECT_EQ(Codeplug::CHs(Data)[0].Own_ID, 4);
  // A second one changes nothing.
  UsePerson(8, "B", 8);
  CheckChannelRadioIdRef(9, 0);
  EXPECT_EQ(ch.Own_ID, 4);
}

TEST_F(ListUpdateTest, ContactComingIntoUseAloneIsCalledByEveryChannel) {
  Codeplug::Contacts(Data)[0].Valid = 0;
  ChannelData& ch = UseChannel(10, "C");
  ch.Call_ID = 7;
  UseContact(3, "Only", 0, 3);
  CheckContactRefs(4, 0, 0);
  EXPECT_EQ(ch.Call_ID, 3);
  EXPECT_EQ(Codeplug::CHs(Data)[4000].Call_ID, 3);
}

TEST_F(ListUpdateTest, GroupContactChangedToPrivate) {
  Contact& g = UseContact(3, "Grp", 1, 3);
  UseGroupList(0, "L1", {3});
  UseGroupList(1, "L2", {3, 0});
  ChannelData& ch = UseChannel(10, "C");
  ch.GroupID = 1;
  ChannelData& ch2 = UseChannel(11, "D");
  ch2.GroupID = 2;
  ch2.Call_ID = 3;
  OneKeys& key = Codeplug::DataHead(Data).OneKeyList[2];
  key.CallAttr = 2;
  key.CallList = 4;
  key.CallKind = 1;
  OneKeys& msg = Codeplug::DataHead(Data).OneKeyList[3];
  msg.CallAttr = 2;
  msg.CallList = 4;
  msg.CallKind = 4;   // a message key: its kind stays
  g.Call_Type = 0;
  CheckContactRefs(4, 1, 1);
  EXPECT_EQ(Codeplug::GCalls(Data)[0].Valid, 0);
  EXPECT_EQ(GroupMembers(1), (std::vector<int>{0}));
  EXPECT_EQ(ch.GroupID, 0);
  EXPECT_EQ(ch2.GroupID, 2);
  EXPECT_EQ(ch2.Call_ID, 3);   // still in use: the channel keeps it
  EXPECT_EQ(key.CallKind, 2);  // private call
  EXPECT_EQ(key.CallList, 4);
  EXPECT_EQ(msg.CallKind, 4);
  EXPECT_TRUE(Redrawn(15));
  EXPECT_TRUE(Redrawn(0));
}

TEST_F(ListUpdateTest, ContactChangedToAllCall) {
  UseContact(3, "P", 0, 3);
  OneKeys& key = Codeplug::DataHead(Data).OneKeyList[0];
  key.CallAttr = 2;
  key.CallList = 4;
  key.CallKind = 2;
  Codeplug::Contacts(Data)[3].Call_Type = 2;
  CheckContactRefs(4, 1, 0);
  EXPECT_EQ(key.CallKind, 3);
}

// ---- settings references ----------------------------------------------------------------

TEST_F(ListUpdateTest, ChannelGroupAndScanReferencesOutOfRange) {
  UseGroupList(2, "G", {0});
  UseScan(1, "S", {0});
  const struct {
    int16_t group, scan, wantGroup, wantScan;
  } cases[] = {{3, 1, 3, 1}, {300, 260, 0, 255}, {-1, -5, 0, 255}, {2, 2, 0, 255}, {0, 255, 0, 255}};
  for (const auto& c : cases) {
    ChannelData& ch = UseChannel(20, "C");
    ch.GroupID = c.group;
    ch.ScanList = c.scan;
    ChannelData& free = Codeplug::CHs(Data)[21];
    free.Valid = 0;
    free.GroupID = c.group;
    CheckChannelGroupRef(false);
    CheckChannelScanRef();
    EXPECT_EQ(ch.GroupID, c.wantGroup) << c.group;
    EXPECT_EQ(ch.ScanList, c.wantScan) << c.scan;
    EXPECT_EQ(free.GroupID, c.group);   // channels not in use are left
  }
  redraws.clear();
  CheckChannelGroupRef(false);
  EXPECT_TRUE(redraws.empty());
  CheckChannelGroupRef(true);
  EXPECT_TRUE(Redrawn(0));
}

TEST_F(ListUpdateTest, ZoneReferencesOfTheSettings) {
  UseZone(4, "Z", {0});
  Option& o = Codeplug::DataHead(Data).OptionData;
  o.Work_Zone1 = 9;
  o.Work_Zone2 = 4;
  o.PriZoneA = 5;
  o.PriZoneB = 251;
  CheckZoneRefs();
  EXPECT_EQ(o.Work_Zone1, 4);
  EXPECT_EQ(o.Work_Zone2, 4);
  EXPECT_EQ(o.PriZoneA, 5);
  EXPECT_EQ(o.PriZoneB, 0);
  Mod_Batch::DeleteEntry(2, 5);
  EXPECT_EQ(o.PriZoneA, 0);
  EXPECT_EQ(o.Work_Zone1, 0);
}

TEST_F(ListUpdateTest, SignallingReferences) {
  auto& head = Codeplug::DataHead(Data);
  head.DTMFSetData.DTMFEncInfo[2].Length = 4;
  head.Tone2SetData.Inf[5].Valid = 1;
  head.Tone5SetData.Info[7].Valid = 1;
  Codeplug::Tone2_Decodes(Data)[3].Valid = 1;
  ChannelData& ch = UseChannel(30, "C");
  ch.DTMFCode = 9;
  ch.RPGRCODE_2T = 30;
  ch.RPGRCODE_5T = -1;
  ch.R2ToneDecGroup = 17;
  ChannelData& keep = UseChannel(31, "K");
  keep.DTMFCode = 2;
  keep.R2ToneDecGroup = 4;
  ChannelData& none = UseChannel(32, "N");
  none.R2ToneDecGroup = 0;
  head.AlertData.ToneType = 2;
  head.AlertData.Tone_ID = 1;
  head.QuickCallList[0] = {1, 3};
  head.QuickCallList[1] = {1, 4};
  head.QuickCallList[2] = {2, 6};
  head.QuickCallList[3] = {3, 99};
  CheckChannelSignallingRefs();
  EXPECT_EQ(ch.DTMFCode, 2);
  EXPECT_EQ(ch.RPGRCODE_2T, 5);
  EXPECT_EQ(ch.RPGRCODE_5T, 7);
  EXPECT_EQ(ch.R2ToneDecGroup, 4);
  EXPECT_EQ(keep.DTMFCode, 2);
  EXPECT_EQ(keep.R2ToneDecGroup, 4);
  EXPECT_EQ(none.R2ToneDecGroup, 0);
  EXPECT_EQ(head.AlertData.Tone_ID, 7);
  EXPECT_EQ(head.QuickCallList[0].Call_ID, 3);
  EXPECT_EQ(head.QuickCallList[1].Call_ID, 0);
  EXPECT_EQ(head.QuickCallList[2].Call_ID, 6);
  EXPECT_EQ(head.QuickCallList[3].Call_ID, 0);
  EXPECT_TRUE(Redrawn(0));
  head.AlertData.ToneType = 1;
  head.AlertData.Tone_ID = 12;
  CheckChannelSignallingRefs();
  EXPECT_EQ(head.AlertData.Tone_ID, 2);
}

TEST_F(ListUpdateTest, EmptyRepeaterOffsets) {
  Option& o = Codeplug::DataHead(Data).OptionData;
  Codeplug::AutoRepFreqs(Data)[2] = 0.0;
  Codeplug::AutoRepFreqs(Data)[4] = 0.6;
  Codeplug::AutoRepFreqs(Data)[5] = 0.0005;
  Codeplug::AutoRepFreqs(Data)[6] = std::numeric_limits<double>::quiet_NaN();
  const std::pair<uint8_t, uint8_t> cases[] = {{3, 0}, {5, 5}, {6, 0}, {7, 0}, {0, 0}, {251, 0}, {255, 0}};
  for (auto [sel, want] : cases) {
    o.UhfAutoRep = sel;
    o.VhfAutoRep = sel;
    ClearEmptyRepeaterRefs();
    EXPECT_EQ(o.UhfAutoRep, want) << int(sel);
    EXPECT_EQ(o.VhfAutoRep, want) << int(sel);
  }
}

// ---- decoding and moves -----------------------------------------------------------------

TEST_F(ListUpdateTest, ReplaceContactIndexWhileDecoding) {
  ChannelData& ch = UseChannel(10, "C");
  ch.Call_ID_Index = 7;
  ch.Call_ID = 0;
  UseGroupList(0, "G", {7, 1, 7});
  OneKeys& key = Codeplug::DataHead(Data).OneKeyList[0];
  key.CallAttr = 2;
  key.CallList = 8;
  ReplaceContactIndex(7, 2);
  EXPECT_EQ(ch.Call_ID, 2);
  EXPECT_EQ(ch.Call_ID_Index, -1);
  EXPECT_EQ(GroupMembers(0), (std::vector<int>{2, 1, 2}));
  EXPECT_EQ(key.CallList, 3);
}

TEST_F(ListUpdateTest, ReplaceContactIndicesInOnePass) {
  ChannelData& a = UseChannel(10, "A");
  a.Call_ID_Index = 0;
  ChannelData& b = UseChannel(11, "B");
  b.Call_ID_Index = 1;
  UseGroupList(0, "G", {0, 1, 5});
  OneKeys& key = Codeplug::DataHead(Data).OneKeyList[0];
  key.CallAttr = 2;
  key.CallList = 1;
  const int32_t map[] = {1, 0, -1};   // positions 0 and 1 change places, 2 vanishes
  ReplaceContactIndices(map);
  EXPECT_EQ(a.Call_ID, 1);
  EXPECT_EQ(b.Call_ID, 0);
  EXPECT_EQ(GroupMembers(0), (std::vector<int>{1, 0, 5}));
  EXPECT_EQ(key.CallList, 2);
}

TEST_F(ListUpdateTest, SwapEntryRefsPerKind) {
  UseZone(0, "Z", {3, 4, 5}, 4, 3);
  UseScan(0, "S", {4, 3}, 2 + 3, 2 + 4);
  Codeplug::DataHead(Data).AlertData.AnaChan = 3;
  Codeplug::DataHead(Data).AlertData.DigiChan = 4;
  SwapEntryRefs(3, 4, 0);
  EXPECT_EQ(ZoneMembers(0), (std::vector<int>{4, 3, 5}));
  EXPECT_EQ(Codeplug::Zones(Data)[0].CurWorkCH, 3);
  EXPECT_EQ(Codeplug::Zones(Data)[0].CurWorkCH_Sub, 4);
  EXPECT_EQ(ScanMembers(0), (std::vector<int>{3, 4}));
  EXPECT_EQ(Codeplug::Scans(Data)[0].Scn_PriorityCH1, 2 + 4);
  EXPECT_EQ(Codeplug::Scans(Data)[0].Scn_PriorityCH2, 2 + 3);
  EXPECT_EQ(Codeplug::DataHead(Data).AlertData.AnaChan, 4);
  EXPECT_EQ(Codeplug::DataHead(Data).AlertData.DigiChan, 3);

  Option& o = Codeplug::DataHead(Data).OptionData;
  o.Work_Zone1 = 1;
  o.Work_Zone2 = 2;
  o.PriZoneA = 2;
  SwapEntryRefs(1, 2, 2);
  EXPECT_EQ(o.Work_Zone1, 2);
  EXPECT_EQ(o.Work_Zone2, 1);
  EXPECT_EQ(o.PriZoneA, 2);

  UseRoamZone(2, "R", {0, 1});
  SwapEntryRefs(0, 1, 19);
  EXPECT_EQ(RoamMembers(2), (std::vector<int>{1, 0}));

  // Contacts that change places keep their callers.
  ChannelData& ch = UseChannel(20, "C");
  ch.Call_ID = 6;
  UseGroupList(0, "G", {6, 7});
  OneKeys& key = Codeplug::DataHead(Data).OneKeyList[0];
  key.CallAttr = 2;
  key.CallList = 7;
  SwapEntryRefs(6, 7, 5);
  EXPECT_EQ(ch.Call_ID, 7);
  EXPECT_EQ(GroupMembers(0), (std::vector<int>{7, 6}));
  EXPECT_EQ(key.CallList, 8);

  // Other kinds: nothing.
  SwapEntryRefs(3, 4, 3);
  EXPECT_EQ(ZoneMembers(0), (std::vector<int>{4, 3, 5}));
}

// ---- records with references outside their lists ----------------------------------------

TEST_F(ListUpdateTest, BadReferencesNeverCrashAndAreRepairedWhereChecked) {
  ChannelData& ch = UseChannel(10, "C");
  ch.Own_ID = 300;
  ch.ScanList = 260;
  ch.GroupID = 300;
  ch.Dec_CTCSS = -1;
  ch.Call_ID = 123456;
  ch.DTMFCode = -30;
  ch.R2ToneDecGroup = -4;
  Zone& z = UseZone(0, "Z", {1, 3});
  z.CH_Count = 400;                       // above the 250 slots
  z.CH_Index[249] = 9000;                 // a member outside the channels
  ScanList& s = UseScan(0, "S", {1, 3});
  s.CH_Count = 99;                        // above the 50 slots
  s.Scn_PriorityCH1 = 30000;
  ScanList& neg = UseScan(1, "N", {1});
  neg.CH_Count = -3;
  GCall_List& g = UseGroupList(0, "G", {1});
  g.G_Count = 500;
  g.G_Call[63] = -77;
  RomaZone& r = UseRoamZone(1, "R", {0});
  r.RomaCH_Count = 1000;
  Codeplug::DataHead(Data).AlertData.AnaChan = -5;
  Codeplug::DataHead(Data).AlertData.DigiChan = 32000;
  Codeplug::DataHead(Data).OptionData.Work_Zone1 = -1;
  Codeplug::DataHead(Data).OptionData.Work_FMCH = 5000;
  Codeplug::DataHead(Data).QuickCallList[0] = {1, 32000};
  Codeplug::DataHead(Data).OneKeyList[0].CallAttr = 2;
  Codeplug::DataHead(Data).OneKeyList[0].CallList = -9;

  UseChannel(3, "Three");
  Mod_Batch::DeleteEntry(0, 4);          // channel 3 goes: member lists are walked
  CheckChannelScanRef();
  CheckChannelGroupRef(true);
  CheckZoneRefs();
  CheckFmRef();
  CheckAmRef();
  CheckChannelSignallingRefs();
  ClearEmptyRepeaterRefs();
  CheckChannelRadioIdRef(1, 0);
  CheckContactRefs(1, 1, 1);
  SwapEntryRefs(1, 9000, 0);
  SwapEntryRefs(0, 1, 5);
  ReplaceContactIndex(1, 2);
  RemoveContactFromGroupLists(-77);
  RemoveRoamChannelFromZones(0);
  CheckChannelRadioIdRef(0, 0);
  CheckChannelRadioIdRef(251, 0);
  CheckContactRefs(10001, 1, 1);
  CheckZoneScanMembers(4003, 1);

  EXPECT_EQ(ch.ScanList, 255);
  EXPECT_EQ(ch.GroupID, 0);
  EXPECT_EQ(Codeplug::DataHead(Data).OptionData.Work_FMCH, 0);
  EXPECT_EQ(Codeplug::DataHead(Data).QuickCallList[0].Call_ID, 0);
  EXPECT_GE(Codeplug::DataHead(Data).AlertData.AnaChan, 0);
  EXPECT_LT(Codeplug::DataHead(Data).AlertData.AnaChan, 4000);
  EXPECT_EQ(Codeplug::Scans(Data)[0].Scn_PriorityCH1, 0);
  EXPECT_EQ(ZoneMembers(0).size(), 249u);   // the 250 slots less channel 3
  EXPECT_LE(Codeplug::Scans(Data)[0].CH_Count, 50);
  EXPECT_LE(Codeplug::GCalls(Data)[0].G_Count, 64);
  EXPECT_EQ(Codeplug::RomaZones(Data)[1].Valid, 0);

  // Inserts walk the same member lists.
  EXPECT_TRUE(InsertEntry(0, 1));
  EXPECT_TRUE(InsertEntry(5, 1));
  EXPECT_EQ(Codeplug::CHs(Data)[11].ScanList, 255);
}

}  // namespace
}  // namespace listops_test
