/*
 * Builds the shell's small modal dialogs and carries their choices into the program's shared
 * settings. The constructors fill the controls from the current globals; where a dialog overrides
 * accept(), that copies the controls back, saves or applies the result and closes, while Cancel
 * leaves those settings alone. The two feature dialogs work on separate parts of one flag array
 * and share one save routine. FontChanged and AnnexChanged are cleared when their dialog is built
 * and set in accept(), so they describe the latest opening.
 */
#include "app/shell_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/forms.h"
#include "app/frm_main.h"
#include "app/quick_help.h"
#include "app/startup.h"
#include "model/extended_flags.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "platform/ui_show.h"
#include "model/settings_writes.h"
#include "platform/paths.h"
#include "platform/ui.h"

namespace {

// The connections name QDialog::accept, but the call is virtual, so OK runs the dialog's own
// override where there is one. The dialog owns the returned box as its child.
QDialogButtonBox* OkCancel(QDialog* d) {
  auto* box = new QDialogButtonBox(d);
  auto* ok = box->addButton(QDialogButtonBox::Ok);
  ok->setObjectName("CommandOK");
  auto* cancel = box->addButton(QDialogButtonBox::Cancel);
  cancel->setObjectName("CommandCancel");
  QObject::connect(box, &QDialogButtonBox::accepted, d, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, d, &QDialog::reject);
  return box;
}

}  // namespace

namespace AppForms {
// SaveExtendedFlags only fills in the error text; Note turns the outcome into notices, which must
// be collected before UI::Show can present them.
bool SaveExtendedFlagsReported() {
  std::string error;
  const bool ok = Mod_Extended::SaveExtendedFlags(&error);
  Notices notes;
  const bool noted = SettingsWrites::Note(ok, Paths::ForWrite("Init.EXT"), error, notes);
  UI::Show(notes);
  return noted;
}
}  // namespace AppForms

Frm_Normal::Frm_Normal(QWidget* parent) : QDialog(parent) {
  setObjectName("Frm_Normal");
  Tags::Set(this, "FrmNormal");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  // The order matches the label texts 30010 to 30012. The band text loses its carriage returns, so
  // its lines are separated by line feeds alone.
  const QString values[3] = {
      QString::fromStdString(ModModel::GetModelDisplayName(std::string_view(ModMain::CurModel))),
      QString::fromStdString(ModModel::GetBandShowText(ModMain::BandType)).remove('\r'),
      QString::fromStdString(ModModel::FormatVersion(std::string_view(ModMain::CurModelVer)))};
  for (int i = 0; i < 3; ++i) {
    auto* label = new QLabel(Lang::Text(30010 + i), this);
    label->setObjectName(QString("Label2_%1").arg(i));
    QWidget* box;
    // The band ranges can take several lines, hence a text box about five lines high. Tab has to
    // move the focus on, since the box is read-only.
    if (i == 1) {
      auto* t = new QPlainTextEdit(values[i], this);
      t->setReadOnly(true);
      t->setTabChangesFocus(true);
      t->setFixedHeight(t->fontMetrics().lineSpacing() * 5 + 12);
      box = t;
    } else {
      auto* t = new QLineEdit(values[i], this);
      t->setReadOnly(true);
      box = t;
    }
    box->setObjectName(QString("TextBox1_%1").arg(i));
    label->setBuddy(box);
    form->addRow(label, box);
  }
  auto* buttons = new QDialogButtonBox(this);
  auto* close = buttons->addButton(QDialogButtonBox::Close);
  close->setObjectName("CommandClose");
  // A Close button has the reject role, so the box reports it through rejected; accepted never
  // fires here.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  AppForms::PrepareDialog(this, "FrmNormal");
  setWindowTitle(Lang::Text(30000));
  ModFunLang::SetCloseCaption(this);
}

FrmLanguage::FrmLanguage(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmLanguage");
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(this);
  label->setObjectName("Label1");
  combo_ = new QComboBox(this);
  combo_->setObjectName("Combo1");
  label->setBuddy(combo_);
  row->addWidget(label);
  row->addWidget(combo_, 1);
  layout->addLayout(row);
  layout->addWidget(OkCancel(this));
  AppForms::PrepareDialog(this, "FrmLanguage");
  setWindowTitle(Lang::Text(1503));
  label->setText(Lang::Text(1503));
  ModPubFun::SetOkCancelCaption(this);
  // The row order must follow the language numbers, because row + 1 is what accept() passes to
  // SetLanguage. Language 4, German, is row 3 with text 1505; 1503 is left out since it is the
  // caption.
  for (int n : {1501, 1502, 1504, 1505, 1506}) combo_->addItem(Lang::Text(n));
  combo_->setCurrentIndex(ModFunLang::LangIndex - 1);
}

