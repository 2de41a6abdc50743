#include "import/pxtw5x/pxtw5x_tree.h"

#include <cstddef>
#include <string>

#include "import/record_nodes.h"
#include "import/sibling/sibling_tree.h"
#include "import/standard_tree.h"
#include "model/conversions.h"
#include "model/stored_form.h"
#include "platform/numfmt_forms.h"

namespace Mod_PXTW5X_Data_TO_Standard {

namespace {

using Mod_PXTW5X_Load_File::Aprs;
using Mod_PXTW5X_Load_File::AesKey;
using Mod_PXTW5X_Load_File::Alert;
using Mod_PXTW5X_Load_File::CB;
using Mod_PXTW5X_Load_File::Channel;
using Mod_PXTW5X_Load_File::Dtmf;
using Mod_PXTW5X_Load_File::DtmfCode;
using Mod_PXTW5X_Load_File::FMData;
using Mod_PXTW5X_Load_File::GCall;
using Mod_PXTW5X_Load_File::OneKey;
using Mod_PXTW5X_Load_File::Option;
using Mod_PXTW5X_Load_File::Person;
using Mod_PXTW5X_Load_File::PreSMS;
using Mod_PXTW5X_Load_File::QCall;
using Mod_PXTW5X_Load_File::RomaZoneRec;
using Mod_PXTW5X_Load_File::Scan;
using Mod_PXTW5X_Load_File::SContent;
using Mod_PXTW5X_Load_File::SiblingEmgCode;
using Mod_PXTW5X_Load_File::SiblingInfoCode;
using Mod_PXTW5X_Load_File::SiblingOneKey;
using Mod_PXTW5X_Load_File::Tone2;
using Mod_PXTW5X_Load_File::Tone2Decode;
using Mod_PXTW5X_Load_File::Tone2Inf;
using Mod_PXTW5X_Load_File::Tone5;
using Mod_PXTW5X_Load_File::Tone5Code;
using Mod_PXTW5X_Load_File::ToneTip;
using Mod_PXTW5X_Load_File::WanderCh;
using Mod_PXTW5X_Load_File::ZoneBar;
using Mod_PXTW5X_Load_File::ZoneRec;
using Mod_Data_Standard::AddNode;
using Mod_Data_Standard::AppendFieldNodes;
using Mod_Data_Standard::AppendRecordNode;
using StoredForm::Field;
using Nodes = std::span<const Field>;

// ---- the nodes of each section, in node order ----------------------------------------------
// Each entry names the record field a node carries; the node takes the field's name and its
// value text follows the field's type (record_nodes.h).

#define N(R, m) HV_STORED(R, m)

const Field kTone5Head[] = {
    N(Tone5, UncodeAck),   N(Tone5, UncodeToneSet), N(Tone5, UncodeToneCount), N(Tone5, UncodeToneLong),
    N(Tone5, EncodeDelay), N(Tone5, EndTM),         N(Tone5, LockOutTM),       N(Tone5, UncodeResetTime),
    N(Tone5, FirstDelay),  N(Tone5, Beep),          N(Tone5, ANI_InterChar),   N(Tone5, StopTimeCode),
    N(Tone5, StopTime),    N(Tone5, DecodeTime),    N(Tone5, FirstDelayAfterStop),
};
const Field kUncodeTones2[] = {N(Tone5, UncodeTones2)};
const Field kUncodeTones[] = {N(Tone5, UncodeTones)};
const Field kTone5Code[] = {N(Tone5Code, ID),        N(Tone5Code, Valid),    N(Tone5Code, CodeType),
                            N(Tone5Code, ToneSet),   N(Tone5Code, ToneCount), N(Tone5Code, ToneLong),
                            N(Tone5Code, Tones),     N(Tone5Code, ToneShow)};
const Field kDefineTS = N(Tone5, DefineTS);

const Field kDtmfCode[] = {N(DtmfCode, Length), N(DtmfCode, Code)};
const Field kDtmfTail[] = {N(Dtmf, InterCode), N(Dtmf, GroupCode), N(Dtmf, UncodeAck), N(Dtmf, TM),
                           N(Dtmf, EncodeDelay), N(Dtmf, DECTM), N(Dtmf, ID), N(Dtmf, Beep),
                           N(Dtmf, ENDTM), N(Dtmf, LOCKOUTTM), N(Dtmf, Speed), N(Dtmf, PTTID), N(Dtmf, D_Code)};

const Field kTone2Head[] = {N(Tone2, Decode_FirstTone), N(Tone2, Decode_SecondTone), N(Tone2, Decode_ACK),
                            N(Tone2, Tone1),            N(Tone2, Tone2),             N(Tone2, LongTone),
                            N(Tone2, Interval),         N(Tone2, ResetTime),         N(Tone2, Beep),
                            N(Tone2, DecodeType)};
const Field kTone2Inf[] = {N(Tone2Inf, ID), N(Tone2Inf, Valid), N(Tone2Inf, FirstTone), N(Tone2Inf, SecondTone),
                           N(Tone2Inf, ToneShow)};

const Field kOptionHead[] = {
    N(Option, Beep),  N(Option, DSP),  N(Option, KeyLock),   N(Option, AutoPowerOff), N(Option, TOT),
    N(Option, Language), N(Option, StartDspSet), N(Option, Password), N(Option, Step), N(Option, SQL1),
    N(Option, SQL2), N(Option, PowerSave), N(Option, VOX), N(Option, VOX_Delay), N(Option, ScanType),
    N(Option, MicLevel),
};
// The programmable keys PF1_S .. P2_L lie one after another; their nodes take the key names.
static_assert(offsetof(Option, P2_L) == offsetof(Option, PF1_S) + 9 * sizeof(int16_t));
const Field kOptionKeys = StoredForm::Each(N(Option, PF1_S), 10, sizeof(int16_t));
const Field kOptionBody[] = {
    N(Option, RMV1), N(Option, RMV2), N(Option, STE_Type), N(Option, STE_Freq), N(Option, GroupTalkHold),
    N(Option, PersonTalkHold), N(Option, PreWave), N(Option, Preamble), N(Option, Work_FMCH), N(Option, FM_VFO),
    N(Option, Work_Zone1), N(Option, Work_Zone2), N(Option, FM_En), N(Option, Record_En), N(Option, FailAlarm),
    N(Option, MonType), N(Option, Lightness), N(Option, AutoBKLightTime), N(Option, Gps), N(Option, MsgRing),
    N(Option, FreqDis), N(Option, FmMon), N(Option, MainState), N(Option, SubMode), N(Option, TBST),
    N(Option, CallRing), N(Option, TmZone), N(Option, TalkTips), N(Option, OverVoice), N(Option, VoxHeadset),
    N(Option, Start_Char), N(Option, Password_Char),
    N(Option, Voice_Note), N(Option, SqOnVoice), N(Option, IdleWait), N(Option, MissCallFilter),
    N(Option, Boot_Sound), N(Option, TalkOverPoint), N(Option, MaxVol),
    N(Option, DigiStunKillEn), N(Option, RemoteMoniEn), N(Option, GpsReplyEn), N(Option, ContactOutSetEn),
    N(Option, Start_Char2),
    N(Option, PfLongTime), N(Option, VolNoteEn), N(Option, AutoRepeater), N(Option, DigiMoni), N(Option, AprsUpDate),
    N(Option, AprsTxFreq),
    N(Option, ManDownWait), N(Option, AnaHoldTime), N(Option, DateDisKind),
    N(Option, VfoScanFreq0), N(Option, VfoScanFreq1), N(Option, VfoScanFreq2), N(Option, VfoScanFreq3),
    N(Option, UhfAutoRep), N(Option, VhfAutoRep), N(Option, CurTalkPathHold), N(Option, PriZoneA),
    N(Option, PriZoneB), N(Option, EnSoundEffect), N(Option, MsgOacsuSet), N(Option, DigiMoniCc),
    N(Option, DigiMoniId), N(Option, DigiMoniSlot), N(Option, LastCallDis), N(Option, EarMaxVol),
    N(Option, GpsTextUsed), N(Option, RecordDelay), N(Option, CallModeDisKind), N(Option, BlueToothOn),
    N(Option, MicInBlueTooth), N(Option, SpkInBlueTooth), N(Option, WtRecordNote), N(Option, MeasurePeriod),
    N(Option, BhtMicGain), N(Option, BhtSpkGain), N(Option, ChanNumDisKind), N(Option, MenuDisWorkContact),
    N(Option, WanderPerod),
};
const Field kWanderEffectWait[] = {N(Option, WanderEffectWait)};
const Field kAutoRepeaterB[] = {N(Option, AutoRepeaterB)};
const Field kAutoRepFreqs[] = {N(Option, AutoRepFreq0), N(Option, AutoRepFreq1), N(Option, AutoRepFreq2),
                               N(Option, AutoRepFreq3)};
const Field kOptionLate[] = {
    N(Option, BookOwnId), N(Option, AprsDistanceDis), N(Option, StartChUse), N(Option, StartZone1),
    N(Option, StartZone2), N(Option, StartCurChan1), N(Option, StartCurChan2), N(Option, MenuLowPower),
    N(Option, BsModeCheck), N(Option, TimeBsCheck), N(Option, BsCheckTimes), N(Option, FixRomanStartOp),
    N(Option, TxDimWait), N(Option, DiviDisEn), N(Option, LastHeardChanSet), N(Option, ChanNameColour),
    N(Option, OutRepNote), N(Option, RxDimWait), N(Option, TimeRoamOn), N(Option, CurRoamZone),
    N(Option, RoamEffectChanDis), N(Option, FixTimeMute), N(Option, ComVersion),
};
const Field kTalkAlias[] = {N(Option, SctTxTalkAliasEn), N(Option, SctTxTalkAliasKind), N(Option, SctRxTalkAliasDis),
                            N(Option, SctTalkAliasForm)};

// The bits of the lock byte and of the call byte, in node order.
constexpr const char* kLockBits[] = {"ForcedLock",    "CallSignRedDis", "DisUnitSet",        "Knob_Lock",
                                     "Keyboard_Lock", "SideKey_Lock",   "WorkCharDisColour", "WorkBackPic"};

const Field kAlert[] = {
    N(Alert, AnaKind),      N(Alert, ToneType),     N(Alert, Tone_ID),      N(Alert, Time),
    N(Alert, Tx_Time),      N(Alert, Rx_Time),      N(Alert, AnaChan),      N(Alert, Set),
    N(Alert, Cycle),        N(Alert, DigiKind),     N(Alert, DigiChan),     N(Alert, Digi_Time),
    N(Alert, Digi_Tx_Time), N(Alert, Digi_Rx_Time), N(Alert, Digi_Set),     N(Alert, Digi_Cycle),
    N(Alert, AloneTime),    N(Alert, AloneProTime), N(Alert, AloneAck),     N(Alert, DigiAlarmRevEn),
    N(Alert, CallCode),     N(Alert, CallType),
};

const Field kQCall[] = {N(QCall, Kind), N(QCall, Call_ID)};
const Field kSContent[] = {N(SContent, Valid), N(SContent, ID), N(SContent, Content)};

// A channel: up to "simplex" in every layout, the later nodes but the last, then "rec_only".
const Field kChannel[] = {
    N(Channel, ID), N(Channel, Valid), N(Channel, RX_Fre), N(Channel, Dup), N(Channel, Offset_Fre),
    N(Channel, Type), N(Channel, Power), N(Channel, WN), N(Channel, Invert), N(Channel, OVIE), N(Channel, OacsuSet),
    N(Channel, TalkAround), N(Channel, Dec_Type), N(Channel, Dec_CTCSS), N(Channel, Dec_DCS), N(Channel, Enc_Type),
    N(Channel, Enc_CTCSS), N(Channel, Enc_DCS), N(Channel, Define_CTCSS), N(Channel, Call_ID), N(Channel, Own_ID),
    N(Channel, Ptt_ID), N(Channel, RepLock), N(Channel, SQLCON), N(Channel, ScanList), N(Channel, GroupID),
    N(Channel, RPGA), N(Channel, RPGRCODE_2T), N(Channel, RPGRCODE_5T), N(Channel, DTMFCode), N(Channel, CC),
    N(Channel, Slot), N(Channel, TDMA), N(Channel, TRUNK), N(Channel, BS_Mode), N(Channel, EMG_Key),
    N(Channel, Alone), N(Channel, EMG_Kind), N(Channel, Name), N(Channel, R2ToneDecGroup), N(Channel, link_measure),
    N(Channel, simplex),
};
const Field kChannelLate[] = {
    N(Channel, AprsUpKind), N(Channel, AprsUpDate), N(Channel, DigiAprsUpDate), N(Channel, DigiAprsUpNum),
    N(Channel, Offset_Fre_Ex), N(Channel, CurRoamZone), N(Channel, Response), N(Channel, roam_forbid),
    N(Channel, set_tdma_item_en), N(Channel, NormalEmgCode),
};
const Field kChannelLast[] = {N(Channel, rec_only)};

const Field kPerson[] = {N(Person, ID), N(Person, Valid), N(Person, Code), N(Person, CC), N(Person, Name)};
const Field kZoneHead[] = {N(ZoneRec, ID), N(ZoneRec, Valid)};
const Field kZoneMember = N(ZoneRec, CH_Index);
const Field kZoneTail[] = {N(ZoneRec, CurWorkCH), N(ZoneRec, CurWorkCH_Sub), N(ZoneRec, ZoneName)};
const Field kScanHead[] = {N(Scan, ID), N(Scan, Valid), N(Scan, Name)};
const Field kScanSet[] = {N(Scan, Scn_Mode),          N(Scan, Scn_PriorityCh),    N(Scan, Scn_PriorityCH1),
                          N(Scan, Scn_PriorityCH2),   N(Scan, Scn_RevertCh),      N(Scan, Scn_LookBackTimeA),
                          N(Scan, Scn_LookBackTimeB), N(Scan, Scn_DropoutDelay),  N(Scan, Scn_DwellTime)};
const Field kScanChannel = N(Scan, CH_Index);
const Field kScanZone = N(Scan, Zone_Index);
const Field kCB[] = {N(CB, ID), N(CB, Valid), N(CB, CallID), N(CB, Num), N(CB, CBName)};
const Field kPreSms[] = {N(PreSMS, ID), N(PreSMS, Valid), N(PreSMS, Context)};
const Field kFm[] = {N(FMData, ID), N(FMData, Valid), N(FMData, Scan), N(FMData, RxFre)};
const Field kGCallHead[] = {N(GCall, ID), N(GCall, Valid), N(GCall, G_Name)};
const Field kGCallMember = N(GCall, ContactID);
const Field kTone2Decode[] = {N(Tone2Decode, ID),         N(Tone2Decode, Valid),      N(Tone2Decode, FirstTone),
                              N(Tone2Decode, SecondTone), N(Tone2Decode, Decode_ACK), N(Tone2Decode, ToneShow)};
const Field kToneTip[] = {N(ToneTip, Freq), N(ToneTip, Time)};
const Field kWander[] = {N(WanderCh, Valid), N(WanderCh, RX_Freq), N(WanderCh, TX_Freq), N(WanderCh, CC),
                         N(WanderCh, Slot),  N(WanderCh, WCName)};
const Field kRomaHead[] = {N(RomaZoneRec, ID), N(RomaZoneRec, Valid), N(RomaZoneRec, Name)};
const Field kRomaMember = N(RomaZoneRec, RomaCH_Index);

// APRS: up to "AprsPrewave" in every layout, then the digital part.
const Field kAprs[] = {
    N(Aprs, AprsUpDate),   N(Aprs, AprsTxFreq),    N(Aprs, AprsTxDelay),  N(Aprs, AprsTxCdt),
    N(Aprs, AprsCtc),      N(Aprs, AprsDcs),       N(Aprs, AprsTxSpace),  N(Aprs, AprsFixTime),
    N(Aprs, AprsBeep),     N(Aprs, FixPoinsion),   N(Aprs, LatiDegree),   N(Aprs, LatiMinInt),
    N(Aprs, LatiMinMark),  N(Aprs, LatiKind),      N(Aprs, LongtiDegree), N(Aprs, LongtiMinInt),
    N(Aprs, LongtiMinMark), N(Aprs, LongtiKind),   N(Aprs, DestAdd),      N(Aprs, DestId),
    N(Aprs, SourceAdd),    N(Aprs, SourceId),      N(Aprs, GateAdd),      N(Aprs, GpsTable),
    N(Aprs, GpsIcon),      N(Aprs, AprsTxText),    N(Aprs, AprsTxPower),  N(Aprs, AprsPrewave),
};
const Field kAprsDigital[] = {
    N(Aprs, AprsUpKind), N(Aprs, DigiAprsUpDate), N(Aprs, DigiUpNum),    N(Aprs, DigiUpChan),   N(Aprs, DigiUpId),
    N(Aprs, DigiUpAttr), N(Aprs, AprsRoamSet),    N(Aprs, AprsBsEnWait), N(Aprs, AnaAprsBusy), N(Aprs, DigiAprsSlot),
};

#undef N

// ---- the rules of the tree (shared with the other sibling trees) ------------------------------

using Sibling::AddBit;
using Sibling::Element;
using Sibling::Every;
using Sibling::Fields;
using Sibling::Group;
using Sibling::Top;
using Sibling::TopValue;
using Sibling::Used;

// ---- sections --------------------------------------------------------------------------------

void Tone5Section(const Tone5& t, const TreeChanges& c) {
  const int32_t k = Top("5Tone");
  Fields(k, t, kTone5Head);
  Fields(k, t, c.oldestLayout ? Nodes(kUncodeTones) : Nodes(kUncodeTones2));
  Sibling::Tone5Codes(k, t, Sibling::kInfoCodeNodes, kTone5Code, kDefineTS);
}

void Tone2Section(const Tone2& t) {
  const int32_t k = Top("2Tone");
  Fields(k, t, kTone2Head);
  Every(k, "Inf", t.Inf, 1, kTone2Inf);
}

void OptionSection(const Option& o, const TreeChanges& c) {
  const int32_t k = Top("Option");
  Fields(k, o, kOptionHead);
  for (int32_t i = 0; i < 10; ++i) {
    const std::string_view name = Sibling::Get_PF_Name(i);
    Element(k, &o, kOptionKeys, static_cast<uint32_t>(i), name.data());
  }
  Fields(k, o, kOptionBody);
  if (c.oldestLayout) {
    // Bits 6 and 7 of the lock byte are the auto-repeater setting there.
    for (int bit = 0; bit < 6; ++bit) AddBit(k, kLockBits[bit], o.LockBits, bit);
    AddWholeNode(k, "AutoRepeaterB", o.LockBits >> 6);
  } else {
    for (int bit = 0; bit < 8; ++bit) AddBit(k, kLockBits[bit], o.LockBits, bit);
    Fields(k, o, kWanderEffectWait);
  }
  AddBit(k, "TxLastCallDis", o.CallBits, 0);
  AddBit(k, "SmsFormat", o.CallBits, 1);
  AddWholeNode(k, "KeyVoiceSet", o.CallBits >> 4);
  if (!c.oldestLayout) Fields(k, o, kAutoRepeaterB);
  Fields(k, o, kAutoRepFreqs);
  if (c.oldestLayout) {
    if (c.optionTail) c.optionTail(k);
    return;
  }
  Fields(k, o, kOptionLate);
  if (c.optionTail) c.optionTail(k);
  Fields(k, o, kTalkAlias);
  // The alias name goes as stored, blanks and zero characters included.
  AddNode("ExTxTalkAliasName", o.ExTxTalkAliasName.raw(), "Child", k);
}

void ChannelSection(const PXTW5XData& d, const TreeChanges& c) {
  const int32_t k = Top("Channel");
  for (std::size_t i = 0; i < d.Channels.size(); ++i) {
    const Channel& ch = d.Channels[i];
    if (ch.Valid <= 0) continue;
    const int32_t r = AppendRecordNode(k, "CH", static_cast<int32_t>(i), &ch, kChannel);
    if (c.oldestLayout) continue;
    Fields(r, ch, kChannelLate);
    if (c.channelTail) c.channelTail(r, i);
    else Fields(r, ch, kChannelLast);
  }
}

void AutoRepSection(const PXTW5XData& d, const TreeChanges& c) {
  Sibling::FlatReals(Top("AutoRepFreqs"), d.AutoRepFreqs, c.autoRepTail);
}

template <class R, std::size_t M>
std::span<const R> All(const std::array<R, M>& a) {
  return std::span<const R>(a);
}

}  // namespace

std::string_view Get_Band_Text(int16_t band) { return Sibling::Get_Band_Text(Sibling::BandTable::PXTW5X, band); }

void BuildTree(const PXTW5XData& d, std::span<const SiblingContact> rx, const TreeChanges& c) {
  Mod_Data_Standard::Clear_Standard();

  TopValue("Model", ModShowFreFun::RTrimNulView(d.Head.Model.raw()));
  AddNode("Band", Sibling::Get_Band_Text(c.band, d.Head.Band), "", 0);
  TopValue("Version", ModShowFreFun::RTrimNulView(d.Head.Version.raw()));
  Tone5Section(d.Tone5Set, c);
  Sibling::DtmfSection(d.DtmfSet, kDtmfCode, kDtmfTail);
  Tone2Section(d.Tone2Set);
  OptionSection(d.Opt, c);
  Fields(Top("Alert"), d.AlertSet, kAlert);
  Sibling::OneKeySection(d.OneKeySet, kQCall, kSContent, Sibling::kOneKeyNodes);

  ChannelSection(d, c);
  Used(Top("Person"), "PC", All(d.Persons), kPerson);
  Sibling::MemberList(Top("Zones"), "Zone", All(d.Zones), kZoneHead, "CHs", &ZoneRec::CHs, kZoneMember, "CH_Index",
                      kZoneTail);
  Sibling::ScanList(Top("Scans"), All(d.Scans), kScanHead, kScanSet, kScanChannel, kScanZone);
  Used(Top("CBs"), "CB", All(d.CBs), kCB);
  Used(Top("Contacts"), "Contact", All(d.Contacts), Sibling::kContactNodes);
  Used(Top("RX_Contacts"), "RX_Contact", rx, Sibling::kContactNodes);
  Used(Top("PreSMSs"), "PreSMS", All(d.PreSMSs), kPreSms);
  Used(Top("FMDadas"), "FM", All(d.FMDadas), kFm);
  Sibling::MemberList(Top("GCall_List"), "GCall", All(d.GCall_List), kGCallHead, "G_Count", &GCall::G_Count,
                      kGCallMember, "ContactID");
  Every(Top("EMG_Codes"), "EMG_Code", d.EMG_Codes, 0, Sibling::kEmgCodeNodes);
  AutoRepSection(d, c);

  const int32_t decodes = Top("Tone2_Decodes");
  Used(decodes, "Tone2_Decode", All(d.Tone2_Decodes), kTone2Decode);
  Sibling::ToneTipSection(d.Opt_ToneTip, kToneTip);
  TopValue("GpsExampleText", ModShowFreFun::RTrimNulView(d.GpsExampleText.raw()));

  Used(Top("Wander_CHs"), "Wander_CH", All(d.Wander_CHs), kWander);
  if (!c.oldestLayout)
    Sibling::MemberList(Top("RomaZones"), "RomaZone", All(d.RomaZones), kRomaHead, "RomaCH_Count",
                        &RomaZoneRec::RomaCH_Count, kRomaMember, "RomaCH_Index");
  const int32_t aprs = Top("APRS");
  Fields(aprs, d.APRS, kAprs);
  if (!c.oldestLayout) Fields(aprs, d.APRS, kAprsDigital);
}

void Data_TO_Standard() {
  BuildTree(Mod_PXTW5X_Load_File::Data(), Mod_PXTW5X_Load_File::RX_Contacts(), TreeChanges{});
}

}  // namespace Mod_PXTW5X_Data_TO_Standard
