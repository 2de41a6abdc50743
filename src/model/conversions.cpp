#include "model/conversions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <utility>
#include <vector>

#include "model/lang.h"
#include "model/model_identity.h"
#include "platform/codepage.h"
#include "platform/locale.h"
#include "platform/numfmt.h"
#include "platform/utf.h"

namespace ModShowFreFun {

namespace {

// Trailing blanks off, then cut at the first zero character. A zero is no blank, so the
// text before the first zero is the result whenever there is one: the short forward look
// finds it without walking the padding.
template <class View>
View RTrimNulT(View s) {
  const std::size_t z = s.find(typename View::value_type(0));
  if (z != View::npos) return s.substr(0, z);
  std::size_t e = s.size();
  while (e > 0 && s[e - 1] == ' ') --e;
  return s.substr(0, e);
}

template <class View>
View TrimNulT(View s) {
  std::size_t b = 0;
  while (b < s.size() && s[b] == ' ') ++b;
  return RTrimNulT(s.substr(b));
}

std::span<const uint8_t> AsBytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Reads the text bytes of a field: up to the first 0x00 or 0xFF, at most `width` bytes
// and never beyond the span. `full` tells whether all `width` bytes were text.
std::string ReadFieldText(std::span<const uint8_t> bytes, int width, std::size_t& n, bool& full) {
  const std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 0;
  const std::size_t limit = std::min(w, bytes.size());
  n = 0;
  while (n < limit && bytes[n] != 0x00 && bytes[n] != 0xFF) ++n;
  full = n == w;
  std::string s = CodePage::ToUtf8(bytes.first(n), ImageCodePage());
  // A field with zero bytes after its text keeps trailing blanks (the cleaner only trims
  // blanks at the very end of the field); a field filled to its width loses them.
  if (full) s = std::string(RTrimNulT(std::string_view(s)));
  s.push_back('\0');
  return s;
}

// Writes the longest whole-character prefix of `bytes` that fits into `room` bytes.
std::size_t CopyWhole(const std::string& bytes, std::span<uint8_t> dest, std::size_t room, int cp) {
  std::size_t k = CodePage::CharBoundary(AsBytes(bytes), room, cp);
  std::copy_n(reinterpret_cast<const uint8_t*>(bytes.data()), k, dest.begin());
  return k;
}

// Writes the text into the first `width` bytes of the field (never beyond it) in the image
// code page, cut at a whole character, then 0x00 bytes.
void WriteField(std::span<uint8_t> field, std::u16string_view text, int width) {
  if (width <= 0) return;
  const std::size_t w = std::min(static_cast<std::size_t>(width), field.size());
  const int cp = CodePage::IsAscii(text) ? 0 : ImageCodePage();
  const std::size_t k = CodePage::PutFixed(text, field.first(w), cp);
  std::fill(field.begin() + k, field.begin() + w, uint8_t{0});
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

std::optional<double> BcdToValue(std::span<const uint8_t> bytes, std::size_t count, double divisor) {
  if (bytes.size() < count) return std::nullopt;
  double v = 0;
  for (std::size_t i = 0; i < count; ++i) {
    int hi = bytes[i] >> 4, lo = bytes[i] & 0x0F;
    if (hi > 9 || lo > 9) return std::nullopt;
    v = v * 100 + hi * 10 + lo;
  }
  return v / divisor;
}

void SetBcdClamped(std::span<uint8_t> dest, double units, int digits, const char* pattern) {
  const double top = std::pow(10.0, digits) - 1;
  if (!std::isfinite(units) || units < 0) units = 0;
  if (units > top) units = top;
  SetBcdBytes(dest, NumFmt::Format(units, pattern));
}

// The warning names the ranges that would have been accepted on its second line, so that
// the user need not look up the radio's bands: "136 - 174 MHz, 400 - 480 MHz". Bands
// without limits (absent, or transmit switched off) are left out.
Notice RangeWarning(std::span<const double> lows, std::span<const double> highs) {
  std::vector<std::pair<double, double>> ranges;
  for (std::size_t i = 0; i < lows.size() && i < highs.size(); ++i)
    if (lows[i] != 0 || highs[i] != 0) ranges.emplace_back(lows[i], highs[i]);
  std::sort(ranges.begin(), ranges.end());
  ranges.erase(std::unique(ranges.begin(), ranges.end()), ranges.end());
  std::string accepted;
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    if (i > 0) accepted += ", ";
    accepted += NumFmt::General(ranges[i].first) + " - " + NumFmt::General(ranges[i].second) + " MHz";
  }
  return Notice{.text = 2001, .detail = accepted, .icon = UI::Icon::Warning, .lineBreak = "\n"};
}

Notice RangeWarning(double low, double high) {
  return RangeWarning(std::span<const double>(&low, 1), std::span<const double>(&high, 1));
}

}  // namespace

// ---- code pages ----------------------------------------------------------------------

int SystemCodePage() {
  return Locale::CodePageOfLCID(static_cast<int>(NumFmt::HexValue(ModMain::SysLCID)));
}

int ImageCodePage() {
  const std::string& lcid = ModMain::SysLCID;
  if (lcid != "404" && lcid != "804" && ModMain::WinMajorVer < 6) return SystemCodePage();
  if (lcid == "407") return SystemCodePage();
  if (lcid != "419") return 936;
  return SystemCodePage();
}

// ---- cleaning ------------------------------------------------------------------------

std::string_view RTrimNulView(std::string_view text) { return RTrimNulT(text); }
std::u16string_view RTrimNulView(std::u16string_view text) { return RTrimNulT(text); }
std::string RTrimNul(std::string_view text) { return std::string(RTrimNulT(text)); }
std::u16string RTrimNul(std::u16string_view text) { return std::u16string(RTrimNulT(text)); }

bool DecimalDigits(std::u16string_view text, int num) {
  const std::u16string_view t = RTrimNulView(text);
  const std::size_t n = std::min<std::size_t>(t.size(), num < 0 ? 0 : static_cast<std::size_t>(num));
  for (std::size_t i = 0; i < n; ++i)
    if (t[i] < u'0' || t[i] > u'9') return false;
  return true;
}

std::string_view TrimNulView(std::string_view text) { return TrimNulT(text); }
std::u16string_view TrimNulView(std::u16string_view text) { return TrimNulT(text); }
std::string TrimNul(std::string_view text) { return std::string(TrimNulT(text)); }
std::u16string TrimNul(std::u16string_view text) { return std::u16string(TrimNulT(text)); }

// ---- image texts ---------------------------------------------------------------------

std::string GetStrFromBytes(std::span<const uint8_t> field, int width) {
  std::size_t n;
  bool full;
  return ReadFieldText(field, width, n, full);
}

void SetBytesByStr(std::span<uint8_t> field, std::string_view text, int width) {
  WriteField(field, Utf::ToU16(text), width);
}

void SetBytesByStr(std::span<uint8_t> field, std::u16string_view text, int width) { WriteField(field, text, width); }

int GetVarStrFromBytes(std::string& text, std::span<const uint8_t> bytes, int maxWidth) {
  std::size_t n;
  bool full;
  text = ReadFieldText(bytes, maxWidth, n, full);
  if (maxWidth <= 0) return 0;
  const std::size_t limit = std::min(static_cast<std::size_t>(maxWidth), bytes.size());
  if (n < limit) return static_cast<int>(n + 1);  // the end mark is consumed too
  return static_cast<int>(limit);
}

int SetBytesByVarStr(std::span<uint8_t> dest, std::string_view text, int maxWidth) {
  if (maxWidth <= 0 || text.empty()) return 0;
  const int cp = ImageCodePage();
  const std::string bytes = CodePage::FromUtf8(text, cp);
  const std::size_t room = std::min(static_cast<std::size_t>(maxWidth), dest.size());
  return static_cast<int>(CopyWhole(bytes, dest, room, cp));
}

// ---- BCD frequencies -----------------------------------------------------------------

std::string FreToBcdStr(double fre) {
  return NumFmt::Format(NumFmt::RoundHalfEven(fre * 100000.0), "00000000");
}

std::string AmFreToBcdStr(double fre) { return FreToBcdStr(fre); }

std::string FmFreToBcdStr(double fre) {
  return NumFmt::Format(NumFmt::RoundHalfEven(fre * 100.0), "000000");
}

void SetBcdBytes(std::span<uint8_t> dest, std::string_view digits) {
  const std::size_t count = std::min(digits.size() / 2, dest.size());
  for (std::size_t i = 0; i < count; ++i)
    dest[i] = static_cast<uint8_t>(HexDigit(digits[2 * i]) * 16 + HexDigit(digits[2 * i + 1]));
}

std::string GetBcdText(std::span<const uint8_t> bytes) {
  std::string s;
  s.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) s += ModPubFun::ByteHex2(b);
  return s;
}

