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
  FixedText<3> head;
  uint8_t low = 0, high = 0;
};

constexpr uint32_t kAt = 0x1000;   // well inside the image

template <std::size_t N>
std::u16string Raw(const FixedText<N>& t) {
  return std::u16string(t.raw());
}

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
      {"24-bit number leaves the byte after it", ImageFields::Le24<&Rec::number>(0), 0x123456, "00 00 00 AA", "56 34 12 AA", 0x123456},
      {"big-endian word", ImageFields::Be16<&Rec::number>(0), 0x1234, "00 00 00", "12 34 00", 0x1234},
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
      {"packed digits, a lone last digit as its own value", ImageFields::DigitText<&Rec::text>(0, 3), u"12345", "EE EE EE EE", "12 34 05 EE", u"123405  "},
      {"hexadecimal digits, an odd last one as its own byte", ImageFields::HexText<&Rec::text>(0, 5), u" a1b2c ", "00 00 00 00", "A1 B2 0C 00", u"A1B2C   "},
      {"single-byte text, zeros after it, read with its end", ImageFields::AnsiText<&Rec::text>(0, 4), u"Ab", "FF FF FF FF FF", "41 62 00 00 FF", std::u16string(u"Ab\0     ", 8)},
      {"image text with zeros after it, read from a wider field", Text<&Rec::text>(0, 4, 6), u"Hi", "FF FF FF FF FF FF FF", "48 69 00 00 FF FF FF", std::u16string(u"Hi\0     ", 8)},
      {"char text in a wider space, read with its end", ImageFields::CharTextWithEnd<&Rec::text>(0, 4, 5), u"Ab", "FF FF FF FF FF FF", "41 62 00 00 00 FF", std::u16string(u"Ab\0     ", 8)},
      {"decimal digits one to a byte, zeros after them", ImageFields::DigitBytes<&Rec::text>(0, 3), u"42", "FF FF FF FF", "04 02 00 FF", u"420     "},
      {"char text that fills its characters reads without an end", ImageFields::CharTextWithEnd<&Rec::text>(0, 4, 5), u"ABCDEF", "FF FF FF FF FF FF", "41 42 43 44 00 FF", u"ABCD    "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rec r;
    r.text.Set(c.text);
    EXPECT_EQ(Raw(RoundTrip(std::span(&c.row, 1), r, c.before, c.after).text), c.back);
  }
  // Digit bytes with one that is no digit read as zeros throughout.
  const std::array<BasicField<Rec>, 1> digitBytes{ImageFields::DigitBytes<&Rec::text>(0, 3)};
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

