#pragma once
// The record types of the codeplug: the list records, the settings records with their
// signalling, alarm and one-touch groups, and the radio information record.
//
// Every record is a plain fixed-size struct (trivially copyable, standard layout, no heap
// member), so that whole arrays copy as blocks and half a million contacts cost no
// allocation. Fields are declared in the order in which a record is stored whole
// (model/stored_form.h describes that form); the in-memory layout may contain padding,
// which no operation reads.
//
// Widths: int16_t for 16-bit values, int32_t for 32-bit values, uint8_t for bytes, double
// and float for the floating-point values. Texts are FixedText<N>; spans that no operation
// interprets are std::array<uint8_t, n> named reserved1, reserved2, ... and are carried
// unchanged.
//
// Conventions shared by the list records: an entry is in use when Valid > 0; ID is the
// record number (position + 1) where the record has one; references to other lists are
// 0-based positions, 1-based record numbers (0 none) or member lists (a count followed by
// 0-based positions, empty slots -1), as stated at each field.
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/fixed_text.h"

// ======================================================================================
// List records
// ======================================================================================

// A channel. 4002 per array: positions 0..3999 are channels 1..4000, 4000 is VFO A and
// 4001 VFO B.
struct ChannelData {
  int16_t ID;               // record number 1..4002
  int16_t Valid;            // > 0 in use
  double RX_Fre;            // receive frequency, MHz
  int16_t Dup;              // 0 simplex, 1 plus, 2 minus
  double Offset_Fre;        // transmit offset, MHz
  int16_t Type;             // channel mode 0..3; bit 0 set marks the digital modes
  int16_t Power;            // 0..3
  int16_t WN;               // bandwidth 0 or 1
  int16_t Invert;
  int16_t OVIE;
  int16_t OacsuSet;
  int16_t TalkAround;
  int16_t Dec_Type;         // 0 off, 1 CTCSS, 2 DCS
  int16_t Dec_CTCSS;        // 0..50 position in the CTCSS table, 51 the user-defined tone
  int16_t Dec_DCS;          // bits 0..8 the octal code's value, bit 9 inverted
  int16_t Enc_Type;
  int16_t Enc_CTCSS;
  int16_t Enc_DCS;
  int16_t Define_CTCSS;     // user-defined tone in 0.1 Hz
  int32_t Call_ID;          // 0-based position in Contacts
  int16_t Own_ID;           // 0-based position in Persons
  int16_t Ptt_ID;
  int16_t RepLock;
  int16_t SQLCON;
  int16_t ScanList;         // 0-based position in Scans; 255 none
  int16_t GroupID;          // record number 1..250 of GCalls, 0 none
  int16_t RPGA;
  int16_t RPGRCODE_2T;      // 0-based position in the 2-tone encode table
  int16_t RPGRCODE_5T;      // 0-based position in the 5-tone encode table
  int16_t DTMFCode;         // 0-based position in the DTMF code table
  int16_t CC;
  int16_t Slot;
  int16_t TDMA;
  int16_t TRUNK;
  int16_t BS_Mode;
  int16_t EMG_Key;
  int16_t Alone;
  int16_t Reserved_EMG_Code;
  int16_t EMG_Kind;
  FixedText<16> Name;
  int32_t Call_ID_Index;    // working field, not sent to the radio; -1 when not set
  int16_t GroupID_Index;    // working field, not sent to the radio; -1 when not set
  int16_t R2ToneDecGroup;   // 1..16 selects 2-tone decode entry 0..15, 0 none
  uint8_t link_measure;
  uint8_t simplex;
  uint8_t AprsUpKind;
  uint8_t AprsUpDate;
  uint8_t DigiAprsUpDate;
  uint8_t DigiAprsUpNum;
  int16_t Offset_Fre_Ex;
  uint8_t CurRoamZone;
  uint8_t Response;
  uint8_t DisturE;
  uint8_t DisturFreq;
  uint8_t dup_call;
  uint8_t closure;
  uint8_t tx_int;
  uint8_t roam_forbid;
  uint8_t NormalEmgCode;
  uint8_t mul_emg;
  uint8_t random_emg;
  uint8_t set_tdma_item_en;
  uint8_t msg_rec;
  uint8_t DataAckDisable;
  uint8_t R5ToneBot;
  uint8_t R5ToneEot;
  uint8_t AutoScan;
  uint8_t TxTalkAliasEn;
  uint8_t ExtFlag1;
  uint8_t ExtFlag2;
  uint8_t AprsReportFreq;
  std::array<uint8_t, 76> reserved1;

