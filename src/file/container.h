#pragma once
// The codeplug file on disk (.rdt): the versioned container around the data image, the test
// that tells what kind of file a path holds, the dispatch of an open to the right reader (an
// own versioned file, an own file of the older layouts, a file of a sibling model) and the
// writing of a file.
//
// Container, all integers little-endian:
//   0      5  data version tag, "V" and four digits ("V1050" when this program writes it)
//   5      4  N, the length of the data image (signed 32-bit)
//   9      N  the data image (file/data_image.h)
//   9 + N  5  the data version tag again
//
// Every read fills the file image and, only when it succeeds, is copied into the live data;
// a failed read puts the file image back as it was before the open, so the live data, the
// file image and the unsaved-change test are exactly as before (an edit not yet saved is
// still an edit). A save never harms the file it replaces: the new file is written beside it, flushed
// and renamed over it, and the file image takes the live data only once the file is on disk.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>

#include "model/codeplug_fwd.h"
#include "model/notice.h"
#include "platform/fixed_text.h"

namespace Mod_FileVersion {

// 0 when the text is "V" followed by a decimal number (digits only), else 1.
int16_t CheckVersionText(std::string_view text);

// FileData_Ver against the known data versions "V1000" .. "V1050": 0 known; 3 another "V"
// and number, with the three-line message "IsFileData_Ver_Error!", "Soft FileVersion:V1050",
// "Open FileVersion:" and the tag in `notes`; 1 anything else, without a message.
int16_t IsFileData_Ver(Notices& notes);

// Classifies ModPreFile::CurFileName: 0 own versioned file of a known data version, 1 not a
// versioned file, 2 a versioned file of another model (or of this model with an unknown model
// version), 3 a damaged file or an unknown data version (what to tell the user is in `notes`:
// text 99113 for a trailing tag that differs or a length beyond the file, the version message
// above).
// Sets FileData_Ver and ModPreFile::FileCheckHead.
int16_t CheckDataFile(Notices& notes);

struct SiblingReader;
class PreparedOpen;

// What an open is handed by its caller: the readers of the sibling models' files, in the
// order the open asks them (the program hands it SiblingImport::Registry()), and what is to
// follow once a file's data have become the live data (the main window redraws its caption
// and grids), called once then and never when the open fails. Without readers a file of
// another model is refused as one of an unknown model.
// `prepared` (may be null): the same file read and decoded ahead on another thread; the open
// takes its result when it is for ModPreFile::CurFileName and succeeded, and otherwise opens
// the file as it would without it.
struct OpenContext {
  std::span<const SiblingReader> siblings;
  std::function<void()> adopted;
  PreparedOpen* prepared = nullptr;
};

// An own versioned file read and decoded on a thread of its own while the program does other
// work (the start-up open of the last file, while the main window is built and drawn), into
// sets of its own: nothing it does touches the live data or the file image. Its result is
// handed to the open that is given it (OpenContext::prepared), on the calling thread, as a
// finished whole; an open that takes it ends exactly as a plain open of the same bytes would
// (the same live data, file image, messages in the same order). Whatever is not a plain
// success (a file of another kind, a damaged or truncated file, a file that changed on the
// way, memory that ran out) is dropped, and the open reads the file itself as it always has,
// so every refusal and warning is the plain open's own.
class PreparedOpen {
 public:
  // Starts at once; `image` is the file image the decode starts from (a plain open decodes
  // into the file image as it stands), copied here, on the calling thread.
  PreparedOpen(std::string path, const CodeplugData& image);
  ~PreparedOpen();   // waits for the thread
  PreparedOpen(const PreparedOpen&) = delete;
  PreparedOpen& operator=(const PreparedOpen&) = delete;

  // Waits until the file has been read and decoded (or found unfit).
  void Wait();
  struct Result;
  // Waits for the thread; the result once, when it is for `path` and succeeded, else null.
  std::unique_ptr<Result> Take(const std::string& path);

