// The list export against expected files typed from the column tables, the list set, the
// quoting of awkward values, the code page and the failures that must leave old files alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "csv_fixture.h"
#include "exchange/list_export.h"
#include "exchange/list_files.h"
#include "platform/paths.h"
#include "support/scripted_ui.h"
#include "support/scratch_dir.h"
#include "support/shown.h"

namespace {

std::string Read(const std::string& path) {
  std::string s;
  EXPECT_TRUE(Paths::ReadFile(path, s)) << path;
  return s;
}

std::string Expected(const std::string& name) { return Read(CsvFixture::DataDir() + "/expected/" + name); }

class ListExport : public ::testing::Test {
 protected:
  void SetUp() override { CsvFixture::Fill(Data); }
  CsvFixture::Scope scope;
  TestSupport::ScratchDir dir;
  UI::ScriptedUI ui;
};

struct GoldenCase {
  int type;
  int sameName;
  bool switches;
  const char* file;
};

TEST_F(ListExport, EveryListTypeMatchesItsExpectedFile) {
  const GoldenCase cases[] = {
      {0, 0, false, "type00_sn0.CSV"}, {0, 1, false, "type00_sn1.CSV"}, {1, 0, false, "type01.CSV"},
      {2, 0, false, "type02_sn0.CSV"}, {2, 1, false, "type02_sn1.CSV"}, {3, 0, false, "type03_sn0.CSV"},
      {3, 1, false, "type03_sn1.CSV"}, {4, 1, false, "type04.CSV"},     {5, 0, false, "type05_off.CSV"},
      {5, 1, true, "type05_on.CSV"},   {6, 0, false, "type06.CSV"},     {7, 0, false, "type07.CSV"},
      {8, 0, false, "type08_sn0.CSV"}, {8, 1, false, "type08_sn1.CSV"}, {9, 0, false, "type09.CSV"},
      {10, 0, false, "type10.CSV"},    {11, 0, false, "type11.CSV"},    {12, 1, false, "type12.CSV"},
      {13, 0, false, "type13.CSV"},    {14, 0, false, "type14_sn0.CSV"}, {14, 1, false, "type14_sn1.CSV"},
      {15, 0, false, "type15.CSV"},    {15, 1, true, "type15.CSV"},     {16, 0, false, "type16.CSV"},
      {17, 0, false, "type17.CSV"},    {18, 0, false, "type18.CSV"},    {19, 1, false, "type19.CSV"},
      {20, 0, false, "type20.CSV"},    {21, 0, false, "type21.CSV"},
  };
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.file);
    ModMain::IsSameName = static_cast<int16_t>(c.sameName);
    Mod_Extended::ExtendedFlags.fill(0);
    if (c.switches)
      for (int i = 0; i < 5; ++i) Mod_Extended::ExtendedFlags[static_cast<std::size_t>(i)] = 1;
    const std::string path = dir / "out.CSV";
    EXPECT_TRUE(Mod_ListExport::ExportToFile(c.type, path, Shown::Talk()).ok);
    EXPECT_EQ(Read(path), Expected(c.file));
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ListExport, ContactSwitchesSelectSingleColumns) {
  // Switch 1 alone adds the call sign between the ID and the name.
  Mod_Extended::ExtendedFlags[1] = 1;
  EXPECT_EQ(Mod_ListExport::BuildListHeader(5), "\"T10500\",\"Radio ID\",\"Callsign\",\"Name\",\"T10505\",\"T10502\"");
  EXPECT_EQ(Mod_ListExport::BuildListLine(5, 1), "\"1\",\"2001\",\"F1ABC\",\"Bob\",\"T20550\",\"T20558\"");
}

TEST_F(ListExport, SetWritesTheLstFileAndEveryListBesideIt) {
  Frm_Export::BuildListFileNames();
  ASSERT_EQ(Mod_ListPort::ListFileCount, 22);
  EXPECT_EQ(Mod_ListPort::ListFileEntries[0].FileName, "T29110(C).CSV");
  EXPECT_EQ(Mod_ListPort::ListFileEntries[2].FileName, "T29112.CSV");
  const std::string lst = dir / "all.LST";
  ASSERT_TRUE(Mod_ListExport::ExportToFileList(lst, Shown::Talk()).ok);
  EXPECT_EQ(Read(lst), Expected("set.LST"));
  const char* singles[] = {"type00_sn0.CSV", "type01.CSV", "type02_sn0.CSV", "type03_sn0.CSV", "type04.CSV",
                           "type05_off.CSV", "type06.CSV", "type07.CSV", "type08_sn0.CSV", "type09.CSV",
                           "type10.CSV", "type11.CSV", "type12.CSV", "type13.CSV", "type14_sn0.CSV",
                           "type15.CSV", "type16.CSV", "type17.CSV", "type18.CSV", "type19.CSV",
                           "type20.CSV", "type21.CSV"};
  for (int i = 0; i < 22; ++i)
    EXPECT_EQ(Read(dir / Mod_ListPort::ListFileEntries[static_cast<std::size_t>(i)].FileName), Expected(singles[i]))
        << i;
  std::size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 23u) << "no temporary file may stay behind";
  // A second export of the same data gives the same files.
  ASSERT_TRUE(Mod_ListExport::ExportToFileList(lst, Shown::Talk()).ok);
  EXPECT_EQ(Read(lst), Expected("set.LST"));
}

