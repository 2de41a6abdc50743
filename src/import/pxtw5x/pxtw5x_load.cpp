/*
 * Binds the PXTW5X version limits, parse, tree building and contact allocation into one group
 * object for the shared sibling loader; the public entries forward to it, so checks, loading and
 * dispatch agree.
 */
#include "import/pxtw5x/pxtw5x_load.h"

#include "import/pxtw5x/pxtw5x_records.h"
#include "import/pxtw5x/pxtw5x_stream.h"
#include "import/pxtw5x/pxtw5x_tree.h"

namespace Mod_PXTW5X_Load_File {

namespace {

const SiblingImport::SiblingGroup& Group() {
  // Built on the first call and kept for the life of the program, so later calls get the same
  // object.
  static const SiblingImport::SiblingGroup group(
      "PXTW5X", {"PXTW5X", {"V100", "V101", "V102"}, 1231, 1274, "V1274"},
      // The file's band code stays with the file.
      {[](std::optional<int16_t>&) { return Get_FileData_Ver(); },
       [] { Mod_PXTW5X_Data_TO_Standard::Data_TO_Standard(); }},
      [](int32_t n) { AllocateRxContacts(static_cast<std::size_t>(n)); });
  return group;
}

}  // namespace

const SiblingImport::SiblingChecks& Checks() { return Group().Checks(); }
int16_t IsFileData_Model(std::u16string_view model, std::u16string_view version) {
  return Group().IsFileData_Model(model, version);
}
int16_t IsFileData_Ver() { return Group().IsFileData_Ver(); }
bool Load_FileData(const std::string& path) { return Group().Load_FileData(path); }
void Install() { Group().Install(); }

}  // namespace Mod_PXTW5X_Load_File
