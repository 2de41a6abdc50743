#pragma once
// The property every APRS information file must have, whatever its bytes: a refused file
// leaves the live lists and counts exactly as they were; an accepted file saves to the same
// bytes, and its three grids and the CSV export build. Used by the fuzzing harness and by the
// seeded mutants that ordinary test runs go through. Returns an empty text, or the fault.
#include <cstdint>
#include <span>
#include <string>

#include "aprs/core/aprs_grids.h"
#include "aprs/core/aprs_info_file.h"

namespace AprsDatCheck {

inline std::string Check(std::span<const uint8_t> bytes) {
  const std::vector<uint8_t> before = AprsInfoFile::Serialise();
  const auto lists = AprsInfoFile::Parse(bytes);
  if (!lists) {
    return AprsInfoFile::Serialise() == before ? std::string() : "a refused file changed the lists";
  }
  AprsInfoFile::Adopt(*lists);
  const std::vector<uint8_t> again = AprsInfoFile::Serialise();
  if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) return "an accepted file saves other bytes";
  AprsGrids::Grids g;
  g.Build();
  std::size_t cells = 0;
  for (int k = 0; k < 3; ++k)
    for (int r = 0; r < g.Rows(k); ++r)
      for (int c = 0; c < g.Columns(k); ++c) cells += g.Cell(k, r, c).size();
  if (AprsGrids::CsvText(g).empty() || cells == 0) return "the grids or the export came out empty";
  return {};
}

}  // namespace AprsDatCheck
