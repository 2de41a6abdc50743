#include "app/progress_window.h"

#include <QApplication>
#include <QLabel>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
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
  cancel_ = new QPushButton(Lang::Text(90001), this);
  cancel_->setObjectName("CommandCancel");
  cancel_->setAutoDefault(false);
  cancel_->hide();
  connect(cancel_, &QPushButton::clicked, this, &Frm_ShowProgress::reject);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(cancel_);
  layout->addLayout(row);
}

Frm_ShowProgress::~Frm_ShowProgress() {
  if (busyCursor_) QApplication::restoreOverrideCursor();
}

void Frm_ShowProgress::OfferCancel(std::function<void()> cancel) {
  onCancel_ = std::move(cancel);
  cancel_->setEnabled(true);
  cancel_->setVisible(static_cast<bool>(onCancel_));
  if (onCancel_ && isVisible()) cancel_->setFocus();
}

void Frm_ShowProgress::reject() {
  if (!onCancel_ || !cancel_->isEnabled()) return;
  // Pressed once: the step stops at its next look, and the window closes with it.
  cancel_->setEnabled(false);
  onCancel_();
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
  cancel_->setText(Lang::Text(90001));
  cancel_->setEnabled(true);
  if (!busyCursor_) {
    QApplication::setOverrideCursor(Qt::BusyCursor);
    busyCursor_ = true;
  }
  show();
  raise();
  if (onCancel_) {
    // The keyboard goes to Cancel, so that Return or Space and Escape stop the step.
    activateWindow();
    cancel_->setFocus();
  }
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
  if (busyCursor_) {
    QApplication::restoreOverrideCursor();
    busyCursor_ = false;
  }
  hide();
  for (auto* b : bars_) b->setUpdatesEnabled(true);
}
