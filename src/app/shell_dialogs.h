#pragma once
// The small dialogs of the program's shell: model information, language, font, the contact
// columns and optional features (feature switches), and the duplicate-name mode.
// Each is modal; its controls keep their names as objectName.
#include <QDialog>

class QCheckBox;
class QComboBox;

// Model information: display name, band ranges, version. Changes nothing.
class Frm_Normal final : public QDialog {
 public:
  explicit Frm_Normal(QWidget* parent = nullptr);
};

// The user-interface language; OK switches the language, reloads the quick help and lets the
// main window localise itself again (the choice is not stored).
class FrmLanguage final : public QDialog {
 public:
  explicit FrmLanguage(QWidget* parent = nullptr);
  void accept() override;

 private:
  QComboBox* combo_;
};

// The user-interface font name; OK stores a font of the list (Soft_Font) and sets FontChanged.
class Frm_Font final : public QDialog {
 public:
  explicit Frm_Font(QWidget* parent = nullptr);
  void accept() override;
  // Selects the list entry whose name equals the typed text without regard to case.
  void SelectTyped();

 private:
  QComboBox* combo_;
};

// Feature switches 0..4: the optional columns of the contact list.
class Frm_Extended final : public QDialog {
 public:
  explicit Frm_Extended(QWidget* parent = nullptr);
  void accept() override;

 private:
  QCheckBox* boxes_[5];
};

// Feature switches 5..13: optional features. AnnexChanged is set by OK.
class Frm_Annex final : public QDialog {
 public:
  explicit Frm_Annex(QWidget* parent = nullptr);
  void accept() override;
  static bool AnnexChanged;

 private:
  void FollowBluetooth();
  QCheckBox* boxes_[9];
};

// Whether channels may share names and frequencies (key SameName).
class Frm_ToolMode final : public QDialog {
 public:
  explicit Frm_ToolMode(QWidget* parent = nullptr);
  void accept() override;

 private:
  QCheckBox* box_;
};

namespace AppForms {
// Saves the feature switches; a failed write shows text 99113 with the reason. True on success.
bool SaveExtendedFlagsReported();
}  // namespace AppForms
