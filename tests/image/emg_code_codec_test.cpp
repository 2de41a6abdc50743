#include <gtest/gtest.h>

#include "codec_test_support.h"
#include "image/list_codecs.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

using namespace codec_test;

TEST(EmgCodeCodec, NumbersAndValuesHighByteFirst) {
  Reset();
  for (auto& c : Codeplug::EMG_Codes(Data)) c = {0xFFFF, 0xFFFF};
  Codeplug::EMG_Codes(Data)[0] = {0x1234, 0xFFFF};
  Codeplug::EMG_Codes(Data)[31] = {0x0102, 0x0A0B};
  Encoded(ModComm::SetCommDataByEMG_Code());
  EXPECT_TRUE(LastEncode().ok());
  EXPECT_EQ(ModComm::EmgCodeNumberAddress(31), 0x24C173Eu);
  EXPECT_EQ(ModComm::EmgCodeValueAddress(31), 0x24C1CE8u);
  EXPECT_EQ(Bytes(0x24C1700, 2), (std::vector<uint8_t>{0x12, 0x34}));
  EXPECT_EQ(Bytes(0x24C1810, 2), (std::vector<uint8_t>{0xFF, 0xFF}));
  EXPECT_EQ(Bytes(0x24C173E, 2), (std::vector<uint8_t>{0x01, 0x02}));
  EXPECT_EQ(Bytes(0x24C1CE8, 2), (std::vector<uint8_t>{0x0A, 0x0B}));
  // The other 38 bytes of each entry stay 0.
  EXPECT_EQ(Bytes(0x24C1800, 16), std::vector<uint8_t>(16, 0));
  EXPECT_EQ(Bytes(0x24C1812, 22), std::vector<uint8_t>(22, 0));
  EXPECT_EQ(MarkedBlocks(), BlocksOf({{0x24C1700, 64}, {0x24C1800, 1280}}));

  for (auto& c : Codeplug::EMG_Codes(Data)) c = {1, 2};
  RunDecoder(ModComm::GetEMG_CodeFromCommData);
  EXPECT_EQ(Codeplug::EMG_Codes(Data)[0], (EMG_Code{0x1234, 0xFFFF}));
  EXPECT_EQ(Codeplug::EMG_Codes(Data)[31], (EMG_Code{0x0102, 0x0A0B}));
  EXPECT_EQ(Codeplug::EMG_Codes(Data)[5], (EMG_Code{0xFFFF, 0xFFFF}));
}

TEST(EmgCodeCodec, AllCodesAreWrittenAndValuesKeepTheirLow16Bits) {
  Reset();
  Codeplug::EMG_Codes(Data)[3] = {0x12345, 70000};
  Encoded(ModComm::SetCommDataByEMG_Code());
  RunDecoder(ModComm::GetEMG_CodeFromCommData);
  EXPECT_EQ(Codeplug::EMG_Codes(Data)[3], (EMG_Code{0x2345, 70000 - 65536}));
  EXPECT_EQ(Codeplug::EMG_Codes(Data)[4], (EMG_Code{0, 0}));
  EXPECT_EQ(MarkedBlocks(), BlocksOf({{0x24C1700, 64}, {0x24C1800, 1280}}));
}

TEST(EmgCodeCodec, NegativeValuesStopTheEncoder) {
  for (EMG_Code bad : {EMG_Code{-1, 0}, EMG_Code{0, -300}}) {
    Reset();
    UI::ScriptedUI ui;
    Codeplug::EMG_Codes(Data)[0] = {7, 8};
    Codeplug::EMG_Codes(Data)[1] = bad;
    Codeplug::EMG_Codes(Data)[2] = {9, 9};
    Encoded(ModComm::SetCommDataByEMG_Code());
    EXPECT_FALSE(LastEncode().ok());
    EXPECT_EQ(FirstLines(ui.Texts()), std::vector<std::string>{"SetCommDataByEMG_CodeError"});
    EXPECT_EQ(At(0x24C1701), 7);
    EXPECT_EQ(At(0x24C1705), 0);
  }
}

TEST(EmgCodeCodec, RoundTripOfRandomCodes) {
  Reset();
  Random r(32);
  std::array<EMG_Code, kEmgCodes> written;
  for (auto& c : written) c = {static_cast<int32_t>(r.In(0, 65535)), static_cast<int32_t>(r.In(0, 65535))};
  for (std::size_t i = 0; i < kEmgCodes; ++i) Codeplug::EMG_Codes(Data)[i] = written[i];
  Encoded(ModComm::SetCommDataByEMG_Code());
  ASSERT_TRUE(LastEncode().ok());
  for (auto& c : Codeplug::EMG_Codes(Data)) c = {-5, -5};
  RunDecoder(ModComm::GetEMG_CodeFromCommData);
  ASSERT_TRUE(LastDecode().ok());
  for (std::size_t i = 0; i < kEmgCodes; ++i) EXPECT_EQ(Codeplug::EMG_Codes(Data)[i], written[i]) << i;

  // Nothing changes while an earlier decoder has failed.
  for (auto& c : Codeplug::EMG_Codes(Data)) c = {-5, -5};
  LastDecode() = EarlierFailure();
  RunDecoder(ModComm::GetEMG_CodeFromCommData);
  EXPECT_EQ(Codeplug::EMG_Codes(Data)[0], (EMG_Code{-5, -5}));
}

TEST(EmgCodeCodec, ErrorTextDumpsNumberAndValue) {
  Reset();
  Put(0x24C1706, {0xAB, 0xCD});
  Put(0x24C1888, {0x01, 0x02});
  EXPECT_EQ(ModComm::EmgCodeDecodeErrorText(3),
            "GetEMG_CodeFromCommData_Error:3---\r\n24C1706\r\nAB CD\r\n24C1888\r\n01 02");
}
