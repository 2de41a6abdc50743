// A sibling model's file opened from the File menu, as a person would: its channels in the
// grid and its path in the caption.
#include <QAction>

#include <memory>
#include <string>

#include "app/frm_main.h"
#include "app/grid_model.h"
#include "app_fixture.h"
#include "file/change_test.h"
#include "model/current_file.h"
#include "support/sibling_fixture.h"

namespace {

class SiblingOpenTest : public AppTest::WindowTest {};

TEST_F(SiblingOpenTest, FileOpenShowsAPxtw5xFilesChannelsAndNamesItInTheCaption) {
  std::unique_ptr<frmMain> w = AppTest::StartMainWindow();
  SiblingFixture::Pxtw5xInput in{.version = 1274};
  in.values = {{"Model", std::string("PXTW5X")}, {"Version", std::string("V102")}, {"ContactPackFlag", int64_t{1}}};
  in.lists["Channel"].entries = {
      SiblingFixture::Entry{.index = 0, .fields = {{"RX_Fre", 438.5}, {"Name", std::string("FromFile")}}},
      SiblingFixture::Entry{.index = 2, .fields = {{"RX_Fre", 145.5}, {"Name", std::string("Third")}}}};
  const std::vector<uint8_t> bytes =
      SiblingFixture::Container("V1274", SiblingFixture::Pxtw5xBlock(in));
  const std::string path = folders_.scratch().Write("radio.dat", std::string(bytes.begin(), bytes.end()));

  ui_.Clear();
  ui_.files = {path};
  w->Action("mnuFileOpen")->trigger();
  EXPECT_EQ(ui_.Texts(), std::vector<std::string>{"Load File OK"});
  EXPECT_EQ(ModPreFile::CurFileName, path);
  EXPECT_FALSE(ModPreFile::IsDataChanged());
  EXPECT_TRUE(w->windowTitle().contains(QString::fromStdString(path)));

  auto rowShows = [&](int row, const QString& text) {
    for (int col = 0; col < w->Model(0)->columnCount(); ++col)
      if (w->Model(0)->data(w->Model(0)->index(row, col), Qt::DisplayRole).toString() == text) return true;
    return false;
  };
  EXPECT_TRUE(rowShows(0, "FromFile"));
  EXPECT_TRUE(rowShows(2, "Third"));
  EXPECT_FALSE(rowShows(1, "FromFile"));
}

TEST_F(SiblingOpenTest, FileOpenShowsASecondVariantFilesChannels) {
  std::unique_ptr<frmMain> w = AppTest::StartMainWindow();
  SiblingFixture::R440mbiiInput in{.version = 1035};
  in.values = {{"Model", std::string("R440MB2")}, {"Version", std::string("V110")},
               {"ContactCompressionFlag", int64_t{1}}};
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

}  // namespace
