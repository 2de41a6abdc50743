// The R610HB records into the standard tree: the whole tree of a small data set compared node by
// node (depth, name, value, order) with a tree written here from the model's node tables, the
// member lists and their failures, and the key names.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "import/r610hb/r610hb_records.h"
#include "import/r610hb/r610hb_tree.h"
#include "import/standard_tree.h"
#include "platform/utf.h"

namespace {

using namespace Mod_R610HB;
using Mod_R610HB_Data_TO_Standard::Data_TO_Standard;
using Mod_R610HB_Data_TO_Standard::Get_PF_Name;
using Mod_R610HB_Data_TO_Standard::TreeError;

// One line of the flattened tree. Depth together with order is enough to rebuild the nesting, so
// two trees are equal exactly when their lists are.
struct Node {
  int depth;
  std::string name, value;
  bool operator==(const Node&) const = default;
};

// Lets a failed comparison print the node readably, indented by two spaces a level: depth 2 gives
// four spaces, then name=value.
std::ostream& operator<<(std::ostream& o, const Node& n) {
  return o << std::string(static_cast<std::size_t>(n.depth) * 2, ' ') << n.name << "=" << n.value;
}

// The tree as built, depth first.
std::vector<Node> Actual() {
  using namespace Mod_Data_Standard;
  // The walk uses its own stack of node and depth instead of recursion. Whatever is pushed last
  // comes out first, so siblings are pushed from last to first.
  std::vector<Node> out;
  std::vector<std::pair<int32_t, int>> stack;
  // Looks for the last top-level node, the one with neither parent nor next sibling. Going back
  // from it along Prev leaves the first top-level node on top of the stack. With no nodes at all
  // the result is an empty list.
  for (int32_t i = StandardCount - 1; i >= 0; --i)
    if (StandardNodes(i).Parent == -1 && StandardNodes(i).Next == -1) {
      for (int32_t top = i; top != -1; top = StandardNodes(top).Prev) stack.emplace_back(top, 0);
      break;
    }
  while (!stack.empty()) {
    // Copies the pair, since the pop on the next line destroys the stack's own.
    const auto [n, depth] = stack.back();
    stack.pop_back();
    const StandardNode& node = StandardNodes(n);
    out.push_back({depth, Utf::ToU8(node.Name()), Utf::ToU8(node.Value())});
    // Children are linked forwards through Next, with -1 as the end, so they are gathered first
    // and then pushed in reverse to come out in their tree order.
    std::vector<int32_t> children;
    for (int32_t c = node.FirstChild; c != -1; c = StandardNodes(c).Next) children.push_back(c);
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.emplace_back(*it, depth + 1);
  }
  return out;
}

// ---- the expected tree, from the node tables -------------------------------------------

std::string G(double v, int digits) {
  // Fifteen significant digits are the most asked for here; with sign, point and exponent they fit
  // well within 40 characters.
  char buf[40];
  // The digit count decides the text: 0.6 gives "0.6" with 15 digits but 0.59999999999999998 with
  // 17. The g form also drops trailing zeros, so 445.0 becomes "445".
  std::snprintf(buf, sizeof buf, "%.*g", digits, v);
  return buf;
}
std::string Clean(std::u16string_view t) {
  // The order of the two steps matters. In "AB", two spaces and then zero characters, the last
  // character is a zero, so no space is stripped, and the cut at the first zero leaves "AB" with
  // both spaces. Cutting first would lose them.
  std::string s = Utf::ToU8(std::u16string(t));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  const auto z = s.find('\0');
  return z == std::string::npos ? s : s.substr(0, z);
}
template <std::size_t N>
std::string Clean(const FixedText<N>& t) {
  return Clean(t.raw());
}

// Collects the nodes in the order of the calls, so the order of statements in Expected() is itself
// part of what is tested.
struct Expect {
  std::vector<Node> nodes;
  void Add(int d, const std::string& name, const std::string& value = "") { nodes.push_back({d, name, value}); }
  void Num(int d, const std::string& name, long long v) { Add(d, name, std::to_string(v)); }
};

// Values are taken from the live records, while names, depths and order are written out by hand.
// It must therefore run after the records are set and before they change again.
Expect Expected() {
  Expect e;
  const R610HB_DataHead& h = R610HB_Head;
  e.Add(0, "Model", Clean(h.Model));
  // Uses the program's own band text, so this line cannot catch a wrong text; the literal in the
  // spot checks does that.
  e.Add(0, "Band", Mod_R610HB_Load_File_Fun::Get_Band_Text(h.Band));
  e.Add(0, "Version", Clean(h.Version));

  const R610HB_Tone5Data& t5 = h.Tone5;
  e.Add(0, "5Tone");
  // In such a list the first pair fixes the value type and the braced ones are converted to it. A
  // wider field added here could be cut down, so it belongs in a list of its own type or in a Num
  // call.
  for (auto [n, v] : {std::pair{"UncodeAck", t5.UncodeAck}, {"UncodeToneSet", t5.UncodeToneSet},
                      {"UncodeToneCount", t5.UncodeToneCount}, {"UncodeToneLong", t5.UncodeToneLong},
                      {"EncodeDelay", t5.EncodeDelay}, {"EndTM", t5.EndTM}, {"LockOutTM", t5.LockOutTM},
                      {"UncodeResetTime", t5.UncodeResetTime}})
    e.Num(1, n, v);
  for (auto [n, v] : {std::pair{"FirstDelay", t5.FirstDelay}, {"Beep", t5.Beep}, {"ANI_InterChar", t5.ANI_InterChar},
                      {"StopTimeCode", t5.StopTimeCode}, {"StopTime", t5.StopTime}, {"DecodeTime", t5.DecodeTime},
                      {"FirstDelayAfterStop", t5.FirstDelayAfterStop}})
    e.Num(1, n, v);
  e.Add(1, "UncodeTones2", Clean(t5.UncodeTones2));
  for (int i = 0; i < 16; ++i) {
    const R610HB_InfoCode& c = t5.InfoCode[static_cast<std::size_t>(i)];
    // The parent node counts from 1, so InfoCode[2] appears under the value 3. EncInfo further
    // down counts from 0.
    e.Num(1, "InfoCode", i + 1);
    e.Num(2, "CodeType", c.CodeType);
    e.Num(2, "UncodeAck", c.UncodeAck);
    e.Num(2, "ToneCount", c.ToneCount);
    e.Add(2, "Tones", Clean(c.Tones));
    e.Add(2, "ToneShow", Clean(c.ToneShow));
  }
  // Shared by the start, end and numbered entries, whose children are the same; the depth is that
  // of the children, one below the node added before the call.
  auto info = [&](int d, const R610HB_Tone5Info& x) {
    e.Num(d, "ID", x.ID);
    e.Num(d, "Valid", x.Valid);
    e.Num(d, "CodeType", x.CodeType);
    e.Num(d, "ToneSet", x.ToneSet);
    e.Num(d, "ToneCount", x.ToneCount);
    e.Num(d, "ToneLong", x.ToneLong);
    e.Add(d, "Tones", Clean(x.Tones));
    e.Add(d, "ToneShow", Clean(x.ToneShow));
  };
  e.Add(1, "InfoStart");
  info(2, t5.InfoStart);
  e.Add(1, "InfoEnd");
  info(2, t5.InfoEnd);
  for (int i = 0; i < 100; ++i) {
    e.Num(1, "Info", i + 1);
    info(2, t5.Info[static_cast<std::size_t>(i)]);
  }
  e.Add(1, "DefineTS");
  // The codes all have the same node name and no index, so a code's position is known from its
  // order alone.
  for (int16_t c : t5.DefineTS) e.Num(2, "Code", c);

  const R610HB_DTMFData& dt = h.DTMF;
  e.Add(0, "DTMF");
  // Length is the stored number and is not worked out from the text, so a record whose two fields
  // disagree is shown as it is.
  auto code = [&](int d, const R610HB_DTMFCode& c) {
    e.Num(d, "Length", c.Length);
    e.Add(d, "Code", Clean(c.Code));
  };
  for (int i = 0; i < 16; ++i) {
    // Counts from 0, unlike InfoCode and Info above.
    e.Num(1, "EncInfo", i);
    code(2, dt.EncInfo[static_cast<std::size_t>(i)]);
  }
  // Pointers keep the code records from being copied into the list.
  for (auto [n, c] : {std::pair{"EncStart", &dt.EncStart}, {"EncEnd", &dt.EncEnd}, {"Kill", &dt.Kill}, {"Stun", &dt.Stun}}) {
    e.Add(1, n);
    code(2, *c);
  }
  for (auto [n, v] : {std::pair{"InterCode", dt.InterCode}, {"GroupCode", dt.GroupCode}, {"UncodeAck", dt.UncodeAck},
                      {"TM", dt.TM}, {"EncodeDelay", dt.EncodeDelay}, {"DECTM", dt.DECTM}})
    e.Num(1, n, v);
  // The text node stands between two runs of numbers, which is why the loop is split around it.
  e.Add(1, "ID", Clean(dt.ID));
  for (auto [n, v] : {std::pair{"Beep", dt.Beep}, {"ENDTM", dt.ENDTM}, {"LOCKOUTTM", dt.LOCKOUTTM}, {"Speed", dt.Speed},
                      {"PTTID", dt.PTTID}, {"D_Code", dt.D_Code}})
    e.Num(1, n, v);

  const R610HB_Tone2Data& t2 = h.Tone2;
  e.Add(0, "2Tone");
  e.Add(1, "Decode_FirstTone", G(t2.Decode_FirstTone, 15));
  e.Add(1, "Decode_SecondTone", G(t2.Decode_SecondTone, 15));
  for (auto [n, v] : {std::pair{"Decode_ACK", t2.Decode_ACK}, {"Tone1", t2.Tone1}, {"Tone2", t2.Tone2},
                      {"LongTone", t2.LongTone}, {"Interval", t2.Interval}, {"ResetTime", t2.ResetTime},
                      {"Beep", t2.Beep}, {"DecodeType", t2.DecodeType}})
    e.Num(1, n, v);
  for (int i = 0; i < 24; ++i) {
    const R610HB_tone2inf& x = t2.Inf[static_cast<std::size_t>(i)];
    // Counts from 1 once more, while the ID child repeats whatever the record holds.
    e.Num(1, "Inf", i + 1);
    e.Num(2, "ID", x.ID);
    e.Num(2, "Valid", x.Valid);
    e.Add(2, "FirstTone", G(x.FirstTone, 15));
    e.Add(2, "SecondTone", G(x.SecondTone, 15));
    e.Add(2, "ToneShow", Clean(x.ToneShow));
  }

  const R610HB_Option& o = h.Option;
  e.Add(0, "Option");
  for (auto [n, v] : {std::pair{"Beep", o.Beep}, {"DSP", o.DSP}, {"KeyLock", o.KeyLock}, {"AutoPowerOff", o.AutoPowerOff},
                      {"TOT", o.TOT}, {"Language", o.Language}, {"StartDspSet", o.StartDspSet},
                      {"Password", o.Password}, {"Step", o.Step}, {"SQL1", o.SQL1}, {"SQL2", o.SQL2},
                      {"PowerSave", o.PowerSave}, {"VOX", o.VOX}, {"VOX_Delay", o.VOX_Delay}, {"ScanType", o.ScanType},
                      {"MicLevel", o.MicLevel}})
    e.Num(1, n, v);
  // Written out here and not fetched from Get_PF_Name, so a wrong or shifted name there would
  // show. The position is the index into pf: 0 is PF1_S, 5 is PF1_L, 9 is P2_L.
  const char* keys[] = {"PF1_S", "PF2_S", "PF3_S", "P1_S", "P2_S", "PF1_L", "PF2_L", "PF3_L", "P1_L", "P2_L"};
  for (int i = 0; i < 10; ++i) e.Num(1, keys[i], o.pf[static_cast<std::size_t>(i)]);
  for (auto [n, v] :
       {std::pair{"RMV1", o.RMV1}, {"RMV2", o.RMV2}, {"STE_Type", o.STE_Type}, {"STE_Freq", o.STE_Freq},
        {"GroupTalkHold", o.GroupTalkHold}, {"PersonTalkHold", o.PersonTalkHold}, {"PreWave", o.PreWave},
        {"Preamble", o.Preamble}, {"Work_FMCH", o.Work_FMCH}, {"FM_VFO", o.FM_VFO}, {"Work_Zone1", o.Work_Zone1},
        {"Work_Zone2", o.Work_Zone2}, {"FM_En", o.FM_En}, {"Record_En", o.Record_En}, {"FailAlarm", o.FailAlarm},
        {"MonType", o.MonType}, {"Lightness", o.Lightness}, {"AutoBKLightTime", o.AutoBKLightTime}, {"Gps", o.Gps},
        {"MsgRing", o.MsgRing}, {"FreqDis", o.FreqDis}, {"FmMon", o.FmMon}, {"MainState", o.MainState},
        {"SubMode", o.SubMode}, {"TBST", o.TBST}, {"CallRing", o.CallRing}, {"TmZone", o.TmZone},
        {"TalkTips", o.TalkTips}, {"OverVoice", o.OverVoice}, {"VoxHeadset", o.VoxHeadset}})
    e.Num(1, n, v);
  e.Add(1, "Start_Char", Clean(o.Start_Char));
  e.Add(1, "Password_Char", Clean(o.Password_Char));
  for (auto [n, v] : {std::pair{"Voice_Note", o.Voice_Note}, {"SqOnVoice", o.SqOnVoice}, {"IdleWait", o.IdleWait},
                      {"MissCallFilter", o.MissCallFilter}, {"Boot_Sound", o.Boot_Sound},
                      {"TalkOverPoint", o.TalkOverPoint}, {"MaxVol", o.MaxVol}})
    e.Num(1, n, v);
  for (auto [n, v] : {std::pair{"DigiStunKillEn", o.DigiStunKillEn}, {"RemoteMoniEn", o.RemoteMoniEn},
                      {"GpsReplyEn", o.GpsReplyEn}, {"ContactOutSetEn", o.ContactOutSetEn}})
    e.Num(1, n, v);
  e.Add(1, "Start_Char2", Clean(o.Start_Char2));
  for (auto [n, v] : {std::pair{"PfLongTime", o.PfLongTime}, {"VolNoteEn", o.VolNoteEn}, {"AutoRepeater", o.AutoRepeater},
                      {"AutoRepeaterB", o.AutoRepeaterB}, {"BookOwnId", o.BookOwnId}, {"DigiMoni", o.DigiMoni},
                      {"AprsUpDate", o.AprsUpDate}})
    e.Num(1, n, v);
  e.Add(1, "AprsTxFreq", G(o.AprsTxFreq, 15));
  for (auto [n, v] : {std::pair{"ManDownWait", o.ManDownWait}, {"AnaHoldTime", o.AnaHoldTime}, {"DateDisKind", o.DateDisKind}})
    e.Num(1, n, v);
  // These fields are floats, so seven digits are asked for. 480.1 held as a float would print as
  // 480.100006103516 with 15 digits, and as 480.1 with seven.
  for (int i = 0; i < 4; ++i) e.Add(1, "VfoScanFreq" + std::to_string(i), G(o.VfoScanFreq[static_cast<std::size_t>(i)], 7));
  for (auto [n, v] :
       {std::pair{"UhfAutoRep", o.UhfAutoRep}, {"VhfAutoRep", o.VhfAutoRep}, {"CurTalkPathHold", o.CurTalkPathHold},
        {"PriZoneA", o.PriZoneA}, {"PriZoneB", o.PriZoneB}, {"EnSoundEffect", o.EnSoundEffect},
        {"MsgOacsuSet", o.MsgOacsuSet}, {"DigiMoniCc", o.DigiMoniCc}, {"DigiMoniId", o.DigiMoniId},
        {"DigiMoniSlot", o.DigiMoniSlot}, {"LastCallDis", o.LastCallDis}, {"EarMaxVol", o.EarMaxVol},
        {"GpsTextUsed", o.GpsTextUsed}, {"RecordDelay", o.RecordDelay}, {"CallModeDisKind", o.CallModeDisKind},
        {"CallSignRedDis", o.CallSignRedDis}, {"MeasurePeriod", o.MeasurePeriod},
        {"MenuDisWorkContact", o.MenuDisWorkContact}, {"KeyVoiceSet", o.KeyVoiceSet}, {"DisUnitSet", o.DisUnitSet},
        {"Knob_Lock", o.Knob_Lock}, {"Keyboard_Lock", o.Keyboard_Lock}, {"SideKey_Lock", o.SideKey_Lock},
        {"TxLastCallDis", o.TxLastCallDis}, {"ForcedLock", o.ForcedLock}, {"SmsFormat", o.SmsFormat}})
    e.Num(1, n, v);
  // A separate record in memory, but its nodes follow directly under Option, with no parent of
  // their own.
  const R610HB_Optional_Ex& x = R610HB_OptionEx;
  for (auto [n, v] : {std::pair{"StartChUse", x.StartChUse}, {"StartZone1", x.StartZone1}, {"StartZone2", x.StartZone2},
                      {"StartCurChan1", x.StartCurChan1}, {"StartCurChan2", x.StartCurChan2},
                      {"LastHeardChanSet", x.LastHeardChanSet}})
    e.Num(1, n, v);

  const R610HB_alert_Information& a = h.Alert;
  e.Add(0, "Alert");
  for (auto [n, v] :
       {std::pair{"AnaKind", a.AnaKind}, {"ToneType", a.ToneType}, {"Tone_ID", a.Tone_ID}, {"Time", a.Time},
        {"Tx_Time", a.Tx_Time}, {"Rx_Time", a.Rx_Time}, {"AnaChan", a.AnaChan}, {"Set", a.Set}, {"Cycle", a.Cycle},
        {"DigiKind", a.DigiKind}, {"DigiChan", a.DigiChan}, {"Digi_Time", a.Digi_Time}, {"Digi_Tx_Time", a.Digi_Tx_Time},
        {"Digi_Rx_Time", a.Digi_Rx_Time}, {"Digi_Set", a.Digi_Set}, {"Digi_Cycle", a.Digi_Cycle},
        {"AloneTime", a.AloneTime}, {"AloneProTime", a.AloneProTime}, {"AloneAck", a.AloneAck},
        {"DigiAlarmRevEn", a.DigiAlarmRevEn}})
    e.Num(1, n, v);
  // The contact inside the alarm record gets no node of its own; its two fields join the others at
  // depth 1, under names that differ from the members.
  e.Num(1, "CallCode", a.AlarmContact.Code);
  e.Num(1, "CallType", a.AlarmContact.Call_Type);

  // One parent holds three lists in a row: four Q_Call, 32 S_Content and 18 OneKeys entries,
  // numbered from 0 and written whether or not they are in use.
  e.Add(0, "OneKey");
  for (int i = 0; i < 4; ++i) {
    e.Num(1, "Q_Call", i);
    e.Num(2, "Kind", h.Q_Call[static_cast<std::size_t>(i)].Kind);
    e.Num(2, "Call_ID", h.Q_Call[static_cast<std::size_t>(i)].Call_ID);
  }
  for (int i = 0; i < 32; ++i) {
    const R610HB_StatusInformation& s = h.S_Content[static_cast<std::size_t>(i)];
    e.Num(1, "S_Content", i);
    e.Num(2, "Valid", s.Valid);
    e.Num(2, "ID", s.ID);
    e.Add(2, "Content", Clean(s.Content));
  }
  for (int i = 0; i < 18; ++i) {
    const R610HB_OneKeys& k = h.OneKeys[static_cast<std::size_t>(i)];
    e.Num(1, "OneKeys", i);
    // The cast on the first value makes this a list of int32_t, so a CallList such as 9999 is not
    // squeezed into the type of Kind.
    for (auto [n, v] : {std::pair{"Kind", static_cast<int32_t>(k.Kind)}, {"MenuType", k.MenuType}, {"CallAttr", k.CallAttr},
                        {"CallList", k.CallList}, {"CallKind", k.CallKind}, {"Content_ID", k.Content_ID}})
      e.Num(2, n, v);
  }

  e.Add(0, "Channel");
  for (std::size_t i = 0; i < R610HB_CHs.size(); ++i) {
    const R610HB_ChannelData& c = R610HB_CHs[i];
    // Zero and negative both count as unused and anything above zero as used: the sample's -3 is
    // left out and its 2 is kept, with 2 as the text of its Valid node.
    if (c.Valid <= 0) continue;
    // The node's value is the slot index, the ID child the stored number. The two can differ, as 0
    // and 77 do in the sample.
    e.Num(1, "CH", static_cast<long long>(i));
    e.Num(2, "ID", c.ID);
    e.Num(2, "Valid", c.Valid);
    e.Add(2, "RX_Fre", G(c.RX_Fre, 15));
    e.Num(2, "Dup", c.Dup);
    e.Add(2, "Offset_Fre", G(c.Offset_Fre, 15));
    for (auto [n, v] : {std::pair{"Type", c.Type}, {"Power", c.Power}, {"WN", c.WN}, {"Invert", c.Invert}, {"OVIE", c.OVIE},
                        {"OacsuSet", c.OacsuSet}, {"TalkAround", c.TalkAround}, {"Dec_Type", c.Dec_Type},
                        {"Dec_CTCSS", c.Dec_CTCSS}, {"Dec_DCS", c.Dec_DCS}, {"Enc_Type", c.Enc_Type},
                        {"Enc_CTCSS", c.Enc_CTCSS}, {"Enc_DCS", c.Enc_DCS}, {"Define_CTCSS", c.Define_CTCSS}})
      e.Num(2, n, v);
    e.Num(2, "Call_ID", c.Call_ID);
    for (auto [n, v] : {std::pair{"Own_ID", c.Own_ID}, {"Ptt_ID", c.Ptt_ID}, {"RepLock", c.RepLock}, {"SQLCON", c.SQLCON},
                        {"ScanList", c.ScanList}, {"GroupID", c.GroupID}, {"RPGA", c.RPGA},
                        {"RPGRCODE_2T", c.RPGRCODE_2T}, {"RPGRCODE_5T", c.RPGRCODE_5T}, {"DTMFCode", c.DTMFCode},
                        {"CC", c.CC}, {"Slot", c.Slot}, {"TDMA", c.TDMA}, {"TRUNK", c.TRUNK}, {"BS_Mode", c.BS_Mode},
                        {"EMG_Key", c.EMG_Key}, {"Alone", c.Alone}, {"EMG_Kind", c.EMG_Kind}})
      e.Num(2, n, v);
    e.Add(2, "Name", Clean(c.Name));
    e.Num(2, "R2ToneDecGroup", c.R2ToneDecGroup);
    for (auto [n, v] : {std::pair{"link_measure", c.link_measure}, {"simplex", c.simplex},
                        {"DigiAprsUpDate", c.DigiAprsUpDate}, {"DigiAprsUpNum", c.DigiAprsUpNum}, {"rec_only", c.rec_only}})
      e.Num(2, n, v);
  }
  e.Add(0, "Person");
  for (std::size_t i = 0; i < R610HB_Persons.size(); ++i) {
    const R610HB_SelfCodeData& p = R610HB_Persons[i];
    if (p.Valid <= 0) continue;
    e.Num(1, "PC", static_cast<long long>(i));
    e.Num(2, "ID", p.ID);
    e.Num(2, "Valid", p.Valid);
    e.Num(2, "Code", p.Code);
    e.Num(2, "CC", p.CC);
    e.Add(2, "Name", Clean(p.Name));
  }
  e.Add(0, "Zones");
  for (std::size_t i = 0; i < R610HB_Zones.size(); ++i) {
    const R610HB_Zone& z = R610HB_Zones[i];
    if (z.Valid <= 0) continue;
    e.Num(1, "Zone", static_cast<long long>(i));
    e.Num(2, "ID", z.ID);
    e.Num(2, "Valid", z.Valid);
    e.Num(2, "CHs", z.CHs);
    // Members sit one level below CHs. The stored count decides how many there are: a member of -1
    // within it is written like any other, and a negative count gives none. The count must not
    // exceed the array.
    for (int j = 0; j < z.CHs; ++j) e.Num(3, "CH_Index", z.CH_Index[static_cast<std::size_t>(j)]);
    e.Num(2, "CurWorkCH", z.CurWorkCH);
    e.Num(2, "CurWorkCH_Sub", z.CurWorkCH_Sub);
    e.Add(2, "ZoneName", Clean(z.ZoneName));
  }
  e.Add(0, "Scans");
  for (std::size_t i = 0; i < R610HB_Scans.size(); ++i) {
    const R610HB_ScanList& s = R610HB_Scans[i];
    if (s.Valid <= 0) continue;
    e.Num(1, "Scan", static_cast<long long>(i));
    e.Num(2, "ID", s.ID);
    e.Num(2, "Valid", s.Valid);
    e.Add(2, "Name", Clean(s.Name));
    // A node with no value of its own that groups the settings one level deeper; the Name before
    // it and the CHs after it stay at depth 2.
    e.Add(2, "ScanSet");
    for (auto [n, v] : {std::pair{"Scn_Mode", static_cast<int>(s.Scn_Mode)}, {"Scn_PriorityCh", s.Scn_PriorityCh},
                        {"Scn_PriorityCH1", s.Scn_PriorityCH1}, {"Scn_PriorityCH2", s.Scn_PriorityCH2},
                        {"Scn_RevertCh", s.Scn_RevertCh}, {"Scn_LookBackTimeA", s.Scn_LookBackTimeA},
                        {"Scn_LookBackTimeB", s.Scn_LookBackTimeB}, {"Scn_DropoutDelay", s.Scn_DropoutDelay},
                        {"Scn_DwellTime", s.Scn_DwellTime}})
      e.Num(3, n, v);
    e.Num(2, "CHs", s.CHs);
    // A member gives two nodes, channel before zone, so the sample's two members come out as 10,
    // 1, 11, 2.
    for (int j = 0; j < s.CHs; ++j) {
      e.Num(3, "CH_Index", s.CH_Index[static_cast<std::size_t>(j)]);
      e.Num(3, "Zone_Index", s.Zone_Index[static_cast<std::size_t>(j)]);
    }
  }
  e.Add(0, "CBs");
  for (std::size_t i = 0; i < R610HB_CBs.size(); ++i) {
    const R610HB_CommunicationUnit& c = R610HB_CBs[i];
    if (c.Valid <= 0) continue;
    e.Num(1, "CB", static_cast<long long>(i));
    e.Num(2, "ID", c.ID);
    e.Num(2, "Valid", c.Valid);
    e.Add(2, "CallID", Clean(c.CallID));
    e.Num(2, "Num", c.Num);
    e.Add(2, "CBName", Clean(c.CBName));
  }
  // Takes a pointer and a count so that one body serves both contact lists, which need not have
  // the same container type.
  auto contacts = [&](const char* kind, const char* node, const R610HB_Contact* list, std::size_t n) {
    // Added before the loop, so a list without a valid contact still has its parent node.
    e.Add(0, kind);
    for (std::size_t i = 0; i < n; ++i) {
      const R610HB_Contact& c = list[i];
      if (c.Valid <= 0) continue;
      e.Num(1, node, static_cast<long long>(i));
      e.Num(2, "ID", c.ID);
      e.Num(2, "Valid", c.Valid);
      e.Num(2, "Call_Type", c.Call_Type);
      e.Add(2, "Name", Clean(c.Name));
      e.Add(2, "City", Clean(c.City));
      e.Num(2, "Code", c.Code);
      e.Num(2, "Ring", c.Ring);
      e.Add(2, "CallSign", Clean(c.CallSign));
      e.Add(2, "Prov", Clean(c.Prov));
      e.Add(2, "Country", Clean(c.Country));
      e.Add(2, "Remarks", Clean(c.Remarks));
      e.Num(2, "MyFriend", c.MyFriend);
    }
  };
  contacts("Contacts", "Contact", R610HB_Contacts.data(), R610HB_Contacts.size());
  contacts("RX_Contacts", "RX_Contact", R610HB_RX_Contacts.data(), R610HB_RX_Contacts.size());
  e.Add(0, "PreSMSs");
  for (std::size_t i = 0; i < R610HB_PreSMSs.size(); ++i)
    if (R610HB_PreSMSs[i].Valid > 0) {
      e.Num(1, "PreSMS", static_cast<long long>(i));
      e.Num(2, "ID", R610HB_PreSMSs[i].ID);
      e.Num(2, "Valid", R610HB_PreSMSs[i].Valid);
      e.Add(2, "Context", Clean(R610HB_PreSMSs[i].Context));
    }
  e.Add(0, "FMDadas");
  for (std::size_t i = 0; i < R610HB_FMs.size(); ++i)
    if (R610HB_FMs[i].Valid > 0) {
      e.Num(1, "FM", static_cast<long long>(i));
      e.Num(2, "ID", R610HB_FMs[i].ID);
      e.Num(2, "Valid", R610HB_FMs[i].Valid);
      e.Num(2, "Scan", R610HB_FMs[i].Scan);
      e.Add(2, "RxFre", G(R610HB_FMs[i].RxFre, 15));
    }
  e.Add(0, "GCall_List");
  for (std::size_t i = 0; i < R610HB_GCalls.size(); ++i) {
    const R610HB_GCall_List& g = R610HB_GCalls[i];
    if (g.Valid <= 0) continue;
    e.Num(1, "GCall", static_cast<long long>(i));
    e.Num(2, "ID", g.ID);
    e.Num(2, "Valid", g.Valid);
    e.Add(2, "G_Name", Clean(g.G_Name));
    e.Num(2, "G_Count", g.G_Count);
    // Entries of -1 inside the count are written too; nothing is skipped or closed up.
    for (int j = 0; j < g.G_Count; ++j) e.Num(3, "ContactID", g.G_Call[static_cast<std::size_t>(j)]);
  }
  e.Add(0, "EMG_Codes");
  // No Valid check here: the table is of fixed size, and its 32 entries appear even after a plain
  // clear.
  for (std::size_t i = 0; i < 32; ++i) {
    e.Num(1, "EMG_Code", static_cast<long long>(i));
    e.Num(2, "Code_N", R610HB_EMG_Codes[i].Code_N);
    e.Num(2, "Code_E", R610HB_EMG_Codes[i].Code_E);
  }
  e.Add(0, "AutoRepFreqs");
  // Here the index is the node's name and the frequency its value, so the sample's last entry
  // reads 249 = 0.6 without any child nodes.
  for (std::size_t i = 0; i < 250; ++i) e.Add(1, std::to_string(i), G(R610HB_AutoRepFreqs[i], 15));
  e.Add(0, "Tone2_Decodes");
  for (std::size_t i = 0; i < 16; ++i) {
    const R610HB_Tone2_Decode& t = R610HB_Tone2_Decodes[i];
    // Though the table has a fixed 16 places, unused ones are left out, in contrast to the two
    // tables before it.
    if (t.Valid <= 0) continue;
    e.Num(1, "Tone2_Decode", static_cast<long long>(i));
    e.Num(2, "ID", t.ID);
    e.Num(2, "Valid", t.Valid);
    e.Add(2, "FirstTone", G(t.FirstTone, 15));
    e.Add(2, "SecondTone", G(t.SecondTone, 15));
    e.Num(2, "Decode_ACK", t.Decode_ACK);
    e.Add(2, "ToneShow", Clean(t.ToneShow));
  }
  e.Add(0, "Opt_ToneTip");
  // The three sequences are passed by address and come in the order S, E, O; numbering starts
  // again at 0 for each of them.
  for (auto [n, seq] : {std::pair{"S", &R610HB_ToneTips.S}, {"E", &R610HB_ToneTips.E}, {"O", &R610HB_ToneTips.O}})
    for (std::size_t i = 0; i < 5; ++i) {
      e.Num(1, n, static_cast<long long>(i));
      e.Num(2, "Freq", (*seq)[i].Freq);
      e.Num(2, "Time", (*seq)[i].Time);
    }
  e.Add(0, "GpsExampleText", Clean(R610HB_GpsExampleText));
  e.Add(0, "AutoRepFreq");
  for (std::size_t i = 0; i < 4; ++i) e.Add(1, std::to_string(i), G(R610HB_AutoRepFreq4[i], 15));
  const R610HB_APRS_Information& p = R610HB_APRS;
  e.Add(0, "APRS");
  e.Num(1, "AprsTxSpace", p.AprsTxSpace);
  e.Num(1, "AprsFixTime", p.AprsFixTime);
  e.Num(1, "AprsTxPower", p.AprsTxPower);
  for (auto [n, v] : {std::pair{"FixPoinsion", p.FixPoinsion}, {"LatiDegree", p.LatiDegree}, {"LatiMinInt", p.LatiMinInt},
                      {"LatiMinMark", p.LatiMinMark}, {"LatiKind", p.LatiKind}, {"LongtiDegree", p.LongtiDegree},
                      {"LongtiMinInt", p.LongtiMinInt}, {"LongtiMinMark", p.LongtiMinMark}, {"LongtiKind", p.LongtiKind}})
    e.Num(1, n, v);
  e.Num(1, "DigiUpAttr", p.DigiUpAttr);
  e.Num(1, "DigiAprsSlot", p.DigiAprsSlot);
  e.Num(1, "DigiUpId", p.DigiUpId);
  // The index becomes part of the name, DigiUpChan0 to DigiUpChan7, so these eight can be told
  // apart without looking at their order.
  for (int i = 0; i < 8; ++i) e.Num(1, "DigiUpChan" + std::to_string(i), p.DigiUpChan[static_cast<std::size_t>(i)]);
  return e;
}

class R610HBTreeTest : public ::testing::Test {
 protected:
  // The received contacts need their full size before the tree is built, as a list of size zero
  // makes the builder throw. Model, band and version are set after the clearing so that it cannot
  // wipe them.
  void SetUp() override {
    AllocateRxContacts(200000);
    ClearRecords();
    R610HB_Head.Model.Set(std::string_view("R610HBE"));
    R610HB_Head.Band = 3;
    R610HB_Head.Version.Set(std::string_view("V101"));
  }
  void TearDown() override { AllocateRxContacts(0); }
};

// Fills first and last slots, signed and unsigned extremes and half-filled texts, so that a loop
// ending one too early or a wrong number format changes the tree.
void SampleData() {
  // Must come out as 255 and not as -1, while the next field must keep its minus sign.
  R610HB_Head.Tone5.UncodeToneLong = 255;
  R610HB_Head.Tone5.FirstDelay = -1;
  R610HB_Head.Tone5.UncodeTones2.Set(std::string_view("12345"));
  // Two spaces followed by zero characters: the spaces are part of the text and must survive as
  // "AB" plus two spaces.
  R610HB_Head.Tone5.InfoCode[2].Tones.c = {u'A', u'B', u' ', u' '};   // then zero characters
  R610HB_Head.Tone5.Info[99].ToneShow[0] = u'A';
  R610HB_Head.Tone5.Info[99].ToneShow[1] = u'B';   // AB, then zero characters
  R610HB_Head.Tone5.DefineTS[15] = 7;
  R610HB_Head.DTMF.Kill.Code.Set(std::string_view("123"));
  R610HB_Head.DTMF.Kill.Length = 3;
  R610HB_Head.Tone2.Inf[23].FirstTone = 1000.5;
  R610HB_Head.Option.pf = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  R610HB_Head.Option.AprsTxFreq = 445;
  R610HB_Head.Option.VfoScanFreq[1] = 145.5F;
  R610HB_Head.Option.SmsFormat = 4;
  R610HB_OptionEx.LastHeardChanSet = 6;
  R610HB_Head.Alert.AlarmContact.Code = 1234567;
  R610HB_Head.Alert.AlarmContact.Call_Type = 1;
  R610HB_Head.OneKeys[17].CallList = 9999;

  // Wipes the defaults that the clearing gave this channel, so its fields are zero except for
  // those set below.
  R610HB_CHs[0] = {};
  R610HB_CHs[0].ID = 77;   // the record node carries the index, the child the ID
  R610HB_CHs[0].Valid = 1;
  R610HB_CHs[0].RX_Fre = 438.5;
  R610HB_CHs[0].Name.Set(std::string_view("AB"));
  R610HB_CHs[0].rec_only = 1;
  // Slots 1 and 2 try both ways of being unused, zero and negative; neither may produce a node.
  R610HB_CHs[1].Valid = 0;
  R610HB_CHs[2].Valid = -3;
  R610HB_CHs[4001].ID = 4002;
  R610HB_CHs[4001].Valid = 2;
  R610HB_Persons[249] = {250, 1, 3101234, 1, {}, {}, {}};
  R610HB_Zones[5].Valid = 1;
  R610HB_Zones[5].CHs = 3;
  // Zeroes the member array, so with a count of 3 and the -1 set next the member nodes read 0, -1,
  // 0.
  R610HB_Zones[5].CH_Index = {};
  R610HB_Zones[5].CH_Index[1] = -1;
  R610HB_Zones[6].Valid = 1;
  // A negative count is accepted here: the zone keeps its node and its CHs child says -5, but
  // there are no member nodes.
  R610HB_Zones[6].CHs = -5;
  R610HB_Scans[0].Valid = 1;
  R610HB_Scans[0].CHs = 2;
  R610HB_Scans[0].CH_Index[0] = 10;
  R610HB_Scans[0].Zone_Index[0] = 1;
  R610HB_Scans[0].CH_Index[1] = 11;
  R610HB_Scans[0].Zone_Index[1] = 2;
  R610HB_Scans[0].Scn_LookBackTimeA = 20;
  R610HB_CBs[127].Valid = 1;
  R610HB_CBs[127].CallID.Set(std::string_view("12345"));
  R610HB_Contacts[9999].Valid = 1;
  R610HB_Contacts[9999].Code = 16777215;
  R610HB_RX_Contacts[199999].Valid = 1;
  R610HB_RX_Contacts[199999].MyFriend = 1;
  R610HB_PreSMSs[3].Valid = 1;
  R610HB_PreSMSs[3].Context.Set(std::string_view("hello"));
  R610HB_FMs[100].Valid = 1;
  R610HB_FMs[100].RxFre = 98.5;
  R610HB_GCalls[1].Valid = 1;
  R610HB_GCalls[1].G_Count = 2;
  R610HB_GCalls[1].G_Call[0] = 4;
  // Inside the count of 2, so it has to appear as a ContactID node with the value -1.
  R610HB_GCalls[1].G_Call[1] = -1;
  R610HB_EMG_Codes[31] = {65535, 12};
  // Has no exact binary form, so it shows whether the value is rounded to 15 digits before it is
  // written.
  R610HB_AutoRepFreqs[249] = 0.6;
  R610HB_Tone2_Decodes[15].Valid = 1;
  R610HB_Tone2_Decodes[15].SecondTone = 1200;
  R610HB_ToneTips.O[4] = {880, 100};
  R610HB_GpsExampleText.Set(std::string_view("gps"));
  R610HB_AutoRepFreq4 = {136, 174, 400, 480};
  R610HB_APRS.DigiUpChan[7] = 4002;
  R610HB_APRS.DigiUpId = 1;
}

TEST_F(R610HBTreeTest, TheTreeHasEveryNodeOfTheTablesInOrder) {
  SampleData();
  Data_TO_Standard();
  const std::vector<Node> actual = Actual();
  const std::vector<Node> expected = Expected().nodes;
  // Lengths are compared first so that the indexes below stay within both lists; the loop then
  // stops at the first node that differs and gives its number.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) ASSERT_EQ(actual[i], expected[i]) << "node " << i;

  // 26 top-level nodes; spot checks of the value texts the tables ask for.
  int tops = 0;
  for (const Node& n : actual) tops += n.depth == 0;
  EXPECT_EQ(tops, 26);
  // Looks for a node by depth, name and value wherever it stands. The literals passed to it do not
  // go through G, Clean or Get_Band_Text, so they also guard against an error that both trees
  // would share.
  auto find = [&](int depth, const std::string& name, const std::string& value) {
    for (const Node& n : actual)
      if (n.depth == depth && n.name == name && n.value == value) return true;
    return false;
  };
  EXPECT_TRUE(find(0, "Band", "UHF {Rx(400-480MHz) Tx(430-440MHz)} VHF {Rx(136-174MHz) Tx(144-146 MHz)}"));
  EXPECT_TRUE(find(1, "CH", "0"));
  EXPECT_TRUE(find(2, "ID", "77"));
  EXPECT_TRUE(find(1, "CH", "4001"));
  EXPECT_TRUE(find(2, "RX_Fre", "438.5"));
  EXPECT_TRUE(find(1, "VfoScanFreq1", "145.5"));
  EXPECT_TRUE(find(1, "UncodeToneLong", "255"));
  EXPECT_TRUE(find(1, "FirstDelay", "-1"));
  EXPECT_TRUE(find(2, "Tones", "AB  "));
  EXPECT_TRUE(find(2, "ToneShow", "AB"));
  EXPECT_TRUE(find(1, "P2_L", "9"));
  EXPECT_TRUE(find(1, "AprsTxFreq", "445"));
  EXPECT_TRUE(find(1, "CallCode", "1234567"));
  EXPECT_TRUE(find(1, "249", "0.6"));
  EXPECT_TRUE(find(0, "GpsExampleText", "gps"));
}

// With nothing marked valid, the tree consists of the head, the fixed tables and childless parents
// for the lists.
TEST_F(R610HBTreeTest, AnEmptySetStillHasEveryKindNodeAndTheFixedTables) {
  Data_TO_Standard();
  const std::vector<Node> actual = Actual();
  EXPECT_EQ(actual, Expected().nodes);
  for (const char* kind : {"Channel", "Person", "Zones", "Scans", "CBs", "Contacts", "RX_Contacts", "PreSMSs", "FMDadas",
                           "GCall_List", "Tone2_Decodes"}) {
    // Finds the node by name; a result below zero means there is none, and the assertion then
    // names the kind.
    const int32_t id = Mod_Data_Standard::FindName(std::string_view(kind));
    ASSERT_GE(id, 0) << kind;
  }
  // Twice on the same records gives the same tree.
  Data_TO_Standard();
  EXPECT_EQ(Actual(), actual);
}

// The builder has to write the members it can reach and then throw, without cutting the count down
// silently. The number of member nodes left behind shows how far it got.
TEST_F(R610HBTreeTest, MemberCountsBeyondTheirListsFailAfterTheMembersThatExist) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, because the lambdas below capture nothing and work on
    // the global records.
    void (*set)();
    int members;   // member nodes added before the failure
  };
  // A scan member gives two nodes, so a full list of 50 makes 100. The zone count -32768 must fail
  // although -5 passes in the sample: it is the lowest 16-bit number, and one less no longer fits
  // in 16 bits.
  const Case cases[] = {
      {"zone 251", [] { R610HB_Zones[0].Valid = 1, R610HB_Zones[0].CHs = 251; }, 250},
      {"zone -32768", [] { R610HB_Zones[0].Valid = 1, R610HB_Zones[0].CHs = -32768; }, 0},
      {"scan 51", [] { R610HB_Scans[0].Valid = 1, R610HB_Scans[0].CHs = 51; }, 100},
      {"group 65", [] { R610HB_GCalls[0].Valid = 1, R610HB_GCalls[0].G_Count = 65; }, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the bad count of the case before, which would otherwise make the builder throw in
    // place of the new one.
    ClearRecords();
    c.set();
    EXPECT_THROW(Data_TO_Standard(), TreeError);
    int members = 0;
    // Goes through the node array directly and not through Actual(), since the exception leaves a
    // half-built tree. The three names cover zones, scans and groups, and a case fills just one of
    // these.
    for (int32_t i = 0; i < Mod_Data_Standard::StandardCount; ++i) {
      const std::string name = Utf::ToU8(std::u16string(Mod_Data_Standard::StandardNodes(i).Name()));
      members += name == "CH_Index" || name == "Zone_Index" || name == "ContactID";
    }
    EXPECT_EQ(members, c.members);
  }
}

// A list of size zero is an error and does not count as an empty list: with 200000 free slots the
// same call succeeds.
TEST_F(R610HBTreeTest, AnRxContactListWithoutBoundsFails) {
  AllocateRxContacts(0);
  EXPECT_THROW(Data_TO_Standard(), TreeError);
}

// Needs no records and so no fixture. Indexes just outside the ten keys, 10 and -1, give an empty
// name and do not throw.
TEST(R610HBTree, KeyNames) {
  const std::pair<int32_t, const char*> cases[] = {{0, "PF1_S"}, {3, "P1_S"}, {5, "PF1_L"}, {9, "P2_L"}, {10, ""}, {-1, ""}};
  for (const auto& [i, name] : cases) EXPECT_EQ(Get_PF_Name(i), name) << i;
}

}  // namespace
