#include "import/px_tw5/px_tw5_records.h"

namespace Mod_PX_TW5_Load_File {

namespace {
using Group = Mod_PXTW5X_Load_File::GroupRecords<PxTw5Extra>;
}  // namespace

PXTW5XData& Data() { return Group::Data(); }
PxTw5Extra& Extra() { return Group::Ext(); }
std::vector<SiblingContact>& RX_Contacts() { return Group::Rx(); }
void AllocateRxContacts(std::size_t entries) { RX_Contacts().assign(entries, SiblingContact{}); }
void ResetData() { Group::Reset(); }

}  // namespace Mod_PX_TW5_Load_File
