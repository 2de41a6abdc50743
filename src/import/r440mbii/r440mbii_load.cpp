/*
 * Ties this variant's model and version limits, its parse and its tree builder to the shared
 * sibling loader. Checks and Steps build their tables once and return references that stay valid,
 * which the public calls and Install hand on. The tree step works on the records the parse left in
 * the group's store.
 */
#include "import/r440mbii/r440mbii_load.h"

#include <algorithm>

#include "import/r440mbii/r440mbii_records.h"
#include "import/r440mbii/r440mbii_stream.h"
#include "import/r440mbii/r440mbii_tree.h"
#include "model/lang.h"
#include "platform/ui.h"

namespace Mod_R440MBII_Load_File {

const SiblingImport::SiblingChecks& Checks() {
  static const SiblingImport::SiblingChecks checks{"R440MB2", {"V100", "V101", "V102", "V110"}, 1000, 1035, "V1035",
                                                   {1007}};
  return checks;
}

bool DatabaseCut(std::span<const Sibling::SiblingContact> rx) {
  const std::size_t carried = Mod_R440MBII_Data_TO_Standard::kRxCarried;
  if (rx.size() <= carried) return false;
  // With 200,000 entries carried, the search starts at index 200,000. The size test above keeps
  // that start inside the list.
  return std::any_of(rx.begin() + static_cast<std::ptrdiff_t>(carried), rx.end(),
                     [](const Mod_R440MBII_Data_File::SiblingContact& c) { return c.Valid > 0; });
}

const SiblingImport::SiblingSteps& Steps() {
  static const SiblingImport::SiblingSteps steps{
      // The file's band code stays with the file.
      [](std::optional<int16_t>&) { return Get_FileData_Ver(); },
      [] {
        // The answer is not looked at: the box only informs, and the tree is built either way.
        if (DatabaseCut(Mod_R440MBII_Data_File::RX_Contacts()))
          UI::MsgBox(ModFunLang::GetLangText(302536, "OTHER"), UI::Buttons::OK, UI::Icon::Warning);
        Mod_R440MBII_Data_TO_Standard::Data_TO_Standard();
      }};
  return steps;
}

int16_t IsFileData_Model(std::u16string_view model, std::u16string_view version) {
  return SiblingImport::IsFileData_Model(Checks(), model, version);
}

int16_t IsFileData_Ver() { return SiblingImport::IsFileData_Ver(Checks()); }

bool Load_FileData(const std::string& path) { return SiblingImport::Load_FileData(path, Steps()); }

void Install() {
  SiblingImport::InstallSiblingReader("R440MB2", Checks(), Steps(), [](int32_t n) {
    Mod_R440MBII_Data_File::AllocateRxContacts(static_cast<std::size_t>(n));
  });
}

}  // namespace Mod_R440MBII_Load_File
