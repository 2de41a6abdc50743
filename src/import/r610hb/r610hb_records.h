#pragma once
// The records of the sibling model R610HB and the process-wide set of them that its reader
// fills: the container stream parser and the older raw-record reader write them, the tree
// builder reads them, and the .dcf export writes this program's data in their raw layout.
//
// Each record type is described once (StoredForm::LayoutOf), field after field with no
// padding: integers little-endian (Byte 8-bit unsigned, Integer 16-bit signed, Long 32-bit
// signed), Single and Double IEEE little-endian, a text of n characters as exactly n ANSI
// bytes. Fields carry the names of the standard-tree nodes that carry them.
//
// Where this program's own record has the same raw layout and field names (5-tone, DTMF and
// 2-tone codes, the 2-tone settings, quick calls, status messages, one-touch keys, address
// book, messages, FM channels, receive group lists, encryption codes, 2-tone decode entries,
// prompt-tone steps, the older receive group record) the R610HB name is that record, so the
// layout stays described once; where R610HB stores this program's record with unused bytes
// in it (contacts, the older header) its description is taken from the record's own
// (StoredForm::OtherForm). Its channel is the channel of the other sibling models, stored up to
// rec_only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "file/old_layout.h"
#include "import/sibling/sibling_records.h"
#include "model/records/contact.h"
#include "model/records/lists.h"
#include "model/records/settings.h"
#include "model/records/signalling.h"
#include "model/stored_form.h"
#include "platform/fixed_text.h"

// Kinds whose raw layout is this program's own record.
using R610HB_InfoCode = Tone5Infomation2;
using R610HB_Tone5Info = Tone5Info;
using R610HB_DTMFCode = DTMFCode;
using R610HB_tone2inf = tone2inf;
using R610HB_Tone2Data = Tone2Data;
using R610HB_QiuckCall = QiuckCall;
using R610HB_StatusInformation = StatusInformation;
using R610HB_OneKeys = OneKeys;
using R610HB_CommunicationUnit = CommunicationUnit;
using R610HB_SMSData = SMSData;
using R610HB_Fmdata = Fmdata;
using R610HB_GCall_List = GCall_List;   // members in G_Call (the tree's "ContactID")
using R610HB_OldGCall_List = Mod_Data_Version::OldGCall_List;
using R610HB_EMG_Code = EMG_Code;
using R610HB_Tone2_Decode = Tone2_Decode;
using R610HB_ToneTip = ToneTip;

// The 5-tone settings: this program's leading settings (Tone5Data's, at the same places), then
// R610HB's own.
struct R610HB_Tone5Data {
  uint8_t Ptt_ID;
  uint8_t UncodeAck;
  uint8_t UncodeToneSet;
  uint8_t UncodeToneCount;
  uint8_t UncodeToneLong;
  FixedText<6> UncodeTones_Reserved;
  uint8_t EncodeDelay;
  uint8_t EndTM;
  uint8_t LockOutTM;
  uint8_t UncodeResetTime;
  int16_t FirstDelay;
  int16_t Beep;
  int16_t ANI_InterChar;
  int16_t StopTimeCode;
  int16_t StopTime;
  int16_t DecodeTime;
  int16_t FirstDelayAfterStop;
  FixedText<7> UncodeTones2;   // the radio's own 5-tone ID
  std::array<uint8_t, 9> reserved;
  std::array<R610HB_InfoCode, 16> InfoCode;   // entries 1..16
  R610HB_Tone5Info InfoStart;
  R610HB_Tone5Info InfoEnd;
  std::array<R610HB_Tone5Info, 100> Info;     // entries 1..100
  std::array<int16_t, 16> DefineTS;
};

struct R610HB_DTMFData {
  std::array<R610HB_DTMFCode, 16> EncInfo;
  R610HB_DTMFCode EncStart;
  R610HB_DTMFCode EncEnd;
  R610HB_DTMFCode Kill;
  R610HB_DTMFCode Stun;
  int16_t InterCode;
  int16_t GroupCode;
  int16_t UncodeAck;
  int16_t TM;
  int16_t EncodeDelay;
  int16_t DECTM;
  FixedText<3> ID;
  int16_t Beep;
  int16_t ENDTM;
  int16_t LOCKOUTTM;
  int16_t Speed;
  int16_t PTTID;
  int16_t D_Code;
  std::array<uint8_t, 12> reserved;
};

