// Reference resolution after an import: the references between the lists are held by name
// while the working copies replace the live lists, and turned back into indices here. Every
// lookup of a pass goes through a map built once for that pass (first index kept), so a full
// codeplug costs one walk per list, not one walk per reference.
#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "exchange/list_import.h"
#include "exchange/list_lookups.h"
#include "lists/finders.h"
#include "lists/friends.h"
#include "lists/list_kinds.h"
#include "lists/value_text.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/same_name.h"
#include "platform/numfmt.h"

namespace Mod_ListPort {

namespace {

bool SameName() { return ModMain::IsSameName > 0; }
std::u16string Key(std::string_view name) { return ModShowFreFun::RTrimNul(std::u16string_view(Utf::ToU16(name))); }
template <std::size_t N>
std::u16string Key(const FixedText<N>& f) { return std::u16string(ModShowFreFun::RTrimNulView(f.raw())); }

// Cleaned name -> first index in use of a live array.
template <class Array, class Field>
std::unordered_map<std::u16string, int32_t> FirstByName(const Array& arr, Field field) {
  std::unordered_map<std::u16string, int32_t> m;
  m.reserve(arr.size());
  for (std::size_t i = 0; i < arr.size(); ++i)
    if (arr[i].Valid > 0) m.emplace(Key(arr[i].*field), static_cast<int32_t>(i));
  return m;
}
int32_t Lookup(const std::unordered_map<std::u16string, int32_t>& m, std::string_view name) {
  auto it = m.find(Key(name));
  return it == m.end() ? -1 : it->second;
}
template <class Array>
int32_t FirstInUse(const Array& arr) {
  for (std::size_t i = 0; i < arr.size(); ++i)
    if (arr[i].Valid > 0) return static_cast<int32_t>(i);
  return -1;
}

// The contact lookups of one pass over the contact list.
class ContactIndex {
 public:
  ContactIndex() {
    for (std::size_t i = 0; i < kContacts; ++i) {
      const Contact& c = Data.Contacts[i];
      if (c.Valid <= 0) continue;
      byName_[Key(c.Name)].push_back(static_cast<int32_t>(i));
      if (first_ < 0) first_ = static_cast<int32_t>(i);
    }
  }
  // The first contact in use with the name (and the call type when >= 0, and the Code when
  // id > 0); else the first contact in use when useFirst; else def.
  int32_t Find(std::string_view name, int32_t def, bool useFirst, int32_t id, int16_t callType) const {
    auto it = byName_.find(Key(name));
    if (it != byName_.end())
      for (int32_t i : it->second) {
        const Contact& c = Data.Contacts[static_cast<std::size_t>(i)];
        if (callType >= 0 && c.Call_Type != callType) continue;
        if (id > 0 && c.Code != id) continue;
        return i;
      }
    return useFirst && first_ >= 0 ? first_ : def;
  }
  // A group member of the name (IsGroupMember).
  int32_t FindGroup(std::string_view name, int32_t id) const {
    auto it = byName_.find(Key(name));
    if (it == byName_.end()) return -1;
    for (int32_t i : it->second) {
      if (IsGroupMember(Data.Contacts[static_cast<std::size_t>(i)], id)) return i;
    }
    return -1;
  }

