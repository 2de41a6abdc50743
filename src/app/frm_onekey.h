#pragma once
// The dialog Frm_OneKey: analog quick calls, status messages and one-touch keys in three
// grids ("MSHFlexGrid1_0" .. "_2") on the tabs of "SSTab1", over the headless Frm_OneKey_Core
// (settings/one_touch_dialog.h). The in-cell editors ("ComboBox1_0" .. "_7", "ComboBox2",
// "TextBox1", "Command_Contact") each sit in a frame of their own ("Frame_Combo1_k",
// "Frame_Combo2", "Frame_Text1", "Frame_Command_Contact") laid over the cell being edited.
// A double click or Enter opens a cell's editor; the focus reaching a grid, the tab strip, OK
// or Cancel stores it; Enter in an editor goes back to the grid, Esc leaves it unstored.
#include <array>

#include "editors/rules_dialog.h"
#include "settings/one_touch_dialog.h"

class OneKeyGridModel;

class Frm_OneKey final : public RulesDialog<Frm_OneKey, Frm_OneKey_Core> {
 public:
  explicit Frm_OneKey(QWidget* parent = nullptr);

 private:
  void ShowState() override;
  void Build();
  void SizeColumns();
  // An in-cell editor of grid `g`, in its frame named `name`, shown while `shown` holds.
  void CellEditor(int g, const QString& name, QWidget* editor, const bool& shown);
  void OpenCurrent(int g);
  // The editor is done: back to its grid (which stores it), or left unstored.
  void LeaveEditor(bool store);

  QTabWidget* tabs_ = nullptr;
  std::array<QTableView*, Frm_OneKey_Core::kGrids> grids_{};
  std::array<OneKeyGridModel*, Frm_OneKey_Core::kGrids> models_{};
  std::array<QComboBox*, 8> combo1_{};
  QComboBox* combo2_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QPushButton* contact_ = nullptr;
};