  bool operator==(const ChannelData&) const = default;
};

// A radio ID (250).
struct SelfCodeData {
  int16_t ID;
  int16_t Valid;
  int32_t Code;             // the DMR radio ID
  int16_t CC;
  FixedText<26> Name;
  FixedText<1> Reserved_Name;

  bool operator==(const SelfCodeData&) const = default;
};

// A zone (250).
struct Zone {
  int16_t ID;
  int16_t Valid;
  int16_t CH_Count;                    // 0..250 members
  std::array<int16_t, 250> CH_Index;   // 0-based positions in CHs; slots from CH_Count on ignored
  int16_t CurWorkCH;                   // side A, 0-based position in CHs
  int16_t CurWorkCH_Sub;               // side B, 0-based position in CHs
  std::array<uint8_t, 10> reserved1;
  FixedText<16> ZoneName;
  std::array<uint8_t, 11> reserved2;
  uint8_t ZoneHide;                    // 1 hides the zone on the radio
  std::array<uint8_t, 64> reserved3;

  bool operator==(const Zone&) const = default;
};

// A scan list (250).
struct ScanList {
  int16_t ID;
  int16_t Valid;
  FixedText<16> Name;
  FixedText<1> Reserved_Name;
  uint8_t Scn_Mode;
  uint8_t Scn_PriorityCh;
  int16_t Scn_PriorityCH1;   // 0 none, 1 names no channel, n >= 2 the channel at position n - 2
  int16_t Scn_PriorityCH2;
  uint8_t Scn_RevertCh;
  uint8_t Scn_LookBackTimeA;
  uint8_t Scn_LookBackTimeB;
  uint8_t Scn_DropoutDelay;
  uint8_t Scn_DwellTime;
  uint8_t Scn_Ext1;
  uint8_t Scn_Ext2;
  uint8_t Scn_Ext3;
  int16_t CH_Count;                    // 0..50 members
  std::array<int16_t, 50> Zone_Index;  // a zone reference per member slot
  std::array<int16_t, 50> CH_Index;    // 0-based positions in CHs
  std::array<uint8_t, 64> reserved1;

  bool operator==(const ScanList&) const = default;
};

// An address book entry (128).
struct CommunicationUnit {
  int16_t ID;
  int16_t Valid;
  FixedText<14> CallID;
  int16_t Num;
  FixedText<15> CBName;
  FixedText<1> Reserved_Name;
  std::array<uint8_t, 16> reserved1;

  bool operator==(const CommunicationUnit&) const = default;
};

// A digital contact (10,000 in Contacts, 500,000 in RX_Contacts). ID is 32-bit here.
struct Contact {
  int32_t ID;
  int16_t Valid;
  int16_t Call_Type;        // 0 private, 1 group, 2 all call
  FixedText<16> Name;
  FixedText<2> Reserved_Name;
  FixedText<15> City;
  FixedText<1> Reserved_City;
  int32_t Code;             // the DMR call ID
  int16_t Ring;
  FixedText<8> CallSign;
  FixedText<1> Reserved_CallSign;
  FixedText<16> Prov;
  FixedText<1> Reserved_Prov;
  FixedText<16> Country;
  FixedText<1> Reserved_Country;
  FixedText<16> Remarks;
  FixedText<1> Reserved_Remarks;
  uint8_t MyFriend;         // 1 friend

  bool operator==(const Contact&) const = default;
};

// A receive group list (250).
struct GCall_List {
  int16_t ID;
  int16_t Valid;
  FixedText<35> G_Name;
  int16_t G_Count;                  // 0..64 members
  std::array<int32_t, 64> G_Call;   // 0-based positions in Contacts; empty slots -1

  bool operator==(const GCall_List&) const = default;
};

// A text message (four lists of 100).
struct SMSData {
  int16_t ID;
  int16_t Valid;
  int16_t Type;
  int16_t Readed;
  int16_t NextIndex;
  int16_t NoteAdd;          // in PreSMSs: the entry's own 0-based position
  int16_t Seq;
  int16_t SectorNum;
  int32_t Duration;
  double Size;
  int16_t Attr;
  int32_t Code;
  std::array<uint8_t, 16> reserved1;
  FixedText<200> Context;
  std::array<uint8_t, 56> reserved2;

