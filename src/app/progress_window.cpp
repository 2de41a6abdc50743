#include "app/progress_window.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "app/forms.h"

Frm_ShowProgress::Frm_ShowProgress(QWidget* parent) : QDialog(parent) {
  setObjectName("Frm_ShowProgress");
  setWindowTitle("Show Progress");
  setModal(false);
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  auto* layout = new QVBoxLayout(this);
  label_ = new QLabel("Progress", this);
  label_->setObjectName("Label1");
  layout->addWidget(label_);
  for (int i = 0; i < 2; ++i) {
    bars_[i] = new QProgressBar(this);
    bars_[i]->setObjectName(QString("ProgressBar1_%1").arg(i));
    bars_[i]->setRange(0, 100);
    bars_[i]->setMinimumWidth(320);
    layout->addWidget(bars_[i]);
  }
}

void Frm_ShowProgress::Show(const std::string& caption) {
  Mod_Font::SetFormFont(this);
  painted_.invalidate();
  for (auto* b : bars_) {
    b->setUpdatesEnabled(true);
    b->setValue(0);
  }
  label_->setText(QString::fromStdString(caption));
  // A screen reader names the bars by what they count; each reads its percentage as value.
  for (auto* b : bars_) b->setAccessibleName(label_->text());
  show();
  raise();
  QApplication::processEvents();
}

void Frm_ShowProgress::SetBar(int bar, int value) {
  if (bar != 0 && bar != 1) return;
  // A bar draws itself on every change; a fast import changes it far more often than anyone
  // can see, so the bars are drawn at most 20 times a second and keep their values between.
  const bool draw = !painted_.isValid() || painted_.elapsed() >= 50;
  for (auto* b : bars_) b->setUpdatesEnabled(draw);
  bars_[bar]->setValue(value);
  if (draw) painted_.restart();
}

void Frm_ShowProgress::Close() {
  hide();
  for (auto* b : bars_) b->setUpdatesEnabled(true);
}
