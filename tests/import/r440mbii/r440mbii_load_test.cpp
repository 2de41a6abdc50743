// Files of the second variant and of the TW500 through the file dispatch: the checks of both
// groups in one table, whole files opened over an edited codeplug, the second variant's cut
// database and its warning, the TW500's whole database, failures that change nothing, and
// mutated files under the sanitizers (what a failure leaves is checked on the fixed failures).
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

R440mbiiInput Minimal(bool tw, int version = 0, const std::string& modelVersion = "V100") {
  R440mbiiInput in{.version = version ? version : (tw ? 1028 : 1035), .tw500 = tw};
  in.values = {{"Model", std::string(tw ? "TW500" : "R440MB2")}, {"Version", modelVersion},
               {"ContactCompressionFlag", int64_t{1}}};
  return in;
}

std::string VersionMessage(bool tw, const std::string& tag) {
  return std::string("IsFileData_Ver_Error!\r\nSoft FileVersion:") + (tw ? "V1028" : "V1035") +
         "\r\nOpen FileVersion:" + tag;
}

class R440mbiiOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ModMain::InitModelIdentity();
    ModInitData::InitAllData();
    SiblingImport::Reader("TW500").Install();
    SiblingImport::Reader("R440MB2").Install();
    // Small databases keep the tests quick where their size does not matter.
    SiblingImport::Registry()[kTw500Reader].rxContactEntries = 1000;
    SiblingImport::Registry()[kR440Reader].rxContactEntries = 1000;
    ModPreFile::IsNewFile = -1;
    // An unsaved edit on top of the open codeplug.
    Codeplug::CHs(Data)[20].Valid = 1;
    Codeplug::CHs(Data)[20].Name.Set(std::string_view("Unsaved"));
    ui.Clear();
  }
  void TearDown() override {
    SiblingImport::Registry()[kTw500Reader].rxContactEntries = 300000;
    SiblingImport::Registry()[kR440Reader].rxContactEntries = 500000;
    for (auto& r : SiblingImport::Registry()) {
      r.IsFileData_Model = nullptr;
      r.IsFileData_Ver = nullptr;
      r.AllocateRxContacts = nullptr;
      r.Load_FileData = nullptr;
    }
    Mod_R440MBII_Data_File::AllocateRxContacts(0);
    Mod_TW500_Data_File::AllocateRxContacts(0);
  }

  std::string File(const std::vector<uint8_t>& block, const std::string& tag, const std::string& name = "x.dat") {
    const std::vector<uint8_t> bytes = SiblingFixture::Container(tag, block);
    return dir.Write(name, std::string(bytes.begin(), bytes.end()));
  }
  std::string File(const R440mbiiInput& in) {
    return File(SiblingFixture::R440mbiiBlock(in), SiblingFixture::Tag(in.version));
  }
  int16_t Open(const std::string& path) {
    ModPreFile::CurFileName = path;
    return Shown::OpenDataFile(1, [this] { ++redraws; });
  }

  // Everything a refused file must leave as it was.
  struct Before {
    CodeplugSnapshot live{Data};
    CodeplugSnapshot image{FileData};
    int16_t band = ModMain::BandType;
    std::string bandStr = ModMain::BandStr;
    decltype(ModMain::RxFreLow) rxLow = ModMain::RxFreLow;
    decltype(ModMain::RxFreHigh) rxHigh = ModMain::RxFreHigh;
    int16_t isNew = ModPreFile::IsNewFile;
    bool changed = ModPreFile::IsDataChanged();
  };
  void ExpectUnchanged(const Before& b, const std::string& what) {
    EXPECT_TRUE(Data == b.live.data()) << what;
    EXPECT_TRUE(FileData == b.image.data()) << what;
    EXPECT_EQ(ModMain::BandType, b.band) << what;
    EXPECT_EQ(ModMain::BandStr, b.bandStr) << what;
    EXPECT_EQ(ModMain::RxFreLow, b.rxLow) << what;
    EXPECT_EQ(ModMain::RxFreHigh, b.rxHigh) << what;
    EXPECT_EQ(ModPreFile::IsNewFile, b.isNew) << what;
    EXPECT_EQ(ModPreFile::IsDataChanged(), b.changed) << what;
    EXPECT_EQ(redraws, 0) << what;
  }

  UI::ScriptedUI ui;
  TestSupport::ScratchDir dir;
  int redraws = 0;
  const std::string text99113 = ModFunLang::GetLangText(99113, "OTHER");
  const std::string text302536 = ModFunLang::GetLangText(302536, "OTHER");
};

