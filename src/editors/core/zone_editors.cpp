/*
 * Moves zones, roaming zones and scan lists between the codeplug and the controls of their
 * editors. ShowData loads the record at Index() into the name box, the member panel and the lists.
 * In and Out change the panel's rows and call AfterInOut, where zones and scan lists rebuild the
 * lists made from those rows. SaveRecord writes zones straight into the live record, while scan
 * lists go through the working copies EditScanData and EditScanSet. Each list of channels runs
 * parallel to a vector of numbers, so both must be filled together and in the same order.
 */
#include "editors/core/zone_editors.h"

#include <algorithm>

#include "lists/grid_labels.h"
#include "lists/list_checks.h"
#include "lists/list_kinds.h"
#include "lists/list_update.h"
#include "lists/unique_names.h"
#include "lists/value_text.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "platform/numfmt.h"

using MemberPanel::Source;
using TextRules::Keys;

namespace {

// The item a list shows for a stored position: item 0 for a position outside the list.
int ListPosition(const EditView::Combo& list, int position) {
  if (list.items.empty()) return -1;
  return position >= 0 && position < static_cast<int>(list.items.size()) ? position : 0;
}

// The first item with both the text and the value; -1 when none.
int FindTextValue(const EditView::Combo& list, const std::vector<int32_t>& values, const ChannelChoice& c) {
  // Name and number must both match, since two channels may share a name. The loop stops at the
  // shorter of the two vectors.
  for (std::size_t i = 0; i < list.items.size() && i < values.size(); ++i)
    if (list.items[i] == c.name && values[i] == c.n) return static_cast<int>(i);
  return -1;
}

// An empty string counts as blank too, because the search then finds nothing.
bool Blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

// ---- shared ------------------------------------------------------------------------------

MemberEditor::MemberEditor(int kind, int lastRecord, int captionText, int capacity, Source source, int availableText,
                           int memberText)
    : ListEditorFrame(kind, lastRecord, captionText),
      Panel(capacity, source),
      availableText_(availableText),
      memberText_(memberText) {}

void MemberEditor::ShowCaption() {
  ListEditorFrame::ShowCaption();
  Label3[0].text = T(availableText_);
  Label3[1].text = T(memberText_);
}

// AfterInOut runs only when the panel reports that the move took place; a disabled panel ignores
// the click.
void MemberEditor::CommandIn_Click() {
  if (PanelEnabled && Panel.CommandIn()) AfterInOut();
}

void MemberEditor::CommandOut_Click() {
  if (PanelEnabled && Panel.CommandOut()) AfterInOut();
}

// Reordering does not call AfterInOut, so the side and priority lists keep the row order of their
// last fill. Their choices pair a name with a number and do not depend on it.
void MemberEditor::Command_Order_Click(int i) {
  if (PanelEnabled) Panel.Command_Order(i);
}

MemberEditor::NameCheck MemberEditor::CheckNameAndMembers(std::string& name) const {
  // The empty test is on the text as typed: a name of blanks is a name.
  if (Text1[0].text.empty() || Panel.Members.Count() == 0) return NameCheck::OutOfUse;
  // The caller's string is filled only from here on; with OutOfUse it stays as it was.
  name = BoxText(0);
  if (!Mod_Show_CBL::IsNameUnique(Index(), Kind, name)) {
    Message(99000);
    return NameCheck::Refused;
  }
  return NameCheck::Free;
}

bool MemberEditor::ShowNameAndMembers(int16_t valid, const FixedText<16>& name, int16_t& count,
                                      std::span<int16_t> members, std::string (*defaultName)(int32_t)) {
  if (valid < 1) {
    Text1[0].text = defaultName(Index());
    Panel.FillAll();
    return false;
  }
  // Count and slots belong to the record handed in, for zones the live one, so they are compacted
  // in place before the panel reads them.
  Mod_Check_List::CompactMemberList(count, members);
  Text1[0].text = ModShowFreFun::RTrimNul(name);
  Panel.FillFromSlots(count, members);
  return true;
}

MemberEditor::NameCheck MemberEditor::StoreNameAndMembers(int16_t& valid, FixedText<16>& name, int16_t& count,
                                                          std::span<int16_t> members) {
  std::string text;
  const NameCheck check = CheckNameAndMembers(text);
  // Going out of use clears the flag alone: the old name and members remain in the record.
  if (check == NameCheck::OutOfUse) valid = 0;
  if (check != NameCheck::Free) return check;
  TextRules::StoreWithNul(name, text);
  Panel.Store(count, members);
  valid = 1;
  return check;
}

// The position is checked against the items and the values, as the two vectors are separate and
// either could be the shorter.
ChannelChoice ChannelCombo::Choice(const ListEditorFrame::List& list, const std::vector<int32_t>& values) {
  if (list.index < 0 || list.index >= static_cast<int>(list.items.size()) ||
      list.index >= static_cast<int>(values.size()))
    return {};
  return {list.items[static_cast<std::size_t>(list.index)], values[static_cast<std::size_t>(list.index)]};
}

// ---- zones -----------------------------------------------------------------------------------

Frm_X_Zone_Core::Frm_X_Zone_Core() : MemberEditor(2, 250, 20200, 250, Source::Channels, 20201, 20202) {
  FormName = "Frm_X_Zone";
  HelpTag = "FrmZone";
  AddBox("TextBox1_1", 20211, 16, Keys::Any).tag = "ZoneName";
  List& a = AddList("ComboBox1_1", 20221);
  a.typing = false;
  a.tag = "AChannel";
  List& b = AddList("ComboBox1_2", 20222);
  b.typing = false;
  b.tag = "BChannel";
  ViewTags = {"AvailableChannels", "ZoneChannelMember"};
}

void Frm_X_Zone_Core::ShowCaption() {
  MemberEditor::ShowCaption();
  Check1.caption = T(20230);
}

ChannelChoice Frm_X_Zone_Core::Side(int side) const {
  return ChannelCombo::Choice(Combo1[static_cast<std::size_t>(side)], SideValues[static_cast<std::size_t>(side)]);
}

// Reads Panel.Members.rows, so the panel must be filled first. The choice is tried in steps: keep,
// if it is still a member; a lone member; the first member that differs from avoid in both name
// and number; the first member.
void Frm_X_Zone_Core::FillSide(int side, const ChannelChoice& keep, const ChannelChoice& avoid) {
  List& list = Combo1[static_cast<std::size_t>(side)];
  std::vector<int32_t>& values = SideValues[static_cast<std::size_t>(side)];
  list.Clear();
  values.clear();
  for (const MemberPanel::Row& r : Panel.Members.rows) {
    list.items.push_back(r.name);
    values.push_back(r.n);
  }
  const int n = static_cast<int>(values.size());
  if (n == 0) return;
  auto differs = [&](int i) { return list.items[static_cast<std::size_t>(i)] != avoid.name && values[static_cast<std::size_t>(i)] != avoid.n; };
  const bool avoidReal = !avoid.name.empty() && avoid.n != -1;
  int pick = -1;
  // When both sides sit on the same channel, keep gives way. With member 1 alone both sides show
  // it; once member 2 is added, side B moves to 2 and side A stays on 1, provided their names
  // differ.
  if (avoidReal && keep == avoid) {
    for (int i = 0; i < n && pick < 0; ++i)
      if (differs(i)) pick = i;
  } else {
    pick = FindTextValue(list, values, keep);
  }
  // A lone member serves both sides, even though it may equal avoid.
  if (pick < 0 && n == 1) pick = 0;
  for (int i = 0; i < n && pick < 0; ++i)
    if (differs(i)) pick = i;
  // Every member may share the other side's name: rather than leave the side without a
  // channel (which would store channel 1, perhaps no member), it takes the first member.
  if (pick < 0) pick = 0;
  list.index = pick;
}

void Frm_X_Zone_Core::ShowData() {
  Zone& z = Codeplug::Zones(Data)[static_cast<std::size_t>(Index())];
  // Everything is emptied before the early return, so a record not in use shows nothing left over
  // from the record shown before.
  Check1.ticked = false;
  Combo1[0].Clear();
  Combo1[1].Clear();
  SideValues[0].clear();
  SideValues[1].clear();
  if (!ShowNameAndMembers(z.Valid, z.ZoneName, z.CH_Count, z.CH_Index, &Mod_Batch::DefaultZoneName)) return;
  Check1.ticked = z.ZoneHide != 0;
  // CurWorkCH counts from 0 and the panel's numbers from 1: stored 11 is looked up as 12. The
  // empty avoid lets both sides show the same stored channel.
  FillSide(0, {Mod_Show_CBL::GetChannelName(z.CurWorkCH, ""), z.CurWorkCH + 1}, {});
  FillSide(1, {Mod_Show_CBL::GetChannelName(z.CurWorkCH_Sub, ""), z.CurWorkCH_Sub + 1}, {});
}

// Side B is settled first against the old side A, then side A against the new side B. With members
// 1, 2, 3 and A on 1, B on 2, taking out 1 leaves B on 2 and moves A to 3, if the names differ.
// Both choices are read beforehand because FillSide clears the list.
void Frm_X_Zone_Core::AfterInOut() {
  const ChannelChoice a0 = Side(0), b0 = Side(1);
  FillSide(1, b0, a0);
  const ChannelChoice b1 = Side(1);
  FillSide(0, a0, b1);
}

void Frm_X_Zone_Core::Text1_GotFocus(int i) {
  if (i == 0 && BoxText(0).empty()) Text1[0].text = Mod_Batch::DefaultZoneName(Index());
}

bool Frm_X_Zone_Core::SaveRecord() {
  Zone& z = Codeplug::Zones(Data)[static_cast<std::size_t>(Index())];
  const NameCheck check = StoreNameAndMembers(z.Valid, z.ZoneName, z.CH_Count, z.CH_Index);
  // A refused name leaves the live zone untouched and skips the reference check.
  if (check == NameCheck::Refused) return false;
  if (check == NameCheck::Free) {
    z.ZoneHide = Check1.ticked ? 1 : 0;
    const ChannelChoice a = Side(0), b = Side(1);
    // Back to counting from 0: number 12 is stored as 11, and no choice (-1) as 0.
    z.CurWorkCH = static_cast<int16_t>(a.n > 0 ? a.n - 1 : 0);
    z.CurWorkCH_Sub = static_cast<int16_t>(b.n > 0 ? b.n - 1 : 0);
  }
  Mod_Update::CheckZoneRefs();
  return true;
}

// ---- roaming zones ------------------------------------------------------------------------

Frm_X_RomaZone_Core::Frm_X_RomaZone_Core() : MemberEditor(6, 64, 20600, 64, Source::RoamChannels, 20601, 20602) {
  FormName = "Frm_X_RomaZone";
  AddBox("TextBox1_0", 20610, 16, Keys::Any);
}

void Frm_X_RomaZone_Core::ShowData() {
  RomaZone& z = Codeplug::RomaZones(Data)[static_cast<std::size_t>(Index())];
  ShowNameAndMembers(z.Valid, z.Name, z.RomaCH_Count, z.RomaCH_Index, &Mod_Batch::DefaultRoamZoneName);
}

void Frm_X_RomaZone_Core::Text1_GotFocus(int i) {
  if (i == 0 && BoxText(0).empty()) Text1[0].text = Mod_Batch::DefaultRoamZoneName(Index());
}

bool Frm_X_RomaZone_Core::SaveRecord() {
  RomaZone& z = Codeplug::RomaZones(Data)[static_cast<std::size_t>(Index())];
  return StoreNameAndMembers(z.Valid, z.Name, z.RomaCH_Count, z.RomaCH_Index) != NameCheck::Refused;
}

// ---- scan lists ------------------------------------------------------------------------------

Frm_X_Scan_Core::Frm_X_Scan_Core() : MemberEditor(3, 250, 20300, 50, Source::Channels, 20302, 20303) {
  FormName = "Frm_X_Scan";
  HelpTag = "FrmScan";
  AddBox("Text1", 20301, 16, Keys::Any).tag = "ScanListName";
  static const char* const kTags[] = {"PriorityChannelSelect", "PriorityChannel1", "PriorityChannel2",
                                      "RevertChannel", "LookBackTimeA", "LookBackTimeB", "DropoutDelayTime",
                                      "DwellTime", "Digi Group Hold Time", "Digi Pri Hold Time", "DwellTime"};
  // The numbers skip a gap: boxes 1 to 8 take 2403 to 2410, boxes 9 to 11 take 2414 to 2416.
  for (int i = 1; i <= 11; ++i) {
    List& l = AddList("ComboBox1_" + std::to_string(i), i <= 8 ? 2402 + i : 2405 + i);
    l.typing = false;
    l.tag = kTags[i - 1];
  }
  ViewTags = {"AvailableChannels", "ScanChannelMember"};
}

// The values are matched by position, so they must follow the order in which ScanSetData declares
// its fields. The record's Scn_Ext1 to Scn_Ext3 become the digital group, digital priority and
// analog hold times.
Frm_X_Scan_Core::ScanSetData Frm_X_Scan_Core::SetOf(const ScanList& s) {
  return {s.Scn_Mode,          s.Scn_PriorityCh,    s.Scn_PriorityCH1,  s.Scn_PriorityCH2,
          s.Scn_RevertCh,      s.Scn_LookBackTimeA, s.Scn_LookBackTimeB, s.Scn_DropoutDelay,
          s.Scn_DwellTime,     s.Scn_Ext1,          s.Scn_Ext2,          s.Scn_Ext3};
}

// The inverse of SetOf; a setting added to one must be added to the other, or it is lost on the
// way.
void Frm_X_Scan_Core::PutSet(ScanList& s, const ScanSetData& v) {
  s.Scn_Mode = v.Scn_Mode;
  s.Scn_PriorityCh = v.Scn_PriorityCh;
  s.Scn_PriorityCH1 = v.Scn_PriorityCH1;
  s.Scn_PriorityCH2 = v.Scn_PriorityCH2;
  s.Scn_RevertCh = v.Scn_RevertCh;
  s.Scn_LookBackTimeA = v.Scn_LookBackTimeA;
  s.Scn_LookBackTimeB = v.Scn_LookBackTimeB;
  s.Scn_DropoutDelay = v.Scn_DropoutDelay;
  s.Scn_DwellTime = v.Scn_DwellTime;
  s.Scn_Ext1 = v.Scn_DigiGroupHoldTime;
  s.Scn_Ext2 = v.Scn_DigiPriHoldTime;
  s.Scn_Ext3 = v.Scn_AnalogHoldTime;
}

void Frm_X_Scan_Core::InitCombos() {
  for (List& l : Combo1) {
    l.Clear();
    l.enabled = true;
  }
  const std::string p = T(2403), plus = " + ", back = T(2433);
  for (const std::string& s : {T(2430), p + "1", p + "2", p + "1" + plus + p + "2"}) ComboBox1(1).Add(s);
  // The order is the stored format: Scn_RevertCh is a position in this vector. Choices are found
  // again by their text, so two equal texts would both resolve to the first.
  RevertMaster = {T(2432), T(2432) + plus + back, p + "1", p + "2", T(2434), T(2435), p + "1" + plus + back,
                  p + "2" + plus + back};
  // Item 0 stands for stored 5, shown as 0.5, and the last item for 50, shown as 5.0. ShowScanSet
  // subtracts this 5 and SaveRecord adds it back.
  for (int v = 5; v <= 50; ++v) {
    ComboBox1(5).Add(NumFmt::Format(v * 0.1, "#0.0"));
    ComboBox1(6).Add(NumFmt::Format(v * 0.1, "#0.0"));
  }
  // These two lists start at 1, shown as 0.1, so their offset is 1 instead of 5.
  for (int v = 1; v <= 50; ++v) {
    ComboBox1(7).Add(NumFmt::Format(v * 0.1, "#0.0"));
    ComboBox1(8).Add(NumFmt::Format(v * 0.1, "#0.0"));
  }
  for (int i : {9, 10}) ComboBox1(i).items = Mod_Edit::ScanOptionItems(0);
  ComboBox1(11).items = Mod_Edit::ScanOptionItems(2);
}

int Frm_X_Scan_Core::MasterPosition(const std::string& text) const {
  for (std::size_t i = 0; i < RevertMaster.size(); ++i)
    if (RevertMaster[i] == text) return static_cast<int>(i);
  return 0;
}

// Offers only the revert choices that fit the priority selection: positions 2 and 6 need priority
// channel 1, positions 3 and 7 need priority channel 2. A list position is therefore not the
// stored value; with selection 2, item 2 is revert choice 3. No item is chosen here, which is left
// to the caller.
void Frm_X_Scan_Core::InitRevertList() {
  List& revert = ComboBox1(4);
  revert.Clear();
  std::vector<int> positions;
  switch (ComboBox1(1).index) {
    case 0: positions = {0, 1, 4, 5}; break;
    case 1: ComboBox1(2).enabled = true; positions = {0, 1, 2, 4, 5, 6}; break;
    case 2: ComboBox1(3).enabled = true; positions = {0, 1, 3, 4, 5, 7}; break;
    case 3:
      ComboBox1(2).enabled = true;
      ComboBox1(3).enabled = true;
      positions = {0, 1, 2, 3, 4, 5, 6, 7};
      break;
    default: break;
  }
  for (int p : positions) revert.Add(RevertMaster[static_cast<std::size_t>(p)]);
}

void Frm_X_Scan_Core::SetPriorityEnable() {
  const int c = ComboBox1(1).index;
  ComboBox1(2).enabled = c == 1 || c == 3;
  ComboBox1(3).enabled = c == 2 || c == 3;
}

// Keeps the revert choice across the rebuilt list by looking up its text. If it is no longer
// offered, item 0 is taken and written to EditScanSet: revert 2 becomes 0 when the priority
// selection goes from 1 to 0, and going back does not restore it. InitCombos must have filled
// RevertMaster before.
void Frm_X_Scan_Core::PriorityChanged() {
  InitRevertList();
  SetPriorityEnable();
  List& revert = ComboBox1(4);
  const int stored = EditScanSet.Scn_RevertCh < RevertMaster.size() ? EditScanSet.Scn_RevertCh : 0;
  const int found = revert.Find(RevertMaster[static_cast<std::size_t>(stored)]);
  revert.index = revert.items.empty() ? -1 : std::max(found, 0);
  RevertChanged();
}

void Frm_X_Scan_Core::RevertChanged() {
  EditScanSet.Scn_RevertCh = static_cast<uint8_t>(MasterPosition(ComboBox1(4).Text()));
}

// Here i counts from 0, while ComboBox1 counts from 1. The base class handles the choice first,
// since the follow-ups read the list's new index.
void Frm_X_Scan_Core::ChooseCombo(int i, int position) {
  ListEditorFrame::ChooseCombo(i, position);
  if (i == 0) PriorityChanged();  // ComboBox1(1)
  if (i == 3) RevertChanged();    // ComboBox1(4)
}

// Values 0 and 1 belong to the two fixed items, so a member is held as its number plus 1: channel
// 5 has the value 6. The stored priority fields use the same scale. Both lists end without a
// choice, which the caller must set.
void Frm_X_Scan_Core::InitPriorityLists() {
  for (int k : {2, 3}) {
    List& l = ComboBox1(k);
    std::vector<int32_t>& values = PriorityValues[static_cast<std::size_t>(k - 2)];
    l.Clear();
    values.clear();
    l.items.push_back(T(2430));
    values.push_back(0);
    l.items.push_back(T(10320));
    values.push_back(1);
    for (const MemberPanel::Row& r : Panel.Members.rows) {
      l.items.push_back(r.name);
      values.push_back(r.n + 1);
    }
  }
}

void Frm_X_Scan_Core::AfterInOut() {
  // The choices are copied before InitPriorityLists clears them; one whose channel has left the
  // members falls back to item 0.
  const ChannelChoice was[2] = {ChannelCombo::Choice(ComboBox1(2), PriorityValues[0]),
                                ChannelCombo::Choice(ComboBox1(3), PriorityValues[1])};
  InitPriorityLists();
  for (int k : {0, 1}) {
    List& l = ComboBox1(k + 2);
    l.index = std::max(FindTextValue(l, PriorityValues[static_cast<std::size_t>(k)], was[k]), 0);
  }
}

void Frm_X_Scan_Core::ShowScanSet() {
  // Choosing the priority selection also runs PriorityChanged, which may already have replaced a
  // stored revert choice that this selection does not offer.
  ChooseCombo(0, ListPosition(ComboBox1(1), EditScanSet.Scn_PriorityCh));
  const int16_t sel[2] = {EditScanSet.Scn_PriorityCH1, EditScanSet.Scn_PriorityCH2};
  for (int k : {0, 1}) {
    List& l = ComboBox1(k + 2);
    const ChannelChoice want{Mod_Show_CBL::GetChannelSelName(sel[k], ""), sel[k]};
    l.index = std::max(FindTextValue(l, PriorityValues[static_cast<std::size_t>(k)], want), 0);
  }
  ComboBox1(2).enabled = false;
  ComboBox1(3).enabled = false;
  InitRevertList();
  List& revert = ComboBox1(4);
  revert.index = revert.items.empty() ? -1 : std::max(revert.Find(RevertMaster[EditScanSet.Scn_RevertCh < 8 ? EditScanSet.Scn_RevertCh : 0]), 0);
  // The subtraction is done in int, so a stored value below 5 turns negative instead of wrapping,
  // and ListPosition shows item 0. Stored 20 gives item 15, shown as 2.0.
  ComboBox1(5).index = ListPosition(ComboBox1(5), EditScanSet.Scn_LookBackTimeA - 5);
  ComboBox1(6).index = ListPosition(ComboBox1(6), EditScanSet.Scn_LookBackTimeB - 5);
  ComboBox1(7).index = ListPosition(ComboBox1(7), EditScanSet.Scn_DropoutDelay - 1);
  ComboBox1(8).index = ListPosition(ComboBox1(8), EditScanSet.Scn_DwellTime - 1);
  ComboBox1(9).index = ListPosition(ComboBox1(9), EditScanSet.Scn_DigiGroupHoldTime);
  ComboBox1(10).index = ListPosition(ComboBox1(10), EditScanSet.Scn_DigiPriHoldTime);
  ComboBox1(11).index = ListPosition(ComboBox1(11), EditScanSet.Scn_AnalogHoldTime);
  SetPriorityEnable();
}

void Frm_X_Scan_Core::ShowData() {
  const int e = Index();
  EditScanData = Codeplug::Scans(Data)[static_cast<std::size_t>(e)];
  EditScanSet = SetOf(EditScanData);
  if (EditScanData.Valid < 1) {
    Panel.FillAll();
    // The priority lists are built from the panel's members, so the panel is filled first;
    // ShowScanSet then needs the finished lists to find its choices.
    InitPriorityLists();
    Text1[0].text = Mod_Batch::DefaultScanListName(e);
  } else {
    Text1[0].text = ModShowFreFun::RTrimNul(EditScanData.Name);
    Panel.FillFromSlots(EditScanData.CH_Count, EditScanData.CH_Index);
    InitPriorityLists();
  }
  ShowScanSet();
  // The previous record may have left the panel disabled by a blank name.
  PanelEnabled = true;
}

// The text is returned unchanged; only the panel reacts to it. When a blank name gets text again,
// ShowScanSet puts the lists back to EditScanSet, which receives the timings and priority channels
// only in SaveRecord, so choices made since loading are dropped.
std::string Frm_X_Scan_Core::ChangeRule(int i, std::string text) {
  if (i != 0) return text;
  const bool empty = Blank(text);
  if (!empty && !PanelEnabled) {
    PanelEnabled = true;
    ShowScanSet();
  } else if (empty) {
    PanelEnabled = false;
  }
  return text;
}

void Frm_X_Scan_Core::Text1_GotFocus(int i) {
  if (i == 0 && BoxText(0).empty()) EditText(0, Mod_Batch::DefaultScanListName(Index()));
}

bool Frm_X_Scan_Core::SaveRecord() {
  const int e = Index();
  EditText(0, Text1[0].text);
  const std::string name = BoxText(0);
  if (name.empty() || Panel.Members.Count() == 0) {
    // Only the flag changes in the working copy; PutSet and Panel.Store are skipped, so edited
    // settings and members are not stored.
    EditScanData.Valid = 0;
  } else {
    if (!Mod_Show_CBL::IsNameUnique(e, 3, name)) {
      Message(99000);
      // Leaves before the write-back below, so the live record keeps its contents.
      return false;
    }
    TextRules::StoreWithNul(EditScanData.Name, name);
    EditScanSet.Scn_PriorityCh = static_cast<uint8_t>(std::max(ComboBox1(1).index, 0));
    EditScanSet.Scn_PriorityCH1 = static_cast<int16_t>(std::max(ChannelCombo::Choice(ComboBox1(2), PriorityValues[0]).n, 0));
    EditScanSet.Scn_PriorityCH2 = static_cast<int16_t>(std::max(ChannelCombo::Choice(ComboBox1(3), PriorityValues[1]).n, 0));
    EditScanSet.Scn_RevertCh = static_cast<uint8_t>(MasterPosition(ComboBox1(4).Text()));
    // A list without a choice counts as item 0, which stores the lowest value: 5 for the look-back
    // times, 1 for the dropout delay and dwell time.
    auto pos = [this](int i) { return std::max(ComboBox1(i).index, 0); };
    EditScanSet.Scn_LookBackTimeA = static_cast<uint8_t>(pos(5) + 5);
    EditScanSet.Scn_LookBackTimeB = static_cast<uint8_t>(pos(6) + 5);
    EditScanSet.Scn_DropoutDelay = static_cast<uint8_t>(pos(7) + 1);
    EditScanSet.Scn_DwellTime = static_cast<uint8_t>(pos(8) + 1);
    EditScanSet.Scn_DigiGroupHoldTime = static_cast<uint8_t>(pos(9));
    EditScanSet.Scn_DigiPriHoldTime = static_cast<uint8_t>(pos(10));
    EditScanSet.Scn_AnalogHoldTime = static_cast<uint8_t>(pos(11));
    PutSet(EditScanData, EditScanSet);
    Panel.Store(EditScanData.CH_Count, EditScanData.CH_Index);
    EditScanData.Valid = 1;
  }
  Codeplug::Scans(Data)[static_cast<std::size_t>(e)] = EditScanData;
  // Runs for a list taken out of use as well, after the live record has been replaced.
  Mod_Update::CheckChannelScanRef();
  return true;
}

namespace ZoneEditors {

// The case numbers must stay equal to the kind each constructor passes to MemberEditor.
std::unique_ptr<MemberEditor> Make(int kind) {
  switch (kind) {
    case 2: return std::make_unique<Frm_X_Zone_Core>();
    case 3: return std::make_unique<Frm_X_Scan_Core>();
    case 6: return std::make_unique<Frm_X_RomaZone_Core>();
    default: return nullptr;
  }
}

}  // namespace ZoneEditors
