#pragma once
// Putting a kept copy back without copying it: the live data and the file image are whole
// mappings of their own, as is the set of every snapshot, so a snapshot can give its storage
// to one of them in exchange for the storage it had, in the page tables.
#include "model/codeplug_fwd.h"

// Puts the copy a snapshot keeps back into the set it was taken from, as the last use of the
// snapshot. The live data and the file image take it by an exchange of storage (no byte is
// copied; the snapshot then holds what the set held); any other set is assigned.
void PutBack(CodeplugSnapshot& snapshot, CodeplugData& to);