void FrmLanguage::accept() {
  // The language comes first: the help file is chosen by language, and the main window reloads its
  // texts last. HelpOn becomes false when that language has no usable help file.
  ModFunLang::SetLanguage(combo_->currentIndex() + 1);
  Mod_KVT_Tree::HelpOn = Mod_KVT_Tree::LoadHelpByLanguage();
  if (auto* main = frmMain::Of(parentWidget())) main->Form_ReLoad();
  QDialog::accept();
}

Frm_Font::Frm_Font(QWidget* parent) : QDialog(parent) {
  setObjectName("Frm_Font");
  setWindowTitle(Lang::Text(99678));
  Mod_Font::FontChanged = false;
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(Lang::Text(99668), this);
  label->setObjectName("Label1");
  combo_ = new QComboBox(this);
  combo_->setObjectName("Combo1");
  combo_->setEditable(true);
  // Pressing Enter must not add typed text to the list, as accept() takes any list entry for an
  // existing font family.
  combo_->setInsertPolicy(QComboBox::NoInsert);
  label->setBuddy(combo_);
  layout->addWidget(label);
  layout->addWidget(combo_);
  auto* buttons = OkCancel(this);
  buttons->button(QDialogButtonBox::Ok)->setText(Lang::Text(90000));
  buttons->button(QDialogButtonBox::Cancel)->setText(Lang::Text(90001));
  layout->addWidget(buttons);
  combo_->addItems(QFontDatabase::families());
  // With no row selected, a stored font that is not installed still appears as text without
  // counting as a list choice.
  combo_->setCurrentIndex(-1);
  combo_->setEditText(QString::fromStdString(Mod_Font::FontName));
  SelectTyped();
  // textEdited fires only for the user's typing, so the setEditText inside SelectTyped does not
  // call it again.
  connect(combo_->lineEdit(), &QLineEdit::textEdited, this, [this] { SelectTyped(); });
}

// Only a whole name matches, and the text then takes the list's spelling: "arial" becomes "Arial".
// Without a match the previous row stays current.
void Frm_Font::SelectTyped() {
  const QString typed = combo_->currentText();
  for (int i = 0; i < combo_->count(); ++i) {
    if (combo_->itemText(i).compare(typed, Qt::CaseInsensitive) == 0) {
      const QSignalBlocker block(combo_);
      combo_->setCurrentIndex(i);
      combo_->setEditText(combo_->itemText(i));
    }
  }
}

void Frm_Font::accept() {
  const int i = combo_->currentIndex();
  // The row alone proves nothing, since it can be left from an earlier match: after "Arial" is
  // extended to "Arialx" the row may still be Arial's. The texts then differ, nothing is stored
  // and the dialog just closes.
  if (i >= 0 && combo_->itemText(i).compare(combo_->currentText(), Qt::CaseInsensitive) == 0) {
    Mod_Font::FontName = combo_->itemText(i).toStdString();
    Mod_Font::SaveFontSetting();   // a failure is reported by the settings writer
    Mod_Font::FontChanged = true;
  }
  QDialog::accept();
}

Frm_Extended::Frm_Extended(QWidget* parent) : QDialog(parent) {
  setObjectName("Frm_Extended");
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(this);
  heading->setObjectName("Label1");
  layout->addWidget(heading);
  static const int texts[5] = {10504, 10506, 10507, 10508, 10509};
  for (int i = 0; i < 5; ++i) {
    boxes_[i] = new QCheckBox(this);
    boxes_[i]->setObjectName(QString("CheckBox1_%1").arg(i));
    boxes_[i]->setChecked(Mod_Extended::ExtendedFlags[i] > 0);
    layout->addWidget(boxes_[i]);
  }
  layout->addWidget(OkCancel(this));
  AppForms::PrepareDialog(this, "FrmExtended");
  setWindowTitle(Lang::Text(29300));
  heading->setText(Lang::Text(12005));
  for (int i = 0; i < 5; ++i) boxes_[i]->setText(Lang::Text(texts[i]));
  ModPubFun::SetOkCancelCaption(this);
}

