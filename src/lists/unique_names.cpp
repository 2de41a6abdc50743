#include "lists/unique_names.h"

#include <string>
#include <vector>

#include "lists/grid_labels.h"
#include "lists/list_access.h"
#include "lists/list_kinds.h"
#include "model/codeplug_sets.h"
#include "model/conversions.h"
#include "platform/codepage.h"
#include "platform/utf.h"

namespace Mod_Batch {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Bytes the text takes in the system's ANSI code page (a double-byte character counts two).
std::size_t ByteWidth(std::u16string_view t) {
  bool ascii = true;
  for (char16_t c : t)
    if (c >= 0x80) {
      ascii = false;
      break;
    }
  if (ascii) return t.size();
  return CodePage::ByteCount(Utf::ToU8(t), ModShowFreFun::SystemCodePage());
}

// Drops the first character (a surrogate pair counts as one character).
void DropFirstChar(std::u16string& t) {
  if (t.empty()) return;
  const bool pair = t.size() >= 2 && t[0] >= 0xD800 && t[0] <= 0xDBFF && t[1] >= 0xDC00 && t[1] <= 0xDFFF;
  t.erase(0, pair ? 2 : 1);
}

// A set of names held as views into the records: open addressing in one array, no
// allocation per name.
class NameTable {
 public:
  explicit NameTable(const std::vector<std::u16string_view>& names) {
    std::size_t cap = 16;
    while (cap < names.size() * 2) cap *= 2;
    slots_.assign(cap, std::u16string_view());
    mask_ = cap - 1;
    for (std::u16string_view n : names) {
      std::size_t h = Hash(n) & mask_;
      while (slots_[h].data() != nullptr && slots_[h] != n) h = (h + 1) & mask_;
      slots_[h] = n;
    }
  }
  bool Contains(std::u16string_view n) const {
    for (std::size_t h = Hash(n) & mask_; slots_[h].data() != nullptr; h = (h + 1) & mask_)
      if (slots_[h] == n) return true;
    return false;
  }

 private:
  static std::size_t Hash(std::u16string_view n) {
    uint64_t h = 1469598103934665603ull;
    for (char16_t c : n) h = (h ^ static_cast<uint64_t>(c)) * 1099511628211ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
  std::vector<std::u16string_view> slots_;
  std::size_t mask_ = 0;
};

}  // namespace

std::u16string MakeUniqueName(int kind, int32_t index, std::u16string_view name, int16_t width) {
  std::u16string t(ModShowFreFun::RTrimNulView(name));
  // A free name needs no further work and no set: one pass over the list.
  if (!ListAccess::IsNameTaken(kind, false, index, t)) return t;

  // Only the names that a candidate can equal are gathered, once, into one flat table; each
  // candidate then costs one lookup. Every candidate after the first has one of two shapes:
  // all digits (once the counter has eaten the whole name), or the name (with 1 appended
  // when it did not end in a digit) less its first s characters, same length, its end
  // replaced by the counter. A candidate never takes more bytes than two per character of
  // that shorter name (one per ASCII character), so the leading drops stop once that count
  // fits the width, which bounds s (one more for a pair of UTF-16 units dropped at once).
  const std::size_t w = width < 0 ? 0 : static_cast<std::size_t>(width);
  std::u16string base = t;
  if (base.empty() || !IsDigit(base.back())) base.push_back(u'1');
  std::size_t maxDrop = 0;   // in code units
  {
    std::size_t upper = 0;
    for (char16_t c : base) upper += c < 0x80 ? 1 : 2;
    while (maxDrop < base.size() && upper > w) upper -= base[maxDrop++] < 0x80 ? 1 : 2;
    ++maxDrop;
  }
  const std::u16string_view baseView(base);
  const auto mayMatch = [&](std::u16string_view n) {
    if (n.empty() || !IsDigit(n.back())) return false;
    std::size_t p = n.size();
    while (p > 0 && IsDigit(n[p - 1])) --p;
    if (p == 0) return true;   // all digits
    if (n.size() > base.size() || base.size() - n.size() > maxDrop) return false;
    // The part before the trailing digits is where the candidate still holds the name.
    return baseView.substr(base.size() - n.size(), p) == n.substr(0, p);
  };
  std::vector<std::u16string_view> names;
  ListAccess::WalkKindNames(kind, false, [&](int32_t i, std::u16string_view n) {
    if (i != index && mayMatch(n)) names.push_back(n);
    return true;
  });
  const NameTable taken(names);

  int64_t counter = 0;
  std::size_t b = 1;
  for (;;) {
    if (t.empty() || !IsDigit(t.back())) t.push_back(u'1');
    if (ByteWidth(t) > w) DropFirstChar(t);
    ++counter;
    const std::u16string digits = Utf::ToU16(std::to_string(counter));
    if (digits.size() > b) b = digits.size();
    t = (t.size() >= b ? t.substr(0, t.size() - b) : std::u16string()) + digits;
    if (!taken.Contains(t)) return t;
  }
}

std::string MakeUniqueName(int kind, int32_t index, std::string_view name, int16_t width) {
  const std::u16string u = Utf::ToU16(name);
  return Utf::ToU8(MakeUniqueName(kind, index, std::u16string_view(u), width));
}

void MakeNameUnique(int kind, std::string& name, int32_t index, int16_t width) {
  name = MakeUniqueName(kind, index, std::string_view(name), width);
}

std::string DefaultChannelName(int32_t index) { return MakeUniqueName(ListKinds::Channels, index, "Channel 1", 16); }
std::string DefaultRadioIdName(int32_t index) { return MakeUniqueName(ListKinds::RadioIds, index, "Radio 1", 26); }
std::string DefaultZoneName(int32_t index) { return MakeUniqueName(ListKinds::Zones, index, "Zone 1", 16); }
std::string DefaultScanListName(int32_t index) { return MakeUniqueName(ListKinds::ScanLists, index, "Scan List 1", 16); }
std::string DefaultContactName(int32_t index) {
  const int kind = Mod_Edit::CurListKind == ListKinds::ContactDb ? ListKinds::ContactDb : ListKinds::Contacts;
  return MakeUniqueName(kind, index, "Contact 1", 16);
}
std::string DefaultRoamZoneName(int32_t index) { return MakeUniqueName(ListKinds::RoamZones, index, "Roam Zone 1", 16); }
std::string DefaultGroupListName(int32_t index) { return MakeUniqueName(ListKinds::GroupLists, index, "Group List 1", 16); }
std::string DefaultRoamChannelName(int32_t index) {
  return MakeUniqueName(ListKinds::RoamChannels, index, "Roam Channel 1", 16);
}

}  // namespace Mod_Batch
