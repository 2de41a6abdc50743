#pragma once
// The talker alias settings dialog: "ComboBox1_2" (display of a received alias) and
// "ComboBox1_3" (format of its data) shown; "ComboBox1_0", "ComboBox1_1" and "TextBox1"
// (the transmit side) kept hidden. OK stores, Cancel nothing.
#include "editors/core/talk_alias_editor.h"
#include "editors/dialog_lifetime.h"

class Frm_TxAlias final : public OwningDialog<Frm_TxAlias_Core> {
 public:
  explicit Frm_TxAlias(QWidget* parent = nullptr);
  Frm_TxAlias_Core& Rules() { return ed_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
