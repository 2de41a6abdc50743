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

#include <QClipboard>
#include <QTest>
#include <QGroupBox>
#include <QLineEdit>
#include <QMimeData>

#include "../settings/recording_sink.h"
#include "app/editor_commands.h"
#include "app/frm_main.h"
#include "app/frm_opt.h"
#include "app/startup.h"
#include "app_fixture.h"
#include "model/codeplug_access.h"
#include "model/codeplug_sets.h"
#include "model/records/channel.h"
#include "model/records/data_head.h"
#include "model/records/lists.h"

namespace {

// Drives the optional-settings dialog through its widgets and then compares the codeplug records
// with what was chosen. A test starts the main window, prepares records or switches while no
// dialog is open, and passes FromTree a function that works the widgets and ends by closing the
// dialog. Saved values are read only after FromTree returns, because OK is what writes them. The
// helpers find widgets by object name and let pending events run, since a page change or a key can
// enable, disable or refocus other widgets. Sound goes into a log that is new for each test.
class FrmOptTest : public AppTest::EditorWindowTest {
 protected:
  // Opens the dialog from tree node 21 and runs `drive` on it.
  static void FromTree(frmMain& w, const std::function<void(QWidget*)>& drive) {
    // The click is passed on as a callable, not made here, so that WithModal can pair it with
    // `drive`. Each `drive` must close the dialog itself, by a button or by close().
    WithModal([&] { w.NodeClick("N21"); }, drive);
  }
  // The number is part of the object name, not a position on the page. An unknown number gives
  // null, which most callers dereference without a check.
  static QComboBox* Combo(QWidget* d, int i) { return d->findChild<QComboBox*>(QString("ComboBox1_%1").arg(i)); }
  // Sends the events straight to `w`, whether or not it has the focus, and without any text. That
  // suits navigation keys; characters go through Type.
  static void Key(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
    QCoreApplication::processEvents();
  }
  static QLineEdit* Box(QWidget* d, const QString& name) { return d->findChild<QLineEdit*>(name); }
  // Types the characters into whatever has the focus, one key at a time, as a person does:
  // each key waits until the step it started (the power-on boxes move on after 20 ms) has run.
  static void Type(const QString& text) {
    for (QChar c : text) {
      // The focus is read again for each character because a box may pass it on: "ab7" starts in
      // one box and ends up spread over three.
      QWidget* f = QApplication::focusWidget();
      // A failed ASSERT leaves only Type, not the test that called it, so the caller's later
      // checks still run.
      ASSERT_NE(f, nullptr);
      // Letters map by their distance from A, so 'b' gives Key_A + 1 = Key_B while the event text
      // stays the lower-case "b". For digits and ASCII punctuation the Qt key code equals the
      // character code.
      const int key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode();
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
      QApplication::sendEvent(f, &press);
      QCoreApplication::processEvents();
      // Looked up for each key in the window of the box that got it. Where there is no such timer
      // the wait ends at once; otherwise it lasts until the timer stops, and fails after 10
      // seconds.
      auto* next = f->window()->findChild<QTimer*>("Timer_Next");
      ASSERT_TRUE(QTest::qWaitFor([next] { return !next || !next->isActive(); }, 10000));
    }
  }
  // Lists on a page that is not current are disabled, so a test must switch here before it works a
  // page's widgets.
  static void Tab(QWidget* d, int t) {
    d->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(t);
    QCoreApplication::processEvents();
  }
  void SetUp() override {
    EditorWindowTest::SetUp();
    log_ = std::make_shared<opt_test::SoundLog>();
    // The factory is static, so it has to be in place before a test opens the dialog. It captures
    // its own copy of the shared pointer, which keeps the log alive for every sink it makes.
    Frm_Opt::SoundFactory = [log = log_] { return std::make_unique<opt_test::RecordingSink>(log); };
  }
  void TearDown() override {
    // The static would otherwise outlive this fixture and send a later test's sounds into the old
    // log.
    Frm_Opt::SoundFactory = nullptr;
    EditorWindowTest::TearDown();
  }
  std::shared_ptr<opt_test::SoundLog> log_;
};

TEST_F(FrmOptTest, KeyboardChoicesTabsAndOkReachTheLiveRecords) {
  auto w = Start();
  // A reference into the live data, not a copy: the checks after the dialog see what OK wrote. The
  // starting values differ from the expected ones, so an unchanged record cannot pass.
  Option& o = Codeplug::DataHead(Data).OptionData;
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
    // setFocus alone may deliver no focus event while the window is inactive, so one is sent
    // explicitly to bring up the quick help.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(mode, &in);
    // The help text belongs to the main window, so it is searched for there and not under the
    // dialog.
    auto* help = frmMain::Of(d)->findChild<QPlainTextEdit*>("Text_QH");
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
    // Set from code, without a key event, so the long-press lock has to follow the change of index
    // itself. Scan comes directly after Alarm in the list, which is why one Down below both
    // selects it and lifts the lock.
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
  // Must be taken after Start and before the dialog opens, so that the only changes it can reveal
  // are those made while the dialog was up.
  CodeplugSnapshot before(Data);
  FromTree(*w, [](QWidget* d) {
    for (int i : {3, 4, 11, 33, 34, 39, 50}) {
      ASSERT_NE(Combo(d, i), nullptr) << i;
      EXPECT_FALSE(Combo(d, i)->isVisible()) << i;
    }
    EXPECT_FALSE(Combo(d, 37)->isVisibleTo(d)) << "GPS waits for switch 5";
    QComboBox* tot = Combo(d, 24);
    d->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(6);
    // Gives Cancel an edit to throw away; without one the final comparison would prove little.
    tot->setCurrentIndex(3);
    d->findChild<QPushButton*>("CommandCancel")->click();
  });
  EXPECT_TRUE(Data == before.data());
}

TEST_F(FrmOptTest, EveryShownListIsReachableByTabKeyOnItsPage) {
  auto w = Start();
  // Function 1 leaves the long-press lists enabled. A function such as Alarm would disable them,
  // and the Tab key skips disabled widgets.
  Codeplug::DataHead(Data).OptionData.pf.fill(1);
  FromTree(*w, [](QWidget* d) {
    auto* tabs = d->findChild<QTabWidget*>("SSTab1");
    tabs->setCurrentIndex(5);
    QCoreApplication::processEvents();
    QComboBox* first = Combo(d, 13);
    first->setFocus();
    QCoreApplication::processEvents();
    std::set<QString> reached{first->objectName()};
    // Forty presses are more than the lists and buttons checked below need. Going round the page
    // twice does no harm, because the set ignores repeats.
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

TEST_F(FrmOptTest, ChoosingAStartZoneRefillsItsChannelList) {
  auto w = Start();
  // With all other zones invalid, the list holds just the two set up below, and its row numbers
  // differ from the record numbers: Hills is row 1 but record 3.
  for (auto& z : Codeplug::Zones(Data)) z.Valid = 0;
  for (int ch = 0; ch < 5; ++ch) {
    Codeplug::CHs(Data)[static_cast<std::size_t>(ch)].Valid = 1;
    Codeplug::CHs(Data)[static_cast<std::size_t>(ch)].Name.Set("CH" + std::to_string(ch));
  }
  auto zone = [](int i, const char* name, std::initializer_list<int16_t> chs) {
    Zone& z = Codeplug::Zones(Data)[static_cast<std::size_t>(i)];
    z.Valid = 1;
    z.ZoneName.Set(name);
    // Slots without a channel hold -1, and CH_Count must match the number of filled ones; `k` ends
    // as that number.
    z.CH_Index.fill(-1);
    int k = 0;
    for (int16_t ch : chs) z.CH_Index[static_cast<std::size_t>(k++)] = ch;
    z.CH_Count = static_cast<int16_t>(k);
  };
  zone(0, "Town", {0, 1});
  zone(3, "Hills", {2, 3, 4});
  Codeplug::OptionalExData(Data).StartChUse = 0;
  Codeplug::OptionalExData(Data).StartZone1 = 0;
  // Position 0 stands for VFO and members count from 1, so 2 means Town's second member, CH1. The
  // list therefore has three entries for two channels.
  Codeplug::OptionalExData(Data).StartCurChan1 = 2;
  FromTree(*w, [](QWidget* d) {
    Tab(d, 8);
    QComboBox* zones = Combo(d, 118);
    QComboBox* channels = Combo(d, 119);
    EXPECT_FALSE(zones->isEnabled()) << "the start channel is off";
    EXPECT_EQ(channels->count(), 3);
    EXPECT_EQ(channels->currentText(), "CH1");
    Combo(d, 117)->setCurrentIndex(1);
    EXPECT_TRUE(zones->isEnabled());
    // Refilling keeps the position, not the channel: position 2 was CH1 in Town and is CH3 in
    // Hills.
    zones->setCurrentIndex(1);
    QStringList items;
    for (int k = 0; k < channels->count(); ++k) items << channels->itemText(k);
    EXPECT_EQ(items, (QStringList{"VFO", "CH2", "CH3", "CH4"}));
    EXPECT_EQ(channels->currentText(), "CH3") << "the second member stays chosen";
    d->findChild<QPushButton*>("CommandOK")->click();
  });
  EXPECT_EQ(Codeplug::OptionalExData(Data).StartChUse, 1);
  // The record number of Hills is stored, not its row 1 in the list.
  EXPECT_EQ(Codeplug::OptionalExData(Data).StartZone1, 3);
  EXPECT_EQ(Codeplug::OptionalExData(Data).StartCurChan1, 2);
}

TEST_F(FrmOptTest, BluetoothHandsetAndAirBandFramesShowAndWorkWithTheirSwitches) {
  auto w = Start();
  Mod_Extended::ExtendedFlags[6] = 1;
  Mod_Extended::ExtendedFlags[10] = 1;
  Mod_Extended::ExtendedFlags[11] = 1;
  for (auto& a : Codeplug::AMs(Data)) a.Valid = 0;
  // The only valid entry is record 4. The list shows it counted from one, as "5", and it is stored
  // counted from zero, as 4.
  Codeplug::AMs(Data)[4].Valid = 1;
  // Value 1 is FM alone, which keeps the AM frame disabled until the list is moved to 2 further
  // down.
  Codeplug::DataHead(Data).OptionData.FM_En = 1;
  FromTree(*w, [](QWidget* d) {
    auto* tabs = d->findChild<QTabWidget*>("SSTab1");
    EXPECT_TRUE(tabs->isTabVisible(1));
    EXPECT_EQ(tabs->currentIndex(), 1) << "the dialog opens on the Bluetooth tab";
    auto* handset = d->findChild<QGroupBox*>("FraBluetoothHandset");
    EXPECT_TRUE(handset->isVisible());
    QComboBox* first = Combo(d, 185);
    EXPECT_TRUE(handset->isAncestorOf(first));
    EXPECT_TRUE(Combo(d, 188)->isEnabled());
    first->setCurrentIndex(first->findText("Alarm"));   // function 11 holds the key's other assignments
    EXPECT_FALSE(Combo(d, 188)->isEnabled());
    EXPECT_FALSE(Combo(d, 200)->isEnabled());
    EXPECT_TRUE(Combo(d, 187)->isEnabled());
    QComboBox* gain = Combo(d, 190);
    gain->setCurrentIndex(3);

    Tab(d, 3);
    auto* am = d->findChild<QGroupBox*>("AM");
    EXPECT_TRUE(am->isVisible());
    EXPECT_EQ(d->findChild<QGroupBox*>("Frame3_3")->title(), "AM/FM");
    EXPECT_FALSE(am->isEnabled()) << "FM alone";
    QComboBox* fm = Combo(d, 7);
    EXPECT_EQ(fm->count(), 4);
    fm->setCurrentIndex(2);
    EXPECT_TRUE(am->isEnabled());
    EXPECT_TRUE(Combo(d, 175)->isEnabled());
    EXPECT_EQ(Combo(d, 175)->currentText(), "5");
    Combo(d, 174)->setCurrentIndex(1);
    EXPECT_FALSE(Combo(d, 175)->isEnabled()) << "the work channel belongs to memory mode";
    Combo(d, 177)->setCurrentIndex(5);
    d->findChild<QPushButton*>("CommandOK")->click();
  });
  const Optional_Ex& x = Codeplug::OptionalExData(Data);
  EXPECT_EQ(x.ExOpt15, 10);   // BhtKeyA2: function 11
  EXPECT_EQ(x.ExOpt20, 3);    // BhtSet1
  EXPECT_EQ(Codeplug::DataHead(Data).OptionData.FM_En, 2);
  EXPECT_EQ(x.ExOpt06, 1);    // AmVfoMem
  // Stored even though its list was disabled when OK was clicked: a disabled list still keeps and
  // saves its choice.
  EXPECT_EQ(x.ExOpt07, 4);    // AmWorkChan
  EXPECT_EQ(x.ExOpt09, 5);    // AmSqlLevel
}

TEST_F(FrmOptTest, PowerOnCharactersFillTheBoxesOneByOne) {
  auto w = Start();
  // Something must be on the clipboard for the Ctrl+V check; had the key pasted, the box would
  // show a character instead of staying empty.
  QApplication::clipboard()->setText("XY");
  FromTree(*w, [](QWidget* d) {
    Tab(d, 8);
    QLineEdit* first = Box(d, "TextBox1_0");
    first->setFocus();
    QCoreApplication::processEvents();
    Type("ab7");
    EXPECT_EQ(first->text(), "A");
    EXPECT_EQ(Box(d, "TextBox1_1")->text(), "B");
    EXPECT_EQ(Box(d, "TextBox1_2")->text(), "7");
    EXPECT_EQ(QApplication::focusWidget(), Box(d, "TextBox1_3"));
    // Fills box 3 and moves on, so the focus is put back to show that a blank keeps the Q and
    // still advances. A refused character such as # does neither: it leaves the box empty and the
    // focus in place.
    Type("q");
    Box(d, "TextBox1_3")->setFocus();
    QCoreApplication::processEvents();
    Type(" ");
    EXPECT_EQ(Box(d, "TextBox1_3")->text(), "Q") << "a blank steps over the box";
    EXPECT_EQ(QApplication::focusWidget(), Box(d, "TextBox1_4"));
    Type("#.");
    EXPECT_EQ(Box(d, "TextBox1_4")->text(), "") << "only 0-9 and A-Z";
    EXPECT_EQ(QApplication::focusWidget(), Box(d, "TextBox1_4"));
    // Paste by key, by the menu and a drop bring in nothing the rules forbid.
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, "\x16");
    QApplication::sendEvent(Box(d, "TextBox1_4"), &paste);
    EXPECT_EQ(Box(d, "TextBox1_4")->text(), "");
    QApplication::clipboard()->setText("x\u4e2d");
    Box(d, "TextBox1_4")->paste();
    EXPECT_EQ(Box(d, "TextBox1_4")->text(), "X");
    QLineEdit* password = Box(d, "TextBox2");
    QApplication::clipboard()->setText("1a2\u4e2d3");
    password->paste();
    EXPECT_EQ(password->text(), "123");
    QMimeData mime;
    mime.setText("9\u00e9");
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // The enter event is sent before the drop, as in a real drag. Both events only point to
    // `mime`, which must outlive them.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(password, &enter);
    QApplication::sendEvent(password, &drop);
    const QString dropped = password->text();
    EXPECT_TRUE(dropped.contains('9')) << dropped.toStdString();
    // The password held "123" and only the 9 is let in, which makes four characters. Where it
    // lands depends on the drop point, so the exact text is not compared.
    EXPECT_EQ(dropped.size(), 4) << "a drop passes the same rules: " << dropped.toStdString();
    password->setFocus();
    QCoreApplication::processEvents();
    // Selecting first makes the typed digits replace the four already there.
    password->selectAll();
    Type("123");
    EXPECT_EQ(password->text(), "123");
    // The last box moves on to the password list.
    Box(d, "TextBox1_27")->setFocus();
    QCoreApplication::processEvents();
    Type("z");
    EXPECT_EQ(QApplication::focusWidget(), Combo(d, 45));
    // Enter moves on as Tab does.
    password->setFocus();
    QCoreApplication::processEvents();
    Key(password, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), password);
    d->findChild<QPushButton*>("CommandOK")->click();
  });
  const Option& o = Codeplug::DataHead(Data).OptionData;
  // Boxes 0 to 13 make up the first line and 14 to 27 the second, with empty boxes stored as
  // blanks. The Z from box 27 is thus the 14th character of the second line.
  EXPECT_EQ(o.Start_Char.raw(), u"AB7QX         ");
  EXPECT_EQ(o.Start_Char2.raw(), u"             Z");
  // The length 8 is given because the text contains a zero character, at which a plain literal
  // would be cut off: three digits, the zero, then four blanks.
  EXPECT_EQ(o.Password_Char.raw(), std::u16string(u"123\0    ", 8));
}

TEST_F(FrmOptTest, RangeFieldsCorrectWhatIsTypedWhenLeft) {
  auto w = Start();
  FromTree(*w, [](QWidget* d) {
    Tab(d, 12);
    QLineEdit* start = Box(d, "TextBox4_0");
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(Box(d, "TextBox4_4")->isEnabled()) << "the auto-repeater ends are on tab 13";
    start->setFocus();
    QCoreApplication::processEvents();
    start->selectAll();
    // The x is refused while typing, but 500 stays as typed. Only leaving the box corrects it to
    // 480.00000, and the record then holds the whole number 480.
    Type("5x00");
    EXPECT_EQ(start->text(), "500");
    Key(start, Qt::Key_Tab);
    EXPECT_EQ(start->text(), "480.00000");
    d->findChild<QPushButton*>("CommandOK")->click();
  });
  EXPECT_EQ(Codeplug::DataHead(Data).OptionData.VfoScanFreq0, 480);
}

TEST_F(FrmOptTest, PlayPreviewsAGroupAndEveryWayOfClosingStopsIt) {
  auto w = Start();
  for (const char* how : {"CommandOK", "CommandCancel", "close"}) {
    SCOPED_TRACE(how);
    // All three rounds share one log and one main window, so the calls of the previous round must
    // go before the next is checked.
    log_->calls.clear();
    FromTree(*w, [how](QWidget* d) {
      Tab(d, 9);
      QLineEdit* freq = Box(d, "TextBox5_5");
      EXPECT_TRUE(freq->isEnabled());
      freq->setFocus();
      QCoreApplication::processEvents();
      freq->selectAll();
      Type("700");
      d->findChild<QPushButton*>("Command_Play_1")->click();
      auto* preview = d->findChild<QTimer*>("Timer_Preview");
      EXPECT_NE(preview, nullptr);
      EXPECT_TRUE(preview && preview->isActive()) << "the group is still playing";
      if (std::string(how) == "close") d->close();
      else d->findChild<QPushButton*>(how)->click();
      // The timer is read after the close, so the dialog object must still exist at this point.
      // The null test is repeated because a failed EXPECT does not stop the function.
      EXPECT_TRUE(preview && !preview->isActive()) << "nothing plays on after the dialog";
    });
    // Guards the indexing below. The shortest valid run is open, one tone and stop; more tones may
    // come between, so the stop is looked for at the end.
    ASSERT_GE(log_->calls.size(), 3u);
    EXPECT_EQ(log_->calls[0], "open");
    EXPECT_EQ(log_->calls[1], "tone 700 100");
    EXPECT_EQ(log_->calls.back(), "stop");
  }
  EXPECT_EQ(Codeplug::ToneTip_E(Data)[0], (ToneTip{700, 100})) << "OK kept the corrected step; Cancel and close did not change it";
}

}  // namespace
