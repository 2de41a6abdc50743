// The receive group list editor: members by call ID, the capacity of 64, the lists that
// cannot be built, and what a save stores.
#include "contact_editor_fixture.h"
#include "editors/core/gcall_editor.h"

namespace editors_test {
namespace {

using SaveResult = ListEditorFrame::SaveResult;
using Core = Frm_X_GCall_Core;

class GCallEditor : public ContactEditorTest {
 protected:
  void SetUp() override {
    ContactEditorTest::SetUp();
    Codeplug::Contacts(Data)[0].Valid = 0;  // no contact in use unless a test puts one
  }
  std::unique_ptr<Core> Open(int row) {
    Mod_Edit::CurListKind = 15;
    Mod_Edit::CurRow[15] = row;
    auto e = std::make_unique<Core>();
    e->RedrawRow = [this](int k, int r) { redrawn.push_back(r + 10000 * k); };
    e->Form_Load();
    return e;
  }
  static GCall_List& Group(int index, std::string_view name, std::initializer_list<int32_t> members) {
    GCall_List& g = Codeplug::GCalls(Data)[static_cast<std::size_t>(index)];
    g.Valid = 1;
    g.G_Name.Set(name);
    g.G_Count = static_cast<int16_t>(members.size());
    std::size_t d = 0;
    for (int32_t m : members) g.G_Call[d++] = m;
    return g;
  }
  static std::vector<std::string> Names(const Core::ListView& v) {
    std::vector<std::string> out;
    for (const auto& it : v.Items()) out.push_back(it.name);
    return out;
  }
  static void Select(Core::ListView& v, std::initializer_list<int> positions, int current) {
    for (int p : positions) v.MutableItems()[static_cast<std::size_t>(p)].selected = true;
    v.current = current;
  }
};

TEST_F(GCallEditor, ListsAreSortedByNameAndMembershipGoesByCallId) {
  UseContact(0, "Delta", 1, 40);
  UseContact(1, "alpha", 1, 10);
  UseContact(2, "Charlie", 1, 30);
  UseContact(3, "Bravo", 1, 20);
  UseContact(4, "Private", 0, 50);     // not a group call: never available
  UseContact(5, "Bravo again", 1, 20).Valid = 0;
  Group(0, "RX", {2});
  auto e = Open(1);
  EXPECT_EQ(e->Caption, "21500---1");
  EXPECT_EQ(e->Text1[0].text, "RX");
  EXPECT_EQ(Names(e->ListView1_1), std::vector<std::string>{"Charlie"});
  EXPECT_EQ(Names(e->ListView1_0), (std::vector<std::string>{"alpha", "Bravo", "Delta"}));
  EXPECT_FALSE(e->Command_Prev.enabled);

  // A member whose contact shares its ID with another group call keeps that one out.
  UseContact(6, "Charlie twin", 1, 30);
  e = Open(1);
  EXPECT_FALSE(e->UnloadPending);
  EXPECT_EQ(Names(e->ListView1_0), (std::vector<std::string>{"alpha", "Bravo", "Delta"}));
  EXPECT_TRUE(ui.Texts().empty());
  EXPECT_FALSE(Open(250)->Command_Next.enabled);
}

TEST_F(GCallEditor, InTakesTheFirstSelectedAsFarAsThereIsRoomAndOutReturnsTheCurrentMember) {
  for (int i = 0; i < 70; ++i) UseContact(i, "G" + std::to_string(100 + i), 1, 1000 + i);
  std::vector<int32_t> sixty;
  GCall_List& g = Codeplug::GCalls(Data)[1];
  g.Valid = 1;
  g.G_Name.Set(std::string_view("Big"));
  g.G_Count = 60;
  for (int i = 0; i < 60; ++i) g.G_Call[static_cast<std::size_t>(i)] = i;
  auto e = Open(2);
  ASSERT_EQ(e->ListView1_0.Count(), 10);
  // Ten selected, four places: the first four by name become members; the rest stay selected.
  Select(e->ListView1_0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 2);
  e->CommandIn_Click();
  EXPECT_EQ(e->ListView1_1.Count(), 64);
  EXPECT_EQ(Names(e->ListView1_0), (std::vector<std::string>{"G164", "G165", "G166", "G167", "G168", "G169"}));
  for (const auto& it : e->ListView1_0.Items()) EXPECT_TRUE(it.selected);
  EXPECT_EQ(e->ListView1_0.current, 0);  // the first untagged item after the current one
  // Full: In does nothing and says nothing.
  e->CommandIn_Click();
  EXPECT_EQ(e->ListView1_1.Count(), 64);
  EXPECT_TRUE(ui.Texts().empty());

  // Out on the last member makes the first current; on another the one after it.
  e->ListView1_1.current = 63;
  e->CommandOut_Click();
  EXPECT_EQ(e->ListView1_1.Count(), 63);
  EXPECT_EQ(e->ListView1_1.current, 0);
  EXPECT_TRUE(e->ListView1_0.HasKey(1063));
  EXPECT_EQ(Names(e->ListView1_0).front(), "G163");  // in its sorted place
  e->ListView1_1.current = 61;
  const int32_t after = e->ListView1_1.Items()[62].code;
  e->CommandOut_Click();
  EXPECT_EQ(e->ListView1_1.Items()[static_cast<std::size_t>(e->ListView1_1.current)].code, after);

  // Without a current item: the messages.
  e->ListView1_0.current = -1;
  e->CommandIn_Click();
  e->ListView1_1.current = -1;
  e->CommandOut_Click();
  EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"99002", "99003"}));
}

