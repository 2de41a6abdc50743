// The DTMF and 2-tone editors as windows, driven offscreen through their objectNames: codes
// typed and tabbed through, encode tones typed with Enter, decode cells opened by a double
// click and by Enter, and every control reachable by the keyboard.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <vector>

#include "dialog_helpers.h"
#include "model/codeplug.h"
#include "support/grid_mouse.h"
#include "editors/frm_2tone.h"
#include "editors/frm_dtmf.h"
#include "editors/signalling_fixture.h"
#include "file/change_test.h"
#include "model/prefile.h"

namespace signalling_test {
namespace {

using dialog_test::Find;

// The helpers hold no state of their own. A test shows its dialog through Activate before it looks
// at the focus, since QApplication::focusWidget is null while no window of the program is active.
class SignallingDialogTest : public SignallingTest {
 protected:
  // The fatal assertion leaves only this helper, so a window that never becomes active fails the
  // test but does not stop it.
  static void Activate(QWidget* d) {
    d->show();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
  }
  // The objectNames the focus visits from `first` on as Tab is pressed, until it comes back.
  // The tab strip of a tab widget is named after the tab widget.
  static std::vector<std::string> TabWalk(QWidget* d, QWidget* first, int steps) {
    first->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    std::vector<std::string> names;
    // The name is taken before Tab is pressed, so the first entry is `first` itself and the target
    // of the last press is not recorded. To see the round close, a caller asks for one step more
    // than there are stops and expects the first name again at the end.
    for (int i = 0; i < steps; ++i) {
      QWidget* f = QApplication::focusWidget();
      // The strip is a direct child of the tab widget, while controls on a page have the page or
      // something in it as parent, so only the strip is renamed here.
      QWidget* named = f && qobject_cast<QTabWidget*>(f->parentWidget()) ? f->parentWidget() : f;
      names.push_back(named ? named->objectName().toStdString() : std::string());
      // With no focus widget the key goes to the dialog, and the empty name recorded above shows
      // up in the comparison instead of a crash.
      QTest::keyClick(f ? f : d, Qt::Key_Tab);
      QCoreApplication::processEvents();
    }
    return names;
  }
  static void ClickCell(QTableView* t, int row, int col, bool twice) { TestSupport::ClickCell(t, row, col, twice); }
};

TEST_F(SignallingDialogTest, DtmfCodesTypedAndTabbedThrough) {
  // Set before the dialog is built, because the second code typed below ends in this ID and has to
  // follow it when it changes.
  Data.DataHead.DTMFSetData.DTMFID.Set(std::string_view("123"));
  FrmDTMF d;
  Activate(&d);
  auto* m1 = Find<QLineEdit>(&d, "TextBox1_0");
  m1->setFocus();
  // Lower-case a to d come out as capitals, while e, f and the hyphen are dropped, which leaves
  // nine characters.
  QTest::keyClicks(m1, "1*2#abcde-f9");
  EXPECT_EQ(m1->text(), "1*2#ABCD9");
  QTest::keyClick(m1, Qt::Key_Return);  // Enter moves on as Tab does
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "TextBox1_1");
  QTest::keyClicks(QApplication::focusWidget(), "456*123");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "TextBox1_2");
  // A paste brings in only what the filter passes; above 127 nothing.
  auto* m3 = Find<QLineEdit>(&d, "TextBox1_2");
  // The bytes C3 A9 are one character above 127. The literal is split after them because the 8
  // would otherwise be read as part of the hex escape.
  m3->insert(QString::fromUtf8("7\xC3\xA9" "8x#"));
  // QLineEdit sends textEdited for input by the user only, not for insert(), so the signal is
  // raised by hand to make the filter run.
  emit m3->textEdited(m3->text());
  EXPECT_EQ(m3->text(), "78#");
  QTest::keyClick(m3, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(m3->text(), "78#");
  // The own ID: digits only, padded when left; the ANI code follows it.
  auto* own = Find<QLineEdit>(&d, "Text3");
  own->setFocus();
  // Selecting everything first makes the 9 replace the old ID instead of adding to it.
  QTest::keyClick(own, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(own, "9a");
  EXPECT_EQ(own->text(), "9");
  QTest::keyClick(own, Qt::Key_Tab);
  EXPECT_EQ(own->text(), "900");
  // The code ended in the old ID 123, so just that tail is exchanged: 456*123 becomes 456*900.
  EXPECT_EQ(Find<QLineEdit>(&d, "TextBox1_1")->text(), "456*900");
  // Another separator is swapped into the code already typed, and the ID after it stays.
  dialog_test::Choose(&d, "ComboBox1_5", 5);
  EXPECT_EQ(Find<QLineEdit>(&d, "TextBox1_1")->text(), "456#900");
  Find<QCheckBox>(&d, "CheckBox1_0")->click();
  Find<QPushButton>(&d, "CommandOK")->click();
  const DTMFData& s = Data.DataHead.DTMFSetData;
  // The record keeps * as E and # as F, so 1*2#ABCD9 is stored as 1E2FABCD9. The chosen separator
  // # appears below as InterCode 15, which is the same F as a number.
  EXPECT_EQ(Name(s.DTMFEncInfo[0].Code), "1E2FABCD9");
  EXPECT_EQ(s.DTMFEncInfo[0].Length, 9);
  EXPECT_EQ(Name(s.DTMFEncInfo[1].Code), "456F900");
  EXPECT_EQ(Name(s.DTMFEncInfo[2].Code), "78F");
  EXPECT_EQ(Name(s.DTMFID), "900");
  EXPECT_EQ(s.InterCode, 15);
  EXPECT_EQ(s.DTMF_Beep, 1);
  EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(SignallingDialogTest, DtmfCancelAndAnUneditedOkLeaveANewCodeplugUnchanged) {
  // A new codeplug holds settings the controls cannot show (PTT ID 10, shown unticked); opening
  // the dialog must not turn them into unsaved changes.
  ModInitData::InitAllData();
  // Takes the state that IsDataChanged compares with, so it has to come after the new codeplug is
  // filled and before a dialog opens.
  ModPreFile::GetCurAllData();
  // A copy, not a reference, so that it keeps the values from before the dialogs.
  const DTMFData stored = Data.DataHead.DTMFSetData;
  // With 0 or 1 here the check box could show the value exactly and the test would prove nothing.
  ASSERT_EQ(stored.PTTID, 10);
  for (const char* button : {"CommandCANCEL", "CommandOK"}) {
    FrmDTMF d;
    Activate(&d);
    EXPECT_FALSE(Find<QCheckBox>(&d, "CheckBox1_1")->isChecked());
    Find<QPushButton>(&d, button)->click();
    EXPECT_FALSE(d.isVisible()) << button;
    EXPECT_EQ(Data.DataHead.DTMFSetData, stored) << button;
    EXPECT_FALSE(ModPreFile::IsDataChanged()) << button;
  }
  // Ticking PTT ID and unticking it again is no change either; ticking it is.
  for (int clicks : {2, 1}) {
    FrmDTMF d;
    Activate(&d);
    for (int k = 0; k < clicks; ++k) Find<QCheckBox>(&d, "CheckBox1_1")->click();
    Find<QPushButton>(&d, "CommandOK")->click();
    EXPECT_EQ(ModPreFile::IsDataChanged(), clicks == 1) << clicks;
  }
  // The tick writes a plain 1 over the 10.
  EXPECT_EQ(Data.DataHead.DTMFSetData.PTTID, 1);
}

TEST_F(SignallingDialogTest, DtmfEqualKillAndStunKeepTheDialogOpen) {
  FrmDTMF d;
  Activate(&d);
  for (const char* name : {"TextBox1_18", "TextBox1_19"}) {
    auto* box = Find<QLineEdit>(&d, name);
    box->setFocus();
    // Fifteen digits are typed and fourteen stay. Both boxes get the same text, which is what OK
    // refuses.
    QTest::keyClicks(box, "123456789012345");
    EXPECT_EQ(box->text(), "12345678901234") << name;
  }
  Find<QPushButton>(&d, "CommandOK")->click();
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"3001"});
  EXPECT_TRUE(d.isVisible());
  // The loop left the focus in TextBox1_19, so finding it in TextBox1_18 shows that the refusal
  // moved it.
  EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>(&d, "TextBox1_18"));
  // The comparison comes before the first write: a refused OK stores not even the kill code.
  EXPECT_EQ(Data.DataHead.DTMFSetData.DTMFKill.Length, 0);
  Find<QPushButton>(&d, "CommandCANCEL")->click();
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_EQ(Data.DataHead.DTMFSetData.DTMFKill.Length, 0);
}

