// A codeplug exported and read back into a new codeplug gives back every field that the
// files carry: the files written again from the imported data equal the first ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <memory>
#include <cmath>

#include "exchange/list_conflicts.h"
#include "exchange/list_dialogs.h"
#include "exchange/list_files.h"
#include "exchange/list_import_settings.h"
#include "list_import_fixture.h"
#include "platform/paths.h"
#include "support/full_codeplug.h"
#include "platform/numfmt.h"
#include "model/conversions.h"
#include "model/model_identity.h"
#include "file/change_test.h"
#include "lists/friends.h"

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
  ASSERT_TRUE(Mod_ListExport::ExportToFileList(first / "set.LST", Shown::Talk()).ok);
  const auto before = ReadAll(first.path());

  ModInitData::InitAllData();
  ui.Clear();
  const Mod_List::RunResult r = Mod_List::RunListSetImport(first / "set.LST", Shown::Talk());
  EXPECT_TRUE(r.completed);
  EXPECT_FALSE(r.conflictsMet);
  // The new codeplug's settings point at its own entries (its first channels, roaming zone, FM
  // and air-band channels), which the set replaces: they are named, then the import completes.
  const auto texts = ui.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].rfind("T99426\nAlarm settings: analog channel: " + ListDialogs::PlainCaption(0) + " \"Channel 1\" T99434\n", 0), 0u)
      << texts[0];
  EXPECT_EQ(texts[1], "Import Complete!");

  ASSERT_TRUE(Mod_ListExport::ExportToFileList(second / "set.LST", Shown::Talk()).ok);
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
    ASSERT_TRUE(Mod_ListExport::ExportToFile(type, path, Shown::Talk()).ok);
    const std::string before = Mod_ListExport::BuildListFile(type);
    std::array<std::string, 22> paths{};
    paths[static_cast<std::size_t>(type)] = path;
    EXPECT_TRUE(Mod_List::RunImport(paths, Shown::Talk()).completed);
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
  ASSERT_TRUE(Mod_ListExport::ExportToFile(5, contacts, Shown::Talk()).ok);
  ASSERT_TRUE(Mod_ListExport::ExportToFile(20, am, Shown::Talk()).ok);
  ASSERT_TRUE(Mod_ListExport::ExportToFile(14, keys, Shown::Talk()).ok);
  EXPECT_TRUE(RunFiles({{5, contacts}, {14, keys}, {20, am}}).completed);
  EXPECT_EQ(Data.Contacts[0].MyFriend, 0);
  EXPECT_EQ(Data.AMs[0].Valid, 1);
  EXPECT_DOUBLE_EQ(Data.AMs[0].RxFre, 118.1);
  EXPECT_EQ(Data.AMs[1].Valid, 0);
  EXPECT_EQ(Data.DataHead.OneKeyList[0].Call_ID_Index, -1);
}

