// The digital contact editor of the contact list and of the contact database: the number
// box and the all-call lock, call types and their ring entries, the checks in their order,
// the optional boxes, database pages and moving within a page.
#include "contact_editor_fixture.h"
#include "editors/core/contact_editor.h"
#include "model/codeplug_access.h"
#include "model/records/lists.h"

namespace editors_test {
namespace {

using SaveResult = ListEditorFrame::SaveResult;
using Core = Frm_X_Contact_Core;

class ContactEditor : public ContactEditorTest {
 protected:
  std::unique_ptr<Core> Open(int kind, int row, int page = 0) {
    Mod_Edit::CurListKind = static_cast<int16_t>(kind);
    Mod_Edit::CurContactPage = static_cast<int16_t>(page);
    Mod_Edit::CurRow[static_cast<std::size_t>(kind)] = row;
    auto e = std::make_unique<Core>(kind);
    e->RedrawRow = [this](int k, int r) { redrawn.push_back(r + 10000 * k); };
    e->Form_Load();
    return e;
  }
  static const std::string& Box(const Core& e, int i) { return e.Text1[static_cast<std::size_t>(i)].text; }
  static std::vector<std::string> Items(const Core& e, int list) { return e.Combo1[static_cast<std::size_t>(list)].items; }
  // Types a number and leaves the box.
  static void Number(Core& e, const std::string& text) {
    e.EditText(0, text);
    e.Text1_LostFocus(0);
  }
};

TEST_F(ContactEditor, NumberBoxIsNormalisedAndHeldToTheAllCallNumber) {
  UseContact(0, "Group", 1, 9);
  auto e = Open(5, 2);
  const std::pair<const char*, const char*> numbers[] = {
      {"00123", "123"}, {"99999999", "16777215"}, {"16777214", "16777214"}, {"0", "0"}, {"", ""}};
  for (auto [typed, shown] : numbers) {
    Number(*e, typed);
    EXPECT_EQ(Box(*e, 0), shown) << typed;
    // A larger number does not make an all call.
    EXPECT_EQ(e->Combo1[Core::kCallType].index, 1) << typed;
  }
  // Letters never enter the number box.
  e->EditText(0, "12a3");
  EXPECT_EQ(Box(*e, 0), "123");
}

TEST_F(ContactEditor, TheAllCallNumberLocksTheBoxUnlessAnotherEntryHasIt) {
  UseContact(0, "Group", 1, 9);
  auto e = Open(5, 2);
  Number(*e, "16777215");  // typed exactly: an all call
  EXPECT_EQ(e->Combo1[Core::kCallType].index, 2);
  EXPECT_EQ(Box(*e, 0), "16777215");
  EXPECT_FALSE(e->Text1[0].enabled);
  EXPECT_FALSE(e->Combo1[Core::kRing].enabled);
  e->ChooseCombo(Core::kCallType, 0);  // private call empties and unlocks it
  EXPECT_EQ(Box(*e, 0), "");
  EXPECT_TRUE(e->Text1[0].enabled);
  EXPECT_TRUE(e->Combo1[Core::kRing].enabled);

  UseContact(5, "All", 2, 16777215);
  e = Open(5, 2);
  e->ChooseCombo(Core::kCallType, 2);  // taken: back to group call
  EXPECT_EQ(e->Combo1[Core::kCallType].index, 1);
  EXPECT_NE(Box(*e, 0), "16777215");
  Number(*e, "16777215");
  EXPECT_EQ(e->Combo1[Core::kCallType].index, 1);
  EXPECT_EQ(Box(*e, 0), "");

  // The entry that holds the number may keep it; an entry opened with it shows it locked.
  e = Open(5, 6);
  EXPECT_EQ(Box(*e, 0), "16777215");
  EXPECT_FALSE(e->Text1[0].enabled);
  e->ChooseCombo(Core::kCallType, 2);
  EXPECT_EQ(e->Combo1[Core::kCallType].index, 2);

  // The database looks at its own entries, not at the contact list.
  e = Open(17, 1);
  e->ChooseCombo(Core::kCallType, 2);
  EXPECT_EQ(e->Combo1[Core::kCallType].index, 2);
  UseDb(7, "DbAll", 2, 16777215);
  e = Open(17, 1);
  e->ChooseCombo(Core::kCallType, 2);
  EXPECT_EQ(e->Combo1[Core::kCallType].index, 1);
}

TEST_F(ContactEditor, RingEntriesFollowTheCallType) {
  UseContact(0, "Group", 1, 9);
  Contact& p = UseContact(1, "Pal", 0, 77);
  p.Ring = 1;
  auto e = Open(5, 2);
  EXPECT_EQ(Items(*e, Core::kCallType), (std::vector<std::string>{"20550", "20551", "20552"}));
  EXPECT_EQ(Items(*e, Core::kRing), (std::vector<std::string>{"20553", "20554", "20557"}));
  EXPECT_EQ(e->Combo1[Core::kRing].index, 1);
  // A value the new call type does not offer shows, and is saved as, 0.
  e->ChooseCombo(Core::kCallType, 1);
  EXPECT_EQ(Items(*e, Core::kRing), (std::vector<std::string>{"20553", "20557"}));
  EXPECT_EQ(e->Combo1[Core::kRing].index, 0);
  ASSERT_EQ(e->CommandOK_Click(), SaveResult::Closed);
  EXPECT_EQ(Codeplug::Contacts(Data)[1].Ring, 0);
  EXPECT_EQ(Codeplug::Contacts(Data)[1].Call_Type, 1);

  // Value 2 of a group call is its second entry.
  e = Open(5, 2);
  e->ChooseCombo(Core::kRing, 1);
  e->CommandOK_Click();
  EXPECT_EQ(Codeplug::Contacts(Data)[1].Ring, 2);
  // A call type outside 0..2 shows the first entry and its ring list.
  Codeplug::Contacts(Data)[1].Call_Type = 7;
  e = Open(5, 2);
  EXPECT_EQ(e->Combo1[Core::kCallType].index, 0);
  EXPECT_EQ(Items(*e, Core::kRing).size(), 3u);
}

TEST_F(ContactEditor, AFriendShowsTheFriendRingAndLosesTheMarkAsAGroupCall) {
  Contact& f = UseDb(4, "Pal", 0, 77);
  f.MyFriend = 1;
  f.Ring = 2;
  auto e = Open(17, 5);
  EXPECT_EQ(Items(*e, Core::kRing), (std::vector<std::string>{"20553", "20554", "20558"}));
  EXPECT_EQ(e->Combo1[Core::kRing].index, 2);
  e->ChooseCombo(Core::kCallType, 1);
  EXPECT_EQ(Items(*e, Core::kRing), (std::vector<std::string>{"20553", "20558"}));
  EXPECT_EQ(e->Combo1[Core::kRing].index, 1);
  ASSERT_EQ(e->CommandOK_Click(), SaveResult::Closed);
  EXPECT_EQ(Codeplug::RX_Contacts(Data)[4].MyFriend, 0);
  EXPECT_EQ(Codeplug::RX_Contacts(Data)[4].Ring, 2);
}

TEST_F(ContactEditor, TheLastGroupCallOfTheContactListKeepsItsCallTypeNumberAndName) {
  UseContact(0, "Only", 1, 9);
  UseContact(1, "Pal", 0, 77);
  const Contact before = Codeplug::Contacts(Data)[0];
  struct Case {
    const char* what;
    std::function<void(Core&)> edit;
  } cases[] = {
      {"private call", [](Core& e) { e.ChooseCombo(Core::kCallType, 0); }},
      {"empty number", [](Core& e) { e.EditText(0, ""); }},
      {"empty name", [](Core& e) { e.EditText(1, ""); }},
      // The last-group check comes before the number check.
      {"private, number taken", [](Core& e) {
         e.ChooseCombo(Core::kCallType, 0);
         e.EditText(0, "77");
       }},
  };
  for (const Case& c : cases) {
    ui.Clear();
    auto e = Open(5, 1);
    c.edit(*e);
    EXPECT_EQ(e->CommandOK_Click(), SaveResult::Refused) << c.what;
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"99006"}) << c.what;
    EXPECT_TRUE(Codeplug::Contacts(Data)[0] == before) << c.what;
  }
  // The same in the database is allowed.
  UseDb(0, "Only", 1, 9);
  auto e = Open(17, 1);
  e->EditText(0, "");
  EXPECT_EQ(e->CommandOK_Click(), SaveResult::Closed);
  EXPECT_EQ(Codeplug::RX_Contacts(Data)[0].Valid, 0);
}