TEST_F(R440mbiiOpenTest, TheChecksOfBothGroups) {
  using ModelCheck = int16_t (*)(std::u16string_view, std::u16string_view);
  const ModelCheck r440 = [](std::u16string_view m, std::u16string_view v) {
    return SiblingImport::Reader("R440MB2").IsFileData_Model(m, v);
  };
  const ModelCheck tw500 = [](std::u16string_view m, std::u16string_view v) {
    return SiblingImport::Reader("TW500").IsFileData_Model(m, v);
  };
  struct Model {
    ModelCheck check;
    std::u16string model, version;
    int16_t expect;
  };
  const std::vector<Model> models = {
      {r440, u"R440MB2", u"V100", 0},  {r440, u"R440MB2", u"V101", 0},      {r440, u"R440MB2 ", u"V102", 0},
      {r440, u"R440MB2", u"V110", 0},  {r440, std::u16string(u"R440MB2\0", 8), u"V110", 0},
      {r440, u"R440MB2", u"V103", 2},  {r440, u"R440MB2", u"V099", 2},      {r440, u"r440mb2", u"V100", 1},
      {r440, u"R440MB", u"V110", 1},   {r440, u"TW500", u"V100", 1},
      {tw500, u"TW500", u"V100", 0},   {tw500, u"TW500", u"V101", 0},       {tw500, u"TW500", u"V102", 0},
      {tw500, u"TW500", u"V110", 2},   {tw500, u"TW500", u"V103", 2},       {tw500, u"TW5000", u"V100", 1},
      {tw500, u"R440MB2", u"V100", 1},
  };
  for (const Model& m : models)
    EXPECT_EQ(m.check(m.model, m.version), m.expect)
        << (m.check == r440 ? "R440MB2 check: " : "TW500 check: ") << Utf::ToU8(m.model) << "/"
        << Utf::ToU8(m.version);

  for (bool tw : {false, true}) {
    auto versionCheck = [tw] {
      return Shown::Showing(
          [tw](Notices& notes) { return SiblingImport::Reader(tw ? "TW500" : "R440MB2").IsFileData_Ver(notes); });
    };
    const int last = tw ? 1028 : 1035;
    for (int v = 1000; v <= last; ++v) {
      if (v == 1007) continue;
      ui.Clear();
      Mod_FileVersion::FileData_Ver = SiblingFixture::Tag(v);
      EXPECT_EQ(versionCheck(), 0) << v;
      EXPECT_TRUE(ui.Texts().empty()) << v;
    }
    for (const std::string& tag : {std::string("V1007"), std::string("V0999"), SiblingFixture::Tag(last + 1)}) {
      ui.Clear();
      Mod_FileVersion::FileData_Ver = tag;
      EXPECT_EQ(versionCheck(), 3) << tag;
      EXPECT_EQ(ui.Texts(), std::vector<std::string>{VersionMessage(tw, tag)}) << tag;
    }
    for (const char* tag : {"X1000", "V10A0", ""}) {
      ui.Clear();
      Mod_FileVersion::FileData_Ver = tag;
      EXPECT_EQ(versionCheck(), 1) << tag;
      EXPECT_TRUE(ui.Texts().empty()) << tag;
    }
  }
}

