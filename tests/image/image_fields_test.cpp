// The field forms of the table engine that whole records are built from: each row is written
// and read back through the same table, so a form that writes what it cannot read (or the
// other way round) shows here before it shows in a codec.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <span>
#include <string>

#include "codec_test_support.h"
#include "image/image_fields.h"

using namespace codec_test;
using namespace ModComm::ImageFields;
namespace ImageFields = ModComm::ImageFields;

namespace {

struct Rec {
  int16_t count = 0;
  std::array<int16_t, 4> list{};
  int32_t number = 0;
  FixedText<8> text;
};

constexpr uint32_t kAt = 0x1000;   // well inside the image

std::u16string Raw(const FixedText<8>& t) { return std::u16string(t.raw()); }

// Writes the record through the rows over `before` and reads what they wrote into a fresh
// record; the bytes written are compared with `after`.
Rec RoundTrip(std::span<const BasicField<Rec>> rows, const Rec& r, const std::string& before, const std::string& after) {
  ResetImage();
  Poke(kAt, before);
  Encode<Rec>(rows, r, kAt);
  EXPECT_EQ(Hex(kAt, static_cast<uint32_t>(HexBytes(after).size())), after);
  Rec back;
  back.number = -7;   // what a row that is never read leaves alone
  Decode<Rec>(rows, back, kAt);
  return back;
}

}  // namespace

