// The general number text: shortest form, up to 15 significant digits, "." always.
#include <gtest/gtest.h>

#include "platform/numfmt.h"

// The exponent form starts at 0.00001 and at 1e15; 0.0001 and the fifteen-digit 123456789012345
// stay plain. Rounding to 15 digits also drops binary leftovers, so 438.1 - 0.1 prints as 438.
TEST(NumFmtGeneral, ShortestFormWithFifteenDigits) {
  const std::pair<double, const char*> cases[] = {
      {144.39, "144.39"},   {145, "145"},       {0, "0"},           {-0.5, "-0.5"},     {0.0001, "0.0001"},
      {0.00001, "1E-05"},   {1.0 / 3, "0.333333333333333"},         {100000, "100000"}, {1e15, "1E+15"},
      {123456789012345, "123456789012345"}, {144.8, "144.8"}, {438.1 - 0.1, "438"}, {-1.5e16, "-1.5E+16"},
  };
  for (const auto& [v, text] : cases) EXPECT_EQ(NumFmt::General(v), text) << v;
}
