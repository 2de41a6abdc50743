/*
 * Defines the accessors of a PXTW5X record store extended by the R620HB extras.
 */
#include "import/r620hb/r620hb_records.h"

namespace Mod_R620HB_Load_File {

using Group = Mod_PXTW5X_Load_File::GroupRecords<R620HBExtra>;
HV_SIBLING_GROUP_ACCESSORS(Group)
R620HBExtra& Extra() { return Group::Ext(); }

}  // namespace Mod_R620HB_Load_File
