// The APRS settings editor and the APRS information viewer as windows, opened from the main
// window and driven offscreen through their objectNames; the viewer against the simulated
// radio on a pseudo-terminal.
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <set>

#include "app/app_fixture.h"
#include "app/radio_commands.h"
#include "file/container.h"
#include "link/aprs_download.h"
#include "link/serial_port.h"
#include "link/transfer.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/default_channel.h"
#include "model/current_file.h"
#include "model/my_setup.h"
#include "model/prefile.h"
#include "model/records/aprs.h"
#include "platform/paths.h"
#include "support/sim_aprs.h"
#include "support/sim_radio.h"
#include "support/shown.h"

namespace {

using namespace AppTest;
using TestSupport::SimAprs;
using TestSupport::SimRadio;

// The search goes through all descendants, so a control on a tab page is found straight from the
// dialog. The function returns a value, which rules out ASSERT_NE here: a missing name is recorded
// as a failure and null goes back to the caller.
template <typename T>
T* Find(QWidget* w, const char* name) {
  T* c = w->findChild<T*>(QString::fromUtf8(name));
  EXPECT_NE(c, nullptr) << name;
  return c;
}

// Keeps the windows alive while the download waits for the radio, as the program does.
class PumpingUI final : public UI::ScriptedUI {
 public:
  // Each call handles pending events for at most 5 ms and then returns to the waiting download.
  // Timers and clicks therefore run while the download is still on the call stack, which the
  // closing test relies on.
  void Yield() override {
    ++yields;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
};

class AprsWindowsTest : public EditorWindowTest {
 protected:
  // The base comes first: it lays out the program folder and resets the codeplug that Start then
  // loads. The values set after it are globals that outlive a test, so each test begins from
  // metres or feet setting 0, empty lists and no transfer.
  void SetUp() override {
    EditorWindowTest::SetUp();
    w_ = Start();
    ModMain::HighUnit = 0;
    ModAprs::ClearAprsLists();
    ModFun_Pro::CommType = ModFun_Pro::kNoTransfer;
  }
  // The window is destroyed first, while the help panel and the other globals it was started with
  // are still in place. The port is closed next, so a test that stopped halfway leaves none open
  // for the one after it.
  void TearDown() override {
    w_.reset();
    Mod_basComm::CloseComm();
    EditorWindowTest::TearDown();
  }

  // A record with distinct values, a digital report channel and a receive list entry.
  static void UseFixture() {
    // Channel numbers in the record count from 1: index 4 carries ID 5, and DigiUpChan[0] = 5
    // below points to it. The editor test expects that list to show "Dig5".
    ChannelData& ch = Codeplug::CHs(Data)[4];
    ch = Mod_Default::DefaultCHData;
    ch.ID = 5;
    ch.Valid = 1;
    ch.Type = 1;
    ch.Name.Set(std::string_view("Dig5"));
    APRS_Information& a = Codeplug::AprsData(Data);
    a.AprsTxDelay = 3;
    a.AprsDcs = 300;
    a.LatiDegree = 31;
    a.LatiMinInt = 12;
    a.LatiMinMark = 34;
    a.SourceAdd.Set(std::string_view("BG7ABC"));
    // This text is exactly 20 characters long, and the 21st, "Y", goes into PathExt. The editor
    // joins the two and shows "WIDE1-1,WIDE2-2,RELAY", so a loss at the seam would be noticed.
    a.GateAdd.Set(std::string_view("WIDE1-1,WIDE2-2,RELA"));
    a.PathExt.Set(std::string_view("Y"));
    a.DigiUpChan[0] = 5;
    a.DigiUpId1[0] = 1234;
    a.Altitude = 1234;
    a.AprsExtFlag3 = 1;
    a.reserved1[0] = 3;
    a.DigiAprsList[0].ID = 1;
    a.DigiAprsList[0].CallSign.Set(std::string_view("BG7XYZ"));
    a.DigiAprsList[0].Type = 3;
  }
  // setText does not emit textEdited, so the signal is sent by hand to make the change look typed.
  // The focus-out event is delivered directly and handled before sendEvent returns, so the result
  // of leaving the box can be checked on the next line.
  static void TypeAndLeave(QWidget* d, const char* name, const QString& text) {
    auto* edit = Find<QLineEdit>(d, name);
    edit->setText(text);
    emit edit->textEdited(text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &out);
  }
  // Works on a copy. Each text is trimmed and set again, so two records that differ only in how
  // their texts are padded compare equal, while the numbers are still compared exactly.
  static APRS_Information Cleaned(APRS_Information a) {
    auto clean = [](auto& f) { f.Set(std::u16string_view(ModShowFreFun::RTrimNul(f.raw()))); };
    clean(a.DestAdd);
    clean(a.SourceAdd);
    clean(a.GateAdd);
    clean(a.GpsTable);
    clean(a.GpsIcon);
    clean(a.AprsTxText);
    clean(a.PathExt);
    for (auto& e : a.DigiAprsList) clean(e.CallSign);
    return a;
  }
  // The cache is cleared so that the value comes from the file on disk. The default is an empty
  // string, which keeps a key that was never written apart from a stored "0".
  static std::string HighUnitKey() {
    Ini::ClearCache();
    return Ini::GetString("language", "highunit", "", MySetup::WritePath(), 16);
  }
  // NodeClick returns only when the modal dialog has closed, so `drive` must end by pressing OK or
  // Cancel; otherwise the test would hang.
  void OpenEditor(const std::function<void(QWidget*)>& drive) {
    WithModal([this] { w_->NodeClick("N29"); }, drive);
  }

