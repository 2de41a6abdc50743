#include "import/r150hb/r150hb_records.h"

#include "import/sibling/sibling_names.h"

namespace Mod_R150HB_Data_File {

using Group = Sibling::GroupStore<R150HBData>;
HV_SIBLING_GROUP_ACCESSORS(Group)

}  // namespace Mod_R150HB_Data_File

namespace Mod_R150HB_Load_File_Fun {

// The R620HB files' table: the same sixteen texts.
std::string Get_Band_Text(int16_t band) {
  return std::string(Sibling::Get_Band_Text(Sibling::BandTable::R620HB, band));
}

}  // namespace Mod_R150HB_Load_File_Fun
