/*
 * Turns the records of the lists into text fields and text fields back into records, driven by one
 * table of Column rows for each list type. A row ties a title to a record field with a form, or to
 * a writer and reader of its own; WriteValue takes a row and a record and puts the text into a
 * FieldWriter. Readers that meet a reference to another list, such as a channel name, park it in
 * the import references under the record's index, because it can be looked up only after the lists
 * are read. ColumnSetOf hands out the table of a list type together with the functions that reach
 * its records, and IsWritten tells whether a column goes into the export. The codeplug in Data,
 * the same-name setting and the import references are shared state, so the readers depend on the
 * record and the index they are given belonging together.
 */
#include "exchange/list_columns.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "editors/core/dtmf_editor.h"
#include "editors/core/five_tone_editor.h"
#include "editors/core/signal_texts.h"
#include "editors/core/text_rules.h"
#include "editors/core/two_tone_editor.h"
#include "exchange/list_files.h"
#include "exchange/list_import.h"
#include "exchange/list_import_fields.h"
#include "exchange/list_lookups.h"
#include "lists/list_kinds.h"
#include "lists/value_text.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/ctcss.h"
#include "model/extended_flags.h"
#include "model/lang.h"
#include "model/same_name.h"
#include "model/stored_form.h"
#include "platform/numfmt.h"
#include "platform/utf.h"

namespace ListColumns {

// ---- titles and fields ---------------------------------------------------------------

namespace {

// Both number kinds print alike here; which string a number lands in is settled by SplitTitle. End
// adds nothing, but it does not stop the callers' loops either: they walk the whole of `parts`.
void AppendPart(std::string& out, const TitlePart& p) {
  switch (p.kind) {
    case TitlePart::Kind::Text:
      // The tables hold only text numbers, and the text is looked up each time a title is built.
      // The section decides which of the two lookups a number belongs to, so the same number with
      // another section is another text.
      if (p.section == Section::OTHER) out += Mod_Edit::OtherText(p.value);
      else out += ModFunLang::GetLangText(p.value, "OPTION");
      break;
    case TitlePart::Kind::Literal: out += p.literal; break;
    case TitlePart::Kind::Number:
    case TitlePart::Kind::NumberOutsideQuotes: out += std::to_string(p.value); break;
    case TitlePart::Kind::End: break;
  }
}

}  // namespace

// Works out the mode from the TDMA and simplex flags: TDMA 1 gives 2, TDMA 2 gives 3, TDMA 0 gives
// 0 with simplex on and 1 with it off. A channel with a stored mode of 0 and both flags 0 is
// therefore shown as mode 1.
int DmrModeOf(const ::ChannelData& ch) {
  // This test has to come first: the flags can express only the modes 0 to 3, so a mode above 3
  // would be replaced by one of those if they were looked at before it.
  if (ch.set_tdma_item_en > 3) return ch.set_tdma_item_en;
  if (ch.TDMA == 1) return 2;
  if (ch.TDMA == 2) return 3;
  if (ch.TDMA == 0 && ch.simplex <= 1) return ch.simplex == 1 ? 0 : 1;
  // Reached when the flags fit none of the four modes, for example TDMA 0 with simplex 2. The
  // stored byte is then the only answer left.
  return ch.set_tdma_item_en;
}

std::string BuildTitle(const Title& t) {
  std::string s;
  for (const TitlePart& p : t.parts) AppendPart(s, p);
  return s;
}

// Sorts the parts of a title into two strings by kind alone. The title made of text 29917 and
// NumOutside(3) gives the text in `inside` and "3" in `outside`. Joining the two yields the
// BuildTitle text only when the outside number is the last part.
void SplitTitle(const Title& t, std::string& inside, std::string& outside) {
  inside.clear();
  outside.clear();
  for (const TitlePart& p : t.parts) AppendPart(p.kind == TitlePart::Kind::NumberOutsideQuotes ? outside : inside, p);
}

// The first pair with the value wins, and a value without a pair gets `other`, so a title comes
// back for whatever number a record holds. The result refers into the rule, which has to outlive
// its use.
const Title& EnumTitle(const EnumRule& rule, int value) {
  for (uint8_t i = 0; i < rule.count; ++i)
    if (rule.pairs[i].value == value) return rule.pairs[i].text;
  return rule.other;
}

// Escapes a text for a quoted field; the enclosing quotes are not added here. A quote is doubled
// and each line break character becomes one blank, so a CR LF pair gives two blanks. Working byte
// by byte does not harm UTF-8, because the bytes of a multi-byte character are all above the ASCII
// range.
void FieldWriter::Str(std::string_view s) {
  for (char c : s) {
    if (c == '"') line_ += "\"\"";
    else if (c == '\r' || c == '\n') line_ += ' ';
    else line_ += c;
  }
}

// The same escaping as the byte version, for UTF-16 input, with the result appended as UTF-8.
void FieldWriter::Str(std::u16string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const char16_t c = s[i];
    if (c < 0x80) {
      if (c == u'"') line_ += "\"\"";
      else if (c == u'\r' || c == u'\n') line_ += ' ';
      else line_ += static_cast<char>(c);
      ++i;
      continue;
    }
    // The whole run of characters outside ASCII is converted in one call. Both halves of a
    // surrogate pair lie in such a run, so they reach the conversion together; one unit at a time
    // would tear the pair apart.
    std::size_t j = i;
    while (j < s.size() && s[j] >= 0x80) ++j;
    Utf::AppendU8(line_, s.substr(i, j - i));
    i = j;
  }
}

void FieldWriter::Cleaned(std::u16string_view field) {
  // A line break is written as a blank, and the import drops the blanks that begin or end a
  // text. So a line break at the end goes with the other blanks there, and one among the
  // blanks at the start is left out with them: the file read back writes the same text again.
  // Blanks alone at the start are written as the field holds them.
  const auto blankOrBreak = [](char16_t c) { return c == u' ' || c == u'\r' || c == u'\n'; };
  // The trailing end is cut before the leading one is looked at. A field of nothing but blanks and
  // line breaks is therefore empty by the time the leading run is measured, and nothing is written
  // for it.
  std::u16string_view t = ModShowFreFun::RTrimNulView(field);
  while (!t.empty() && blankOrBreak(t.back())) t.remove_suffix(1);
  // Measures the whole leading run and notes whether a break stands anywhere in it. CR, LF, blank,
  // "AB" has a run of 3 with a break and is written as "AB"; two blanks and "AB" has no break and
  // keeps both blanks.
  std::size_t lead = 0;
  bool leadingBreak = false;
  for (; lead < t.size() && blankOrBreak(t[lead]); ++lead) leadingBreak |= t[lead] != u' ';
  if (leadingBreak) t.remove_prefix(lead);
  Str(t);
}

void FieldWriter::Int(long long v) {
  // The longest value has 19 digits and a sign, so 24 characters always hold it and the error code
  // needs no check. No terminating zero is written, which is why the text is appended up to
  // `r.ptr`.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  line_.append(buf, r.ptr);
}

// The formatted number is appended as it is, without the escaping of Str. A pattern must therefore
// not produce quotes or line breaks.
void FieldWriter::Fixed(double v, std::string_view pattern) { line_ += NumFmt::Format(v, pattern); }

// Writes a title as a field value, with its texts and literals escaped by Str, which AppendPart
// does not do. The last branch takes both number kinds, so End has to be shut out there or its
// value would be printed as a number.
void FieldWriter::TitleText(const Title& t) {
  for (const TitlePart& p : t.parts) {
    if (p.kind == TitlePart::Kind::Text) Str(p.section == Section::OTHER ? Mod_Edit::OtherText(p.value)
                                                                        : ModFunLang::GetLangText(p.value, "OPTION"));
    else if (p.kind == TitlePart::Kind::Literal) Str(p.literal);
    else if (p.kind != TitlePart::Kind::End) Int(p.value);
  }
}

// Picks between the two rules of a column by a second field of the record, then looks the value
// up. For the channel column 11 the second field is Type: 1 and 3 are odd and take kRepLockDi, 0
// and 2 take kRepLockAn. Without an `altRule` the main rule is used, so `rule` must be set for an
// Enum column.
const Title& EnumTitle(const Column& c, int value, int second) {
  const bool alt = (c.altWhen == AltWhen::SecondOdd && (second & 1) != 0) ||
                   (c.altWhen == AltWhen::SecondNonZero && second != 0);
  return EnumTitle(alt && c.altRule ? *c.altRule : *c.rule, value);
}

namespace {
// The air-band name is written with its fill. A zero character (the end that a radio read or
// a record without a name leaves in the field) is no character of a text file: it is written
// as a blank, as the fill is.
std::u16string WithBlankFill(std::u16string_view s) {
  // Works on a copy and replaces all zeros, not just the first, so the text keeps its full length
  // and characters behind a zero are written too. "AB" followed by two zeros comes out as "AB" and
  // two blanks.
  std::u16string t(s);
  std::replace(t.begin(), t.end(), u'\0', u' ');
  return t;
}
}  // namespace

// Appends one column of record `rec` to the line. `n` is the 1-based number of the record; only
// own writers and the RecordNumber form use it.
void WriteValue(const Column& c, const void* rec, int32_t n, FieldWriter& o) {
  // An own writer goes before the form. That lets WrittenAs change only the written text while the
  // row keeps its form for the import.
  if (c.value) {
    c.value(o, rec, n, c.arg);
    return;
  }
  // For the forms below, `arg` is the element of an array field, counted from 0; an own writer was
  // handed the same member as its free argument instead.
  const auto j = static_cast<std::size_t>(c.arg);
  switch (c.form) {
    case Form::RecordNumber: o.Int(n); return;
    // The factor is applied before the offset, and a reader has to undo them in the opposite
    // order. A stored 4 with times 1 and add 1 is written as 5; a stored 5 with times 20 and add 0
    // as 100.
    case Form::Integer: o.Int(RecordFields::IntOf(c.field, rec, j) * c.times + c.add); return;
    case Form::Fixed: {
      const double v = RecordFields::RealOf(c.field, rec, j);
      // The division is done in floating point, so a whole number field keeps its fraction: 25
      // with `per` 10 and the pattern "#0.0" is written as 2.5.
      o.Fixed(c.per == 1 ? v : v / c.per, c.pattern);
      return;
    }
    case Form::General: o.Str(NumFmt::General(RecordFields::RealOf(c.field, rec, j))); return;
    case Form::Text:
      if (c.textOut == TextOut::BlankFill) o.Str(WithBlankFill(RecordFields::TextOf(c.field, rec, j)));
      else o.Cleaned(RecordFields::TextOf(c.field, rec, j));
      return;
    case Form::Enum:
      // A column without a second field passes 0, which is neither odd nor non-zero, so the main
      // rule applies.
      o.TitleText(EnumTitle(c, static_cast<int>(RecordFields::IntOf(c.field, rec, j)),
                            c.second ? static_cast<int>(RecordFields::IntOf(c.second, rec)) : 0));
      return;
    case Form::Custom: return;
  }
}

