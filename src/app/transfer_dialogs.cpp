/*
 * Shows the windows around a radio transfer and carries the user's choices into the globals of the
 * link code. The port, object and password dialogs load those globals when built and store them in
 * accept(), so a cancelled dialog changes nothing. A transfer runs inside the progress window's
 * one-shot timer and reports back through g_view, which forwards to the window g_progress points
 * to. While the link waits, WhileWaiting processes events, so Cancel and the waiting text work in
 * the middle of that call.
 */
#include "app/transfer_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "app/forms.h"
#include "app/frm_main.h"
#include "editors/signal_widgets.h"
#include "image/codec_contact.h"
#include "image/comm.h"
#include "image/comm_log.h"
#include "link/block_plan.h"
#include "link/frames.h"
#include "link/password.h"
#include "link/serial_port.h"
#include "link/transfer.h"
#include "link/transfer_view.h"
#include "model/conversions.h"
#include "platform/ui_show.h"
#include "platform/utf.h"

using AppForms::Button;

namespace {

// Set by the constructor of FrmProgress and cleared by its destructor; while it is null, the
// progress calls of the view below do nothing.
FrmProgress* g_progress = nullptr;

void Log(const char* text) {
  if (Mod_Log::CommLogOn) Mod_Log::Log_AddText(text);
}

// OK and Cancel at the right, as every dialog of the program has them.
QHBoxLayout* OkCancelRow(QDialog* d, const char* cancelName) {
  QPushButton* ok = Button(d, "CommandOK", "OK");
  ok->setDefault(true);
  QPushButton* cancel = Button(d, cancelName, "Cancel");
  // The pointer to member names a virtual function, so OK reaches the accept() override of
  // FrmComSet or FrmPassWord, where the entry is stored.
  QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
  return SignalWidgets::RightRow({ok, cancel});
}

// The layout of a dialog that asks for one thing: `field` after its caption named
// `captionName`, then OK and the cancel button named `cancelName`. The caption, for its text.
QLabel* LayOneField(QDialog* d, const char* captionName, QWidget* field, const char* cancelName) {
  QLabel* label = SignalWidgets::Caption(captionName, field);
  auto* form = new QFormLayout;
  form->addRow(label, field);
  auto* layout = new QVBoxLayout(d);
  layout->addLayout(form);
  layout->addLayout(OkCancelRow(d, cancelName));
  return label;
}

bool Contains(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// What a running transfer shows: the open progress window, the main window's redraw, and its
// messages and questions in message boxes.
class WindowsTransferView final : public ModFun_Pro::TransferView, public ModComm::ContactProgress {
 public:
  bool ProgressVisible() override { return g_progress && g_progress->isVisible(); }
  void SetProgressValue(int value) override {
    if (g_progress) g_progress->SetProgressValue(value);
  }
  void CloseTransferDialogs() override {
    // done() goes past FrmProgress::reject(), which would take the closing for a cancel request
    // while CommType still names a transfer.
    if (g_progress) g_progress->done(QDialog::Accepted);
  }
  void ShowListByData() override {
    if (frmMain* w = frmMain::Of(main_)) w->ShowListByData();
  }
  void SetMain(QWidget* main) { main_ = main; }
  void Tell(const Notice& note) override { UI::Show(Notices{note}); }
  UI::Answer Ask(const Notice& question, UI::Buttons buttons) override { return UI::Ask(question, buttons); }
  void ReadDataToWrite(int state) override {
    if (g_progress) g_progress->ReadDataToWrite(state != 0);
  }
  void OrderDataToWrite(int state) override {
    if (g_progress) g_progress->OrderDataToWrite(state != 0);
  }

 private:
  QPointer<QWidget> main_;
};

WindowsTransferView g_view;

}  // namespace

// ---- FrmComSet -------------------------------------------------------------------------

std::function<std::vector<std::string>()> FrmComSet::PortLister = [] { return ModSetComm2::ListPorts(); };
std::vector<std::string> FrmComSet::TypedPorts;

FrmComSet::FrmComSet(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmComSet");
  combo_ = new QComboBox(this);
  combo_->setObjectName("ComboBox1");
  // A device the system does not list (a pseudo-terminal, a link by id) can be typed in.
  combo_->setEditable(true);
  combo_->setInsertPolicy(QComboBox::NoInsert);
  combo_->setMinimumContentsLength(24);
  QLabel* label = LayOneField(this, "Label2", combo_, "CommandCANCEL");

  AppForms::PrepareDialog(this, "FrmComSet");
  setWindowTitle(Lang::Text(1401));
  label->setText(Lang::Text(1402));
  ModPubFun::SetOkCancelCaption(this);

  shown_ = Ports();
  Fill(shown_, QString::fromStdString(Mod_basComm::CommPortNo));
  timer_ = new QTimer(this);
  timer_->setObjectName("ReShowComPortTimer");
  timer_->setInterval(3000);
  connect(timer_, &QTimer::timeout, this, [this] { ReShowComPortTimer_Timer(); });
  timer_->start();
}

// Starts from the lister's ports and adds the typed paths, then the configured one, each only when
// it is not in the list yet and exists at this moment. A typed device that is unplugged therefore
// drops out at the next rescan and is offered again once it is back.
std::vector<std::string> FrmComSet::Ports() const {
  std::vector<std::string> ports = PortLister ? PortLister() : std::vector<std::string>{};
  for (const std::string& p : TypedPorts)
    if (!Contains(ports, p) && ModSetComm2::PortExists(p)) ports.push_back(p);
  const std::string& configured = Mod_basComm::CommPortNo;
  if (!configured.empty() && !Contains(ports, configured) && ModSetComm2::PortExists(configured))
    ports.push_back(configured);
  return ports;
}

void FrmComSet::Fill(const std::vector<std::string>& ports, const QString& keep) {
  combo_->clear();
  for (const std::string& p : ports) combo_->addItem(QString::fromStdString(p));
  // The match is exact and case-sensitive. With ports A and B and `keep` B, row 1 is chosen; when
  // B is missing the choice falls to A, and without ports the box has no current row.
  const int at = combo_->findText(keep);
  if (at >= 0) combo_->setCurrentIndex(at);
  else if (!ports.empty()) combo_->setCurrentIndex(0);
  else combo_->setCurrentIndex(-1);
}

void FrmComSet::ReShowComPortTimer_Timer() {
  std::vector<std::string> ports = Ports();
  if (ports == shown_) return;
  const QString current = combo_->currentText();
  // Judged against the old list, so it must come before shown_ is replaced: a device just
  // unplugged is still in the old list and does not count as typed.
  const bool typed = !current.isEmpty() && !Contains(shown_, current.toStdString());
  shown_ = std::move(ports);
  Fill(shown_, current);
  // A path being typed stays as it is; a device that went away gives way to the first one.
  if (typed && combo_->findText(current) < 0) combo_->setEditText(current);
}

void FrmComSet::accept() {
  const std::string path = combo_->currentText().trimmed().toStdString();
  Mod_basComm::CommPortNo = path;
  if (!path.empty()) {
    Notices notes;
    Mod_basComm::SavePortSetting(notes);
    UI::Show(notes);
    const std::vector<std::string> listed = PortLister ? PortLister() : std::vector<std::string>{};
    // The lister is asked again because shown_ also holds typed paths and the configured port; a
    // path the system does not report itself is remembered, and just once.
    if (!Contains(listed, path) && !Contains(TypedPorts, path)) TypedPorts.push_back(path);
  }
  timer_->stop();
  QDialog::accept();
}

// ---- Frm_Comm_Obj ----------------------------------------------------------------------

Frm_Comm_Obj::Frm_Comm_Obj(QWidget* parent) : QDialog(parent) {
  setObjectName("Frm_Comm_Obj");
  // These captions are the window's own, the same in every language.
  setWindowTitle("Read or Write Objects");
  auto* layout = new QVBoxLayout(this);
  const char* captions[2] = {"Digital Contact List", "Other Data"};
  for (int i = 0; i < 2; ++i) {
    boxes_[i] = new QCheckBox(captions[i], this);
    boxes_[i]->setObjectName(QString("CheckBox1_%1").arg(i));
    layout->addWidget(boxes_[i]);
  }
  QPushButton* ok = Button(this, "CommandOK", "&OK");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addLayout(SignalWidgets::RightRow({ok}));
  AppForms::PrepareDialog(this, "FrmRWObj");
  for (int i = 0; i < 2; ++i) boxes_[i]->setChecked(ModComm::CommObjSel[i] > 0);
}

void Frm_Comm_Obj::accept() {
  for (int i = 0; i < 2; ++i) ModComm::CommObjSel[i] = boxes_[i]->isChecked() ? 1 : 0;
  QDialog::accept();
}

// ---- FrmProgress -----------------------------------------------------------------------

FrmProgress::FrmProgress(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmProgress");
  setWindowTitle("read data from radio");
  setModal(true);
  bar_ = new QProgressBar(this);
  bar_->setObjectName("ProgressBar1");
  bar_->setRange(0, 100);
  bar_->setTextVisible(false);
  bar_->setMinimumWidth(360);
  label1_ = new QLabel(this);
  label1_->setObjectName("Label1");
  label2_ = new QLabel(this);
  label2_->setObjectName("Label2");
  label2_->setMinimumWidth(label2_->fontMetrics().horizontalAdvance("100%") + 4);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(bar_);
  // The step text ends just before the percentage.
  layout->addLayout(SignalWidgets::RightRow({label1_, label2_}));
  label3_ = new QLabel(this);
  label3_->setObjectName("Label3");
  layout->addWidget(label3_);
  cancel_ = Button(this, "CommandCancel", Lang::Text(90001));
  connect(cancel_, &QPushButton::clicked, this, &FrmProgress::reject);
  layout->addLayout(SignalWidgets::RightRow({cancel_}));
  // The window looks at the wait as often as the port lets the window run while it waits.
  waiting_ = new QTimer(this);
  waiting_->setObjectName("Timer_Waiting");
  waiting_->setInterval(Mod_basComm::kWaitSliceMs);
  connect(waiting_, &QTimer::timeout, this, [this] { ShowWaiting(); });
  timer_ = new QTimer(this);
  timer_->setObjectName("Timer_Comm");
  timer_->setSingleShot(true);
  timer_->setInterval(100);
  connect(timer_, &QTimer::timeout, this, [this] { Timer_Comm_Timer(); });

  AppForms::PrepareDialog(this, "FrmShowProgress");
  Log("加载进度条");
  // CommType must be set before this window is built, because the title is chosen once, here;
  // other kinds of transfer leave the title as it is.
  if (ModFun_Pro::CommType == ModFun_Pro::kReadCodeplug) setWindowTitle(Lang::Text(99100));
  else if (ModFun_Pro::CommType == ModFun_Pro::kWriteCodeplug) setWindowTitle(Lang::Text(99101));
  label1_->setText(Lang::Text(99104));
  bar_->setValue(0);
  label2_->setText("0%");
  bar_->setAccessibleName(label1_->text());
  bar_->setAccessibleDescription(label2_->text());
  shownValue_ = 0;
  g_progress = this;
}

FrmProgress::~FrmProgress() {
  if (g_progress == this) g_progress = nullptr;
  Mod_basComm::WhileWaiting = nullptr;
}

FrmProgress* FrmProgress::Current() { return g_progress; }

void FrmProgress::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // While a read waits for the radio, the window still answers (its Cancel, Escape).
  Mod_basComm::WhileWaiting = [] { QApplication::processEvents(QEventLoop::AllEvents, 5); };
  // The transfer starts from the timer, 100 ms later, rather than from here, so that the show
  // event can return and the window be drawn before the link code takes over the thread.
  timer_->start();
  waiting_->start();
}

