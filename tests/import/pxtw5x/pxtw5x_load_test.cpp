// PXTW5X files through the file dispatch: the model names and versions it takes, the digital
// contact database sized before the version check, a whole file opened end to end over an
// edited codeplug, and what a refused block's message says. What every sibling reader refuses
// is in sibling_open_refusals_test.cpp.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "file/change_test.h"
#include "file/container.h"
#include "file/data_image.h"
#include "import/sibling_load.h"
#include "import/pxtw5x/pxtw5x_records.h"
#include "import/standard_tree.h"
#include "model/codeplug_access.h"
#include "model/codeplug_sets.h"
#include "model/conversions.h"
#include "model/current_file.h"
#include "model/init_data.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "model/records/channel.h"
#include "model/records/data_head.h"
#include "model/rx_contacts.h"
#include "support/data_error.h"
#include "support/scratch_dir.h"
#include "support/scripted_ui.h"
#include "support/shown.h"
#include "support/sibling_fixture.h"
#include "import/pxtw5x/sibling_open_support.h"

namespace {

using SiblingFixture::Entry;
using SiblingFixture::Pxtw5xInput;

using SiblingOpen::Pxtw5xMinimal;

class Pxtw5xOpenTest : public SiblingOpen::OpenTest {
 protected:
  void SetUp() override {
    Start([] { SiblingImport::Reader("PXTW5X").Install(); }, kReader, 200000);
    // An unsaved edit on top of the open codeplug.
    Codeplug::CHs(Data)[20].Valid = 1;
    Codeplug::CHs(Data)[20].Name.Set(std::string_view("Unsaved"));
  }
  void TearDown() override {
    OpenTest::TearDown();
    Mod_PXTW5X_Load_File::AllocateRxContacts(0);
  }

  std::string File(const std::vector<uint8_t>& block, const std::string& tag, const std::string& name = "x.dat") {
    return WriteFile(block, tag, name);
  }
  std::string File(const Pxtw5xInput& in) { return File(SiblingFixture::Pxtw5xBlock(in), SiblingFixture::Tag(in.version)); }
  int16_t Open(const std::string& path) { return OpenPath(path); }


