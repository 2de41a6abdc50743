/*
 * Converts between doubles and text and narrows doubles to whole numbers, keeping no state of its
 * own. Output starts in Decimal15, which reduces a value to 15 digits and a point position; Format
 * and General then round, pad and place the point on that digit text. Input is first scanned by
 * hand and then valued by DecimalValue: ParseNumber demands that the whole text fits, while Val
 * takes the longest leading part. The whole-number conversions share RoundHalfEven and check the
 * range only after rounding.
 */
#include "platform/numfmt.h"

#include <cctype>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace NumFmt {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Decimal digits of |v| with 15 significant digits: digits and the position of the decimal
// point (number of digits before it, may be <= 0 or > size).
void Decimal15(double v, std::string& digits, int& pointPos) {
  // Precision 14 gives one digit before the point and 14 after it, so digits always has 15
  // characters for a finite value: 145.5 is written 1.45500000000000e+02, giving "145500000000000"
  // and pointPos 3. For 0.05 the exponent is -2 and pointPos is -1.
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
  // d.ddddddddddddddde+XX
  digits.clear();
  const char* p = buf;
  for (; p != res.ptr && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits.push_back(*p);
  int exp = 0;
  if (p != res.ptr) {
    ++p;
    // from_chars accepts a '-' but no '+', so the plus sign of the exponent has to be skipped.
    if (p != res.ptr && *p == '+') ++p;
    std::from_chars(p, res.ptr, exp);
  }
  pointPos = exp + 1;
}

// The value of a decimal number text already checked to be one ([sign] digits [. digits]
// [exponent]); from_chars never looks at the locale's decimal point, and takes no '+'.
double DecimalValue(std::string_view s) {
  bool neg = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    neg = s[0] == '-';
    s.remove_prefix(1);
  }
  double v = 0;
  const auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  // from_chars leaves v untouched when the value does not fit, so it is set here. "1e400" becomes
  // infinity, which ParseNumber turns into nullopt and Val into 0.
  if (res.ec == std::errc::result_out_of_range) {
    // Too small underflows to 0; too large is infinite (refused by the callers).
    bool tiny = false;
    const std::size_t e = s.find_first_of("eE");
    if (e != std::string_view::npos) tiny = s.substr(e + 1, 1) == "-";
    v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  } else if (res.ec != std::errc()) {
    // Reached when there are no mantissa digits, as when Val passes on "e5".
    v = 0;
  }
  return neg ? -v : v;
}

}  // namespace

// nearbyint follows the thread's current rounding mode, so the mode is set for the call and put
// back afterwards. 2.5 gives 2 and 3.5 gives 4.
double RoundHalfEven(double v) {
  int old = std::fegetround();
  std::fesetround(FE_TONEAREST);
  double r = std::nearbyint(v);
  std::fesetround(old);
  return r;
}

double RoundHalfAway(double v) { return std::round(v); }

std::optional<int16_t> CInt(double v) {
  // NaN must be caught here: both range comparisons below are false for it, and it would reach the
  // cast.
  if (!std::isfinite(v)) return std::nullopt;
  double r = RoundHalfEven(v);
  // The range is tested on the rounded value: 32767.4 becomes 32767 and fits, 32767.5 becomes
  // 32768 and is refused.
  if (r < -32768.0 || r > 32767.0) return std::nullopt;
  return static_cast<int16_t>(r);
}

std::optional<int32_t> CLng(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  double r = RoundHalfEven(v);
  if (r < -2147483648.0 || r > 2147483647.0) return std::nullopt;
  return static_cast<int32_t>(r);
}

std::optional<uint8_t> CByte(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  double r = RoundHalfEven(v);
  // -0.5 rounds to negative zero, which is not below 0.0, and gives 0; 255.5 rounds to 256 and is
  // refused.
  if (r < 0.0 || r > 255.0) return std::nullopt;
  return static_cast<uint8_t>(r);
}

