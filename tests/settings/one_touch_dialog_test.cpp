// The one-touch keys, status messages and quick calls without a window: the rows the three
// grids show, the locks of the key grid, the in-cell editors and what they store, the contact
// picker's answer, and OK and Cancel.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "editors/core/contact_picker.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/model_identity.h"
#include "model/records/data_head.h"
#include "model/records/lists.h"
#include "number_language_fixture.h"
#include "settings/one_touch_dialog.h"
#include "support/used_entries.h"

namespace settings_test {
namespace {

using Core = Frm_OneKey_Core;
using Strings = std::vector<std::string>;

// Drives the dialog core the way the form would, on the live codeplug in Data. A test first fills
// records through Key, Quick and Status, then calls Open, which loads them into the core's own
// Edit lists and cells. Dbl opens an in-cell editor, a Choose or Set call changes it, and a focus
// event or SaveCellEdit stores it in the Edit lists. The codeplug itself takes the result only on
// OK, so tests look at ed_ before OK and at the records after it.
class OneTouchDialogTest : public NumberLanguageTest {
 protected:
  // A text outside these ranges has no line in the language file, so a new text number used by the
  // dialog has to be added here. The call type texts used below are 20550 for call type 0 and
  // 20551 for call type 1.
  OneTouchDialogTest() : NumberLanguageTest({{20550, 20552}, {30068, 30073}, {30300, 30385}, {90000, 90001}}) {}

  // Keys count from 1 as the grid rows do, so Key(1) is array element 0 and Key(0) would index out
  // of range. The reference is to the live record, not to the dialog's working copy.
  static OneKeys& Key(int k) { return Codeplug::DataHead(Data).OneKeyList[static_cast<std::size_t>(k - 1)]; }
  static QiuckCall& Quick(int n) { return Codeplug::DataHead(Data).QuickCallList[static_cast<std::size_t>(n - 1)]; }
  static StatusInformation& Status(int n) { return Codeplug::DataHead(Data).StatusInfoList[static_cast<std::size_t>(n - 1)]; }
  // A key that calls a contact (1-based position + 1) with a call kind.
  static void ContactKey(int k, int32_t callList, int16_t callKind, int16_t content = 0) {
    // The fields are set by position: kind 0 is a call and target kind 2 is a contact. A callList
    // of 11 therefore means the contact at index 10, and 0 means no contact.
    Key(k) = OneKeys{0, 0, 2, callList, callKind, content, -1, -1};
  }

