#pragma once
// The friends of the digital contact database: private contacts in use carrying the friend
// mark. (The friends list kept across a list import lives with the import, exchange/.)
#include <cstdint>

#include "model/codeplug.h"

namespace Mod_Friend {

// The entries below `below` of the set's digital contact database that are in use (Valid
// above 0), private (Call_Type 0) and marked MyFriend; only the entries that hold storage are
// visited.
int32_t Count_Friends(const CodeplugData& d = FileData, std::size_t below = kRxContacts);

// Calls fn(index) for each such entry, in ascending index order.
template <class Fn>
void ForEachFriend(const CodeplugData& d, std::size_t below, Fn&& fn) {
  d.RX_Contacts.ForEachChunk([&](std::size_t first, std::size_t n, const Contact* recs) {
    for (std::size_t k = 0; k < n && first + k < below; ++k)
      if (recs[k].Valid > 0 && recs[k].Call_Type == 0 && recs[k].MyFriend != 0) fn(first + k);
  });
}

}  // namespace Mod_Friend
