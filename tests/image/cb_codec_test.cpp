/*
 * Checks the address book on its way between the live list and three image areas: a table of entry
 * numbers at 0x2900000, a table of flags at 0x2900100 and 24-byte entries from 0x2940000. An entry
 * holds seven bytes of packed digits, a digit count and the name. The encoder closes gaps in the
 * live list before it writes; the decoder goes through the slots, follows each used slot's number
 * byte to an entry and fills the record from it. Both work on the shared Data and image, so each
 * test starts with Reset.
 */
#include <gtest/gtest.h>

#include "codec_test_support.h"
#include "image/list_codecs.h"
#include "model/codeplug_access.h"
#include "platform/utf.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

using namespace codec_test;

namespace {

// The digit count is passed separately from the number so that a test can make the two disagree.
CommunicationUnit Entry(std::u16string_view number, int16_t num, std::u16string_view name) {
  CommunicationUnit c{};
  c.Valid = 1;
  c.CallID.Set(number);
  c.Num = num;
  c.CBName.Set(name);
  return c;
}

}  // namespace

TEST(AddressBookCodec, PacksTheDigitsTwoPerByte) {
  struct Case {
    std::u16string number;
    int16_t num;
    std::vector<uint8_t> digits;  // bytes 0 to 6
    std::u16string readBack;
  };
  // The count, not the text length, decides how many digits are stored. An odd count leaves the
  // last digit in the high half of its byte (5 gives 0x50). A pair that lacks its second digit is
  // stored as the plain value (3 gives 0x03) and reads back as 03. Digits wanted beyond the text
  // become zeros, and a count of 20 is cut to the 14 that seven bytes hold, though the count byte
  // keeps 20.
  const Case cases[] = {
      {u"12345", 5, {0x12, 0x34, 0x50, 0, 0, 0, 0}, u"12345"},
      {u"12345", 4, {0x12, 0x34, 0, 0, 0, 0, 0}, u"1234"},
      {u"12345678901234", 14, {0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34}, u"12345678901234"},
      {u"123", 4, {0x12, 0x03, 0, 0, 0, 0, 0}, u"1203"},  // the lone last digit
      {u"12", 5, {0x12, 0x00, 0, 0, 0, 0, 0}, u"12000"},
      {u"98765432109876", 20, {0x98, 0x76, 0x54, 0x32, 0x10, 0x98, 0x76}, u"98765432109876"},
  };
  for (const Case& k : cases) {
    Reset();
    UI::ScriptedUI ui;
    Codeplug::CBs(Data)[0] = Entry(k.number, k.num, u"Desk");
    Encoded(ModComm::SetCommDataByCB());
    EXPECT_TRUE(LastEncode().ok());
    EXPECT_TRUE(ui.messages.empty());
    std::vector<uint8_t> entry = k.digits;
    entry.push_back(static_cast<uint8_t>(k.num));
    for (char c : std::string("Desk")) entry.push_back(static_cast<uint8_t>(c));
    entry.resize(24, 0);
    EXPECT_EQ(Bytes(0x2940000, 24), entry);
    RunDecoder(ModComm::GetCBFromCommData);
    EXPECT_EQ(Codeplug::CBs(Data)[0].CallID, Plain<14>(k.readBack));
    EXPECT_EQ(Codeplug::CBs(Data)[0].Num, k.num);
  }
}

TEST(AddressBookCodec, CompactsTheListAndWritesNumbersAndFlags) {
  Reset();
  // Slots 3 and 7 move down to 0 and 1 in the live list itself, not just in the image, and the
  // number table names the new positions.
  Codeplug::CBs(Data)[3] = Entry(u"3", 1, u"three");
  Codeplug::CBs(Data)[3].ID = 4;
  Codeplug::CBs(Data)[7] = Entry(u"77", 2, u"seven");
  Codeplug::CBs(Data)[7].ID = 8;
  Encoded(ModComm::SetCommDataByCB());
  EXPECT_EQ(Codeplug::CBs(Data)[0].CBName, Plain<15>(u"three"));
  EXPECT_EQ(Codeplug::CBs(Data)[1].CBName, Plain<15>(u"seven"));
  EXPECT_EQ(Codeplug::CBs(Data)[0].ID, 4);  // IDs are not renumbered here
  EXPECT_EQ(Codeplug::CBs(Data)[1].ID, 8);
  EXPECT_EQ(Codeplug::CBs(Data)[3].Valid, 0);
  EXPECT_EQ(Codeplug::CBs(Data)[7].Valid, 0);
  std::vector<uint8_t> numbers(128, 0xFF), flags(128, 0xFF);
  numbers[0] = 0;
  numbers[1] = 1;
  flags[0] = flags[1] = 0;
  EXPECT_EQ(Bytes(0x2900000, 128), numbers);
  EXPECT_EQ(Bytes(0x2900100, 128), flags);
  EXPECT_EQ(Bytes(0x2940018, 8), (std::vector<uint8_t>{0x77, 0, 0, 0, 0, 0, 0, 2}));
  EXPECT_EQ(MarkedBlocks(), BlocksOf({{0x2900000, 128}, {0x2900100, 128}, {0x2940000, 24}, {0x2940018, 24}}));
}

