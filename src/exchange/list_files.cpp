/*
 * Gives the record limit and caption number of a list type and splits one CSV line into fields.
 * The state is global: the separator that DetectSeparator returns has effect only once a caller
 * stores it in FieldSeparator, which SplitCsvLine reads. The fields land in ImportFields, where
 * entries from ImportFieldCount on can still hold text of earlier lines. ContactStreamMode is only
 * switched on here; switching it off is up to the caller.
 */
#include "exchange/list_files.h"

#include "model/conversions.h"
#include "model/notice.h"

namespace Mod_ListPort {

int16_t ListFileCount = 0;
std::vector<ListFileEntry> ListFileEntries;

int32_t ListRecordLimit(int listType) {
  static constexpr std::array<int32_t, ListTypeCount> kLimits = {
      4002, 250, 250, 250, 128, 10000, 100, 100, 250, 100, 24,
      16,   4,   32,  24,  500000, 250, 250, 64, 1,   100, 32};
  if (listType < 0 || listType >= ListTypeCount) return -1;
  return kLimits[static_cast<std::size_t>(listType)];
}

int32_t ListCaptionText(int listType) {
  if (listType >= 0 && listType <= 19) return 29110 + listType;
  if (listType == 20) return 291100;
  if (listType == 21) return 291101;
  return 0;
}

}  // namespace Mod_ListPort

namespace Mod_list_LineStr {

std::array<std::string, MaxImportFields> ImportFields;
int16_t ImportFieldCount = 0;
bool ContactStreamMode = false;
char FieldSeparator = ',';

char DetectSeparator(std::string_view headerLine) {
  std::size_t commas = 0, semicolons = 0, tabs = 0;
  bool quoted = false;
  for (char ch : headerLine) {
    if (ch == '"') quoted = !quoted;
    else if (quoted) continue;
    else if (ch == ',') ++commas;
    else if (ch == ';') ++semicolons;
    else if (ch == '\t') ++tabs;
  }
  // A comma wins any tie and a semicolon wins one against tabs: 2 commas and 2 semicolons give a
  // comma, 3 semicolons and 3 tabs without commas a semicolon.
  if (semicolons > commas && semicolons >= tabs) return ';';
  if (tabs > commas && tabs > semicolons) return '\t';
  return ',';
}

namespace {

// Characters of a UTF-8 text (continuation bytes not counted).
std::size_t CharCount(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

void TooManyFields(std::string_view line, Notices& notes) {
  notes.push_back({0, "Data Error," + std::string(line)});
}

}  // namespace

void SplitCsvLine(std::string_view line, int listType, Notices& notes) {
  ImportFieldCount = 0;
  // Counting bytes first is enough for nearly every line, as a text never has more characters than
  // bytes.
  if (listType == 15 && line.size() > ContactStreamLineLength && CharCount(line) > ContactStreamLineLength) {
    ContactStreamMode = true;
    return;
  }
  std::string buffer;
  unsigned quotes = 0;
  // The characters between two quotes or separators are taken as one run, not one by one:
  // the database's file has half a million lines of a dozen fields each.
  const char* const data = line.data();
  const std::size_t n = line.size();
  const char sep = FieldSeparator;
  std::size_t run = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char ch = data[i];
    if (ch != '"' && ch != sep) continue;
    buffer.append(data + run, i - run);
    run = i + 1;
    if (ch == '"') {
      ++quotes;
      // The third, fifth and further odd quotes of a field are the second halves of doubled ones:
      // in "a""b" the third quote is kept and the fourth closes, giving a"b.
      if (quotes >= 3 && (quotes & 1u)) buffer.push_back(ch);
    } else if ((quotes & 1u) == 0) {
      if (ImportFieldCount >= MaxImportFields) {
        TooManyFields(line, notes);
        return;
      }
      // The swap leaves the field's old text in the buffer, so it must be cleared before the next
      // field.
      ImportFields[static_cast<std::size_t>(ImportFieldCount++)].swap(buffer);
      buffer.clear();
      quotes = 0;
    } else {
      buffer.push_back(ch);
    }
  }
  buffer.append(data + run, n - run);
  if (ImportFieldCount >= MaxImportFields) {
    TooManyFields(line, notes);
    return;
  }
  ImportFields[static_cast<std::size_t>(ImportFieldCount++)].assign(ModShowFreFun::RTrimNulView(buffer));
}

}  // namespace Mod_list_LineStr