// Picks the line under the bar, the first matching case winning: a cancel request, a repeated
// frame (one resend shows as 2/3), a wait in the online or identity step, then a long wait for a
// block. Without a match the text is empty, which clears the line once the reply has come.
void FrmProgress::ShowWaiting() {
  QString text;
  if (ModFun_Pro::CommType != ModFun_Pro::kNoTransfer) {
    if (Mod_basComm::TransferCancelled) {
      text = Lang::Text(99652);
    } else if (ModCommFun::CommWaiting && ModCommFun::CommResendCount > 0) {
      text = Lang::Text(99651) + QString(" %1/3").arg(ModCommFun::CommResendCount + 1);
    } else if (ModCommFun::CommWaiting && (ModFun_Pro::CommStep == ModFun_Pro::kStepOnline ||
                                          ModFun_Pro::CommStep == ModFun_Pro::kStepIdentity)) {
      text = Lang::Text(99650);
    } else if (ModCommFun::CommWaiting && WaitingLong()) {
      // A block's reply comes within milliseconds: a first wait this long is a silent radio,
      // said at once rather than only when the frame is sent again.
      text = Lang::Text(99650);
    }
  }
  if (label3_->text() != text) label3_->setText(text);
}

// Measures the wait by polling: the clock restarts when one of the four values differs from the
// last look, so it runs from the first look at a frame, not from its sending. A read time-out of
// 1500 ms gives a limit of 500 ms; 6000 ms would give 2000 and is capped at 1000.
bool FrmProgress::WaitingLong() {
  // The same frame is waited for as long as the step, the block and the count of its
  // sendings stay as they are.
  const std::array<long long, 4> now = {static_cast<long long>(ModFun_Pro::CommStep), ModCommSpeed::CommBlockAddr,
                                        ModCommFun::CommResendCount, shownValue_};
  // waitedFor_ begins as zeros, which the first look could equal; isValid() is false until the
  // first start(), so the clock gets going in that case too.
  if (now != waitedFor_ || !waitClock_.isValid()) {
    waitedFor_ = now;
    waitClock_.start();
  }
  return waitClock_.elapsed() >= std::min(kLongWaitMs, Mod_basComm::CommTimeouts().readConstantMs / 3);
}

