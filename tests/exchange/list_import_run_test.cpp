// Import runs through the scripted UI: header matching, the special file forms (.cgi,
// headerless and line-feed contact files, list sets), resolution of references after one list
// is imported alone, conflicts, bad input and the faults the import mends.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <locale>
#include <memory>

#include "exchange/list_conflicts.h"
#include "exchange/list_dialogs.h"
#include "file/change_test.h"
#include "exchange/list_files.h"
#include "link/progress.h"
#include "lists/friends.h"
#include "lists/value_text.h"
#include "list_import_fixture.h"
#include "model/codeplug_sets.h"
#include "model/conversions.h"
#include "model/rx_contacts.h"
#include "model/prefile.h"
#include "model/same_name.h"
#include "support/full_codeplug.h"
#include "support/lcid_guard.h"

namespace {

using namespace ImportFixture;
using Mod_ListPort::MatchHeaderField;

class ImportRun : public RunTest {};

// ---- header matching ------------------------------------------------------------------

TEST_F(ImportRun, HeaderTitlesNameColumns) {
  struct Case {
    int type;
    const char* title;
    int16_t column;
  } cases[] = {
      {0, "T20001", 1},       {0, "  T20001 ", 1},    {0, "t20001", -1},      {0, "T 20001", -1},
      {0, "T20155", 43},      {0, "T20025 T20510", 32}, {0, "T20027/T20081", 11}, {2, "Zone Hide", 11},
      {2, "T20222 T99015", 10}, {3, "T2405 T99014", 16}, {5, "Radio ID", 1},    {5, "T10501", 1},
      {15, "Remarks", 7},     {15, "T10502", 9},      {19, "channel1", 13},   {19, "Call Type8", 44},
      {19, "T2999771", 64},   {19, "T29997932", 159},  {19, "T299985", 160},   {19, "T299170", 169},
      {19, "T29955", -1},     {20, "T10900", 1},      {21, "T22010(T299998)", 11}, {22, "T20001", -1},
      {-1, "T20001", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchHeaderField(c.type, c.title), c.column) << c.type << " " << c.title;
  Mod_ListPort::GCallNumberedHeader = true;
  EXPECT_EQ(MatchHeaderField(8, "T115163"), 4);
  EXPECT_EQ(MatchHeaderField(8, "T11516 3"), 4);
  EXPECT_EQ(MatchHeaderField(8, "T11516 14 T20510"), 29);
  Mod_ListPort::GCallNumberedHeader = false;
  EXPECT_EQ(MatchHeaderField(8, "T11503 T20510"), 3);
}

TEST_F(ImportRun, MapSizeDecidesWhichHeaderFieldsCount) {
  const std::pair<int, int> sizes[] = {{0, 51}, {2, 6}, {3, 12}, {8, 3}, {14, 8}, {19, 177}, {21, 11}};
  for (auto [type, size] : sizes) EXPECT_EQ(Mod_ListPort::ColumnMapSize(type), size) << type;
  ModMain::IsSameName = 1;
  const std::pair<int, int> same[] = {{0, 52}, {2, 12}, {3, 18}, {8, 4}, {14, 9}};
  for (auto [type, size] : same) EXPECT_EQ(Mod_ListPort::ColumnMapSize(type), size) << type;
  ModMain::IsSameName = 0;
  // A 52nd header field is not considered without duplicate names: its column is ignored.
  std::string header = "\"T10000\"", line = "\"1\"";
  for (int i = 2; i <= 51; ++i) header += ",\"x\"", line += ",\"\"";
  header += ",\"T20001\"";
  line += ",\"Late\"";
  EXPECT_TRUE(RunFiles({{0, File("c.CSV", header + "\r\n" + line + "\r\n")}}).completed);
  EXPECT_EQ(ui.Texts().front(), (dir / "c.CSV") + "\nT99401 1, T99402 1: T99424 " + ListDialogs::PlainCaption(0) + "\nT99400");
}

TEST_F(ImportRun, RefusedHeadersLeaveTheListAsItWas) {
  const ChannelData first = Data.CHs[0];
  const char* headers[] = {"\"T10000\"\r\n\"1\"\r\n", "\"a\",\"b\"\r\n\"1\",\"2\"\r\n", ""};
  for (const char* h : headers) {
    ui.Clear();
    EXPECT_TRUE(RunFiles({{0, File("c.CSV", h)}}).completed);
    EXPECT_EQ(Data.CHs[0], first);
  }
}

// ---- file forms ----------------------------------------------------------------------

TEST_F(ImportRun, LinesEmptyLinesAndRecordNumbers) {
  // Empty lines take no number, a line of commas takes one, a line feed alone ends nothing.
  const std::string text = "\"T20001\",\"T20010\"\r\n\r\n\"A\",\"145\"\r\n,\r\n\"B\nC\",\"146\"\r\n\"D\",\"147\"";
  EXPECT_TRUE(RunFiles({{0, File("c.CSV", text)}}).completed);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.CHs[0].Name), "A");
  EXPECT_EQ(Data.CHs[1].Valid, 0);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.CHs[2].Name), "B\nC");
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.CHs[3].Name), "D");
  EXPECT_EQ(Data.CHs[4].Valid, 0);
}

TEST_F(ImportRun, MoreLinesThanTheLimitAreNotRead) {
  std::string text = "\"T30320\",\"T30321\"\r\n";
  for (int i = 1; i <= 40; ++i) text += "\"\",\"S" + std::to_string(i) + "\"\r\n";
  EXPECT_TRUE(RunFiles({{13, File("s.CSV", text)}}).completed);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Import Complete!"});
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.DataHead.StatusInfoList[31].Content), "S32");
}

TEST_F(ImportRun, CgiDownloads) {
  // Records end with "<br/>" inside an item; the last record without it is not read.
  const std::string cgi = "Radio ID,Callsign,Name<br/>2001,F1ABC,Bob<br/>2002,\"G,1\",Ann<br/>2003,X,Lost";
  EXPECT_TRUE(RunFiles({{15, File("d.cgi", cgi)}}).completed);
  EXPECT_EQ(Data.RX_Contacts[0].Code, 2001);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.RX_Contacts[1].CallSign), "G,1");
  EXPECT_EQ(Data.RX_Contacts[2].Valid, 0);
  // "<BR/>" in capitals is an ordinary field; ".CGI" in capitals is read as CSV.
  ui.Clear();
  EXPECT_TRUE(RunFiles({{15, File("e.cgi", "Radio ID,Name<br/>7,A<BR/>b<br/>")}}).completed);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.RX_Contacts[0].Name), "A");
  EXPECT_EQ(Data.RX_Contacts[1].Valid, 0);
  ui.Clear();
  EXPECT_TRUE(RunFiles({{15, File("f.CGI", "\"Radio ID\",\"Name\"\r\n\"8\",\"Csv\"\r\n")}}).completed);
  EXPECT_EQ(Data.RX_Contacts[0].Code, 8);
  // 300 fields before a separator: the file is refused.
  std::string many = "Radio ID";
  for (int i = 0; i < 300; ++i) many += ",x";
  ui.Clear();
  EXPECT_TRUE(RunFiles({{15, File("g.cgi", many + "<br/>")}}).completed);
  EXPECT_EQ(ui.Texts().front(), (dir / "g.cgi") + "\nT99401 1, T99402 300: T99432\nT99400");
}

