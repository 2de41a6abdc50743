/*
 * Lays out the DTMF settings form and keeps its widgets in step with the rules object ed_. User
 * input goes to ed_ through the handlers wired in Build, and ShowState copies the texts, lists and
 * ticks back. Typed text takes a shorter way: Edited stores it and puts back what ed_ kept. The
 * constructor also installs the ANI composer if none is set yet, so one installed earlier stays in
 * use.
 */
#include "editors/frm_dtmf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editors/editor_hooks.h"
#include "editors/frm_dtmf_special.h"
#include "editors/signal_widgets.h"

using SignalWidgets::Q;

FrmDTMF::FrmDTMF(QWidget* parent) : RulesDialog(parent) {
  setObjectName("FrmDTMF");
  // The special-call button composes its ANI code in FrmDTMFSpecial.
  if (!FrmDTMF_Core::Composer) FrmDTMF_Core::Composer = &FrmDTMFSpecial::Compose;
  // The widgets must exist before anything calls ShowState, which uses their pointers without a
  // check.
  Build();
  Load(FrmDTMF_Core::kHelpTag);
  lists_[2]->setFocus();
}

void FrmDTMF::Build() {
  auto* root = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  SignalWidgets::ScrolledBody(root)->addLayout(columns);

  // Left: the settings, the two check boxes and the four special codes.
  auto* left = new QVBoxLayout;
  auto* form = SignalWidgets::CaptionedForm();
  // The number in the control's name is also its array slot. Slots without a list, such as 0, 1,
  // 3, 4 and 13, stay null, so ShowState may visit just the numbers built here: kLists has to
  // agree with the addList calls.
  auto addList = [&](int i) {
    QComboBox* box = ListBox(QString("ComboBox1_%1").arg(i), FrmDTMF_Core::ListTag(i),
                             [this, i](int index) { ed_.ComboBox1_Click(i, index); });
    auto* label = SignalWidgets::Caption(QString("Label4_%1").arg(i), box);
    lists_[static_cast<std::size_t>(i)] = box;
    listLabels_[static_cast<std::size_t>(i)] = label;
    form->addRow(label, box);
  };
  addList(2);
  const auto edited = [this](QLineEdit* box, const QString& t) { Edited(box, t); };
  text3_ = TypedBox("Text3", edited, {.filter = &FrmDTMF_Core::Text3_KeyPress, .left = [this] { ed_.Text3_LostFocus(); }});
  text3_->setProperty("tag", "DTMF Self ID");
  text3_->setMaxLength(3);
  // Text3 borrows label slot 4, which has no list of its own; lists_[4] stays null, and ShowState
  // therefore sets this label apart from the loop.
  listLabels_[4] = SignalWidgets::Caption("Label4_4", text3_);
  form->addRow(listLabels_[4], text3_);
  for (int i : {5, 6, 7, 8, 9, 10, 11, 12, 14}) addList(i);
  left->addLayout(form);
  for (int k = 0; k < 2; ++k) {
    QCheckBox* check = TickBox(QString("CheckBox1_%1").arg(k), ed_.CheckBox1[static_cast<std::size_t>(k)]);
    Watch(check, k == 0 ? "Side Tone" : "PTT ID");
    checks_[static_cast<std::size_t>(k)] = check;
    left->addWidget(check);
  }
  // Creates a code box and its label but leaves the placing to the caller, as the two columns lay
  // them out differently. When a box is entered, ed_ learns its number, and the special-call
  // button is updated at once without a full Mirror, because its availability can depend on that
  // box.
  auto makeBox = [this, edited](int i) {
    QLineEdit* box = TypedBox(QString("TextBox1_%1").arg(i), edited,
                              {.filter = &FrmDTMF_Core::TextBox1_KeyPress, .arrived = [this, i] {
                                 ed_.TextBox1_GotFocus(i);
                                 special_->setEnabled(ed_.SpecialAvailable());
                               }});
    box->setProperty("tag", FrmDTMF_Core::BoxTag(i));
    box->setMaxLength(FrmDTMF_Core::MaxLength(i));
    auto* label = SignalWidgets::Caption(QString("Label3_%1").arg(i), box);
    boxes_[static_cast<std::size_t>(i)] = box;
    boxLabels_[static_cast<std::size_t>(i)] = label;
  };
  // Codes 16 and up go below the settings with the label above the box; 0 to 15 go to the
  // right-hand frame as form rows.
  for (int i = 16; i < FrmDTMF_Core::kCodeBoxes; ++i) {
    makeBox(i);
    left->addWidget(boxLabels_[static_cast<std::size_t>(i)]);
    left->addWidget(boxes_[static_cast<std::size_t>(i)]);
  }
  left->addStretch(1);
  columns->addLayout(left, 1);

  // Right: the sixteen encode codes.
  QGroupBox* frame = SignalWidgets::Group("Frame1");
  auto* right = new QVBoxLayout(frame);
  auto* hint = new QLabel;
  hint->setObjectName("Label2");
  hint->setWordWrap(true);
  right->addWidget(hint);
  auto* codes = new QFormLayout;
  for (int i = 0; i < 16; ++i) {
    makeBox(i);
    codes->addRow(boxLabels_[static_cast<std::size_t>(i)], boxes_[static_cast<std::size_t>(i)]);
  }
  right->addLayout(codes);
  special_ = new QPushButton;
  special_->setObjectName("CommandSpecial");
  special_->setProperty("tag", "Special Call");
  special_->setAutoDefault(false);
  right->addWidget(special_);
  right->addStretch(1);
  columns->addWidget(frame, 1);

  AddOkCancel(root, &FrmDTMF::Ok, &FrmDTMF_Core::CommandCANCEL_Click);
  // The widgets are copied again just when the click reports true.
  connect(special_, &QPushButton::clicked, this, [this] {
    if (ed_.CommandSpecial_Click()) Mirror();
  });

  // The form's tab order.
  QList<QWidget*> chain{lists_[2], text3_};
  for (int i : {5, 6, 7, 8, 9, 10, 11, 12, 14}) chain << lists_[static_cast<std::size_t>(i)];
  // Box 16 is reached after 17, 18 and 19 although it is laid out above them. The OK and Cancel
  // buttons must already exist here, so the chain is built after AddOkCancel.
  chain << checks_[0] << checks_[1] << boxes_[17] << boxes_[18] << boxes_[19] << boxes_[16];
  for (int i = 0; i < 16; ++i) chain << boxes_[static_cast<std::size_t>(i)];
  chain << special_ << ok_ << cancel_;
  // Each call puts the second widget right after the first, so the pairs have to run from front to
  // back for the whole chain to hold.
  for (qsizetype k = 1; k < chain.size(); ++k) setTabOrder(chain[k - 1], chain[k]);
}

