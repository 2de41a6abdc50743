#pragma once
// The TW500 records into the standard tree: the second variant's tree (its key names
// included, Mod_R440MBII_Data_TO_Standard::Get_PF_Name), carrying the whole database of
// 300,000 entries, so there is nothing to warn of. The reader itself is
// SiblingImport::Reader("TW500") (model "TW500", model versions "V100" .. "V102", data
// versions "V1000" to "V1028" but "V1007").

namespace Mod_TW500_Data_TO_Standard {

// Clears the standard tree and builds it from the group's records and its whole database.
void Data_TO_Standard();

}  // namespace Mod_TW500_Data_TO_Standard
