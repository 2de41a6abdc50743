#include "import/sibling/sibling_sections.h"

#include <cstddef>

#include "file/stream_sections.h"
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

// FLD(Record, member, form); B(Record, member) one byte, into a Byte or an Integer field.
#define FLD HV_STREAM
#define B(R, m) HV_STREAM(R, m, kB)

const Field kInfoCode[] = {B(SiblingInfoCode, CodeType), B(SiblingInfoCode, UncodeAck), B(SiblingInfoCode, ToneCount),
                           FLD(SiblingInfoCode, Tones, T(13)), FLD(SiblingInfoCode, ToneShow, T(16))};
const Field kToneCount[] = {B(SiblingTone5Code, ToneCount)};
const Field kToneCodeBody[] = {FLD(SiblingTone5Code, Tones, T(40)), B(SiblingTone5Code, ToneSet),
                               B(SiblingTone5Code, ToneLong)};
const GatedCode kStartEndCode{kToneCount, kToneCodeBody};
const Field kInfo[] = {B(SiblingTone5Code, CodeType),        B(SiblingTone5Code, ToneSet),
                       B(SiblingTone5Code, ToneCount),       B(SiblingTone5Code, ToneLong),
                       FLD(SiblingTone5Code, Tones, T(40)), FLD(SiblingTone5Code, ToneShow, T(8))};

const Field kDtmfEntry[] = {B(SiblingDtmfCode, Length), FLD(SiblingDtmfCode, Code, T(16))};
const Field kDtmfLength[] = {B(SiblingDtmfCode, Length)};
const Field kDtmfCode[] = {FLD(SiblingDtmfCode, Code, T(16))};
const GatedCode kDtmfGated{kDtmfLength, kDtmfCode};
const Field kDtmfTail[] = {
    B(SiblingDtmf, InterCode), B(SiblingDtmf, GroupCode),  B(SiblingDtmf, UncodeAck), B(SiblingDtmf, TM),
    B(SiblingDtmf, EncodeDelay), B(SiblingDtmf, DECTM),    FLD(SiblingDtmf, ID, F(3)), B(SiblingDtmf, Beep),
    B(SiblingDtmf, ENDTM),     B(SiblingDtmf, LOCKOUTTM),  B(SiblingDtmf, Speed),     B(SiblingDtmf, PTTID),
    B(SiblingDtmf, D_Code),
};

const Field kTone2Head[] = {B(SiblingTone2, Tone1),    B(SiblingTone2, Tone2),     B(SiblingTone2, LongTone),
                            B(SiblingTone2, Interval), B(SiblingTone2, ResetTime), B(SiblingTone2, Beep)};
const Field kTone2Inf[] = {FLD(SiblingTone2Inf, FirstTone, D(2, 1)), FLD(SiblingTone2Inf, SecondTone, D(2, 1)),
                           FLD(SiblingTone2Inf, ToneShow, T(8))};

const Field kAlert[] = {
    B(SiblingAlert, AnaKind),        B(SiblingAlert, ToneType),     B(SiblingAlert, Tone_ID),
    B(SiblingAlert, Time),           B(SiblingAlert, Tx_Time),      B(SiblingAlert, Rx_Time),
    FLD(SiblingAlert, AnaChan, kI2), B(SiblingAlert, Set),          B(SiblingAlert, Cycle),
    B(SiblingAlert, DigiKind),       FLD(SiblingAlert, DigiChan, kI2), B(SiblingAlert, Digi_Time),
    B(SiblingAlert, Digi_Tx_Time),   B(SiblingAlert, Digi_Rx_Time), B(SiblingAlert, Digi_Set),
    B(SiblingAlert, Digi_Cycle),     B(SiblingAlert, AloneTime),    B(SiblingAlert, AloneProTime),
    B(SiblingAlert, AloneAck),       B(SiblingAlert, DigiAlarmRevEn), B(SiblingAlert, CallType),
    FLD(SiblingAlert, CallCode, N(4)),
};

const Field kQCallKind[] = {B(SiblingQCall, Kind)};
const Field kQCallId[] = {FLD(SiblingQCall, Call_ID, kI2)};
const GatedCode kQCall{kQCallKind, kQCallId};
const Field kSContent[] = {FLD(SiblingSContent, Content, T(32))};
const Field kOneKeys[] = {B(SiblingOneKey, Kind),     B(SiblingOneKey, MenuType), B(SiblingOneKey, CallAttr),
                          FLD(SiblingOneKey, CallList, N(2)), B(SiblingOneKey, CallKind),
                          B(SiblingOneKey, Content_ID)};

