// The row editors of one record as windows, opened as the grid double click opens them and
// driven offscreen through their objectNames.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <set>

#include "../record_editor_fixture.h"
#include "dialog_helpers.h"
#include "editors/editor_hooks.h"
#include "editors/frm_list_editor.h"
#include "model/codeplug_access.h"

namespace editors_test {
namespace {

using dialog_test::Choose;
using dialog_test::Find;
using dialog_test::TypeAndLeave;

// Each test opens the editor of one record kind, works its controls by objectName and then
// compares the live codeplug `Data` and the redraw requests gathered in `rows`. Two tests go
// through OpenAndDrive, which opens the modal editor and hands its window to a callback. The other
// two put the row into `Mod_Edit::CurRow` at the index of the kind and build the dialog
// themselves. Rows count from 1 while the record arrays count from 0, so an edit of row 2 is
// looked for in element 1.
class RecordDialogTest : public dialog_test::RecordingRedraws<RecordEditorTest> {
 protected:
  // Opens the editor of the kind on the row as the grid does and lets `drive` act on it.
  static void OpenAndDrive(int kind, int row, const std::function<void(QWidget*)>& drive) {
    dialog_test::WithModal([&] { RecordEditorWindows::Open(nullptr, kind, row); }, drive);
  }
  // Pending events are worked off after the click, so that whatever the button posted has happened
  // before the caller's next expectation.
  static void Click(QWidget* w, const char* name) {
    Find<QPushButton>(w, name)->click();
    QCoreApplication::processEvents();
  }
};

TEST_F(RecordDialogTest, EachEditorOpensFromItsGridStoresAndHasItsRowRedrawn) {
  struct DialogCase {
    int kind;
    const char* form;
    std::function<void(QWidget*)> edit;
    std::function<void()> check;
  };
  // `edit` runs inside the open dialog and can look at its boxes; `check` runs after it has closed
  // and sees only what was stored.
  const DialogCase cases[] = {
      {1, "Frm_X_Person",
       [](QWidget* d) {
         TypeAndLeave(d, "Text1_0", "2620001");
         TypeAndLeave(d, "Text1_1", "Mine");
         Choose(d, "Combo1", 4);
       },
       [] {
         EXPECT_EQ(Codeplug::Persons(Data)[1].Code, 2620001);
         EXPECT_EQ(Codeplug::Persons(Data)[1].CC, 4);
         EXPECT_EQ(Name(Codeplug::Persons(Data)[1].Name), "Mine");
       }},
      {4, "Frm_X_CB",
       [](QWidget* d) {
         EXPECT_FALSE(Find<QLineEdit>(d, "Text1_0")->testAttribute(Qt::WA_InputMethodEnabled));
         // The letter is filtered out: "0049x" is stored as "0049", and `Num` tells how much of
         // CallID counts.
         TypeAndLeave(d, "Text1_0", "0049x");
         TypeAndLeave(d, "Text1_1", "Home");
       },
       [] { EXPECT_EQ(Mod_Show_CBL::TrimToLen(Codeplug::CBs(Data)[1].CallID, Codeplug::CBs(Data)[1].Num), "0049"); }},
      {7, "Frm_X_EMG_Code1",
       [](QWidget* d) {
         // Leaving the box pads the code to four capital hex digits, so "ab" shows as "00AB" and
         // is stored as 0xAB.
         TypeAndLeave(d, "Text1_0", "ab");
         EXPECT_EQ(Find<QLineEdit>(d, "Text1_0")->text(), "00AB");
         // Arriving in the box empties it. The event is sent by hand so that this happens before
         // the 7 is typed; otherwise the old digits could mix with it.
         QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
         QCoreApplication::sendEvent(Find<QLineEdit>(d, "Text1_1"), &in);
         EXPECT_EQ(Find<QLineEdit>(d, "Text1_1")->text(), "");
         TypeAndLeave(d, "Text1_1", "7");
       },
       [] {
         EXPECT_EQ(Codeplug::EMG_Codes(Data)[1].Code_N, 0xAB);
         EXPECT_EQ(Codeplug::EMG_Codes(Data)[1].Code_E, 7);
       }},
      {9, "Frm_X_AM",
       [](QWidget* d) {
         TypeAndLeave(d, "Text1_0", "118.1");
         TypeAndLeave(d, "Text1_1", "Approach");
         Choose(d, "Combo1_0", 0);
       },
       [] {
         EXPECT_EQ(Mod_Edit::FormatAmFre(Codeplug::AMs(Data)[1].RxFre), "118.10000");
         EXPECT_EQ(Codeplug::AMs(Data)[1].Scan, 0);
         EXPECT_EQ(Name(Codeplug::AMs(Data)[1].Name), "Approach");
       }},
      {13, "Frm_X_FM",
       [](QWidget* d) {
         TypeAndLeave(d, "Text1_0", "98.3");
         EXPECT_EQ(Find<QLineEdit>(d, "Text1_0")->text(), "98.30");
       },
       [] { EXPECT_EQ(Codeplug::FMs(Data)[1].RxFre, 98.3); }},
      {16, "Frm_X_EMG_Code",
       [](QWidget* d) {
         Choose(d, "ComboBox1", 12);
         // A short key is filled up with zeros on the left only in the record: 58 zeros and the
         // six digits typed make 64, while the box goes on showing "C0FFEE".
         TypeAndLeave(d, "txtText1_0", "c0ffee");
         EXPECT_EQ(Find<QLineEdit>(d, "txtText1_0")->text(), "C0FFEE");
       },
       [] {
         EXPECT_EQ(Codeplug::EMG_Code32s(Data)[1].key_id, 12);
         EXPECT_EQ(Name(Codeplug::EMG_Code32s(Data)[1].EMG_Key), std::string(58, '0') + "C0FFEE");
       }},
      {18, "Frm_X_AutoRepFreq", [](QWidget* d) { TypeAndLeave(d, "Text1_0", "0.6"); },
       [] { EXPECT_EQ(Codeplug::AutoRepFreqs(Data)[1], 0.6); }},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.form);
    // Emptied for each case, so the comparison after it proves that this editor asked for exactly
    // one redraw.
    rows.clear();
    OpenAndDrive(c.kind, 2, [&](QWidget* d) {
      EXPECT_EQ(d->objectName(), c.form);
      EXPECT_TRUE(d->windowTitle().endsWith("---2"));
      c.edit(d);
      Click(d, "CommandOK");
      EXPECT_FALSE(d->isVisible());
    });
    c.check();
    // A redraw request packs kind and row into one number: row 2 of kind 4 is 40002.
    EXPECT_EQ(rows, std::vector<int>{2 + 10000 * c.kind});
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(RecordDialogTest, AMessageOfSeveralLinesIsStoredWithCrLfAndShownAgain) {
  OpenAndDrive(12, 1, [](QWidget* d) {
    EXPECT_EQ(d->objectName(), "Frm_X_SMS");
    auto* box = Find<QPlainTextEdit>(d, "Text1_1");
    box->setFocus();
    QTest::keyClicks(box, "Hello");
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, "World");
    // Moving to the next row stores the text, which is why it survives the cancel at the end.
    Click(d, "Command_Next");
    EXPECT_EQ(d->windowTitle(), "20903---2");
    EXPECT_TRUE(Find<QPushButton>(d, "Command_Prev")->isEnabled());
    Click(d, "Command_Prev");
    EXPECT_EQ(Find<QPlainTextEdit>(d, "Text1_1")->toPlainText(), "Hello\nWorld");
    Click(d, "CommandCANCEL");
  });
  // The box separates lines with a bare "\n"; the record holds "\r\n", and showing it again turns
  // that back.
  EXPECT_EQ(Name(Codeplug::PreSMSs(Data)[0].Context), "Hello\r\nWorld");
  // The requests follow the rows visited, 1, 2 and 1 again, with 12 * 10000 added to each; the row
  // left by cancel is among them.
  EXPECT_EQ(rows, (std::vector<int>{120001, 120002, 120001}));
}

TEST_F(RecordDialogTest, NumberBoxesFilterTypingPasteAndEnter) {
  Mod_Edit::CurRow[16] = 1;
  Frm_X_EMG_Code d;
  d.show();
  QApplication::setActiveWindow(&d);
  auto* key = Find<QLineEdit>(&d, "txtText1_0");
  key->setFocus();
  // Small hex letters become capitals and everything that is no hex digit is dropped: of "a1-g,f"
  // the '-', 'g' and ',' go and "A1F" stays.
  QTest::keyClicks(key, "a1-g,f");
  EXPECT_EQ(key->text(), "A1F");
  // What a paste, drop or input method brings in passes the same filter.
  key->setText("A1Fxyz9e");
  // setText does not emit textEdited, so the signal is raised by hand to run the filter as a real
  // edit would.
  emit key->textEdited(key->text());
  EXPECT_EQ(key->text(), "A1F9E");
  QApplication::clipboard()->setText("BEEF");
  // The paste shortcut itself brings nothing in, though "BEEF" would pass the filter.
  QTest::keyClick(key, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(key->text(), "A1F9E");
  QTest::keyClick(key, Qt::Key_Return);
  EXPECT_FALSE(key->hasFocus());
  // The id list is picked, not typed.
  auto* id = Find<QComboBox>(&d, "ComboBox1");
  QTest::keyClicks(id, "7");
  EXPECT_EQ(id->currentIndex(), 0);
}

TEST_F(RecordDialogTest, EveryControlOfEveryEditorIsReachedByTab) {
  for (int kind : {1, 4, 7, 9, 12, 13, 16, 18}) {
    SCOPED_TRACE(kind);
    // Set before Make, as the dialog is told only its kind and not its row.
    Mod_Edit::CurRow[static_cast<std::size_t>(kind)] = 2;
    auto d = RecordEditorWindows::Make(kind, nullptr);
    d->show();
    QApplication::setActiveWindow(d.get());
    // Tab moves the focus only within an active window, so the walk cannot start earlier.
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    const std::set<QWidget*> reached = dialog_test::ReachedByTab(12);
    for (QWidget* w : d->findChildren<QWidget*>()) {
      // Only named controls that are visible and enabled must be reached; a disabled button or an
      // unnamed inner widget is passed over.
      const bool control = qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) ||
                           qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QPushButton*>(w);
      if (control && w->isVisibleTo(d.get()) && w->isEnabled() && !w->objectName().isEmpty()) {
        EXPECT_TRUE(reached.count(w)) << w->objectName().toStdString();
      }
    }
    d->close();
  }
}

}  // namespace
}  // namespace editors_test
