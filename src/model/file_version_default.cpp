/*
 * Trims a receive group list to its leading run of members: a count of 4 with members 7, 9, -1, 12
 * becomes 2.
 */
#include "model/file_version_default.h"

#include <algorithm>

namespace Mod_FileVesionDefault {

void CheckGCallMemberCount(GCall_List& list) {
  if (list.G_Count > 0) {
    // Keeps the loop inside G_Call when the stored count is too large.
    const int limit = std::min<int>(list.G_Count, static_cast<int>(list.G_Call.size()));
    int n = 0;
    while (n < limit && list.G_Call[static_cast<std::size_t>(n)] >= 0) ++n;
    list.G_Count = static_cast<int16_t>(n);
    if (n == 0) list.Valid = 0;
  } else {
    list.Valid = 0;
  }
}

}  // namespace Mod_FileVesionDefault