void Frm_Extended::accept() {
  // The flags change in memory before the save, and the dialog closes whatever the save returns.
  for (int i = 0; i < 5; ++i) Mod_Extended::ExtendedFlags[i] = boxes_[i]->isChecked() ? 1 : 0;
  AppForms::SaveExtendedFlagsReported();
  QDialog::accept();
}

bool Frm_Annex::AnnexChanged = false;

Frm_Annex::Frm_Annex(QWidget* parent) : QDialog(parent) {
  setObjectName("Frm_Annex");
  AnnexChanged = false;
  auto* layout = new QVBoxLayout(this);
  static const char* captions[9] = {"GPS", "Bluetooth", "500 Hours Record", "APRS", "Analog APRS RX",
                                    "AM", "Bluetooth handset", "Analog APRS RX", "Zone Hide Select"};
  // The names of the features are language texts; GPS, APRS and AM read alike in every one.
  static const int texts[9] = {0, 39401, 99669, 0, 99675, 0, 99676, 99675, 99677};
  for (int i = 0; i < 9; ++i) {
    // A text number of 0 selects the fixed caption, so the captions in use are those at 0, 3 and
    // 5.
    boxes_[i] = new QCheckBox(texts[i] ? Lang::Text(texts[i]) : QString(captions[i]), this);
    boxes_[i]->setObjectName(QString("Check1_%1").arg(i));
    // Box i stands for flag i + 5, the first five belonging to Frm_Extended: Bluetooth, box 1, is
    // flag 6 and its handset, box 6, is flag 11. accept() must use the same offset.
    boxes_[i]->setChecked(Mod_Extended::ExtendedFlags[i + 5] > 0);
    layout->addWidget(boxes_[i]);
  }
  layout->addWidget(OkCancel(this));
  AppForms::PrepareDialog(this, "FrmAnnex");
  setWindowTitle(Lang::Text(29310));
  ModPubFun::SetOkCancelCaption(this);
  // The boxes were ticked before the connection existed, so stored flags with the handset on and
  // Bluetooth off are reconciled here once.
  FollowBluetooth();
  connect(boxes_[1], &QCheckBox::toggled, this, [this] { FollowBluetooth(); });
}

// Disabling a box keeps its tick, so the handset is cleared as well; otherwise accept() would
// store it as on. Ticking Bluetooth again enables the handset but does not bring its tick back.
void Frm_Annex::FollowBluetooth() {
  if (!boxes_[1]->isChecked()) boxes_[6]->setChecked(false);
  boxes_[6]->setEnabled(boxes_[1]->isChecked());
}

void Frm_Annex::accept() {
  for (int i = 0; i < 9; ++i) Mod_Extended::ExtendedFlags[i + 5] = boxes_[i]->isChecked() ? 1 : 0;
  AppForms::SaveExtendedFlagsReported();
  // Set on every OK, even when no box was altered.
  AnnexChanged = true;
  QDialog::accept();
}

Frm_ToolMode::Frm_ToolMode(QWidget* parent) : QDialog(parent) {
  setObjectName("Frm_ToolMode");
  setWindowTitle("Mode Select");
  auto* layout = new QVBoxLayout(this);
  box_ = new QCheckBox("Channel Name/TX Freq/RX Freq is not unique", this);
  box_->setObjectName("Check1");
  box_->setChecked(ModMain::IsSameName > 0);
  layout->addWidget(box_);
  auto* buttons = OkCancel(this);
  buttons->button(QDialogButtonBox::Ok)->setText("&OK");
  buttons->button(QDialogButtonBox::Cancel)->setText("&Cancel");
  layout->addWidget(buttons);
  AppForms::PrepareDialog(this, "FrmModeSelect");
}

void Frm_ToolMode::accept() {
  // This must precede the save, because SaveSameName takes no argument and writes "1" or "0" from
  // IsSameName.
  ModMain::IsSameName = box_->isChecked() ? 1 : 0;
  ModMain::SaveSameName();   // a failure is reported by the settings writer
  QDialog::accept();
}