  PumpingUI ui_;
  std::unique_ptr<frmMain> w_;
};

TEST_F(AprsWindowsTest, EditorFromTheTreeGivesBackTheRecordAndSurvivesReopening) {
  UseFixture();
  const APRS_Information before = Codeplug::AprsData(Data);
  OpenEditor([](QWidget* d) {
    EXPECT_EQ(d->objectName(), "Frm_APRS");
    auto* tab = Find<QTabWidget>(d, "SSTab1");
    EXPECT_FALSE(tab->isTabEnabled(0));
    QTest::mouseClick(tab->tabBar(), Qt::LeftButton, {}, tab->tabBar()->tabRect(0).center());
    EXPECT_EQ(tab->currentIndex(), 1);  // page 0 cannot be chosen
    EXPECT_EQ(Find<QLineEdit>(d, "TextBox1_3")->text(), "WIDE1-1,WIDE2-2,RELAY");
    EXPECT_EQ(Find<QComboBox>(d, "ComboBox2_0")->currentText(), "Dig5");
    Find<QPushButton>(d, "CommandOK")->click();
  });
  // OK without an edit must write back the very same record, including the split path and the
  // values of controls that are hidden.
  EXPECT_TRUE(Codeplug::AprsData(Data) == before);
  EXPECT_EQ(HighUnitKey(), "0");

  // Saved and opened again, the record is the same.
  const std::string path = Paths::Join(Paths::UserDir(), "aprs.rdt");
  ASSERT_TRUE(Shown::SaveFileDataAs(path));
  // The record is wiped before the file is opened, so the comparison below can succeed only with
  // data read from the file.
  ModInitData::InitAllData();
  ModPreFile::CurFileName = path;
  ASSERT_NE(Shown::OpenDataFile(1), 0);
  // The file keeps an empty text as zero bytes: texts are compared cleaned.
  EXPECT_TRUE(Cleaned(Codeplug::AprsData(Data)) == Cleaned(before));
}

TEST_F(AprsWindowsTest, CancelKeepsOnlyTheImmediateStores) {
  UseFixture();
  // SetUp leaves all these flags at zero, and with that the receive grid is hidden. They must be
  // set before the dialog opens for the grid to be usable.
  Mod_Extended::ExtendedFlags[5] = 1;
  Mod_Extended::ExtendedFlags[9] = 1;
  const APRS_Information before = Codeplug::AprsData(Data);
  OpenEditor([](QWidget* d) {
    // Edits of both kinds are mixed here. The list choice and the text wait for OK and are lost on
    // Cancel; the check box, the height unit and the grid's callsign are stored at once.
    Find<QComboBox>(d, "ComboBox1_1")->setCurrentIndex(9);
    TypeAndLeave(d, "TextBox1_6", "Changed text");
    Find<QCheckBox>(d, "Check1_5")->setChecked(true);
    Find<QComboBox>(d, "ComboBox1_37")->setCurrentIndex(1);
    EXPECT_EQ(Find<QLineEdit>(d, "Text1")->text(), "376");  // 1234 ft in metres
    // A callsign typed into the grid reaches the live list when it is committed.
    auto* grid = Find<QTableView>(d, "MSHFlexGrid1");
    ASSERT_TRUE(grid->isVisible());
    // Row 1 is the second entry, DigiAprsList[1], which the fixture leaves alone; column 2 is the
    // callsign.
    const QModelIndex cell = grid->model()->index(1, 2);
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    auto* text3 = Find<QLineEdit>(d, "Text3");
    ASSERT_NE(text3, nullptr);
    text3->setText("DL1ABC");
    QTest::keyClick(text3, Qt::Key_Return);
    EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::AprsData(Data).DigiAprsList[1].CallSign), "DL1ABC");
    Find<QPushButton>(d, "CommandCANCEL")->click();
  });
  // Starting from the old record and adding just the two immediate stores makes the comparison
  // cover every other field too, so a delayed edit that slipped through would fail it.
  APRS_Information expected = before;
  expected.AprsExtFlag6 = 1;
  expected.DigiAprsList[1].CallSign.Set(std::string_view("DL1ABC"));
  EXPECT_TRUE(Codeplug::AprsData(Data) == expected);
  EXPECT_EQ(ModMain::HighUnit, 1);
}

