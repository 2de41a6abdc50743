#pragma once
// A dialog over the headless rules it owns: the rules decide, the window mirrors their state
// and forwards what the person does. The base holds what every such dialog has alike: the
// rules object (kept, with the widgets' end, by OwningDialog), the OK and Cancel buttons and
// the mirroring that keeps the window's own copying from being taken for the person's changes.
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "editors/dialog_lifetime.h"
#include "editors/editor_hooks.h"
#include "editors/signal_widgets.h"

// The other widgets such dialogs hold (QCheckBox, QComboBox, QLineEdit and QPushButton come
// whole with the binders below).
class QFormLayout;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QTabWidget;
class QTableView;

template <class Self, class Rules_>
class RulesDialog : public OwningDialog<Rules_> {
 public:
  Rules_& Rules() { return ed_; }
  using OwningDialog<Rules_>::Mirror;

  // Creates the dialog afresh on the live data and runs it modally.
  static void ShowModal(QWidget* parent) {
    Self dialog(parent);
    dialog.exec();
  }

 protected:
  // `args` make the rules (most take none).
  template <class... Args>
  explicit RulesDialog(QWidget* parent, Args&&... args)
      : OwningDialog<Rules_>(parent, std::forward<Args>(args)...) {}

  using OwningDialog<Rules_>::ed_;
  using OwningDialog<Rules_>::mirroring_;

  // How the dialog hears a control (see Hear): `arrived` runs when the focus enters it, and
  // Enter runs `enter`, then the window shows what the rules made of it (without an `enter`,
  // Enter moves the focus on). A text box with a key `filter` is a typed box, heard as BoxEvent
  // says: `edited` gets its text after a key the filter changes, `left` runs as the person
  // leaves it.
  struct Hearing {
    int32_t (*filter)(int32_t) = nullptr;
    std::function<void(const QString&)> edited = {};
    std::function<void()> left = {};
    std::function<void()> enter = {};
    std::function<void()> arrived = {};
  };
  // The dialog hears `control` as `how` says (by default Enter moves the focus on and every
  // other key is the control's), its quick help `tag` when given: the base's event filter does
  // it, so a dialog whose controls need nothing more has no event filter of its own.
  void Hear(QWidget* control, Hearing how = {}, const char* tag = nullptr) {
    Watch(control, tag);
    heard_.push_back({control, std::move(how)});
  }
  // Every control the dialog hears shows its quick help as it takes the focus, a control
  // without a tag of its own the help of the group it lies in (by default only a tagged
  // control shows help).
  void HelpForEveryControl() { helpUntagged_ = true; }

  // The row of CommandOK and CommandCANCEL added to `root`. Cancel tells the rules (`cancel`)
  // and closes. OK either tells the rules and closes (`ok` a member of the rules) or does
  // what `ok` says (a member of the dialog, or any other callable).
  template <class Ok, class Cancel>
  void AddOkCancel(QBoxLayout* root, Ok ok, Cancel cancel) {
    SignalWidgets::AddOkCancel(root, ok_, cancel_);
    if constexpr (std::is_invocable_v<Ok, Rules_&>)
      this->connect(ok_, &QPushButton::clicked, this, [this, ok] {
        (ed_.*ok)();
        this->accept();
      });
    else
      this->connect(ok_, &QPushButton::clicked, static_cast<Self*>(this), ok);
    this->connect(cancel_, &QPushButton::clicked, this, [this, cancel] {
      (ed_.*cancel)();
      this->reject();
    });
  }

  // Every such dialog shows its rules' state.
  void ShowState() override = 0;

  // The widgets are built: the dialog takes its font and quick help (`helpTag`), the rules
  // load, and the window shows them.
  void Load(const char* helpTag) {
    EditorHooks::Prepare(this, helpTag);
    ed_.Form_Load();
    Mirror();
  }

  // A handler of something the person did: unless the window is mirroring the rules, `act`
  // (given the signal's arguments, or none) tells the rules, then the window shows what they made of it.
  template <class Act>
  auto Forward(Act act) {
    return [this, act](auto... args) {
      if (mirroring_) return;
      if constexpr (std::is_invocable_v<Act, decltype(args)...>) act(args...);
      else act();
      Mirror();
    };
  }

