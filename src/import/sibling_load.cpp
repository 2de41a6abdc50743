#include "import/sibling_load.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <utility>

#include "file/container.h"
#include "file/data_image.h"
#include "import/data_from_standard.h"
#include "import/px_tw5/px_tw5_load.h"
#include "import/pxtw5x/pxtw5x_load.h"
#include "import/r150hb/r150hb_load.h"
#include "import/r440mbii/r440mbii_load.h"
#include "import/r610hb/r610hb_load.h"
#include "import/r620hb/r620hb_load.h"
#include "import/r620hbii/r620hbii_load.h"
#include "import/tw500/tw500_load.h"
#include "import/standard_vocabulary.h"
#include "lists/list_checks.h"
#include "model/conversions.h"
#include "model/current_file.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "model/prefile.h"
#include "platform/ui.h"
#include "platform/utf.h"

namespace SiblingImport {

namespace {

constexpr std::size_t kTagBytes = 5;
constexpr std::size_t kHeadBytes = 9;

void Show99113() { UI::MsgBox(ModFunLang::GetLangText(99113, "OTHER"), UI::Buttons::OK, UI::Icon::Critical); }

// A staged set as a whole copy of the live data.
class CopiedSet final : public StagedSet {
 public:
  CopiedSet() : copy_(Data) {}
  CodeplugData& Set() override { return copy_.data(); }

 private:
  CodeplugSnapshot copy_;
};

}  // namespace

bool ReadDataBlock(const std::string& path) {
  using namespace Mod_FileVersion;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  uint8_t head[kHeadBytes];
  in.read(reinterpret_cast<char*>(head), kHeadBytes);
  if (!in) return false;
  const int32_t n = static_cast<int32_t>(static_cast<uint32_t>(head[5]) | (static_cast<uint32_t>(head[6]) << 8) |
                                         (static_cast<uint32_t>(head[7]) << 16) |
                                         (static_cast<uint32_t>(head[8]) << 24));
  if (n < 1 || static_cast<std::streamoff>(kHeadBytes) + n > size) return false;
  std::vector<uint8_t> block(static_cast<std::size_t>(n));
  in.read(reinterpret_cast<char*>(block.data()), n);
  if (!in) return false;
  FileData_Ver.assign(reinterpret_cast<const char*>(head), kTagBytes);
  FileData_Buf = std::move(block);
  FileData_Pos = n;
  return true;
}

int16_t IsFileData_Model(const SiblingChecks& checks, std::u16string_view model, std::u16string_view version) {
  if (ModShowFreFun::RTrimNulView(model) != Utf::ToU16(checks.modelCode)) return 1;
  const std::u16string_view v = ModShowFreFun::RTrimNulView(version);
  for (const std::string& known : checks.modelVersions)
    if (v == Utf::ToU16(known)) return 0;
  return 2;
}

int16_t IsFileData_Ver(const SiblingChecks& checks) {
  const std::string& ver = Mod_FileVersion::FileData_Ver;
  if (ver.size() == kTagBytes && Mod_FileVersion::CheckVersionText(ver) == 0) {
    const int number = std::stoi(ver.substr(1));
    if (number >= checks.firstDataVersion && number <= checks.lastDataVersion &&
        std::find(checks.skippedDataVersions.begin(), checks.skippedDataVersions.end(), number) ==
            checks.skippedDataVersions.end())
      return 0;
  }
  if (Mod_FileVersion::CheckVersionText(ver) == 0) {
    UI::MsgBox("IsFileData_Ver_Error!\r\nSoft FileVersion:" + checks.softVersion + "\r\nOpen FileVersion:" + ver,
               UI::Buttons::OK);
    return 3;
  }
  return 1;
}

std::optional<int16_t> AdoptableBand(int16_t code) {
  if (code >= 0 && code < ModModel::BandModeCount) return code;
  return std::nullopt;
}

std::unique_ptr<StagedSet> StageLiveData() {
  auto staged = std::make_unique<CopiedSet>();
  DataHeadRecord& head = staged->Set().DataHead;
  head.Model.Set(std::string_view("R440MB"));
  head.Version.Set(std::string_view("V110"));
  head.Band = ModMain::BandType;
  return staged;
}

bool Load_FileData(const std::string& path, const SiblingSteps& steps, std::string* reset) {
  std::optional<int16_t> band;
  try {
    if (!ReadDataBlock(path)) {
      Show99113();
      return false;
    }
    if (!steps.Parse(band)) return false;   // the parser has shown its message
  } catch (const std::exception&) {
    Show99113();
    return false;
  }

  std::unique_ptr<StagedSet> staged;
  try {
    staged = StageLiveData();
    steps.BuildTree();
    Mod_R620HB_Data_From_Standard::Data_From_Standard(StandardVocabulary::kTargetModel, staged->Set());
    if (band) staged->Set().DataHead.Band = *band;
    Mod_FileVersion::SettleUnstored(staged->Set());
  } catch (const std::exception&) {
    Show99113();
    return false;
  }

  FileData = staged->Set();
  staged.reset();
  ModPreFile::SetCurAllData();
  Mod_Check_List::RemoveDuplicateMembers();
  // The converted set is checked as an older layout is: a value this program's file or the
  // radio cannot hold is reset in the live data (the file image keeps it: an unsaved change).
  const std::string message = Mod_FileVersion::NormaliseLiveData();
  // A code the corrections emptied keeps no body, as a reopen of the saved file reads it.
  Mod_FileVersion::SettleUnstored(Data);
  if (Mod_FileVersion::Hooks.ShowListByData) Mod_FileVersion::Hooks.ShowListByData();
  ModPreFile::IsNewFile = 0;
  if (reset) *reset = message;
  else if (!message.empty()) UI::MsgBox(message, UI::Buttons::OK, UI::Icon::Warning);
  return true;
}

void InstallSiblingReader(std::string_view name, SiblingChecks checks, SiblingSteps steps,
                          std::function<void(int32_t)> allocateRx) {
  for (Mod_FileVersion::SiblingReader& r : Mod_FileVersion::SiblingReaders()) {
    if (name != r.name) continue;
    auto c = std::make_shared<const SiblingChecks>(std::move(checks));
    auto s = std::make_shared<const SiblingSteps>(std::move(steps));
    r.IsFileData_Model = [c](std::u16string_view m, std::u16string_view v) { return IsFileData_Model(*c, m, v); };
    r.IsFileData_Ver = [c] { return IsFileData_Ver(*c); };
    r.Load_FileData = [s](const std::string& path, std::string* reset) { return Load_FileData(path, *s, reset); };
    r.AllocateRxContacts = std::move(allocateRx);
    return;
  }
  throw std::invalid_argument("no sibling reader named " + std::string(name));
}

void InstallAllReaders() {
  Mod_R610HB_Load_File::Install();
  Mod_R150HB_Load_File::Install();
  Mod_R620HBII_Load_File::Install();
  Mod_PX_TW5_Load_File::Install();
  Mod_R620HB_Load_File::Install();
  Mod_PXTW5X_Load_File::Install();
  Mod_TW500_Load_File::Install();
  Mod_R440MBII_Load_File::Install();
}

}  // namespace SiblingImport
