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
#include "import/sibling/sibling_sections.h"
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

using Mod_FileVersion::Sections::GatedCode;
using Mod_FileVersion::Sections::Members;
using Mod_FileVersion::Sections::ReadGated;
using Sibling::ListSpec;
using Sibling::ReadList;
using Sibling::Shared::Number;
using StoredForm::kI2;

// Stream codes of the R610HB block in the core's forms: B one byte; I2 two bytes whose top bit
// must be clear (refused otherwise, as in every sibling stream); L2 two bytes signed; Dn/k
// scaled; Fn fixed text; Tm ended text. The sections the other sibling models lay out alike
// are read with their shared rows (import/sibling/sibling_sections.h) over this model's
// records; only the sections of its own are described here.
constexpr StoredForm::FormSpec kL2 = kS2;
// "V > n": the first data version that carries the field.
constexpr int Above(int n) { return n + 1; }

#define FLD HV_STREAM

using Head = R610HB_DataHead;
using T5 = R610HB_Tone5Data;
using Opt = R610HB_Option;
using Al = R610HB_alert_Information;

const Field kHeader[] = {FLD(Head, Model, F(8)), FLD(Head, Band, kI2), FLD(Head, Version, F(4))};
const Field kTone5Lead[] = {FLD(T5, UncodeAck, kB), FLD(T5, UncodeToneSet, kB), FLD(T5, UncodeToneCount, kB),
                            FLD(T5, UncodeToneLong, kB)};
const Field kTone5Times[] = {FLD(T5, EncodeDelay, kB),     FLD(T5, EndTM, kB),        FLD(T5, LockOutTM, kB),
                             FLD(T5, UncodeResetTime, kB), FLD(T5, FirstDelay, kB),   FLD(T5, Beep, kB),
                             FLD(T5, ANI_InterChar, kB),   FLD(T5, StopTimeCode, kB), FLD(T5, StopTime, kB),
                             FLD(T5, DecodeTime, kB),      FLD(T5, FirstDelayAfterStop, kB)};

