/*
 * Answers questions about the lists in the shared codeplug Data: how many entries a list has,
 * whether an entry is in use, whether a name or number is still free, and which index belongs to a
 * text or the reverse. Searches by text clean the input, then scan the array from the start,
 * taking a record as present when Valid is above 0. Reads by index go through UsedAt, which gives
 * one "nothing" result for both a free entry and an index outside the array. Contact captions are
 * first split into number and call type, then searched. An index found here holds until its list
 * is edited.
 */
#include "lists/list_kinds.h"

#include <algorithm>
#include <type_traits>

#include "lists/list_access.h"
#include "lists/list_of_kind.h"
#include "lists/value_text.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/lang.h"
#include "platform/numfmt.h"
#include "platform/utf.h"

using ModShowFreFun::RTrimNul;
using ModShowFreFun::RTrimNulView;

namespace ListKinds {

// The list size is read through VisitList, so it follows the array itself; n stays 0 for a kind
// where the callback does not run.
int32_t EntryCount(int kind) {
  int32_t n = 0;
  VisitList(kind, [&](const auto& list) { n = static_cast<int32_t>(list.size()); });
  return n;
}

// The entries of a list without a Valid field (encryption codes and keys, fences, offsets)
// are always there, and none of them counts as in use.
bool IsEntryInUse(int kind, int32_t index) {
  bool used = false;
  VisitList(kind, [&](const auto& list) {
    // The test has to be made at compile time: the callback is instantiated for every list type,
    // and one without a Valid field would not compile in the branch below.
    if constexpr (kMarksUse<std::remove_cvref_t<decltype(list[0])>>)
      used = index >= 0 && static_cast<std::size_t>(index) < list.size() &&
             list[static_cast<std::size_t>(index)].Valid > 0;
  });
  return used;
}

}  // namespace ListKinds

namespace Mod_Show_CBL {

namespace {

// The result is an owned copy, because the cleaned view points into a temporary string that ends
// with this statement.
std::u16string CleanU16(std::string_view utf8) {
  return std::u16string(RTrimNulView(std::u16string_view(Utf::ToU16(utf8))));
}

// From the kept texts: the call type and "none" texts are matched and written for every record
// of a list import or export, where reading the language file each time would cost more than
// the record.
std::string Other(int32_t n) { return Mod_Edit::OtherText(n); }

// The number of an address-book entry: the first Num characters of its cleaned CallID.
std::u16string_view AddressBookNumber(const CommunicationUnit& cb) {
  // Num decides how much of the text counts: with "12345678" and Num 5 the number is "12345". A
  // Num of 0 or less gives an empty number, and one beyond the text length gives the whole text.
  // The result is a view and owns no characters.
  std::u16string_view t = ListAccess::CleanName(cb.CallID);
  const std::size_t n = cb.Num <= 0 ? 0 : static_cast<std::size_t>(cb.Num);
  return t.substr(0, n < t.size() ? n : t.size());
}

// The transmit frequency as the channel grid shows it.
std::string TxFreqText(const ChannelData& ch) { return Mod_Edit::FormatTxFreq(ch.RX_Fre, ch.Dup, ch.Offset_Fre); }

// Index of the first entry in use of the array whose cleaned name is `name`; -1 when none.
template <class Array, class Field>
int32_t FindFirstByName(const Array& arr, Field field, std::u16string_view name) {
  int32_t found = -1;
  // The callback's result steers the walk: true goes on to the next name, false stops it, so with
  // duplicate names the lowest index wins.
  ListAccess::WalkNames(arr, field, [&](int32_t i, std::u16string_view n) {
    if (n != name) return true;
    found = i;
    return false;
  });
  return found;
}

template <class Array>
int32_t FirstInUse(const Array& arr) {
  for (std::size_t i = 0; i < arr.size(); ++i)
    if (arr[i].Valid > 0) return static_cast<int32_t>(i);
  return -1;
}

// Gives the record, or null for a negative index, one past the end or a free entry. Callers can
// therefore pass a stored reference unchecked, including -1 for "none".
template <class Array>
const typename Array::value_type* UsedAt(const Array& arr, int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= arr.size()) return nullptr;
  const auto& r = arr[static_cast<std::size_t>(index)];
  return r.Valid > 0 ? &r : nullptr;
}

// The cleaned name of the entry at `index` when it is in use, else `none`.
template <class Array, class Name>
std::string NameInUse(const Array& arr, int32_t index, Name Array::value_type::*name, std::string_view none = {}) {
  const auto* r = UsedAt(arr, index);
  return r ? RTrimNul(r->*name) : std::string(none);
}

}  // namespace

