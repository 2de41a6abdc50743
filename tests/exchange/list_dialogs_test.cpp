// The handlers of the list export and import dialogs through the scripted UI: the file
// choice per list type, the questions, the exports and imports they start, and what they
// report when files cannot be written or read.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "exchange/list_conflicts.h"
#include "exchange/list_dialogs.h"
#include "list_import_fixture.h"
#include "model/conversions.h"
#include "model/prefile.h"
#include "platform/paths.h"

namespace {

using namespace ImportFixture;

std::string Read(const std::string& path) {
  std::string s;
  EXPECT_TRUE(Paths::ReadFile(path, s)) << path;
  return s;
}

int Count(const std::vector<std::string>& texts, const std::string& text) {
  return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

class ListDialogHandlers : public RunTest {};

const char* kZones = "\"T10200\",\"T20211\",\"T20202\"\r\n\"1\",\"Imported\",\"Alpha\"\r\n";
const char* kStatus = "\"T30320\",\"T30321\"\r\n\"1\",\"Taken\"\r\n";
const char* kZonesTwice = "\"T10200\",\"T20211\",\"T20202\"\r\n\"3\",\"North\",\"Alpha\"\r\n\"7\",\"North\",\"Alpha\"\r\n";

// ---- the file choice -------------------------------------------------------------------

TEST_F(ListDialogHandlers, FiltersMatchBothLetterCasesAndOfferDownloadsForContacts) {
  EXPECT_EQ(ListDialogs::ListFileFilter(0, false), "T29110(C) (*.CSV *.csv)|*.CSV;*.csv");
  EXPECT_EQ(ListDialogs::ListFileFilter(2, true), "T / 29112 (*.CSV *.csv)|*.CSV;*.csv");
  for (int t : {5, 15}) {
    EXPECT_EQ(ListDialogs::ListFileFilter(t, true),
              ListDialogs::PlainCaption(t) + " (*.CSV *.csv)|*.CSV;*.csv|Down Contact List (*.cgi)|*.cgi");
    EXPECT_EQ(ListDialogs::ListFileFilter(t, false).find("cgi"), std::string::npos);
  }
  EXPECT_EQ(ListDialogs::ListSetFilter(), "T29104 (*.LST *.lst)|*.LST;*.lst");
}

TEST_F(ListDialogHandlers, ExportChoiceAsksAboutAnExistingFile) {
  Frm_Export::Handlers h;
  const std::string fresh = dir / "fresh.CSV";
  const std::string existing = File("old.CSV", "old");
  ui.files = {fresh};
  h.Command1_Click(3, Shown::Talk());
  EXPECT_EQ(h.TextBox1[3], fresh);
  EXPECT_TRUE(ui.messages.empty());
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_TRUE(ui.fileDialogs[0].save);
  EXPECT_FALSE(ui.fileDialogs[0].confirmOverwrite);  // asked once, below, not again by the dialog
  EXPECT_EQ(ui.fileDialogs[0].filter, ListDialogs::ListFileFilter(3, false));

  // Yes puts the existing file into the box; No empties the box.
  ui.files = {existing, existing};
  ui.answers = {UI::Answer::Yes, UI::Answer::No};
  h.Command1_Click(4, Shown::Talk());
  EXPECT_EQ(h.TextBox1[4], existing);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, existing + "\nT99120");
  EXPECT_EQ(ui.messages[0].buttons, UI::Buttons::YesNo);
  h.Command1_Click(4, Shown::Talk());
  EXPECT_EQ(h.TextBox1[4], "");
  EXPECT_EQ(Read(existing), "old");

  // A cancelled dialog or a name of blanks leaves the box as it was.
  ui.files = {std::nullopt, std::string("   ")};
  h.Command1_Click(3, Shown::Talk());
  h.Command1_Click(3, Shown::Talk());
  EXPECT_EQ(h.TextBox1[3], fresh);
}

TEST_F(ListDialogHandlers, ImportChoiceKeepsTheBoxWhenCancelled) {
  Frm_Import::Handlers h;
  const std::string contacts = File("c.cgi", "");
  ui.files = {contacts};
  h.CommandButton1_Click(15);
  EXPECT_EQ(h.TextBox1[15], contacts);
  EXPECT_FALSE(ui.fileDialogs.back().save);
  EXPECT_NE(ui.fileDialogs.back().filter.find("*.cgi"), std::string::npos);
  // Cancel on another type never copies the contact file into that type's box.
  ui.files = {std::nullopt, std::string(" ")};
  h.CommandButton1_Click(0);
  h.CommandButton1_Click(0);
  EXPECT_EQ(h.TextBox1[0], "");
  h.TextBox1[2] = "kept";
  ui.files = {std::nullopt};
  h.CommandButton1_Click(2);
  EXPECT_EQ(h.TextBox1[2], "kept");
  EXPECT_TRUE(ui.messages.empty());
}

// ---- export ----------------------------------------------------------------------------

TEST_F(ListDialogHandlers, ExportWritesTheChosenFiles) {
  Frm_Export::Handlers h;
  h.TextBox1[2] = dir / "zones.CSV";
  h.TextBox1[13] = dir / "status.CSV";
  h.TextBox1[5] = "   ";  // blanks: not exported
  EXPECT_TRUE(h.Command_Export_Click(Shown::Talk()));
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Export Complete!"});
  EXPECT_EQ(Read(dir / "zones.CSV"), Mod_ListExport::BuildListFile(2));
  EXPECT_EQ(Read(dir / "status.CSV"), Mod_ListExport::BuildListFile(13));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 2);