TEST_F(ImportRun, HeaderlessAndLineFeedContactFiles) {
  // Seven fields and no title: the first line is record 1.
  EXPECT_TRUE(RunFiles({{15, File("h.CSV", "1001,C1,Ann,,,,\r\n1002,C2,Ben,Rome,,,\r\n")}}).completed);
  EXPECT_EQ(Data.RX_Contacts[0].Code, 1001);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.RX_Contacts[1].City), "Rome");
  // Line feeds only (a download saved on Linux), no title: every line a record.
  std::string lf;
  for (int i = 1; i <= 500; ++i) lf += std::to_string(5000 + i) + ",CALL" + std::to_string(i) + ",Name" + std::to_string(i) + ",Rome,Lazio,Italy,Remark\n";
  ui.Clear();
  EXPECT_TRUE(RunFiles({{15, File("lf.CSV", lf)}}).allTaken);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Import Complete!"});
  EXPECT_EQ(Data.RX_Contacts[0].Code, 5001);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.RX_Contacts[499].Remarks), "Remark");
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.RX_Contacts[499].Name), "Name500");
  EXPECT_EQ(Data.RX_Contacts[500].Valid, 0);
  // Without its last line feed the last line is taken when it has all seven fields...
  ui.Clear();
  lf.pop_back();
  EXPECT_TRUE(RunFiles({{15, File("lf2.CSV", lf)}}).allTaken);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.RX_Contacts[499].Name), "Name500");
  // ...and the file is refused when it stops inside them.
  ui.Clear();
  const std::string cut = File("lf3.CSV", lf.substr(0, lf.rfind(",Italy")));
  EXPECT_FALSE(RunFiles({{15, cut}}).allTaken);
  EXPECT_EQ(ui.Texts().back(), Mod_List::NotImportedMessage({cut}));
}

TEST_F(ImportRun, ListSetNamingOneTypeTwiceLooksInItsOwnFolder) {
  File("z1.CSV", "\"T10200\",\"T20211\",\"T20202\"\r\n\"1\",\"First\",\"Alpha\"\r\n");
  File("z2.CSV", "\"T10200\",\"T20211\",\"T20202\"\r\n\"2\",\"Second\",\"Alpha\"\r\n");
  const std::string set = File("set.LST", "2\r\n2,\"z1.CSV\"\r\n2,\"z2.CSV\"\r\n");
  EXPECT_TRUE(Mod_List::RunListSetImport(set, Shown::Talk()).completed);
  EXPECT_EQ(Data.Zones[0].Valid, 0);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.Zones[1].ZoneName), "Second");
  // A refused second header: neither file is taken over.
  const FixedText<16> before = Data.Zones[1].ZoneName;
  File("z3.CSV", "\"nothing\"\r\n\"1\"\r\n");
  ui.Clear();
  EXPECT_TRUE(Mod_List::RunListSetImport(File("set2.LST", "2\r\n2,\"z1.CSV\"\r\n2,\"z3.CSV\"\r\n"), Shown::Talk()).completed);
  EXPECT_EQ(Data.Zones[1].ZoneName, before);
  EXPECT_EQ(Data.Zones[0].Valid, 0);
  EXPECT_EQ(ui.Texts().back(), Mod_List::NotImportedMessage({dir / "z1.CSV", dir / "z3.CSV"}));
  // Unreadable sets.
  for (const char* bad : {"x\r\n", "2\r\n1,\"a.CSV\"\r\n"}) {
    ui.Clear();
    EXPECT_FALSE(Mod_List::RunListSetImport(File("bad.LST", bad), Shown::Talk()).completed);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"ImportFromFileListError"});
  }
  ui.Clear();
  // A set that names no file says so.
  const std::string empty = File("empty.LST", "0\r\n");
  EXPECT_FALSE(Mod_List::RunListSetImport(empty, Shown::Talk()).completed);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"ImportFromFileListError\n" + empty + ": the list set names no file"});
}

// ---- resolution --------------------------------------------------------------------------

TEST_F(ImportRun, ContactsAloneRelinkChannelsAndGroupListsByName) {
  // Bob moves to record 3; TG9 is gone, so no channel calls it and the receive group
  // list loses it (after the question that names the loss).
  Data.CHs[1].Call_ID = 0;
  EXPECT_TRUE(RunFiles({{5, File("c.CSV", "\"T10500\",\"Radio ID\",\"Name\",\"T10505\"\r\n\"1\",\"5\",\"Zed\",\"\"\r\n"
                                           "\"3\",\"2001\",\"Bob\",\"\"\r\n\"4\",\"16777215\",\"All\",\"T20552\"\r\n")}})
                  .allTaken) << ui.Texts().front();
  EXPECT_EQ(Data.CHs[0].Call_ID, 2);   // Bob by name
  EXPECT_EQ(Data.CHs[1].Call_ID, 2);
  EXPECT_EQ(Data.GCalls[0].G_Count, 0);   // no group-call contact of that name any more
  EXPECT_EQ(Data.DataHead.OneKeyList[1].CallList, 3);   // the key calls Bob
}

TEST_F(ImportRun, ChannelsAloneRelinkZonesAndScanLists) {
  Data.DataHead.AlertData.DigiChan = 1;
  EXPECT_TRUE(RunFiles({{0, File("c.CSV", "\"T10000\",\"T20001\",\"T20020\"\r\n\"5\",\"Say \"\"hi\"\", ok\",\"T20054\"\r\n"
                                           "\"6\",\"Other\",\"T20053\"\r\n")}})
                  .completed);
  // Zone A held Alpha and "Say hi": only the second is left, now channel index 4.
  EXPECT_EQ(Data.Zones[0].CH_Count, 1);
  EXPECT_EQ(Data.Zones[0].CH_Index[0], 4);
  EXPECT_EQ(Data.Zones[0].CurWorkCH, 0);   // Alpha gone: index 0
  EXPECT_EQ(Data.Scans[0].Scn_PriorityCH2, 6);   // priority channel found again by name
  EXPECT_EQ(Data.DataHead.AlertData.DigiChan, 4);   // found again by name
  // The VFOs stay when the file does not carry them.
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.CHs[4000].Name), "VFO");
}

TEST_F(ImportRun, ZonesAloneKeepTheWorkZonesByName) {
  Data.Zones[1] = Data.Zones[0];
  TestSupport::SetText(Data.Zones[1].ZoneName, "Zone B");
  Data.DataHead.OptionData.Work_Zone1 = 1;
  EXPECT_TRUE(RunFiles({{2, File("z.CSV", "\"T10200\",\"T20211\",\"T20202\",\"T20221\"\r\n\"1\",\"Zone B\",\"Alpha|\",\"Alpha\"\r\n"
                                           "\"2\",\"Empty\",\"\",\"\"\r\n")}})
                  .allTaken);
  EXPECT_EQ(Data.DataHead.OptionData.Work_Zone1, 0);
  EXPECT_EQ(Data.Zones[0].CH_Count, 1);
  EXPECT_EQ(Data.Zones[1].Valid, 0);   // no member: dropped
}

TEST_F(ImportRun, OffsetsAloneMapTheSettingsOnlyInThatRun) {
  Data.DataHead.OptionData.UhfAutoRep = 2;   // 5 MHz
  EXPECT_TRUE(RunFiles({{16, File("o.CSV", "\"T11800\",\"T11801\"\r\n\"1\",\"5.00000 MHz\"\r\n\"2\",\"600.00 KHz\"\r\n")}}).completed);
  EXPECT_EQ(Data.DataHead.OptionData.UhfAutoRep, 1);
  // A later run of another list leaves an edited setting alone.
  Data.DataHead.OptionData.UhfAutoRep = 2;
  EXPECT_TRUE(RunFiles({{13, File("s.CSV", "\"T30320\",\"T30321\"\r\n\"1\",\"S\"\r\n")}}).completed);
  EXPECT_EQ(Data.DataHead.OptionData.UhfAutoRep, 2);
}

// ---- conflicts -----------------------------------------------------------------------------

const char* kZonesTwice = "\"T10200\",\"T20211\",\"T20202\"\r\n\"3\",\"North\",\"Alpha\"\r\n\"7\",\"North\",\"Alpha\"\r\n";

TEST_F(ImportRun, NameConflictYesYesRenames) {
  // Yes to go on, Yes to renaming, Yes to the settings that lose Zone A, OK, No to the list.
  ui.answers = {UI::Answer::Yes, UI::Answer::Yes, UI::Answer::Yes, UI::Answer::OK, UI::Answer::No};
  const auto r = RunFiles({{2, File("z.CSV", kZonesTwice)}});
  EXPECT_TRUE(r.completed);
  EXPECT_TRUE(r.conflictsMet);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.Zones[6].ZoneName), "North1");
  ASSERT_EQ(Mod_List_Conflict::ConflictCount, 1);
  EXPECT_EQ(Mod_List_Conflict::ConflictMessages[0], "T99008,T / 29112:North(T990127,T990123)");
  const auto texts = ui.Texts();
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[0], "T99008\r\nT99010");
  EXPECT_EQ(texts[1], "T99008\r\nT99721");
  EXPECT_EQ(texts[2].rfind("T99426\nOptional settings: work zone A: ", 0), 0u) << texts[2];
  EXPECT_EQ(texts[4], "T99011");
}

