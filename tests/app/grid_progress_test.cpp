// A database page with 10,000 entries in use or more brings up the two-level progress window
// while the grids take in their rows (one phase per grid refilled, one item per row); a
// fuller list never does, nor a page below the threshold.
#include <QTreeWidget>

#include "app_fixture.h"
#include "lists/grid.h"
#include "link/progress.h"
#include "model/codeplug_access.h"
#include "model/rx_contacts.h"

namespace {

class GridProgressTest : public AppTest::WindowTest {
 protected:
  // The first `count` entries of database page 0 in use.
  static void FillPage(int count) {
    for (int i = 0; i < count; ++i) {
      Contact& c = Codeplug::RX_Contacts(Data)[static_cast<std::size_t>(i)];
      c.Valid = 1;
      c.ID = i + 1;
    }
  }
  // Shows the database page and reports whether the refill counted rows in a progress window.
  static bool RefillShowsProgress(frmMain& w) {
    Mod_Progress::InitShow_Progress();
    w.NodeClick("C170");
    return Mod_Progress::ProgressPhaseCount == 1 &&
           Mod_Progress::ProgressPhaseItems[0] == HvGrid::GridRows(17) - 1 && !Mod_Progress::ProgressShown;
  }
};

}  // namespace

TEST_F(GridProgressTest, AFullDatabasePageShowsProgressWhileItsRowsAreTakenIn) {
  auto w = AppTest::StartMainWindow();
  FillPage(9999);
  EXPECT_FALSE(RefillShowsProgress(*w));
  EXPECT_EQ(Mod_Progress::ProgressPhaseCount, 0);
  FillPage(10000);
  EXPECT_TRUE(RefillShowsProgress(*w));
  // The whole redraw: one phase per grid, and the window closed again at the end.
  Mod_Progress::InitShow_Progress();
  w->ShowListByData();
  EXPECT_EQ(Mod_Progress::ProgressPhaseCount, HvGrid::kGridCount);
  EXPECT_FALSE(Mod_Progress::ProgressShown);
  // The contact list of kind 5 never counts, however full.
  Mod_Progress::InitShow_Progress();
  for (std::size_t i = 0; i < Codeplug::Contacts(Data).size(); ++i) Codeplug::Contacts(Data)[i].Valid = 1;
  w->ReShow_GridData(5);
  EXPECT_EQ(Mod_Progress::ProgressPhaseCount, 0);
}
