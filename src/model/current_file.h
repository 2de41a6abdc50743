#pragma once
// The name of the codeplug the live data belongs to. Kept with the data model because a new
// codeplug (ModInitData::InitAllData) names the data, while the file layer, the radio
// transfers and the main window read and set it.
#include <cstdint>
#include <string>

namespace ModPreFile {

// True (-1) while the live data has no file of its own (a new codeplug, data read from the
// radio): saving then goes through Save As. 0 once the data belongs to a file.
extern int16_t IsNewFile;
// True while the live data came from a file of another model or format (a sibling model's
// file, a .dcf file): such a file is never overwritten in this program's format, so Save
// goes through Save As with a new .rdt name beside it.
extern bool IsForeignFile;
// Path of the current codeplug file; "new.rdt" for a new codeplug or data read from the radio.
extern std::string CurFileName;

inline constexpr const char* NewFileName = "new.rdt";

}  // namespace ModPreFile
