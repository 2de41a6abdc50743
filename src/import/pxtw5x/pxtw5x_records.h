#pragma once
// The records of a PXTW5X configuration file, as its field stream fills them: plain fixed-size
// records, one aggregate for the whole group, kept process-wide for the tree builder. Fields
// keep the names of the tree nodes that carry them; a field no node carries is named after the
// data version that brought it (Ext1257 came with the files after V1257). Types follow the
// file's values: Byte uint8_t, Integer int16_t, Long int32_t, Double double, texts FixedText.
#include <array>
#include <cstring>
#include <type_traits>
#include <cstdint>
#include <memory>
#include <vector>

#include "import/sibling/sibling_records.h"
#include "import/sibling/sibling_sections.h"
#include "platform/fixed_text.h"

namespace Mod_PXTW5X_Load_File {

using Sibling::SiblingContact;
using Sibling::SiblingEmgCode;
using Sibling::SiblingInfoCode;
using Sibling::SiblingOneKey;

// The records the sibling streams share (import/sibling/sibling_sections.h), by this group's
// names.
using Tone5Code = Sibling::SiblingTone5Code;
using DtmfCode = Sibling::SiblingDtmfCode;
using Dtmf = Sibling::SiblingDtmf;
using Tone2Inf = Sibling::SiblingTone2Inf;
using Tone2 = Sibling::SiblingTone2;
using Alert = Sibling::SiblingAlert;
using QCall = Sibling::SiblingQCall;
using SContent = Sibling::SiblingSContent;
using Person = Sibling::SiblingPerson;
using ZoneRec = Sibling::SiblingZone;
using Scan = Sibling::SiblingScan;
using CB = Sibling::SiblingCB;
using FMData = Sibling::SiblingFM;
using GCall = Sibling::SiblingGCall;
using Tone2Decode = Sibling::SiblingTone2Decode;
using ToneTip = Sibling::SiblingToneTipStep;
using OptToneTip = Sibling::SiblingToneTip;
using WanderCh = Sibling::SiblingWanderCh;
using RomaZoneRec = Sibling::SiblingRomaZone;
using AesKey = Sibling::SiblingAesKey;

struct Header {
  FixedText<8> Model;
  int16_t Band;
  FixedText<4> Version;
  int16_t ContactPackFlag;   // 1: the contact list is packed; else listed
};

struct Tone5 {
  uint8_t UncodeAck, UncodeToneSet, UncodeToneCount, UncodeToneLong;
  FixedText<6> UncodeTones;    // the decode tones of the older files
  uint8_t EncodeDelay, EndTM, LockOutTM, UncodeResetTime;
  int16_t FirstDelay, Beep, ANI_InterChar, StopTimeCode, StopTime, DecodeTime, FirstDelayAfterStop;
  FixedText<7> UncodeTones2;
  std::array<SiblingInfoCode, Sibling::kInfoCodes> InfoCode;   // slots 1..16
  Tone5Code InfoStart;
  Tone5Code InfoEnd;
  std::array<Tone5Code, 100> Info;            // slots 1..100
  std::array<int16_t, 16> DefineTS;
};

struct Option {
  int16_t Beep, DSP, KeyLock, AutoPowerOff, TOT, Language, StartDspSet, Password, Step, SQL1, SQL2,
      PowerSave, VOX, VOX_Delay, ScanType, MicLevel;
  int16_t PF1_S, PF2_S, PF3_S, P1_S, P2_S, PF1_L, PF2_L, PF3_L, P1_L, P2_L;
  int16_t RMV1, RMV2, STE_Type, STE_Freq, GroupTalkHold, PersonTalkHold, PreWave, Preamble, Work_FMCH,
      FM_VFO, Work_Zone1, Work_Zone2, FM_En, Record_En, FailAlarm, MonType, Lightness, AutoBKLightTime, Gps,
      MsgRing, FreqDis, FmMon, MainState, SubMode, TBST, CallRing, TmZone, TalkTips, OverVoice, VoxHeadset;
  FixedText<14> Start_Char;
  FixedText<8> Password_Char;
  int16_t Voice_Note, SqOnVoice, IdleWait, MissCallFilter, Boot_Sound, TalkOverPoint, MaxVol;
  uint8_t DigiStunKillEn, RemoteMoniEn, GpsReplyEn, ContactOutSetEn;
  FixedText<14> Start_Char2;
  uint8_t PfLongTime, VolNoteEn, AutoRepeater, DigiMoni, AprsUpDate, ManDownWait, AnaHoldTime, DateDisKind;
  // Scan edges in MHz, kept to their 10 Hz digits.
  double VfoScanFreq0, VfoScanFreq1, VfoScanFreq2, VfoScanFreq3;
  uint8_t UhfAutoRep, VhfAutoRep, CurTalkPathHold, PriZoneA, PriZoneB, EnSoundEffect, MsgOacsuSet, DigiMoniCc,
      DigiMoniId, DigiMoniSlot, LastCallDis, EarMaxVol, GpsTextUsed, RecordDelay, CallModeDisKind;
  uint8_t BlueToothOn, MicInBlueTooth, SpkInBlueTooth, WtRecordNote, MeasurePeriod;
  uint8_t BhtMicGain, BhtSpkGain, ChanNumDisKind, MenuDisWorkContact, WanderPerod;
  // Bit 0 ForcedLock, 1 CallSignRedDis, 2 DisUnitSet, 3 Knob_Lock, 4 Keyboard_Lock,
  // 5 SideKey_Lock, 6 WorkCharDisColour, 7 WorkBackPic.
  uint8_t LockBits;
  uint8_t WanderEffectWait;
  // Bit 0 TxLastCallDis, 1 SmsFormat, 4..7 KeyVoiceSet.
  uint8_t CallBits;
  double AprsTxFreq;
  // The second part, after the APRS settings.
  uint8_t AutoRepeaterB;
  double AutoRepFreq0, AutoRepFreq1, AutoRepFreq2, AutoRepFreq3;
  uint8_t BookOwnId, AprsDistanceDis, StartChUse, StartZone1, StartZone2, StartCurChan1, StartCurChan2,
      MenuLowPower, BsModeCheck, TimeBsCheck, BsCheckTimes, FixRomanStartOp, TxDimWait, DiviDisEn,
      LastHeardChanSet, ChanNameColour, OutRepNote, RxDimWait, TimeRoamOn, CurRoamZone, RoamEffectChanDis,
      FixTimeMute, ComVersion;
  uint8_t Ext1257, Ext1258, Ext1259, Ext1261, Ext1262, Ext1263;
  std::array<uint8_t, 5> Ext1264;   // A..E
  std::array<uint8_t, 4> Ext1265;   // A..D
  std::array<double, 4> Ext1266;    // A..D
  std::array<uint8_t, 2> Ext1267;   // A, B
  std::array<uint8_t, 2> Ext1270;   // A, B
  std::array<uint8_t, 4> Ext1271;   // A..D
  uint8_t Ext1273;
  uint8_t SctTxTalkAliasEn, SctTxTalkAliasKind;
  FixedText<27> ExTxTalkAliasName;
  uint8_t SctRxTalkAliasDis, SctTalkAliasForm;
};

struct OneKey {
  std::array<QCall, 4> Q_Call;
  std::array<SContent, 32> S_Content;
  std::array<SiblingOneKey, Sibling::kOneKeys> OneKeys;
};

struct Channel {
  int16_t ID, Valid;
  double RX_Fre;
  int16_t Dup;
  double Offset_Fre;
  int16_t Type, Power, WN, Invert, OVIE, OacsuSet, TalkAround, Dec_Type, Dec_CTCSS, Dec_DCS, Enc_Type, Enc_CTCSS,
      Enc_DCS, Define_CTCSS;
  int32_t Call_ID;
  int16_t Own_ID, Ptt_ID, RepLock, SQLCON, ScanList, GroupID, RPGA, RPGRCODE_2T, RPGRCODE_5T, DTMFCode, CC, Slot,
      TDMA, TRUNK, BS_Mode, EMG_Key, Alone, EMG_Kind;
  FixedText<16> Name;
  int16_t R2ToneDecGroup;
  uint8_t link_measure, simplex, AprsUpKind, AprsUpDate, DigiAprsUpDate, DigiAprsUpNum;
  int16_t Offset_Fre_Ex;
  uint8_t CurRoamZone, Response, roam_forbid, set_tdma_item_en, NormalEmgCode, rec_only;
};

struct PreSMS {
  int16_t ID, Valid;
  FixedText<200> Context;
};

struct Aprs {
  int16_t AprsUpDate;
  double AprsTxFreq;
  int16_t AprsTxDelay, AprsTxCdt, AprsCtc, AprsDcs, AprsTxSpace, AprsFixTime, AprsBeep, FixPoinsion, LatiDegree,
      LatiMinInt, LatiMinMark, LatiKind, LongtiDegree, LongtiMinInt, LongtiMinMark, LongtiKind;
  FixedText<6> DestAdd;
  int16_t DestId;
  FixedText<6> SourceAdd;
  int16_t SourceId;
  FixedText<20> GateAdd;
  FixedText<1> GpsTable, GpsIcon;
  FixedText<60> AprsTxText;
  uint8_t AprsTxPower, AprsPrewave, AprsUpKind, DigiAprsUpDate, DigiUpNum;
  std::array<int16_t, 8> DigiUpChan;
  int32_t DigiUpId;
  uint8_t DigiUpAttr, AprsRoamSet;
  std::array<uint8_t, 8> DigiAprsSlot;
  uint8_t AprsBsEnWait, AnaAprsBusy;
};

struct ZoneBar {
  uint8_t Mode, TargetZone;   // TargetZone 255: none
  std::array<uint8_t, 8> Pos;  // Pos1..Pos8
  int32_t Distance;
};

inline constexpr std::size_t kChannels = 4002;
inline constexpr std::size_t kRxContacts = 200000;

// Everything a PXTW5X file carries but the digital contact database.
struct PXTW5XData {
  Header Head;
  Tone5 Tone5Set;
  Dtmf DtmfSet;
  Tone2 Tone2Set;
  Option Opt;
  Alert AlertSet;
  OneKey OneKeySet;
  std::array<Channel, kChannels> Channels;
  std::array<Person, 250> Persons;
  std::array<ZoneRec, 250> Zones;
  std::array<Scan, 250> Scans;
  std::array<CB, 128> CBs;
  std::array<SiblingContact, Sibling::kContacts> Contacts;
  std::array<PreSMS, 100> PreSMSs;
  std::array<FMData, 101> FMDadas;
  std::array<GCall, 250> GCall_List;
  std::array<SiblingEmgCode, Sibling::kEmgCodes> EMG_Codes;
  std::array<double, Sibling::kAutoRepFreqs> AutoRepFreqs;
  std::array<Tone2Decode, 16> Tone2_Decodes;
  OptToneTip Opt_ToneTip;
  FixedText<32> GpsExampleText;
  Aprs APRS;
  std::array<WanderCh, 250> Wander_CHs;
  std::array<RomaZoneRec, 64> RomaZones;
  std::array<AesKey, 255> AesKeys;
  std::array<ZoneBar, 16> ZoneBars;
};

// The group's records (zero at start-up) and its digital contact database, which the file
// dispatch sizes before every open of a PXTW5X file.
PXTW5XData& Data();
std::vector<SiblingContact>& RX_Contacts();
void AllocateRxContacts(std::size_t entries = kRxContacts);
// Puts the records (not the database) back in their start-up state.
void ResetData();

// The process-wide records of a model group whose files are this layout with fields of their
// own (Extra), its digital contact database apart.
template <class Extra>
struct GroupRecords {
  static PXTW5XData& Data() {
    static const std::unique_ptr<PXTW5XData> d = std::make_unique<PXTW5XData>();
    return *d;
  }
  static Extra& Ext() {
    static const std::unique_ptr<Extra> e = std::make_unique<Extra>();
    return *e;
  }
  static std::vector<SiblingContact>& Rx() {
    static std::vector<SiblingContact> list;
    return list;
  }
  // All zero is the start-up state (no temporaries of this size on the stack).
  static void Reset() {
    static_assert(std::is_trivially_copyable_v<Extra>);
    std::memset(static_cast<void*>(&Data()), 0, sizeof(PXTW5XData));
    std::memset(static_cast<void*>(&Ext()), 0, sizeof(Extra));
  }
};

}  // namespace Mod_PXTW5X_Load_File
