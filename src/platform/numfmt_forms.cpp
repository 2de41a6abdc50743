#include "platform/numfmt_forms.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace NumFmt {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Rounds half to even in the default rounding mode, then checks [lo, hi].
template <class T>
std::optional<T> Whole(std::optional<double> v) {
  if (!v) return std::nullopt;
  const double r = std::nearbyint(*v);
  if (!(r >= static_cast<double>(std::numeric_limits<T>::min()) &&
        r <= static_cast<double>(std::numeric_limits<T>::max())))
    return std::nullopt;
  return static_cast<T>(r);
}

// For a well-formed number text beyond the double range: true when its decimal magnitude
// is below zero (a value too small to hold), false when it is too large.
bool DecimalMagnitudeNegative(std::string_view s) {
  std::size_t i = 0;
  long long magnitude = 0;
  bool seen = false;
  long long before = 0;
  while (i < s.size() && IsDigit(s[i])) {
    if (seen || s[i] != '0') seen = true, ++before;
    ++i;
  }
  if (seen) {
    magnitude = before - 1;
  } else {
    long long zeros = 0;
    if (i < s.size() && s[i] == '.') {
      ++i;
      while (i < s.size() && s[i] == '0') ++i, ++zeros;
    }
    magnitude = -(zeros + 1);
  }
  const std::size_t e = s.find_first_of("eE");
  if (e != std::string_view::npos) {
    std::size_t j = e + 1;
    bool neg = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) neg = s[j++] == '-';
    long long x = 0;
    for (; j < s.size(); ++j) x = std::min<long long>(x * 10 + (s[j] - '0'), 1000000000LL);
    magnitude += neg ? -x : x;
  }
  return magnitude < 0;
}

}  // namespace

std::optional<double> ReadNumber(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // Mantissa: digits, an optional point and digits, at least one digit in all; then an
  // optional exponent with its own sign and at least one digit.
  std::size_t i = 0;
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  double v = 0;
  const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  if (res.ec == std::errc::result_out_of_range) {
    // Too large for a double: no number of any form. Too small: zero.
    if (!DecimalMagnitudeNegative(s)) return std::nullopt;
    v = 0;
  } else if (res.ec != std::errc() || res.ptr != s.data() + s.size()) {
    return std::nullopt;
  }
  if (!std::isfinite(v)) return std::nullopt;
  return negative ? -v : v;
}

std::optional<double> ReadNumber(std::u16string_view text) {
  // Number texts are plain ASCII; blanks around them may be many.
  while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
  char small[64];
  std::string large;
  char* out = small;
  if (text.size() > sizeof small) {
    large.resize(text.size());
    out = large.data();
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] >= 0x80) return std::nullopt;
    out[i] = static_cast<char>(text[i]);
  }
  return ReadNumber(std::string_view(out, text.size()));
}

std::optional<uint8_t> ReadFormB(std::u16string_view text) { return Whole<uint8_t>(ReadNumber(text)); }
std::optional<int16_t> ReadFormI(std::u16string_view text) { return Whole<int16_t>(ReadNumber(text)); }
std::optional<int32_t> ReadFormL(std::u16string_view text) { return Whole<int32_t>(ReadNumber(text)); }

std::optional<double> ReadFormSAsDouble(std::u16string_view text) {
  const std::optional<double> v = ReadNumber(text);
  if (!v || std::fabs(*v) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
  return v;
}

std::optional<float> ReadFormS(std::u16string_view text) {
  const std::optional<double> v = ReadFormSAsDouble(text);
  if (!v) return std::nullopt;
  return static_cast<float>(*v);
}

std::optional<double> ReadFormD(std::u16string_view text) { return ReadNumber(text); }

void ReadFormT(std::u16string_view text, char16_t* dest, std::size_t n) {
  const std::size_t k = text.size() < n ? text.size() : n;
  for (std::size_t i = 0; i < k; ++i) dest[i] = text[i];
  for (std::size_t i = k; i < n; ++i) dest[i] = u' ';
}

std::size_t FormatGeneral(double value, int digits, char (&out)[32]) {
  if (value == 0) value = 0;   // no "-0"
  const auto res = std::to_chars(out, out + sizeof out, value, std::chars_format::general, digits);
  return res.ec == std::errc() ? static_cast<std::size_t>(res.ptr - out) : 0;
}

}  // namespace NumFmt
