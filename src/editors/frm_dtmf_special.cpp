/*
 * Asks for a call kind and an ID in a small dialog and turns them into a code string. Input goes
 * straight to ed_, and ShowState copies its captions, list and text back to the widgets. Compose
 * runs the whole exchange: it opens the dialog, waits, and builds the code from the state left in
 * ed_.
 */
#include "editors/frm_dtmf_special.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editors/editor_hooks.h"
#include "editors/signal_widgets.h"

using SignalWidgets::Q;

FrmDTMFSpecial::FrmDTMFSpecial(QWidget* parent) : RulesDialog(parent) {
  setObjectName("FrmDTMFSpecial");
  auto* root = new QVBoxLayout(this);
  auto* top = SignalWidgets::CaptionedForm();
  combo1_ = new QComboBox;
  combo1_->setObjectName("Combo1_0");
  Hear(combo1_);
  label1_ = SignalWidgets::Caption("Label1", combo1_);
  top->addRow(label1_, combo1_);
  root->addLayout(top);
  frame1_ = SignalWidgets::Group("Frame1");
  auto* f = SignalWidgets::CaptionedForm(frame1_);
  text1_ = KeptBox("Text1", [this](const std::string& t) -> const std::string& { return ed_.SetText1(t); },
                   {.filter = &FrmDTMFSpecial_Core::KeyPress, .left = [this] { ed_.Text1_LostFocus(); }});
  label2_ = SignalWidgets::Caption("Label2", text1_);
  f->addRow(label2_, text1_);
  root->addWidget(frame1_);
  connect(combo1_, &QComboBox::currentIndexChanged, this, Forward([this](int i) { ed_.Combo1_Click(i); }));
  SignalWidgets::AddOkCancel(root, ok_, cancel_);
  // Replaces the name given by the shared helper, since this form spells it differently from the
  // others.
  cancel_->setObjectName("CommandCancel");
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  // The state is loaded before Mirror, so the first copy shows loaded values.
  ed_.Form_Load();
  EditorHooks::Prepare(this, FrmDTMFSpecial_Core::kHelpTag);
  Mirror();
  setTabOrder(combo1_, text1_);
  setTabOrder(text1_, ok_);
  setTabOrder(ok_, cancel_);
  text1_->setFocus();
}

void FrmDTMFSpecial::ShowState() {
  setWindowTitle(Q(ed_.Caption));
  label1_->setText(Q(ed_.Label1));
  label2_->setText(Q(ed_.Label2));
  SignalWidgets::MirrorCombo(combo1_, ed_.Combo1);
  // Hiding the group also hides the ID box and its label, which are its children.
  frame1_->setVisible(ed_.Frame1Visible);
  if (text1_->text() != Q(ed_.Text1)) text1_->setText(Q(ed_.Text1));
  ShowButtons(ed_.CommandOK, ed_.CommandCancel);
}

// The dialog lives on the stack, so ed_ is still readable after exec() returns. Any end other than
// OK gives nullopt, which callers can tell apart from an empty code.
std::optional<std::string> FrmDTMFSpecial::Compose(const std::string& interval, const std::string& selfId) {
  FrmDTMFSpecial dialog(QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.ed_.Compose(interval, selfId);
}
