#include "file/data_image.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <cstring>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "file/file_versions.h"
#include "file/version_defaults.h"
#include "lists/friends.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/init_data.h"
#include "model/packed_contact.h"
#include "model/software_edition.h"
#include "model/stored_form.h"

namespace Mod_FileVersion {

using Mod_FileVersionFun::OutOfRange;
using Mod_FileVersionFun::ReadFields;
using Mod_FileVersionFun::ToFileByte;
using Mod_FileVersionFun::WriteFields;

std::string FileData_Ver = kCurrentDataVersionTag;
std::vector<uint8_t> FileData_Buf;
int32_t FileData_Pos = 0;
uint8_t PackedContactsFlag = 0;

namespace {

using StoredForm::Describe;
using StoredForm::Field;
using StoredForm::kB;
using StoredForm::kU8;
using StoredForm::Ranged;
using StoredForm::ScaledDecimal;
using StoredForm::Stream;
using StoredForm::UnsignedLE;
using StoredForm::ZeroEndedText;
using StoredForm::ZeroPaddedText;
using namespace Sections;

// HV_STREAM(Record, member, form[, since[, absent]]): a member of the record in its stream form.

// An empty text field, as reading an empty text leaves it: a zero character, then blanks.
template <std::size_t N>
void ClearText(FixedText<N>& t) {
  t.ClearNul();
}
// The free records a file does not list keep their texts in that same empty form.
constexpr ModInitData::TextClear kReadText = ModInitData::TextClear::ZeroThenBlanks;

// ---- the field tables ------------------------------------------------------------------------
//
// A record whose fields an entry stores in one run describes that run itself (InStream in
// model/stored_form.cpp) and its table here is LayoutOf<R>().stream. The tables written out
// below are the runs that split a record across sections, reach into a nested record or
// change form with the data version.

const std::span<const Field> kHeader = StoredForm::LayoutOf<DataHeadRecord>().stream;

const std::span<const Field> kTone5Settings = StoredForm::LayoutOf<Tone5Data>().stream;

// The two settings that came later follow the encode list, apart from the settings' run.
const auto kTone5Late = StoredForm::Described<Tone5Data>({
    HV_STREAM(Tone5Data, UncodeOptionBits, kU8, Since::Tone5_OptionBits),
    HV_STREAM(Tone5Data, UncodeOptionFlag, kU8, Since::Tone5_OptionFlag),
});

const std::span<const Field> kTone5Decode = StoredForm::LayoutOf<Tone5Infomation2>().stream;

// The start and end codes store the record otherwise than the encode list does: the count
// leads, and the body follows in its own order without type and shown text.
const auto kTone5CodeBody = StoredForm::Described<Tone5Info>({
    HV_STREAM(Tone5Info, Tones, ZeroEndedText(40)),
    HV_STREAM(Tone5Info, ToneSet, kU8),
    HV_STREAM(Tone5Info, ToneLong, kU8),
});

const std::span<const Field> kTone5Encode = StoredForm::LayoutOf<Tone5Info>().stream;

// A DTMF code: its length, then its digits (a code set apart from the list stores the digits
// only when the length is not 0).
const std::span<const Field> kDtmfListEntry = StoredForm::LayoutOf<DTMFCode>().stream;
const std::span<const Field> kDtmfCodeLength = kDtmfListEntry.first(1);
const std::span<const Field> kDtmfCodeBody = kDtmfListEntry.subspan(1);

const std::span<const Field> kDtmfSettings = StoredForm::LayoutOf<DTMFData>().stream;

const std::span<const Field> kTone2Settings = StoredForm::LayoutOf<Tone2Data>().stream;

const std::span<const Field> kTone2Encode = StoredForm::LayoutOf<tone2inf>().stream;

const std::span<const Field> kOptions = StoredForm::LayoutOf<Option>().stream;

const std::span<const Field> kAlarm = StoredForm::LayoutOf<alert_Information>().stream;

const std::span<const Field> kOneKey = StoredForm::LayoutOf<OneKeys>().stream;

// A channel entry: the fields its record's description marks as in the stream, in their order.
const std::span<const Field> kChannel = StoredForm::LayoutOf<ChannelData>().stream;

const std::span<const Field> kPerson = StoredForm::LayoutOf<SelfCodeData>().stream;

const std::span<const Field> kZoneTail = StoredForm::LayoutOf<Zone>().stream;

const std::span<const Field> kScanHead = StoredForm::LayoutOf<ScanList>().stream;

const std::span<const Field> kContact = StoredForm::LayoutOf<Contact>().stream;

// A packed contact keeps its ID in three bytes and its call type and ring setting in two bits
// each of one byte (model/packed_contact.h); a wider value would land in its neighbour's bits.
const auto kPackedContact = StoredForm::Described<Contact>({
    Ranged(HV_STREAM(Contact, Call_Type, kU8), 0, 3),
    Ranged(HV_STREAM(Contact, Code, UnsignedLE(3)), 0, 0xFFFFFF),
    Ranged(HV_STREAM(Contact, Ring, kU8), 0, 3),
});

const std::span<const Field> kPreSms = StoredForm::LayoutOf<SMSData>().stream;

const std::span<const Field> kFm = StoredForm::LayoutOf<Fmdata>().stream;

const std::span<const Field> kEmgCode = StoredForm::LayoutOf<EMG_Code>().stream;

const std::span<const Field> kTone2Decode = StoredForm::LayoutOf<Tone2_Decode>().stream;

const std::span<const Field> kToneTip = StoredForm::LayoutOf<ToneTip>().stream;

// The APRS settings are split: a first run, the wander list, a second run that holds the
// digital list's numbers and call signs entry by entry and then its types after all 32, and
// fields added since in between. Their tables stay here, one per run.
const auto kAprsFirst = StoredForm::Described<APRS_Information>({
    HV_STREAM(APRS_Information, AprsUpDate, kU8),    HV_STREAM(APRS_Information, AprsTxFreq, ScaledDecimal(4, 5)),
    HV_STREAM(APRS_Information, AprsTxDelay, kU8),   HV_STREAM(APRS_Information, AprsTxCdt, kU8),
    HV_STREAM(APRS_Information, AprsCtc, kU8),       HV_STREAM(APRS_Information, AprsDcs, UnsignedLE(2)),
    HV_STREAM(APRS_Information, AprsTxSpace, kU8),   HV_STREAM(APRS_Information, AprsFixTime, kU8),
    HV_STREAM(APRS_Information, AprsBeep, kU8),      HV_STREAM(APRS_Information, FixPoinsion, kU8),
    HV_STREAM(APRS_Information, LatiDegree, kU8),    HV_STREAM(APRS_Information, LatiMinInt, kU8),
    HV_STREAM(APRS_Information, LatiMinMark, kU8),   HV_STREAM(APRS_Information, LatiKind, kU8),
    HV_STREAM(APRS_Information, LongtiDegree, kU8),  HV_STREAM(APRS_Information, LongtiMinInt, kU8),
    HV_STREAM(APRS_Information, LongtiMinMark, kU8), HV_STREAM(APRS_Information, LongtiKind, kU8),
    HV_STREAM(APRS_Information, DestAdd, ZeroEndedText(6)),      HV_STREAM(APRS_Information, DestId, kU8),
    HV_STREAM(APRS_Information, SourceAdd, ZeroEndedText(6)),    HV_STREAM(APRS_Information, SourceId, kU8),
    HV_STREAM(APRS_Information, GateAdd, ZeroEndedText(20)),     HV_STREAM(APRS_Information, GpsTable, ZeroPaddedText(1)),
    HV_STREAM(APRS_Information, GpsIcon, ZeroPaddedText(1)),      HV_STREAM(APRS_Information, AprsTxText, ZeroEndedText(60)),
    HV_STREAM(APRS_Information, AprsTxPower, kU8),   HV_STREAM(APRS_Information, AprsPrewave, kU8),
});

const std::span<const Field> kWander = StoredForm::LayoutOf<Wander_Channel>().stream;

// The flag byte before the digital APRS list sits in the first byte of the record's spare pair.
const auto kAprsSecondHead = StoredForm::Described<APRS_Information>({
    HV_STREAM(APRS_Information, AprsUpKind, kU8),
    HV_STREAM(APRS_Information, DigiAprsUpDate, kU8),
    HV_STREAM(APRS_Information, DigiUpNum, kU8),
    HV_STREAM(APRS_Information, DigiUpAttr, kU8),
    HV_STREAM(APRS_Information, DigiUpId, UnsignedLE(3)),
    HV_STREAM(APRS_Information, DigiUpChan, UnsignedLE(2)),
    HV_STREAM(APRS_Information, AprsRoamSet, kU8),
    HV_STREAM(APRS_Information, DigiAprsSlot, kU8),
    HV_STREAM(APRS_Information, AprsBsEnWait, kU8),
    HV_STREAM(APRS_Information, DigiUpId1, UnsignedLE(4), Since::Aprs_DigiUpId1),
    HV_STREAM(APRS_Information, DigiUpAttr1, kU8, Since::Aprs_DigiUpId1),
    Stream(Describe<uint8_t>::Make("AprsExtFlag", offsetof(APRS_Information, reserved1)), kU8, Since::Aprs_DigiList),
});

// Each entry of the digital APRS list: its number and call sign (types follow after all 32).
const std::span<const Field> kDigiAprsEntry = StoredForm::LayoutOf<DigiAprsEntry>().stream;

const auto kAprsSecondTail = StoredForm::Described<APRS_Information>({
    StoredForm::Each(Stream(Describe<int16_t>::Make("DigiAprsList.Type", offsetof(APRS_Information, DigiAprsList) +
                                                                         offsetof(DigiAprsEntry, Type)),
                            kU8, Since::Aprs_DigiListType),
                     32, sizeof(DigiAprsEntry)),
    HV_STREAM(APRS_Information, PathExt, ZeroPaddedText(36), Since::Aprs_DigiListType),
    HV_STREAM(APRS_Information, AprsExtSel1, kU8, Since::Aprs_SelAltitude),
    // The radio keeps the altitude in 16 bits (and its editor stops there): a higher one in a
    // file is brought down to the highest the radio holds.
    HV_STREAM(APRS_Information, Altitude, UnsignedLE(4), Since::Aprs_SelAltitude),
    HV_STREAM(APRS_Information, AprsExtFlag1, kU8, Since::Aprs_Flags1to9),
    HV_STREAM(APRS_Information, AprsExtFlag2, kU8, Since::Aprs_Flags1to9),
    HV_STREAM(APRS_Information, AprsExtFlag3, kU8, Since::Aprs_Flags1to9),
    HV_STREAM(APRS_Information, AprsExtFlag4, kU8, Since::Aprs_Flags1to9),
    HV_STREAM(APRS_Information, AprsExtFlag5, kU8, Since::Aprs_Flags1to9),
    HV_STREAM(APRS_Information, AprsExtFlag6, kU8, Since::Aprs_Flags1to9),
    HV_STREAM(APRS_Information, AprsExtFlag7, kU8, Since::Aprs_Flags1to9),
    HV_STREAM(APRS_Information, AprsExtFlag8, kU8, Since::Aprs_Flags1to9),
    HV_STREAM(APRS_Information, AprsExtFlag9, kU8, Since::Aprs_Flags1to9),
    HV_STREAM(APRS_Information, AprsExtSel2, kU8, Since::Aprs_Sel2),
    HV_STREAM(APRS_Information, AltitudeUnit, kU8, Since::Aprs_AltitudeUnit),
    HV_STREAM(APRS_Information, AprsExtFreq, ScaledDecimal(4, 5), Since::Aprs_ExtFreq),
    HV_STREAM(APRS_Information, AprsExtSel3, kU8, Since::Aprs_Sel3),
});

const std::span<const Field> kOptionalEx = StoredForm::LayoutOf<Optional_Ex>().stream;

const std::span<const Field> kTalkAlias = StoredForm::LayoutOf<Talk_Alias>().stream;

// The key text's width depends on the data version; key_id and aes_key_num follow it.
const std::span<const Field> kAesKeyTail = StoredForm::LayoutOf<EMG_Code32>().stream;

// The distance (N2, capped) is written apart.
const std::span<const Field> kZoneFence = StoredForm::LayoutOf<ZoneBarData>().stream;


const std::span<const Field> kStatusMessage = StoredForm::LayoutOf<StatusInformation>().stream;

// A quick call: its kind, then the code's number only when the kind is not 0.
const std::span<const Field> kQuickCall = StoredForm::LayoutOf<QiuckCall>().stream;
const std::span<const Field> kQuickCallKind = kQuickCall.first(1);
const std::span<const Field> kQuickCallBody = kQuickCall.subspan(1);
const auto kTone5CodeCount = StoredForm::Described<Tone5Info>({HV_STREAM(Tone5Info, ToneCount, kU8)});

const auto kZoneMember = StoredForm::Described<Zone>({HV_STREAM(Zone, CH_Index, UnsignedLE(2))});
const auto kScanMember = StoredForm::Described<ScanList>({HV_STREAM(ScanList, Zone_Index, kU8), HV_STREAM(ScanList, CH_Index, UnsignedLE(2))});
const std::span<const Field> kGCallHead = StoredForm::LayoutOf<GCall_List>().stream;
const auto kGCallMember = StoredForm::Described<GCall_List>({HV_STREAM(GCall_List, G_Call, UnsignedLE(2))});
const std::span<const Field> kRomaZoneHead = StoredForm::LayoutOf<RomaZone>().stream;
const auto kRomaZoneMember = StoredForm::Described<RomaZone>({HV_STREAM(RomaZone, RomaCH_Index, kU8)});
// An address book entry: its name, then the digits in a form of their own (kCBList).
const std::span<const Field> kCBName = StoredForm::LayoutOf<CommunicationUnit>().stream;

const Field kAutoRepFreq[] = {StoredForm::WithRangeOf(Stream(Describe<double>::Make("AutoRepFreq", 0), ScaledDecimal(3, 5)),
                                                       &StoredForm::AutoRepFreqField())};

// The frequency form of AM channels changed once: 10 kHz units in two bytes at first. The
// names follow after all entries, in a section of their own.
const std::span<const Field> kAm = StoredForm::LayoutOf<AMData>().stream;
const auto kAmOld = StoredForm::Described<AMData>({HV_STREAM(AMData, Scan, kU8), HV_STREAM(AMData, RxFre, ScaledDecimal(2, 2))});
const auto kAmName = StoredForm::Described<AMData>({HV_STREAM(AMData, Name, ZeroPaddedText(16), Since::AmFreq45_Texts)});
const auto kZoneHide = StoredForm::Described<Zone>({HV_STREAM(Zone, ZoneHide, kB, Since::ZoneHide)});

// A code whose lead is 0 stores no body: what the set held there before (another codeplug's
// digits) must not outlive an open, so the body reads as a file without it leaves it. A lead
// outside its range counts as 0, which the open's check makes of it.
void ClearEmptyBody(const GatedCode& g, void* record) {
  const Field& lead = g.lead.front();
  const int64_t v = Mod_FileVersionFun::StoredValue(lead, record, 0);
  if (Mod_FileVersionFun::RangeOf(lead).Holds(v) && ToFileByte(v) != 0) return;
  for (const Field& f : g.body)
    for (uint32_t i = 0; i < f.count; ++i) {
      // An empty text stays as it is (blanks or a zero character: the same text).
      if (f.kind == StoredForm::Kind::Text && ModShowFreFun::RTrimNulView(StoredForm::TextOf(f, record, i)).empty())
        continue;
      StoredForm::SetAbsent(f, record, i);
    }
}

// The encoder sends the first UncodeToneCount characters (at most seven) of the radio's own
// 5-tone ID, each a decimal digit; an ID without as many digits is emptied (length 0, no
// digits), as an ID not set is.
void CheckOwnTone5Id(OutOfRange* found, Tone5Data& t) {
  if (!found) return;
  const std::size_t n = std::min<std::size_t>(t.UncodeToneCount, t.UncodeTones2.size());
  for (std::size_t p = 0; p < n; ++p)
    if (t.UncodeTones2[p] < u'0' || t.UncodeTones2[p] > u'9') {
      found->Note(StoredForm::FieldOf<&Tone5Data::UncodeToneCount>(), &t, 0);
      found->NoteText("UncodeTones2", &t.UncodeTones2[0], t.UncodeTones2.size());
      return;
    }
}

}  // namespace

// The parts of a set that no file keeps as the set has them: the empty codes' bodies.
void SettleUnstored(CodeplugData& d) {
  DataHeadRecord& h = d.DataHead;
  Tone5Data& t5 = h.Tone5SetData;
  ClearEmptyBody({kTone5CodeCount, kTone5CodeBody}, &t5.Tone5InfoStart);
  ClearEmptyBody({kTone5CodeCount, kTone5CodeBody}, &t5.Tone5InfoEnd);
  DTMFData& dt = h.DTMFSetData;
  for (DTMFCode* c : {&dt.DTMFEncStart, &dt.DTMFEncEnd, &dt.DTMFKill, &dt.DTMFStun})
    ClearEmptyBody({kDtmfCodeLength, kDtmfCodeBody}, c);
  // A DTMF list entry of no digits is not in use, and no file stores it.
  for (DTMFCode& c : dt.DTMFEncInfo) ClearEmptyBody({kDtmfCodeLength, kDtmfCodeBody}, &c);
  for (QiuckCall& q : h.QuickCallList) ClearEmptyBody({kQuickCallKind, kQuickCallBody}, &q);
  // An address book number of no digits stores no number either.
  for (CommunicationUnit& c : d.CBs)
    if (c.Num == 0 && !ModShowFreFun::RTrimNulView(c.CallID.raw()).empty()) c.CallID.ClearNul();
}

namespace {

// The database: every entry free, its storage given back.
void ResetContacts(RxContactList& list) { list.Reset(ContactBlank::kFree); }

template <std::size_t Cap>
void ResetContacts(std::array<Contact, Cap>& list) {
  for (std::size_t i = 0; i < Cap; ++i) {
    Contact& c = list[i];
    c.ID = static_cast<int32_t>(i + 1);
    c.Valid = 0;
    c.Call_Type = 0;
    c.Code = static_cast<int32_t>(i + 1);
    c.Ring = 0;
    ClearText(c.Name);
    ClearText(c.City);
    ClearText(c.CallSign);
    ClearText(c.Prov);
    ClearText(c.Country);
    ClearText(c.Remarks);
  }
}

// ---- the list sections, in stream order --------------------------------------------------------

using namespace Mod_FileVesionDefault;

const Members kZoneMembers{offsetof(Zone, CH_Count), kZoneMember, "Zone members", "more members than a zone holds"};
const Members kScanMembers{offsetof(ScanList, CH_Count), kScanMember, "Scan list members",
                           "more members than a scan list holds"};
const Members kGCallMembers{offsetof(GCall_List, G_Count), kGCallMember, "Receive group list members",
                            "more members than a receive group list holds"};
const Members kRomaZoneMembers{offsetof(RomaZone, RomaCH_Count), kRomaZoneMember, "Roaming zone members",
                               "more members than a roaming zone holds"};

// Every character a hexadecimal digit (blanks too are not).
bool AllHex(std::u16string_view text) {
  for (char16_t c : text)
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) return false;
  return true;
}

// The 5-tone encoder takes a code's first ToneCount digits (missing ones it sends as E), all
// hexadecimal, at most as many as the text holds; a code that has others is emptied (count 0,
// no digits), as a code not set is.
template <class R>
void CheckTone5Code(Mod_FileVersionFun::OutOfRange* found, R& c, const Field& countField) {
  if (!found) return;
  const std::u16string_view t = ModShowFreFun::RTrimNulView(c.Tones.raw());
  if (c.ToneCount >= 0 && static_cast<std::size_t>(c.ToneCount) <= c.Tones.size() &&
      AllHex(t.substr(0, std::min<std::size_t>(t.size(), static_cast<std::size_t>(c.ToneCount)))))
    return;
  found->Note(countField, &c, 0);
  found->NoteText("Tones", &c.Tones[0], c.Tones.size());
}

const ListSection<Tone5Infomation2, 16> kTone5DecodeList{
    "5-tone decode code", "5-tone decode codes", [](CodeplugData& d) -> auto& { return d.DataHead.Tone5SetData.InfoCode; },
    1, 1, 1, [](const Tone5Infomation2& e, std::size_t) { return Tone5DecodeDiffers(e); },
    [](CodeplugData& d) { Set5ToneDecodeDefault(d); }, nullptr, kTone5Decode, nullptr, {}, nullptr, nullptr, 0,
    nullptr, [](Tone5Infomation2& e) { CheckTone5Code(OutOfRange::Active(), e, kTone5Decode[2]); }};

const ListSection<Tone5Info, 100> kTone5EncodeList{
    "5-tone encode ID", "5-tone encode IDs", [](CodeplugData& d) -> auto& { return d.DataHead.Tone5SetData.Info; },
    1, 1, 1, InUse<Tone5Info>, [](CodeplugData& d) { ModInitData::FreeTone5Codes(d); }, MarkValid<Tone5Info>,
    kTone5Encode, nullptr, {}, nullptr, nullptr, 0, nullptr,
    [](Tone5Info& e) { CheckTone5Code(OutOfRange::Active(), e, kTone5CodeCount[0]); }};

// The DTMF encoder takes as many hexadecimal digits as a code's length names; a code that has
// fewer is emptied (length 0, no digits), as a code not set is.
bool DtmfDigits(const DTMFCode& c) {
  const std::u16string_view t = ModShowFreFun::RTrimNulView(c.Code.raw());
  if (c.Length < 0 || static_cast<std::size_t>(c.Length) > t.size()) return false;
  return AllHex(t.substr(0, static_cast<std::size_t>(c.Length)));
}
void CheckDtmfCode(OutOfRange* found, DTMFCode& c) {
  if (!found || DtmfDigits(c)) return;
  found->Note(kDtmfCodeLength[0], &c, 0);
  found->NoteText("Code", &c.Code[0], c.Code.size());
}

const ListSection<DTMFCode, 16> kDtmfList{
    "DTMF code", "DTMF codes", [](CodeplugData& d) -> auto& { return d.DataHead.DTMFSetData.DTMFEncInfo; },
    1, 1, 0, [](const DTMFCode& c, std::size_t) { return c.Length > 0; },
    [](CodeplugData& d) {
      for (DTMFCode& c : d.DataHead.DTMFSetData.DTMFEncInfo) c.Length = 0;
    },
    nullptr, kDtmfListEntry, nullptr, {}, nullptr, nullptr, 0, nullptr,
    [](DTMFCode& c) { CheckDtmfCode(OutOfRange::Active(), c); }};

const ListSection<tone2inf, 24> kTone2EncodeList{
    "2-tone code", "2-tone codes", [](CodeplugData& d) -> auto& { return d.DataHead.Tone2SetData.Inf; },
    1, 1, 1, InUse<tone2inf>, [](CodeplugData& d) { ModInitData::FreeTone2Codes(d, kReadText); },
    MarkValid<tone2inf>, kTone2Encode};

const ListSection<StatusInformation, 32> kStatusList{
    nullptr, "Status messages", [](CodeplugData& d) -> auto& { return d.DataHead.StatusInfoList; },
    1, 1, 0, InUse<StatusInformation>, [](CodeplugData& d) { ModInitData::FreeStatusMessages(d, kReadText); },
    MarkValid<StatusInformation>, kStatusMessage};

const ListSection<OneKeys, 24> kOneKeyList{
    "One-touch key", "One-touch keys", [](CodeplugData& d) -> auto& { return d.DataHead.OneKeyList; },
    1, 1, 0, [](const OneKeys& k, std::size_t i) { return OneKeyDiffers(k, static_cast<int>(i)); },
    [](CodeplugData& d) { SetOneKeysDefault(d); }, nullptr, kOneKey};

const ListSection<ChannelData, kChannelSlots> kChannelList{
    "Channel", "Channels", [](CodeplugData& d) -> auto& { return d.CHs; },
    2, 2, 0, InUse<ChannelData>, [](CodeplugData& d) { ModInitData::InitChannelData(d); },
    MarkValid<ChannelData>, kChannel, nullptr, {}, nullptr, nullptr, 0, nullptr,
    [](ChannelData& c) {
      if (c.DigiAprsUpDate > 1) c.DigiAprsUpDate = 1;
    }};

const ListSection<SelfCodeData, kPersons> kPersonList{
    "Radio ID", "Radio IDs", [](CodeplugData& d) -> auto& { return d.Persons; },
    1, 1, 0, InUse<SelfCodeData>, [](CodeplugData& d) { ModInitData::InitPersons(d); }, MarkValid<SelfCodeData>,
    kPerson};

const ListSection<Zone, kZones> kZoneList{
    "Zone", "Zones", [](CodeplugData& d) -> auto& { return d.Zones; },
    1, 1, 0, InUse<Zone>, [](CodeplugData& d) { ModInitData::InitZones(d, kReadText); }, MarkValid<Zone>,
    {}, &kZoneMembers, kZoneTail};

const ListSection<ScanList, kScanLists> kScanListSection{
    "Scan list", "Scan lists", [](CodeplugData& d) -> auto& { return d.Scans; },
    1, 1, 0, InUse<ScanList>, [](CodeplugData& d) { ModInitData::InitScans(d, kReadText); }, MarkValid<ScanList>,
    kScanHead, &kScanMembers};

// The digits the radio's encoders take: a number's first Num characters decimal
// (ModShowFreFun::DecimalDigits); a key hexadecimal throughout.
bool HexDigits(std::u16string_view text) {
  for (char16_t c : ModShowFreFun::RTrimNulView(text))
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) return false;
  return true;
}

