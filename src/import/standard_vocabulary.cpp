/*
 * Builds, once per run, a table that ties each node name of the standard tree, within its context,
 * to a place in the codeplug set. Build fills a Builder with rows. Member looks a field up by its
 * text name in a record's Layout, and the other helpers adjust its offset. Top rows hold offsets
 * from the start of CodeplugData, while rows in a child context hold offsets from the record that
 * their parent row selects, so one set of rows can serve several places. Rows hands the finished
 * table out as a read-only span.
 */
#include "import/standard_vocabulary.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "model/codeplug.h"

namespace StandardVocabulary {

namespace {

using StoredForm::Field;
using StoredForm::Layout;
using StoredForm::LayoutOf;

// The field of that member name in a record's description (a missing name is a defect of
// this table, caught at its first use).
Field Member(const Layout& layout, const char* name) {
  // The compare is exact, including case. The Field is returned by value, so callers can change
  // its offset or count without touching the Layout.
  for (const Field& f : layout.fields)
    if (std::strcmp(f.name, name) == 0) return f;
  // Build resolves each member name on the first call of Rows, so a misspelt name stops the
  // program then, whatever the imported file holds.
  std::fprintf(stderr, "standard tree vocabulary: %s has no field %s\n", layout.name, name);
  std::abort();
}

// One element of an array field, as a field of its own.
Field Element(Field f, uint32_t i) {
  // With offset 40 and stride 2, element 3 lands at 46. The index is not compared with the field's
  // count, so the caller must keep it in range; count becomes 1 so that the result no longer reads
  // as an array.
  f.offset += i * f.stride;
  f.count = 1;
  return f;
}

// Moves a field described relative to an inner record so that it is relative to the record around
// it. Count and stride stay as they were.
Field Shift(Field f, std::size_t by) {
  f.offset += static_cast<uint32_t>(by);
  return f;
}

// A whole record at an offset (the group's children address it).
template <class R>
Field Whole(const char* name, std::size_t offset = 0) {
  // An offset of 0 keeps the base of the enclosing record, which is how the ScanSet group
  // addresses the same ScanList as its parent.
  return StoredForm::Describe<R>::Make(name, offset);
}

// The settings groups sit in the settings record of the set.
Field HeadGroup(const char* member) {
  // Two offsets add up here: the member's place in DataHeadRecord and the place of DataHead in
  // CodeplugData. If these were 200 and 1000, the field would sit at 1200, counted from the start
  // of the set as a Top row needs.
  return Shift(Member(LayoutOf<DataHeadRecord>(), member), offsetof(CodeplugData, DataHead));
}

// A macro, because the member is needed as a type, as text and as an offset at once. A wrong
// member name fails to compile here, unlike the names passed to Member, which are checked only at
// run time.
#define HV_SET_ARRAY(m) StoredForm::Describe<decltype(CodeplugData::m)>::Make(#m, offsetof(CodeplugData, m))

// Collects the rows. Each helper calls Add for a row with neutral defaults and then sets only what
// its role needs, so a row without children keeps Ctx::Top as its child.
class Builder {
 public:
  std::vector<Row> rows;

