// The contact, receive group list, friends and talker alias dialogs, driven offscreen by
// objectName: the live data and the redrawn rows hold what the person did.
#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "../contact_editor_fixture.h"
#include "dialog_helpers.h"
#include "editors/editor_hooks.h"
#include "editors/frm_friend.h"
#include "editors/frm_txalias.h"
#include "editors/frm_x_contact.h"
#include "editors/frm_x_gcall.h"
#include "model/codeplug.h"

namespace editors_test {
namespace {

using dialog_test::Choose;
using dialog_test::Find;
using dialog_test::TypeAndLeave;

// Runs four editors against the live Data and checks what they leave there. Most tests go through
// WithModal: its zero-delay timer fires inside the event loop of the modal call, so the second
// lambda works the open dialog while the first is still blocked. Checks on stored records come
// after that call, once OK or Cancel has taken effect. The static helpers find widgets by object
// name and read tables through their models, with rows from zero. The base class collects redraw
// requests in rows as row plus 10000 times the list kind.
class ContactDialogTest : public dialog_test::RecordingRedraws<ContactEditorTest> {
 protected:
  // Pending events are processed after the click, so updates the handler has posted are done
  // before the next check.
  static void Click(QWidget* w, const char* name) {
    Find<QPushButton>(w, name)->click();
    QCoreApplication::processEvents();
  }
  // Selects rows of a table as the person would (the first becomes current).
  static void SelectRows(QWidget* w, const char* name, std::initializer_list<int> rowsToSelect) {
    auto* view = Find<QTableView>(w, name);
    auto* sel = view->selectionModel();
    sel->clearSelection();
    bool first = true;
    for (int r : rowsToSelect) {
      const QModelIndex i = view->model()->index(r, 0);
      // NoUpdate makes the row current without touching the selection, which the select call below
      // then extends row by row.
      if (first) sel->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
      sel->select(i, QItemSelectionModel::Select | QItemSelectionModel::Rows);
      first = false;
    }
  }
  static QString Cell(QWidget* w, const char* name, int row, int col) {
    auto* view = Find<QTableView>(w, name);
    return view->model()->index(row, col).data().toString();
  }
  static int RowsOf(QWidget* w, const char* name) { return Find<QTableView>(w, name)->model()->rowCount(); }
};

// Covers the same editor on two lists: kind 5 stores in Contacts, kind 17 in RX_Contacts.
TEST_F(ContactDialogTest, AContactIsEditedInTheListAndOnADatabasePage) {
  dialog_test::WithModal([] { ContactEditorWindows::Open(nullptr, 5, 2); },
                         [](QWidget* d) {
                           EXPECT_EQ(d->objectName(), "Frm_X_Contact");
                           // The title ends in the entry's number, counted from one.
                           EXPECT_EQ(d->windowTitle(), "20500---2");
                           // The optional boxes are off by the switches.
                           EXPECT_TRUE(Find<QLineEdit>(d, "TextBox1_2")->isHidden());
                           EXPECT_FALSE(Find<QLineEdit>(d, "TextBox1_1")->isHidden());
                           Choose(d, "ComboBox1_1", 0);
                           // Leading zeros go when the box is left, so 0042 reads 42 and is stored
                           // as the number 42.
                           TypeAndLeave(d, "TextBox1_0", "0042");
                           EXPECT_EQ(Find<QLineEdit>(d, "TextBox1_0")->text(), "42");
                           TypeAndLeave(d, "TextBox1_1", "Pal");
                           Choose(d, "ComboBox1_0", 1);
                           Click(d, "CommandOK");
                         });
  // Row 2 counts from one and is therefore record 1.
  EXPECT_EQ(Data.Contacts[1].Valid, 1);
  EXPECT_EQ(Data.Contacts[1].Code, 42);
  EXPECT_EQ(Data.Contacts[1].Call_Type, 0);
  EXPECT_EQ(Data.Contacts[1].Ring, 1);
  EXPECT_EQ(Name(Data.Contacts[1].Name), "Pal");
  // 50002 is kind 5 times 10000 plus row 2.
  EXPECT_EQ(rows.back(), 50002);

  // Database page 2, row 5; the all call locks the number box; Next moves within the page.
  rows.clear();
  // Pages count from zero and hold 20000 entries, so page 2, row 5 is entry 2 * 20000 + 5 = 40005,
  // stored at index 40004. The page must be set before the editor opens.
  Mod_Edit::CurContactPage = 2;
  dialog_test::WithModal([] { ContactEditorWindows::Open(nullptr, 17, 5); },
                         [](QWidget* d) {
                           EXPECT_EQ(d->windowTitle(), "20599---40005");
                           EXPECT_FALSE(Find<QLineEdit>(d, "TextBox1_6")->isHidden());
                           Choose(d, "ComboBox1_1", 2);
                           EXPECT_FALSE(Find<QLineEdit>(d, "TextBox1_0")->isEnabled());
                           EXPECT_FALSE(Find<QComboBox>(d, "ComboBox1_0")->isEnabled());
                           TypeAndLeave(d, "TextBox1_3", "DB0ALL");
                           // Next moves to entry 40006 with its boxes unlocked and its call sign
                           // empty. What was entered for 40005 stays stored although the visit
                           // ends with Cancel.
                           Click(d, "Command_Next");
                           EXPECT_EQ(d->windowTitle(), "20599---40006");
                           EXPECT_TRUE(Find<QLineEdit>(d, "TextBox1_0")->isEnabled());
                           EXPECT_EQ(Find<QLineEdit>(d, "TextBox1_3")->text(), "");
                           Click(d, "CommandCANCEL");
                         });
  const Contact& c = Data.RX_Contacts[40004];
  EXPECT_EQ(c.Valid, 1);
  // The number box was locked, so this value comes from choosing the all call: 16777215 is the
  // largest 24-bit number.
  EXPECT_EQ(c.Code, 16777215);
  EXPECT_EQ(c.Call_Type, 2);
  EXPECT_EQ(Name(c.CallSign), "DB0ALL");
  EXPECT_EQ(Data.RX_Contacts[40005].Valid, 0);
  // The redraws carry the row on the page, not the entry number: 17 * 10000 + 5, then + 6 for the
  // entry Next moved to.
  EXPECT_EQ(rows, (std::vector<int>{170005, 170006}));
}

// Contacts are put in out of order, so a list row and a contact index differ and a mix-up of the
// two would show.
TEST_F(ContactDialogTest, AGroupListIsBuiltByInAndOut) {
  Data.Contacts[0].Valid = 0;
  UseContact(0, "Delta", 1, 40);
  UseContact(1, "Alpha", 1, 10);
  UseContact(2, "Charlie", 1, 30);
  UseContact(3, "Bravo", 1, 20);
  dialog_test::WithModal([] { GCallEditorWindows::Open(nullptr, 3); },
                         [](QWidget* d) {
                           EXPECT_EQ(d->objectName(), "Frm_X_GCall");
                           EXPECT_EQ(Find<QLineEdit>(d, "Text1")->text(), "Group List 1");
                           ASSERT_EQ(RowsOf(d, "ListView1_0"), 4);
                           // The contacts were stored as Delta, Alpha, Charlie, Bravo but are
                           // listed as Alpha 10, Bravo 20, Charlie 30, Delta 40. Name and number
                           // give the same order here, so this does not tell which one sorts the
                           // list.
                           EXPECT_EQ(Cell(d, "ListView1_0", 0, 0), "Alpha");
                           EXPECT_EQ(Cell(d, "ListView1_0", 0, 1), "10");
                           SelectRows(d, "ListView1_0", {1, 3});  // Bravo, Delta
                           Click(d, "CommandIn");
                           EXPECT_EQ(RowsOf(d, "ListView1_0"), 2);
                           ASSERT_EQ(RowsOf(d, "ListView1_1"), 2);
                           EXPECT_EQ(Cell(d, "ListView1_1", 1, 0), "Delta");
                           // The right list now holds Bravo and Delta, so row 1 is Delta.
                           SelectRows(d, "ListView1_1", {1});
                           Click(d, "CommandOut");
                           EXPECT_EQ(RowsOf(d, "ListView1_1"), 1);
                           // Delta returns to its sorted place: the left list is Alpha, Charlie,
                           // Delta again.
                           EXPECT_EQ(Cell(d, "ListView1_0", 2, 0), "Delta");
                           TypeAndLeave(d, "Text1", "Local");
                           Click(d, "CommandOK");
                         });
  const GCall_List& g = Data.GCalls[2];
  EXPECT_EQ(g.Valid, 1);
  EXPECT_EQ(Name(g.G_Name), "Local");
  ASSERT_EQ(g.G_Count, 1);
  // A member is stored as the contact's index from zero; Bravo, the one left in the list, was put
  // at index 3.
  EXPECT_EQ(g.G_Call[0], 3);
  EXPECT_EQ(rows.back(), 150003);
}

// Two contacts share the number 5, which the dialog reports instead of showing the list.
TEST_F(ContactDialogTest, AGroupListThatCannotBeShownClosesByItselfWithoutSaving) {
  Data.Contacts[0].Valid = 0;
  UseContact(0, "One", 1, 5);
  UseContact(1, "Two", 1, 5);
  // A copy, not a reference, so that the comparison at the end can notice a change.
  const GCall_List before = Data.GCalls[0];
  // The dialog is built directly here, so the row that the other test passes to Open is set by
  // hand, before the constructor runs.
  Mod_Edit::CurRow[15] = 1;
  Frm_X_GCall d;
  EXPECT_EQ(d.exec(), QDialog::Rejected);  // the timer closes it
  EXPECT_EQ(ui.Texts().at(0), "Show Contact List Error:5\r\n12005 10500--1  10500--2");
  EXPECT_TRUE(Data.GCalls[0] == before);
}

// Moves one contact in and another out, so both directions of the MyFriend flag are checked after
// OK.
TEST_F(ContactDialogTest, FriendsAreSearchedAddedAndRemoved) {
  UseDb(4, "Anna", 0, 100, "DL1AA").MyFriend = 1;
  UseDb(9, "Bob", 0, 200, "G4BOB");
  dialog_test::WithModal([] { Frm_Friend(nullptr).exec(); },
                         [](QWidget* d) {
                           EXPECT_EQ(d->windowTitle(), "30900");
                           ASSERT_EQ(RowsOf(d, "ListView1_0"), 1);
                           // The first column is the database position from one: index 4 shows as
                           // 5.
                           EXPECT_EQ(Cell(d, "ListView1_0", 0, 0), "5");
                           EXPECT_EQ(Cell(d, "ListView1_0", 0, 1), "Anna");
                           // In stays disabled until a search has found somebody to add, and is
                           // disabled again once that contact is in the list.
                           EXPECT_FALSE(Find<QPushButton>(d, "CommandIn")->isEnabled());
                           // The search ignores case: bob finds Bob.
                           TypeAndLeave(d, "TextBox1_1", "bob");
                           Click(d, "Command_Search");
                           EXPECT_TRUE(Find<QPlainTextEdit>(d, "TextBox2")->toPlainText().contains("10503:Bob"));
                           Click(d, "CommandIn");
                           EXPECT_EQ(RowsOf(d, "ListView1_0"), 2);
                           EXPECT_FALSE(Find<QPushButton>(d, "CommandIn")->isEnabled());
                           // Row 0 is Anna; with her gone Bob moves up to row 0.
                           SelectRows(d, "ListView1_0", {0});
                           Click(d, "CommandOut");
                           EXPECT_EQ(RowsOf(d, "ListView1_0"), 1);
                           EXPECT_EQ(Cell(d, "ListView1_0", 0, 1), "Bob");
                           Click(d, "CommandOK");
                         });
  EXPECT_EQ(Data.RX_Contacts[4].MyFriend, 0);
  EXPECT_EQ(Data.RX_Contacts[9].MyFriend, 1);
}

// The first visit stores by OK, the second changes a list and cancels.
TEST_F(ContactDialogTest, TalkerAliasShowsTwoListsAndStoresOnOk) {
  dialog_test::WithModal([] { Frm_TxAlias(nullptr).exec(); },
                         [](QWidget* d) {
                           EXPECT_TRUE(Find<QComboBox>(d, "ComboBox1_0")->isHidden());
                           EXPECT_TRUE(Find<QLineEdit>(d, "TextBox1")->isHidden());
                           EXPECT_FALSE(Find<QComboBox>(d, "ComboBox1_2")->isHidden());
                           Choose(d, "ComboBox1_2", 2);
                           Choose(d, "ComboBox1_3", 1);
                           Click(d, "CommandOK");
                         });
  EXPECT_EQ(Data.TalkAliasData.SctRxTalkAliasDis, 2);
  EXPECT_EQ(Data.TalkAliasData.SctTalkAliasForm, 1);
  dialog_test::WithModal([] { Frm_TxAlias(nullptr).exec(); },
                         [](QWidget* d) {
                           // 0 differs from the stored 2, so a Cancel that still saved would fail
                           // the last check.
                           Choose(d, "ComboBox1_2", 0);
                           Click(d, "CommandCANCEL");
                         });
  EXPECT_EQ(Data.TalkAliasData.SctRxTalkAliasDis, 2);
}

}  // namespace
}  // namespace editors_test
