#pragma once
// The R150HB reader's entries: the model and data-version checks, the loader on the shared
// sibling road (the file's band code adopted with its data, when it is one of this program's
// band modes) and the tree builder: the R620HB tree over this group's records, its whole
// digital contact database included. Install() puts the reader into the file dispatch.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "import/sibling_load.h"

namespace Mod_R150HB_Load_File {

// Model "R150HB" with model versions "V100" .. "V102", data versions "V1231" .. "V1280".
const SiblingImport::SiblingChecks& Checks();

int16_t IsFileData_Model(std::u16string_view model, std::u16string_view version);
int16_t IsFileData_Ver();
// Loads a file whose checks passed; true when its data are now the live data.
bool Load_FileData(const std::string& path);

// The parse as the load runs it: the band code to adopt, when there is one.
bool Parse(std::optional<int16_t>& band);

void Install();

}  // namespace Mod_R150HB_Load_File

namespace Mod_R150HB_Data_TO_Standard {

// Clears the standard tree and builds it from the group's records. Throws when a record
// cannot be carried (a member count beyond its list): the load then fails as a whole.
void Data_TO_Standard();

// The node name of programmable key i ("PF1_S" .. "P2_L"); the empty text outside 0 to 9.
std::string Get_PF_Name(int32_t i);

}  // namespace Mod_R150HB_Data_TO_Standard
