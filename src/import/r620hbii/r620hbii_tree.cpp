/*
 * Feeds the R620HBII records to the shared tree builder, with the contact database limited to
 * kRxCarried entries, and reports separately when that limit drops entries in use.
 */
#include "import/r620hbii/r620hbii_tree.h"

#include <algorithm>

#include "import/sibling/sibling_builder.h"
#include "import/r150hb/r150hb_tree.h"
#include "import/r620hbii/r620hbii_records.h"

namespace Mod_R620HBII_Data_TO_Standard {

bool DatabaseCut(std::span<const Sibling::SiblingContact> rx, Notices& notes) {
  return Sibling::WarnDatabaseCut(rx, kRxCarried, notes);
}

void Data_TO_Standard() {
  const std::span<const Mod_R620HBII_Data_File::SiblingContact> rx(Mod_R620HBII_Data_File::RX_Contacts());
  // first() must not be asked for more than the span holds, hence the minimum: 150,000 contacts
  // all pass, 250,000 are cut to 200,000.
  Sibling::BuildTree(Mod_R620HBII_Data_File::Data(), rx.first(std::min(rx.size(), kRxCarried)));
}

std::string Get_PF_Name(int32_t i) { return Mod_R150HB_Data_TO_Standard::Get_PF_Name(i); }

}  // namespace Mod_R620HBII_Data_TO_Standard