// The value is written after all three steps have succeeded, so callers may preset a default and
// ignore a failure. A text such as "2.5" is accepted and gives 2, "3.5" gives 4.
bool TextToLong(std::string_view text, int32_t& value) {
  const std::string t = RTrimNul(text);
  if (!NumFmt::IsNumeric(t)) return false;
  const std::optional<double> v = NumFmt::ParseNumber(t);
  if (!v) return false;
  const std::optional<int32_t> n = NumFmt::CLng(*v);
  if (!n) return false;
  value = *n;
  return true;
}

bool IsNameUnique(int32_t index, int kind, std::u16string_view name) {
  return !ListAccess::IsNameTaken(kind, true, index, RTrimNulView(name));
}

bool IsNameUnique(int32_t index, int kind, std::string_view name) {
  const std::u16string u = Utf::ToU16(name);
  return IsNameUnique(index, kind, std::u16string_view(u));
}

// Passing the entry's own index keeps it from colliding with itself when it is saved unchanged; an
// index of -1 tests against the whole list.
bool IsNumberUnique(int32_t index, int kind, std::string_view numberText, int16_t callType) {
  const CodeplugData& d = Data;
  if (kind == ListKinds::AddressBook) {
    // Address-book numbers are compared as text, so "007" and "7" are different numbers here,
    // while the other kinds compare them as equal values.
    const std::u16string t = CleanU16(numberText);
    for (std::size_t i = 0; i < d.CBs.size(); ++i) {
      if (static_cast<int32_t>(i) == index || d.CBs[i].Valid <= 0) continue;
      if (AddressBookNumber(d.CBs[i]) == t) return false;
    }
    return true;
  }
  int32_t n = 0;
  if (!TextToLong(numberText, n)) return false;
  if (kind == ListKinds::RadioIds) {
    for (std::size_t i = 0; i < d.Persons.size(); ++i) {
      if (static_cast<int32_t>(i) == index || d.Persons[i].Valid <= 0) continue;
      if (d.Persons[i].Code == n) return false;
    }
    return true;
  }
  if (kind == ListKinds::Contacts || kind == ListKinds::ContactDb) {
    // A generic lambda, since the two contact lists are reached through the same StoredEnd and
    // StoredEntry calls but need not share a container type.
    const auto taken = [&](const auto& list) {
      const int32_t count = std::min<int32_t>(ListKinds::EntryCount(kind), static_cast<int32_t>(StoredEnd(list)));
      for (int32_t i = 0; i < count; ++i) {
        const Contact* c = StoredEntry(list, static_cast<std::size_t>(i));   // none: a free entry
        if (!c || c->Valid <= 0 || i == index) continue;
        // Number and call type together form the key: Code 91 with type 0 and Code 91 with type 1
        // can both exist.
        if (c->Code == n && c->Call_Type == callType) return true;
      }
      return false;
    };
    return kind == ListKinds::Contacts ? !taken(d.Contacts) : !taken(d.RX_Contacts);
  }
  return true;
}

// The cheap comparisons run first, and the frequency text is built last. Frequencies are compared
// as formatted text, so two channels that look alike in the grid count as equal even if their
// stored fields differ.
bool IsChannelUnique(int32_t index, std::string_view name, const ChannelData& ch) {
  const std::u16string nm = CleanU16(name);
  std::string tx;  // formatted only when another channel matches by name
  const CodeplugData& d = Data;
  for (std::size_t i = 0; i < d.CHs.size(); ++i) {
    const ChannelData& o = d.CHs[i];
    if (static_cast<int32_t>(i) == index || o.Valid <= 0) continue;
    if (ListAccess::CleanName(o.Name) != nm) continue;
    if (o.CC != ch.CC || o.Slot != ch.Slot || o.Call_ID != ch.Call_ID) continue;
    if (tx.empty()) tx = TxFreqText(ch);
    if (TxFreqText(o) == tx) return false;
  }
  return true;
}

