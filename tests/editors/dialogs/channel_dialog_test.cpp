// The channel editor, the contact picker and the two flag tools as windows, driven offscreen
// through their objectNames.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <set>

#include "../editor_fixture.h"
#include "dialog_helpers.h"
#include "editors/editor_hooks.h"
#include "editors/frm_channel_tools.h"
#include "editors/frm_contact_sel.h"
#include "editors/frm_x_ch.h"
#include "model/codeplug_access.h"
#include "model/lang.h"
#include "model/records/lists.h"

namespace editors_test {
namespace {

using dialog_test::Choose;
using dialog_test::Find;
using dialog_test::TypeAndLeave;
using dialog_test::WithModal;


// click() runs the connected slots at once; the event pass then delivers what they posted, so the
// checks that follow see the settled dialog.
void ClickAndSettle(QWidget* w, const char* name) {
  Find<QPushButton>(w, name)->click();
  QCoreApplication::processEvents();
}

// Runs the dialogs on the editor fixture's codeplug and collects in rows the grid rows that the
// dialogs ask to have redrawn.
class ChannelDialogTest : public dialog_test::RecordingRedraws<EditorTest> {
 protected:
  void SetUp() override {
    RecordingRedraws::SetUp();
    // Zero is the setting under which a repeated name is refused, which
    // RefusedNameKeepsTheDialogOpen depends on.
    EditorHooks::SameNameSetting = [] { return int16_t{0}; };
  }
  void TearDown() override {
    // The hook is static and outlives the fixture object, so it is cleared before the next test.
    EditorHooks::SameNameSetting = nullptr;
    RecordingRedraws::TearDown();
  }
};

TEST_F(ChannelDialogTest, GridDoubleClickOpensTheRecordAndTheDialogChangesIt) {
  UseChannel(3, "Three", 0);
  // The call returns only when the dialog has closed, so the steps go in as a second function that
  // receives the open window.
  WithModal([] { ChannelEditorWindows::OpenChannel(nullptr, 3); },
            [](QWidget* d) {
              EXPECT_EQ(d->objectName(), "Frm_X_CH");
              EXPECT_EQ(d->windowTitle(), "20000---3");
              EXPECT_EQ(Find<QLineEdit>(d, "Text3")->text(), "Three");
              EXPECT_EQ(Find<QLineEdit>(d, "Text1_0")->text(), "435.00000");
              Choose(d, "ComboBox1_1", 2);
              // Ticked before the second frequency changes, so that the change has something to
              // clear: 435.5 against 435.00000 makes the channel duplex, and the record ends with
              // Dup 1 and TalkAround 0.
              Find<QCheckBox>(d, "CheckBox1_7")->click();
              TypeAndLeave(d, "Text1_1", "435.5");
              EXPECT_FALSE(Find<QCheckBox>(d, "CheckBox1_7")->isChecked());  // a duplex channel
              Find<QCheckBox>(d, "CheckBox1_0")->click();
              TypeAndLeave(d, "Text3", "Renamed");
              Choose(d, "ComboBox1_0", 1);  // digital: the analog lists go grey
              EXPECT_FALSE(Find<QComboBox>(d, "ComboBox1_3")->isEnabled());
              EXPECT_TRUE(Find<QPushButton>(d, "Command_Contact")->isEnabled());
              ClickAndSettle(d, "CommandOK");
            });
  // Grid rows count from 1 and records from 0, so row 3 is record 2.
  const ChannelData& ch = Codeplug::CHs(Data)[2];
  EXPECT_EQ(Name(ch.Name), "Renamed");
  EXPECT_EQ(ch.Power, 2);
  EXPECT_EQ(ch.Type, 1);
  EXPECT_EQ(ch.Dup, 1);
  EXPECT_EQ(ch.OVIE, 1);
  EXPECT_EQ(ch.TalkAround, 0);
  EXPECT_EQ(rows, std::vector<int>{3});
}

TEST_F(ChannelDialogTest, NextAndPreviousStoreMoveAndSurviveCancel) {
  UseChannel(1, "One", 0);
  UseChannel(2, "Two", 0);
  // The dialog takes its row from CurRow while it is constructed, so the row must be set first.
  Mod_Edit::CurRow[0] = 1;
  Frm_X_CH d;
  d.show();
  EXPECT_FALSE(Find<QPushButton>(&d, "Command_Prev")->isEnabled());
  Choose(&d, "ComboBox1_1", 3);
  ClickAndSettle(&d, "Command_Next");
  EXPECT_EQ(d.windowTitle(), "20000---2");
  EXPECT_EQ(Find<QLineEdit>(&d, "Text3")->text(), "Two");
  EXPECT_TRUE(Find<QPushButton>(&d, "Command_Prev")->isEnabled());
  Choose(&d, "ComboBox1_1", 1);
  ClickAndSettle(&d, "Command_Prev");
  EXPECT_EQ(Mod_Edit::CurRow[0], 1);
  EXPECT_EQ(Find<QComboBox>(&d, "ComboBox1_1")->currentIndex(), 3);
  // This choice is made after the last move and is the only one that Cancel drops; channel 1 keeps
  // the 3 stored by Command_Next.
  Choose(&d, "ComboBox1_1", 0);
  ClickAndSettle(&d, "CommandCancel");
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(Codeplug::CHs(Data)[0].Power, 3);  // stored by the first move, not undone by Cancel
  EXPECT_EQ(Codeplug::CHs(Data)[1].Power, 1);
  // Each move redraws the row it stored, here 1 and then 2; Cancel adds none.
  EXPECT_EQ(rows, (std::vector<int>{1, 2}));

  Mod_Edit::CurRow[0] = 4002;
  // Never shown: the buttons are already set by the constructor, and 4002 is the last row.
  Frm_X_CH last;
  EXPECT_FALSE(Find<QPushButton>(&last, "Command_Next")->isEnabled());
}

TEST_F(ChannelDialogTest, RefusedNameKeepsTheDialogOpen) {
  UseChannel(1, "One", 0);
  UseChannel(2, "Two", 0);
  Mod_Edit::CurRow[0] = 2;
  Frm_X_CH d;
  d.show();
  // Channel 1 already has this name, so OK must report text 99000 and leave channel 2 unchanged.
  TypeAndLeave(&d, "Text3", "One");
  ClickAndSettle(&d, "CommandOK");
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"99000"});
  EXPECT_EQ(Name(Codeplug::CHs(Data)[1].Name), "Two");
}

