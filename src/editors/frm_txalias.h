#pragma once
// The talker alias settings dialog: "ComboBox1_2" (display of a received alias) and
// "ComboBox1_3" (format of its data) shown; "ComboBox1_0", "ComboBox1_1" and "TextBox1"
// (the transmit side) kept hidden. OK stores, Cancel nothing.
#include "editors/core/talk_alias_editor.h"
#include "editors/rules_dialog.h"

class Frm_TxAlias final : public RulesDialog<Frm_TxAlias, Frm_TxAlias_Core> {
 public:
  explicit Frm_TxAlias(QWidget* parent = nullptr);

 private:
  // The controls are filled once, as the dialog opens: the rules change nothing they show.
  void ShowState() override {}
};
