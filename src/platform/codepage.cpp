/*
 * Converts text between code pages and Unicode with UTF-16 as the middle form: UTF-8 passes
 * through Utf on its way in or out. Text that is not plain ASCII ends up in ToU16 or FromU16,
 * which take a shared converter from Get and let its Run do the work. The fixed-width and
 * single-byte functions are built on these two, so they follow the same replacement rules. One
 * mutex guards the table of converters and another each converter, so calls from several threads
 * do not mix their state.
 */
#include "platform/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/utf.h"

namespace CodePage {
namespace {

// A number without a case of its own is converted as 1252.
const char* IconvName(int cp) {
  switch (cp) {
    case 936: return "CP936";
    case 950: return "BIG5";
    case 932: return "CP932";
    case 949: return "CP949";
    case 1250: return "CP1250";
    case 1251: return "CP1251";
    case 1252: return "CP1252";
    case 1253: return "CP1253";
    case 1254: return "CP1254";
    case 65001: return "UTF-8";
    default: return "CP1252";
  }
}

// One converter per direction and code page, opened on first use.
class Converter {
 public:
  // iconv_open reports failure with the value -1, not null. The converter then stays unusable:
  // ok() is false and Run returns an empty string.
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts, replacing each unconvertible input unit (of inStep bytes) with `bad`.
  std::string Run(const char* in, std::size_t len, std::size_t inStep, std::string_view bad) {
    std::string out;
    if (!ok()) return out;
    std::lock_guard<std::mutex> lock(m_);
    // The all-null call puts the descriptor back in its initial state, so nothing left by an
    // earlier text affects this one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    // Only a first guess at the space; the E2BIG branch enlarges it when needed.
    out.resize(len * 4 + 8);
    char* src = const_cast<char*>(in);
    std::size_t srcLeft = len;
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    while (srcLeft > 0) {
      std::size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      // Any result but -1 means the whole input was consumed.
      if (r != static_cast<std::size_t>(-1)) break;
      if (errno == E2BIG) {
        // Resizing may move the buffer, so the position is kept as a count and dst is worked out
        // again from it.
        std::size_t used = out.size() - dstLeft;
        out.resize(out.size() * 2);
        dst = out.data() + used;
        dstLeft = out.size() - used;
        continue;
      }
      // EILSEQ or EINVAL: put the replacement and skip one unit.
      std::size_t step = inStep < srcLeft ? inStep : srcLeft;
      // A surrogate pair that cannot be converted is skipped as one character.
      if (inStep == 2 && srcLeft >= 4) {
        // The bytes 3D D8 make 0xD83D, a high surrogate, so all four bytes are skipped and one
        // replacement is written instead of two.
        unsigned hi = static_cast<unsigned char>(src[0]) | (static_cast<unsigned char>(src[1]) << 8);
        if (hi >= 0xD800 && hi <= 0xDBFF) step = 4;
      }
      // iconv leaves src at the start of the sequence that failed. In byte input only one byte is
      // skipped, and the next is tried afresh as the start of a character.
      src += step;
      srcLeft -= step;
      if (dstLeft < bad.size()) {
        std::size_t used = out.size() - dstLeft;
        out.resize(out.size() * 2 + bad.size());
        dst = out.data() + used;
        dstLeft = out.size() - used;
      }
      for (char ch : bad) { *dst++ = ch; --dstLeft; }
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    // Flush any shift state.
    iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
    // Cuts off the unused tail, leaving just the bytes written.
    out.resize(out.size() - dstLeft);
    return out;
  }

 private:
  iconv_t cd_;
  std::mutex m_;
};

// The lock covers only the lookup and creation. The reference stays valid after it is released
// because entries are never removed; Run then takes the converter's own lock.
Converter& Get(int cp, bool toUnicode) {
  static std::mutex mapMutex;
  static std::map<std::pair<int, bool>, std::unique_ptr<Converter>> cache;
  std::lock_guard<std::mutex> lock(mapMutex);
  auto& slot = cache[{cp, toUnicode}];
  if (!slot) {
    // Naming the byte order keeps iconv from putting a byte-order mark in front of the output.
    slot = toUnicode ? std::make_unique<Converter>("UTF-16LE", IconvName(cp))
                     : std::make_unique<Converter>(IconvName(cp), "UTF-16LE");
  }
  return *slot;
}


}  // namespace

bool IsDoubleByte(int cp) { return cp == 936 || cp == 950 || cp == 932 || cp == 949; }

std::u16string ToU16(std::span<const uint8_t> bytes, int cp) {
  if (IsAscii(bytes)) return std::u16string(bytes.begin(), bytes.end());
  // The replacement is one UTF-16LE unit, 3F 00; its length is given because the zero byte would
  // end a plain C string.
  std::string le = Get(cp, true).Run(reinterpret_cast<const char*>(bytes.data()), bytes.size(), 1,
                                     std::string_view("?\0", 2));
  std::u16string out(le.size() / 2, u'\0');
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<char16_t>(static_cast<unsigned char>(le[2 * i]) |
                                   (static_cast<unsigned char>(le[2 * i + 1]) << 8));
  return out;
}

std::string ToUtf8(std::span<const uint8_t> bytes, int cp) {
  if (IsAscii(bytes)) return std::string(bytes.begin(), bytes.end());
  return Utf::ToU8(ToU16(bytes, cp));
}

std::string ToUtf8(std::string_view bytes, int cp) {
  return ToUtf8(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), cp);
}

std::string FromU16(std::u16string_view text, int cp) {
  if (IsAscii(text)) {
    std::string out(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char>(text[i]);
    return out;
  }
  // The units are laid out low byte first whatever the host's order: 0x4E2D becomes 2D 4E.
  std::string le(text.size() * 2, '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    le[2 * i] = static_cast<char>(text[i] & 0xFF);
    le[2 * i + 1] = static_cast<char>(text[i] >> 8);
  }
  return Get(cp, false).Run(le.data(), le.size(), 2, "?");
}

std::string FromUtf8(std::string_view utf8, int cp) {
  if (IsAscii(utf8)) return std::string(utf8);
  return FromU16(Utf::ToU16(utf8), cp);
}

std::size_t ByteCount(std::string_view utf8, int cp) { return FromUtf8(utf8, cp).size(); }

std::size_t FirstNotHeld(std::u16string_view text, int cp) {
  if (IsAscii(text)) return std::u16string_view::npos;
  const std::string whole = FromU16(text, cp);
  // Tries the whole text at once, and only a difference leads to the slow search by character.
  // Comparing with the original, not looking for '?', lets a real question mark pass.
  if (ToU16(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(whole.data()), whole.size()), cp) == text)
    return std::u16string_view::npos;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = 1;
    if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
      n = 2;
    const std::u16string_view ch = text.substr(i, n);
    // An ASCII character is taken as held without a conversion.
    if (ch[0] >= 0x80) {
      const std::string b = FromU16(ch, cp);
      if (ToU16(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(b.data()), b.size()), cp) != ch) return i;
    }
    i += n;
  }
  return std::u16string_view::npos;
}