TEST_F(AprsWindowsTest, SwitchesHideAndDisableButKeepValues) {
  UseFixture();
  const APRS_Information before = Codeplug::AprsData(Data);
  OpenEditor([](QWidget* d) {
    // isHidden is asked instead of isVisible because a control on a tab page that is not in front
    // is invisible even when nobody has hidden it.
    EXPECT_TRUE(Find<QCheckBox>(d, "Check1_0")->isHidden());
    EXPECT_TRUE(Find<QTableView>(d, "MSHFlexGrid1")->isHidden());
    EXPECT_FALSE(Find<QComboBox>(d, "ComboBox1_8")->isEnabled());
    // The out-of-band warning does not throw the other edits away.
    TypeAndLeave(d, "TextBox1_6", "Beacon");
    // 500 is outside the band: the box falls back to 145.00000 and one warning is shown.
    // Activating the window again afterwards must not reload the boxes, or "Beacon" would be lost.
    TypeAndLeave(d, "TextBox1_19", "500");
    EXPECT_EQ(Find<QLineEdit>(d, "TextBox1_19")->text(), "145.00000");
    d->activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(Find<QLineEdit>(d, "TextBox1_6")->text(), "Beacon");
    Find<QPushButton>(d, "CommandOK")->click();
  });
  EXPECT_EQ(ui_.Texts().size(), 1u);  // the warning
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::AprsData(Data).AprsTxText), "Beacon");
  EXPECT_EQ(Codeplug::AprsData(Data).AprsExtFreq[0], 145.0);
  // The fixture set this flag and a list entry, and their controls were hidden during the edit. OK
  // must not write blanks over them.
  EXPECT_EQ(Codeplug::AprsData(Data).AprsExtFlag3, before.AprsExtFlag3);
  EXPECT_TRUE(Codeplug::AprsData(Data).DigiAprsList == before.DigiAprsList);
  Mod_Extended::ExtendedFlags[5] = 1;
  OpenEditor([](QWidget* d) {
    EXPECT_TRUE(Find<QComboBox>(d, "ComboBox1_8")->isEnabled());
    Find<QPushButton>(d, "CommandCANCEL")->click();
  });
}