// Works on decimal digits, not on the binary value, so halves are judged on the 15-digit text.
// With "#0.00", 145.456 has point 3 and keep 5: "14545" is kept, the next digit 6 rounds it up to
// "14546", and the result is "145.46".
std::string Format(double value, std::string_view pattern) {
  if (!std::isfinite(value)) return "0";
  std::size_t dot = pattern.find('.');
  std::string_view intPat = pattern.substr(0, dot);
  std::string_view fracPat = dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1);
  int minInt = 0;
  for (char c : intPat) minInt += c == '0';
  int minFrac = 0, maxFrac = 0;
  for (char c : fracPat) {
    if (c == '0') { ++minFrac; ++maxFrac; }
    else if (c == '#') ++maxFrac;
  }

  std::string digits;
  int point = 0;
  bool neg = value < 0;
  // Zero has no leading digit to scale by, so it gets the digit text "0" with the point after it.
  if (value == 0) {
    digits = "0";
    point = 1;
  } else {
    Decimal15(value, digits, point);
  }
  // Keep maxFrac digits after the point, rounding half away from zero.
  int keep = point + maxFrac;  // number of digits kept from the front
  std::string intDigits, fracDigits;
  // The first significant digit lies more than one place beyond the last one shown, so the value
  // cannot round up: 0.04 under "0" has point -1 and keep -1. With keep 0, as for 0.5 under "0",
  // the first digit still decides.
  if (keep < 0) {
    digits = "0";
    point = 1;
  } else {
    // Must be read before the resize below cuts that digit off.
    bool up = keep < static_cast<int>(digits.size()) && digits[keep] >= '5';
    if (keep < static_cast<int>(digits.size())) digits.resize(keep);
    // Pad to the point.
    if (static_cast<int>(digits.size()) < keep) digits.append(keep - digits.size(), '0');
    if (up) {
      int i = static_cast<int>(digits.size()) - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      // When all kept digits were nines, or none were kept, a new leading 1 moves the point: 9.96
      // under "#0.0" keeps "99", which becomes "100" with point 2, so "10.0".
      if (i >= 0) digits[i]++;
      else { digits.insert(digits.begin(), '1'); ++point; }
    }
  }
  if (point > 0) {
    if (static_cast<int>(digits.size()) < point) digits.append(point - digits.size(), '0');
    intDigits = digits.substr(0, point);
    fracDigits = digits.substr(point);
  } else {
    intDigits = "";
    fracDigits = std::string(-point, '0') + digits;
  }
  // Strip leading zeros, then pad to minInt.
  std::size_t nz = intDigits.find_first_not_of('0');
  // An integer part of zero becomes empty here and only the pattern's '0' places bring it back, so
  // 0 under "#" gives the empty text.
  intDigits = nz == std::string::npos ? "" : intDigits.substr(nz);
  if (static_cast<int>(intDigits.size()) < minInt) intDigits.insert(0, minInt - intDigits.size(), '0');
  if (static_cast<int>(fracDigits.size()) > maxFrac) fracDigits.resize(maxFrac);
  while (static_cast<int>(fracDigits.size()) > minFrac && fracDigits.back() == '0') fracDigits.pop_back();
  if (static_cast<int>(fracDigits.size()) < minFrac) fracDigits.append(minFrac - fracDigits.size(), '0');

  // Decided on the finished digits, so -0.004 under "#0.00" gives "0.00" without a sign.
  bool allZero = intDigits.find_first_not_of('0') == std::string::npos &&
                 fracDigits.find_first_not_of('0') == std::string::npos;
  std::string out;
  if (neg && !allZero) out.push_back('-');
  out += intDigits;
  // If the pattern has only '#' after its point, the point stays even without a fraction: 5 under
  // "0.#" gives "5.".
  if (dot != std::string_view::npos && (!fracDigits.empty())) out += "." + fracDigits;
  else if (dot != std::string_view::npos && maxFrac > 0 && minFrac == 0 && fracDigits.empty()) out += ".";
  return out;
}

