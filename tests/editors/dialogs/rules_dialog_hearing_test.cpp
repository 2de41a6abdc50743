// What the base of the rules dialogs hears of the controls a dialog gives it: a dialog that
// says how each control is heard needs no event filter of its own.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editors/editor_hooks.h"
#include "editors/rules_dialog.h"

namespace {

// Two small dialogs register their controls with the rules dialog base, and the callbacks they
// give it do little more than count in a plain state struct. The tests send keys, presses and
// focus events to the controls and read the counters back through Rules(). HearingDialog covers
// the key filter, Enter, leaving, arriving and help; CellDialog covers an editor laid over a grid
// cell. Both count their ShowState calls in `shown`, which is how a test proves that the window
// was redrawn after a callback ran, or was left alone when none did.
struct Rules {
  std::string kept;
  int left = 0, entered = 0, arrived = 0, shown = 0;
};

// Capitals for small letters, '!' refused, every other key as typed.
int32_t Capitals(int32_t c) {
  // Zero tells the box to type nothing; any other value is the character typed in place of the
  // key, so 'a' (97) becomes 65, 'A'.
  if (c == '!') return 0;
  return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

// Its four controls differ on purpose: one with filter, leaving and arrival, one with an act on
// Enter, one with nothing but a help text, and one merely watched.
class HearingDialog final : public RulesDialog<HearingDialog, Rules> {
 public:
  explicit HearingDialog(bool everyControl) : RulesDialog(nullptr) {
    if (everyControl) HelpForEveryControl();
    auto* root = new QVBoxLayout(this);
    // The setter returns what was kept, by reference into `ed_`; the spelled-out return type keeps
    // the lambda from returning a copy.
    typed = KeptBox("Typed", [this](const std::string& t) -> const std::string& { return ed_.kept = t; },
                    {.filter = &Capitals, .left = [this] { ++ed_.left; }, .arrived = [this] { ++ed_.arrived; }});
    // The help tag may also be a property set after the box was registered; `list` passes its own
    // to Hear instead.
    typed->setProperty("tag", "Typed help");
    acting = new QLineEdit;
    acting->setObjectName("Acting");
    Hear(acting, {.enter = [this] { ++ed_.entered; }});
    list = new QComboBox;
    list->setObjectName("List");
    list->addItems({"a", "b"});
    Hear(list, {}, "List help");
    untagged = new QCheckBox;
    untagged->setObjectName("Untagged");
    // Without a tag this one asks for help only when the dialog was built with `everyControl`.
    Watch(untagged);
    for (QWidget* w : {static_cast<QWidget*>(typed), static_cast<QWidget*>(acting), static_cast<QWidget*>(list),
                       static_cast<QWidget*>(untagged)})
      root->addWidget(w);
  }

  void ShowState() override { ++ed_.shown; }

  QLineEdit* typed = nullptr;
  QLineEdit* acting = nullptr;
  QComboBox* list = nullptr;
  QCheckBox* untagged = nullptr;
};

// The quick help asked for, by the control's name, while the test runs.
class HelpRecorder {
 public:
  // The hook is global and the replacement captures `this`, so the destructor has to put the saved
  // one back before the recorder is gone.
  HelpRecorder() : saved_(EditorHooks::ShowHelpForControl) {
    EditorHooks::ShowHelpForControl = [this](const QWidget* c) { asked.push_back(c->objectName().toStdString()); };
  }
  ~HelpRecorder() { EditorHooks::ShowHelpForControl = saved_; }
  std::vector<std::string> asked;

 private:
  std::function<void(const QWidget*)> saved_;
};

// Delivers only the event; the real focus stays where it is, so it works on a dialog that was
// never shown.
void FocusIn(QWidget* w) {
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QCoreApplication::sendEvent(w, &in);
}

TEST(RulesDialogHearing, TypedBoxKeysGoThroughTheFilter) {
  struct Case {
    const char* name;
    Qt::Key key;
    char text;
    QString shown;
    std::string kept;
  };
  const Case cases[] = {
      {"a changed key is typed changed and kept", Qt::Key_A, 'a', "A", "A"},
      {"a refused key is not typed", Qt::Key_Exclam, '!', "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HearingDialog d(false);
    QTest::keyClick(d.typed, c.key, Qt::NoModifier);
    // The key as typed, when the filter lets it through unchanged, is the box's own.
    EXPECT_EQ(d.typed->text(), c.shown);
    EXPECT_EQ(d.Rules().kept, c.kept);
  }
}

TEST(RulesDialogHearing, EnterRunsTheControlsActOrMovesOn) {
  HearingDialog d(false);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));

  d.acting->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return d.acting->hasFocus(); }));
  // Showing and focusing may already have redrawn the window, so the count is taken just before
  // the key and compared relative to it.
  const int shown = d.Rules().shown;
  QTest::keyClick(d.acting, Qt::Key_Return);
  EXPECT_EQ(d.Rules().entered, 1);
  EXPECT_EQ(d.Rules().shown, shown + 1) << "the window shows what the rules made of Enter";
  EXPECT_TRUE(d.acting->hasFocus()) << "an act of its own keeps the focus";

  // Neither control has an act for Enter, so the key moves the focus on. This round uses the
  // keypad's Enter, the one before it Return.
  for (QWidget* from : {static_cast<QWidget*>(d.typed), static_cast<QWidget*>(d.list)}) {
    SCOPED_TRACE(from->objectName().toStdString());
    from->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return from->hasFocus(); }));
    QTest::keyClick(from, Qt::Key_Enter);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !from->hasFocus(); })) << "Enter moves the focus on";
  }
  EXPECT_EQ(d.Rules().entered, 1);
}

