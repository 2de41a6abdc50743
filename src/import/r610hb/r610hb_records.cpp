/*
 * Describes how the R610HB records lie in a raw file and holds the one process-wide set of them.
 * Each LayoutOf lists a record's fields in file order, which the raw reader follows to fill the
 * structs; three layouts are derived from another record's by adding unused bytes, and the 5-tone
 * one borrows its leading fields. The record set is plain global state: the RX-contact list gets
 * its size from AllocateRxContacts before a read, and ClearRecords zeroes the contents. A change
 * to a field, its order or an array size changes which file bytes are read.
 */
#include "import/r610hb/r610hb_records.h"

#include "import/sibling/sibling_names.h"
#include "import/sibling/sibling_sections.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

// The settings R610HB's 5-tone record begins with lie where this program's record holds them
// (its layout takes their descriptions from Tone5Data).
static_assert(offsetof(R610HB_Tone5Data, Ptt_ID) == offsetof(Tone5Data, Ptt_ID) &&
              offsetof(R610HB_Tone5Data, UncodeAck) == offsetof(Tone5Data, UncodeAck) &&
              offsetof(R610HB_Tone5Data, UncodeToneSet) == offsetof(Tone5Data, UncodeToneSet) &&
              offsetof(R610HB_Tone5Data, UncodeToneCount) == offsetof(Tone5Data, UncodeToneCount) &&
              offsetof(R610HB_Tone5Data, UncodeToneLong) == offsetof(Tone5Data, UncodeToneLong) &&
              offsetof(R610HB_Tone5Data, UncodeTones_Reserved) == offsetof(Tone5Data, UncodeTones_Reserved) &&
              offsetof(R610HB_Tone5Data, EncodeDelay) == offsetof(Tone5Data, EncodeDelay) &&
              offsetof(R610HB_Tone5Data, EndTM) == offsetof(Tone5Data, EndTM) &&
              offsetof(R610HB_Tone5Data, LockOutTM) == offsetof(Tone5Data, LockOutTM) &&
              offsetof(R610HB_Tone5Data, UncodeResetTime) == offsetof(Tone5Data, UncodeResetTime) &&
              offsetof(R610HB_Tone5Data, FirstDelay) == offsetof(Tone5Data, FirstDelay) &&
              offsetof(R610HB_Tone5Data, Beep) == offsetof(Tone5Data, Beep) &&
              offsetof(R610HB_Tone5Data, ANI_InterChar) == offsetof(Tone5Data, ANI_InterChar) &&
              offsetof(R610HB_Tone5Data, StopTimeCode) == offsetof(Tone5Data, StopTimeCode) &&
              offsetof(R610HB_Tone5Data, StopTime) == offsetof(Tone5Data, StopTime) &&
              offsetof(R610HB_Tone5Data, DecodeTime) == offsetof(Tone5Data, DecodeTime) &&
              offsetof(R610HB_Tone5Data, FirstDelayAfterStop) == offsetof(Tone5Data, FirstDelayAfterStop) &&
              offsetof(R610HB_Tone5Data, UncodeTones2) == offsetof(Tone5Data, UncodeTones2));

