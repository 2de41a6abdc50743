#pragma once
// The two dialogs of the phone-app database exports: frm_dataExport (the whole codeplug)
// and frm_dataExport1 (the digital contact database alone). Each holds a progress bar and
// one button; the button runs the export (exchange/db3_export.h), which asks for the file
// through the UI interface, and shows the message the export hands back. While a run is in
// progress the button is disabled and the dialog cannot be closed, so a second run cannot
// start; its Cancel button (and Escape) stops the run, which leaves the live data and the
// chosen file as they were. The full export stops being cancellable once it rebuilds the
// contact lookup table (that changes the live lists): Cancel is disabled from there on.
#include "app/busy_dialog.h"
#include "exchange/db3_export.h"

class QProgressBar;
class QPushButton;

class DataExportDialogBase : public StaysOpenWhileRunning<QDialog>, private Db3::ExportProgress {
  Q_OBJECT
 protected:
  using Command = Db3::ExportResult (*)(Db3::ExportProgress*, Notices&);
  DataExportDialogBase(QWidget* parent, const char* name, int captionText, Command command);

 private:
  void cmdCommand1_Click();
  void SetProgress(double percent) override;
  bool Cancelled() override { return cancelled_; }
  void CannotStop() override;

 protected:
  void reject() override;

 private:
  QProgressBar* ProgressBar1 = nullptr;
  QPushButton* cmdCommand1 = nullptr;
  QPushButton* CommandCancel = nullptr;
  Command command_;
  bool cancelled_ = false;
};

class frm_dataExport : public DataExportDialogBase {
  Q_OBJECT
 public:
  explicit frm_dataExport(QWidget* parent = nullptr);
  // Shows the dialog modally (the Tools menu command MnuToolExportApp).
  static void ShowModal(QWidget* parent);
};

class frm_dataExport1 : public DataExportDialogBase {
  Q_OBJECT
 public:
  explicit frm_dataExport1(QWidget* parent = nullptr);
  // Shows the dialog modally (the Tools menu command MnuToolExportApp1).
  static void ShowModal(QWidget* parent);
};