// The digits take exactly Num bytes; an entry without digits keeps one empty byte.
const ListSection<CommunicationUnit, kAddressBook> kCBList{
    "Address book entry", "Address book", [](CodeplugData& d) -> auto& { return d.CBs; },
    1, 1, 0, InUse<CommunicationUnit>, [](CodeplugData& d) { ModInitData::InitCBs(d); },
    MarkValid<CommunicationUnit>, {}, nullptr, kCBName,
    [](StreamWriter& w, const CommunicationUnit& c) {
      // The count is one byte in the file and the radio; an older layout stores two.
      if (OutOfRange* fix = OutOfRange::ActiveOnWrite(); fix && (c.Num < 0 || c.Num > 255))
        fix->Note(StoredForm::FieldOf<&CommunicationUnit::Num>(), const_cast<CommunicationUnit*>(&c), 0);
      if (OutOfRange* fix = OutOfRange::ActiveOnWrite(); fix && !ModShowFreFun::DecimalDigits(c.CallID.raw(), c.Num)) {
        auto& id = const_cast<FixedText<14>&>(c.CallID);
        fix->NoteText("CallID", &id[0], id.size());
      }
      if (c.Num < 0 || c.Num > 255) throw StreamError("number of digits outside 0 to 255");
      w.File_Set_Byte(ToFileByte(c.Num));
      if (c.Num > 0) w.File_Set_Byte_Data_Str(c.CallID, c.Num, 0);
      else w.File_Set_Byte(0);
    },
    [](StreamReader& r, CommunicationUnit& c, int) {
      c.Num = r.File_Get_Byte();
      if (c.Num > 0) r.File_Get_Byte_Data_Str(c.CallID, c.Num, 0);
      else r.Skip(1);
      // The radio takes only decimal digits in the number.
      if (OutOfRange* check = OutOfRange::Active(); check && !ModShowFreFun::DecimalDigits(c.CallID.raw(), c.Num))
        check->NoteText("CallID", &c.CallID[0], c.CallID.size());
    }};

