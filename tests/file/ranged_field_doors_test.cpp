// A channel setting the radio keeps narrower than its record member holds the one range of its
// field row at every door a value comes in or goes out by: a file opened resets a value beyond
// it to 0 and says so, the CSV import takes such a value as none, and the radio encoder refuses
// it by name instead of letting the radio's bits change it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exchange/list_import_fixture.h"
#include "file/container.h"
#include "image/codec_common.h"
#include "image/comm.h"
#include "image/list_codecs.h"
#include "model/codeplug.h"
#include "model/current_file.h"
#include "model/model_identity.h"
#include "model/prefile.h"
#include "model/stored_form.h"
#include "support/scripted_ui.h"
#include "support/scratch_dir.h"
#include "support/shown.h"
#include "support/version_fixture.h"

namespace {

struct RangedSetting {
  const char* name;             // its field row's name, as warnings and refusals say it
  int64_t lo, hi;               // what the radio keeps
  StoredForm::ValueRange row;   // what the field row says
  void (*set)(ChannelData&, int64_t);
  int64_t (*get)(const ChannelData&);
  const char* column;           // its CSV column, in the fixture language
  std::string (*text)(int64_t); // the column's text for a stored value
};

template <auto M>
StoredForm::ValueRange RowRange() {
  return StoredForm::RangeOf(StoredForm::FieldOf<M>());
}

const RangedSetting kSettings[] = {
    // three bits; written 1-based
    {"DigiAprsUpNum", 0, 7, RowRange<&ChannelData::DigiAprsUpNum>(),
     [](ChannelData& c, int64_t v) { c.DigiAprsUpNum = static_cast<uint8_t>(v); },
     [](const ChannelData& c) { return int64_t{c.DigiAprsUpNum}; }, "T20154",
     [](int64_t v) { return std::to_string(v + 1); }},
    // a signed byte; written in tenths
    {"Offset_Fre_Ex", -128, 127, RowRange<&ChannelData::Offset_Fre_Ex>(),
     [](ChannelData& c, int64_t v) { c.Offset_Fre_Ex = static_cast<int16_t>(v); },
     [](const ChannelData& c) { return int64_t{c.Offset_Fre_Ex}; }, "T20012",
     [](int64_t v) { return std::to_string(v * 10); }},
};

// The values at either end of the range, kept; those just beyond, not.
struct Value {
  int64_t v;
  bool kept;
};
std::vector<Value> ValuesAround(const RangedSetting& s) {
  return {{s.lo, true}, {s.hi, true}, {s.lo - 1, false}, {s.hi + 1, false}};
}

class RangedFieldDoors : public ::testing::Test {
 protected:
  void SetUp() override {
    ModMain::InitModelIdentity();
    ModPreFile::NewFileData();
    ui_.Clear();
  }
  void TearDown() override { ModPreFile::NewFileData(); }

