#include "import/px_tw5/px_tw5_load.h"

#include "import/px_tw5/px_tw5_records.h"
#include "import/px_tw5/px_tw5_stream.h"
#include "import/pxtw5x/pxtw5x_tree.h"

namespace Mod_PX_TW5_Data_TO_Standard {

void Data_TO_Standard() {
  using Mod_PXTW5X_Data_TO_Standard::AddWholeNode;
  using Mod_PX_TW5_Load_File::AutoRepEntry;
  using Mod_PX_TW5_Load_File::Extra;
  Mod_PXTW5X_Data_TO_Standard::TreeChanges c;
  c.band = Sibling::BandTable::Older;
  c.oldestLayout = true;
  c.optionTail = [](int32_t option) {
    AddWholeNode(option, "ResetEn", Extra().ResetEn);
    AddWholeNode(option, "TimeTotForbid", Extra().TimeTotForbid);
  };
  // The tone settings follow their entry's node as its siblings.
  c.autoRepTail = [](int32_t section, std::size_t entry) {
    const AutoRepEntry& e = Extra().AutoRepFreqs[entry];
    AddWholeNode(section, "DeCdtSet", e.DeCdtSet);
    AddWholeNode(section, "DeCtcSet", e.DeCtcSet);
    AddWholeNode(section, "DeDcsCode", e.DeDcsCode);
    AddWholeNode(section, "EnCdtSet", e.EnCdtSet);
    AddWholeNode(section, "EnCtcSet", e.EnCtcSet);
    AddWholeNode(section, "EnDcsCode", e.EnDcsCode);
  };
  Mod_PXTW5X_Data_TO_Standard::BuildTree(Mod_PX_TW5_Load_File::Data(), Mod_PX_TW5_Load_File::RX_Contacts(), c);
}

}  // namespace Mod_PX_TW5_Data_TO_Standard

namespace Mod_PX_TW5_Load_File {

namespace {

SiblingImport::SiblingSteps Steps() {
  SiblingImport::SiblingSteps s;
  // The file's band code stays with the file.
  s.Parse = [](std::optional<int16_t>&) { return Get_FileData_Ver(); };
  s.BuildTree = [] { Mod_PX_TW5_Data_TO_Standard::Data_TO_Standard(); };
  return s;
}

}  // namespace

const SiblingImport::SiblingChecks& Checks() {
  static const SiblingImport::SiblingChecks checks{"PX-TW5", {"V100", "V101", "V102"}, 1231, 1243, "V1050"};
  return checks;
}

int16_t IsFileData_Model(std::u16string_view model, std::u16string_view version) {
  return SiblingImport::IsFileData_Model(Checks(), model, version);
}

int16_t IsFileData_Ver() { return SiblingImport::IsFileData_Ver(Checks()); }

bool Load_FileData(const std::string& path) { return SiblingImport::Load_FileData(path, Steps()); }

void Install() {
  SiblingImport::InstallSiblingReader("PX-TW5", Checks(), Steps(),
                                      [](int32_t n) { AllocateRxContacts(static_cast<std::size_t>(n)); });
}

}  // namespace Mod_PX_TW5_Load_File
