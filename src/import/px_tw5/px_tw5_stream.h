#pragma once
// The field stream of a PX-TW5 data block: the PXTW5X stream's sections up to the roaming
// channels, with the oldest layout's differences inside them (no contact-form flag, the
// six-character decode tones at every version, the lock and call bytes under one gate, the
// shorter channel entry, auto-repeater entries with their tone settings), then a closing part
// of its own whose gates do not rise in order.
#include "import/px_tw5/px_tw5_records.h"
#include "model/notice.h"

namespace Mod_PX_TW5_Load_File {

// Reads the data block into the group's records, first put back in their start-up state, through
// Sibling::RunFieldStream, which says what the result and the notes are.
bool Get_FileData_Ver(Notices& notes);

}  // namespace Mod_PX_TW5_Load_File
