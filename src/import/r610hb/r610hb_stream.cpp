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
#include "import/sibling/stream_words.h"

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
using namespace Sibling::StreamWords;


// Stream codes of the R610HB block in the core's forms: B one byte; I2 two bytes whose top bit
// must be clear (refused otherwise, as in every sibling stream); L2 two bytes signed; Dn/k
// scaled; Fn fixed text; Tm ended text. The sections the other sibling models lay out alike
// are read with their shared rows (import/sibling/sibling_sections.h) over this model's
// records; only the sections of its own are described here.
constexpr StoredForm::FormSpec kL2 = kS2;
// "V > n": the first data version that carries the field.
constexpr int Above(int n) { return n + 1; }

#define FLD HV_STREAM
#define B(R, m, ...) HV_STREAM(R, m, kB __VA_OPT__(, ) __VA_ARGS__)

using Head = R610HB_DataHead;
using T5 = R610HB_Tone5Data;
using Opt = R610HB_Option;
using Al = R610HB_alert_Information;

const Field kTone5Lead[] = {B(T5, UncodeAck), B(T5, UncodeToneSet), B(T5, UncodeToneCount),
                            B(T5, UncodeToneLong)};
const Field kTone5Times[] = {B(T5, EncodeDelay),     B(T5, EndTM),        B(T5, LockOutTM),
                             B(T5, UncodeResetTime), B(T5, FirstDelay),   B(T5, Beep),
                             B(T5, ANI_InterChar),   B(T5, StopTimeCode), B(T5, StopTime),
                             B(T5, DecodeTime),      B(T5, FirstDelayAfterStop)};

const Field kOption[] = {
    B(Opt, Beep), B(Opt, DSP), B(Opt, KeyLock), B(Opt, AutoPowerOff), B(Opt, TOT), B(Opt, Language),
    B(Opt, StartDspSet), B(Opt, Password), B(Opt, Step), B(Opt, SQL1), B(Opt, SQL2), B(Opt, PowerSave),
    B(Opt, VOX), B(Opt, VOX_Delay), B(Opt, ScanType), B(Opt, MicLevel), B(Opt, pf), B(Opt, RMV1),
    B(Opt, RMV2), B(Opt, STE_Type), B(Opt, STE_Freq), B(Opt, GroupTalkHold), B(Opt, PersonTalkHold), B(Opt, PreWave),
    B(Opt, Preamble), B(Opt, Work_FMCH), B(Opt, FM_VFO), B(Opt, Work_Zone1), B(Opt, Work_Zone2), B(Opt, FM_En),
    B(Opt, Record_En), B(Opt, FailAlarm), B(Opt, MonType), B(Opt, Lightness), B(Opt, AutoBKLightTime), B(Opt, Gps),
    B(Opt, MsgRing), B(Opt, FreqDis), B(Opt, FmMon), B(Opt, MainState), B(Opt, SubMode), B(Opt, TBST),
    B(Opt, CallRing), B(Opt, TmZone), B(Opt, TalkTips), B(Opt, OverVoice), B(Opt, VoxHeadset), FLD(Opt, Start_Char, T(14)),
    FLD(Opt, Password_Char, T(8)), B(Opt, Voice_Note), B(Opt, SqOnVoice), B(Opt, IdleWait), B(Opt, MissCallFilter), B(Opt, Boot_Sound),
    B(Opt, TalkOverPoint), B(Opt, MaxVol), B(Opt, DigiStunKillEn), B(Opt, RemoteMoniEn), B(Opt, GpsReplyEn), B(Opt, ContactOutSetEn),
    FLD(Opt, Start_Char2, T(14)), B(Opt, PfLongTime), B(Opt, VolNoteEn), B(Opt, AutoRepeater), B(Opt, AutoRepeaterB, Above(1238), 0), B(Opt, DigiMoni),
    B(Opt, ManDownWait), B(Opt, AnaHoldTime), B(Opt, DateDisKind), FLD(Opt, VfoScanFreq, D(4, 5)), B(Opt, UhfAutoRep), B(Opt, VhfAutoRep),
    B(Opt, CurTalkPathHold), B(Opt, PriZoneA), B(Opt, PriZoneB), B(Opt, EnSoundEffect), B(Opt, MsgOacsuSet), B(Opt, DigiMoniCc),
    B(Opt, DigiMoniId), B(Opt, DigiMoniSlot), B(Opt, LastCallDis), B(Opt, EarMaxVol), B(Opt, GpsTextUsed), B(Opt, RecordDelay),
    B(Opt, CallModeDisKind), B(Opt, BookOwnId, Above(1239), 0)
};

