#include "app/window_rules.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTextEdit>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFont>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QBoxLayout>
#include <QLayout>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTableView>
#include <QTreeView>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "app/forms.h"
#include "app/mnemonics.h"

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
    // A small dialog with a long title would have it cut short in the title bar. A dialog
    // whose layout fixes its size is widened through the layout.
    const int title = std::min(TitleWidth(d), area.width() - Decoration(d).width());
    QLayout* layout = d->layout();
    auto* column = qobject_cast<QBoxLayout*>(layout);
    if (layout && layout->sizeConstraint() == QLayout::SetFixedSize) {
      if (column && d->sizeHint().width() < title &&
          (column->direction() == QBoxLayout::TopToBottom || column->direction() == QBoxLayout::BottomToTop)) {
        const QMargins m = column->contentsMargins();
        column->addStrut(title - m.left() - m.right());
        column->activate();
        want.setSize(d->size());
      }
    } else if (want.width() < title) {
      want.setWidth(std::min(title, d->maximumWidth()));
    }
  }
  const QRect fit = FitWithin(want, area, Decoration(d), d->minimumSize().boundedTo(area.size()));
  if (fit.size() != d->size()) d->resize(fit.size());
  if (fit.topLeft() != want.topLeft()) d->move(fit.topLeft());
}

// The first position of a scroll bar that shows the span [at, at + length) of the content in a
// view `shown` long, moving as little as it can from `from`: the whole span with some room
// round it where the view has the room, else a view full of the span, round `keep` (the text
// cursor, the current cell) where it can be.
int Revealing(int from, int shown, int at, int length, int keepAt, int keepLength) {
  if (length <= shown) {
    const int room = std::min(8, (shown - length) / 2);
    if (at - room < from) return at - room;
    if (at + length + room > from + shown) return at + length + room - shown;
    return from;
  }
  // Larger than the view: the view lies inside the control, on the cursor where it can.
  int to = from;
  if (keepLength > 0 && keepLength <= shown) {
    if (keepAt < to) to = keepAt;
    if (keepAt + keepLength > to + shown) to = keepAt + keepLength - shown;
  }
  return std::clamp(to, at, at + length - shown);
}

// The control that took the focus is brought into sight in every scroll area around it,
// innermost first: the whole control where the view has room for it, else as much of it as
// the view holds (Qt brings only the text cursor or the current cell into sight, and only when
// Tab moves within one area, not when the focus comes from outside it: Tab wrapping round from
// the buttons below, an access key, a click). Qt's own step after Tab then finds the cursor
// already in sight and leaves the view where it is.
void KeepInView(QWidget* now) {
  if (!now) return;
  for (QWidget* p = now->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
    auto* area = qobject_cast<QScrollArea*>(p);
    if (!area || !area->widget() || !area->widget()->isAncestorOf(now)) continue;
    QWidget* content = area->widget();
    // The layout may not have placed a control just shown yet.
    if (content->layout()) content->layout()->activate();
    const QRect control(now->mapTo(content, QPoint(0, 0)), now->size());
    QRect cursor = now->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    cursor = cursor.isValid() ? cursor.translated(control.topLeft()) & control : QRect();
    const QSize view = area->viewport()->size();
    QScrollBar* h = area->horizontalScrollBar();
    QScrollBar* v = area->verticalScrollBar();
    h->setValue(Revealing(h->value(), view.width(), control.left(), control.width(), cursor.left(), cursor.width()));
    v->setValue(Revealing(v->value(), view.height(), control.top(), control.height(), cursor.top(), cursor.height()));
  }
}

// The current cell of a table or tree, as a screen reader says it beside the view's name:
// "Row 12, Name: Home" (a table), the item's text (a tree).
QString CurrentCellText(const QAbstractItemView* view) {
  const QModelIndex i = view->currentIndex();
  if (!i.isValid() || !view->model()) return {};
  auto plain = [](QString t) { return t.replace('\n', ' ').simplified(); };
  const QString value = plain(i.data(Qt::DisplayRole).toString());
  if (!qobject_cast<const QTableView*>(view)) return value;
  const QAbstractItemModel* m = view->model();
  return QString("%1 %2, %3: %4")
      .arg(QString(Lang::Text(99771)), plain(m->headerData(i.row(), Qt::Vertical).toString()),
           plain(m->headerData(i.column(), Qt::Horizontal).toString()), value);
}

// Keeps the view's accessible description on its current cell (followed from the first time
// the view takes the focus, and again when it is given another model).
void FollowCurrentCell(QAbstractItemView* view) {
  QItemSelectionModel* s = view->selectionModel();
  if (!s) return;
  if (view->property("hvDescribedBy").value<QObject*>() != s) {
    view->setProperty("hvDescribedBy", QVariant::fromValue<QObject*>(s));
    QObject::connect(s, &QItemSelectionModel::currentChanged, view,
                     [view] { view->setAccessibleDescription(CurrentCellText(view)); });
  }
  view->setAccessibleDescription(CurrentCellText(view));
}

