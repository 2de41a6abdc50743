#pragma once
// The APRS settings editor Frm_APRS: a modal dialog that mirrors Frm_APRS_Core
// (aprs/core/aprs_editor.h). Controls keep the form's names as objectName: "ComboBox1_5",
// "ComboBox2_0", "ComboBox3_0", "TextBox1_0" .. "TextBox1_26", "Text1", "Check1_0",
// "CheckBox1", "SSTab1", "MSHFlexGrid1" (its in-place editors "ComboBox4", "Text3",
// "ComboBox5"), "Frame2", "Frame3", "Frame4", "CommandOK", "CommandCANCEL".
#include <array>

#include "aprs/core/aprs_editor.h"
#include "editors/rules_dialog.h"

class Frm_APRS final : public RulesDialog<Frm_APRS, Frm_APRS_Core> {
 public:
  explicit Frm_APRS(QWidget* parent = nullptr);

 private:
  void ShowState() override;
  class GridModel;
  class GridDelegate;
  class ChannelModel;

  void Build();
  QComboBox* MakeList(int i);
  QLineEdit* MakeBox(int i);
  void Ok();

  std::array<QComboBox*, Frm_APRS_Core::kLists> lists_{};
  std::array<QLabel*, 32> label3_{};
  std::array<QLineEdit*, Frm_APRS_Core::kBoxes> boxes_{};
  std::array<QLabel*, 20> label1_{};
  std::array<QLabel*, 5> label2_{};
  std::array<QComboBox*, Frm_APRS_Core::kReports> channels_{};
  std::array<QComboBox*, Frm_APRS_Core::kReports> slots_{};
  std::array<QCheckBox*, Frm_APRS_Core::kTypes> checks_{};
  uint32_t channelRev_ = 0;
  QCheckBox* checkBox1_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QTabWidget* tab_ = nullptr;
  QTableView* grid_ = nullptr;
  GridModel* gridModel_ = nullptr;
  ChannelModel* channelModel_ = nullptr;
  QGroupBox *frame2_ = nullptr, *frame3_ = nullptr, *frame4_ = nullptr;
};