  bool operator==(const SMSData&) const = default;
};

// An FM broadcast channel (101: positions 0..99 channels, 100 the FM VFO).
struct Fmdata {
  int16_t ID;
  int16_t Valid;
  int16_t Scan;             // 1 on, 0 off
  double RxFre;             // MHz
  std::array<uint8_t, 16> reserved1;

  bool operator==(const Fmdata&) const = default;
};

// An air-band AM channel (101: positions 0..99 channels, 100 the VFO).
struct AMData {
  int16_t ID;
  int16_t Valid;
  int16_t Scan;
  double RxFre;
  FixedText<16> Name;
  std::array<uint8_t, 28> reserved1;

  bool operator==(const AMData&) const = default;
};

// A basic encryption code (32). 65535 means not set.
struct EMG_Code {
  int32_t Code_N;
  int32_t Code_E;

  bool operator==(const EMG_Code&) const = default;
};

// An auto-repeater offset (250): the offset in MHz, 0 when the entry is empty.
using AutoRepFreq = double;

// An AES encryption key (255).
struct EMG_Code32 {
  uint8_t key_id;
  FixedText<64> EMG_Key;
  uint8_t aes_key_num;
  std::array<uint8_t, 30> reserved1;

  bool operator==(const EMG_Code32&) const = default;
};

// A GPS zone fence (32).
struct ZoneBarData {
  uint8_t BarMode;
  uint8_t BarZone;                  // position in the fence editor's zone selection list
  std::array<int16_t, 8> BarPos;    // latitude deg, min, 1/100 min, hemisphere; then longitude
  std::array<uint8_t, 6> reserved1;
  int32_t BarDistance;              // metres
  std::array<uint8_t, 32> reserved2;

  bool operator==(const ZoneBarData&) const = default;
};

// A roaming channel (250). It has no ID.
struct Wander_Channel {
  int16_t Valid;
  double RX_Freq;
  double TX_Freq;
  uint8_t CC;
  uint8_t Slot;
  FixedText<16> WCName;

  bool operator==(const Wander_Channel&) const = default;
};

// A roaming zone (64).
struct RomaZone {
  int16_t ID;
  int16_t Valid;
  FixedText<16> Name;
  int16_t RomaCH_Count;                   // 0..64 members
  std::array<int16_t, 64> RomaCH_Index;   // 0-based positions in WanderCHs
  std::array<uint8_t, 100> reserved1;

  bool operator==(const RomaZone&) const = default;
};

// Three lists of 256 entries carried as opaque content.
struct List44Data {
  int16_t ID;
  int16_t Valid;
  std::array<uint8_t, 40> Body;

  bool operator==(const List44Data&) const = default;
};

// A list of 50,000 entries carried as opaque content. ID is 32-bit here.
struct List52Data {
  int32_t ID;
  int16_t Valid;
  std::array<uint8_t, 40> Body;

  bool operator==(const List52Data&) const = default;
};

// A one-dimensional byte array of variable length held in fixed room, as the older file
// layout stores it: the number of dimensions (0: no array, 1: one), the lower bound and the
// element count, then the elements. Room for at most N elements.
template <std::size_t N>
struct VarByteArray {
  int16_t Dims;
  int32_t LBound;
  int32_t Count;                    // 0..N elements in use
  std::array<uint8_t, N> Elements;

  static constexpr std::size_t capacity() { return N; }
  bool operator==(const VarByteArray&) const = default;
};

// The companion of a List52Data entry (same position): a 16-bit value and a byte array that
// travels with the entry.
inline constexpr std::size_t kList52ExtCapacity = 256;
struct List52Ext {
  int16_t Value;
  VarByteArray<kList52ExtCapacity> Bytes;

  bool operator==(const List52Ext&) const = default;
};

// ======================================================================================
// Settings records
// ======================================================================================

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

// An entry of the digital APRS receive list.
struct DigiAprsEntry {
  int16_t ID;
  FixedText<6> CallSign;
  int16_t Type;

  bool operator==(const DigiAprsEntry&) const = default;
};