TEST_F(ListExport, AwkwardValuesReadBackThroughTheSplitter) {
  const std::u16string values[] = {u"plain", u"a \"quoted\" word", u"\"", u"\"\"", u"comma, inside",
                                   u"ends with quote\"", u"line\r\nbreak", u"lone\nfeed", u"feed at the end\n",
                                   u"\nfeed first", u" \r\n break first", u"  blanks first"};
  const std::string expected[] = {"plain", "a \"quoted\" word", "\"", "\"\"", "comma, inside",
                                  "ends with quote\"", "line  break", "lone feed", "feed at the end",
                                  "feed first", "break first", "  blanks first"};
  Notices notes;
  for (std::size_t i = 0; i < std::size(values); ++i) {
    SCOPED_TRACE(i);
    Codeplug::PreSMSs(Data)[0].Context.Set(values[i]);
    Codeplug::CBs(Data)[0].CBName.Set(values[i].substr(0, 15));
    Mod_list_LineStr::SplitCsvLine(Mod_ListExport::BuildListLine(6, 1), 6, notes);
    ASSERT_EQ(Mod_list_LineStr::ImportFieldCount, 2);
    EXPECT_EQ(Mod_list_LineStr::ImportFields[1], expected[i]);
    // The same value in a middle field keeps every later field in place.
    Mod_list_LineStr::SplitCsvLine(Mod_ListExport::BuildListLine(4, 1), 4, notes);
    ASSERT_EQ(Mod_list_LineStr::ImportFieldCount, 3);
    EXPECT_EQ(Mod_list_LineStr::ImportFields[1], "12345");
  }
}

TEST_F(ListExport, AirBandNameIsWrittenWithItsFillAndNoZeroCharacter) {
  Codeplug::AMs(Data)[0].Name.Set(std::u16string_view(u"Tower\0", 6));   // the end a radio read leaves
  EXPECT_EQ(Mod_ListExport::BuildListLine(20, 1), "\"1\",\"118.1000\",\"1\",\"Tower           \"");
  Codeplug::AMs(Data)[0].Name = {};                                     // a record made without a name
  EXPECT_EQ(Mod_ListExport::BuildListLine(20, 1), "\"1\",\"118.1000\",\"1\",\"                \"");
}

TEST_F(ListExport, TextsAreWrittenInTheAnsiCodePage) {
  Codeplug::CHs(Data)[0].Name.Set(std::u16string_view(u"Caf\u00e9 \u4e2d"));
  const std::string path = dir / "ch.CSV";
  ASSERT_TRUE(Mod_ListExport::ExportToFile(0, path, Shown::Talk()).ok);
  const std::string bytes = Read(path);
  EXPECT_NE(bytes.find("\"1\",\"Caf\xe9 ?\","), std::string::npos);
}

TEST_F(ListExport, OutOfRangeValuesGiveTheirTextOrNothing) {
  ChannelData& c = Codeplug::CHs(Data)[0];
  c.Type = 7;        // odd: the digital lock texts; not in the type table: text 20054
  c.RepLock = -4;
  c.Power = 99;
  c.Own_ID = -1;
  c.Call_ID = 123456;
  c.ScanList = -7;
  c.GroupID = 999;
  Codeplug::DataHead(Data).OneKeyList[0].MenuType = 99;
  Notices notes;
  Mod_list_LineStr::SplitCsvLine(Mod_ListExport::BuildListLine(0, 1), 0, notes);
  ASSERT_EQ(Mod_list_LineStr::ImportFieldCount, 50);  // column 43 is never written, 32 only with duplicate names
  const std::pair<int, std::string> fields[] = {{4, "T20054"}, {5, "T20057"}, {9, ""},        {10, ""},
                                                {11, ""},      {12, "T20082"}, {21, "T20089"}, {22, "T20089"}};
  for (const auto& [pos, text] : fields) EXPECT_EQ(Mod_list_LineStr::ImportFields[static_cast<std::size_t>(pos)], text) << pos;
  Mod_list_LineStr::SplitCsvLine(Mod_ListExport::BuildListLine(14, 1), 14, notes);
  EXPECT_EQ(Mod_list_LineStr::ImportFields[2], "");
}

