// Copying an editor's list into a QComboBox: what every window shows of its option lists.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>

#include "editors/core/view_state.h"
#include "editors/signal_widgets.h"

namespace {

EditView::Combo ListOf(std::initializer_list<const char*> items, int index) {
  EditView::Combo view;
  for (const char* s : items) view.Add(s);
  view.index = index;
  return view;
}

QStringList Items(const QComboBox& box) {
  QStringList out;
  for (int i = 0; i < box.count(); ++i) out << box.itemText(i);
  return out;
}

TEST(ComboMirror, FillsChoosesAndStaysSilent) {
  QComboBox box;
  QSignalSpy changed(&box, &QComboBox::currentIndexChanged);
  EditView::Combo view = ListOf({"Off", "Low", "High"}, 2);
  uint32_t rev = 0;
  SignalWidgets::MirrorCombo(&box, view, &rev);
  EXPECT_EQ(Items(box), QStringList({"Off", "Low", "High"}));
  EXPECT_EQ(box.currentIndex(), 2);
  EXPECT_EQ(rev, view.itemsRev);

  view.index = 0;
  view.enabled = false;
  SignalWidgets::MirrorCombo(&box, view, &rev);
  EXPECT_EQ(box.currentIndex(), 0);
  EXPECT_FALSE(box.isEnabled());
  EXPECT_EQ(changed.count(), 0) << "a mirrored choice is not a person's choice";
}

// A refill with the same number of items is seen through the revision, or, without one,
// only through the count.
TEST(ComboMirror, RefillsWhenTheItemsChanged) {
  struct Case {
    const char* name;
    bool trackRevision;
    QStringList expected;
  };
  for (const Case& c : {Case{"revision", true, {"Alpha", "Beta"}}, Case{"count only", false, {"One", "Two"}}}) {
    SCOPED_TRACE(c.name);
    QComboBox box;
    EditView::Combo view = ListOf({"One", "Two"}, 0);
    uint32_t rev = 0;
    uint32_t* shown = c.trackRevision ? &rev : nullptr;
    SignalWidgets::MirrorCombo(&box, view, shown);
    view.Clear();
    view.Add("Alpha");
    view.Add("Beta");
    view.index = 1;
    SignalWidgets::MirrorCombo(&box, view, shown);
    EXPECT_EQ(Items(box), c.expected);
    EXPECT_EQ(box.currentIndex(), 1);

    view.Add("Gamma");
    SignalWidgets::MirrorCombo(&box, view, shown);
    EXPECT_EQ(box.count(), 3) << "a different count refills either way";
  }
}

TEST(ComboMirror, EditableListKeepsTypedTextWhileTheChoiceStands) {
  QComboBox box;
  box.setEditable(true);
  const EditView::Combo view = ListOf({"100", "200"}, 1);
  uint32_t rev = 0;
  SignalWidgets::MirrorCombo(&box, view, &rev);
  box.lineEdit()->setText("25");
  SignalWidgets::MirrorCombo(&box, view, &rev);
  EXPECT_EQ(box.lineEdit()->text(), "25");
}

TEST(ComboMirror, StyleDecidesEnabledStateAndPopupWidth) {
  QComboBox kept;
  kept.setEnabled(true);
  EditView::Combo view = ListOf({"A", "a much longer entry than the box would show"}, 0);
  view.enabled = false;
  SignalWidgets::MirrorCombo(&kept, view, nullptr, {.followEnabled = false});
  EXPECT_TRUE(kept.isEnabled()) << "a window that keeps its own enabled state";
  EXPECT_EQ(kept.view()->minimumWidth(), 0);

  QComboBox wide;
  SignalWidgets::MirrorCombo(&wide, view, nullptr, {.popupFitsItems = true});
  EXPECT_FALSE(wide.isEnabled());
  EXPECT_GT(wide.view()->minimumWidth(), wide.view()->sizeHintForColumn(0));

  SignalWidgets::MirrorCombo(nullptr, view);  // a window without this list
}

}  // namespace