  // Every box empty: the completion message and the dialog closes, nothing written.
  ui.Clear();
  Frm_Export::Handlers empty;
  EXPECT_TRUE(empty.Command_Export_Click(Shown::Talk()));
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Export Complete!"});
}

TEST_F(ListDialogHandlers, AFailedExportSaysWhichFileAndWhyAndKeepsTheDialog) {
  Frm_Export::Handlers h;
  const std::string bad = dir / "missing-folder/radio.CSV";
  h.TextBox1[1] = dir / "first.CSV";
  h.TextBox1[2] = bad;
  h.TextBox1[3] = dir / "after.CSV";
  EXPECT_FALSE(h.Command_Export_Click(Shown::Talk()));
  const auto texts = ui.Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find(bad), std::string::npos);
  EXPECT_NE(texts[0].find("No such file"), std::string::npos) << texts[0];
  EXPECT_EQ(Count(texts, "Export Complete!"), 0);
  EXPECT_TRUE(Paths::FileExists(dir / "first.CSV"));
  EXPECT_FALSE(Paths::FileExists(dir / "after.CSV"));
}

TEST_F(ListDialogHandlers, ListSetExportAfterItsQuestion) {
  Frm_Export::Handlers h;
  const std::string set = dir / "all.LST";
  // Cancelled dialog, then No: nothing written, the dialog stays.
  ui.files = {std::nullopt, set};
  ui.answers = {UI::Answer::No};
  EXPECT_FALSE(h.Command_List_Click(Shown::Talk()));
  EXPECT_FALSE(h.Command_List_Click(Shown::Talk()));
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"T29131(L)"});
  EXPECT_EQ(ui.fileDialogs.back().filter, ListDialogs::ListSetFilter());
  EXPECT_FALSE(Paths::FileExists(set));
  // Yes writes the set and every list's file beside it.
  ui.Clear();
  ui.files = {set};
  ui.answers = {UI::Answer::Yes};
  EXPECT_TRUE(h.Command_List_Click(Shown::Talk()));
  EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"T29131(L)", "Export Complete!"}));
  EXPECT_TRUE(Read(set).starts_with("22\r\n0,\"T29110(C).CSV\"\r\n"));
  EXPECT_EQ(Read(dir / "T29112.CSV"), Mod_ListExport::BuildListFile(2));
  // Another set into the same folder meets the files there: it asks, naming them, and No
  // leaves every one of them.
  const std::string other = dir / "other.LST";
  Data.Zones[0].ZoneName.Set(std::string_view("Changed"));
  const std::string zonesBefore = Read(dir / "T29112.CSV");
  ui.Clear();
  ui.files = {other, other};
  ui.answers = {UI::Answer::Yes, UI::Answer::No, UI::Answer::Yes, UI::Answer::Yes};
  EXPECT_FALSE(h.Command_List_Click(Shown::Talk()));
  ASSERT_EQ(ui.Texts().size(), 2u);
  EXPECT_TRUE(ui.Texts()[1].starts_with("T99406\n" + (dir / "T29110(C).CSV") + "\n")) << ui.Texts()[1];
  EXPECT_NE(ui.Texts()[1].find(dir / "T29112.CSV"), std::string::npos);
  EXPECT_TRUE(ui.Texts()[1].ends_with("\nT99407"));
  EXPECT_EQ(Read(dir / "T29112.CSV"), zonesBefore);
  EXPECT_FALSE(Paths::FileExists(other));
  // Yes replaces them.
  EXPECT_TRUE(h.Command_List_Click(Shown::Talk()));
  EXPECT_NE(Read(dir / "T29112.CSV"), zonesBefore);
  EXPECT_EQ(Read(dir / "T29112.CSV"), Mod_ListExport::BuildListFile(2));
  // A set that cannot be written: its failure, no completion.
  ui.Clear();
  ui.files = {dir / "nowhere/x.LST"};
  ui.answers = {UI::Answer::Yes};
  EXPECT_FALSE(h.Command_List_Click(Shown::Talk()));
  const auto texts = ui.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_TRUE(texts[1].starts_with("ExportToFileListError"));
}

