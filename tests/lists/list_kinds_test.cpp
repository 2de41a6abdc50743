// The list kinds and the read-only lookups: uniqueness of names and numbers, finders, names
// by index, contact captions and number texts.
#include "lists/list_kinds.h"

#include <gtest/gtest.h>

#include "list_ops_fixture.h"
#include "model/codeplug_access.h"
#include "model/rx_contacts.h"

namespace listops_test {
namespace {

using namespace Mod_Show_CBL;

// Checks the list lookups against entries written straight into the shared global `Data`, which
// the functions under test read as well. A test first puts entries in use, through the two switch
// helpers here or the fixture's `Use...` calls, then asks by kind number, index, name or caption
// and compares the answer. Order matters inside a test: some checks need a list still empty, and
// others need an entry freed while its old name stays behind. Expected values also rest on what a
// new codeplug already holds, such as its first contact and first roaming zone.
class ListKindsTest : public ListOpsTest {};

// Puts a named entry in use at `index` of the kind; returns false for kinds without names.
bool PutNamed(int kind, int index, std::string_view name) {
  // A reference, not a copy, so the writes below land in the codeplug that the lookups read.
  CodeplugData& d = Data;
  // The name field differs by kind (`Name`, `ZoneName`, `CBName`, `G_Name`, `WCName`), so each
  // kind has its own case. The index is not checked here; callers must pass one inside the list.
  switch (kind) {
    case 0: Codeplug::CHs(d)[index].Valid = 1; Codeplug::CHs(d)[index].Name.Set(name); return true;
    case 1: Codeplug::Persons(d)[index].Valid = 1; Codeplug::Persons(d)[index].Name.Set(name); return true;
    case 2: Codeplug::Zones(d)[index].Valid = 1; Codeplug::Zones(d)[index].ZoneName.Set(name); return true;
    case 3: Codeplug::Scans(d)[index].Valid = 1; Codeplug::Scans(d)[index].Name.Set(name); return true;
    case 4: Codeplug::CBs(d)[index].Valid = 1; Codeplug::CBs(d)[index].CBName.Set(name); return true;
    case 5: Codeplug::Contacts(d)[index].Valid = 1; Codeplug::Contacts(d)[index].Name.Set(name); return true;
    case 6: Codeplug::RomaZones(d)[index].Valid = 1; Codeplug::RomaZones(d)[index].Name.Set(name); return true;
    case 15: Codeplug::GCalls(d)[index].Valid = 1; Codeplug::GCalls(d)[index].G_Name.Set(name); return true;
    case 17: Codeplug::RX_Contacts(d)[index].Valid = 1; Codeplug::RX_Contacts(d)[index].Name.Set(name); return true;
    case 19: Codeplug::WanderCHs(d)[index].Valid = 1; Codeplug::WanderCHs(d)[index].WCName.Set(name); return true;
    default: return false;
  }
}

// Clears only the mark and leaves the name in place, which lets a test prove that a leftover name
// no longer counts. Kinds missing from the switch are ignored without a sign.
void FreeEntry(int kind, int index) {
  CodeplugData& d = Data;
  switch (kind) {
    case 0: Codeplug::CHs(d)[index].Valid = 0; break;
    case 1: Codeplug::Persons(d)[index].Valid = 0; break;
    case 2: Codeplug::Zones(d)[index].Valid = 0; break;
    case 3: Codeplug::Scans(d)[index].Valid = 0; break;
    case 4: Codeplug::CBs(d)[index].Valid = 0; break;
    case 5: Codeplug::Contacts(d)[index].Valid = 0; break;
    case 6: Codeplug::RomaZones(d)[index].Valid = 0; break;
    case 15: Codeplug::GCalls(d)[index].Valid = 0; break;
    case 17: Codeplug::RX_Contacts(d)[index].Valid = 0; break;
    case 19: Codeplug::WanderCHs(d)[index].Valid = 0; break;
    default: break;
  }
}

TEST_F(ListKindsTest, EntryCountsFollowTheArrays) {
  // Pairs of kind and expected length. Kinds 14, 20 and -1 have no list and must give 0, so a loop
  // over their entries runs zero times.
  const std::pair<int, int32_t> cases[] = {{0, 4002}, {1, 250}, {2, 250}, {3, 250}, {4, 128}, {5, 10000},
                                           {6, 64},   {7, 32},  {8, 32},  {9, 101}, {10, 100}, {11, 100},
                                           {12, 100}, {13, 101}, {14, 0}, {15, 250}, {16, 255}, {17, 500000},
                                           {18, 250}, {19, 250}, {20, 0}, {-1, 0}};
  for (auto [kind, n] : cases) EXPECT_EQ(ListKinds::EntryCount(kind), n) << "kind " << kind;
}

// An entry is in use by its Valid mark. Lists whose entries carry no mark (encryption codes,
// fences, keys, offsets), kinds without a list and places outside a list answer no.
TEST_F(ListKindsTest, EntriesInUseFollowTheirMark) {
  struct Case {
    int kind;
    // Points at the mark inside `Data`, so one loop can set and clear it for entries of different
    // types.
    int16_t* valid;
  } marked[] = {{9, &Codeplug::AMs(Data)[7].Valid},     {10, &Codeplug::SMS10(Data)[7].Valid}, {11, &Codeplug::SMS11(Data)[7].Valid},
                {12, &Codeplug::PreSMSs(Data)[7].Valid}, {13, &Codeplug::FMs(Data)[7].Valid}};
  for (const Case& c : marked) {
    SCOPED_TRACE(c.kind);
    *c.valid = 1;
    EXPECT_TRUE(ListKinds::IsEntryInUse(c.kind, 7));
    *c.valid = 0;
    EXPECT_FALSE(ListKinds::IsEntryInUse(c.kind, 7));
  }
  for (int kind : {0, 1, 2, 3, 4, 5, 6, 15, 17, 19}) {
    SCOPED_TRACE(kind);
    // An assert rather than an expect: if the kind had no case in the helper, nothing would be in
    // use and the checks after it would mean nothing.
    ASSERT_TRUE(PutNamed(kind, 7, "Used"));
    EXPECT_TRUE(ListKinds::IsEntryInUse(kind, 7));
    EXPECT_FALSE(ListKinds::IsEntryInUse(kind, -1));
    // The count itself is the first index past the end, for example 64 for kind 6, whose last
    // entry is 63.
    EXPECT_FALSE(ListKinds::IsEntryInUse(kind, ListKinds::EntryCount(kind)));
    FreeEntry(kind, 7);
    EXPECT_FALSE(ListKinds::IsEntryInUse(kind, 7));
  }
  // Index 0 lies inside the lists of kinds 7, 8, 16 and 18, so their answer comes from the lack of
  // a mark and not from a range check.
  for (int kind : {7, 8, 14, 16, 18, 20, -1}) EXPECT_FALSE(ListKinds::IsEntryInUse(kind, 0)) << kind;
}

TEST_F(ListKindsTest, NameUniquenessPerNamedKind) {
  // The first argument of `IsNameUnique` is the entry being named, which the search skips. Index 7
  // holds the name, so asking for 20 finds it and asking for 7 does not.
  for (int kind : {0, 1, 2, 3, 4, 5, 6, 15, 17, 19}) {
    SCOPED_TRACE(kind);
    ASSERT_TRUE(PutNamed(kind, 7, "Alpha"));
    // Taken by another entry in use, whatever the padding of the given name.
    EXPECT_FALSE(IsNameUnique(20, kind, "Alpha"));
    EXPECT_FALSE(IsNameUnique(20, kind, std::string_view("Alpha   ")));
    // The entry's own name does not count; names are compared exactly.
    EXPECT_TRUE(IsNameUnique(7, kind, "Alpha"));
    EXPECT_TRUE(IsNameUnique(20, kind, "alpha"));
    EXPECT_TRUE(IsNameUnique(20, kind, "Alpha2"));
    // An entry not in use keeps its name but does not take it.
    FreeEntry(kind, 7);
    EXPECT_TRUE(IsNameUnique(20, kind, "Alpha"));
  }
}

TEST_F(ListKindsTest, KindsWithoutNameTestAreAlwaysUnique) {
  // "Alpha" is in use both as a channel and in list 9, yet the kinds below still answer true, kind
  // 9 included.
  UseChannel(5, "Alpha");
  Codeplug::AMs(Data)[3].Valid = 1;
  Codeplug::AMs(Data)[3].Name.Set(std::string_view("Alpha"));
  for (int kind : {7, 8, 9, 10, 11, 12, 13, 14, 16, 18, 25}) EXPECT_TRUE(IsNameUnique(0, kind, "Alpha")) << kind;
}

TEST_F(ListKindsTest, VfoNamesTakePartAndTheLastDatabaseEntryIsSeen) {
  // 4001 is the last of 4002 channel entries and 499999 the last of 500000 in kind 17, so a search
  // that stops one entry early fails here.
  UseChannel(4001, "Far");
  EXPECT_FALSE(IsNameUnique(0, 0, "Far"));
  PutNamed(17, 499999, "Last");
  EXPECT_FALSE(IsNameUnique(0, 17, "Last"));
  EXPECT_TRUE(IsNameUnique(499999, 17, "Last"));
}

TEST_F(ListKindsTest, NameWithZeroCharacterIsCutThere) {
  Codeplug::Zones(Data)[4].Valid = 1;
  // The explicit length 9 covers "Home", the zero and "junk". Without it the view would end at the
  // zero and the tail would never reach `Set`.
  Codeplug::Zones(Data)[4].ZoneName.Set(std::u16string_view(u"Home\0junk", 9));
  EXPECT_FALSE(IsNameUnique(0, 2, "Home"));
}

TEST_F(ListKindsTest, NumberUniqueness) {
  UsePerson(3, "P", 1234);
  UseContact(10, "C", 0, 555);
  Codeplug::RX_Contacts(Data)[9].Valid = 1;
  Codeplug::RX_Contacts(Data)[9].Code = 777;
  Codeplug::RX_Contacts(Data)[9].Call_Type = 1;
  Codeplug::CBs(Data)[2].Valid = 1;
  Codeplug::CBs(Data)[2].CallID.Set(std::string_view("12345678"));
  Codeplug::CBs(Data)[2].Num = 5;   // the entry's number is "12345"
  // Texts for kinds 1, 5 and 17 are parsed and rounded before comparing, so "1234.4" and "1233.5"
  // both collide with 1234. Unreadable or too large texts count as not unique, even for kind 0
  // ("zz"). Kinds 5 and 17 also compare the call type: 555 is taken as type 0 but free as type 1.
  // Kind 2 has no number to collide with.
  struct Case {
    int kind;
    int32_t index;
    const char* text;
    int16_t type;
    bool unique;
  } cases[] = {
      {1, 0, "1234", 0, false},   {1, 3, "1234", 0, true},    {1, 0, "1233", 0, true},
      {1, 0, "12a", 0, false},    {1, 0, "1234.4", 0, false}, {1, 0, "1233.5", 0, false},   // half to even: 1234
      {5, 0, "555", 0, false},    {5, 0, "555", 1, true},     {5, 10, "555", 0, true},
      {5, 0, "x", 0, false},      {17, 0, "777", 1, false},   {17, 0, "777", 0, true},
      {4, 0, "12345", 0, false},  {4, 0, "12345678", 0, true}, {4, 2, "12345", 0, true},
      {4, 0, "abc", 0, true},     {2, 0, "1234", 0, true},    {0, 0, "zz", 0, false},
      {1, 0, "99999999999", 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsNumberUnique(c.index, c.kind, c.text, c.type), c.unique) << c.kind << " " << c.text << " " << c.type;
  // Kind 4 compares texts, so a number text with letters can be taken.
  Codeplug::CBs(Data)[5].Valid = 1;
  Codeplug::CBs(Data)[5].CallID.Set(std::string_view("ab1"));
  // `Num` is the count of characters that belong to the number, here all three of "ab1".
  Codeplug::CBs(Data)[5].Num = 3;
  EXPECT_FALSE(IsNumberUnique(0, 4, "ab1", 0));
}

TEST_F(ListKindsTest, ChannelUniqueNeedsAllFieldsEqual) {
  ChannelData& a = UseChannel(10, "Rep");
  // With `Dup` 2 the offset is subtracted: 145.5 - 0.6 gives a transmit frequency of 144.9, the
  // value the simplex copy below uses directly.
  a.RX_Fre = 145.5;
  a.Dup = 2;
  a.Offset_Fre = 0.6;
  a.CC = 1;
  a.Slot = 0;
  a.Call_ID = 3;
  // A copy, so the changes to it leave the stored channel 10 as the entry to compare against.
  ChannelData b = a;
  EXPECT_FALSE(IsChannelUnique(11, "Rep", b));
  EXPECT_TRUE(IsChannelUnique(10, "Rep", b));
  // Another receive frequency with the same transmit frequency is still a duplicate.
  b.RX_Fre = 144.9;
  b.Dup = 0;
  b.Offset_Fre = 0;
  EXPECT_FALSE(IsChannelUnique(11, "Rep", b));
  ChannelData c = a;
  c.Slot = 1;
  EXPECT_TRUE(IsChannelUnique(11, "Rep", c));
  c = a;
  c.Call_ID = 4;
  EXPECT_TRUE(IsChannelUnique(11, "Rep", c));
  // The name compared is the argument, not the one inside the passed channel, which is still
  // "Rep".
  EXPECT_TRUE(IsChannelUnique(11, "Other", a));
}

TEST_F(ListKindsTest, FindersByName) {
  UseZone(3, "ZoneA", {0});
  UseZone(8, "ZoneA", {0});
  // Of two zones with the same name the lower index wins; the second argument comes back when
  // nothing matches.
  EXPECT_EQ(FindZoneByName("ZoneA", -1), 3);
  EXPECT_EQ(FindZoneByName("ZoneB", 42), 42);
  UseScan(6, "S", {0});
  EXPECT_EQ(FindScanListByName("S  ", -1), 6);
  EXPECT_EQ(FindScanListByName("T", 7), 7);
  UseGroupList(4, "G", {0});
  // Receive group lists are numbered from 1 because 0 means none, so the list at index 4 is found
  // as 5.
  EXPECT_EQ(FindRxGroupListByName("G", 0), 5);
  EXPECT_EQ(FindRxGroupListByName("H", 0), 0);
  UseRoamZone(2, "ZoneA", {0});
  UseRoamZone(9, "ZoneA", {0});
  // Here the higher of the two equal names wins: index 9, returned as 10. A failed search gives 0,
  // not the 1 passed in.
  EXPECT_EQ(FindRoamZoneByName("ZoneA", 1), 10);
  EXPECT_EQ(FindRoamZoneByName("", 1), 0);
  EXPECT_EQ(FindRoamZoneByName("none", 1), 0);
}

TEST_F(ListKindsTest, FindRadioIdFallsBackToFirstInUse) {
  // Must run before any radio ID is put in use, since the passed 9 is returned only while the list
  // is empty. Afterwards an unknown name gives the first entry in use, 4.
  EXPECT_EQ(FindRadioIdByName("X", 9), 9);
  UsePerson(4, "Four", 4);
  UsePerson(6, "Six", 6);
  EXPECT_EQ(FindRadioIdByName("Six", 9), 6);
  EXPECT_EQ(FindRadioIdByName("X", 9), 4);
}

TEST_F(ListKindsTest, ContactFinders) {
  // Contact 1 of a new codeplug is "Contact 1", group call, Code 1.
  UseContact(5, "Bob", 0, 100);
  UseContact(6, "Bob", 1, 200);
  // The last two arguments narrow the search by number and call type; 0 and -1 leave them open.
  // Type 1 or number 200 therefore skips the first "Bob" and reaches entry 6.
  EXPECT_EQ(FindContactByName("Bob", -1, false, 0, -1), 5);
  EXPECT_EQ(FindContactByName("Bob", -1, false, 0, 1), 6);
  EXPECT_EQ(FindContactByName("Bob", -1, false, 200, -1), 6);
  EXPECT_EQ(FindContactByName("Bob", -1, false, 300, -1), -1);
  // With the flag set, a failed search gives contact 0, the first one in use, instead of -1.
  EXPECT_EQ(FindContactByName("Bob", -1, true, 300, -1), 0);
  EXPECT_EQ(FindGroupContactById(200), 6);
  // Number 100 exists, but as a private call, so the group search passes over it.
  EXPECT_EQ(FindGroupContactById(100), -1);
  EXPECT_EQ(FindContactByCaption("200 Group Call"), 6);
  EXPECT_EQ(FindContactByCaption("100 Private Call"), 5);
  // Both halves of a caption must fit the same contact: 100 is stored with type 0, not as a group
  // call.
  EXPECT_EQ(FindContactByCaption("100 Group Call"), -1);
}

TEST_F(ListKindsTest, NamesByIndex) {
  UseZone(2, "Z2", {0});
  UseScan(1, "S1", {0});
  UseGroupList(0, "G1", {0});
  UsePerson(0, "Me", 1);
  UseRoamChannel(3, "R3");
  EXPECT_EQ(GetZoneName(2), "Z2");
  EXPECT_EQ(GetZoneName(3), "");
  EXPECT_EQ(GetZoneName(250), "");
  EXPECT_EQ(GetScanListName(1), "S1");
  EXPECT_EQ(GetScanListName(2), "None");
  EXPECT_EQ(GetScanListName(-1), "None");
  // Numbered from 1: 1 reads the list at index 0, 0 means none, and 251 is one past the last of
  // 250.
  EXPECT_EQ(GetRxGroupListName(1), "G1");
  EXPECT_EQ(GetRxGroupListName(0), "None");
  EXPECT_EQ(GetRxGroupListName(251), "None");
  EXPECT_EQ(GetRadioIdName(0), "Me");
  EXPECT_EQ(GetRadioIdName(1), "");
  EXPECT_EQ(GetRadioIdName(300), "");
  EXPECT_EQ(GetRoamChannelName(3), "R3");
  EXPECT_EQ(GetRoamChannelName(250), "");
  // Roaming zone 1 of a new codeplug is "Roam Zone 1".
  EXPECT_EQ(GetRoamZoneName(1, "Off"), "Roam Zone 1");
  EXPECT_EQ(GetRoamZoneName(0, "Off"), "Off");
  // An empty second argument switches to numbering from 0, so 0 now names the first zone and 1 an
  // entry not in use. With "Off" given, 0 stands for that text and zones start at 1.
  EXPECT_EQ(GetRoamZoneName(0, ""), "Roam Zone 1");
  EXPECT_EQ(GetRoamZoneName(1, ""), "");
  EXPECT_EQ(GetRoamZoneName(200, "Off"), "Off");
  EXPECT_EQ(GetContactName(0), "Contact 1");
  EXPECT_EQ(GetContactName(10000), "");
  EXPECT_EQ(GetContactId(0), 1);
  EXPECT_EQ(GetContactId(1), -1);
  EXPECT_EQ(GetContactCallType(0), 1);
  EXPECT_EQ(GetContactCallType(-5), -1);
  EXPECT_EQ(GetContactCallTypeText(0), "Group Call");
  // A stored type outside 0 to 2 has no text and must give an empty one.
  Codeplug::Contacts(Data)[0].Call_Type = 7;
  EXPECT_EQ(GetContactCallTypeText(0), "");
}

TEST_F(ListKindsTest, CallTypeTexts) {
  EXPECT_EQ(GetCallTypeText(0), "Private Call");
  EXPECT_EQ(GetCallTypeText(2), "All Call");
  EXPECT_EQ(GetCallTypeText(3), "");
  // Trailing blanks are ignored but case is not; unknown text gives -1.
  EXPECT_EQ(CallTypeFromText("Group Call  "), 1);
  EXPECT_EQ(CallTypeFromText("group call"), -1);
}

TEST_F(ListKindsTest, ContactCaptions) {
  int32_t id = 0;
  std::string rest;
  ParseContactCaption("12345", id, rest);
  EXPECT_EQ(id, 12345);
  EXPECT_EQ(rest, "");
  // Without a leading number the id becomes -1 and the whole text is handed back as the rest.
  ParseContactCaption("abc", id, rest);
  EXPECT_EQ(id, -1);
  EXPECT_EQ(rest, "abc");
  ParseContactCaption("12345 All Call", id, rest);
  EXPECT_EQ(id, 12345);
  EXPECT_EQ(rest, "All Call");
  ParseContactCaption("x1 All Call", id, rest);
  EXPECT_EQ(id, -1);
  int16_t type = 0;
  ParseContactIdType("9 Private Call", id, type);
  EXPECT_EQ(id, 9);
  EXPECT_EQ(type, 0);
}

TEST_F(ListKindsTest, DigitTexts) {
  EXPECT_EQ(FormatDigitText("12", 4), "0012");
  EXPECT_EQ(FormatDigitText("12", 0), "12");
  EXPECT_EQ(FormatDigitText("42", 7), "0000042");
  EXPECT_EQ(FormatDigitText("123456", 3), "123456");
  EXPECT_EQ(FormatDigitText("x", 4), "");
  // Rounds half to even, so 2.5 gives 2 and not 3.
  EXPECT_EQ(FormatDigitText("2.5", 0), "2");
  // The sign does not count towards the width: three digits follow it.
  EXPECT_EQ(FormatDigitText("-7", 3), "-007");
  // The lowest 32-bit value is written as a difference because 2147483648 does not fit a 32-bit
  // int before the minus is applied.
  EXPECT_EQ(LongToStr(-2147483647 - 1), "-2147483648");
}

}  // namespace
}  // namespace listops_test