// An array row writes its elements one stride apart and leaves the bytes between them and
// the elements beyond its count alone, both ways.
TEST(ImageFields, AnArrayRowWalksItsElementsAStrideApart) {
  Rec r;
  r.list = {0x0105, 0x0207, 0x0309, 0x0411};
  const std::array<BasicField<Rec>, 1> spaced{Repeated(Le16<&Rec::list>(1), 3, 3)};
  Rec back = RoundTrip(spaced, r, "AA AA AA AA AA AA AA AA AA AA AA", "AA 05 01 AA 07 02 AA 09 03 AA AA");
  EXPECT_EQ(back.list, (std::array<int16_t, 4>{0x0105, 0x0207, 0x0309, 0}));

  // Each element in the row's form, with its parameter: the bits kept by a read mask.
  const std::array<BasicField<Rec>, 1> masked{Repeated(ReadMasked<&Rec::list>(0, 0x0F), 4, 1)};
  Poke(kAt, "F1 02 A3 44");
  Decode(masked, back, kAt);
  EXPECT_EQ(back.list, (std::array<int16_t, 4>{1, 2, 3, 4}));

  // A refusal stops at the element that does not fit; the ones before it are written.
  ResetImage();
  r.list = {1, 2, 300, 4};
  const std::array<BasicField<Rec>, 1> bytes{Repeated(Byte<&Rec::list>(0), 4, 2)};
  EXPECT_THROW(Encode(bytes, r, kAt), ModComm::Codec::CodecError);
  EXPECT_EQ(Hex(kAt, 6), "01 00 02 00 00 00");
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
      {"24-bit number beyond 24 bits", ImageFields::Le24<&Rec::number>(0), [](Rec& r) { r.number = 0x1000000; }},
      {"negative 24-bit number", ImageFields::Le24<&Rec::number>(0), [](Rec& r) { r.number = -1; }},
      {"big-endian word beyond 16 bits", ImageFields::Be16<&Rec::number>(0), [](Rec& r) { r.number = 0x10000; }},
      {"packed digits with a letter", ImageFields::DigitText<&Rec::text>(0, 4),
       [](Rec& r) { r.text.Set(std::u16string_view(u"12A4")); }},
      {"digit bytes with a letter", ImageFields::DigitBytes<&Rec::text>(0, 3),
       [](Rec& r) { r.text.Set(std::u16string_view(u"1A")); }},
      {"hexadecimal text with a blank inside", ImageFields::HexText<&Rec::text>(0, 4),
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
  const std::array<BasicField<Rec>, 1> digits{ImageFields::DigitText<&Rec::text>(0, 4)};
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

// A text whose stored length is a count field: each form writes the count's characters and
// reads back what it wrote; bytes past what a form writes keep their value.
TEST(ImageFields, CountedTextsWriteTheirCountAndReadItBack) {
  struct Case {
    const char* name;
    BasicField<Rec> row;
    std::u16string_view text;
    int16_t count;
    std::string before, after;
    std::u16string back;
    int16_t backCount;
  };
  const Case cases[] = {
      {"decimal digits one to a byte, zeros after them, read with an end", DigitRun<&Rec::text, &Rec::count>(0, 4),
       u"123", 2, "77 77 77 77 77", "01 02 00 00 77", std::u16string(u"12\0     ", 8), 2},
      {"decimal digits beyond the field's bytes are not stored", DigitRun<&Rec::text, &Rec::count>(0, 3),
       u"12345", 5, "77 77 77 77", "01 02 03 77", std::u16string(u"123\0    ", 8), 5},
      {"digit pairs padded with the pad digit to the count and to a whole byte",
       HexPairs<&Rec::text, &Rec::count>(0, 3, 0xE), u"12a", 5, "77 77 77 77", "12 AE EE 77", u"12AEE   ", 5},
      {"digit pairs of an even count", HexPairs<&Rec::text, &Rec::count>(0, 3, 0xE), u"9F12", 2,
       "77 77 77 77", "9F 77 77 77", u"9F      ", 2},
      {"digits one to a byte padded to the count", HexRun<&Rec::text, &Rec::count>(0, 4, 0xE), u"1C", 3,
       "77 77 77 77", "01 0C 0E 77", u"1CE     ", 3},
      {"a digit list ends in all ones", HexList<&Rec::text, &Rec::count>(0, 4), u"A1B", 2,
       "77 77 77 77 77", "0A 01 FF FF 77", u"A1      ", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rec r;
    r.text.Set(c.text);
    r.count = c.count;
    ResetImage();
    Poke(kAt, c.before);
    const std::array<BasicField<Rec>, 1> rows{c.row};
    Encode(rows, r, kAt);
    EXPECT_EQ(Hex(kAt, static_cast<uint32_t>(HexBytes(c.after).size())), c.after);
    Rec back;
    back.count = c.count;   // a count read before the row
    back.text.Set(u"junkjunk");
    Decode(rows, back, kAt);
    EXPECT_EQ(Raw(back.text), c.back);
    EXPECT_EQ(back.count, c.backCount);
  }
}

TEST(ImageFields, CountedTextsReadWhatTheRadioMayHold) {
  struct Case {
    const char* name;
    BasicField<Rec> row;
    int16_t count;
    std::string stored;
    std::u16string back;
    int16_t backCount;
  };
  const Case cases[] = {
      {"a byte above 9 reads as its decimal text", DigitRun<&Rec::text, &Rec::count>(0, 4), 3, "07 0C 03 04",
       std::u16string(u"7123\0   ", 8), 3},
      {"a byte above 15 reads as two digits, cut to the count", HexRun<&Rec::text, &Rec::count>(0, 4, 0), 3,
       "1F 02 03 04", u"1F2     ", 3},
      {"a digit list ends at the first byte above 15", HexList<&Rec::text, &Rec::count>(0, 4), 0,
       "0F 00 10 01", u"F0      ", 2},
      {"a digit list that fills its bytes", HexList<&Rec::text, &Rec::count>(0, 4), 0, "01 02 03 04",
       u"1234    ", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetImage();
    Poke(kAt, c.stored);
    Rec back;
    back.count = c.count;
    const std::array<BasicField<Rec>, 1> rows{c.row};
    Decode(rows, back, kAt);
    EXPECT_EQ(Raw(back.text), c.back);
    EXPECT_EQ(back.count, c.backCount);
  }
}

TEST(ImageFields, ACountedTextThatCannotBeStoredIsRefused) {
  struct Refusal {
    const char* name;
    BasicField<Rec> row;
    std::u16string_view text;
    int16_t count;
  };
  const Refusal cases[] = {
      {"decimal digit run with a letter", DigitRun<&Rec::text, &Rec::count>(0, 4), u"1A", 2},
      {"decimal digit run shorter than its count", DigitRun<&Rec::text, &Rec::count>(0, 4), u"1", 2},
      {"digit pairs beyond the field", HexPairs<&Rec::text, &Rec::count>(0, 2, 0xE), u"12345", 5},
      {"digit pairs with a letter", HexPairs<&Rec::text, &Rec::count>(0, 2, 0xE), u"1G", 2},
      {"digit run beyond the field", HexRun<&Rec::text, &Rec::count>(0, 2, 0xE), u"123", 3},
      {"digit list longer than its text", HexList<&Rec::text, &Rec::count>(0, 4), u"12", 3},
      {"digit list with a sign", HexList<&Rec::text, &Rec::count>(0, 4), u"1*", 2},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    ResetImage();
    Rec r;
    r.text.Set(c.text);
    r.count = c.count;
    const std::array<BasicField<Rec>, 1> rows{c.row};
    EXPECT_THROW(Encode(rows, r, kAt), ModComm::Codec::CodecError);
  }
}

TEST(ImageFields, CharacterTextsKeepOrDropTheirBlanks) {
  struct Case {
    const char* name;
    BasicField<Rec> row;
    std::u16string text;
    std::string after;
    std::u16string back;
  };
  const Case cases[] = {
      {"characters as they stand, blanks too", ImageFields::PlainChars<&Rec::text>(0, 4), u"Ab", "41 62 20 20 77",
       u"Ab      "},
      {"characters as they stand, a zero character too", ImageFields::PlainChars<&Rec::text>(0, 4),
       std::u16string(u"A\0", 2), "41 00 20 20 77", std::u16string(u"A\0      ", 8)},
      {"blanks after a text", ImageFields::SpaceOrZeros<&Rec::text>(0, 4), u"Ab", "41 62 20 20 77", u"Ab      "},
      {"zeros for no text", ImageFields::SpaceOrZeros<&Rec::text>(0, 4), u"", "00 00 00 00 77", u"        "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rec r;
    r.text.Set(c.text);
    EXPECT_EQ(Raw(RoundTrip(std::span(&c.row, 1), r, "77 77 77 77 77", c.after).text), c.back);
  }
}

// Two texts kept as one: the first at the address, the second's first character after it and
// its rest further on.
TEST(ImageFields, JoinedTextsSplitTheSecondAcrossTwoPlaces) {
  struct Case {
    const char* name;
    std::u16string_view head, text;
    std::string after;
    std::u16string backHead, backText;
  };
  const Case cases[] = {
      {"a second text that goes on keeps the first at full width", u"ab", u"XYZ", "61 62 20 58 77 77 59 5A 00", u"ab ",
       u"XYZ     "},
      {"without a second text the first ends in zeros", u"ab", u"", "61 62 00 00 77 77 00 00 00", u"ab ", u"        "},
      {"a full first text", u"abc", u"X", "61 62 63 58 77 77 00 00 00", u"abc", u"X       "},
  };
  const std::array<BasicField<Rec>, 1> rows{Joined<&Rec::head, &Rec::text>(0, 6, 3)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rec r;
    r.head.Set(c.head);
    r.text.Set(c.text);
    const Rec back = RoundTrip(rows, r, "77 77 77 77 77 77 77 77 77", c.after);
    EXPECT_EQ(Raw(back.head), c.backHead);
    EXPECT_EQ(Raw(back.text), c.backText);
  }
  // The rest is read even when the character between is an end byte.
  ResetImage();
  Poke(kAt, "41 00 00 00 00 00 42 43 00");
  Rec back;
  Decode(rows, back, kAt);
  EXPECT_EQ(Raw(back.head), u"A  ");
  EXPECT_EQ(Raw(back.text), u"BC      ");
}

constexpr auto kPackedRows = std::to_array<BasicField<Rec>>({
    ImageFields::Bits<&Rec::low>(0, 0, 4),
    ImageFields::Bits<&Rec::high>(0, 4, 4),
    ImageFields::CodedAt<&Rec::number>(1, Form::Le32, &ImageFields::Put<&Rec::number>, &ImageFields::Take<&Rec::number>),
    ImageFields::VarText<&Rec::text>(5, 4, 6),
    ImageFields::VarText<&Rec::head>(6, 3, 4),
    ImageFields::Byte<&Rec::count>(7),
});

// A packed record: each row follows the one before, a text taking only its bytes and an end
// byte.
TEST(ImageFields, APackedRecordTakesOnlyTheBytesItsTextsNeed) {
  Rec r;
  r.low = 3, r.high = 10, r.number = 0x01020304, r.count = 200;
  r.text.Set(u"Hi");
  r.head.Set(u"abc");
  uint8_t out[32];
  ASSERT_EQ(PackRecord<kPackedRows>(r, out), 13u);
  EXPECT_EQ(Dump(std::vector<uint8_t>(out, out + 13)), "A3 04 03 02 01 48 69 00 61 62 63 00 C8");
  Rec back;
  uint32_t pos = 99;
  UnpackRecord<kPackedRows>(back, out, 13, pos);
  EXPECT_EQ(pos, 13u);
  EXPECT_EQ(back.low, 3);
  EXPECT_EQ(back.high, 10);
  EXPECT_EQ(back.number, 0x01020304);
  EXPECT_EQ(Raw(back.text), std::u16string(u"Hi\0     ", 8));
  EXPECT_EQ(Raw(back.head), u"abc");
  EXPECT_EQ(back.count, 200);

  // Empty texts take their end byte; a text is cut to its written width.
  r.text.Set(u"");
  r.head.Set(u"");
  ASSERT_EQ(PackRecord<kPackedRows>(r, out), 8u);
  EXPECT_EQ(Dump(std::vector<uint8_t>(out, out + 8)), "A3 04 03 02 01 00 00 C8");
  r.text.Set(u"Longer");
  ASSERT_EQ(PackRecord<kPackedRows>(r, out), 12u);
  EXPECT_EQ(Dump(std::vector<uint8_t>(out, out + 12)), "A3 04 03 02 01 4C 6F 6E 67 00 00 C8");

  // A text that fills its read width has no end byte and loses its trailing blanks.
  const std::vector<uint8_t> full = HexBytes("00 00 00 00 00 41 20 20 20 20 20 62 00 05");
  UnpackRecord<kPackedRows>(back, full.data(), static_cast<uint32_t>(full.size()), pos);
  EXPECT_EQ(Raw(back.text), std::u16string(u"A\0      ", 8));
  EXPECT_EQ(Raw(back.head), std::u16string(u"b\0 ", 3));
  EXPECT_EQ(back.count, 5);
  EXPECT_EQ(pos, 14u);
}

TEST(ImageFields, APackedRecordTellsWhereItsBytesRanOut) {
  Rec r;
  r.number = 7;
  r.text.Set(u"Hi");
  uint8_t out[32];
  const uint32_t length = PackRecord<kPackedRows>(r, out);
  struct Case {
    uint32_t avail;
    uint32_t at;   // the start of the row that ran out
  } cases[] = {{0, 0}, {4, 1}, {7, 5}, {8, 8}, {length - 1, length - 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.avail);
    Rec back;
    uint32_t pos = 0;
    EXPECT_THROW(UnpackRecord<kPackedRows>(back, out, c.avail, pos), ByteRangeError);
    EXPECT_EQ(pos, c.at);
  }
  // A value that does not fit its row is refused.
  r.count = 256;
  EXPECT_THROW(PackRecord<kPackedRows>(r, out), ModComm::Codec::CodecError);
  r.count = 0;
  r.number = -1;
  EXPECT_THROW(PackRecord<kPackedRows>(r, out), ModComm::Codec::CodecError);
}
