/*
 * Reads an R610HB file in the raw-record layout into the process-wide R610HB records, and from
 * there into this program's file image. Load_OldFile reads the header first; its File_Optimization
 * flag sends the rest to ReadCounted (only the used records, put back in place afterwards) or
 * ReadFullArrays (whole lists). The file has no marks between records, so the order of the read
 * calls is the file format. The RX-contact list must have its size before a load, and
 * ConvertOldFileToImage belongs after a load that returned true. Errors inside travel as
 * exceptions up to these two functions, which turn them into text 99113.
 */
#include "import/r610hb/r610hb_load.h"

#include <exception>
#include <span>
#include <stdexcept>
#include <vector>

#include "file/container.h"
#include "file/old_layout.h"
#include "file/record_cursor.h"
#include "import/data_from_standard.h"
#include "import/r610hb/r610hb_stream.h"
#include "import/r610hb/r610hb_tree.h"
#include "import/standard_vocabulary.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/model_identity.h"
#include "model/packed_contact.h"
#include "model/records/data_head.h"
#include "platform/bytes.h"
#include "platform/paths.h"

namespace Mod_R610HB_Load_File_Fun {

using namespace Mod_R610HB;

bool Convert_OldGCall(const R610HB_OldGCall_List& old, R610HB_GCall_List& out) {
  return Mod_Data_Version::ConvertOldGroupList(old, out);
}

}  // namespace Mod_R610HB_Load_File_Fun

namespace {

using namespace Mod_R610HB;

using OldFileError = ModPreFile::RecordCursorError;

// The records of a list after a counted read: beyond the count out of use, each moved to the
// position its ID names (from the last down), then renumbered.
template <class R>
void RestorePositions(std::span<R> a, int32_t c, const char* what) {
  // The count must already have passed CheckCount: nothing here tests it, and a negative one would
  // become a huge unsigned number.
  const std::size_t count = static_cast<std::size_t>(c);
  // The lists keep their records between files, so entries past the count may still hold the
  // previous file's data.
  for (std::size_t i = count; i < a.size(); ++i) a[i].Valid = 0;
  // Going down matters because records with ascending IDs move up or not at all. With IDs 2 and 5
  // at indices 0 and 1, the second goes to index 4 first, then the first to index 1; going up, the
  // first would overwrite the second before it had moved.
  for (std::size_t i = count; i-- > 0;) {
    const long id = a[i].ID;
    // An ID of 0 or below names no position, so the record stays where it is and gets its ID from
    // the renumbering. A record already in place has to be skipped, or clearing Valid after the
    // move would take it out of use.
    if (id <= 0 || static_cast<std::size_t>(id - 1) == i) continue;
    if (static_cast<std::size_t>(id) > a.size())
      throw OldFileError(std::string(what) + ": record ID " + std::to_string(id) + " beyond the list");
    a[static_cast<std::size_t>(id - 1)] = a[i];
    a[i].Valid = 0;
  }
  for (std::size_t i = 0; i < a.size(); ++i) a[i].ID = static_cast<decltype(a[i].ID)>(i + 1);
}

// Reads the file's records one after another, every read bounds-checked.
class Reader : public ModPreFile::RecordCursor {
 public:
  using RecordCursor::RecordCursor;
  using RecordCursor::Record;
  template <class R>
  void Records(R* first, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) Record(first[i]);
  }
  int32_t Long() { return I32(); }
  double Double() { return F64(); }
  // The bytes go through the same checked read and are dropped, so a skip past the end fails like
  // a read.
  void Skip(std::size_t n) { Bytes(n); }
};

void Say99113(Notices& notes, const std::string& detail = {}) { notes.push_back({99113, detail, UI::Icon::Critical}); }

// A packed section of an older file: a Long N and N bytes. `count` contacts are unpacked
// from its start into entries 0, 1, ...; a section that ends before them frees the entries
// left and says so once.
template <class R>
void ReadPackedOld(Reader& in, std::span<R> list, int32_t count, Notices& notes) {
  const int32_t n = in.Long();
  if (n < 0 || static_cast<std::size_t>(n) > Mod_Contact_Compression::kContactCompressSize)
    throw OldFileError("packed section of " + std::to_string(n) + " bytes");
  // The whole section is taken from the file before unpacking, so the reader stands at the next
  // list however many contacts the section yields.
  const std::span<const uint8_t> section = in.Bytes(static_cast<std::size_t>(n));
  std::size_t pos = 0;
  Contact c{};
  for (int32_t i = 0; i < count; ++i) {
    bool ended = false;
    // Running off the section is caught here and not in Load_OldFile, so a short section costs
    // contacts but not the load.
    try {
      Mod_Contact_Compression::UnpackRecord(section, pos, c, u'\0');
      list[static_cast<std::size_t>(i)] = FromContact(c);
      ended = pos >= section.size();
    } catch (const ByteRangeError&) {
      ended = true;
    }
    if (ended) {
      for (int32_t k = i; k < count; ++k) list[static_cast<std::size_t>(k)].Valid = 0;
      notes.push_back({0, "Open file RX_Contact Error!"});
      return;
    }
  }
}