struct R610HB_Option {
  int16_t Beep, DSP, KeyLock, AutoPowerOff, TOT, Language, StartDspSet, Password, Step, SQL1, SQL2, PowerSave, VOX,
      VOX_Delay, ScanType, MicLevel;
  std::array<int16_t, 10> pf;   // the programmable keys
  int16_t RMV1, RMV2, STE_Type, STE_Freq, GroupTalkHold, PersonTalkHold, PreWave, Preamble, Work_FMCH, FM_VFO,
      Work_Zone1, Work_Zone2, FM_En, Record_En, FailAlarm, MonType, Lightness, AutoBKLightTime, Gps, MsgRing, FreqDis,
      FmMon, MainState, SubMode, TBST, CallRing, TmZone, TalkTips, OverVoice, VoxHeadset;
  FixedText<14> Start_Char;
  FixedText<2> Reserved_Start_Char;
  FixedText<8> Password_Char;
  std::array<uint8_t, 2> reserved1;
  int16_t Voice_Note, SqOnVoice, IdleWait, MissCallFilter, Boot_Sound, TalkOverPoint, MaxVol;
  uint8_t DigiStunKillEn;
  uint8_t reserved2;
  uint8_t RemoteMoniEn, GpsReplyEn, ContactOutSetEn;
  FixedText<14> Start_Char2;
  std::array<uint8_t, 2> reserved3;
  uint8_t PfLongTime, VolNoteEn, AutoRepeater, DigiMoni, AprsUpDate;
  double AprsTxFreq;
  uint8_t ManDownWait, AnaHoldTime, DateDisKind;
  std::array<float, 4> VfoScanFreq;
  uint8_t UhfAutoRep, VhfAutoRep, CurTalkPathHold, PriZoneA, PriZoneB, EnSoundEffect, MsgOacsuSet, DigiMoniCc,
      DigiMoniId, DigiMoniSlot, LastCallDis, EarMaxVol, GpsTextUsed, RecordDelay, CallModeDisKind, CallSignRedDis,
      MeasurePeriod, MenuDisWorkContact, KeyVoiceSet, DisUnitSet, Knob_Lock, Keyboard_Lock, SideKey_Lock,
      TxLastCallDis, ForcedLock, SmsFormat, AutoRepeaterB, BookOwnId;
  std::array<uint8_t, 2> reserved4;
  // The layout of an older raw file (set by the .dcf export; not in the tree).
  uint8_t Scan_Pri_Current;        // 1: scan priority channels stored 1-based
  uint8_t GroupCallS_Ext;          // 1: receive group lists as R610HB_GCall_List
  uint8_t Contact_Compression;     // 1: the contact list is a packed section
  uint8_t RX_Contact_Compression;  // 1: the RX-contact list is a packed section
  uint8_t File_Optimization;       // 1: section counts and only the used records
};

// A contact: this program's record, stored with 63 bytes nobody reads after it.
struct R610HB_Contact : Contact {};

struct R610HB_alert_Information {
  int16_t AnaKind, ToneType, Tone_ID, Time, Tx_Time, Rx_Time, AnaChan, Set, Cycle, DigiKind, DigiChan, Digi_Time,
      Digi_Tx_Time, Digi_Rx_Time, Digi_Set, Digi_Cycle, AloneTime, AloneProTime, AloneAck, DigiAlarmRevEn;
  R610HB_Contact AlarmContact;   // its Code is the tree's "CallCode", its Call_Type "CallType"
  FixedText<250> SMS_Str;
  FixedText<250> D_Stun_Str;
  FixedText<250> D_Kill_Str;
  FixedText<250> D_Awake_Str;
};

struct R610HB_DataHead {
  FixedText<8> Model;
  int16_t Band;
  FixedText<4> Version;
  R610HB_Tone5Data Tone5;
  R610HB_DTMFData DTMF;
  R610HB_Tone2Data Tone2;
  R610HB_Option Option;
  R610HB_alert_Information Alert;
  std::array<R610HB_QiuckCall, 4> Q_Call;
  std::array<R610HB_StatusInformation, 32> S_Content;
  std::array<R610HB_OneKeys, 18> OneKeys;
};

// The header as the older fixed-size files hold it: the same members, stored with 400 bytes
// nobody reads after the version.
struct R610HB_OldDataHead : R610HB_DataHead {};

// A channel: the sibling channel, stored up to rec_only with 93 bytes nobody reads after it.
struct R610HB_ChannelData : Sibling::SiblingChannel {};

struct R610HB_SelfCodeData {
  int16_t ID, Valid;
  int32_t Code;
  int16_t CC;
  FixedText<16> Name;
  FixedText<1> Reserved_Name;
  std::array<uint8_t, 10> reserved;
};

struct R610HB_Zone {
  int16_t ID, Valid;
  int16_t CHs;                         // members
  std::array<int16_t, 250> CH_Index;
  int16_t CurWorkCH, CurWorkCH_Sub;
  std::array<uint8_t, 10> reserved1;
  FixedText<16> ZoneName;
  std::array<uint8_t, 75> reserved2;
};

struct R610HB_ScanList {
  int16_t ID, Valid;
  FixedText<16> Name;
  FixedText<1> Reserved_Name;
  uint8_t Scn_Mode, Scn_PriorityCh;
  int16_t Scn_PriorityCH1, Scn_PriorityCH2;
  uint8_t Scn_RevertCh, Scn_LookBackTimeA, Scn_LookBackTimeB, Scn_DropoutDelay, Scn_DwellTime;
  int16_t CHs;                         // members
  std::array<int16_t, 50> Zone_Index;
  std::array<int16_t, 50> CH_Index;
  std::array<uint8_t, 64> reserved;
};