TEST_F(R440mbiiOpenTest, FilesNoGroupTakesAndVersionsOutsideTheListsChangeNothing) {
  const Before before;
  struct Refused {
    std::string what;
    R440mbiiInput in;
    std::string tag;
    std::vector<std::string> messages;
  };
  const std::vector<Refused> refused = {
      {"TW500 with model version V110", Minimal(true, 0, "V110"), "V1028", {text99113}},
      {"second variant with model version V103", Minimal(false, 0, "V103"), "V1035", {text99113}},
      {"second variant V1007", Minimal(false), "V1007", {VersionMessage(false, "V1007")}},
      {"TW500 V1029", Minimal(true), "V1029", {VersionMessage(true, "V1029")}},
  };
  for (const Refused& r : refused) {
    ui.Clear();
    EXPECT_EQ(Open(File(SiblingFixture::R440mbiiBlock(r.in), r.tag)), 0) << r.what;
    EXPECT_EQ(ui.Texts(), r.messages) << r.what;
    ExpectUnchanged(before, r.what);
  }

  // The file removed, shortened or its length made impossible after the dispatch checked it.
  const std::vector<uint8_t> block = SiblingFixture::R440mbiiBlock(Minimal(false));
  std::vector<uint8_t> whole = SiblingFixture::Container("V1035", block);
  std::vector<uint8_t> lengthZero = whole;
  for (int i = 5; i < 9; ++i) lengthZero[static_cast<std::size_t>(i)] = 0;
  std::vector<uint8_t> lengthBeyond = whole;
  lengthBeyond[8] = 0x7F;
  const std::string path = dir / "changing.dat";
  const std::vector<std::pair<std::string, std::vector<uint8_t>>> after = {
      {"removed", {}},
      {"shortened", std::vector<uint8_t>(whole.begin(), whole.begin() + 9 + static_cast<long>(block.size() / 2))},
      {"length 0", lengthZero},
      {"length beyond the file", lengthBeyond}};
  for (const auto& [what, bytes] : after) {
    ui.Clear();
    std::filesystem::remove(path);
    if (!bytes.empty()) dir.Write("changing.dat", std::string(bytes.begin(), bytes.end()));
    EXPECT_FALSE(Shown::Showing([&](Notices& notes) { return SiblingImport::Reader("R440MB2").Load_FileData(path, notes); }))
        << what;
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{text99113}) << what;
    ExpectUnchanged(before, what);
  }
}

// A file of every kind of entry the tree carries, and some it does not.
R440mbiiInput WholeFile(bool tw) {
  R440mbiiInput in = Minimal(tw, 0, "V101");
  in.values["Band"] = int64_t{14};
  in.values["Option.SQL1"] = int64_t{7};
  in.values["Option.MsgRing"] = int64_t{2};
  in.values["Option.CallRing"] = int64_t{3};
  in.values["Option.SctTxTalkAliasEn"] = int64_t{1};
  in.values["Option.ExTxTalkAliasName"] = std::string("FileAlias");
  in.values["Alert.AnaKind"] = int64_t{2};
  in.values["GpsExampleText"] = std::string("GPS text");
  in.values["EMG_Code32s0.EMG_Key"] = std::string("F11EC0DE");
  in.lists["Channel"].entries = {
      Entry{.index = 0, .fields = {{"RX_Fre", 438.5}, {"Offset_Fre", 5.0}, {"Dup", int64_t{1}}, {"Type", int64_t{1}},
                                   {"Name", std::string("Digital")}, {"CC", int64_t{3}}, {"Slot", int64_t{1}}}},
      Entry{.index = 5, .fields = {{"RX_Fre", 145.5}, {"Name", std::string("Analog")}}}};
  in.lists["Person"].entries = {Entry{.index = 0, .fields = {{"Code", int64_t{3100123}}, {"Name", std::string("Me")}}}};
  in.lists["Zones"].entries = {Entry{.index = 1, .fields = {{"ZoneName", std::string("Zone B")}}, .members = {5, 0}}};
  in.lists["Scans"].entries = {
      Entry{.index = 0, .fields = {{"Name", std::string("Scan A")}}, .members = {0, 5}, .memberZones = {1, 1}}};
  in.lists["CBs"].entries = {Entry{.index = 0, .fields = {{"CallID", std::string("12")}, {"CBName", std::string("Book")}}}};
  in.lists["PreSMSs"].entries = {Entry{.index = 2, .fields = {{"Context", std::string("Message")}}}};
  in.lists["FMDadas"].entries = {Entry{.index = 0, .fields = {{"RxFre", 98.1}}}};
  in.lists["GCall_List"].entries = {Entry{.index = 0, .fields = {{"G_Name", std::string("Group")}}, .members = {0}}};
  in.lists["Wander_CHs"].entries = {
      Entry{.index = 0, .fields = {{"RX_Freq", 439.0}, {"TX_Freq", 431.0}, {"WCName", std::string("Roam")}}}};
  in.lists["RomaZones"].entries = {Entry{.index = 0, .fields = {{"Name", std::string("RZ")}}, .members = {0}}};
  if (!tw) in.lists["AMs"].entries = {Entry{.index = 0, .fields = {{"RxFre", 121.5}, {"Name", std::string("Tower")}}}};
  in.contacts.contacts = {{.code = 1234567, .id = 1, .callType = 1, .name = "Contact"}};
  in.rxContacts.contacts = {{.code = 7654321, .id = 3, .name = "Friend"}, {.code = 42, .id = 1, .name = "Other"}};
  in.friends = {2};
  return in;
}

