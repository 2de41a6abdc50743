// The zone, scan list, roaming zone, roaming channel and zone fence dialogs, opened as the
// grid double click opens them and driven offscreen through their objectNames.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <set>
#include <string>
#include <vector>

#include "../member_editor_fixture.h"
#include "dialog_helpers.h"
#include "editors/editor_hooks.h"
#include "editors/frm_x_zone.h"
#include "lists/grid.h"
#include "lists/grid_rows.h"
#include "model/codeplug.h"

namespace editors_test {
namespace {

using dialog_test::Choose;
using dialog_test::Find;
using dialog_test::TypeAndLeave;
using ::testing::ElementsAre;

// The cells of one grid row.
class RowSink final : public HvGrid::GridSink {
 public:
  // The sink takes one kind of list and answers for its size with the numbers of the real grid.
  explicit RowSink(int kind) : kind_(kind) {}
  int Rows() const override { return HvGrid::GridRows(kind_); }
  int Cols() const override { return HvGrid::GridCols(kind_); }
  // The row is ignored because a sink receives a single row. The vector grows to the column
  // written, so columns may arrive in any order and a skipped one stays empty.
  void SetText(int, int col, std::string_view text) override {
    if (col >= static_cast<int>(cells.size())) cells.resize(static_cast<std::size_t>(col) + 1);
    cells[static_cast<std::size_t>(col)] = std::string(text);
  }
  void SetForeColor(int, int, uint32_t) override {}
  // Indexed by grid column, and no longer than the highest column written.
  std::vector<std::string> cells;

