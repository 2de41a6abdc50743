#pragma once
// The PXTW5X reader's entries: the model and data-version checks and the loader on the shared
// sibling road. Install() puts them into the file dispatch.
#include <cstdint>
#include <string>
#include <string_view>

#include "import/sibling_load.h"

namespace Mod_PXTW5X_Load_File {

// Model "PXTW5X" with model versions "V100" .. "V102", data versions "V1231" .. "V1274".
const SiblingImport::SiblingChecks& Checks();

// 0 PXTW5X with a known model version, 2 PXTW5X with another, 1 another model.
int16_t IsFileData_Model(std::u16string_view model, std::u16string_view version);
// 0 accepted; 3 another "V" and number (after the version message); 1 anything else.
int16_t IsFileData_Ver();
// Loads a file whose checks passed; true when its data are now the live data. The open
// codeplug keeps its band mode.
bool Load_FileData(const std::string& path);

// Installs the reader in its place in the file dispatch.
void Install();

}  // namespace Mod_PXTW5X_Load_File
