// Radio texts and BCD frequencies, frequency rules, reference/hex/code conversions.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/conversions.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "platform/fixed_text.h"
#include "platform/numfmt.h"
#include "platform/paths.h"
#include "platform/ui_show.h"
#include "support/scripted_ui.h"

namespace {

using Bytes = std::vector<uint8_t>;
using namespace ModShowFreFun;
using namespace ModPubFun;

// The frequency rules as an editor uses them: the rule, then what it handed back shown.
double CheckChFre(double fre, double old, int rx) {
  Notices notes;
  // The qualified name is needed: inside this unnamed namespace the wrapper hides the rule of the
  // same name that the using directive brings in.
  const double v = ModShowFreFun::CheckChFre(fre, old, rx, notes);
  // Showing the notices is what lets the tests below count them: UI::Show ends in the messages of
  // the scripted UI, where ExpectWarnings looks.
  UI::Show(notes);
  return v;
}
std::string CheckChFreText(std::string_view text, double old, int rx) {
  Notices notes;
  std::string v = ModShowFreFun::CheckChFreText(text, old, rx, notes);
  UI::Show(notes);
  return v;
}
// Same job for a rule that takes one value and a Notices. Rule is deduced from the function's
// name, so a rule passed here must not become overloaded, or the deduction fails.
template <class Rule, class Arg>
auto Shown(Rule rule, Arg arg) {
  Notices notes;
  auto v = rule(arg, notes);
  UI::Show(notes);
  return v;
}
double LimitFmFre(double fre) { return Shown(ModShowFreFun::LimitFmFre, fre); }
double LimitAmFre(double fre) { return Shown(ModShowFreFun::LimitAmFre, fre); }
std::string GetFmFreText(std::string_view text) { return Shown(ModShowFreFun::GetFmFreText, text); }
std::string GetAmFreText(std::string_view text) { return Shown(ModShowFreFun::GetAmFreText, text); }

// Radio texts in code page 936, the rule of an ordinary newer system.
class ImageTextTest : public ::testing::Test {
 protected:
  // ImageCodePage() reads both of these globals, so both are set for each test; "409" with version
  // 10 gives 936 (see the table in CodePageRule). Tests that need another page change SysLCID
  // themselves.
  void SetUp() override {
    ModMain::SysLCID = "409";
    ModMain::WinMajorVer = 10;
  }
  // The two globals outlive the fixture, so they are put back to the values of the running system
  // for the tests that follow.
  void TearDown() override { ModMain::InitSystemInfo(); }
};

// ---- code page rule ------------------------------------------------------------------

TEST_F(ImageTextTest, CodePageRule) {
  struct Case {
    const char* lcid;
    int major;
    int image;   // code page of radio texts
    int system;  // the system's own ANSI code page
  };
  // The version matters just for some languages. "409" moves from 1252 at version 5 to 936 at
  // version 6, and "411" from 932 to 936, while "407" and "419" keep their own page at both
  // versions tested. "0409" gives the same pair as "409", so a leading zero makes no difference.
  const Case cases[] = {
      {"409", 10, 936, 1252}, {"409", 6, 936, 1252},  {"409", 5, 1252, 1252}, {"409", 0, 1252, 1252},
      {"407", 10, 1252, 1252}, {"407", 5, 1252, 1252}, {"419", 10, 1251, 1251}, {"419", 5, 1251, 1251},
      {"804", 10, 936, 936},  {"804", 5, 936, 936},    {"404", 10, 936, 950},   {"404", 5, 936, 950},
      {"411", 5, 932, 932},   {"411", 6, 936, 932},    {"0409", 10, 936, 1252},
  };
  for (const Case& c : cases) {
    ModMain::SysLCID = c.lcid;
    ModMain::WinMajorVer = static_cast<int16_t>(c.major);
    EXPECT_EQ(ImageCodePage(), c.image) << c.lcid << " v" << c.major;
    EXPECT_EQ(SystemCodePage(), c.system) << c.lcid;
  }
}

TEST_F(ImageTextTest, TextsFollowTheCodePageRule) {
  // The field starts as 0xEE, so the zeros expected after the text must have been written by the
  // call and cannot be left over from the start.
  Bytes field(8, 0xEE);
  SetBytesByStr(field, std::string_view("中A"), 8);  // CP936: D6 D0
  EXPECT_EQ(field, (Bytes{0xD6, 0xD0, 0x41, 0, 0, 0, 0, 0}));
  // A read text ends in one zero byte that belongs to the string. The length 5 is three UTF-8
  // bytes for the Chinese character, one for "A" and that zero; without a length the literal would
  // stop before the zero.
  EXPECT_EQ(GetStrFromBytes(field, 8), std::string("中A\0", 5));

  ModMain::SysLCID = "407";  // German: its own page, 1252
  SetBytesByStr(field, std::string_view("Ä中"), 8);
  EXPECT_EQ(field, (Bytes{0xC4, '?', 0, 0, 0, 0, 0, 0}));  // no Chinese in 1252
  // The replacement is final: the stored "?" reads back as "?". The length 4 is two UTF-8 bytes
  // for the umlaut, the "?" and the closing zero.
  EXPECT_EQ(GetStrFromBytes(field, 8), std::string("Ä?\0", 4));

  ModMain::SysLCID = "419";  // Russian: 1251
  SetBytesByStr(field, std::string_view("Я"), 8);
  EXPECT_EQ(field[0], 0xDF);
  EXPECT_EQ(GetStrFromBytes(field, 8), std::string("Я\0", 3));
}

// ---- cleaning ------------------------------------------------------------------------

TEST(TextCleaning, RTrimNulAndTrimNul) {
  struct Case {
    std::string in, rtrim, trim;
  };
  // The results follow from an order of steps: blanks at the very end go first, then the text is
  // cut at its first zero. "AB  \0   " first becomes "AB  \0" and then "AB  ", so blanks before
  // the zero survive; cutting first would give "AB". TrimNul also removes leading blanks, which is
  // why " \0" gives " " with one and nothing with the other.
  const Case cases[] = {
      {"AB" + std::string(14, ' '), "AB", "AB"},
      {std::string("AB\0", 3) + std::string(13, ' '), "AB", "AB"},
      {std::string("AB  \0   ", 8), "AB  ", "AB  "},
      {std::string("  AB \0x", 7), "  AB ", "AB "},
      {"  AB  ", "  AB", "AB"},
      {std::string("\0ABC", 4), "", ""},
      {"", "", ""},
      {"    ", "", ""},
      {std::string(" \0", 2), " ", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RTrimNul(std::string_view(c.in)), c.rtrim);
    EXPECT_EQ(TrimNul(std::string_view(c.in)), c.trim);
    // The UTF-16 overloads must agree with the UTF-8 ones. The view refers to a converted text
    // that lives until the end of the whole statement, so it is still valid while the call runs.
    EXPECT_EQ(RTrimNul(std::u16string_view(Utf::ToU16(c.in))), Utf::ToU16(c.rtrim));
    EXPECT_EQ(TrimNul(std::u16string_view(Utf::ToU16(c.in))), Utf::ToU16(c.trim));
  }
  // A view is a prefix of its argument, no copy.
  const std::string s = "Name   ";
  EXPECT_EQ(RTrimNulView(std::string_view(s)).data(), s.data());
}

TEST(TextCleaning, FixedTextFields) {
  FixedText<16> f;
  f.Set(std::string_view("Zone 1"));
  EXPECT_EQ(RTrimNul(f), "Zone 1");
  // The two ways of clearing a field must look the same to a reader: after either one the trimmed
  // text is empty.
  f.ClearNul();
  EXPECT_EQ(RTrimNul(f), "");
  f.ClearBlank();
  EXPECT_EQ(RTrimNul(f), "");
  // The length 6 counts two blanks, two characters, the zero and the "x". The "x" lies behind the
  // zero and must not show up in either result.
  f.Set(std::u16string_view(u"  中文\0x", 6));
  EXPECT_EQ(RTrimNul(f), "  中文");
  EXPECT_EQ(TrimNul(f), "中文");
}

// ---- image texts ---------------------------------------------------------------------

TEST_F(ImageTextTest, WriteFixedField) {
  Bytes field(16, 0xEE);
  SetBytesByStr(field, std::string_view("CH-1"), 16);
  // A shorter text is filled up with zeros to the full width, so the expected field is four
  // letters and twelve zeros.
  Bytes want{0x43, 0x48, 0x2D, 0x31};
  want.resize(16, 0);
  EXPECT_EQ(field, want);

  // UTF-16 input gives the same bytes.
  Bytes field16(16, 0xEE);
  SetBytesByStr(field16, std::u16string_view(u"CH-1"), 16);
  EXPECT_EQ(field16, want);
}

TEST_F(ImageTextTest, ReadFixedField) {
  struct Case {
    Bytes bytes;
    std::string want;
  };
  // A field with no end mark at all: the width alone ends the text.
  Bytes sixteen(16, 'A');
  // The first 0xFF or 0x00 ends the text, whichever comes first, and what lies behind it is
  // ignored: 43 48 FF 41 reads as "CH". A field that begins with 0xFF therefore reads as empty.
  const Case cases[] = {
      {{0x43, 0x48, 0xFF, 0x41, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "CH"},
      {{0x43, 0x48, 0x00, 0x41, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "CH"},
      {sixteen, std::string(16, 'A')},
      {{0xFF, 0x41, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, ""},
      {Bytes(16, 0), ""},
      // Blanks before zero bytes stay; blanks at the very end of a full field go.
      {{'A', 'B', ' ', ' ', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "AB  "},
      {{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', ' ', ' '}, "ABCDEFGHIJKLMN"},
      {{0xD6, 0xD0, 0xCE, 0xC4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "中文"},
  };
  for (const Case& c : cases) {
    std::string got = GetStrFromBytes(c.bytes, 16);
    // One zero is added to each result, also for a full field, so sixteen letters come back as a
    // string of length 17.
    EXPECT_EQ(got, c.want + std::string(1, '\0'));
  }
}

TEST_F(ImageTextTest, FieldsNeverReachPastTheirSpan) {
  // A span shorter than the width reads as if zeros followed.
  Bytes three{'A', 'B', 'C'};
  EXPECT_EQ(GetStrFromBytes(three, 16), std::string("ABC\0", 4));
  // With an empty span, a zero width or a negative width nothing is read, and the result is still
  // the lone closing zero, not an empty string.
  EXPECT_EQ(GetStrFromBytes({}, 16), std::string(1, '\0'));
  EXPECT_EQ(GetStrFromBytes(three, 0), std::string(1, '\0'));
  EXPECT_EQ(GetStrFromBytes(three, -3), std::string(1, '\0'));
  // The width limits the read even when the span is longer.
  Bytes longer{'A', 'B', 'C', 'D', 'E', 'F'};
  EXPECT_EQ(GetStrFromBytes(longer, 4), std::string("ABCD\0", 5));

  // Writing never leaves the span, whatever the width.
  Bytes buf(10, 0xEE);
  // The smaller of span and width decides: four bytes are written although the width says 16, and
  // the six bytes behind the span keep their 0xEE.
  SetBytesByStr(std::span<uint8_t>(buf).first(4), std::string_view("ABCDEFGH"), 16);
  EXPECT_EQ(buf, (Bytes{'A', 'B', 'C', 'D', 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
  // A width of 0 writes nothing, not even a fill, so the "A" of the call before is still there.
  SetBytesByStr(std::span<uint8_t>(buf).first(6), std::string_view("XY"), 0);
  EXPECT_EQ(buf[0], 'A');
}

TEST_F(ImageTextTest, LongTextIsCutAtAWholeCharacter) {
  struct Case {
    const char* text;
    int width;
    Bytes want;
  };
  // Traced for width 5: "AB" takes two bytes and the first Chinese character two more, which
  // leaves one. The next character needs two, so it is dropped whole and the last byte becomes
  // zero. At width 6 it fits.
  const Case cases[] = {
      // A double-byte character whose first byte would be the field's last byte is left out.
      {"AB中文", 5, {0x41, 0x42, 0xD6, 0xD0, 0x00}},
      {"AB中文", 6, {0x41, 0x42, 0xD6, 0xD0, 0xCE, 0xC4}},
      {"A中", 2, {0x41, 0x00}},
      {"中", 1, {0x00}},
      {"ABCDEFG", 4, {'A', 'B', 'C', 'D'}},
  };
  for (const Case& c : cases) {
    Bytes field(c.width, 0xEE);
    SetBytesByStr(field, std::string_view(c.text), c.width);
    EXPECT_EQ(field, c.want) << c.text << " in " << c.width;
  }
}

TEST_F(ImageTextTest, RoundTripThroughAField) {
  // The last text fills the 16 bytes exactly and is stored without an end mark, which must not
  // cost it a character on the way back.
  const char* texts[] = {"", "A", "Zone 12", "中文名称", "ABCDEFGHIJKLMNOP"};
  for (const char* t : texts) {
    Bytes field(16, 0xEE);
    SetBytesByStr(field, std::string_view(t), 16);
    EXPECT_EQ(GetStrFromBytes(field, 16), std::string(t) + std::string(1, '\0')) << t;
  }
}

TEST_F(ImageTextTest, VariableLengthTexts) {
  std::string text;
  // The return value is the number of bytes consumed, end mark included, so that a caller can step
  // to the next text: two letters and the zero give 3. The 0x43 behind it belongs to the next
  // text.
  Bytes ab{0x41, 0x42, 0x00, 0x43};
  EXPECT_EQ(GetVarStrFromBytes(text, ab, 18), 3);
  EXPECT_EQ(text, std::string("AB\0", 3));

  // 0xFF ends the text as 0x00 does and is counted as consumed, but the string gets a zero in its
  // place.
  Bytes ff{0x41, 0xFF, 0x43};
  EXPECT_EQ(GetVarStrFromBytes(text, ff, 18), 2);
  EXPECT_EQ(text, std::string("A\0", 2));

  // When the limit is reached before an end mark, reading stops there. The zero at index 18 is not
  // consumed, so the return value is 18, not 19.
  Bytes full(18, 'Z');
  full.push_back(0);
  EXPECT_EQ(GetVarStrFromBytes(text, full, 18), 18);
  EXPECT_EQ(text, std::string(18, 'Z') + std::string(1, '\0'));

  // An empty text still consumes its end mark; returning 0 here would leave a caller standing on
  // the same byte.
  Bytes empty{0x00, 0x41};
  EXPECT_EQ(GetVarStrFromBytes(text, empty, 18), 1);
  EXPECT_EQ(text, std::string(1, '\0'));

  // At the end of the buffer: only what is there is consumed.
  Bytes shortTail{'A', 'B', 'C', 'D', 'E'};
  EXPECT_EQ(GetVarStrFromBytes(text, shortTail, 18), 5);
  EXPECT_EQ(text, std::string("ABCDE\0", 6));
}

TEST_F(ImageTextTest, WriteVariableLengthTexts) {
  Bytes buf(20, 0xEE);
  // Unlike SetBytesByStr, this one returns the count of bytes written and leaves the rest of the
  // buffer alone, so an empty text changes nothing.
  EXPECT_EQ(SetBytesByVarStr(buf, "", 16), 0);
  EXPECT_EQ(buf, Bytes(20, 0xEE));

  EXPECT_EQ(SetBytesByVarStr(buf, "ABC", 16), 3);
  EXPECT_EQ(buf[0], 'A');
  EXPECT_EQ(buf[2], 'C');
  EXPECT_EQ(buf[3], 0xEE);  // no fill, no end mark

  EXPECT_EQ(SetBytesByVarStr(buf, "ABCDEFGHIJ", 8), 8);
  EXPECT_EQ(buf[7], 'H');
  EXPECT_EQ(buf[8], 0xEE);

  EXPECT_EQ(SetBytesByVarStr(buf, "A中", 2), 1);  // half a character is not written

  // The span limits the write as well: three bytes are available, so three letters are written and
  // reported, although the limit allows 16.
  Bytes small(3, 0xEE);
  EXPECT_EQ(SetBytesByVarStr(small, "ABCDEF", 16), 3);
  EXPECT_EQ(small, (Bytes{'A', 'B', 'C'}));

  // Written and read back as the contact database does: text, end mark, next field.
  Bytes rec(40, 0xEE);
  std::size_t at = 0;
  for (const char* t : {"Name", "", "城市"}) {
    // The writer sets no end mark, so the caller adds it and counts it. The three texts take 4 +
    // 1, 0 + 1 and 4 + 1 bytes, 11 in all.
    at += SetBytesByVarStr(std::span<uint8_t>(rec).subspan(at), t, 16);
    rec[at++] = 0;
  }
  std::string t;
  std::size_t pos = 0;
  // The read limit is one more than the write limit of 16, so a text of full length and its end
  // mark can be consumed together. With 16, the end mark would remain and be read as an extra
  // empty text.
  pos += GetVarStrFromBytes(t, std::span<const uint8_t>(rec).subspan(pos), 17);
  EXPECT_EQ(t, std::string("Name\0", 5));
  pos += GetVarStrFromBytes(t, std::span<const uint8_t>(rec).subspan(pos), 17);
  EXPECT_EQ(t, std::string(1, '\0'));
  pos += GetVarStrFromBytes(t, std::span<const uint8_t>(rec).subspan(pos), 17);
  EXPECT_EQ(t, std::string("城市\0", 7));
  // Reader and writer must count alike, end marks included; one byte of difference would shift
  // each later field of a record.
  EXPECT_EQ(pos, at);
}

// ---- BCD -----------------------------------------------------------------------------

TEST(Bcd, DigitTextsAndBytes) {
  struct Case {
    double fre;
    int form;  // 0 channel, 1 AM, 2 FM
    const char* digits;
    Bytes bytes;
  };
  // Channel and AM digits are the MHz value times 100000 in eight digits, FM digits the value
  // times 100 in six. 145.0125 gives 14501250, stored as two digits per byte, highest first. 88.1
  // gives 8810, padded to 008810.
  const Case cases[] = {
      {145.0125, 0, "14501250", {0x14, 0x50, 0x12, 0x50}},
      {438.5, 0, "43850000", {0x43, 0x85, 0x00, 0x00}},
      {0.00001, 0, "00000001", {0x00, 0x00, 0x00, 0x01}},
      {0.0, 0, "00000000", {0x00, 0x00, 0x00, 0x00}},
      {136.00005, 0, "13600005", {0x13, 0x60, 0x00, 0x05}},
      {999.99999, 0, "99999999", {0x99, 0x99, 0x99, 0x99}},
      {0.015625, 0, "00001562", {0x00, 0x00, 0x15, 0x62}},  // exact half: to the even number
      {0.046875, 0, "00004688", {0x00, 0x00, 0x46, 0x88}},
      {118.0, 1, "11800000", {0x11, 0x80, 0x00, 0x00}},
      {144.975, 1, "14497500", {0x14, 0x49, 0x75, 0x00}},
      {88.1, 2, "008810", {0x00, 0x88, 0x10}},
      {108.0, 2, "010800", {0x01, 0x08, 0x00}},
      {87.5, 2, "008750", {0x00, 0x87, 0x50}},
      {88.125, 2, "008812", {0x00, 0x88, 0x12}},  // exact half: to the even number
      {88.375, 2, "008838", {0x00, 0x88, 0x38}},
  };
  for (const Case& c : cases) {
    std::string digits = c.form == 0 ? FreToBcdStr(c.fre) : c.form == 1 ? AmFreToBcdStr(c.fre) : FmFreToBcdStr(c.fre);
    EXPECT_EQ(digits, c.digits) << c.fre;

    Bytes stored(c.bytes.size(), 0xEE);
    SetBcdBytes(stored, digits);
    EXPECT_EQ(stored, c.bytes) << c.fre;
    Bytes viaShorthand(c.bytes.size(), 0xEE);
    // AM has no store function of its own here: it shares scale and width with the channel form,
    // so just FM needs a different call.
    if (c.form == 2) SetBcdByFmFre(viaShorthand, c.fre);
    else SetBcdByFre(viaShorthand, c.fre);
    EXPECT_EQ(viaShorthand, c.bytes) << c.fre;

    // Reading back: hexadecimal text of the bytes, then MHz.
    EXPECT_EQ(GetBcdText(stored), c.digits);
    auto back = c.form == 2 ? FmBcdBytesToFre(stored) : BcdBytesToFre(stored);
    ASSERT_TRUE(back.has_value()) << c.fre;
    // The comparison is made on texts with five decimals, so a difference in the last bits of the
    // two doubles does not matter.
    EXPECT_EQ(NumFmt::Format(*back, "#0.00000"), NumFmt::Format(c.form == 2 ? std::stod(c.digits) / 100 : std::stod(c.digits) / 100000, "#0.00000"));
  }
}

TEST(Bcd, ReadBackOfChannelFrequencies) {
  EXPECT_DOUBLE_EQ(*BcdBytesToFre(Bytes{0x14, 0x50, 0x12, 0x50}), 145.0125);
  EXPECT_DOUBLE_EQ(*BcdBytesToFre(Bytes{0x43, 0x85, 0x00, 0x00}), 438.5);
  EXPECT_DOUBLE_EQ(*FmBcdBytesToFre(Bytes{0x00, 0x88, 0x10}), 88.1);
}

TEST(Bcd, BytesThatAreNotDecimalGiveNoFrequency) {
  EXPECT_EQ(GetBcdText(Bytes{0xFF, 0xFF, 0xFF, 0xFF}), "FFFFFFFF");
  EXPECT_FALSE(BcdBytesToFre(Bytes{0xFF, 0xFF, 0xFF, 0xFF}).has_value());
  // One digit above 9 is enough to refuse the whole field: the 0x5A here stands among bytes that
  // are valid decimal.
  EXPECT_FALSE(BcdBytesToFre(Bytes{0x14, 0x5A, 0x12, 0x50}).has_value());
  EXPECT_FALSE(FmBcdBytesToFre(Bytes{0x00, 0x8F, 0x10}).has_value());
  // Too few bytes.
  EXPECT_FALSE(BcdBytesToFre(Bytes{0x14, 0x50, 0x12}).has_value());
  EXPECT_FALSE(FmBcdBytesToFre(Bytes{0x00, 0x88}).has_value());
}

TEST(Bcd, StoringStaysInsideTheSpanAndTheDigits) {
  Bytes two(2, 0xEE);
  // Digits beyond the span are dropped from the right: two bytes hold the first four of the eight
  // digits.
  SetBcdBytes(two, "14501250");
  EXPECT_EQ(two, (Bytes{0x14, 0x50}));

  Bytes four(4, 0xEE);
  // Values that do not fit are held at the ends of the range. A negative one becomes zeros, and
  // 1000.0, which would need nine digits, becomes all nines instead of losing a digit.
  SetBcdByFre(four, -1.0);
  EXPECT_EQ(four, (Bytes{0, 0, 0, 0}));
  SetBcdByFre(four, 1000.0);
  EXPECT_EQ(four, (Bytes{0x99, 0x99, 0x99, 0x99}));
  Bytes three(3, 0xEE);
  SetBcdByFmFre(three, 20000.0);
  EXPECT_EQ(three, (Bytes{0x99, 0x99, 0x99}));
}

TEST(ImageValues, GetIntFromBytes) {
  // The low byte comes first, so 0x34 and 0x12 make 0x1234. A value with the top bit set, such as
  // 0x8034, is replaced by the third argument; 0x7FFF is the highest that passes.
  EXPECT_EQ(GetIntFromBytes(0x34, 0x12, -1), 0x1234);
  EXPECT_EQ(GetIntFromBytes(0x34, 0x80, -1), -1);
  EXPECT_EQ(GetIntFromBytes(0xFF, 0xFF, 7), 7);
  EXPECT_EQ(GetIntFromBytes(0xFF, 0x7F, 7), 0x7FFF);
  EXPECT_EQ(GetIntFromBytes(0, 0, 7), 0);
}

// ---- frequency rules -----------------------------------------------------------------

class FrequencyRuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Some tests below switch the band mode, which is global state. Running this before each test
    // brings back the limits that the expected numbers rely on.
    ModMain::InitModelIdentity();  // band mode 0: 400-480, 136-174, third band 0/0
    Paths::SetProgramDir(std::string(HV_SOURCE_DIR) + "/resources");
    ModFunLang::SetLanguage(1);
    // This lookup comes last because it depends on the program directory and the language set
    // above.
    warning_ = ModFunLang::GetLangText(2001, "OTHER");
  }
  void TearDown() override { Paths::SetProgramDir(""); }
  // Checks the boxes shown since the last call and then empties the list, so each call counts
  // afresh. It returns void because ASSERT_EQ can leave a function only without a value.
  void ExpectWarnings(int count, const std::string& where) {
    ASSERT_EQ(static_cast<int>(ui_.messages.size()), count) << where;
    for (const auto& m : ui_.messages) {
      // The warning's first line; the second names the accepted ranges (BandLine below).
      EXPECT_EQ(m.text.substr(0, m.text.find('\n')), warning_) << where;
      EXPECT_NE(m.text.find(" MHz"), std::string::npos) << where << ": " << m.text;
      EXPECT_EQ(m.buttons, UI::Buttons::OK) << where;
      EXPECT_EQ(m.icon, UI::Icon::Warning) << where;
    }
    ui_.Clear();
  }
  UI::ScriptedUI ui_;
  std::string warning_;
};

TEST_F(FrequencyRuleTest, TheWarningHasAText) { EXPECT_FALSE(warning_.empty()); }

// The rules never open a box themselves: the warning comes back to the caller, once per value
// outside the limits, and nothing is handed back for a value inside them.
TEST_F(FrequencyRuleTest, RulesHandTheWarningBackInsteadOfShowingIt) {
  struct Case {
    const char* rule;
    double fre;
    bool warns;
  };
  for (const Case& c : {Case{"rx", 200.0, true}, Case{"rx", 145.0, false}, Case{"tx", 300.0, true},
                        Case{"fm", 87.4, true}, Case{"fm", 100.0, false}, Case{"am", 150.0, true},
                        Case{"am", 120.0, false}}) {
    Notices notes;
    const std::string rule = c.rule;
    // These calls go to the rules directly, not through the wrappers above, so whatever lands in
    // the UI would have been shown by the rule itself.
    if (rule == "rx" || rule == "tx") ModShowFreFun::CheckChFre(c.fre, 0, rule == "rx" ? 1 : 0, notes);
    else if (rule == "fm") ModShowFreFun::LimitFmFre(c.fre, notes);
    else ModShowFreFun::LimitAmFre(c.fre, notes);
    EXPECT_TRUE(ui_.messages.empty()) << c.rule << " " << c.fre;
    // An ASSERT, since notes[0] is read below and must exist.
    ASSERT_EQ(notes.size(), c.warns ? 1u : 0u) << c.rule << " " << c.fre;
    if (!c.warns) continue;
    // A notice carries the number of the language text; Message() turns it into the words and adds
    // the line with the ranges.
    EXPECT_EQ(notes[0].text, 2001);
    EXPECT_EQ(notes[0].icon, UI::Icon::Warning);
    const std::string message = notes[0].Message();
    EXPECT_EQ(message.substr(0, message.find('\n')), warning_) << message;
    EXPECT_NE(message.find(" MHz"), std::string::npos) << message;
  }
}

TEST_F(FrequencyRuleTest, CheckChFre) {
  struct Case {
    // An old value of 0 counts as none: a refused frequency is then replaced by the nearest limit,
    // otherwise by the old value.
    double fre, old;
    int rx;
    const char* want;  // "#0.00000"
    bool warns;
  };
  // Accepted values snap to steps of 0.00005 MHz. The range is checked on the value as entered:
  // 480.00001 would snap to 480 but still warns. For 200 with no old value, the limits 174 and 400
  // are 26 and 200 away, so 174 is taken. For 287, both 174 and 400 are 113 away, and 400 wins
  // because it comes first in the list of limits.
  const Case cases[] = {
      {145.00001, 0, 1, "145.00000", false},
      {145.00003, 0, 1, "145.00005", false},
      {145.00004, 0, 1, "145.00005", false},
      {145.00007, 0, 1, "145.00005", false},
      {145.00008, 0, 1, "145.00010", false},
      {145.0125, 0, 1, "145.01250", false},
      {480.0, 0, 1, "480.00000", false},
      {400.0, 0, 0, "400.00000", false},
      {136.0, 0, 0, "136.00000", false},
      {0.0, 0, 1, "0.00000", false},  // the absent third band holds exactly 0
      {0.0, 0, 0, "0.00000", false},
      {480.00001, 0, 1, "480.00000", true},
      {200.0, 0, 1, "174.00000", true},
      {200.0, 145.5, 1, "145.50000", true},
      {200.0, 145.50003, 1, "145.50003", true},  // the old value comes back unsnapped
      {2000.0, 0, 1, "400.00000", true},         // nothing within 999 MHz: the first limit
      {300.0, 0, 0, "400.00000", true},          // 174 and 400: 400 is nearer
      {287.0, 0, 0, "400.00000", true},          // equally near: the first of them (low 0)
      {-5.0, 0, 1, "0.00000", true},
  };
  for (const Case& c : cases) {
    double got = CheckChFre(c.fre, c.old, c.rx);
    EXPECT_EQ(NumFmt::Format(got, "#0.00000"), c.want) << c.fre << " old " << c.old;
    ExpectWarnings(c.warns ? 1 : 0, std::to_string(c.fre));
  }
}

TEST_F(FrequencyRuleTest, CheckChFreUsesTheLimitsOfTheBandMode) {
  ModMain::BandStr = Mod_Band::GetBandStr(17);  // UHF receive only
  // Assigning BandStr is not enough; the limits that the rules use change when the string is
  // parsed, so each change of mode here is followed by this call.
  ASSERT_TRUE(ModMain::ParseBandString());
  EXPECT_EQ(NumFmt::Format(CheckChFre(435.0, 0, 1), "#0.00000"), "435.00000");
  ExpectWarnings(0, "receive");
  // With UHF transmit off, 400 and 480 are no longer candidates. The nearest limit left is 174,
  // although 435 would be inside the receive range.
  EXPECT_EQ(NumFmt::Format(CheckChFre(435.0, 0, 0), "#0.00000"), "174.00000");
  ExpectWarnings(1, "transmit off");

  ModMain::BandStr = Mod_Band::GetBandStr(14);  // three bands
  ASSERT_TRUE(ModMain::ParseBandString());
  EXPECT_EQ(NumFmt::Format(CheckChFre(222.00002, 0, 0), "#0.00000"), "222.00000");
  ExpectWarnings(0, "third band");

  // Back to a two-band mode: the third band no longer admits its frequencies.
  ModMain::BandStr = Mod_Band::GetBandStr(0);
  ASSERT_TRUE(ModMain::ParseBandString());
  // Had the limits 220 and 225 stayed behind from the mode before, 222 would be accepted. Instead
  // 174 is the nearest limit, 48 away against 178 for 400.
  EXPECT_EQ(NumFmt::Format(CheckChFre(222.0, 0, 1), "#0.00000"), "174.00000");
  ExpectWarnings(1, "after three bands");
}

// The warning's second line lists the ranges of the band mode in use, in ascending order,
// leaving out a band that is absent or whose transmit is off.
TEST_F(FrequencyRuleTest, TheWarningNamesTheRangesInUse) {
  struct Case {
    int mode;
    const char* what;  // "rx", "tx", "fm", "am"
    double fre;
    const char* line;
  };
  // Mode 3 appears twice because its receive and transmit ranges differ, so the line must follow
  // the direction that was checked. Each frequency lies outside its ranges, as an accepted one
  // would produce no text to compare.
  const Case cases[] = {
      {0, "rx", 200, "136 - 174 MHz, 400 - 480 MHz"},
      {0, "tx", 500, "136 - 174 MHz, 400 - 480 MHz"},
      {3, "rx", 200, "136 - 174 MHz, 400 - 480 MHz"},
      {3, "tx", 150, "144 - 146 MHz, 430 - 440 MHz"},
      {14, "rx", 300, "136 - 174 MHz, 220 - 225 MHz, 400 - 520 MHz"},
      {17, "tx", 435, "136 - 174 MHz"},  // receive-only UHF
      {0, "fm", 120, "87.5 - 108 MHz"},
      {0, "am", 150, "108 - 145 MHz"},
  };
  for (const Case& c : cases) {
    ModMain::BandStr = Mod_Band::GetBandStr(c.mode);
    ASSERT_TRUE(ModMain::ParseBandString()) << c.mode;
    const std::string w = c.what;
    if (w == "rx" || w == "tx") CheckChFre(c.fre, 0, w == "rx" ? 1 : 0);
    else if (w == "fm") LimitFmFre(c.fre);
    else LimitAmFre(c.fre);
    ASSERT_EQ(ui_.messages.size(), 1u) << c.mode << " " << w;
    // The whole message is compared here, whereas ExpectWarnings looks only at the first line and
    // the unit.
    EXPECT_EQ(ui_.messages[0].text, warning_ + "\n" + c.line) << c.mode << " " << w;
    ui_.Clear();
  }
}

TEST_F(FrequencyRuleTest, CheckChFreText) {
  struct Case {
    const char* text;
    double old;
    int rx;
    const char* want;
    bool warns;
  };
  // Text that is not a number is no range error, so it gives no warning: the receive box returns
  // to the old value, the transmit box to its first limit. "1,5" belongs to this group, as a comma
  // is not taken as a decimal point. Blanks around a number are ignored.
  const Case cases[] = {
      {"145.00003", 0, 1, "145.00005", false},
      {" 438.5 ", 0, 1, "438.50000", false},
      {"200", 145.5, 1, "145.50000", true},
      {"200", 0, 0, "174.00000", true},
      {"abc", 145.5, 1, "145.50000", false},
      {"abc", 145.5, 0, "400.00000", false},  // transmit box: the first transmit limit
      {"", 0, 1, "0.00000", false},
      {"1,5", 145.5, 1, "145.50000", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckChFreText(c.text, c.old, c.rx), c.want) << c.text;
    ExpectWarnings(c.warns ? 1 : 0, c.text);
  }
}

TEST_F(FrequencyRuleTest, RoundFre50Hz) {
  struct Case {
    double in;
    const char* want;
  };
  // The last of five decimals decides: 2 goes down to 0, 3 and 6 go to 5, and 9 goes up to the
  // next ten. 148.881675 lies midway between 148.88165 and 148.88170 and must give the upper one.
  const Case cases[] = {
      {145.0, "145.00000"},    {145.00001, "145.00000"}, {145.00002, "145.00000"}, {145.00003, "145.00005"},
      {145.00005, "145.00005"}, {145.00006, "145.00005"}, {145.00009, "145.00010"}, {439.99998, "440.00000"},
      {0.0, "0.00000"},        {148.881665, "148.88165"}, {148.881675, "148.88170"},
      {140.178605, "140.17860"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumFmt::Format(RoundFre50Hz(c.in), "#0.00000"), c.want) << c.in;
  ExpectWarnings(0, "snap");
}

TEST_F(FrequencyRuleTest, GetNearestFre) {
  // The limits are a flat list of low and high ends in band order. That order matters twice: the
  // first entry wins a tie, and it is the answer when nothing is within 999 MHz, as for 5000.
  const double limits[] = {400, 480, 136, 174, 0, 0};
  EXPECT_DOUBLE_EQ(GetNearestFre(limits, 200), 174);
  EXPECT_DOUBLE_EQ(GetNearestFre(limits, 500), 480);
  EXPECT_DOUBLE_EQ(GetNearestFre(limits, 1), 0);
  EXPECT_DOUBLE_EQ(GetNearestFre(limits, 5000), 400);
  const double tie[] = {10, 20};
  EXPECT_DOUBLE_EQ(GetNearestFre(tie, 15), 10);
  // An empty list has no first entry to fall back on, so the result is 0.
  EXPECT_DOUBLE_EQ(GetNearestFre({}, 15), 0);
  // The arguments are low end, high end and value; both ends belong to the range.
  EXPECT_TRUE(IsFreInRange(1, 2, 1));
  EXPECT_TRUE(IsFreInRange(1, 2, 2));
  EXPECT_FALSE(IsFreInRange(1, 2, 2.000001));
}

TEST_F(FrequencyRuleTest, FmAndAmRanges) {
  struct Case {
    const char* text;
    bool am;
    const char* want;
    bool warns;
  };
  // FM texts have two decimals, AM texts five. A value outside is moved to the nearer end with a
  // warning, while text that is no number empties the box without one.
  const Case cases[] = {
      {"80", false, "87.50", true},        {"120", false, "108.00", true},   {"100.1", false, "100.10", false},
      {"87.5", false, "87.50", false},     {"108", false, "108.00", false},  {"", false, "", false},
      {"FM", false, "", false},            {"150", true, "145.00000", true}, {"100", true, "108.00000", true},
      {"118.0125", true, "118.01250", false}, {"x", true, "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.am ? GetAmFreText(c.text) : GetFmFreText(c.text), c.want) << c.text;
    ExpectWarnings(c.warns ? 1 : 0, c.text);
  }
  EXPECT_DOUBLE_EQ(LimitFmFre(87.4), 87.5);
  EXPECT_DOUBLE_EQ(LimitAmFre(145.00001), 145.0);
  EXPECT_DOUBLE_EQ(LimitAmFre(130.0), 130.0);
  // The three calls above are counted together: 87.4 and 145.00001 warn, 130.0 does not.
  ExpectWarnings(2, "limits");
}

TEST_F(FrequencyRuleTest, CorrectionText) {
  struct Case {
    const char* text;
    double old;
    const char* want;
  };
  // The number is rounded to a whole one, cut to tens towards zero and held within -1270 and 1270.
  // The rounding comes first: 1269.6 becomes 1270, where cutting at once would give 1260. Text
  // that is no number falls back to the old value, which is cut in the same way, so 37 gives 30.
  const Case cases[] = {
      {"1275", 0, "1270"}, {"-1300", 0, "-1270"}, {"-125", 0, "-120"}, {"12.5", 0, "10"},
      {"abc", 0, "0"},     {"abc", 37, "30"},     {"15", 0, "10"},     {"-5", 0, "0"},
      {"1270", 0, "1270"}, {"1269.6", 0, "1270"}, {"", -44, "-40"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetCorrectFreText(c.text, c.old), c.want) << c.text;
  EXPECT_EQ(Floor10(-19), -10);
  EXPECT_EQ(Floor10(19), 10);
  EXPECT_EQ(Floor10(0), 0);
  ExpectWarnings(0, "correction");
}

TEST_F(ImageTextTest, NameLengthInTheSystemCodePage) {
  // Lengths are measured in the system's own code page, not in the page of radio texts. The two
  // agree for "804" and differ for "409", which is used at the end of this test.
  ModMain::SysLCID = "804";
  const std::string sixteen(16, 'a');
  const std::string tooLong = std::string(15, 'a') + "中";  // 17 bytes in CP936
  EXPECT_FALSE(IsStrTooLong("", 0));
  EXPECT_FALSE(IsStrTooLong(sixteen, 16));
  EXPECT_TRUE(IsStrTooLong(sixteen + "b", 16));
  EXPECT_TRUE(IsStrTooLong(tooLong, 16));
  EXPECT_FALSE(IsStrTooLong("中文", 4));
  // The cut keeps whole characters.
  EXPECT_EQ(LeftByteStr(tooLong, 16), std::string(15, 'a'));
  // The third character would need bytes 5 and 6, so a limit of 5 leaves four bytes of text.
  EXPECT_EQ(LeftByteStr("中文字", 5), "中文");
  EXPECT_EQ(LeftByteStr("中文字", 6), "中文字");
  EXPECT_EQ(LeftByteStr("abc", 10), "abc");
  EXPECT_EQ(LeftByteStr("", 10), "");
  EXPECT_EQ(LeftByteStr("abc", 0), "");

  ModMain::SysLCID = "409";  // 1252: a Chinese character is one "?" byte
  // The same text now fits: fifteen letters and one "?" make 16 bytes. The radio text page is
  // still 936 under this setting and would give 17.
  EXPECT_FALSE(IsStrTooLong(tooLong, 16));
  EXPECT_EQ(LeftByteStr("Äbc", 2), "Äb");
}

// ---- references ----------------------------------------------------------------------

TEST(References, BytesAndWords) {
  struct ByteCase {
    int index, count;
    uint8_t want;
  };
  // Numbers shown to the user count from 1, stored bytes from 0, and 255 means none. The highest
  // number a byte can hold is therefore 255, stored as 254; number 256 becomes 255, that is none,
  // even when 300 entries exist.
  for (const ByteCase& c : std::initializer_list<ByteCase>{
           {1, 250, 0}, {250, 250, 249}, {251, 250, 255}, {0, 250, 255}, {-1, 250, 255}, {255, 255, 254}, {256, 300, 255}})
    EXPECT_EQ(IndexToDataByte(c.index, c.count), c.want) << c.index << "/" << c.count;

  struct BackCase {
    int value, highest, want;
  };
  // On the way back the second argument is the highest stored value, one less than the count used
  // for writing. Anything above it reads as 0, none.
  for (const BackCase& c : std::initializer_list<BackCase>{{0, 249, 1}, {249, 249, 250}, {250, 249, 0}, {255, 249, 0}})
    EXPECT_EQ(DataByteToIndex(static_cast<uint8_t>(c.value), c.highest), c.want) << c.value;

  // For words the mark for none is the count itself, 4002 here, and not 65535. Reading with 4001
  // as the highest value turns 4002 back into 0.
  for (const BackCase& c : std::initializer_list<BackCase>{{1, 4002, 0}, {4002, 4002, 4001}, {4003, 4002, 4002}, {0, 4002, 4002}, {-3, 4002, 4002}})
    EXPECT_EQ(IndexToDataWord(c.value, c.highest), c.want) << c.value;
  for (const BackCase& c : std::initializer_list<BackCase>{{4001, 4001, 4002}, {4002, 4001, 0}, {0, 4001, 1}, {65535, 4001, 0}})
    EXPECT_EQ(DataWordToIndex(c.value, c.highest), c.want) << c.value;

  // Negative values read as none too, which covers the four 0xFF bytes that SetBytesByIndex32
  // writes for a missing reference.
  for (const BackCase& c : std::initializer_list<BackCase>{{-1, 9999, 0}, {0, 9999, 1}, {9999, 9999, 10000}, {10000, 9999, 0}})
    EXPECT_EQ(DataLongToIndex(c.value, c.highest), c.want) << c.value;
}

TEST(References, ThirtyTwoBit) {
  struct Case {
    int32_t index, count;
    Bytes want;
  };
  // The number less one is stored with the low byte first: 300 becomes 299, which is 0x12B, so the
  // bytes are 2B 01 00 00.
  const Case cases[] = {
      {300, 500, {0x2B, 0x01, 0x00, 0x00}},
      {1, 500, {0x00, 0x00, 0x00, 0x00}},
      {500, 500, {0xF3, 0x01, 0x00, 0x00}},
      {0, 500, {0xFF, 0xFF, 0xFF, 0xFF}},
      {501, 500, {0xFF, 0xFF, 0xFF, 0xFF}},
      {-7, 500, {0xFF, 0xFF, 0xFF, 0xFF}},
      {0x7FFFFFFF, 0x7FFFFFFF, {0xFE, 0xFF, 0xFF, 0x7F}},
      {0x12345679, 0x7FFFFFFF, {0x78, 0x56, 0x34, 0x12}},
  };
  for (const Case& c : cases) {
    // Two bytes more than needed, so a write past the fourth byte would show.
    Bytes b(6, 0xEE);
    SetBytesByIndex32(b, c.index, c.count);
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 4), c.want) << c.index;
    EXPECT_EQ(b[4], 0xEE);
    EXPECT_EQ(b[5], 0xEE);
    // And back: the value read as a signed 32-bit number.
    int32_t stored = static_cast<int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24));
    int want = (c.index <= 0 || c.index > c.count) ? 0 : c.index;
    if (c.count <= 10000) {
      EXPECT_EQ(DataLongToIndex(stored, c.count - 1), want) << c.index;
    }
  }
  // A span too short for the four bytes is left wholly unchanged; there is no partial write.
  Bytes three(3, 0xEE);
  SetBytesByIndex32(three, 1, 10);
  EXPECT_EQ(three, Bytes(3, 0xEE));
}

TEST(References, LowByteAndSigned) {
  EXPECT_EQ(GetLowByte(-1), 255);
  EXPECT_EQ(GetLowByte(0x1234), 0x34);
  EXPECT_EQ(GetLowByte(-128), 0x80);
  EXPECT_EQ(ByteToSigned(0x80), -128);
  EXPECT_EQ(ByteToSigned(0x7F), 127);
  EXPECT_EQ(ByteToSigned(0xFF), -1);
  // Over the whole signed byte range the two functions undo each other.
  for (int v = -128; v <= 127; ++v) EXPECT_EQ(ByteToSigned(GetLowByte(v)), v);
}

// ---- hexadecimal ---------------------------------------------------------------------

TEST(Hex, PadAndCut) {
  struct Case {
    int32_t value;
    int width;
    const char* want;
  };
  // The result has exactly the wanted width: zeros are added on the left, and surplus digits are
  // cut on the left, so 0x12345 in four digits is 2345. Negative numbers use their 32-bit form,
  // and wider fields are still filled with zeros, so -1 in ten digits begins with 00.
  const Case cases[] = {
      {255, 4, "00FF"}, {0x12345, 4, "2345"}, {-1, 4, "FFFF"}, {-1, 8, "FFFFFFFF"}, {-1, 10, "00FFFFFFFF"},
      {0, 2, "00"},     {0xABCDEF, 6, "ABCDEF"}, {10, 1, "A"}, {10, 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(HexPad(c.value, c.width), c.want) << c.value << "," << c.width;

  // Exact halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(HexPadDbl(2.5, 2), "02");
  EXPECT_EQ(HexPadDbl(3.5, 2), "04");
  EXPECT_EQ(HexPadDbl(16777215.0, 6), "FFFFFF");
  // This value is above the range of a signed 32-bit number, which HexPad takes, and must still
  // keep its eight digits.
  EXPECT_EQ(HexPadDbl(4294967295.0, 8), "FFFFFFFF");
  EXPECT_EQ(HexPadDbl(-1.0, 4), "FFFF");

  for (auto [b, want] : std::initializer_list<std::pair<int, const char*>>{{5, "05"}, {0x0F, "0F"}, {0xA0, "A0"}, {0xFF, "FF"}, {0, "00"}})
    EXPECT_EQ(ByteHex2(static_cast<uint8_t>(b)), want);
}

// ---- flags and codes -----------------------------------------------------------------

TEST(Codes, CheckBoxes) {
  EXPECT_EQ(CheckToData(1), 1);
  EXPECT_EQ(CheckToData(-1), 1);
  EXPECT_EQ(CheckToData(2), 1);
  EXPECT_EQ(CheckToData(0), 0);
  EXPECT_TRUE(DataToCheck(1));
  EXPECT_TRUE(DataToCheck(255));
  EXPECT_FALSE(DataToCheck(0));
  // The two directions treat negative values differently: CheckToData(-1) above gives 1, while a
  // stored -1 reads as unchecked.
  EXPECT_FALSE(DataToCheck(-1));
}

TEST(Codes, DtmfForms) {
  struct Case {
    const char* shown;
    const char* data;
  };
  // In stored form "E" stands for the star and "F" for the hash sign; the other characters stay. A
  // small "e" or "f" is not converted in either direction, as the last two checks show.
  const Case cases[] = {{"12*#", "12EF"}, {"*#*#", "EFEF"}, {"0123456789ABCD", "0123456789ABCD"}, {"", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(DtmfShowToData(c.shown), c.data);
    EXPECT_EQ(DtmfDataToShow(c.data), c.shown);
  }
  EXPECT_EQ(DtmfDataToShow("e1f"), "e1f");
  EXPECT_EQ(DtmfShowToData("e1f"), "e1f");
}

TEST(Codes, FiveToneCompressAndExpand) {
  struct Case {
    const char* code;
    const char* compressed;
  };
  // An "E" replaces a digit equal to the one before it. After an "E" the next equal digit is
  // written out again, so 111 becomes 1E1 and not 1EE.
  const Case cases[] = {
      {"", ""},
      {"1", "1"},
      {"111", "1E1"},
      {"1223", "12E3"},
      {"11111", "1E1E1"},
      {"12345", "12345"},
      {"12345678899", "12345678E9E"},
      {"E1234567899", "E1234567899"},  // beginning with E1: from position 9 on copied as is
      {"E1223344556", "E12E3E4E556"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Compress5Tone(c.code), c.compressed) << c.code;
    EXPECT_EQ(Compress5ToneCode(c.code), c.compressed) << c.code;
  }

  struct ExpandCase {
    const char* code;
    int n;
    const char* want;
  };
  // The number says how many characters to take from the end of the compressed code before
  // expanding. "ABCDE12E4E" with 5 leaves "12E4E", and each "E" repeats the digit before it:
  // 12244. A run such as "EE" repeats the same digit twice.
  const ExpandCase expands[] = {
      {"1E1", 5, "111"}, {"12EE5", 5, "12225"}, {"1E1E1", 5, "11111"}, {"12345", 3, "345"},
      {"12345", 10, "12345"}, {"", 5, ""}, {"1E", 0, ""}, {"ABCDE12E4E", 5, "12244"},
  };
  for (const ExpandCase& c : expands) EXPECT_EQ(Expand5Tone(c.code, c.n), c.want) << c.code;

  // Compression is undone by expansion for codes that do not start with E1.
  for (const char* code : {"11111", "1223", "90009", "55555", "1212121"})
    EXPECT_EQ(Expand5Tone(Compress5Tone(code), 100), code);
}

TEST(Codes, SelfId) {
  struct Case {
    const char* code;
    const char* own;
    bool want;
  };
  // The last five characters are what counts, and they are compared as a whole: "123456789AB" ends
  // in "89AB" but its last five are "789AB", so it does not match. The word "SelfID" at the end
  // matches any own ID in the table except an empty one.
  const Case cases[] = {
      {"0000012345", "12345", true},    // 10 characters ending in the own ID
      {"00000012345", "12345", true},   // 11 characters
      {"000001E1E1", "11111", true},    // 10 characters: expanded
      {"000000", "11111", false},
      {"000000SelfID", "12345", true},
      {"SelfID", "1", true},
      {"00000012345", "", false},
      {"SelfID", "", false},
      {"0000054321", "12345", false},
      {"000000012345", "12345", false},  // 12 characters
      {"123456789AB", "89AB", false},
      {"0000001E1E1", "11111", true},    // 11 characters: the compressed own ID
  };
  for (const Case& c : cases) EXPECT_EQ(IsSelfIDCode(c.code, c.own), c.want) << c.code << " / " << c.own;
}

TEST(Codes, FileNameAndNumbers) {
  // Both kinds of slash separate folders, whatever the system. A path that ends in one has no file
  // name and gives an empty text.
  EXPECT_EQ(GetFileName("C:\\data\\radio.rdt"), "radio.rdt");
  EXPECT_EQ(GetFileName("/home/user/radio.rdt"), "radio.rdt");
  EXPECT_EQ(GetFileName("C:\\data\\"), "");
  EXPECT_EQ(GetFileName("new.rdt"), "new.rdt");
  EXPECT_EQ(GetFileName(""), "");

  struct Case {
    const char* text;
    int32_t want;
  };
  // The text must be a number as a whole: "12a" gives the default, not 12. So does "1e20", which
  // is too large for 32 bits. Halves go to the even number, as with HexPadDbl. The default -99 is
  // not the value of any valid row, so a failed conversion cannot pass for a good one.
  const Case cases[] = {{"12", 12}, {"2.5", 2}, {"3.5", 4}, {"-7", -7}, {" 42 ", 42}, {"a", -99},
                        {"", -99},  {"1e20", -99}, {"12a", -99}};
  for (const Case& c : cases) EXPECT_EQ(StrToLongDef(c.text, -99), c.want) << c.text;
}

}  // namespace
