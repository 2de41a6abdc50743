#include "app/window_rules.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace WindowRules {
namespace {

bool Shown(const QTabWidget* tabs, int i) { return tabs->isTabVisible(i) && tabs->isTabEnabled(i); }

// The tabs Ctrl+Tab steps through when it reaches the window itself (the focus is on a
// control beside the tabs, a button below them): the one set of tabs the window shows.
QTabWidget* TabsFor(QWidget* window) {
  QTabWidget* only = nullptr;
  for (QTabWidget* t : window->findChildren<QTabWidget*>()) {
    if (!t->isVisible()) continue;
    if (only) return nullptr;
    only = t;
  }
  return only;
}

bool Step(QTabWidget* tabs, int step, bool wrap) {
  const int from = tabs->currentIndex();
  const int to = NextShownTab(tabs, from, step, wrap);
  if (to != from) tabs->setCurrentIndex(to);
  return true;
}

// The dialog's Cancel button, when it has one the user could press.
QAbstractButton* CancelButton(QDialog* d) {
  for (const char* name : {"CommandCancel", "CommandCANCEL", "CmdCancel", "cmdCancel"}) {
    auto* b = d->findChild<QAbstractButton*>(name);
    if (b && b->isVisibleTo(d) && b->isEnabled()) return b;
  }
  return nullptr;
}

void KeepOnScreen(QDialog* d) {
  QScreen* screen = d->screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  QRect want(d->frameGeometry().topLeft(), d->size());
  // Qt gives a new window at most two thirds of the screen; a dialog whose content scrolls
  // takes the room its content asks for, as far as the screen has it.
  if (!d->property("hvSized").toBool()) {
    d->setProperty("hvSized", true);
    want.setSize(want.size().expandedTo(d->sizeHint()));
  }
  const QRect fit = FitWithin(want, area, Decoration(d), d->minimumSize().boundedTo(area.size()));
  if (fit.size() != d->size()) d->resize(fit.size());
  if (fit.topLeft() != want.topLeft()) d->move(fit.topLeft());
}

class Rules final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && o->isWidgetType()) {
      auto* d = qobject_cast<QDialog*>(o);
      if (d && d->isWindow()) KeepOnScreen(d);
      return false;
    }
    if (e->type() != QEvent::KeyPress || !o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    auto* k = static_cast<QKeyEvent*>(e);
    const Qt::KeyboardModifiers mods = k->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    // The keys below are taken where a key the focused control left unused arrives (Qt hands
    // it on to the parents): a control that uses the key itself (a cell editor leaving on
    // Escape) keeps it.
    if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && (mods & Qt::ControlModifier) &&
        !(mods & Qt::AltModifier)) {
      QTabWidget* tabs = qobject_cast<QTabWidget*>(w);
      if (!tabs && w->isWindow()) tabs = TabsFor(w);
      if (!tabs) return false;
      const bool back = k->key() == Qt::Key_Backtab || (mods & Qt::ShiftModifier);
      return Step(tabs, back ? -1 : 1, true);
    }
    if (mods == Qt::NoModifier) {
      if (auto* bar = qobject_cast<QTabBar*>(w)) {
        auto* tabs = qobject_cast<QTabWidget*>(bar->parentWidget());
        if (!tabs) return false;
        const bool rtl = bar->layoutDirection() == Qt::RightToLeft;
        switch (k->key()) {
          case Qt::Key_Left: return Step(tabs, rtl ? 1 : -1, false);
          case Qt::Key_Right: return Step(tabs, rtl ? -1 : 1, false);
          case Qt::Key_Up: return Step(tabs, -1, false);
          case Qt::Key_Down: return Step(tabs, 1, false);
          default: break;
        }
      }
      if (k->key() == Qt::Key_Escape && w->isWindow()) {
        auto* d = qobject_cast<QDialog*>(w);
        if (!d || !d->isVisible()) return false;
        if (QAbstractButton* cancel = CancelButton(d)) {
          cancel->click();
          return true;
        }
      }
    }
    return false;
  }
};

}  // namespace

QRect FitWithin(const QRect& want, const QRect& area, const QSize& decoration, const QSize& least) {
  const int w = std::max(std::min(want.width(), area.width() - decoration.width()), least.width());
  const int h = std::max(std::min(want.height(), area.height() - decoration.height()), least.height());
  const int right = area.left() + area.width() - (w + decoration.width());
  const int bottom = area.top() + area.height() - (h + decoration.height());
  const int x = std::max(std::min(want.left(), right), area.left());
  const int y = std::max(std::min(want.top(), bottom), area.top());
  return QRect(x, y, w, h);
}

QSize Decoration(const QWidget* w) {
  if (w->isVisible() && w->frameGeometry().size() != w->size()) return w->frameGeometry().size() - w->size();
  // Before the window manager has framed it: a title bar and thin borders.
  const int title = std::max(w->style()->pixelMetric(QStyle::PM_TitleBarHeight), 24);
  return QSize(8, title + 8);
}

int NextShownTab(const QTabWidget* tabs, int from, int step, bool wrap) {
  const int n = tabs->count();
  int i = from;
  for (int pass = 0; pass < n; ++pass) {
    i += step;
    if (i < 0 || i >= n) {
      if (!wrap) return from;
      i = i < 0 ? n - 1 : 0;
    }
    if (i == from) return from;
    if (Shown(tabs, i)) return i;
  }
  return from;
}

void Install() {
  static Rules* rules = nullptr;
  if (rules || !qApp) return;
  rules = new Rules(qApp);
  qApp->installEventFilter(rules);
}

}  // namespace WindowRules
