// Copying an editor's list into a QComboBox: what every window shows of its option lists.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <functional>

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
  SignalWidgets::MirrorCombo(&box, view);
  EXPECT_EQ(Items(box), QStringList({"Off", "Low", "High"}));
  EXPECT_EQ(box.currentIndex(), 2);

  view.index = 0;
  view.enabled = false;
  SignalWidgets::MirrorCombo(&box, view);
  EXPECT_EQ(box.currentIndex(), 0);
  EXPECT_FALSE(box.isEnabled());
  EXPECT_EQ(changed.count(), 0) << "a mirrored choice is not a person's choice";
}

// Whatever changed the list, and however, the box shows the list's items afterwards: a
// refill with as many items as before included, and a box shown from another list.
TEST(ComboMirror, ItemsFollowTheList) {
  struct Case {
    const char* name;
    std::function<void(EditView::Combo&)> change;
    QStringList expected;
  };
  const Case cases[] = {
      {"refilled, as many items",
       [](EditView::Combo& v) {
         v.Clear();
         v.Add("Alpha");
         v.Add("Beta");
         v.Add("Gamma");
       },
       {"Alpha", "Beta", "Gamma"}},
      {"one item rewritten in place", [](EditView::Combo& v) { v.items[1] = "Two and a half"; },
       {"One", "Two and a half", "Three"}},
      {"the whole list assigned", [](EditView::Combo& v) { v.items = {"3", "2", "1"}; }, {"3", "2", "1"}},
      {"another list of the same size", [](EditView::Combo& v) { v = ListOf({"Red", "Green", "Blue"}, 1); },
       {"Red", "Green", "Blue"}},
      {"an item more", [](EditView::Combo& v) { v.Add("Four"); }, {"One", "Two", "Three", "Four"}},
      {"an item fewer", [](EditView::Combo& v) { v.items.pop_back(); }, {"One", "Two"}},
      {"emptied", [](EditView::Combo& v) { v.Clear(); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QComboBox box;
    EditView::Combo view = ListOf({"One", "Two", "Three"}, 1);
    SignalWidgets::MirrorCombo(&box, view);
    c.change(view);
    SignalWidgets::MirrorCombo(&box, view);
    EXPECT_EQ(Items(box), c.expected);
    EXPECT_EQ(box.currentIndex(), view.index);
  }
}

// Two lists of one size shown in turn in one box (a cell editor laid over one column, then
// another): each time the box shows the list it was given.
TEST(ComboMirror, OneBoxShowsListsInTurn) {
  QComboBox box;
  const EditView::Combo tones = ListOf({"67.0", "71.9"}, 0), codes = ListOf({"D023N", "D025N"}, 1);
  for (const EditView::Combo* view : {&tones, &codes, &tones}) {
    SignalWidgets::MirrorCombo(&box, *view);
    EXPECT_EQ(Items(box).join(",").toStdString(), (view == &tones ? "67.0,71.9" : "D023N,D025N"));
    EXPECT_EQ(box.currentIndex(), view->index);
  }
}

// A list that did not change is not copied again (a list of a thousand tones on every click).
TEST(ComboMirror, UnchangedItemsAreNotCopiedAgain) {
  QComboBox box;
  EditView::Combo view = ListOf({"One", "Two", "Three"}, 0);
  SignalWidgets::MirrorCombo(&box, view);
  QSignalSpy inserted(box.model(), &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(box.model(), &QAbstractItemModel::rowsRemoved);
  view.index = 2;
  SignalWidgets::MirrorCombo(&box, view);
  const EditView::Combo copy = view;   // equal items held elsewhere
  SignalWidgets::MirrorCombo(&box, copy);
  EXPECT_EQ(inserted.count(), 0);
  EXPECT_EQ(removed.count(), 0);
  EXPECT_EQ(box.currentIndex(), 2);
}

TEST(ComboMirror, EditableListKeepsTypedTextWhileTheChoiceStands) {
  QComboBox box;
  box.setEditable(true);
  const EditView::Combo view = ListOf({"100", "200"}, 1);
  SignalWidgets::MirrorCombo(&box, view);
  box.lineEdit()->setText("25");
  SignalWidgets::MirrorCombo(&box, view);
  EXPECT_EQ(box.lineEdit()->text(), "25");
}

TEST(ComboMirror, StyleDecidesEnabledStateAndPopupWidth) {
  QComboBox kept;
  kept.setEnabled(true);
  EditView::Combo view = ListOf({"A", "a much longer entry than the box would show"}, 0);
  view.enabled = false;
  SignalWidgets::MirrorCombo(&kept, view, {.followEnabled = false});
  EXPECT_TRUE(kept.isEnabled()) << "a window that keeps its own enabled state";
  EXPECT_EQ(kept.view()->minimumWidth(), 0);

  QComboBox wide;
  SignalWidgets::MirrorCombo(&wide, view, {.popupFitsItems = true});
  EXPECT_FALSE(wide.isEnabled());
  EXPECT_GT(wide.view()->minimumWidth(), wide.view()->sizeHintForColumn(0));

  SignalWidgets::MirrorCombo(nullptr, view);  // a window without this list
}

}  // namespace
