#pragma once
// The list grids of the main window as the core sees them: a table of text cells with a
// fore colour each, row 0 the header row and column 0 the row labels.
//
// The core writes cells through GridSink only, so the desktop program can back a grid with
// a virtual model that formats a row when it is drawn (ShowGridRow into a sink for that one
// row), while tests and tools use Grid, a plain table allocated once per grid.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace HvGrid {

// Fore colours in the grid's colour encoding: a system colour (grey, disabled text) has the
// top bit set; black is 0.
inline constexpr uint32_t kGrey = 0x80000011u;
inline constexpr uint32_t kBlack = 0u;

// Number of list kinds that have a grid (0..19).
inline constexpr int kGridCount = 20;

// Row and column counts of the grid of a list kind, header row and label column included
// (kind 0: 4003 x 13, ...). 0 for a kind outside 0..19.
int GridRows(int kind);
int GridCols(int kind);

// What the grid-filling functions write into. Cells outside Rows() x Cols() are never
// written by them; an implementation may still ignore such writes.
class GridSink {
 public:
  virtual ~GridSink() = default;
  virtual int Rows() const = 0;
  virtual int Cols() const = 0;
  virtual void SetText(int row, int col, std::string_view text) = 0;
  // Makes (row, col) the current cell and sets its fore colour.
  virtual void SetForeColor(int row, int col, uint32_t color) = 0;
};

struct GridCell {
  std::string text;
  uint32_t foreColor = kBlack;
};

// A whole grid held in memory: rows x cols cells, allocated once. Writes outside the grid
// are ignored; reads outside it give an empty black cell.
class Grid final : public GridSink {
 public:
  Grid() = default;
  Grid(int rows, int cols);
  // The grid of a list kind with the main window's dimensions.
  static Grid ForKind(int kind);

  int Rows() const override { return rows_; }
  int Cols() const override { return cols_; }
  void SetText(int row, int col, std::string_view text) override;
  void SetForeColor(int row, int col, uint32_t color) override;

  const std::string& Text(int row, int col) const;
  uint32_t ForeColor(int row, int col) const;
  bool Contains(int row, int col) const {
    return row >= 0 && col >= 0 && row < rows_ && col < cols_;
  }

  // The current cell (the last one whose colour was set); (0, 0) at creation.
  int CurrentRow() const { return curRow_; }
  int CurrentCol() const { return curCol_; }
  void SetCurrentCell(int row, int col);

 private:
  int rows_ = 0;
  int cols_ = 0;
  int curRow_ = 0;
  int curCol_ = 0;
  std::vector<GridCell> cells_;
};

}  // namespace HvGrid
