// The radio commands driven through the main window against the simulated radio, with the
// real port, object, progress, password, model and About windows answered by objectName:
// what the radio held reaches the grids, files and the radio again, exactly.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

#include "../link/link_fixture.h"
#include "app/frm_main.h"
#include "app/frm_model.h"
#include "app/grid_model.h"
#include "app/radio_commands.h"
#include "app/transfer_dialogs.h"
#include "app_fixture.h"
#include "modal_driver.h"
#include "model/codeplug.h"
#include "radio_windows_fixture.h"
#include "file/change_test.h"
#include "file/container.h"
#include "model/conversions.h"
#include "model/current_file.h"
#include "model/my_setup.h"
#include "model/prefile.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "support/full_codeplug.h"
#include "support/shown.h"

using namespace Shown;

namespace {

using link_test::Text;
using TestSupport::SimRadio;

using AppTest::Click;
using AppTest::Find;
using AppTest::PumpingUI;
using AppTest::Windows;
using AppTest::RadioWindowsTest;

// ---- the main job -----------------------------------------------------------------------

TEST_F(RadioWindowsTest, ReadSaveOpenEditAndWriteBackThroughTheWindows) {
  ChoosePort(sim_.Path());
  EXPECT_EQ(Mod_basComm::CommPortNo, sim_.Path());
  EXPECT_EQ(Ini::GetString("language", "comPort", "", MySetup::ReadPath()), sim_.Path());

  // Read: the objects as last chosen, the progress window, the window alive meanwhile, and
  // every radio command refused while the transfer runs.
  std::vector<int> bar;
  int refusedBefore = 0;
  Read([&](QWidget* d) {
    auto* sampler = new QTimer(d);
    QObject::connect(sampler, &QTimer::timeout, [&bar, d] { bar.push_back(Find<QProgressBar>(d, "ProgressBar1")->value()); });
    sampler->start(1);
    refusedBefore = static_cast<int>(ui_.messages.size());
    Run("MnuProWrite");
    Run("mnuProRead");
    Run("MnuSetCom");
    w_->NodeClick("N27");
  });
  ASSERT_TRUE(windows_.Done()) << windows_.Pending();
  EXPECT_EQ(progressCaption_, Lang::Text(99100));
  const auto texts = ui_.Texts();
  ASSERT_GE(texts.size(), 6u);
  EXPECT_EQ(texts.front(), Text(99105));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(texts[static_cast<std::size_t>(refusedBefore + i)], Text(99142));
  EXPECT_EQ(texts.back(), Text(2004));
  EXPECT_FALSE(bar.empty()) << "the window was not kept alive during the transfer";
  EXPECT_GT(*std::max_element(bar.begin(), bar.end()), 0);
  EXPECT_EQ(FrmProgress::Current(), nullptr);
  EXPECT_EQ(Mod_basComm::CommPortHandle, 0);
  EXPECT_TRUE(Data == radio_->data()) << TestSupport::MembersThatDiffer(Data, radio_->data());
  EXPECT_TRUE(w_->windowTitle().contains("new.rdt"));
  EXPECT_FALSE(ModPreFile::IsDataChanged());
  bool shown = false;
  for (int c = 1; c <= w_->Model(1)->columnCount(); ++c) shown = shown || Cell(1, 1, c) == "My Radio";
  EXPECT_TRUE(shown) << "the radio ID grid shows the radio's ID";

  // Save As, New, Open: the same data.
  const std::string path = folders_.User("read.rdt");
  ui_.Clear();
  ui_.files = {path};
  Run("mnuFileSaveAs");
  ASSERT_EQ(ModPreFile::CurFileName, path);
  Run("mnuFileNew");
  EXPECT_EQ(Data.Persons[0].Valid, 0);
  ui_.files = {path};
  Run("mnuFileOpen");
  EXPECT_EQ(ModPreFile::CurFileName, path);
  // The same data: saved again, the file is the same to the byte.
  const std::string again = folders_.User("again.rdt");
  ASSERT_TRUE(Shown::SaveFileDataAs(again));
  std::string one, two;
  ASSERT_TRUE(Paths::ReadFile(path, one));
  ASSERT_TRUE(Paths::ReadFile(again, two));
  EXPECT_TRUE(one == two);
  EXPECT_EQ(Data.Persons[0].Code, radio_->data().Persons[0].Code);
  EXPECT_EQ(Data.Contacts[39].Code, radio_->data().Contacts[39].Code);

  // A list edit in the channel grid: a copy inserted at the top, the zone's second channel
  // moved up, the copy deleted again; the zone keeps naming the same channels throughout.
  w_->ShowGrid(0);
  const std::string first = ModShowFreFun::RTrimNul(Data.CHs[0].Name), second = ModShowFreFun::RTrimNul(Data.CHs[1].Name);
  Key(0, 2, Qt::Key_C);
  Key(0, 1, Qt::Key_I);
  EXPECT_EQ(Data.CHs[0].Valid, 1);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.CHs[1].Name), first);
  EXPECT_EQ(Data.Zones[0].CH_Index[0], 1);
  EXPECT_EQ(Data.Zones[0].CH_Index[1], 2);
  Key(0, 3, Qt::Key_U);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.CHs[1].Name), second);
  EXPECT_EQ(Data.Zones[0].CH_Index[0], 2);
  EXPECT_EQ(Data.Zones[0].CH_Index[1], 1);
  EXPECT_EQ(Cell(0, 2, 8), QString::fromStdString(second));
  Key(0, 1, Qt::Key_Delete, Qt::NoModifier);
  EXPECT_EQ(Data.CHs[0].Valid, 0);
  ASSERT_TRUE(ModPreFile::IsDataChanged());
  const auto edited = std::make_unique<CodeplugSnapshot>(Data);

  // Write: the radio's memory decodes to exactly the edited codeplug.
  ui_.Clear();
  windows_.Then("Frm_Comm_Obj", [](QWidget* d) {
    EXPECT_FALSE(Find<QCheckBox>(d, "CheckBox1_0")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(d, "CheckBox1_1")->isChecked());
    Click(d, "CommandOK");
  });
  windows_.Then("FrmProgress", [this](QWidget* d) { progressCaption_ = d->windowTitle(); });
  Run("MnuProWrite");
  ASSERT_TRUE(windows_.Done()) << windows_.Pending();
  EXPECT_EQ(progressCaption_, Lang::Text(99101));
  EXPECT_EQ(ui_.Texts(), (std::vector<std::string>{Text(99106), Text(2005)}));
  const auto written = link_test::DecodeFromNewCodeplug([this] { sim_.CopyTo(ModComm::CommData()); }, 0, 1);
  // What the edited codeplug gives when it is encoded and decoded again, without a radio.
  const auto expected = link_test::DecodeFromNewCodeplug(
      [&edited] {
        edited->RestoreTo(Data);
        EncodedAll(ModComm::SetCommDataByAll());
      },
      0, 1);
  EXPECT_TRUE(expected->data() == written->data()) << TestSupport::MembersThatDiffer(expected->data(), written->data());
  EXPECT_EQ(ModShowFreFun::RTrimNul(written->data().CHs[1].Name), second);
  EXPECT_EQ(written->data().Zones[0].CH_Index[0], 2);
}

