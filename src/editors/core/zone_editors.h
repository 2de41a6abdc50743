#pragma once
// The row editors whose record has a member list: zones (list kind 2, channels, up to 250),
// roaming zones (kind 6, roaming channels, up to 64) and scan lists (kind 3, channels, up to
// 50). Each follows ListEditorFrame and holds the member list panel; the zone editor adds the
// current channels of sides A and B, the scan list editor its priority channels, revert
// choice and timings.
#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "editors/core/list_editor_frame.h"
#include "editors/core/member_panel.h"
#include "model/records/lists.h"

// What the three editors share: the panel, its headings and the refresh after In and Out.
class MemberEditor : public ListEditorFrame {
 public:
  MemberPanel::Panel Panel;
  std::array<EditView::Label, 2> Label3;  // headings of the available and the member list
  std::array<std::string, 2> ViewTags;    // quick-help keys of the two lists; empty: none
  // Whether the member panel takes input (the scan list editor turns it off without a name).
  bool PanelEnabled = true;

  void CommandIn_Click();
  void CommandOut_Click();
  void Command_Order_Click(int i);

 protected:
  MemberEditor(int kind, int lastRecord, int captionText, int capacity, MemberPanel::Source source,
               int availableText, int memberText);
  void ShowCaption() override;
  // What follows an In or Out that ran.
  virtual void AfterInOut() {}
  // The zone and roaming zone rule: without a name or members the record goes out of use;
  // a name another record in use bears is refused (its message shown).
  enum class NameCheck { OutOfUse, Refused, Free };
  NameCheck CheckNameAndMembers(std::string& name) const;
  // A zone or roaming zone shown: its name and members, or, for a record not in use, its
  // default name with every candidate available (false then).
  bool ShowNameAndMembers(int16_t valid, const FixedText<16>& name, int16_t& count, std::span<int16_t> members,
                          std::string (*defaultName)(int32_t));
  // A zone or roaming zone stored by the rule of CheckNameAndMembers: out of use, or in use
  // with its name and members when the name is free; a refused record is left as it was.
  NameCheck StoreNameAndMembers(int16_t& valid, FixedText<16>& name, int16_t& count, std::span<int16_t> members);

 private:
  int availableText_, memberText_;
};

// A choice of a current-channel or priority list: the item's name and channel number.
struct ChannelChoice {
  std::string name;
  int32_t n = -1;  // -1: no choice
  bool operator==(const ChannelChoice&) const = default;
};

// A list whose items are channels, each with its channel number beside the text.
struct ChannelCombo {
  std::vector<int32_t> values;
  // The choice shown; ("", -1) without one.
  static ChannelChoice Choice(const ListEditorFrame::List& list, const std::vector<int32_t>& values);
};

// Zones (list kind 2). Text1[0] is TextBox1(1), Combo1[0] and Combo1[1] are the current
// channels of sides A and B (ComboBox1(1), ComboBox1(2)).
class Frm_X_Zone_Core : public MemberEditor {
 public:
  Frm_X_Zone_Core();
  EditView::Check Check1;
  std::array<std::vector<int32_t>, 2> SideValues;  // the channel number of each side item

  ChannelChoice Side(int side) const;
  void Text1_GotFocus(int i) override;
  // Fills a side list from the members and chooses by the rule that keeps `keep` unless it
  // equals a real `avoid`; a side left without a choice while there are members takes the
  // first member.
  void FillSide(int side, const ChannelChoice& keep, const ChannelChoice& avoid);

 protected:
  void ShowCaption() override;
  void ShowData() override;
  bool SaveRecord() override;
  void AfterInOut() override;
};

// Roaming zones (list kind 6). Text1[0] is TextBox1(0).
class Frm_X_RomaZone_Core : public MemberEditor {
 public:
  Frm_X_RomaZone_Core();
  void Text1_GotFocus(int i) override;

 protected:
  void ShowData() override;
  bool SaveRecord() override;
};

// Scan lists (list kind 3) on a working copy. Text1[0] is Text1; Combo1[i - 1] is
// ComboBox1(i) for i = 1..11.
class Frm_X_Scan_Core : public MemberEditor {
 public:
  Frm_X_Scan_Core();
  ScanList EditScanData{};
  // The scan settings being edited; the revert choice is written at once.
  struct ScanSetData {
    uint8_t Scn_Mode = 0, Scn_PriorityCh = 0;
    int16_t Scn_PriorityCH1 = 0, Scn_PriorityCH2 = 0;
    uint8_t Scn_RevertCh = 0, Scn_LookBackTimeA = 0, Scn_LookBackTimeB = 0, Scn_DropoutDelay = 0,
            Scn_DwellTime = 0, Scn_DigiGroupHoldTime = 0, Scn_DigiPriHoldTime = 0, Scn_AnalogHoldTime = 0;
  } EditScanSet;
  std::vector<std::string> RevertMaster;              // the eight revert choices (Combo2)
  std::array<std::vector<int32_t>, 2> PriorityValues;  // values of ComboBox1(2) and (3)

  List& ComboBox1(int i) { return Combo1[static_cast<std::size_t>(i - 1)]; }
  const List& ComboBox1(int i) const { return Combo1[static_cast<std::size_t>(i - 1)]; }
  void ChooseCombo(int i, int position) override;
  void Text1_GotFocus(int i) override;
  void InitRevertList();

 protected:
  void InitCombos() override;
  void ShowData() override;
  bool SaveRecord() override;
  void AfterInOut() override;
  std::string ChangeRule(int i, std::string text) override;

 private:
  void ShowScanSet();
  void InitPriorityLists();
  void SetPriorityEnable();
  void PriorityChanged();
  void RevertChanged();
  int MasterPosition(const std::string& text) const;
  static ScanSetData SetOf(const ScanList& s);
  static void PutSet(ScanList& s, const ScanSetData& set);
};

namespace ZoneEditors {
// The headless editor of list kind 2, 3 or 6; null for another kind.
std::unique_ptr<MemberEditor> Make(int kind);
}  // namespace ZoneEditors
