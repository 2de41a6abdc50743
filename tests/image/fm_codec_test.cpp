#include <gtest/gtest.h>

#include "codec_test_support.h"
#include "image/list_codecs.h"
#include "image/comm.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

using namespace codec_test;

namespace {

void ResetFMs() {
  for (std::size_t i = 0; i < Codeplug::FMs(Data).size(); ++i) {
    Codeplug::FMs(Data)[i] = Fmdata{};
    Codeplug::FMs(Data)[i].ID = static_cast<int16_t>(i + 1);
  }
}

void SetFM(int i, int valid, int scan, double fre) {
  Fmdata& r = Codeplug::FMs(Data)[static_cast<std::size_t>(i)];
  r.Valid = static_cast<int16_t>(valid);
  r.Scan = static_cast<int16_t>(scan);
  r.RxFre = fre;
}

}  // namespace

TEST(FMCodec, EncodesFrequenciesBitsAndMarks) {
  ResetImage();
  ResetFMs();
  UI::ScriptedUI ui;
  SetFM(0, 1, 0, 87.5);
  SetFM(5, 0, 1, 99.9);  // not in use: neither bit nor frequency
  SetFM(9, 1, 1, 100.1);
  SetFM(15, 1, 0, 107.95);
  SetFM(100, 1, 1, 108.0);  // the VFO has no bits
  Encoded(ModComm::SetCommDataByFM());

  EXPECT_TRUE(LastEncode().ok());
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Hex(0x2480000, 4), "00 87 50 00");
  EXPECT_EQ(Hex(0x2480024, 4), "01 00 10 00");
  EXPECT_EQ(Hex(0x248003C, 3), "01 07 95");
  EXPECT_TRUE(AllZero(0x2480014, 4));
  EXPECT_EQ(Hex(0x2480200, 4), "01 08 00 00");
  EXPECT_EQ(Hex(0x2480210, 3), "01 82 00");
  EXPECT_EQ(Hex(0x2480220, 3), "00 02 00");
  EXPECT_TRUE(AllZero(0x2480212, 14));
  EXPECT_EQ(MarkedBlocks(), BlocksOf({{0x2480000, 4}, {0x2480024, 4}, {0x248003C, 4}, {0x2480200, 4},
                                      {0x2480210, 16}, {0x2480220, 16}}));
}

// Valid above 0 is in use whatever its value: the bit is the record's own, never a
// neighbour's, and no value fails the encoder.
TEST(FMCodec, AnyValidAboveZeroSetsOnlyTheRecordsBit) {
  for (int valid : {2, 7, 300, -1}) {
    ResetImage();
    ResetFMs();
    SetFM(7, valid, 3, 88.0);
    Encoded(ModComm::SetCommDataByFM());
    EXPECT_TRUE(LastEncode().ok()) << valid;
    EXPECT_EQ(Hex(0x2480210, 2), valid > 0 ? "80 00" : "00 00") << valid;
    EXPECT_EQ(Hex(0x2480220, 2), valid > 0 ? "80 00" : "00 00") << valid;
  }
}

