/*
 * Checks how the DTMF settings in the codeplug's data head are turned into image bytes and back.
 * Fixture supplies settings that fit, SetCommDataByDTMF writes them, and Hex and MarkedBlocks show
 * the bytes and the blocks marked for sending. For the way back, Poke places bytes in the image or
 * Scramble spoils the live settings before GetDTMFFromCommData reads. Data, the image and the
 * results in LastEncode and LastDecode are shared state, so a test first calls Start, or
 * NewCodeplug for the default settings. Some unsuitable values are replaced by a fallback, while
 * others stop the encoder with a message.
 */
#include <gtest/gtest.h>

#include "codec_test_support.h"
#include "image/codec_dtmf.h"
#include "image/comm.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

using namespace codec_test;

namespace {

// The settings area is 80 bytes: one row of 16 for the single values, then four codes of 16 bytes
// each at 0x024C1090, 10A0, 10B0 and 10C0. The second area holds the 16 entries of DTMFEncInfo,
// entry j at kEncInfo + 16 * j, 256 bytes in total.
constexpr uint32_t kSettings = 0x024C1080;
constexpr uint32_t kEncInfo = 0x02500500;

// Takes the length apart from the text, so that tests can also build records in which the two
// disagree, such as "12" with length 3.
DTMFCode Code(std::u16string_view digits, int length) {
  DTMFCode c{};
  c.Code.Set(digits);
  c.Length = static_cast<int16_t>(length);
  return c;
}

// A plain DTMF group with every field inside its stored range.
DTMFData Fixture() {
  DTMFData d{};
  // Empty codes go through Code as well, because the decoder returns exactly this record for an
  // empty code and whole-group comparisons depend on it.
  for (int j = 0; j < 16; ++j) d.DTMFEncInfo[j] = Code(u"", 0);
  d.DTMFEncInfo[0] = Code(u"123", 3);
  d.DTMFEncInfo[15] = Code(u"0123456789ABCDEF", 16);
  d.DTMFEncStart = Code(u"A1", 2);
  d.DTMFEncEnd = Code(u"", 0);
  d.DTMFKill = Code(u"EF", 2);
  d.DTMFStun = Code(u"D", 1);
  d.InterCode = 14;
  d.GroupCode = 10;
  d.UncodeAck = 1;
  d.DTMF_TM = 20;
  d.EncodeDelay = 30;
  d.DTMF_DECTM = 10;
  d.DTMFID.Set(u"456");
  d.DTMF_Beep = 1;
  d.DTMF_ENDTM = 20;
  d.DTMF_LOCKOUTTM = 10;
  // Has no byte in the image, so it does not appear in the golden bytes and must come through a
  // decode unchanged.
  d.DTMFSpeed = 3;
  d.PTTID = 2;
  d.D_Code = 11;
  return d;
}

// Clears the image and the live DTMF group, so that bytes or settings from an earlier case cannot
// satisfy a later check.
void Start() {
  ResetImage();
  Codeplug::DataHead(Data).DTMFSetData = DTMFData{};
}

// Changes every field the image carries, so that a decoder that reads nothing is caught.
void Scramble(DTMFData& d) {
  // DTMFSpeed and reserved1 are left out on purpose: the decoder cannot restore them, and the
  // round trip expects them to be as they were.
  for (auto& c : d.DTMFEncInfo) c = Code(u"999", 3);
  d.DTMFEncStart = d.DTMFEncEnd = d.DTMFKill = d.DTMFStun = Code(u"8", 1);
  d.InterCode = d.GroupCode = 11;
  d.UncodeAck = 2;
  d.DTMF_TM = d.EncodeDelay = d.DTMF_DECTM = d.DTMF_Beep = d.DTMF_ENDTM = d.DTMF_LOCKOUTTM = d.PTTID = d.D_Code = 77;
  d.DTMFID.Set(u"777");
}

}  // namespace

