#pragma once
// The 5-tone editor's rules, without a window (the dialog Frm5Tone mirrors this state).
//
// The editor works on the working copy Mod5Tone::Edit5ToneData, taken from the live
// Tone5SetData at load; only OK copies it back (after the kill, stun and wake check) and
// re-validates the references into the signalling lists. The composers (FrmSpecial,
// Frm5ToneDefTS) write into the same working copy while the editor is open.
//
// Control indices follow the form: ComboBox1[1..12] (the settings lists), Label5[0..13],
// CheckBox1[0..6] (decoder digit switches), Text2 (self ID), Text4/ComboBox4/ComboBox5[0..1]
// (PTT ID start and end code), ComboBox6 (info code number), ComboBox7[0..1], Text5, Text7
// (the info code shown), the encode ID grid (rows 1..100, columns 0..5) with its in-grid
// editors Text3 (column 2), ComboBox2 (3), ComboBox3 (4), Text6 (5), and the tone panel Text1.
#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "editors/core/view_state.h"
#include "model/records/signalling.h"

namespace Mod5Tone {
// The editor's working copy; lives for the whole run and is taken anew at each opening.
extern Tone5Data Edit5ToneData;
// Where the special code composer puts its code: 0 the encode ID of the grid's row, 1 the
// PTT ID start code box, 2 the end code box.
extern int16_t CurSpecialTarget;
}  // namespace Mod5Tone

class Frm5Tone_Core {
 public:
  static constexpr const char* kHelpTag = "Frm5ToneSetting";
  static constexpr int kRows = 100;   // encode IDs, grid rows 1..100
  static constexpr int kCols = 6;
  // Characters a box takes by typing (code may set longer texts).
  static constexpr int kText2Max = 7, kText4Max = 24, kText5Max = 12, kText7Max = 7, kText3Max = 40, kText6Max = 7;

  // ---- control state ----
  std::string Caption;
  std::array<std::string, 14> Label5;            // 0 self ID, 1..12 the lists, 13 digit switches
  std::array<EditView::Combo, 13> ComboBox1;     // 1..12 used
  std::string Text2;                              // self ID
  EditView::Check Check1, Check2;                 // encoder / decoder side tone
  std::array<EditView::Check, 7> CheckBox1;       // decoder digit switches
  std::array<std::string, 2> Frame1, Label2;      // PTT ID start / end code frames
  std::array<std::string, 2> Text4;
  std::array<EditView::Combo, 2> ComboBox4, ComboBox5;
  std::string Command1, Command2, Command3;
  EditView::Button Command4;                      // custom standard: never visible
  std::string Label3;
  std::array<std::string, 4> Label4;
  EditView::Combo ComboBox6;                      // info code 1..16
  std::string Frame3;                             // caption of the info code frame
  std::array<EditView::Combo, 2> ComboBox7;       // function, response
  EditView::Text Text5, Text7;                    // code, name
  std::string Text1;                              // the tone table panel
  std::string CommandOK, CommandCANCEL;

  // The encode ID grid: Grid[r][c], row 0 the header, column 0 the row number.
  std::array<std::array<std::string, kCols>, kRows + 1> Grid;
  int GridRow = 1, GridCol = 2;                   // the grid's current cell
  // The in-grid editors and whether their frames are shown.
  std::string Text3, Text6;
  EditView::Combo ComboBox2, ComboBox3;
  bool Frame_Text3 = false, Frame_Combo2 = false, Frame_Combo3 = false, Frame_Text6 = false;
  // Rows whose cells changed since the dialog last drew them (bit 0: the header).
  std::bitset<kRows + 1> ChangedRows;

  int16_t CurTone5Row = 0, CurTone5Col = 0;       // the cell whose editor was opened last
  int16_t CurInfoCodeID = 0;                      // the info code shown, 0 none yet
  bool FormLoaded = false;
  bool Unloaded = false;

  // Which control the dialog must give the focus to after an action.
  enum class Focus { None, Text3, ComboBox2, ComboBox3, Text6 };
  Focus FocusRequest = Focus::None;

  // Quick-help tags.
  static const char* ListTag(int i);              // ComboBox1(i)