// The APRS settings, AprsData.
struct APRS_Information {
  int16_t AprsUpDate;
  double AprsTxFreq;        // MHz
  int16_t AprsTxDelay;
  int16_t AprsTxCdt;
  int16_t AprsCtc;
  int16_t AprsDcs;          // coded as ChannelData::Dec_DCS
  int16_t AprsTxSpace;
  int16_t AprsFixTime;
  int16_t AprsBeep;
  int16_t FixPoinsion;
  int16_t LatiDegree;
  int16_t LatiMinInt;
  int16_t LatiMinMark;
  int16_t LatiKind;
  int16_t LongtiDegree;
  int16_t LongtiMinInt;
  int16_t LongtiMinMark;
  int16_t LongtiKind;
  FixedText<6> DestAdd;
  int16_t DestId;
  FixedText<6> SourceAdd;
  int16_t SourceId;
  FixedText<20> GateAdd;    // path, characters 1..20
  FixedText<1> GpsTable;
  FixedText<1> GpsIcon;
  FixedText<60> AprsTxText;
  uint8_t AprsTxPower;
  uint8_t AprsPrewave;
  uint8_t AprsUpKind;
  uint8_t DigiAprsUpDate;
  uint8_t DigiUpNum;
  std::array<int16_t, 8> DigiUpChan;
  int32_t DigiUpId;
  uint8_t DigiUpAttr;
  uint8_t AprsRoamSet;
  std::array<uint8_t, 8> DigiAprsSlot;
  uint8_t AprsBsEnWait;
  std::array<int32_t, 8> DigiUpId1;
  std::array<uint8_t, 8> DigiUpAttr1;
  std::array<uint8_t, 2> reserved1;
  std::array<DigiAprsEntry, 32> DigiAprsList;
  FixedText<36> PathExt;    // path, characters 21..56
  int16_t AprsExtSel1;
  int32_t Altitude;
  uint8_t AprsExtFlag1;
  uint8_t AprsExtFlag2;
  uint8_t AprsExtFlag3;
  uint8_t AprsExtFlag4;
  uint8_t AprsExtFlag5;
  uint8_t AprsExtFlag6;
  uint8_t AprsExtFlag7;
  uint8_t AprsExtFlag8;
  uint8_t AprsExtFlag9;
  uint8_t AprsExtSel2;
  uint8_t AltitudeUnit;     // altitude unit selection
  uint8_t AprsExtSel3;
  std::array<double, 8> AprsExtFreq;   // MHz
  std::array<uint8_t, 24> reserved2;

  bool operator==(const APRS_Information&) const = default;
};

// ======================================================================================
// Signalling, alarm and one-touch groups
// ======================================================================================

// A 5-tone info (decode) code.
struct Tone5Infomation2 {
  uint8_t CodeType;
  uint8_t UncodeAck;
  uint8_t ToneCount;        // at most 13
  FixedText<13> Tones;      // "0".."9", "A".."F"; "E" repeats the tone before
  FixedText<16> ToneShow;
  std::array<uint8_t, 16> reserved1;

  bool operator==(const Tone5Infomation2&) const = default;
};

// A 5-tone encode ID, or the start or end code.
struct Tone5Info {
  int16_t ID;               // 1..100 (start and end code: not used)
  int16_t Valid;
  uint8_t CodeType;
  uint8_t ToneSet;
  uint8_t ToneCount;        // at most 40
  uint8_t ToneLong;         // 30..100
  FixedText<40> Tones;
  FixedText<8> ToneShow;
  std::array<uint8_t, 16> reserved1;

  bool operator==(const Tone5Info&) const = default;
};

// The 5-tone settings group, Tone5SetData. The oldest sibling model's record of the group
// (R610HB_Tone5Data, import/r610hb) begins with the same settings, at the same places
// (Ptt_ID .. UncodeTones2), and differs only after them.
struct Tone5Data {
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
  int16_t UncodeOptionBits;            // decoder options, bit i for option i (0..6)
  std::array<uint8_t, 8> reserved1;
  int16_t UncodeOptionFlag;
  std::array<Tone5Infomation2, 16> InfoCode;   // decode codes 1..16
  Tone5Info Tone5InfoStart;
  Tone5Info Tone5InfoEnd;
  std::array<Tone5Info, 100> Info;             // encode IDs 1..100
  std::array<int16_t, 16> CurTone5DefineTS;    // custom standard, digits 0..F, in 0.1 Hz

  bool operator==(const Tone5Data&) const = default;
};

// A DTMF code.
struct DTMFCode {
  FixedText<16> Code;       // "0".."9", "A".."D", "E" for *, "F" for #
  int16_t Length;           // number of digits; 0 = not in use

  bool operator==(const DTMFCode&) const = default;
};