std::optional<double> BcdBytesToFre(std::span<const uint8_t> bytes) { return BcdToValue(bytes, 4, 100000.0); }

std::optional<double> FmBcdBytesToFre(std::span<const uint8_t> bytes) { return BcdToValue(bytes, 3, 100.0); }

void SetBcdByFre(std::span<uint8_t> dest, double fre) {
  SetBcdClamped(dest, NumFmt::RoundHalfEven(fre * 100000.0), 8, "00000000");
}

void SetBcdByFmFre(std::span<uint8_t> dest, double fre) {
  SetBcdClamped(dest, NumFmt::RoundHalfEven(fre * 100.0), 6, "000000");
}

int GetIntFromBytes(uint8_t low, uint8_t high, int def) {
  if (high & 0x80) return def;
  return high * 256 + low;
}

// ---- frequency rules -----------------------------------------------------------------

bool IsFreInRange(double low, double high, double fre) { return low <= fre && fre <= high; }

double GetNearestFre(std::span<const double> values, double fre) {
  if (values.empty()) return 0.0;
  double best = 999.0;
  std::size_t index = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    double d = std::fabs(values[i] - fre);
    if (d < best) {
      best = d;
      index = i;
    }
  }
  return values[index];
}

double RoundFre50Hz(double fre) {
  const double n = NumFmt::RoundHalfEven(fre * 100000.0);
  if (!std::isfinite(n)) return fre;
  const long long r = static_cast<long long>(std::fmod(n, 100000.0)) % 5;
  // From the value in 10 Hz steps: a step taken from the unrounded value would leave a value
  // such as 148.881665 between two steps again (148.881655, shown as 148.88166), and one kept
  // unrounded would show as the step above it (140.178605 as 140.17861).
  if (r == 1 || r == 2) return (n - static_cast<double>(r)) / 100000.0;
  if (r == 3 || r == 4) return (n + static_cast<double>(5 - r)) / 100000.0;
  return r == 0 ? n / 100000.0 : fre;
}

