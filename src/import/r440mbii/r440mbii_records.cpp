#include "import/r440mbii/r440mbii_records.h"

#include <cstring>
#include <iterator>
#include <memory>
#include <string_view>
#include <type_traits>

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
  static constexpr std::string_view kText[] = {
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
      "UHF{Rx(400 - 480 MHz) Tx(430 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}",
      "UHF{400 - 520 MHz} VHF{136 - 174 MHz}",
      "UHF{400 - 490 MHz} VHF{136 - 174 MHz}",
      "UHF{403 - 470 MHz} VHF{136 - 174 MHz}",
      "UHF{400 - 520 MHz} MHF{220 - 225 MHz} VHF{136 - 174 MHz}",
      "UHF{430 - 440 MHz} MHF{222 - 225 MHz} VHF{144 - 148 MHz}",
  };
  if (band < 0 || static_cast<std::size_t>(band) >= std::size(kText)) return {};
  return std::string(kText[band]);
}

}  // namespace Mod_R440MBII_Load_File_Fun
