#include "file/data_stream.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "model/conversions.h"
#include "platform/codepage.h"
#include "platform/locale.h"
#include "platform/ui.h"

namespace Mod_FileVersionFun {

namespace {

[[noreturn]] void Fail(const char* what) { throw StreamError(what); }

bool AllAscii(std::span<const uint8_t> b) {
  for (uint8_t c : b)
    if (c >= 0x80) return false;
  return true;
}

bool AllAscii(std::u16string_view t) {
  for (char16_t c : t)
    if (c >= 0x80) return false;
  return true;
}

// Stores text (followed by one zero character) into a field of `width` characters the way
// assigning to a fixed-width text does: cut to the width, blanks after it.
void StoreWithNul(char16_t* dest, std::size_t width, std::u16string_view text) {
  std::size_t i = 0;
  for (; i < width && i < text.size(); ++i) dest[i] = text[i];
  if (i < width) dest[i++] = 0;
  for (; i < width; ++i) dest[i] = u' ';
}

}  // namespace

double GetValid_Ddl(int k) {
  static constexpr double kPow[] = {1.0, 10.0, 100.0, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  if (k < 0 || k > 9) {
    UI::MsgBox("GetValid_Ddl Error!");
    return 0.0;
  }
  return kPow[k];
}

int64_t RoundHalfEven(double v) { return static_cast<int64_t>(std::nearbyint(v)); }

uint8_t ToFileByte(int64_t v) {
  if (v < 0) return 0;
  return static_cast<uint8_t>(v % 256);
}

uint8_t ToFileByte(double v) {
  if (!(v >= 0)) return 0;   // negative or NaN
  if (v >= 9.0e18) return 0;
  return ToFileByte(RoundHalfEven(v));
}

// ---- reader ------------------------------------------------------------------------------

void StreamReader::Need(std::size_t n) const {
  if (pos_ > buf_.size() || n > buf_.size() - pos_) Fail("read past the end of the data image");
}

void StreamReader::SetPos(std::size_t p) {
  if (p > buf_.size()) Fail("position beyond the end of the data image");
  pos_ = p;
}

int StreamReader::CodePage() const { return cp_ == kSystemCodePage ? Locale::SystemCodePage() : cp_; }

uint8_t StreamReader::File_Get_Byte() {
  Need(1);
  return buf_[pos_++];
}

int32_t StreamReader::File_Get_Long(int n) {
  if (n < 1 || n > 4) Fail("integer width out of range");
  Need(static_cast<std::size_t>(n));
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v |= static_cast<uint32_t>(buf_[pos_ + i]) << (8 * i);
  pos_ += static_cast<std::size_t>(n);
  return static_cast<int32_t>(v);
}

double StreamReader::File_Get_Double(int k, int n) {
  const double scale = GetValid_Ddl(k);
  const int32_t v = File_Get_Long(n);
  if (scale == 0.0) return 0.0;
  return static_cast<double>(v) / scale;
}

int32_t StreamReader::File_Get_Int(int n) {
  if (n == 2) {
    Need(2);
    int32_t v = buf_[pos_] | (buf_[pos_ + 1] << 8);
    pos_ += 2;
    return v;
  }
  const std::size_t adv = n < 1 ? 1 : static_cast<std::size_t>(n);
  Need(adv);
  int32_t v = buf_[pos_];
  pos_ += adv;
  return v;
}

int16_t StreamReader::File_Get_SignedInt(int n) {
  const std::size_t adv = n < 2 ? 2 : static_cast<std::size_t>(n);
  Need(adv);
  int v = static_cast<int8_t>(buf_[pos_ + 1]) * 256 + buf_[pos_];
  pos_ += adv;
  return static_cast<int16_t>(v);
}

std::span<const uint8_t> StreamReader::File_Get_Bytes(std::size_t n) {
  Need(n);
  auto s = buf_.subspan(pos_, n);
  pos_ += n;
  return s;
}

void StreamReader::Skip(std::size_t n) {
  Need(n);
  pos_ += n;
}

void StreamReader::GetTextInto(char16_t* dest, std::size_t width, int n, int m) {
  std::size_t taken = 0, advance = 0;
  if (n > 0) {
    Need(static_cast<std::size_t>(n));
    const uint8_t* p = buf_.data() + pos_;
    const void* z = std::memchr(p, 0, static_cast<std::size_t>(n));
    taken = z ? static_cast<std::size_t>(static_cast<const uint8_t*>(z) - p) : static_cast<std::size_t>(n);
    advance = static_cast<std::size_t>(n);
  } else {
    std::size_t limit;
    if (m > 0) {
      limit = static_cast<std::size_t>(m);
    } else {
      UI::MsgBox("File_Get_Byte_Data_Str Error");
      limit = 1;
    }
    const std::size_t room = pos_ <= buf_.size() ? buf_.size() - pos_ : 0;
    const std::size_t look = limit < room ? limit : room;
    const uint8_t* p = buf_.data() + pos_;
    const void* z = look ? std::memchr(p, 0, look) : nullptr;
    if (z) {
      taken = static_cast<std::size_t>(static_cast<const uint8_t*>(z) - p);
      advance = m > 0 ? taken + 1 : limit;
    } else {
      Need(limit);   // no end within the buffer: the text runs past it
      taken = limit;
      advance = limit;
    }
  }
  std::span<const uint8_t> bytes = buf_.subspan(pos_, taken);
  if (AllAscii(bytes)) {
    std::size_t i = 0;
    for (; i < width && i < taken; ++i) dest[i] = bytes[i];
    if (i < width) dest[i++] = 0;
    for (; i < width; ++i) dest[i] = u' ';
  } else {
    std::u16string t = CodePage::ToU16(bytes, CodePage());
    StoreWithNul(dest, width, t);
  }
  pos_ += advance;
}

std::u16string StreamReader::File_Get_Byte_Data_Str(int n, int m) {
  // Measure first so the result can hold the whole text and its zero character.
  std::size_t width = n > 0 ? static_cast<std::size_t>(n) : (m > 0 ? static_cast<std::size_t>(m) : 1);
  // A code page never gives more characters than bytes.
  std::u16string out(width + 1, u' ');
  GetTextInto(out.data(), out.size(), n, m);
  // Cut after the zero character (the text's end mark).
  std::size_t z = out.find(u'\0');
  if (z != std::u16string::npos) out.resize(z + 1);
  return out;
}

void StreamReader::PackedTextInto(std::size_t& p, int& bit, char16_t* dest, std::size_t width) const {
  std::size_t i = 0;
  const std::size_t size = buf_.size();
  for (;;) {
    if (p >= size) Fail("packed text without its end");
    unsigned ch;
    if (bit <= 1) {
      ch = (buf_[p] >> bit) & 0x7F;
    } else {
      if (p + 1 >= size) Fail("packed text without its end");
      ch = (buf_[p] >> bit) + ((buf_[p + 1] & ((1u << (bit - 1)) - 1)) << (8 - bit));
    }
    p += static_cast<std::size_t>((bit + 7) / 8);
    bit = (bit + 7) % 8;
    if (i < width) dest[i++] = static_cast<char16_t>(ch);
    if (ch == 0) break;
  }
  for (; i < width; ++i) dest[i] = u' ';
}

std::u16string StreamReader::File_Get_Contact_Str(std::size_t& p, int& bit) const {
  if (bit < 0 || bit > 7) Fail("bit offset out of range");
  // Measure the text first (its length is bounded by the buffer), then read it.
  std::size_t p2 = p;
  int b2 = bit;
  std::size_t count = 0;
  const std::size_t size = buf_.size();
  for (;;) {
    if (p2 >= size || (b2 > 1 && p2 + 1 >= size)) Fail("packed text without its end");
    unsigned ch = b2 <= 1 ? (buf_[p2] >> b2) & 0x7F
                          : (buf_[p2] >> b2) + ((buf_[p2 + 1] & ((1u << (b2 - 1)) - 1)) << (8 - b2));
    p2 += static_cast<std::size_t>((b2 + 7) / 8);
    b2 = (b2 + 7) % 8;
    ++count;
    if (ch == 0) break;
  }
  std::u16string out(count, u'\0');
  PackedTextInto(p, bit, out.data(), out.size());
  return out;
}

void StreamReader::File_Get_Contact(std::size_t& p, Contact& c) const {
  if (p > buf_.size() || buf_.size() - p < 6) Fail("packed contact past the end");
  const uint8_t* b = buf_.data() + p;
  c = Contact{};
  c.Code = static_cast<int32_t>(b[0] | (b[1] << 8) | (b[2] << 16));
  c.ID = static_cast<int32_t>(b[3] | (b[4] << 8) | ((b[5] & 15) << 16));
  c.Call_Type = static_cast<int16_t>((b[5] >> 4) & 3);
  c.Ring = static_cast<int16_t>(b[5] >> 6);
  c.Valid = 1;
  p += 6;
  int bit = 0;
  PackedTextInto(p, bit, c.Name.c.data(), c.Name.size());
  PackedTextInto(p, bit, c.City.c.data(), c.City.size());
  PackedTextInto(p, bit, c.CallSign.c.data(), c.CallSign.size());
  PackedTextInto(p, bit, c.Prov.c.data(), c.Prov.size());
  PackedTextInto(p, bit, c.Country.c.data(), c.Country.size());
  PackedTextInto(p, bit, c.Remarks.c.data(), c.Remarks.size());
  if (bit != 0) ++p;
}

Contact StreamReader::File_Get_Contact(std::size_t& p) const {
  Contact c;
  File_Get_Contact(p, c);
  return c;
}

// ---- writer ------------------------------------------------------------------------------

StreamWriter::StreamWriter(std::size_t reserve, int codePage) : cp_(codePage) { Reserve(reserve); }

int StreamWriter::CodePage() const { return cp_ == kSystemCodePage ? Locale::SystemCodePage() : cp_; }

void StreamWriter::Reserve(std::size_t n) {
  if (n > kMaxSize) n = kMaxSize;
  if (buf_.size() < n) buf_.resize(n);
}

uint8_t* StreamWriter::Grow(std::size_t n) {
  if (n > kMaxSize - pos_) Fail("data image larger than a file can hold");
  if (pos_ + n > buf_.size()) {
    std::size_t cap = buf_.size() < 4096 ? 4096 : buf_.size();
    while (cap < pos_ + n) cap = cap > kMaxSize / 2 ? kMaxSize : cap * 2;
    buf_.resize(cap);
  }
  uint8_t* p = buf_.data() + pos_;
  pos_ += n;
  return p;
}

std::vector<uint8_t> StreamWriter::Take() {
  buf_.resize(pos_);
  std::vector<uint8_t> out;
  out.swap(buf_);
  pos_ = 0;
  return out;
}

void StreamWriter::File_Set_Byte(uint8_t v) { *Grow(1) = v; }

void StreamWriter::File_Set_Bytes(std::span<const uint8_t> bytes, long long n) {
  std::size_t count = (n <= 0 || static_cast<unsigned long long>(n) > bytes.size()) ? bytes.size()
                                                                                    : static_cast<std::size_t>(n);
  if (count == 0) return;
  std::memcpy(Grow(count), bytes.data(), count);
}

void StreamWriter::File_Set_Long(int64_t v, int n) {
  if (n < 1 || n > 8) Fail("integer width out of range");
  // Check first, so a refused value leaves nothing half-written.
  int64_t t = v;
  for (int i = 0; i < n; ++i) {
    if (t % 256 < 0) Fail("overflow: a negative value in an unsigned field");
    t /= 256;
  }
  uint8_t* p = Grow(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    p[i] = static_cast<uint8_t>(v % 256);
    v /= 256;
  }
}

void StreamWriter::PatchLong(std::size_t at, int64_t v, int n) {
  if (n < 1 || n > 8 || at > pos_ || static_cast<std::size_t>(n) > pos_ - at) Fail("patch outside the bytes written");
  const std::size_t keep = pos_;
  pos_ = at;
  try {
    File_Set_Long(v, n);
  } catch (...) {
    pos_ = keep;
    throw;
  }
  pos_ = keep;
}

void StreamWriter::File_Set_Double(double v, int k, int n) {
  const double x = v * GetValid_Ddl(k);
  if (!std::isfinite(x) || x > 2147483647.5 || x < -2147483648.5) Fail("overflow: a decimal beyond 32 bits");
  const int64_t r = RoundHalfEven(x);
  if (r > std::numeric_limits<int32_t>::max() || r < std::numeric_limits<int32_t>::min())
    Fail("overflow: a decimal beyond 32 bits");
  File_Set_Long(r, n);
}

void StreamWriter::File_Set_Int(int32_t v, int n) {
  if (v < 0) Fail("overflow: a negative value in an unsigned field");
  if (n == 2) {
    if (v > 0xFFFF) Fail("overflow: a value beyond 16 bits");
    uint8_t* p = Grow(2);
    p[0] = static_cast<uint8_t>(v % 256);
    p[1] = static_cast<uint8_t>(v / 256);
    return;
  }
  const std::size_t adv = n < 1 ? 1 : static_cast<std::size_t>(n);
  uint8_t* p = Grow(adv);
  p[0] = static_cast<uint8_t>(v % 256);
  for (std::size_t i = 1; i < adv; ++i) p[i] = 0;
}

void StreamWriter::File_Set_Word(int16_t v, int n) {
  const std::size_t adv = n < 2 ? 2 : static_cast<std::size_t>(n);
  uint8_t* p = Grow(adv);
  const uint16_t u = static_cast<uint16_t>(v);
  p[0] = static_cast<uint8_t>(u);
  p[1] = static_cast<uint8_t>(u >> 8);
  for (std::size_t i = 2; i < adv; ++i) p[i] = 0;
}

void StreamWriter::File_Set_Byte_Data_Str(std::u16string_view text, int n, int m) {
  std::u16string_view t = ModShowFreFun::RTrimNulView(text);
  std::string conv;
  std::span<const uint8_t> bytes;
  // ASCII: one byte per character, converted in place below without allocation.
  const bool ascii = AllAscii(t);
  std::size_t count = t.size();
  if (!ascii) {
    conv = CodePage::FromU16(t, CodePage());
    bytes = std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(conv.data()), conv.size());
    count = conv.size();
  }
  auto put = [&](uint8_t* dst, std::size_t k) {
    if (ascii)
      for (std::size_t i = 0; i < k; ++i) dst[i] = static_cast<uint8_t>(t[i]);
    else if (k)
      std::memcpy(dst, bytes.data(), k);
  };
  auto cut = [&](std::size_t limit) -> std::size_t {
    if (count <= limit) return count;
    if (ascii) return limit;
    return CodePage::CharBoundary(bytes, limit, CodePage());
  };

  if (n > 0) {
    const std::size_t w = static_cast<std::size_t>(n);
    const std::size_t k = cut(w);
    uint8_t* p = Grow(w);
    put(p, k);
    std::memset(p + k, 0, w - k);
    return;
  }
  if (m > 0) {
    const std::size_t w = static_cast<std::size_t>(m);
    if (count < w) {
      uint8_t* p = Grow(count + 1);
      put(p, count);
      p[count] = 0;
      return;
    }
    const std::size_t k = cut(w);
    // A whole m bytes without an end byte; a character cut short leaves an end byte instead.
    uint8_t* p = Grow(k < w ? k + 1 : w);
    put(p, k);
    if (k < w) p[k] = 0;
    return;
  }
  UI::MsgBox("File_Set_Byte_Data_Str Error");
  uint8_t* p = Grow(count + 1);
  put(p, count);
  p[count] = 0;
}

}  // namespace Mod_FileVersionFun
