/*
 * Provides the windows that export lists to files, import them and show the conflicts of an
 * import. Export and import share ListExchangeForm, which has one button and one path box per list
 * type; the paths are copied to the handlers before a command that needs them and back after a
 * file has been chosen. Export is modal and closes when its handler reports success. Import is
 * modeless and goes through Run, which locks the form, holds the progress window application-modal
 * and then acts on the outcome: conflicts, refresh of the main window, closing.
 */
#include "app/frm_list_exchange.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTableView>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "app/forms.h"
#include "app/frm_main.h"
#include "app/progress_window.h"
#include "exchange/list_conflicts.h"
#include "exchange/list_import_run.h"
#include "link/progress.h"
#include "platform/ui.h"
#include "platform/ui_show.h"

namespace ListWindows {

namespace {

QString Utf8(const std::string& s) { return QString::fromStdString(s); }

// The progress window of a run is application-modal while the run goes on: the windows are
// still drawn and the questions of the run answered, but no second command starts. Its Cancel
// stops the run before anything is taken over.
class RunModality {
 public:
  // Looks for a progress window that is still hidden, because Qt applies a changed modality only
  // when a window is next shown. If there is none, progress_ stays null and the run goes on
  // without the modality or the Cancel offer.
  RunModality() {
    for (QWidget* w : QApplication::allWidgets())
      if (w->isWindow() && w->objectName() == "Frm_ShowProgress" && !w->isVisible()) {
        progress_ = dynamic_cast<Frm_ShowProgress*>(w);
        // The object name alone does not prove the type, so a widget of another class is passed
        // over.
        if (!progress_) continue;
        old_ = w->windowModality();
        w->setWindowModality(Qt::ApplicationModal);
        progress_->OfferCancel([] { Mod_List::CancelImport(); });
        break;
      }
  }
  ~RunModality() {
    // Every way out of a run closes the progress; this only makes sure of it.
    Mod_Progress::EndShow_Progress();
    // Replaces the handler set in the constructor by an empty one, so that a later use of the
    // window does not cancel an import. The QPointer covers a progress window destroyed during the
    // run.
    if (progress_) progress_->OfferCancel({});
    // The former modality is put back only on a hidden window, for the same reason that the
    // constructor picks a hidden one.
    if (progress_ && !progress_->isVisible()) progress_->setWindowModality(old_);
  }

