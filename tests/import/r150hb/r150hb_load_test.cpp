// R150HB and R620HBII files through the file dispatch: the versions they open, whole files
// over an edited codeplug, the band code taken over only as one of this program's band modes
// and only with the data, and the database each group carries (with the R620HBII warning).
// What every sibling reader refuses is in sibling_open_refusals_test.cpp.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "file/change_test.h"
#include "file/container.h"
#include "file/data_image.h"
#include "import/sibling_load.h"
#include "import/pxtw5x/sibling_open_support.h"
#include "import/r150hb/r150hb_tree.h"
#include "import/r150hb/r150hb_records.h"
#include "import/r620hbii/r620hbii_tree.h"
#include "import/r620hbii/r620hbii_records.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/current_file.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "model/records/channel.h"
#include "model/records/data_head.h"
#include "model/rx_contacts.h"
#include "support/data_error.h"
#include "support/shown.h"
#include "support/sibling_fixture.h"

namespace {

using SiblingFixture::Entry;
using SiblingFixture::Pxtw5xInput;

// One row per reader group, so a test body can loop over both. The function members are plain
// pointers: captureless lambdas convert to them, and they hide that the two readers live in
// separate namespaces, each with its own database.
struct Group {
  const char* model;
  std::size_t reader;   // the place in the dispatch
  int last;             // the newest data version
  void (*install)();
  std::vector<uint8_t> (*block)(const Pxtw5xInput&);
  void (*release)();
};

// Install looks the reader up by its model name, while its place in the dispatch is given by hand
// and has to agree with that name. Release sizes this group's database back to zero entries.
const Group kR150{"R150HB", 2, 1280, [] { SiblingImport::Reader("R150HB").Install(); }, SiblingFixture::R150hbBlock,
                  [] { Mod_R150HB_Data_File::AllocateRxContacts(0); }};
const Group kR620{"R620HBII", 6, 1297, [] { SiblingImport::Reader("R620HBII").Install(); }, SiblingFixture::R620hbiiBlock,
                  [] { Mod_R620HBII_Data_File::AllocateRxContacts(0); }};

// The smallest input the tests open: just the header values. The contact form flag exists from
// V1253 on, and 1 selects the packed address book, the form that entries in the input's contacts
// member need; flag 0 would mean the listed form.
Pxtw5xInput Minimal(const Group& g, int version, int band = 0, const std::string& modelVersion = "V100") {
  Pxtw5xInput in{.version = version};
  in.values = {{"Model", std::string(g.model)}, {"Band", int64_t{band}}, {"Version", modelVersion}};
  if (version >= 1253) in.values["ContactPackKind"] = int64_t{1};
  return in;
}

class FourthGroupOpenTest : public SiblingOpen::OpenTest {
 protected:
  // Run once per group before anything is opened. The redraw count is zeroed after Start, so a
  // later count of 1 belongs to the import alone. Channel 20 is marked as in use because WholeFile
  // does not list it: an import has to free it, and a refused one has to leave it.
  void Use(const Group& g, int32_t rxEntries = 1000) {
    group = &g;
    Start(g.install, g.reader, rxEntries);
    redraws = 0;
    Codeplug::CHs(Data)[20].Valid = 1;   // an unsaved edit
  }
  // Tests that loop over the groups call this themselves at the end of a pass, and gtest calls it
  // again after the test body, so each step has to bear being repeated. Both databases are
  // released, whichever group was in use.
  void TearDown() override {
    OpenTest::TearDown();
    kR150.release();
    kR620.release();
  }
  int16_t Open(const std::vector<uint8_t>& block, const std::string& tag) {
    return OpenPath(WriteFile(block, tag, "fourth.dat"));
  }
  int16_t Open(const Pxtw5xInput& in) { return Open(group->block(in), SiblingFixture::Tag(in.version)); }
  const Group* group = nullptr;
};

// Its refusals are rows of the sibling models' tables (sibling_open_refusals_test.cpp).
TEST_F(FourthGroupOpenTest, FilesOfTheFirstThePackedAndTheNewestVersionOpen) {
  for (const Group* g : {&kR150, &kR620}) {
    Use(*g);
    for (int v : {1231, 1253, g->last}) {
      ui.Clear();
      EXPECT_EQ(Open(Minimal(*g, v)), 1) << v;
      EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Load File OK"}) << v;
    }
    TearDown();
  }
}

// A file of most kinds of entry.
Pxtw5xInput WholeFile(const Group& g, int band) {
  // V1280 is the newest R150HB version and lies within the R620HBII range, so one input serves
  // both groups.
  Pxtw5xInput in = Minimal(g, 1280, band);
  in.values["Option.SQL1"] = int64_t{7};
  // Ring values 2 and 3 are picked because they do not arrive unchanged: the test expects 0 and 1
  // in the codeplug.
  in.values["Option.MsgRing"] = int64_t{2};
  in.values["Option.CallRing"] = int64_t{3};
  in.values["Alert.AnaKind"] = int64_t{2};
  in.values["GpsExampleText"] = std::string("GPS text");
  in.lists["Channel"].entries = {
      Entry{.index = 0, .fields = {{"RX_Fre", 438.5}, {"Offset_Fre", 5.0}, {"Dup", int64_t{1}}, {"Type", int64_t{1}},
                                   {"Name", std::string("Digital")}, {"CC", int64_t{3}}, {"mul_emg", int64_t{1}}}},
      Entry{.index = 5, .fields = {{"RX_Fre", 145.5}, {"Name", std::string("Analog")}}}};
  in.lists["Person"].entries = {Entry{.index = 0, .fields = {{"Code", int64_t{3100123}}, {"Name", std::string("Me")}}}};
  // Members 5 and 0 stand in falling order, so a reader that sorted them would be noticed: the
  // test wants channel 5 first.
  in.lists["Zones"].entries = {Entry{.index = 1, .fields = {{"ZoneName", std::string("Zone B")}}, .members = {5, 0}}};
  in.lists["Scans"].entries = {
      Entry{.index = 0, .fields = {{"Name", std::string("Scan A")}}, .members = {0, 5}, .memberZones = {1, 1}}};
  in.lists["PreSMSs"].entries = {Entry{.index = 2, .fields = {{"Context", std::string("Message")}}}};
  in.lists["GCall_List"].entries = {Entry{.index = 0, .fields = {{"G_Name", std::string("Group")}}, .members = {0}}};
  in.contacts.contacts = {{.code = 1234567, .id = 1, .callType = 1, .name = "Contact"}};
  // An entry's place comes from its id, counted from 1: id 3 is expected in slot 2, and the
  // contact with id 1 in slot 0.
  in.rxContacts.contacts = {{.code = 7654321, .id = 3, .name = "Friend"}};
  return in;
}

TEST_F(FourthGroupOpenTest, AWholeFileOfEachGroupOpensOverAnEditedCodeplug) {
  for (const Group* g : {&kR150, &kR620}) {
    SCOPED_TRACE(g->model);
    Use(*g);
    SiblingOpen::SetBand(2);
    // What these files do not carry, set apart from a new codeplug's values.
    Codeplug::AMs(Data)[0].Valid = 1;
    Codeplug::AMs(Data)[0].RxFre = 120.5;
    Codeplug::EMG_Code32s(Data)[0].EMG_Key.Set(std::string_view("01DC0DE"));
    Codeplug::ZoneBars(Data)[0].BarMode = 2;
    Codeplug::ZoneBars(Data)[0].BarDistance = 900;
    for (std::size_t k = 18; k < 24; ++k) Codeplug::DataHead(Data).OneKeyList[k].CallList = static_cast<int32_t>(k);
    const CodeplugSnapshot kept(Data);

    ASSERT_EQ(Open(WholeFile(*g, 12)), 1);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Load File OK"});
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(ModPreFile::IsNewFile, 0);
    EXPECT_FALSE(ModPreFile::IsDataChanged());

    EXPECT_EQ(Codeplug::CHs(Data)[0].Valid, 1);
    EXPECT_DOUBLE_EQ(Codeplug::CHs(Data)[0].RX_Fre, 438.5);
    EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::CHs(Data)[0].Name), "Digital");
    EXPECT_EQ(Codeplug::CHs(Data)[0].CC, 3);
    EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::CHs(Data)[5].Name), "Analog");
    // In use since Use but absent from the file: an import replaces the channel list as a whole
    // and does not merge. The check accepts 0 and below as free.
    EXPECT_LE(Codeplug::CHs(Data)[20].Valid, 0);
    EXPECT_EQ(Codeplug::Persons(Data)[0].Code, 3100123);
    ASSERT_EQ(Codeplug::Zones(Data)[1].CH_Count, 2);
    EXPECT_EQ(Codeplug::Zones(Data)[1].CH_Index[0], 5);
    EXPECT_EQ(Codeplug::Scans(Data)[0].CH_Count, 2);
    EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::PreSMSs(Data)[2].Context), "Message");
    EXPECT_EQ(Codeplug::GCalls(Data)[0].G_Count, 1);
    EXPECT_EQ(Codeplug::Contacts(Data)[0].Code, 1234567);
    EXPECT_EQ(std::as_const(Codeplug::RX_Contacts(Data))[2].Code, 7654321);
    EXPECT_EQ(Codeplug::DataHead(Data).OptionData.SQL1, 7);
    EXPECT_EQ(Codeplug::DataHead(Data).AlertData.AnaKind, 2);
    EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::GpsExampleText(Data)), "GPS text");
    EXPECT_EQ(Codeplug::DataHead(Data).OptionData.MsgRing, 0);
    EXPECT_EQ(Codeplug::DataHead(Data).OptionData.CallRing, 1);

    // The band mode is the file's band code, with its text and limits.
    SiblingOpen::ExpectBandTaken(12);

    // What the file does not carry keeps its values.
    EXPECT_TRUE(Codeplug::AMs(Data) == Codeplug::AMs(kept.data()));
    EXPECT_TRUE(Codeplug::EMG_Code32s(Data) == Codeplug::EMG_Code32s(kept.data()));
    EXPECT_TRUE(Codeplug::ZoneBars(Data) == Codeplug::ZoneBars(kept.data()));
    for (std::size_t k = 18; k < 24; ++k)
      EXPECT_TRUE(Codeplug::DataHead(Data).OneKeyList[k] == Codeplug::DataHead(kept.data()).OneKeyList[k]) << k;
    // The model name stays this program's own; the name in the file's header, such as R150HB, is
    // not taken over.
    EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::DataHead(Data).Model), "R440MB");
    TearDown();
  }
}

