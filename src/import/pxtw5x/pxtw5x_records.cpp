#include "import/pxtw5x/pxtw5x_records.h"

#include <cstring>
#include <type_traits>

namespace Mod_PXTW5X_Load_File {

static_assert(std::is_trivially_copyable_v<PXTW5XData>);

PXTW5XData& Data() {
  static const std::unique_ptr<PXTW5XData> d = std::make_unique<PXTW5XData>();
  return *d;
}

std::vector<SiblingContact>& RX_Contacts() {
  static std::vector<SiblingContact> list;
  return list;
}

void AllocateRxContacts(std::size_t entries) {
  std::vector<SiblingContact>& list = RX_Contacts();
  list.assign(entries, SiblingContact{});
}

void ResetData() {
  // All zero is the start-up state (no temporary of this size on the stack).
  std::memset(static_cast<void*>(&Data()), 0, sizeof(PXTW5XData));
}

}  // namespace Mod_PXTW5X_Load_File
