// What an import does beyond the lists of its files, through the real import run and the
// import dialog's handlers with scripted answers: an entry that lists left alone refer to and
// that the file renames or removes, a file of its header alone, members that other lists lose,
// the files spreadsheets save (semicolons, tabs, UTF-16), files that cannot be read at all, and
// the unsaved-change mark after an import that changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

#include "exchange/list_dialogs.h"
#include "exchange/list_files.h"
#include "file/change_test.h"
#include "list_import_fixture.h"
#include "model/conversions.h"
#include "model/prefile.h"
#include "lists/list_kinds.h"
#include "lists/value_text.h"

namespace {

using namespace ImportFixture;
using ListDialogs::PlainCaption;

// The export of a list type without the lines that hold a text.
std::string ExportWithout(int type, const std::string& text) {
  std::vector<std::string> lines = Lines(Mod_ListExport::BuildListFile(type));
  std::erase_if(lines, [&](const std::string& l) { return l.find(text) != std::string::npos; });
  return Joined(lines);
}

// The export of a list type with a text replaced where it first stands.
std::string ExportReplacing(int type, const std::string& from, const std::string& to) {
  std::string text = Mod_ListExport::BuildListFile(type);
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

class ImportEffects : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    ModPreFile::GetCurAllData();
  }
};

// ---- entries other lists refer to ---------------------------------------------------------

