#pragma once
// What the CSV list files share: the 22 list types with their captions and record limits,
// the splitting of a list file line into fields, and the entries of a list set (.LST file).
// List types are numbered apart from the list kinds of the grids.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/notice.h"

namespace Mod_ListPort {

inline constexpr int ListTypeCount = 22;

// The number of records of a list type (records are numbered 1..limit); -1 for a type
// outside 0..21.
int32_t ListRecordLimit(int listType);

// The language text number of a list type's caption (section OTHER): 29110 + n for 0..19,
// 291100 for 20, 291101 for 21; 0 for any other type.
int32_t ListCaptionText(int listType);

// One entry of a list set: the list type and the bare CSV file name (no folder).
struct ListFileEntry {
  int16_t ListType = 0;
  std::string FileName;
};
// The entries of the list set being written or read.
extern int16_t ListFileCount;
extern std::vector<ListFileEntry> ListFileEntries;

}  // namespace Mod_ListPort

namespace Mod_list_LineStr {

inline constexpr int16_t MaxImportFields = 300;
// Lines of the digital contact database longer than this many characters are read by the
// contact stream reader, not split.
inline constexpr std::size_t ContactStreamLineLength = 10000;

// The fields of the line being imported (positions 0..ImportFieldCount-1 are valid).
extern std::array<std::string, MaxImportFields> ImportFields;
extern int16_t ImportFieldCount;
// True while a digital contact database file is to be read in its special form.
extern bool ContactStreamMode;
// The character that separates the fields of the file being read: a comma, or the semicolon
// or tab that a spreadsheet saves with in some languages and for "Unicode text".
extern char FieldSeparator;
// The separator a header line uses: of the comma, semicolon and tab outside quotes, the one
// it holds most (a comma when it holds none of them or when they are as many).
char DetectSeparator(std::string_view headerLine);

// Splits one line (UTF-8) into ImportFields: fields separated by FieldSeparator outside quotes, a
// doubled quote inside quotes standing for one quote, the quotes not part of the value, text
// after a closing quote appended to the value; only the last field loses its trailing blanks
// (and is cut at a zero character). More than 300 fields: "Data Error," and the line are
// added to `notes`, the first 300 fields kept. A line of list type 15 longer than 10,000
// characters sets ContactStreamMode and yields no field.
void SplitCsvLine(std::string_view line, int listType, Notices& notes);

}  // namespace Mod_list_LineStr