// Kept as it is, the name would be a second zone of that name, which the zone editor refuses.
TEST_F(ImportRun, NameConflictYesNoRefusesTheFile) {
  ui.answers = {UI::Answer::Yes, UI::Answer::No, UI::Answer::OK, UI::Answer::OK, UI::Answer::No};
  const std::string path = File("z.CSV", kZonesTwice);
  const auto r = RunFiles({{2, path}});
  EXPECT_TRUE(r.completed);
  EXPECT_EQ(r.notImported, std::vector<std::string>{path});
  EXPECT_EQ(ui.Texts().at(2), path + "\nT99401 3, T99402 2: T99720\nT99400");
  EXPECT_EQ(Data.Zones[6].Valid, 0);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.Zones[0].ZoneName), "Zone A");
}

// Every list whose editor keeps its names unique: a second entry of a name is renamed on
// "rename", and refuses its file on "keep", whatever the list.
TEST_F(ImportRun, ADuplicateNameIsRenamedOrRefusedInEveryListOfUniqueNames) {
  struct Case {
    int type;
    std::string text;
    int column;    // the field of the name
    bool losses;   // other lists lose members: asked before the take-over
  } cases[] = {
      {1, "\"T10100\",\"T10101\",\"T10103\"\n\"1\",\"11\",\"Dup\"\n\"2\",\"12\",\"Dup\"\n", 3, false},
      {2, "\"T10200\",\"T20211\",\"T20202\"\n\"1\",\"Dup\",\"Alpha\"\n\"2\",\"Dup\",\"Alpha\"\n", 2, false},
      {3, "\"T10300\",\"T20301\",\"T20303\"\n\"1\",\"Dup\",\"Alpha\"\n\"2\",\"Dup\",\"Alpha\"\n", 2, false},
      {5, "\"T10500\",\"Radio ID\",\"Name\",\"T10505\"\n\"1\",\"11\",\"Dup\",\"T20550\"\n\"2\",\"12\",\"Dup\",\"T20550\"\n", 3, true},
      {8, "\"T11500\",\"T11501\",\"T11503\"\n\"1\",\"Dup\",\"TG9\"\n\"2\",\"Dup\",\"TG9\"\n", 2, false},
      {17, "\"T11900\",\"T11901\",\"T11902\",\"T11905\"\n\"1\",\"438.1\",\"430.1\",\"Dup\"\n\"2\",\"145\",\"145\",\"Dup\"\n", 4, true},
      {18, "\"T10600\",\"T10601\",\"T10602\"\n\"1\",\"Dup\",\"Roam1\"\n\"2\",\"Dup\",\"Roam2\"\n", 2, false},
  };
  auto secondName = [](int type) -> std::string {
    switch (type) {
      case 1: return ModShowFreFun::RTrimNul(Data.Persons[1].Name);
      case 2: return ModShowFreFun::RTrimNul(Data.Zones[1].ZoneName);
      case 3: return ModShowFreFun::RTrimNul(Data.Scans[1].Name);
      case 5: return ModShowFreFun::RTrimNul(Data.Contacts[1].Name);
      case 8: return ModShowFreFun::RTrimNul(Data.GCalls[1].G_Name);
      case 17: return ModShowFreFun::RTrimNul(Data.WanderCHs[1].WCName);
      default: return ModShowFreFun::RTrimNul(Data.RomaZones[1].Name);
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    FillConsistent(Data);
    Unreferenced(Data);
    ui.Clear();
    ui.answers = {UI::Answer::Yes, UI::Answer::Yes, UI::Answer::OK, UI::Answer::No};
    if (c.losses) ui.answers.insert(ui.answers.begin() + 2, UI::Answer::Yes);
    auto r = RunFiles({{c.type, File("a.CSV", c.text)}});
    EXPECT_TRUE(r.allTaken) << ui.Texts().front();
    EXPECT_EQ(secondName(c.type), "Dup1");
    ASSERT_EQ(Mod_List_Conflict::ConflictCount, 1);
    // Kept: refused, the live list as it was.
    FillConsistent(Data);
    Unreferenced(Data);
    ModPreFile::GetCurAllData();
    ui.Clear();
    ui.answers = {UI::Answer::Yes, UI::Answer::No, UI::Answer::OK, UI::Answer::OK, UI::Answer::No};
    const std::string path = File("b.CSV", c.text);
    r = RunFiles({{c.type, path}});
    EXPECT_EQ(r.notImported, std::vector<std::string>{path});
    EXPECT_EQ(ui.Texts().at(2), path + "\nT99401 3, T99402 " + std::to_string(c.column) + ": T99720\nT99400");
    EXPECT_TRUE(Data == FileData);
    EXPECT_FALSE(ModPreFile::IsDataChanged());
  }
  // With duplicate names on, contacts may share a name: no question about them.
  FillConsistent(Data);
  Unreferenced(Data);
  ui.Clear();
  ModMain::IsSameName = 1;
  EXPECT_TRUE(RunFiles({{5, File("c.CSV", cases[3].text)}}).allTaken);
  EXPECT_EQ(secondName(5), "Dup");
  EXPECT_EQ(Mod_List_Conflict::ConflictCount, 0);
}

TEST_F(ImportRun, ConflictAnsweredNoStopsTheRunWithNoLiveListChanged) {
  ModPreFile::GetCurAllData();
  const bool unchangedBefore = Data == FileData;
  ui.answers = {UI::Answer::No, UI::Answer::No};
  const auto r = RunFiles({{0, File("c.CSV", "\"T20001\"\r\n\"New\"\r\n")}, {2, File("z.CSV", kZonesTwice)}});
  EXPECT_FALSE(r.completed);
  EXPECT_TRUE(unchangedBefore);
  EXPECT_TRUE(Data == FileData);
  const auto texts = ui.Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Import Complete!"), 0);
  EXPECT_EQ(texts.back(), "T99011");
}

TEST_F(ImportRun, ContactIdConflictRefusesItsFileAlone) {
  const ChannelData alpha = Data.CHs[0];
  const Contact first = Data.Contacts[0];
  const std::string text = "\"T10500\",\"T10501\",\"T10503\",\"T10505\"\r\n\"1\",\"9\",\"A\",\"Private Call\"\r\n"
                           "\"2\",\"9\",\"B\",\"Private Call\"\r\n";
  const std::string contacts = File("c.CSV", text);
  const auto r = RunFiles({{0, File("ch.CSV", "\"T20001\",\"T20010\"\r\n\"Taken\",\"145.5\"\r\n")}, {5, contacts}});
  // The channel file is taken, the contact file named and its list kept.
  EXPECT_TRUE(r.completed);
  EXPECT_FALSE(r.allTaken);
  EXPECT_TRUE(r.conflictsMet);
  EXPECT_EQ(r.notImported, std::vector<std::string>{contacts});
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.CHs[0].Name), "Taken");
  EXPECT_NE(Data.CHs[0], alpha);
  EXPECT_EQ(Data.Contacts[0], first);
  EXPECT_EQ(ui.Texts().front(), contacts + "\nT99401 3, T99402 2: T99007\nT99400");
  EXPECT_EQ(Mod_List_Conflict::ConflictMessages.at(0), "T99007,T29115:Private Call(T990122,T990121)");
}

