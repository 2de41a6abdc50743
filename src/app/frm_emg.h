#pragma once
// The radio information viewer (FrmEMG): the dealer and factory information read from the
// radio, read-only. It is shown after a successful radio information read.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

class FrmEMG final : public QDialog {
 public:
  explicit FrmEMG(QWidget* parent = nullptr);
  // The controls from ModEMG::EMGData.
  void ShowByData();
  // English captions for English and Traditional Chinese, Chinese ones otherwise.
  void SetCaptions();

  // Installs the viewer as what the end of a radio information read shows, over `main`.
  static void Install(QWidget& main);
  static void Uninstall();

 private:
  QComboBox* type_;
  QComboBox* band_;
  QPlainTextEdit* bandText_;
  QLineEdit* boxes_[12] = {};
  QPlainTextEdit* reason_;
};
