/*
 * Fills the R150HB records from a data block by running field tables against one forward-moving
 * cursor, so the order of rows and calls is itself the file layout. Each section is a function
 * that picks its tables by data version and sets by hand what older files lack. Sections whose
 * versions differ between groups take them from a StreamGates value. R150HBStream supplies this
 * group's gates and the readers of its own later fields, and Get_FileData_Ver starts the run by
 * handing it to ParseInto.
 */
#include "import/r150hb/r150hb_stream.h"

#include <algorithm>
#include <cstddef>

#include "file/stream_sections.h"
#include "import/sibling/sibling_readers.h"
#include "import/sibling/sibling_sections.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/model_identity.h"
#include "model/stored_form.h"
#include "import/sibling/stream_words.h"

namespace Mod_R150HB_Load_File {

using Mod_R150HB_Data_File::ExtEntry1280;
using Mod_R150HB_Data_File::AlertTail;
using Mod_R150HB_Data_File::CHTail;
using Mod_R150HB_Data_File::OptionExTail;
using Mod_R150HB_Data_File::Alert;
using Mod_R150HB_Data_File::OptionEx;
using Mod_R150HB_Data_File::R150HBData;

namespace {

using namespace Sibling::StreamWords;

// HV_STREAM(Record, member, form[, from[, absent]]); HV_STREAM_BYTE(Record, member[, from[, absent]]) a byte.
// `from` is the first data version that holds the field.

// ---- header, signalling and the first settings ---------------------------------------------


struct PackKind {
  // Holds the flag only while it goes through ReadFields, since the records keep it outside
  // Header; ReadHeader then copies it to the caller.
  int16_t ContactPackKind;
};
// The last argument is the value for files before V1253: a version 1250 file stores no flag, gets
// 1, and so has its contacts read as a packed block.
const Field kPackKind[] = {HV_STREAM_BYTE(PackKind, ContactPackKind, 1253, 1)};

// The group's own version goes into the second field (StreamGates::toneExt1294).
const Field kTone5Ext[] = {HV_STREAM_BYTE(Tone5Rec, ToneExt1283, 1283), HV_STREAM_BYTE(Tone5Rec, ToneExt1294, 1294)};

// ---- lists -----------------------------------------------------------------------------------

// A channel's own bytes after the shared ones (Sibling::Shared::ChannelRows, ChannelLaterRows).
const Field kChannelOwn[] = {
    HV_STREAM_BYTE(CHCommon, NormalEmgCode, 1272), HV_STREAM_BYTE(CHCommon, ChExt1273, 1273),
    HV_STREAM_BYTE(CHCommon, mul_emg, 1275),
    HV_STREAM_BYTE(CHCommon, random_emg, 1275), HV_STREAM_BYTE(CHCommon, ChExt1278, 1278),
};


// The group's own version goes into it (StreamGates::zoneExt1291).
const Field kZoneExt[] = {HV_STREAM_BYTE(Zone, ZoneExt1291, 1291)};

const Field kPreSms[] = {HV_STREAM(PreSMS, Context, ZeroEndedText(200))};


// Rows stand in stream order, not record order: AutoRepeaterB comes before the four frequencies
// that OptionExCommon declares first. Moving a row would shift every field after it. A version
// 1250 file stores the rows up to TxDimWait and the rest take their values for older files;
// StartCurChan1 and StartCurChan2 get 250 when the file is older than V1245.
const Field kOptionEx[] = {
    HV_STREAM_BYTE(OptionExCommon, AutoRepeaterB, 1241),
    HV_STREAM(OptionExCommon, AutoRepFreq0, ScaledDecimal(4, 5), 1241), HV_STREAM(OptionExCommon, AutoRepFreq1, ScaledDecimal(4, 5), 1241),
    HV_STREAM(OptionExCommon, AutoRepFreq2, ScaledDecimal(4, 5), 1241), HV_STREAM(OptionExCommon, AutoRepFreq3, ScaledDecimal(4, 5), 1241),
    HV_STREAM_BYTE(OptionExCommon, BookOwnId, 1242), HV_STREAM_BYTE(OptionExCommon, AprsDistanceDis, 1243),
    HV_STREAM_BYTE(OptionExCommon, StartChUse, 1245), HV_STREAM_BYTE(OptionExCommon, StartZone1, 1245),
    HV_STREAM_BYTE(OptionExCommon, StartZone2, 1245),
    HV_STREAM_BYTE(OptionExCommon, StartCurChan1, 1245, 250), HV_STREAM_BYTE(OptionExCommon, StartCurChan2, 1245, 250),
    HV_STREAM_BYTE(OptionExCommon, MenuLowPower, 1245),
    HV_STREAM_BYTE(OptionExCommon, BsModeCheck, 1247), HV_STREAM_BYTE(OptionExCommon, TimeBsCheck, 1247),
    HV_STREAM_BYTE(OptionExCommon, BsCheckTimes, 1248), HV_STREAM_BYTE(OptionExCommon, FixRomanStartOp, 1248),
    HV_STREAM_BYTE(OptionExCommon, TxDimWait, 1249),
    HV_STREAM_BYTE(OptionExCommon, DiviDisEn, 1251), HV_STREAM_BYTE(OptionExCommon, LastHeardChanSet, 1251),
    HV_STREAM_BYTE(OptionExCommon, ChanNameColour, 1255), HV_STREAM_BYTE(OptionExCommon, OutRepNote, 1255),
    HV_STREAM_BYTE(OptionExCommon, RxDimWait, 1255),
    HV_STREAM_BYTE(OptionExCommon, TimeRoamOn, 1255), HV_STREAM_BYTE(OptionExCommon, CurRoamZone, 1255),
    HV_STREAM_BYTE(OptionExCommon, RoamEffectChanDis, 1256), HV_STREAM_BYTE(OptionExCommon, FixTimeMute, 1256),
    HV_STREAM_BYTE(OptionExCommon, ComVersion, 1257), HV_STREAM_BYTE(OptionExCommon, OptExt1258, 1258),
    HV_STREAM_BYTE(OptionExCommon, OptExt1259, 1259),
    HV_STREAM_BYTE(OptionExCommon, OptExt1260, 1260), HV_STREAM_BYTE(OptionExCommon, OptExt1262, 1262),
    HV_STREAM_BYTE(OptionExCommon, OptExt1263, 1263),
    HV_STREAM_BYTE(OptionExCommon, OptExt1264, 1264), HV_STREAM_BYTE(OptionExCommon, OptExt1265, 1265),
    HV_STREAM_BYTE(OptionExCommon, OptExt1266, 1266),
    HV_STREAM(OptionExCommon, OptExt1267, ScaledDecimal(4, 5), 1267), HV_STREAM_BYTE(OptionExCommon, OptExt1270, 1270),
    HV_STREAM_BYTE(OptionExCommon, OptExt1273, 1273), HV_STREAM_BYTE(OptionExCommon, OptExt1274, 1274),
    HV_STREAM_BYTE(OptionExCommon, bkpic, 1276),
    HV_STREAM_BYTE(OptionExCommon, OptExt1277, 1277),
};

// A table of its own because these fields are a separate step of the stream, although V1254 is
// older than many rows of kOptionEx. The name comes last here, while the record declares it
// between the flags.
const Field kTalkAlias[] = {
    HV_STREAM_BYTE(OptionExCommon, SctTxTalkAliasEn, 1254),  HV_STREAM_BYTE(OptionExCommon, SctTxTalkAliasKind, 1254),
    HV_STREAM_BYTE(OptionExCommon, SctRxTalkAliasDis, 1254), HV_STREAM_BYTE(OptionExCommon, SctTalkAliasForm, 1254),
    HV_STREAM(OptionExCommon, ExTxTalkAliasName, ZeroEndedText(27), 1254),
};

const Field kExt1261Short[] = {HV_STREAM(ExtEntry1261, Text, ZeroPaddedText(32)), HV_STREAM_BYTE(ExtEntry1261, Value1),
                               HV_STREAM_BYTE(ExtEntry1261, Value2)};
// Differs from the short form only in the text width. Reading a long entry with the short table
// would leave the cursor 32 bytes behind for each entry, 8160 over the 255 entries.
const Field kExt1261Long[] = {HV_STREAM(ExtEntry1261, Text, ZeroPaddedText(64)), HV_STREAM_BYTE(ExtEntry1261, Value1),
                              HV_STREAM_BYTE(ExtEntry1261, Value2)};
// No first version is given, because ReadExtList1291 decides which entries are in the file. Value
// is two unsigned bytes, low byte first: 34 12 in hex gives 4660. It can reach 65535, hence the
// int32_t member.
const Field kExt1291[] = {HV_STREAM_BYTE(ExtEntry1291, Bytes), HV_STREAM(ExtEntry1291, Value, UnsignedLE(2))};

const Field kExtGroup1280[] = {HV_STREAM_BYTE(ExtGroup1280Rec, Bytes1, 1280),
                               HV_STREAM(ExtGroup1280Rec, Value1, UnsignedLE(2), 1280),
                               HV_STREAM(ExtGroup1280Rec, Value2, UnsignedLE(2), 1280),
                               HV_STREAM_BYTE(ExtGroup1280Rec, Bytes2, 1280)};
const Field kExtEntry1280[] = {HV_STREAM_BYTE(ExtEntry1280, Bytes, 1280), HV_STREAM(ExtEntry1280, Value1, UnsignedLE(2), 1280),
                               HV_STREAM(ExtEntry1280, Value2, UnsignedLE(2), 1280), HV_STREAM(ExtEntry1280, Text, ZeroPaddedText(8), 1280)};

// A table with the first versions that the group gives its fields.
template <std::size_t N>
std::array<Field, N> From(const Field (&t)[N], const std::array<int, N>& since) {
  // Works on a copy, so the table stays as written and each group can set its own versions. Give
  // one version for each row: a shorter brace list still compiles and leaves the remaining ones 0.
  std::array<Field, N> out;
  for (std::size_t i = 0; i < N; ++i) {
    out[i] = t[i];
    out[i].since = static_cast<uint16_t>(since[i]);
  }
  return out;
}

// ---- the list sections -----------------------------------------------------------------------


const ListSpec<PreSMS> kPreSmsList{{"Messages", 1, false, 0, 0},
                                   [](PreSMS& e, std::size_t slot) {
                                     Number(e, slot);
                                     e.Slot = static_cast<int16_t>(slot);
                                   },
                                   true, kPreSms};


}  // namespace

// ---- the sections ------------------------------------------------------------------------------

void ReadHeader(StreamReader& r, int v, Header& head, int16_t& packKind) {
  ReadFields(r, Sibling::Shared::HeaderRows<Header>(), &head, v);
  // The band code stays in the header: the open adopts it together with the data.
  PackKind k{};
  // The flag directly follows the header fields, but it is used much later, when ReadContacts
  // chooses between the two contact layouts.
  ReadFields(r, kPackKind, &k, v);
  packKind = k.ContactPackKind;
}

void Read5Tone(StreamReader& r, int v, Tone5Rec& t, const StreamGates& g) {
  ReadFields(r, Sibling::Shared::Tone5LeadRows<Tone5Rec>(), &t, v);
  // The last argument separates the two kinds of file: version 1238 passes false, 1239 passes
  // true.
  Sibling::Shared::ReadTone5Id(r, v, t, v >= 1239);
  ReadFields(r, Sibling::Shared::Tone5TimeRows<Tone5Rec>(), &t, v);
  Sibling::Read5ToneCodes(r, v, t.InfoCode, t.InfoStart, t.InfoEnd, t.Info);
  // Only the second row follows the group's gate; ToneExt1283 starts at V1283 for both groups.
  // With the gate at 1294, a version 1290 stream would hold the first byte and not the second.
  ReadFields(r, From(kTone5Ext, {1283, g.toneExt1294}), &t, v);
}

void ReadOption(StreamReader& r, int v, OptionRec& o) { ReadFields(r, Sibling::Shared::OptionRows().stored, &o, v); }

void ReadOneKey(StreamReader& r, int v, OneKeyRec& k) { Sibling::ReadOneKey(r, v, k.Q_Call, k.S_Content, k.OneKeys); }

std::span<const Field> ChannelFields() {
  // Joined once, in stream order: the shared rows, the later shared rows, then the group-common
  // bytes. The vector must be static because the returned span points into its storage.
  static const std::vector<Field> f = Sibling::Shared::Joined(
      {Sibling::Shared::ChannelRows<CHCommon>(), Sibling::Shared::ChannelLaterRows<CHCommon>(), kChannelOwn});
  return f;
}

void ResetChannel(CHCommon& c, std::size_t slot) {
  Number(c, slot);
  // Both spare fields start at -1 rather than 0, and a slot that the file leaves out keeps that.
  c.SpareLong = -1;
  c.SpareInt = -1;
}

void ChannelRead(CHCommon& c) { Sibling::Shared::ClampDigiAprsUpdate(c); }

void ReadZones(StreamReader& r, int v, std::span<Zone> list, const StreamGates& g) {
  Sibling::Shared::ReadZones<Zone, true>(r, v, list);
  // One byte more for each zone in use, after all of them.
  const auto ext = From(kZoneExt, {g.zoneExt1291});
  // Valid decides how many bytes are taken here, so the zones must have been read first. Once the
  // gate is reached, three zones in use mean three bytes, and a wrong count would shift all later
  // sections. A zone out of use is passed over and its ZoneExt1291 is not written.
  for (Zone& z : list)
    if (z.Valid == 1) ReadFields(r, ext, &z, v);
}

void ReadContacts(StreamReader& r, int v, std::span<SiblingContact> list, int16_t packKind) {
  // The whole list is reset before either layout is read, so both start from the same state.
  Sibling::ResetContacts(list);
  // Only the value 1 selects the packed block; any other value means listed entries.
  if (packKind == 1) Sibling::ReadPackedBlock(r, list, "Contacts");
  else Sibling::ReadListedContacts(r, v, list);
}

void ReadRxContacts(StreamReader& r, int v, std::span<SiblingContact> rx, const StreamGates& g) {
  Sibling::ResetContacts(rx);
  // The width of the size must match the file, or the block would start one byte off. With
  // rxSizeWide at 1279, version 1278 has three bytes, which reach 16,777,215, and version 1279 has
  // four.
  Sibling::ReadPackedBlock(r, rx, "Digital contact database", v >= g.rxSizeWide ? 4 : 3);
  if (v >= 1236) {
    Sibling::ReadFriendMarks(r, rx);
  } else {
    // Files before V1236 carry no friend marks, so nothing is read and every contact is unmarked.
    for (SiblingContact& c : rx) c.MyFriend = 0;
  }
}

void ReadPreSMSs(StreamReader& r, int v, std::span<PreSMS> list) { ReadList(r, list, kPreSmsList, v); }
void ReadGpsExampleText(StreamReader& r, int v, FixedText<32>& text) {
  ReadFields(r, Sibling::Shared::GpsExampleTextRows(), &text, v);
}

void ReadAprsFirst(StreamReader& r, int v, APRSCommon& a) { ReadFields(r, Sibling::Shared::AprsRows<APRSCommon>(), &a, v); }

void ReadAprsLater(StreamReader& r, int v, APRSCommon& a, const StreamGates& g) {
  Sibling::ReadAprsDigital(r, v, a);
  // Must follow the digital part, as both advance the same cursor. The gates passed here are the
  // group's own versions for the extension fields.
  Sibling::ReadAprsExtension(r, v, a, g.aprs);
}

void ReadOptionEx(StreamReader& r, int v, OptionExCommon& o) {
  ReadFields(r, kOptionEx, &o, v);
  // Runs after the table, whose values for older files it replaces. The 1241 must stay equal to
  // the first version of the frequency rows in kOptionEx: a higher number would overwrite
  // frequencies just read from the file, a lower one would leave some older files without these
  // limits.
  if (v < 1241) {
    // Files before the offsets were stored take this program's receive limits: VHF, then UHF.
    o.AutoRepFreq0 = ModMain::RxFreLow[1];
    o.AutoRepFreq1 = ModMain::RxFreHigh[1];
    o.AutoRepFreq2 = ModMain::RxFreLow[0];
    o.AutoRepFreq3 = ModMain::RxFreHigh[0];
  }
}

void ReadTalkAlias(StreamReader& r, int v, OptionExCommon& o) { ReadFields(r, kTalkAlias, &o, v); }

void ReadExtList1261(StreamReader& r, int v, std::span<ExtEntry1261> list) {
  // The version is the same for the whole list, so the entry form is chosen once: 1270 takes the
  // short text, 1271 the long one.
  const std::span<const Field> entry = v >= 1271 ? std::span<const Field>(kExt1261Long)
                                                 : std::span<const Field>(kExt1261Short);
  for (ExtEntry1261& e : list) {
    // The entry rows have no first version of their own, so this test is what keeps the cursor
    // still for files before V1261.
    if (v >= 1261) {
      ReadFields(r, entry, &e, v);
    } else {
      e.Text.ClearBlank();
      e.Value1 = e.Value2 = 0;
    }
  }
}

void ReadExtList1291(StreamReader& r, int v, std::span<ExtEntry1291> list, const StreamGates& g) {
  // Files before the first gate hold no entries at all, so the list gets fixed values and the
  // cursor does not move.
  if (v < g.ext1291Half) {
    for (ExtEntry1291& e : list) {
      // The first byte keeps what it holds.
      e.Bytes[1] = 255;
      // Starts at the third byte, so the 255 just set and the untouched first byte both survive.
      std::fill(e.Bytes.begin() + 2, e.Bytes.end(), uint8_t{0});
      e.Value = 0;
    }
    return;
  }
  // Files between the two versions fill the first half; the rest keep what they hold.
  const std::size_t n = v >= g.ext1291Full ? list.size() : list.size() / 2;
  // With gates 1291 and 1294 and the 32 entries of ExtList1291, version 1292 reads entries 0 to 15
  // and version 1294 reads 0 to 31. Each entry takes twelve bytes, so that is 192 or 384 in total.
  for (std::size_t i = 0; i < n; ++i) ReadFields(r, kExt1291, &list[i], v);
}

void ReadExtGroup1280(StreamReader& r, int v, ExtGroup1280Rec& e) {
  // The group's own fields come before its 100 entries. All rows in both tables start at V1280, so
  // for an older file the two calls take nothing from the stream and only set the values for older
  // files.
  ReadFields(r, kExtGroup1280, &e, v);
  for (ExtEntry1280& x : e.ExtList1280) ReadFields(r, kExtEntry1280, &x, v);
}

// ---- the R150HB group ------------------------------------------------------------------------

namespace {

// AlertExt1280B comes first and AlertExt1280A last in the stream, unlike in the record, so the
// rows must not be sorted by name.
const Field kAlertTail[] = {HV_STREAM_BYTE(AlertTail, AlertExt1280B, 1280),
                            HV_STREAM(AlertTail, AlertExt1280C, UnsignedLE(2), 1280),
                            HV_STREAM(AlertTail, AlertExt1280D, UnsignedLE(2), 1280),
                            HV_STREAM_BYTE(AlertTail, AlertExt1280A, 1280)};
// The stream holds C, D, E and F before A and B; the record declares them alphabetically.
const Field kChannelTail[] = {HV_STREAM_BYTE(CHTail, ChExt1280C, 1280), HV_STREAM_BYTE(CHTail, ChExt1280D, 1280),
                              HV_STREAM_BYTE(CHTail, ChExt1280E, 1280),
                              HV_STREAM_BYTE(CHTail, ChExt1280F, 1280), HV_STREAM_BYTE(CHTail, ChExt1280A, 1280),
                              HV_STREAM_BYTE(CHTail, ChExt1280B, 1280)};
const Field kOptionExTail[] = {HV_STREAM_BYTE(OptionExTail, OptExt1280A, 1280),
                               HV_STREAM_BYTE(OptionExTail, OptExt1280B, 1280)};
struct R150HBStream {
  using Data = R150HBData;
  using CHTail = Mod_R150HB_Data_File::CHTail;
  // The checks accept data versions 1231 to 1280, so within that range only rxSizeWide changes the
  // course of the stream; the other gates lie above it, and accepted files take the branch for
  // older files there.
  static constexpr StreamGates kGates{.toneExt1294 = 1294, .zoneExt1291 = 1291, .rxSizeWide = 1279,
                                      .aprs = {1287, 1288, 1290, 1293}, .ext1291Half = 1291, .ext1291Full = 1294};
  static std::span<const Field> ChannelTail() { return kChannelTail; }
  static void ReadAlertTail(StreamReader& r, int v, Alert& a) {
    // The rows describe AlertTail, which is the second base of Alert, so the pointer has to be
    // moved to that part. ReadOptionExTail does the same for its record.
    ReadFields(r, kAlertTail, static_cast<AlertTail*>(&a), v);
  }
  // This group has no prompt-tone or APRS fields of its own, so this step and the next take
  // nothing from the stream; they exist because the shared stream expects them from each group.
  static void ReadToneTipsTail(StreamReader&, int, OptToneTip&) {}
  static void ReadAprsTail(StreamReader&, int, APRSCommon&) {}
  static void ReadOptionExTail(StreamReader& r, int v, OptionEx& o) {
    ReadFields(r, kOptionExTail, static_cast<OptionExTail*>(&o), v);
  }
  static void ReadExtGroup(StreamReader& r, int v, ExtGroup1280Rec& e) { ReadExtGroup1280(r, v, e); }
};

}  // namespace

bool Get_FileData_Ver(Notices& notes) {
  // The process-wide records are filled in place and the tree builder reads them from there, so
  // the tree must be built after this call.
  return ParseInto<R150HBStream>(Mod_R150HB_Data_File::Data(), Mod_R150HB_Data_File::RX_Contacts(), notes);
}

}  // namespace Mod_R150HB_Load_File
