// The second variant's and the TW500's records into the standard tree: listings typed here
// from the node lists (not from the builder), the value texts of every kind, the reach of each
// group's database, node counts of an empty and of a full data set, and the texts under a
// comma locale.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include "import/pxtw5x/tree_listing.h"
#include "import/r440mbii/r440mbii_fixture.h"
#include "import/r440mbii/r440mbii_tree.h"
#include "import/sibling/sibling_tree.h"
#include "import/standard_tree.h"
#include "import/tw500/tw500_tree.h"

namespace {

using namespace R440mbiiTest;
using namespace TreeListing;
using SiblingFixture::Entry;
using SiblingFixture::R440mbiiInput;

// Runs the whole path for one input: parses it, then lets the module of that variant turn the
// parsed data into the standard tree. Top, Child, Children and At then read that tree. A failed
// ASSERT_TRUE here leaves this helper and not the calling test, so the test goes on with whatever
// tree is there. Node numbers fetched before a Build belong to the earlier tree and have to be
// looked up again after it.
void Build(const R440mbiiInput& in) {
  ASSERT_TRUE(Parse(in).ok);
  if (in.tw500) Mod_TW500_Data_TO_Standard::Data_TO_Standard();
  else Mod_R440MBII_Data_TO_Standard::Data_TO_Standard();
}

// The smallest input of either variant: three header values and no list entries, with the version
// number and model text that go with the tw500 flag. SettingsFile and ListsFile start from it, so
// what they add is the whole difference from an empty file.
R440mbiiInput Input(bool tw500) {
  R440mbiiInput in{.version = tw500 ? 1028 : 1035, .tw500 = tw500};
  in.values = {{"Model", std::string(tw500 ? "TW500" : "R440MB2")}, {"Band", int64_t{15}},
               {"Version", std::string("V110")}};
  return in;
}

// Compared as a sequence, so a section that moves fails the test just as a missing one does. Both
// variants have to give these same 27 names.
const std::vector<std::string> kTopLevel = {
    "Model",    "Band",        "Version",  "5Tone",   "DTMF",       "2Tone",     "Option",       "Alert",
    "OneKey",   "Channel",     "Person",   "Zones",   "Scans",      "CBs",       "Contacts",     "RX_Contacts",
    "PreSMSs",  "FMDadas",     "GCall_List", "EMG_Codes", "AutoRepFreqs", "Tone2_Decodes", "Opt_ToneTip",
    "GpsExampleText", "Wander_CHs", "RomaZones", "APRS"};

// The nodes of an empty data set, section by section: the header 3; "5Tone" 1 + 135 children
// + 16 x 5 + 2 x 8 + 100 x 8 + 16; "DTMF" 1 + 33 + 16 x 2 + 4 x 2; "2Tone" 1 + 34 + 24 x 5;
// "Option" 1 + 147; "Alert" 1 + 22; "OneKey" 1 + 60 + 4 x 2 + 32 x 3 + 24 x 6; ten empty lists;
// "EMG_Codes" 1 + 32 x 3; "AutoRepFreqs" 1 + 250; "Tone2_Decodes" 1; "Opt_ToneTip" 1 + 15 x 3;
// "GpsExampleText", "Wander_CHs", "RomaZones" 1 each; "APRS" 1 + 51.
constexpr int32_t kEmptyTree = 3 + (1 + 135 + 80 + 16 + 800 + 16) + (1 + 33 + 32 + 8) + (1 + 34 + 120) + (1 + 147) +
                               (1 + 22) + (1 + 60 + 8 + 96 + 144) + 10 + (1 + 96) + (1 + 250) + 1 + (1 + 45) + 3 +
                               (1 + 51);

TEST(R440mbiiTree, TopNodesInOrderAndTheTablesEmittedWhateverTheyHold) {
  // Both variants run through the same expectations, and the model text is the one value that
  // differs between the passes. SCOPED_TRACE puts the variant into a failure message, since the
  // failing line is the same for both.
  for (bool tw : {false, true}) {
    SCOPED_TRACE(tw ? "TW500" : "second variant");
    Build(Input(tw));
    std::vector<std::string> top;
    for (int32_t n : TopNodes()) top.push_back(At(n).first);
    EXPECT_EQ(top, kTopLevel);
    EXPECT_EQ(At(Top("Model")).second, tw ? "TW500" : "R440MB2");
    // Code 15 expands to a text naming three bands, while the code itself does not appear. The end
    // of this test takes 16, the next code up, to show where the table stops.
    EXPECT_EQ(At(Top("Band")).second, "UHF{430 - 440 MHz} MHF{222 - 225 MHz} VHF{144 - 148 MHz}");
    EXPECT_EQ(At(Top("Version")).second, "V110");
    // A list without entries keeps its heading node and loses just the children. These are the ten
    // empty lists of kEmptyTree and three of the sections it counts as a single node.
    for (const char* empty : {"Channel", "Person", "Zones", "Scans", "CBs", "Contacts", "RX_Contacts", "PreSMSs",
                              "FMDadas", "GCall_List", "Tone2_Decodes", "Wander_CHs", "RomaZones"})
      EXPECT_TRUE(Children(Top(empty)).empty()) << empty;
    // Unlike the lists above, this table has its 32 records even in an empty data set. Untouched
    // codes read 65535 and not 0, so the last record shows that the reset values reach the end of
    // the table.
    EXPECT_EQ(ValuesOf(Top("EMG_Codes"), "EMG_Code"), Numbers(0, 31));
    EXPECT_EQ(Children(Child(Top("EMG_Codes"), "EMG_Code", 31)), (Listing{{"Code_N", "65535"}, {"Code_E", "65535"}}));
    // Here the index is the node's name and the frequency its value, so the 250 children are named
    // 0 to 249. The size is asserted first because offsets[249] would read past the end of a
    // shorter listing.
    const Listing offsets = Children(Top("AutoRepFreqs"));
    ASSERT_EQ(offsets.size(), 250u);
    EXPECT_EQ(offsets[249], (std::pair<std::string, std::string>{"249", "0"}));
    const int32_t tone5 = Top("5Tone");
    // Numbering differs from table to table: "InfoCode", "Info" and "Inf" count from 1, "EncInfo"
    // and "OneKeys" from 0. A change to one loop's start must not be carried over to the others.
    EXPECT_EQ(ValuesOf(tone5, "InfoCode"), Numbers(1, 16));
    EXPECT_EQ(ValuesOf(tone5, "Info"), Numbers(1, 100));
    EXPECT_EQ(ValuesOf(Child(tone5, "DefineTS"), "Code"), std::vector<std::string>(16, "0"));
    EXPECT_EQ(ValuesOf(Top("DTMF"), "EncInfo"), Numbers(0, 15));
    EXPECT_EQ(ValuesOf(Top("2Tone"), "Inf"), Numbers(1, 24));
    EXPECT_EQ(ValuesOf(Top("OneKey"), "OneKeys"), Numbers(0, 23));
    // An untouched key record is not all zeros: its kind, menu type and call attribute start at 1,
    // 11 and 1. Taking the last record, 23, shows that these values are set through the whole
    // table.
    EXPECT_EQ(Children(Child(Top("OneKey"), "OneKeys", 23)),
              (Listing{{"Kind", "1"}, {"MenuType", "11"}, {"CallAttr", "1"}, {"CallList", "0"}, {"CallKind", "0"},
                       {"Content_ID", "0"}}));
    // The sum comes to 2220 nodes. The second variant's build comes first in the loop and the
    // TW500's must give the same total, so a build has to start the count afresh and not add to
    // the tree before it.
    EXPECT_EQ(Mod_Data_Standard::StandardCount, kEmptyTree);
  }
  // A band code outside the table gives the empty text.
  R440mbiiInput in = Input(false);
  in.values["Band"] = int64_t{16};
  Build(in);
  EXPECT_EQ(At(Top("Band")).second, "");
}

// Values chosen so that a wrong offset, width or sign shows in the text. Arrays are set at their
// ends, as with PF_Keys[0] and [19], and the three "Beep" fields hold 5, 6 and 7 so that a section
// reading its neighbour's field is noticed. 300 does not fit in one byte and 1234567 does not fit
// in two.
R440mbiiInput SettingsFile(bool tw) {
  R440mbiiInput in = Input(tw);
  in.values["Option.Beep"] = int64_t{1};
  in.values["Option.MicLevel"] = int64_t{4};
  in.values["Option.PF_Keys[0]"] = int64_t{11};
  in.values["Option.PF_Keys[19]"] = int64_t{29};
  in.values["Option.Start_Char"] = std::string(" Hello  ");
  in.values["Option.VfoScanFreq[2]"] = 145.5;
  in.values["Option.VfoScanFreq[3]"] = 145.52512;
  // 0x81 is 1000 0001: bits 0 and 7 are set and the six between them clear. The tree spreads the
  // byte over eight nodes, "ForcedLock" to "WorkBackPic", of which the first and the last must
  // read 1.
  in.values["Option.OptBitSet1"] = int64_t{0x81};
  in.values["Option.WanderEffectWait"] = int64_t{9};
  // 0xA3 is 1010 0011. The two low bits give "TxLastCallDis" and "SmsFormat" the value 1 each, and
  // the high four bits, 1010, stay together as one number, so "KeyVoiceSet" reads 10.
  in.values["Option.OptBitSet2"] = int64_t{0xA3};
  in.values["Option.AutoRepFreq0"] = 0.6;
  in.values["Option.bkpic"] = int64_t{2};
  in.values["Option.SctTalkAliasForm"] = int64_t{3};
  in.values["Option.ExTxTalkAliasName"] = std::string("Alias  ");
  in.values["Alert.CallCode"] = int64_t{0xFFFFFFFF};
  in.values["5Tone.Beep"] = int64_t{5};
  in.values["DTMF.Beep"] = int64_t{6};
  in.values["2Tone.Beep"] = int64_t{7};
  in.values["APRS.AprsTxFreq"] = 144.39;
  in.values["APRS.GpsTable"] = std::string(" ");
  in.values["APRS.DigiUpChan[7]"] = int64_t{300};
  in.values["APRS.DigiUpId"] = int64_t{1234567};
  in.values["APRS.DigiAprsSlot[7]"] = int64_t{2};
  return in;
}

TEST(R440mbiiTree, SettingsNodesAsListed) {
  // The order of the nodes is part of what is tested, as Names gives them in tree order. The
  // twenty PF_Keys appear here under names of their own, the ten ending in _S before the ten
  // ending in _L, so element 0 is "PF1_S" and element 19 is "PD_L".
  const std::vector<std::string> option = {
      "Beep", "DSP", "KeyLock", "AutoPowerOff", "TOT", "Language", "StartDspSet", "Password", "Step", "SQL1", "SQL2",
      "ScanType", "MicLevel",
      "PF1_S", "PF2_S", "PF3_S", "PF4_S", "PF5_S", "PF6_S", "PA_S", "PB_S", "PC_S", "PD_S",
      "PF1_L", "PF2_L", "PF3_L", "PF4_L", "PF5_L", "PF6_L", "PA_L", "PB_L", "PC_L", "PD_L",
      "RMV1", "RMV2", "STE_Type", "STE_Freq", "GroupTalkHold", "PersonTalkHold", "PreWave", "Preamble", "Work_FMCH",
      "FM_VFO", "Work_Zone1", "Work_Zone2", "FM_En", "Record_En", "MonType", "Lightness", "AutoBKLightTime", "Gps",
      "MsgRing", "FreqDis", "FmMon", "MainState", "SubMode", "TBST", "CallRing", "TmZone", "TalkTips", "OverVoice",
      "Start_Char", "Password_Char",
      "SqOnVoice", "IdleWait", "MissCallFilter", "Boot_Sound", "TalkOverPoint", "MaxVol",
      "DigiStunKillEn", "RemoteMoniEn", "GpsReplyEn", "Start_Char2", "PfLongTime", "VolNoteEn", "AutoRepeater",
      "DigiMoni", "AnaHoldTime", "DateDisKind",
      "VfoScanFreq0", "VfoScanFreq1", "VfoScanFreq2", "VfoScanFreq3",
      "UhfAutoRep", "VhfAutoRep", "CurTalkPathHold", "PriZoneA", "PriZoneB", "EnSoundEffect", "DigiMoniCc",
      "DigiMoniId", "DigiMoniSlot", "LastCallDis", "GpsTextUsed", "RecordDelay", "CallModeDisKind", "BlueToothOn",
      "MicInBlueTooth", "SpkInBlueTooth", "WtRecordNote", "MeasurePeriod", "BhtMicGain", "BhtSpkGain",
      "ChanNumDisKind", "MenuDisWorkContact", "WanderPerod",
      "ForcedLock", "CallSignRedDis", "DisUnitSet", "Knob_Lock", "Keyboard_Lock", "SideKey_Lock",
      "WorkCharDisColour", "WorkBackPic", "WanderEffectWait", "TxLastCallDis", "SmsFormat", "KeyVoiceSet",
      "AutoRepeaterB", "AutoRepFreq0", "AutoRepFreq1", "AutoRepFreq2", "AutoRepFreq3",
      "BookOwnId", "StartChUse", "StartZone1", "StartZone2", "StartCurChan1", "StartCurChan2", "BsModeCheck",
      "TimeBsCheck", "BsCheckTimes", "FixRomanStartOp", "TxDimWait", "DiviDisEn", "LastHeardChanSet",
      "ChanNameColour", "OutRepNote", "RxDimWait", "TimeRoamOn", "CurRoamZone", "bkpic", "SctTxTalkAliasEn",
      "SctTxTalkAliasKind", "SctRxTalkAliasDis", "SctTalkAliasForm", "ExTxTalkAliasName"};
  // Checks the typed listing itself before it is used: a name left out or doubled here would
  // otherwise look like a fault of the tree. 147 is also the number of children that kEmptyTree
  // counts for "Option".
  ASSERT_EQ(option.size(), 147u);
  const std::vector<std::string> aprs = {
      "AprsUpDate", "AprsTxFreq", "AprsTxDelay", "AprsTxCdt", "AprsCtc", "AprsDcs", "AprsTxSpace", "AprsFixTime",
      "AprsBeep", "FixPoinsion", "LatiDegree", "LatiMinInt", "LatiMinMark", "LatiKind", "LongtiDegree",
      "LongtiMinInt", "LongtiMinMark", "LongtiKind", "DestAdd", "DestId", "SourceAdd", "SourceId", "GateAdd",
      "GpsTable", "GpsIcon", "AprsTxText", "AprsTxPower", "AprsPrewave", "AprsUpKind", "DigiAprsUpDate", "DigiUpNum",
      "DigiUpChan0", "DigiUpChan1", "DigiUpChan2", "DigiUpChan3", "DigiUpChan4", "DigiUpChan5", "DigiUpChan6",
      "DigiUpChan7", "DigiUpId", "DigiUpAttr", "AprsRoamSet", "AprsBsEnWait", "DigiAprsSlot0", "DigiAprsSlot1",
      "DigiAprsSlot2", "DigiAprsSlot3", "DigiAprsSlot4", "DigiAprsSlot5", "DigiAprsSlot6", "DigiAprsSlot7"};
  // The same check of the typing for this listing, with the 51 children that kEmptyTree counts for
  // "APRS".
  ASSERT_EQ(aprs.size(), 51u);
  const std::vector<std::string> alert = {
      "AnaKind", "ToneType", "Tone_ID", "Time", "Tx_Time", "Rx_Time", "AnaChan", "Set", "Cycle", "DigiKind",
      "DigiChan", "Digi_Time", "Digi_Tx_Time", "Digi_Rx_Time", "Digi_Set", "Digi_Cycle", "AloneTime",
      "AloneProTime", "AloneAck", "DigiAlarmRevEn", "CallCode", "CallType"};

  for (bool tw : {false, true}) {
    SCOPED_TRACE(tw ? "TW500" : "second variant");
    Build(SettingsFile(tw));
    const int32_t k = Top("Option");
    const Listing o = Children(k);
    // Comes before the lookups by name, so that a shifted or missing node is reported as a
    // difference of the listings and not just as a wrong value further down.
    EXPECT_EQ(Names(o), option);
    auto value = [&](const std::string& name) { return At(Child(k, name)).second; };
    EXPECT_EQ(value("Beep"), "1");
    EXPECT_EQ(value("MicLevel"), "4");
    EXPECT_EQ(value("PF1_S"), "11");
    EXPECT_EQ(value("PD_L"), "29");
    EXPECT_EQ(value("Start_Char"), " Hello  ");    // cut at its zero end, blanks before it kept
    EXPECT_EQ(value("VfoScanFreq2"), "145.5");
    EXPECT_EQ(value("VfoScanFreq3"), "145.52512");  // a Double: all its digits
    EXPECT_EQ(value("ForcedLock"), "1");
    for (const char* bit : {"CallSignRedDis", "DisUnitSet", "Knob_Lock", "Keyboard_Lock", "SideKey_Lock",
                            "WorkCharDisColour"})
      EXPECT_EQ(value(bit), "0") << bit;
    EXPECT_EQ(value("WorkBackPic"), "1");
    EXPECT_EQ(value("WanderEffectWait"), "9");
    EXPECT_EQ(value("TxLastCallDis"), "1");
    EXPECT_EQ(value("SmsFormat"), "1");
    EXPECT_EQ(value("KeyVoiceSet"), "10");
    EXPECT_EQ(value("AutoRepFreq0"), "0.6");
    EXPECT_EQ(value("bkpic"), "2");
    EXPECT_EQ(value("SctTalkAliasForm"), "3");
    // The alias name untrimmed: 27 characters, blanks and zero characters kept.
    const std::string alias = value("ExTxTalkAliasName");
    // Asserted and not just expected, because substr throws when its start lies beyond the end of
    // the text, which a trimmed alias of five characters would cause at position 7.
    ASSERT_EQ(alias.size(), 27u);
    EXPECT_EQ(alias.substr(0, 7), "Alias  ");
    // The zero character is built by count, since the literal "\0" turned into a std::string would
    // stop at the zero and give an empty text.
    EXPECT_EQ(alias.substr(7, 1), std::string(1, '\0'));

    EXPECT_EQ(Names(Children(Top("Alert"))), alert);
    // The code was set to 0xFFFFFFFF and comes out as -1, so these four bytes are read as a signed
    // number. A channel's "Call_ID" of 0xFFFF, in contrast, comes out as 65535.
    EXPECT_EQ(At(Child(Top("Alert"), "CallCode")).second, "-1");
    for (const auto& [section, beep] : {std::pair{"5Tone", "5"}, {"DTMF", "6"}, {"2Tone", "7"}})
      EXPECT_EQ(At(Child(Top(section), "Beep")).second, beep) << section;
    // These are direct children, with records counted as one node each: the 135 of "5Tone" include
    // its 16 "InfoCode" and 100 "Info" nodes, whose own fields kEmptyTree adds separately. The
    // numbers are the same as for an empty data set, as settings change texts and not the number
    // of nodes.
    EXPECT_EQ(Children(Top("5Tone")).size(), 135u);
    EXPECT_EQ(Children(Top("DTMF")).size(), 33u);
    EXPECT_EQ(Children(Top("2Tone")).size(), 34u);
    EXPECT_EQ(Children(Top("OneKey")).size(), 60u);
    EXPECT_EQ(Children(Top("Opt_ToneTip")).size(), 15u);

    const int32_t a = Top("APRS");
    EXPECT_EQ(Names(Children(a)), aprs);
    EXPECT_EQ(At(Child(a, "AprsTxFreq")).second, "144.39");
    // The single blank set for "GpsTable" gives an empty text, while "Start_Char" above keeps its
    // blanks. The two fields follow different trimming rules, so one text routine cannot simply
    // take over from the other.
    EXPECT_EQ(At(Child(a, "GpsTable")).second, "");
    EXPECT_EQ(At(Child(a, "DigiUpChan7")).second, "300");
    EXPECT_EQ(At(Child(a, "DigiUpId")).second, "1234567");
    EXPECT_EQ(At(Child(a, "DigiAprsSlot7")).second, "2");
  }
  // The names cover the key numbers 0 to 19. The first number past the end and a negative one both
  // give an empty text and do not read outside the table.
  EXPECT_EQ(Mod_R440MBII_Data_TO_Standard::Get_PF_Name(20), "");
  EXPECT_EQ(Mod_R440MBII_Data_TO_Standard::Get_PF_Name(-1), "");
}

// Sparse lists with one or two used entries each, several of them in the last slot of their table:
// channel 4001 of 4002, FM channel 100 of 101, roaming channel 249 of 250, roaming zone 63 of 64
// and contact 10000 of 10000. A loop that ends one short loses such an entry.
R440mbiiInput ListsFile(bool tw) {
  R440mbiiInput in = Input(tw);
  in.values["ContactCompressionFlag"] = int64_t{1};
  in.lists["Channel"].entries = {
      Entry{.index = 7, .fields = {{"RX_Fre", 145.525}, {"Offset_Fre", 0.6}, {"Call_ID", int64_t{0xFFFF}},
                                   {"Name", std::string("Seven ")}, {"Response", int64_t{1}}}},
      Entry{.index = 4001, .fields = {{"RX_Fre", 438.0}}}};
  in.lists["Person"].entries = {Entry{.index = 3, .fields = {{"Code", int64_t{16777215}}, {"Name", std::string("Me")}}}};
  in.lists["Zones"].entries = {Entry{.index = 0, .fields = {{"ZoneName", std::string("Empty")}}},
                               Entry{.index = 9, .fields = {{"ZoneName", std::string("Two")}}, .members = {5, 0}}};
  in.lists["Scans"].entries = {
      Entry{.index = 2, .fields = {{"Name", std::string("S")}, {"Scn_DwellTime", int64_t{4}}}, .members = {1, 2, 3},
            .memberZones = {7, 8, 9}}};
  in.lists["GCall_List"].entries = {Entry{.index = 1, .fields = {{"G_Name", std::string("G")}}, .members = {4, 9}}};
  in.lists["RomaZones"].entries = {Entry{.index = 63, .fields = {{"Name", std::string("R")}}, .members = {2}}};
  in.lists["FMDadas"].entries = {Entry{.index = 100, .fields = {{"RxFre", 98.1}}}};
  in.lists["Tone2_Decodes"].entries = {Entry{.index = 0, .fields = {{"FirstTone", 1234.5}}}};
  in.lists["Wander_CHs"].entries = {Entry{.index = 249, .fields = {{"RX_Freq", 439.0}, {"WCName", std::string("W")}}}};
  in.lists["AutoRepFreqs"].entries = {Entry{.index = 3, .fields = {{"Freq", 5.25}}}};
  in.contacts.contacts = {{.code = 42, .id = 10000, .callType = 2, .name = "Last"}};
  in.rxContacts.contacts = {{.code = 7, .id = 2, .ring = 1, .name = "Rx", .remarks = "note"}};
  in.friends = {1};
  return in;
}

TEST(R440mbiiTree, ListRecordsMembersAndValueTexts) {
  // The channel's fields in tree order. Their number, 49, is the one used per channel in the node
  // count of the full data set.
  const std::vector<std::string> channel = {
      "ID", "Valid", "RX_Fre", "Dup", "Offset_Fre", "Type", "Power", "WN", "Invert", "OVIE", "OacsuSet",
      "TalkAround", "Dec_Type", "Dec_CTCSS", "Dec_DCS", "Enc_Type", "Enc_CTCSS", "Enc_DCS", "Define_CTCSS",
      "Call_ID", "Own_ID", "Ptt_ID", "RepLock", "SQLCON", "ScanList", "GroupID", "RPGA", "RPGRCODE_2T",
      "RPGRCODE_5T", "DTMFCode", "CC", "Slot", "TDMA", "TRUNK", "BS_Mode", "EMG_Key", "Alone", "EMG_Kind", "Name",
      "R2ToneDecGroup", "link_measure", "simplex", "AprsUpKind", "AprsUpDate", "DigiAprsUpDate", "DigiAprsUpNum",
      "Offset_Fre_Ex", "CurRoamZone", "Response"};
  ASSERT_EQ(channel.size(), 49u);
  for (bool tw : {false, true}) {
    SCOPED_TRACE(tw ? "TW500" : "second variant");
    Build(ListsFile(tw));
    const int32_t chs = Top("Channel");
    // The node's value is the slot, counted from 0, and unused slots give no node. The "ID" below
    // it is the slot plus 1, so slot 7 carries ID 8.
    EXPECT_EQ(ValuesOf(chs, "CH"), (std::vector<std::string>{"7", "4001"}));
    const int32_t ch = Child(chs, "CH");
    EXPECT_EQ(Names(Children(ch)), channel);
    EXPECT_EQ(At(Child(ch, "ID")).second, "8");
    EXPECT_EQ(At(Child(ch, "RX_Fre")).second, "145.525");
    EXPECT_EQ(At(Child(ch, "Offset_Fre")).second, "0.6");
    EXPECT_EQ(At(Child(ch, "Call_ID")).second, "65535");   // two bytes read unsigned
    EXPECT_EQ(At(Child(ch, "Name")).second, "Seven ");
    // The third argument of Child picks among the nodes of that name in tree order and is not a
    // slot: 1 means the second channel present, which is slot 4001. Its 438.0 prints as "438",
    // without a decimal point or trailing zero.
    EXPECT_EQ(At(Child(Child(chs, "CH", 1), "RX_Fre")).second, "438");

    EXPECT_EQ(Children(Child(Top("Person"), "PC")),
              (Listing{{"ID", "4"}, {"Valid", "1"}, {"Code", "16777215"}, {"CC", "0"}, {"Name", "Me"}}));
    const int32_t zones = Top("Zones");
    EXPECT_EQ(ValuesOf(zones, "Zone"), (std::vector<std::string>{"0", "9"}));
    EXPECT_EQ(Names(Children(Child(zones, "Zone"))),
              (std::vector<std::string>{"ID", "Valid", "CHs", "CurWorkCH", "CurWorkCH_Sub", "ZoneName"}));
    // A zone without members still gets its "CHs" node, with the value 0, so a reader of the tree
    // finds the same six fields in both zones.
    EXPECT_EQ(At(Child(Child(zones, "Zone"), "CHs")).second, "0");
    const int32_t two = Child(Child(zones, "Zone", 1), "CHs");
    // The members keep the order of the file, and the 0 after the 5 is channel slot 0, an ordinary
    // member. It does not end the list; the count decides how many are written.
    EXPECT_EQ(Children(two), (Listing{{"CH_Index", "5"}, {"CH_Index", "0"}}));

    const int32_t scan = Child(Top("Scans"), "Scan");
    EXPECT_EQ(At(scan).second, "2");
    EXPECT_EQ(Names(Children(scan)), (std::vector<std::string>{"ID", "Valid", "Name", "ScanSet", "CHs"}));
    EXPECT_EQ(Names(Children(Child(scan, "ScanSet"))),
              (std::vector<std::string>{"Scn_Mode", "Scn_PriorityCh", "Scn_PriorityCH1", "Scn_PriorityCH2",
                                        "Scn_RevertCh", "Scn_LookBackTimeA", "Scn_LookBackTimeB", "Scn_DropoutDelay",
                                        "Scn_DwellTime"}));
    EXPECT_EQ(At(Child(Child(scan, "ScanSet"), "Scn_DwellTime")).second, "4");
    // Members and their zones come from two parallel arrays and are written in turn, so each
    // channel is followed directly by its own zone: 1 with 7, 2 with 8, 3 with 9. This is why a
    // scan list member costs two nodes in the full count.
    EXPECT_EQ(Children(Child(scan, "CHs")), (Listing{{"CH_Index", "1"}, {"Zone_Index", "7"}, {"CH_Index", "2"},
                                                     {"Zone_Index", "8"}, {"CH_Index", "3"}, {"Zone_Index", "9"}}));

    const int32_t g = Child(Top("GCall_List"), "GCall");
    EXPECT_EQ(Names(Children(g)), (std::vector<std::string>{"ID", "Valid", "G_Name", "G_Count"}));
    // The members hang below the count node itself and not beside it. "RomaCH_Count" of a roaming
    // zone is built the same way.
    EXPECT_EQ(Children(Child(g, "G_Count")), (Listing{{"ContactID", "4"}, {"ContactID", "9"}}));
    const int32_t rz = Child(Top("RomaZones"), "RomaZone");
    EXPECT_EQ(At(rz).second, "63");
    EXPECT_EQ(Names(Children(rz)), (std::vector<std::string>{"ID", "Valid", "Name", "RomaCH_Count"}));
    EXPECT_EQ(Children(Child(rz, "RomaCH_Count")), (Listing{{"RomaCH_Index", "2"}}));

    const std::vector<std::string> contact = {"ID",   "Valid",    "Call_Type", "Name",    "City",    "Code",
                                              "Ring", "CallSign", "Prov",      "Country", "Remarks", "MyFriend"};
    const int32_t c = Child(Top("Contacts"), "Contact");
    // Contacts are given to the fixture by their id, counted from 1, so id 10000 is found in slot
    // 9999. The receive contact below follows the same rule: id 2 is slot 1.
    EXPECT_EQ(At(c).second, "9999");
    EXPECT_EQ(Names(Children(c)), contact);
    EXPECT_EQ(At(Child(c, "Call_Type")).second, "2");
    const int32_t rx = Child(Top("RX_Contacts"), "RX_Contact");
    EXPECT_EQ(At(rx).second, "1");
    // The complete record, including fields the input leaves out: texts come out empty and the
    // call type as 0, but their nodes are still written. "MyFriend" reads 1 here, with the input's
    // friends set to {1}.
    EXPECT_EQ(Children(rx), (Listing{{"ID", "2"}, {"Valid", "1"}, {"Call_Type", "0"}, {"Name", "Rx"}, {"City", ""},
                                     {"Code", "7"}, {"Ring", "1"}, {"CallSign", ""}, {"Prov", ""}, {"Country", ""},
                                     {"Remarks", "note"}, {"MyFriend", "1"}}));
    EXPECT_EQ(Children(Child(Top("FMDadas"), "FM")),
              (Listing{{"ID", "101"}, {"Valid", "1"}, {"Scan", "0"}, {"RxFre", "98.1"}}));
    EXPECT_EQ(Names(Children(Child(Top("Tone2_Decodes"), "Tone2_Decode"))),
              (std::vector<std::string>{"ID", "Valid", "FirstTone", "SecondTone", "Decode_ACK", "ToneShow"}));
    EXPECT_EQ(At(Child(Child(Top("Tone2_Decodes"), "Tone2_Decode"), "FirstTone")).second, "1234.5");
    const int32_t w = Child(Top("Wander_CHs"), "Wander_CH");
    EXPECT_EQ(At(w).second, "249");
    // A roaming channel has no "ID" child, unlike the other list records in this test. Its slot is
    // found in the node's value alone.
    EXPECT_EQ(Children(w), (Listing{{"Valid", "1"}, {"RX_Freq", "439"}, {"TX_Freq", "0"}, {"CC", "0"}, {"Slot", "0"},
                                    {"WCName", "W"}}));
    // The offset is looked up by its index as the name. The entry set by the input replaces the 0
    // of that slot in a table that is written in full anyway.
    EXPECT_EQ(At(Child(Top("AutoRepFreqs"), "3")).second, "5.25");
  }
}

TEST(R440mbiiTree, TheSecondVariantCarriesItsDatabaseTo199999AndTheTw500AllOfIt) {
  // Marks entries as used without writing a file for them. The indexes are not checked, so the
  // list must already have been allocated beyond the largest one: 250001 entries for 250000, and
  // 300000 for 299999.
  auto mark = [](std::vector<Mod_R440MBII_Data_File::SiblingContact>& rx, std::initializer_list<std::size_t> used) {
    for (std::size_t i : used) rx[i].Valid = 1;
  };
  ASSERT_TRUE(Parse(Input(false)).ok);
  Mod_R440MBII_Data_File::AllocateRxContacts(250001);
  mark(Mod_R440MBII_Data_File::RX_Contacts(), {0, 199999, 200000, 250000});
  // Called directly and not through Build, which would parse the input again after the list was
  // filled by hand. Slots 200000 and 250000 are in use and lie inside the allocated list, so their
  // absence from the tree comes from the limit of the conversion and not from the size of the
  // list.
  Mod_R440MBII_Data_TO_Standard::Data_TO_Standard();
  EXPECT_EQ(ValuesOf(Top("RX_Contacts"), "RX_Contact"), (std::vector<std::string>{"0", "199999"}));

  ASSERT_TRUE(Parse(Input(true)).ok);
  Mod_TW500_Data_File::AllocateRxContacts(300000);
  mark(Mod_TW500_Data_File::RX_Contacts(), {0, 199999, 200000, 250000, 299999});
  Mod_TW500_Data_TO_Standard::Data_TO_Standard();
  EXPECT_EQ(ValuesOf(Top("RX_Contacts"), "RX_Contact"),
            (std::vector<std::string>{"0", "199999", "200000", "250000", "299999"}));
  // Both lists live in their modules and outlast the test, so they are emptied here to keep
  // hundreds of thousands of entries out of the tests that follow.
  Mod_R440MBII_Data_File::AllocateRxContacts(0);
  Mod_TW500_Data_File::AllocateRxContacts(0);
}

// A data set of its own, apart from the one that Parse fills, so the tests below can set fields
// without any input. It is held on the heap because of its thousands of records, and ResetData
// gives it the start values on which kEmptyTree is based.
std::unique_ptr<Mod_R440MBII_Data_File::R440MBIIData> EmptySet() {
  auto d = std::make_unique<Mod_R440MBII_Data_File::R440MBIIData>();
  Mod_R440MBII_Data_File::ResetData(*d);
  return d;
}

TEST(R440mbiiTree, AFullDataSetGivesTheNodesItsListsCount) {
  auto d = EmptySet();
  for (auto& e : d->Channel) e.Valid = 1;
  for (auto& e : d->Person) e.Valid = 1;
  // The comma joins both assignments into the one statement of the loop, so each zone is marked
  // and also given its full 250 members. The scan, group and roaming lists below do the same with
  // 50, 64 and 64.
  for (auto& e : d->Zones) e.Valid = 1, e.CHs = 250;
  for (auto& e : d->Scans) e.Valid = 1, e.CHs = 50;
  for (auto& e : d->CBs) e.Valid = 1;
  for (auto& e : d->Contacts) e.Valid = 1;
  for (auto& e : d->PreSMSs) e.Valid = 1;
  for (auto& e : d->FMDadas) e.Valid = 1;
  for (auto& e : d->GCall_List) e.Valid = 1, e.G_Count = 64;
  for (auto& e : d->Tone2_Decodes) e.Valid = 1;
  for (auto& e : d->Wander_CHs) e.Valid = 1;
  for (auto& e : d->RomaZones) e.Valid = 1, e.RomaCH_Count = 64;
  // The receive contacts are not part of the data set and go to BuildTree as a list of their own.
  // The test can therefore choose 3000 of them freely.
  std::vector<Mod_R440MBII_Data_File::SiblingContact> rx(3000);
  for (auto& c : rx) c.Valid = 1;
  Mod_R440MBII_Data_TO_Standard::BuildTree(*d, rx);
  // Per entry in use: a channel 1 + 49; a radio ID 1 + 5; a zone 1 + 6 + its members; a scan
  // list 1 + 3 + "ScanSet" with 9 + "CHs" with two per member; an address book entry 1 + 5; a contact 1 + 12; a message
  // 1 + 3; an FM channel 1 + 4; a group list 1 + 4 + its members; a 2-tone decode 1 + 6; a
  // roaming channel 1 + 6; a roaming zone 1 + 4 + its members.
  const int32_t full = kEmptyTree + 4002 * 50 + 250 * 6 + 250 * (7 + 250) + 250 * (15 + 100) + 128 * 6 +
                       10000 * 13 + 3000 * 13 + 100 * 4 + 101 * 5 + 250 * (5 + 64) + 16 * 7 + 250 * 7 +
                       64 * (5 + 64);
  // The total is 491021 nodes. kEmptyTree already holds the heading of each list, so just the
  // entries are added. For one scan list that is 15 fixed nodes and 2 x 50 for its members, 115 in
  // all, and 28750 for the 250 lists.
  EXPECT_EQ(Mod_Data_Standard::StandardCount, full);
}

// The member count comes from the data and steers a loop over an array of fixed size. A count
// above that size must end the build with TreeError before the loop runs past the array, and so
// must the lowest 16-bit value.
TEST(R440mbiiTree, MemberCountsTheListsCannotHoldFailTheBuild) {
  struct Case {
    const char* what;
    void (*set)(Mod_R440MBII_Data_File::R440MBIIData&, int16_t);
    int16_t tooMany;
  };
  // Each tooMany is one more than the list holds: 250, 50, 64 and 64 are the counts the full data
  // set above builds without an error. The lambdas capture nothing, which lets them convert to the
  // plain function pointer in Case.
  const Case cases[] = {
      {"zone", [](auto& d, int16_t n) { d.Zones[0].Valid = 1, d.Zones[0].CHs = n; }, 251},
      {"scan list", [](auto& d, int16_t n) { d.Scans[0].Valid = 1, d.Scans[0].CHs = n; }, 51},
      {"group list", [](auto& d, int16_t n) { d.GCall_List[0].Valid = 1, d.GCall_List[0].G_Count = n; }, 65},
      {"roaming zone", [](auto& d, int16_t n) { d.RomaZones[0].Valid = 1, d.RomaZones[0].RomaCH_Count = n; }, 65},
  };
  for (const Case& c : cases) {
    for (int16_t bad : {c.tooMany, int16_t{-32768}}) {
      // A fresh set for each count, with one single entry in use, so the exception can come from
      // no other list than the one named in the message.
      auto d = EmptySet();
      c.set(*d, bad);
      EXPECT_THROW(Mod_R440MBII_Data_TO_Standard::BuildTree(*d, {}), Sibling::TreeError) << c.what << " " << bad;
    }
    // -1 is a count node of its own value without members.
    auto d = EmptySet();
    c.set(*d, -1);
    ASSERT_NO_THROW(Mod_R440MBII_Data_TO_Standard::BuildTree(*d, {})) << c.what;
  }
  // Looks at the tree that a count of -1 leaves behind, which the loop above does not do. Slot 3
  // is used, yet Child finds it without an index because it is the one zone present.
  auto d = EmptySet();
  d->Zones[3].Valid = 1;
  d->Zones[3].CHs = -1;
  Mod_R440MBII_Data_TO_Standard::BuildTree(*d, {});
  const int32_t chs = Child(Child(Top("Zones"), "Zone"), "CHs");
  EXPECT_EQ(At(chs).second, "-1");
  EXPECT_TRUE(ChildNodes(chs).empty());
}

TEST(R440mbiiTree, NumberTextsAreTheSameUnderACommaLocale) {
  // The reference listings are taken before the locale changes. They hold copies of the texts and
  // not node numbers, so they stay valid when the second Build replaces the tree.
  Build(SettingsFile(false));
  const Listing option = Children(Top("Option"));
  const Listing aprs = Children(Top("APRS"));
  // A facet of its own gives the C++ streams a decimal comma on every machine, whether or not a
  // German locale is installed. The std::locale built from it takes over the object made with new
  // and deletes it with its last copy.
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  const std::locale old = std::locale::global(std::locale(std::locale::classic(), new Comma));
  // Copied into a string because a later setlocale call may overwrite the text behind the returned
  // pointer. The C locale is switched separately, as it steers printf and strtod while the C++
  // locale steers the streams. Where the named locale is missing, setlocale changes nothing and
  // the stream half is still tested.
  const std::string oldC = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");   // where the machine has it
  Build(SettingsFile(false));
  const Listing optionComma = Children(Top("Option"));
  const Listing aprsComma = Children(Top("APRS"));
  // Both locales go back before the comparisons, so neither the failure messages nor later tests
  // run with a comma. An assertion failing inside Build returns just from Build, so these two
  // lines are reached in that case too.
  std::setlocale(LC_NUMERIC, oldC.c_str());
  std::locale::global(old);
  EXPECT_EQ(optionComma, option);
  EXPECT_EQ(aprsComma, aprs);
  // The tree is still the one built under the comma locale. Checking one text outright is needed
  // because the two comparisons above would also pass if both builds were wrong in the same way.
  EXPECT_EQ(At(Child(Top("Option"), "VfoScanFreq3")).second, "145.52512");
}

}  // namespace