void FrmProgress::SetProgressValue(int value) {
  value = std::clamp(value, 0, 100);
  // Drawn only when the whole percentage changes: a transfer reports every block.
  if (value == shownValue_) return;
  shownValue_ = value;
  bar_->setValue(value);
  label2_->setText(QString::number(value) + "%");
  // A screen reader hears the step and the percentage the window shows beside the bar.
  bar_->setAccessibleName(label1_->text());
  bar_->setAccessibleDescription(label2_->text());
}

int FrmProgress::Value() const { return bar_->value(); }

// Begins a step at 0 percent. The -1 lies outside the clamped range of 0 to 100, so the call after
// it is not skipped as unchanged even when the bar already stood at 0, and the new caption reaches
// the accessible name as well.
void FrmProgress::StepText(int text) {
  label1_->setText(Lang::Text(text));
  shownValue_ = -1;
  SetProgressValue(0);
}

void FrmProgress::ReadDataToWrite(bool done) { StepText(done ? 99104 : 99020); }
void FrmProgress::OrderDataToWrite(bool done) { StepText(done ? 99104 : 99021); }

// Blocks for the whole conversation, which runs within SendOnlineCommand. The view may have closed
// the window by the time that returns, hence the isVisible() test before done().
void FrmProgress::Timer_Comm_Timer() {
  Log("准备联机");
  timer_->stop();
  const ModFun_Pro::Transfer kind = ModFun_Pro::CommType;
  if (kind >= ModFun_Pro::kReadCodeplug && kind <= ModFun_Pro::kReadRadioInfo) ModCommFun::SendOnlineCommand();
  // Whatever happened, the window does not outlive the transfer it was shown for.
  if (isVisible() && ModFun_Pro::CommType == ModFun_Pro::kNoTransfer) done(QDialog::Accepted);
}

