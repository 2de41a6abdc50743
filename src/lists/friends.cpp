/*
 * Counts, remembers, restores and searches friends in the contact database. To carry the marks
 * over an import, `Build_Friend_List` has to run before the database is replaced and
 * `Restore_Friend_Flags` after it; the two share `FriendCount` and `FriendList`. Entries are
 * recognised again by exact name, number and callsign, whereas the search ignores letter case.
 * Counting without arguments looks at the file image, while building, restoring and searching use
 * the live data.
 */
#include "lists/friends.h"

#include <algorithm>
#include <utility>

#include "model/conversions.h"
#include "model/rx_contacts.h"
#include "platform/numfmt.h"
#include "platform/utf.h"

namespace Mod_Friend {

// This count decides how much of `FriendList` is valid; the vector's own size can be left over
// from an earlier build.
int32_t FriendCount = 0;
std::vector<FriendEntry> FriendList;
FriendEntry FriendSearchResult;

namespace {

std::u16string_view Clean(std::u16string_view raw) { return ModShowFreFun::RTrimNulView(raw); }

// Simple case folding of the letters people type in names and callsigns: ASCII, Latin-1,
// Greek and Cyrillic capitals to their small letters.
char16_t Fold(char16_t c) {
  if (c < 0x80) return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
  // The excluded codes 0xD7 and 0x3A2 lie inside the ranges but are not capital letters.
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
    return static_cast<char16_t>(c + 32);
  // This Cyrillic block lies 80 below its small letters: 0x401 becomes 0x451.
  if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 80);
  return c;
}

bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b) {
  // Folding maps one character to one character, so texts of different length can never be equal.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && Fold(a[i]) != Fold(b[i])) return false;
  return true;
}

// One key per name, number and callsign: the three exact texts, set apart by a character
// that no cleaned text holds.
std::u16string FriendKey(std::u16string_view name, int32_t code, std::u16string_view callSign) {
  std::u16string k;
  // The 14 covers the two separators and the up to 11 characters of a 32-bit number with its sign.
  k.reserve(name.size() + callSign.size() + 14);
  k.append(name);
  k.push_back(u'\0');
  k.append(callSign);
  k.push_back(u'\0');
  for (char c : std::to_string(code)) k.push_back(static_cast<char16_t>(c));
  return k;
}

}  // namespace

int32_t Count_Friends() { return Count_Friends(FileData, kRxContacts); }

int32_t Count_Friends(const CodeplugData& d, std::size_t below) {
  int32_t n = 0;
  ForEachFriend(d, below, [&](int32_t) { ++n; });
  return n;
}

void Build_Friend_List() {
  std::vector<FriendEntry> list;
  Codeplug::RX_Contacts(Data).ForEachChunk([&](std::size_t first, std::size_t n, const Contact* recs) {
    for (std::size_t k = 0; k < n; ++k) {
      const Contact& c = recs[k];
      if (!IsFriend(c)) continue;
      list.push_back({1, static_cast<int32_t>(first + k), std::u16string(Clean(c.Name.raw())), c.Code,
                      std::u16string(Clean(c.CallSign.raw()))});
    }
  });
  FriendCount = static_cast<int32_t>(list.size());
  // With no friend the old list stays, unused.
  if (FriendCount > 0) FriendList = std::move(list);
}

