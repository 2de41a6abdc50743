#pragma once
// The main window with the radio commands registered, against a simulated radio on a
// pseudo-terminal that holds a codeplug; the modal windows are answered by objectName.
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QTableView>
#include <memory>

#include "../link/link_fixture.h"
#include "app/frm_main.h"
#include "app/frm_model.h"
#include "app/grid_model.h"
#include "app/radio_commands.h"
#include "app/transfer_dialogs.h"
#include "app_fixture.h"
#include "model/codeplug_sets.h"
#include "model/current_file.h"
#include "model/prefile.h"
#include "modal_driver.h"
#include "support/lcid_guard.h"

namespace AppTest {

using TestSupport::SimRadio;

class RadioWindowsTest : public AppTest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(sim_.IsOpen());
    ModTestData::IsChinaSoft = false;
    Mod_basComm::CommPortNo.clear();
    Mod_basComm::CommPortHandle = 0;
    Mod_basComm::CommPortOpen = false;
    Mod_Log::CommLogOn = 0;
    Mod_Log::Log_Clear();
    ModFun_Pro::CommType = ModFun_Pro::kNoTransfer;
    ModPassWord::TypedPassword.clear();
    ModComm::CommObjSel[0] = 0;
    ModComm::CommObjSel[1] = 1;
    FrmComSet::PortLister = [] { return std::vector<std::string>{}; };
    FrmComSet::TypedPorts.clear();
    FrmModel::MaintenanceUnlocked = false;
    link_test::ResetImage();
    link_test::LoadRadioWith(sim_, ui_);
    // What the radio holds, as a read from it gives it.
    radio_ = link_test::DecodeFromNewCodeplug([this] { sim_.CopyTo(ModComm::CommData()); }, 0, 1);
    link_test::ResetImage();
    link_test::ResetLiveData();
    ModPreFile::CurFileName = ModPreFile::NewFileName;
    ModPreFile::IsNewFile = -1;
    ModPreFile::GetCurAllData();
    w_ = std::make_unique<frmMain>();
    RadioCommands::Register(*w_);
    w_->Form_Load();
    w_->show();
    ui_.Clear();
  }
  void TearDown() override {
    w_.reset();
    Mod_basComm::CloseComm();
    Mod_Log::CommLogOn = 0;
    FrmComSet::PortLister = [] { return ModSetComm2::ListPorts(); };
    WindowTest::TearDown();
  }

  void Run(const char* action) { w_->Action(action)->trigger(); }
  QString Cell(int kind, int row, int col) const {
    return w_->Model(kind)->data(w_->Model(kind)->index(row - 1, col - 1), Qt::DisplayRole).toString();
  }
  void Key(int kind, int row, int key, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
    QTableView* g = w_->Grid(kind);
    g->setCurrentIndex(g->model()->index(row - 1, 0));
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QCoreApplication::sendEvent(g, &press);
  }
  // The port chosen in the port window, by typing the device's path.
  void ChoosePort(const std::string& path) {
    windows_.Then("FrmComSet", [path](QWidget* d) {
      Find<QComboBox>(d, "ComboBox1")->setEditText(QString::fromStdString(path));
      Click(d, "CommandOK");
    });
    Run("MnuSetCom");
  }
  // A read with the objects as they stand; `during` runs while the progress window is up.
  void Read(std::function<void(QWidget*)> during = nullptr) {
    windows_.Then("Frm_Comm_Obj", [](QWidget* d) { Click(d, "CommandOK"); });
    windows_.Then("FrmProgress", [this, during](QWidget* d) {
      progressCaption_ = d->windowTitle();
      if (during) during(d);
    });
    Run("mnuProRead");
  }

  PumpingUI ui_;  // answers in place of the fixture's own
  TestSupport::LCIDGuard english_{"409"};
  SimRadio sim_;
  Windows windows_;
  std::unique_ptr<CodeplugSnapshot> radio_;
  std::unique_ptr<frmMain> w_;
  QString progressCaption_;
};

}  // namespace AppTest