const Field kZoneMember[] = {FLD(SiblingZone, CH_Index, kI2)};
const Members kZoneMembers{offsetof(SiblingZone, CHs), kZoneMember, "Zone members", "more members than a zone holds"};
const Field kZoneTail[] = {FLD(SiblingZone, CurWorkCH, kI2), FLD(SiblingZone, CurWorkCH_Sub, kI2),
                           FLD(SiblingZone, ZoneName, T(16))};

const Field kScanHead[] = {
    FLD(SiblingScan, Name, T(16)),          B(SiblingScan, Scn_Mode),          B(SiblingScan, Scn_PriorityCh),
    FLD(SiblingScan, Scn_PriorityCH1, kI2), FLD(SiblingScan, Scn_PriorityCH2, kI2), B(SiblingScan, Scn_RevertCh),
    B(SiblingScan, Scn_LookBackTimeA),      B(SiblingScan, Scn_LookBackTimeB), B(SiblingScan, Scn_DropoutDelay),
    B(SiblingScan, Scn_DwellTime),
};
const Field kScanMember[] = {B(SiblingScan, Zone_Index), FLD(SiblingScan, CH_Index, kI2)};
const Members kScanMembers{offsetof(SiblingScan, CHs), kScanMember, "Scan list members",
                           "more members than a scan list holds"};

const Field kCBName[] = {FLD(SiblingCB, CBName, T(15))};

const Field kListedContact[] = {
    B(SiblingContact, Call_Type),     FLD(SiblingContact, Code, N(4)),     B(SiblingContact, Ring),
    FLD(SiblingContact, Name, T(16)), FLD(SiblingContact, City, T(15)),    FLD(SiblingContact, CallSign, T(8)),
    FLD(SiblingContact, Prov, T(16)), FLD(SiblingContact, Country, T(16)), FLD(SiblingContact, Remarks, T(16)),
};

const Field kFm[] = {B(SiblingFM, Scan), FLD(SiblingFM, RxFre, D(2, 2))};

const Field kGCallHead[] = {FLD(SiblingGCall, G_Name, T(35))};
const Field kGCallMember[] = {FLD(SiblingGCall, ContactID, N(2))};
const Members kGCallMembers{offsetof(SiblingGCall, G_Count), kGCallMember, "Receive group list members",
                            "more members than a receive group list holds"};

const Field kEmgCode[] = {FLD(SiblingEmgCode, Code_N, N(2)), FLD(SiblingEmgCode, Code_E, N(2))};
const Field kAutoRepFreq[] = {Stream(Describe<double>::Make("AutoRepFreqs", 0), D(3, 5))};
const Field kTone2Decode[] = {FLD(SiblingTone2Decode, FirstTone, D(2, 1)), FLD(SiblingTone2Decode, SecondTone, D(2, 1)),
                              B(SiblingTone2Decode, Decode_ACK), FLD(SiblingTone2Decode, ToneShow, T(16))};
const Field kToneTip[] = {FLD(SiblingToneTipStep, Freq, N(2)), FLD(SiblingToneTipStep, Time, N(2))};

const Field kRomaHead[] = {FLD(SiblingRomaZone, Name, T(16))};
const Field kRomaMember[] = {B(SiblingRomaZone, RomaCH_Index)};
const Members kRomaMembers{offsetof(SiblingRomaZone, RomaCH_Count), kRomaMember, "Roaming zone members",
                           "more members than a roaming zone holds"};

const Field kAesKeyShort[] = {FLD(SiblingAesKey, EMG_Key, F(32))};
const Field kAesKeyLong[] = {FLD(SiblingAesKey, EMG_Key, F(64))};
const Field kAesKeyTail[] = {B(SiblingAesKey, key_id), B(SiblingAesKey, aes_key_num)};

#undef B
#undef FLD

// ID := slot + 1 and free.
template <class R>
void Number(R& e, std::size_t slot) {
  e.ID = static_cast<int16_t>(slot + 1);
  e.Valid = 0;
}

const ListSpec<SiblingInfoCode> kInfoCodeList{{"5-tone decode codes", 1, false, 1, 0}, nullptr, false, kInfoCode};

const ListSpec<SiblingTone5Code> kInfoList{{"5-tone codes", 1, false, 1, 0},
                                           [](SiblingTone5Code& e, std::size_t slot) {
                                             Number(e, slot);
                                             e.CodeType = e.ToneSet = e.ToneCount = 0;
                                             e.ToneLong = 70;
                                             e.Tones.ClearNul();
                                           },
                                           true, kInfo};