TEST(RulesDialogHearing, LeavingAndArrivingReachTheRules) {
  HearingDialog d(false);
  struct Case {
    Qt::FocusReason reason;
    int left;
  };
  // A message box or a popup taking the focus for a moment is no leaving of the box.
  for (const Case& c : {Case{Qt::TabFocusReason, 1}, Case{Qt::ActiveWindowFocusReason, 0}, Case{Qt::PopupFocusReason, 0}}) {
    SCOPED_TRACE(c.reason);
    d.Rules().left = 0;
    const int shown = d.Rules().shown;
    QFocusEvent out(QEvent::FocusOut, c.reason);
    QCoreApplication::sendEvent(d.typed, &out);
    EXPECT_EQ(d.Rules().left, c.left);
    // The redraw goes with the callback: leaving by Tab adds one to both counts, the other two
    // reasons add nothing to either.
    EXPECT_EQ(d.Rules().shown, shown + c.left) << "the window shows what the rules made of the leaving";
  }
  FocusIn(d.typed);
  FocusIn(d.acting);
  EXPECT_EQ(d.Rules().arrived, 1) << "only the box with an arrival hears it";
}

TEST(RulesDialogHearing, FocusShowsHelpOfTaggedControlsOrOfEvery) {
  for (const bool every : {false, true}) {
    SCOPED_TRACE(every ? "help for every control" : "help for tagged controls");
    HelpRecorder help;
    // Declared before the dialog and so destroyed after it: the hook stays in place for as long as
    // the dialog can call it.
    HearingDialog d(every);
    for (QWidget* w : {static_cast<QWidget*>(d.typed), static_cast<QWidget*>(d.list), static_cast<QWidget*>(d.untagged)})
      FocusIn(w);
    const std::vector<std::string> expected =
        every ? std::vector<std::string>{"Typed", "List", "Untagged"} : std::vector<std::string>{"Typed", "List"};
    EXPECT_EQ(help.asked, expected);
  }
}

// A grid whose cells open an editor laid over them, as the dialogs with in-cell editors have.
struct CellRules {
  bool editing = false;
  int row = 0, col = 0;  // the cell being edited (row counted from 1)
  // An edit ends in `stored` or in `dropped`; the tests tell by these two how the editor was left.
  int opened = 0, stored = 0, dropped = 0, pressed = 0, left = 0, shown = 0;
  // ShowState hands the focus from the editor to the grid (as the rules asking for it would).
  bool focusGridWhileShowing = false;
};

