#pragma once
// One grid row of any list kind: the one place where a list record becomes grid text.
#include <cstdint>

#include "lists/grid.h"

namespace Mod_Edit {

// Writes row `row` of the grid of list kind `kind` from the live data: columns 1..Cols-1 are
// emptied, then the columns of the kind are filled from entry row - 1 (kind 17: entry
// CurContactPage * 20000 + row - 1). The header row, the label column and the fore colours
// of an entry not in use are left alone. A row outside 1..Rows-1 changes nothing; a row
// past the end of the kind's array is only emptied. An entry not in use leaves its row empty, except
// for kinds 7, 8, 16 and 18, whose every row shows its entry. Kind 14 and kinds outside
// 0..19 only empty the row.
//
// A channel row in use sets the fore colours of columns 10, 11, 9, 5, 7 and 6 by the
// channel's Type (grey for cells that do not apply to it) in this order, so the sink's
// current cell ends on column 6 of that row.
void ShowGridRow(int16_t kind, int32_t row, HvGrid::GridSink& grid);

// ShowGridRow for rows first..last (clamped to the grid) inside one text batch: the refill
// of a whole grid.
void ShowGridRows(int16_t kind, int32_t first, int32_t last, HvGrid::GridSink& grid);

}  // namespace Mod_Edit