std::size_t CharBoundary(std::span<const uint8_t> bytes, std::size_t maxBytes, int cp) {
  std::size_t limit = maxBytes < bytes.size() ? maxBytes : bytes.size();
  if (!IsDoubleByte(cp)) return limit;
  std::size_t i = 0;
  while (i < limit) {
    uint8_t b = bytes[i];
    // The walk has to start at the beginning, since a trail byte can have a lead byte's value. For
    // 41 B0 A1 and a limit of 2, i reaches 1, the pair would end at 3, and the result is 1.
    std::size_t len = (b >= 0x81 && b <= 0xFE) ? 2 : 1;
    if (i + len > limit) break;
    i += len;
  }
  return i;
}

std::size_t PutFixed(std::u16string_view text, std::span<uint8_t> out, int cp) {
  if (IsAscii(text)) {
    const std::size_t k = text.size() < out.size() ? text.size() : out.size();
    for (std::size_t i = 0; i < k; ++i) out[i] = static_cast<uint8_t>(text[i]);
    return k;
  }
  const std::string bytes = FromU16(text, cp);
  const std::span<const uint8_t> b(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  const std::size_t k = CharBoundary(b, out.size(), cp);
  for (std::size_t i = 0; i < k; ++i) out[i] = b[i];
  return k;
}

// width counts UTF-16 units, and dest must have room for that many.
std::size_t GetFixed(std::span<const uint8_t> bytes, char16_t* dest, std::size_t width, int cp) {
  if (IsAscii(bytes)) {
    const std::size_t k = bytes.size() < width ? bytes.size() : width;
    for (std::size_t i = 0; i < k; ++i) dest[i] = bytes[i];
    return k;
  }
  const std::u16string s = ToU16(bytes, cp);
  const std::size_t k = s.size() < width ? s.size() : width;
  for (std::size_t i = 0; i < k; ++i) dest[i] = s[i];
  return k;
}

int SingleByte(std::u16string_view character, int cp) {
  const std::string bytes = FromU16(character, cp);
  if (bytes.size() > 1) return -1;
  // An empty result, as from an empty character or a converter that could not be opened, counts as
  // '?'.
  return bytes.empty() ? '?' : static_cast<uint8_t>(bytes[0]);
}

char16_t ByteChar(uint8_t b, int cp) {
  const std::u16string s = ToU16(std::span<const uint8_t>(&b, 1), cp);
  return s.size() == 1 ? s[0] : u'?';
}

long PutSingleBytes(std::u16string_view text, std::span<uint8_t> out, std::size_t maxChars, int cp) {
  std::size_t pos = 0;
  // Stops at whichever ends first: the text, maxChars or the room in out. chars counts characters,
  // while i moves by two units over a surrogate pair.
  for (std::size_t i = 0, chars = 0; i < text.size() && chars < maxChars && pos < out.size(); ++chars) {
    std::size_t len = 1;
    if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF)
      len = 2;
    const int b = SingleByte(text.substr(i, len), cp);
    if (b < 0) return -1;
    out[pos++] = static_cast<uint8_t>(b);
    i += len;
  }
  return static_cast<long>(pos);
}

std::u16string GetSingleBytes(std::span<const uint8_t> bytes, int cp, bool withEnd) {
  std::u16string out;
  out.reserve(bytes.size() + 1);
  for (uint8_t b : bytes) {
    // Both values end the text before any decoding, so 41 42 FF 43 gives "AB", even where the code
    // page has a character at 0xFF.
    if (b == 0x00 || b == 0xFF) {
      if (withEnd) out.push_back(u'\0');
      break;
    }
    out.push_back(ByteChar(b, cp));
  }
  return out;
}

}  // namespace CodePage
