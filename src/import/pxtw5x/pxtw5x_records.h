#pragma once
// The records of a PXTW5X configuration file, as its field stream fills them: plain fixed-size
// records, one aggregate for the whole group, kept process-wide for the tree builder. Fields
// keep the names of the tree nodes that carry them; a field no node carries is named after the
// data version that brought it (Ext1257 came with the files after V1257). Types follow the
// file's values: Byte uint8_t, Integer int16_t, Long int32_t, Double double, texts FixedText.
#include <array>
#include <cstdint>
#include <vector>

#include "import/sibling/sibling_records.h"
#include "import/sibling/sibling_sections.h"
#include "platform/fixed_text.h"

namespace Mod_PXTW5X_Load_File {

using namespace Sibling::RecordNames;

// A prompt-tone step (import/sibling/sibling_sections.h) by this group's name.
using ToneTip = Sibling::SiblingToneTipStep;

struct Header {
  FixedText<8> Model;
  int16_t Band;
  FixedText<4> Version;
  int16_t ContactPackFlag;   // 1: the contact list is packed; else listed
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

struct PreSMS {
  int16_t ID, Valid;
  FixedText<200> Context;
};

struct ZoneBar {
  uint8_t Mode, TargetZone;   // TargetZone 255: none
  std::array<uint8_t, 8> Pos;  // Pos1..Pos8
  int32_t Distance;
};

inline constexpr std::size_t kChannels = 4002;
inline constexpr std::size_t kRxContacts = 200000;

// Everything a PXTW5X file carries but the digital contact database: the tables every
// family holds, and this layout's own records.
struct PXTW5XData : Sibling::SiblingTables {
  Header Head;
  Tone5 Tone5Set;
  Dtmf DtmfSet;
  Tone2 Tone2Set;
  Option Opt;
  Alert AlertSet;
  OneKey OneKeySet;
  std::array<Channel, kChannels> Channels;
  std::array<Person, 250> Persons;
  std::array<Sibling::SiblingZone, 250> Zones;
  std::array<PreSMS, 100> PreSMSs;
  OptToneTip Opt_ToneTip;
  Aprs APRS;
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
// own (Extra; void: none), its digital contact database apart.
template <class Extra>
struct GroupRecords : Sibling::GroupStore<PXTW5XData, Extra> {
  using Store = Sibling::GroupStore<PXTW5XData, Extra>;
  static Extra& Ext() { return Sibling::GroupStore<Extra>::Data(); }
  static void Reset() {
    Store::Reset();
    Sibling::GroupStore<Extra>::Reset();
  }
};
template <>
struct GroupRecords<void> : Sibling::GroupStore<PXTW5XData> {};

}  // namespace Mod_PXTW5X_Load_File
