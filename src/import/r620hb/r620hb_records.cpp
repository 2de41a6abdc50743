#include "import/r620hb/r620hb_records.h"

namespace Mod_R620HB_Load_File {

namespace {
using Group = Mod_PXTW5X_Load_File::GroupRecords<R620HBExtra>;
}  // namespace

PXTW5XData& Data() { return Group::Data(); }
R620HBExtra& Extra() { return Group::Ext(); }
std::vector<SiblingContact>& RX_Contacts() { return Group::Rx(); }
void AllocateRxContacts(std::size_t entries) { RX_Contacts().assign(entries, SiblingContact{}); }
void ResetData() { Group::Reset(); }

}  // namespace Mod_R620HB_Load_File
