// Files of the second variant and of the TW500 through the file dispatch: whole files opened
// over an edited codeplug, the second variant's cut database and its warning, the TW500's
// whole database, and a record the tree cannot carry, which changes nothing. What every
// sibling reader refuses is in sibling_open_refusals_test.cpp.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "file/change_test.h"
#include "file/container.h"
#include "file/data_image.h"
#include "import/sibling_load.h"
#include "import/r440mbii/r440mbii_records.h"
#include "import/r440mbii/r440mbii_tree.h"
#include "import/pxtw5x/sibling_open_support.h"
#include "import/tw500/tw500_tree.h"
#include "import/tw500/tw500_stream.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/current_file.h"
#include "model/init_data.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "model/records/channel.h"
#include "model/records/data_head.h"
#include "model/rx_contacts.h"
#include "support/scratch_dir.h"
#include "support/data_error.h"
#include "support/scripted_ui.h"
#include "support/shown.h"
#include "support/sibling_fixture.h"

namespace {

using SiblingFixture::Entry;
using SiblingFixture::R440mbiiInput;

constexpr std::size_t kTw500Reader = 5;   // places in the dispatch
constexpr std::size_t kR440Reader = 7;

using SiblingOpen::R440mbiiMinimal;

class R440mbiiOpenTest : public SiblingOpen::OpenTest {
 protected:
  void SetUp() override {
    // Small databases keep the tests quick where their size does not matter.
    Start([] { SiblingImport::Reader("TW500").Install(); }, kTw500Reader, 1000);
    SiblingImport::Reader("R440MB2").Install();
    SiblingImport::Registry()[kR440Reader].rxContactEntries = 1000;
    // An unsaved edit on top of the open codeplug.
    Codeplug::CHs(Data)[20].Valid = 1;
    Codeplug::CHs(Data)[20].Name.Set(std::string_view("Unsaved"));
  }
  void TearDown() override {
    OpenTest::TearDown();
    Mod_R440MBII_Data_File::AllocateRxContacts(0);
    Mod_TW500_Data_File::AllocateRxContacts(0);
  }

  std::string File(const std::vector<uint8_t>& block, const std::string& tag, const std::string& name = "x.dat") {
    return WriteFile(block, tag, name);
  }
  std::string File(const R440mbiiInput& in) {
    return File(SiblingFixture::R440mbiiBlock(in), SiblingFixture::Tag(in.version));
  }
  int16_t Open(const std::string& path) { return OpenPath(path); }