const ListSection<Contact, kContacts> kContactList{
    "Digital contact", "Digital contacts", [](CodeplugData& d) -> auto& { return d.Contacts; },
    2, 2, 0, InUse<Contact>, nullptr, MarkValid<Contact>, kContact};

// The friends of the digital contact database: their indices only.
const ListSection<Contact, kRxContacts, RxContactList> kFriendList{
    nullptr, "Friends", [](CodeplugData& d) -> auto& { return d.RX_Contacts; },
    2, 3, 0, [](const Contact& c, std::size_t) { return Mod_Friend::IsFriend(c); },
    [](CodeplugData& d) {
      // Only stored entries can carry a mark; free ones read without one.
      for (std::size_t i = 0, end = d.RX_Contacts.StoredEnd(); i < end; ++i)
        if (const Contact* c = d.RX_Contacts.Find(i); c && c->MyFriend != 0) d.RX_Contacts[i].MyFriend = 0;
    },
    [](Contact& c) { c.MyFriend = 1; }, {}, nullptr, {}, nullptr, nullptr,
    kMaxFriends, "friends can be saved; the others are saved as ordinary contacts."};

const ListSection<SMSData, kSmsPerList> kPreSmsList{
    nullptr, "Messages", [](CodeplugData& d) -> auto& { return d.PreSMSs; },
    1, 1, 0, InUse<SMSData>, [](CodeplugData& d) { ModInitData::FreePreSMSs(d); }, MarkValid<SMSData>, kPreSms};

