#pragma once
// The settings records: the optional settings, the extended optional settings, the
// prompt-tone steps and the talker alias settings.
// Every record follows the conventions stated in model/records.h.
#include <array>
#include <cstdint>

#include "model/records/record_check.h"
#include "platform/fixed_text.h"

// The optional (radio function) settings, OptionData.
struct Option {
  // 47 16-bit settings
  int16_t Beep;
  int16_t DSP;
  int16_t KeyLock;
  int16_t AutoPowerOff;
  int16_t TOT;
  int16_t Language;
  int16_t StartDspSet;
  int16_t Password;
  int16_t Step;
  int16_t SQL1;
  int16_t SQL2;
  int16_t ScanType;
  int16_t MicLevel;
  int16_t RMV1;
  int16_t RMV2;
  int16_t STE_Type;
  int16_t STE_Freq;
  int16_t GroupTalkHold;
  int16_t PersonTalkHold;
  int16_t PreWave;
  int16_t Preamble;
  int16_t Work_FMCH;        // current FM channel, 0-based position in FMs
  int16_t FM_VFO;
  int16_t Work_Zone1;       // current zone of side A, 0-based position in Zones
  int16_t Work_Zone2;       // current zone of side B
  int16_t FM_En;
  int16_t Record_En;
  int16_t MonType;
  int16_t Lightness;
  int16_t AutoBKLightTime;
  int16_t Gps;
  int16_t MsgRing;
  int16_t FreqDis;
  int16_t FmMon;
  int16_t MainState;
  int16_t SubMode;
  int16_t TBST;
  int16_t CallRing;
  int16_t TmZone;
  int16_t TalkTips;
  int16_t OverVoice;
  int16_t SqOnVoice;
  int16_t IdleWait;
  int16_t MissCallFilter;
  int16_t Boot_Sound;
  int16_t TalkOverPoint;
  int16_t MaxVol;
  // 15 byte settings
  uint8_t DigiStunKillEn;
  uint8_t RemoteMoniEn;
  uint8_t GpsReplyEn;
  uint8_t PfLongTime;
  uint8_t VolNoteEn;
  uint8_t AutoRepeater;
  uint8_t DigiMoni;
  uint8_t DigiMoniCc;
  uint8_t DigiMoniId;
  uint8_t DigiMoniSlot;
  uint8_t LastCallDis;
  uint8_t AnaHoldTime;
  uint8_t DateDisKind;
  uint8_t GpsTextUsed;
  uint8_t EnSoundEffect;
  // VFO scan range, MHz: lower and upper limit of band 0, then of band 1. Held in double
  // precision so that every 10 Hz step stays exact; the older whole-record files store them
  // in single precision (model/stored_form.h, Kind::F64As32).
  double VfoScanFreq0;
  double VfoScanFreq1;
  double VfoScanFreq2;
  double VfoScanFreq3;
  // 20 byte settings
  uint8_t UhfAutoRep;       // 0 off, n the auto-repeater offset at position n - 1
  uint8_t VhfAutoRep;
  uint8_t CurTalkPathHold;
  uint8_t PriZoneA;         // record number 1..250 of Zones, 0 none
  uint8_t PriZoneB;
  uint8_t RecordDelay;
  uint8_t CallModeDisKind;
  uint8_t BlueToothOn;
  uint8_t MicInBlueTooth;
  uint8_t SpkInBlueTooth;
  uint8_t WtRecordNote;
  uint8_t MeasurePeriod;
  uint8_t BhtMicGain;
  uint8_t BhtSpkGain;
  uint8_t ChanNumDisKind;
  uint8_t MenuDisWorkContact;
  uint8_t WanderPerod;
  uint8_t Ext_Opt1;
  uint8_t WanderEffectWait;
  uint8_t Ext_Opt2;
  std::array<uint8_t, 20> pf;       // programmable-key function codes, key positions 0..19
  FixedText<14> Start_Char;
  FixedText<14> Start_Char2;
  FixedText<8> Password_Char;
  std::array<uint8_t, 33> reserved1;
  // kept with the data, never sent to the radio
  uint8_t Scan_Pri_Current;
  uint8_t GroupCallS_Ext;
  uint8_t Contact_Compression;
  uint8_t RX_Contact_Compression;
  uint8_t File_Optimization;

  bool operator==(const Option&) const = default;
};

