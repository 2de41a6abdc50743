/*
 * Turns what a person does in the shown list grid into list edits. One controller, a child of the
 * main window, filters the events of the grids and their viewports, and keys, menu entries and
 * toolbar moves all end in Mod_Batch calls that take a list kind and a row. Which list is meant is
 * read from Mod_Edit::CurListKind at the moment of the action, not remembered from when the menu
 * opened. Rows passed to the core count from 1, with 0 for no current row, while model rows count
 * from 0. After a change the grid is redrawn through the main window. Until Install has run, the
 * menu is null and the other functions do nothing.
 */
#include "app/grid_edit.h"

#include <QAbstractItemModel>
#include <algorithm>
#include <QAction>
#include <QContextMenuEvent>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>
#include <QWheelEvent>

#include "app/forms.h"
#include "app/frm_main.h"
#include "lists/list_clipboard.h"
#include "lists/list_kinds.h"
#include "lists/grid_labels.h"
#include "model/conversions.h"
#include "platform/ui_show.h"

namespace GridEdit {

namespace {

// Record counts, which are also the highest row numbers: channel 4000 is model row 3999.
constexpr int kChannelRows = 4000;
constexpr int kContactRows = 10000;

// Runs a list edit and shows what it refused, if anything. True when the edit was made.
bool Told(bool (*step)(int, int32_t, Notices&), int kind, int32_t row) {
  Notices notes;
  const bool done = step(kind, row, notes);
  // Notes are shown whether or not the step succeeded, and before the caller redraws.
  UI::Show(notes);
  return done;
}

// The name is both the action's object name and the key RunMenuEntry dispatches on, so the
// spellings must agree. The keys are caption text only; no shortcut is registered from them.
struct MenuEntry {
  const char* name;
  int text;
  const char* keys;
};
constexpr MenuEntry kEntries[] = {{"MnuLECopy", 29401, "Ctrl+C"},  {"MnuLECut", 29402, "Ctrl+X"},
                              {"MnuLEPaste", 29403, "Ctrl+V"}, {"MnuLEInsert", 29405, "Ctrl+I"},
                              {"MnuLEDelete", 29404, "Del"},   {"MnuLEup", 29406, "Ctrl+U"},
                              {"MnuLEDown", 29407, "Ctrl+D"}};

class Controller final : public QObject {
 public:
  explicit Controller(frmMain& w) : QObject(&w) {
    menu_ = new QMenu(&w);
    menu_->setObjectName("MnuListEdit");
    for (const MenuEntry& e : kEntries) {
      QAction* a = menu_->addAction(QString());
      a->setObjectName(e.name);
      // The name is captured by value, so one handler serves all entries and tells them apart by
      // it.
      connect(a, &QAction::triggered, this, [this, name = QString(e.name)] { RunMenuEntry(name); });
    }
    // The grids are made as they are first shown: each is watched from then on.
    w.WatchGrids(this, [this](QTableView* g) {
      // Both objects need the filter: key presses arrive at the grid, which holds the focus, while
      // wheel and mouse events arrive at its viewport.
      g->installEventFilter(this);
      g->viewport()->installEventFilter(this);
    });
  }

  QMenu* Menu() const { return menu_; }

  // The captions follow the language; the keys are shown beside them (the grid handles them).
  void Localize() {
    menu_->setTitle(Lang::Text(29400));
    for (const MenuEntry& e : kEntries)
      if (QAction* a = Entry(e.name)) a->setText(Lang::Text(e.text) + "\t" + e.keys);
  }

  // Gives null for a name that is not in kEntries. SetState uses the result unchecked, so an entry
  // renamed in the table must be renamed there too.
  QAction* Entry(const char* name) const {
    for (QAction* a : menu_->actions())
      if (a->objectName() == name) return a;
    return nullptr;
  }

  void SetState(int kind, int row) {
    // The captions are made anew each time the state is set, so a menu opened after a language
    // change is already in the new language.
    Localize();
    const Mod_Batch::ListEditMenuState s = Mod_Batch::GetListEditMenuState(kind, row);
    Entry("MnuLECopy")->setEnabled(s.copy);
    Entry("MnuLECut")->setEnabled(s.cut);
    Entry("MnuLEPaste")->setEnabled(s.paste);
    Entry("MnuLEInsert")->setEnabled(s.insert);
    Entry("MnuLEDelete")->setEnabled(s.del);
    Entry("MnuLEup")->setEnabled(s.up);
    Entry("MnuLEDown")->setEnabled(s.down);
  }

  int Kind() const { return Mod_Edit::CurListKind; }
  // Nothing is done for a main window that is going away (its grids send events while they
  // are destroyed).
  frmMain* Main() const { return frmMain::Of(static_cast<QWidget*>(parent())); }
  // Callers check Main() first, since it is used here without a test.
  QTableView* Shown() const { return Main()->Grid(Kind()); }
  // Model row 0 gives 1; an invalid index gives 0.
  int CurrentRow(QTableView* g) const { return g->currentIndex().isValid() ? g->currentIndex().row() + 1 : 0; }
  void Redraw(int kind) {
    if (Main()) Main()->ReShow_GridData(kind);
  }

