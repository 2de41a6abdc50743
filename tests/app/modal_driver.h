#pragma once
// Drives the modal windows of a command as a person would: the scripted answers keep the
// windows alive while a transfer waits for the radio, and the windows are answered in the
// order they come up, each found by its objectName.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "support/scripted_ui.h"

namespace AppTest {

// The scripted answers, with the windows kept alive while a transfer waits for the radio (as
// the program's own interface does), so that the windows of a running transfer can be driven.
class PumpingUI final : public UI::ScriptedUI {
 public:
  void Yield() override {
    ++yields;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
};

// Answers the modal windows in the order they come up, each by its objectName.
class Windows {
 public:
  Windows() {
    timer_.setInterval(2);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }
  void Then(const char* name, std::function<void(QWidget*)> act) { steps_.push_back({name, std::move(act)}); }
  // A window that stays up while the test works in it (a dialog driven step by step).
  void Allow(const char* name) { allowed_.push_back(name); }
  bool Done() const { return steps_.empty(); }
  std::string Pending() const { return steps_.empty() ? std::string() : steps_.front().name; }

 private:
  struct Step {
    std::string name;
    std::function<void(QWidget*)> act;
  };
  void Poll() {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !m->isVisible()) {
      unexpected_ = nullptr;
      return;
    }
    for (auto it = steps_.begin(); it != steps_.end(); ++it) {
      if (m->objectName().toStdString() != it->name) continue;
      auto act = std::move(it->act);
      steps_.erase(it);
      unexpected_ = nullptr;
      // Run outside this timer's own signal, so that a window the step opens is answered
      // too (a timer does not fire again while its signal is being handled).
      QTimer::singleShot(0, m, [act = std::move(act), m] { act(m); });
      return;
    }
    // A window nobody expected would wait for ever: it fails the test and is closed.
    if (m->objectName() == "FrmProgress") return;
    for (const std::string& a : allowed_)
      if (m->objectName().toStdString() == a) return;
    if (m != unexpected_) {
      unexpected_ = m;
      since_.start();
    } else if (since_.elapsed() > 3000) {
      ADD_FAILURE() << "unexpected window " << m->objectName().toStdString();
      unexpected_ = nullptr;
      if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
    }
  }
  QWidget* unexpected_ = nullptr;
  QElapsedTimer since_;
  QTimer timer_;
  std::deque<Step> steps_;
  std::vector<std::string> allowed_;
};

template <typename T>
inline T* Find(QWidget* w, const char* name) {
  T* c = w->findChild<T*>(QString::fromUtf8(name));
  EXPECT_NE(c, nullptr) << name;
  return c;
}

inline void Click(QWidget* w, const char* name) { Find<QPushButton>(w, name)->click(); }

}  // namespace AppTest