// The records are read straight into the arrays, so this test is what keeps a count from writing
// past them. A count equal to the size passes: 250 zones fit, 251 throw. The sign is tested before
// the cast to unsigned.
void CheckCount(int32_t c, std::size_t size, const char* what) {
  if (c < 0 || static_cast<std::size_t>(c) > size)
    throw OldFileError(std::string(what) + ": count " + std::to_string(c) + " beyond the list");
}

void ReadOldGroup(Reader& in, R610HB_GCall_List& out) {
  R610HB_OldGCall_List old{};
  in.Record(Mod_Data_Version::OldGCallListLayout(), &old);
  if (!Mod_R610HB_Load_File_Fun::Convert_OldGCall(old, out))
    throw OldFileError("old receive group list with " + std::to_string(old.G_Count) + " members");
}

// Reads all 100 counts, though only ten of them are used, and checks those ten before the first
// record is stored. The counts stay in R610HB_RecordCounts, where Set_OldFile_Unused picks them up
// at the end.
void ReadCounted(Reader& in, Notices& notes) {
  auto& c = R610HB_RecordCounts;
  for (int32_t& v : c) v = in.Long();
  const R610HB_Option& opt = R610HB_Head.Option;
  CheckCount(c[0], R610HB_CHs.size(), "Channel");
  CheckCount(c[1], R610HB_Persons.size(), "Person");
  CheckCount(c[2], R610HB_Zones.size(), "Zones");
  CheckCount(c[3], R610HB_Scans.size(), "Scans");
  CheckCount(c[4], R610HB_CBs.size(), "CBs");
  CheckCount(c[5], R610HB_Contacts.size(), "Contacts");
  CheckCount(c[6], R610HB_RX_Contacts.size(), "RX_Contacts");
  CheckCount(c[13], R610HB_PreSMSs.size(), "PreSMSs");
  CheckCount(c[14], R610HB_FMs.size(), "FMDadas");
  CheckCount(c[16], R610HB_GCalls.size(), "GCall_List");

  in.Records(R610HB_CHs.data(), static_cast<std::size_t>(c[0]));
  in.Records(R610HB_Persons.data(), static_cast<std::size_t>(c[1]));
  in.Records(R610HB_Zones.data(), static_cast<std::size_t>(c[2]));
  for (int32_t i = 0; i < c[3]; ++i) {
    R610HB_ScanList& s = R610HB_Scans[static_cast<std::size_t>(i)];
    in.Record(s);
    // Files of the older numbering count the priority channels one lower.
    if (opt.Scan_Pri_Current == 0) {
      // A stored 4 becomes 5; 0 and negative values are left as they are.
      if (s.Scn_PriorityCH1 > 0) ++s.Scn_PriorityCH1;
      if (s.Scn_PriorityCH2 > 0) ++s.Scn_PriorityCH2;
    }
  }
  in.Records(R610HB_CBs.data(), static_cast<std::size_t>(c[4]));
  if (opt.Contact_Compression == 1) ReadPackedOld(in, std::span<R610HB_Contact>(R610HB_Contacts), c[5], notes);
  else in.Records(R610HB_Contacts.data(), static_cast<std::size_t>(c[5]));
  if (opt.RX_Contact_Compression == 1) ReadPackedOld(in, std::span<R610HB_Contact>(R610HB_RX_Contacts), c[6], notes);
  else in.Records(R610HB_RX_Contacts.data(), static_cast<std::size_t>(c[6]));
  in.Records(R610HB_PreSMSs.data(), static_cast<std::size_t>(c[13]));
  in.Records(R610HB_FMs.data(), static_cast<std::size_t>(c[14]));
  for (int32_t i = 0; i < c[16]; ++i) {
    R610HB_GCall_List& g = R610HB_GCalls[static_cast<std::size_t>(i)];
    // The flag holds for the whole file and picks one record layout for all groups.
    if (opt.GroupCallS_Ext == 1) in.Record(g);
    else ReadOldGroup(in, g);
  }

  // The lists from here to the prompt tones have no count: they are stored at full length, so the
  // array sizes are part of the file layout.
  in.Records(R610HB_EMG_Codes.data(), R610HB_EMG_Codes.size());
  for (double& f : R610HB_AutoRepFreqs) f = in.Double();
  in.Records(R610HB_Tone2_Decodes.data(), R610HB_Tone2_Decodes.size());
  for (auto* seq : {&R610HB_ToneTips.S, &R610HB_ToneTips.E, &R610HB_ToneTips.O}) in.Records(seq->data(), seq->size());
  StoredForm::GetText(in.Bytes(32), R610HB_GpsExampleText.c.data(), 32);

  // Friend indices name the entries' own positions, which they take only once the records
  // are put back in place below: the flags are set after that.
  const int32_t friends = in.Long();
  if (friends < 0) throw OldFileError("negative friend count");
  std::vector<std::size_t> friendAt;
  // The vector grows with the indices actually read, so an oversized friend count runs into the
  // end of the file and not into a huge allocation.
  for (int32_t k = 0; k < friends; ++k) {
    const int32_t i = in.Long();
    if (i < 0 || static_cast<std::size_t>(i) >= R610HB_RX_Contacts.size())
      throw OldFileError("friend index " + std::to_string(i) + " beyond the list");
    friendAt.push_back(static_cast<std::size_t>(i));
  }
  R610HB_Tone5Data& t5 = R610HB_Head.Tone5;
  // A blank UncodeTones2 is filled from the shorter UncodeTones_Reserved. Six characters and the
  // NUL added below make exactly the seven that UncodeTones2 holds.
  if (ModShowFreFun::RTrimNulView(t5.UncodeTones2.raw()).empty()) {
    std::u16string id(ModShowFreFun::RTrimNulView(t5.UncodeTones_Reserved.raw()));
    id.push_back(u'\0');
    t5.UncodeTones2.Set(id);
  }
  for (double& f : R610HB_AutoRepFreq4) f = in.Double();
  in.Record(R610HB_APRS);
  in.Record(R610HB_OptionEx);

  if (!Mod_R610HB_Load_File_Fun::Set_OldFile_Unused()) throw OldFileError("record ID beyond its list");
  // Index 4 means the entry with ID 5, which may have been read at index 1. The range was tested
  // when the indices were read; an index given twice is simply set twice.
  for (std::size_t i : friendAt) R610HB_RX_Contacts[i].MyFriend = 1;
}

