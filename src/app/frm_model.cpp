/*
 * Lets the user pick a band mode and start the codeplug afresh for it, and shows program details
 * with a switch for the communication log. In the band dialog a chosen mode selects a band code,
 * and that code's change handler writes the matching ranges text. OK reads the code, asks for
 * confirmation and for saving, then sets the band globals in ModMain before creating new data and
 * refreshing the main window. The maintenance flag is static, so an unlock lasts for dialogs
 * opened later in the same run.
 */
#include "app/frm_model.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/forms.h"
#include "app/frm_main.h"
#include "app/transfer_dialogs.h"
#include "editors/signal_widgets.h"
#include "file/container.h"
#include "image/comm_log.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "model/my_setup.h"
#include "platform/ui.h"

using AppForms::Button;

namespace {

// Both the band code of the maintenance entry and the value compared with the current band type,
// so the two uses must stay equal.
constexpr int kMaintenanceCode = 14;
constexpr const char* kAccessCode = "7*4#";

}  // namespace

// ---- FrmModel --------------------------------------------------------------------------

bool FrmModel::MaintenanceUnlocked = false;

// Pairs each caption with its band code. The codes have gaps, so a list position is not a code:
// position 6 holds code 7. Callers must take the code from the pair.
std::vector<std::pair<QString, int>> FrmModel::BandModes(bool withMaintenance) {
  std::vector<std::pair<QString, int>> m = {
      {"Commercial Europe Mode:00000", 0}, {"Commercial US Mode:000001", 1},
      {"Mode:000002", 2}, {"Amateur Europe Mode:000003", 3},
      {"Band4 Mode:000004", 4}, {"Band5 Mode:000005", 5},
      {"Amateur US Mode:000007", 7}, {"Commercial Mode:000008", 8},
      {"Amateur Australia / Canada Mode:000010", 10}, {"Commercial Mode 000013", 13}};
  // Inserted here to keep the list in code order, which shifts what follows: code 16 is at
  // position 10 without this entry and at 11 with it.
  if (withMaintenance) m.push_back({"Maintenance Mode:000014", kMaintenanceCode});
  m.insert(m.end(), {{"Amateur Thailand Mode:000016", 16}, {"Commercial Thailand Mode:000017", 17},
                     {"Band19 Mode:000018", 18}});
  return m;
}

FrmModel::FrmModel(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmModel");
  models_ = new QComboBox(this);
  models_->setObjectName("Combo1_0");
  modes_ = new QComboBox(this);
  modes_->setObjectName("Combo1_1");
  codes_ = new QComboBox(this);
  codes_->setObjectName("Combo2");
  ranges_ = SignalWidgets::ReadingText("Text1", this);
  ranges_->setMaximumHeight(ranges_->fontMetrics().height() * 5);
  code_ = new QLineEdit(this);
  code_->setObjectName("Text2");
  code_->setEchoMode(QLineEdit::Password);
  QPushButton* check = Button(this, "cmdCommand1", "Check");
  connect(check, &QPushButton::clicked, this, [this] { CheckAccessCode(); });
  connect(code_, &QLineEdit::returnPressed, this, [this] { CheckAccessCode(); });

  QLabel* l0 = SignalWidgets::Caption("Label1_0", models_);
  QLabel* l1 = SignalWidgets::Caption("Label1_1", modes_);
  QLabel* l2 = SignalWidgets::Caption("Label2", code_);
  auto* grid = new QGridLayout;
  grid->addWidget(l0, 0, 0, Qt::AlignRight);
  grid->addWidget(models_, 0, 1, 1, 2);
  grid->addWidget(l1, 1, 0, Qt::AlignRight);
  grid->addWidget(modes_, 1, 1);
  grid->addWidget(codes_, 1, 2);
  grid->addWidget(ranges_, 2, 1, 1, 2);
  grid->addWidget(l2, 3, 0, Qt::AlignRight);
  grid->addWidget(code_, 3, 1);
  grid->addWidget(check, 3, 2);
  grid->setColumnStretch(1, 1);
  QPushButton* ok = Button(this, "CommandOK", "OK");
  QPushButton* cancel = Button(this, "CommandCancel", "Cancel");
  // An auto-default button can be pressed by Enter. With this off, Enter typed in the code field
  // checks the code and does not also accept the dialog.
  ok->setAutoDefault(false);
  check->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(SignalWidgets::RightRow({ok, cancel}));

  AppForms::PrepareDialog(this, "FrmModelInformation");
  setWindowTitle(Lang::Text(2300));
  l0->setText(Lang::Text(2301));
  l1->setText(Lang::Text(2302));
  l2->setText(Lang::Text(2303));
  check->setText(Lang::Text(2304));
  ModPubFun::SetOkCancelCaption(this);

  // Both handlers are connected before the selection is made, because SelectCurrentBandMode relies
  // on them to fill the ranges text.
  connect(modes_, &QComboBox::currentIndexChanged, this, [this](int i) { BandModeChanged(i); });
  connect(codes_, &QComboBox::currentIndexChanged, this, [this](int code) {
    ranges_->setPlainText(code >= 0 ? QString::fromStdString(ModModel::GetBandShowText(code)) : QString());
  });
  BandModeList();
  SelectCurrentBandMode();
}

