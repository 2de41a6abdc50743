#pragma once
// The 5-tone editor Frm5Tone: a modal dialog that mirrors Frm5Tone_Core
// (editors/core/five_tone_editor.h). Its content lies in the scrolled frame "Frame23", whose
// scroll bars appear when the screen is too small. Controls keep the form's names as
// objectName: "ComboBox1_1" .. "ComboBox1_12", "Text2", "CheckBox1_0" .. "CheckBox1_6",
// "Check1", "Check2", "Text4_0", "Text4_1", "ComboBox4_0", "ComboBox5_0", ..., "ComboBox6",
// "ComboBox7_0", "ComboBox7_1", "Text5", "Text7", the grid "MSHFlexGrid1" with the in-grid
// editors "Text3", "ComboBox2", "ComboBox3", "Text6" in their frames ("Frame_Text3", ...),
// the tone panel "Text1", the buttons "Command1" .. "Command4", "CommandOK", "CommandCANCEL".
#include <array>

#include "editors/core/five_tone_editor.h"
#include "editors/rules_dialog.h"

class FiveToneGridModel;

class Frm5Tone final : public RulesDialog<Frm5Tone, Frm5Tone_Core> {
 public:
  explicit Frm5Tone(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Copies the editor's state into the widgets (only the grid rows that changed are drawn).
  void ShowState() override;
  // The focus the rules asked for, moved once the copy is done: leaving a box then is heard.
  void AfterMirror() override;
  void Build();
  // Grows the window by what its scrolled content lacks once the fonts it shows are laid out
  // (a script's fallback font can be taller than the first estimate), as far as the screen has
  // room: the frame scrolls only where the screen is too small.
  void GrowToContent();
  QWidget* BuildSettings();
  QWidget* BuildCodes();
  QWidget* BuildGrid();
  QComboBox* MakeCombo(const QString& name, const char* tag);
  QLineEdit* MakeLine(const QString& name, const char* tag, Hearing how);
  void Edited(QLineEdit* box, const QString& text);
  void OpenSpecial();
  // The grid's current cell opened for editing (the window shows it once told).
  void OpenGridEditor();

  std::array<QComboBox*, 13> list1_{};
  std::array<QLabel*, 14> label5_{};
  std::array<QCheckBox*, 7> digits_{};
  QCheckBox* check1_ = nullptr;
  QCheckBox* check2_ = nullptr;
  QLineEdit* text2_ = nullptr;
  std::array<QGroupBox*, 2> frame1_{};
  std::array<QLabel*, 2> label2_{};
  std::array<QLineEdit*, 2> text4_{};
  std::array<QComboBox*, 2> list4_{};
  std::array<QComboBox*, 2> list5_{};
  std::array<QPushButton*, 5> command_{};  // 1..4
  QLabel* label3_ = nullptr;
  std::array<QLabel*, 4> label4_{};
  QComboBox* list6_ = nullptr;
  QGroupBox* frame3_ = nullptr;
  std::array<QComboBox*, 2> list7_{};
  QLineEdit* text5_ = nullptr;
  QLineEdit* text7_ = nullptr;
  QPlainTextEdit* text1_ = nullptr;
  QTableView* grid_ = nullptr;
  FiveToneGridModel* model_ = nullptr;
  QLineEdit* text3_ = nullptr;
  QLineEdit* text6_ = nullptr;
  QComboBox* list2_ = nullptr;
  QComboBox* list3_ = nullptr;
  QWidget* content_ = nullptr;
};
