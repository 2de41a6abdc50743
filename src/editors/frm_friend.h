#pragma once
// The friends dialog: the search frame "Frame1" with the filters "TextBox1_0" (number),
// "TextBox1_1" (name) and "TextBox1_2" (callsign), "Command_Search" and the result
// "TextBox2"; the friends "ListView1_0" with "CommandIn" (Add) and "CommandOut" (Del); OK
// stores the friends, Cancel nothing.
#include "editors/core/friend_editor.h"
#include "editors/rules_dialog.h"

class RowTableModel;

class Frm_Friend final : public RulesDialog<Frm_Friend, Frm_Friend_Core> {
 public:
  explicit Frm_Friend(QWidget* parent = nullptr);

 private:
  void ShowState() override;
  void TakeSelection();

  QLineEdit* filters_[3] = {};
  QPlainTextEdit* result_ = nullptr;
  QTableView* view_ = nullptr;
  RowTableModel* model_ = nullptr;
  QPushButton *search_ = nullptr, *in_ = nullptr, *out_ = nullptr;
};
