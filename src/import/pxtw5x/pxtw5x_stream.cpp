/*
 * Reads the PXTW5X field stream into the process-wide records. Tables state which members come
 * next, in which form and from which data version; small section readers run the tables, and
 * ReadStream calls the sections in file order. Nothing is looked up by name, so row order and call
 * order are both part of the format. The sections take the version as a parameter and can be
 * called singly, which lets the PX-TW5 stream join many of them in its own way.
 */
#include "import/pxtw5x/pxtw5x_stream.h"

#include <cstddef>

#include "file/stream_sections.h"
#include "import/sibling/sibling_readers.h"
#include "import/sibling/sibling_sections.h"
#include "model/conversions.h"
#include "model/model_identity.h"
#include "model/stored_form.h"
#include "import/sibling/stream_words.h"

namespace Mod_PXTW5X_Load_File {

namespace {

using namespace Sibling::StreamWords;

// HV_STREAM(Record, member, form[, since[, absent]]); HV_STREAM_BYTE(Record, member[, since[, absent]]) a byte.

// ---- header, signalling and the first settings ---------------------------------------------

const Field kPackFlag[] = {HV_STREAM_BYTE(Header, ContactPackFlag, After(1252), 1)};


// ---- lists -----------------------------------------------------------------------------------

const Field kChannelTail[] = {
    HV_STREAM_BYTE(Channel, set_tdma_item_en, After(1269)), HV_STREAM_BYTE(Channel, NormalEmgCode, After(1270)),
    HV_STREAM_BYTE(Channel, rec_only, After(1272)),
};


const Field kPreSms[] = {HV_STREAM(PreSMS, Context, ZeroEndedText(200))};


// The gates never fall from one row to the next, so a file stops at the first gate it does not
// pass: V1250 reads up to TxDimWait and takes nothing from DiviDisEn on. StartCurChan1 and
// StartCurChan2 become 250 in files up to V1244. A new row belongs where the stream has it, not
// beside a related member.
const Field kOptionSecond[] = {
    HV_STREAM_BYTE(OptionSecond, AutoRepeaterB, After(1240)),
    HV_STREAM(OptionSecond, AutoRepFreq0, ScaledDecimal(4, 5), After(1240)),
    HV_STREAM(OptionSecond, AutoRepFreq1, ScaledDecimal(4, 5), After(1240)),
    HV_STREAM(OptionSecond, AutoRepFreq2, ScaledDecimal(4, 5), After(1240)),
    HV_STREAM(OptionSecond, AutoRepFreq3, ScaledDecimal(4, 5), After(1240)),
    HV_STREAM_BYTE(OptionSecond, BookOwnId, After(1241)), HV_STREAM_BYTE(OptionSecond, AprsDistanceDis, After(1242)),
    HV_STREAM_BYTE(OptionSecond, StartChUse, After(1244)), HV_STREAM_BYTE(OptionSecond, StartZone1, After(1244)),
    HV_STREAM_BYTE(OptionSecond, StartZone2, After(1244)),
    HV_STREAM_BYTE(OptionSecond, StartCurChan1, After(1244), 250),
    HV_STREAM_BYTE(OptionSecond, StartCurChan2, After(1244), 250),
    HV_STREAM_BYTE(OptionSecond, MenuLowPower, After(1244)),
    HV_STREAM_BYTE(OptionSecond, BsModeCheck, After(1246)), HV_STREAM_BYTE(OptionSecond, TimeBsCheck, After(1246)),
    HV_STREAM_BYTE(OptionSecond, BsCheckTimes, After(1247)), HV_STREAM_BYTE(OptionSecond, FixRomanStartOp, After(1247)),
    HV_STREAM_BYTE(OptionSecond, TxDimWait, After(1248)),
    HV_STREAM_BYTE(OptionSecond, DiviDisEn, After(1250)), HV_STREAM_BYTE(OptionSecond, LastHeardChanSet, After(1250)),
    HV_STREAM_BYTE(OptionSecond, ChanNameColour, After(1254)), HV_STREAM_BYTE(OptionSecond, OutRepNote, After(1254)),
    HV_STREAM_BYTE(OptionSecond, RxDimWait, After(1254)),
    HV_STREAM_BYTE(OptionSecond, TimeRoamOn, After(1254)), HV_STREAM_BYTE(OptionSecond, CurRoamZone, After(1254)),
    HV_STREAM_BYTE(OptionSecond, RoamEffectChanDis, After(1255)),
    HV_STREAM_BYTE(OptionSecond, FixTimeMute, After(1255)),
    HV_STREAM_BYTE(OptionSecond, ComVersion, After(1256)),
    HV_STREAM_BYTE(OptionSecond, Ext1257, After(1257)), HV_STREAM_BYTE(OptionSecond, Ext1258, After(1258)),
    HV_STREAM_BYTE(OptionSecond, Ext1259, After(1259)),
    HV_STREAM_BYTE(OptionSecond, Ext1261, After(1261)), HV_STREAM_BYTE(OptionSecond, Ext1262, After(1262)),
    HV_STREAM_BYTE(OptionSecond, Ext1263, After(1263)),
    HV_STREAM_BYTE(OptionSecond, Ext1264, After(1264)), HV_STREAM_BYTE(OptionSecond, Ext1265, After(1265)),
    HV_STREAM(OptionSecond, Ext1266, ScaledDecimal(4, 5), After(1266)),
};
// Kept out of kOptionSecond so that ReadOptionSecondHead can run without these rows.
const Field kOptionLate[] = {
    HV_STREAM_BYTE(OptionSecond, Ext1267, After(1267)), HV_STREAM_BYTE(OptionSecond, Ext1270, After(1270)),
    HV_STREAM_BYTE(OptionSecond, Ext1271, After(1271)),
    HV_STREAM_BYTE(OptionSecond, Ext1273, After(1273)),
};
// These rows close the settings part although their gate is lower than those before them: a V1254
// file reads the alias but none of the kOptionLate rows. Sorting the tables by version would
// misread newer files.
const Field kTalkAlias[] = {
    HV_STREAM_BYTE(OptionSecond, SctTxTalkAliasEn, After(1253)),
    HV_STREAM_BYTE(OptionSecond, SctTxTalkAliasKind, After(1253)),
    HV_STREAM_BYTE(OptionSecond, SctRxTalkAliasDis, After(1253)),
    HV_STREAM_BYTE(OptionSecond, SctTalkAliasForm, After(1253)),
    HV_STREAM(OptionSecond, ExTxTalkAliasName, ZeroEndedText(27), After(1253)),
};

// No gates here: ReadZoneBars decides by version whether a fence is read at all. Distance is two
// unsigned bytes, low byte first, so bytes 0x10 0x27 give 10000, and the int32_t member holds the
// whole range 0..65535 without a sign change.
const Field kZoneBar[] = {HV_STREAM_BYTE(ZoneBar, Mode), HV_STREAM_BYTE(ZoneBar, TargetZone),
                          HV_STREAM_BYTE(ZoneBar, Pos), HV_STREAM(ZoneBar, Distance, UnsignedLE(2))};

// ---- the list sections -----------------------------------------------------------------------


}  // namespace

// Also the slot reset of the PX-TW5 channel list, so a change here affects both groups.
void ResetChannelSlot(Channel& e, std::size_t slot) { Number(e, slot); }

void AfterChannelEntry(Channel& c) { Sibling::Shared::ClampDigiAprsUpdate(c); }

void SetOlderAutoRepFreqs(OptionSecond& o) {
  // Files before the offsets were stored take this program's receive limits: VHF, then UHF.
  o.AutoRepFreq0 = ModMain::RxFreLow[1];
  // Index 1 holds the VHF limits and index 0 the UHF ones, so the indexes run against the order of
  // the offsets.
  o.AutoRepFreq1 = ModMain::RxFreHigh[1];
  o.AutoRepFreq2 = ModMain::RxFreLow[0];
  o.AutoRepFreq3 = ModMain::RxFreHigh[0];
}

namespace {

// An entry is made up of base rows, later rows and kChannelTail. The split lets the PX-TW5 list
// take the base rows alone and add its own tail.
const ListSpec<Channel> kChannelList{{"Channels", 2, true, 0, 0},
                                     ResetChannelSlot,
                                     true,
                                     Sibling::Shared::ChannelRows<Channel>(),
                                     [](StreamReader& r, Channel& e, int v) {
                                       ReadFields(r, Sibling::Shared::ChannelLaterRows<Channel>(), &e, v);
                                     },
                                     nullptr,
                                     kChannelTail,
                                     AfterChannelEntry};

// Only Context has a row in the stream table.
const ListSpec<PreSMS> kPreSmsList{{"Messages", 1, false, 0, 0}, Number<PreSMS>, true, kPreSms};


// Turns a whole array into a span with its element type stated, because a template parameter of
// type std::span<T> cannot be deduced from a std::array. The span owns nothing and is good only as
// long as the array.
template <class T, std::size_t N>
std::span<T> All(std::array<T, N>& a) {
  return std::span<T>(a);
}

}  // namespace

// ---- the sections ------------------------------------------------------------------------------

void ReadHeaderFields(StreamReader& r, int v, PXTW5XData& d) {
  // Does not read ContactPackFlag; a caller that uses this without ReadHeader has to set the flag
  // itself, as the PX-TW5 stream does.
  ReadFields(r, Sibling::Shared::HeaderRows<Header>(), &d.Head, v);
}

void ReadHeader(StreamReader& r, int v, PXTW5XData& d) {
  ReadHeaderFields(r, v, d);
  // Up to V1252 the flag is not in the file and becomes 1, the packed form; from V1253 the stored
  // value decides.
  ReadFields(r, kPackFlag, &d.Head, v);
}

// The five-tone section is cut in three, in the order lead, decode tones, rest, so that a group
// can exchange the middle piece.
void Read5ToneLead(StreamReader& r, int v, PXTW5XData& d) {
  ReadFields(r, Sibling::Shared::Tone5LeadRows<Tone5>(), &d.Tone5Set, v);
}

// Passes false whatever the version, where Read5Tone passes true for files after V1238.
void ReadOldDecodeTones(StreamReader& r, int v, PXTW5XData& d) { Sibling::Shared::ReadTone5Id(r, v, d.Tone5Set, false); }

void Read5ToneRest(StreamReader& r, int v, PXTW5XData& d) {
  Tone5& t = d.Tone5Set;
  ReadFields(r, Sibling::Shared::Tone5TimeRows<Tone5>(), &t, v);
  Sibling::Read5ToneCodes(r, v, t.InfoCode, t.InfoStart, t.InfoEnd, t.Info);
}

void Read5Tone(StreamReader& r, int v, PXTW5XData& d) {
  Read5ToneLead(r, v, d);
  // V1238 still has the older form of the decode tones, V1239 the newer one. A wrong choice here
  // would put the rest of the stream out of step.
  Sibling::Shared::ReadTone5Id(r, v, d.Tone5Set, v > 1238);
  Read5ToneRest(r, v, d);
}

void ReadDtmf(StreamReader& r, int v, PXTW5XData& d) { Sibling::ReadDtmf(r, v, d.DTMF); }
void Read2Tone(StreamReader& r, int v, PXTW5XData& d) { Sibling::Read2Tone(r, v, d.Tone2Set); }

void ReadOptionFirst(StreamReader& r, int v, PXTW5XData& d) {
  // Option has two bases, and these rows describe members of the first, so the pointer is turned
  // to that part.
  ReadFields(r, Sibling::Shared::OptionRows().stored, static_cast<Sibling::SiblingOption*>(&d.Opt), v);
}

void ReadAlert(StreamReader& r, int v, PXTW5XData& d) { Sibling::ReadAlert(r, v, d.AlertSet); }

void ReadOneKey(StreamReader& r, int v, PXTW5XData& d) {
  OneKey& k = d.OneKeySet;
  Sibling::ReadOneKey(r, v, k.Q_Call, k.S_Content, k.OneKeys);
}

void ReadChannels(StreamReader& r, int v, PXTW5XData& d) { ReadList(r, All(d.Channel), kChannelList, v); }
void ReadPersons(StreamReader& r, int v, PXTW5XData& d) {
  Sibling::Shared::ReadPersons<Person, 1255>(r, v, All(d.Person));
}
void ReadZones(StreamReader& r, int v, PXTW5XData& d) { Sibling::ReadZones(r, v, d.Zones); }
void ReadScans(StreamReader& r, int v, PXTW5XData& d) { Sibling::ReadScans(r, v, d.Scans); }
void ReadCBs(StreamReader& r, int v, PXTW5XData& d) { Sibling::ReadCBs(r, v, d.CBs); }

// Resets the list, then reads it in the form the header names: 1 is packed, any other value
// listed. The header must have been read, or the flag set, before this runs.
void ReadContacts(StreamReader& r, int v, PXTW5XData& d) {
  Sibling::ResetContacts(d.Contacts);
  if (d.Head.ContactPackFlag == 1) Sibling::ReadPackedBlock(r, d.Contacts, "Contacts");
  else Sibling::ReadListedContacts(r, v, d.Contacts);
}

// Fills the digital contact database in the span the caller provides. The friend marks are a run
// of their own behind the packed block, in files from V1236 on.
void ReadRxContacts(StreamReader& r, int v, std::span<SiblingContact> rx) {
  Sibling::ResetContacts(rx);
  Sibling::ReadPackedBlock(r, rx, "Digital contact database");
  if (v > 1235) {
    Sibling::ReadFriendMarks(r, rx);
  } else {
    // A V1235 file has no marks, so MyFriend is cleared in every slot of the span and nothing is
    // taken from the stream.
    for (SiblingContact& c : rx) c.MyFriend = 0;
  }
}

void ReadPreSMSs(StreamReader& r, int v, PXTW5XData& d) { ReadList(r, All(d.PreSMSs), kPreSmsList, v); }
void ReadFMDadas(StreamReader& r, int v, PXTW5XData& d) { Sibling::ReadFMs(r, v, d.FMDadas); }
void ReadGCalls(StreamReader& r, int v, PXTW5XData& d) { Sibling::ReadGCalls(r, v, d.GCall_List); }
void ReadEmgCodes(StreamReader& r, int v, PXTW5XData& d) { Sibling::ReadEmgCodes(r, v, d.EMG_Codes); }
void ReadAutoRepFreqs(StreamReader& r, int v, PXTW5XData& d) { Sibling::ReadAutoRepFreqs(r, v, d.AutoRepFreqs); }
void ReadTone2Decodes(StreamReader& r, int v, PXTW5XData& d) { Sibling::ReadTone2Decodes(r, v, d.Tone2_Decodes); }

void ReadGpsExampleText(StreamReader& r, int v, PXTW5XData& d) {
  ReadFields(r, Sibling::Shared::GpsExampleTextRows(), &d.GpsExampleText, v);
}

// The GPS example text stands directly behind the prompt tones, so both are read in one call;
// ReadGpsExampleText also works alone.
void ReadToneTips(StreamReader& r, int v, PXTW5XData& d) {
  Sibling::ReadToneTips(r, v, d.Opt_ToneTip);
  ReadGpsExampleText(r, v, d);
}

void ReadAprsFirst(StreamReader& r, int v, PXTW5XData& d) { ReadFields(r, Sibling::Shared::AprsRows<Aprs>(), &d.APRS, v); }

// Takes d.APRS as well as the channel list, and runs after ReadAprsFirst in both streams.
void ReadWanderChannels(StreamReader& r, int v, PXTW5XData& d) {
  Sibling::ReadWanderChannels(r, v, d.APRS, d.Wander_CHs);
}

void ReadRomaZones(StreamReader& r, int v, PXTW5XData& d) { Sibling::ReadLaterRomaZones(r, v, d.RomaZones); }

void ReadAprsDigital(StreamReader& r, int v, PXTW5XData& d) { Sibling::ReadAprsDigital(r, v, d.APRS); }

void ReadOptionSecondHead(StreamReader& r, int v, PXTW5XData& d) {
  OptionSecond& o = d.Opt;
  ReadFields(r, kOptionSecond, &o, v);
  // Same bound as the gate of the four offset rows: V1240 takes the receive limits, V1241 keeps
  // the stored offsets. If one of the two moves, the other has to follow.
  if (v <= 1240) SetOlderAutoRepFreqs(o);
}

void ReadTalkAlias(StreamReader& r, int v, PXTW5XData& d) {
  // OptionSecond is the second base of Option and does not start where d.Opt starts; the cast
  // moves the pointer to the part the rows describe.
  ReadFields(r, kTalkAlias, static_cast<OptionSecond*>(&d.Opt), v);
}

// The order head, late rows, alias is the order of the stream, whatever the gates say.
void ReadOptionSecond(StreamReader& r, int v, PXTW5XData& d) {
  ReadOptionSecondHead(r, v, d);
  ReadFields(r, kOptionLate, static_cast<OptionSecond*>(&d.Opt), v);
  ReadTalkAlias(r, v, d);
}

// Leaves the choice of key form to the caller, so the version rule stays in ReadAesKeys.
void ReadAesKeyTable(StreamReader& r, int v, PXTW5XData& d, bool longKeys) {
  Sibling::ReadAesKeys(r, v, d.EMG_Code32s, longKeys);
}

// V1268 is read with the shorter key form, V1269 with the long one.
void ReadAesKeys(StreamReader& r, int v, PXTW5XData& d) { ReadAesKeyTable(r, v, d, v > 1268); }

void ReadZoneBar(StreamReader& r, int v, ZoneBar& z) { ReadFields(r, kZoneBar, &z, v); }

// Gives a fence the values for a file that stores none: no target zone, no positions, distance 0.
void ResetZoneBar(ZoneBar& z) {
  z.TargetZone = 255;   // the mode stays as it is
  z.Pos.fill(0);
  z.Distance = 0;
}

// The 16 fences come without a count. From V1268 each takes 12 bytes (mode, target, 8 positions, 2
// for the distance), 192 in all; for V1267 and older nothing is read and each fence is reset.
void ReadZoneBars(StreamReader& r, int v, PXTW5XData& d) {
  for (ZoneBar& z : d.ZoneBars) {
    if (v > 1267) ReadZoneBar(r, v, z);
    else ResetZoneBar(z);
  }
}

// Hands the base rows to other groups' channel lists; the PX-TW5 list starts its entries with
// them.
std::span<const Field> ChannelEntryBase() { return Sibling::Shared::ChannelRows<Channel>(); }
std::span<const Field> ChannelEntryLater() { return Sibling::Shared::ChannelLaterRows<Channel>(); }

// The run of sections that the PXTW5X and PX-TW5 streams have in common, so a change of order here
// changes both. ReadContacts inside it relies on ContactPackFlag.
void ReadScansToEmgCodes(StreamReader& r, int v, PXTW5XData& d, std::span<SiblingContact> rx) {
  ReadScans(r, v, d);
  ReadCBs(r, v, d);
  ReadContacts(r, v, d);
  ReadRxContacts(r, v, rx);
  ReadPreSMSs(r, v, d);
  ReadFMDadas(r, v, d);
  ReadGCalls(r, v, d);
  ReadEmgCodes(r, v, d);
}

// The whole file in stream order. A section whose fields a version lacks still gets its call,
// because it sets the values for the missing fields, as ReadZoneBars does. The header comes first
// since the contact list depends on its flag, and d.APRS is handed to three separate sections.
void ReadStream(StreamReader& r, int v, PXTW5XData& d, std::span<SiblingContact> rx) {
  ReadHeader(r, v, d);
  Read5Tone(r, v, d);
  ReadDtmf(r, v, d);
  Read2Tone(r, v, d);
  ReadOptionFirst(r, v, d);
  ReadAlert(r, v, d);
  ReadOneKey(r, v, d);
  ReadChannels(r, v, d);
  ReadPersons(r, v, d);
  ReadZones(r, v, d);
  ReadScansToEmgCodes(r, v, d, rx);
  ReadAutoRepFreqs(r, v, d);
  ReadTone2Decodes(r, v, d);
  ReadToneTips(r, v, d);
  ReadAprsFirst(r, v, d);
  ReadWanderChannels(r, v, d);
  ReadRomaZones(r, v, d);
  ReadAprsDigital(r, v, d);
  ReadOptionSecond(r, v, d);
  ReadAesKeys(r, v, d);
  ReadZoneBars(r, v, d);
}

bool Get_FileData_Ver(Notices& notes) {
  // Every parse starts from the start-up state, so nothing of an earlier file survives in a
  // field this file leaves unread.
  ResetData();
  // Records and contact span are fetched inside the lambda, when the stream runs and after the
  // reset above. The database is read into the span as allocated at that moment, so
  // AllocateRxContacts has to come before the parse.
  return Sibling::RunFieldStream([](StreamReader& r, int v) { ReadStream(r, v, Data(), RX_Contacts()); }, notes);
}

}  // namespace Mod_PXTW5X_Load_File