const Field kOption[] = {
    FLD(Opt, Beep, kB),       FLD(Opt, DSP, kB),      FLD(Opt, KeyLock, kB),     FLD(Opt, AutoPowerOff, kB),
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

const Field kAlert[] = {
    FLD(Al, AnaKind, kB), FLD(Al, ToneType, kB), FLD(Al, Tone_ID, kB), FLD(Al, Time, kB),
    FLD(Al, Tx_Time, kB), FLD(Al, Rx_Time, kB), FLD(Al, AnaChan, kI2), FLD(Al, Set, kB),
    FLD(Al, Cycle, kB),   FLD(Al, DigiKind, kB), FLD(Al, DigiChan, kI2), FLD(Al, Digi_Time, kB),
    FLD(Al, Digi_Tx_Time, kB), FLD(Al, Digi_Rx_Time, kB), FLD(Al, Digi_Set, kB),
    FLD(Al, Digi_Cycle, kB), FLD(Al, AloneTime, kB), FLD(Al, AloneProTime, kB), FLD(Al, AloneAck, kB),
    FLD(Al, DigiAlarmRevEn, kB), FLD(Al, AlarmContact.Call_Type, kB), FLD(Al, AlarmContact.Code, N(4))};

using OK = R610HB_OneKeys;
const Field kOneKey[] = {FLD(OK, Kind, kB), FLD(OK, MenuType, kB), FLD(OK, CallAttr, kB), FLD(OK, CallList, kL2),
                         FLD(OK, CallKind, kB), FLD(OK, Content_ID, kB)};

using CH = R610HB_ChannelData;
const Field kChannel[] = {
    FLD(CH, RX_Fre, D(4, 5)), FLD(CH, Dup, kB), FLD(CH, Offset_Fre, D(4, 5)), FLD(CH, Type, kB),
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
    FLD(CH, DigiAprsUpNum, kB, Above(1240), 0), FLD(CH, rec_only, kB, Above(1243), 0)};

using PC = R610HB_SelfCodeData;
const Field kPerson[] = {FLD(PC, Code, N(3)), FLD(PC, Name, T(16))};
using SM = R610HB_SMSData;
const Field kPreSms[] = {FLD(SM, Context, T(200))};
using GC = R610HB_GCall_List;
const Field kGCallHead[] = {FLD(GC, G_Name, T(35))};
const Field kGCallMember[] = {FLD(GC, G_Call, kL2)};
const Members kGCallMembers{offsetof(GC, G_Count), kGCallMember, "Receive group list members",
                            "more members than a receive group list holds"};
using EM = R610HB_EMG_Code;
const Field kEmgCode[] = {FLD(EM, Code_N, kL2), FLD(EM, Code_E, kL2)};
using TT = R610HB_ToneTip;
const Field kToneTip[] = {FLD(TT, Freq, kL2), FLD(TT, Time, kL2)};

const Field kOptionLate[] = {
    FLD(Opt, CallSignRedDis, kB, Above(1231), 0), FLD(Opt, MeasurePeriod, kB, Above(1232), 5),
    FLD(Opt, MenuDisWorkContact, kB, Above(1233), 0), FLD(Opt, KeyVoiceSet, kB, Above(1234), 0),
    FLD(Opt, DisUnitSet, kB, Above(1234), 0), FLD(Opt, Knob_Lock, kB, Above(1234), 0),
    FLD(Opt, Keyboard_Lock, kB, Above(1234), 0), FLD(Opt, SideKey_Lock, kB, Above(1234), 0),
    FLD(Opt, TxLastCallDis, kB, Above(1234), 0), FLD(Opt, ForcedLock, kB, Above(1235), 0),
    FLD(Opt, SmsFormat, kB, Above(1235), 0)};
using AP = R610HB_APRS_Information;
constexpr int kAprsSince = Above(1240);
const Field kAprs[] = {FLD(AP, AprsTxSpace, kB, kAprsSince, 0),  FLD(AP, AprsFixTime, kB, kAprsSince, 0),
                       FLD(AP, AprsTxPower, kB, kAprsSince, 0),  FLD(AP, FixPoinsion, kB, kAprsSince, 0),
                       FLD(AP, LatiDegree, kB, kAprsSince, 23),  FLD(AP, LatiMinInt, kB, kAprsSince, 0),
                       FLD(AP, LatiMinMark, kB, kAprsSince, 0),  FLD(AP, LatiKind, kB, kAprsSince, 0),
                       FLD(AP, LongtiDegree, kB, kAprsSince, 113), FLD(AP, LongtiMinInt, kB, kAprsSince, 0),
                       FLD(AP, LongtiMinMark, kB, kAprsSince, 0), FLD(AP, LongtiKind, kB, kAprsSince, 0),
                       FLD(AP, DigiUpAttr, kB, kAprsSince, 0),   FLD(AP, DigiAprsSlot, kB, kAprsSince, 0),
                       FLD(AP, DigiUpId, N(3), kAprsSince, 1),   FLD(AP, DigiUpChan, kI2, kAprsSince, 4002)};
using OX = R610HB_Optional_Ex;
const Field kOptionEx[] = {FLD(OX, StartChUse, kB, kAprsSince, 0),    FLD(OX, StartZone1, kB, kAprsSince, 0),
                           FLD(OX, StartZone2, kB, kAprsSince, 0),    FLD(OX, StartCurChan1, kB, kAprsSince, 0),
                           FLD(OX, StartCurChan2, kB, kAprsSince, 0), FLD(OX, LastHeardChanSet, kB, Above(1242), 0)};

#undef FLD

// ---- the list sections of this model --------------------------------------------------------

const ListSpec<OK> kOneKeyList{{"OneKeys", 1, false, 0, 0}, nullptr, false, kOneKey};
const ListSpec<CH> kChannelList{{"Channel", 2, true, 0, 0},
                                [](CH& c, std::size_t slot) {
                                  Number(c, slot);
                                  c.Call_ID_Index = -1;
                                  c.GroupID_Index = -1;
                                },
                                true, kChannel};
const ListSpec<PC> kPersonList{{"Person", 1, false, 0, 0}, Number<PC>, true, kPerson};
const ListSpec<SM> kPreSmsList{{"PreSMSs", 1, false, 0, 0},
                               [](SM& e, std::size_t slot) {
                                 Number(e, slot);
                                 e.NoteAdd = static_cast<int16_t>(slot);
                               },
                               true, kPreSms};
const ListSpec<GC> kGCallList{{"GCall_List", 1, false, 0, 0},
                              [](GC& g, std::size_t slot) {
                                Number(g, slot);
                                g.G_Name.ClearNul();
                                g.G_Count = 0;
                                g.G_Call.fill(-1);
                              },
                              true, kGCallHead, nullptr, &kGCallMembers};
const ListSpec<EM> kEmgList{{"EMG_Codes", 1, false, 0, 0}, nullptr, false, kEmgCode};

template <class R, std::size_t N>
std::span<R> All(std::array<R, N>& a) {
  return std::span<R>(a);
}

void Parse(StreamReader& r, int v) {
  namespace Shared = Sibling::Shared;
  R610HB_DataHead& h = R610HB_Head;

  // Header and 5-tone settings.
  ReadFields(r, kHeader, &h, v);
  R610HB_ContactPacked = v > 1241 ? r.File_Get_Byte() : 1;
  ReadFields(r, kTone5Lead, &h.Tone5, v);
  if (v > 1234) {
    r.File_Get_Byte_Data_Str(h.Tone5.UncodeTones2, 0, 7);
  } else {
    r.File_Get_Byte_Data_Str(h.Tone5.UncodeTones_Reserved, 0, 6);
    std::u16string id(ModShowFreFun::RTrimNulView(h.Tone5.UncodeTones_Reserved.raw()));
    id.push_back(u'\0');
    h.Tone5.UncodeTones2.Set(id);
  }
  ReadFields(r, kTone5Times, &h.Tone5, v);
  Set5ToneDecodeDefault();
  Shared::Read5ToneCodes(r, v, All(h.Tone5.InfoCode), h.Tone5.InfoStart, h.Tone5.InfoEnd, All(h.Tone5.Info));

  // DTMF and 2-tone settings.
  Shared::ReadDtmf(r, v, h.DTMF);
  Shared::Read2Tone(r, v, h.Tone2);

  // Optional settings, alarm, one-touch group.
  ReadFields(r, kOption, &h.Option, v);
  ReadFields(r, kAlert, &h.Alert, v);
  Shared::ReadCallsAndTexts(r, v, All(h.Q_Call), All(h.S_Content));
  SetOneKeysDefault();
  ReadList(r, All(h.OneKeys), kOneKeyList, v);

  // Lists of records.
  ReadList(r, All(R610HB_CHs), kChannelList, v);
  ReadList(r, All(R610HB_Persons), kPersonList, v);
  Shared::ReadZones(r, v, All(R610HB_Zones));
  Shared::ReadScans(r, v, All(R610HB_Scans));
  Shared::ReadCBs(r, v, All(R610HB_CBs));
  Sibling::ResetContacts(R610HB_Contacts);
  if (R610HB_ContactPacked != 1) Shared::ReadListedContacts(r, v, All(R610HB_Contacts));
  else Sibling::ReadPackedBlock(r, All(R610HB_Contacts), "Contacts", FromContact);

  // Sections after the contacts.
  const std::span<R610HB_Contact> rx(R610HB_RX_Contacts);
  Sibling::ResetContacts(rx);
  Sibling::ReadPackedBlock(r, rx, "RX_Contacts", FromContact);
  if (v > 1233) {
    Sibling::ReadFriendMarks(r, rx);
  } else {
    for (R610HB_Contact& c : rx) c.MyFriend = 0;
  }
  ReadList(r, All(R610HB_PreSMSs), kPreSmsList, v);
  Shared::ReadFMs(r, v, All(R610HB_FMs));
  ReadList(r, All(R610HB_GCalls), kGCallList, v);
  SetEMG_CodesDefault();
  ReadList(r, All(R610HB_EMG_Codes), kEmgList, v);
  Sibling::ReadAutoRepFreqs(r, v, R610HB_AutoRepFreqs);
  Shared::ReadTone2Decodes(r, v, All(R610HB_Tone2_Decodes));
  for (auto* seq : {&R610HB_ToneTips.S, &R610HB_ToneTips.E, &R610HB_ToneTips.O})
    for (R610HB_ToneTip& step : *seq) ReadFields(r, kToneTip, &step, v);
  r.File_Get_Byte_Data_Str(R610HB_GpsExampleText, 0, 32);
  if (v > 1237) {
    for (double& f : R610HB_AutoRepFreq4) f = r.File_Get_Double(5, 4);
  } else {
    R610HB_AutoRepFreq4 = {ModMain::RxFreLow[1], ModMain::RxFreHigh[1], ModMain::RxFreLow[0], ModMain::RxFreHigh[0]};
  }
  ReadFields(r, kOptionLate, &h.Option, v);
  ReadFields(r, kAprs, &R610HB_APRS, v);
  ReadFields(r, kOptionEx, &R610HB_OptionEx, v);
}

}  // namespace

bool ParseBlock(std::span<const uint8_t> block, int version) {
  StreamReader r(block);
  try {
    Parse(r, version);
    if (!r.AtEnd())
      throw Mod_FileVersionFun::StreamError(std::to_string(r.Remaining()) + (r.Remaining() == 1 ? " byte" : " bytes") +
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
