/*
 * Joins the PX-TW5 reader from shared parts. Data_TO_Standard() tells the shared tree builder
 * where this layout departs from the common tree, and Group() binds the version limits, the parse,
 * the tree building and the contact allocation into one object. The entries at the end only
 * forward to that object, so checks, loading and dispatch work from the same limits. The tree is
 * built from the process-wide records, so a parse has to have filled them first.
 */
#include "import/px_tw5/px_tw5_load.h"

#include "import/px_tw5/px_tw5_records.h"
#include "import/px_tw5/px_tw5_stream.h"
#include "import/sibling/sibling_builder.h"

namespace Mod_PX_TW5_Data_TO_Standard {

void Data_TO_Standard() {
  using Sibling::AddWholeNode;
  using Mod_PX_TW5_Load_File::AutoRepEntry;
  using Mod_PX_TW5_Load_File::Extra;
  // The lambdas capture nothing; they fetch the extra fields through Extra() at the moment the
  // builder calls them.
  Sibling::TreeChanges c;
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
  Sibling::BuildTree(Mod_PX_TW5_Load_File::Data(), Mod_PX_TW5_Load_File::RX_Contacts(), c);
}

}  // namespace Mod_PX_TW5_Data_TO_Standard

namespace Mod_PX_TW5_Load_File {

namespace {

const SiblingImport::SiblingGroup& Group() {
  // Built on the first call and kept, so Install() does not depend on the start-up order of
  // globals elsewhere.
  static const SiblingImport::SiblingGroup group(
      "PX-TW5", {"PX-TW5", {"V100", "V101", "V102"}, 1231, 1243, "V1050"},
      // The file's band code stays with the file.
      {[](std::optional<int16_t>&) { return Get_FileData_Ver(); },
       [] { Mod_PX_TW5_Data_TO_Standard::Data_TO_Standard(); }},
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

}  // namespace Mod_PX_TW5_Load_File
