#pragma once
// The references to entries of the contact list, renumbered when the entries move: the
// channels in use (Call_ID), the members of the receive group lists in use and the one-touch
// keys that call a contact (CallList, a record number). The reference maintenance
// (list_update.cpp) exchanges them through the same walk, and the contact pre-pass of the
// image renumbers them through it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "lists/list_access.h"
#include "model/codeplug_access.h"
#include "model/records/channel.h"
#include "model/records/data_head.h"
#include "model/records/lists.h"

namespace Mod_Update {

// The entry that position `old` became in a map of moves (newOfOld[p]: the new entry of
// position p, -1 none); nothing when old is no position of the map or became none.
inline std::optional<int32_t> NewIndexOf(std::span<const int32_t> newOfOld, int32_t old) {
  if (old < 0 || static_cast<std::size_t>(old) >= newOfOld.size()) return std::nullopt;
  const int32_t n = newOfOld[static_cast<std::size_t>(old)];
  if (n < 0) return std::nullopt;
  return n;
}

// Hands every reference to an entry of the contact list to `f` (a one-touch key's contact
// 0-based) and stores what it gives back.
template <class F>
void ForEachContactRef(F f) {
  CodeplugData& d = Data;
  for (ChannelData& ch : Codeplug::CHs(d))
    if (ch.Valid > 0) ch.Call_ID = f(ch.Call_ID);
  for (GCall_List& g : Codeplug::GCalls(d)) {
    if (g.Valid <= 0) continue;
    const int n = ListAccess::ClampCount(g.G_Count, g.G_Call.size());
    for (int i = 0; i < n; ++i) g.G_Call[static_cast<std::size_t>(i)] = f(g.G_Call[static_cast<std::size_t>(i)]);
  }
  for (OneKeys& k : Codeplug::DataHead(d).OneKeyList)
    if (k.CallAttr == 2 && k.CallList > 0) k.CallList = f(k.CallList - 1) + 1;
}

}  // namespace Mod_Update
