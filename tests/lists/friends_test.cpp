// The friend rules of the contact database: the one friend test, the list kept over a
// re-import, and the search filters.
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "lists/friends.h"
#include "model/codeplug.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "platform/utf.h"
#include "support/scratch_dir.h"

namespace {

class FriendsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearCodeplugData(Data);
    ClearCodeplugData(FileData);
    ModMain::InitModelIdentity();
    ModInitData::InitAllData();
    Mod_Friend::FriendCount = 0;
    Mod_Friend::FriendList.clear();
  }
  static Contact& Db(std::size_t i, const char* name, int32_t code, const char* callSign, int16_t callType = 0,
                     uint8_t myFriend = 0) {
    Contact& c = Data.RX_Contacts.Mutable(i);
    c.Valid = 1;
    c.Call_Type = callType;
    c.Name.Set(std::string_view(name));
    c.Code = code;
    c.CallSign.Set(std::string_view(callSign));
    c.MyFriend = myFriend;
    return c;
  }
  TestSupport::IsolatedFolders folders_;
};

TEST_F(FriendsTest, OnlyPrivateEntriesInUseWithTheMarkAreFriends) {
  Db(3, "Anna", 100, "DL1AA", 0, 1);                  // a friend
  Db(7, "Group", 200, "", 1, 1);                      // a group call is never a friend
  Db(9, "Old", 300, "", 0, 1).Valid = 0;              // an entry not in use neither
  Db(11, "Bob", 400, "", 0, 0);                       // no mark
  Db(499999, "Last", 500, "K1LST", 0, 1);            // the last entry
  Mod_Friend::Build_Friend_List();
  ASSERT_EQ(Mod_Friend::FriendCount, 2);
  EXPECT_EQ(Mod_Friend::FriendList[0].Index, 3);
  EXPECT_EQ(Mod_Friend::FriendList[0].Name, u"Anna");
  EXPECT_EQ(Mod_Friend::FriendList[0].CallSign, u"DL1AA");
  EXPECT_EQ(Mod_Friend::FriendList[0].Code, 100);
  EXPECT_EQ(Mod_Friend::FriendList[1].Index, 499999);

  // The file image is what the file counts.
  EXPECT_EQ(Mod_Friend::Count_Friends(), 0);
  FileData = Data;
  EXPECT_EQ(Mod_Friend::Count_Friends(), 2);
  std::vector<int32_t> walked;
  Mod_Friend::ForEachFileFriend([&](int32_t i) { walked.push_back(i); });
  EXPECT_EQ(walked, (std::vector<int32_t>{3, 499999}));
}

TEST_F(FriendsTest, RestoreKeepsFriendsWhoseNameNumberAndCallsignAreUnchanged) {
  Db(0, "Anna", 100, "DL1AA", 0, 1);
  Db(1, "Bob", 200, "G4BOB", 0, 1);
  Db(2, "Carl", 300, "", 0, 1);
  Db(3, "Dora", 400, "", 0, 1);
  Mod_Friend::Build_Friend_List();
  ASSERT_EQ(Mod_Friend::FriendCount, 4);

  // A re-import: Anna unchanged at another index, Bob's callsign changed, Carl now a group
  // call, Dora's name differs in letter case, and a new private entry that matches nobody.
  Data.RX_Contacts.Reset(ContactBlank::kFree);
  Db(10, "Anna", 100, "DL1AA");
  Db(11, "Bob", 200, "G4BOC");
  Db(12, "Carl", 300, "", 1);
  Db(13, "dora", 400, "");
  Db(14, "Eve", 500, "", 0, 1);  // a stale mark goes
  Mod_Friend::Restore_Friend_Flags();
  EXPECT_EQ(Data.RX_Contacts[10].MyFriend, 1);
  for (std::size_t i : {11u, 12u, 13u, 14u}) EXPECT_EQ(Data.RX_Contacts[i].MyFriend, 0) << i;

  // Without friends every mark goes; the old list is not used.
  Mod_Friend::FriendCount = 0;
  Mod_Friend::Restore_Friend_Flags();
  EXPECT_EQ(Data.RX_Contacts[10].MyFriend, 0);
}

TEST_F(FriendsTest, FiltersCompareWholeTextsIgnoringCaseAndIgnoreANonNumericNumber) {
  struct Case {
    const char *number, *name, *callSign;
    bool match;
  } cases[] = {
      {"", "", "", true},              // nothing filters
      {"1234", "", "", true},
      {"01234", "", "", true},         // the value counts
      {"1235", "", "", false},
      {"abc", "", "", true},           // letters do not filter
      {"", "anna", "", true},          // letter case ignored
      {"", "ANNA MARIA", "", false},
      {"", "Ann", "", false},          // a part is no match
      {"", "", "dl1aa", true},
      {"", "", "DL1A", false},
      {"1234", "anna", "DL1AA", true},
      {"1234", "anna", "G4BOB", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Mod_Friend::IsFriendMatch(1234, "Anna", "DL1AA", c.number, c.name, c.callSign), c.match)
        << c.number << "|" << c.name << "|" << c.callSign;
  EXPECT_TRUE(Mod_Friend::IsFriendMatch(1, "Änne Жук", "", "", "änne жук", ""));
  EXPECT_TRUE(Mod_Friend::FriendFilter("abc", "", " ").Empty());
  EXPECT_FALSE(Mod_Friend::FriendFilter("7", "", "").Empty());
}

TEST_F(FriendsTest, SearchFindsTheFirstPrivateEntryInUseNotListed) {
  Db(5, "Anna", 1234, "", 1);     // group call: never found
  Db(6, "Anna", 1234, "").Valid = 0;
  Db(8, "Anna", 1234, "");
  Db(40000, "ANNA", 1234, "");
  const Mod_Friend::FriendFilter f("1234", "anna", "");
  std::unordered_set<int32_t> listed;
  ASSERT_EQ(Mod_Friend::FindFriendCandidate(f, listed), 1);
  EXPECT_EQ(Mod_Friend::FriendSearchResult.Used, 1);
  EXPECT_EQ(Mod_Friend::FriendSearchResult.Index, 8);
  listed.insert(8);
  ASSERT_EQ(Mod_Friend::FindFriendCandidate(f, listed), 1);
  EXPECT_EQ(Mod_Friend::FriendSearchResult.Index, 40000);
  EXPECT_EQ(Mod_Friend::FriendSearchResult.Name, u"ANNA");
  listed.insert(40000);
  EXPECT_EQ(Mod_Friend::FindFriendCandidate(f, listed), 0);
  EXPECT_EQ(Mod_Friend::FriendSearchResult.Used, 0);
}

}  // namespace
