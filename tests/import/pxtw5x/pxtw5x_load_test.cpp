// PXTW5X files through the file dispatch: the model and version checks with their messages,
// damaged containers, the digital contact database sized before the version check, a whole
// file opened end to end over an edited codeplug, failures that change nothing, and mutated
// files under the sanitizers.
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

Pxtw5xInput Minimal(int version, const std::string& model = "PXTW5X", const std::string& modelVersion = "V100") {
  Pxtw5xInput in{.version = version};
  in.values = {{"Model", model}, {"Version", modelVersion}, {"ContactPackFlag", int64_t{1}}};
  return in;
}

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

  // Everything a refused file must leave as it was.
  struct Before {
    CodeplugSnapshot live{Data};
    CodeplugSnapshot image{FileData};
    int16_t band = ModMain::BandType;
    std::string bandStr = ModMain::BandStr;
    decltype(ModMain::RxFreLow) rxLow = ModMain::RxFreLow;
    int16_t isNew = ModPreFile::IsNewFile;
    bool changed = ModPreFile::IsDataChanged();
  };
  void ExpectUnchanged(const Before& b, const std::string& what) {
    EXPECT_TRUE(Data == b.live.data()) << what;
    EXPECT_TRUE(FileData == b.image.data()) << what;
    EXPECT_EQ(ModMain::BandType, b.band) << what;
    EXPECT_EQ(ModMain::BandStr, b.bandStr) << what;
    EXPECT_EQ(ModMain::RxFreLow, b.rxLow) << what;
    EXPECT_EQ(ModPreFile::IsNewFile, b.isNew) << what;
    EXPECT_EQ(ModPreFile::IsDataChanged(), b.changed) << what;
    EXPECT_EQ(redraws, 0) << what;
  }

  static constexpr std::size_t kReader = 4;   // PXTW5X's place in the dispatch
};

TEST_F(Pxtw5xOpenTest, ModelAndVersionChecksThroughTheDispatch) {
  // A small database keeps the sweep quick; its full size has a test of its own.
  SiblingImport::Registry()[kReader].rxContactEntries = 1000;
  const Before before;
  struct Refused {
    std::string what;
    Pxtw5xInput in;
    std::vector<std::string> messages;
  };
  auto versionMessage = [](int v) {
    char tag[8];
    std::snprintf(tag, sizeof tag, "V%04d", v);
    return std::vector<std::string>{std::string("IsFileData_Ver_Error!\r\nSoft FileVersion:V1274\r\nOpen FileVersion:") +
                                    tag};
  };
  const std::vector<Refused> refused = {
      {"lower-case model", Minimal(1274, "pxtw5x"), {text99113}},
      {"model with a prefix", Minimal(1274, "XPXTW5X"), {text99113}},
      {"model version V103", Minimal(1274, "PXTW5X", "V103"), {text99113}},
      {"model version V099", Minimal(1274, "PXTW5X", "V099"), {text99113}},
      {"data version V1230", Minimal(1230), versionMessage(1230)},
      {"data version V1275", Minimal(1275), versionMessage(1275)},
      {"data version V1220", Minimal(1220), versionMessage(1220)},
      {"data version V9999", Minimal(9999), versionMessage(9999)},
      {"data version V0001", Minimal(1), versionMessage(1)},
  };
  for (const Refused& r : refused) {
    ui.Clear();
    Pxtw5xInput in = r.in;
    // The block of a refused version is never read; any layout will do.
    const int layout = in.version < 1231 || in.version > 1274 ? 1274 : in.version;
    const std::string tag = in.version == 1 ? "V0001" : SiblingFixture::Tag(in.version);
    in.version = layout;
    EXPECT_EQ(Open(File(SiblingFixture::Pxtw5xBlock(in), tag)), 0) << r.what;
    EXPECT_EQ(ui.Texts(), r.messages) << r.what;
    ExpectUnchanged(before, r.what);
  }

  struct Taken {
    std::string what;
    Pxtw5xInput in;
  };
  std::vector<Taken> taken = {
      {"model padded with zero bytes", Minimal(1274)},
      {"model padded with blanks", Minimal(1274, "PXTW5X  ")},
      {"model version V101", Minimal(1274, "PXTW5X", "V101")},
      {"model version V102", Minimal(1274, "PXTW5X", "V102 ")},
  };
  for (int v = 1231; v <= 1274; ++v) taken.push_back({"data version " + std::to_string(v), Minimal(v)});
  for (const Taken& t : taken) {
    ui.Clear();
    EXPECT_EQ(Open(File(t.in)), 1) << t.what;
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Load File OK"}) << t.what;
  }
}

