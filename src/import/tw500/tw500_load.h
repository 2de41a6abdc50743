#pragma once
// The TW500 reader: the second variant's checks, tree and loader with the TW500's few
// differences (its own model text and versions, no model version "V110", its tree carries the
// whole database of 300,000 entries, so there is nothing to warn of). Install() puts the
// reader into the file dispatch.
#include <cstdint>
#include <string>
#include <string_view>

#include "import/sibling_load.h"

// The tree's key names are the second variant's (Mod_R440MBII_Data_TO_Standard::Get_PF_Name).
namespace Mod_TW500_Data_TO_Standard {

// Clears the standard tree and builds it from the group's records and its whole database.
void Data_TO_Standard();

}  // namespace Mod_TW500_Data_TO_Standard

namespace Mod_TW500_Load_File {

// Model "TW500" with model versions "V100" .. "V102"; data versions "V1000" to "V1028" but
// "V1007".
const SiblingImport::SiblingChecks& Checks();
const SiblingImport::SiblingSteps& Steps();

int16_t IsFileData_Model(std::u16string_view model, std::u16string_view version);
int16_t IsFileData_Ver();
bool Load_FileData(const std::string& path);

void Install();

}  // namespace Mod_TW500_Load_File
