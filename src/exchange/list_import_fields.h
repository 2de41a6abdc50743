#pragma once
// Reading the fields of an import line: how the text of one column of a list type reaches the
// working copy (or its lookup texts). Each column of a list type's column set (list_columns.h)
// is read back by its form, the inverse of how the export writes it; a column with a reader of
// its own is read by that. The conversions and member-list helpers below serve those readers.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/conversions.h"

namespace ImportFields {

// Stores one field; throws Mod_ListPort::ImportFailure when the record number lies outside
// the working copy, a text does not convert or a value does not fit its field.
void Store(int listType, int32_t recordNumber, int16_t column, std::string_view text);

// While one exists, the fields of one line find their record once: Store keeps the record it
// last found and takes it again for the same list and record number, rather than looking it up
// (and, for the database, making its chunk writable again) for every field. Made around the
// fields of one line only, while nothing else writes the working copies.
class LineScope {
 public:
  LineScope();
  ~LineScope();
  LineScope(const LineScope&) = delete;
  LineScope& operator=(const LineScope&) = delete;
};

// After the last field of a line: for a channel, the DMR mode byte follows the simplex and
// TDMA flags the line left (see the rule's comment).
void FinishLine(int listType, int32_t recordNumber);

// The text conversions of the import (the text is taken as it comes; callers clean it).
// Each throws ImportFailure for a text that is not a number or a value that does not fit.
double RealValue(std::string_view text);
int16_t IntegerValue(std::string_view text);   // rounded half to even, 16-bit
int32_t LongValue(std::string_view text);      // rounded half to even, 32-bit
uint8_t ByteValue(std::string_view text);      // rounded half to even, 0..255
bool IsNumericText(std::string_view text);      // "&O" octal included
// Equals language text k of section OTHER.
bool MatchesText(std::string_view text, int32_t k);

// Refuses a field: throws ImportFailure ("what: text").
[[noreturn]] void Fail(std::string_view what, std::string_view text);

// ---- member fields -------------------------------------------------------------------

// The pieces of a member field between "|", each cleaned at both ends.
template <class F>
void ForEachPiece(std::string_view text, F&& f) {
  std::size_t from = 0;
  while (true) {
    const std::size_t bar = text.find('|', from);
    const std::string piece = ModShowFreFun::TrimNul(text.substr(from, bar == std::string_view::npos ? text.npos : bar - from));
    f(std::string_view(piece));
    if (bar == std::string_view::npos) break;
    from = bar + 1;
  }
}

// The non-empty pieces into names (the rest of the slots emptied); their number.
template <std::size_t N>
int16_t MemberNames(std::string_view text, std::array<std::string, N>& names) {
  std::size_t k = 0;
  ForEachPiece(text, [&](std::string_view p) {
    if (p.empty()) return;
    if (k >= N) Fail("too many members", text);
    names[k++] = std::string(p);
  });
  for (std::size_t i = k; i < N; ++i) names[i].clear();
  return static_cast<int16_t>(k);
}
// The numeric pieces into frequencies.
template <std::size_t N>
void MemberFreqs(std::string_view text, std::array<double, N>& freqs) {
  std::size_t k = 0;
  ForEachPiece(text, [&](std::string_view p) {
    if (!IsNumericText(p)) return;
    if (k >= N) Fail("too many members", text);
    freqs[k++] = RealValue(p);
  });
}

}  // namespace ImportFields
