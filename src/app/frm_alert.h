#pragma once
// The alarm settings dialog FrmAlert: three groups of option lists over the headless
// FrmAlert_Core (settings/alarm_dialog.h), which decides everything; the window mirrors its
// state and forwards the person's choices and buttons. Modal, opened from the category tree
// and the View menu.
#include <array>

#include "editors/rules_dialog.h"
#include "settings/alarm_dialog.h"

class FrmAlert final : public RulesDialog<FrmAlert, FrmAlert_Core> {
 public:
  explicit FrmAlert(QWidget* parent = nullptr);

 private:
  void ShowState() override;
  void Build();
  // The list `index` of `group` ('1' analog, '2' digital, '3' work alone) with its caption,
  // added as a row of `column`.
  void AddListRow(QFormLayout* column, char group, int index);

  std::array<QGroupBox*, 3> frames_{};
  std::array<QComboBox*, 9> combo1_{};
  std::array<QComboBox*, 9> combo2_{};   // 2 unused
  std::array<QComboBox*, 3> combo3_{};
  std::array<QLabel*, 9> label6_{};
  std::array<QLabel*, 9> label1_{};
  std::array<QLabel*, 3> label4_{};
  QLabel* label3_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QCheckBox* check2_ = nullptr;
};