TEST_F(R440mbiiOpenTest, AWholeFileOfEitherGroupOpensOverAnEditedCodeplug) {
  for (bool tw : {false, true}) {
    SCOPED_TRACE(tw ? "TW500" : "second variant");
    ModInitData::InitAllData();
    ModPreFile::IsNewFile = -1;
    redraws = 0;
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
    Codeplug::CHs(Data)[20].Valid = 1;
    const CodeplugSnapshot kept(Data);
    ui.Clear();

    ASSERT_EQ(Open(File(WholeFile(tw))), 1);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Load File OK"});
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(ModPreFile::IsNewFile, 0);
    EXPECT_FALSE(ModPreFile::IsDataChanged());

    EXPECT_EQ(Codeplug::CHs(Data)[0].Valid, 1);
    EXPECT_DOUBLE_EQ(Codeplug::CHs(Data)[0].RX_Fre, 438.5);
    EXPECT_DOUBLE_EQ(Codeplug::CHs(Data)[0].Offset_Fre, 5.0);
    EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::CHs(Data)[0].Name), "Digital");
    EXPECT_EQ(Codeplug::CHs(Data)[0].CC, 3);
    EXPECT_EQ(Codeplug::CHs(Data)[5].Valid, 1);
    EXPECT_DOUBLE_EQ(Codeplug::CHs(Data)[5].RX_Fre, 145.5);
    for (std::size_t i : {1u, 2u, 20u, 3999u}) EXPECT_LE(Codeplug::CHs(Data)[i].Valid, 0) << i;
    EXPECT_EQ(Codeplug::Persons(Data)[0].Code, 3100123);
    EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::Persons(Data)[0].Name), "Me");
    EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::Zones(Data)[1].ZoneName), "Zone B");
    ASSERT_EQ(Codeplug::Zones(Data)[1].CH_Count, 2);
    EXPECT_EQ(Codeplug::Zones(Data)[1].CH_Index[0], 5);
    EXPECT_EQ(Codeplug::Zones(Data)[1].CH_Index[1], 0);
    EXPECT_LE(Codeplug::Zones(Data)[0].Valid, 0);
    EXPECT_EQ(Codeplug::Scans(Data)[0].CH_Count, 2);
    EXPECT_EQ(Codeplug::Scans(Data)[0].CH_Index[1], 5);
    EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::CBs(Data)[0].CBName), "Book");
    EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::PreSMSs(Data)[2].Context), "Message");
    EXPECT_DOUBLE_EQ(Codeplug::FMs(Data)[0].RxFre, 98.1);
    EXPECT_EQ(Codeplug::GCalls(Data)[0].G_Count, 1);
    EXPECT_EQ(Codeplug::Contacts(Data)[0].Code, 1234567);
    EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::Contacts(Data)[0].Name), "Contact");
    const auto& rx = std::as_const(Codeplug::RX_Contacts(Data));
    EXPECT_EQ(rx[2].Code, 7654321);
    EXPECT_EQ(rx[2].MyFriend, 1);
    EXPECT_EQ(rx[0].Code, 42);
    EXPECT_LE(rx[1].Valid, 0);
    EXPECT_DOUBLE_EQ(Codeplug::WanderCHs(Data)[0].TX_Freq, 431.0);
    EXPECT_EQ(Codeplug::RomaZones(Data)[0].RomaCH_Count, 1);
    EXPECT_EQ(Codeplug::DataHead(Data).OptionData.SQL1, 7);
    EXPECT_EQ(Codeplug::DataHead(Data).AlertData.AnaKind, 2);
    EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::GpsExampleText(Data)), "GPS text");
    EXPECT_EQ(Codeplug::DataHead(Data).OptionData.MsgRing, 0);
    EXPECT_EQ(Codeplug::DataHead(Data).OptionData.CallRing, 1);

    // What the tree does not carry keeps its values; the band mode never comes from the file.
    EXPECT_TRUE(Codeplug::AMs(Data) == Codeplug::AMs(kept.data()));
    EXPECT_TRUE(Codeplug::EMG_Code32s(Data) == Codeplug::EMG_Code32s(kept.data()));
    EXPECT_TRUE(Codeplug::ZoneBars(Data) == Codeplug::ZoneBars(kept.data()));
    EXPECT_TRUE(Codeplug::TalkAliasData(Data) == Codeplug::TalkAliasData(kept.data()));
    EXPECT_EQ(ModMain::BandType, 2);
    EXPECT_EQ(Codeplug::DataHead(Data).Band, 2);
    EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::DataHead(Data).Model), "R440MB");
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
    R440mbiiInput in = Minimal(false);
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
  R440mbiiInput in = Minimal(true);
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