TEST_F(ContactEditor, NumbersAreUniqueByCallTypeAndNamesWhileTheyMustBe) {
  UseContact(0, "Group", 1, 9);
  UseContact(1, "Pal", 0, 77);
  auto e = Open(5, 3);
  e->ChooseCombo(Core::kCallType, 1);
  e->EditText(0, "77");  // a group call may share a private call's number
  e->EditText(1, "Other");
  EXPECT_EQ(e->CommandOK_Click(), SaveResult::Closed);
  EXPECT_EQ(Codeplug::Contacts(Data)[2].Code, 77);

  e = Open(5, 4);
  e->ChooseCombo(Core::kCallType, 0);
  e->EditText(0, "77");
  e->EditText(1, "Pal");  // number and name both taken: the number is told
  EXPECT_EQ(e->CommandOK_Click(), SaveResult::Refused);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"99001"});
  EXPECT_EQ(Codeplug::Contacts(Data)[3].Valid, 0);
  ui.Clear();
  e->EditText(0, "78");
  EXPECT_EQ(e->CommandOK_Click(), SaveResult::Refused);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"99000"});
  ModMain::IsSameName = 1;  // names may repeat
  EXPECT_EQ(e->CommandOK_Click(), SaveResult::Closed);
  EXPECT_EQ(Name(Codeplug::Contacts(Data)[3].Name), "Pal");

  // The database checks its own entries.
  ModMain::IsSameName = 0;
  UseDb(100, "Far", 0, 5000);
  ui.Clear();
  e = Open(17, 1, 0);
  e->EditText(0, "5000");
  EXPECT_EQ(e->CommandOK_Click(), SaveResult::Refused);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"99001"});
  e->EditText(0, "77");  // the contact list's number is free in the database
  e->EditText(1, "Pal");
  EXPECT_EQ(e->CommandOK_Click(), SaveResult::Closed);
}