  UI::ScriptedUI ui_;
  TestSupport::ScratchDir dir_;
};

TEST_F(RangedFieldDoors, TheFieldRowSaysWhatTheRadioKeeps) {
  for (const RangedSetting& s : kSettings) {
    EXPECT_EQ(s.row.lo, s.lo) << s.name;
    EXPECT_EQ(s.row.hi, s.hi) << s.name;
  }
}

// What became of a value that came through a door: the value the record then holds (none: the
// door refused it) and what was said (a warning or the refusal; empty: nothing).
struct Outcome {
  std::optional<int64_t> value;
  std::string said;
};

// A file holding the value in channel 1, opened.
Outcome ThroughAnOpen(const RangedSetting& s, int64_t v, const TestSupport::ScratchDir& dir, UI::ScriptedUI& ui) {
  ModPreFile::NewFileData();
  auto source = std::make_unique<CodeplugData>(Data);
  source->CHs[0].Valid = 1;
  s.set(source->CHs[0], v);
  const std::string path = dir / "ranged.rdt";
  VersionFixture::WriteFile(path, VersionFixture::Container("V1050", VersionFixture::WriteImage(*source, 1050)));
  source.reset();
  ui.Clear();
  ModPreFile::CurFileName = path;
  if (Shown::OpenDataFile(1) == 0) return {std::nullopt, ::testing::PrintToString(ui.Texts())};
  EXPECT_LE(ui.messages.size(), 1u) << ::testing::PrintToString(ui.Texts());
  return {s.get(Data.CHs[0]), ui.messages.empty() ? "" : ui.messages[0].text};
}

// A CSV line with the value in the setting's column, imported into channel 3.
Outcome ThroughTheCsvImport(const RangedSetting& s, int64_t v, const TestSupport::ScratchDir& dir, UI::ScriptedUI& ui) {
  CsvFixture::Scope scope;
  CsvFixture::Fill(Data);
  Mod_List_Fun::ResetImportLists();
  const std::string file = std::string("\"T10000\",\"T20001\",\"T20010\",\"") + s.column +
                           "\"\r\n\"3\",\"Ch\",\"145.5\",\"" + s.text(v) + "\"\r\n";
  ui.Clear();
  if (!Mod_List::ImportFromFile(0, ImportFixture::Write(dir, "ranged.CSV", file), Shown::Talk()))
    return {std::nullopt, ::testing::PrintToString(ui.Texts())};
  const ChannelData& ch = Mod_ListPort::ImportData().CHs[2];
  EXPECT_EQ(ch.Valid, 1);
  return {s.get(ch), ui.messages.empty() ? "" : ui.messages[0].text};
}

// A channel holding the value, encoded for the radio and decoded back.
Outcome ThroughTheRadioEncoder(const RangedSetting& s, int64_t v, const TestSupport::ScratchDir&, UI::ScriptedUI&) {
  ModPreFile::NewFileData();
  ModComm::ClearCommData();
  ChannelData ch = Data.CHs[0];
  ch.Valid = 1;
  s.set(ch, v);
  try {
    ModComm::SetDataByChannel(ch, ModComm::ChannelAddress(1));
  } catch (const ModComm::Codec::OutsideRange& e) {
    return {std::nullopt, e.what()};
  }
  ChannelData back = Data.CHs[0];
  EXPECT_TRUE(ModComm::GetChannelFromData(back, ModComm::ChannelAddress(1)));
  return {s.get(back), ""};
}

TEST_F(RangedFieldDoors, EveryDoorKeepsTheRangeAndTakesAValueBeyondItByItsRule) {
  struct Door {
    const char* name;
    Outcome (*pass)(const RangedSetting&, int64_t, const TestSupport::ScratchDir&, UI::ScriptedUI&);
    // A value beyond the range: what the record then holds, and what is said (its start
    // names the setting as "%s"; empty: nothing).
    std::optional<int64_t> beyond;
    const char* saidBeyond;
  } doors[] = {
      // reset with the open's one warning about values out of range
      {"open", &ThroughAnOpen, 0, "Channel 1: %s"},
      // the import's rule for a value out of range: none, without a word
      {"CSV import", &ThroughTheCsvImport, 0, ""},
      // refused by name, never stored as another value
      {"radio encoder", &ThroughTheRadioEncoder, std::nullopt, "%s: "},
  };
  for (const Door& door : doors) {
    for (const RangedSetting& s : kSettings) {
      for (const Value& k : ValuesAround(s)) {
        SCOPED_TRACE(std::string(door.name) + ", " + s.name + " " + std::to_string(k.v));
        const Outcome got = door.pass(s, k.v, dir_, ui_);
        if (k.kept) {
          EXPECT_EQ(got.value, k.v);
          EXPECT_EQ(got.said, "");
          continue;
        }
        EXPECT_EQ(got.value, door.beyond);
        std::string said = door.saidBeyond;
        if (const std::size_t at = said.find("%s"); at != std::string::npos) said.replace(at, 2, s.name);
        if (said.empty()) EXPECT_EQ(got.said, "");
        else EXPECT_NE(got.said.find(said), std::string::npos) << got.said;
      }
    }
  }
}

}  // namespace