namespace StoredForm {


// The leading settings are described as this program's record describes them.
template <>
const Layout& LayoutOf<R610HB_Tone5Data>() {
  using R = R610HB_Tone5Data;
  // Built on the first call and kept, so the reference returned stays valid for the rest of the
  // program.
  static const Layout layout = [] {
    // The borrowed descriptions carry Tone5Data's own offsets, which is why the assertions above
    // must hold: a leading member moved in only one of the two structs would make the layout read
    // and write the wrong place.
    const std::vector<Field>& own = LayoutOf<Tone5Data>().fields;
    // The copy stops before UncodeOptionBits, the first field R610HB does not share. Should that
    // field be renamed in Tone5Data, the search would run to the end and take over all its fields.
    std::vector<Field> fields(own.begin(), std::find_if(own.begin(), own.end(), [](const Field& f) {
                                return std::string_view(f.name) == "UncodeOptionBits";
                              }));
    // R610HB's own members follow the shared ones directly, with their offsets taken from this
    // struct.
    fields.insert(fields.end(),
        {HV_MEMBER(reserved), HV_MEMBER(InfoCode), HV_MEMBER(InfoStart), HV_MEMBER(InfoEnd), HV_MEMBER(Info),
         HV_MEMBER(DefineTS)});
    return MakeLayout("R610HB_Tone5Data", sizeof(R), alignof(R), std::move(fields));
  }();
  return layout;
}

// Fields are stored without padding, so the file form cannot be copied as a block of memory.
// InterCode to DECTM take 12 bytes and ID 3, which puts Beep 15 bytes after InterCode, an odd
// distance that two 16-bit members never have in memory.
HV_LAYOUT(R610HB_DTMFData, HV_MEMBER(EncInfo), HV_MEMBER(EncStart), HV_MEMBER(EncEnd), HV_MEMBER(Kill),
          HV_MEMBER(Stun), HV_MEMBER(InterCode), HV_MEMBER(GroupCode),
          HV_MEMBER(UncodeAck), HV_MEMBER(TM), HV_MEMBER(EncodeDelay), HV_MEMBER(DECTM), HV_MEMBER(ID),
          HV_MEMBER(Beep), HV_MEMBER(ENDTM), HV_MEMBER(LOCKOUTTM), HV_MEMBER(Speed),
          HV_MEMBER(PTTID), HV_MEMBER(D_Code), HV_MEMBER(reserved))

HV_LAYOUT(R610HB_Option, HV_MEMBER(Beep), HV_MEMBER(DSP), HV_MEMBER(KeyLock), HV_MEMBER(AutoPowerOff), HV_MEMBER(TOT),
          HV_MEMBER(Language), HV_MEMBER(StartDspSet),
          HV_MEMBER(Password), HV_MEMBER(Step), HV_MEMBER(SQL1), HV_MEMBER(SQL2), HV_MEMBER(PowerSave), HV_MEMBER(VOX),
          HV_MEMBER(VOX_Delay), HV_MEMBER(ScanType), HV_MEMBER(MicLevel),
          HV_MEMBER(pf), HV_MEMBER(RMV1), HV_MEMBER(RMV2), HV_MEMBER(STE_Type), HV_MEMBER(STE_Freq),
          HV_MEMBER(GroupTalkHold), HV_MEMBER(PersonTalkHold), HV_MEMBER(PreWave),
          HV_MEMBER(Preamble), HV_MEMBER(Work_FMCH), HV_MEMBER(FM_VFO), HV_MEMBER(Work_Zone1), HV_MEMBER(Work_Zone2),
          HV_MEMBER(FM_En), HV_MEMBER(Record_En),
          HV_MEMBER(FailAlarm), HV_MEMBER(MonType), HV_MEMBER(Lightness), HV_MEMBER(AutoBKLightTime), HV_MEMBER(Gps),
          HV_MEMBER(MsgRing), HV_MEMBER(FreqDis), HV_MEMBER(FmMon),
          HV_MEMBER(MainState), HV_MEMBER(SubMode), HV_MEMBER(TBST), HV_MEMBER(CallRing), HV_MEMBER(TmZone),
          HV_MEMBER(TalkTips), HV_MEMBER(OverVoice), HV_MEMBER(VoxHeadset),
          HV_MEMBER(Start_Char), HV_MEMBER(Reserved_Start_Char), HV_MEMBER(Password_Char), HV_MEMBER(reserved1),
          HV_MEMBER(Voice_Note), HV_MEMBER(SqOnVoice),
          HV_MEMBER(IdleWait), HV_MEMBER(MissCallFilter), HV_MEMBER(Boot_Sound), HV_MEMBER(TalkOverPoint),
          HV_MEMBER(MaxVol), HV_MEMBER(DigiStunKillEn),
          HV_MEMBER(reserved2), HV_MEMBER(RemoteMoniEn), HV_MEMBER(GpsReplyEn), HV_MEMBER(ContactOutSetEn),
          HV_MEMBER(Start_Char2), HV_MEMBER(reserved3),
          HV_MEMBER(PfLongTime), HV_MEMBER(VolNoteEn), HV_MEMBER(AutoRepeater), HV_MEMBER(DigiMoni),
          HV_MEMBER(AprsUpDate), HV_MEMBER(AprsTxFreq),
          HV_MEMBER(ManDownWait), HV_MEMBER(AnaHoldTime), HV_MEMBER(DateDisKind), HV_MEMBER(VfoScanFreq),
          HV_MEMBER(UhfAutoRep), HV_MEMBER(VhfAutoRep),
          HV_MEMBER(CurTalkPathHold), HV_MEMBER(PriZoneA), HV_MEMBER(PriZoneB), HV_MEMBER(EnSoundEffect),
          HV_MEMBER(MsgOacsuSet), HV_MEMBER(DigiMoniCc),
          HV_MEMBER(DigiMoniId), HV_MEMBER(DigiMoniSlot), HV_MEMBER(LastCallDis), HV_MEMBER(EarMaxVol),
          HV_MEMBER(GpsTextUsed), HV_MEMBER(RecordDelay),
          HV_MEMBER(CallModeDisKind), HV_MEMBER(CallSignRedDis), HV_MEMBER(MeasurePeriod),
          HV_MEMBER(MenuDisWorkContact), HV_MEMBER(KeyVoiceSet),
          HV_MEMBER(DisUnitSet), HV_MEMBER(Knob_Lock), HV_MEMBER(Keyboard_Lock), HV_MEMBER(SideKey_Lock),
          HV_MEMBER(TxLastCallDis), HV_MEMBER(ForcedLock),
          HV_MEMBER(SmsFormat), HV_MEMBER(AutoRepeaterB), HV_MEMBER(BookOwnId), HV_MEMBER(reserved4),
          HV_MEMBER(Scan_Pri_Current), HV_MEMBER(GroupCallS_Ext),
          HV_MEMBER(Contact_Compression), HV_MEMBER(RX_Contact_Compression), HV_MEMBER(File_Optimization))

template <>
const Layout& LayoutOf<R610HB_Contact>() {
  // No field is named for the unused bytes to follow, so the 63 go to the end of the record. With
  // them a contact takes 172 bytes, 109 of them this program's own record.
  static const Layout layout = OtherForm(LayoutOf<Contact>(), "R610HB_Contact", {}, 63);
  return layout;
}

// The alarm contact is stored in the R610HB form, unused bytes included. That gives 20 Integers
// (40 bytes), the contact (172) and four texts of 250, together 1,212 bytes.
HV_LAYOUT(R610HB_alert_Information, HV_MEMBER(AnaKind), HV_MEMBER(ToneType), HV_MEMBER(Tone_ID), HV_MEMBER(Time),
          HV_MEMBER(Tx_Time), HV_MEMBER(Rx_Time),
          HV_MEMBER(AnaChan), HV_MEMBER(Set), HV_MEMBER(Cycle), HV_MEMBER(DigiKind), HV_MEMBER(DigiChan),
          HV_MEMBER(Digi_Time), HV_MEMBER(Digi_Tx_Time),
          HV_MEMBER(Digi_Rx_Time), HV_MEMBER(Digi_Set), HV_MEMBER(Digi_Cycle), HV_MEMBER(AloneTime),
          HV_MEMBER(AloneProTime), HV_MEMBER(AloneAck),
          HV_MEMBER(DigiAlarmRevEn), HV_MEMBER(AlarmContact), HV_MEMBER(SMS_Str), HV_MEMBER(D_Stun_Str),
          HV_MEMBER(D_Kill_Str), HV_MEMBER(D_Awake_Str))

HV_LAYOUT(R610HB_DataHead, HV_MEMBER(Model), HV_MEMBER(Band), HV_MEMBER(Version), HV_MEMBER(Tone5), HV_MEMBER(DTMF),
          HV_MEMBER(Tone2), HV_MEMBER(Option), HV_MEMBER(Alert),
          HV_MEMBER(Q_Call), HV_MEMBER(S_Content), HV_MEMBER(OneKeys))

template <>
const Layout& LayoutOf<R610HB_OldDataHead>() {
  // The 400 unused bytes come right after Version. Model, Band and Version therefore fill the
  // first 14 bytes in both header forms, while the 5-tone settings start at byte 414 here and at
  // byte 14 in the newer form. Deriving the layout keeps the two forms alike when a header field
  // changes.
  static const Layout layout = OtherForm(LayoutOf<R610HB_DataHead>(), "R610HB_OldDataHead", "Version", 400);
  return layout;
}

// The sibling channel's members up to rec_only, in its memory order, then the unused bytes.
template <>
const Layout& LayoutOf<R610HB_ChannelData>() {
  using R = R610HB_ChannelData;
  static const Layout layout = [] {
    // The first byte after rec_only, the last member the file holds.
    constexpr std::size_t end = offsetof(R, rec_only) + sizeof(R::rec_only);
    // Rounds that end up to the struct's alignment, as a struct ending there would be sized: an
    // end of 205 with an alignment of 8 gives 212 / 8 = 26, times 8 = 208. sizeof(R) would also
    // count whatever the sibling channel holds after rec_only.
    constexpr std::size_t stored = (end + alignof(R) - 1) / alignof(R) * alignof(R);
    const Layout own = MakeLayout(
        "R610HB_ChannelData", stored, alignof(R),
        {HV_MEMBER(ID), HV_MEMBER(Valid), HV_MEMBER(RX_Fre), HV_MEMBER(Dup),
         HV_MEMBER(Offset_Fre), HV_MEMBER(Type), HV_MEMBER(Power), HV_MEMBER(WN),
         HV_MEMBER(Invert), HV_MEMBER(OVIE), HV_MEMBER(OacsuSet), HV_MEMBER(TalkAround), HV_MEMBER(Dec_Type),
         HV_MEMBER(Dec_CTCSS), HV_MEMBER(Dec_DCS), HV_MEMBER(Enc_Type),
         HV_MEMBER(Enc_CTCSS), HV_MEMBER(Enc_DCS), HV_MEMBER(Define_CTCSS), HV_MEMBER(Call_ID), HV_MEMBER(Own_ID),
         HV_MEMBER(Ptt_ID), HV_MEMBER(RepLock), HV_MEMBER(SQLCON),
         HV_MEMBER(ScanList), HV_MEMBER(GroupID), HV_MEMBER(RPGA), HV_MEMBER(RPGRCODE_2T), HV_MEMBER(RPGRCODE_5T),
         HV_MEMBER(DTMFCode), HV_MEMBER(CC), HV_MEMBER(Slot),
         HV_MEMBER(TDMA), HV_MEMBER(TRUNK), HV_MEMBER(BS_Mode), HV_MEMBER(EMG_Key), HV_MEMBER(Alone),
         HV_MEMBER(Reserved_EMG_Code), HV_MEMBER(EMG_Kind), HV_MEMBER(Name),
         HV_MEMBER(Call_ID_Index), HV_MEMBER(GroupID_Index), HV_MEMBER(R2ToneDecGroup), HV_MEMBER(link_measure),
         HV_MEMBER(simplex),
         HV_MEMBER(DigiAprsUpDate), HV_MEMBER(DigiAprsUpNum), HV_MEMBER(rec_only)});
    // The 93 unused bytes follow rec_only at the end of the stored record.
    return OtherForm(own, "R610HB_ChannelData", {}, 93);
  }();
  return layout;
}

// One record takes 37 bytes: ID and Valid 2 each, Code 4, CC 2, the two texts 16 and 1, and 10
// reserved.
HV_LAYOUT(R610HB_SelfCodeData, HV_MEMBER(ID), HV_MEMBER(Valid), HV_MEMBER(Code), HV_MEMBER(CC), HV_MEMBER(Name),
          HV_MEMBER(Reserved_Name), HV_MEMBER(reserved))

HV_LAYOUT(R610HB_Zone, HV_MEMBER(ID), HV_MEMBER(Valid), HV_MEMBER(CHs), HV_MEMBER(CH_Index), HV_MEMBER(CurWorkCH),
          HV_MEMBER(CurWorkCH_Sub), HV_MEMBER(reserved1),
          HV_MEMBER(ZoneName), HV_MEMBER(reserved2))

HV_LAYOUT(R610HB_ScanList, HV_MEMBER(ID), HV_MEMBER(Valid), HV_MEMBER(Name), HV_MEMBER(Reserved_Name),
          HV_MEMBER(Scn_Mode), HV_MEMBER(Scn_PriorityCh),
          HV_MEMBER(Scn_PriorityCH1), HV_MEMBER(Scn_PriorityCH2), HV_MEMBER(Scn_RevertCh),
          HV_MEMBER(Scn_LookBackTimeA), HV_MEMBER(Scn_LookBackTimeB),
          HV_MEMBER(Scn_DropoutDelay), HV_MEMBER(Scn_DwellTime), HV_MEMBER(CHs), HV_MEMBER(Zone_Index),
          HV_MEMBER(CH_Index), HV_MEMBER(reserved))

HV_LAYOUT(R610HB_APRS_Information, HV_MEMBER(AprsTxSpace), HV_MEMBER(AprsFixTime), HV_MEMBER(FixPoinsion),
          HV_MEMBER(LatiDegree),
          HV_MEMBER(LatiMinInt), HV_MEMBER(LatiMinMark), HV_MEMBER(LatiKind), HV_MEMBER(LongtiDegree),
          HV_MEMBER(LongtiMinInt), HV_MEMBER(LongtiMinMark),
          HV_MEMBER(LongtiKind), HV_MEMBER(AprsTxPower), HV_MEMBER(DigiUpChan), HV_MEMBER(DigiUpId),
          HV_MEMBER(DigiUpAttr), HV_MEMBER(DigiAprsSlot),
          HV_MEMBER(reserved))

HV_LAYOUT(R610HB_Optional_Ex, HV_MEMBER(StartChUse), HV_MEMBER(StartZone1), HV_MEMBER(StartZone2),
          HV_MEMBER(StartCurChan1), HV_MEMBER(StartCurChan2),
          HV_MEMBER(LastHeardChanSet), HV_MEMBER(reserved))

}  // namespace StoredForm

