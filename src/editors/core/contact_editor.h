#pragma once
// The digital contact editor without its window: one editor for the contact list (list
// kind 5, 10,000 entries) and for the contact database (list kind 17, 500,000 entries shown
// in pages of 20,000). It works on a copy of the entry and stores it whole.
//
// Boxes: TextBox1_0 the number (digits), TextBox1_1 the name, TextBox1_2..6 city, callsign,
// state, country and remarks (the contact list shows them by its extended switches). Lists:
// ComboBox1_1 the call type, ComboBox1_0 the ring entries that the call type offers.
#include <cstdint>
#include <string>
#include <vector>

#include "editors/core/list_editor_frame.h"
#include "model/records/contact.h"

class Frm_X_Contact_Core : public ListEditorFrame {
 public:
  // Positions of the lists in Combo1.
  static constexpr int kCallType = 0;
  static constexpr int kRing = 1;

  explicit Frm_X_Contact_Core(int kind);

  // The working copy.
  Contact Work{};

  // The 0-based entry of the array being edited (for kind 17 page * 20,000 + row - 1).
  int32_t EntryIndex() const;
  // The Ring value of each entry of the ring list, in its order.
  const std::vector<int16_t>& RingValues() const { return ringValues_; }
  // True when no in-use entry of the edited list other than this one has the all-call number.
  bool IsAllCallNumberFree() const;

  void ChooseCombo(int i, int position) override;
  void LostFocusRule(int i) override;

 protected:
  void ShowCaption() override;
  void InitCombos() override;
  void ShowData() override;
  bool SaveRecord() override;

 private:
  // The call type chosen in its list, with the rules a change of it brings.
  void CallTypeChanged();
  void FillRing(int callType, int16_t ring);
  int ChosenCallType() const;
  bool friendShown_ = false;
  std::vector<int16_t> ringValues_;
};