struct R610HB_APRS_Information {
  int16_t AprsTxSpace, AprsFixTime, FixPoinsion, LatiDegree, LatiMinInt, LatiMinMark, LatiKind, LongtiDegree,
      LongtiMinInt, LongtiMinMark, LongtiKind;
  uint8_t AprsTxPower;
  std::array<int16_t, 8> DigiUpChan;
  int32_t DigiUpId;
  uint8_t DigiUpAttr, DigiAprsSlot;
  std::array<uint8_t, 100> reserved;
};

struct R610HB_Optional_Ex {
  uint8_t StartChUse, StartZone1, StartZone2, StartCurChan1, StartCurChan2, LastHeardChanSet;
  std::array<uint8_t, 100> reserved;
};

namespace StoredForm {
template <> const Layout& LayoutOf<R610HB_Tone5Data>();
template <> const Layout& LayoutOf<R610HB_DTMFData>();
template <> const Layout& LayoutOf<R610HB_Option>();
template <> const Layout& LayoutOf<R610HB_Contact>();
template <> const Layout& LayoutOf<R610HB_alert_Information>();
template <> const Layout& LayoutOf<R610HB_DataHead>();
template <> const Layout& LayoutOf<R610HB_OldDataHead>();
template <> const Layout& LayoutOf<R610HB_ChannelData>();
template <> const Layout& LayoutOf<R610HB_SelfCodeData>();
template <> const Layout& LayoutOf<R610HB_Zone>();
template <> const Layout& LayoutOf<R610HB_ScanList>();
template <> const Layout& LayoutOf<R610HB_APRS_Information>();
template <> const Layout& LayoutOf<R610HB_Optional_Ex>();
}  // namespace StoredForm

namespace Mod_R610HB {

inline constexpr std::size_t kR610CHs = 4002;
inline constexpr std::size_t kR610Persons = 250;
inline constexpr std::size_t kR610Zones = 250;
inline constexpr std::size_t kR610Scans = 250;
inline constexpr std::size_t kR610CBs = 128;
inline constexpr std::size_t kR610Contacts = 10000;
inline constexpr int32_t kR610RxContacts = 200000;
inline constexpr std::size_t kR610PreSMSs = 100;
inline constexpr std::size_t kR610FMs = 101;
inline constexpr std::size_t kR610GCalls = 250;
inline constexpr std::size_t kR610EMGCodes = 32;
inline constexpr std::size_t kR610AutoRepFreqs = 250;
inline constexpr std::size_t kR610Tone2Decodes = 16;
inline constexpr std::size_t kR610ToneTipSteps = 5;

// The three prompt-tone sequences, stored S, E, O one after the other.
struct R610HB_ToneTipSet {
  std::array<R610HB_ToneTip, kR610ToneTipSteps> S, E, O;
};

// The reader's records (zero at start, kept between files).
extern R610HB_DataHead R610HB_Head;
extern std::array<int32_t, 100> R610HB_RecordCounts;
extern std::array<R610HB_ChannelData, kR610CHs> R610HB_CHs;
extern std::array<R610HB_SelfCodeData, kR610Persons> R610HB_Persons;
extern std::array<R610HB_Zone, kR610Zones> R610HB_Zones;
extern std::array<R610HB_ScanList, kR610Scans> R610HB_Scans;
extern std::array<R610HB_CommunicationUnit, kR610CBs> R610HB_CBs;
extern std::array<R610HB_Contact, kR610Contacts> R610HB_Contacts;
// Sized by the file-open dispatch (AllocateRxContacts) before an R610HB file is read.
extern std::vector<R610HB_Contact> R610HB_RX_Contacts;
extern std::array<R610HB_SMSData, kR610PreSMSs> R610HB_PreSMSs;
extern std::array<R610HB_Fmdata, kR610FMs> R610HB_FMs;
extern std::array<R610HB_GCall_List, kR610GCalls> R610HB_GCalls;
extern std::array<R610HB_EMG_Code, kR610EMGCodes> R610HB_EMG_Codes;
extern std::array<double, kR610AutoRepFreqs> R610HB_AutoRepFreqs;
extern std::array<R610HB_Tone2_Decode, kR610Tone2Decodes> R610HB_Tone2_Decodes;
extern R610HB_ToneTipSet R610HB_ToneTips;
extern FixedText<32> R610HB_GpsExampleText;
extern std::array<double, 4> R610HB_AutoRepFreq4;
extern R610HB_APRS_Information R610HB_APRS;
extern R610HB_Optional_Ex R610HB_OptionEx;
// Whether the contact list of the stream last read was packed.
extern int16_t R610HB_ContactPacked;

// The RX-contact list afresh, zeroed, with `entries` records.
void AllocateRxContacts(int32_t entries);

// Every record of the set zeroed again (tests start from here).
void ClearRecords();

// A contact of this program in the R610HB record.
R610HB_Contact FromContact(const Contact& c);

}  // namespace Mod_R610HB

namespace Mod_R610HB_Load_File_Fun {

// The band text of an R610HB band code (unknown codes: the first band mode's text).
std::string Get_Band_Text(int16_t band);

}  // namespace Mod_R610HB_Load_File_Fun
