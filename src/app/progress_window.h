#pragma once
// The two-level progress window: a caption and two bars (phases above, items of the current
// phase below), modeless. It draws what the core's progress counting asks; the main window
// installs it once. While it is shown the cursor says the program is busy; a step that can be
// stopped offers Cancel (CommandCancel) while it runs.
#include <QDialog>
#include <QElapsedTimer>
#include <functional>

#include "link/progress.h"

class QLabel;
class QProgressBar;
class QPushButton;

class Frm_ShowProgress final : public QDialog, public Mod_Progress::ProgressView {
 public:
  explicit Frm_ShowProgress(QWidget* parent = nullptr);
  ~Frm_ShowProgress() override;
  void Show(const std::string& caption) override;
  void SetBar(int bar, int value) override;
  void Close() override;
  // What Cancel (and Escape) does while the window is shown; an empty one hides the button
  // (Escape then does nothing: the window closes itself when its step ends).
  void OfferCancel(std::function<void()> cancel);

 protected:
  void reject() override;

 private:
  QLabel* label_;
  QProgressBar* bars_[2];
  QPushButton* cancel_;
  std::function<void()> onCancel_;
  bool busyCursor_ = false;
  QElapsedTimer painted_;  // since the bars were last drawn
};