TEST_F(R440mbiiOpenTest, FailuresWithEditsPendingChangeNothing) {
  ModMain::BandType = 3;
  ModMain::BandStr = Mod_Band::GetBandStr(3);
  ModMain::ParseBandString();
  for (bool tw : {false, true}) {
    SCOPED_TRACE(tw ? "TW500" : "second variant");
    const Before before;
    ASSERT_TRUE(before.changed);

    // One byte too many: the parser's own message alone.
    ui.Clear();
    std::vector<uint8_t> longer = SiblingFixture::R440mbiiBlock(WholeFile(tw));
    longer.push_back(0);
    EXPECT_EQ(Open(File(longer, SiblingFixture::Tag(WholeFile(tw).version))), 0);
    EXPECT_THAT(ui.Texts(), TestSupport::OnlyDataError());
    ExpectUnchanged(before, "stream error");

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

    // A value the converter refuses: a one-touch key's list beyond the 16-bit form it takes.
    ui.Clear();
    R440mbiiInput bad = WholeFile(tw);
    bad.lists["OneKey.OneKeys"].entries = {Entry{.index = 0, .fields = {{"CallList", int64_t{40000}}}}};
    EXPECT_EQ(Open(File(bad)), 0);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{text99113});
    ExpectUnchanged(before, "conversion refused");
  }
}

TEST_F(R440mbiiOpenTest, MutatedFilesOpenOrFailWithOneMessage) {
  std::mt19937 rng(20261226);
  for (bool tw : {false, true}) {
    SCOPED_TRACE(tw ? "TW500" : "second variant");
    const R440mbiiInput whole = WholeFile(tw);
    const std::vector<uint8_t> good = SiblingFixture::R440mbiiBlock(whole);
    const std::string tag = SiblingFixture::Tag(whole.version);
    int opened = 0, failed = 0;
    for (int round = 0; round < 100; ++round) {
      std::vector<uint8_t> block = good;
      const int edits = 1 + static_cast<int>(rng() % 4);
      for (int e = 0; e < edits; ++e) {
        const std::size_t at = 14 + rng() % (block.size() - 14);   // the header stays: the file reaches the reader
        switch (rng() % 4) {
          case 0: block[at] = static_cast<uint8_t>(rng()); break;
          case 1: block[at] ^= static_cast<uint8_t>(1u << (rng() % 8)); break;
          case 2: block.erase(block.begin() + static_cast<std::ptrdiff_t>(at)); break;
          default: block.insert(block.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(rng())); break;
        }
      }
      ui.Clear();
      const int16_t result = Open(File(block, tag, "mutant.dat"));
      // An address book entry whose digit count a mutation made 0 has its own complaint first.
      std::vector<std::string> shown;
      for (const std::string& t : ui.Texts())
        if (t != "File_Get_Byte_Data_Str Error") shown.push_back(t);
      if (result == 1) {
        SiblingOpen::ExpectOpened(shown, round);
        ++opened;
      } else {
        ASSERT_EQ(shown.size(), 1u) << round;
        EXPECT_THAT(shown[0], ::testing::AnyOf(TestSupport::IsDataError(), text99113)) << round << ": " << shown[0];
        ++failed;
      }
    }
    EXPECT_GT(opened, 0);
    EXPECT_GT(failed, 0);
  }
}

}  // namespace