// ---- import ----------------------------------------------------------------------------

// The question a zone file without Zone A puts: the work and startup zones of both sides are
// Zone A.
std::string ZoneSettingsQuestion() {
  std::string text = "T99426";
  for (const char* s : {"work zone A", "work zone B", "startup zone A", "startup zone B"})
    text += std::string("\nOptional settings: ") + s + ": " + ListDialogs::PlainCaption(2) + " \"Zone A\" T99434";
  return text + "\nT99411";
}

TEST_F(ListDialogHandlers, ImportOfChosenFilesClosesAndRedraws) {
  Mod_List::ImportDone = true;
  Frm_Import::Handlers h;
  EXPECT_FALSE(Mod_List::ImportDone);
  h.TextBox1[2] = File("z.CSV", kZones);
  h.TextBox1[13] = File("s.CSV", kStatus);
  // First the lists that the files replace; No reads nothing.
  const std::string question = "T99410\n" + ListDialogs::PlainCaption(2) + "\n" + ListDialogs::PlainCaption(13) + "\nT99411";
  ui.answers = {UI::Answer::No};
  const std::string zoneBefore = ModShowFreFun::RTrimNul(Data.Zones[0].ZoneName);
  Frm_Import::Outcome o = h.Command_Import_Click(Shown::Talk());
  EXPECT_FALSE(o.unload);
  EXPECT_FALSE(o.dataChanged);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{question});
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.Zones[0].ZoneName), zoneBefore);
  ui.Clear();
  o = h.Command_Import_Click(Shown::Talk());
  EXPECT_TRUE(o.unload);
  EXPECT_TRUE(o.dataChanged);
  EXPECT_FALSE(o.showConflicts);
  EXPECT_TRUE(Mod_List::ImportDone);
  EXPECT_EQ(ui.Texts(), (std::vector<std::string>{question, ZoneSettingsQuestion(), "Import Complete!"}));
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.Zones[0].ZoneName), "Imported");
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.DataHead.StatusInfoList[0].Content), "Taken");
}

TEST_F(ListDialogHandlers, EveryBoxEmptyStillCompletes) {
  Frm_Import::Handlers h;
  h.TextBox1[4] = "  ";
  ModPreFile::GetCurAllData();
  const Frm_Import::Outcome o = h.Command_Import_Click(Shown::Talk());
  EXPECT_TRUE(o.unload);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Import Complete!"});
  EXPECT_TRUE(Data == FileData);
}

TEST_F(ListDialogHandlers, FilesNotTakenOverAreNamedAndTheDialogStays) {
  // Each bad file alone changes nothing; beside a good file, the good one is taken over.
  const std::string missing = dir / "missing.CSV";
  const std::string refused = File("refused.CSV", "\"nothing\"\r\n\"1\"\r\n");
  const std::string unreadable = File("locked.CSV", kStatus);
  ::chmod(unreadable.c_str(), 0);
  std::string probe;
  const bool canLock = !Paths::ReadFile(unreadable, probe);
  for (const std::string& bad : {missing, refused, unreadable}) {
    if (bad == unreadable && !canLock) continue;  // root reads every file
    SCOPED_TRACE(bad);
    FillConsistent(Data);
    ModPreFile::GetCurAllData();
    ui.Clear();
    Frm_Import::Handlers alone;
    alone.TextBox1[13] = bad;
    Frm_Import::Outcome o = alone.Command_Import_Click(Shown::Talk());
    EXPECT_FALSE(o.unload);
    EXPECT_TRUE(Data == FileData);
    EXPECT_EQ(Count(ui.Texts(), "Import Complete!"), 0);
    EXPECT_EQ(ui.Texts().back(), Mod_List::NotImportedMessage({bad}));

    ui.Clear();
    Frm_Import::Handlers mixed;
    mixed.TextBox1[2] = File("z.CSV", kZones);
    mixed.TextBox1[13] = bad;
    o = mixed.Command_Import_Click(Shown::Talk());
    EXPECT_FALSE(o.unload);
    EXPECT_TRUE(o.dataChanged);
    EXPECT_EQ(ModShowFreFun::RTrimNul(Data.Zones[0].ZoneName), "Imported");
    EXPECT_EQ(ModShowFreFun::RTrimNul(Data.DataHead.StatusInfoList[0].Content),
              ModShowFreFun::RTrimNul(FileData.DataHead.StatusInfoList[0].Content));
    EXPECT_EQ(ui.Texts().back(), Mod_List::NotImportedMessage({bad}));
  }
  ::chmod(unreadable.c_str(), 0644);
}