// A file alone that renames or removes an entry that a list left as it is refers to: resolved
// by name, the reference would point at the first entry or at none. The file is refused with
// the referring list, its entry and the name; nothing changes.
TEST_F(ImportEffects, AnEntryThatAListLeftAloneUsesCannotBeRenamedOrRemovedSilently) {
  struct Case {
    const char* what;
    int type;
    std::string from, to;                // a text of the export replaced ("" to: its line removed)
    std::vector<std::string> referrers;  // the lines that name the referring entries
  } cases[] = {
      {"a contact a channel calls, renamed", 5, Quoted("TG9"), Quoted("TG 94"),
       {PlainCaption(0) + " \"Say \"hi\", ok\": " + PlainCaption(5) + " \"TG9\""}},
      {"a contact a one-touch key calls, removed", 5, Quoted("All"), "",
       {PlainCaption(14) + " \"2\": " + PlainCaption(5) + " \"All\""}},
      {"a radio ID the channels use, renamed", 1, Quoted("Me"), Quoted("Myself"),
       {PlainCaption(0) + " \"Alpha\": " + PlainCaption(1) + " \"Me\"",
        PlainCaption(0) + " \"Say \"hi\", ok\": " + PlainCaption(1) + " \"Me\"",
        PlainCaption(0) + " \"VFO\": " + PlainCaption(1) + " \"Me\"", PlainCaption(0) + " \"VFO B\": " + PlainCaption(1) + " \"Me\""}},
      {"a scan list channels use, renamed", 3, Quoted("Scan A"), Quoted("Scan B"),
       {PlainCaption(0) + " \"Alpha\": " + PlainCaption(3) + " \"Scan A\"",
        PlainCaption(0) + " \"VFO\": " + PlainCaption(3) + " \"Scan A\"", PlainCaption(0) + " \"VFO B\": " + PlainCaption(3) + " \"Scan A\""}},
      {"a receive group list a channel uses, removed", 8, Quoted("Group A"), "",
       {PlainCaption(0) + " \"Alpha\": " + PlainCaption(8) + " \"Group A\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FillConsistent(Data);
    Data.DataHead.OneKeyList[1].CallList = 4;   // the second key calls All
    ModPreFile::GetCurAllData();
    ui.Clear();
    const std::string text = c.to.empty() ? ExportWithout(c.type, c.from) : ExportReplacing(c.type, c.from, c.to);
    const std::string path = File("list.CSV", text);
    const auto live = std::make_unique<CodeplugData>(Data);
    const auto r = RunFiles({{c.type, path}});
    EXPECT_EQ(r.notImported, std::vector<std::string>{path});
    std::string message = path + "\nT99425";
    for (const std::string& l : c.referrers) message += "\n" + l;
    message += "\nT99400";
    ASSERT_FALSE(ui.Texts().empty());
    EXPECT_EQ(ui.Texts().front(), message);
    EXPECT_EQ(ui.Texts().back(), Mod_List::NotImportedMessage({path}));
    EXPECT_TRUE(Data == *live);
    EXPECT_FALSE(ModPreFile::IsDataChanged());
  }
}

// Imported together with the lists that refer to it, the same rename is the user's to make.
TEST_F(ImportEffects, TheReferringListInTheSameRunMayFollowARename) {
  const std::string contacts = File("c.CSV", ExportReplacing(5, Quoted("TG9"), Quoted("TG 94")));
  const std::string channels = File("ch.CSV", ExportReplacing(0, Quoted("TG9"), Quoted("TG 94")));
  const std::string groups = File("g.CSV", ExportReplacing(8, Quoted("TG9"), Quoted("TG 94")));
  const auto r = RunFiles({{0, channels}, {5, contacts}, {8, groups}});
  EXPECT_TRUE(r.allTaken) << ui.Texts().front();
  EXPECT_EQ(Mod_Show_CBL::GetContactName(Data.CHs[1].Call_ID), "TG 94");
}

// A contact that moves to another record stays the contact of the channels that call it.
TEST_F(ImportEffects, AnEntryThatMovesStaysTheOneReferredTo) {
  std::vector<std::string> lines = Lines(Mod_ListExport::BuildListFile(5));
  ASSERT_GE(lines.size(), 4u);
  std::string& bob = lines[1];
  ASSERT_NE(bob.find("\"Bob\""), std::string::npos) << bob;
  bob.replace(0, 3, "\"9\"");
  const auto r = RunFiles({{5, File("c.CSV", Joined(lines))}});
  EXPECT_TRUE(r.allTaken) << ui.Texts().front();
  EXPECT_EQ(Data.CHs[0].Call_ID, 8);
  EXPECT_EQ(Mod_Show_CBL::GetContactName(Data.CHs[1].Call_ID), "TG9");
}

// ---- what a take-over empties or loses, asked before anything changes ------------------------

TEST_F(ImportEffects, WhatOtherListsLoseIsNamedBeforeAnythingChanges) {
  const std::string channelHeader = Lines(Mod_ListExport::BuildListFile(0)).front() + "\r\n";
  // The fixture's alarm channels are both Alpha.
  const auto alarmLost = [](const std::string& kind) {
    return "Alarm settings: " + kind + " channel: " + PlainCaption(0) + " \"Alpha\" T99434";
  };
  // Its work and startup zones are Zone A, which a channel file of its header alone removes.
  const auto zoneLost = [](const std::string& setting) {
    return "Optional settings: " + setting + ": " + PlainCaption(2) + " \"Zone A\" T99434";
  };
  struct Case {
    const char* what;
    int type;
    std::function<std::string()> text;
    std::function<void()> before;   // a change to the fixture first
    std::vector<std::string> losses;
    std::function<void()> afterYes;
  } cases[] = {
      {"a channel file of its header alone", 0, [&] { return channelHeader; }, [] {},
       {PlainCaption(0) + ": T99427 (2)", PlainCaption(2) + " \"Zone A\": T99429", PlainCaption(3) + " \"Scan A\": T99429",
        alarmLost("analog"), alarmLost("digital"), zoneLost("work zone A"), zoneLost("work zone B"), zoneLost("startup zone A"),
        zoneLost("startup zone B")},
       [] {
         EXPECT_EQ(Data.CHs[0].Valid, 0);
         EXPECT_EQ(Data.Zones[0].Valid, 0);
         EXPECT_EQ(Data.Scans[0].Valid, 0);
       }},
      {"a channel file without Alpha", 0, [] { return ExportWithout(0, Quoted("Alpha")); }, [] {},
       {PlainCaption(2) + " \"Zone A\": T99428 \"Alpha\"", PlainCaption(3) + " \"Scan A\": T99428 \"Alpha\"",
        alarmLost("analog"), alarmLost("digital")},
       [] {
         EXPECT_EQ(Data.Zones[0].CH_Count, 1);
         EXPECT_EQ(Data.Scans[0].CH_Count, 1);
       }},
      {"a contact file without a receive group member", 5, [] { return ExportWithout(5, Quoted("TG9")); },
       [] { Data.CHs[1].Call_ID = 0; },
       {PlainCaption(8) + " \"Group A\": T99428 \"TG9\""}, [] { EXPECT_EQ(Data.GCalls[0].G_Count, 0); }},
      {"a roaming channel file without a roaming zone member", 17, [] { return ExportWithout(17, Quoted("Roam1")); }, [] {},
       {PlainCaption(18) + " \"RZ\": T99428 \"Roam1\""}, [] { EXPECT_EQ(Data.RomaZones[0].RomaCH_Count, 1); }},
      {"an address book file of its header alone", 4, [] { return Lines(Mod_ListExport::BuildListFile(4)).front() + "\r\n"; },
       [] {}, {PlainCaption(4) + ": T99427 (1)"}, [] { EXPECT_EQ(Data.CBs[0].Valid, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const bool yes : {false, true}) {
      FillConsistent(Data);
      c.before();
      ModPreFile::GetCurAllData();
      ui.Clear();
      const std::string path = File("list.CSV", c.text());
      std::string question = "T99426";
      for (const std::string& l : c.losses) question += "\n" + l;
      question += "\nT99411";
      ui.answers = {yes ? UI::Answer::Yes : UI::Answer::No};
      const auto live = std::make_unique<CodeplugData>(Data);
      Mod_List::ImportDone = false;
      const auto r = RunFiles({{c.type, path}});
      ASSERT_FALSE(ui.Texts().empty());
      EXPECT_EQ(ui.Texts().front(), question);
      EXPECT_EQ(r.completed, yes);
      EXPECT_EQ(Mod_List::ImportDone, yes);
      if (yes) {
        EXPECT_EQ(ui.Texts().back(), "Import Complete!");
        c.afterYes();
      } else {
        EXPECT_EQ(ui.Texts().size(), 1u);
        EXPECT_TRUE(Data == *live);
        EXPECT_FALSE(ModPreFile::IsDataChanged());
      }
    }
  }
}

// The dialog: its first question names the lists that follow the chosen ones; the question about
// the losses comes after the files were read, and No leaves the dialog open with nothing changed.
TEST_F(ImportEffects, TheImportDialogNamesTheListsThatFollowAndAsksAboutTheLosses) {
  Frm_Import::Handlers h;
  h.TextBox1[0] = File("ch.CSV", Lines(Mod_ListExport::BuildListFile(0)).front() + "\r\n");
  const std::string first = "T99410\n" + PlainCaption(0) + "\nT99430\n" + PlainCaption(2) + "\n" + PlainCaption(3) + "\nT99411";
  ui.answers = {UI::Answer::Yes, UI::Answer::No};
  Frm_Import::Outcome o = h.Command_Import_Click(Shown::Talk());
  EXPECT_FALSE(o.unload);
  EXPECT_FALSE(o.dataChanged);
  ASSERT_EQ(ui.Texts().size(), 2u);
  EXPECT_EQ(ui.Texts()[0], first);
  EXPECT_EQ(ui.Texts()[1].substr(0, 7), "T99426\n");
  EXPECT_TRUE(Data == FileData);
  // Chosen together, the following lists are replaced lists, not named twice.
  EXPECT_EQ(ListDialogs::ImportQuestion({0, 2, 5}),
            "T99410\n" + PlainCaption(0) + "\n" + PlainCaption(2) + "\n" + PlainCaption(5) + "\nT99430\n" + PlainCaption(3) + "\n" +
                PlainCaption(8) + "\nT99411");
  EXPECT_EQ(ListDialogs::ImportQuestion({13}), "T99410\n" + PlainCaption(13) + "\nT99411");
}

TEST_F(ImportEffects, TheListSetQuestionNamesTheListsTheSetReplaces) {
  File("ch.CSV", Mod_ListExport::BuildListFile(0));
  File("st.CSV", Mod_ListExport::BuildListFile(13));
  const std::string set = File("set.LST", "2\r\n0,\"ch.CSV\"\r\n13,\"st.CSV\"\r\n");
  Frm_Import::Handlers h;
  ui.files = {set};
  ui.answers = {UI::Answer::No};
  EXPECT_FALSE(h.Command_List_Click(Shown::Talk()).dataChanged);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"T29101(L)\n" + set + "\n" + ListDialogs::ImportQuestion({0, 13})});
  EXPECT_NE(ui.Texts()[0].find(PlainCaption(2)), std::string::npos);   // zones follow the channels
}

// ---- files spreadsheets save -----------------------------------------------------------------

std::string Utf16(const std::string& ascii, bool bigEndian, bool mark = true) {
  std::string out = mark ? (bigEndian ? std::string("\xFE\xFF") : std::string("\xFF\xFE")) : std::string();
  for (char c : ascii) {
    if (bigEndian) out += '\0';
    out += c;
    if (!bigEndian) out += '\0';
  }
  return out;
}

TEST_F(ImportEffects, SemicolonTabAndUtf16FilesAreRead) {
  const std::string comma = "\"T10400\",\"T10401\",\"T10402\"\r\n\"1\",\"7\",\"Depot, north\"\r\n\"2\",\"8\",\"Yard\"\r\n";
  const std::string semicolon = "\"T10400\";\"T10401\";\"T10402\"\r\n\"1\";\"7\";\"Depot, north\"\r\n2;8;Yard\r\n";
  const std::string tab = "T10400\tT10401\tT10402\r\n1\t7\tDepot, north\r\n2\t8\tYard\r\n";
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"commas", comma},
      {"semicolons", semicolon},
      {"tabs", tab},
      {"UTF-16 little-endian, tabs", Utf16(tab, false)},
      {"UTF-16 big-endian, commas", Utf16(comma, true)},
      {"UTF-16 little-endian, semicolons", Utf16(semicolon, false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FillConsistent(Data);
    ui.Clear();
    const auto r = RunFiles({{4, File("a.CSV", c.bytes)}});
    EXPECT_TRUE(r.allTaken);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Import Complete!"});
    EXPECT_EQ(ModShowFreFun::RTrimNul(Data.CBs[0].CallID), "7");
    EXPECT_EQ(ModShowFreFun::RTrimNul(Data.CBs[0].CBName), "Depot, north");
    EXPECT_EQ(ModShowFreFun::RTrimNul(Data.CBs[1].CBName), "Yard");
    EXPECT_EQ(Mod_list_LineStr::FieldSeparator, ',');   // the next reader starts with commas again
  }
  // Letters beyond ASCII in UTF-16.
  const std::u16string name = u"Z\u00FCrich \u0416";
  std::string bytes = "\xFF\xFE";
  for (char16_t u : u"T10400;T10401;T10402\r\n1;7;" + name + u"\r\n") {
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>(u >> 8);
  }
  EXPECT_TRUE(RunFiles({{4, File("u.CSV", bytes)}}).allTaken);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.CBs[0].CBName), "Z\xC3\xBCrich \xD0\x96");
  // The separator a header uses.
  for (auto [line, sep] : std::initializer_list<std::pair<const char*, char>>{
           {"a,b", ','}, {"a;b", ';'}, {"a\tb", '\t'}, {"\"a;b\",c", ','}, {"\"a,b\";c", ';'}, {"a", ','}, {"a;b,c", ','}}) {
    EXPECT_EQ(Mod_list_LineStr::DetectSeparator(line), sep) << line;
  }
}

