#pragma once
// The talker alias settings without their window: how a received alias is shown and the
// format of its data, and the transmit switch, kind and text, which the dialog keeps
// hidden but still gives back on OK, normalised. OK writes the settings; Cancel nothing.
#include <string>

#include "editors/core/view_state.h"

class Frm_TxAlias_Core {
 public:
  static constexpr int kAliasBytes = 27;

  std::string Caption;
  // 0 transmit switch, 1 transmit kind (both hidden), 2 display of a received alias, 3 format.
  EditView::Combo ComboBox1[4];
  EditView::Label Label1[4];
  EditView::Text TextBox1;   // the alias to transmit (hidden)
  EditView::Label Label2;
  EditView::Button CommandOK, CommandCANCEL;
  // Quick-help tags of the lists (empty: none).
  static const char* Tag(int i);

  void Form_Load();
  // The text of the alias box as it now stands (its byte limit applied).
  void TextBox1_Change(const std::string& text);
  void ChooseCombo(int i, int position);
  void CommandOK_Click();
};