TEST_F(GCallEditor, TwoGroupCallsWithOneIdStopTheListsAndCloseWithoutSaving) {
  UseContact(0, "A", 1, 10);
  UseContact(3, "B", 1, 77);
  UseContact(8, "C", 1, 77);
  Group(0, "RX", {0});
  const GCall_List before = Codeplug::GCalls(Data)[0];
  auto e = Open(1);
  EXPECT_TRUE(e->UnloadPending);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Show Contact List Error:77\r\n12005 10500--4  10500--9"});
  EXPECT_EQ(Names(e->ListView1_0), std::vector<std::string>{"B"});  // the items before the failing one
  EXPECT_EQ(e->CommandOK_Click(), SaveResult::Refused);
  EXPECT_TRUE(e->Timer_Unload_Timer());
  EXPECT_FALSE(e->Timer_Unload_Timer());
  EXPECT_TRUE(Codeplug::GCalls(Data)[0] == before);

  // The member list: two slots of one ID.
  ui.Clear();
  Group(1, "Twice", {3, 8});
  e = Open(2);
  EXPECT_TRUE(e->UnloadPending);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Show Contact List Error:77\r\n12005 10500" "4,10500" "9"});
  // The same contact twice has no other contact to name.
  ui.Clear();
  Group(2, "Same", {0, 0});
  e = Open(3);
  EXPECT_EQ(ui.Texts().at(0), "Show Contact List Error");
  // A load that succeeds arms no close.
  Codeplug::Contacts(Data)[8].Valid = 0;
  e = Open(1);
  EXPECT_FALSE(e->UnloadPending);
  EXPECT_FALSE(e->Timer_Unload_Timer());
}