const ListSection<Fmdata, kFmSlots> kFmList{
    "FM channel", "FM channels", [](CodeplugData& d) -> auto& { return d.FMs; },
    1, 1, 0, InUse<Fmdata>, [](CodeplugData& d) { ModInitData::FreeFMs(d); }, MarkValid<Fmdata>, kFm};

const ListSection<GCall_List, kGroupLists> kGCallList{
    "Receive group list", "Receive group lists", [](CodeplugData& d) -> auto& { return d.GCalls; },
    1, 1, 0, InUse<GCall_List>, [](CodeplugData& d) { ModInitData::InitGCalls(d, kReadText); },
    MarkValid<GCall_List>, kGCallHead, &kGCallMembers, {}, nullptr, nullptr, 0, nullptr,
    // A list without members is never saved (the save recounts the lists): it reads as the
    // free entry a reopen gives, without the name the file carried.
    [](GCall_List& g) {
      CheckGCallMemberCount(g);
      if (g.Valid == 0) {
        const int16_t id = g.ID;
        ModInitData::FreeGCalls(std::span<GCall_List>(&g, 1), kReadText);
        g.ID = id;
        return;
      }
      for (std::size_t k = static_cast<std::size_t>(g.G_Count); k < g.G_Call.size(); ++k) g.G_Call[k] = -1;
    }};

const ListSection<EMG_Code, kEmgCodes> kEmgCodeList{
    "Encryption code", "Encryption codes", [](CodeplugData& d) -> auto& { return d.EMG_Codes; },
    1, 1, 0, [](const EMG_Code& c, std::size_t) { return EMG_CodeDiffers(c); },
    [](CodeplugData& d) { SetEMG_CodesDefault(d); }, nullptr, kEmgCode};

const ListSection<AutoRepFreq, kAutoRepFreqs> kAutoRepFreqList{
    "Auto-repeater offset", "Auto-repeater offsets", [](CodeplugData& d) -> auto& { return d.AutoRepFreqs; },
    1, 1, 0, [](const AutoRepFreq& f, std::size_t) { return AutoRepFreqUsed(f); },
    [](CodeplugData& d) { SetAutoRepFreqDefault(d); }, nullptr, kAutoRepFreq, nullptr, {}, nullptr, nullptr, 0,
    nullptr,
    // An offset below the smallest one in use is never saved: it reads as the 0 a reopen gives.
    [](AutoRepFreq& f) {
      if (!AutoRepFreqUsed(f)) f = 0.0;
    }};