TEST_F(ImportRun, BadInputEndsItsFileWithAMessage) {
  std::string longLine(20000, 'x'), empties, fields;
  for (int i = 0; i < 301; ++i) empties += ",", fields += ",\"f\"";
  struct Case {
    int type;
    std::string text;
    std::string message;
    bool taken;  // the file's list is taken over
  } cases[] = {
      {0, "\"T20001\"\r\n\"" + longLine + "\"\r\n", "", true},
      {0, "\"T10000\",\"T20001\"\r\n" + empties + "\r\n\"2\",\"After\"\r\n", "Data Error,", true},
      {0, "\"T10000\",\"T20001\"\r\n\"0\",\"Zero\"\r\n", "\nT99401 2, T99402 1: T99404 \"0\"", false},
      {1, "\"T10000\",\"T10101\"\r\n\"1\",\"99999999999\"\r\n", "\nT99401 2, T99402 2: T99404 \"99999999999\"", false},
      {0, "\"T20001\",\"T20010\"\r\n\"A\",\"145\"\r\n\"Far\",\"300\"\r\n", "\nT99401 3, T99402 2: T99405", false},
      {0, "\"T20001\"\n\"A\"\n", "", true},  // line feeds end lines
      {5, "\xff\xfe\"Radio ID\",\"Name\"\r\n\"1\",\"\x81\"\r\n", "", true},
  };
  for (const Case& c : cases) {
    ui.Clear();
    FillConsistent(Data);
    Unreferenced(Data);
    const std::string path = File("b.CSV", c.text);
    const auto r = RunFiles({{c.type, path}});
    EXPECT_TRUE(r.completed) << c.message;
    EXPECT_EQ(r.allTaken, c.taken) << c.message;
    const auto t = ui.Texts();
    // A refused line is named after its file's path.
    const std::string shown = t.front().rfind(path, 0) == 0 ? t.front().substr(path.size()) : t.front();
    if (!c.message.empty()) {
      EXPECT_EQ(shown.substr(0, c.message.size()), c.message);
    }
    // "Import Complete!" only when the file was taken over; otherwise the file is named.
    EXPECT_EQ(t.back(), c.taken ? "Import Complete!" : Mod_List::NotImportedMessage({path})) << c.message;
  }
  // A missing file.
  ui.Clear();
  EXPECT_TRUE(RunFiles({{3, dir / "missing.CSV"}}).completed);
  EXPECT_EQ(ui.Texts().front(), (dir / "missing.CSV") + "\nT99431\nT99400");
  EXPECT_EQ(ui.Texts().back(), Mod_List::NotImportedMessage({dir / "missing.CSV"}));
}

TEST_F(ImportRun, AFileFailingAfterItsHeaderIsNotTakenOver) {
  const ChannelData alpha = Data.CHs[0];
  EXPECT_TRUE(RunFiles({{0, File("c.CSV", "\"T10000\",\"T20001\",\"T20150\"\r\n\"1\",\"New\",\"1\"\r\n\"2\",\"Bad\",\"x\"\r\n")},
                        {13, File("s.CSV", "\"T30320\",\"T30321\"\r\n\"1\",\"Taken\"\r\n")}})
                  .completed);
  EXPECT_EQ(Data.CHs[0], alpha);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.DataHead.StatusInfoList[0].Content), "Taken");
}

TEST_F(ImportRun, CommaDecimalLocaleChangesNoNumber) {
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  const std::locale old = std::locale::global(std::locale(std::locale::classic(), new Comma));
  const std::string oldC = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");   // where the machine has it
  TestSupport::LCIDGuard german("407");
  EXPECT_TRUE(RunFiles({{0, File("c.CSV", "\"T20001\",\"T20010\",\"T20002\"\r\n\"A\",\"145.52500\",\"88.5\"\r\n")}}).completed);
  std::setlocale(LC_NUMERIC, oldC.c_str());
  std::locale::global(old);
  EXPECT_DOUBLE_EQ(Data.CHs[0].RX_Fre, 145.525);
  EXPECT_EQ(Data.CHs[0].Define_CTCSS, 885);
}

// ---- line ends, encodings and cut files --------------------------------------------------

// The same channel list written with each line end a system may give it: the same channels.
TEST_F(ImportRun, EveryLineEndAndAByteOrderMarkReadAlike) {
  const char* lines[] = {"\"T20001\",\"T20010\"", "\"A\",\"145\"", "\"B\nC\",\"146\"", "\"D\",\"147\""};
  struct Case {
    const char* what;
    std::string bom, end;
    bool lastEnded;
  } cases[] = {
      {"CRLF", "", "\r\n", true},         {"LF", "", "\n", true},          {"CR", "", "\r", true},
      {"BOM CRLF", "\xEF\xBB\xBF", "\r\n", true}, {"BOM LF", "\xEF\xBB\xBF", "\n", true},
      {"LF, last line complete without its end", "", "\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FillConsistent(Data);
    ui.Clear();
    std::string text = c.bom;
    for (const char* l : lines) text += std::string(l) + c.end;
    if (!c.lastEnded) text.resize(text.size() - c.end.size());
    const auto r = RunFiles({{0, File("c.CSV", text)}});
    EXPECT_TRUE(r.allTaken);
    // The zone and the scan list lose their channels, which is asked first.
    ASSERT_EQ(ui.Texts().size(), 2u);
    EXPECT_EQ(ui.Texts()[0].rfind("T99426\n", 0), 0u);
    EXPECT_EQ(ui.Texts()[1], "Import Complete!");
    EXPECT_EQ(ModShowFreFun::RTrimNul(Data.CHs[0].Name), "A");
    EXPECT_DOUBLE_EQ(Data.CHs[0].RX_Fre, 145.0);
    // A line end inside a quoted item belongs to the item.
    EXPECT_EQ(ModShowFreFun::RTrimNul(Data.CHs[1].Name), "B\nC");
    EXPECT_EQ(ModShowFreFun::RTrimNul(Data.CHs[2].Name), "D");
    EXPECT_EQ(Data.CHs[3].Valid, 0);
  }
}

TEST_F(ImportRun, Utf8IsRecognisedAndTheCodePageReadOtherwise) {
  struct Case {
    const char* what;
    std::string prefix, name;
  } cases[] = {
      {"UTF-8 with its mark", "\xEF\xBB\xBF", "Z\xC3\xBCrich"},
      {"UTF-8 without a mark", "", "Z\xC3\xBCrich"},
      {"the Western code page", "", "Z\xFCrich"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FillConsistent(Data);
    ui.Clear();
    EXPECT_TRUE(RunFiles({{4, File("a.CSV", c.prefix + "\"T10400\",\"T10401\",\"T10402\"\n\"1\",\"7\",\"" + c.name + "\"\n")}}).allTaken);
    EXPECT_EQ(ModShowFreFun::RTrimNul(Data.CBs[0].CBName), "Z\xC3\xBCrich");
  }
  // Cyrillic in UTF-8 on a Western system: kept as the letters it names.
  EXPECT_EQ(Mod_List::FileTextToUtf8("\xD0\x96", 1252), "\xD0\x96");
  // Bytes that are no UTF-8 (a lone continuation byte, an overlong form, a surrogate) are the code page's.
  EXPECT_EQ(Mod_List::FileTextToUtf8("\x80", 1252), "\xE2\x82\xAC");
  EXPECT_EQ(Mod_List::FileTextToUtf8("\xC1\xA9", 1252), "\xC3\x81\xC2\xA9");
  EXPECT_EQ(Mod_List::FileTextToUtf8("\xED\xA0\x80", 1252).substr(0, 3), "\xC3\xAD\xC2");
}

// A copy that stopped part-way: the last line lacks fields and its line end.
TEST_F(ImportRun, AFileCutInTheMiddleOfALineIsRefusedAndNamed) {
  std::string cut;
  ASSERT_TRUE(Paths::ReadFile(CsvFixture::DataDir() + "/AddressBook-cut-mid-line.CSV", cut));
  cut = "\"T10400\",\"T10401\",\"T10402\"" + cut.substr(cut.find("\r\n"));
  const CommunicationUnit before = Data.CBs[0];
  const std::string path = File("AddressBook.CSV", cut);
  const auto r = RunFiles({{4, path}, {13, File("s.CSV", "\"T30320\",\"T30321\"\n\"1\",\"Taken\"\n")}});
  EXPECT_TRUE(r.completed);
  EXPECT_FALSE(r.allTaken);
  EXPECT_EQ(r.notImported, std::vector<std::string>{path});
  EXPECT_EQ(Data.CBs[0], before);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.DataHead.StatusInfoList[0].Content), "Taken");
  ASSERT_EQ(ui.Texts().size(), 2u);
  EXPECT_EQ(ui.Texts()[0], path + "\nT99401 66, T99402 2: T99403\nT99400");
  EXPECT_EQ(ui.Texts()[1], Mod_List::NotImportedMessage({path}));
  // Cut inside the quotes of its last item: every field there, but not the item's end.
  ui.Clear();
  EXPECT_FALSE(RunFiles({{4, File("b.CSV", "\"T10400\",\"T10401\",\"T10402\"\n\"1\",\"7\",\"Na")}}).allTaken);
  EXPECT_EQ(Data.CBs[0], before);
  // Cut right after a separator: the last field is there (empty), the line is taken.
  ui.Clear();
  EXPECT_TRUE(RunFiles({{4, File("c.CSV", "\"T10400\",\"T10401\",\"T10402\"\n\"1\",\"7\",")}}).allTaken);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.CBs[0].CallID), "7");
}

