#pragma once
// The TW500 data block: the field stream of this radio's second variant (import/r440mbii)
// with the TW500's differences, read into records of the same kind. Only the differences are
// described here.
#include <vector>

#include "import/r440mbii/r440mbii_records.h"
#include "import/r440mbii/r440mbii_stream.h"
#include "model/notice.h"

namespace Mod_TW500_Data_File {

using Mod_R440MBII_Data_File::R440MBIIData;
using Mod_R440MBII_Data_File::SiblingContact;

inline constexpr std::size_t kRxContacts = 300000;

HV_SIBLING_GROUP_STORE_DECLARATIONS(R440MBIIData)

}  // namespace Mod_TW500_Data_File

namespace Mod_TW500_Load_File {

using Mod_R440MBII_Load_File::File_Get_Contact;

// The TW500 stream as differences from the second variant's.
const Mod_R440MBII_Load_File::StreamVariant& TW500Stream();

// Reads the data block into the group's records, first put back in their start-up state, through
// Sibling::RunFieldStream, which says what the result and the notes are.
bool Get_FileData_Ver(Notices& notes);

}  // namespace Mod_TW500_Load_File

namespace Mod_TW500_Load_File_Fun {

// The band texts are the second variant's.
using Mod_R440MBII_Load_File_Fun::Get_Band_Text;

}  // namespace Mod_TW500_Load_File_Fun
