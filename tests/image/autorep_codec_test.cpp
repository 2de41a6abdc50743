/*
 * Checks that 250 offsets in MHz survive the way into the radio image and back. The encoder stores
 * each as a four-byte little-endian count of 10 Hz units from 0x24C2000 on; the decoder reads the
 * counts back and turns those outside 0.001 to 260 MHz into 0. The tests share one record set and
 * one image, so each resets the image first and reads the outcome from LastEncode or the table
 * afterwards.
 */
#include <gtest/gtest.h>

#include "codec_test_support.h"
#include "image/list_codecs.h"
#include "image/comm.h"
#include "model/codeplug_access.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

using namespace codec_test;

namespace {
void ResetOffsets() { Codeplug::AutoRepFreqs(Data).fill(0.0); }
}  // namespace

TEST(AutoRepCodec, EncodesCountsOfTenHertzAndMarks) {
  ResetImage();
  ResetOffsets();
  UI::ScriptedUI ui;
  Codeplug::AutoRepFreqs(Data)[0] = 0.6;
  Codeplug::AutoRepFreqs(Data)[1] = 5.0;
  // Both ties land on 2: 2.5 goes down and 1.5 goes up to the even neighbour, so entries 2 and 3
  // give the same bytes.
  Codeplug::AutoRepFreqs(Data)[2] = 0.000025;   // 2.5 units: half to even
  Codeplug::AutoRepFreqs(Data)[3] = 0.000015;   // 1.5 units
  Codeplug::AutoRepFreqs(Data)[249] = 167.77215;   // the most the file holds
  Encoded(ModComm::SetCommDataByAutoRepFreqs());

  EXPECT_TRUE(LastEncode().ok());
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Hex(0x24C2000, 16), "60 EA 00 00 20 A1 07 00 02 00 00 00 02 00 00 00");
  EXPECT_TRUE(AllZero(0x24C2010, 4 * 245));
  EXPECT_EQ(Hex(0x24C2000 + 4 * 249, 4), "FF FF FF 00");
  EXPECT_EQ(MarkedBlocks(), BlocksOf({{0x24C2000, 1000}}));
}

TEST(AutoRepCodec, DecodesOffsetsWithinTheirRange) {
  struct Case {
    const char* bytes;
    double mhz;
  };
  // The top bit is dropped before the range check: FF FF FF FF counts as 0x7FFFFFFF units, far too
  // many, while 60 EA 00 80 is still 60000. Both limits belong to the range: 26000000 units give
  // 260.0, one more gives 0.0.
  const Case cases[] = {
      {"60 EA 00 00", 0.6},         {"00 00 00 80", 0.0},     {"FF FF FF FF", 0.0},  // above 260 MHz
      {"80 BA 8C 01", 260.0},       {"81 BA 8C 01", 0.0},     {"64 00 00 00", 0.001},
      {"63 00 00 00", 0.0},  // below 0.001 MHz
      {"60 EA 00 80", 0.6},  // bit 7 of the top byte ignored
  };
  ResetImage();
  ResetOffsets();
  for (std::size_t i = 0; i < std::size(cases); ++i) Poke(ModComm::AutoRepAddr(static_cast<int>(i)), cases[i].bytes);
  Codeplug::AutoRepFreqs(Data)[200] = 7.0;
  RunDecoder(ModComm::GetAutoRepFreqsFromCommData);
  EXPECT_TRUE(LastDecode().ok());
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(Codeplug::AutoRepFreqs(Data)[i], cases[i].mhz) << cases[i].bytes;
  EXPECT_EQ(Codeplug::AutoRepFreqs(Data)[200], 0.0);
}

TEST(AutoRepCodec, RoundTripOfRandomOffsets) {
  std::mt19937 rng(1601);
  ResetImage();
  // The draw starts at 100 units because smaller counts decode to 0, and ends at the largest
  // three-byte count.
  for (auto& f : Codeplug::AutoRepFreqs(Data)) f = RandomInt(rng, 0, 3) == 0 ? 0.0 : RandomInt(rng, 100, 16777215) / 100000.0;
  const auto before = Codeplug::AutoRepFreqs(Data);
  Encoded(ModComm::SetCommDataByAutoRepFreqs());
  ASSERT_TRUE(LastEncode().ok());
  ResetOffsets();
  RunDecoder(ModComm::GetAutoRepFreqsFromCommData);
  for (std::size_t i = 0; i < 250; ++i) EXPECT_EQ(Codeplug::AutoRepFreqs(Data)[i], before[i]) << i;
}

TEST(AutoRepCodec, OffsetsOutsideTheRadiosRangeComeBackEmpty) {
  ResetImage();
  ResetOffsets();
  Codeplug::AutoRepFreqs(Data)[0] = 0.0005;  // stored as 50 units
  Encoded(ModComm::SetCommDataByAutoRepFreqs());
  Poke(ModComm::AutoRepAddr(1), "80 C3 C9 01");   // 300 MHz, as another program may have sent it
  EXPECT_EQ(Hex(0x24C2000, 8), "32 00 00 00 80 C3 C9 01");
  RunDecoder(ModComm::GetAutoRepFreqsFromCommData);
  EXPECT_EQ(Codeplug::AutoRepFreqs(Data)[0], 0.0);
  EXPECT_EQ(Codeplug::AutoRepFreqs(Data)[1], 0.0);
}

TEST(AutoRepCodec, OffsetsThatDoNotFitFailTheEncoder) {
  // Beyond what the file holds (167.77215 MHz) as well: the radio would keep 200 MHz, but no
  // file could.
  for (double f : {-0.1, 30000.0, std::nan(""), 167.77216, 200.0}) {
    ResetImage();
    ResetOffsets();
    UI::ScriptedUI ui;
    Codeplug::AutoRepFreqs(Data)[0] = 1.0;
    Codeplug::AutoRepFreqs(Data)[9] = f;
    Encoded(ModComm::SetCommDataByAutoRepFreqs());
    EXPECT_FALSE(LastEncode().ok()) << f;
    EXPECT_EQ(FirstLines(ui.Texts()), std::vector<std::string>{"SetCommDataByAutoRepFreqsError"});
    // Entry 0 was written before entry 9 failed (1.0 MHz is 100000 units, 0x0186A0), yet a failed
    // run marks no block.
    EXPECT_EQ(Hex(0x24C2000, 4), "A0 86 01 00");
    EXPECT_TRUE(MarkedBlocks().empty());
  }
}

TEST(AutoRepCodec, DecoderMessageNamesTheValue) {
  ResetImage();
  Poke(0x24C2010, "60 EA 00 00");
  EXPECT_EQ(ModComm::GetAutoRepFreqsFromCommDataErrorText(4),
            "GetAutoRepFreqsFromCommData_Error:4---\r\n24C2010\r\n60 EA 00 00");
  ResetOffsets();
  // With an earlier failure pending the decoder leaves the table alone: entry 4 stays 0.0 though
  // the image holds 0.6 MHz for it.
  LastDecode() = EarlierFailure();
  RunDecoder(ModComm::GetAutoRepFreqsFromCommData);
  EXPECT_EQ(Codeplug::AutoRepFreqs(Data)[4], 0.0);
}