double CheckChFre(double fre, double old, int rxFlag, Notices& notes) {
  const auto& low = rxFlag != 0 ? ModMain::RxFreLow : ModMain::TxFreLow;
  const auto& high = rxFlag != 0 ? ModMain::RxFreHigh : ModMain::TxFreHigh;
  for (int b = 0; b < ModMain::BandCount; ++b)
    if (IsFreInRange(low[b], high[b], fre)) return RoundFre50Hz(fre);
  notes.push_back(RangeWarning(low, high));
  if (old != 0) return old;
  const double limits[6] = {low[0], high[0], low[1], high[1], low[2], high[2]};
  return GetNearestFre(limits, fre);
}

std::string CheckChFreText(std::string_view text, double old, int rxFlag, Notices& notes) {
  if (auto v = NumFmt::ParseNumber(text)) return NumFmt::Format(CheckChFre(*v, old, rxFlag, notes), "#0.00000");
  if (rxFlag != 0) return NumFmt::Format(old, "#0.00000");
  return NumFmt::Format(ModMain::TxFreLow[0], "#0.00000");
}

namespace {
// A frequency kept within its band: outside it, the nearer end of the band and the warning that
// names the band.
double LimitToBand(double fre, double low, double high, Notices& notes) {
  if (fre < low || fre > high) notes.push_back(RangeWarning(low, high));
  return fre < low ? low : fre > high ? high : fre;
}
}  // namespace