// The editor opens as large as its captions and controls want, up to the screen: it does not
// open small and hide most of itself behind scroll bars.
TEST_F(AprsWindowsTest, EditorOpensAsLargeAsItsContentWithinTheScreen) {
  OpenEditor([](QWidget* d) {
    auto* scroll = Find<QScrollArea>(d, "ScrollArea");
    const QSize content = scroll->widget()->sizeHint();
    // The margin leaves space around the window. Where the content is smaller than the room, the
    // window must be at least as large as the content; where it is larger, say 1200 wide in a room
    // of 760, the lower and upper bounds meet and the width must be 760.
    const QSize room = d->screen()->availableGeometry().size() - QSize(40, 60);
    EXPECT_GE(d->width(), std::min(content.width(), room.width()));
    EXPECT_GE(d->height(), std::min(content.height(), room.height()));
    EXPECT_LE(d->width(), room.width());
    EXPECT_LE(d->height(), room.height());
    Find<QPushButton>(d, "CommandCANCEL")->click();
  });
}

// Every control a person edits is reached by Tab, in the editor and in the viewer.
TEST_F(AprsWindowsTest, EveryControlIsReachedByTab) {
  Mod_Extended::ExtendedFlags[5] = 1;
  Mod_Extended::ExtendedFlags[9] = 1;
  Codeplug::AprsData(Data).FixPoinsion = 1;  // the position block enabled
  auto walk = [](QWidget* d) {
    d->activateWindow();
    // Without an active window focusWidget returns null and the Tab keys would lead nowhere.
    QApplication::setActiveWindow(d);
    std::set<QWidget*> seen;
    // A fixed number of steps ends the walk even if the focus gets stuck on one control, which
    // then shows up as others being missed.
    for (int i = 0; i < 200; ++i) {
      QWidget* f = QApplication::focusWidget();
      if (f) seen.insert(qobject_cast<QTabBar*>(f) ? f->parentWidget() : f);
      QTest::keyClick(f ? f : d, Qt::Key_Tab);
    }
    std::vector<std::string> missed;
    for (QWidget* w : d->findChildren<QWidget*>()) {
      const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) ||
                           qobject_cast<QPushButton*>(w) || qobject_cast<QTableView*>(w);
      // Controls on tab pages not in front fail isVisibleTo and are left out, as Tab cannot reach
      // them. Names are collected instead of a yes or no, so a failure prints which controls were
      // missed.
      if (control && w->isVisibleTo(d) && w->isEnabled() && w->focusPolicy() != Qt::NoFocus && !seen.count(w))
        missed.push_back(w->objectName().toStdString());
    }
    return missed;
  };
  OpenEditor([&](QWidget* d) {
    EXPECT_EQ(walk(d), std::vector<std::string>{});
    Find<QPushButton>(d, "CommandCANCEL")->click();
  });
  WithModal([this] { w_->Action("MnuToolAprs")->trigger(); }, [&](QWidget* d) {
    EXPECT_EQ(walk(d), std::vector<std::string>{});
    Find<QPushButton>(d, "cmdQuit")->click();
  });
}

// ---- the viewer ----

class AprsViewerWindowTest : public AprsWindowsTest {
 protected:
  void OpenViewer(const std::function<void(QWidget*)>& drive) {
    WithModal([this] { w_->Action("MnuToolAprs")->trigger(); }, drive);
  }
  static int Rows(QWidget* d, int grid) {
    return Find<QTableView>(d, QString("MSHFlexGrid1_%1").arg(grid).toUtf8().constData())->model()->rowCount();
  }
  static QString Cell(QWidget* d, int grid, int row, int col) {
    auto* m = Find<QTableView>(d, QString("MSHFlexGrid1_%1").arg(grid).toUtf8().constData())->model();
    return m->data(m->index(row, col)).toString();
  }
  bool WaitForMessage() {
    return QTest::qWaitFor([this] { return !ui_.messages.empty(); }, 10000);
  }
  // A download has ended once its message is shown and the window has unlocked its buttons.
  bool WaitForDownloadEnd(QWidget* d) {
    // The message can appear before the buttons are unlocked, so both are awaited. Clear the
    // messages before a second download: an old one would satisfy the first half at once.
    return QTest::qWaitFor(
        [this, d] { return !ui_.messages.empty() && Find<QPushButton>(d, "cmdCommand1")->isEnabled(); }, 10000);
  }
  // aprs_ holds on to this radio from its construction, so sim_ has to be declared before it.
  SimRadio sim_;
  SimAprs aprs_{sim_};
};