TEST_F(Pxtw5xOpenTest, DamagedContainersAndFilesThatChangeUnderfootChangeNothing) {
  const Before before;
  const std::vector<uint8_t> block = SiblingFixture::Pxtw5xBlock(Minimal(1274));
  auto container = [&](int32_t length, std::size_t keep) {
    std::vector<uint8_t> bytes = SiblingFixture::Container("V1274", block);
    for (int i = 0; i < 4; ++i) bytes[5 + static_cast<std::size_t>(i)] = static_cast<uint8_t>(length >> (8 * i));
    bytes.resize(std::min(keep, bytes.size()));
    return std::string(bytes.begin(), bytes.end());
  };
  const int32_t n = static_cast<int32_t>(block.size());
  struct Case {
    std::string what;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"length 0", container(0, 9) + "V1274"},
      {"length -1", container(-1, 1000000)},
      {"length beyond the file", container(n + 100, 1000000)},
      {"length below the block", container(n - 1, 1000000)},
      {"trailing tag cut", container(n, 9 + block.size() + 3)},
  };
  for (const Case& c : cases) {
    ui.Clear();
    EXPECT_EQ(Open(dir.Write("damaged.dat", c.bytes)), 0) << c.what;
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{text99113}) << c.what;
    ExpectUnchanged(before, c.what);
  }

  // The file gone, shortened or its length made impossible after the dispatch has checked it:
  // the loader itself refuses it.
  const std::string path = File(block, "V1274", "changing.dat");
  const std::string whole = container(n, 1000000);
  const std::vector<std::pair<std::string, std::string>> after = {
      {"removed", ""}, {"shortened", whole.substr(0, 9 + block.size() / 2)}, {"length 0", container(0, 9) + "V1274"}};
  for (const auto& [what, bytes] : after) {
    ui.Clear();
    std::filesystem::remove(path);
    if (!bytes.empty()) dir.Write("changing.dat", bytes);
    EXPECT_FALSE(Shown::Showing([&](Notices& notes) { return SiblingImport::Reader("PXTW5X").Load_FileData(path, notes); }))
        << what;
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{text99113}) << what;
    ExpectUnchanged(before, what);
  }
}

TEST_F(Pxtw5xOpenTest, TheDatabaseHoldsItsFullSizeOfZeroEntriesBeforeTheVersionCheck) {
  Mod_PXTW5X_Load_File::AllocateRxContacts(3);
  Mod_PXTW5X_Load_File::RX_Contacts()[2].Valid = 1;
  Mod_PXTW5X_Load_File::RX_Contacts()[2].ID = 3;
  EXPECT_EQ(Open(File(SiblingFixture::Pxtw5xBlock(Minimal(1274)), "V1290")), 0);
  const auto& rx = Mod_PXTW5X_Load_File::RX_Contacts();
  ASSERT_EQ(rx.size(), 200000u);
  std::size_t nonZero = 0;
  for (const auto& c : rx) nonZero += c.ID != 0 || c.Valid != 0 || c.Code != 0;
  EXPECT_EQ(nonZero, 0u);
}