// Each digit becomes one byte with its hexadecimal value, and 0xFF fills the rest of the 16 bytes.
// The function also rewrites the record passed to it, so the caller's text ends up padded with
// blanks.
TEST(DTMFCodeCodec, WritesDigitsThenFFAndCleansTheRecord) {
  Start();
  DTMFCode c{};
  c.Code.ClearNul();
  c.Code[0] = u'1';
  c.Code[1] = u'2';
  c.Code[2] = u'E';
  c.Code[3] = 0;  // "12E", a zero character, then blanks
  c.Length = 3;
  ModComm::SetCommDataByDTMFCode(kEncInfo, c);
  EXPECT_EQ(Hex(kEncInfo, 16), "01 02 0E FF FF FF FF FF FF FF FF FF FF FF FF FF");
  EXPECT_EQ(c.Code.raw(), std::u16string_view(u"12E             "));
  EXPECT_TRUE(AllZero(kEncInfo + 16, 16));  // exactly 16 bytes

  DTMFCode lower = Code(u"ab", 2);  // a lower-case digit is still a hexadecimal digit
  ModComm::SetCommDataByDTMFCode(kEncInfo, lower);
  EXPECT_EQ(Hex(kEncInfo, 3), "0A 0B FF");

  DTMFCode unused = Code(u"123", 0);  // Length 0 is an empty code whatever the text holds
  ModComm::SetCommDataByDTMFCode(kEncInfo, unused);
  EXPECT_EQ(Hex(kEncInfo, 16), "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF");
}

TEST(DTMFCodeCodec, ReadsUpToTheFirstByteAbove15) {
  struct Case {
    const char* stored;
    std::u16string_view code;
    int length;
  } cases[] = {
      {"01 02 0E 10 03", u"12E", 3},
      {"FF 01 02", u"", 0},
      {"0F 00 0A FF", u"F0A", 3},
      {"00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F", u"0123456789ABCDEF", 16},
  };
  // A byte above 15 ends the code. In the first case 0x10 stops the reading after "12E" and the 03
  // behind it is ignored.
  for (const auto& c : cases) {
    Start();
    Poke(kEncInfo, c.stored);
    // A code of 16 digits has no end byte, so the reader must stop by count. The 05 placed here
    // would pass as a seventeenth digit.
    Poke(kEncInfo + 16, "05");  // the next code's first digit is never taken
    // Starts with other digits and another length, so leftovers from the old content would fail
    // the comparison.
    DTMFCode got = Code(u"99999", 5);
    ModComm::GetDTMFCodeFromCommData(kEncInfo, got);
    EXPECT_EQ(got, Code(c.code, c.length)) << c.stored;
  }
}

// The first two cases contain a character that is no hexadecimal digit within Length; in the
// others Length reaches beyond the digits of the text, and 17 is also more than the 16 bytes of a
// code.
TEST(DTMFCodeCodec, RefusesCodesItCannotStore) {
  struct Case {
    std::u16string_view code;
    int length;
  } cases[] = {{u"12G", 3}, {u"1*", 2}, {u"12", 3}, {u"", 1}, {u"0123456789ABCDEF", 17}};
  for (const auto& c : cases) {
    Start();
    DTMFCode code = Code(c.code, c.length);
    EXPECT_THROW(ModComm::SetCommDataByDTMFCode(kEncInfo, code), std::exception);
  }
  // A character past Length is never looked at.
  DTMFCode tail = Code(u"12G", 2);
  EXPECT_NO_THROW(ModComm::SetCommDataByDTMFCode(kEncInfo, tail));
}

