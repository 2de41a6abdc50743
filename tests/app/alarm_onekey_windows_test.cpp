// The alarm settings and the one-touch dialogs opened from the category tree and the View
// menu, driven by objectName with the keyboard and the mouse as a person would.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <functional>

#include "app/frm_alert.h"
#include "app/frm_onekey.h"
#include "app_fixture.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "support/grid_mouse.h"
#include "support/used_entries.h"

namespace {

class AlarmOneKeyWindowsTest : public AppTest::EditorWindowTest {
 protected:
  template <typename T>
  static T* Find(QWidget* d, const char* name) {
    T* w = d->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  static void Key(QWidget* w, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
    QCoreApplication::processEvents();
  }
  static void Type(QWidget* w, const QString& text) {
    for (QChar c : text) Key(w, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A, QString(c));
  }
  static void ClickCell(QTableView* t, int row, int col, bool twice) { TestSupport::ClickCell(t, row, col, twice); }
  static QString Focused() {
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QString();
  }
  // The editor frame lies over the cell it edits.
  static void ExpectOver(QFrame* frame, QTableView* t, int row, int col) {
    ASSERT_TRUE(frame->isVisible()) << frame->objectName().toStdString();
    const QRect cell = t->visualRect(t->model()->index(row, col));
    EXPECT_EQ(frame->geometry().topLeft(), cell.topLeft());
    EXPECT_LE(frame->geometry().width(), cell.width());
  }
};

TEST_F(AlarmOneKeyWindowsTest, AlarmListsByKeyboardAndOk) {
  auto w = Start();
  QCoreApplication::processEvents();   // the main window is active before the dialog opens
  for (auto& ch : Data.CHs) ch.Valid = 0;
  TestSupport::UseChannelAt(0, "Ana1", false);
  TestSupport::UseChannelAt(3, "Ana2", false);
  TestSupport::UseChannelAt(1, "Digi1", true);
  Data.DataHead.DTMFSetData.DTMFEncInfo[2].Length = 3;
  alert_Information& a = Data.DataHead.AlertData;
  a.AnaKind = 0;
  a.ToneType = 0;
  a.AnaChan = 0;
  a.Set1 = 0;
  a.AlarmContact.Code = 100;
  a.DigiAlarmRevEn = 0;

  WithModal([&] { w->NodeClick("N26"); }, [&](QWidget* d) {
    EXPECT_EQ(d->objectName(), "FrmAlert");
    EXPECT_EQ(d->windowTitle(), "Alarm Settings");
    EXPECT_EQ(Find<QLabel>(d, "Label6_0")->text(), "Alarm Type");
    auto* kind = Find<QComboBox>(d, "ComboBox1_0");
    auto* type = Find<QComboBox>(d, "ComboBox1_1");
    auto* code = Find<QComboBox>(d, "ComboBox1_2");
    ASSERT_NE(d->focusWidget(), nullptr);
    EXPECT_EQ(d->focusWidget()->objectName(), "ComboBox1_0");
    EXPECT_FALSE(type->isEnabled());
    EXPECT_TRUE(Find<QComboBox>(d, "ComboBox1_3")->isEnabled());
    Key(kind, Qt::Key_Down);
    EXPECT_EQ(kind->currentIndex(), 1);
    EXPECT_TRUE(type->isEnabled());
    EXPECT_FALSE(Find<QComboBox>(d, "ComboBox1_3")->isEnabled());
    EXPECT_EQ(code->count(), 0);
    type->setFocus();
    Key(type, Qt::Key_Down);
    EXPECT_EQ(type->currentText(), "DTMF");
    ASSERT_EQ(code->count(), 1);
    EXPECT_EQ(code->currentText(), "3");
    auto* channel = Find<QComboBox>(d, "ComboBox1_7");
    ASSERT_EQ(channel->count(), 2);
    channel->setFocus();
    Key(channel, Qt::Key_Down);
    EXPECT_EQ(channel->currentText(), "Ana2");
    // The number box takes digits only, typed or pasted.
    auto* number = Find<QLineEdit>(d, "Text1_0");
    number->setFocus();
    QCoreApplication::processEvents();
    auto* help = frmMain::Of(d)->findChild<QPlainTextEdit*>("Text_QH");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->toPlainText().startsWith("The talk group or radio ID")) << "help by the group's and the box's tags";
    number->selectAll();
    Type(number, "12ab3");
    EXPECT_EQ(number->text(), "123");
    auto* receive = Find<QCheckBox>(d, "CheckBox2");
    receive->setFocus();
    Key(receive, Qt::Key_Space);
    EXPECT_TRUE(receive->isChecked());

    // Every control by Tab: the analog lists, the work-alone lists, the digital controls.
    kind->setFocus();
    QStringList order;
    for (int i = 0; i < 25 && !order.contains(Focused()); ++i) {
      order << Focused();
      Key(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The alarm time list is disabled by the alarm type chosen.
    const QStringList want{"ComboBox1_0", "ComboBox1_1", "ComboBox1_2", "ComboBox1_4", "ComboBox1_5",
                           "ComboBox1_6", "ComboBox1_7", "ComboBox1_8", "ComboBox3_0", "ComboBox3_1", "ComboBox3_2",
                           "ComboBox2_0", "ComboBox2_4", "ComboBox2_5", "ComboBox2_6", "ComboBox2_7", "ComboBox2_1",
                           "ComboBox2_8", "Text1_0", "ComboBox2_3", "CheckBox2", "CommandOK", "CommandCANCEL"};
    for (const QString& name : want) EXPECT_TRUE(order.contains(name)) << name.toStdString();
    EXPECT_LT(order.indexOf("ComboBox3_2"), order.indexOf("ComboBox2_0"));
    Find<QPushButton>(d, "CommandOK")->click();
  });
  EXPECT_EQ(a.AnaKind, 1);
  EXPECT_EQ(a.ToneType, 1);
  EXPECT_EQ(a.Tone_ID, 2);
  EXPECT_EQ(a.AnaChan, 3);
  EXPECT_EQ(a.DigiChan, 1);
  EXPECT_EQ(a.AlarmContact.Code, 123);
  EXPECT_EQ(a.DigiAlarmRevEn, 1);

  // From the View menu; Cancel leaves the record.
  QAction* menu = w->Action("MnuViewAlert");
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isEnabled());
  EXPECT_EQ(menu->text(), "&Alarm Settings...");
  const alert_Information before = a;
  WithModal([&] { menu->trigger(); }, [&](QWidget* d) {
    EXPECT_EQ(d->objectName(), "FrmAlert");
    Key(Find<QComboBox>(d, "ComboBox1_0"), Qt::Key_Down);
    Find<QPushButton>(d, "CommandCANCEL")->click();
  });
  EXPECT_TRUE(a == before);
}

TEST_F(AlarmOneKeyWindowsTest, OneTouchCellsEditedInPlace) {
  auto w = Start();
  QCoreApplication::processEvents();   // the main window is active before the dialog opens
  TestSupport::UseContactAt(0, 100, 1, "Team");
  TestSupport::UseContactAt(1, 200, 0, "Bob");
  Data.DataHead.QuickCallList[1] = QiuckCall{1, 0};
  Data.DataHead.DTMFSetData.DTMFEncInfo[4].Length = 2;

  WithModal([&] { w->NodeClick("N28"); }, [&](QWidget* d) {
    EXPECT_EQ(d->objectName(), "Frm_OneKey");
    auto* tabs = Find<QTabWidget>(d, "SSTab1");
    auto* keys = Find<QTableView>(d, "MSHFlexGrid1_2");
    tabs->setCurrentIndex(2);
    QCoreApplication::processEvents();
    auto* help = frmMain::Of(d)->findChild<QPlainTextEdit*>("Text_QH");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->toPlainText().startsWith("One touch keys:")) << "the tab's help key";
    EXPECT_EQ(keys->model()->index(0, 0).data().toString(), "Hot Key 1");
    // The tab strip, the shown grid, OK and Cancel by Tab (editors open from the grid).
    tabs->tabBar()->setFocus();
    QStringList order;
    for (int i = 0; i < 5; ++i) {
      order << Focused();
      Key(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(order.mid(1, 3), (QStringList{"MSHFlexGrid1_2", "CommandOK", "CommandCancel"}));
    EXPECT_EQ(keys->model()->index(0, 1).data().toString(), "Menu");

    // Double click: the kind list over the cell, a choice by keyboard, back to the grid.
    ClickCell(keys, 0, 1, true);
    auto* kindFrame = Find<QFrame>(d, "Frame_Combo1_2");
    ExpectOver(kindFrame, keys, 0, 1);
    EXPECT_EQ(Focused(), "ComboBox1_2");
    Key(QApplication::focusWidget(), Qt::Key_Up);
    ClickCell(keys, 0, 3, false);
    EXPECT_FALSE(kindFrame->isVisible());
    EXPECT_EQ(keys->model()->index(0, 1).data().toString(), "Call");

    // The menu cell is locked now: nothing opens.
    ClickCell(keys, 0, 2, true);
    for (QFrame* f : d->findChildren<QFrame*>(QRegularExpression("^Frame_")))
      EXPECT_FALSE(f->isVisible()) << f->objectName().toStdString();
    EXPECT_EQ(keys->model()->index(0, 2).data(Qt::ForegroundRole).value<QBrush>().color(),
              QApplication::palette().color(QPalette::Disabled, QPalette::Text));

    // Enter: the target kind; a contact by keyboard; Enter goes back and stores.
    keys->setFocus();
    keys->setCurrentIndex(keys->model()->index(0, 3));
    Key(keys, Qt::Key_Return);
    ExpectOver(Find<QFrame>(d, "Frame_Combo1_4"), keys, 0, 3);
    Key(QApplication::focusWidget(), Qt::Key_Down);
    Key(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Focused(), "MSHFlexGrid1_2");
    EXPECT_EQ(keys->model()->index(0, 3).data().toString(), "Digital");

    // The contact button and the real picker, chosen by keyboard.
    keys->setCurrentIndex(keys->model()->index(0, 4));
    Key(keys, Qt::Key_Return);
    auto* contact = Find<QPushButton>(d, "Command_Contact");
    EXPECT_TRUE(contact->isVisible());
    bool picked = false;
    QTimer::singleShot(0, [&] {
      QWidget* picker = QApplication::activeModalWidget();
      ASSERT_NE(picker, nullptr);
      EXPECT_EQ(picker->objectName(), "Frm_Contact_Sel");
      auto* grid = picker->findChild<QTableView*>("MSHFlexGrid1");
      ASSERT_NE(grid, nullptr);
      for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->index(0, c).data().toString() == "Bob") grid->setCurrentIndex(grid->model()->index(0, c));
      Key(grid, Qt::Key_Return);
      picked = true;
    });
    contact->click();
    EXPECT_TRUE(picked);
    d->activateWindow();   // the offscreen platform leaves no window active after the picker
    QCoreApplication::processEvents();
    EXPECT_EQ(contact->text(), "Bob");
    Key(contact, Qt::Key_Tab);
    EXPECT_EQ(keys->model()->index(0, 4).data().toString(), "Bob");
    EXPECT_EQ(keys->model()->index(0, 5).data().toString(), "None");

    // Quick calls: the kind by double click, the ID list of the codes in use.
    tabs->setCurrentIndex(0);
    auto* quick = Find<QTableView>(d, "MSHFlexGrid1_0");
    ClickCell(quick, 1, 2, true);
    auto* ids = Find<QComboBox>(d, "ComboBox1_1");
    ExpectOver(Find<QFrame>(d, "Frame_Combo1_1"), quick, 1, 2);
    ASSERT_EQ(ids->count(), 2);
    Key(ids, Qt::Key_Down);
    Key(ids, Qt::Key_Escape);   // left without storing
    EXPECT_EQ(quick->model()->index(1, 2).data().toString(), "None");
    ClickCell(quick, 1, 2, true);
    Key(ids, Qt::Key_Down);
    ClickCell(quick, 0, 1, false);
    EXPECT_EQ(quick->model()->index(1, 2).data().toString(), "5");

    // A status text still open when OK is chosen without taking the focus.
    tabs->setCurrentIndex(1);
    auto* status = Find<QTableView>(d, "MSHFlexGrid1_1");
    status->setFocus();
    status->setCurrentIndex(status->model()->index(2, 1));
    Key(status, Qt::Key_Return);
    auto* text = Find<QLineEdit>(d, "TextBox1");
    EXPECT_EQ(Focused(), "TextBox1");
    Type(text, "ab");
    Find<QPushButton>(d, "CommandOK")->click();
  });
  const OneKeys& k = Data.DataHead.OneKeyList[0];
  EXPECT_EQ(k.Kind, 0);
  EXPECT_EQ(k.CallAttr, 2);
  EXPECT_EQ(k.CallList, 2);
  EXPECT_EQ(Data.DataHead.QuickCallList[1].Call_ID, 5);
  EXPECT_EQ(Data.DataHead.StatusInfoList[2].Valid, 1);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.DataHead.StatusInfoList[2].Content), "ab");
}

}  // namespace
