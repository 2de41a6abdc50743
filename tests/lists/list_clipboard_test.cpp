// Copy, cut, paste, delete, insert and move of list entries, per list kind.
#include "lists/list_clipboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "list_ops_fixture.h"
#include "lists/list_kinds.h"
#include "lists/list_update.h"
#include "model/codeplug_access.h"
#include "model/codeplug_sets.h"
#include "model/lang.h"
#include "model/records/data_head.h"
#include "model/rx_contacts.h"

namespace listops_test {
namespace {

using namespace Mod_Batch;

// A class of its own gives these tests their own suite name; the setup and the helpers come from
// ListOpsTest.
class ListClipboardTest : public ListOpsTest {};

// How a test reaches the entries of one list kind.
struct KindAccess {
  int kind;
  // Returns a reference, so a test can both read and set the in-use state through it.
  std::function<int16_t&(int)> valid;
  std::function<void(int, std::string_view)> setName;   // null: no name
  std::function<std::string(int)> name;
  std::function<int32_t(int)> id;                       // null: no record number
  bool paste;                                           // the kind has a paste
  bool uniqueName;                                      // paste makes the name unique
};

// Builds the accessors for the kinds that have an in-use state here. The lambdas capture d by
// reference, and d names the global Data, so they stay usable after the return. The explicit
// int16_t& is needed: without it a lambda would return a copy of Valid.
std::vector<KindAccess> Kinds() {
  CodeplugData& d = Data;
  std::vector<KindAccess> k;
  k.push_back({0, [&](int i) -> int16_t& { return Codeplug::CHs(d)[i].Valid; },
               [&](int i, std::string_view n) { Codeplug::CHs(d)[i].Name.Set(n); }, [&](int i) { return Name(Codeplug::CHs(d)[i].Name); },
               [&](int i) { return int32_t{Codeplug::CHs(d)[i].ID}; }, true, true});
  // Radio IDs can be copied but have no paste, as the first false says. The same goes for kinds 4
  // and 17.
  k.push_back({1, [&](int i) -> int16_t& { return Codeplug::Persons(d)[i].Valid; },
               [&](int i, std::string_view n) { Codeplug::Persons(d)[i].Name.Set(n); },
               [&](int i) { return Name(Codeplug::Persons(d)[i].Name); }, [&](int i) { return int32_t{Codeplug::Persons(d)[i].ID}; }, false,
               false});
  k.push_back({2, [&](int i) -> int16_t& { return Codeplug::Zones(d)[i].Valid; },
               [&](int i, std::string_view n) { Codeplug::Zones(d)[i].ZoneName.Set(n); },
               [&](int i) { return Name(Codeplug::Zones(d)[i].ZoneName); }, [&](int i) { return int32_t{Codeplug::Zones(d)[i].ID}; }, true,
               true});
  k.push_back({3, [&](int i) -> int16_t& { return Codeplug::Scans(d)[i].Valid; },
               [&](int i, std::string_view n) { Codeplug::Scans(d)[i].Name.Set(n); }, [&](int i) { return Name(Codeplug::Scans(d)[i].Name); },
               [&](int i) { return int32_t{Codeplug::Scans(d)[i].ID}; }, true, true});
  k.push_back({4, [&](int i) -> int16_t& { return Codeplug::CBs(d)[i].Valid; },
               [&](int i, std::string_view n) { Codeplug::CBs(d)[i].CBName.Set(n); }, [&](int i) { return Name(Codeplug::CBs(d)[i].CBName); },
               [&](int i) { return int32_t{Codeplug::CBs(d)[i].ID}; }, false, false});
  k.push_back({5, [&](int i) -> int16_t& { return Codeplug::Contacts(d)[i].Valid; },
               [&](int i, std::string_view n) { Codeplug::Contacts(d)[i].Name.Set(n); },
               [&](int i) { return Name(Codeplug::Contacts(d)[i].Name); }, [&](int i) { return Codeplug::Contacts(d)[i].ID; }, true, true});
  k.push_back({6, [&](int i) -> int16_t& { return Codeplug::RomaZones(d)[i].Valid; },
               [&](int i, std::string_view n) { Codeplug::RomaZones(d)[i].Name.Set(n); },
               [&](int i) { return Name(Codeplug::RomaZones(d)[i].Name); }, [&](int i) { return int32_t{Codeplug::RomaZones(d)[i].ID}; },
               true, true});
  // AM channels can be pasted but keep their name as it is, so two of them may carry the same one.
  k.push_back({9, [&](int i) -> int16_t& { return Codeplug::AMs(d)[i].Valid; },
               [&](int i, std::string_view n) { Codeplug::AMs(d)[i].Name.Set(n); }, [&](int i) { return Name(Codeplug::AMs(d)[i].Name); },
               [&](int i) { return int32_t{Codeplug::AMs(d)[i].ID}; }, true, false});
  // Messages have no name field; their text stands in for it in kinds 10, 11 and 12.
  k.push_back({10, [&](int i) -> int16_t& { return Codeplug::SMS10(d)[i].Valid; },
               [&](int i, std::string_view n) { Codeplug::SMS10(d)[i].Context.Set(n); },
               [&](int i) { return Name(Codeplug::SMS10(d)[i].Context); }, [&](int i) { return int32_t{Codeplug::SMS10(d)[i].ID}; }, false,
               false});
  k.push_back({11, [&](int i) -> int16_t& { return Codeplug::SMS11(d)[i].Valid; },
               [&](int i, std::string_view n) { Codeplug::SMS11(d)[i].Context.Set(n); },
               [&](int i) { return Name(Codeplug::SMS11(d)[i].Context); }, [&](int i) { return int32_t{Codeplug::SMS11(d)[i].ID}; }, false,
               false});
  k.push_back({12, [&](int i) -> int16_t& { return Codeplug::PreSMSs(d)[i].Valid; },
               [&](int i, std::string_view n) { Codeplug::PreSMSs(d)[i].Context.Set(n); },
               [&](int i) { return Name(Codeplug::PreSMSs(d)[i].Context); }, [&](int i) { return int32_t{Codeplug::PreSMSs(d)[i].ID}; }, true,
               false});
  // An FM channel has no name, so both name functions are null and the test skips those checks.
  k.push_back({13, [&](int i) -> int16_t& { return Codeplug::FMs(d)[i].Valid; }, nullptr, nullptr,
               [&](int i) { return int32_t{Codeplug::FMs(d)[i].ID}; }, true, false});
  k.push_back({15, [&](int i) -> int16_t& { return Codeplug::GCalls(d)[i].Valid; },
               [&](int i, std::string_view n) { Codeplug::GCalls(d)[i].G_Name.Set(n); },
               [&](int i) { return Name(Codeplug::GCalls(d)[i].G_Name); }, [&](int i) { return int32_t{Codeplug::GCalls(d)[i].ID}; }, true,
               true});
  k.push_back({17, [&](int i) -> int16_t& { return Codeplug::RX_Contacts(d)[i].Valid; },
               [&](int i, std::string_view n) { Codeplug::RX_Contacts(d)[i].Name.Set(n); },
               [&](int i) { return Name(Codeplug::RX_Contacts(d)[i].Name); }, [&](int i) { return Codeplug::RX_Contacts(d)[i].ID; }, false,
               false});
  // The null here is the record number: roaming channels are not asked for one.
  k.push_back({19, [&](int i) -> int16_t& { return Codeplug::WanderCHs(d)[i].Valid; },
               [&](int i, std::string_view n) { Codeplug::WanderCHs(d)[i].WCName.Set(n); },
               [&](int i) { return Name(Codeplug::WanderCHs(d)[i].WCName); }, nullptr, true, true});
  return k;
}

TEST_F(ListClipboardTest, CopyPasteCutDeletePerKind) {
  for (const KindAccess& k : Kinds()) {
    SCOPED_TRACE(k.kind);
    // The flags are cleared for each kind, so the one checked below must come from this copy and
    // not from an earlier round.
    ListClipboardFlags.fill(0);
    // Entry of row 3 in use with a name; row 8 free.
    k.valid(2) = 1;
    if (k.setName) k.setName(2, "Alpha");
    k.valid(7) = 0;
    CopyEntry(k.kind, 3);
    EXPECT_EQ(ListClipboardFlags[k.kind], -1);
    EXPECT_TRUE(HasClipboardEntry(k.kind));

    // The return value has to agree with the table. Where the kind has no paste, the target entry
    // must also remain free.
    const bool pasted = PasteEntry(k.kind, 8);
    EXPECT_EQ(pasted, k.paste);
    if (k.paste) {
      EXPECT_GT(k.valid(7), 0);
      if (k.id) {
        EXPECT_EQ(k.id(7), 8);
      }
      if (k.name) {
        // "Alpha" is still in use on row 3, so a kind with unique names adds the first free number
        // and gets "Alpha1".
        EXPECT_EQ(k.name(7), k.uniqueName ? "Alpha1" : "Alpha");
      }
    } else {
      EXPECT_EQ(k.valid(7), 0);
    }

    // Cut copies first, then takes the entry out of use.
    k.valid(2) = 1;
    if (k.setName) k.setName(2, "Beta");
    // Cleared again, so that the flag found after the cut proves that the cut made a copy itself.
    ListClipboardFlags.fill(0);
    EXPECT_TRUE(CutEntry(k.kind, 3));
    // An entry counts as not in use with Valid at 0 or below, so the check does not insist on 0.
    EXPECT_LE(k.valid(2), 0);
    EXPECT_EQ(ListClipboardFlags[k.kind], -1);

    // Delete clears without copying.
    k.valid(7) = 1;
    ListClipboardFlags.fill(0);
    DeleteEntry(k.kind, 8);
    EXPECT_LE(k.valid(7), 0);
    EXPECT_FALSE(HasClipboardEntry(k.kind));
  }
}

TEST_F(ListClipboardTest, PastedEntryKeepsItsInUseStateAndFieldsAndTakesTheRow) {
  // The contact sits at index 4, on row 5, with the number 4711. The paste on row 20 replaces both
  // its record number and its number by 20 but takes over the other fields, such as the city.
  Contact& src = UseContact(4, "Bob", 0, 4711);
  src.City.Set(std::string_view("Town"));
  CopyEntry(5, 5);
  ASSERT_TRUE(PasteEntry(5, 20));
  const Contact& c = Codeplug::Contacts(Data)[19];
  EXPECT_EQ(c.ID, 20);
  EXPECT_EQ(c.Code, 20);   // the pasted contact's number is its row
  EXPECT_EQ(Name(c.City), "Town");
  EXPECT_EQ(Name(c.Name), "Bob1");
  // An entry copied while free is pasted free.
  Codeplug::Zones(Data)[30].Valid = 0;
  UseZone(31, "Z", {0});
  // Row 31 is free and row 32 is in use. The paste takes over the free state, so it empties the
  // target, whose record number still becomes its row.
  CopyEntry(2, 31);
  ASSERT_TRUE(PasteEntry(2, 32));
  EXPECT_EQ(Codeplug::Zones(Data)[31].Valid, 0);
  EXPECT_EQ(Codeplug::Zones(Data)[31].ID, 32);
}

// For a name ending in a number, that number is replaced by the first free one, not added to:
// "Zone 5" becomes "Zone 1", as no zone has that name yet.
TEST_F(ListClipboardTest, ZonePasteMakesNameUniqueAndChecksZoneRefs) {
  UseZone(4, "Zone 5", {0});
  CopyEntry(2, 5);
  Codeplug::DataHead(Data).OptionData.Work_Zone1 = 8;   // zone 9, not in use yet
  // The two settings count differently: Work_Zone1 holds an index from 0, PriZoneA a zone number
  // from 1. The paste fills index 8, so the first stays valid, while zone 12 is still free and the
  // second falls back to 0.
  Codeplug::DataHead(Data).OptionData.PriZoneA = 12;    // zone 12, not in use
  ASSERT_TRUE(PasteEntry(2, 9));
  EXPECT_EQ(Codeplug::Zones(Data)[8].ID, 9);
  EXPECT_EQ(Name(Codeplug::Zones(Data)[8].ZoneName), "Zone 1");
  EXPECT_EQ(Codeplug::DataHead(Data).OptionData.Work_Zone1, 8);   // now names a zone in use
  EXPECT_EQ(Codeplug::DataHead(Data).OptionData.PriZoneA, 0);
}

TEST_F(ListClipboardTest, ChannelVfoRows) {
  // Cut of VFO A: copied, stays in use, false.
  EXPECT_FALSE(CutEntry(0, 4001));
  EXPECT_GT(Codeplug::CHs(Data)[4000].Valid, 0);
  EXPECT_TRUE(HasClipboardEntry(0));
  EXPECT_EQ(Name(ListClipboard.Channel.Name), "Channel VFO A");
  // Delete of a VFO row does nothing.
  DeleteEntry(0, 4002);
  EXPECT_GT(Codeplug::CHs(Data)[4001].Valid, 0);
  // Paste on a VFO row with a channel copied from an empty row: nothing.
  Codeplug::CHs(Data)[99].Valid = 0;
  Codeplug::CHs(Data)[99].RX_Fre = 150.0;
  CopyEntry(0, 100);
  // The whole record is kept, so the comparison after the refused paste covers all of its fields
  // and not just the frequency.
  const ChannelData before = Codeplug::CHs(Data)[4001];
  EXPECT_FALSE(PasteEntry(0, 4002));
  EXPECT_EQ(Codeplug::CHs(Data)[4001], before);
  // With a channel in use: the VFO takes it but keeps its name.
  UseChannel(99, "Channel 1").RX_Fre = 151.0;
  CopyEntry(0, 100);
  EXPECT_TRUE(PasteEntry(0, 4002));
  EXPECT_EQ(Codeplug::CHs(Data)[4001].RX_Fre, 151.0);
  // The name and the record number belong to the VFO row and stay, while the other settings come
  // from the clipboard.
  EXPECT_EQ(Name(Codeplug::CHs(Data)[4001].Name), "Channel VFO B");
  EXPECT_EQ(Codeplug::CHs(Data)[4001].ID, 4002);
}

TEST_F(ListClipboardTest, AmAndFmVfoRows) {
  for (int kind : {9, 13}) {
    SCOPED_TRACE(kind);
    // Both branches give an int16_t in the codeplug, so the lambda can return a reference and the
    // test can write through it for either kind.
    auto valid = [kind](int i) -> int16_t& { return kind == 9 ? Codeplug::AMs(Data)[i].Valid : Codeplug::FMs(Data)[i].Valid; };
    EXPECT_FALSE(CutEntry(kind, 101));
    EXPECT_GT(valid(100), 0);
    DeleteEntry(kind, 101);
    EXPECT_GT(valid(100), 0);
    // Row 51 is first copied while free, which a VFO row must refuse, and then copied again in
    // use, which it accepts. A VFO entry therefore never goes out of use by a paste.
    valid(50) = 0;
    CopyEntry(kind, 51);
    EXPECT_FALSE(PasteEntry(kind, 101));
    EXPECT_GT(valid(100), 0);
    valid(50) = 1;
    CopyEntry(kind, 51);
    EXPECT_TRUE(PasteEntry(kind, 101));
  }
}

TEST_F(ListClipboardTest, CurrentFmAndAmChannelsFollowCutAndPaste) {
  // A new codeplug has FM channel 1 and AM channel 1 in use.
  Codeplug::FMs(Data)[5].Valid = 1;
  // Work_FMCH holds an index, so 5 is the channel on row 6 that is cut next. The setting then goes
  // to index 0, the channel in use in a new codeplug. ExOpt07 follows the AM channels in the same
  // way.
  Codeplug::DataHead(Data).OptionData.Work_FMCH = 5;
  EXPECT_TRUE(CutEntry(13, 6));
  EXPECT_EQ(Codeplug::DataHead(Data).OptionData.Work_FMCH, 0);
  Codeplug::AMs(Data)[7].Valid = 1;
  Codeplug::OptionalExData(Data).ExOpt07 = 7;
  DeleteEntry(9, 8);
  EXPECT_EQ(Codeplug::OptionalExData(Data).ExOpt07, 0);
}

TEST_F(ListClipboardTest, MessagesShareOneSlot) {
  Codeplug::SMS10(Data)[0].Valid = 1;
  Codeplug::SMS10(Data)[0].Context.Set(std::string_view("hello"));
  CopyEntry(10, 1);
  EXPECT_EQ(ListClipboardFlags[10], -1);
  // The copy was made in list 10 and the question is asked for list 12: the three message lists
  // look into the same slot.
  EXPECT_TRUE(HasClipboardEntry(12));
  ASSERT_TRUE(PasteEntry(12, 4));
  EXPECT_EQ(Name(Codeplug::PreSMSs(Data)[3].Context), "hello");
  EXPECT_EQ(Codeplug::PreSMSs(Data)[3].ID, 4);
  // A copy from list 12 clears the flags of 10 and 11.
  CopyEntry(12, 4);
  EXPECT_EQ(ListClipboardFlags[10], 0);
  EXPECT_EQ(ListClipboardFlags[12], -1);
  // No paste into lists 10 and 11.
  EXPECT_FALSE(PasteEntry(10, 2));
  EXPECT_FALSE(PasteEntry(11, 2));
  // An AM channel is never pasted into a message list, nor a message into the AM list.
  ListClipboardFlags.fill(0);
  CopyEntry(9, 1);
  EXPECT_FALSE(PasteEntry(12, 5));
  ListClipboardFlags.fill(0);
  CopyEntry(12, 4);
  EXPECT_FALSE(PasteEntry(9, 5));
}

TEST_F(ListClipboardTest, KindsWithoutSlot) {
  // These kinds never have an entry in the clipboard, so a copy leaves no trace and a paste has
  // nothing to work with.
  for (int kind : {7, 8, 14, 16, 18}) {
    CopyEntry(kind, 1);
    EXPECT_FALSE(HasClipboardEntry(kind)) << kind;
    EXPECT_FALSE(PasteEntry(kind, 1)) << kind;
  }
  // For 16 and 18 the cut reports success although nothing was copied. Kind 14 has no list and
  // reports false.
  for (int kind : {16, 18}) EXPECT_TRUE(CutEntry(kind, 1)) << kind;
  EXPECT_FALSE(CutEntry(14, 1));
  // Paste on 1, 4 and 17 changes nothing even after a copy there.
  UsePerson(0, "P", 1);
  Codeplug::CBs(Data)[0].Valid = 1;
  Codeplug::RX_Contacts(Data)[0].Valid = 1;
  for (int kind : {1, 4, 17}) {
    CopyEntry(kind, 1);
    EXPECT_TRUE(HasClipboardEntry(kind));
    EXPECT_FALSE(PasteEntry(kind, 2)) << kind;
  }
  EXPECT_EQ(Codeplug::Persons(Data)[1].Valid, 0);
  EXPECT_EQ(Codeplug::CBs(Data)[1].Valid, 0);
  EXPECT_EQ(Codeplug::RX_Contacts(Data)[1].Valid, 0);
}

// Neither kind has an in-use state, so taking an entry out means writing the values of an empty
// one: 0xFFFF for both codes, 0 for the fields of a fence.
TEST_F(ListClipboardTest, CutAndDeleteOfCodesAndFencesEmptyTheEntry) {
  Codeplug::EMG_Codes(Data)[3] = {12, 34};
  EXPECT_TRUE(CutEntry(7, 4));
  EXPECT_EQ(Codeplug::EMG_Codes(Data)[3].Code_N, 0xFFFF);
  EXPECT_EQ(Codeplug::EMG_Codes(Data)[3].Code_E, 0xFFFF);
  ZoneBarData& z = Codeplug::ZoneBars(Data)[2];
  z.BarMode = 2;
  z.BarZone = 7;
  z.BarPos[4] = 113;
  z.BarDistance = 900;
  DeleteEntry(8, 3);
  EXPECT_EQ(z.BarMode, 0);
  EXPECT_EQ(z.BarZone, 0);
  EXPECT_EQ(z.BarPos[4], 0);
  EXPECT_EQ(z.BarDistance, 0);
}

TEST_F(ListClipboardTest, ContactDatabaseRowsAreOnTheCurrentPage) {
  // Rows count within the page: page 3, row 7 is index 3 * 20000 + 7 - 1 = 60006.
  Mod_Edit::CurContactPage = 3;
  Codeplug::RX_Contacts(Data)[60006].Valid = 1;
  DeleteEntry(17, 7);
  EXPECT_EQ(Codeplug::RX_Contacts(Data)[60006].Valid, 0);
  Codeplug::RX_Contacts(Data)[60006].Valid = 1;
  Codeplug::RX_Contacts(Data)[60006].Name.Set(std::string_view("Page3"));
  CopyEntry(17, 7);
  EXPECT_EQ(Name(ListClipboard.DatabaseEntry.Name), "Page3");
  // The last entry of the last page; a row beyond a page or a page beyond the list: nothing.
  Mod_Edit::CurContactPage = 24;
  Codeplug::RX_Contacts(Data)[499999].Valid = 1;
  EXPECT_TRUE(CutEntry(17, 20000));
  EXPECT_EQ(Codeplug::RX_Contacts(Data)[499999].Valid, 0);
  // On page 24 this row would be index 500000, one past the list. Row 1 of page 25 below comes to
  // the same index by the other way.
  EXPECT_FALSE(CutEntry(17, 20001));
  Mod_Edit::CurContactPage = 25;
  EXPECT_FALSE(CutEntry(17, 1));
}

TEST_F(ListClipboardTest, RowsOutsideTheListChangeNothing) {
  for (int kind = 0; kind < 20; ++kind) {
    // The number of rows comes from the kind itself, so rows + 1 is the first row past the end
    // whatever the length of the list.
    const int32_t rows = ListKinds::EntryCount(kind);
    EXPECT_FALSE(CutEntry(kind, 0)) << kind;
    EXPECT_FALSE(CutEntry(kind, rows + 1)) << kind;
    EXPECT_FALSE(PasteEntry(kind, -3)) << kind;
    DeleteEntry(kind, rows + 1);
    MoveEntry(kind, rows + 1, -1);
    EXPECT_FALSE(InsertEntry(kind, 0)) << kind;
  }
  // 25 and -1 are not list kinds, and they must be turned away before they are used as an index.
  EXPECT_FALSE(CutEntry(25, 1));
  EXPECT_FALSE(HasClipboardEntry(-1));
}

// Cut, delete and a paste of a free entry over one in use all leave the other lists naming
// only entries in use.
TEST_F(ListClipboardTest, ReferenceChecksOfCutDeleteAndPastePerKind) {
  enum Op { Cut, Delete, PasteFree };
  struct Case {
    // The row is 3 for each kind, so the setup always works on index 2 and no case needs a row of
    // its own.
    int kind;
    std::function<void()> setUp;      // entry of row 3 in use and referred to
    std::function<bool()> repaired;   // the reference no longer names it
  };
  // What a reference falls back to differs by field. The scan list of a channel is an index from 0
  // with 255 for none, the group list a number from 1 with 0 for none. The others here go back to
  // index 0, or the member leaves the list.
  const Case cases[] = {
      {3, [] { UseScan(2, "S", {0}); UseChannel(10, "C").ScanList = 2; }, [] { return Codeplug::CHs(Data)[10].ScanList == 255; }},
      {15, [] { UseGroupList(2, "G", {0}); UseChannel(10, "C").GroupID = 3; }, [] { return Codeplug::CHs(Data)[10].GroupID == 0; }},
      {2, [] { UseZone(2, "Z", {0}); Codeplug::DataHead(Data).OptionData.Work_Zone2 = 2; },
       [] { return Codeplug::DataHead(Data).OptionData.Work_Zone2 == 0; }},
      {1, [] { UsePerson(0, "A", 1); UsePerson(2, "B", 2); UseChannel(10, "C").Own_ID = 2; },
       [] { return Codeplug::CHs(Data)[10].Own_ID == 0; }},
      {19, [] { UseRoamChannel(2, "R"); UseRoamZone(3, "RZ", {2, 0}); },
       [] { return RoamMembers(3) == std::vector<int>{0}; }},
      {13, [] { Codeplug::FMs(Data)[2].Valid = 1; Codeplug::DataHead(Data).OptionData.Work_FMCH = 2; },
       [] { return Codeplug::DataHead(Data).OptionData.Work_FMCH == 0; }},
      {9, [] { Codeplug::AMs(Data)[2].Valid = 1; Codeplug::OptionalExData(Data).ExOpt07 = 2; }, [] { return Codeplug::OptionalExData(Data).ExOpt07 == 0; }},
      {0, [] { UseChannel(2, "Ch"); UseZone(0, "Z", {2, 0}); }, [] { return ZoneMembers(0) == std::vector<int>{0}; }},
      {5, [] { UseContact(2, "P", 0, 3); UseChannel(10, "C").Call_ID = 2; }, [] { return Codeplug::CHs(Data)[10].Call_ID == 0; }},
  };
  for (const Case& c : cases) {
    for (Op op : {Cut, Delete, PasteFree}) {
      if (op == PasteFree && c.kind == 1) continue;   // radio IDs have no paste
      SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " op " << op);
      // The framework runs SetUp once per test, but here each kind and operation needs a new
      // codeplug, without the repairs of the round before.
      SetUp();
      c.setUp();
      // Makes sure that the reference stands before the operation; otherwise a setup that did
      // nothing would pass as a repair.
      ASSERT_FALSE(c.repaired());
      if (op == Cut) {
        EXPECT_TRUE(CutEntry(c.kind, 3));
      } else if (op == Delete) {
        DeleteEntry(c.kind, 3);
      } else {
        // Row 50 is free in every list of a new codeplug.
        CopyEntry(c.kind, 50);
        EXPECT_TRUE(PasteEntry(c.kind, 3));
      }
      EXPECT_TRUE(c.repaired());
    }
  }
}

// ---- contacts: the last group call ------------------------------------------------------

TEST_F(ListClipboardTest, LastGroupContact) {
  // Contact 1 of a new codeplug is the only group call.
  EXPECT_TRUE(IsLastGroupContact(0));
  UseContact(3, "Priv", 0, 3);
  EXPECT_FALSE(IsLastGroupContact(3));
  UseContact(4, "G2", 1, 4);
  EXPECT_FALSE(IsLastGroupContact(0));
  Codeplug::Contacts(Data)[4].Valid = 0;
  EXPECT_TRUE(IsLastGroupContact(0));
  EXPECT_FALSE(IsLastGroupContact(-1));
  EXPECT_FALSE(IsLastGroupContact(10000));
}

TEST_F(ListClipboardTest, CutOfLastGroupContactFailsWithMessageButCopies) {
  // The copy comes before the refusal, so the contact is in the clipboard although the cut returns
  // false and leaves it in the list.
  EXPECT_FALSE(CutEntry(5, 1));
  EXPECT_GT(Codeplug::Contacts(Data)[0].Valid, 0);
  EXPECT_TRUE(HasClipboardEntry(5));
  EXPECT_EQ(Name(ListClipboard.ContactEntry.Name), "Contact 1");
  ASSERT_EQ(ui.Texts().size(), 1u);
  EXPECT_EQ(ui.Texts()[0], ModFunLang::GetLangText(99006, "OTHER"));
  // Guards the comparison above, which would also hold if both texts were empty because none had
  // been loaded.
  EXPECT_FALSE(ui.Texts()[0].empty());
  // Delete refuses as well.
  DeleteEntry(5, 1);
  EXPECT_GT(Codeplug::Contacts(Data)[0].Valid, 0);
}

// The last group call may be replaced only by another group call in use. A private contact and a
// free entry are both refused, since either would leave the codeplug without a group call.
TEST_F(ListClipboardTest, PasteOverLastGroupContactIsGuarded) {
  Contact& priv = UseContact(5, "Priv", 0, 77);
  CopyEntry(5, 6);
  EXPECT_FALSE(PasteEntry(5, 1));
  EXPECT_EQ(Codeplug::Contacts(Data)[0].Call_Type, 1);
  EXPECT_EQ(Name(Codeplug::Contacts(Data)[0].Name), "Contact 1");
  EXPECT_EQ(ui.Texts().size(), 1u);
  // A free entry may not replace it either.
  priv.Valid = 0;
  CopyEntry(5, 6);
  EXPECT_FALSE(PasteEntry(5, 1));
  EXPECT_GT(Codeplug::Contacts(Data)[0].Valid, 0);
  // Another group-call contact in use may.
  UseContact(5, "Grp", 1, 78);
  CopyEntry(5, 6);
  EXPECT_TRUE(PasteEntry(5, 1));
  // "Grp" still exists on row 6, so the pasted name gets a 1. The number becomes 1, the row, and
  // not the 78 of the source.
  EXPECT_EQ(Name(Codeplug::Contacts(Data)[0].Name), "Grp1");
  EXPECT_EQ(Codeplug::Contacts(Data)[0].Code, 1);
}

// The repairs form a chain. The contact goes, its only group list loses its last member and goes
// out of use, and then the channel that named this list has to let go of it too.
TEST_F(ListClipboardTest, PasteOfFreeContactOverUsedOneRepairsItsCallers) {
  UseContact(1, "G2", 1, 2);   // a second group call, so contact 3 is not the last one
  UseContact(2, "G3", 1, 3);
  UseGroupList(0, "GL", {2});
  ChannelData& ch = UseChannel(10, "C");
  ch.Call_ID = 2;
  ch.GroupID = 1;
  OneKeys& key = Codeplug::DataHead(Data).OneKeyList[0];
  // With 2 here, CallList holds the record number of a contact, so 3 means index 2, the one that
  // is overwritten.
  key.CallAttr = 2;
  key.CallList = 3;
  Codeplug::Contacts(Data)[8].Valid = 0;
  CopyEntry(5, 9);
  ASSERT_TRUE(PasteEntry(5, 3));
  EXPECT_EQ(Codeplug::Contacts(Data)[2].Valid, 0);
  EXPECT_EQ(ch.Call_ID, 0);                  // the first contact in use
  EXPECT_EQ(Codeplug::GCalls(Data)[0].Valid, 0);        // its only member went
  EXPECT_EQ(ch.GroupID, 0);
  EXPECT_EQ(key.CallList, 0);
  // A repair reaches lists other than the one edited, so the channel and group list grids must be
  // drawn again as well.
  EXPECT_TRUE(Redrawn(0));
  EXPECT_TRUE(Redrawn(15));
}

TEST_F(ListClipboardTest, CutOfContactRepairsChannels) {
  UseContact(1, "P", 0, 2);
  ChannelData& ch = UseChannel(10, "C");
  // Call_ID is an index: 1 is the contact on row 2. After the cut the channel goes back to index
  // 0, which is in use.
  ch.Call_ID = 1;
  EXPECT_TRUE(CutEntry(5, 2));
  EXPECT_EQ(ch.Call_ID, 0);
}

// ---- insert -----------------------------------------------------------------------------

TEST_F(ListClipboardTest, InsertChannelWithEmptyClipboardMovesChannelsAndReferences) {
  // Channels 1 and 2 of a new codeplug are in use; add some more and references to them.
  UseChannel(2, "Three", 1);
  UseChannel(3998, "Last but one");
  // The members cover both sides of the border: 0, 2 and 3998 go up by one, while 4000 is VFO A
  // and keeps its index because the VFOs stay in place.
  UseZone(0, "Z", {0, 2, 3998, 4000}, 2, 0);
  // Priority selectors hold the index + 2, written out here as a sum. Selector 2 + 2 must become 2
  // + 3 when index 2 moves to 3.
  UseScan(0, "S", {1, 2}, 2 + 2, 1);
  Codeplug::Scans(Data)[0].Scn_PriorityCH2 = 2 + 1;
  Codeplug::DataHead(Data).AlertData.AnaChan = 0;
  Codeplug::DataHead(Data).AlertData.DigiChan = 2;
  Codeplug::CHs(Data)[5].Valid = 0;
  // With no flag set the insert has nothing to paste, and the new row stays free but gets its
  // record number.
  ListClipboardFlags.fill(0);

  ASSERT_TRUE(InsertEntry(0, 1));
  EXPECT_EQ(Codeplug::CHs(Data)[0].Valid, 0);
  EXPECT_EQ(Codeplug::CHs(Data)[0].ID, 1);
  EXPECT_EQ(Name(Codeplug::CHs(Data)[1].Name), "Channel 1");
  EXPECT_EQ(Codeplug::CHs(Data)[1].ID, 2);
  EXPECT_EQ(Name(Codeplug::CHs(Data)[3].Name), "Three");
  EXPECT_EQ(Name(Codeplug::CHs(Data)[3999].Name), "Last but one");
  EXPECT_EQ(Name(Codeplug::CHs(Data)[4000].Name), "Channel VFO A");   // the VFOs never move
  EXPECT_EQ(ZoneMembers(0), (std::vector<int>{1, 3, 3999, 4000}));
  EXPECT_EQ(Codeplug::Zones(Data)[0].CurWorkCH, 3);
  EXPECT_EQ(Codeplug::Zones(Data)[0].CurWorkCH_Sub, 1);
  EXPECT_EQ(ScanMembers(0), (std::vector<int>{2, 3}));
  EXPECT_EQ(Codeplug::Scans(Data)[0].Scn_PriorityCH1, 2 + 3);
  EXPECT_EQ(Codeplug::Scans(Data)[0].Scn_PriorityCH2, 2 + 2);
  EXPECT_EQ(Codeplug::DataHead(Data).AlertData.AnaChan, 1);
  EXPECT_EQ(Codeplug::DataHead(Data).AlertData.DigiChan, 3);
}

TEST_F(ListClipboardTest, InsertChannelPastesTheClipboardWithAUniqueName) {
  CopyEntry(0, 1);   // "Channel 1"
  ASSERT_TRUE(InsertEntry(0, 2));
  EXPECT_GT(Codeplug::CHs(Data)[1].Valid, 0);
  EXPECT_EQ(Codeplug::CHs(Data)[1].ID, 2);
  EXPECT_EQ(Name(Codeplug::CHs(Data)[1].Name), "Channel 3");   // 1 and 2 are taken
  // The channel that was on row 2 is now on row 3, and its name does not change.
  EXPECT_EQ(Name(Codeplug::CHs(Data)[2].Name), "Channel 2");
}

TEST_F(ListClipboardTest, InsertRefusedWhenTheLastPositionIsInUse) {
  for (int kind : {0, 5}) {
    SCOPED_TRACE(kind);
    ui.Clear();
    // For channels the last position is index 3999, not 4001, as the two VFO entries behind it
    // take no part in the shift.
    const int last = kind == 0 ? 3999 : 9999;
    if (kind == 0) UseChannel(last, "End");
    else UseContact(last, "End", 0, 10000);
    // The zone must come out unchanged. In the contact round 9999 is no channel at all, just a
    // value that a refused insert may not touch.
    UseZone(0, "Z", {0, last});
    // Copies and not references, so that they still hold the old contents if the insert shifts
    // anything.
    const ChannelData ch0 = Codeplug::CHs(Data)[0];
    const Contact c0 = Codeplug::Contacts(Data)[0];
    EXPECT_FALSE(InsertEntry(kind, 1));
    EXPECT_EQ(Codeplug::CHs(Data)[0], ch0);
    EXPECT_EQ(Codeplug::Contacts(Data)[0], c0);
    EXPECT_EQ(ZoneMembers(0), (std::vector<int>{0, last}));
    // Stops the test before the first text is read if there is none.
    ASSERT_EQ(ui.Texts().size(), 1u);
    EXPECT_EQ(ui.Texts()[0], ModFunLang::GetLangText(kTextInsertLastInUse, "OTHER"));
    EXPECT_FALSE(ui.Texts()[0].empty());
    // Also when the row is the last position itself.
    EXPECT_FALSE(InsertEntry(kind, last + 1));
    EXPECT_GT(kind == 0 ? Codeplug::CHs(Data)[last].Valid : Codeplug::Contacts(Data)[last].Valid, 0);
  }
}

TEST_F(ListClipboardTest, InsertOnAVfoRowIsRefused) {
  // The clipboard holds a channel in use, so the refusal comes from the row and not from a lack of
  // something to insert.
  CopyEntry(0, 1);
  EXPECT_FALSE(InsertEntry(0, 4001));
  EXPECT_FALSE(InsertEntry(0, 4002));
  EXPECT_EQ(Name(Codeplug::CHs(Data)[4000].Name), "Channel VFO A");
  EXPECT_GT(Codeplug::CHs(Data)[4000].Valid, 0);
}

TEST_F(ListClipboardTest, InsertContactRenumbersItsCallers) {
  UseContact(1, "Two", 0, 2);
  UseContact(2, "Three", 1, 3);
  Codeplug::Contacts(Data)[3].Valid = 0;
  ChannelData& a = UseChannel(10, "A");
  // Index 1 is the row where the insert happens, so this caller moves on to 2. The next channel
  // calls index 0, above the insert, and stays as it is.
  a.Call_ID = 1;
  ChannelData& b = UseChannel(11, "B");
  b.Call_ID = 0;
  ChannelData& free = Codeplug::CHs(Data)[12];
  free.Valid = 0;
  free.Call_ID = 1;   // a channel not in use is not followed
  UseGroupList(0, "GL", {2, 0});
  OneKeys& key = Codeplug::DataHead(Data).OneKeyList[3];
  key.CallAttr = 2;
  // The key counts from 1, so its number goes from 3 to 4 while the group list, which counts from
  // 0, goes from 2 to 3 for the same contact.
  key.CallList = 3;   // record number of contact index 2
  OneKeys& other = Codeplug::DataHead(Data).OneKeyList[4];
  // With another CallAttr the number does not stand for a contact, so the same value 3 must stay.
  other.CallAttr = 1;
  other.CallList = 3;
  ListClipboardFlags.fill(0);

  ASSERT_TRUE(InsertEntry(5, 2));
  EXPECT_EQ(Name(Codeplug::Contacts(Data)[2].Name), "Two");
  EXPECT_EQ(Codeplug::Contacts(Data)[2].ID, 3);
  EXPECT_EQ(Codeplug::Contacts(Data)[2].Code, 2);   // the number travels with the contact
  EXPECT_EQ(Codeplug::Contacts(Data)[1].Valid, 0);
  EXPECT_EQ(a.Call_ID, 2);
  EXPECT_EQ(b.Call_ID, 0);
  EXPECT_EQ(free.Call_ID, 1);
  EXPECT_EQ(GroupMembers(0), (std::vector<int>{3, 0}));
  EXPECT_EQ(key.CallList, 4);
  EXPECT_EQ(other.CallList, 3);
}

TEST_F(ListClipboardTest, InsertContactAtRowOneWithClipboard) {
  UseContact(1, "Bob", 0, 500);
  ChannelData& a = UseChannel(10, "A");
  a.Call_ID = 1;
  // Copied before the insert, so the clipboard has "Bob" from row 2. The original moves down to
  // row 3, still in use, which is why the new entry is named "Bob1".
  CopyEntry(5, 2);
  ASSERT_TRUE(InsertEntry(5, 1));
  EXPECT_EQ(Name(Codeplug::Contacts(Data)[0].Name), "Bob1");
  EXPECT_EQ(Codeplug::Contacts(Data)[0].Code, 1);
  EXPECT_EQ(Name(Codeplug::Contacts(Data)[1].Name), "Contact 1");
  EXPECT_EQ(Name(Codeplug::Contacts(Data)[2].Name), "Bob");
  // The channel follows the original from index 1 to 2 and does not switch to the pasted copy.
  EXPECT_EQ(a.Call_ID, 2);
}

// ---- move -------------------------------------------------------------------------------

TEST_F(ListClipboardTest, MoveExchangesEntriesKeepingRecordNumbers) {
  UseZone(0, "Z", {0, 1});
  // The record number belongs to the row: after the exchange the names have changed places, but
  // row 1 still has ID 1. The zone holds the same indices as before, so its first member is now
  // the other channel.
  MoveEntry(0, 1, 1);
  EXPECT_EQ(Name(Codeplug::CHs(Data)[0].Name), "Channel 2");
  EXPECT_EQ(Name(Codeplug::CHs(Data)[1].Name), "Channel 1");
  EXPECT_EQ(Codeplug::CHs(Data)[0].ID, 1);
  EXPECT_EQ(Codeplug::CHs(Data)[1].ID, 2);
  EXPECT_EQ(ZoneMembers(0), (std::vector<int>{0, 1}));   // no reference changes
  MoveEntry(0, 2, -1);
  EXPECT_EQ(Name(Codeplug::CHs(Data)[0].Name), "Channel 1");

  UseContact(1, "Two", 0, 2);
  MoveEntry(5, 2, -1);
  EXPECT_EQ(Name(Codeplug::Contacts(Data)[0].Name), "Two");
  EXPECT_EQ(Codeplug::Contacts(Data)[0].ID, 1);
  EXPECT_EQ(Codeplug::Contacts(Data)[1].ID, 2);
}

TEST_F(ListClipboardTest, MovesThatChangeNothing) {
  // The ends of both lists are put in use, so an exchange across a border would change something
  // the comparisons can see.
  UseChannel(3999, "Ch4000");
  UseContact(9999, "C10000", 0, 1);
  // The rows are the ends of the lists and the border between channel 4000 and VFO A. The
  // directions 0 and 2 are neither up nor down by one and must be refused too.
  struct Case {
    int kind;
    int32_t row;
    int16_t dir;
  } cases[] = {
      {0, 1, -1},    {0, 4000, 1},  // channel 4000 never exchanges with VFO A
      {0, 4001, -1}, {0, 4001, 1}, {0, 4002, 1}, {5, 1, -1}, {5, 10000, 1}, {0, 5, 0}, {0, 5, 2},
  };
  for (const Case& c : cases) {
    // Taken anew for each case, so a failure is reported for the case that caused it.
    const ChannelData c3999 = Codeplug::CHs(Data)[3999], c4000 = Codeplug::CHs(Data)[4000], c4001 = Codeplug::CHs(Data)[4001], c0 = Codeplug::CHs(Data)[0];
    const Contact k0 = Codeplug::Contacts(Data)[0], k9999 = Codeplug::Contacts(Data)[9999];
    MoveEntry(c.kind, c.row, c.dir);
    EXPECT_EQ(Codeplug::CHs(Data)[3999], c3999) << c.kind << " " << c.row << " " << c.dir;
    EXPECT_EQ(Codeplug::CHs(Data)[4000], c4000) << c.row;
    EXPECT_EQ(Codeplug::CHs(Data)[4001], c4001) << c.row;
    EXPECT_EQ(Codeplug::CHs(Data)[0], c0) << c.row;
    EXPECT_EQ(Codeplug::Contacts(Data)[0], k0);
    EXPECT_EQ(Codeplug::Contacts(Data)[9999], k9999);
  }
  // The two VFOs may change places.
  MoveEntry(0, 4002, -1);
  EXPECT_EQ(Name(Codeplug::CHs(Data)[4000].Name), "Channel VFO B");
  EXPECT_EQ(Codeplug::CHs(Data)[4000].ID, 4001);
  // Other kinds never move.
  UseZone(0, "A", {0});
  UseZone(1, "B", {0});
  MoveEntry(2, 1, 1);
  EXPECT_EQ(Name(Codeplug::Zones(Data)[0].ZoneName), "A");
}

// Whichever control moves an entry, the lists that name it keep naming the same settings.
TEST_F(ListClipboardTest, MovesKeepReferencesForEveryKindThatMoves) {
  UseChannel(3, "Four");
  UseChannel(4, "Five");
  UseZone(0, "Z", {4, 9}, 4, 4);
  UseScan(0, "S", {4});
  // The return value is the row where the entry is afterwards: 5 moved up gives 4, so a caller can
  // follow the entry with its selection.
  EXPECT_EQ(MoveEntryKeepingRefs(0, 5, -1), 4);
  EXPECT_EQ(Name(Codeplug::CHs(Data)[3].Name), "Five");
  EXPECT_EQ(Codeplug::CHs(Data)[3].ID, 4);
  EXPECT_EQ(Codeplug::CHs(Data)[4].ID, 5);
  // The moved channel went from index 4 to 3 and its member goes with it; 9 lies outside the
  // exchanged pair and stays.
  EXPECT_EQ(ZoneMembers(0), (std::vector<int>{3, 9}));
  EXPECT_EQ(Codeplug::Zones(Data)[0].CurWorkCH, 3);
  EXPECT_EQ(ScanMembers(0), (std::vector<int>{3}));

  UseContact(0, "Grp", 1, 1);
  UseContact(1, "Bob", 0, 2);
  Codeplug::CHs(Data)[3].Call_ID = 1;  // names contact 2 (1-based)
  EXPECT_EQ(MoveEntryKeepingRefs(5, 2, -1), 1);
  EXPECT_EQ(Name(Codeplug::Contacts(Data)[0].Name), "Bob");
  EXPECT_EQ(Codeplug::CHs(Data)[3].Call_ID, 0);

  UseZone(1, "Y", {0});
  // Holds the index of the zone on row 2. After the move this zone is at index 0, so the setting
  // becomes 0 and still names "Y".
  Codeplug::DataHead(Data).OptionData.Work_Zone1 = 1;
  EXPECT_EQ(MoveEntryKeepingRefs(2, 2, -1), 1);
  EXPECT_EQ(Name(Codeplug::Zones(Data)[0].ZoneName), "Y");
  EXPECT_EQ(Codeplug::Zones(Data)[0].ID, 1);
  EXPECT_EQ(Codeplug::DataHead(Data).OptionData.Work_Zone1, 0);

  UseRoamChannel(0, "R1");
  UseRoamChannel(1, "R2");
  // The member is index 1, "R2". It becomes 0 when that channel moves up to row 1.
  UseRoamZone(0, "RZ", {1});
  EXPECT_EQ(MoveEntryKeepingRefs(19, 2, -1), 1);
  EXPECT_EQ(Name(Codeplug::WanderCHs(Data)[0].WCName), "R2");
  EXPECT_EQ(Codeplug::RomaZones(Data)[0].RomaCH_Index[0], 0);
}

TEST_F(ListClipboardTest, MovesAtTheEdgesAndOfOtherKindsChangeNothing) {
  // Row 250 is the last for zones and for roaming channels. Both are put in use, so the refusal
  // cannot be due to a free entry.
  UseZone(249, "Last", {0});
  UseRoamChannel(249, "LastR");
  struct Case {
    int kind;
    int32_t row;
    int16_t dir;
  } cases[] = {{0, 1, -1}, {0, 4000, 1}, {0, 4001, -1}, {2, 1, -1}, {2, 250, 1}, {19, 250, 1},
               {3, 2, -1}, {1, 2, -1},   {5, 10000, 1}, {0, 0, 1},  {0, 5, 2}};
  for (const Case& c : cases) {
    // The whole codeplug is compared and not just the list, so a reference changed by a refused
    // move would be found as well.
    const auto before = std::make_unique<CodeplugSnapshot>(Data);
    // A refused move answers with the row it was given, which tells the caller that the entry has
    // not moved.
    EXPECT_EQ(MoveEntryKeepingRefs(c.kind, c.row, c.dir), c.row) << c.kind << " " << c.row << " " << c.dir;
    EXPECT_TRUE(Data == before->data()) << c.kind << " " << c.row << " " << c.dir;
  }
}

TEST_F(ListClipboardTest, ListEditMenuOffersWhatTheRowAllows) {
  UsePerson(0, "Me", 1);
  UseChannel(0, "One");
  UseContact(0, "Grp", 1, 1);
  UseContact(1, "Bob", 0, 2);
  // This copy is the reason why Paste is offered on the channel rows. No contact is copied, so the
  // contact rows show 0 in the third place, while Insert does not need a clipboard.
  CopyEntry(0, 1);
  using S = ListEditMenuState;
  auto str = [](const S& s) {
    std::string t;
    // Turns the flags into digits in the order of the expected texts. "1011011" thus means Copy,
    // Paste, Insert, Up and Down, without Cut and Delete.
    for (bool b : {s.copy, s.cut, s.paste, s.insert, s.del, s.up, s.down}) t += b ? '1' : '0';
    return t;
  };
  struct Case {
    int kind;
    int32_t row;
    const char* expected;  // copy cut paste insert delete up down
  } cases[] = {
      {0, 1, "1111101"},    // a channel in use: all but Up (first row)
      {0, 3, "1011011"},    // a free channel (a new codeplug uses 1 and 2): no Cut, no Delete
      {0, 4000, "1010010"}, // channel 4000: no Insert, nothing below it
      {0, 4001, "1000000"}, // VFO A: copy only
      {0, 4002, "1000010"}, // VFO B may change places with VFO A
      {1, 1, "0000100"},    // a radio ID in use: Delete only
      {1, 2, "0000000"},    // a free radio ID: nothing
      {5, 1, "1001001"},    // the last group-call contact stays
      {5, 2, "1101111"},    // another contact
      {16, 1, "0000000"},   // AES keys: nothing
      {7, 1, "0000000"},    // basic encryption codes: nothing to take out of use
      {0, 0, "0000000"},    // no row
  };
  for (const Case& c : cases) EXPECT_EQ(str(GetListEditMenuState(c.kind, c.row)), c.expected) << c.kind << " " << c.row;
}

TEST_F(ListClipboardTest, RenumberChannelRefsMovesOnePositionOnly) {
  UseZone(0, "Z", {4, 5, 6}, 4, 5);
  UseScan(0, "S", {4, 6}, 2 + 4, 2 + 5);
  Codeplug::DataHead(Data).AlertData.AnaChan = 4;
  // The argument is a row: references to index 4 go to 5, and those already at 5 or 6 stay. For a
  // shift of several rows the calls must start at the bottom; from the top, a 4 would become 5 and
  // then 6.
  RenumberChannelRefs(5);
  EXPECT_EQ(ZoneMembers(0), (std::vector<int>{5, 5, 6}));
  EXPECT_EQ(Codeplug::Zones(Data)[0].CurWorkCH, 5);
  EXPECT_EQ(Codeplug::Zones(Data)[0].CurWorkCH_Sub, 5);
  EXPECT_EQ(ScanMembers(0), (std::vector<int>{5, 6}));
  EXPECT_EQ(Codeplug::Scans(Data)[0].Scn_PriorityCH1, 2 + 5);
  EXPECT_EQ(Codeplug::Scans(Data)[0].Scn_PriorityCH2, 2 + 5);
  EXPECT_EQ(Codeplug::DataHead(Data).AlertData.AnaChan, 5);
}

TEST_F(ListClipboardTest, NewCodeplugClearsTheFlags) {
  // One kind with a slot of its own and one of the shared message slot, so that both sorts are
  // seen to be cleared by the new codeplug.
  CopyEntry(2, 1);
  CopyEntry(12, 1);
  ModInitData::InitAllData();
  for (int kind = 0; kind < 20; ++kind) EXPECT_FALSE(HasClipboardEntry(kind)) << kind;
}

}  // namespace
}  // namespace listops_test
