#pragma once
// The field stream of an R620HB data block: the PXTW5X stream's sections, with the R620HB
// stretches in between where its layout differs (the end of the 5-tone settings, the channel
// tail, a second pass over the zones, two more prompt-tone lists, the APRS extension, the
// second settings part, the key table and the zone fences under their own gates).
#include "import/r620hb/r620hb_records.h"
#include "model/notice.h"

namespace Mod_R620HB_Load_File {

// Reads the data block into the group's records, first put back in their start-up state, through
// Sibling::RunFieldStream, which says what the result and the notes are. The header's band code
// stays in the records; the load adopts it.
bool Get_FileData_Ver(Notices& notes);

}  // namespace Mod_R620HB_Load_File
