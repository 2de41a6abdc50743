#pragma once
// The one field-table engine of the radio image. A settings area or a list entry is
// described once as a list of rows (where the value lies, its stored form, the record field
// it carries); the encoder and the decoder both walk the same list, so the two directions
// cannot drift apart. Rules that span more than one field stay ordinary code in the codec
// that owns them. The pieces every codec shares come from codec_common.h and are visible
// through this namespace as well.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <variant>

#include "image/codec_common.h"
#include "model/codeplug.h"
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

// What a row reads and writes. The encoder reads the option settings from a private copy.
struct Ctx {
  Option& opt;
  CodeplugData& d;
};

enum class Form : uint8_t {
  Byte,       // one byte; a value outside 0..255 fails the encode
  Mask,       // written And a, read And a
  ReadMask,   // written as Byte, read And a
  Ref,        // 1-based reference: IndexToDataByte(v, a) / DataByteToIndex(b, b)
  Zero,       // written 0x00, never read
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
};

// The range of a Ruled field.
struct Rule {
  int16_t lo = 0;
  int16_t hi = 255;
  int16_t fallback = 0;
  bool scrub = false;
};

// One row of a table over a context C: the settings (Ctx), a single settings record or one
// list entry. The record field comes either through `get` (any field, texts and reals too)
// or, for a whole number, through `put` and `take`: the value to store and the setter of the
// value read, where a conversion between the two is the row's own.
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
};
using Field = BasicField<Ctx>;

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

// Rows of a list entry over a whole-number member, at an offset from the entry's first byte.
template <auto M>
using RowOf = BasicField<typename MemberOf<decltype(M)>::Record>;
template <auto M>
constexpr RowOf<M> Byte(uint32_t offset, const char* log = nullptr) {
  return {offset, Form::Byte, 0, 0, 0, nullptr, {}, &Put<M>, &Take<M>, log, &Where<M>};
}
template <auto M>
constexpr RowOf<M> Bits(uint32_t offset, uint8_t shift, uint8_t bits, const char* log = nullptr) {
  return {offset, Form::Bits, shift, bits, 0, nullptr, {}, &Put<M>, &Take<M>, log, &Where<M>};
}
template <auto M>
constexpr RowOf<M> Word(uint32_t offset, const char* log = nullptr) {
  return {offset, Form::Word, 0, 0, 0, nullptr, {}, &Put<M>, &Take<M>, log, &Where<M>};
}
template <auto M>
constexpr RowOf<M> SmallByte(uint32_t offset, const char* log = nullptr) {
  return {offset, Form::SmallByte, 0, 0, 0, nullptr, {}, &Put<M>, &Take<M>, log, &Where<M>};
}
// A row over any member of a record (texts and reals too) in a form that takes a and b.
template <auto M>
constexpr RowOf<M> At(uint32_t offset, Form form, uint8_t a = 0, uint8_t b = 0) {
  return {offset, form, a, b, 0, &Member<M>};
}
// A text field written in `width` bytes with 0x00 after the text (the written width ends
// before the record's end byte) and read from `readWidth` bytes.
template <auto M>
constexpr RowOf<M> Text(uint32_t offset, uint8_t width, uint8_t readWidth, const char* log = nullptr) {
  RowOf<M> row = At<M>(offset, Form::EndText, width, readWidth);
  row.log = log;
  return row;
}
// Bytes of a constant value that a record stores but nobody reads (end bytes, reserved
// space).
template <class C>
constexpr BasicField<C> Filler(uint32_t offset, uint8_t count, uint8_t value = 0x00) {
  return {offset, Form::Fill, value, count};
}