TEST_F(SignallingDialogTest, DtmfEveryControlIsReachableByKeyboard) {
  FrmDTMF d;
  Activate(&d);
  std::vector<std::string> want{"ComboBox1_2", "Text3"};
  for (int i : {5, 6, 7, 8, 9, 10, 11, 12, 14}) want.push_back("ComboBox1_" + std::to_string(i));
  for (const char* n : {"CheckBox1_0", "CheckBox1_1", "TextBox1_17", "TextBox1_18", "TextBox1_19", "TextBox1_16"})
    want.push_back(n);
  for (int i = 0; i < 16; ++i) want.push_back("TextBox1_" + std::to_string(i));
  // Tab passes over a disabled button, so the walk below would come out one name short.
  EXPECT_TRUE(Find<QPushButton>(&d, "CommandSpecial")->isEnabled());
  want.push_back("CommandSpecial");
  want.push_back("CommandOK");
  want.push_back("CommandCANCEL");
  // The first name again, to prove that the focus comes round after the last button.
  want.push_back("ComboBox1_2");
  EXPECT_EQ(TabWalk(&d, Find<QWidget>(&d, "ComboBox1_2"), static_cast<int>(want.size())), want);
  // Enter on a list moves on as Tab does.
  auto* list = Find<QComboBox>(&d, "ComboBox1_9");
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "ComboBox1_10");
}

