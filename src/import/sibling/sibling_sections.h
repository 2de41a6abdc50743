#pragma once
// The sections that the sibling streams of the fourth group hold alike, and the PXTW5X stream
// too: their records and their readers, each section described once. A group's stream runs
// these in its own order between the sections of its own.
#include <array>
#include <cstdint>
#include <span>

#include "file/data_stream.h"
#include "import/sibling/sibling_records.h"
#include "platform/fixed_text.h"

namespace Sibling {

using Mod_FileVersionFun::StreamReader;

// A 5-tone code (Info entries, InfoStart, InfoEnd).
struct Tone5Code {
  int16_t ID;
  int16_t Valid;
  uint8_t CodeType;
  uint8_t ToneSet;
  uint8_t ToneCount;
  uint8_t ToneLong;
  FixedText<40> Tones;
  FixedText<8> ToneShow;
};

struct DtmfCode {
  int16_t Length;
  FixedText<16> Code;
};

struct DtmfSettings {
  std::array<DtmfCode, 16> EncInfo;   // slots 0..15
  DtmfCode EncStart, EncEnd, Kill, Stun;
  int16_t InterCode, GroupCode, UncodeAck, TM, EncodeDelay, DECTM;
  FixedText<3> ID;
  int16_t Beep, ENDTM, LOCKOUTTM, Speed, PTTID, D_Code;
};

struct Tone2Inf {
  int16_t ID;
  int16_t Valid;
  double FirstTone;    // Hz
  double SecondTone;
  FixedText<8> ToneShow;
};

struct Tone2Settings {
  double Decode_FirstTone, Decode_SecondTone;
  uint8_t Decode_ACK, DecodeType;
  uint8_t Tone1, Tone2, LongTone, Interval, ResetTime, Beep;
  std::array<Tone2Inf, 24> Inf;   // slots 1..24
};

struct AlertSettings {
  int16_t AnaKind, ToneType, Tone_ID, Time, Tx_Time, Rx_Time, AnaChan, Set, Cycle, DigiKind, DigiChan, Digi_Time,
      Digi_Tx_Time, Digi_Rx_Time, Digi_Set, Digi_Cycle, AloneTime, AloneProTime, AloneAck, DigiAlarmRevEn, CallType;
  int32_t CallCode;
};

struct QCall {
  int16_t Kind;
  int16_t Call_ID;
};

struct SContent {
  int16_t Valid;
  int16_t ID;
  FixedText<32> Content;
};

struct OneKeySettings {
  std::array<QCall, 4> Q_Call;
  std::array<SContent, 32> S_Content;
  std::array<SiblingOneKey, kOneKeys> OneKeys;
};

struct PersonRec {
  int16_t ID, Valid;
  int32_t Code;
  int16_t CC;
  FixedText<26> Name;
};

struct ScanRec {
  int16_t ID, Valid;
  FixedText<16> Name;
  uint8_t Scn_Mode, Scn_PriorityCh;
  int16_t Scn_PriorityCH1, Scn_PriorityCH2;
  uint8_t Scn_RevertCh, Scn_LookBackTimeA, Scn_LookBackTimeB, Scn_DropoutDelay, Scn_DwellTime;
  int16_t CHs;
  std::array<int16_t, 50> Zone_Index;
  std::array<int16_t, 50> CH_Index;    // -1 empty
};

struct CBRec {
  int16_t ID, Valid;
  FixedText<14> CallID;
  int16_t Num;
  FixedText<15> CBName;
};

struct FMRec {
  int16_t ID, Valid, Scan;
  double RxFre;
};

struct GCallRec {
  int16_t ID, Valid;
  FixedText<35> G_Name;
  int16_t G_Count;
  std::array<int32_t, 64> ContactID;   // -1 empty
};

struct Tone2DecodeRec {
  int16_t ID, Valid;
  double FirstTone, SecondTone;
  uint8_t Decode_ACK;
  FixedText<16> ToneShow;
};

struct ToneTip {
  int32_t Freq, Time;
};

struct ToneTips {
  std::array<ToneTip, 5> S, E, O;
};

struct RomaZoneRec {
  int16_t ID, Valid;
  FixedText<16> Name;
  int16_t RomaCH_Count;
  std::array<int16_t, 64> RomaCH_Index;   // -1 empty
};

// ---- the sections --------------------------------------------------------------------------

// The 5-tone decode codes (with their defaults), the start and end codes, the codes 1..100.
void Read5ToneCodes(StreamReader& r, int v, std::span<SiblingInfoCode, kInfoCodes> infoCode, Tone5Code& start,
                    Tone5Code& end, std::span<Tone5Code> info);
void ReadDtmf(StreamReader& r, int v, DtmfSettings& t);
void Read2Tone(StreamReader& r, int v, Tone2Settings& t);
void ReadAlert(StreamReader& r, int v, AlertSettings& a);
void ReadOneKey(StreamReader& r, int v, OneKeySettings& k);
void ReadPersons(StreamReader& r, int v, std::span<PersonRec> list);   // names of 26 from V1255, 16 before
void ReadScans(StreamReader& r, int v, std::span<ScanRec> list);
void ReadCBs(StreamReader& r, int v, std::span<CBRec> list);
// The contact list: packed when packKind is 1, else listed.
void ReadContacts(StreamReader& r, int v, std::span<SiblingContact> list, int16_t packKind);
void ReadFMDadas(StreamReader& r, int v, std::span<FMRec> list);
void ReadGCalls(StreamReader& r, int v, std::span<GCallRec> list);
void ReadEmgCodes(StreamReader& r, int v, std::span<SiblingEmgCode, kEmgCodes> list);
void ReadAutoRepFreqs(StreamReader& r, int v, std::span<double, kAutoRepFreqs> list);
void ReadTone2Decodes(StreamReader& r, int v, std::span<Tone2DecodeRec> list);
void ReadToneTips(StreamReader& r, int v, ToneTips& t);
void ReadRomaZones(StreamReader& r, int v, std::span<RomaZoneRec> list);   // from V1248

}  // namespace Sibling
