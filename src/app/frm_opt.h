#pragma once
// The optional-settings dialog Frm_Opt: sixteen tabs of option lists and text fields over the
// headless OptEditor, which decides everything; the window only mirrors its state and
// forwards the person's choices, keys, tab changes and buttons. Modal, opened from the
// category tree. The prompt tone preview plays on the dialog's own timer and ends with it.
#include <QElapsedTimer>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

#include "editors/rules_dialog.h"
#include "settings/opt_editor.h"

class Frm_Opt final : public RulesDialog<Frm_Opt, OptEditor> {
 public:
  explicit Frm_Opt(QWidget* parent = nullptr);
  ~Frm_Opt() override;

  // The sound output each new dialog previews through; unset: the desktop's (SoundOut).
  static std::function<std::unique_ptr<Mod_BeepPlay::Sink>()> SoundFactory;

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int result) override;

 private:
  // A text field of the core and the box that shows it.
  struct TextBox {
    QLineEdit* box = nullptr;
    EditView::Text* text = nullptr;
    OptEditor::Box kind = OptEditor::Box::Digits;
    int index = 0;   // within its control array
  };

  void BuildControls();
  void BuildTextFields();
  QLineEdit* NewBox(const QString& name, EditView::Text* text, OptEditor::Box kind, int index, const char* tag);
  void ShowState() override;
  void FitToScreen();
  void ListChanged(int index, int position);
  const TextBox* BoxOf(const QObject* o) const;
  bool CharKey(const TextBox& t, const QKeyEvent& key);
  void Left(const TextBox& t);
  void NextCharBox();
  void PlayTone(int group);
  void PreviewStep();

  QScrollArea* scroll_ = nullptr;   // VScroll1: the content scrolls on a small screen
  QWidget* frame23_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  std::array<QGroupBox*, OptEditor::kTabs> pages_{};
  std::array<QVBoxLayout*, OptEditor::kTabs> bodies_{};
  QGroupBox* am_ = nullptr;
  QGroupBox* frame2_ = nullptr;
  QGroupBox* handset_ = nullptr;
  std::array<QGroupBox*, 3> toneFrames_{};
  std::array<QComboBox*, OptEditor::kLists> combos_{};
  std::array<QLabel*, OptEditor::kLists> labels_{};
  std::array<QFormLayout*, OptEditor::kLists> forms_{};   // the column a shown list sits in
  std::vector<TextBox> texts_;
  QLineEdit* textBox7_ = nullptr;
  QTimer timerNext_;                // Timer_Next: the focus moves once the character is in
  QTimer preview_;                  // the next step of the tone preview
  QElapsedTimer clock_;             // monotonic milliseconds for the preview
  bool sized_ = false;
};