 private:
  QPointer<Frm_ShowProgress> progress_;
  Qt::WindowModality old_ = Qt::NonModal;
};

}  // namespace

// ---- the shared form ---------------------------------------------------------------------

ListExchangeForm::ListExchangeForm(QWidget* parent, const char* formName, const char* helpTag,
                                   const char* buttonName, const char* runName, int captionText, int listText,
                                   int runText)
    : QDialog(parent) {
  setObjectName(formName);
  Tags::Set(this, helpTag);
  setWindowTitle(Lang::Text(captionText));

  auto* frame = new QWidget;
  frame->setObjectName("Frame1");
  auto* grid = new QGridLayout(frame);
  grid->setColumnStretch(1, 1);
  for (int i = 0; i < Mod_ListPort::ListTypeCount; ++i) {
    // Row, button, box and list type share the index i, which is also what the handlers receive
    // when a button is pressed.
    auto* b = new QPushButton(Lang::Text(Mod_ListPort::ListCaptionText(i)), frame);
    b->setObjectName(QString("%1_%2").arg(buttonName).arg(i));
    b->setAutoDefault(false);
    auto* t = new QLineEdit(frame);
    t->setObjectName(QString("TextBox1_%1").arg(i));
    // The file of the list its button names.
    t->setAccessibleName(b->text().remove(QRegularExpression("&(?!&)")));
    t->setMinimumWidth(360);
    grid->addWidget(b, i, 0);
    grid->addWidget(t, i, 1);
    buttons_[static_cast<std::size_t>(i)] = b;
    boxes_[static_cast<std::size_t>(i)] = t;
  }
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("VScroll1");
  scroll_->setWidget(frame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setFocusPolicy(Qt::NoFocus);

  Command_List = new QPushButton(Lang::Text(listText), this);
  Command_List->setObjectName("Command_List");
  Command_Run = new QPushButton(Lang::Text(runText), this);
  Command_Run->setObjectName(runName);
  Command_Close = new QPushButton(Lang::Text(29103), this);
  Command_Close->setObjectName("Command_Close");
  // Push buttons in a QDialog are auto-default unless told otherwise, and Return in a path box
  // would then press one of them.
  for (QPushButton* b : {Command_List, Command_Run, Command_Close}) b->setAutoDefault(false);
  connect(Command_Close, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command_List);
  buttons->addStretch(1);
  buttons->addWidget(Command_Run);
  buttons->addWidget(Command_Close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(scroll_, 1);
  layout->addLayout(buttons);

  AppForms::PrepareDialog(this);

  // As tall as every row needs, but never taller than the screen: the area scrolls instead.
  const QSize rows = frame->sizeHint();
  // Horizontal scrolling is off, so the width has to include the vertical bar; otherwise the bar
  // would cover part of the rows when it appears.
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const QMargins m = layout->contentsMargins();
  int height = rows.height() + 2 * scroll_->frameWidth() + layout->spacing() + Command_Run->sizeHint().height() +
               m.top() + m.bottom();
  if (const QScreen* s = parent ? parent->screen() : QApplication::primaryScreen()) {
    // Room for the window's frame and title bar.
    const int room = s->availableGeometry().height() - 64;
    // With 768 usable pixels room is 704: a wanted height of 900 becomes 704 and the rows scroll,
    // while 500 stays as it is.
    if (height > room) height = room;
  }
  resize(rows.width() + bar + 2 * scroll_->frameWidth() + m.left() + m.right(), height);
}

void ListExchangeForm::ToHandlers(PathBoxes& paths) const {
  // The loop runs over the handlers' array, so boxes_ needs at least as many entries. Paths are
  // passed on as UTF-8.
  for (std::size_t i = 0; i < paths.size(); ++i) paths[i] = boxes_[i]->text().toStdString();
}

void ListExchangeForm::FromHandlers(const PathBoxes& paths) {
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const QString text = Utf8(paths[i]);
    // Only boxes whose path changed are written, which keeps the cursor and undo history of the
    // others.
    if (boxes_[i]->text() != text) boxes_[i]->setText(text);
  }
}

void ListExchangeForm::ConnectListButtons(PathBoxes& paths, const std::function<void(int, Talk&)>& choose) {
  for (int i = 0; i < Mod_ListPort::ListTypeCount; ++i)
    connect(ListButton(i), &QPushButton::clicked, this, [this, &paths, choose, i] {
      // Paths typed by hand are saved first; without this, FromHandlers would overwrite them with
      // the handlers' older values. The lambda holds paths by reference, so the array must live as
      // long as the form, as the h_.TextBox1 of both callers does. choose is copied because the
      // parameter itself is gone by the time of a click.
      ToHandlers(paths);
      {
        // The inner block ends the talk before the boxes are refreshed.
        UI::ShownTalk<Talk> talk;
        choose(i, talk);
      }
      FromHandlers(paths);
    });
}

void ListExchangeForm::SetBusy(bool busy) {
  // Disabling the scroll area disables the path boxes and list buttons inside it too.
  scroll_->setEnabled(!busy);
  for (QPushButton* b : {Command_List, Command_Run, Command_Close}) b->setEnabled(!busy);
}

// ---- export --------------------------------------------------------------------------------

Frm_Export::Frm_Export(QWidget* parent)
    : ListExchangeForm(parent, "Frm_Export", "FrmExport", "Command1", "Command_Export", 29130, 29131, 29132) {
  ConnectListButtons(h_.TextBox1, [this](int i, Talk& talk) { h_.Command1_Click(i, talk); });
  // The dialog closes once what the export handed back has been read.
  const auto closeAfter = [this](bool (::Frm_Export::Handlers::*click)(Talk&)) {
    // Declared outside the block because it is still needed after the talk has ended.
    bool done = false;
    {
      UI::ShownTalk<Talk> talk;
      done = (h_.*click)(talk);
    }
    // On false the dialog stays open with its paths, ready for another try.
    if (done) accept();
  };
  connect(Command_Run, &QPushButton::clicked, this, [this, closeAfter] {
    ToHandlers(h_.TextBox1);
    // The leading :: is needed: inside ListWindows the plain name Frm_Export means this dialog
    // class, not the global scope that holds the handlers.
    closeAfter(&::Frm_Export::Handlers::Command_Export_Click);
  });
  connect(Command_List, &QPushButton::clicked, this,
          [closeAfter] { closeAfter(&::Frm_Export::Handlers::Command_List_Click); });
}

void Frm_Export::ShowModal(QWidget* parent) {
  Frm_Export dlg(parent);
  dlg.exec();
}

// ---- import --------------------------------------------------------------------------------

Frm_Import::Frm_Import(QWidget* parent)
    : StaysOpenWhileRunning(parent, "Frm_Import", "FrmImport", "CommandButton1", "Command_Import", 29100, 29101, 29102) {
  setModal(false);
  ConnectListButtons(h_.TextBox1, [this](int i, Talk&) { h_.CommandButton1_Click(i); });
  connect(Command_Run, &QPushButton::clicked, this, [this] {
    ToHandlers(h_.TextBox1);
    Run([this](Talk& talk) { return h_.Command_Import_Click(talk); });
  });
  connect(Command_List, &QPushButton::clicked, this,
          [this] { Run([this](Talk& talk) { return h_.Command_List_Click(talk); }); });
}

void Frm_Import::Run(const std::function<::Frm_Import::Outcome(Talk&)>& run) {
  // Events are still processed during a run, so a second call can arrive before the first has
  // returned.
  if (running_) return;
  running_ = true;
  SetBusy(true);
  ::Frm_Import::Outcome o;
  QPointer<Frm_Import> self(this);   // the event loop keeps turning while the files are read
  const QPointer<QWidget> main(parentWidget());   // the main window it was opened over
  {
    // Declared before talk and therefore destroyed after it: the progress window keeps its
    // modality until the talk has ended.
    RunModality modal;
    // What the run hands back is shown while the run still holds the windows.
    UI::ShownTalk<Talk> talk;
    o = run(talk);
  }
  // self is null once the dialog has been destroyed, and from then on no member may be touched.
  // This branch therefore uses only the locals o and main, which were set up outside the dialog
  // object.
  if (!self) {   // the dialog went while the files were read: the main window shows the data
    if (o.dataChanged)
      if (frmMain* w = frmMain::Of(main)) w->ShowListByData();
    return;
  }
  SetBusy(false);
  // Cleared before close() below, since the base class keeps the window open as long as a run is
  // in progress.
  running_ = false;
  // The viewer is modal, so the main window is refreshed and this form closed only after the
  // conflicts have been read.
  if (o.showConflicts) Frm_Conflict::ShowModal(this);
  if (o.dataChanged)
    if (frmMain* w = frmMain::Of(main)) w->ShowListByData();
  if (o.unload) close();
}

Frm_Import* Frm_Import::ShowModeless(QWidget* parent) {
  // Allows one import window at a time. Closing deletes the window, which turns this pointer null,
  // and the next call creates a new one. While one is open, it is brought to the front and the
  // parent argument has no effect.
  static QPointer<Frm_Import> open;
  if (!open) {
    open = new Frm_Import(parent);
    open->setAttribute(Qt::WA_DeleteOnClose);
  }
  open->show();
  open->raise();
  open->activateWindow();
  return open;
}

// ---- the conflict viewer ---------------------------------------------------------------------

namespace {

// Reads the global conflict list directly, without a copy and without announcing changes to the
// view, so the list should be complete before the viewer opens.
class ConflictModel final : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;
  int rowCount(const QModelIndex& parent) const override {
    // A table has no child rows, so a valid parent gets none.
    if (parent.isValid()) return 0;
    const auto held = static_cast<int32_t>(Mod_List_Conflict::ConflictMessages.size());
    // Takes the smaller of the counter and the number of messages held, and never less than 0. A
    // counter of 5 with 3 messages gives 3 rows, so data() cannot index past the end.
    return std::max(0, std::min(Mod_List_Conflict::ConflictCount, held));
  }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 1; }
  QVariant data(const QModelIndex& index, int role) const override {
    // The list is live, so the row is checked against the present count rather than the one the
    // view last saw.
    if (!index.isValid() || index.row() >= rowCount({})) return {};
    if (role == Qt::DisplayRole) return Utf8(Mod_List_Conflict::ConflictMessages[static_cast<std::size_t>(index.row())]);
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return {};
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o == Qt::Horizontal && section == 0 && role == Qt::DisplayRole) return Lang::Text(29211);
    // Sections count from 0, the shown row numbers from 1.
    if (o == Qt::Vertical && role == Qt::DisplayRole) return section + 1;
    return {};
  }
};

}  // namespace

