// What the base of the rules dialogs hears of the controls a dialog gives it: a dialog that
// says how each control is heard needs no event filter of its own.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <functional>
#include <string>
#include <vector>

#include "editors/editor_hooks.h"
#include "editors/rules_dialog.h"

namespace {

struct Rules {
  std::string kept;
  int left = 0, entered = 0, arrived = 0, shown = 0;
};

// Capitals for small letters, '!' refused, every other key as typed.
int32_t Capitals(int32_t c) {
  if (c == '!') return 0;
  return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

class HearingDialog final : public RulesDialog<HearingDialog, Rules> {
 public:
  explicit HearingDialog(bool everyControl) : RulesDialog(nullptr) {
    if (everyControl) HelpForEveryControl();
    auto* root = new QVBoxLayout(this);
    typed = KeptBox("Typed", [this](const std::string& t) -> const std::string& { return ed_.kept = t; },
                    {.filter = &Capitals, .left = [this] { ++ed_.left; }, .arrived = [this] { ++ed_.arrived; }});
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
  HelpRecorder() : saved_(EditorHooks::ShowHelpForControl) {
    EditorHooks::ShowHelpForControl = [this](const QWidget* c) { asked.push_back(c->objectName().toStdString()); };
  }
  ~HelpRecorder() { EditorHooks::ShowHelpForControl = saved_; }
  std::vector<std::string> asked;

 private:
  std::function<void(const QWidget*)> saved_;
};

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
  const int shown = d.Rules().shown;
  QTest::keyClick(d.acting, Qt::Key_Return);
  EXPECT_EQ(d.Rules().entered, 1);
  EXPECT_EQ(d.Rules().shown, shown + 1) << "the window shows what the rules made of Enter";
  EXPECT_TRUE(d.acting->hasFocus()) << "an act of its own keeps the focus";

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
    HearingDialog d(every);
    for (QWidget* w : {static_cast<QWidget*>(d.typed), static_cast<QWidget*>(d.list), static_cast<QWidget*>(d.untagged)})
      FocusIn(w);
    const std::vector<std::string> expected =
        every ? std::vector<std::string>{"Typed", "List", "Untagged"} : std::vector<std::string>{"Typed", "List"};
    EXPECT_EQ(help.asked, expected);
  }
}

}  // namespace