TEST_F(ContactEditor, SaveStoresEveryFieldAndEmptyingTheNumberDeletesTheEntry) {
  UseContact(0, "Group", 1, 9);
  Mod_Extended::ExtendedFlags.fill(1);
  auto e = Open(5, 2);
  EXPECT_EQ(Box(*e, 1), "Contact 1");  // a free entry offers a free default name
  EXPECT_EQ(e->Combo1[Core::kCallType].index, 1);
  e->EditText(0, "4711");
  for (int i = 2; i <= 6; ++i) e->EditText(i, "T" + std::to_string(i));
  e->EditText(3, "CALLSIGN");  // fills its 8 characters: no zero character
  ASSERT_EQ(e->CommandOK_Click(), SaveResult::Closed);
  const Contact& c = Codeplug::Contacts(Data)[1];
  EXPECT_EQ(c.Valid, 1);
  EXPECT_EQ(c.Code, 4711);
  EXPECT_EQ(Name(c.Name), "Contact 1");
  EXPECT_EQ(c.Name[9], u'\0');
  EXPECT_EQ(c.City[2], u'\0');
  EXPECT_EQ(c.City[3], u' ');
  EXPECT_EQ(Name(c.CallSign), "CALLSIGN");
  EXPECT_EQ(Name(c.Prov), "T4");
  EXPECT_EQ(Name(c.Country), "T5");
  EXPECT_EQ(Name(c.Remarks), "T6");

  // Emptying the number: out of use, the fields kept, no message.
  e = Open(5, 2);
  e->EditText(0, "");
  ASSERT_EQ(e->CommandOK_Click(), SaveResult::Closed);
  EXPECT_EQ(Codeplug::Contacts(Data)[1].Valid, 0);
  EXPECT_EQ(Codeplug::Contacts(Data)[1].Code, 4711);
  EXPECT_TRUE(ui.Texts().empty());
}

TEST_F(ContactEditor, TheOptionalBoxesFollowTheSwitchesAndShowOnlyTheEntrysOwnTexts) {
  UseContact(0, "Group", 1, 9).City.Set(std::string_view("Bonn"));
  Mod_Extended::ExtendedFlags[2] = 1;  // state only
  auto e = Open(5, 1);
  for (int i = 2; i <= 6; ++i) {
    EXPECT_EQ(e->Text1[static_cast<std::size_t>(i)].visible, i == 4) << i;
    EXPECT_EQ(e->Text1[static_cast<std::size_t>(i)].label.visible, i == 4) << i;
  }
  EXPECT_EQ(Box(*e, 2), "Bonn");
  // Next onto a free entry: nothing of the previous entry shows or is stored.
  e->EditText(4, "typed");
  ASSERT_EQ(e->Command_Next_Click(), SaveResult::Moved);
  EXPECT_EQ(Name(Codeplug::Contacts(Data)[0].Prov), "typed");
  for (int i = 2; i <= 6; ++i) EXPECT_EQ(Box(*e, i), "") << i;
  // The database shows all seven boxes.
  e = Open(17, 1);
  for (int i = 2; i <= 6; ++i) EXPECT_TRUE(e->Text1[static_cast<std::size_t>(i)].visible) << i;
}

