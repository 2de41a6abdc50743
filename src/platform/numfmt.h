#pragma once
// Locale-free numbers: "." is always the decimal point, whatever the user's locale. Nothing
// here reads the C locale (the desktop program's toolkit sets LC_NUMERIC from the user's
// environment), so "145.5" is 145.5 under a comma-decimal locale too.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace NumFmt {

// Formats a number with a pattern of the program: "#0.00000", "#0.00", "#0.0", "0000",
// "00000000", "000000", "0", "#", "00". Digits '0' are mandatory, '#' optional; the
// fraction is rounded half away from zero; a negative value gets a leading '-'
// (unless it rounds to zero).
std::string Format(double value, std::string_view pattern);

// Rounds half to even (banker's rounding), as the conversions to whole numbers do.
double RoundHalfEven(double v);
// Rounds half away from zero.
double RoundHalfAway(double v);
// Conversion to a 16-bit / 32-bit whole number with half-to-even rounding; nullopt on overflow.
std::optional<int16_t> CInt(double v);
std::optional<int32_t> CLng(double v);

// Whether a text is a number (leading/trailing blanks allowed, optional sign, digits with an
// optional "." fraction, optional exponent; "&H" hexadecimal). The empty text is not.
bool IsNumeric(std::string_view text);
// The value of a numeric text; nullopt when the text is not a number.
std::optional<double> ParseNumber(std::string_view text);
// The value of the leading number of a text, 0 when there is none (like a BASIC Val):
// blanks are skipped, parsing stops at the first character that does not fit.
double Val(std::string_view text);

// The value of the leading hexadecimal digits of a text (blanks before them skipped), 0 when
// there are none or they do not fit a long.
long HexValue(std::string_view text);

// Decimal text of an integer.
std::string Str(long long v);

// The general text of a number: its shortest decimal form with up to 15 significant digits,
// no trailing zeros and no trailing point ("144.39", "145", "-0.5", "0.0001"); below 0.0001
// and from 1E+15 on in exponent form ("1E-05", "1.5E+15").
std::string General(double v);

}  // namespace NumFmt