  const std::string text302536 = ModFunLang::GetLangText(302536, "OTHER");
};

// A file of every kind of entry the tree carries, and some it does not
// (SiblingOpen::ExpectWholeFile says what it leaves).
R440mbiiInput WholeFile(bool tw) { return SiblingOpen::R440mbiiWholeFile(tw); }

TEST_F(R440mbiiOpenTest, AWholeFileOfEitherGroupOpensOverAnEditedCodeplug) {
  for (bool tw : {false, true}) {
    SCOPED_TRACE(tw ? "TW500" : "second variant");
    ModInitData::InitAllData();
    ModPreFile::IsNewFile = -1;
    redraws = 0;
    SiblingOpen::SetApartWhatTheFileDoesNotCarry();
    Codeplug::CHs(Data)[20].Valid = 1;
    const CodeplugSnapshot kept(Data);
    ui.Clear();

    ASSERT_EQ(Open(File(WholeFile(tw))), 1);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Load File OK"});
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(ModPreFile::IsNewFile, 0);
    EXPECT_FALSE(ModPreFile::IsDataChanged());
    SiblingOpen::ExpectWholeFile(kept);
    EXPECT_EQ(ModPreFile::CurFileName, dir / "x.dat");
  }
}

TEST_F(R440mbiiOpenTest, TheSecondVariantsDatabaseStopsAt199999AndSaysSoOnce) {
  // Room for a few entries beyond the cut; the full 500,000 add nothing here.
  SiblingImport::Registry()[kR440Reader].rxContactEntries = 200010;
  struct Case {
    std::string what;
    std::vector<uint32_t> ids;   // record numbers in file order (entry = ID - 1)
    bool warned;
  };
  const std::vector<Case> cases = {
      {"the last carried entry", {1, 200000}, false},
      {"one entry at 200,000", {200001}, true},
      {"entries beyond, the last filed below", {200002, 200001, 7}, true},
      {"beyond, then at the edge", {200010, 200000}, true},
  };
  for (const Case& c : cases) {
    ModInitData::InitAllData();
    ui.Clear();
    R440mbiiInput in = R440mbiiMinimal(false);
    for (uint32_t id : c.ids) in.rxContacts.contacts.push_back({.code = id, .id = id, .name = "C"});
    ASSERT_EQ(Open(File(in)), 1) << c.what;
    std::vector<std::string> expected;
    if (c.warned) expected.push_back(text302536);
    expected.push_back("Load File OK");
    EXPECT_EQ(ui.Texts(), expected) << c.what;
    const auto& rx = std::as_const(Codeplug::RX_Contacts(Data));
    for (uint32_t id : c.ids) {
      if (id <= 200000) {
        EXPECT_EQ(rx[id - 1].Valid, 1) << c.what << " " << id;
        EXPECT_EQ(static_cast<uint32_t>(rx[id - 1].Code), id) << c.what;
      } else if (id - 1 < rx.size()) {
        EXPECT_LE(rx[id - 1].Valid, 0) << c.what << " " << id;
      }
    }
  }
}

TEST_F(R440mbiiOpenTest, TheTw500sWholeDatabaseArrivesWithoutWarning) {
  SiblingImport::Registry()[kTw500Reader].rxContactEntries = 300000;
  R440mbiiInput in = R440mbiiMinimal(true);
  const std::vector<uint32_t> ids = {300000, 1, 200001, 250001, 199999};
  for (uint32_t id : ids) in.rxContacts.contacts.push_back({.code = id, .id = id, .name = "T"});
  ASSERT_EQ(Open(File(in)), 1);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Load File OK"});
  const auto& rx = std::as_const(Codeplug::RX_Contacts(Data));
  for (uint32_t id : ids) {
    EXPECT_EQ(rx[id - 1].Valid, 1) << id;
    EXPECT_EQ(static_cast<uint32_t>(rx[id - 1].Code), id);
  }
}

TEST_F(R440mbiiOpenTest, ARecordTheTreeCannotCarryChangesNothing) {
  ModMain::BandType = 3;
  ModMain::BandStr = Mod_Band::GetBandStr(3);
  ModMain::ParseBandString();
  for (bool tw : {false, true}) {
    SCOPED_TRACE(tw ? "TW500" : "second variant");
    ASSERT_TRUE(ModPreFile::IsDataChanged());
    const Before before;

    // A record the tree cannot carry (no file gets one past the parser: put there after it).
    ui.Clear();
    const SiblingImport::SiblingGroup& reader = SiblingImport::Reader(tw ? "TW500" : "R440MB2");
    SiblingImport::SiblingSteps steps = reader.Steps();
    steps.BuildTree = [tw, build = steps.BuildTree](Notices& notes) {
      auto& zone = (tw ? Mod_TW500_Data_File::Data() : Mod_R440MBII_Data_File::Data()).Zones[249];
      zone.Valid = 1;
      zone.CHs = -32768;
      build(notes);
    };
    SiblingImport::InstallSiblingReader(reader.Name(), reader.Checks(), steps, [tw](int32_t n) {
      if (tw) Mod_TW500_Data_File::AllocateRxContacts(static_cast<std::size_t>(n));
      else Mod_R440MBII_Data_File::AllocateRxContacts(static_cast<std::size_t>(n));
    });
    EXPECT_EQ(Open(File(WholeFile(tw))), 0);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{text99113});
    ExpectUnchanged(before, "tree failure");
    reader.Install();
  }
}

}  // namespace