int16_t FindScanListByName(std::string_view name, int16_t def) {
  const int32_t i = FindFirstByName(Data.Scans, &ScanList::Name, CleanU16(name));
  return i >= 0 ? static_cast<int16_t>(i) : def;
}

int16_t FindZoneByName(std::string_view name, int16_t def) {
  const int32_t i = FindFirstByName(Data.Zones, &Zone::ZoneName, CleanU16(name));
  return i >= 0 ? static_cast<int16_t>(i) : def;
}

// Unlike the scan list and zone searches, an unknown name falls back to the first radio ID in use;
// def is returned when the whole list is free.
int16_t FindRadioIdByName(std::string_view name, int16_t def) {
  int32_t i = FindFirstByName(Data.Persons, &SelfCodeData::Name, CleanU16(name));
  if (i < 0) i = FirstInUse(Data.Persons);
  return i >= 0 ? static_cast<int16_t>(i) : def;
}

int16_t FindRxGroupListByName(std::string_view name, int16_t def) {
  const int32_t i = FindFirstByName(Data.GCalls, &GCall_List::G_Name, CleanU16(name));
  // The result is one above the array index, matching GetRxGroupListName, which subtracts it
  // again: a list at index 4 is number 5.
  return i >= 0 ? static_cast<int16_t>(i + 1) : def;
}

int16_t FindRoamZoneByName(std::string_view name, int16_t base) {
  const std::u16string nm = CleanU16(name);
  if (nm.empty()) return 0;
  int32_t found = -1;
  ListAccess::WalkNames(Data.RomaZones, &RomaZone::Name, [&](int32_t i, std::u16string_view n) {
    // Returning true for every name keeps the walk going, so a later match overwrites an earlier
    // one. With matches at 2 and 7 and base 1 the result is 8; base 1 also keeps 0 free to mean
    // "none".
    if (n == nm) found = i;
    return true;
  });
  return found >= 0 ? static_cast<int16_t>(base + found) : 0;
}

// A name match with the wrong call type or Code does not end the search, so a later contact of the
// same name can still be found. The useFirst fallback ignores name, type and Code alike.
int32_t FindContactByName(std::string_view name, int32_t def, bool useFirst, int32_t id, int16_t callType) {
  const std::u16string nm = CleanU16(name);
  const auto& a = Data.Contacts;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const Contact& c = a[i];
    if (c.Valid <= 0 || ListAccess::CleanName(c.Name) != nm) continue;
    if (callType >= 0 && c.Call_Type != callType) continue;
    if (id > 0 && c.Code != id) continue;
    return static_cast<int32_t>(i);
  }
  if (useFirst) {
    const int32_t f = FirstInUse(a);
    if (f >= 0) return f;
  }
  return def;
}

// Call type 1 is the group call, so a contact of another type with the same Code is passed over.
int32_t FindGroupContactById(int32_t id) {
  const auto& a = Data.Contacts;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].Valid > 0 && a[i].Code == id && a[i].Call_Type == 1) return static_cast<int32_t>(i);
  return -1;
}

int32_t FindContactByCaption(std::string_view caption) {
  int32_t id = -1;
  int16_t type = -1;
  // Both values come from one caption, such as "91" followed by a blank and a call type text; the
  // contact must match both.
  ParseContactIdType(caption, id, type);
  const auto& a = Data.Contacts;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].Valid > 0 && a[i].Code == id && a[i].Call_Type == type) return static_cast<int32_t>(i);
  return -1;
}

std::string GetZoneName(int32_t index) { return NameInUse(Data.Zones, index, &Zone::ZoneName); }

