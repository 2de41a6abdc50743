/*
 * Defines the accessors of the record store holding R620HBII data.
 */
#include "import/r620hbii/r620hbii_records.h"

namespace Mod_R620HBII_Data_File {

using Group = Sibling::GroupStore<R620HBIIData>;
HV_SIBLING_GROUP_ACCESSORS(Group)

}  // namespace Mod_R620HBII_Data_File
