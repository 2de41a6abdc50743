#pragma once
// Readers of the value forms that the standard tree of the sibling-model import carries,
// and the number text its builders write. Locale-free ("." always), without allocation.
//
// A number text may have blanks around it, a sign, a fraction after the point and an
// exponent ("  -1.25e2 "); anything else (the empty text, letters, "inf", hexadecimal) is no
// number. Whole-number forms round to the nearest whole number, halves to the even
// neighbour, and then check their range. Every reader gives nullopt for a text that is not a
// number or a value outside its form.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace NumFmt {

// The value of a number text in the forms' grammar.
std::optional<double> ReadNumber(std::string_view text);
std::optional<double> ReadNumber(std::u16string_view text);

// B: 0 .. 255.
std::optional<uint8_t> ReadFormB(std::u16string_view text);
// I: -32,768 .. 32,767.
std::optional<int16_t> ReadFormI(std::u16string_view text);
// L and N (an entry's index): the signed 32-bit range.
std::optional<int32_t> ReadFormL(std::u16string_view text);
inline std::optional<int32_t> ReadFormN(std::u16string_view text) { return ReadFormL(text); }
// S: a number that single precision holds (finite after the conversion).
std::optional<float> ReadFormS(std::u16string_view text);
// The same range check, the value kept in double precision (fields held as doubles).
std::optional<double> ReadFormSAsDouble(std::u16string_view text);
// D: a finite double.
std::optional<double> ReadFormD(std::u16string_view text);
// Tn: the text as it stands, left-aligned in n characters at dest: cut after n characters or
// filled up with blanks. Never fails.
void ReadFormT(std::u16string_view text, char16_t* dest, std::size_t n);

// The general number text of a value with at most `digits` significant digits (7 for a
// single, 15 for a double), no trailing zeros, an exponent only where the plain form would be
// long ("145.5", "-0.25", "1e-05"). Writes into out and returns the characters written (at
// most 32).
std::size_t FormatGeneral(double value, int digits, char (&out)[32]);

}  // namespace NumFmt
