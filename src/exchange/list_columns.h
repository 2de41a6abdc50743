#pragma once
// The column sets of the CSV list files: for each of the 22 list types, one table of its
// columns in the order the export writes them. A column holds its number in the column set
// (the number header matching gives its title), its title (language texts, fixed words and
// numbers joined), when it is written, and its field with the form that carries it both ways
// (or a writer and a reader of its own). The export walks these tables to write header and
// record lines; the import walks the same tables to match header titles to column numbers and
// to read each field back (ImportFields::Store).
//
// For the import: a header title (cleaned at both ends) names column c of a set when it
// equals the built text of c.importTitle (the language titles of the contact columns, tried
// first) or of c.title (the part after the closing quote joined on). Columns of number -1
// are passed over; columns written When::Never are still known. No two titles of one set
// that name different columns share a wording in any shipped language, so the walking order
// does not decide a match. The numbered member layout of receive group list files is not a
// column set of the export and is left to the import.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "exchange/record_fields.h"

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

// An enumerated value: stored value -> text; values not listed give `other`. A text read back
// that names none of the pairs takes `otherValue` (the value `other` stands for).
struct EnumPair {
  int16_t value;
  Title text;
};
struct EnumRule {
  const EnumPair* pairs;
  uint8_t count;
  Title other;
  int16_t otherValue = 0;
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

// How a column carries its field. Each form is written and read back by one pair of
// conversions (WriteValue and ImportFields::Store), so the two directions cannot drift apart.
enum class Form : uint8_t {
  RecordNumber,  // the record's number (never read back: the line's number column is)
  Integer,       // a number field as a whole number: stored x times + add; read back as
                 // text / times - add, rounded half to even to the field's width
  Fixed,         // a number field through `pattern`: stored / per; read back as text x per
  General,       // a double in its shortest form
  Text,          // a text field
  Enum,          // a number field as the language text of its rule
  Custom,        // a writer and a reader of the column's own (`value`, `read`)
};
// What reading does with a text that is not a number (for an enumerated column: a text that
// names none of its values): the line is refused, the field takes its default (`missValue`;
// an enumerated column its rule's `otherValue`), or the field keeps what it holds.
enum class Miss : uint8_t { Fail, Default, Keep };
// How reading a column sets the record's Valid.
enum class SetValid : uint8_t { No, Always, NonEmpty, Numeric, NumericOnly };
// How a text is written (cleaned, or with its fill, a zero character as a blank) and how it
// is placed back (the cleaned text, the text as it came, cleaned of zero characters again, or
// ended by a zero character), cut or filled with blanks to the field's width.
enum class TextOut : uint8_t { Cleaned, BlankFill };
enum class TextIn : uint8_t { Placed, Raw, Reclean, Zeroed };

class FieldWriter;
using ValueFn = void (*)(FieldWriter& out, const void* record, int32_t n, int16_t arg);

// A field text being read into a record of the import's working copy.
struct ReadField {
  void* rec;
  std::size_t index;      // the record's index in its list
  int16_t column;
  std::string_view text;  // cleaned at both ends
  std::string_view raw;   // as it came from the line
};
using ReadFn = void (*)(const ReadField& c);

struct Column {
  int16_t number;               // -1: a column without number (passed over on import)
  Title title;
  When when = When::Always;
  uint8_t switchIndex = 0;
  Form form = Form::Custom;
  RecordFields::Field field{};  // the field of a plain form
  int16_t arg = 0;              // the element of an array field; passed to `value`
  // Integer and Fixed: the scale between the stored and the written number.
  uint8_t times = 1;
  uint8_t per = 1;
  int16_t add = 0;
  const char* pattern = nullptr;  // Fixed
  TextOut textOut = TextOut::Cleaned;
  TextIn textIn = TextIn::Placed;
  // Enum: the rule, the second rule and when it is taken (by the field `second`), and texts
  // the import also takes (older wordings): `also` of `alsoCount`.
  const EnumRule* rule = nullptr;
  const EnumRule* altRule = nullptr;
  AltWhen altWhen = AltWhen::None;
  RecordFields::Field second{};
  const EnumPair* also = nullptr;
  uint8_t alsoCount = 0;
  // Reading back.
  Miss miss = Miss::Fail;
  double missValue = 0;         // Miss::Default: the value a text that is not a number stores
  SetValid valid = SetValid::No;
  // A writer or reader of the column's own, in place of its form's (either may be given alone).
  ValueFn value = nullptr;
  ReadFn read = nullptr;
  Title importTitle{};          // a further title the import also accepts (contact columns)

  // Whether the import reads this column into a record.
  bool Readable() const { return number > 0 && (read != nullptr || (form != Form::RecordNumber && form != Form::Custom)); }
};

// The column set of a list type. `record(n)` gives the record of number n (1-based),
// `written(n)` whether the export writes it; `valid` is the records' Valid field (none for
// the lists without one).
struct ColumnSet {
  int16_t listType;
  std::span<const Column> columns;
  const void* (*record)(int32_t n);
  bool (*written)(int32_t n);
  RecordFields::Field valid{};
};

// The column set of list type 0..21; nullptr for any other number.
const ColumnSet* ColumnSetOf(int listType);

// Whether a column is part of a file written with these settings.
bool IsWritten(const Column& c, int listType, int16_t isSameName);

// The text an enumerated column writes for a value (and the record's second field).
const Title& EnumTitle(const Column& c, int value, int second);

// Appends the value of column c of record n (`rec`) to a line.
void WriteValue(const Column& c, const void* rec, int32_t n, FieldWriter& o);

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
