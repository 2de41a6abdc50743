#pragma once
// The records and sections that the field streams of several sibling models lay out alike:
// the 5-tone codes, DTMF, 2-tone, alarm and one-touch settings, and the radio IDs, zones,
// scan lists, address book, contact list, FM channels, receive group lists, encryption codes,
// offsets, 2-tone decodes, prompt-tone steps, roaming lists and AES keys. Each section is
// described once here (a field table or a list rule with its reset) and read by one function;
// a group's stream calls them in its own order with its own sections in between. The tables
// are written over the record type, so a model that keeps its own records of the same members
// (the oldest sibling's, laid out as its raw files store them) reads them with the same rows.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "file/data_stream.h"
#include "file/stream_sections.h"
#include "import/sibling/sibling_readers.h"
#include "import/sibling/sibling_records.h"
#include "model/conversions.h"
#include "model/records/settings.h"
#include "platform/fixed_text.h"

namespace Sibling {

// ---- records -------------------------------------------------------------------------------

// The records the sibling files lay out as this program's own (their spare members stay 0): a
// 5-tone code (Info entries, InfoStart, InfoEnd), a DTMF code, a 2-tone code, a quick call and
// a status message.
using SiblingTone5Code = Tone5Info;
using SiblingDtmfCode = DTMFCode;
using SiblingTone2Inf = tone2inf;
using SiblingQCall = QiuckCall;
using SiblingSContent = StatusInformation;

// The head of a file's data: its model, band code and version.
struct SiblingHeader {
  FixedText<8> Model;
  int16_t Band;
  FixedText<4> Version;
};

// The 5-tone settings of every family but the oldest. PXTW5X files keep the decode tones of
// their older versions in UncodeTones, the second variant's files store Tone5Ext1, R150HB
// files the two bytes after the codes.
struct SiblingTone5 {
  uint8_t UncodeAck, UncodeToneSet, UncodeToneCount, UncodeToneLong;
  FixedText<6> UncodeTones;
  FixedText<7> UncodeTones2;
  uint8_t EncodeDelay, EndTM, LockOutTM, UncodeResetTime;
  int16_t FirstDelay, Beep, ANI_InterChar, StopTimeCode, StopTime, DecodeTime, FirstDelayAfterStop;
  int16_t Tone5Ext1;
  std::array<SiblingInfoCode, kInfoCodes> InfoCode;   // slots 1..16
  SiblingTone5Code InfoStart;
  SiblingTone5Code InfoEnd;
  std::array<SiblingTone5Code, 100> Info;             // slots 1..100
  std::array<int16_t, 16> DefineTS;                   // not in the streams
  int16_t ToneExt1283, ToneExt1294;
};

struct SiblingDtmf {
  std::array<SiblingDtmfCode, 16> EncInfo;   // slots 0..15
  SiblingDtmfCode EncStart, EncEnd, Kill, Stun;
  int16_t InterCode, GroupCode, UncodeAck, TM, EncodeDelay, DECTM;
  FixedText<3> ID;
  int16_t Beep, ENDTM, LOCKOUTTM, Speed, PTTID, D_Code;
};

struct SiblingTone2 {
  double Decode_FirstTone, Decode_SecondTone;   // not in the streams
  uint8_t Decode_ACK;
  uint8_t Tone1, Tone2, LongTone, Interval, ResetTime, Beep, DecodeType;
  std::array<SiblingTone2Inf, 24> Inf;   // slots 1..24
};

struct SiblingAlert {
  int16_t AnaKind, ToneType, Tone_ID, Time, Tx_Time, Rx_Time, AnaChan, Set, Cycle, DigiKind, DigiChan, Digi_Time,
      Digi_Tx_Time, Digi_Rx_Time, Digi_Set, Digi_Cycle, AloneTime, AloneProTime, AloneAck, DigiAlarmRevEn, CallType;
  int32_t CallCode;
};

// The quick calls, status messages and one-touch keys (Keys of them).
template <std::size_t Keys>
struct SiblingOneKeys {
  std::array<SiblingQCall, 4> Q_Call;
  std::array<SiblingSContent, 32> S_Content;
  std::array<SiblingOneKey, Keys> OneKeys;
};

struct SiblingPerson {
  int16_t ID, Valid;
  int32_t Code;
  int16_t CC;
  FixedText<26> Name;
};

struct SiblingZone {
  int16_t ID, Valid, CHs;
  std::array<int16_t, 250> CH_Index;   // -1 empty
  int16_t CurWorkCH, CurWorkCH_Sub;
  FixedText<16> ZoneName;
};

struct SiblingScan {
  int16_t ID, Valid;
  FixedText<16> Name;
  uint8_t Scn_Mode, Scn_PriorityCh;
  int16_t Scn_PriorityCH1, Scn_PriorityCH2;
  uint8_t Scn_RevertCh, Scn_LookBackTimeA, Scn_LookBackTimeB, Scn_DropoutDelay, Scn_DwellTime;
  int16_t CHs;
  std::array<int16_t, 50> Zone_Index;
  std::array<int16_t, 50> CH_Index;    // -1 empty
};

struct SiblingCB {
  int16_t ID, Valid;
  FixedText<14> CallID;   // the number as digits
  int16_t Num;            // its digits
  FixedText<15> CBName;
};

struct SiblingFM {
  int16_t ID, Valid, Scan;
  double RxFre;
};

struct SiblingGCall {
  int16_t ID, Valid;
  FixedText<35> G_Name;
  int16_t G_Count;
  std::array<int32_t, 64> ContactID;   // -1 empty
};

struct SiblingTone2Decode {
  int16_t ID, Valid;
  double FirstTone, SecondTone;
  uint8_t Decode_ACK;
  FixedText<16> ToneShow;
};

struct SiblingToneTipStep {
  int32_t Freq, Time;   // Hz, ms
};

struct SiblingToneTip {
  std::array<SiblingToneTipStep, 5> S, E, O;
};

struct SiblingWanderCh {
  int16_t Valid;
  double RX_Freq, TX_Freq;
  uint8_t CC, Slot;
  FixedText<16> WCName;
};

struct SiblingRomaZone {
  int16_t ID, Valid;
  FixedText<16> Name;
  int16_t RomaCH_Count;
  std::array<int16_t, 64> RomaCH_Index;   // -1 empty
};

struct SiblingAesKey {
  uint8_t key_id;
  FixedText<32> EMG_Key;   // a longer key of the file keeps its first 32 characters
  uint8_t aes_key_num;
};

// The first settings part of the PXTW5X and R150HB families, which their layouts store alike
// up to the call byte. AprsUpDate and AprsTxFreq are not in the streams; the tree shows them.
struct SiblingOption {
  int16_t Beep, DSP, KeyLock, AutoPowerOff, TOT, Language, StartDspSet, Password, Step, SQL1, SQL2,
      PowerSave, VOX, VOX_Delay, ScanType, MicLevel;
  std::array<int16_t, 10> PF_Keys;   // the tree names them PF1_S .. P2_L
  int16_t RMV1, RMV2, STE_Type, STE_Freq, GroupTalkHold, PersonTalkHold, PreWave, Preamble, Work_FMCH,
      FM_VFO, Work_Zone1, Work_Zone2, FM_En, Record_En, FailAlarm, MonType, Lightness, AutoBKLightTime, Gps,
      MsgRing, FreqDis, FmMon, MainState, SubMode, TBST, CallRing, TmZone, TalkTips, OverVoice, VoxHeadset;
  FixedText<14> Start_Char;
  FixedText<8> Password_Char;
  int16_t Voice_Note, SqOnVoice, IdleWait, MissCallFilter, Boot_Sound, TalkOverPoint, MaxVol;
  uint8_t DigiStunKillEn, RemoteMoniEn, GpsReplyEn, ContactOutSetEn;
  FixedText<14> Start_Char2;
  uint8_t PfLongTime, VolNoteEn, AutoRepeater, DigiMoni, AprsUpDate;
  double AprsTxFreq;
  uint8_t ManDownWait, AnaHoldTime, DateDisKind;
  // Scan edges in MHz, kept to their 10 Hz digits.
  std::array<double, 4> VfoScanFreq;
  uint8_t UhfAutoRep, VhfAutoRep, CurTalkPathHold, PriZoneA, PriZoneB, EnSoundEffect, MsgOacsuSet, DigiMoniCc,
      DigiMoniId, DigiMoniSlot, LastCallDis, EarMaxVol, GpsTextUsed, RecordDelay, CallModeDisKind;
  uint8_t BlueToothOn, MicInBlueTooth, SpkInBlueTooth, WtRecordNote, MeasurePeriod;
  uint8_t BhtMicGain, BhtSpkGain, ChanNumDisKind, MenuDisWorkContact, WanderPerod;
  // Bit 0 ForcedLock, 1 CallSignRedDis, 2 DisUnitSet, 3 Knob_Lock, 4 Keyboard_Lock,
  // 5 SideKey_Lock, 6 WorkCharDisColour, 7 WorkBackPic (the oldest layout: bits 6 and 7 the
  // auto-repeater setting).
  uint8_t LockBits;
  uint8_t WanderEffectWait;
  // Bit 0 TxLastCallDis, 1 SmsFormat, 4..7 KeyVoiceSet.
  uint8_t CallBits;
};

// An entry of the APRS list the R150HB families added later.
struct SiblingAprsExtEntry {
  int16_t Value;
  FixedText<6> Text;
  int16_t Value2;
};

// The APRS settings of every family but the oldest: PXTW5X files end with AnaAprsBusy, R150HB
// files go on with the fields named after the data version that brought them; the second
// hardware variant's files store no AnaAprsBusy and end with their own later fields.
struct SiblingAprs {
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
  int32_t AprsExt1268A;
  uint8_t AprsExt1268B;
  std::array<int32_t, 8> AprsExt1269A;
  std::array<uint8_t, 8> AprsExt1269B;
  uint8_t AprsExt1284;
  std::array<SiblingAprsExtEntry, 32> AprsExt1284List;
  FixedText<36> AprsExt1285;
  int16_t AprsExt1286A;
  int32_t AprsExt1286B;
  std::array<uint8_t, 9> AprsExt1287;
  uint8_t AprsExt1288, AprsExt1290;
  std::array<double, 8> AprsExt1293;
  std::array<int32_t, 8> DigiUpReserved;   // read past: no setting of this program takes them
  std::array<uint8_t, 8> DigiUpAttr1;
  uint8_t AprsExt1;
  FixedText<36> AprsExtText;
  int16_t AprsExt2;
  int32_t AprsExt3;
};

// The tables every family's file holds alike; a group's aggregate of records derives from it
// and adds its own.
struct SiblingTables {
  std::array<SiblingScan, 250> Scans;
  std::array<SiblingCB, 128> CBs;
  std::array<SiblingContact, kContacts> Contacts;
  std::array<SiblingFM, 101> FMDadas;
  std::array<SiblingGCall, 250> GCall_List;
  std::array<SiblingEmgCode, kEmgCodes> EMG_Codes;
  std::array<double, kAutoRepFreqs> AutoRepFreqs;
  std::array<SiblingTone2Decode, 16> Tone2_Decodes;
  FixedText<32> GpsExampleText;
  std::array<SiblingWanderCh, 250> Wander_CHs;
  std::array<SiblingRomaZone, 64> RomaZones;
};

// The records of a file of the PXTW5X layouts or of the second hardware variant's, in the
// sections both name alike: the tables every family holds, and the header, signalling,
// settings, one-touch keys, channels, radio IDs, zones, prepared messages, prompt-tone steps,
// APRS settings and AES keys, for a group that keeps its own Header, Option, OneKey and
// PreSMS records. A group's aggregate derives from it and adds its own sections.
template <class Header, class Option, class OneKey, class PreSMS>
struct SiblingFileOf : SiblingTables {
  Header Head;
  SiblingTone5 Tone5Set;
  SiblingDtmf DTMF;
  SiblingTone2 Tone2Set;
  Option Opt;
  SiblingAlert AlertSet;
  OneKey OneKeySet;
  std::array<SiblingChannel, kChannels> Channel;
  std::array<SiblingPerson, 250> Person;
  std::array<SiblingZone, 250> Zones;
  std::array<PreSMS, 100> PreSMSs;
  SiblingToneTip Opt_ToneTip;
  SiblingAprs APRS;
  std::array<SiblingAesKey, 255> EMG_Code32s;
};

// ---- the rows, over any record of the same members -----------------------------------------

namespace Shared {

using Mod_FileVersion::Sections::GatedCode;
using Mod_FileVersion::Sections::Members;

// One table of several, in turn (a section whose parts other sections share).
inline std::vector<Field> Joined(std::initializer_list<std::span<const Field>> parts) {
  std::vector<Field> all;
  for (std::span<const Field> p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// HV_STREAM(Record, member, form); HV_STREAM_BYTE(Record, member) one byte, into a Byte or an Integer field.

template <class C>
std::span<const Field> InfoCodeRows() {
  static const Field f[] = {HV_STREAM_BYTE(C, CodeType), HV_STREAM_BYTE(C, UncodeAck), HV_STREAM_BYTE(C, ToneCount),
                            HV_STREAM(C, Tones, StoredForm::ZeroEndedText(13)), HV_STREAM(C, ToneShow, StoredForm::ZeroEndedText(16))};
  return f;
}

// A 5-tone code: the start and end codes are a tone count, then the tones only when it is not 0.
template <class C>
const GatedCode& StartEndCode() {
  static const Field lead[] = {HV_STREAM_BYTE(C, ToneCount)};
  static const Field body[] = {HV_STREAM(C, Tones, StoredForm::ZeroEndedText(40)), HV_STREAM_BYTE(C, ToneSet),
                               HV_STREAM_BYTE(C, ToneLong)};
  static const GatedCode g{lead, body};
  return g;
}
template <class C>
std::span<const Field> Tone5CodeRows() {
  static const Field f[] = {HV_STREAM_BYTE(C, CodeType),  HV_STREAM_BYTE(C, ToneSet),
                            HV_STREAM_BYTE(C, ToneCount), HV_STREAM_BYTE(C, ToneLong),
                            HV_STREAM(C, Tones, StoredForm::ZeroEndedText(40)), HV_STREAM(C, ToneShow, StoredForm::ZeroEndedText(8))};
  return f;
}

// The 5-tone settings every layout stores first: the decoder's acknowledgement and tones.
template <class T>
std::span<const Field> Tone5LeadRows() {
  static const Field f[] = {HV_STREAM_BYTE(T, UncodeAck), HV_STREAM_BYTE(T, UncodeToneSet),
                            HV_STREAM_BYTE(T, UncodeToneCount), HV_STREAM_BYTE(T, UncodeToneLong)};
  return f;
}
// The 5-tone times every layout stores after the radio's own ID.
template <class T>
std::span<const Field> Tone5TimeRows() {
  static const Field f[] = {
      HV_STREAM_BYTE(T, EncodeDelay), HV_STREAM_BYTE(T, EndTM),         HV_STREAM_BYTE(T, LockOutTM),
      HV_STREAM_BYTE(T, UncodeResetTime), HV_STREAM_BYTE(T, FirstDelay), HV_STREAM_BYTE(T, Beep),
      HV_STREAM_BYTE(T, ANI_InterChar), HV_STREAM_BYTE(T, StopTimeCode), HV_STREAM_BYTE(T, StopTime),
      HV_STREAM_BYTE(T, DecodeTime), HV_STREAM_BYTE(T, FirstDelayAfterStop),
  };
  return f;
}
// The radio's own 5-tone ID in the newer files: seven bytes.
template <class T>
std::span<const Field> Tone5IdRows() {
  static const Field f[] = {HV_STREAM(T, UncodeTones2, StoredForm::ZeroEndedText(7))};
  return f;
}

template <class C>
std::span<const Field> DtmfEntryRows() {
  static const Field f[] = {HV_STREAM_BYTE(C, Length), HV_STREAM(C, Code, StoredForm::ZeroEndedText(16))};
  return f;
}
// A DTMF code: a length, then the code only when it is not 0.
template <class C>
const GatedCode& DtmfGated() {
  static const Field lead[] = {HV_STREAM_BYTE(C, Length)};
  static const Field body[] = {HV_STREAM(C, Code, StoredForm::ZeroEndedText(16))};
  static const GatedCode g{lead, body};
  return g;
}
template <class D>
std::span<const Field> DtmfSettingRows() {
  static const Field f[] = {
      HV_STREAM_BYTE(D, InterCode), HV_STREAM_BYTE(D, GroupCode), HV_STREAM_BYTE(D, UncodeAck), HV_STREAM_BYTE(D, TM),
      HV_STREAM_BYTE(D, EncodeDelay), HV_STREAM_BYTE(D, DECTM), HV_STREAM(D, ID, StoredForm::ZeroPaddedText(3)),
      HV_STREAM_BYTE(D, Beep),
      HV_STREAM_BYTE(D, ENDTM), HV_STREAM_BYTE(D, LOCKOUTTM), HV_STREAM_BYTE(D, Speed), HV_STREAM_BYTE(D, PTTID),
      HV_STREAM_BYTE(D, D_Code),
  };
  return f;
}

template <class T>
std::span<const Field> Tone2SettingRows() {
  static const Field f[] = {HV_STREAM_BYTE(T, Tone1),    HV_STREAM_BYTE(T, Tone2),     HV_STREAM_BYTE(T, LongTone),
                            HV_STREAM_BYTE(T, Interval), HV_STREAM_BYTE(T, ResetTime), HV_STREAM_BYTE(T, Beep)};
  return f;
}
template <class I>
std::span<const Field> Tone2CodeRows() {
  static const Field f[] = {HV_STREAM(I, FirstTone, StoredForm::ScaledDecimal(2, 1)), HV_STREAM(I, SecondTone, StoredForm::ScaledDecimal(2, 1)),
                            HV_STREAM(I, ToneShow, StoredForm::ZeroEndedText(8))};
  return f;
}

// A quick call: a kind, then the ID only when the kind is not 0.
template <class Q>
const GatedCode& QuickCall() {
  static const Field lead[] = {HV_STREAM_BYTE(Q, Kind)};
  static const Field body[] = {HV_STREAM(Q, Call_ID, StoredForm::kI2)};
  static const GatedCode g{lead, body};
  return g;
}
template <class S>
std::span<const Field> StatusTextRows() {
  static const Field f[] = {HV_STREAM(S, Content, StoredForm::ZeroEndedText(32))};
  return f;
}

template <class Z>
const Members& ZoneMembers() {
  static const Field member[] = {HV_STREAM(Z, CH_Index, StoredForm::kI2)};
  static const Members m{offsetof(Z, CHs), member, "Zone members", "more members than a zone holds"};
  return m;
}
template <class Z>
std::span<const Field> ZoneTailRows() {
  static const Field f[] = {HV_STREAM(Z, CurWorkCH, StoredForm::kI2), HV_STREAM(Z, CurWorkCH_Sub, StoredForm::kI2),
                            HV_STREAM(Z, ZoneName, StoredForm::ZeroEndedText(16))};
  return f;
}

template <class S>
std::span<const Field> ScanHeadRows() {
  static const Field f[] = {
      HV_STREAM(S, Name, StoredForm::ZeroEndedText(16)),          HV_STREAM_BYTE(S, Scn_Mode),
      HV_STREAM_BYTE(S, Scn_PriorityCh),
      HV_STREAM(S, Scn_PriorityCH1, StoredForm::kI2), HV_STREAM(S, Scn_PriorityCH2, StoredForm::kI2),
      HV_STREAM_BYTE(S, Scn_RevertCh),                       HV_STREAM_BYTE(S, Scn_LookBackTimeA),
      HV_STREAM_BYTE(S, Scn_LookBackTimeB),
      HV_STREAM_BYTE(S, Scn_DropoutDelay),                   HV_STREAM_BYTE(S, Scn_DwellTime),
  };
  return f;
}
template <class S>
const Members& ScanMembers() {
  static const Field member[] = {HV_STREAM_BYTE(S, Zone_Index), HV_STREAM(S, CH_Index, StoredForm::kI2)};
  static const Members m{offsetof(S, CHs), member, "Scan list members", "more members than a scan list holds"};
  return m;
}

template <class B>
std::span<const Field> AddressNameRows() {
  static const Field f[] = {HV_STREAM(B, CBName, StoredForm::ZeroEndedText(15))};
  return f;
}

template <class C>
std::span<const Field> ListedContactRows() {
  static const Field f[] = {
      HV_STREAM_BYTE(C, Call_Type),                    HV_STREAM(C, Code, StoredForm::UnsignedLE(4)),
      HV_STREAM_BYTE(C, Ring),                         HV_STREAM(C, Name, StoredForm::ZeroEndedText(16)),
      HV_STREAM(C, City, StoredForm::ZeroEndedText(15)),    HV_STREAM(C, CallSign, StoredForm::ZeroEndedText(8)),
      HV_STREAM(C, Prov, StoredForm::ZeroEndedText(16)),    HV_STREAM(C, Country, StoredForm::ZeroEndedText(16)),
      HV_STREAM(C, Remarks, StoredForm::ZeroEndedText(16)),
  };
  return f;
}

template <class F>
std::span<const Field> FmRows() {
  static const Field f[] = {HV_STREAM_BYTE(F, Scan), HV_STREAM(F, RxFre, StoredForm::ScaledDecimal(2, 2))};
  return f;
}

template <class T>
std::span<const Field> Tone2DecodeRows() {
  static const Field f[] = {HV_STREAM(T, FirstTone, StoredForm::ScaledDecimal(2, 1)), HV_STREAM(T, SecondTone, StoredForm::ScaledDecimal(2, 1)),
                            HV_STREAM_BYTE(T, Decode_ACK), HV_STREAM(T, ToneShow, StoredForm::ZeroEndedText(16))};
  return f;
}

// The head of a file's data.
template <class H>
std::span<const Field> HeaderRows() {
  static const Field f[] = {HV_STREAM(H, Model, StoredForm::ZeroPaddedText(8)), HV_STREAM(H, Band, StoredForm::kI2),
                            HV_STREAM(H, Version, StoredForm::ZeroPaddedText(4))};
  return f;
}

// The first settings part (SiblingOption) in the pieces the trees show apart: from Beep to
// MicLevel, the programmable keys, from RMV1 to DigiMoni, the three bytes from ManDownWait,
// the scan edges, from UhfAutoRep to WanderPerod, and the lock byte, WanderEffectWait and the
// call byte. `front` is the stored fields up to WanderPerod, `stored` all of them as the PXTW5X
// and R150HB layouts store them (the oldest layout stores its lock and call bytes otherwise).
struct OptionParts {
  std::span<const Field> head, keys, body, date, edges, late, bits, front, stored;
};
inline const OptionParts& OptionRows() {
  using O = SiblingOption;
  static const Field head[] = {
      HV_STREAM_BYTE(O, Beep),     HV_STREAM_BYTE(O, DSP),         HV_STREAM_BYTE(O, KeyLock),
      HV_STREAM_BYTE(O, AutoPowerOff),
      HV_STREAM_BYTE(O, TOT),      HV_STREAM_BYTE(O, Language),    HV_STREAM_BYTE(O, StartDspSet),
      HV_STREAM_BYTE(O, Password),
      HV_STREAM_BYTE(O, Step),     HV_STREAM_BYTE(O, SQL1),        HV_STREAM_BYTE(O, SQL2),
      HV_STREAM_BYTE(O, PowerSave),
      HV_STREAM_BYTE(O, VOX),      HV_STREAM_BYTE(O, VOX_Delay),   HV_STREAM_BYTE(O, ScanType),
      HV_STREAM_BYTE(O, MicLevel),
  };
  static const Field keys[] = {HV_STREAM_BYTE(O, PF_Keys)};
  static const Field body[] = {
      HV_STREAM_BYTE(O, RMV1), HV_STREAM_BYTE(O, RMV2), HV_STREAM_BYTE(O, STE_Type), HV_STREAM_BYTE(O, STE_Freq),
      HV_STREAM_BYTE(O, GroupTalkHold),
      HV_STREAM_BYTE(O, PersonTalkHold), HV_STREAM_BYTE(O, PreWave), HV_STREAM_BYTE(O, Preamble),
      HV_STREAM_BYTE(O, Work_FMCH),
      HV_STREAM_BYTE(O, FM_VFO), HV_STREAM_BYTE(O, Work_Zone1), HV_STREAM_BYTE(O, Work_Zone2), HV_STREAM_BYTE(O, FM_En),
      HV_STREAM_BYTE(O, Record_En), HV_STREAM_BYTE(O, FailAlarm), HV_STREAM_BYTE(O, MonType),
      HV_STREAM_BYTE(O, Lightness),
      HV_STREAM_BYTE(O, AutoBKLightTime), HV_STREAM_BYTE(O, Gps), HV_STREAM_BYTE(O, MsgRing),
      HV_STREAM_BYTE(O, FreqDis), HV_STREAM_BYTE(O, FmMon),
      HV_STREAM_BYTE(O, MainState), HV_STREAM_BYTE(O, SubMode), HV_STREAM_BYTE(O, TBST), HV_STREAM_BYTE(O, CallRing),
      HV_STREAM_BYTE(O, TmZone),
      HV_STREAM_BYTE(O, TalkTips), HV_STREAM_BYTE(O, OverVoice), HV_STREAM_BYTE(O, VoxHeadset),
      HV_STREAM(O, Start_Char, StoredForm::ZeroEndedText(14)), HV_STREAM(O, Password_Char, StoredForm::ZeroEndedText(8)),
      HV_STREAM_BYTE(O, Voice_Note), HV_STREAM_BYTE(O, SqOnVoice), HV_STREAM_BYTE(O, IdleWait),
      HV_STREAM_BYTE(O, MissCallFilter),
      HV_STREAM_BYTE(O, Boot_Sound), HV_STREAM_BYTE(O, TalkOverPoint), HV_STREAM_BYTE(O, MaxVol),
      HV_STREAM_BYTE(O, DigiStunKillEn), HV_STREAM_BYTE(O, RemoteMoniEn), HV_STREAM_BYTE(O, GpsReplyEn),
      HV_STREAM_BYTE(O, ContactOutSetEn),
      HV_STREAM(O, Start_Char2, StoredForm::ZeroEndedText(14)),
      HV_STREAM_BYTE(O, PfLongTime), HV_STREAM_BYTE(O, VolNoteEn), HV_STREAM_BYTE(O, AutoRepeater),
      HV_STREAM_BYTE(O, DigiMoni),
  };
  static const Field date[] = {HV_STREAM_BYTE(O, ManDownWait), HV_STREAM_BYTE(O, AnaHoldTime),
                               HV_STREAM_BYTE(O, DateDisKind)};
  static const Field edges[] = {HV_STREAM(O, VfoScanFreq, StoredForm::ScaledDecimal(4, 5))};
  static const Field late[] = {
      HV_STREAM_BYTE(O, UhfAutoRep), HV_STREAM_BYTE(O, VhfAutoRep), HV_STREAM_BYTE(O, CurTalkPathHold),
      HV_STREAM_BYTE(O, PriZoneA),
      HV_STREAM_BYTE(O, PriZoneB), HV_STREAM_BYTE(O, EnSoundEffect), HV_STREAM_BYTE(O, MsgOacsuSet),
      HV_STREAM_BYTE(O, DigiMoniCc),
      HV_STREAM_BYTE(O, DigiMoniId), HV_STREAM_BYTE(O, DigiMoniSlot), HV_STREAM_BYTE(O, LastCallDis),
      HV_STREAM_BYTE(O, EarMaxVol),
      HV_STREAM_BYTE(O, GpsTextUsed), HV_STREAM_BYTE(O, RecordDelay), HV_STREAM_BYTE(O, CallModeDisKind),
      HV_STREAM(O, BlueToothOn, StoredForm::kB, 1232), HV_STREAM(O, MicInBlueTooth, StoredForm::kB, 1232),
      HV_STREAM(O, SpkInBlueTooth, StoredForm::kB, 1232), HV_STREAM(O, WtRecordNote, StoredForm::kB, 1232),
      HV_STREAM(O, MeasurePeriod, StoredForm::kB, 1235, 5),
      HV_STREAM(O, BhtMicGain, StoredForm::kB, 1236), HV_STREAM(O, BhtSpkGain, StoredForm::kB, 1236), HV_STREAM(O, ChanNumDisKind, StoredForm::kB, 1236),
      HV_STREAM(O, MenuDisWorkContact, StoredForm::kB, 1236), HV_STREAM(O, WanderPerod, StoredForm::kB, 1236),
  };
  static const Field bits[] = {HV_STREAM(O, LockBits, StoredForm::kB, 1237),
                               HV_STREAM(O, WanderEffectWait, StoredForm::kB, 1237),
                               HV_STREAM(O, CallBits, StoredForm::kB, 1238)};
  static const std::vector<Field> front = Joined({head, keys, body, date, edges, late});
  static const std::vector<Field> stored = Joined({front, bits});
  static const OptionParts parts{head, keys, body, date, edges, late, bits, front, stored};
  return parts;
}

// The example text of the GPS messages, over the text itself.
inline std::span<const Field> GpsExampleTextRows() {
  static const Field f[] = {StoredForm::Stream(StoredForm::Describe<FixedText<32>>::Make("GpsExampleText", 0), StoredForm::ZeroEndedText(32))};
  return f;
}

// A channel entry after its index: the settings every layout stores first, from RX_Fre to
// R2ToneDecGroup. The contact (Call_ID) is two bytes with the top bit clear, except in the
// oldest layout, which stores it signed (`callId`).
template <class C, StoredForm::FormSpec callId = StoredForm::UnsignedLE(2)>
std::span<const Field> ChannelRows() {
  static const Field f[] = {
      HV_STREAM(C, RX_Fre, StoredForm::ScaledDecimal(4, 5)), HV_STREAM_BYTE(C, Dup), HV_STREAM(C, Offset_Fre, StoredForm::ScaledDecimal(4, 5)),
      HV_STREAM_BYTE(C, Type), HV_STREAM_BYTE(C, Power), HV_STREAM_BYTE(C, WN), HV_STREAM_BYTE(C, Invert),
      HV_STREAM_BYTE(C, OVIE),
      HV_STREAM_BYTE(C, OacsuSet), HV_STREAM_BYTE(C, TalkAround), HV_STREAM_BYTE(C, Dec_Type),
      HV_STREAM_BYTE(C, Dec_CTCSS),
      HV_STREAM(C, Dec_DCS, StoredForm::kI2), HV_STREAM_BYTE(C, Enc_Type), HV_STREAM_BYTE(C, Enc_CTCSS),
      HV_STREAM(C, Enc_DCS, StoredForm::kI2),
      HV_STREAM(C, Define_CTCSS, StoredForm::kI2), HV_STREAM(C, Call_ID, callId),
      HV_STREAM_BYTE(C, Own_ID), HV_STREAM_BYTE(C, Ptt_ID), HV_STREAM_BYTE(C, RepLock), HV_STREAM_BYTE(C, SQLCON),
      HV_STREAM_BYTE(C, ScanList),
      HV_STREAM_BYTE(C, GroupID), HV_STREAM_BYTE(C, RPGA), HV_STREAM_BYTE(C, RPGRCODE_2T),
      HV_STREAM_BYTE(C, RPGRCODE_5T),
      HV_STREAM_BYTE(C, DTMFCode), HV_STREAM_BYTE(C, CC), HV_STREAM_BYTE(C, Slot), HV_STREAM_BYTE(C, TDMA),
      HV_STREAM_BYTE(C, TRUNK),
      HV_STREAM_BYTE(C, BS_Mode), HV_STREAM_BYTE(C, EMG_Key), HV_STREAM_BYTE(C, Alone), HV_STREAM_BYTE(C, EMG_Kind),
      HV_STREAM(C, Name, StoredForm::ZeroEndedText(16)), HV_STREAM_BYTE(C, R2ToneDecGroup),
  };
  return f;
}
// The PXTW5X and R150HB families' channel bytes after them, up to roam_forbid, each from the
// data version that brought it.
template <class C>
std::span<const Field> ChannelLaterRows() {
  static const Field f[] = {
      HV_STREAM(C, link_measure, StoredForm::kB, 1237), HV_STREAM(C, simplex, StoredForm::kB, 1238),
      HV_STREAM(C, AprsUpDate, StoredForm::kB, 1242),   HV_STREAM(C, DigiAprsUpDate, StoredForm::kB, 1242),
      HV_STREAM(C, AprsUpKind, StoredForm::kB, 1242),   HV_STREAM(C, DigiAprsUpNum, StoredForm::kB, 1242),
      HV_STREAM(C, Offset_Fre_Ex, StoredForm::kI2, 1245),
      HV_STREAM(C, CurRoamZone, StoredForm::kB, 1250),  HV_STREAM(C, Response, StoredForm::kB, 1252), HV_STREAM(C, roam_forbid, StoredForm::kB, 1258),
  };
  return f;
}

// APRS: the settings every layout stores first, from AprsUpDate to the beacon text.
template <class A>
std::span<const Field> AprsRows() {
  static const Field f[] = {
      HV_STREAM_BYTE(A, AprsUpDate),    HV_STREAM(A, AprsTxFreq, StoredForm::ScaledDecimal(4, 5)), HV_STREAM_BYTE(A, AprsTxDelay),
      HV_STREAM_BYTE(A, AprsTxCdt),     HV_STREAM_BYTE(A, AprsCtc),
      HV_STREAM(A, AprsDcs, StoredForm::kI2),
      HV_STREAM_BYTE(A, AprsTxSpace),   HV_STREAM_BYTE(A, AprsFixTime),           HV_STREAM_BYTE(A, AprsBeep),
      HV_STREAM_BYTE(A, FixPoinsion),   HV_STREAM_BYTE(A, LatiDegree),            HV_STREAM_BYTE(A, LatiMinInt),
      HV_STREAM_BYTE(A, LatiMinMark),   HV_STREAM_BYTE(A, LatiKind),              HV_STREAM_BYTE(A, LongtiDegree),
      HV_STREAM_BYTE(A, LongtiMinInt),  HV_STREAM_BYTE(A, LongtiMinMark),         HV_STREAM_BYTE(A, LongtiKind),
      HV_STREAM(A, DestAdd, StoredForm::ZeroEndedText(6)), HV_STREAM_BYTE(A, DestId),
      HV_STREAM(A, SourceAdd, StoredForm::ZeroEndedText(6)),
      HV_STREAM_BYTE(A, SourceId),      HV_STREAM(A, GateAdd, StoredForm::ZeroEndedText(20)),
      HV_STREAM(A, GpsTable, StoredForm::ZeroPaddedText(1)),
      HV_STREAM(A, GpsIcon, StoredForm::ZeroPaddedText(1)), HV_STREAM(A, AprsTxText, StoredForm::ZeroEndedText(60)),
  };
  return f;
}
// The beacon's power and preamble, which some layouts store right after and others only from
// data version `since` on.
template <class A, int since = StoredForm::kAlways>
std::span<const Field> AprsRadioRows() {
  static const Field f[] = {HV_STREAM(A, AprsTxPower, StoredForm::kB, since),
                            HV_STREAM(A, AprsPrewave, StoredForm::kB, since)};
  return f;
}

// The first APRS nodes of every sibling tree: the stored rows, then power and preamble.
template <class A>
std::span<const Field> AprsNodes() {
  static const std::vector<Field> f = Joined({AprsRows<A>(), AprsRadioRows<A>()});
  return f;
}

// A channel's digital APRS update is on or off; a file's larger value means on.
template <class C>
void ClampDigiAprsUpdate(C& c) {
  if (c.DigiAprsUpDate > 1) c.DigiAprsUpDate = 1;
}

// ---- the resets before a list's entries ---------------------------------------------------

// ID := slot + 1 and free.
template <class R>
void Number(R& e, std::size_t slot) {
  e.ID = static_cast<int16_t>(slot + 1);
  e.Valid = 0;
}
template <class C>
void ResetTone5Code(C& e, std::size_t slot) {
  Number(e, slot);
  e.CodeType = e.ToneSet = e.ToneCount = 0;
  e.ToneLong = 70;
  e.Tones.ClearNul();
}
template <class I>
void ResetTone2Code(I& e, std::size_t slot) {
  Number(e, slot);
  e.FirstTone = e.SecondTone = 0;
  e.ToneShow.ClearNul();
}
// A zone: free, no members, its first channels working, its name empty (BlankName: blanks, as
// the R150HB family's reader leaves it).
template <class Z, bool BlankName = false>
void ResetZone(Z& e, std::size_t slot) {
  Number(e, slot);
  e.CHs = 0;
  e.CH_Index.fill(-1);
  e.CurWorkCH = 0;
  e.CurWorkCH_Sub = 1;
  if constexpr (BlankName) e.ZoneName.ClearBlank();
  else e.ZoneName.ClearNul();
}
template <class S>
void ResetScan(S& e, std::size_t slot) {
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
}
template <class B>
void ResetAddress(B& e, std::size_t slot) {
  Number(e, slot);
  e.CallID.ClearNul();
  e.CBName.ClearNul();
  e.Num = 0;
}
// The number's digits are as many bytes as Num says. A count of 0 is the text reader's own
// complaint, after which it takes one byte.
template <class B>
void ReadAddressNumber(StreamReader& r, B& e, int) {
  e.Num = r.File_Get_Byte();
  r.File_Get_Byte_Data_Str(e.CallID, e.Num, 0);
}
// A channel: free, its contact and group list not yet looked up.
template <class C>
void ResetChannel(C& c, std::size_t slot) {
  Number(c, slot);
  c.Call_ID_Index = -1;
  c.GroupID_Index = -1;
}
// A prepared message: free, noted at its own slot.
template <class S>
void ResetMessage(S& e, std::size_t slot) {
  Number(e, slot);
  e.NoteAdd = static_cast<int16_t>(slot);
}
// A receive group list: free, no name, no members (the member array, which the layouts name
// their own ways, all -1).
template <class G, auto kMembers>
void ResetGroupList(G& g, std::size_t slot) {
  Number(g, slot);
  g.G_Name.ClearNul();
  g.G_Count = 0;
  (g.*kMembers).fill(-1);
}
template <class T>
void ResetTone2Decode(T& e, std::size_t slot) {
  e.ID = static_cast<int16_t>(slot);   // not slot + 1
  e.Valid = 0;
  e.FirstTone = e.SecondTone = 0;
  e.Decode_ACK = 0;
  e.ToneShow.ClearNul();
}

// ---- the sections ------------------------------------------------------------------------

// The decode codes (slots 1..16; the caller sets their defaults first), the start and end
// codes and the codes (slots 1..100, reset first).
template <class IC, class T5>
void Read5ToneCodes(StreamReader& r, int v, std::span<IC> infoCode, T5& start, T5& end, std::span<T5> info) {
  ReadList(r, infoCode, ListSpec<IC>{{"5-tone decode codes", 1, false, 1, 0}, nullptr, false, InfoCodeRows<IC>()}, v);
  Mod_FileVersion::Sections::ReadGated(r, StartEndCode<T5>(), &start, v);
  Mod_FileVersion::Sections::ReadGated(r, StartEndCode<T5>(), &end, v);
  ReadList(r, info, ListSpec<T5>{{"5-tone codes", 1, false, 1, 0}, ResetTone5Code<T5>, true, Tone5CodeRows<T5>()}, v);
}

// The radio's own 5-tone ID: seven bytes in the newer files; the older ones hold it in the six
// bytes of UncodeTones, which the newer field takes over.
template <class T>
void ReadTone5Id(StreamReader& r, int v, T& t, bool sevenBytes) {
  if (sevenBytes) {
    Mod_FileVersionFun::ReadFields(r, Tone5IdRows<T>(), &t, v);
    return;
  }
  static const Field old[] = {HV_STREAM(T, UncodeTones, StoredForm::ZeroEndedText(6))};
  Mod_FileVersionFun::ReadFields(r, old, &t, v);
  std::u16string id(ModShowFreFun::RTrimNulView(t.UncodeTones.raw()));
  id.push_back(u'\0');
  t.UncodeTones2.Set(id);
}

template <class D>
void ReadDtmf(StreamReader& r, int v, D& t) {
  using C = typename decltype(t.EncInfo)::value_type;
  ReadList(r, std::span<C>(t.EncInfo),
           ListSpec<C>{{"DTMF codes", 1, false, 0, 0}, [](C& e, std::size_t) { e.Length = 0; }, false,
                       DtmfEntryRows<C>()},
           v);
  for (C* c : {&t.EncStart, &t.EncEnd, &t.Kill, &t.Stun}) Mod_FileVersion::Sections::ReadGated(r, DtmfGated<C>(), c, v);
  Mod_FileVersionFun::ReadFields(r, DtmfSettingRows<D>(), &t, v);
}

template <class T>
void Read2Tone(StreamReader& r, int v, T& t) {
  using I = typename decltype(t.Inf)::value_type;
  Mod_FileVersionFun::ReadFields(r, Tone2SettingRows<T>(), &t, v);
  ReadList(r, std::span<I>(t.Inf), ListSpec<I>{{"2-tone codes", 1, false, 1, 0}, ResetTone2Code<I>, true, Tone2CodeRows<I>()},
           v);
}

// The quick calls and the status messages (reset first).
template <class Q, class S>
void ReadCallsAndTexts(StreamReader& r, int v, std::span<Q> calls, std::span<S> texts) {
  for (Q& q : calls) Mod_FileVersion::Sections::ReadGated(r, QuickCall<Q>(), &q, v);
  ReadList(r, texts,
           ListSpec<S>{{"Status messages", 1, false, 0, 0},
                       [](S& e, std::size_t slot) {
                         Number(e, slot);
                         e.Content.ClearNul();
                       },
                       true, StatusTextRows<S>()},
           v);
}

template <class Z, bool BlankNames = false>
void ReadZones(StreamReader& r, int v, std::span<Z> zones) {
  ReadList(r, zones,
           ListSpec<Z>{{"Zones", 1, false, 0, 0}, ResetZone<Z, BlankNames>, true, {}, nullptr, &ZoneMembers<Z>(),
                       ZoneTailRows<Z>()},
           v);
}
template <class S>
void ReadScans(StreamReader& r, int v, std::span<S> scans) {
  ReadList(r, scans,
           ListSpec<S>{{"Scan lists", 1, false, 0, 0}, ResetScan<S>, true, ScanHeadRows<S>(), nullptr, &ScanMembers<S>()}, v);
}
template <class B>
void ReadCBs(StreamReader& r, int v, std::span<B> book) {
  ReadList(r, book,
           ListSpec<B>{{"Address book", 1, false, 0, 0}, ResetAddress<B>, true, {}, ReadAddressNumber<B>, nullptr,
                       AddressNameRows<B>()},
           v);
}
template <class C>
void ReadListedContacts(StreamReader& r, int v, std::span<C> contacts) {
  ReadList(r, contacts, ListSpec<C>{{"Contacts", 2, true, 0, 0}, nullptr, true, ListedContactRows<C>()}, v);
}
template <class F>
void ReadFMs(StreamReader& r, int v, std::span<F> fms) {
  ReadList(r, fms,
           ListSpec<F>{{"FM channels", 1, false, 0, 0},
                       [](F& e, std::size_t slot) {
                         Number(e, slot);
                         e.Scan = 0;
                       },
                       true, FmRows<F>()},
           v);
}
// The radio IDs: the number, then the name, of 26 characters from data version LongNames on
// and 16 before.
template <class P, int LongNames = StoredForm::kAlways>
void ReadPersons(StreamReader& r, int v, std::span<P> list) {
  static const Field code[] = {HV_STREAM(P, Code, StoredForm::UnsignedLE(3))};
  ReadList(r, list,
           ListSpec<P>{{"Radio IDs", 1, false, 0, 0}, Number<P>, true, code,
                       [](StreamReader& r, P& e, int v) {
                         static const Field name[] = {HV_STREAM(P, Name, StoredForm::ZeroEndedText(26))};
                         static const Field oldName[] = {HV_STREAM(P, Name, StoredForm::ZeroEndedText(16))};
                         ReadFields(r, v >= LongNames ? std::span<const Field>(name) : std::span<const Field>(oldName),
                                    &e, v);
                       }},
           v);
}

template <class T>
void ReadTone2Decodes(StreamReader& r, int v, std::span<T> decodes) {
  ReadList(r, decodes, ListSpec<T>{{"2-tone decodes", 1, false, 0, 0}, ResetTone2Decode<T>, true, Tone2DecodeRows<T>()}, v);
}

}  // namespace Shared

// ---- the names the models give the shared records ------------------------------------------

// A model's records say `using namespace Sibling::RecordNames;` and so call the shared records
// by these names (a model's own record of a name hides the shared one). Some of the names are
// also those of this program's own records: a model's records name those by their shared
// names, so that no use inside the model is ambiguous.
namespace RecordNames {
using Header = SiblingHeader;
using Tone5 = SiblingTone5;
using Tone5Rec = SiblingTone5;
using OneKey = SiblingOneKeys<kOneKeys>;
using OneKeyRec = SiblingOneKeys<kOneKeys>;
using Sibling::SiblingContact;
using Sibling::SiblingEmgCode;
using Sibling::SiblingInfoCode;
using Sibling::SiblingOneKey;
using Tone5Code = SiblingTone5Code;
using DtmfCode = SiblingDtmfCode;
using Dtmf = SiblingDtmf;
using DTMFRec = SiblingDtmf;
using Tone2Inf = SiblingTone2Inf;
using Tone2 = SiblingTone2;
using Tone2Rec = SiblingTone2;
using Alert = SiblingAlert;
using OptionRec = SiblingOption;
using AlertCommon = SiblingAlert;
using QCall = SiblingQCall;
using SContent = SiblingSContent;
using Person = SiblingPerson;
using PC = SiblingPerson;
using Scan = SiblingScan;
using CB = SiblingCB;
using FM = SiblingFM;
using GCall = SiblingGCall;
using Wander_CH = SiblingWanderCh;
using Zone = SiblingZone;
using Tone2_Decode = SiblingTone2Decode;
using RomaZone = SiblingRomaZone;
using EMG_Code32 = SiblingAesKey;
using AesKey = SiblingAesKey;
using OptToneTip = SiblingToneTip;
using Channel = SiblingChannel;
using CH = SiblingChannel;
using CHCommon = SiblingChannel;
using AprsExtEntry = SiblingAprsExtEntry;
using Aprs = SiblingAprs;
using APRSCommon = SiblingAprs;
}  // namespace RecordNames

// ---- sections ------------------------------------------------------------------------------

// The decode codes (slots 1..16, their defaults first), the start and end codes (a tone
// count, then the tones only when it is not 0) and the codes (slots 1..100, reset first).
void Read5ToneCodes(StreamReader& r, int v, std::span<SiblingInfoCode, kInfoCodes> infoCode,
                    SiblingTone5Code& start, SiblingTone5Code& end, std::span<SiblingTone5Code> info);
// The codes (slots 0..15, lengths reset), the four special codes (a length, then the code
// only when it is not 0) and the settings.
void ReadDtmf(StreamReader& r, int v, SiblingDtmf& t);
// The settings and the codes (slots 1..24, reset first).
void Read2Tone(StreamReader& r, int v, SiblingTone2& t);
void ReadAlert(StreamReader& r, int v, SiblingAlert& a);
// The quick calls (a kind, then the ID only when the kind is not 0), the status messages
// (reset first) and the one-touch keys (their defaults first).
void ReadOneKey(StreamReader& r, int v, std::span<SiblingQCall, 4> calls, std::span<SiblingSContent, 32> texts,
                std::span<SiblingOneKey> keys);

void ReadZones(StreamReader& r, int v, std::span<SiblingZone> zones);
void ReadScans(StreamReader& r, int v, std::span<SiblingScan> scans);
// The address book: the number takes exactly its count of bytes.
void ReadCBs(StreamReader& r, int v, std::span<SiblingCB> book);
// The contact list in its listed form (the caller resets it).
void ReadListedContacts(StreamReader& r, int v, std::span<SiblingContact> contacts);
void ReadFMs(StreamReader& r, int v, std::span<SiblingFM> fms);
void ReadGCalls(StreamReader& r, int v, std::span<SiblingGCall> lists);
// Encryption codes and auto-repeater offsets, each after its defaults.
void ReadEmgCodes(StreamReader& r, int v, std::span<SiblingEmgCode, kEmgCodes> codes);
void ReadAutoRepFreqs(StreamReader& r, int v, std::span<double, kAutoRepFreqs> freqs);
void ReadTone2Decodes(StreamReader& r, int v, std::span<SiblingTone2Decode> decodes);
// The five steps of S, E and O, each a frequency and a time of two bytes.
void ReadToneTips(StreamReader& r, int v, SiblingToneTip& tips);
// One list of steps in that form (a model with further lists after O reads them so).
void ReadToneTipSteps(StreamReader& r, int v, std::span<SiblingToneTipStep> steps);
// The roaming zones (two-byte count and indices, reset first; the names stay as they are).
void ReadRomaZones(StreamReader& r, int v, std::span<SiblingRomaZone> zones);
// The PXTW5X and R150HB families' roaming zones: every file starts from free zones without
// members, which the files store from V1248 on.
void ReadLaterRomaZones(StreamReader& r, int v, std::span<SiblingRomaZone> zones);
// The same families' beacon power and preamble and their roaming channels (each after a
// two-byte index), all from V1233 on; every file starts from channels out of use.
void ReadWanderChannels(StreamReader& r, int v, SiblingAprs& a, std::span<SiblingWanderCh> list);
// The digital APRS settings after the roaming zones, from AprsUpKind to AnaAprsBusy, as the
// PXTW5X and R150HB families store them.
void ReadAprsDigital(StreamReader& r, int v, SiblingAprs& a);
// The data versions from which the last four fields of the APRS extension are in a stream
// (each family took them at its own).
struct AprsExtGates {
  int ext1287, ext1288, ext1290, ext1293;
};
// The APRS extension after AnaAprsBusy, AprsExt1268A .. AprsExt1293, as the R150HB and R620HB
// families store it.
void ReadAprsExtension(StreamReader& r, int v, SiblingAprs& a, const AprsExtGates& g);
// Every key in turn, without count or indices: the key in 64 bytes or 32, its ID and number.
void ReadAesKeys(StreamReader& r, int v, std::span<SiblingAesKey> keys, bool longKeys);

}  // namespace Sibling
