/*
 * Turns the filled R610HB records into the node tree of the standard data form. Tree() works out
 * once which fields each node shows and in what order, mostly from the node lists shared with the
 * sibling models. Data_TO_Standard then clears the standard tree and appends one top node after
 * another, leaving sections with nested or counted members to the small functions above it. The
 * records must have been filled beforehand, as nothing here reads a file. A member count that does
 * not fit ends the work with a TreeError, and nodes added up to then are not removed here.
 */
#include "import/r610hb/r610hb_tree.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "import/r610hb/r610hb_records.h"
#include "import/record_nodes.h"
#include "import/sibling/sibling_nodes.h"
#include "import/sibling/sibling_tree.h"
#include "import/sibling/sibling_names.h"
#include "import/standard_tree.h"
#include "model/conversions.h"
#include "platform/utf.h"

namespace Mod_R610HB_Data_TO_Standard {

namespace {

using namespace Mod_R610HB;
using Mod_Data_Standard::AppendFieldNodes;
using Mod_Data_Standard::AppendRecordNode;
using StoredForm::Field;
using StoredForm::Layout;
using StoredForm::LayoutOf;
using Fields = std::vector<Field>;

// ---- the tree's choice of fields, taken from the one description of each record -----------

const Field& FieldOf(const Layout& l, std::string_view name) {
  // Compares the text of the names and returns a reference into the layout, not a copy. A name
  // that is not found is a mistake in the lists below, not in the user's data, hence a
  // logic_error; it shows at the first call of Tree().
  for (const Field& f : l.fields)
    if (name == f.name) return f;
  throw std::logic_error(std::string("no field ") + std::string(name) + " in " + l.name);
}

// The result follows the order of the names given, not that of the record, so the list passed in
// fixes the order of the nodes.
Fields Pick(const Layout& l, std::initializer_list<const char*> names) {
  Fields out;
  for (const char* n : names) out.push_back(FieldOf(l, n));
  return out;
}

// Every field except the named ones, in stored order.
Fields Except(const Layout& l, std::initializer_list<std::string_view> names) {
  // Works the other way round from Pick: a field added to the record later appears in the tree by
  // itself. A name that matches nothing is passed over silently, where Pick would throw.
  Fields out;
  for (const Field& f : l.fields) {
    bool skip = false;
    for (std::string_view n : names) skip = skip || n == f.name;
    if (!skip) out.push_back(f);
  }
  return out;
}

// Field `inner` of the nested record field `outer`, under another node name.
Field Nested(const Layout& l, const char* outer, const char* inner, const char* nodeName) {
  // The inner offset counts from the start of the nested record, so the outer one is added: an
  // inner field at 4 in a record placed at 40 ends up at 44. The outer field must describe a
  // nested record, since its sub layout is dereferenced without a test.
  const Field& o = FieldOf(l, outer);
  Field f = FieldOf(*o.sub, inner);
  f.offset += o.offset;
  f.name = nodeName;
  return f;
}

// A node list of the sections every sibling tree lays out alike (Sibling::NodeLists), over
// R610HB's record of the section.
template <std::size_t N>
Fields Shared(const Field (&nodes)[N]) {
  return Fields(nodes, nodes + N);
}
// Both overloads return a copy in a vector, so a caller can append fields of this model without
// touching the shared list.
Fields Shared(Sibling::Nodes nodes) { return Fields(nodes.begin(), nodes.end()); }

// One element of an array field as a single field of its own name.
Field Element(const Field& array, uint32_t i, const char* name) {
  // With a stride of 2, element 3 lies 6 bytes after the start of the array. Setting count to 1
  // makes the copy a single value. The index is not checked here, so the caller has to keep it
  // below the array's count.
  Field f = array;
  f.offset += i * array.stride;
  f.count = 1;
  f.name = name;
  return f;
}

// A record is split into several lists where other nodes must come between its fields: the pf
// entries between optionA and optionB, the channel members between zoneHead and zoneTail. Array
// members are kept as a single Field, because their count and stride are needed later.
struct TreeFields {
  Fields tone5Head, infoCode, tone5Info;
  Field defineTS;
  Fields dtmfCode, dtmfSettings, dtmfC;
  Fields tone2Head, tone2Inf;
  Fields optionA, optionB, optionEx;
  Field pf;
  Fields alert, qCall, sContent, oneKeys;
  Fields channel, person, zoneHead, zoneTail, scanHead, scanSet, cb, contact, preSms, fm, gcallHead, emg, tone2Dec,
      toneTip, aprs;
  Field zoneMember, scanMemberCh, scanMemberZone, gcallMember;
};

// Built at the first call and kept for the life of the program; the language guarantees that
// concurrent first calls build it once. If a name lookup throws, nothing is kept and the next call
// tries again.
const TreeFields& Tree() {
  static const TreeFields t = [] {
    TreeFields t;
    using namespace Sibling::NodeLists;
    t.tone5Head = Shared(kTone5Head<R610HB_Tone5Data>);
    // This node is not part of the shared head list, so it is added behind it.
    t.tone5Head.push_back(kUncodeTones2<R610HB_Tone5Data>[0]);
    t.infoCode = Shared(Sibling::kInfoCodeNodes);
    t.tone5Info = Shared(kTone5Code<R610HB_Tone5Info>);
    t.defineTS = kDefineTS<R610HB_Tone5Data>;

    t.dtmfCode = Shared(kDtmfCode<R610HB_DTMFCode>);
    t.dtmfSettings = Shared(kDtmfTail<R610HB_DTMFData>);

    t.tone2Head = Shared(kTone2Head<R610HB_Tone2Data>);
    t.tone2Inf = Shared(kTone2Inf<R610HB_tone2inf>);

    const Layout& op = LayoutOf<R610HB_Option>();
    // Stops at MicLevel because the pf entries follow as nodes of their own, which Options() adds
    // between the two lists.
    t.optionA = Pick(op, {"Beep", "DSP", "KeyLock", "AutoPowerOff", "TOT", "Language", "StartDspSet", "Password",
                          "Step", "SQL1", "SQL2", "PowerSave", "VOX", "VOX_Delay", "ScanType", "MicLevel"});
    t.pf = FieldOf(op, "pf");
    // This is the order of the nodes, not of the stream: BookOwnId stands after AutoRepeaterB here
    // but closes its table in the stream. The late options, read in a second pass there, simply
    // continue the list.
    t.optionB = Pick(
        op, {"RMV1", "RMV2", "STE_Type", "STE_Freq", "GroupTalkHold", "PersonTalkHold", "PreWave", "Preamble",
             "Work_FMCH", "FM_VFO", "Work_Zone1", "Work_Zone2", "FM_En", "Record_En", "FailAlarm", "MonType",
             "Lightness", "AutoBKLightTime", "Gps", "MsgRing", "FreqDis", "FmMon", "MainState", "SubMode", "TBST",
             "CallRing", "TmZone", "TalkTips", "OverVoice", "VoxHeadset", "Start_Char", "Password_Char", "Voice_Note",
             "SqOnVoice", "IdleWait", "MissCallFilter", "Boot_Sound", "TalkOverPoint", "MaxVol", "DigiStunKillEn",
             "RemoteMoniEn", "GpsReplyEn", "ContactOutSetEn", "Start_Char2", "PfLongTime", "VolNoteEn",
             "AutoRepeater", "AutoRepeaterB", "BookOwnId", "DigiMoni", "AprsUpDate", "AprsTxFreq", "ManDownWait",
             "AnaHoldTime", "DateDisKind", "VfoScanFreq", "UhfAutoRep", "VhfAutoRep", "CurTalkPathHold", "PriZoneA",
             "PriZoneB", "EnSoundEffect", "MsgOacsuSet", "DigiMoniCc", "DigiMoniId", "DigiMoniSlot", "LastCallDis",
             "EarMaxVol", "GpsTextUsed", "RecordDelay", "CallModeDisKind", "CallSignRedDis", "MeasurePeriod",
             "MenuDisWorkContact", "KeyVoiceSet", "DisUnitSet", "Knob_Lock", "Keyboard_Lock", "SideKey_Lock",
             "TxLastCallDis", "ForcedLock", "SmsFormat"});
    t.optionEx = Pick(LayoutOf<R610HB_Optional_Ex>(), {"StartChUse", "StartZone1", "StartZone2", "StartCurChan1",
                                                       "StartCurChan2", "LastHeardChanSet"});

    const Layout& al = LayoutOf<R610HB_alert_Information>();
    t.alert = Pick(al, {"AnaKind", "ToneType", "Tone_ID", "Time", "Tx_Time", "Rx_Time", "AnaChan", "Set", "Cycle",
                        "DigiKind", "DigiChan", "Digi_Time", "Digi_Tx_Time", "Digi_Rx_Time", "Digi_Set",
                        "Digi_Cycle", "AloneTime", "AloneProTime", "AloneAck", "DigiAlarmRevEn"});
    // The two parts of the nested alarm contact become plain nodes of the Alert section under
    // names of their own, the code before the type.
    t.alert.push_back(Nested(al, "AlarmContact", "Code", "CallCode"));
    t.alert.push_back(Nested(al, "AlarmContact", "Call_Type", "CallType"));
    t.qCall = Shared(kQCall<R610HB_QiuckCall>);
    t.sContent = Shared(kSContent<R610HB_StatusInformation>);
    t.oneKeys = Shared(Sibling::kOneKeyNodes);

    // The four fields named are kept out of the tree; whatever else the channel record describes
    // is shown.
    t.channel = Except(LayoutOf<R610HB_ChannelData>(),
                       {"Reserved_EMG_Code", "Call_ID_Index", "GroupID_Index", "reserved"});
    t.person = Shared(kPerson<R610HB_SelfCodeData>);
    t.zoneHead = Shared(kZoneHead<R610HB_Zone>);
    t.zoneMember = kZoneMember<R610HB_Zone>;
    t.zoneTail = Shared(kZoneTail<R610HB_Zone>);
    t.scanHead = Shared(kScanHead<R610HB_ScanList>);
    t.scanSet = Shared(kScanSet<R610HB_ScanList>);
    t.scanMemberCh = kScanChannel<R610HB_ScanList>;
    t.scanMemberZone = kScanZone<R610HB_ScanList>;
    t.cb = Shared(kCB<R610HB_CommunicationUnit>);
    t.contact = Shared(kContact<R610HB_Contact>);
    t.preSms = Shared(kPreSms<R610HB_SMSData>);
    t.fm = Shared(kFm<R610HB_Fmdata>);
    t.gcallHead = Shared(kGCallHead<R610HB_GCall_List>);
    t.gcallMember = FieldOf(LayoutOf<R610HB_GCall_List>(), "G_Call");
    t.emg = Shared(kEmgCode<R610HB_EMG_Code>);
    t.tone2Dec = Shared(kTone2Decode<R610HB_Tone2_Decode>);
    t.toneTip = Shared(kToneTip<R610HB_ToneTip>);
    t.aprs = Pick(LayoutOf<R610HB_APRS_Information>(),
                  {"AprsTxSpace", "AprsFixTime", "AprsTxPower", "FixPoinsion", "LatiDegree", "LatiMinInt",
                   "LatiMinMark", "LatiKind", "LongtiDegree", "LongtiMinInt", "LongtiMinMark", "LongtiKind",
                   "DigiUpAttr", "DigiAprsSlot", "DigiUpId", "DigiUpChan"});
    return t;
  }();
  return t;
}

// ---- node helpers ----------------------------------------------------------------------

using Sibling::AddWholeNode;
using Sibling::Every;
using Sibling::Group;
using Sibling::Top;

// The member nodes of a count node: count entries of the array; a count beyond the array fails
// after the members that exist were added.
void Members(int32_t countNode, const char* name, const void* rec, const Field& array, int32_t count) {
  // The lowest 16-bit value is refused before any member is added, whereas a count that is too
  // large is refused only afterwards. With an array of 16 and a count of 20, the tree has its 16
  // members when the error is thrown.
  if (count == -32768) throw TreeError(std::string(name) + ": member count out of range");
  Mod_Data_Standard::AppendMemberNodes(countNode, name, rec, array, count);
  // Compared as signed numbers. An unsigned comparison would turn a count of -1 into a huge value
  // and report it as beyond the list.
  if (count > static_cast<int32_t>(array.count))
    throw TreeError(std::string(name) + ": member count " + std::to_string(count) + " beyond its list");
}

// The records in use, as nodes numbered by their position; `more` adds what else a record's
// node holds after its fields.
template <class R, class More>
void UsedRecords(int32_t kind, const char* node, std::span<const R> list, const Fields& f, More more) {
  // A record whose Valid is 0 or negative gets no node, but its position still counts: with
  // records 0 and 2 in use, the positions passed on are 0 and 2. The callback receives the new
  // node, so that it can hang further nodes below it. Callers build the const span themselves
  // because R cannot be deduced from a plain array.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].Valid > 0) more(AppendRecordNode(kind, node, static_cast<int32_t>(i), &list[i], f), list[i]);
}

void Tone5(const TreeFields& t) {
  const R610HB_Tone5Data& d = R610HB_Head.Tone5;
  const int32_t k = Top("5Tone");
  Sibling::Fields(k, d, t.tone5Head);
  Sibling::Tone5Codes(k, d, t.infoCode, t.tone5Info, t.defineTS);
}

void Tone2(const TreeFields& t) {
  const R610HB_Tone2Data& d = R610HB_Head.Tone2;
  const int32_t k = Top("2Tone");
  Sibling::Fields(k, d, t.tone2Head);
  Every(k, "Inf", d.Inf, 1, t.tone2Inf);
}

// All parts hang under one Option node, including the extra options, which come from a separate
// record. The order of the four steps is the order of the nodes.
void Options(const TreeFields& t) {
  const R610HB_Option& d = R610HB_Head.Option;
  const int32_t k = Top("Option");
  Sibling::Fields(k, d, t.optionA);
  for (uint32_t i = 0; i < t.pf.count; ++i) {
    const std::string name = Get_PF_Name(static_cast<int32_t>(i));
    Sibling::Element(k, &d, t.pf, i, name.c_str());
  }
  Sibling::Fields(k, d, t.optionB);
  Sibling::Fields(k, R610HB_OptionEx, t.optionEx);
}

// UsedRecords adds the head fields before calling the lambda. The channel count comes next, since
// the members hang below its node, and the tail fields close the zone.
void Zones(const TreeFields& t) {
  const auto zone = [&](int32_t r, const R610HB_Zone& z) {
    Members(AddWholeNode(r, "CHs", z.CHs), "CH_Index", &z, t.zoneMember, z.CHs);
    Sibling::Fields(r, z, t.zoneTail);
  };
  UsedRecords(Top("Zones"), "Zone", std::span<const R610HB_Zone>(R610HB_Zones), t.zoneHead, zone);
}

// Members() handles one array, but a scan list keeps channel and zone numbers in two parallel
// arrays. The loop takes entry j of both and adds them as a pair, so the nodes alternate between
// CH_Index and Zone_Index.
void Scans(const TreeFields& t) {
  const auto scan = [&](int32_t r, const R610HB_ScanList& s) {
    Sibling::Fields(Group(r, "ScanSet"), s, t.scanSet);
    const int32_t count = AddWholeNode(r, "CHs", s.CHs);
    if (s.CHs == -32768) throw TreeError("CH_Index: member count out of range");
    const int32_t room = static_cast<int32_t>(t.scanMemberCh.count);
    for (int32_t j = 0; j < s.CHs; ++j) {
      // Tested inside the loop so that the entries that exist are added first: with room for 16
      // and a count of 18, entries 0 to 15 go in and j = 16 throws. It also keeps Element() within
      // the arrays. A count of 0 or below, apart from the value refused above, adds no members.
      if (j >= room) throw TreeError("CH_Index: member count " + std::to_string(s.CHs) + " beyond its list");
      const Field pair[] = {Element(t.scanMemberCh, static_cast<uint32_t>(j), "CH_Index"),
                            Element(t.scanMemberZone, static_cast<uint32_t>(j), "Zone_Index")};
      AppendFieldNodes(count, &s, pair);
    }
  };
  UsedRecords(Top("Scans"), "Scan", std::span<const R610HB_ScanList>(R610HB_Scans), t.scanHead, scan);
}

// The members come from the G_Call array, but their nodes are called ContactID.
void GroupLists(const TreeFields& t) {
  const auto group = [&](int32_t r, const R610HB_GCall_List& g) {
    Members(AddWholeNode(r, "G_Count", g.G_Count), "ContactID", &g, t.gcallMember, g.G_Count);
  };
  UsedRecords(Top("GCall_List"), "GCall", std::span<const R610HB_GCall_List>(R610HB_GCalls), t.gcallHead, group);
}

}  // namespace

std::string Get_PF_Name(int32_t i) { return std::string(Sibling::Get_PF_Name(i)); }

// Tree() is called before the clearing, so a wrong field name throws while the previous tree still
// stands. The order of the calls below is the order of the top nodes.
void Data_TO_Standard() {
  const TreeFields& t = Tree();
  Mod_Data_Standard::Clear_Standard();

  Sibling::TopValue("Model", ModShowFreFun::RTrimNulView(R610HB_Head.Model.raw()));
  Sibling::TopValue("Band", Utf::ToU16(Mod_R610HB_Load_File_Fun::Get_Band_Text(R610HB_Head.Band)));
  Sibling::TopValue("Version", ModShowFreFun::RTrimNulView(R610HB_Head.Version.raw()));
  Tone5(t);
  Sibling::DtmfSection(R610HB_Head.DTMF, t.dtmfCode, t.dtmfSettings);
  Tone2(t);
  Options(t);
  Sibling::Fields(Top("Alert"), R610HB_Head.Alert, t.alert);
  Sibling::OneKeySection(R610HB_Head, t.qCall, t.sContent, t.oneKeys);

  Sibling::Used<R610HB_ChannelData>(Top("Channel"), "CH", R610HB_CHs, t.channel);
  Sibling::Used<R610HB_SelfCodeData>(Top("Person"), "PC", R610HB_Persons, t.person);
  Zones(t);
  Scans(t);
  Sibling::Used<R610HB_CommunicationUnit>(Top("CBs"), "CB", R610HB_CBs, t.cb);
  Sibling::Used<R610HB_Contact>(Top("Contacts"), "Contact", R610HB_Contacts, t.contact);
  const int32_t rx = Top("RX_Contacts");
  // An empty list means that it was never given its size, which is an error. A sized list without
  // used contacts is accepted. The RX_Contacts node has already been added when this throws.
  if (R610HB_RX_Contacts.empty()) throw TreeError("RX_Contacts: the list is not sized");
  Sibling::Used<R610HB_Contact>(rx, "RX_Contact", R610HB_RX_Contacts, t.contact);
  Sibling::Used<R610HB_SMSData>(Top("PreSMSs"), "PreSMS", R610HB_PreSMSs, t.preSms);
  Sibling::Used<R610HB_Fmdata>(Top("FMDadas"), "FM", R610HB_FMs, t.fm);
  GroupLists(t);

  Every(Top("EMG_Codes"), "EMG_Code", R610HB_EMG_Codes, 0, t.emg);
  Sibling::FlatReals(Top("AutoRepFreqs"), R610HB_AutoRepFreqs);
  Sibling::Used<R610HB_Tone2_Decode>(Top("Tone2_Decodes"), "Tone2_Decode", R610HB_Tone2_Decodes, t.tone2Dec);
  Sibling::ToneTipSection(R610HB_ToneTips, t.toneTip);
  Sibling::TopValue("GpsExampleText", ModShowFreFun::RTrimNulView(R610HB_GpsExampleText.raw()));
  // A section apart from AutoRepFreqs above, with four values. For blocks up to version 1237 it
  // shows the receive limits that the stream reader put in their place.
  Sibling::FlatReals(Top("AutoRepFreq"), R610HB_AutoRepFreq4);
  // Added for any data version; for blocks without APRS data the nodes show the defaults from the
  // stream table.
  Sibling::Fields(Top("APRS"), R610HB_APRS, t.aprs);
}

}  // namespace Mod_R610HB_Data_TO_Standard