TEST(DTMFCodec, GoldenBytesAndExactBlocks) {
  Start();
  UI::ScriptedUI ui;
  Codeplug::DataHead(Data).DTMFSetData = Fixture();
  const DTMFData before = Codeplug::DataHead(Data).DTMFSetData;
  Encoded(ModComm::SetCommDataByDTMF());

  EXPECT_TRUE(LastEncode().ok());
  EXPECT_TRUE(ui.messages.empty());
  // In order: InterCode 14, GroupCode 10, UncodeAck 1, DTMF_TM 20, EncodeDelay 30, DTMF_DECTM 10,
  // the three digits of DTMFID, DTMF_Beep 1, DTMF_ENDTM 20, DTMF_LOCKOUTTM 10, PTTID 2 and D_Code
  // 11, then two zero bytes.
  EXPECT_EQ(Hex(kSettings, 16), "0E 0A 01 14 1E 0A 04 05 06 01 14 0A 02 0B 00 00");
  EXPECT_EQ(Hex(0x024C1090, 16), "0A 01 FF FF FF FF FF FF FF FF FF FF FF FF FF FF");
  EXPECT_EQ(Hex(0x024C10A0, 16), "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF");
  EXPECT_EQ(Hex(0x024C10B0, 4), "0E 0F FF FF");
  EXPECT_EQ(Hex(0x024C10C0, 4), "0D FF FF FF");
  EXPECT_EQ(Hex(kEncInfo, 16), "01 02 03 FF FF FF FF FF FF FF FF FF FF FF FF FF");
  EXPECT_EQ(Hex(kEncInfo + 16, 2), "FF FF");
  EXPECT_EQ(Hex(kEncInfo + 15 * 16, 16), "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F");
  // The rows directly after and before the settings area must stay zero, which catches a write
  // that runs over either end.
  EXPECT_TRUE(AllZero(0x024C10D0, 16));
  EXPECT_TRUE(AllZero(kSettings - 16, 16));

  EXPECT_EQ(MarkedBlocks(), BlocksOf({{kSettings, 80}, {kEncInfo, 256}}));
  EXPECT_EQ(Codeplug::DataHead(Data).DTMFSetData, before);  // encoding never changes the live settings
}

// These values do not stop the encoder. InterCode outside 10..15 is stored as 14, GroupCode
// outside that range as 255, and UncodeAck above 2 or EncodeDelay above 250 as 0. The cases at 250
// and 251 fix the exact limit.
TEST(DTMFCodec, SettingsWrittenWithTheirFallbacks) {
  struct Case {
    const char* what;
    void (*set)(DTMFData&);
    uint32_t address;
    const char* bytes;
  } cases[] = {
      {"InterCode 3", [](DTMFData& d) { d.InterCode = 3; }, 0x024C1080, "0E"},
      {"InterCode 15", [](DTMFData& d) { d.InterCode = 15; }, 0x024C1080, "0F"},
      {"GroupCode none", [](DTMFData& d) { d.GroupCode = 255; }, 0x024C1081, "FF"},
      {"GroupCode 9", [](DTMFData& d) { d.GroupCode = 9; }, 0x024C1081, "FF"},
      {"GroupCode 12", [](DTMFData& d) { d.GroupCode = 12; }, 0x024C1081, "0C"},
      {"UncodeAck 3", [](DTMFData& d) { d.UncodeAck = 3; }, 0x024C1082, "00"},
      {"EncodeDelay 250", [](DTMFData& d) { d.EncodeDelay = 250; }, 0x024C1084, "FA"},
      {"EncodeDelay 251", [](DTMFData& d) { d.EncodeDelay = 251; }, 0x024C1084, "00"},
      {"DTMFID 123", [](DTMFData& d) { d.DTMFID.Set(u"123"); }, 0x024C1086, "01 02 03"},
      {"DTMFID 12", [](DTMFData& d) { d.DTMFID.Set(u"12"); }, 0x024C1086, "01 02 00"},
      {"DTMFID empty", [](DTMFData& d) { d.DTMFID.ClearNul(); }, 0x024C1086, "00 00 00"},
      {"DTMF_TM 255", [](DTMFData& d) { d.DTMF_TM = 255; }, 0x024C1083, "FF"},
  };
  for (const auto& c : cases) {
    Start();
    UI::ScriptedUI ui;
    DTMFData d = Fixture();
    c.set(d);
    Codeplug::DataHead(Data).DTMFSetData = d;
    Encoded(ModComm::SetCommDataByDTMF());
    EXPECT_TRUE(LastEncode().ok()) << c.what;
    // Each byte takes two digits and a separating blank, except the last, which has no blank: "01
    // 02 03" has 8 characters, and (8 + 1) / 3 = 3 bytes.
    const uint32_t n = static_cast<uint32_t>((std::string(c.bytes).size() + 1) / 3);
    EXPECT_EQ(Hex(c.address, n), c.bytes) << c.what;
  }
}