 private:
  int kind_;
};

// The base records each redraw request in `rows` as kind times 10000 plus row, so zone 3 is 20003
// and roaming zone 2 is 60002.
class ZoneDialogTest : public dialog_test::RecordingRedraws<MemberEditorTest> {
 protected:
  // Each `drive` in this file ends with a click on OK or Cancel, so that the modal call returns
  // and the test can look at the stored data.
  static void OpenAndDrive(int kind, int row, const std::function<void(QWidget*)>& drive) {
    dialog_test::WithModal([&] { ZoneEditorWindows::Open(nullptr, kind, row); }, drive);
  }
  // The zone, scan list, roaming zone, fence and group call editors, each shown on its third
  // entry and active, handed to `check` in turn.
  static void EachShownEditor(const std::function<void(QWidget*)>& check) {
    for (int kind : {2, 3, 6, 8, 19}) {
      SCOPED_TRACE(kind);
      // Make takes no row, so the entry to show is passed through CurRow and must be set before
      // the window is made.
      Mod_Edit::CurRow[static_cast<std::size_t>(kind)] = 2;
      auto d = ZoneEditorWindows::Make(kind, nullptr);
      d->show();
      QApplication::setActiveWindow(d.get());
      // A window that fails to become active ends the whole round, and the remaining kinds are not
      // checked. The caller's code after the call still runs.
      ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
      check(d.get());
      d->close();
    }
  }
  static void Click(QWidget* w, const char* name) {
    Find<QPushButton>(w, name)->click();
    // Lets work queued by the click finish before the next check.
    QCoreApplication::processEvents();
  }
  // Selects the rows of a panel list showing these entry numbers, the first one current.
  static void SelectRows(QWidget* d, const char* view, std::vector<int> numbers) {
    // Entries are found by the number in column 0, not by their position, so a test need not know
    // where a move has put them. A number that is not in the list is passed over silently.
    auto* v = Find<QTreeView>(d, view);
    QItemSelectionModel* sm = v->selectionModel();
    sm->clearSelection();
    bool first = true;
    for (int n : numbers)
      for (int r = 0; r < v->model()->rowCount(); ++r)
        if (v->model()->index(r, 0).data().toInt() == n) {
          const QModelIndex at = v->model()->index(r, 0);
          sm->select(at, QItemSelectionModel::Select | QItemSelectionModel::Rows);
          // NoUpdate sets the current row without touching the selection, which would otherwise be
          // changed by the move.
          if (first) sm->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
          first = false;
        }
  }
  static std::vector<int> Shown(QWidget* d, const char* view) {
    auto* v = Find<QTreeView>(d, view);
    std::vector<int> out;
    // Read from top to bottom, so the result also tests the order on the screen.
    for (int r = 0; r < v->model()->rowCount(); ++r) out.push_back(v->model()->index(r, 0).data().toInt());
    return out;
  }
  static std::vector<std::string> GridRow(int kind, int row) {
    RowSink sink(kind);
    // The text is made from the stored record, which shows whether the main list agrees with what
    // the dialog saved. Rows count from 1.
    Mod_Edit::ShowGridRow(static_cast<int16_t>(kind), row, sink);
    return sink.cells;
  }
};

TEST_F(ZoneDialogTest, AZoneBuiltByInReorderedWithSidesChosenIsStoredInScreenOrder) {
  UseChannels(8);
  OpenAndDrive(2, 3, [](QWidget* d) {
    EXPECT_EQ(d->objectName(), "Frm_X_Zone");
    EXPECT_EQ(Find<QLineEdit>(d, "TextBox1_1")->text(), "Zone 1");
    SelectRows(d, "ListView1_0", {2, 4, 7});
    // Typing elsewhere leaves the selection as the person made it.
    TypeAndLeave(d, "TextBox1_1", "Harbour");
    Click(d, "CommandIn");
    // Entries leave one list and join the other, so the two together still hold all eight
    // channels.
    EXPECT_EQ(Shown(d, "ListView1_1"), (std::vector<int>{2, 4, 7}));
    EXPECT_EQ(Shown(d, "ListView1_0"), (std::vector<int>{1, 3, 5, 6, 8}));
    SelectRows(d, "ListView1_1", {7});
    // Each click moves the entry up one place: 2, 4, 7 becomes 2, 7, 4 and then 7, 2, 4.
    Click(d, "Command_Order_2");
    Click(d, "Command_Order_2");
    EXPECT_EQ(Shown(d, "ListView1_1"), (std::vector<int>{7, 2, 4}));
    // The current row goes along with the moved entry, which lets the second click carry on with
    // the same channel.
    EXPECT_EQ(Find<QTreeView>(d, "ListView1_1")->currentIndex().row(), 0);
    // Moving channel 7 to the top leaves the side selector on channel 2.
    EXPECT_EQ(Find<QComboBox>(d, "ComboBox1_2")->currentText(), "Ch 2");
    Choose(d, "ComboBox1_1", 2);  // side A: the third item, channel 7
    Find<QCheckBox>(d, "Check1")->setChecked(true);
    Click(d, "CommandOK");
  });
  const Zone& z = Data.Zones[2];
  EXPECT_EQ(z.Valid, 1);
  // Channels are stored counting from 0, in screen order, with -1 after the last: 7, 2, 4 becomes
  // 6, 1, 3, -1.
  EXPECT_EQ(Slots(z.CH_Index, 4), (std::vector<int>{6, 1, 3, -1}));
  EXPECT_EQ(z.CurWorkCH, 6);
  EXPECT_EQ(z.CurWorkCH_Sub, 1);
  EXPECT_EQ(z.ZoneHide, 1);
  // One save asks for exactly one redraw.
  EXPECT_THAT(rows, ElementsAre(20003));
  const auto cells = GridRow(2, 3);
  EXPECT_EQ(cells[3], "Harbour");
  EXPECT_EQ(cells[4], "3");
  EXPECT_EQ(cells[5], "Ch 7");
  EXPECT_EQ(cells[6], "Ch 2");
}

TEST_F(ZoneDialogTest, AScanListWithPriorityChannelsIsStoredAsShown) {
  UseChannels(6);
  OpenAndDrive(3, 2, [](QWidget* d) {
    auto* name = Find<QLineEdit>(d, "Text1");
    auto* frame = Find<QWidget>(d, "Frame1");
    // Without a name the panel and the options are off.
    name->setText("");
    // setText does not send textEdited, so the signal is raised by hand, as if the name had been
    // typed.
    emit name->textEdited("");
    EXPECT_FALSE(frame->isEnabled());
    name->setText("Sweep");
    emit name->textEdited("Sweep");
    EXPECT_TRUE(frame->isEnabled());
    // The order of selection does not count: the channels go in by number, as 3, 5, 6.
    SelectRows(d, "ListView1_0", {5, 3, 6});
    Click(d, "CommandIn");
    SelectRows(d, "ListView1_1", {6});
    Click(d, "Command_Order_2");  // 3, 6, 5
    // This choice is what makes the first channel selector usable.
    Choose(d, "ComboBox1_1", 3);
    EXPECT_TRUE(Find<QComboBox>(d, "ComboBox1_2")->isEnabled());
    EXPECT_EQ(Find<QComboBox>(d, "ComboBox1_4")->count(), 8);
    Choose(d, "ComboBox1_2", 4);  // the third member of the list as it was filled: channel 6
    Choose(d, "ComboBox1_3", 2);  // channel 3
    Choose(d, "ComboBox1_11", 12);
    // Out of channel 3 resets its selector.
    SelectRows(d, "ListView1_1", {3});
    // Only the selector that pointed at channel 3 falls back to its first item; the one on channel
    // 6 keeps its choice.
    Click(d, "CommandOut");
    EXPECT_EQ(Find<QComboBox>(d, "ComboBox1_3")->currentIndex(), 0);
    Click(d, "CommandOK");
  });
  const ScanList& s = Data.Scans[1];
  EXPECT_EQ(s.Valid, 1);
  EXPECT_EQ(Name(s.Name), "Sweep");
  // Channel 3 is gone from 3, 6, 5, which leaves 6 and 5, stored as 5 and 4.
  EXPECT_EQ(Slots(s.CH_Index, 3), (std::vector<int>{5, 4, -1}));
  EXPECT_EQ(s.Scn_PriorityCh, 3);
  // A priority channel is stored as its number plus one, so channel 6 gives 7. The selector that
  // was reset gives 0.
  EXPECT_EQ(s.Scn_PriorityCH1, 7);
  EXPECT_EQ(s.Scn_PriorityCH2, 0);
  EXPECT_EQ(s.Scn_Ext3, 12);
  const auto cells = GridRow(3, 2);
  EXPECT_EQ(cells[1], "Sweep");
  EXPECT_EQ(cells[2], "2");
  EXPECT_EQ(cells[4], "Ch 6");
}

TEST_F(ZoneDialogTest, ARoamingZoneIsStoredInScreenOrderAndPreviousStoresFirst) {
  for (int n = 1; n <= 5; ++n) UseRoamChannel(n, "Site " + std::to_string(n));
  OpenAndDrive(6, 2, [](QWidget* d) {
    EXPECT_EQ(d->objectName(), "Frm_X_RomaZone");
    // These go in as 2, 4, whatever the order of selection, so the move below has something to
    // change.
    SelectRows(d, "ListView1_0", {4, 2});
    Click(d, "CommandIn");
    SelectRows(d, "ListView1_1", {2});
    Click(d, "Command_Order_3");  // 2 moves below 4
    EXPECT_EQ(Shown(d, "ListView1_1"), (std::vector<int>{4, 2}));
    Click(d, "Command_Order_3");  // the last row stays
    SelectRows(d, "ListView1_1", {4});
    // Channel 4 goes back under 2, so the order stored is 2, 4.
    Click(d, "Command_Order_3");
    // Entry 2 is stored here, before entry 1 is loaded. The Cancel that follows therefore cannot
    // take it back, and the record below is valid.
    Click(d, "Command_Prev");
    EXPECT_EQ(d->windowTitle(), "20600---1");
    Click(d, "CommandCANCEL");
  });
  const RomaZone& z = Data.RomaZones[1];
  EXPECT_EQ(z.Valid, 1);
  EXPECT_EQ(z.RomaCH_Count, 2);
  EXPECT_EQ(Slots(z.RomaCH_Index, 3), (std::vector<int>{1, 3, -1}));
  // The entry left by the button is redrawn first, then the one it moved to.
  EXPECT_THAT(rows, ElementsAre(60002, 60001));
  // No name was typed, so this is the one the dialog proposed.
  EXPECT_EQ(GridRow(6, 2)[1], "Roam Zone 2");
}

TEST_F(ZoneDialogTest, InAndOutWorkByKeyboardWithAMultipleSelection) {
  UseChannels(6);
  Mod_Edit::CurRow[2] = 1;
  // Made and shown without a modal loop, so the test can send keys from its own body.
  auto d = ZoneEditorWindows::Make(2, nullptr);
  d->show();
  QApplication::setActiveWindow(d.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
  auto* available = Find<QTreeView>(d.get(), "ListView1_0");
  available->setFocus();
  // The first row is only the start. Down goes to the second, and two more with Shift extend the
  // selection over channels 2, 3 and 4.
  available->setCurrentIndex(available->model()->index(0, 0));
  QTest::keyClick(available, Qt::Key_Down);
  QTest::keyClick(available, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(available, Qt::Key_Down, Qt::ShiftModifier);
  auto* in = Find<QPushButton>(d.get(), "CommandIn");
  // The selection has to outlive the loss of focus, since the button acts on it only after the
  // list has been left.
  in->setFocus();
  QTest::keyClick(in, Qt::Key_Space);
  EXPECT_EQ(Shown(d.get(), "ListView1_1"), (std::vector<int>{2, 3, 4}));
  auto* members = Find<QTreeView>(d.get(), "ListView1_1");
  members->setFocus();
  members->setCurrentIndex(members->model()->index(0, 0));
  // Down moves a single selection to the second member, channel 3.
  QTest::keyClick(members, Qt::Key_Down);
  auto* out = Find<QPushButton>(d.get(), "CommandOut");
  out->setFocus();
  QTest::keyClick(out, Qt::Key_Space);
  EXPECT_EQ(Shown(d.get(), "ListView1_1"), (std::vector<int>{2, 4}));
  // The channel taken out returns to its place by number, not to the end.
  EXPECT_EQ(Shown(d.get(), "ListView1_0"), (std::vector<int>{1, 3, 5, 6}));
  d->close();
}

TEST_F(ZoneDialogTest, EveryControlOfTheseEditorsIsReachedByTab) {
  UseChannels(3);
  EachShownEditor([](QWidget* d) {
    const std::set<QWidget*> reached = dialog_test::ReachedByTab(40);
    for (QWidget* w : d->findChildren<QWidget*>()) {
      const bool control = qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) ||
                           qobject_cast<QPushButton*>(w) || qobject_cast<QTreeView*>(w) ||
                           qobject_cast<QCheckBox*>(w);
      // Hidden and disabled controls cannot take the focus by Tab. Widgets without an objectName
      // are left out, as a failure could not say which one it was.
      if (control && w->isVisibleTo(d) && w->isEnabled() && !w->objectName().isEmpty()) {
        EXPECT_TRUE(reached.count(w)) << w->objectName().toStdString();
      }
    }
  });
}

// A list or a member view with a quick-help tag shows its help as it takes the focus, in each
// of these editors (the zone, scan list and fence editors tag theirs).
TEST_F(ZoneDialogTest, EveryTaggedListAndViewShowsItsHelpAsItTakesTheFocus) {
  UseChannels(3);
  std::vector<std::string> helped;
  const auto saved = EditorHooks::ShowHelpForControl;
  // The hook is global and the lambda refers to a local vector, so the old one must be put back
  // before the test returns.
  EditorHooks::ShowHelpForControl = [&](const QWidget* c) { helped.push_back(c->objectName().toStdString()); };
  int tagged = 0;
  EachShownEditor([&](QWidget* d) {
    for (QWidget* w : d->findChildren<QWidget*>()) {
      const bool list = qobject_cast<QComboBox*>(w) || qobject_cast<QTreeView*>(w);
      if (!list || w->property("tag").toString().isEmpty() || !w->isVisibleTo(d) || !w->isEnabled()) continue;
      ++tagged;
      // A widget that already has the focus gets no focus event from setFocus. It therefore gives
      // the focus up first, and the record is emptied after that, so that only this visit counts.
      w->clearFocus();
      helped.clear();
      w->setFocus(Qt::TabFocusReason);
      EXPECT_THAT(helped, ::testing::Contains(w->objectName().toStdString()));
    }
  });
  // Without this the test would pass if no control had a tag at all.
  EXPECT_GT(tagged, 0);
  EditorHooks::ShowHelpForControl = saved;
}

TEST_F(ZoneDialogTest, TheFenceTabsShowOnePositionAndTheSaveStoresIt) {
  UseZone(1, "North", {});
  UseZone(2, "South", {});
  OpenAndDrive(8, 1, [](QWidget* d) {
    auto* tabs = Find<QTabWidget>(d, "SSTab1");
    EXPECT_EQ(tabs->currentIndex(), 0);
    Choose(d, "ComboBox1_9", 22);
    // The first tab takes degrees and minutes, the second decimal degrees: 22 and 33.45 / 60 =
    // 0.5575 give the 22.55750 expected there.
    TypeAndLeave(d, "TextBox1_7", "33.45");
    tabs->setCurrentIndex(1);
    EXPECT_EQ(Find<QLineEdit>(d, "TextBox1_1")->text(), "22.55750");
    // The other way round, 0.5 of a degree is 30 minutes, so 113.5 is stored as 113, 30, 0.
    TypeAndLeave(d, "TextBox1_0", "113.5");
    Choose(d, "ComboBox1_4", 1);
    Choose(d, "ComboBox1_1", 1);
    // Too small a distance is raised to 10 when the box is left.
    TypeAndLeave(d, "txtText1_6", "5");
    EXPECT_EQ(Find<QLineEdit>(d, "txtText1_6")->text(), "10");
    Click(d, "Command_Next");
    // Going to the next entry stores this one but keeps the tab that was in front, and the Cancel
    // afterwards leaves the stored fence alone.
    EXPECT_EQ(tabs->currentIndex(), 1);
    Click(d, "CommandCANCEL");
  });
  const ZoneBarData& b = Data.ZoneBars[0];
  EXPECT_THAT(b.BarPos, ElementsAre(22, 33, 45, 0, 113, 30, 0, 1));
  // Zones count from 0 here, so 1 is the second zone, and the grid shows its name, South.
  EXPECT_EQ(b.BarZone, 1);
  EXPECT_EQ(b.BarDistance, 10);
  EXPECT_EQ(GridRow(8, 1)[2], "South");
}

TEST_F(ZoneDialogTest, TheRoamingChannelDialogFillsFromAMemoryChannel) {
  // The reference points at the stored channel, so the two assignments below change what the
  // dialog reads.
  ChannelData& ch = UseChannel(5, "Rpt");
  ch.Dup = 2;
  ch.Offset_Fre = 5;
  OpenAndDrive(19, 7, [](QWidget* d) {
    // Channel 5 is the only one the test sets up, and it is picked as the first item, not by its
    // number.
    Choose(d, "ComboBox1_2", 0);
    EXPECT_EQ(Find<QLineEdit>(d, "TextBox1_1")->text(), "430.00000");
    TypeAndLeave(d, "TextBox1_2", "Link");
    Click(d, "CommandOK");
  });
  // Row 7 of the list is element 6 of the array.
  const Wander_Channel& w = Data.WanderCHs[6];
  EXPECT_EQ(w.Valid, 1);
  EXPECT_DOUBLE_EQ(w.TX_Freq, 430.0);
  EXPECT_EQ(Name(w.WCName), "Link");
}

}  // namespace
}  // namespace editors_test