// The focus frame of the current cell of a table or tree, drawn bold whatever moved the
// focus there (the base style draws a faint one, and only after a key moved the focus): a
// dark ring with a light one inside, seen on a plain and on a selected cell alike.
class CurrentCellStyle final : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const override {
    if (pe != PE_FrameFocusRect || !(qobject_cast<const QTableView*>(w) || qobject_cast<const QTreeView*>(w))) {
      QProxyStyle::drawPrimitive(pe, opt, p, w);
      return;
    }
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setBrush(Qt::NoBrush);
    p->setPen(QPen(opt->palette.color(QPalette::Text), 2));
    p->drawRect(QRectF(opt->rect).adjusted(1, 1, -1, -1));
    p->setPen(QPen(opt->palette.color(QPalette::Base), 1));
    p->drawRect(opt->rect.adjusted(2, 2, -3, -3));
    p->restore();
  }
};

// The caption over a part of a window: the title of the group box it lies in, the text of
// its tab, else the window's title; without access-key marks.
QString HeadingOf(const QWidget* c) {
  QString heading;
  for (const QWidget* p = c->parentWidget(); p && heading.isEmpty(); p = p->parentWidget()) {
    if (auto* group = qobject_cast<const QGroupBox*>(p)) heading = group->title();
    auto* stack = qobject_cast<const QStackedWidget*>(p->parentWidget());
    if (auto* tabs = stack ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr; tabs && heading.isEmpty())
      heading = tabs->tabText(tabs->indexOf(const_cast<QWidget*>(p)));
    if (p->isWindow() && heading.isEmpty()) heading = p->windowTitle();
  }
  return Lang::WithoutMnemonics(heading).trimmed();
}

// Tables, trees, lists and text fields that no caption labels (they stand under a group's
// title or fill a tab) are named after the caption over them, for a screen reader; a name the
// window gave is kept. Done each time the window is shown (its captions follow the language).
void NameUnlabelledViews(QWidget* window) {
  for (QWidget* c : window->findChildren<QWidget*>()) {
    const bool view = qobject_cast<QAbstractItemView*>(c) || qobject_cast<QPlainTextEdit*>(c) ||
                      qobject_cast<QTextEdit*>(c) || qobject_cast<QLineEdit*>(c);
    if (!view || !(c->focusPolicy() & Qt::TabFocus) || qobject_cast<QComboBox*>(c->parentWidget()) ||
        qobject_cast<QAbstractSpinBox*>(c->parentWidget()))
      continue;
    const bool ours = c->property("hvHeadingName").toBool();
    if (!ours) {
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c);
      if (!a || !a->text(QAccessible::Name).isEmpty() || !a->relations(QAccessible::Label).isEmpty()) continue;
    }
    c->setAccessibleName(HeadingOf(c));
    c->setProperty("hvHeadingName", true);
  }
}

// Shift+F10 opens the menu of the focused control, as the Menu key does (the platform
// makes the menu event for the Menu key only): where the control's text cursor or current
// cell is, else at its middle.
bool OpenContextMenu(QWidget* w) {
  QPoint at = w->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
  if (!w->rect().contains(at)) at = w->rect().center();
  QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, w->mapToGlobal(at), Qt::NoModifier);
  QCoreApplication::sendEvent(w, &menu);
  return true;
}

class Rules final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && o->isWidgetType()) {
      auto* d = qobject_cast<QDialog*>(o);
      if (d && d->isWindow()) KeepOnScreen(d);
      auto* main = qobject_cast<QMainWindow*>(o);
      if ((d && d->isWindow()) || (main && main->isWindow())) NameUnlabelledViews(static_cast<QWidget*>(o));
      return false;
    }
    if (e->type() == QEvent::FocusIn) {
      if (auto* view = qobject_cast<QAbstractItemView*>(o)) FollowCurrentCell(view);
      return false;
    }
    if (e->type() != QEvent::KeyPress || !o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    auto* k = static_cast<QKeyEvent*>(e);
    const Qt::KeyboardModifiers mods = k->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    // Only where the key first arrives (the focused control), not again on its way up.
    if (k->key() == Qt::Key_F10 && mods == Qt::ShiftModifier && w == QApplication::focusWidget()) return OpenContextMenu(w);
    // Ctrl+Tab from a list box on a tab page: the box uses the key up on the desktop (it never
    // reaches the tabs), so the tabs around it take it first.
    if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && (mods & Qt::ControlModifier) &&
        !(mods & Qt::AltModifier) && qobject_cast<QComboBox*>(w) && w == QApplication::focusWidget()) {
      for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p))
          return Step(tabs, k->key() == Qt::Key_Backtab || (mods & Qt::ShiftModifier) ? -1 : 1, true);
    }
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

int TitleWidth(const QWidget* w) {
  QFont bold = w->font();
  bold.setBold(true);
  // The icon at the left, three buttons at the right, and the margins between and round the
  // title (a window manager keeps a good deal of room free there).
  const int rest = 7 * std::max(w->style()->pixelMetric(QStyle::PM_TitleBarHeight), 20);
  return QFontMetrics(bold).horizontalAdvance(w->windowTitle()) + rest;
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
  if (QStyle* base = QStyleFactory::create(QApplication::style()->name())) QApplication::setStyle(new CurrentCellStyle(base));
  QObject::connect(qApp, &QApplication::focusChanged, rules, [](QWidget*, QWidget* now) { KeepInView(now); });
}

}  // namespace WindowRules