  // ---- events ----
  void Form_Load();
  // A list's selection changed to `index` (the person's choice).
  void ComboBox1_Click(int i, int index);
  void ComboBox4_Click(int i, int index);
  void ComboBox2_Click(int index);
  // Lists without click handling: the choice only.
  void ComboBox3_Click(int index) { Choose(ComboBox3, index); }
  void ComboBox5_Click(int i, int index) { Choose(ComboBox5[static_cast<std::size_t>(i & 1)], index); }
  void ComboBox6_Click(int index);
  void ComboBox7_Click(int i, int index);

  // Texts entering the boxes, typed or pasted: the key filter's characters only; typing stops
  // at the box's limit, a longer text set by code stays. Return what the box keeps.
  const std::string& SetText2(std::string_view t);
  const std::string& SetText4(int i, std::string_view t);
  const std::string& SetText5(std::string_view t);
  const std::string& SetText7(std::string_view t);
  const std::string& SetText3(std::string_view t);
  const std::string& SetText6(std::string_view t);
  // The key filters of the boxes (see TextRules::KeyPress).
  static int32_t CodeKeyPress(int32_t code);      // Text4, Text5, Text3
  static int32_t Text2_KeyPress(int32_t code);
  static int32_t Text6_KeyPress(int32_t code);
  static int32_t Text7_KeyPress(int32_t code);

  void Text2_LostFocus();
  void Text4_LostFocus(int i);

  // ---- the encode ID grid ----
  void Grid_DblClick(int row, int col);
  void Grid_Scroll();
  void SaveGridCell(int r, int c);
  void Text3_LostFocus();
  void Text6_LostFocus();
  void ComboBox2_LostFocus();
  void ComboBox3_LostFocus();
  void Text3_Enter();
  void Text6_Enter();
  void ComboBox2_Enter();
  void ComboBox3_Enter();

  // ---- buttons ----
  // The special-call buttons set CurSpecialTarget (Command1 first commits and closes the code
  // editor); the dialog then shows the composer.
  void Command1_Click();
  void Command2_Click() { Mod5Tone::CurSpecialTarget = 1; }
  void Command3_Click() { Mod5Tone::CurSpecialTarget = 2; }
  // After the custom-standard dialog closed (OK or Cancel): the panel shows the decoder's
  // standard again.
  void Command4_Closed();
  // OK: commits, stores, checks the kill, stun and wake codes; on success copies the working
  // copy into the live record, re-validates the references and unloads. Returns whether it did.
  bool CommandOK_Click();
  void CommandCANCEL_Click() { Unloaded = true; }

  // ---- the rules, public as the form's methods ----
  void Save5ToneData();
  void Show5ToneData();
  void SaveInfoCode(int n);
  void ShowInfoCode();
  bool IsInfoKillStunWakenOK();
  void ShowToneStandardTable(std::string_view name);
  // The characters at positions start .. start + length - 1 (from 1), an "E" replaced by the
  // character before it.
  static std::string Mid5ToneNoE(std::string_view text, int start, int length);
  // The text of a stored code cut to `count` characters, or extended with "E" up to it.
  static std::string CodeToShow(std::string_view trimmed, int count);
  // The data text of a data code: the pairs of hexadecimal digits from the ninth character on
  // as characters of the ANSI code page; a pair that is no hexadecimal number stands as it is.
  static std::string DataText(std::string_view tones);
  // The row of the grid for encode entry r (1..100) of the working copy, with its corrections.
  void ShowEncodeRow(int r);

 private:
  void InitComboLists();
  void InitEncodeGrid();
  void ShowSettings();
  void SaveSettings();
  void ShowCodes();
  void SaveCodes();
  // Selects an item as the program does: the list's click handling runs when the choice changes.
  void Select1(int i, int index);
  void Select4(int i, int index);
  void StopCodeRule();
  void HideGridEditors();
  // A grid editor that loses the focus: the cell is committed and the editor's frame hides.
  void LeaveGridEditor(bool& frame);
  std::string SelfId() const;
  static void Choose(EditView::Combo& c, int index) {
    c.index = index >= 0 && index < static_cast<int>(c.items.size()) ? index : -1;
  }
};
