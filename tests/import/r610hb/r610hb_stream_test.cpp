// The R610HB container stream: blocks of every data version written by the fixture writer parse
// into the records with the gated fields or their defaults, every list kind, packed contacts at
// their IDs and the friend flags; damaged blocks are refused with the parser's message.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "import/r610hb/r610hb_records.h"
#include "import/r610hb/r610hb_stream.h"
#include "model/conversions.h"
#include "model/model_identity.h"
#include "support/r610hb_fixture.h"
#include "support/data_error.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

namespace {

using namespace Mod_R610HB;
using namespace R610HBFixture;

// The parse as the open runs it: what it hands back is shown.
bool ParseBlock(std::span<const uint8_t> block, int version) {
  // The parser puts its messages into the notes it is given, and the tests read them back from
  // ui.messages, so a call here is followed there by a check of both the result and the messages.
  return Shown::Showing(
      [&](Notices& notes) { return Mod_R610HB_Load_File::ParseBlock(block, version, notes); });
}

// Trimming comes before the conversion, so the padding of a fixed-width field does not end up in
// the string that the tests compare with a plain literal.
std::string Text(std::u16string_view raw) { return Utf::ToU8(std::u16string(ModShowFreFun::RTrimNulView(raw))); }
template <std::size_t N>
std::string Text(const FixedText<N>& t) {
  return Text(t.raw());
}

// A content with every list kind in use.
Content Full() {
  // Gated fields get values that differ from their defaults, so a version that leaves a field out
  // can be told from one that reads it: measurePeriod is 9 here and falls back to 5.
  Content c;
  c.band = 2;
  c.optionFirst[0] = 1;    // Beep
  c.optionFirst[15] = 3;   // MicLevel
  // Ten different numbers, so two swapped keys would show; the test looks at the last one, pf[9] =
  // 10.
  c.pf = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  c.startChar = "HELLO";
  c.passwordChar = "123456";
  c.startChar2 = "WORLD";
  c.vfoScan = {136.0, 174.0, 400.0, 480.125};
  c.autoRepeaterB = 2;
  c.bookOwnId = 1;
  c.callModeDisKind = 1;
  c.callSignRedDis = 1;
  c.measurePeriod = 9;
  c.menuDisWorkContact = 1;
  c.keyVoiceSet = 1;
  c.forcedLock = 1;
  c.smsFormat = 2;
  c.uncodeTones = "12345";
  c.anaChan = 12;
  c.digiChan = 4001;
  c.alarmCallType = 1;
  c.alarmCode = 16000000;
  // These entries count from 1: entry 16 lands in InfoCode[15], and entry 0 is one of the refused
  // blocks below. The status list after it counts from 0, so 31 is its last slot.
  c.infoCodes = {{1, "123"}, {16, "ABCDEF"}};
  c.infoStartTones = "9876";
  c.statuses = {{31, "Busy"}};
  FxChannel ch{0};
  ch.rx = 438.5;
  ch.offset = 5;
  ch.dup = 1;
  ch.type = 1;
  ch.power = 2;
  ch.decDcs = 0x213;
  ch.callId = 9999;
  ch.name = "Repeater";
  ch.linkMeasure = 1;
  ch.simplex = 1;
  ch.aprsUpDate = 1;
  ch.aprsUpNum = 3;
  ch.recOnly = 1;
  // The highest channel index that is accepted, since 4002 is refused. With channel 0 it leaves a
  // gap, where channel 1 must keep its free-slot defaults.
  FxChannel vfo{4001};
  vfo.rx = 145.5;
  vfo.name = "VFO B";
  c.channels = {ch, vfo};
  // First and last slot of the 250 persons; 16777215 is 2^24 - 1, the largest number that fits in
  // 24 bits.
  c.persons = {{0, 3101234, "Me"}, {249, 16777215, "Last"}};
  // Three members, then the two current channels. Slot 3 of the member list is the first one not
  // filled and must read -1.
  c.zones = {{3, {0, 4001, 7}, 0, 4001, "Zone 4"}};
  FxScan scan{1};
  scan.name = "Scan 2";
  scan.pri1 = 3;
  // A member is a zone and channel pair, in that order: {3, 4001} is checked as Zone_Index[1] = 3
  // and CH_Index[1] = 4001.
  scan.members = {{0, 0}, {3, 4001}};
  c.scans = {scan};
  c.cbs = {{127, "12345", "Book"}};
  // The index here counts from 0 while the packed ID counts from 1, which is why an index of -1
  // makes the damaged "packed ID 0" case. 0 and 9999 are the two ends of the list.
  c.contacts = {{0, 1, 9, 0, "Group 9", "", "", "", "", ""}, {9999, 0, 3101234, 1, "Ann", "Town", "DL1ABC", "BY",
                                                                 "Germany", "note"}};
  // The closing true marks the contact as a friend. Index 199999 is the last slot, so the flag is
  // tried at the far end of the list too.
  c.rxContacts = {{5, 0, 2620001, 0, "Bob", "", "DL2XYZ", "", "", "", true},
                  {199999, 0, 2620002, 0, "Last", "", "", "", "", "", true}};
  c.messages = {{99, "Message 100"}};
  c.fms = {{100, 1, 98.5}};
  c.groups = {{249, "Group list", {0, 9999, 4}}};
  c.emgCodes = {{31, {1234, 5678}}};
  c.autoRepFreqs = {{249, 7.6}};
  c.tone2Decodes = {{15, 1000.5, 1200, 1, "TT"}};
  // The tips are three runs of five: 14 = 10 + 4, so this pair is checked as entry 4 of the third
  // run, O[4].
  c.toneTips[14] = {880, 100};
  c.gpsText = "GPS text";
  c.autoRepFreq4 = {144, 146, 430, 440};
  c.latiDegree = 52;
  c.longtiDegree = 13;
  c.digiUpId = 262;
  // The last entry equals the default 4002, so DigiUpChan[7] reads the same in all versions, while
  // DigiUpChan[0] shows whether the list was read.
  c.digiUpChan = {1, 2, 3, 4, 5, 6, 7, 4002};
  // Distinct numbers tie a position to its field: the second is checked as StartZone1 = 2 and the
  // sixth as LastHeardChanSet = 6.
  c.startUp = {1, 2, 3, 4, 5, 6};
  return c;
}

class R610HBStreamTest : public ::testing::Test {
 protected:
  // The records are globals shared by the tests, so they are put back to their cleared state here,
  // and the message list is emptied last so that a test counts what its own parses report.
  void SetUp() override {
    ModMain::InitModelIdentity();
    AllocateRxContacts(kR610RxContacts);
    ClearRecords();
    ui.Clear();
  }
  // Gives up the 200000 received contacts, so the next test starts from its own allocation.
  void TearDown() override { AllocateRxContacts(0); }
  UI::ScriptedUI ui;
};

// One content is written and parsed in fourteen versions. A check of the form v > N means the
// field first appears in version N + 1: AutoRepeaterB is 0 at 1238 and 2 at 1239.
TEST_F(R610HBStreamTest, EveryDataVersionReadsItsFieldsAndDefaultsTheOthers) {
  const Content c = Full();
  for (int v = 1231; v <= 1244; ++v) {
    SCOPED_TRACE(v);
    // Without this, a record filled in the round before could pass for one read from the present
    // block.
    ClearRecords();
    ASSERT_TRUE(ParseBlock(Block(c, v), v)) << (ui.messages.empty() ? "" : ui.messages.back().text);
    const R610HB_DataHead& h = R610HB_Head;
    EXPECT_EQ(Text(h.Model), "R610HBE");
    EXPECT_EQ(h.Band, 2);
    EXPECT_EQ(Text(h.Version), "V102");
    EXPECT_EQ(R610HB_ContactPacked, 1);
    // The 5-tone ID: six bytes up to V1234, also kept in the reserved field; seven after.
    EXPECT_EQ(Text(h.Tone5.UncodeTones2), "12345");
    EXPECT_EQ(Text(h.Tone5.UncodeTones_Reserved), v <= 1234 ? "12345" : "");
    EXPECT_EQ(Text(h.Tone5.InfoCode[15].Tones), "ABCDEF");
    EXPECT_EQ(h.Tone5.InfoCode[15].CodeType, 1);
    EXPECT_EQ(Text(h.Tone5.InfoStart.Tones), "9876");
    EXPECT_EQ(h.Tone5.InfoStart.ToneLong, 80);
    EXPECT_EQ(h.Tone5.Info[0].ToneLong, 70);   // defaults of the encode IDs
    EXPECT_EQ(h.Tone5.Info[99].ID, 100);
    EXPECT_EQ(Text(h.DTMF.ID), "123");
    EXPECT_EQ(h.Tone2.Inf[23].ID, 24);

    EXPECT_EQ(h.Option.Beep, 1);
    EXPECT_EQ(h.Option.MicLevel, 3);
    EXPECT_EQ(h.Option.pf[9], 10);
    EXPECT_EQ(Text(h.Option.Start_Char), "HELLO");
    EXPECT_EQ(Text(h.Option.Password_Char), "123456");
    EXPECT_EQ(Text(h.Option.Start_Char2), "WORLD");
    // 480.125 is 480 + 1/8, which a float holds exactly, so the value survives the
    // single-precision field.
    EXPECT_FLOAT_EQ(h.Option.VfoScanFreq[3], 480.125F);
    EXPECT_EQ(h.Option.CallModeDisKind, 1);
    EXPECT_EQ(h.Option.AutoRepeaterB, v > 1238 ? 2 : 0);
    EXPECT_EQ(h.Option.BookOwnId, v > 1239 ? 1 : 0);
    EXPECT_EQ(h.Option.CallSignRedDis, v > 1231 ? 1 : 0);
    EXPECT_EQ(h.Option.MeasurePeriod, v > 1232 ? 9 : 5);
    EXPECT_EQ(h.Option.MenuDisWorkContact, v > 1233 ? 1 : 0);
    EXPECT_EQ(h.Option.KeyVoiceSet, v > 1234 ? 1 : 0);
    EXPECT_EQ(h.Option.ForcedLock, v > 1235 ? 1 : 0);
    EXPECT_EQ(h.Option.SmsFormat, v > 1235 ? 2 : 0);
    EXPECT_EQ(h.Alert.AnaChan, 12);
    EXPECT_EQ(h.Alert.DigiChan, 4001);
    EXPECT_EQ(h.Alert.AlarmContact.Code, 16000000);
    EXPECT_EQ(h.Alert.AlarmContact.Call_Type, 1);
    EXPECT_EQ(h.S_Content[31].Valid, 1);
    EXPECT_EQ(Text(h.S_Content[31].Content), "Busy");
    EXPECT_EQ(h.S_Content[0].ID, 1);
    EXPECT_EQ(h.OneKeys[14].MenuType, 2);   // the one-touch defaults
    EXPECT_EQ(h.OneKeys[0].Kind, 1);

    const R610HB_ChannelData& ch = R610HB_CHs[0];
    EXPECT_EQ(ch.Valid, 1);
    EXPECT_EQ(ch.ID, 1);
    EXPECT_DOUBLE_EQ(ch.RX_Fre, 438.5);
    EXPECT_DOUBLE_EQ(ch.Offset_Fre, 5);
    EXPECT_EQ(ch.Dec_DCS, 0x213);
    EXPECT_EQ(ch.Call_ID, 9999);
    EXPECT_EQ(ch.Call_ID_Index, -1);
    EXPECT_EQ(Text(ch.Name), "Repeater");
    EXPECT_EQ(ch.link_measure, v > 1234 ? 1 : 0);
    EXPECT_EQ(ch.simplex, v > 1236 ? 1 : 0);
    EXPECT_EQ(ch.DigiAprsUpDate, v > 1240 ? 1 : 0);
    EXPECT_EQ(ch.DigiAprsUpNum, v > 1240 ? 3 : 0);
    EXPECT_EQ(ch.rec_only, v > 1243 ? 1 : 0);
    EXPECT_EQ(R610HB_CHs[4001].Valid, 1);
    // Not in the content, so it stays free, yet its ID is still set to the index plus one.
    EXPECT_EQ(R610HB_CHs[1].Valid, 0);
    EXPECT_EQ(R610HB_CHs[1].ID, 2);

    EXPECT_EQ(R610HB_Persons[249].Code, 16777215);
    EXPECT_EQ(Text(R610HB_Persons[249].Name), "Last");
    const R610HB_Zone& z = R610HB_Zones[3];
    EXPECT_EQ(z.CHs, 3);
    EXPECT_EQ(z.CH_Index[1], 4001);
    EXPECT_EQ(z.CH_Index[3], -1);
    EXPECT_EQ(z.CurWorkCH_Sub, 4001);
    EXPECT_EQ(R610HB_Zones[0].CurWorkCH_Sub, 1);   // an unused zone's defaults
    const R610HB_ScanList& s = R610HB_Scans[1];
    EXPECT_EQ(s.CHs, 2);
    EXPECT_EQ(s.Zone_Index[1], 3);
    EXPECT_EQ(s.CH_Index[1], 4001);
    EXPECT_EQ(s.Scn_PriorityCH1, 3);
    EXPECT_EQ(s.Scn_LookBackTimeA, 20);
    EXPECT_EQ(R610HB_Scans[0].Scn_DwellTime, 31);
    EXPECT_EQ(R610HB_CBs[127].Num, 5);
    EXPECT_EQ(Text(R610HB_CBs[127].CallID), "12345");
    EXPECT_EQ(Text(R610HB_CBs[127].CBName), "Book");

    // Packed contacts at their IDs, the others free with their defaults.
    EXPECT_EQ(R610HB_Contacts[0].Valid, 1);
    EXPECT_EQ(R610HB_Contacts[0].Call_Type, 1);
    EXPECT_EQ(R610HB_Contacts[9999].Code, 3101234);
    EXPECT_EQ(R610HB_Contacts[9999].Ring, 1);
    EXPECT_EQ(Text(R610HB_Contacts[9999].CallSign), "DL1ABC");
    EXPECT_EQ(Text(R610HB_Contacts[9999].Remarks), "note");
    EXPECT_EQ(R610HB_Contacts[1].Valid, 0);
    // A free contact has its index plus one as Code, so a slot that was really read shows by a
    // different number.
    EXPECT_EQ(R610HB_Contacts[1].Code, 2);
    EXPECT_EQ(R610HB_RX_Contacts[5].Code, 2620001);
    EXPECT_EQ(R610HB_RX_Contacts[199999].Valid, 1);
    EXPECT_EQ(R610HB_RX_Contacts[5].MyFriend, v > 1233 ? 1 : 0);
    EXPECT_EQ(R610HB_RX_Contacts[199999].MyFriend, v > 1233 ? 1 : 0);

    EXPECT_EQ(Text(R610HB_PreSMSs[99].Context), "Message 100");
    EXPECT_EQ(R610HB_PreSMSs[50].NoteAdd, 50);
    EXPECT_DOUBLE_EQ(R610HB_FMs[100].RxFre, 98.5);
    EXPECT_EQ(R610HB_FMs[100].Scan, 1);
    const R610HB_GCall_List& g = R610HB_GCalls[249];
    EXPECT_EQ(g.G_Count, 3);
    EXPECT_EQ(g.G_Call[1], 9999);
    EXPECT_EQ(g.G_Call[3], -1);
    EXPECT_EQ(R610HB_EMG_Codes[31].Code_E, 5678);
    EXPECT_EQ(R610HB_EMG_Codes[0].Code_N, 65535);
    EXPECT_DOUBLE_EQ(R610HB_AutoRepFreqs[249], 7.6);
    EXPECT_EQ(R610HB_Tone2_Decodes[15].Valid, 1);
    EXPECT_DOUBLE_EQ(R610HB_Tone2_Decodes[15].FirstTone, 1000.5);
    // This table numbers its entries from 0, unlike Tone2.Inf above, where entry 23 has ID 24.
    EXPECT_EQ(R610HB_Tone2_Decodes[3].ID, 3);
    EXPECT_EQ(R610HB_ToneTips.O[4].Freq, 880);
    EXPECT_EQ(Text(R610HB_GpsExampleText), "GPS text");
    if (v > 1237) {
      EXPECT_DOUBLE_EQ(R610HB_AutoRepFreq4[3], 440);
    } else {
      // Up to version 1237 the four limits come from the model's receive ranges, with the indexes
      // crossed: the first limit is the low end of range 1, the last the high end of range 0.
      EXPECT_DOUBLE_EQ(R610HB_AutoRepFreq4[0], ModMain::RxFreLow[1]);
      EXPECT_DOUBLE_EQ(R610HB_AutoRepFreq4[3], ModMain::RxFreHigh[0]);
    }
    EXPECT_EQ(R610HB_APRS.LatiDegree, v > 1240 ? 52 : 23);
    EXPECT_EQ(R610HB_APRS.LongtiDegree, v > 1240 ? 13 : 113);
    EXPECT_EQ(R610HB_APRS.DigiUpId, v > 1240 ? 262 : 1);
    EXPECT_EQ(R610HB_APRS.DigiUpChan[0], v > 1240 ? 1 : 4002);
    EXPECT_EQ(R610HB_APRS.DigiUpChan[7], 4002);
    EXPECT_EQ(R610HB_OptionEx.StartZone1, v > 1240 ? 2 : 0);
    EXPECT_EQ(R610HB_OptionEx.LastHeardChanSet, v > 1242 ? 6 : 0);
  }
  // Checked after the loop, so one stray message from any of the fourteen parses fails the test.
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(R610HBStreamTest, PlainContactsAndPackingDetails) {
  Content c = Full();
  c.packedContacts = false;
  ASSERT_TRUE(ParseBlock(Block(c, 1244), 1244));
  EXPECT_EQ(R610HB_ContactPacked, 0);
  EXPECT_EQ(R610HB_Contacts[9999].Valid, 1);
  EXPECT_EQ(Text(R610HB_Contacts[9999].Country), "Germany");

  // A packed section ending two bytes before its end stops cleanly; the byte after is skipped.
  Content p;
  p.contacts = {{41, 0, 7, 0, "X", "", "", "", "", ""}};
  std::vector<uint8_t> block = Block(p, 1244);
  ASSERT_TRUE(ParseBlock(block, 1244));
  // An untouched slot 41 would hold 42, so 7 shows that the entry was read.
  EXPECT_EQ(R610HB_Contacts[41].Code, 7);

  // Two entries with the same index: the later one stays.
  Content twice;
  twice.persons = {{4, 1, "first"}, {4, 2, "second"}};
  ASSERT_TRUE(ParseBlock(Block(twice, 1244), 1244));
  EXPECT_EQ(R610HB_Persons[4].Code, 2);
}

// The bytes of a block, damaged in one place.
struct Damage {
  const char* what;
  // Held as a function, so a block is built when its case runs and a failure while building falls
  // under that case's trace.
  std::function<std::vector<uint8_t>()> block;
};

// Starts from an empty content, so the change made by the caller is the one thing that can get the
// block refused.
std::vector<uint8_t> With(const std::function<void(Content&)>& change) {
  Content c;
  change(c);
  return Block(c, 1244);
}

TEST_F(R610HBStreamTest, DamagedBlocksAreRefusedWithTheParsersMessage) {
  // The first two cases capture this block by reference, so it has to outlive the loop that calls
  // them.
  const std::vector<uint8_t> good = Block(Full(), 1244);
  const Damage cases[] = {
      {"truncated", [&] { return std::vector<uint8_t>(good.begin(), good.end() - 1); }},
      {"over-long", [&] {
         // One surplus byte is enough for a refusal: a block has to end exactly where its last
         // field ends.
         auto b = good;
         b.push_back(0);
         return b;
       }},
      {"empty", [] { return std::vector<uint8_t>(); }},
      {"band with its top bit set", [] { return With([](Content& c) { c.band = 0x8000; }); }},
      {"channel index 4002", [] { return With([](Content& c) { c.channels = {FxChannel{4002}}; }); }},
      {"DCS with its top bit set", [] {
         return With([](Content& c) {
           FxChannel ch{1};
           ch.decDcs = 0x8001;
           c.channels = {ch};
         });
       }},
      {"zone index 250", [] { return With([](Content& c) { c.zones = {{250, {}, 0, 0, ""}}; }); }},
      {"zone of 251 members", [] { return With([](Content& c) { c.zones = {{0, std::vector<int>(251, 1), 0, 0, ""}}; }); }},
      {"scan list of 51 members", [] {
         // One more than the 50 pairs a scan list can hold.
         return With([](Content& c) {
           FxScan s{0};
           s.members.assign(51, {0, 1});
           c.scans = {s};
         });
       }},
      {"packed ID 0", [] { return With([](Content& c) { c.contacts = {{-1, 0, 1, 0, "x", "", "", "", "", ""}}; }); }},
      {"group of 65 members", [] { return With([](Content& c) { c.groups = {{0, "g", std::vector<int>(65, 1)}}; }); }},
      {"5-tone entry 0", [] { return With([](Content& c) { c.infoCodes = {{0, "1"}}; }); }},
      {"packed ID beyond the list", [] {
         return With([](Content& c) { c.contacts = {{10000, 0, 1, 0, "x", "", "", "", "", ""}}; });
       }},
      {"friend index beyond the list", [] {
         return With([](Content& c) { c.rxContacts = {{200000, 0, 1, 0, "x", "", "", "", "", "", true}}; });
       }},
      {"packed section beyond the block", [] {
         // The section is packed a second time on its own and looked up in the block. The byte
         // just before the match belongs to its length; 0x7F there makes the length huge while its
         // top bit stays clear.
         Content c;
         c.rxContacts = {{7, 0, 99, 0, "Zed", "", "", "", "", ""}};
         std::vector<uint8_t> b = Block(c, 1244);
         const std::vector<uint8_t> section = Packed(c.rxContacts);
         const auto at = std::search(b.begin(), b.end(), section.begin(), section.end());
         at[-1] = 0x7F;   // the length's top byte
         return b;
       }},
  };
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.what);
    // Drops the message of the case before, so the count of one below belongs to this block alone.
    ui.Clear();
    EXPECT_FALSE(ParseBlock(d.block(), 1244));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_THAT(ui.messages[0].text, TestSupport::IsDataError());
    const std::optional<TestSupport::DataErrorPlace> e = TestSupport::DataErrorWithPlace(ui.messages[0].text);
    // Has to stop the test when no place was found, because the next line reads through the
    // optional. There, equality is allowed for a failure right at the end of the block.
    ASSERT_TRUE(e) << ui.messages[0].text;
    EXPECT_LE(e->at, e->of);
  }
}

}  // namespace