// The property over random codeplugs: full lists (every entry in use where the list is
// counted), Western letters beyond ASCII in the names, frequencies and codes anywhere in their
// ranges. For every list type: its export imports back to the same data, and exports to the
// same file again. The database keeps a few thousand of its entries so the run stays short;
// the full-size lists of every type make it one of the longer tests (about half a minute
// under the sanitizers on a busy machine).
TEST(ListRoundTripProperty, RandomFullListsOfEveryTypeReadBackTheSame) {
  CsvFixture::Scope scope;
  UI::ScriptedUI ui;
  TestSupport::ScratchDir dir;
  for (int i = 0; i < 5; ++i) Mod_Extended::ExtendedFlags[static_cast<std::size_t>(i)] = 1;   // every column written
  for (const uint32_t seed : {11u}) {
    SCOPED_TRACE(seed);
    TestSupport::MakeFullCodeplug(Data, seed);
    Data.RX_Contacts.Reset(ContactBlank::kFree);
    for (std::size_t i = 0; i < 3000; ++i) TestSupport::MakeDatabaseContact(Data.RX_Contacts.Mutable(i), seed, static_cast<uint32_t>(i));
    // The data as the editors keep them: names and radio IDs (per call type) once in the
    // contact list, ring settings the list has texts for, the DMR mode byte as the channel's
    // flags show it, and the friend marks of the database as the contact list makes them.
    std::set<std::pair<int32_t, int>> ids;
    std::set<std::u16string> names;
    for (std::size_t i = 0; i < Data.Contacts.size(); ++i) {
      Contact& c = Data.Contacts[i];
      if (c.Valid <= 0) continue;
      if (!ids.insert({c.Code, c.Call_Type}).second) {
        c.Code = static_cast<int32_t>(1000000 + i);
        ids.insert({c.Code, c.Call_Type});
      }
      if (!names.insert(std::u16string(ModShowFreFun::RTrimNulView(c.Name.raw()))).second)
        c.Name.Set(std::string_view("Contact " + std::to_string(i)));
      c.Ring %= 3;   // the ring settings the list has texts for
    }
    auto toneKept = [](int16_t type, int16_t& ctcss, int16_t& dcs) {   // the code of the tone type only
      if (type != 1) ctcss = 0;
      if (type != 2) dcs = 0;
    };
    for (ChannelData& c : Data.CHs) {
      if (c.TDMA == 0 && c.simplex <= 1) c.set_tdma_item_en = c.simplex == 1 ? 0 : 1;
      toneKept(c.Dec_Type, c.Dec_CTCSS, c.Dec_DCS);
      toneKept(c.Enc_Type, c.Enc_CTCSS, c.Enc_DCS);
    }
    for (std::size_t i = 0; i < 3000; ++i) Data.RX_Contacts.Mutable(i).Ring %= 3;   // the list's ring settings
    Mod_Friend::Build_Friend_List();
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
    static const char16_t kWestern[] = u"\u00c4\u00d6\u00dc\u00e4\u00f6\u00fc\u00df\u00e9\u00e8\u00e7\u00f1\u00c5\u00f8";
    auto accent = [&](auto& text) {   // the first letter replaced: names stay distinct
      std::u16string t(ModShowFreFun::RTrimNulView(text.raw()));
      if (t.empty()) return;
      t[0] = kWestern[pick(13)];
      text.Set(std::u16string_view(t));
    };
    auto on50Hz = [](double mhz) { return *NumFmt::ParseNumber(NumFmt::Format(std::round(mhz * 20000.0) / 20000.0, "#0.00000")); };
    for (std::size_t i = 0; i < 4000; ++i) {
      ChannelData& c = Data.CHs[i];
      if (c.Valid <= 0) continue;
      if (pick(3) == 0) accent(c.Name);
      const int band = static_cast<int>(i % 2);
      const double low = ModMain::RxFreLow[static_cast<std::size_t>(band)], high = ModMain::RxFreHigh[static_cast<std::size_t>(band)];
      c.RX_Fre = on50Hz(low + (high - low) * (rng() % 100000) / 100000.0);
      c.CC = static_cast<int16_t>(pick(16));
      c.Power = static_cast<int16_t>(pick(4));
    }
    for (Contact& c : Data.Contacts)
      if (c.Valid > 0 && pick(4) == 0) accent(c.Name);
    for (Zone& z : Data.Zones)
      if (z.Valid > 0 && pick(2) == 0) accent(z.ZoneName);
    for (CommunicationUnit& u : Data.CBs)
      if (u.Valid > 0 && pick(2) == 0) accent(u.CBName);
    for (int type = 0; type < 22; ++type) {
      SCOPED_TRACE(type);
      const std::string path = dir / ("t" + std::to_string(type) + ".CSV");
      const auto before = std::make_unique<CodeplugData>(Data);
      ui.Clear();
      ASSERT_TRUE(Mod_ListExport::ExportToFile(type, path, Shown::Talk()).ok);
      EXPECT_TRUE(ui.Texts().empty());   // every text fits the code page
      const std::string once = Mod_ListExport::BuildListFile(type);
      std::array<std::string, 22> paths{};
      paths[static_cast<std::size_t>(type)] = path;
      EXPECT_TRUE(Mod_List::RunImport(paths, Shown::Talk()).allTaken) << (ui.Texts().empty() ? "" : ui.Texts().front());
      EXPECT_EQ(FirstDifference(once, Mod_ListExport::BuildListFile(type)), "");
      // The data read back are the data written. Channels and contacts are compared whole too;
      // only what their import derives again is taken as the import left it: the working
      // positions of the channels, the friend marks, and the references that other lists and
      // the settings hold into them (resolved again by name, and the random group lists name
      // contacts of every call type, which the group list editor would not take).
      auto expected = std::make_unique<CodeplugData>(*before);
      if (type == 0 || type == 5) {
        expected->GCalls = Data.GCalls;
        expected->DataHead = Data.DataHead;
        for (std::size_t i = 0; i < kChannelSlots; ++i) {
          expected->CHs[i].Call_ID_Index = Data.CHs[i].Call_ID_Index;
          expected->CHs[i].GroupID_Index = Data.CHs[i].GroupID_Index;
        }
        for (std::size_t i = 0; i < kContacts; ++i) expected->Contacts[i].MyFriend = Data.Contacts[i].MyFriend;
      }
      EXPECT_TRUE(ModPreFile::SameForChangeTest(Data, *expected));
      if (type == 0) { EXPECT_EQ(Data.CHs[5].Call_ID, before->CHs[5].Call_ID); }
    }
  }
}

}  // namespace

namespace {

// A line of a list file with its fields quoted again the way the export quotes them.
std::string QuotedLine(int type, std::string_view line, const std::function<void(std::vector<std::string>&)>& edit) {
  Notices notes;
  Mod_list_LineStr::SplitCsvLine(line, type, notes);
  std::vector<std::string> fields(Mod_list_LineStr::ImportFields.begin(),
                                  Mod_list_LineStr::ImportFields.begin() + Mod_list_LineStr::ImportFieldCount);
  edit(fields);
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    std::string f;
    for (char c : fields[i]) f += c == '"' ? std::string("\"\"") : std::string(1, c);
    out += (i ? ",\"" : "\"") + f + "\"";
  }
  return out;
}

}  // namespace