const ListSection<Tone2_Decode, kTone2Decodes> kTone2DecodeList{
    "2-tone decode code", "2-tone decode codes", [](CodeplugData& d) -> auto& { return d.Tone2_Decodes; },
    1, 1, 0, InUse<Tone2_Decode>, [](CodeplugData& d) { ModInitData::FreeTone2Decodes(d, kReadText); },
    MarkValid<Tone2_Decode>, kTone2Decode};

const ListSection<Wander_Channel, kWanderChannels> kWanderList{
    "Roaming channel", "Roaming channels", [](CodeplugData& d) -> auto& { return d.WanderCHs; },
    2, 2, 0, InUse<Wander_Channel>,
    [](CodeplugData& d) {
      for (Wander_Channel& c : d.WanderCHs) c.Valid = 0;
    },
    MarkValid<Wander_Channel>, kWander};

const ListSection<RomaZone, kRomaZones> kRomaZoneList{
    "Roaming zone", "Roaming zones", [](CodeplugData& d) -> auto& { return d.RomaZones; },
    2, 2, 0, InUse<RomaZone>,
    [](CodeplugData& d) { ModInitData::FreeRomaZones(d.RomaZones); },
    MarkValid<RomaZone>, kRomaZoneHead, &kRomaZoneMembers};

const ListSection<AMData, kAmSlots> kAmList{
    "AM channel", "AM channels", [](CodeplugData& d) -> auto& { return d.AMs; },
    1, 1, 0, InUse<AMData>, [](CodeplugData& d) { ModInitData::FreeAMs(d); }, MarkValid<AMData>, kAm};

// Writes the entries of a list; the chunked database in rising order, so that its chunks need
// no blanks written before the records (ChunkedList::InOrder).
template <class List>
struct PlainWriter {
  List& list;
  void Put(std::size_t i, const typename List::value_type& r) { list[i] = r; }
};
template <class List>
auto InOrderWriter(List& list) {
  if constexpr (requires { typename List::InOrder; }) return typename List::InOrder(list);
  else return PlainWriter<List>{list};
}

// Unpacks a packed contact area of `len` bytes at the cursor into list entries named by
// their IDs; the cursor ends at the area's end, whatever the records consumed. A record that
// ends beyond the area is dropped and ends the unpacking; a text that has no end before the
// end of the image is an error of the file.
template <class List>
void ReadPackedArea(StreamReader& r, int32_t len, List& list, const char* what) {
  const std::size_t Cap = list.size();
  if (len < 0) throw ImageError(std::string(what) + ": negative length");
  const std::size_t start = r.Pos();
  r.Need(static_cast<std::size_t>(len));
  const std::size_t end = start + static_cast<std::size_t>(len);
  // The database's chunks whose records the file holds in rising order and as the packer
  // writes them: their bytes are kept for the next save, which need not pack them again.
  constexpr bool chunked = requires { list.StampOf(0); };
  struct Run {
    std::size_t chunk, from, to, last;   // the stream bytes [from, to); the last entry read
    int32_t records;
    bool same;                           // every record packs back to its bytes
  };
  std::vector<Run> runs;
  bool rising = true;
  if (len >= 1) {
    // The packers end their areas with one spare byte; records lie before it.
    std::size_t p = start;
    Contact c;
    auto out = InOrderWriter(list);
    for (std::size_t n = 0; n < Cap && p < end - 1; ++n) {
      const std::size_t at = p;
      r.File_Get_Contact(p, c);
      if (p > end - 1) break;
      if (c.ID < 1 || static_cast<std::size_t>(c.ID) > Cap)
        throw ImageError(std::string(what) + ": contact ID " + std::to_string(c.ID) + " beyond the list");
      const auto i = static_cast<std::size_t>(c.ID - 1);
      if constexpr (chunked) {
        if (rising && !runs.empty() && i <= runs.back().last) rising = false;
        if (rising) {
          const std::size_t chunk = i / List::kChunkSize;
          if (runs.empty() || runs.back().chunk != chunk) runs.push_back({chunk, at, at, i, 0, true});
          Run& run = runs.back();
          run.same = run.same && Mod_Contact_Compression::PacksBackTo(c, r.Buffer().subspan(at, p - at));
          run.to = p;
          run.last = i;
          ++run.records;
        }
      }
      out.Put(i, c);
      if (Mod_Contact_Compression::ProgressItem) Mod_Contact_Compression::ProgressItem();
      if (p == end - 1) break;
    }
  }
  // (The writer has closed its last chunk: the chunks carry their final stamps.)
  if constexpr (chunked) {
    if (rising)
      for (const Run& run : runs)
        if (run.same)
          Mod_Contact_Compression::KeepPackedChunk(run.chunk, list.StampOf(run.chunk),
                                                   r.Buffer().subspan(run.from, run.to - run.from), run.records);
  }
  r.SetPos(end);
}

// The contacts in use of a list that is stored packed, checked against the packed form before
// the packer stores them (a correcting walk resets what lies outside).
template <class List>
void CheckPacked(List& list, const char* entry) {
  const auto check = [&](std::size_t first, std::size_t last) {
    for (std::size_t i = first; i < last; ++i) {
      const Contact* c = StoredEntry(list, i);
      if (!c || c->Valid <= 0 || !Mod_FileVersionFun::FirstOutsideRange(kPackedContact, c)) continue;
      Guard(entry, static_cast<long>(i + 1), [&] { Mod_FileVersionFun::CheckFields(kPackedContact, &list[i]); });
    }
  };
  if constexpr (requires { list.StampOf(0); }) {
    // A chunk found wholly within the packed form's ranges stays so while its stamp (renewed
    // by every write to it) is unchanged: the database's unchanged chunks are not looked at
    // again.
    static std::vector<uint64_t>* const clean = new std::vector<uint64_t>(List::kChunkCount);
    for (std::size_t c = 0; c < List::kChunkCount; ++c) {
      const uint64_t stamp = list.StampOf(c);
      if (stamp == 0 || (*clean)[c] == stamp) continue;
      (*clean)[c] = 0;
      const std::size_t first = c * List::kChunkSize;
      check(first, std::min(first + List::kChunkSize, List::size()));
      // A correction wrote the chunk (a new stamp): it is looked at again next time.
      if (list.StampOf(c) == stamp) (*clean)[c] = stamp;
    }
  } else {
    check(0, StoredEnd(list));
  }
}

// The same for a list just read, by the reading collector (which keeps the values read).
template <std::size_t Cap>
void NotePackedOnRead(std::array<Contact, Cap>& list, const char* entry) {
  OutOfRange* const check = OutOfRange::Active();
  if (!check) return;
  for (std::size_t i = 0; i < Cap; ++i) {
    Contact& c = list[i];
    if (c.Valid <= 0) continue;
    for (const Field& f : kPackedContact) {
      if (Mod_FileVersionFun::RangeOf(f).Holds(Mod_FileVersionFun::StoredValue(f, &c, 0))) continue;
      OutOfRange::Label(entry, static_cast<long>(i + 1));
      check->Note(f, &c, 0);
    }
  }
}

void WritePacked(StreamWriter& w, const Mod_Contact_Compression::PackResult& res, int lenBytes, const char* what) {
  if (!res.ok) throw ImageError(std::string(what) + ": " + res.message);
  const int32_t len = Mod_Contact_Compression::ContactCompressLen;
  if (len < 0 || (lenBytes < 4 && len >= (1 << (8 * lenBytes))))
    throw ImageError(std::string(what) + ": the packed list is too long for the file");
  w.File_Set_Long(len, lenBytes);
  if (len > 0) {
    w.Reserve(w.Pos() + static_cast<std::size_t>(len) + (1 << 20));
    w.File_Set_Bytes(Mod_Contact_Compression::ContactCompressData().first(static_cast<std::size_t>(len)));
  }
}

// ---- the sections of the stream ------------------------------------------------------------

