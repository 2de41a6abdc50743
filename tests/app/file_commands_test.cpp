// The File menu and Initialization driven through the main window's actions: the questions
// that guard unsaved data, the file dialogs, the saved and opened data, the caption and the
// last file remembered for the next start.
#include <QAction>
#include <QTableView>

#include <deque>
#include <filesystem>
#include <optional>
#include <memory>

#include "app/frm_main.h"
#include "app/grid_model.h"
#include "app_fixture.h"
#include "file/change_test.h"
#include "file/container.h"
#include "link/serial_port.h"
#include "model/codeplug_access.h"
#include "model/current_file.h"
#include "model/my_setup.h"
#include "model/records/channel.h"
#include "model/records/data_head.h"
#include "platform/paths.h"
#include "support/full_codeplug.h"

namespace {

class FileCommandsTest : public AppTest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ModPreFile::CurFileName = ModPreFile::NewFileName;
    ModPreFile::IsNewFile = -1;
    w_ = std::make_unique<frmMain>();
    w_->Form_Load();
    w_->show();
    ui_.Clear();
  }
  void TearDown() override {
    w_.reset();
    WindowTest::TearDown();
  }
  void Run(const char* action) { w_->Action(action)->trigger(); }
  // Saves the live data through Save As, as a person would, and forgets what was shown.
  void SaveAs(const std::string& path) {
    ui_.files = {path};
    Run("mnuFileSaveAs");
    ASSERT_EQ(ModPreFile::CurFileName, path);
    ui_.Clear();
  }
  void Script(std::deque<UI::Answer> answers, std::deque<std::optional<std::string>> files) {
    ui_.Clear();
    ui_.answers = std::move(answers);
    ui_.files = std::move(files);
  }
  QString Cell(int kind, int row, int col) const {
    return w_->Model(kind)->data(w_->Model(kind)->index(row - 1, col - 1), Qt::DisplayRole).toString();
  }
  std::string LastFile() const {
    return Ini::GetString("language", "LastFile", "", MySetup::ReadPath(), 512);
  }
  static std::string Bytes(const std::string& path) {
    std::string b;
    Paths::ReadFile(path, b);
    return b;
  }
  std::string Text(int n) const { return ModFunLang::GetLangText(n, "OTHER"); }

  std::unique_ptr<frmMain> w_;
};

TEST_F(FileCommandsTest, SaveAsNewOpenGivesBackTheSameData) {
  TestSupport::MakeFullCodeplug(Data, 7);
  // An open keeps only the lowest bit of the rings (the file layer's own rule, tested there).
  Codeplug::DataHead(Data).OptionData.MsgRing = 1;
  Codeplug::DataHead(Data).OptionData.CallRing = 0;
  const QString firstName = Cell(0, 1, 8);
  ASSERT_FALSE(firstName.isEmpty());
  const std::string path = folders_.scratch() / "full.rdt";

  // Save on data without a file of its own goes to the Save As dialog, preset to new.rdt.
  ui_.files.push_back(path);
  Run("mnuFileSave");
  ASSERT_EQ(ui_.fileDialogs.size(), 1u);
  EXPECT_TRUE(ui_.fileDialogs[0].save);
  EXPECT_EQ(ui_.fileDialogs[0].defaultName, "new.rdt");
  EXPECT_EQ(ui_.fileDialogs[0].filter, Text(99116) + " (*.rdt)|*.rdt");
  EXPECT_EQ(ModPreFile::CurFileName, path);
  EXPECT_FALSE(ModPreFile::IsNewFile);
  EXPECT_FALSE(ModPreFile::IsDataChanged());
  EXPECT_TRUE(w_->windowTitle().contains(QString::fromStdString(path)));
  EXPECT_EQ(LastFile(), path);

  // New with nothing changed asks only its own confirmation.
  ui_.Clear();
  Run("mnuFileNew");
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, Text(99112));
  EXPECT_EQ(ModPreFile::CurFileName, "new.rdt");
  EXPECT_TRUE(w_->windowTitle().contains("new.rdt"));
  EXPECT_NE(Cell(0, 1, 8), firstName);

  // Open brings the saved data back, offers both filters, shows the file in the caption.
  ui_.Clear();
  ui_.files.push_back(path);
  Run("mnuFileOpen");
  ASSERT_EQ(ui_.fileDialogs.size(), 1u);
  EXPECT_FALSE(ui_.fileDialogs[0].save);
  EXPECT_EQ(ui_.fileDialogs[0].filter, Text(99116) + " (*.rdt)|*.rdt|" + Text(99121) + " (*.dcf)|*.dcf");
  EXPECT_FALSE(ModPreFile::IsDataChanged());
  EXPECT_EQ(ModPreFile::CurFileName, path);
  EXPECT_TRUE(w_->windowTitle().contains(QString::fromStdString(path)));
  EXPECT_EQ(Cell(0, 1, 8), firstName);
  EXPECT_EQ(LastFile(), path);
  // A Save As after an Open offers the filter the dialog now holds; what it writes is the
  // file that was opened, byte for byte.
  const std::string copy = folders_.scratch() / "copy.rdt";
  Script({}, {copy});
  Run("mnuFileSaveAs");
  ASSERT_EQ(ui_.fileDialogs.size(), 1u);
  EXPECT_EQ(ui_.fileDialogs[0].filter, w_->FileDialogFilter());
  EXPECT_EQ(ui_.fileDialogs[0].defaultName, path);
  EXPECT_EQ(Bytes(copy), Bytes(path));
}

