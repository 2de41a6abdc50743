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
#include <span>
#include <vector>

#include "file/data_stream.h"
#include "file/stream_sections.h"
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

// ---- the rows, over any record of the same members -----------------------------------------

namespace Shared {

using Mod_FileVersion::Sections::GatedCode;
using Mod_FileVersion::Sections::Members;

// FLD(Record, member, form); B(Record, member) one byte, into a Byte or an Integer field.
#define HV_SIB_FLD HV_STREAM
#define HV_SIB_B(R, m) HV_STREAM(R, m, ::StoredForm::kB)

template <class C>
std::span<const Field> InfoCodeRows() {
  static const Field f[] = {HV_SIB_B(C, CodeType), HV_SIB_B(C, UncodeAck), HV_SIB_B(C, ToneCount),
                            HV_SIB_FLD(C, Tones, StoredForm::T(13)), HV_SIB_FLD(C, ToneShow, StoredForm::T(16))};
  return f;
}

// A 5-tone code: the start and end codes are a tone count, then the tones only when it is not 0.
template <class C>
const GatedCode& StartEndCode() {
  static const Field lead[] = {HV_SIB_B(C, ToneCount)};
  static const Field body[] = {HV_SIB_FLD(C, Tones, StoredForm::T(40)), HV_SIB_B(C, ToneSet), HV_SIB_B(C, ToneLong)};
  static const GatedCode g{lead, body};
  return g;
}
template <class C>
std::span<const Field> Tone5CodeRows() {
  static const Field f[] = {HV_SIB_B(C, CodeType),  HV_SIB_B(C, ToneSet),
                            HV_SIB_B(C, ToneCount), HV_SIB_B(C, ToneLong),
                            HV_SIB_FLD(C, Tones, StoredForm::T(40)), HV_SIB_FLD(C, ToneShow, StoredForm::T(8))};
  return f;
}

template <class C>
std::span<const Field> DtmfEntryRows() {
  static const Field f[] = {HV_SIB_B(C, Length), HV_SIB_FLD(C, Code, StoredForm::T(16))};
  return f;
}
// A DTMF code: a length, then the code only when it is not 0.
template <class C>
const GatedCode& DtmfGated() {
  static const Field lead[] = {HV_SIB_B(C, Length)};
  static const Field body[] = {HV_SIB_FLD(C, Code, StoredForm::T(16))};
  static const GatedCode g{lead, body};
  return g;
}
template <class D>
std::span<const Field> DtmfSettingRows() {
  static const Field f[] = {
      HV_SIB_B(D, InterCode), HV_SIB_B(D, GroupCode), HV_SIB_B(D, UncodeAck), HV_SIB_B(D, TM),
      HV_SIB_B(D, EncodeDelay), HV_SIB_B(D, DECTM), HV_SIB_FLD(D, ID, StoredForm::F(3)), HV_SIB_B(D, Beep),
      HV_SIB_B(D, ENDTM), HV_SIB_B(D, LOCKOUTTM), HV_SIB_B(D, Speed), HV_SIB_B(D, PTTID),
      HV_SIB_B(D, D_Code),
  };
  return f;
}

template <class T>
std::span<const Field> Tone2SettingRows() {
  static const Field f[] = {HV_SIB_B(T, Tone1),    HV_SIB_B(T, Tone2),     HV_SIB_B(T, LongTone),
                            HV_SIB_B(T, Interval), HV_SIB_B(T, ResetTime), HV_SIB_B(T, Beep)};
  return f;
}
template <class I>
std::span<const Field> Tone2CodeRows() {
  static const Field f[] = {HV_SIB_FLD(I, FirstTone, StoredForm::D(2, 1)), HV_SIB_FLD(I, SecondTone, StoredForm::D(2, 1)),
                            HV_SIB_FLD(I, ToneShow, StoredForm::T(8))};
  return f;
}

// A quick call: a kind, then the ID only when the kind is not 0.
template <class Q>
const GatedCode& QuickCall() {
  static const Field lead[] = {HV_SIB_B(Q, Kind)};
  static const Field body[] = {HV_SIB_FLD(Q, Call_ID, StoredForm::kI2)};
  static const GatedCode g{lead, body};
  return g;
}
template <class S>
std::span<const Field> StatusTextRows() {
  static const Field f[] = {HV_SIB_FLD(S, Content, StoredForm::T(32))};
  return f;
}

template <class Z>
const Members& ZoneMembers() {
  static const Field member[] = {HV_SIB_FLD(Z, CH_Index, StoredForm::kI2)};
  static const Members m{offsetof(Z, CHs), member, "Zone members", "more members than a zone holds"};
  return m;
}
template <class Z>
std::span<const Field> ZoneTailRows() {
  static const Field f[] = {HV_SIB_FLD(Z, CurWorkCH, StoredForm::kI2), HV_SIB_FLD(Z, CurWorkCH_Sub, StoredForm::kI2),
                            HV_SIB_FLD(Z, ZoneName, StoredForm::T(16))};
  return f;
}

template <class S>
std::span<const Field> ScanHeadRows() {
  static const Field f[] = {
      HV_SIB_FLD(S, Name, StoredForm::T(16)),          HV_SIB_B(S, Scn_Mode),          HV_SIB_B(S, Scn_PriorityCh),
      HV_SIB_FLD(S, Scn_PriorityCH1, StoredForm::kI2), HV_SIB_FLD(S, Scn_PriorityCH2, StoredForm::kI2),
      HV_SIB_B(S, Scn_RevertCh),                       HV_SIB_B(S, Scn_LookBackTimeA), HV_SIB_B(S, Scn_LookBackTimeB),
      HV_SIB_B(S, Scn_DropoutDelay),                   HV_SIB_B(S, Scn_DwellTime),
  };
  return f;
}
template <class S>
const Members& ScanMembers() {
  static const Field member[] = {HV_SIB_B(S, Zone_Index), HV_SIB_FLD(S, CH_Index, StoredForm::kI2)};
  static const Members m{offsetof(S, CHs), member, "Scan list members", "more members than a scan list holds"};
  return m;
}

template <class B>
std::span<const Field> AddressNameRows() {
  static const Field f[] = {HV_SIB_FLD(B, CBName, StoredForm::T(15))};
  return f;
}

template <class C>
std::span<const Field> ListedContactRows() {
  static const Field f[] = {
      HV_SIB_B(C, Call_Type),                    HV_SIB_FLD(C, Code, StoredForm::N(4)),
      HV_SIB_B(C, Ring),                         HV_SIB_FLD(C, Name, StoredForm::T(16)),
      HV_SIB_FLD(C, City, StoredForm::T(15)),    HV_SIB_FLD(C, CallSign, StoredForm::T(8)),
      HV_SIB_FLD(C, Prov, StoredForm::T(16)),    HV_SIB_FLD(C, Country, StoredForm::T(16)),
      HV_SIB_FLD(C, Remarks, StoredForm::T(16)),
  };
  return f;
}

template <class F>
std::span<const Field> FmRows() {
  static const Field f[] = {HV_SIB_B(F, Scan), HV_SIB_FLD(F, RxFre, StoredForm::D(2, 2))};
  return f;
}

template <class T>
std::span<const Field> Tone2DecodeRows() {
  static const Field f[] = {HV_SIB_FLD(T, FirstTone, StoredForm::D(2, 1)), HV_SIB_FLD(T, SecondTone, StoredForm::D(2, 1)),
                            HV_SIB_B(T, Decode_ACK), HV_SIB_FLD(T, ToneShow, StoredForm::T(16))};
  return f;
}

// APRS: the settings every layout stores first, from AprsUpDate to the beacon text.
template <class A>
std::span<const Field> AprsRows() {
  using StoredForm::D;
  using StoredForm::F;
  using StoredForm::T;
  static const Field f[] = {
      HV_SIB_B(A, AprsUpDate),    HV_SIB_FLD(A, AprsTxFreq, D(4, 5)), HV_SIB_B(A, AprsTxDelay),
      HV_SIB_B(A, AprsTxCdt),     HV_SIB_B(A, AprsCtc),               HV_SIB_FLD(A, AprsDcs, StoredForm::kI2),
      HV_SIB_B(A, AprsTxSpace),   HV_SIB_B(A, AprsFixTime),           HV_SIB_B(A, AprsBeep),
      HV_SIB_B(A, FixPoinsion),   HV_SIB_B(A, LatiDegree),            HV_SIB_B(A, LatiMinInt),
      HV_SIB_B(A, LatiMinMark),   HV_SIB_B(A, LatiKind),              HV_SIB_B(A, LongtiDegree),
      HV_SIB_B(A, LongtiMinInt),  HV_SIB_B(A, LongtiMinMark),         HV_SIB_B(A, LongtiKind),
      HV_SIB_FLD(A, DestAdd, T(6)), HV_SIB_B(A, DestId),              HV_SIB_FLD(A, SourceAdd, T(6)),
      HV_SIB_B(A, SourceId),      HV_SIB_FLD(A, GateAdd, T(20)),      HV_SIB_FLD(A, GpsTable, F(1)),
      HV_SIB_FLD(A, GpsIcon, F(1)), HV_SIB_FLD(A, AprsTxText, T(60)),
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

#undef HV_SIB_B
#undef HV_SIB_FLD

// The first APRS nodes of every sibling tree: the stored rows, then power and preamble.
template <class A>
std::span<const Field> AprsNodes() {
  static const std::vector<Field> f = [] {
    std::vector<Field> all(AprsRows<A>().begin(), AprsRows<A>().end());
    for (const Field& r : AprsRadioRows<A>()) all.push_back(r);
    return all;
  }();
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
template <class Z>
void ResetZone(Z& e, std::size_t slot) {
  Number(e, slot);
  e.CHs = 0;
  e.CH_Index.fill(-1);
  e.CurWorkCH = 0;
  e.CurWorkCH_Sub = 1;
  e.ZoneName.ClearNul();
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

template <class Z>
void ReadZones(StreamReader& r, int v, std::span<Z> zones) {
  ReadList(r, zones, ListSpec<Z>{{"Zones", 1, false, 0, 0}, ResetZone<Z>, true, {}, nullptr, &ZoneMembers<Z>(), ZoneTailRows<Z>()},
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
template <class T>
void ReadTone2Decodes(StreamReader& r, int v, std::span<T> decodes) {
  ReadList(r, decodes, ListSpec<T>{{"2-tone decodes", 1, false, 0, 0}, ResetTone2Decode<T>, true, Tone2DecodeRows<T>()}, v);
}

}  // namespace Shared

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
