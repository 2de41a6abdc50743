// The two export dialogs, driven offscreen: captions, a run of the contacts export during
// which the button is disabled and the dialog cannot be closed, the bar at 100 at the end,
// and the functions that open each dialog modally.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "app/frm_data_export.h"
#include "model/codeplug.h"
#include "model/init_data.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "support/scripted_ui.h"
#include "support/full_codeplug.h"
#include "support/scratch_dir.h"

namespace {

void EnsureApp() {
  static int argc = 1;
  static char name[] = "test_app";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
}

// Notes the state of the dialog whenever the export asks or tells something.
class DialogWatch : public UI::ScriptedUI {
 public:
  QDialog* dialog = nullptr;
  std::vector<bool> buttonEnabled;
  std::vector<bool> stillOpenAfterClose;
  std::vector<int> barValue;

  void Note() {
    auto* button = dialog->findChild<QPushButton*>("cmdCommand1");
    buttonEnabled.push_back(button->isEnabled());
    barValue.push_back(dialog->findChild<QProgressBar*>("ProgressBar1")->value());
    dialog->close();
    stillOpenAfterClose.push_back(dialog->isVisible());
  }
  std::optional<std::string> ChooseFile(const UI::FileDialog& d) override {
    Note();
    return ScriptedUI::ChooseFile(d);
  }
  UI::Answer MsgBox(const std::string& text, UI::Buttons b, UI::Icon i, const std::string& t) override {
    Note();
    return ScriptedUI::MsgBox(text, b, i, t);
  }
};

class DataExportDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApp();
    {
      TestSupport::IsolatedFolders folders;
      ModMain::InitModelIdentity();
      ModInitData::InitAllData();
    }
  }
};

TEST_F(DataExportDialogTest, ContactsRunDisablesTheButtonAndEndsAtOneHundred) {
  for (uint32_t i = 0; i < 3; ++i) {
    Contact& c = Data.RX_Contacts[i * 1000];
    TestSupport::MakeDatabaseContact(c, 1, i);
    c.Valid = 1;
  }
  TestSupport::ScratchDir dir;
  frm_dataExport1 dlg;
  dlg.show();
  DialogWatch ui;
  ui.dialog = &dlg;
  ui.files.push_back(dir / "c.db3");

  EXPECT_EQ(dlg.windowTitle().toStdString(), ModFunLang::GetLangText(3202, "OTHER"));
  auto* button = dlg.findChild<QPushButton*>("cmdCommand1");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text().toStdString(), ModFunLang::GetLangText(3201, "OTHER"));
  button->click();

  // Asked for the file, then told the outcome: both while the run was in progress.
  EXPECT_EQ(ui.buttonEnabled, (std::vector<bool>{false, false}));
  EXPECT_EQ(ui.stillOpenAfterClose, (std::vector<bool>{true, true}));
  EXPECT_EQ(ui.barValue.back(), 100);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{Db3::kExportOkText});
  EXPECT_TRUE(std::filesystem::exists(dir / "c.db3"));
  EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(dlg.findChild<QProgressBar*>("ProgressBar1")->value(), 100);
  dlg.close();
  EXPECT_FALSE(dlg.isVisible());
}

// Cancel during a run: pressed while the file is chosen (the run stops at its first look) or,
// in the full export, once the contact lookup table was rebuilt (too late: the live lists were
// compacted, Cancel is disabled and the export finishes). A stopped run leaves the live data
// and the file of the chosen name as they were, and no file beside it.
class CancelWatch : public UI::ScriptedUI {
 public:
  QDialog* dialog = nullptr;
  int pressAtBar = -1;   // -1: while the file is chosen; else at the first turn with the bar there
  bool pressed = false;
  bool cancelEnabledWhenPressed = false;

