#pragma once
// The R620HB reader's entries: the model and data-version checks, the loader on the shared
// sibling road (the file's band mode adopted with its data), and the tree builder: the PXTW5X
// tree with the R620HB band table, "bkpic" before the talker alias settings and the channels'
// "mul_emg" and "random_emg" in place of "rec_only". Install() puts the reader into the file
// dispatch.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "import/sibling_load.h"

namespace Mod_R620HB_Load_File {

// Model "R620HB" with model versions "V100" .. "V102", data versions "V1231" .. "V1295".
const SiblingImport::SiblingChecks& Checks();

int16_t IsFileData_Model(std::u16string_view model, std::u16string_view version);
int16_t IsFileData_Ver();
// Loads a file whose checks passed; true when its data are now the live data. A band code
// that is one of this program's band modes becomes the band mode with the data; any other
// leaves the band mode as it was.
bool Load_FileData(const std::string& path);

// The parse as the load runs it: the band code to adopt, when there is one.
bool Parse(std::optional<int16_t>& band);

void Install();

}  // namespace Mod_R620HB_Load_File

namespace Mod_R620HB_Data_TO_Standard {

// Clears the standard tree and builds it from the group's records.
void Data_TO_Standard();

}  // namespace Mod_R620HB_Data_TO_Standard
