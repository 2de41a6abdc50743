// The Tools and Help windows driven through the main window against the simulated radio:
// the radio information viewer, the picture dialogs (a picture written to each slot and read
// back byte for byte), the factory data export, the firmware update hint, a port the program
// cannot use, and every menu entry and toolbar button reachable or disabled with a reason.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/frm_autotest.h"
#include "app/frm_emg.h"
#include "app/frm_pic.h"
#include "app/tool_commands.h"
#include "image/production.h"
#include "link/picture.h"
#include "link/serial_port.h"
#include "model/codeplug_access.h"
#include "model/emg.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "radio_windows_fixture.h"

namespace {

using AppTest::Click;
using AppTest::Find;
using link_test::Text;

// Opens the tool windows from the main window and works their controls while sim_ plays the radio.
// A test first hands windows_ a callback for the window it expects, then triggers the menu entry
// or tree node; the callback acts inside the window and closes it, and Done() tells whether the
// expected windows came. Ports, picture buffers, transfer state and test mode are globals shared
// between tests, so a test sets what it needs first and restores what would disturb a later one.
class ToolWindowsTest : public AppTest::RadioWindowsTest {
 protected:
  void SetUp() override {
    RadioWindowsTest::SetUp();
    // The base set-up has to run first, because the commands are registered on its window.
    ToolCommands::Register(*w_);
    ToolCommands::UpdateWaitMs = 0;
  }
  void TearDown() override {
    // The wait is a static that outlives the test, so the value set to zero in SetUp is put back
    // for whatever runs next.
    ToolCommands::UpdateWaitMs = 1000;
    RadioWindowsTest::TearDown();
  }
  // A picture file of the size with a colour gradient.
  std::string PictureFile(const char* name, int width, int height, int seed) {
    QImage img(width, height, QImage::Format_RGB32);
    // The mask wraps each channel at 256 and the seed shifts the three by different amounts, so
    // pictures with different seeds differ. With seed 3, pixel (60, 0) gets red 303 & 255 = 47,
    // green 9 and blue 60 + 33 = 93.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) img.setPixel(x, y, qRgb((x * 5 + seed) & 255, (y * 7 + seed * 3) & 255, (x + y + seed * 11) & 255));
    const std::string path = folders_.User(name);
    EXPECT_TRUE(img.save(QString::fromStdString(path), "BMP"));
    return path;
  }
  // Hands out a copy of the buffer, so the expected bytes survive when the buffer is emptied or
  // another picture is opened. Flag 0 belongs to Frm_Pic, flag 1 to Frm_Pic1.
  static std::vector<uint8_t> Picture(int flag) {
    const auto& p = Mod_Pic::PictureOf(flag);
    return {p.begin(), p.end()};
  }
  // Waits until the transfer the dialog has just started has ended; false when none started.
  static bool WaitForTransfer(PicDialog* d) {
    if (!d->Busy()) return false;
    // qWaitFor keeps the event loop running, which the transfer needs to go on. It gives up after
    // 60 seconds and returns false.
    return QTest::qWaitFor([d] { return !d->Busy() && ModFun_Pro::CommType == 0; }, 60000);
  }
};

// A file that cannot be opened yields an empty vector, so comparing it with a real picture fails.
std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// ---- radio information -------------------------------------------------------------------

TEST_F(ToolWindowsTest, RadioInformationViewerShowsWhatTheRadioHolds) {
  // Offsets count from 0x2FA0000, so 0x30 lands at 0x2FA0030. Just the characters of the view are
  // written, with no closing zero.
  auto poke = [this](uint32_t offset, std::string_view text) {
    sim_.Poke(0x2FA0000 + offset, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  };
  // These four bytes fill 0x2C to 0x2F, right up to the serial number at 0x30. The viewer has to
  // stop at the stray byte, so the "!" behind it must not show.
  poke(0x2C, "EU\xFF!");  // a stray byte ends the short text
  poke(0x30, "SN-2026-000123");
  poke(0x40, "2026-01-15");
  poke(0x50, "LOT42");
  poke(0x60, "2026-03-01");
  poke(0x70, "DLR-7");
  poke(0x80, "2026-02-01");
  poke(0x90, "2026-02-10");
  poke(0xA0, "J. Smith");
  // Built as a std::string so that the zero stays inside the text; a plain literal would be cut at
  // the zero when turned into a view, and the junk would not reach the radio.
  poke(0xB0, std::string("Antenna replaced") + '\0' + "junk after the end");
  Mod_basComm::CommPortNo = sim_.Path();
  std::map<std::string, QString> shown;
  // The texts are copied out while the window is open, because its controls cannot be relied on
  // after it is closed.
  windows_.Then("FrmEMG", [&shown](QWidget* d) {
    for (int i : {0, 1, 2, 3, 6, 8, 9, 10, 11}) shown[std::to_string(i)] = Find<QLineEdit>(d, ("TextBox1_" + std::to_string(i)).c_str())->text();
    shown["reason"] = Find<QPlainTextEdit>(d, "TextBox1_4")->toPlainText();
    shown["type"] = Find<QComboBox>(d, "Combo1_0")->currentText();
    shown["title"] = d->windowTitle();
    shown["frame"] = Find<QGroupBox>(d, "Frame1")->title();
    Click(d, "CommandClose");
  });
  w_->NodeClick("N27");
  ASSERT_TRUE(windows_.Done()) << windows_.Pending();
  EXPECT_EQ(shown["0"], "EU");
  EXPECT_EQ(shown["1"], "SN-2026-000123");
  EXPECT_EQ(shown["2"], "2026-01-15");
  // The box numbers do not follow the order in memory: box 3 shows the text at 0x60, box 6 the one
  // at 0x50.
  EXPECT_EQ(shown["3"], "2026-03-01");
  EXPECT_EQ(shown["6"], "LOT42");
  EXPECT_EQ(shown["8"], "DLR-7");
  EXPECT_EQ(shown["9"], "2026-02-01");
  EXPECT_EQ(shown["10"], "2026-02-10");
  EXPECT_EQ(shown["11"], "J. Smith");
  EXPECT_EQ(shown["reason"], "Antenna replaced");
  EXPECT_EQ(shown["type"], "HV-4100");
  EXPECT_EQ(shown["title"], "Embedded Message");
  EXPECT_EQ(shown["frame"], "Dealer Information");
  // A handle of 0 means no port is open, so the viewer must have released the one it used.
  EXPECT_EQ(Mod_basComm::CommPortHandle, 0);
}

// ---- pictures ----------------------------------------------------------------------------

TEST_F(ToolWindowsTest, APictureWrittenToEachSlotIsReadBackByteForByte) {
  Mod_basComm::CommPortNo = sim_.Path();
  const std::string bmp = PictureFile("fixture.bmp", 200, 150, 3);
  // The last two entries share dialog and flag and differ in the action, which decides the slot
  // written. Keep the order, since an entry's position is compared with PicIndex below.
  const struct {
    const char* action;
    const char* dialog;
    int flag;
    uint32_t base;
  } targets[] = {{"MnuToolBootImage", "Frm_Pic", 0, Mod_Pic_Comm::kSlotBase0},
               {"MnuToolCHPic", "Frm_Pic1", 1, Mod_Pic_Comm::kSlotBase1},
               {"MnuToolCHPic1", "Frm_Pic1", 1, Mod_Pic_Comm::kSlotBase2}};
  for (const auto& s : targets) {
    SCOPED_TRACE(s.action);
    windows_.Allow(s.dialog);
    std::vector<uint8_t> written;
    bool locked = false;
    windows_.Then(s.dialog, [&](QWidget* w) {
      auto* d = dynamic_cast<PicDialog*>(w);
      ASSERT_NE(d, nullptr);
      // Whether the buttons are locked while the transfer runs (it runs inside the pump).
      auto* sampler = new QTimer(d);
      QObject::connect(sampler, &QTimer::timeout, [d, &locked] {
        if (d->Busy() && ModFun_Pro::CommType != 0) locked = locked || !Find<QPushButton>(d, "Command_Read")->isEnabled();
      });
      sampler->start(1);
      ui_.Clear();
      ui_.files = {bmp};
      Click(d, "Command_OpenPic");
      written = Picture(s.flag);
      EXPECT_FALSE(Find<QLabel>(d, "Picture1")->pixmap().isNull());
      Click(d, "Command_Write");
      EXPECT_TRUE(WaitForTransfer(d));
      // Looks straight into the radio's memory; a read-back alone would miss a fault that writing
      // and reading share.
      EXPECT_EQ(sim_.Peek(s.base, Mod_Pic::kPicBytes), written);
      // Read back into an emptied buffer.
      Mod_Pic::PicData.fill(0);
      Mod_Pic::PictureOf(s.flag).fill(0);
      Click(d, "Command_Read");
      EXPECT_TRUE(WaitForTransfer(d));
      EXPECT_EQ(Picture(s.flag), written);
      const std::string bin = folders_.User(std::string(s.action) + ".bin");
      ui_.files = {bin};
      Click(d, "Command_SaveBin");
      EXPECT_EQ(FileBytes(bin), written);
      // Nothing was cleared since the picture was opened, so the list covers opening, writing,
      // reading and saving in that order. Two texts depend on the dialog: 30514 and 30513 for flag
      // 0, 30524 and 30523 for flag 1.
      EXPECT_EQ(ui_.Texts(), (std::vector<std::string>{"Open Picture OK", Text(s.flag == 0 ? 30514 : 30524), Text(2005),
                                                       Text(s.flag == 0 ? 30513 : 30523), Text(2004), "Save Bin OK"}));
      static_cast<QDialog*>(d)->reject();
    });
    Run(s.action);
    ASSERT_TRUE(windows_.Done()) << windows_.Pending();
    // s refers to the array element itself, so the pointer difference is its position: 0, 1 or 2.
    EXPECT_EQ(Mod_Pic_Comm::PicIndex, static_cast<int16_t>(&s - targets));
    EXPECT_TRUE(locked) << "the buttons stay usable during a transfer";
    // Keeps the comparisons above from passing on empty buffers.
    EXPECT_EQ(written.size(), Mod_Pic::kPicBytes);
  }
  EXPECT_EQ(Mod_basComm::CommPortHandle, 0);
}

TEST_F(ToolWindowsTest, EachDialogWritesAndSavesThePictureItShows) {
  const std::string a = PictureFile("a.bmp", 160, 128, 1), b = PictureFile("b.bmp", 320, 256, 90);
  std::vector<uint8_t> standby, boot;
  // Opens a window, lets act work in it and closes it. act is copied into the callback, so it does
  // not depend on the parameter staying alive.
  auto drive = [this](const char* action, const char* dialog, std::function<void(QWidget*)> act) {
    windows_.Then(dialog, [act](QWidget* d) {
      act(d);
      qobject_cast<QDialog*>(d)->reject();
    });
    Run(action);
    ASSERT_TRUE(windows_.Done()) << windows_.Pending();
  };
  drive("MnuToolCHPic", "Frm_Pic1", [&](QWidget* d) {
    ui_.files = {a};
    Click(d, "Command_OpenPic");
    standby = Picture(1);
  });
  // Opened after the standby picture on purpose: this is the step that could overwrite it.
  drive("MnuToolBootImage", "Frm_Pic", [&](QWidget* d) {
    ui_.files = {b};
    Click(d, "Command_OpenPic");
    boot = Picture(0);
  });
  // With equal pictures the checks below could not tell whose data were saved.
  ASSERT_NE(standby, boot);
  // The standby dialog, opened again for the second slot, still holds and saves its own.
  const std::string bin = folders_.User("standby.bin");
  drive("MnuToolCHPic1", "Frm_Pic1", [&](QWidget* d) {
    EXPECT_FALSE(Find<QLabel>(d, "Picture1")->pixmap().isNull());
    ui_.files = {bin};
    Click(d, "Command_SaveBin");
  });
  EXPECT_EQ(FileBytes(bin), standby);
  // The boot picture was opened last, so PicData must have been filled again from the standby
  // picture when that dialog came back.
  EXPECT_EQ(std::vector<uint8_t>(Mod_Pic::PicData.begin(), Mod_Pic::PicData.end()), standby);
}

TEST_F(ToolWindowsTest, BadPicturesAreToldAndChangeNothing) {
  const std::string good = PictureFile("good.bmp", 100, 80, 7);
  // One picture is too narrow (53 by 128) and the other too low (160 by 42), so width and height
  // are each tested alone.
  const std::string small = PictureFile("small.bmp", 53, 128, 7);
  const std::string low = PictureFile("low.bmp", 160, 42, 7);
  // The length 24 counts the zero in fourth place; without it the content would end after three
  // characters.
  const std::string damaged = folders_.WriteUser("damaged.bmp", std::string("BM\x10\x00 not really a bitmap", 24));
  const std::string shortBin = folders_.WriteUser("short.bin", std::string(40959, '\x5A'));
  windows_.Then("Frm_Pic", [&](QWidget* d) {
    ui_.files = {good};
    Click(d, "Command_OpenPic");
    // The buffer and the preview are both kept, as a refused file could spoil one and leave the
    // other. Since no case may change them, the four can run one after another in the same dialog.
    const auto picture = Picture(0);
    const QImage preview = Find<QLabel>(d, "Picture1")->pixmap().toImage();
    const struct {
      const char* button;
      std::string file;
      std::string text;
    } cases[] = {{"Command_OpenPic", small, Text(99330)},
                 {"Command_OpenPic", low, Text(99330)},
                 {"Command_OpenPic", damaged, Text(99331)},
                 {"Command_OpenBin", shortBin, Text(99113)}};
    for (const auto& c : cases) {
      ui_.Clear();
      ui_.files = {c.file};
      Click(d, c.button);
      EXPECT_EQ(ui_.Texts(), std::vector<std::string>{c.text}) << c.file;
      EXPECT_EQ(Picture(0), picture) << c.file;
      EXPECT_EQ(Find<QLabel>(d, "Picture1")->pixmap().toImage(), preview) << c.file;
    }
    qobject_cast<QDialog*>(d)->reject();
  });
  Run("MnuToolBootImage");
  ASSERT_TRUE(windows_.Done()) << windows_.Pending();
}

// ---- factory data export -----------------------------------------------------------------

TEST_F(ToolWindowsTest, FactoryExportIsOfferedInTestModeAndReportsAFailedTarget) {
  EXPECT_FALSE(w_->Action("MnuHelpAutoTest")->isVisible());
  // Has to be written before the next window starts, because test mode is picked up at the start;
  // the window from SetUp began without it.
  folders_.WriteProgram("TestData.ini", std::string(ModTestData::kTestModeMarker) + "   ");
  auto main = AppTest::StartMainWindow();
  // SetUp registered the commands on its own window, so this second one needs them as well.
  ToolCommands::Register(*main);
  ASSERT_TRUE(ModTestData::IsTestMode);
  QAction* entry = main->Action("MnuHelpAutoTest");
  EXPECT_TRUE(entry->isVisible());
  EXPECT_TRUE(entry->isEnabled());

  // A target that cannot be written: the failure text, no file, the window stays open until
  // it is cancelled; normal use is back afterwards.
  ui_.Clear();
  // The folder "missing" does not exist, so the file cannot be created.
  const std::string target = folders_.User("missing/factory.EPM");
  windows_.Then("Frm_AutoTest", [&](QWidget* d) {
    EXPECT_NE(Mod_AutoTest::IsNormalUse, -1);
    // Ticks the first of the 18 boxes and clears the others; flags 0 and 5 are then looked at as
    // samples of a ticked and a cleared part.
    for (int i = 0; i < 18; ++i) Find<QCheckBox>(d, ("Check1_" + std::to_string(i)).c_str())->setChecked(i == 0);
    ui_.files = {target};
    Click(d, "Command1");
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(Mod_AutoTest::ProductionPartFlags[0], 1);
    EXPECT_EQ(Mod_AutoTest::ProductionPartFlags[5], 0);
    Click(d, "Command2");
  });
  entry->trigger();
  ASSERT_TRUE(windows_.Done()) << windows_.Pending();
  EXPECT_EQ(ui_.Texts(), std::vector<std::string>{Mod_AutoTest::kExportFailText});
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_EQ(Mod_AutoTest::IsNormalUse, -1);
  EXPECT_EQ(Mod_AutoTest::IsAutoTestOpen, 0);
  main.reset();
  // The flag is global and would put later tests into test mode.
  ModTestData::IsTestMode = false;
}

// ---- firmware update ---------------------------------------------------------------------

TEST_F(ToolWindowsTest, FirmwareUpdateHintOnlyWhenTheToolAnswersZero) {
  // The empty value and "x0" matter most: a lenient conversion such as atoi turns both into 0 and
  // would bring up the hint wrongly.
  const struct {
    const char* file;  // contents of Update/mysetup.ini; nullptr: no file
    bool hint;
  } cases[] = {{nullptr, false}, {"[language]\nstart=0\n", true}, {"[language]\nstart=1\n", false},
               {"[language]\nstart=\n", false}, {"[language]\nstart=x0\n", false}};
  for (const auto& c : cases) {
    // Removes the previous case's file, so that the case without a file really has none.
    std::filesystem::remove(folders_.Program("Update/mysetup.ini"));
    if (c.file) folders_.WriteProgram("Update/mysetup.ini", c.file);
    // The same path gets new contents in each round, and cached values from the round before must
    // not answer for them.
    Ini::ClearCache();
    ui_.Clear();
    Run("MnuToolUpdate");
    EXPECT_EQ(ui_.Texts(), c.hint ? std::vector<std::string>{ToolCommands::UpdateHintText()} : std::vector<std::string>{})
        << (c.file ? c.file : "no file");
  }
}

// ---- a port the program cannot use ------------------------------------------------------

// A path that is no serial port (a regular file: it opens, but is no terminal) or that does
// not exist is refused before anything is sent: the message names the path and the reason,
// the data stay as they were and no port is left open. The wording for a device of a group
// the user is not in is the same reason text, which the port's own tests cover.
TEST_F(ToolWindowsTest, APortTheProgramCannotUseIsRefusedWithThePathAndTheReason) {
  const std::string notAPort = folders_.User("notaport");
  // The unnamed stream is closed at the end of the statement, so the file is complete before the
  // program opens it.
  std::ofstream(notAPort) << "x";
  const struct {
    std::string path;
    int err;
    const char* says;
  } cases[] = {
      {notAPort, ENOTTY, "(not a serial port)"},
      {folders_.User("no-such-port"), ENOENT, ""},
  };
  Codeplug::Persons(Data)[0].Valid = 1;
  ModPreFile::GetCurAllData();
  // Taken after the edit, so the comparison covers the changed person too. One snapshot serves
  // both cases, since neither may alter the data.
  const auto before = std::make_unique<CodeplugSnapshot>(Data);
  // Forgets earlier traffic, so the final check speaks for these refusals alone.
  sim_.ClearFrames();
  for (const auto& c : cases) {
    Mod_basComm::CommPortNo = c.path;
    ui_.Clear();
    windows_.Then("Frm_Comm_Obj", [](QWidget* d) { Click(d, "CommandOK"); });
    Run("mnuProRead");
    ASSERT_TRUE(windows_.Done()) << windows_.Pending();
    // Composed with the program's own functions, so equality alone would not prove the wording.
    // The checks below therefore look for the path and the system's error text on their own.
    const std::string expected = Mod_basComm::PortErrorText(c.path, Mod_basComm::OpenFailureReason(c.path, c.err));
    // The question whether to replace the data, then the refusal.
    ASSERT_EQ(ui_.Texts().size(), 2u) << c.path;
    EXPECT_EQ(ui_.Texts().back(), expected);
    EXPECT_NE(expected.find(c.path + ": " + std::strerror(c.err)), std::string::npos) << expected;
    EXPECT_NE(expected.find(c.says), std::string::npos) << expected;
    EXPECT_TRUE(Data == before->data()) << c.path;
    EXPECT_EQ(Mod_basComm::CommPortHandle, 0) << c.path;
    EXPECT_EQ(ModFun_Pro::CommType, 0) << c.path;
  }
  EXPECT_TRUE(sim_.Frames().empty()) << "nothing reached the radio";
}

// ---- menus and toolbar -------------------------------------------------------------------

TEST_F(ToolWindowsTest, EveryEntryWorksOrSaysWhyAndIsReachableByKeyboard) {
  // SetUp registers the tool commands alone; without the editor commands their entries would be
  // judged before they are wired.
  EditorCommands::Register(*w_);
  std::vector<QAction*> entries;
  for (QAction* top : w_->menuBar()->actions()) {
    ASSERT_NE(top->menu(), nullptr);
    EXPECT_TRUE(top->text().contains('&')) << top->objectName().toStdString();
    // Entries the edition or test mode hides are not there to reach.
    for (QAction* a : top->menu()->actions())
      if (!a->isSeparator() && a->isVisible()) entries.push_back(a);
  }
  for (QAction* a : entries) {
    const std::string name = a->objectName().toStdString();
    // A disabled entry passes if its tooltip gives a reason. The keyboard check below accepts a
    // marked letter or a shortcut.
    EXPECT_TRUE(a->isEnabled() || !a->toolTip().isEmpty()) << name << " is a dead click";
    EXPECT_TRUE(a->text().contains('&') || !a->shortcut().isEmpty()) << name << " has no key";
  }
  // For these a tooltip is no excuse: they must be enabled.
  for (const char* wired : {"MnuToolBootImage", "MnuToolCHPic", "MnuToolCHPic1", "MnuToolUpdate", "MnuModelInfo",
                            "MnuSetCom", "MnuHelpAbout", "MnuToolFont", "MnuToolAnnex"})
    EXPECT_TRUE(w_->Action(wired)->isEnabled()) << wired;
  auto* bar = w_->findChild<QToolBar*>("tbToolBar");
  ASSERT_NE(bar, nullptr);
  int buttons = 0;
  for (QAction* t : bar->actions()) {
    if (t->isSeparator()) continue;
    ++buttons;
    const std::string name = t->objectName().toStdString();
    EXPECT_FALSE(t->icon().isNull()) << name;
    EXPECT_TRUE(t->isEnabled() || !t->toolTip().isEmpty()) << name;
  }
  // Separators are not counted, so adding or removing a button means changing this number.
  EXPECT_EQ(buttons, 9);
  EXPECT_TRUE(w_->Action("TCommPort")->toolTip().isEmpty());
  EXPECT_EQ(w_->Action("TCommRead")->toolTip().toStdString(), "Read from Radio");
}
