#include "import/sibling/sibling_sections.h"

#include <cstddef>

#include "file/stream_sections.h"
#include "import/sibling/sibling_readers.h"
#include "model/stored_form.h"

namespace Sibling {

namespace {

using Mod_FileVersion::Sections::GatedCode;
using Mod_FileVersion::Sections::Members;
using Mod_FileVersion::Sections::ReadGated;
using Mod_FileVersionFun::ReadFields;
using StoredForm::D;
using StoredForm::Describe;
using StoredForm::F;
using StoredForm::kB;
using StoredForm::kI2;
using StoredForm::N;
using StoredForm::Stream;
using StoredForm::T;

// FLD(Record, member, form[, from[, absent]]); B(Record, member[, from[, absent]]) a byte.
// `from` is the first data version that holds the field.
#define FLD HV_STREAM
#define B(R, m, ...) HV_STREAM(R, m, kB __VA_OPT__(, ) __VA_ARGS__)

const Field kInfoCode[] = {B(SiblingInfoCode, CodeType), B(SiblingInfoCode, UncodeAck), B(SiblingInfoCode, ToneCount),
                           FLD(SiblingInfoCode, Tones, T(13)), FLD(SiblingInfoCode, ToneShow, T(16))};
const Field kToneCount[] = {B(Tone5Code, ToneCount)};
const Field kToneCodeBody[] = {FLD(Tone5Code, Tones, T(40)), B(Tone5Code, ToneSet), B(Tone5Code, ToneLong)};
const GatedCode kStartEndCode{kToneCount, kToneCodeBody};
const Field kInfo[] = {B(Tone5Code, CodeType), B(Tone5Code, ToneSet),        B(Tone5Code, ToneCount),
                       B(Tone5Code, ToneLong), FLD(Tone5Code, Tones, T(40)), FLD(Tone5Code, ToneShow, T(8))};

const Field kDtmfEntry[] = {B(DtmfCode, Length), FLD(DtmfCode, Code, T(16))};
const Field kDtmfLength[] = {B(DtmfCode, Length)};
const Field kDtmfCode[] = {FLD(DtmfCode, Code, T(16))};
const GatedCode kDtmfGated{kDtmfLength, kDtmfCode};
const Field kDtmfTail[] = {
    B(DtmfSettings, InterCode),   B(DtmfSettings, GroupCode), B(DtmfSettings, UncodeAck),    B(DtmfSettings, TM),
    B(DtmfSettings, EncodeDelay), B(DtmfSettings, DECTM),     FLD(DtmfSettings, ID, F(3)),   B(DtmfSettings, Beep),
    B(DtmfSettings, ENDTM),       B(DtmfSettings, LOCKOUTTM), B(DtmfSettings, Speed),        B(DtmfSettings, PTTID),
    B(DtmfSettings, D_Code),
};

const Field kTone2Head[] = {B(Tone2Settings, Tone1),    B(Tone2Settings, Tone2),     B(Tone2Settings, LongTone),
                            B(Tone2Settings, Interval), B(Tone2Settings, ResetTime), B(Tone2Settings, Beep)};
const Field kTone2Inf[] = {FLD(Tone2Inf, FirstTone, D(2, 1)), FLD(Tone2Inf, SecondTone, D(2, 1)),
                           FLD(Tone2Inf, ToneShow, T(8))};

const Field kAlert[] = {
    B(AlertSettings, AnaKind),        B(AlertSettings, ToneType),       B(AlertSettings, Tone_ID),
    B(AlertSettings, Time),           B(AlertSettings, Tx_Time),        B(AlertSettings, Rx_Time),
    FLD(AlertSettings, AnaChan, kI2), B(AlertSettings, Set),            B(AlertSettings, Cycle),
    B(AlertSettings, DigiKind),       FLD(AlertSettings, DigiChan, kI2), B(AlertSettings, Digi_Time),
    B(AlertSettings, Digi_Tx_Time),   B(AlertSettings, Digi_Rx_Time),   B(AlertSettings, Digi_Set),
    B(AlertSettings, Digi_Cycle),     B(AlertSettings, AloneTime),      B(AlertSettings, AloneProTime),
    B(AlertSettings, AloneAck),       B(AlertSettings, DigiAlarmRevEn), B(AlertSettings, CallType),
    FLD(AlertSettings, CallCode, N(4)),
};

const Field kQCallKind[] = {B(QCall, Kind)};
const Field kQCallId[] = {FLD(QCall, Call_ID, kI2)};
const GatedCode kQCall{kQCallKind, kQCallId};
const Field kSContent[] = {FLD(SContent, Content, T(32))};
const Field kOneKeys[] = {B(SiblingOneKey, Kind),     B(SiblingOneKey, MenuType), B(SiblingOneKey, CallAttr),
                          FLD(SiblingOneKey, CallList, N(2)), B(SiblingOneKey, CallKind),
                          B(SiblingOneKey, Content_ID)};

const Field kPersonCode[] = {FLD(PersonRec, Code, N(3))};
const Field kPersonName[] = {FLD(PersonRec, Name, T(26))};
const Field kPersonOldName[] = {FLD(PersonRec, Name, T(16))};

const Field kScanHead[] = {
    FLD(ScanRec, Name, T(16)),          B(ScanRec, Scn_Mode),               B(ScanRec, Scn_PriorityCh),
    FLD(ScanRec, Scn_PriorityCH1, kI2), FLD(ScanRec, Scn_PriorityCH2, kI2), B(ScanRec, Scn_RevertCh),
    B(ScanRec, Scn_LookBackTimeA),      B(ScanRec, Scn_LookBackTimeB),      B(ScanRec, Scn_DropoutDelay),
    B(ScanRec, Scn_DwellTime),
};
const Field kScanMember[] = {B(ScanRec, Zone_Index), FLD(ScanRec, CH_Index, kI2)};
const Members kScanMembers{offsetof(ScanRec, CHs), kScanMember, "Scan list members",
                           "more members than a scan list holds"};

const Field kCBName[] = {FLD(CBRec, CBName, T(15))};

const Field kListedContact[] = {
    B(SiblingContact, Call_Type),     FLD(SiblingContact, Code, N(4)),     B(SiblingContact, Ring),
    FLD(SiblingContact, Name, T(16)), FLD(SiblingContact, City, T(15)),    FLD(SiblingContact, CallSign, T(8)),
    FLD(SiblingContact, Prov, T(16)), FLD(SiblingContact, Country, T(16)), FLD(SiblingContact, Remarks, T(16)),
};

const Field kFm[] = {B(FMRec, Scan), FLD(FMRec, RxFre, D(2, 2))};

const Field kGCallHead[] = {FLD(GCallRec, G_Name, T(35))};
const Field kGCallMember[] = {FLD(GCallRec, ContactID, N(2))};
const Members kGCallMembers{offsetof(GCallRec, G_Count), kGCallMember, "Receive group list members",
                            "more members than a receive group list holds"};

const Field kEmgCode[] = {FLD(SiblingEmgCode, Code_N, N(2)), FLD(SiblingEmgCode, Code_E, N(2))};
const Field kAutoRepFreq[] = {Stream(Describe<double>::Make("AutoRepFreq", 0), D(3, 5))};
const Field kTone2Decode[] = {FLD(Tone2DecodeRec, FirstTone, D(2, 1)), FLD(Tone2DecodeRec, SecondTone, D(2, 1)),
                              B(Tone2DecodeRec, Decode_ACK), FLD(Tone2DecodeRec, ToneShow, T(16))};
const Field kToneTip[] = {FLD(ToneTip, Freq, N(2)), FLD(ToneTip, Time, N(2))};

const Field kRomaHead[] = {FLD(RomaZoneRec, Name, T(16))};
const Field kRomaMember[] = {B(RomaZoneRec, RomaCH_Index)};
const Members kRomaMembers{offsetof(RomaZoneRec, RomaCH_Count), kRomaMember, "Roaming zone members",
                           "more members than a roaming zone holds"};

#undef B
#undef FLD

template <class T, std::size_t N>
std::span<T> All(std::array<T, N>& a) {
  return std::span<T>(a);
}

// ID := slot + 1, free.
template <class R>
void Number(R& e, std::size_t slot) {
  e.ID = static_cast<int16_t>(slot + 1);
  e.Valid = 0;
}

const ListSpec<SiblingInfoCode> kInfoCodeList{{"5-tone decode codes", 1, false, 1, 0}, nullptr, false, kInfoCode};

const ListSpec<Tone5Code> kInfoList{{"5-tone codes", 1, false, 1, 0},
                                    [](Tone5Code& e, std::size_t slot) {
                                      Number(e, slot);
                                      e.CodeType = e.ToneSet = e.ToneCount = 0;
                                      e.ToneLong = 70;
                                      e.Tones.ClearBlank();
                                    },
                                    true, kInfo};

const ListSpec<DtmfCode> kEncInfoList{{"DTMF codes", 1, false, 0, 0},
                                      [](DtmfCode& e, std::size_t) { e.Length = 0; }, false, kDtmfEntry};

const ListSpec<Tone2Inf> kInfList{{"2-tone codes", 1, false, 1, 0},
                                  [](Tone2Inf& e, std::size_t slot) {
                                    Number(e, slot);
                                    e.FirstTone = e.SecondTone = 0;
                                    e.ToneShow.ClearBlank();
                                  },
                                  true, kTone2Inf};

const ListSpec<SContent> kSContentList{{"Status messages", 1, false, 0, 0},
                                       [](SContent& e, std::size_t slot) {
                                         Number(e, slot);
                                         e.Content.ClearBlank();
                                       },
                                       true, kSContent};

const ListSpec<SiblingOneKey> kOneKeyList{{"One-touch keys", 1, false, 0, 0}, nullptr, false, kOneKeys};

const ListSpec<PersonRec> kPersonList{{"Radio IDs", 1, false, 0, 0}, Number<PersonRec>, true, kPersonCode,
                                      [](StreamReader& r, PersonRec& e, int v) {
                                        ReadFields(r, v >= 1255 ? std::span<const Field>(kPersonName)
                                                                : std::span<const Field>(kPersonOldName),
                                                   &e, v);
                                      }};

const ListSpec<ScanRec> kScanList{{"Scan lists", 1, false, 0, 0},
                                  [](ScanRec& e, std::size_t slot) {
                                    Number(e, slot);
                                    e.CHs = 0;
                                    e.CH_Index.fill(-1);   // the zone indices stay as they are
                                    e.Name.ClearBlank();
                                    e.Scn_Mode = e.Scn_PriorityCh = 0;
                                    e.Scn_PriorityCH1 = e.Scn_PriorityCH2 = 0;
                                    e.Scn_RevertCh = 0;
                                    e.Scn_LookBackTimeA = 20;
                                    e.Scn_LookBackTimeB = 30;
                                    e.Scn_DropoutDelay = 31;
                                    e.Scn_DwellTime = 31;
                                  },
                                  true, kScanHead, nullptr, &kScanMembers};

const ListSpec<CBRec> kCBList{{"Address book", 1, false, 0, 0},
                              [](CBRec& e, std::size_t slot) {
                                Number(e, slot);
                                e.CallID.ClearNul();
                                e.CBName.ClearNul();
                                e.Num = 0;
                              },
                              true, {},
                              [](StreamReader& r, CBRec& e, int) {
                                e.Num = r.File_Get_Byte();
                                // A count of 0 is the text reader's own complaint; it then takes one byte.
                                r.File_Get_Byte_Data_Str(e.CallID, e.Num, 0);
                              },
                              nullptr, kCBName};

const ListSpec<SiblingContact> kListedContacts{{"Contacts", 2, true, 0, 0}, nullptr, true, kListedContact};

const ListSpec<FMRec> kFmList{{"FM channels", 1, false, 0, 0},
                              [](FMRec& e, std::size_t slot) {
                                Number(e, slot);
                                e.Scan = 0;
                              },
                              true, kFm};

const ListSpec<GCallRec> kGCallList{{"Receive group lists", 1, false, 0, 0},
                                    [](GCallRec& e, std::size_t slot) {
                                      Number(e, slot);
                                      e.G_Name.ClearBlank();
                                      e.G_Count = 0;
                                      e.ContactID.fill(-1);
                                    },
                                    true, kGCallHead, nullptr, &kGCallMembers};

const ListSpec<SiblingEmgCode> kEmgList{{"Encryption codes", 1, false, 0, 0}, nullptr, false, kEmgCode};
const ListSpec<double> kAutoRepList{{"Auto-repeater offsets", 1, false, 0, 0}, nullptr, false, kAutoRepFreq};

const ListSpec<Tone2DecodeRec> kTone2DecodeList{{"2-tone decodes", 1, false, 0, 0},
                                                [](Tone2DecodeRec& e, std::size_t slot) {
                                                  e.ID = static_cast<int16_t>(slot);   // not slot + 1
                                                  e.Valid = 0;
                                                  e.FirstTone = e.SecondTone = 0;
                                                  e.Decode_ACK = 0;
                                                  e.ToneShow.ClearBlank();
                                                },
                                                true, kTone2Decode};

const ListSpec<RomaZoneRec> kRomaList{{"Roaming zones", 2, true, 0, 0}, nullptr, true, kRomaHead, nullptr,
                                      &kRomaMembers};

}  // namespace

void Read5ToneCodes(StreamReader& r, int v, std::span<SiblingInfoCode, kInfoCodes> infoCode, Tone5Code& start,
                    Tone5Code& end, std::span<Tone5Code> info) {
  Set5ToneDecodeDefault(infoCode);
  ReadList(r, std::span<SiblingInfoCode>(infoCode), kInfoCodeList, v);
  ReadGated(r, kStartEndCode, &start, v);
  ReadGated(r, kStartEndCode, &end, v);
  ReadList(r, info, kInfoList, v);
}

void ReadDtmf(StreamReader& r, int v, DtmfSettings& t) {
  ReadList(r, All(t.EncInfo), kEncInfoList, v);
  for (DtmfCode* c : {&t.EncStart, &t.EncEnd, &t.Kill, &t.Stun}) ReadGated(r, kDtmfGated, c, v);
  ReadFields(r, kDtmfTail, &t, v);
}

void Read2Tone(StreamReader& r, int v, Tone2Settings& t) {
  ReadFields(r, kTone2Head, &t, v);
  ReadList(r, All(t.Inf), kInfList, v);
}

void ReadAlert(StreamReader& r, int v, AlertSettings& a) { ReadFields(r, kAlert, &a, v); }

void ReadOneKey(StreamReader& r, int v, OneKeySettings& k) {
  for (QCall& q : k.Q_Call) ReadGated(r, kQCall, &q, v);
  ReadList(r, All(k.S_Content), kSContentList, v);
  SetOneKeysDefault(k.OneKeys);
  ReadList(r, All(k.OneKeys), kOneKeyList, v);
}

void ReadPersons(StreamReader& r, int v, std::span<PersonRec> list) { ReadList(r, list, kPersonList, v); }
void ReadScans(StreamReader& r, int v, std::span<ScanRec> list) { ReadList(r, list, kScanList, v); }
void ReadCBs(StreamReader& r, int v, std::span<CBRec> list) { ReadList(r, list, kCBList, v); }

void ReadContacts(StreamReader& r, int v, std::span<SiblingContact> list, int16_t packKind) {
  ResetContacts(list);
  if (packKind == 1) ReadPackedBlock(r, list, "Contacts");
  else ReadList(r, list, kListedContacts, v);
}

void ReadFMDadas(StreamReader& r, int v, std::span<FMRec> list) { ReadList(r, list, kFmList, v); }
void ReadGCalls(StreamReader& r, int v, std::span<GCallRec> list) { ReadList(r, list, kGCallList, v); }

void ReadEmgCodes(StreamReader& r, int v, std::span<SiblingEmgCode, kEmgCodes> list) {
  SetEMG_CodesDefault(list);
  ReadList(r, std::span<SiblingEmgCode>(list), kEmgList, v);
}

void ReadAutoRepFreqs(StreamReader& r, int v, std::span<double, kAutoRepFreqs> list) {
  SetAutoRepFreqDefault(list);
  ReadList(r, std::span<double>(list), kAutoRepList, v);
}

void ReadTone2Decodes(StreamReader& r, int v, std::span<Tone2DecodeRec> list) {
  ReadList(r, list, kTone2DecodeList, v);
}

void ReadToneTips(StreamReader& r, int v, ToneTips& t) {
  for (auto* steps : {&t.S, &t.E, &t.O})
    for (ToneTip& s : *steps) ReadFields(r, kToneTip, &s, v);
}

void ReadRomaZones(StreamReader& r, int v, std::span<RomaZoneRec> list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    RomaZoneRec& z = list[i];
    Number(z, i);
    z.RomaCH_Count = 0;
    z.RomaCH_Index.fill(-1);
  }
  if (v >= 1248) ReadList(r, list, kRomaList, v);
}

}  // namespace Sibling