TEST_F(ChannelDialogTest, KeysOfTheNumberAndNameBoxes) {
  UseChannel(1, "One", 0);
  Mod_Edit::CurRow[0] = 1;
  Frm_X_CH d;
  d.show();
  // A widget has focus only in the active window. Without this the Enter check at the end would
  // pass even if focus had not moved.
  QApplication::setActiveWindow(&d);
  auto* rx = Find<QLineEdit>(&d, "Text1_0");
  rx->setFocus();
  rx->clear();
  // The letter, the comma and the minus sign are dropped one by one as they are typed, which
  // leaves 145.6.
  QTest::keyClicks(rx, "1a4,5.-6");
  EXPECT_EQ(rx->text(), "145.6");
  auto* corr = Find<QLineEdit>(&d, "Text1_2");
  corr->clear();
  // This box has the opposite rule: the leading minus sign stays and the point is dropped.
  QTest::keyClicks(corr, "-1.2");
  EXPECT_EQ(corr->text(), "-12");
  // Pasted text goes through the same filter.
  rx->setText("");
  // The box is empty at this moment, so the filter has to work on the text that the signal
  // carries, not on what the box shows.
  emit rx->textEdited("14x6.1");
  EXPECT_EQ(rx->text(), "146.1");
  auto* name = Find<QLineEdit>(&d, "Text3");
  name->clear();
  QTest::keyClicks(name, "a|b");
  EXPECT_EQ(name->text(), "ab");
  // Enter moves on like Tab.
  rx->setFocus();
  QTest::keyClick(rx, Qt::Key_Return);
  EXPECT_FALSE(rx->hasFocus());
}

