/*
 * Checks the codec for the AM receive channels. Records 0 to 99 take 0x20 bytes each from
 * 0x2BC0000 on, record 100 has its own place at 0x2BC1000, and two bitmaps at 0x2BC1020 and
 * 0x2BC1040 hold the in-use and scan bits. Tests set up the shared channel list, run encoder or
 * decoder, and compare image bytes, fields, marked blocks and messages. Unused channels are
 * neither written nor read back.
 */
#include <gtest/gtest.h>

#include "codec_test_support.h"
#include "image/list_codecs.h"
#include "image/comm.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

using namespace codec_test;

namespace {

void ResetAMs() {
  for (std::size_t i = 0; i < Codeplug::AMs(Data).size(); ++i) {
    Codeplug::AMs(Data)[i] = AMData{};
    Codeplug::AMs(Data)[i].ID = static_cast<int16_t>(i + 1);
    Codeplug::AMs(Data)[i].Name.ClearNul();
  }
}

void SetAM(int i, int valid, int scan, double fre, const std::string& name) {
  AMData& r = Codeplug::AMs(Data)[static_cast<std::size_t>(i)];
  r.Valid = static_cast<int16_t>(valid);
  r.Scan = static_cast<int16_t>(scan);
  r.RxFre = fre;
  r.Name.Set(std::string_view(name));
}

}  // namespace

TEST(AMCodec, EncodesRecordsBitsAndMarks) {
  ResetImage();
  ResetAMs();
  UI::ScriptedUI ui;
  SetAM(0, 1, 1, 118.0, "TWR");
  // Not in use: its record area stays zero, its block is not marked, and its scan bit is not set
  // even though Scan is 1.
  SetAM(4, 0, 1, 120.5, "OFF");
  SetAM(13, 1, 0, 136.975, "A NAME OF 16 CHR");
  SetAM(100, 1, 1, 121.5, "VFO");
  Encoded(ModComm::SetCommDataByAM());

  EXPECT_TRUE(LastEncode().ok());
  EXPECT_TRUE(ui.messages.empty());
  // The frequency is eight packed decimal digits, five of them after the point: 118.00000 becomes
  // 11 80 00 00. The name starts at offset 4.
  EXPECT_EQ(Hex(0x2BC0000, 21), "11 80 00 00 54 57 52 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
  EXPECT_EQ(Hex(0x2BC01A0, 21), "13 69 75 00 41 20 4E 41 4D 45 20 4F 46 20 31 36 20 43 48 52 00");
  EXPECT_TRUE(AllZero(0x2BC0080, 32));
  EXPECT_EQ(Hex(0x2BC1000, 8), "12 15 00 00 56 46 4F 00");
  // Bits 0 and 13 stand for the two channels in use: 01 in the first byte and 20 in the second.
  EXPECT_EQ(Hex(0x2BC1020, 3), "01 20 00");
  EXPECT_EQ(Hex(0x2BC1040, 3), "01 00 00");
  EXPECT_EQ(MarkedBlocks(), BlocksOf({{0x2BC0000, 32}, {0x2BC01A0, 32}, {0x2BC1000, 32}, {0x2BC1020, 32},
                                      {0x2BC1040, 32}}));
}

TEST(AMCodec, DecodesBitsFrequenciesAndNames) {
  ResetImage();
  ResetAMs();
  Poke(0x2BC0000, "11 80 00 00 54 57 52");
  Poke(0x2BC0020, "FF 00 00 00 42 41 44");  // in use, frequency not decimal, name read anyway
  Poke(0x2BC1000, "12 15 00 00 56 46 4F");
  // 03 sets the in-use bits of channels 0 and 1. Channel 1 still ends up with Valid 0, because its
  // frequency bytes are not decimal.
  Poke(0x2BC1020, "03");
  SetAM(2, 1, 1, 130.0, "KEEP");  // not in use in the image
  RunDecoder(ModComm::GetAMFromCommData);

  EXPECT_TRUE(LastDecode().ok());
  EXPECT_EQ(Codeplug::AMs(Data)[0].Valid, 1);
  EXPECT_EQ(Codeplug::AMs(Data)[0].Scan, 0);
  EXPECT_DOUBLE_EQ(Codeplug::AMs(Data)[0].RxFre, 118.0);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::AMs(Data)[0].Name), "TWR");
  EXPECT_EQ(Codeplug::AMs(Data)[1].Valid, 0);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::AMs(Data)[1].Name), "BAD");
  EXPECT_EQ(Codeplug::AMs(Data)[2].Valid, 0);
  EXPECT_DOUBLE_EQ(Codeplug::AMs(Data)[2].RxFre, 130.0);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::AMs(Data)[2].Name), "KEEP");
  EXPECT_EQ(Codeplug::AMs(Data)[100].Valid, 1);
  EXPECT_EQ(Codeplug::AMs(Data)[100].Scan, 0);
  EXPECT_DOUBLE_EQ(Codeplug::AMs(Data)[100].RxFre, 121.5);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::AMs(Data)[100].Name), "VFO");
}

