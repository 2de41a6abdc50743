#include "import/r610hb/r610hb_stream.h"

#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "file/container.h"
#include "file/data_image.h"
#include "file/data_stream.h"
#include "file/stream_sections.h"
#include "file/version_defaults.h"
#include "import/sibling/sibling_readers.h"
#include "import/r610hb/r610hb_records.h"
#include "model/conversions.h"
#include "model/model_identity.h"
#include "model/packed_contact.h"
#include "platform/bytes.h"
#include "platform/ui.h"

namespace Mod_R610HB_Load_File_Fun {

using namespace Mod_R610HB;

// The oldest sibling files keep an empty decode text as blanks alone.
void Set5ToneDecodeDefault() { Mod_FileVesionDefault::Reset5ToneDecodes(R610HB_Head.Tone5.InfoCode, true); }

void SetOneKeysDefault() { Mod_FileVesionDefault::ResetOneKeys(R610HB_Head.OneKeys); }

void SetEMG_CodesDefault() { Mod_FileVesionDefault::ResetEmgCodes(R610HB_EMG_Codes); }

void SetAutoRepFreqDefault() { Sibling::SetAutoRepFreqDefault(R610HB_AutoRepFreqs); }

}  // namespace Mod_R610HB_Load_File_Fun

namespace Mod_R610HB_Load_File {

namespace {

using namespace Mod_R610HB;
using namespace Mod_R610HB_Load_File_Fun;
using Mod_FileVersionFun::ReadFields;
using Mod_FileVersionFun::StreamReader;
using StoredForm::D;
using StoredForm::F;
using StoredForm::Field;
using StoredForm::kB;
using StoredForm::kS2;
using StoredForm::N;
using StoredForm::T;

struct ParseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Stream codes of the R610HB block in the core's forms: B one byte; I2 two bytes whose top bit
// must be clear; Ln n bytes (2 signed); Dn/k scaled; Fn fixed text; Tm ended text.
constexpr StoredForm::FormSpec kI2 = N(2);
constexpr StoredForm::FormSpec kL2 = kS2;
// "V > n": the first data version that carries the field.
constexpr int Above(int n) { return n + 1; }

#define FLD HV_STREAM

bool IsI2(const Field& f) { return f.form == StoredForm::Form::N && f.n == 2 && f.kind == StoredForm::Kind::I16; }

// Reads fields and refuses an Integer stored with its top bit set.
void Read(StreamReader& r, std::span<const Field> fields, void* rec, int v) {
  ReadFields(r, fields, rec, v);
  for (const Field& f : fields)
    if (IsI2(f) && v >= f.since)
      for (uint32_t i = 0; i < f.count; ++i)
        if (StoredForm::IntOf(f, rec, i) < 0) throw ParseError(std::string(f.name) + ": value beyond 32767");
}

// Element i of an array field as a one-element field.
Field At(const Field& f, uint32_t i) {
  Field one = f;
  one.offset += i * f.stride;
  one.count = 1;
  return one;
}

// A counted member list inside an entry: count (B) and then `count` members, each made of
// element k of every field of `element`.
struct MemberSpec {
  Field count;
  std::vector<Field> element;
};

void ReadMembers(StreamReader& r, const MemberSpec& m, void* rec, int v) {
  const int32_t n = r.File_Get_Byte();
  StoredForm::SetInt(m.count, rec, 0, n);
  for (const Field& f : m.element)
    if (n > static_cast<int32_t>(f.count)) throw ParseError(std::string(m.count.name) + ": member count beyond its list");
  for (int32_t k = 0; k < n; ++k)
    for (const Field& f : m.element) {
      const Field one = At(f, static_cast<uint32_t>(k));
      Read(r, std::span<const Field>(&one, 1), rec, v);
    }
}

// A list section: count, then per entry its index and fields; the section's defaults were set
// before.
struct ListSpec {
  const char* name;
  int countBytes;         // 1: B, 2: L2
  int indexBytes;         // 1: B, 2: I2
  long first, last;       // the indices the list takes
  std::vector<Field> head;
  const MemberSpec* members = nullptr;
  std::vector<Field> tail = {};
  bool markValid = true;  // the entry's Valid := 1
};

template <class R>
void ReadList(StreamReader& r, R* list, const ListSpec& s, int v) {
  const int32_t n = s.countBytes == 1 ? r.File_Get_Byte() : r.File_Get_SignedInt(2);
  if (n < 0) throw ParseError(std::string(s.name) + ": negative count");
  for (int32_t k = 0; k < n; ++k) {
    R& e = list[Mod_FileVersion::Sections::ReadIndex(r, s.indexBytes, s.first, s.last, s.name)];
    if constexpr (requires { e.Valid; })
      if (s.markValid) e.Valid = 1;
    Read(r, s.head, &e, v);
    if (s.members) ReadMembers(r, *s.members, &e, v);
    Read(r, s.tail, &e, v);
  }
}

// A code whose body follows only when its lead byte is not 0.
void ReadGated(StreamReader& r, const Field& lead, std::span<const Field> body, void* rec, int v) {
  Read(r, std::span<const Field>(&lead, 1), rec, v);
  if (StoredForm::IntOf(lead, rec) != 0) Read(r, body, rec, v);
}

// ---- the sections, described once ---------------------------------------------------------

using Head = R610HB_DataHead;
using T5 = R610HB_Tone5Data;
using DT = R610HB_DTMFData;
using T2 = R610HB_Tone2Data;
using Opt = R610HB_Option;
using Al = R610HB_alert_Information;

struct Tables {
  std::vector<Field> header, tone5A, tone5B, infoStartBody, dtmfA, dtmfB, tone2, optA, optB, optC, optD, alertA,
      alertB, alertC, alertD, toneTip, arf4, optLate, aprs, optEx;
  Field infoStartLead, dtmfCodeLead, qCallLead;
  std::vector<Field> dtmfCodeBody, qCallBody, cbTail;
  ListSpec infoCode, info, encInfo, inf, sContent, oneKeys, channels, persons, zones, scans, cbs, contacts, preSms,
      fms, gcalls, emg, arf, tone2Dec;
  MemberSpec zoneMembers, scanMembers, gcallMembers;
};

const Tables& Sections() {
  static const Tables t = [] {
    Tables t;
    t.header = {FLD(Head, Model, F(8)), FLD(Head, Band, kI2), FLD(Head, Version, F(4))};
    t.tone5A = {FLD(T5, UncodeAck, kB), FLD(T5, UncodeToneSet, kB), FLD(T5, UncodeToneCount, kB),
                FLD(T5, UncodeToneLong, kB)};
    t.tone5B = {FLD(T5, EncodeDelay, kB),   FLD(T5, EndTM, kB),      FLD(T5, LockOutTM, kB),
                FLD(T5, UncodeResetTime, kB), FLD(T5, FirstDelay, kB), FLD(T5, Beep, kB),
                FLD(T5, ANI_InterChar, kB), FLD(T5, StopTimeCode, kB), FLD(T5, StopTime, kB),
                FLD(T5, DecodeTime, kB),    FLD(T5, FirstDelayAfterStop, kB)};
    using IC = R610HB_InfoCode;
    t.infoCode = {"InfoCode", 1, 1, 1, 16,
                  {FLD(IC, CodeType, kB), FLD(IC, UncodeAck, kB), FLD(IC, ToneCount, kB), FLD(IC, Tones, T(13)),
                   FLD(IC, ToneShow, T(16))}};
    using TI = R610HB_Tone5Info;
    t.infoStartLead = FLD(TI, ToneCount, kB);
    t.infoStartBody = {FLD(TI, Tones, T(40)), FLD(TI, ToneSet, kB), FLD(TI, ToneLong, kB)};
    t.info = {"Info", 1, 1, 1, 100,
              {FLD(TI, CodeType, kB), FLD(TI, ToneSet, kB), FLD(TI, ToneCount, kB), FLD(TI, ToneLong, kB),
               FLD(TI, Tones, T(40)), FLD(TI, ToneShow, T(8))}};

    using DC = R610HB_DTMFCode;
    t.encInfo = {"EncInfo", 1, 1, 0, 15, {FLD(DC, Length, kB), FLD(DC, Code, T(16))}, nullptr, {}, false};
    t.dtmfCodeLead = FLD(DC, Length, kB);
    t.dtmfCodeBody = {FLD(DC, Code, T(16))};
    t.dtmfA = {FLD(DT, InterCode, kB), FLD(DT, GroupCode, kB), FLD(DT, UncodeAck, kB), FLD(DT, TM, kB),
               FLD(DT, EncodeDelay, kB), FLD(DT, DECTM, kB), FLD(DT, ID, F(3))};
    t.dtmfB = {FLD(DT, Beep, kB), FLD(DT, ENDTM, kB), FLD(DT, LOCKOUTTM, kB), FLD(DT, Speed, kB),
               FLD(DT, PTTID, kB), FLD(DT, D_Code, kB)};
    t.tone2 = {FLD(T2, Tone1, kB),    FLD(T2, Tone2, kB),     FLD(T2, LongTone, kB),
               FLD(T2, Interval, kB), FLD(T2, ResetTime, kB), FLD(T2, Beep, kB)};
    using TF = R610HB_tone2inf;
    t.inf = {"Inf", 1, 1, 1, 24, {FLD(TF, FirstTone, D(2, 1)), FLD(TF, SecondTone, D(2, 1)), FLD(TF, ToneShow, T(8))}};

    t.optA = {FLD(Opt, Beep, kB),       FLD(Opt, DSP, kB),      FLD(Opt, KeyLock, kB),     FLD(Opt, AutoPowerOff, kB),
              FLD(Opt, TOT, kB),        FLD(Opt, Language, kB), FLD(Opt, StartDspSet, kB), FLD(Opt, Password, kB),
              FLD(Opt, Step, kB),       FLD(Opt, SQL1, kB),     FLD(Opt, SQL2, kB),        FLD(Opt, PowerSave, kB),
              FLD(Opt, VOX, kB),        FLD(Opt, VOX_Delay, kB), FLD(Opt, ScanType, kB),   FLD(Opt, MicLevel, kB),
              FLD(Opt, pf, kB),         FLD(Opt, RMV1, kB),     FLD(Opt, RMV2, kB),        FLD(Opt, STE_Type, kB),
              FLD(Opt, STE_Freq, kB),   FLD(Opt, GroupTalkHold, kB), FLD(Opt, PersonTalkHold, kB),
              FLD(Opt, PreWave, kB),    FLD(Opt, Preamble, kB), FLD(Opt, Work_FMCH, kB),   FLD(Opt, FM_VFO, kB),
              FLD(Opt, Work_Zone1, kB), FLD(Opt, Work_Zone2, kB), FLD(Opt, FM_En, kB),     FLD(Opt, Record_En, kB),
              FLD(Opt, FailAlarm, kB),  FLD(Opt, MonType, kB),  FLD(Opt, Lightness, kB),   FLD(Opt, AutoBKLightTime, kB),
              FLD(Opt, Gps, kB),        FLD(Opt, MsgRing, kB),  FLD(Opt, FreqDis, kB),     FLD(Opt, FmMon, kB),
              FLD(Opt, MainState, kB),  FLD(Opt, SubMode, kB),  FLD(Opt, TBST, kB),        FLD(Opt, CallRing, kB),
              FLD(Opt, TmZone, kB),     FLD(Opt, TalkTips, kB), FLD(Opt, OverVoice, kB),   FLD(Opt, VoxHeadset, kB),
              FLD(Opt, Start_Char, T(14)), FLD(Opt, Password_Char, T(8)), FLD(Opt, Voice_Note, kB),
              FLD(Opt, SqOnVoice, kB),  FLD(Opt, IdleWait, kB), FLD(Opt, MissCallFilter, kB), FLD(Opt, Boot_Sound, kB),
              FLD(Opt, TalkOverPoint, kB), FLD(Opt, MaxVol, kB), FLD(Opt, DigiStunKillEn, kB),
              FLD(Opt, RemoteMoniEn, kB), FLD(Opt, GpsReplyEn, kB), FLD(Opt, ContactOutSetEn, kB),
              FLD(Opt, Start_Char2, T(14)), FLD(Opt, PfLongTime, kB), FLD(Opt, VolNoteEn, kB),
              FLD(Opt, AutoRepeater, kB), FLD(Opt, AutoRepeaterB, kB, Above(1238), 0), FLD(Opt, DigiMoni, kB),
              FLD(Opt, ManDownWait, kB), FLD(Opt, AnaHoldTime, kB), FLD(Opt, DateDisKind, kB),
              FLD(Opt, VfoScanFreq, D(4, 5)), FLD(Opt, UhfAutoRep, kB), FLD(Opt, VhfAutoRep, kB),
              FLD(Opt, CurTalkPathHold, kB), FLD(Opt, PriZoneA, kB), FLD(Opt, PriZoneB, kB),
              FLD(Opt, EnSoundEffect, kB), FLD(Opt, MsgOacsuSet, kB), FLD(Opt, DigiMoniCc, kB),
              FLD(Opt, DigiMoniId, kB), FLD(Opt, DigiMoniSlot, kB), FLD(Opt, LastCallDis, kB),
              FLD(Opt, EarMaxVol, kB), FLD(Opt, GpsTextUsed, kB), FLD(Opt, RecordDelay, kB),
              FLD(Opt, CallModeDisKind, kB), FLD(Opt, BookOwnId, kB, Above(1239), 0)};

    t.alertA = {FLD(Al, AnaKind, kB), FLD(Al, ToneType, kB), FLD(Al, Tone_ID, kB), FLD(Al, Time, kB),
                FLD(Al, Tx_Time, kB), FLD(Al, Rx_Time, kB), FLD(Al, AnaChan, kI2), FLD(Al, Set, kB),
                FLD(Al, Cycle, kB),   FLD(Al, DigiKind, kB), FLD(Al, DigiChan, kI2), FLD(Al, Digi_Time, kB),
                FLD(Al, Digi_Tx_Time, kB), FLD(Al, Digi_Rx_Time, kB), FLD(Al, Digi_Set, kB),
                FLD(Al, Digi_Cycle, kB), FLD(Al, AloneTime, kB), FLD(Al, AloneProTime, kB), FLD(Al, AloneAck, kB),
                FLD(Al, DigiAlarmRevEn, kB), FLD(Al, AlarmContact.Call_Type, kB), FLD(Al, AlarmContact.Code, N(4))};
    using QC = R610HB_QiuckCall;
    t.qCallLead = FLD(QC, Kind, kB);
    t.qCallBody = {FLD(QC, Call_ID, kI2)};
    using SC = R610HB_StatusInformation;
    t.sContent = {"S_Content", 1, 1, 0, 31, {FLD(SC, Content, T(32))}};
    using OK = R610HB_OneKeys;
    t.oneKeys = {"OneKeys", 1, 1, 0, 17,
                 {FLD(OK, Kind, kB), FLD(OK, MenuType, kB), FLD(OK, CallAttr, kB), FLD(OK, CallList, kL2),
                  FLD(OK, CallKind, kB), FLD(OK, Content_ID, kB)},
                 nullptr, {}, false};

    using CH = R610HB_ChannelData;
    t.channels = {"Channel", 2, 2, 0, static_cast<long>(kR610CHs) - 1,
                  {FLD(CH, RX_Fre, D(4, 5)), FLD(CH, Dup, kB), FLD(CH, Offset_Fre, D(4, 5)), FLD(CH, Type, kB),
                   FLD(CH, Power, kB), FLD(CH, WN, kB), FLD(CH, Invert, kB), FLD(CH, OVIE, kB),
                   FLD(CH, OacsuSet, kB), FLD(CH, TalkAround, kB), FLD(CH, Dec_Type, kB), FLD(CH, Dec_CTCSS, kB),
                   FLD(CH, Dec_DCS, kI2), FLD(CH, Enc_Type, kB), FLD(CH, Enc_CTCSS, kB), FLD(CH, Enc_DCS, kI2),
                   FLD(CH, Define_CTCSS, kI2), FLD(CH, Call_ID, kL2), FLD(CH, Own_ID, kB), FLD(CH, Ptt_ID, kB),
                   FLD(CH, RepLock, kB), FLD(CH, SQLCON, kB), FLD(CH, ScanList, kB), FLD(CH, GroupID, kB),
                   FLD(CH, RPGA, kB), FLD(CH, RPGRCODE_2T, kB), FLD(CH, RPGRCODE_5T, kB), FLD(CH, DTMFCode, kB),
                   FLD(CH, CC, kB), FLD(CH, Slot, kB), FLD(CH, TDMA, kB), FLD(CH, TRUNK, kB), FLD(CH, BS_Mode, kB),
                   FLD(CH, EMG_Key, kB), FLD(CH, Alone, kB), FLD(CH, EMG_Kind, kB), FLD(CH, Name, T(16)),
                   FLD(CH, R2ToneDecGroup, kB), FLD(CH, link_measure, kB, Above(1234), 0),
                   FLD(CH, simplex, kB, Above(1236), 0), FLD(CH, DigiAprsUpDate, kB, Above(1240), 0),
                   FLD(CH, DigiAprsUpNum, kB, Above(1240), 0), FLD(CH, rec_only, kB, Above(1243), 0)}};
    using PC = R610HB_SelfCodeData;
    t.persons = {"Person", 1, 1, 0, static_cast<long>(kR610Persons) - 1, {FLD(PC, Code, N(3)), FLD(PC, Name, T(16))}};
    using ZN = R610HB_Zone;
    t.zoneMembers = {FLD(ZN, CHs, kB), {FLD(ZN, CH_Index, kI2)}};
    t.zones = {"Zones", 1, 1, 0, static_cast<long>(kR610Zones) - 1, {}, &t.zoneMembers,
               {FLD(ZN, CurWorkCH, kI2), FLD(ZN, CurWorkCH_Sub, kI2), FLD(ZN, ZoneName, T(16))}};
    using SL = R610HB_ScanList;
    t.scanMembers = {FLD(SL, CHs, kB), {FLD(SL, Zone_Index, kB), FLD(SL, CH_Index, kI2)}};
    t.scans = {"Scans", 1, 1, 0, static_cast<long>(kR610Scans) - 1,
               {FLD(SL, Name, T(16)), FLD(SL, Scn_Mode, kB), FLD(SL, Scn_PriorityCh, kB),
                FLD(SL, Scn_PriorityCH1, kI2), FLD(SL, Scn_PriorityCH2, kI2), FLD(SL, Scn_RevertCh, kB),
                FLD(SL, Scn_LookBackTimeA, kB), FLD(SL, Scn_LookBackTimeB, kB), FLD(SL, Scn_DropoutDelay, kB),
                FLD(SL, Scn_DwellTime, kB)},
               &t.scanMembers};
    using CB = R610HB_CommunicationUnit;
    t.cbs = {"CBs", 1, 1, 0, static_cast<long>(kR610CBs) - 1, {FLD(CB, Num, kB)}};
    t.cbTail = {FLD(CB, CBName, T(15))};
    using CT = R610HB_Contact;
    t.contacts = {"Contacts", 2, 2, 0, static_cast<long>(kR610Contacts) - 1,
                  {FLD(CT, Call_Type, kB), FLD(CT, Code, N(4)), FLD(CT, Ring, kB), FLD(CT, Name, T(16)),
                   FLD(CT, City, T(15)), FLD(CT, CallSign, T(8)), FLD(CT, Prov, T(16)), FLD(CT, Country, T(16)),
                   FLD(CT, Remarks, T(16))}};
    using SM = R610HB_SMSData;
    t.preSms = {"PreSMSs", 1, 1, 0, static_cast<long>(kR610PreSMSs) - 1, {FLD(SM, Context, T(200))}};
    using FM = R610HB_Fmdata;
    t.fms = {"FMDadas", 1, 1, 0, static_cast<long>(kR610FMs) - 1, {FLD(FM, Scan, kB), FLD(FM, RxFre, D(2, 2))}};
    using GC = R610HB_GCall_List;
    t.gcallMembers = {FLD(GC, G_Count, kB), {FLD(GC, G_Call, kL2)}};
    t.gcalls = {"GCall_List", 1, 1, 0, static_cast<long>(kR610GCalls) - 1, {FLD(GC, G_Name, T(35))}, &t.gcallMembers};
    using EM = R610HB_EMG_Code;
    t.emg = {"EMG_Codes", 1, 1, 0, static_cast<long>(kR610EMGCodes) - 1,
             {FLD(EM, Code_N, kL2), FLD(EM, Code_E, kL2)}, nullptr, {}, false};
    t.arf = {"AutoRepFreqs", 1, 1, 0, static_cast<long>(kR610AutoRepFreqs) - 1,
             {StoredForm::Stream(StoredForm::Describe<double>::Make("AutoRepFreq", 0), D(3, 5))}, nullptr, {}, false};
    using TD = R610HB_Tone2_Decode;
    t.tone2Dec = {"Tone2_Decodes", 1, 1, 0, static_cast<long>(kR610Tone2Decodes) - 1,
                  {FLD(TD, FirstTone, D(2, 1)), FLD(TD, SecondTone, D(2, 1)), FLD(TD, Decode_ACK, kB),
                   FLD(TD, ToneShow, T(16))}};
    using TT = R610HB_ToneTip;
    t.toneTip = {FLD(TT, Freq, kL2), FLD(TT, Time, kL2)};

    t.optLate = {FLD(Opt, CallSignRedDis, kB, Above(1231), 0), FLD(Opt, MeasurePeriod, kB, Above(1232), 5),
                 FLD(Opt, MenuDisWorkContact, kB, Above(1233), 0), FLD(Opt, KeyVoiceSet, kB, Above(1234), 0),
                 FLD(Opt, DisUnitSet, kB, Above(1234), 0), FLD(Opt, Knob_Lock, kB, Above(1234), 0),
                 FLD(Opt, Keyboard_Lock, kB, Above(1234), 0), FLD(Opt, SideKey_Lock, kB, Above(1234), 0),
                 FLD(Opt, TxLastCallDis, kB, Above(1234), 0), FLD(Opt, ForcedLock, kB, Above(1235), 0),
                 FLD(Opt, SmsFormat, kB, Above(1235), 0)};
    using AP = R610HB_APRS_Information;
    const int aprs = Above(1240);
    t.aprs = {FLD(AP, AprsTxSpace, kB, aprs, 0),  FLD(AP, AprsFixTime, kB, aprs, 0),
              FLD(AP, AprsTxPower, kB, aprs, 0),  FLD(AP, FixPoinsion, kB, aprs, 0),
              FLD(AP, LatiDegree, kB, aprs, 23),  FLD(AP, LatiMinInt, kB, aprs, 0),
              FLD(AP, LatiMinMark, kB, aprs, 0),  FLD(AP, LatiKind, kB, aprs, 0),
              FLD(AP, LongtiDegree, kB, aprs, 113), FLD(AP, LongtiMinInt, kB, aprs, 0),
              FLD(AP, LongtiMinMark, kB, aprs, 0), FLD(AP, LongtiKind, kB, aprs, 0),
              FLD(AP, DigiUpAttr, kB, aprs, 0),   FLD(AP, DigiAprsSlot, kB, aprs, 0),
              FLD(AP, DigiUpId, N(3), aprs, 1),   FLD(AP, DigiUpChan, kI2, aprs, 4002)};
    using OX = R610HB_Optional_Ex;
    t.optEx = {FLD(OX, StartChUse, kB, aprs, 0),    FLD(OX, StartZone1, kB, aprs, 0),
               FLD(OX, StartZone2, kB, aprs, 0),    FLD(OX, StartCurChan1, kB, aprs, 0),
               FLD(OX, StartCurChan2, kB, aprs, 0), FLD(OX, LastHeardChanSet, kB, Above(1242), 0)};
    return t;
  }();
  return t;
}

#undef FLD

void Parse(StreamReader& r, int v) {
  const Tables& t = Sections();
  R610HB_DataHead& h = R610HB_Head;

  // Header and 5-tone settings.
  Read(r, t.header, &h, v);
  R610HB_ContactPacked = v > 1241 ? r.File_Get_Byte() : 1;
  Read(r, t.tone5A, &h.Tone5, v);
  if (v > 1234) {
    r.File_Get_Byte_Data_Str(h.Tone5.UncodeTones2, 0, 7);
  } else {
    r.File_Get_Byte_Data_Str(h.Tone5.UncodeTones_Reserved, 0, 6);
    std::u16string id(ModShowFreFun::RTrimNulView(h.Tone5.UncodeTones_Reserved.raw()));
    id.push_back(u'\0');
    h.Tone5.UncodeTones2.Set(id);
  }
  Read(r, t.tone5B, &h.Tone5, v);
  Set5ToneDecodeDefault();
  ReadList(r, h.Tone5.InfoCode.data(), t.infoCode, v);
  ReadGated(r, t.infoStartLead, t.infoStartBody, &h.Tone5.InfoStart, v);
  ReadGated(r, t.infoStartLead, t.infoStartBody, &h.Tone5.InfoEnd, v);
  for (std::size_t j = 0; j < h.Tone5.Info.size(); ++j) {
    R610HB_Tone5Info& e = h.Tone5.Info[j];
    e.ID = static_cast<int16_t>(j + 1);
    e.Valid = 0;
    e.CodeType = e.ToneSet = e.ToneCount = 0;
    e.ToneLong = 70;
    e.Tones.ClearNul();
  }
  ReadList(r, h.Tone5.Info.data(), t.info, v);

  // DTMF and 2-tone settings.
  for (R610HB_DTMFCode& c : h.DTMF.EncInfo) c.Length = 0;
  ReadList(r, h.DTMF.EncInfo.data(), t.encInfo, v);
  for (R610HB_DTMFCode* c : {&h.DTMF.EncStart, &h.DTMF.EncEnd, &h.DTMF.Kill, &h.DTMF.Stun})
    ReadGated(r, t.dtmfCodeLead, t.dtmfCodeBody, c, v);
  Read(r, t.dtmfA, &h.DTMF, v);
  Read(r, t.dtmfB, &h.DTMF, v);
  Read(r, t.tone2, &h.Tone2, v);
  for (std::size_t l = 0; l < h.Tone2.Inf.size(); ++l) {
    R610HB_tone2inf& e = h.Tone2.Inf[l];
    e.ID = static_cast<int16_t>(l + 1);
    e.Valid = 0;
    e.FirstTone = e.SecondTone = 0;
    e.ToneShow.ClearNul();
  }
  ReadList(r, h.Tone2.Inf.data(), t.inf, v);

  // Optional settings, alarm, one-touch group.
  Read(r, t.optA, &h.Option, v);
  Read(r, t.alertA, &h.Alert, v);
  for (R610HB_QiuckCall& q : h.Q_Call) ReadGated(r, t.qCallLead, t.qCallBody, &q, v);
  for (std::size_t u = 0; u < h.S_Content.size(); ++u) {
    h.S_Content[u].Valid = 0;
    h.S_Content[u].ID = static_cast<int16_t>(u + 1);
    h.S_Content[u].Content.ClearNul();
  }
  ReadList(r, h.S_Content.data(), t.sContent, v);
  SetOneKeysDefault();
  ReadList(r, h.OneKeys.data(), t.oneKeys, v);

  // Lists of records.
  for (std::size_t i = 0; i < R610HB_CHs.size(); ++i) {
    R610HB_ChannelData& c = R610HB_CHs[i];
    c.ID = static_cast<int16_t>(i + 1);
    c.Valid = 0;
    c.Call_ID_Index = -1;
    c.GroupID_Index = -1;
  }
  ReadList(r, R610HB_CHs.data(), t.channels, v);
  for (std::size_t i = 0; i < R610HB_Persons.size(); ++i) {
    R610HB_Persons[i].ID = static_cast<int16_t>(i + 1);
    R610HB_Persons[i].Valid = 0;
  }
  ReadList(r, R610HB_Persons.data(), t.persons, v);
  for (std::size_t i = 0; i < R610HB_Zones.size(); ++i) {
    R610HB_Zone& z = R610HB_Zones[i];
    z.ID = static_cast<int16_t>(i + 1);
    z.Valid = 0;
    z.CHs = 0;
    z.CH_Index.fill(-1);
    z.CurWorkCH = 0;
    z.CurWorkCH_Sub = 1;
    z.ZoneName.ClearNul();
  }
  ReadList(r, R610HB_Zones.data(), t.zones, v);
  for (std::size_t i = 0; i < R610HB_Scans.size(); ++i) {
    R610HB_ScanList& s = R610HB_Scans[i];
    s.ID = static_cast<int16_t>(i + 1);
    s.Valid = 0;
    s.CHs = 0;
    s.CH_Index.fill(-1);
    s.Name.ClearNul();
    s.Scn_Mode = s.Scn_PriorityCh = 0;
    s.Scn_PriorityCH1 = s.Scn_PriorityCH2 = 0;
    s.Scn_RevertCh = 0;
    s.Scn_LookBackTimeA = 20;
    s.Scn_LookBackTimeB = 30;
    s.Scn_DropoutDelay = 31;
    s.Scn_DwellTime = 31;
  }
  ReadList(r, R610HB_Scans.data(), t.scans, v);
  for (std::size_t i = 0; i < R610HB_CBs.size(); ++i) {
    R610HB_CommunicationUnit& c = R610HB_CBs[i];
    c.ID = static_cast<int16_t>(i + 1);
    c.Valid = 0;
    c.Num = 0;
    c.CallID.ClearNul();
    c.CBName.ClearNul();
  }
  {
    // The number's digits are as many bytes as Num says.
    const int32_t n = r.File_Get_Byte();
    for (int32_t k = 0; k < n; ++k) {
      R610HB_CommunicationUnit& e = R610HB_CBs[Mod_FileVersion::Sections::ReadIndex(r, 1, 0, kR610CBs - 1, "CBs")];
      e.Valid = 1;
      Read(r, t.cbs.head, &e, v);
      r.File_Get_Byte_Data_Str(e.CallID, e.Num, 0);
      Read(r, t.cbTail, &e, v);
    }
  }
  Sibling::ResetContacts(R610HB_Contacts);
  if (R610HB_ContactPacked != 1) ReadList(r, R610HB_Contacts.data(), t.contacts, v);
  else Sibling::ReadPackedBlock(r, std::span<R610HB_Contact>(R610HB_Contacts), "Contacts", FromContact);

  // Sections after the contacts.
  const std::span<R610HB_Contact> rx(R610HB_RX_Contacts);
  Sibling::ResetContacts(rx);
  Sibling::ReadPackedBlock(r, rx, "RX_Contacts", FromContact);
  if (v > 1233) {
    Sibling::ReadFriendMarks(r, rx);
  } else {
    for (R610HB_Contact& c : rx) c.MyFriend = 0;
  }
  for (std::size_t i = 0; i < R610HB_PreSMSs.size(); ++i) {
    R610HB_PreSMSs[i].ID = static_cast<int16_t>(i + 1);
    R610HB_PreSMSs[i].Valid = 0;
    R610HB_PreSMSs[i].NoteAdd = static_cast<int16_t>(i);
  }
  ReadList(r, R610HB_PreSMSs.data(), t.preSms, v);
  for (std::size_t i = 0; i < R610HB_FMs.size(); ++i) {
    R610HB_FMs[i].ID = static_cast<int16_t>(i + 1);
    R610HB_FMs[i].Valid = 0;
    R610HB_FMs[i].Scan = 0;
  }
  ReadList(r, R610HB_FMs.data(), t.fms, v);
  for (std::size_t i = 0; i < R610HB_GCalls.size(); ++i) {
    R610HB_GCall_List& g = R610HB_GCalls[i];
    g.ID = static_cast<int16_t>(i + 1);
    g.Valid = 0;
    g.G_Name.ClearNul();
    g.G_Count = 0;
    g.G_Call.fill(-1);
  }
  ReadList(r, R610HB_GCalls.data(), t.gcalls, v);
  SetEMG_CodesDefault();
  ReadList(r, R610HB_EMG_Codes.data(), t.emg, v);
  SetAutoRepFreqDefault();
  ReadList(r, R610HB_AutoRepFreqs.data(), t.arf, v);
  for (std::size_t i = 0; i < R610HB_Tone2_Decodes.size(); ++i) {
    R610HB_Tone2_Decode& d = R610HB_Tone2_Decodes[i];
    d.ID = static_cast<int16_t>(i);
    d.Valid = 0;
    d.FirstTone = d.SecondTone = 0;
    d.Decode_ACK = 0;
    d.ToneShow.ClearNul();
  }
  ReadList(r, R610HB_Tone2_Decodes.data(), t.tone2Dec, v);
  for (auto* seq : {&R610HB_ToneTips.S, &R610HB_ToneTips.E, &R610HB_ToneTips.O})
    for (R610HB_ToneTip& step : *seq) Read(r, t.toneTip, &step, v);
  r.File_Get_Byte_Data_Str(R610HB_GpsExampleText, 0, 32);
  if (v > 1237) {
    for (double& f : R610HB_AutoRepFreq4) f = r.File_Get_Double(5, 4);
  } else {
    R610HB_AutoRepFreq4 = {ModMain::RxFreLow[1], ModMain::RxFreHigh[1], ModMain::RxFreLow[0], ModMain::RxFreHigh[0]};
  }
  Read(r, t.optLate, &h.Option, v);
  Read(r, t.aprs, &R610HB_APRS, v);
  Read(r, t.optEx, &R610HB_OptionEx, v);
}

}  // namespace

bool ParseBlock(std::span<const uint8_t> block, int version) {
  StreamReader r(block);
  try {
    Parse(r, version);
    if (!r.AtEnd())
      throw ParseError(std::to_string(r.Remaining()) + (r.Remaining() == 1 ? " byte" : " bytes") +
                       " left after the last section");
    return true;
  } catch (const std::exception& e) {
    // What failed, then where the reading stood.
    UI::MsgBox(std::string("Get_FileData_Ver_Error\r\n") + e.what() + "\r\nat byte " + std::to_string(r.Pos()) +
                   " of " + std::to_string(r.Size()),
               UI::Buttons::OK, UI::Icon::Critical);
    return false;
  }
}

bool Get_FileData_Ver() {
  const std::string& ver = Mod_FileVersion::FileData_Ver;
  int version = 0;
  if (ver.size() == 5 && Mod_FileVersion::CheckVersionText(ver) == 0) version = std::stoi(ver.substr(1));
  return ParseBlock(Mod_FileVersion::FileData_Buf, version);
}

}  // namespace Mod_R610HB_Load_File