// The DTMF settings group, DTMFSetData.
struct DTMFData {
  std::array<DTMFCode, 16> DTMFEncInfo;   // a channel's DTMFCode is a 0-based position here
  DTMFCode DTMFEncStart;
  DTMFCode DTMFEncEnd;
  DTMFCode DTMFKill;
  DTMFCode DTMFStun;
  int16_t InterCode;
  int16_t GroupCode;
  int16_t UncodeAck;
  int16_t DTMF_TM;
  int16_t EncodeDelay;
  int16_t DTMF_DECTM;
  FixedText<3> DTMFID;
  int16_t DTMF_Beep;
  int16_t DTMF_ENDTM;
  int16_t DTMF_LOCKOUTTM;
  int16_t DTMFSpeed;
  int16_t PTTID;
  int16_t D_Code;
  std::array<uint8_t, 12> reserved1;

  bool operator==(const DTMFData&) const = default;
};

// A 2-tone encode entry.
struct tone2inf {
  int16_t ID;               // 1..24
  int16_t Valid;
  double FirstTone;         // Hz
  double SecondTone;        // Hz
  FixedText<8> ToneShow;
  std::array<uint8_t, 16> reserved1;

  bool operator==(const tone2inf&) const = default;
};

// The 2-tone settings group, Tone2SetData.
struct Tone2Data {
  double Decode_FirstTone;  // Hz
  double Decode_SecondTone;
  uint8_t Decode_ACK;
  uint8_t Tone1;
  uint8_t Tone2;
  uint8_t LongTone;
  uint8_t Interval;
  uint8_t ResetTime;
  uint8_t Beep;
  uint8_t DecodeType;
  std::array<uint8_t, 16> reserved1;
  std::array<tone2inf, 24> Inf;   // encode entries 1..24; a channel's RPGRCODE_2T is a position here

  bool operator==(const Tone2Data&) const = default;
};

// A 2-tone decode entry (16, in Tone2_Decodes).
struct Tone2_Decode {
  int16_t ID;               // the entry's position 0..15 (not position + 1)
  int16_t Valid;
  double FirstTone;
  double SecondTone;
  uint8_t Decode_ACK;
  FixedText<16> ToneShow;
  std::array<uint8_t, 16> reserved1;

  bool operator==(const Tone2_Decode&) const = default;
};

// The alarm settings, AlertData.
struct alert_Information {
  int16_t AnaKind;
  int16_t ToneType;         // 1 DTMF, 2 5-tone
  int16_t Tone_ID;
  int16_t Time;
  int16_t Tx_Time;
  int16_t Rx_Time;
  int16_t AnaChan;          // 0-based position in CHs (an analog channel)
  int16_t Set1;
  int16_t Cycle;
  int16_t DigiKind;
  int16_t DigiChan;         // 0-based position in CHs (a digital channel)
  int16_t Digi_Time;
  int16_t Digi_Tx_Time;
  int16_t Digi_Rx_Time;
  int16_t Digi_Set;
  int16_t Digi_Cycle;
  int16_t AloneTime;
  int16_t AloneProTime;
  int16_t AloneAck;
  int16_t DigiAlarmRevEn;
  Contact AlarmContact;     // the digital alarm's contact: Call_Type, Name, City, Code, Ring used
  FixedText<250> SMS_Str;
  FixedText<250> D_Stun_Str;
  FixedText<250> D_Kill_Str;
  FixedText<250> D_Awake_Str;

  bool operator==(const alert_Information&) const = default;
};

// An analog quick call (the type name is spelled so).
struct QiuckCall {
  int16_t Kind;             // 0 none, 1 DTMF, 2 2-tone, 3 5-tone
  int16_t Call_ID;          // record number of the code in that signalling, 0 none

  bool operator==(const QiuckCall&) const = default;
};

// A status message.
struct StatusInformation {
  int16_t Valid;
  int16_t ID;               // 1..32
  FixedText<32> Content;

  bool operator==(const StatusInformation&) const = default;
};

// A one-touch key.
struct OneKeys {
  int16_t Kind;
  int16_t MenuType;
  int16_t CallAttr;         // 2: CallList names a digital contact
  int32_t CallList;         // record number 1..10,000 of Contacts, 0 none
  int16_t CallKind;         // 4 a prefabricated message, 6 a status message
  int16_t Content_ID;       // record number of the message or status, 0 none
  int16_t Call_ID_Index;    // working field, -1 when not set
  int16_t Content_Index;    // working field, -1 when not set

