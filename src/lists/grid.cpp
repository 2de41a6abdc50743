#include "lists/grid.h"

#include <array>

namespace HvGrid {
namespace {

struct Dims {
  int rows;
  int cols;
};

// The main window creates its grids with these sizes, header row and label column included.
constexpr std::array<Dims, kGridCount> kDims{{
    {4003, 13},   // 0 channels and the two VFOs
    {251, 5},     // 1 radio IDs
    {251, 8},     // 2 zones
    {251, 14},    // 3 scan lists
    {129, 4},     // 4 address book
    {10001, 11},  // 5 contacts
    {65, 4},      // 6 roaming zones
    {33, 4},      // 7 basic encryption codes
    {33, 13},     // 8 zone fences
    {102, 5},     // 9 AM air-band channels and their VFO
    {101, 6},     // 10 message list
    {101, 6},     // 11 message list
    {101, 6},     // 12 prefabricated messages
    {102, 4},     // 13 FM broadcast channels and their VFO
    {2, 10},      // 14 no list
    {251, 5},     // 15 receive group lists
    {256, 4},     // 16 AES keys
    {20001, 11},  // 17 one page of the digital contact database
    {251, 3},     // 18 auto-repeater offsets
    {251, 7},     // 19 roaming channels
}};

const std::string kEmpty;

}  // namespace

int GridRows(int kind) { return kind >= 0 && kind < kGridCount ? kDims[kind].rows : 0; }
int GridCols(int kind) { return kind >= 0 && kind < kGridCount ? kDims[kind].cols : 0; }

Grid::Grid(int rows, int cols)
    : rows_(rows > 0 ? rows : 0), cols_(cols > 0 ? cols : 0) {
  cells_.resize(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_));
}

Grid Grid::ForKind(int kind) { return Grid(GridRows(kind), GridCols(kind)); }

void Grid::SetText(int row, int col, std::string_view text) {
  if (!Contains(row, col)) return;
  cells_[static_cast<std::size_t>(row) * cols_ + col].text.assign(text);
}

void Grid::SetForeColor(int row, int col, uint32_t color) {
  if (!Contains(row, col)) return;
  curRow_ = row;
  curCol_ = col;
  cells_[static_cast<std::size_t>(row) * cols_ + col].foreColor = color;
}

void Grid::SetCurrentCell(int row, int col) {
  if (!Contains(row, col)) return;
  curRow_ = row;
  curCol_ = col;
}

const std::string& Grid::Text(int row, int col) const {
  if (!Contains(row, col)) return kEmpty;
  return cells_[static_cast<std::size_t>(row) * cols_ + col].text;
}

uint32_t Grid::ForeColor(int row, int col) const {
  if (!Contains(row, col)) return kBlack;
  return cells_[static_cast<std::size_t>(row) * cols_ + col].foreColor;
}

}  // namespace HvGrid