// What a section's writer works with, and what its reader does: the reader also learns the
// file's data version and, from the header, whether the contacts are stored packed.
struct Out {
  StreamWriter& w;
  CodeplugData& d;
  uint8_t packedFlag;
  std::vector<std::string>* warnings;
};
struct In {
  StreamReader& r;
  CodeplugData& d;
  int v;
  VersionForms vf;
  uint8_t packedFlag = 0;
};

// One section of the stream, in file order, both directions side by side. A section with a
// label runs under it: the writer's refusals and both directions' range notices name it.
struct ImageSection {
  const char* label;
  void (*write)(Out&);
  void (*read)(In&);
};

// A list section, the same in both directions.
template <const auto& L>
constexpr ImageSection ListOf() {
  return {nullptr, [](Out& o) { WriteList(o.w, o.d, L, o.warnings); }, [](In& i) { ReadList(i.r, i.d, L, i.v); }};
}

// The fields of one record of the codeplug, the same in both directions.
template <const auto& Fields, auto Record>
constexpr ImageSection FieldsOf(const char* label) {
  return {label, [](Out& o) { WriteFields(o.w, Fields, Record(o.d)); },
          [](In& i) { ReadFields(i.r, Fields, Record(i.d), i.v); }};
}

constexpr auto kTone5Of = [](CodeplugData& d) { return &d.DataHead.Tone5SetData; };
constexpr auto kDtmfOf = [](CodeplugData& d) { return &d.DataHead.DTMFSetData; };
constexpr auto kTone2Of = [](CodeplugData& d) { return &d.DataHead.Tone2SetData; };
constexpr auto kOptionsOf = [](CodeplugData& d) { return &d.DataHead.OptionData; };
constexpr auto kAlarmOf = [](CodeplugData& d) { return &d.DataHead.AlertData; };
constexpr auto kAprsOf = [](CodeplugData& d) { return &d.AprsData; };
constexpr auto kOptionalExOf = [](CodeplugData& d) { return &d.OptionalExData; };
constexpr auto kTalkAliasOf = [](CodeplugData& d) { return &d.TalkAliasData; };

// A 5-tone start or end code: its count, then its body when the count is not 0.
template <Tone5Info Tone5Data::*Code>
constexpr ImageSection Tone5CodeOf(const char* label) {
  return {label,
          [](Out& o) {
            Tone5Info& c = o.d.DataHead.Tone5SetData.*Code;
            CheckTone5Code(OutOfRange::ActiveOnWrite(), c, kTone5CodeCount[0]);
            WriteGated(o.w, {kTone5CodeCount, kTone5CodeBody}, &c);
          },
          [](In& i) {
            Tone5Info& c = i.d.DataHead.Tone5SetData.*Code;
            ReadGated(i.r, {kTone5CodeCount, kTone5CodeBody}, &c, i.v);
            CheckTone5Code(OutOfRange::Active(), c, kTone5CodeCount[0]);
          }};
}

std::array<DTMFCode*, 4> DtmfSingleCodes(DTMFData& dt) {
  return {&dt.DTMFEncStart, &dt.DTMFEncEnd, &dt.DTMFKill, &dt.DTMFStun};
}

