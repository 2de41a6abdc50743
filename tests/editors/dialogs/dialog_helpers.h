#pragma once
// The person's actions on a dialog, by objectName.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace dialog_test {

template <typename T>
T* Find(QWidget* w, const char* name) {
  T* c = w->findChild<T*>(QString::fromUtf8(name));
  EXPECT_NE(c, nullptr) << name;
  return c;
}

// Chooses item `pos` of a list as a click would.
inline void Choose(QWidget* w, const char* name, int pos) {
  auto* box = Find<QComboBox>(w, name);
  box->setCurrentIndex(pos);
  emit box->activated(pos);
}

// Types a text into a box and leaves it by Tab.
inline void TypeAndLeave(QWidget* w, const char* name, const QString& text) {
  auto* edit = Find<QLineEdit>(w, name);
  edit->setText(text);
  emit edit->textEdited(text);
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(edit, &out);
}

// Runs `drive` on the modal dialog that the call `open` shows.
inline void WithModal(const std::function<void()>& open, const std::function<void(QWidget*)>& drive) {
  bool driven = false;
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    EXPECT_NE(modal, nullptr);
    if (modal) drive(modal);
    driven = true;
  });
  open();
  EXPECT_TRUE(driven);
}

// A click or a double click on the cell (row and column of the model), delivered to the
// table's viewport as the mouse would.
inline void ClickCell(QTableView* t, int row, int col, bool twice) {
  QCoreApplication::processEvents();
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

}  // namespace dialog_test
