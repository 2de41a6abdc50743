// Every dialog of the program can be destroyed while it is shown (the main window closing
// under it, a parent going away) and after it was closed, whatever holds the focus: its
// grids, lists and handlers go before what they show. While a view lives it may ask its model for anything (a view being
// hidden lays itself out again) and must get what it showed. Under the address sanitizer a
// read of what is already gone fails here, or reads the fill of freed memory.
#include "dialog_factories.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <map>
#include <memory>

#include "../app/app_fixture.h"
#include "app/radio_commands.h"
#include "app/tool_commands.h"
#include "support/lcid_guard.h"

namespace {

// What a view shows of its model: the column titles and the first rows.
QStringList Shown(const QAbstractItemView* view) {
  QStringList out;
  const QAbstractItemModel* m = view->model();
  if (!m) return out;
  const int rows = m->rowCount(view->rootIndex()), cols = m->columnCount(view->rootIndex());
  for (int c = 0; c < cols; ++c) out << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  for (int r = 0; r < std::min(rows, 3); ++r) {
    out << m->headerData(r, Qt::Vertical, Qt::DisplayRole).toString();
    for (int c = 0; c < cols; ++c) out << m->data(m->index(r, c, view->rootIndex()), Qt::DisplayRole).toString();
  }
  return out;
}

// Reads what each view shows again when the view is hidden, as a view laying itself out
// would: the same as it showed before, read from what still lives.
class ReadOnHide final : public QObject {
 public:
  explicit ReadOnHide(QDialog* d) {
    for (QAbstractItemView* v : d->findChildren<QAbstractItemView*>())
      if (v->isVisible()) {
        before_[v] = Shown(v);
        v->installEventFilter(this);
      }
  }
  int reads = 0;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* view = qobject_cast<QAbstractItemView*>(o);
    if (e->type() != QEvent::Hide || !view || !before_.count(view)) return false;
    EXPECT_EQ(Shown(view).join(" | ").toStdString(), before_[view].join(" | ").toStdString())
        << view->objectName().toStdString() << " reads something else while it is hidden";
    before_.erase(view);
    ++reads;
    return false;
  }

 private:
  std::map<const QAbstractItemView*, QStringList> before_;
};

// Where the focus is when the dialog goes: in a grid or list (on its first row), in a text
// box, in a list box.
struct FocusPlace {
  const char* what;
  std::function<QWidget*(QDialog*)> pick;
};

// The last shown control of a kind: made last, it goes after the others, which a dialog that
// still heard its focus leave would find gone.
template <class W>
QWidget* LastShown(QDialog* d, const std::function<bool(W*)>& fits = {}) {
  QWidget* last = nullptr;
  for (W* w : d->findChildren<W*>())
    if (w->isVisible() && w->isEnabled() && w->window() == d && (!fits || fits(w))) last = w;
  return last;
}

// Brings up the tab pages a widget lies on, as a person clicking their tabs.
void Reveal(QWidget* w, QDialog* d) {
  for (QWidget* p = w; p && p != d; p = p->parentWidget()) {
    auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget());
    if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr) tabs->setCurrentWidget(p);
  }
  QCoreApplication::processEvents();
}

const FocusPlace kFocusPlaces[] = {
    {"a grid",
     [](QDialog* d) -> QWidget* {
       for (QAbstractItemView* v : d->findChildren<QAbstractItemView*>()) {
         if (v->window() != d || !v->model() || v->model()->rowCount(v->rootIndex()) == 0) continue;
         Reveal(v, d);
         if (!v->isVisible() || !v->isEnabled()) continue;
         v->setCurrentIndex(v->model()->index(0, 0, v->rootIndex()));
         return v;
       }
       return nullptr;
     }},
    {"a text box", [](QDialog* d) { return LastShown<QLineEdit>(d, [](QLineEdit* e) { return !e->isReadOnly(); }); }},
    {"a list box", [](QDialog* d) { return LastShown<QComboBox>(d); }},
};

class DialogLifetime : public AppTest::WindowTest {};

TEST_F(DialogLifetime, EveryDialogIsDestroyedWhileShown) {
  // In Russian: its texts are long in bytes, so the texts a dialog's rules hold lie on the
  // heap, where the sanitizer sees a read after they are gone.
  TestSupport::LCIDGuard lcid("419");
  std::unique_ptr<frmMain> w = AppTest::StartMainWindow();
  RadioCommands::Register(*w);
  ToolCommands::Register(*w);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  // Every feature switched on: the dialogs build and show all their optional parts.
  Mod_Extended::ExtendedFlags.fill(1);

  int viewsRead = 0;
  for (const DialogFactories::Entry& entry : DialogFactories::Every())
    for (const FocusPlace& place : kFocusPlaces)
      for (const bool closedFirst : {false, true}) {
        SCOPED_TRACE(entry.what + ", the focus in " + place.what + (closedFirst ? ", closed first" : ", shown"));
        QPointer<QDialog> d = entry.make(w.get());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->objectName().toStdString(), entry.name.toStdString());
        std::unique_ptr<ReadOnHide> reader;
        // The dialog up and active, the focus on the control of that kind (false: none).
        const auto arrange = [&] {
          d->activateWindow();
          EXPECT_TRUE(QTest::qWaitForWindowActive(d.data()));
          QWidget* focus = place.pick(d.data());
          if (!focus) return false;
          focus->setFocus(Qt::MouseFocusReason);
          QCoreApplication::processEvents();
          reader = std::make_unique<ReadOnHide>(d.data());
          return true;
        };
        bool arranged = false;
        if (closedFirst) {
          // Run by its opener and closed: destroyed as exec() returns, the focus still on it.
          QTimer::singleShot(0, d.data(), [&] {
            arranged = arrange();
            d->reject();
            // A window whose Escape waits for its step (the progress window with nothing to
            // cancel) is closed by its owner when the step ends.
            if (d && d->isVisible()) d->done(QDialog::Rejected);
          });
          d->exec();
        } else {
          d->show();
          arranged = arrange();
          ASSERT_TRUE(d->isVisible());
        }
        delete d.data();
        EXPECT_TRUE(d.isNull());
        if (!arranged) continue;  // nothing of that kind in this dialog
        viewsRead += reader->reads;
        QCoreApplication::processEvents();
      }
  // The grids were there to be read.
  EXPECT_GT(viewsRead, 0);
  // The main window is still whole after them.
  EXPECT_TRUE(w->isVisible());
}

}  // namespace
