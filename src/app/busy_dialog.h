#pragma once
// A dialog that runs a long step from one of its buttons and must stay open until the step
// ends: while it runs, neither the title bar's close button nor Escape ends the dialog (the
// step goes on turning the event loop, so the person could otherwise close the window under it).
#include <QCloseEvent>
#include <QDialog>

template <class Base = QDialog>
class StaysOpenWhileRunning : public Base {
 public:
  using Base::Base;
  bool Running() const { return running_; }

 protected:
  void closeEvent(QCloseEvent* e) override {
    if (running_) {
      e->ignore();
      return;
    }
    Base::closeEvent(e);
  }
  void reject() override {
    if (!running_) Base::reject();
  }

  bool running_ = false;
};