// The element k of a record array, and the array's count, for a List row.
template <auto A>
Target ElementOf(typename MemberOf<decltype(A)>::Record& r, int k) {
  return TargetOf((r.*A)[static_cast<std::size_t>(k)]);
}
// A list of `slots` slots of `width` bytes over the array A with the count N; a read stops
// at the first stored value above `highest`. A refusal names the field the encoder's place
// names (the array as a whole).
template <auto N, auto A>
constexpr RowOf<N> List(uint32_t offset, uint8_t width, uint8_t slots, int16_t highest) {
  return {offset, Form::List, width, slots, 0, &ElementOf<A>, Rule{0, highest, 0, false}, &Put<N>, &Take<N>};
}
// Element k of the array A in a form that takes a.
template <auto A>
constexpr RowOf<A> Element(uint32_t offset, Form form, int k, uint8_t a = 0) {
  return {offset, form, a, 0, k, &ElementOf<A>};
}
// A row whose value passes through the codec's own conversion.
template <class C>
constexpr BasicField<C> Coded(uint32_t offset, Form form, int64_t (*put)(const C&), void (*take)(C&, uint32_t),
                              const char* log = nullptr, uint8_t a = 0, uint8_t b = 0) {
  return {offset, form, a, b, 0, nullptr, {}, put, take, log};
}
// The same naming the member M the conversion stores, for a refusal.
template <auto M>
constexpr RowOf<M> CodedAt(uint32_t offset, Form form, int64_t (*put)(const typename MemberOf<decltype(M)>::Record&),
                           void (*take)(typename MemberOf<decltype(M)>::Record&, uint32_t), const char* log = nullptr) {
  return {offset, form, 0, 0, 0, nullptr, {}, put, take, log, &Where<M>};
}

// One row's value into the image, and out of it. The number forms also come apart from the
// record field: EncodeNumber writes a value, DecodeNumber gives the value read (nothing for
// Form::Zero).
void EncodeValue(uint32_t addr, Form form, uint8_t a, uint8_t b, const Rule& rule, const Target& t);
void DecodeValue(uint32_t addr, Form form, uint8_t a, uint8_t b, const Rule& rule, const Target& t);
void EncodeNumber(uint32_t addr, Form form, uint8_t a, const Rule& rule, int64_t v);
std::optional<int64_t> DecodeNumber(uint32_t addr, Form form, uint8_t a, uint8_t b, const Rule& rule);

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

// The record field a row stores, for naming it in a refusal (nullptr: not known).
template <class C>
const void* RowTarget(const BasicField<C>& f, C& rec) {
  try {
    if (f.get)
      return std::visit(
          [](auto t) -> const void* {
            if constexpr (std::is_same_v<decltype(t), TextRef>) return t.p;
            else return t;
          },
          f.get(rec, f.idx));
    if (f.where) return f.where(rec);
  } catch (...) {
  }
  return nullptr;
}

// The loop of Encode; `at` is the row being written when a row fails.
template <class C>
void EncodeRows(std::span<const BasicField<C>> rows, C& rec, uint32_t base, ByteWriter& img, std::size_t& at) {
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
        PutSlot(addr + f.a * static_cast<uint32_t>(k), f.a,
                k < n ? std::optional<int64_t>(NumberOf(f.get(rec, k))) : std::nullopt);
      continue;
    }
    if (!f.put) {
      EncodeValue(addr, f.form, f.a, f.b, f.rule, f.get ? f.get(rec, f.idx) : Target{});
      continue;
    }
    const int64_t v = f.put(ctx);
    switch (f.form) {
      case Form::Byte:
      case Form::SmallByte: img.u8(addr, ToByte(v)); break;
      case Form::Word:
      case Form::Le16: img.u16le(addr, ToWord(v)); break;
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
  try {
    EncodeRows(rows, rec, base, img, at);
  } catch (...) {
    EncodePlace::RowFailed(RowTarget(rows[at], rec));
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
        const uint32_t v = SlotOf(img, addr + f.a * static_cast<uint32_t>(n), f.a);
        if (v > static_cast<uint32_t>(f.rule.hi)) break;
        SetNumber(f.get(ctx, n), v);
      }
      f.take(ctx, static_cast<uint32_t>(n));
    } else if (!f.take) {
      DecodeValue(addr, f.form, f.a, f.b, f.rule, f.get ? f.get(ctx, f.idx) : Target{});
    } else {
      switch (f.form) {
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
inline void Encode(std::span<const Field> rows, Ctx& ctx) { Encode<Ctx>(rows, ctx); }
inline void Decode(std::span<const Field> rows, Ctx& ctx) { Decode<Ctx>(rows, ctx); }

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