TEST_F(RadioWindowsTest, CancelledStepsChangeNothing) {
  Mod_basComm::CommPortNo = sim_.Path();
  Data.Persons[0].Valid = 1;
  Data.Persons[0].Code = 77;
  const auto before = std::make_unique<CodeplugSnapshot>(Data);

  // The save question answered Cancel, then Yes with the Save As dialog cancelled: no read.
  ui_.answers = {UI::Answer::Cancel};
  Run("mnuProRead");
  ui_.answers = {UI::Answer::Yes};
  ui_.files = {std::nullopt};
  Run("mnuProRead");
  // No: the confirmation, answered Cancel.
  ui_.answers = {UI::Answer::No, UI::Answer::Cancel};
  Run("mnuProRead");
  EXPECT_EQ(ui_.Texts(), (std::vector<std::string>{Text(99654), Text(99654), Text(99654), Text(99105)}));
  // The object window closed without OK keeps the choice; with nothing ticked, nothing runs.
  ui_.Clear();
  windows_.Then("Frm_Comm_Obj", [](QWidget* d) {
    Find<QCheckBox>(d, "CheckBox1_1")->setChecked(false);
    Click(d, "CommandOK");
  });
  ui_.answers = {UI::Answer::No, UI::Answer::OK};
  Run("mnuProRead");
  EXPECT_EQ(ui_.Texts().back(), Text(99022));
  // The port window cancelled keeps the port.
  windows_.Then("FrmComSet", [](QWidget* d) {
    Find<QComboBox>(d, "ComboBox1")->setEditText("/dev/nothing");
    Click(d, "CommandCANCEL");
  });
  Run("MnuSetCom");
  ASSERT_TRUE(windows_.Done()) << windows_.Pending();
  EXPECT_EQ(Mod_basComm::CommPortNo, sim_.Path());
  EXPECT_EQ(ModFun_Pro::CommType, 0);
  EXPECT_TRUE(sim_.Frames().empty()) << "nothing went to the radio";
  EXPECT_TRUE(Data == before->data());
}