// Reading has its own fallbacks. GroupCode 9 reads as 10, although the encoder would store a 9 as
// 255, and 255 itself stays 255. A bad UncodeAck or EncodeDelay is also set to 0 in the image,
// whereas InterCode and GroupCode leave their byte as it was; imageAfter records that difference.
TEST(DTMFCodec, SettingsReadWithTheirFallbacks) {
  struct Case {
    const char* what;
    uint32_t address;
    const char* stored;
    int16_t DTMFData::*field;
    int expected;
    const char* imageAfter;  // the image byte after the read
  } cases[] = {
      {"InterCode 3", 0x024C1080, "03", &DTMFData::InterCode, 14, "03"},
      {"InterCode 10", 0x024C1080, "0A", &DTMFData::InterCode, 10, "0A"},
      {"GroupCode 10", 0x024C1081, "0A", &DTMFData::GroupCode, 10, "0A"},
      {"GroupCode 15", 0x024C1081, "0F", &DTMFData::GroupCode, 15, "0F"},
      {"GroupCode 9", 0x024C1081, "09", &DTMFData::GroupCode, 10, "09"},
      {"GroupCode 0", 0x024C1081, "00", &DTMFData::GroupCode, 10, "00"},
      {"GroupCode none", 0x024C1081, "FF", &DTMFData::GroupCode, 255, "FF"},
      {"UncodeAck 2", 0x024C1082, "02", &DTMFData::UncodeAck, 2, "02"},
      {"UncodeAck 5", 0x024C1082, "05", &DTMFData::UncodeAck, 0, "00"},
      {"EncodeDelay 250", 0x024C1084, "FA", &DTMFData::EncodeDelay, 250, "FA"},
      {"EncodeDelay 251", 0x024C1084, "FB", &DTMFData::EncodeDelay, 0, "00"},
      {"DTMF_TM 255", 0x024C1083, "FF", &DTMFData::DTMF_TM, 255, "FF"},
      {"D_Code 200", 0x024C108D, "C8", &DTMFData::D_Code, 200, "C8"},
  };
  for (const auto& c : cases) {
    Start();
    Poke(c.address, c.stored);
    RunDecoder(ModComm::GetDTMFFromCommData);
    EXPECT_TRUE(LastDecode().ok()) << c.what;
    EXPECT_EQ(Codeplug::DataHead(Data).DTMFSetData.*(c.field), c.expected) << c.what;
    EXPECT_EQ(Hex(c.address, 1), c.imageAfter) << c.what;
  }
}

// One byte above 9 discards the whole ID: 01 0A 03 gives "000", not an ID with a single digit
// replaced.
TEST(DTMFCodec, OwnIdReadsAsThreeDigitsOr000) {
  struct Case {
    const char* stored;
    std::u16string_view id;
  } cases[] = {{"01 02 03", u"123"}, {"01 02 00", u"120"}, {"01 0A 03", u"000"}, {"FF 00 00", u"000"}, {"00 00 09", u"009"}};
  for (const auto& c : cases) {
    Start();
    Poke(0x024C1086, c.stored);
    RunDecoder(ModComm::GetDTMFFromCommData);
    EXPECT_EQ(Codeplug::DataHead(Data).DTMFSetData.DTMFID.raw(), c.id) << c.stored;
  }
}

// "None" used to come back as key A; it now survives a write and a read, and the byte sent
// is unchanged (255).
TEST(DTMFCodec, GroupCodeNoneSurvivesTheRoundTrip) {
  Start();
  DTMFData d = Fixture();
  d.GroupCode = ModComm::kDTMFGroupCodeNone;
  Codeplug::DataHead(Data).DTMFSetData = d;
  Encoded(ModComm::SetCommDataByDTMF());
  EXPECT_EQ(Hex(0x024C1081, 1), "FF");
  // Another valid value, so a decoder that left GroupCode alone would be noticed.
  Codeplug::DataHead(Data).DTMFSetData.GroupCode = 12;
  RunDecoder(ModComm::GetDTMFFromCommData);
  EXPECT_EQ(Codeplug::DataHead(Data).DTMFSetData.GroupCode, ModComm::kDTMFGroupCodeNone);
  EXPECT_EQ(Codeplug::DataHead(Data).DTMFSetData, d);
}