// The whole stream in file order, walked by WriteImage and by ReadSections: the order and the
// framing of every section are said here once.
const ImageSection kImageSections[] = {
    // the header, then the flag that says whether the contacts are stored packed
    {"Header",
     [](Out& o) {
       WriteFields(o.w, kHeader, &o.d.DataHead);
       o.w.File_Set_Byte(ToFileByte(static_cast<int>(o.packedFlag)));
     },
     [](In& i) {
       ReadFields(i.r, kHeader, &i.d.DataHead, i.v);
       if (i.d.DataHead.Band < 0 || i.d.DataHead.Band >= 19)
         throw ImageError("band mode " + std::to_string(i.d.DataHead.Band) + " unknown");
       i.packedFlag = i.r.File_Get_Byte();
     }},
    // 5-tone signalling
    {"5-tone settings",
     [](Out& o) {
       CheckOwnTone5Id(OutOfRange::ActiveOnWrite(), o.d.DataHead.Tone5SetData);
       WriteFields(o.w, kTone5Settings, &o.d.DataHead.Tone5SetData);
     },
     [](In& i) {
       ReadFields(i.r, kTone5Settings, &i.d.DataHead.Tone5SetData, i.v);
       CheckOwnTone5Id(OutOfRange::Active(), i.d.DataHead.Tone5SetData);
     }},
    {nullptr,
     [](Out& o) {
       // The writer checks the decode codes and the encode IDs in use before either list.
       Tone5Data& t5 = o.d.DataHead.Tone5SetData;
       if (OutOfRange* fix = OutOfRange::ActiveOnWrite()) {
         for (std::size_t i = 0; i < t5.InfoCode.size(); ++i) {
           OutOfRange::Label("5-tone decode code", static_cast<long>(i + 1));
           CheckTone5Code(fix, t5.InfoCode[i], kTone5Decode[2]);
         }
         for (std::size_t i = 0; i < t5.Info.size(); ++i) {
           OutOfRange::Label("5-tone encode ID", static_cast<long>(i + 1));
           if (t5.Info[i].Valid > 0) CheckTone5Code(fix, t5.Info[i], kTone5CodeCount[0]);
         }
       }
       WriteList(o.w, o.d, kTone5DecodeList, o.warnings);
     },
     [](In& i) { ReadList(i.r, i.d, kTone5DecodeList, i.v); }},
    Tone5CodeOf<&Tone5Data::Tone5InfoStart>("5-tone start code"),
    Tone5CodeOf<&Tone5Data::Tone5InfoEnd>("5-tone end code"),
    ListOf<kTone5EncodeList>(),
    FieldsOf<kTone5Late, kTone5Of>("5-tone settings"),
    // DTMF signalling
    {nullptr,
     [](Out& o) {
       DTMFData& dt = o.d.DataHead.DTMFSetData;
       if (OutOfRange* fix = OutOfRange::ActiveOnWrite())
         for (std::size_t i = 0; i < dt.DTMFEncInfo.size(); ++i) {
           OutOfRange::Label("DTMF code", static_cast<long>(i + 1));
           CheckDtmfCode(fix, dt.DTMFEncInfo[i]);
         }
       WriteList(o.w, o.d, kDtmfList, o.warnings);
     },
     [](In& i) { ReadList(i.r, i.d, kDtmfList, i.v); }},
    {"DTMF code",
     [](Out& o) {
       for (DTMFCode* c : DtmfSingleCodes(o.d.DataHead.DTMFSetData)) {
         CheckDtmfCode(OutOfRange::ActiveOnWrite(), *c);
         WriteGated(o.w, {kDtmfCodeLength, kDtmfCodeBody}, c);
       }
     },
     [](In& i) {
       for (DTMFCode* c : DtmfSingleCodes(i.d.DataHead.DTMFSetData)) {
         ReadGated(i.r, {kDtmfCodeLength, kDtmfCodeBody}, c, i.v);
         CheckDtmfCode(OutOfRange::Active(), *c);
       }
     }},
    {"DTMF settings",
     [](Out& o) {
       DTMFData& dt = o.d.DataHead.DTMFSetData;
       if (OutOfRange* fix = OutOfRange::ActiveOnWrite(); fix && !ModShowFreFun::DecimalDigits(dt.DTMFID.raw(), 3))
         fix->NoteText("DTMFID", &dt.DTMFID[0], dt.DTMFID.size());
       WriteFields(o.w, kDtmfSettings, &dt);
     },
     [](In& i) {
       DTMFData& dt = i.d.DataHead.DTMFSetData;
       ReadFields(i.r, kDtmfSettings, &dt, i.v);
       // The radio takes only decimal digits in its own DTMF ID.
       if (OutOfRange* check = OutOfRange::Active(); check && !ModShowFreFun::DecimalDigits(dt.DTMFID.raw(), 3))
         check->NoteText("DTMFID", &dt.DTMFID[0], dt.DTMFID.size());
     }},
    // 2-tone signalling
    FieldsOf<kTone2Settings, kTone2Of>("2-tone settings"),
    ListOf<kTone2EncodeList>(),
    // settings, quick calls, status messages, one-touch keys
    FieldsOf<kOptions, kOptionsOf>("Optional settings"),
    FieldsOf<kAlarm, kAlarmOf>("Alarm settings"),
    {nullptr,
     [](Out& o) {
       auto& calls = o.d.DataHead.QuickCallList;
       for (std::size_t i = 0; i < calls.size(); ++i)
         Guard("Quick call", static_cast<long>(i + 1),
               [&] { WriteGated(o.w, {kQuickCallKind, kQuickCallBody}, &calls[i]); });
     },
     [](In& in) {
       auto& calls = in.d.DataHead.QuickCallList;
       for (std::size_t i = 0; i < calls.size(); ++i) {
         OutOfRange::Label("Quick call", static_cast<long>(i + 1));
         ReadGated(in.r, {kQuickCallKind, kQuickCallBody}, &calls[i], in.v);
       }
     }},
    ListOf<kStatusList>(),
    ListOf<kOneKeyList>(),
    // channels, radio IDs, zones and their hide flags, scan lists, address book
    ListOf<kChannelList>(),
    ListOf<kPersonList>(),
    ListOf<kZoneList>(),
    {nullptr, [](Out& o) { WriteCompanion(o.w, o.d.Zones, kZoneHide); },
     [](In& i) { ReadCompanion(i.r, i.d.Zones, kZoneHide, i.v); }},
    ListOf<kScanListSection>(),
    ListOf<kCBList>(),
    // contacts (packed or listed, as the header's flag says), the digital contact database
    // (always packed) and its friends
    {nullptr,
     [](Out& o) {
       if (o.packedFlag == 1) {
         CheckPacked(o.d.Contacts, "Digital contact");
         WritePacked(o.w, Mod_Contact_Compression::SetCompressionByContacts(o.d), 3, "Digital contacts");
       } else {
         WriteList(o.w, o.d, kContactList, o.warnings);
       }
     },
     [](In& i) {
       ResetContacts(i.d.Contacts);
       if (i.packedFlag == 1) {
         ReadPackedArea(i.r, i.r.File_Get_Long(3), i.d.Contacts, "Digital contacts");
       } else {
         ReadList(i.r, i.d, kContactList, i.v);
         // This edition stores the list packed: what the packed form cannot hold is reset now
         // rather than refused by the next save.
         if (EditionPackedContactsFlag() == 1) NotePackedOnRead(i.d.Contacts, "Digital contact");
       }
     }},
    {nullptr,
     [](Out& o) {
       CheckPacked(o.d.RX_Contacts, "Digital contact database entry");
       WritePacked(o.w, Mod_Contact_Compression::SetCompressionByRxContacts(o.d), 4, "Digital contact database");
     },
     [](In& i) {
       ResetContacts(i.d.RX_Contacts);
       ReadPackedArea(i.r, i.r.File_Get_Long(i.vf.RxContactLenBytes()), i.d.RX_Contacts, "Digital contact database");
     }},
    ListOf<kFriendList>(),
    // messages, FM channels, receive group lists (normalised before they are written)
    ListOf<kPreSmsList>(),
    ListOf<kFmList>(),
    {nullptr,
     [](Out& o) {
       for (GCall_List& g : o.d.GCalls) Mod_FileVesionDefault::CheckGCallMemberCount(g);
       WriteList(o.w, o.d, kGCallList, o.warnings);
     },
     [](In& i) { ReadList(i.r, i.d, kGCallList, i.v); }},
    // basic encryption codes, auto-repeater offsets, 2-tone decode list
    ListOf<kEmgCodeList>(),
    ListOf<kAutoRepFreqList>(),
    ListOf<kTone2DecodeList>(),
    // prompt tones, GPS text, APRS first part
    {"Prompt tones",
     [](Out& o) {
       for (const auto* seq : {&o.d.ToneTip_S, &o.d.ToneTip_E, &o.d.ToneTip_O})
         for (const ToneTip& t : *seq) WriteFields(o.w, kToneTip, &t);
     },
     [](In& i) {
       for (auto* seq : {&i.d.ToneTip_S, &i.d.ToneTip_E, &i.d.ToneTip_O})
         for (ToneTip& t : *seq) ReadFields(i.r, kToneTip, &t, i.v);
     }},
    {nullptr, [](Out& o) { o.w.File_Set_Byte_Data_Str(o.d.GpsExampleText, 0, 32); },
     [](In& i) { i.r.File_Get_Byte_Data_Str(i.d.GpsExampleText, 0, 32); }},
    FieldsOf<kAprsFirst, kAprsOf>("APRS settings"),
    // roaming channels and zones
    ListOf<kWanderList>(),
    ListOf<kRomaZoneList>(),
    // APRS second part (the roaming lists named their own entries)
    {"APRS settings",
     [](Out& o) {
       WriteFields(o.w, kAprsSecondHead, &o.d.AprsData);
       for (const DigiAprsEntry& e : o.d.AprsData.DigiAprsList) WriteFields(o.w, kDigiAprsEntry, &e);
       WriteFields(o.w, kAprsSecondTail, &o.d.AprsData);
     },
     [](In& i) {
       ReadFields(i.r, kAprsSecondHead, &i.d.AprsData, i.v);
       for (DigiAprsEntry& e : i.d.AprsData.DigiAprsList) ReadFields(i.r, kDigiAprsEntry, &e, i.v);
       ReadFields(i.r, kAprsSecondTail, &i.d.AprsData, i.v);
       if (!i.vf.KeepsAprsExtFlag()) i.d.AprsData.reserved1[0] = 0;
     }},
    // extended optional settings, talker alias
    FieldsOf<kOptionalEx, kOptionalExOf>("Optional settings"),
    FieldsOf<kTalkAlias, kTalkAliasOf>("Talker alias"),
    // AES keys: the key text was widened once; files from before the keys carry none
    {nullptr,
     [](Out& o) {
       for (EMG_Code32& k : o.d.EMG_Code32s) {
         if (OutOfRange* fix = OutOfRange::ActiveOnWrite(); fix && !HexDigits(k.EMG_Key.raw())) {
           OutOfRange::Label("AES key", static_cast<long>(&k - o.d.EMG_Code32s.data()) + 1);
           fix->NoteText("EMG_Key", &k.EMG_Key[0], k.EMG_Key.size());
         }
         o.w.File_Set_Byte_Data_Str(k.EMG_Key, 64, 0);
         WriteFields(o.w, kAesKeyTail, &k);
       }
     },
     [](In& i) {
       const int keyBytes = i.vf.AesKeyTextBytes();
       for (EMG_Code32& k : i.d.EMG_Code32s) {
         if (keyBytes == 0) {
           ClearText(k.EMG_Key);
           k.key_id = 0;
           k.aes_key_num = 0;
           continue;
         }
         i.r.File_Get_Byte_Data_Str(k.EMG_Key, keyBytes, 0);
         // The radio takes only hexadecimal digits in a key.
         OutOfRange::Label("AES key", static_cast<long>(&k - i.d.EMG_Code32s.data()) + 1);
         if (OutOfRange* check = OutOfRange::Active(); check && !HexDigits(k.EMG_Key.raw()))
           check->NoteText("EMG_Key", &k.EMG_Key[0], k.EMG_Key.size());
         ReadFields(i.r, kAesKeyTail, &k, i.v);
       }
     }},
    // AM channels (none before they came, their frequency form widened once) and their texts
    {nullptr, [](Out& o) { WriteList(o.w, o.d, kAmList, o.warnings); },
     [](In& i) {
       if (i.vf.AmFreqBytes() > 0) {
         ListSection<AMData, kAmSlots> am = kAmList;
         if (i.vf.AmFreqBytes() == 2) am.head = kAmOld;
         ReadList(i.r, i.d, am, i.v);
       } else {
         ModInitData::FreeAMs(i.d);
       }
     }},
    {nullptr, [](Out& o) { WriteCompanion(o.w, o.d.AMs, kAmName); },
     [](In& i) {
       ReadCompanion(i.r, i.d.AMs, kAmName, i.v);
       if (!i.vf.HasAmTexts())
         for (AMData& a : i.d.AMs) ClearText(a.Name);
     }},
    // zone fences: the file carries the first 0, 16 or 32
    {nullptr,
     [](Out& o) {
       for (std::size_t i = 0; i < o.d.ZoneBars.size(); ++i) {
         const ZoneBarData& z = o.d.ZoneBars[i];
         Guard("Zone fence", static_cast<long>(i + 1), [&] {
           WriteFields(o.w, kZoneFence, &z);
           int32_t dist = z.BarDistance;
           if (dist > kMaxFenceDistance) {
             if (o.warnings)
               o.warnings->push_back("Zone fence " + std::to_string(i + 1) + ": the radius " + std::to_string(dist) +
                                     " m is saved as " + std::to_string(kMaxFenceDistance) + " m.");
             dist = kMaxFenceDistance;
           }
           o.w.File_Set_Long(dist, 2);
         });
       }
     },
     [](In& in) {
       const std::size_t carried = static_cast<std::size_t>(in.vf.ZoneFenceEntries());
       for (std::size_t i = 0; i < in.d.ZoneBars.size(); ++i) {
         ZoneBarData& z = in.d.ZoneBars[i];
         if (i < carried) {
           OutOfRange::Label("Zone fence", static_cast<long>(i + 1));
           ReadFields(in.r, kZoneFence, &z, in.v);
           z.BarDistance = in.r.File_Get_Int(2);
         } else {
           // A fence the file does not carry is off, with no target zone.
           z.BarMode = 0;
           z.BarZone = 255;
           z.BarPos.fill(0);
           z.BarDistance = 0;
         }
       }
     }},
};

}  // namespace