// Refills the lists and leaves mode and code unselected. The constructor follows it with
// SelectCurrentBandMode; CheckAccessCode does not, so the user has to choose again.
void FrmModel::BandModeList() {
  // Adding the first item to an empty combo box selects it and emits a change. Unblocked, that
  // would run BandModeChanged in the middle of the refill and set a code nobody chose.
  const QSignalBlocker b1(modes_), b2(codes_);
  models_->clear();
  for (const char* code : {"R440MB", "R440MB2"}) models_->addItem(QString::fromStdString(ModModel::GetModelDisplayName(std::string_view(code))));
  models_->setCurrentIndex(0);
  codes_->clear();
  // The index is the band code and the caption is one higher: code 0 reads "Band 1", code 18 reads
  // "Band 19".
  for (int i = 1; i <= 19; ++i) codes_->addItem(QString("Band %1").arg(i));
  codes_->setCurrentIndex(-1);
  // The maintenance entry is also listed when that band is already current; otherwise
  // SelectCurrentBandMode would not find it and would show the first mode.
  entries_ = BandModes(MaintenanceUnlocked || ModMain::BandType == kMaintenanceCode);
  modes_->clear();
  for (const auto& e : entries_) modes_->addItem(e.first);
  modes_->setCurrentIndex(-1);
  // Cleared by hand, since the blocked signals keep the code handler from doing it.
  ranges_->clear();
}

// Needs entries_ filled by BandModeList. A band type without an entry shows the first mode but
// keeps its own code: for type 6 the mode is entry 0, while codes_ ends at index 6, which is what
// OK would apply.
void FrmModel::SelectCurrentBandMode() {
  models_->setCurrentIndex(std::max(0, models_->findText(QString::fromStdString(ModModel::GetModelDisplayName(std::string_view(ModMain::CurModel))))));
  int entry = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].second == ModMain::BandType) entry = static_cast<int>(i);
  modes_->setCurrentIndex(entry);
  BandModeChanged(entry);
  // A band code without an entry of its own stays chosen.
  if (ModMain::BandType >= 0 && ModMain::BandType < codes_->count()) codes_->setCurrentIndex(ModMain::BandType);
}

void FrmModel::BandModeChanged(int entry) {
  if (entry < 0) return;
  const int code = entry < static_cast<int>(entries_.size()) ? entries_[static_cast<std::size_t>(entry)].second : 0;
  // setCurrentIndex emits nothing when the index stays the same, so the signal is raised by hand
  // to rewrite the ranges text.
  if (codes_->currentIndex() == code) codes_->currentIndexChanged(code);
  codes_->setCurrentIndex(code);
}

// A wrong code is ignored without a message.
void FrmModel::CheckAccessCode() {
  if (code_->text() != kAccessCode) return;
  UI::MsgBox("Password is pass..");
  MaintenanceUnlocked = true;
  BandModeList();
}