  // Nodes named as the members they fill, all in one form.
  void Same(Ctx p, const Layout& l, Form f, std::initializer_list<const char*> names) {
    // Each name serves both as the node text and as the member to look up. Where the two differ,
    // as with DTMF node TM and member DTMF_TM, Value is called with both.
    for (const char* n : names) Value(p, n, f, Member(l, n));
  }
  void Value(Ctx p, const char* node, Form f, Field target) { Add(p, node, Role::Value, f, target); }
  // The width n is given by hand and is not derived from the member, so a change to the member's
  // size in the record means checking the width here too.
  void Text(Ctx p, const char* node, uint16_t n, Field target) {
    Row& r = Add(p, node, Role::Value, Form::T, target);
    r.textWidth = n;
  }
  // The child context's offsets count from one element of the array. The argument first is 1 for
  // InfoCode and Info of the 5-tone data and Inf of the 2-tone data, and 0 for the other lists, so
  // check it when copying a row.
  void Record(Ctx p, const char* node, Field array, Ctx child, int32_t first) {
    Row& r = Add(p, node, Role::Record, Form::N, array);
    r.child = child;
    r.first = first;
  }
  // Moves the base: the child rows' offsets count from target, so target must be the record that
  // the child context describes.
  void Group(Ctx p, const char* node, Field target, Ctx child) {
    Row& r = Add(p, node, Role::Group, Form::E, target);
    r.child = child;
  }
  // Kind rows are put under Ctx::Top, so target must be counted from the start of CodeplugData.
  // The clears flag is set per kind: true for most of the set's arrays, false for the settings
  // groups, EMG_Codes, Wander_CHs, RomaZones and APRS.
  void Kind(const char* node, Field target, Ctx child, bool clears) {
    Row& r = Add(Ctx::Top, node, Role::Kind, Form::E, target);
    r.child = child;
    r.clears = clears;
  }
  // The node has a number of its own and children as well. Unlike Group, it does not move the
  // base: target is the counter, while the Members rows in the child context use offsets from the
  // record that holds both counter and array.
  void Count(Ctx p, const char* node, Field target, Ctx child) {
    Row& r = Add(p, node, Role::Count, Form::I, target);
    r.child = child;
  }
  // The slot tells apart parallel arrays filled under one parent, such as CH_Index (0) and
  // Zone_Index (1) of a scan list. Only the Code row of DefineTS passes false for overflowFails.
  void Members(Ctx p, const char* node, Form f, Field array, uint8_t slot, bool overflowFails) {
    Row& r = Add(p, node, Role::Member, f, array);
    r.slot = slot;
    r.overflowFails = overflowFails;
  }
  void Key(const char* node, Field byte) { Add(Ctx::Option, node, Role::Key, Form::I, byte); }
  // The mask is given in place, not shifted down: a field starting at bit 4 has low 4 and mask
  // 0xF0, not 0x0F.
  void Bits(const char* node, Field byte, uint8_t low, uint8_t mask) {
    Row& r = Add(Ctx::Option, node, Role::Bits, Form::B, byte);
    r.low = low;
    r.mask = mask;
  }
  // The returned reference points into the vector and is good only until the next push_back, so
  // callers finish the row before adding another.
  Row& Add(Ctx p, const char* node, Role role, Form f, Field target) {
    // The initialiser is positional, so its values must follow the order of Row's members. A new
    // or moved member in Row needs the same change here.
    rows.push_back(Row{p, node, role, f, 0, target, Ctx::Top, 0, false, false, 0, 0, 0});
    return rows.back();
  }
};

// Adds the Top kinds first, then the rows of each context. Node texts are the names found in the
// tree and may differ from the members they fill, so they must not be tidied to match.
std::vector<Row> Build() {
  Builder b;
  using F = Form;

  // ---- kinds ----
  b.Kind("5Tone", HeadGroup("Tone5SetData"), Ctx::Tone5, false);
  b.Kind("DTMF", HeadGroup("DTMFSetData"), Ctx::DTMF, false);
  b.Kind("2Tone", HeadGroup("Tone2SetData"), Ctx::Tone2, false);
  b.Kind("Option", HeadGroup("OptionData"), Ctx::Option, false);
  b.Kind("Alert", HeadGroup("AlertData"), Ctx::Alert, false);
  // The target is the whole of DataHead, because the three lists under this node are direct
  // members of DataHeadRecord and do not share a smaller record.
  b.Kind("OneKey", Whole<DataHeadRecord>("DataHead", offsetof(CodeplugData, DataHead)), Ctx::OneKey, false);
  // From here on, the kinds address arrays of the set itself. The Top row carries the array's
  // offset, and the record row below it starts again from 0.
  b.Kind("Channel", HV_SET_ARRAY(CHs), Ctx::Channel, true);
  b.Kind("Person", HV_SET_ARRAY(Persons), Ctx::Person, true);
  b.Kind("Zones", HV_SET_ARRAY(Zones), Ctx::Zones, true);
  b.Kind("Scans", HV_SET_ARRAY(Scans), Ctx::Scans, true);
  b.Kind("CBs", HV_SET_ARRAY(CBs), Ctx::CBs, true);
  b.Kind("Contacts", HV_SET_ARRAY(Contacts), Ctx::Contacts, true);
  b.Kind("RX_Contacts", HV_SET_ARRAY(RX_Contacts), Ctx::RXContacts, true);
  b.Kind("PreSMSs", HV_SET_ARRAY(PreSMSs), Ctx::PreSMSs, true);
  // The node text FMDadas and the member FMs differ; the text is what is matched against the tree,
  // so keep its spelling.
  b.Kind("FMDadas", HV_SET_ARRAY(FMs), Ctx::FMs, true);
  b.Kind("GCall_List", HV_SET_ARRAY(GCalls), Ctx::GCalls, true);
  b.Kind("EMG_Codes", HV_SET_ARRAY(EMG_Codes), Ctx::EMGCodes, false);
  b.Kind("Tone2_Decodes", HV_SET_ARRAY(Tone2_Decodes), Ctx::Tone2Decodes, true);
  b.Kind("Wander_CHs", HV_SET_ARRAY(WanderCHs), Ctx::Wanders, false);
  b.Kind("RomaZones", HV_SET_ARRAY(RomaZones), Ctx::RomaZones, false);
  // APRS is a single record, not an array, so its field rows hang directly under the kind without
  // a record row between them.
  b.Kind("APRS", Shift(Whole<APRS_Information>("AprsData"), offsetof(CodeplugData, AprsData)), Ctx::APRS, false);
  // No single member matches this node, so the Field is made by hand with offset 0. That leaves
  // the base at the start of the set, and the S, E and O rows can keep their full offsets. The
  // child is set on the reference from Add within the same statement.
  b.Add(Ctx::Top, "Opt_ToneTip", Role::ToneSteps, F::E, Field{"set", StoredForm::Kind::Record, 0, 1, 0, 0, 1, nullptr}).child = Ctx::ToneTip;
  // The text belongs to the top-level node itself, so there is no child context and the target is
  // the member directly.
  b.Add(Ctx::Top, "GpsExampleText", Role::OwnValue, F::T, HV_SET_ARRAY(GpsExampleText)).textWidth = 32;

  // ---- 5-tone ----
  const Layout& t5 = LayoutOf<Tone5Data>();
  b.Same(Ctx::Tone5, t5, F::B, {"UncodeAck", "UncodeToneSet", "UncodeToneCount", "EncodeDelay", "EndTM", "LockOutTM",
                                "UncodeResetTime"});
  // A second call for the same record, because Same gives one form to all the names in its list.
  b.Same(Ctx::Tone5, t5, F::I, {"FirstDelay", "Beep", "ANI_InterChar", "StopTimeCode", "StopTime", "DecodeTime",
                                "FirstDelayAfterStop"});
  // InfoCode has its own context because its records are Tone5Infomation2, while InfoStart,
  // InfoEnd and Info share the Tone5Info rows.
  b.Record(Ctx::Tone5, "InfoCode", Member(t5, "InfoCode"), Ctx::InfoCode, 1);
  b.Group(Ctx::Tone5, "InfoStart", Member(t5, "Tone5InfoStart"), Ctx::Tone5Info);
  b.Group(Ctx::Tone5, "InfoEnd", Member(t5, "Tone5InfoEnd"), Ctx::Tone5Info);
  b.Record(Ctx::Tone5, "Info", Member(t5, "Info"), Ctx::Tone5Info, 1);
  b.Group(Ctx::Tone5, "DefineTS", Member(t5, "CurTone5DefineTS"), Ctx::DefineTS);
  {
    // The DefineTS group has already moved the base to CurTone5DefineTS, so the Code array starts
    // at 0 from there. Keeping the member's own offset would count it twice.
    Field codes = Member(t5, "CurTone5DefineTS");
    codes.offset = 0;
    b.Members(Ctx::DefineTS, "Code", F::I, codes, 0, false);
  }
  const Layout& ic = LayoutOf<Tone5Infomation2>();
  b.Same(Ctx::InfoCode, ic, F::B, {"CodeType", "UncodeAck", "ToneCount"});
  // Tones and ToneShow also appear under Tone5Info with widths 40 and 8 instead of 13 and 16. The
  // context keeps the two pairs of rows apart.
  b.Text(Ctx::InfoCode, "Tones", 13, Member(ic, "Tones"));
  b.Text(Ctx::InfoCode, "ToneShow", 16, Member(ic, "ToneShow"));
  const Layout& ti = LayoutOf<Tone5Info>();
  b.Same(Ctx::Tone5Info, ti, F::I, {"ID", "Valid"});
  b.Same(Ctx::Tone5Info, ti, F::B, {"CodeType", "ToneSet", "ToneCount", "ToneLong"});
  b.Text(Ctx::Tone5Info, "Tones", 40, Member(ti, "Tones"));
  b.Text(Ctx::Tone5Info, "ToneShow", 8, Member(ti, "ToneShow"));

  // ---- DTMF ----
  const Layout& dt = LayoutOf<DTMFData>();
  // The list EncInfo and the four single groups below all use the DTMFCode context, so Length and
  // Code are described once for five places.
  b.Record(Ctx::DTMF, "EncInfo", Member(dt, "DTMFEncInfo"), Ctx::DTMFCode, 0);
  b.Group(Ctx::DTMF, "EncStart", Member(dt, "DTMFEncStart"), Ctx::DTMFCode);
  b.Group(Ctx::DTMF, "EncEnd", Member(dt, "DTMFEncEnd"), Ctx::DTMFCode);
  b.Group(Ctx::DTMF, "Kill", Member(dt, "DTMFKill"), Ctx::DTMFCode);
  b.Group(Ctx::DTMF, "Stun", Member(dt, "DTMFStun"), Ctx::DTMFCode);
  b.Value(Ctx::DTMFCode, "Length", F::I, Member(LayoutOf<DTMFCode>(), "Length"));
  b.Text(Ctx::DTMFCode, "Code", 16, Member(LayoutOf<DTMFCode>(), "Code"));
  b.Same(Ctx::DTMF, dt, F::I, {"InterCode", "GroupCode", "UncodeAck", "EncodeDelay", "PTTID", "D_Code"});
  b.Value(Ctx::DTMF, "TM", F::I, Member(dt, "DTMF_TM"));
  b.Value(Ctx::DTMF, "DECTM", F::I, Member(dt, "DTMF_DECTM"));
  b.Text(Ctx::DTMF, "ID", 3, Member(dt, "DTMFID"));
  b.Value(Ctx::DTMF, "Beep", F::I, Member(dt, "DTMF_Beep"));
  b.Value(Ctx::DTMF, "ENDTM", F::I, Member(dt, "DTMF_ENDTM"));
  b.Value(Ctx::DTMF, "LOCKOUTTM", F::I, Member(dt, "DTMF_LOCKOUTTM"));
  b.Value(Ctx::DTMF, "Speed", F::I, Member(dt, "DTMFSpeed"));

  // ---- 2-tone ----
  const Layout& t2 = LayoutOf<Tone2Data>();
  b.Same(Ctx::Tone2, t2, F::D, {"Decode_FirstTone", "Decode_SecondTone"});
  b.Same(Ctx::Tone2, t2, F::B,
         {"Decode_ACK", "Tone1", "Tone2", "LongTone", "Interval", "ResetTime", "Beep", "DecodeType"});
  b.Record(Ctx::Tone2, "Inf", Member(t2, "Inf"), Ctx::Tone2Inf, 1);
  const Layout& t2i = LayoutOf<tone2inf>();
  b.Same(Ctx::Tone2Inf, t2i, F::I, {"ID", "Valid"});
  b.Same(Ctx::Tone2Inf, t2i, F::D, {"FirstTone", "SecondTone"});
  b.Text(Ctx::Tone2Inf, "ToneShow", 8, Member(t2i, "ToneShow"));

  // ---- optional settings ----
  const Layout& op = LayoutOf<Option>();
  b.Same(Ctx::Option, op, F::I,
         {"Beep",         "DSP",          "KeyLock",        "AutoPowerOff", "TOT",        "Language",
          "StartDspSet",  "Password",     "Step",           "SQL1",         "SQL2",       "ScanType",
          "MicLevel",     "RMV1",         "RMV2",           "STE_Type",     "STE_Freq",   "GroupTalkHold",
          "PersonTalkHold", "PreWave",    "Preamble",       "Work_FMCH",    "FM_VFO",     "Work_Zone1",
          "Work_Zone2",   "FM_En",        "Record_En",      "MonType",      "Lightness",  "AutoBKLightTime",
          "Gps",          "MsgRing",      "FreqDis",        "FmMon",        "MainState",  "SubMode",
          "TBST",         "CallRing",     "TmZone",         "TalkTips",     "OverVoice",  "SqOnVoice",
          "IdleWait",     "MissCallFilter", "Boot_Sound",   "TalkOverPoint", "MaxVol"});
  {
    // The position in this list is the element number in pf: PF1_S is 0, P2_S is 4, PF1_L is 5 and
    // P2_L is 9. Reordering the names would send keys to other elements.
    static const char* const keys[] = {"PF1_S", "PF2_S", "PF3_S", "P1_S", "P2_S",
                                       "PF1_L", "PF2_L", "PF3_L", "P1_L", "P2_L"};
    const Field pf = Member(op, "pf");
    // The bound 10 must match the length of keys, and pf must have at least that many elements,
    // since Element does not check.
    for (uint32_t i = 0; i < 10; ++i) b.Key(keys[i], Element(pf, i));
  }
  b.Same(Ctx::Option, op, F::B,
         {"DigiStunKillEn", "RemoteMoniEn",    "GpsReplyEn",     "PfLongTime",    "VolNoteEn",     "AutoRepeater",
          "DigiMoni",       "DigiMoniCc",      "DigiMoniId",     "DigiMoniSlot",  "LastCallDis",   "AnaHoldTime",
          "DateDisKind",    "GpsTextUsed",     "EnSoundEffect",  "UhfAutoRep",    "VhfAutoRep",    "CurTalkPathHold",
          "PriZoneA",       "PriZoneB",        "RecordDelay",    "CallModeDisKind", "BlueToothOn", "MicInBlueTooth",
          "SpkInBlueTooth", "WtRecordNote",    "MeasurePeriod",  "BhtMicGain",    "BhtSpkGain",    "ChanNumDisKind",
          "MenuDisWorkContact", "WanderPerod"});
  b.Same(Ctx::Option, op, F::S, {"VfoScanFreq0", "VfoScanFreq1", "VfoScanFreq2", "VfoScanFreq3"});
  b.Text(Ctx::Option, "Start_Char", 14, Member(op, "Start_Char"));
  b.Text(Ctx::Option, "Start_Char2", 14, Member(op, "Start_Char2"));
  b.Text(Ctx::Option, "Password_Char", 8, Member(op, "Password_Char"));
  {
    // The position in this list is the bit number in Ext_Opt1: ForcedLock is bit 0 with mask 0x01,
    // Knob_Lock bit 3 with 0x08 and WorkBackPic bit 7 with 0x80.
    static const char* const ext1[] = {"ForcedLock",    "CallSignRedDis", "DisUnitSet",        "Knob_Lock",
                                       "Keyboard_Lock", "SideKey_Lock",   "WorkCharDisColour", "WorkBackPic"};
    const Field e1 = Member(op, "Ext_Opt1");
    for (uint8_t bit = 0; bit < 8; ++bit) b.Bits(ext1[bit], e1, bit, static_cast<uint8_t>(1u << bit));
    const Field e2 = Member(op, "Ext_Opt2");
    b.Bits("TxLastCallDis", e2, 0, 0x01);
    b.Bits("SmsFormat", e2, 1, 0x02);
    // This field takes the upper four bits, so a value of 3 stands in the byte as 0x30. Bits 2 and
    // 3 of Ext_Opt2 have no row.
    b.Bits("KeyVoiceSet", e2, 4, 0xF0);
  }

  // ---- alarm ----
  const Layout& al = LayoutOf<alert_Information>();
  b.Same(Ctx::Alert, al, F::I,
         {"AnaKind", "ToneType", "Tone_ID", "Time", "Tx_Time", "Rx_Time", "AnaChan", "Cycle", "DigiKind", "DigiChan",
          "Digi_Time", "Digi_Tx_Time", "Digi_Rx_Time", "Digi_Set", "Digi_Cycle", "AloneTime", "AloneProTime",
          "AloneAck", "DigiAlarmRevEn"});
  b.Value(Ctx::Alert, "Set", F::I, Member(al, "Set1"));
  {
    // The contact is a record nested in the alarm data, but its two nodes sit directly under Alert
    // with no group between. Its offset is therefore added to the Contact fields: with
    // AlarmContact at 40 and Code at 8, CallCode would target 48.
    const std::size_t contact = Member(al, "AlarmContact").offset;
    b.Value(Ctx::Alert, "CallCode", F::L, Shift(Member(LayoutOf<Contact>(), "Code"), contact));
    b.Value(Ctx::Alert, "CallType", F::I, Shift(Member(LayoutOf<Contact>(), "Call_Type"), contact));
  }

  // ---- one-touch group ----
  const Layout& head = LayoutOf<DataHeadRecord>();
  // No shift is needed: the OneKey kind has already placed the base at DataHead, and these lists
  // are members of that record.
  b.Record(Ctx::OneKey, "Q_Call", Member(head, "QuickCallList"), Ctx::QCall, 0);
  b.Record(Ctx::OneKey, "S_Content", Member(head, "StatusInfoList"), Ctx::SContent, 0);
  b.Record(Ctx::OneKey, "OneKeys", Member(head, "OneKeyList"), Ctx::OneKeys, 0);
  b.Same(Ctx::QCall, LayoutOf<QiuckCall>(), F::I, {"Kind", "Call_ID"});
  b.Same(Ctx::SContent, LayoutOf<StatusInformation>(), F::I, {"Valid", "ID"});
  b.Text(Ctx::SContent, "Content", 32, Member(LayoutOf<StatusInformation>(), "Content"));
  b.Same(Ctx::OneKeys, LayoutOf<OneKeys>(), F::I, {"Kind", "MenuType", "CallAttr", "CallKind", "Content_ID", "CallList"});

  // ---- channels ----
  auto arrayAt0 = [](Field f) {
    // The Top row already places the base at the array. With CHs at 5000, an offset left in the
    // record row would lead to 10000. The Field is a copy, so clearing it affects this row only.
    f.offset = 0;
    return f;
  };
  b.Record(Ctx::Channel, "CH", arrayAt0(HV_SET_ARRAY(CHs)), Ctx::CH, 0);
  const Layout& ch = LayoutOf<ChannelData>();
  b.Same(Ctx::CH, ch, F::I, {"ID", "Valid", "Dup"});
  b.Same(Ctx::CH, ch, F::D, {"RX_Fre", "Offset_Fre"});
  b.Same(Ctx::CH, ch, F::I,
         {"Type", "Power", "WN", "Invert", "OVIE", "OacsuSet", "TalkAround", "Dec_Type", "Dec_CTCSS", "Dec_DCS",
          "Enc_Type", "Enc_CTCSS", "Enc_DCS", "Define_CTCSS", "Call_ID", "Own_ID", "Ptt_ID", "RepLock", "SQLCON",
          "ScanList", "GroupID", "RPGA", "RPGRCODE_2T", "RPGRCODE_5T", "DTMFCode", "CC", "Slot", "TDMA", "TRUNK",
          "BS_Mode", "EMG_Key", "Alone", "EMG_Kind", "R2ToneDecGroup"});
  b.Text(Ctx::CH, "Name", 16, Member(ch, "Name"));
  b.Same(Ctx::CH, ch, F::B, {"link_measure", "simplex"});

  // ---- radio IDs ----
  b.Record(Ctx::Person, "PC", arrayAt0(HV_SET_ARRAY(Persons)), Ctx::PC, 0);
  const Layout& pc = LayoutOf<SelfCodeData>();
  b.Same(Ctx::PC, pc, F::I, {"ID", "Valid", "CC"});
  b.Value(Ctx::PC, "Code", F::L, Member(pc, "Code"));
  b.Text(Ctx::PC, "Name", 26, Member(pc, "Name"));

  // ---- zones ----
  b.Record(Ctx::Zones, "Zone", arrayAt0(HV_SET_ARRAY(Zones)), Ctx::Zone, 0);
  const Layout& zo = LayoutOf<Zone>();
  b.Same(Ctx::Zone, zo, F::I, {"ID", "Valid", "CurWorkCH", "CurWorkCH_Sub"});
  // The CHs node carries CH_Count and its children carry the indices. CH_Index below is an offset
  // within Zone, not one counted from the counter.
  b.Count(Ctx::Zone, "CHs", Member(zo, "CH_Count"), Ctx::ZoneMembers);
  b.Members(Ctx::ZoneMembers, "CH_Index", F::I, Member(zo, "CH_Index"), 0, true);
  b.Text(Ctx::Zone, "ZoneName", 16, Member(zo, "ZoneName"));

  // ---- scan lists ----
  b.Record(Ctx::Scans, "Scan", arrayAt0(HV_SET_ARRAY(Scans)), Ctx::Scan, 0);
  const Layout& sc = LayoutOf<ScanList>();
  b.Same(Ctx::Scan, sc, F::I, {"ID", "Valid"});
  b.Text(Ctx::Scan, "Name", 16, Member(sc, "Name"));
  // The tree groups these settings under a node of their own, but in memory they are plain members
  // of ScanList. The group therefore targets the whole record at offset 0.
  b.Group(Ctx::Scan, "ScanSet", Whole<ScanList>("ScanSet"), Ctx::ScanSet);
  b.Same(Ctx::ScanSet, sc, F::B, {"Scn_Mode", "Scn_PriorityCh"});
  b.Same(Ctx::ScanSet, sc, F::I, {"Scn_PriorityCH1", "Scn_PriorityCH2"});
  b.Same(Ctx::ScanSet, sc, F::B,
         {"Scn_RevertCh", "Scn_LookBackTimeA", "Scn_LookBackTimeB", "Scn_DropoutDelay", "Scn_DwellTime"});
  b.Count(Ctx::Scan, "CHs", Member(sc, "CH_Count"), Ctx::ScanMembers);
  b.Members(Ctx::ScanMembers, "CH_Index", F::I, Member(sc, "CH_Index"), 0, true);
  // Slot 1 marks this as the second array beside CH_Index, so a channel's index and its zone's
  // index can be told apart under the same CHs node.
  b.Members(Ctx::ScanMembers, "Zone_Index", F::I, Member(sc, "Zone_Index"), 1, true);

  // ---- address book ----
  b.Record(Ctx::CBs, "CB", arrayAt0(HV_SET_ARRAY(CBs)), Ctx::CB, 0);
  const Layout& cb = LayoutOf<CommunicationUnit>();
  b.Same(Ctx::CB, cb, F::I, {"ID", "Valid", "Num"});
  b.Text(Ctx::CB, "CallID", 14, Member(cb, "CallID"));
  b.Text(Ctx::CB, "CBName", 15, Member(cb, "CBName"));

  // ---- both contact lists share the field rows ----
  b.Record(Ctx::Contacts, "Contact", arrayAt0(HV_SET_ARRAY(Contacts)), Ctx::Contact, 0);
  // RX_Contacts is a separate array, but this row names the same child context as the main list. A
  // change to the Contact rows below affects both.
  b.Record(Ctx::RXContacts, "RX_Contact", arrayAt0(HV_SET_ARRAY(RX_Contacts)), Ctx::Contact, 0);
  const Layout& co = LayoutOf<Contact>();
  b.Same(Ctx::Contact, co, F::L, {"ID", "Code"});
  b.Same(Ctx::Contact, co, F::I, {"Valid", "Call_Type", "Ring"});
  b.Text(Ctx::Contact, "Name", 16, Member(co, "Name"));
  b.Text(Ctx::Contact, "City", 15, Member(co, "City"));
  b.Text(Ctx::Contact, "CallSign", 8, Member(co, "CallSign"));
  b.Text(Ctx::Contact, "Prov", 16, Member(co, "Prov"));
  b.Text(Ctx::Contact, "Country", 16, Member(co, "Country"));
  b.Text(Ctx::Contact, "Remarks", 16, Member(co, "Remarks"));
  b.Value(Ctx::Contact, "MyFriend", F::B, Member(co, "MyFriend"));

  // ---- prefabricated messages ----
  b.Record(Ctx::PreSMSs, "PreSMS", arrayAt0(HV_SET_ARRAY(PreSMSs)), Ctx::PreSMS, 0);
  b.Same(Ctx::PreSMS, LayoutOf<SMSData>(), F::I, {"ID", "Valid"});
  b.Text(Ctx::PreSMS, "Context", 200, Member(LayoutOf<SMSData>(), "Context"));

  // ---- FM channels ----
  b.Record(Ctx::FMs, "FM", arrayAt0(HV_SET_ARRAY(FMs)), Ctx::FM, 0);
  b.Same(Ctx::FM, LayoutOf<Fmdata>(), F::I, {"ID", "Valid", "Scan"});
  b.Value(Ctx::FM, "RxFre", F::D, Member(LayoutOf<Fmdata>(), "RxFre"));

  // ---- receive group lists ----
  b.Record(Ctx::GCalls, "GCall", arrayAt0(HV_SET_ARRAY(GCalls)), Ctx::GCall, 0);
  const Layout& gc = LayoutOf<GCall_List>();
  b.Same(Ctx::GCall, gc, F::I, {"ID", "Valid"});
  b.Text(Ctx::GCall, "G_Name", 35, Member(gc, "G_Name"));
  b.Count(Ctx::GCall, "G_Count", Member(gc, "G_Count"), Ctx::GCallMembers);
  // The node ContactID fills the array G_Call, so the member is named separately from the node.
  b.Members(Ctx::GCallMembers, "ContactID", F::L, Member(gc, "G_Call"), 0, true);

  // ---- basic encryption codes, 2-tone decode entries ----
  b.Record(Ctx::EMGCodes, "EMG_Code", arrayAt0(HV_SET_ARRAY(EMG_Codes)), Ctx::EMGCode, 0);
  b.Same(Ctx::EMGCode, LayoutOf<EMG_Code>(), F::L, {"Code_N", "Code_E"});
  b.Record(Ctx::Tone2Decodes, "Tone2_Decode", arrayAt0(HV_SET_ARRAY(Tone2_Decodes)), Ctx::Tone2Decode, 0);
  const Layout& td = LayoutOf<Tone2_Decode>();
  b.Same(Ctx::Tone2Decode, td, F::I, {"ID", "Valid"});
  b.Same(Ctx::Tone2Decode, td, F::D, {"FirstTone", "SecondTone"});
  b.Value(Ctx::Tone2Decode, "Decode_ACK", F::B, Member(td, "Decode_ACK"));
  b.Text(Ctx::Tone2Decode, "ToneShow", 16, Member(td, "ToneShow"));

  // ---- prompt tones ----
  b.Add(Ctx::ToneTip, "S", Role::Step, F::N, HV_SET_ARRAY(ToneTip_S)).child = Ctx::ToneTipStep;
  // These offsets are not reset to 0 as in the other lists, because the Opt_ToneTip row leaves the
  // base at the start of the set. The three arrays share the ToneTipStep rows.
  b.Add(Ctx::ToneTip, "E", Role::Step, F::N, HV_SET_ARRAY(ToneTip_E)).child = Ctx::ToneTipStep;
  b.Add(Ctx::ToneTip, "O", Role::Step, F::N, HV_SET_ARRAY(ToneTip_O)).child = Ctx::ToneTipStep;
  b.Same(Ctx::ToneTipStep, LayoutOf<ToneTip>(), F::L, {"Freq", "Time"});

  // ---- roaming channels and zones ----
  b.Record(Ctx::Wanders, "Wander_CH", arrayAt0(HV_SET_ARRAY(WanderCHs)), Ctx::Wander, 0);
  const Layout& wa = LayoutOf<Wander_Channel>();
  b.Value(Ctx::Wander, "Valid", F::I, Member(wa, "Valid"));
  b.Same(Ctx::Wander, wa, F::D, {"RX_Freq", "TX_Freq"});
  b.Same(Ctx::Wander, wa, F::B, {"CC", "Slot"});
  b.Text(Ctx::Wander, "WCName", 16, Member(wa, "WCName"));
  b.Record(Ctx::RomaZones, "RomaZone", arrayAt0(HV_SET_ARRAY(RomaZones)), Ctx::RomaZone, 0);
  const Layout& rz = LayoutOf<RomaZone>();
  b.Same(Ctx::RomaZone, rz, F::I, {"ID", "Valid"});
  b.Text(Ctx::RomaZone, "Name", 16, Member(rz, "Name"));
  // Here the count node bears the counter's own name instead of CHs, but it works in the same way:
  // the RomaCH_Index nodes are its children.
  b.Count(Ctx::RomaZone, "RomaCH_Count", Member(rz, "RomaCH_Count"), Ctx::RomaMembers);
  b.Members(Ctx::RomaMembers, "RomaCH_Index", F::I, Member(rz, "RomaCH_Index"), 0, true);

  // ---- APRS ----
  const Layout& ap = LayoutOf<APRS_Information>();
  b.Value(Ctx::APRS, "AprsUpDate", F::I, Member(ap, "AprsUpDate"));
  b.Value(Ctx::APRS, "AprsTxFreq", F::D, Member(ap, "AprsTxFreq"));
  b.Same(Ctx::APRS, ap, F::I,
         {"AprsTxDelay", "AprsTxCdt", "AprsCtc", "AprsDcs", "AprsTxSpace", "AprsFixTime", "AprsBeep", "FixPoinsion",
          "LatiDegree", "LatiMinInt", "LatiMinMark", "LatiKind", "LongtiDegree", "LongtiMinInt", "LongtiMinMark",
          "LongtiKind", "DestId", "SourceId"});
  b.Text(Ctx::APRS, "DestAdd", 6, Member(ap, "DestAdd"));
  b.Text(Ctx::APRS, "SourceAdd", 6, Member(ap, "SourceAdd"));
  b.Text(Ctx::APRS, "GateAdd", 20, Member(ap, "GateAdd"));
  b.Text(Ctx::APRS, "GpsTable", 1, Member(ap, "GpsTable"));
  b.Text(Ctx::APRS, "GpsIcon", 1, Member(ap, "GpsIcon"));
  b.Text(Ctx::APRS, "AprsTxText", 60, Member(ap, "AprsTxText"));
  b.Same(Ctx::APRS, ap, F::B, {"AprsTxPower", "AprsPrewave"});

  return b.rows;
}

#undef HV_SET_ARRAY

}  // namespace

// The static is built on the first call, safely even if several threads call at once, and is not
// changed afterwards, so the returned span stays valid and later calls cost no rebuild.
std::span<const Row> Rows() {
  static const std::vector<Row> rows = Build();
  return rows;
}

}  // namespace StandardVocabulary
