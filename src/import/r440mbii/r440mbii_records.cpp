/*
 * Ties the R440MBIIData group to the shared sibling store and forwards its reset and its band text
 * lookup there, the latter with this variant's table.
 */
#include "import/r440mbii/r440mbii_records.h"

#include <string_view>

#include "import/sibling/sibling_names.h"

namespace Mod_R440MBII_Data_File {

using Group = Sibling::GroupStore<R440MBIIData>;
HV_SIBLING_GROUP_STORE(Group)
void ResetData(R440MBIIData& d) { Group::Reset(d); }

}  // namespace Mod_R440MBII_Data_File

namespace Mod_R440MBII_Load_File_Fun {

std::string Get_Band_Text(int16_t band) {
  return std::string(Sibling::Get_Band_Text(Sibling::BandTable::R440MB2, band));
}

}  // namespace Mod_R440MBII_Load_File_Fun
