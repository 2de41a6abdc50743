/*
 * Keeps the index references between the lists of the live data valid when an entry goes out of
 * use, comes into use, changes places with another or moves down. The validators work out a usable
 * reference without writing anything, and the checks store it in the referring fields. Exchanging
 * and shifting hand a mapping function to a walker, which applies it to each reference it covers.
 * The checks read the entry's present state from Data, so the entry has to be changed first and
 * its former values passed in. Some references are 0-based, others 1-based with 0 for none.
 */
#include "lists/list_update.h"

#include <algorithm>

#include "lists/contact_refs.h"
#include "lists/list_access.h"
#include "lists/list_validators.h"
#include "lists/redraw.h"
#include "model/codeplug.h"

namespace Mod_Update {

namespace {

constexpr int32_t kMemoryChannels = 4000;   // channels 1..4000; the VFOs follow
constexpr int32_t kFmChannels = 100;        // the FM and AM VFOs follow
constexpr int32_t kAmChannels = 100;
constexpr int16_t kNoScanList = 255;

using ListAccess::ClampCount;

// Kept-or-first over `count` entries with the in-use test `used`.
template <class Used>
int32_t KeptOrFirst(int32_t ref, int32_t count, Used used) {
  // The range test comes first, so `used` is never handed an index outside the list. With entries
  // 3 and 9 in use, ref 9 is kept and ref 7 becomes 3.
  if (ref >= 0 && ref < count && used(ref)) return ref;
  for (int32_t i = 0; i < count; ++i)
    if (used(i)) return i;
  // With nothing in use the result is 0, which looks the same as a kept reference to entry 0.
  return 0;
}

bool IsAnalog(const ChannelData& ch) { return ch.Type % 2 == 0; }
bool IsDigital(const ChannelData& ch) { return ch.Type % 2 == 1; }

// Index of the first of the `count` members equal to v; -1 when none.
template <class Arr>
int FindMember(const Arr& members, int count, int32_t v) {
  for (int i = 0; i < count; ++i)
    if (members[static_cast<std::size_t>(i)] == v) return i;
  return -1;
}

// Removes the member at `pos` of the first `count` slots; the later members move up one
// place, the slot after the new last member keeps its old value. Returns the new count.
template <class Arr>
int RemoveAt(Arr& members, int count, int pos) {
  // Taking position 1 out of 5, 8, 9 leaves 5, 9, 9 and returns 2. The caller has to store that
  // count, or the last member would stand twice.
  for (int i = pos; i + 1 < count; ++i) members[static_cast<std::size_t>(i)] = members[static_cast<std::size_t>(i + 1)];
  return count - 1;
}

// Applies f to every channel reference of the zones, scan lists and alarm record that the
// renumbering and exchanging of channels keep: alarm channels; zones in use (current
// channels, members); scan lists in use (priority channels of 2 and above, members).
template <class F>
void ForEachChannelRef(F f) {
  CodeplugData& d = Data;
  alert_Information& alarm = d.DataHead.AlertData;
  // The alarm channels pass through `f` unconditionally, whereas zones and scan lists not in use
  // keep their old numbers.
  alarm.AnaChan = static_cast<int16_t>(f(alarm.AnaChan));
  alarm.DigiChan = static_cast<int16_t>(f(alarm.DigiChan));
  for (Zone& z : d.Zones) {
    if (z.Valid <= 0) continue;
    z.CurWorkCH = static_cast<int16_t>(f(z.CurWorkCH));
    z.CurWorkCH_Sub = static_cast<int16_t>(f(z.CurWorkCH_Sub));
    const int n = ClampCount(z.CH_Count, z.CH_Index.size());
    for (int i = 0; i < n; ++i) z.CH_Index[static_cast<std::size_t>(i)] = static_cast<int16_t>(f(z.CH_Index[static_cast<std::size_t>(i)]));
  }
  for (ScanList& s : d.Scans) {
    if (s.Valid <= 0) continue;
    // A priority channel is stored as channel index + 2, so the 2 comes off before `f` and goes
    // back on after it: exchanging channels 4 and 9 turns 6 into 11. Values 0 and 1 name no member
    // channel and stay.
    if (s.Scn_PriorityCH1 >= 2) s.Scn_PriorityCH1 = static_cast<int16_t>(f(s.Scn_PriorityCH1 - 2) + 2);
    if (s.Scn_PriorityCH2 >= 2) s.Scn_PriorityCH2 = static_cast<int16_t>(f(s.Scn_PriorityCH2 - 2) + 2);
    const int n = ClampCount(s.CH_Count, s.CH_Index.size());
    for (int i = 0; i < n; ++i) s.CH_Index[static_cast<std::size_t>(i)] = static_cast<int16_t>(f(s.CH_Index[static_cast<std::size_t>(i)]));
  }
}

// A list entry c whose use changed, as the channels name it through `ref`: when it left use,
// the channels that named it name the first entry in use (if any); when it came into use as
// the only one, every channel names it. The channel grid is then redrawn.
template <class Ref, class First, class Count>
void FollowEntryUse(bool leftUse, int32_t c, Ref ChannelData::*ref, First firstUsed, Count countUsed) {
  if (leftUse) {
    // A negative result means that no entry is left in use; the channels then keep their reference
    // and nothing is redrawn.
    const auto f = firstUsed();
    if (f < 0) return;
    for (ChannelData& ch : Data.CHs)
      if (ch.Valid > 0 && ch.*ref == c) ch.*ref = f;
  } else {
    // The count already includes the entry that came into use, so 1 means it is the only one and
    // no channel can be naming another used entry.
    if (countUsed() > 1) return;
    for (ChannelData& ch : Data.CHs)
      if (ch.Valid > 0) ch.*ref = static_cast<Ref>(c);
  }
  GridRedraw::ReShow_GridData(0);
}

}  // namespace

// ---- validators ----------------------------------------------------------------------

int16_t ValidScanListRef(int32_t ref) {
  const auto& s = Data.Scans;
  if (ref >= 0 && static_cast<std::size_t>(ref) < s.size() && s[static_cast<std::size_t>(ref)].Valid > 0)
    return static_cast<int16_t>(ref);
  return kNoScanList;
}

int16_t ValidGroupListRef(int32_t ref) {
  const auto& g = Data.GCalls;
  // The reference is 1-based, so the list size itself is still in range: ref 3 tests entry 2 and
  // comes back as 3.
  if (ref >= 1 && static_cast<std::size_t>(ref) <= g.size() && g[static_cast<std::size_t>(ref - 1)].Valid > 0)
    return static_cast<int16_t>(ref);
  return 0;
}

int16_t ValidAlarmChannel(int32_t ref, int type) {
  const auto& chs = Data.CHs;
  // The search ends before the VFOs, so none is ever picked. With type 0, a reference to a digital
  // channel counts as unusable even when that channel is in use, and moves to the first analog
  // channel in use.
  return static_cast<int16_t>(KeptOrFirst(ref, kMemoryChannels, [&](int32_t i) {
    const ChannelData& ch = chs[static_cast<std::size_t>(i)];
    if (ch.Valid <= 0) return false;
    if (type == 0) return IsAnalog(ch);
    if (type == 1) return IsDigital(ch);
    return true;
  }));
}

int16_t ValidDtmfRef(int32_t ref) {
  const auto& c = Data.DataHead.DTMFSetData.DTMFEncInfo;
  // A digit count above 0 serves as the in-use test. The reference is 0-based, unlike the number
  // that GetValidDtmfId takes.
  return static_cast<int16_t>(KeptOrFirst(ref, static_cast<int32_t>(c.size()),
                                          [&](int32_t i) { return c[static_cast<std::size_t>(i)].Length > 0; }));
}

int16_t Valid2ToneRef(int32_t ref) {
  const auto& c = Data.DataHead.Tone2SetData.Inf;
  return static_cast<int16_t>(KeptOrFirst(ref, static_cast<int32_t>(c.size()),
                                          [&](int32_t i) { return c[static_cast<std::size_t>(i)].Valid > 0; }));
}

int16_t Valid5ToneRef(int32_t ref) {
  const auto& c = Data.DataHead.Tone5SetData.Info;
  return static_cast<int16_t>(KeptOrFirst(ref, static_cast<int32_t>(c.size()),
                                          [&](int32_t i) { return c[static_cast<std::size_t>(i)].Valid > 0; }));
}

int16_t ValidFmRef(int32_t ref) {
  const auto& c = Data.FMs;
  // The limit is the constant and not the size of the list, which also holds the VFO.
  return static_cast<int16_t>(KeptOrFirst(ref, kFmChannels, [&](int32_t i) { return c[static_cast<std::size_t>(i)].Valid > 0; }));
}

uint8_t ValidAmRef(uint8_t ref) {
  const auto& c = Data.AMs;
  return static_cast<uint8_t>(KeptOrFirst(ref, kAmChannels, [&](int32_t i) { return c[static_cast<std::size_t>(i)].Valid > 0; }));
}

int16_t ValidZoneRef(int32_t ref) {
  const auto& c = Data.Zones;
  return static_cast<int16_t>(KeptOrFirst(ref, static_cast<int32_t>(c.size()),
                                          [&](int32_t i) { return c[static_cast<std::size_t>(i)].Valid > 0; }));
}

int16_t FirstUsed2ToneDecode() {
  const auto& c = Data.Tone2_Decodes;
  for (std::size_t i = 0; i < c.size(); ++i)
    if (c[i].Valid > 0) return static_cast<int16_t>(i + 1);
  return 0;
}

int32_t FirstUsedContact() {
  const auto& c = Data.Contacts;
  // The result for an empty list is -1 and not 0, so that FollowEntryUse can tell it from entry 0.
  for (std::size_t i = 0; i < c.size(); ++i)
    if (c[i].Valid > 0) return static_cast<int32_t>(i);
  return -1;
}

int16_t FirstUsedRadioId() {
  const auto& c = Data.Persons;
  for (std::size_t i = 0; i < c.size(); ++i)
    if (c[i].Valid > 0) return static_cast<int16_t>(i);
  return -1;
}

int32_t CountUsedContacts() {
  return static_cast<int32_t>(std::count_if(Data.Contacts.begin(), Data.Contacts.end(), [](const Contact& c) { return c.Valid > 0; }));
}

int16_t CountUsedRadioIds() {
  return static_cast<int16_t>(
      std::count_if(Data.Persons.begin(), Data.Persons.end(), [](const SelfCodeData& p) { return p.Valid > 0; }));
}

int16_t CallTypeToOneKeyType(int32_t callType) {
  if (callType == 1) return 0;
  if (callType == 2) return 2;
  return 1;
}

int32_t SwapValue(int32_t value, int32_t a, int32_t b) {
  // Each value is mapped once, in either direction. Replacing a by b and afterwards b by a would
  // leave every reference at a.
  if (value == a) return b;
  if (value == b) return a;
  return value;
}

// ---- member removal ------------------------------------------------------------------

namespace {
// A zone or a scan list without the channel member at `position`; one left without members
// leaves use.
template <class List>
void RemoveChannelMember(List& list, int32_t position) {
  if (list.Valid <= 0) return;
  const int n = ClampCount(list.CH_Count, list.CH_Index.size());
  // An invalid position returns before anything is written, so a list in use that already has no
  // members keeps its Valid here.
  if (position < 0 || position >= n) return;
  list.CH_Count = static_cast<int16_t>(RemoveAt(list.CH_Index, n, position));
  if (list.CH_Count == 0) list.Valid = 0;
}
}  // namespace

void RemoveZoneMember(Zone& zone, int32_t position) { RemoveChannelMember(zone, position); }

void RemoveScanMember(ScanList& scan, int32_t position) { RemoveChannelMember(scan, position); }

void RemoveRoamZoneMember(int32_t position, RomaZone& zone) {
  // Valid is not tested here, unlike for zones and scan lists; RemoveRoamChannelFromZones tests it
  // before calling.
  const int n = ClampCount(zone.RomaCH_Count, zone.RomaCH_Index.size());
  if (position < 0 || position >= n) return;
  zone.RomaCH_Count = static_cast<int16_t>(RemoveAt(zone.RomaCH_Index, n, position));
  if (zone.RomaCH_Count == 0) zone.Valid = 0;
}

void RemoveGroupListMember(int32_t contact, GCall_List& list) {
  if (list.Valid <= 0) return;
  int n = ClampCount(list.G_Count, list.G_Call.size());
  // The search starts again from the front after each removal, because the later members have
  // moved: taking 4 out of 4, 7, 4 gives 7, 4 and then 7.
  for (int p; (p = FindMember(list.G_Call, n, contact)) >= 0;) n = RemoveAt(list.G_Call, n, p);
  list.G_Count = static_cast<int16_t>(n);
  if (n == 0) list.Valid = 0;
}

void RemoveContactFromGroupLists(int32_t contact) {
  for (GCall_List& g : Data.GCalls) RemoveGroupListMember(contact, g);
}

void RemoveRoamChannelFromZones(int32_t channel) {
  for (RomaZone& z : Data.RomaZones) {
    if (z.Valid <= 0) continue;
    // The count is read again on each round because RemoveRoamZoneMember lowers it, and Valid is
    // tested again because removing the last member clears it.
    for (int p; z.Valid > 0 && (p = FindMember(z.RomaCH_Index, ClampCount(z.RomaCH_Count, z.RomaCH_Index.size()), channel)) >= 0;)
      RemoveRoamZoneMember(p, z);
  }
}

// ---- checks --------------------------------------------------------------------------

void CheckZoneScanMembers(int32_t row, int16_t oldValid) {
  CodeplugData& d = Data;
  alert_Information& alarm = d.DataHead.AlertData;
  // This runs ahead of the early returns, so the alarm channels are also repaired when a channel
  // stays in use but changes between analog and digital.
  alarm.AnaChan = ValidAlarmChannel(alarm.AnaChan, 0);
  alarm.DigiChan = ValidAlarmChannel(alarm.DigiChan, 1);

  const int32_t c = row - 1;
  if (c < 0 || static_cast<std::size_t>(c) >= d.CHs.size()) return;
  if (d.CHs[static_cast<std::size_t>(c)].Valid == oldValid) return;

  if (d.CHs[static_cast<std::size_t>(c)].Valid <= 0 && c < kMemoryChannels) {
    for (Zone& z : d.Zones) {
      if (z.Valid <= 0) continue;
      // Every occurrence goes: a channel listed twice must not stay behind once deleted.
      for (int p; z.Valid > 0 && (p = FindMember(z.CH_Index, ClampCount(z.CH_Count, z.CH_Index.size()), c)) >= 0;)
        RemoveZoneMember(z, p);
      // The count is taken after the removals. A zone they emptied is skipped, since CH_Index[0]
      // would only be a leftover value there.
      const int n = ClampCount(z.CH_Count, z.CH_Index.size());
      if (z.Valid <= 0 || n == 0) continue;
      // The main channel is repaired first because the sub channel is chosen to differ from it. If
      // both named the deleted channel and 12, 30 remain, the main becomes 12 and the sub 30; if
      // only 12 remains, both become 12.
      if (z.CurWorkCH == c) z.CurWorkCH = z.CH_Index[0];
      if (z.CurWorkCH_Sub == c) {
        int16_t sub = z.CurWorkCH;
        for (int i = 0; i < n; ++i)
          if (z.CH_Index[static_cast<std::size_t>(i)] != z.CurWorkCH) {
            sub = z.CH_Index[static_cast<std::size_t>(i)];
            break;
          }
        z.CurWorkCH_Sub = sub;
      }
    }
    for (ScanList& s : d.Scans) {
      if (s.Valid <= 0) continue;
      for (int p; s.Valid > 0 && (p = FindMember(s.CH_Index, ClampCount(s.CH_Count, s.CH_Index.size()), c)) >= 0;)
        RemoveScanMember(s, p);
    }
  }
  // This has to follow the removals, because a priority channel is kept only while it is still a
  // member.
  CheckScanPriorityChannels();
  GridRedraw::ReShow_GridData(2);
}

void CheckScanPriorityChannels() {
  for (ScanList& s : Data.Scans) {
    if (s.Valid <= 0) {
      s.Scn_PriorityCH1 = 0;
      s.Scn_PriorityCH2 = 0;
      continue;
    }
    const int n = ClampCount(s.CH_Count, s.CH_Index.size());
    // A stored 14 stays only while channel index 12 is among the members. Values 0 and 1 are left
    // alone.
    for (int16_t* pri : {&s.Scn_PriorityCH1, &s.Scn_PriorityCH2})
      if (*pri >= 2 && FindMember(s.CH_Index, n, *pri - 2) < 0) *pri = 0;
  }
}

void CheckChannelRadioIdRef(int32_t row, int16_t oldValid) {
  CodeplugData& d = Data;
  const int32_t c = row - 1;
  if (c < 0 || static_cast<std::size_t>(c) >= d.Persons.size()) return;
  const int16_t v = d.Persons[static_cast<std::size_t>(c)].Valid;
  if (v == oldValid) return;
  FollowEntryUse(v <= 0, c, &ChannelData::Own_ID, FirstUsedRadioId, CountUsedRadioIds);
}

void CheckContactRefs(int32_t row, int16_t oldValid, int16_t oldCallType) {
  CodeplugData& d = Data;
  const int32_t c = row - 1;
  if (c < 0 || static_cast<std::size_t>(c) >= d.Contacts.size()) return;
  const Contact& contact = d.Contacts[static_cast<std::size_t>(c)];
  const int16_t v = contact.Valid;
  const int16_t u = contact.Call_Type;

  // A contact that was in use as a group call leaves the group lists when it goes out of use or
  // gets another call type. The channels are checked afterwards, because the removal may have
  // emptied a list and so put it out of use.
  if (oldCallType == 1 && oldValid > 0 && (v <= 0 || u != 1)) {
    RemoveContactFromGroupLists(c);
    CheckChannelGroupRef(true);
    GridRedraw::ReShow_GridData(15);
  }
  if (oldValid > 0) {
    for (OneKeys& k : d.DataHead.OneKeyList) {
      // CallList is 1-based, so it is compared with the row and not with c. A contact gone out of
      // use clears it to 0. One that changed from call type 1 to 2 turns a CallKind of 1..3 into
      // 3, while a CallKind outside that range stays.
      if (k.CallAttr != 2 || k.CallList != row) continue;
      if (v <= 0) k.CallList = 0;
      else if (u != oldCallType && k.CallKind >= 1 && k.CallKind <= 3)
        k.CallKind = static_cast<int16_t>(CallTypeToOneKeyType(u) + 1);
    }
  }
  // This return comes late on purpose: a changed call type matters to the group lists and keys
  // even when the use is the same, but the channels follow only a change of use.
  if (v == oldValid) return;
  FollowEntryUse(v <= 0, c, &ChannelData::Call_ID, FirstUsedContact, CountUsedContacts);
}

void CheckChannelGroupRef(bool redraw) {
  for (ChannelData& ch : Data.CHs)
    if (ch.Valid > 0) ch.GroupID = ValidGroupListRef(ch.GroupID);
  if (redraw) GridRedraw::ReShow_GridData(0);
}

void CheckChannelScanRef() {
  for (ChannelData& ch : Data.CHs)
    if (ch.Valid > 0) ch.ScanList = ValidScanListRef(ch.ScanList);
}

void CheckZoneRefs() {
  CodeplugData& d = Data;
  Option& opt = d.DataHead.OptionData;
  opt.Work_Zone1 = ValidZoneRef(opt.Work_Zone1);
  opt.Work_Zone2 = ValidZoneRef(opt.Work_Zone2);
  // The priority zones are 1-based with 0 for none, unlike the 0-based current zones above, so a
  // lost one is cleared and not moved to another zone.
  for (uint8_t* pri : {&opt.PriZoneA, &opt.PriZoneB}) {
    const uint8_t v = *pri;
    if (v == 0) continue;
    if (v > d.Zones.size() || d.Zones[v - 1u].Valid <= 0) *pri = 0;
  }
}

void CheckFmRef() {
  Option& opt = Data.DataHead.OptionData;
  opt.Work_FMCH = ValidFmRef(opt.Work_FMCH);
}

void CheckAmRef() {
  Optional_Ex& ex = Data.OptionalExData;
  ex.ExOpt07 = ValidAmRef(ex.ExOpt07);
}

void CheckChannelSignallingRefs() {
  CodeplugData& d = Data;
  const auto& decodes = d.Tone2_Decodes;
  for (ChannelData& ch : d.CHs) {
    if (ch.Valid <= 0) continue;
    ch.DTMFCode = ValidDtmfRef(ch.DTMFCode);
    ch.RPGRCODE_2T = Valid2ToneRef(ch.RPGRCODE_2T);
    ch.RPGRCODE_5T = Valid5ToneRef(ch.RPGRCODE_5T);
    // The decode entry is 1-based and values of 0 or below stay as they are. If group 5 is not in
    // use and index 2 is the first entry that is, it becomes 3.
    const int g = ch.R2ToneDecGroup;
    if (g > 0 && (static_cast<std::size_t>(g) > decodes.size() || decodes[static_cast<std::size_t>(g - 1)].Valid <= 0))
      ch.R2ToneDecGroup = FirstUsed2ToneDecode();
  }
  alert_Information& alarm = d.DataHead.AlertData;
  if (alarm.ToneType == 1) alarm.Tone_ID = ValidDtmfRef(alarm.Tone_ID);
  else if (alarm.ToneType == 2) alarm.Tone_ID = Valid5ToneRef(alarm.Tone_ID);
  // Quick calls hold 1-based numbers, and a code no longer in use turns into 0 instead of the
  // first used one. Other kinds keep their Call_ID.
  for (QiuckCall& q : d.DataHead.QuickCallList) {
    if (q.Kind == 1) q.Call_ID = Mod_List_Fun::GetValidDtmfId(q.Call_ID);
    else if (q.Kind == 2) q.Call_ID = Mod_List_Fun::GetValid2ToneId(q.Call_ID);
    else if (q.Kind == 3) q.Call_ID = Mod_List_Fun::GetValid5ToneId(q.Call_ID);
  }
  GridRedraw::ReShow_GridData(0);
}

void ClearEmptyRepeaterRefs() {
  CodeplugData& d = Data;
  Option& opt = d.DataHead.OptionData;
  for (uint8_t* sel : {&opt.UhfAutoRep, &opt.VhfAutoRep}) {
    // Selections are 1-based with 0 for none, so selection 1 reads AutoRepFreqs[0].
    const uint8_t v = *sel;
    if (v == 0) continue;
    // An offset below 0.001 MHz is an empty entry (NaN included).
    if (v > d.AutoRepFreqs.size() || !(d.AutoRepFreqs[v - 1u] >= 0.001)) *sel = 0;
  }
}

void ReplaceContactIndex(int32_t old, int32_t neu) {
  CodeplugData& d = Data;
  for (ChannelData& ch : d.CHs)
    if (ch.Valid > 0 && ch.Call_ID_Index == old) {
      // Call_ID_Index holds the old position until it is resolved. Setting it to -1 keeps a later
      // call, for another old position, from matching this channel again.
      ch.Call_ID = neu;
      ch.Call_ID_Index = -1;
    }
  for (OneKeys& k : d.DataHead.OneKeyList)
    if (k.CallAttr == 2 && k.CallList == old + 1) k.CallList = neu + 1;
  for (GCall_List& g : d.GCalls) {
    if (g.Valid <= 0) continue;
    const int n = ClampCount(g.G_Count, g.G_Call.size());
    for (int i = 0; i < n; ++i)
      if (g.G_Call[static_cast<std::size_t>(i)] == old) g.G_Call[static_cast<std::size_t>(i)] = neu;
  }
}

void ReplaceContactIndices(std::span<const int32_t> newOfOld) {
  CodeplugData& d = Data;
  for (ChannelData& ch : d.CHs) {
    if (ch.Valid <= 0) continue;
    // Without a new index the channel keeps both fields, so its old position stays unresolved.
    if (const auto n = NewIndexOf(newOfOld, ch.Call_ID_Index)) {
      ch.Call_ID = *n;
      ch.Call_ID_Index = -1;
    }
  }
  for (OneKeys& k : d.DataHead.OneKeyList) {
    // A CallList of 0 names no contact and would give position -1, so it is passed over before the
    // 1 is taken off.
    if (k.CallAttr != 2 || k.CallList <= 0) continue;
    if (const auto n = NewIndexOf(newOfOld, k.CallList - 1)) k.CallList = *n + 1;
  }
  for (GCall_List& g : d.GCalls) {
    if (g.Valid <= 0) continue;
    const int cnt = ClampCount(g.G_Count, g.G_Call.size());
    for (int i = 0; i < cnt; ++i) {
      int32_t& m = g.G_Call[static_cast<std::size_t>(i)];
      if (const auto n = NewIndexOf(newOfOld, m)) m = *n;
    }
  }
}

void SwapEntryRefs(int32_t a, int32_t b, int kind) {
  CodeplugData& d = Data;
  const auto swap = [a, b](int32_t v) { return SwapValue(v, a, b); };
  switch (kind) {
    case 0:
      ForEachChannelRef(swap);
      break;
    case 2: {
      Option& opt = d.DataHead.OptionData;
      opt.Work_Zone1 = static_cast<int16_t>(swap(opt.Work_Zone1));
      opt.Work_Zone2 = static_cast<int16_t>(swap(opt.Work_Zone2));
      break;
    }
    case 5:
      // Contacts that change places take their callers with them, or the channels, group
      // lists and one-touch keys would silently call another contact.
      ForEachContactRef(swap);
      break;
    case 19:
      for (RomaZone& z : d.RomaZones) {
        if (z.Valid <= 0) continue;
        const int n = ClampCount(z.RomaCH_Count, z.RomaCH_Index.size());
        for (int i = 0; i < n; ++i)
          z.RomaCH_Index[static_cast<std::size_t>(i)] = static_cast<int16_t>(swap(z.RomaCH_Index[static_cast<std::size_t>(i)]));
      }
      break;
    default:
      break;
  }
}

void ShiftChannelRefs(int32_t first, int32_t last, const uint8_t* movedInUse) {
  // The range test guards the array, which needs last - first + 1 entries. With first 10, last 12
  // and marks 1, 0, 1, reference 10 becomes 11, 12 becomes 13, and 11 and 13 stay.
  ForEachChannelRef([=](int32_t v) { return v >= first && v <= last && movedInUse[v - first] ? v + 1 : v; });
}

void ShiftContactRefs(int32_t first, int32_t last, const uint8_t* movedInUse) {
  ForEachContactRef([=](int32_t v) { return v >= first && v <= last && movedInUse[v - first] ? v + 1 : v; });
}

}  // namespace Mod_Update
