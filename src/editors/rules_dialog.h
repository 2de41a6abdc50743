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
#include <optional>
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
  // Enter moves the focus on, or is left to the control). A text box with a key `filter` is a
  // typed box: its text is selected as the focus arrives, and `edited` gets its text after a
  // key the filter changes. The person leaving any heard control runs `left`, then the window
  // shows what the rules made of it. An `arrived` or `pressed` that tells the rules something
  // is given as Forward(act).
  struct Hearing {
    int32_t (*filter)(int32_t) = nullptr;
    std::function<void(const QString&)> edited = {};
    std::function<void()> left = {};
    std::function<void()> enter = {};
    std::function<void()> arrived = {};
    // Esc runs `escape`, Tab or Backtab `tab` (each when given), then the window shows what
    // the rules made of it: how an editor laid over a grid's cell is left, unstored or stored.
    std::function<void()> escape = {};
    std::function<void()> tab = {};
    // A mouse press on it runs `pressed` (before the control takes the press).
    std::function<void()> pressed = {};
    // A key heard before all else (a key the control refuses outright, or one it acts on by
    // itself): true when it is used up.
    std::function<bool(const QKeyEvent&)> key = {};
    // Enter without an `enter` moves the focus on; where this is false, Enter is the control's
    // own (a name box whose Enter reaches the dialog's buttons, a tab strip).
    bool enterMovesOn = true;
    // F2 does what Enter does (the keyboard's way to a grid's double click).
    bool f2Enters = false;
    // Whether a text box has its text selected as the focus arrives (unset: a typed box has).
    std::optional<bool> selects = {};
    // The control shows its quick help as the focus arrives even without a tag of its own (the
    // help of the group it lies in), as HelpForEveryControl has every control do.
    bool help = false;
    // The focus that the window's own mirroring moves is no doing of the person's: while the
    // window mirrors, leaving is not heard.
    bool quietWhileMirroring = false;
    // Leaving is heard only while the dialog is shown (the leave rule speaks to the person).
    bool leftWhileShown = false;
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

  // What the dialog hears of its controls: a control taking the focus shows its quick help,
  // and a control given to Hear behaves as its Hearing says.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto heard = std::find_if(heard_.begin(), heard_.end(), [watched](const auto& h) { return h.first == watched; });
    if (event->type() == QEvent::FocusIn)
      if (auto* w = qobject_cast<QWidget*>(watched);
          w && (helpUntagged_ || (heard != heard_.end() && heard->second.help) || !w->property("tag").toString().isEmpty()))
        EditorHooks::HelpForControl(w);
    if (heard != heard_.end()) return Heard(heard->first, heard->second, event);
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

  // An editor laid over a cell of `grid`, in a frame of its own named `name`: PlaceCellEditors
  // shows the frame over the cell the rules name (`row` counted from 1 below the headers, and
  // `col`) while `shown` holds, and hides it otherwise. `fit` gives the frame's place from the
  // cell's rectangle (none: the cell's own).
  template <class Int>
  void OverCell(QAbstractItemView* grid, const QString& name, QWidget* editor, const bool& shown, const Int& row,
                const Int& col, QRect (*fit)(const QRect&) = nullptr) {
    cellEditors_.push_back({SignalWidgets::CellFrame(grid, name, editor), &shown, [grid, &row, &col, fit] {
                              const QRect cell = grid->visualRect(grid->model()->index(int(row) - 1, int(col)));
                              return fit ? fit(cell) : cell;
                            }});
  }
  // Every frame of OverCell where the rules say.
  void PlaceCellEditors() const {
    for (const FrameOverCell& e : cellEditors_) SignalWidgets::PlaceCellFrame(e.frame, *e.shown, e.place());
  }

  // The captions of OK and Cancel as the rules give them.
  void ShowButtons(const std::string& ok, const std::string& cancel) {
    ok_->setText(QString::fromStdString(ok));
    cancel_->setText(QString::fromStdString(cancel));
  }

  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;

 private:
  // What `control` hears of `event` as `how` says; true when the event is used up.
  bool Heard(QWidget* control, const Hearing& how, QEvent* event) {
    auto* line = qobject_cast<QLineEdit*>(control);
    const bool typed = line && how.filter;
    switch (event->type()) {
      case QEvent::FocusIn:
        if (how.arrived) how.arrived();
        if (line && how.selects.value_or(typed)) QTimer::singleShot(0, line, &QLineEdit::selectAll);
        return false;
      case QEvent::FocusOut:
        if (how.left && !(how.quietWhileMirroring && mirroring_) &&
            SignalWidgets::IsLeaving(static_cast<QFocusEvent*>(event)) &&
            (!how.leftWhileShown || this->isVisible())) {
          how.left();
          Mirror();
        }
        return false;
      case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (how.key && how.key(*key)) return true;
        const bool enter = IsEnter(event) || (how.f2Enters && key->key() == Qt::Key_F2);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        for (const auto& [pressed, act] : {std::pair{enter, &how.enter}, std::pair{key->key() == Qt::Key_Escape, &how.escape},
                                          std::pair{tab, &how.tab}})
          if (pressed && *act) {
            (*act)();
            Mirror();
            return true;
          }
        if (enter && how.enterMovesOn) {
          this->focusNextChild();
          return true;
        }
        return typed && SignalWidgets::FilterKey(line, static_cast<QKeyEvent*>(event), how.filter, how.edited);
      }
      case QEvent::MouseButtonPress:
        if (how.pressed) how.pressed();
        return false;
      default: return false;
    }
  }

  struct FrameOverCell {
    QFrame* frame;
    const bool* shown;
    std::function<QRect()> place;
  };

  std::vector<std::pair<QWidget*, Hearing>> heard_;
  std::vector<FrameOverCell> cellEditors_;
  bool helpUntagged_ = false;
};
