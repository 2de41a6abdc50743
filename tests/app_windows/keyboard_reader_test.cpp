// The program used by keyboard alone and with a screen reader: every dialog names each control
// Tab reaches; Tab stops only on controls and brings each into sight where the dialog
// scrolls; Ctrl+Tab turns the 2-tone editor's pages from the start; OK of a record editor has
// an access key; Shift+F10 opens a grid's menu; a grid's current cell is drawn with a bold
// frame and told to the reader.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <memory>

#include "../app/app_fixture.h"
#include "accessible_check.h"
#include "app/grid_edit.h"
#include "app/radio_commands.h"
#include "app/tool_commands.h"
#include "dialog_factories.h"
#include "support/lcid_guard.h"

namespace {

class KeyboardAndReader : public AppTest::WindowTest {
 protected:
  void Start() {
    w_ = AppTest::StartMainWindow();
    RadioCommands::Register(*w_);
    ToolCommands::Register(*w_);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w_.get()));
  }

  // The dialog of the table, shown and active: the window keys go to (Qt's wait for an active
  // window is content with the main window active, the dialog's owner, and an access key
  // pressed then finds the dialog's buttons in a window that is not the active one).
  QDialog* Show(const DialogFactories::Entry& entry) {
    QDialog* d = entry.make(w_.get());
    d->show();
    d->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; })) << entry.what;
    return d;
  }

  static QString Named(const QWidget* w) {
    return w ? QString("%1 (%2)").arg(w->objectName(), w->metaObject()->className()) : QString("nothing");
  }

  std::unique_ptr<frmMain> w_;
};

// Every dialog, with every optional part shown, in languages of short and of long texts.
TEST_F(KeyboardAndReader, EveryDialogNamesEachControlTabReaches) {
  for (const char* lcid : {"409", "419", "804"}) {
    TestSupport::LCIDGuard language(lcid);
    Start();
    Mod_Extended::ExtendedFlags.fill(1);
    for (const DialogFactories::Entry& entry : DialogFactories::Every()) {
      QPointer<QDialog> d = Show(entry);
      const QStringList unnamed = AccessibleCheck::Unnamed(d.data());
      EXPECT_TRUE(unnamed.isEmpty()) << lcid << " " << entry.what << ": " << unnamed.join(", ").toStdString();
      delete d.data();
    }
    w_.reset();
  }
}

// Tab goes round each dialog, made as low as a small screen leaves it: every stop is a control the reader can name, lying whole in the
// visible part of the scroll area that holds it, whichever way the focus came there (from the
// control before it, round from the buttons below the scrolled part).
TEST_F(KeyboardAndReader, TabStopsOnlyOnNamedControlsAndBringsEachIntoSight) {
  Start();
  int scrolledStops = 0;
  for (const DialogFactories::Entry& entry : DialogFactories::Every()) {
    QPointer<QDialog> d = Show(entry);
    // As low as a small screen leaves it: the dialogs that scroll then scroll.
    d->resize(d->width(), std::min(d->height(), 360));
    QCoreApplication::processEvents();
    QWidget* first = QApplication::focusWidget();
    if (!first || first->window() != d) {  // a window of nothing to reach (the progress bars)
      delete d.data();
      continue;
    }
    QWidget* at = first;
    // Twice round: the second time the focus comes to the first controls from the last.
    int rounds = 0;
    for (int step = 0; step < 400 && rounds < 2 && d->isVisible(); ++step) {
      QTest::keyClick(at, Qt::Key_Tab);
      QWidget* now = QApplication::focusWidget();
      ASSERT_NE(now, nullptr) << entry.what;
      if (now->window() != d) break;  // a message box about what was typed
      if (now == first) ++rounds;
      if (!AccessibleCheck::Inner(now)) {
        EXPECT_FALSE(AccessibleCheck::SpokenName(now).isEmpty()) << entry.what << ": Tab stops on " << Named(now).toStdString();
      }
      for (QWidget* p = now->parentWidget(); p && p != d; p = p->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(p);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(now)) continue;
        const QRect shown = area->viewport()->rect();
        const QRect control(now->mapTo(area->viewport(), QPoint(0, 0)), now->size());
        if (area->widget()->height() > shown.height() || area->widget()->width() > shown.width()) {
          ++scrolledStops;
        }
        // Whole, or as much of it as the view has room for.
        const QRect seen = shown & control;
        EXPECT_TRUE(seen.height() >= std::min(control.height(), shown.height()) &&
                    seen.width() >= std::min(control.width(), shown.width()))
            << entry.what << ": " << Named(now).toStdString() << " at " << control.y() << " of a view "
            << shown.height() << " high";
      }
      at = now;
    }
    delete d.data();
  }
  // Some dialogs scrolled (so the rule above was tried).
  EXPECT_GT(scrolledStops, 0);
}

