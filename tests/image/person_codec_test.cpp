/*
 * Drives the encoder that writes the radio ID list into the radio's memory image, and the decoder
 * that reads it back, both working on the live codeplug and one shared image. Each case starts
 * from Reset, fills live records, encodes, and then checks image bytes, marked blocks or shown
 * messages. Where decoding is tested, the live records are altered between the two runs, so that a
 * value can only return by way of the image. The tests pin the record layout, the in-use bits, the
 * name clean-up, and how either direction stops at a bad record.
 */
#include <gtest/gtest.h>

#include "codec_test_support.h"
#include "image/list_codecs.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

using namespace codec_test;

namespace {

SelfCodeData Person(int32_t code, int16_t cc, std::u16string_view name) {
  SelfCodeData p{};
  p.Valid = 1;
  p.Code = code;
  p.CC = cc;
  p.Name.Set(name);
  return p;
}

}  // namespace

TEST(PersonCodec, EncodesCodeAsDecimalDigitsWithCcAndName) {
  Reset();
  Codeplug::Persons(Data)[0] = Person(1234567, 1, u"Base");
  Codeplug::Persons(Data)[9] = Person(16777215, 255, u"A name of twenty-six chars");
  Encoded(ModComm::SetCommDataByPerson());
  EXPECT_TRUE(LastEncode().ok());
  // Each decimal digit takes four bits, high digit first, padded to eight digits: 1234567 becomes
  // 01 23 45 67. The CC byte follows, then the name from offset 5.
  std::vector<uint8_t> e0 = {0x01, 0x23, 0x45, 0x67, 0x01, 'B', 'a', 's', 'e'};
  e0.resize(32, 0);
  EXPECT_EQ(Bytes(0x2580000, 32), e0);
  std::vector<uint8_t> e9 = {0x16, 0x77, 0x72, 0x15, 0xFF};
  for (char c : std::string("A name of twenty-six chars")) e9.push_back(static_cast<uint8_t>(c));
  // Four code bytes, the CC and 26 characters make 31, so a name of full length still leaves one
  // zero byte to fill the 32-byte record.
  e9.push_back(0);
  EXPECT_EQ(Bytes(0x2580000 + 9 * 32, 32), e9);
  // One bit per slot, lowest bit first: slot 0 is bit 0 of the first byte, and slot 9 is bit 1 of
  // the second, hence 0x02.
  EXPECT_EQ(Bytes(0x24C1320, 4), (std::vector<uint8_t>{0x01, 0x02, 0, 0}));
  // Slots 1 to 8 are unused and their records stay unmarked; the in-use bits are marked as one
  // area of 32 bytes.
  EXPECT_EQ(MarkedBlocks(), BlocksOf({{0x24C1320, 32}, {0x2580000, 32}, {0x2580000 + 9 * 32, 32}}));
}

TEST(PersonCodec, OnlyTheEntrysOwnBitIsSetWhateverItsValid) {
  Reset();
  Codeplug::Persons(Data)[0] = Person(1, 0, u"A");
  Codeplug::Persons(Data)[0].Valid = 2;  // in use; must not set the bit of slot 1
  Codeplug::Persons(Data)[2] = Person(2, 0, u"B");
  Codeplug::Persons(Data)[2].Valid = -1;  // not in use
  Encoded(ModComm::SetCommDataByPerson());
  // Slot 2 would show as 0x04 here, so this value also proves that a negative Valid leaves its bit
  // clear.
  EXPECT_EQ(At(0x24C1320), 0x01);
  EXPECT_EQ(Bytes(0x2580000 + 64, 32), std::vector<uint8_t>(32, 0));
}

TEST(PersonCodec, EncodingTidiesTheName) {
  Reset();
  Codeplug::Persons(Data)[0] = Person(12345678, 0, u"Tail   ");
  Encoded(ModComm::SetCommDataByPerson());
  // The encoder changes the live record too, not just the image: the trailing blanks are gone
  // before any decoder has run.
  EXPECT_EQ(Codeplug::Persons(Data)[0].Name, Plain<26>(u"Tail"));
  RunDecoder(ModComm::GetPersonFromCommData);
  EXPECT_EQ(Codeplug::Persons(Data)[0].Code, 12345678);

  // Blanks before the end mark are part of the name (the form a read gives "My "): the live
  // record and the radio keep them.
  Reset();
  Codeplug::Persons(Data)[0] = Person(1, 0, u"");
  Codeplug::Persons(Data)[0].Name = WithEnd<26>(u"My ");
  Codeplug::Persons(Data)[0].Name[5] = u'x';  // behind the end mark: tidied away
  Encoded(ModComm::SetCommDataByPerson());
  EXPECT_EQ(Codeplug::Persons(Data)[0].Name, WithEnd<26>(u"My "));
  EXPECT_EQ(Bytes(0x2580000 + 5, 4), (std::vector<uint8_t>{'M', 'y', ' ', 0}));
  // Emptied so that the name checked below has to come from the image.
  Codeplug::Persons(Data)[0].Name = Plain<26>(u"");
  RunDecoder(ModComm::GetPersonFromCommData);
  EXPECT_EQ(Codeplug::Persons(Data)[0].Name, WithEnd<26>(u"My "));
}

