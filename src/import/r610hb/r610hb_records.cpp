#include "import/r610hb/r610hb_records.h"

#include "import/sibling/sibling_names.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

namespace StoredForm {

#define F(m) HV_MEMBER(m)

// The leading settings are described as this program's record describes them.
template <>
const Layout& LayoutOf<R610HB_Tone5Data>() {
  using R = R610HB_Tone5Data;
  static_assert(offsetof(R, UncodeTones2) == offsetof(Tone5Data, UncodeTones2));
  static const Layout layout = [] {
    const std::vector<Field>& own = LayoutOf<Tone5Data>().fields;
    std::vector<Field> fields(own.begin(), std::find_if(own.begin(), own.end(), [](const Field& f) {
                                return std::string_view(f.name) == "UncodeOptionBits";
                              }));
    fields.insert(fields.end(), {F(reserved), F(InfoCode), F(InfoStart), F(InfoEnd), F(Info), F(DefineTS)});
    return MakeLayout("R610HB_Tone5Data", sizeof(R), alignof(R), std::move(fields));
  }();
  return layout;
}

HV_LAYOUT(R610HB_DTMFData, F(EncInfo), F(EncStart), F(EncEnd), F(Kill), F(Stun), F(InterCode), F(GroupCode),
          F(UncodeAck), F(TM), F(EncodeDelay), F(DECTM), F(ID), F(Beep), F(ENDTM), F(LOCKOUTTM), F(Speed),
          F(PTTID), F(D_Code), F(reserved))

HV_LAYOUT(R610HB_Option, F(Beep), F(DSP), F(KeyLock), F(AutoPowerOff), F(TOT), F(Language), F(StartDspSet),
          F(Password), F(Step), F(SQL1), F(SQL2), F(PowerSave), F(VOX), F(VOX_Delay), F(ScanType), F(MicLevel),
          F(pf), F(RMV1), F(RMV2), F(STE_Type), F(STE_Freq), F(GroupTalkHold), F(PersonTalkHold), F(PreWave),
          F(Preamble), F(Work_FMCH), F(FM_VFO), F(Work_Zone1), F(Work_Zone2), F(FM_En), F(Record_En),
          F(FailAlarm), F(MonType), F(Lightness), F(AutoBKLightTime), F(Gps), F(MsgRing), F(FreqDis), F(FmMon),
          F(MainState), F(SubMode), F(TBST), F(CallRing), F(TmZone), F(TalkTips), F(OverVoice), F(VoxHeadset),
          F(Start_Char), F(Reserved_Start_Char), F(Password_Char), F(reserved1), F(Voice_Note), F(SqOnVoice),
          F(IdleWait), F(MissCallFilter), F(Boot_Sound), F(TalkOverPoint), F(MaxVol), F(DigiStunKillEn),
          F(reserved2), F(RemoteMoniEn), F(GpsReplyEn), F(ContactOutSetEn), F(Start_Char2), F(reserved3),
          F(PfLongTime), F(VolNoteEn), F(AutoRepeater), F(DigiMoni), F(AprsUpDate), F(AprsTxFreq),
          F(ManDownWait), F(AnaHoldTime), F(DateDisKind), F(VfoScanFreq), F(UhfAutoRep), F(VhfAutoRep),
          F(CurTalkPathHold), F(PriZoneA), F(PriZoneB), F(EnSoundEffect), F(MsgOacsuSet), F(DigiMoniCc),
          F(DigiMoniId), F(DigiMoniSlot), F(LastCallDis), F(EarMaxVol), F(GpsTextUsed), F(RecordDelay),
          F(CallModeDisKind), F(CallSignRedDis), F(MeasurePeriod), F(MenuDisWorkContact), F(KeyVoiceSet),
          F(DisUnitSet), F(Knob_Lock), F(Keyboard_Lock), F(SideKey_Lock), F(TxLastCallDis), F(ForcedLock),
          F(SmsFormat), F(AutoRepeaterB), F(BookOwnId), F(reserved4), F(Scan_Pri_Current), F(GroupCallS_Ext),
          F(Contact_Compression), F(RX_Contact_Compression), F(File_Optimization))

template <>
const Layout& LayoutOf<R610HB_Contact>() {
  static const Layout layout = OtherForm(LayoutOf<Contact>(), "R610HB_Contact", {}, 63);
  return layout;
}

HV_LAYOUT(R610HB_alert_Information, F(AnaKind), F(ToneType), F(Tone_ID), F(Time), F(Tx_Time), F(Rx_Time),
          F(AnaChan), F(Set), F(Cycle), F(DigiKind), F(DigiChan), F(Digi_Time), F(Digi_Tx_Time),
          F(Digi_Rx_Time), F(Digi_Set), F(Digi_Cycle), F(AloneTime), F(AloneProTime), F(AloneAck),
          F(DigiAlarmRevEn), F(AlarmContact), F(SMS_Str), F(D_Stun_Str), F(D_Kill_Str), F(D_Awake_Str))

HV_LAYOUT(R610HB_DataHead, F(Model), F(Band), F(Version), F(Tone5), F(DTMF), F(Tone2), F(Option), F(Alert),
          F(Q_Call), F(S_Content), F(OneKeys))

template <>
const Layout& LayoutOf<R610HB_OldDataHead>() {
  static const Layout layout = OtherForm(LayoutOf<R610HB_DataHead>(), "R610HB_OldDataHead", "Version", 400);
  return layout;
}

HV_LAYOUT(R610HB_ChannelData, F(ID), F(Valid), F(RX_Fre), F(Dup), F(Offset_Fre), F(Type), F(Power), F(WN),
          F(Invert), F(OVIE), F(OacsuSet), F(TalkAround), F(Dec_Type), F(Dec_CTCSS), F(Dec_DCS), F(Enc_Type),
          F(Enc_CTCSS), F(Enc_DCS), F(Define_CTCSS), F(Call_ID), F(Own_ID), F(Ptt_ID), F(RepLock), F(SQLCON),
          F(ScanList), F(GroupID), F(RPGA), F(RPGRCODE_2T), F(RPGRCODE_5T), F(DTMFCode), F(CC), F(Slot),
          F(TDMA), F(TRUNK), F(BS_Mode), F(EMG_Key), F(Alone), F(Reserved_EMG_Code), F(EMG_Kind), F(Name),
          F(Call_ID_Index), F(GroupID_Index), F(R2ToneDecGroup), F(link_measure), F(simplex),
          F(DigiAprsUpDate), F(DigiAprsUpNum), F(rec_only), F(reserved))

HV_LAYOUT(R610HB_SelfCodeData, F(ID), F(Valid), F(Code), F(CC), F(Name), F(Reserved_Name), F(reserved))

HV_LAYOUT(R610HB_Zone, F(ID), F(Valid), F(CHs), F(CH_Index), F(CurWorkCH), F(CurWorkCH_Sub), F(reserved1),
          F(ZoneName), F(reserved2))

HV_LAYOUT(R610HB_ScanList, F(ID), F(Valid), F(Name), F(Reserved_Name), F(Scn_Mode), F(Scn_PriorityCh),
          F(Scn_PriorityCH1), F(Scn_PriorityCH2), F(Scn_RevertCh), F(Scn_LookBackTimeA), F(Scn_LookBackTimeB),
          F(Scn_DropoutDelay), F(Scn_DwellTime), F(CHs), F(Zone_Index), F(CH_Index), F(reserved))

HV_LAYOUT(R610HB_APRS_Information, F(AprsTxSpace), F(AprsFixTime), F(FixPoinsion), F(LatiDegree),
          F(LatiMinInt), F(LatiMinMark), F(LatiKind), F(LongtiDegree), F(LongtiMinInt), F(LongtiMinMark),
          F(LongtiKind), F(AprsTxPower), F(DigiUpChan), F(DigiUpId), F(DigiUpAttr), F(DigiAprsSlot),
          F(reserved))

HV_LAYOUT(R610HB_Optional_Ex, F(StartChUse), F(StartZone1), F(StartZone2), F(StartCurChan1), F(StartCurChan2),
          F(LastHeardChanSet), F(reserved))

#undef F

}  // namespace StoredForm

