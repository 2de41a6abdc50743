// The list grids' keys, right-click menu, wheel and toolbar moves, driven through the main
// window: what they change in the lists, and that every move keeps the references.
#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>
#include <QWheelEvent>

#include <memory>

#include "app/frm_main.h"
#include "app/grid_edit.h"
#include "app/radio_commands.h"
#include "app_fixture.h"
#include "lists/list_clipboard.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"

namespace {

std::string Name(const auto& field) { return ModShowFreFun::RTrimNul(field); }

// Each test gets a shown main window over a codeplug with six channels and one zone that refers to
// two of them. The helpers take row numbers as the user sees them, from 1, and send Qt events
// straight to the grid with sendEvent, so the effect can be checked on the next line.
class GridEditTest : public AppTest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Records count from 0 and rows from 1: record 0 is "Ch1" on row 1, record 5 is "Ch6" on row
    // 6.
    for (int i = 0; i < 6; ++i) {
      ChannelData& ch = Codeplug::CHs(Data)[static_cast<std::size_t>(i)];
      ch.Valid = 1;
      ch.Name.Set(std::string_view("Ch" + std::to_string(i + 1)));
    }
    Zone& z = Codeplug::Zones(Data)[0];
    z.Valid = 1;
    z.CH_Count = 2;
    // CH_Index and CurWorkCH hold record indexes from 0, so 4 and 5 mean Ch5 and Ch6. A move that
    // failed to update them would leave the zone naming another channel.
    z.CH_Index[0] = 4;
    z.CH_Index[1] = 5;
    z.CurWorkCH = 4;
    w_ = std::make_unique<frmMain>();
    RadioCommands::Register(*w_);
    w_->Form_Load();
    w_->show();
    w_->ShowGrid(0);
  }
  void TearDown() override {
    // The window goes first, while what the base fixture set up is still there.
    w_.reset();
    WindowTest::TearDown();
  }
  // Follows the current list kind, so after ShowGrid the other helpers act on the newly shown
  // grid.
  QTableView* Grid() const { return w_->Grid(Mod_Edit::CurListKind); }
  void Current(int row) { Grid()->setCurrentIndex(Grid()->model()->index(row - 1, 0)); }
  // Gives 0 when no row is current, since an invalid index has row -1.
  int CurrentRow() const { return Grid()->currentIndex().row() + 1; }
  // Makes the row current before the key is sent. A test that depends on a selection made earlier
  // has to send its event itself.
  void Key(int row, int key, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
    Current(row);
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QCoreApplication::sendEvent(Grid(), &press);
  }
  // The delta is in eighths of a degree: 120 is one notch, and a negative value turns the wheel
  // towards the user.
  void Wheel(int delta, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* vp = Grid()->viewport();
    const QPointF at(10, 10);
    QWheelEvent e(at, vp->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(vp, &e);
  }
  // Right-clicks a row; returns the menu when it came up.
  QMenu* RightClick(int row) {
    QTableView* g = Grid();
    // visualRect answers in viewport coordinates, so the event goes to the viewport and its global
    // point is mapped from there.
    const QPoint at = g->visualRect(g->model()->index(row - 1, 1)).center();
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, g->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(g->viewport(), &e);
    QMenu* m = GridEdit::ListEditMenu();
    return m && m->isVisible() ? m : nullptr;
  }
  // Needs the menu to exist, so call RightClick first.
  QAction* Entry(const char* name) const { return GridEdit::ListEditMenu()->findChild<QAction*>(name); }
  std::vector<int> Members() const { return {Codeplug::Zones(Data)[0].CH_Index[0], Codeplug::Zones(Data)[0].CH_Index[1]}; }

  std::unique_ptr<frmMain> w_;
};

