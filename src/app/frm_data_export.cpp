#include "app/frm_data_export.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/forms.h"
#include "model/lang.h"
#include "platform/ui_show.h"

namespace {

QString LangText(int n) { return QString::fromStdString(ModFunLang::GetLangText(n, "OTHER")); }

}  // namespace

DataExportDialogBase::DataExportDialogBase(QWidget* parent, const char* name, int captionText, Command command)
    : StaysOpenWhileRunning(parent), command_(command) {
  setObjectName(name);
  setWindowTitle(LangText(captionText));

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setMinimumWidth(320);

  cmdCommand1 = new QPushButton(LangText(3201), this);
  cmdCommand1->setObjectName("cmdCommand1");
  cmdCommand1->setDefault(true);
  connect(cmdCommand1, &QPushButton::clicked, this, [this] { cmdCommand1_Click(); });

  // Enabled while a run can still be stopped.
  CommandCancel = new QPushButton(Lang::Text(90001), this);
  CommandCancel->setObjectName("CommandCancel");
  CommandCancel->setAutoDefault(false);
  CommandCancel->setEnabled(false);
  connect(CommandCancel, &QPushButton::clicked, this, &DataExportDialogBase::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdCommand1);
  buttons->addWidget(CommandCancel);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ProgressBar1);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void DataExportDialogBase::cmdCommand1_Click() {
  if (running_) return;
  running_ = true;
  cancelled_ = false;
  cmdCommand1->setEnabled(false);
  CommandCancel->setEnabled(true);
  // The keyboard goes to Cancel, so that Return, Space or Escape stop the run.
  CommandCancel->setFocus();
  Notices notes;
  const Db3::ExportResult result = command_(this, notes);
  CommandCancel->setEnabled(false);
  // A stopped run leaves nothing behind, its bar included.
  if (result == Db3::ExportResult::Cancelled) ProgressBar1->setValue(0);
  UI::Show(notes);
  cmdCommand1->setEnabled(true);
  running_ = false;
  cancelled_ = false;
  cmdCommand1->setFocus();
}

void DataExportDialogBase::reject() {
  if (!running_) {
    StaysOpenWhileRunning::reject();
    return;
  }
  // Pressed during a run: the run stops at its next look; the dialog stays open.
  if (!CommandCancel->isEnabled()) return;
  cancelled_ = true;
  CommandCancel->setEnabled(false);
}

void DataExportDialogBase::CannotStop() {
  CommandCancel->setEnabled(false);
  cancelled_ = false;
}

void DataExportDialogBase::SetProgress(double percent) {
  ProgressBar1->setValue(static_cast<int>(percent));
  // The full export does not give the windows a turn between its steps: draw the bar now.
  ProgressBar1->repaint();
}

frm_dataExport::frm_dataExport(QWidget* parent)
    : DataExportDialogBase(parent, "frm_dataExport", 3200, &DataExport::cmdCommand1_Click) {}

void frm_dataExport::ShowModal(QWidget* parent) {
  frm_dataExport dlg(parent);
  dlg.exec();
}

frm_dataExport1::frm_dataExport1(QWidget* parent)
    : DataExportDialogBase(parent, "frm_dataExport1", 3202, &DataExport1::cmdCommand1_Click) {}

void frm_dataExport1::ShowModal(QWidget* parent) {
  frm_dataExport1 dlg(parent);
  dlg.exec();
}
