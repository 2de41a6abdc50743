/*
 * Builds the bytes of an R610HB data file from this program's codeplug and later writes them to
 * disk. PrepareDcfExport calls DcfBytes, which converts the records, mostly by matching field
 * names between two layouts, and appends them in file order; DcfLosses then lists what the file
 * cannot hold, for a question to the user. WriteDcfExport takes the prepared result and does the
 * writing, so nothing reaches the disk before that call. The work goes through shared state: the
 * record counts, the contact packing buffer and, briefly, the live lists of Data.
 */
#include "import/r610hb/dcf_export.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "lists/friends.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/init_data.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "model/optimization.h"
#include "model/packed_contact.h"
#include "model/software_edition.h"
#include "model/storable_text.h"
#include "platform/paths.h"

namespace mod_610_data {

namespace {

using StoredForm::Field;
using StoredForm::Layout;
using StoredForm::LayoutOf;
using Rename = std::pair<std::string_view, std::string_view>;   // R610HB field, this program's field

// Exact, case-sensitive match on the stored name. Null means the layout has no such field, and
// CopySameNamed then leaves the destination field alone.
const Field* Find(const Layout& l, std::string_view name) {
  for (const Field& f : l.fields)
    if (name == f.name) return &f;
  return nullptr;
}

// Copies every field of `dst` that `src` has by the same name (or by the renamed one), element
// by element over the shorter array, nested records field by field; texts are cut to the
// destination's width. Reserved room and the skipped fields stay as they are (zero).
void CopySameNamed(const Layout& dl, void* dst, const Layout& sl, const void* src, std::initializer_list<Rename> renames,
                   std::initializer_list<std::string_view> skip) {
  for (const Field& df : dl.fields) {
    const std::string_view name = df.name;
    // The prefix test is case-sensitive: a field such as "Reserved_Name" passes it and has to be
    // named in skip, as ConvertScans does.
    if (name.starts_with("reserved") || std::find(skip.begin(), skip.end(), name) != skip.end()) continue;
    std::string_view from = name;
    for (const Rename& r : renames)
      if (r.first == name) from = r.second;
    const Field* sf = Find(sl, from);
    if (!sf) continue;
    // With 16 destination elements and 10 in the source, 10 are copied and the last 6 keep their
    // start value.
    const uint32_t n = std::min(df.count, sf->count);
    for (uint32_t i = 0; i < n; ++i) {
      if (df.kind == StoredForm::Kind::Record && sf->kind == StoredForm::Kind::Record) {
        // Element i lies at offset + i * stride on each side, and the strides may differ. The
        // nested call gets empty lists, so renames and skips act on the outermost record only.
        CopySameNamed(*df.sub, static_cast<uint8_t*>(dst) + df.offset + i * df.stride, *sf->sub,
                      static_cast<const uint8_t*>(src) + sf->offset + i * sf->stride, {}, {});
      } else if (df.kind == StoredForm::Kind::Text && sf->kind == StoredForm::Kind::Text) {
        const std::u16string_view text = StoredForm::TextOf(*sf, src, i);
        std::copy_n(text.begin(), std::min<std::size_t>(text.size(), df.width), StoredForm::TextAt(df, dst, i));
      } else if (StoredForm::IsReal(df) || StoredForm::IsReal(*sf)) {
        // One real side is enough to go through a floating-point value; the integer branch would
        // lose the fraction.
        StoredForm::SetReal(df, dst, i, StoredForm::RealOf(*sf, src, i));
      } else {
        StoredForm::SetInt(df, dst, i, StoredForm::IntOf(*sf, src, i));
      }
    }
  }
}

template <class D, class S>
D Converted(const S& s, std::initializer_list<Rename> renames = {}, std::initializer_list<std::string_view> skip = {}) {
  // The empty braces give the record its start state, which is what a field without a source
  // counterpart keeps.
  D d{};
  CopySameNamed(LayoutOf<D>(), &d, LayoutOf<S>(), &s, renames, skip);
  return d;
}

template <class D, class S, std::size_t N>
std::vector<D> ConvertedList(const std::array<S, N>& list, std::initializer_list<Rename> renames = {},
                             std::initializer_list<std::string_view> skip = {}) {
  // Unused slots are converted too, so entry i of the result is still slot i of the source.
  // AppendUsed drops the unused ones later.
  std::vector<D> out(N);
  for (std::size_t i = 0; i < N; ++i) CopySameNamed(LayoutOf<D>(), &out[i], LayoutOf<S>(), &list[i], renames, skip);
  return out;
}

// CodeType, ToneCount, Tones and ToneShow of a 5-tone entry; its other fields stay 0.
R610HB_Tone5Info Tone5Entry(const Tone5Info& s) {
  R610HB_Tone5Info d{};
  d.CodeType = s.CodeType;
  d.ToneCount = s.ToneCount;
  d.Tones = s.Tones;
  d.ToneShow = s.ToneShow;
  return d;
}

template <class R>
void Append(std::vector<uint8_t>& out, const R& r) {
  StoredForm::Append(out, r);
}

void AppendLong(std::vector<uint8_t>& out, int32_t v) {
  // Low byte first whatever the host's byte order: 1000 becomes E8 03 00 00. The cast to unsigned
  // makes the shift of a negative value take its plain bit pattern, so -2 becomes FE FF FF FF.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

void AppendDouble(std::vector<uint8_t>& out, double v) {
  // memcpy reads the bit pattern without breaking the aliasing rules. The bytes go out low first,
  // so 1.0 is six zero bytes, then F0 3F.
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

template <class R, std::size_t N>
void AppendUsed(std::vector<uint8_t>& out, const std::array<R, N>& list) {
  // Only the records are written, with neither a slot number nor a count. The counts that DcfBytes
  // writes ahead of the lists must therefore agree with this Valid test.
  for (const R& r : list)
    if (r.Valid > 0) Append(out, r);
}

template <class R>
void AppendUsed(std::vector<uint8_t>& out, const std::vector<R>& list) {
  for (const R& r : list)
    if (r.Valid > 0) Append(out, r);
}

// Writes a packed block as a 4-byte length followed by that many bytes, taken from the packer's
// shared buffer, so p must belong to the latest packing. On failure out is unchanged and the
// message goes to error, if one was given.
bool AppendPacked(std::vector<uint8_t>& out, const Mod_Contact_Compression::PackResult& p, std::string* error) {
  if (!p.ok) {
    if (error) *error = p.message;
    return false;
  }
  const int32_t n = Mod_Contact_Compression::ContactCompressLen;
  AppendLong(out, n);
  const auto bytes = Mod_Contact_Compression::ContactCompressData().first(static_cast<std::size_t>(n));
  out.insert(out.end(), bytes.begin(), bytes.end());
  return true;
}

}  // namespace

std::vector<R610HB_ChannelData> ConvertChannels(const std::array<ChannelData, kChannelSlots>& chs) {
  return ConvertedList<R610HB_ChannelData>(chs, {}, {"rec_only"});
}

std::vector<R610HB_SelfCodeData> ConvertPersons(const std::array<SelfCodeData, kPersons>& persons) {
  return ConvertedList<R610HB_SelfCodeData>(persons);
}

std::vector<R610HB_Zone> ConvertZones(const std::array<Zone, kZones>& zones) {
  // The pair reads destination first: the target's CHs is filled from this program's CH_Count.
  return ConvertedList<R610HB_Zone>(zones, {{"CHs", "CH_Count"}});
}

std::vector<R610HB_ScanList> ConvertScans(const std::array<ScanList, kScanLists>& scans) {
  return ConvertedList<R610HB_ScanList>(scans, {{"CHs", "CH_Count"}}, {"Reserved_Name"});
}

R610HB_Tone5Data ConvertTone5(const Tone5Data& s) {
  // The skipped fields are set by hand below: the entries take just the four members Tone5Entry
  // copies, and DefineTS has another name in the source.
  R610HB_Tone5Data d = Converted<R610HB_Tone5Data>(s, {}, {"InfoStart", "InfoEnd", "Info", "DefineTS"});
  d.InfoStart = Tone5Entry(s.Tone5InfoStart);
  d.InfoEnd = Tone5Entry(s.Tone5InfoEnd);
  for (std::size_t i = 0; i < d.Info.size(); ++i) d.Info[i] = Tone5Entry(s.Info[i]);
  d.DefineTS = s.CurTone5DefineTS;
  return d;
}

R610HB_DTMFData ConvertDTMF(const DTMFData& s) {
  return Converted<R610HB_DTMFData>(
      s, {{"EncInfo", "DTMFEncInfo"}, {"EncStart", "DTMFEncStart"}, {"EncEnd", "DTMFEncEnd"}, {"Kill", "DTMFKill"},
          {"Stun", "DTMFStun"}, {"TM", "DTMF_TM"}, {"DECTM", "DTMF_DECTM"}, {"ID", "DTMFID"}, {"Beep", "DTMF_Beep"},
          {"ENDTM", "DTMF_ENDTM"}, {"LOCKOUTTM", "DTMF_LOCKOUTTM"}, {"Speed", "DTMFSpeed"}});
}

R610HB_Tone2Data ConvertTone2(const Tone2Data& s) { return Converted<R610HB_Tone2Data>(s); }

R610HB_Option ConvertOption(const Option& s) {
  // The skipped settings keep their start value unless set later: pf just below, and the scan,
  // group call, compression and optimization flags in DcfBytes.
  R610HB_Option d = Converted<R610HB_Option>(
      s, {},
      {"PowerSave", "VOX", "VOX_Delay", "FailAlarm", "VoxHeadset", "Voice_Note", "AprsUpDate", "ManDownWait",
       "AnaHoldTime", "VhfAutoRep", "MsgOacsuSet", "EarMaxVol", "CallSignRedDis", "KeyVoiceSet", "DisUnitSet",
       "Knob_Lock", "Keyboard_Lock", "SideKey_Lock", "TxLastCallDis", "ForcedLock", "SmsFormat", "AutoRepeaterB",
       "BookOwnId", "pf", "Scan_Pri_Current", "GroupCallS_Ext", "Contact_Compression", "RX_Contact_Compression",
       "File_Optimization"});
  // These assignments must follow the conversion, which replaces the whole record. The codeplug's
  // own key assignments are not carried: pf[3] is 3, pf[4] is 4 and so on.
  d.ContactOutSetEn = 1;
  d.AprsTxFreq = 445.0;
  for (std::size_t i = 0; i < d.pf.size(); ++i) d.pf[i] = static_cast<int16_t>(i);
  d.Reserved_Start_Char.Set(std::u16string_view(u"  "));
  // Four separate source fields feed one array here, which matching by name cannot do; the values
  // are narrowed to float.
  d.VfoScanFreq = {static_cast<float>(s.VfoScanFreq0), static_cast<float>(s.VfoScanFreq1),
                   static_cast<float>(s.VfoScanFreq2), static_cast<float>(s.VfoScanFreq3)};
  return d;
}

R610HB_alert_Information ConvertAlert(const alert_Information& s) {
  return Converted<R610HB_alert_Information>(s, {{"Set", "Set1"}});
}

void ConvertOneKey(const DataHeadRecord& s, R610HB_DataHead& d) {
  // The loops in this function run over the destination's sizes, so each source list must be at
  // least as long.
  for (std::size_t i = 0; i < d.Q_Call.size(); ++i) d.Q_Call[i] = {s.QuickCallList[i].Kind, s.QuickCallList[i].Call_ID};
  for (std::size_t i = 0; i < d.S_Content.size(); ++i)
    d.S_Content[i] = Converted<R610HB_StatusInformation>(s.StatusInfoList[i]);
  for (std::size_t i = 0; i < d.OneKeys.size(); ++i) d.OneKeys[i] = Converted<R610HB_OneKeys>(s.OneKeyList[i]);
}

R610HB_APRS_Information ConvertAPRS(const APRS_Information& s) {
  R610HB_APRS_Information d = Converted<R610HB_APRS_Information>(s, {}, {"DigiAprsSlot"});
  // The slot is a fixed value here, whatever the codeplug holds, which is why the copy skips it.
  d.DigiAprsSlot = 17;
  return d;
}

R610HB_Optional_Ex ConvertOptionEx(const Optional_Ex& s) { return Converted<R610HB_Optional_Ex>(s); }

R610HB_DataHead PrepareDcfData(const CodeplugData& data) {
  const DataHeadRecord& s = data.DataHead;
  R610HB_DataHead h{};
  h.Model.Set(std::u16string_view(u"R610HBE"));
  h.Version.Set(std::u16string_view(u"V102"));
  // The band comes from the program's current setting, not from data, so a codeplug other than the
  // live one is still marked with the current band.
  h.Band = ModMain::BandType;
  h.Tone5 = ConvertTone5(s.Tone5SetData);
  h.DTMF = ConvertDTMF(s.DTMFSetData);
  h.Tone2 = ConvertTone2(s.Tone2SetData);
  h.Option = ConvertOption(s.OptionData);
  h.Alert = ConvertAlert(s.AlertData);
  ConvertOneKey(s, h);
  return h;
}

namespace {

// A list as a new codeplug has it: its init works on the live list, which is then put back.
template <class A>
A NewCodeplugList(A& live, void (*init)()) {
  // init must work on this very list, and anything else it changes is not put back. Restoring
  // before the return matters: PrepareDcfExport passes Data itself to DcfLosses, so the list
  // compared afterwards is the live one and must hold the user's entries again.
  const A kept = live;
  init();
  A fresh = live;
  live = kept;
  return fresh;
}

// Entries that differ from a new codeplug's (in use, where the record has Valid): what a
// person or a file put there.
template <class A>
int32_t Differing(const A& list, const A& fresh) {
  int32_t n = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Records without a Valid member are all compared. Of three valid entries where two equal the
    // new codeplug's, the result is 1.
    if constexpr (requires { list[i].Valid; })
      if (list[i].Valid <= 0) continue;
    if (!(list[i] == fresh[i])) ++n;
  }
  return n;
}

}  // namespace

std::vector<std::string> DcfLosses(const CodeplugData& d) {
  std::vector<std::string> lines;
  // Adds a line of the form "caption: 3 text" and nothing for a count of zero, so an empty result
  // means no losses were found.
  const auto line = [&](int caption, int32_t n, int what) {
    if (n > 0)
      lines.push_back(ModFunLang::GetLangText(caption, "OTHER") + ": " + std::to_string(n) + " " +
                      ModFunLang::GetLangText(what, "OTHER"));
  };
  const auto used = [](const auto& list) {
    int32_t n = 0;
    for (const auto& r : list)
      if (r.Valid > 0) ++n;
    return n;
  };
  // Counts valid contacts from index kR610RxContacts upward, the same limit at which DcfBytes
  // stops writing them.
  int32_t beyond = 0;
  d.RX_Contacts.ForEachChunk([&](std::size_t first, std::size_t n, const Contact* recs) {
    for (std::size_t k = 0; k < n; ++k)
      if (first + k >= static_cast<std::size_t>(Mod_R610HB::kR610RxContacts) && recs[k].Valid > 0) ++beyond;
  });
  line(12017, beyond, 99507);
  line(12010, used(d.SMS10), 99506);
  line(12011, used(d.SMS11), 99506);
  // Lists a new codeplug fills with defaults count only what differs from them.
  line(12009, Differing(d.AMs, NewCodeplugList(Data.AMs, ModInitData::InitAMs)), 99506);
  line(12019, Differing(d.WanderCHs, NewCodeplugList(Data.WanderCHs, ModInitData::InitWanderChannels)), 99506);
  line(12006, Differing(d.RomaZones, NewCodeplugList(Data.RomaZones, ModInitData::InitRomaZones)), 99506);
  line(12016, Differing(d.EMG_Code32s, NewCodeplugList(Data.EMG_Code32s, ModInitData::InitAesKeys)), 99506);
  line(12008, Differing(d.ZoneBars, NewCodeplugList(Data.ZoneBars, ModInitData::InitZoneBars)), 99506);
  // Lists without a window of their own, kept as files carry them.
  line(99509, used(d.List44A) + used(d.List44B) + used(d.List44C) + used(d.SMS9) + used(d.List52), 99506);
  return lines;
}

std::vector<uint8_t> DcfBytes(const CodeplugData& d, bool english, std::string* error) {
  R610HB_DataHead head = PrepareDcfData(d);
  R610HB_Option& opt = head.Option;
  // These flags live in the head, so they must be set before it is appended. The two compression
  // flags have to match the branch taken for the contacts below: 1 for packed blocks, 0 for plain
  // records.
  opt.Scan_Pri_Current = 1;
  opt.GroupCallS_Ext = 1;
  opt.Contact_Compression = opt.RX_Contact_Compression = english ? 1 : 0;
  opt.File_Optimization = 1;

  auto& counts = Mod_File_Optimization::RecordCounts;
  // Counting must come before the zeroing below, or it would fill those entries again. The counts
  // are shared state, so they are taken afresh for this codeplug.
  Mod_File_Optimization::CountUsedRecords(d);
  // Lists the R610HB reader has no section for are not written.
  for (int k : {7, 8, 9, 10, 11, 12, 15}) counts[static_cast<std::size_t>(k)] = 0;

  std::vector<uint8_t> out;
  out.reserve(1 << 20);
  Append(out, head);
  for (int32_t c : counts) AppendLong(out, c);
  // From here the order of the calls is the layout of the file. Lists with a differing layout pass
  // through a converter first, while CBs go out in this program's own record form.
  AppendUsed(out, ConvertChannels(d.CHs));
  AppendUsed(out, ConvertPersons(d.Persons));
  AppendUsed(out, ConvertZones(d.Zones));
  AppendUsed(out, ConvertScans(d.Scans));
  AppendUsed(out, d.CBs);

  const std::size_t rxEnd = static_cast<std::size_t>(Mod_R610HB::kR610RxContacts);
  if (english) {
    // The contacts must be copied out before the second packing starts, because both results come
    // through the same buffer and length. A failure of either gives up the whole file and returns
    // no bytes.
    if (!AppendPacked(out, Mod_Contact_Compression::SetCompressionByContacts(d), error)) return {};
    if (!AppendPacked(out, Mod_Contact_Compression::SetCompressionByRxContacts200K(d), error)) return {};
  } else {
    for (const Contact& c : d.Contacts)
      if (c.Valid > 0) Append(out, Mod_R610HB::FromContact(c));
    d.RX_Contacts.ForEachChunk([&](std::size_t first, std::size_t n, const Contact* recs) {
      // The limit is tested on the overall index: a chunk of 256 starting at limit - 100 is read
      // for its first 100 records, and a chunk starting beyond the limit writes nothing.
      for (std::size_t k = 0; k < n && first + k < rxEnd; ++k)
        if (recs[k].Valid > 0) Append(out, Mod_R610HB::FromContact(recs[k]));
    });
  }
  AppendUsed(out, d.PreSMSs);
  AppendUsed(out, d.FMs);
  AppendUsed(out, d.GCalls);

  // The codes, frequencies, decodes and tone steps are written slot by slot, used or not, so their
  // length in the file is fixed by the array sizes.
  for (const EMG_Code& e : d.EMG_Codes) Append(out, e);
  for (double f : d.AutoRepFreqs) AppendDouble(out, f);
  for (const Tone2_Decode& t : d.Tone2_Decodes) Append(out, t);
  for (const auto* seq : {&d.ToneTip_S, &d.ToneTip_E, &d.ToneTip_O})
    for (const ToneTip& t : *seq) Append(out, t);
  // Makes room for a text field of exactly 32 bytes, zero-filled by resize. The span is taken
  // afterwards because resize may move the buffer.
  out.resize(out.size() + 32);
  StoredForm::PutText(d.GpsExampleText.raw(), std::span<uint8_t>(out.data() + out.size() - 32, 32));

  // Friends the reader can hold: entries below 200,000.
  AppendLong(out, Mod_Friend::Count_Friends(d, rxEnd));
  // The walk uses the same limit as the count written just before, so that count matches the
  // number of 4-byte indexes that follow.
  Mod_Friend::ForEachFriend(d, rxEnd, [&](std::size_t i) { AppendLong(out, static_cast<int32_t>(i)); });
  // Low then high, with band index 1 ahead of index 0. The limits come from the program's current
  // settings, not from d.
  for (double f : {ModMain::RxFreLow[1], ModMain::RxFreHigh[1], ModMain::RxFreLow[0], ModMain::RxFreHigh[0]})
    AppendDouble(out, f);
  Append(out, ConvertAPRS(d.AprsData));
  Append(out, ConvertOptionEx(d.OptionalExData));
  return out;
}

}  // namespace mod_610_data

namespace modexportdcf {

DcfExport PrepareDcfExport() {
  // There are three outcomes. An exception leaves built false and adds a critical notice; a failed
  // packing leaves built true with empty bytes and the reason in why; success fills the bytes,
  // with a question if something is lost or changed.
  DcfExport e;
  e.notices.push_back({302537, {}});
  StorableText::ChangedTexts changed;
  try {
    e.bytes = mod_610_data::DcfBytes(Data, ModTestData::SoftCountry == ModTestData::SoftEnglish, &e.why);
  } catch (const std::exception& ex) {
    e.notices.push_back({0, std::string("GetCurAllData_Error\r\n") + ex.what(), UI::Icon::Critical});
    return e;
  }
  e.built = true;
  // What the file leaves out or changes is named before anything is written.
  const std::vector<std::string> lost = mod_610_data::DcfLosses(Data);
  // Without bytes there is nothing to write, so no question is put together. Otherwise it holds
  // the losses, then the changed texts, either of which may be missing, and a closing line.
  if (!e.bytes.empty() && (!lost.empty() || changed.Count() > 0)) {
    if (!lost.empty()) {
      e.question = ModFunLang::GetLangText(99505, "OTHER");
      for (const std::string& l : lost) e.question += "\r\n" + l;
    }
    if (changed.Count() > 0)
      e.question += (e.question.empty() ? "" : "\r\n") + ModFunLang::GetLangText(99500, "OTHER") + "\r\n" +
                    changed.Lines();
    e.question += "\r\n" + ModFunLang::GetLangText(99508, "OTHER");
  }
  return e;
}

bool WriteDcfExport(const DcfExport& e, const std::string& path, Notices& notes) {
  std::string why = e.why;
  // Empty bytes end the test before the path is touched, so a failed preparation leaves an
  // existing file as it was. The local copy of why then still holds the packing error, which the
  // notice adds after the path.
  if (e.bytes.empty() || !Paths::WriteFileAtomic(path, e.bytes.data(), e.bytes.size(), &why)) {
    notes.push_back({99113, path + (why.empty() ? "" : ": " + why), UI::Icon::Critical});
    return false;
  }
  notes.push_back({0, "Export File OK"});
  return true;
}

}  // namespace modexportdcf
