/*
 * Counts the used records of each table, and spreads records packed at the front of a table back
 * to the places their IDs name. RecordCounts joins the two halves: the restore takes each count as
 * the number of packed records, so the counts must be right before it runs. All tables are checked
 * before the first one is moved, so a refusal leaves the data as it was.
 */
#include "model/optimization.h"

#include <span>
#include <type_traits>
#include <utility>

#include "model/codeplug.h"

namespace Mod_File_Optimization {

// Shared state, indexed by the table numbers of WithTable, with entry 17 for the 2-tone decode
// entries.
std::array<int32_t, 100> RecordCounts{};

namespace {

// Calls f with the array of table t (0 .. 16) of the set.
template <class Set, class F>
void WithTable(Set& d, int t, F&& f) {
  // These numbers also index RecordCounts and TableCapacity, so the three must keep the same
  // order.
  switch (t) {
    case 0: f(d.CHs); break;
    case 1: f(d.Persons); break;
    case 2: f(d.Zones); break;
    case 3: f(d.Scans); break;
    case 4: f(d.CBs); break;
    case 5: f(d.Contacts); break;
    case 6: f(d.RX_Contacts); break;
    case 7: f(d.List44A); break;
    case 8: f(d.List44B); break;
    case 9: f(d.List44C); break;
    case 10: f(d.SMS9); break;
    case 11: f(d.SMS10); break;
    case 12: f(d.SMS11); break;
    case 13: f(d.PreSMSs); break;
    case 14: f(d.FMs); break;
    case 15: f(d.List52); break;
    case 16: f(d.GCalls); break;
    default: break;
  }
}

// Entries without storage (database contacts) are free and never counted.
template <class List>
int32_t CountValid(const List& list, std::size_t end) {
  int32_t n = 0;
  for (std::size_t i = 0; i < end && i < list.size(); ++i)
    if (const auto* r = StoredEntry(list, i); r && r->Valid > 0) ++n;
  return n;
}

// The position is the index of the packed record at fault, or -1 when the count itself is wrong.
RestoreResult Fail(int t, int32_t position, std::string message) {
  RestoreResult r;
  r.ok = false;
  r.table = t;
  r.position = position;
  r.message = std::move(message);
  return r;
}

// Checks that the first n records of a table can be placed by their IDs without any record
// overwriting another one that is still to be placed or that stays.
template <class List>
RestoreResult CheckTable(const List& list, int t, int32_t n) {
  const std::size_t N = list.size();
  const std::string table = "table " + std::to_string(t);
  if (n < 0 || static_cast<std::size_t>(n) > N)
    return Fail(t, -1, table + ": " + std::to_string(n) + " records for " + std::to_string(N) + " places");
  int64_t lastDest = -1;
  for (int32_t i = 0; i < n; ++i) {
    const int64_t id = list[static_cast<std::size_t>(i)].ID;
    if (id <= 0) continue;
    const int64_t dest = id - 1;
    if (dest >= static_cast<int64_t>(N))
      return Fail(t, i, table + ": record number " + std::to_string(id) + " beyond its " + std::to_string(N) + " places");
    // RestoreTable moves from the last record to the first, which works only if no record moves
    // down and no two share a place. IDs 1, 4, 3 fail at the third record: its place 2 is not
    // above the previous place 3.
    if (dest < i || dest <= lastDest)
      return Fail(t, i, table + ": record number " + std::to_string(id) + " out of ascending order");
    lastDest = dest;
  }
  // A record without a number stays where it is: no other record may be placed on it. Both
  // the places taken (ascending) and the records that stay (ascending) are walked once.
  int32_t a = 0, b = 0;
  const auto nextPlaced = [&](int32_t i) {
    while (i < n && list[static_cast<std::size_t>(i)].ID <= 0) ++i;
    return i;
  };
  const auto nextStaying = [&](int32_t i) {
    while (i < n && list[static_cast<std::size_t>(i)].ID > 0) ++i;
    return i;
  };
  a = nextPlaced(0);
  b = nextStaying(0);
  // The side that is behind advances, so one pass finds any clash. With IDs 2, 0 the first record
  // wants place 1, where the second one stays, and the table is refused.
  while (a < n && b < n) {
    const int64_t dest = static_cast<int64_t>(list[static_cast<std::size_t>(a)].ID) - 1;
    if (dest == b) return Fail(t, a, table + ": record number " + std::to_string(dest + 1) + " taken by a record without number");
    if (dest < b) a = nextPlaced(a + 1);
    else b = nextStaying(b + 1);
  }
  return {};
}

template <class List, class Companion>
void RestoreTable(List& list, int32_t n, Companion* ext) {
  using Rec = typename List::value_type;
  using IdType = decltype(Rec::ID);
  const std::size_t N = list.size();
  const List& read = list;
  // Whatever lies behind the packed records is freed first, before the moves below put records
  // there.
  for (std::size_t i = static_cast<std::size_t>(n); i < N; ++i)
    if (const Rec* r = StoredEntry(list, i); r && r->Valid != 0) list[i].Valid = 0;
  // Going backwards, each target is either free or already vacated. IDs 1, 3, 4 move the third
  // record to place 3, then the second to place 2, and leave place 1 free.
  for (int32_t i = n - 1; i >= 0; --i) {
    const std::size_t s = static_cast<std::size_t>(i);
    const int64_t id = read[s].ID;
    if (id > 0 && id - 1 != i) {
      const std::size_t dest = static_cast<std::size_t>(id - 1);
      const Rec moved = read[s];
      list[dest] = moved;
      if (ext) ext[dest] = ext[s];
      // Only Valid is cleared; the other fields stay until a lower record lands here or the
      // numbering below resets the ID.
      list[s].Valid = 0;
    }
  }
  // The record numbers follow the places. Free database entries without storage already
  // carry theirs.
  bool blanksNumbered = false;
  if constexpr (std::is_same_v<List, RxContactList>) blanksNumbered = list.BlankKind() == ContactBlank::kFree;
  for (std::size_t j = 0; j < N; ++j) {
    const Rec* r = StoredEntry(list, j);
    if (!r && blanksNumbered) continue;
    // Entries already numbered correctly are not written again.
    if (!r || r->ID != static_cast<IdType>(j + 1)) list[j].ID = static_cast<IdType>(j + 1);
  }
}

}  // namespace

int32_t TableCapacity(int t) {
  static constexpr int32_t kCap[kCountedTables] = {4002, 250, 250, 250, 128, 10000, 500000, 256, 256,
                                                   256,  100, 100, 100, 100, 101, 50000, 250,    16};
  return t >= 0 && t < kCountedTables ? kCap[t] : 0;
}

int32_t CountUsedRecords(const CodeplugData& d) {
  RecordCounts.fill(0);
  for (int t = 0; t < kRestoredTables; ++t) {
    WithTable(d, t, [&](const auto& list) {
      const std::size_t end = t == 6 ? static_cast<std::size_t>(kDcfRxContacts) : list.size();
      RecordCounts[static_cast<std::size_t>(t)] = CountValid(list, end);
    });
  }
  RecordCounts[17] = CountValid(d.Tone2_Decodes, d.Tone2_Decodes.size());
  // The used database contacts from kDcfRxContacts onwards, which entry 6 leaves out.
  return CountValid(d.RX_Contacts, d.RX_Contacts.size()) - RecordCounts[6];
}

RestoreResult RestoreOptimizedData(CodeplugData& d) {
  for (int t = 0; t < kRestoredTables; ++t) {
    RestoreResult r;
    WithTable(d, t, [&](const auto& list) { r = CheckTable(list, t, RecordCounts[static_cast<std::size_t>(t)]); });
    if (!r.ok) return r;
  }
  for (int t = 0; t < kRestoredTables; ++t) {
    const int32_t n = RecordCounts[static_cast<std::size_t>(t)];
    // List52 has a companion array whose entries must move along with its records.
    if (t == 15) {
      RestoreTable(d.List52, n, d.List52Ext.data());
      continue;
    }
    WithTable(d, t, [&](auto& list) { RestoreTable(list, n, static_cast<int*>(nullptr)); });
  }
  return {};
}

}  // namespace Mod_File_Optimization