  // A tick box named `name` whose ticks (not those of the window's own mirroring) go to
  // `tick`, or into the rules' `view`.
  QCheckBox* TickBox(const QString& name, std::function<void(bool)> tick) {
    auto* box = new QCheckBox;
    box->setObjectName(name);
    this->connect(box, &QCheckBox::toggled, this, [this, tick = std::move(tick)](bool on) {
      if (!mirroring_) tick(on);
    });
    return box;
  }
  QCheckBox* TickBox(const QString& name, EditView::Check& view) {
    return TickBox(name, [&view](bool on) { view.ticked = on; });
  }

  // An option list named `name` whose choices (not those of the window's own mirroring) go
  // into the rules' `view`.
  QComboBox* ChoiceBox(const QString& name, EditView::Combo& view) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    this->connect(box, &QComboBox::currentIndexChanged, this, [this, &view](int index) {
      if (!mirroring_) view.index = index;
    });
    return box;
  }

  // An option list named `name` that the dialog hears (quick help `tag`; Enter moves on): a
  // choice the person makes (not the window's own mirroring, nor the list left without a
  // choice) goes to `choose`, then the window shows what the rules made of it.
  QComboBox* ListBox(const QString& name, const char* tag, std::function<void(int)> choose) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    Hear(box, {}, tag);
    this->connect(box, &QComboBox::currentIndexChanged, this, [this, choose = std::move(choose)](int index) {
      if (mirroring_ || index < 0) return;
      choose(index);
      Mirror();
    });
    return box;
  }

  // A text box named `name` that the dialog hears (as `how` says), without an input method
  // (the rules see every key typed), whose edits by the person go to `edited`, a key that the
  // rules' filter changes as well.
  QLineEdit* TypedBox(const QString& name, std::function<void(QLineEdit*, const QString&)> edited, Hearing how = {}) {
    auto* box = new QLineEdit;
    box->setObjectName(name);
    SignalWidgets::GuardBox(box);
    if (!how.edited) how.edited = [box, edited](const QString& t) { edited(box, t); };
    Hear(box, std::move(how));
    this->connect(box, &QLineEdit::textEdited, this, [box, edited = std::move(edited)](const QString& t) { edited(box, t); });
    return box;
  }
  // The same box whose text goes to `keep` (a setter of the rules), and shows what they keep.
  QLineEdit* KeptBox(const QString& name, std::function<const std::string&(const std::string&)> keep, Hearing how = {}) {
    return TypedBox(
        name,
        [keep = std::move(keep)](QLineEdit* box, const QString& t) {
          SignalWidgets::PutBack(box, QString::fromStdString(keep(t.toStdString())));
        },
        std::move(how));
  }

  // The dialog hears the control's focus and keys; a quick-help `tag` (when given) is what its
  // focus shows.
  void Watch(QWidget* control, const char* tag = nullptr) {
    if (tag) control->setProperty("tag", tag);
    control->installEventFilter(this);
  }

  static bool IsEnter(const QEvent* event) { return SignalWidgets::IsEnter(event); }

  // Enter (either key) moves the focus on to the next control. Returns whether `event` was
  // such a key, used up.
  bool EnterMovesOn(QEvent* event) {
    if (!IsEnter(event)) return false;
    this->focusNextChild();
    return true;
  }

  // A control whose Enter tells the rules something (`act`).
  struct EnterAct {
    const QObject* control;
    std::function<void()> act;
  };
  // Enter (either key) in a control of `acts` runs its act, then the window shows what the
  // rules made of it; in a control of `movesOn` it moves the focus on. Returns whether `event`
  // was such a key, used up (Enter elsewhere is left to the control).
  bool EnterActs(const QObject* watched, QEvent* event, std::initializer_list<EnterAct> acts,
                 std::initializer_list<const QObject*> movesOn) {
    if (!IsEnter(event)) return false;
    for (const EnterAct& a : acts)
      if (a.control == watched) {
        a.act();
        Mirror();
        return true;
      }
    return std::find(movesOn.begin(), movesOn.end(), watched) != movesOn.end() && EnterMovesOn(event);
  }

  // A control reached by the focus: a text box gets its text selected once the focus has
  // settled, and a control with a quick-help tag shows its help.
  static void FocusArrived(QObject* watched) {
    if (auto* line = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, line, &QLineEdit::selectAll);
    if (auto* w = qobject_cast<QWidget*>(watched); w && !w->property("tag").toString().isEmpty())
      EditorHooks::HelpForControl(w);
  }

  // The rules asked for the keyboard focus (`request`): it goes to the control that `controls`
  // gives for the request (a text box then has its text selected), and the request is done.
  template <class Focus>
  struct FocusTo {
    Focus request;
    QWidget* control;
  };
  template <class Focus>
  void TakeFocusRequest(Focus& request, std::initializer_list<FocusTo<Focus>> controls) {
    const Focus asked = std::exchange(request, Focus::None);
    for (const FocusTo<Focus>& c : controls) {
      if (c.request != asked || !c.control) continue;
      c.control->setFocus(Qt::OtherFocusReason);
      if (auto* line = qobject_cast<QLineEdit*>(c.control)) line->selectAll();
      return;
    }
  }

  // What a typed box hears in the dialogs whose boxes behave alike: entering it selects its
  // text; the person leaving it runs `left` (when given) and shows what the rules made of it;
  // Enter moves on; any other key goes through the rules' key `filter`, a key it changes
  // reaching `edited` with the box's new text. Returns whether `event` was used up.
  bool BoxEvent(QLineEdit* box, QEvent* event, int32_t (*filter)(int32_t), const std::function<void()>& left,
                const std::function<void(const QString&)>& edited) {
    switch (event->type()) {
      case QEvent::FocusIn:
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
        return false;
      case QEvent::FocusOut:
        if (left && SignalWidgets::IsLeaving(static_cast<QFocusEvent*>(event))) {
          left();
          Mirror();
        }
        return false;
      case QEvent::KeyPress:
        return EnterMovesOn(event) || SignalWidgets::FilterKey(box, static_cast<QKeyEvent*>(event), filter, edited);
      default: return false;
    }
  }

  // What the dialog hears of its controls: a control taking the focus shows its quick help,
  // and a control given to Hear behaves as its Hearing says. A dialog with an event filter of
  // its own ends it here.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn)
      if (auto* w = qobject_cast<QWidget*>(watched); w && (helpUntagged_ || !w->property("tag").toString().isEmpty()))
        EditorHooks::HelpForControl(w);
    for (const auto& [control, how] : heard_) {
      if (control != watched) continue;
      if (event->type() == QEvent::FocusIn && how.arrived) how.arrived();
      if (how.enter && IsEnter(event)) {
        how.enter();
        Mirror();
        return true;
      }
      auto* line = qobject_cast<QLineEdit*>(control);
      if (line && how.filter) return BoxEvent(line, event, how.filter, how.left, how.edited);
      return EnterMovesOn(event);
    }
    return QDialog::eventFilter(watched, event);
  }

  // Opens cell `i` of a grid (none: nothing happens): the rules' `open` is given the cell (its
  // row counted from 1 below the headers, and its column), then the window shows what they
  // made of it.
  void OpenCell(void (Rules_::*open)(int row, int col), const QModelIndex& i) {
    if (!i.isValid()) return;
    (ed_.*open)(i.row() + 1, i.column());
    Mirror();
  }
  // A double click on a cell of `grid` opens it.
  void OpenCellOnDoubleClick(QAbstractItemView* grid, void (Rules_::*open)(int row, int col)) {
    this->connect(grid, &QAbstractItemView::doubleClicked, this, [this, open](const QModelIndex& i) { OpenCell(open, i); });
  }

  // The captions of OK and Cancel as the rules give them.
  void ShowButtons(const std::string& ok, const std::string& cancel) {
    ok_->setText(QString::fromStdString(ok));
    cancel_->setText(QString::fromStdString(cancel));
  }

  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;

 private:
  std::vector<std::pair<QWidget*, Hearing>> heard_;
  bool helpUntagged_ = false;
};
