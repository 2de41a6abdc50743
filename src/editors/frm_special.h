#pragma once
// The 5-tone editor's companion dialogs, thin over FrmSpecial_Core and Frm5ToneDefTS_Core
// (editors/core/five_tone_special.h).
// FrmSpecial: "Combo1_0" (encode ID), "Combo1_1" (kind), "Frame2" with "Text1_0" and "Text2",
// "Frame4" with "Text1_1" and "Combo3" (separator), "CommandOK", "CommandCANCEL".
// Frm5ToneDefTS: "Text1_0" .. "Text1_15", "CommandOK", "CommandCancel".
#include <array>

#include "editors/core/five_tone_special.h"
#include "editors/rules_dialog.h"

class FrmSpecial final : public RulesDialog<FrmSpecial, FrmSpecial_Core> {
 public:
  FrmSpecial(Frm5Tone_Core& editor, QWidget* parent = nullptr);

 private:
  void ShowState() override;
  void Edited(QLineEdit* box, const QString& text);
  std::array<QLabel*, 2> label1_{};
  std::array<QComboBox*, 2> combo1_{};
  QGroupBox* frame2_ = nullptr;
  QGroupBox* frame4_ = nullptr;
  std::array<QLineEdit*, 2> text1_{};
  std::array<QLabel*, 2> label2_{};
  QLineEdit* text2_ = nullptr;
  QLabel* label3_ = nullptr;
  QLabel* label5_ = nullptr;
  QComboBox* combo3_ = nullptr;
};

class Frm5ToneDefTS final : public RulesDialog<Frm5ToneDefTS, Frm5ToneDefTS_Core> {
 public:
  explicit Frm5ToneDefTS(QWidget* parent = nullptr);

 private:
  void ShowState() override;
  std::array<QLineEdit*, 16> text1_{};
};
