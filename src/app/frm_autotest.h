#pragma once
// The factory data export (Help menu, factory test mode only): which parts of the codeplug
// the production line programs, then the .EPM file. The window is the factory's own and has
// no texts from the language files.
#include <QDialog>
#include <string>

class QCheckBox;
class QProgressBar;
class QPushButton;

class Frm_AutoTest final : public QDialog {
 public:
  explicit Frm_AutoTest(QWidget* parent = nullptr);
  ~Frm_AutoTest() override;
  // Export: the ticked parts, the file name, the encoded image, the file. The window closes
  // when the file is complete; it stays open after a failure (which has been told).
  void Command1_Click();
  // The part flags from the boxes.
  void ReadPartChecks();
  bool Exporting() const { return exporting_; }

 protected:
  void reject() override;

 private:
  QCheckBox* checks_[18];
  QPushButton* export_;
  QPushButton* cancel_;
  QProgressBar* bar_;
  bool exporting_ = false;
};
