#include "file/container.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "file/data_image.h"
#include "file/data_stream.h"
#include "file/file_versions.h"
#include "file/old_layout.h"
#include "lists/list_checks.h"
#include "model/chunk_pages.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/current_file.h"
#include "model/file_version_default.h"
#include "model/init_data.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "model/prefile.h"
#include "model/set_storage.h"
#include "model/storable_text.h"
#include "platform/bytes.h"
#include "platform/pages.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "platform/safe_save.h"

namespace Mod_FileVersion {

namespace {

constexpr std::size_t kTagBytes = 5;
constexpr std::size_t kHeadBytes = 9;   // tag and length
constexpr std::size_t kDataHeaderBytes = 14;

// Text 99113: the file cannot be read or written, with what went wrong on the next line.
Notice Failed(const std::string& detail = {}) { return {.text = 99113, .detail = detail, .icon = UI::Icon::Critical}; }

Notice LoadedOK() { return {.detail = "Load File OK"}; }
// The values an open set back to their defaults, as one warning.
Notice ValuesReset(const std::string& list) { return {.detail = list, .icon = UI::Icon::Warning}; }

// After every successful open the ring settings keep only their lowest bit, and the custom
// 5-tone standard is the one of a new codeplug: the program's own file does not store it, so
// keeping what the file or the codeplug open before had would make a save and reopen give
// another codeplug (and could keep values the radio refuses). The file image takes the same,
// so that an open alone is no change.
void SettleAfterOpen() {
  for (CodeplugData* d : {&Data, &FileData}) {
    Option& o = d->DataHead.OptionData;
    o.MsgRing = static_cast<int16_t>(o.MsgRing & 1);
    o.CallRing = static_cast<int16_t>(o.CallRing & 1);
    ModInitData::SetCustomTonesDefault(d->DataHead.Tone5SetData);
  }
}

// What a reader may change before it knows whether the open succeeds: the file image, and the
// header of the live data (a reader's failure path refreshes the file image from the live
// data, which stamps the live header). Unless the open is kept, both go back as they were,
// so a failed open leaves the live data, the file image and therefore the unsaved-change test
// exactly as before it.
//
// liveServes: the reader writes nothing of the live data but its header. Then, when the live
// data hold what the file image holds (no unsaved change, as at start-up and after a save),
// they are what the file image goes back to, and no copy of the image (some 20 MB, at
// start-up all fresh pages) is made.
class OpenRollback {
 public:
  explicit OpenRollback(bool liveServes = false)
      : model_(Data.DataHead.Model), version_(Data.DataHead.Version), band_(Data.DataHead.Band) {
    if (!liveServes || !(Data == FileData)) fileImage_.emplace(FileData);
  }
  OpenRollback(const OpenRollback&) = delete;
  OpenRollback& operator=(const OpenRollback&) = delete;
  ~OpenRollback() {
    if (kept_) return;
    Data.DataHead.Model = model_;
    Data.DataHead.Version = version_;
    Data.DataHead.Band = band_;
    if (fileImage_) PutBack(*fileImage_, FileData);
    else FileData = Data;
  }
  void Keep() { kept_ = true; }

