/*
 * Reads the stretches of a sibling file's field stream that several model groups lay out alike and
 * fills the caller's records in place. The constant tables pair record members with their stored
 * forms, and the list rules add a reset and a member count. The functions below walk them with
 * ReadFields or ReadList, or hand over to the templates in Shared with the record types fixed.
 * Nothing is kept between calls except the position of the reader, so a group must call the
 * functions in the order its file stores the sections. The data version v decides which gated
 * fields take bytes at all.
 */
#include "import/sibling/sibling_sections.h"

#include <cstddef>
#include <iterator>

#include "file/stream_sections.h"
#include "model/stored_form.h"

namespace Sibling {

namespace {

using Mod_FileVersion::Sections::Members;
using Mod_FileVersionFun::ReadFields;
using StoredForm::Describe;
using StoredForm::Each;
using StoredForm::kB;
using StoredForm::kI2;
using StoredForm::ScaledDecimal;
using StoredForm::Stream;
using StoredForm::UnsignedLE;
using StoredForm::ZeroEndedText;
using StoredForm::ZeroPaddedText;

using Shared::Number;

// HV_STREAM(Record, member, form); HV_STREAM_BYTE(Record, member) one byte, into a Byte or an Integer field.

const Field kAlert[] = {
    HV_STREAM_BYTE(SiblingAlert, AnaKind),        HV_STREAM_BYTE(SiblingAlert, ToneType),
    HV_STREAM_BYTE(SiblingAlert, Tone_ID),
    HV_STREAM_BYTE(SiblingAlert, Time),           HV_STREAM_BYTE(SiblingAlert, Tx_Time),
    HV_STREAM_BYTE(SiblingAlert, Rx_Time),
    HV_STREAM(SiblingAlert, AnaChan, kI2), HV_STREAM_BYTE(SiblingAlert, Set),
    HV_STREAM_BYTE(SiblingAlert, Cycle),
    HV_STREAM_BYTE(SiblingAlert, DigiKind),       HV_STREAM(SiblingAlert, DigiChan, kI2),
    HV_STREAM_BYTE(SiblingAlert, Digi_Time),
    HV_STREAM_BYTE(SiblingAlert, Digi_Tx_Time),   HV_STREAM_BYTE(SiblingAlert, Digi_Rx_Time),
    HV_STREAM_BYTE(SiblingAlert, Digi_Set),
    HV_STREAM_BYTE(SiblingAlert, Digi_Cycle),     HV_STREAM_BYTE(SiblingAlert, AloneTime),
    HV_STREAM_BYTE(SiblingAlert, AloneProTime),
    HV_STREAM_BYTE(SiblingAlert, AloneAck),       HV_STREAM_BYTE(SiblingAlert, DigiAlarmRevEn),
    HV_STREAM_BYTE(SiblingAlert, CallType),
    HV_STREAM(SiblingAlert, CallCode, UnsignedLE(4)),
};

// Inside this unnamed namespace the table hides Sibling::kOneKeys, the key count of 18. Outside
// it, further down, the bare name would be ambiguous.
const Field kOneKeys[] = {HV_STREAM_BYTE(SiblingOneKey, Kind),     HV_STREAM_BYTE(SiblingOneKey, MenuType),
                          HV_STREAM_BYTE(SiblingOneKey, CallAttr),
                          HV_STREAM(SiblingOneKey, CallList, UnsignedLE(2)), HV_STREAM_BYTE(SiblingOneKey, CallKind),
                          HV_STREAM_BYTE(SiblingOneKey, Content_ID)};

const Field kGCallHead[] = {HV_STREAM(SiblingGCall, G_Name, ZeroEndedText(35))};
const Field kGCallMember[] = {HV_STREAM(SiblingGCall, ContactID, UnsignedLE(2))};
// ContactID has room for 64 members; the last text is the complaint for a count beyond that.
const Members kGCallMembers{offsetof(SiblingGCall, G_Count), kGCallMember, "Receive group list members",
                            "more members than a receive group list holds"};

const Field kEmgCode[] = {HV_STREAM(SiblingEmgCode, Code_N, UnsignedLE(2)), HV_STREAM(SiblingEmgCode, Code_E, UnsignedLE(2))};
// The entries of this list are bare doubles, not records, so the row describes the element itself
// at offset 0.
const Field kAutoRepFreq[] = {Stream(Describe<double>::Make("AutoRepFreqs", 0), ScaledDecimal(3, 5))};
const Field kToneTip[] = {HV_STREAM(SiblingToneTipStep, Freq, UnsignedLE(2)), HV_STREAM(SiblingToneTipStep, Time, UnsignedLE(2))};

const Field kRomaHead[] = {HV_STREAM(SiblingRomaZone, Name, ZeroEndedText(16))};
const Field kRomaMember[] = {HV_STREAM_BYTE(SiblingRomaZone, RomaCH_Index)};
const Members kRomaMembers{offsetof(SiblingRomaZone, RomaCH_Count), kRomaMember, "Roaming zone members",
                           "more members than a roaming zone holds"};

const Field kAesKeyShort[] = {HV_STREAM(SiblingAesKey, EMG_Key, ZeroPaddedText(32))};
// Both key forms fill the same 32-character member. The long one must still take all 64 bytes, or
// key_id and aes_key_num would be read from the middle of the key.
const Field kAesKeyLong[] = {HV_STREAM(SiblingAesKey, EMG_Key, ZeroPaddedText(64))};
const Field kAesKeyTail[] = {HV_STREAM_BYTE(SiblingAesKey, key_id), HV_STREAM_BYTE(SiblingAesKey, aes_key_num)};

// The entries grew with the data version: the list itself starts at V1233, so a V1233 entry is the
// two frequencies alone, V1234 adds CC and Slot, and V1236 the name.
const Field kWander[] = {
    HV_STREAM(SiblingWanderCh, RX_Freq, ScaledDecimal(4, 5)), HV_STREAM(SiblingWanderCh, TX_Freq, ScaledDecimal(4, 5)),
    HV_STREAM(SiblingWanderCh, CC, kB, 1234, 16), HV_STREAM(SiblingWanderCh, Slot, kB, 1234, 2),
    HV_STREAM(SiblingWanderCh, WCName, ZeroEndedText(16), 1236),
};

// The digital APRS settings, each from the data version that brought it (V1245 holds slot 0
// of DigiAprsSlot alone, which ReadAprsDigital reads as ordinary code).
const Field kAprsDigital[] = {
    HV_STREAM(SiblingAprs, AprsUpKind, kB, 1240),        HV_STREAM(SiblingAprs, DigiAprsUpDate, kB, 1240),
    HV_STREAM(SiblingAprs, DigiUpNum, kB, 1240, 1),      HV_STREAM(SiblingAprs, DigiUpAttr, kB, 1240),
    HV_STREAM(SiblingAprs, DigiUpId, UnsignedLE(3), 1240, 1),     HV_STREAM(SiblingAprs, DigiUpChan, kI2, 1240),
    HV_STREAM(SiblingAprs, AprsRoamSet, kB, 1244),
};
const Field kAprsSlots[] = {HV_STREAM(SiblingAprs, DigiAprsSlot, kB, 1246)};
const Field kAprsDigitalTail[] = {HV_STREAM(SiblingAprs, AprsBsEnWait, kB, 1251),
                                  HV_STREAM(SiblingAprs, AnaAprsBusy, kB, 1256)};

// The extension: the first fields, then each of the 32 entries' value and text, then the
// second value of each entry, one after the other, then the fields up to AprsExt1286B. The
// last four fields take their groups' versions (AprsExtGates).
const Field kAprsExtHead[] = {
    HV_STREAM(SiblingAprs, AprsExt1268A, UnsignedLE(4), 1268), HV_STREAM(SiblingAprs, AprsExt1268B, kB, 1268),
    HV_STREAM(SiblingAprs, AprsExt1269A, UnsignedLE(4), 1269), HV_STREAM(SiblingAprs, AprsExt1269B, kB, 1269),
    HV_STREAM(SiblingAprs, AprsExt1284, kB, 1284),
};
const Field kAprsExtEntry[] = {HV_STREAM(SiblingAprsExtEntry, Value, kB, 1284),
                               HV_STREAM(SiblingAprsExtEntry, Text, ZeroPaddedText(6), 1284)};
// Value2 lies inside each list entry but is stored apart from Value and Text, so this row steps
// through the list by the entry size. From V1285 on the stream holds 32 pairs of 1 + 6 bytes, 224
// in all, and then the 32 second values; a V1284 stream ends after the pairs.
const Field kAprsExtMiddle[] = {
    Each(Stream(Describe<int16_t>::Make("AprsExt1284List.Value2",
                                        offsetof(SiblingAprs, AprsExt1284List) + offsetof(SiblingAprsExtEntry, Value2)),
                kB, 1285),
         32, sizeof(SiblingAprsExtEntry)),
    HV_STREAM(SiblingAprs, AprsExt1285, ZeroPaddedText(36), 1285),
    HV_STREAM(SiblingAprs, AprsExt1286A, kB, 1286), HV_STREAM(SiblingAprs, AprsExt1286B, UnsignedLE(4), 1286),
};
// The rows carry no version here. Their order must match the since array in ReadAprsExtension,
// which pairs them by position.
const Field kAprsExtLate[] = {HV_STREAM(SiblingAprs, AprsExt1287, kB), HV_STREAM(SiblingAprs, AprsExt1288, kB),
                              HV_STREAM(SiblingAprs, AprsExt1290, kB), HV_STREAM(SiblingAprs, AprsExt1293, ScaledDecimal(4, 5))};

const ListSpec<SiblingOneKey> kOneKeyList{{"One-touch keys", 1, false, 0, 0}, nullptr, false, kOneKeys};

// The array to clear is a template argument because the layouts name it differently. The null
// after the head rows is the place for a plain-code step, which this list does not need.
const ListSpec<SiblingGCall> kGCallList{{"Receive group lists", 1, false, 0, 0},
                                        Shared::ResetGroupList<SiblingGCall, &SiblingGCall::ContactID>, true,
                                        kGCallHead, nullptr, &kGCallMembers};

// There is no reset in this rule; ReadWanderChannels takes the channels out of use itself.
const ListSpec<SiblingWanderCh> kWanderList{{"Roaming channels", 2, true, 0, 0}, nullptr, true, kWander};

const ListSpec<SiblingEmgCode> kEmgList{{"Encryption codes", 1, false, 0, 0}, nullptr, false, kEmgCode};
const ListSpec<double> kAutoRepList{{"Auto-repeater offsets", 1, false, 0, 0}, nullptr, false, kAutoRepFreq};

const ListSpec<SiblingRomaZone> kRomaList{{"Roaming zones", 2, true, 0, 0},
                                          [](SiblingRomaZone& e, std::size_t slot) {
                                            // Slot 0 becomes ID 1, and the zone is free until an
                                            // entry fills it.
                                            Number(e, slot);
                                            e.RomaCH_Count = 0;
                                            e.RomaCH_Index.fill(-1);
                                          },
                                          true, kRomaHead, nullptr, &kRomaMembers};

}  // namespace

void Read5ToneCodes(StreamReader& r, int v, std::span<SiblingInfoCode, kInfoCodes> infoCode,
                    SiblingTone5Code& start, SiblingTone5Code& end, std::span<SiblingTone5Code> info) {
  Set5ToneDecodeDefault(infoCode);
  // The fixed-size span is converted by hand because the template deduces its type from a span of
  // dynamic extent. Its rule for the decode codes has no reset, so the defaults must already be in
  // place.
  Shared::Read5ToneCodes(r, v, std::span<SiblingInfoCode>(infoCode), start, end, info);
}

// The Shared:: prefix matters here and in the forwarders below: without it the function would call
// itself without end.
void ReadDtmf(StreamReader& r, int v, SiblingDtmf& t) { Shared::ReadDtmf(r, v, t); }
void Read2Tone(StreamReader& r, int v, SiblingTone2& t) { Shared::Read2Tone(r, v, t); }

// No row is gated, so the section takes 27 bytes in every version: 19 single bytes, two each for
// AnaChan and DigiChan, and four for CallCode.
void ReadAlert(StreamReader& r, int v, SiblingAlert& a) { ReadFields(r, kAlert, &a, v); }

void ReadOneKey(StreamReader& r, int v, std::span<SiblingQCall, 4> calls, std::span<SiblingSContent, 32> texts,
                std::span<SiblingOneKey> keys) {
  Shared::ReadCallsAndTexts(r, v, std::span<SiblingQCall>(calls), std::span<SiblingSContent>(texts));
  // The defaults must go in before the list is read: set afterwards, they would wipe the keys just
  // filled.
  SetOneKeysDefault(keys);
  ReadList(r, keys, kOneKeyList, v);
}

void ReadZones(StreamReader& r, int v, std::span<SiblingZone> zones) { Shared::ReadZones(r, v, zones); }
void ReadScans(StreamReader& r, int v, std::span<SiblingScan> scans) { Shared::ReadScans(r, v, scans); }
void ReadCBs(StreamReader& r, int v, std::span<SiblingCB> book) { Shared::ReadCBs(r, v, book); }
void ReadListedContacts(StreamReader& r, int v, std::span<SiblingContact> contacts) {
  Shared::ReadListedContacts(r, v, contacts);
}
void ReadFMs(StreamReader& r, int v, std::span<SiblingFM> fms) { Shared::ReadFMs(r, v, fms); }
void ReadGCalls(StreamReader& r, int v, std::span<SiblingGCall> lists) { ReadList(r, lists, kGCallList, v); }

void ReadEmgCodes(StreamReader& r, int v, std::span<SiblingEmgCode, kEmgCodes> codes) {
  SetEMG_CodesDefault(codes);
  ReadList(r, std::span<SiblingEmgCode>(codes), kEmgList, v);
}

void ReadAutoRepFreqs(StreamReader& r, int v, std::span<double, kAutoRepFreqs> freqs) {
  // The list rule has no reset of its own, so without this line an offset the file does not list
  // would keep the value of an earlier load.
  SetAutoRepFreqDefault(freqs);
  ReadList(r, std::span<double>(freqs), kAutoRepList, v);
}

void ReadTone2Decodes(StreamReader& r, int v, std::span<SiblingTone2Decode> decodes) {
  Shared::ReadTone2Decodes(r, v, decodes);
}

void ReadToneTips(StreamReader& r, int v, SiblingToneTip& tips) {
  // S, E, O is the stored order. The loop goes over pointers so that the steps land in tips and
  // not in copies.
  for (auto* steps : {&tips.S, &tips.E, &tips.O}) ReadToneTipSteps(r, v, *steps);
}

void ReadToneTipSteps(StreamReader& r, int v, std::span<SiblingToneTipStep> steps) {
  // No count is stored, so the length of the span alone decides how much is read: five steps of 2
  // + 2 bytes take 20 bytes.
  for (SiblingToneTipStep& t : steps) ReadFields(r, kToneTip, &t, v);
}

void ReadRomaZones(StreamReader& r, int v, std::span<SiblingRomaZone> zones) { ReadList(r, zones, kRomaList, v); }

void ReadLaterRomaZones(StreamReader& r, int v, std::span<SiblingRomaZone> zones) {
  // This repeats the reset of kRomaList because that one runs only as part of reading the list,
  // which older data skips.
  for (std::size_t i = 0; i < zones.size(); ++i) {
    SiblingRomaZone& z = zones[i];
    Number(z, i);
    z.RomaCH_Count = 0;
    z.RomaCH_Index.fill(-1);
  }
  // Older data has no such section; reading it anyway would take the next section's bytes for a
  // count.
  if (v >= 1248) ReadRomaZones(r, v, zones);
}

void ReadWanderChannels(StreamReader& r, int v, SiblingAprs& a, std::span<SiblingWanderCh> list) {
  // Only Valid is cleared, so the frequencies and name of a channel out of use may be left over.
  // It comes before the version check so that data older than V1233 also ends with no channel in
  // use.
  for (SiblingWanderCh& w : list) w.Valid = 0;
  ReadFields(r, Shared::AprsRadioRows<SiblingAprs, 1233>(), &a, v);
  if (v >= 1233) ReadList(r, list, kWanderList, v);
}

void ReadAprsDigital(StreamReader& r, int v, SiblingAprs& a) {
  ReadFields(r, kAprsDigital, &a, v);
  ReadFields(r, kAprsSlots, &a, v);
  // The test is for equality because the kAprsSlots row takes over from V1246: V1244 reads no slot
  // byte, V1245 one, V1246 all eight. One byte too many or too few here would shift the tail and
  // everything after it.
  if (v == 1245) a.DigiAprsSlot[0] = r.File_Get_Byte();   // the one slot byte of that version
  ReadFields(r, kAprsDigitalTail, &a, v);
}

void ReadAprsExtension(StreamReader& r, int v, SiblingAprs& a, const AprsExtGates& g) {
  ReadFields(r, kAprsExtHead, &a, v);
  // Below V1284 the loop still runs but takes nothing from the stream, since both rows are gated.
  for (SiblingAprsExtEntry& e : a.AprsExt1284List) ReadFields(r, kAprsExtEntry, &e, v);
  ReadFields(r, kAprsExtMiddle, &a, v);
  // The versions go into a local copy because the constant table serves families with different
  // gates. With gates 1287, 1288, 1290 and 1293, data version 1289 reads the nine bytes of
  // AprsExt1287 and the one of AprsExt1288 and stops there.
  Field late[std::size(kAprsExtLate)];
  const int since[] = {g.ext1287, g.ext1288, g.ext1290, g.ext1293};
  for (std::size_t i = 0; i < std::size(late); ++i) {
    late[i] = kAprsExtLate[i];
    // A gate must lie within 0..65,535 to survive the cast.
    late[i].since = static_cast<uint16_t>(since[i]);
  }
  ReadFields(r, late, &a, v);
}

void ReadAesKeys(StreamReader& r, int v, std::span<SiblingAesKey> keys, bool longKeys) {
  const std::span<const Field> key = longKeys ? std::span<const Field>(kAesKeyLong) : std::span<const Field>(kAesKeyShort);
  // Each key takes 34 bytes in the short form and 66 in the long one, whether it is used or not,
  // so 255 keys are 8,670 or 16,830 bytes. A wrong longKeys or span length therefore misplaces all
  // that follows.
  for (SiblingAesKey& k : keys) {
    ReadFields(r, key, &k, v);
    ReadFields(r, kAesKeyTail, &k, v);
  }
}

}  // namespace Sibling