// Key, menu and toolbar: each move of channel 5 leaves the zone naming the same settings.
TEST_F(GridEditTest, EveryMoveKeepsTheReferences) {
  // Ch5 goes from record 4 to record 3, so the zone's 4 becomes 3 while its 5, for Ch6, stays.
  Key(5, Qt::Key_U);
  EXPECT_EQ(Name(Codeplug::CHs(Data)[3].Name), "Ch5");
  EXPECT_EQ(Members(), (std::vector<int>{3, 5}));
  EXPECT_EQ(Codeplug::Zones(Data)[0].CurWorkCH, 3);
  EXPECT_EQ(CurrentRow(), 5) << "the keys leave the current row";

  ASSERT_NE(RightClick(4), nullptr);
  EXPECT_TRUE(Entry("MnuLEDown")->isEnabled());
  Entry("MnuLEDown")->trigger();
  GridEdit::ListEditMenu()->hide();
  EXPECT_EQ(Name(Codeplug::CHs(Data)[4].Name), "Ch5");
  EXPECT_EQ(Members(), (std::vector<int>{4, 5}));

  Current(5);
  w_->Action("T_Up")->trigger();
  EXPECT_EQ(Name(Codeplug::CHs(Data)[3].Name), "Ch5");
  // The ID belongs to the place, not to the entry: record 3 has ID 4 whichever channel stands
  // there.
  EXPECT_EQ(Codeplug::CHs(Data)[3].ID, 4);
  EXPECT_EQ(Members(), (std::vector<int>{3, 5}));
  EXPECT_EQ(CurrentRow(), 4) << "the toolbar's row follows the entry";
  // Relies on T_Up having left row 4 current; no row is set in between.
  w_->Action("T_Down")->trigger();
  EXPECT_EQ(Members(), (std::vector<int>{4, 5}));
  EXPECT_EQ(CurrentRow(), 5);

  // At the edges nothing moves.
  Current(1);
  EXPECT_FALSE(GridEdit::MoveRowUp());
  // Row 4000 is the last channel; the VFO rows begin right below it.
  Current(4000);
  EXPECT_FALSE(GridEdit::MoveRowDown());
  w_->ShowGrid(2);
  Current(250);
  EXPECT_FALSE(GridEdit::MoveRowDown());
}

TEST_F(GridEditTest, KeysCopyCutPasteInsertAndDelete) {
  Key(2, Qt::Key_C);
  Key(10, Qt::Key_V);
  EXPECT_EQ(Codeplug::CHs(Data)[9].Valid, 1);
  EXPECT_NE(Name(Codeplug::CHs(Data)[9].Name), "Ch2") << "a pasted name is made unique";
  Key(10, Qt::Key_X);
  EXPECT_EQ(Codeplug::CHs(Data)[9].Valid, 0);
  // Insert pushes the current row down as well: Ch1 lands in record 1, and the zone's 4 and 5
  // become 5 and 6.
  Key(1, Qt::Key_I);
  EXPECT_EQ(Name(Codeplug::CHs(Data)[1].Name), "Ch1");
  EXPECT_EQ(Members(), (std::vector<int>{5, 6}));
  Key(2, Qt::Key_Delete, Qt::NoModifier);
  // Delete empties the entry in place. Had the list closed up, the channel from record 2 would now
  // be here and valid.
  EXPECT_EQ(Codeplug::CHs(Data)[1].Valid, 0);
  EXPECT_EQ(Codeplug::CHs(Data)[2].Valid, 1);

  // Ctrl+I belongs to the channel grid; the contact grid's Insert is in the menu.
  w_->ShowGrid(5);
  Codeplug::Contacts(Data)[0].Valid = 1;
  Codeplug::Contacts(Data)[0].Name.Set(std::string_view("Grp"));
  Codeplug::Contacts(Data)[0].Call_Type = 1;
  // An insert here would have pushed "Grp" to record 1, as the menu entry does below.
  Key(1, Qt::Key_I);
  EXPECT_EQ(Name(Codeplug::Contacts(Data)[0].Name), "Grp");
  ASSERT_NE(RightClick(1), nullptr);
  EXPECT_TRUE(Entry("MnuLEInsert")->isEnabled());
  Entry("MnuLEInsert")->trigger();
  GridEdit::ListEditMenu()->hide();
  EXPECT_EQ(Name(Codeplug::Contacts(Data)[1].Name), "Grp");
}