// The fields of one line go to that line's record, wherever the lines lie in the database's
// chunks and in whatever order the file holds them; a later run that is refused leaves the
// records the earlier one took over alone (the live list took over the working copy's storage).
TEST_F(ImportRun, DatabaseLinesFillTheirOwnRecordsAndARefusedRunLeavesTheTakenOnes) {
  const std::size_t at[] = {0, 1, 1023, 1024, 2047, 2048, 5000};
  Data.RX_Contacts.Reset(ContactBlank::kFree);
  for (std::size_t k = 0; k < std::size(at); ++k)
    TestSupport::MakeDatabaseContact(Data.RX_Contacts.Mutable(at[k]), 3, static_cast<uint32_t>(k));
  for (std::size_t k = 0; k < std::size(at); ++k) Data.RX_Contacts.Mutable(at[k]).Ring %= 3;   // the list's ring settings
  Mod_Friend::Build_Friend_List();   // the friend marks as the contact list makes them
  const std::string exported = Mod_ListExport::BuildListFile(15);
  // The data lines in reverse order after the title line.
  std::vector<std::string> lines;
  for (std::size_t from = 0; from < exported.size();) {
    const std::size_t end = exported.find("\r\n", from);
    lines.push_back(exported.substr(from, end == std::string::npos ? std::string::npos : end - from));
    from = end == std::string::npos ? exported.size() : end + 2;
  }
  ASSERT_EQ(lines.size(), 1 + std::size(at));
  std::string reversed = lines[0] + "\r\n";
  for (std::size_t k = lines.size(); k-- > 1;) reversed += lines[k] + "\r\n";

  Data.RX_Contacts.Reset(ContactBlank::kFree);
  EXPECT_TRUE(RunFiles({{15, File("db.CSV", reversed)}}).allTaken);
  EXPECT_EQ(Mod_ListExport::BuildListFile(15), exported);
  ASSERT_TRUE(Data.RX_Contacts.Find(at[3]));
  const Contact taken = Data.RX_Contacts[at[3]];

  // The same file with its last line cut inside its last item: refused, after every other
  // line was written to the working copy.
  ui.Clear();
  const std::string cut = reversed.substr(0, reversed.rfind('"'));
  EXPECT_FALSE(RunFiles({{15, File("cut.CSV", cut)}}).allTaken);
  EXPECT_EQ(Mod_ListExport::BuildListFile(15), exported);
  EXPECT_EQ(Data.RX_Contacts[at[3]], taken);
}

// A contact list without a call-type column meets its duplicate radio IDs like any other.
// The chunks the sets hold between them, each counted once (a chunk two sets share is one).
long DistinctChunks(const CodeplugData& a, const CodeplugData& b) {
  long n = 0;
  for (std::size_t i = 0; i < kRxContacts; i += kRxChunk) {
    const bool inA = a.RX_Contacts.StampOf(i / kRxChunk) != 0, inB = b.RX_Contacts.StampOf(i / kRxChunk) != 0;
    n += (inA ? 1 : 0) + (inB ? 1 : 0) - (a.RX_Contacts.SharesStorageWith(b.RX_Contacts, i) ? 1 : 0);
  }
  return n;
}

// However a database import ends, the process holds afterwards only the chunks the live data
// and the file image hold: the working copy and the sets kept to tell whether anything changed
// are given back, for the next import to take again. A run that leaves the
// database as it was keeps its very chunks (the same storage, so their packed forms stay
// valid), and the unsaved-change mark is what it was unless the run changed something.
TEST_F(ImportRun, EveryDatabaseRunGivesBackTheChunksItTook) {
  FillConsistent(Data);
  Data.RX_Contacts.Reset(ContactBlank::kFree);
  for (uint32_t i = 0; i < 3000; ++i) TestSupport::MakeDatabaseContact(Data.RX_Contacts.Mutable(i), 5, i);
  for (uint32_t i = 0; i < 3000; ++i) Data.RX_Contacts.Mutable(i).Ring %= 3;
  Mod_Friend::Build_Friend_List();
  const std::string same = File("same.CSV", Mod_ListExport::BuildListFile(15));
  const auto original = std::make_unique<CodeplugData>(Data);
  Data.RX_Contacts.Mutable(1500).Name.Set("Renamed");
  const std::string changed = File("changed.CSV", Mod_ListExport::BuildListFile(15));
  const std::string text = Mod_ListExport::BuildListFile(15);
  const std::string cut = File("cut.CSV", text.substr(0, text.rfind('"')));

  struct Case {
    const char* what;
    std::string path;
    bool editedBefore;   // an unsaved change elsewhere before the run
    bool taken;          // the run takes the file's database
  } cases[] = {
      {"the database as it is", same, false, false},
      {"the database as it is, with unsaved changes", same, true, false},
      {"one contact renamed", changed, false, true},
      {"one contact renamed, with unsaved changes", changed, true, true},
      {"cut in its last line", cut, false, false},
      {"cut in its last line, with unsaved changes", cut, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Data = *original;
    ModPreFile::GetCurAllData();
    if (c.editedBefore) CsvFixture::SetText(Data.Zones[0].ZoneName, "Edited");
    const auto live = std::make_unique<CodeplugData>(Data);
    const long others = Chunked::ChunksHeld() - DistinctChunks(Data, FileData);
    ui.Clear();
    const auto r = RunFiles({{15, c.path}});
    EXPECT_EQ(r.allTaken, c.path != cut);
    EXPECT_EQ(Chunked::ChunksHeld() - DistinctChunks(Data, FileData), others);
    EXPECT_EQ(ModPreFile::IsDataChanged(), c.editedBefore || c.taken);
    if (c.taken) {
      EXPECT_EQ(ModShowFreFun::RTrimNul(Data.RX_Contacts[1500].Name), "Renamed");
      continue;
    }
    EXPECT_TRUE(Data == *live);
    for (std::size_t i = 0; i < kRxContacts; i += kRxChunk)
      EXPECT_EQ(Data.RX_Contacts.StampOf(i / kRxChunk), live->RX_Contacts.StampOf(i / kRxChunk)) << "chunk " << i / kRxChunk;
  }
}

TEST_F(ImportRun, DuplicateRadioIdsWithoutACallTypeColumnAreMet) {
  const auto r = RunFiles({{5, File("c.CSV", "\"Radio ID\",\"T10503\"\n\"9\",\"A\"\n\"9\",\"B\"\n")}});
  EXPECT_FALSE(r.allTaken);
  EXPECT_TRUE(r.conflictsMet);
  ASSERT_EQ(Mod_List_Conflict::ConflictCount, 1);
  // The call-type column after the name is checked with the whole line: the same.
  ui.Clear();
  FillConsistent(Data);
  EXPECT_FALSE(RunFiles({{5, File("d.CSV", "\"T10505\",\"T10501\"\n\"Private Call\",\"9\"\n\"Private Call\",\"9\"\n")}}).allTaken);
  EXPECT_EQ(Mod_List_Conflict::ConflictCount, 1);
  // Different call types do not conflict.
  ui.Clear();
  FillConsistent(Data);
  Unreferenced(Data);
  EXPECT_TRUE(RunFiles({{5, File("e.CSV", "\"T10501\",\"T10505\"\n\"9\",\"Private Call\"\n\"9\",\"T20551\"\n")}}).allTaken);
}

// Whatever refuses a run's files, the live data and the unsaved-change state stay as they were.
TEST_F(ImportRun, RefusedFilesLeaveTheDataAndTheChangeStateAlone) {
  struct Case {
    const char* what;
    int type;
    std::string text;
  } cases[] = {
      {"cut in its last line", 4, "\"T10400\",\"T10401\",\"T10402\"\n\"1\",\"7\",\"Depot\"\n\"2\",\"8"},
      {"duplicate radio ID", 5, "\"T10501\",\"T10503\"\n\"9\",\"A\"\n\"9\",\"B\"\n"},
      {"channel outside every band", 0, "\"T20001\",\"T20010\"\n\"Near\",\"145\"\n\"Far\",\"300\"\n"},
      {"value that does not fit", 1, "\"T10000\",\"T10101\"\n\"1\",\"99999999999\"\n"},
      {"header of no title", 3, "\"x\",\"y\"\n\"1\",\"2\"\n"},
  };
  for (const bool changedBefore : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (changedBefore ? ", unsaved changes before" : ""));
      FillConsistent(Data);
      ModPreFile::GetCurAllData();
      if (changedBefore) CsvFixture::SetText(Data.Zones[0].ZoneName, "Edited");
      const bool changed = ModPreFile::IsDataChanged();
      const auto live = std::make_unique<CodeplugData>(Data);
      ui.Clear();
      const auto r = RunFiles({{c.type, File("x.CSV", c.text)}});
      EXPECT_FALSE(r.allTaken);
      EXPECT_TRUE(Data == *live);
      EXPECT_EQ(ModPreFile::IsDataChanged(), changed);
      EXPECT_EQ(changed, changedBefore);
    }
  }
}

}  // namespace