TEST_F(RadioWindowsTest, PasswordPromptRefusesAWrongEntryAndAcceptsTheRightOne) {
  Mod_basComm::CommPortNo = sim_.Path();
  sim_.SetPassword("12ab");
  const auto before = std::make_unique<CodeplugSnapshot>(Data);
  windows_.Then("FrmPassWord", [](QWidget* d) {
    auto* text = Find<QLineEdit>(d, "Text1");
    EXPECT_EQ(text->maxLength(), 4);
    EXPECT_EQ(text->echoMode(), QLineEdit::Password);
    text->setText("12AB");
    Click(d, "CommandOK");
  });
  Read();
  ASSERT_TRUE(windows_.Done()) << windows_.Pending();
  EXPECT_EQ(ui_.Texts().back(), Text(2006));
  EXPECT_TRUE(Data == before->data());
  EXPECT_EQ(Mod_basComm::CommPortHandle, 0);

  ui_.Clear();
  windows_.Then("FrmPassWord", [](QWidget* d) {
    auto* text = Find<QLineEdit>(d, "Text1");
    EXPECT_EQ(text->text(), "12AB") << "the last entry is offered again";
    text->setText("12ab");
    Click(d, "CommandOK");
  });
  Read();
  ASSERT_TRUE(windows_.Done()) << windows_.Pending();
  EXPECT_EQ(ui_.Texts().back(), Text(2004));
  EXPECT_TRUE(Data == radio_->data()) << TestSupport::MembersThatDiffer(Data, radio_->data());
  // The right entry is kept for the run: the next read asks nothing.
  ui_.Clear();
  Read();
  EXPECT_EQ(ui_.Texts().back(), Text(2004));
}

TEST_F(RadioWindowsTest, ARadioThatVanishesEndsTheReadAndTheNextReadWorks) {
  Mod_basComm::CommPortNo = sim_.Path();
  const auto before = std::make_unique<CodeplugSnapshot>(Data);
  sim_.Inject(SimRadio::Fault::Vanish, SimRadio::FrameNumber(30), 1);
  Read();
  const auto texts = ui_.Texts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[texts.size() - 2].rfind(Text(2009), 0), 0u) << texts[texts.size() - 2];
  EXPECT_EQ(texts.back(), Text(2006));
  EXPECT_EQ(FrmProgress::Current(), nullptr);
  EXPECT_EQ(Mod_basComm::CommPortHandle, 0);
  EXPECT_TRUE(Data == before->data());

  SimRadio again;
  for (uint32_t a : sim_.BlockAddresses()) again.Poke(a, sim_.Peek(a, 16));
  again.SetIdentity("R440MB", static_cast<uint8_t>(ModMain::BandType), "V110");
  ChoosePort(again.Path());
  ui_.Clear();
  Read();
  EXPECT_EQ(ui_.Texts().back(), Text(2004));
  EXPECT_TRUE(Data == radio_->data()) << TestSupport::MembersThatDiffer(Data, radio_->data());
}

