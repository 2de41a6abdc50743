#pragma once
// The one road from a sibling model's file into this program's data, shared by every sibling
// reader, and the reader's two checks of the file header.
//
// A reader brings its parse step and its tree builder; the road reads the container's data
// block into FileData_Buf, lets the parser fill the reader's records, stages a set that starts
// as the live data (with this program's header: model R440MB, version V110, the current band
// mode), has the reader build the standard tree and the converter fill the staged set, and
// only then adopts it: the staged set becomes the file image and the live data (model code,
// band mode, band text and limits follow its header), members repeated in zones and scan
// lists are removed, the caller's `adopted` step runs (the main window redraws) and the data
// count as a file of their own.
//
// Any failure leaves everything as it was: the live data, the file image, the band mode,
// IsNewFile, and so the unsaved-change answer. Text 99113 (section OTHER) is said, unless the
// parser refused the file with its own message. What a reader has to say goes into the notices
// its caller hands it, in order; the file dispatch shows them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "file/container.h"
#include "model/codeplug_fwd.h"
#include "model/notice.h"

namespace SiblingImport {

// What a sibling model's files must carry to be taken by its reader.
struct SiblingChecks {
  std::string modelCode;                   // "R610HBE"
  std::vector<std::string> modelVersions;  // "V100", "V101", "V102"
  int firstDataVersion = 0;                // 1231: data versions "V1231" ..
  int lastDataVersion = 0;                 // 1244:                .. "V1244", every one between
  std::string softVersion;                 // shown after "Soft FileVersion:"
  std::vector<int> skippedDataVersions = {};   // in the range but not accepted (1007)
};

// 0 this model with an accepted model version, 1 another model, 2 this model with a model
// version the reader does not know. Both texts are cleaned first; compared exactly.
int16_t IsFileData_Model(const SiblingChecks& checks, std::u16string_view model, std::u16string_view version);

// Mod_FileVersion::FileData_Ver against the accepted data versions: 0 accepted; 3 another
// "V" and number, with the three-line message "IsFileData_Ver_Error!", "Soft FileVersion:"
// with the reader's version, "Open FileVersion:" with the file's in notes; 1 anything else,
// silently.
int16_t IsFileData_Ver(const SiblingChecks& checks, Notices& notes);

// The reader's part of a load.
struct SiblingSteps {
  // Parses Mod_FileVersion::FileData_Buf into the reader's records. False when the data
  // cannot be read, with the parser's own message in notes. A reader whose files set the
  // band mode puts the file's band code into `band`; it is adopted only with the data.
  std::function<bool(std::optional<int16_t>& band, Notices& notes)> Parse;
  // Builds the standard tree from the reader's records (Clear_Standard first); what the
  // person is to be told of it goes to notes.
  std::function<void(Notices& notes)> BuildTree;
};

// A file's band code as the band mode to adopt with its data: only one of this program's band
// modes; any other code leaves the current band mode.
std::optional<int16_t> AdoptableBand(int16_t code);

// The parse step of a reader whose files leave the band mode as it is: the reader's parser.
template <bool (*Parser)(Notices&)>
bool ParseOnly(std::optional<int16_t>&, Notices& notes) {
  return Parser(notes);
}

// The parse step of a reader whose files bring their band code: the reader's parser, then the
// band code of the records it filled (DataOf().Head.Band), as AdoptableBand takes it.
template <bool (*Parser)(Notices&), auto& (*DataOf)()>
bool ParseWithBand(std::optional<int16_t>& band, Notices& notes) {
  if (!Parser(notes)) return false;
  band = AdoptableBand(DataOf().Head.Band);
  return true;
}

// Loads a sibling file whose checks passed. True when its data are now the live data. Values
// outside their ranges are then reset in the live data (Mod_FileVersion::NormaliseLiveData);
// the message listing them goes to `reset` when given, else it ends the notices.
// `adopted` (may be empty) runs once the data are the live data.
bool Load_FileData(const std::string& path, const SiblingSteps& steps, Notices& notes, std::string* reset = nullptr,
                   const std::function<void()>& adopted = {});

// The container's data block read whole, in one read, into Mod_FileVersion::FileData_Buf
// (FileData_Ver and FileData_Pos set as a load leaves them). False, with nothing changed, when
// the file cannot be read, its length is below 1 or the block runs past the file's end.
bool ReadDataBlock(const std::string& path);

// The set a load fills before it is adopted: a copy of the live data with this program's
// header (what GetCurAllData would put into the file image), kept apart from both sets.
class StagedSet {
 public:
  virtual ~StagedSet() = default;
  virtual CodeplugData& Set() = 0;
};
std::unique_ptr<StagedSet> StageLiveData();

// A model's older raw-record files (without a version tag), read on the path of the older own
// layouts: the read into the model's own arrays, then the conversion into the file image.
struct OldFileSteps {
  bool (*Load)(const std::string& path, Notices& notes) = nullptr;
  bool (*Convert)(Notices& notes) = nullptr;
};

// A sibling model's reader as a whole: its name, its checks, its steps, the sizing of its
// database and, for a model with older raw-record files, their reader.
class SiblingGroup {
 public:
  SiblingGroup(std::string_view name, int32_t rxEntries, SiblingChecks checks, SiblingSteps steps,
               std::function<void(int32_t entries)> allocateRx, OldFileSteps oldFiles = {})
      : name_(name), rxEntries_(rxEntries), checks_(std::move(checks)), steps_(std::move(steps)),
        allocateRx_(std::move(allocateRx)), oldFiles_(oldFiles) {}

  const std::string& Name() const { return name_; }
  const SiblingChecks& Checks() const { return checks_; }
  const SiblingSteps& Steps() const { return steps_; }
  int16_t IsFileData_Model(std::u16string_view model, std::u16string_view version) const {
    return SiblingImport::IsFileData_Model(checks_, model, version);
  }
  int16_t IsFileData_Ver(Notices& notes) const { return SiblingImport::IsFileData_Ver(checks_, notes); }
  bool Load_FileData(const std::string& path, Notices& notes) const {
    return SiblingImport::Load_FileData(path, steps_, notes);
  }
  // The reader as the open asks it.
  Mod_FileVersion::SiblingReader Entry() const;
  // Puts this reader back into its place in Registry(), as it describes it.
  void Install() const;

 private:
  std::string name_;
  int32_t rxEntries_;
  SiblingChecks checks_;
  SiblingSteps steps_;
  std::function<void(int32_t)> allocateRx_;
  OldFileSteps oldFiles_;
};

// The reader of every sibling model, in the order an open asks them: R610HB, PX-TW5, R150HB,
// R620HB, PXTW5X, TW500, R620HBII, R440MB2.
std::span<const SiblingGroup> Readers();
// The reader of that name; std::invalid_argument for another.
const SiblingGroup& Reader(std::string_view name);

inline constexpr std::size_t kSiblingReaders = 8;
// The one registry of the sibling readers that the program hands to every open
// (Mod_FileVersion::OpenContext): the entries of Readers(), in the same order. Its entries may
// be changed (a test stands a reader in, or sizes a database smaller).
std::span<Mod_FileVersion::SiblingReader, kSiblingReaders> Registry();

// Every entry of Registry() back as its reader describes it.
void InstallAllReaders();

// Stands other checks, steps and database sizing in for the registry entry of that name (the
// rest of the entry stays). Throws std::invalid_argument for a name the registry does not know.
void InstallSiblingReader(std::string_view name, SiblingChecks checks, SiblingSteps steps,
                          std::function<void(int32_t entries)> allocateRx = {});

}  // namespace SiblingImport
