/*
 * Moves entries between an available list and a member list and converts the members to and from a
 * record's slot array. FillAll or FillFromSlots splits the entries in use between the two lists;
 * CommandIn, CommandOut and Command_Order then rearrange them, and Store writes the members back.
 * Rows carry 1-based entry numbers while slots are 0-based, so the shift by one happens in
 * FillFromSlots and Store. Each change of rows raises the list's rev, and the current position is
 * adjusted along with the rows.
 */
#include "editors/core/member_panel.h"

#include <algorithm>

#include "lists/value_text.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/records/channel.h"
#include "model/records/lists.h"
#include "platform/numfmt.h"
#include "platform/ui.h"

namespace MemberPanel {

std::string Row::SortText() const { return NumFmt::Format(n, "0000"); }

void List::Clear() {
  rows.clear();
  current = -1;
  ++rev;
}

int List::Find(int32_t n) const {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].n == n) return static_cast<int>(i);
  return -1;
}

void List::SelectOnly(std::span<const int> positions) {
  for (Row& r : rows) r.selected = false;
  for (int p : positions)
    if (p >= 0 && p < Count()) rows[static_cast<std::size_t>(p)].selected = true;
}

void List::SortOnce(bool byName) {
  // The current row is remembered by entry number, because its position changes in the sort. The
  // selection needs no such care, as the flag travels inside the row.
  const int32_t currentN = current >= 0 && current < Count() ? rows[static_cast<std::size_t>(current)].n : -1;
  if (byName)
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.name < b.name; });
  else
    // The "0000" sort texts of numbers below 10000 order as the numbers do.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.n < b.n; });
  // From here on CommandOut puts a returning row at the end of this list instead of at its place
  // by number.
  keptSorted = false;
  current = currentN >= 0 ? Find(currentN) : -1;
  ++rev;
}

Panel::Panel(int capacity, Source source) : Capacity(capacity), From(source) {}

int Panel::EntryCount() const {
  return From == Source::Channels ? 4000 : static_cast<int>(Codeplug::WanderCHs(Data).size());
}

// The range check comes first because n - 1 indexes the record array; numbers such as 0 simply
// count as not in use.
bool Panel::InUse(int32_t n) const {
  if (n < 1 || n > EntryCount()) return false;
  const auto i = static_cast<std::size_t>(n - 1);
  return From == Source::Channels ? Codeplug::CHs(Data)[i].Valid > 0 : Codeplug::WanderCHs(Data)[i].Valid > 0;
}

std::string Panel::EntryName(int32_t n) const {
  if (n < 1 || n > EntryCount()) return {};
  const auto i = static_cast<std::size_t>(n - 1);
  return From == Source::Channels ? ModShowFreFun::RTrimNul(Codeplug::CHs(Data)[i].Name)
                                  : ModShowFreFun::RTrimNul(Codeplug::WanderCHs(Data)[i].WCName);
}

// member is indexed by the entry number itself, so it needs EntryCount() + 1 elements, with
// element 0 unused.
void Panel::AddAvailableExcept(const std::vector<bool>& member) {
  Available.Clear();
  Available.rows.reserve(static_cast<std::size_t>(EntryCount()));
  for (int32_t n = 1; n <= EntryCount(); ++n)
    if (!member[static_cast<std::size_t>(n)] && InUse(n)) Available.rows.push_back({n, EntryName(n), {}, false});
  // Rows coming back take their place by number until a sort button was used.
  Available.keptSorted = true;
}

void Panel::FillAll() {
  Members.Clear();
  AddAvailableExcept(std::vector<bool>(static_cast<std::size_t>(EntryCount()) + 1, false));
}

void Panel::FillFromSlots(int count, std::span<const int16_t> slots) {
  Members.Clear();
  std::vector<bool> member(static_cast<std::size_t>(EntryCount()) + 1, false);
  // A negative count gives no members, and a count beyond the slots stops at their end.
  const int last = std::clamp(std::min(count, Capacity), 0, static_cast<int>(slots.size()));
  for (int i = 0; i < last; ++i) {
    const int32_t n = slots[static_cast<std::size_t>(i)] + 1;
    // An empty slot of -1 becomes entry 0 and is dropped here. With count 3 and slots 4, 4, -1,
    // only entry 5 becomes a member, once.
    if (n < 1 || n > EntryCount() || member[static_cast<std::size_t>(n)] || !InUse(n)) continue;
    member[static_cast<std::size_t>(n)] = true;
    Members.rows.push_back({n, EntryName(n), {}, false});
  }
  AddAvailableExcept(member);
}