// The grid's Enter handler opens the editor by setting `editing`, `row` and `col`; the frame over
// the cell then follows these fields whenever ShowState places it. Closing works the same way: a
// handler clears `editing` and the next ShowState hides the frame.
class CellDialog final : public RulesDialog<CellDialog, CellRules> {
 public:
  CellDialog() : RulesDialog(nullptr) {
    auto* root = new QVBoxLayout(this);
    name = new QLineEdit("Name");
    name->setObjectName("Name");
    // A `key` callback that returns true swallows the key, so '|' never reaches the text.
    Hear(name, {.key = [](const QKeyEvent& key) { return key.text() == "|"; }, .enterMovesOn = false, .selects = true});
    checked = new QLineEdit;
    checked->setObjectName("Checked");
    Hear(checked, {.left = [this] { ++ed_.left; }, .leftWhileShown = true});
    auto* model = new QStandardItemModel(3, 3, this);
    grid = new QTableView;
    grid->setObjectName("Grid");
    grid->setModel(model);
    // F2 runs this same handler through `f2Enters`. The row is stored counted from 1 and the
    // column from 0, so the cell at index (1, 2) becomes row 2, column 2.
    Hear(grid, {.enter =
                    [this] {
                      ++ed_.opened;
                      ed_.editing = true;
                      ed_.row = grid->currentIndex().row() + 1;
                      ed_.col = grid->currentIndex().column();
                    },
                .arrived = Forward([this] { Store(); }),
                .f2Enters = true});
    // An item view gets its mouse presses on its viewport and not on itself, so the viewport is
    // registered as a control of its own.
    Hear(grid->viewport(), {.pressed = Forward([this] { ++ed_.pressed; })});
    editor = new QLineEdit;
    editor->setObjectName("Editor");
    const auto store = [this] { Store(); };
    // Enter, Tab and leaving share one handler. Closing the editor can make it lose the focus as
    // well, and Store then finds `editing` cleared and does not count the same edit twice.
    Hear(editor, {.left = store,
                  .enter = store,
                  .escape =
                      [this] {
                        // Clearing `editing` is what drops the edit: a leaving that follows Esc
                        // has nothing left to store.
                        ++ed_.dropped;
                        ed_.editing = false;
                      },
                  .tab = store,
                  .enterMovesOn = false,
                  .quietWhileMirroring = true});
    OverCell(grid, "Frame_Editor", editor, ed_.editing, ed_.row, ed_.col);
    for (QWidget* w : {static_cast<QWidget*>(name), static_cast<QWidget*>(checked), static_cast<QWidget*>(grid)})
      root->addWidget(w);
    // Comes last, when every control exists: this first ShowState places the cell editors, so the
    // frame starts out hidden.
    Mirror();
  }

  void ShowState() override {
    ++ed_.shown;
    PlaceCellEditors();
    // The flag is cleared before the events go out, so that a further ShowState set off by them
    // could not send them again.
    if (std::exchange(ed_.focusGridWhileShowing, false)) {
      QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
      // Both events would store the edit if they came from the person: the editor hears leaving
      // with `store` and the grid hears arrival with Store. Sent from within ShowState, they reach
      // the handlers while the dialog is mirroring.
      QCoreApplication::sendEvent(editor, &out);
      FocusIn(grid);
    }
  }

  QFrame* Frame() const { return findChild<QFrame*>("Frame_Editor"); }

  QLineEdit* name = nullptr;
  QLineEdit* checked = nullptr;
  QTableView* grid = nullptr;
  QLineEdit* editor = nullptr;

 private:
  // Does nothing unless an edit is open, so several paths may call it for the same edit and it
  // still counts once.
  void Store() {
    if (!ed_.editing) return;
    ++ed_.stored;
    ed_.editing = false;
  }
};