TEST(AddressBookCodec, EntryWithoutDigitsIsWrittenWithoutThemAndWithoutMessage) {
  // A count of 0 suppresses digits that are present, and a count of 5 without digits is stored as
  // given. Each entry still counts as in use, which is flag 0.
  for (auto [number, num] : {std::pair<std::u16string_view, int16_t>{u"", 0}, {u"", 5}, {u"123", 0}}) {
    Reset();
    UI::ScriptedUI ui;
    Codeplug::CBs(Data)[0] = Entry(number, num, u"Nobody");
    Encoded(ModComm::SetCommDataByCB());
    EXPECT_TRUE(LastEncode().ok());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(Bytes(0x2940000, 7), std::vector<uint8_t>(7, 0));
    EXPECT_EQ(At(0x2940007), num);
    EXPECT_EQ(At(0x2940008), 'N');
    EXPECT_EQ(At(0x2900100), 0);
  }
}

TEST(AddressBookCodec, NumberThatIsNotDecimalIsAnEncoderFailure) {
  for (std::u16string_view number : {u"12A4", u"1-5", u" 12", u"1.5"}) {
    Reset();
    UI::ScriptedUI ui;
    Codeplug::CBs(Data)[0] = Entry(u"11", 2, u"First");
    Codeplug::CBs(Data)[1] = Entry(number, static_cast<int16_t>(number.size()), u"Bad");
    Codeplug::CBs(Data)[2] = Entry(u"33", 2, u"Third");
    Encoded(ModComm::SetCommDataByCB());
    EXPECT_FALSE(LastEncode().ok());
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"SetCommDataByCBError_CallID\r\nAddress book entry 2: " +
                                                   Utf::ToU8(number) + " Bad"});
    EXPECT_EQ(At(0x2940000), 0x11);
    // 12A4 begins with a good pair, so zeros here mean the number is checked in full before its
    // first byte is stored.
    EXPECT_EQ(Bytes(0x2940018, 7), std::vector<uint8_t>(7, 0));  // no half-written number
    EXPECT_EQ(At(0x2940030), 0);
  }
}

TEST(AddressBookCodec, DigitCountBeyondAByteIsAnEncoderFailure) {
  for (int16_t num : {256, -1}) {
    Reset();
    UI::ScriptedUI ui;
    Codeplug::CBs(Data)[0] = Entry(u"12", num, u"X");
    Encoded(ModComm::SetCommDataByCB());
    EXPECT_FALSE(LastEncode().ok());
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"SetCommDataByCBError\r\nAddress book entry 1: 12 X: Num: value does not fit a byte"});
  }
}

