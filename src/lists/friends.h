#pragma once
// Friends of the digital contact database: the one test of what a friend is, and the
// operations that the file writer, the .dcf export, the DMR ID list import and the friends
// dialog share. A friend is an entry in use, a private call, with MyFriend not 0.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "model/records/contact.h"

struct CodeplugData;

namespace Mod_Friend {

// One friend as the friends list holds it (memory only).
struct FriendEntry {
  int16_t Used = 0;         // 1 a filled entry
  int32_t Index = 0;        // 0-based index in the database
  std::u16string Name;      // cleaned
  int32_t Code = 0;
  std::u16string CallSign;  // cleaned
};

// The most rows the friends dialog lists.
inline constexpr int32_t kMaxListedFriends = 1000;

// The friends found by the last Build_Friend_List, in database index order.
extern int32_t FriendCount;
extern std::vector<FriendEntry> FriendList;
// The hit of the last search of the friends dialog.
extern FriendEntry FriendSearchResult;

// The friend test, everywhere.
inline bool IsFriend(const Contact& c) { return c.Valid > 0 && c.Call_Type == 0 && c.MyFriend != 0; }

// fn(index) for every friend of a set's database below `below`, in index order; only the
// entries that hold storage are visited.
template <class Fn>
void ForEachFriend(const CodeplugData& d, std::size_t below, Fn&& fn);
// The friends of the file image's database (what the file writer writes), or of a set's
// database below `below` (the .dcf export, whose layout ends earlier).
int32_t Count_Friends();
int32_t Count_Friends(const CodeplugData& d, std::size_t below);
// fn(index) for every friend of the file image's database, in index order.
template <class Fn>
void ForEachFileFriend(Fn&& fn);

// FriendList and FriendCount from the live database.
void Build_Friend_List();
// Every friend mark of the live database cleared, then the private entries in use whose
// cleaned name, number and cleaned callsign equal those of an entry of FriendList marked:
// friends survive a re-import of the database, also at another index.
void Restore_Friend_Flags();

// A number filter that is a number, as a value; any other text filters nothing.
struct FriendFilter {
  FriendFilter(std::string_view number, std::string_view name, std::string_view callSign);
  bool hasNumber = false;
  double number = 0;
  std::u16string name;      // empty: any
  std::u16string callSign;  // empty: any
  // True when no filter would filter (the search has nothing to look for).
  bool Empty() const { return !hasNumber && name.empty() && callSign.empty(); }
};
// Whole texts compared ignoring letter case; a non-numeric number filter is ignored.
bool IsFriendMatch(int32_t code, std::u16string_view name, std::u16string_view callSign, const FriendFilter& f);
bool IsFriendMatch(int32_t code, std::string_view name, std::string_view callSign, std::string_view numberFilter,
                   std::string_view nameFilter, std::string_view callSignFilter);
// The first private entry in use of the live database that matches and whose index is not
// in `listed` becomes FriendSearchResult (Used 1), result 1; none: Used 0, result 0.
int16_t FindFriendCandidate(const FriendFilter& f, const std::unordered_set<int32_t>& listed);

}  // namespace Mod_Friend

// ---- template ----
#include "model/records/fwd.h"
#include "model/rx_contacts.h"

template <class Fn>
void Mod_Friend::ForEachFriend(const CodeplugData& d, std::size_t below, Fn&& fn) {
  Codeplug::RX_Contacts(d).ForEachChunk([&](std::size_t first, std::size_t n, const Contact* recs) {
    for (std::size_t k = 0; k < n && first + k < below; ++k)
      if (IsFriend(recs[k])) fn(static_cast<int32_t>(first + k));
  });
}

template <class Fn>
void Mod_Friend::ForEachFileFriend(Fn&& fn) {
  ForEachFriend(FileData, kRxContacts, fn);
}
