#pragma once
// The receive group list editor dialog: the name box "Text1", the available group calls
// "ListView1_0" (several may be selected) and the members "ListView1_1", moved by
// "CommandIn" (>>) and "CommandOut" (<<), and Previous, Next, OK and Cancel. A load whose
// lists could not be built closes the dialog 100 ms later without storing.
#include "editors/core/gcall_editor.h"
#include "editors/record_buttons.h"
#include "editors/rules_dialog.h"

class RowTableModel;

class Frm_X_GCall final : public RulesDialog<Frm_X_GCall, Frm_X_GCall_Core> {
 public:
  explicit Frm_X_GCall(QWidget* parent = nullptr);

 private:
  void ShowState() override;
  void Loaded();
  void TakeSelection();

  QLineEdit* text1_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label3_[2] = {};
  QTableView* views_[2] = {};
  RowTableModel* models_[2] = {};
  QPushButton *in_ = nullptr, *out_ = nullptr;
  RecordButtons buttons_;
};

namespace GCallEditorWindows {
// The grid double click on row `row` of the receive group lists.
void Open(QWidget* parent, int row);
}  // namespace GCallEditorWindows