TEST(AddressBookCodec, EntryNumberBytesSelectAnyOf256Entries) {
  Reset();
  UI::ScriptedUI ui;
  ModComm::Image().fill(0x2900000, 128, 0xFF);
  ModComm::Image().fill(0x2900100, 128, 0xFF);
  // Slot 0 names entry 5, slot 1 entry 255 (beyond the 128 slots), slot 2 is not in use.
  Put(0x2900000, {5, 255, 7});
  // Flag 0 puts a slot in use. The 0x01 rules out slot 2, so its number 7 is not followed and the
  // old record loses Valid but keeps its name.
  Put(0x2900100, {0, 0, 0x01});
  Put(0x2940000 + 24 * 5, {0x55, 0x50, 0, 0, 0, 0, 0, 3, 'F', 'i', 'v', 'e'});
  // The decoder turns half bytes above 9 into letters, although the encoder refuses letters in a
  // number.
  Put(0x2940000 + 24 * 255, {0xAB, 0xCD, 0xEF, 0x12, 0x34, 0x56, 0x78, 200, 'L', 'a', 's', 't'});
  Codeplug::CBs(Data)[2] = Entry(u"9", 1, u"Keep");
  RunDecoder(ModComm::GetCBFromCommData);
  EXPECT_TRUE(LastDecode().ok());
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Codeplug::CBs(Data)[0].CallID, Plain<14>(u"555"));
  EXPECT_EQ(Codeplug::CBs(Data)[0].CBName, WithEnd<15>(u"Five"));
  EXPECT_EQ(Codeplug::CBs(Data)[1].CallID, Plain<14>(u"ABCDEF12345678"));  // all 14 digits for a count above 14
  EXPECT_EQ(Codeplug::CBs(Data)[1].Num, 200);
  EXPECT_EQ(Codeplug::CBs(Data)[1].Valid, 1);
  EXPECT_EQ(Codeplug::CBs(Data)[2].Valid, 0);
  EXPECT_EQ(Codeplug::CBs(Data)[2].CBName, Plain<15>(u"Keep"));
  for (std::size_t j = 3; j < 128; ++j) EXPECT_EQ(Codeplug::CBs(Data)[j].Valid, 0);
}

TEST(AddressBookCodec, RoundTripOfRandomEntries) {
  Reset();
  UI::ScriptedUI ui;
  Random r(128);
  std::vector<CommunicationUnit> used;
  for (std::size_t j = 0; j < kAddressBook; ++j) {
    CommunicationUnit c{};
    c.ID = static_cast<int16_t>(j + 1);
    c.Valid = static_cast<int16_t>(r.In(0, 2) ? 1 : 0);
    std::u16string digits;
    const int n = static_cast<int>(r.In(1, 14));
    for (int i = 0; i < n; ++i) digits.push_back(static_cast<char16_t>(u'0' + r.In(0, 9)));
    c.CallID.Set(std::u16string_view(digits));
    c.Num = static_cast<int16_t>(n);
    c.CBName.Set(std::u16string_view(r.Name(15)));
    // The entry has no room for this byte or the ID. Both match at the end only if compaction
    // moves them with their record and the decoder leaves them alone.
    c.reserved1[3] = 9;
    if (c.Valid) used.push_back(c);
    Codeplug::CBs(Data)[j] = c;
  }
  Encoded(ModComm::SetCommDataByCB());
  ASSERT_TRUE(LastEncode().ok());
  for (auto& c : Codeplug::CBs(Data)) {
    // Spoiling the compacted list makes sure that the number, name and Valid checked below come
    // from the image, and that slots past the used ones are cleared again.
    c.CallID.Set(u"0");
    c.CBName.Set(u"old");
    c.Valid = 1;
  }
  RunDecoder(ModComm::GetCBFromCommData);
  ASSERT_TRUE(LastDecode().ok());
  EXPECT_TRUE(ui.messages.empty());
  for (std::size_t j = 0; j < kAddressBook; ++j) {
    if (j >= used.size()) {
      EXPECT_EQ(Codeplug::CBs(Data)[j].Valid, 0) << j;
      continue;
    }
    CommunicationUnit e = used[j];
    // The name is the one field not expected back exactly as the record held it before.
    e.CBName = WithEnd<15>(Clean16(used[j].CBName));
    ASSERT_EQ(Codeplug::CBs(Data)[j], e) << "slot " << j;
  }
}

TEST(AddressBookCodec, ErrorTextDumpsTheEntry) {
  Reset();
  Put(0x2940000 + 24 * 5, {0x55, 0x50, 0, 0, 0, 0, 0, 3, 'F'});
  // The slot and the entry are independent: slot 2 is reported with the address of entry 5,
  // 0x2940000 + 24 * 5. The dump breaks after the eight bytes of digits and count, ahead of the 16
  // name bytes.
  EXPECT_EQ(ModComm::CBDecodeErrorText(2, 0x2940078),
            "GetCBFromCommData_Error:2---2940078\r\n55 50 00 00 00 00 00 03\r\n46 00 00 00 00 00 00 00 00 00 00 "
            "00 00 00 00 00");
}