 private:
  // Shares the database chunks, copied only as they are written; none when the live data serve.
  std::optional<CodeplugSnapshot> fileImage_;
  decltype(DataHeadRecord::Model) model_;
  decltype(DataHeadRecord::Version) version_;
  decltype(DataHeadRecord::Band) band_;
  bool kept_ = false;
};

// The image is done with. Its storage is kept for the next save's image (which then writes
// into pages the process holds instead of taking some 25 MB fresh at 500,000 database
// contacts); FileData_Buf itself is left without storage, so that an open reads into a
// buffer of its own size.
void ReleaseBuffer() {
  Mod_FileVersion::KeepImageStorage(std::move(FileData_Buf));
  FileData_Buf = {};
}

}  // namespace

int16_t CheckVersionText(std::string_view text) {
  if (text.size() < 2 || text[0] != 'V') return 1;
  for (std::size_t i = 1; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return 1;
  return 0;
}

namespace {

int16_t CheckVersion(const std::string& ver, Notices& notes) {
  if (IsKnownDataVersion(ver)) return 0;
  if (CheckVersionText(ver) == 0) {
    notes.push_back({.detail = "IsFileData_Ver_Error!\r\nSoft FileVersion:" + std::string(kCurrentDataVersionTag) +
                               "\r\nOpen FileVersion:" + ver});
    return 3;
  }
  return 1;
}

// CheckDataFile for any path, into the tag and header it is handed.
int16_t ClassifyFile(const std::string& path, Notices& notes, std::string& ver,
                     ModPreFile::FileCheckHeadRecord& checkHead) {
  // What is not a regular file (a FIFO would stall the window for good) or is larger than any
  // codeplug file is refused before a byte is read.
  Paths::RegularFile in;
  std::string why;
  if (!in.Open(path, ModPreFile::LargestFileBytes(), &why)) {
    notes.push_back(Failed(path + ": " + why));
    return 3;
  }
  const std::uint64_t size = in.Size();
  if (size < kTagBytes) {
    ver.clear();
    return 1;
  }
  char tag[kTagBytes];
  if (!in.ReadAt(0, tag, kTagBytes)) {
    notes.push_back(Failed(path));
    return 3;
  }
  ver.assign(tag, kTagBytes);
  if (CheckVersionText(ver) == 1) return 1;

  // Length, data header and trailing tag; a length beyond the file is a damaged container.
  uint8_t head[4 + kDataHeaderBytes];
  if (!in.ReadAt(kTagBytes, head, sizeof head)) {
    notes.push_back(Failed());
    return 3;
  }
  const int32_t n = ByteView(head, sizeof head).i32le(0);
  const std::uint64_t trail = kHeadBytes + static_cast<std::uint64_t>(n < 0 ? 0 : n);
  if (n < 0 || trail + kTagBytes > size) {
    notes.push_back(Failed());
    return 3;
  }
  char trailTag[kTagBytes];
  if (!in.ReadAt(trail, trailTag, kTagBytes) || std::string_view(trailTag, kTagBytes) != ver) {
    notes.push_back(Failed());
    return 3;
  }

  StreamReader header(std::span<const uint8_t>(head + 4, kDataHeaderBytes));
  header.File_Get_Byte_Data_Str(checkHead.Model, 8, 0);
  header.Skip(2);
  header.File_Get_Byte_Data_Str(checkHead.Version, 4, 0);
  if (ModPreFile::CheckFileModel(checkHead.Model.raw(), checkHead.Version.raw()) > 0)
    return 2;
  return CheckVersion(ver, notes);
}

// Reads the tag and the data image of a container; NotOpened with the system's reason when
// the path cannot be opened as a codeplug file, Bad for a short or damaged container.
enum class ReadOutcome { Ok, NotOpened, Bad };
ReadOutcome ReadContainer(const std::string& path, std::string& ver, std::vector<uint8_t>& buf, std::string& why) {
  try {
    Paths::RegularFile in;
    if (!in.Open(path, ModPreFile::LargestFileBytes(), &why)) return ReadOutcome::NotOpened;
    const std::uint64_t size = in.Size();
    uint8_t head[kHeadBytes];
    if (!in.ReadAt(0, head, kHeadBytes)) return ReadOutcome::Bad;
    ver.assign(reinterpret_cast<const char*>(head), kTagBytes);
    const int32_t n = ByteView(head, kHeadBytes).i32le(kTagBytes);
    if (n < 0 || kHeadBytes + static_cast<std::uint64_t>(n) > size) return ReadOutcome::Bad;
    buf.reserve(static_cast<std::size_t>(n));
    Pages::PreferLarge(buf.data(), buf.capacity());
    buf.resize(static_cast<std::size_t>(n));
    if (n > 0 && !in.ReadAt(kHeadBytes, buf.data(), static_cast<std::size_t>(n))) return ReadOutcome::Bad;
    return ReadOutcome::Ok;
  } catch (const std::exception&) {
    return ReadOutcome::Bad;
  }
}

}  // namespace

int16_t IsFileData_Ver(Notices& notes) { return CheckVersion(FileData_Ver, notes); }

int16_t CheckDataFile(Notices& notes) {
  return ClassifyFile(ModPreFile::CurFileName, notes, FileData_Ver, ModPreFile::FileCheckHead);
}

namespace {

// What follows an own file's data becoming the live data and the file image.
void FinishOwnOpen(bool silent, Notices& notes, const std::function<void()>& adopted, const std::string& reset) {
  // A code the corrections emptied keeps no body either, as a reopen of the saved file reads it.
  SettleUnstored(Data);
  Mod_Check_List::RemoveDuplicateMembers();
  if (adopted) adopted();
  ModPreFile::IsNewFile = 0;
  ModPreFile::IsForeignFile = false;
  if (!silent) notes.push_back(LoadedOK());
  if (!reset.empty()) notes.push_back(ValuesReset(reset));
}

}  // namespace

bool Load_FileData(const std::string& path, bool silent, Notices& notes, const std::function<void()>& adopted) {
  std::string why;
  switch (ReadContainer(path, FileData_Ver, FileData_Buf, why)) {
    case ReadOutcome::NotOpened:
      notes.push_back(Failed(path + ": " + why));
      return false;
    case ReadOutcome::Bad:
      // Nothing has reached the file image yet.
      ReleaseBuffer();
      notes.push_back(Failed());
      return false;
    case ReadOutcome::Ok:
      break;
  }
  FileData_Pos = static_cast<int32_t>(FileData_Buf.size());

  OpenRollback rollback(true);   // the image is parsed into the file image alone
  // Values outside their range are set to their defaults in the live data, once, and said so;
  // the file image keeps what the file held, so the corrections count as unsaved changes.
  Mod_FileVersionFun::OutOfRange outOfRange;
  const bool parsed = Get_FileData_Ver(notes, 1);
  ReleaseBuffer();
  if (!parsed) return false;
  rollback.Keep();
  ModPreFile::SetCurAllData();
  outOfRange.RestoreReadValues();
  FinishOwnOpen(silent, notes, adopted, outOfRange.Message());
  return true;
}

// ---- an open prepared on another thread ----------------------------------------------------

struct PreparedOpen::Result {
  std::string ver;
  ModPreFile::FileCheckHeadRecord checkHead;
  std::vector<uint8_t> image;
  Notices notes;                              // what the decode had to say, in order
  uint8_t packedFlag = 0;
  std::unique_ptr<CodeplugSnapshot> file;     // the file image: the values as read
  std::unique_ptr<CodeplugSnapshot> live;     // the live data: values out of range reset
  std::string reset;                          // the message of the values reset
};

PreparedOpen::PreparedOpen(std::string path, const CodeplugData& image)
    : path_(std::move(path)), result_(std::make_unique<Result>()) {
  result_->file = std::make_unique<CodeplugSnapshot>(image);
  // The thread has the result to itself until Take has joined it.
  thread_ = std::thread([this, path = path_, r = result_.get()] {
    try {
      // What a plain open does first and up to the adoption, on sets of its own.
      Notices refused;
      if (ClassifyFile(path, refused, r->ver, r->checkHead) != 0) return;
      std::string tag, why;
      if (ReadContainer(path, tag, r->image, why) != ReadOutcome::Ok || tag != r->ver) return;
      const int v = DataVersionNumber(std::string_view(r->ver));
      if (v < kOldestDataVersion || v > kCurrentDataVersion) return;
      Mod_FileVersionFun::OutOfRange outOfRange;
      {
        const Chunked::WarmAhead warm;   // the database's fresh chunks faulted in beside the decode
        r->packedFlag = ReadImage(r->image, v, r->file->data(), &r->notes);
      }
      r->live = std::make_unique<CodeplugSnapshot>(r->file->data());
      outOfRange.RestoreReadValues();
      r->reset = outOfRange.Message();
    } catch (...) {
      // Anything that went wrong is the plain open's to find and tell.
      r->live.reset();
    }
  });
}

PreparedOpen::~PreparedOpen() { Wait(); }

void PreparedOpen::Wait() {
  if (thread_.joinable()) thread_.join();
}

std::unique_ptr<PreparedOpen::Result> PreparedOpen::Take(const std::string& path) {
  Wait();
  std::unique_ptr<Result> r = std::move(result_);
  if (!r || !r->live || path != path_) return nullptr;
  return r;
}

namespace {

// The end of a successful open of an own file prepared on another thread: what Load_FileData
// does once the image is parsed, with the finished sets put in place instead of copied.
void AdoptPrepared(PreparedOpen::Result& r, bool silent, Notices& notes, const std::function<void()>& adopted) {
  FileData_Ver = r.ver;
  ModPreFile::FileCheckHead = r.checkHead;
  notes.insert(notes.end(), r.notes.begin(), r.notes.end());
  PackedContactsFlag = r.packedFlag;
  FileData_Pos = static_cast<int32_t>(r.image.size());
  KeepImageStorage(std::move(r.image));
  FileData_Buf = {};
  PutBack(*r.file, FileData);
  PutBack(*r.live, Data);
  // What the sets held before goes now, not at some later point of the start.
  r.file.reset();
  r.live.reset();
  ModPreFile::AdoptLiveHeader();
  FinishOwnOpen(silent, notes, adopted, r.reset);
}

}  // namespace

int16_t OpenDataFile(int16_t silent, Notices& notes, const OpenContext& context) {
  if (context.prepared) {
    if (std::unique_ptr<PreparedOpen::Result> r = context.prepared->Take(ModPreFile::CurFileName)) {
      AdoptPrepared(*r, silent != 0, notes, context.adopted);
      SettleAfterOpen();
      return 1;
    }
  }
  bool ok = false;
  switch (CheckDataFile(notes)) {
    case 0:
      ok = Load_FileData(ModPreFile::CurFileName, silent != 0, notes, context.adopted);
      break;
    case 1: {
      OpenRollback rollback;
      const SiblingReader* oldFiles = nullptr;
      for (const SiblingReader& r : context.siblings) {
        if (r.Load_OldFile) {
          oldFiles = &r;
          break;
        }
      }
      if (oldFiles && oldFiles->AllocateRxContacts) oldFiles->AllocateRxContacts(oldFiles->rxContactEntries);
      ok = ModPreFile::LoadFile(silent != 0, notes, oldFiles, context.adopted);
      if (ok) {
        rollback.Keep();
        // The older layouts are read record by record; their values are checked in the live
        // data afterwards (the file image keeps them, so a correction is an unsaved change).
        const std::string reset = NormaliseLiveData();
        // A code the corrections emptied keeps no body, as a reopen of the saved file reads it.
        SettleUnstored(Data);
        if (!reset.empty()) notes.push_back(ValuesReset(reset));
      }
      break;
    }
    case 2: {
      const auto& head = ModPreFile::FileCheckHead;
      const SiblingReader* taker = nullptr;
      for (const SiblingReader& r : context.siblings) {
        if (r.IsFileData_Model && r.IsFileData_Model(head.Model.raw(), head.Version.raw()) == 0) {
          taker = &r;
          break;
        }
      }
      if (!taker) {
        notes.push_back(Failed());
        break;
      }
      if (taker->AllocateRxContacts) taker->AllocateRxContacts(taker->rxContactEntries);
      if (taker->IsFileData_Ver && taker->IsFileData_Ver(notes) > 0) break;
      OpenRollback rollback;
      std::string reset;
      if (taker->Load_FileData && taker->Load_FileData(ModPreFile::CurFileName, &reset, notes, context.adopted)) {
        rollback.Keep();
        ModPreFile::IsForeignFile = true;
        notes.push_back(LoadedOK());
        if (!reset.empty()) notes.push_back(ValuesReset(reset));
        ok = true;
      }
      break;
    }
    default:
      break;
  }
  if (ok) SettleAfterOpen();
  return ok ? 1 : 0;
}

std::string ContainerBytes(std::string_view tag, const std::vector<uint8_t>& image) {
  std::string out;
  out.reserve(image.size() + 2 * kTagBytes + 4);
  out.append(tag);
  uint8_t length[4];
  ByteWriter(length, sizeof length).u32le(0, static_cast<uint32_t>(image.size()));
  out.append(reinterpret_cast<const char*>(length), sizeof length);
  out.append(reinterpret_cast<const char*>(image.data()), image.size());
  out.append(tag);
  return out;
}

namespace {

// Writes the container of FileData_Buf to a path; false with the system's reason.
bool WriteContainer(const std::string& path, std::string& why) {
  if (FileData_Ver.size() != kTagBytes) {
    why = "no data version";
    return false;
  }
  // Written in its pieces straight from the image (the same bytes as ContainerBytes), so
  // that no second copy of some 25 MB is made for the write.
  uint8_t length[4];
  ByteWriter(length, sizeof length).u32le(0, static_cast<uint32_t>(FileData_Buf.size()));
  Paths::SafeSave save;
  return save.Begin(path, &why) && save.Write(FileData_Ver.data(), kTagBytes, &why) &&
         save.Write(length, sizeof length, &why) && save.Write(FileData_Buf.data(), FileData_Buf.size(), &why) &&
         save.Write(FileData_Ver.data(), kTagBytes, &why) && save.Commit(&why);
}

// What follows every successful save.
void SavedTo(Notices& notes) {
  ModPreFile::IsNewFile = 0;
  notes.push_back({.detail = "Save File OK"});
}

}  // namespace

bool Save_FileData(Notices& notes) {
  std::string why;
  const bool ok = WriteContainer(ModPreFile::CurFileName, why);
  ReleaseBuffer();
  if (!ok) {
    notes.push_back(Failed(ModPreFile::CurFileName + ": " + why));
    return false;
  }
  SavedTo(notes);
  return true;
}

}  // namespace Mod_FileVersion

namespace ModPreFile {

FileCheckHeadRecord FileCheckHead;

int16_t CheckFileModel(std::u16string_view model, std::u16string_view version) {
  const std::u16string_view m = ModShowFreFun::RTrimNulView(model);
  const std::u16string_view v = ModShowFreFun::RTrimNulView(version);
  if (m != u"R440MB") return 1;
  return (v == u"V100" || v == u"V110") ? 0 : 2;
}

namespace {

// True when both paths name the same file (the same path, or one file under two names).
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec)) return true;
  return std::filesystem::weakly_canonical(a, ec) == std::filesystem::weakly_canonical(b, ec);
}

