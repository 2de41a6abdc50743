#pragma once
// The optional-settings dialog Frm_Opt: sixteen tabs of option lists over the headless
// OptEditor, which decides everything; the window only mirrors its state and forwards the
// person's choices, tab changes and buttons. Modal, opened from the category tree.
#include <QDialog>
#include <array>
#include <memory>

#include "settings/opt_editor.h"

class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTabWidget;

class Frm_Opt final : public QDialog {
 public:
  explicit Frm_Opt(QWidget* parent = nullptr);
  ~Frm_Opt() override;

  // Creates the dialog afresh on the live data and runs it modally.
  static void ShowModal(QWidget* parent);

  OptEditor& Core() { return core_; }

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void BuildControls();
  void Mirror();
  void FitToScreen();
  void ListChanged(int index, int position);

  OptEditor core_;
  QScrollArea* scroll_ = nullptr;   // VScroll1: the content scrolls on a small screen
  QWidget* frame23_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  std::array<QGroupBox*, OptEditor::kTabs> pages_{};
  QGroupBox* am_ = nullptr;
  QGroupBox* frame2_ = nullptr;
  QGroupBox* handset_ = nullptr;
  std::array<QComboBox*, OptEditor::kLists> combos_{};
  std::array<QLabel*, OptEditor::kLists> labels_{};
  std::array<QFormLayout*, OptEditor::kLists> forms_{};   // the column a shown list sits in
  std::array<uint32_t, OptEditor::kLists> shownRev_{};
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool mirroring_ = false;
  bool sized_ = false;
};