  void RunMenuEntry(const QString& name) {
    const int k = Kind();
    if (!Main()) return;
    // The row is read when the entry is triggered. ContextMenu has made the clicked row current by
    // then, so the entry acts on that row.
    const int row = CurrentRow(Shown());
    if (name == "MnuLECopy") {
      Mod_Batch::CopyEntry(k, row);
    } else if (name == "MnuLECut") {
      if (Told(Mod_Batch::CutEntry, k, row)) Redraw(k);
    } else if (name == "MnuLEPaste") {
      if (Told(Mod_Batch::PasteEntry, k, row)) Redraw(k);
    } else if (name == "MnuLEInsert") {
      // Channels can't be inserted at the last row, 4000, while contacts are allowed up to and
      // including row 10000. Other kinds insert nothing.
      const bool may = (k == ListKinds::Channels && row < kChannelRows) || (k == ListKinds::Contacts && row <= kContactRows);
      if (may && Told(Mod_Batch::InsertEntry, k, row)) Redraw(k);
    } else if (name == "MnuLEDelete") {
      Mod_Batch::DeleteEntry(k, row);
      Redraw(k);
    } else if (name == "MnuLEup" || name == "MnuLEDown") {
      Mod_Batch::MoveEntryKeepingRefs(k, row, name == "MnuLEup" ? -1 : 1);
      Redraw(k);
    }
  }

  // Ctrl+A in the channel grid: channels 1 to 4000, so that Delete clears them all.
  void SelectAllChannels(QTableView* g) {
    QAbstractItemModel* m = g->model();
    // The current cell is set before the selection because setting it changes the selection too.
    // AllChannelsSelected also expects row 1 to be current.
    g->setCurrentIndex(m->index(0, 0));
    g->selectionModel()->select(QItemSelection(m->index(0, 0), m->index(kChannelRows - 1, m->columnCount() - 1)),
                                QItemSelectionModel::ClearAndSelect);
  }

  // Recognises the selection SelectAllChannels makes by its current row and its two end rows; the
  // rows between are not looked at.
  bool AllChannelsSelected(QTableView* g) const {
    return CurrentRow(g) == 1 && g->selectionModel()->isRowSelected(0, QModelIndex()) &&
           g->selectionModel()->isRowSelected(kChannelRows - 1, QModelIndex());
  }

  // True means the key is used up and the grid never sees it; false leaves it to the grid.
  bool Key(int k, QTableView* g, QKeyEvent* e) {
    const int row = CurrentRow(g);
    // Only these three modifiers count, so a key from the numeric keypad, which carries a modifier
    // of its own, is treated like its twin.
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    // Each path in this branch returns, so Ctrl+Delete ends in the default and deletes nothing.
    // Ctrl with Shift or Alt does not enter here.
    if (mods == Qt::ControlModifier) {
      switch (e->key()) {
        case Qt::Key_C: Mod_Batch::CopyEntry(k, row); return true;
        case Qt::Key_V: if (Told(Mod_Batch::PasteEntry, k, row)) Redraw(k); return true;
        case Qt::Key_X: if (Told(Mod_Batch::CutEntry, k, row)) Redraw(k); return true;
        case Qt::Key_I:
          if (k == ListKinds::Channels && row >= 1 && row < kChannelRows && Told(Mod_Batch::InsertEntry, k, row)) Redraw(k);
          return true;
        case Qt::Key_A:
          if (k == ListKinds::Channels && row >= 1 && row < kChannelRows) SelectAllChannels(g);
          return true;
        case Qt::Key_U:
        case Qt::Key_D:
          Mod_Batch::MoveEntryKeepingRefs(k, row, e->key() == Qt::Key_U ? -1 : 1);
          Redraw(k);
          return true;
        // The press of Ctrl itself also arrives as a key and goes on to the grid.
        case Qt::Key_Control:
        // The grid's own moves: first and last cell, page and cell steps.
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
          return false;
        default:
          return true;  // no other Ctrl key does anything in a list
      }
    }
    if (e->key() == Qt::Key_F2 && mods == Qt::NoModifier) {
      // The usual key to edit a cell: the row's editor, as Enter and a double click open it.
      if (row > 0) emit g->doubleClicked(g->currentIndex());
      return true;
    }
    if (e->key() == Qt::Key_Delete) {
      if (k == ListKinds::Channels && AllChannelsSelected(g)) {
        // Entries are cleared one at a time, but the grid is redrawn once, after the loop.
        for (int n = 1; n <= kChannelRows; ++n) Mod_Batch::DeleteEntry(k, n);
      } else {
        Mod_Batch::DeleteEntry(k, row);
      }
      Redraw(k);
      return true;
    }
    return false;
  }