TEST(AMCodec, RoundTripOfRandomChannels) {
  std::mt19937 rng(1302);
  for (int round = 0; round < 5; ++round) {
    ResetImage();
    ResetAMs();
    // Channel 100 is fixed to Valid 1 and Scan 0, the values a decode gives it. Dividing a whole
    // number by 100000 yields five decimals, as many as the image holds, so the doubles can be
    // compared for exact equality.
    for (int i = 0; i <= 100; ++i)
      SetAM(i, i == 100 ? 1 : RandomInt(rng, 0, 1), i == 100 ? 0 : RandomInt(rng, 0, 1),
            RandomInt(rng, 10800000, 14500000) / 100000.0, RandomText(rng, static_cast<std::size_t>(RandomInt(rng, 0, 16))));
    const auto before = Codeplug::AMs(Data);
    Encoded(ModComm::SetCommDataByAM());
    ASSERT_TRUE(LastEncode().ok());
    for (auto& r : Codeplug::AMs(Data)) r.RxFre = 0, r.Scan = 0, r.Name.ClearBlank();
    RunDecoder(ModComm::GetAMFromCommData);
    ASSERT_TRUE(LastDecode().ok());
    for (std::size_t i = 0; i <= 100; ++i) {
      EXPECT_EQ(Codeplug::AMs(Data)[i].Valid, before[i].Valid) << i;
      // Channels not in use are not carried by the image, so there is nothing to compare beyond
      // Valid.
      if (before[i].Valid == 0) continue;
      EXPECT_EQ(Codeplug::AMs(Data)[i].Scan, before[i].Scan) << i;
      EXPECT_EQ(Codeplug::AMs(Data)[i].RxFre, before[i].RxFre) << i;
      EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::AMs(Data)[i].Name), ModShowFreFun::RTrimNul(before[i].Name)) << i;
    }
  }
}

TEST(AMCodec, FrequenciesThatDoNotFitFailTheEncoder) {
  // A negative value, one that needs nine digits (1000.00000), and one that is not a number: none
  // can be written as eight decimal digits.
  for (double fre : {-1.0, 1000.0, std::nan("")}) {
    ResetImage();
    ResetAMs();
    UI::ScriptedUI ui;
    SetAM(100, 1, 0, fre, "VFO");
    Encoded(ModComm::SetCommDataByAM());
    EXPECT_FALSE(LastEncode().ok()) << fre;
    EXPECT_EQ(FirstLines(ui.Texts()), std::vector<std::string>{"SetCommDataByAMError"});
  }
}

TEST(AMCodec, DecoderMessageNamesTheAddressBeingRead) {
  ResetImage();
  Poke(0x2BC0064, "41 42 43 44");
  // 0x2BC0064 is offset 4 of record 3, where its name starts. The index and the address are passed
  // separately, and the text shows the four bytes found there.
  EXPECT_EQ(ModComm::GetAMFromCommDataErrorText(3, 0x2BC0064), "GetAMFromCommData_Error:3---\r\n2BC0064\r\n41 42 43 44");
}