TEST_F(FourthGroupOpenTest, TheBandCodeIsTakenOnlyAsABandModeAndOnlyWithTheData) {
  for (const Group* g : {&kR150, &kR620}) {
    SCOPED_TRACE(g->model);
    Use(*g);
    SiblingOpen::SetBand(2);
    Pxtw5xInput in = Minimal(*g, 1280, 5);
    in.lists["Channel"].entries = {Entry{.index = 0, .fields = {{"RX_Fre", 145.5}}}};

    // With edits pending, a failed parse and a refused conversion leave everything as it was.
    const CodeplugSnapshot live(Data);
    const CodeplugSnapshot image(FileData);
    std::vector<uint8_t> longer = g->block(in);
    // One byte beyond an otherwise good block is enough to fail the parse: the block has to end
    // where its last section ends.
    longer.push_back(0);
    EXPECT_EQ(Open(longer, "V1280"), 0);
    EXPECT_THAT(ui.Texts(), TestSupport::OnlyDataError());
    ui.Clear();
    Pxtw5xInput refused = in;
    // This input parses, but the conversion refuses the one-touch key with CallList 40000. That is
    // why the text is text99113 here and a data error above.
    refused.lists["OneKey.OneKeys"].entries = {Entry{.index = 0, .fields = {{"CallList", int64_t{40000}}}}};
    EXPECT_EQ(Open(refused), 0);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{text99113});
    EXPECT_TRUE(Data == live.data());
    EXPECT_TRUE(FileData == image.data());
    EXPECT_EQ(ModMain::BandType, 2);
    EXPECT_EQ(ModMain::BandStr, Mod_Band::GetBandStr(2));
    EXPECT_EQ(ModPreFile::IsNewFile, -1);
    EXPECT_TRUE(ModPreFile::IsDataChanged());
    EXPECT_EQ(redraws, 0);

    // Codes that are no band mode of this program: the import goes on, the band stays.
    for (int code : {19, 25, 32767}) {
      ui.Clear();
      // The same input is used again with just the band code changed. 19 is the first code past
      // the highest band mode, 18.
      in.values["Band"] = int64_t{code};
      EXPECT_EQ(Open(in), 1) << code;
      EXPECT_EQ(ModMain::BandType, 2) << code;
      EXPECT_EQ(Codeplug::DataHead(Data).Band, 2) << code;
      EXPECT_EQ(ModMain::BandStr, Mod_Band::GetBandStr(2)) << code;
    }
    // The highest band modes, which the file's band table does not name, are taken.
    for (int code : {0, 16, 18}) {
      ui.Clear();
      // Starting from band 2, the codes 0, 16 and 18 each differ from the one before, so a band
      // left standing would fail the check.
      in.values["Band"] = int64_t{code};
      EXPECT_EQ(Open(in), 1) << code;
      EXPECT_EQ(ModMain::BandType, code);
      EXPECT_EQ(Codeplug::DataHead(Data).Band, code);
      EXPECT_EQ(ModMain::BandStr, Mod_Band::GetBandStr(static_cast<int16_t>(code)));
    }
    TearDown();
  }
}

