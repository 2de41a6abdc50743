/*
 * Exercises the helpers the image codecs share, from range-checked numbers and digits to code page
 * characters, failure reports, dumps, block marks and bitmap bits. Values out of range must throw
 * C::CodecError, not be cut down to fit. The tests that use the image, code page or codec results
 * start with ResetImage, because that state is global and would carry over from one test to the
 * next.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "codec_test_support.h"
#include "image/codec_common.h"
#include "image/comm.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

using namespace codec_test;
namespace C = ModComm::Codec;

using Check = std::function<void()>;

TEST(CodecCommon, RangeChecksAcceptTheirWholeRangeAndNothingElse) {
  EXPECT_EQ(C::ToByte(0), 0);
  EXPECT_EQ(C::ToByte(255), 255);
  EXPECT_EQ(C::ToWord(0), 0);
  EXPECT_EQ(C::ToWord(65535), 65535);
  EXPECT_EQ(C::ToInt16(0), 0);
  // The limit is that of a signed 16-bit value, so 0xFFFF is refused below and does not wrap to
  // -1.
  EXPECT_EQ(C::ToInt16(0x7FFF), 0x7FFF);
  EXPECT_EQ(C::EightDigits(0), "00000000");
  EXPECT_EQ(C::EightDigits(99999999), "99999999");
  EXPECT_EQ(C::EightDigits(460001), "00460001");

  // Values such as 256 and 65536 lie one past the limit, which catches a bound that is off by one.
  const std::vector<std::pair<const char*, Check>> refused = {
      {"byte -1", [] { C::ToByte(-1); }},
      {"byte 256", [] { C::ToByte(256); }},
      {"word -1", [] { C::ToWord(-1); }},
      {"word 65536", [] { C::ToWord(65536); }},
      {"int16 0x8000", [] { C::ToInt16(0x8000); }},
      {"int16 0xFFFF", [] { C::ToInt16(0xFFFF); }},
      {"code -1", [] { C::EightDigits(-1); }},
      {"code of nine digits", [] { C::EightDigits(100000000); }},
      {"not decimal", [] { C::DecimalValue("0012A4"); }},
      {"blank", [] { C::DecimalValue("12 4"); }},
      {"too long for 32 bits", [] { C::DecimalValue("99999999999"); }},
      {"hex digit G", [] { C::HexDigit(u'G'); }},
      {"hex digit blank", [] { C::HexDigit(u' '); }},
      {"decimal digit A", [] { C::DecDigit(u'A'); }},
  };
  for (const auto& [name, check] : refused) EXPECT_THROW(check(), C::CodecError) << name;
}

TEST(CodecCommon, DigitsReadBothCasesAndWriteUppercase) {
  const std::u16string digits = u"0123456789abcdefABCDEF";
  const std::array<int, 22> values = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 10, 11, 12, 13, 14, 15};
  for (std::size_t i = 0; i < digits.size(); ++i) EXPECT_EQ(C::HexDigit(digits[i]), values[i]) << i;
  for (int v = 0; v < 16; ++v) EXPECT_EQ(C::HexDigit(C::HexChar(v)), v);
  EXPECT_EQ(C::HexChar(0x1A), u'A');  // only the low four bits count
  EXPECT_EQ(C::DecDigit(u'7'), 7);
  EXPECT_EQ(C::DecimalValue("00460001"), 460001);
  // An empty text counts as zero, although a blank between digits is refused.
  EXPECT_EQ(C::DecimalValue(""), 0);
}

TEST(CodecCommon, AnsiCharactersFollowTheSystemCodePage) {
  ResetImage();  // Western code page
  EXPECT_EQ(C::AnsiByte(u'A'), 0x41);
  EXPECT_EQ(C::AnsiByte(u'\0'), 0x00);
  EXPECT_EQ(C::AnsiByte(u'é'), 0xE9);
  EXPECT_EQ(C::AnsiChar(0xE9), u'é');
  EXPECT_EQ(C::AnsiByte(u'中'), '?');  // not in the code page
  EXPECT_EQ(C::AnsiByte(u"😀"), '?');  // a surrogate pair is one character

  // 中 takes two bytes in this code page, so AnsiByte throws here, where the Western page gave '?'.
  ModMain::SysLCID = "804";  // a double-byte code page
  EXPECT_THROW(C::AnsiByte(u'中'), C::CodecError);
  EXPECT_EQ(C::AnsiByte(u'A'), 0x41);
  EXPECT_EQ(C::AnsiChar(0xD6), u'?');  // a lead byte alone is no character
  ModMain::SysLCID = "409";
}

TEST(CodecCommon, AnsiCharsEndAtTheFirstZeroOrFFByte) {
  ResetImage();
  struct Case {
    std::vector<uint8_t> bytes;
    std::u16string toEnd, withEnd;
  };
  // The explicit lengths keep the closing zero, which a string built from the bare literal would
  // lose.
  const std::vector<Case> cases = {
      {{0x41, 0x42, 0x00, 0x43}, u"AB", std::u16string(u"AB\0", 3)},
      {{0x41, 0xFF, 0x43}, u"A", std::u16string(u"A\0", 2)},
      {{0x41, 0xE9, 0x43}, u"AéC", u"AéC"},  // no end byte: no zero character
      {{0x00}, u"", std::u16string(u"\0", 1)},
      {{}, u"", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(C::AnsiCharsToEnd(c.bytes), c.toEnd);
    EXPECT_EQ(C::AnsiCharsWithEnd(c.bytes), c.withEnd);
  }
}

TEST(CodecCommon, TrapsFailTheirResultAndShowTheTextOnce) {
  ResetImage();
  UI::ScriptedUI ui;
  // Encode and decode results are kept apart, so a failed encode leaves the decode result good.
  Encoded(C::EncodeFailed("SetCommDataByXError"));
  EXPECT_FALSE(LastEncode().ok());
  EXPECT_TRUE(LastDecode().ok());
  Decoded(C::DecodeFailed("GetXFromCommData_Error:3---"));
  EXPECT_FALSE(LastDecode().ok());
  EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"SetCommDataByXError", "GetXFromCommData_Error:3---"}));
  for (const auto& m : ui.messages) EXPECT_EQ(m.buttons, UI::Buttons::OK);
}

TEST(CodecCommon, AddrDumpShowsTheAddressThenTheBytes) {
  ResetImage();
  Poke(0x24C100E, "0A 0B 0C 0D");
  // The line breaks after two bytes because 0x24C1010 starts a new 16-byte row. In the
  // three-argument form the first address is only printed and the second is read.
  EXPECT_EQ(C::AddrDump(0x24C100E, 4), "24C100E\r\n0A 0B\r\n0C 0D");
  EXPECT_EQ(C::AddrDump(0x24C1000, 0x24C100E, 2), "24C1000\r\n0A 0B");
}

TEST(CodecCommon, MarksFollowThePartSwitchOnlyInTheFactoryExport) {
  for (const bool factory : {false, true}) {
    for (const int16_t flag : {0, 1}) {
      // ResetImage restores normal use and turns every part switch on, so the mode and flag must
      // be set after it.
      ResetImage();
      if (factory) FactoryMode();
      Mod_AutoTest::ProductionPartFlags[5] = flag;
      C::Mark(C::PartMarks(5), 0x2500010, 20);
      const bool expected = !factory || flag > 0;
      const auto map = factory ? Mod_AutoTest::ProductionBlockFlags() : ModComm::CommBlockMap();
      const auto other = factory ? ModComm::CommBlockMap() : Mod_AutoTest::ProductionBlockFlags();
      // The 20 bytes end at 0x2500023, so blocks 0x250001 and 0x250002 are marked.
      EXPECT_EQ(MarkedBlocks(map), expected ? BlocksOf({{0x2500010, 20}}) : std::set<uint32_t>{})
          << factory << flag;
      EXPECT_TRUE(MarkedBlocks(other).empty()) << factory << flag;
    }
  }
}

TEST(CodecCommon, BitmapBitsAreSetWithoutTouchingTheOthers) {
  ResetImage();
  Poke(0x2480210, "81 00");
  // Bit 9 is bit 1 of the second byte, which turns 00 into 02. Passing false for bit 3 changes
  // nothing, and bit 0 was already set in 81.
  C::OrBit(0x2480210, 9);
  C::OrBit(0x2480210, 3, false);
  C::OrBit(0x2480210, 0);
  EXPECT_EQ(Hex(0x2480210, 2), "81 02");
  EXPECT_TRUE(C::BitOf(0x2480210, 0));
  EXPECT_TRUE(C::BitOf(0x2480210, 7));
  EXPECT_TRUE(C::BitOf(0x2480210, 9));
  EXPECT_FALSE(C::BitOf(0x2480210, 3));
}
