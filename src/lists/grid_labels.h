#pragma once
// The labels of the list grids (header row, row labels, an entry's caption label) and the
// edit state of the main window's lists.
#include <array>
#include <cstdint>
#include <string>

#include "lists/grid.h"

namespace Mod_Edit {

// The list kind whose grid the main window shows (0..19).
extern int16_t CurListKind;
// The page (0..24, 20,000 entries each) of the digital contact database shown in grid 17.
extern int16_t CurContactPage;
// Per list kind: the grid row (the 1-based record number) and column last chosen for editing.
// A row editor edits entry CurRow[kind] - 1; for kind 17 entry
// CurContactPage * 20000 + CurRow[17] - 1.
extern std::array<int32_t, HvGrid::kGridCount> CurRow;
extern std::array<int32_t, HvGrid::kGridCount> CurCol;

// All edit state to 0 (start-up).
void ResetEditState();

}  // namespace Mod_Edit

namespace Mod_Channel {

// The label of a list entry, as the row editors put it in their caption: "VFO A" / "VFO B"
// for rows 4001 and 4002 of kind 0, "VFO1" for row 101 of kind 13, else the decimal
// page * 20000 + row.
std::string GetEntryDisplayName(int16_t kind, int32_t row, int16_t page);

// Row 0 of a grid: column i (0..Cols - 2) gets text 10000 + 100 * kind + i; kind 17 uses the
// texts of kind 5. The last column is the spare column and keeps no header.
void SetGridHeaders(int16_t kind, HvGrid::GridSink& grid);

// Column 0 of rows 1..Rows - 1: the row number, "VFO A" / "VFO B" past row 4000 of kind 0,
// "VFO" past row 100 of kind 9, "VFO1" past row 100 of kind 13, and for kind 17 the row
// number plus CurContactPage * 20000.
void SetGridRowLabels(int16_t kind, HvGrid::GridSink& grid);

}  // namespace Mod_Channel