// A file of every kind of entry, and what the live data must hold after opening it.
Pxtw5xInput WholeFile() {
  Pxtw5xInput in = Minimal(1274);
  in.values["Band"] = int64_t{10};
  in.values["Option.SQL1"] = int64_t{7};
  in.values["Option.MsgRing"] = int64_t{2};
  in.values["Option.CallRing"] = int64_t{3};
  in.values["Option.AutoRepFreq0"] = 140.0;
  in.values["Option.SctTxTalkAliasEn"] = int64_t{1};
  in.values["Option.ExTxTalkAliasName"] = std::string("FileAlias");
  in.values["Alert.AnaKind"] = int64_t{2};
  in.values["DTMF.ID"] = std::string("321");
  in.values["GpsExampleText"] = std::string("GPS text");
  in.values["APRS.AprsTxPower"] = int64_t{1};
  in.values["AesKeys0.EMG_Key"] = std::string("F11EC0DE");
  in.values["ZoneBars0.Mode"] = int64_t{1};
  in.lists["Channel"].entries = {
      Entry{.index = 0, .fields = {{"RX_Fre", 438.5}, {"Offset_Fre", 5.0}, {"Dup", int64_t{1}}, {"Type", int64_t{1}},
                                   {"Name", std::string("Digital")}, {"CC", int64_t{3}}, {"Slot", int64_t{1}}}},
      Entry{.index = 5, .fields = {{"RX_Fre", 145.5}, {"Type", int64_t{0}}, {"Name", std::string("Analog")}}}};
  in.lists["Person"].entries = {Entry{.index = 0, .fields = {{"Code", int64_t{3100123}}, {"Name", std::string("Me")}}}};
  in.lists["Zones"].entries = {
      Entry{.index = 1, .fields = {{"ZoneName", std::string("Zone B")}}, .members = {5, 0}}};
  in.lists["Scans"].entries = {
      Entry{.index = 0, .fields = {{"Name", std::string("Scan A")}}, .members = {0, 5}, .memberZones = {1, 1}}};
  in.lists["CBs"].entries = {Entry{.index = 0, .fields = {{"CallID", std::string("12")}, {"CBName", std::string("Book")}}}};
  in.lists["PreSMSs"].entries = {Entry{.index = 2, .fields = {{"Context", std::string("Message")}}}};
  in.lists["FMDadas"].entries = {Entry{.index = 0, .fields = {{"RxFre", 98.1}}}};
  in.lists["GCall_List"].entries = {Entry{.index = 0, .fields = {{"G_Name", std::string("Group")}}, .members = {0}}};
  in.lists["Wander_CHs"].entries = {Entry{.index = 0, .fields = {{"RX_Freq", 439.0}, {"TX_Freq", 431.0},
                                                                 {"WCName", std::string("Roam")}}}};
  in.lists["RomaZones"].entries = {Entry{.index = 0, .fields = {{"Name", std::string("RZ")}}, .members = {0}}};
  in.lists["AutoRepFreqs"].entries = {Entry{.index = 0, .fields = {{"Freq", 0.6}}}};
  in.contacts.contacts = {{.code = 1234567, .id = 1, .callType = 1, .name = "Contact"}};
  in.rxContacts.contacts = {{.code = 7654321, .id = 3, .name = "Friend"}, {.code = 42, .id = 1, .name = "Other"}};
  in.friends = {2};
  return in;
}

