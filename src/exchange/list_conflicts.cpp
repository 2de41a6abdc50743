/*
 * Finds clashes between a line being imported and the records that earlier lines put into the
 * import's working copies, and makes up free names. A channel line starts with BeginChannelLine,
 * passes its fields through CheckFieldConflict, which gathers them in Work, and is judged by
 * CheckChannel. Names of other lists and contact IDs are judged field by field. The answers come
 * from hash indexes that NoteStored fills after a record is stored and ForgetList empties when a
 * working copy is reset. An index entry is a hint that is checked against the record itself before
 * it counts.
 */
#include "exchange/list_conflicts.h"

#include <algorithm>
#include <unordered_map>

#include "exchange/list_files.h"
#include "exchange/list_import.h"
#include "lists/list_kinds.h"
#include "lists/value_text.h"
#include "model/conversions.h"
#include "model/same_name.h"
#include "platform/codepage.h"
#include "platform/numfmt.h"
#include "platform/utf.h"

namespace Mod_List_Conflict {

std::vector<std::string> ConflictMessages;
// Moves together with ConflictMessages, so change both through AddConflictMessage and
// ClearMessages.
int32_t ConflictCount = 0;

namespace {

using Mod_ListPort::ImportData;

// The work values of the channel and contact checks, kept from one call to the next.
struct WorkValues {
  std::string chName, chRx, chContact;
  int16_t cc = 0, slot = 0;
  // Set by column 1 of a contact line and read when column 8 gives the call type, so the ID must
  // be checked first.
  int32_t contactId = 0;
} Work;

// Returns a string of its own, because the converted text is a temporary that ends with this
// statement.
std::u16string Clean16(std::string_view s) { return ModShowFreFun::RTrimNul(std::u16string_view(Utf::ToU16(s))); }
template <std::size_t N>
std::u16string_view Clean(const FixedText<N>& f) { return ModShowFreFun::RTrimNulView(f.raw()); }

// The cleaned name of a used record of a working copy; nullopt when the record is not used.
std::optional<std::u16string_view> NameAt(int listType, int32_t i) {
  auto& d = ImportData();
  // The member pointer lets one body serve arrays of different record types. An index outside the
  // array counts as an unused record.
  auto get = [i](auto& arr, auto field) -> std::optional<std::u16string_view> {
    if (i < 0 || static_cast<std::size_t>(i) >= arr.size()) return std::nullopt;
    const auto& r = arr[static_cast<std::size_t>(i)];
    if (r.Valid <= 0) return std::nullopt;
    return Clean(r.*field);
  };
  switch (listType) {
    case 0: return get(d.CHs, &ChannelData::Name);
    case 1: return get(d.Persons, &SelfCodeData::Name);
    case 2: return get(d.Zones, &Zone::ZoneName);
    case 3: return get(d.Scans, &ScanList::Name);
    case 5: return get(d.Contacts, &Contact::Name);
    case 8: return get(d.GCalls, &GCall_List::G_Name);
    case 17: return get(d.WanderCHs, &Wander_Channel::WCName);
    case 18: return get(d.RomaZones, &RomaZone::Name);
    case 15: {
      if (i < 0 || static_cast<std::size_t>(i) >= kRxContacts) return std::nullopt;
      // This list is asked through Find, which may have no record at an index; that reads as
      // unused, like Valid of 0.
      const Contact* c = Mod_ListPort::ImportData_RX_Contacts().Find(static_cast<std::size_t>(i));
      if (!c || c->Valid <= 0) return std::nullopt;
      return Clean(c->Name);
    }
    default: return std::nullopt;
  }
}
int32_t ListSize(int listType) {
  switch (listType) {
    case 0: return static_cast<int32_t>(kChannelSlots);
    case 1: return static_cast<int32_t>(kPersons);
    case 2: return static_cast<int32_t>(kZones);
    case 3: return static_cast<int32_t>(kScanLists);
    case 5: return static_cast<int32_t>(kContacts);
    case 8: return static_cast<int32_t>(kGroupLists);
    case 17: return static_cast<int32_t>(kWanderChannels);
    case 18: return static_cast<int32_t>(kRomaZones);
    case 15: return static_cast<int32_t>(kRxContacts);
    default: return 0;
  }
}

// Key -> lowest index that was stored with it. A hit is checked against the record (a later
// line may have stored another record over it); a stale hit falls back to a walk.
struct Index {
  std::unordered_map<std::u16string, int32_t> first;
  // Keeps the lowest index whatever the order of storing: noting 7, then 3, then 9 leaves 3.
  void Note(std::u16string key, int32_t i) {
    auto [it, added] = first.emplace(std::move(key), i);
    if (!added && i < it->second) it->second = i;
  }
};
std::array<Index, 22> Names;   // by list type: cleaned names
Index Channels;                // name, receive frequency text, contact text, CC, slot
std::unordered_map<int64_t, int32_t> ContactIds;   // Code and call type -> lowest index

// The separator characters keep neighbouring fields apart. Without them name "A1" with "45.00000"
// and name "A" with "145.00000" would join to the same text. Colour code 1 and slot 0 end the key
// as "1/0".
std::u16string ChannelKey(std::u16string_view name, std::string_view rx, std::string_view contact, int cc, int slot) {
  std::u16string k(name);
  k.push_back(u'\x1f');
  k += Utf::ToU16(rx);
  k.push_back(u'\x1f');
  k += Clean16(contact);
  k.push_back(u'\x1f');
  k += Utf::ToU16(std::to_string(cc) + "/" + std::to_string(slot));
  return k;
}
// Must build the key exactly as CheckChannel does, with the same number pattern, or equal channels
// would not meet. The contact text comes from the import references, which run parallel to the
// channels by index. The index must lie within the list.
std::u16string ChannelKeyAt(int32_t i) {
  const ChannelData& c = ImportData().CHs[static_cast<std::size_t>(i)];
  return ChannelKey(Clean(c.Name), NumFmt::Format(c.RX_Fre, "#0.00000"),
                    Mod_ListPort::ImportRefsOf().CHs[static_cast<std::size_t>(i)].ContactName, c.CC, c.Slot);
}
// Widened to 64 bits before multiplying, so no 32-bit code overflows. Code 100 with call type 1
// gives 401. Only the low two bits of the call type enter, so CheckContactId compares the full
// value again.
int64_t ContactKey(int32_t code, int callType) { return static_cast<int64_t>(code) * 4 + (callType & 3); }

// The first used record of the list type with the cleaned name; -1 none.
int32_t FindName(int listType, const std::u16string& name) {
  const Index& idx = Names[static_cast<std::size_t>(listType)];
  auto it = idx.first.find(name);
  if (it != idx.first.end()) {
    auto n = NameAt(listType, it->second);
    if (n && *n == name) {
      // No lower index can hold the name unless it was stored since and noted: exact.
      return it->second;
    }
  }
  // Stale or missing: walk (only after a record was stored over another).
  const bool maybe = it != idx.first.end();
  // A name without an entry was never noted, so the common case of a new name costs no walk. This
  // relies on NoteStored being called for each stored record.
  if (!maybe) return -1;
  for (int32_t i = 0; i < ListSize(listType); ++i) {
    auto n = NameAt(listType, i);
    if (n && *n == name) return i;
  }
  return -1;
}

// Hands the kind back so that a check can add its message and return its result in one step.
int16_t Report(int16_t kind, int listType, int32_t recordNumber, int32_t index, std::string_view text) {
  AddConflictMessage(FormatConflictMessage(kind, listType, recordNumber, index, text));
  return kind;
}

}  // namespace

// Call it after the record is in place, since the keys are read from the working copy. Entries for
// what the record held before are left behind; the lookups recognise them as stale.
void NoteStored(int listType, int32_t index) {
  if (auto n = NameAt(listType, index)) Names[static_cast<std::size_t>(listType)].Note(std::u16string(*n), index);
  if (listType == 0 && ImportData().CHs[static_cast<std::size_t>(index)].Valid > 0) Channels.Note(ChannelKeyAt(index), index);
  if (listType == 5) {
    const Contact& c = ImportData().Contacts[static_cast<std::size_t>(index)];
    if (c.Valid > 0) {
      auto [it, added] = ContactIds.emplace(ContactKey(c.Code, c.Call_Type), index);
      if (!added && index < it->second) it->second = index;
    }
  }
}

// Entries left over from an earlier file would fail their check against the new records and cost a
// walk of the list.
void ForgetList(int listType) {
  if (listType < 0 || listType >= 22) return;
  Names[static_cast<std::size_t>(listType)].first.clear();
  if (listType == 0) Channels.first.clear();
  if (listType == 5) ContactIds.clear();
}

// Leaves the indexes alone; those are emptied for each list by ForgetList.
void ClearMessages() {
  ConflictMessages.clear();
  ConflictCount = 0;
}

void AddConflictMessage(const std::string& text) {
  // Messages beyond the limit are dropped, but the check still returns its kind, so the import
  // still learns of the conflict.
  if (ConflictCount >= MaxConflictMessages) return;
  ConflictMessages.push_back(text);
  ++ConflictCount;
}

std::string FormatConflictMessage(int16_t kind, int listType, int32_t recordNumber, int32_t existingIndex,
                                  std::string_view text) {
  const std::string& label = Mod_Edit::OtherText(99012);
  // The record number counts from 1 and the existing index from 0, hence the added 1: record 12
  // against index 4 shows 12 and 5. The wider type keeps that addition from overflowing.
  return Mod_Edit::OtherText(99006 + kind) + "," + Mod_Edit::OtherText(Mod_ListPort::ListCaptionText(listType)) + ":" +
         std::string(text) + "(" + label + std::to_string(recordNumber) + "," + label +
         std::to_string(static_cast<int64_t>(existingIndex) + 1) + ")";
}

std::string GetConflictPrompt(int16_t kind) {
  switch (kind) {
    case 1: return Mod_Edit::OtherText(99007);
    case 2: return Mod_Edit::OtherText(99008) + "\r\n" + Mod_Edit::OtherText(99010);
    case 3: return Mod_Edit::OtherText(99008) + "\r\n" + Mod_Edit::OtherText(99721);
    default: return Mod_Edit::OtherText(99006 + kind);
  }
}

int16_t CheckFieldConflict(int listType, int32_t recordNumber, int16_t column, std::string_view raw) {
  const std::string text = ModShowFreFun::TrimNul(raw);
  switch (listType) {
    case 0:
      switch (column) {
        case 1: Work.chName = text; return 0;
        case 2: Work.chRx = text; return 0;
        case 9: Work.chContact = text; return 0;
        case 18: {
          auto v = NumFmt::ParseNumber(text);
          // Both a text that is no number and a number that does not fit 16 bits end up empty here
          // and refuse the line.
          auto cc = v ? NumFmt::CInt(*v) : std::nullopt;
          if (!cc) throw Mod_ListPort::ImportFailure("colour code " + text);
          Work.cc = *cc;
          return 0;
        }
        // The slot is held from 0: "2" becomes 1, and any other text becomes 0.
        case 19: Work.slot = text == "2" ? 1 : 0; return 0;
        default: return 0;
      }
    case 1:
    case 2:
    case 3:
    case 8:
    case 17:
    case 18:
      // The names that the other lists refer to, each unique as its editor keeps it.
      if (column == NameColumn(listType)) {
        const int32_t i = FindName(listType, Clean16(text));
        return i < 0 ? int16_t{0} : Report(2, listType, recordNumber, i, text);
      }
      return 0;
    case 5:
      if (column == 1) {
        auto v = NumFmt::ParseNumber(text);
        if (!v) {
          // A text that is no number counts as ID 0, while a number too large for 32 bits refuses
          // the line.
          Work.contactId = 0;
        } else {
          auto id = NumFmt::CLng(*v);
          if (!id) throw Mod_ListPort::ImportFailure("radio ID " + text);
          Work.contactId = *id;
        }
        return 0;
      }
      if (column == 3) {
        // With duplicate names allowed only the name test is skipped; the test of ID and call type
        // at column 8 still runs.
        if (ModMain::IsSameName > 0) return 0;
        const int32_t i = FindName(5, Clean16(text));
        return i < 0 ? int16_t{0} : Report(2, listType, recordNumber, i, text);
      }
      // A negative result for the call type text is taken as call type 0.
      if (column == 8) return CheckContactId(recordNumber, std::max<int>(Mod_Show_CBL::CallTypeFromText(text), 0), text);
      return 0;
    default: return 0;
  }
}

void BeginChannelLine(int32_t recordNumber) {
  Work.chName.clear();
  Work.chContact.clear();
  Work.chRx.clear();
  Work.cc = 0;
  Work.slot = 0;
  // A record number outside the list keeps the blank and zero values set above, so no record is
  // read out of range.
  if (recordNumber < 1 || static_cast<std::size_t>(recordNumber) > kChannelSlots) return;
  const ChannelData& c = ImportData().CHs[static_cast<std::size_t>(recordNumber - 1)];
  Work.chRx = NumFmt::Format(c.RX_Fre, "#0.00000");
  Work.cc = c.CC;
  Work.slot = c.Slot;
}

int16_t CheckChannel(int32_t recordNumber, std::string_view slotText) {
  const std::string text = ModShowFreFun::TrimNul(slotText);
  if (ModMain::IsSameName <= 0) {
    // The channel names stay unique, as the channel editor keeps them.
    const std::u16string name = Clean16(Work.chName);
    // A line without a name is never a duplicate, however many of them the file has.
    if (name.empty()) return 0;
    const int32_t i = FindName(0, name);
    return i < 0 ? int16_t{0} : Report(2, 0, recordNumber, i, text);
  }
  auto rx = NumFmt::ParseNumber(Work.chRx);
  // Brings the line's frequency to the form used in the stored keys, so "145.5" and "145.50000"
  // both compare as "145.50000". A text that is no number compares as 0.
  const std::string rxText = NumFmt::Format(rx ? *rx : 0.0, "#0.00000");
  const std::u16string key = ChannelKey(Clean16(Work.chName), rxText, Work.chContact, Work.cc, Work.slot);
  auto it = Channels.first.find(key);
  if (it == Channels.first.end()) return 0;
  int32_t found = -1;
  if (ImportData().CHs[static_cast<std::size_t>(it->second)].Valid > 0 && ChannelKeyAt(it->second) == key) {
    found = it->second;
  } else {
    // The entry points to a record that has since changed, so another record may still hold the
    // same channel.
    for (int32_t i = 0; i < static_cast<int32_t>(kChannelSlots) && found < 0; ++i)
      if (ImportData().CHs[static_cast<std::size_t>(i)].Valid > 0 && ChannelKeyAt(i) == key) found = i;
  }
  return found < 0 ? int16_t{0} : Report(2, 0, recordNumber, found, text);
}

int16_t CheckContactId(int32_t recordNumber, int callType, std::string_view text) {
  auto it = ContactIds.find(ContactKey(Work.contactId, callType));
  if (it == ContactIds.end()) return 0;
  int32_t found = -1;
  auto matches = [&](int32_t i) {
    const Contact& c = ImportData().Contacts[static_cast<std::size_t>(i)];
    return c.Valid > 0 && c.Code == Work.contactId && c.Call_Type == callType;
  };
  // The noted contact may have been overwritten by a later line; then the whole list is searched
  // for another with this ID and call type.
  if (matches(it->second)) found = it->second;
  else
    for (int32_t i = 0; i < static_cast<int32_t>(kContacts) && found < 0; ++i)
      if (matches(i)) found = i;
  return found < 0 ? int16_t{0} : Report(1, 5, recordNumber, found, text);
}

int16_t NameColumn(int listType) {
  switch (listType) {
    case 0: case 2: case 3: case 8: case 18: return 1;
    case 1: return 2;
    case 5: case 15: return 3;
    case 17: return 5;
    // No column has this number in CheckFieldConflict's lists, so it also serves as "no name".
    default: return -1;
  }
}

bool IsNameFree(int listType, std::string_view name) {
  switch (listType) {
    case 0: case 1: case 2: case 3: case 5: case 8: case 17: case 18: return FindName(listType, Clean16(name)) < 0;
    case 15: {
      const std::u16string n = Clean16(name);
      // Reads the records as they stand, so the answer for this list does not depend on
      // NoteStored.
      for (int32_t i = 0; i < static_cast<int32_t>(kRxContacts); ++i) {
        auto at = NameAt(15, i);
        if (at && *at == n) return false;
      }
      return true;
    }
    default: return true;
  }
}

int16_t NameMaxBytes(int listType) {
  switch (listType) {
    case 0: case 1: case 2: case 3: case 5: case 8: case 15: case 17: case 18: return 16;
    // MakeUniqueName takes 0 as no limit.
    default: return 0;
  }
}

std::string GetUniqueName(int listType, std::string_view name) {
  return MakeUniqueName(listType, name, 1, 1, NameMaxBytes(listType));
}

// Replaces the last `width` characters by a running number until the name is free. From width 1
// and number 1, "CH" gives "CH1", then "CH2" up to "CH9".
std::string MakeUniqueName(int listType, std::string_view name, int16_t width, int32_t number, int16_t byteLimit) {
  std::u16string n = Clean16(name);
  const int cp = ModShowFreFun::SystemCodePage();
  for (int guard = 0; guard < 1000000; ++guard) {
    const std::size_t w = static_cast<std::size_t>(width < 1 ? 1 : width);
    const char16_t fill = w == 1 ? u'1' : u'0';
    if (n.size() < w) n.push_back(fill);
    // A tail that is no number gets a filler to be replaced, so the letters survive: "CH" becomes
    // "CH1", of which "CH" is kept.
    if (!NumFmt::ParseNumber(Utf::ToU8(std::u16string_view(n).substr(n.size() - w)))) n.push_back(fill);
    // Counts bytes in the system code page, not characters. At a limit of 16, a 16-letter name
    // that gained a filler loses its first letter, so the number still fits at the end.
    if (byteLimit > 0 && CodePage::ByteCount(Utf::ToU8(n), cp) > static_cast<std::size_t>(byteLimit)) n.erase(0, 1);
    const std::u16string keep = n.size() >= w ? n.substr(0, n.size() - w) : std::u16string();
    const std::string candidate = Utf::ToU8(keep) + std::to_string(number);
    if (IsNameFree(listType, candidate)) return candidate;
    // Widens before the number gains a digit. After "CH9" the width is 2; the tail "H9" is no
    // number, so a "0" is added, "CH" is kept and "CH10" follows.
    if (std::to_string(static_cast<int64_t>(number) + 1).size() > w) ++width;
    n = Utf::ToU16(candidate);
    ++number;
  }
  return std::string(name);
}

}  // namespace Mod_List_Conflict