TEST_F(FileCommandsTest, SaveAskedByNameAndAFailedSaveKeepsTheOldFileAndName) {
  TestSupport::SetText(Codeplug::CHs(Data)[0].Name, "First");
  const std::string path = folders_.scratch() / "keep.rdt";
  SaveAs(path);
  const std::string before = Bytes(path);
  TestSupport::SetText(Codeplug::CHs(Data)[0].Name, "Second");

  // Save over it: the question names the file without its folder; Cancel saves nothing.
  Script({UI::Answer::Cancel}, {});
  Run("mnuFileSave");
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, "\"keep.rdt\"" + Text(99114));
  EXPECT_EQ(ui_.messages[0].buttons, UI::Buttons::OKCancel);
  EXPECT_EQ(Bytes(path), before);
  EXPECT_TRUE(ModPreFile::IsDataChanged());

  // Save As to targets that cannot be written: a folder that does not exist, a path that is a
  // folder. The message comes, the old file, the file name and the unsaved state stay.
  std::filesystem::create_directories(folders_.scratch() / "adir");
  for (const std::string& bad : {folders_.scratch() / "missing/x.rdt", folders_.scratch() / "adir"}) {
    Script({}, {bad});
    Run("mnuFileSaveAs");
    ASSERT_FALSE(ui_.messages.empty()) << bad;
    EXPECT_NE(ui_.messages[0].text.find(Text(99113)), std::string::npos) << bad;
    EXPECT_EQ(ModPreFile::CurFileName, path) << bad;
    EXPECT_EQ(LastFile(), path) << bad;
    EXPECT_TRUE(ModPreFile::IsDataChanged()) << bad;
    EXPECT_TRUE(w_->windowTitle().contains(QString::fromStdString(path))) << bad;
  }
  EXPECT_EQ(Bytes(path), before);

  // OK writes over the file.
  Script({UI::Answer::OK}, {});
  Run("mnuFileSave");
  EXPECT_NE(Bytes(path), before);
  EXPECT_FALSE(ModPreFile::IsDataChanged());
}