TEST_F(GCallEditor, SaveStoresTheMembersStillGroupCallsAndAnEmptyListGoesOutOfUse) {
  UseContact(0, "A", 1, 10);
  UseContact(1, "B", 1, 20);
  UseContact(2, "C", 1, 30);
  Group(0, "Taken", {0});
  Group(1, "RX", {1, 2});
  UseChannel(1, "Ch").GroupID = 2;
  auto e = Open(2);
  // The member C becomes a private call meanwhile: dropped at the save.
  Codeplug::Contacts(Data)[2].Call_Type = 0;
  e->Text1[0].text = "";  // an empty name takes the default
  ASSERT_EQ(e->CommandOK_Click(), SaveResult::Closed);
  const GCall_List& g = Codeplug::GCalls(Data)[1];
  EXPECT_EQ(g.Valid, 1);
  EXPECT_EQ(g.G_Count, 1);
  EXPECT_EQ(g.G_Call[0], 1);
  EXPECT_EQ(Name(g.G_Name), "Group List 1");
  EXPECT_EQ(g.G_Name[12], u' ');  // no zero character
  EXPECT_EQ(Codeplug::CHs(Data)[0].GroupID, 2);

  // A taken name is refused.
  e = Open(2);
  e->EditText(0, "Taken");
  EXPECT_EQ(e->CommandOK_Click(), SaveResult::Refused);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"99000"});

  // Every member gone: out of use without a name, and the channel gives it up.
  e = Open(2);
  e->ListView1_1.current = 0;
  e->CommandOut_Click();
  ASSERT_EQ(e->CommandOK_Click(), SaveResult::Closed);
  EXPECT_EQ(Codeplug::GCalls(Data)[1].Valid, 0);
  EXPECT_EQ(Codeplug::GCalls(Data)[1].G_Count, 0);
  EXPECT_EQ(Name(Codeplug::GCalls(Data)[1].G_Name), "");
  EXPECT_NE(Codeplug::CHs(Data)[0].GroupID, 2);
}

TEST_F(GCallEditor, ASaveThatDropsEveryMemberTakesTheListOutOfUse) {
  UseContact(0, "A", 1, 10);
  UseContact(1, "B", 1, 20);
  Group(0, "RX", {1});
  UseChannel(1, "Ch").GroupID = 1;
  auto e = Open(1);
  Codeplug::Contacts(Data)[1].Call_Type = 0;  // the only member is no group call any more
  ASSERT_EQ(e->CommandOK_Click(), SaveResult::Closed);
  EXPECT_EQ(Codeplug::GCalls(Data)[0].Valid, 0);
  EXPECT_EQ(Codeplug::GCalls(Data)[0].G_Count, 0);
  EXPECT_NE(Codeplug::CHs(Data)[0].GroupID, 1);
}

TEST_F(GCallEditor, BadCountsAndIndicesAreClampedAndDropped) {
  UseContact(0, "A", 1, 10);
  UseContact(9999, "Z", 1, 99);
  GCall_List& g = Group(0, "RX", {});
  g.G_Count = 300;
  g.G_Call.fill(-1);
  g.G_Call[0] = 9999;
  g.G_Call[1] = 10000;
  g.G_Call[2] = -7;
  g.G_Call[63] = 0;
  g.Valid = 0;  // out of use, members kept: they show
  auto e = Open(1);
  EXPECT_EQ(Names(e->ListView1_1), (std::vector<std::string>{"A", "Z"}));
  EXPECT_EQ(e->Text1[0].text, "Group List 1");
  ASSERT_EQ(e->CommandOK_Click(), SaveResult::Closed);
  EXPECT_EQ(Codeplug::GCalls(Data)[0].Valid, 1);
  EXPECT_EQ(Codeplug::GCalls(Data)[0].G_Count, 2);
  g.G_Count = -5;
  e = Open(1);
  EXPECT_EQ(e->ListView1_1.Count(), 0);
}

TEST_F(GCallEditor, NameIsHeldToSixteenBytesAndMovesStoreFirst) {
  UseContact(0, "A", 1, 10);
  Group(0, "One", {0});
  auto e = Open(1);
  e->EditText(0, "12345678901234567890");
  EXPECT_EQ(e->Text1[0].text, "1234567890123456");
  ASSERT_EQ(e->Command_Next_Click(), SaveResult::Moved);
  EXPECT_EQ(Name(Codeplug::GCalls(Data)[0].G_Name), "1234567890123456");
  EXPECT_EQ(Mod_Edit::CurRow[15], 2);
  EXPECT_EQ(redrawn, std::vector<int>{150001});
  EXPECT_EQ(e->Caption, "21500---2");
}

}  // namespace
}  // namespace editors_test