TEST_F(Pxtw5xOpenTest, AWholeFileOpensOverAnEditedCodeplug) {
  // What the file does not carry, set apart from a new codeplug's values.
  ModMain::BandType = 2;
  ModMain::BandStr = Mod_Band::GetBandStr(2);
  ModMain::ParseBandString();
  Codeplug::DataHead(Data).Band = 2;
  Codeplug::AMs(Data)[0].Valid = 1;
  Codeplug::AMs(Data)[0].RxFre = 120.5;
  Codeplug::EMG_Code32s(Data)[0].EMG_Key.Set(std::string_view("01DC0DE"));
  Codeplug::ZoneBars(Data)[0].BarMode = 2;
  Codeplug::ZoneBars(Data)[0].BarDistance = 900;
  Codeplug::TalkAliasData(Data).SctTxTalkAliasEn = 0;
  Codeplug::TalkAliasData(Data).ExTxTalkAliasName.Set(std::string_view("OldAlias"));
  Codeplug::OptionalExData(Data).AutoRepFreq0 = 150.25;
  Codeplug::AutoRepFreqs(Data)[0] = 1.5;
  const CodeplugSnapshot kept(Data);

  ASSERT_EQ(Open(File(WholeFile())), 1);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Load File OK"});
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(ModPreFile::IsNewFile, 0);
  EXPECT_FALSE(ModPreFile::IsDataChanged());

  // Channels: the file's, the rest out of use (the unsaved one too), the VFOs not in the file.
  EXPECT_EQ(Codeplug::CHs(Data)[0].Valid, 1);
  EXPECT_DOUBLE_EQ(Codeplug::CHs(Data)[0].RX_Fre, 438.5);
  EXPECT_DOUBLE_EQ(Codeplug::CHs(Data)[0].Offset_Fre, 5.0);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::CHs(Data)[0].Name), "Digital");
  EXPECT_EQ(Codeplug::CHs(Data)[0].CC, 3);
  EXPECT_EQ(Codeplug::CHs(Data)[5].Valid, 1);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::CHs(Data)[5].Name), "Analog");
  for (std::size_t i : {1u, 2u, 20u, 4000u, 4001u}) EXPECT_LE(Codeplug::CHs(Data)[i].Valid, 0) << i;
  EXPECT_EQ(Codeplug::Persons(Data)[0].Code, 3100123);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::Persons(Data)[0].Name), "Me");
  EXPECT_EQ(Codeplug::Zones(Data)[1].Valid, 1);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::Zones(Data)[1].ZoneName), "Zone B");
  ASSERT_EQ(Codeplug::Zones(Data)[1].CH_Count, 2);
  EXPECT_EQ(Codeplug::Zones(Data)[1].CH_Index[0], 5);
  EXPECT_EQ(Codeplug::Zones(Data)[1].CH_Index[1], 0);
  EXPECT_LE(Codeplug::Zones(Data)[0].Valid, 0);
  EXPECT_EQ(Codeplug::Scans(Data)[0].Valid, 1);
  EXPECT_EQ(Codeplug::Scans(Data)[0].CH_Count, 2);
  EXPECT_EQ(Codeplug::Scans(Data)[0].CH_Index[1], 5);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::CBs(Data)[0].CBName), "Book");
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::CBs(Data)[0].CallID), "12");
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::PreSMSs(Data)[2].Context), "Message");
  EXPECT_DOUBLE_EQ(Codeplug::FMs(Data)[0].RxFre, 98.1);
  EXPECT_EQ(Codeplug::GCalls(Data)[0].G_Count, 1);
  EXPECT_EQ(Codeplug::GCalls(Data)[0].G_Call[0], 0);
  EXPECT_EQ(Codeplug::Contacts(Data)[0].Valid, 1);
  EXPECT_EQ(Codeplug::Contacts(Data)[0].Code, 1234567);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::Contacts(Data)[0].Name), "Contact");
  const auto& rx = std::as_const(Codeplug::RX_Contacts(Data));
  EXPECT_EQ(rx[2].Valid, 1);
  EXPECT_EQ(rx[2].Code, 7654321);
  EXPECT_EQ(rx[2].MyFriend, 1);
  EXPECT_EQ(rx[0].Code, 42);
  EXPECT_EQ(rx[0].MyFriend, 0);
  EXPECT_LE(rx[1].Valid, 0);
  EXPECT_EQ(Codeplug::WanderCHs(Data)[0].Valid, 1);
  EXPECT_DOUBLE_EQ(Codeplug::WanderCHs(Data)[0].TX_Freq, 431.0);
  EXPECT_EQ(Codeplug::RomaZones(Data)[0].RomaCH_Count, 1);
  EXPECT_EQ(Codeplug::DataHead(Data).OptionData.SQL1, 7);
  EXPECT_EQ(Codeplug::DataHead(Data).AlertData.AnaKind, 2);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::GpsExampleText(Data)), "GPS text");
  // The rings keep their lowest bit.
  EXPECT_EQ(Codeplug::DataHead(Data).OptionData.MsgRing, 0);
  EXPECT_EQ(Codeplug::DataHead(Data).OptionData.CallRing, 1);

  // What the file carries but the program does not take, and what it does not carry at all.
  EXPECT_TRUE(Codeplug::AMs(Data) == Codeplug::AMs(kept.data()));
  EXPECT_TRUE(Codeplug::EMG_Code32s(Data) == Codeplug::EMG_Code32s(kept.data()));
  EXPECT_TRUE(Codeplug::ZoneBars(Data) == Codeplug::ZoneBars(kept.data()));
  EXPECT_TRUE(Codeplug::TalkAliasData(Data) == Codeplug::TalkAliasData(kept.data()));
  EXPECT_TRUE(Codeplug::OptionalExData(Data) == Codeplug::OptionalExData(kept.data()));
  EXPECT_TRUE(Codeplug::AutoRepFreqs(Data) == Codeplug::AutoRepFreqs(kept.data()));
  EXPECT_EQ(ModMain::BandType, 2);
  EXPECT_EQ(Codeplug::DataHead(Data).Band, 2);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::DataHead(Data).Model), "R440MB");
  EXPECT_EQ(ModPreFile::CurFileName, dir / "x.dat");
}