// The "none" text is a temporary passed as a view; NameInUse copies it into its result before the
// temporary ends.
std::string GetScanListName(int32_t index) { return NameInUse(Data.Scans, index, &ScanList::Name, Other(20089)); }

// Number 0 becomes index -1, which UsedAt rejects, so it shows the same text as a group list that
// is not in use.
std::string GetRxGroupListName(int32_t number) {
  return NameInUse(Data.GCalls, number - 1, &GCall_List::G_Name, Other(20089));
}

std::string GetRadioIdName(int32_t index) { return NameInUse(Data.Persons, index, &SelfCodeData::Name); }

std::string GetRoamChannelName(int32_t index) { return NameInUse(Data.WanderCHs, index, &Wander_Channel::WCName); }

std::string GetRoamZoneName(uint8_t number, std::string_view noneText) {
  // The none text also selects the numbering: without one, number is the array index itself; with
  // one, it counts from 1 and 0 means no zone. Number 3 thus reads index 3 or index 2.
  const int32_t index = noneText.empty() ? number : static_cast<int32_t>(number) - 1;
  return NameInUse(Data.RomaZones, index, &RomaZone::Name, noneText);
}

std::string GetContactName(int32_t index) { return NameInUse(Data.Contacts, index, &Contact::Name); }

// Gives -1 when the contact is free or the index is outside the list, so the result needs a check
// before use as an ID.
int32_t GetContactId(int32_t index) {
  const Contact* c = UsedAt(Data.Contacts, index);
  return c ? c->Code : -1;
}

int16_t GetContactCallType(int32_t index) {
  const Contact* c = UsedAt(Data.Contacts, index);
  return c ? c->Call_Type : static_cast<int16_t>(-1);
}

std::string GetContactCallTypeText(int32_t index) {
  const Contact* c = UsedAt(Data.Contacts, index);
  return c ? GetCallTypeText(c->Call_Type) : std::string();
}

std::string GetCallTypeText(int callType) {
  if (callType < 0 || callType > 2) return std::string();
  return Other(20550 + callType);
}

// Inverse of GetCallTypeText: it compares with the texts 20550 to 20552 of the current language,
// so a caption written in another language gives -1.
int16_t CallTypeFromText(std::string_view text) {
  const std::string t = RTrimNul(text);
  for (int16_t k = 0; k <= 2; ++k)
    if (t == Other(20550 + k)) return k;
  return -1;
}

void ParseContactCaption(std::string_view text, int32_t& id, std::string& rest) {
  // Trimming comes before the search for a blank; otherwise a number with trailing blanks would be
  // split instead of read as a plain number.
  const std::string t = RTrimNul(text);
  const std::size_t blank = t.find(' ');
  if (blank != std::string::npos) {
    int32_t n = -1;
    // The rest is kept even when the part before the blank is no number: "ab cd" gives id -1 and
    // rest "cd".
    id = TextToLong(std::string_view(t).substr(0, blank), n) ? n : -1;
    rest = t.substr(blank + 1);
    return;
  }
  int32_t n = 0;
  if (TextToLong(t, n)) {
    id = n;
    rest.clear();
  } else {
    id = -1;
    rest = t;
  }
}

void ParseContactIdType(std::string_view text, int32_t& id, int16_t& callType) {
  std::string rest;
  ParseContactCaption(text, id, rest);
  callType = CallTypeFromText(rest);
}

std::string FormatDigitText(std::string_view text, int16_t width) {
  int32_t n = 0;
  if (!TextToLong(text, n)) return std::string();
  // The sign is set aside so that the zeros go between it and the digits: -7 with width 3 gives
  // "-007". Widening to 64 bits first lets the lowest 32-bit value be negated without overflow.
  std::string digits = std::to_string(n < 0 ? -static_cast<int64_t>(n) : static_cast<int64_t>(n));
  if (width > 0 && digits.size() < static_cast<std::size_t>(width))
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return n < 0 ? "-" + digits : digits;
}

std::string LongToStr(int32_t n) { return std::to_string(n); }

}  // namespace Mod_Show_CBL
