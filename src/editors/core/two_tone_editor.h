#pragma once
// The 2-tone editor's rules, without a window (the dialog Frm2Tone mirrors this state).
//
// The editor works on copies of the live 2-tone settings with their 24 encode entries
// (Data.DataHead.Tone2SetData) and of the 16 decode entries (Data.Tone2_Decodes); OK writes
// both back whole and re-validates every reference into the signalling lists, Cancel drops
// them. Tab 1 (the decode response and decode tones) is hidden yet loaded and stored.
//
// The two code tables are edited in place: the encode table (rows 1..24, columns 1 first
// tone, 2 second tone, 3 name) opens its editor whenever a cell is entered; the decode table
// (rows 1..16, columns 1 first tone, 2 second tone, 3 response, 4 name) on a double click or
// Enter. Row 0 holds the headers and column 0 the row numbers. A committed value goes into
// the working copy only.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editors/core/view_state.h"
#include "model/records/signalling.h"

class Frm2Tone_Core {
 public:
  static constexpr const char* kHelpTag = "Frm2ToneSetting";
  static constexpr int kEncRows = 24;
  static constexpr int kDecRows = 16;
  static constexpr double kToneLow = 288;
  static constexpr double kToneHigh = 3106;
  // The lower limit of the decode tone boxes at OK.
  static constexpr double kToneLowAtOk = 280;

  // Working copies.
  Tone2Data EditTone2Data{};
  std::array<Tone2_Decode, kDecRows> EditTone2Decodes{};
  bool FormLoaded = false;
  int EncEditRow = 0, EncEditCol = 0;   // encode cell being edited, 0: none
  int DecEditRow = 0, DecEditCol = 0;   // decode cell being edited, 0: none

  // Captions (read straight from section OPTION of the language file).
  std::string Caption;
  std::array<std::string, 3> TabCaption;
  bool Tab1Visible = false;
  std::array<std::string, 5> Label1;
  std::string Label2_0;
  std::array<std::string, 2> Label3;
  std::string CommandOK, CommandCANCEL;          // texts 90000, 90001 of section OTHER

  // Controls of the settings.
  std::array<EditView::Combo, 5> ComboBox1;   // 1st tone, 2nd tone, long tone, gap, reset time
  EditView::Check Check1;                      // side tone
  std::array<EditView::Combo, 2> ComboBox2;    // 0: decode response (tab 1); 1: response editor
  std::array<std::string, 4> Text2;            // 0, 1: decode tones (tab 1); 2, 3: tone editors
  // In-cell editors and the visibility of their frames.
  std::string Text1, Text3, Text4;
  bool Frame_Text1 = false, Frame_Text3 = false, Frame_Combo2 = false, Frame_Text4 = false;
  std::array<bool, 4> Frame_Text2{};           // 2 and 3 used

  // Cell texts [row][column] and the current cells.
  std::array<std::array<std::string, 4>, kEncRows + 1> Grid1;
  std::array<std::array<std::string, 5>, kDecRows + 1> Grid2;
  int Grid1Row = 1, Grid1Col = 1;
  int Grid2Row = 1, Grid2Col = 1;

  // Which control the dialog must give the focus to after an action.
  enum class Focus { None, Text1, Text3, Text2_2, Text2_3, ComboBox2_1, Text4, Grid2 };
  Focus FocusRequest = Focus::None;
  bool Unloaded = false;

  void Form_Load();

  // ---- encode table ----
  // The current cell became (row, column), or the table was clicked there.
  void Grid1_EnterCell(int row, int col);
  void SaveEncodeCell(int row, int col);
  // Enter in the tone editor / the name editor.
  void Text1_Enter();
  void Text3_Enter();
  // The table scrolled: an open editor is committed and closed.
  void Grid1_Scroll();

  // ---- decode table ----
  // Double click or Enter on the table at (row, column).
  void Grid2_Open(int row, int col);
  void SaveDecodeCell();
  // Enter in a decode editor: the focus goes back to the table, which commits the editor.
  void DecodeEditor_Enter();
  // The table got the focus, was clicked or scrolled; the tab strip got the focus.
  void Grid2_Activate() { SaveDecodeCell(); }

  // ---- the decode tone boxes of tab 1 ----
  void Text2_GotFocus(int i);
  void Text2_LostFocus(int i);

  // Texts entering the boxes (typed or pasted): the key filter's characters only, cut to the
  // box's length. Return what the box keeps.
  const std::string& SetText1(std::string_view t);
  const std::string& SetText3(std::string_view t);
  const std::string& SetText4(std::string_view t);
  const std::string& SetText2(int i, std::string_view t);
  static int32_t ToneKeyPress(int32_t code);
  static int32_t NameKeyPress(int32_t code);

  void CommandOK_Click();
  void CommandCANCEL_Click() { Unloaded = true; }

  // ---- rules exposed for the tests ----
  static std::string ToneText(double v);        // "#0.0"
  // A second tone below 1 Hz (or no number at all) is none: blank.
  static std::string SecondToneText(double v);
  static double ClampTone(double v);            // 288..3106
  // The OK-time check of a decode tone box: not a number 2000, above 3106 3106, below 280 280.
  static double CheckToneText(std::string_view text);
  static std::optional<double> ToneValue(std::string_view text);
  // A tone of an encode entry as its cell takes it, for the grid and for a list file alike:
  // nothing when the text is no number (the cell keeps its value); 0 for an empty cell (an
  // empty first tone takes the entry out of use, an empty second tone is none); any number
  // within 288..3106.
  static std::optional<double> EncodeTone(std::string_view text);
  static const char* ListTag(int i);             // ComboBox1(i)

 private:
  void ShowEncodeRow(int row);
  void ShowDecodeRow(int row);
  void SaveData();
  std::array<std::string, 2> text2Before_;
};
