#pragma once
// The three grids of the APRS information viewer (frm_x_aprs.initgrid), as cell texts asked
// for when a cell is drawn: grid 0 the messages (Kind 4), grid 1 every other report, grid 2
// the weather reports, each with a title row and at least one (blank) row below it. And the
// CSV export of the three grids.
#include <cstdint>
#include <string>
#include <vector>

#include "link/aprs_download.h"

namespace AprsGrids {

inline constexpr int kMessages = 0, kReports = 1, kWeather = 2;
inline constexpr int kPacketColumns = 19, kWeatherColumns = 13;

// The symbol name of a report: none for table 0 or a code outside 33..126; the alternate
// table's name followed by "-" and the table character for an overlay.
std::string SymbolName(uint8_t table, uint8_t code);
// The text of the kind column.
std::string KindText(int16_t kind);
// Cell texts of a record (column 0, the row number, is the grid's).
std::string PacketCell(const AprsPacketRecord& r, int col);
std::string WeatherCell(const AprsWeatherRecord& r, int col);

// The grids as initgrid shapes them from the live lists and counts.
class Grids {
 public:
  // Rebuilds the rows from ModAprs (counts outside 0..513 are taken as the nearest bound).
  void Build();
  int Rows(int grid) const;       // the title row included
  int Columns(int grid) const;
  // Column widths in twips.
  static int ColumnWidth(int grid, int col);
  std::string Cell(int grid, int row, int col) const;

 private:
  std::vector<int16_t> messages_, reports_;
  int weather_ = 0;
};

// The export: grid 0 whole, grid 1 without its title row, grid 2 whole; cells in quotes
// (quotes doubled) and separated by commas, the last cell bare unless it holds a comma, a
// quote or a line break; lines ended by CR LF; the system's ANSI code page.
std::string CsvText(const Grids& grids);
// Writes the export; an old file is replaced only by a complete new one.
bool ExportCsv(const Grids& grids, const std::string& path, std::string* error = nullptr);

}  // namespace AprsGrids
