// The optional-settings dialog opened from the category tree and driven by objectName.
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include <set>

#include "app/editor_commands.h"
#include "app/frm_main.h"
#include "app/frm_opt.h"
#include "app/startup.h"
#include "app_fixture.h"
#include "model/codeplug.h"

namespace {

class FrmOptTest : public AppTest::EditorWindowTest {
 protected:
  // Opens the dialog from tree node 21 and runs `drive` on it.
  static void FromTree(frmMain& w, const std::function<void(QWidget*)>& drive) {
    WithModal([&] { w.NodeClick("N21"); }, drive);
  }
  static QComboBox* Combo(QWidget* d, int i) { return d->findChild<QComboBox*>(QString("ComboBox1_%1").arg(i)); }
  static void Key(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
    QCoreApplication::processEvents();
  }
};

TEST_F(FrmOptTest, KeyboardChoicesTabsAndOkReachTheLiveRecords) {
  auto w = Start();
  Option& o = Data.DataHead.OptionData;
  o.DSP = 0;
  o.pf.fill(1);
  o.Beep = 2;
  FromTree(*w, [](QWidget* d) {
    EXPECT_EQ(d->objectName(), "Frm_Opt");
    EXPECT_EQ(d->windowTitle(), "Optional Settings");
    auto* tabs = d->findChild<QTabWidget*>("SSTab1");
    ASSERT_NE(tabs, nullptr);
    EXPECT_FALSE(tabs->isTabVisible(1)) << "Bluetooth waits for its switch";
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(d->findChild<QLabel*>("Label8_0")->text(), "Display Mode");
    EXPECT_FALSE(Combo(d, 1)->isEnabled()) << "display mode 0 holds side A's channel mode";

    // Display mode by keyboard frees both channel modes.
    QComboBox* mode = Combo(d, 0);
    mode->setFocus();
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(mode, &in);
    auto* help = frmMain::Instance()->findChild<QPlainTextEdit*>("Text_QH");
    EXPECT_TRUE(help->toPlainText().startsWith("Display mode:")) << "the list's quick help by its tag";
    Key(mode, Qt::Key_Down);
    EXPECT_EQ(mode->currentIndex(), 1);
    EXPECT_TRUE(Combo(d, 1)->isEnabled());
    EXPECT_TRUE(Combo(d, 47)->isEnabled());

    // The key tab: key 1's short press by keyboard, and Alarm disables its long press.
    tabs->setCurrentIndex(5);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Combo(d, 0)->isEnabled());
    QComboBox* key1 = Combo(d, 14);
    EXPECT_TRUE(key1->isEnabled());
    EXPECT_TRUE(Combo(d, 135)->isEnabled());
    key1->setFocus();
    key1->setCurrentIndex(key1->findText("Alarm"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(Combo(d, 135)->isEnabled());
    EXPECT_TRUE(help->toPlainText().startsWith("Long press the key to start alarm"));
    Key(key1, Qt::Key_Down);
    EXPECT_EQ(key1->currentText(), "Scan");
    EXPECT_TRUE(Combo(d, 135)->isEnabled());

    // The key tone on the prompt tone tab; the tab change disables the key lists.
    tabs->setCurrentIndex(9);
    QCoreApplication::processEvents();
    EXPECT_FALSE(key1->isEnabled());
    QComboBox* beep = Combo(d, 12);
    beep->setFocus();
    Key(beep, Qt::Key_End);
    EXPECT_EQ(beep->currentIndex(), beep->count() - 1);
    d->findChild<QPushButton*>("CommandOK")->click();
  });
  EXPECT_EQ(o.DSP, 1);
  EXPECT_EQ(o.pf[0], 11);   // Scan
  EXPECT_EQ(o.Beep, 10);
}

TEST_F(FrmOptTest, CancelKeepsTheLiveRecordsAndHiddenListsNeverShow) {
  auto w = Start();
  CodeplugSnapshot before(Data);
  FromTree(*w, [](QWidget* d) {
    for (int i : {3, 4, 11, 33, 34, 39, 50}) {
      ASSERT_NE(Combo(d, i), nullptr) << i;
      EXPECT_FALSE(Combo(d, i)->isVisible()) << i;
    }
    EXPECT_FALSE(Combo(d, 37)->isVisibleTo(d)) << "GPS waits for switch 5";
    QComboBox* tot = Combo(d, 24);
    d->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(6);
    tot->setCurrentIndex(3);
    d->findChild<QPushButton*>("CommandCancel")->click();
  });
  EXPECT_TRUE(Data == before.data());
}

TEST_F(FrmOptTest, EveryShownListIsReachableByTabKeyOnItsPage) {
  auto w = Start();
  Data.DataHead.OptionData.pf.fill(1);
  FromTree(*w, [](QWidget* d) {
    auto* tabs = d->findChild<QTabWidget*>("SSTab1");
    tabs->setCurrentIndex(5);
    QCoreApplication::processEvents();
    QComboBox* first = Combo(d, 13);
    first->setFocus();
    QCoreApplication::processEvents();
    std::set<QString> reached{first->objectName()};
    for (int k = 0; k < 40; ++k) {
      QWidget* f = QApplication::focusWidget();
      ASSERT_NE(f, nullptr);
      Key(f, Qt::Key_Tab);
      if (QApplication::focusWidget()) reached.insert(QApplication::focusWidget()->objectName());
    }
    for (int i : {13, 14, 19, 20, 23, 135, 144, 162, 163})
      EXPECT_TRUE(reached.count(QString("ComboBox1_%1").arg(i))) << i;
    EXPECT_TRUE(reached.count("CommandOK"));
    d->findChild<QPushButton*>("CommandCancel")->click();
  });
}

}  // namespace
