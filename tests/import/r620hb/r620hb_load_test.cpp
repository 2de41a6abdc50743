// R620HB files through the file dispatch: every version of this group's range, the band mode
// taken over with the data only, and the tree's R620HB nodes. What every sibling reader
// refuses is in sibling_open_refusals_test.cpp.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "file/change_test.h"
#include "file/container.h"
#include "file/data_image.h"
#include "import/sibling_load.h"
#include "import/pxtw5x/tree_listing.h"
#include "import/r620hb/r620hb_tree.h"
#include "import/r620hb/r620hb_records.h"
#include "import/r620hb/r620hb_stream.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/current_file.h"
#include "model/init_data.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "model/records/channel.h"
#include "model/records/data_head.h"
#include "support/scratch_dir.h"
#include "support/data_error.h"
#include "support/scripted_ui.h"
#include "support/shown.h"
#include "support/sibling_fixture.h"
#include "import/pxtw5x/sibling_open_support.h"

namespace {

using namespace TreeListing;
using SiblingFixture::Entry;
using SiblingFixture::Pxtw5xInput;

// The data version picks the block's layout and the file's tag, while modelVersion is the text
// stored in the block's "Version" value, so the two vary independently. Band is a parameter
// because the band tests need it and the other tests can leave it at 0.
Pxtw5xInput Minimal(int version, int band = 0, const std::string& modelVersion = "V100") {
  Pxtw5xInput in{.version = version};
  in.values = {{"Model", std::string("R620HB")}, {"Band", int64_t{band}}, {"Version", modelVersion},
               {"ContactPackFlag", int64_t{1}}};
  return in;
}

// Both Open overloads hand back the dispatch's result: 1 for a file taken over, 0 for a refused
// one. SetUp leaves an edit in channel slot 20, so each test starts from data that an open has to
// replace.
class R620hbOpenTest : public SiblingOpen::OpenTest {
 protected:
  void SetUp() override {
    Start([] { SiblingImport::Reader("R620HB").Install(); }, kReader, 1000);
    Codeplug::CHs(Data)[20].Valid = 1;   // an unsaved edit
  }
  void TearDown() override {
    // The reader's contact storage belongs to its namespace and not to the fixture, so its size
    // would carry over into the next test if it were not set back to zero entries here.
    OpenTest::TearDown();
    Mod_R620HB_Load_File::AllocateRxContacts(0);
  }
  // The tag is given apart from the block, so a block built by hand, such as one with an extra
  // byte, can still be opened under a chosen data version.
  int16_t Open(const std::vector<uint8_t>& block, const std::string& tag) {
    return OpenPath(WriteFile(block, tag, "r620.dat"));
  }
  int16_t Open(const Pxtw5xInput& in) { return Open(SiblingFixture::R620hbBlock(in), SiblingFixture::Tag(in.version)); }

  // Counted from 0, after R610HB, PX-TW5 and R150HB.
  static constexpr std::size_t kReader = 3;   // R620HB's place in the dispatch
};

// Its refusals are rows of the sibling models' tables (sibling_open_refusals_test.cpp).
TEST_F(R620hbOpenTest, EveryDataVersionOfThisGroupOpens) {
  // All 65 versions, both ends included, open one after another in the same fixture, so each open
  // also runs over what the one before it left behind.
  for (int v = 1231; v <= 1295; ++v) {
    ui.Clear();
    EXPECT_EQ(Open(Minimal(v)), 1) << v;
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Load File OK"}) << v;
  }
}

TEST_F(R620hbOpenTest, TheFilesBandModeComesWithItsDataOnly) {
  SiblingOpen::SetBand(2);
  Pxtw5xInput in = Minimal(1295, 5);
  in.lists["Channel"].entries = {Entry{.index = 0, .fields = {{"RX_Fre", 145.5}, {"Name", std::string("Ch")}}}};

  // A failed parse and a refused conversion leave the band as it was.
  std::vector<uint8_t> longer = SiblingFixture::R620hbBlock(in);
  // The parser has to end exactly at the block's last byte, so a single byte too many is enough to
  // refuse a block that is otherwise valid.
  longer.push_back(0);
  EXPECT_EQ(Open(longer, "V1295"), 0);
  Pxtw5xInput refused = in;
  // 40000 is above 32767, the largest signed 16-bit value. The block itself still parses, so this
  // refusal comes from the later conversion and not from the stream.
  refused.lists["OneKey.OneKeys"].entries = {Entry{.index = 0, .fields = {{"CallList", int64_t{40000}}}}};
  EXPECT_EQ(Open(refused), 0);
  // The messages are not cleared between the two opens, so this also checks their order: the data
  // error of the parse first, then the general text of the refused conversion.
  EXPECT_THAT(ui.Texts(), ::testing::ElementsAre(TestSupport::IsDataError(), text99113));
  EXPECT_EQ(ModMain::BandType, 2);
  EXPECT_EQ(ModMain::BandStr, Mod_Band::GetBandStr(2));
  EXPECT_EQ(Codeplug::DataHead(Data).Band, 2);
  EXPECT_EQ(redraws, 0);

  // A code that is no band mode of this program: the import goes on, the band stays.
  ui.Clear();
  in.values["Band"] = int64_t{25};
  EXPECT_EQ(Open(in), 1);
  EXPECT_EQ(ModMain::BandType, 2);
  EXPECT_EQ(Codeplug::DataHead(Data).Band, 2);

  // A band mode: taken over with the data, its text and limits following.
  ui.Clear();
  in.values["Band"] = int64_t{5};
  // The open with code 25 succeeded as well, so its redraw must not count towards the one expected
  // below.
  redraws = 0;
  EXPECT_EQ(Open(in), 1);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Load File OK"});
  EXPECT_EQ(redraws, 1);   // caption and grids
  SiblingOpen::ExpectBandTaken(5);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::CHs(Data)[0].Name), "Ch");
  // The adopted data now counts as the file's own, so the edit made in SetUp is no longer pending.
  EXPECT_FALSE(ModPreFile::IsDataChanged());
}