// The property over random edits of the lists that others refer to (channels, radio IDs, scan
// lists, contacts, receive group lists, roaming channels and zones): a file that renames or
// removes entries, imported alone, never changes another list without a word. Every other list
// exports as before, or was named in what the run showed (the question about the members it
// loses, answered Yes); a refused file leaves every list as it was.
TEST(ListReferenceProperty, RenamesAndRemovalsNeverChangeAnotherListSilently) {
  CsvFixture::Scope scope;
  UI::ScriptedUI ui;
  TestSupport::ScratchDir dir;
  std::mt19937 rng(20261214u);
  const int referenced[] = {0, 1, 3, 5, 8, 17, 18};
  int refused = 0, asked = 0, taken = 0;
  for (int round = 0; round < 60; ++round) {
    const int type = referenced[rng() % std::size(referenced)];
    SCOPED_TRACE("round " + std::to_string(round) + ", list type " + std::to_string(type));
    CsvFixture::FillConsistent(Data);
    std::array<std::string, 22> before;
    for (int t = 0; t < 22; ++t) before[static_cast<std::size_t>(t)] = Mod_ListExport::BuildListFile(t);
    // The settings that point at entries of the lists (alarm channels, work zones, ...).
    const auto settings = Mod_ListPort::SettingRefList();
    std::vector<std::string> settingEntries;
    for (std::size_t n = 0; n < settings.size(); ++n) settingEntries.push_back(Mod_ListPort::SettingRefEntry(n));
    const auto live = std::make_unique<CodeplugData>(Data);
    // The name's field, from the header.
    const std::string& text = before[static_cast<std::size_t>(type)];
    std::vector<std::string> lines;
    for (std::size_t from = 0; from < text.size();) {
      const std::size_t end = text.find("\r\n", from);
      lines.push_back(text.substr(from, end - from));
      from = end + 2;
    }
    ASSERT_GE(lines.size(), 2u);
    int namePos = -1;
    {
      Notices notes;
      Mod_list_LineStr::SplitCsvLine(lines[0], type, notes);
      for (int p = 0; p < Mod_list_LineStr::ImportFieldCount && namePos < 0; ++p)
        if (Mod_ListPort::MatchHeaderField(type, Mod_list_LineStr::ImportFields[static_cast<std::size_t>(p)]) ==
            Mod_List_Conflict::NameColumn(type))
          namePos = p;
    }
    ASSERT_GE(namePos, 0);
    // One to three edits of the data lines: a rename or a removal each.
    std::string edits;
    const int count = 1 + static_cast<int>(rng() % 3);
    for (int k = 0; k < count && lines.size() > 1; ++k) {
      const std::size_t at = 1 + rng() % (lines.size() - 1);
      if (rng() % 2 == 0) {
        edits += " removed line " + std::to_string(at + 1);
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
      } else {
        edits += " renamed line " + std::to_string(at + 1);
        lines[at] = QuotedLine(type, lines[at], [&](std::vector<std::string>& f) {
          if (static_cast<std::size_t>(namePos) < f.size()) f[static_cast<std::size_t>(namePos)] = "Renamed" + std::to_string(k);
        });
      }
    }
    SCOPED_TRACE(edits);
    std::string file;
    for (const std::string& l : lines) file += l + "\r\n";
    const std::string path = dir / "edited.CSV";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
    ui.Clear();
    const bool yes = rng() % 2 == 0;
    ui.answers = {yes ? UI::Answer::Yes : UI::Answer::No};
    std::array<std::string, 22> paths{};
    paths[static_cast<std::size_t>(type)] = path;
    const Mod_List::RunResult r = Mod_List::RunImport(paths, Shown::Talk());
    std::string shown;
    for (const std::string& t : ui.Texts()) shown += t + "\n";
    const bool lossAsked = shown.find("T99426") != std::string::npos;
    if (!r.completed || !r.notImported.empty()) {
      // Refused, or No to the question: nothing changed at all.
      EXPECT_TRUE(Data == *live) << shown;
      refused += r.completed ? 1 : 0;
      asked += r.completed ? 0 : 1;
      continue;
    }
    ++taken;
    for (int t = 0; t < 22; ++t) {
      if (t == type || Mod_ListExport::BuildListFile(t) == before[static_cast<std::size_t>(t)]) continue;
      EXPECT_TRUE(lossAsked && yes && shown.find(ListDialogs::PlainCaption(t)) != std::string::npos)
          << "list type " << t << " changed without a word:\n" << shown;
    }
    for (std::size_t n = 0; n < settings.size(); ++n) {
      if (Mod_ListPort::SettingRefEntry(n) == settingEntries[n]) continue;
      EXPECT_TRUE(lossAsked && yes && shown.find("\n" + settings[n].label + ": ") != std::string::npos)
          << settings[n].label << " left \"" << settingEntries[n] << "\" without a word:\n" << shown;
    }
  }
  // The seed reaches every outcome.
  EXPECT_GT(refused, 0);
  EXPECT_GT(asked, 0);
  EXPECT_GT(taken, 0);
}