TEST(FMCodec, DecodesBitsAndFrequencies) {
  ResetImage();
  ResetFMs();
  Poke(0x2480000, "00 87 50");
  Poke(0x2480004, "FF FF FF");  // channel 1 in use with no decimal frequency
  Poke(0x2480200, "FF FF FF");  // the VFO likewise
  Poke(0x2480210, "03 01");     // channels 0, 1 and 8 in use
  Poke(0x2480220, "01 00");     // channel 0 scanned
  SetFM(1, 0, 1, 90.0);
  SetFM(2, 1, 1, 95.5);   // not in use in the image: keeps its frequency and Scan
  SetFM(8, 1, 1, 92.0);   // in use, not scanned, frequency 0
  RunDecoder(ModComm::GetFMFromCommData);

  EXPECT_TRUE(LastDecode().ok());
  EXPECT_EQ(Codeplug::FMs(Data)[0].Valid, 1);
  EXPECT_EQ(Codeplug::FMs(Data)[0].Scan, 1);
  EXPECT_DOUBLE_EQ(Codeplug::FMs(Data)[0].RxFre, 87.5);
  EXPECT_EQ(Codeplug::FMs(Data)[1].Valid, 0);
  EXPECT_DOUBLE_EQ(Codeplug::FMs(Data)[1].RxFre, 90.0);
  EXPECT_EQ(Codeplug::FMs(Data)[2].Valid, 0);
  EXPECT_EQ(Codeplug::FMs(Data)[2].Scan, 1);
  EXPECT_DOUBLE_EQ(Codeplug::FMs(Data)[2].RxFre, 95.5);
  EXPECT_EQ(Codeplug::FMs(Data)[8].Valid, 1);
  EXPECT_EQ(Codeplug::FMs(Data)[8].Scan, 0);
  EXPECT_DOUBLE_EQ(Codeplug::FMs(Data)[8].RxFre, 0.0);
  EXPECT_EQ(Codeplug::FMs(Data)[100].Valid, 0);  // VFO digits not decimal
  EXPECT_EQ(Codeplug::FMs(Data)[100].Scan, 0);

  Poke(0x2480200, "01 08 00");
  SetFM(100, 0, 1, 0);
  RunDecoder(ModComm::GetFMFromCommData);
  EXPECT_EQ(Codeplug::FMs(Data)[100].Valid, 1);  // always in use, never scanned
  EXPECT_EQ(Codeplug::FMs(Data)[100].Scan, 0);
  EXPECT_DOUBLE_EQ(Codeplug::FMs(Data)[100].RxFre, 108.0);
}

TEST(FMCodec, RoundTripOfRandomChannels) {
  std::mt19937 rng(1301);
  for (int round = 0; round < 5; ++round) {
    ResetImage();
    ResetFMs();
    for (int i = 0; i <= 100; ++i)
      SetFM(i, i == 100 ? 1 : RandomInt(rng, 0, 1), i == 100 ? 0 : RandomInt(rng, 0, 1), RandomInt(rng, 8750, 10800) / 100.0);
    const auto before = Codeplug::FMs(Data);
    Encoded(ModComm::SetCommDataByFM());
    ASSERT_TRUE(LastEncode().ok());
    for (auto& r : Codeplug::FMs(Data)) r.RxFre = 0, r.Scan = 0;
    RunDecoder(ModComm::GetFMFromCommData);
    ASSERT_TRUE(LastDecode().ok());
    for (std::size_t i = 0; i <= 100; ++i) {
      EXPECT_EQ(Codeplug::FMs(Data)[i].Valid, before[i].Valid) << i;
      if (before[i].Valid == 0) continue;  // a channel not in use keeps what it had
      EXPECT_EQ(Codeplug::FMs(Data)[i].Scan, before[i].Scan) << i;
      EXPECT_EQ(Codeplug::FMs(Data)[i].RxFre, before[i].RxFre) << i;
    }
  }
}

TEST(FMCodec, FrequenciesThatDoNotFitFailTheEncoder) {
  for (double fre : {-0.01, 10000.0, std::nan("")}) {
    ResetImage();
    ResetFMs();
    UI::ScriptedUI ui;
    SetFM(0, 1, 0, 88.0);
    SetFM(3, 1, 0, fre);
    Encoded(ModComm::SetCommDataByFM());
    EXPECT_FALSE(LastEncode().ok()) << fre;
    EXPECT_EQ(FirstLines(ui.Texts()), std::vector<std::string>{"SetCommDataByFMError"});
    EXPECT_EQ(Hex(0x2480000, 3), "00 88 00");
  }
}

TEST(FMCodec, DecoderMessageNamesTheFrequencyAddress) {
  ResetImage();
  Poke(0x2480200, "01 08 00");
  EXPECT_EQ(ModComm::GetFMFromCommDataErrorText(100), "GetFMFromCommData_Error:100---\r\n2480200\r\n01 08 00 00");
  EXPECT_EQ(ModComm::GetFMFromCommDataErrorText(3), "GetFMFromCommData_Error:3---\r\n248000C\r\n00 00 00 00");

  // While the flag is false the decoder changes nothing.
  ResetFMs();
  LastDecode() = EarlierFailure();
  RunDecoder(ModComm::GetFMFromCommData);
  EXPECT_EQ(Codeplug::FMs(Data)[100].Valid, 0);
}
