#pragma once
// A dialog over a state it owns (the rules of an editor, the lists of a viewer): its grids'
// models, its delegates and its handlers read that state. C++ destroys a dialog's members
// after its destructor body and before ~QDialog, which would only then hide the dialog and
// delete its widgets (a view being hidden asks its model for rows). So the state lives in the
// base below, whose destructor deletes the widgets while the state still lives: a dialog built
// on it has nothing to remember in its own destructor.
//
// By then the dialog's own members are gone: what its widgets read is the state in the base
// (a model or handler given the state itself, not the dialog's members).
#include <QDialog>
#include <utility>

namespace DialogLifetime {

// Stops the dialog's handlers and event filter from hearing its widgets, hides it (as a person
// closing it would) and deletes its widgets, the windows it opened over itself included.
void WidgetsFirst(QDialog* dialog);

}  // namespace DialogLifetime

// Whether a window is copying its state into its widgets: what the widgets signal meanwhile is
// the window's own doing, not the person's. Held for a scope; holds nest, so a copy that runs
// inside another leaves the outer one held.
class Mirroring {
 public:
  class [[nodiscard]] Scope {
   public:
    explicit Scope(Mirroring& m) : m_(m) { ++m_.depth_; }
    ~Scope() { --m_.depth_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Mirroring& m_;
  };

  // Held until the returned scope ends.
  Scope Hold() { return Scope(*this); }
  explicit operator bool() const { return depth_ > 0; }

 private:
  int depth_ = 0;
};

// The base of such dialogs. It also holds the window's mirroring: Mirror copies the state into
// the widgets (ShowState) under it, then runs AfterMirror with it let go.
template <class State>
class OwningDialog : public QDialog {
 public:
  ~OwningDialog() override { DialogLifetime::WidgetsFirst(this); }

  // Shows the state in the widgets; what the widgets signal meanwhile is not taken for the
  // person's doing.
  void Mirror() {
    {
      const auto held = mirroring_.Hold();
      ShowState();
    }
    AfterMirror();
  }

 protected:
  // What Mirror copies for this dialog (under mirroring_).
  virtual void ShowState() {}
  // What follows the copy, no longer under mirroring_ (the widgets' signals are heard again).
  virtual void AfterMirror() {}

  // `args` make the state.
  template <class... Args>
  explicit OwningDialog(QWidget* parent, Args&&... args) : QDialog(parent), ed_(std::forward<Args>(args)...) {}

  State ed_;
  Mirroring mirroring_;
};