TEST_F(ChannelDialogTest, ToolsDefaultChannelWritesTheTemplate) {
  WithModal([] { ChannelEditorWindows::OpenDefaultChannel(nullptr); },
            [](QWidget* d) {
              // The mode flag holds only while the dialog is open; after it closes the flag must
              // be false again, or the next channel opened would be taken for the template.
              EXPECT_TRUE(Frm_X_CH_Mode::DefaultChannelMode);
              EXPECT_FALSE(Find<QPushButton>(d, "Command_Prev")->isVisible());
              EXPECT_FALSE(Find<QPushButton>(d, "Command_Next")->isVisible());
              EXPECT_EQ(d->windowTitle(), "Default Channel");
              Choose(d, "ComboBox1_1", 1);
              TypeAndLeave(d, "Text3", "Template");
              ClickAndSettle(d, "CommandOK");
            });
  EXPECT_FALSE(Frm_X_CH_Mode::DefaultChannelMode);
  EXPECT_TRUE(rows.empty());
  // The copy in memory is spoiled on purpose: only a real load can turn the 3 back into the saved
  // 1.
  Mod_Default::DefaultCHData.Power = 3;
  ASSERT_TRUE(Mod_Default::LoadDefaultChannel());  // what the next start reads
  EXPECT_EQ(Mod_Default::DefaultCHData.Power, 1);
  EXPECT_EQ(Name(Mod_Default::DefaultCHData.Name), "Template");
}

