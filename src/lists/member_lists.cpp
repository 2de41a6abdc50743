/*
 * Builds the rows that the member editors show, reading channels and roaming channels from the
 * live data. The fill functions first walk the stored member slots, then go through the whole list
 * for the entries that are not members. Both sides get their rows from the same item builders, so
 * a row can be matched by its number and name. Nothing here writes to the records.
 */
#include "lists/member_lists.h"

#include <algorithm>
#include <unordered_set>

#include "lists/list_access.h"
#include "model/conversions.h"
#include "platform/numfmt.h"

namespace Mod_Show_CBL {

namespace {

constexpr int32_t kChannels = 4000;  // the VFOs follow and are never members

EntryItem Item(int32_t n, std::string name) {
  EntryItem it;
  it.n = n;
  it.text = std::to_string(n);
  it.key = "N" + it.text;
  it.nameKey = "C" + it.text;
  it.name = std::move(name);
  it.sortKey = "S" + it.text;
  // The zero padding makes text order equal number order: 0009 sorts before 0010, while plain 9
  // would sort after 10.
  it.sortText = NumFmt::Format(n, "0000");
  return it;
}

bool ChannelInUse(int32_t index) {
  // Member slots may hold any value, so an index outside the list simply counts as not in use.
  return index >= 0 && static_cast<std::size_t>(index) < Codeplug::CHs(Data).size() && Codeplug::CHs(Data)[static_cast<std::size_t>(index)].Valid > 0;
}

bool RoamInUse(int32_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < Codeplug::WanderCHs(Data).size() &&
         Codeplug::WanderCHs(Data)[static_cast<std::size_t>(index)].Valid > 0;
}

// Only the slots below the count, and never more than the block holds.
template <std::size_t N>
std::span<const int16_t> Slots(int16_t count, const std::array<int16_t, N>& slots) {
  return std::span<const int16_t>(slots).first(static_cast<std::size_t>(ListAccess::ClampCount(count, N)));
}

}  // namespace

EntryItem ChannelItem(int32_t index) {
  return Item(index + 1, index >= 0 && static_cast<std::size_t>(index) < Codeplug::CHs(Data).size()
                             ? ModShowFreFun::RTrimNul(Codeplug::CHs(Data)[static_cast<std::size_t>(index)].Name)
                             : std::string());
}

EntryItem RoamChannelItem(int32_t index) {
  return Item(index + 1, index >= 0 && static_cast<std::size_t>(index) < Codeplug::WanderCHs(Data).size()
                             ? ModShowFreFun::RTrimNul(Codeplug::WanderCHs(Data)[static_cast<std::size_t>(index)].WCName)
                             : std::string());
}

void FillChannelListView(ListView& view) {
  view.clear();
  for (int32_t a = 0; a < kChannels; ++a)
    if (ChannelInUse(a)) view.push_back(ChannelItem(a));
}

void FillRoamChannelListView(ListView& view) {
  view.clear();
  for (int32_t r = 0; r < static_cast<int32_t>(Codeplug::WanderCHs(Data).size()); ++r)
    if (RoamInUse(r)) view.push_back(RoamChannelItem(r));
}

bool IsNotInListView(const ListView& view, const std::string& name, const std::string& number) {
  return std::none_of(view.begin(), view.end(), [&](const EntryItem& i) { return i.text == number && i.name == name; });
}

void FillAvailableChannels(ListView& available, const ListView& members) {
  available.clear();
  // Items are compared by number and name, as the lists show them.
  for (int32_t a = 0; a < kChannels; ++a) {
    if (!ChannelInUse(a)) continue;
    EntryItem it = ChannelItem(a);
    if (IsNotInListView(members, it.name, it.text)) available.push_back(std::move(it));
  }
}

void FillScanMemberLists(ListView& available, ListView& members, const ScanList& block) {
  members.clear();
  std::unordered_set<int32_t> shown;
  for (int16_t a : Slots(block.CH_Count, block.CH_Index)) {
    // The in-use test drops stale members, and the insert fails for a channel already shown, so 5,
    // 8, 5 is listed as 5, 8.
    if (!ChannelInUse(a) || !shown.insert(a).second) continue;
    members.push_back(ChannelItem(a));
  }
  // The members must be complete by now, because the available side is whatever is not found among
  // them.
  FillAvailableChannels(available, members);
}

void FillZoneMemberLists(ListView& available, ListView& members, const Zone& block) {
  available.clear();
  members.clear();
  std::unordered_set<int32_t> listed;
  for (int16_t a : Slots(block.CH_Count, block.CH_Index)) {
    // The index is noted before the in-use test. Repeats are not filtered here, so a channel
    // standing twice in a zone gives two rows, unlike in a scan list.
    listed.insert(a);
    if (ChannelInUse(a)) members.push_back(ChannelItem(a));
  }
  for (int32_t a = 0; a < kChannels; ++a)
    if (ChannelInUse(a) && !listed.count(a)) available.push_back(ChannelItem(a));
}

void FillRoamZoneMemberLists(ListView& available, ListView& members, int16_t count, std::span<const int16_t> array) {
  available.clear();
  members.clear();
  // The count is limited to the span's own size, so a stored count that is too large cannot read
  // past the array.
  const std::size_t n = static_cast<std::size_t>(ListAccess::ClampCount(count, array.size()));
  std::unordered_set<int32_t> listed;
  for (std::size_t k = 0; k < n; ++k) {
    listed.insert(array[k]);
    if (RoamInUse(array[k])) members.push_back(RoamChannelItem(array[k]));
  }
  // The set makes each membership test a quick lookup instead of a search through the member rows.
  for (int32_t r = 0; r < static_cast<int32_t>(Codeplug::WanderCHs(Data).size()); ++r)
    if (RoamInUse(r) && !listed.count(r)) available.push_back(RoamChannelItem(r));
}

}  // namespace Mod_Show_CBL