TEST(RulesDialogHearing, AnEditorOverACellOpensOnEnterOrF2AndLeavesStoredOrNot) {
  struct Case {
    const char* name;
    Qt::Key open;
    Qt::Key leave;
    int stored, dropped;
  };
  const Case cases[] = {
      {"Enter opens, Enter stores", Qt::Key_Return, Qt::Key_Return, 1, 0},
      {"F2 opens, Tab stores", Qt::Key_F2, Qt::Key_Tab, 1, 0},
      {"Enter opens, Backtab stores", Qt::Key_Enter, Qt::Key_Backtab, 1, 0},
      {"Enter opens, Esc leaves it unstored", Qt::Key_Return, Qt::Key_Escape, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CellDialog d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    ASSERT_NE(d.Frame(), nullptr);
    EXPECT_TRUE(d.Frame()->isHidden());
    // The current cell must be set before the key, since the Enter handler takes row and column
    // from it.
    d.grid->setCurrentIndex(d.grid->model()->index(1, 2));
    QTest::keyClick(d.grid, c.open);
    EXPECT_EQ(d.Rules().opened, 1);
    EXPECT_TRUE(d.Frame()->isVisible()) << "the window shows the editor the rules opened";
    // visualRect is measured in the grid's viewport, so the match also shows that the frame is
    // placed in those coordinates.
    EXPECT_EQ(d.Frame()->geometry(), d.grid->visualRect(d.grid->model()->index(1, 2))) << "over the cell it edits";
    QTest::keyClick(d.editor, c.leave);
    EXPECT_EQ(d.Rules().stored, c.stored);
    EXPECT_EQ(d.Rules().dropped, c.dropped);
    EXPECT_TRUE(d.Frame()->isHidden()) << "the window shows the editor closed";
  }
}

TEST(RulesDialogHearing, FocusMovedWhileMirroringIsNotThePersons) {
  CellDialog d;
  // An open edit is needed for the zero below to mean anything; with `editing` false, Store would
  // count nothing in any case.
  d.Rules().editing = true;
  d.Rules().focusGridWhileShowing = true;
  d.Mirror();
  EXPECT_EQ(d.Rules().stored, 0) << "the window's own focus move stores nothing";
  EXPECT_TRUE(d.Rules().editing);
  FocusIn(d.grid);
  EXPECT_EQ(d.Rules().stored, 1) << "the person's focus reaching the grid stores the edit";
  EXPECT_FALSE(d.Rules().editing);
  // The edit was closed by the store before, so it is opened again to let the leaving count.
  d.Rules().editing = true;
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(d.editor, &out);
  EXPECT_EQ(d.Rules().stored, 2) << "the person leaving the editor stores the edit";
}

TEST(RulesDialogHearing, PressesLeavingAndKeysAsTheHearingSays) {
  CellDialog d;
  // Leaving the checked box is heard only while the dialog is shown.
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(d.checked, &out);
  EXPECT_EQ(d.Rules().left, 0);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  // The same event as before, now heard because the dialog is visible.
  QCoreApplication::sendEvent(d.checked, &out);
  EXPECT_EQ(d.Rules().left, 1);

  // The grid gets the focus before the count is taken; otherwise the press would also bring an
  // arrival, and its redraw could spoil the `shown + 1`.
  d.grid->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return d.grid->hasFocus(); }));
  const int shown = d.Rules().shown;
  QTest::mousePress(d.grid->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(d.Rules().pressed, 1);
  EXPECT_EQ(d.Rules().shown, shown + 1) << "the window shows what the rules made of the press";
  QTest::mouseRelease(d.grid->viewport(), Qt::LeftButton, {}, QPoint(2, 2));

  // The name box selects its text as the focus arrives, refuses '|' and keeps its Enter.
  d.name->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return d.name->hasFocus(); }));
  // Waited for rather than read at once, so the selection may also be made a little after the
  // focus has arrived.
  EXPECT_TRUE(QTest::qWaitFor([&] { return d.name->selectedText() == "Name"; }));
  // Drops the selection and puts the cursor behind "Name"; with the text still selected, the 's'
  // would replace it instead of making "Names".
  d.name->setCursorPosition(4);
  QTest::keyClick(d.name, Qt::Key_Bar, Qt::NoModifier);
  EXPECT_EQ(d.name->text(), "Name");
  QTest::keyClick(d.name, Qt::Key_S, Qt::NoModifier);
  EXPECT_EQ(d.name->text(), "Names");
  QTest::keyClick(d.name, Qt::Key_Return);
  // A focus move that was only posted would take place here, before the check that the box still
  // has the focus.
  QCoreApplication::processEvents();
  EXPECT_TRUE(d.name->hasFocus()) << "Enter in the name box does not move the focus";
}

}  // namespace