TEST_F(R620hbOpenTest, TheTreeIsThePxtw5xTreeWithItsThreeChanges) {
  Pxtw5xInput in = Minimal(1295, 10);
  in.values["Option.ComVersion"] = int64_t{3};
  in.values["Option.bkpic"] = int64_t{7};
  in.values["Option.SctTxTalkAliasEn"] = int64_t{1};
  in.lists["Channel"].entries = {Entry{.index = 0, .fields = {{"roam_forbid", int64_t{1}}, {"Ext1271", int64_t{2}},
                                                             {"Ext1272", int64_t{3}}, {"mul_emg", int64_t{255}},
                                                             {"random_emg", int64_t{4}}, {"Ext1292", int64_t{9}}}}};
  // Parser and conversion run here without the dispatch, so the test fills in the buffer, the
  // version and the contact storage itself. The order matters: the parser reads all three, and the
  // tree is built from the records that the parser leaves.
  Mod_FileVersion::FileData_Buf = SiblingFixture::R620hbBlock(in);
  Mod_FileVersion::FileData_Ver = "V1295";
  Mod_R620HB_Load_File::AllocateRxContacts(1000);
  ASSERT_TRUE(Shown::Showing(Mod_R620HB_Load_File::Get_FileData_Ver));
  Mod_R620HB_Data_TO_Standard::Data_TO_Standard();

  EXPECT_EQ(TopNodes().size(), 27u);
  EXPECT_EQ(At(Top("Band")).second,
            "UHF{Rx(400 - 480 MHz) Tx(420 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}");
  const Listing option = Children(Top("Option"));
  ASSERT_EQ(option.size(), 154u);
  // The seven nodes before the last one: with 154 children these are indices 146 to 152. The last,
  // ExTxTalkAliasName, is checked by itself below.
  const Listing end(option.end() - 8, option.end() - 1);
  EXPECT_EQ(Names(end), (std::vector<std::string>{"FixTimeMute", "ComVersion", "bkpic", "SctTxTalkAliasEn",
                                                  "SctTxTalkAliasKind", "SctRxTalkAliasDis", "SctTalkAliasForm"}));
  EXPECT_EQ(end[1].second, "3");
  EXPECT_EQ(end[2].second, "7");
  EXPECT_EQ(option.back().first, "ExTxTalkAliasName");
  const Listing ch = Children(Child(Top("Channel"), "CH"));
  ASSERT_EQ(ch.size(), 54u);
  // The inputs Ext1271 and Ext1272 show up under the record's names, set_tdma_item_en and
  // NormalEmgCode. Ext1292 was set to 9 too, but has no node among these five.
  EXPECT_EQ(Listing(ch.end() - 5, ch.end()), (Listing{{"roam_forbid", "1"}, {"set_tdma_item_en", "2"},
                                                      {"NormalEmgCode", "3"}, {"mul_emg", "255"},
                                                      {"random_emg", "4"}}));
  EXPECT_EQ(Child(Child(Top("Channel"), "CH"), "rec_only"), -1);
}

TEST_F(R620hbOpenTest, FieldsOnlyThisModelCarriesChangeNothingInTheConvertedData) {
  Pxtw5xInput base = Minimal(1295);
  base.lists["Channel"].entries = {Entry{.index = 3, .fields = {{"RX_Fre", 439.5}, {"Name", std::string("Ch")}}}};
  ASSERT_EQ(Open(base), 1);
  const CodeplugSnapshot first(Data);
  // Version 1295 lies past the gate of each of these fields, so the parser really reads the 9.
  // Equal data therefore means that the conversion drops the value, not that the stream skipped
  // it.
  for (const char* field : {"Option.bkpic", "Ext1271", "Ext1272", "mul_emg", "random_emg"}) {
    Pxtw5xInput other = base;
    // Settings live in the input's own values and the rest in the channel entry. Working on a
    // fresh copy of base keeps the difference down to one field per round.
    if (std::string(field).starts_with("Option.")) other.values[field] = int64_t{9};
    else other.lists["Channel"].entries[0].fields[field] = int64_t{9};
    ui.Clear();
    ASSERT_EQ(Open(other), 1) << field;
    EXPECT_TRUE(Data == first.data()) << field;
  }
}

}  // namespace
