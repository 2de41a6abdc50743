#pragma once
// The APRS information viewer frm_x_aprs: downloads the reports the radio has received and
// shows them in three grids (messages, other reports, weather), keeps them in .dat files and
// exports them as CSV. Controls keep the form's names as objectName: "SSTTab0",
// "MSHFlexGrid1_0" .. "MSHFlexGrid1_2", "cmdCommand1" (download), "cmdSave", "cmdLoad",
// "cmdQuit", "cmdCommand2" (export), and the one-shot timer "Timer_Comm".
#include <array>
#include <memory>

#include "aprs/core/aprs_grids.h"
#include "editors/dialog_lifetime.h"

class QPushButton;
class QTabWidget;
class QTableView;
class QTimer;

class frm_x_aprs final : public OwningDialog<AprsGrids::Grids> {
 public:
  explicit frm_x_aprs(QWidget* parent = nullptr);
  ~frm_x_aprs() override;

  // Rebuilds the three grids from the live lists and counts.
  void initgrid();
  const AprsGrids::Grids& Grids() const { return ed_; }
  bool Downloading() const { return downloading_; }

  static void ShowModal(QWidget* parent);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  class Model;
  class TellView;

  void InitShowByLanguage();
  void cmdCommand1_Click();
  void Timer_Comm_Timer();
  void cmdSave_Click();
  void cmdLoad_Click();
  void cmdCommand2_Click();
  void SetBusy(bool busy);

  QTabWidget* tab_ = nullptr;
  std::array<QTableView*, 3> views_{};
  std::array<Model*, 3> models_{};
  QPushButton *download_ = nullptr, *save_ = nullptr, *load_ = nullptr, *quit_ = nullptr, *export_ = nullptr;
  QTimer* timer_ = nullptr;
  bool downloading_ = false;
  bool closing_ = false;
  // The download tells and asks through the transfer view. The main window installs one; a
  // viewer opened without it brings its own for its lifetime, so that nothing goes unsaid.
  std::unique_ptr<TellView> tellView_;
  bool ownsView_ = false;
};
