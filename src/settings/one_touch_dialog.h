#pragma once
// The dialog Frm_OneKey without its window: the one-touch keys, status messages and analog
// quick calls, edited in three grids with editors laid over the current cell.
//
// The dialog works on one copy of the three tables (EditQuickCallList, EditStatusInfoList,
// EditOneKeyList); OK writes the three back as one unit, Cancel drops them. Each grid keeps
// row 0 for its headers and column 0 for its row titles, so cell (r, c) of a grid is entry
// r, field c. Grid 0 holds the 4 quick calls (kind, ID), grid 1 the 32 status messages
// (text), grid 2 the 24 one-touch keys (kind, menu entry, call target kind, call target,
// call kind, content).
//
// A cell of grid 2 can be locked by the values already chosen in its row (Locked); a locked
// cell opens no editor. An editor opens on the current cell (OpenEditor: a double click or
// Enter) and is stored by SaveCellEdit when the focus reaches a grid, the tab strip, OK or
// Cancel; OK stores whatever editor is open before the tables are copied back.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editors/core/view_state.h"
#include "model/records/signalling.h"

class Frm_OneKey_Core {
 public:
  static constexpr const char* kHelpTag = "FrmOneKeySetting";
  static constexpr int kGrids = 3;
  static constexpr int kQuickCalls = 4;
  static constexpr int kStatus = 32;
  static constexpr int kKeys = 24;
  // Rows (header included) and columns (title included) of each grid.
  static constexpr std::array<int, kGrids> kRows{1 + kQuickCalls, 1 + kStatus, 1 + kKeys};
  static constexpr std::array<int, kGrids> kCols{3, 2, 7};
  // The longest status text, in bytes of the program's code page.
  static constexpr int kStatusBytes = 32;

  // ---- inputs set by the opener ----------------------------------------------------------
  // Shows the contact picker modally (it reads and sets the Picker values).
  std::function<void()> ShowContactPicker;

  // ---- working copies --------------------------------------------------------------------
  std::array<QiuckCall, kQuickCalls> EditQuickCallList{};
  std::array<StatusInformation, kStatus> EditStatusInfoList{};
  std::array<OneKeys, kKeys> EditOneKeyList{};

  // ---- state -----------------------------------------------------------------------------
  int EditGrid = -1;                       // grid whose editor was opened last; -1 none yet
  std::array<int, kGrids> EditRow{};       // per grid, the cell last opened for editing
  std::array<int, kGrids> EditCol{};
  bool IsLoading = false;
  // Per key, the contact its call target shows (they preset the contact picker).
  std::array<int32_t, kKeys> RowContactCode{};
  std::array<std::string, kKeys> RowContactTypeText;

  std::string Caption;
  std::array<std::string, kGrids> TabCaption;
  std::string CommandOK, CommandCancel;
  int CurrentTab = 0;
  std::string TabTag;                      // the tab strip's help key

  // Cells [grid][row][column]: texts and, for grid 2, the locks.
  std::array<std::vector<std::vector<std::string>>, kGrids> Cells;
  std::array<std::array<bool, 7>, 1 + kKeys> Locked{};
  // The current cell of each grid.
  std::array<int, kGrids> CurRow{1, 1, 1};
  std::array<int, kGrids> CurCol{1, 1, 1};

  // In-cell editors and the visibility of their frames.
  std::array<EditView::Combo, 8> ComboBox1;   // 0, 1 quick call kind and ID; 2..7 key columns
  EditView::Combo ComboBox2;                  // call kind offered for the key's contact
  std::string TextBox1;                       // status text
  EditView::Button Command_Contact;           // the call target contact
  std::array<bool, 8> Frame_Combo1{};
  bool Frame_Combo2 = false, Frame_Text1 = false, Frame_Command_Contact = false;

  // Which control the dialog must give the focus to after an action.
  enum class Focus { None, Combo1, Combo2, Text1, Command_Contact };
  Focus FocusRequest = Focus::None;
  int FocusCombo1 = 0;                        // with Focus::Combo1
  bool Unloaded = false;

  Frm_OneKey_Core();

  void Form_Load();

  // ---- the person's actions --------------------------------------------------------------
  // The current cell of grid g moved (row 1.., column 1..; 0 for the header or title).
  void SetCurrentCell(int g, int row, int col);
  // A double click or Enter on grid g: the editor of the current cell.
  void OpenEditor(int g);
  // A grid, the tab strip, OK or Cancel received the focus.
  void Grid_GotFocus(int) { SaveCellEdit(); }
  void SSTab1_Click(int tab);
  void SSTab1_GotFocus();
  void Command_GotFocus() { SaveCellEdit(); }
  // A choice in an in-cell list (positions outside the items change nothing).
  void ChooseCombo1(int k, int position);
  void ChooseCombo2(int position);
  // The status text box changed: the text it keeps.
  const std::string& SetTextBox1(std::string_view text);
  void Command_Contact_Click();
  // The editor is left without storing (Esc): every frame hidden.
  void HideEditors();
  void CommandOK_Click();
  void CommandCancel_Click() { Unloaded = true; }

  // ---- the steps the Parts name ----------------------------------------------------------
  void SaveCellEdit();
  void ShowRow(int g, int row);
  void ShowAllRows();
  void SetCellEnabled(int g, int row, int col, bool enabled);
  // Whether the current cell of grid g is open for editing.
  bool IsCellEnabled(int g) const;
  void ShowCBL_QCall(EditView::Combo& combo) const;
  void InitCBList_Content(EditView::Combo& combo, int kind) const;

  // The contact call type of a key: -1 without a contact in use, else 0 group, 1 private
  // (and any other type), 2 all call.
  int ContactCallType(int key) const;
  static const char* TabHelpKey(int tab);

 private:
  void LoadCaptions();
  void FillLists();
  void FillCallKindList(int t);
  std::string GetCallTargetText(int key);
  std::string GetContentText(int key) const;
  void ShowKeyRow(int row);
  void OpenKeyEditor(int row, int col);
  void SaveKeyEdit(int row, int col);
  bool EditorShown() const;
};