// The question before a save that would change texts: which, and whether to save anyway.
Notice ChangedTextsQuestion(const StorableText::ChangedTexts& changed) {
  return {.text = 99500, .detail = changed.Lines() + "\r\n" + ModFunLang::GetLangText(99501, "OTHER"),
          .icon = UI::Icon::Question};
}

bool SaveTo(const std::string& path, Talk& talk) {
  using namespace Mod_FileVersion;
  Notices& notes = talk.notes;
  if (IsForeignFile && SameFile(path, CurFileName)) {
    notes.push_back({.text = 99510, .detail = path, .icon = UI::Icon::Warning});
    return false;
  }
  // A save the person calls off leaves the live data as they were.
  const auto groupLists = Data.GCalls;
  const auto model = Data.DataHead.Model;
  const auto band = Data.DataHead.Band;
  const auto version = Data.DataHead.Version;
  // The live data as the file will hold them: group lists normalised as the writer
  // normalises them, the header of this program's own model.
  for (GCall_List& g : Data.GCalls) Mod_FileVesionDefault::CheckGCallMemberCount(g);
  ModModel::SetDefaultModel();

  std::string why;
  std::vector<std::string> warnings;
  StorableText::ChangedTexts changed;
  // The live texts take the form the file gives back, so that a later open changes nothing.
  Mod_FileVersionFun::StoredTexts settled;
  if (!Set_FileData_Ver(&why, &warnings, Data, &notes)) {
    settled.Restore();
    notes.push_back(Failed(why));
    return false;
  }
  // Texts the file would give back otherwise are named before anything is written.
  if (changed.Count() > 0 && !talk.Ask(ChangedTextsQuestion(changed))) {
    settled.Restore();
    ReleaseBuffer();
    Data.GCalls = groupLists;
    Data.DataHead.Model = model;
    Data.DataHead.Band = band;
    Data.DataHead.Version = version;
    return false;
  }
  if (!warnings.empty()) {
    std::string text;
    for (const std::string& w : warnings) text += (text.empty() ? "" : "\r\n") + w;
    notes.push_back({.detail = text, .icon = UI::Icon::Warning});
  }
  const bool written = WriteContainer(path, why);
  ReleaseBuffer();
  if (!written) {
    settled.Restore();
    notes.push_back(Failed(path + ": " + why));
    return false;
  }
  // The header already names this program's model (above), in the form the file gives back.
  FileData = Data;
  CurFileName = path;
  IsForeignFile = false;
  SavedTo(notes);
  return true;
}

}  // namespace

std::string OwnFileName(const std::string& foreignPath) {
  const std::filesystem::path p(foreignPath);
  const std::filesystem::path dir = p.parent_path();
  const std::string stem = p.stem().string();
  std::error_code ec;
  for (int n = 1;; ++n) {
    const std::string name = n == 1 ? stem + ".rdt" : stem + " (" + std::to_string(n) + ").rdt";
    const std::filesystem::path candidate = dir / name;
    if (!std::filesystem::exists(candidate, ec)) return candidate.string();
  }
}

bool SaveFileData(Talk& talk) { return SaveTo(CurFileName, talk); }

bool SaveFileDataAs(const std::string& path, Talk& talk) { return SaveTo(path, talk); }

void NewFileData() { ModInitData::InitAllData(); }

}  // namespace ModPreFile
