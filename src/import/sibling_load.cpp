/*
 * Loads a sibling model's file into the live data and keeps the registry of readers that can do
 * so. A load reads the data block into the FileData globals, has the reader parse it, builds the
 * standard tree, converts that into a staged copy and only then replaces the file image and the
 * live data. The readers are described once in a static table; the registry holds a changeable
 * entry for each, whose callbacks lead back to that table or to checks and steps installed in its
 * stead. Parsing must come before tree building, because the tree is built from the records the
 * parser filled.
 */
#include "import/sibling_load.h"

#include <algorithm>
#include <array>
#include <exception>
#include <stdexcept>
#include <utility>

#include "file/container.h"
#include "file/data_image.h"
#include "file/old_layout.h"
#include "import/data_from_standard.h"
#include "import/r610hb/r610hb_load.h"
#include "import/px_tw5/px_tw5_records.h"
#include "import/px_tw5/px_tw5_stream.h"
#include "import/px_tw5/px_tw5_tree.h"
#include "import/pxtw5x/pxtw5x_records.h"
#include "import/pxtw5x/pxtw5x_stream.h"
#include "import/pxtw5x/pxtw5x_tree.h"
#include "import/r150hb/r150hb_records.h"
#include "import/r150hb/r150hb_stream.h"
#include "import/r150hb/r150hb_tree.h"
#include "import/r440mbii/r440mbii_records.h"
#include "import/r440mbii/r440mbii_stream.h"
#include "import/r440mbii/r440mbii_tree.h"
#include "import/r610hb/r610hb_stream.h"
#include "import/r610hb/r610hb_tree.h"
#include "import/r620hb/r620hb_records.h"
#include "import/r620hb/r620hb_stream.h"
#include "import/r620hb/r620hb_tree.h"
#include "import/r620hbii/r620hbii_records.h"
#include "import/r620hbii/r620hbii_stream.h"
#include "import/r620hbii/r620hbii_tree.h"
#include "import/tw500/tw500_stream.h"
#include "import/tw500/tw500_tree.h"
#include "import/sibling/sibling_readers.h"
#include "import/standard_vocabulary.h"
#include "lists/list_checks.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/current_file.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "model/prefile.h"
#include "platform/regular_file.h"
#include "platform/utf.h"

namespace SiblingImport {

namespace {

// The version tag takes 5 bytes and the block length the next 4, so the data block starts at byte
// 9.
constexpr std::size_t kTagBytes = 5;
constexpr std::size_t kHeadBytes = 9;

// Carries only the text number; the message string stays empty.
void Say99113(Notices& notes) { notes.push_back({99113, {}, UI::Icon::Critical}); }

// A staged set as a whole copy of the live data.
class CopiedSet final : public StagedSet {
 public:
  // The copy is taken on construction, so later writes to Set() do not reach the live data.
  CopiedSet() : copy_(Data) {}
  CodeplugData& Set() override { return copy_.data(); }

