#pragma once
// What the tests of the sibling files opened through the file dispatch share: taking the
// installed readers out again, mutating a block, the messages a load showed, the inputs of the
// files several tests open and what a whole file leaves in the codeplug.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "file/change_test.h"
#include "file/container.h"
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
#include "support/scratch_dir.h"
#include "support/data_error.h"
#include "support/scripted_ui.h"
#include "support/sibling_fixture.h"
#include "support/shown.h"

namespace SiblingOpen {

// Every reader's hooks emptied, each database back at its dispatch size.
inline void ForgetReaders() {
  static const int32_t sizes[SiblingImport::kSiblingReaders] = {200000, 160000, 500000, 200000,
                                                                  200000, 300000, 500000, 500000};
  for (std::size_t i = 0; i < SiblingImport::kSiblingReaders; ++i) {
    auto& r = SiblingImport::Registry()[i];
    r.IsFileData_Model = nullptr;
    r.IsFileData_Ver = nullptr;
    r.AllocateRxContacts = nullptr;
    r.Load_FileData = nullptr;
    r.rxContactEntries = sizes[i];
  }
}

// One to `most` random edits (a byte set, a bit flipped, a byte dropped or added) after the
// 14 header bytes, so that the file still reaches its reader.
inline std::vector<uint8_t> Mutate(std::vector<uint8_t> block, std::mt19937& rng, int most = 4) {
  for (int e = 1 + static_cast<int>(rng() % static_cast<unsigned>(most)); e > 0; --e) {
    const std::size_t at = 14 + rng() % (block.size() - 14);
    switch (rng() % 4) {
      case 0: block[at] = static_cast<uint8_t>(rng()); break;
      case 1: block[at] ^= static_cast<uint8_t>(1u << (rng() % 8)); break;
      case 2: block.erase(block.begin() + static_cast<std::ptrdiff_t>(at)); break;
      default: block.insert(block.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(rng())); break;
    }
  }
  return block;
}

// What a load showed, but the complaint of an address book entry whose digit count a mutation
// made 0 (the reader goes on after it).
inline std::vector<std::string> Shown(const UI::ScriptedUI& ui) {
  std::vector<std::string> out;
  for (const std::string& t : ui.Texts())
    if (t != "File_Get_Byte_Data_Str Error") out.push_back(t);
  return out;
}

// The messages of an open that succeeded: "Load File OK", then at most the one message that
// lists the values reset because this program's file or the radio cannot hold them.
inline void ExpectOpened(const std::vector<std::string>& shown, int round) {
  ASSERT_FALSE(shown.empty()) << round;
  EXPECT_EQ(shown[0], "Load File OK") << round;
  EXPECT_LE(shown.size(), 2u) << round;
  if (shown.size() == 2) {
    EXPECT_EQ(shown[1].rfind("Values outside their range were set to their defaults:", 0), 0u) << round << shown[1];
  }
}

// Band mode b with its text and limits, and b as the band code of the live data and the image.
inline void SetBand(int16_t b) {
  ModMain::BandType = b;
  ModMain::BandStr = Mod_Band::GetBandStr(b);
  ModMain::ParseBandString();
  Codeplug::DataHead(Data).Band = Codeplug::DataHead(FileData).Band = b;
}

// A file's band code b taken over as the band mode: in both data sets, with its text and the
// limits that band mode has.
inline void ExpectBandTaken(int16_t b) {
  EXPECT_EQ(ModMain::BandType, b);
  EXPECT_EQ(Codeplug::DataHead(Data).Band, b);
  EXPECT_EQ(Codeplug::DataHead(FileData).Band, b);
  EXPECT_EQ(ModMain::BandStr, Mod_Band::GetBandStr(b));
  const auto rxLow = ModMain::RxFreLow, rxHigh = ModMain::RxFreHigh;
  const auto txLow = ModMain::TxFreLow, txHigh = ModMain::TxFreHigh;
  SetBand(b == 2 ? 3 : 2);
  SetBand(b);
  EXPECT_EQ(rxLow, ModMain::RxFreLow);
  EXPECT_EQ(rxHigh, ModMain::RxFreHigh);
  EXPECT_EQ(txLow, ModMain::TxFreLow);
  EXPECT_EQ(txHigh, ModMain::TxFreHigh);
}

// ---- the files the open tests share ------------------------------------------------------------

// A PXTW5X file naming its model and model version, with the packed contact form.
inline SiblingFixture::Pxtw5xInput Pxtw5xMinimal(int version, const std::string& model = "PXTW5X",
                                                 const std::string& modelVersion = "V100") {
  SiblingFixture::Pxtw5xInput in{.version = version};
  in.values = {{"Model", model}, {"Version", modelVersion}, {"ContactPackFlag", int64_t{1}}};
  return in;
}

// A file of the second variant (or of the TW500) naming its model and model version, with the
// packed contact form; version 0 is the group's newest.
inline SiblingFixture::R440mbiiInput R440mbiiMinimal(bool tw, int version = 0, const std::string& modelVersion = "V100") {
  SiblingFixture::R440mbiiInput in{.version = version ? version : (tw ? 1028 : 1035), .tw500 = tw};
  in.values = {{"Model", std::string(tw ? "TW500" : "R440MB2")}, {"Version", modelVersion},
               {"ContactCompressionFlag", int64_t{1}}};
  return in;
}

// What a whole file of the PXTW5X layout and one of the second variant both carry: settings,
// two channels, an entry of every list and the contacts, whose values ExpectWholeFile finds.
template <class In>
void AddWholeFileEntries(In& in) {
  using SiblingFixture::Entry;
  in.values["Option.SQL1"] = int64_t{7};
  in.values["Option.MsgRing"] = int64_t{2};
  in.values["Option.CallRing"] = int64_t{3};
  in.values["Option.SctTxTalkAliasEn"] = int64_t{1};
  in.values["Option.ExTxTalkAliasName"] = std::string("FileAlias");
  in.values["Alert.AnaKind"] = int64_t{2};
  in.values["GpsExampleText"] = std::string("GPS text");
  in.lists["Channel"].entries = {
      Entry{.index = 0, .fields = {{"RX_Fre", 438.5}, {"Offset_Fre", 5.0}, {"Dup", int64_t{1}}, {"Type", int64_t{1}},
                                   {"Name", std::string("Digital")}, {"CC", int64_t{3}}, {"Slot", int64_t{1}}}},
      Entry{.index = 5, .fields = {{"RX_Fre", 145.5}, {"Type", int64_t{0}}, {"Name", std::string("Analog")}}}};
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
  in.contacts.contacts = {{.code = 1234567, .id = 1, .callType = 1, .name = "Contact"}};
  in.rxContacts.contacts = {{.code = 7654321, .id = 3, .name = "Friend"}, {.code = 42, .id = 1, .name = "Other"}};
  in.friends = {2};
}

// A PX-TW5 file of data version v with a value in every part its layout has of its own,
// naming its model.
inline SiblingFixture::Pxtw5xInput PxTw5Everything(int v) {
  using SiblingFixture::Entry;
  SiblingFixture::Pxtw5xInput in{.version = v};
  in.values = {{"5Tone.UncodeAck", int64_t{0x77}}, {"5Tone.UncodeTones", std::string("123456")},
               {"5Tone.EncodeDelay", int64_t{8}},  {"Option.WanderPerod", int64_t{9}},
               {"Option.MeasurePeriod", int64_t{6}}, {"Option.LockBits", int64_t{0xC5}},
               {"Option.CallBits", int64_t{0x21}},  {"Alert.AnaKind", int64_t{4}},
               {"Option.AutoRepFreq0", 140.5},     {"Option.AutoRepFreq3", 470.0},
               {"Option.ResetEn", int64_t{1}},      {"Option.TimeTotForbid", int64_t{2}},
               {"Option.Ext1239", int64_t{3}},      {"Option.Ext1241A", int64_t{4}},
               {"Option.Ext1241B", int64_t{5}},     {"Option.Ext1242", int64_t{6}},
               {"Closing.Int1", int64_t{10}},       {"Closing.Byte1", int64_t{11}},
               {"Closing.Int4", int64_t{12}},       {"Closing.Int11", int64_t{13}},
               {"Closing.Byte3", int64_t{14}},      {"Closing.Long1", int64_t{0x123456}},
               {"Closing.List7", int64_t{4001}}};
  in.lists["Channel"].entries = {Entry{.index = 2, .fields = {{"RX_Fre", 145.5}, {"Name", std::string("Ch")},
                                                             {"link_measure", int64_t{1}}, {"simplex", int64_t{2}},
                                                             {"Ext1240A", int64_t{3}}, {"Ext1240B", int64_t{4}}}}};
  in.lists["Person"].entries = {Entry{.index = 0, .fields = {{"Code", int64_t{7}}, {"Name", std::string("ABCDEFGHIJKLMNOP")}}}};
  in.lists["AutoRepFreqs"].entries = {
      Entry{.index = 249, .fields = {{"Freq", 0.6}, {"DeCdtSet", int64_t{1}}, {"DeCtcSet", int64_t{2}},
                                     {"DeDcsCode", int64_t{0x7FFF}}, {"EnCdtSet", int64_t{4}}, {"EnCtcSet", int64_t{5}},
                                     {"EnDcsCode", int64_t{300}}}}};
  in.lists["Wander_CHs"].entries = {Entry{.index = 1, .fields = {{"RX_Freq", 430.0}}}};
  in.values["APRS.AprsPrewave"] = int64_t{9};
  in.contacts.contacts = {{.code = 1, .id = 2, .name = "c"}};
  return in;
}
// The same file naming the PX-TW5 model.
inline SiblingFixture::Pxtw5xInput PxTw5Named(SiblingFixture::Pxtw5xInput in) {
  in.values["Model"] = std::string("PX-TW5");
  in.values["Version"] = std::string("V101");
  return in;
}

// A whole PXTW5X file: the shared entries and what only this layout carries.
inline SiblingFixture::Pxtw5xInput Pxtw5xWholeFile() {
  SiblingFixture::Pxtw5xInput in = Pxtw5xMinimal(1274);
  AddWholeFileEntries(in);
  in.values["Band"] = int64_t{10};
  in.values["Option.AutoRepFreq0"] = 140.0;
  in.values["DTMF.ID"] = std::string("321");
  in.values["APRS.AprsTxPower"] = int64_t{1};
  in.values["AesKeys0.EMG_Key"] = std::string("F11EC0DE");
  in.values["ZoneBars0.Mode"] = int64_t{1};
  in.lists["AutoRepFreqs"].entries = {SiblingFixture::Entry{.index = 0, .fields = {{"Freq", 0.6}}}};
  return in;
}

// A whole file of the second variant or of the TW500: the shared entries and what only this
// layout carries (the air-band list only in the second variant's).
inline SiblingFixture::R440mbiiInput R440mbiiWholeFile(bool tw) {
  SiblingFixture::R440mbiiInput in = R440mbiiMinimal(tw, 0, "V101");
  AddWholeFileEntries(in);
  in.values["Band"] = int64_t{14};
  in.values["EMG_Code32s0.EMG_Key"] = std::string("F11EC0DE");
  if (!tw)
    in.lists["AMs"].entries = {
        SiblingFixture::Entry{.index = 0, .fields = {{"RxFre", 121.5}, {"Name", std::string("Tower")}}}};
  return in;
}

// Sets apart from a new codeplug's values what a whole file does not carry: the band mode, the
// air band, the AES keys, the zone fences and the talk alias.
inline void SetApartWhatTheFileDoesNotCarry() {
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
}

// The live data after a whole file (AddWholeFileEntries) opened over `kept`: the file's entries,
// the rest of the channels out of use, and what the tree does not carry as it was.
inline void ExpectWholeFile(const CodeplugSnapshot& kept) {
  EXPECT_EQ(Codeplug::CHs(Data)[0].Valid, 1);
  EXPECT_DOUBLE_EQ(Codeplug::CHs(Data)[0].RX_Fre, 438.5);
  EXPECT_DOUBLE_EQ(Codeplug::CHs(Data)[0].Offset_Fre, 5.0);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::CHs(Data)[0].Name), "Digital");
  EXPECT_EQ(Codeplug::CHs(Data)[0].CC, 3);
  EXPECT_EQ(Codeplug::CHs(Data)[5].Valid, 1);
  EXPECT_DOUBLE_EQ(Codeplug::CHs(Data)[5].RX_Fre, 145.5);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::CHs(Data)[5].Name), "Analog");
  for (std::size_t i : {1u, 2u, 20u, 3999u}) EXPECT_LE(Codeplug::CHs(Data)[i].Valid, 0) << i;
  EXPECT_EQ(Codeplug::Persons(Data)[0].Code, 3100123);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::Persons(Data)[0].Name), "Me");
  EXPECT_EQ(Codeplug::Zones(Data)[1].Valid, 1);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::Zones(Data)[1].ZoneName), "Zone B");
  EXPECT_EQ(Codeplug::Zones(Data)[1].CH_Count, 2);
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

  // What the tree does not carry keeps its values; the band mode never comes from the file.
  EXPECT_TRUE(Codeplug::AMs(Data) == Codeplug::AMs(kept.data()));
  EXPECT_TRUE(Codeplug::EMG_Code32s(Data) == Codeplug::EMG_Code32s(kept.data()));
  EXPECT_TRUE(Codeplug::ZoneBars(Data) == Codeplug::ZoneBars(kept.data()));
  EXPECT_TRUE(Codeplug::TalkAliasData(Data) == Codeplug::TalkAliasData(kept.data()));
  EXPECT_EQ(ModMain::BandType, 2);
  EXPECT_EQ(Codeplug::DataHead(Data).Band, 2);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::DataHead(Data).Model), "R440MB");
}

