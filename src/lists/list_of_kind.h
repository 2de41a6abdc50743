#pragma once
// The live list each list kind names, for code that does the same to whichever list a kind
// names (counts, in-use tests, grid rows): the one place a kind is tied to its list.
#include <utility>

#include "lists/list_kinds.h"
#include "model/codeplug.h"

namespace ListKinds {

// Hands `fn` the live list of a kind; false for a kind that has none.
template <class Fn>
bool VisitList(int kind, Fn&& fn) {
  const CodeplugData& d = Data;
  switch (kind) {
    case Channels: fn(d.CHs); return true;
    case RadioIds: fn(d.Persons); return true;
    case Zones: fn(d.Zones); return true;
    case ScanLists: fn(d.Scans); return true;
    case AddressBook: fn(d.CBs); return true;
    case Contacts: fn(d.Contacts); return true;
    case RoamZones: fn(d.RomaZones); return true;
    case EmgCodes: fn(d.EMG_Codes); return true;
    case ZoneFences: fn(d.ZoneBars); return true;
    case AmChannels: fn(d.AMs); return true;
    case Messages10: fn(d.SMS10); return true;
    case Messages11: fn(d.SMS11); return true;
    case PreMessages: fn(d.PreSMSs); return true;
    case FmChannels: fn(d.FMs); return true;
    case GroupLists: fn(d.GCalls); return true;
    case AesKeys: fn(d.EMG_Code32s); return true;
    case ContactDb: fn(d.RX_Contacts); return true;
    case AutoRepOffsets: fn(d.AutoRepFreqs); return true;
    case RoamChannels: fn(d.WanderCHs); return true;
    default: return false;
  }
}

// Whether a record has an in-use mark (Valid); the entries of a list without one are always there.
template <class R>
inline constexpr bool kMarksUse = requires(const R& r) { r.Valid; };

}  // namespace ListKinds