TEST_F(ChannelDialogTest, EveryAvailableControlIsReachedByTab) {
  Mod_Extended::ExtendedFlags[8] = 1;
  UseChannel(1, "One", 2);
  Mod_Edit::CurRow[0] = 1;
  Frm_X_CH d;
  d.show();
  QApplication::setActiveWindow(&d);
  // Without an active window focusWidget() can be null, and the loop below sends its keys to that
  // widget.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  Find<QLineEdit>(&d, "Text3")->setFocus();
  std::set<QWidget*> reached;
  // 150 presses are meant to go round the whole dialog; controls met twice do no harm in a set.
  for (int i = 0; i < 150; ++i) {
    reached.insert(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  for (QWidget* w : d.findChildren<QWidget*>()) {
    const bool control = qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QLineEdit*>(w) ||
                         qobject_cast<QPushButton*>(w);
    // isVisibleTo asks whether a control is hidden, not whether it is scrolled out of view, so
    // controls further down a scroll area count too. Controls without an object name are left out.
    if (control && w->isVisibleTo(&d) && w->isEnabled() && !w->objectName().isEmpty()) {
      EXPECT_TRUE(reached.count(w)) << w->objectName().toStdString();
    }
  }
}

// The contacts are stored as Bob, Ann, Cid but shown as Ann, Bob, Cid, so a mix-up of slot and
// grid column shows up in the tests. The caller's contact is preset to Bob.
class PickerDialogTest : public ChannelDialogTest {
 protected:
  void SetUp() override {
    ChannelDialogTest::SetUp();
    UseContact(0, "Bob", 0, 11);
    UseContact(1, "Ann", 1, 22);
    UseContact(2, "Cid", 0, 33);
    Picker::PickerOfferNone = false;
    Picker::PickerContactName = "Bob";
    Picker::PickerContactId = 11;
    Picker::PickerCallTypeText = "20550";
  }
};

TEST_F(PickerDialogTest, PreselectsAndChoosesByDoubleClickOrEnter) {
  {
    // The block destroys this dialog before the next opens. The second one therefore starts from
    // the Cid that the first left in the Picker variables.
    Frm_Contact_Sel d;
    d.show();
    auto* grid = Find<QTableView>(&d, "MSHFlexGrid1");
    EXPECT_EQ(grid->currentIndex().column(), 1);  // Ann, Bob, Cid
    EXPECT_EQ(grid->model()->data(grid->model()->index(0, 1)).toString(), "Bob(11)(20550)");
    const QModelIndex cid = grid->model()->index(0, 2);
    grid->setCurrentIndex(cid);
    EXPECT_EQ(grid->model()->data(grid->model()->index(0, 1)).toString(), "Bob");
    emit grid->doubleClicked(cid);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(Picker::PickerChosen);
    EXPECT_EQ(Picker::PickerContactName, "Cid");
    EXPECT_EQ(Picker::PickerContactId, 33);
  }
  {
    Frm_Contact_Sel d;
    d.show();
    auto* grid = Find<QTableView>(&d, "MSHFlexGrid1");
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(Picker::PickerContactName, "Ann");
    EXPECT_EQ(Picker::PickerCallTypeText, "20551");
  }
}

TEST_F(PickerDialogTest, EscFromTheChannelEditorKeepsTheContact) {
  ChannelData& ch = UseChannel(1, "One", 1);
  // Call_ID is the contact's slot, not its number: 0 is Bob, and choosing Ann, number 22, stores 1
  // at the end.
  ch.Call_ID = 0;
  Mod_Edit::CurRow[0] = 1;
  Frm_X_CH d;
  d.show();
  auto* button = Find<QPushButton>(&d, "Command_Contact");
  EXPECT_EQ(button->text(), "Bob");
  WithModal([&] { button->click(); },
            [](QWidget* p) {
              auto* grid = Find<QTableView>(p, "MSHFlexGrid1");
              grid->setCurrentIndex(grid->model()->index(0, 2));
              QTest::keyClick(grid, Qt::Key_Escape);
            });
  // The cursor had already moved to Cid; only PickerChosen tells the editor whether to take over a
  // contact.
  EXPECT_FALSE(Picker::PickerChosen);
  EXPECT_EQ(button->text(), "Bob");
  WithModal([&] { button->click(); },
            [](QWidget* p) {
              auto* grid = Find<QTableView>(p, "MSHFlexGrid1");
              grid->setCurrentIndex(grid->model()->index(0, 0));
              QTest::keyClick(grid, Qt::Key_Return);
            });
  EXPECT_EQ(button->text(), "Ann");
  EXPECT_EQ(button->toolTip(), "22 20551");
  ClickAndSettle(&d, "CommandOK");
  EXPECT_EQ(Codeplug::CHs(Data)[0].Call_ID, 1);
}

TEST_F(ChannelDialogTest, FlagToolsApplyOnOkOnly) {
  for (auto& z : Codeplug::Zones(Data)) z.ZoneHide = 0;
  Codeplug::Zones(Data)[0].Valid = 1;
  // A zone out of use, to show that hiding all zones passes it by.
  Codeplug::Zones(Data)[1].Valid = 0;
  {
    Frm_ZoneHide d;
    d.show();
    EXPECT_EQ(d.windowTitle().toStdString(), ModFunLang::GetLangText(99679, "OTHER"));
    EXPECT_TRUE(Find<QRadioButton>(&d, "OptAllUNChecked")->isChecked());
    Find<QRadioButton>(&d, "OptAllChecked")->click();
    // Closing the window by its frame must drop the choice just made, so zone 0 still has 0 below.
    d.close();  // by the frame
  }
  EXPECT_EQ(Codeplug::Zones(Data)[0].ZoneHide, 0);
  {
    Frm_ZoneHide d;
    d.show();
    Find<QRadioButton>(&d, "OptAllChecked")->click();
    Find<QPushButton>(&d, "cmdOk")->click();
  }
  EXPECT_EQ(Codeplug::Zones(Data)[0].ZoneHide, 1);
  EXPECT_EQ(Codeplug::Zones(Data)[1].ZoneHide, 0);

  Codeplug::CHs(Data)[0].Valid = 1;
  Codeplug::CHs(Data)[0].TxTalkAliasEn = 1;
  // Only OK is pressed here: the tool applies its starting choice, which clears the flag set to 1
  // above.
  WithModal([] { ChannelEditorWindows::OpenChannelAlias(nullptr); },
            [](QWidget* d) { Find<QPushButton>(d, "cmdOk")->click(); });
  EXPECT_EQ(Codeplug::CHs(Data)[0].TxTalkAliasEn, 0);
}

}  // namespace
}  // namespace editors_test

int main(int argc, char** argv) {
  // The windows are driven offscreen unless a display is asked for.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt picks its platform when the application object is constructed, so the variable has to be
  // set before this line, and widgets can only be created after it.
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
