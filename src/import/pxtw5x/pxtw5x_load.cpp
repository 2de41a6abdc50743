#include "import/pxtw5x/pxtw5x_load.h"

#include "import/pxtw5x/pxtw5x_records.h"
#include "import/pxtw5x/pxtw5x_stream.h"
#include "import/pxtw5x/pxtw5x_tree.h"

namespace Mod_PXTW5X_Load_File {

namespace {

SiblingImport::SiblingSteps Steps() {
  SiblingImport::SiblingSteps s;
  // The file's band code stays with the file.
  s.Parse = [](std::optional<int16_t>&) { return Get_FileData_Ver(); };
  s.BuildTree = [] { Mod_PXTW5X_Data_TO_Standard::Data_TO_Standard(); };
  return s;
}

}  // namespace

const SiblingImport::SiblingChecks& Checks() {
  static const SiblingImport::SiblingChecks checks{"PXTW5X", {"V100", "V101", "V102"}, 1231, 1274, "V1274"};
  return checks;
}

int16_t IsFileData_Model(std::u16string_view model, std::u16string_view version) {
  return SiblingImport::IsFileData_Model(Checks(), model, version);
}

int16_t IsFileData_Ver() { return SiblingImport::IsFileData_Ver(Checks()); }

bool Load_FileData(const std::string& path) { return SiblingImport::Load_FileData(path, Steps()); }

void Install() {
  SiblingImport::InstallSiblingReader("PXTW5X", Checks(), Steps(),
                                      [](int32_t n) { AllocateRxContacts(static_cast<std::size_t>(n)); });
}

}  // namespace Mod_PXTW5X_Load_File
