#pragma once
// The field rules of an import line: how the text of one column of a list type reaches the
// working copy (or its lookup texts). Each list type has a table of its plain rules (a text
// placed into a field, a number converted to the field's width, a language text matched to
// a value); rules that are more than that are ordinary code beside the table.
#include <cstdint>
#include <string>
#include <string_view>

namespace ImportFields {

// Stores one field; throws Mod_ListPort::ImportFailure when the record number lies outside
// the working copy, a text does not convert or a value does not fit its field.
void Store(int listType, int32_t recordNumber, int16_t column, std::string_view text);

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

}  // namespace ImportFields
