// The PXTW5X records into the standard tree, from blocks the fixture writer makes: each
// section's children compared with a listing typed here from the node tables, the places
// where the tree's order differs from the stream's, value texts of every kind, the member
// lists, the band texts and key names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/pxtw5x/pxtw5x_fixture.h"
#include "import/pxtw5x/pxtw5x_tree.h"
#include "import/pxtw5x/tree_listing.h"
#include "import/sibling/sibling_names.h"

namespace {

using namespace Pxtw5xTest;
using namespace TreeListing;
using SiblingFixture::Entry;
using SiblingFixture::Pxtw5xInput;

// Turns parsed PXTW5X records into the standard tree and checks the names, values and order of its
// nodes. Build parses an input into the shared records and then converts them; the tests look at
// the result through Top, Child and Children. Records and tree are global, so a test must build
// before it looks, and a later build replaces what was there. The ASSERT leaves only Build itself,
// so after a failed parse the calling test still runs on. The last test needs no tree and checks
// band texts and key names.
void Build(const Pxtw5xInput& in) {
  ASSERT_TRUE(Parse(in).ok);
  Mod_PXTW5X_Data_TO_Standard::Data_TO_Standard();
}

// The order counts as much as the names, since the list is compared as a whole with the nodes
// found. A new section has to be entered at its exact place.
const std::vector<std::string> kTopLevel = {
    "Model",   "Band",       "Version",  "5Tone",    "DTMF",         "2Tone",         "Option",
    "Alert",   "OneKey",     "Channel",  "Person",   "Zones",        "Scans",         "CBs",
    "Contacts", "RX_Contacts", "PreSMSs", "FMDadas", "GCall_List",   "EMG_Codes",     "AutoRepFreqs",
    "Tone2_Decodes", "Opt_ToneTip", "GpsExampleText", "Wander_CHs", "RomaZones", "APRS"};

// Keeps the nodes in tree order and drops their values, which the tests check one at a time.
std::vector<std::string> TopNames() {
  std::vector<std::string> out;
  for (int32_t n : TopNodes()) out.push_back(At(n).first);
  return out;
}

// With only a header given, each section must still have its node. The test then separates lists
// that show only used slots, and so are empty here, from tables that show all their entries.
TEST(Pxtw5xTree, TopLevelOrderWithEmptySectionsAndTheAlwaysEmittedTables) {
  Pxtw5xInput in{.version = 1274};
  in.values = {{"Model", std::string("PXTW5X")}, {"Band", int64_t{3}}, {"Version", std::string("V101")}};
  Build(in);
  EXPECT_EQ(TopNames(), kTopLevel);
  EXPECT_EQ(At(Top("Model")).second, "PXTW5X");
  // The node carries the text of the band, not its number 3.
  EXPECT_EQ(At(Top("Band")).second, "UHF{430 - 440 MHz} VHF{144 - 146 MHz}");
  EXPECT_EQ(At(Top("Version")).second, "V101");
  // A list without used slots keeps its own node and has no children.
  for (const char* empty : {"Channel", "Person", "Zones", "Scans", "CBs", "Contacts", "RX_Contacts", "PreSMSs",
                            "FMDadas", "GCall_List", "Tone2_Decodes", "Wander_CHs", "RomaZones"})
    EXPECT_TRUE(Children(Top(empty)).empty()) << empty;
  // These nodes carry their content as a value and must stay without children.
  for (const char* value : {"Model", "Band", "Version", "GpsExampleText"})
    EXPECT_TRUE(Children(Top(value)).empty()) << value;

  // Emergency codes are emitted for all 32 slots, used or not, and an unused one shows the 65535
  // of the reset record.
  EXPECT_EQ(ValuesOf(Top("EMG_Codes"), "EMG_Code"), Numbers(0, 31));
  const Listing codes = Children(Child(Top("EMG_Codes"), "EMG_Code", 31));
  EXPECT_EQ(codes, (Listing{{"Code_N", "65535"}, {"Code_E", "65535"}}));
  const Listing offsets = Children(Top("AutoRepFreqs"));
  ASSERT_EQ(offsets.size(), 250u);
  // In this table the slot number is the node's name and the frequency its value, so there are 250
  // differently named leaves instead of one repeated name.
  for (std::size_t i = 0; i < offsets.size(); ++i) EXPECT_EQ(offsets[i], (std::pair{std::to_string(i), std::string("0")}));
  for (int32_t n : ChildNodes(Top("AutoRepFreqs"))) EXPECT_TRUE(ChildNodes(n).empty());

  const int32_t tone5 = Top("5Tone");
  // The numbering differs by section: InfoCode, Info and Inf count from 1, while EncInfo and the
  // OneKey groups count from 0.
  EXPECT_EQ(ValuesOf(tone5, "InfoCode"), Numbers(1, 16));
  EXPECT_EQ(ValuesOf(tone5, "Info"), Numbers(1, 100));
  // The last argument of Child is a zero-based position among the nodes of that name, not the
  // node's value. Position 99 is the node whose value is 100.
  EXPECT_EQ(Names(Children(Child(tone5, "Info", 99))),
            (std::vector<std::string>{"ID", "Valid", "CodeType", "ToneSet", "ToneCount", "ToneLong", "Tones",
                                      "ToneShow"}));
  EXPECT_EQ(ValuesOf(Top("DTMF"), "EncInfo"), Numbers(0, 15));
  EXPECT_EQ(ValuesOf(Top("2Tone"), "Inf"), Numbers(1, 24));
  const int32_t oneKey = Top("OneKey");
  EXPECT_EQ(ValuesOf(oneKey, "Q_Call"), Numbers(0, 3));
  EXPECT_EQ(ValuesOf(oneKey, "S_Content"), Numbers(0, 31));
  EXPECT_EQ(ValuesOf(oneKey, "OneKeys"), Numbers(0, 17));
  // Groups follow one another.
  std::vector<std::string> kinds;
  // Collapses each run of equal names into one. If the groups were mixed, a name would come up
  // again and the list would have more than three entries.
  for (const auto& [n, v] : Children(oneKey))
    if (kinds.empty() || kinds.back() != n) kinds.push_back(n);
  EXPECT_EQ(kinds, (std::vector<std::string>{"Q_Call", "S_Content", "OneKeys"}));
  // The input names no OneKeys entry, so 1, 5 and 1 are what an unnamed slot shows. These fields
  // are not all zero by default.
  EXPECT_EQ(Children(Child(oneKey, "OneKeys", 17)),
            (Listing{{"Kind", "1"}, {"MenuType", "5"}, {"CallAttr", "1"}, {"CallList", "0"}, {"CallKind", "0"},
                     {"Content_ID", "0"}}));
  const int32_t tips = Top("Opt_ToneTip");
  // Five nodes of each kind, with the kinds one after another and not alternating.
  EXPECT_EQ(Names(Children(tips)), (std::vector<std::string>{"S", "S", "S", "S", "S", "E", "E", "E", "E", "E", "O",
                                                             "O", "O", "O", "O"}));
  EXPECT_EQ(Children(Child(tips, "O", 4)), (Listing{{"Freq", "0"}, {"Time", "0"}}));
  EXPECT_EQ(Children(Top("Alert")).size(), 22u);
  EXPECT_EQ(Children(Top("APRS")).size(), 52u);
  // The Option test checks its typed name list against this same number, so a new option node
  // changes both places.
  EXPECT_EQ(Children(Top("Option")).size(), 153u);

  // A second build leaves one tree of the same shape.
  const int32_t count = Mod_Data_Standard::StandardCount;
  // Converts the same records again without a new parse. The conversion has to drop the earlier
  // tree first, or the node count would grow and the top level would be doubled.
  Mod_PXTW5X_Data_TO_Standard::Data_TO_Standard();
  EXPECT_EQ(Mod_Data_Standard::StandardCount, count);
  EXPECT_EQ(TopNames(), kTopLevel);
}

// Gives the plain 5-tone fields values that differ from one another, so two swapped nodes cannot
// go unnoticed. UncodeTones2 is expected after FirstDelayAfterStop, not beside the other Uncode
// fields.
TEST(Pxtw5xTree, SignallingSectionsInNodeOrder) {
  Pxtw5xInput in{.version = 1274};
  in.values = {{"5Tone.UncodeAck", int64_t{1}},     {"5Tone.UncodeToneSet", int64_t{2}},
               {"5Tone.UncodeToneCount", int64_t{3}}, {"5Tone.UncodeToneLong", int64_t{4}},
               {"5Tone.UncodeTones2", std::string("12345")}, {"5Tone.EncodeDelay", int64_t{5}},
               {"5Tone.EndTM", int64_t{6}},         {"5Tone.LockOutTM", int64_t{7}},
               {"5Tone.UncodeResetTime", int64_t{8}}, {"5Tone.FirstDelay", int64_t{9}},
               {"5Tone.Beep", int64_t{10}},         {"5Tone.ANI_InterChar", int64_t{11}},
               {"5Tone.StopTimeCode", int64_t{12}},  {"5Tone.StopTime", int64_t{13}},
               {"5Tone.DecodeTime", int64_t{14}},    {"5Tone.FirstDelayAfterStop", int64_t{255}},
               {"5Tone.InfoStart.ToneCount", int64_t{3}}, {"5Tone.InfoStart.Tones", std::string("123")},
               {"5Tone.InfoStart.ToneSet", int64_t{2}}, {"5Tone.InfoStart.ToneLong", int64_t{90}},
               {"DTMF.EncStart.Length", int64_t{2}}, {"DTMF.EncStart.Code", std::string("A1")},
               {"DTMF.InterCode", int64_t{21}},     {"DTMF.ID", std::string("789")},
               {"DTMF.D_Code", int64_t{22}},        {"2Tone.Tone1", int64_t{31}},
               {"2Tone.Beep", int64_t{32}}};
  // For InfoCode, Info and Inf the entry's index is one-based, like the node values: index 2 is
  // found at position 1 below. EncInfo counts from 0, so its index 15 is also position 15.
  in.lists["5Tone.InfoCode"].entries = {
      Entry{.index = 2, .fields = {{"CodeType", int64_t{1}}, {"UncodeAck", int64_t{2}}, {"ToneCount", int64_t{5}},
                                   {"Tones", std::string("12121")}, {"ToneShow", std::string("Show ")}}}};
  in.lists["5Tone.Info"].entries = {Entry{.index = 100, .fields = {{"CodeType", int64_t{1}}, {"ToneSet", int64_t{2}},
                                                                    {"ToneCount", int64_t{3}}, {"ToneLong", int64_t{4}},
                                                                    {"Tones", std::string("555")},
                                                                    {"ToneShow", std::string("Last")}}}};
  in.lists["DTMF.EncInfo"].entries = {Entry{.index = 15, .fields = {{"Length", int64_t{3}}, {"Code", std::string("9#*")}}}};
  in.lists["2Tone.Inf"].entries = {
      Entry{.index = 24, .fields = {{"FirstTone", 1234.5}, {"SecondTone", 88.8}, {"ToneShow", std::string("Two")}}}};
  Build(in);

  const int32_t tone5 = Top("5Tone");
  // The listing is kept in a variable because the range below needs both of its iterators from the
  // same object.
  const Listing all5 = Children(tone5);
  // The sixteen plain fields come before the groups; their number has to follow any change to the
  // section's own fields.
  const Listing head(all5.begin(), all5.begin() + 16);
  EXPECT_EQ(head, (Listing{{"UncodeAck", "1"},     {"UncodeToneSet", "2"}, {"UncodeToneCount", "3"},
                           {"UncodeToneLong", "4"}, {"EncodeDelay", "5"},   {"EndTM", "6"},
                           {"LockOutTM", "7"},      {"UncodeResetTime", "8"}, {"FirstDelay", "9"},
                           {"Beep", "10"},          {"ANI_InterChar", "11"}, {"StopTimeCode", "12"},
                           {"StopTime", "13"},      {"DecodeTime", "14"},   {"FirstDelayAfterStop", "255"},
                           {"UncodeTones2", "12345"}}));
  EXPECT_EQ(Children(Child(tone5, "InfoCode", 1)), (Listing{{"CodeType", "1"}, {"UncodeAck", "2"}, {"ToneCount", "5"},
                                                            {"Tones", "12121"}, {"ToneShow", "Show "}}));
  // Unused info codes are emitted too, with zeros and empty texts.
  EXPECT_EQ(Children(Child(tone5, "InfoCode", 0)), (Listing{{"CodeType", "0"}, {"UncodeAck", "0"}, {"ToneCount", "0"},
                                                            {"Tones", ""}, {"ToneShow", ""}}));
  // The start code: ID, Valid, CodeType and ToneShow are not in the file and stay 0 / empty.
  EXPECT_EQ(Children(Child(tone5, "InfoStart")),
            (Listing{{"ID", "0"}, {"Valid", "0"}, {"CodeType", "0"}, {"ToneSet", "2"}, {"ToneCount", "3"},
                     {"ToneLong", "90"}, {"Tones", "123"}, {"ToneShow", ""}}));
  // ID and Valid are not among the fields put in. Naming the entry is enough to give Valid 1, and
  // the ID is the entry's number, 100.
  EXPECT_EQ(Children(Child(tone5, "Info", 99)),
            (Listing{{"ID", "100"}, {"Valid", "1"}, {"CodeType", "1"}, {"ToneSet", "2"}, {"ToneCount", "3"},
                     {"ToneLong", "4"}, {"Tones", "555"}, {"ToneShow", "Last"}}));
  // An unused entry still has its ID, and its ToneLong is 70, not 0.
  EXPECT_EQ(Children(Child(tone5, "Info", 0)),
            (Listing{{"ID", "1"}, {"Valid", "0"}, {"CodeType", "0"}, {"ToneSet", "0"}, {"ToneCount", "0"},
                     {"ToneLong", "70"}, {"Tones", ""}, {"ToneShow", ""}}));
  const Listing ts = Children(Child(tone5, "DefineTS"));
  // All sixteen children have the same name, so only their position tells them apart.
  EXPECT_EQ(ts, Listing(16, {"Code", "0"}));
  EXPECT_EQ(Names(Children(tone5)).back(), "DefineTS");

  const int32_t dtmf = Top("DTMF");
  EXPECT_EQ(Children(Child(dtmf, "EncInfo", 15)), (Listing{{"Length", "3"}, {"Code", "9#*"}}));
  EXPECT_EQ(Children(Child(dtmf, "EncStart")), (Listing{{"Length", "2"}, {"Code", "A1"}}));
  const Listing dtmfAll = Children(dtmf);
  // Sixteen EncInfo nodes take positions 0 to 15 and the four single codes 16 to 19, so the plain
  // DTMF fields start at 20.
  const Listing dtmfTail(dtmfAll.begin() + 20, dtmfAll.end());
  EXPECT_EQ(Names(Listing(dtmfAll.begin() + 16, dtmfAll.begin() + 20)),
            (std::vector<std::string>{"EncStart", "EncEnd", "Kill", "Stun"}));
  // Only InterCode, ID and D_Code were given. They stand first, seventh and last in this tail, so
  // a shift anywhere in between would move one of them.
  EXPECT_EQ(dtmfTail, (Listing{{"InterCode", "21"}, {"GroupCode", "0"}, {"UncodeAck", "0"}, {"TM", "0"},
                               {"EncodeDelay", "0"}, {"DECTM", "0"}, {"ID", "789"}, {"Beep", "0"}, {"ENDTM", "0"},
                               {"LOCKOUTTM", "0"}, {"Speed", "0"}, {"PTTID", "0"}, {"D_Code", "22"}}));

  const int32_t tone2 = Top("2Tone");
  const Listing t2 = Children(tone2);
  // The 2-tone section has its ten plain fields in front of the Inf nodes, whereas DTMF has its
  // plain fields last.
  EXPECT_EQ(Listing(t2.begin(), t2.begin() + 10),
            (Listing{{"Decode_FirstTone", "0"}, {"Decode_SecondTone", "0"}, {"Decode_ACK", "0"}, {"Tone1", "31"},
                     {"Tone2", "0"}, {"LongTone", "0"}, {"Interval", "0"}, {"ResetTime", "0"}, {"Beep", "32"},
                     {"DecodeType", "0"}}));
  // The node at position 23 is entry 24. Frequencies are written with only the decimals they need,
  // here 1234.5 and 88.8.
  EXPECT_EQ(Children(Child(tone2, "Inf", 23)), (Listing{{"ID", "24"}, {"Valid", "1"}, {"FirstTone", "1234.5"},
                                                        {"SecondTone", "88.8"}, {"ToneShow", "Two"}}));
}

// The option nodes in their order, as the node table lists them.
const std::vector<std::string> kOptionNames = {
    "Beep", "DSP", "KeyLock", "AutoPowerOff", "TOT", "Language", "StartDspSet", "Password", "Step", "SQL1", "SQL2",
    "PowerSave", "VOX", "VOX_Delay", "ScanType", "MicLevel", "PF1_S", "PF2_S", "PF3_S", "P1_S", "P2_S", "PF1_L",
    "PF2_L", "PF3_L", "P1_L", "P2_L", "RMV1", "RMV2", "STE_Type", "STE_Freq", "GroupTalkHold", "PersonTalkHold",
    "PreWave", "Preamble", "Work_FMCH", "FM_VFO", "Work_Zone1", "Work_Zone2", "FM_En", "Record_En", "FailAlarm",
    "MonType", "Lightness", "AutoBKLightTime", "Gps", "MsgRing", "FreqDis", "FmMon", "MainState", "SubMode", "TBST",
    "CallRing", "TmZone", "TalkTips", "OverVoice", "VoxHeadset", "Start_Char", "Password_Char", "Voice_Note",
    "SqOnVoice", "IdleWait", "MissCallFilter", "Boot_Sound", "TalkOverPoint", "MaxVol", "DigiStunKillEn",
    "RemoteMoniEn", "GpsReplyEn", "ContactOutSetEn", "Start_Char2", "PfLongTime", "VolNoteEn", "AutoRepeater",
    "DigiMoni", "AprsUpDate", "AprsTxFreq", "ManDownWait", "AnaHoldTime", "DateDisKind", "VfoScanFreq0",
    "VfoScanFreq1", "VfoScanFreq2", "VfoScanFreq3", "UhfAutoRep", "VhfAutoRep", "CurTalkPathHold", "PriZoneA",
    "PriZoneB", "EnSoundEffect", "MsgOacsuSet", "DigiMoniCc", "DigiMoniId", "DigiMoniSlot", "LastCallDis",
    "EarMaxVol", "GpsTextUsed", "RecordDelay", "CallModeDisKind", "BlueToothOn", "MicInBlueTooth", "SpkInBlueTooth",
    "WtRecordNote", "MeasurePeriod", "BhtMicGain", "BhtSpkGain", "ChanNumDisKind", "MenuDisWorkContact",
    "WanderPerod", "ForcedLock", "CallSignRedDis", "DisUnitSet", "Knob_Lock", "Keyboard_Lock", "SideKey_Lock",
    "WorkCharDisColour", "WorkBackPic", "WanderEffectWait", "TxLastCallDis", "SmsFormat", "KeyVoiceSet",
    "AutoRepeaterB", "AutoRepFreq0", "AutoRepFreq1", "AutoRepFreq2", "AutoRepFreq3", "BookOwnId", "AprsDistanceDis",
    "StartChUse", "StartZone1", "StartZone2", "StartCurChan1", "StartCurChan2", "MenuLowPower", "BsModeCheck",
    "TimeBsCheck", "BsCheckTimes", "FixRomanStartOp", "TxDimWait", "DiviDisEn", "LastHeardChanSet", "ChanNameColour",
    "OutRepNote", "RxDimWait", "TimeRoamOn", "CurRoamZone", "RoamEffectChanDis", "FixTimeMute", "ComVersion",
    "SctTxTalkAliasEn", "SctTxTalkAliasKind", "SctRxTalkAliasDis", "SctTalkAliasForm", "ExTxTalkAliasName"};

// Checks each option node against one full listing. Plain options get running numbers, while
// texts, frequencies, packed bits and nodes that the file does not fill are set by hand.
TEST(Pxtw5xTree, OptionNodesValuesBitsAndTexts) {
  // A guard on the typed list itself: a name lost or doubled here would otherwise look like a
  // fault in the tree.
  ASSERT_EQ(kOptionNames.size(), 153u);
  Pxtw5xInput in{.version = 1274};
  // Every plain byte of the settings a value of its own (the fixture's field names are the
  // node names), the specials below.
  const std::vector<std::string> special = {
      "Start_Char", "Password_Char", "Start_Char2", "AprsUpDate", "AprsTxFreq", "VfoScanFreq0", "VfoScanFreq1",
      "VfoScanFreq2", "VfoScanFreq3", "ForcedLock", "CallSignRedDis", "DisUnitSet", "Knob_Lock", "Keyboard_Lock",
      "SideKey_Lock", "WorkCharDisColour", "WorkBackPic", "TxLastCallDis", "SmsFormat", "KeyVoiceSet",
      "AutoRepFreq0", "AutoRepFreq1", "AutoRepFreq2", "AutoRepFreq3", "ExTxTalkAliasName"};
  Listing want;
  // Of the 153 names 25 are special, so the numbers run from 1 to 128. Each fits in one byte, none
  // is 0 and no two are equal.
  int k = 0;
  for (const std::string& name : kOptionNames) {
    // Special names are skipped before the counter moves on. The second loop must skip the same
    // names, or all later numbers would be off by one.
    if (std::find(special.begin(), special.end(), name) != special.end()) continue;
    ++k;
    in.values["Option." + name] = int64_t{k};
  }
  in.values["Option.Start_Char"] = std::string("Hello  ");
  in.values["Option.Password_Char"] = std::string("AB ");
  in.values["Option.Start_Char2"] = std::string("");
  in.values["Option.VfoScanFreq0"] = 145.525;
  in.values["Option.VfoScanFreq1"] = 439.12345;
  // Five decimals have to survive the way into the block and back into text. The next two values
  // check that 0.6 keeps its leading zero and that 438.0 loses its decimals.
  in.values["Option.VfoScanFreq2"] = 0.6;
  in.values["Option.VfoScanFreq3"] = 438.0;
  // One stored byte that spreads over eight nodes, ForcedLock for bit 0 up to WorkBackPic for bit
  // 7. The pattern is not symmetric in its neighbours, so nodes out of order are noticed.
  in.values["Option.LockBits"] = int64_t{0xA5};
  // Three nodes share this byte: two single bits and the four high bits, which together give 15.
  in.values["Option.CallBits"] = int64_t{0xF3};
  in.values["Option.AutoRepFreq0"] = 136.0;
  in.values["Option.AutoRepFreq1"] = 174.00001;
  in.values["Option.AutoRepFreq2"] = 400.5;
  in.values["Option.AutoRepFreq3"] = 480.0;
  in.values["Option.ExTxTalkAliasName"] = std::string("Alias");
  Build(in);

  // The counter starts again, so that each name gets the number it was given as input.
  k = 0;
  for (const std::string& name : kOptionNames) {
    if (std::find(special.begin(), special.end(), name) != special.end()) {
      // Holds the node's place in the order; the real text is filled in further down.
      want.emplace_back(name, "");
      continue;
    }
    want.emplace_back(name, std::to_string(++k));
  }
  // Writes by name, so the expected order stays that of the name list. A name that is not in the
  // list changes nothing.
  auto set = [&](const std::string& name, const std::string& value) {
    for (auto& [n, v] : want)
      if (n == name) v = value;
  };
  set("Start_Char", "Hello  ");   // blanks before the zero end stay
  set("Password_Char", "AB ");   // a blank before the zero end stays
  set("Start_Char2", "");
  set("AprsUpDate", "0");        // not in the file
  set("AprsTxFreq", "0");
  set("VfoScanFreq0", "145.525");
  set("VfoScanFreq1", "439.12345");
  set("VfoScanFreq2", "0.6");
  set("VfoScanFreq3", "438");
  // 0xA5: bits 0, 2, 5 and 7.
  set("ForcedLock", "1");
  set("CallSignRedDis", "0");
  set("DisUnitSet", "1");
  set("Knob_Lock", "0");
  set("Keyboard_Lock", "0");
  set("SideKey_Lock", "1");
  set("WorkCharDisColour", "0");
  set("WorkBackPic", "1");
  // 0xF3: bits 0 and 1, and 15 in the high nibble.
  set("TxLastCallDis", "1");
  set("SmsFormat", "1");
  set("KeyVoiceSet", "15");
  set("AutoRepFreq0", "136");
  set("AutoRepFreq1", "174.00001");
  set("AutoRepFreq2", "400.5");
  set("AutoRepFreq3", "480");
  // The alias name as stored: all 27 characters, the zero end and the blanks after it.
  set("ExTxTalkAliasName", std::string("Alias") + '\0' + std::string(21, ' '));
  // One comparison covers names, order and values together.
  EXPECT_EQ(Children(Top("Option")), want);
}

// The Alert call fields are given as type, then code, and the tree must show the code first and
// both at the end. The OneKey groups are checked with one filled slot each.
TEST(Pxtw5xTree, AlertCarriesItsContactLastAndOneKeyEntries) {
  Pxtw5xInput in{.version = 1274};
  // Channel 4001 needs more than one byte and the call code 1234567 more than two, so a field cut
  // short would show a different number.
  in.values = {{"Alert.AnaKind", int64_t{1}},   {"Alert.AnaChan", int64_t{4001}}, {"Alert.DigiAlarmRevEn", int64_t{3}},
               {"Alert.CallType", int64_t{2}},  {"Alert.CallCode", int64_t{1234567}},
               {"OneKey.Q_Call2.Kind", int64_t{1}}, {"OneKey.Q_Call2.Call_ID", int64_t{300}}};
  in.lists["OneKey.S_Content"].entries = {Entry{.index = 31, .fields = {{"Content", std::string("Status ")}}}};
  // OneKeys entries count from 0, so index 13 is also position 13 below. 65535 must come out as a
  // positive number.
  in.lists["OneKey.OneKeys"].entries = {
      Entry{.index = 13, .fields = {{"Kind", int64_t{2}}, {"MenuType", int64_t{9}}, {"CallAttr", int64_t{0}},
                                    {"CallList", int64_t{65535}}, {"CallKind", int64_t{3}}, {"Content_ID", int64_t{4}}}}};
  Build(in);
  const Listing alert = Children(Top("Alert"));
  EXPECT_EQ(Names(alert),
            (std::vector<std::string>{"AnaKind", "ToneType", "Tone_ID", "Time", "Tx_Time", "Rx_Time", "AnaChan", "Set",
                                      "Cycle", "DigiKind", "DigiChan", "Digi_Time", "Digi_Tx_Time", "Digi_Rx_Time",
                                      "Digi_Set", "Digi_Cycle", "AloneTime", "AloneProTime", "AloneAck",
                                      "DigiAlarmRevEn", "CallCode", "CallType"}));
  // The positions are those of the name list just checked; a node inserted there moves all the
  // numbers after it.
  EXPECT_EQ(alert[0].second, "1");
  EXPECT_EQ(alert[6].second, "4001");
  EXPECT_EQ(alert[19].second, "3");
  EXPECT_EQ(alert[20].second, "1234567");
  EXPECT_EQ(alert[21].second, "2");
  const int32_t oneKey = Top("OneKey");
  EXPECT_EQ(Children(Child(oneKey, "Q_Call", 2)), (Listing{{"Kind", "1"}, {"Call_ID", "300"}}));
  // S_Content shows an ID one above its slot, 32 for slot 31, and Valid 1 because the entry was
  // given.
  EXPECT_EQ(Children(Child(oneKey, "S_Content", 31)), (Listing{{"Valid", "1"}, {"ID", "32"}, {"Content", "Status "}}));
  // An unused status text is still emitted, with Valid 0 and its own ID.
  EXPECT_EQ(Children(Child(oneKey, "S_Content", 0)), (Listing{{"Valid", "0"}, {"ID", "1"}, {"Content", ""}}));
  EXPECT_EQ(Children(Child(oneKey, "OneKeys", 13)),
            (Listing{{"Kind", "2"}, {"MenuType", "9"}, {"CallAttr", "0"}, {"CallList", "65535"}, {"CallKind", "3"},
                     {"Content_ID", "4"}}));
}

// The channel's fields in tree order, compared as a whole with the names found. The positions 42
// to 45 used in the test below are counted in this list.
const std::vector<std::string> kChannelNames = {
    "ID",   "Valid", "RX_Fre", "Dup", "Offset_Fre", "Type", "Power", "WN", "Invert", "OVIE", "OacsuSet", "TalkAround",
    "Dec_Type", "Dec_CTCSS", "Dec_DCS", "Enc_Type", "Enc_CTCSS", "Enc_DCS", "Define_CTCSS", "Call_ID", "Own_ID",
    "Ptt_ID", "RepLock", "SQLCON", "ScanList", "GroupID", "RPGA", "RPGRCODE_2T", "RPGRCODE_5T", "DTMFCode", "CC",
    "Slot", "TDMA", "TRUNK", "BS_Mode", "EMG_Key", "Alone", "EMG_Kind", "Name", "R2ToneDecGroup", "link_measure",
    "simplex", "AprsUpKind", "AprsUpDate", "DigiAprsUpDate", "DigiAprsUpNum", "Offset_Fre_Ex", "CurRoamZone",
    "Response", "roam_forbid", "set_tdma_item_en", "NormalEmgCode", "rec_only"};

// Only channels in use get a node, and each one must carry the full set of 53 fields whether the
// input gave them or not.
TEST(Pxtw5xTree, ChannelsInUseWithTheirFieldsInNodeOrder) {
  ASSERT_EQ(kChannelNames.size(), 53u);
  Pxtw5xInput in{.version = 1274};
  Entry first{.index = 0, .fields = {{"RX_Fre", 438.5}, {"Offset_Fre", 0.0}, {"Dec_DCS", int64_t{0x7FFF}},
                                     {"Call_ID", int64_t{65535}}, {"Name", std::string("First  ")},
                                     {"AprsUpDate", int64_t{1}}, {"DigiAprsUpDate", int64_t{1}},
                                     {"AprsUpKind", int64_t{2}}, {"DigiAprsUpNum", int64_t{3}},
                                     {"Offset_Fre_Ex", int64_t{5}}, {"rec_only", int64_t{255}}}};
  Entry vfoB{.index = 4001, .fields = {{"RX_Fre", 145.5}, {"Name", std::string("VFO B")}}};
  // The higher slot is put in first, yet the tree must list the channels by ascending slot.
  in.lists["Channel"].entries = {vfoB, first};
  Build(in);
  const std::vector<int32_t> chs = ChildNodes(Top("Channel"));
  ASSERT_EQ(chs.size(), 2u);
  // The CH node's value is the zero-based slot, while the ID below it is one higher: slot 4001 has
  // ID 4002.
  EXPECT_EQ(At(chs[0]), (std::pair<std::string, std::string>{"CH", "0"}));
  EXPECT_EQ(At(chs[1]), (std::pair<std::string, std::string>{"CH", "4001"}));
  const Listing ch = Children(chs[0]);
  EXPECT_EQ(Names(ch), kChannelNames);
  // Finds a field by name in a listing. A missing field gives "(none)", which cannot be confused
  // with a field whose text is empty.
  auto value = [&](const Listing& l, const std::string& name) {
    for (const auto& [n, v] : l)
      if (n == name) return v;
    return std::string("(none)");
  };
  EXPECT_EQ(value(ch, "ID"), "1");   // the record's number, not the index
  EXPECT_EQ(value(ch, "Valid"), "1");
  EXPECT_EQ(value(ch, "RX_Fre"), "438.5");
  EXPECT_EQ(value(ch, "Offset_Fre"), "0");
  EXPECT_EQ(value(ch, "Dec_DCS"), "32767");
  EXPECT_EQ(value(ch, "Call_ID"), "65535");
  // Blanks at the end of a name are part of the value and stay in the tree.
  EXPECT_EQ(value(ch, "Name"), "First  ");
  // Stream order AprsUpDate, DigiAprsUpDate, AprsUpKind, DigiAprsUpNum; tree order differs.
  EXPECT_EQ(Listing(ch.begin() + 42, ch.begin() + 46),
            (Listing{{"AprsUpKind", "2"}, {"AprsUpDate", "1"}, {"DigiAprsUpDate", "1"}, {"DigiAprsUpNum", "3"}}));
  EXPECT_EQ(value(ch, "Offset_Fre_Ex"), "5");
  EXPECT_EQ(value(ch, "rec_only"), "255");
  const Listing b = Children(chs[1]);
  EXPECT_EQ(value(b, "ID"), "4002");
  EXPECT_EQ(value(b, "RX_Fre"), "145.5");
  EXPECT_EQ(value(b, "Name"), "VFO B");
}

// Puts entries into the remaining lists at once and checks, for each, which slots appear, in what
// order, and where their members hang.
TEST(Pxtw5xTree, ListsWithMembersScanSetsAndSimpleRecords) {
  Pxtw5xInput in{.version = 1274};
  in.lists["Person"].entries = {Entry{.index = 249, .fields = {{"Code", int64_t{0xFFFFFF}}, {"Name", std::string("Me")}}}};
  // Three cases of a member list: none, three out of order, and all 250 places filled. The members
  // 4001, 0, 7 must keep their order and not be sorted.
  in.lists["Zones"].entries = {
      Entry{.index = 0, .fields = {{"CurWorkCH", int64_t{2}}, {"CurWorkCH_Sub", int64_t{3}}, {"ZoneName", std::string("Empty")}}},
      Entry{.index = 5, .fields = {{"ZoneName", std::string("Three")}}, .members = {4001, 0, 7}}};
  Entry fullZone{.index = 249};
  for (int i = 0; i < 250; ++i) fullZone.members.push_back(i);
  in.lists["Zones"].entries.push_back(fullZone);
  // The scan's channels and zones are given as two lists of equal length. The first channel
  // belongs to the first zone, and so on.
  in.lists["Scans"].entries = {Entry{.index = 1, .fields = {{"Name", std::string("Scan")}, {"Scn_Mode", int64_t{1}},
                                                           {"Scn_PriorityCH1", int64_t{300}}, {"Scn_DwellTime", int64_t{9}}},
                                     .members = {10, 20}, .memberZones = {1, 2}}};
  in.lists["CBs"].entries = {Entry{.index = 127, .fields = {{"CallID", std::string("123")}, {"CBName", std::string("Book")}}}};
  in.lists["PreSMSs"].entries = {Entry{.index = 99, .fields = {{"Context", std::string("Hello there")}}}};
  in.lists["FMDadas"].entries = {Entry{.index = 100, .fields = {{"Scan", int64_t{1}}, {"RxFre", 87.5}}}};
  Entry group{.index = 3, .fields = {{"G_Name", std::string("Group")}}};
  for (int i = 0; i < 64; ++i) group.members.push_back(i + 1000);
  in.lists["GCall_List"].entries = {group};
  // Slot 7 is given before slot 3 so that the ascending order of the nodes is really tested.
  in.lists["Tone2_Decodes"].entries = {
      Entry{.index = 7, .fields = {{"FirstTone", 300.0}, {"SecondTone", 0.5}, {"Decode_ACK", int64_t{1}}, {"ToneShow", std::string("Seven")}}},
      Entry{.index = 3}};
  in.lists["Wander_CHs"].entries = {Entry{.index = 249, .fields = {{"RX_Freq", 439.0}, {"TX_Freq", 431.4},
                                                                   {"CC", int64_t{15}}, {"Slot", int64_t{1}},
                                                                   {"WCName", std::string("Roam")}}}};
  in.lists["RomaZones"].entries = {Entry{.index = 63, .fields = {{"Name", std::string("RZ")}}},
                                   Entry{.index = 1, .fields = {{"Name", std::string("Two")}}, .members = {0, 249}}};
  in.lists["EMG_Codes"].entries = {Entry{.index = 31, .fields = {{"Code_N", int64_t{1}}, {"Code_E", int64_t{2}}}}};
  in.lists["AutoRepFreqs"].entries = {Entry{.index = 249, .fields = {{"Freq", 0.6}}}};
  Build(in);

  // Without a position Child takes the first node of the name. CC is not among the values given
  // and shows 0.
  EXPECT_EQ(Children(Child(Top("Person"), "PC")),
            (Listing{{"ID", "250"}, {"Valid", "1"}, {"Code", "16777215"}, {"CC", "0"}, {"Name", "Me"}}));
  const int32_t zones = Top("Zones");
  EXPECT_EQ(ValuesOf(zones, "Zone"), (std::vector<std::string>{"0", "5", "249"}));
  EXPECT_EQ(Children(Child(zones, "Zone", 0)),
            (Listing{{"ID", "1"}, {"Valid", "1"}, {"CHs", "0"}, {"CurWorkCH", "2"}, {"CurWorkCH_Sub", "3"},
                     {"ZoneName", "Empty"}}));
  // CHs is a value and a parent at once: it holds the count as its value and the members as
  // children. With a count of 0 the node remains and has no children.
  EXPECT_TRUE(Children(Child(Child(zones, "Zone", 0), "CHs")).empty());
  // Position 1 is the second zone in use, whose value is slot 5.
  const int32_t zone5 = Child(zones, "Zone", 1);
  EXPECT_EQ(Children(Child(zone5, "CHs")), (Listing{{"CH_Index", "4001"}, {"CH_Index", "0"}, {"CH_Index", "7"}}));
  // Members are not direct children of the zone, so the names end with ZoneName however many
  // channels it has.
  EXPECT_EQ(Names(Children(zone5)),
            (std::vector<std::string>{"ID", "Valid", "CHs", "CurWorkCH", "CurWorkCH_Sub", "ZoneName"}));
  const Listing full = Children(Child(Child(zones, "Zone", 2), "CHs"));
  ASSERT_EQ(full.size(), 250u);
  // The last member of the full zone proves that the loop over members reaches place 249.
  EXPECT_EQ(full[249], (std::pair<std::string, std::string>{"CH_Index", "249"}));

  const int32_t scan = Child(Top("Scans"), "Scan");
  EXPECT_EQ(At(scan).second, "1");
  EXPECT_EQ(Names(Children(scan)), (std::vector<std::string>{"ID", "Valid", "Name", "ScanSet", "CHs"}));
  // The look-back and dropout times are 0 here, although an unlisted scan keeps 20, 30 and 31 from
  // the reset. Reading an entry replaces those values.
  EXPECT_EQ(Children(Child(scan, "ScanSet")),
            (Listing{{"Scn_Mode", "1"}, {"Scn_PriorityCh", "0"}, {"Scn_PriorityCH1", "300"}, {"Scn_PriorityCH2", "0"},
                     {"Scn_RevertCh", "0"}, {"Scn_LookBackTimeA", "0"}, {"Scn_LookBackTimeB", "0"},
                     {"Scn_DropoutDelay", "0"}, {"Scn_DwellTime", "9"}}));
  // The stream stores each member's zone first; the tree puts its channel first.
  EXPECT_EQ(At(Child(scan, "CHs")).second, "2");
  // Channel and zone nodes alternate, two for each member, so the parent's count of 2 goes with
  // four children.
  EXPECT_EQ(Children(Child(scan, "CHs")),
            (Listing{{"CH_Index", "10"}, {"Zone_Index", "1"}, {"CH_Index", "20"}, {"Zone_Index", "2"}}));

  // Num was not given; it is the number of bytes of the call ID, 3 for "123".
  EXPECT_EQ(Children(Child(Top("CBs"), "CB")),
            (Listing{{"ID", "128"}, {"Valid", "1"}, {"CallID", "123"}, {"Num", "3"}, {"CBName", "Book"}}));
  EXPECT_EQ(Children(Child(Top("PreSMSs"), "PreSMS")), (Listing{{"ID", "100"}, {"Valid", "1"}, {"Context", "Hello there"}}));
  EXPECT_EQ(Children(Child(Top("FMDadas"), "FM")), (Listing{{"ID", "101"}, {"Valid", "1"}, {"Scan", "1"}, {"RxFre", "87.5"}}));
  const int32_t gcall = Child(Top("GCall_List"), "GCall");
  EXPECT_EQ(At(gcall).second, "3");
  EXPECT_EQ(Names(Children(gcall)), (std::vector<std::string>{"ID", "Valid", "G_Name", "G_Count"}));
  // The contacts hang below G_Count, which is the last child of the group.
  const Listing members = Children(Child(gcall, "G_Count"));
  ASSERT_EQ(members.size(), 64u);
  // The last member comes from i = 63 and is 63 + 1000.
  EXPECT_EQ(members[63], (std::pair<std::string, std::string>{"ContactID", "1063"}));

  const int32_t decodes = Top("Tone2_Decodes");
  EXPECT_EQ(ValuesOf(decodes, "Tone2_Decode"), (std::vector<std::string>{"3", "7"}));
  // The decode's ID is its slot, 7, with no 1 added as in the zones or the FM records.
  EXPECT_EQ(Children(Child(decodes, "Tone2_Decode", 1)),
            (Listing{{"ID", "7"}, {"Valid", "1"}, {"FirstTone", "300"}, {"SecondTone", "0.5"}, {"Decode_ACK", "1"},
                     {"ToneShow", "Seven"}}));
  // A roaming channel has no ID node; its listing starts with Valid.
  EXPECT_EQ(Children(Child(Top("Wander_CHs"), "Wander_CH")),
            (Listing{{"Valid", "1"}, {"RX_Freq", "439"}, {"TX_Freq", "431.4"}, {"CC", "15"}, {"Slot", "1"},
                     {"WCName", "Roam"}}));
  const int32_t roam = Top("RomaZones");
  EXPECT_EQ(ValuesOf(roam, "RomaZone"), (std::vector<std::string>{"1", "63"}));
  // A roaming zone without members still has its count node. Position 1 is slot 63, because the
  // nodes are in slot order although it was given first.
  EXPECT_EQ(Children(Child(roam, "RomaZone", 1)),
            (Listing{{"ID", "64"}, {"Valid", "1"}, {"Name", "RZ"}, {"RomaCH_Count", "0"}}));
  EXPECT_EQ(Children(Child(Child(roam, "RomaZone", 0), "RomaCH_Count")),
            (Listing{{"RomaCH_Index", "0"}, {"RomaCH_Index", "249"}}));
  EXPECT_EQ(Children(Child(Top("EMG_Codes"), "EMG_Code", 31)), (Listing{{"Code_N", "1"}, {"Code_E", "2"}}));
  // The node is looked up by its slot number, since that is its name in this table.
  EXPECT_EQ(At(Child(Top("AutoRepFreqs"), "249")).second, "0.6");
}

// Sends the same person through the contact list and through the receive database. The two nodes
// must carry the same twelve fields and may differ only in the ID and the friend mark.
TEST(Pxtw5xTree, ContactsAndDatabaseEntriesCarryTheSameNodes) {
  Pxtw5xInput in{.version = 1274, .values = {{"ContactPackFlag", int64_t{1}}}};
  // The id counts from 1, so 10000 is slot 9999, the value expected on the Contact node.
  SiblingFixture::PackedContact c{.code = 3100123, .id = 10000, .callType = 1, .ring = 2, .name = "Name  ",
                                  .city = "City", .callSign = "CALL", .prov = "Prov", .country = "Land",
                                  .remarks = "Note"};
  in.contacts.contacts = {c};
  SiblingFixture::PackedContact rx = c;
  rx.id = 1000;   // slot 999, the last of the test's database
  in.rxContacts.contacts = {rx};
  // Friends are given by zero-based slot: 999 marks the entry whose id is 1000.
  in.friends = {999};
  Build(in);
  const int32_t contact = Child(Top("Contacts"), "Contact");
  const int32_t entry = Child(Top("RX_Contacts"), "RX_Contact");
  EXPECT_EQ(At(contact).second, "9999");
  EXPECT_EQ(At(entry).second, "999");
  const Listing want = {{"ID", "10000"}, {"Valid", "1"},   {"Call_Type", "1"}, {"Name", "Name  "},
                        {"City", "City"}, {"Code", "3100123"}, {"Ring", "2"}, {"CallSign", "CALL"},
                        {"Prov", "Prov"}, {"Country", "Land"}, {"Remarks", "Note"}, {"MyFriend", "0"}};
  EXPECT_EQ(Children(contact), want);
  // Starts from the contact's listing so that only the real differences are written out: position
  // 0 is the ID and position 11 MyFriend.
  Listing rxWant = want;
  rxWant[0].second = "1000";
  rxWant[11].second = "1";
  EXPECT_EQ(Children(entry), rxWant);
}

// Builds the expected names first, with the numbered channels and slots made in loops, and then
// checks chosen values by position in that list.
TEST(Pxtw5xTree, AprsNodesInOrder) {
  Pxtw5xInput in{.version = 1274};
  in.values = {{"APRS.AprsUpDate", int64_t{2}},     {"APRS.AprsTxFreq", 144.39},    {"APRS.AprsDcs", int64_t{0x1FF}},
               {"APRS.DestAdd", std::string("APRS")}, {"APRS.GpsTable", std::string("/")},
               {"APRS.GpsIcon", std::string(">")},  {"APRS.AprsTxText", std::string("text ")},
               {"APRS.AprsTxPower", int64_t{1}},    {"APRS.AprsPrewave", int64_t{5}},
               {"APRS.DigiUpChan7", int64_t{4001}}, {"APRS.DigiUpId", int64_t{0xFFFFFF}},
               {"APRS.DigiAprsSlot0", int64_t{1}},  {"APRS.AnaAprsBusy", int64_t{1}}};
  Build(in);
  const Listing aprs = Children(Top("APRS"));
  std::vector<std::string> names = {
      "AprsUpDate", "AprsTxFreq", "AprsTxDelay", "AprsTxCdt", "AprsCtc", "AprsDcs", "AprsTxSpace", "AprsFixTime",
      "AprsBeep", "FixPoinsion", "LatiDegree", "LatiMinInt", "LatiMinMark", "LatiKind", "LongtiDegree",
      "LongtiMinInt", "LongtiMinMark", "LongtiKind", "DestAdd", "DestId", "SourceAdd", "SourceId", "GateAdd",
      "GpsTable", "GpsIcon", "AprsTxText", "AprsTxPower", "AprsPrewave", "AprsUpKind", "DigiAprsUpDate",
      "DigiUpNum"};
  // Eight channel nodes take positions 31 to 38, so DigiUpChan7 is at 38 and DigiUpId follows at
  // 39.
  for (int i = 0; i < 8; ++i) names.push_back("DigiUpChan" + std::to_string(i));
  for (const char* n : {"DigiUpId", "DigiUpAttr", "AprsRoamSet", "AprsBsEnWait", "AnaAprsBusy"}) names.push_back(n);
  // The eight slots close the section at positions 44 to 51, which makes the 52 children counted
  // in the top-level test.
  for (int i = 0; i < 8; ++i) names.push_back("DigiAprsSlot" + std::to_string(i));
  EXPECT_EQ(Names(aprs), names);
  EXPECT_EQ(aprs[0].second, "2");
  EXPECT_EQ(aprs[1].second, "144.39");
  // 0x1FF in decimal: the tree writes numbers in base ten even where the input is typed in
  // hexadecimal.
  EXPECT_EQ(aprs[5].second, "511");
  EXPECT_EQ(aprs[18].second, "APRS");
  EXPECT_EQ(aprs[23].second, "/");
  EXPECT_EQ(aprs[24].second, ">");
  EXPECT_EQ(aprs[25].second, "text ");
  EXPECT_EQ(aprs[27].second, "5");
  EXPECT_EQ(aprs[38].second, "4001");
  EXPECT_EQ(aprs[39].second, "16777215");
  EXPECT_EQ(aprs[43].second, "1");
  EXPECT_EQ(aprs[44].second, "1");
}

// Writes straight into the records to reach values that a parse does not deliver: negative
// numbers, unusual Valid marks and member counts that are too large.
TEST(Pxtw5xTree, NegativeAndWideValuesAndCountsBeyondTheirMembers) {
  // Values no stream gives, straight into the records.
  Mod_PXTW5X_Load_File::ResetData();
  // The reset and this small database of ten entries have to come before the conversion, which
  // also goes through the receive contacts.
  Mod_PXTW5X_Load_File::AllocateRxContacts(10);
  auto& d = Mod_PXTW5X_Load_File::Data();
  d.Opt.Beep = -1;
  // The smallest 32-bit number, written as a subtraction because 2147483648 itself does not fit in
  // an int.
  d.AlertSet.CallCode = -2147483647 - 1;
  d.Channel[3].Valid = 2;    // in use
  d.Channel[4].Valid = -1;   // not in use
  d.Channel[3].Offset_Fre = -0.6;
  d.Tone2_Decodes[0].Valid = -1;
  d.Tone2_Decodes[1].Valid = 2;
  Mod_PXTW5X_Data_TO_Standard::Data_TO_Standard();
  EXPECT_EQ(At(Child(Top("Option"), "Beep")).second, "-1");
  EXPECT_EQ(At(Child(Top("Alert"), "CallCode")).second, "-2147483648");
  // Valid 2 counts as in use and -1 does not, so the mark is tested for being above 0 and not
  // merely for being non-zero.
  EXPECT_EQ(ValuesOf(Top("Channel"), "CH"), std::vector<std::string>{"3"});
  EXPECT_EQ(At(Child(Child(Top("Channel"), "CH"), "Offset_Fre")).second, "-0.6");
  EXPECT_EQ(ValuesOf(Top("Tone2_Decodes"), "Tone2_Decode"), std::vector<std::string>{"1"});

  d.Zones[0].Valid = 1;
  // A zone has 250 member places, so 251 would make the conversion read past the array. It must
  // throw instead of writing a shortened list.
  d.Zones[0].CHs = 251;
  EXPECT_THROW(Mod_PXTW5X_Data_TO_Standard::Data_TO_Standard(), Mod_PXTW5X_Data_TO_Standard::TreeError);
  // The zone is put right again so that the second throw can only come from the scan, whose limit
  // is 50.
  d.Zones[0].CHs = 0;
  d.Scans[0].Valid = 1;
  d.Scans[0].CHs = 51;
  EXPECT_THROW(Mod_PXTW5X_Data_TO_Standard::Data_TO_Standard(), Mod_PXTW5X_Data_TO_Standard::TreeError);
  // The records are shared between tests, so the odd values are removed before the next one runs.
  Mod_PXTW5X_Load_File::ResetData();
}

// The expected texts are typed with their exact blanks, which are not uniform even within one
// table. The tables also differ in what they do with a code they do not know.
TEST(SiblingNames, BandTextsOfTheTablesAndKeyNames) {
  using Sibling::BandTable;
  using Sibling::Get_Band_Text;
  // In the Older table this is the text of code 0 and also the answer for the unknown codes 9 and
  // -1. The other tables give an empty text for 16, and R620HB and R440MB2 also for -1.
  const std::string older0 = "UHF{400 - 480 MHz} VHF{136 - 174 MHz}";
  struct Case {
    BandTable table;
    int16_t code;
    std::string text;
  };
  // Code 10 shows why the table has to be passed along: the UHF transmit band is 430 to 450 MHz
  // for PXTW5X and R440MB2, but 420 to 450 MHz for R620HB.
  const Case cases[] = {
      {BandTable::Older, 0, older0},
      {BandTable::Older, 1, "UHF {Rx(400 - 480MHz) Tx(430-440MHz)} VHF {Rx(136-174MHz) Tx(144-146 MHz)}"},
      {BandTable::Older, 4,
       "UHF {Rx(400-480MHz) Tx(420-450MHz)} MHF{Rx(222-225MHz) Tx(222-225MHz)} VHF{Rx(136-174MHz) Tx(144-148 MHz)}"},
      {BandTable::Older, 8, "UHF{400-520MHz} MHF{222-225MHz} VHF{136-174MHz}"},
      {BandTable::Older, 9, older0},
      {BandTable::Older, -1, older0},
      {BandTable::PXTW5X, 0, "UHF{400 - 480 MHz} VHF{136 - 174 MHz}"},
      {BandTable::PXTW5X, 9, "UHF{430 - 432 MHz} VHF{144 - 146 MHz}"},
      {BandTable::PXTW5X, 10, "UHF{Rx(400 - 480 MHz) Tx(430 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}"},
      {BandTable::R620HB, 10, "UHF{Rx(400 - 480 MHz) Tx(420 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}"},
      {BandTable::R620HB, 14, "UHF{400 - 520 MHz} MHF{220 - 225 MHz} VHF{136 - 174 MHz}"},
      {BandTable::PXTW5X, 15, "UHF{420 - 450 MHz} VHF{144 - 148 MHz}"},
      {BandTable::PXTW5X, 16, ""},
      {BandTable::R620HB, 16, ""},
      {BandTable::R620HB, -1, ""},
      // R440MB2: the newer table with the PXTW5X text of code 10 and a band of its own at 15.
      {BandTable::R440MB2, 9, "UHF{430 - 432 MHz} VHF{144 - 146 MHz}"},
      {BandTable::R440MB2, 10, "UHF{Rx(400 - 480 MHz) Tx(430 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}"},
      {BandTable::R440MB2, 14, "UHF{400 - 520 MHz} MHF{220 - 225 MHz} VHF{136 - 174 MHz}"},
      {BandTable::R440MB2, 15, "UHF{430 - 440 MHz} MHF{222 - 225 MHz} VHF{144 - 148 MHz}"},
      {BandTable::R440MB2, 16, ""},
      {BandTable::R440MB2, -1, ""},
  };
  // The table is cast to a number for the message, as a scoped enum cannot be streamed directly.
  for (const Case& c : cases)
    EXPECT_EQ(Get_Band_Text(c.table, c.code), c.text) << static_cast<int>(c.table) << " " << c.code;
  const std::vector<std::string> keys = {"PF1_S", "PF2_S", "PF3_S", "P1_S", "P2_S",
                                         "PF1_L", "PF2_L", "PF3_L", "P1_L", "P2_L"};
  // The ten names are spelled like the matching option nodes, short presses first and long ones
  // after.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Sibling::Get_PF_Name(i), keys[static_cast<std::size_t>(i)]);
  // One step outside the range on either side gives an empty name and not an error.
  EXPECT_EQ(Sibling::Get_PF_Name(10), "");
  EXPECT_EQ(Sibling::Get_PF_Name(-1), "");
}

}  // namespace