TEST_F(FourthGroupOpenTest, TheDatabaseEachGroupCarries) {
  // R150HB: the whole database, without a word.
  Use(kR150, 500000);
  Pxtw5xInput in = Minimal(kR150, 1280);
  // An id is one above its slot, so 200001 is checked in slot 200000, the first slot past what
  // R620HBII fills, and 500000 in slot 499999, the last of the 500,000 sized by Use.
  in.rxContacts.contacts = {{.code = 11, .id = 200001, .name = "Beyond"}, {.code = 12, .id = 500000, .name = "Last"}};
  ASSERT_EQ(Open(in), 1);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Load File OK"});
  EXPECT_EQ(std::as_const(Codeplug::RX_Contacts(Data))[200000].Code, 11);
  EXPECT_EQ(std::as_const(Codeplug::RX_Contacts(Data))[499999].Code, 12);
  TearDown();

  // R620HBII: up to index 199,999; text 302536 once when an entry in use lies beyond.
  const std::string cut = ModFunLang::GetLangText(302536, "OTHER");
  ASSERT_FALSE(cut.empty());
  Use(kR620, 500000);
  struct Case {
    std::vector<uint32_t> ids;
    bool warned;
  };
  // The cases stand on the edge: 200000 still fits, 200001 does not. The second puts the entry
  // beyond the limit first, and the third has two of them yet expects one warning.
  for (const Case& c : {Case{{1, 200000}, false}, Case{{200001, 5}, true}, Case{{500000, 200002, 200000}, true}}) {
    ui.Clear();
    Pxtw5xInput r = Minimal(kR620, 1297);
    for (uint32_t id : c.ids) r.rxContacts.contacts.push_back({.code = id, .id = id, .name = "C"});
    ASSERT_EQ(Open(r), 1);
    // The warning comes before the success text, and the import still returns 1: the entries
    // beyond the limit are dropped, not the file.
    const std::vector<std::string> want =
        c.warned ? std::vector<std::string>{cut, "Load File OK"} : std::vector<std::string>{"Load File OK"};
    EXPECT_EQ(ui.Texts(), want);
    const auto& rx = std::as_const(Codeplug::RX_Contacts(Data));
    for (uint32_t id : c.ids) EXPECT_EQ(rx[id - 1].Valid > 0, id <= 200000) << id;
  }
  TearDown();
}

}  // namespace