TEST_F(ListExport, GetEnumTextFollowsTheColumnTables) {
  struct Case {
    int type, column, value, second;
    const char* text;
  };
  const Case cases[] = {
      {0, 4, 2, 0, "T20055"},  {0, 4, 9, 0, "T20054"},  {0, 11, 3, 0, "T20050"}, {0, 11, 3, 1, "T20088"},
      {0, 11, 3, 2, "T20050"}, {0, 11, 3, 3, "T20088"}, {0, 19, 0, 0, "1"},      {0, 19, 1, 0, "2"},
      {5, 9, 2, 1, "T20558"},  {15, 9, 2, 0, "T20557"}, {15, 9, 1, 1, "T20554"}, {3, 4, 3, 0, "T24031 + T24032"},
      {3, 7, 0, 0, "T2432"},   {3, 7, 1, 0, "T2432 + T2433"}, {14, 2, 13, 0, "T30382"}, {14, 2, 14, 0, "T30384"},
      {14, 5, 3, 0, "T30383"}, {7, 2, 5, 0, "T21351"},  {0, 7, 1, 0, ""},        {22, 1, 0, 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Mod_ListExport::GetEnumText(c.type, c.column, c.value, c.second), c.text)
        << c.type << "/" << c.column << "/" << c.value << "/" << c.second;
}

TEST_F(ListExport, ListTypeOutsideTheTableIsRefused) {
  const std::string path = dir / "x.CSV";
  for (int type : {22, -1}) {
    ui.Clear();
    const auto r = Mod_ListExport::ExportToFile(type, path, Shown::Talk());
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(ui.Texts().size(), 1u);
    EXPECT_EQ(ui.Texts()[0], "ExportToFileError---" + std::to_string(type) + "--" + path);
    EXPECT_FALSE(Paths::FileExists(path));
    EXPECT_EQ(Mod_ListExport::BuildListHeader(type), "");
    EXPECT_EQ(Mod_ListExport::BuildListLine(type, 1), "");
  }
  EXPECT_EQ(Mod_ListExport::BuildListLine(0, 3), "") << "a record not in use has no line";
  EXPECT_EQ(Mod_ListExport::BuildListLine(7, 101), "") << "the FM VFO lies beyond the limit";
}

TEST_F(ListExport, FailedWritesNameTheFileAndKeepOldFiles) {
  const std::string missing = dir / "missing/T29111.CSV";
  auto single = Mod_ListExport::ExportToFile(1, missing, Shown::Talk());
  EXPECT_FALSE(single.ok);
  EXPECT_NE(single.reason.find(missing), std::string::npos);
  EXPECT_NE(single.reason.find("No such file"), std::string::npos);
  ASSERT_EQ(ui.Texts().size(), 1u);
  EXPECT_EQ(ui.Texts()[0], single.reason);

  // A set whose eighth file cannot be written: the files before it were complete, yet no
  // target is replaced and no temporary file stays.
  const std::string oldCsv = dir.Write("T29110(C).CSV", "old");
  const std::string oldLst = dir.Write("all.LST", "old lst");
  Frm_Export::BuildListFileNames();
  Mod_ListPort::ListFileEntries[7].FileName = "missing/x.CSV";
  ui.Clear();
  auto set = Mod_ListExport::ExportToFileList(oldLst, Shown::Talk());
  EXPECT_FALSE(set.ok);
  ASSERT_EQ(ui.Texts().size(), 1u);
  EXPECT_EQ(ui.Texts()[0].rfind("ExportToFileListError", 0), 0u);
  EXPECT_NE(ui.Texts()[0].find("missing/x.CSV"), std::string::npos);
  EXPECT_EQ(Read(oldCsv), "old");
  EXPECT_EQ(Read(oldLst), "old lst");
  std::size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 2u);
}

