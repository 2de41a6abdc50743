#pragma once
// The optional-settings dialog Frm_Opt without its window: the working copies of the optional
// settings, the state of every option list (items, choice, enabled, visible), the tabs, and
// the steps of loading, choosing, changing tab, OK and Cancel. The dialog forwards the
// person's actions here and mirrors the state into its widgets.
//
// Showing a stored value is a choice like the person's: Choose selects the item, stores its
// value into the working copy and runs the list's rule. So a value that names no item comes
// back as the value of the item shown, and every enabled state a rule decides is set by the
// time the dialog is open. The live records change only through OK.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editors/core/view_state.h"
#include "model/codeplug.h"
#include "model/records.h"
#include "settings/opt_table.h"

class OptEditor {
 public:
  static constexpr int kLists = OptTable::kListCount;
  static constexpr int kTabs = OptTable::kTabCount;

  // ---- inputs set by the opener ----------------------------------------------------------
  // Puts a key function's English help into the main window's quick-help box.
  std::function<void(const std::string& text)> ShowKeyHelp;

  // ---- working copies --------------------------------------------------------------------
  Option EditOptData{};
  std::array<ToneTip, 3 * kToneTipSteps> EditToneTipData{};   // S, E, O
  Optional_Ex EditOptExData{};

  // ---- state -----------------------------------------------------------------------------
  bool IsLoading = false;
  bool Closed = false;
  std::string Caption;
  std::array<EditView::Combo, kLists> ComboBox1;
  std::array<std::vector<int32_t>, kLists> Values;   // the value each item stores
  std::array<EditView::Label, kLists> Label8;
  EditView::Combo ComboBox3;                          // the key function master list (hidden)
  std::vector<int32_t> MasterCodes;
  std::array<std::string, kTabs> Frame3;              // page frame captions
  std::array<std::string, kTabs> TabCaption;
  std::array<bool, kTabs> TabVisible{};
  int CurrentTab = 0;
  bool AmVisible = false, AmEnabled = true;           // frame AM on tab 3
  bool FraBluetoothHandsetVisible = false;
  bool TextBox7Visible = false;                       // GPS template text
  std::string OkCaption, CancelCaption;

  OptEditor();

  // Load (captions, items, feature switches, the working copies shown), then activation.
  void Form_Load();
  void Form_Activate();
  void LoadCaptions();
  void FillOptionLists();
  void ApplyFeatureSwitches();
  void ShowOptions();
  void EnableCurrentTab();

  // The person (or a rule) chooses item `position` of list `index`: selected, stored, rule.
  // A position outside the items changes nothing.
  void Choose(int index, int position);
  // A click on tab t (a tab that is not shown is ignored), and the tab control's focus.
  void SSTab1_Click(int tab);
  void SSTab1_GotFocus() { EnableCurrentTab(); }
  void CommandOK_Click();
  void CommandCANCEL_Click() { Closed = true; }

  // ---- the rules -------------------------------------------------------------------------
  static bool SwitchOn(int n);    // feature switch n; switch 10 counts only when it is 1
  void ShowOptionByFeature(int sw, int index, bool inverted = false);
  void EnableVfoMemLists(int position);
  void EnableStartChannelLists();
  void FmFunctionRule();
  void FmChannelRule();
  void GpsRule();
  // After a key combo stored its code: the partner rule, then the function's help.
  void KeyChosen(int index);

  // The value list `index` stores for its current choice; -1 without a choice.
  int32_t ChosenValue(int index) const;

 private:
  void FillList(const OptTable::Row& row);
  void ShowList(const OptTable::Row& row);
  void Add(int index, std::string text, int32_t value);
};
