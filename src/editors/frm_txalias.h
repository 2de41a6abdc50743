#pragma once
// The talker alias settings dialog: "ComboBox1_2" (display of a received alias) and
// "ComboBox1_3" (format of its data) shown; "ComboBox1_0", "ComboBox1_1" and "TextBox1"
// (the transmit side) kept hidden. OK stores, Cancel nothing.
#include <QDialog>

#include "editors/core/talk_alias_editor.h"

class Frm_TxAlias final : public QDialog {
 public:
  explicit Frm_TxAlias(QWidget* parent = nullptr);
  ~Frm_TxAlias() override;
  Frm_TxAlias_Core& Rules() { return core_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Frm_TxAlias_Core core_;
};