 private:
  std::string path_;
  std::unique_ptr<Result> result_;
  std::thread thread_;
};

// Opens ModPreFile::CurFileName as whatever kind of codeplug file it is. Non-zero on success.
// What the user is to be told comes back in `notes`, in order, for the window to show:
// "Load File OK" (which `silent` leaves out for own files, at start-up; a sibling file always
// has it), the values reset on the way, or why the file was refused. (A sibling reader may
// still tell its own refusals itself, before anything here is shown.)
// After any successful open the live MsgRing and CallRing keep only their lowest bit, and the
// custom 5-tone standard is a new codeplug's (no file of this program stores it); the file
// image takes the same.
// A file of the older own layouts goes to ModPreFile::LoadFile with the first sibling reader
// that reads older raw-record files (Load_OldFile), whose database is sized first.
int16_t OpenDataFile(int16_t silent, Notices& notes, const OpenContext& context = {});

// Reads and adopts an own versioned file (CheckDataFile has accepted it); its messages to
// `notes` as above; `adopted` once the data are the live data.
bool Load_FileData(const std::string& path, bool silent, Notices& notes, const std::function<void()>& adopted = {});

// Writes the container for FileData_Ver and FileData_Buf to ModPreFile::CurFileName, then
// clears IsNewFile and hands back "Save File OK" in `notes` (the window sets its caption). On a failure of
// the disk text 99113 (with the system's reason) is handed back instead, the file on disk is
// untouched and false returned.
bool Save_FileData(Notices& notes);

// The container bytes of a data image.
std::string ContainerBytes(std::string_view tag, const std::vector<uint8_t>& image);

// ---- the readers of sibling models ---------------------------------------------------------

// One reader of a sibling model's files, as the open asks it (in the order of the readers it
// is handed). Every hook may be empty: an empty model check never takes a file.
struct SiblingReader {
  const char* name;                 // the sibling model
  const char* modelCode;            // the model code its files carry
  int32_t rxContactEntries;         // entries of its digital contact database array
  // 0 this model with a known model version, 1 another model, 2 this model, unknown version.
  std::function<int16_t(std::u16string_view model, std::u16string_view version)> IsFileData_Model;
  // Above 0 refuses FileData_Ver (the reader's own message, where it has one, in notes).
  std::function<int16_t(Notices& notes)> IsFileData_Ver;
  // Allocates its digital contact database array afresh with this many entries.
  std::function<void(int32_t entries)> AllocateRxContacts;
  // Reads the file, converts it into the file image and adopts it into the live data. The
  // message of the values that were reset on adoption (empty when none) goes to `reset`, for
  // the open to show once it has said that the file is loaded; what the reader has to say on
  // the way (a refusal, a warning) to notes, which the open shows as soon as the load ends.
  // `adopted` (may be empty) once the data are the live data.
  std::function<bool(const std::string& path, std::string* reset, Notices& notes,
                     const std::function<void()>& adopted)>
      Load_FileData;
  // Only a model whose older raw-record files (without a version tag) share the path of the
  // older own layouts: reads such a file into that model's own arrays; then converts those
  // arrays into this program's file image. What they have to say goes to notes.
  std::function<bool(const std::string& path, Notices& notes)> Load_OldFile;
  std::function<bool(Notices& notes)> ConvertOldFile;
};

}  // namespace Mod_FileVersion

namespace ModPreFile {

// The header of the file last checked: model code and model version.
struct FileCheckHeadRecord {
  FixedText<8> Model;
  FixedText<4> Version;
};
extern FileCheckHeadRecord FileCheckHead;

// Both texts cleaned first: 0 model "R440MB" with version "V100" or "V110"; 1 another model;
// 2 "R440MB" with another version.
int16_t CheckFileModel(std::u16string_view model, std::u16string_view version);

// The save command: the live receive group lists are normalised and the header stamped, the
// V1050 image is built from the live data, and only when it is complete the container is
// written to CurFileName; then the file image takes the live data. A build that cannot be
// stored (a value beyond its form, a contact that cannot be packed) or a write that fails
// hands back text 99113 with the reason, leaves the file on disk, the file image and
// IsNewFile as they were, and gives false. Values capped on the way (a fence radius, friends
// beyond 65,535) are listed in one warning, then "Save File OK"; both in `notes`, for the
// window to show (the talk's notes). Texts the file cannot keep as they are (text 99500, the
// list, text 99501) are put to the talk as a Yes/No question before anything is written: any
// answer but Yes calls the save off and leaves the live data as they were. A talk without an
// asker answers Yes.
bool SaveFileData(Talk& talk);
// Save As: the same to another path; CurFileName takes the path only when the save succeeds.
// The file of another model or format that the data came from (IsForeignFile) is never
// overwritten: a save to it hands back text 99510 and writes nothing.
bool SaveFileDataAs(const std::string& path, Talk& talk);

// The name offered for saving data opened from a file of another model or format: beside that
// file, with the extension .rdt; when such a file exists already, "<name> (2).rdt", "(3)" and
// so on, the first that is free.
std::string OwnFileName(const std::string& foreignPath);

// The new-codeplug command: a new codeplug (which the file image then equals); the window
// redraws afterwards.
void NewFileData();

}  // namespace ModPreFile