// A radio ID has the file's range (three bytes), which the editors and a radio read keep to:
// one beyond it is refused by name, never stored cut to other digits.
TEST(PersonCodec, ValuesThatDoNotFitStopTheEncoder) {
  struct Case {
    const char* what;
    SelfCodeData bad;
    const char* record;
  };
  const Case cases[] = {
      {"CC above 255", Person(5, 256, u"X"), "Radio ID 2: CC: value does not fit a byte"},
      {"negative CC", Person(5, -1, u"X"), "Radio ID 2: CC: value does not fit a byte"},
      {"negative code", Person(-5, 1, u"X"), "Radio ID 2: Code: value -5 outside 0..16777215"},
      {"code of 25 bits", Person(16777216, 1, u"X"), "Radio ID 2: Code: value 16777216 outside 0..16777215"},
      {"code of nine digits", Person(123456789, 1, u"X"), "Radio ID 2: Code: value 123456789 outside 0..16777215"},
  };
  for (const Case& c : cases) {
    Reset();
    UI::ScriptedUI ui;
    Codeplug::Persons(Data)[0] = Person(11, 1, u"First");
    Codeplug::Persons(Data)[1] = c.bad;
    Codeplug::Persons(Data)[2] = Person(33, 1, u"Third");
    Encoded(ModComm::SetCommDataByPerson());
    EXPECT_FALSE(LastEncode().ok()) << c.what;
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{std::string("SetCommDataByPersonError\r\n") + c.record}) << c.what;
    // The record before the bad one is already in the image, while the valid one after it is still
    // blank: the encoder stops at the first failure and does not undo earlier slots.
    EXPECT_EQ(Bytes(0x2580000, 4), (std::vector<uint8_t>{0, 0, 0, 0x11})) << c.what;
    EXPECT_EQ(Bytes(0x2580040, 32), std::vector<uint8_t>(32, 0)) << c.what;
  }
}

TEST(PersonCodec, RoundTripOfRandomRecords) {
  Reset();
  UI::ScriptedUI ui;
  Random r(250);
  static std::array<SelfCodeData, kPersons> written, before;
  for (std::size_t i = 0; i < kPersons; ++i) {
    SelfCodeData p{};
    p.ID = static_cast<int16_t>(i + 1);
    p.Valid = static_cast<int16_t>(r.In(0, 2) ? 1 : 0);
    p.Code = static_cast<int32_t>(r.In(0, 16777215));
    p.CC = static_cast<int16_t>(r.In(0, 255));
    p.Name.Set(std::u16string_view(r.Name(26)));
    // The two fills put different letters here; the comparison expects the second one, since this
    // field does not travel through the image.
    p.Reserved_Name[0] = u'r';
    written[i] = p;
    Codeplug::Persons(Data)[i] = p;
  }
  Encoded(ModComm::SetCommDataByPerson());
  ASSERT_TRUE(LastEncode().ok());
  // Overwrites every live record with other values, so that a field the decoder fails to restore,
  // or wrongly touches, shows up in the comparison.
  for (std::size_t i = 0; i < kPersons; ++i) {
    SelfCodeData g{};
    g.ID = static_cast<int16_t>(r.In(1, 999));
    g.Valid = static_cast<int16_t>(r.In(0, 1));
    g.Code = static_cast<int32_t>(r.In(0, 999));
    g.CC = 7;
    g.Name.Set(u"old");
    g.Reserved_Name[0] = u'g';
    before[i] = g;
    Codeplug::Persons(Data)[i] = g;
  }
  RunDecoder(ModComm::GetPersonFromCommData);
  ASSERT_TRUE(LastDecode().ok());
  EXPECT_TRUE(ui.messages.empty());
  for (std::size_t i = 0; i < kPersons; ++i) {
    // Expectation starts from the record as it stood before decoding: ID and Reserved_Name stay,
    // and an unused slot changes in nothing but Valid.
    SelfCodeData e = before[i];
    e.Valid = written[i].Valid;
    if (e.Valid) {
      e.Code = written[i].Code;
      e.CC = written[i].CC;
      // A decoded name carries an end mark, unlike one that was set directly, so the two forms do
      // not compare equal.
      e.Name = WithEnd<26>(Clean16(written[i].Name));
    }
    ASSERT_EQ(Codeplug::Persons(Data)[i], e) << "slot " << i;
  }
}

TEST(PersonCodec, NonDecimalDigitIsADecodingError) {
  Reset();
  UI::ScriptedUI ui;
  Codeplug::Persons(Data)[0] = Person(1, 0, u"One");
  Codeplug::Persons(Data)[3] = Person(1234578, 2, u"Bad");
  Encoded(ModComm::SetCommDataByPerson());
  // Slot 3 lies at 3 * 32 = 0x60. Its in-use bit was set by the encoder, so the decoder does read
  // it and meets the half-byte A in 5A, which is no decimal digit.
  Put(0x2580060, {0x12, 0x34, 0x5A, 0x78});
  Codeplug::Persons(Data)[0].Name.Set(u"old0");
  Codeplug::Persons(Data)[3].Name.Set(u"old3");
  // Cleared although the image says in use, to show that the decoder does not store even Valid for
  // a record it rejects.
  Codeplug::Persons(Data)[3].Valid = 0;
  RunDecoder(ModComm::GetPersonFromCommData);
  EXPECT_FALSE(LastDecode().ok());
  // Here the slot is counted from zero, followed by the record's hexadecimal address and a dump of
  // its 32 bytes.
  const std::string expected = "GetPersonFromCommData_Error:3---2580060\r\n" + ModComm::HexDump(0x2580060, 32);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{expected});
  EXPECT_EQ(expected.substr(0, 58), "GetPersonFromCommData_Error:3---2580060\r\n12 34 5A 78 02 42");
  EXPECT_EQ(Codeplug::Persons(Data)[0].Name, WithEnd<26>(u"One"));  // decoded before the error
  EXPECT_EQ(Codeplug::Persons(Data)[3].Name, Plain<26>(u"old3"));   // the failing slot keeps its record
  EXPECT_EQ(Codeplug::Persons(Data)[3].Valid, 0);
  // A later decoder run does nothing while the flag is false.
  RunDecoder(ModComm::GetPersonFromCommData);
  EXPECT_EQ(ui.messages.size(), 1u);
}
