// The number parsers under a comma-decimal LC_NUMERIC, as the desktop program runs once its
// toolkit has taken the user's locale: "145.5" must stay 145.5.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "platform/numfmt.h"

namespace {

// Switches LC_NUMERIC to a locale whose decimal point is ',' for the life of the object and
// puts the previous one back. Looks for an installed one first, then for the one the build
// generated.
class CommaDecimalNumeric {
 public:
  CommaDecimalNumeric() {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    old_ = old ? old : "C";
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "ru_RU.UTF-8", "fr_FR.UTF-8", "de_DE"})
      if (TrySet(name)) return;
#ifdef HV_TEST_LOCALE_DIR
    const char* oldPath = std::getenv("LOCPATH");
    ::setenv("LOCPATH", HV_TEST_LOCALE_DIR, 1);
    if (TrySet("de_DE.UTF-8")) return;
    if (oldPath) ::setenv("LOCPATH", oldPath, 1);
    else ::unsetenv("LOCPATH");
#endif
  }
  ~CommaDecimalNumeric() { std::setlocale(LC_NUMERIC, old_.c_str()); }
  bool active() const { return active_; }

 private:
  bool TrySet(const char* name) {
    if (!std::setlocale(LC_NUMERIC, name)) return false;
    const std::lconv* lc = std::localeconv();
    if (lc && std::string(lc->decimal_point) == ",") return active_ = true;
    std::setlocale(LC_NUMERIC, old_.c_str());
    return false;
  }
  std::string old_;
  bool active_ = false;
};

}  // namespace

TEST(NumFmtLocale, ParsesAndFormatsWithPointUnderCommaDecimalLocale) {
  CommaDecimalNumeric comma;
  if (!comma.active())
    GTEST_SKIP() << "no comma-decimal locale installed, and localedef could not generate de_DE.UTF-8";
  // The C library itself now reads "145.5" as 145: the parsers must not.
  ASSERT_EQ(std::strtod("145.5", nullptr), 145.0);

  struct Case { const char* text; double value; };
  const Case numbers[] = {
      {"145.5", 145.5}, {"-0.25", -0.25}, {" 438.12500 ", 438.125}, {".5", 0.5}, {"1.5e3", 1500}, {"+7.", 7},
  };
  for (const Case& c : numbers) {
    ASSERT_TRUE(NumFmt::ParseNumber(c.text).has_value()) << c.text;
    EXPECT_DOUBLE_EQ(*NumFmt::ParseNumber(c.text), c.value) << c.text;
    EXPECT_DOUBLE_EQ(NumFmt::Val(c.text), c.value) << c.text;
  }
  // A comma is no decimal point for the program either.
  EXPECT_FALSE(NumFmt::IsNumeric("145,5"));
  EXPECT_DOUBLE_EQ(NumFmt::Val("145,5"), 145);
  EXPECT_DOUBLE_EQ(NumFmt::Val("12.75MHz"), 12.75);

  EXPECT_EQ(NumFmt::Format(145.5, "#0.00000"), "145.50000");
  EXPECT_EQ(NumFmt::Format(0.125, "#0.00"), "0.13");
  EXPECT_EQ(NumFmt::General(-0.5), "-0.5");
  EXPECT_EQ(NumFmt::HexValue("419"), 0x419);
}