 private:
  std::unordered_map<std::u16string, std::vector<int32_t>> byName_;
  int32_t first_ = -1;
};

// A stored index outside its list counts as none.
std::string ContactNameAt(int32_t i) { return i >= 0 && i < static_cast<int32_t>(kContacts) ? Mod_Show_CBL::GetContactName(i) : ""; }
std::string RadioIdNameAt(int32_t i) { return i >= 0 && i < static_cast<int32_t>(kPersons) ? Mod_Show_CBL::GetRadioIdName(i) : ""; }

// Resolves the members of one receive group list into G_Call; the member count.
int16_t ResolveGroup(const ContactIndex& contacts, const GroupRefs& refs, GCall_List& g) {
  int16_t count = 0;
  for (std::size_t k = 0; k < refs.MemberNames.size(); ++k) {
    const std::string name = ModShowFreFun::RTrimNul(refs.MemberNames[k]);
    if (name.empty()) continue;
    const int32_t c = contacts.FindGroup(name, refs.MemberIds[k]);
    if (c < 0) continue;
    if (std::find(g.G_Call.begin(), g.G_Call.begin() + count, c) != g.G_Call.begin() + count) continue;
    g.G_Call[static_cast<std::size_t>(count++)] = c;
  }
  return count;
}

// Resolves member names (and frequencies with duplicate names allowed) into channel indices.
template <std::size_t N, std::size_t M>
int16_t ResolveChannels(const Mod_Show_CBL::ChannelFinder& finder, const std::array<std::string, N>& names,
                        const std::array<double, N>& rx, const std::array<double, N>& tx,
                        std::array<int16_t, M>& out) {
  static_assert(N <= M);
  int16_t count = 0;
  for (std::size_t k = 0; k < N; ++k) {
    const std::string name = ModShowFreFun::RTrimNul(names[k]);
    if (name.empty()) continue;
    const int16_t ch = MemberChannel(finder, name, rx[k], tx[k]);
    if (ch >= 0) out[static_cast<std::size_t>(count++)] = ch;
  }
  return count;
}

// The channel members of a zone or a scan list found again by what was kept of them; a list
// whose members are all gone leaves use (false).
template <class Refs, class List>
bool FindMembersAgain(const Mod_Show_CBL::ChannelFinder& finder, const Refs& r, List& list) {
  const int16_t count = ResolveChannels(finder, r.MemberNames, r.MemberRx, r.MemberTx, list.CH_Index);
  if (count == 0) {
    list.Valid = 0;
    return false;
  }
  list.CH_Count = count;
  return true;
}

// Keeps a channel reference by what the import can find it by again: its name and its
// frequencies (a channel index of -1 or out of range: no name and no frequencies).
void KeepChannel(int ch, std::string& name, double& rx, double& tx) {
  name = Mod_Show_CBL::GetChannelName(ch, "");
  rx = Mod_Show_CBL::GetChannelRxFreq(ch);
  tx = Mod_Show_CBL::GetChannelTxFreq(ch);
}

// fill(entry, refs) for every entry of a live list in use, with the references kept for its place.
template <class R, class Refs, std::size_t N, class Fill>
void ForEachInUse(const std::array<R, N>& list, std::array<Refs, N>& refs, Fill fill) {
  for (std::size_t i = 0; i < N; ++i)
    if (list[i].Valid > 0) fill(list[i], refs[i]);
}

// A scan list's priority channel the same way: its code names none (0), the selected channel
// (1) or channel code - 2.
void KeepPriority(int code, std::string& name, double& rx, double& tx) {
  name = Mod_Show_CBL::GetChannelSelName(code, "");
  rx = Mod_Show_CBL::GetChannelRxFreq(code - 2);
  tx = Mod_Show_CBL::GetChannelTxFreq(code - 2);
}

// The same for every member slot of a zone or a scan list; only the first `count` slots are
// members, the slots behind them mean nothing.
template <class Refs, std::size_t M>
void KeepMembers(const std::array<int16_t, M>& index, int16_t count, Refs& r) {
  static_assert(std::tuple_size_v<decltype(Refs::MemberNames)> == M);
  const int n = std::clamp<int>(count, 0, static_cast<int>(M));
  for (std::size_t k = 0; k < M; ++k)
    KeepChannel(static_cast<int>(k) < n ? index[k] : -1, r.MemberNames[k], r.MemberRx[k], r.MemberTx[k]);
}

}  // namespace

int16_t MemberChannel(const Mod_Show_CBL::ChannelFinder& finder, std::string_view name, double rx, double tx) {
  if (!SameName()) return finder.FindByName(name);
  return rx > 0 && tx > 0 ? finder.FindByNameFreq(name, rx, tx) : int16_t{-1};
}

bool IsGroupMember(const Contact& c, int32_t id) { return c.Call_Type == 1 && (!SameName() || c.Code == id); }

std::string FindAutoRepFreq(double value) {
  for (std::size_t i = 0; i < kAutoRepFreqs; ++i)
    if (Data.AutoRepFreqs[i] > 0 && Data.AutoRepFreqs[i] == value) return std::to_string(i + 1);
  return "0";
}

void FillLookupTexts(int listType) {
  auto& refs = ImportRefsOf();
  switch (listType) {
    case 0: {
      const std::string none = Mod_Edit::OtherText(20050);
      ForEachInUse(Data.CHs, refs.CHs, [&](const ChannelData& ch, ChannelRefs& r) {
        r.ContactName = ContactNameAt(ch.Call_ID);
        r.ContactCallType = Mod_Show_CBL::GetContactCallType(ch.Call_ID);
        r.ContactId = Mod_Show_CBL::GetContactId(ch.Call_ID);
        r.RadioIdName = RadioIdNameAt(ch.Own_ID);
        r.ScanListName = Mod_Show_CBL::GetScanListName(ch.ScanList);
        r.GroupListName = Mod_Show_CBL::GetRxGroupListName(ch.GroupID);
        r.RoamZoneName = Mod_Show_CBL::GetRoamZoneName(ch.CurRoamZone, none);
      });
      break;
    }
    case 2:
      ForEachInUse(Data.Zones, refs.Zones, [](const Zone& z, ZoneRefs& r) {
        KeepMembers(z.CH_Index, z.CH_Count, r);
        KeepChannel(z.CurWorkCH, r.CurCHName, r.CurCHRx, r.CurCHTx);
        KeepChannel(z.CurWorkCH_Sub, r.SubCHName, r.SubCHRx, r.SubCHTx);
      });
      break;
    case 3:
      ForEachInUse(Data.Scans, refs.Scans, [](const ScanList& s, ScanRefs& r) {
        KeepMembers(s.CH_Index, s.CH_Count, r);
        KeepPriority(s.Scn_PriorityCH1, r.Pri1Name, r.Pri1Rx, r.Pri1Tx);
        KeepPriority(s.Scn_PriorityCH2, r.Pri2Name, r.Pri2Rx, r.Pri2Tx);
      });
      break;
    case 8:
      ForEachInUse(Data.GCalls, refs.GCalls, [](const GCall_List& g, GroupRefs& r) {
        const int count = std::clamp<int>(g.G_Count, 0, static_cast<int>(g.G_Call.size()));
        for (int k = 0; k < static_cast<int>(g.G_Call.size()); ++k) {
          const int32_t c = k < count ? g.G_Call[static_cast<std::size_t>(k)] : -1;
          r.MemberNames[static_cast<std::size_t>(k)] = ContactNameAt(c);
          r.MemberIds[static_cast<std::size_t>(k)] = Mod_Show_CBL::GetContactId(c);
        }
      });
      break;
    case 14:
      for (std::size_t i = 0; i < 24; ++i) {
        const OneKeys& k = Data.DataHead.OneKeyList[i];
        OneKeyRefs& r = refs.OneKeys_[i];
        r = OneKeyRefs{};
        r.CallName = Mod_Edit::OtherText(30350);
        if (k.CallList <= 0) continue;
        if (k.CallAttr == 1) {
          if (k.CallList <= 4 && Data.DataHead.QuickCallList[static_cast<std::size_t>(k.CallList - 1)].Kind > 0)
            r.CallName = "QuickCall " + std::to_string(k.CallList);
        } else if (k.CallAttr == 2 && k.CallList <= static_cast<int32_t>(kContacts)) {
          r.CallName = ContactNameAt(k.CallList - 1);
          r.CallType = Mod_Show_CBL::GetContactCallType(k.CallList - 1);
          r.CallId = Mod_Show_CBL::GetContactId(k.CallList - 1);
        }
      }
      break;
    case 18:
      for (std::size_t i = 0; i < kRomaZones; ++i) {
        const RomaZone& z = Data.RomaZones[i];
        const int count = std::clamp<int>(z.RomaCH_Count, 0, static_cast<int>(z.RomaCH_Index.size()));
        for (int k = 0; k < static_cast<int>(z.RomaCH_Index.size()); ++k) {
          const int ch = k < count ? z.RomaCH_Index[static_cast<std::size_t>(k)] : -1;
          refs.RomaZones[i].MemberNames[static_cast<std::size_t>(k)] = Mod_Show_CBL::GetRoamChannelName(ch);
        }
      }
      break;
    default: break;
  }
}

void ResolveMembers(int listType) {
  if (listType == 8) {
    const ContactIndex contacts;
    for (std::size_t i = 0; i < kGroupLists; ++i) {
      GCall_List& g = Data.GCalls[i];
      g.G_Count = ResolveGroup(contacts, ImportRefsOf().GCalls[i], g);
      g.Valid = g.G_Count > 0 ? 1 : 0;
    }
  } else if (listType == 15) {
    Mod_Friend::Restore_Friend_Flags();
  }
}

void ResolveReferences(int listType) {
  auto& refs = ImportRefsOf();
  auto& head = Data.DataHead;
  switch (listType) {
    case 0: {
      const ContactIndex contacts;
      const auto radioIds = FirstByName(Data.Persons, &SelfCodeData::Name);
      const int32_t firstRadioId = FirstInUse(Data.Persons);
      const auto scans = FirstByName(Data.Scans, &ScanList::Name);
      const auto groups = FirstByName(Data.GCalls, &GCall_List::G_Name);
      for (std::size_t i = 0; i < kChannelSlots; ++i) {
        ChannelData& ch = Data.CHs[i];
        if (ch.Valid <= 0) continue;
        const ChannelRefs& r = refs.CHs[i];
        ch.Call_ID = contacts.Find(r.ContactName, 0, true, SameName() ? r.ContactId : -1, r.ContactCallType);
        int32_t own = Lookup(radioIds, r.RadioIdName);
        if (own < 0) own = firstRadioId;
        ch.Own_ID = static_cast<int16_t>(own >= 0 ? own : 0);
        ch.DTMFCode = Mod_List_Fun::GetUsedDtmfIndex(ch.DTMFCode, 0);
        ch.RPGRCODE_2T = Mod_List_Fun::GetUsed2ToneIndex(ch.RPGRCODE_2T, 0);
        ch.RPGRCODE_5T = Mod_List_Fun::GetUsed5ToneIndex(ch.RPGRCODE_5T, 0);
        const int32_t scan = Lookup(scans, r.ScanListName);
        ch.ScanList = static_cast<int16_t>(scan >= 0 ? scan : 255);
        const int32_t group = Lookup(groups, r.GroupListName);
        ch.GroupID = static_cast<int16_t>(group >= 0 ? group + 1 : 0);
        ch.CurRoamZone = static_cast<uint8_t>(Mod_Show_CBL::FindRoamZoneByName(r.RoamZoneName, 1));
      }
      if (ImportAccepted[0]) {
        const auto& s = ImportSavedRefs;
        auto& al = head.AlertData;
        // The channel the setting named stays its channel wherever it is now, whatever its type;
        // only a name the channels no longer have falls back to the first channel of the type.
        const Mod_Show_CBL::ChannelFinder finder;
        auto findAgain = [&](const std::string& name, double rx, double tx, int typeFilter) -> int16_t {
          const int16_t ch = MemberChannel(finder, name, rx, tx);
          if (ch >= 0) return ch;
          return SameName() ? Mod_List_Fun::FindChannelByNameFre(name, rx, tx, 0, typeFilter)
                            : Mod_List_Fun::FindChannelByName(name, 0, typeFilter);
        };
        al.AnaChan = findAgain(s.AnaChanName, s.AnaChanRx, s.AnaChanTx, 0);
        al.DigiChan = findAgain(s.DigiChanName, s.DigiChanRx, s.DigiChanTx, 1);
      }
      break;
    }
    case 2: {
      const Mod_Show_CBL::ChannelFinder finder;
      for (std::size_t i = 0; i < kZones; ++i) {
        Zone& z = Data.Zones[i];
        if (z.Valid <= 0) continue;
        const ZoneRefs& r = refs.Zones[i];
        if (!FindMembersAgain(finder, r, z)) continue;
        const int zi = static_cast<int>(i);
        const std::string cur = ModShowFreFun::RTrimNul(r.CurCHName), sub = ModShowFreFun::RTrimNul(r.SubCHName);
        if (SameName()) {
          z.CurWorkCH = Mod_List_Fun::FindZoneChannelByNameFre(zi, cur, r.CurCHRx, r.CurCHTx, 0);
          z.CurWorkCH_Sub = Mod_List_Fun::FindZoneChannelByNameFre(zi, sub, r.SubCHRx, r.SubCHTx, 0);
        } else {
          z.CurWorkCH = Mod_List_Fun::FindZoneChannelByName(zi, cur, 0);
          z.CurWorkCH_Sub = Mod_List_Fun::FindZoneChannelByName(zi, sub, 0);
        }
      }
      if (ImportAccepted[2]) {
        head.OptionData.Work_Zone1 = Mod_Show_CBL::FindZoneByName(ImportSavedRefs.WorkZone1Name, 0);
        head.OptionData.Work_Zone2 = Mod_Show_CBL::FindZoneByName(ImportSavedRefs.WorkZone2Name, 0);
      }
      break;
    }
    case 3: {
      const Mod_Show_CBL::ChannelFinder finder;
      const std::string none = Mod_Show_CBL::GetChannelSelName(0, ""), selected = Mod_Show_CBL::GetChannelSelName(1, "");
      auto priority = [&](const std::string& stored, double rx, double tx) -> int16_t {
        const std::string name = ModShowFreFun::RTrimNul(stored);
        if (name == none) return 0;
        if (name == selected) return 1;
        // A name no channel has any more is none, never the first channel.
        if (SameName()) return Mod_List_Fun::FindPriorityChannelCode(name, rx, tx);
        const int16_t ch = finder.FindByName(name);
        return static_cast<int16_t>(ch >= 0 ? ch + 2 : 0);
      };
      for (std::size_t i = 0; i < kScanLists; ++i) {
        ScanList& s = Data.Scans[i];
        if (s.Valid <= 0) continue;
        const ScanRefs& r = refs.Scans[i];
        if (!FindMembersAgain(finder, r, s)) continue;
        s.Scn_PriorityCH1 = priority(r.Pri1Name, r.Pri1Rx, r.Pri1Tx);
        s.Scn_PriorityCH2 = priority(r.Pri2Name, r.Pri2Rx, r.Pri2Tx);
      }
      break;
    }
    case 8: {
      const ContactIndex contacts;
      for (std::size_t i = 0; i < kGroupLists; ++i) {
        GCall_List& g = Data.GCalls[i];
        if (g.Valid > 0) g.G_Count = ResolveGroup(contacts, refs.GCalls[i], g);
      }
      break;
    }
    case 12:
      for (QiuckCall& q : head.QuickCallList) {
        if (q.Kind == 1) q.Call_ID = Mod_List_Fun::GetValidDtmfId(q.Call_ID);
        else if (q.Kind == 2) q.Call_ID = Mod_List_Fun::GetValid2ToneId(q.Call_ID);
        else if (q.Kind == 3) q.Call_ID = Mod_List_Fun::GetValid5ToneId(q.Call_ID);
      }
      break;
    case 14: {
      const ContactIndex contacts;
      for (std::size_t i = 0; i < 24; ++i) {
        OneKeys& k = head.OneKeyList[i];
        const OneKeyRefs& r = refs.OneKeys_[i];
        const std::string name = ModShowFreFun::RTrimNul(r.CallName);
        k.CallList = 0;
        if (k.CallAttr == 1) {
          // "QuickCall n": a quick call number 1..4; anything else names none.
          if (name.size() > 10 && name.compare(0, 9, "QuickCall") == 0) {
            const std::string number = name.substr(10);
            if (auto v = NumFmt::ParseNumber(number); v && *v <= 4) {
              const auto n = NumFmt::CInt(*v);
              k.CallList = n && *n >= 1 ? *n : 0;
            }
          }
        } else if (k.CallAttr == 2) {
          k.CallList = contacts.Find(name, -1, false, SameName() ? r.CallId : -1, r.CallType) + 1;
        }
      }
      break;
    }
    case 16:
      // Only a run that imported the offsets maps the settings to them again; otherwise the
      // saved values of an earlier import would undo edits made since.
      if (!ImportAccepted[16]) break;
      for (auto [saved, target] : {std::pair{ImportSavedRefs.UhfAutoRepFreq, &head.OptionData.UhfAutoRep},
                                   std::pair{ImportSavedRefs.VhfAutoRepFreq, &head.OptionData.VhfAutoRep}}) {
        if (Mod_Edit::FormatOffset(saved).empty()) continue;
        auto n = NumFmt::CByte(NumFmt::Val(FindAutoRepFreq(saved)));
        *target = n ? *n : 0;
      }
      break;
    case 18: {
      std::unordered_map<std::u16string, int32_t> channels;
      for (std::size_t i = 0; i < kWanderChannels; ++i)
        if (Data.WanderCHs[i].Valid > 0) channels.emplace(Key(Data.WanderCHs[i].WCName), static_cast<int32_t>(i));
      for (std::size_t i = 0; i < kRomaZones; ++i) {
        RomaZone& z = Data.RomaZones[i];
        if (z.Valid <= 0) continue;
        int16_t count = 0;
        for (const std::string& stored : refs.RomaZones[i].MemberNames) {
          const std::string name = ModShowFreFun::RTrimNul(stored);
          if (name.empty()) continue;
          const int32_t h = Lookup(channels, name);
          if (h < 0 || std::find(z.RomaCH_Index.begin(), z.RomaCH_Index.begin() + count, h) != z.RomaCH_Index.begin() + count)
            continue;
          z.RomaCH_Index[static_cast<std::size_t>(count++)] = static_cast<int16_t>(h);
        }
        z.RomaCH_Count = count;
        if (count == 0) z.Valid = 0;
      }
      break;
    }
    default: break;
  }
}

}  // namespace Mod_ListPort
