#pragma once
// The references to entries of the contact list, renumbered when the entries move: the
// channels in use (Call_ID), the members of the receive group lists in use and the one-touch
// keys that call a contact (CallList, a record number). Kept by the reference maintenance
// (list_update.cpp), which walks the same references when it exchanges entries.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace Mod_Update {

// The entry that position `old` became in a map of moves (newOfOld[p]: the new entry of
// position p, -1 none); nothing when old is no position of the map or became none.
std::optional<int32_t> NewIndexOf(std::span<const int32_t> newOfOld, int32_t old);
// Hands every reference to an entry of the contact list to `renumber` (a one-touch key's
// contact 0-based) and stores what it gives back.
void RenumberContactRefs(const std::function<int32_t(int32_t)>& renumber);

}  // namespace Mod_Update