// A radio that stops answering: the progress window says that it waits for the radio from the
// first unanswered frame of the blocks (not only once it asks again), then that it asks again,
// and Escape ends the read at once as failed (no Retry/Cancel question first): the port is
// closed, the live data stay as they were and the failure message is the last word.
TEST_F(RadioWindowsTest, EscapeCancelsAStalledReadCleanly) {
  Mod_basComm::CommPortNo = sim_.Path();
  const auto before = std::make_unique<CodeplugSnapshot>(Data);
  sim_.Inject(SimRadio::Fault::CutLine, SimRadio::FrameNumber(30), 1);
  QString shown;
  bool toldFirstWait = false;
  QTimer watch;
  Read([&](QWidget* d) {
    auto* waiting = Find<QLabel>(d, "Label3");
    ASSERT_NE(Find<QPushButton>(d, "CommandCancel"), nullptr);
    // Escape once the window shows that it asks the silent radio again.
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, d, [&, d, waiting] {
      const bool blocks = ModFun_Pro::CommStep != ModFun_Pro::kStepOnline && ModFun_Pro::CommStep != ModFun_Pro::kStepIdentity;
      if (blocks && ModCommFun::CommResendCount == 0 && waiting->text() == Text(99650).c_str()) toldFirstWait = true;
      if (!waiting->text().startsWith(Text(99651).c_str())) return;
      watch.stop();
      shown = waiting->text();
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QCoreApplication::sendEvent(d->focusWidget() ? d->focusWidget() : d, &esc);
    });
    watch.start();
  });
  ASSERT_TRUE(windows_.Done()) << windows_.Pending();
  EXPECT_TRUE(toldFirstWait) << "nothing said while the first frame went unanswered";
  EXPECT_EQ(shown, QString::fromStdString(Text(99651)) + " 2/3");
  const auto texts = ui_.Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), Text(2006));
  for (const std::string& t : texts) EXPECT_NE(t, Text(2003)) << "asked to retry after the cancel";
  EXPECT_FALSE(ModFun_Pro::LastTransferOK);
  EXPECT_FALSE(Mod_basComm::TransferCancelled);
  EXPECT_EQ(FrmProgress::Current(), nullptr);
  EXPECT_EQ(Mod_basComm::CommPortHandle, 0);
  EXPECT_TRUE(Data == before->data()) << TestSupport::MembersThatDiffer(Data, before->data());

  // The next read is not cancelled by the last one's request.
  SimRadio again;
  for (uint32_t a : sim_.BlockAddresses()) again.Poke(a, sim_.Peek(a, 16));
  again.SetIdentity("R440MB", static_cast<uint8_t>(ModMain::BandType), "V110");
  ChoosePort(again.Path());
  ui_.Clear();
  Read();
  EXPECT_EQ(ui_.Texts().back(), Text(2004));
  EXPECT_TRUE(Data == radio_->data()) << TestSupport::MembersThatDiffer(Data, radio_->data());
}

TEST_F(RadioWindowsTest, RadioInformationRunsInsideTheModalWindow) {
  Mod_basComm::CommPortNo = sim_.Path();
  windows_.Then("FrmProgress", [this](QWidget*) {
    Run("mnuProRead");
    EXPECT_EQ(ui_.Texts().back(), Text(99142));
  });
  w_->NodeClick("N27");
  ASSERT_TRUE(windows_.Done()) << windows_.Pending();
  EXPECT_TRUE(ModFun_Pro::LastTransferOK);
  EXPECT_EQ(Mod_basComm::CommPortHandle, 0);
  EXPECT_EQ(FrmProgress::Current(), nullptr);
}

// ---- port list --------------------------------------------------------------------------

