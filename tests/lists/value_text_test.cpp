// Texts of stored values, the hidden lookup lists and the language-text cache.
#include <cmath>
#include <limits>

#include "grid_fixture.h"
#include "lists/value_text.h"

namespace {

using GridTest::T;

// Checks how stored numbers, indices and records become the texts shown in the grids, mostly
// through tables of inputs and expected results that include values just outside the valid range.
// UseChannel fills records in the shared codeplug, which the index lookups then read back. Texts
// that depend on the language are compared with T(id) instead of literals. The cache test changes
// the language and the program folder and puts both back, because lookups depend on that shared
// state.
class ValueTextTest : public GridTest::GridFixture {
 protected:
  // Returns the live record, so a test can clear Valid afterwards and keep the rest filled in. The
  // offset is a plain amount; its direction comes from dup.
  ChannelData& UseChannel(int index, const char* name, double rx, int dup = 0, double offset = 0) {
    ChannelData& ch = Codeplug::CHs(Data)[static_cast<std::size_t>(index)];
    ch.Valid = 1;
    ch.ID = static_cast<int16_t>(index + 1);
    ch.Name.Set(name);
    ch.RX_Fre = rx;
    ch.Dup = static_cast<int16_t>(dup);
    ch.Offset_Fre = offset;
    return ch;
  }
};

TEST_F(ValueTextTest, FrequencyPatterns) {
  struct Case {
    double v;
    const char* fre;
    const char* fm;
  };
  // 145.125 is exact in binary, so it is a true half: 145.13 shows rounding away from zero, where
  // rounding to even would give 145.12.
  const Case cases[] = {
      {0, "0.00000", "0.00"},
      {145.125, "145.12500", "145.13"},
      {145.5, "145.50000", "145.50"},
      {108, "108.00000", "108.00"},
      {87.5, "87.50000", "87.50"},
      {433.000005, "433.00001", "433.00"},  // halves away from zero at the fifth decimal
      {-1.5, "-1.50000", "-1.50"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Mod_Edit::FormatFre(c.v), c.fre) << c.v;
    EXPECT_EQ(Mod_Edit::FormatAmFre(c.v), c.fre) << c.v;
    EXPECT_EQ(Mod_Edit::FormatFmFre(c.v), c.fm) << c.v;
  }
}

TEST_F(ValueTextTest, TransmitFrequencyByDuplexDirection) {
  struct Case {
    int dup;
    const char* tx;
    const char* txVar;
  };
  // Direction 1 adds the offset (145.5 + 0.6 = 146.1) and 2 subtracts it (144.9). For 3 and -1 the
  // two functions part ways: FormatTxFreq falls back to the receive frequency, GetTxFreVar gives
  // zero.
  const Case cases[] = {
      {0, "145.50000", "145.50000"}, {1, "146.10000", "146.10000"}, {2, "144.90000", "144.90000"},
      {3, "145.50000", "0.00000"},   {-1, "145.50000", "0.00000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Mod_Edit::FormatTxFreq(145.5, c.dup, 0.6), c.tx) << c.dup;
    ChannelData ch{};
    ch.RX_Fre = 145.5;
    ch.Dup = static_cast<int16_t>(c.dup);
    ch.Offset_Fre = 0.6;
    EXPECT_EQ(Mod_Edit::GetTxFreVar(ch), c.txVar) << c.dup;
  }
}

TEST_F(ValueTextTest, OffsetTexts) {
  struct Case {
    double v;
    const char* text;
  };
  // Below 1 the offset is shown in KHz with two decimals, so 0.0125 becomes 12.50; from 1 on it is
  // shown in MHz with five. Zero, negative and too small values give no text. NaN needs its own
  // case because every ordering comparison with it is false.
  const Case cases[] = {
      {0.0005, ""},          {-5, ""},
      {0, ""},               {0.6, "600.00 KHz"},
      {0.001, "1.00 KHz"},   {0.0125, "12.50 KHz"},
      {1, "1.00000 MHz"},    {5.5, "5.50000 MHz"},
      {std::numeric_limits<double>::quiet_NaN(), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Mod_Edit::FormatOffset(c.v), c.text) << c.v;
}

TEST_F(ValueTextTest, AutoRepeaterOffsetSelector) {
  Codeplug::AutoRepFreqs(Data)[0] = 0.6;
  // A zero frequency marks entry 2 as free, which is why selector 3 shows nothing below.
  Codeplug::AutoRepFreqs(Data)[2] = 0;
  Codeplug::AutoRepFreqs(Data)[249] = 5;
  // Selector 0 is a fixed text and selector n stands for entry n - 1, so 250 reaches the last
  // entry, 249, and 251 is already outside.
  EXPECT_EQ(Mod_Edit::FormatAutoRepOffsetSel(0), T(39006));
  EXPECT_EQ(Mod_Edit::FormatAutoRepOffsetSel(1), "600.00 KHz");
  EXPECT_EQ(Mod_Edit::FormatAutoRepOffsetSel(3), "");  // entry not in use
  EXPECT_EQ(Mod_Edit::FormatAutoRepOffsetSel(250), "5.00000 MHz");
  EXPECT_EQ(Mod_Edit::FormatAutoRepOffsetSel(251), "");
  EXPECT_EQ(Mod_Edit::FormatAutoRepOffsetSel(-1), "");
}

TEST_F(ValueTextTest, CorrectionValues) {
  struct Case {
    const char* text;
    int16_t value;
  };
  // The text is ten times the stored value, and the division cuts toward zero: -15 gives -1, not
  // -2, and 25.5 gives 2. Text that is no number gives 0. So does 99999, although 9999 would fit
  // the field, so the range is limited by more than the type.
  const Case cases[] = {
      {"1270", 127}, {"-15", -1}, {"9", 0},     {"-1270", -127}, {"0", 0},
      {"12.5", 1},   {"abc", 0},  {"", 0},      {"99999", 0},    {"25.5", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(Mod_Edit::CorrTextToValue(c.text), c.value) << c.text;
  EXPECT_EQ(Mod_Edit::CorrValueToText(0), "0");
  EXPECT_EQ(Mod_Edit::CorrValueToText(127), "1270");
  EXPECT_EQ(Mod_Edit::CorrValueToText(-127), "-1270");
  // This direction has no such limit, and the result no longer fits 16 bits, so the product needs
  // a wider type.
  EXPECT_EQ(Mod_Edit::CorrValueToText(32767), "327670");
}

TEST_F(ValueTextTest, ToneTexts) {
  struct Case {
    int type, ctcss, dcs, own;
    std::string want;
  };
  const Case cases[] = {
      {2, 0, 23, 0, "D027N"},
      {2, 0, 535, 0, "D027I"},
      {2, 0, 0x7FF, 0, "D777I"},   // bits above 9 ignored for the code, kept for the flag
      {2, 0, -1, 0, "D777N"},      // a negative code never reads as inverted
      {1, 0, 0, 0, "62.5"},
      {1, 50, 0, 0, "254.1"},
      {1, 51, 0, 885, "88.5"},
      {1, 70, 0, 1000, "100.0"},
      {1, -1, 0, 885, ""},         // no tone before the first
      {0, 12, 34, 56, T(10050)},
      {3, 0, 0, 0, ""},
      {-1, 0, 0, 0, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Mod_Edit::FormatToneText(c.type, c.ctcss, c.dcs, c.own), c.want)
        << c.type << "/" << c.ctcss << "/" << c.dcs;
}

TEST_F(ValueTextTest, OctalDigits) {
  struct Case {
    int32_t v;
    int digits;
    const char* want;
  };
  // Each digit takes three bits from the low end, so 4096 (octal 10000) keeps only its zeros at
  // three digits. At eleven digits -1 starts with 3, because 32 bits leave just two for the first
  // digit.
  const Case cases[] = {
      {8, 3, "010"},  {4096, 3, "000"}, {-1, 3, "777"},         {0, 3, "000"},
      {23, 3, "027"}, {511, 3, "777"},  {-1, 11, "37777777777"}, {8, 0, ""},
      {64, 5, "00100"},
  };
  for (const auto& c : cases) EXPECT_EQ(Mod_Show_Item::ToOctalText(c.v, c.digits), c.want) << c.v;
}

TEST_F(ValueTextTest, OptionalSignallingColourCodeAndSlot) {
  // The first argument picks the text; the 5, 6 and 7 do not show in it.
  EXPECT_EQ(Mod_Edit::FormatOptSignalText(0, 5, 6, 7), T(10063));
  EXPECT_EQ(Mod_Edit::FormatOptSignalText(3, 0, 0, 0), T(10066));
  EXPECT_EQ(Mod_Edit::FormatOptSignalText(4, 0, 0, 0), "");
  EXPECT_EQ(Mod_Edit::FormatOptSignalText(-1, 0, 0, 0), "");

  EXPECT_EQ(Mod_Edit::FormatCcText(0), "0");
  EXPECT_EQ(Mod_Edit::FormatCcText(15), "15");
  // Colour codes from 16 up and slots from 2 up share one text, while negative values give an
  // empty one.
  EXPECT_EQ(Mod_Edit::FormatCcText(16), T(11912));
  EXPECT_EQ(Mod_Edit::FormatCcText(255), T(11912));
  EXPECT_EQ(Mod_Edit::FormatCcText(-1), "");
  EXPECT_EQ(Mod_Edit::FormatSlotText(0), T(11910));
  EXPECT_EQ(Mod_Edit::FormatSlotText(1), T(11911));
  EXPECT_EQ(Mod_Edit::FormatSlotText(2), T(11912));
  EXPECT_EQ(Mod_Edit::FormatSlotText(7), T(11912));
  EXPECT_EQ(Mod_Edit::FormatSlotText(-1), "");
}

TEST_F(ValueTextTest, MessagesOnOneLine) {
  struct Case {
    std::u16string text;
    std::string want;
  };
  // Only the pair CR LF turns into a bar; a lone CR or LF stays as it is. The explicit length of
  // 11 carries the old text behind the NUL into the string, to show that reading stops at the NUL.
  const Case cases[] = {
      {u"A\r\nB   ", "A|B"},
      {u"A\nB", "A\nB"},
      {u"A\rB", "A\rB"},
      {u"A\r\n\r\nB", "A||B"},
      {u"\r\n", "|"},
      {std::u16string(u"Hi\0old text", 11), "Hi"},
      {u"\u4F60\u597D\r\n!", "\xE4\xBD\xA0\xE5\xA5\xBD|!"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Mod_Edit::CrLfToBar(std::u16string_view(c.text)), c.want);
  }
  // The UTF-8 and fixed-field overloads follow the same rule, including the loss of trailing
  // blanks.
  EXPECT_EQ(Mod_Edit::CrLfToBar(std::string_view("x\r\ny  ")), "x|y");
  FixedText<200> f;
  f.Set("line 1\r\nline 2");
  EXPECT_EQ(Mod_Edit::CrLfToBar(f), "line 1|line 2");
}

TEST_F(ValueTextTest, TrimToLength) {
  FixedText<14> num;
  num.Set("12345678");
  EXPECT_EQ(Mod_Show_CBL::TrimToLen(num, 4), "1234");
  EXPECT_EQ(Mod_Show_CBL::TrimToLen(num, 8), "12345678");
  // Asking for the full field width still returns eight characters: the padding is not part of the
  // text.
  EXPECT_EQ(Mod_Show_CBL::TrimToLen(num, 14), "12345678");
  EXPECT_EQ(Mod_Show_CBL::TrimToLen(num, 0), "");
  EXPECT_EQ(Mod_Show_CBL::TrimToLen(num, -3), "");
  num.ClearNul();
  EXPECT_EQ(Mod_Show_CBL::TrimToLen(num, 5), "");
}

TEST_F(ValueTextTest, KeyCodeTexts) {
  struct Case {
    int32_t k;
    std::string want;
  };
  // Keys 7 to 16 are the digits, shown as key - 7, so 16 reads 9. Keys 19 to 24 are P1 to P6,
  // shown as key - 18. Numbers on either side of 1 to 24 give no text.
  const Case cases[] = {
      {1, T(30068)},          {6, T(30073)},          {7, T(30304) + "0"}, {16, T(30304) + "9"},
      {17, T(30304) + "*"},   {18, T(30304) + "#"},   {19, "P1"},          {24, "P6"},
      {25, ""},               {0, ""},                {-3, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Mod_Show_CBL::GetKeyCodeText(c.k), c.want) << c.k;
}

TEST_F(ValueTextTest, ChannelNamesByIndex) {
  UseChannel(0, "First  ", 145.5);
  UseChannel(4001, "VFO-B", 430);
  ChannelData& unused = UseChannel(7, "Gone", 145);
  // The name stays in the record, so getting "def" for index 7 proves that the flag decides and
  // not an empty name.
  unused.Valid = 0;
  struct Case {
    int index;
    std::string want;
  };
  const Case cases[] = {{0, "First"}, {4001, "VFO-B"}, {7, "def"}, {4002, "def"}, {-1, "def"}, {1, "def"}};
  for (const auto& c : cases) EXPECT_EQ(Mod_Show_CBL::GetChannelName(c.index, "def"), c.want) << c.index;

  // Two fixed texts come first, so selector n means channel n - 2: 2 is channel 0, 9 is the unused
  // channel 7, and 4004 is 4002, one past the last index.
  const Case sel[] = {{0, T(2430)}, {1, T(10320)}, {2, "First"}, {9, "def"}, {4004, "def"}, {-5, "def"}};
  for (const auto& c : sel) EXPECT_EQ(Mod_Show_CBL::GetChannelSelName(c.index, "def"), c.want) << c.index;
}

TEST_F(ValueTextTest, ChannelFrequenciesByIndex) {
  UseChannel(3, "Rep", 145.5, 2, 0.6);
  UseChannel(4, "Up", 430.0125, 1, 5);
  ChannelData& unused = UseChannel(5, "Off", 145);
  unused.Valid = 0;

  EXPECT_EQ(Mod_Show_CBL::GetChannelRxFreq(3), 145.5);
  // The transmit frequency is computed, so it is compared with a tolerance; the receive frequency
  // is returned as stored and can be compared exactly.
  EXPECT_DOUBLE_EQ(Mod_Show_CBL::GetChannelTxFreq(3), 144.9);
  EXPECT_EQ(Mod_Show_CBL::GetChannelRxFreqText(3), "145.50000");
  EXPECT_EQ(Mod_Show_CBL::GetChannelTxFreqText(3), "144.90000");
  EXPECT_DOUBLE_EQ(Mod_Show_CBL::GetChannelTxFreq(4), 435.0125);
  // Unused and out-of-range channels give -1 as a number but an empty text, so the marker is not
  // formatted as a frequency.
  for (int idx : {5, 6, -1, 4002}) {
    EXPECT_EQ(Mod_Show_CBL::GetChannelRxFreq(idx), -1) << idx;
    EXPECT_EQ(Mod_Show_CBL::GetChannelTxFreq(idx), -1) << idx;
    EXPECT_EQ(Mod_Show_CBL::GetChannelRxFreqText(idx), "") << idx;
    EXPECT_EQ(Mod_Show_CBL::GetChannelTxFreqText(idx), "") << idx;
  }
}

TEST_F(ValueTextTest, HiddenCtcssAndZoneLists) {
  auto ctcss = Mod_Edit::ComboCTCSSItems();
  // 51 standard tones plus "Define" at 51, the index from which FormatToneText uses the own tone.
  ASSERT_EQ(ctcss.size(), 52u);
  EXPECT_EQ(ctcss[0], "62.5");
  EXPECT_EQ(ctcss[50], "254.1");
  EXPECT_EQ(ctcss[51], "Define");

  Codeplug::Zones(Data)[0].ZoneName.Set("Home");
  Codeplug::Zones(Data)[1].ZoneName.ClearNul();
  Codeplug::Zones(Data)[249].ZoneName.Set("Last");
  Codeplug::Zones(Data)[249].Valid = 0;  // names are listed whether the zone is in use or not
  auto zones = Mod_Edit::ComboZoneItems();
  // 250 zone names, five empty items at 250 to 254 and "Off" at 255 make 256.
  ASSERT_EQ(zones.size(), 256u);
  EXPECT_EQ(zones[0], "Home            ");  // as stored: 16 characters
  EXPECT_EQ(zones[1].size(), 16u);
  EXPECT_EQ(zones[249].substr(0, 4), "Last");
  for (int i = 250; i <= 254; ++i) EXPECT_EQ(zones[static_cast<std::size_t>(i)], "") << i;
  EXPECT_EQ(zones[255], "Off");

  EXPECT_EQ(Mod_Edit::ComboZoneItemCleaned(0), "Home");
  EXPECT_EQ(Mod_Edit::ComboZoneItemCleaned(1), "");
  EXPECT_EQ(Mod_Edit::ComboZoneItemCleaned(252), "");
  EXPECT_EQ(Mod_Edit::ComboZoneItemCleaned(255), "Off");
  EXPECT_EQ(Mod_Edit::ComboZoneItemCleaned(300), "Home");  // outside the list: item 0
}

TEST_F(ValueTextTest, ScanOptionListsAndTheirItems) {
  auto l0 = Mod_Edit::ScanOptionItems(0);
  auto l1 = Mod_Edit::ScanOptionItems(1);
  auto l2 = Mod_Edit::ScanOptionItems(2);
  // Thirty items where index i shows i + 1, then two special ones. List 2 starts at zero instead,
  // so there index i shows i and 0 to 30 make 31 items.
  ASSERT_EQ(l0.size(), 32u);
  EXPECT_EQ(l0, l1);
  EXPECT_EQ(l0[0], "1" + T(39005));
  EXPECT_EQ(l0[29], "30" + T(39005));
  EXPECT_EQ(l0[30], "30min");
  EXPECT_EQ(l0[31], T(30766));
  ASSERT_EQ(l2.size(), 31u);
  EXPECT_EQ(l2[0], "0s");
  EXPECT_EQ(l2[30], "30s");
  EXPECT_TRUE(Mod_Edit::ScanOptionItems(3).empty());

  // The single item agrees with the list, and an index outside shows item 0.
  for (int list = 0; list <= 2; ++list) {
    const auto items = Mod_Edit::ScanOptionItems(list);
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
      EXPECT_EQ(Mod_Edit::ScanOptionItem(list, i), items[static_cast<std::size_t>(i)]) << list << "/" << i;
    EXPECT_EQ(Mod_Edit::ScanOptionItem(list, static_cast<int>(items.size())), items[0]);
    EXPECT_EQ(Mod_Edit::ScanOptionItem(list, -1), items[0]);
  }
  // An unknown list has no item 0 to fall back on, so the text is empty.
  EXPECT_EQ(Mod_Edit::ScanOptionItem(7, 0), "");
}

TEST_F(ValueTextTest, TextCacheFollowsLanguageAndProgramFolder) {
  // The German file holds a single text, so any other id has to fall back to English.
  folders_.WriteProgram("language/German.ini", "[OTHER]\n10050=Aus\n");
  // This call puts the English text into the cache before the switch; without it a stale entry
  // could not show up.
  EXPECT_EQ(Mod_Edit::FormatToneText(0, 0, 0, 0), T(10050));
  ModFunLang::SetLanguage(4);
  EXPECT_EQ(Mod_Edit::FormatToneText(0, 0, 0, 0), "Aus");
  EXPECT_EQ(Mod_Edit::FormatSlotText(0), T(11910));  // missing in German: the English text
  ModFunLang::SetLanguage(1);
  EXPECT_EQ(Mod_Edit::FormatToneText(0, 0, 0, 0), T(10050));

  // Another program folder brings other texts, even inside a batch begun after the change.
  TestSupport::ScratchDir other;
  // The same id with a different text tells the two program folders apart.
  other.Write("language/english.ini", "[OTHER]\n10050=Off here\n");
  Paths::SetProgramDir(other.path().string());
  {
    Mod_Edit::TextBatch batch;
    EXPECT_EQ(Mod_Edit::FormatToneText(0, 0, 0, 0), "Off here");
  }
  // The batch has ended by now, and the fixture's folder must be current again before the last
  // lookup.
  Paths::SetProgramDir(folders_.Program(""));
  EXPECT_EQ(Mod_Edit::FormatToneText(0, 0, 0, 0), T(10050));
}

// The value is added to the first id, so 3 gives 10053 + 3 = 10056, and the third argument is the
// number of options, making 4 the first value outside. A count of 0 lifts the upper bound only;
// negative values still give an empty text.
TEST_F(ValueTextTest, OptionTextBounds) {
  EXPECT_EQ(Mod_Edit::OptionText(10053, 0, 4), T(10053));
  EXPECT_EQ(Mod_Edit::OptionText(10053, 3, 4), T(10056));
  EXPECT_EQ(Mod_Edit::OptionText(10053, 4, 4), "");
  EXPECT_EQ(Mod_Edit::OptionText(10053, -1, 4), "");
  EXPECT_EQ(Mod_Edit::OptionText(11052, 40, 0), T(11092));  // no upper bound
  EXPECT_EQ(Mod_Edit::OptionText(11052, -1, 0), "");
}

}  // namespace