TEST_F(ImportEffects, AFileThatCannotBeReadSaysWhy) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"empty", "", "T99422"},
      {"a byte-order mark alone", "\xEF\xBB\xBF", "T99422"},
      {"line ends alone", "\r\n\r\n", "T99422"},
      {"UTF-16 without its mark", Utf16("\"T10400\",\"T10401\"\r\n\"1\",\"7\"\r\n", false, false), "T99423"},
      {"no title of the list, semicolons", "\"x\";\"y\"\r\n\"1\";\"2\"\r\n", "T99401 1, T99402 1: T99424 " + PlainCaption(4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FillConsistent(Data);
    ModPreFile::GetCurAllData();
    ui.Clear();
    const std::string path = File("a.CSV", c.bytes);
    const auto r = RunFiles({{4, path}});
    EXPECT_FALSE(r.allTaken);
    ASSERT_EQ(ui.Texts().size(), 2u);
    EXPECT_EQ(ui.Texts()[0], path + "\n" + c.reason + "\nT99400");
    EXPECT_EQ(ui.Texts()[1], Mod_List::NotImportedMessage({path}));
    EXPECT_TRUE(Data == FileData);
  }
  ui.Clear();
  const std::string missing = dir / "missing.CSV";
  RunFiles({{4, missing}});
  EXPECT_EQ(ui.Texts().front(), missing + "\nT99431\nT99400");
}

// ---- the unsaved-change mark -----------------------------------------------------------------

// A file of every list type as the export writes it, read back alone: nothing changes, and the
// mark stays as it was, set or not.
TEST_F(ImportEffects, AnImportThatChangesNothingLeavesTheChangeMark) {
  for (int type = 0; type < Mod_ListPort::ListTypeCount; ++type) {
    for (const bool changedBefore : {false, true}) {
      SCOPED_TRACE(std::to_string(type) + (changedBefore ? ", unsaved changes before" : ""));
      FillConsistent(Data);
      ModPreFile::GetCurAllData();
      if (changedBefore) CsvFixture::SetText(Data.PreSMSs[0].Context, "Edited");
      const std::string path = File("same.CSV", Mod_ListExport::BuildListFile(type));
      ui.Clear();
      const auto r = RunFiles({{type, path}});
      EXPECT_TRUE(r.allTaken) << ui.Texts().front();
      EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Import Complete!"});
      EXPECT_EQ(ModPreFile::IsDataChanged(), changedBefore);
    }
  }
}

}  // namespace