TEST_F(RadioWindowsTest, PortListFollowsTheMachineAndKeepsTheChoice) {
  std::vector<std::string> machine = {"/dev/ttyUSB0"};
  FrmComSet::PortLister = [&machine] { return machine; };
  Mod_basComm::CommPortNo = sim_.Path();
  FrmComSet d;
  auto* combo = Find<QComboBox>(&d, "ComboBox1");
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->currentText().toStdString(), sim_.Path());
  // A cable plugged in: listed at the next scan, the choice kept.
  machine.push_back("/dev/ttyACM0");
  d.ReShowComPortTimer_Timer();
  EXPECT_EQ(combo->count(), 3);
  EXPECT_EQ(combo->currentText().toStdString(), sim_.Path());
  // The chosen device gone (its path no longer a device): the first port is offered.
  Mod_basComm::CommPortNo = "/dev/gone";
  combo->setCurrentIndex(0);
  machine.erase(machine.begin());
  d.ReShowComPortTimer_Timer();
  EXPECT_EQ(combo->currentText(), "/dev/ttyACM0");
  d.accept();
  EXPECT_EQ(Mod_basComm::CommPortNo, "/dev/ttyACM0");
  // With no port at all, OK clears the choice and writes nothing.
  machine.clear();
  Mod_basComm::CommPortNo.clear();
  Ini::WriteString("language", "comPort", "/dev/keep", MySetup::WritePath());
  FrmComSet empty;
  EXPECT_EQ(Find<QComboBox>(&empty, "ComboBox1")->currentIndex(), -1);
  empty.accept();
  EXPECT_TRUE(Mod_basComm::CommPortNo.empty());
  EXPECT_EQ(Ini::GetString("language", "comPort", "", MySetup::ReadPath()), "/dev/keep");
}

// ---- model and band mode ----------------------------------------------------------------

TEST_F(RadioWindowsTest, BandModeChangeGivesANewCodeplugAfterTheSaveQuestion) {
  Data.Persons[0].Valid = 1;
  Data.Persons[0].Code = 5;
  ASSERT_TRUE(ModPreFile::IsDataChanged());
  const int16_t band = ModMain::BandType;
  const auto modes = FrmModel::BandModes(false);

  // Cancel at the save question: nothing changes.
  ui_.answers = {UI::Answer::OK, UI::Answer::Cancel};
  windows_.Then("FrmModel", [](QWidget* d) {
    Find<QComboBox>(d, "Combo1_1")->setCurrentIndex(3);
    Click(d, "CommandOK");
  });
  Run("MnuModelInfo");
  EXPECT_EQ(ui_.Texts(), (std::vector<std::string>{Text(99117), Text(99655)}));
  EXPECT_EQ(ModMain::BandType, band);
  EXPECT_EQ(Data.Persons[0].Code, 5);

  // OK, then No: the new band and a new codeplug for it.
  ui_.Clear();
  ui_.answers = {UI::Answer::OK, UI::Answer::No};
  windows_.Then("FrmModel", [&](QWidget* d) {
    auto* mode = Find<QComboBox>(d, "Combo1_1");
    EXPECT_EQ(mode->count(), static_cast<int>(modes.size()));
    mode->setCurrentIndex(3);
    EXPECT_EQ(Find<QComboBox>(d, "Combo2")->currentIndex(), modes[3].second);
    EXPECT_FALSE(Find<QPlainTextEdit>(d, "Text1")->toPlainText().isEmpty());
    Click(d, "CommandOK");
  });
  Run("MnuModelInfo");
  ASSERT_TRUE(windows_.Done()) << windows_.Pending();
  EXPECT_EQ(ModMain::BandType, modes[3].second);
  EXPECT_EQ(ModMain::BandStr, Mod_Band::GetBandStr(modes[3].second));
  EXPECT_EQ(Data.Persons[0].Valid, 0);
  EXPECT_FALSE(ModPreFile::IsDataChanged());

  // The access code: the maintenance mode is offered, and OK does nothing until a mode is
  // chosen.
  ui_.Clear();
  ui_.answers = {UI::Answer::OK, UI::Answer::OK};
  windows_.Then("FrmModel", [&](QWidget* d) {
    Find<QLineEdit>(d, "Text2")->setText("7*4#");
    Click(d, "cmdCommand1");
    auto* mode = Find<QComboBox>(d, "Combo1_1");
    EXPECT_EQ(mode->currentIndex(), -1);
    EXPECT_EQ(mode->itemText(10), "Maintenance Mode:000014");
    EXPECT_EQ(Find<QComboBox>(d, "Combo1_0")->count(), 2);
    Click(d, "CommandOK");
    EXPECT_TRUE(d->isVisible());
    mode->setCurrentIndex(10);
    Click(d, "CommandOK");
  });
  Run("MnuModelInfo");
  ASSERT_TRUE(windows_.Done()) << windows_.Pending();
  EXPECT_EQ(ui_.Texts(), (std::vector<std::string>{"Password is pass..", Text(99117)}));
  EXPECT_EQ(ModMain::BandType, 14);
  EXPECT_EQ(ModMain::BandStr, "UHF{400 - 520 MHz} MHF{220 - 225 MHz} VHF{136 - 174 MHz}");
}

