#pragma once
// The Qt application of the window tests, and a fixture that gives each test a program
// folder with the shipped language and help files, a per-user folder of its own, a new
// codeplug and the scripted user interface.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/editor_commands.h"
#include "app/forms.h"
#include "app/frm_main.h"
#include "app/quick_help.h"
#include "app/startup.h"
#include "lists/grid_labels.h"
#include "model/extended_flags.h"
#include "model/init_data.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "model/software_edition.h"
#include "platform/ini.h"
#include "support/scripted_ui.h"
#include "support/scratch_dir.h"

namespace AppTest {

inline QApplication& App() {
  static int argc = 1;
  static char name[] = "test_app";
  static char* argv[] = {name, nullptr};
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

class WindowTest : public ::testing::Test {
 protected:
  // Before any widget member of a derived fixture is built.
  WindowTest() { App(); }
  void SetUp() override {
    namespace fs = std::filesystem;
    const fs::path resources = fs::path(HV_SOURCE_DIR) / "resources";
    fs::copy(resources / "language", folders_.Program("language"), fs::copy_options::recursive);
    fs::copy(resources / "Help", folders_.Program("Help"), fs::copy_options::recursive);
    Ini::ClearCache();
    ModTestData::IsChinaSoft = true;
    ModTestData::SoftCountry.clear();
    ModFunLang::SetLanguage(1);
    Mod_Extended::ExtendedFlags.fill(0);
    Mod_Font::FontName.clear();
    Mod_KVT_Tree::HelpOn = Mod_KVT_Tree::LoadHelpByLanguage();
    ModMain::InitModelIdentity();
    Mod_Edit::ResetEditState();
    ModInitData::InitAllData();
  }
  void TearDown() override {
    Mod_KVT_Tree::HelpOn = false;
    Mod_KVT_Tree::InstallPanel({});
    Ini::ClearCache();
  }

  TestSupport::IsolatedFolders folders_;
  UI::ScriptedUI ui_;
};

// A main window as the program starts it: the start-up data, the editors' commands, loaded
// and shown. `beforeLoad` runs between the start-up and the window's load.
inline std::unique_ptr<frmMain> StartMainWindow(const std::function<void()>& beforeLoad = {}) {
  ModMain::StartUpData();
  if (beforeLoad) beforeLoad();
  auto w = std::make_unique<frmMain>();
  EditorCommands::Register(*w);
  w->Form_Load();
  w->show();
  return w;
}

// Runs `drive` on the modal window that `open` shows.
inline void WithModal(const std::function<void()>& open, const std::function<void(QWidget*)>& drive) {
  bool driven = false;
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    drive(modal);
    driven = true;
  });
  open();
  EXPECT_TRUE(driven);
}

// The main window as the program starts it, with its editors and dialogs registered, and the
// modal windows its commands open driven by the test.
class EditorWindowTest : public WindowTest {
 protected:
  static std::unique_ptr<frmMain> Start() { return StartMainWindow(); }
  static void WithModal(const std::function<void()>& open, const std::function<void(QWidget*)>& drive) {
    AppTest::WithModal(open, drive);
  }
};

}  // namespace AppTest
