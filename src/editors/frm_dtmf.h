#pragma once
// The DTMF editor FrmDTMF: a modal dialog that mirrors FrmDTMF_Core (editors/core/dtmf_editor.h).
// Controls keep the form's names as objectName: "ComboBox1_2", "Text3", "TextBox1_0" ..
// "TextBox1_19", "CheckBox1_0", "CheckBox1_1", "CommandSpecial", "CommandOK", "CommandCANCEL".
#include <array>

#include "editors/core/dtmf_editor.h"
#include "editors/rules_dialog.h"

class FrmDTMF final : public RulesDialog<FrmDTMF, FrmDTMF_Core> {
 public:
  explicit FrmDTMF(QWidget* parent = nullptr);

 private:
  void ShowState() override;
  void Build();
  void Edited(QLineEdit* box, const QString& text);
  void Ok();

  std::array<QComboBox*, 15> lists_{};
  std::array<QLabel*, 15> listLabels_{};
  std::array<QLineEdit*, FrmDTMF_Core::kCodeBoxes> boxes_{};
  std::array<QLabel*, FrmDTMF_Core::kCodeBoxes> boxLabels_{};
  std::array<QCheckBox*, 2> checks_{};
  QLineEdit* text3_ = nullptr;
  QPushButton* special_ = nullptr;
};
