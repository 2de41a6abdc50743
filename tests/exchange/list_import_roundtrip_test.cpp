// A codeplug exported and read back into a new codeplug gives back every field that the
// files carry: the files written again from the imported data equal the first ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "list_import_fixture.h"
#include "platform/paths.h"

namespace {

using namespace ImportFixture;

std::map<std::string, std::string> ReadAll(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    std::string s;
    Paths::ReadFile(e.path().string(), s);
    files[e.path().filename().string()] = s;
  }
  return files;
}

class ListImportRoundTrip : public ::testing::TestWithParam<int> {
 protected:
  CsvFixture::Scope scope;
  UI::ScriptedUI ui;
};

TEST_P(ListImportRoundTrip, SetExportedAndImportedIntoANewCodeplugWritesTheSameFiles) {
  ModMain::IsSameName = static_cast<int16_t>(GetParam());
  for (int i = 0; i < 5; ++i) Mod_Extended::ExtendedFlags[static_cast<std::size_t>(i)] = 1;
  FillConsistent(Data);
  TestSupport::ScratchDir first, second;
  Frm_Export::BuildListFileNames();
  ASSERT_TRUE(Mod_ListExport::ExportToFileList(first / "set.LST").ok);
  const auto before = ReadAll(first.path());

  ModInitData::InitAllData();
  ui.Clear();
  const Mod_List::RunResult r = Mod_List::RunListSetImport(first / "set.LST");
  EXPECT_TRUE(r.completed);
  EXPECT_FALSE(r.conflictsMet);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Import Complete!"});

  ASSERT_TRUE(Mod_ListExport::ExportToFileList(second / "set.LST").ok);
  const auto after = ReadAll(second.path());
  ASSERT_EQ(before.size(), 23u);
  for (const auto& [name, text] : before) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(after.count(name));
    EXPECT_EQ(FirstDifference(text, after.at(name)), "");
  }
  // Not vacuous: references came back as indices.
  EXPECT_EQ(Data.CHs[1].Call_ID, 1);
  EXPECT_EQ(Data.Zones[0].CH_Count, 2);
  EXPECT_EQ(Data.DataHead.OneKeyList[1].CallList, 1);
}

TEST_P(ListImportRoundTrip, EachTypeAloneReadsBackIntoTheSameCodeplug) {
  ModMain::IsSameName = static_cast<int16_t>(GetParam());
  FillConsistent(Data);
  TestSupport::ScratchDir dir;
  for (int type = 0; type < 22; ++type) {
    SCOPED_TRACE(type);
    const std::string path = dir / ("t" + std::to_string(type) + ".CSV");
    ASSERT_TRUE(Mod_ListExport::ExportToFile(type, path).ok);
    const std::string before = Mod_ListExport::BuildListFile(type);
    std::array<std::string, 22> paths{};
    paths[static_cast<std::size_t>(type)] = path;
    EXPECT_TRUE(Mod_List::RunImport(paths).completed);
    EXPECT_EQ(FirstDifference(before, Mod_ListExport::BuildListFile(type)), "");
  }
}

INSTANTIATE_TEST_SUITE_P(SameNameModes, ListImportRoundTrip, ::testing::Values(0, 1));

// What the files do not carry, so an import cannot give it back.
TEST(ListImportExceptions, FriendMarksAmPositionsAndWorkingIndexesAreNotCarried) {
  CsvFixture::Scope scope;
  UI::ScriptedUI ui;
  FillConsistent(Data);
  Data.Contacts[0].MyFriend = 1;            // contact list: the mark is not in the file
  Data.AMs[0].Valid = 0;                    // AM channel 2 alone: read back as channel 1
  Data.AMs[1] = Data.AMs[0];
  Data.AMs[1].Valid = 1;
  Data.DataHead.OneKeyList[0].Call_ID_Index = 5;   // working index: reset by the import
  TestSupport::ScratchDir dir;
  const std::string contacts = dir / "c.CSV", am = dir / "am.CSV", keys = dir / "k.CSV";
  ASSERT_TRUE(Mod_ListExport::ExportToFile(5, contacts).ok);
  ASSERT_TRUE(Mod_ListExport::ExportToFile(20, am).ok);
  ASSERT_TRUE(Mod_ListExport::ExportToFile(14, keys).ok);
  EXPECT_TRUE(RunFiles({{5, contacts}, {14, keys}, {20, am}}).completed);
  EXPECT_EQ(Data.Contacts[0].MyFriend, 0);
  EXPECT_EQ(Data.AMs[0].Valid, 1);
  EXPECT_DOUBLE_EQ(Data.AMs[0].RxFre, 118.1);
  EXPECT_EQ(Data.AMs[1].Valid, 0);
  EXPECT_EQ(Data.DataHead.OneKeyList[0].Call_ID_Index, -1);
}

}  // namespace
