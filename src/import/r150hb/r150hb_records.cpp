#include "import/r150hb/r150hb_records.h"

#include <cstring>
#include <memory>
#include <type_traits>

#include "import/sibling/sibling_names.h"

namespace Mod_R150HB_Data_File {

static_assert(std::is_trivially_copyable_v<R150HBData>);

R150HBData& Data() {
  static const std::unique_ptr<R150HBData> d = std::make_unique<R150HBData>();
  return *d;
}

std::vector<SiblingContact>& RX_Contacts() {
  static std::vector<SiblingContact> list;
  return list;
}

void AllocateRxContacts(std::size_t entries) { RX_Contacts().assign(entries, SiblingContact{}); }

void ResetData() {
  // All zero is the start-up state (no temporary of this size on the stack).
  std::memset(static_cast<void*>(&Data()), 0, sizeof(R150HBData));
}

}  // namespace Mod_R150HB_Data_File

namespace Mod_R150HB_Load_File_Fun {

// The R620HB files' table: the same sixteen texts.
std::string Get_Band_Text(int16_t band) {
  return std::string(Sibling::Get_Band_Text(Sibling::BandTable::R620HB, band));
}

}  // namespace Mod_R150HB_Load_File_Fun
