/*
 * Hands the PXTW5X group's records and contact database to the shared sibling tree builder with
 * default TreeChanges, and looks up band texts.
 */
#include "import/pxtw5x/pxtw5x_tree.h"

#include "import/pxtw5x/pxtw5x_records.h"
#include "import/sibling/sibling_names.h"

namespace Mod_PXTW5X_Data_TO_Standard {

std::string_view Get_Band_Text(int16_t band) { return Sibling::Get_Band_Text(Sibling::BandTable::PXTW5X, band); }

void Data_TO_Standard() {
  Sibling::BuildTree(Mod_PXTW5X_Load_File::Data(), Mod_PXTW5X_Load_File::RX_Contacts(), Sibling::TreeChanges{});
}

}  // namespace Mod_PXTW5X_Data_TO_Standard
