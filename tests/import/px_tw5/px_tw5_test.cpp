// PX-TW5 files: every data version's block read to its exact end, the oldest layout's
// differences on both sides of their gates, the closing part whose gates do not rise in order,
// the tree in its oldest layout, and whole files of every version through the file dispatch
// (what the open refuses is in sibling_open_refusals_test.cpp).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "file/change_test.h"
#include "file/container.h"
#include "file/data_image.h"
#include "import/sibling_load.h"
#include "import/pxtw5x/tree_listing.h"
#include "import/px_tw5/px_tw5_tree.h"
#include "import/px_tw5/px_tw5_records.h"
#include "import/px_tw5/px_tw5_stream.h"
#include "model/codeplug_access.h"
#include "model/codeplug_sets.h"
#include "model/conversions.h"
#include "model/current_file.h"
#include "model/init_data.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "model/records/channel.h"
#include "support/scratch_dir.h"
#include "support/data_error.h"
#include "support/scripted_ui.h"
#include "support/shown.h"
#include "support/sibling_fixture.h"
#include "import/pxtw5x/sibling_open_support.h"
#include "import/sibling_mutants.h"
#include "import/sibling_parse.h"

namespace {

using namespace TreeListing;
using Mod_PX_TW5_Load_File::Extra;
using SiblingFixture::Entry;
using SiblingFixture::Pxtw5xInput;

using SiblingParse::Parsed;

// Takes raw bytes apart from the version, so a test can pass in a block it has damaged. The
// reader's own database allocator and block parser go to the shared ParseWith. The caller gets
// only the outcome (ok, messages); the parsed values stay in the reader's global Data(), Extra()
// and RX_Contacts() until the next parse.
Parsed ParseBlock(const std::vector<uint8_t>& block, int version, std::size_t rx = 1000) {
  return SiblingParse::ParseWith(block, version, rx, Mod_PX_TW5_Load_File::AllocateRxContacts,
                                 Mod_PX_TW5_Load_File::Get_FileData_Ver);
}

// Uses in.version both to build the block and to read it, so the two sides agree on which gated
// fields are present.
Parsed Parse(const Pxtw5xInput& in, std::size_t rx = 1000) {
  return ParseBlock(SiblingFixture::PxTw5Block(in), in.version, rx);
}

TEST(PxTw5Stream, TheNewestVersionAddsOneByte) {
  // The closing part of the newest version: 16 bytes of offsets, 6 settings, 33 of the block.
  const auto size = [](int v) { return SiblingFixture::PxTw5Block(Pxtw5xInput{.version = v}).size(); };
  // The one byte is the field the next test reads as Ext1242: its gate is version > 1242, so 1243
  // is the first version to carry it.
  EXPECT_EQ(size(1243) - size(1242), 1u);
}

Pxtw5xInput Everything(int v) { return SiblingOpen::PxTw5Everything(v); }

TEST(PxTw5Stream, EveryGateOnBothSides) {
  ModMain::InitModelIdentity();
  // The gates below run from > 1232 to > 1242, so this range puts at least one version on each
  // side of every one. A gate written v > 1235 first opens at 1236.
  for (int v = 1231; v <= 1243; ++v) {
    SCOPED_TRACE(v);
    ASSERT_TRUE(Parse(Everything(v)).ok);
    // Both references point at the reader's global state, so they are taken after the parse of
    // this pass.
    const auto& d = Mod_PX_TW5_Load_File::Data();
    const auto& x = Extra();
    // The first byte after the header is the 5-tone settings' first, at every version.
    EXPECT_EQ(d.Tone5Set.UncodeAck, 0x77);
    EXPECT_EQ(d.Tone5Set.UncodeTones.raw(), u"123456");
    EXPECT_EQ(d.Tone5Set.EncodeDelay, 8);
    EXPECT_EQ(d.Head.ContactPackFlag, 1);
    EXPECT_EQ(ModShowFreFun::RTrimNul(d.Contacts[1].Name), "c");
    EXPECT_EQ(d.Opt.WanderPerod, v > 1235 ? 9 : 0);
    // An absent field does not always read as zero: up to 1234 this one gets the default 5, and
    // from 1235 the 6 in the block.
    EXPECT_EQ(d.Opt.MeasurePeriod, v > 1234 ? 6 : 5);
    // Lock and call bytes under one gate.
    EXPECT_EQ(d.Opt.LockBits, v > 1236 ? 0xC5 : 0);
    EXPECT_EQ(d.Opt.CallBits, v > 1236 ? 0x21 : 0);
    EXPECT_EQ(d.AlertSet.AnaKind, 4);
    EXPECT_EQ(d.Channel[2].Valid, 1);
    EXPECT_EQ(d.Channel[2].link_measure, v > 1236 ? 1 : 0);
    EXPECT_EQ(d.Channel[2].simplex, v > 1236 ? 2 : 0);
    EXPECT_EQ(x.Channels[2].Ext1240A, v > 1240 ? 3 : 0);
    EXPECT_EQ(x.Channels[2].Ext1240B, v > 1240 ? 4 : 0);
    EXPECT_EQ(ModShowFreFun::RTrimNul(d.Person[0].Name), "ABCDEFGHIJKLMNOP");
    // Slot 249 is the last of 250, so a wrong entry size or count would show here. The frequency
    // is stored in both Extra() and Data() at every version, while the tone fields beside it come
    // only from 1239.
    const auto& a = x.AutoRepFreqs[249];
    EXPECT_DOUBLE_EQ(a.Freq, 0.6);
    EXPECT_DOUBLE_EQ(d.AutoRepFreqs[249], 0.6);
    EXPECT_EQ(a.DeCdtSet, v > 1238 ? 1 : 0);
    // 0x7FFF is the largest code the reader takes; the refusal test below tries 0x8000.
    EXPECT_EQ(a.DeDcsCode, v > 1238 ? 0x7FFF : 0);
    EXPECT_EQ(a.EnDcsCode, v > 1238 ? 300 : 0);
    EXPECT_EQ(d.Wander_CHs[1].Valid, v > 1232 ? 1 : 0);
    EXPECT_EQ(d.APRS.AprsPrewave, v > 1232 ? 9 : 0);
    // The closing part.
    EXPECT_DOUBLE_EQ(d.Opt.AutoRepFreq0, v > 1236 ? 140.5 : ModMain::RxFreLow[1]);
    // Up to 1236 the block has no auto-repeater limits, and they are filled from the band tables
    // instead: the low end of entry 1 and the high end of entry 0.
    EXPECT_DOUBLE_EQ(d.Opt.AutoRepFreq3, v > 1236 ? 470.0 : ModMain::RxFreHigh[0]);
    EXPECT_EQ(x.ResetEn, v > 1237 ? 1 : 0);
    EXPECT_EQ(x.TimeTotForbid, v > 1238 ? 2 : 0);
    EXPECT_EQ(x.Ext1239, v > 1239 ? 3 : 0);
    EXPECT_EQ(x.Ext1241A, v > 1241 ? 4 : 0);
    EXPECT_EQ(x.Ext1241B, v > 1241 ? 5 : 0);
    EXPECT_EQ(x.Ext1242, v > 1242 ? 6 : 0);
    const auto& c = x.Closing;
    const bool t7 = v > 1240;   // V1241 carries it without T5 and T6
    EXPECT_EQ(c.Int1, t7 ? 10 : 0);
    EXPECT_EQ(c.Byte1, t7 ? 11 : 0);
    // Without the closing part, defaults stand in: 23 here, 113 for Int8, 1 for Long1 and 4002 in
    // the list entries checked.
    EXPECT_EQ(c.Int4, t7 ? 12 : 23);
    // The zero at 1241 and later is itself a result: the block's value has replaced the default
    // 113 and not merely left it alone. List[0] below shows the same with 4002.
    EXPECT_EQ(c.Int8, t7 ? 0 : 113);
    EXPECT_EQ(c.Int11, t7 ? 13 : 0);
    EXPECT_EQ(c.Byte3, t7 ? 14 : 0);
    EXPECT_EQ(c.Long1, t7 ? 0x123456 : 1);
    EXPECT_EQ(c.List[7], t7 ? 4001 : 4002);
    EXPECT_EQ(c.List[0], t7 ? 0 : 4002);
  }
}

TEST(PxTw5Stream, RefusalsOfTheOldestLayout) {
  struct Case {
    std::string what;
    Pxtw5xInput in;
  };
  std::vector<Case> cases;
  Pxtw5xInput rxId{.version = 1243};
  // Contact ids count from 1, so 160,000 slots take ids 1 to 160000, and 160001 is the first one
  // outside.
  rxId.rxContacts.contacts = {{.code = 1, .id = 160001}};
  cases.push_back({"database contact beyond 160,000", rxId});
  Pxtw5xInput friendSlot{.version = 1243};
  // Friend entries are slot numbers counted from 0, so here 160000 is already one too far.
  friendSlot.friends = {160000};
  cases.push_back({"friend slot 160,000", friendSlot});
  Pxtw5xInput list{.version = 1243, .values = {{"Closing.List3", int64_t{0x8000}}}};
  cases.push_back({"closing list entry 0x8000", list});
  Pxtw5xInput dcs{.version = 1243};
  dcs.lists["AutoRepFreqs"].entries = {Entry{.index = 0, .fields = {{"EnDcsCode", int64_t{0x8000}}}}};
  cases.push_back({"auto-repeater DCS 0x8000", dcs});
  // The database is sized to the full 160,000, so the first two cases fail exactly at its edge;
  // with the default 1000 slots far smaller numbers would be refused too.
  for (const Case& c : cases) EXPECT_THAT(Parse(c.in, 160000).messages, TestSupport::OnlyDataError()) << c.what;
  // The last slots themselves are taken.
  Pxtw5xInput last{.version = 1243};
  last.rxContacts.contacts = {{.code = 1, .id = 160000}};
  last.friends = {159999};
  ASSERT_TRUE(Parse(last, 160000).ok);
  // Id 160000 and friend slot 159999 name the same entry, the last one, so the friend mark must
  // land there.
  EXPECT_EQ(Mod_PX_TW5_Load_File::RX_Contacts()[159999].MyFriend, 1);
  // A block that carries a contact-form byte after the header falls out of step.
  std::vector<uint8_t> withFlag = SiblingFixture::PxTw5Block(Pxtw5xInput{.version = 1243});
  // The header takes bytes 0 to 13, so the extra byte goes in at offset 14 and every later field
  // is read one byte early.
  withFlag.insert(withFlag.begin() + 14, 1);
  EXPECT_THAT(ParseBlock(withFlag, 1243).messages, TestSupport::OnlyDataError());
}

TEST(PxTw5Stream, SeededMutantsGiveTrueOrTheMessage) {
  // The fixed seed makes the 400 damaged blocks the same on each run, so a failure can be
  // repeated.
  SiblingMutants::ExpectReadOrRefused({{"1243", SiblingFixture::PxTw5Block(Everything(1243)),
                                        [](const std::vector<uint8_t>& block) { return ParseBlock(block, 1243); }}},
                                      {.seed = 5, .mutantsPerBlock = 400});
}

TEST(PxTw5Tree, TheOldestLayoutsNodes) {
  Pxtw5xInput in = Everything(1243);
  in.values["Band"] = int64_t{9};
  // 0xC0 clears the low six bits and sets the top two, so the six lock flags must read 0 while
  // AutoRepeaterB reads 3.
  in.values["Option.LockBits"] = int64_t{0xC0};
  ASSERT_TRUE(Parse(in).ok);
  // Builds the tree from the reader's global data, so it has to follow a successful parse; the
  // node lookups below read what it leaves.
  Mod_PX_TW5_Data_TO_Standard::Data_TO_Standard();
  std::vector<std::string> top;
  for (int32_t n : TopNodes()) top.push_back(At(n).first);
  EXPECT_EQ(top, (std::vector<std::string>{"Model", "Band", "Version", "5Tone", "DTMF", "2Tone", "Option", "Alert",
                                           "OneKey", "Channel", "Person", "Zones", "Scans", "CBs", "Contacts",
                                           "RX_Contacts", "PreSMSs", "FMDadas", "GCall_List", "EMG_Codes",
                                           "AutoRepFreqs", "Tone2_Decodes", "Opt_ToneTip", "GpsExampleText",
                                           "Wander_CHs", "APRS"}));
  EXPECT_EQ(At(Top("Band")).second, "UHF{400 - 480 MHz} VHF{136 - 174 MHz}");
  const Listing tone5 = Children(Top("5Tone"));
  // Positions are checked as well as names: the single UncodeTones node sits directly between its
  // two neighbours.
  EXPECT_EQ(tone5[14].first, "FirstDelayAfterStop");
  EXPECT_EQ(tone5[15], (std::pair<std::string, std::string>{"UncodeTones", "123456"}));
  EXPECT_EQ(tone5[16].first, "InfoCode");

  const Listing option = Children(Top("Option"));
  ASSERT_EQ(option.size(), 124u);
  std::size_t lock = 0;
  while (option[lock].first != "ForcedLock") ++lock;
  EXPECT_EQ(option[lock - 1].first, "WanderPerod");
  // Compares the whole tail, 16 of the 124 nodes, so an extra, missing or reordered node fails.
  // ResetEn and TimeTotForbid end up here although the reader keeps them in Extra().
  EXPECT_EQ(Listing(option.begin() + static_cast<std::ptrdiff_t>(lock), option.end()),
            (Listing{{"ForcedLock", "0"}, {"CallSignRedDis", "0"}, {"DisUnitSet", "0"}, {"Knob_Lock", "0"},
                     {"Keyboard_Lock", "0"}, {"SideKey_Lock", "0"}, {"AutoRepeaterB", "3"}, {"TxLastCallDis", "1"},
                     {"SmsFormat", "0"}, {"KeyVoiceSet", "2"}, {"AutoRepFreq0", "140.5"}, {"AutoRepFreq1", "0"},
                     {"AutoRepFreq2", "0"}, {"AutoRepFreq3", "470"}, {"ResetEn", "1"}, {"TimeTotForbid", "2"}}));
  const Listing ch = Children(Child(Top("Channel"), "CH"));
  ASSERT_EQ(ch.size(), 42u);
  EXPECT_EQ(ch.back(), (std::pair<std::string, std::string>{"simplex", "2"}));
  EXPECT_EQ(At(Child(Child(Top("Person"), "PC"), "Name")).second, "ABCDEFGHIJKLMNOP");
  const Listing arf = Children(Top("AutoRepFreqs"));
  // 250 entries of 7 nodes each: the frequency, named by its slot number, then six tone fields.
  ASSERT_EQ(arf.size(), 1750u);
  EXPECT_EQ(Names(Listing(arf.begin(), arf.begin() + 8)),
            (std::vector<std::string>{"0", "DeCdtSet", "DeCtcSet", "DeDcsCode", "EnCdtSet", "EnCtcSet", "EnDcsCode",
                                      "1"}));
  EXPECT_EQ(Listing(arf.end() - 7, arf.end()),
            (Listing{{"249", "0.6"}, {"DeCdtSet", "1"}, {"DeCtcSet", "2"}, {"DeDcsCode", "32767"}, {"EnCdtSet", "4"},
                     {"EnCtcSet", "5"}, {"EnDcsCode", "300"}}));
  // The tone fields are siblings of the frequency node, not its children, so the list stays flat.
  for (int32_t n : ChildNodes(Top("AutoRepFreqs"))) EXPECT_TRUE(ChildNodes(n).empty());
  const Listing aprs = Children(Top("APRS"));
  ASSERT_EQ(aprs.size(), 28u);
  EXPECT_EQ(aprs.back(), (std::pair<std::string, std::string>{"AprsPrewave", "9"}));
  // Names the oldest layout has not.
  for (int32_t n = 0; n < Mod_Data_Standard::StandardCount; ++n) {
    // Runs over every node at any depth, so a name cannot hide inside a nested record.
    const std::string name = At(n).first;
    for (const char* absent : {"RomaZones", "RomaZone", "WorkBackPic", "WorkCharDisColour", "WanderEffectWait",
                               "UncodeTones2", "OutRepNote", "CurRoamZone", "ExTxTalkAliasName", "DigiAprsSlot0",
                               "rec_only", "roam_forbid"})
      EXPECT_NE(name, absent);
  }
  // Lock bytes 0x7F and 0x00.
  for (const auto& [byte, bits, rep] : {std::tuple{0x7F, "1", "1"}, std::tuple{0x00, "0", "0"}}) {
    // Changes the parsed byte in place and rebuilds the tree, with no new parse. 0x7F has its low
    // six bits set and 01 on top, giving flags of 1 and AutoRepeaterB 1.
    Mod_PX_TW5_Load_File::Data().Opt.LockBits = static_cast<uint8_t>(byte);
    Mod_PX_TW5_Data_TO_Standard::Data_TO_Standard();
    // Looked up again after each rebuild, since the earlier node numbers belong to the previous
    // tree.
    const int32_t opt = Top("Option");
    for (const char* n : {"ForcedLock", "CallSignRedDis", "DisUnitSet", "Knob_Lock", "Keyboard_Lock", "SideKey_Lock"})
      EXPECT_EQ(At(Child(opt, n)).second, bits) << byte << n;
    EXPECT_EQ(At(Child(opt, "AutoRepeaterB")).second, rep) << byte;
  }
}

class PxTw5OpenTest : public SiblingOpen::OpenTest {
 protected:
  // The 1 is this reader's place in the dispatch, and 1000 keeps its contact database small.
  void SetUp() override { Start([] { SiblingImport::Reader("PX-TW5").Install(); }, 1, 1000); }
  void TearDown() override {
    OpenTest::TearDown();
    // The database is global to the reader and would otherwise outlast the test.
    Mod_PX_TW5_Load_File::AllocateRxContacts(0);
  }
  int16_t Open(const std::vector<uint8_t>& block, const std::string& tag) {
    return OpenPath(WriteFile(block, tag, "tw5.dat"));
  }
  static Pxtw5xInput Named(Pxtw5xInput in) { return SiblingOpen::PxTw5Named(std::move(in)); }
};

// The refusals of the open (model, version, damaged block, mutants) are rows of the sibling
// models' tables (sibling_open_refusals_test.cpp).
TEST_F(PxTw5OpenTest, AWholeFileOfEveryVersionOverAnEditedCodeplug) {
  Codeplug::RomaZones(Data)[3].Valid = 1;
  Codeplug::RomaZones(Data)[3].Name.Set(std::string_view("Kept"));
  Codeplug::CHs(Data)[20].Valid = 1;   // an unsaved edit
  // Taken after the edits above, so it holds the roaming zone "Kept" that each open must leave in
  // place.
  const CodeplugSnapshot live(Data);
  const int16_t band = ModMain::BandType;

  for (int v = 1231; v <= 1243; ++v) {
    ui.Clear();
    Pxtw5xInput in = Named(Everything(v));
    // A band value in the file, to show that opening it leaves the program's own BandType as it
    // was.
    in.values["Band"] = int64_t{5};
    ASSERT_EQ(Open(SiblingFixture::PxTw5Block(in), SiblingFixture::Tag(v)), 1) << v;
    // The channel's simplex byte of 2 (carried from 1237 on) is more than the one bit this
    // program's file and the radio keep: reset after the open and said once, an unsaved change.
    const bool reset = v > 1236;
    // Asserted, not just expected, because the second text is indexed below.
    ASSERT_EQ(ui.Texts().size(), reset ? 2u : 1u) << v;
    EXPECT_EQ(ui.Texts()[0], "Load File OK") << v;
    if (reset) {
      // Messages count channels from 1, so index 2 appears as channel 3.
      EXPECT_NE(ui.Texts()[1].find("Channel 3: simplex"), std::string::npos) << ui.Texts()[1];
    }
    EXPECT_EQ(Codeplug::CHs(Data)[2].simplex, 0);
    EXPECT_EQ(Codeplug::CHs(Data)[2].Valid, 1);
    EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::CHs(Data)[2].Name), "Ch");
    // The unsaved channel must be gone; zero or any negative value counts as out of use.
    EXPECT_LE(Codeplug::CHs(Data)[20].Valid, 0);
    EXPECT_EQ(Codeplug::Persons(Data)[0].Code, 7);
    EXPECT_EQ(Codeplug::Contacts(Data)[1].Valid, 1);
    EXPECT_EQ(Codeplug::WanderCHs(Data)[1].Valid, v > 1232 ? 1 : 0);
    // What the tree does not carry keeps the codeplug's values.
    EXPECT_TRUE(Codeplug::RomaZones(Data) == Codeplug::RomaZones(live.data())) << v;
    EXPECT_EQ(ModMain::BandType, band);
    // Up to 1236 nothing is reset, so the codeplug counts as unchanged right after the open.
    EXPECT_EQ(ModPreFile::IsDataChanged(), reset) << v;
  }
}

}  // namespace
