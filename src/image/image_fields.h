#pragma once
// The one field-table engine of the radio image. A settings area or a list entry is
// described once as a list of rows (where the value lies, its stored form, the record field
// it carries); the encoder and the decoder both walk the same list, so the two directions
// cannot drift apart. Rules that span more than one field stay ordinary code in the codec
// that owns them. The pieces every codec shares come from codec_common.h and are visible
// through this namespace as well.
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "image/codec_common.h"
#include "platform/member_of.h"
#include "platform/numfmt.h"

namespace ModComm::ImageFields {

using namespace Codec;

// A fixed-width text field of a record, whatever its width.
struct TextRef {
  char16_t* p;
  std::size_t n;
};
template <std::size_t N>
TextRef Text(FixedText<N>& t) {
  return {t.c.data(), N};
}

// The record field a table row carries.
using Target = std::variant<int16_t*, uint8_t*, int32_t*, float*, double*, TextRef>;

// The value of a whole-number field; CodecError for a text or a real.
long long NumberOf(const Target& t);
// One line of the communication log.
void LogLine(const char* text);

enum class Form : uint8_t {
  Byte,       // one byte; a value outside 0..255 fails the encode
  Mask,       // written And a, read And a
  ReadMask,   // written as Byte, read And a
  Ref,        // 1-based reference: IndexToDataByte(v, a) / DataByteToIndex(b, b)
  Scaled32,   // MHz x 100000, rounded half to even, 32-bit little-endian; top byte above 3 reads 0
  Le16,       // unsigned 16-bit little-endian (0..65535, else the encode fails)
  Le16Div10,  // a time in ms stored in 10 ms units as Le16 (rounded toward zero)
  ExtBits,    // the four carried bits of Ext_Opt1
  ImageText,  // fixed-width image text of a bytes (image code page), read from b bytes when b
              // is set
  BcdFreq,    // 4 BCD bytes in 10 Hz; a non-decimal field reads 0
  BcdId,      // 8 BCD digits; a non-decimal field reads 0
  WordRef,    // channel reference as IndexToDataWord(v, 4002) little-endian; read DataWordToIndex(v, 4001)
  Dcs16,      // 16-bit little-endian; high byte above 0x7F reads 0
  SpaceText,  // char text of a characters filled with 0x20
  CharText,   // char text of a characters in b bytes, filled with 0x00
  EndCharText,  // written as CharText; read from a bytes with a zero character after the text
                // when a 0x00 or 0xFF byte ended it
  OneChar,    // one character as one byte of the system code page
  Word,       // Le16 written; read back as a signed record value, CodecError from 0x8000 on
  Ruled,      // one byte with a range: a value outside rule.lo..rule.hi is written and read as
              // rule.fallback; with rule.scrub a read also puts the fallback into the image
  Bits,       // b bits from bit a of a byte. Neighbouring Bits rows of the same byte make one
              // stored value: each adds value x 2^a (not masked, so a value beyond its bits
              // spills into the next field) and the sum must fit the byte; a read hands each
              // row its own bits
  SmallByte,  // one byte; a stored value from 0x80 on is refused on reading
  Le32,       // unsigned 32-bit little-endian (0..2^32-1, else the encode fails)
  Le24,       // unsigned 24-bit little-endian (0..2^24-1, else the encode fails); the byte after
              // it stays as it is
  Be16,       // unsigned 16-bit big-endian (0..65535, else the encode fails)
  Fill,       // b bytes of the value a, written; never read
  EndText,    // image text of a bytes (0x00 after the text); read from b bytes as the text,
              // one zero character and blanks
  HexText,    // the hexadecimal digits of a text (blanks around it trimmed), two to a byte (at
              // most 32 pairs), an odd last digit as a byte of its own; read as a digits
  DigitText,  // the decimal digits of a text, two to a byte (the earlier in the high nibble),
              // a lone last digit as a byte of its own value, in at most a bytes (nothing for
              // an empty text); read as the 2a hexadecimal digits of the a bytes
  AnsiText,   // the characters of a text one byte each in the system's ANSI code page, then
              // 0x00 up to a bytes (a character that takes two bytes fails the encode); read
              // up to the first 0x00 or 0xFF, with a zero character when such a byte ended it
  DigitBytes, // the decimal digits of a text one to a byte, 0 after them, in a bytes; read as
              // the a digits, or a zeros when a byte is above 9
  List,       // b slots of a bytes each (1, 2 or 4), little-endian: a record array whose count
              // the row's put and take carry and whose element k its get gives. The slots
              // after the count are written all ones; a read takes slots up to the first
              // value above rule.hi and leaves the elements after them as they were
  PlainChars, // the first a characters of a text as they stand (blanks and zero characters
              // too), one byte each in the system's ANSI code page; read up to the first 0x00
              // or 0xFF, with a zero character when such a byte ended it
  SpaceOrZeros,  // as SpaceText, but an empty text as a zero bytes
  JoinedText, // two texts kept as one (a path): the get's element 0 (n characters) at the
              // address with the first character of element 1 after it, and the rest of
              // element 1 in b bytes from a bytes after the address, 0x00 after each piece. A
              // second text that goes on keeps the first at its full width (blanks after it).
              // Read piece by piece, each up to its first 0x00 or 0xFF: element 0 from its n
              // bytes, element 1 from the byte after them and then from the rest
  // The forms over a text and a count: the row's put gives n, how many characters are
  // stored (on reading as well, where the count is a field read before the row).
  DigitRun,   // the first n (at most a) characters of a text as decimal digits one to a byte,
              // 0x00 after them up to a bytes; read as the n bytes each in decimal, then a zero
              // character
  HexPairs,   // the first n hexadecimal digits of a text (a shorter text padded with the digit
              // b), two to a byte, the earlier in the high nibble (an odd count padded with b),
              // in (n + 1) / 2 bytes; read as the digits of those bytes cut to n
  HexRun,     // the first n hexadecimal digits of a text (a shorter text padded with the digit
              // b) one to a byte, in n bytes; read as the n bytes each in hexadecimal without
              // a leading zero, cut to n
  HexList,    // the first n characters of a text as hexadecimal digits one to a byte (n beyond
              // the cleaned text or beyond a fails the encode), 0xFF after them up to a bytes;
              // read up to the first byte above 15, the digits into the text and their number
              // through the row's take
  VarText,    // packed records only (PackRecord): the text in the image code page in at most a
              // bytes (cut at a whole character), then one 0x00; read up to the first 0x00 or
              // 0xFF within b bytes, the end byte taken with the text
};

// The range of a Ruled field.
struct Rule {
  int16_t lo = 0;
  int16_t hi = 255;
  int16_t fallback = 0;
  bool scrub = false;
};

// One row of a table over a record C: a settings record or one list entry. The record field
// comes either through `get` (any field, texts and reals too) or, for a whole number, through
// `put` and `take`: the value to store and the setter of the value read, where a conversion
// between the two is the row's own. Tables are written with the builders below.
template <class C>
struct BasicField {
  uint32_t addr;                   // in the image, or from the first byte of a list entry
  Form form;
  uint8_t a = 0;
  uint8_t b = 0;
  int idx = 0;                     // element index for array fields
  Target (*get)(C&, int) = nullptr;
  Rule rule{};                     // Form::Ruled only
  int64_t (*put)(const C&) = nullptr;
  void (*take)(C&, uint32_t) = nullptr;
  const char* log = nullptr;       // progress line of the communication log after the row is read
  // The record member a put row stores, for naming it in a refusal; nullptr: not known.
  const void* (*where)(const C&) = nullptr;
  // An array row (a get row only): `count` elements of the get's array from element idx on,
  // each in the row's form, `stride` bytes apart from the row's address. Below 2: one value.
  uint8_t count = 1;
  uint8_t stride = 0;
};

// Where element k of a List row (its slots) or of an array row lies, from the first byte the
// rows are walked from.
template <class C>
constexpr uint32_t ElementAt(const BasicField<C>& f, int k) {
  return f.addr + static_cast<uint32_t>(k) * (f.form == Form::List ? f.a : f.stride);
}

// The getter of a plain record member: Member<&Tone2Data::Beep>.
template <class T>
Target TargetOf(T& field) {
  return &field;
}
template <std::size_t N>
Target TargetOf(FixedText<N>& field) {
  return Text(field);
}
template <auto M>
Target Member(typename MemberOf<decltype(M)>::Record& r, int) {
  return TargetOf(r.*M);
}

// The value and the setter of a plain whole-number member, for rows that pass the value
// directly.
template <auto M>
int64_t Put(const typename MemberOf<decltype(M)>::Record& r) {
  return static_cast<int64_t>(r.*M);
}
template <auto M>
void Take(typename MemberOf<decltype(M)>::Record& r, uint32_t v) {
  r.*M = static_cast<typename MemberOf<decltype(M)>::Type>(v);
}
template <auto M>
const void* Where(const typename MemberOf<decltype(M)>::Record& r) {
  return &(r.*M);
}

// ---- building rows ---------------------------------------------------------------------------
// A table is written with the builders below, one per form, named after what the row stores;
// their parameters say what they are (a width in bytes, a count of characters, a mask). A
// row's address is its offset from the first byte the rows are walked from. A builder over a
// member that is an array describes its element 0; Nth() picks another element and
// Repeated() makes the row cover several elements.

template <auto M>
using RowOf = BasicField<typename MemberOf<decltype(M)>::Record>;

template <class T>
struct IsArrayMember : std::false_type {};
template <class T, std::size_t N>
struct IsArrayMember<std::array<T, N>> : std::true_type {};
template <auto M>
inline constexpr bool kArrayMember = IsArrayMember<typename MemberOf<decltype(M)>::Type>::value;

// The element k of a record array, and the array's count, for a List row.
template <auto A>
Target ElementOf(typename MemberOf<decltype(A)>::Record& r, int k) {
  return TargetOf((r.*A)[static_cast<std::size_t>(k)]);
}

namespace row {
// A row over member M (element 0 of an array member) in `form`, whose parameters a and b
// the builder that calls this names.
template <auto M>
constexpr RowOf<M> Over(uint32_t offset, Form form, uint8_t a = 0, uint8_t b = 0, Rule rule = {}) {
  if constexpr (kArrayMember<M>)
    return {.addr = offset, .form = form, .a = a, .b = b, .get = &ElementOf<M>, .rule = rule};
  else
    return {.addr = offset, .form = form, .a = a, .b = b, .get = &Member<M>, .rule = rule};
}
// A whole-number row that passes the member's value directly (the list entries' fast path);
// over an array member, a row over its element.
template <auto M>
constexpr RowOf<M> Plain(uint32_t offset, Form form, uint8_t a, uint8_t b, const char* log) {
  if constexpr (kArrayMember<M>) {
    RowOf<M> r = Over<M>(offset, form, a, b);
    r.log = log;
    return r;
  } else {
    return {.addr = offset, .form = form, .a = a, .b = b, .put = &Put<M>, .take = &Take<M>, .log = log,
            .where = &Where<M>};
  }
}

// The builders of the forms that take no parameter, or one whose name says what it is.
template <auto M, Form F>
constexpr RowOf<M> Single(uint32_t offset) {
  return Over<M>(offset, F);
}
template <auto M, Form F>
constexpr RowOf<M> OfBytes(uint32_t offset, uint8_t bytes) {
  return Over<M>(offset, F, bytes);
}
template <auto M, Form F>
constexpr RowOf<M> OfChars(uint32_t offset, uint8_t chars) {
  return Over<M>(offset, F, chars);
}
template <auto M, Form F>
constexpr RowOf<M> CharsInBytes(uint32_t offset, uint8_t chars, uint8_t bytes) {
  return Over<M>(offset, F, chars, bytes);
}
template <auto M, Form F>
constexpr RowOf<M> WithMask(uint32_t offset, uint8_t mask) {
  return Over<M>(offset, F, mask);
}
}  // namespace row

// Whole numbers. Byte: one byte (0..255, else the encode fails); SmallByte: the same, a
// stored value from 0x80 on refused on reading; Word: 16 bits little-endian, read back as a
// signed value.
template <auto M>
constexpr RowOf<M> Byte(uint32_t offset, const char* log = nullptr) {
  return row::Plain<M>(offset, Form::Byte, 0, 0, log);
}
template <auto M>
constexpr RowOf<M> SmallByte(uint32_t offset, const char* log = nullptr) {
  return row::Plain<M>(offset, Form::SmallByte, 0, 0, log);
}
template <auto M>
constexpr RowOf<M> Word(uint32_t offset, const char* log = nullptr) {
  return row::Plain<M>(offset, Form::Word, 0, 0, log);
}
// `bits` bits from bit `shift` of a byte that neighbouring Bits rows share.
template <auto M>
constexpr RowOf<M> Bits(uint32_t offset, uint8_t shift, uint8_t bits, const char* log = nullptr) {
  return row::Plain<M>(offset, Form::Bits, shift, bits, log);
}
// The same, as many bits as the member's own description holds (StoredForm::InBits), so
// that the width is said where the record is described.
template <auto M>
RowOf<M> Bits(uint32_t offset, uint8_t shift, const char* log = nullptr) {
  const StoredForm::Field& own = StoredForm::FieldOf<M>();
  const auto values = static_cast<uint64_t>(own.hi) + 1;
  if (own.lo != 0 || own.hi < 0 || !std::has_single_bit(values)) throw std::logic_error("a setting without a width");
  return Bits<M>(offset, shift, static_cast<uint8_t>(std::countr_zero(values)), log);
}
// The settings First, Rest... packed into the byte at `offset` from bit 0 up, each in as many
// bits as its description holds; the last row carries the progress line `log`.
template <auto First, auto... Rest>
std::array<RowOf<First>, 1 + sizeof...(Rest)> BitFields(uint32_t offset, const char* log = nullptr) {
  uint8_t shift = 0;
  const auto placed = [&shift](RowOf<First> r) {
    shift = static_cast<uint8_t>(shift + r.b);
    return r;
  };
  std::array<RowOf<First>, 1 + sizeof...(Rest)> rows{placed(Bits<First>(offset, shift)),
                                                    placed(Bits<Rest>(offset, shift))...};
  if (shift > 8) throw std::logic_error("settings wider than their byte");
  rows.back().log = log;
  return rows;
}
// Le16: 16 bits little-endian, unsigned; Le16Div10: a time in ms in 10 ms units as Le16;
// Le24: 24 bits little-endian (the byte after them left alone); Be16: 16 bits big-endian.
template <auto M> inline constexpr auto Le16 = &row::Single<M, Form::Le16>;
template <auto M> inline constexpr auto Le16Div10 = &row::Single<M, Form::Le16Div10>;
template <auto M> inline constexpr auto Le24 = &row::Single<M, Form::Le24>;
template <auto M> inline constexpr auto Be16 = &row::Single<M, Form::Be16>;
// One byte with a range: a value outside it is written and read as the rule's fallback.
template <auto M>
constexpr RowOf<M> Ruled(uint32_t offset, Rule rule) {
  return row::Over<M>(offset, Form::Ruled, 0, 0, rule);
}
// ExtBits: the four carried bits of Ext_Opt1; Dcs16: a DCS code in 16 bits (a high byte
// above 0x7F reads 0); WordRef: a channel reference in 16 bits; BcdId: an ID as eight BCD
// digits.
template <auto M> inline constexpr auto ExtBits = &row::Single<M, Form::ExtBits>;
template <auto M> inline constexpr auto Dcs16 = &row::Single<M, Form::Dcs16>;
template <auto M> inline constexpr auto WordRef = &row::Single<M, Form::WordRef>;
template <auto M> inline constexpr auto BcdId = &row::Single<M, Form::BcdId>;
// Masked: a byte written and read masked with the mask; ReadMasked: written whole, read
// masked.
template <auto M> inline constexpr auto Masked = &row::WithMask<M, Form::Mask>;
template <auto M> inline constexpr auto ReadMasked = &row::WithMask<M, Form::ReadMask>;
// A 1-based reference to one of `count` entries, stored 0-based with 255 for none; a stored
// byte above `highestStored` reads as none.
template <auto M>
constexpr RowOf<M> Ref(uint32_t offset, uint8_t count, uint8_t highestStored) {
  return row::Over<M>(offset, Form::Ref, count, highestStored);
}
// Reals. BcdFreq: MHz as four BCD bytes of 10 Hz; Scaled32: MHz x 100000 in 32 bits.
template <auto M> inline constexpr auto BcdFreq = &row::Single<M, Form::BcdFreq>;
template <auto M> inline constexpr auto Scaled32 = &row::Single<M, Form::Scaled32>;

// Texts.
// A text field written in `width` bytes with 0x00 after the text (the written width ends
// before the record's end byte) and read from `readWidth` bytes.
template <auto M>
constexpr RowOf<M> Text(uint32_t offset, uint8_t width, uint8_t readWidth, const char* log = nullptr) {
  RowOf<M> r = row::Over<M>(offset, Form::EndText, width, readWidth);
  r.log = log;
  return r;
}
// SpaceText: `chars` characters of the system code page, blanks after the text;
// SpaceOrZeros: the same with an empty text as zero bytes; PlainChars: the first `chars`
// characters as they stand, one byte each, zeros after them.
template <auto M> inline constexpr auto SpaceText = &row::OfChars<M, Form::SpaceText>;
template <auto M> inline constexpr auto SpaceOrZeros = &row::OfChars<M, Form::SpaceOrZeros>;
template <auto M> inline constexpr auto PlainChars = &row::OfChars<M, Form::PlainChars>;
// A text in the image code page in `bytes` bytes, read from `readBytes` (0: as many).
template <auto M>
constexpr RowOf<M> ImageText(uint32_t offset, uint8_t bytes, uint8_t readBytes = 0) {
  return row::Over<M>(offset, Form::ImageText, bytes, readBytes);
}
// CharText: at most `chars` characters of the system code page in `bytes` bytes, zeros
// after them, read up to the first end byte within `chars` bytes; CharTextWithEnd: the same,
// read with a zero character when such a byte ended the text. OneChar: one character in one
// byte of the system code page.
template <auto M> inline constexpr auto CharText = &row::CharsInBytes<M, Form::CharText>;
template <auto M> inline constexpr auto CharTextWithEnd = &row::CharsInBytes<M, Form::EndCharText>;
template <auto M> inline constexpr auto OneChar = &row::Single<M, Form::OneChar>;
// A packed record's text (PackRecord): at most `maxBytes` bytes and one 0x00, read within
// `readBytes` bytes.
template <auto M>
constexpr RowOf<M> VarText(uint32_t offset, uint8_t maxBytes, uint8_t readBytes) {
  return row::Over<M>(offset, Form::VarText, maxBytes, readBytes);
}
// Hexadecimal digits two to a byte, read as `digits` digits.
template <auto M>
constexpr RowOf<M> HexText(uint32_t offset, uint8_t digits) {
  return row::Over<M>(offset, Form::HexText, digits);
}
// AnsiText: the characters one byte each in the system's ANSI code page, zeros after them
// up to `bytes` bytes; DigitText: decimal digits two to a byte in at most `bytes` bytes;
// DigitBytes: decimal digits one to a byte in `bytes` bytes.
template <auto M> inline constexpr auto AnsiText = &row::OfBytes<M, Form::AnsiText>;
template <auto M> inline constexpr auto DigitText = &row::OfBytes<M, Form::DigitText>;
template <auto M> inline constexpr auto DigitBytes = &row::OfBytes<M, Form::DigitBytes>;

// Byte rows over the members Ms, one after another from `offset` on.
template <auto First, auto... Rest>
constexpr std::array<RowOf<First>, 1 + sizeof...(Rest)> ByteRun(uint32_t offset) {
  uint32_t at = offset;
  return {Byte<First>(at++), Byte<Rest>(at++)...};
}

// Texts whose stored length is the count member N.
namespace row {
template <auto M, auto N>
constexpr RowOf<M> Counted(uint32_t offset, Form form, uint8_t a, uint8_t b) {
  RowOf<M> r = Over<M>(offset, form, a, b);
  r.put = &Put<N>;
  if (form == Form::HexList) r.take = &Take<N>;
  return r;
}
}  // namespace row
// The first N characters as decimal digits one to a byte, zeros after them up to `bytes`.
template <auto M, auto N>
constexpr RowOf<M> DigitRun(uint32_t offset, uint8_t bytes) {
  return row::Counted<M, N>(offset, Form::DigitRun, bytes, 0);
}
// The first N hexadecimal digits (a shorter text padded with `padDigit`) two to a byte,
// in at most `bytes` bytes; one to a byte, in at most `bytes` bytes.
template <auto M, auto N>
constexpr RowOf<M> HexPairs(uint32_t offset, uint8_t bytes, uint8_t padDigit) {
  return row::Counted<M, N>(offset, Form::HexPairs, bytes, padDigit);
}
template <auto M, auto N>
constexpr RowOf<M> HexRun(uint32_t offset, uint8_t bytes, uint8_t padDigit) {
  return row::Counted<M, N>(offset, Form::HexRun, bytes, padDigit);
}
// The first N characters as hexadecimal digits one to a byte, 0xFF after them up to
// `bytes`; a read also puts the number of digits it found into N.
template <auto M, auto N>
constexpr RowOf<M> HexList(uint32_t offset, uint8_t bytes) {
  return row::Counted<M, N>(offset, Form::HexList, bytes, 0);
}

// Bytes of a constant value that a record stores but nobody reads (end bytes, reserved
// space).
template <class C>
constexpr BasicField<C> Filler(uint32_t offset, uint8_t count, uint8_t value = 0x00) {
  return {.addr = offset, .form = Form::Fill, .a = value, .b = count};
}

// A list of `slots` slots of `width` bytes over the array A with the count N; a read stops
// at the first stored value above `highest`. A refusal names the field the encoder's place
// names (the array as a whole).
template <auto N, auto A>
constexpr RowOf<N> List(uint32_t offset, uint8_t width, uint8_t slots, int16_t highest) {
  return {.addr = offset, .form = Form::List, .a = width, .b = slots, .get = &ElementOf<A>,
          .rule = Rule{0, highest, 0, false}, .put = &Put<N>, .take = &Take<N>};
}
// The two texts F and S kept as one (Form::JoinedText); the rest of S lies `restOffset` bytes
// after the address, in `restBytes` bytes.
template <auto F, auto S>
Target JoinedOf(typename MemberOf<decltype(F)>::Record& r, int k) {
  return k == 0 ? TargetOf(r.*F) : TargetOf(r.*S);
}
template <auto F, auto S>
constexpr RowOf<F> Joined(uint32_t offset, uint8_t restOffset, uint8_t restBytes) {
  return {.addr = offset, .form = Form::JoinedText, .a = restOffset, .b = restBytes, .get = &JoinedOf<F, S>};
}

// A table of rows and runs of rows (ByteRun), in the order given.
template <class C>
void AppendRows(std::vector<BasicField<C>>& out, const BasicField<C>& row) {
  out.push_back(row);
}
template <class C, std::size_t N>
void AppendRows(std::vector<BasicField<C>>& out, const std::array<BasicField<C>, N>& rows) {
  out.insert(out.end(), rows.begin(), rows.end());
}
template <class C>
constexpr std::size_t RowCount(const BasicField<C>&) {
  return 1;
}
template <class C, std::size_t N>
constexpr std::size_t RowCount(const std::array<BasicField<C>, N>&) {
  return N;
}
// Sized once: the table never grows while it is filled (and GCC's -O3 overflow check, which
// follows a growing vector through its copies, has nothing to misread).
template <class C, class... Parts>
std::vector<BasicField<C>> Rows(const Parts&... parts) {
  std::vector<BasicField<C>> out;
  out.reserve((RowCount<C>(parts) + ... + 0));
  (AppendRows(out, parts), ...);
  return out;
}

// Element k of an array member instead of element 0.
template <class C>
constexpr BasicField<C> Nth(BasicField<C> row, int k) {
  row.idx = k;
  return row;
}
// `count` elements of an array member from the row's element on, `stride` bytes apart.
template <class C>
constexpr BasicField<C> Repeated(BasicField<C> row, uint8_t count, uint8_t stride) {
  row.count = count;
  row.stride = stride;
  return row;
}

// A whole number that passes through the codec's own conversion, in one of the whole-number
// forms that take no parameter (Byte, Le16, Le32, Be16, Le24).
template <class C>
constexpr BasicField<C> Coded(uint32_t offset, Form form, int64_t (*put)(const C&), void (*take)(C&, uint32_t),
                              const char* log = nullptr) {
  return {.addr = offset, .form = form, .put = put, .take = take, .log = log};
}
// The same naming the member M the conversion stores, for a refusal.
template <auto M>
constexpr RowOf<M> CodedAt(uint32_t offset, Form form, int64_t (*put)(const typename MemberOf<decltype(M)>::Record&),
                           void (*take)(typename MemberOf<decltype(M)>::Record&, uint32_t), const char* log = nullptr) {
  return {.addr = offset, .form = form, .put = put, .take = take, .log = log, .where = &Where<M>};
}
// A converted whole number in `bits` bits from bit `shift` of a byte that neighbouring Bits
// rows share.
template <class C>
constexpr BasicField<C> CodedBits(uint32_t offset, uint8_t shift, uint8_t bits, int64_t (*put)(const C&),
                                  void (*take)(C&, uint32_t)) {
  return {.addr = offset, .form = Form::Bits, .a = shift, .b = bits, .put = put, .take = take};
}

// One row's value into the image, and out of it. The number forms also come apart from the
// record field: EncodeNumber writes a value, DecodeNumber gives the value read (nothing for
// Form::Fill).
void EncodeValue(uint32_t addr, Form form, uint8_t a, uint8_t b, const Rule& rule, const Target& t);
void DecodeValue(uint32_t addr, Form form, uint8_t a, uint8_t b, const Rule& rule, const Target& t);
void EncodeNumber(uint32_t addr, Form form, uint8_t a, const Rule& rule, int64_t v);
std::optional<int64_t> DecodeNumber(uint32_t addr, Form form, uint8_t a, uint8_t b, const Rule& rule);
// A row of a counted form with its count n; the read gives the count it found (HexList) or n.
void EncodeCounted(uint32_t addr, Form form, uint8_t a, uint8_t b, int64_t n, const Target& t);
int64_t DecodeCounted(uint32_t addr, Form form, uint8_t a, uint8_t b, int64_t n, const Target& t);
// A JoinedText row over its two texts.
void EncodeJoined(uint32_t addr, uint8_t a, uint8_t b, const Target& first, const Target& second);
void DecodeJoined(uint32_t addr, uint8_t a, uint8_t b, const Target& first, const Target& second);

// One slot of a List row: `width` bytes little-endian, all ones for no value; a value
// outside the slot fails the encode.
void PutSlot(uint32_t addr, uint8_t width, std::optional<int64_t> v);
inline uint32_t SlotOf(const ByteView& img, uint32_t addr, uint8_t width) {
  return width == 1 ? img.u8(addr) : width == 2 ? img.u16le(addr) : img.u32le(addr);
}
// Stores a whole number into the record field.
void SetNumber(const Target& t, long long v);

// The bits of a Bits row in its stored byte.
inline uint32_t BitsOf(uint8_t stored, uint8_t shift, uint8_t bits) {
  uint32_t raw = static_cast<uint32_t>(stored) >> shift;
  if (bits && bits < 32) raw &= (1u << bits) - 1;
  return raw;
}

// The record field a row stores (element `element` of an array row), for naming it in a
// refusal (nullptr: not known).
template <class C>
const void* RowTarget(const BasicField<C>& f, C& rec, int element = 0) {
  try {
    if (f.get)
      return std::visit(
          [](auto t) -> const void* {
            if constexpr (std::is_same_v<decltype(t), TextRef>) return t.p;
            else return t;
          },
          f.get(rec, f.idx + element));
    if (f.where) return f.where(rec);
  } catch (...) {
  }
  return nullptr;
}

// The loop of Encode; `at` is the row being written when a row fails, `element` the element
// of an array row.
template <class C>
void EncodeRows(std::span<const BasicField<C>> rows, C& rec, uint32_t base, ByteWriter& img, std::size_t& at,
                int& element) {
  const C& ctx = rec;
  for (std::size_t i = 0; i < rows.size();) {
    at = i;
    const BasicField<C>& f = rows[i];
    const uint32_t addr = base + f.addr;
    if (f.form == Form::Bits) {
      int64_t sum = 0;
      for (; i < rows.size() && rows[i].form == Form::Bits && rows[i].addr == f.addr; ++i) {
        const BasicField<C>& g = rows[i];
        sum += (g.put ? g.put(ctx) : NumberOf(g.get(rec, g.idx))) * (int64_t{1} << g.a);
      }
      img.u8(addr, ToByte(sum));
      continue;
    }
    ++i;
    if (f.form == Form::List) {
      const int64_t n = f.put(ctx);
      for (int k = 0; k < f.b; ++k)
        PutSlot(base + ElementAt(f, k), f.a,
                k < n ? std::optional<int64_t>(NumberOf(f.get(rec, k))) : std::nullopt);
      continue;
    }
    if (!f.put) {
      if (f.form == Form::JoinedText) {
        EncodeJoined(addr, f.a, f.b, f.get(rec, 0), f.get(rec, 1));
      } else if (f.count > 1) {
        for (element = 0; element < f.count; ++element)
          EncodeValue(base + ElementAt(f, element), f.form, f.a, f.b, f.rule, f.get(rec, f.idx + element));
        element = 0;
      } else {
        EncodeValue(addr, f.form, f.a, f.b, f.rule, f.get ? f.get(rec, f.idx) : Target{});
      }
      continue;
    }
    const int64_t v = f.put(ctx);
    switch (f.form) {
      case Form::Byte:
      case Form::SmallByte: img.u8(addr, ToByte(v)); break;
      case Form::Word:
      case Form::Le16: img.u16le(addr, ToWord(v)); break;
      case Form::DigitRun:
      case Form::HexPairs:
      case Form::HexRun:
      case Form::HexList: EncodeCounted(addr, f.form, f.a, f.b, v, f.get(rec, f.idx)); break;
      default: EncodeNumber(addr, f.form, f.a, f.rule, v); break;
    }
  }
}
// Writes every row in order, each at `base` + its address; throws Codec::CodecError (or
// ByteRangeError) at the first value that does not fit its form. Rows written before stay
// in the image. The plain forms of list entries are written here directly: a full channel
// list passes through this loop some hundred thousand times.
template <class C>
void Encode(std::span<const BasicField<C>> rows, const C& ctx, uint32_t base = 0) {
  ByteWriter& img = Image();
  // The accessor hands out one pointer for both directions; encoding only reads through it.
  C& rec = const_cast<C&>(ctx);
  std::size_t at = 0;
  int element = 0;
  try {
    EncodeRows(rows, rec, base, img, at, element);
  } catch (...) {
    EncodePlace::RowFailed(RowTarget(rows[at], rec, element));
    throw;
  }
}

// Reads every row in order into the record fields; with `log`, each row's progress line
// follows it.
template <class C>
void Decode(std::span<const BasicField<C>> rows, C& ctx, uint32_t base = 0, bool log = false) {
  const ByteView img = Image().view();
  for (const auto& f : rows) {
    const uint32_t addr = base + f.addr;
    if (f.form == Form::List) {
      int n = 0;
      for (; n < f.b; ++n) {
        const uint32_t v = SlotOf(img, base + ElementAt(f, n), f.a);
        if (v > static_cast<uint32_t>(f.rule.hi)) break;
        SetNumber(f.get(ctx, n), v);
      }
      f.take(ctx, static_cast<uint32_t>(n));
    } else if (!f.take) {
      if (f.form == Form::JoinedText) DecodeJoined(addr, f.a, f.b, f.get(ctx, 0), f.get(ctx, 1));
      else if (f.put) DecodeCounted(addr, f.form, f.a, f.b, f.put(ctx), f.get(ctx, f.idx));
      else if (f.count > 1)
        for (int k = 0; k < f.count; ++k)
          DecodeValue(base + ElementAt(f, k), f.form, f.a, f.b, f.rule, f.get(ctx, f.idx + k));
      else DecodeValue(addr, f.form, f.a, f.b, f.rule, f.get ? f.get(ctx, f.idx) : Target{});
    } else {
      switch (f.form) {
        case Form::HexList:
          f.take(ctx, static_cast<uint32_t>(DecodeCounted(addr, f.form, f.a, f.b, 0, f.get(ctx, f.idx))));
          break;
        case Form::Byte: f.take(ctx, img.u8(addr)); break;
        case Form::Bits: f.take(ctx, BitsOf(img.u8(addr), f.a, f.b)); break;
        case Form::Word: f.take(ctx, static_cast<uint32_t>(ToInt16(img.u16le(addr)))); break;
        case Form::Le16: f.take(ctx, img.u16le(addr)); break;
        case Form::Le32: f.take(ctx, img.u32le(addr)); break;
        default:
          if (auto v = DecodeNumber(addr, f.form, f.a, f.b, f.rule)) f.take(ctx, static_cast<uint32_t>(*v));
          break;
      }
    }
    if (log && f.log) LogLine(f.log);
  }
}
template <class C, std::size_t K>
void Encode(const std::array<BasicField<C>, K>& rows, const C& ctx, uint32_t base = 0) {
  Encode<C>(std::span<const BasicField<C>>(rows), ctx, base);
}
template <class C, std::size_t K>
void Decode(const std::array<BasicField<C>, K>& rows, C& ctx, uint32_t base = 0, bool log = false) {
  Decode<C>(std::span<const BasicField<C>>(rows), ctx, base, log);
}
template <class C>
void Encode(const std::vector<BasicField<C>>& rows, const C& ctx, uint32_t base = 0) {
  Encode<C>(std::span<const BasicField<C>>(rows), ctx, base);
}
template <class C>
void Decode(const std::vector<BasicField<C>>& rows, C& ctx, uint32_t base = 0, bool log = false) {
  Decode<C>(std::span<const BasicField<C>>(rows), ctx, base, log);
}

// ---- packed records ------------------------------------------------------------------------
// A record whose texts take only the bytes they need, one after another (the contact
// database). Its rows follow one another: up to the first text each lies at its address,
// where the rows before it end (neighbouring Bits rows of one address share their byte);
// from there on each lies where the one before it ended, its address only telling the
// earliest it can start at. A packed
// row is a Byte, Bits or Le32 row with put and take, or a VarText row. The table is a
// constant handed over as a template argument, so that the walk over half a million records
// compiles to the loop one would write out by hand.

// The bytes of a packed text: the cleaned text in the image code page, at most `width` bytes
// cut at a whole character, into out (room for `width`); returns how many.
uint32_t PackedTextBytesSlow(TextRef t, uint32_t width, uint8_t* out);
inline uint32_t PackedTextBytes(TextRef t, uint32_t width, uint8_t* out) {
  // Plain ASCII, nearly every text, in one pass: the text ends at the first zero character,
  // or without one at its last non-blank (what cleaning keeps), and each character is its
  // byte.
  std::size_t length = 0;
  char16_t seen = 0;
  for (std::size_t i = 0; i < t.n; ++i) {
    const char16_t ch = t.p[i];
    if (ch == 0) {
      length = i;
      break;
    }
    seen |= ch;
    if (ch != u' ') length = i + 1;
  }
  if (seen >= 0x80) return PackedTextBytesSlow(t, width, out);
  const std::size_t k = length < width ? length : width;
  for (std::size_t i = 0; i < k; ++i) out[i] = static_cast<uint8_t>(t.p[i]);
  return static_cast<uint32_t>(k);
}

// A text that the radio may keep longer than a write stores (a double-byte text read across
// the end byte after the field) cut, at a whole character, to what a write keeps, so that
// reading, writing and reading again gives the same record. Plain ASCII texts already fit.
void KeepWritable(TextRef t);

// The n bytes of a packed text (read from a field of `width` bytes) into the field: the text,
// one zero character, blanks, cut to the field; a text that filled its width loses its
// trailing blanks. A text that is not plain ASCII goes through the code page and is kept
// writable.
void FillPackedTextSlow(TextRef t, const uint8_t* bytes, uint32_t n, uint32_t width);
inline void FillPackedText(TextRef t, const uint8_t* bytes, uint32_t n, uint32_t width) {
  for (uint32_t i = 0; i < n; ++i)
    if (bytes[i] >= 0x80) return FillPackedTextSlow(t, bytes, n, width);
  uint32_t keep = n;
  if (n == width)
    while (keep > 0 && bytes[keep - 1] == ' ') --keep;
  const std::size_t m = keep < t.n ? keep : t.n;
  for (std::size_t i = 0; i < m; ++i) t.p[i] = static_cast<char16_t>(bytes[i]);
  std::size_t next = m;
  if (next < t.n) t.p[next++] = u'\0';
  for (; next < t.n; ++next) t.p[next] = u' ';
}

template <class Row>
struct RowRecord;
template <class C>
struct RowRecord<BasicField<C>> {
  using type = C;
};
// The record a constant table of rows describes.
template <const auto& Rows>
using RecordOfRows = typename RowRecord<std::remove_cvref_t<decltype(Rows[0])>>::type;

namespace packed {

[[noreturn]] void Beyond();
inline void Need(uint32_t end, uint32_t avail) {
  if (end > avail) Beyond();
}

// Whether row I stores its bits in the byte of the Bits row before it.
template <const auto& Rows, std::size_t I>
constexpr bool SharesByte() {
  if constexpr (I == 0) return false;
  else return Rows[I].form == Form::Bits && Rows[I - 1].form == Form::Bits && Rows[I - 1].addr == Rows[I].addr;
}

// The bytes a row of fixed size takes (a Bits row that shares its byte: none); 0 for a
// variable text.
template <const auto& Rows, std::size_t I>
constexpr uint32_t FixedSize() {
  if constexpr (SharesByte<Rows, I>()) return 0;
  else if constexpr (Rows[I].form == Form::Le32) return 4;
  else if constexpr (Rows[I].form == Form::VarText) return 0;
  else return 1;
}
// Whether the rows before I are all of fixed size: row I then lies at its address, known
// when the code is compiled. After a variable text a row lies where the one before it ended.
template <const auto& Rows, std::size_t I>
constexpr bool FixedPlace() {
  if constexpr (I == 0) return true;
  else return Rows[I - 1].form != Form::VarText && FixedPlace<Rows, I - 1>();
}
template <const auto& Rows, std::size_t I>
constexpr void CheckPlace() {
  if constexpr (I > 0 && FixedPlace<Rows, I>() && !SharesByte<Rows, I>()) {
    constexpr std::size_t before = [] {
      std::size_t k = I - 1;
      while (k > 0 && Rows[k].addr == Rows[I - 1].addr && Rows[k].form == Form::Bits && Rows[k - 1].form == Form::Bits &&
             Rows[k - 1].addr == Rows[k].addr)
        --k;
      return k;
    }();
    static_assert(Rows[I].addr == Rows[before].addr + FixedSize<Rows, before>(),
                  "a packed row before the first text lies where the rows before it end");
  }
}

// The stored byte of the Bits rows from I on at the address of row I.
template <const auto& Rows, std::size_t I>
int64_t BitsSum(const RecordOfRows<Rows>& rec) {
  constexpr auto put = Rows[I].put;
  const int64_t v = put(rec) * (int64_t{1} << Rows[I].a);
  if constexpr (I + 1 < Rows.size() && SharesByte<Rows, I + 1>()) return v + BitsSum<Rows, I + 1>(rec);
  else return v;
}

template <const auto& Rows, std::size_t I>
void Put(const RecordOfRows<Rows>& rec, uint8_t* out, uint32_t& pos) {
  constexpr const auto& f = Rows[I];
  CheckPlace<Rows, I>();
  if constexpr (!SharesByte<Rows, I>()) {
    if constexpr (FixedPlace<Rows, I>()) pos = f.addr;
    if constexpr (f.form == Form::Byte) {
      constexpr auto put = f.put;
      out[pos++] = ToByte(put(rec));
    } else if constexpr (f.form == Form::Bits) {
      out[pos++] = ToByte(BitsSum<Rows, I>(rec));
    } else if constexpr (f.form == Form::Le32) {
      constexpr auto put = f.put;
      const int64_t v = put(rec);
      if (v < 0 || v > int64_t{0xFFFFFFFF}) throw CodecError("value does not fit 32 bits");
      for (int k = 0; k < 4; ++k) out[pos++] = static_cast<uint8_t>(v >> (8 * k));
    } else {
      static_assert(f.form == Form::VarText, "not a packed form");
      constexpr auto get = f.get;
      // The accessor hands out one pointer for both directions; packing only reads through it.
      const TextRef t = std::get<TextRef>(get(const_cast<RecordOfRows<Rows>&>(rec), f.idx));
      const uint32_t w = PackedTextBytes(t, f.a, out + pos);
      out[pos + w] = 0;
      pos += w + 1;
    }
  }
}

template <const auto& Rows, std::size_t I>
void Take(RecordOfRows<Rows>& rec, const uint8_t* in, uint32_t avail, uint32_t& pos) {
  constexpr const auto& f = Rows[I];
  if constexpr (SharesByte<Rows, I>()) {
    constexpr auto take = f.take;
    take(rec, BitsOf(in[pos - 1], f.a, f.b));
  } else {
    if constexpr (FixedPlace<Rows, I>()) pos = f.addr;
    if constexpr (f.form == Form::Byte || f.form == Form::Bits) {
      constexpr auto take = f.take;
      Need(pos + 1, avail);
      const uint8_t b = in[pos];
      take(rec, f.form == Form::Bits ? BitsOf(b, f.a, f.b) : b);
      ++pos;
    } else if constexpr (f.form == Form::Le32) {
      constexpr auto take = f.take;
      Need(pos + 4, avail);
      const uint32_t v = in[pos] | (uint32_t{in[pos + 1]} << 8) | (uint32_t{in[pos + 2]} << 16) |
                         (uint32_t{in[pos + 3]} << 24);
      take(rec, v);
      pos += 4;
    } else {
      static_assert(f.form == Form::VarText, "not a packed form");
      constexpr auto get = f.get;
      uint32_t n = 0;
      for (; n < f.b; ++n) {
        Need(pos + n + 1, avail);
        if (in[pos + n] == 0x00 || in[pos + n] == 0xFF) break;
      }
      FillPackedText(std::get<TextRef>(get(rec, f.idx)), in + pos, n, f.b);
      pos += n < f.b ? n + 1 : f.b;
    }
  }
}

}  // namespace packed

// Writes the record the rows describe into out (room for the largest record); returns the
// bytes it takes. Throws CodecError for a value that does not fit its row.
template <const auto& Rows>
uint32_t PackRecord(const RecordOfRows<Rows>& rec, uint8_t* out) {
  // The position is the walk's own local, so that it stays in a register.
  return []<std::size_t... I>(const RecordOfRows<Rows>& r, uint8_t* o, std::index_sequence<I...>) {
    uint32_t pos = 0;
    (packed::Put<Rows, I>(r, o, pos), ...);
    return pos;
  }(rec, out, std::make_index_sequence<Rows.size()>{});
}
// Reads the record from `in`, of which `avail` bytes are there; `pos` follows the row being
// read, so that after a ByteRangeError (a row beyond the bytes there) it tells where that row
// began, and after the read it is the record's length. A take may throw to refuse a value.
template <const auto& Rows>
void UnpackRecord(RecordOfRows<Rows>& rec, const uint8_t* in, uint32_t avail, uint32_t& pos) {
  pos = 0;
  []<std::size_t... I>(RecordOfRows<Rows>& r, const uint8_t* b, uint32_t n, uint32_t& at, std::index_sequence<I...>) {
    (packed::Take<Rows, I>(r, b, n, at), ...);
  }(rec, in, avail, pos, std::make_index_sequence<Rows.size()>{});
}

// A frequency as its four BCD bytes of 10 Hz (three of 10 kHz for an FM broadcast
// frequency) taken as one little-endian value, for a Le32 (Le24) row of the codec's own
// conversion; a value beyond the digits is clamped. Back: nothing when a digit is not
// decimal.
uint32_t FreqWord(double mhz);
std::optional<double> FreqOfWord(uint32_t stored);
uint32_t FmFreqWord(double mhz);
std::optional<double> FmFreqOfWord(uint32_t stored);

// The receive frequency of an FM broadcast or air-band channel (RxFre, Valid) in the digits
// of its band: refused beyond them with the band's text; a read that finds a digit that is
// not decimal takes the channel out of use and keeps the field.
struct Band {
  double unitsPerMHz;
  int64_t highest;   // all nines
  uint32_t (*word)(double);
  std::optional<double> (*of)(uint32_t);
  const char* refusal;
};
template <class R, const Band& B>
int64_t PutBandFreq(const R& r) {
  if (!std::isfinite(r.RxFre) || r.RxFre < 0 || NumFmt::RoundHalfEven(r.RxFre * B.unitsPerMHz) > B.highest)
    throw CodecError(B.refusal);
  return B.word(r.RxFre);
}
template <class R, const Band& B>
void TakeBandFreq(R& r, uint32_t stored) {
  if (auto f = B.of(stored)) r.RxFre = *f;
  else r.Valid = 0;
}

// A code as its eight decimal digits in four BCD bytes, most significant first, taken as
// one little-endian value (CodecError outside 0..99999999); back, CodecError for a digit
// that is not decimal.
uint32_t DigitsWord(long long code);
int32_t DigitsOfWord(uint32_t stored);

// Scaled frequency of the option block (also used directly by tests of the rule).
uint32_t ScaledFreq(double mhz);
double ScaledFreqValue(uint32_t stored);

// Char text in the system's ANSI code page, one byte per character: at most n characters
// of the cleaned text, then `fill` bytes up to w bytes. A character that takes two bytes
// fails the encode.
void WriteCharText(uint32_t addr, std::u16string_view text, int n, int w, uint8_t fill);
// The characters of a char text: the bytes up to the first 0x00 or 0xFF, at most n, each
// read as one character of the system's ANSI code page.
std::u16string ReadCharText(uint32_t addr, int n);

}  // namespace ModComm::ImageFields