Frm_Conflict::Frm_Conflict(QWidget* parent) : QDialog(parent) {
  setObjectName("Frm_Conflict");
  Tags::Set(this, "FrmConflict");
  setWindowTitle(Lang::Text(29210));
  grid_ = new QTableView(this);
  grid_->setObjectName("Grid1");
  // setModel does not take ownership; the view as parent is what deletes the model.
  grid_->setModel(new ConflictModel(grid_));
  grid_->horizontalHeader()->setStretchLastSection(true);
  // Row height follows the font: a font 16 pixels high gives rows of 22.
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  QHBoxLayout* buttons = AppForms::CloseRow(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
  AppForms::PrepareDialog(this);
  // Needs the button that CloseRow created above, as the caption is set on the window's
  // CommandClose.
  ModFunLang::SetCloseCaption(this);
  resize(640, 420);
}

void Frm_Conflict::ShowModal(QWidget* parent) {
  Frm_Conflict dlg(parent);
  dlg.exec();
}

// ---- the Tools menu ------------------------------------------------------------------------

void MnuToolIn_Click(QWidget* parent) {
  const UI::Answer a = UI::MsgBox(
      "CSV list files are exchanged between versions of this program only as far as their columns "
      "agree: a column that this version does not know is ignored, and a column that the file "
      "lacks keeps its default. Check the lists after the import.",
      UI::Buttons::OKCancel, UI::Icon::Information);
  // Any answer other than OK leaves without opening the import window.
  if (a != UI::Answer::OK) return;
  // Returns at once with the window left open, whereas the export command below returns only when
  // its dialog has closed.
  Frm_Import::ShowModeless(parent);
}

void MnuToolOut_Click(QWidget* parent) { Frm_Export::ShowModal(parent); }

}  // namespace ListWindows
