#include "aprs/frm_x_aprs.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "aprs/core/aprs_info_file.h"
#include "editors/editor_hooks.h"
#include "editors/signal_widgets.h"
#include "link/serial_port.h"
#include "link/transfer.h"
#include "link/transfer_view.h"
#include "model/lang.h"
#include "platform/ui.h"
#include "platform/ui_show.h"

using SignalWidgets::Q;

namespace {
std::string T(int n) { return ModFunLang::GetLangText(n, "OTHER"); }
// Twips to pixels at the usual 15 twips a pixel.
int Px(int twips) { return twips / 15; }
constexpr const char* kDatFilter = "data file|*.dat";  // the file dialog matches both cases
constexpr const char* kCsvFilter = " (*.CSV)|*.CSV";

// Asks for a file with `d` and runs `step` on it (a cancel stays silent); a failing step is
// told with the file and the reason. Whether the step ran and succeeded.
bool OnChosenFile(const UI::FileDialog& d, const std::function<bool(const std::string&, std::string*)>& step) {
  const auto path = UI::Current().ChooseFile(d);
  if (!path) return false;
  std::string why;
  if (step(*path, &why)) return true;
  UI::MsgBox(T(99113) + "\n" + *path + ": " + why);
  return false;
}
}  // namespace

// One grid: the title row is the header, the rows below are asked for as they are drawn.
class frm_x_aprs::TellView final : public ModFun_Pro::TransferView {
 public:
  void Tell(const Notice& note) override { UI::Show(Notices{note}); }
  UI::Answer Ask(const Notice& question, UI::Buttons buttons) override { return UI::Ask(question, buttons); }
};

class frm_x_aprs::Model final : public QAbstractTableModel {
 public:
  Model(const AprsGrids::Grids& grids, int grid, QObject* parent)
      : QAbstractTableModel(parent), grids_(grids), grid_(grid) {}
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : grids_.Rows(grid_) - 1; }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : grids_.Columns(grid_); }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole) return {};
    return Q(grids_.Cell(grid_, index.row() + 1, index.column()));
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o != Qt::Horizontal) return {};
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole) return {};
    return Q(grids_.Cell(grid_, 0, section));
  }
  void Reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  const AprsGrids::Grids& grids_;
  int grid_;
};

