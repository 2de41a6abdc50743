// A sibling model's file opened from the File menu, as a person would: its channels in the
// grid and its path in the caption.
#include <QAction>

#include <filesystem>
#include <memory>
#include <string>

#include "app/frm_main.h"
#include "app/grid_model.h"
#include "app_fixture.h"
#include "file/change_test.h"
#include "file/container.h"
#include "app/dcf_export_command.h"
#include "model/codeplug_access.h"
#include "model/lang.h"
#include "model/records/channel.h"
#include "platform/paths.h"
#include "model/current_file.h"
#include "support/sibling_fixture.h"

namespace {

// Builds files of sibling models in memory, writes them into the scratch folder and opens them
// through the File menu, with the dialogs answered from ui_. What follows is checked in three
// places: the grid model, the caption and the globals of ModPreFile, which carry the current file
// name, the foreign mark and the changed state from one step to the next. A path or answer has to
// be queued in ui_ before the action is triggered. ui_ is cleared between steps because its
// recorded texts and dialogs are compared or counted.
class SiblingOpenTest : public AppTest::WindowTest {};

TEST_F(SiblingOpenTest, FileOpenShowsAPxtw5xFilesChannelsAndNamesItInTheCaption) {
  std::unique_ptr<frmMain> w = AppTest::StartMainWindow();
  // The version is given twice, as 1274 here and as the text V1274 for the container below, so
  // change both together.
  SiblingFixture::Pxtw5xInput in{.version = 1274};
  in.values = {{"Model", std::string("PXTW5X")}, {"Version", std::string("V102")}, {"ContactPackFlag", int64_t{1}}};
  // Index 1 is left out on purpose: if the channels were packed in file order, "Third" would land
  // in row 1 and the check of row 2 would fail.
  in.lists["Channel"].entries = {
      SiblingFixture::Entry{.index = 0, .fields = {{"RX_Fre", 438.5}, {"Name", std::string("FromFile")}}},
      SiblingFixture::Entry{.index = 2, .fields = {{"RX_Fre", 145.5}, {"Name", std::string("Third")}}}};
  const std::vector<uint8_t> bytes =
      SiblingFixture::Container("V1274", SiblingFixture::Pxtw5xBlock(in));
  const std::string path = folders_.scratch().Write("radio.dat", std::string(bytes.begin(), bytes.end()));

  // Drops whatever the start of the window recorded, since the texts are compared as a whole list
  // below.
  ui_.Clear();
  ui_.files = {path};
  w->Action("mnuFileOpen")->trigger();
  EXPECT_EQ(ui_.Texts(), std::vector<std::string>{"Load File OK"});
  EXPECT_EQ(ModPreFile::CurFileName, path);
  EXPECT_FALSE(ModPreFile::IsDataChanged());
  EXPECT_TRUE(w->windowTitle().contains(QString::fromStdString(path)));

  // Searches the whole row for a cell with exactly this text, so the test does not depend on which
  // column holds the name.
  auto rowShows = [&](int row, const QString& text) {
    for (int col = 0; col < w->Model(0)->columnCount(); ++col)
      if (w->Model(0)->data(w->Model(0)->index(row, col), Qt::DisplayRole).toString() == text) return true;
    return false;
  };
  EXPECT_TRUE(rowShows(0, "FromFile"));
  EXPECT_TRUE(rowShows(2, "Third"));
  // Row 1 has no entry in the file, so the first channel must not turn up there.
  EXPECT_FALSE(rowShows(1, "FromFile"));
}

TEST_F(SiblingOpenTest, FileOpenShowsASecondVariantFilesChannels) {
  std::unique_ptr<frmMain> w = AppTest::StartMainWindow();
  SiblingFixture::R440mbiiInput in{.version = 1035};
  in.values = {{"Model", std::string("R440MB2")}, {"Version", std::string("V110")},
               {"ContactCompressionFlag", int64_t{1}}};
  // The one channel sits at index 1, so the search below looks in row 1; a loader that ignored the
  // index would put it in row 0.
  in.lists["Channel"].entries = {
      SiblingFixture::Entry{.index = 1, .fields = {{"RX_Fre", 438.5}, {"Name", std::string("Variant")}}}};
  const std::vector<uint8_t> bytes = SiblingFixture::Container("V1035", SiblingFixture::R440mbiiBlock(in));
  const std::string path = folders_.scratch().Write("variant.dat", std::string(bytes.begin(), bytes.end()));

  ui_.Clear();
  ui_.files = {path};
  w->Action("mnuFileOpen")->trigger();
  EXPECT_EQ(ui_.Texts(), std::vector<std::string>{"Load File OK"});
  EXPECT_EQ(ModPreFile::CurFileName, path);
  bool shown = false;
  for (int col = 0; col < w->Model(0)->columnCount(); ++col)
    shown = shown || w->Model(0)->data(w->Model(0)->index(1, col), Qt::DisplayRole).toString() == "Variant";
  EXPECT_TRUE(shown);
}

TEST_F(SiblingOpenTest, SaveAfterOpeningASiblingOrADcfFileWritesANewOwnFileBesideIt) {
  std::unique_ptr<frmMain> w = AppTest::StartMainWindow();
  SiblingFixture::Pxtw5xInput in{.version = 1274};
  in.values = {{"Model", std::string("PXTW5X")}, {"Version", std::string("V102")}, {"ContactPackFlag", int64_t{1}}};
  in.lists["Channel"].entries = {
      SiblingFixture::Entry{.index = 0, .fields = {{"RX_Fre", 438.5}, {"Name", std::string("FromFile")}}}};
  const std::vector<uint8_t> sibling = SiblingFixture::Container("V1274", SiblingFixture::Pxtw5xBlock(in));
  const std::string siblingPath = folders_.scratch().Write("radio.dat", std::string(sibling.begin(), sibling.end()));
  ui_.Clear();
  // Exported before any sibling file is opened, so it holds the data the window started with.
  ASSERT_TRUE(modexportdcf::ExportDcfFile(folders_.scratch() / "export.dcf"));
  // Reads from disk at each call, so the comparisons see what is stored and not what the program
  // holds in memory.
  const auto bytesOf = [](const std::string& path) {
    std::string b;
    Paths::ReadFile(path, b);
    return b;
  };

  // The second round starts with the first round's own file as the current one and without unsaved
  // changes, as the checks at the end of a round confirm.
  for (const std::string& foreign : {siblingPath, folders_.scratch() / "export.dcf"}) {
    SCOPED_TRACE(foreign);
    const std::string original = bytesOf(foreign);
    // Cuts at the last dot and keeps the folder: radio.dat becomes radio.rdt, export.dcf becomes
    // export.rdt.
    const std::string proposed = foreign.substr(0, foreign.rfind('.')) + ".rdt";
    ui_.Clear();
    ui_.files = {foreign};
    w->Action("mnuFileOpen")->trigger();
    ASSERT_EQ(ModPreFile::CurFileName, foreign);
    ASSERT_TRUE(ModPreFile::IsForeignFile);
    // The length 7 takes in the six letters and the closing zero; without it the view would end
    // before the zero.
    Codeplug::CHs(Data)[0].Name.Set(std::u16string_view(u"EDITED\0", 7));
    ASSERT_TRUE(ModPreFile::IsDataChanged());

    // File > Save is Save As, offering the .rdt name beside the file; cancelled, nothing
    // happens.
    ui_.Clear();
    // No path is queued after Clear, which stands for a cancelled dialog.
    w->Action("mnuFileSave")->trigger();
    ASSERT_EQ(ui_.fileDialogs.size(), 1u);
    EXPECT_TRUE(ui_.fileDialogs[0].save);
    EXPECT_EQ(ui_.fileDialogs[0].defaultName, proposed);
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(bytesOf(foreign), original);
    EXPECT_TRUE(ModPreFile::IsDataChanged());

    // Save As on the foreign file itself is refused and writes nothing.
    ui_.Clear();
    ui_.files = {foreign};
    w->Action("mnuFileSaveAs")->trigger();
    ASSERT_EQ(ui_.messages.size(), 1u);
    // A search that starts at position 0 and must match there tests the beginning of the message;
    // more text may follow it.
    EXPECT_EQ(ui_.messages[0].text.rfind(ModFunLang::GetLangText(99510, "OTHER"), 0), 0u) << ui_.messages[0].text;
    EXPECT_EQ(bytesOf(foreign), original);
    EXPECT_EQ(ModPreFile::CurFileName, foreign);
    EXPECT_TRUE(ModPreFile::IsDataChanged());

    // The offered name taken: an own file beside it, the foreign file as it was.
    ui_.Clear();
    ui_.files = {proposed};
    w->Action("mnuFileSave")->trigger();
    EXPECT_EQ(ui_.Texts().back(), "Save File OK");
    EXPECT_EQ(ModPreFile::CurFileName, proposed);
    EXPECT_FALSE(ModPreFile::IsForeignFile);
    EXPECT_FALSE(ModPreFile::IsDataChanged());
    EXPECT_TRUE(w->windowTitle().contains(QString::fromStdString(proposed)));
    EXPECT_EQ(bytesOf(foreign), original);
    // The header differs from the sibling's V1274, which shows that the data were written in the
    // program's own form and not copied over.
    EXPECT_EQ(bytesOf(proposed).substr(0, 5), "V1050");

    // From now on Save asks about the own file by name, as for any own file.
    ui_.Clear();
    ui_.answers = {UI::Answer::Cancel};
    w->Action("mnuFileSave")->trigger();
    EXPECT_TRUE(ui_.fileDialogs.empty());
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_NE(ui_.messages[0].text.find(std::filesystem::path(proposed).filename().string()), std::string::npos);
  }
}

}  // namespace
