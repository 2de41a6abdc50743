/*
 * Fills the header row and label column of a list grid through a GridSink and holds the edit state
 * that the lists share. Row labels and the editors' captions get their VFO names from the same
 * function, so the two agree. CurContactPage must be set before the row labels are written,
 * because kind 17 numbers its rows from it.
 */
#include "lists/grid_labels.h"

#include <charconv>

#include "lists/list_kinds.h"
#include "lists/value_text.h"

namespace Mod_Edit {

int16_t CurListKind = 0;
int16_t CurContactPage = 0;
std::array<int32_t, HvGrid::kGridCount> CurRow{};
std::array<int32_t, HvGrid::kGridCount> CurCol{};

void ResetEditState() {
  CurListKind = 0;
  CurContactPage = 0;
  CurRow.fill(0);
  CurCol.fill(0);
}

}  // namespace Mod_Edit

namespace Mod_Channel {
namespace {

// Decimal text into a caller's buffer (no allocation).
std::string_view Decimal(char (&buf)[24], long long v) {
  // 24 characters hold any 64-bit value with its sign, so the conversion cannot run out of room.
  // The view points into buf and lives no longer than it.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string_view(buf, static_cast<std::size_t>(r.ptr - buf));
}

}  // namespace

std::string GetEntryDisplayName(int16_t kind, int32_t row, int16_t page) {
  if (kind == 0 && (row == 4001 || row == 4002)) return std::string("VFO ") + static_cast<char>('A' + (row - 4001));
  if (kind == 13 && row > 100) return "VFO" + std::to_string(static_cast<long long>(row) - 100);
  char buf[24];
  // Page 2, row 5 gives 40005.
  return std::string(Decimal(buf, static_cast<long long>(page) * ListKinds::ContactDbPageSize + row));
}

void SetGridHeaders(int16_t kind, HvGrid::GridSink& grid) {
  // Kind 17, column 3 therefore reads text 10503.
  const int k = kind == 17 ? 5 : kind;
  Mod_Edit::TextBatch batch;
  for (int i = 0; i <= grid.Cols() - 2; ++i) grid.SetText(0, i, Mod_Edit::OtherText(10000 + 100 * k + i));
}

void SetGridRowLabels(int16_t kind, HvGrid::GridSink& grid) {
  char buf[24];
  const long long pageBase = static_cast<long long>(Mod_Edit::CurContactPage) * ListKinds::ContactDbPageSize;
  for (int i = 1; i < grid.Rows(); ++i) {
    if (kind == 0 && i > 4000) {
      grid.SetText(i, 0, i <= 4002 ? GetEntryDisplayName(0, i, 0) : std::string(Decimal(buf, i)));
    } else if (kind == 9 && i > 100) {
      grid.SetText(i, 0, "VFO");
    } else if (kind == 13 && i > 100) {
      grid.SetText(i, 0, GetEntryDisplayName(13, i, 0));
    } else if (kind == 17) {
      grid.SetText(i, 0, Decimal(buf, i + pageBase));
    } else {
      grid.SetText(i, 0, Decimal(buf, i));
    }
  }
}

}  // namespace Mod_Channel