TEST_F(ListDialogHandlers, ConflictListIsOfferedOnlyAfterARunThatMetOne) {
  struct Case {
    const char* zones;
    std::deque<UI::Answer> answers;
    bool offered, show, unload;
  } cases[] = {
      {kZones, {}, false, false, true},
      // Yes to the lists replaced, Yes to go on, Yes to renaming, Yes to the settings that lose
      // Zone A, OK to the completion, then Yes/No to the offer.
      {kZonesTwice, {UI::Answer::Yes, UI::Answer::Yes, UI::Answer::Yes, UI::Answer::Yes, UI::Answer::OK, UI::Answer::Yes}, true, true, true},
      {kZonesTwice, {UI::Answer::Yes, UI::Answer::Yes, UI::Answer::Yes, UI::Answer::Yes, UI::Answer::OK, UI::Answer::No}, true, false, true},
      // No stops the run: the offer comes all the same, the dialog stays.
      {kZonesTwice, {UI::Answer::Yes, UI::Answer::No, UI::Answer::Yes}, true, true, false},
  };
  for (const Case& c : cases) {
    ui.Clear();
    ui.answers = c.answers;
    Frm_Import::Handlers h;
    h.TextBox1[2] = File("z.CSV", c.zones);
    const Frm_Import::Outcome o = h.Command_Import_Click(Shown::Talk());
    EXPECT_EQ(Count(ui.Texts(), "T99011"), c.offered ? 1 : 0);
    EXPECT_EQ(o.showConflicts, c.show);
    EXPECT_EQ(o.unload, c.unload);
    EXPECT_EQ(o.dataChanged, c.unload);
    EXPECT_EQ(Mod_List_Conflict::ConflictCount, c.offered ? 1 : 0);
  }
}

TEST_F(ListDialogHandlers, ListSetImportAfterItsQuestion) {
  File("T29112.CSV", kZones);
  const std::string set = File("set.LST", "1\r\n2,\"T29112.CSV\"\r\n");
  Frm_Import::Handlers h;
  const std::string zoneBefore = ModShowFreFun::RTrimNul(Data.Zones[0].ZoneName);
  // Cancelled dialog and No: nothing imported, the dialog stays.
  ui.files = {std::nullopt, set};
  ui.answers = {UI::Answer::No};
  EXPECT_FALSE(h.Command_List_Click(Shown::Talk()).unload);
  EXPECT_FALSE(h.Command_List_Click(Shown::Talk()).unload);
  const std::string question = "T29101(L)\n" + set + "\n" + ListDialogs::ImportQuestion({2});
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{question});
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.Zones[0].ZoneName), zoneBefore);
  EXPECT_NE(zoneBefore, "Imported");
  // Yes imports every file the set names.
  ui.Clear();
  ui.files = {set};
  ui.answers = {UI::Answer::Yes};
  const Frm_Import::Outcome o = h.Command_List_Click(Shown::Talk());
  EXPECT_TRUE(o.unload);
  EXPECT_TRUE(o.dataChanged);
  EXPECT_EQ(ui.Texts(), (std::vector<std::string>{question, ZoneSettingsQuestion(), "Import Complete!"}));
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.Zones[0].ZoneName), "Imported");
  // A set with no entry says so and changes nothing.
  ui.Clear();
  FillConsistent(Data);
  ModPreFile::GetCurAllData();
  ui.files = {File("empty.LST", "0\r\n")};
  ui.answers = {UI::Answer::Yes};
  EXPECT_FALSE(h.Command_List_Click(Shown::Talk()).unload);
  ASSERT_EQ(ui.Texts().size(), 2u);
  EXPECT_NE(ui.Texts()[1].find("names no file"), std::string::npos);
  EXPECT_TRUE(Data == FileData);
}

TEST_F(ListDialogHandlers, PathsWithNonAsciiCharactersRoundTrip) {
  std::filesystem::create_directory(dir.path() / "Listen äöü");
  const std::string path = dir / "Listen äöü/Zonen-ß.CSV";
  Frm_Export::Handlers out;
  ui.files = {path};
  out.Command1_Click(2, Shown::Talk());
  EXPECT_TRUE(out.Command_Export_Click(Shown::Talk()));
  const std::string name = ModShowFreFun::RTrimNul(Data.Zones[0].ZoneName);
  Data.Zones[0].ZoneName.Set("Changed");
  Frm_Import::Handlers in;
  ui.files = {path};
  in.CommandButton1_Click(2);
  EXPECT_TRUE(in.Command_Import_Click(Shown::Talk()).unload);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.Zones[0].ZoneName), name);
}

}  // namespace