std::optional<double> ParseNumber(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  s = s.substr(b, e - b);
  if (s.empty()) return std::nullopt;
  // A bare "&H" fails the length test, falls to the decimal scan and is refused there for want of
  // digits.
  if (s.size() > 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
    int base = (s[1] == 'H' || s[1] == 'h') ? 16 : 8;
    long long v = 0;
    for (std::size_t i = 2; i < s.size(); ++i) {
      int d;
      char c = s[i];
      if (c >= '0' && c <= '9') d = c - '0';
      else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
      else return std::nullopt;
      // Only matters for octal, where 8 and 9 pass the digit test above.
      if (d >= base) return std::nullopt;
      v = v * base + d;
      // Checked after each digit, so v stays far below the long long limit however long the text
      // is.
      if (v > 0xFFFFFFFFLL) return std::nullopt;
    }
    return static_cast<double>(v);
  }
  std::size_t i = 0;
  if (s[i] == '+' || s[i] == '-') ++i;
  std::size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; ++digits; }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; ++digits; }
  }
  // Digits on either side of the point suffice: ".5" and "5." pass, "." and "-" do not.
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    std::size_t ed = 0;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') { ++j; ++ed; }
    if (ed == 0) return std::nullopt;
    i = j;
  }
  // Leftover characters refuse the whole text, so "12abc" and "1 2" are no numbers here, whereas
  // Val reads both as 12.
  if (i != s.size()) return std::nullopt;
  const double v = DecimalValue(s);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

bool IsNumeric(std::string_view text) { return ParseNumber(text).has_value(); }

// Blanks and line ends are removed everywhere, not just at the front, before the scan: "1 2 3"
// gives 123.
double Val(std::string_view text) {
  std::string s;
  for (char c : text)
    if (!IsBlank(c) && c != '\r' && c != '\n') s.push_back(c);
  if (s.size() > 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h')) {
    long long v = 0;
    for (std::size_t i = 2; i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i])); ++i) {
      char c = s[i];
      v = v * 16 + (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
      if (v > 0xFFFFFFFFLL) break;
    }
    return static_cast<double>(v);
  }
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    std::size_t k = j;
    while (k < s.size() && s[k] >= '0' && s[k] <= '9') ++k;
    // The exponent counts only if it has a digit; "12e" and "12e+" leave i after the 12.
    if (k > j) i = k;
  }
  std::string num = s.substr(0, i);
  if (num.empty() || num == "+" || num == "-" || num == "." || num == "+." || num == "-.") return 0;
  const double v = DecimalValue(num);
  return std::isfinite(v) ? v : 0;
}

// from_chars skips no blanks, hence the loop. It stops at the first character that is no
// hexadecimal digit and knows no "0x" prefix: "419" gives 1049, "0x419" gives 0.
long HexValue(std::string_view text) {
  std::size_t b = 0;
  while (b < text.size() && IsBlank(text[b])) ++b;
  text.remove_prefix(b);
  long v = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), v, 16);
  return res.ec == std::errc() ? v : 0;
}

std::string Str(long long v) { return std::to_string(v); }

std::string General(double v) {
  if (!std::isfinite(v) || v == 0) return "0";
  std::string digits;
  int point = 0;
  Decimal15(v, digits, point);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = v < 0 ? "-" : "";
  // point is the decimal exponent plus one, so 0.0001 (point -3) stays plain and 0.00001 (point
  // -4) becomes "1E-05"; 1E+15 has point 16.
  if (point <= -4 || point > 15) {
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    const int exp = point - 1;
    // Room for any int exponent, though a double's never passes three digits.
    char buf[16];
    std::snprintf(buf, sizeof buf, "E%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
    return out + buf;
  }
  if (point <= 0) return out + "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  // Zeros stripped above are put back where they hold places: 1200 is down to "12" with point 4
  // and regains two.
  if (static_cast<int>(digits.size()) <= point) return out + digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
  return out + digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
}

}  // namespace NumFmt