double LimitFmFre(double fre, Notices& notes) { return LimitToBand(fre, ModMain::FmFreLow, ModMain::FmFreHigh, notes); }

double LimitAmFre(double fre, Notices& notes) { return LimitToBand(fre, ModMain::AmFreLow, ModMain::AmFreHigh, notes); }

std::string GetFmFreText(std::string_view text, Notices& notes) {
  if (auto v = NumFmt::ParseNumber(text)) return NumFmt::Format(LimitFmFre(*v, notes), "#0.00");
  return {};
}

std::string GetAmFreText(std::string_view text, Notices& notes) {
  if (auto v = NumFmt::ParseNumber(text)) return NumFmt::Format(LimitAmFre(*v, notes), "#0.00000");
  return {};
}

int Floor10(int n) { return n / 10 * 10; }

std::string GetCorrectFreText(std::string_view text, double old) {
  double v = NumFmt::ParseNumber(text).value_or(old);
  int n;
  if (v > 1270) n = 1270;
  else if (v < -1270) n = -1270;
  else n = NumFmt::CInt(v).value_or(0);  // NaN is the only value left without a 16-bit form
  return NumFmt::Str(Floor10(n));
}

bool IsStrTooLong(std::string_view text, int limit) {
  if (text.empty()) return false;
  return CodePage::ByteCount(text, SystemCodePage()) > static_cast<std::size_t>(std::max(limit, 0));
}

}  // namespace ModShowFreFun

namespace ModPubFun {

std::string LeftByteStr(std::string_view text, int n) {
  if (text.empty() || n <= 0) return {};
  const int cp = ModShowFreFun::SystemCodePage();
  const std::string bytes = CodePage::FromUtf8(text, cp);
  std::span<const uint8_t> b(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  // Cut at a whole character: half of a double-byte character would come back as "?".
  const std::size_t k = CodePage::CharBoundary(b, static_cast<std::size_t>(n), cp);
  return CodePage::ToUtf8(b.first(k), cp);
}

// ---- list references -----------------------------------------------------------------

void SetBytesByIndex32(std::span<uint8_t> dest, int32_t index, int32_t count) {
  if (dest.size() < 4) return;
  if (index <= 0 || index > count) {
    std::fill_n(dest.begin(), 4, uint8_t{0xFF});
    return;
  }
  const uint32_t v = static_cast<uint32_t>(index - 1);
  dest[0] = static_cast<uint8_t>(v & 0xFF);
  dest[1] = static_cast<uint8_t>((v >> 8) & 0xFF);
  dest[2] = static_cast<uint8_t>((v >> 16) & 0xFF);
  dest[3] = static_cast<uint8_t>((v >> 24) & 0x7F);
}

int32_t IndexToDataWord(int index, int32_t noneValue) {
  if (index <= 0) return noneValue;
  return std::min<int32_t>(index - 1, noneValue);
}

int DataWordToIndex(int32_t value, int highest) {
  if (value > highest) return 0;
  return value + 1;
}

uint8_t IndexToDataByte(int index, int count) {
  if (index <= 0 || index > count || index > 255) return 255;
  return static_cast<uint8_t>(index - 1);
}

int DataByteToIndex(uint8_t value, int highest) {
  if (value > highest) return 0;
  return value + 1;
}

int DataLongToIndex(int32_t value, int32_t highest) {
  if (value < 0 || value > highest) return 0;
  return value + 1;
}

uint8_t GetLowByte(int value) { return static_cast<uint8_t>(static_cast<unsigned>(value) & 0xFF); }

int ByteToSigned(uint8_t b) { return b >= 0x80 ? b - 256 : b; }

// ---- hexadecimal ---------------------------------------------------------------------

namespace {
std::string PadHex(std::string hex, int width) {
  if (width <= 0) return {};
  const std::size_t w = static_cast<std::size_t>(width);
  if (hex.size() < w) hex.insert(0, w - hex.size(), '0');
  else if (hex.size() > w) hex.erase(0, hex.size() - w);
  return hex;
}
}  // namespace

std::string HexPad(int32_t value, int width) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", static_cast<uint32_t>(value));
  return PadHex(buf, width);
}

std::string HexPadDbl(double value, int width) {
  double r = NumFmt::RoundHalfEven(value);
  if (!std::isfinite(r)) r = 0;
  r = std::clamp(r, -9.2e18, 9.2e18);
  const long long v = static_cast<long long>(r);
  char buf[32];
  if (v < 0) std::snprintf(buf, sizeof buf, "%X", static_cast<uint32_t>(v));
  else std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(v));
  return PadHex(buf, width);
}

