#include "import/r620hb/r620hb_records.h"

#include <cstring>
#include <memory>
#include <type_traits>

namespace Mod_R620HB_Load_File {

static_assert(std::is_trivially_copyable_v<R620HBExtra>);

PXTW5XData& Data() {
  static const std::unique_ptr<PXTW5XData> d = std::make_unique<PXTW5XData>();
  return *d;
}

R620HBExtra& Extra() {
  static const std::unique_ptr<R620HBExtra> e = std::make_unique<R620HBExtra>();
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
  std::memset(static_cast<void*>(&Extra()), 0, sizeof(R620HBExtra));
}

}  // namespace Mod_R620HB_Load_File
