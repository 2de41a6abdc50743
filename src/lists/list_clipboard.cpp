#include "lists/list_clipboard.h"

#include <vector>

#include "lists/grid_labels.h"
#include "lists/list_kinds.h"
#include "lists/list_update.h"
#include "lists/unique_names.h"
#include "model/codeplug.h"

namespace Mod_Batch {

ListClipboardSlots ListClipboard{};

namespace {

constexpr int32_t kLastChannel = 3999;    // channel 4000; the VFOs follow at 4000 and 4001
constexpr int32_t kVfoA = 4000;
constexpr int32_t kLastContact = 9999;
constexpr int32_t kAmFmVfo = 100;
constexpr int16_t kNameWidth = 16;
constexpr int16_t kFlagSet = -1;

Notice Refusal(int32_t n) { return {.text = n, .icon = UI::Icon::Warning}; }

// The entry of a grid row; -1 when the row is outside the kind's list.
int32_t EntryOfRow(int kind, int32_t row) {
  if (row < 1) return -1;
  if (kind == ListKinds::ContactDb) {
    const int page = Mod_Edit::CurContactPage;
    if (page < 0 || page >= ListKinds::ContactDbPages || row > ListKinds::ContactDbPageSize) return -1;
    return page * ListKinds::ContactDbPageSize + row - 1;
  }
  const int32_t e = row - 1;
  return e < ListKinds::EntryCount(kind) ? e : -1;
}

void SetFlag(int kind) { ListClipboardFlags[static_cast<std::size_t>(kind)] = kFlagSet; }
bool FlagSet(int kind) { return ListClipboardFlags[static_cast<std::size_t>(kind)] != 0; }

template <class Array>
auto& At(Array& a, int32_t e) {
  return a[static_cast<std::size_t>(e)];
}

// The message list of a message kind (10, 11 or the preset messages).
template <class Set>
auto& MessagesOf(Set& d, int kind) {
  return kind == ListKinds::Messages10 ? d.SMS10 : kind == ListKinds::Messages11 ? d.SMS11 : d.PreSMSs;
}

// An AM or FM entry leaves use (the VFO slots never do); the references follow.
template <class Array>
bool ClearAmFm(Array& list, int32_t e, void (*follow)()) {
  if (e >= kAmFmVfo) return false;
  At(list, e).Valid = 0;
  follow();
  return true;
}

// A pasted record takes the place of entry e and that place's record number.
template <class Array, class R>
auto& PasteAt(Array& a, int32_t e, const R& pasted, int16_t id) {
  auto& r = At(a, e);
  r = pasted;
  r.ID = id;
  return r;
}

// Exchanges two records; each position keeps its own record number.
template <class R>
void ExchangeKeepingId(R& a, R& b) {
  const auto ida = a.ID;
  const auto idb = b.ID;
  std::swap(a, b);
  a.ID = ida;
  b.ID = idb;
}

// Moves entries e..last one place down (the entry at last + 1 is overwritten); each position
// keeps its record number. moved[i] tells whether entry e + i was in use.
template <class Array>
void ShiftDown(Array& a, int32_t e, int32_t last, std::vector<uint8_t>& moved) {
  moved.assign(static_cast<std::size_t>(last - e + 1), 0);
  for (int32_t i = e; i <= last; ++i) moved[static_cast<std::size_t>(i - e)] = At(a, i).Valid > 0 ? 1 : 0;
  for (int32_t i = last + 1; i > e; --i) {
    const auto id = At(a, i).ID;
    At(a, i) = At(a, i - 1);
    At(a, i).ID = id;
  }
}

// Takes entry e of the kind out of use and runs its reference check; the part that cut and
// delete share. False when nothing may be done (VFO rows, the last group-call contact, kind
// 14).
bool ClearEntry(int kind, int32_t e, int32_t row) {
  CodeplugData& d = Data;
  switch (kind) {
    case ListKinds::Channels: {
      if (e > kLastChannel) return false;
      ChannelData& ch = At(d.CHs, e);
      const int16_t old = ch.Valid;
      ch.Valid = 0;
      Mod_Update::CheckZoneScanMembers(row, old);
      return true;
    }
    case ListKinds::RadioIds: {
      SelfCodeData& p = At(d.Persons, e);
      const int16_t old = p.Valid;
      p.Valid = 0;
      Mod_Update::CheckChannelRadioIdRef(row, old);
      return true;
    }
    case ListKinds::Zones:
      At(d.Zones, e).Valid = 0;
      Mod_Update::CheckZoneRefs();
      return true;
    case ListKinds::ScanLists:
      At(d.Scans, e).Valid = 0;
      Mod_Update::CheckChannelScanRef();
      return true;
    case ListKinds::AddressBook:
      At(d.CBs, e).Valid = 0;
      return true;
    case ListKinds::Contacts: {
      if (IsLastGroupContact(e)) return false;
      Contact& c = At(d.Contacts, e);
      const int16_t old = c.Valid;
      c.Valid = 0;
      Mod_Update::CheckContactRefs(row, old, c.Call_Type);
      return true;
    }
    case ListKinds::RoamZones:
      At(d.RomaZones, e).Valid = 0;
      return true;
    case ListKinds::EmgCodes: {
      // No in-use field: an entry is emptied to the "not set" value of both numbers.
      EMG_Code& c = At(d.EMG_Codes, e);
      c.Code_N = 0xFFFF;
      c.Code_E = 0xFFFF;
      return true;
    }
    case ListKinds::ZoneFences: {
      // No in-use field: the fence goes back to the values of a new codeplug.
      ZoneBarData& z = At(d.ZoneBars, e);
      z.BarMode = 0;
      z.BarZone = 0;
      z.BarPos.fill(0);
      z.BarDistance = 0;
      return true;
    }
    case ListKinds::AmChannels: return ClearAmFm(d.AMs, e, Mod_Update::CheckAmRef);
    case ListKinds::Messages10:
    case ListKinds::Messages11:
    case ListKinds::PreMessages:
      At(MessagesOf(d, kind), e).Valid = 0;
      return true;
    case ListKinds::FmChannels: return ClearAmFm(d.FMs, e, Mod_Update::CheckFmRef);
    case ListKinds::GroupLists: {
      GCall_List& g = At(d.GCalls, e);
      const int16_t old = g.Valid;
      g.Valid = 0;
      if (old > 0) Mod_Update::CheckChannelGroupRef(true);
      return true;
    }
    case ListKinds::AesKeys:
    case ListKinds::AutoRepOffsets:
      return true;
    case ListKinds::ContactDb:
      At(d.RX_Contacts, e).Valid = 0;
      return true;
    case ListKinds::RoamChannels:
      At(d.WanderCHs, e).Valid = 0;
      Mod_Update::RemoveRoamChannelFromZones(e);
      return true;
    default:
      return false;
  }
}

}  // namespace

bool HasClipboardEntry(int kind) {
  if (kind >= ListKinds::Messages10 && kind <= ListKinds::PreMessages)
    return FlagSet(ListKinds::Messages10) || FlagSet(ListKinds::Messages11) || FlagSet(ListKinds::PreMessages);
  return kind >= 0 && kind < ListKinds::Count && FlagSet(kind);
}

void ClearMessageClipFlags() {
  ListClipboardFlags[ListKinds::Messages10] = 0;
  ListClipboardFlags[ListKinds::Messages11] = 0;
  ListClipboardFlags[ListKinds::PreMessages] = 0;
}

void CopyEntry(int kind, int32_t row) {
  const int32_t e = EntryOfRow(kind, row);
  if (e < 0) return;
  const CodeplugData& d = Data;
  ListClipboardSlots& c = ListClipboard;
  switch (kind) {
    case ListKinds::Channels: c.Channel = At(d.CHs, e); break;
    case ListKinds::RadioIds: c.RadioId = At(d.Persons, e); break;
    case ListKinds::Zones: c.ZoneEntry = At(d.Zones, e); break;
    case ListKinds::ScanLists: c.Scan = At(d.Scans, e); break;
    case ListKinds::AddressBook: c.AddressBookEntry = At(d.CBs, e); break;
    case ListKinds::Contacts: c.ContactEntry = At(d.Contacts, e); break;
    case ListKinds::RoamZones: c.RoamZone = At(d.RomaZones, e); break;
    case ListKinds::AmChannels: c.Am = At(d.AMs, e); break;
    case ListKinds::Messages10:
    case ListKinds::Messages11:
    case ListKinds::PreMessages:
      ClearMessageClipFlags();
      c.Message = At(MessagesOf(d, kind), e);
      break;
    case ListKinds::FmChannels: c.Fm = At(d.FMs, e); break;
    case ListKinds::GroupLists: c.GroupList = At(d.GCalls, e); break;
    case ListKinds::ContactDb: c.DatabaseEntry = At(d.RX_Contacts, e); break;
    case ListKinds::RoamChannels: c.RoamChannel = At(d.WanderCHs, e); break;
    default: return;   // 7, 8, 14, 16, 18: no slot
  }
  SetFlag(kind);
}

bool CutEntry(int kind, int32_t row, Notices& notes) {
  const int32_t e = EntryOfRow(kind, row);
  if (e < 0) return false;
  CopyEntry(kind, row);
  if (kind == ListKinds::Contacts && IsLastGroupContact(e)) {
    notes.push_back(Refusal(kTextLastGroupContact));
    return false;
  }
  return ClearEntry(kind, e, row);
}

void DeleteEntry(int kind, int32_t row) {
  const int32_t e = EntryOfRow(kind, row);
  if (e < 0) return;
  ClearEntry(kind, e, row);
}

bool PasteEntry(int kind, int32_t row, Notices& notes) {
  if (!HasClipboardEntry(kind)) return false;
  const int32_t e = EntryOfRow(kind, row);
  if (e < 0) return false;
  CodeplugData& d = Data;
  const ListClipboardSlots& c = ListClipboard;
  const int16_t id = static_cast<int16_t>(row);
  // An AM or FM entry: a VFO slot takes only an entry in use; the references follow.
  const auto PasteAmFm = [&](auto& list, const auto& pasted, void (*follow)()) {
    if (e >= kAmFmVfo && pasted.Valid <= 0) return false;
    PasteAt(list, e, pasted, id);
    follow();
    return true;
  };
  switch (kind) {
    case ListKinds::Channels: {
      ChannelData& ch = At(d.CHs, e);
      const bool vfo = e > kLastChannel;
      if (vfo && c.Channel.Valid <= 0) return false;
      const FixedText<16> vfoName = ch.Name;
      const int16_t old = ch.Valid;
      ch = c.Channel;
      ch.ID = id;
      Mod_Update::CheckZoneScanMembers(row, old);
      if (vfo) ch.Name = vfoName;
      else MakeNameUnique(kind, ch.Name, e, kNameWidth);
      return true;
    }
    case ListKinds::Zones: {
      Zone& z = PasteAt(d.Zones, e, c.ZoneEntry, id);
      Mod_Update::CheckZoneRefs();
      MakeNameUnique(kind, z.ZoneName, e, kNameWidth);
      return true;
    }
    case ListKinds::ScanLists: {
      ScanList& s = PasteAt(d.Scans, e, c.Scan, id);
      Mod_Update::CheckChannelScanRef();
      MakeNameUnique(kind, s.Name, e, kNameWidth);
      return true;
    }
    case ListKinds::Contacts: {
      Contact& ct = At(d.Contacts, e);
      // The last group-call contact may not leave use or its call type, whichever command
      // tries: a paste over it must bring another group-call contact in use.
      if (IsLastGroupContact(e) && !(c.ContactEntry.Valid > 0 && c.ContactEntry.Call_Type == 1)) {
        notes.push_back(Refusal(kTextLastGroupContact));
        return false;
      }
      const int16_t old = ct.Valid;
      const int16_t oldType = ct.Call_Type;
      ct = c.ContactEntry;
      ct.ID = row;
      ct.Code = row;
      MakeNameUnique(kind, ct.Name, e, kNameWidth);
      Mod_Update::CheckContactRefs(row, old, oldType);
      return true;
    }
    case ListKinds::RoamZones: {
      RomaZone& z = PasteAt(d.RomaZones, e, c.RoamZone, id);
      MakeNameUnique(kind, z.Name, e, kNameWidth);
      return true;
    }
    case ListKinds::AmChannels: return PasteAmFm(d.AMs, c.Am, Mod_Update::CheckAmRef);
    case ListKinds::PreMessages: {
      PasteAt(d.PreSMSs, e, c.Message, id);
      return true;
    }
    case ListKinds::FmChannels: return PasteAmFm(d.FMs, c.Fm, Mod_Update::CheckFmRef);
    case ListKinds::GroupLists: {
      GCall_List& g = PasteAt(d.GCalls, e, c.GroupList, id);
      MakeNameUnique(kind, g.G_Name, e, kNameWidth);
      Mod_Update::CheckChannelGroupRef(true);
      return true;
    }
    case ListKinds::RoamChannels: {
      Wander_Channel& w = At(d.WanderCHs, e);
      const int16_t old = w.Valid;
      w = c.RoamChannel;
      MakeNameUnique(kind, w.WCName, e, kNameWidth);
      // A free entry pasted over one in use: the roaming zones must not keep naming it.
      if (old > 0 && w.Valid <= 0) Mod_Update::RemoveRoamChannelFromZones(e);
      return true;
    }
    default:
      return false;   // 1, 4, 7, 8, 10, 11, 14, 16, 17, 18: no paste
  }
}

bool InsertEntry(int kind, int32_t row, Notices& notes) {
  if (kind != ListKinds::Channels && kind != ListKinds::Contacts) return false;
  const int32_t e = EntryOfRow(kind, row);
  const int32_t last = kind == ListKinds::Channels ? kLastChannel : kLastContact;
  if (e < 0 || e > last) return false;   // the VFOs never take part
  CodeplugData& d = Data;
  const bool lastInUse = kind == ListKinds::Channels ? At(d.CHs, last).Valid > 0 : At(d.Contacts, last).Valid > 0;
  if (lastInUse) {
    // Moving down would push the last entry out of the list and lose it.
    notes.push_back(Refusal(kTextInsertLastInUse));
    return false;
  }
  std::vector<uint8_t> moved;
  if (e < last) {
    if (kind == ListKinds::Channels) {
      ShiftDown(d.CHs, e, last - 1, moved);
      Mod_Update::ShiftChannelRefs(e, last - 1, moved.data());
    } else {
      ShiftDown(d.Contacts, e, last - 1, moved);
      Mod_Update::ShiftContactRefs(e, last - 1, moved.data());
    }
  }
  if (kind == ListKinds::Channels) At(d.CHs, e).Valid = 0;
  else At(d.Contacts, e).Valid = 0;
  PasteEntry(kind, row, notes);
  return true;
}

namespace {

// The entry a move of the row's entry exchanges with; -1 when it may not move that way.
int32_t MoveTarget(int kind, int32_t row, int16_t direction) {
  const int32_t e = EntryOfRow(kind, row);
  if (e < 0 || (direction != -1 && direction != 1)) return -1;
  const int32_t to = e + direction;
  switch (kind) {
    case ListKinds::Channels:
      // Channel 4000 and VFO A never change places; VFO A and VFO B may.
      if (direction == -1 && (e == 0 || e == kVfoA)) return -1;
      if (direction == 1 && e >= kLastChannel) return -1;
      return to;
    case ListKinds::Contacts:
    case ListKinds::Zones:
    case ListKinds::RoamChannels:
      return to >= 0 && to < ListKinds::EntryCount(kind) ? to : -1;
    default:
      return -1;
  }
}

// Exchanges two entries of a kind that moves (see MoveTarget).
void ExchangeEntries(int kind, int32_t a, int32_t b) {
  CodeplugData& d = Data;
  switch (kind) {
    case ListKinds::Channels: ExchangeKeepingId(At(d.CHs, a), At(d.CHs, b)); break;
    case ListKinds::Contacts: ExchangeKeepingId(At(d.Contacts, a), At(d.Contacts, b)); break;
    case ListKinds::Zones: ExchangeKeepingId(At(d.Zones, a), At(d.Zones, b)); break;
    case ListKinds::RoamChannels: std::swap(At(d.WanderCHs, a), At(d.WanderCHs, b)); break;
    default: break;
  }
}

}  // namespace

void MoveEntry(int kind, int32_t row, int16_t direction) {
  if (kind != ListKinds::Channels && kind != ListKinds::Contacts) return;
  const int32_t to = MoveTarget(kind, row, direction);
  if (to >= 0) ExchangeEntries(kind, row - 1, to);
}

int32_t MoveEntryKeepingRefs(int kind, int32_t row, int16_t direction) {
  const int32_t to = MoveTarget(kind, row, direction);
  if (to < 0) return row;
  ExchangeEntries(kind, row - 1, to);
  Mod_Update::SwapEntryRefs(row - 1, to, kind);
  return to + 1;
}

ListEditMenuState GetListEditMenuState(int kind, int32_t row) {
  ListEditMenuState m;
  const int32_t e = EntryOfRow(kind, row);
  if (e < 0) return m;
  m.copy = m.cut = m.del = true;
  m.paste = HasClipboardEntry(kind);
  // Every control that moves an entry keeps the references; the menu offers what moves.
  m.insert = kind == ListKinds::Channels;
  m.up = MoveTarget(kind, row, -1) >= 0;
  m.down = MoveTarget(kind, row, 1) >= 0;
  const bool free = !ListKinds::IsEntryInUse(kind, e);
  switch (kind) {
    case ListKinds::Channels:
      if (e >= kLastChannel) m.insert = false;   // an insert at channel 4000 would only drop it
      if (e >= kVfoA) m.paste = m.cut = m.del = false;
      if (free) m.cut = m.del = false;
      break;
    case ListKinds::RadioIds:
    case ListKinds::AddressBook:
    case ListKinds::RoamZones:
      m.copy = m.paste = m.cut = false;
      if (free) m.del = false;
      break;
    case ListKinds::Zones:
    case ListKinds::ScanLists:
    case ListKinds::PreMessages:
    case ListKinds::GroupLists:
      if (free) m.cut = m.del = false;
      break;
    case ListKinds::Contacts:
      m.insert = e < kLastContact + 1;
      if (free || IsLastGroupContact(e)) m.cut = m.del = false;
      break;
    case ListKinds::EmgCodes:
    case ListKinds::ZoneFences:
      // The grid's own entries have no in-use state to take away.
      m.copy = m.paste = m.cut = m.del = false;
      break;
    case ListKinds::AmChannels:
    case ListKinds::FmChannels:
      if (free) m.cut = m.del = false;
      if (e >= kAmFmVfo) m.paste = m.cut = m.del = false;
      break;
    case ListKinds::AesKeys:
    case ListKinds::AutoRepOffsets:
      m = ListEditMenuState{};
      break;
    case ListKinds::ContactDb:
      m.copy = m.paste = m.cut = false;
      if (free) m.del = false;
      break;
    default:
      break;
  }
  return m;
}

bool IsLastGroupContact(int32_t index) {
  const auto& c = Data.Contacts;
  if (index < 0 || static_cast<std::size_t>(index) >= c.size()) return false;
  const Contact& me = c[static_cast<std::size_t>(index)];
  if (me.Valid <= 0 || me.Call_Type != 1) return false;
  for (std::size_t i = 0; i < c.size(); ++i)
    if (static_cast<int32_t>(i) != index && c[i].Valid > 0 && c[i].Call_Type == 1) return false;
  return true;
}

void RenumberChannelRefs(int16_t newIndex) {
  const uint8_t inUse = 1;
  Mod_Update::ShiftChannelRefs(newIndex - 1, newIndex - 1, &inUse);
}

}  // namespace Mod_Batch