TEST_F(Pxtw5xOpenTest, AFailedParseOrARefusedConversionChangesNothing) {
  ModMain::BandType = 3;
  ModMain::BandStr = Mod_Band::GetBandStr(3);
  ModMain::ParseBandString();
  SiblingImport::Registry()[kReader].rxContactEntries = 1000;
  const Before before;
  ASSERT_TRUE(before.changed);

  // One byte too many: the parser's own message alone.
  std::vector<uint8_t> longer = SiblingFixture::Pxtw5xBlock(WholeFile());
  longer.push_back(0);
  EXPECT_EQ(Open(File(longer, "V1274")), 0);
  EXPECT_THAT(ui.Texts(), TestSupport::OnlyDataError());
  ExpectUnchanged(before, "longer block");

  // A value the converter refuses: a one-touch key's list beyond the 16-bit form it takes.
  ui.Clear();
  Pxtw5xInput bad = WholeFile();
  bad.lists["OneKey.OneKeys"].entries = {Entry{.index = 0, .fields = {{"CallList", int64_t{40000}}}}};
  EXPECT_EQ(Open(File(bad)), 0);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{text99113});
  ExpectUnchanged(before, "conversion refused");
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

TEST_F(Pxtw5xOpenTest, MutatedFilesOpenOrFailWithOneMessageAndChangeNothingThen) {
  SiblingImport::Registry()[kReader].rxContactEntries = 1000;
  std::mt19937 rng(20261212);
  const std::vector<uint8_t> good = SiblingFixture::Pxtw5xBlock(WholeFile());
  int opened = 0, failed = 0;
  std::optional<Before> before;
  for (int round = 0; round < 200; ++round) {
    const std::vector<uint8_t> block = SiblingOpen::Mutate(good, rng);
    ui.Clear();
    redraws = 0;
    // Most mutants fail: the sets are copied again only after one opened.
    if (!before) before.emplace();
    const int16_t result = Open(File(block, "V1274", "mutant.dat"));
    const std::vector<std::string> shown = SiblingOpen::Shown(ui);
    if (result == 1) {
      SiblingOpen::ExpectOpened(shown, round);
      before.reset();
      ++opened;
    } else {
      ASSERT_EQ(shown.size(), 1u) << round;
      EXPECT_THAT(shown[0], ::testing::AnyOf(TestSupport::IsDataError(), text99113)) << round << ": " << shown[0];
      ExpectUnchanged(*before, "mutant " + std::to_string(round));
      ++failed;
    }
  }
  EXPECT_GT(opened, 0);
  EXPECT_GT(failed, 0);
}

}  // namespace
