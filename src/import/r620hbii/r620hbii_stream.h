#pragma once
// The field stream of an R620HBII data block: the R150HB stream (import/r150hb) with several
// fields from later versions, the group's own later fields in the channels, prompt tones, APRS
// and further settings, and no closing group of V1280.
#include "import/sibling/sibling_readers.h"
#include "model/notice.h"

namespace Mod_R620HBII_Load_File {

// Reads Mod_FileVersion::FileData_Buf (version from FileData_Ver) into the group's records,
// which are first put back in their start-up state. True when the stream ended exactly at the
// end of the block; otherwise "Get_FileData_Ver_Error" goes to notes with the reason and the place
// (Sibling::RunFieldStream) and the result is False. The file's band code stays in Head:
// this program's band mode is not touched.
bool Get_FileData_Ver(Notices& notes);

}  // namespace Mod_R620HBII_Load_File

namespace Mod_R620HBII_Load_File_Fun {

// The same defaults and packed-contact reader as every sibling stream.
using Sibling::File_Get_Contact;
using Sibling::Set5ToneDecodeDefault;
using Sibling::SetAutoRepFreqDefault;
using Sibling::SetEMG_CodesDefault;
using Sibling::SetOneKeysDefault;

}  // namespace Mod_R620HBII_Load_File_Fun
