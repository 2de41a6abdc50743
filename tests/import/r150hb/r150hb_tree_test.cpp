// The R150HB and R620HBII records into the standard tree: the children of each section
// against listings typed here from the tree's node tables, the value texts of the settings,
// the node count of an empty and of a full data set counted from those tables, and the
// R620HBII tree as the R150HB tree but for its database walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "import/pxtw5x/pxtw5x_tree.h"
#include "import/pxtw5x/tree_listing.h"
#include "import/r150hb/r150hb_fixture.h"
#include "import/r150hb/r150hb_tree.h"
#include "import/r620hbii/r620hbii_tree.h"
#include "import/standard_tree.h"
#include "support/shown.h"

namespace {

using namespace FourthGroupTest;
using namespace TreeListing;
using SiblingFixture::Entry;

// The 27 nodes at the root of the tree, in tree order. The comparison with TopNames is by
// position, and the size also feeds Count, so a node added here moves every expected node count by
// one.
const std::vector<std::string> kTopLevel = {
    "Model",    "Band",        "Version",       "5Tone",          "DTMF",       "2Tone",     "Option",
    "Alert",    "OneKey",      "Channel",       "Person",         "Zones",      "Scans",     "CBs",
    "Contacts", "RX_Contacts", "PreSMSs",       "FMDadas",        "GCall_List", "EMG_Codes", "AutoRepFreqs",
    "Tone2_Decodes", "Opt_ToneTip", "GpsExampleText", "Wander_CHs", "RomaZones", "APRS"};

// The 154 children of Option in emission order. Positions matter as well as names: the settings
// test takes entries 16 to 25 as the ten key names, so a name inserted before PF1_S shifts that
// slice.
const std::vector<std::string> kOption = {
    "Beep", "DSP", "KeyLock", "AutoPowerOff", "TOT", "Language", "StartDspSet", "Password", "Step", "SQL1", "SQL2",
    "PowerSave", "VOX", "VOX_Delay", "ScanType", "MicLevel",
    "PF1_S", "PF2_S", "PF3_S", "P1_S", "P2_S", "PF1_L", "PF2_L", "PF3_L", "P1_L", "P2_L",
    "RMV1", "RMV2", "STE_Type", "STE_Freq", "GroupTalkHold", "PersonTalkHold", "PreWave", "Preamble", "Work_FMCH",
    "FM_VFO", "Work_Zone1", "Work_Zone2", "FM_En", "Record_En", "FailAlarm", "MonType", "Lightness",
    "AutoBKLightTime", "Gps", "MsgRing", "FreqDis", "FmMon", "MainState", "SubMode", "TBST", "CallRing", "TmZone",
    "TalkTips", "OverVoice", "VoxHeadset",
    "Start_Char", "Password_Char",
    "Voice_Note", "SqOnVoice", "IdleWait", "MissCallFilter", "Boot_Sound", "TalkOverPoint", "MaxVol",
    "DigiStunKillEn", "RemoteMoniEn", "GpsReplyEn", "ContactOutSetEn",
    "Start_Char2",
    "PfLongTime", "VolNoteEn", "AutoRepeater", "DigiMoni", "AprsUpDate",
    "AprsTxFreq",
    "ManDownWait", "AnaHoldTime", "DateDisKind",
    "VfoScanFreq0", "VfoScanFreq1", "VfoScanFreq2", "VfoScanFreq3",
    "UhfAutoRep", "VhfAutoRep", "CurTalkPathHold", "PriZoneA", "PriZoneB", "EnSoundEffect", "MsgOacsuSet",
    "DigiMoniCc", "DigiMoniId", "DigiMoniSlot", "LastCallDis", "EarMaxVol", "GpsTextUsed", "RecordDelay",
    "CallModeDisKind", "BlueToothOn", "MicInBlueTooth", "SpkInBlueTooth", "WtRecordNote", "MeasurePeriod",
    "BhtMicGain", "BhtSpkGain", "ChanNumDisKind", "MenuDisWorkContact", "WanderPerod",
    "ForcedLock", "CallSignRedDis", "DisUnitSet", "Knob_Lock", "Keyboard_Lock", "SideKey_Lock", "WorkCharDisColour",
    "WorkBackPic",
    "WanderEffectWait",
    "TxLastCallDis", "SmsFormat",
    "KeyVoiceSet",
    "AutoRepeaterB",
    "AutoRepFreq0", "AutoRepFreq1", "AutoRepFreq2", "AutoRepFreq3",
    "BookOwnId", "AprsDistanceDis", "StartChUse", "StartZone1", "StartZone2", "StartCurChan1", "StartCurChan2",
    "MenuLowPower", "BsModeCheck", "TimeBsCheck", "BsCheckTimes", "FixRomanStartOp", "TxDimWait", "DiviDisEn",
    "LastHeardChanSet", "ChanNameColour", "OutRepNote", "RxDimWait", "TimeRoamOn", "CurRoamZone",
    "RoamEffectChanDis", "FixTimeMute", "ComVersion",
    "bkpic", "SctTxTalkAliasEn", "SctTxTalkAliasKind", "SctRxTalkAliasDis", "SctTalkAliasForm",
    "ExTxTalkAliasName"};

// The 53 children of one channel, which make 54 nodes with the channel's own node. Record fields
// such as ChExt1273 are read from the stream but have no node, so NormalEmgCode is followed
// directly by mul_emg. The list test also relies on Call_ID standing at position 19.
const std::vector<std::string> kChannel = {
    "ID", "Valid", "RX_Fre", "Dup", "Offset_Fre", "Type", "Power", "WN", "Invert", "OVIE", "OacsuSet",
    "TalkAround", "Dec_Type", "Dec_CTCSS", "Dec_DCS", "Enc_Type", "Enc_CTCSS", "Enc_DCS", "Define_CTCSS",
    "Call_ID", "Own_ID", "Ptt_ID", "RepLock", "SQLCON", "ScanList", "GroupID", "RPGA", "RPGRCODE_2T",
    "RPGRCODE_5T", "DTMFCode", "CC", "Slot", "TDMA", "TRUNK", "BS_Mode", "EMG_Key", "Alone", "EMG_Kind", "Name",
    "R2ToneDecGroup", "link_measure", "simplex", "AprsUpKind", "AprsUpDate", "DigiAprsUpDate", "DigiAprsUpNum",
    "Offset_Fre_Ex", "CurRoamZone", "Response", "roam_forbid", "NormalEmgCode", "mul_emg", "random_emg"};

// The 52 children of APRS. The eight-element arrays appear as numbered nodes, DigiUpChan0 to
// DigiUpChan7 and DigiAprsSlot0 to DigiAprsSlot7, and each of those counts as a node of its own.
const std::vector<std::string> kAprs = {
    "AprsUpDate", "AprsTxFreq", "AprsTxDelay", "AprsTxCdt", "AprsCtc", "AprsDcs", "AprsTxSpace", "AprsFixTime",
    "AprsBeep", "FixPoinsion", "LatiDegree", "LatiMinInt", "LatiMinMark", "LatiKind", "LongtiDegree",
    "LongtiMinInt", "LongtiMinMark", "LongtiKind", "DestAdd", "DestId", "SourceAdd", "SourceId", "GateAdd",
    "GpsTable", "GpsIcon", "AprsTxText", "AprsTxPower", "AprsPrewave", "AprsUpKind", "DigiAprsUpDate", "DigiUpNum",
    "DigiUpChan0", "DigiUpChan1", "DigiUpChan2", "DigiUpChan3", "DigiUpChan4", "DigiUpChan5", "DigiUpChan6",
    "DigiUpChan7", "DigiUpId", "DigiUpAttr", "AprsRoamSet", "AprsBsEnWait", "AnaAprsBusy", "DigiAprsSlot0",
    "DigiAprsSlot1", "DigiAprsSlot2", "DigiAprsSlot3", "DigiAprsSlot4", "DigiAprsSlot5", "DigiAprsSlot6",
    "DigiAprsSlot7"};

// One list serves both Contacts and RX_Contacts, whose entries have the same children. With its
// own node an entry takes 1 + 12 = 13 nodes, the step by which the total grows when one database
// entry is added.
const std::vector<std::string> kContact = {"ID",     "Valid",    "Call_Type", "Name",    "City",    "Code",
                                           "Ring",   "CallSign", "Prov",      "Country", "Remarks", "MyFriend"};

// Values of the children of `parent`.
std::vector<std::string> ValuesOf(int32_t parent) {
  std::vector<std::string> out;
  for (const auto& [n, v] : Children(parent)) out.push_back(v);
  return out;
}

// Names of the root nodes in sibling order, so a comparison with kTopLevel catches a misplaced
// section as well as an absent one.
std::vector<std::string> TopNames() {
  std::vector<std::string> out;
  for (int32_t n : TopNodes()) out.push_back(At(n).first);
  return out;
}

// The whole tree, node by node: name, value, parent, first child, next sibling.
using Node = std::tuple<std::u16string, std::u16string, int32_t, int32_t, int32_t>;
// Takes a snapshot that outlives the next build. Both groups write into the same global tree, so
// the texts are copied into owned strings. The links are stored as node indices, which makes two
// snapshots equal only if the nodes were also created in the same order.
std::vector<Node> Whole() {
  std::vector<Node> out;
  for (int32_t i = 0; i < Mod_Data_Standard::StandardCount; ++i) {
    const auto& n = Mod_Data_Standard::StandardNodes(i);
    out.emplace_back(std::u16string(n.Name()), std::u16string(n.Value()), n.Parent, n.FirstChild, n.Next);
  }
  return out;
}

// Every list entry in use and every member list full; the database as given.
template <class D>
void FillAll(D& d) {
  // Works on either group's data, since both use the same member names here. The received-contact
  // database is not part of the record, so the caller allocates and marks it separately. Only the
  // member counts are set, not the members' values, as the node count depends on the counts alone.
  // The counts 250, 50 and 64 are the full lists; the full-set test shows that 251 zone members or
  // 65 group members make a build throw.
  for (auto& c : d.Channel) c.Valid = 1;
  for (auto& p : d.Person) p.Valid = 1;
  for (auto& z : d.Zones) z.Valid = 1, z.CHs = 250;
  for (auto& s : d.Scans) s.Valid = 1, s.CHs = 50;
  for (auto& c : d.CBs) c.Valid = 1;
  for (auto& c : d.Contacts) c.Valid = 1;
  for (auto& s : d.PreSMSs) s.Valid = 1;
  for (auto& f : d.FMDadas) f.Valid = 1;
  for (auto& g : d.GCall_List) g.Valid = 1, g.G_Count = 64;
  for (auto& t : d.Tone2_Decodes) t.Valid = 1;
  for (auto& w : d.Wander_CHs) w.Valid = 1;
  for (auto& r : d.RomaZones) r.Valid = 1, r.RomaCH_Count = 64;
}

// The nodes of a data set, counted from the node tables: the fixed nodes of the header and
// settings, the always-emitted tables, then each record node with its children and members.
int64_t Count(int64_t channels, int64_t persons, int64_t zones, int64_t zoneMembers, int64_t scans,
              int64_t scanMembers, int64_t cbs, int64_t contacts, int64_t rx, int64_t sms, int64_t fms,
              int64_t gcalls, int64_t gcallMembers, int64_t decodes, int64_t wanders, int64_t roams,
              int64_t roamMembers) {
  // Each term is a number of entries times (1 for the entry's node + its children), plus loose
  // nodes: 16 + 96 + 18 + 900 + 17 = 1047.
  const int64_t tone5 = 16 + 16 * (1 + 5) + 2 * (1 + 8) + 100 * (1 + 8) + (1 + 16);
  // 48 + 12 + 13 = 73 nodes.
  const int64_t dtmf = 16 * (1 + 2) + 4 * (1 + 2) + 13;
  const int64_t tone2 = 10 + 24 * (1 + 5);
  // Four call entries, 32 status messages and 18 keys, present whether used or not: 12 + 128 + 126
  // = 266 nodes.
  const int64_t oneKey = 4 * (1 + 2) + 32 * (1 + 3) + 18 * (1 + 6);
  // Everything that is there even with no list entry in use: 27 + 1047 + 73 + 154 + 154 + 22 + 266
  // + 96 + 250 + 45 + 52 = 2186, the figure the empty-set test states as a literal.
  const int64_t fixed = static_cast<int64_t>(kTopLevel.size()) + tone5 + dtmf + tone2 +
                        static_cast<int64_t>(kOption.size()) + 22 + oneKey + 32 * (1 + 2) + 250 + 15 * (1 + 2) +
                        static_cast<int64_t>(kAprs.size());
  const int64_t contact = 1 + static_cast<int64_t>(kContact.size());
  // Adds the entries in use. The member arguments are totals over all entries, not counts per
  // entry. A scan list has its own node, three plain children, ten nodes for ScanSet and what lies
  // under it, and CHs; each of its members adds two nodes, a channel index and a zone index, where
  // a zone member adds one.
  return fixed + channels * (1 + static_cast<int64_t>(kChannel.size())) + persons * 6 +
         zones * (1 + 6) + zoneMembers + scans * (1 + 3 + 10 + 1) + scanMembers * 2 + cbs * 6 +
         (contacts + rx) * contact + sms * 4 + fms * 5 + gcalls * (1 + 4) + gcallMembers + decodes * 7 +
         wanders * 7 + roams * (1 + 4) + roamMembers;
}

// Parses the input into the global records of group G, then turns those records into the shared
// global tree. It returns void because ASSERT_TRUE requires that; on a failed parse it reports the
// parser's last message and leaves before building. rxSlots is the number of database slots made
// available, so it must cover the highest contact id a test uses.
template <class G>
void BuildFrom(const Pxtw5xInput& in, std::size_t rxSlots = 1000) {
  const Parsed p = Parse<G>(in, rxSlots);
  ASSERT_TRUE(p.ok) << (p.messages.empty() ? std::string() : p.messages.back());
  if constexpr (std::is_same_v<G, R150>) Mod_R150HB_Data_TO_Standard::Data_TO_Standard();
  else Mod_R620HBII_Data_TO_Standard::Data_TO_Standard();
}

// Data version 1280 is one that both groups read, so the same input can go through either stream.
// It is separate from the "Version" text V101, which is only a value carried into the tree.
Pxtw5xInput Header(const std::string& model, int band) {
  Pxtw5xInput in{.version = 1280};
  in.values = {{"Model", model}, {"Band", int64_t{band}}, {"Version", std::string("V101")}};
  return in;
}

TEST(R150hbTree, AnEmptyDataSetHasEveryTopNodeAndTheFixedNodesOnly) {
  // Three band numbers with a text of their own, then the first number past them and the largest
  // 16-bit signed value, both of which must give an empty text.
  for (int band : {0, 10, 15, 16, 32767}) {
    BuildFrom<R150>(Header("R150HB", band));
    EXPECT_EQ(TopNames(), kTopLevel);
    EXPECT_EQ(Mod_Data_Standard::StandardCount, Count(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    // The count above is computed from the sizes of the listings and would move with an edit to
    // them; this literal does not.
    EXPECT_EQ(Mod_Data_Standard::StandardCount, 2186);
    EXPECT_EQ(At(Top("Model")).second, "R150HB");
    EXPECT_EQ(At(Top("Version")).second, "V101");
    const std::string band10 =
        "UHF{Rx(400 - 480 MHz) Tx(420 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}";
    const std::string want = band == 0    ? "UHF{400 - 480 MHz} VHF{136 - 174 MHz}"
                             : band == 10 ? band10
                             : band == 15 ? "UHF{420 - 450 MHz} VHF{144 - 148 MHz}"
                                          : "";
    EXPECT_EQ(At(Top("Band")).second, want) << band;
  }
  EXPECT_EQ(Names(Children(Top("Option"))), kOption);
  EXPECT_EQ(Names(Children(Top("APRS"))), kAprs);
  EXPECT_EQ(Children(Top("Alert")).size(), 22u);
  for (const char* empty : {"Channel", "Person", "Zones", "Scans", "CBs", "Contacts", "RX_Contacts", "PreSMSs",
                            "FMDadas", "GCall_List", "Tone2_Decodes", "Wander_CHs", "RomaZones"})
    EXPECT_TRUE(Children(Top(empty)).empty()) << empty;
  // Every status message, used or not; the 18 one-touch keys after them.
  const Listing oneKey = Children(Top("OneKey"));
  // The input sets no status message, yet all 32 must have a node, unlike the lists above, where
  // only entries in use appear.
  EXPECT_EQ(std::count_if(oneKey.begin(), oneKey.end(), [](const auto& n) { return n.first == "S_Content"; }), 32);
  EXPECT_EQ(oneKey.back(), (std::pair<std::string, std::string>{"OneKeys", "17"}));

  // Valid key numbers are 0 to 9, so these are the nearest values outside on both sides, and they
  // give an empty name instead of failing.
  for (int i : {-1, 10}) EXPECT_EQ(Mod_R150HB_Data_TO_Standard::Get_PF_Name(i), "");
  EXPECT_EQ(Mod_R150HB_Data_TO_Standard::Get_PF_Name(3), "P1_S");
  EXPECT_EQ(Mod_R620HBII_Data_TO_Standard::Get_PF_Name(9), "P2_L");
}

TEST(R150hbTree, SettingsValuesBitsScanEdgesAndTheAliasAsStored) {
  Pxtw5xInput in = Header("R150HB", 0);
  // Each key gets a different value, 1 to 10, so two keys swapped on the way into the tree would
  // show.
  for (int i = 0; i < 10; ++i) in.values["Option.PF_Keys[" + std::to_string(i) + "]"] = int64_t{i + 1};
  in.values["Option.OptBitSet1"] = int64_t{0xA5};
  in.values["Option.OptBitSet2"] = int64_t{0xF3};
  // Kept as doubles: a single would round these to 7 digits.
  in.values["Option.VfoScanFreq[0]"] = 145.12345;
  in.values["Option.VfoScanFreq[1]"] = 439.98765;
  // A whole number must appear without decimals, as "136". Element 2 is left unset on purpose and
  // is expected as "0".
  in.values["Option.VfoScanFreq[3]"] = 136.0;
  in.values["Option.Start_Char"] = std::string("AB ");
  in.values["OptionEx.AutoRepFreq1"] = 174.00001;
  in.values["OptionEx.ComVersion"] = int64_t{3};
  in.values["OptionEx.bkpic"] = int64_t{7};
  in.values["OptionEx.SctTalkAliasForm"] = int64_t{2};
  in.values["OptionEx.ExTxTalkAliasName"] = std::string("Alias ");
  BuildFrom<R150>(in);

  const Listing option = Children(Top("Option"));
  ASSERT_EQ(Names(option), kOption);
  // Looks a setting up by name. A name that is not there gives "-", which matches none of the
  // expected values, so the check fails with that name in its message.
  auto value = [&](const std::string& name) {
    for (const auto& [n, v] : option)
      if (n == name) return v;
    return std::string("-");
  };
  const std::vector<std::string> keys(kOption.begin() + 16, kOption.begin() + 26);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(value(keys[static_cast<std::size_t>(i)]), std::to_string(i + 1));
  // The first eight rows are the bits of 0xA5 (1010 0101) from the lowest up: 1, 0, 1, 0, 0, 1, 0,
  // 1. The next three come from 0xF3 (1111 0011): its low bits give 1 and 1, and its upper four
  // bits give 15.
  const std::vector<std::pair<std::string, std::string>> want = {
      {"ForcedLock", "1"}, {"CallSignRedDis", "0"}, {"DisUnitSet", "1"}, {"Knob_Lock", "0"},
      {"Keyboard_Lock", "0"}, {"SideKey_Lock", "1"}, {"WorkCharDisColour", "0"}, {"WorkBackPic", "1"},
      {"TxLastCallDis", "1"}, {"SmsFormat", "1"}, {"KeyVoiceSet", "15"},
      {"VfoScanFreq0", "145.12345"}, {"VfoScanFreq1", "439.98765"}, {"VfoScanFreq2", "0"}, {"VfoScanFreq3", "136"},
      {"Start_Char", "AB "}, {"AutoRepFreq1", "174.00001"}, {"ComVersion", "3"}, {"bkpic", "7"},
      {"SctTalkAliasForm", "2"}};
  for (const auto& [name, v] : want) EXPECT_EQ(value(name), v) << name;
  // All 27 characters of the alias, its blank and zero padding included.
  const std::string alias = value("ExTxTalkAliasName");
  // The size is asserted before indexing, because the text is a fixed 27 characters: six from the
  // input, then zero padding from position 6.
  ASSERT_EQ(alias.size(), 27u);
  EXPECT_EQ(alias.substr(0, 6), "Alias ");
  EXPECT_EQ(alias[6], '\0');
}

TEST(R150hbTree, ListsInNodeOrderWithTheirMembers) {
  Pxtw5xInput in = Header("R150HB", 0);
  // Contacts are listed when this flag is 0, its value in the other tests here; 1 sends them
  // through the other contact form.
  in.values["ContactPackKind"] = int64_t{1};
  // Given in descending index order, while the tree must list them ascending, 0 before 4001. 4001
  // is the last of the 4002 channel slots, and its ChExt1273 value must leave no node behind.
  in.lists["Channel"].entries = {
      Entry{.index = 4001, .fields = {{"RX_Fre", 438.5}, {"Offset_Fre", 5.0}, {"Call_ID", int64_t{65535}},
                                      {"Name", std::string("Last")}, {"roam_forbid", int64_t{1}},
                                      {"NormalEmgCode", int64_t{2}}, {"ChExt1273", int64_t{9}},
                                      {"mul_emg", int64_t{255}}, {"random_emg", int64_t{4}}}},
      Entry{.index = 0, .fields = {{"Name", std::string("First")}}}};
  in.lists["Zones"].entries = {Entry{.index = 3, .fields = {{"ZoneName", std::string("Z")}}, .members = {7, 1, 4000}}};
  in.lists["Scans"].entries = {
      Entry{.index = 249, .fields = {{"Name", std::string("S")}}, .members = {5, 6}, .memberZones = {1, 2}}};
  // One member in a group list, and two in the last roaming zone slot, 63 of 0 to 63.
  in.lists["GCall_List"].entries = {Entry{.index = 1, .fields = {{"G_Name", std::string("G")}}, .members = {9}}};
  in.lists["RomaZones"].entries = {Entry{.index = 63, .fields = {}, .members = {2, 3}}};
  in.contacts.contacts = {{.code = 1234, .id = 10000, .callType = 1, .name = "Con"}};
  in.rxContacts.contacts = {{.code = 99, .id = 500, .ring = 1, .name = "Rx", .city = "C", .remarks = "R"}};
  BuildFrom<R150>(in);

  const std::vector<int32_t> channels = ChildNodes(Top("Channel"));
  ASSERT_EQ(channels.size(), 2u);
  EXPECT_EQ(At(channels[0]).second, "0");
  EXPECT_EQ(At(channels[1]).second, "4001");
  const Listing last = Children(channels[1]);
  EXPECT_EQ(Names(last), kChannel);
  // ChExt1273 was set to 9 between these fields; a node for it would push roam_forbid out of the
  // last four.
  EXPECT_EQ(Listing(last.end() - 4, last.end()),
            (Listing{{"roam_forbid", "1"}, {"NormalEmgCode", "2"}, {"mul_emg", "255"}, {"random_emg", "4"}}));
  EXPECT_EQ(Listing(last.begin() + 2, last.begin() + 3), (Listing{{"RX_Fre", "438.5"}}));
  EXPECT_EQ(last[19], (std::pair<std::string, std::string>{"Call_ID", "65535"}));

  const int32_t zone = Child(Top("Zones"), "Zone");
  EXPECT_EQ(At(zone).second, "3");
  EXPECT_EQ(Names(Children(zone)),
            (std::vector<std::string>{"ID", "Valid", "CHs", "CurWorkCH", "CurWorkCH_Sub", "ZoneName"}));
  // Members keep their stored order and are not sorted: 7, 1, 4000.
  EXPECT_EQ(Children(Child(zone, "CHs")), (Listing{{"CH_Index", "7"}, {"CH_Index", "1"}, {"CH_Index", "4000"}}));
  const int32_t scan = Child(Top("Scans"), "Scan");
  EXPECT_EQ(At(scan).second, "249");
  EXPECT_EQ(Names(Children(scan)), (std::vector<std::string>{"ID", "Valid", "Name", "ScanSet", "CHs"}));
  // Two members give four nodes, channel and zone index alternating, which is why Count doubles
  // the scan members.
  EXPECT_EQ(Names(Children(Child(scan, "CHs"))),
            (std::vector<std::string>{"CH_Index", "Zone_Index", "CH_Index", "Zone_Index"}));
  EXPECT_EQ(Children(Child(Child(Top("GCall_List"), "GCall"), "G_Count")).size(), 1u);
  EXPECT_EQ(Children(Child(Child(Top("RomaZones"), "RomaZone"), "RomaCH_Count")).size(), 2u);

  const int32_t contact = Child(Top("Contacts"), "Contact");
  // Entry nodes carry the zero-based slot while contact ids start at 1, so id 10000 sits in slot
  // 9999, the last one, and the database entry with id 500 in slot 499.
  EXPECT_EQ(At(contact).second, "9999");
  EXPECT_EQ(Names(Children(contact)), kContact);
  const int32_t rx = Child(Top("RX_Contacts"), "RX_Contact");
  EXPECT_EQ(At(rx).second, "499");
  const Listing rxNodes = Children(rx);
  EXPECT_EQ(Names(rxNodes), kContact);
  EXPECT_EQ(rxNodes[0].second, "500");
  EXPECT_EQ(rxNodes[5].second, "99");
  EXPECT_EQ(rxNodes[6].second, "1");

  // A second build starts from an empty tree.
  const std::vector<Node> first = Whole();
  // Builds again from the unchanged records, without a new parse. Nodes left from the first build
  // would double the tree or shift its links.
  Mod_R150HB_Data_TO_Standard::Data_TO_Standard();
  EXPECT_EQ(Whole(), first);
}

TEST(R150hbTree, AFullDataSetHasTheCountedNodesAndTheDatabaseWalkDiffers) {
  const int64_t rxSlots = 1000;
  // The records are global and keep what an earlier test parsed, so they are reset before being
  // filled.
  Mod_R150HB_Data_File::ResetData();
  FillAll(Mod_R150HB_Data_File::Data());
  Mod_R150HB_Data_File::AllocateRxContacts(static_cast<std::size_t>(rxSlots));
  for (auto& c : Mod_R150HB_Data_File::RX_Contacts()) c.Valid = 1;
  Mod_R150HB_Data_TO_Standard::Data_TO_Standard();
  // Zone, scan, group and roaming members are passed as entries times members. The sum is 480,995
  // nodes, for example 4002 x 54 = 216,108 for channels and 11,000 x 13 = 143,000 for the two
  // contact lists.
  EXPECT_EQ(Mod_Data_Standard::StandardCount,
            Count(4002, 250, 250, 250 * 250, 250, 250 * 50, 128, 10000, rxSlots, 100, 101, 250, 250 * 64, 16, 250,
                  64, 64 * 64));
  const std::vector<Node> r150 = Whole();

  // The same records in the R620HBII group give the same tree, node for node.
  Mod_R620HBII_Data_File::ResetData();
  FillAll(Mod_R620HBII_Data_File::Data());
  Mod_R620HBII_Data_File::AllocateRxContacts(static_cast<std::size_t>(rxSlots));
  for (auto& c : Mod_R620HBII_Data_File::RX_Contacts()) c.Valid = 1;
  Mod_R620HBII_Data_TO_Standard::Data_TO_Standard();
  // A plain boolean check, so that a mismatch does not make the test framework print two vectors
  // of nearly half a million nodes.
  EXPECT_TRUE(Whole() == r150);

  // A zone holding more members than it can: the build fails, in both groups.
  Mod_R620HBII_Data_File::Data().Zones[5].CHs = 251;
  EXPECT_ANY_THROW(Mod_R620HBII_Data_TO_Standard::Data_TO_Standard());
  Mod_R150HB_Data_File::Data().GCall_List[7].G_Count = 65;
  EXPECT_ANY_THROW(Mod_R150HB_Data_TO_Standard::Data_TO_Standard());
  // The out-of-range counts above would make later builds throw as well, so both groups' records
  // go back to their reset state and the database slots are released.
  Mod_R150HB_Data_File::ResetData();
  Mod_R620HBII_Data_File::ResetData();
  Mod_R150HB_Data_File::AllocateRxContacts(0);
  Mod_R620HBII_Data_File::AllocateRxContacts(0);
}

TEST(R150hbTree, TheR620hbiiTreeIsTheR150hbTreeButForItsDatabaseWalk) {
  // The same file content through both streams (data version 1280, which both groups read).
  Pxtw5xInput in = Header("R150HB", 3);
  in.values["Option.SQL1"] = int64_t{4};
  in.values["Option.OptBitSet1"] = int64_t{0x81};
  in.values["OptionEx.bkpic"] = int64_t{2};
  in.values["APRS.DigiUpId"] = int64_t{123456};
  in.lists["Channel"].entries = {Entry{.index = 2, .fields = {{"RX_Fre", 145.5}, {"mul_emg", int64_t{1}}}}};
  in.lists["Zones"].entries = {Entry{.index = 1, .fields = {}, .members = {2}}};
  in.lists["PreSMSs"].entries = {Entry{.index = 5, .fields = {{"Context", std::string("Hello")}}}};
  // Id 200000 is slot 199999, the last one the R620HBII walk visits, so the two trees must still
  // agree here.
  in.rxContacts.contacts = {{.code = 7, .id = 200000, .name = "Last carried"}};
  // More slots than the 200,000 the R620HBII walk covers, so that the limit seen further down
  // comes from the walk and not from the size of the database.
  BuildFrom<R150>(in, 200010);
  const std::vector<Node> r150 = Whole();
  BuildFrom<R620>(in, 200010);
  EXPECT_TRUE(Whole() == r150);
  EXPECT_EQ(ValuesOf(Top("RX_Contacts")), (std::vector<std::string>{"199999"}));

  // An entry beyond index 199,999: the R150HB tree carries it, the R620HBII tree does not.
  in.rxContacts.contacts.push_back({.code = 8, .id = 200001, .name = "Beyond"});
  BuildFrom<R150>(in, 200010);
  EXPECT_EQ(ValuesOf(Top("RX_Contacts")), (std::vector<std::string>{"199999", "200000"}));
  // The added entry is one contact node with its twelve children, and nothing else in the tree
  // changes.
  EXPECT_EQ(Mod_Data_Standard::StandardCount, static_cast<int32_t>(r150.size()) + 13);
  BuildFrom<R620>(in, 200010);
  // Compared with the R150HB snapshot taken before the entry was added: the R620HBII tree must be
  // the same as if slot 200000 were empty.
  EXPECT_TRUE(Whole() == r150);
  // The records still hold both entries; only the tree leaves one out, and DatabaseCut examines
  // the records, not the tree.
  EXPECT_TRUE(Shown::Showing([](Notices& notes) {
    return Mod_R620HBII_Data_TO_Standard::DatabaseCut(Mod_R620HBII_Data_File::RX_Contacts(), notes);
  }));
  Mod_R150HB_Data_File::AllocateRxContacts(0);
  Mod_R620HBII_Data_File::AllocateRxContacts(0);
}

}  // namespace
