/*
 * Converts single fields between the live records and the radio image. A caller hands over an
 * image address, a Form naming the stored shape, its small parameters and a Target, which holds a
 * pointer to the live value or a text with its width. EncodeValue and DecodeValue handle texts and
 * frequencies themselves and pass whole numbers on to EncodeNumber and DecodeNumber; digit strings
 * whose length is kept apart go through the Counted pair, and a text lying in two places through
 * the Joined pair. These work on the shared image behind Image(), whereas the word and packed text
 * helpers further down work on values and buffers the caller passes. Refusals are thrown.
 */
#include "image/image_fields.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

#include "image/codec_layout.h"
#include "image/comm.h"
#include "image/comm_log.h"
#include "image/comm_text.h"
#include "model/conversions.h"
#include "platform/codepage.h"
#include "platform/numfmt.h"

namespace ModComm::ImageFields {

namespace {

// Merges several lambdas into one visitor, so that std::visit picks the one whose parameter
// matches the pointer type the Target holds.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// Deduces the bases from the braces, since a lambda's type has no name that could be written out.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

// Narrows to the field's type without a range check: 65535 read from a 16-bit slot arrives in an
// int16_t field as -1. Frequencies and texts are refused instead of converted.
void SetNumber(const Target& t, long long v) {
  std::visit(Overloaded{[v](int16_t* p) { *p = static_cast<int16_t>(v); },
                        [v](uint8_t* p) { *p = static_cast<uint8_t>(v); },
                        [v](int32_t* p) { *p = static_cast<int32_t>(v); },
                        [](float*) { throw CodecError("not an integer field"); },
                        [](double*) { throw CodecError("not an integer field"); },
                        [](TextRef) { throw CodecError("not an integer field"); }},
             t);
}

namespace {

double RealOf(const Target& t) {
  if (auto p = std::get_if<float*>(&t)) return static_cast<double>(**p);
  if (auto p = std::get_if<double*>(&t)) return **p;
  throw CodecError("not a frequency field");
}

// A float field keeps single precision only, so a frequency read into it can differ slightly from
// the double that was decoded.
void SetReal(const Target& t, double v) {
  if (auto p = std::get_if<float*>(&t)) **p = static_cast<float>(v);
  else if (auto p = std::get_if<double*>(&t)) **p = v;
  else throw CodecError("not a frequency field");
}

TextRef TextOf(const Target& t) {
  if (auto p = std::get_if<TextRef>(&t)) return *p;
  throw CodecError("not a text field");
}

// A view of the full width, padding included, into the live record itself; it holds no copy, so
// writing to the field changes what the view shows.
std::u16string_view Raw(TextRef t) { return {t.p, t.n}; }

// Stores a text the way FixedText::Set pads it: cut to the width, blanks after it.
void Assign(TextRef t, std::u16string_view s) {
  std::size_t n = std::min(s.size(), t.n);
  for (std::size_t i = 0; i < n; ++i) t.p[i] = s[i];
  for (std::size_t i = n; i < t.n; ++i) t.p[i] = u' ';
}

// Eight decimal digits of an ID, packed two per byte, most significant pair first.
void WriteBcdId(uint32_t addr, long long id) { ModShowFreFun::SetBcdBytes(Image().sub(addr, 4), EightDigits(id)); }

// Reads two digits per byte, most significant pair first: 01 23 45 67 builds 1, 123, 12345 and
// then 1234567. Eight digits reach 99,999,999 at most, which fits an int32_t.
int32_t ReadBcdId(uint32_t addr) {
  auto bytes = Image().view().sub(addr, 4);
  int32_t v = 0;
  for (uint8_t b : bytes) {
    int hi = b >> 4, lo = b & 0x0F;
    // One half-byte above 9 makes the whole ID 0, so four bytes of 0xFF read as ID 0 rather than
    // as an error.
    if (hi > 9 || lo > 9) return 0;
    v = v * 100 + hi * 10 + lo;
  }
  return v;
}

}  // namespace

// The value of a numeric field (texts have none).
long long NumberOf(const Target& t) {
  // Each lambda spells out its return type because std::visit needs the same one from every
  // alternative; left to deduction, the integer pointers would give three different types.
  return std::visit(Overloaded{[](int16_t* p) -> long long { return *p; },
                               [](uint8_t* p) -> long long { return *p; },
                               [](int32_t* p) -> long long { return *p; },
                               [](float*) -> long long { throw CodecError("not an integer field"); },
                               [](double*) -> long long { throw CodecError("not an integer field"); },
                               [](TextRef) -> long long { throw CodecError("not an integer field"); }},
                    t);
}

void LogLine(const char* text) { Mod_Log::Log_AddText(text); }

// Writes an optional value in 1 or 2 bytes, or in 4 for any other width. No value is stored as all
// ones in that width, so 0xFF in a one-byte slot stands for both an empty slot and the number 255.
void PutSlot(uint32_t addr, uint8_t width, std::optional<int64_t> v) {
  ByteWriter& img = Image();
  switch (width) {
    case 1: img.u8(addr, v ? ToByte(*v) : 0xFF); break;
    case 2: img.u16le(addr, v ? ToWord(*v) : 0xFFFF); break;
    default:
      // Checked before the cast, which would otherwise drop the upper bits and store 0x100000000
      // as 0.
      if (v && (*v < 0 || *v > int64_t{0xFFFFFFFF})) throw CodecError("value does not fit 32 bits");
      img.u32le(addr, v ? static_cast<uint32_t>(*v) : 0xFFFFFFFFu);
      break;
  }
}

// Writes the whole-number forms. The parameter a is the mask for Form::Mask and the argument of
// the index conversion for Form::Ref; only Form::Ruled looks at the rule.
void EncodeNumber(uint32_t addr, Form form, uint8_t a, const Rule& rule, int64_t v) {
  ByteWriter& img = Image();
  switch (form) {
    // These four are written alike, as a whole byte, and differ only in DecodeNumber, which masks,
    // extracts bits or refuses large values. Whatever the byte held before is replaced.
    case Form::Byte:
    case Form::ReadMask:
    case Form::SmallByte:
    case Form::Bits:
      img.u8(addr, ToByte(v));
      break;
    case Form::Mask:
      // Bits outside the mask are dropped without a refusal: with a = 0x0F, 0x13 is stored as
      // 0x03.
      img.u8(addr, static_cast<uint8_t>(v & a));
      break;
    case Form::Ref:
      img.u8(addr, ModPubFun::IndexToDataByte(static_cast<int>(v), a));
      break;
    case Form::Le16:
    case Form::Word:
      img.u16le(addr, ToWord(v));
      break;
    case Form::Le16Div10:
      img.u16le(addr, ToWord(v / 10));  // toward zero, as the radio counts
      break;
    case Form::Le32:
      if (v < 0 || v > int64_t{0xFFFFFFFF}) throw CodecError("value does not fit 32 bits");
      img.u32le(addr, static_cast<uint32_t>(v));
      break;
    case Form::Le24:
      // The value is split over a 16-bit and an 8-bit write, so the range is checked first:
      // 0x012345 becomes the bytes 45 23 01.
      if (v < 0 || v > int64_t{0xFFFFFF}) throw CodecError("value does not fit 24 bits");
      img.u16le(addr, static_cast<uint32_t>(v & 0xFFFF));
      img.u8(addr + 2, static_cast<uint32_t>(v >> 16));
      break;
    case Form::Be16:
      img.u16be(addr, ToWord(v));
      break;

    // Moves value bits 3, 4, 5 and 0 to byte bits 0, 1, 3 and 4 and drops the others. 0x29 has
    // bits 5, 3 and 0 set and is stored as 0x08 + 0x01 + 0x10 = 0x19. DecodeNumber undoes exactly
    // this mapping, so both tables must change together.
    case Form::ExtBits: {
      uint8_t b = 0;
      if (v & 0x08) b |= 0x01;
      if (v & 0x10) b |= 0x02;
      if (v & 0x20) b |= 0x08;
      if (v & 0x01) b |= 0x10;
      img.u8(addr, b);
      break;
    }
    case Form::BcdId:
      WriteBcdId(addr, v);
      break;
    case Form::WordRef:
      img.u16le(addr, static_cast<uint32_t>(ModPubFun::IndexToDataWord(static_cast<int>(v), 4002)));
      break;
    case Form::Dcs16:
      if (v < 0) throw CodecError("negative DCS code");
      img.u16le(addr, static_cast<uint32_t>(v));
      break;
    // A value outside lo .. hi, both ends included, is replaced by the fallback instead of
    // refused: with 1 .. 5 and fallback 3, 5 stays 5 and 9 is written as 3.
    case Form::Ruled:
      if (v < rule.lo || v > rule.hi) v = rule.fallback;
      img.u8(addr, ToByte(v));
      break;
    default:
      throw CodecError("not a whole-number form");
  }
}

// The counterpart of EncodeNumber. An empty result means that the form carries no value, and
// DecodeValue then leaves the live field as it is. Form::Ref passes b to its conversion where
// EncodeNumber passes a, so a row of that form has to supply both.
std::optional<int64_t> DecodeNumber(uint32_t addr, Form form, uint8_t a, uint8_t b, const Rule& rule) {
  const ByteView img = Image().view();
  switch (form) {
    case Form::Byte:
      return img.u8(addr);
    case Form::Mask:
    case Form::ReadMask:
      return img.u8(addr) & a;
    case Form::Bits:
      return BitsOf(img.u8(addr), a, b);
    case Form::SmallByte: {
      const uint8_t v = img.u8(addr);
      // The limit applies to reading only: 0x7F is the largest value accepted, and EncodeNumber
      // has no such test for this form.
      if (v >= 0x80) throw CodecError("byte value out of range");
      return v;
    }
    case Form::Ref:
      return ModPubFun::DataByteToIndex(img.u8(addr), b);
    case Form::Le16:
      return img.u16le(addr);
    case Form::Le32:
      return img.u32le(addr);
    case Form::Le24:
      return img.u16le(addr) | (static_cast<uint32_t>(img.u8(addr + 2)) << 16);
    case Form::Be16:
      return img.u16be(addr);
    case Form::Fill:
      return std::nullopt;
    // The last decimal digit is not stored: 1234 is written as 123 and comes back as 1230.
    case Form::Le16Div10:
      return static_cast<int64_t>(img.u16le(addr)) * 10;
    case Form::ExtBits: {
      const uint8_t s = img.u8(addr);
      int64_t v = 0;
      if (s & 0x01) v |= 0x08;
      if (s & 0x02) v |= 0x10;
      if (s & 0x08) v |= 0x20;
      if (s & 0x10) v |= 0x01;
      return v;
    }
    case Form::BcdId:
      return ReadBcdId(addr);
    case Form::WordRef:
      return ModPubFun::DataWordToIndex(img.u16le(addr), 4001);
    case Form::Dcs16:
      return ModShowFreFun::GetIntFromBytes(img.u8(addr), img.u8(addr + 1), 0);
    case Form::Word:
      return ToInt16(img.u16le(addr));
    case Form::Ruled: {
      int v = img.u8(addr);
      if (v < rule.lo || v > rule.hi) {
        v = rule.fallback;
        // With scrub set, decoding also changes the image: the fallback replaces the bad byte, so
        // a later look at this address finds the repaired value.
        if (rule.scrub) Image().u8(addr, ToByte(v));
      }
      return v;
    }
    default:
      break;
  }
  throw CodecError("not a whole-number form");
}

namespace {
// Each character of the text as the byte `byte` gives for it, one to a byte, then 0x00 up to
// a bytes.
template <class ByteOf>
void PutOnePerByte(uint32_t addr, uint8_t a, std::u16string_view text, ByteOf byte) {
  ByteWriter& img = Image();
  // All a bytes are written, which clears the remains of a longer text. Characters past the a-th
  // are cut and never handed to the conversion, so they cannot cause a refusal.
  for (uint32_t p = 0; p < a; ++p) img.u8(addr + p, p < text.size() ? static_cast<uint32_t>(byte(text[p])) : 0u);
}
}  // namespace

// Writes one field. Taking the value out of the Target comes before the write, so a row whose form
// does not match its field type throws with the image untouched. Form::Fill does not look at the
// target at all.
void EncodeValue(uint32_t addr, Form form, uint8_t a, uint8_t b, const Rule& rule, const Target& t) {
  switch (form) {
    case Form::Fill:
      Image().fill(addr, b, a);
      break;
    case Form::EndText:
      RecordCodec::WriteText(addr, ModShowFreFun::RTrimNulView(Raw(TextOf(t))), a);
      break;
    case Form::AnsiText:
      PutOnePerByte(addr, a, ModShowFreFun::RTrimNulView(Raw(TextOf(t))), [](char16_t c) { return AnsiByte(c); });
      break;
    // Packs two digits per byte, the first in the upper half. An odd last digit goes into the
    // lower half: "12345" gives 12 34 05. Bytes past the last digit are left as they are.
    case Form::DigitText: {
      const std::u16string_view digits = Raw(TextOf(t));
      std::size_t n = digits.size();
      while (n > 0 && digits[n - 1] == u' ') --n;
      // The whole text is checked before any byte is written.
      for (std::size_t k = 0; k < n; ++k) DecDigit(digits[k]);
      ByteWriter& img = Image();
      for (std::size_t k = 0; k < a && 2 * k < n; ++k) {
        const int high = DecDigit(digits[2 * k]);
        img.u8(addr + static_cast<uint32_t>(k),
               static_cast<uint32_t>(2 * k + 1 < n ? high * 16 + DecDigit(digits[2 * k + 1]) : high));
      }
      break;
    }
    case Form::DigitBytes:
      PutOnePerByte(addr, a, ModShowFreFun::RTrimNulView(Raw(TextOf(t))), [](char16_t c) { return DecDigit(c); });
      break;
    case Form::HexText: {
      const std::string digits = Utf::ToU8(ModShowFreFun::TrimNulView(Raw(TextOf(t))));
      SetCommDataByHexStr(addr, digits);
      break;
    }
    case Form::Scaled32:
      Image().u32le(addr, ScaledFreq(RealOf(t)));
      break;
    case Form::ImageText: {
      TextRef txt = TextOf(t);
      ModShowFreFun::SetCommDataByStr(addr, ModShowFreFun::RTrimNulView(Raw(txt)), a);
      break;
    }
    case Form::BcdFreq: {
      const double v = RealOf(t);
      // Written as a negated comparison so that NaN is refused too; v < 0 would let it through.
      if (!(v >= 0)) throw CodecError("negative frequency");
      ModShowFreFun::SetCommDataByFre(addr, v);
      break;
    }
    case Form::SpaceText:
      WriteCharText(addr, ModShowFreFun::RTrimNulView(Raw(TextOf(t))), a, a, 0x20);
      break;
    // An empty text fills the field with 0x00 and any other is padded with blanks: in four bytes,
    // "AB" becomes 41 42 20 20.
    case Form::SpaceOrZeros: {
      const std::u16string_view text = ModShowFreFun::RTrimNulView(Raw(TextOf(t)));
      WriteCharText(addr, text, a, a, text.empty() ? 0x00 : 0x20);
      break;
    }
    // The text is not trimmed, so blanks at its end reach the image as characters; 0x00 follows
    // only when the field is narrower than a.
    case Form::PlainChars: {
      const TextRef txt = TextOf(t);
      WriteCharText(addr, Raw(txt).substr(0, a), a, a, 0x00);
      break;
    }
    // Here a limits the characters and b is the size of the area, whose remainder is cleared to
    // 0x00.
    case Form::CharText:
    case Form::EndCharText:
      WriteCharText(addr, ModShowFreFun::RTrimNulView(Raw(TextOf(t))), a, b, 0x00);
      break;
    case Form::OneChar: {
      TextRef txt = TextOf(t);
      Image().u8(addr, txt.n > 0 ? AnsiByte(txt.p[0]) : 0);
      break;
    }
    default:
      EncodeNumber(addr, form, a, rule, NumberOf(t));
      break;
  }
}

// The counterpart of EncodeValue. Texts that go through Assign replace the field's whole width, so
// nothing of a longer old text stays behind.
void DecodeValue(uint32_t addr, Form form, uint8_t a, uint8_t b, const Rule& rule, const Target& t) {
  switch (form) {
    case Form::Scaled32:
      SetReal(t, ScaledFreqValue(Image().view().u32le(addr)));
      break;
    case Form::ImageText:
      // A nonzero b sets a reading length of its own; writing uses a in either case.
      Assign(TextOf(t), Utf::ToU16(ModShowFreFun::GetStrFromCommData(addr, b ? b : a)));
      break;
    case Form::BcdFreq:
      SetReal(t, ModShowFreFun::GetFreFromCommData(addr).value_or(0.0));
      break;
    case Form::SpaceText:
    case Form::SpaceOrZeros:
    case Form::CharText:
      Assign(TextOf(t), ReadCharText(addr, a));
      break;
    // EndCharText is written like CharText but read like PlainChars, so the two switches group it
    // differently on purpose of the form, not by row.
    case Form::PlainChars:
    case Form::EndCharText:
      Assign(TextOf(t), AnsiCharsWithEnd(Image().view().sub(addr, a)));
      break;
    case Form::HexText:
      Assign(TextOf(t), Utf::ToU16(GetHexStrFromCommData(addr, a)));
      break;
    case Form::AnsiText:
      Assign(TextOf(t), AnsiCharsWithEnd(Image().view().sub(addr, a)));
      break;
    case Form::DigitBytes: {
      std::u16string digits;
      for (uint8_t byte : Image().view().sub(addr, a)) {
        // One byte that is no digit voids the whole text: with a = 4, the bytes 01 02 0F 03 read
        // as "0000", not as a shortened number.
        if (byte > 9) {
          digits.assign(a, u'0');
          break;
        }
        digits.push_back(static_cast<char16_t>(u'0' + byte));
      }
      Assign(TextOf(t), digits);
      break;
    }
    case Form::DigitText: {
      std::u16string digits;
      // Every byte gives two characters, so a bytes give 2 * a of them; Assign cuts what the field
      // cannot hold.
      for (uint8_t byte : Image().view().sub(addr, a)) {
        digits += HexChar(byte >> 4);
        digits += HexChar(byte);
      }
      Assign(TextOf(t), digits);
      break;
    }
    case Form::EndText: {
      TextRef txt = TextOf(t);
      RecordCodec::ReadText(txt.p, txt.n, addr, b, RecordCodec::TextForm::WithEnd);
      break;
    }
    case Form::OneChar: {
      TextRef txt = TextOf(t);
      const char16_t c = AnsiChar(Image().view().u8(addr));
      // Only the first character changes; the rest of a wider field keeps its content.
      if (txt.n > 0) txt.p[0] = c;
      break;
    }
    default:
      if (auto v = DecodeNumber(addr, form, a, b, rule)) SetNumber(t, *v);
      break;
  }
}

namespace {

// The first n characters of a text as they are stored: the cleaned text padded with the
// digit `pad` to n, cut to n.
std::u16string DigitsToCount(TextRef t, int64_t n, uint8_t pad) {
  // With pad 0, "12" becomes "1200" for n = 4 and "1" for n = 1. A negative n counts as 0 and
  // gives an empty text.
  std::u16string s(ModShowFreFun::RTrimNulView(Raw(t)));
  const std::size_t count = static_cast<std::size_t>(n < 0 ? 0 : n);
  if (s.size() < count) s.append(count - s.size(), HexChar(pad));
  s.resize(count);
  return s;
}

}  // namespace

// Writes a digit string whose length n comes from the caller; n itself is not stored here. How a
// text shorter than n is treated depends on the form: DigitRun writes zeros, HexPairs and HexRun
// pad with the digit b, HexList refuses it.
void EncodeCounted(uint32_t addr, Form form, uint8_t a, uint8_t b, int64_t n, const Target& t) {
  const TextRef txt = TextOf(t);
  ByteWriter& img = Image();
  switch (form) {
    case Form::DigitRun: {
      // A length above a is cut to a here, whereas the hexadecimal forms refuse it.
      const int64_t stored = std::min<int64_t>(n, a);
      for (uint32_t p = 0; p < a; ++p)
        img.u8(addr + p, p < stored && p < txt.n ? static_cast<uint32_t>(DecDigit(txt.p[p])) : 0u);
      break;
    }
    case Form::HexPairs: {
      // Digits are counted in pairs, rounded up: three digits need (3 + 1) / 2 = 2 bytes.
      if ((n + 1) / 2 > a) throw CodecError("more digits than the field holds");
      std::u16string digits = DigitsToCount(txt, n, b);
      // An odd count gets one more b digit to complete the last byte: "123" with b = 0 is stored
      // as 12 30. Bytes after the last pair are not touched.
      if (digits.size() % 2) digits.push_back(HexChar(b));
      for (std::size_t i = 0; i < digits.size(); i += 2)
        img.u8(addr + static_cast<uint32_t>(i / 2),
               static_cast<uint32_t>(HexDigit(digits[i]) * 16 + HexDigit(digits[i + 1])));
      break;
    }
    case Form::HexRun: {
      if (n > a) throw CodecError("more digits than the field holds");
      const std::u16string digits = DigitsToCount(txt, n, b);
      for (std::size_t i = 0; i < digits.size(); ++i)
        img.u8(addr + static_cast<uint32_t>(i), static_cast<uint32_t>(HexDigit(digits[i])));
      break;
    }
    case Form::HexList: {
      const std::u16string_view text = ModShowFreFun::RTrimNulView(Raw(txt));
      // No padding here: the text has to supply all n digits. The bytes behind them become 0xFF,
      // which is where DecodeCounted stops.
      if (n > static_cast<int64_t>(text.size()) || n > a) throw CodecError("code shorter than its length");
      for (uint32_t i = 0; i < a; ++i)
        img.u8(addr + i, static_cast<int64_t>(i) < n ? static_cast<uint32_t>(HexDigit(text[i])) : 0xFFu);
      break;
    }
    default:
      throw CodecError("not a counted form");
  }
}

// Returns the length that belongs to the text. HexList finds it in the bytes themselves and
// ignores the n passed in; the other forms hand n back unchanged, even when DigitRun has read
// fewer bytes.
int64_t DecodeCounted(uint32_t addr, Form form, uint8_t a, uint8_t b, int64_t n, const Target& t) {
  const TextRef txt = TextOf(t);
  const ByteView img = Image().view();
  std::u16string digits;
  switch (form) {
    case Form::DigitRun: {
      // Each byte gives at least one character and the field holds a, so bytes past the
      // a-th could never show.
      const int64_t stored = std::min<int64_t>(n, a);
      for (uint32_t p = 0; p < stored; ++p) digits += Utf::ToU16(std::to_string(img.u8(addr + p)));
      // The end mark follows the digits directly, before the blanks Assign adds; when the digits
      // already fill the field it is cut off.
      digits.push_back(u'\0');
      break;
    }
    case Form::HexPairs:
      for (uint32_t i = 0; i < (n + 1) / 2; ++i) {
        const uint8_t byte = img.u8(addr + i);
        digits.push_back(HexChar(byte >> 4));
        digits.push_back(HexChar(byte & 15));
      }
      // Removes the filling digit of an odd length: for n = 3 the bytes 12 30 give "1230" and then
      // "123".
      digits.resize(static_cast<std::size_t>(n));
      break;
    case Form::HexRun:
      // Each byte in hexadecimal without a leading zero: 0..15 one digit, larger ones two.
      for (uint32_t i = 0; i < n; ++i) {
        const uint8_t byte = img.u8(addr + i);
        if (byte >= 16) digits.push_back(HexChar(byte >> 4));
        digits.push_back(HexChar(byte & 15));
      }
      // Bytes from 16 up give two characters, so the text can outgrow n: for n = 2 the bytes 12 05
      // give "125", cut to "12".
      if (static_cast<int64_t>(digits.size()) > n) digits.resize(static_cast<std::size_t>(n));
      break;
    case Form::HexList:
      for (uint8_t byte : img.sub(addr, a)) {
        // The first byte above 15 ends the list; a list that fills all a bytes has no end mark and
        // ends with the field.
        if (byte > 15) break;
        digits.push_back(HexChar(byte));
      }
      n = static_cast<int64_t>(digits.size());
      break;
    default:
      throw CodecError("not a counted form");
  }
  Assign(txt, digits);
  return n;
}

// Stores the second text's first character right behind the first text and the rest at addr + a.
// With a first field four wide, "ABCD" and "EFG" become "ABCDE" at addr and "FG" at addr + a,
// cleared up to b bytes.
void EncodeJoined(uint32_t addr, uint8_t a, uint8_t b, const Target& first, const Target& second) {
  const TextRef head = TextOf(first);
  std::u16string text(ModShowFreFun::RTrimNulView(Raw(head)));
  const std::u16string_view rest = ModShowFreFun::RTrimNulView(Raw(TextOf(second)));
  // A second text that goes on keeps the first at its full width, so that a blank as the
  // first's last character stays in place instead of letting the rest move forward.
  if (!rest.empty() && text.size() < head.n) text.resize(head.n, u' ');
  text.append(rest.substr(0, 1));
  const int joined = static_cast<int>(head.n) + 1;
  WriteCharText(addr, text, joined, joined, 0x00);
  // The test is needed because substr(1) on an empty view throws std::out_of_range.
  WriteCharText(addr + a, rest.empty() ? rest : rest.substr(1), b, b, 0x00);
}

void DecodeJoined(uint32_t addr, uint8_t a, uint8_t b, const Target& first, const Target& second) {
  const TextRef head = TextOf(first);
  const uint32_t n = static_cast<uint32_t>(head.n);
  Assign(head, ReadCharText(addr, static_cast<int>(n)));
  // The character after the first text as read, not trimmed: a blank there is part of a
  // second text that goes on.
  std::u16string rest = ReadCharText(addr + n, 1);
  rest += ReadCharText(addr + a, b);
  Assign(TextOf(second), rest);
}

// Converts into the caller's buffer instead of the image; out must have room for width bytes.
uint32_t PackedTextBytesSlow(TextRef t, uint32_t width, uint8_t* out) {
  return static_cast<uint32_t>(CodePage::PutFixed(ModShowFreFun::RTrimNulView(Raw(t)), std::span<uint8_t>(out, width),
                                                  ModShowFreFun::ImageCodePage()));
}

// Replaces a live text by what is left of it after conversion to the image code page and back, so
// that the record shows what can be stored. ASCII texts skip the trip, and a text that survives it
// is not touched. The byte buffer is as long as the field has characters, so characters of two
// bytes can also shorten the text.
void KeepWritable(TextRef t) {
  const std::u16string_view text = ModShowFreFun::RTrimNulView(Raw(t));
  if (CodePage::IsAscii(text)) return;
  std::vector<uint8_t> buf(t.n + 1, 0);
  CodePage::PutFixed(text, std::span<uint8_t>(buf.data(), t.n), ModShowFreFun::ImageCodePage());
  const std::u16string back = Utf::ToU16(ModShowFreFun::GetStrFromBytes(std::span<const uint8_t>(buf.data(), t.n), t.n));
  // Both sides are compared without their padding, so a difference in trailing blanks alone does
  // not rewrite the field.
  if (ModShowFreFun::RTrimNulView(std::u16string_view(back)) == text) return;
  const std::size_t m = std::min(t.n, back.size());
  std::copy_n(back.data(), m, t.p);
  std::fill(t.p + m, t.p + t.n, u' ');
}

// n is the number of bytes present and width the size of the stored field; the bytes between them
// count as 0x00. Both must be at most 256, the size of the local buffer.
void FillPackedTextSlow(TextRef t, const uint8_t* bytes, uint32_t n, uint32_t width) {
  uint8_t buf[256] = {};
  std::copy_n(bytes, n, buf);
  const std::u16string s = Utf::ToU16(ModShowFreFun::GetStrFromBytes(std::span<const uint8_t>(buf, width), width));
  const std::size_t m = std::min(t.n, s.size());
  std::copy_n(s.data(), m, t.p);
  std::fill(t.p + m, t.p + t.n, u' ');
  // Run last, on the text just stored, so that a character that cannot be written back does not
  // stay in the record.
  KeepWritable(t);
}

namespace packed {
void Beyond() { throw ByteRangeError("packed record beyond the bytes there"); }
}  // namespace packed

namespace {
// Lowest byte first by shifting, so the result does not depend on the machine's byte order; WordOf
// is the exact inverse.
std::array<uint8_t, 4> BytesOf(uint32_t v) {
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 24)};
}
uint32_t WordOf(const std::array<uint8_t, 4>& b) {
  return b[0] | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
         (static_cast<uint32_t>(b[3]) << 24);
}
}  // namespace