// The random values stay within what the image can hold, because a fallback would make the result
// differ from x. Cases outside those ranges are in DocumentedLossesOfTheRoundTrip.
TEST(DTMFCodec, RoundTripOfRandomSettings) {
  std::mt19937 rng(4101);
  for (int round = 0; round < 200; ++round) {
    Start();
    DTMFData x{};
    auto randomCode = [&] {
      const int n = RandomInt(rng, 0, 16);
      // Text and Length always agree here, since digits past Length are lost on the way.
      return Code(RandomText(rng, kHexDigits, static_cast<std::size_t>(n)), n);
    };
    for (auto& c : x.DTMFEncInfo) c = randomCode();
    x.DTMFEncStart = randomCode();
    x.DTMFEncEnd = randomCode();
    x.DTMFKill = randomCode();
    x.DTMFStun = randomCode();
    x.InterCode = static_cast<int16_t>(RandomInt(rng, 10, 15));
    // Gives "none" in about one round of seven, otherwise a code from 10 to 15.
    x.GroupCode = static_cast<int16_t>(RandomInt(rng, 0, 6) == 6 ? 255 : RandomInt(rng, 10, 15));
    x.UncodeAck = static_cast<int16_t>(RandomInt(rng, 0, 2));
    x.DTMF_TM = static_cast<int16_t>(RandomInt(rng, 0, 255));
    x.EncodeDelay = static_cast<int16_t>(RandomInt(rng, 0, 250));
    x.DTMF_DECTM = static_cast<int16_t>(RandomInt(rng, 0, 255));
    x.DTMFID.Set(RandomText(rng, u"0123456789", 3));
    x.DTMF_Beep = static_cast<int16_t>(RandomInt(rng, 0, 255));
    x.DTMF_ENDTM = static_cast<int16_t>(RandomInt(rng, 0, 255));
    x.DTMF_LOCKOUTTM = static_cast<int16_t>(RandomInt(rng, 0, 255));
    x.DTMFSpeed = static_cast<int16_t>(RandomInt(rng, -5, 1000));  // not in the image: kept
    x.PTTID = static_cast<int16_t>(RandomInt(rng, 0, 255));
    x.D_Code = static_cast<int16_t>(RandomInt(rng, 0, 255));
    // Scramble does not touch these bytes, so the comparison at the end shows whether the encoder
    // or decoder altered them.
    for (auto& b : x.reserved1) b = static_cast<uint8_t>(RandomInt(rng, 0, 255));

    Codeplug::DataHead(Data).DTMFSetData = x;
    Encoded(ModComm::SetCommDataByDTMF());
    ASSERT_TRUE(LastEncode().ok());
    Scramble(Codeplug::DataHead(Data).DTMFSetData);
    RunDecoder(ModComm::GetDTMFFromCommData);
    ASSERT_TRUE(LastDecode().ok());
    ASSERT_EQ(Codeplug::DataHead(Data).DTMFSetData, x) << "round " << round;
  }
}

