/*
 * Tests whether required lists have an entry in use and tidies the member lists of zones and scan
 * lists. Both work directly on the live data, and the tidying rewrites members and counts in
 * place.
 */
#include "lists/list_checks.h"

#include <algorithm>
#include <bitset>

#include "model/codeplug_access.h"
#include "model/lang.h"
#include "model/records/contact.h"
#include "model/records/lists.h"

namespace Mod_Check_List {

namespace {

template <class R, std::size_t N>
bool NoneInUse(const std::array<R, N>& list) {
  return std::none_of(list.begin(), list.end(), [](const R& r) { return r.Valid > 0; });
}

}  // namespace

bool IsRadioIdListEmpty() { return NoneInUse(Codeplug::Persons(Data)); }
bool IsContactListEmpty() { return NoneInUse(Codeplug::Contacts(Data)); }
bool IsZoneListEmpty() { return NoneInUse(Codeplug::Zones(Data)); }
bool IsRoamZoneListEmpty() { return NoneInUse(Codeplug::RomaZones(Data)); }

std::string EmptyRequiredListMessage() {
  struct Check {
    bool (*empty)();
    int32_t title;
  };
  static constexpr Check kChecks[] = {
      {IsRadioIdListEmpty, 12001}, {IsContactListEmpty, 12005}, {IsZoneListEmpty, 12002}, {IsRoamZoneListEmpty, 12006}};
  // The order of the table decides which title is reported: with contacts and zones both empty,
  // only 12005 appears.
  for (const Check& c : kChecks)
    if (c.empty()) return ModFunLang::GetLangText(c.title, "OTHER") + " " + ModFunLang::GetLangText(99125, "OTHER");
  return {};
}

// With limit 4002, a count of 5 over 7, -1, 7, 3, 9000 becomes 7, 3, -1, -1, -1 and a count of 2.
void CompactMemberList(int16_t& count, std::span<int16_t> members, int limit) {
  if (count < 0) count = 0;
  if (static_cast<std::size_t>(count) > members.size()) count = static_cast<int16_t>(members.size());
  const std::size_t n = static_cast<std::size_t>(count);
  if (limit < 0) limit = 0;

  // One pass: keep the first occurrence of every valid member, in order.
  std::bitset<std::numeric_limits<int16_t>::max() + 1> seen;
  std::size_t kept = 0;
  bool hadEmpty = false;
  for (std::size_t p = 0; p < n; ++p) {
    const int16_t m = members[p];
    // The range tests must come first: a negative value cast to size_t would lie outside the
    // bitset, and test would throw.
    if (m < 0 || m >= limit || seen.test(static_cast<std::size_t>(m))) {
      hadEmpty = true;
      continue;
    }
    seen.set(static_cast<std::size_t>(m));
    // kept never exceeds p, so this write cannot overwrite a member still to be read.
    members[kept++] = m;
  }
  for (std::size_t p = kept; p < n; ++p) members[p] = -1;
  // Without a gap kept equals n, so count is already right.
  if (hadEmpty) count = static_cast<int16_t>(kept);
}

// A member only has to be a valid slot number; whether that channel is in use is not checked.
void RemoveDuplicateMembers() {
  const int channels = static_cast<int>(kChannelSlots);
  for (Zone& z : Codeplug::Zones(Data))
    if (z.Valid > 0) CompactMemberList(z.CH_Count, std::span<int16_t>(z.CH_Index), channels);
  for (ScanList& s : Codeplug::Scans(Data))
    if (s.Valid > 0) CompactMemberList(s.CH_Count, std::span<int16_t>(s.CH_Index), channels);
}

}  // namespace Mod_Check_List