  bool Wheel(QTableView* g, QWheelEvent* e) {
    if (e->modifiers() != Qt::NoModifier || e->buttons() != Qt::NoButton || e->angleDelta().x() != 0) return false;
    const int delta = e->angleDelta().y();
    // 120 units are one notch of an ordinary wheel. Finer or larger steps, such as a touchpad's,
    // are left to the grid's own scrolling.
    if (delta != 120 && delta != -120) return false;
    // One notch moves the current row by one, as the arrow keys would.
    const QModelIndex cur = g->currentIndex();
    const int row = cur.isValid() ? cur.row() : 0;
    // The ends hold: from row 0 a notch up gives -1, clamped to 0, and with 4000 rows a notch down
    // from 3999 stays at 3999.
    const int to = std::clamp(row + (delta > 0 ? -1 : 1), 0, g->model()->rowCount() - 1);
    const QModelIndex next = g->model()->index(to, cur.isValid() ? cur.column() : 0);
    g->setCurrentIndex(next);
    g->scrollTo(next);
    return true;
  }

  bool ContextMenu(QTableView* g, QContextMenuEvent* e) {
    QPoint at = e->pos();
    QModelIndex index;
    if (e->reason() == QContextMenuEvent::Mouse) {
      // The event may come from the grid or from its viewport, whose local positions differ, so
      // the cell is looked up from the global position.
      const QPoint inViewport = g->viewport()->mapFromGlobal(e->globalPos());
      index = g->indexAt(inViewport);
      at = e->globalPos();
    } else {
      // Opened from the keyboard, the menu belongs to the current cell and appears at its centre.
      index = g->currentIndex();
      at = g->viewport()->mapToGlobal(g->visualRect(index).center());
    }
    // Only over a record row; the header shows nothing.
    if (!index.isValid()) return true;
    g->setFocus(Qt::MouseFocusReason);
    g->setCurrentIndex(index);
    SetState(Kind(), index.row() + 1);
    // popup returns at once; the chosen entry runs later through RunMenuEntry.
    menu_->popup(at);
    return true;
  }

  // All grids made so far share this filter, but only the one of the current kind is handled; a
  // kind outside the list range passes everything through.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const int k = Kind();
    if (!Main() || k < 0 || k >= ListKinds::Count) return false;
    QTableView* g = Main()->Grid(k);
    if (watched != g && watched != g->viewport()) return false;
    switch (event->type()) {
      // Keys are taken from the grid alone, wheel and menu events from either object.
      case QEvent::KeyPress: return watched == g && Key(k, g, static_cast<QKeyEvent*>(event));
      case QEvent::Wheel: return Wheel(g, static_cast<QWheelEvent*>(event));
      case QEvent::ContextMenu: return ContextMenu(g, static_cast<QContextMenuEvent*>(event));
      default: return false;
    }
  }

  bool Move(int direction) {
    const int k = Kind();
    if (!Main()) return false;
    if (k != ListKinds::Channels && k != ListKinds::Zones && k != ListKinds::RoamChannels) return false;
    QTableView* g = Shown();
    const int row = CurrentRow(g);
    // The core answers with the row where the entry now stands; the same row means it did not
    // move. Moving row 5 down gives 6, which is model row 5 below.
    const int to = Mod_Batch::MoveEntryKeepingRefs(k, row, static_cast<int16_t>(direction));
    if (to == row) return false;
    Redraw(k);
    QAbstractItemModel* m = g->model();
    // The column stays as it was; without a current cell it would be -1, so it becomes 0.
    const QModelIndex next = m->index(to - 1, std::max(g->currentIndex().column(), 0));
    g->setCurrentIndex(next);
    g->selectionModel()->select(QItemSelection(m->index(to - 1, 0), m->index(to - 1, m->columnCount() - 1)),
                                QItemSelectionModel::ClearAndSelect);
    // The moved row ends up near the middle of the visible rows when it had left them.
    if (!g->viewport()->rect().contains(g->visualRect(next))) g->scrollTo(next, QAbstractItemView::PositionAtCenter);
    return true;
  }

 private:
  QMenu* menu_ = nullptr;
};

Controller* g_controller = nullptr;

}  // namespace

// The main window owns the controller and deletes it with its other children. The pointer is
// cleared at that moment, so later calls find null instead of a dead object.
void Install(frmMain& w) {
  g_controller = new Controller(w);
  QObject::connect(g_controller, &QObject::destroyed, [] { g_controller = nullptr; });
  // The commands go through the free functions, which test the pointer on each call, and so hold
  // no controller of their own.
  w.SetCommand("T_Up", [] { MoveRowUp(); });
  w.SetCommand("T_Down", [] { MoveRowDown(); });
}

QMenu* ListEditMenu() { return g_controller ? g_controller->Menu() : nullptr; }

void SetListEditMenuState(int kind, int row) {
  if (g_controller) g_controller->SetState(kind, row);
}

bool MoveRowUp() { return g_controller && g_controller->Move(-1); }
bool MoveRowDown() { return g_controller && g_controller->Move(1); }

}  // namespace GridEdit