  QPushButton* Cancel() const { return dialog->findChild<QPushButton*>("CommandCancel"); }
  void Press() {
    if (pressed) return;
    pressed = true;
    cancelEnabledWhenPressed = Cancel()->isEnabled();
    Cancel()->click();
  }
  std::optional<std::string> ChooseFile(const UI::FileDialog& d) override {
    if (pressAtBar < 0) Press();
    return ScriptedUI::ChooseFile(d);
  }
  void Yield() override {
    ScriptedUI::Yield();
    if (pressAtBar >= 0 && dialog->findChild<QProgressBar*>("ProgressBar1")->value() >= pressAtBar) Press();
  }
};

TEST_F(DataExportDialogTest, CancelStopsARunAndLeavesTheDataAndTheFileAsTheyWere) {
  // Gaps in the contact list and the database, which the full export's rebuild would close.
  for (uint32_t i = 0; i < 3000; ++i) {
    Contact& c = Data.RX_Contacts[2 * i + 1];
    TestSupport::MakeDatabaseContact(c, 1, i);
    c.Valid = 1;
  }
  TestSupport::MakeDatabaseContact(Data.Contacts[3], 2, 7);
  Data.Contacts[3].Valid = 1;
  const auto before = std::make_unique<CodeplugData>(Data);

  struct Case {
    const char* what;
    std::function<std::unique_ptr<DataExportDialogBase>()> make;
    int pressAtBar;
    bool written;
  } cases[] = {
      {"contacts, pressed at once", [] { return std::make_unique<frm_dataExport1>(); }, -1, false},
      {"full, pressed at once", [] { return std::make_unique<frm_dataExport>(); }, -1, false},
      {"full, pressed after the lookup table", [] { return std::make_unique<frm_dataExport>(); }, 61, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Data = *before;
    TestSupport::ScratchDir dir;
    const std::filesystem::path target = dir / "old.db3";
    {
      std::ofstream old(target, std::ios::binary);
      old << "the old file";
    }
    auto dlg = c.make();
    dlg->show();
    CancelWatch ui;
    ui.dialog = dlg.get();
    ui.pressAtBar = c.pressAtBar;
    ui.files.push_back(target.string());
    auto* run = dlg->findChild<QPushButton*>("cmdCommand1");
    ASSERT_NE(ui.Cancel(), nullptr);
    EXPECT_FALSE(ui.Cancel()->isEnabled());   // nothing to stop before a run
    run->click();

    ASSERT_TRUE(ui.pressed);
    EXPECT_EQ(ui.cancelEnabledWhenPressed, !c.written);
    EXPECT_FALSE(ui.Cancel()->isEnabled());
    EXPECT_TRUE(run->isEnabled());
    EXPECT_TRUE(dlg->isVisible());
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"old.db3"});
    std::ifstream in(target, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (c.written) {
      EXPECT_EQ(ui.Texts(), std::vector<std::string>{Db3::kExportOkText});
      EXPECT_EQ(bytes.rfind("SQLite format 3", 0), 0u);
    } else {
      EXPECT_TRUE(ui.Texts().empty());   // stopped on request: nothing to tell
      EXPECT_EQ(bytes, "the old file");
      EXPECT_EQ(dlg->findChild<QProgressBar*>("ProgressBar1")->value(), 0);
      EXPECT_TRUE(Data == *before);
    }
    // Escape after the run closes the dialog again.
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
  }
}

TEST_F(DataExportDialogTest, EachMenuFunctionOpensItsDialogModally) {
  struct Case {
    void (*open)(QWidget*);
    const char* name;
    int caption;
  } cases[] = {{&frm_dataExport::ShowModal, "frm_dataExport", 3200},
               {&frm_dataExport1::ShowModal, "frm_dataExport1", 3202}};
  for (const Case& c : cases) {
    QString seen, title;
    bool modal = false;
    QTimer::singleShot(0, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !qobject_cast<QDialog*>(w)) continue;
        seen = w->objectName();
        title = w->windowTitle();
        modal = w->windowModality() != Qt::NonModal;
        w->close();
      }
    });
    c.open(nullptr);
    EXPECT_EQ(seen.toStdString(), c.name);
    EXPECT_EQ(title.toStdString(), ModFunLang::GetLangText(c.caption, "OTHER"));
    EXPECT_TRUE(modal);
  }
}

}  // namespace
