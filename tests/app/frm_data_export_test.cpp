// The two export dialogs, driven offscreen: captions, a run of the contacts export during
// which the button is disabled and the dialog cannot be closed, the bar at 100 at the end,
// and the functions that open each dialog modally.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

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