void FrmDTMF::ShowState() {
  setWindowTitle(Q(ed_.Caption));
  findChild<QGroupBox*>("Frame1")->setTitle(Q(ed_.Frame1));
  findChild<QLabel*>("Label2")->setText(Q(ed_.Label2));
  for (int i : FrmDTMF_Core::kLists) {
    const auto& view = ed_.ComboBox1[static_cast<std::size_t>(i)];
    SignalWidgets::MirrorCombo(lists_[static_cast<std::size_t>(i)], view,
                               {.followEnabled = false});
    listLabels_[static_cast<std::size_t>(i)]->setText(Q(ed_.Label4[static_cast<std::size_t>(i)]));
  }
  listLabels_[4]->setText(Q(ed_.Label4[4]));
  // Text is written only when it differs, because setText moves the cursor to the end and drops
  // the selection and undo history. The code boxes below follow the same rule.
  if (text3_->text() != Q(ed_.Text3)) text3_->setText(Q(ed_.Text3));
  for (int i = 0; i < FrmDTMF_Core::kCodeBoxes; ++i) {
    QLineEdit* box = boxes_[static_cast<std::size_t>(i)];
    const QString t = Q(ed_.TextBox1[static_cast<std::size_t>(i)]);
    if (box->text() != t) box->setText(t);
    boxLabels_[static_cast<std::size_t>(i)]->setText(Q(ed_.Label3[static_cast<std::size_t>(i)]));
  }
  for (int k = 0; k < 2; ++k) {
    checks_[static_cast<std::size_t>(k)]->setText(Q(ed_.CheckBox1[static_cast<std::size_t>(k)].caption));
    checks_[static_cast<std::size_t>(k)]->setChecked(ed_.CheckBox1[static_cast<std::size_t>(k)].ticked);
  }
  special_->setText(Q(ed_.CommandSpecial));
  special_->setEnabled(ed_.SpecialAvailable());
  ShowButtons(ed_.CommandOK, ed_.CommandCANCEL);
}

// Serves both the code boxes and Text3. Text3 is not in boxes_, so a negative index sends its text
// to SetText3. The setter returns the text it kept, which may differ from what was typed, and the
// box is given that text.
void FrmDTMF::Edited(QLineEdit* box, const QString& text) {
  const int i = SignalWidgets::IndexOf(boxes_, box);
  const std::string& kept = i >= 0 ? ed_.SetCodeText(i, text.toStdString()) : ed_.SetText3(text.toStdString());
  SignalWidgets::PutBack(box, Q(kept));
}

// If the rules refuse the values, the dialog stays open and the focus moves to the code box named
// by FocusBox; a negative number leaves the focus where it is.
void FrmDTMF::Ok() {
  if (ed_.CommandOK_Click()) {
    accept();
    return;
  }
  if (ed_.FocusBox >= 0) boxes_[static_cast<std::size_t>(ed_.FocusBox)]->setFocus(Qt::OtherFocusReason);
}