namespace {

// ---- references and names checked as the editors check them ---------------------------------

const char* kChannelRefsHeader = "\"T20001\",\"T20010\",\"T20025\",\"T20025 T20521\",\"T20026\",\"T20036\",\"T20037\"\r\n";

TEST_F(ImportRun, AReferenceToNoEntryRefusesItsFileWhereNoneStaysNone) {
  struct Case {
    const char* line;   // the second line of the channel file
    int column;         // the field named as refused, 0: the file is taken
    const char* name;   // the name quoted
    int list;           // the list's caption text
  } cases[] = {
      {"\"N\",\"145.5\",\"Nobody\",\"\",\"Me\",\"Scan A\",\"Group A\"", 3, "Nobody", 29115},
      {"\"N\",\"145.5\",\"TG9\",\"T20550\",\"Me\",\"\",\"\"", 3, "TG9", 29115},   // TG9 is a group call
      {"\"N\",\"145.5\",\"Bob\",\"\",\"Someone\",\"\",\"\"", 5, "Someone", 29111},
      {"\"N\",\"145.5\",\"Bob\",\"\",\"Me\",\"Scan Z\",\"\"", 6, "Scan Z", 29113},
      {"\"N\",\"145.5\",\"Bob\",\"\",\"Me\",\"\",\"Group Z\"", 7, "Group Z", 29118},
      // Empty references and the text written for none stay accepted.
      {"\"N\",\"145.5\",\"\",\"\",\"\",\"\",\"\"", 0, "", 0},
      {"\"N\",\"145.5\",\"TG9\",\"T20551\",\"Me\",\"T20089\",\"T20089\"", 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    FillConsistent(Data);
    ModPreFile::GetCurAllData();
    ui.Clear();
    const std::string path = File("ch.CSV", std::string(kChannelRefsHeader) + "\"A\",\"145.5\",\"Bob\",\"\",\"Me\",\"\",\"\"\r\n" + c.line + "\r\n");
    const auto r = RunFiles({{0, path}});
    EXPECT_TRUE(r.completed);
    if (c.column == 0) {
      EXPECT_TRUE(r.allTaken) << ui.Texts().front();
      EXPECT_EQ(ModShowFreFun::RTrimNul(Data.CHs[1].Name), "N");
      continue;
    }
    EXPECT_FALSE(r.allTaken);
    EXPECT_EQ(r.notImported, std::vector<std::string>{path});
    EXPECT_EQ(ui.Texts().front(), path + "\nT99401 3, T99402 " + std::to_string(c.column) + ": T99420 (T" +
                                      std::to_string(c.list) + (c.list == 29110 ? "(C)" : "") + "): \"" + c.name + "\"\nT99400");
    EXPECT_TRUE(Data == FileData);   // the live data as they were
  }
}

TEST_F(ImportRun, AReferenceIsCheckedAgainstTheListAsTheRunLeavesIt) {
  Unreferenced(Data);   // the one-touch keys call no contact the file lacks
  const std::string contacts = File("c.CSV", "\"T10500\",\"Radio ID\",\"Name\",\"T10505\"\r\n\"1\",\"77\",\"Carol\",\"Private Call\"\r\n");
  const std::string channels = File("ch.CSV", std::string(kChannelRefsHeader) + "\"A\",\"145.5\",\"Carol\",\"\",\"\",\"\",\"\"\r\n");
  // The contact the same run brings in is there to be named.
  auto r = RunFiles({{0, channels}, {5, contacts}});
  EXPECT_TRUE(r.allTaken) << ui.Texts().front();
  EXPECT_EQ(Data.CHs[0].Call_ID, 0);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.Contacts[0].Name), "Carol");
  // A refused contact file leaves the old contacts: the channel file naming its contact goes too.
  FillConsistent(Data);
  Unreferenced(Data);
  ui.Clear();
  const std::string badContacts = File("c2.CSV", "\"T10500\",\"Radio ID\",\"Name\",\"T10505\"\r\n\"1\",\"77\",\"Carol\",\"Private Call\"\r\n"
                                                 "\"2\",\"77\",\"Dave\",\"Private Call\"\r\n");
  r = RunFiles({{0, channels}, {5, badContacts}});
  EXPECT_EQ(r.notImported, (std::vector<std::string>{channels, badContacts}));
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.CHs[0].Name), "Alpha");
  // A one-touch key that calls a contact nobody has.
  FillConsistent(Data);
  ui.Clear();
  const std::string keys = File("k.CSV", "\"T30330\",\"T30333\",\"T30334\"\r\n\"1\",\"T30357\",\"Bob\"\r\n\"2\",\"T30357\",\"Zed\"\r\n");
  const OneKeys before = Data.DataHead.OneKeyList[1];
  r = RunFiles({{14, keys}});
  EXPECT_EQ(r.notImported, std::vector<std::string>{keys});
  EXPECT_EQ(ui.Texts().front(), keys + "\nT99401 3, T99402 3: T99420 (T29115): \"Zed\"\nT99400");
  EXPECT_EQ(Data.DataHead.OneKeyList[1], before);
}

TEST_F(ImportRun, ADuplicateChannelNameIsRenamedOrRefusedWhileDuplicateNamesAreOff) {
  // Same name, other frequency: not the same channel, but the name is taken.
  const std::string text = "\"T20001\",\"T20010\"\r\n\"Dup\",\"145.5\"\r\n\"Dup\",\"438.5\"\r\n";
  // Go on, rename, Yes to the zone and scan list losing their channels.
  ui.answers = {UI::Answer::Yes, UI::Answer::Yes, UI::Answer::Yes, UI::Answer::OK, UI::Answer::No};
  auto r = RunFiles({{0, File("a.CSV", text)}});
  EXPECT_TRUE(r.allTaken);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.CHs[1].Name), "Dup1");
  // Kept as it is, the name would be a second "Dup": the file is refused.
  FillConsistent(Data);
  ui.Clear();
  ui.answers = {UI::Answer::Yes, UI::Answer::No, UI::Answer::OK, UI::Answer::OK, UI::Answer::No};
  const std::string path = File("b.CSV", text);
  r = RunFiles({{0, path}});
  EXPECT_EQ(r.notImported, std::vector<std::string>{path});
  EXPECT_EQ(ui.Texts().at(2), path + "\nT99401 3, T99402 1: T99421\nT99400");
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.CHs[0].Name), "Alpha");
  // With duplicate names on, both are taken as they are: they are different channels.
  FillConsistent(Data);
  ui.Clear();
  ModMain::IsSameName = 1;
  r = RunFiles({{0, File("c.CSV", text)}});
  EXPECT_TRUE(r.allTaken);
  EXPECT_FALSE(r.conflictsMet);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.CHs[1].Name), "Dup");
}