  static constexpr std::size_t kReader = 4;   // PXTW5X's place in the dispatch
};

// Its refusals are rows of the sibling models' tables (sibling_open_refusals_test.cpp).
TEST_F(Pxtw5xOpenTest, ModelNamesModelVersionsAndDataVersionsTheReaderTakes) {
  // A small database keeps the sweep quick; its full size has a test of its own.
  SiblingImport::Registry()[kReader].rxContactEntries = 1000;
  struct Taken {
    std::string what;
    Pxtw5xInput in;
  };
  std::vector<Taken> taken = {
      {"model padded with zero bytes", Pxtw5xMinimal(1274)},
      {"model padded with blanks", Pxtw5xMinimal(1274, "PXTW5X  ")},
      {"model version V101", Pxtw5xMinimal(1274, "PXTW5X", "V101")},
      {"model version V102", Pxtw5xMinimal(1274, "PXTW5X", "V102 ")},
  };
  for (int v = 1231; v <= 1274; ++v) taken.push_back({"data version " + std::to_string(v), Pxtw5xMinimal(v)});
  for (const Taken& t : taken) {
    ui.Clear();
    EXPECT_EQ(Open(File(t.in)), 1) << t.what;
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Load File OK"}) << t.what;
  }
}

TEST_F(Pxtw5xOpenTest, TheDatabaseHoldsItsFullSizeOfZeroEntriesBeforeTheVersionCheck) {
  Mod_PXTW5X_Load_File::AllocateRxContacts(3);
  Mod_PXTW5X_Load_File::RX_Contacts()[2].Valid = 1;
  Mod_PXTW5X_Load_File::RX_Contacts()[2].ID = 3;
  EXPECT_EQ(Open(File(SiblingFixture::Pxtw5xBlock(Pxtw5xMinimal(1274)), "V1290")), 0);
  const auto& rx = Mod_PXTW5X_Load_File::RX_Contacts();
  ASSERT_EQ(rx.size(), 200000u);
  std::size_t nonZero = 0;
  for (const auto& c : rx) nonZero += c.ID != 0 || c.Valid != 0 || c.Code != 0;
  EXPECT_EQ(nonZero, 0u);
}

// A file of every kind of entry (SiblingOpen::ExpectWholeFile says what it leaves).
Pxtw5xInput WholeFile() { return SiblingOpen::Pxtw5xWholeFile(); }

TEST_F(Pxtw5xOpenTest, AWholeFileOpensOverAnEditedCodeplug) {
  SiblingOpen::SetApartWhatTheFileDoesNotCarry();
  Codeplug::OptionalExData(Data).AutoRepFreq0 = 150.25;
  Codeplug::AutoRepFreqs(Data)[0] = 1.5;
  const CodeplugSnapshot kept(Data);

  ASSERT_EQ(Open(File(WholeFile())), 1);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Load File OK"});
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(ModPreFile::IsNewFile, 0);
  EXPECT_FALSE(ModPreFile::IsDataChanged());
  SiblingOpen::ExpectWholeFile(kept);
  // The VFOs are not in the file; the unsaved channel is out of use.
  for (std::size_t i : {4000u, 4001u}) EXPECT_LE(Codeplug::CHs(Data)[i].Valid, 0) << i;
  // What this layout carries but the program does not take.
  EXPECT_TRUE(Codeplug::OptionalExData(Data) == Codeplug::OptionalExData(kept.data()));
  EXPECT_TRUE(Codeplug::AutoRepFreqs(Data) == Codeplug::AutoRepFreqs(kept.data()));
  EXPECT_EQ(ModPreFile::CurFileName, dir / "x.dat");
}

TEST_F(Pxtw5xOpenTest, ARefusedBlockSaysWhatFailedAndAtWhichByte) {
  SiblingImport::Registry()[kReader].rxContactEntries = 1000;
  const std::vector<uint8_t> good = SiblingFixture::Pxtw5xBlock(WholeFile());
  std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  std::vector<uint8_t> longer = good;
  longer.insert(longer.end(), {0, 0});
  Pxtw5xInput farChannel = WholeFile();
  farChannel.lists["Channel"].entries.push_back(Entry{.index = 5000, .fields = {{"RX_Fre", 145.5}}});
  Pxtw5xInput farContact = WholeFile();
  farContact.rxContacts.contacts.push_back({.code = 99, .id = 1001, .name = "Far"});

  struct Case {
    const char* what;
    std::vector<uint8_t> block;
    const char* reason;                 // the fault as the message names it
    std::optional<std::size_t> at;      // where the reading stood, when known exactly
  };
  const Case cases[] = {
      {"block cut short", cut, "read past the end", std::nullopt},
      {"bytes after the last section", longer, "2 bytes left after the last section", good.size()},
      {"channel number outside its list", SiblingFixture::Pxtw5xBlock(farChannel), "Channels: index 5000 outside the list",
       std::nullopt},
      {"contact number outside its list", SiblingFixture::Pxtw5xBlock(farContact),
       "Digital contact database: contact number 1001 outside the list", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.Clear();
    EXPECT_EQ(Open(File(c.block, "V1274")), 0);
    const std::vector<std::string> texts = ui.Texts();
    ASSERT_EQ(texts.size(), 1u) << ::testing::PrintToString(texts);
    const std::string& shown = texts[0];
    const std::optional<TestSupport::DataErrorPlace> e = TestSupport::DataErrorWithPlace(shown);
    ASSERT_TRUE(e) << shown;
    EXPECT_THAT(e->what, ::testing::HasSubstr(c.reason));
    EXPECT_EQ(e->of, c.block.size());
    EXPECT_LE(e->at, e->of);
    if (c.at) { EXPECT_EQ(e->at, *c.at); }
  }
}

}  // namespace
