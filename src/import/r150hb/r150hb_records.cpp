#include "import/r150hb/r150hb_records.h"

#include <cstring>
#include <memory>
#include <type_traits>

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

std::string Get_Band_Text(int16_t band) {
  static const char* const kTexts[] = {
      "UHF{400 - 480 MHz} VHF{136 - 174 MHz}",
      "UHF{400 - 480 MHz} VHF{144 - 146 MHz}",
      "UHF{430 - 440 MHz} VHF{136 - 174 MHz}",
      "UHF{430 - 440 MHz} VHF{144 - 146 MHz}",
      "UHF{440 - 480 MHz} VHF{136 - 174 MHz}",
      "UHF{440 - 480 MHz} VHF{144 - 146 MHz}",
      "UHF{446 - 447 MHz} VHF{136 - 174 MHz}",
      "UHF{446 - 447 MHz} VHF{144 - 146 MHz}",
      "UHF{400 - 470 MHz} VHF{136 - 174 MHz}",
      "UHF{430 - 432 MHz} VHF{144 - 146 MHz}",
      "UHF{Rx(400 - 480 MHz) Tx(420 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}",
      "UHF{400 - 520 MHz} VHF{136 - 174 MHz}",
      "UHF{400 - 490 MHz} VHF{136 - 174 MHz}",
      "UHF{403 - 470 MHz} VHF{136 - 174 MHz}",
      "UHF{400 - 520 MHz} MHF{220 - 225 MHz} VHF{136 - 174 MHz}",
      "UHF{420 - 450 MHz} VHF{144 - 148 MHz}",
  };
  if (band < 0 || band >= static_cast<int16_t>(std::size(kTexts))) return "";
  return kTexts[band];
}

}  // namespace Mod_R150HB_Load_File_Fun