bool Panel::CommandIn() {
  if (Available.current < 0 || Available.current >= Available.Count()) {
    UI::MsgBox(Mod_Edit::OtherText(99002), UI::Buttons::OK);
    return false;
  }
  // With 62 members of 64 and five rows selected, the first two move and the other three stay
  // available and selected.
  int free = Capacity - Members.Count();
  if (free < 1) return false;
  std::vector<bool> marked(Available.rows.size(), false);
  int markedCount = 0;
  for (std::size_t i = 0; i < Available.rows.size() && free > 0; ++i)
    if (Available.rows[i].selected) {
      marked[i] = true;
      ++markedCount;
      --free;
    }
  if (markedCount == 0) return false;
  // The current row moves off the rows that leave: to the next one staying below it, else
  // the first one staying from the top; when none stays it leaves with them.
  int current = Available.current;
  if (marked[static_cast<std::size_t>(current)]) {
    int next = -1;
    for (int i = current + 1; i < Available.Count() && next < 0; ++i)
      if (!marked[static_cast<std::size_t>(i)]) next = i;
    for (int i = 0; i < Available.Count() && next < 0; ++i)
      if (!marked[static_cast<std::size_t>(i)]) next = i;
    current = next;
  }
  // The remaining rows are closed up in place. kept never exceeds i, so no unread row is
  // overwritten. With five rows, rows 1 and 2 leaving and row 1 current, row 3 becomes current and
  // ends at position 1.
  std::size_t kept = 0;
  int newCurrent = -1;
  for (std::size_t i = 0; i < Available.rows.size(); ++i) {
    Row& r = Available.rows[i];
    if (marked[i]) {
      Members.rows.push_back({r.n, r.name, {}, false});
      continue;
    }
    if (static_cast<int>(i) == current) newCurrent = static_cast<int>(kept);
    if (kept != i) Available.rows[kept] = std::move(r);
    ++kept;
  }
  Available.rows.resize(kept);
  Available.current = newCurrent;
  ++Available.rev;
  ++Members.rev;
  return true;
}

bool Panel::CommandOut() {
  const int cur = Members.current;
  if (cur < 0 || cur >= Members.Count()) {
    UI::MsgBox(Mod_Edit::OtherText(99003), UI::Buttons::OK);
    return false;
  }
  // The row is copied first, since the erase below destroys the original.
  Row back{Members.rows[static_cast<std::size_t>(cur)].n, Members.rows[static_cast<std::size_t>(cur)].name, {}, false};
  auto at = Available.rows.end();
  if (Available.keptSorted)
    at = std::lower_bound(Available.rows.begin(), Available.rows.end(), back.n,
                          [](const Row& r, int32_t n) { return r.n < n; });
  // The position is taken before the insert, which invalidates the iterator. A current row at or
  // after it then shifts down by one to stay the same entry.
  const int pos = static_cast<int>(at - Available.rows.begin());
  Available.rows.insert(at, std::move(back));
  if (Available.current >= pos) ++Available.current;
  ++Available.rev;

  const int n = Members.Count();
  int next = -1;  // position after the removal
  // The row below slides into the freed position and becomes current. After the last row leaves,
  // the first becomes current, or none when the list is now empty.
  if (cur + 1 < n) next = cur;
  else if (n >= 2) next = 0;
  Members.rows.erase(Members.rows.begin() + cur);
  Members.current = next;
  ++Members.rev;
  return true;
}

// Both positions must be valid; Command_Order checks them before calling.
void Panel::MoveUpDown(int from, int to) {
  // Every member carries its position; the two rows exchange theirs and the list is
  // ordered by position once.
  for (std::size_t i = 0; i < Members.rows.size(); ++i)
    Members.rows[i].pos = NumFmt::Format(static_cast<double>(i + 1), "0000");
  auto& a = Members.rows[static_cast<std::size_t>(from)];
  auto& b = Members.rows[static_cast<std::size_t>(to)];
  // Swapping the cells and then the whole rows leaves the numbering ascending: moving row 3 up
  // puts it second, showing "0002", while its neighbour shows "0003".
  std::swap(a.pos, b.pos);
  std::swap(a, b);
  Members.current = to;
  ++Members.rev;
}

void Panel::Command_Order(int i) {
  switch (i) {
    case 0: Members.SortOnce(false); break;
    case 1: Members.SortOnce(true); break;
    case 4: Available.SortOnce(false); break;
    case 5: Available.SortOnce(true); break;
    case 2:
    case 3: {
      const int cur = Members.current;
      if (cur < 0 || cur >= Members.Count()) {
        UI::MsgBox(Mod_Edit::OtherText(99002), UI::Buttons::OK);
        return;
      }
      // Up on the first member and Down on the last do nothing and show no message.
      if (i == 2 && cur > 0) MoveUpDown(cur, cur - 1);
      if (i == 3 && cur + 1 < Members.Count()) MoveUpDown(cur, cur + 1);
      break;
    }
    default: break;
  }
}

// Members 5 and 9 give count 2 and slots 4, 8, -1 and so on; the unused slots are overwritten so
// that no earlier member remains in them.
void Panel::Store(int16_t& count, std::span<int16_t> slots) const {
  const int n = std::min({Members.Count(), Capacity, static_cast<int>(slots.size())});
  count = static_cast<int16_t>(n);
  for (std::size_t i = 0; i < slots.size(); ++i)
    slots[i] = static_cast<int>(i) < n ? static_cast<int16_t>(Members.rows[i].n - 1) : int16_t{-1};
}

}  // namespace MemberPanel
