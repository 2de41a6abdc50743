#pragma once
// The field-table engine of the settings codecs (optional settings, talker alias, APRS,
// the 5-tone, 2-tone and DTMF settings, the alarm). A settings area is described once as a
// list of fields (radio address, value form, the record field it carries); the encoder and
// the decoder both walk the same list, so the two directions cannot drift apart. Rules that
// are more than one field stay ordinary code in the codec that owns them. The pieces every
// codec shares come from codec_common.h and are visible through this namespace as well.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "image/codec_common.h"
#include "model/codeplug.h"

namespace ModComm::SettingsFields {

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

// What a row reads and writes. The encoder reads the option settings from a private copy.
struct Ctx {
  Option& opt;
  CodeplugData& d;
};

enum class Form : uint8_t {
  Byte,       // one byte; a 16-bit value outside 0..255 fails the encode
  Mask,       // written And a, read And a
  ReadMask,   // written as Byte, read And a
  Ref,        // 1-based reference: IndexToDataByte(v, a) / DataByteToIndex(b, b)
  Zero,       // written 0x00, never read
  Scaled32,   // MHz x 100000, rounded half to even, 32-bit little-endian; top byte above 3 reads 0
  Le16,       // unsigned 16-bit little-endian (0..65535, else the encode fails)
  Le16Div10,  // a time in ms stored in 10 ms units as Le16 (rounded toward zero)
  ExtBits,    // the four carried bits of Ext_Opt1
  ImageText,  // fixed-width image text of a bytes (image code page)
  BcdFreq,    // 4 BCD bytes in 10 Hz; a non-decimal field reads 0
  BcdId,      // 8 BCD digits; a non-decimal field reads 0
  WordRef,    // channel reference as IndexToDataWord(v, 4002) little-endian; read DataWordToIndex(v, 4001)
  Dcs16,      // 16-bit little-endian; high byte above 0x7F reads 0
  SpaceText,  // char text of a characters filled with 0x20
  CharText,   // char text of a characters in b bytes, filled with 0x00
  OneChar,    // one character as one byte of the system code page
  Word,       // Le16 written; read back as a signed record value, CodecError from 0x8000 on
  Ruled,      // one byte with a range: a value outside rule.lo..rule.hi is written and read as
              // rule.fallback; with rule.scrub a read also puts the fallback into the image
};

// The range of a Ruled field.
struct Rule {
  int16_t lo = 0;
  int16_t hi = 255;
  int16_t fallback = 0;
  bool scrub = false;
};

// One row of a table over a context C: the settings (Ctx) or a single settings record.
template <class C>
struct BasicField {
  uint32_t addr;
  Form form;
  uint8_t a = 0;
  uint8_t b = 0;
  int idx = 0;                     // element index for array fields
  Target (*get)(C&, int) = nullptr;
  Rule rule{};                     // Form::Ruled only
};
using Field = BasicField<Ctx>;

// The getter of a plain record member: Member<&Tone2Data::Beep>.
template <class T>
struct MemberOf;
template <class R, class T>
struct MemberOf<T R::*> {
  using Record = R;
};
template <auto M>
Target Member(typename MemberOf<decltype(M)>::Record& r, int) {
  return &(r.*M);
}

// One row's value into the image, and out of it.
void EncodeValue(uint32_t addr, Form form, uint8_t a, uint8_t b, const Rule& rule, const Target& t);
void DecodeValue(uint32_t addr, Form form, uint8_t a, uint8_t b, const Rule& rule, const Target& t);

// Writes every row in order; throws Codec::CodecError (or ByteRangeError) at the first
// value that does not fit its form. Rows written before stay in the image.
template <class C>
void Encode(std::span<const BasicField<C>> rows, C& ctx) {
  for (const auto& f : rows) EncodeValue(f.addr, f.form, f.a, f.b, f.rule, f.get ? f.get(ctx, f.idx) : Target{});
}
// Reads every row in order into the record fields.
template <class C>
void Decode(std::span<const BasicField<C>> rows, C& ctx) {
  for (const auto& f : rows) DecodeValue(f.addr, f.form, f.a, f.b, f.rule, f.get ? f.get(ctx, f.idx) : Target{});
}
inline void Encode(std::span<const Field> rows, Ctx& ctx) { Encode<Ctx>(rows, ctx); }
inline void Decode(std::span<const Field> rows, Ctx& ctx) { Decode<Ctx>(rows, ctx); }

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

}  // namespace ModComm::SettingsFields
