#include "image/image_fields.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include "image/codec_layout.h"
#include "image/comm.h"
#include "image/comm_log.h"
#include "image/comm_text.h"
#include "model/conversions.h"
#include "platform/codepage.h"
#include "platform/numfmt.h"

namespace ModComm::ImageFields {

namespace {

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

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

void SetReal(const Target& t, double v) {
  if (auto p = std::get_if<float*>(&t)) **p = static_cast<float>(v);
  else if (auto p = std::get_if<double*>(&t)) **p = v;
  else throw CodecError("not a frequency field");
}

TextRef TextOf(const Target& t) {
  if (auto p = std::get_if<TextRef>(&t)) return *p;
  throw CodecError("not a text field");
}

std::u16string_view Raw(TextRef t) { return {t.p, t.n}; }

// Stores a text the way FixedText::Set pads it: cut to the width, blanks after it.
void Assign(TextRef t, std::u16string_view s) {
  std::size_t n = std::min(s.size(), t.n);
  for (std::size_t i = 0; i < n; ++i) t.p[i] = s[i];
  for (std::size_t i = n; i < t.n; ++i) t.p[i] = u' ';
}

// Eight decimal digits of an ID, packed two per byte, most significant pair first.
void WriteBcdId(uint32_t addr, long long id) { ModShowFreFun::SetBcdBytes(Image().sub(addr, 4), EightDigits(id)); }

int32_t ReadBcdId(uint32_t addr) {
  auto bytes = Image().view().sub(addr, 4);
  int32_t v = 0;
  for (uint8_t b : bytes) {
    int hi = b >> 4, lo = b & 0x0F;
    if (hi > 9 || lo > 9) return 0;
    v = v * 100 + hi * 10 + lo;
  }
  return v;
}

}  // namespace

// The value of a numeric field (texts have none).
long long NumberOf(const Target& t) {
  return std::visit(Overloaded{[](int16_t* p) -> long long { return *p; },
                               [](uint8_t* p) -> long long { return *p; },
                               [](int32_t* p) -> long long { return *p; },
                               [](float*) -> long long { throw CodecError("not an integer field"); },
                               [](double*) -> long long { throw CodecError("not an integer field"); },
                               [](TextRef) -> long long { throw CodecError("not an integer field"); }},
                    t);
}

void LogLine(const char* text) { Mod_Log::Log_AddText(text); }

void PutSlot(uint32_t addr, uint8_t width, std::optional<int64_t> v) {
  ByteWriter& img = Image();
  switch (width) {
    case 1: img.u8(addr, v ? ToByte(*v) : 0xFF); break;
    case 2: img.u16le(addr, v ? ToWord(*v) : 0xFFFF); break;
    default:
      if (v && (*v < 0 || *v > int64_t{0xFFFFFFFF})) throw CodecError("value does not fit 32 bits");
      img.u32le(addr, v ? static_cast<uint32_t>(*v) : 0xFFFFFFFFu);
      break;
  }
}

void EncodeNumber(uint32_t addr, Form form, uint8_t a, const Rule& rule, int64_t v) {
  ByteWriter& img = Image();
  switch (form) {
    case Form::Byte:
    case Form::ReadMask:
    case Form::SmallByte:
    case Form::Bits:
      img.u8(addr, ToByte(v));
      break;
    case Form::Mask:
      img.u8(addr, static_cast<uint8_t>(v & a));
      break;
    case Form::Ref:
      img.u8(addr, ModPubFun::IndexToDataByte(static_cast<int>(v), a));
      break;
    case Form::Zero:
      img.u8(addr, 0);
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
      if (v < 0 || v > int64_t{0xFFFFFF}) throw CodecError("value does not fit 24 bits");
      img.u16le(addr, static_cast<uint32_t>(v & 0xFFFF));
      img.u8(addr + 2, static_cast<uint32_t>(v >> 16));
      break;
    case Form::Be16:
      img.u16be(addr, ToWord(v));
      break;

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
    case Form::Ruled:
      if (v < rule.lo || v > rule.hi) v = rule.fallback;
      img.u8(addr, ToByte(v));
      break;
    case Form::Scaled32:
    case Form::ImageText:
    case Form::BcdFreq:
    case Form::SpaceText:
    case Form::CharText:
    case Form::EndCharText:
    case Form::DigitBytes:
    case Form::OneChar:
    case Form::Fill:
    case Form::EndText:
    case Form::HexText:
    case Form::DigitText:
    case Form::AnsiText:
    case Form::List:
      throw CodecError("not a whole-number form");
  }
}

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
      if (v >= 0x80) throw CodecError("byte value out of range");
      return v;
    }
    case Form::Ref:
      return ModPubFun::DataByteToIndex(img.u8(addr), b);
    case Form::Zero:
      return std::nullopt;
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
        if (rule.scrub) Image().u8(addr, ToByte(v));
      }
      return v;
    }
    case Form::Scaled32:
    case Form::ImageText:
    case Form::BcdFreq:
    case Form::SpaceText:
    case Form::CharText:
    case Form::EndCharText:
    case Form::DigitBytes:
    case Form::OneChar:
    case Form::EndText:
    case Form::HexText:
    case Form::DigitText:
    case Form::AnsiText:
    case Form::List:
      break;
  }
  throw CodecError("not a whole-number form");
}