// Records are stored here at their own positions, unused ones included, so there are no counts to
// read and no positions to restore; R610HB_RecordCounts is left alone.
void ReadFullArrays(Reader& in) {
  in.Records(R610HB_CHs.data(), R610HB_CHs.size());
  in.Records(R610HB_Persons.data(), R610HB_Persons.size());
  in.Records(R610HB_Zones.data(), R610HB_Zones.size());
  in.Records(R610HB_Scans.data(), R610HB_Scans.size());
  in.Records(R610HB_CBs.data(), R610HB_CBs.size());
  in.Records(R610HB_Contacts.data(), R610HB_Contacts.size());
  // The list's present size decides how many records are taken from the file, so a size that
  // differs from the file's would shift all the reads after it.
  in.Records(R610HB_RX_Contacts.data(), R610HB_RX_Contacts.size());
  // This program's own lists of that time, which nothing here keeps: three lists of 256
  // records of 44 bytes and three message lists.
  in.Skip(3 * 256 * StoredForm::StoredSize<List44Data>());
  in.Skip(3 * 100 * StoredForm::StoredSize<SMSData>());
  in.Records(R610HB_PreSMSs.data(), R610HB_PreSMSs.size());
  in.Records(R610HB_FMs.data(), R610HB_FMs.size());
  in.Skip(kList52 * StoredForm::StoredSize<List52Data>());
  // 50,000 entries of an Integer and a text of a 16-bit length.
  for (std::size_t i = 0; i < kList52; ++i) {
    // These entries vary in length and have to be walked one by one: a text length of 10 makes an
    // entry of 2 + 2 + 10 = 14 bytes.
    in.Skip(2);
    const uint16_t len = ByteView(in.Bytes(2)).u16le(0);
    in.Skip(len);
  }
  for (R610HB_GCall_List& g : R610HB_GCalls) ReadOldGroup(in, g);
  in.Records(R610HB_EMG_Codes.data(), R610HB_EMG_Codes.size());
  for (double& f : R610HB_AutoRepFreqs) f = in.Double();
  in.Records(R610HB_Tone2_Decodes.data(), R610HB_Tone2_Decodes.size());
  // Set whatever the header held; ReadCounted keeps the file's own value.
  R610HB_Head.Option.ContactOutSetEn = 1;
}

}  // namespace

