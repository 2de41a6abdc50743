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
#include <QtTest/QTest>
#include <functional>
#include <set>
#include <vector>

#include "editors/editor_hooks.h"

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

// The widgets the focus passes through, from where it is, as Tab is pressed `presses` times.
inline std::set<QWidget*> ReachedByTab(int presses) {
  std::set<QWidget*> reached;
  for (int i = 0; i < presses; ++i) {
    QWidget* f = QApplication::focusWidget();
    EXPECT_NE(f, nullptr) << "the focus is lost after " << i << " presses of Tab";
    if (!f) break;
    reached.insert(f);
    QTest::keyClick(f, Qt::Key_Tab);
  }
  return reached;
}

// The fixture `Base` recording the grid rows the editors ask to redraw, each as its row plus
// 10000 times its list kind.
template <class Base>
class RecordingRedraws : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    EditorHooks::RedrawGridRow = [this](int kind, int row) { rows.push_back(row + 10000 * kind); };
  }
  void TearDown() override {
    EditorHooks::RedrawGridRow = nullptr;
    Base::TearDown();
  }
  std::vector<int> rows;
};

}  // namespace dialog_test