// Builds a 256-byte report body of zeros with texts laid over it: {50, "090"} fills bytes 50 to
// 52. Each text must end within the 256 bytes, or the body would grow.
std::string Body(std::initializer_list<std::pair<std::size_t, std::string_view>> parts) {
  std::string b(256, '\0');
  for (const auto& [off, text] : parts) b.replace(off, text.size(), text);
  return b;
}

TEST_F(AprsViewerWindowTest, DownloadFillsTheGridsAndAFailureKeepsThem) {
  ASSERT_TRUE(sim_.IsOpen());
  Mod_basComm::CommPortNo = sim_.Path();
  // Each report is meant for a particular grid: OE3XYZ's message for grid 0, DL1ABC's position and
  // the digital report for grid 1, and WX7's weather for grid 2.
  aprs_.SetLists(
      {SimAprs::Analog("DL1ABC", 9, 0, Body({{0, "!/"}, {1, "["}, {50, "090"}, {66, "4903.50N"}, {83, "On the road"}})),
       SimAprs::Analog("OE3XYZ", 0, 2, Body({{50, ":DL1ABC   :Hello"}})),
       SimAprs::Analog("WX7", 2, 5, Body({{0, "17083000c220s004"}}))},
      {SimAprs::Digital(0x0012ABCD, 1500, 90, "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394")});
  OpenViewer([this](QWidget* d) {
    // An empty grid still shows one blank row, so a count of 1 proves nothing by itself; the cell
    // texts below do.
    EXPECT_EQ(Rows(d, 0), 1);
    Find<QPushButton>(d, "cmdCommand1")->click();
    ASSERT_TRUE(WaitForDownloadEnd(d));
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{"Read Aprs Information Success!"});
    EXPECT_TRUE(Find<QPushButton>(d, "cmdSave")->isEnabled());
    // CommType stays 1, yet no transfer counts as running.
    EXPECT_EQ(ModFun_Pro::CommType, 1);
    EXPECT_FALSE(RadioCommands::TransferActive());
    ASSERT_EQ(Rows(d, 0), 1);
    EXPECT_EQ(Cell(d, 0, 0, 1), "OE3XYZ-0");
    EXPECT_EQ(Cell(d, 0, 0, 13), ":DL1ABC   :Hello");
    ASSERT_EQ(Rows(d, 1), 2);
    EXPECT_EQ(Cell(d, 1, 0, 1), "DL1ABC-9");
    EXPECT_EQ(Cell(d, 1, 0, 2), "POSITION");
    EXPECT_EQ(Cell(d, 1, 0, 14), QString::fromUtf8("90\u00B0"));
    EXPECT_EQ(Cell(d, 1, 1, 2), "Digi Aprs");
    EXPECT_EQ(Cell(d, 1, 1, 5), "1.5Km");
    ASSERT_EQ(Rows(d, 2), 1);
    EXPECT_EQ(Cell(d, 2, 0, 4), "220");

    // A silent radio: the failure message, and the rows stay.
    ui_.Clear();
    sim_.Inject(SimRadio::Fault::Silence, SimRadio::AnyFrame(), -1);
    Find<QPushButton>(d, "cmdCommand1")->click();
    ASSERT_TRUE(WaitForDownloadEnd(d));
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{"Read Failed."});
    EXPECT_EQ(Rows(d, 1), 2);
    // Only the three analog reports are counted here; the digital one is not.
    EXPECT_EQ(ModAprs::AprsPacketCount, 3);
    EXPECT_EQ(Cell(d, 1, 0, 1), "DL1ABC-9");
    Find<QPushButton>(d, "cmdQuit")->click();
  });
  EXPECT_EQ(Mod_basComm::CommPortHandle, 0);
}