const ListSpec<SiblingDtmfCode> kEncInfoList{{"DTMF codes", 1, false, 0, 0},
                                             [](SiblingDtmfCode& e, std::size_t) { e.Length = 0; }, false,
                                             kDtmfEntry};

const ListSpec<SiblingTone2Inf> kInfList{{"2-tone codes", 1, false, 1, 0},
                                         [](SiblingTone2Inf& e, std::size_t slot) {
                                           Number(e, slot);
                                           e.FirstTone = e.SecondTone = 0;
                                           e.ToneShow.ClearNul();
                                         },
                                         true, kTone2Inf};

const ListSpec<SiblingSContent> kSContentList{{"Status messages", 1, false, 0, 0},
                                              [](SiblingSContent& e, std::size_t slot) {
                                                Number(e, slot);
                                                e.Content.ClearNul();
                                              },
                                              true, kSContent};

const ListSpec<SiblingOneKey> kOneKeyList{{"One-touch keys", 1, false, 0, 0}, nullptr, false, kOneKeys};

const ListSpec<SiblingZone> kZoneList{{"Zones", 1, false, 0, 0},
                                      [](SiblingZone& e, std::size_t slot) {
                                        Number(e, slot);
                                        e.CHs = 0;
                                        e.CH_Index.fill(-1);
                                        e.CurWorkCH = 0;
                                        e.CurWorkCH_Sub = 1;
                                        e.ZoneName.ClearNul();
                                      },
                                      true, {}, nullptr, &kZoneMembers, kZoneTail};

const ListSpec<SiblingScan> kScanList{{"Scan lists", 1, false, 0, 0},
                                      [](SiblingScan& e, std::size_t slot) {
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
                                      },
                                      true, kScanHead, nullptr, &kScanMembers};

const ListSpec<SiblingCB> kCBList{{"Address book", 1, false, 0, 0},
                                  [](SiblingCB& e, std::size_t slot) {
                                    Number(e, slot);
                                    e.CallID.ClearNul();
                                    e.CBName.ClearNul();
                                    e.Num = 0;
                                  },
                                  true, {},
                                  [](StreamReader& r, SiblingCB& e, int) {
                                    // A count of 0 is the text reader's own complaint, after
                                    // which it takes one byte.
                                    e.Num = r.File_Get_Byte();
                                    r.File_Get_Byte_Data_Str(e.CallID, e.Num, 0);
                                  },
                                  nullptr, kCBName};

const ListSpec<SiblingContact> kListedContacts{{"Contacts", 2, true, 0, 0}, nullptr, true, kListedContact};

const ListSpec<SiblingFM> kFmList{{"FM channels", 1, false, 0, 0},
                                  [](SiblingFM& e, std::size_t slot) {
                                    Number(e, slot);
                                    e.Scan = 0;
                                  },
                                  true, kFm};

const ListSpec<SiblingGCall> kGCallList{{"Receive group lists", 1, false, 0, 0},
                                        [](SiblingGCall& e, std::size_t slot) {
                                          Number(e, slot);
                                          e.G_Name.ClearNul();
                                          e.G_Count = 0;
                                          e.ContactID.fill(-1);
                                        },
                                        true, kGCallHead, nullptr, &kGCallMembers};

const ListSpec<SiblingEmgCode> kEmgList{{"Encryption codes", 1, false, 0, 0}, nullptr, false, kEmgCode};
const ListSpec<double> kAutoRepList{{"Auto-repeater offsets", 1, false, 0, 0}, nullptr, false, kAutoRepFreq};

const ListSpec<SiblingTone2Decode> kTone2DecodeList{{"2-tone decodes", 1, false, 0, 0},
                                                    [](SiblingTone2Decode& e, std::size_t slot) {
                                                      e.ID = static_cast<int16_t>(slot);   // not slot + 1
                                                      e.Valid = 0;
                                                      e.FirstTone = e.SecondTone = 0;
                                                      e.Decode_ACK = 0;
                                                      e.ToneShow.ClearNul();
                                                    },
                                                    true, kTone2Decode};

const ListSpec<SiblingRomaZone> kRomaList{{"Roaming zones", 2, true, 0, 0},
                                          [](SiblingRomaZone& e, std::size_t slot) {
                                            Number(e, slot);
                                            e.RomaCH_Count = 0;
                                            e.RomaCH_Index.fill(-1);
                                          },
                                          true, kRomaHead, nullptr, &kRomaMembers};

}  // namespace

