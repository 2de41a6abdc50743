// The field streams of the second variant and of the TW500: every accepted data version's
// block read to its exact end, every gate on both sides with the value a closed gate leaves,
// the sections' special rules, and the refusals that end a parse with its one message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "import/r440mbii/r440mbii_fixture.h"

namespace {

using namespace R440mbiiTest;
using SiblingFixture::Entry;
using SiblingFixture::R440mbiiBlock;
using SiblingFixture::R440mbiiInput;

// Stands in a version column for a field that a group does not have. It has to be greater than
// every version parsed here, since a gate counts as open when the version is at or above it.
constexpr int kNever = Mod_R440MBII_Load_File::kNever;

// Measures the block builder, not the parser. The other tests feed the parser what this builder
// writes, so a width wrong in both places could pass them unnoticed; the sums below are an
// independent count.
TEST(R440mbiiStream, EmptyBlockLengthsOfTheOldestAndNewestVersionsCountedByHand) {
  // Sections of an empty block: every list a count alone, every code of length 0, every
  // variable text its zero byte, fixed texts their width.
  const int header = 8 + 2 + 4 + 1;              // model, band, version, contact form
  const int tone5 = 4 + 1 + 4 + 7 + 1 + 1 + 1 + 1;   // ... + InfoCode, InfoStart, InfoEnd, Info
  const int dtmf = 1 + 4 + 6 + 3 + 6;
  const int tone2 = 6 + 1;
  const int option1 = 13 + 20 + 28 + 1 + 1 + 6 + 3 + 1 + 6 + 4 * 4 + 23 + 3;
  const int alert = 6 + 2 + 3 + 2 + 9 + 1 + 4;
  const int oneKey = 4 + 1 + 1;
  const int lists = 2 + 1 + 1 + 1 + 1 + 2;        // channels .. listed contacts
  const int database = 1 + 2;                     // one spare byte, friend count (size apart)
  const int later = 6 + 60 + 1;                   // messages .. 2-tone decodes, tone tips, GPS text
  const int aprs1 = 1 + 4 + 3 + 2 + 12 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 2;
  const int roaming = 2 + 2;
  const int aprs2 = 4 + 3 + 16 + 1 + 8 + 1;
  const int option2 = 1 + 16 + 18;
  const int alias = 4 + 1;
  // Checks the subtotal at compile time: 15 + 20 + 20 + 7 + 121 + 27 + 6 = 216. A changed term in
  // one of these sections fails here, before the long total can hide which half is off.
  static_assert(header + tone5 + dtmf + tone2 + option1 + alert + oneKey == 216);
  // Comes to 403 bytes, the part present in every version of both groups. The width of the
  // database's length field is left out because it varies: 3 bytes, or 4 in the second variant's
  // version 1035.
  const int common = header + tone5 + dtmf + tone2 + option1 + alert + oneKey + lists + database + later + aprs1 +
                     roaming + aprs2 + option2 + alias;
  struct Case {
    bool tw;
    int v;
    int bytes;
  };
  // The option bytes added after version 1000, 30 in all, without OptEx_Late6 and the ones after
  // it. Those are added per case because the groups differ: three for the second variant, five for
  // the TW500.
  const int option2Later = 4 + 1 + 1 + 2 + 4 + 1 + 4 + 1 + 2 + 1 + 1 + 1 + 1 + 1 + 1 + 3 + 1;
  // Each of the 255 entries takes its full width even when no key is set: 64 key bytes, key_id and
  // aes_key_num. That gives 255 * 66 = 16,830 bytes, by far the largest part of a new block.
  const int aesKeys = 255 * (64 + 1 + 1);
  for (const Case& c : {
           Case{false, 1000, common + 3},
           // Tone5Ext1; size of 4 bytes; APRS from V1014, V1030, V1031, V1033; late bytes with
           // OptEx_Late6 to 8; the five alias bytes of V1002; the keys; an empty air-band list.
           Case{false, 1035,
                common + 1 + 4 + (32 + 8) + (1 + 32 * 7) + (32 + 36) + (1 + 4) + option2Later + 3 + 5 + aesKeys + 1},
           Case{true, 1000, common + 3},
           Case{true, 1028, common + 3 + (32 + 8) + option2Later + 5 + 5 + aesKeys},
       }) {
    SCOPED_TRACE(c.v);
    // The expected sizes are 406 bytes for version 1000 of either group, 17,615 for the second
    // variant's 1035 and 17,316 for the TW500's 1028. A field added to the builder has to be added
    // to the sums above as well.
    EXPECT_EQ(R440mbiiBlock(R440mbiiInput{.version = c.v, .tw500 = c.tw}).size(), static_cast<std::size_t>(c.bytes));
  }
}

// A field behind a version gate: the value written when the group's file has it, `absent`
// when not. A group without the field at all has kNever.
struct Gate {
  std::string key;   // "Option.X", "APRS.X", "DigiAprsList[i].X" (settings), "Channel.X" (channel 7)
  // The lowest data version whose file carries the field, for the second variant here and for the
  // TW500 in the next member. The two can differ: OptEx_Late8 starts at 1034 in one group and at
  // 1027 in the other.
  int since;
  int sinceTw500;
  double value;
  double absent;
  // Returns a double whatever the field's own type, so that one comparison serves all rows. The
  // largest value used, 0x12345678, is still held exactly by a double.
  std::function<double(const R440MBIIData&)> get;
};

// The argument is pasted after "d.", so it must be a member path starting at the record, such as
// Opt.VoxDelay or Channel[7].dup_call. The lambda captures nothing and reads whichever record it
// is given.
#define GET(expr) [](const R440MBIIData& d) -> double { return d.expr; }

// No two rows share a value and none uses 0, so a field filled from its neighbour's byte, or left
// at its reset value, cannot pass by chance. Give a new row a number not yet taken. Where a
// section gains bytes at several versions, each gate needs its own row, because one misplaced gate
// shifts all that follows.
const std::vector<Gate>& Gates() {
  static const std::vector<Gate> g = {
      {"5Tone.Tone5Ext1", 1029, kNever, 12, 0, GET(Tone5Set.Tone5Ext1)},
      {"Channel.DisturE", 1003, 1003, 1, 0, GET(Channel[7].DisturE)},
      {"Channel.DisturFreq", 1003, 1003, 2, 0, GET(Channel[7].DisturFreq)},
      {"Channel.closure", 1003, 1003, 3, 0, GET(Channel[7].closure)},
      {"Channel.dup_call", 1003, 1003, 4, 0, GET(Channel[7].dup_call)},
      {"Channel.tx_int", 1003, 1003, 5, 0, GET(Channel[7].tx_int)},
      {"Channel.roam_forbid", 1004, 1004, 6, 0, GET(Channel[7].roam_forbid)},
      {"Channel.Response2", 1013, 1013, 7, 0, GET(Channel[7].Response2)},
      {"Channel.NormalEmgCode", 1016, 1016, 8, 0, GET(Channel[7].NormalEmgCode)},
      {"Channel.random_emg", 1016, 1016, 9, 0, GET(Channel[7].random_emg)},
      {"Channel.msg_rec", 1021, 1021, 10, 0, GET(Channel[7].msg_rec)},
      {"Channel.DataAckDisable", 1025, 1025, 11, 0, GET(Channel[7].DataAckDisable)},
      {"Channel.R5ToneBot", 1027, kNever, 13, 0, GET(Channel[7].R5ToneBot)},
      {"Channel.R5ToneEot", 1027, kNever, 14, 0, GET(Channel[7].R5ToneEot)},
      {"APRS.DigiUpAttr1[7]", 1014, 1014, 15, 0, GET(APRS.DigiUpAttr1[7])},
      {"APRS.AprsExt1", 1030, kNever, 16, 0, GET(APRS.AprsExt1)},
      {"DigiAprsList[31].Id", 1030, kNever, 17, 0, GET(DigiAprsList[31].Id)},
      {"DigiAprsList[0].Type", 1031, kNever, 18, 0, GET(DigiAprsList[0].Type)},
      {"APRS.AprsExt2", 1033, kNever, 19, 0, GET(APRS.AprsExt2)},
      {"APRS.AprsExt3", 1033, kNever, 0x12345678, 0, GET(APRS.AprsExt3)},
      {"Option.OutNoteTimes", 1001, 1001, 20, 0, GET(Opt.OutNoteTimes)},
      {"Option.VoxDelay", 1001, 1001, 21, 0, GET(Opt.VoxDelay)},
      {"Option.WxAlarm", 1002, 1002, 22, 0, GET(Opt.WxAlarm)},
      {"Option.GpsAntMode", 1002, 1002, 23, 0, GET(Opt.GpsAntMode)},
      {"Option.TimeTotForbid", 1001, 1001, 60, 0, GET(Opt.TimeTotForbid)},
      {"Option.VOX", 1001, 1001, 61, 0, GET(Opt.VOX)},
      {"Option.RepMode", 1002, 1002, 62, 0, GET(Opt.RepMode)},
      {"Option.KeyVoice", 1002, 1002, 63, 0, GET(Opt.KeyVoice)},
      {"Option.SpkMode", 1002, 1002, 64, 0, GET(Opt.SpkMode)},
      {"Option.CallSignRedDis", 1008, 1008, 65, 0, GET(Opt.CallSignRedDis)},
      {"Option.PttSleepTime", 1009, 1009, 66, 0, GET(Opt.PttSleepTime)},
      {"Option.FanCtrl", 1009, 1009, 67, 0, GET(Opt.FanCtrl)},
      {"Option.DialPrivateHold", 1011, 1011, 68, 0, GET(Opt.DialPrivateHold)},
      {"Option.KeyPushS", 1011, 1011, 69, 0, GET(Opt.KeyPushS)},
      {"Option.OptEx_Late3", 1024, 1024, 70, 0, GET(Opt.OptEx_Late3)},
      {"Channel.mul_emg", 1016, 1016, 71, 0, GET(Channel[7].mul_emg)},
      {"APRS.DigiUpAttr1[0]", 1014, 1014, 72, 0, GET(APRS.DigiUpAttr1[0])},
      {"Option.BhtHoldTime", 1006, 1006, 24, 0, GET(Opt.BhtHoldTime)},
      {"Option.HandSpkPath", 1007, 1007, 25, 0, GET(Opt.HandSpkPath)},
      {"Option.DisUnitSet", 1008, 1008, 26, 0, GET(Opt.DisUnitSet)},
      {"Option.BhtPttHold", 1009, 1009, 27, 0, GET(Opt.BhtPttHold)},
      {"Option.CurWxChan", 1009, 1009, 28, 0, GET(Opt.CurWxChan)},
      {"Option.GpsMode", 1010, 1010, 29, 0, GET(Opt.GpsMode)},
      {"Option.DialGroupHold", 1011, 1011, 30, 0, GET(Opt.DialGroupHold)},
      {"Option.KeyPushL", 1011, 1011, 31, 0, GET(Opt.KeyPushL)},
      {"Option.bkpic", 1018, 1018, 32, 0, GET(Opt.bkpic)},
      {"Option.ChanNameColourB", 1015, 1015, 33, 0, GET(Opt.ChanNameColourB)},
      {"Option.WorkCharDisColour", 1015, 1015, 34, 0, GET(Opt.WorkCharDisColour)},
      {"Option.DigiEmgKind", 1016, 1016, 35, 0, GET(Opt.DigiEmgKind)},
      {"Option.comVersion", 1017, 1017, 36, 0, GET(Opt.comVersion)},
      {"Option.TotPreEn", 1019, 1019, 37, 0, GET(Opt.TotPreEn)},
      {"Option.BhtHoldDelay", 1020, 1020, 38, 0, GET(Opt.BhtHoldDelay)},
      {"Option.SteTime", 1022, 1022, 39, 0, GET(Opt.SteTime)},
      {"Option.OptEx_Late1", 1023, 1023, 40, 0, GET(Opt.OptEx_Late1)},
      {"Option.OptEx_Late2", 1024, 1024, 41, 0, GET(Opt.OptEx_Late2)},
      {"Option.OptEx_Late4", 1024, 1024, 42, 0, GET(Opt.OptEx_Late4)},
      {"Option.OptEx_Late5", 1026, 1026, 43, 0, GET(Opt.OptEx_Late5)},
      {"Option.OptEx_Late6", 1028, 1027, 44, 0, GET(Opt.OptEx_Late6)},
      {"Option.OptEx_Late7", 1028, 1027, 45, 0, GET(Opt.OptEx_Late7)},
      {"Option.OptEx_Late8", 1034, 1027, 46, 0, GET(Opt.OptEx_Late8)},
      {"Option.OptEx_Late9", kNever, 1027, 47, 0, GET(Opt.OptEx_Late9)},
      {"Option.OptEx_Late10", kNever, 1028, 48, 0, GET(Opt.OptEx_Late10)},
      // Fields of every version, written last in their sections: they show the gated bytes
      // before them were read in step.
      {"Option.SctTalkAliasForm", 1000, 1000, 49, 0, GET(Opt.SctTalkAliasForm)},
      {"Option.CurRoamZone", 1000, 1000, 50, 0, GET(Opt.CurRoamZone)},
      {"Option.OptBitSet2", 1000, 1000, 51, 0, GET(Opt.OptBitSet2)},
      {"APRS.AprsBsEnWait", 1000, 1000, 52, 0, GET(APRS.AprsBsEnWait)},
      {"Channel.Response", 1000, 1000, 53, 0, GET(Channel[7].Response)},
  };
  return g;
}

// Sets every gated value whatever the version, and leaves it to the block builder to write only
// what that version has. The same input therefore serves both sides of each gate. Channel 8
// follows channel 7 so that a channel read one byte too long or too short spoils the next name.
R440mbiiInput GatedInput(int v, bool tw) {
  R440mbiiInput in{.version = v, .tw500 = tw};
  Entry ch{.index = 7};
  ch.fields["RX_Fre"] = 145.5;
  for (const Gate& g : Gates()) {
    // Drops the 8 characters of "Channel." because an entry's fields are named without their list.
    // All other keys go into the input's values under their full name.
    if (g.key.starts_with("Channel.")) ch.fields[g.key.substr(8)] = static_cast<int64_t>(g.value);
    else in.values[g.key] = static_cast<int64_t>(g.value);
  }
  in.lists["Channel"].entries = {ch, Entry{.index = 8, .fields = {{"Name", std::string("next")}}}};
  in.values["APRS.AprsExtText"] = std::string(36, 'x');
  in.values["DigiAprsList[31].CallSign"] = std::string("CALL31");
  return in;
}

// Runs 35 versions of the second variant and 28 of the TW500. Version 1007 is not among them, so
// the gate of HandSpkPath is seen closed at 1006 and open from 1008.
TEST(R440mbiiStream, EveryGateOfBothGroupsOnBothSidesWithTheValueOfItsClosedSide) {
  for (bool tw : {false, true})
    for (int v : Versions(tw)) {
      SCOPED_TRACE((tw ? "TW500 " : "R440MB2 ") + std::to_string(v));
      ASSERT_TRUE(Parse(GatedInput(v, tw)).ok);
      const R440MBIIData& d = Group(tw);
      EXPECT_EQ(d.Channel[7].Valid, 1);
      EXPECT_DOUBLE_EQ(d.Channel[7].RX_Fre, 145.5);
      EXPECT_EQ(Clean(d.Channel[8].Name), "next");   // the channel after it starts in step
      for (const Gate& g : Gates()) {
        const int since = tw ? g.sinceTw500 : g.since;
        // A closed gate must leave the reset value, not a byte borrowed from the next field. With
        // kNever in the column the condition is false for each version, so the absent value is
        // expected throughout.
        EXPECT_EQ(g.get(d), v >= since ? g.value : g.absent) << g.key;
      }
      // The two text fields are checked apart because the table holds only numbers. Their gates
      // lie one version apart: at 1030 the second variant has the list's call signs but not yet
      // the 36-character text.
      const bool ext = !tw && v >= 1031;
      EXPECT_EQ(Clean(d.APRS.AprsExtText), ext ? std::string(36, 'x') : "");
      EXPECT_EQ(Clean(d.DigiAprsList[31].CallSign), !tw && v >= 1030 ? "CALL31" : "");
    }
}

TEST(R440mbiiStream, HeaderAndBandTexts) {
  R440mbiiInput in{.version = 1024};
  in.values = {{"Model", std::string("R440MB2")}, {"Band", int64_t{15}}, {"Version", std::string("V110")},
               {"5Tone.UncodeAck", int64_t{0x77}}};
  const std::vector<uint8_t> block = R440mbiiBlock(in);
  // The offset is the sum of the header fields: 8 bytes of model, 2 of band, 4 of version and 1
  // for the contact form. Looking at the block itself proves the position independently of the
  // parser.
  EXPECT_EQ(block[15], 0x77);   // the first 5-tone byte follows the contact form
  ASSERT_TRUE(ParseBlock(block, 1024, false).ok);
  const R440MBIIData& d = Group(false);
  EXPECT_EQ(Clean(d.Head.Model), "R440MB2");
  EXPECT_EQ(d.Head.Band, 15);
  EXPECT_EQ(Clean(d.Head.Version), "V110");
  EXPECT_EQ(d.Tone5Set.UncodeAck, 0x77);

  using Mod_R440MBII_Load_File_Fun::Get_Band_Text;
  EXPECT_EQ(Get_Band_Text(0), "UHF{400 - 480 MHz} VHF{136 - 174 MHz}");
  EXPECT_EQ(Get_Band_Text(10), "UHF{Rx(400 - 480 MHz) Tx(430 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}");
  EXPECT_EQ(Mod_TW500_Load_File_Fun::Get_Band_Text(15), "UHF{430 - 440 MHz} MHF{222 - 225 MHz} VHF{144 - 148 MHz}");
  // Band numbers outside the table, on either side, give an empty text instead of an error. Number
  // 15, checked through the TW500's function above, still has one.
  EXPECT_EQ(Get_Band_Text(16), "");
  EXPECT_EQ(Get_Band_Text(-1), "");
}

// Uses version 1028, which both groups accept, so one set of expectations serves both. The lists
// differ in how they count: InfoCode, Info and 2Tone.Inf entries are numbered from 1 in the input
// and land one slot lower, while EncInfo, S_Content and OneKeys numbers are the slots themselves.
// Entry 16 of InfoCode is thus read back from slot 15, but entry 15 of EncInfo from slot 15.
TEST(R440mbiiStream, SignallingSectionsFieldByField) {
  for (bool tw : {false, true}) {
    SCOPED_TRACE(tw);
    R440mbiiInput in{.version = 1028, .tw500 = tw};
    in.lists["5Tone.InfoCode"].entries.push_back(
        Entry{.index = 16, .fields = {{"CodeType", int64_t{1}}, {"ToneCount", int64_t{3}},
                                      {"Tones", std::string("ABCDEFGHIJKLM")}, {"ToneShow", std::string(16, 'S')}}});
    // InfoStart's count 0 is one byte; InfoEnd's tones follow at once.
    in.values["5Tone.InfoEnd.ToneCount"] = int64_t{4};
    in.values["5Tone.InfoEnd.Tones"] = std::string(40, '7');   // a full field: no zero byte
    in.values["5Tone.InfoEnd.ToneSet"] = int64_t{5};
    in.values["5Tone.InfoEnd.ToneLong"] = int64_t{6};
    in.lists["5Tone.Info"].entries.push_back(
        Entry{.index = 100, .fields = {{"ToneLong", int64_t{90}}, {"Tones", std::string("123")}}});
    in.lists["DTMF.EncInfo"].entries.push_back(
        Entry{.index = 15, .fields = {{"Length", int64_t{3}}, {"Code", std::string("*#1")}}});
    in.values["DTMF.Stun.Length"] = int64_t{2};
    in.values["DTMF.Stun.Code"] = std::string("99");
    in.values["DTMF.ID"] = std::string("123");
    in.values["DTMF.D_Code"] = int64_t{8};
    in.lists["2Tone.Inf"].entries.push_back(
        Entry{.index = 24, .fields = {{"FirstTone", 1234.5}, {"SecondTone", 6553.5}, {"ToneShow", std::string("2T")}}});
    in.values["Option.PF_Keys[19]"] = int64_t{200};
    in.values["Option.Password_Char"] = std::string("12345678");
    in.values["Alert.DigiChan"] = int64_t{4001};
    in.values["Alert.CallCode"] = int64_t{0x12345678};
    in.values["OneKey.Q_Call1.Kind"] = int64_t{2};
    in.values["OneKey.Q_Call1.Call_ID"] = int64_t{300};
    in.values["OneKey.Q_Call2.Call_ID"] = int64_t{99};   // kind 0: not written, not read
    // Follows the call of kind 0 on purpose. If the parser took ID bytes for that call, or the
    // builder wrote them, this kind and ID would be read from the wrong place.
    in.values["OneKey.Q_Call3.Kind"] = int64_t{1};
    in.values["OneKey.Q_Call3.Call_ID"] = int64_t{32767};
    in.lists["OneKey.S_Content"].entries.push_back(Entry{.index = 31, .fields = {{"Content", std::string("status")}}});
    in.lists["OneKey.OneKeys"].entries.push_back(
        Entry{.index = 23, .fields = {{"Kind", int64_t{2}}, {"CallList", int64_t{65535}}, {"Content_ID", int64_t{9}}}});
    ASSERT_TRUE(Parse(in).ok);
    const R440MBIIData& d = Group(tw);

    const auto& t = d.Tone5Set;
    EXPECT_EQ(t.InfoCode[15].ToneCount, 3);
    EXPECT_EQ(Clean(t.InfoCode[15].Tones), "ABCDEFGHIJKLM");
    EXPECT_EQ(Clean(t.InfoCode[15].ToneShow), std::string(16, 'S'));
    EXPECT_EQ(t.InfoStart.ToneCount, 0);
    EXPECT_EQ(Clean(t.InfoStart.Tones), "");
    EXPECT_EQ(Clean(t.InfoEnd.Tones), std::string(40, '7'));
    EXPECT_EQ(t.InfoEnd.ToneSet, 5);
    EXPECT_EQ(t.InfoEnd.ToneLong, 6);
    EXPECT_EQ(t.Info[99].Valid, 1);
    EXPECT_EQ(t.Info[99].ID, 100);
    EXPECT_EQ(t.Info[99].ToneLong, 90);
    // An entry not listed is not all zero after a parse: the reset gives it its number and a
    // ToneLong of 70.
    EXPECT_EQ(t.Info[0].Valid, 0);
    EXPECT_EQ(t.Info[0].ID, 1);
    EXPECT_EQ(t.Info[0].ToneLong, 70);

    EXPECT_EQ(d.DTMF.EncInfo[15].Length, 3);
    EXPECT_EQ(Clean(d.DTMF.EncInfo[15].Code), "*#1");
    EXPECT_EQ(d.DTMF.Stun.Length, 2);
    EXPECT_EQ(Clean(d.DTMF.Stun.Code), "99");
    // Kill was given no length, so its code must be empty even though Stun's was filled in the
    // same parse.
    EXPECT_EQ(Clean(d.DTMF.Kill.Code), "");
    EXPECT_EQ(Clean(d.DTMF.ID), "123");
    EXPECT_EQ(d.DTMF.D_Code, 8);

    EXPECT_EQ(d.Tone2Set.Inf[23].ID, 24);
    EXPECT_DOUBLE_EQ(d.Tone2Set.Inf[23].FirstTone, 1234.5);
    EXPECT_DOUBLE_EQ(d.Tone2Set.Inf[23].SecondTone, 6553.5);
    EXPECT_EQ(d.Tone2Set.Inf[0].ID, 1);

    EXPECT_EQ(d.Opt.PF_Keys[19], 200);
    EXPECT_EQ(Clean(d.Opt.Password_Char), "12345678");
    EXPECT_EQ(d.AlertSet.DigiChan, 4001);
    EXPECT_EQ(d.AlertSet.CallCode, 0x12345678);

    const auto& k = d.OneKeySet;
    EXPECT_EQ(k.Q_Call[1].Kind, 2);
    EXPECT_EQ(k.Q_Call[1].Call_ID, 300);
    // The 99 set in the input never reached the block, so the field shows its reset value 0.
    EXPECT_EQ(k.Q_Call[2].Call_ID, 0);
    EXPECT_EQ(k.Q_Call[3].Call_ID, 32767);
    EXPECT_EQ(k.S_Content[31].Valid, 1);
    EXPECT_EQ(k.S_Content[31].ID, 32);
    EXPECT_EQ(Clean(k.S_Content[31].Content), "status");
    EXPECT_EQ(k.S_Content[0].ID, 1);
    EXPECT_EQ(k.OneKeys[23].Kind, 2);
    EXPECT_EQ(k.OneKeys[23].CallList, 65535);
    EXPECT_EQ(k.OneKeys[23].Content_ID, 9);
    // The keys not listed keep their defaults.
    EXPECT_EQ(k.OneKeys[12].MenuType, 13);
    // The default MenuType is not simply the slot plus one: slot 12 holds 13, but slot 13 starts
    // again at 1.
    EXPECT_EQ(k.OneKeys[13].MenuType, 1);
    EXPECT_EQ(k.OneKeys[22].Kind, 1);
    EXPECT_EQ(k.OneKeys[22].CallAttr, 1);
  }
}

// Fills member lists to lengths of 250, 50 and 64 and uses high slots, where a count or index cut
// too short would show. Members run downward from a high number, so a member's value cannot be
// mistaken for its position. Entries not listed are checked too, because their reset values differ
// from list to list.
TEST(R440mbiiStream, ListsFieldByFieldWithFullMembers) {
  R440mbiiInput in{.version = 1035};
  Entry full{.index = 249, .fields = {{"CurWorkCH", int64_t{3}}, {"CurWorkCH_Sub", int64_t{4}}, {"ZoneName", std::string("Full")}}};
  // Member i is 4001 - i, so the last one, at position 249, is 3752. Both the number of members
  // and each member's two-byte value are at the high end.
  for (int i = 0; i < 250; ++i) full.members.push_back(4001 - i);
  in.lists["Zones"].entries = {Entry{.index = 0, .fields = {{"ZoneName", std::string("Three")}}, .members = {5, 6, 7}}, full};
  Entry scan{.index = 3, .fields = {{"Name", std::string("Scan")}, {"Scn_PriorityCH2", int64_t{4000}}, {"Scn_DwellTime", int64_t{7}}}};
  for (int i = 0; i < 50; ++i) {
    scan.members.push_back(i);
    // Zones run down while channels run up. At position 49 the zone is 249 - 49 = 200 and the
    // channel 49, so swapping the two arrays would be noticed.
    scan.memberZones.push_back(249 - i);
  }
  in.lists["Scans"].entries.push_back(scan);
  Entry g{.index = 1, .fields = {{"G_Name", std::string(35, 'G')}}};
  for (int i = 0; i < 64; ++i) g.members.push_back(9999 - i);
  in.lists["GCall_List"].entries.push_back(g);
  Entry roam{.index = 63, .fields = {{"Name", std::string("R")}}};
  for (int i = 0; i < 64; ++i) roam.members.push_back(249 - i);
  in.lists["RomaZones"].entries.push_back(roam);
  in.lists["Person"].entries.push_back(Entry{.index = 249, .fields = {{"Code", int64_t{0xABCDEF}}, {"Name", std::string(26, 'p')}}});
  in.lists["PreSMSs"].entries.push_back(Entry{.index = 99, .fields = {{"Context", std::string(200, 'x')}}});
  in.lists["FMDadas"].entries.push_back(Entry{.index = 100, .fields = {{"Scan", int64_t{1}}, {"RxFre", 108.05}}});
  in.lists["EMG_Codes"].entries.push_back(Entry{.index = 31, .fields = {{"Code_N", int64_t{1}}, {"Code_E", int64_t{65535}}}});
  in.lists["AutoRepFreqs"].entries.push_back(Entry{.index = 249, .fields = {{"Freq", 99.99999}}});
  in.lists["Tone2_Decodes"].entries.push_back(Entry{.index = 15, .fields = {{"FirstTone", 100.1}, {"Decode_ACK", int64_t{1}}}});
  in.lists["Wander_CHs"].entries.push_back(Entry{.index = 249, .fields = {{"RX_Freq", 430.0}, {"TX_Freq", 440.0125}, {"CC", int64_t{15}}, {"WCName", std::string("W")}}});
  in.values["Opt_ToneTip.O4.Time"] = int64_t{65535};
  in.values["Opt_ToneTip.S0.Freq"] = int64_t{1000};
  in.values["GpsExampleText"] = std::string("gps");
  in.values["APRS.GpsIcon"] = std::string("/");
  in.values["APRS.AprsTxText"] = std::string(60, 't');
  ASSERT_TRUE(Parse(in).ok);
  const R440MBIIData& d = Group(false);

  EXPECT_EQ(d.Zones[0].CHs, 3);
  EXPECT_EQ(d.Zones[0].CH_Index[2], 7);
  // Unused member slots hold -1, not 0, because 0 is a real channel index. The fill must reach the
  // end of the array, hence the check of slot 249 as well.
  EXPECT_EQ(d.Zones[0].CH_Index[3], -1);
  EXPECT_EQ(d.Zones[0].CH_Index[249], -1);
  EXPECT_EQ(d.Zones[249].CHs, 250);
  EXPECT_EQ(d.Zones[249].CH_Index[249], 3752);
  EXPECT_EQ(d.Zones[249].CurWorkCH_Sub, 4);
  EXPECT_EQ(d.Zones[1].CurWorkCH_Sub, 1);   // the reset of a zone not listed
  EXPECT_EQ(d.Zones[1].ID, 2);

  EXPECT_EQ(d.Scans[3].CHs, 50);
  EXPECT_EQ(d.Scans[3].Zone_Index[49], 200);
  EXPECT_EQ(d.Scans[3].CH_Index[49], 49);
  EXPECT_EQ(d.Scans[3].Scn_PriorityCH2, 4000);
  EXPECT_EQ(d.Scans[3].Scn_DwellTime, 7);
  // Defaults of a scan list that is not in the file. They are nonzero, so a reset that merely
  // cleared the memory would fail here.
  EXPECT_EQ(d.Scans[0].Scn_LookBackTimeA, 20);
  EXPECT_EQ(d.Scans[0].Scn_LookBackTimeB, 30);
  EXPECT_EQ(d.Scans[0].Scn_DropoutDelay, 31);
  EXPECT_EQ(d.Scans[0].Scn_DwellTime, 31);

  EXPECT_EQ(d.GCall_List[1].G_Count, 64);
  // The last of 64 members counted down from 9999: 9999 - 63 = 9936. In the same way the roaming
  // zone below ends at 249 - 63 = 186.
  EXPECT_EQ(d.GCall_List[1].ContactID[63], 9936);
  EXPECT_EQ(d.GCall_List[0].ContactID[0], -1);
  EXPECT_EQ(d.RomaZones[63].RomaCH_Count, 64);
  EXPECT_EQ(d.RomaZones[63].RomaCH_Index[63], 186);
  EXPECT_EQ(d.RomaZones[0].RomaCH_Index[0], -1);
  EXPECT_EQ(d.RomaZones[0].ID, 1);
  EXPECT_EQ(d.Person[249].Code, 0xABCDEF);
  EXPECT_EQ(Clean(d.Person[249].Name), std::string(26, 'p'));
  EXPECT_EQ(Clean(d.PreSMSs[99].Context), std::string(200, 'x'));
  // NoteAdd equals the slot, while ID is the slot plus one. Slot 5, which is not listed, shows
  // that the reset sets both.
  EXPECT_EQ(d.PreSMSs[99].NoteAdd, 99);
  EXPECT_EQ(d.PreSMSs[5].NoteAdd, 5);
  EXPECT_EQ(d.PreSMSs[5].ID, 6);
  EXPECT_DOUBLE_EQ(d.FMDadas[100].RxFre, 108.05);
  EXPECT_EQ(d.FMDadas[100].ID, 101);
  EXPECT_EQ(d.FMDadas[5].ID, 6);
  EXPECT_EQ(d.EMG_Codes[31].Code_E, 65535);
  EXPECT_EQ(d.EMG_Codes[0].Code_N, 65535);   // an entry not listed: unset
  // The tolerance of 1e-9 allows for the rounding of a double but is far smaller than one 10 Hz
  // step, which is 1e-5 MHz.
  EXPECT_NEAR(d.AutoRepFreqs[249], 99.99999, 1e-9);
  EXPECT_EQ(d.AutoRepFreqs[0], 0.0);
  EXPECT_EQ(d.Tone2_Decodes[15].Valid, 1);
  EXPECT_NEAR(d.Tone2_Decodes[15].FirstTone, 100.1, 1e-9);
  EXPECT_EQ(d.Tone2_Decodes[5].ID, 5);   // not 6: these count from 0
  EXPECT_EQ(d.Wander_CHs[249].Valid, 1);
  EXPECT_DOUBLE_EQ(d.Wander_CHs[249].TX_Freq, 440.0125);
  EXPECT_EQ(d.Wander_CHs[249].CC, 15);
  EXPECT_EQ(Clean(d.Wander_CHs[249].WCName), "W");
  EXPECT_EQ(d.Opt_ToneTip.O[4].Time, 65535);
  EXPECT_EQ(d.Opt_ToneTip.S[0].Freq, 1000);
  EXPECT_EQ(Clean(d.GpsExampleText), "gps");
  EXPECT_EQ(Clean(d.APRS.GpsIcon), "/");
  EXPECT_EQ(Clean(d.APRS.AprsTxText), std::string(60, 't'));
}

// Entries may come in any order: the highest index is written first, then index 0 twice. The
// values at the top of their range, such as 65535 for Call_ID, must come back positive, not
// wrapped into negative numbers.
TEST(R440mbiiStream, ChannelRules) {
  for (bool tw : {false, true}) {
    SCOPED_TRACE(tw);
    R440mbiiInput in{.version = 1028, .tw500 = tw};
    in.lists["Channel"].entries = {
        Entry{.index = 4001, .fields = {{"RX_Fre", 439.98765}, {"Offset_Fre", 5.0}, {"Dec_DCS", int64_t{0x7FFF}},
                                        {"Call_ID", int64_t{65535}}, {"Name", std::string(16, 'V')},
                                        {"DigiAprsUpDate", int64_t{5}}, {"Offset_Fre_Ex", int64_t{32767}},
                                        {"R2ToneDecGroup", int64_t{3}}}},
        Entry{.index = 0, .fields = {{"DigiAprsUpDate", int64_t{1}}}},
        Entry{.index = 0, .fields = {{"Name", std::string("again")}}},   // the same index overwrites
    };
    ASSERT_TRUE(Parse(in).ok);
    const R440MBIIData& d = Group(tw);
    const auto& c = d.Channel[4001];
    EXPECT_EQ(c.Valid, 1);
    EXPECT_EQ(c.ID, 4002);
    EXPECT_NEAR(c.RX_Fre, 439.98765, 1e-9);
    EXPECT_EQ(c.Dec_DCS, 0x7FFF);
    EXPECT_EQ(c.Call_ID, 65535);
    EXPECT_EQ(Clean(c.Name), std::string(16, 'V'));   // 16 bytes without a zero byte
    EXPECT_EQ(c.R2ToneDecGroup, 3);
    EXPECT_EQ(c.DigiAprsUpDate, 1);   // above 1 is stored as 1
    EXPECT_EQ(c.Offset_Fre_Ex, 32767);
    // The two index fields are still -1 after a parse, although Call_ID was read. Code that uses
    // the parsed record cannot take them for found entries.
    EXPECT_EQ(c.Call_ID_Index, -1);
    EXPECT_EQ(c.GroupID_Index, -1);
    EXPECT_EQ(Clean(d.Channel[0].Name), "again");
    // The second entry for index 0 replaces the first as a whole. Its own 0 overwrites the earlier
    // 1, so nothing of the two entries is merged.
    EXPECT_EQ(d.Channel[0].DigiAprsUpDate, 0);
    EXPECT_EQ(d.Channel[1].Valid, 0);
    EXPECT_EQ(d.Channel[1].ID, 2);
  }
}

// The edges are stored as little-endian counts of 10 Hz. For example 145.0 MHz is 14,500,000, or
// 0x00DD40A0, which gives the bytes A0 40 DD 00.
TEST(R440mbiiStream, ScanEdgesKeepTheirTenHertzDigits) {
  // 0xA0 0x40 0xDD 0x00 is 145.0 MHz, 0xB4 0x0D 0xDE 0x00 145.525 MHz; a 10 Hz digit stays.
  R440mbiiInput in{.version = 1035};
  in.values["Option.VfoScanFreq[0]"] = 145.0;
  in.values["Option.VfoScanFreq[1]"] = 145.525;
  in.values["Option.VfoScanFreq[2]"] = 136.00125;
  in.values["Option.VfoScanFreq[3]"] = 479.99995;
  in.values["Option.DateDisKind"] = int64_t{2};
  in.values["Option.UhfAutoRep"] = int64_t{3};
  const std::vector<uint8_t> block = R440mbiiBlock(in);
  const std::vector<uint8_t> first{0xA0, 0x40, 0xDD, 0x00, 0xB4, 0x0D, 0xDE, 0x00};
  EXPECT_NE(std::search(block.begin(), block.end(), first.begin(), first.end()), block.end());
  ASSERT_TRUE(ParseBlock(block, 1035, false).ok);
  const R440MBIIData& d = Group(false);
  EXPECT_EQ(d.Opt.VfoScanFreq[0], 145.0);
  // Exact equality is meant here: the expected value is the stored integer divided once by 1e5,
  // and the parsed one must be the same double. Rounding to a coarser step would lose the last
  // digits of 136.00125 and 479.99995.
  EXPECT_EQ(d.Opt.VfoScanFreq[1], 14552500 / 1e5);
  EXPECT_EQ(d.Opt.VfoScanFreq[2], 13600125 / 1e5);
  EXPECT_EQ(d.Opt.VfoScanFreq[3], 47999995 / 1e5);
  EXPECT_EQ(d.Opt.DateDisKind, 2);
  EXPECT_EQ(d.Opt.UhfAutoRep, 3);
}

// The call ID is preceded by its byte count, so its length does not depend on a zero byte. The
// first string is built with an explicit length of 5, since otherwise it would end at its first
// zero byte; the builder derives Num from that length unless the entry sets it.
TEST(R440mbiiStream, AddressBookCallIdTakesItsCountOfBytes) {
  R440mbiiInput in{.version = 1035};
  in.lists["CBs"].entries = {
      Entry{.index = 0, .fields = {{"CallID", std::string("12\0\0\xFF", 5)}, {"CBName", std::string("five")}}},
      Entry{.index = 1, .fields = {{"Num", int64_t{0}}, {"CBName", std::string("none")}}},
      Entry{.index = 127, .fields = {{"CallID", std::string("12345678901234")}, {"CBName", std::string(15, 'n')}}},
  };
  const Parsed p = Parse(in);
  ASSERT_TRUE(p.ok);
  // A count of 0 is the text reader's complaint, once: one byte is read and the parse goes on.
  EXPECT_EQ(p.messages, std::vector<std::string>{"File_Get_Byte_Data_Str Error"});
  const R440MBIIData& d = Group(false);
  // Num keeps the 5 bytes the file gave, although the visible text is only 2 characters long. The
  // name behind it proves that all 5 were taken from the stream.
  EXPECT_EQ(d.CBs[0].Num, 5);
  EXPECT_EQ(Clean(d.CBs[0].CallID), "12");
  EXPECT_EQ(Clean(d.CBs[0].CBName), "five");
  EXPECT_EQ(d.CBs[1].Num, 0);
  EXPECT_EQ(Clean(d.CBs[1].CBName), "none");
  EXPECT_EQ(d.CBs[127].Num, 14);
  EXPECT_EQ(Clean(d.CBs[127].CallID), "12345678901234");
  EXPECT_EQ(Clean(d.CBs[127].CBName), std::string(15, 'n'));
}

// Measures the gap in the built block and then parses the same block, so the builder's layout and
// the parser's steps are checked together. The second variant's additions grow by 225, 68 and 5
// bytes: 40 + 225 = 265, then 333, then 338.
TEST(R440mbiiStream, AprsAdditionsByVersion) {
  // Bytes between AprsBsEnWait and AutoRepeaterB: none before V1014, 40 from it, then the
  // extension of the second variant (225 from V1030, 293 from V1031, 298 from V1033).
  struct Case {
    bool tw;
    int v;
    std::size_t between;
  };
  for (const Case& c : {Case{false, 1013, 0}, Case{false, 1014, 40}, Case{false, 1029, 40}, Case{false, 1030, 265},
                        Case{false, 1031, 333}, Case{false, 1033, 338}, Case{true, 1013, 0}, Case{true, 1028, 40}}) {
    SCOPED_TRACE(c.v);
    R440mbiiInput in{.version = c.v, .tw500 = c.tw};
    // 0xB1 and 0xB2 serve as markers, found by their first occurrence in the block. No other value
    // set here may contain either byte, or the measured distance would start or end in the wrong
    // place.
    in.values["APRS.AprsBsEnWait"] = int64_t{0xB1};
    in.values["Option.AutoRepeaterB"] = int64_t{0xB2};
    in.values["APRS.DigiUpReserved[0]"] = int64_t{0x01020304};
    in.values["APRS.DigiUpId"] = int64_t{0xFFFFFF};
    in.values["APRS.DigiUpChan[7]"] = int64_t{4001};
    in.values["APRS.DigiAprsSlot[7]"] = int64_t{2};
    in.values["DigiAprsList[5].Id"] = int64_t{9};
    in.values["DigiAprsList[5].Type"] = int64_t{3};
    const std::vector<uint8_t> block = R440mbiiBlock(in);
    const auto wait = std::find(block.begin(), block.end(), 0xB1);
    const auto rep = std::find(block.begin(), block.end(), 0xB2);
    ASSERT_NE(wait, block.end());
    ASSERT_NE(rep, block.end());
    // Counts only the bytes strictly between the markers, so adjacent markers give 0, as in
    // version 1013.
    EXPECT_EQ(static_cast<std::size_t>(rep - wait - 1), c.between);
    ASSERT_TRUE(ParseBlock(block, c.v, c.tw).ok);
    const R440MBIIData& d = Group(c.tw);
    EXPECT_EQ(d.APRS.AprsBsEnWait, 0xB1);
    EXPECT_EQ(d.Opt.AutoRepeaterB, 0xB2);
    // These APRS fields are expected at all versions in the table, also at 1013, where the gap is
    // empty. They are not part of the gated additions.
    EXPECT_EQ(d.APRS.DigiUpId, 0xFFFFFF);
    EXPECT_EQ(d.APRS.DigiUpChan[7], 4001);
    EXPECT_EQ(d.APRS.DigiAprsSlot[7], 2);
    EXPECT_EQ(d.DigiAprsList[5].Id, !c.tw && c.v >= 1030 ? 9 : 0);
    EXPECT_EQ(d.DigiAprsList[5].Type, !c.tw && c.v >= 1031 ? 3 : 0);
  }
}

// Fills the first and the last of the 255 entries. The last one is reached correctly only if the
// key width is right for the version: reading 32 bytes where 64 are stored would shift each later
// entry by another 32.
TEST(R440mbiiStream, AesKeysByVersion) {
  // None before V1005; 32-byte keys up to V1010; 64-byte keys from V1011, kept to 32.
  struct Case {
    bool tw;
    int v;
  };
  for (const Case& c : {Case{false, 1004}, Case{false, 1005}, Case{false, 1010}, Case{false, 1011},
                        Case{true, 1010}, Case{true, 1028}}) {
    SCOPED_TRACE(c.v);
    R440mbiiInput in{.version = c.v, .tw500 = c.tw};
    in.values["EMG_Code32s0.EMG_Key"] = std::string(64, 'K');
    // This text has 34 characters. Only the first 32 are kept, so the two letters Z must be
    // missing from the result, and key_id and aes_key_num must not be read from the surplus.
    in.values["EMG_Code32s254.EMG_Key"] = std::string("0123456789ABCDEF0123456789ABCDEFZZ");
    in.values["EMG_Code32s254.key_id"] = int64_t{7};
    in.values["EMG_Code32s254.aes_key_num"] = int64_t{8};
    ASSERT_TRUE(Parse(in).ok);
    const R440MBIIData& d = Group(c.tw);
    // A version without keys leaves each entry in its reset state, an empty key and number 0, even
    // though the input set them.
    if (c.v < 1005) {
      EXPECT_EQ(Clean(d.EMG_Code32s[0].EMG_Key), "");
      EXPECT_EQ(d.EMG_Code32s[254].key_id, 0);
      continue;
    }
    EXPECT_EQ(Clean(d.EMG_Code32s[0].EMG_Key), std::string(32, 'K'));
    EXPECT_EQ(Clean(d.EMG_Code32s[254].EMG_Key), "0123456789ABCDEF0123456789ABCDEF");
    EXPECT_EQ(d.EMG_Code32s[254].key_id, 7);
    EXPECT_EQ(d.EMG_Code32s[254].aes_key_num, 8);
  }
}

// The entries are listed as 100, then 7, so that file order and slot order disagree. This shows
// that channels go to the slots they name, while names are handed out by position.
TEST(R440mbiiStream, AirBandChannelsAndTheirNames) {
  // Before V1028: no bytes, every entry reset. V1028 to V1031: two-byte frequencies, no names.
  // From V1032: four-byte frequencies and one 16-byte name for each entry, given to entries
  // 0, 1, 2 ... in turn.
  for (int v : {1027, 1028, 1031, 1032, 1035}) {
    SCOPED_TRACE(v);
    R440mbiiInput in{.version = v};
    in.lists["AMs"].entries = {
        Entry{.index = 100, .fields = {{"Scan", int64_t{1}}, {"RxFre", v >= 1032 ? 118.00125 : 118.05}, {"Name", std::string("VFO")}}},
        Entry{.index = 7, .fields = {{"RxFre", 136.0}, {"Name", std::string(16, 'T')}}},
    };
    ASSERT_TRUE(Parse(in).ok);
    const R440MBIIData& d = Group(false);
    if (v < 1028) {
      EXPECT_EQ(d.AMs[100].Valid, 0);
      EXPECT_EQ(d.AMs[100].ID, 101);
      EXPECT_EQ(d.AMs[0].ID, 1);
      continue;
    }
    EXPECT_EQ(d.AMs[100].Valid, 1);
    EXPECT_EQ(d.AMs[100].Scan, 1);
    // The two-byte form gets a coarser frequency because 118.00125 MHz is 11,800,125 steps of 10
    // Hz, far above the 65,535 that two bytes can hold.
    EXPECT_DOUBLE_EQ(d.AMs[100].RxFre, v >= 1032 ? 118.00125 : 118.05);
    EXPECT_EQ(d.AMs[7].Valid, 1);
    EXPECT_DOUBLE_EQ(d.AMs[7].RxFre, 136.0);
    // The first name in the file belongs to the entry listed as 100 but is stored in slot 0, and
    // the second in slot 1. Slot 100 has its frequency and no name.
    EXPECT_EQ(Clean(d.AMs[0].Name), v >= 1032 ? "VFO" : "");
    EXPECT_EQ(Clean(d.AMs[1].Name), v >= 1032 ? std::string(16, 'T') : "");
    EXPECT_EQ(Clean(d.AMs[100].Name), "");
  }
}

// Puts full-width texts next to a short one. If the parser looked for a zero byte after a full
// text, it would swallow the following field, and the later values of the block would no longer
// match.
TEST(R440mbiiStream, TextsOfVariableLength) {
  // A text of its full width has no zero byte: the next field starts right after it.
  R440mbiiInput in{.version = 1035};
  in.values["Option.Start_Char"] = std::string(14, 'S');
  in.values["Option.Password_Char"] = std::string("pw");
  in.values["Option.ExTxTalkAliasName"] = std::string(27, 'A');
  in.values["Option.WxAlarm"] = int64_t{5};
  in.lists["Channel"].entries.push_back(Entry{.index = 0, .fields = {{"Name", std::string(20, 'N')}, {"R2ToneDecGroup", int64_t{2}}}});
  ASSERT_TRUE(Parse(in).ok);
  const R440MBIIData& d = Group(false);
  EXPECT_EQ(Clean(d.Opt.Start_Char), std::string(14, 'S'));
  EXPECT_EQ(Clean(d.Opt.Password_Char), "pw");
  EXPECT_EQ(Clean(d.Opt.ExTxTalkAliasName), std::string(27, 'A'));
  EXPECT_EQ(d.Opt.WxAlarm, 5);
  // Of the 20 letters given, the 16 that fit come back. R2ToneDecGroup still reads 2, so the
  // surplus letters did not push the channel's other bytes out of place.
  EXPECT_EQ(Clean(d.Channel[0].Name), std::string(16, 'N'));
  EXPECT_EQ(d.Channel[0].R2ToneDecGroup, 2);
}

}  // namespace
