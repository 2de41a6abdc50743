#pragma once
// The R610HB reader's entries: the model and data-version checks, the container loader on the
// shared sibling road, and the reader of the older raw-record files (the .dcf layout) behind
// the older-layout loader (the same registry entry). Install() puts both back into the
// sibling registry.
#include <cstdint>
#include <string>
#include <string_view>

#include "import/r610hb/r610hb_records.h"
#include "import/sibling_load.h"
#include "model/notice.h"

namespace Mod_R610HB_Load_File {

// The container reader is SiblingImport::Reader("R610HB"): model "R610HBE" with model
// versions "V100" .. "V102", data versions "V1231" .. "V1244"; the file's band code is not
// taken over.

// Reads an older raw-record file into the R610HB records (the file read once into memory).
// False with text 99113 (section OTHER) in notes for another model, a file that cannot be
// read, a file shorter than its counts, a count, an index or a record ID beyond its array, an
// older receive group list with more than 14 members, or a packed section beyond the file. A
// packed section that ends before its count says "Open file RX_Contact Error!" and the load
// goes on.
bool Load_OldFile(const std::string& path, Notices& notes);

// Builds the standard tree from the R610HB records and converts it into the file image; the
// file's band code goes with it when it is one of this program's band modes (0 .. 18). False
// with text 99113 in notes when the tree or the conversion fails (the caller restores the
// image).
bool ConvertOldFileToImage(Notices& notes);

// Puts the R610HB entry of the sibling registry back as the reader describes it: the container
// reader and the reader of the older raw-record files.
void Install();

}  // namespace Mod_R610HB_Load_File

namespace Mod_R610HB_Load_File_Fun {

// An older receive group record as a current one: name cleaned, members below G_Count taken
// over, every other slot -1. False (out untouched) for a count outside 0 .. 14.
bool Convert_OldGCall(const R610HB_OldGCall_List& old, R610HB_GCall_List& out);

// After a counted read: the entries beyond each list's count out of use, every record moved to
// the position its ID names, IDs renumbered. False for an ID beyond its list.
bool Set_OldFile_Unused();

}  // namespace Mod_R610HB_Load_File_Fun
