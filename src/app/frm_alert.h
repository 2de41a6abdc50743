#pragma once
// The alarm settings dialog FrmAlert: three groups of option lists over the headless
// FrmAlert_Core (settings/alarm_dialog.h), which decides everything; the window mirrors its
// state and forwards the person's choices and buttons. Modal, opened from the category tree
// and the View menu.
#include <QDialog>
#include <array>

#include "settings/alarm_dialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmAlert final : public QDialog {
 public:
  explicit FrmAlert(QWidget* parent = nullptr);
  ~FrmAlert() override;

  // Creates the dialog afresh on the live data and runs it modally.
  static void ShowModal(QWidget* parent);

  FrmAlert_Core& Core() { return core_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Build();
  void Mirror();
  QComboBox* MakeCombo(const QString& name, const char* tag, char group, int index);

  FrmAlert_Core core_;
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
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  std::array<uint32_t, 9> rev1_{}, rev2_{};
  std::array<uint32_t, 3> rev3_{};
  bool mirroring_ = false;
};
