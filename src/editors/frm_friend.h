#pragma once
// The friends dialog: the search frame "Frame1" with the filters "TextBox1_0" (number),
// "TextBox1_1" (name) and "TextBox1_2" (callsign), "Command_Search" and the result
// "TextBox2"; the friends "ListView1_0" with "CommandIn" (Add) and "CommandOut" (Del); OK
// stores the friends, Cancel nothing.
#include <QDialog>

#include "editors/core/friend_editor.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class RowTableModel;

class Frm_Friend final : public QDialog {
 public:
  explicit Frm_Friend(QWidget* parent = nullptr);
  ~Frm_Friend() override;
  Frm_Friend_Core& Rules() { return core_; }
  void Mirror();

 private:
  void TakeSelection();

  Frm_Friend_Core core_;
  QLineEdit* filters_[3] = {};
  QPlainTextEdit* result_ = nullptr;
  QTableView* view_ = nullptr;
  RowTableModel* model_ = nullptr;
  uint32_t rev_ = ~0u;
  QPushButton *search_ = nullptr, *in_ = nullptr, *out_ = nullptr, *ok_ = nullptr, *cancel_ = nullptr;
};
