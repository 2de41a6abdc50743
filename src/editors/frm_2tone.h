#pragma once
// The 2-tone editor Frm2Tone: a modal dialog that mirrors Frm2Tone_Core
// (editors/core/two_tone_editor.h). The tab strip "SSTab1" holds the encode settings with the
// encode table "MSHFlexGrid1", the hidden decode settings and the decode table "MSHFlexGrid2".
// The in-cell editors ("Text1", "Text3", "Text2_2", "Text2_3", "ComboBox2_1", "Text4") each sit
// in a frame of their own ("Frame_Text1", ...) that lies over the cell being edited (OverCell).
#include <array>

#include "editors/core/two_tone_editor.h"
#include "editors/rules_dialog.h"

class ToneGridModel;

class Frm2Tone final : public RulesDialog<Frm2Tone, Frm2Tone_Core> {
 public:
  explicit Frm2Tone(QWidget* parent = nullptr);

 private:
  void ShowState() override;
  void Build();
  QWidget* BuildEncodeTab();
  QWidget* BuildDecodeSettingsTab();
  QWidget* BuildDecodeTableTab();
  QLineEdit* MakeLine(const char* name, int maxLength, Hearing how);
  void Edited(QLineEdit* box, const QString& text);

  QTabWidget* tabs_ = nullptr;
  std::array<QComboBox*, 5> lists_{};
  std::array<QLabel*, 5> listLabels_{};
  QCheckBox* check1_ = nullptr;
  QComboBox* response_ = nullptr;      // ComboBox2_0
  QLabel* responseLabel_ = nullptr;
  std::array<QLineEdit*, 4> text2_{};  // Text2_0 .. Text2_3
  std::array<QLabel*, 2> toneLabels_{};
  QTableView* grid1_ = nullptr;
  QTableView* grid2_ = nullptr;
  ToneGridModel* model1_ = nullptr;
  ToneGridModel* model2_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QLineEdit* text3_ = nullptr;
  QLineEdit* text4_ = nullptr;
  QComboBox* combo2_1_ = nullptr;
};
