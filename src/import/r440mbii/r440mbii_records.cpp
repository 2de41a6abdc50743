#include "import/r440mbii/r440mbii_records.h"

#include <cstring>
#include <memory>
#include <string_view>
#include <type_traits>

#include "import/sibling/sibling_names.h"

namespace Mod_R440MBII_Data_File {

static_assert(std::is_trivially_copyable_v<R440MBIIData>);

R440MBIIData& Data() {
  static const std::unique_ptr<R440MBIIData> d = std::make_unique<R440MBIIData>();
  return *d;
}

std::vector<SiblingContact>& RX_Contacts() {
  static std::vector<SiblingContact> list;
  return list;
}

void AllocateRxContacts(std::size_t entries) { RX_Contacts().assign(entries, SiblingContact{}); }

void ResetData(R440MBIIData& d) { std::memset(static_cast<void*>(&d), 0, sizeof(R440MBIIData)); }

}  // namespace Mod_R440MBII_Data_File

namespace Mod_R440MBII_Load_File_Fun {

std::string Get_Band_Text(int16_t band) {
  return std::string(Sibling::Get_Band_Text(Sibling::BandTable::R440MB2, band));
}

}  // namespace Mod_R440MBII_Load_File_Fun
