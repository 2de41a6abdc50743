#pragma once
// The two-level progress window: a caption and two bars (phases above, items of the current
// phase below), modeless, without buttons. It draws what the core's progress counting asks;
// the main window installs it once.
#include <QDialog>
#include <QElapsedTimer>

#include "link/progress.h"

class QLabel;
class QProgressBar;

class Frm_ShowProgress final : public QDialog, public Mod_Progress::ProgressView {
 public:
  explicit Frm_ShowProgress(QWidget* parent = nullptr);
  void Show(const std::string& caption) override;
  void SetBar(int bar, int value) override;
  void Close() override;

 private:
  QLabel* label_;
  QProgressBar* bars_[2];
  QElapsedTimer painted_;  // since the bars were last drawn
};