void Restore_Friend_Flags() {
  std::unordered_set<std::u16string> friends;
  if (FriendCount > 0) {
    // Taking the smaller number keeps the loop inside the vector should count and list disagree.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(FriendCount), FriendList.size());
    friends.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i)
      if (FriendList[i].Used > 0) friends.insert(FriendKey(FriendList[i].Name, FriendList[i].Code, FriendList[i].CallSign));
  }
  // Collect first, write after: a write may give the list a private copy of a chunk.
  std::vector<std::pair<std::size_t, uint8_t>> changes;
  std::u16string key;
  Codeplug::RX_Contacts(Data).ForEachChunk([&](std::size_t first, std::size_t n, const Contact* recs) {
    for (std::size_t k = 0; k < n; ++k) {
      const Contact& c = recs[k];
      // Starting from 0 also clears marks on entries that are unused or not private calls; with no
      // remembered friends every visited mark is cleared.
      uint8_t mark = 0;
      if (!friends.empty() && c.Valid > 0 && c.Call_Type == 0) {
        key = FriendKey(Clean(c.Name.raw()), c.Code, Clean(c.CallSign.raw()));
        if (friends.count(key)) mark = 1;
      }
      // Only differing marks are noted, so chunks without a change are not opened for writing. A
      // friend whose mark is another non-zero value is set to 1.
      if (c.MyFriend != mark) changes.emplace_back(first + k, mark);
    }
  });
  for (auto [i, mark] : changes) Codeplug::RX_Contacts(Data).Mutable(i).MyFriend = mark;
}

FriendFilter::FriendFilter(std::string_view number, std::string_view nm, std::string_view cs)
    : name(ModShowFreFun::RTrimNul(std::u16string_view(Utf::ToU16(nm)))),
      callSign(ModShowFreFun::RTrimNul(std::u16string_view(Utf::ToU16(cs)))) {
  const std::string n = ModShowFreFun::RTrimNul(number);
  if (NumFmt::IsNumeric(n)) {
    if (const auto v = NumFmt::ParseNumber(n)) {
      // The parameter `number` hides the member of the same name, hence `this->` in the assignment
      // below.
      hasNumber = true;
      this->number = *v;
    }
  }
}

bool IsFriendMatch(int32_t code, std::u16string_view name, std::u16string_view callSign, const FriendFilter& f) {
  // A 32-bit number fits a double exactly, so this equality is reliable; a filter such as 1.5
  // matches no entry.
  if (f.hasNumber && f.number != static_cast<double>(code)) return false;
  if (!f.name.empty() && !EqualIgnoringCase(f.name, name)) return false;
  return f.callSign.empty() || EqualIgnoringCase(f.callSign, callSign);
}

// Builds the filter anew on each call; a loop over many contacts should make one `FriendFilter`
// and use the other overload, as `FindFriendCandidate` does.
bool IsFriendMatch(int32_t code, std::string_view name, std::string_view callSign, std::string_view numberFilter,
                   std::string_view nameFilter, std::string_view callSignFilter) {
  const std::u16string n = Utf::ToU16(name), c = Utf::ToU16(callSign);
  return IsFriendMatch(code, std::u16string_view(n), std::u16string_view(c),
                       FriendFilter(numberFilter, nameFilter, callSignFilter));
}

int16_t FindFriendCandidate(const FriendFilter& f, const std::unordered_set<int32_t>& listed) {
  // Only `Used` is reset, so after a failed search the other fields still hold the previous hit.
  FriendSearchResult.Used = 0;
  int32_t hit = -1;
  Codeplug::RX_Contacts(Data).ForEachChunk([&](std::size_t first, std::size_t n, const Contact* recs) {
    // Returning from the lambda ends just the current chunk, so later chunks have to be skipped
    // here to keep the first hit.
    if (hit >= 0) return;
    for (std::size_t k = 0; k < n; ++k) {
      const Contact& c = recs[k];
      if (c.Valid < 1 || c.Call_Type != 0) continue;
      if (!IsFriendMatch(c.Code, Clean(c.Name.raw()), Clean(c.CallSign.raw()), f)) continue;
      // Passing over listed entries lets a repeated search with the same filter move on to the
      // next match once the caller has added the last hit to `listed`.
      if (listed.count(static_cast<int32_t>(first + k))) continue;
      hit = static_cast<int32_t>(first + k);
      return;
    }
  });
  if (hit < 0) return 0;
  const Contact& c = Codeplug::RX_Contacts(Data).Get(static_cast<std::size_t>(hit));
  FriendSearchResult = {1, hit, std::u16string(Clean(c.Name.raw())), c.Code, std::u16string(Clean(c.CallSign.raw()))};
  return 1;
}

}  // namespace Mod_Friend
