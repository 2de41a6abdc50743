#include "import/r620hbii/r620hbii_records.h"

#include <cstring>
#include <memory>
#include <type_traits>

namespace Mod_R620HBII_Data_File {

static_assert(std::is_trivially_copyable_v<R620HBIIData>);

R620HBIIData& Data() {
  static const std::unique_ptr<R620HBIIData> d = std::make_unique<R620HBIIData>();
  return *d;
}

std::vector<SiblingContact>& RX_Contacts() {
  static std::vector<SiblingContact> list;
  return list;
}

void AllocateRxContacts(std::size_t entries) { RX_Contacts().assign(entries, SiblingContact{}); }

void ResetData() { std::memset(static_cast<void*>(&Data()), 0, sizeof(R620HBIIData)); }

}  // namespace Mod_R620HBII_Data_File