TEST_F(SignallingDialogTest, TwoToneEncodeTonesTypedWithEnter) {
  Frm2Tone d;
  Activate(&d);
  auto* grid = Find<QTableView>(&d, "MSHFlexGrid1");
  ClickCell(grid, 0, 2, false);  // the second tone of an empty row opens the first tone
  auto* text1 = Find<QLineEdit>(&d, "Text1");
  EXPECT_TRUE(Find<QFrame>(&d, "Frame_Text1")->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), text1);
  // Row and column of the edit count differently: the column is the model's own, while model row 0
  // is edit row 1.
  EXPECT_EQ(d.Rules().EncEditCol, 1);
  QTest::keyClicks(text1, "5x00");
  EXPECT_EQ(text1->text(), "500");
  // Enter stores the tone and opens the next cell of the row, here with the same text box moved to
  // column 2.
  QTest::keyClick(text1, Qt::Key_Return);
  EXPECT_EQ(d.Rules().EncEditCol, 2);
  EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "500.0");
  QTest::keyClicks(text1, "9000");  // only 6 characters fit; clamped when committed
  // 9000 is above the range and is stored as 3106, as the record shows at the end.
  QTest::keyClick(text1, Qt::Key_Return);
  auto* text3 = Find<QLineEdit>(&d, "Text3");
  EXPECT_EQ(QApplication::focusWidget(), text3);
  EXPECT_TRUE(Find<QFrame>(&d, "Frame_Text3")->isVisible());
  EXPECT_FALSE(Find<QFrame>(&d, "Frame_Text1")->isVisible());
  // The tilde and the backslash are dropped, and the remaining "Alpha long" is cut to seven
  // characters, the space included.
  QTest::keyClicks(text3, "Al~pha\\ long");
  EXPECT_EQ(text3->text(), "Alpha l");
  QTest::keyClick(text3, Qt::Key_Return);
  // Enter on the name, the last cell, goes on to the first tone of the next row.
  EXPECT_EQ(d.Rules().EncEditRow, 2);
  EXPECT_EQ(QApplication::focusWidget(), text1);
  QTest::keyClicks(text1, "700");  // still open at OK
  // No Enter was pressed after 700, so OK itself has to commit the open text box before it stores
  // the rows.
  Find<QPushButton>(&d, "CommandOK")->click();
  const auto& inf = Data.DataHead.Tone2SetData.Inf;
  EXPECT_EQ(inf[0].FirstTone, 500);
  EXPECT_EQ(inf[0].SecondTone, 3106);
  EXPECT_EQ(Name(inf[0].ToneShow), "Alpha l");
  EXPECT_EQ(inf[1].Valid, 1);
  EXPECT_EQ(inf[1].FirstTone, 700);
}