uint8_t EditionPackedContactsFlag() { return ModTestData::SoftCountry == ModTestData::SoftEnglish ? 1 : 0; }

// ---- writer --------------------------------------------------------------------------------

void WriteImage(StreamWriter& w, CodeplugData& d, uint8_t packedFlag, std::vector<std::string>* warnings) {
  Out out{w, d, packedFlag, warnings};
  for (const ImageSection& s : kImageSections) {
    if (s.label) Guard(s.label, -1, [&] { s.write(out); });
    else s.write(out);
  }
}

// ---- reader --------------------------------------------------------------------------------

void NormaliseValues(CodeplugData& d, OutOfRange& found) {
  if (OutOfRange::ActiveOnWrite() != &found) throw std::logic_error("NormaliseValues needs its collector active on write");
  StreamWriter w(1 << 16);
  try {
    WriteImage(w, d, EditionPackedContactsFlag(), nullptr);
  } catch (const std::exception&) {
    // What the save refuses for other reasons it reports itself.
  }
}

std::string NormaliseLiveData() {
  OutOfRange found(true);
  NormaliseValues(Data, found);
  return found.Message();
}

void ApplyReaderDefaults(CodeplugData& d) {
  SettleUnstored(d);
  SettleAsRead(d, kTone5DecodeList);
  SettleAsRead(d, kTone5EncodeList);
  SettleAsRead(d, kDtmfList);
  SettleAsRead(d, kTone2EncodeList);
  SettleAsRead(d, kStatusList);
  SettleAsRead(d, kOneKeyList);
  SettleAsRead(d, kChannelList);
  SettleAsRead(d, kPersonList);
  SettleAsRead(d, kZoneList);
  SettleAsRead(d, kScanListSection);
  SettleAsRead(d, kCBList);
  SettleAsRead(d, kContactList, [](CodeplugData& x) { ResetContacts(x.Contacts); });
  // The database is read packed: an entry in use is marked so, any other is free.
  RxContactList& db = d.RX_Contacts;
  for (std::size_t i = 0, end = db.StoredEnd(); i < end; ++i) {
    const Contact* c = db.Find(i);
    if (!c) continue;
    if (c->Valid > 0) {
      if (c->Valid != 1) db.Mutable(i).Valid = 1;
    } else if (c->Valid != 0) {
      ContactBlank::Fill(&db.Mutable(i), i, 1, ContactBlank::kFree);
    }
  }
  SettleAsRead(d, kFriendList);
  SettleAsRead(d, kPreSmsList);
  SettleAsRead(d, kFmList);
  SettleAsRead(d, kGCallList);
  SettleAsRead(d, kEmgCodeList);
  SettleAsRead(d, kAutoRepFreqList);
  SettleAsRead(d, kTone2DecodeList);
  SettleAsRead(d, kWanderList);
  SettleAsRead(d, kRomaZoneList);
  SettleAsRead(d, kAmList);
  // Decimals to the places the file keeps, through a walk of the writer. Values outside their
  // range are passed over and keep what was read: the open's check reports them.
  OutOfRange passOver(true);
  Mod_FileVersionFun::StoredPrecision precision;
  StreamWriter w(1 << 16);
  try {
    WriteImage(w, d, EditionPackedContactsFlag(), nullptr);
  } catch (const std::exception&) {
    // What the save refuses for other reasons it reports itself.
  }
  passOver.RestoreReadValues();
}

namespace {
uint8_t ReadSections(StreamReader& r, int v, CodeplugData& d);
}  // namespace

uint8_t ReadImage(std::span<const uint8_t> image, int v, CodeplugData& d, Notices* notes) {
  StreamReader r(image);
  r.TellTo(notes);
  try {
    return ReadSections(r, v, d);
  } catch (const std::exception& e) {
    // What failed, and where the reading stood.
    throw ImageError(std::string(e.what()) + "\r\nat byte " + std::to_string(r.Pos()) + " of " +
                     std::to_string(r.Size()));
  }
}

namespace {
uint8_t ReadSections(StreamReader& r, int v, CodeplugData& d) {
  In in{r, d, v, FormsOf(v)};
  for (const ImageSection& s : kImageSections) {
    if (s.label) OutOfRange::Label(s.label);
    s.read(in);
  }
  if (!r.AtEnd())
    throw ImageError(std::to_string(r.Remaining()) + (r.Remaining() == 1 ? " byte" : " bytes") + " after the last section");
  SettleUnstored(d);
  return in.packedFlag;
}
}  // namespace

namespace {
std::vector<uint8_t>& KeptImageStorage() {
  static std::vector<uint8_t>* kept = new std::vector<uint8_t>;
  return *kept;
}
}  // namespace

void KeepImageStorage(std::vector<uint8_t>&& storage) {
  std::vector<uint8_t>& kept = KeptImageStorage();
  if (storage.capacity() <= kept.capacity()) return;   // the smaller one goes back now
  storage.clear();
  kept.swap(storage);
}

bool Set_FileData_Ver(std::string* error, std::vector<std::string>* warnings, CodeplugData& source, Notices* notes) {
  FileData_Ver = kCurrentDataVersionTag;
  PackedContactsFlag = EditionPackedContactsFlag();
  try {
    StreamWriter w(std::move(KeptImageStorage()), 1 << 20);
    w.TellTo(notes);
    WriteImage(w, source, PackedContactsFlag, warnings);
    FileData_Buf = w.Take();
    FileData_Pos = static_cast<int32_t>(FileData_Buf.size());
    return true;
  } catch (const std::exception& e) {
    FileData_Buf.clear();
    FileData_Buf.shrink_to_fit();
    FileData_Pos = 0;
    if (error) *error = e.what();
    return false;
  }
}

bool Get_FileData_Ver(Notices& notes, int16_t /*mode*/) {
  const int v = DataVersionNumber(std::string_view(FileData_Ver));
  try {
    if (v < kOldestDataVersion || v > kCurrentDataVersion) throw ImageError("unknown data version " + FileData_Ver);
    PackedContactsFlag = ReadImage(FileData_Buf, v, FileData, &notes);
    FileData_Pos = static_cast<int32_t>(FileData_Buf.size());
    return true;
  } catch (const std::exception& e) {
    notes.push_back({.detail = std::string("Get_FileData_Ver_Error\r\n") + e.what()});
    return false;
  }
}

}  // namespace Mod_FileVersion
