#pragma once
// Internal helpers of the list operations: walking the named entries of a list kind without
// copying a text. Not part of the public interface of the lists library.
#include <cstdint>
#include <string_view>

#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/records/channel.h"
#include "model/records/lists.h"
#include "model/rx_contacts.h"

namespace ListAccess {

// The cleaned name of a fixed-width field, as a view into the record.
template <std::size_t N>
inline std::u16string_view CleanName(const FixedText<N>& f) {
  return ModShowFreFun::RTrimNulView(f.raw());
}

// Calls fn(index, cleanedName) for every entry in use of the array, in index order, until
// fn returns false. Returns false when fn stopped the walk.
template <class Array, class Field, class Fn>
inline bool WalkNames(const Array& arr, Field field, Fn&& fn) {
  // Entries without storage (database contacts) are free: the walk ends after the last stored.
  const int32_t n = static_cast<int32_t>(StoredEnd(arr));
  for (int32_t i = 0; i < n; ++i) {
    const auto* rec = StoredEntry(arr, static_cast<std::size_t>(i));
    if (!rec || rec->Valid <= 0) continue;
    if (!fn(i, CleanName(rec->*field))) return false;
  }
  return true;
}

// The same over the names of a list kind. `withAddressBook` decides whether kind 4 takes
// part (the uniqueness test counts it, the naming rule does not). Kinds without names walk
// nothing and give true.
template <class Fn>
inline bool WalkKindNames(int kind, bool withAddressBook, Fn&& fn) {
  const CodeplugData& d = Data;
  switch (kind) {
    case 0: return WalkNames(Codeplug::CHs(d), &ChannelData::Name, fn);
    case 1: return WalkNames(Codeplug::Persons(d), &SelfCodeData::Name, fn);
    case 2: return WalkNames(Codeplug::Zones(d), &Zone::ZoneName, fn);
    case 3: return WalkNames(Codeplug::Scans(d), &ScanList::Name, fn);
    case 4: return withAddressBook ? WalkNames(Codeplug::CBs(d), &CommunicationUnit::CBName, fn) : true;
    case 5: return WalkNames(Codeplug::Contacts(d), &Contact::Name, fn);
    case 6: return WalkNames(Codeplug::RomaZones(d), &RomaZone::Name, fn);
    case 15: return WalkNames(Codeplug::GCalls(d), &GCall_List::G_Name, fn);
    case 17: return WalkNames(Codeplug::RX_Contacts(d), &Contact::Name, fn);
    case 19: return WalkNames(Codeplug::WanderCHs(d), &Wander_Channel::WCName, fn);
    default: return true;
  }
}

// True when an entry in use of the kind other than `index` has the cleaned name `name`
// (already cleaned by the caller).
inline bool IsNameTaken(int kind, bool withAddressBook, int32_t index, std::u16string_view name) {
  bool taken = false;
  WalkKindNames(kind, withAddressBook, [&](int32_t i, std::u16string_view n) {
    if (i != index && n == name) {
      taken = true;
      return false;
    }
    return true;
  });
  return taken;
}

// Clamps a member count read from a record to 0..capacity.
inline int ClampCount(int count, std::size_t capacity) {
  if (count < 0) return 0;
  if (static_cast<std::size_t>(count) > capacity) return static_cast<int>(capacity);
  return count;
}

}  // namespace ListAccess