// ---- the tables ----------------------------------------------------------------------
//
// A row names the column's number and title and the field it carries with its form; the
// export writes the field and the import reads it back by that form. A column whose rule is
// more than a form has its writer (`value`) and reader (`read`) beside it in the row.

namespace {

using ImportFields::Fail;
using ImportFields::IsNumericText;
using ImportFields::RealValue;
using RecordFields::Element;
using RecordFields::ListMember;
using RecordFields::Of;

// The cast is unchecked. The type named in a row has to be the record type of the list whose set
// holds the table, since the pointer comes from that set's record function.
#define HV_RECORD_AS(R) const R& r = *static_cast<const R*>(p)
// Makes a writer without captures, so it can be stored as a plain function pointer in a row. The
// body may use `o`, `r`, `n` and `a`. A comma outside parentheses would be taken as the start of
// another macro argument, so commas in a body have to stay inside parentheses.
#define HV_WRITE(R, body)                                           \
  [](FieldWriter& o, const void* p, int32_t n, int16_t a) {         \
    HV_RECORD_AS(R);                                                \
    (void)r; (void)n; (void)a;                                      \
    body;                                                           \
  }
// Makes a reader whose only input is `c`, with the text, the record and the index. Commas follow
// the same rule as in HV_WRITE: braces around a body do not protect them, parentheses do.
#define HV_READ(body) [](const ReadField& c) { body; }

// Carries no field, as the number written is the `n` passed to WriteValue and not something the
// record holds.
constexpr Column NumberColumn(int16_t number, Title t) {
  Column c{number, t};
  c.form = Form::RecordNumber;
  return c;
}
// The common base of the columns that follow a form. `miss`, `missValue` and `valid` concern the
// import alone; WriteValue does not look at them.
constexpr Column FieldColumn(int16_t number, Title t, Form form, RecordFields::Field f, Miss miss, double missValue,
                             SetValid valid) {
  Column c{number, t, When::Always, 0, form, f};
  c.miss = miss;
  c.missValue = missValue;
  c.valid = valid;
  return c;
}
// A whole number.
constexpr Column IntegerColumn(int16_t number, Title t, RecordFields::Field f, Miss miss = Miss::Fail,
                               double missValue = 0, SetValid valid = SetValid::No) {
  return FieldColumn(number, t, Form::Integer, f, miss, missValue, valid);
}
// A number through a pattern.
constexpr Column FixedColumn(int16_t number, Title t, RecordFields::Field f, const char* pattern,
                             Miss miss = Miss::Fail, SetValid valid = SetValid::No) {
  Column c = FieldColumn(number, t, Form::Fixed, f, miss, 0, valid);
  c.pattern = pattern;
  return c;
}
constexpr Column GeneralColumn(int16_t number, Title t, RecordFields::Field f) {
  return FieldColumn(number, t, Form::General, f, Miss::Fail, 0, SetValid::No);
}
constexpr Column TextColumn(int16_t number, Title t, RecordFields::Field f, TextIn in = TextIn::Placed,
                            SetValid valid = SetValid::No) {
  Column c = FieldColumn(number, t, Form::Text, f, Miss::Fail, 0, valid);
  c.textIn = in;
  return c;
}
// The rule is kept by address, so it must live as long as the tables do. The constexpr rules at
// namespace scope meet this; a rule local to a function would not.
constexpr Column EnumColumn(int16_t number, Title t, RecordFields::Field f, const EnumRule* rule) {
  Column c = FieldColumn(number, t, Form::Enum, f, Miss::Default, 0, SetValid::No);
  c.rule = rule;
  return c;
}
// `second` is read from the same record as `f` when the column is written, and `when` says which
// of its values switch to `alt`.
constexpr Column EnumColumn2(int16_t number, Title t, RecordFields::Field f, const EnumRule* rule,
                             const EnumRule* alt, AltWhen when, RecordFields::Field second) {
  Column c = EnumColumn(number, t, f, rule);
  c.altRule = alt;
  c.altWhen = when;
  c.second = second;
  return c;
}
// A column with a writer and a reader of its own.
constexpr Column OwnColumn(int16_t number, Title t, ValueFn value, ReadFn read, When when = When::Always) {
  // The row has no source field. A null writer is only fit for a column that is never written, as
  // with channel column 43, because WriteValue would then fall back to the form; a null reader
  // leaves the row with no reading of its own.
  Column c{number, t};
  c.value = value;
  c.read = read;
  c.when = when;
  return c;
}

// Modifiers of a row.
constexpr Column WrittenAs(Column c, ValueFn value) { c.value = value; return c; }
// Only the import changes, and the form goes on writing the column. The reader must then undo what
// the form does, including a factor or an offset set on the same row.
constexpr Column ReadAs(Column c, ReadFn read) { c.read = read; return c; }
constexpr Column Times(Column c, uint8_t k) { c.times = k; return c; }
constexpr Column Per(Column c, uint8_t k) { c.per = k; return c; }
constexpr Column Plus(Column c, int16_t add) { c.add = add; return c; }
// Sets the element the row reads and writes, counted from 0, even where the title beside it counts
// from 1.
constexpr Column At(Column c, int16_t element) { c.arg = element; return c; }
template <std::size_t N>
constexpr Column AlsoReads(Column c, const EnumPair (&also)[N]) {
  // The extra texts matter to the import alone: EnumTitle searches only the pairs of the rule, so
  // the export never writes one of them.
  c.also = also;
  c.alsoCount = static_cast<uint8_t>(N);
  return c;
}

constexpr Title kNoTitle{};

// Member lists written as names between "|".
template <std::size_t N>
void Members(FieldWriter& o, int count, const std::array<int16_t, N>& idx, std::string (*text)(int32_t)) {
  // The stored count is brought into 0 to N before it is used, so a negative count writes nothing
  // and one that is too large stops at the end of the array.
  const int c = count < 0 ? 0 : (count > static_cast<int>(N) ? static_cast<int>(N) : count);
  for (int m = 0; m < c; ++m) {
    // The separator depends on the position and not on the text before it, so a member with an
    // empty text still keeps its place. The names column and the frequency columns of one list
    // therefore line up member by member.
    if (m > 0) o.line() += '|';
    o.Str(text(idx[static_cast<std::size_t>(m)]));
  }
}

// These three wrappers give the lookups one signature, which Members needs for its function
// pointer and the column templates for their ChannelFreq argument.
std::string ChannelName(int32_t i) { return Mod_Show_CBL::GetChannelName(static_cast<int>(i), ""); }
std::string ChannelRx(int32_t i) { return Mod_Show_CBL::GetChannelRxFreqText(static_cast<int>(i)); }
std::string ChannelTx(int32_t i) { return Mod_Show_CBL::GetChannelTxFreqText(static_cast<int>(i)); }

// A number read back when the text is one, else the value kept.
double RealIfNumeric(std::string_view t, double keep) { return IsNumericText(t) ? RealValue(t) : keep; }

// The channels a zone or scan list holds (CH_Count of CH_Index), written by name; the import
// keeps the names in the list's references (RefsOf) for the take-over to look up.
template <class R, auto RefsOf>
constexpr Column MemberNamesColumn(int16_t number, int32_t title) {
  // Reading sets CH_Count at once from the number of names but leaves CH_Index alone, so until the
  // take-over has run the count and the indexes do not belong together.
  return OwnColumn(number, T(title), HV_WRITE(R, Members(o, r.CH_Count, r.CH_Index, ChannelName)),
                   HV_READ(static_cast<R*>(c.rec)->CH_Count = ImportFields::MemberNames(c.text, RefsOf(c).MemberNames)));
}
// The same channels by receive or transmit frequency (ChannelFreq, `unit` the title's ending),
// which tell apart channels whose names repeat: kept in the references' member `Kept`.
template <class R, auto RefsOf, auto ChannelFreq, auto Kept>
constexpr Column MemberFreqsColumn(int16_t number, int32_t title, int32_t unit) {
  // The reader only fills the references and does not touch CH_Count: the names column alone
  // settles how many members there are.
  return OwnColumn(number, T(Text(title), Lit(" "), Text(unit)),
                   HV_WRITE(R, Members(o, r.CH_Count, r.CH_Index, ChannelFreq)),
                   HV_READ(ImportFields::MemberFreqs(c.text, RefsOf(c).*Kept)), When::SameName);
}
// One channel a record names (member Index; a stored value `shift` above the channel's
// position), by receive or transmit frequency, kept in the references' member `Kept`.
template <class R, auto RefsOf, auto Index, int shift, auto ChannelFreq, auto Kept>
constexpr Column ChannelFreqColumn(int16_t number, int32_t title, int32_t unit) {
  // With a shift of 2, a stored 7 asks for the channel at position 5. On reading, a text that is
  // not a number leaves the reference as it was, so an empty cell does not turn into a frequency
  // of 0.
  return OwnColumn(number, T(Text(title), Lit(" "), Text(unit)), HV_WRITE(R, o.Str(ChannelFreq(r.*Index - shift))),
                   HV_READ(RefsOf(c).*Kept = RealIfNumeric(c.text, RefsOf(c).*Kept)), When::SameName);
}
// The receive and transmit frequency texts' endings in a title.
constexpr int32_t kRxTitle = 99014;
constexpr int32_t kTxTitle = 99015;

// ---- list type 0: channels -----------------------------------------------------------

constexpr EnumPair kChTypeP[] = {{0, T(20053)}, {2, T(20055)}, {3, T(20056)}};
// The pairs leave out the value 1, which therefore gets the fallback text 20054. Any stored value
// outside 0 to 3 is written with that text as well.
constexpr EnumRule kChType{kChTypeP, 3, T(20054), 1};
constexpr EnumPair kPowerP[] = {{1, T(20058)}, {2, T(20059)}, {3, T(20060)}};
constexpr EnumRule kPower{kPowerP, 3, T(20057)};
constexpr EnumPair kWnP[] = {{1, T(20062)}};
constexpr EnumRule kWn{kWnP, 1, T(20061)};
constexpr EnumPair kRepLockAnP[] = {{1, T(20066)}, {2, T(20067)}};
constexpr EnumRule kRepLockAn{kRepLockAnP, 2, T(20050)};
constexpr EnumPair kRepLockDiP[] = {{1, T(20083)}, {2, T(20084)}, {3, T(20088)}};
// Serves the same RepLock field as kRepLockAn. The value 1 is text 20083 here and 20066 there, so
// a RepLock value means nothing without the channel's Type.
constexpr EnumRule kRepLockDi{kRepLockDiP, 3, T(20082)};
constexpr EnumPair kSqlP[] = {{1, T(20069)}, {2, T(20070)}, {3, T(20071)}, {4, T(20072)}};
constexpr EnumRule kSql{kSqlP, 4, T(20068)};
constexpr EnumPair kRpgaP[] = {{1, T(20063)}, {2, T(20064)}, {3, T(20065)}};
constexpr EnumRule kRpga{kRpgaP, 3, T(20050)};
constexpr EnumPair kPttIdP[] = {{1, T(20073)}, {2, T(20074)}, {3, T(20075)}};
constexpr EnumRule kPttId{kPttIdP, 3, T(20050)};
constexpr EnumPair kSlotP[] = {{1, T(Lit("2"))}};
// The stored slot counts from 0 and the text from 1: a stored 1 is written as "2", and any other
// value as "1".
constexpr EnumRule kSlot{kSlotP, 1, T(Lit("1"))};
constexpr EnumPair kOnP[] = {{1, T(20085)}};
// Only the value 1 is written as text 20085. A channel with TDMA 2 thus gets text 20050 in column
// 24, and the difference is carried by column 46, where DmrModeOf gives 3 for it.
constexpr EnumRule kOn{kOnP, 1, T(20050)};
constexpr EnumPair kEmgKindP[] = {{1, T(20087)}};
constexpr EnumRule kEmgKind{kEmgKindP, 1, T(20086)};
constexpr EnumPair kAprsUpDateP[] = {{1, T(29981)}, {2, T(29982)}};
constexpr EnumRule kAprsUpDate{kAprsUpDateP, 2, T(29980)};
constexpr EnumPair kDigiAprsUpDateP[] = {{1, T(29985)}};
constexpr EnumRule kDigiAprsUpDate{kDigiAprsUpDateP, 1, T(29980)};
// The analogue report texts also switch the digital report on.
constexpr EnumPair kDigiAprsUpDateAlso[] = {{1, T(29981)}, {1, T(29982)}};
constexpr EnumPair kAprsUpKindP[] = {{1, T(29992)}, {2, T(29993)}};
constexpr EnumRule kAprsUpKind{kAprsUpKindP, 2, T(29980)};

// Only fit for the readers of kChannel, where `rec` points to a ChannelData; the cast does not
// check it.
ChannelData& Ch(const ReadField& c) { return *static_cast<ChannelData*>(c.rec); }
// The side record of the channel with the same index. It takes what the channel cannot hold yet:
// names to be looked up, and values that have to wait for another column of the line.
Mod_ListPort::ChannelRefs& ChRefs(const ReadField& c) { return Mod_ListPort::ImportRefsOf().CHs[c.index]; }

// A tone column: a CTCSS frequency (a custom tone when none of the list), "D" and three octal
// digits with "N" or "I" for a DCS code, anything else no tone.
void ReadTone(const ReadField& c, int16_t& type, int16_t& ctcss, int16_t& dcs) {
  // Each of the three branches sets type, CTCSS and DCS together, so nothing of an earlier tone
  // stays behind when the kind of tone changes.
  const std::string_view t = c.text;
  if (IsNumericText(t)) {
    const double v = RealValue(t);
    type = 1;
    // 51 stands for "not in the list, use the custom tone" and is kept unless the search below
    // finds an entry.
    ctcss = 51;
    // The table is filled on demand, and an empty first entry is the sign that this has not
    // happened. Without it the search would find no listed tone and would turn each one into a
    // custom tone.
    if (Mod_CTCSS::CTCSSText[0].empty()) Mod_CTCSS::Init_CTCSS();
    // The comparison is made on texts with one decimal, so "100" and "100.00" both become "100.0"
    // and find the same entry, with no comparison of fractions in binary.
    const std::string f = NumFmt::Format(v, "#0.0");
    for (std::size_t k = 0; k < Mod_CTCSS::CTCSSText.size(); ++k)
      if (Mod_CTCSS::CTCSSText[k] == f) { ctcss = static_cast<int16_t>(k); break; }
    if (ctcss == 51) {
      // The custom tone is held in tenths of a hertz, so 251.1 is stored as 2511. Fail has to
      // leave the function, because `*d` is read right after it.
      auto d = NumFmt::CInt(v * 10);
      if (!d) Fail("tone out of range", t);
      // A channel has one custom tone for both directions. When the receive and the transmit
      // column each bring one, the column read later overwrites the other.
      Ch(c).Define_CTCSS = *d;
    }
    dcs = 0;
  } else if (!t.empty() && t[0] == 'D') {
    // The type is set before the digits are checked. "D" with no digits, or with an 8 or 9 among
    // them, therefore still gives a DCS tone, with the code 0.
    type = 2;
    ctcss = 0;
    dcs = 0;
    const std::string_view code = t.substr(1, 3);
    const bool octal = !code.empty() && std::all_of(code.begin(), code.end(), [](char ch) { return ch >= '0' && ch <= '7'; });
    if (octal) {
      // The "&O" prefix has the digits read as octal: "D023N" gives 2 * 8 + 3 = 19. The highest
      // code, 777, is 511, so adding 512 for "I" cannot run into another code; "D023I" becomes
      // 531.
      dcs = static_cast<int16_t>(RealValue("&O" + std::string(code)));
      if (t.back() == 'I') dcs = static_cast<int16_t>(dcs + 512);
    }
  } else {
    // An empty text also ends up here, so an empty cell clears the tone instead of keeping the one
    // the record had.
    type = ctcss = dcs = 0;
  }
}

// The transmit frequency is kept as the receive frequency and a shift from it: it is worked
// out when the whole line is read (ImportFields::FinishLine), the receive frequency's column
// wherever it stands. A text that is not a number leaves the shift as it was.
void ReadTxFrequency(const ReadField& c) {
  if (IsNumericText(c.text)) ChRefs(c).TxFre = RealValue(c.text);
}
// The custom tone's own column wins over the custom tone a tone column brings (in tenths of
// a hertz; 251.1 Hz when it is not a number).
void ReadCustomTone(const ReadField& c) {
  // The value is parked in the references and not written to Define_CTCSS, because the tone
  // columns write that field directly and could stand later in the line. Parking it makes the
  // outcome independent of the order of the columns.
  if (!IsNumericText(c.text)) { ChRefs(c).DefineCtcss = 2511; return; }
  const auto v = NumFmt::CInt(RealValue(c.text) * 10);
  if (!v) Fail("value out of range", c.text);
  ChRefs(c).DefineCtcss = *v;
}
// A number column read back into the member M, `toStored` undoing how the column writes it;
// a value beyond M's range (what the radio keeps) is none.
template <auto M, double (*toStored)(double)>
void ReadWithinRange(const ReadField& c) {
  // The member is set to 0 before anything is checked, so both a text that is not a number and a
  // value out of range end as 0.
  ChannelData& ch = Ch(c);
  ch.*M = 0;
  if (!IsNumericText(c.text)) return;
  // The conversion comes before the range test, since the range is that of the stored value: a
  // text of 3 in column 41 is tested and stored as 2.
  const double v = toStored(RealValue(c.text));
  const StoredForm::ValueRange range = StoredForm::RangeOf(StoredForm::FieldOf<M>());
  // Testing the range first means that CInt only sees numbers the member can hold, which is what
  // allows its result to be used without a check. A huge number is dropped here, while
  // ReadCustomTone refuses it.
  if (v >= static_cast<double>(range.lo) && v <= static_cast<double>(range.hi))
    ch.*M = static_cast<std::remove_reference_t<decltype(ch.*M)>>(*NumFmt::CInt(v));
}
// The digital APRS channel is written 1-based, the extra offset in its tenths.
double FromOneBased(double v) { return v - 1; }
double FromTenths(double v) { return v / 10; }

#define HV_CHANNEL_SWITCH(num, title, member) EnumColumn(num, title, Of<&ChannelData::member>(), &kOn)

// Row order and column numbers are independent: 34 and 32 stand beside 9, as the three describe
// one contact by name, call type and ID. The contact, radio ID, scan list, group list and roam
// zone columns do not set the channel when read; they fill ChRefs. A radio ID index outside 0 to
// kPersons - 1 is written as an empty field. Columns that widen or replace another one, such as 31
// for the custom tone and 46 for the DMR mode, act through ChRefs too, which keeps them from
// depending on their place in the line.
const Column kChannel[] = {
    NumberColumn(0, T(10000)),
    TextColumn(1, T(20001), Of<&ChannelData::Name>(), TextIn::Placed, SetValid::Always),
    FixedColumn(2, T(20010), Of<&ChannelData::RX_Fre>(), "#0.00000", Miss::Keep),
    OwnColumn(3, T(10002), HV_WRITE(ChannelData, o.Str(Mod_Edit::FormatTxFreq(r.RX_Fre, r.Dup, r.Offset_Fre))),
              ReadTxFrequency),
    EnumColumn(4, T(20020), Of<&ChannelData::Type>(), &kChType),
    EnumColumn(5, T(20021), Of<&ChannelData::Power>(), &kPower),
    EnumColumn(6, T(20022), Of<&ChannelData::WN>(), &kWn),
    OwnColumn(7, T(20023),
              HV_WRITE(ChannelData, o.Str(Mod_Edit::FormatToneText(r.Dec_Type, r.Dec_CTCSS, r.Dec_DCS, r.Define_CTCSS))),
              HV_READ(ReadTone(c, Ch(c).Dec_Type, Ch(c).Dec_CTCSS, Ch(c).Dec_DCS))),
    OwnColumn(8, T(20024),
              HV_WRITE(ChannelData, o.Str(Mod_Edit::FormatToneText(r.Enc_Type, r.Enc_CTCSS, r.Enc_DCS, r.Define_CTCSS))),
              HV_READ(ReadTone(c, Ch(c).Enc_Type, Ch(c).Enc_CTCSS, Ch(c).Enc_DCS))),
    OwnColumn(9, T(20025), HV_WRITE(ChannelData, o.Str(Mod_Show_CBL::GetContactName(r.Call_ID))),
              HV_READ(ChRefs(c).ContactName = std::string(c.text))),
    OwnColumn(34, T(Text(20025), Lit(" "), Text(20521)),
              HV_WRITE(ChannelData, o.Str(Mod_Show_CBL::GetContactCallTypeText(r.Call_ID))),
              HV_READ(ChRefs(c).ContactCallType = Mod_Show_CBL::CallTypeFromText(c.text))),
    OwnColumn(32, T(Text(20025), Lit(" "), Text(20510)),
              HV_WRITE(ChannelData, o.Int(Mod_Show_CBL::GetContactId(r.Call_ID))),
              HV_READ(if (IsNumericText(c.text)) ChRefs(c).ContactId = ImportFields::LongValue(c.text)),
              When::SameName),
    OwnColumn(10, T(20026),
              HV_WRITE(ChannelData, if (r.Own_ID >= 0 && r.Own_ID < static_cast<int>(kPersons))
                                       o.Str(Mod_Show_CBL::GetRadioIdName(r.Own_ID))),
              HV_READ(ChRefs(c).RadioIdName = std::string(c.text))),
    EnumColumn2(11, T(Text(20027), Lit("/"), Text(20081)), Of<&ChannelData::RepLock>(), &kRepLockAn, &kRepLockDi,
                AltWhen::SecondOdd, Of<&ChannelData::Type>()),
    EnumColumn(12, T(20028), Of<&ChannelData::SQLCON>(), &kSql),
    EnumColumn(13, T(20029), Of<&ChannelData::RPGA>(), &kRpga),
    // The signalling codes are written 1-based.
    Plus(IntegerColumn(14, T(20030), Of<&ChannelData::DTMFCode>(), Miss::Default, 0), 1),
    Plus(IntegerColumn(15, T(20031), Of<&ChannelData::RPGRCODE_2T>(), Miss::Default, 0), 1),
    Plus(IntegerColumn(16, T(20032), Of<&ChannelData::RPGRCODE_5T>(), Miss::Default, 0), 1),
    EnumColumn(17, T(20033), Of<&ChannelData::Ptt_ID>(), &kPttId),
    IntegerColumn(18, T(20034), Of<&ChannelData::CC>(), Miss::Default, 0),
    EnumColumn(19, T(20035), Of<&ChannelData::Slot>(), &kSlot),
    OwnColumn(20, T(20036), HV_WRITE(ChannelData, o.Str(Mod_Show_CBL::GetScanListName(r.ScanList))),
              HV_READ(ChRefs(c).ScanListName = std::string(c.text))),
    OwnColumn(21, T(20037), HV_WRITE(ChannelData, o.Str(Mod_Show_CBL::GetRxGroupListName(r.GroupID))),
              HV_READ(ChRefs(c).GroupListName = std::string(c.text))),
    HV_CHANNEL_SWITCH(22, T(20040), OVIE),
    HV_CHANNEL_SWITCH(23, T(20041), Invert),
    HV_CHANNEL_SWITCH(24, T(20042), TDMA),
    HV_CHANNEL_SWITCH(25, T(20043), TRUNK),
    EnumColumn(26, T(20039), Of<&ChannelData::EMG_Kind>(), &kEmgKind),
    // No emergency system is written as "off" (read back as 0, not being a number).
    WrittenAs(IntegerColumn(27, T(20045), Of<&ChannelData::EMG_Key>(), Miss::Default, 0),
              HV_WRITE(ChannelData, if (r.EMG_Key == 0) o.Str(Mod_Edit::OtherText(20050)); else o.Int(r.EMG_Key))),
    HV_CHANNEL_SWITCH(28, T(20046), OacsuSet),
    HV_CHANNEL_SWITCH(29, T(20047), TalkAround),
    HV_CHANNEL_SWITCH(30, T(20048), Alone),
    ReadAs(Per(FixedColumn(31, T(20002), Of<&ChannelData::Define_CTCSS>(), "#0.0"), 10), ReadCustomTone),
    IntegerColumn(33, T(20150), Of<&ChannelData::R2ToneDecGroup>()),
    HV_CHANNEL_SWITCH(35, T(20049), link_measure),
    HV_CHANNEL_SWITCH(36, T(19900), simplex),
    HV_CHANNEL_SWITCH(37, T(20044), BS_Mode),
    EnumColumn(38, T(20151), Of<&ChannelData::AprsUpDate>(), &kAprsUpDate),
    AlsoReads(EnumColumn(39, T(20152), Of<&ChannelData::DigiAprsUpDate>(), &kDigiAprsUpDate), kDigiAprsUpDateAlso),
    EnumColumn(40, T(20153), Of<&ChannelData::AprsUpKind>(), &kAprsUpKind),
    ReadAs(Plus(IntegerColumn(41, T(20154), Of<&ChannelData::DigiAprsUpNum>()), 1),
           ReadWithinRange<&ChannelData::DigiAprsUpNum, &FromOneBased>),
    ReadAs(Times(IntegerColumn(42, T(20012), Of<&ChannelData::Offset_Fre_Ex>()), 10),
           ReadWithinRange<&ChannelData::Offset_Fre_Ex, &FromTenths>),
    OwnColumn(43, T(20155), nullptr, HV_READ(ChRefs(c).RoamZoneName = std::string(c.text)), When::Never),
    HV_CHANNEL_SWITCH(44, T(19901), Response),
    IntegerColumn(45, T(20159), Of<&ChannelData::roam_forbid>()),
    // The DMR mode as the flags show it (as the editor and the radio show it): the import
    // sets the flags from this column, so a mode byte the flags left behind (a new channel's 0
    // with simplex off, a repeater) would come back as another mode. A mode outside the list's
    // four positions sets no flags and is written as it is. The mode sets the simplex and TDMA
    // flags over what their own columns set, when the whole line is read.
    OwnColumn(46, T(20160), HV_WRITE(ChannelData, o.Int(ListColumns::DmrModeOf(r))),
              HV_READ(ChRefs(c).DmrMode = ImportFields::ByteValue(c.text))),
    IntegerColumn(47, T(19904), Of<&ChannelData::DataAckDisable>()),
    IntegerColumn(48, T(20165), Of<&ChannelData::R5ToneBot>()),
    IntegerColumn(49, T(20166), Of<&ChannelData::R5ToneEot>()),
    IntegerColumn(50, T(19905), Of<&ChannelData::AutoScan>()),
    IntegerColumn(51, T(19906), Of<&ChannelData::TxTalkAliasEn>()),
};
#undef HV_CHANNEL_SWITCH

// ---- list types 1 to 8, 15 to 18 and 20: the record lists ----------------------------

const Column kRadioIds[] = {
    NumberColumn(0, T(10100)),
    IntegerColumn(1, T(10101), Of<&SelfCodeData::Code>(), Miss::Default, 0, SetValid::Numeric),
    TextColumn(2, T(10103), Of<&SelfCodeData::Name>()),
};

// Handed to the column templates as their RefsOf argument, so it has to take just the ReadField
// and return the references by reference.
Mod_ListPort::ZoneRefs& ZnRefs(const ReadField& c) { return Mod_ListPort::ImportRefsOf().Zones[c.index]; }
using ZoneRefs = Mod_ListPort::ZoneRefs;

// A channel is stored here as its plain position, hence the shift of 0 in rows 7 to 10, unlike the
// priority channels of the scan lists. The member and working channel columns only fill ZnRefs
// when read, apart from the member count.
const Column kZones[] = {
    NumberColumn(0, T(10200)),
    TextColumn(1, T(20211), Of<&Zone::ZoneName>(), TextIn::Placed, SetValid::NonEmpty),
    MemberNamesColumn<Zone, ZnRefs>(2, 20202),
    MemberFreqsColumn<Zone, ZnRefs, ChannelRx, &ZoneRefs::MemberRx>(5, 20202, kRxTitle),
    MemberFreqsColumn<Zone, ZnRefs, ChannelTx, &ZoneRefs::MemberTx>(6, 20202, kTxTitle),
    OwnColumn(3, T(20221), HV_WRITE(Zone, o.Str(ChannelName(r.CurWorkCH))),
              HV_READ(ZnRefs(c).CurCHName = std::string(c.text))),
    ChannelFreqColumn<Zone, ZnRefs, &Zone::CurWorkCH, 0, ChannelRx, &ZoneRefs::CurCHRx>(7, 20221, kRxTitle),
    ChannelFreqColumn<Zone, ZnRefs, &Zone::CurWorkCH, 0, ChannelTx, &ZoneRefs::CurCHTx>(8, 20221, kTxTitle),
    OwnColumn(4, T(20222), HV_WRITE(Zone, o.Str(ChannelName(r.CurWorkCH_Sub))),
              HV_READ(ZnRefs(c).SubCHName = std::string(c.text))),
    ChannelFreqColumn<Zone, ZnRefs, &Zone::CurWorkCH_Sub, 0, ChannelRx, &ZoneRefs::SubCHRx>(9, 20222, kRxTitle),
    ChannelFreqColumn<Zone, ZnRefs, &Zone::CurWorkCH_Sub, 0, ChannelTx, &ZoneRefs::SubCHTx>(10, 20222, kTxTitle),
    IntegerColumn(11, T(Lit("Zone Hide ")), Of<&Zone::ZoneHide>(), Miss::Keep),
};

constexpr EnumPair kScanModeP[] = {{1, T(2431)}};
constexpr EnumRule kScanMode{kScanModeP, 1, T(2430)};
// The titles are put together from a shared text and digits. Value 3 gives text 2403, "1 + ", text
// 2403 again and "2"; value 0 has no pair and falls to text 2430.
constexpr EnumPair kPriorityP[] = {
    {1, T(Text(2403), Lit("1"))}, {2, T(Text(2403), Lit("2"))}, {3, T(Text(2403), Lit("1 + "), Text(2403), Lit("2"))}};
constexpr EnumRule kPriority{kPriorityP, 3, T(2430)};
// The value 0 is the fallback text 2432 on its own. The joined titles reuse the texts of the other
// rules: value 6 is text 2403, "1 + " and text 2433.
constexpr EnumPair kRevertP[] = {{1, T(Text(2432), Lit(" + "), Text(2433))},
                                 {2, T(Text(2403), Lit("1"))},
                                 {3, T(Text(2403), Lit("2"))},
                                 {4, T(2434)},
                                 {5, T(2435)},
                                 {6, T(Text(2403), Lit("1 + "), Text(2433))},
                                 {7, T(Text(2403), Lit("2 + "), Text(2433))}};
constexpr EnumRule kRevert{kRevertP, 7, T(2432)};

Mod_ListPort::ScanRefs& ScRefs(const ReadField& c) { return Mod_ListPort::ImportRefsOf().Scans[c.index]; }
using ScanRefs = Mod_ListPort::ScanRefs;
// A priority channel is stored as its position + 2 (0 none, 1 a choice that names no channel).
constexpr int kPriorityShift = 2;

// The name columns 5 and 6 hand the stored priority value to GetChannelSelName unchanged, while
// the frequency columns 14 to 17 take kPriorityShift off first. A change to the stored form has to
// be made in both places.
const Column kScans[] = {
    NumberColumn(0, T(10300)),
    TextColumn(1, T(20301), Of<&ScanList::Name>(), TextIn::Placed, SetValid::NonEmpty),
    MemberNamesColumn<ScanList, ScRefs>(2, 20303),
    MemberFreqsColumn<ScanList, ScRefs, ChannelRx, &ScanRefs::MemberRx>(12, 20303, kRxTitle),
    MemberFreqsColumn<ScanList, ScRefs, ChannelTx, &ScanRefs::MemberTx>(13, 20303, kTxTitle),
    EnumColumn(3, T(2402), Of<&ScanList::Scn_Mode>(), &kScanMode),
    EnumColumn(4, T(2403), Of<&ScanList::Scn_PriorityCh>(), &kPriority),
    OwnColumn(5, T(2404), HV_WRITE(ScanList, o.Str(Mod_Show_CBL::GetChannelSelName(r.Scn_PriorityCH1, ""))),
              HV_READ(ScRefs(c).Pri1Name = std::string(c.text))),
    ChannelFreqColumn<ScanList, ScRefs, &ScanList::Scn_PriorityCH1, kPriorityShift, ChannelRx, &ScanRefs::Pri1Rx>(
        14, 2404, kRxTitle),
    ChannelFreqColumn<ScanList, ScRefs, &ScanList::Scn_PriorityCH1, kPriorityShift, ChannelTx, &ScanRefs::Pri1Tx>(
        15, 2404, kTxTitle),
    OwnColumn(6, T(2405), HV_WRITE(ScanList, o.Str(Mod_Show_CBL::GetChannelSelName(r.Scn_PriorityCH2, ""))),
              HV_READ(ScRefs(c).Pri2Name = std::string(c.text))),
    ChannelFreqColumn<ScanList, ScRefs, &ScanList::Scn_PriorityCH2, kPriorityShift, ChannelRx, &ScanRefs::Pri2Rx>(
        16, 2405, kRxTitle),
    ChannelFreqColumn<ScanList, ScRefs, &ScanList::Scn_PriorityCH2, kPriorityShift, ChannelTx, &ScanRefs::Pri2Tx>(
        17, 2405, kTxTitle),
    EnumColumn(7, T(2406), Of<&ScanList::Scn_RevertCh>(), &kRevert),
    // The times are held in tenths of a second and written in seconds.
    Per(FixedColumn(8, T(2407), Of<&ScanList::Scn_LookBackTimeA>(), "#0.0", Miss::Keep), 10),
    Per(FixedColumn(9, T(2408), Of<&ScanList::Scn_LookBackTimeB>(), "#0.0", Miss::Keep), 10),
    Per(FixedColumn(10, T(2409), Of<&ScanList::Scn_DropoutDelay>(), "#0.0", Miss::Keep), 10),
    Per(FixedColumn(11, T(2410), Of<&ScanList::Scn_DwellTime>(), "#0.0", Miss::Keep), 10),
};

// The radio dials only decimal digits, and the editor's box takes nothing else.
void ReadAddressNumber(const ReadField& c) {
  // The text is refused if the digit filter would change it at all, so nothing is dropped
  // silently. An empty text passes.
  if (TextRules::FilterText(TextRules::Keys::Digits, c.text) != c.text) Fail("not an address-book number", c.text);
  CommunicationUnit& u = *static_cast<CommunicationUnit*>(c.rec);
  std::u16string s = Utf::ToU16(c.text);
  // Num counts the digits the field holds: never more than its 14 characters.
  u.Num = static_cast<int16_t>(std::min<std::size_t>(s.size(), u.CallID.size()));
  // The number alone decides whether the entry is in use: an empty cell clears Valid, even when
  // the name column has a text.
  u.Valid = s.empty() ? 0 : 1;
  // The closing zero is added only after Num and Valid are worked out, since both go by the length
  // of `s` and would otherwise count it as a digit.
  s.push_back(u'\0');
  u.CallID.Set(std::u16string_view(s));
}
const Column kAddressBook[] = {
    NumberColumn(0, T(10400)),
    OwnColumn(1, T(10401), HV_WRITE(CommunicationUnit, o.Cleaned(r.CallID.raw())), ReadAddressNumber),
    TextColumn(2, T(10402), Of<&CommunicationUnit::CBName>(), TextIn::Zeroed),
};

constexpr EnumPair kCallTypeP[] = {{1, T(20551)}, {2, T(20552)}};
constexpr EnumRule kCallType{kCallTypeP, 2, T(20550)};
constexpr EnumPair kRingP[] = {{1, T(20554)}, {2, T(20557)}};
constexpr EnumRule kRing{kRingP, 2, T(20553)};
constexpr EnumPair kRingFriendP[] = {{1, T(20554)}, {2, T(20558)}};
// Differs from kRing only in the value 2, text 20558 instead of 20557. Which of the two rules
// applies is decided by MyFriend of the same contact.
constexpr EnumRule kRingFriend{kRingFriendP, 2, T(20553)};
// An English text accepted on reading as the value 2, next to the language texts of the two rules;
// the export does not write it.
constexpr EnumPair kRingAlso[] = {{2, T(Lit("Online Tips"))}};

// A contact column: a fixed English title (the language title also read), written for list
// type 5 when feature switch `sw` is on (0xFF: always).
constexpr Column ContactColumn(Column c, const char* title, int32_t langTitle, uint8_t sw) {
  // The title passed in is replaced, which is why the callers give kNoTitle. 0xFF is a marker and
  // cannot be a switch number; the switch index 0 stored for it has no effect, because IsWritten
  // answers for Always before it looks at a switch.
  c.title = T(Lit(title));
  c.when = sw == 0xFF ? When::Always : When::ContactSwitch;
  c.switchIndex = sw == 0xFF ? 0 : sw;
  c.importTitle = T(langTitle);
  return c;
}
constexpr Column ContactText(int16_t number, const char* title, int32_t langTitle, uint8_t sw, RecordFields::Field f) {
  return ContactColumn(TextColumn(number, kNoTitle, f, TextIn::Zeroed), title, langTitle, sw);
}

// Shared by the list types 5 and 15. The switch numbers do not follow the columns: Callsign has 1,
// City 0, State 2, Country 3 and Remarks 4, so a new row needs its own number checked and not
// counted on.
const Column kContacts[] = {
    NumberColumn(0, T(10500)),
    ContactColumn(IntegerColumn(1, kNoTitle, Of<&Contact::Code>(), Miss::Default, 0, SetValid::Numeric), "Radio ID",
                  10501, 0xFF),
    ContactText(2, "Callsign", 10506, 1, Of<&Contact::CallSign>()),
    ContactText(3, "Name", 10503, 0xFF, Of<&Contact::Name>()),
    ContactText(4, "City", 10504, 0, Of<&Contact::City>()),
    ContactText(5, "State", 10507, 2, Of<&Contact::Prov>()),
    ContactText(6, "Country", 10508, 3, Of<&Contact::Country>()),
    ContactText(7, "Remarks", 10509, 4, Of<&Contact::Remarks>()),
    EnumColumn(8, T(10505), Of<&Contact::Call_Type>(), &kCallType),
    AlsoReads(EnumColumn2(9, T(10502), Of<&Contact::Ring>(), &kRing, &kRingFriend, AltWhen::SecondNonZero,
                          Of<&Contact::MyFriend>()),
              kRingAlso),
};

const Column kMessages[] = {
    NumberColumn(0, T(11200)),
    TextColumn(1, T(11204), Of<&SMSData::Context>(), TextIn::Zeroed, SetValid::NonEmpty),
};

constexpr EnumPair kFmScanP[] = {{0, T(21350)}};
constexpr EnumRule kFmScan{kFmScanP, 1, T(21351), 1};
const Column kFm[] = {
    NumberColumn(0, T(11300)),
    FixedColumn(1, T(11301), Of<&Fmdata::RxFre>(), "#0.000", Miss::Keep, SetValid::Numeric),
    EnumColumn(2, T(11302), Of<&Fmdata::Scan>(), &kFmScan),
};

GCall_List& Gc(const ReadField& c) { return *static_cast<GCall_List*>(c.rec); }
Mod_ListPort::GroupRefs& GcRefs(const ReadField& c) { return Mod_ListPort::ImportRefsOf().GCalls[c.index]; }
void WriteGroupMembers(FieldWriter& o, const GCall_List& g, bool ids) {
  // The list has 64 places, so the stored count is held within 0 to 64. Names and IDs are written
  // by the same loop, which keeps member m at the same place in both columns.
  const int c = g.G_Count < 0 ? 0 : (g.G_Count > 64 ? 64 : g.G_Count);
  for (int m = 0; m < c; ++m) {
    if (m > 0) o.line() += '|';
    const int32_t idx = g.G_Call[static_cast<std::size_t>(m)];
    if (ids) o.Int(Mod_Show_CBL::GetContactId(idx));
    else o.Str(Mod_Show_CBL::GetContactName(idx));
  }
}
// With duplicate names allowed the members are found by their IDs, and the names only mark
// the list as used.
void ReadGroupNames(const ReadField& c) {
  // A text with names marks the list as used. G_Count is taken from them only while duplicate
  // names are not allowed; otherwise it is left alone here, since the members then come from the
  // ID column.
  if (!c.text.empty()) {
    Gc(c).Valid = 1;
    const int16_t n = ImportFields::MemberNames(c.text, GcRefs(c).MemberNames);
    if (ModMain::IsSameName <= 0) Gc(c).G_Count = n;
  } else if (ModMain::IsSameName <= 0) {
    // An empty cell empties the list but does not clear Valid, so a list with a name and no
    // members can stay in use.
    Gc(c).G_Count = 0;
  }
}
void ReadGroupIds(const ReadField& c) {
  // Without duplicate names the column is ignored, even if the file has it, and the names settle
  // the members.
  if (ModMain::IsSameName <= 0) return;
  std::size_t k = 0;
  ImportFields::ForEachPiece(c.text, [&](std::string_view p) {
    // An empty piece takes no place: "1||5" stores 1 and 5 in the first two places. The limit is
    // tested before the store, so the 64th ID is taken and a 65th is refused.
    if (p.empty()) return;
    if (k >= 64) Fail("too many members", c.text);
    GcRefs(c).MemberIds[k++] = ImportFields::LongValue(p);
  });
  if (k > 0) Gc(c).Valid = 1;
}
const Column kGroupLists[] = {
    NumberColumn(0, T(11500)),
    TextColumn(1, T(11501), Of<&GCall_List::G_Name>()),
    OwnColumn(2, T(11503), HV_WRITE(GCall_List, WriteGroupMembers(o, r, false)), ReadGroupNames),
    OwnColumn(3, T(Text(11503), Lit(" "), Text(20510)), HV_WRITE(GCall_List, WriteGroupMembers(o, r, true)),
              ReadGroupIds, When::SameName),
};

// An offset with its unit, "KHz" or "MHz"; a text with neither is refused.
void ReadOffset(const ReadField& c) {
  // The record of this list is the bare number itself and not a struct, so the reader writes
  // straight through the record pointer.
  double& offset = *static_cast<AutoRepFreq*>(c.rec);
  // The units are tried in this order, the first one found decides, and upper and lower case
  // count. The offset is held in MHz: "600KHz" becomes 600 / 1000 = 0.6 and "5MHz" stays 5.
  for (const auto& [unit, factor] : {std::pair<std::string_view, double>{"KHz", 1000.0}, {"MHz", 1.0}}) {
    const std::size_t at = c.text.find(unit);
    if (at == std::string_view::npos) continue;
    const std::string part = ModShowFreFun::TrimNul(c.text.substr(0, at));
    // A unit with no number before it is accepted but leaves the offset as it was; only a text
    // without either unit reaches Fail.
    if (IsNumericText(part)) offset = RealValue(part) / factor;
    return;
  }
  Fail("offset without unit", c.text);
}
const Column kAutoRep[] = {
    NumberColumn(0, T(11800)),
    OwnColumn(1, T(11801), HV_WRITE(AutoRepFreq, o.Str(Mod_Edit::FormatOffset(r))), ReadOffset),
};

// Both own readers leave the field alone when the text fits nothing. The slots 0, 1 and 2 are
// matched against the texts 11910, 11911 and 11912, and 11912 is also the text for colour code 16,
// so the two columns share one word.
const Column kRoamChannels[] = {
    NumberColumn(0, T(11900)),
    FixedColumn(1, T(11901), Of<&Wander_Channel::RX_Freq>(), "#0.00000", Miss::Keep, SetValid::NumericOnly),
    FixedColumn(2, T(11902), Of<&Wander_Channel::TX_Freq>(), "#0.00000", Miss::Keep),
    // Colour code 16 is "any".
    OwnColumn(3, T(11903), HV_WRITE(Wander_Channel, o.Str(Mod_Edit::FormatCcText(r.CC))), HV_READ({
                Wander_Channel& w = *static_cast<Wander_Channel*>(c.rec);
                if (ImportFields::MatchesText(c.text, 11912)) w.CC = 16;
                else if (IsNumericText(c.text)) w.CC = ImportFields::ByteValue(c.text);
              })),
    OwnColumn(4, T(11904), HV_WRITE(Wander_Channel, o.Str(Mod_Edit::FormatSlotText(r.Slot))), HV_READ({
                auto& slot = static_cast<Wander_Channel*>(c.rec)->Slot;
                for (int k = 0; k <= 2; ++k)
                  if (ImportFields::MatchesText(c.text, 11910 + k)) { slot = static_cast<uint8_t>(k); break; }
              })),
    TextColumn(5, T(11905), Of<&Wander_Channel::WCName>(), TextIn::Raw),
};

RomaZone& Rz(const ReadField& c) { return *static_cast<RomaZone*>(c.rec); }
// An empty member cell sets the count to 0 and returns before Valid is touched. Names mark the
// zone as used and set the count, while the indexes wait for the names kept in the references to
// be looked up.
const Column kRoamZones[] = {
    NumberColumn(0, T(10600)),
    TextColumn(1, T(10601), Of<&RomaZone::Name>()),
    OwnColumn(2, T(10602),
              HV_WRITE(RomaZone, Members(o, r.RomaCH_Count, r.RomaCH_Index, Mod_Show_CBL::GetRoamChannelName)),
              HV_READ({
                if (c.text.empty()) { Rz(c).RomaCH_Count = 0; return; }
                Rz(c).Valid = 1;
                Rz(c).RomaCH_Count =
                    ImportFields::MemberNames(c.text, Mod_ListPort::ImportRefsOf().RomaZones[c.index].MemberNames);
              })),
};

// The column numbers begin at 1 here, with the record number itself as column 1, while most other
// tables give the record number 0.
const Column kAm[] = {
    NumberColumn(1, T(10900)),
    FixedColumn(2, T(10901), Of<&AMData::RxFre>(), "#0.0000", Miss::Keep, SetValid::Numeric),
    IntegerColumn(3, T(10902), Of<&AMData::Scan>()),
    [] {
      // Changed inside a lambda because no modifier sets `textOut`. With BlankFill the name is
      // written at its full width by WithBlankFill and not shortened by Cleaned.
      Column c = TextColumn(4, T(10903), Of<&AMData::Name>(), TextIn::Reclean);
      c.textOut = TextOut::BlankFill;
      return c;
    }(),
};

// ---- list types 9 to 14 and 21: signalling, one-touch and fences -----------------------

// The codes are taken as their editors take them: a code the editor could not hold is
// refused, as the next file open would refuse it.
Tone5Info& T5(const ReadField& c) { return *static_cast<Tone5Info*>(c.rec); }
// The tone standard is written by name and read back as the index of that name. The length is
// written by the Integer form but read through FiveToneLength, so it follows that function's rules
// and not those of the form.
const Column k5Tone[] = {
    NumberColumn(0, T(OptText(60053))),
    OwnColumn(1, T(OptText(60079)), HV_WRITE(Tone5Info, o.Cleaned(r.Tones.raw())), HV_READ({
                const auto typed = SignalTexts::FiveToneCodeTyped(c.text, static_cast<std::size_t>(Frm5Tone_Core::kText3Max));
                if (!typed) Fail("not a 5-tone code", c.text);
                SignalTexts::PutFiveToneCode(T5(c), *typed);
              })),
    OwnColumn(2, T(OptText(60061)), HV_WRITE(Tone5Info, o.Str(Mod_List_Fun::GetToneStandardName(r.ToneSet))),
              HV_READ(T5(c).ToneSet = static_cast<uint8_t>(Mod_List_Fun::GetToneStandardIndex(c.text)))),
    ReadAs(IntegerColumn(3, T(OptText(60080)), Of<&Tone5Info::ToneLong>()),
           HV_READ(T5(c).ToneLong = SignalTexts::FiveToneLength(c.text))),
    TextColumn(4, T(OptText(60305)), Of<&Tone5Info::ToneShow>()),
};

tone2inf& T2(const ReadField& c) { return *static_cast<tone2inf*>(c.rec); }
// The first tone decides whether the entry is used: above 0 sets Valid, 0 clears it. In the second
// tone's reader a text that is no number does not compare equal to 0.0, so it goes on to
// EncodeTone and is refused there if it cannot be a tone.
const Column k2Tone[] = {
    NumberColumn(0, T(OptText(60053))),
    ReadAs(FixedColumn(1, T(OptText(60054)), Of<&tone2inf::FirstTone>(), "#0.0"), HV_READ({
             const auto tone = Frm2Tone_Core::EncodeTone(c.text);
             if (!tone) Fail("not a tone frequency", c.text);
             T2(c).FirstTone = *tone;
             T2(c).Valid = *tone > 0 ? 1 : 0;
           })),
    // 0 is "no second tone", as the export writes it (the editor shows it as an empty cell): it
    // is not raised to the lowest tone.
    ReadAs(FixedColumn(2, T(OptText(60055)), Of<&tone2inf::SecondTone>(), "#0.0"), HV_READ({
             const auto tone =
                 NumFmt::ParseNumber(c.text) == 0.0 ? std::optional<double>(0.0) : Frm2Tone_Core::EncodeTone(c.text);
             if (!tone) Fail("not a tone frequency", c.text);
             T2(c).SecondTone = *tone;
           })),
    TextColumn(3, T(OptText(60304)), Of<&tone2inf::ToneShow>()),
};

// The code is written only up to the Length stored with it. The set of this list also goes by
// Length, as the record has no field that marks it as used.
const Column kDtmf[] = {
    NumberColumn(0, T(20030)),
    // Cleaned as a name is: a line break the code holds is written as a blank, which the
    // import would drop at the start of the code.
    OwnColumn(1, T(1602), HV_WRITE(DTMFCode, o.Cleaned(Utf::ToU16(Mod_Show_CBL::TrimToLen(r.Code, r.Length)))),
              HV_READ({
                const auto shown = SignalTexts::DtmfCodeShown(c.text, static_cast<std::size_t>(FrmDTMF_Core::MaxLength(0)));
                if (!shown) Fail("not a DTMF code", c.text);
                SignalTexts::PutDtmfCode(*static_cast<DTMFCode*>(c.rec), *shown);
              })),
};

constexpr EnumPair kQuickKindP[] = {{1, T(30351)}, {2, T(30352)}, {3, T(30353)}};
constexpr EnumRule kQuickKind{kQuickKindP, 3, T(30350)};
const Column kQuickCalls[] = {
    NumberColumn(0, T(30310)),
    EnumColumn(1, T(30311), Of<&QiuckCall::Kind>(), &kQuickKind),
    // No contact is written as "none" (read back as 0, not being a number).
    WrittenAs(IntegerColumn(2, T(30312), Of<&QiuckCall::Call_ID>(), Miss::Default, 0),
              HV_WRITE(QiuckCall, if (r.Call_ID == 0) o.Str(Mod_Edit::OtherText(30350)); else o.Int(r.Call_ID))),
};

const Column kStatus[] = {
    NumberColumn(0, T(30320)),
    TextColumn(1, T(30321), Of<&StatusInformation::Content>(), TextIn::Placed, SetValid::NonEmpty),
};

constexpr EnumPair kKeyKindP[] = {{0, T(30354)}};
constexpr EnumRule kKeyKind{kKeyKindP, 1, T(30355), 1};
// Menu entries 1..13 are texts 30370..30382, 14 and 15 texts 30384 and 30385 (text 30383
// belongs to the call kinds); a stored entry outside 0..15 has no text.
constexpr EnumPair kMenuP[] = {{0, T(30350)},  {1, T(30370)},  {2, T(30371)},  {3, T(30372)},
                               {4, T(30373)},  {5, T(30374)},  {6, T(30375)},  {7, T(30376)},
                               {8, T(30377)},  {9, T(30378)},  {10, T(30379)}, {11, T(30380)},
                               {12, T(30381)}, {13, T(30382)}, {14, T(30384)}, {15, T(30385)}};
constexpr EnumRule kMenu{kMenuP, 16, kNoTitle};
constexpr EnumPair kCallAttrP[] = {{1, T(30356)}, {2, T(30357)}};
constexpr EnumRule kCallAttr{kCallAttrP, 2, T(30350)};
constexpr EnumPair kCallKindP[] = {{1, T(30358)}, {2, T(30359)}, {3, T(30383)},
                                   {4, T(30360)}, {5, T(30361)}, {6, T(30362)}};
constexpr EnumRule kCallKind{kCallKindP, 6, T(30350)};

Mod_ListPort::OneKeyRefs& KeyRefs(const ReadField& c) { return Mod_ListPort::ImportRefsOf().OneKeys_[c.index]; }
// A key calls a quick call ("QuickCall" and its number) or a contact (its name).
void WriteKeyTarget(FieldWriter& o, const OneKeys& r) {
  // CallList counts from 1, with 0 for no target, and CallAttr says what it counts. A CallList of
  // 3 is written as "QuickCall 3" with CallAttr 1, and as the name of the contact at position 2
  // with CallAttr 2.
  if (r.CallList > 0 && r.CallAttr == 1) {
    o.Str("QuickCall ");
    o.Int(r.CallList);
  } else if (r.CallList > 0 && r.CallAttr == 2) {
    o.Str(Mod_Show_CBL::GetContactName(r.CallList - 1));
  } else {
    o.Str(Mod_Edit::OtherText(30350));
  }
}
// The target's name, call type and ID are read into KeyRefs only; none of these rows sets
// CallList. Rows 8 and 7 describe a contact and stay empty for a key whose CallAttr is not 2.
const Column kOneTouch[] = {
    NumberColumn(0, T(30330)),
    EnumColumn(1, T(30331), Of<&OneKeys::Kind>(), &kKeyKind),
    EnumColumn(2, T(30332), Of<&OneKeys::MenuType>(), &kMenu),
    EnumColumn(3, T(30333), Of<&OneKeys::CallAttr>(), &kCallAttr),
    OwnColumn(4, T(30334), HV_WRITE(OneKeys, WriteKeyTarget(o, r)), HV_READ(KeyRefs(c).CallName = std::string(c.text))),
    OwnColumn(8, T(Text(30334), Lit(" "), Text(20521)),
              HV_WRITE(OneKeys, if (r.CallList > 0 && r.CallAttr == 2)
                                    o.Str(Mod_Show_CBL::GetContactCallTypeText(r.CallList - 1))),
              HV_READ(KeyRefs(c).CallType = Mod_Show_CBL::CallTypeFromText(c.text))),
    OwnColumn(7, T(Text(30334), Lit(" "), Text(20510)),
              HV_WRITE(OneKeys, if (r.CallAttr == 2) o.Int(Mod_Show_CBL::GetContactId(r.CallList - 1))),
              HV_READ(if (IsNumericText(c.text)) KeyRefs(c).CallId = ImportFields::LongValue(c.text)), When::SameName),
    EnumColumn(5, T(30335), Of<&OneKeys::CallKind>(), &kCallKind),
    IntegerColumn(6, T(30336), Of<&OneKeys::Content_ID>(), Miss::Default, 0),
};

// One array holds values of two sorts: the rows below write elements 0, 3, 4 and 7 as whole
// numbers and elements 1, 2, 5 and 6 with two decimals.
constexpr RecordFields::Field kBarPos = Element<&ZoneBarData::BarPos>();
// The rows are not in the order of the elements, so the element in At is what ties a title to its
// value: column 4 is element 3 and column 7 is element 1. A fence has no record number column; its
// mode is column 1.
const Column kFences[] = {
    IntegerColumn(1, T(22000), Of<&ZoneBarData::BarMode>(), Miss::Default, 0),
    IntegerColumn(2, T(22001), Of<&ZoneBarData::BarZone>(), Miss::Default, 255),
    At(IntegerColumn(3, T(22002), kBarPos, Miss::Default, 0), 0),
    At(IntegerColumn(4, T(22005), kBarPos), 3),
    At(IntegerColumn(5, T(22006), kBarPos), 4),
    At(IntegerColumn(6, T(22009), kBarPos), 7),
    At(FixedColumn(7, T(22003), kBarPos, "#00.00"), 1),
    At(FixedColumn(8, T(Text(22003), Lit("1")), kBarPos, "#00.00"), 2),
    At(FixedColumn(9, T(22007), kBarPos, "#00.00"), 5),
    At(FixedColumn(10, T(Text(22007), Lit("1")), kBarPos, "#00.00"), 6),
    IntegerColumn(11, T(Text(22010), Lit("("), Text(299998), Lit(")")), Of<&ZoneBarData::BarDistance>()),
};

// ---- list type 19: APRS (177 columns, built once) -------------------------------------

// The nine feature switches, element k.
void* AprsSwitchPlace(void* p, std::size_t k) {
  // The switches are separate members and not an array, so their addresses are gathered here to
  // let one Field reach them by index. `k` has to be below 9, which the element count in kSwitch
  // states, and the result is good only as long as the record is.
  auto& r = *static_cast<APRS_Information*>(p);
  uint8_t* flags[] = {&r.AprsExtFlag1, &r.AprsExtFlag2, &r.AprsExtFlag3, &r.AprsExtFlag4, &r.AprsExtFlag5,
                      &r.AprsExtFlag6, &r.AprsExtFlag7, &r.AprsExtFlag8, &r.AprsExtFlag9};
  return flags[k];
}

// Built at run time, since most of the rows come from loops. Titles count from 1 in the first two
// loops while elements count from 0, hence `i` and `k` side by side.
std::vector<Column> MakeAprs() {
  using A = APRS_Information;
  std::vector<Column> v;
  auto add = [&v](Column c) { v.push_back(c); };
  add(IntegerColumn(1, T(29935), Of<&A::AprsTxSpace>()));
  add(IntegerColumn(2, T(29936), Of<&A::AprsFixTime>()));
  add(IntegerColumn(3, T(29953), Of<&A::AprsRoamSet>()));
  add(IntegerColumn(4, T(29938), Of<&A::FixPoinsion>()));
  add(IntegerColumn(5, T(Lit("LatiDegree")), Of<&A::LatiDegree>()));
  add(IntegerColumn(6, T(Lit("LatiMinInt")), Of<&A::LatiMinInt>()));
  add(IntegerColumn(7, T(Lit("LatiMinMark")), Of<&A::LatiMinMark>()));
  add(IntegerColumn(8, T(29947), Of<&A::LatiKind>()));
  add(IntegerColumn(9, T(Lit("LongtiDegree")), Of<&A::LongtiDegree>()));
  add(IntegerColumn(10, T(Lit("LongtiMinInt")), Of<&A::LongtiMinInt>()));
  add(IntegerColumn(11, T(Lit("LongtiMinMark")), Of<&A::LongtiMinMark>()));
  add(IntegerColumn(12, T(29948), Of<&A::LongtiKind>()));
  for (int16_t i = 1; i <= 8; ++i) {
    const auto k = static_cast<int16_t>(i - 1);
    // Each round takes four numbers: 13 to 16 for i = 1 and 41 to 44 for i = 8, so the fixed rows
    // go on at 45.
    add(At(IntegerColumn(static_cast<int16_t>(9 + 4 * i), T(Lit("channel"), Num(i)), Element<&A::DigiUpChan>()), k));
    add(At(IntegerColumn(static_cast<int16_t>(10 + 4 * i), T(Lit("slot"), Num(i)), Element<&A::DigiAprsSlot>()), k));
    add(At(IntegerColumn(static_cast<int16_t>(11 + 4 * i), T(Lit("Aprs Tg"), Num(i)), Element<&A::DigiUpId1>()), k));
    add(At(IntegerColumn(static_cast<int16_t>(12 + 4 * i), T(Lit("Call Type"), Num(i)), Element<&A::DigiUpAttr1>()), k));
  }
  add(IntegerColumn(45, T(29916), Of<&A::DigiUpId>()));
  add(IntegerColumn(46, T(29952), Of<&A::DigiUpAttr>()));
  add(IntegerColumn(47, T(29954), Of<&A::AprsBsEnWait>()));
  add(IntegerColumn(48, T(29937), Of<&A::AprsBeep>()));
  add(TextColumn(49, T(29906), Of<&A::DestAdd>()));
  add(IntegerColumn(50, T(29943), Of<&A::DestId>()));
  add(TextColumn(51, T(29907), Of<&A::SourceAdd>()));
  add(IntegerColumn(52, T(29944), Of<&A::SourceId>()));
  add(TextColumn(53, T(29909), Of<&A::GpsTable>()));
  add(TextColumn(54, T(29910), Of<&A::GpsIcon>()));
  add(TextColumn(55, T(29908), Of<&A::GateAdd>()));
  add(TextColumn(56, T(29911), Of<&A::AprsTxText>()));
  add(GeneralColumn(57, T(29905), Of<&A::AprsTxFreq>()));
  // The delay is held in steps of 20 ms and the preamble in steps of 10 ms; both are written
  // in milliseconds.
  add(Times(IntegerColumn(58, T(29931), Of<&A::AprsTxDelay>()), 20));
  add(IntegerColumn(59, T(29932), Of<&A::AprsTxCdt>()));
  add(IntegerColumn(60, T(29933), Of<&A::AprsCtc>()));
  add(IntegerColumn(61, T(29934), Of<&A::AprsDcs>()));
  add(Times(IntegerColumn(62, T(29946), Of<&A::AprsPrewave>()), 10));
  add(IntegerColumn(63, T(29945), Of<&A::AprsTxPower>()));
  // A placeholder column that always writes 0 and reads nothing. Its number -1 keeps it out of the
  // count, so the next loop can begin at 64.
  add(OwnColumn(-1, T(29955), HV_WRITE(A, o.Int(0)), nullptr));
  for (int16_t i = 1; i <= 32; ++i) {
    const auto k = static_cast<int16_t>(i - 1);
    // Each round takes three numbers: 64 to 66 for i = 1 and 157 to 159 for i = 32, which leads up
    // to the switches at 160.
    add(At(IntegerColumn(static_cast<int16_t>(61 + 3 * i), T(Text(299977), Num(i)),
                         ListMember<&A::DigiAprsList, &DigiAprsEntry::ID>()),
           k));
    add(At(TextColumn(static_cast<int16_t>(62 + 3 * i), T(Text(299978), Num(i)),
                      ListMember<&A::DigiAprsList, &DigiAprsEntry::CallSign>(), TextIn::Reclean),
           k));
    add(At(IntegerColumn(static_cast<int16_t>(63 + 3 * i), T(Text(299979), Num(i)),
                         ListMember<&A::DigiAprsList, &DigiAprsEntry::Type>()),
           k));
  }
  // Describes the nine switches as if they were one array of bytes, with AprsSwitchPlace finding
  // the element.
  constexpr RecordFields::Field kSwitch{RecordFields::Kind::U8, 0, 9, &AprsSwitchPlace};
  for (int16_t k = 0; k <= 8; ++k) add(At(IntegerColumn(static_cast<int16_t>(160 + k), T(299985 + k), kSwitch), k));
  // The number in these titles counts from 0 and belongs outside the quotes, so SplitTitle puts it
  // into `outside`. The loop fills the columns 169 to 176.
  for (int16_t k = 0; k <= 7; ++k)
    add(At(GeneralColumn(static_cast<int16_t>(169 + k), T(Text(29917), NumOutside(k)), Element<&A::AprsExtFreq>()), k));
  return v;
}

#undef HV_READ
#undef HV_WRITE
#undef HV_RECORD_AS

// ---- the sets ------------------------------------------------------------------------

// Arrays and the database list alike (a free database entry without storage reads through a
// short-lived stand-in: use the pointer at once).
template <class List>
const void* RecordIn(const List& arr, int32_t n) {
  // Record numbers count from 1. 0, a negative number and a number past the end give a null
  // pointer; the test for n >= 1 comes first, so a negative number is never turned into a huge
  // index.
  return (n >= 1 && static_cast<std::size_t>(n) <= arr.size()) ? &arr[static_cast<std::size_t>(n - 1)] : nullptr;
}
template <class List>
bool UsedAt(const List& arr, int32_t n, int16_t min) {
  using R = typename List::value_type;
  // The null pointer of a number out of range counts as "not used", so callers need not check the
  // range themselves.
  const R* r = static_cast<const R*>(RecordIn(arr, n));
  return r && r->Valid >= min;
}

// The functions have no captures and name Data directly, so the record is found anew on each call.
// `n` in the written expression is the parameter of the lambda the macro makes.
#define HV_SET(type, cols, arrayExpr, writtenExpr, validField)                         \
  ColumnSet {                                                                          \
    type, cols, [](int32_t n) -> const void* { return RecordIn(arrayExpr, n); },       \
        [](int32_t n) -> bool { return (writtenExpr); }, validField                    \
  }

// The place in the array has to equal the list type, as ColumnSetOf indexes by it. Lists with a
// Valid member go by that; quick calls, one-touch keys and fences are written for each of their 4,
// 24 and 32 places, a DTMF code when its Length is above 0, and a repeater offset when it has a
// text. FM and air-band records are written only up to number 100. The APRS settings are a single
// record, written for n = 1.
const std::array<ColumnSet, 22>& Sets() {
  // Static and made before the sets, because set 19 is built from it and is used for as long as
  // the program runs.
  static const std::vector<Column> aprs = MakeAprs();
  static const std::array<ColumnSet, 22> sets = {
      HV_SET(0, kChannel, Data.CHs, UsedAt(Data.CHs, n, 1), Of<&ChannelData::Valid>()),
      HV_SET(1, kRadioIds, Data.Persons, UsedAt(Data.Persons, n, 1), Of<&SelfCodeData::Valid>()),
      HV_SET(2, kZones, Data.Zones, UsedAt(Data.Zones, n, 1), Of<&Zone::Valid>()),
      HV_SET(3, kScans, Data.Scans, UsedAt(Data.Scans, n, 1), Of<&ScanList::Valid>()),
      HV_SET(4, kAddressBook, Data.CBs, UsedAt(Data.CBs, n, 1), Of<&CommunicationUnit::Valid>()),
      HV_SET(5, kContacts, Data.Contacts, UsedAt(Data.Contacts, n, 1), Of<&Contact::Valid>()),
      HV_SET(6, kMessages, Data.PreSMSs, UsedAt(Data.PreSMSs, n, 1), Of<&SMSData::Valid>()),
      HV_SET(7, kFm, Data.FMs, n <= 100 && UsedAt(Data.FMs, n, 1), Of<&Fmdata::Valid>()),
      HV_SET(8, kGroupLists, Data.GCalls, UsedAt(Data.GCalls, n, 1), Of<&GCall_List::Valid>()),
      HV_SET(9, k5Tone, Data.DataHead.Tone5SetData.Info, UsedAt(Data.DataHead.Tone5SetData.Info, n, 1),
             Of<&Tone5Info::Valid>()),
      HV_SET(10, k2Tone, Data.DataHead.Tone2SetData.Inf, UsedAt(Data.DataHead.Tone2SetData.Inf, n, 1),
             Of<&tone2inf::Valid>()),
      HV_SET(11, kDtmf, Data.DataHead.DTMFSetData.DTMFEncInfo,
             n >= 1 && n <= 16 && Data.DataHead.DTMFSetData.DTMFEncInfo[static_cast<std::size_t>(n - 1)].Length > 0,
             RecordFields::Field{}),
      HV_SET(12, kQuickCalls, Data.DataHead.QuickCallList, n >= 1 && n <= 4, RecordFields::Field{}),
      HV_SET(13, kStatus, Data.DataHead.StatusInfoList, UsedAt(Data.DataHead.StatusInfoList, n, 1),
             Of<&StatusInformation::Valid>()),
      HV_SET(14, kOneTouch, Data.DataHead.OneKeyList, n >= 1 && n <= 24, RecordFields::Field{}),
      HV_SET(15, kContacts, Data.RX_Contacts, UsedAt(Data.RX_Contacts, n, 1), Of<&Contact::Valid>()),
      HV_SET(16, kAutoRep, Data.AutoRepFreqs,
             n >= 1 && n <= 250 && !Mod_Edit::FormatOffset(Data.AutoRepFreqs[static_cast<std::size_t>(n - 1)]).empty(),
             RecordFields::Field{}),
      HV_SET(17, kRoamChannels, Data.WanderCHs, UsedAt(Data.WanderCHs, n, 1), Of<&Wander_Channel::Valid>()),
      HV_SET(18, kRoamZones, Data.RomaZones, UsedAt(Data.RomaZones, n, 1), Of<&RomaZone::Valid>()),
      ColumnSet{19, aprs, [](int32_t) -> const void* { return &Data.AprsData; }, [](int32_t n) { return n == 1; }},
      HV_SET(20, kAm, Data.AMs, n <= 100 && UsedAt(Data.AMs, n, 1), Of<&AMData::Valid>()),
      HV_SET(21, kFences, Data.ZoneBars, n >= 1 && n <= 32, RecordFields::Field{}),
  };
  return sets;
}
#undef HV_SET

}  // namespace

// Gives null for a type outside the list, which callers have to check. ListTypeCount must not go
// beyond the number of sets in the array.
const ColumnSet* ColumnSetOf(int listType) {
  if (listType < 0 || listType >= Mod_ListPort::ListTypeCount) return nullptr;
  return &Sets()[static_cast<std::size_t>(listType)];
}

// Decides on the export only; a column that is not written still has its reader. The same-name
// setting is passed in, so the answer depends on the caller's value and not on the global one.
bool IsWritten(const Column& c, int listType, int16_t isSameName) {
  switch (c.when) {
    case When::Always: return true;
    case When::SameName: return isSameName > 0;
    case When::ContactSwitch:
      // List type 15 gets the switched columns regardless of the switches. For type 5 the City
      // column, with switch 0, is written only while ExtendedFlags[0] is not 0.
      return listType == 15 || Mod_Extended::ExtendedFlags[c.switchIndex] != 0;
    case When::Never: return false;
  }
  // Reached only by a `when` outside the listed values; such a column is left out of the export.
  return false;
}

}  // namespace ListColumns
