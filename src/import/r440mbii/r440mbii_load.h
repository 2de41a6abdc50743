#pragma once
// The reader of files of this radio's second hardware variant (model text "R440MB2"): the
// model and data-version checks and the loader on the shared sibling road. Its tree carries
// the digital contact database up to index 199,999; when an entry in use lies beyond, the
// user is told (text 302536) and the load goes on without them. Install() puts the reader
// into the file dispatch. (The desktop program includes this header: it stays free of the
// readers' own headers.)
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "import/sibling_load.h"

namespace Sibling {
struct SiblingContact;
}

namespace Mod_R440MBII_Load_File {

// Model "R440MB2" with model versions "V100", "V101", "V102", "V110"; data versions "V1000"
// to "V1035" but "V1007".
const SiblingImport::SiblingChecks& Checks();
// The parse and the tree (with the warning before it).
const SiblingImport::SiblingSteps& Steps();

int16_t IsFileData_Model(std::u16string_view model, std::u16string_view version);
int16_t IsFileData_Ver();
// Loads a file whose checks passed; true when its data are now the live data. The open
// codeplug keeps its band mode.
bool Load_FileData(const std::string& path);

// Whether an entry in use of the database lies beyond what the tree carries, wherever it was
// filed.
bool DatabaseCut(std::span<const Sibling::SiblingContact> rx);

void Install();

}  // namespace Mod_R440MBII_Load_File
