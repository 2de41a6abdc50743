#pragma once
// The records of a configuration file of this radio's second hardware variant, as its field
// stream fills them: plain fixed-size records, one aggregate for the whole group, kept
// process-wide for the tree builder. Fields keep the names of the tree nodes that carry them.
// Types follow the file's values: Byte uint8_t, Integer int16_t, Long int32_t, Double double,
// texts FixedText.
//
// The TW500 files are read into the same aggregate (import/tw500): their stream is this one
// with a few sections left out or laid out otherwise, so the fields only one of the two groups
// stores simply stay at their reset values in the other.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "import/sibling/sibling_records.h"
#include "import/sibling/sibling_sections.h"
#include "model/capacities.h"
#include "model/records/aprs.h"
#include "model/records/settings.h"
#include "platform/fixed_text.h"

namespace Mod_R440MBII_Data_File {

using namespace Sibling::RecordNames;

// The prompt-tone steps (import/sibling/sibling_sections.h) by this group's name.
using ToneTip = Sibling::SiblingToneTip;

struct Option {
  // First block.
  int16_t Beep, DSP, KeyLock, AutoPowerOff, TOT, Language, StartDspSet, Password, Step, SQL1, SQL2, ScanType,
      MicLevel;
  std::array<uint8_t, 20> PF_Keys;
  int16_t RMV1, RMV2, STE_Type, STE_Freq, GroupTalkHold, PersonTalkHold, PreWave, Preamble, Work_FMCH, FM_VFO,
      Work_Zone1, Work_Zone2, FM_En, Record_En, MonType, Lightness, AutoBKLightTime, Gps, MsgRing, FreqDis, FmMon,
      MainState, SubMode, TBST, CallRing, TmZone, TalkTips, OverVoice;
  FixedText<14> Start_Char;
  FixedText<8> Password_Char;
  int16_t SqOnVoice, IdleWait, MissCallFilter, Boot_Sound, TalkOverPoint, MaxVol;
  uint8_t DigiStunKillEn, RemoteMoniEn, GpsReplyEn;
  FixedText<14> Start_Char2;
  uint8_t PfLongTime, VolNoteEn, AutoRepeater, DigiMoni, AnaHoldTime, DateDisKind;
  // Scan edges in MHz, kept to their 10 Hz digits.
  std::array<double, 4> VfoScanFreq;
  uint8_t UhfAutoRep, VhfAutoRep, CurTalkPathHold, PriZoneA, PriZoneB, EnSoundEffect, DigiMoniCc, DigiMoniId,
      DigiMoniSlot, LastCallDis, GpsTextUsed, RecordDelay, CallModeDisKind, BlueToothOn, MicInBlueTooth,
      SpkInBlueTooth, WtRecordNote, MeasurePeriod, BhtMicGain, BhtSpkGain, ChanNumDisKind, MenuDisWorkContact,
      WanderPerod;
  uint8_t OptBitSet1;   // several settings as bits (the tree picks them apart)
  uint8_t WanderEffectWait;
  uint8_t OptBitSet2;
  // Second block, after the APRS settings.
  uint8_t AutoRepeaterB;
  double AutoRepFreq0, AutoRepFreq1, AutoRepFreq2, AutoRepFreq3;
  uint8_t BookOwnId, StartChUse, StartZone1, StartZone2, StartCurChan1, StartCurChan2, BsModeCheck, TimeBsCheck,
      BsCheckTimes, FixRomanStartOp, TxDimWait, DiviDisEn, LastHeardChanSet, ChanNameColour, OutRepNote, RxDimWait,
      TimeRoamOn, CurRoamZone;
  uint8_t OutNoteTimes, TimeTotForbid, VOX, VoxDelay, BhtHoldTime, HandSpkPath, CallSignRedDis, DisUnitSet,
      BhtPttHold, PttSleepTime, FanCtrl, CurWxChan, GpsMode, DialGroupHold, DialPrivateHold, KeyPushS, KeyPushL,
      bkpic, ChanNameColourB, WorkCharDisColour, DigiEmgKind, comVersion, TotPreEn, BhtHoldDelay, SteTime;
  // Late bytes of the newer firmware; the TW500 files carry two more of them.
  uint8_t OptEx_Late1, OptEx_Late2, OptEx_Late3, OptEx_Late4, OptEx_Late5, OptEx_Late6, OptEx_Late7, OptEx_Late8,
      OptEx_Late9, OptEx_Late10;
  // Talker alias.
  uint8_t SctTxTalkAliasEn, SctTxTalkAliasKind;
  FixedText<27> ExTxTalkAliasName;
  uint8_t SctRxTalkAliasDis, SctTalkAliasForm, WxAlarm, RepMode, KeyVoice, SpkMode, GpsAntMode;
};

inline constexpr std::size_t kOneKeys = 24;
using OneKey = Sibling::SiblingOneKeys<kOneKeys>;

struct PreSMS {
  int16_t ID, Valid, NoteAdd;
  FixedText<200> Context;
};

struct DigiAprsEntry {
  int16_t Id;
  FixedText<6> CallSign;
  int16_t Type;
};

struct AMData {
  int16_t ID, Valid, Scan;
  double RxFre;
  FixedText<16> Name;
};

using Sibling::kChannels;
inline constexpr std::size_t kRxContacts = 500000;
inline constexpr std::size_t kAMs = 101;

// Everything a file of the group carries but the digital contact database (the sections the
// sibling files name alike, and this group's own records), and the three values of the parse
// itself. The tree names Tone5Set "5Tone", Tone2Set "2Tone", Opt "Option", AlertSet "Alert"
// and OneKeySet "OneKey".
struct R440MBIIData : Sibling::SiblingFileOf<Header, Option, OneKey, PreSMS> {
  std::array<DigiAprsEntry, 32> DigiAprsList;   // not in TW500 files
  std::array<AMData, kAMs> AMs;                 // not in TW500 files
  // The parse's own values: the header byte choosing the contact list's form (1 packed), the
  // size of the packed block being read, and the slot of the last packed contact filed (0 when
  // none was).
  int16_t ContactCompressionFlag;
  int32_t ContactCompressLen;
  int32_t RxContactLastIndex;
};

HV_SIBLING_GROUP_STORE_DECLARATIONS(R440MBIIData)
// Puts a set of records back in its start-up state (all zero), without a temporary.
void ResetData(R440MBIIData& d);

}  // namespace Mod_R440MBII_Data_File

namespace Mod_R440MBII_Load_File_Fun {

// The band range text of a band code of the header; an unknown code gives "".
std::string Get_Band_Text(int16_t band);

}  // namespace Mod_R440MBII_Load_File_Fun
