#pragma once
// The two lists of the zone, scan list and roaming zone editors: the entries available and
// the members. Both sides use one item format, so that an entry keeps one key wherever it is:
// the item "N<n>" with the text n, the name "C<n>" (cleaned), and the sort text "S<n>" (n as
// "0000"), n being the 1-based channel (or roaming channel) number.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/records/fwd.h"
#include "model/records/lists.h"

namespace Mod_Show_CBL {

struct EntryItem {
  int32_t n = 0;          // 1-based entry number
  std::string key;        // "N" + n
  std::string text;       // n
  std::string nameKey;    // "C" + n
  std::string name;       // the entry's cleaned name
  std::string sortKey;    // "S" + n
  std::string sortText;   // n as "0000"
};
using ListView = std::vector<EntryItem>;

// The item of channel index (0..4001) or roaming channel index (0..249).
EntryItem ChannelItem(int32_t index);
EntryItem RoamChannelItem(int32_t index);

// Every channel in use from 1 to 4000 (never the VFOs), in order.
void FillChannelListView(ListView& view);
// Every roaming channel in use, in order.
void FillRoamChannelListView(ListView& view);
// True when no item has this number text and this name (both exactly).
bool IsNotInListView(const ListView& view, const std::string& name, const std::string& number);
// Every channel in use from 1 to 4000 listed in neither view.
void FillAvailableChannels(ListView& available, const ListView& members);

// The member list (a channel standing twice is shown once) and then the available list of a
// scan list.
void FillScanMemberLists(ListView& available, ListView& members, const ScanList& block);
// The members of a zone in their order and every other channel in use as available.
void FillZoneMemberLists(ListView& available, ListView& members, const Zone& block);
// The same for a roaming zone's members (count and the 0-based roaming channel indices).
void FillRoamZoneMemberLists(ListView& available, ListView& members, int16_t count, std::span<const int16_t> array);

}  // namespace Mod_Show_CBL