TEST_F(ImportRun, TwoLinesOfTheSameChannelAreFoundWithoutASlotColumn) {
  // An earlier file's slot and colour code do not stand in for the columns this file lacks:
  // with duplicate names on, two lines alike in every column they have are the same channel.
  ModMain::IsSameName = 1;
  RunFiles({{0, File("a.CSV", "\"T20001\",\"T20010\",\"T20034\",\"T20035\"\r\n\"X\",\"145.5\",\"7\",\"2\"\r\n")}});
  ui.Clear();
  // Yes to go on, Yes to renaming, Yes to the alarm channels that lose X, OK, No to the list.
  ui.answers = {UI::Answer::Yes, UI::Answer::Yes, UI::Answer::Yes, UI::Answer::OK, UI::Answer::No};
  const auto r = RunFiles({{0, File("b.CSV", "\"T20010\",\"T20001\"\r\n\"145.5\",\"Y\"\r\n\"145.5\",\"Y\"\r\n")}});
  EXPECT_TRUE(r.conflictsMet);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.CHs[1].Name), "Y1");
}

// ---- members ---------------------------------------------------------------------------------

TEST_F(ImportRun, AMemberOfNoEntryRefusesItsFileWhereEmptyMembersStayNone) {
  struct Case {
    const char* what;
    int type;
    std::string text;
    int column;         // the field named as refused, 0: the file is taken
    const char* name;   // the name quoted
    int list;           // the caption text of the list the member belongs to
  } cases[] = {
      {"zone", 2, "\"T10200\",\"T20211\",\"T20202\"\r\n\"1\",\"Z\",\"Alpha\"\r\n\"2\",\"Y\",\"Alpha|Nope\"\r\n", 3, "Nope", 29110},
      {"scan list", 3, "\"T10300\",\"T20301\",\"T20303\"\r\n\"1\",\"S\",\"Alpha\"\r\n\"2\",\"T\",\"Gone|Alpha\"\r\n", 3, "Gone", 29110},
      // Bob is a private call: no member of a receive group.
      {"group list", 8, "\"T11500\",\"T11501\",\"T11503\"\r\n\"1\",\"G\",\"TG9\"\r\n\"2\",\"H\",\"TG9|Bob\"\r\n", 3, "Bob", 29115},
      {"group list of one column per member", 8,
       "\"T11500\",\"T11501\",\"T115161\",\"T11516 2\",\"T115163\",\"T11515\"\r\n\"1\",\"G\",\"TG9\"\r\n\"2\",\"H\",\"TG9\",\"\",\"Nobody\"\r\n",
       5, "Nobody", 29115},
      {"roaming zone", 18, "\"T10600\",\"T10601\",\"T10602\"\r\n\"1\",\"R\",\"Roam1\"\r\n\"2\",\"Q\",\"Roam1|Roam9\"\r\n", 3, "Roam9", 29127},
      // Empty member cells are no member.
      {"zone with empty members", 2, "\"T10200\",\"T20211\",\"T20202\"\r\n\"1\",\"Z\",\"|Alpha||Say \"\"hi\"\", ok|\"\r\n", 0, "", 0},
      {"group list with empty members", 8,
       "\"T11500\",\"T11501\",\"T115161\",\"T11516 2\",\"T11515\"\r\n\"1\",\"G\",\"\",\"TG9\"\r\n", 0, "", 0},
      {"roaming zone with empty members", 18, "\"T10600\",\"T10601\",\"T10602\"\r\n\"1\",\"R\",\"Roam2||Roam1\"\r\n", 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FillConsistent(Data);
    Unreferenced(Data);
    ModPreFile::GetCurAllData();
    ui.Clear();
    const std::string path = File("m.CSV", c.text);
    const auto r = RunFiles({{c.type, path}});
    EXPECT_TRUE(r.completed);
    if (c.column == 0) {
      EXPECT_TRUE(r.allTaken) << ui.Texts().front();
      continue;
    }
    EXPECT_EQ(r.notImported, std::vector<std::string>{path});
    EXPECT_EQ(ui.Texts().front(), path + "\nT99401 3, T99402 " + std::to_string(c.column) + ": T99420 (T" +
                                      std::to_string(c.list) + (c.list == 29110 ? "(C)" : "") + "): \"" + c.name + "\"\nT99400");
    EXPECT_TRUE(Data == FileData);   // the live data as they were
    EXPECT_FALSE(ModPreFile::IsDataChanged());
  }
  // The members that are taken resolve in their order, the empty cells left out.
  FillConsistent(Data);
  Unreferenced(Data);
  ui.Clear();
  ASSERT_TRUE(RunFiles({{2, File("z.CSV", cases[5].text)}}).allTaken);
  EXPECT_EQ(Data.Zones[0].CH_Count, 2);
  EXPECT_EQ(Data.Zones[0].CH_Index[0], 0);
  EXPECT_EQ(Data.Zones[0].CH_Index[1], 1);
  ASSERT_TRUE(RunFiles({{18, File("r.CSV", cases[7].text)}}).allTaken);
  EXPECT_EQ(Data.RomaZones[0].RomaCH_Count, 2);
  EXPECT_EQ(Data.RomaZones[0].RomaCH_Index[0], 1);
}

TEST_F(ImportRun, ACurrentOrPriorityChannelOfNoChannelRefusesItsFile) {
  const std::string zoneHeader = "\"T10200\",\"T20211\",\"T20202\",\"T20221\",\"T20222\"\r\n";
  const std::string scanHeader = "\"T10300\",\"T20301\",\"T20303\",\"T2404\",\"T2405\"\r\n";
  const std::string none = Mod_Show_CBL::GetChannelSelName(0, "");
  struct Case {
    const char* what;
    int type;
    std::string line;   // the data line after the header
    int column;         // the file's column named as refused, 0: the file is taken
    const char* name;
  } cases[] = {
      {"zone current channel of no channel", 2, "\"1\",\"Z\",\"Alpha\",\"Nope\",\"Alpha\"", 4, "Nope"},
      {"zone current channel that is no member", 2, "\"1\",\"Z\",\"Alpha\",\"Say \"\"hi\"\", ok\",\"Alpha\"", 4,
       "Say \"hi\", ok"},
      {"zone sub channel of no channel", 2, "\"1\",\"Z\",\"Alpha\",\"Alpha\",\"Gone\"", 5, "Gone"},
      {"zone current channels of members", 2, "\"1\",\"Z\",\"Alpha|Say \"\"hi\"\", ok\",\"Say \"\"hi\"\", ok\",\"Alpha\"", 0, ""},
      {"zone current channels left empty", 2, "\"1\",\"Z\",\"Alpha\",\"\",\"\"", 0, ""},
      {"scan priority of no channel", 3, "\"1\",\"S\",\"Alpha\",\"Nope\",\"" + none + "\"", 4, "Nope"},
      {"scan second priority of no channel", 3, "\"1\",\"S\",\"Alpha\",\"" + none + "\",\"Gone\"", 5, "Gone"},
      {"scan priorities of a channel, none and the selected one", 3,
       "\"1\",\"S\",\"Alpha\",\"Say \"\"hi\"\", ok\",\"" + Mod_Show_CBL::GetChannelSelName(1, "") + "\"", 0, ""},
      {"scan priorities of none", 3,
       "\"1\",\"S\",\"Alpha\",\"" + none + "\",\"\"", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FillConsistent(Data);
    Unreferenced(Data);
    ModPreFile::GetCurAllData();
    ui.Clear();
    const std::string path = File("p.CSV", (c.type == 2 ? zoneHeader : scanHeader) + c.line + "\r\n");
    const auto r = RunFiles({{c.type, path}});
    EXPECT_TRUE(r.completed);
    if (c.column == 0) {
      EXPECT_TRUE(r.allTaken) << ui.Texts().front();
      continue;
    }
    EXPECT_EQ(r.notImported, std::vector<std::string>{path});
    EXPECT_EQ(ui.Texts().front(), path + "\nT99401 2, T99402 " + std::to_string(c.column) + ": T99420 (T29110(C)): \"" +
                                      c.name + "\"\nT99400");
    EXPECT_TRUE(Data == FileData);
  }
  // The zone's current channels resolve to the members named.
  FillConsistent(Data);
  Unreferenced(Data);
  ui.Clear();
  ASSERT_TRUE(RunFiles({{2, File("z.CSV", zoneHeader + cases[3].line + "\r\n")}}).allTaken);
  EXPECT_EQ(Data.Zones[0].CurWorkCH, 1);
  EXPECT_EQ(Data.Zones[0].CurWorkCH_Sub, 0);
}

TEST_F(ImportRun, MembersAreCheckedAgainstTheListsAsTheRunLeavesThem) {
  const std::string zones = File("z.CSV", "\"T10200\",\"T20211\",\"T20202\"\r\n\"1\",\"Z\",\"Alpha|Fresh\"\r\n");
  // The channel the same run brings in is there to be a member.
  auto r = RunFiles({{0, File("ch.CSV", "\"T20001\",\"T20010\"\r\n\"Alpha\",\"145.5\"\r\n\"Fresh\",\"438.5\"\r\n")}, {2, zones}});
  EXPECT_TRUE(r.allTaken) << ui.Texts().front();
  EXPECT_EQ(Data.Zones[0].CH_Count, 2);
  EXPECT_EQ(Data.Zones[0].CH_Index[1], 1);
  // A refused channel file keeps the old channels: the zone file naming its channel goes too.
  FillConsistent(Data);
  Unreferenced(Data);
  ModPreFile::GetCurAllData();
  ui.Clear();
  const std::string far = File("far.CSV", "\"T20001\",\"T20010\"\r\n\"Fresh\",\"438.5\"\r\n\"Far\",\"300\"\r\n");
  r = RunFiles({{0, far}, {2, zones}});
  EXPECT_EQ(r.notImported, (std::vector<std::string>{far, zones}));
  EXPECT_TRUE(Data == FileData);
  // The other way round: a scan list file refused for its member takes with it the channel
  // file that names a scan list only that file brings.
  FillConsistent(Data);
  Unreferenced(Data);
  ModPreFile::GetCurAllData();
  ui.Clear();
  const std::string channels = File("c2.CSV", std::string(kChannelRefsHeader) + "\"Alpha\",\"145.5\",\"\",\"\",\"\",\"Scan New\",\"\"\r\n");
  const std::string scans = File("s.CSV", "\"T10300\",\"T20301\",\"T20303\"\r\n\"1\",\"Scan New\",\"Alpha|Nope\"\r\n");
  r = RunFiles({{0, channels}, {3, scans}});
  EXPECT_EQ(r.notImported, (std::vector<std::string>{channels, scans}));
  const auto texts = ui.Texts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], scans + "\nT99401 2, T99402 3: T99420 (T29110(C)): \"Nope\"\nT99400");
  EXPECT_EQ(texts[1], channels + "\nT99401 2, T99402 6: T99420 (T29113): \"Scan New\"\nT99400");
  EXPECT_TRUE(Data == FileData);
  // A receive group list names the group-call contacts of the contact file of its run.
  FillConsistent(Data);
  Unreferenced(Data);
  ui.Clear();
  r = RunFiles({{5, File("c.CSV", "\"T10500\",\"Radio ID\",\"Name\",\"T10505\"\r\n\"1\",\"77\",\"TG77\",\"T20551\"\r\n")},
                {8, File("g.CSV", "\"T11500\",\"T11501\",\"T11503\"\r\n\"1\",\"G\",\"TG77\"\r\n")}});
  EXPECT_TRUE(r.allTaken) << ui.Texts().front();
  EXPECT_EQ(Data.GCalls[0].G_Count, 1);
  EXPECT_EQ(Data.GCalls[0].G_Call[0], 0);
}

