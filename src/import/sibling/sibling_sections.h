#pragma once
// The records and sections that the field streams of several sibling models lay out alike:
// the 5-tone codes, DTMF, 2-tone, alarm and one-touch settings, and the radio IDs, zones,
// scan lists, address book, contact list, FM channels, receive group lists, encryption codes,
// offsets, 2-tone decodes, prompt-tone steps, roaming lists and AES keys. Each section is
// described once here (a field table or a list rule with its reset) and read by one function;
// a group's stream calls them in its own order with its own sections in between.
#include <array>
#include <cstdint>
#include <span>

#include "file/data_stream.h"
#include "import/sibling/sibling_readers.h"
#include "import/sibling/sibling_records.h"
#include "platform/fixed_text.h"

namespace Sibling {

// ---- records -------------------------------------------------------------------------------

// A 5-tone code (Info entries, InfoStart, InfoEnd).
struct SiblingTone5Code {
  int16_t ID;
  int16_t Valid;
  uint8_t CodeType;
  uint8_t ToneSet;
  uint8_t ToneCount;
  uint8_t ToneLong;
  FixedText<40> Tones;
  FixedText<8> ToneShow;
};

struct SiblingDtmfCode {
  FixedText<16> Code;
  int16_t Length;
};

struct SiblingDtmf {
  std::array<SiblingDtmfCode, 16> EncInfo;   // slots 0..15
  SiblingDtmfCode EncStart, EncEnd, Kill, Stun;
  int16_t InterCode, GroupCode, UncodeAck, TM, EncodeDelay, DECTM;
  FixedText<3> ID;
  int16_t Beep, ENDTM, LOCKOUTTM, Speed, PTTID, D_Code;
};

struct SiblingTone2Inf {
  int16_t ID;
  int16_t Valid;
  double FirstTone;    // Hz
  double SecondTone;
  FixedText<8> ToneShow;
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

struct SiblingQCall {
  int16_t Kind;
  int16_t Call_ID;
};

struct SiblingSContent {
  int16_t Valid;
  int16_t ID;
  FixedText<32> Content;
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
// Every key in turn, without count or indices: the key in 64 bytes or 32, its ID and number.
void ReadAesKeys(StreamReader& r, int v, std::span<SiblingAesKey> keys, bool longKeys);

}  // namespace Sibling