// A set whose files are all written but one cannot be moved into place (its name is taken by
// a folder): the files moved before it are put back, so the folder holds the old set whole.
TEST_F(ListExport, ASetThatFailsWhileMovingIntoPlaceLeavesTheOldSet) {
  Frm_Export::BuildListFileNames();
  const std::string lst = dir / "all.LST";
  std::map<std::string, std::string> before;
  dir.Write("all.LST", "old lst");
  before[lst] = "old lst";
  for (int i = 0; i < 22; ++i) {
    const std::string& name = Mod_ListPort::ListFileEntries[static_cast<std::size_t>(i)].FileName;
    if (i == 12) continue;
    before[dir / name] = "old " + std::to_string(i);
    dir.Write(name, before[dir / name]);
  }
  // Entry 12 (after new files replaced old ones and one was new) is a folder that holds a file.
  const std::string blocked = dir / Mod_ListPort::ListFileEntries[12].FileName;
  std::filesystem::create_directory(blocked);
  dir.Write(Mod_ListPort::ListFileEntries[12].FileName + "/inside", "x");
  Mod_ListPort::ListFileEntries[3].FileName = "new3.CSV";   // a file the old set did not have
  const auto r = Mod_ListExport::ExportToFileList(lst, Shown::Talk());
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.reason.find(blocked), std::string::npos);
  EXPECT_NE(r.reason.find("T99408"), std::string::npos);
  for (const auto& [path, text] : before) EXPECT_EQ(Read(path), text) << path;
  EXPECT_FALSE(Paths::FileExists(dir / "new3.CSV"));
  // Nothing else is left behind: the old files, the folder and the new name's absence.
  std::size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, before.size());
  // Once the name is free, the whole new set is written and no old copy stays.
  std::filesystem::remove_all(blocked);
  ui.Clear();
  ASSERT_TRUE(Mod_ListExport::ExportToFileList(lst, Shown::Talk()).ok);
  EXPECT_EQ(Read(dir / "new3.CSV"), Mod_ListExport::BuildListFile(3));
  EXPECT_EQ(Read(blocked), Mod_ListExport::BuildListFile(12));
  files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, before.size() + 2);   // the twelfth, new3 beside the old third list's file
}

// Texts the file's code page (Western here) cannot hold are named before anything is written:
// list, record, field and text; No writes nothing, Yes writes them as "?".
TEST_F(ListExport, TextsTheCodePageCannotHoldAreNamedBeforeWriting) {
  Codeplug::CBs(Data)[0].CBName.Set(std::string_view("M\xC3\xBCller"));          // Western: written as it is
  Codeplug::CBs(Data)[1].Valid = 1;
  Codeplug::CBs(Data)[1].CBName.Set(std::string_view("\xD0\x96\xD1\x83\xD0\xBA"));   // Cyrillic
  const std::string path = dir.Write("book.CSV", "old");
  const std::string named = "T99412\nT29114, T99012 " + std::to_string(2) + ", T10402: \xD0\x96\xD1\x83\xD0\xBA\nT99413";
  ui.answers = {UI::Answer::No};
  EXPECT_FALSE(Mod_ListExport::ExportToFile(4, path, Shown::Talk()).ok);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{named});
  EXPECT_EQ(Read(path), "old");
  // Nothing of the refused file is left beside it.
  std::size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1u);
  // The same for a set: asked once for all its files, nothing written on No.
  Frm_Export::BuildListFileNames();
  ui.Clear();
  ui.answers = {UI::Answer::No};
  EXPECT_FALSE(Mod_ListExport::ExportToFileList(dir / "all.LST", Shown::Talk()).ok);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{named});
  EXPECT_FALSE(Paths::FileExists(dir / "all.LST"));
  ui.Clear();
  ui.answers = {UI::Answer::Yes};
  ASSERT_TRUE(Mod_ListExport::ExportToFile(4, path, Shown::Talk()).ok);
  const std::string file = Read(path);
  EXPECT_NE(file.find("\"M\xFCller\""), std::string::npos);
  EXPECT_NE(file.find("\"???\""), std::string::npos);
  // Nothing to name: no question.
  Codeplug::CBs(Data)[1].CBName.Set(std::string_view("Zug"));
  ui.Clear();
  ASSERT_TRUE(Mod_ListExport::ExportToFile(4, path, Shown::Talk()).ok);
  EXPECT_TRUE(ui.Texts().empty());
}

// A file of several megabytes is written in pieces: the bytes are those of the whole file.
TEST_F(ListExport, ALargeFileWrittenInPiecesHoldsTheWholeFile) {
  for (std::size_t i = 0; i < 40000; ++i) TestSupport::MakeDatabaseContact(Codeplug::RX_Contacts(Data).Mutable(i), 5, static_cast<uint32_t>(i));
  const std::string path = dir.Write("db.CSV", "old");
  ASSERT_TRUE(Mod_ListExport::ExportToFile(15, path, Shown::Talk()).ok);
  const std::string whole = Mod_ListExport::BuildListFile(15);
  ASSERT_GT(whole.size(), std::size_t{2} << 20);   // more than one piece
  EXPECT_TRUE(Read(path) == whole);
}

TEST(ListExportFolder, GetPathFolderCutsAtTheLastSlash) {
  EXPECT_EQ(Mod_ListExport::GetPathFolder("/home/a/set.LST"), "/home/a");
  EXPECT_EQ(Mod_ListExport::GetPathFolder("/set.LST"), "");
  EXPECT_EQ(Mod_ListExport::GetPathFolder("set.LST"), "");
}

}  // namespace