namespace Mod_R610HB {

R610HB_DataHead R610HB_Head{};
std::array<int32_t, 100> R610HB_RecordCounts{};
std::array<R610HB_ChannelData, kR610CHs> R610HB_CHs{};
std::array<R610HB_SelfCodeData, kR610Persons> R610HB_Persons{};
std::array<R610HB_Zone, kR610Zones> R610HB_Zones{};
std::array<R610HB_ScanList, kR610Scans> R610HB_Scans{};
std::array<R610HB_CommunicationUnit, kR610CBs> R610HB_CBs{};
std::array<R610HB_Contact, kR610Contacts> R610HB_Contacts{};
std::vector<R610HB_Contact> R610HB_RX_Contacts;
std::array<R610HB_SMSData, kR610PreSMSs> R610HB_PreSMSs{};
std::array<R610HB_Fmdata, kR610FMs> R610HB_FMs{};
std::array<R610HB_GCall_List, kR610GCalls> R610HB_GCalls{};
std::array<R610HB_EMG_Code, kR610EMGCodes> R610HB_EMG_Codes{};
std::array<double, kR610AutoRepFreqs> R610HB_AutoRepFreqs{};
std::array<R610HB_Tone2_Decode, kR610Tone2Decodes> R610HB_Tone2_Decodes{};
R610HB_ToneTipSet R610HB_ToneTips{};
FixedText<32> R610HB_GpsExampleText{};
std::array<double, 4> R610HB_AutoRepFreq4{};
R610HB_APRS_Information R610HB_APRS{};
R610HB_Optional_Ex R610HB_OptionEx{};
int16_t R610HB_ContactPacked = 0;

void AllocateRxContacts(int32_t entries) {
  std::vector<R610HB_Contact>().swap(R610HB_RX_Contacts);
  R610HB_RX_Contacts.resize(entries > 0 ? static_cast<std::size_t>(entries) : 0, R610HB_Contact{});
}

void ClearRecords() {
  R610HB_Head = {};
  R610HB_RecordCounts = {};
  R610HB_CHs = {};
  R610HB_Persons = {};
  R610HB_Zones = {};
  R610HB_Scans = {};
  R610HB_CBs = {};
  R610HB_Contacts = {};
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

R610HB_Contact FromContact(const Contact& c) { return R610HB_Contact{c}; }

}  // namespace Mod_R610HB

namespace Mod_R610HB_Load_File_Fun {

std::string Get_Band_Text(int16_t band) {
  return std::string(Sibling::Get_Band_Text(Sibling::BandTable::Older, band));
}

}  // namespace Mod_R610HB_Load_File_Fun