uint32_t FreqWord(double mhz) {
  std::array<uint8_t, 4> b{};
  ModShowFreFun::SetBcdByFre(b, mhz);
  return WordOf(b);
}
// An unreadable frequency stays an empty result for the caller to judge, while DecodeValue turns
// it into 0.0 for Form::BcdFreq.
std::optional<double> FreqOfWord(uint32_t stored) { return ModShowFreFun::BcdBytesToFre(BytesOf(stored)); }
// An FM frequency takes three bytes, so the top byte of the word stays 0; FmFreqOfWord ignores
// that byte when reading.
uint32_t FmFreqWord(double mhz) {
  std::array<uint8_t, 4> b{};
  ModShowFreFun::SetBcdByFmFre(std::span<uint8_t>(b).first(3), mhz);
  return WordOf(b);
}
std::optional<double> FmFreqOfWord(uint32_t stored) {
  const std::array<uint8_t, 4> b = BytesOf(stored);
  return ModShowFreFun::FmBcdBytesToFre(std::span<const uint8_t>(b).first(3));
}

uint32_t DigitsWord(long long code) {
  // The loop takes exactly eight digits; without this test 123456789 would lose its first digit
  // and be stored as 23456789.
  if (code < 0 || code > 99999999) throw CodecError("code does not fit eight digits");
  uint32_t bcd = 0;
  for (int k = 0; k < 8; ++k, code /= 10) bcd |= static_cast<uint32_t>(code % 10) << (4 * k);
  // Most significant digits in the lowest address: the bytes in reverse order.
  return __builtin_bswap32(bcd);
}
// Takes the digits from the top down, after undoing the byte swap. Unlike ReadBcdId, it refuses a
// digit above 9 instead of returning 0.
int32_t DigitsOfWord(uint32_t stored) {
  const uint32_t bcd = __builtin_bswap32(stored);
  int32_t v = 0;
  for (int k = 7; k >= 0; --k) {
    const uint32_t digit = (bcd >> (4 * k)) & 0xF;
    if (digit > 9) throw CodecError("code is not decimal");
    v = v * 10 + static_cast<int32_t>(digit);
  }
  return v;
}

