#include "import/r440mbii/r440mbii_stream.h"

#include <cstddef>
#include <string>

#include "file/stream_sections.h"
#include "model/stored_form.h"

namespace Mod_R440MBII_Load_File {

namespace {

using Mod_R440MBII_Data_File::Aprs;
using Mod_R440MBII_Data_File::AMData;
using Mod_R440MBII_Data_File::CB;
using Mod_R440MBII_Data_File::CH;
using Mod_R440MBII_Data_File::DigiAprsEntry;
using Mod_R440MBII_Data_File::Dtmf;
using Mod_R440MBII_Data_File::DtmfCode;
using Mod_R440MBII_Data_File::EMG_Code32;
using Mod_R440MBII_Data_File::FM;
using Mod_R440MBII_Data_File::GCall;
using Mod_R440MBII_Data_File::Header;
using Mod_R440MBII_Data_File::OneKey;
using Mod_R440MBII_Data_File::Option;
using Mod_R440MBII_Data_File::PC;
using Mod_R440MBII_Data_File::PreSMS;
using Mod_R440MBII_Data_File::QCall;
using Mod_R440MBII_Data_File::RomaZone;
using Mod_R440MBII_Data_File::SContent;
using Mod_R440MBII_Data_File::Scan;
using Mod_R440MBII_Data_File::SiblingEmgCode;
using Mod_R440MBII_Data_File::SiblingInfoCode;
using Mod_R440MBII_Data_File::SiblingOneKey;
using Mod_R440MBII_Data_File::Alert;
using Mod_R440MBII_Data_File::Tone2;
using Mod_R440MBII_Data_File::Tone2Inf;
using Mod_R440MBII_Data_File::Tone2_Decode;
using Mod_R440MBII_Data_File::Tone5;
using Mod_R440MBII_Data_File::Tone5Code;
using Mod_R440MBII_Data_File::ToneTipStep;
using Mod_R440MBII_Data_File::Wander_CH;
using Mod_R440MBII_Data_File::Zone;
using Mod_R440MBII_Data_File::kAMs;
using Mod_R440MBII_Data_File::Data;
using Mod_R440MBII_Data_File::RX_Contacts;
using Mod_R440MBII_Data_File::ResetData;
using Mod_FileVersion::Sections::GatedCode;
using Mod_FileVersion::Sections::Members;
using Mod_FileVersion::Sections::ReadGated;
using Mod_FileVersionFun::ReadFields;
using Mod_FileVersionFun::StreamError;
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

// FLD(Record, member, form[, since[, absent]]); B(Record, member[, since[, absent]]) one byte,
// into a Byte or an Integer field.
#define FLD HV_STREAM
#define B(R, m, ...) HV_STREAM(R, m, kB __VA_OPT__(, ) __VA_ARGS__)

// ---- header, signalling and the first settings ---------------------------------------------

const Field kHeader[] = {FLD(Header, Model, F(8)), FLD(Header, Band, kI2), FLD(Header, Version, F(4))};
const Field kCompressionFlag[] = {B(R440MBIIData, ContactCompressionFlag)};

const Field kTone5Lead[] = {B(Tone5, UncodeAck),     B(Tone5, UncodeToneSet),  B(Tone5, UncodeToneCount),
                            B(Tone5, UncodeToneLong), FLD(Tone5, UncodeTones2, T(7)),
                            B(Tone5, EncodeDelay),   B(Tone5, EndTM),          B(Tone5, LockOutTM),
                            B(Tone5, UncodeResetTime), B(Tone5, FirstDelay),   B(Tone5, Beep),
                            B(Tone5, ANI_InterChar), B(Tone5, StopTimeCode),   B(Tone5, StopTime),
                            B(Tone5, DecodeTime),    B(Tone5, FirstDelayAfterStop)};
const Field kInfoCode[] = {B(SiblingInfoCode, CodeType), B(SiblingInfoCode, UncodeAck), B(SiblingInfoCode, ToneCount),
                           FLD(SiblingInfoCode, Tones, T(13)), FLD(SiblingInfoCode, ToneShow, T(16))};
const Field kToneCount[] = {B(Tone5Code, ToneCount)};
const Field kToneCodeBody[] = {FLD(Tone5Code, Tones, T(40)), B(Tone5Code, ToneSet), B(Tone5Code, ToneLong)};
const GatedCode kStartEndCode{kToneCount, kToneCodeBody};
const Field kInfo[] = {B(Tone5Code, CodeType), B(Tone5Code, ToneSet),        B(Tone5Code, ToneCount),
                       B(Tone5Code, ToneLong), FLD(Tone5Code, Tones, T(40)), FLD(Tone5Code, ToneShow, T(8))};
const Field kTone5Ext[] = {B(Tone5, Tone5Ext1, 1029)};

const Field kDtmfEntry[] = {B(DtmfCode, Length), FLD(DtmfCode, Code, T(16))};
const Field kDtmfLength[] = {B(DtmfCode, Length)};
const Field kDtmfCode[] = {FLD(DtmfCode, Code, T(16))};
const GatedCode kDtmfGated{kDtmfLength, kDtmfCode};
const Field kDtmfTail[] = {
    B(Dtmf, InterCode), B(Dtmf, GroupCode),  B(Dtmf, UncodeAck), B(Dtmf, TM),    B(Dtmf, EncodeDelay),
    B(Dtmf, DECTM),     FLD(Dtmf, ID, F(3)), B(Dtmf, Beep),      B(Dtmf, ENDTM), B(Dtmf, LOCKOUTTM),
    B(Dtmf, Speed),     B(Dtmf, PTTID),      B(Dtmf, D_Code),
};

const Field kTone2Head[] = {B(Tone2, Tone1),    B(Tone2, Tone2),     B(Tone2, LongTone),
                            B(Tone2, Interval), B(Tone2, ResetTime), B(Tone2, Beep)};
const Field kTone2Inf[] = {FLD(Tone2Inf, FirstTone, D(2, 1)), FLD(Tone2Inf, SecondTone, D(2, 1)),
                           FLD(Tone2Inf, ToneShow, T(8))};

const Field kOptionFirst[] = {
    B(Option, Beep), B(Option, DSP), B(Option, KeyLock), B(Option, AutoPowerOff), B(Option, TOT),
    B(Option, Language), B(Option, StartDspSet), B(Option, Password), B(Option, Step), B(Option, SQL1),
    B(Option, SQL2), B(Option, ScanType), B(Option, MicLevel),
    B(Option, PF_Keys),
    B(Option, RMV1), B(Option, RMV2), B(Option, STE_Type), B(Option, STE_Freq), B(Option, GroupTalkHold),
    B(Option, PersonTalkHold), B(Option, PreWave), B(Option, Preamble), B(Option, Work_FMCH), B(Option, FM_VFO),
    B(Option, Work_Zone1), B(Option, Work_Zone2), B(Option, FM_En), B(Option, Record_En), B(Option, MonType),
    B(Option, Lightness), B(Option, AutoBKLightTime), B(Option, Gps), B(Option, MsgRing), B(Option, FreqDis),
    B(Option, FmMon), B(Option, MainState), B(Option, SubMode), B(Option, TBST), B(Option, CallRing),
    B(Option, TmZone), B(Option, TalkTips), B(Option, OverVoice),
    FLD(Option, Start_Char, T(14)), FLD(Option, Password_Char, T(8)),
    B(Option, SqOnVoice), B(Option, IdleWait), B(Option, MissCallFilter), B(Option, Boot_Sound),
    B(Option, TalkOverPoint), B(Option, MaxVol),
    B(Option, DigiStunKillEn), B(Option, RemoteMoniEn), B(Option, GpsReplyEn),
    FLD(Option, Start_Char2, T(14)),
    B(Option, PfLongTime), B(Option, VolNoteEn), B(Option, AutoRepeater), B(Option, DigiMoni),
    B(Option, AnaHoldTime), B(Option, DateDisKind),
    FLD(Option, VfoScanFreq, D(4, 5)),
    B(Option, UhfAutoRep), B(Option, VhfAutoRep), B(Option, CurTalkPathHold), B(Option, PriZoneA),
    B(Option, PriZoneB), B(Option, EnSoundEffect), B(Option, DigiMoniCc), B(Option, DigiMoniId),
    B(Option, DigiMoniSlot), B(Option, LastCallDis), B(Option, GpsTextUsed), B(Option, RecordDelay),
    B(Option, CallModeDisKind), B(Option, BlueToothOn), B(Option, MicInBlueTooth), B(Option, SpkInBlueTooth),
    B(Option, WtRecordNote), B(Option, MeasurePeriod), B(Option, BhtMicGain), B(Option, BhtSpkGain),
    B(Option, ChanNumDisKind), B(Option, MenuDisWorkContact), B(Option, WanderPerod),
    B(Option, OptBitSet1), B(Option, WanderEffectWait), B(Option, OptBitSet2),
};

const Field kAlert[] = {
    B(Alert, AnaKind),      B(Alert, ToneType),     B(Alert, Tone_ID),         B(Alert, Time),
    B(Alert, Tx_Time),      B(Alert, Rx_Time),      FLD(Alert, AnaChan, kI2),  B(Alert, Set),
    B(Alert, Cycle),        B(Alert, DigiKind),     FLD(Alert, DigiChan, kI2), B(Alert, Digi_Time),
    B(Alert, Digi_Tx_Time), B(Alert, Digi_Rx_Time), B(Alert, Digi_Set),        B(Alert, Digi_Cycle),
    B(Alert, AloneTime),    B(Alert, AloneProTime), B(Alert, AloneAck),        B(Alert, DigiAlarmRevEn),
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

// The fields every group's channel has; a group's own come after them (StreamVariant).
const Field kChannel[] = {
    FLD(CH, RX_Fre, D(4, 5)), B(CH, Dup), FLD(CH, Offset_Fre, D(4, 5)),
    B(CH, Type), B(CH, Power), B(CH, WN), B(CH, Invert), B(CH, OVIE), B(CH, OacsuSet), B(CH, TalkAround),
    B(CH, Dec_Type), B(CH, Dec_CTCSS), FLD(CH, Dec_DCS, kI2), B(CH, Enc_Type), B(CH, Enc_CTCSS),
    FLD(CH, Enc_DCS, kI2), FLD(CH, Define_CTCSS, kI2), FLD(CH, Call_ID, N(2)),
    B(CH, Own_ID), B(CH, Ptt_ID), B(CH, RepLock), B(CH, SQLCON), B(CH, ScanList), B(CH, GroupID), B(CH, RPGA),
    B(CH, RPGRCODE_2T), B(CH, RPGRCODE_5T), B(CH, DTMFCode), B(CH, CC), B(CH, Slot), B(CH, TDMA), B(CH, TRUNK),
    B(CH, BS_Mode), B(CH, EMG_Key), B(CH, Alone), B(CH, EMG_Kind),
    FLD(CH, Name, T(16)), B(CH, R2ToneDecGroup),
    B(CH, link_measure), B(CH, simplex), B(CH, AprsUpDate), B(CH, DigiAprsUpDate), B(CH, AprsUpKind),
    B(CH, DigiAprsUpNum), FLD(CH, Offset_Fre_Ex, kI2), B(CH, CurRoamZone), B(CH, Response),
    B(CH, DisturE, 1003), B(CH, DisturFreq, 1003), B(CH, closure, 1003), B(CH, dup_call, 1003), B(CH, tx_int, 1003),
    B(CH, roam_forbid, 1004), B(CH, Response2, 1013),
    B(CH, NormalEmgCode, 1016), B(CH, mul_emg, 1016), B(CH, random_emg, 1016),
    B(CH, msg_rec, 1021), B(CH, DataAckDisable, 1025),
};
const Field kChannelR5Tone[] = {B(CH, R5ToneBot, 1027), B(CH, R5ToneEot, 1027)};

const Field kPerson[] = {FLD(PC, Code, N(3)), FLD(PC, Name, T(26))};

const Field kZoneMember[] = {FLD(Zone, CH_Index, kI2)};
const Members kZoneMembers{offsetof(Zone, CHs), kZoneMember, "Zone members", "more members than a zone holds"};
const Field kZoneTail[] = {FLD(Zone, CurWorkCH, kI2), FLD(Zone, CurWorkCH_Sub, kI2), FLD(Zone, ZoneName, T(16))};

const Field kScanHead[] = {
    FLD(Scan, Name, T(16)),          B(Scan, Scn_Mode),                B(Scan, Scn_PriorityCh),
    FLD(Scan, Scn_PriorityCH1, kI2), FLD(Scan, Scn_PriorityCH2, kI2), B(Scan, Scn_RevertCh),
    B(Scan, Scn_LookBackTimeA),      B(Scan, Scn_LookBackTimeB),       B(Scan, Scn_DropoutDelay),
    B(Scan, Scn_DwellTime),
};
const Field kScanMember[] = {B(Scan, Zone_Index), FLD(Scan, CH_Index, kI2)};
const Members kScanMembers{offsetof(Scan, CHs), kScanMember, "Scan list members", "more members than a scan list holds"};

const Field kCBName[] = {FLD(CB, CBName, T(15))};

const Field kListedContact[] = {
    B(SiblingContact, Call_Type),     FLD(SiblingContact, Code, N(4)),     B(SiblingContact, Ring),
    FLD(SiblingContact, Name, T(16)), FLD(SiblingContact, City, T(15)),    FLD(SiblingContact, CallSign, T(8)),
    FLD(SiblingContact, Prov, T(16)), FLD(SiblingContact, Country, T(16)), FLD(SiblingContact, Remarks, T(16)),
};

const Field kPreSms[] = {FLD(PreSMS, Context, T(200))};
const Field kFm[] = {B(FM, Scan), FLD(FM, RxFre, D(2, 2))};

const Field kGCallHead[] = {FLD(GCall, G_Name, T(35))};
const Field kGCallMember[] = {FLD(GCall, ContactID, N(2))};
const Members kGCallMembers{offsetof(GCall, G_Count), kGCallMember, "Receive group list members",
                            "more members than a receive group list holds"};

const Field kEmgCode[] = {FLD(SiblingEmgCode, Code_N, N(2)), FLD(SiblingEmgCode, Code_E, N(2))};
const Field kAutoRepFreq[] = {Stream(Describe<double>::Make("AutoRepFreqs", 0), D(3, 5))};
const Field kTone2Decode[] = {FLD(Tone2_Decode, FirstTone, D(2, 1)), FLD(Tone2_Decode, SecondTone, D(2, 1)),
                              B(Tone2_Decode, Decode_ACK), FLD(Tone2_Decode, ToneShow, T(16))};
const Field kToneTip[] = {FLD(ToneTipStep, Freq, N(2)), FLD(ToneTipStep, Time, N(2))};
const Field kGpsExampleText[] = {FLD(R440MBIIData, GpsExampleText, T(32))};

// ---- APRS, roaming and the later settings ----------------------------------------------------

const Field kAprsFirst[] = {
    B(Aprs, AprsUpDate),        FLD(Aprs, AprsTxFreq, D(4, 5)), B(Aprs, AprsTxDelay),      B(Aprs, AprsTxCdt),
    B(Aprs, AprsCtc),           FLD(Aprs, AprsDcs, kI2),        B(Aprs, AprsTxSpace),      B(Aprs, AprsFixTime),
    B(Aprs, AprsBeep),          B(Aprs, FixPoinsion),           B(Aprs, LatiDegree),       B(Aprs, LatiMinInt),
    B(Aprs, LatiMinMark),       B(Aprs, LatiKind),              B(Aprs, LongtiDegree),     B(Aprs, LongtiMinInt),
    B(Aprs, LongtiMinMark),     B(Aprs, LongtiKind),            FLD(Aprs, DestAdd, T(6)),  B(Aprs, DestId),
    FLD(Aprs, SourceAdd, T(6)), B(Aprs, SourceId),              FLD(Aprs, GateAdd, T(20)), FLD(Aprs, GpsTable, F(1)),
    FLD(Aprs, GpsIcon, F(1)),   FLD(Aprs, AprsTxText, T(60)),   B(Aprs, AprsTxPower),      B(Aprs, AprsPrewave),
};

const Field kWander[] = {FLD(Wander_CH, RX_Freq, D(4, 5)), FLD(Wander_CH, TX_Freq, D(4, 5)), B(Wander_CH, CC),
                         B(Wander_CH, Slot), FLD(Wander_CH, WCName, T(16))};

const Field kRomaHead[] = {FLD(RomaZone, Name, T(16))};
const Field kRomaMember[] = {B(RomaZone, RomaCH_Index)};
const Members kRomaMembers{offsetof(RomaZone, RomaCH_Count), kRomaMember, "Roaming zone members",
                           "more members than a roaming zone holds"};

const Field kAprsAdditions[] = {
    B(Aprs, AprsUpKind),  B(Aprs, DigiAprsUpDate),          B(Aprs, DigiUpNum),
    B(Aprs, DigiUpAttr),  FLD(Aprs, DigiUpId, N(3)),        FLD(Aprs, DigiUpChan, kI2),
    B(Aprs, AprsRoamSet), B(Aprs, DigiAprsSlot),            B(Aprs, AprsBsEnWait),
    FLD(Aprs, DigiUpReserved, N(4), 1014), B(Aprs, DigiUpAttr1, 1014),
};
const Field kAprsExt1[] = {B(Aprs, AprsExt1, 1030)};
const Field kDigiAprsEntry[] = {B(DigiAprsEntry, Id, 1030), FLD(DigiAprsEntry, CallSign, F(6), 1030)};
const Field kDigiAprsType[] = {B(DigiAprsEntry, Type, 1031)};
const Field kAprsExtTail[] = {FLD(Aprs, AprsExtText, F(36), 1031), B(Aprs, AprsExt2, 1033),
                              FLD(Aprs, AprsExt3, N(4), 1033)};

// The second block up to the late bytes, which differ between the groups.
const Field kOptionSecond[] = {
    B(Option, AutoRepeaterB),
    FLD(Option, AutoRepFreq0, D(4, 5)), FLD(Option, AutoRepFreq1, D(4, 5)), FLD(Option, AutoRepFreq2, D(4, 5)),
    FLD(Option, AutoRepFreq3, D(4, 5)),
    B(Option, BookOwnId), B(Option, StartChUse), B(Option, StartZone1), B(Option, StartZone2),
    B(Option, StartCurChan1), B(Option, StartCurChan2), B(Option, BsModeCheck), B(Option, TimeBsCheck),
    B(Option, BsCheckTimes), B(Option, FixRomanStartOp), B(Option, TxDimWait), B(Option, DiviDisEn),
    B(Option, LastHeardChanSet), B(Option, ChanNameColour), B(Option, OutRepNote), B(Option, RxDimWait),
    B(Option, TimeRoamOn), B(Option, CurRoamZone),
    B(Option, OutNoteTimes, 1001), B(Option, TimeTotForbid, 1001), B(Option, VOX, 1001), B(Option, VoxDelay, 1001),
    B(Option, BhtHoldTime, 1006), B(Option, HandSpkPath, 1007),
    B(Option, CallSignRedDis, 1008), B(Option, DisUnitSet, 1008),
    B(Option, BhtPttHold, 1009), B(Option, PttSleepTime, 1009), B(Option, FanCtrl, 1009), B(Option, CurWxChan, 1009),
    B(Option, GpsMode, 1010),
    B(Option, DialGroupHold, 1011), B(Option, DialPrivateHold, 1011), B(Option, KeyPushS, 1011),
    B(Option, KeyPushL, 1011),
    B(Option, bkpic, 1018),   // before the two colours of V1015: the order of the stream
    B(Option, ChanNameColourB, 1015), B(Option, WorkCharDisColour, 1015),
    B(Option, DigiEmgKind, 1016), B(Option, comVersion, 1017), B(Option, TotPreEn, 1019),
    B(Option, BhtHoldDelay, 1020), B(Option, SteTime, 1022),
    B(Option, OptEx_Late1, 1023), B(Option, OptEx_Late2, 1024), B(Option, OptEx_Late3, 1024),
    B(Option, OptEx_Late4, 1024), B(Option, OptEx_Late5, 1026),
};
const Field kOptionLate[] = {B(Option, OptEx_Late6, 1028), B(Option, OptEx_Late7, 1028), B(Option, OptEx_Late8, 1034)};
const Field kTalkAlias[] = {
    B(Option, SctTxTalkAliasEn),  B(Option, SctTxTalkAliasKind), B(Option, SctRxTalkAliasDis),
    B(Option, SctTalkAliasForm),  FLD(Option, ExTxTalkAliasName, T(27)),
    B(Option, WxAlarm, 1002),     B(Option, RepMode, 1002),      B(Option, KeyVoice, 1002),
    B(Option, SpkMode, 1002),     B(Option, GpsAntMode, 1002),
};

const Field kAesKeyShort[] = {FLD(EMG_Code32, EMG_Key, F(32))};
const Field kAesKeyLong[] = {FLD(EMG_Code32, EMG_Key, F(64))};
const Field kAesKeyTail[] = {B(EMG_Code32, key_id), B(EMG_Code32, aes_key_num)};

const Field kAmNarrow[] = {B(AMData, Scan), FLD(AMData, RxFre, D(2, 2))};
const Field kAmWide[] = {B(AMData, Scan), FLD(AMData, RxFre, D(4, 5))};
const Field kAmName[] = {FLD(AMData, Name, F(16))};

#undef B
#undef FLD

// ---- the list sections -----------------------------------------------------------------------

template <class R>
void Number(R& e, std::size_t slot) {
  e.ID = static_cast<int16_t>(slot + 1);
  e.Valid = 0;
}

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

const ListSpec<SContent> kSContentList{{"Status messages", 1, false, 0, 0},
                                       [](SContent& e, std::size_t slot) {
                                         Number(e, slot);
                                         e.Content.ClearNul();
                                       },
                                       true, kSContent};

const ListSpec<SiblingOneKey> kOneKeyList{{"One-touch keys", 1, false, 0, 0}, nullptr, false, kOneKeys};

void ResetChannel(CH& c, std::size_t slot) {
  Number(c, slot);
  c.Call_ID_Index = -1;
  c.GroupID_Index = -1;
}
void ClampAprsUpdate(CH& c) {
  if (c.DigiAprsUpDate > 1) c.DigiAprsUpDate = 1;
}

const ListSpec<PC> kPersonList{{"Radio IDs", 1, false, 0, 0}, Number<PC>, true, kPerson};

const ListSpec<Zone> kZoneList{{"Zones", 1, false, 0, 0},
                               [](Zone& e, std::size_t slot) {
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
                             // The number takes exactly its count of bytes; a count of 0 is the
                             // text reader's own complaint, after which it takes one byte.
                             e.Num = r.File_Get_Byte();
                             r.File_Get_Byte_Data_Str(e.CallID, e.Num, 0);
                           },
                           nullptr, kCBName};

const ListSpec<SiblingContact> kListedContacts{{"Contacts", 2, true, 0, 0}, nullptr, true, kListedContact};

const ListSpec<PreSMS> kPreSmsList{{"Messages", 1, false, 0, 0},
                                   [](PreSMS& e, std::size_t slot) {
                                     Number(e, slot);
                                     e.NoteAdd = static_cast<int16_t>(slot);
                                   },
                                   true, kPreSms};

const ListSpec<FM> kFmList{{"FM channels", 1, false, 0, 0},
                           [](FM& e, std::size_t slot) {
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

const ListSpec<Tone2_Decode> kTone2DecodeList{{"2-tone decodes", 1, false, 0, 0},
                                              [](Tone2_Decode& e, std::size_t slot) {
                                                e.ID = static_cast<int16_t>(slot);   // not slot + 1
                                                e.Valid = 0;
                                                e.FirstTone = e.SecondTone = 0;
                                                e.Decode_ACK = 0;
                                                e.ToneShow.ClearNul();
                                              },
                                              true, kTone2Decode};

const ListSpec<Wander_CH> kWanderList{{"Roaming channels", 2, true, 0, 0},
                                      [](Wander_CH& e, std::size_t) { e.Valid = 0; }, true, kWander};

const ListSpec<RomaZone> kRomaList{{"Roaming zones", 2, true, 0, 0},
                                   [](RomaZone& e, std::size_t slot) {
                                     Number(e, slot);   // the name stays as it is
                                     e.RomaCH_Count = 0;
                                     e.RomaCH_Index.fill(-1);
                                   },
                                   true, kRomaHead, nullptr, &kRomaMembers};

const ListRule kAmRule{"Air-band channels", 1, false, 0, kAMs};

template <class T, std::size_t N>
std::span<T> All(std::array<T, N>& a) {
  return std::span<T>(a);
}

// ---- the sections --------------------------------------------------------------------------

void ReadHeader(StreamReader& r, int v, R440MBIIData& d) {
  ReadFields(r, kHeader, &d.Head, v);
  ReadFields(r, kCompressionFlag, &d, v);
}

void Read5Tone(StreamReader& r, int v, const StreamVariant& s, R440MBIIData& d) {
  Tone5& t = d.Tone5Set;
  ReadFields(r, kTone5Lead, &t, v);
  Sibling::Set5ToneDecodeDefault(t.InfoCode);
  ReadList(r, All(t.InfoCode), kInfoCodeList, v);
  ReadGated(r, kStartEndCode, &t.InfoStart, v);
  ReadGated(r, kStartEndCode, &t.InfoEnd, v);
  ReadList(r, All(t.Info), kInfoList, v);
  ReadFields(r, s.tone5Tail, &t, v);
}

void ReadDtmf(StreamReader& r, int v, R440MBIIData& d) {
  Dtmf& t = d.DTMF;
  ReadList(r, All(t.EncInfo), kEncInfoList, v);
  for (DtmfCode* c : {&t.EncStart, &t.EncEnd, &t.Kill, &t.Stun}) ReadGated(r, kDtmfGated, c, v);
  ReadFields(r, kDtmfTail, &t, v);
}

void Read2Tone(StreamReader& r, int v, R440MBIIData& d) {
  ReadFields(r, kTone2Head, &d.Tone2Set, v);
  ReadList(r, All(d.Tone2Set.Inf), kInfList, v);
}

void ReadOneKey(StreamReader& r, int v, R440MBIIData& d) {
  OneKey& k = d.OneKeySet;
  for (QCall& q : k.Q_Call) ReadGated(r, kQCall, &q, v);
  ReadList(r, All(k.S_Content), kSContentList, v);
  Sibling::SetOneKeysDefault(k.OneKeys);
  ReadList(r, All(k.OneKeys), kOneKeyList, v);
}

void ReadChannels(StreamReader& r, int v, const StreamVariant& s, R440MBIIData& d) {
  const ListSpec<CH> spec{{"Channels", 2, true, 0, 0}, ResetChannel, true, kChannel, nullptr, nullptr,
                          s.channelTail, ClampAprsUpdate};
  ReadList(r, All(d.Channel), spec, v);
}

// A packed block into list, with the block's size kept as the parse's ContactCompressLen.
void ReadPacked(StreamReader& r, const StreamVariant& s, R440MBIIData& d, std::span<SiblingContact> list,
                const char* what, int sizeBytes) {
  const std::size_t at = r.Pos();
  const int32_t last = Sibling::ReadPackedBlock(r, list, what, sizeBytes);
  d.ContactCompressLen = static_cast<int32_t>(r.Pos() - at - static_cast<std::size_t>(sizeBytes));
  if (s.keepsLastIndex && last >= 0) d.RxContactLastIndex = last;
}

void ReadContacts(StreamReader& r, int v, const StreamVariant& s, R440MBIIData& d) {
  Sibling::ResetContacts(d.Contacts);
  if (d.ContactCompressionFlag == 1) ReadPacked(r, s, d, d.Contacts, "Contacts", 3);
  else ReadList(r, All(d.Contacts), kListedContacts, v);
}

void ReadRxContacts(StreamReader& r, int v, const StreamVariant& s, R440MBIIData& d, std::span<SiblingContact> rx) {
  Sibling::ResetContacts(rx);
  ReadPacked(r, s, d, rx, "Digital contact database", v >= s.rxSizeLong4Since ? 4 : 3);
  Sibling::ReadFriendMarks(r, rx);
}

void ReadToneTips(StreamReader& r, int v, R440MBIIData& d) {
  for (auto* steps : {&d.Opt_ToneTip.S, &d.Opt_ToneTip.E, &d.Opt_ToneTip.O})
    for (ToneTipStep& t : *steps) ReadFields(r, kToneTip, &t, v);
  ReadFields(r, kGpsExampleText, &d, v);
}

void ReadOptionSecond(StreamReader& r, int v, const StreamVariant& s, R440MBIIData& d) {
  ReadFields(r, kOptionSecond, &d.Opt, v);
  ReadFields(r, s.optionLate, &d.Opt, v);
  ReadFields(r, kTalkAlias, &d.Opt, v);
}

void ReadAesKeys(StreamReader& r, int v, R440MBIIData& d) {
  // No table before V1005: every key empty (the reset); the 64-byte keys came with V1011.
  if (v < 1005) return;
  const std::span<const Field> key = v >= 1011 ? std::span<const Field>(kAesKeyLong) : std::span<const Field>(kAesKeyShort);
  for (EMG_Code32& k : d.EMG_Code32s) {
    ReadFields(r, key, &k, v);
    ReadFields(r, kAesKeyTail, &k, v);
  }
}

const StreamVariant kR440MBII{kTone5Ext, kChannelR5Tone, 1035, true, ReadAprsExtension, kOptionLate, ReadAMs};

}  // namespace

const StreamVariant& R440MBIIStream() { return kR440MBII; }

void ReadAprsExtension(StreamReader& r, int v, R440MBIIData& d) {
  ReadFields(r, kAprsExt1, &d.APRS, v);
  for (DigiAprsEntry& e : d.DigiAprsList) ReadFields(r, kDigiAprsEntry, &e, v);
  for (DigiAprsEntry& e : d.DigiAprsList) ReadFields(r, kDigiAprsType, &e, v);
  ReadFields(r, kAprsExtTail, &d.APRS, v);
}

void ReadAMs(StreamReader& r, int v, R440MBIIData& d) {
  if (v < 1028) {
    for (std::size_t i = 0; i < d.AMs.size(); ++i) {
      AMData& a = d.AMs[i];
      Number(a, i);
      a.Scan = 0;
      a.Name.ClearNul();
    }
    return;
  }
  // The list is not reset first; from V1032 the names follow the list, one for each entry it
  // held, given to entries 0, 1, 2 ... in turn.
  const std::span<const Field> entry = v >= 1032 ? std::span<const Field>(kAmWide) : std::span<const Field>(kAmNarrow);
  std::size_t count = 0;
  Sibling::ReadEntries(r, kAmRule, [&](std::size_t slot) {
    AMData& a = d.AMs[slot];
    a.Valid = 1;
    ReadFields(r, entry, &a, v);
    ++count;
  });
  if (v < 1032) {
    for (AMData& a : d.AMs) a.Name.ClearNul();
    return;
  }
  if (count > d.AMs.size()) throw StreamError("Air-band channel names: more names than channels");
  for (std::size_t k = 0; k < count; ++k) ReadFields(r, kAmName, &d.AMs[k], v);
}

void ReadStream(StreamReader& r, int v, const StreamVariant& s, R440MBIIData& d, std::span<SiblingContact> rx) {
  ReadHeader(r, v, d);
  Read5Tone(r, v, s, d);
  ReadDtmf(r, v, d);
  Read2Tone(r, v, d);
  ReadFields(r, kOptionFirst, &d.Opt, v);
  ReadFields(r, kAlert, &d.AlertSet, v);
  ReadOneKey(r, v, d);
  ReadChannels(r, v, s, d);
  ReadList(r, All(d.Person), kPersonList, v);
  ReadList(r, All(d.Zones), kZoneList, v);
  ReadList(r, All(d.Scans), kScanList, v);
  ReadList(r, All(d.CBs), kCBList, v);
  ReadContacts(r, v, s, d);
  ReadRxContacts(r, v, s, d, rx);
  ReadList(r, All(d.PreSMSs), kPreSmsList, v);
  ReadList(r, All(d.FMDadas), kFmList, v);
  ReadList(r, All(d.GCall_List), kGCallList, v);
  Sibling::SetEMG_CodesDefault(d.EMG_Codes);
  ReadList(r, All(d.EMG_Codes), kEmgList, v);
  Sibling::SetAutoRepFreqDefault(d.AutoRepFreqs);
  ReadList(r, All(d.AutoRepFreqs), kAutoRepList, v);
  ReadList(r, All(d.Tone2_Decodes), kTone2DecodeList, v);
  ReadToneTips(r, v, d);
  ReadFields(r, kAprsFirst, &d.APRS, v);
  ReadList(r, All(d.Wander_CHs), kWanderList, v);
  ReadList(r, All(d.RomaZones), kRomaList, v);
  ReadFields(r, kAprsAdditions, &d.APRS, v);
  if (s.aprsTail) s.aprsTail(r, v, d);
  ReadOptionSecond(r, v, s, d);
  ReadAesKeys(r, v, d);
  if (s.end) s.end(r, v, d);
}

bool Get_FileData_Ver() {
  // Every parse starts from the start-up state, so nothing of an earlier file survives in a
  // field this file leaves unread (a code of length 0, a quick call of kind 0).
  ResetData(Data());
  return Sibling::RunFieldStream(
      [](StreamReader& r, int v) { ReadStream(r, v, R440MBIIStream(), Data(), RX_Contacts()); });
}

}  // namespace Mod_R440MBII_Load_File