// The extended optional settings, OptionalExData.
struct Optional_Ex {
  // auto-repeater ranges, MHz: lower and upper limit of band 1, then of band 0
  double AutoRepFreq0;
  double AutoRepFreq1;
  double AutoRepFreq2;
  double AutoRepFreq3;
  uint8_t AutoRepeaterB;
  uint8_t BookOwnId;
  uint8_t StartChUse;
  uint8_t StartZone1;
  uint8_t StartZone2;
  uint8_t StartCurChan1;
  uint8_t StartCurChan2;
  uint8_t CurRoamZone;
  uint8_t BsModeCheck;
  uint8_t TimeBsCheck;
  uint8_t BsCheckTimes;
  uint8_t FixRomanStartOp;
  uint8_t TxDimWait;
  uint8_t DiviDisEn;
  uint8_t LastHeardChanSet;
  uint8_t ChanNameColour;
  uint8_t OutRepNote;
  uint8_t RxDimWait;
  uint8_t TimeRoamOn;
  uint8_t OutNoteTimes;
  uint8_t TimeTotForbid;
  uint8_t VOX;
  uint8_t VoxDelay;
  uint8_t BhtHoldTime;
  uint8_t HandSpkPath;
  uint8_t CallSignRedDis;
  uint8_t DisUnitSet;       // distance unit: 0 metres, otherwise feet
  uint8_t BhtPttHold;
  uint8_t PttSleepTime;
  uint8_t FanCtrl;
  uint8_t CurWxChan;
  uint8_t GpsMode;
  uint8_t DialGroupHold;
  uint8_t DialPrivateHold;
  uint8_t KeyPushS;
  uint8_t KeyPushL;
  uint8_t ChanNameColourB;
  uint8_t WorkCharDisColour;
  uint8_t DigiEmgKind;
  uint8_t comVersion;
  uint8_t bkpic;
  uint8_t TotPreEn;
  uint8_t BhtHoldDelay;
  uint8_t SteTime;
  uint8_t ExOpt01;
  uint8_t ExOpt02;
  uint8_t ExOpt03;
  uint8_t ExOpt04;
  uint8_t ExOpt05;
  uint8_t ExOpt06;
  uint8_t ExOpt07;          // current air-band channel, 0-based position in AMs
  uint8_t ExOpt08;
  uint8_t ExOpt09;
  uint8_t ExOpt10;
  uint8_t ExOpt11;
  uint8_t ExOpt12;
  uint8_t ExOpt13;
  uint8_t ExOpt14;
  uint8_t ExOpt15;
  uint8_t ExOpt16;
  uint8_t ExOpt17;
  uint8_t ExOpt18;
  uint8_t ExOpt19;
  uint8_t ExOpt20;
  uint8_t ExOpt21;
  uint8_t ExOpt22;
  uint8_t ExOpt23;
  uint8_t ExOpt24;
  uint8_t ExOpt25;
  uint8_t ExOpt26;
  uint8_t ExOpt27;
  uint8_t ExOpt28;
  uint8_t ExOpt29;
  uint8_t ExOpt30;
  uint8_t ExOpt31;
  uint8_t ExOpt32;
  uint8_t ExOpt33;
  uint8_t ExOpt34;
  uint8_t ExOpt35;
  uint8_t ExOpt36;
  uint8_t ExOpt37;
  uint8_t ExOpt38;
  std::array<uint8_t, 48> reserved1;

  bool operator==(const Optional_Ex&) const = default;
};

// One step of a prompt-tone sequence.
struct ToneTip {
  int32_t Freq;             // Hz; 0 is a pause
  int32_t Time;             // ms

  bool operator==(const ToneTip&) const = default;
};

// Talker alias and late settings, TalkAliasData.
struct Talk_Alias {
  uint8_t SctTxTalkAliasEn;
  uint8_t SctTxTalkAliasKind;
  FixedText<27> ExTxTalkAliasName;
  uint8_t SctRxTalkAliasDis;
  uint8_t SctTalkAliasForm;
  uint8_t WxAlarm;
  uint8_t RepMode;
  uint8_t KeyVoice;
  uint8_t SpkMode;
  uint8_t GpsAntMode;
  std::array<uint8_t, 95> reserved1;

  bool operator==(const Talk_Alias&) const = default;
};

HV_RECORD_CHECK(Option);
HV_RECORD_CHECK(Optional_Ex);
HV_RECORD_CHECK(ToneTip);
HV_RECORD_CHECK(Talk_Alias);