TEST_F(FileCommandsTest, TheSaveQuestionEndsTheCommandOnCancelAndOnASaveThatDidNotHappen) {
  const std::string other = folders_.scratch() / "other.rdt";
  TestSupport::SetText(Codeplug::CHs(Data)[0].Name, "Other");
  SaveAs(other);
  Script({}, {});
  Run("MnuSetInit");   // nothing unsaved: no question at all
  EXPECT_TRUE(ui_.messages.empty());
  TestSupport::SetText(Codeplug::CHs(Data)[0].Name, "Unsaved");
  ASSERT_TRUE(ModPreFile::IsDataChanged());
  // Each question names what is about to happen to the data.
  const std::string questionNew = Text(99653);

  // Every answer that must leave the data as they are, for each command that asks.
  const struct {
    const char* action;
    std::string question;
    UI::Answer answer;
    bool saveAsCancelled;
    const char* why;
  } cases[] = {
      {"mnuFileNew", questionNew, UI::Answer::Cancel, false, "New: Cancel"},
      {"mnuFileNew", questionNew, UI::Answer::Yes, true, "New: Yes, Save As cancelled"},
      {"MnuSetInit", questionNew, UI::Answer::Cancel, false, "Initialization: Cancel"},
      {"MnuSetInit", questionNew, UI::Answer::Yes, true, "Initialization: Yes, Save As cancelled"},
      {"mnuFileOpen", Text(99115), UI::Answer::Cancel, false, "Open: Cancel"},
      {"mnuFileOpen", Text(99115), UI::Answer::Yes, true, "Open: Yes, Save As cancelled"},
  };
  for (const auto& c : cases) {
    // A Save As dialog, if shown, is cancelled; an Open dialog, if shown, would load `other`.
    Script({c.answer}, {std::nullopt, other});
    Run(c.action);
    ASSERT_FALSE(ui_.messages.empty()) << c.why;
    EXPECT_EQ(ui_.messages[0].text, c.question) << c.why;
    EXPECT_EQ(ui_.messages[0].buttons, UI::Buttons::YesNoCancel) << c.why;
    EXPECT_EQ(ui_.messages.size(), 1u) << c.why;
    EXPECT_EQ(ui_.fileDialogs.size(), c.saveAsCancelled ? 1u : 0u) << c.why;
    EXPECT_EQ(Cell(0, 1, 8), "Unsaved") << c.why;
    EXPECT_EQ(ModPreFile::CurFileName, "new.rdt") << c.why;
    EXPECT_TRUE(ModPreFile::IsDataChanged()) << c.why;
  }

  // No keeps its meaning: Initialization goes on without its confirmation, New asks it, and
  // Cancel there still changes nothing.
  Script({UI::Answer::No, UI::Answer::Cancel}, {});
  Run("mnuFileNew");
  ASSERT_EQ(ui_.messages.size(), 2u);
  EXPECT_EQ(ui_.messages[1].text, Text(99112));
  EXPECT_EQ(Cell(0, 1, 8), "Unsaved");
  Script({UI::Answer::No}, {});
  Run("MnuSetInit");
  EXPECT_EQ(ui_.messages.size(), 1u);
  EXPECT_FALSE(ModPreFile::IsDataChanged());
  EXPECT_NE(Cell(0, 1, 8), "Unsaved");
  EXPECT_EQ(ModPreFile::CurFileName, "new.rdt");

  // Yes with a save that succeeds goes on to the Open dialog.
  TestSupport::SetText(Codeplug::CHs(Data)[0].Name, "Unsaved");
  const std::string saved = folders_.scratch() / "saved.rdt";
  Script({UI::Answer::Yes}, {saved, other});
  Run("mnuFileOpen");
  EXPECT_EQ(ui_.fileDialogs.size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(saved));
  EXPECT_EQ(ModPreFile::CurFileName, other);
  EXPECT_EQ(Cell(0, 1, 8), "Other");
}

TEST_F(FileCommandsTest, AFileThatCannotBeOpenedLeavesDataNameAndLastFileAlone) {
  const std::string good = folders_.scratch() / "good.rdt";
  TestSupport::SetText(Codeplug::CHs(Data)[0].Name, "Kept");
  SaveAs(good);
  const std::string damaged = folders_.scratch().Write("bad.rdt", "V1050garbage");
  // Cancelled dialog, a damaged file: nothing changes.
  for (const std::optional<std::string>& pick : {std::optional<std::string>(), std::optional<std::string>(damaged)}) {
    Script({}, {pick});
    Run("mnuFileOpen");
    EXPECT_EQ(ModPreFile::CurFileName, good);
    EXPECT_EQ(LastFile(), good);
    EXPECT_EQ(Cell(0, 1, 8), "Kept");
    EXPECT_FALSE(ModPreFile::IsDataChanged());
    EXPECT_TRUE(w_->windowTitle().contains(QString::fromStdString(good)));
  }
}

}  // namespace