namespace Mod_R610HB {

// Read before everything else in a raw file; the flags at the end of its Option decide how the
// lists after it are laid out.
R610HB_DataHead R610HB_Head{};
// Filled only from counted raw files, where it takes 400 bytes after the header. Each list has a
// fixed index: channels 0, messages 13, FM channels 14, receive groups 16.
std::array<int32_t, 100> R610HB_RecordCounts{};
// In this and the other ID-carrying lists, index i holds the record with ID i + 1 once a counted
// file is loaded. The size is the upper limit for a counted file, but the exact number of records
// read from a fixed-size one.
std::array<R610HB_ChannelData, kR610CHs> R610HB_CHs{};
std::array<R610HB_SelfCodeData, kR610Persons> R610HB_Persons{};
std::array<R610HB_Zone, kR610Zones> R610HB_Zones{};
std::array<R610HB_ScanList, kR610Scans> R610HB_Scans{};
std::array<R610HB_CommunicationUnit, kR610CBs> R610HB_CBs{};
std::array<R610HB_Contact, kR610Contacts> R610HB_Contacts{};
// Empty until AllocateRxContacts runs. The raw reader takes its limits from the size and does not
// change it, so an empty list refuses a counted file with RX contacts.
std::vector<R610HB_Contact> R610HB_RX_Contacts;
std::array<R610HB_SMSData, kR610PreSMSs> R610HB_PreSMSs{};
std::array<R610HB_Fmdata, kR610FMs> R610HB_FMs{};
std::array<R610HB_GCall_List, kR610GCalls> R610HB_GCalls{};
// Has no count in either raw layout: all 32 records are read, used or not.
std::array<R610HB_EMG_Code, kR610EMGCodes> R610HB_EMG_Codes{};
std::array<double, kR610AutoRepFreqs> R610HB_AutoRepFreqs{};
std::array<R610HB_Tone2_Decode, kR610Tone2Decodes> R610HB_Tone2_Decodes{};
R610HB_ToneTipSet R610HB_ToneTips{};
FixedText<32> R610HB_GpsExampleText{};
std::array<double, 4> R610HB_AutoRepFreq4{};
R610HB_APRS_Information R610HB_APRS{};
R610HB_Optional_Ex R610HB_OptionEx{};
// The raw-record reader goes by the header's Contact_Compression flag and leaves this value as it
// was.
int16_t R610HB_ContactPacked = 0;

// Pointers, references and spans into the old list are invalid after this call.
void AllocateRxContacts(int32_t entries) {
  // Swapping with an empty vector releases the old storage before the new is requested, so two
  // lists of up to 200,000 contacts are not held at once. It also makes the resize create all
  // records anew; resizing the old list would keep its first entries.
  std::vector<R610HB_Contact>().swap(R610HB_RX_Contacts);
  // Zero or a negative number gives an empty list.
  R610HB_RX_Contacts.resize(entries > 0 ? static_cast<std::size_t>(entries) : 0, R610HB_Contact{});
}

// Covers all the variables defined above, so a new one has to be added here too, or its value
// carries over.
void ClearRecords() {
  R610HB_Head = {};
  R610HB_RecordCounts = {};
  R610HB_CHs = {};
  R610HB_Persons = {};
  R610HB_Zones = {};
  R610HB_Scans = {};
  R610HB_CBs = {};
  R610HB_Contacts = {};
  // Zeroed in place: unlike AllocateRxContacts, this keeps the number of entries, and with it the
  // limit the readers check against.
  for (R610HB_Contact& c : R610HB_RX_Contacts) c = {};
  R610HB_PreSMSs = {};
  R610HB_FMs = {};
  R610HB_GCalls = {};
  R610HB_EMG_Codes = {};
  R610HB_AutoRepFreqs = {};
  R610HB_Tone2_Decodes = {};
  R610HB_ToneTips = {};
  R610HB_GpsExampleText = {};
  R610HB_AutoRepFreq4 = {};
  R610HB_APRS = {};
  R610HB_OptionEx = {};
  R610HB_ContactPacked = 0;
}

// R610HB_Contact adds no members, so the braces just copy c into its base part. ReadPackedOld uses
// this for contacts that were unpacked into this program's own record.
R610HB_Contact FromContact(const Contact& c) { return R610HB_Contact{c}; }

}  // namespace Mod_R610HB

namespace Mod_R610HB_Load_File_Fun {

// Looks the code up in the older of the shared band tables and returns a copy the caller owns.
std::string Get_Band_Text(int16_t band) {
  return std::string(Sibling::Get_Band_Text(Sibling::BandTable::Older, band));
}

}  // namespace Mod_R610HB_Load_File_Fun
