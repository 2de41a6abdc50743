/*
 * Loads a codeplug file without a version tag into the file image FileData and, once that has
 * worked, makes it the live data. LoadFile holds the whole file in memory, judges its header, and
 * either passes the path to a sibling model's reader or walks the bytes with one cursor through
 * ReadPlain or ReadOptimised. The files carry no markers between tables, so the order of the reads
 * is the format. Faults in the content travel as exceptions up to LoadFile and end in Fail, while
 * success ends in Adopt. FileData, RecordCounts and the contact packing buffer are shared with
 * other modules.
 */
#include "file/old_layout.h"

#include "file/container.h"
#include "file/data_image.h"
#include "file/record_cursor.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <span>
#include <stdexcept>
#include <vector>

#include "lists/list_checks.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/current_file.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "model/optimization.h"
#include "model/packed_contact.h"
#include "model/prefile.h"
#include "platform/bytes.h"
#include "platform/regular_file.h"

namespace ModPreFile {

OldLayoutHooks OldLayout;

namespace {

// A fault of the file's content: the load ends with text 99113.
using OldLayoutError = RecordCursorError;
using Cursor = RecordCursor;

// Bytes the list takes with every entry stored. The record size comes from the stored layout, not
// from sizeof, because the file follows the layout.
template <class List>
std::uint64_t Complete(const List& list) {
  return list.size() * StoredForm::LayoutOf<typename List::value_type>().storedSize;
}

// The file image back to the live data, then text 99113 with what was wrong on a second
// line: nothing of the failed load stays.
bool Fail(Notices& notes, const std::string& detail = {}) {
  GetCurAllData();
  notes.push_back({.text = 99113, .detail = detail, .icon = UI::Icon::Critical});
  return false;
}

// The header of the file (model code, band mode, model version) into the settings record.
void ReadHeader(std::span<const uint8_t> bytes, DataHeadRecord& h) {
  // Fixed offsets: model in bytes 0 to 7, band in 8 and 9, version in 10 to 13. That makes 14
  // bytes, the least LoadFile demands before calling this.
  StoredForm::GetText(ByteView(bytes).sub(0, 8), h.Model.c.data(), 8);
  h.Band = ByteView(bytes).i16le(8);
  StoredForm::GetText(ByteView(bytes).sub(10, 4), h.Version.c.data(), 4);
}

// Progress of the optimised layout.
void ProgressNext() {
  if (OldLayout.ProgressNext) OldLayout.ProgressNext();
}
// Its address goes into Mod_Contact_Compression::ProgressItem during ReadOptimised, so calls made
// through that pointer reach the same hook as records read one by one.
void ProgressItemHook() { ProgressNext(); }

// Closes the window and takes the item hook back on every way out of ReadOptimised, exceptions
// included. `shown` stays false until ProgressBegin has returned, so a window that never opened is
// not closed.
struct ProgressScope {
  bool shown = false;
  ~ProgressScope() {
    Mod_Contact_Compression::ProgressItem = nullptr;
    if (shown && OldLayout.ProgressEnd) OldLayout.ProgressEnd();
  }
};

// The index is not checked against the list here, so the caller must have checked `count`. Entries
// from `count` on keep what the file image held before.
template <class List>
void ReadCounted(Cursor& in, List& a, int32_t count) {
  const StoredForm::Layout& layout = StoredForm::LayoutOf<typename List::value_type>();
  for (int32_t i = 0; i < count; ++i) {
    in.Record(layout, &a[static_cast<std::size_t>(i)]);
    ProgressNext();
  }
}

void ReadOldGroupList(Cursor& in, GCall_List& out) {
  Mod_Data_Version::OldGCall_List old{};
  in.Record(Mod_Data_Version::OldGCallListLayout(), &old);
  // A count of 15, for example, exceeds the 14 slots of the old record; the exception then ends
  // the whole load, not just this list.
  if (!Mod_Data_Version::ConvertOldGroupList(old, out))
    throw OldLayoutError("old receive group list with " + std::to_string(old.G_Count) + " members");
}

// A packed contact list: its length, its bytes into the packing buffer, then `count` records
// unpacked into the first entries of the list.
void ReadPackedContacts(Cursor& in, bool rx, int32_t count, CodeplugData& d, Notices& notes) {
  const int32_t len = in.I32();
  const auto buffer = Mod_Contact_Compression::ContactCompressData();
  // in.Bytes only guards the end of the file, so the room in the packing buffer needs this test of
  // its own before the copy.
  if (len < 0 || static_cast<std::size_t>(len) > buffer.size())
    throw OldLayoutError("packed contact block of " + std::to_string(len) + " bytes");
  const auto bytes = in.Bytes(static_cast<std::size_t>(len));
  std::copy(bytes.begin(), bytes.end(), buffer.begin());
  // The unpacking calls are given neither the bytes nor their length; both are left in shared
  // state and must be in place first. The second contact list overwrites the block of the first.
  Mod_Contact_Compression::ContactCompressLen = len;
  const auto r = rx ? Mod_Contact_Compression::GetRxContactsFromCompression(count, d)
                    : Mod_Contact_Compression::GetContactsFromCompression(count, d);
  // Only BadFile ends the load. With any other status the load goes on and the notes are passed to
  // the user.
  if (r.status == Mod_Contact_Compression::UnpackStatus::BadFile)
    throw OldLayoutError("packed contacts: " + r.message);
  notes.insert(notes.end(), r.notes.begin(), r.notes.end());
}

// A text of the stored form that this program keeps with one zero character after it.
template <std::size_t N>
void SetWithNul(FixedText<N>& f, std::u16string_view s) {
  // With N = 8, "123" becomes the three digits, one zero character and four spaces. A text of N or
  // more characters fills the field and gets no zero.
  std::size_t i = 0;
  for (; i < s.size() && i < N; ++i) f[i] = s[i];
  if (i < N) f[i++] = u'\0';
  for (; i < N; ++i) f[i] = u' ';
}

// Every table has its full size here, so no counts are read. A read added, dropped or moved shifts
// all that follow, since nothing in the file would reveal the slip.
void ReadPlain(Cursor& in, CodeplugData& d) {
  in.Records(d.CHs, d.CHs.size());
  in.Records(d.Persons, d.Persons.size());
  in.Records(d.Zones, d.Zones.size());
  in.Records(d.Scans, d.Scans.size());
  in.Records(d.CBs, d.CBs.size());
  in.Records(d.Contacts, d.Contacts.size());
  in.Records(d.RX_Contacts, d.RX_Contacts.size());
  in.Records(d.List44A, d.List44A.size());
  in.Records(d.List44B, d.List44B.size());
  in.Records(d.List44C, d.List44C.size());
  in.Records(d.SMS9, d.SMS9.size());
  in.Records(d.SMS10, d.SMS10.size());
  in.Records(d.SMS11, d.SMS11.size());
  in.Records(d.PreSMSs, d.PreSMSs.size());
  in.Records(d.FMs, d.FMs.size());
  in.Records(d.List52, d.List52.size());
  in.Records(d.List52Ext, d.List52Ext.size());
  for (GCall_List& g : d.GCalls) ReadOldGroupList(in, g);
  in.Records(d.EMG_Codes, d.EMG_Codes.size());
  for (double& f : d.AutoRepFreqs) f = in.F64();
  in.Records(d.Tone2_Decodes, d.Tone2_Decodes.size());
}

void ReadOptimised(Cursor& in, CodeplugData& d, Notices& notes) {
  using Mod_File_Optimization::RecordCounts;
  // All counts stand before the first record, so they are taken in one go. They stay in the shared
  // array, as RestoreOptimizedData is not passed them.
  for (int32_t& c : RecordCounts) c = in.I32();
  // Every count that is read by must fit its table before anything is read into it.
  for (int t = 0; t < Mod_File_Optimization::kRestoredTables; ++t) {
    const int32_t n = RecordCounts[static_cast<std::size_t>(t)];
    if (n < 0 || n > Mod_File_Optimization::TableCapacity(t))
      throw OldLayoutError("record count " + std::to_string(n) + " of table " + std::to_string(t));
  }

  ProgressScope progress;
  if (OldLayout.ProgressInit) OldLayout.ProgressInit();
  // One phase is added per table that has records; the phases must be known before the window is
  // shown.
  if (OldLayout.ProgressAdd)
    for (int32_t c : RecordCounts)
      if (c > 0) OldLayout.ProgressAdd(c);
  if (OldLayout.ProgressBegin) OldLayout.ProgressBegin(ModFunLang::GetLangText(30600, "OTHER"));
  progress.shown = true;
  Mod_Contact_Compression::ProgressItem = &ProgressItemHook;

  // Refers to the settings record LoadFile has already read into the same image; its flags decide
  // below which form several tables have.
  const Option& opt = d.DataHead.OptionData;
  ReadCounted(in, d.CHs, RecordCounts[0]);
  ReadCounted(in, d.Persons, RecordCounts[1]);
  ReadCounted(in, d.Zones, RecordCounts[2]);
  {
    const StoredForm::Layout& layout = StoredForm::LayoutOf<ScanList>();
    for (int32_t i = 0; i < RecordCounts[3]; ++i) {
      ScanList& s = d.Scans[static_cast<std::size_t>(i)];
      in.Record(layout, &s);
      // Files of the older numbering count the priority channels one lower.
      if (opt.Scan_Pri_Current == 0) {
        // A stored 5 becomes 6, while 0 and negative values stay as they are.
        if (s.Scn_PriorityCH1 > 0) ++s.Scn_PriorityCH1;
        if (s.Scn_PriorityCH2 > 0) ++s.Scn_PriorityCH2;
      }
      ProgressNext();
    }
  }
  ReadCounted(in, d.CBs, RecordCounts[4]);
  // Each contact list has its own flag, so one may be packed and the other not. Any value but 1
  // means single records.
  if (opt.Contact_Compression == 1) ReadPackedContacts(in, false, RecordCounts[5], d, notes);
  else ReadCounted(in, d.Contacts, RecordCounts[5]);
  if (opt.RX_Contact_Compression == 1) ReadPackedContacts(in, true, RecordCounts[6], d, notes);
  else ReadCounted(in, d.RX_Contacts, RecordCounts[6]);
  ReadCounted(in, d.List44A, RecordCounts[7]);
  ReadCounted(in, d.List44B, RecordCounts[8]);
  ReadCounted(in, d.List44C, RecordCounts[9]);
  ReadCounted(in, d.SMS9, RecordCounts[10]);
  ReadCounted(in, d.SMS10, RecordCounts[11]);
  ReadCounted(in, d.SMS11, RecordCounts[12]);
  ReadCounted(in, d.PreSMSs, RecordCounts[13]);
  ReadCounted(in, d.FMs, RecordCounts[14]);
  ReadCounted(in, d.List52, RecordCounts[15]);
  // The extension has no count of its own and shares number 15 with List52.
  ReadCounted(in, d.List52Ext, RecordCounts[15]);
  // With the flag at 1 the lists are stored in the current form; otherwise they are old 14-member
  // records that need converting, as always in the plain layout.
  if (opt.GroupCallS_Ext == 1) {
    ReadCounted(in, d.GCalls, RecordCounts[16]);
  } else {
    for (int32_t i = 0; i < RecordCounts[16]; ++i) {
      ReadOldGroupList(in, d.GCalls[static_cast<std::size_t>(i)]);
      ProgressNext();
    }
  }
  // Complete tables.
  in.Records(d.EMG_Codes, d.EMG_Codes.size());
  for (double& f : d.AutoRepFreqs) f = in.F64();
  in.Records(d.Tone2_Decodes, d.Tone2_Decodes.size());
  in.Records(d.ToneTip_S, d.ToneTip_S.size());
  in.Records(d.ToneTip_E, d.ToneTip_E.size());
  in.Records(d.ToneTip_O, d.ToneTip_O.size());
  StoredForm::GetText(in.Bytes(32), d.GpsExampleText.c.data(), 32);

  // Files from before the radio's own 5-tone ID had its field keep it in the reserved one.
  Tone5Data& t5 = d.DataHead.Tone5SetData;
  // The field's own content wins; the reserved one is consulted only when the field is blank after
  // trimming.
  if (ModShowFreFun::RTrimNulView(t5.UncodeTones2.raw()).empty())
    SetWithNul(t5.UncodeTones2, ModShowFreFun::RTrimNulView(t5.UncodeTones_Reserved.raw()));

  in.Record(d.OptionalExData);

  // Must follow the last read: until now the records sit in the first entries, in file order,
  // whatever their IDs. A refusal is turned into an exception so that it ends like any other
  // content fault.
  const auto r = Mod_File_Optimization::RestoreOptimizedData(d);
  if (!r.ok) throw OldLayoutError(r.message);
}

// The file image into the live data, and what follows every successful open.
bool Adopt(bool silent, Notices& notes, const std::function<void()>& adopted) {
  // The copy comes first so that `adopted` already sees the new live data.
  SetCurAllData();
  Mod_Check_List::RemoveDuplicateMembers();
  if (adopted) adopted();
  IsNewFile = 0;
  IsForeignFile = false;
  if (!silent) notes.push_back({.detail = "Load File OK"});
  return true;
}

bool LoadRawRecords(const std::string& path, const DataHeadRecord& h, bool silent, Notices& notes,
                    const Mod_FileVersion::SiblingReader* reader, const std::function<void()>& adopted) {
  // The test must precede the refresh of the image below, because `h` refers to the header inside
  // FileData. A result of 0 means the model is accepted.
  if (!reader || !reader->IsFileData_Model || !reader->Load_OldFile ||
      reader->IsFileData_Model(h.Model.raw(), h.Version.raw()) != 0)
    return Fail(notes);
  const bool read = reader->Load_OldFile(path, notes);
  // Refreshes the image from the live data whether or not the read worked, which also removes the
  // header ReadHeader put there. The conversion, if there is one, starts from this state.
  GetCurAllData();
  if (!read) return false;
  if (reader->ConvertOldFile && !reader->ConvertOldFile(notes)) {
    GetCurAllData();
    return false;
  }
  if (!Adopt(silent, notes, adopted)) return false;
  // Set after Adopt, which clears it.
  IsForeignFile = true;
  return true;
}

}  // namespace

// Summed once, on the first call. A table added to ReadPlain or ReadOptimised needs a term here
// too, or a full file could be refused before it is read.
std::uint64_t LargestFileBytes() {
  static const std::uint64_t bytes = [] {
    const CodeplugData& d = FileData;   // only the sizes of the lists are read
    // A file starts with only one of the two settings records, so the larger is enough; the group
    // lists below are treated alike.
    std::uint64_t n = std::max(StoredForm::LayoutOf<DataHeadRecord>().storedSize, OldDataHeadLayout().storedSize);
    n += sizeof(int32_t) * Mod_File_Optimization::RecordCounts.size();
    n += Complete(d.CHs) + Complete(d.Persons) + Complete(d.Zones) + Complete(d.Scans) + Complete(d.CBs);
    n += Complete(d.Contacts) + Complete(d.RX_Contacts);
    n += Complete(d.List44A) + Complete(d.List44B) + Complete(d.List44C);
    n += Complete(d.SMS9) + Complete(d.SMS10) + Complete(d.SMS11) + Complete(d.PreSMSs) + Complete(d.FMs);
    n += Complete(d.List52) + Complete(d.List52Ext);
    n += d.GCalls.size() * std::max(Mod_Data_Version::OldGCallListLayout().storedSize,
                                    StoredForm::LayoutOf<GCall_List>().storedSize);
    n += Complete(d.EMG_Codes) + sizeof(double) * d.AutoRepFreqs.size() + Complete(d.Tone2_Decodes);
    n += Complete(d.ToneTip_S) + Complete(d.ToneTip_E) + Complete(d.ToneTip_O) + 32;
    n += StoredForm::LayoutOf<decltype(d.OptionalExData)>().storedSize;
    // The two contact lists of the optimised layout as packed blocks, each with its length.
    n += 2 * (sizeof(int32_t) + Mod_Contact_Compression::ContactCompressData().size());
    return n;
  }();
  return bytes;
}

const StoredForm::Layout& OldDataHeadLayout() {
  // Derived from the current record's layout, with 400 bytes passed over after Version and 18 keys
  // stored.
  static const StoredForm::Layout layout =
      StoredForm::OtherForm(StoredForm::LayoutOf<DataHeadRecord>(), "OldDataHeadRecord", "Version", 400, 18);
  return layout;
}

bool LoadFile(bool silent, Notices& notes, const Mod_FileVersion::SiblingReader* oldFiles,
              const std::function<void()>& adopted) {
  const std::string path = CurFileName;
  try {
    std::vector<uint8_t> bytes;
    std::string why;
    if (!Paths::ReadRegularFile(path, LargestFileBytes(), bytes, &why)) return Fail(notes, path + ": " + why);
    if (bytes.size() < 14) return Fail(notes, "file too short");
    CodeplugData& d = FileData;
    ReadHeader(bytes, d.DataHead);
    if (CheckFileModel(d.DataHead.Model.raw(), d.DataHead.Version.raw()) != 0) {
      const DataHeadRecord& h = d.DataHead;
      return LoadRawRecords(path, h, silent, notes, oldFiles, adopted);
    }

    Cursor in(bytes);
    // The cursor starts at byte 0, so the header is read again as part of the full record. The
    // exact file length is the sole sign of the oldest layout.
    in.Record(bytes.size() == kOldestLayoutFileLength ? OldDataHeadLayout() : StoredForm::LayoutOf<DataHeadRecord>(),
              &d.DataHead);
    // Repeated because the record just read has overwritten Model and Version in the image.
    if (CheckFileModel(d.DataHead.Model.raw(), d.DataHead.Version.raw()) != 0) return Fail(notes);
    // A band mode the program does not know would leave the data without band limits.
    if (d.DataHead.Band < 0 || d.DataHead.Band >= ModModel::BandModeCount)
      return Fail(notes, "band mode " + std::to_string(d.DataHead.Band) + " unknown");

    // Any value other than 1 means the plain layout.
    if (d.DataHead.OptionData.File_Optimization != 1) ReadPlain(in, d);
    else ReadOptimised(in, d, notes);
    // The records carry every entry as it was; what the current files keep of them is read
    // back the same way.
    Mod_FileVersion::ApplyReaderDefaults(d);
    return Adopt(silent, notes, adopted);
  } catch (const OldLayoutError& e) {
    return Fail(notes, e.what());
  } catch (const ByteRangeError&) {
    return Fail(notes, "file too short");
  } catch (const std::exception&) {
    // Has to stay the last handler: OldLayoutError is a std::exception too and would lose its
    // detail text here.
    return Fail(notes);
  }
}

}  // namespace ModPreFile

