// The value forms of the standard tree: number grammar, rounding half to even, the range of
// each form, texts cut or filled to their width, and the general number text of the builders.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "platform/numfmt_forms.h"

namespace {

using namespace NumFmt;

// Blanks and tabs are allowed around a number but not inside it. A value too small for a double
// reads as 0 (1e-400), while one too large is refused (1e400). "&H10" is refused here although
// NumFmt::ParseNumber reads such hexadecimal texts, and a full-width digit is no digit.
TEST(NumFmtForms, NumberGrammar) {
  struct Case {
    std::u16string text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {u"7", 7},          {u"  7  ", 7},        {u"-12.5", -12.5},   {u"+3", 3},       {u"1.25e2", 125},
      {u"1E-2", 0.01},    {u".5", 0.5},         {u"5.", 5},          {u"\t-0.4 ", -0.4}, {u"1e-400", 0},
      {u"", std::nullopt},   {u"   ", std::nullopt}, {u"abc", std::nullopt}, {u"12a", std::nullopt},
      {u"1 2", std::nullopt}, {u"-", std::nullopt},  {u".", std::nullopt},   {u"1e", std::nullopt},
      {u"inf", std::nullopt}, {u"nan", std::nullopt}, {u"&H10", std::nullopt}, {u"1e400", std::nullopt},
      {u"--1", std::nullopt}, {u"\uff11", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto v = ReadNumber(c.text);
    // Must stop on a mismatch, since the next line dereferences both values.
    ASSERT_EQ(v.has_value(), c.value.has_value()) << std::string(c.text.begin(), c.text.end());
    if (v) { EXPECT_DOUBLE_EQ(*v, *c.value); }
  }
  // A long run of blanks around a number is still a number.
  EXPECT_EQ(ReadNumber(std::u16string(200, u' ') + u"42" + std::u16string(100, u' ')), 42.0);
}

// The order matters at the edges: "-32768.5" lies below the lowest value, but the tie goes to the
// even -32768, which fits. Checking the range first would refuse it, and would let "255.5" through
// to become 256.
TEST(NumFmtForms, WholeFormsRoundHalfToEvenThenCheckTheirRange) {
  EXPECT_EQ(ReadFormI(u"12.5"), 12);
  EXPECT_EQ(ReadFormI(u"13.5"), 14);
  EXPECT_EQ(ReadFormI(u"-0.4"), 0);
  EXPECT_EQ(ReadFormI(u"-2.5"), -2);
  EXPECT_EQ(ReadFormB(u" 7 "), 7);
  EXPECT_EQ(ReadFormB(u"255.4"), 255);
  EXPECT_EQ(ReadFormB(u"255.5"), std::nullopt);   // rounds to 256
  EXPECT_EQ(ReadFormB(u"256"), std::nullopt);
  EXPECT_EQ(ReadFormB(u"-0.5"), 0);                // rounds to 0
  EXPECT_EQ(ReadFormB(u"-1"), std::nullopt);
  EXPECT_EQ(ReadFormI(u"32767"), 32767);
  EXPECT_EQ(ReadFormI(u"-32768"), -32768);
  EXPECT_EQ(ReadFormI(u"40000"), std::nullopt);
  EXPECT_EQ(ReadFormI(u"-32768.5"), -32768);
  EXPECT_EQ(ReadFormI(u"-32769"), std::nullopt);
  EXPECT_EQ(ReadFormL(u"2147483647"), 2147483647);
  // Written as a difference because 2147483648 does not fit an int literal.
  EXPECT_EQ(ReadFormL(u"-2147483648"), -2147483647 - 1);
  EXPECT_EQ(ReadFormL(u"2147483648"), std::nullopt);
  EXPECT_EQ(ReadFormN(u"4.0e3"), 4000);
  // A comma is neither a decimal point nor a digit separator in these forms, so "1,5" is refused
  // and not read as 1 or 15.
  for (const char16_t* bad : {u"", u"x", u"1,5"}) {
    EXPECT_EQ(ReadFormB(bad), std::nullopt);
    EXPECT_EQ(ReadFormI(bad), std::nullopt);
    EXPECT_EQ(ReadFormL(bad), std::nullopt);
    EXPECT_EQ(ReadFormS(bad), std::nullopt);
    EXPECT_EQ(ReadFormD(bad), std::nullopt);
  }
}

TEST(NumFmtForms, RealForms) {
  EXPECT_EQ(ReadFormS(u"145.6125"), 145.6125f);
  EXPECT_EQ(ReadFormSAsDouble(u"145.6125"), 145.6125);   // not rounded to single precision
  // The largest float is about 3.4e38, so 1e39 is out of range here but fits the double form on
  // the next line.
  EXPECT_EQ(ReadFormS(u"1e39"), std::nullopt);
  EXPECT_EQ(ReadFormD(u"1e39"), 1e39);
  EXPECT_EQ(ReadFormD(u"439.41251234567"), 439.41251234567);
}

// The field is filled to exactly 8 characters without an end mark, which is why the strings below
// are built with an explicit length. Leading blanks count as text: "  lead and more" keeps its two
// and is cut after "a".
TEST(NumFmtForms, TextsAreCutOrFilledToTheirWidth) {
  char16_t f[8];
  ReadFormT(u"  lead and more", f, 8);
  EXPECT_EQ(std::u16string(f, 8), u"  lead a");
  ReadFormT(u"abc", f, 8);
  EXPECT_EQ(std::u16string(f, 8), u"abc     ");
  ReadFormT(u"", f, 8);
  EXPECT_EQ(std::u16string(f, 8), u"        ");
}

TEST(NumFmtForms, GeneralNumberTextRoundTrips) {
  char buf[32];
  // FormatGeneral's return value bounds the string, so nothing relies on an end mark in buf.
  auto text = [&](double v, int digits) { return std::string(buf, FormatGeneral(v, digits, buf)); };
  EXPECT_EQ(text(145.5, 7), "145.5");
  EXPECT_EQ(text(-0.25, 15), "-0.25");
  EXPECT_EQ(text(12.0, 15), "12");
  EXPECT_EQ(text(-0.0, 7), "0");
  // The float nearest to 145.6125 is about 145.612503; seven digits hide that error, fifteen would
  // print it.
  EXPECT_EQ(text(static_cast<float>(145.6125), 7), "145.6125");
  // None of these has more than 15 significant digits, so the text loses nothing and must read
  // back as the identical double.
  for (double v : {439.4125, 1e-5, -123456.789012345, 3e20}) {
    const std::string t = text(v, 15);
    EXPECT_EQ(ReadFormD(std::u16string(t.begin(), t.end())), v) << t;
  }
}

}  // namespace
