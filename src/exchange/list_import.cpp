/*
 * Turns the header and fields of a list file into records of a working copy and then puts that
 * copy over the live data. ClearImportList first brings the copy of a type to its starting state;
 * header titles are matched to column numbers through HeaderTitles, with ImportColumnMap sized for
 * the type. StoreField and FinishLine hand the values and the line's end on to ImportFields.
 * TakeOverImportList comes last and is the step that writes the live lists. Before it replaces
 * channels, zones or repeater offsets, it notes in ImportSavedRefs what the settings pointed at by
 * number.
 */
#include "exchange/list_import.h"

#include <algorithm>
#include <cstring>

#include "exchange/list_columns.h"
#include "exchange/list_conflicts.h"
#include "exchange/list_files.h"
#include "exchange/list_import_fields.h"
#include "lists/default_channel_copy.h"
#include "lists/friends.h"
#include "model/default_channel.h"
#include "model/init_data.h"
#include "model/conversions.h"
#include "model/lang.h"
#include "model/same_name.h"
#include "lists/list_kinds.h"
#include "lists/value_text.h"

namespace Mod_ListPort {

using ListColumns::BuildTitle;

std::vector<int16_t> ImportColumnMap;
// Switches list type 8 to the header with numbered member columns. HeaderTitles and ColumnMapSize
// both read it, so it must be set before either is used for a file and stay the same until that
// file is done.
bool GCallNumberedHeader = false;
SavedRefs ImportSavedRefs;
std::array<bool, 22> ImportAccepted{};
bool ConflictWarned = false, ConflictAsked = false;
int16_t ConflictRename = 0;

// ---- header matching -----------------------------------------------------------------

namespace {

std::string Cleaned(std::string_view s) { return ModShowFreFun::TrimNul(s); }

}  // namespace

HeaderTitles::HeaderTitles(int listType) {
  if (listType == 8 && GCallNumberedHeader) {
    // One column per member: text 11516 and the member number, with or without a blank.
    const std::string member = Mod_Edit::OtherText(11516), id = " " + Mod_Edit::OtherText(20510);
    first_.push_back({Cleaned(Mod_Edit::OtherText(11500)), 0});
    first_.push_back({Cleaned(Mod_Edit::OtherText(11501)), 1});
    // Member n has its name in column n + 1 and its id in column n + 15: member 1 uses columns 2
    // and 16, member 14 columns 15 and 29. That makes 30 columns with ids and 16 without, the two
    // sizes ColumnMapSize gives for this header.
    for (int n = 1; n <= 14; ++n) {
      const std::string num = std::to_string(n);
      first_.push_back({Cleaned(member + num), static_cast<int16_t>(n + 1)});
      first_.push_back({Cleaned(member + " " + num), static_cast<int16_t>(n + 1)});
      first_.push_back({Cleaned(member + num + id), static_cast<int16_t>(n + 15)});
      first_.push_back({Cleaned(member + " " + num + id), static_cast<int16_t>(n + 15)});
    }
    return;
  }
  const ListColumns::ColumnSet* set = ListColumns::ColumnSetOf(listType);
  if (!set) return;
  for (const ListColumns::Column& c : set->columns) {
    // A negative number could not be told from the -1 that Match returns for an unknown title.
    if (c.number < 0) continue;
    // A column with a separate import title is found by that title first. Its ordinary title goes
    // into the second table, so it counts only when no entry of the first table fits.
    if (!c.importTitle.empty()) {
      first_.push_back({Cleaned(BuildTitle(c.importTitle)), c.number});
      second_.push_back({Cleaned(BuildTitle(c.title)), c.number});
    } else {
      first_.push_back({Cleaned(BuildTitle(c.title)), c.number});
    }
  }
  // The first title in column order decides when two titles read alike.
  auto byColumn = [](const Entry& a, const Entry& b) { return a.column < b.column; };
  std::stable_sort(first_.begin(), first_.end(), byColumn);
  std::stable_sort(second_.begin(), second_.end(), byColumn);
}

// The title is trimmed the same way as the stored texts and then compared exactly, letter case
// included. The whole first table is searched before the second, and the first hit decides.
int16_t HeaderTitles::Match(std::string_view title) const {
  const std::string t = Cleaned(title);
  for (const Entry& e : first_)
    if (e.text == t) return e.column;
  for (const Entry& e : second_)
    if (e.text == t) return e.column;
  return -1;
}

// Builds the title tables anew on every call; for a whole header line, one HeaderTitles object
// used for all titles saves that work.
int16_t MatchHeaderField(int listType, std::string_view title) {
  if (listType < 0 || listType >= ListTypeCount) return -1;
  return HeaderTitles(listType).Match(title);
}

// The two tables differ only for types 0, 2, 3, 8 and 14, which have more columns while IsSameName
// is above 0; type 2, for example, grows from 6 to 12. A type outside the range gets the present
// size of the map, so InitColumnMap then keeps its length and only resets the entries.
int ColumnMapSize(int listType) {
  static constexpr std::array<int, 22> kPlain = {51, 3, 6, 12, 3, 10, 2, 3, 3, 5, 4, 2, 3, 2, 8, 10, 2, 6, 3, 177, 4, 11};
  static constexpr std::array<int, 22> kSame = {52, 3, 12, 18, 3, 10, 2, 3, 4, 5, 4, 2, 3, 2, 9, 10, 2, 6, 3, 177, 4, 11};
  if (listType < 0 || listType >= ListTypeCount) return static_cast<int>(ImportColumnMap.size());
  if (listType == 8 && GCallNumberedHeader) return ModMain::IsSameName > 0 ? 30 : 16;
  return (ModMain::IsSameName > 0 ? kSame : kPlain)[static_cast<std::size_t>(listType)];
}

// The -1 in the entries is also Match's answer for an unknown title, so an entry nobody fills
// reads as "no column".
void InitColumnMap(int listType) {
  ImportColumnMap.assign(static_cast<std::size_t>(ColumnMapSize(listType)), -1);
}

// ---- working copies ------------------------------------------------------------------

ImportLists& ImportData() {
  // Made on the first call and never deleted, so references to it stay valid until the process
  // ends. The same holds for the two copies below.
  static ImportLists* lists = new ImportLists{};
  return *lists;
}
ContactDbCopy& ImportData_RX_Contacts() {
  static ContactDbCopy* db = new ContactDbCopy{};
  return *db;
}
ImportRefs& ImportRefsOf() {
  static ImportRefs* refs = new ImportRefs{};
  return *refs;
}

namespace {

template <std::size_t N>
void ClearText(FixedText<N>& t) {
  t.Set(std::u16string_view{});
}

// Whether leaving out a channel bearing this (cleaned) name can change the name that the
// running-number rule makes of the template name: only a name that a candidate can equal,
// the template name itself or a name ending in a digit whose other characters occur in the
// template name (a superset of the candidates, so the shortcut below stays exact).
bool MayBeCandidate(std::u16string_view name, std::u16string_view templ) {
  if (name == templ) return true;
  if (name.empty() || name.back() < u'0' || name.back() > u'9') return false;
  std::size_t p = name.size();
  while (p > 0 && name[p - 1] >= u'0' && name[p - 1] <= u'9') --p;
  // With the template "CH", the base becomes "CH1": "CH25" loses its digits, "CH" occurs in the
  // base and the name counts, while "Relay7" does not. A name made of digits alone always counts,
  // since nothing is left to compare.
  std::u16string base(templ);
  if (base.empty() || base.back() < u'0' || base.back() > u'9') base.push_back(u'1');
  return p == 0 || base.find(name.substr(0, p)) != std::u16string::npos;
}

void ResetChannels() {
  auto& d = ImportData();
  auto& r = ImportRefsOf();
  // The template's name is made free among the live channels other than the slot itself.
  // For a slot whose live channel is not in use, or whose name no candidate can equal,
  // leaving it out changes nothing: that name is made once, for such a slot (with every slot
  // in use, as in a full codeplug, one whose name cannot be a candidate), and not once per
  // slot with a walk of all channels each.
  const std::u16string templ(ModShowFreFun::RTrimNulView(Mod_Default::DefaultCHData.Name.raw()));
  const auto sameForAll = [&](const ChannelData& live) {
    return live.Valid <= 0 || !MayBeCandidate(ModShowFreFun::RTrimNulView(live.Name.raw()), templ);
  };
  // An unused slot is preferred; only when all are in use is a slot sought whose name cannot
  // matter. If refSlot is still -1 after both loops, every live name might be a candidate and each
  // slot gets a copy of its own.
  int32_t refSlot = -1;
  for (std::size_t i = 0; i < kChannelSlots && refSlot < 0; ++i)
    if (Data.CHs[i].Valid <= 0) refSlot = static_cast<int32_t>(i);
  for (std::size_t i = 0; i < kChannelSlots && refSlot < 0; ++i)
    if (sameForAll(Data.CHs[i])) refSlot = static_cast<int32_t>(i);
  // CopyDefaultChannel takes slot numbers from 1, hence the + 1. Without a reference slot the call
  // is made for slot 1, but its result is not used.
  const ChannelData shared = Mod_Default::CopyDefaultChannel(refSlot < 0 ? 1 : refSlot + 1);
  for (std::size_t i = 0; i < kChannelSlots; ++i) {
    const ChannelData& live = Data.CHs[i];
    if (refSlot < 0 || !sameForAll(live)) {
      d.CHs[i] = Mod_Default::CopyDefaultChannel(static_cast<int32_t>(i + 1));
    } else {
      d.CHs[i] = shared;
      // The shared copy was made for the reference slot, so the slot's own number has to be put
      // in.
      d.CHs[i].ID = static_cast<int16_t>(i + 1);
    }
    // Whatever indexes the template holds are dropped, so a call or group can come only from what
    // the import stores.
    d.CHs[i].Call_ID_Index = -1;
    d.CHs[i].GroupID_Index = -1;
    r.CHs[i] = ChannelRefs{};
  }
}

}  // namespace

// Resets the working copy of one type together with the names and frequencies its records refer
// to. Those must go too: a member name left from an earlier file would otherwise stand beside the
// new record of the same number. Conflicts noted for the type are dropped first.
void ClearImportList(int listType) {
  Mod_List_Conflict::ForgetList(listType);
  auto& d = ImportData();
  auto& r = ImportRefsOf();
  switch (listType) {
    case 0: ResetChannels(); break;
    case 1:
      // Only the number and the valid mark are reset; the other fields of the record are left as
      // they are.
      for (std::size_t i = 0; i < d.Persons.size(); ++i) { d.Persons[i].ID = static_cast<int16_t>(i + 1); d.Persons[i].Valid = 0; }
      break;
    case 2:
      ModInitData::FreeZones(d.Zones, ModInitData::TextClear::Blanks);
      for (std::size_t i = 0; i < d.Zones.size(); ++i) {
        r.Zones[i].CurCHName.clear();
        r.Zones[i].SubCHName.clear();
        r.Zones[i].CurCHRx = r.Zones[i].CurCHTx = r.Zones[i].SubCHRx = r.Zones[i].SubCHTx = -1;
        for (auto& s : r.Zones[i].MemberNames) s.clear();
        r.Zones[i].MemberRx.fill(-1);
        r.Zones[i].MemberTx.fill(-1);
      }
      break;
    case 3:
      ModInitData::FreeScans(d.Scans, ModInitData::TextClear::Blanks);
      for (std::size_t i = 0; i < d.Scans.size(); ++i) {
        ScanRefs& sr = r.Scans[i];
        sr.Pri1Name.clear();
        sr.Pri2Name.clear();
        sr.Pri1Rx = sr.Pri1Tx = sr.Pri2Rx = sr.Pri2Tx = -1;
        for (auto& n : sr.MemberNames) n.clear();
        sr.MemberRx.fill(-1);
        sr.MemberTx.fill(-1);
      }
      break;
    case 4:
      for (std::size_t i = 0; i < d.CBs.size(); ++i) {
        CommunicationUnit& c = d.CBs[i];
        c.ID = static_cast<int16_t>(i + 1);
        c.Valid = 0;
        ClearText(c.CallID);
        c.Num = 0;
        ClearText(c.CBName);
      }
      break;
    case 5:
      for (std::size_t i = 0; i < d.Contacts.size(); ++i) {
        // The reset replaces the whole record, so the MyFriend mark is carried across it.
        const uint8_t friendMark = d.Contacts[i].MyFriend;
        d.Contacts[i] = ContactDbCopy::ResetRecord(i);
        d.Contacts[i].MyFriend = friendMark;
      }
      break;
    case 15: ImportData_RX_Contacts().Clear(); break;
    case 6: ModInitData::FreePreSMSs(d.PreSMSs); break;
    case 7: ModInitData::FreeFMs(d.FMs); break;
    case 8:
      ModInitData::FreeGCalls(d.GCalls, ModInitData::TextClear::Blanks);
      for (std::size_t i = 0; i < d.GCalls.size(); ++i) {
        for (auto& n : r.GCalls[i].MemberNames) n.clear();
        r.GCalls[i].MemberIds.fill(-1);
      }
      break;
    case 9:
      ModInitData::FreeTone5Codes(d.Tone5Infos, ModInitData::TextClear::Blanks);
      for (Tone5Info& t : d.Tone5Infos) ClearText(t.ToneShow);
      break;
    case 10: ModInitData::FreeTone2Codes(d.Tone2Infs, ModInitData::TextClear::Blanks); break;
    case 11:
      for (DTMFCode& c : d.DTMFEncInfos) { ClearText(c.Code); c.Length = 0; }
      break;
    case 12:
      for (QiuckCall& q : d.QuickCalls) q = QiuckCall{0, 0};
      break;
    case 13: ModInitData::FreeStatusMessages(d.StatusInfos, ModInitData::TextClear::Blanks); break;
    case 14:
      for (std::size_t i = 0; i < d.OneKeys_.size(); ++i) {
        ModInitData::ResetOneKey(d.OneKeys_[i], i);
        r.OneKeys_[i] = OneKeyRefs{};
      }
      break;
    case 16: d.AutoRepFreqs.fill(0); break;
    case 17:
      for (Wander_Channel& w : d.WanderCHs) w.Valid = 0;
      break;
    case 18:
      ModInitData::FreeRomaZones(d.RomaZones);
      for (std::size_t i = 0; i < d.RomaZones.size(); ++i) {
        ClearText(d.RomaZones[i].Name);
        for (auto& n : r.RomaZones[i].MemberNames) n.clear();
      }
      break;
    // The APRS copy starts from the live block, so a file that names only some columns
    // changes only those; AM channels are reset like the FM channels, fences to zero.
    case 19: d.Aprs = Data.AprsData; break;
    // The copy is as old as this call: take-over writes the whole block back, so a live change
    // made in between would be lost.
    case 20:
      for (std::size_t i = 0; i < d.AMs.size(); ++i) {
        d.AMs[i] = AMData{};
        d.AMs[i].ID = static_cast<int16_t>(i + 1);
      }
      break;
    case 21: d.ZoneBars.fill(ZoneBarData{}); break;
    default: break;
  }
}

void StoreField(int listType, int32_t recordNumber, int16_t column, std::string_view text) {
  ImportFields::Store(listType, recordNumber, column, text);
}

void FinishLine(int listType, int32_t recordNumber) { ImportFields::FinishLine(listType, recordNumber); }

// ---- take-over -----------------------------------------------------------------------

namespace {

template <class T, std::size_t N, std::size_t M>
void CopyFront(const std::array<T, N>& from, std::array<T, M>& to) {
  // The live array may be longer than the copy; its entries from N on keep their values. A copy
  // longer than its target does not compile.
  static_assert(N <= M);
  std::copy(from.begin(), from.end(), to.begin());
}

// Numbers count from 1: number 1 reads entry 0. Zero and numbers beyond the list give 0.0.
double OffsetOf(uint8_t number) {
  return number >= 1 && number <= kAutoRepFreqs ? Data.AutoRepFreqs[number - 1u] : 0.0;
}

}  // namespace

// Puts the working copy of one type over the live list. It does not look at ImportAccepted, so the
// caller must decide which types may be taken over. Settings refer to channels, zones and offsets
// by number, and after the copy the same number may lead to another entry; the saving therefore
// has to stay ahead of the copying in cases 0, 2 and 16.
void TakeOverImportList(int listType) {
  auto& d = ImportData();
  auto& head = Data.DataHead;
  switch (listType) {
    case 0: {
      auto& s = ImportSavedRefs;
      const auto& al = head.AlertData;
      s.AnaChanName = Mod_Show_CBL::GetChannelName(al.AnaChan, "");
      s.DigiChanName = Mod_Show_CBL::GetChannelName(al.DigiChan, "");
      s.AnaChanRx = Mod_Show_CBL::GetChannelRxFreq(al.AnaChan);
      s.AnaChanTx = Mod_Show_CBL::GetChannelTxFreq(al.AnaChan);
      s.DigiChanRx = Mod_Show_CBL::GetChannelRxFreq(al.DigiChan);
      s.DigiChanTx = Mod_Show_CBL::GetChannelTxFreq(al.DigiChan);
      // The first 4000 slots are replaced whether or not the file filled them, so channels it
      // lacks disappear. From index 4000 (record 4001) on, a slot is replaced only if the file
      // brought a valid channel; otherwise the live one stays.
      std::copy(d.CHs.begin(), d.CHs.begin() + 4000, Data.CHs.begin());
      for (std::size_t v = 4000; v < kChannelSlots; ++v)
        if (d.CHs[v].Valid > 0) Data.CHs[v] = d.CHs[v];
      break;
    }
    case 1: CopyFront(d.Persons, Data.Persons); break;
    case 2:
      ImportSavedRefs.WorkZone1Name = Mod_Show_CBL::GetZoneName(head.OptionData.Work_Zone1);
      ImportSavedRefs.WorkZone2Name = Mod_Show_CBL::GetZoneName(head.OptionData.Work_Zone2);
      CopyFront(d.Zones, Data.Zones);
      break;
    case 3: CopyFront(d.Scans, Data.Scans); break;
    case 4: CopyFront(d.CBs, Data.CBs); break;
    case 5: CopyFront(d.Contacts, Data.Contacts); break;
    case 6: CopyFront(d.PreSMSs, Data.PreSMSs); break;
    case 7: CopyFront(d.FMs, Data.FMs); break;
    case 8: CopyFront(d.GCalls, Data.GCalls); break;
    case 9: CopyFront(d.Tone5Infos, head.Tone5SetData.Info); break;
    case 10: CopyFront(d.Tone2Infs, head.Tone2SetData.Inf); break;
    case 11: CopyFront(d.DTMFEncInfos, head.DTMFSetData.DTMFEncInfo); break;
    case 12: CopyFront(d.QuickCalls, head.QuickCallList); break;
    case 13: CopyFront(d.StatusInfos, head.StatusInfoList); break;
    case 14: CopyFront(d.OneKeys_, head.OneKeyList); break;
    case 15:
      // Runs while Data.RX_Contacts still holds the old database; the next line overwrites it.
      Mod_Friend::Build_Friend_List();
      ImportData_RX_Contacts().CopyTo(Data.RX_Contacts);
      break;
    case 16:
      // The frequency itself is kept, not its number: with UhfAutoRep at 3, this is the old
      // AutoRepFreqs[2], which can be looked up again in the new list.
      ImportSavedRefs.UhfAutoRepFreq = OffsetOf(head.OptionData.UhfAutoRep);
      ImportSavedRefs.VhfAutoRepFreq = OffsetOf(head.OptionData.VhfAutoRep);
      CopyFront(d.AutoRepFreqs, Data.AutoRepFreqs);
      break;
    case 17: CopyFront(d.WanderCHs, Data.WanderCHs); break;
    case 18: CopyFront(d.RomaZones, Data.RomaZones); break;
    case 19: Data.AprsData = d.Aprs; break;
    case 20: CopyFront(d.AMs, Data.AMs); break;
    case 21: CopyFront(d.ZoneBars, Data.ZoneBars); break;
    default: break;
  }
}

}  // namespace Mod_ListPort

namespace Mod_List_Fun {

// Starts a run from a known state for all 22 types, including those without a file, so neither an
// acceptance nor records of an earlier run carry over. It reads the live channels and the APRS
// block, so it belongs right before the files are read.
void ResetImportLists() {
  for (int t = 0; t < Mod_ListPort::ListTypeCount; ++t) {
    Mod_ListPort::ImportAccepted[static_cast<std::size_t>(t)] = false;
    Mod_ListPort::ClearImportList(t);
  }
}

}  // namespace Mod_List_Fun
