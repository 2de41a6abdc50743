/*
 * Hands the parsed PX-TW5 records to the shared tree builder, with a TreeChanges that states how
 * this group's tree differs. The builder calls back into the two lambdas for the fields it does
 * not know, and they read them from Extra(). Data(), RX_Contacts() and Extra() must therefore be
 * filled before the call.
 */
#include "import/px_tw5/px_tw5_tree.h"

#include "import/px_tw5/px_tw5_records.h"
#include "import/sibling/sibling_builder.h"

namespace Mod_PX_TW5_Data_TO_Standard {

void Data_TO_Standard() {
  using Sibling::AddWholeNode;
  using Mod_PX_TW5_Load_File::AutoRepEntry;
  using Mod_PX_TW5_Load_File::Extra;
  Sibling::TreeChanges c;
  c.band = Sibling::BandTable::Older;
  c.oldestLayout = true;
  c.optionTail = [](int32_t option) {
    AddWholeNode(option, "ResetEn", Extra().ResetEn);
    AddWholeNode(option, "TimeTotForbid", Extra().TimeTotForbid);
  };
  // The tone settings follow their entry's node as its siblings.
  c.autoRepTail = [](int32_t section, std::size_t entry) {
    // The array access is unchecked, so entry must be below 250.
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
