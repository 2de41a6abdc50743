// Grid headers, row labels, entry labels, the edit state and the grid dimensions.
#include "grid_fixture.h"
#include "lists/grid.h"
#include "lists/grid_labels.h"

namespace {

using GridTest::T;
using HvGrid::Grid;

class GridLabelsTest : public GridTest::GridFixture {};

TEST_F(GridLabelsTest, GridDimensionsPerKind) {
  // Rows and columns by kind, with the header row and the label column counted in. Kind 0 has 4003
  // rows: the header, 4000 channels and two VFOs. Kind 17 has 20001: the header and one page of
  // 20000 contacts.
  const int want[20][2] = {{4003, 13}, {251, 5},  {251, 8},  {251, 14}, {129, 4},  {10001, 11}, {65, 4},
                           {33, 4},    {33, 13},  {102, 5},  {101, 6},  {101, 6},  {101, 6},    {102, 4},
                           {2, 10},    {251, 5},  {256, 4},  {20001, 11}, {251, 3}, {251, 7}};
  for (int k = 0; k < 20; ++k) {
    EXPECT_EQ(HvGrid::GridRows(k), want[k][0]) << k;
    EXPECT_EQ(HvGrid::GridCols(k), want[k][1]) << k;
    Grid g = Grid::ForKind(k);
    EXPECT_EQ(g.Rows(), want[k][0]);
    EXPECT_EQ(g.Cols(), want[k][1]);
  }
  // A kind outside 0 to 19 gives a size of zero.
  EXPECT_EQ(HvGrid::GridRows(20), 0);
  EXPECT_EQ(HvGrid::GridCols(-1), 0);
}

// A 3 by 2 grid has rows 0 to 2 and columns 0 to 1, so (3, 0) and (0, 2) lie just past the edges.
// Writes there are dropped, and reads give empty text or black. Setting a colour inside the grid
// also moves the current cell there; setting text does not.
TEST_F(GridLabelsTest, GridIgnoresCellsOutside) {
  Grid g(3, 2);
  g.SetText(1, 1, "x");
  g.SetText(3, 0, "out");
  g.SetText(0, 2, "out");
  g.SetText(-1, 0, "out");
  g.SetForeColor(5, 5, HvGrid::kGrey);
  EXPECT_EQ(g.Text(1, 1), "x");
  EXPECT_EQ(g.Text(3, 0), "");
  EXPECT_EQ(g.ForeColor(5, 5), HvGrid::kBlack);
  EXPECT_EQ(g.CurrentRow(), 0);
  EXPECT_EQ(g.CurrentCol(), 0);
  g.SetForeColor(2, 1, HvGrid::kGrey);
  EXPECT_EQ(g.ForeColor(2, 1), HvGrid::kGrey);
  EXPECT_EQ(g.CurrentRow(), 2);
  EXPECT_EQ(g.CurrentCol(), 1);
}

TEST_F(GridLabelsTest, EntryDisplayNames) {
  struct Case {
    int16_t kind;
    int32_t row;
    int16_t page;
    const char* want;
  };
  // For kind 17 the name is page * 20000 + row, so row 5 on page 2 gives 40005 and the last row of
  // page 24 gives 500000. Row 101 of kind 9 stays a plain number here, although its row label is
  // "VFO".
  const Case cases[] = {
      {0, 4001, 0, "VFO A"}, {0, 4002, 0, "VFO B"}, {0, 4000, 0, "4000"}, {0, 1, 0, "1"},
      {13, 101, 0, "VFO1"},  {13, 100, 0, "100"},   {9, 101, 0, "101"},   {17, 5, 2, "40005"},
      {17, 20000, 24, "500000"}, {5, 7, 0, "7"},
  };
  for (const auto& c : cases) EXPECT_EQ(Mod_Channel::GetEntryDisplayName(c.kind, c.row, c.page), c.want);
}

TEST_F(GridLabelsTest, HeadersTakeTheKindsTextsAndLeaveTheSpareColumn) {
  struct Case {
    int16_t kind;
    int base;
  };
  // The first text is 10000 + 100 * kind, except that kind 17 takes the texts of kind 5. Kind 0
  // has 13 columns, so texts 10000 to 10011 fill columns 0 to 11 and column 12 stays empty.
  const Case cases[] = {{0, 10000}, {3, 10300}, {5, 10500}, {17, 10500}, {18, 11800}, {19, 11900}};
  for (const auto& c : cases) {
    Grid g = Grid::ForKind(c.kind);
    Mod_Channel::SetGridHeaders(c.kind, g);
    for (int i = 0; i <= g.Cols() - 2; ++i) EXPECT_EQ(g.Text(0, i), T(c.base + i)) << c.kind << "/" << i;
    EXPECT_EQ(g.Text(0, g.Cols() - 1), "") << c.kind;
    EXPECT_EQ(g.Text(1, 0), "") << "headers touch row 0 only";
  }
}

TEST_F(GridLabelsTest, RowLabelsPerKind) {
  struct Case {
    int16_t kind;
    int16_t page;
    int row;
    const char* want;
  };
  const Case cases[] = {
      {0, 0, 1, "1"},      {0, 0, 4000, "4000"},   {0, 0, 4001, "VFO A"}, {0, 0, 4002, "VFO B"},
      {9, 0, 100, "100"},  {9, 0, 101, "VFO"},     {13, 0, 100, "100"},   {13, 0, 101, "VFO1"},
      {17, 0, 1, "1"},     {17, 24, 1, "480001"},  {17, 24, 20000, "500000"}, {17, 3, 1, "60001"},
      {1, 0, 250, "250"},  {16, 0, 255, "255"},
  };
  for (const auto& c : cases) {
    // SetGridRowLabels has no page parameter and takes the page from this global, so it must be
    // set before the call. Row 1 on page 3 then reads 3 * 20000 + 1 = 60001.
    Mod_Edit::CurContactPage = c.page;
    Grid g = Grid::ForKind(c.kind);
    Mod_Channel::SetGridRowLabels(c.kind, g);
    EXPECT_EQ(g.Text(c.row, 0), c.want) << c.kind << "/" << c.row;
    EXPECT_EQ(g.Text(0, 0), "") << "the header cell is not a row label";
    EXPECT_EQ(g.Text(c.row, 1), "");
  }
}

TEST_F(GridLabelsTest, ResetEditState) {
  // Values other than zero go in first, so that the checks below cannot pass on state that was
  // already clear.
  Mod_Edit::CurListKind = 5;
  Mod_Edit::CurContactPage = 3;
  Mod_Edit::CurRow[17] = 12;
  Mod_Edit::CurCol[0] = 4;
  Mod_Edit::ResetEditState();
  EXPECT_EQ(Mod_Edit::CurListKind, 0);
  EXPECT_EQ(Mod_Edit::CurContactPage, 0);
  for (int k = 0; k < HvGrid::kGridCount; ++k) {
    EXPECT_EQ(Mod_Edit::CurRow[static_cast<std::size_t>(k)], 0);
    EXPECT_EQ(Mod_Edit::CurCol[static_cast<std::size_t>(k)], 0);
  }
}

}  // namespace

