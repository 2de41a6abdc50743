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
  for (auto* b : bars_) b->setValue(0);
  label_->setText(QString::fromStdString(caption));
  show();
  raise();
  QApplication::processEvents();
}

void Frm_ShowProgress::SetBar(int bar, int value) {
  if (bar == 0 || bar == 1) bars_[bar]->setValue(value);
}

void Frm_ShowProgress::Close() { hide(); }
