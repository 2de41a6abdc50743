// The 5-tone editor and its composers as windows, driven offscreen through their objectNames:
// grid cells edited in place, the special-call question, Enter in the in-grid editors, the
// info codes, each composer kind into each target, the custom standard, the self ID box, and
// the DTMF editor's ANI composer.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "dialog_helpers.h"
#include "support/grid_mouse.h"
#include "editors/frm_5tone.h"
#include "editors/frm_dtmf.h"
#include "editors/frm_dtmf_special.h"
#include "editors/frm_special.h"
#include "model/codeplug.h"
#include "model/init_data.h"
#include "editors/five_tone_fixture.h"

namespace signalling_test {
namespace {

using dialog_test::Find;

// Exercises the 5-tone editor, its composers and the DTMF composer with real key presses, so focus
// and window activation matter throughout. Tests prepare Live() before building the editor, look
// at Work() while it is open, and look at Live() again after OK, since the editor changes a
// working copy. Grid rows in DoubleClick and Cell count from one, whereas currentIndex() and the
// Info arrays count from zero. A code is stored with a repeated digit replaced by E, which
// explains many of the expected strings.
class FiveToneDialogTest : public FiveToneTest {
 protected:
  // Keys go to the focus widget, which exists only in an active window. The assertion ends this
  // helper alone, not the test that called it.
  static void Activate(QWidget* d) {
    d->show();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
  }
  // A double click on grid row `row` (from 1), scrolled into view first.
  static void DoubleClick(QTableView* t, int row, int col) {
    // Pending events are handled first, so the scroll works on a grid that is up to date.
    QCoreApplication::processEvents();
    t->scrollTo(t->model()->index(row - 1, col));
    TestSupport::ClickCell(t, row - 1, col, true, /*focusFirst=*/false);
  }
  // Reads the model, so a cell hidden under an open editor or in a hidden column can be checked as
  // well.
  static QString Cell(QTableView* t, int row, int col) { return t->model()->index(row - 1, col).data().toString(); }
  static QWidget* Focused() { return QApplication::focusWidget(); }
  // The focus widget is looked up at each call, so the keys follow the focus to whichever in-grid
  // editor has just opened.
  static void Type(const char* keys) {
    QTest::keyClicks(Focused(), keys);
  }
};

// Follows entry 1 through typing, naming and emptying, with three ways of closing an in-grid
// editor: Tab, scrolling and OK.
TEST_F(FiveToneDialogTest, CodeCellTypedLeftAndEmptied) {
  Frm5Tone d;
  Activate(&d);
  auto* grid = Find<QTableView>(&d, "MSHFlexGrid1");
  EXPECT_TRUE(grid->isColumnHidden(3));
  DoubleClick(grid, 1, 2);
  EXPECT_TRUE(Find<QFrame>(&d, "Frame_Text3")->isVisible());
  EXPECT_EQ(Focused()->objectName(), "Text3");
  // The box refuses g and the hyphen, which leaves 11223.
  Type("11g2-23");
  EXPECT_EQ(Find<QLineEdit>(&d, "Text3")->text(), "11223");
  QTest::keyClick(Focused(), Qt::Key_Tab);
  EXPECT_FALSE(Find<QFrame>(&d, "Frame_Text3")->isVisible());
  // The second of two equal digits becomes E: 1 1 2 2 3 is stored as 1 E 2 E 3, still five tones.
  EXPECT_EQ(Cell(grid, 1, 2), "1E2E3");
  EXPECT_EQ(Work().Info[0].Valid, 1);
  EXPECT_EQ(Work().Info[0].ToneCount, 5);
  // The name of that entry; Enter there makes cell (2, 1) current.
  DoubleClick(grid, 1, 5);
  EXPECT_EQ(Focused()->objectName(), "Text6");
  // The tilde and the trailing space do not reach the stored name, which reads Abc below.
  Type("Ab~c ");
  QTest::keyClick(Focused(), Qt::Key_Return);
  EXPECT_EQ(grid->currentIndex().row(), 1);
  EXPECT_EQ(grid->currentIndex().column(), 1);
  EXPECT_TRUE(Find<QFrame>(&d, "Frame_Text6")->isVisible()) << "Enter moves the current cell only";
  // Scrolling commits and closes the editor.
  grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->value() + 3);
  QCoreApplication::processEvents();
  EXPECT_FALSE(Find<QFrame>(&d, "Frame_Text6")->isVisible());
  EXPECT_EQ(Name(Work().Info[0].ToneShow), "Abc");
  grid->verticalScrollBar()->setValue(0);
  // Emptying the code takes the entry out of use.
  DoubleClick(grid, 1, 2);
  QTest::keyClick(Focused(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(Focused(), Qt::Key_Delete);
  // OK is clicked with the emptied editor still open, so it has to commit that editor before it
  // stores the working copy.
  Find<QPushButton>(&d, "CommandOK")->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(Live().Info[0].Valid, 0);
  EXPECT_EQ(Live().Info[0].ToneCount, 0);
  // Emptying the code clears the valid mark and the tone count but leaves the name.
  EXPECT_EQ(Name(Live().Info[0].ToneShow), "Abc");
}

// The code of entry 2 is E6 followed by the self ID 1234, which the grid shows as PTTID and guards
// with a question. Entry 3 is an ordinary code for the Enter checks.
TEST_F(FiveToneDialogTest, SpecialCallQuestionAndTheInGridEditorsEnter) {
  Live().UncodeTones2.Set(std::string_view("1234"));
  SetCode(Live().Info[1], "E61234", 6);
  SetCode(Live().Info[2], "55", 2);
  Frm5Tone d;
  Activate(&d);
  auto* grid = Find<QTableView>(&d, "MSHFlexGrid1");
  // The answer is queued before the double click, because the question is asked during it.
  ui.answers = {UI::Answer::Cancel};
  DoubleClick(grid, 2, 2);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Reset Special Call of this channel,OK or Not?"});
  // After Cancel the call is kept and no editor opens.
  EXPECT_EQ(Cell(grid, 2, 1), "PTTID");
  EXPECT_FALSE(Find<QFrame>(&d, "Frame_Text3")->isVisible());
  ui.answers = {UI::Answer::OK};
  DoubleClick(grid, 2, 2);
  // After OK the code is cleared and the editor opens empty, while the entry is still marked
  // valid.
  EXPECT_EQ(Cell(grid, 2, 1), "");
  EXPECT_TRUE(Find<QFrame>(&d, "Frame_Text3")->isVisible());
  EXPECT_EQ(Find<QLineEdit>(&d, "Text3")->text(), "");
  EXPECT_EQ(Work().Info[1].Valid, 1);
  // Enter in the empty code editor: the next row.
  QTest::keyClick(Focused(), Qt::Key_Return);
  // currentIndex counts from zero, so 2 is the third row, the one after the edited row.
  EXPECT_EQ(grid->currentIndex().row(), 2);
  // The tone length editor: column 2 of the next row.
  DoubleClick(grid, 3, 4);
  EXPECT_EQ(Focused()->objectName(), "ComboBox3");
  QTest::keyClick(Focused(), Qt::Key_Return);
  // From row 3 the current cell goes to the fourth row, index 3.
  EXPECT_EQ(grid->currentIndex().row(), 3);
  EXPECT_EQ(grid->currentIndex().column(), 2);
  // The standard editor (its column is hidden, but the keyboard reaches it): one column on.
  grid->setCurrentIndex(grid->model()->index(2, 3));
  // F2 stands in for the double click, which cannot hit a hidden column.
  QTest::keyClick(grid, Qt::Key_F2);
  EXPECT_EQ(Focused()->objectName(), "ComboBox2");
  QTest::keyClick(Focused(), Qt::Key_Return);
  EXPECT_EQ(grid->currentIndex().column(), 4);
  // A non-empty code editor: one column on.
  DoubleClick(grid, 3, 2);
  QTest::keyClick(Focused(), Qt::Key_Return);
  // Enter has moved the current cell but the editor on the code stays open and keeps the focus, so
  // the keys below still go into it.
  EXPECT_EQ(grid->currentIndex().column(), 3);
  QTest::keyClick(Focused(), Qt::Key_End);
  Type("7");
  // OK commits the open editor.
  Find<QPushButton>(&d, "CommandOK")->click();
  // 55 with 7 typed at its end is 557, stored as 5E7 by the repeat rule.
  EXPECT_EQ(Name(Live().Info[2].Tones), "5E7");
  EXPECT_EQ(Live().Info[1].ToneCount, 0);
}

// Checks what the code box accepts, that changing the selected info code keeps the earlier one,
// and that OK can be refused.
TEST_F(FiveToneDialogTest, InfoCodesAndTheKillCheck) {
  Frm5Tone d;
  Activate(&d);
  dialog_test::Choose(&d, "ComboBox7_0", 3);
  EXPECT_FALSE(Find<QComboBox>(&d, "ComboBox7_1")->isEnabled());
  auto* code = Find<QLineEdit>(&d, "Text5");
  code->setFocus();
  Type("1a2b3c4d5e6f7");
  // Letters are raised to upper case and the thirteenth character is dropped, as the box holds
  // twelve.
  EXPECT_EQ(code->text(), "1A2B3C4D5E6F");
  // The paste shortcut leaves the text as it was.
  QTest::keyClick(code, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(code->text(), "1A2B3C4D5E6F");
  code->setText("12");
  // setText does not emit textEdited, so the signal is sent by hand to let the editor's handler
  // see the text.
  emit code->textEdited("12");
  // Item 4 selects info code 5; the type and text given so far must remain in info code 1, index
  // 0.
  dialog_test::Choose(&d, "ComboBox6", 4);
  EXPECT_EQ(Work().InfoCode[0].CodeType, 3);
  EXPECT_EQ(Name(Work().InfoCode[0].Tones), "12");
  EXPECT_EQ(Find<QWidget>(&d, "Frame3")->property("title").toString(), "30055");
  // A copy, to prove that the refused OK below changes nothing in the live data.
  const Tone5Data before = Live();
  Find<QPushButton>(&d, "CommandOK")->click();
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"O60300"});
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(Live() == before);
  // Info code 5 gets type 5 and a code of its own, after which the same OK is accepted.
  dialog_test::Choose(&d, "ComboBox7_0", 5);
  code->setText("9");
  emit code->textEdited("9");
  Find<QPushButton>(&d, "CommandOK")->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(Live().InfoCode[0].CodeType, 3);
  EXPECT_EQ(Live().InfoCode[4].CodeType, 5);
}

// Command1 composes into the current grid row, Command2 into the start code and Command3 into the
// end code. Kind 0 is data, 1 an ANI and 2 the PTT ID.
TEST_F(FiveToneDialogTest, EveryComposerKindIntoEveryTarget) {
  Live().UncodeTones2.Set(std::string_view("67890"));
  Frm5Tone d;
  Activate(&d);
  auto* grid = Find<QTableView>(&d, "MSHFlexGrid1");
  // Row index 3 is encode ID 4, the target of the first Command1 below.
  grid->setCurrentIndex(grid->model()->index(3, 1));
  // One composer visit: button picks the target, id and data are typed, sep is the item chosen in
  // Combo3, and ok decides between OK and Cancel. Arguments that a kind does not use are ignored.
  auto compose = [&](const char* button, int kind, const char* id, const char* data, int sep, bool ok) {
    dialog_test::WithModal([&] { Find<QPushButton>(&d, button)->click(); },
                           [&](QWidget* s) {
                             EXPECT_EQ(s->objectName(), "FrmSpecial");
                             dialog_test::Choose(s, "Combo1_1", kind);
                             // The data and ANI kinds have separate ID boxes; the PTT ID kind
                             // takes no typed ID.
                             if (kind < 2) {
                               auto* box = Find<QLineEdit>(s, kind == 0 ? "Text1_0" : "Text1_1");
                               box->setFocus();
                               // The old text is selected first, so the keys replace it instead of
                               // being added to it.
                               QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                               QTest::keyClicks(box, id);
                             }
                             if (kind == 0) {
                               auto* text = Find<QLineEdit>(s, "Text2");
                               text->setFocus();
                               QTest::keyClicks(text, data);
                             }
                             if (kind == 1) dialog_test::Choose(s, "Combo3", sep);
                             Find<QPushButton>(s, ok ? "CommandOK" : "CommandCANCEL")->click();
                           });
  };
  compose("Command1", 0, "12345", "ab", 0, true);   // data into encode ID 4
  EXPECT_EQ(Cell(grid, 4, 1), "O60073");
  // The grid shows a data call in readable form; its tones are checked after OK.
  EXPECT_EQ(Cell(grid, 4, 2), "12345 O60084AB");
  grid->setCurrentIndex(grid->model()->index(4, 1));
  compose("Command1", 1, "11223", "", 0, true);     // ANI into encode ID 5
  EXPECT_EQ(Cell(grid, 5, 2), "11223");
  grid->setCurrentIndex(grid->model()->index(5, 1));
  compose("Command1", 2, "", "", 0, true);          // PTT ID into encode ID 6
  grid->setCurrentIndex(grid->model()->index(6, 1));
  compose("Command1", 1, "22222", "", 3, false);    // Cancel: nothing
  compose("Command2", 1, "12345", "", 2, true);     // ANI into the start code
  // Item 2 gives the separator B between the typed ID and the self ID 67890.
  EXPECT_EQ(Find<QLineEdit>(&d, "Text4_0")->text(), "12345B67890");
  compose("Command3", 0, "12345", "a", 0, true);    // data into the end code
  EXPECT_EQ(Find<QLineEdit>(&d, "Text4_1")->text(), "E1E2345E41");
  compose("Command3", 2, "", "", 0, true);          // PTT ID into the end code
  // E6 followed by 67890 repeats the 6, so the first digit of the self ID becomes E: E6E7890.
  EXPECT_EQ(Find<QLineEdit>(&d, "Text4_1")->text(), "E6E7890");
  Find<QPushButton>(&d, "CommandOK")->click();
  const Tone5Data& t = Live();
  // The tones are E1, the ID 12345, E, then 41 and 42, the hexadecimal ASCII codes of A and B. The
  // ID's first 1 repeats the 1 of E1 and so becomes E, giving twelve tones.
  EXPECT_EQ(Name(t.Info[3].Tones), "E1E2345E4142");
  EXPECT_EQ(t.Info[3].ToneCount, 12);
  // 11223 becomes 1E2E3, and the five digits of the self ID follow, ten tones in all.
  EXPECT_EQ(Name(t.Info[4].Tones), "1E2E367890") << "the self ID in place of the placeholder";
  EXPECT_EQ(t.Info[4].ToneCount, 10);
  EXPECT_EQ(Name(t.Info[5].Tones), "E6E7890");
  // The cancelled composer was aimed at this entry, which stays unused.
  EXPECT_EQ(t.Info[6].Valid, 0);
  for (int i : {3, 4, 5}) EXPECT_EQ(t.Info[static_cast<std::size_t>(i)].Valid, 1) << i;
  EXPECT_EQ(Name(t.Tone5InfoStart.Tones), "12345B67890");
  EXPECT_EQ(Name(t.Tone5InfoEnd.Tones), "E6E7890");
  // 11 is the separator B as a hexadecimal digit, chosen for the start code; the two later
  // composers kept it.
  EXPECT_EQ(t.ANI_InterChar, 11) << "each composer's OK stores the separator it shows";
}

// The custom standard is edited first in a dialog of its own, then through the hidden button of
// the main editor. Both work on the same working copy.
TEST_F(FiveToneDialogTest, CustomStandardDialogAndThePanel) {
  Frm5Tone d;
  Activate(&d);
  auto* button = Find<QPushButton>(&d, "Command4");
  EXPECT_FALSE(button->isVisible());
  dialog_test::Choose(&d, "ComboBox1_1", 2);
  auto* panel = Find<QPlainTextEdit>(&d, "Text1");
  EXPECT_TRUE(panel->toPlainText().startsWith("ZVEI3"));
  {
    Frm5ToneDefTS t;
    Activate(&t);
    auto* box = Find<QLineEdit>(&t, "Text1_1");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, "1x000");
    // The x is refused, leaving 1000.
    EXPECT_EQ(box->text(), "1000");
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(Focused()->objectName(), "Text1_2");
    EXPECT_EQ(box->text(), "1000");
    QTest::keyClick(Focused(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Focused(), "5000");
    EXPECT_EQ(Find<QLineEdit>(&t, "Text1_2")->text(), "5000");
    Find<QPushButton>(&t, "CommandOK")->click();
  }
  // Frequencies are kept in tenths of a hertz: 1000 typed is 10000 stored, shown as 1000.0 in the
  // panel below.
  EXPECT_EQ(Work().CurTone5DefineTS[1], 10000);
  // The 5000 typed into this box is not taken over; the slot holds 31060, not 50000.
  EXPECT_EQ(Work().CurTone5DefineTS[2], 31060);
  // The hidden button's handler redraws the panel after either button of the dialog.
  panel->setPlainText("");
  // click() also works on a button that is not shown, as long as it is enabled.
  dialog_test::WithModal([&] { button->click(); },
                         [](QWidget* t) { Find<QPushButton>(t, "CommandCancel")->click(); });
  EXPECT_TRUE(panel->toPlainText().startsWith("ZVEI3"));
  dialog_test::Choose(&d, "ComboBox1_1", 0);
  // The rule is called directly, because no item of the list can be chosen for this case.
  d.Rules().ComboBox1_Click(1, -1);  // a standard the list cannot show: the custom one
  panel->setPlainText("");
  dialog_test::WithModal([&] { button->click(); },
                         [](QWidget* t) { Find<QPushButton>(t, "CommandOK")->click(); });
  EXPECT_TRUE(panel->toPlainText().contains("\n1 1000.0\n")) << panel->toPlainText().toStdString();
  Find<QPushButton>(&d, "CommandCANCEL")->click();
  EXPECT_EQ(Live().CurTone5DefineTS[1], 10600) << "Cancel of the editor drops the working copy";
}

// A new self ID must reach the codes that contain it. Entry 1 carries the placeholder SelfID after
// the separator A, entry 2 a PTT ID made from the old ID.
TEST_F(FiveToneDialogTest, SelfIdAndDecoderStandard) {
  Live().UncodeTones2.Set(std::string_view("12345"));
  SetCode(Live().Info[0], "12345ASelfID", 12);
  SetCode(Live().Info[1], "E612345", 7);
  Frm5Tone d;
  Activate(&d);
  auto* grid = Find<QTableView>(&d, "MSHFlexGrid1");
  auto* self = Find<QLineEdit>(&d, "Text2");
  self->setFocus();
  QTest::keyClick(self, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(self, "9x876");
  EXPECT_EQ(self->text(), "9876");
  // Enter commits the ID and moves the focus out of the box.
  QTest::keyClick(self, Qt::Key_Return);
  EXPECT_NE(Focused(), self);
  EXPECT_EQ(Name(Work().Info[0].Tones), "12345A9876");
  // The old ID behind E6 is replaced as well, so the grid still recognises the entry as PTTID.
  EXPECT_EQ(Name(Work().Info[1].Tones), "E69876");
  EXPECT_EQ(Cell(grid, 2, 1), "PTTID");
  dialog_test::Choose(&d, "ComboBox1_1", 14);
  EXPECT_EQ(Find<QComboBox>(&d, "ComboBox5_0")->currentText(), "33");
  EXPECT_EQ(Find<QComboBox>(&d, "ComboBox5_1")->currentText(), "33");
  // The new standard also sets the tone length in the grid; row 100, Info[99], stands for the rows
  // far from the top.
  EXPECT_EQ(Cell(grid, 100, 4), "33");
  Find<QPushButton>(&d, "CommandOK")->click();
  EXPECT_EQ(Live().Info[99].ToneLong, 33);
  EXPECT_EQ(Live().UncodeToneSet, 14);
}

// The language file is written without the texts before the editor is built, so captions are empty
// while the controls must still work.
TEST_F(FiveToneDialogTest, KeyboardReachAndMissingTexts) {
  WriteFiveToneLanguage(false);
  Frm5Tone d;
  Activate(&d);
  EXPECT_EQ(d.windowTitle(), "");
  EXPECT_EQ(Find<QLabel>(&d, "Label5_4")->text(), "");
  QWidget* first = Find<QWidget>(&d, "ComboBox1_4");
  first->setFocus(Qt::TabFocusReason);
  std::vector<std::string> seen;
  // Tab is pressed until the focus is back at the start; the test on i lets the first pass
  // through, and 60 bounds the walk.
  for (int i = 0; i < 60 && (i == 0 || Focused() != first); ++i) {
    seen.push_back(Focused()->objectName().toStdString());
    QTest::keyClick(Focused(), Qt::Key_Tab);
  }
  // The check is for presence in the walk, not for order.
  for (const char* name : {"ComboBox1_12", "Check1", "Text2", "ComboBox1_11", "CheckBox1_6", "Check2", "Text4_0", "ComboBox4_0",
                           "ComboBox5_0", "Command2", "Text4_1", "Command3", "ComboBox6", "ComboBox7_0", "ComboBox7_1", "Text5",
                           "MSHFlexGrid1", "Command1", "CommandOK", "CommandCANCEL"})
    EXPECT_NE(std::find(seen.begin(), seen.end(), name), seen.end()) << name;
  // The hidden button must not take the focus.
  EXPECT_EQ(std::find(seen.begin(), seen.end(), "Command4"), seen.end());
  Find<QPushButton>(&d, "CommandOK")->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
}

// Compares the exact Tab order, unlike the test above, and repeats it for the composer after its
// kind has changed.
TEST_F(FiveToneDialogTest, ComposersAreReachedByTab) {
  auto walk = [](QWidget* d, QWidget* first, int steps) {
    first->setFocus(Qt::TabFocusReason);
    std::vector<std::string> names;
    // The name is noted before Tab is pressed, so the list begins with the starting widget.
    for (int i = 0; i < steps; ++i) {
      names.push_back(Focused()->objectName().toStdString());
      QTest::keyClick(Focused(), Qt::Key_Tab);
    }
    return names;
  };
  Frm5Tone editor;
  // No button was clicked to open the composer, so its target is set here before it is built.
  Mod5Tone::CurSpecialTarget = 0;
  {
    FrmSpecial s(editor.Rules());
    Activate(&s);
    EXPECT_EQ(walk(&s, Find<QWidget>(&s, "Combo1_0"), 6),
              (std::vector<std::string>{"Combo1_0", "Combo1_1", "Text1_0", "Text2", "CommandOK", "CommandCANCEL"}));
    // Kind 1 puts Text1_1 and Combo3 in the walk in place of Text1_0 and Text2.
    dialog_test::Choose(&s, "Combo1_1", 1);
    EXPECT_EQ(walk(&s, Find<QWidget>(&s, "Combo1_1"), 5),
              (std::vector<std::string>{"Combo1_1", "Text1_1", "Combo3", "CommandOK", "CommandCANCEL"}));
  }
  {
    Frm5ToneDefTS t;
    Activate(&t);
    const auto names = walk(&t, Find<QWidget>(&t, "Text1_0"), 18);
    // Sixteen boxes come first, Text1_0 to Text1_15, and the last of the 18 steps lands on the
    // Cancel button.
    EXPECT_EQ(names[15], "Text1_15");
    EXPECT_EQ(names[17], "CommandCancel");
  }
  {
    FrmDTMFSpecial t;
    Activate(&t);
    EXPECT_EQ(walk(&t, Find<QWidget>(&t, "Combo1_0"), 4),
              (std::vector<std::string>{"Combo1_0", "Text1", "CommandOK", "CommandCancel"}));
  }
}

// The composer writes into the code box that had the focus last, so the test moves the focus
// between visits.
TEST_F(FiveToneDialogTest, DtmfAniComposerFillsTheBoxFocusedLast) {
  Data.DataHead.DTMFSetData.DTMFID.Set(std::string_view("456"));
  FrmDTMF d;
  Activate(&d);
  auto compose = [&](const char* id, bool ok) {
    dialog_test::WithModal([&] { Find<QPushButton>(&d, "CommandSpecial")->click(); },
                           [&](QWidget* s) {
                             EXPECT_EQ(s->objectName(), "FrmDTMFSpecial");
                             EXPECT_EQ(s->windowTitle(), "DTMF Special Call");
                             auto* box = Find<QLineEdit>(s, "Text1");
                             EXPECT_EQ(box->text(), "000");
                             box->setFocus();
                             QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                             QTest::keyClicks(box, id);
                             Find<QPushButton>(s, ok ? "CommandOK" : "CommandCancel")->click();
                           });
  };
  compose("7", true);  // before any code box had the focus: box 0
  // A short ID is filled with zeros on the right to three digits, 7 becoming 700, then come the
  // star and the own ID 456.
  EXPECT_EQ(Find<QLineEdit>(&d, "TextBox1_0")->text(), "700*456");
  // The composer took the activation, so the editor is made active again before a box is given the
  // focus.
  Activate(&d);
  Find<QLineEdit>(&d, "TextBox1_2")->setFocus();
  compose("12", true);
  EXPECT_EQ(Find<QLineEdit>(&d, "TextBox1_2")->text(), "120*456");
  compose("99", false);
  EXPECT_EQ(Find<QLineEdit>(&d, "TextBox1_2")->text(), "120*456");
  Activate(&d);
  Find<QLineEdit>(&d, "TextBox1_18")->setFocus();
  // With the focus in this box the composer is not offered.
  EXPECT_FALSE(Find<QPushButton>(&d, "CommandSpecial")->isEnabled());
  Find<QPushButton>(&d, "CommandOK")->click();
  // The star shown in the box is stored as E.
  EXPECT_EQ(Name(Data.DataHead.DTMFSetData.DTMFEncInfo[2].Code), "120E456");
}

}  // namespace
}  // namespace signalling_test
