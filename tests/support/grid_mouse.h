#pragma once
// A click or a double click on a cell of a table, delivered to its viewport as the mouse
// would (a press of the real mouse gives the table the focus first; with `focusFirst` false the
// focus stays where it is), for window tests that drive grids offscreen.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTableView>

namespace TestSupport {

inline void ClickCell(QTableView* t, int row, int col, bool twice, bool focusFirst = true) {
  QCoreApplication::processEvents();
  if (focusFirst) t->setFocus(Qt::MouseFocusReason);
  const QPointF p = t->visualRect(t->model()->index(row, col)).center();
  const QPointF g = t->viewport()->mapToGlobal(p);
  auto send = [&](QEvent::Type type) {
    QMouseEvent e(type, p, g, Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(t->viewport(), &e);
  };
  send(QEvent::MouseButtonPress);
  send(QEvent::MouseButtonRelease);
  if (twice) {
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonDblClick);
    send(QEvent::MouseButtonRelease);
  }
  QCoreApplication::processEvents();
}

}  // namespace TestSupport