std::string ByteHex2(uint8_t b) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string{kDigits[b >> 4], kDigits[b & 0x0F]};
}

// ---- flags and codes -----------------------------------------------------------------

uint8_t CheckToData(int value) { return value != 0 ? 1 : 0; }

bool DataToCheck(int flag) { return flag > 0; }

namespace {
// The DTMF digits * and # are stored as E and F: the text with every a made forA and every b
// made forB, one direction or the other.
std::string SwapDtmfSigns(std::string_view text, char a, char forA, char b, char forB) {
  std::string s(text);
  for (char& c : s) {
    if (c == a) c = forA;
    else if (c == b) c = forB;
  }
  return s;
}
}  // namespace

std::string DtmfDataToShow(std::string_view data) { return SwapDtmfSigns(data, 'E', '*', 'F', '#'); }

std::string DtmfShowToData(std::string_view shown) { return SwapDtmfSigns(shown, '*', 'E', '#', 'F'); }

std::string Compress5Tone(std::string_view code) {
  if (code.empty()) return {};
  const bool keepTail = code.substr(0, 2) == "E1";
  std::string out(1, code[0]);
  for (std::size_t i = 1; i < code.size(); ++i) {
    // i is 0-based here: position i + 1 counted from 1.
    if (keepTail && i + 1 > 8) out += code[i];
    else if (code[i] == out.back()) out += 'E';
    else out += code[i];
  }
  return out;
}

std::string Compress5ToneCode(std::string_view code) { return Compress5Tone(code); }

std::string Expand5Tone(std::string_view code, int n) {
  if (code.empty() || n <= 0) return {};
  std::string out(1, code[0]);
  char last = code[0];
  for (std::size_t i = 1; i < code.size(); ++i) {
    if (code[i] != 'E') {
      out += code[i];
      last = code[i];
    } else {
      out += last;
    }
  }
  const std::size_t k = static_cast<std::size_t>(n);
  return out.size() > k ? out.substr(out.size() - k) : out;
}

bool IsSelfIDCode(std::string_view code, std::string_view ownId) {
  if (ownId.empty()) return false;
  if (code.size() >= 6 && code.substr(code.size() - 6) == "SelfID") return true;
  if (code.size() == 11) {
    std::string_view tail = code.substr(6);
    if (tail == ownId || tail == Compress5Tone(ownId)) return true;
  }
  if (code.size() == 10 && Expand5Tone(code, 5) == ownId) return true;
  return false;
}

std::string GetFileName(std::string_view path) {
  std::size_t p = path.find_last_of("\\/");
  return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

int32_t StrToLongDef(std::string_view text, int32_t def) {
  auto v = NumFmt::ParseNumber(text);
  if (!v) return def;
  return NumFmt::CLng(*v).value_or(def);
}

}  // namespace ModPubFun
