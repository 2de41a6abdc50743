/*
 * Hands the TW500's own records and contacts to the second variant's tree builder, so they must be
 * read beforehand.
 */
#include "import/tw500/tw500_tree.h"

#include "import/r440mbii/r440mbii_tree.h"
#include "import/tw500/tw500_stream.h"

namespace Mod_TW500_Data_TO_Standard {

void Data_TO_Standard() {
  Mod_R440MBII_Data_TO_Standard::BuildTree(Mod_TW500_Data_File::Data(), Mod_TW500_Data_File::RX_Contacts());
}

}  // namespace Mod_TW500_Data_TO_Standard
