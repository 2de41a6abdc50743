/*
 * Defines the accessors to the PXTW5X group's process-wide records.
 */
#include "import/pxtw5x/pxtw5x_records.h"

namespace Mod_PXTW5X_Load_File {

using Group = GroupRecords<void>;
HV_SIBLING_GROUP_ACCESSORS(Group)

}  // namespace Mod_PXTW5X_Load_File