namespace Mod_Data_Version {

const StoredForm::Layout& OldGCallListLayout() {
  using R = OldGCall_List;
  // Built on the first call; ReadOldGroupList reads by it and LargestFileBytes takes its size.
  static const StoredForm::Layout layout =
      StoredForm::MakeLayout("OldGCall_List", sizeof(R), alignof(R),
                             {HV_MEMBER(ID), HV_MEMBER(Valid), HV_MEMBER(G_Name), HV_MEMBER(G_Count), HV_MEMBER(G_Call)});
  return layout;
}

bool ConvertOldGroupList(const OldGCall_List& old, GCall_List& out) {
  // Tested before the first assignment, so a refusal leaves `out` untouched. A count of 14 still
  // passes.
  if (old.G_Count < 0 || static_cast<std::size_t>(old.G_Count) > old.G_Call.size()) return false;
  out.ID = old.ID;
  out.Valid = old.Valid;
  out.G_Name.Set(ModShowFreFun::RTrimNulView(old.G_Name.raw()));
  out.G_Count = old.G_Count;
  // With a count of 3, slots 0 to 2 are copied and the rest become -1. The comparison also keeps
  // the index inside the shorter old array.
  for (std::size_t i = 0; i < out.G_Call.size(); ++i)
    out.G_Call[i] = i < static_cast<std::size_t>(old.G_Count) ? old.G_Call[i] : -1;
  return true;
}

bool IsLangHeader(std::string_view text) {
  const std::string key = ModFunLang::GetLangText(11515, "OTHER");
  // Searching for an empty text succeeds at position 0, so without the first test every line would
  // pass as a header.
  return !key.empty() && text.find(key) != std::string_view::npos;
}

}  // namespace Mod_Data_Version