TEST_F(ImportRun, WithDuplicateNamesOnAMemberIsFoundByItsFrequenciesOrRadioId) {
  ModMain::IsSameName = 1;
  const char* zoneHeader = "\"T10200\",\"T20211\",\"T20202\",\"T20202 T99014\",\"T20202 T99015\"\r\n";
  struct Case {
    const char* what;
    int type;
    std::string text;
    int column;   // the field named as refused, 0: taken
    const char* name;
  } cases[] = {
      {"zone member of its frequencies", 2, std::string(zoneHeader) + "\"1\",\"Z\",\"Alpha\",\"145.5\",\"144.9\"\r\n", 0, ""},
      {"zone member of other frequencies", 2, std::string(zoneHeader) + "\"1\",\"Z\",\"Alpha\",\"145.5\",\"145.5\"\r\n", 3, "Alpha"},
      {"zone member without frequencies", 2, "\"T10200\",\"T20211\",\"T20202\"\r\n\"1\",\"Z\",\"Alpha\"\r\n", 3, "Alpha"},
      {"group member of its radio ID", 8, "\"T11500\",\"T11501\",\"T11503\",\"T11503 T20510\"\r\n\"1\",\"G\",\"TG9\",\"9\"\r\n", 0, ""},
      {"group member of another radio ID", 8, "\"T11500\",\"T11501\",\"T11503\",\"T11503 T20510\"\r\n\"1\",\"G\",\"TG9\",\"8\"\r\n", 3, "TG9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FillConsistent(Data);
    Unreferenced(Data);
    ui.Clear();
    const std::string path = File("m.CSV", c.text);
    const auto r = RunFiles({{c.type, path}});
    if (c.column == 0) {
      EXPECT_TRUE(r.allTaken) << ui.Texts().front();
      continue;
    }
    EXPECT_EQ(r.notImported, std::vector<std::string>{path});
    EXPECT_EQ(ui.Texts().front(), path + "\nT99401 2, T99402 3: T99420 (T" + (c.type == 8 ? "29115" : "29110(C)") +
                                      "): \"" + c.name + "\"\nT99400");
  }
}

// The lower bar follows the records of the file, not the most its list could hold.
TEST_F(ImportRun, TheProgressFollowsTheFileRecords) {
  struct Recorder : Mod_Progress::ProgressView {
    std::vector<int> items;
    void Show(const std::string&) override {}
    void SetBar(int bar, int value) override {
      if (bar == 1) items.push_back(value);
    }
    void Close() override {}
  } view;
  Mod_Progress::ProgressView* old = Mod_Progress::InstallView(&view);
  std::string csv = "\"T20001\",\"T20010\"\r\n", cgi = "Radio ID,Name<br/>";
  for (int i = 0; i < 10; ++i) {
    csv += "\"C" + std::to_string(i) + "\",\"145.5\"\r\n";
    cgi += std::to_string(3100 + i) + ",D" + std::to_string(i) + "<br/>";
  }
  // A CSV file, and a contact download whose records end with line breaks of their own.
  for (const auto& [type, path] : {std::pair{0, File("c.CSV", csv)}, std::pair{15, File("d.cgi", cgi)}}) {
    SCOPED_TRACE(path);
    view.items.clear();
    const auto r = RunFiles({{type, path}});
    EXPECT_TRUE(r.allTaken);
    // The file's ten records, then the take-over's three steps as the last phase.
    EXPECT_EQ(view.items, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 0, 33, 67}));
  }
  EXPECT_EQ(Data.RX_Contacts[9].Code, 3109);
  Mod_Progress::InstallView(old);
}

}  // namespace
