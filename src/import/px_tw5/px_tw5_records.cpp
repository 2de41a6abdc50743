/*
 * Defines the accessors to the PX-TW5 group's process-wide records, its extra fields included.
 */
#include "import/px_tw5/px_tw5_records.h"

namespace Mod_PX_TW5_Load_File {

using Group = Mod_PXTW5X_Load_File::GroupRecords<PxTw5Extra>;
HV_SIBLING_GROUP_ACCESSORS(Group)
PxTw5Extra& Extra() { return Group::Ext(); }

}  // namespace Mod_PX_TW5_Load_File
