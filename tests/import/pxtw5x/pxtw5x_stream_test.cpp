// The PXTW5X field stream: every data version's block read to its exact end, every gate on
// both sides with the value a closed gate leaves, the sections' special rules, and the
// refusals that end a parse with its one message.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "model/model_identity.h"
#include "support/lcid_guard.h"
#include "import/pxtw5x/pxtw5x_fixture.h"
#include "import/pxtw5x/sibling_signalling.h"

namespace {

using namespace Pxtw5xTest;
using Mod_PXTW5X_Load_File::PXTW5XData;
using SiblingFixture::Entry;
using SiblingFixture::Fields;
using SiblingFixture::List;
using SiblingFixture::Pxtw5xBlock;
using SiblingFixture::Pxtw5xInput;

// Feeds made-up PXTW5X inputs of chosen data versions through the parser and compares the
// resulting records with the values put in. Each test fills a Pxtw5xInput, whose version decides
// the block's layout, hands it to Parse, or makes the bytes with Pxtw5xBlock and hands them to
// ParseBlock, and then reads the records through D(). Those records are shared, so a test must
// look at one parse's result before it starts the next. Tests that loop over versions take
// neighbours on both sides of a change, with SCOPED_TRACE naming the version in a failure.
constexpr int kFirst = 1231;
// The range must reach past every gate in the table: the lowest `after` is 1231, closed at kFirst,
// and the highest is 1273, open only at kLast. A gate after 1274 needs a higher kLast, or its open
// side is not tested.
constexpr int kLast = 1274;

// A field behind the gate "v > after": the value written when open, `absent` when closed.
struct Gate {
  // The part before the first dot also routes the value in GatedInput: "Channel" and "Wander" go
  // into a list entry, while any other section is a plain setting stored under the whole key.
  std::string key;      // "Option.X" (settings), "Channel.X", "Wander.X" (the list entry's field)
  // The last version without the field, not the first with it: 1231 means the field appears at
  // 1232.
  int after;
  // A double holds the whole numbers of the table exactly, so one type serves both integer and
  // frequency fields.
  double value;
  // What the record holds when the stream has no such field. It is not always 0: the start
  // channels fall back to 250, MeasurePeriod to 5 and the roaming colour code and slot to 16 and
  // 2.
  double absent;
  // Returning double lets fields of different widths share one table and one comparison.
  std::function<double(const PXTW5XData&)> get;
};

// The argument is pasted behind `d.`, so it must be a member path that starts in PXTW5XData, such
// as Opt.Ext1264[4].
#define GET(expr) [](const PXTW5XData& d) -> double { return d.expr; }

// The table is built on the first call and handed out by reference. Within each section the
// written values differ from one another and from their own closed value, so a field read from its
// neighbour's place, or a gate on the wrong side, shows up as a wrong number.
const std::vector<Gate>& Gates() {
  static const std::vector<Gate> g = {
      {"Option.BlueToothOn", 1231, 3, 0, GET(Opt.BlueToothOn)},
      {"Option.WtRecordNote", 1231, 4, 0, GET(Opt.WtRecordNote)},
      {"Option.MeasurePeriod", 1234, 9, 5, GET(Opt.MeasurePeriod)},
      {"Option.BhtMicGain", 1235, 6, 0, GET(Opt.BhtMicGain)},
      {"Option.WanderPerod", 1235, 7, 0, GET(Opt.WanderPerod)},
      {"Option.LockBits", 1236, 0xA5, 0, GET(Opt.LockBits)},
      {"Option.WanderEffectWait", 1236, 8, 0, GET(Opt.WanderEffectWait)},
      {"Option.CallBits", 1237, 0xF3, 0, GET(Opt.CallBits)},
      {"Option.AutoRepeaterB", 1240, 2, 0, GET(Opt.AutoRepeaterB)},
      {"Option.BookOwnId", 1241, 11, 0, GET(Opt.BookOwnId)},
      {"Option.AprsDistanceDis", 1242, 12, 0, GET(Opt.AprsDistanceDis)},
      {"Option.StartChUse", 1244, 13, 0, GET(Opt.StartChUse)},
      {"Option.StartCurChan1", 1244, 14, 250, GET(Opt.StartCurChan1)},
      {"Option.StartCurChan2", 1244, 15, 250, GET(Opt.StartCurChan2)},
      {"Option.MenuLowPower", 1244, 16, 0, GET(Opt.MenuLowPower)},
      {"Option.TimeBsCheck", 1246, 17, 0, GET(Opt.TimeBsCheck)},
      {"Option.FixRomanStartOp", 1247, 18, 0, GET(Opt.FixRomanStartOp)},
      {"Option.TxDimWait", 1248, 19, 0, GET(Opt.TxDimWait)},
      {"Option.LastHeardChanSet", 1250, 20, 0, GET(Opt.LastHeardChanSet)},
      {"Option.SctTalkAliasForm", 1253, 21, 0, GET(Opt.SctTalkAliasForm)},
      {"Option.CurRoamZone", 1254, 22, 0, GET(Opt.CurRoamZone)},
      {"Option.FixTimeMute", 1255, 23, 0, GET(Opt.FixTimeMute)},
      {"Option.ComVersion", 1256, 24, 0, GET(Opt.ComVersion)},
      {"Option.Ext1257", 1257, 25, 0, GET(Opt.Ext1257)},
      {"Option.Ext1258", 1258, 26, 0, GET(Opt.Ext1258)},
      {"Option.Ext1259", 1259, 27, 0, GET(Opt.Ext1259)},
      {"Option.Ext1261", 1261, 28, 0, GET(Opt.Ext1261)},
      {"Option.Ext1262", 1262, 29, 0, GET(Opt.Ext1262)},
      {"Option.Ext1263", 1263, 30, 0, GET(Opt.Ext1263)},
      {"Option.Ext1264E", 1264, 31, 0, GET(Opt.Ext1264[4])},
      {"Option.Ext1265D", 1265, 32, 0, GET(Opt.Ext1265[3])},
      {"Option.Ext1266B", 1266, 439.12345, 0, GET(Opt.Ext1266[1])},
      {"Option.Ext1267B", 1267, 33, 0, GET(Opt.Ext1267[1])},
      {"Option.Ext1270A", 1270, 34, 0, GET(Opt.Ext1270[0])},
      {"Option.Ext1271D", 1271, 35, 0, GET(Opt.Ext1271[3])},
      {"Option.Ext1273", 1273, 36, 0, GET(Opt.Ext1273)},
      {"APRS.AprsTxPower", 1232, 37, 0, GET(APRS.AprsTxPower)},
      {"APRS.AprsPrewave", 1232, 38, 0, GET(APRS.AprsPrewave)},
      {"APRS.AprsUpKind", 1239, 39, 0, GET(APRS.AprsUpKind)},
      {"APRS.DigiUpNum", 1239, 40, 1, GET(APRS.DigiUpNum)},
      {"APRS.DigiUpId", 1239, 0x123456, 1, GET(APRS.DigiUpId)},
      {"APRS.DigiUpChan7", 1239, 4001, 0, GET(APRS.DigiUpChan[7])},
      {"APRS.AprsRoamSet", 1243, 41, 0, GET(APRS.AprsRoamSet)},
      {"APRS.DigiAprsSlot7", 1245, 42, 0, GET(APRS.DigiAprsSlot[7])},
      {"APRS.AprsBsEnWait", 1250, 43, 0, GET(APRS.AprsBsEnWait)},
      {"APRS.AnaAprsBusy", 1255, 44, 0, GET(APRS.AnaAprsBusy)},
      {"Channel.link_measure", 1236, 45, 0, GET(Channel[7].link_measure)},
      {"Channel.simplex", 1237, 46, 0, GET(Channel[7].simplex)},
      {"Channel.AprsUpDate", 1241, 47, 0, GET(Channel[7].AprsUpDate)},
      {"Channel.AprsUpKind", 1241, 48, 0, GET(Channel[7].AprsUpKind)},
      {"Channel.DigiAprsUpNum", 1241, 49, 0, GET(Channel[7].DigiAprsUpNum)},
      {"Channel.Offset_Fre_Ex", 1244, 32767, 0, GET(Channel[7].Offset_Fre_Ex)},
      {"Channel.CurRoamZone", 1249, 50, 0, GET(Channel[7].CurRoamZone)},
      {"Channel.Response", 1251, 51, 0, GET(Channel[7].Response)},
      {"Channel.roam_forbid", 1257, 52, 0, GET(Channel[7].roam_forbid)},
      {"Channel.set_tdma_item_en", 1269, 53, 0, GET(Channel[7].set_tdma_item_en)},
      {"Channel.NormalEmgCode", 1270, 54, 0, GET(Channel[7].NormalEmgCode)},
      {"Channel.rec_only", 1272, 55, 0, GET(Channel[7].rec_only)},
      {"Wander.CC", 1233, 7, 16, GET(Wander_CHs[3].CC)},
      {"Wander.Slot", 1233, 1, 2, GET(Wander_CHs[3].Slot)},
  };
  return g;
}

// Chooses between a floating and an integer fixture value: 439.12345 is real, 37 is not. A
// frequency row therefore needs a fraction, since 145.0 would be passed on as an integer.
bool IsReal(double v) { return v != std::floor(v); }

// Makes one input that names every gated field, whatever the version. Versions whose gate is
// closed are given the value too, so finding `absent` in the record shows that the gate kept it
// out.
Pxtw5xInput GatedInput(int v) {
  Pxtw5xInput in{.version = v};
  // The entry numbers 7 and 3 are the slots the table's getters read, Channel[7] and
  // Wander_CHs[3], and must change together with them.
  Entry ch{.index = 7};
  ch.fields["RX_Fre"] = 145.5;
  Entry w{.index = 3};
  for (const Gate& g : Gates()) {
    const auto dot = g.key.find('.');
    // "Channel.simplex" splits into "Channel" and "simplex". List entries take the bare field
    // name, while settings keep the dotted key.
    const std::string section = g.key.substr(0, dot), field = g.key.substr(dot + 1);
    const SiblingFixture::Value value = IsReal(g.value) ? SiblingFixture::Value(g.value)
                                                        : SiblingFixture::Value(static_cast<int64_t>(g.value));
    if (section == "Channel") ch.fields[field] = value;
    else if (section == "Wander") w.fields[field] = value;
    else in.values[g.key] = value;
  }
  // The entries are copied into the lists, so this has to come after the loop that fills their
  // fields.
  in.lists["Channel"].entries.push_back(ch);
  in.lists["Wander_CHs"].entries.push_back(w);
  return in;
}

// Runs every gate against every version from kFirst to kLast. StartCurChan1, for instance, must be
// 250 up to 1244 and 14 from 1245 on. Fields follow one another in the block, so a gate that opens
// one version early or late also disturbs what is read after it.
TEST(Pxtw5xStream, EveryGateOnBothSidesWithTheValueOfItsClosedSide) {
  for (int v = kFirst; v <= kLast; ++v) {
    SCOPED_TRACE(v);
    ASSERT_TRUE(Parse(GatedInput(v)).ok);
    EXPECT_EQ(D().Channel[7].Valid, 1);
    EXPECT_DOUBLE_EQ(D().Channel[7].RX_Fre, 145.5);
    for (const Gate& g : Gates()) {
      // At 1233 the list exists but its entries have no CC or slot, so that version checks the
      // closed values 16 and 2, and 1234 is the first to check the open ones.
      if (g.key.starts_with("Wander.") && v <= 1232) continue;   // no roaming list at all
      const double want = v > g.after ? g.value : g.absent;
      // The tolerance is for fractional values such as 439.12345; whole numbers compare exactly in
      // practice.
      EXPECT_NEAR(g.get(D()), want, 1e-9) << g.key;
    }
    // Texts behind gates: an empty text when closed.
    EXPECT_EQ(Clean(D().Opt.ExTxTalkAliasName), "");
  }
}

// The versions come in pairs around a change: the roaming name appears between 1235 and 1236, and
// the personal name grows from 16 to 20 characters between 1254 and 1255. The alias is expected
// empty at 1236 and filled at 1254.
TEST(Pxtw5xStream, TextGatesAndTheirWidths) {
  struct Case {
    int v;
    std::string personName, wanderName, alias;
  };
  // Twenty different letters, so a cut at 16 must end in P and a shifted read cannot look right.
  const std::string twenty = "ABCDEFGHIJKLMNOPQRST";
  for (const Case& c : {Case{1235, twenty.substr(0, 16), "", ""}, Case{1236, twenty.substr(0, 16), "ROAM", ""},
                        Case{1254, twenty.substr(0, 16), "ROAM", "ALIAS"},
                        Case{1255, twenty, "ROAM", "ALIAS"}}) {
    SCOPED_TRACE(c.v);
    Pxtw5xInput in{.version = c.v};
    // The full twenty letters go in for every version; the 16 expected before 1255 come from the
    // narrower field. The three bytes of 0xABCDEF differ, so a wrong byte order would show.
    in.lists["Person"].entries.push_back(Entry{.index = 249, .fields = {{"Code", int64_t{0xABCDEF}}, {"Name", twenty}}});
    in.lists["Wander_CHs"].entries.push_back(Entry{.index = 0, .fields = {{"WCName", std::string("ROAM")}}});
    in.values["Option.ExTxTalkAliasName"] = std::string("ALIAS");
    ASSERT_TRUE(Parse(in).ok);
    EXPECT_EQ(D().Person[249].Code, 0xABCDEF);
    EXPECT_EQ(Clean(D().Person[249].Name), c.personName);
    EXPECT_EQ(Clean(D().Wander_CHs[0].WCName), c.wanderName);
    EXPECT_EQ(Clean(D().Opt.ExTxTalkAliasName), c.alias);
  }
}

// Covers both contact forms: packed when the flag is 1 or the version has no flag byte, listed for
// the flag 2. The same header and contact must come out on either side of 1253.
TEST(Pxtw5xStream, HeaderAndTheContactFormFlag) {
  // Before V1253 there is no flag byte and the contacts are packed.
  for (int v : {1252, 1253}) {
    SCOPED_TRACE(v);
    Pxtw5xInput in{.version = v};
    in.values = {{"Model", std::string("PXTW5X")}, {"Band", int64_t{10}}, {"Version", std::string("V101")},
                 {"ContactPackFlag", int64_t{1}}, {"5Tone.UncodeAck", int64_t{0x77}}};
    in.contacts.contacts.push_back({.code = 1234567, .id = 2, .name = "PACKED"});
    const std::vector<uint8_t> block = Pxtw5xBlock(in);
    // Without the flag the header takes 14 bytes, so the 5-tone data starts at offset 14; the flag
    // byte pushes it to 15.
    EXPECT_EQ(block[v > 1252 ? 15 : 14], 0x77);   // the first 5-tone byte
    ASSERT_TRUE(ParseBlock(block, v).ok);
    EXPECT_EQ(Clean(D().Head.Model), "PXTW5X");
    EXPECT_EQ(D().Head.Band, 10);
    EXPECT_EQ(Clean(D().Head.Version), "V101");
    // At 1252 the block has no flag byte, so this 1 has to be supplied by the parser. Later code
    // can then look at the flag without asking for the version.
    EXPECT_EQ(D().Head.ContactPackFlag, 1);
    // A packed contact is placed by its one-based id: id 2 lands in slot 1.
    EXPECT_EQ(D().Contacts[1].Code, 1234567);
    EXPECT_EQ(Clean(D().Contacts[1].Name), "PACKED");
  }
  // Any other flag: the listed form.
  Pxtw5xInput in{.version = 1274};
  in.values["ContactPackFlag"] = int64_t{2};
  // Listed entries are placed by zero-based index instead. Code 16777215 is 0xFFFFFF, the largest
  // value of three bytes.
  in.lists["Contacts"].entries.push_back(Entry{
      .index = 9999,
      .fields = {{"Call_Type", int64_t{2}}, {"Code", int64_t{16777215}}, {"Ring", int64_t{3}},
                 {"Name", std::string("Listed")}, {"City", std::string("C")}, {"CallSign", std::string("CALLSIGN")},
                 {"Prov", std::string("P")}, {"Country", std::string("Q")}, {"Remarks", std::string("R")}}});
  ASSERT_TRUE(Parse(in).ok);
  const auto& c = D().Contacts[9999];
  EXPECT_EQ(c.Valid, 1);
  EXPECT_EQ(c.Call_Type, 2);
  EXPECT_EQ(c.Code, 16777215);
  EXPECT_EQ(c.Ring, 3);
  EXPECT_EQ(Clean(c.Name), "Listed");
  EXPECT_EQ(Clean(c.CallSign), "CALLSIGN");
  EXPECT_EQ(Clean(c.Remarks), "R");
  // The other slots are reset: free, numbered, their code the slot number.
  EXPECT_EQ(D().Contacts[5].Valid, 0);
  EXPECT_EQ(D().Contacts[5].ID, 6);
  EXPECT_EQ(D().Contacts[5].Code, 6);
}

// Up to 1238 the tones are given under UncodeTones, from 1239 under UncodeTones2, and in both
// cases the record must hold them in UncodeTones2. Readers of the record need only the one field.
TEST(Pxtw5xStream, OldDecodeTonesBecomeTheNewField) {
  for (int v : {1238, 1239}) {
    SCOPED_TRACE(v);
    Pxtw5xInput in{.version = v};
    in.values[v > 1238 ? "5Tone.UncodeTones2" : "5Tone.UncodeTones"] = std::string(v > 1238 ? "1234567" : "12345 ");
    in.values["5Tone.FirstDelayAfterStop"] = int64_t{9};
    ASSERT_TRUE(Parse(in).ok);
    EXPECT_EQ(Clean(D().Tone5Set.UncodeTones2), v > 1238 ? "1234567" : "12345");
    EXPECT_EQ(D().Tone5Set.FirstDelayAfterStop, 9);
  }
}

// Add and Expect belong together: the values the first puts in are the ones the second looks for,
// so a field added to one needs its match in the other.
TEST(Pxtw5xStream, SignallingSectionsFieldByField) {
  Pxtw5xInput in{.version = 1274};
  SiblingSignalling::Add(in, "InfoStart");
  ASSERT_TRUE(Parse(in).ok);
  SiblingSignalling::Expect(D().Tone5Set, D().DTMF, D().Tone2Set, D().AlertSet, D().OneKeySet, false);
}

// Places entries in high slots and fills member lists to 250, 50 and 64, then checks first and
// last members, plus slots no entry names, which must keep their reset values.
TEST(Pxtw5xStream, ListsFieldByFieldWithEmptyAndFullMembers) {
  Pxtw5xInput in{.version = 1274};
  Entry full{.index = 249, .fields = {{"CurWorkCH", int64_t{3}}, {"CurWorkCH_Sub", int64_t{4}}, {"ZoneName", std::string("Full")}}};
  // Members run downwards, from 4001 for i = 0 to 3752 for i = 249, so a member cannot be mistaken
  // for its own position.
  for (int i = 0; i < 250; ++i) full.members.push_back(4001 - i);
  in.lists["Zones"].entries = {Entry{.index = 0, .fields = {{"ZoneName", std::string("Empty")}}}, full};
  Entry scan{.index = 3, .fields = {{"Name", std::string("Scan")}, {"Scn_PriorityCH2", int64_t{4000}}, {"Scn_DwellTime", int64_t{7}}}};
  // Channels count up while zones count down: the last member is channel 49 in zone 200. Swapping
  // the two halves of a member would be seen at once.
  for (int i = 0; i < 50; ++i) {
    scan.members.push_back(i);
    scan.memberZones.push_back(249 - i);
  }
  in.lists["Scans"].entries.push_back(scan);
  Entry g{.index = 1, .fields = {{"G_Name", std::string(35, 'G')}}};
  for (int i = 0; i < 64; ++i) g.members.push_back(9999 - i);
  in.lists["GCall_List"].entries.push_back(g);
  in.lists["RomaZones"].entries.push_back(Entry{.index = 63, .fields = {{"Name", std::string("R")}}, .members = {0, 249}});
  in.lists["PreSMSs"].entries.push_back(Entry{.index = 99, .fields = {{"Context", std::string(200, 'x')}}});
  in.lists["FMDadas"].entries.push_back(Entry{.index = 100, .fields = {{"Scan", int64_t{1}}, {"RxFre", 108.0}}});
  in.lists["EMG_Codes"].entries.push_back(Entry{.index = 31, .fields = {{"Code_N", int64_t{1}}, {"Code_E", int64_t{2}}}});
  in.lists["AutoRepFreqs"].entries.push_back(Entry{.index = 249, .fields = {{"Freq", 99.99999}}});
  in.lists["Tone2_Decodes"].entries.push_back(Entry{.index = 15, .fields = {{"FirstTone", 100.1}, {"Decode_ACK", int64_t{1}}}});
  in.values["Opt_ToneTip.O4.Time"] = int64_t{65535};
  in.values["GpsExampleText"] = std::string("gps");
  in.values["APRS.GpsIcon"] = std::string("/");
  in.values["APRS.AprsTxText"] = std::string(60, 't');
  ASSERT_TRUE(Parse(in).ok);

  const auto& e = D().Zones[0];
  EXPECT_EQ(e.Valid, 1);
  EXPECT_EQ(e.CHs, 0);
  // An unused member is -1, because 0 is a real channel index.
  EXPECT_EQ(e.CH_Index[0], -1);
  EXPECT_EQ(Clean(e.ZoneName), "Empty");
  const auto& f = D().Zones[249];
  EXPECT_EQ(f.CHs, 250);
  EXPECT_EQ(f.CH_Index[0], 4001);
  EXPECT_EQ(f.CH_Index[249], 3752);
  EXPECT_EQ(f.CurWorkCH, 3);
  EXPECT_EQ(f.CurWorkCH_Sub, 4);
  EXPECT_EQ(D().Zones[1].CurWorkCH_Sub, 1);   // the reset of a zone not listed

  const auto& s = D().Scans[3];
  EXPECT_EQ(s.CHs, 50);
  EXPECT_EQ(s.Zone_Index[49], 200);
  EXPECT_EQ(s.CH_Index[49], 49);
  EXPECT_EQ(s.Scn_PriorityCH2, 4000);
  EXPECT_EQ(s.Scn_DwellTime, 7);
  // Scan 0 is not in the input, so these are the reset values, which are not zero.
  EXPECT_EQ(D().Scans[0].Scn_LookBackTimeA, 20);
  EXPECT_EQ(D().Scans[0].Scn_LookBackTimeB, 30);
  EXPECT_EQ(D().Scans[0].Scn_DropoutDelay, 31);

  EXPECT_EQ(D().GCall_List[1].G_Count, 64);
  EXPECT_EQ(D().GCall_List[1].ContactID[63], 9936);
  EXPECT_EQ(D().GCall_List[0].ContactID[0], -1);
  EXPECT_EQ(D().RomaZones[63].RomaCH_Count, 2);
  EXPECT_EQ(D().RomaZones[63].RomaCH_Index[1], 249);
  // The first place behind the two members given must still hold the unused mark.
  EXPECT_EQ(D().RomaZones[63].RomaCH_Index[2], -1);
  EXPECT_EQ(Clean(D().PreSMSs[99].Context), std::string(200, 'x'));
  EXPECT_DOUBLE_EQ(D().FMDadas[100].RxFre, 108.0);
  EXPECT_EQ(D().FMDadas[100].ID, 101);
  EXPECT_EQ(D().EMG_Codes[31].Code_E, 2);
  // An emergency code that no entry names holds 65535 rather than 0.
  EXPECT_EQ(D().EMG_Codes[0].Code_N, 65535);
  EXPECT_NEAR(D().AutoRepFreqs[249], 99.99999, 1e-9);
  // Here the ID equals the slot, unlike the FM record above, where slot 100 has ID 101.
  EXPECT_EQ(D().Tone2_Decodes[15].ID, 15);
  EXPECT_NEAR(D().Tone2_Decodes[15].FirstTone, 100.1, 1e-9);
  EXPECT_EQ(D().Opt_ToneTip.O[4].Time, 65535);
  EXPECT_EQ(Clean(D().GpsExampleText), "gps");
  EXPECT_EQ(Clean(D().APRS.GpsIcon), "/");
  EXPECT_EQ(Clean(D().APRS.AprsTxText), std::string(60, 't'));
}

TEST(Pxtw5xStream, SpecialRulesOfTheLaterSections) {
  // Roaming channels before CC and slot were stored; the one slot byte of V1245; the key table
  // widths; the fences.
  for (int v : {1233, 1245, 1246, 1267, 1268, 1269}) {
    SCOPED_TRACE(v);
    Pxtw5xInput in{.version = v};
    in.lists["Wander_CHs"].entries.push_back(Entry{.index = 249, .fields = {{"RX_Freq", 430.0}, {"TX_Freq", 440.0}}});
    in.values["APRS.DigiAprsSlot0"] = int64_t{3};
    // Twice as many characters as the record keeps: 64 go in and 32 are expected back for each
    // version of the loop.
    in.values["AesKeys254.EMG_Key"] = std::string(64, 'K');
    in.values["AesKeys254.aes_key_num"] = int64_t{7};
    in.values["ZoneBars15.TargetZone"] = int64_t{9};
    in.values["ZoneBars15.Pos8"] = int64_t{8};
    in.values["ZoneBars15.Distance"] = int64_t{65535};
    ASSERT_TRUE(Parse(in).ok);
    EXPECT_DOUBLE_EQ(D().Wander_CHs[249].TX_Freq, 440.0);
    // Version 1233 stores no CC, which leaves 16. Later versions store one, and as the entry gives
    // none, 0 is read.
    EXPECT_EQ(D().Wander_CHs[249].CC, v > 1233 ? 0 : 16);
    // Slot 0 is already there at 1245, while the gate table has slot 7 only after 1245.
    EXPECT_EQ(D().APRS.DigiAprsSlot[0], v >= 1245 ? 3 : 0);
    EXPECT_EQ(Clean(D().EMG_Code32s[254].EMG_Key), std::string(32, 'K'));
    EXPECT_EQ(D().EMG_Code32s[254].aes_key_num, 7);
    EXPECT_EQ(D().ZoneBars[15].TargetZone, v > 1267 ? 9 : 255);
    // Fence 0 is not named in the input. From 1268 on its zero is read from the block, whereas
    // before that no fence is read and the reset value 255 stays.
    EXPECT_EQ(D().ZoneBars[0].TargetZone, v > 1267 ? 0 : 255);
    EXPECT_EQ(D().ZoneBars[15].Pos[7], v > 1267 ? 8 : 0);
    EXPECT_EQ(D().ZoneBars[15].Distance, v > 1267 ? 65535 : 0);
  }
}

TEST(Pxtw5xStream, AutoRepeaterOffsetsOfOldFilesComeFromThisProgramsLimits) {
  // The limits have to be set before the parse, which takes the old files' values from them. The
  // array puts the 400 to 480 band first and the 136 to 174 band second.
  ModMain::RxFreLow = {400.0, 136.0, 0.0};
  ModMain::RxFreHigh = {480.0, 174.0, 0.0};
  for (int v : {1240, 1241}) {
    SCOPED_TRACE(v);
    Pxtw5xInput in{.version = v};
    for (int i = 0; i < 4; ++i) in.values["Option.AutoRepFreq" + std::to_string(i)] = 145.0 + i;
    ASSERT_TRUE(Parse(in).ok);
    const auto& o = D().Opt;
    if (v > 1240) {
      EXPECT_DOUBLE_EQ(o.AutoRepFreq0, 145.0);
      EXPECT_DOUBLE_EQ(o.AutoRepFreq3, 148.0);
    } else {
      // The bands change places on the way: frequencies 0 and 1 are the low and high limit of the
      // array's second band, 2 and 3 those of its first. The 145.0 to 148.0 of the input must not
      // appear.
      EXPECT_DOUBLE_EQ(o.AutoRepFreq0, 136.0);
      EXPECT_DOUBLE_EQ(o.AutoRepFreq1, 174.0);
      EXPECT_DOUBLE_EQ(o.AutoRepFreq2, 400.0);
      EXPECT_DOUBLE_EQ(o.AutoRepFreq3, 480.0);
    }
  }
}

TEST(Pxtw5xStream, ChannelRules) {
  Pxtw5xInput in{.version = 1274};
  // The high slot comes first, so nothing may depend on ascending entries.
  in.lists["Channel"].entries = {
      Entry{.index = 4001, .fields = {{"RX_Fre", 439.98765}, {"Offset_Fre", 5.0}, {"Dec_DCS", int64_t{0x7FFF}},
                                      {"Call_ID", int64_t{65535}}, {"Name", std::string("VFO B")},
                                      {"DigiAprsUpDate", int64_t{5}}}},
      Entry{.index = 0, .fields = {{"DigiAprsUpDate", int64_t{1}}}},
      Entry{.index = 0, .fields = {{"Name", std::string("again")}}},   // the same index overwrites
  };
  ASSERT_TRUE(Parse(in).ok);
  const auto& c = D().Channel[4001];
  EXPECT_EQ(c.Valid, 1);
  EXPECT_EQ(c.ID, 4002);
  EXPECT_NEAR(c.RX_Fre, 439.98765, 1e-9);
  EXPECT_EQ(c.Dec_DCS, 0x7FFF);
  EXPECT_EQ(c.Call_ID, 65535);
  EXPECT_EQ(Clean(c.Name), "VFO B");
  EXPECT_EQ(c.DigiAprsUpDate, 1);   // above 1 is stored as 1
  EXPECT_EQ(Clean(D().Channel[0].Name), "again");
  // The second entry for slot 0 names no DigiAprsUpDate, so the 1 from the first must be gone: a
  // repeated index replaces the values and does not merge them.
  EXPECT_EQ(D().Channel[0].DigiAprsUpDate, 0);
  EXPECT_EQ(D().Channel[1].Valid, 0);
  EXPECT_EQ(D().Channel[1].ID, 2);
}

// These comparisons are exact, without a tolerance. 136.00125 is 13600125 steps of 10 Hz, and the
// record must hold the very double that dividing this count by 1e5 gives.
TEST(Pxtw5xStream, ScanEdgesKeepTheirTenHertzDigits) {
  Pxtw5xInput in{.version = 1274};
  in.values["Option.VfoScanFreq0"] = 136.00125;
  in.values["Option.VfoScanFreq3"] = 479.99995;
  in.values["Option.CallModeDisKind"] = int64_t{3};
  ASSERT_TRUE(Parse(in).ok);
  EXPECT_EQ(D().Opt.VfoScanFreq[0], 13600125 / 1e5);
  EXPECT_EQ(D().Opt.VfoScanFreq[3], 47999995 / 1e5);
  EXPECT_EQ(D().Opt.CallModeDisKind, 3);
}

TEST(Pxtw5xStream, TextsAreInTheSystemsAnsiCodePage) {
  Pxtw5xInput in{.version = 1274};
  in.values["Option.Start_Char"] = std::string("Caf\xE9");
  in.values["GpsExampleText"] = std::string("\xC4\xE3");
  {
    // The guard's scope has to enclose the parse, because the bytes become text there. The byte E9
    // is an accented e in code page 1252.
    TestSupport::LCIDGuard german("407");   // code page 1252
    ASSERT_TRUE(Parse(in).ok);
    EXPECT_EQ(Clean(D().Opt.Start_Char), "Caf\u00e9");
  }
  {
    // The same input is parsed again, but only the text meant for this code page is checked. C4 E3
    // must join into one character.
    TestSupport::LCIDGuard chinese("804");   // code page 936: one double-byte character
    ASSERT_TRUE(Parse(in).ok);
    EXPECT_EQ(Clean(D().GpsExampleText), "\u4f60");
  }
}

TEST(Pxtw5xStream, AddressBookCallIdTakesItsCountOfBytes) {
  Pxtw5xInput in{.version = 1274};
  in.lists["CBs"].entries = {
      Entry{.index = 0, .fields = {{"CallID", std::string("12\0", 3)}, {"CBName", std::string("three")}}},
      Entry{.index = 1, .fields = {{"Num", int64_t{0}}, {"CBName", std::string("none")}}},
      Entry{.index = 127, .fields = {{"CallID", std::string("1234567890123456")}, {"CBName", std::string("long")}}},
  };
  const Parsed p = Parse(in);
  ASSERT_TRUE(p.ok);
  // A count of 0 is the text reader's complaint, once, and the parse goes on.
  EXPECT_EQ(p.messages, std::vector<std::string>{"File_Get_Byte_Data_Str Error"});
  EXPECT_EQ(D().CBs[0].Num, 3);
  EXPECT_EQ(Clean(D().CBs[0].CallID), "12");
  EXPECT_EQ(Clean(D().CBs[0].CBName), "three");
  EXPECT_EQ(D().CBs[1].Num, 0);
  EXPECT_EQ(Clean(D().CBs[1].CBName), "none");
  // The count stays 16 while the record's text holds 14 characters. The name that follows reads
  // correctly only if all 16 bytes were consumed.
  EXPECT_EQ(D().CBs[127].Num, 16);
  EXPECT_EQ(Clean(D().CBs[127].CallID), "12345678901234");
  EXPECT_EQ(Clean(D().CBs[127].CBName), "long");
}

}  // namespace
