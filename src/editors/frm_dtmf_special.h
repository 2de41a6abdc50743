#pragma once
// The DTMF editor's ANI composer FrmDTMFSpecial, thin over FrmDTMFSpecial_Core
// (editors/core/dtmf_special.h): "Combo1_0" (kind), "Frame1" with "Text1" (called ID),
// "CommandOK", "CommandCancel".
#include <optional>
#include <string>

#include "editors/core/dtmf_special.h"
#include "editors/rules_dialog.h"

class FrmDTMFSpecial final : public RulesDialog<FrmDTMFSpecial, FrmDTMFSpecial_Core> {
 public:
  explicit FrmDTMFSpecial(QWidget* parent = nullptr);

  // Shows the composer over the active window; the code for the interval character and the
  // self ID, or nothing when cancelled. Installed as the DTMF editor's composer.
  static std::optional<std::string> Compose(const std::string& interval, const std::string& selfId);

 private:
  void ShowState() override;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QComboBox* combo1_ = nullptr;
  QGroupBox* frame1_ = nullptr;
  QLineEdit* text1_ = nullptr;
};
