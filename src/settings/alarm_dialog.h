#pragma once
// The alarm settings dialog FrmAlert without its window: the working copy of the alarm
// record, the state of its lists (items, choice, enabled), the number box of the digital
// alarm's contact, and the steps of loading, choosing, OK and Cancel. The dialog forwards the
// person's choices here and mirrors the state into its widgets.
//
// Three groups: the analog alarm (ComboBox1(0..8)), the digital alarm (ComboBox2(0), (1),
// (3) .. (8), the number box Text1(0) and CheckBox2) and the work-alone timer
// (ComboBox3(0..2)). Showing a stored value selects its item like a choice and runs the
// list's rule, so the enable states are right by the time the dialog is open; a value
// without an item shows the first item and OK stores that item's value. Disabled lists keep
// their choice and are stored like the others. Only OK changes the live record.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editors/core/view_state.h"
#include "model/records/signalling.h"

class FrmAlert_Core {
 public:
  static constexpr const char* kHelpTag = "FrmAlarmSetting";
  // The number box takes at most this many digits.
  static constexpr int kCodeDigits = 8;

  // ---- working copy --------------------------------------------------------------------
  alert_Information EditAlertData{};

  // ---- state of the controls -------------------------------------------------------------
  std::string Caption;
  std::array<std::string, 3> Frame1;            // analog, digital, work alone
  std::array<EditView::Combo, 9> ComboBox1;     // analog alarm
  std::array<EditView::Combo, 9> ComboBox2;     // digital alarm; index 2 is not a control
  std::array<EditView::Combo, 3> ComboBox3;     // work alone
  // The channel number each item of the channel lists ComboBox1(7) and ComboBox2(1) carries.
  std::vector<int32_t> AnaChanNumbers, DigiChanNumbers;
  std::array<std::string, 9> Label6;            // before ComboBox1(i)
  std::array<std::string, 9> Label1;            // before ComboBox2(i); 2 unused
  std::string Label3_0;                         // before Text1(0)
  std::array<std::string, 3> Label4;            // before ComboBox3(i)
  std::string Text1_0;                          // the number of the alarm call
  EditView::Check CheckBox2;                    // receive digital alarms
  std::string CommandOK, CommandCANCEL;
  bool Unloaded = false;

  // Captions, items, the working copy from AlertData and every list set to its value.
  void Form_Load();

  // The person chose item `position` of a list (the list's rule runs); a position outside
  // the items changes nothing.
  void ChooseCombo1(int i, int position);
  void ChooseCombo2(int i, int position);
  void ChooseCombo3(int i, int position);
  void TickCheckBox2(bool ticked) { CheckBox2.ticked = ticked; }
  // A text entering the number box, typed or pasted: its digits only, at most eight of them.
  // Returns what the box keeps.
  const std::string& SetText1(std::string_view text);

  // Stores every control into the working copy, then the working copy into AlertData.
  void CommandOK_Click();
  void CommandCANCEL_Click() { Unloaded = true; }

  // The quick-help tags of the controls (ComboBox1(i), ComboBox2(i), ComboBox3(i), frames).
  static const char* Combo1Tag(int i);
  static const char* Combo2Tag(int i);
  static const char* Combo3Tag(int i);
  static const char* Frame1Tag(int i);

 private:
  void LoadCaptions();
  void FillLists();
  void ShowValues();
  // The code list, from the DTMF or the 5-tone table as the chosen signalling type says.
  void FillCodeList();
  void AnalogKindRule();
  int32_t ChosenChannel(const EditView::Combo& c, const std::vector<int32_t>& numbers) const;
  std::string loadedText1_;
};