TEST_F(SignallingDialogTest, TwoToneDecodeCellsByDoubleClickAndEnter) {
  Frm2Tone d;
  Activate(&d);
  // The hidden page in the middle still counts, so the decode page has index 2. It must be in
  // front before its cells can be clicked.
  Find<QTabWidget>(&d, "SSTab1")->setCurrentIndex(2);
  auto* grid = Find<QTableView>(&d, "MSHFlexGrid2");
  ClickCell(grid, 2, 4, true);  // the name of an empty row opens its first tone
  auto* tone = Find<QLineEdit>(&d, "Text2_2");
  EXPECT_TRUE(Find<QFrame>(&d, "Frame_Text2_2")->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), tone);
  QTest::keyClicks(tone, "100");
  QTest::keyClick(tone, Qt::Key_Return);
  // Unlike the encode table, Enter here closes the box and gives the focus back to the table.
  EXPECT_EQ(QApplication::focusWidget(), grid);
  EXPECT_FALSE(Find<QFrame>(&d, "Frame_Text2_2")->isVisible());
  // 100 is below the range and is raised to 288.
  EXPECT_EQ(grid->model()->index(2, 1).data().toString(), "288.0");
  // Enter on the table opens the current cell.
  grid->setCurrentIndex(grid->model()->index(2, 4));
  // Column 4 now opens the name itself, because the row has its first tone.
  QTest::keyClick(grid, Qt::Key_Return);
  auto* name = Find<QLineEdit>(&d, "Text4");
  EXPECT_EQ(QApplication::focusWidget(), name);
  QTest::keyClicks(name, "Base");
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_EQ(grid->model()->index(2, 4).data().toString(), "Base");
  ClickCell(grid, 2, 3, true);
  auto* response = Find<QComboBox>(&d, "ComboBox2_1");
  EXPECT_TRUE(Find<QFrame>(&d, "Frame_Combo2")->isVisible());
  // The index of the item is what the record keeps, as Decode_ACK 1 below.
  response->setCurrentIndex(1);
  QTest::keyClick(response, Qt::Key_Return);
  EXPECT_EQ(grid->model()->index(2, 3).data().toString(), "O60058");
  Find<QPushButton>(&d, "CommandOK")->click();
  const Tone2_Decode& e = Data.Tone2_Decodes[2];
  EXPECT_EQ(e.Valid, 1);
  EXPECT_EQ(e.FirstTone, 288);
  EXPECT_EQ(e.Decode_ACK, 1);
  EXPECT_EQ(Name(e.ToneShow), "Base");
}

TEST_F(SignallingDialogTest, TwoToneControlsReachableAndHiddenTab) {
  Frm2Tone d;
  Activate(&d);
  auto* tabs = Find<QTabWidget>(&d, "SSTab1");
  EXPECT_FALSE(tabs->isTabVisible(1));
  EXPECT_TRUE(tabs->isTabVisible(0));
  EXPECT_TRUE(tabs->isTabVisible(2));
  // The tab strip comes after the buttons, and the page's own controls follow it.
  const std::vector<std::string> want{"ComboBox1_0", "ComboBox1_1", "ComboBox1_2", "ComboBox1_3", "ComboBox1_4",
                                  "Check1",      "MSHFlexGrid1", "CommandOK", "CommandCANCEL", "SSTab1", "ComboBox1_0"};
  EXPECT_EQ(TabWalk(&d, Find<QWidget>(&d, "ComboBox1_0"), static_cast<int>(want.size())), want);
  // With the other page in front, none of the first page's controls may turn up in the walk.
  tabs->setCurrentIndex(2);
  const std::vector<std::string> want2{"MSHFlexGrid2", "CommandOK", "CommandCANCEL", "SSTab1", "MSHFlexGrid2"};
  EXPECT_EQ(TabWalk(&d, Find<QWidget>(&d, "MSHFlexGrid2"), static_cast<int>(want2.size())), want2);
}

}  // namespace
}  // namespace signalling_test
