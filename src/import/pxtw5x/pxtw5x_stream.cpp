#include "import/pxtw5x/pxtw5x_stream.h"

#include <cstddef>

#include "file/stream_sections.h"
#include "import/sibling/sibling_readers.h"
#include "model/conversions.h"
#include "model/model_identity.h"
#include "model/stored_form.h"

namespace Mod_PXTW5X_Load_File {

namespace {

using Mod_FileVersion::Sections::GatedCode;
using Mod_FileVersion::Sections::Members;
using Mod_FileVersion::Sections::ReadGated;
using Mod_FileVersionFun::ReadFields;
using Sibling::After;
using Sibling::ListRule;
using Sibling::ListSpec;
using Sibling::ReadList;
using StoredForm::D;
using StoredForm::Describe;
using StoredForm::F;
using StoredForm::Field;
using StoredForm::kB;
using StoredForm::kI2;
using StoredForm::N;
using StoredForm::Stream;
using StoredForm::T;

// FLD(Record, member, form[, since[, absent]]); B(Record, member[, since[, absent]]) a byte.
#define FLD HV_STREAM
#define B(R, m, ...) HV_STREAM(R, m, kB __VA_OPT__(, ) __VA_ARGS__)

// ---- header, signalling and the first settings ---------------------------------------------

const Field kHeader[] = {FLD(Header, Model, F(8)), FLD(Header, Band, kI2), FLD(Header, Version, F(4))};
const Field kPackFlag[] = {B(Header, ContactPackFlag, After(1252), 1)};

const Field kTone5Lead[] = {B(Tone5, UncodeAck), B(Tone5, UncodeToneSet), B(Tone5, UncodeToneCount),
                            B(Tone5, UncodeToneLong)};
const Field kTone5Tones[] = {FLD(Tone5, UncodeTones2, T(7), After(1238))};
const Field kTone5OldTones[] = {FLD(Tone5, UncodeTones, T(6))};
const Field kTone5Times[] = {
    B(Tone5, EncodeDelay), B(Tone5, EndTM),         B(Tone5, LockOutTM),     B(Tone5, UncodeResetTime),
    B(Tone5, FirstDelay),  B(Tone5, Beep),          B(Tone5, ANI_InterChar), B(Tone5, StopTimeCode),
    B(Tone5, StopTime),    B(Tone5, DecodeTime),    B(Tone5, FirstDelayAfterStop),
};
const Field kInfoCode[] = {B(SiblingInfoCode, CodeType), B(SiblingInfoCode, UncodeAck), B(SiblingInfoCode, ToneCount),
                           FLD(SiblingInfoCode, Tones, T(13)), FLD(SiblingInfoCode, ToneShow, T(16))};
const Field kToneCount[] = {B(Tone5Code, ToneCount)};
const Field kToneCodeBody[] = {FLD(Tone5Code, Tones, T(40)), B(Tone5Code, ToneSet), B(Tone5Code, ToneLong)};
const GatedCode kStartEndCode{kToneCount, kToneCodeBody};
const Field kInfo[] = {B(Tone5Code, CodeType),        B(Tone5Code, ToneSet),           B(Tone5Code, ToneCount),
                       B(Tone5Code, ToneLong),        FLD(Tone5Code, Tones, T(40)),    FLD(Tone5Code, ToneShow, T(8))};

const Field kDtmfEntry[] = {B(DtmfCode, Length), FLD(DtmfCode, Code, T(16))};
const Field kDtmfLength[] = {B(DtmfCode, Length)};
const Field kDtmfCode[] = {FLD(DtmfCode, Code, T(16))};
const GatedCode kDtmfGated{kDtmfLength, kDtmfCode};
const Field kDtmfTail[] = {
    B(Dtmf, InterCode), B(Dtmf, GroupCode), B(Dtmf, UncodeAck), B(Dtmf, TM),    B(Dtmf, EncodeDelay),
    B(Dtmf, DECTM),     FLD(Dtmf, ID, F(3)), B(Dtmf, Beep),    B(Dtmf, ENDTM), B(Dtmf, LOCKOUTTM),
    B(Dtmf, Speed),     B(Dtmf, PTTID),      B(Dtmf, D_Code),
};

const Field kTone2Head[] = {B(Tone2, Tone1),    B(Tone2, Tone2),     B(Tone2, LongTone),
                            B(Tone2, Interval), B(Tone2, ResetTime), B(Tone2, Beep)};
const Field kTone2Inf[] = {FLD(Tone2Inf, FirstTone, D(2, 1)), FLD(Tone2Inf, SecondTone, D(2, 1)),
                           FLD(Tone2Inf, ToneShow, T(8))};

const Field kOptionFirst[] = {
    B(Option, Beep), B(Option, DSP), B(Option, KeyLock), B(Option, AutoPowerOff), B(Option, TOT),
    B(Option, Language), B(Option, StartDspSet), B(Option, Password), B(Option, Step), B(Option, SQL1),
    B(Option, SQL2), B(Option, PowerSave), B(Option, VOX), B(Option, VOX_Delay), B(Option, ScanType),
    B(Option, MicLevel),
    B(Option, PF1_S), B(Option, PF2_S), B(Option, PF3_S), B(Option, P1_S), B(Option, P2_S), B(Option, PF1_L),
    B(Option, PF2_L), B(Option, PF3_L), B(Option, P1_L), B(Option, P2_L),
    B(Option, RMV1), B(Option, RMV2), B(Option, STE_Type), B(Option, STE_Freq), B(Option, GroupTalkHold),
    B(Option, PersonTalkHold), B(Option, PreWave), B(Option, Preamble), B(Option, Work_FMCH), B(Option, FM_VFO),
    B(Option, Work_Zone1), B(Option, Work_Zone2), B(Option, FM_En), B(Option, Record_En), B(Option, FailAlarm),
    B(Option, MonType), B(Option, Lightness), B(Option, AutoBKLightTime), B(Option, Gps), B(Option, MsgRing),
    B(Option, FreqDis), B(Option, FmMon), B(Option, MainState), B(Option, SubMode), B(Option, TBST),
    B(Option, CallRing), B(Option, TmZone), B(Option, TalkTips), B(Option, OverVoice), B(Option, VoxHeadset),
    FLD(Option, Start_Char, T(14)), FLD(Option, Password_Char, T(8)),
    B(Option, Voice_Note), B(Option, SqOnVoice), B(Option, IdleWait), B(Option, MissCallFilter),
    B(Option, Boot_Sound), B(Option, TalkOverPoint), B(Option, MaxVol),
    B(Option, DigiStunKillEn), B(Option, RemoteMoniEn), B(Option, GpsReplyEn), B(Option, ContactOutSetEn),
    FLD(Option, Start_Char2, T(14)),
    B(Option, PfLongTime), B(Option, VolNoteEn), B(Option, AutoRepeater), B(Option, DigiMoni),
    B(Option, ManDownWait), B(Option, AnaHoldTime), B(Option, DateDisKind),
    FLD(Option, VfoScanFreq0, D(4, 5)), FLD(Option, VfoScanFreq1, D(4, 5)), FLD(Option, VfoScanFreq2, D(4, 5)),
    FLD(Option, VfoScanFreq3, D(4, 5)),
    B(Option, UhfAutoRep), B(Option, VhfAutoRep), B(Option, CurTalkPathHold), B(Option, PriZoneA),
    B(Option, PriZoneB), B(Option, EnSoundEffect), B(Option, MsgOacsuSet), B(Option, DigiMoniCc),
    B(Option, DigiMoniId), B(Option, DigiMoniSlot), B(Option, LastCallDis), B(Option, EarMaxVol),
    B(Option, GpsTextUsed), B(Option, RecordDelay), B(Option, CallModeDisKind),
    B(Option, BlueToothOn, After(1231)), B(Option, MicInBlueTooth, After(1231)),
    B(Option, SpkInBlueTooth, After(1231)), B(Option, WtRecordNote, After(1231)),
    B(Option, MeasurePeriod, After(1234), 5),
    B(Option, BhtMicGain, After(1235)), B(Option, BhtSpkGain, After(1235)), B(Option, ChanNumDisKind, After(1235)),
    B(Option, MenuDisWorkContact, After(1235)), B(Option, WanderPerod, After(1235)),
};
const Field kOptionLockCall[] = {
    B(Option, LockBits, After(1236)), B(Option, WanderEffectWait, After(1236)),
    B(Option, CallBits, After(1237)),
};

const Field kAlert[] = {
    B(Alert, AnaKind),      B(Alert, ToneType),     B(Alert, Tone_ID),      B(Alert, Time),
    B(Alert, Tx_Time),      B(Alert, Rx_Time),      FLD(Alert, AnaChan, kI2), B(Alert, Set),
    B(Alert, Cycle),        B(Alert, DigiKind),     FLD(Alert, DigiChan, kI2), B(Alert, Digi_Time),
    B(Alert, Digi_Tx_Time), B(Alert, Digi_Rx_Time), B(Alert, Digi_Set),     B(Alert, Digi_Cycle),
    B(Alert, AloneTime),    B(Alert, AloneProTime), B(Alert, AloneAck),     B(Alert, DigiAlarmRevEn),
    B(Alert, CallType),     FLD(Alert, CallCode, N(4)),
};

const Field kQCallKind[] = {B(QCall, Kind)};
const Field kQCallId[] = {FLD(QCall, Call_ID, kI2)};
const GatedCode kQCall{kQCallKind, kQCallId};
const Field kSContent[] = {FLD(SContent, Content, T(32))};
const Field kOneKeys[] = {B(SiblingOneKey, Kind),     B(SiblingOneKey, MenuType), B(SiblingOneKey, CallAttr),
                          FLD(SiblingOneKey, CallList, N(2)), B(SiblingOneKey, CallKind),
                          B(SiblingOneKey, Content_ID)};

// ---- lists -----------------------------------------------------------------------------------

const Field kChannel[] = {
    FLD(Channel, RX_Fre, D(4, 5)), B(Channel, Dup), FLD(Channel, Offset_Fre, D(4, 5)),
    B(Channel, Type), B(Channel, Power), B(Channel, WN), B(Channel, Invert), B(Channel, OVIE),
    B(Channel, OacsuSet), B(Channel, TalkAround), B(Channel, Dec_Type), B(Channel, Dec_CTCSS),
    FLD(Channel, Dec_DCS, kI2), B(Channel, Enc_Type), B(Channel, Enc_CTCSS), FLD(Channel, Enc_DCS, kI2),
    FLD(Channel, Define_CTCSS, kI2), FLD(Channel, Call_ID, N(2)),
    B(Channel, Own_ID), B(Channel, Ptt_ID), B(Channel, RepLock), B(Channel, SQLCON), B(Channel, ScanList),
    B(Channel, GroupID), B(Channel, RPGA), B(Channel, RPGRCODE_2T), B(Channel, RPGRCODE_5T), B(Channel, DTMFCode),
    B(Channel, CC), B(Channel, Slot), B(Channel, TDMA), B(Channel, TRUNK), B(Channel, BS_Mode), B(Channel, EMG_Key),
    B(Channel, Alone), B(Channel, EMG_Kind),
    FLD(Channel, Name, T(16)), B(Channel, R2ToneDecGroup),
};
const Field kChannelLater[] = {
    B(Channel, link_measure, After(1236)), B(Channel, simplex, After(1237)),
    B(Channel, AprsUpDate, After(1241)), B(Channel, DigiAprsUpDate, After(1241)), B(Channel, AprsUpKind, After(1241)),
    B(Channel, DigiAprsUpNum, After(1241)),
    FLD(Channel, Offset_Fre_Ex, kI2, After(1244)),
    B(Channel, CurRoamZone, After(1249)), B(Channel, Response, After(1251)), B(Channel, roam_forbid, After(1257)),
};
const Field kChannelTail[] = {
    B(Channel, set_tdma_item_en, After(1269)), B(Channel, NormalEmgCode, After(1270)), B(Channel, rec_only, After(1272)),
};

const Field kPersonCode[] = {FLD(Person, Code, N(3))};
const Field kPersonName[] = {FLD(Person, Name, T(26))};
const Field kPersonOldName[] = {FLD(Person, Name, T(16))};

const Field kZoneMember[] = {FLD(ZoneRec, CH_Index, kI2)};
const Members kZoneMembers{offsetof(ZoneRec, CHs), kZoneMember, "Zone members", "more members than a zone holds"};
const Field kZoneTail[] = {FLD(ZoneRec, CurWorkCH, kI2), FLD(ZoneRec, CurWorkCH_Sub, kI2),
                           FLD(ZoneRec, ZoneName, T(16))};

const Field kScanHead[] = {
    FLD(Scan, Name, T(16)),        B(Scan, Scn_Mode),          B(Scan, Scn_PriorityCh),
    FLD(Scan, Scn_PriorityCH1, kI2), FLD(Scan, Scn_PriorityCH2, kI2), B(Scan, Scn_RevertCh),
    B(Scan, Scn_LookBackTimeA),    B(Scan, Scn_LookBackTimeB), B(Scan, Scn_DropoutDelay),
    B(Scan, Scn_DwellTime),
};
const Field kScanMember[] = {B(Scan, Zone_Index), FLD(Scan, CH_Index, kI2)};
const Members kScanMembers{offsetof(Scan, CHs), kScanMember, "Scan list members", "more members than a scan list holds"};

const Field kCBName[] = {FLD(CB, CBName, T(15))};

const Field kListedContact[] = {
    B(SiblingContact, Call_Type),         FLD(SiblingContact, Code, N(4)),    B(SiblingContact, Ring),
    FLD(SiblingContact, Name, T(16)),     FLD(SiblingContact, City, T(15)),   FLD(SiblingContact, CallSign, T(8)),
    FLD(SiblingContact, Prov, T(16)),     FLD(SiblingContact, Country, T(16)), FLD(SiblingContact, Remarks, T(16)),
};

const Field kPreSms[] = {FLD(PreSMS, Context, T(200))};
const Field kFm[] = {B(FMData, Scan), FLD(FMData, RxFre, D(2, 2))};

const Field kGCallHead[] = {FLD(GCall, G_Name, T(35))};
const Field kGCallMember[] = {FLD(GCall, ContactID, N(2))};
const Members kGCallMembers{offsetof(GCall, G_Count), kGCallMember, "Receive group list members",
                            "more members than a receive group list holds"};

const Field kEmgCode[] = {FLD(SiblingEmgCode, Code_N, N(2)), FLD(SiblingEmgCode, Code_E, N(2))};
const Field kAutoRepFreq[] = {Stream(Describe<double>::Make("AutoRepFreq", 0), D(3, 5))};
const Field kTone2Decode[] = {FLD(Tone2Decode, FirstTone, D(2, 1)), FLD(Tone2Decode, SecondTone, D(2, 1)),
                              B(Tone2Decode, Decode_ACK), FLD(Tone2Decode, ToneShow, T(16))};
const Field kToneTip[] = {FLD(ToneTip, Freq, N(2)), FLD(ToneTip, Time, N(2))};
const Field kGpsExampleText[] = {FLD(PXTW5XData, GpsExampleText, T(32))};

const Field kAprsFirst[] = {
    B(Aprs, AprsUpDate),    FLD(Aprs, AprsTxFreq, D(4, 5)), B(Aprs, AprsTxDelay),   B(Aprs, AprsTxCdt),
    B(Aprs, AprsCtc),       FLD(Aprs, AprsDcs, kI2),        B(Aprs, AprsTxSpace),   B(Aprs, AprsFixTime),
    B(Aprs, AprsBeep),      B(Aprs, FixPoinsion),           B(Aprs, LatiDegree),    B(Aprs, LatiMinInt),
    B(Aprs, LatiMinMark),   B(Aprs, LatiKind),              B(Aprs, LongtiDegree),  B(Aprs, LongtiMinInt),
    B(Aprs, LongtiMinMark), B(Aprs, LongtiKind),            FLD(Aprs, DestAdd, T(6)), B(Aprs, DestId),
    FLD(Aprs, SourceAdd, T(6)), B(Aprs, SourceId),          FLD(Aprs, GateAdd, T(20)), FLD(Aprs, GpsTable, F(1)),
    FLD(Aprs, GpsIcon, F(1)), FLD(Aprs, AprsTxText, T(60)),
};

const Field kAprsRadio[] = {B(Aprs, AprsTxPower, After(1232)), B(Aprs, AprsPrewave, After(1232))};
const Field kWander[] = {
    FLD(WanderCh, RX_Freq, D(4, 5)), FLD(WanderCh, TX_Freq, D(4, 5)),
    B(WanderCh, CC, After(1233), 16), B(WanderCh, Slot, After(1233), 2),
    FLD(WanderCh, WCName, T(16), After(1235)),
};

const Field kRomaHead[] = {FLD(RomaZoneRec, Name, T(16))};
const Field kRomaMember[] = {B(RomaZoneRec, RomaCH_Index)};
const Members kRomaMembers{offsetof(RomaZoneRec, RomaCH_Count), kRomaMember, "Roaming zone members",
                           "more members than a roaming zone holds"};

const Field kAprsDigitalHead[] = {
    B(Aprs, AprsUpKind, After(1239)),      B(Aprs, DigiAprsUpDate, After(1239)),
    B(Aprs, DigiUpNum, After(1239), 1),    B(Aprs, DigiUpAttr, After(1239)),
    FLD(Aprs, DigiUpId, N(3), After(1239), 1), FLD(Aprs, DigiUpChan, kI2, After(1239)),
    B(Aprs, AprsRoamSet, After(1243)),
};
const Field kAprsSlots[] = {B(Aprs, DigiAprsSlot, After(1245))};
const Field kAprsDigitalTail[] = {B(Aprs, AprsBsEnWait, After(1250)), B(Aprs, AnaAprsBusy, After(1255))};

const Field kOptionSecond[] = {
    B(Option, AutoRepeaterB, After(1240)),
    FLD(Option, AutoRepFreq0, D(4, 5), After(1240)), FLD(Option, AutoRepFreq1, D(4, 5), After(1240)),
    FLD(Option, AutoRepFreq2, D(4, 5), After(1240)), FLD(Option, AutoRepFreq3, D(4, 5), After(1240)),
    B(Option, BookOwnId, After(1241)), B(Option, AprsDistanceDis, After(1242)),
    B(Option, StartChUse, After(1244)), B(Option, StartZone1, After(1244)), B(Option, StartZone2, After(1244)),
    B(Option, StartCurChan1, After(1244), 250), B(Option, StartCurChan2, After(1244), 250),
    B(Option, MenuLowPower, After(1244)),
    B(Option, BsModeCheck, After(1246)), B(Option, TimeBsCheck, After(1246)),
    B(Option, BsCheckTimes, After(1247)), B(Option, FixRomanStartOp, After(1247)),
    B(Option, TxDimWait, After(1248)),
    B(Option, DiviDisEn, After(1250)), B(Option, LastHeardChanSet, After(1250)),
    B(Option, ChanNameColour, After(1254)), B(Option, OutRepNote, After(1254)), B(Option, RxDimWait, After(1254)),
    B(Option, TimeRoamOn, After(1254)), B(Option, CurRoamZone, After(1254)),
    B(Option, RoamEffectChanDis, After(1255)), B(Option, FixTimeMute, After(1255)),
    B(Option, ComVersion, After(1256)),
    B(Option, Ext1257, After(1257)), B(Option, Ext1258, After(1258)), B(Option, Ext1259, After(1259)),
    B(Option, Ext1261, After(1261)), B(Option, Ext1262, After(1262)), B(Option, Ext1263, After(1263)),
    B(Option, Ext1264, After(1264)), B(Option, Ext1265, After(1265)),
    FLD(Option, Ext1266, D(4, 5), After(1266)),
};
const Field kOptionLate[] = {
    B(Option, Ext1267, After(1267)), B(Option, Ext1270, After(1270)), B(Option, Ext1271, After(1271)),
    B(Option, Ext1273, After(1273)),
};
const Field kTalkAlias[] = {
    B(Option, SctTxTalkAliasEn, After(1253)), B(Option, SctTxTalkAliasKind, After(1253)),
    B(Option, SctRxTalkAliasDis, After(1253)), B(Option, SctTalkAliasForm, After(1253)),
    FLD(Option, ExTxTalkAliasName, T(27), After(1253)),
};

const Field kAesKeyShort[] = {FLD(AesKey, EMG_Key, F(32))};
const Field kAesKeyLong[] = {FLD(AesKey, EMG_Key, F(64))};
const Field kAesKeyTail[] = {B(AesKey, key_id), B(AesKey, aes_key_num)};
const Field kZoneBar[] = {B(ZoneBar, Mode), B(ZoneBar, TargetZone), B(ZoneBar, Pos), FLD(ZoneBar, Distance, N(2))};

#undef B
#undef FLD

// ---- the list sections -----------------------------------------------------------------------

template <class R>
void Number(R& e, std::size_t slot) {
  e.ID = static_cast<int16_t>(slot + 1);
  e.Valid = 0;
}

}  // namespace

void ResetChannelSlot(Channel& e, std::size_t slot) { Number(e, slot); }

void AfterChannelEntry(Channel& c) {
  if (c.DigiAprsUpDate > 1) c.DigiAprsUpDate = 1;
}

void SetOlderAutoRepFreqs(Option& o) {
  // Files before the offsets were stored take this program's receive limits: VHF, then UHF.
  o.AutoRepFreq0 = ModMain::RxFreLow[1];
  o.AutoRepFreq1 = ModMain::RxFreHigh[1];
  o.AutoRepFreq2 = ModMain::RxFreLow[0];
  o.AutoRepFreq3 = ModMain::RxFreHigh[0];
}

namespace {

const ListSpec<SiblingInfoCode> kInfoCodeList{{"5-tone decode codes", 1, false, 1, 0}, nullptr, false, kInfoCode};

const ListSpec<Tone5Code> kInfoList{{"5-tone codes", 1, false, 1, 0},
                                    [](Tone5Code& e, std::size_t slot) {
                                      Number(e, slot);
                                      e.CodeType = e.ToneSet = e.ToneCount = 0;
                                      e.ToneLong = 70;
                                      e.Tones.ClearNul();
                                    },
                                    true, kInfo};

const ListSpec<DtmfCode> kEncInfoList{{"DTMF codes", 1, false, 0, 0},
                                      [](DtmfCode& e, std::size_t) { e.Length = 0; }, false, kDtmfEntry};

const ListSpec<Tone2Inf> kInfList{{"2-tone codes", 1, false, 1, 0},
                                  [](Tone2Inf& e, std::size_t slot) {
                                    Number(e, slot);
                                    e.FirstTone = e.SecondTone = 0;
                                    e.ToneShow.ClearNul();
                                  },
                                  true, kTone2Inf};

const ListSpec<SContent> kSContentList{{"Status messages", 1, false, 0, 0}, Number<SContent>, true, kSContent};
// (Number sets ID := slot + 1, Valid := 0; the content is emptied below.)

const ListSpec<SiblingOneKey> kOneKeyList{{"One-touch keys", 1, false, 0, 0}, nullptr, false, kOneKeys};

const ListSpec<Channel> kChannelList{{"Channels", 2, true, 0, 0}, ResetChannelSlot, true, kChannel,
                                     [](StreamReader& r, Channel& e, int v) { ReadFields(r, kChannelLater, &e, v); },
                                     nullptr, kChannelTail, AfterChannelEntry};

const ListSpec<Person> kPersonList{{"Radio IDs", 1, false, 0, 0}, Number<Person>, true, kPersonCode,
                                   [](StreamReader& r, Person& e, int v) {
                                     ReadFields(r, v > 1254 ? std::span<const Field>(kPersonName)
                                                            : std::span<const Field>(kPersonOldName),
                                                &e, v);
                                   }};

const ListSpec<ZoneRec> kZoneList{{"Zones", 1, false, 0, 0},
                                  [](ZoneRec& e, std::size_t slot) {
                                    Number(e, slot);
                                    e.CHs = 0;
                                    e.CH_Index.fill(-1);
                                    e.CurWorkCH = 0;
                                    e.CurWorkCH_Sub = 1;
                                    e.ZoneName.ClearNul();
                                  },
                                  true, {}, nullptr, &kZoneMembers, kZoneTail};

const ListSpec<Scan> kScanList{{"Scan lists", 1, false, 0, 0},
                               [](Scan& e, std::size_t slot) {
                                 Number(e, slot);
                                 e.CHs = 0;
                                 e.CH_Index.fill(-1);   // the zone indices stay as they are
                                 e.Name.ClearNul();
                                 e.Scn_Mode = e.Scn_PriorityCh = 0;
                                 e.Scn_PriorityCH1 = e.Scn_PriorityCH2 = 0;
                                 e.Scn_RevertCh = 0;
                                 e.Scn_LookBackTimeA = 20;
                                 e.Scn_LookBackTimeB = 30;
                                 e.Scn_DropoutDelay = 31;
                                 e.Scn_DwellTime = 31;
                               },
                               true, kScanHead, nullptr, &kScanMembers};

const ListSpec<CB> kCBList{{"Address book", 1, false, 0, 0},
                           [](CB& e, std::size_t slot) {
                             Number(e, slot);
                             e.CallID.ClearNul();
                             e.CBName.ClearNul();
                             e.Num = 0;
                           },
                           true, {},
                           [](StreamReader& r, CB& e, int) {
                             e.Num = r.File_Get_Byte();
                             // A count of 0 is the text reader's own complaint; it then takes one byte.
                             r.File_Get_Byte_Data_Str(e.CallID, e.Num, 0);
                           },
                           nullptr, kCBName};

const ListSpec<SiblingContact> kListedContacts{{"Contacts", 2, true, 0, 0}, nullptr, true, kListedContact};

const ListSpec<PreSMS> kPreSmsList{{"Messages", 1, false, 0, 0}, Number<PreSMS>, true, kPreSms};

const ListSpec<FMData> kFmList{{"FM channels", 1, false, 0, 0},
                               [](FMData& e, std::size_t slot) {
                                 Number(e, slot);
                                 e.Scan = 0;
                               },
                               true, kFm};

const ListSpec<GCall> kGCallList{{"Receive group lists", 1, false, 0, 0},
                                 [](GCall& e, std::size_t slot) {
                                   Number(e, slot);
                                   e.G_Name.ClearNul();
                                   e.G_Count = 0;
                                   e.ContactID.fill(-1);
                                 },
                                 true, kGCallHead, nullptr, &kGCallMembers};

const ListSpec<SiblingEmgCode> kEmgList{{"Encryption codes", 1, false, 0, 0}, nullptr, false, kEmgCode};
const ListSpec<double> kAutoRepList{{"Auto-repeater offsets", 1, false, 0, 0}, nullptr, false, kAutoRepFreq};

const ListSpec<Tone2Decode> kTone2DecodeList{{"2-tone decodes", 1, false, 0, 0},
                                             [](Tone2Decode& e, std::size_t slot) {
                                               e.ID = static_cast<int16_t>(slot);
                                               e.Valid = 0;
                                               e.FirstTone = e.SecondTone = 0;
                                               e.Decode_ACK = 0;
                                               e.ToneShow.ClearNul();
                                             },
                                             true, kTone2Decode};

const ListSpec<WanderCh> kWanderList{{"Roaming channels", 2, true, 0, 0}, nullptr, true, kWander};

const ListSpec<RomaZoneRec> kRomaList{{"Roaming zones", 2, true, 0, 0}, nullptr, true, kRomaHead, nullptr,
                                      &kRomaMembers};

template <class T, std::size_t N>
std::span<T> All(std::array<T, N>& a) {
  return std::span<T>(a);
}

}  // namespace

// ---- the sections ------------------------------------------------------------------------------

void ReadHeaderFields(StreamReader& r, int v, PXTW5XData& d) { ReadFields(r, kHeader, &d.Head, v); }

void ReadHeader(StreamReader& r, int v, PXTW5XData& d) {
  ReadHeaderFields(r, v, d);
  ReadFields(r, kPackFlag, &d.Head, v);
}

void Read5ToneLead(StreamReader& r, int v, PXTW5XData& d) { ReadFields(r, kTone5Lead, &d.Tone5Set, v); }

void ReadOldDecodeTones(StreamReader& r, int v, PXTW5XData& d) {
  Tone5& t = d.Tone5Set;
  ReadFields(r, kTone5OldTones, &t, v);
  const std::u16string_view old = ModShowFreFun::RTrimNulView(t.UncodeTones.raw());
  std::u16string text(old);
  text.push_back(u'\0');
  t.UncodeTones2.Set(text);
}

void Read5ToneRest(StreamReader& r, int v, PXTW5XData& d) {
  Tone5& t = d.Tone5Set;
  ReadFields(r, kTone5Times, &t, v);
  Sibling::Set5ToneDecodeDefault(t.InfoCode);
  ReadList(r, All(t.InfoCode), kInfoCodeList, v);
  ReadGated(r, kStartEndCode, &t.InfoStart, v);
  ReadGated(r, kStartEndCode, &t.InfoEnd, v);
  ReadList(r, All(t.Info), kInfoList, v);
}

void Read5Tone(StreamReader& r, int v, PXTW5XData& d) {
  Tone5& t = d.Tone5Set;
  Read5ToneLead(r, v, d);
  if (v > 1238) {
    ReadFields(r, kTone5Tones, &t, v);
  } else {
    // The older files hold the decode tones in six bytes; the newer field takes them over.
    ReadOldDecodeTones(r, v, d);
  }
  Read5ToneRest(r, v, d);
}

void ReadDtmf(StreamReader& r, int v, PXTW5XData& d) {
  Dtmf& t = d.DtmfSet;
  ReadList(r, All(t.EncInfo), kEncInfoList, v);
  for (DtmfCode* c : {&t.EncStart, &t.EncEnd, &t.Kill, &t.Stun}) ReadGated(r, kDtmfGated, c, v);
  ReadFields(r, kDtmfTail, &t, v);
}

void Read2Tone(StreamReader& r, int v, PXTW5XData& d) {
  ReadFields(r, kTone2Head, &d.Tone2Set, v);
  ReadList(r, All(d.Tone2Set.Inf), kInfList, v);
}

void ReadOptionFirstHead(StreamReader& r, int v, PXTW5XData& d) { ReadFields(r, kOptionFirst, &d.Opt, v); }

void ReadOptionFirst(StreamReader& r, int v, PXTW5XData& d) {
  ReadOptionFirstHead(r, v, d);
  ReadFields(r, kOptionLockCall, &d.Opt, v);
}

void ReadAlert(StreamReader& r, int v, PXTW5XData& d) { ReadFields(r, kAlert, &d.AlertSet, v); }

void ReadOneKey(StreamReader& r, int v, PXTW5XData& d) {
  OneKey& k = d.OneKeySet;
  for (QCall& q : k.Q_Call) ReadGated(r, kQCall, &q, v);
  for (SContent& s : k.S_Content) s.Content.ClearNul();
  ReadList(r, All(k.S_Content), kSContentList, v);
  Sibling::SetOneKeysDefault(k.OneKeys);
  ReadList(r, All(k.OneKeys), kOneKeyList, v);
}

void ReadChannels(StreamReader& r, int v, PXTW5XData& d) { ReadList(r, All(d.Channels), kChannelList, v); }
void ReadPersons(StreamReader& r, int v, PXTW5XData& d) { ReadList(r, All(d.Persons), kPersonList, v); }
void ReadZones(StreamReader& r, int v, PXTW5XData& d) { ReadList(r, All(d.Zones), kZoneList, v); }
void ReadScans(StreamReader& r, int v, PXTW5XData& d) { ReadList(r, All(d.Scans), kScanList, v); }
void ReadCBs(StreamReader& r, int v, PXTW5XData& d) { ReadList(r, All(d.CBs), kCBList, v); }

void ReadContacts(StreamReader& r, int v, PXTW5XData& d) {
  Sibling::ResetContacts(d.Contacts);
  if (d.Head.ContactPackFlag == 1) Sibling::ReadPackedBlock(r, d.Contacts, "Contacts");
  else ReadList(r, All(d.Contacts), kListedContacts, v);
}

void ReadRxContacts(StreamReader& r, int v, std::span<SiblingContact> rx) {
  Sibling::ResetContacts(rx);
  Sibling::ReadPackedBlock(r, rx, "Digital contact database");
  if (v > 1235) {
    Sibling::ReadFriendMarks(r, rx);
  } else {
    for (SiblingContact& c : rx) c.MyFriend = 0;
  }
}

void ReadPreSMSs(StreamReader& r, int v, PXTW5XData& d) { ReadList(r, All(d.PreSMSs), kPreSmsList, v); }
void ReadFMDadas(StreamReader& r, int v, PXTW5XData& d) { ReadList(r, All(d.FMDadas), kFmList, v); }
void ReadGCalls(StreamReader& r, int v, PXTW5XData& d) { ReadList(r, All(d.GCall_List), kGCallList, v); }

void ReadEmgCodes(StreamReader& r, int v, PXTW5XData& d) {
  Sibling::SetEMG_CodesDefault(d.EMG_Codes);
  ReadList(r, All(d.EMG_Codes), kEmgList, v);
}

void ReadAutoRepFreqs(StreamReader& r, int v, PXTW5XData& d) {
  Sibling::SetAutoRepFreqDefault(d.AutoRepFreqs);
  ReadList(r, All(d.AutoRepFreqs), kAutoRepList, v);
}

void ReadTone2Decodes(StreamReader& r, int v, PXTW5XData& d) {
  ReadList(r, All(d.Tone2_Decodes), kTone2DecodeList, v);
}

void ReadToneTipList(StreamReader& r, int v, std::span<ToneTip> steps) {
  for (ToneTip& t : steps) ReadFields(r, kToneTip, &t, v);
}

void ReadGpsExampleText(StreamReader& r, int v, PXTW5XData& d) { ReadFields(r, kGpsExampleText, &d, v); }

void ReadToneTips(StreamReader& r, int v, PXTW5XData& d) {
  for (auto* list : {&d.Opt_ToneTip.S, &d.Opt_ToneTip.E, &d.Opt_ToneTip.O}) ReadToneTipList(r, v, *list);
  ReadGpsExampleText(r, v, d);
}

void ReadAprsFirst(StreamReader& r, int v, PXTW5XData& d) { ReadFields(r, kAprsFirst, &d.APRS, v); }

void ReadWanderChannels(StreamReader& r, int v, PXTW5XData& d) {
  for (WanderCh& w : d.Wander_CHs) w.Valid = 0;
  ReadFields(r, kAprsRadio, &d.APRS, v);
  if (v > 1232) ReadList(r, All(d.Wander_CHs), kWanderList, v);
}

void ReadRomaZones(StreamReader& r, int v, PXTW5XData& d) {
  for (std::size_t i = 0; i < d.RomaZones.size(); ++i) {
    RomaZoneRec& z = d.RomaZones[i];
    Number(z, i);
    z.RomaCH_Count = 0;
    z.RomaCH_Index.fill(-1);
  }
  if (v > 1247) ReadList(r, All(d.RomaZones), kRomaList, v);
}

void ReadAprsDigital(StreamReader& r, int v, PXTW5XData& d) {
  Aprs& a = d.APRS;
  ReadFields(r, kAprsDigitalHead, &a, v);
  ReadFields(r, kAprsSlots, &a, v);
  if (v == 1245) a.DigiAprsSlot[0] = r.File_Get_Byte();   // the one slot byte of that version
  ReadFields(r, kAprsDigitalTail, &a, v);
}

void ReadOptionSecondHead(StreamReader& r, int v, PXTW5XData& d) {
  Option& o = d.Opt;
  ReadFields(r, kOptionSecond, &o, v);
  if (v <= 1240) SetOlderAutoRepFreqs(o);
}

void ReadTalkAlias(StreamReader& r, int v, PXTW5XData& d) { ReadFields(r, kTalkAlias, &d.Opt, v); }

void ReadOptionSecond(StreamReader& r, int v, PXTW5XData& d) {
  ReadOptionSecondHead(r, v, d);
  ReadFields(r, kOptionLate, &d.Opt, v);
  ReadTalkAlias(r, v, d);
}

void ReadAesKeyTable(StreamReader& r, int v, PXTW5XData& d, bool longKeys) {
  const std::span<const Field> key = longKeys ? std::span<const Field>(kAesKeyLong) : std::span<const Field>(kAesKeyShort);
  for (AesKey& k : d.AesKeys) {
    ReadFields(r, key, &k, v);
    ReadFields(r, kAesKeyTail, &k, v);
  }
}

void ReadAesKeys(StreamReader& r, int v, PXTW5XData& d) { ReadAesKeyTable(r, v, d, v > 1268); }

void ReadZoneBar(StreamReader& r, int v, ZoneBar& z) { ReadFields(r, kZoneBar, &z, v); }

void ResetZoneBar(ZoneBar& z) {
  z.TargetZone = 255;   // the mode stays as it is
  z.Pos.fill(0);
  z.Distance = 0;
}

void ReadZoneBars(StreamReader& r, int v, PXTW5XData& d) {
  for (ZoneBar& z : d.ZoneBars) {
    if (v > 1267) ReadZoneBar(r, v, z);
    else ResetZoneBar(z);
  }
}

std::span<const Field> ChannelEntryBase() { return kChannel; }
std::span<const Field> ChannelEntryLater() { return kChannelLater; }

void ReadScansToEmgCodes(StreamReader& r, int v, PXTW5XData& d, std::span<SiblingContact> rx) {
  ReadScans(r, v, d);
  ReadCBs(r, v, d);
  ReadContacts(r, v, d);
  ReadRxContacts(r, v, rx);
  ReadPreSMSs(r, v, d);
  ReadFMDadas(r, v, d);
  ReadGCalls(r, v, d);
  ReadEmgCodes(r, v, d);
}

void ReadStream(StreamReader& r, int v, PXTW5XData& d, std::span<SiblingContact> rx) {
  ReadHeader(r, v, d);
  Read5Tone(r, v, d);
  ReadDtmf(r, v, d);
  Read2Tone(r, v, d);
  ReadOptionFirst(r, v, d);
  ReadAlert(r, v, d);
  ReadOneKey(r, v, d);
  ReadChannels(r, v, d);
  ReadPersons(r, v, d);
  ReadZones(r, v, d);
  ReadScansToEmgCodes(r, v, d, rx);
  ReadAutoRepFreqs(r, v, d);
  ReadTone2Decodes(r, v, d);
  ReadToneTips(r, v, d);
  ReadAprsFirst(r, v, d);
  ReadWanderChannels(r, v, d);
  ReadRomaZones(r, v, d);
  ReadAprsDigital(r, v, d);
  ReadOptionSecond(r, v, d);
  ReadAesKeys(r, v, d);
  ReadZoneBars(r, v, d);
}

bool Get_FileData_Ver() {
  // Every parse starts from the start-up state, so nothing of an earlier file survives in a
  // field this file leaves unread.
  ResetData();
  return Sibling::RunFieldStream([](StreamReader& r, int v) { ReadStream(r, v, Data(), RX_Contacts()); });
}

}  // namespace Mod_PXTW5X_Load_File
