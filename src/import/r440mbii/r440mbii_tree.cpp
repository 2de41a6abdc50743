#include "import/r440mbii/r440mbii_tree.h"

#include <algorithm>
#include <iterator>

#include "import/sibling/sibling_sections.h"
#include "import/sibling/sibling_tree.h"
#include "import/standard_tree.h"
#include "model/conversions.h"
#include "model/stored_form.h"

namespace Mod_R440MBII_Data_TO_Standard {

namespace {

using Mod_R440MBII_Data_File::Aprs;
using Mod_R440MBII_Data_File::Alert;
using Mod_R440MBII_Data_File::CB;
using Mod_R440MBII_Data_File::CH;
using Mod_R440MBII_Data_File::Dtmf;
using Mod_R440MBII_Data_File::DtmfCode;
using Mod_R440MBII_Data_File::FM;
using Mod_R440MBII_Data_File::GCall;
using Mod_R440MBII_Data_File::Option;
using Mod_R440MBII_Data_File::PC;
using Mod_R440MBII_Data_File::PreSMS;
using Mod_R440MBII_Data_File::QCall;
using Mod_R440MBII_Data_File::R440MBIIData;
using Mod_R440MBII_Data_File::RomaZone;
using Mod_R440MBII_Data_File::SContent;
using Mod_R440MBII_Data_File::Scan;
using Mod_R440MBII_Data_File::SiblingContact;
using Mod_R440MBII_Data_File::SiblingEmgCode;
using Mod_R440MBII_Data_File::SiblingInfoCode;
using Mod_R440MBII_Data_File::SiblingOneKey;
using Mod_R440MBII_Data_File::Tone2;
using Mod_R440MBII_Data_File::Tone2Inf;
using Mod_R440MBII_Data_File::Tone2_Decode;
using Mod_R440MBII_Data_File::Tone5;
using Mod_R440MBII_Data_File::Tone5Code;
using Mod_R440MBII_Data_File::Wander_CH;
using Mod_R440MBII_Data_File::Zone;
using Sibling::AddBit;
using Sibling::AddWholeNode;
using Sibling::Every;
using Sibling::Fields;
using Sibling::Group;
using Sibling::MemberList;
using Sibling::Nodes;
using Sibling::Top;
using Sibling::TopValue;
using Sibling::Used;
using StoredForm::Field;
using ToneTipStep = Sibling::SiblingToneTipStep;

// ---- the nodes of each section, in node order ----------------------------------------------
// Each entry names the record field a node carries; the node takes the field's name and its
// value text follows the field's type (record_nodes.h).

#define N(R, m) HV_STORED(R, m)

const Field kTone5Head[] = {
    N(Tone5, UncodeAck),   N(Tone5, UncodeToneSet), N(Tone5, UncodeToneCount), N(Tone5, UncodeToneLong),
    N(Tone5, EncodeDelay), N(Tone5, EndTM),         N(Tone5, LockOutTM),       N(Tone5, UncodeResetTime),
    N(Tone5, FirstDelay),  N(Tone5, Beep),          N(Tone5, ANI_InterChar),   N(Tone5, StopTimeCode),
    N(Tone5, StopTime),    N(Tone5, DecodeTime),    N(Tone5, FirstDelayAfterStop), N(Tone5, UncodeTones2),
};
const Field kTone5Code[] = {N(Tone5Code, ID),      N(Tone5Code, Valid),     N(Tone5Code, CodeType),
                            N(Tone5Code, ToneSet), N(Tone5Code, ToneCount), N(Tone5Code, ToneLong),
                            N(Tone5Code, Tones),   N(Tone5Code, ToneShow)};
const Field kDefineTS = N(Tone5, DefineTS);

const Field kDtmfCode[] = {N(DtmfCode, Length), N(DtmfCode, Code)};
const Field kDtmfTail[] = {N(Dtmf, InterCode), N(Dtmf, GroupCode), N(Dtmf, UncodeAck), N(Dtmf, TM),
                           N(Dtmf, EncodeDelay), N(Dtmf, DECTM), N(Dtmf, ID), N(Dtmf, Beep),
                           N(Dtmf, ENDTM), N(Dtmf, LOCKOUTTM), N(Dtmf, Speed), N(Dtmf, PTTID), N(Dtmf, D_Code)};

const Field kTone2Head[] = {N(Tone2, Decode_FirstTone), N(Tone2, Decode_SecondTone), N(Tone2, Decode_ACK),
                           N(Tone2, Tone1), N(Tone2, Tone2), N(Tone2, LongTone), N(Tone2, Interval),
                           N(Tone2, ResetTime), N(Tone2, Beep), N(Tone2, DecodeType)};
const Field kTone2Inf[] = {N(Tone2Inf, ID), N(Tone2Inf, Valid), N(Tone2Inf, FirstTone), N(Tone2Inf, SecondTone),
                           N(Tone2Inf, ToneShow)};

const Field kOptionHead[] = {
    N(Option, Beep), N(Option, DSP),  N(Option, KeyLock), N(Option, AutoPowerOff), N(Option, TOT),
    N(Option, Language), N(Option, StartDspSet), N(Option, Password), N(Option, Step), N(Option, SQL1),
    N(Option, SQL2), N(Option, ScanType), N(Option, MicLevel),
};
const Field kPfKeys = N(Option, PF_Keys);
// From RMV1 to the scan edges (VfoScanFreq0 .. VfoScanFreq3, the Doubles as stored) and the
// bytes after them.
const Field kOptionBody[] = {
    N(Option, RMV1), N(Option, RMV2), N(Option, STE_Type), N(Option, STE_Freq), N(Option, GroupTalkHold),
    N(Option, PersonTalkHold), N(Option, PreWave), N(Option, Preamble), N(Option, Work_FMCH), N(Option, FM_VFO),
    N(Option, Work_Zone1), N(Option, Work_Zone2), N(Option, FM_En), N(Option, Record_En), N(Option, MonType),
    N(Option, Lightness), N(Option, AutoBKLightTime), N(Option, Gps), N(Option, MsgRing), N(Option, FreqDis),
    N(Option, FmMon), N(Option, MainState), N(Option, SubMode), N(Option, TBST), N(Option, CallRing),
    N(Option, TmZone), N(Option, TalkTips), N(Option, OverVoice),
    N(Option, Start_Char), N(Option, Password_Char),
    N(Option, SqOnVoice), N(Option, IdleWait), N(Option, MissCallFilter), N(Option, Boot_Sound),
    N(Option, TalkOverPoint), N(Option, MaxVol),
    N(Option, DigiStunKillEn), N(Option, RemoteMoniEn), N(Option, GpsReplyEn), N(Option, Start_Char2),
    N(Option, PfLongTime), N(Option, VolNoteEn), N(Option, AutoRepeater), N(Option, DigiMoni),
    N(Option, AnaHoldTime), N(Option, DateDisKind),
    N(Option, VfoScanFreq),
    N(Option, UhfAutoRep), N(Option, VhfAutoRep), N(Option, CurTalkPathHold), N(Option, PriZoneA),
    N(Option, PriZoneB), N(Option, EnSoundEffect), N(Option, DigiMoniCc), N(Option, DigiMoniId),
    N(Option, DigiMoniSlot), N(Option, LastCallDis), N(Option, GpsTextUsed), N(Option, RecordDelay),
    N(Option, CallModeDisKind), N(Option, BlueToothOn), N(Option, MicInBlueTooth), N(Option, SpkInBlueTooth),
    N(Option, WtRecordNote), N(Option, MeasurePeriod), N(Option, BhtMicGain), N(Option, BhtSpkGain),
    N(Option, ChanNumDisKind), N(Option, MenuDisWorkContact), N(Option, WanderPerod),
};
const Field kWanderEffectWait[] = {N(Option, WanderEffectWait)};
const Field kOptionSecond[] = {
    N(Option, AutoRepeaterB), N(Option, AutoRepFreq0), N(Option, AutoRepFreq1), N(Option, AutoRepFreq2),
    N(Option, AutoRepFreq3),
    N(Option, BookOwnId), N(Option, StartChUse), N(Option, StartZone1), N(Option, StartZone2),
    N(Option, StartCurChan1), N(Option, StartCurChan2), N(Option, BsModeCheck), N(Option, TimeBsCheck),
    N(Option, BsCheckTimes), N(Option, FixRomanStartOp), N(Option, TxDimWait), N(Option, DiviDisEn),
    N(Option, LastHeardChanSet), N(Option, ChanNameColour), N(Option, OutRepNote), N(Option, RxDimWait),
    N(Option, TimeRoamOn), N(Option, CurRoamZone), N(Option, bkpic),
    N(Option, SctTxTalkAliasEn), N(Option, SctTxTalkAliasKind), N(Option, SctRxTalkAliasDis),
    N(Option, SctTalkAliasForm),
};

// The bits of the first settings byte, bit 0 first.
constexpr const char* kBitSet1[] = {"ForcedLock",    "CallSignRedDis", "DisUnitSet",        "Knob_Lock",
                                    "Keyboard_Lock", "SideKey_Lock",   "WorkCharDisColour", "WorkBackPic"};

const Field kAlert[] = {
    N(Alert, AnaKind),      N(Alert, ToneType),     N(Alert, Tone_ID),    N(Alert, Time),
    N(Alert, Tx_Time),      N(Alert, Rx_Time),      N(Alert, AnaChan),    N(Alert, Set),
    N(Alert, Cycle),        N(Alert, DigiKind),     N(Alert, DigiChan),   N(Alert, Digi_Time),
    N(Alert, Digi_Tx_Time), N(Alert, Digi_Rx_Time), N(Alert, Digi_Set),   N(Alert, Digi_Cycle),
    N(Alert, AloneTime),    N(Alert, AloneProTime), N(Alert, AloneAck),   N(Alert, DigiAlarmRevEn),
    N(Alert, CallCode),     N(Alert, CallType),
};

const Field kQCall[] = {N(QCall, Kind), N(QCall, Call_ID)};
const Field kSContent[] = {N(SContent, Valid), N(SContent, ID), N(SContent, Content)};

const Field kChannel[] = {
    N(CH, ID), N(CH, Valid), N(CH, RX_Fre), N(CH, Dup), N(CH, Offset_Fre),
    N(CH, Type), N(CH, Power), N(CH, WN), N(CH, Invert), N(CH, OVIE), N(CH, OacsuSet), N(CH, TalkAround),
    N(CH, Dec_Type), N(CH, Dec_CTCSS), N(CH, Dec_DCS), N(CH, Enc_Type), N(CH, Enc_CTCSS), N(CH, Enc_DCS),
    N(CH, Define_CTCSS), N(CH, Call_ID),
    N(CH, Own_ID), N(CH, Ptt_ID), N(CH, RepLock), N(CH, SQLCON), N(CH, ScanList), N(CH, GroupID), N(CH, RPGA),
    N(CH, RPGRCODE_2T), N(CH, RPGRCODE_5T), N(CH, DTMFCode), N(CH, CC), N(CH, Slot), N(CH, TDMA), N(CH, TRUNK),
    N(CH, BS_Mode), N(CH, EMG_Key), N(CH, Alone), N(CH, EMG_Kind),
    N(CH, Name), N(CH, R2ToneDecGroup),
    N(CH, link_measure), N(CH, simplex), N(CH, AprsUpKind), N(CH, AprsUpDate), N(CH, DigiAprsUpDate),
    N(CH, DigiAprsUpNum), N(CH, Offset_Fre_Ex), N(CH, CurRoamZone), N(CH, Response),
};

const Field kPerson[] = {N(PC, ID), N(PC, Valid), N(PC, Code), N(PC, CC), N(PC, Name)};
const Field kZoneHead[] = {N(Zone, ID), N(Zone, Valid)};
const Field kZoneMember = N(Zone, CH_Index);
const Field kZoneTail[] = {N(Zone, CurWorkCH), N(Zone, CurWorkCH_Sub), N(Zone, ZoneName)};
const Field kScanHead[] = {N(Scan, ID), N(Scan, Valid), N(Scan, Name)};
const Field kScanSet[] = {N(Scan, Scn_Mode),          N(Scan, Scn_PriorityCh),    N(Scan, Scn_PriorityCH1),
                          N(Scan, Scn_PriorityCH2),   N(Scan, Scn_RevertCh),      N(Scan, Scn_LookBackTimeA),
                          N(Scan, Scn_LookBackTimeB), N(Scan, Scn_DropoutDelay),  N(Scan, Scn_DwellTime)};
const Field kScanChannel = N(Scan, CH_Index);
const Field kScanZone = N(Scan, Zone_Index);
const Field kCB[] = {N(CB, ID), N(CB, Valid), N(CB, CallID), N(CB, Num), N(CB, CBName)};
const Field kPreSms[] = {N(PreSMS, ID), N(PreSMS, Valid), N(PreSMS, Context)};
const Field kFm[] = {N(FM, ID), N(FM, Valid), N(FM, Scan), N(FM, RxFre)};
const Field kGCallHead[] = {N(GCall, ID), N(GCall, Valid), N(GCall, G_Name)};
const Field kGCallMember = N(GCall, ContactID);
const Field kTone2Decode[] = {N(Tone2_Decode, ID),         N(Tone2_Decode, Valid),      N(Tone2_Decode, FirstTone),
                              N(Tone2_Decode, SecondTone), N(Tone2_Decode, Decode_ACK), N(Tone2_Decode, ToneShow)};
const Field kToneTip[] = {N(ToneTipStep, Freq), N(ToneTipStep, Time)};
const Field kWander[] = {N(Wander_CH, Valid), N(Wander_CH, RX_Freq), N(Wander_CH, TX_Freq), N(Wander_CH, CC),
                         N(Wander_CH, Slot),  N(Wander_CH, WCName)};
const Field kRomaHead[] = {N(RomaZone, ID), N(RomaZone, Valid), N(RomaZone, Name)};
const Field kRomaMember = N(RomaZone, RomaCH_Index);

// APRS after its first part (Sibling::Shared::AprsNodes).
const Field kAprsDigital[] = {
    N(Aprs, AprsUpKind), N(Aprs, DigiAprsUpDate), N(Aprs, DigiUpNum),   N(Aprs, DigiUpChan),   N(Aprs, DigiUpId),
    N(Aprs, DigiUpAttr), N(Aprs, AprsRoamSet),    N(Aprs, AprsBsEnWait), N(Aprs, DigiAprsSlot),
};

#undef N

template <class R, std::size_t M>
std::span<const R> All(const std::array<R, M>& a) {
  return std::span<const R>(a);
}

// ---- sections --------------------------------------------------------------------------------

void Tone5Section(const Tone5& t) {
  const int32_t k = Top("5Tone");
  Fields(k, t, kTone5Head);
  Sibling::Tone5Codes(k, t, Sibling::kInfoCodeNodes, kTone5Code, kDefineTS);
}

void OptionSection(const Option& o) {
  const int32_t k = Top("Option");
  Fields(k, o, kOptionHead);
  for (int32_t i = 0; i < static_cast<int32_t>(kPfKeys.count); ++i)
    Sibling::Element(k, &o, kPfKeys, static_cast<uint32_t>(i), Get_PF_Name(i).data());
  Fields(k, o, kOptionBody);
  for (int bit = 0; bit < 8; ++bit) AddBit(k, kBitSet1[bit], o.OptBitSet1, bit);
  Fields(k, o, kWanderEffectWait);
  AddBit(k, "TxLastCallDis", o.OptBitSet2, 0);
  AddBit(k, "SmsFormat", o.OptBitSet2, 1);
  AddWholeNode(k, "KeyVoiceSet", o.OptBitSet2 >> 4);
  Fields(k, o, kOptionSecond);
  // The alias name goes as stored, blanks and zero characters included.
  Mod_Data_Standard::AddNode("ExTxTalkAliasName", o.ExTxTalkAliasName.raw(), "Child", k);
}

}  // namespace

std::string_view Get_PF_Name(int32_t i) {
  static constexpr std::string_view kNames[] = {"PF1_S", "PF2_S", "PF3_S", "PF4_S", "PF5_S", "PF6_S", "PA_S",
                                                "PB_S",  "PC_S",  "PD_S",  "PF1_L", "PF2_L", "PF3_L", "PF4_L",
                                                "PF5_L", "PF6_L", "PA_L",  "PB_L",  "PC_L",  "PD_L"};
  if (i < 0 || static_cast<std::size_t>(i) >= std::size(kNames)) return {};
  return kNames[i];
}

void BuildTree(const R440MBIIData& d, std::span<const SiblingContact> rx) {
  Mod_Data_Standard::Clear_Standard();

  TopValue("Model", ModShowFreFun::RTrimNulView(d.Head.Model.raw()));
  Mod_Data_Standard::AddNode("Band", Mod_R440MBII_Load_File_Fun::Get_Band_Text(d.Head.Band), "", 0);
  TopValue("Version", ModShowFreFun::RTrimNulView(d.Head.Version.raw()));
  Tone5Section(d.Tone5Set);
  Sibling::DtmfSection(d.DTMF, kDtmfCode, kDtmfTail);
  const int32_t tone2 = Top("2Tone");
  Fields(tone2, d.Tone2Set, kTone2Head);
  Every(tone2, "Inf", d.Tone2Set.Inf, 1, kTone2Inf);
  OptionSection(d.Opt);
  Fields(Top("Alert"), d.AlertSet, kAlert);
  Sibling::OneKeySection(d.OneKeySet, kQCall, kSContent, Sibling::kOneKeyNodes);

  Used(Top("Channel"), "CH", All(d.Channel), kChannel);
  Used(Top("Person"), "PC", All(d.Person), kPerson);
  MemberList(Top("Zones"), "Zone", All(d.Zones), kZoneHead, "CHs", &Zone::CHs, kZoneMember, "CH_Index", kZoneTail);
  Sibling::ScanList(Top("Scans"), All(d.Scans), kScanHead, kScanSet, kScanChannel, kScanZone);
  Used(Top("CBs"), "CB", All(d.CBs), kCB);
  Used(Top("Contacts"), "Contact", All(d.Contacts), Sibling::kContactNodes);
  Used(Top("RX_Contacts"), "RX_Contact", rx, Sibling::kContactNodes);
  Used(Top("PreSMSs"), "PreSMS", All(d.PreSMSs), kPreSms);
  Used(Top("FMDadas"), "FM", All(d.FMDadas), kFm);
  MemberList(Top("GCall_List"), "GCall", All(d.GCall_List), kGCallHead, "G_Count", &GCall::G_Count, kGCallMember,
             "ContactID");
  Every(Top("EMG_Codes"), "EMG_Code", d.EMG_Codes, 0, Sibling::kEmgCodeNodes);
  Sibling::FlatReals(Top("AutoRepFreqs"), d.AutoRepFreqs);
  Used(Top("Tone2_Decodes"), "Tone2_Decode", All(d.Tone2_Decodes), kTone2Decode);

  Sibling::ToneTipSection(d.Opt_ToneTip, kToneTip);
  TopValue("GpsExampleText", ModShowFreFun::RTrimNulView(d.GpsExampleText.raw()));

  Used(Top("Wander_CHs"), "Wander_CH", All(d.Wander_CHs), kWander);
  MemberList(Top("RomaZones"), "RomaZone", All(d.RomaZones), kRomaHead, "RomaCH_Count", &RomaZone::RomaCH_Count,
             kRomaMember, "RomaCH_Index");
  const int32_t aprs = Top("APRS");
  Fields(aprs, d.APRS, Sibling::Shared::AprsNodes<Aprs>());
  Fields(aprs, d.APRS, kAprsDigital);
}

void Data_TO_Standard() {
  const std::span<const SiblingContact> rx = Mod_R440MBII_Data_File::RX_Contacts();
  BuildTree(Mod_R440MBII_Data_File::Data(), rx.first(std::min(rx.size(), kRxCarried)));
}

}  // namespace Mod_R440MBII_Data_TO_Standard