TEST_F(AprsViewerWindowTest, ClosingDuringADownloadClosesThePort) {
  ASSERT_TRUE(sim_.IsOpen());
  Mod_basComm::CommPortNo = sim_.Path();
  std::vector<SimAprs::Report> many;
  // Forty reports keep the download going long enough for the 5 ms timer to catch it running.
  for (int i = 0; i < 40; ++i) many.push_back(SimAprs::Analog("A", 0, 1, "x"));
  aprs_.SetLists(many, {});
  OpenViewer([this](QWidget* d) {
    // Closed from inside the running download, as a person would.
    bool sawRunning = false, saveEnabled = true;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      // Acts once, on the first tick that finds the download running; later ticks must not close
      // the window again.
      if (!ModCommFun::AprsMode || sawRunning) return;
      sawRunning = true;
      saveEnabled = Find<QPushButton>(d, "cmdSave")->isEnabled();
      d->close();
    });
    poll.start();
    Find<QPushButton>(d, "cmdCommand1")->click();
    EXPECT_TRUE(QTest::qWaitFor([d] { return !d->isVisible(); }, 10000));
    EXPECT_TRUE(sawRunning);
    // The variable starts as true, so this passes only if the button was really read as disabled
    // during the download.
    EXPECT_FALSE(saveEnabled);
  });
  EXPECT_EQ(Mod_basComm::CommPortHandle, 0);
  EXPECT_FALSE(ModCommFun::AprsMode);
  EXPECT_EQ(ModAprs::AprsPacketCount, 0);
  // The program runs on: the viewer opens again, empty, and the main window takes commands.
  ui_.Clear();
  OpenViewer([](QWidget* d) {
    EXPECT_EQ(Rows(d, 1), 1);
    Find<QPushButton>(d, "cmdQuit")->click();
  });
  EXPECT_TRUE(ui_.messages.empty());
}

// Cancelling a file dialog of the viewer says nothing; a file that cannot be written or read
// is named with the reason.
TEST_F(AprsViewerWindowTest, CancelledFileDialogsSayNothingAndFailuresNameTheFile) {
  // The folder does not exist, so both writing and reading this path fail.
  const std::string unreachable = folders_.scratch() / "no-such-folder/aprs.dat";
  OpenViewer([&](QWidget* d) {
    for (const char* button : {"cmdSave", "cmdLoad", "cmdCommand2"}) {
      SCOPED_TRACE(button);
      ui_.Clear();
      ui_.files.push_back(std::nullopt);
      Find<QPushButton>(d, button)->click();
      // Shows that the dialog was really asked for, so the silence checked next is not that of a
      // button that did nothing.
      EXPECT_EQ(ui_.fileDialogs.size(), 1u);
      EXPECT_TRUE(ui_.messages.empty()) << ::testing::PrintToString(ui_.Texts());

      ui_.Clear();
      ui_.files.push_back(unreachable);
      Find<QPushButton>(d, button)->click();
      ASSERT_EQ(ui_.messages.size(), 1u);
      // rfind with position 0 tests for a beginning. The reason after the colon is left open, and
      // a failure prints the whole message.
      EXPECT_EQ(ui_.messages[0].text.rfind(ModFunLang::GetLangText(99113, "OTHER") + "\n" + unreachable + ": ", 0), 0u)
          << ui_.messages[0].text;
    }
    // A file that can be written: saved, and read back.
    const std::string file = folders_.scratch() / "aprs.dat";
    ui_.Clear();
    ui_.files.push_back(file);
    Find<QPushButton>(d, "cmdSave")->click();
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{"Save File OK"});
    ui_.Clear();
    ui_.files.push_back(file);
    Find<QPushButton>(d, "cmdLoad")->click();
    EXPECT_TRUE(ui_.messages.empty()) << ::testing::PrintToString(ui_.Texts());
    Find<QPushButton>(d, "cmdQuit")->click();
  });
}

TEST_F(AprsViewerWindowTest, MissingPortChangesNothing) {
  Mod_basComm::CommPortNo = "/dev/hv4100-no-such-port";
  OpenViewer([this](QWidget* d) {
    Find<QPushButton>(d, "cmdCommand1")->click();
    ASSERT_TRUE(WaitForMessage());
    QCoreApplication::processEvents();  // whatever the click left queued runs before the checks
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.Texts()[0].rfind("Cannot Open Communication Port.", 0), 0u);
    // The attempt must not leave CommType at 1, the value it keeps after a successful download.
    EXPECT_EQ(ModFun_Pro::CommType, 0);
    EXPECT_TRUE(Find<QPushButton>(d, "cmdCommand1")->isEnabled());
    EXPECT_EQ(Rows(d, 0), 1);
    Find<QPushButton>(d, "cmdQuit")->click();
  });
}

}  // namespace