TEST_F(GridEditTest, CtrlAThenDeleteClearsEveryChannel) {
  Key(4001, Qt::Key_A);
  Key(4001, Qt::Key_Delete, Qt::NoModifier);
  EXPECT_EQ(Codeplug::CHs(Data)[0].Valid, 1) << "Ctrl+A on a VFO row selects nothing";
  Key(3, Qt::Key_A);
  EXPECT_EQ(CurrentRow(), 1);
  // Sent without Key, which would first set a current row and could replace the selection Ctrl+A
  // made.
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QCoreApplication::sendEvent(Grid(), &del);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Codeplug::CHs(Data)[static_cast<std::size_t>(i)].Valid, 0) << i;
}

// The grid's own moves stay with the grid: Ctrl+End and Ctrl+Home reach the last and first
// row, other Ctrl keys without a list command still do nothing; F2 edits the current row.
TEST_F(GridEditTest, CtrlMovesReachTheEndsAndF2OpensTheEditor) {
  const int rows = Grid()->model()->rowCount();
  Key(3, Qt::Key_End);
  EXPECT_EQ(CurrentRow(), rows);
  Key(rows, Qt::Key_Home);
  EXPECT_EQ(CurrentRow(), 1);
  Key(3, Qt::Key_PageDown);
  EXPECT_GT(CurrentRow(), 3);
  const auto before = Name(Codeplug::CHs(Data)[2].Name);
  Key(3, Qt::Key_Z);
  EXPECT_EQ(CurrentRow(), 3);
  EXPECT_EQ(Name(Codeplug::CHs(Data)[2].Name), before);

  int opened = 0;
  // The callback holds a reference to a local, so it must not run after the test body ends.
  w_->RegisterEditor(0, [&opened](QWidget*, int kind, int row) {
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(row, 4);
    ++opened;
  });
  Key(4, Qt::Key_F2, Qt::NoModifier);
  EXPECT_EQ(opened, 1);
}

TEST_F(GridEditTest, OneWheelNotchMovesOneRow) {
  Current(10);
  Wheel(-120);
  EXPECT_EQ(CurrentRow(), 11);
  // Two notches up from row 11 end on row 9.
  Wheel(120);
  Wheel(120);
  EXPECT_EQ(CurrentRow(), 9);
  // Neither half a notch nor a full notch with Ctrl held moves the row.
  Wheel(-60);
  Wheel(-120, Qt::ControlModifier);
  EXPECT_EQ(CurrentRow(), 9);
}

TEST_F(GridEditTest, TheMenuComesUpOverARowWithItsEntries) {
  ASSERT_NE(RightClick(3), nullptr);
  // The click itself made row 3 current; nothing else set it.
  EXPECT_EQ(CurrentRow(), 3);
  EXPECT_EQ(GridEdit::ListEditMenu()->actions().size(), 7);
  EXPECT_TRUE(Entry("MnuLECut")->isEnabled());
  EXPECT_FALSE(Entry("MnuLEPaste")->isEnabled());
  GridEdit::ListEditMenu()->hide();
  // A radio ID not in use offers nothing; the keyboard's menu key opens it on the current row.
  w_->ShowGrid(1);
  Current(2);
  // The point (1, 1) names no row on purpose: for the keyboard's event the menu has to go by the
  // current row.
  QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(1, 1), QPoint(1, 1));
  QCoreApplication::sendEvent(Grid(), &key);
  ASSERT_TRUE(GridEdit::ListEditMenu()->isVisible());
  for (QAction* a : GridEdit::ListEditMenu()->actions()) EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  GridEdit::ListEditMenu()->hide();
}

}  // namespace