frm_x_aprs::frm_x_aprs(QWidget* parent) : OwningDialog(parent) {
  setObjectName("frm_x_aprs");
  auto* root = new QVBoxLayout(this);
  tab_ = new QTabWidget;
  tab_->setObjectName("SSTTab0");
  for (int g = 0; g < 3; ++g) {
    auto* v = new QTableView;
    v->setObjectName(QString("MSHFlexGrid1_%1").arg(g));
    models_[static_cast<std::size_t>(g)] = new Model(ed_, g, v);
    v->setModel(models_[static_cast<std::size_t>(g)]);
    v->verticalHeader()->hide();
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->verticalHeader()->setDefaultSectionSize(v->fontMetrics().height() + 6);
    v->horizontalHeader()->setMinimumHeight(Px(500));
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setWordWrap(false);
    v->setTabKeyNavigation(false);
    views_[static_cast<std::size_t>(g)] = v;
    tab_->addTab(v, QString());
  }
  root->addWidget(tab_, 1);
  auto* buttons = new QHBoxLayout;
  auto button = [&](const char* name) {
    auto* b = new QPushButton;
    b->setObjectName(name);
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  buttons->addStretch(1);
  download_ = button("cmdCommand1");
  save_ = button("cmdSave");
  load_ = button("cmdLoad");
  quit_ = button("cmdQuit");
  export_ = button("cmdCommand2");
  buttons->addStretch(1);
  root->addLayout(buttons);
  // The form's tab order: download, the tabs, save, load, quit, the grids, export.
  QWidget* chain[] = {download_, tab_->findChild<QTabBar*>(), save_, load_, quit_, views_[0], views_[1], export_, views_[2]};
  for (std::size_t k = 1; k < std::size(chain); ++k) setTabOrder(chain[k - 1], chain[k]);

  timer_ = new QTimer(this);
  timer_->setObjectName("Timer_Comm");
  timer_->setSingleShot(true);
  timer_->setInterval(100);
  connect(timer_, &QTimer::timeout, this, &frm_x_aprs::Timer_Comm_Timer);
  connect(download_, &QPushButton::clicked, this, &frm_x_aprs::cmdCommand1_Click);
  connect(save_, &QPushButton::clicked, this, &frm_x_aprs::cmdSave_Click);
  connect(load_, &QPushButton::clicked, this, &frm_x_aprs::cmdLoad_Click);
  connect(export_, &QPushButton::clicked, this, &frm_x_aprs::cmdCommand2_Click);
  connect(quit_, &QPushButton::clicked, this, &frm_x_aprs::reject);

  EditorHooks::Prepare(this, "APRS Information Manager");
  InitShowByLanguage();
  // Every opening starts empty.
  ModAprs::ClearAprsLists();
  initgrid();
  ModCommFun::SetAprsGridHook([this] { initgrid(); });
  tellView_ = std::make_unique<TellView>();
  if (ModFun_Pro::TransferView* before = ModFun_Pro::InstallTransferView(tellView_.get()))
    ModFun_Pro::InstallTransferView(before);
  else
    ownsView_ = true;
  resize(Px(12120), Px(7125));
  download_->setFocus();  // first in the form's tab order
}

frm_x_aprs::~frm_x_aprs() {
  ModCommFun::SetAprsGridHook(nullptr);
  Mod_basComm::CloseComm();
  if (ownsView_ && &ModFun_Pro::View() == tellView_.get()) ModFun_Pro::InstallTransferView(nullptr);
}

void frm_x_aprs::InitShowByLanguage() {
  setWindowTitle(Q(T(31000)));
  tab_->setTabText(0, Q(T(31001)));
  tab_->setTabText(1, Q(T(31026)));
  tab_->setTabText(2, Q(T(31002)));
  download_->setText(Q(T(31003)));
  save_->setText(Q(T(31004)));
  load_->setText(Q(T(31005)));
  quit_->setText(Q(T(31006)));
  export_->setText(QString::fromStdString(ModFunLang::GetLangText(3201, "OTHER")));
}

void frm_x_aprs::initgrid() {
  ed_.Build();
  for (int g = 0; g < 3; ++g) {
    QTableView* v = views_[static_cast<std::size_t>(g)];
    v->setUpdatesEnabled(false);
    models_[static_cast<std::size_t>(g)]->Reset();
    // A column is at least as wide as its title in the language shown ("Geschwindigkeit").
    const QFontMetrics fm = v->horizontalHeader()->fontMetrics();
    for (int c = 0; c < ed_.Columns(g); ++c) {
      const QString title = v->model()->headerData(c, Qt::Horizontal).toString();
      v->setColumnWidth(c, std::max(Px(AprsGrids::Grids::ColumnWidth(g, c)), fm.horizontalAdvance(title) + 16));
    }
    v->setUpdatesEnabled(true);
  }
}

void frm_x_aprs::SetBusy(bool busy) {
  downloading_ = busy;
  for (QPushButton* b : {download_, save_, load_, export_}) b->setEnabled(!busy);
}

void frm_x_aprs::cmdCommand1_Click() {
  ModFun_Pro::CommType = ModFun_Pro::kReadCodeplug;
  if (!ModCommFun::OpenAprsCommPort()) {
    ModFun_Pro::CommType = ModFun_Pro::kNoTransfer;
    return;
  }
  SetBusy(true);
  timer_->start();
}

void frm_x_aprs::Timer_Comm_Timer() {
  timer_->stop();
  // The working state starts afresh; the lists on screen stay until the download has all of
  // its data, which replaces them whole.
  ModCommFun::ResetAprsDownload();
  if (ModFun_Pro::CommType == ModFun_Pro::kReadCodeplug && !closing_) {
    ModCommFun::AprsMode = true;
    ModCommFun::SendAprsOnlineCommand();
  } else {
    Mod_basComm::CloseComm();
  }
  SetBusy(false);
  // A close asked for meanwhile takes effect now that the download's loop has returned.
  if (closing_) QDialog::reject();
}

void frm_x_aprs::cmdSave_Click() {
  UI::FileDialog d;
  d.save = true;
  d.confirmOverwrite = false;  // an existing file is simply replaced
  d.filter = kDatFilter;
  d.title = T(31004);
  if (OnChosenFile(d, [](const std::string& path, std::string* why) { return AprsInfoFile::Save(path, why); }))
    UI::MsgBox("Save File OK");
}

void frm_x_aprs::cmdLoad_Click() {
  UI::FileDialog d;
  d.filter = kDatFilter;
  d.title = T(31005);
  if (OnChosenFile(d, [](const std::string& path, std::string* why) { return AprsInfoFile::Load(path, why); }))
    initgrid();
}

void frm_x_aprs::cmdCommand2_Click() {
  UI::FileDialog d;
  d.save = true;
  d.filter = kCsvFilter;
  d.title = "Export";
  OnChosenFile(d, [this](const std::string& path, std::string* why) { return AprsGrids::ExportCsv(ed_, path, why); });
}

void frm_x_aprs::reject() {
  // Closing ends a running download by closing its port; the dialog goes once the download's
  // loop (inside the timer event) has returned.
  Mod_basComm::CloseComm();
  if (downloading_ && timer_->isActive() == false) {
    closing_ = true;
    return;
  }
  timer_->stop();
  QDialog::reject();
}

void frm_x_aprs::closeEvent(QCloseEvent* e) {
  e->ignore();
  reject();
}

void frm_x_aprs::ShowModal(QWidget* parent) {
  frm_x_aprs dialog(parent);
  dialog.exec();
}