// ---- About and the log ------------------------------------------------------------------

TEST_F(RadioWindowsTest, AboutSwitchesTheLogOnAndTheViewerPagesThroughTheLastTransfer) {
  Mod_basComm::CommPortNo = sim_.Path();
  windows_.Then("frmAbout", [](QWidget* d) {
    EXPECT_FALSE(Find<QCheckBox>(d, "Check1")->isChecked());
    EXPECT_EQ(Find<QLabel>(d, "lblTitle")->text(), "KELDAR HV-4100");
    EXPECT_TRUE(Find<QLabel>(d, "lblVersion")->text().startsWith(Lang::Text(2200) + " "));
    Find<QCheckBox>(d, "Check1")->setChecked(true);
    Click(d, "cmdOk");
  });
  Run("MnuHelpAbout");
  ASSERT_TRUE(windows_.Done()) << windows_.Pending();
  ASSERT_EQ(Mod_Log::CommLogOn, 1);

  Read();
  ASSERT_EQ(ui_.Texts().back(), Text(2004));
  const int32_t lines = Mod_Log::LogCount();
  ASSERT_GT(lines, 1000) << "a read logs every frame";
  std::string saved;
  ASSERT_TRUE(Paths::ReadFile(Mod_Log::LogFilePath(), saved));

  windows_.Then("frmAbout", [](QWidget* d) { Click(d, "Command1"); });
  windows_.Then("Frm_ShowLog", [lines](QWidget* d) {
    auto* pages = Find<QComboBox>(d, "Combo1");
    auto* list = Find<QListWidget>(d, "List1");
    EXPECT_EQ(pages->count(), lines / 1000 + 1);
    EXPECT_EQ(list->count(), 1000);
    EXPECT_EQ(list->item(0)->text(), "0--" + QString::fromStdString(Mod_Log::LogLine(0)));
    pages->setCurrentIndex(pages->count() - 1);
    EXPECT_EQ(list->count(), lines % 1000);
    if (list->count() > 0) {
      EXPECT_EQ(list->item(0)->text(), QString::number((lines / 1000) * 1000) + "--" +
                                           QString::fromStdString(Mod_Log::LogLine((lines / 1000) * 1000)));
    }
    d->close();
  });
  // Closed through its frame, the About window leaves the log on.
  windows_.Then("frmAbout", [](QWidget* d) { d->close(); });
  Run("MnuHelpAbout");
  ASSERT_TRUE(windows_.Done()) << windows_.Pending();
  EXPECT_EQ(Mod_Log::CommLogOn, 1);

  ui_.answers = {UI::Answer::OK};
  frmAbout::StartSysInfo();
  EXPECT_EQ(ui_.Texts().back(), "此时系统信息不可用");
}

}  // namespace