  // Each call replaces the previous core, so a reference kept from an earlier Open is dangling
  // afterwards. Records have to be prepared before the call.
  Core& Open() {
    ed_ = std::make_unique<Core>();
    // The hook reads picker_ only when the picker is shown, so a test can set or replace the
    // answer after Open. With an empty picker_ the picker closes without a choice.
    ed_->ShowContactPicker = [this] {
      ++pickerShown_;
      if (picker_) picker_();
    };
    ed_->Form_Load();
    return *ed_;
  }
  // A double click on cell (row, col) of grid g.
  void Dbl(int g, int row, int col) {
    // OpenEditor gets only the grid and works on its current cell, so the cell has to be set
    // first.
    ed_->SetCurrentCell(g, row, col);
    ed_->OpenEditor(g);
  }
  const std::string& Cell(int g, int row, int col) const {
    return ed_->Cells[static_cast<std::size_t>(g)][static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
  }
  // The lock table belongs to the key grid alone (grid 2) and is indexed by grid row and column,
  // with the header row and title column counted.
  bool Locked(int row, int col) const { return ed_->Locked[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]; }
  // Gives columns 1 to 6 as "L" for locked and "o" for open, in the order kind, menu, target kind,
  // target, call kind, content.
  Strings LocksOf(int row) const {
    Strings s;
    for (int c = 1; c <= 6; ++c) s.push_back(Locked(row, c) ? "L" : "o");
    return s;
  }
  // Covers all four editor forms: the shared lists, the offered call kinds, the text box and the
  // contact button. A new editor frame must be added here, or the checks that nothing opened would
  // miss it.
  bool AnyEditorShown() const {
    bool any = ed_->Frame_Combo2 || ed_->Frame_Text1 || ed_->Frame_Command_Contact;
    for (bool f : ed_->Frame_Combo1) any |= f;
    return any;
  }

  std::unique_ptr<Core> ed_;
  std::function<void()> picker_;
  int pickerShown_ = 0;
};

TEST_F(OneTouchDialogTest, NewCodeplugRowsAndKeyNames) {
  Core& ed = Open();
  EXPECT_EQ(ed.Caption, "30300");
  EXPECT_EQ(ed.TabCaption, (std::array<std::string, 3>{"30301", "30302", "30303"}));
  EXPECT_EQ(ed.Cells[0][0], (Strings{"30310", "30311", "30312"}));
  EXPECT_EQ(ed.Cells[1][0], (Strings{"30320", "30321"}));
  EXPECT_EQ(ed.Cells[2][0], (Strings{"30330", "30331", "30332", "30333", "30334", "30335", "30336"}));
  EXPECT_EQ(ed.Cells[0][4], (Strings{"4", "30350", "30350"}));
  EXPECT_EQ(ed.Cells[1][32], (Strings{"32", ""}));
  // Rows 7 to 16 are text 30304 with a digit appended, so "303040" is key 0 in row 7 and "303049"
  // is key 9 in row 16. They are not text numbers of their own.
  const std::pair<int, const char*> names[] = {{1, "30068"}, {6, "30073"}, {7, "303040"}, {16, "303049"},
                                               {17, "30304*"}, {18, "30304#"}, {19, "P1"}, {24, "P6"}};
  for (const auto& [row, name] : names) EXPECT_EQ(Cell(2, row, 0), name) << row;
  for (int row = 1; row <= 24; ++row) {
    SCOPED_TRACE(row);
    // The default menus start again after 13 keys: row 13 shows 30382, and row 14 gives 30369 + 14
    // - 13 = 30370 again.
    const std::string menu = N(row <= 13 ? 30369 + row : 30369 + row - 13);
    EXPECT_EQ(ed.Cells[2][static_cast<std::size_t>(row)],
              (Strings{Cell(2, row, 0), "30355", menu, "30356", "30350", "30350", "30350"}));
    EXPECT_EQ(LocksOf(row), (Strings{"o", "o", "L", "L", "L", "L"})) << "only kind and menu open";
  }
  // The menu list: none, entries 1 to 13, then 14 and 15.
  EXPECT_EQ(ed.ComboBox1[3].items.size(), 16u);
  // The texts skip a number here: item 13 is 30382, but 30383 belongs to the call kind list, so
  // item 14 is 30384.
  EXPECT_EQ(ed.ComboBox1[3].items[14], "30384");
  // The position in this list is the stored CallKind, and the order is not that of the text
  // numbers: 30383 stands at position 3, between 30359 and 30360.
  EXPECT_EQ(ed.ComboBox1[6].items, (Strings{"30350", "30358", "30359", "30383", "30360", "30361", "30362"}));
}

TEST_F(OneTouchDialogTest, LocksFollowKindTargetAndCallKind) {
  struct Case {
    int16_t kind, attr, callKind;
    Strings locks;   // columns 1..6
  };
  // A menu key opens only the menu column. For a call, target kind 0 leaves the target locked, 1
  // opens it, and 2 also opens the call kind. The content opens only for call kinds 4 and 6, so
  // {0, 2, 4} opens everything but the menu.
  const Case cases[] = {
      {1, 0, 4, {"o", "o", "L", "L", "L", "L"}},
      {1, 2, 6, {"o", "o", "L", "L", "L", "L"}},
      {0, 0, 4, {"o", "L", "o", "L", "L", "L"}},
      {0, 1, 4, {"o", "L", "o", "o", "L", "L"}},
      {0, 2, 1, {"o", "L", "o", "o", "o", "L"}},
      {0, 2, 3, {"o", "L", "o", "o", "o", "L"}},
      {0, 2, 4, {"o", "L", "o", "o", "o", "o"}},
      {0, 2, 6, {"o", "L", "o", "o", "o", "o"}},
      {0, 2, 0, {"o", "L", "o", "o", "o", "L"}},
      {0, 2, 5, {"o", "L", "o", "o", "o", "L"}},
      {0, 2, 99, {"o", "L", "o", "o", "o", "L"}},
      // Values outside the lists change no lock: the cells stay as the grid opened them.
      {0, 3, 4, {"o", "L", "o", "o", "o", "o"}},
      {0, -1, 4, {"o", "L", "o", "o", "o", "o"}},
      {5, 2, 4, {"o", "o", "o", "o", "o", "o"}},
      {-2, 0, 0, {"o", "o", "o", "o", "o", "o"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Kind " << c.kind << " CallAttr " << c.attr << " CallKind " << c.callKind);
    Key(3) = OneKeys{c.kind, 2, c.attr, 0, c.callKind, 0, -1, -1};
    Open();
    EXPECT_EQ(LocksOf(3), c.locks);
    // A locked cell opens nothing; an open one of the kind column always does.
    for (int col = 1; col <= 6; ++col) {
      Dbl(2, 3, col);
      if (Locked(3, col)) {
        EXPECT_FALSE(AnyEditorShown()) << "column " << col;
      }
      // Without this an editor opened by one column would still be shown when the next, locked
      // column is checked.
      ed_->HideEditors();
    }
  }
}

TEST_F(OneTouchDialogTest, ChangingAKeyByItsEditorsUnlocksItsColumns) {
  Core& ed = Open();
  // Header row and title column open nothing.
  Dbl(2, 0, 1);
  Dbl(2, 1, 0);
  EXPECT_FALSE(AnyEditorShown());
  EXPECT_EQ(ed.EditGrid, -1);

  Dbl(2, 2, 1);
  EXPECT_TRUE(ed.Frame_Combo1[2]);
  EXPECT_EQ(ed.ComboBox1[2].Text(), "30355");
  EXPECT_EQ(ed.FocusRequest, Core::Focus::Combo1);
  EXPECT_EQ(ed.FocusCombo1, 2);
  // List 2 holds the key kinds, and item 0 is a call. Choosing changes only the list; the focus
  // event on the next line stores it and sets the locks anew.
  ed.ChooseCombo1(2, 0);   // a call
  ed.Grid_GotFocus(2);
  EXPECT_FALSE(ed.Frame_Combo1[2]);
  EXPECT_EQ(ed.EditOneKeyList[1].Kind, 0);
  EXPECT_EQ(LocksOf(2), (Strings{"o", "L", "o", "o", "L", "L"})) << "the stored quick call target kind";

  Dbl(2, 2, 3);
  // List 4 holds the target kinds: 0 none, 1 quick call, 2 contact. Choosing none locks the target
  // column again, and choosing a contact opens the call kind as well.
  ed.ChooseCombo1(4, 0);
  ed.SaveCellEdit();
  EXPECT_EQ(LocksOf(2), (Strings{"o", "L", "o", "L", "L", "L"}));
  Dbl(2, 2, 3);
  ed.ChooseCombo1(4, 2);
  ed.SaveCellEdit();
  EXPECT_EQ(LocksOf(2), (Strings{"o", "L", "o", "o", "o", "L"}));
  EXPECT_EQ(ed.EditOneKeyList[1].CallList, 0);

  // The menu column of a menu key.
  Dbl(2, 5, 2);
  // MenuType is the position in the menu list, so item 15 is stored as 15 although its text is
  // 30385.
  ed.ChooseCombo1(3, 15);
  ed.SaveCellEdit();
  EXPECT_EQ(ed.EditOneKeyList[4].MenuType, 15);
  EXPECT_EQ(Cell(2, 5, 2), "30385");
  // A second save changes nothing more: the editor is hidden.
  ed.ChooseCombo1(3, 2);
  ed.SaveCellEdit();
  EXPECT_EQ(ed.EditOneKeyList[4].MenuType, 15);
}

TEST_F(OneTouchDialogTest, CallKindsFollowTheirContact) {
  // The index is one less than the key's CallList: index 10 is reached by CallList 11. The live
  // contact is kept by reference so that its call type can be changed further down.
  Contact& group = TestSupport::UseContactAt(10, 9001, 1, "Team");
  TestSupport::UseContactAt(11, 42, 0, "Anna");
  TestSupport::UseContactAt(12, 16777215, 2, "All");
  ContactKey(1, 11, 1);   // group call kind for the group contact
  ContactKey(2, 12, 1);   // private contact: kind 2
  ContactKey(3, 13, 2);   // all call: kind 3
  ContactKey(4, 14, 3);   // contact slot not in use: 0
  ContactKey(5, 0, 2);    // no contact: 0
  ContactKey(6, 20000, 1);  // beyond the list
  ContactKey(7, -7, 3);
  ContactKey(8, 12, 4, 3);  // a message kind stays
  Key(9) = OneKeys{1, 2, 2, 12, 3, 0, -1, -1};   // a menu key keeps its call kind
  Core& ed = Open();
  // Call type 1 gives kind 1, type 0 gives kind 2 and type 2 gives kind 3. Key 2, for example, is
  // stored with kind 1 but its contact has type 0, so loading turns it into 2.
  const std::pair<int, int> want[] = {{1, 1}, {2, 2}, {3, 3}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 4}, {9, 3}};
  for (const auto& [key, kind] : want) {
    EXPECT_EQ(ed.EditOneKeyList[static_cast<std::size_t>(key - 1)].CallKind, kind) << "key " << key;
    EXPECT_EQ(Cell(2, key, 5), ed.ComboBox1[6].items[static_cast<std::size_t>(kind)]) << "key " << key;
  }
  EXPECT_EQ(Cell(2, 1, 4), "Team");
  EXPECT_EQ(ed.RowContactCode[0], 9001);
  EXPECT_EQ(ed.RowContactTypeText[0], "20551");
  EXPECT_EQ(Cell(2, 4, 4), "") << "a contact target not in use shows an empty name";
  // The row arrays count from 0, so index 3 is key 4. A code of -1 says that no contact stands
  // behind the row.
  EXPECT_EQ(ed.RowContactCode[3], -1);
  EXPECT_EQ(Cell(2, 5, 4), "30350");

  // The contact changed elsewhere: the next opening re-derives, and OK stores what it shows.
  ed.CommandCancel_Click();
  group.Call_Type = 0;
  // Index 11 is the contact key 2 calls by CallList 12. Taking it out of use makes the next load
  // derive kind 0.
  Codeplug::Contacts(Data)[11].Valid = 0;
  Core& again = Open();
  EXPECT_EQ(Cell(2, 1, 5), "30359");
  again.CommandOK_Click();
  EXPECT_EQ(Key(1).CallKind, 2);
  EXPECT_EQ(Key(2).CallKind, 0) << "its contact is gone";
  EXPECT_EQ(Key(8).CallKind, 4);
  EXPECT_EQ(Key(9).CallKind, 3);
}

TEST_F(OneTouchDialogTest, CallKindListOffersTheContactsKind) {
  TestSupport::UseContactAt(0, 5, 1, "G");
  TestSupport::UseContactAt(1, 6, 0, "P");
  TestSupport::UseContactAt(2, 7, 2, "A");
  struct Case {
    int32_t callList;
    int16_t callKind;
    Strings offered;
    std::string chosen;
  };
  // The offered list is none, the one kind that fits the contact, and the three message kinds.
  // Without a contact in use, as for CallList 9 or 0, the second entry drops out and the later
  // positions move up by one.
  const Case cases[] = {
      {1, 4, {"30350", "30358", "30360", "30361", "30362"}, "30360"},
      {2, 2, {"30350", "30359", "30360", "30361", "30362"}, "30359"},
      {3, 6, {"30350", "30383", "30360", "30361", "30362"}, "30362"},
      {9, 5, {"30350", "30360", "30361", "30362"}, "30361"},
      {0, 0, {"30350", "30360", "30361", "30362"}, "30350"},
      {1, 77, {"30350", "30358", "30360", "30361", "30362"}, "30350"},   // a kind without an item shows none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "CallList " << c.callList << " CallKind " << c.callKind);
    ContactKey(4, c.callList, c.callKind);
    Core& ed = Open();
    Dbl(2, 4, 5);
    ASSERT_TRUE(ed.Frame_Combo2);
    EXPECT_EQ(ed.ComboBox2.items, c.offered);
    EXPECT_EQ(ed.ComboBox2.Text(), c.chosen);
    // Saving reads the position in the full list, so both lists must show the same kind from the
    // moment the editor opens.
    EXPECT_EQ(ed.ComboBox1[6].Text(), c.chosen) << "the full list follows the offered one";
  }
  // A choice of the last kind offered stores its position in the full list.
  ContactKey(4, 2, 2, 9);
  Core& ed = Open();
  Dbl(2, 4, 5);
  // Position 4 of the five offered items is 30362, which is position 6 in the full list. Storing
  // the offered position itself would give the wrong call kind.
  ed.ChooseCombo2(4);
  EXPECT_EQ(ed.ComboBox1[6].index, 6);
  ed.Command_GotFocus();
  EXPECT_EQ(ed.EditOneKeyList[3].CallKind, 6);
  EXPECT_EQ(ed.EditOneKeyList[3].Content_ID, 9) << "a change of call kind keeps the content";
  EXPECT_FALSE(Locked(4, 6));
}

TEST_F(OneTouchDialogTest, TargetKindChangeKeepsOrClearsTheTarget) {
  // UseContactAt counts from 0 and Quick from 1, so contact 3 and quick call 3 are both in use.
  // The same CallList is therefore valid under either target kind.
  TestSupport::UseContactAt(2, 300, 0, "C3");
  Quick(3).Kind = 1;
  struct Case {
    int16_t attr;
    int32_t callList;
    int newAttr;
    int32_t kept;
  };
  // The number survives a change of target kind if the new kind has an entry in use at that place,
  // otherwise it becomes 0. With {2, 2, 1, 0}, contact 2 turns into quick call 2, which is not in
  // use, so 0 is stored.
  const Case cases[] = {
      {2, 3, 1, 3},     // quick call 3 in use: the contact number now names it
      {2, 2, 1, 0},
      {1, 3, 2, 3},     // contact 3 in use
      {1, 4, 2, 0},
      {1, 3, 0, 0},
      {2, 3, 2, 3},
      {2, 10001, 2, 0},
      {1, -2, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.attr << "/" << c.callList << " -> " << c.newAttr);
    Key(1) = OneKeys{0, 0, c.attr, c.callList, 0, 0, -1, -1};
    Core& ed = Open();
    Dbl(2, 1, 3);
    ed.ChooseCombo1(4, c.newAttr);
    ed.SaveCellEdit();
    EXPECT_EQ(ed.EditOneKeyList[0].CallAttr, c.newAttr);
    EXPECT_EQ(ed.EditOneKeyList[0].CallList, c.kept);
  }
}

TEST_F(OneTouchDialogTest, QuickCallTargetsAndContents) {
  Quick(2).Kind = 3;
  Quick(4).Kind = 1;
  // A negative kind counts as not in use, just like 0, so quick call 1 is missing from the target
  // list below.
  Quick(1).Kind = -1;
  Codeplug::PreSMSs(Data)[0].Valid = 1;
  Codeplug::PreSMSs(Data)[0].Context.Set(u"Hello\r\nthere");
  Codeplug::PreSMSs(Data)[2].Valid = 1;
  Status(5).Valid = 1;
  Status(5).Content.Set(u"On my way\0");
  // Status message 6 has a text but is not marked valid. The mark decides, not the text, so it is
  // neither shown nor offered.
  Status(6).Content.Set("old");
  Key(1) = OneKeys{0, 0, 1, 2, 0, 0, -1, -1};
  Key(2) = OneKeys{0, 0, 1, 3, 0, 0, -1, -1};   // quick call 3 is none
  Key(3) = OneKeys{0, 0, 1, 9, 0, 0, -1, -1};
  TestSupport::UseContactAt(0, 1, 0, "P");
  ContactKey(4, 1, 4, 1);
  ContactKey(5, 1, 6, 5);
  ContactKey(6, 1, 6, 6);    // a status message not in use
  ContactKey(7, 1, 4, 101);
  ContactKey(8, 1, 2, 1);    // content without a message kind
  Key(9) = OneKeys{0, 0, 9, 5, 0, 0, -1, -1};   // a target kind outside the list
  Core& ed = Open();
  EXPECT_EQ(Cell(2, 1, 4), "QuickCall 2");
  EXPECT_EQ(Cell(2, 2, 4), "30350");
  EXPECT_EQ(Cell(2, 3, 4), "30350");
  // A line break in a message would not fit a one-line cell, so carriage return and line feed
  // together appear as a single bar.
  EXPECT_EQ(Cell(2, 4, 6), "Hello|there");
  EXPECT_EQ(Cell(2, 5, 6), "On my way");
  EXPECT_EQ(Cell(2, 6, 6), "30350");
  EXPECT_EQ(Cell(2, 7, 6), "30350");
  EXPECT_EQ(Cell(2, 8, 6), "30350");
  EXPECT_EQ(Cell(2, 9, 4), "");
  EXPECT_EQ(Cell(2, 9, 3), "30350");

  EditView::Combo list;
  ed.ShowCBL_QCall(list);
  EXPECT_EQ(list.items, (Strings{"30350", "QuickCall 2", "QuickCall 4"}));
  // Call kind 4 lists the preset messages and 6 the status messages, by number and only those in
  // use. Kind 5 takes no content and gets the none entry alone.
  ed.InitCBList_Content(list, 4);
  EXPECT_EQ(list.items, (Strings{"30350", "1", "3"}));
  ed.InitCBList_Content(list, 6);
  EXPECT_EQ(list.items, (Strings{"30350", "5"}));
  ed.InitCBList_Content(list, 5);
  EXPECT_EQ(list.items, (Strings{"30350"}));

  // The target editor: the quick call in use chosen by its number, the none entry clears it.
  Dbl(2, 1, 4);
  ASSERT_TRUE(ed.Frame_Combo1[5]);
  EXPECT_EQ(ed.ComboBox1[5].Text(), "QuickCall 2");
  // The list holds none, QuickCall 2 and QuickCall 4, so item 2 stores 4: the number in the item
  // counts, not its position.
  ed.ChooseCombo1(5, 2);
  ed.SaveCellEdit();
  EXPECT_EQ(ed.EditOneKeyList[0].CallList, 4);
  Dbl(2, 2, 4);
  EXPECT_EQ(ed.ComboBox1[5].index, 0) << "a target not in use preselects none";
  // Leaving the editor without a choice still stores what it shows, so the stale target 3 becomes
  // 0.
  ed.SaveCellEdit();
  EXPECT_EQ(ed.EditOneKeyList[1].CallList, 0);

  // The content editor opens for messages only; its none entry stores 0.
  Dbl(2, 8, 6);
  EXPECT_FALSE(AnyEditorShown());
  Dbl(2, 4, 6);
  ASSERT_TRUE(ed.Frame_Combo1[7]);
  EXPECT_EQ(ed.ComboBox1[7].Text(), "1");
  ed.ChooseCombo1(7, 2);
  ed.SaveCellEdit();
  EXPECT_EQ(ed.EditOneKeyList[3].Content_ID, 3);
  Dbl(2, 6, 6);
  EXPECT_EQ(ed.ComboBox1[7].Text(), "30350") << "content no longer in use";
  ed.SaveCellEdit();
  EXPECT_EQ(ed.EditOneKeyList[5].Content_ID, 0);
}

TEST_F(OneTouchDialogTest, QuickCallKindChangeKeepsOrClearsTheId) {
  auto& two = Codeplug::DataHead(Data).Tone2SetData.Inf;
  two[19].Valid = 1;
  auto& five = Codeplug::DataHead(Data).Tone5SetData.Info;
  // All entries are first taken out of use, so that exactly codes 3 and 20 are offered whatever a
  // new codeplug contains.
  for (auto& e : five) e.Valid = 0;
  five[19].Valid = 1;
  five[2].Valid = 1;
  Codeplug::DataHead(Data).DTMFSetData.DTMFEncInfo[4].Length = 2;
  struct Case {
    int newKind;
    int16_t id;
  };
  // Every pass starts from kind 2 with ID 20. The ID stays if the new kind has code 20 in use, as
  // kind 3 does through index 19, and falls to 0 for kind 1, where nothing is in use at 20.
  const Case cases[] = {{1, 0}, {3, 20}, {0, 0}, {2, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.newKind);
    // The record is set again for each pass, because the opening that follows reads it from the
    // codeplug.
    Quick(1) = QiuckCall{2, 20};
    Core& ed = Open();
    EXPECT_EQ(Cell(0, 1, 1), "30352");
    EXPECT_EQ(Cell(0, 1, 2), "20");
    Dbl(0, 1, 1);
    ASSERT_TRUE(ed.Frame_Combo1[0]);
    EXPECT_EQ(ed.ComboBox1[0].index, 2);
    ed.ChooseCombo1(0, c.newKind);
    ed.Grid_GotFocus(0);
    EXPECT_EQ(ed.EditQuickCallList[0].Kind, c.newKind);
    EXPECT_EQ(ed.EditQuickCallList[0].Call_ID, c.id);
    EXPECT_EQ(Cell(0, 1, 2), c.id > 0 ? N(c.id) : "30350");
  }
  // The ID editor: only for a kind, and only the codes in use.
  Quick(2) = QiuckCall{0, 4};
  Quick(3) = QiuckCall{3, 7};
  Core& ed = Open();
  Dbl(0, 2, 2);
  EXPECT_FALSE(AnyEditorShown());
  Dbl(0, 3, 2);
  ASSERT_TRUE(ed.Frame_Combo1[1]);
  EXPECT_EQ(ed.ComboBox1[1].items, (Strings{"30350", "3", "20"}));
  EXPECT_EQ(ed.ComboBox1[1].index, 0) << "ID 7 is not in use";
  // A click on the tab control also ends an edit. The editor showed none for the unused ID 7, so 0
  // replaces it.
  ed.SSTab1_GotFocus();
  EXPECT_EQ(ed.EditQuickCallList[2].Call_ID, 0);
  EXPECT_EQ(Cell(0, 3, 2), "30350");
  Dbl(0, 3, 2);
  ed.ChooseCombo1(1, 2);
  ed.Grid_GotFocus(0);
  EXPECT_EQ(ed.EditQuickCallList[2].Call_ID, 20);
}

TEST_F(OneTouchDialogTest, StatusTexts) {
  Status(3).Valid = 1;
  Status(3).Content.Set("Busy");
  Core& ed = Open();
  EXPECT_EQ(Cell(1, 3, 1), "Busy");
  Dbl(1, 3, 1);
  ASSERT_TRUE(ed.Frame_Text1);
  EXPECT_EQ(ed.TextBox1, "Busy");
  EXPECT_EQ(ed.FocusRequest, Core::Focus::Text1);
  ed.SetTextBox1("  Lunch  ");
  ed.Grid_GotFocus(1);
  // A reference into the working list, so the checks after the second edit see the new state. It
  // holds as long as Open is not called again.
  const StatusInformation& s = ed.EditStatusInfoList[2];
  EXPECT_EQ(s.Valid, 1);
  EXPECT_EQ(ModShowFreFun::RTrimNul(s.Content), "  Lunch") << "leading blanks stay, trailing ones go";
  // The two leading blanks and "Lunch" fill characters 0 to 6, a zero character follows at 7, and
  // the rest of the field is padded with blanks.
  EXPECT_EQ(s.Content[7], u'\0');
  EXPECT_EQ(s.Content[8], u' ');
  EXPECT_EQ(s.ID, 3);
  // Cleared: not in use, the cell empty, the old text kept.
  Dbl(1, 3, 1);
  ed.SetTextBox1("   ");
  // A text of blanks alone counts as cleared.
  ed.Grid_GotFocus(1);
  EXPECT_EQ(s.Valid, 0);
  EXPECT_EQ(ModShowFreFun::RTrimNul(s.Content), "  Lunch");
  EXPECT_EQ(Cell(1, 3, 1), "");
  // A full 32 characters keep no room for the zero character.
  Dbl(1, 4, 1);
  ed.SetTextBox1(std::string(32, 'x'));
  ed.CommandOK_Click();
  EXPECT_EQ(Status(4).Valid, 1);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Status(4).Content), std::string(32, 'x'));
}

TEST_F(OneTouchDialogTest, StatusTextIsCutAtThirtyTwoBytes) {
  const std::string saved = ModMain::SysLCID;
  // The locale setting is global and the fixture does not reset it, so the test puts the old value
  // back at its end. Under this setting the Chinese character counts as two bytes.
  ModMain::SysLCID = "804";
  Core& ed = Open();
  std::string seventeen;
  for (int i = 0; i < 17; ++i) seventeen += "中";
  // The limit counts two bytes per character, 17 × 2 = 34, while the test string is UTF-8 with
  // three bytes each. The 16 characters that fit are therefore 16 × 3 = 48 bytes of the string.
  EXPECT_EQ(ed.SetTextBox1(seventeen), seventeen.substr(0, 16 * 3)) << "34 bytes: cut to 32 at a whole character";
  // The text is 1 + 31 + 2 = 34 bytes long. Trimming leaves 33, and since a cut at 32 would split
  // the last character, that character goes entirely.
  EXPECT_EQ(ed.SetTextBox1(" " + std::string(31, 'a') + "中"), std::string(31, 'a')) << "blanks trimmed, then cut";
  EXPECT_EQ(ed.SetTextBox1(" ab "), " ab ") << "short texts stay as typed";
  ModMain::SysLCID = saved;
}

TEST_F(OneTouchDialogTest, ContactPickerAnswer) {
  TestSupport::UseContactAt(0, 100, 1, "Team");
  TestSupport::UseContactAt(1, 200, 0, "Bob");
  TestSupport::UseContactAt(2, 100, 1, "Team copy");   // the same number and call type
  ContactKey(1, 1, 1);
  ContactKey(2, 3, 1);
  Core& ed = Open();
  Dbl(2, 1, 4);
  ASSERT_TRUE(ed.Frame_Command_Contact);
  EXPECT_EQ(ed.Command_Contact.caption, "Team");
  EXPECT_EQ(ed.Command_Contact.toolTip, "100 20551");

  // The picker sees the button's contact and offers none; Bob is chosen.
  picker_ = [] {
    EXPECT_TRUE(Picker::PickerOfferNone);
    EXPECT_EQ(Picker::PickerContactName, "Team");
    EXPECT_EQ(Picker::PickerContactId, 100);
    EXPECT_EQ(Picker::PickerCallTypeText, "20551");
    EXPECT_FALSE(Picker::PickerChosen);
    Picker::PickerContactName = "Bob";
    Picker::PickerContactId = 200;
    Picker::PickerCallTypeText = "20550";
    Picker::PickerChosen = true;
  };
  ed.Command_Contact_Click();
  EXPECT_EQ(pickerShown_, 1);
  EXPECT_EQ(ed.Command_Contact.caption, "Bob");
  EXPECT_EQ(ed.Command_Contact.toolTip, "200 20550");
  // The row's contact code follows the answer at once, while CallList waits until the editor is
  // left.
  EXPECT_EQ(ed.RowContactCode[0], 200);
  EXPECT_EQ(ed.EditOneKeyList[0].CallList, 1) << "stored only when the editor is left";
  ed.Grid_GotFocus(2);
  EXPECT_EQ(ed.EditOneKeyList[0].CallList, 2);
  EXPECT_EQ(Cell(2, 1, 4), "Bob");
  EXPECT_EQ(ed.EditOneKeyList[0].CallKind, 2) << "re-derived for the new contact";

  // Closed without a choice: the contact shown is found again by number and call type.
  picker_ = [] { Picker::PickerContactName = "ignored"; };
  Dbl(2, 2, 4);
  EXPECT_EQ(ed.Command_Contact.caption, "Team copy");
  ed.Command_Contact_Click();
  EXPECT_EQ(ed.Command_Contact.caption, "Team copy");
  ed.Grid_GotFocus(2);
  // Key 2 pointed to contact 3. Contact 1 has the same number 100 and call type 1 and is found
  // first, so CallList moves from 3 to 1 although nothing was chosen.
  EXPECT_EQ(ed.EditOneKeyList[1].CallList, 1) << "the first contact of that number and type";

  // The none entry clears the target.
  picker_ = [] {
    Picker::PickerContactName = "30350";
    Picker::PickerContactId = -1;
    Picker::PickerCallTypeText.clear();
    Picker::PickerChosen = true;
  };
  Dbl(2, 2, 4);
  ed.Command_Contact_Click();
  ed.CommandOK_Click();
  EXPECT_EQ(Key(2).CallList, 0);
  EXPECT_EQ(Key(1).CallList, 2);
}

TEST_F(OneTouchDialogTest, OkStoresTheOpenEditorAndCancelChangesNoByte) {
  Key(3) = OneKeys{7, -4, 9, -100000, 88, -3, 5, 6};   // nonsense stays nonsense on Cancel
  Quick(2) = QiuckCall{9, -1};
  // Characters behind the zero character are not shown, but they belong to the record, and the
  // byte comparison below covers them.
  Status(1).Content.Set(u"abc\0xyz");
  // These are copies by value of the whole arrays, which is why sizeof gives the full length for
  // the comparisons.
  const auto keys = Codeplug::DataHead(Data).OneKeyList;
  const auto quick = Codeplug::DataHead(Data).QuickCallList;
  const auto status = Codeplug::DataHead(Data).StatusInfoList;

  Core& ed = Open();
  EXPECT_EQ(Cell(2, 3, 1), "30354") << "an out-of-range kind shows the first item";
  EXPECT_EQ(Cell(2, 3, 2), "30350");
  EXPECT_EQ(Cell(2, 3, 4), "30350");
  EXPECT_EQ(Cell(0, 2, 1), "30350");
  Dbl(2, 1, 1);
  ed.ChooseCombo1(2, 0);
  ed.Grid_GotFocus(2);
  Dbl(1, 2, 1);
  ed.SetTextBox1("x");
  // At this point the key kind is already stored in the working list, while the status text is
  // still in its open editor. Cancel has to drop both.
  ed.CommandCancel_Click();
  EXPECT_TRUE(ed.Unloaded);
  EXPECT_EQ(std::memcmp(Codeplug::DataHead(Data).OneKeyList.data(), keys.data(), sizeof keys), 0);
  EXPECT_EQ(std::memcmp(Codeplug::DataHead(Data).QuickCallList.data(), quick.data(), sizeof quick), 0);
  EXPECT_EQ(std::memcmp(Codeplug::DataHead(Data).StatusInfoList.data(), status.data(), sizeof status), 0);

  // OK with the editor still open (OK by Enter never takes the focus): the editor is stored.
  Core& ok = Open();
  Dbl(1, 2, 1);
  ok.SetTextBox1("Ready");
  ok.CommandOK_Click();
  EXPECT_EQ(Status(2).Valid, 1);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Status(2).Content), "Ready");
  EXPECT_EQ(Key(3).Call_ID_Index, 5) << "working fields are carried";
  EXPECT_EQ(Key(3).Content_Index, 6);
  // OK leaves the out-of-range target of a key that was not edited as it was, although its cell
  // showed the none text.
  EXPECT_EQ(Key(3).CallList, -100000);
}

}  // namespace
}  // namespace settings_test