TEST_F(ContactEditor, DatabasePagesGiveCaptionsAndMovesStayInsideThePage) {
  UseContact(0, "Group", 1, 9);
  auto e = Open(17, 1, 3);
  EXPECT_EQ(e->Caption, "20599---60001");
  EXPECT_EQ(e->EntryIndex(), 60000);
  EXPECT_FALSE(e->Command_Prev.enabled);
  EXPECT_EQ(Box(*e, 1), "Contact 1");
  EXPECT_EQ(e->Combo1[Core::kCallType].index, 0);  // a free database entry: private call
  e->EditText(0, "12");
  ASSERT_EQ(e->Command_Next_Click(), SaveResult::Moved);
  EXPECT_EQ(Codeplug::RX_Contacts(Data)[60000].Code, 12);
  EXPECT_EQ(Codeplug::RX_Contacts(Data)[60000].Valid, 1);
  EXPECT_EQ(Mod_Edit::CurRow[17], 2);
  EXPECT_EQ(e->Caption, "20599---60002");
  EXPECT_EQ(redrawn, std::vector<int>{170001});
  // The free entry after it offers the next free name.
  EXPECT_EQ(Box(*e, 1), "Contact 2");

  e = Open(17, 20000, 3);
  EXPECT_FALSE(e->Command_Next.enabled);
  EXPECT_TRUE(e->Command_Prev.enabled);
  e = Open(5, 10000);
  EXPECT_FALSE(e->Command_Next.enabled);
  EXPECT_EQ(e->Caption, "20500---10000");

  // A page or a row outside the database is taken as the nearest inside it.
  for (int page : {25, 300, -4}) {
    e = Open(17, 20000, page);
    EXPECT_GE(e->EntryIndex(), 0) << page;
    EXPECT_LT(e->EntryIndex(), 500000) << page;
  }
  e = Open(17, 99999, 24);
  EXPECT_EQ(e->EntryIndex(), 499999);
  e->EditText(0, "1");
  EXPECT_EQ(e->CommandOK_Click(), SaveResult::Closed);
  EXPECT_EQ(Codeplug::RX_Contacts(Data)[499999].Valid, 1);
}

TEST_F(ContactEditor, AContactListSaveRepairsTheReferencesToIt) {
  UseContact(0, "Group", 1, 9);
  UseContact(1, "Group2", 1, 10);
  GCall_List& g = Codeplug::GCalls(Data)[0];
  g.Valid = 1;
  g.G_Name.Set(std::string_view("RX"));
  g.G_Count = 2;
  g.G_Call[0] = 0;
  g.G_Call[1] = 1;
  // The second group call becomes a private call: the group list gives it up.
  auto e = Open(5, 2);
  e->ChooseCombo(Core::kCallType, 0);
  ASSERT_EQ(e->CommandOK_Click(), SaveResult::Closed);
  EXPECT_EQ(Codeplug::GCalls(Data)[0].G_Count, 1);
  EXPECT_EQ(Codeplug::GCalls(Data)[0].G_Call[0], 0);
  // A database save touches no reference.
  UseDb(0, "Group", 1, 9);
  Codeplug::GCalls(Data)[0].G_Count = 2;
  e = Open(17, 1);
  e->ChooseCombo(Core::kCallType, 0);
  ASSERT_EQ(e->CommandOK_Click(), SaveResult::Closed);
  EXPECT_EQ(Codeplug::GCalls(Data)[0].G_Count, 2);
}

TEST_F(ContactEditor, CancelAfterMovesKeepsWhatTheMovesStored) {
  UseContact(0, "Group", 1, 9);
  auto e = Open(5, 2);
  e->EditText(0, "100");
  ASSERT_EQ(e->Command_Next_Click(), SaveResult::Moved);
  e->EditText(0, "101");
  // Cancel: the dialog is dropped without a save.
  e.reset();
  EXPECT_EQ(Codeplug::Contacts(Data)[1].Code, 100);
  EXPECT_EQ(Codeplug::Contacts(Data)[2].Valid, 0);
  EXPECT_EQ(Mod_Edit::CurRow[5], 3);
}

}  // namespace
}  // namespace editors_test