namespace {

// The shipped language files hold every text the grids show: all headers and the value texts.
TEST(GridLanguageFiles, EveryGridTextIsInEveryLanguageFile) {
  std::vector<int> numbers;
  for (int k = 0; k < 20; ++k) {
    if (k == 17) continue;  // shares the texts of kind 5
    // Stops before the spare last column, which has no text: kind 18 has three columns and needs
    // only 11800 and 11801.
    for (int i = 0; i <= HvGrid::GridCols(k) - 2; ++i) numbers.push_back(10000 + 100 * k + i);
  }
  // Texts that the column formula above does not produce, so they have to be listed by hand.
  for (int n : {10050, 10053, 10054, 10055, 10056, 10057, 10058, 10059, 10060, 10061, 10062, 10063, 10064, 10065,
                10066, 10320, 2430, 2431, 10550, 10551, 10552, 10553, 10554, 20557, 20558, 11050, 11051, 11052, 11150,
                11250, 11350, 11351, 11910, 11911, 11912, 22040, 22041, 22042, 22043, 30068, 30069, 30070, 30071,
                30072, 30073, 30304, 30766, 39005, 39006, 39007})
    numbers.push_back(n);

  // Reads the language files in the source tree, not the numbered one the grid fixture writes;
  // that is why this test does without the fixture.
  const std::string dir = std::string(HV_SOURCE_DIR) + "/resources/language/";
  // The default passed to GetString is empty, so a missing key and a key without text fail alike.
  for (const char* file : {"english.ini", "chinese.ini", "Tchinese.ini", "German.ini", "Russian.ini"}) {
    for (int n : numbers)
      EXPECT_NE(Ini::GetString("OTHER", std::to_string(n), "", dir + file), "") << file << " lacks " << n;
  }
}

}  // namespace