TEST(ImageFields, NumberFormsWriteTheirBytesAndReadThemBack) {
  struct Case {
    const char* name;
    BasicField<Rec> row;
    int32_t number;
    std::string before, after;
    int32_t back;
  };
  const Case cases[] = {
      {"24-bit number leaves the byte after it", ImageFields::At<&Rec::number>(0, Form::Le24), 0x123456, "00 00 00 AA", "56 34 12 AA", 0x123456},
      {"big-endian word", ImageFields::At<&Rec::number>(0, Form::Be16), 0x1234, "00 00 00", "12 34 00", 0x1234},
      {"filler bytes are written and never read", Filler<Rec>(1, 2, 0x5A), 77, "01 02 03 04", "01 5A 5A 04", -7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rec r;
    r.number = c.number;
    EXPECT_EQ(RoundTrip(std::span(&c.row, 1), r, c.before, c.after).number, c.back);
  }
}

TEST(ImageFields, TextFormsWriteTheirBytesAndReadThemBack) {
  struct Case {
    const char* name;
    BasicField<Rec> row;
    std::u16string_view text;
    std::string before, after;
    std::u16string back;
  };
  const Case cases[] = {
      {"packed digits, a lone last digit as its own value", ImageFields::At<&Rec::text>(0, Form::DigitText, 3), u"12345", "EE EE EE EE", "12 34 05 EE", u"123405  "},
      {"hexadecimal digits, an odd last one as its own byte", ImageFields::At<&Rec::text>(0, Form::HexText, 5), u" a1b2c ", "00 00 00 00", "A1 B2 0C 00", u"A1B2C   "},
      {"single-byte text, zeros after it, read with its end", ImageFields::At<&Rec::text>(0, Form::AnsiText, 4), u"Ab", "FF FF FF FF FF", "41 62 00 00 FF", std::u16string(u"Ab\0     ", 8)},
      {"image text with zeros after it, read from a wider field", Text<&Rec::text>(0, 4, 6), u"Hi", "FF FF FF FF FF FF FF", "48 69 00 00 FF FF FF", std::u16string(u"Hi\0     ", 8)},
      {"char text in a wider space, read with its end", ImageFields::At<&Rec::text>(0, Form::EndCharText, 4, 5), u"Ab", "FF FF FF FF FF FF", "41 62 00 00 00 FF", std::u16string(u"Ab\0     ", 8)},
      {"decimal digits one to a byte, zeros after them", ImageFields::At<&Rec::text>(0, Form::DigitBytes, 3), u"42", "FF FF FF FF", "04 02 00 FF", u"420     "},
      {"char text that fills its characters reads without an end", ImageFields::At<&Rec::text>(0, Form::EndCharText, 4, 5), u"ABCDEF", "FF FF FF FF FF FF", "41 42 43 44 00 FF", u"ABCD    "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rec r;
    r.text.Set(c.text);
    EXPECT_EQ(Raw(RoundTrip(std::span(&c.row, 1), r, c.before, c.after).text), c.back);
  }
  // Digit bytes with one that is no digit read as zeros throughout.
  const std::array<BasicField<Rec>, 1> digitBytes{ImageFields::At<&Rec::text>(0, Form::DigitBytes, 3)};
  Poke(kAt, "01 0A 02");
  Rec back;
  Decode(digitBytes, back, kAt);
  EXPECT_EQ(Raw(back.text), u"000     ");
}

// A list writes its count of members and all ones after them; a read ends at the first stored
// value above its highest, and the elements after the ones read keep what they held.
TEST(ImageFields, AListWritesItsMembersAndEndsAtTheFirstValueOutOfRange) {
  Rec r;
  r.count = 2, r.list = {5, 7, 9, 1};
  const std::array<BasicField<Rec>, 1> words{List<&Rec::count, &Rec::list>(0, 2, 4, 99)};
  Rec back = RoundTrip(words, r, "00 00 00 00 00 00 00 00", "05 00 07 00 FF FF FF FF");
  EXPECT_EQ(back.count, 2);
  EXPECT_EQ(back.list, (std::array<int16_t, 4>{5, 7, 0, 0}));
  const std::array<BasicField<Rec>, 1> longs{List<&Rec::count, &Rec::list>(0, 4, 2, 9999)};
  r.count = 1, r.list = {1234, 0, 0, 0};
  EXPECT_EQ(RoundTrip(longs, r, "00 00 00 00 00 00 00 00", "D2 04 00 00 FF FF FF FF").count, 1);

  Poke(kAt, "05 00 64 00 06 00 FF FF");   // 5, then 100: the list ends
  r.count = 4, r.list = {1, 2, 3, 4};
  Decode(words, r, kAt);
  EXPECT_EQ(r.count, 1);
  EXPECT_EQ(r.list, (std::array<int16_t, 4>{5, 2, 3, 4}));
  Poke(kAt, "FF FF 01 00 00 00 00 00");
  Decode(words, r, kAt);
  EXPECT_EQ(r.count, 0);
}

TEST(ImageFields, AValueThatDoesNotFitItsFormIsRefused) {
  struct Refusal {
    const char* name;
    BasicField<Rec> row;
    std::function<void(Rec&)> fill;
  };
  const Refusal cases[] = {
      {"list member beyond a byte", List<&Rec::count, &Rec::list>(0, 1, 4, 200),
       [](Rec& r) { r.count = 2, r.list = {3, 256, 0, 0}; }},
      {"negative list member", List<&Rec::count, &Rec::list>(0, 2, 4, 200),
       [](Rec& r) { r.count = 1, r.list = {-1, 0, 0, 0}; }},
      {"24-bit number beyond 24 bits", ImageFields::At<&Rec::number>(0, Form::Le24), [](Rec& r) { r.number = 0x1000000; }},
      {"negative 24-bit number", ImageFields::At<&Rec::number>(0, Form::Le24), [](Rec& r) { r.number = -1; }},
      {"big-endian word beyond 16 bits", ImageFields::At<&Rec::number>(0, Form::Be16), [](Rec& r) { r.number = 0x10000; }},
      {"packed digits with a letter", ImageFields::At<&Rec::text>(0, Form::DigitText, 4),
       [](Rec& r) { r.text.Set(std::u16string_view(u"12A4")); }},
      {"digit bytes with a letter", ImageFields::At<&Rec::text>(0, Form::DigitBytes, 3),
       [](Rec& r) { r.text.Set(std::u16string_view(u"1A")); }},
      {"hexadecimal text with a blank inside", ImageFields::At<&Rec::text>(0, Form::HexText, 4),
       [](Rec& r) { r.text.Set(std::u16string_view(u"12 4")); }},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    ResetImage();
    Rec r;
    c.fill(r);
    const std::array<BasicField<Rec>, 1> rows{c.row};
    EXPECT_THROW(Encode(rows, r, kAt), ModComm::Codec::CodecError);
  }
  // Packed digits are checked whole before a byte is written.
  ResetImage();
  Rec r;
  r.text.Set(std::u16string_view(u"1234X"));
  const std::array<BasicField<Rec>, 1> digits{ImageFields::At<&Rec::text>(0, Form::DigitText, 4)};
  EXPECT_THROW(Encode(digits, r, kAt), ModComm::Codec::CodecError);
  EXPECT_TRUE(AllZero(kAt, 4));
}

// The conversions codecs use for frequencies and codes stored in BCD come back as they went.
TEST(ImageFields, BcdWordsRoundTrip) {
  EXPECT_EQ(DigitsWord(12345678), 0x78563412u);
  EXPECT_EQ(DigitsOfWord(0x78563412u), 12345678);
  EXPECT_THROW(DigitsWord(100000000), ModComm::Codec::CodecError);
  EXPECT_THROW(DigitsOfWord(0x0000000Au), ModComm::Codec::CodecError);
  EXPECT_EQ(FreqWord(145.0125), 0x50125014u);
  EXPECT_EQ(FreqOfWord(0x50125014u), 145.0125);
  EXPECT_FALSE(FreqOfWord(0x5012501Fu).has_value());
  EXPECT_EQ(FmFreqWord(88.1), 0x108800u);
  EXPECT_EQ(FmFreqOfWord(0xAA108800u), 88.1);
}
