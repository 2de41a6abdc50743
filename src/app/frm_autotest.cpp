#include "app/frm_autotest.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/forms.h"
#include "editors/signal_widgets.h"
#include "image/production.h"
#include "platform/ui.h"
#include "platform/ui_show.h"

namespace {

// The parts the production line can program, in the order of their flags.
constexpr const char* kPartCaptions[Mod_AutoTest::kPartCount] = {
    "信道", "个呼", "区域", "扫描", "整机功能", "联系人", "DTMF", "2Tone", "5Tone",
    "紧急报警", "通讯簿", "清空通话记录", "预制短信", "收音机", "清空录音,清空其它短信", "一键通", "组呼列表", "加密代码"};

}  // namespace

Frm_AutoTest::Frm_AutoTest(QWidget* parent) : QDialog(parent) {
  setObjectName("Frm_AutoTest");
  setWindowTitle(QString::fromUtf8("电调生产频设置"));
  auto* grid = new QGridLayout;
  for (int i = 0; i < Mod_AutoTest::kPartCount; ++i) {
    checks_[i] = new QCheckBox(QString::fromUtf8(kPartCaptions[i]), this);
    checks_[i]->setObjectName(QString("Check1_%1").arg(i));
    // The box starts as the part was last exported (every part at start-up).
    checks_[i]->setChecked(Mod_AutoTest::ProductionPartFlags[i] > 0);
    grid->addWidget(checks_[i], i / 3, i % 3);
  }
  bar_ = new QProgressBar(this);
  bar_->setObjectName("ProgressBar1");
  bar_->setRange(0, 100);
  bar_->setValue(0);
  export_ = new QPushButton(QString::fromUtf8("导出"), this);
  export_->setObjectName("Command1");
  export_->setDefault(true);
  cancel_ = new QPushButton(QString::fromUtf8("取消"), this);
  cancel_->setObjectName("Command2");
  connect(export_, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(bar_);
  layout->addLayout(SignalWidgets::RightRow({export_, cancel_}));
  AppForms::PrepareDialog(this);
  // The encoders mark for this window from now until it closes.
  Mod_AutoTest::IsAutoTestOpen = -1;
  Mod_AutoTest::IsNormalUse = 0;
}

Frm_AutoTest::~Frm_AutoTest() {
  Mod_AutoTest::IsNormalUse = -1;
  Mod_AutoTest::IsAutoTestOpen = 0;
}

void Frm_AutoTest::ReadPartChecks() {
  for (int i = 0; i < Mod_AutoTest::kPartCount; ++i) Mod_AutoTest::ProductionPartFlags[i] = checks_[i]->isChecked() ? 1 : 0;
}

void Frm_AutoTest::reject() {
  // The file is half written while the export runs: the window stays until it has ended.
  if (exporting_) return;
  QDialog::reject();
}

void Frm_AutoTest::Command1_Click() {
  if (exporting_) return;
  ReadPartChecks();
  UI::FileDialog d;
  d.save = true;
  d.filter = "电调生产频 (*.EPM)|*.EPM";
  const auto path = UI::Current().ChooseFile(d);
  if (!path || path->empty()) return;

  int16_t parts[Mod_AutoTest::kPartCount];
  for (int i = 0; i < Mod_AutoTest::kPartCount; ++i) parts[i] = Mod_AutoTest::ProductionPartFlags[i];
  exporting_ = true;
  for (QWidget* w : findChildren<QWidget*>())
    if (w != bar_) w->setEnabled(false);
  bar_->setValue(0);
  int shown = 0;
  Notices notes;
  const bool ok = Mod_AutoTest::RunFactoryExport(*path, parts, notes, [this, &shown](double share) {
    const int percent = static_cast<int>(std::lround(share * 100.0));
    if (percent == shown) return;
    shown = percent;
    bar_->setValue(percent);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  UI::Show(notes);
  // The export ran in factory mode and left it; the window is still open.
  Mod_AutoTest::IsAutoTestOpen = -1;
  Mod_AutoTest::IsNormalUse = 0;
  exporting_ = false;
  for (QWidget* w : findChildren<QWidget*>()) w->setEnabled(true);
  if (ok) accept();
}