// A new codeplug as the open one, one reader installed, the main window's redraws counted.
class OpenTest : public ::testing::Test {
 protected:
  void Start(void (*install)(), std::size_t reader, int32_t rxEntries) {
    ModMain::InitModelIdentity();
    ModInitData::InitAllData();
    install();
    SiblingImport::Registry()[reader].rxContactEntries = rxEntries;
    ModPreFile::IsNewFile = -1;
    ui.Clear();
  }
  void TearDown() override {
    ForgetReaders();
  }
  std::string WriteFile(const std::vector<uint8_t>& block, const std::string& tag, const std::string& name) {
    const std::vector<uint8_t> bytes = SiblingFixture::Container(tag, block);
    return dir.Write(name, std::string(bytes.begin(), bytes.end()));
  }
  // File > Open of that file, quietly as the start-up would.
  int16_t OpenPath(const std::string& path) {
    ModPreFile::CurFileName = path;
    return Shown::OpenDataFile(1, [this] { ++redraws; });
  }

  // Everything a refused file must leave as it was. Whether the data count as changed is not
  // kept apart: the change test compares the two sets, which must both stay as they were.
  struct Before {
    CodeplugSnapshot live{Data};
    CodeplugSnapshot image{FileData};
    int16_t band = ModMain::BandType;
    std::string bandStr = ModMain::BandStr;
    decltype(ModMain::RxFreLow) rxLow = ModMain::RxFreLow;
    decltype(ModMain::RxFreHigh) rxHigh = ModMain::RxFreHigh;
    int16_t isNew = ModPreFile::IsNewFile;
  };
  void ExpectUnchanged(const Before& b, const std::string& what) {
    EXPECT_TRUE(Data == b.live.data()) << what;
    EXPECT_TRUE(FileData == b.image.data()) << what;
    EXPECT_EQ(ModMain::BandType, b.band) << what;
    EXPECT_EQ(ModMain::BandStr, b.bandStr) << what;
    EXPECT_EQ(ModMain::RxFreLow, b.rxLow) << what;
    EXPECT_EQ(ModMain::RxFreHigh, b.rxHigh) << what;
    EXPECT_EQ(ModPreFile::IsNewFile, b.isNew) << what;
    EXPECT_EQ(redraws, 0) << what;
  }

  // `rounds` mutants of `good` opened as version `tag` (each costs a whole open: keep them few
  // dozen): each ends in "Load File OK" (and the values reset) or in one message, and a
  // failure changes nothing (Before).
  void RunMutants(const std::vector<uint8_t>& good, const std::string& tag, int rounds, unsigned seed) {
    std::mt19937 rng(seed);
    int opened = 0, failed = 0;
    std::optional<Before> before;
    for (int round = 0; round < rounds; ++round) {
      const std::vector<uint8_t> block = Mutate(good, rng);
      ui.Clear();
      redraws = 0;
      // Most mutants fail: the sets are copied again only after one opened.
      if (!before) before.emplace();
      const int16_t result = OpenPath(WriteFile(block, tag, "mutant.dat"));
      const std::vector<std::string> shown = Shown(ui);
      if (result == 1) {
        ExpectOpened(shown, round);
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

  UI::ScriptedUI ui;
  TestSupport::ScratchDir dir;
  int redraws = 0;
  const std::string text99113 = ModFunLang::GetLangText(99113, "OTHER");
};

}  // namespace SiblingOpen
