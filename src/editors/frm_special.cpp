/*
 * Puts widgets on two rule objects that go with the 5-tone editor: a dialog with two alternative
 * groups of code boxes, and a table of sixteen boxes labelled 0 to F. Typed text goes to the rules
 * first, and the text they keep is what the box ends up showing. ShowState copies the rules' state
 * to the screen, so the widgets have to exist before the first copy. OK can be refused in
 * FrmSpecial, which then stays open, while Frm5ToneDefTS closes on each OK.
 */
#include "editors/frm_special.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "editors/signal_widgets.h"
#include "editors/core/five_tone_editor.h"

using SignalWidgets::Q;

// ---------------------------------------------------------------------------------------
// FrmSpecial
// ---------------------------------------------------------------------------------------

FrmSpecial::FrmSpecial(Frm5Tone_Core& editor, QWidget* parent) : RulesDialog(parent, editor) {
  setObjectName("FrmSpecial");
  auto* root = new QVBoxLayout(this);
  auto* top = SignalWidgets::CaptionedForm();
  for (int i = 0; i < 2; ++i) {
    QComboBox* combo = combo1_[static_cast<std::size_t>(i)] = new QComboBox;
    combo->setObjectName(QString("Combo1_%1").arg(i));
    Watch(combo);
    label1_[static_cast<std::size_t>(i)] = SignalWidgets::Caption(QString("Label1_%1").arg(i), combo);
    top->addRow(label1_[static_cast<std::size_t>(i)], combo);
  }
  // currentIndexChanged also fires when code moves the index, as MirrorCombo may do, so the
  // handler must tell copying from a real choice.
  connect(combo1_[0], &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!mirroring_) ed_.Combo1_0_Click(i);
  });
  connect(combo1_[1], &QComboBox::currentIndexChanged, this, Forward([this](int i) { ed_.Combo1_1_Click(i); }));
  root->addLayout(top);
  // The code boxes take the keys their filter lets through; an ID box left too short says so
  // (while the dialog is shown).
  auto line = [this](const char* name, int32_t (*filter)(int32_t), std::function<void()> left = {}) {
    // The box itself is passed on, so one Edited serves the three code boxes. Only the ID boxes
    // give a handler for leaving; Text2 is left without a check.
    return TypedBox(name, [this](QLineEdit* box, const QString& t) { Edited(box, t); },
                    {.filter = filter, .left = std::move(left), .leftWhileShown = true});
  };
  frame2_ = SignalWidgets::Group("Frame2");
  auto* f2 = SignalWidgets::CaptionedForm(frame2_);
  text1_[0] = line("Text1_0", &FrmSpecial_Core::IdKeyPress, [this] { ed_.Text1_LostFocus(0); });
  text2_ = line("Text2", &FrmSpecial_Core::DataKeyPress);
  label2_[0] = SignalWidgets::Caption("Label2_0", text1_[0]);
  label3_ = SignalWidgets::Caption("Label3", text2_);
  f2->addRow(label2_[0], text1_[0]);
  f2->addRow(label3_, text2_);
  frame4_ = SignalWidgets::Group("Frame4");
  auto* f4 = SignalWidgets::CaptionedForm(frame4_);
  text1_[1] = line("Text1_1", &FrmSpecial_Core::IdKeyPress, [this] { ed_.Text1_LostFocus(1); });
  label2_[1] = SignalWidgets::Caption("Label2_1", text1_[1]);
  combo3_ = new QComboBox;
  combo3_->setObjectName("Combo3");
  combo3_->installEventFilter(this);
  connect(combo3_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!mirroring_) ed_.Combo3_Click(i);
  });
  label5_ = SignalWidgets::Caption("Label5", combo3_);
  f4->addRow(label2_[1], text1_[1]);
  f4->addRow(label5_, combo3_);
  // The two kind frames share one place.
  auto* kinds = new QGridLayout;
  // Both frames sit in cell 0,0 and would cover each other, so the rules must have at most one of
  // Frame2Visible and Frame4Visible set. The dialog keeps its layout when the kind changes.
  kinds->addWidget(frame2_, 0, 0);
  kinds->addWidget(frame4_, 0, 0);
  root->addLayout(kinds);
  root->addStretch(1);
  AddOkCancel(
      root,
      [this] {
        if (ed_.CommandOK_Click()) {
          accept();
          return;
        }
        // A refused OK first shows the state the check left behind, then moves to the box at
        // fault. FocusBox is 0 or 1 as an index into text1_, negative for none, and is reset so
        // that a later refusal does not reuse it.
        Mirror();
        if (ed_.FocusBox >= 0) text1_[static_cast<std::size_t>(ed_.FocusBox)]->setFocus(Qt::OtherFocusReason);
        ed_.FocusBox = -1;
      },
      &FrmSpecial_Core::CommandCANCEL_Click);
  ed_.Form_Load();
  // All widgets, ok_ and cancel_ included, are made by now; ShowState uses them without null
  // checks.
  Mirror();
  // The chain runs through the boxes of both frames, as Qt skips hidden widgets when Tab is
  // pressed. The first focus goes to the first list, or to the second if the rules hide the first.
  // That is asked with isVisibleTo because the dialog is not on the screen yet and isVisible would
  // be false for both.
  setTabOrder(combo1_[0], combo1_[1]);
  setTabOrder(combo1_[1], text1_[0]);
  setTabOrder(text1_[0], text2_);
  setTabOrder(text2_, text1_[1]);
  setTabOrder(text1_[1], combo3_);
  setTabOrder(combo3_, ok_);
  setTabOrder(ok_, cancel_);
  (combo1_[0]->isVisibleTo(this) ? combo1_[0] : combo1_[1])->setFocus();
}

