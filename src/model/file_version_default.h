#pragma once
// Repairs of records that older codeplug versions (and careless edits) can leave
// inconsistent. The file layer and the receive group list encoder share them.
#include "model/records/fwd.h"
#include "model/records/lists.h"

namespace Mod_FileVesionDefault {

// Recounts a receive group list: G_Count becomes the number of leading members, among the
// first G_Count (at most 64), that are not negative, stopping at the first negative one.
// A list left without members, or whose G_Count was not above 0, is taken out of use
// (Valid 0). Only G_Count and Valid change.
void CheckGCallMemberCount(GCall_List& list);

}  // namespace Mod_FileVesionDefault
