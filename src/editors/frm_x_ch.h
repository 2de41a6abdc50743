#pragma once
// The channel editor dialog: a thin window over ChannelEditor. Every action of the person is
// forwarded to the editor, whose control states are then copied back into the widgets.
// Controls keep their names as objectName ("ComboBox1_30", "CheckBox1_7", "Text1_0").
#include <array>

#include "editors/core/channel_editor.h"
#include "editors/rules_dialog.h"

class Frm_X_CH final : public RulesDialog<Frm_X_CH, ChannelEditor> {
 public:
  explicit Frm_X_CH(QWidget* parent = nullptr);

 private:
  void ShowState() override;
  void Build();
  void Press(ChannelEditor::Pending action);
  void Timer_OK_Timer();

  bool savePending_ = false;
  std::array<QComboBox*, ChannelEditor::kCombo1Count> combo1_{};
  std::array<QLabel*, ChannelEditor::kCombo1Count> label5_{};
  std::array<QComboBox*, ChannelEditor::kCombo3Count> combo3_{};
  std::array<QCheckBox*, ChannelEditor::kCheck1Count> check1_{};
  std::array<QLineEdit*, 3> text1_{};
  std::array<QLabel*, 3> label1_{};
  QLineEdit* text2_ = nullptr;
  QLineEdit* text3_ = nullptr;
  QLabel* label3_ = nullptr;
  QLabel* label4_ = nullptr;
  std::array<QGroupBox*, 2> frame2_{};
  QWidget* frame1_ = nullptr;
  QScrollArea* frame23_ = nullptr;
  QPushButton* contact_ = nullptr;
  QPushButton* prev_ = nullptr;
  QPushButton* next_ = nullptr;
};

namespace ChannelEditorWindows {

// The grid double click of the channel list: CurRow of list kind 0 := row (1..4002), the
// editor shown modally, then the row shown last redrawn.
void OpenChannel(QWidget* parent, int row);
// Tools menu, default channel (text 29008): the editor on the default channel template.
void OpenDefaultChannel(QWidget* parent);
// Tools menu, zone hide (text 29017) and channel talker alias (text 29018).
void OpenZoneHide(QWidget* parent);
void OpenChannelAlias(QWidget* parent);

}  // namespace ChannelEditorWindows
