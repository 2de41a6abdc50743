#pragma once
// The PXTW5X records into the standard tree, built by the sibling models' one builder
// (import/sibling/sibling_builder.h) without changes.
#include <cstdint>
#include <string_view>

#include "import/sibling/sibling_builder.h"

namespace Mod_PXTW5X_Data_TO_Standard {

// A record the tree cannot carry (a member count beyond its member array). The nodes added
// before it stay; the load discards the tree.
using Sibling::TreeError;

// Clears the standard tree and builds it from the group's records (Mod_PXTW5X_Load_File::
// Data() and RX_Contacts()). Throws TreeError (or the tree's own StandardTreeError).
void Data_TO_Standard();

// The band text of a PXTW5X band code.
std::string_view Get_Band_Text(int16_t band);

}  // namespace Mod_PXTW5X_Data_TO_Standard
