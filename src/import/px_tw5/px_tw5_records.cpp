#include "import/px_tw5/px_tw5_records.h"

#include <cstring>
#include <memory>
#include <type_traits>

namespace Mod_PX_TW5_Load_File {

static_assert(std::is_trivially_copyable_v<PxTw5Extra>);

PXTW5XData& Data() {
  static const std::unique_ptr<PXTW5XData> d = std::make_unique<PXTW5XData>();
  return *d;
}

PxTw5Extra& Extra() {
  static const std::unique_ptr<PxTw5Extra> e = std::make_unique<PxTw5Extra>();
  return *e;
}

std::vector<SiblingContact>& RX_Contacts() {
  static std::vector<SiblingContact> list;
  return list;
}

void AllocateRxContacts(std::size_t entries) { RX_Contacts().assign(entries, SiblingContact{}); }

void ResetData() {
  // All zero is the start-up state (no temporaries of this size on the stack).
  std::memset(static_cast<void*>(&Data()), 0, sizeof(PXTW5XData));
  std::memset(static_cast<void*>(&Extra()), 0, sizeof(PxTw5Extra));
}

}  // namespace Mod_PX_TW5_Load_File