void EncodeValue(uint32_t addr, Form form, uint8_t a, uint8_t b, const Rule& rule, const Target& t) {
  switch (form) {
    case Form::Zero:
      EncodeNumber(addr, form, a, rule, 0);
      break;
    case Form::Fill:
      Image().fill(addr, b, a);
      break;
    case Form::EndText:
      RecordCodec::WriteText(addr, ModShowFreFun::RTrimNulView(Raw(TextOf(t))), a);
      break;
    case Form::AnsiText: {
      const std::u16string_view text = ModShowFreFun::RTrimNulView(Raw(TextOf(t)));
      ByteWriter& img = Image();
      for (uint32_t p = 0; p < a; ++p) img.u8(addr + p, p < text.size() ? AnsiByte(text[p]) : 0);
      break;
    }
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
    case Form::DigitBytes: {
      const std::u16string_view digits = ModShowFreFun::RTrimNulView(Raw(TextOf(t)));
      ByteWriter& img = Image();
      for (uint32_t p = 0; p < a; ++p) img.u8(addr + p, p < digits.size() ? DecDigit(digits[p]) : 0);
      break;
    }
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
      if (!(v >= 0)) throw CodecError("negative frequency");
      ModShowFreFun::SetCommDataByFre(addr, v);
      break;
    }
    case Form::SpaceText:
      WriteCharText(addr, ModShowFreFun::RTrimNulView(Raw(TextOf(t))), a, a, 0x20);
      break;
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

void DecodeValue(uint32_t addr, Form form, uint8_t a, uint8_t b, const Rule& rule, const Target& t) {
  switch (form) {
    case Form::Scaled32:
      SetReal(t, ScaledFreqValue(Image().view().u32le(addr)));
      break;
    case Form::ImageText:
      Assign(TextOf(t), Utf::ToU16(ModShowFreFun::GetStrFromCommData(addr, b ? b : a)));
      break;
    case Form::BcdFreq:
      SetReal(t, ModShowFreFun::GetFreFromCommData(addr).value_or(0.0));
      break;
    case Form::SpaceText:
    case Form::CharText:
      Assign(TextOf(t), ReadCharText(addr, a));
      break;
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
      if (txt.n > 0) txt.p[0] = c;
      break;
    }
    default:
      if (auto v = DecodeNumber(addr, form, a, b, rule)) SetNumber(t, *v);
      break;
  }
}

namespace {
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
std::optional<double> FreqOfWord(uint32_t stored) { return ModShowFreFun::BcdBytesToFre(BytesOf(stored)); }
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
  if (code < 0 || code > 99999999) throw CodecError("code does not fit eight digits");
  uint32_t bcd = 0;
  for (int k = 0; k < 8; ++k, code /= 10) bcd |= static_cast<uint32_t>(code % 10) << (4 * k);
  // Most significant digits in the lowest address: the bytes in reverse order.
  return __builtin_bswap32(bcd);
}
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

uint32_t ScaledFreq(double mhz) {
  if (!(mhz >= 0)) throw CodecError("negative frequency");
  const double units = NumFmt::RoundHalfEven(mhz * 100000.0);
  if (units > static_cast<double>(std::numeric_limits<int32_t>::max())) throw CodecError("frequency too high");
  return static_cast<uint32_t>(units);
}

double ScaledFreqValue(uint32_t stored) {
  if ((stored >> 24) > 3) return 0.0;
  return static_cast<double>(stored) / 100000.0;
}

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