// Settings that encode without an error but come back different. GroupCode 9, for example, is
// stored as 255 and so reads back as 255, not as the 10 that a stored 9 would give.
TEST(DTMFCodec, DocumentedLossesOfTheRoundTrip) {
  Start();
  DTMFData d = Fixture();
  d.DTMFID.Set(u"12");                       // short ID: filled with 0
  d.DTMFEncInfo[1] = Code(u"ab", 2);         // lower case: read back in upper case
  d.DTMFEncInfo[2] = Code(u"123", 0);        // Length 0: the digits are not stored
  d.DTMFEncInfo[3] = Code(u"12345", 3);      // digits past Length are not stored
  d.InterCode = 3;                           // outside 10..15: 14
  d.GroupCode = 9;                           // outside 10..15: none
  d.UncodeAck = 7;                           // above 2: 0
  d.EncodeDelay = 300;                       // above 250: 0
  Codeplug::DataHead(Data).DTMFSetData = d;
  Encoded(ModComm::SetCommDataByDTMF());
  RunDecoder(ModComm::GetDTMFFromCommData);
  const DTMFData& r = Codeplug::DataHead(Data).DTMFSetData;
  EXPECT_EQ(r.DTMFID.raw(), std::u16string_view(u"120"));
  EXPECT_EQ(r.DTMFEncInfo[1], Code(u"AB", 2));
  EXPECT_EQ(r.DTMFEncInfo[2], Code(u"", 0));
  EXPECT_EQ(r.DTMFEncInfo[3], Code(u"123", 3));
  EXPECT_EQ(r.InterCode, 14);
  EXPECT_EQ(r.GroupCode, 255);
  EXPECT_EQ(r.UncodeAck, 0);
  EXPECT_EQ(r.EncodeDelay, 0);
  EXPECT_EQ(r.DTMFSpeed, d.DTMFSpeed);
}

// Unlike the fallback cases, these values stop the encoder: numbers that do not fit in a byte,
// characters that are no digit, and a Length beyond the text. UncodeAck shows the border, since 3
// falls back to 0 while -1 is an error.
TEST(DTMFCodec, EncoderErrorsStopWithTheMessage) {
  struct Case {
    const char* what;
    void (*set)(DTMFData&);
  } cases[] = {
      {"DTMF_TM 256", [](DTMFData& d) { d.DTMF_TM = 256; }},
      {"DTMF_DECTM -1", [](DTMFData& d) { d.DTMF_DECTM = -1; }},
      {"UncodeAck -1", [](DTMFData& d) { d.UncodeAck = -1; }},
      {"D_Code 300", [](DTMFData& d) { d.D_Code = 300; }},
      {"DTMFID 1A3", [](DTMFData& d) { d.DTMFID.Set(u"1A3"); }},
      {"code digit G", [](DTMFData& d) { d.DTMFStun = Code(u"1G", 2); }},
      {"Length past the text", [](DTMFData& d) { d.DTMFEncInfo[7] = Code(u"12", 5); }},
  };
  for (const auto& c : cases) {
    Start();
    UI::ScriptedUI ui;
    DTMFData d = Fixture();
    c.set(d);
    Codeplug::DataHead(Data).DTMFSetData = d;
    Encoded(ModComm::SetCommDataByDTMF());
    EXPECT_FALSE(LastEncode().ok()) << c.what;
    // Exactly one message per failure, although the group has many fields that could each report
    // one.
    ASSERT_EQ(ui.messages.size(), 1u) << c.what;
    EXPECT_EQ(FirstLines({ui.messages[0].text}), std::vector<std::string>{"SetCommDataByDTMFError"});
    EXPECT_EQ(ui.messages[0].buttons, UI::Buttons::OK);
    EXPECT_TRUE(MarkedBlocks().empty()) << c.what;  // it stopped before marking
    EXPECT_EQ(Codeplug::DataHead(Data).DTMFSetData, d) << c.what;
  }
}

// With these mode flags the marks go to the production block flags instead of the normal ones, and
// part flag 6 decides whether they are set at all. The bytes reach the image in both cases.
TEST(DTMFCodec, ProductionExportMarksOnlyWhenItsPartIsSelected) {
  for (int16_t flag : {0, 1}) {
    Start();
    Mod_AutoTest::IsNormalUse = 0;
    Mod_AutoTest::IsAutoTestOpen = -1;
    Mod_AutoTest::ProductionPartFlags[6] = flag;
    Codeplug::DataHead(Data).DTMFSetData = Fixture();
    Encoded(ModComm::SetCommDataByDTMF());
    EXPECT_EQ(Hex(kSettings, 1), "0E");  // written either way
    EXPECT_TRUE(MarkedBlocks().empty());
    const auto expected = flag ? BlocksOf({{kSettings, 80}, {kEncInfo, 256}}) : std::set<uint32_t>{};
    EXPECT_EQ(MarkedBlocks(Mod_AutoTest::ProductionBlockFlags()), expected) << flag;
    ResetImage();
  }
}

