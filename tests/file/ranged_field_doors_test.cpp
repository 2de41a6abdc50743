// A channel setting the radio keeps narrower than its record member holds the one range of its
// field row at every door a value comes in or goes out by: a file opened resets a value beyond
// it to 0 and says so, the CSV import takes such a value as none, and the radio encoder refuses
// it by name instead of letting the radio's bits change it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "exchange/list_import_fixture.h"
#include "file/container.h"
#include "image/codec_common.h"
#include "image/comm.h"
#include "image/list_codecs.h"
#include "model/codeplug.h"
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

TEST_F(RangedFieldDoors, AnOpenResetsAValueBeyondTheRangeAndSaysSo) {
  for (const RangedSetting& s : kSettings) {
    for (const Value& k : ValuesAround(s)) {
      SCOPED_TRACE(std::string(s.name) + " " + std::to_string(k.v));
      ModPreFile::NewFileData();
      auto source = std::make_unique<CodeplugData>(Data);
      source->CHs[0].Valid = 1;
      s.set(source->CHs[0], k.v);
      const std::string path = dir_ / "ranged.rdt";
      VersionFixture::WriteFile(path, VersionFixture::Container("V1050", VersionFixture::WriteImage(*source, 1050)));
      source.reset();

      ui_.Clear();
      ModPreFile::CurFileName = path;
      ASSERT_NE(Shown::OpenDataFile(1), 0) << ::testing::PrintToString(ui_.Texts());
      if (k.kept) {
        EXPECT_TRUE(ui_.messages.empty()) << ::testing::PrintToString(ui_.Texts());
        EXPECT_EQ(s.get(Data.CHs[0]), k.v);
      } else {
        ASSERT_EQ(ui_.messages.size(), 1u) << ::testing::PrintToString(ui_.Texts());
        EXPECT_EQ(ui_.messages[0].icon, UI::Icon::Warning);
        EXPECT_NE(ui_.messages[0].text.find(std::string("Channel 1: ") + s.name), std::string::npos)
            << ui_.messages[0].text;
        EXPECT_EQ(s.get(Data.CHs[0]), 0);
      }
    }
  }
}

TEST_F(RangedFieldDoors, TheCsvImportTakesAValueBeyondTheRangeAsNone) {
  CsvFixture::Scope scope;
  for (const RangedSetting& s : kSettings) {
    for (const Value& k : ValuesAround(s)) {
      SCOPED_TRACE(std::string(s.name) + " " + std::to_string(k.v));
      CsvFixture::Fill(Data);
      Mod_List_Fun::ResetImportLists();
      const std::string file = std::string("\"T10000\",\"T20001\",\"T20010\",\"") + s.column +
                               "\"\r\n\"3\",\"Ch\",\"145.5\",\"" + s.text(k.v) + "\"\r\n";
      ui_.Clear();
      ASSERT_TRUE(Mod_List::ImportFromFile(0, ImportFixture::Write(dir_, "ranged.CSV", file), Shown::Talk()));
      EXPECT_TRUE(ui_.messages.empty()) << ::testing::PrintToString(ui_.Texts());
      const ChannelData& ch = Mod_ListPort::ImportData().CHs[2];
      EXPECT_EQ(ch.Valid, 1);
      EXPECT_EQ(s.get(ch), k.kept ? k.v : 0);
    }
  }
}

TEST_F(RangedFieldDoors, TheRadioEncoderRefusesAValueBeyondTheRangeByName) {
  for (const RangedSetting& s : kSettings) {
    for (const Value& k : ValuesAround(s)) {
      SCOPED_TRACE(std::string(s.name) + " " + std::to_string(k.v));
      ModComm::ClearCommData();
      ChannelData ch = Data.CHs[0];
      ch.Valid = 1;
      s.set(ch, k.v);
      if (k.kept) {
        EXPECT_NO_THROW(ModComm::SetDataByChannel(ch, ModComm::ChannelAddress(1)));
        ChannelData back = Data.CHs[0];
        ASSERT_TRUE(ModComm::GetChannelFromData(back, ModComm::ChannelAddress(1)));
        EXPECT_EQ(s.get(back), k.v);
      } else {
        try {
          ModComm::SetDataByChannel(ch, ModComm::ChannelAddress(1));
          ADD_FAILURE() << "encoded";
        } catch (const ModComm::Codec::OutsideRange& e) {
          EXPECT_EQ(std::string(e.what()).rfind(std::string(s.name) + ": ", 0), 0u) << e.what();
        }
      }
    }
  }
}

}  // namespace