namespace Mod_R610HB_Load_File_Fun {

// Call it once for each counted read: a record moved from index 1 to index 4 lies beyond a count
// of 2, so a second call would take it out of use. The lists are handled in turn, so after false
// the earlier ones are already rearranged.
bool Set_OldFile_Unused() {
  try {
    const auto& c = R610HB_RecordCounts;
    RestorePositions(std::span<R610HB_ChannelData>(R610HB_CHs), c[0], "Channel");
    RestorePositions(std::span<R610HB_SelfCodeData>(R610HB_Persons), c[1], "Person");
    RestorePositions(std::span<R610HB_Zone>(R610HB_Zones), c[2], "Zones");
    RestorePositions(std::span<R610HB_ScanList>(R610HB_Scans), c[3], "Scans");
    RestorePositions(std::span<R610HB_CommunicationUnit>(R610HB_CBs), c[4], "CBs");
    RestorePositions(std::span<R610HB_Contact>(R610HB_Contacts), c[5], "Contacts");
    RestorePositions(std::span<R610HB_Contact>(R610HB_RX_Contacts), c[6], "RX_Contacts");
    RestorePositions(std::span<R610HB_SMSData>(R610HB_PreSMSs), c[13], "PreSMSs");
    RestorePositions(std::span<R610HB_Fmdata>(R610HB_FMs), c[14], "FMDadas");
    RestorePositions(std::span<R610HB_GCall_List>(R610HB_GCalls), c[16], "GCall_List");
    return true;
  } catch (const OldFileError&) {
    return false;
  }
}

}  // namespace Mod_R610HB_Load_File_Fun

namespace Mod_R610HB_Load_File {

// The file length alone chooses the header layout, and both layouts fill the same R610HB_Head.
// Records are stored as they are read, so false can leave the set partly overwritten. Bytes after
// the last record are ignored.
bool Load_OldFile(const std::string& path, Notices& notes) {
  try {
    std::string file;
    if (!Paths::ReadFile(path, file)) {
      Say99113(notes, path);
      return false;
    }
    // Only a view of the string's bytes, so file has to outlive the reader.
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    Reader in(bytes);
    // The older fixed-size files hold the same header with 400 unused bytes in it.
    in.Record(bytes.size() == ModPreFile::kOldestLayoutFileLength ? StoredForm::LayoutOf<R610HB_OldDataHead>()
                                                                  : StoredForm::LayoutOf<R610HB_DataHead>(),
              &R610HB_Head);
    // 0 means the model and version are accepted; nothing past the header is read before this
    // test.
    if (SiblingImport::Reader("R610HB").IsFileData_Model(R610HB_Head.Model.raw(), R610HB_Head.Version.raw()) != 0) {
      Say99113(notes);
      return false;
    }
    if (R610HB_Head.Option.File_Optimization == 1) ReadCounted(in, notes);
    else ReadFullArrays(in);
    return true;
  } catch (const std::exception& e) {
    Say99113(notes, e.what());
    return false;
  }
}

// Works from whatever the R610HB records hold at the time. The band is set last, after the
// conversion has filled the image, and only when both steps succeeded.
bool ConvertOldFileToImage(Notices& notes) {
  try {
    Mod_R610HB_Data_TO_Standard::Data_TO_Standard();
    Mod_R620HB_Data_From_Standard::Data_From_Standard(StandardVocabulary::kTargetModel, FileData);
  } catch (const std::exception& e) {
    Say99113(notes, e.what());
    return false;
  }
  // A band code this program does not know leaves the band mode as it was.
  if (const auto band = SiblingImport::AdoptableBand(R610HB_Head.Band)) Codeplug::DataHead(FileData).Band = *band;
  return true;
}

void Install() { SiblingImport::Reader("R610HB").Install(); }

}  // namespace Mod_R610HB_Load_File