TEST(DTMFCodec, DecoderDoesNothingAfterAnEarlierFailure) {
  Start();
  Codeplug::DataHead(Data).DTMFSetData = Fixture();
  // These bytes are readable and differ from the fixture, so the settings would visibly change if
  // the decoder ran in spite of the earlier failure.
  Poke(kSettings, "0C 0C 02 05 05 05 09 09 09");
  LastDecode() = EarlierFailure();
  RunDecoder(ModComm::GetDTMFFromCommData);
  EXPECT_EQ(Codeplug::DataHead(Data).DTMFSetData, Fixture());
  EXPECT_FALSE(LastDecode().ok());
}

// 0xFF and 0xEE are both above 15, so each code ends at its first byte and is empty, while the
// single values take their fallbacks.
TEST(DTMFCodec, HostileImageDecodesWithoutFailure) {
  Start();
  UI::ScriptedUI ui;
  ModComm::Image().fill(kSettings, 80, 0xFF);
  ModComm::Image().fill(kEncInfo, 256, 0xEE);
  RunDecoder(ModComm::GetDTMFFromCommData);
  EXPECT_TRUE(LastDecode().ok());
  EXPECT_TRUE(ui.messages.empty());
  const DTMFData& r = Codeplug::DataHead(Data).DTMFSetData;
  EXPECT_EQ(r.InterCode, 14);
  EXPECT_EQ(r.GroupCode, 255);
  EXPECT_EQ(r.UncodeAck, 0);
  EXPECT_EQ(r.EncodeDelay, 0);
  EXPECT_EQ(r.DTMFID.raw(), std::u16string_view(u"000"));
  EXPECT_EQ(r.DTMFKill, Code(u"", 0));
  EXPECT_EQ(r.DTMFEncInfo[15], Code(u"", 0));
}

// No image makes the DTMF decoder fail (every byte has a reading); its message is built from
// the image as it stands when a failure does occur.
TEST(DTMFCodec, DecoderErrorTextHasTheFixedForm) {
  Start();
  Poke(kSettings, "0E 0A 01 14 1E 0A 04 05 06 01 14 0A 02 0B 00 00");
  // Lies in the second row. The expected text ends with the first 16 bytes, so this AA must not
  // appear in it.
  Poke(kSettings + 16, "AA");
  EXPECT_EQ(ModComm::GetDTMFFromCommDataErrorText(),
            "GetDTMFFromCommData_Error:---\r\n24C1080\r\n0E 0A 01 14 1E 0A 04 05 06 01 14 0A 02 0B 00 00");
}

// Fixes the bytes of a new codeplug's DTMF defaults, in which all four single codes and the 16
// listed ones are empty.
TEST(DTMFCodec, NewCodeplugGoldenBytesAndRoundTrip) {
  NewCodeplug();
  UI::ScriptedUI ui;
  const DTMFData fresh = Codeplug::DataHead(Data).DTMFSetData;
  Encoded(ModComm::SetCommDataByDTMF());
  ASSERT_TRUE(LastEncode().ok());
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Hex(kSettings, 16), "0E 0A 00 14 14 0A 00 00 00 00 14 0A 0A 0A 00 00");
  for (uint32_t a = 0x024C1090; a < 0x024C10D0; a += 16)
    EXPECT_EQ(Hex(a, 16), "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF") << std::hex << a;
  for (uint32_t j = 0; j < 16; ++j)
    EXPECT_EQ(Hex(kEncInfo + 16 * j, 16), "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF") << j;
  EXPECT_EQ(MarkedBlocks(), BlocksOf({{kSettings, 80}, {kEncInfo, 256}}));

  // The image still holds the encoded defaults, so decoding must undo the scrambling completely.
  Scramble(Codeplug::DataHead(Data).DTMFSetData);
  RunDecoder(ModComm::GetDTMFFromCommData);
  ASSERT_TRUE(LastDecode().ok());
  EXPECT_EQ(Codeplug::DataHead(Data).DTMFSetData, fresh);
}
