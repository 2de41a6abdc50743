#pragma once
// The roaming channel editor (list kind 19) and the GPS zone fence editor (list kind 8), both
// on a working copy of their record and following ListEditorFrame.
#include <memory>
#include <string>
#include <vector>

#include "editors/core/list_editor_frame.h"
#include "model/records/lists.h"

// Roaming channels: a receive and a transmit frequency that differ, colour code, time slot
// and name; a list fills frequencies, colour code and slot from a duplex memory channel.
// Combo1[0] ComboBox1(2) the quick select, Text1[0..2] TextBox1(0..2), Combo1[1]
// ComboBox1(0) the colour code, Combo1[2] ComboBox1(1) the time slot.
class Frm_X_WanderCH_Core : public ListEditorFrame {
 public:
  enum { kQuick = 0, kColour = 1, kSlot = 2 };
  enum { kRx = 0, kTx = 1, kName = 2 };
  Frm_X_WanderCH_Core();
  Wander_Channel Work{};
  // The channel slot (0..4001) behind each quick-select item.
  std::vector<int> QuickSlots;
  // The box a refused save puts the focus in; -1: none.
  int FocusBox = -1;
  void ChooseCombo(int i, int position) override;

 protected:
  void InitCombos() override;
  void ShowData() override;
  bool SaveRecord() override;
  std::string ChangeRule(int i, std::string text) override;
};

// GPS zone fences: on/off, target zone, the centre as degrees and minutes (tab 0) or decimal
// degrees (tab 1), and the radius in metres or feet.
class Frm_X_ZONE_BARS_Core : public ListEditorFrame {
 public:
  // Combo1 positions.
  enum { kOnOff, kZone, kLatDeg, kLatKind, kLonDeg, kLonKind, kLatKind1, kLonKind1 };
  // Text1 positions.
  enum { kLatMin, kLonMin, kLatDec, kLonDec, kRadius };
  Frm_X_ZONE_BARS_Core();
  ZoneBarData Work{};
  int Tab = 0;  // the tab shown; kept across moves
  double LatiDecimal = 0, LongtiDecimal = 0;
  // The zone (BarZone value) behind each item of the zone selector; 255 for "Off".
  std::vector<int> ZonePositions;
  // The target zone the save stores: the stored one until the person picks another.
  int Target = 0;

  void ChooseCombo(int i, int position) override;
  // The person shows tab `tab`: the position shown on the other tab is corrected and carried.
  void SSTab1_Click(int tab);
  void ConvertPosition(bool fromDecimal);
  static bool Feet();

 protected:
  void InitCombos() override;
  void ShowData() override;
  bool SaveRecord() override;
  void LostFocusRule(int i) override;

 private:
  void CorrectDecimal(int box, double limit);
  void CorrectMinutes(int box, int degreeList, const char* limitText);
  void CorrectRadius();
  std::string RadiusText(int32_t metres) const;
};

namespace RoamFenceEditors {
// The headless editor of list kind 8 or 19; null for another kind.
std::unique_ptr<ListEditorFrame> Make(int kind);
}  // namespace RoamFenceEditors
