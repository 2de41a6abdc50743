#pragma once
// The PX-TW5 reader's entries: the model and data-version checks, the loader on the shared
// sibling road (the band mode is not taken over), and the tree builder: the PXTW5X tree in its
// oldest layout, with the older band table, "ResetEn" and "TimeTotForbid" closing "Option" and
// each auto-repeater entry followed by its six tone settings. Install() puts the reader into
// the file dispatch.
#include <cstdint>
#include <string>
#include <string_view>

#include "import/sibling_load.h"

namespace Mod_PX_TW5_Load_File {

// Model "PX-TW5" with model versions "V100" .. "V102", data versions "V1231" .. "V1243"; its
// version message names "V1050".
const SiblingImport::SiblingChecks& Checks();

int16_t IsFileData_Model(std::u16string_view model, std::u16string_view version);
int16_t IsFileData_Ver();
bool Load_FileData(const std::string& path);
void Install();

}  // namespace Mod_PX_TW5_Load_File

namespace Mod_PX_TW5_Data_TO_Standard {

// Clears the standard tree and builds it from the group's records.
void Data_TO_Standard();

}  // namespace Mod_PX_TW5_Data_TO_Standard