// Cancel, Escape and the close box all come here, the last through QDialog's close event. Closing
// at once during a transfer would take the window away from the call still running inside its
// timer, so it stays visible until the link code has given up.
void FrmProgress::reject() {
  if (ModFun_Pro::CommType == ModFun_Pro::kNoTransfer) {
    QDialog::reject();
    return;
  }
  // The transfer runs inside this window's timer: it sees the request at its next wait, ends
  // as failed and closes the window itself.
  Mod_basComm::TransferCancelled = true;
  ShowWaiting();
}

// ---- FrmPassWord -----------------------------------------------------------------------

FrmPassWord::FrmPassWord(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmPassWord");
  text_ = new QLineEdit(this);
  text_->setObjectName("Text1");
  text_->setMaxLength(4);
  text_->setEchoMode(QLineEdit::Password);
  QLabel* label = LayOneField(this, "Label1", text_, "CommandCancel");
  Mod_Font::SetFormFont(this);
  setWindowTitle(Lang::Text(3100));
  label->setText(Lang::Text(3101));
  ModPubFun::SetOkCancelCaption(this);
  // The previous entry is filled in and selected: OK repeats it, and the first key typed replaces
  // it whole.
  text_->setText(QString::fromStdString(ModPassWord::TypedPassword));
  text_->selectAll();
}