 private:
  CodeplugSnapshot copy_;
};

}  // namespace

// Works on local buffers until both reads have succeeded and only then fills the FileData globals,
// which is how a refused file leaves them unchanged.
bool ReadDataBlock(const std::string& path) {
  using namespace Mod_FileVersion;
  // Only a regular file no larger than any codeplug file is read (a FIFO would never end).
  Paths::RegularFile in;
  if (!in.Open(path, ModPreFile::LargestFileBytes())) return false;
  const std::uint64_t size = in.Size();
  uint8_t head[kHeadBytes];
  if (!in.ReadAt(0, head, kHeadBytes)) return false;
  // The length is stored lowest byte first: 10 27 00 00 in hex is 10000. Each byte is widened to
  // unsigned before its shift, so a high top byte does not shift into a sign bit; such a length
  // comes out negative and is refused below.
  const int32_t n = static_cast<int32_t>(static_cast<uint32_t>(head[5]) | (static_cast<uint32_t>(head[6]) << 8) |
                                         (static_cast<uint32_t>(head[7]) << 16) |
                                         (static_cast<uint32_t>(head[8]) << 24));
  // The sum is made in 64 bits so that it cannot wrap. A length of 10000 needs a file of at least
  // 10009 bytes; bytes after the block are tolerated.
  if (n < 1 || kHeadBytes + static_cast<std::uint64_t>(n) > size) return false;
  std::vector<uint8_t> block(static_cast<std::size_t>(n));
  if (!in.ReadAt(kHeadBytes, block.data(), block.size())) return false;
  // The tag is kept apart from the block, for IsFileData_Ver to check.
  FileData_Ver.assign(reinterpret_cast<const char*>(head), kTagBytes);
  FileData_Buf = std::move(block);
  // The position stands at the end of the block, as if it had been consumed.
  FileData_Pos = n;
  return true;
}

// The model code is compared before the version, so a file of another model gives 1 whatever its
// version is. Only the trimmed texts are compared, and each accepted version must match in full.
int16_t IsFileData_Model(const SiblingChecks& checks, std::u16string_view model, std::u16string_view version) {
  if (ModShowFreFun::RTrimNulView(model) != Utf::ToU16(checks.modelCode)) return 1;
  const std::u16string_view v = ModShowFreFun::RTrimNulView(version);
  for (const std::string& known : checks.modelVersions)
    if (v == Utf::ToU16(known)) return 0;
  return 2;
}

int16_t IsFileData_Ver(const SiblingChecks& checks, Notices& notes) {
  const std::string& ver = Mod_FileVersion::FileData_Ver;
  // The text check comes before std::stoi, which would throw on text that has no number after the
  // first letter.
  if (ver.size() == kTagBytes && Mod_FileVersion::CheckVersionText(ver) == 0) {
    const int number = std::stoi(ver.substr(1));
    // Both ends of the range are accepted. For R610HB, "V1244" gives 0 and "V1245" goes on to the
    // message. A skipped number inside the range, such as 1007 for TW500, is treated like one
    // outside it.
    if (number >= checks.firstDataVersion && number <= checks.lastDataVersion &&
        std::find(checks.skippedDataVersions.begin(), checks.skippedDataVersions.end(), number) ==
            checks.skippedDataVersions.end())
      return 0;
  }
  // Reached by a well-formed version that was not accepted; text that fails the check returns 1
  // without a notice.
  if (Mod_FileVersion::CheckVersionText(ver) == 0) {
    notes.push_back({0, "IsFileData_Ver_Error!\r\nSoft FileVersion:" + checks.softVersion + "\r\nOpen FileVersion:" + ver});
    return 3;
  }
  return 1;
}

// Valid codes run from 0 to BandModeCount - 1. An empty result is how Load_FileData learns to
// leave the staged band alone.
std::optional<int16_t> AdoptableBand(int16_t code) {
  if (code >= 0 && code < ModModel::BandModeCount) return code;
  return std::nullopt;
}

// The header is overwritten after the copy, so the staged set carries this program's identity
// whatever the live header holds. The band is the current mode until Load_FileData puts a file's
// band over it.
std::unique_ptr<StagedSet> StageLiveData() {
  auto staged = std::make_unique<CopiedSet>();
  DataHeadRecord& head = staged->Set().DataHead;
  head.Model.Set(std::string_view("R440MB"));
  head.Version.Set(std::string_view("V110"));
  head.Band = ModMain::BandType;
  return staged;
}

// Runs in two guarded stages, parse and then stage and convert, and both work apart from the live
// data. Each failure return lies before the assignment to FileData. The version checks are not
// repeated here, so the caller must have made them.
bool Load_FileData(const std::string& path, const SiblingSteps& steps, Notices& notes, std::string* reset,
                   const std::function<void()>& adopted) {
  std::optional<int16_t> band;
  try {
    if (!ReadDataBlock(path)) {
      Say99113(notes);
      return false;
    }
    if (!steps.Parse(band, notes)) return false;   // the parser has said why
  } catch (const std::exception&) {
    // Exceptions from the block read or the parser end here, so they get the general text, while a
    // plain refusal by the parser keeps its own.
    Say99113(notes);
    return false;
  }

  std::unique_ptr<StagedSet> staged;
  try {
    staged = StageLiveData();
    // BuildTree leaves its result in the standard tree, which the converter on the next line
    // reads, so these two cannot change places. A TreeError thrown for an impossible member count
    // is caught below and the staged set is dropped.
    steps.BuildTree(notes);
    Mod_R620HB_Data_From_Standard::Data_From_Standard(StandardVocabulary::kTargetModel, staged->Set());
    // Set after the conversion so that the file's band is the last one written to the staged
    // header, and before adoption because the live band mode follows that header.
    if (band) staged->Set().DataHead.Band = *band;
    Mod_FileVersion::SettleUnstored(staged->Set());
  } catch (const std::exception&) {
    Say99113(notes);
    return false;
  }

  // Adoption starts here. The file image is filled first, since SetCurAllData makes the live data
  // from it, and the corrections further down then work on the live data alone.
  FileData = staged->Set();
  // The staged copy is no longer needed and is freed before the remaining steps.
  staged.reset();
  ModPreFile::SetCurAllData();
  Mod_Check_List::RemoveDuplicateMembers();
  // The converted set is checked as an older layout is: a value this program's file or the
  // radio cannot hold is reset in the live data (the file image keeps it: an unsaved change).
  const std::string message = Mod_FileVersion::NormaliseLiveData();
  // A code the corrections emptied keeps no body, as a reopen of the saved file reads it.
  Mod_FileVersion::SettleUnstored(Data);
  // Runs after the corrections, so a redraw shows the values as they were finally kept.
  if (adopted) adopted();
  ModPreFile::IsNewFile = 0;
  // A given `reset` is overwritten even when nothing was corrected, which clears any older text in
  // it.
  if (reset) *reset = message;
  else if (!message.empty()) notes.push_back({0, message, UI::Icon::Warning});
  return true;
}

namespace {

// The sizing step over a model's own allocation, whatever count it takes.
template <class Count>
void AllocateAs(void (*allocate)(Count), int32_t entries) {
  // Count is deduced from the model's own function, which lets allocators with different parameter
  // types share one int32_t signature.
  allocate(static_cast<Count>(entries));
}
// Taking the allocator as a template argument gives each model a plain function that fits the
// std::function in SiblingGroup.
template <auto Allocate>
void AllocateWith(int32_t entries) {
  AllocateAs(Allocate, entries);
}

// The tree of a model that leaves out the end of a larger database: the person is told
// first when an entry in use lies beyond what it carries.
template <auto& (*Rx)(), std::size_t kCarried, void (*Tree)()>
void TreeAfterCutWarning(Notices& notes) {
  // The warning looks at the records the parser filled and goes into the notices ahead of anything
  // said later in the load.
  Sibling::WarnDatabaseCut(Rx(), kCarried, notes);
  Tree();
}

// The tree of a model that carries all it reads: nothing to say.
template <void (*Tree)()>
void TreeOnly(Notices&) {
  Tree();
}

// Built on the first call and not changed afterwards. That matters because registry entries keep
// pointers to these elements and to their strings, and Install turns an element's address into its
// index. A new reader goes in here and raises kSiblingReaders by one.
const std::vector<SiblingGroup>& AllGroups() {
  const std::vector<std::string> v100to102 = {"V100", "V101", "V102"};
  // Name and database entries, then model code, model versions, data versions and the version
  // the message names; parse (with or without the file's band), tree, database sizing; the
  // reader of older raw-record files. In the order an open asks them.
  static const std::vector<SiblingGroup> groups = {
      {"R610HB", 200000,
       {"R610HBE", v100to102, 1231, 1244, "V1244"},
       {ParseOnly<Mod_R610HB_Load_File::Get_FileData_Ver>, TreeOnly<Mod_R610HB_Data_TO_Standard::Data_TO_Standard>},
       AllocateWith<Mod_R610HB::AllocateRxContacts>,
       {Mod_R610HB_Load_File::Load_OldFile, Mod_R610HB_Load_File::ConvertOldFileToImage}},
      {"PX-TW5", 160000,
       {"PX-TW5", v100to102, 1231, 1243, "V1050"},
       {ParseOnly<Mod_PX_TW5_Load_File::Get_FileData_Ver>, TreeOnly<Mod_PX_TW5_Data_TO_Standard::Data_TO_Standard>},
       AllocateWith<Mod_PX_TW5_Load_File::AllocateRxContacts>},
      {"R150HB", 500000,
       {"R150HB", v100to102, 1231, 1280, "V1280"},
       {ParseWithBand<Mod_R150HB_Load_File::Get_FileData_Ver, Mod_R150HB_Data_File::Data>,
        TreeOnly<Mod_R150HB_Data_TO_Standard::Data_TO_Standard>},
       AllocateWith<Mod_R150HB_Data_File::AllocateRxContacts>},
      {"R620HB", 200000,
       {"R620HB", v100to102, 1231, 1295, "V1295"},
       {ParseWithBand<Mod_R620HB_Load_File::Get_FileData_Ver, Mod_R620HB_Load_File::Data>,
        TreeOnly<Mod_R620HB_Data_TO_Standard::Data_TO_Standard>},
       AllocateWith<Mod_R620HB_Load_File::AllocateRxContacts>},
      {"PXTW5X", 200000,
       {"PXTW5X", v100to102, 1231, 1274, "V1274"},
       {ParseOnly<Mod_PXTW5X_Load_File::Get_FileData_Ver>, TreeOnly<Mod_PXTW5X_Data_TO_Standard::Data_TO_Standard>},
       AllocateWith<Mod_PXTW5X_Load_File::AllocateRxContacts>},
      {"TW500", 300000,
       {"TW500", v100to102, 1000, 1028, "V1028", {1007}},
       {ParseOnly<Mod_TW500_Load_File::Get_FileData_Ver>, TreeOnly<Mod_TW500_Data_TO_Standard::Data_TO_Standard>},
       AllocateWith<Mod_TW500_Data_File::AllocateRxContacts>},
      {"R620HBII", 500000,
       {"R620HBII", v100to102, 1231, 1297, "V1297"},
       {ParseWithBand<Mod_R620HBII_Load_File::Get_FileData_Ver, Mod_R620HBII_Data_File::Data>, TreeAfterCutWarning<Mod_R620HBII_Data_File::RX_Contacts, Mod_R620HBII_Data_TO_Standard::kRxCarried,
                            Mod_R620HBII_Data_TO_Standard::Data_TO_Standard>},
       AllocateWith<Mod_R620HBII_Data_File::AllocateRxContacts>},
      {"R440MB2", 500000,
       {"R440MB2", {"V100", "V101", "V102", "V110"}, 1000, 1035, "V1035", {1007}},
       {ParseOnly<Mod_R440MBII_Load_File::Get_FileData_Ver>, TreeAfterCutWarning<Mod_R440MBII_Data_File::RX_Contacts, Mod_R440MBII_Data_TO_Standard::kRxCarried,
                            Mod_R440MBII_Data_TO_Standard::Data_TO_Standard>},
       AllocateWith<Mod_R440MBII_Data_File::AllocateRxContacts>},
  };
  return groups;
}

}  // namespace

std::span<const SiblingGroup> Readers() { return AllGroups(); }

// Names are compared exactly, including case.
const SiblingGroup& Reader(std::string_view name) {
  for (const SiblingGroup& g : AllGroups())
    if (g.Name() == name) return g;
  throw std::invalid_argument("no sibling reader named " + std::string(name));
}

// The entry borrows from this group: its name and model code are raw pointers into the group's
// strings, and its callbacks hold the group's address. The group must therefore outlive the entry,
// which holds for elements of AllGroups but not for a temporary copy.
Mod_FileVersion::SiblingReader SiblingGroup::Entry() const {
  // The registry's entries live as long as the readers (both for the whole program).
  const SiblingGroup* g = this;
  Mod_FileVersion::SiblingReader r{name_.c_str(), checks_.modelCode.c_str(), rxEntries_, {}, {}, {}, {}, {}, {}};
  r.IsFileData_Model = [g](std::u16string_view m, std::u16string_view v) { return g->IsFileData_Model(m, v); };
  r.IsFileData_Ver = [g](Notices& notes) { return g->IsFileData_Ver(notes); };
  r.AllocateRxContacts = allocateRx_;
  // The entry takes `reset` before `notes`, while the free function takes them the other way
  // round.
  r.Load_FileData = [g](const std::string& path, std::string* reset, Notices& notes,
                        const std::function<void()>& adopted) {
    return SiblingImport::Load_FileData(path, g->steps_, notes, reset, adopted);
  };
  // Left empty for a model without older raw-record files, so a caller can test whether the step
  // exists. In the table only R610HB supplies these two.
  if (oldFiles_.Load) r.Load_OldFile = oldFiles_.Load;
  if (oldFiles_.Convert) r.ConvertOldFile = oldFiles_.Convert;
  return r;
}

namespace {

// Filled once, on first use, by position, so entry i belongs to group i. The array is handed out
// by reference and stays changeable.
std::array<Mod_FileVersion::SiblingReader, kSiblingReaders>& Entries() {
  static std::array<Mod_FileVersion::SiblingReader, kSiblingReaders> entries = [] {
    const std::vector<SiblingGroup>& groups = AllGroups();
    // Guards the match between the table and the fixed array size: with fewer groups the loop
    // would read past the vector, and with more the last ones would be left out.
    if (groups.size() != kSiblingReaders) throw std::logic_error("sibling registry size");
    std::array<Mod_FileVersion::SiblingReader, kSiblingReaders> all{};
    for (std::size_t i = 0; i < kSiblingReaders; ++i) all[i] = groups[i].Entry();
    return all;
  }();
  return entries;
}

}  // namespace

// A view of the entries themselves, so a change made through it is seen by later users.
std::span<Mod_FileVersion::SiblingReader, kSiblingReaders> Registry() { return Entries(); }

// Accepts only an element of the table itself, since its address gives the registry index: the
// third group minus the first is 2. A copy is refused even though its name matches.
void SiblingGroup::Install() const {
  const std::vector<SiblingGroup>& groups = AllGroups();
  if (this < groups.data() || this >= groups.data() + groups.size())
    throw std::invalid_argument("not a registered sibling reader: " + name_);
  Entries()[static_cast<std::size_t>(this - groups.data())] = Entry();
}

// Undoes replacements made with InstallSiblingReader or directly through Registry().
void InstallAllReaders() {
  for (const SiblingGroup& g : AllGroups()) g.Install();
}

// Replaces the callbacks in place, so the entry keeps its position, name, model code text,
// database size and old-file steps. An empty `allocateRx` leaves the entry without a sizing step
// instead of keeping the former one.
void InstallSiblingReader(std::string_view name, SiblingChecks checks, SiblingSteps steps,
                          std::function<void(int32_t)> allocateRx) {
  for (Mod_FileVersion::SiblingReader& r : Entries()) {
    if (name != r.name) continue;
    // The callbacks outlive this call, so they share ownership of the checks and steps; copies of
    // the entry then use the same objects.
    auto c = std::make_shared<const SiblingChecks>(std::move(checks));
    auto s = std::make_shared<const SiblingSteps>(std::move(steps));
    r.IsFileData_Model = [c](std::u16string_view m, std::u16string_view v) { return IsFileData_Model(*c, m, v); };
    r.IsFileData_Ver = [c](Notices& notes) { return IsFileData_Ver(*c, notes); };
    r.Load_FileData = [s](const std::string& path, std::string* reset, Notices& notes,
                          const std::function<void()>& adopted) {
      return Load_FileData(path, *s, notes, reset, adopted);
    };
    r.AllocateRxContacts = std::move(allocateRx);
    return;
  }
  // Reached only when no name matched, so the registry is unchanged.
  throw std::invalid_argument("no sibling reader named " + std::string(name));
}

}  // namespace SiblingImport
