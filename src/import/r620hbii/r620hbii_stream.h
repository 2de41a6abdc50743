#pragma once
// The field stream of an R620HBII data block: the R150HB stream (import/r150hb) with several
// fields from later versions, the group's own later fields in the channels, prompt tones, APRS
// and further settings, and no closing group of V1280.
#include "import/sibling/sibling_readers.h"
#include "model/notice.h"

namespace Mod_R620HBII_Load_File {

// Reads the data block into the group's records, first put back in their start-up state, through
// Sibling::RunFieldStream, which says what the result and the notes are. The file's band code
// stays in Head: this program's band mode is not touched.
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
