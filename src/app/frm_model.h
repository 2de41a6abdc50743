#pragma once
// The model and band-mode dialog (FrmModel) and the About dialog (frmAbout).
#include <QDialog>
#include <QString>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// Shows the model and the band mode of the data and changes the band mode: OK asks, then
// (after the save question about unsaved data) gives a new codeplug for the chosen band.
// The maintenance band mode is offered once the access code has been accepted in this run,
// or when the data already use it.
class FrmModel final : public QDialog {
 public:
  explicit FrmModel(QWidget* parent = nullptr);
  void accept() override;

  // The band-mode list: entry text and band code, with or without the maintenance entry.
  static std::vector<std::pair<QString, int>> BandModes(bool withMaintenance);
  static bool MaintenanceUnlocked;
  // cmdCommand1: checks the access code typed into Text2.
  void CheckAccessCode();

 private:
  void BandModeList();
  void SelectCurrentBandMode();
  void BandModeChanged(int entry);
  QComboBox* models_;
  QComboBox* modes_;
  QComboBox* codes_;
  QPlainTextEdit* ranges_;
  QLineEdit* code_;
  std::vector<std::pair<QString, int>> entries_;
};

// Title, version and texts of the program; the switch of the communication log (taken over
// by OK only), its viewer, and the system information tool.
class frmAbout final : public QDialog {
 public:
  explicit frmAbout(QWidget* parent = nullptr);
  void accept() override;
  // Starts the configured system information command (key SysInfo of section language of
  // mysetup.ini), or says that none is available.
  static void StartSysInfo();

 private:
  QCheckBox* log_;
};
