/*
 * Hands the group's records and its digital contact database to the shared sibling tree builder,
 * and copies programmable key names into strings.
 */
#include "import/r150hb/r150hb_tree.h"

#include "import/r150hb/r150hb_records.h"
#include "import/sibling/sibling_builder.h"
#include "import/sibling/sibling_names.h"

namespace Mod_R150HB_Data_TO_Standard {

void Data_TO_Standard() {
  Sibling::BuildTree(Mod_R150HB_Data_File::Data(), Mod_R150HB_Data_File::RX_Contacts());
}

std::string Get_PF_Name(int32_t i) { return std::string(Sibling::Get_PF_Name(i)); }

}  // namespace Mod_R150HB_Data_TO_Standard
