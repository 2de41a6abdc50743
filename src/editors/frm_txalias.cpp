/*
 * Shows the talker alias settings in a form that is filled once from the rules object, then passes
 * each choice and edit back to it. Because nothing is copied to the widgets later on, captions,
 * items and visibility are read straight from the rules while the form is built. OK has the rules
 * store the values before it closes the dialog; Cancel just closes it.
 */
#include "editors/frm_txalias.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "editors/editor_hooks.h"
#include "editors/signal_widgets.h"

using SignalWidgets::Q;

Frm_TxAlias::Frm_TxAlias(QWidget* parent) : RulesDialog(parent) {
  setObjectName("Frm_TxAlias");
  setProperty("tag", QStringLiteral("FRMTalkAlias"));
  // Has to come before the widgets, which take their texts and indexes from the loaded state as
  // they are made.
  ed_.Form_Load();
  setWindowTitle(Q(ed_.Caption));
  auto* root = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  // The form joins the window before it has rows, because addRow links tab stops and setTabOrder
  // needs both widgets in one window.
  root->addLayout(form);
  auto* text = new QLineEdit(Q(ed_.TextBox1.text));
  text->setObjectName("TextBox1");
  // The box counts UTF-16 units, while TextBox1_Change gets UTF-8, where one character can take
  // several bytes. The rules may thus still keep less than the box lets in.
  text->setMaxLength(Frm_TxAlias_Core::kAliasBytes);
  connect(text, &QLineEdit::textEdited, this, [this, text](const QString& t) {
    ed_.TextBox1_Change(t.toStdString());
    if (Q(ed_.TextBox1.text) != t) text->setText(Q(ed_.TextBox1.text));
  });
  // Entering the box selects its text; its Enter and the lists' are their own. Every list
  // shows its quick help (an untagged one its group's).
  Hear(text, {.enterMovesOn = false, .selects = true});
  QWidget* first = nullptr;
  QWidget* previous = nullptr;
  // A hidden control keeps its row and label but gets no tab stop. The first shown one is
  // remembered for the opening focus.
  auto addRow = [&](QLabel* label, QWidget* control, bool shown) {
    label->setBuddy(control);
    form->addRow(label, control);
    label->setVisible(shown);
    control->setVisible(shown);
    if (!shown) return;
    if (previous) setTabOrder(previous, control);
    else first = control;
    previous = control;
  };
  for (int i = 0; i < 4; ++i) {
    auto* box = new QComboBox;
    box->setObjectName(QString("ComboBox1_%1").arg(i));
    for (const std::string& item : ed_.ComboBox1[i].items) box->addItem(Q(item));
    box->setCurrentIndex(ed_.ComboBox1[i].index);
    if (*Frm_TxAlias_Core::Tag(i)) box->setProperty("tag", QString(Frm_TxAlias_Core::Tag(i)));
    connect(box, &QComboBox::activated, this, [this, i](int pos) { ed_.ChooseCombo(i, pos); });
    Hear(box, {.enterMovesOn = false, .help = true});
    auto* label = new QLabel(Q(ed_.Label1[i].text));
    label->setObjectName(QString("Label1_%1").arg(i));
    addRow(label, box, ed_.ComboBox1[i].visible);
    // The text row goes in after the second list, so the form reads ComboBox1_0, ComboBox1_1,
    // TextBox1, ComboBox1_2, ComboBox1_3.
    if (i == 1) {
      auto* label2 = new QLabel(Q(ed_.Label2.text));
      label2->setObjectName("Label2");
      addRow(label2, text, ed_.TextBox1.visible);
    }
  }
  auto* ok = new QPushButton(Q(ed_.CommandOK.caption));
  ok->setObjectName("CommandOK");
  auto* cancel = new QPushButton(Q(ed_.CommandCANCEL.caption));
  cancel->setObjectName("CommandCANCEL");
  // Without this, Enter in a list or the box could press one of the buttons and close the dialog.
  ok->setAutoDefault(false);
  cancel->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, [this] {
    ed_.CommandOK_Click();
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  root->addStretch(1);
  root->addLayout(SignalWidgets::RightRow({ok, cancel}));
  if (previous) setTabOrder(previous, ok);
  setTabOrder(ok, cancel);
  setMinimumWidth(360);
  // The form's quick help; this dialog keeps the default font.
  EditorHooks::Prepare(this, "FRMTalkAlias");
  if (first) first->setFocus();
}
