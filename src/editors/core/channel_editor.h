#pragma once
// The channel editor without its window: the working record EditCHData, the state of every
// control of the dialog Frm_X_CH, and the rules that fill, show, change and save a channel
// record (a memory channel 1..4000, VFO A 4001, VFO B 4002, or the default channel template).
//
// Controls behave as option lists and check boxes of the old toolkit do: choosing another
// item of a list, or ticking a box differently, raises that control's click rule whether the
// person or a rule made the change; emptying a list raises nothing. The click rule of the
// ComboBox1 lists does nothing while a record is being loaded (IsLoading); those of
// CheckBox1 and ComboBox3 always run. The dialog forwards the person's actions to the
// handlers below and copies the state back into its widgets afterwards.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "editors/core/view_state.h"
#include "model/records/channel.h"

namespace Frm_X_CH_Mode {
// True only while the Tools menu shows the channel editor for the default channel template.
extern bool DefaultChannelMode;
}  // namespace Frm_X_CH_Mode

class ChannelEditor {
 public:
  static constexpr int kCombo1Count = 38;
  static constexpr int kCheck1Count = 18;
  static constexpr int kCombo3Count = 5;
  static constexpr int kLastRecord = 4002;
  static constexpr int kLastMemoryChannel = 4000;

  // What the save does after storing.
  enum Pending : int16_t { Close = 0, Previous = 1, Next = 2 };
  enum class SaveResult { Refused, Closed, Moved };

  // ---- inputs set by the opener ----------------------------------------------------------
  // Greater than 0 when channels may share a name (then name, transmit frequency, colour
  // code, slot and contact together must differ).
  int16_t IsSameName = 0;
  // The screen is exactly 800 x 600: the scroll bar is offered.
  bool IsSmallScreen = false;
  // Redraws row `row` of the main window's grid of list kind `kind`.
  std::function<void(int kind, int row)> RedrawRow;
  // Shows the contact picker modally (it works on the Picker values).
  std::function<void()> ShowContactPicker;

  // ---- state -----------------------------------------------------------------------------
  ChannelData EditCHData{};
  bool IsLoading = false;
  int16_t PendingAction = Close;
  bool Closed = false;  // the save has closed the dialog

  std::string Caption;
  std::array<EditView::Combo, kCombo1Count> ComboBox1;
  std::array<EditView::Combo, kCombo3Count> ComboBox3;
  EditView::Combo ComboBox2, ComboBox4, ComboBox5;  // hidden lookup lists
  std::array<EditView::Check, kCheck1Count> CheckBox1;
  std::array<EditView::Label, kCombo1Count> Label5;
  std::array<EditView::Label, 3> Label1;
  EditView::Label Label3, Label4;
  std::array<EditView::Label, 2> Frame2;
  std::array<EditView::Text, 3> Text1;
  EditView::Text Text2, Text3;
  EditView::Button Command_Contact, Command_Prev, Command_Next, CommandOK, CommandCancel;
  bool Frame1Enabled = true;
  bool VScroll1Visible = false;

  ChannelEditor();

  // The record number being edited (1..4002); 0 in default-channel mode.
  int RecordNumber() const;

  // ---- opening ---------------------------------------------------------------------------
  // Caption, lists, the record, navigation and opening rules, for CurRow of the channel list
  // (or the template in default-channel mode).
  void Form_Load();
  void SetEditCaption();
  void InitChannelCombos();
  void ShowChannel();

  // ---- the person's actions --------------------------------------------------------------
  void ChooseCombo1(int index, int position);
  void ChooseCombo3(int index, int position);
  void TickCheck1(int index, bool ticked);
  // Typing into a box (the text as it now stands).
  void EditText1(int index, const std::string& text);
  void EditText2(const std::string& text);
  void EditText3(const std::string& text);
  void Text1_LostFocus(int index);
  void Text2_LostFocus();
  void Text3_GotFocus();
  void Command_Contact_Click();
  void CommandOK_Click() { PendingAction = Close; }
  void Command_Prev_Click() { PendingAction = Previous; }
  void Command_Next_Click() { PendingAction = Next; }
  // The deferred save; runs after the button's click has returned.
  SaveResult Timer_OK_Timer();

  // ---- rules (public for the tests) ------------------------------------------------------
  void ApplyChannelType(int type);
  void FillTxPermitList(int type);
  void ShowToneLists();
  void ApplyOptionalSignal(int signal);
  void FillSquelchModes(bool reverse, int decodeType, int encodeType, int signal);
  void ApplyAprsReportType();
  void SetTxFrequency();
  void ClearTalkAroundIfDuplex();
  static std::string Check_DefindCTCSS(const std::string& text);

  // ---- key and text filters --------------------------------------------------------------
  // Whether a typed character may enter a frequency box (0, 1), the correction box (2) or
  // the custom tone box (3). Control characters other than copy, paste, cut and Enter pass.
  static bool AcceptNumberChar(int box, char32_t ch);
  // The text with every character removed that the box's key filter would refuse; pasted
  // and dropped text goes through this.
  static std::string FilterNumberText(int box, const std::string& text);
  static bool AcceptNameChar(char32_t ch) { return ch != U'|'; }
  static std::string FilterNameText(const std::string& text);

  // The rules called by a control change (whoever made it).
  void ComboBox1_Click(int index);
  void CheckBox1_Click(int index);
  void ComboBox3_Click(int index);
  void Text3_Change();

 private:
  enum class List { C1, C3, C2, C4, C5 };
  EditView::Combo& ListOf(List l, int index);
  void Choose(List l, int index, int position);
  void ChooseText(List l, int index, const std::string& text);
  void ShowByPosition(List l, int index, int value);
  // Shows the field a list stands for (see the table of field controls).
  void ShowField(List l, int index);
  void SetCheck(int index, bool ticked);
  void SetText3(const std::string& text);
  void ApplyDigiAprsRx();
  void ApplyEncryptionByType();
  void ApplyOpeningRules();
  void ShowDmrMode();
  int FlagField(int box) const;
  void RefreshSquelch();
  void StoreNameAndContact(const std::string& name);
};