void FrmModel::accept() {
  // The band comes from codes_, so a code picked there by hand overrides the one its mode had set.
  const int code = codes_->currentIndex();
  // Right after the access code nothing is chosen: there is no band to change to yet.
  if (modes_->currentIndex() < 0 || code < 0) return;
  if (UI::MsgBox(ModFunLang::GetLangText(99117, "OTHER"), UI::Buttons::OKCancel, UI::Icon::Warning,
                 ModFunLang::GetLangText(99118, "OTHER")) != UI::Answer::OK) {
    QDialog::reject();
    return;
  }
  // The codeplug is about to be replaced: unsaved data are offered for saving first.
  frmMain* w = frmMain::Of(parentWidget());
  // Asked while the globals still hold the old band, so a cancelled or failed save leaves band and
  // data untouched.
  if (w && !w->AskToSave(ModFunLang::GetLangText(99655, "OTHER"))) {
    QDialog::reject();
    return;
  }
  // Order matters: the code and its string are set before ParseBandString, which takes no
  // argument, and the new data are created only once the band is in place.
  ModMain::BandType = static_cast<int16_t>(code);
  ModMain::BandStr = Mod_Band::GetBandStr(code);
  ModMain::ParseBandString();
  ModPreFile::NewFileData();
  if (w) w->ShowListByData();
  QDialog::accept();
}

// ---- frmAbout --------------------------------------------------------------------------

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
  setObjectName("frmAbout");
  auto* icon = new QLabel(this);
  icon->setObjectName("picIcon");
  icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
  auto label = [this](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
  };
  QLabel* title = label("lblTitle");
  QFont f = title->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.4);
  title->setFont(f);
  QLabel* version = label("lblVersion");
  QLabel* description = label("lblDescription");
  QLabel* disclaimer = label("lblDisclaimer");
  log_ = new QCheckBox(Lang::Text(99672), this);
  log_->setObjectName("Check1");
  QPushButton* show = Button(this, "Command1", Lang::Text(99673));
  QPushButton* sysInfo = Button(this, "cmdSysInfo", Lang::Text(99674));
  QPushButton* ok = Button(this, "cmdOk", "OK");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(show, &QPushButton::clicked, this, [this] { Frm_ShowLog(this).exec(); });
  connect(sysInfo, &QPushButton::clicked, this, [] { StartSysInfo(); });

  auto* texts = new QVBoxLayout;
  texts->addWidget(title);
  texts->addWidget(version);
  texts->addWidget(description);
  texts->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addLayout(texts, 1);
  // The log switch and its viewer on a row of their own: longer captions than the English
  // ones keep their room.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(disclaimer);
  layout->addLayout(SignalWidgets::LeftRow({log_, show}));
  layout->addLayout(SignalWidgets::RightRow({sysInfo, ok}));
  setMinimumWidth(420);

  Mod_Font::SetFormFont(this);
  ok->setText(Lang::Text(101));
  setWindowTitle(Lang::Text(5052));
  int major = 0, minor = 0, revision = 0;
  frmMain::Version(major, minor, revision);
  // Minor and revision are joined without a dot: 1, 2 and 3 give "1.23".
  version->setText(Lang::Text(2200) + " " + QString("%1.%2%3").arg(major).arg(minor).arg(revision));
  title->setText("KELDAR HV-4100");
  disclaimer->setText(Lang::Text(2100));
  description->setText(Lang::Text(2101));
  log_->setChecked(false);
  // The three captions are the same in every language; the tips say in the user's language
  // what they do.
  log_->setToolTip(Lang::Text(99332));
  show->setToolTip(Lang::Text(99333));
  sysInfo->setToolTip(Lang::Text(99334));
}

// The box starts cleared at each opening, so OK without ticking it writes 0. Closing the dialog by
// rejecting it leaves CommLogOn as it was.
void frmAbout::accept() {
  Mod_Log::CommLogOn = log_->isChecked() ? 1 : 0;
  QDialog::accept();
}

void frmAbout::StartSysInfo() {
  const std::string command = MySetup::Get("SysInfo", "", 1024);
  QStringList parts = QProcess::splitCommand(QString::fromStdString(command));
  // startDetached takes the list by reference, so it sees the arguments after takeFirst has
  // removed the program name. An empty command or a failed start ends in the message.
  if (parts.isEmpty() || !QProcess::startDetached(parts.takeFirst(), parts)) UI::MsgBox("此时系统信息不可用");
}
