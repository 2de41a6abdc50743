/*
 * Lays out the alarm settings window and keeps its widgets in step with the core object ed_, which
 * holds the captions, lists and values shown here. The constructor builds the widgets, loads the
 * core with Form_Load and then calls Mirror for the first display. A later choice in a list goes
 * to the core with its group and index, followed by another Mirror, so whatever else the core
 * changed in response is shown as well. ShowState is the one place that copies core state to the
 * screen.
 */
#include "app/frm_alert.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/combo_helpers.h"
#include "app/forms.h"
#include "editors/signal_widgets.h"

using SignalWidgets::Q;

FrmAlert::FrmAlert(QWidget* parent) : RulesDialog(parent) {
  setObjectName("FrmAlert");
  setModal(true);
  HelpForEveryControl();
  Tags::Set(this, FrmAlert_Core::kHelpTag);
  AppForms::PrepareDialog(this, FrmAlert_Core::kHelpTag);
  // ShowState writes through the widget pointers with no null test except for combo2_, so the
  // widgets must exist before the state is first shown.
  Build();
  ed_.Form_Load();
  Mirror();
  combo1_[0]->setFocus();
}

void FrmAlert::AddListRow(QFormLayout* column, char group, int index) {
  const auto k = static_cast<std::size_t>(index);
  // c and label are references to the array slots, so the assignments below fill the members.
  // Group '2' with index 4, for example, fills combo2_[4] and label1_[4], named ComboBox2_4 and
  // Label1_4.
  QComboBox*& c = group == '1' ? combo1_[k] : group == '2' ? combo2_[k] : combo3_[k];
  QLabel*& label = group == '1' ? label6_[k] : group == '2' ? label1_[k] : label4_[k];
  const char* tag = group == '1'   ? FrmAlert_Core::Combo1Tag(index)
                    : group == '2' ? FrmAlert_Core::Combo2Tag(index)
                                   : FrmAlert_Core::Combo3Tag(index);
  const char* caption = group == '1' ? "Label6" : group == '2' ? "Label1" : "Label4";
  c = new QComboBox;
  c->setObjectName(QString("ComboBox%1_%2").arg(group).arg(index));
  Tags::Set(c, QString::fromUtf8(tag));
  // Long channel lists are not measured item by item.
  c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  c->setMinimumContentsLength(14);
  Watch(c);
  connect(c, &QComboBox::currentIndexChanged, this, [this, group, index](int pos) {
    // Filling a list from the core also changes its current index; without this test that would
    // come back as a choice by the person.
    if (mirroring_) return;
    if (group == '1') ed_.ChooseCombo1(index, pos);
    else if (group == '2') ed_.ChooseCombo2(index, pos);
    else ed_.ChooseCombo3(index, pos);
    Mirror();
  });
  label = SignalWidgets::Caption(QString("%1_%2").arg(caption).arg(index), c);
  column->addRow(label, c);
}

void FrmAlert::Build() {
  for (int f = 0; f < 3; ++f) {
    QGroupBox* box = SignalWidgets::Group(QString("Frame1_%1").arg(f));
    Tags::Set(box, FrmAlert_Core::Frame1Tag(f));
    frames_[static_cast<std::size_t>(f)] = box;
  }

  QFormLayout* analog = AppForms::NewListColumn(frames_[0]);
  for (int i = 0; i < 9; ++i) AddListRow(analog, '1', i);

  QFormLayout* digital = AppForms::NewListColumn(frames_[1]);
  // The order here is the order on screen, not that of the indexes. Index 3 follows below the text
  // box, and index 2 is never built, so combo2_[2] and label1_[2] stay null.
  for (int i : {0, 4, 5, 6, 7, 1, 8}) AddListRow(digital, '2', i);
  text1_ = KeptBox("Text1_0", [this](const std::string& t) -> const std::string& { return ed_.SetText1(t); });
  Tags::Set(text1_, "TG/DMRID");
  text1_->setMaxLength(FrmAlert_Core::kCodeDigits);
  label3_ = SignalWidgets::Caption("Label3_0", text1_);
  digital->addRow(label3_, text1_);
  AddListRow(digital, '2', 3);
  check2_ = TickBox("CheckBox2", [this](bool on) { ed_.TickCheckBox2(on); });
  Tags::Set(check2_, "ReceiveAlarm");
  Watch(check2_);
  digital->addRow(QString(), check2_);

  QFormLayout* alone = AppForms::NewListColumn(frames_[2]);
  for (int i = 0; i < 3; ++i) AddListRow(alone, '3', i);

  auto* root = new QVBoxLayout(this);
  auto* groups = new QGridLayout;
  groups->addWidget(frames_[0], 0, 0);
  groups->addWidget(frames_[2], 1, 0);
  // The digital group spans both rows of the right column; the empty row 2 takes up the spare
  // height.
  groups->addWidget(frames_[1], 0, 1, 2, 1, Qt::AlignTop);
  groups->setRowStretch(2, 1);
  groups->setColumnStretch(0, 1);
  groups->setColumnStretch(1, 1);
  root->addLayout(groups, 1);
  AddOkCancel(root, &FrmAlert_Core::CommandOK_Click, &FrmAlert_Core::CommandCANCEL_Click);
  ok_->setDefault(true);

  // The analog lists, the work-alone lists, then the digital controls as they stand.
  QList<QWidget*> chain;
  for (QComboBox* c : combo1_) chain << c;
  for (QComboBox* c : combo3_) chain << c;
  for (int i : {0, 4, 5, 6, 7, 1, 8}) chain << combo2_[static_cast<std::size_t>(i)];
  chain << text1_ << combo2_[3] << check2_ << ok_ << cancel_;
  for (qsizetype k = 1; k < chain.size(); ++k) setTabOrder(chain[k - 1], chain[k]);
}

void FrmAlert::ShowState() {
  setWindowTitle(Q(ed_.Caption));
  for (int f = 0; f < 3; ++f) frames_[static_cast<std::size_t>(f)]->setTitle(Q(ed_.Frame1[static_cast<std::size_t>(f)]));
  for (std::size_t i = 0; i < 9; ++i) {
    SignalWidgets::MirrorCombo(combo1_[i], ed_.ComboBox1[i]);
    label6_[i]->setText(Q(ed_.Label6[i]));
    // Skips the null slot at index 2.
    if (combo2_[i]) {
      SignalWidgets::MirrorCombo(combo2_[i], ed_.ComboBox2[i]);
      label1_[i]->setText(Q(ed_.Label1[i]));
    }
  }
  for (std::size_t i = 0; i < 3; ++i) {
    SignalWidgets::MirrorCombo(combo3_[i], ed_.ComboBox3[i]);
    label4_[i]->setText(Q(ed_.Label4[i]));
  }
  label3_->setText(Q(ed_.Label3_0));
  // Setting the text moves the cursor to the end and clears the undo history, so a box that
  // already agrees is left alone while someone types in it.
  if (text1_->text() != Q(ed_.Text1_0)) text1_->setText(Q(ed_.Text1_0));
  check2_->setText(Q(ed_.CheckBox2.caption));
  check2_->setChecked(ed_.CheckBox2.ticked);
  ShowButtons(ed_.CommandOK, ed_.CommandCANCEL);
}
