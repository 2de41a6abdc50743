// The available and member lists of the zone, scan list and roaming zone editors.
#include "lists/member_lists.h"

#include <gtest/gtest.h>

#include "list_ops_fixture.h"

namespace listops_test {
namespace {

using namespace Mod_Show_CBL;

// Fills the available and member views for a scan list, a zone and a roaming zone, then compares
// the numbers shown in order. The list tests first clear the Valid flags, so only entries put in
// use afterwards can turn up. Numbers reduces a view to its text column, so one comparison covers
// content, order and repeats.
class MemberListsTest : public ListOpsTest {
 protected:
  static std::vector<std::string> Numbers(const ListView& v) {
    std::vector<std::string> out;
    for (const EntryItem& i : v) out.push_back(i.text);
    return out;
  }
};

TEST_F(MemberListsTest, ItemsCarryOneKeyOnBothSides) {
  UseChannel(6, "Seven");
  const EntryItem it = ChannelItem(6);
  EXPECT_EQ(it.key, "N7");
  EXPECT_EQ(it.text, "7");
  EXPECT_EQ(it.nameKey, "C7");
  EXPECT_EQ(it.name, "Seven");
  EXPECT_EQ(it.sortKey, "S7");
  // Padding to four digits makes text order follow number order: "0007" sorts before "0010", while
  // "7" would sort after "10".
  EXPECT_EQ(it.sortText, "0007");
}

TEST_F(MemberListsTest, ChannelListsLeaveOutTheVfosAndChannelsNotInUse) {
  for (ChannelData& ch : Codeplug::CHs(Data)) ch.Valid = 0;
  UseChannel(0, "A");
  UseChannel(1, "B");
  UseChannel(4000, "VFO");
  ListView all;
  FillChannelListView(all);
  EXPECT_EQ(Numbers(all), (std::vector<std::string>{"1", "2"}));

  UseChannel(4, "E");
  UseChannel(9, "J");
  ScanList scan{};
  scan.CH_Count = 4;
  // Stored indices count from 0 and shown numbers from 1, so index 4 appears as "5".
  scan.CH_Index[0] = 4;
  scan.CH_Index[1] = 4;   // twice: shown once
  scan.CH_Index[2] = 9;
  scan.CH_Index[3] = 20;  // not in use: in neither list
  ListView available, members;
  FillScanMemberLists(available, members, scan);
  EXPECT_EQ(Numbers(members), (std::vector<std::string>{"5", "10"}));
  EXPECT_EQ(Numbers(available), (std::vector<std::string>{"1", "2"}));

  Zone zone{};
  zone.CH_Count = 300;  // more than the block holds: only its slots count
  for (auto& slot : zone.CH_Index) slot = -1;
  zone.CH_Index[0] = 9;
  zone.CH_Index[1] = 0;
  FillZoneMemberLists(available, members, zone);
  // Members keep the slot order, 9 before 0, while the available side runs by channel number.
  EXPECT_EQ(Numbers(members), (std::vector<std::string>{"10", "1"}));
  EXPECT_EQ(Numbers(available), (std::vector<std::string>{"2", "5"}));
  // Slots 0 and 1 still hold 9 and 0; the count alone empties the member list.
  zone.CH_Count = 0;
  FillZoneMemberLists(available, members, zone);
  EXPECT_TRUE(members.empty());
  EXPECT_EQ(available.size(), 4u);
}

TEST_F(MemberListsTest, RoamZoneListsAndTheNameTest) {
  for (Wander_Channel& r : Codeplug::WanderCHs(Data)) r.Valid = 0;
  UseRoamChannel(0, "R1");
  UseRoamChannel(5, "R6");
  UseRoamChannel(7, "R8");
  const int16_t members_[] = {0, 5, 300};
  ListView available, members;
  // A count of 2 stops before the 300 in the third slot.
  FillRoamZoneMemberLists(available, members, 2, members_);
  EXPECT_EQ(Numbers(members), (std::vector<std::string>{"1", "6"}));
  EXPECT_EQ(Numbers(available), (std::vector<std::string>{"8"}));
  FillRoamZoneMemberLists(available, members, 3, members_);  // an index outside the list is passed over
  EXPECT_EQ(Numbers(members), (std::vector<std::string>{"1", "6"}));

  EXPECT_TRUE(IsNotInListView({}, "R1", "1"));
  EXPECT_FALSE(IsNotInListView(members, "R1", "1"));
  // Name and number must both match, and the name match is case-sensitive.
  EXPECT_TRUE(IsNotInListView(members, "r1", "1"));
  EXPECT_TRUE(IsNotInListView(members, "R1", "2"));
}

}  // namespace
}  // namespace listops_test
