#pragma once
// The column sets of the CSV list files: for each of the 22 list types, one table of its
// columns in the order the export writes them. A column holds its number in the column set
// (the number header matching gives its title), its title (language texts, fixed words and
// numbers joined), when it is written, and how its value is written. The export walks these
// tables to write header and record lines; the import walks the same tables to match header
// titles to column numbers and enumerated texts back to values.
//
// For the import: a header title (cleaned at both ends) names column c of a set when it
// equals the built text of c.importTitle (the language titles of the contact columns, tried
// first) or of c.title (the part after the closing quote joined on). Columns of number -1
// are passed over; columns written When::Never are still known. No two titles of one set
// that name different columns share a wording in any shipped language, so the walking order
// does not decide a match. The numbered member layout of receive group list files is not a
// column set of the export and is left to the import.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct ChannelData;

namespace ListColumns {

enum class Section : uint8_t { OTHER, OPTION };

// One part of a title or of an enumerated text.
struct TitlePart {
  enum class Kind : uint8_t { End, Text, Literal, Number, NumberOutsideQuotes };
  Kind kind = Kind::End;
  int32_t value = 0;            // Text: language text number; Number: the number written
  const char* literal = nullptr;
  Section section = Section::OTHER;
};

// A title: up to four parts joined with nothing between them.
struct Title {
  std::array<TitlePart, 4> parts{};
  bool empty() const { return parts[0].kind == TitlePart::Kind::End; }
};

constexpr TitlePart Text(int32_t n) { return {TitlePart::Kind::Text, n, nullptr, Section::OTHER}; }
constexpr TitlePart OptText(int32_t n) { return {TitlePart::Kind::Text, n, nullptr, Section::OPTION}; }
constexpr TitlePart Lit(const char* s) { return {TitlePart::Kind::Literal, 0, s, Section::OTHER}; }
constexpr TitlePart Num(int32_t n) { return {TitlePart::Kind::Number, n, nullptr, Section::OTHER}; }
constexpr TitlePart NumOutside(int32_t n) {
  return {TitlePart::Kind::NumberOutsideQuotes, n, nullptr, Section::OTHER};
}
constexpr Title T(TitlePart a, TitlePart b = {}, TitlePart c = {}, TitlePart d = {}) { return {{a, b, c, d}}; }
constexpr Title T(int32_t n) { return T(Text(n)); }

// The text of a title in the current language (the part outside the quotes included).
std::string BuildTitle(const Title& t);
// Only the parts that stand inside the quotes, and those after the closing quote.
void SplitTitle(const Title& t, std::string& inside, std::string& outside);

// A channel's DMR mode as its simplex and TDMA flags show it (0 simplex, 1 repeater, 2 and 3
// the TDMA modes); the mode byte itself when it lies outside those four or the flags show none.
int DmrModeOf(const ::ChannelData& ch);

// An enumerated value: stored value -> text; values not listed give `other`.
struct EnumPair {
  int16_t value;
  Title text;
};
struct EnumRule {
  const EnumPair* pairs;
  uint8_t count;
  Title other;
};
// The text of a stored value under a rule.
const Title& EnumTitle(const EnumRule& rule, int value);

// When a column is written.
enum class When : uint8_t {
  Always,
  SameName,       // only when duplicate channel names are allowed (IsSameName > 0)
  ContactSwitch,  // list type 5: when feature switch `switchIndex` is on; type 15: always
  Never,          // known to the import only
};

// Which of two rules an enumerated column takes, by a second field of the record.
enum class AltWhen : uint8_t { None, SecondOdd, SecondNonZero };

class FieldWriter;
using ValueFn = void (*)(FieldWriter& out, const void* record, int32_t n, int16_t arg);
using EnumValueFn = int (*)(const void* record);

struct Column {
  int16_t number;               // -1: a column without number (passed over on import)
  Title title;
  When when = When::Always;
  uint8_t switchIndex = 0;
  ValueFn value = nullptr;      // null for an enumerated column
  const EnumRule* rule = nullptr;
  const EnumRule* altRule = nullptr;
  AltWhen altWhen = AltWhen::None;
  EnumValueFn enumValue = nullptr;
  EnumValueFn enumSecond = nullptr;
  int16_t arg = 0;              // passed to value (the loop index of repeated columns)
  Title importTitle{};          // a further title the import also accepts (contact columns)
};

// The column set of a list type. `record(n)` gives the record of number n (1-based),
// `written(n)` whether the export writes it.
struct ColumnSet {
  int16_t listType;
  std::span<const Column> columns;
  const void* (*record)(int32_t n);
  bool (*written)(int32_t n);
};

// The column set of list type 0..21; nullptr for any other number.
const ColumnSet* ColumnSetOf(int listType);

// Whether a column is part of a file written with these settings.
bool IsWritten(const Column& c, int listType, int16_t isSameName);

// ---- writing one field ---------------------------------------------------------------

// Appends field values to a line (UTF-8). A double quote inside a value is doubled and a
// line break is written as a blank, so the line splitter reads the value back unchanged.
class FieldWriter {
 public:
  explicit FieldWriter(std::string& line) : line_(line) {}
  void Str(std::string_view utf8);
  void Str(std::u16string_view text);
  // A fixed-width text field, cleaned (trailing blanks removed, cut at a zero character).
  void Cleaned(std::u16string_view field);
  void Int(long long v);
  void Fixed(double v, std::string_view pattern);
  void TitleText(const Title& t);
  std::string& line() { return line_; }

 private:
  std::string& line_;
};

}  // namespace ListColumns
