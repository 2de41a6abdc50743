/*
 * Reads the field stream of this variant into the group's records, section by section in the order
 * the file stores them. Tables of field rows say how a record's members lie in the stream and from
 * which version on, and ReadFields walks them. ReadStream runs the sections over one reader, so a
 * step moved, added or left out shifts what the later ones read. A StreamVariant carries the parts
 * that differ between the groups sharing these records. Get_FileData_Ver is the entry: it resets
 * the store, then runs the stream with this group's variant.
 */
#include "import/r440mbii/r440mbii_stream.h"

#include <cstddef>
#include <string>

#include "import/sibling/sibling_sections.h"
#include "model/stored_form.h"
#include "import/sibling/stream_words.h"

namespace Mod_R440MBII_Load_File {

namespace {

using Mod_R440MBII_Data_File::Aprs;
using Mod_R440MBII_Data_File::AMData;
using Mod_R440MBII_Data_File::CH;
using Mod_R440MBII_Data_File::DigiAprsEntry;
using Mod_R440MBII_Data_File::Header;
using Mod_R440MBII_Data_File::Option;
using Mod_R440MBII_Data_File::PC;
using Mod_R440MBII_Data_File::PreSMS;
using Mod_R440MBII_Data_File::Tone5;
using Mod_R440MBII_Data_File::Wander_CH;
using Mod_R440MBII_Data_File::kAMs;
using Mod_R440MBII_Data_File::Data;
using Mod_R440MBII_Data_File::RX_Contacts;
using Mod_R440MBII_Data_File::ResetData;
using namespace Sibling::StreamWords;

// HV_STREAM(Record, member, form[, since[, absent]]); HV_STREAM_BYTE(Record, member[, since[, absent]]) one byte,
// into a Byte or an Integer field.

// ---- header, signalling and the first settings ---------------------------------------------

// The header byte choosing the contact list's form, over the parse's value itself.
const Field kCompressionFlag[] = {Stream(Describe<int16_t>::Make("ContactCompressionFlag", 0), kB)};

const Field kTone5Ext[] = {HV_STREAM_BYTE(Tone5, Tone5Ext1, 1029)};

// The first block: up to MicLevel, the keys, from RMV1 to WanderPerod, then the bit bytes.
const Field kOptionHead[] = {
    HV_STREAM_BYTE(Option, Beep), HV_STREAM_BYTE(Option, DSP), HV_STREAM_BYTE(Option, KeyLock),
    HV_STREAM_BYTE(Option, AutoPowerOff), HV_STREAM_BYTE(Option, TOT),
    HV_STREAM_BYTE(Option, Language), HV_STREAM_BYTE(Option, StartDspSet), HV_STREAM_BYTE(Option, Password),
    HV_STREAM_BYTE(Option, Step), HV_STREAM_BYTE(Option, SQL1),
    HV_STREAM_BYTE(Option, SQL2), HV_STREAM_BYTE(Option, ScanType), HV_STREAM_BYTE(Option, MicLevel),
};
// Lies between kOptionHead and kOptionBody in the stream but is a table of its own, as OptionRows
// hands out those two without the keys.
const Field kPfKeys[] = {HV_STREAM_BYTE(Option, PF_Keys)};
const Field kOptionBody[] = {
    HV_STREAM_BYTE(Option, RMV1), HV_STREAM_BYTE(Option, RMV2), HV_STREAM_BYTE(Option, STE_Type),
    HV_STREAM_BYTE(Option, STE_Freq), HV_STREAM_BYTE(Option, GroupTalkHold),
    HV_STREAM_BYTE(Option, PersonTalkHold), HV_STREAM_BYTE(Option, PreWave), HV_STREAM_BYTE(Option, Preamble),
    HV_STREAM_BYTE(Option, Work_FMCH), HV_STREAM_BYTE(Option, FM_VFO),
    HV_STREAM_BYTE(Option, Work_Zone1), HV_STREAM_BYTE(Option, Work_Zone2), HV_STREAM_BYTE(Option, FM_En),
    HV_STREAM_BYTE(Option, Record_En), HV_STREAM_BYTE(Option, MonType),
    HV_STREAM_BYTE(Option, Lightness), HV_STREAM_BYTE(Option, AutoBKLightTime), HV_STREAM_BYTE(Option, Gps),
    HV_STREAM_BYTE(Option, MsgRing), HV_STREAM_BYTE(Option, FreqDis),
    HV_STREAM_BYTE(Option, FmMon), HV_STREAM_BYTE(Option, MainState), HV_STREAM_BYTE(Option, SubMode),
    HV_STREAM_BYTE(Option, TBST), HV_STREAM_BYTE(Option, CallRing),
    HV_STREAM_BYTE(Option, TmZone), HV_STREAM_BYTE(Option, TalkTips), HV_STREAM_BYTE(Option, OverVoice),
    HV_STREAM(Option, Start_Char, ZeroEndedText(14)), HV_STREAM(Option, Password_Char, ZeroEndedText(8)),
    HV_STREAM_BYTE(Option, SqOnVoice), HV_STREAM_BYTE(Option, IdleWait), HV_STREAM_BYTE(Option, MissCallFilter),
    HV_STREAM_BYTE(Option, Boot_Sound),
    HV_STREAM_BYTE(Option, TalkOverPoint), HV_STREAM_BYTE(Option, MaxVol),
    HV_STREAM_BYTE(Option, DigiStunKillEn), HV_STREAM_BYTE(Option, RemoteMoniEn), HV_STREAM_BYTE(Option, GpsReplyEn),
    HV_STREAM(Option, Start_Char2, ZeroEndedText(14)),
    HV_STREAM_BYTE(Option, PfLongTime), HV_STREAM_BYTE(Option, VolNoteEn), HV_STREAM_BYTE(Option, AutoRepeater),
    HV_STREAM_BYTE(Option, DigiMoni),
    HV_STREAM_BYTE(Option, AnaHoldTime), HV_STREAM_BYTE(Option, DateDisKind),
    HV_STREAM(Option, VfoScanFreq, ScaledDecimal(4, 5)),
    HV_STREAM_BYTE(Option, UhfAutoRep), HV_STREAM_BYTE(Option, VhfAutoRep), HV_STREAM_BYTE(Option, CurTalkPathHold),
    HV_STREAM_BYTE(Option, PriZoneA),
    HV_STREAM_BYTE(Option, PriZoneB), HV_STREAM_BYTE(Option, EnSoundEffect), HV_STREAM_BYTE(Option, DigiMoniCc),
    HV_STREAM_BYTE(Option, DigiMoniId),
    HV_STREAM_BYTE(Option, DigiMoniSlot), HV_STREAM_BYTE(Option, LastCallDis), HV_STREAM_BYTE(Option, GpsTextUsed),
    HV_STREAM_BYTE(Option, RecordDelay),
    HV_STREAM_BYTE(Option, CallModeDisKind), HV_STREAM_BYTE(Option, BlueToothOn),
    HV_STREAM_BYTE(Option, MicInBlueTooth), HV_STREAM_BYTE(Option, SpkInBlueTooth),
    HV_STREAM_BYTE(Option, WtRecordNote), HV_STREAM_BYTE(Option, MeasurePeriod), HV_STREAM_BYTE(Option, BhtMicGain),
    HV_STREAM_BYTE(Option, BhtSpkGain),
    HV_STREAM_BYTE(Option, ChanNumDisKind), HV_STREAM_BYTE(Option, MenuDisWorkContact),
    HV_STREAM_BYTE(Option, WanderPerod),
};
// These close the first block. WanderEffectWait lies between the two bit bytes in the stream, so
// the three cannot be regrouped by kind.
const Field kOptionBits[] = {HV_STREAM_BYTE(Option, OptBitSet1), HV_STREAM_BYTE(Option, WanderEffectWait),
                             HV_STREAM_BYTE(Option, OptBitSet2)};

// ---- lists -----------------------------------------------------------------------------------

// The fields every group's channel has; a group's own come after them (StreamVariant).
// A channel's own fields after the shared ones (Sibling::Shared::ChannelRows).
const Field kChannelOwn[] = {
    HV_STREAM_BYTE(CH, link_measure), HV_STREAM_BYTE(CH, simplex), HV_STREAM_BYTE(CH, AprsUpDate),
    HV_STREAM_BYTE(CH, DigiAprsUpDate), HV_STREAM_BYTE(CH, AprsUpKind),
    HV_STREAM_BYTE(CH, DigiAprsUpNum), HV_STREAM(CH, Offset_Fre_Ex, kI2), HV_STREAM_BYTE(CH, CurRoamZone),
    HV_STREAM_BYTE(CH, Response),
    HV_STREAM_BYTE(CH, DisturE, 1003), HV_STREAM_BYTE(CH, DisturFreq, 1003), HV_STREAM_BYTE(CH, closure, 1003),
    HV_STREAM_BYTE(CH, dup_call, 1003), HV_STREAM_BYTE(CH, tx_int, 1003),
    HV_STREAM_BYTE(CH, roam_forbid, 1004), HV_STREAM_BYTE(CH, Response2, 1013),
    HV_STREAM_BYTE(CH, NormalEmgCode, 1016), HV_STREAM_BYTE(CH, mul_emg, 1016), HV_STREAM_BYTE(CH, random_emg, 1016),
    HV_STREAM_BYTE(CH, msg_rec, 1021), HV_STREAM_BYTE(CH, DataAckDisable, 1025),
};
// The variant's channelTail: in a channel of V1027 or later these two bytes come after the rows of
// kChannelOwn.
const Field kChannelR5Tone[] = {HV_STREAM_BYTE(CH, R5ToneBot, 1027), HV_STREAM_BYTE(CH, R5ToneEot, 1027)};


const Field kPreSms[] = {HV_STREAM(PreSMS, Context, ZeroEndedText(200))};

// ---- APRS, roaming and the later settings ----------------------------------------------------

const Field kWander[] = {HV_STREAM(Wander_CH, RX_Freq, ScaledDecimal(4, 5)), HV_STREAM(Wander_CH, TX_Freq, ScaledDecimal(4, 5)),
                         HV_STREAM_BYTE(Wander_CH, CC),
                         HV_STREAM_BYTE(Wander_CH, Slot), HV_STREAM(Wander_CH, WCName, ZeroEndedText(16))};

// Read after the roaming channels and zones, apart from the first APRS rows. DigiUpId is three
// bytes, low byte first: 40 E2 01 gives 123456. The last two rows need V1014.
const Field kAprsAdditions[] = {
    HV_STREAM_BYTE(Aprs, AprsUpKind),  HV_STREAM_BYTE(Aprs, DigiAprsUpDate),          HV_STREAM_BYTE(Aprs, DigiUpNum),
    HV_STREAM_BYTE(Aprs, DigiUpAttr),  HV_STREAM(Aprs, DigiUpId, UnsignedLE(3)),        HV_STREAM(Aprs, DigiUpChan, kI2),
    HV_STREAM_BYTE(Aprs, AprsRoamSet), HV_STREAM_BYTE(Aprs, DigiAprsSlot),
    HV_STREAM_BYTE(Aprs, AprsBsEnWait),
    HV_STREAM(Aprs, DigiUpReserved, UnsignedLE(4), 1014), HV_STREAM_BYTE(Aprs, DigiUpAttr1, 1014),
};
const Field kAprsExt1[] = {HV_STREAM_BYTE(Aprs, AprsExt1, 1030)};
const Field kDigiAprsEntry[] = {HV_STREAM_BYTE(DigiAprsEntry, Id, 1030),
                                HV_STREAM(DigiAprsEntry, CallSign, ZeroPaddedText(6), 1030)};
// Needs V1031, one version more than the entry itself. The 32 types lie together behind the 32
// entries, so they take a pass of their own.
const Field kDigiAprsType[] = {HV_STREAM_BYTE(DigiAprsEntry, Type, 1031)};
const Field kAprsExtTail[] = {HV_STREAM(Aprs, AprsExtText, ZeroPaddedText(36), 1031), HV_STREAM_BYTE(Aprs, AprsExt2, 1033),
                              HV_STREAM(Aprs, AprsExt3, UnsignedLE(4), 1033)};

// The second block up to the late bytes, which differ between the groups: up to CurRoamZone,
// then the bytes of the later versions.
const Field kOptionSecond[] = {
    HV_STREAM_BYTE(Option, AutoRepeaterB),
    HV_STREAM(Option, AutoRepFreq0, ScaledDecimal(4, 5)), HV_STREAM(Option, AutoRepFreq1, ScaledDecimal(4, 5)),
    HV_STREAM(Option, AutoRepFreq2, ScaledDecimal(4, 5)),
    HV_STREAM(Option, AutoRepFreq3, ScaledDecimal(4, 5)),
    HV_STREAM_BYTE(Option, BookOwnId), HV_STREAM_BYTE(Option, StartChUse), HV_STREAM_BYTE(Option, StartZone1),
    HV_STREAM_BYTE(Option, StartZone2),
    HV_STREAM_BYTE(Option, StartCurChan1), HV_STREAM_BYTE(Option, StartCurChan2), HV_STREAM_BYTE(Option, BsModeCheck),
    HV_STREAM_BYTE(Option, TimeBsCheck),
    HV_STREAM_BYTE(Option, BsCheckTimes), HV_STREAM_BYTE(Option, FixRomanStartOp), HV_STREAM_BYTE(Option, TxDimWait),
    HV_STREAM_BYTE(Option, DiviDisEn),
    HV_STREAM_BYTE(Option, LastHeardChanSet), HV_STREAM_BYTE(Option, ChanNameColour),
    HV_STREAM_BYTE(Option, OutRepNote), HV_STREAM_BYTE(Option, RxDimWait),
    HV_STREAM_BYTE(Option, TimeRoamOn), HV_STREAM_BYTE(Option, CurRoamZone),
};
// The rows follow the stream, not the version numbers. A V1015 file has ChanNameColourB straight
// after KeyPushL; from V1018 on, bkpic lies between them. A row put in by its number would misread
// what follows.
const Field kOptionSecondLater[] = {
    HV_STREAM_BYTE(Option, OutNoteTimes, 1001), HV_STREAM_BYTE(Option, TimeTotForbid, 1001),
    HV_STREAM_BYTE(Option, VOX, 1001), HV_STREAM_BYTE(Option, VoxDelay, 1001),
    HV_STREAM_BYTE(Option, BhtHoldTime, 1006), HV_STREAM_BYTE(Option, HandSpkPath, 1007),
    HV_STREAM_BYTE(Option, CallSignRedDis, 1008), HV_STREAM_BYTE(Option, DisUnitSet, 1008),
    HV_STREAM_BYTE(Option, BhtPttHold, 1009), HV_STREAM_BYTE(Option, PttSleepTime, 1009),
    HV_STREAM_BYTE(Option, FanCtrl, 1009), HV_STREAM_BYTE(Option, CurWxChan, 1009),
    HV_STREAM_BYTE(Option, GpsMode, 1010),
    HV_STREAM_BYTE(Option, DialGroupHold, 1011), HV_STREAM_BYTE(Option, DialPrivateHold, 1011),
    HV_STREAM_BYTE(Option, KeyPushS, 1011),
    HV_STREAM_BYTE(Option, KeyPushL, 1011),
    HV_STREAM_BYTE(Option, bkpic, 1018),   // before the two colours of V1015: the order of the stream
    HV_STREAM_BYTE(Option, ChanNameColourB, 1015), HV_STREAM_BYTE(Option, WorkCharDisColour, 1015),
    HV_STREAM_BYTE(Option, DigiEmgKind, 1016), HV_STREAM_BYTE(Option, comVersion, 1017),
    HV_STREAM_BYTE(Option, TotPreEn, 1019),
    HV_STREAM_BYTE(Option, BhtHoldDelay, 1020), HV_STREAM_BYTE(Option, SteTime, 1022),
    HV_STREAM_BYTE(Option, OptEx_Late1, 1023), HV_STREAM_BYTE(Option, OptEx_Late2, 1024),
    HV_STREAM_BYTE(Option, OptEx_Late3, 1024),
    HV_STREAM_BYTE(Option, OptEx_Late4, 1024), HV_STREAM_BYTE(Option, OptEx_Late5, 1026),
};
// Passed on as the variant's optionLate and read between kOptionSecondLater and kTalkAlias. A
// V1028 file has the first two bytes, a V1034 file all three.
const Field kOptionLate[] = {HV_STREAM_BYTE(Option, OptEx_Late6, 1028), HV_STREAM_BYTE(Option, OptEx_Late7, 1028),
                             HV_STREAM_BYTE(Option, OptEx_Late8, 1034)};
// The talker alias: four bytes, the name, then the bytes of the later versions.
const Field kTalkAlias[] = {
    HV_STREAM_BYTE(Option, SctTxTalkAliasEn),  HV_STREAM_BYTE(Option, SctTxTalkAliasKind),
    HV_STREAM_BYTE(Option, SctRxTalkAliasDis),
    HV_STREAM_BYTE(Option, SctTalkAliasForm),
};
// The name has no version limit and is read from each file; the five bytes after it need V1002.
const Field kTalkAliasLater[] = {
    HV_STREAM(Option, ExTxTalkAliasName, ZeroEndedText(27)),
    HV_STREAM_BYTE(Option, WxAlarm, 1002),     HV_STREAM_BYTE(Option, RepMode, 1002),
    HV_STREAM_BYTE(Option, KeyVoice, 1002),
    HV_STREAM_BYTE(Option, SpkMode, 1002),     HV_STREAM_BYTE(Option, GpsAntMode, 1002),
};

// Two bytes with two decimals: a stored 11850 gives 118.5. ReadAMs uses this form for V1028 to
// V1031.
const Field kAmNarrow[] = {HV_STREAM_BYTE(AMData, Scan), HV_STREAM(AMData, RxFre, ScaledDecimal(2, 2))};
// Four bytes with five decimals, from V1032 on: the same 118.5 is stored as 11850000. The wrong
// width would put the rest of the list out of step.
const Field kAmWide[] = {HV_STREAM_BYTE(AMData, Scan), HV_STREAM(AMData, RxFre, ScaledDecimal(4, 5))};
const Field kAmName[] = {HV_STREAM(AMData, Name, ZeroPaddedText(16))};

// ---- the list sections -----------------------------------------------------------------------


void ResetChannel(CH& c, std::size_t slot) { Sibling::Shared::ResetChannel(c, slot); }

const ListSpec<PreSMS> kPreSmsList{{"Messages", 1, false, 0, 0}, Sibling::Shared::ResetMessage<PreSMS>, true,
                                   kPreSms};

// The reset clears Valid alone; the other members already hold zero from ResetData when the parse
// comes through Get_FileData_Ver.
const ListSpec<Wander_CH> kWanderList{{"Roaming channels", 2, true, 0, 0},
                                      [](Wander_CH& e, std::size_t) { e.Valid = 0; }, true, kWander};

// ReadEntries gets this rule but no list, so the number of slots is given here. It has to match
// d.AMs, which ReadAMs indexes with the slot directly.
const ListRule kAmRule{"Air-band channels", 1, false, 0, kAMs};

// Template deduction does not go through the conversion from array to span, so readers templated
// on the element type are given a finished span.
template <class T, std::size_t N>
std::span<T> All(std::array<T, N>& a) {
  return std::span<T>(a);
}

// ---- the sections --------------------------------------------------------------------------

void ReadHeader(StreamReader& r, int v, R440MBIIData& d) {
  ReadFields(r, Sibling::Shared::HeaderRows<Header>(), &d.Head, v);
  // The value 1 makes ReadContacts take the packed form, any other the listed one, so this has to
  // be read before the contacts.
  ReadFields(r, kCompressionFlag, &d.ContactCompressionFlag, v);
}

void Read5Tone(StreamReader& r, int v, const StreamVariant& s, R440MBIIData& d) {
  Tone5& t = d.Tone5Set;
  ReadFields(r, Sibling::Shared::Tone5LeadRows<Tone5>(), &t, v);
  ReadFields(r, Sibling::Shared::Tone5IdRows<Tone5>(), &t, v);
  ReadFields(r, Sibling::Shared::Tone5TimeRows<Tone5>(), &t, v);
  Sibling::Read5ToneCodes(r, v, t.InfoCode, t.InfoStart, t.InfoEnd, t.Info);
  ReadFields(r, s.tone5Tail, &t, v);
}

void ReadChannels(StreamReader& r, int v, const StreamVariant& s, R440MBIIData& d) {
  // Joined on the first call and kept for later ones. The spec below is built anew each time, as
  // its tail comes from the variant.
  static const std::vector<Field> channel = Sibling::Shared::Joined({Sibling::Shared::ChannelRows<CH>(), kChannelOwn});
  const ListSpec<CH> spec{{"Channels", 2, true, 0, 0}, ResetChannel, true, channel, nullptr, nullptr,
                          s.channelTail, Sibling::Shared::ClampDigiAprsUpdate<CH>};
  ReadList(r, All(d.Channel), spec, v);
}

// A packed block into list, with the block's size kept as the parse's ContactCompressLen.
void ReadPacked(StreamReader& r, const StreamVariant& s, R440MBIIData& d, std::span<SiblingContact> list,
                const char* what, int sizeBytes) {
  const std::size_t at = r.Pos();
  const int32_t last = Sibling::ReadPackedBlock(r, list, what, sizeBytes);
  // The size field itself is not counted: with a size of 3 bytes, moving from 1000 to 1503 gives
  // 500. ReadContacts and ReadRxContacts both come through here, so after a full parse the value
  // is that of the database.
  d.ContactCompressLen = static_cast<int32_t>(r.Pos() - at - static_cast<std::size_t>(sizeBytes));
  // A negative result means that no contact was filed. The index then keeps its earlier value: 0
  // from the reset, or that of a packed contact list read before.
  if (s.keepsLastIndex && last >= 0) d.RxContactLastIndex = last;
}

void ReadContacts(StreamReader& r, int v, const StreamVariant& s, R440MBIIData& d) {
  Sibling::ResetContacts(d.Contacts);
  if (d.ContactCompressionFlag == 1) ReadPacked(r, s, d, d.Contacts, "Contacts", 3);
  else Sibling::ReadListedContacts(r, v, d.Contacts);
}

void ReadRxContacts(StreamReader& r, int v, const StreamVariant& s, R440MBIIData& d, std::span<SiblingContact> rx) {
  // ResetData does not reach this list, which lives outside the aggregate, so what an earlier file
  // left has to be cleared here.
  Sibling::ResetContacts(rx);
  // For this group the size is 3 bytes up to V1034 and 4 bytes from V1035; 3 bytes end at
  // 16,777,215.
  ReadPacked(r, s, d, rx, "Digital contact database", v >= s.rxSizeLong4Since ? 4 : 3);
  Sibling::ReadFriendMarks(r, rx);
}

void ReadOptionSecond(StreamReader& r, int v, const StreamVariant& s, R440MBIIData& d) {
  ReadFields(r, kOptionSecond, &d.Opt, v);
  ReadFields(r, kOptionSecondLater, &d.Opt, v);
  ReadFields(r, s.optionLate, &d.Opt, v);
  ReadFields(r, kTalkAlias, &d.Opt, v);
  ReadFields(r, kTalkAliasLater, &d.Opt, v);
}

// In turn: the Tone5 tail, the channel tail, the version from which the database size takes 4
// bytes, whether the last filed index is kept, the APRS tail, the late option bytes and the
// closing section. The order must match the members of StreamVariant.
const StreamVariant kR440MBII{kTone5Ext, kChannelR5Tone, 1035, true, ReadAprsExtension, kOptionLate, ReadAMs};

}  // namespace

// Hands four of the option tables to code outside; the keys, the bit bytes and the later tables
// are not among them. A change to those four thus reaches past ReadStream.
const OptionNodeRows& OptionRows() {
  static const OptionNodeRows rows{kOptionHead, kOptionBody, kOptionSecond, kTalkAlias};
  return rows;
}

const StreamVariant& R440MBIIStream() { return kR440MBII; }

// A V1030 file holds 1 + 32 * 7 = 225 bytes here; V1031 adds 32 types and 36 bytes of text for
// 293, V1033 five more for 298. Before V1030 no row applies and the reader stays where it is.
void ReadAprsExtension(StreamReader& r, int v, R440MBIIData& d) {
  ReadFields(r, kAprsExt1, &d.APRS, v);
  for (DigiAprsEntry& e : d.DigiAprsList) ReadFields(r, kDigiAprsEntry, &e, v);
  for (DigiAprsEntry& e : d.DigiAprsList) ReadFields(r, kDigiAprsType, &e, v);
  ReadFields(r, kAprsExtTail, &d.APRS, v);
}

// Takes one of three ways by version: below V1028 nothing is read and the entries are only
// numbered and emptied, up to V1031 the list comes without names, and from V1032 a run of names
// follows it.
void ReadAMs(StreamReader& r, int v, R440MBIIData& d) {
  if (v < 1028) {
    for (std::size_t i = 0; i < d.AMs.size(); ++i) {
      AMData& a = d.AMs[i];
      Number(a, i);
      a.Scan = 0;
      a.Name.ClearNul();
    }
    return;
  }
  // The list is not reset first; from V1032 the names follow the list, one for each entry it
  // held, given to entries 0, 1, 2 ... in turn.
  const std::span<const Field> entry = v >= 1032 ? std::span<const Field>(kAmWide) : std::span<const Field>(kAmNarrow);
  // Counts entries as they come, not their slots, since the names follow in that number. With
  // slots 3 and 7 listed, count is 2 and the two names go to d.AMs[0] and d.AMs[1].
  std::size_t count = 0;
  Sibling::ReadEntries(r, kAmRule, [&](std::size_t slot) {
    AMData& a = d.AMs[slot];
    a.Valid = 1;
    ReadFields(r, entry, &a, v);
    ++count;
  });
  if (v < 1032) {
    // The names are cleared for the whole array, listed or not, as these versions store none.
    for (AMData& a : d.AMs) a.Name.ClearNul();
    return;
  }
  // Checked before the first name is read, as k indexes the array directly: 101 names just fit,
  // 102 throw.
  if (count > d.AMs.size()) throw StreamError("Air-band channel names: more names than channels");
  for (std::size_t k = 0; k < count; ++k) ReadFields(r, kAmName, &d.AMs[k], v);
}

void ReadStream(StreamReader& r, int v, const StreamVariant& s, R440MBIIData& d, std::span<SiblingContact> rx) {
  ReadHeader(r, v, d);
  Read5Tone(r, v, s, d);
  Sibling::ReadDtmf(r, v, d.DTMF);
  Sibling::Read2Tone(r, v, d.Tone2Set);
  for (std::span<const Field> part : {std::span<const Field>(kOptionHead), std::span<const Field>(kPfKeys),
                                     std::span<const Field>(kOptionBody), std::span<const Field>(kOptionBits)})
    ReadFields(r, part, &d.Opt, v);
  Sibling::ReadAlert(r, v, d.AlertSet);
  Sibling::ReadOneKey(r, v, d.OneKeySet.Q_Call, d.OneKeySet.S_Content, d.OneKeySet.OneKeys);
  ReadChannels(r, v, s, d);
  Sibling::Shared::ReadPersons<PC>(r, v, All(d.Person));
  Sibling::ReadZones(r, v, d.Zones);
  Sibling::ReadScans(r, v, d.Scans);
  Sibling::ReadCBs(r, v, d.CBs);
  ReadContacts(r, v, s, d);
  ReadRxContacts(r, v, s, d, rx);
  ReadList(r, All(d.PreSMSs), kPreSmsList, v);
  Sibling::ReadFMs(r, v, d.FMDadas);
  Sibling::ReadGCalls(r, v, d.GCall_List);
  Sibling::ReadEmgCodes(r, v, d.EMG_Codes);
  Sibling::ReadAutoRepFreqs(r, v, d.AutoRepFreqs);
  Sibling::ReadTone2Decodes(r, v, d.Tone2_Decodes);
  Sibling::ReadToneTips(r, v, d.Opt_ToneTip);
  ReadFields(r, Sibling::Shared::GpsExampleTextRows(), &d.GpsExampleText, v);
  // The APRS record is filled in up to three steps. The roaming channels and zones lie between
  // this one and kAprsAdditions, so the steps cannot be joined.
  ReadFields(r, Sibling::Shared::AprsNodes<Aprs>(), &d.APRS, v);
  ReadList(r, All(d.Wander_CHs), kWanderList, v);
  Sibling::ReadRomaZones(r, v, d.RomaZones);   // the names stay as they are
  ReadFields(r, kAprsAdditions, &d.APRS, v);
  // The hook may be null, for a stream without this section; s.end below is tested in the same
  // way.
  if (s.aprsTail) s.aprsTail(r, v, d);
  ReadOptionSecond(r, v, s, d);
  // No keys before V1005 (every key stays empty); the 64-byte keys came with V1011.
  if (v >= 1005) Sibling::ReadAesKeys(r, v, d.EMG_Code32s, v >= 1011);
  if (s.end) s.end(r, v, d);
}

bool Get_FileData_Ver(Notices& notes) {
  // Every parse starts from the start-up state, so nothing of an earlier file survives in a
  // field this file leaves unread (a code of length 0, a quick call of kind 0).
  ResetData(Data());
  // The callback captures nothing and reaches the records through Data() and RX_Contacts(), so the
  // result is left in the process-wide store for the tree step.
  return Sibling::RunFieldStream(
      [](StreamReader& r, int v) { ReadStream(r, v, R440MBIIStream(), Data(), RX_Contacts()); }, notes);
}

}  // namespace Mod_R440MBII_Load_File