void FrmSpecial::ShowState() {
  setWindowTitle(Q(ed_.Caption));
  for (std::size_t i = 0; i < 2; ++i) {
    label1_[i]->setText(Q(ed_.Label1[i]));
    SignalWidgets::MirrorCombo(combo1_[i], ed_.Combo1[i]);
    label2_[i]->setText(Q(ed_.Label2[i]));
    // Text that already matches is not set again, since setText would send the caret to the end
    // while the person types.
    if (text1_[i]->text() != Q(ed_.Text1[i])) text1_[i]->setText(Q(ed_.Text1[i]));
  }
  combo1_[0]->setVisible(ed_.Combo1[0].visible);
  frame2_->setTitle(Q(ed_.Frame2));
  frame2_->setVisible(ed_.Frame2Visible);
  frame4_->setTitle(Q(ed_.Frame4));
  frame4_->setVisible(ed_.Frame4Visible);
  if (text2_->text() != Q(ed_.Text2)) text2_->setText(Q(ed_.Text2));
  label3_->setText(Q(ed_.Label3));
  label5_->setText(Q(ed_.Label5));
  SignalWidgets::MirrorCombo(combo3_, ed_.Combo3);
  ShowButtons(ed_.CommandOK, ed_.CommandCANCEL);
}

// The box pointer picks the rule: text2_ has its own, text1_[1] is index 1, and whatever else
// comes in counts as index 0. A new box using this handler needs a case of its own.
void FrmSpecial::Edited(QLineEdit* box, const QString& text) {
  const std::string t = text.toStdString();
  const std::string& kept = box == text2_ ? ed_.SetText2(t) : ed_.SetText1(box == text1_[1] ? 1 : 0, t);
  SignalWidgets::PutBack(box, Q(kept));
}

// ---------------------------------------------------------------------------------------
// Frm5ToneDefTS
// ---------------------------------------------------------------------------------------

Frm5ToneDefTS::Frm5ToneDefTS(QWidget* parent) : RulesDialog(parent) {
  setObjectName("Frm5ToneDefTS");
  auto* root = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  static constexpr const char* kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F"};
  for (int d = 0; d < 16; ++d) {
    // The written return type matters: without it the lambda would return a copy of the kept text
    // instead of a reference to the rules' string.
    QLineEdit* box = KeptBox(QString("Text1_%1").arg(d),
                             [this, d](const std::string& t) -> const std::string& { return ed_.SetText1(d, t); },
                             {.filter = &Frm5ToneDefTS_Core::KeyPress, .left = [this, d] { ed_.Text1_LostFocus(d); }});
    QLabel* label = SignalWidgets::Caption(QString("Label1_%1").arg(d), box);
    label->setText(kDigits[d]);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Two blocks of eight rows, each a label column and a box column. Digit 10, labelled A, goes
    // to row 2, label in column 2 and box in column 3.
    g->addWidget(label, d % 8, d < 8 ? 0 : 2);
    g->addWidget(box, d % 8, d < 8 ? 1 : 3);
    text1_[static_cast<std::size_t>(d)] = box;
  }
  root->addLayout(g);
  AddOkCancel(
      root,
      [this] {
        // The index of the box that still has the focus goes along, so the rules know which entry
        // was being typed. It is negative when the focus is elsewhere, for instance on the button.
        ed_.CommandOK_Click(SignalWidgets::IndexOf(text1_, focusWidget()));
        accept();
      },
      &Frm5ToneDefTS_Core::CommandCancel_Click);
  // The name differs in case from FrmSpecial's CommandCANCEL, and can only be set once AddOkCancel
  // has made the button.
  cancel_->setObjectName("CommandCancel");
  // Loading waits until the sixteen boxes and both buttons exist, since ShowState writes to them
  // all.
  Load("");
  // Tab follows the digits, down the left block and then down the right one, not across the rows.
  for (int d = 1; d < 16; ++d) setTabOrder(text1_[static_cast<std::size_t>(d - 1)], text1_[static_cast<std::size_t>(d)]);
  setTabOrder(text1_[15], ok_);
  setTabOrder(ok_, cancel_);
}

void Frm5ToneDefTS::ShowState() {
  setWindowTitle(Q(ed_.Caption));
  for (std::size_t d = 0; d < 16; ++d)
    if (text1_[d]->text() != Q(ed_.Text1[d])) text1_[d]->setText(Q(ed_.Text1[d]));
  ShowButtons(ed_.CommandOK, ed_.CommandCancel);
}
