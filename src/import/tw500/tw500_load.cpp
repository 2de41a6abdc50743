/*
 * Binds the TW500's checks and load steps to the shared sibling import code, which does the work.
 * Direct calls and the reader that Install() registers use the same two static objects, so a
 * change there reaches both. The tree step builds from whatever the group's records hold, so
 * reading must come first.
 */
#include "import/tw500/tw500_load.h"

#include "import/r440mbii/r440mbii_tree.h"
#include "import/tw500/tw500_stream.h"

namespace Mod_TW500_Data_TO_Standard {

void Data_TO_Standard() {
  Mod_R440MBII_Data_TO_Standard::BuildTree(Mod_TW500_Data_File::Data(), Mod_TW500_Data_File::RX_Contacts());
}

}  // namespace Mod_TW500_Data_TO_Standard

namespace Mod_TW500_Load_File {

const SiblingImport::SiblingChecks& Checks() {
  static const SiblingImport::SiblingChecks checks{"TW500", {"V100", "V101", "V102"}, 1000, 1028, "V1028", {1007}};
  return checks;
}

const SiblingImport::SiblingSteps& Steps() {
  // The file's band code stays with the file.
  static const SiblingImport::SiblingSteps steps{[](std::optional<int16_t>&) { return Get_FileData_Ver(); },
                                                 [] { Mod_TW500_Data_TO_Standard::Data_TO_Standard(); }};
  return steps;
}

int16_t IsFileData_Model(std::u16string_view model, std::u16string_view version) {
  return SiblingImport::IsFileData_Model(Checks(), model, version);
}

int16_t IsFileData_Ver() { return SiblingImport::IsFileData_Ver(Checks()); }

bool Load_FileData(const std::string& path) { return SiblingImport::Load_FileData(path, Steps()); }

void Install() {
  // The count n must not be negative, as the cast to std::size_t would turn it into a huge size.
  SiblingImport::InstallSiblingReader("TW500", Checks(), Steps(), [](int32_t n) {
    Mod_TW500_Data_File::AllocateRxContacts(static_cast<std::size_t>(n));
  });
}

}  // namespace Mod_TW500_Load_File