TEST_F(KeyboardAndReader, CtrlTabTurnsTheTwoTonePagesFromTheStart) {
  Start();
  for (const DialogFactories::Entry& entry : DialogFactories::Every()) {
    if (entry.name != "Frm2Tone") continue;
    QPointer<QDialog> d = Show(entry);
    auto* tabs = d->findChild<QTabWidget*>("SSTab1");
    ASSERT_NE(tabs, nullptr);
    const int was = tabs->currentIndex();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_NE(tabs->currentIndex(), was) << "focus on " << Named(QApplication::focusWidget()).toStdString();
    delete d.data();
    return;
  }
  FAIL() << "no 2-tone editor in the table";
}

// OK of the channel editor and of the other record editors is pressed by its access key.
TEST_F(KeyboardAndReader, RecordEditorsTakeOkByItsAccessKey) {
  Start();
  int editors = 0;
  for (const DialogFactories::Entry& entry : DialogFactories::Every()) {
    QPointer<QDialog> d = Show(entry);
    auto* ok = d->findChild<QPushButton*>("CommandOK");
    if (!d->findChild<QPushButton*>("Command_Next") || !ok) {
      delete d.data();
      continue;
    }
    ++editors;
    const QString text = ok->text();
    const int amp = static_cast<int>(text.indexOf('&'));
    ASSERT_GE(amp, 0) << entry.what << ": \"" << text.toStdString() << "\"";
    const auto key = static_cast<Qt::Key>(QKeySequence::mnemonic(text)[0].key());
    // Pressed, whatever the editor then makes of the record (an empty one is refused).
    QSignalSpy pressed(ok, &QPushButton::clicked);
    QTest::keyClick(d.data(), key, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pressed.count() >= 1; }))
        << entry.what << ": \"" << text.toStdString() << "\", the focus on " << Named(QApplication::focusWidget()).toStdString()
        << " pressed " << pressed.count();
    delete d.data();
  }
  EXPECT_GT(editors, 5);
}

// Shift+F10 opens the list menu over the current row, as the Menu key does.
TEST_F(KeyboardAndReader, ShiftF10OpensTheGridsMenu) {
  Start();
  w_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w_.get()));
  w_->ShowGrid(0);
  QTableView* g = w_->Grid(0);
  g->setFocus();
  g->setCurrentIndex(g->model()->index(2, 1));
  QMenu* menu = GridEdit::ListEditMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_FALSE(menu->isVisible());
  QTest::keyClick(g, Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
  EXPECT_EQ(g->currentIndex().row(), 2);
  menu->close();
}

// A grid and the tree have names; a grid's description says its current cell and follows it;
// the current cell wears a dark frame.
TEST_F(KeyboardAndReader, GridsTellTheirCurrentCell) {
  Start();
  w_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w_.get()));
  EXPECT_FALSE(AccessibleCheck::SpokenName(w_->Tree()).isEmpty());
  w_->ShowGrid(0);
  QTableView* g = w_->Grid(0);
  EXPECT_FALSE(AccessibleCheck::SpokenName(g).isEmpty());
  g->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return g->hasFocus(); }));
  const QAbstractItemModel* m = g->model();
  for (const auto& [row, col] : {std::pair{0, 1}, std::pair{3, 2}}) {
    g->setCurrentIndex(m->index(row, col));
    const QString said = g->accessibleDescription();
    EXPECT_TRUE(said.contains(m->headerData(col, Qt::Horizontal).toString())) << said.toStdString();
    EXPECT_TRUE(said.contains(m->headerData(row, Qt::Vertical).toString())) << said.toStdString();
    EXPECT_TRUE(said.endsWith(m->index(row, col).data().toString())) << said.toStdString();
  }
  // The frame: the cell's left edge, just inside it, is drawn in the text colour.
  g->viewport()->repaint();
  const QImage shot = g->viewport()->grab().toImage();
  const QRect cell = g->visualRect(g->currentIndex());
  const QColor edge = shot.pixelColor(cell.left() + 1, cell.center().y());
  EXPECT_EQ(edge, g->palette().color(QPalette::Text)) << edge.name().toStdString();
}

}  // namespace