void FrmPassWord::accept() {
  const std::u16string typed = text_->text().toStdU16String();
  ModPassWord::TypedPassword = Utf::ToU8(ModShowFreFun::RTrimNul(std::u16string_view(typed)));
  QDialog::accept();
}

// ---- Frm_ShowLog -----------------------------------------------------------------------

Frm_ShowLog::Frm_ShowLog(QWidget* parent) : QDialog(parent) {
  setObjectName("Frm_ShowLog");
  setWindowTitle(Lang::Text(99690));
  combo_ = new QComboBox(this);
  combo_->setObjectName("Combo1");
  auto* label = new QLabel(Lang::Text(99691), this);
  label->setObjectName("Label1");
  label->setBuddy(combo_);
  list_ = new QListWidget(this);
  list_->setObjectName("List1");
  list_->setUniformItemSizes(true);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(SignalWidgets::LeftRow({label, combo_}));
  layout->addWidget(list_, 1);
  resize(640, 480);
  Mod_Font::SetFormFont(this);
  // 2500 lines give pages 0, 1 and 2, and an empty log still gets page 0.
  const int pages = Mod_Log::LogCount() / 1000;
  for (int p = 0; p <= pages; ++p) combo_->addItem(QString::number(p));
  connect(combo_, &QComboBox::currentIndexChanged, this, [this](int p) { ShowPage(p); });
  combo_->setCurrentIndex(0);
  // The first addItem made row 0 current before the signal was connected, so setCurrentIndex(0)
  // changes nothing and emits nothing; the first page has to be filled by hand.
  ShowPage(0);
}

// Reads the log length anew, so lines added since the window opened show up on the pages already
// listed. With 2500 lines, page 2 runs from 2000 to min(2999, 2499) = 2499; on an empty log `last`
// is -1 and the loop adds nothing.
void Frm_ShowLog::ShowPage(int page) {
  list_->clear();
  if (page < 0) return;
  const int32_t count = Mod_Log::LogCount();
  const int32_t first = page * 1000;
  const int32_t last = std::min(first + 999, count - 1);
  QStringList lines;
  for (int32_t n = first; n <= last; ++n)
    lines << QString::number(n) + "--" + QString::fromStdString(Mod_Log::LogLine(n));
  list_->addItems(lines);
}

// ---- installation ----------------------------------------------------------------------

namespace TransferWindows {

// g_view is static, so the pointers handed over stay valid after this returns. The password prompt
// is built anew for each request, with the active window as its parent, and answers true only
// after OK.
void Install(QWidget& main) {
  g_view.SetMain(&main);
  ModFun_Pro::InstallTransferView(&g_view);
  ModComm::InstallContactProgress(&g_view);
  ModPassWord::InstallPasswordWindow([] {
    FrmPassWord d(QApplication::activeWindow());
    return d.exec() == QDialog::Accepted;
  });
}

void Uninstall() {
  // Another view installed in the meantime is left in place; the contact progress and the password
  // prompt are removed in either case.
  if (&ModFun_Pro::View() == &g_view) ModFun_Pro::InstallTransferView(nullptr);
  ModComm::InstallContactProgress(nullptr);
  ModPassWord::InstallPasswordWindow(nullptr);
}

}  // namespace TransferWindows