  bool operator==(const OneKeys&) const = default;
};

// The settings record DataHead: the data header followed by the signalling groups, the
// optional settings, the alarm settings and the one-touch group. The file layer treats it
// as one record; everything else addresses the groups by their names.
struct DataHeadRecord {
  FixedText<8> Model;       // "R440MB" for this program's own data
  int16_t Band;             // band mode 0..18
  FixedText<4> Version;     // "V110"
  Tone5Data Tone5SetData;
  DTMFData DTMFSetData;
  Tone2Data Tone2SetData;
  Option OptionData;
  alert_Information AlertData;
  std::array<QiuckCall, 4> QuickCallList;
  std::array<StatusInformation, 32> StatusInfoList;
  std::array<OneKeys, 24> OneKeyList;

  bool operator==(const DataHeadRecord&) const = default;
};

// ======================================================================================
// Radio information (not part of the codeplug)
// ======================================================================================

// The dealer and factory information read from the radio (ModEMG::EMGData).
// RadioInfoModel and RadioInfoText5 take texts of any length in the program; the radio
// gives at most 7 and 4 characters for them, so they hold up to 16 here.
struct RadioInformation {
  int16_t RadioInfoBand;             // band mode index
  FixedText<16> RadioInfoText1;      // serial number
  FixedText<16> RadioInfoText2;      // maintained date
  FixedText<16> RadioInfoText3;      // production date
  FixedText<80> RadioInfoText4;      // maintenance reason
  FixedText<16> RadioInfoModel;      // model text
  FixedText<16> RadioInfoText5;      // area code
  FixedText<8> RadioInfoText6;       // manufacture code
  int32_t RadioInfoValue;            // information number
  FixedText<16> RadioInfoText7;      // dealer code
  FixedText<16> RadioInfoText8;      // stock date
  FixedText<16> RadioInfoText9;      // sell date
  FixedText<16> RadioInfoText10;     // seller

  bool operator==(const RadioInformation&) const = default;
};

// ======================================================================================

#define HV_RECORD_CHECK(R)                                                           \
  static_assert(std::is_trivially_copyable_v<R>, #R " must be trivially copyable");  \
  static_assert(std::is_standard_layout_v<R>, #R " must have standard layout");      \
  static_assert(std::is_aggregate_v<R>, #R " must stay an aggregate")
HV_RECORD_CHECK(ChannelData);
HV_RECORD_CHECK(SelfCodeData);
HV_RECORD_CHECK(Zone);
HV_RECORD_CHECK(ScanList);
HV_RECORD_CHECK(CommunicationUnit);
HV_RECORD_CHECK(Contact);
HV_RECORD_CHECK(GCall_List);
HV_RECORD_CHECK(SMSData);
HV_RECORD_CHECK(Fmdata);
HV_RECORD_CHECK(AMData);
HV_RECORD_CHECK(EMG_Code);
HV_RECORD_CHECK(EMG_Code32);
HV_RECORD_CHECK(ZoneBarData);
HV_RECORD_CHECK(Wander_Channel);
HV_RECORD_CHECK(RomaZone);
HV_RECORD_CHECK(List44Data);
HV_RECORD_CHECK(List52Data);
HV_RECORD_CHECK(List52Ext);
HV_RECORD_CHECK(Option);
HV_RECORD_CHECK(Optional_Ex);
HV_RECORD_CHECK(ToneTip);
HV_RECORD_CHECK(Talk_Alias);
HV_RECORD_CHECK(DigiAprsEntry);
HV_RECORD_CHECK(APRS_Information);
HV_RECORD_CHECK(Tone5Infomation2);
HV_RECORD_CHECK(Tone5Info);
HV_RECORD_CHECK(Tone5Data);
HV_RECORD_CHECK(DTMFCode);
HV_RECORD_CHECK(DTMFData);
HV_RECORD_CHECK(tone2inf);
HV_RECORD_CHECK(Tone2Data);
HV_RECORD_CHECK(Tone2_Decode);
HV_RECORD_CHECK(alert_Information);
HV_RECORD_CHECK(QiuckCall);
HV_RECORD_CHECK(StatusInformation);
HV_RECORD_CHECK(OneKeys);
HV_RECORD_CHECK(DataHeadRecord);
HV_RECORD_CHECK(RadioInformation);
#undef HV_RECORD_CHECK