const Field kAlert[] = {
    B(Al, AnaKind), B(Al, ToneType), B(Al, Tone_ID), B(Al, Time),
    B(Al, Tx_Time), B(Al, Rx_Time), FLD(Al, AnaChan, kI2), B(Al, Set),
    B(Al, Cycle),   B(Al, DigiKind), FLD(Al, DigiChan, kI2), B(Al, Digi_Time),
    B(Al, Digi_Tx_Time), B(Al, Digi_Rx_Time), B(Al, Digi_Set),
    B(Al, Digi_Cycle), B(Al, AloneTime), B(Al, AloneProTime), B(Al, AloneAck),
    B(Al, DigiAlarmRevEn), B(Al, AlarmContact.Call_Type), FLD(Al, AlarmContact.Code, N(4))};

using OK = R610HB_OneKeys;
const Field kOneKey[] = {B(OK, Kind), B(OK, MenuType), B(OK, CallAttr), FLD(OK, CallList, kL2),
                         B(OK, CallKind), B(OK, Content_ID)};

using CH = R610HB_ChannelData;
const Field kChannel[] = {
    FLD(CH, RX_Fre, D(4, 5)), B(CH, Dup), FLD(CH, Offset_Fre, D(4, 5)), B(CH, Type),
    B(CH, Power), B(CH, WN), B(CH, Invert), B(CH, OVIE),
    B(CH, OacsuSet), B(CH, TalkAround), B(CH, Dec_Type), B(CH, Dec_CTCSS),
    FLD(CH, Dec_DCS, kI2), B(CH, Enc_Type), B(CH, Enc_CTCSS), FLD(CH, Enc_DCS, kI2),
    FLD(CH, Define_CTCSS, kI2), FLD(CH, Call_ID, kL2), B(CH, Own_ID), B(CH, Ptt_ID),
    B(CH, RepLock), B(CH, SQLCON), B(CH, ScanList), B(CH, GroupID),
    B(CH, RPGA), B(CH, RPGRCODE_2T), B(CH, RPGRCODE_5T), B(CH, DTMFCode),
    B(CH, CC), B(CH, Slot), B(CH, TDMA), B(CH, TRUNK), B(CH, BS_Mode),
    B(CH, EMG_Key), B(CH, Alone), B(CH, EMG_Kind), FLD(CH, Name, T(16)),
    B(CH, R2ToneDecGroup), B(CH, link_measure, Above(1234), 0),
    B(CH, simplex, Above(1236), 0), B(CH, DigiAprsUpDate, Above(1240), 0),
    B(CH, DigiAprsUpNum, Above(1240), 0), B(CH, rec_only, Above(1243), 0)};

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
    B(Opt, CallSignRedDis, Above(1231), 0), B(Opt, MeasurePeriod, Above(1232), 5),
    B(Opt, MenuDisWorkContact, Above(1233), 0), B(Opt, KeyVoiceSet, Above(1234), 0),
    B(Opt, DisUnitSet, Above(1234), 0), B(Opt, Knob_Lock, Above(1234), 0),
    B(Opt, Keyboard_Lock, Above(1234), 0), B(Opt, SideKey_Lock, Above(1234), 0),
    B(Opt, TxLastCallDis, Above(1234), 0), B(Opt, ForcedLock, Above(1235), 0),
    B(Opt, SmsFormat, Above(1235), 0)};