void Read5ToneCodes(StreamReader& r, int v, std::span<SiblingInfoCode, kInfoCodes> infoCode,
                    SiblingTone5Code& start, SiblingTone5Code& end, std::span<SiblingTone5Code> info) {
  Set5ToneDecodeDefault(infoCode);
  ReadList(r, std::span<SiblingInfoCode>(infoCode), kInfoCodeList, v);
  ReadGated(r, kStartEndCode, &start, v);
  ReadGated(r, kStartEndCode, &end, v);
  ReadList(r, info, kInfoList, v);
}

void ReadDtmf(StreamReader& r, int v, SiblingDtmf& t) {
  ReadList(r, std::span<SiblingDtmfCode>(t.EncInfo), kEncInfoList, v);
  for (SiblingDtmfCode* c : {&t.EncStart, &t.EncEnd, &t.Kill, &t.Stun}) ReadGated(r, kDtmfGated, c, v);
  ReadFields(r, kDtmfTail, &t, v);
}

void Read2Tone(StreamReader& r, int v, SiblingTone2& t) {
  ReadFields(r, kTone2Head, &t, v);
  ReadList(r, std::span<SiblingTone2Inf>(t.Inf), kInfList, v);
}

void ReadAlert(StreamReader& r, int v, SiblingAlert& a) { ReadFields(r, kAlert, &a, v); }

void ReadOneKey(StreamReader& r, int v, std::span<SiblingQCall, 4> calls, std::span<SiblingSContent, 32> texts,
                std::span<SiblingOneKey> keys) {
  for (SiblingQCall& q : calls) ReadGated(r, kQCall, &q, v);
  ReadList(r, std::span<SiblingSContent>(texts), kSContentList, v);
  SetOneKeysDefault(keys);
  ReadList(r, keys, kOneKeyList, v);
}

void ReadZones(StreamReader& r, int v, std::span<SiblingZone> zones) { ReadList(r, zones, kZoneList, v); }
void ReadScans(StreamReader& r, int v, std::span<SiblingScan> scans) { ReadList(r, scans, kScanList, v); }
void ReadCBs(StreamReader& r, int v, std::span<SiblingCB> book) { ReadList(r, book, kCBList, v); }
void ReadListedContacts(StreamReader& r, int v, std::span<SiblingContact> contacts) {
  ReadList(r, contacts, kListedContacts, v);
}
void ReadFMs(StreamReader& r, int v, std::span<SiblingFM> fms) { ReadList(r, fms, kFmList, v); }
void ReadGCalls(StreamReader& r, int v, std::span<SiblingGCall> lists) { ReadList(r, lists, kGCallList, v); }

void ReadEmgCodes(StreamReader& r, int v, std::span<SiblingEmgCode, kEmgCodes> codes) {
  SetEMG_CodesDefault(codes);
  ReadList(r, std::span<SiblingEmgCode>(codes), kEmgList, v);
}

void ReadAutoRepFreqs(StreamReader& r, int v, std::span<double, kAutoRepFreqs> freqs) {
  SetAutoRepFreqDefault(freqs);
  ReadList(r, std::span<double>(freqs), kAutoRepList, v);
}

void ReadTone2Decodes(StreamReader& r, int v, std::span<SiblingTone2Decode> decodes) {
  ReadList(r, decodes, kTone2DecodeList, v);
}

void ReadToneTips(StreamReader& r, int v, SiblingToneTip& tips) {
  for (auto* steps : {&tips.S, &tips.E, &tips.O}) ReadToneTipSteps(r, v, *steps);
}

void ReadToneTipSteps(StreamReader& r, int v, std::span<SiblingToneTipStep> steps) {
  for (SiblingToneTipStep& t : steps) ReadFields(r, kToneTip, &t, v);
}

void ReadRomaZones(StreamReader& r, int v, std::span<SiblingRomaZone> zones) { ReadList(r, zones, kRomaList, v); }

void ReadAesKeys(StreamReader& r, int v, std::span<SiblingAesKey> keys, bool longKeys) {
  const std::span<const Field> key = longKeys ? std::span<const Field>(kAesKeyLong) : std::span<const Field>(kAesKeyShort);
  for (SiblingAesKey& k : keys) {
    ReadFields(r, key, &k, v);
    ReadFields(r, kAesKeyTail, &k, v);
  }
}

}  // namespace Sibling