// Counts in steps of 0.00001 MHz: 145.5 becomes 14,550,000. Rounding comes before the cast because
// the product can fall just below a whole number, and the cast alone would lose a step.
uint32_t ScaledFreq(double mhz) {
  if (!(mhz >= 0)) throw CodecError("negative frequency");
  const double units = NumFmt::RoundHalfEven(mhz * 100000.0);
  // Must precede the cast, as converting a double that does not fit the integer type is undefined;
  // infinity is caught here as well.
  if (units > static_cast<double>(std::numeric_limits<int32_t>::max())) throw CodecError("frequency too high");
  return static_cast<uint32_t>(units);
}

double ScaledFreqValue(uint32_t stored) {
  // A word from 0x04000000 up, that is from 671.08864 MHz, reads as 0.0, which also covers a word
  // of all ones.
  if ((stored >> 24) > 3) return 0.0;
  return static_cast<double>(stored) / 100000.0;
}

// Writes at most n characters into w bytes and sets the remainder to fill. It uses the system code
// page, not the image code page of the packed texts, and refuses a character that would need two
// bytes, since these fields count one byte per character.
void WriteCharText(uint32_t addr, std::u16string_view text, int n, int w, uint8_t fill) {
  auto out = Image().sub(addr, static_cast<std::size_t>(w));
  const long used = CodePage::PutSingleBytes(text, out, static_cast<std::size_t>(n < 0 ? 0 : n),
                                             ModShowFreFun::SystemCodePage());
  if (used < 0) throw CodecError("character takes two bytes");
  for (std::size_t pos = static_cast<std::size_t>(used); pos < out.size(); ++pos) out[pos] = fill;
}

std::u16string ReadCharText(uint32_t addr, int n) {
  return AnsiCharsToEnd(Image().view().sub(addr, static_cast<std::size_t>(n)));
}

}  // namespace ModComm::ImageFields