using AP = R610HB_APRS_Information;
constexpr int kAprsSince = Above(1240);
const Field kAprs[] = {B(AP, AprsTxSpace, kAprsSince, 0),  B(AP, AprsFixTime, kAprsSince, 0),
                       B(AP, AprsTxPower, kAprsSince, 0),  B(AP, FixPoinsion, kAprsSince, 0),
                       B(AP, LatiDegree, kAprsSince, 23),  B(AP, LatiMinInt, kAprsSince, 0),
                       B(AP, LatiMinMark, kAprsSince, 0),  B(AP, LatiKind, kAprsSince, 0),
                       B(AP, LongtiDegree, kAprsSince, 113), B(AP, LongtiMinInt, kAprsSince, 0),
                       B(AP, LongtiMinMark, kAprsSince, 0), B(AP, LongtiKind, kAprsSince, 0),
                       B(AP, DigiUpAttr, kAprsSince, 0),   B(AP, DigiAprsSlot, kAprsSince, 0),
                       FLD(AP, DigiUpId, N(3), kAprsSince, 1),   FLD(AP, DigiUpChan, kI2, kAprsSince, 4002)};
using OX = R610HB_Optional_Ex;
const Field kOptionEx[] = {B(OX, StartChUse, kAprsSince, 0),    B(OX, StartZone1, kAprsSince, 0),
                           B(OX, StartZone2, kAprsSince, 0),    B(OX, StartCurChan1, kAprsSince, 0),
                           B(OX, StartCurChan2, kAprsSince, 0), B(OX, LastHeardChanSet, Above(1242), 0)};

#undef B
#undef FLD

// ---- the list sections of this model --------------------------------------------------------

const ListSpec<OK> kOneKeyList{{"OneKeys", 1, false, 0, 0}, nullptr, false, kOneKey};
const ListSpec<CH> kChannelList{{"Channel", 2, true, 0, 0}, Sibling::Shared::ResetChannel<CH>, true, kChannel};
const ListSpec<PC> kPersonList{{"Person", 1, false, 0, 0}, Number<PC>, true, kPerson};
const ListSpec<SM> kPreSmsList{{"PreSMSs", 1, false, 0, 0}, Sibling::Shared::ResetMessage<SM>, true, kPreSms};
const ListSpec<GC> kGCallList{{"GCall_List", 1, false, 0, 0}, Sibling::Shared::ResetGroupList<GC, &GC::G_Call>, true,
                              kGCallHead, nullptr, &kGCallMembers};
const ListSpec<EM> kEmgList{{"EMG_Codes", 1, false, 0, 0}, nullptr, false, kEmgCode};

template <class R, std::size_t N>
std::span<R> All(std::array<R, N>& a) {
  return std::span<R>(a);
}

void Parse(StreamReader& r, int v) {
  namespace Shared = Sibling::Shared;
  R610HB_DataHead& h = R610HB_Head;

  // Header and 5-tone settings.
  ReadFields(r, Sibling::Shared::HeaderRows<Head>(), &h, v);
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

bool ParseBlock(std::span<const uint8_t> block, int version, Notices& notes) {
  StreamReader r(block);
  r.TellTo(&notes);
  try {
    Parse(r, version);
    if (!r.AtEnd())
      throw Mod_FileVersionFun::StreamError(std::to_string(r.Remaining()) + (r.Remaining() == 1 ? " byte" : " bytes") +
                       " left after the last section");
    return true;
  } catch (const std::exception& e) {
    // What failed, then where the reading stood.
    notes.push_back({0,
                     std::string("Get_FileData_Ver_Error\r\n") + e.what() + "\r\nat byte " + std::to_string(r.Pos()) +
                         " of " + std::to_string(r.Size()),
                     UI::Icon::Critical});
    return false;
  }
}

bool Get_FileData_Ver(Notices& notes) {
  const std::string& ver = Mod_FileVersion::FileData_Ver;
  int version = 0;
  if (ver.size() == 5 && Mod_FileVersion::CheckVersionText(ver) == 0) version = std::stoi(ver.substr(1));
  return ParseBlock(Mod_FileVersion::FileData_Buf, version, notes);
}

}  // namespace Mod_R610HB_Load_File
