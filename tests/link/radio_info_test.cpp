// Decoding of the radio information block into the radio information record.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "image/comm.h"
#include "link/radio_info.h"
#include "model/conversions.h"
#include "model/emg.h"
#include "model/model_identity.h"

namespace {

using Block = std::array<uint8_t, 256>;

void Put(Block& b, std::size_t off, std::string_view bytes) {
  std::memcpy(b.data() + off, bytes.data(), bytes.size());
}

template <std::size_t N>
std::string Clean(const FixedText<N>& f) {
  return ModShowFreFun::RTrimNul(f);
}

class RadioInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ModMain::SysLCID = "409";
    ModEMG::InitEMGData(2024, 3, 9);
    ModComm::ClearCommData();
    ModEMG::SetViewerHook(nullptr);
  }
  void TearDown() override { ModEMG::SetViewerHook(nullptr); }
};

// A block as a dealer tool writes it: every field in place, the unused bytes 0xFF.
Block DealerBlock() {
  Block b;
  b.fill(0x00);
  std::fill(b.begin(), b.begin() + 0x10, 0xFF);
  Put(b, 0x10, std::string("R440MB\0", 7));
  b[0x24] = 0x12;
  b[0x25] = 0x34;
  Put(b, 0x28, "\x01\x02\x03\x04");  // the password: not decoded
  Put(b, 0x2C, "EU01");
  Put(b, 0x30, "SN12345678901234");  // exactly 16 bytes, no end mark
  Put(b, 0x40, "2023-11-02");
  Put(b, 0x50, "LOT-0815");          // exactly 8 bytes
  Put(b, 0x60, "2024-01-15   ");     // trailing blanks are dropped
  Put(b, 0x70, "D-4711");
  Put(b, 0x80, "2023-12-01");
  Put(b, 0x90, "2024-02-29");
  Put(b, 0xA0, "M. Mustermann");
  Put(b, 0xB0, "Display replaced, keypad cleaned");
  return b;
}

TEST_F(RadioInfoTest, EveryFieldOfADealerBlock) {
  RadioInformation info = ModEMG::EMGData;
  info.RadioInfoBand = 7;
  ModEMG::ParseInfoBlock(DealerBlock(), info);

  EXPECT_EQ(Clean(info.RadioInfoModel), "R440MB");
  EXPECT_EQ(info.RadioInfoValue, 3412);
  EXPECT_EQ(Clean(info.RadioInfoText5), "EU01");
  EXPECT_EQ(Clean(info.RadioInfoText1), "SN12345678901234");
  EXPECT_EQ(Clean(info.RadioInfoText3), "2023-11-02");
  EXPECT_EQ(Clean(info.RadioInfoText6), "LOT-0815");
  EXPECT_EQ(Clean(info.RadioInfoText2), "2024-01-15");
  EXPECT_EQ(Clean(info.RadioInfoText7), "D-4711");
  EXPECT_EQ(Clean(info.RadioInfoText8), "2023-12-01");
  EXPECT_EQ(Clean(info.RadioInfoText9), "2024-02-29");
  EXPECT_EQ(Clean(info.RadioInfoText10), "M. Mustermann");
  EXPECT_EQ(Clean(info.RadioInfoText4), "Display replaced, keypad cleaned");
  // The band is not part of the block.
  EXPECT_EQ(info.RadioInfoBand, 7);
  // Fixed-width fields are padded with blanks after the text.
  EXPECT_EQ(info.RadioInfoText7.raw(), std::u16string_view(u"D-4711          "));
}

TEST_F(RadioInfoTest, AllFFBlock) {
  Block b;
  b.fill(0xFF);
  RadioInformation info{};
  ModEMG::ParseInfoBlock(b, info);
  EXPECT_EQ(Clean(info.RadioInfoModel), "");
  EXPECT_EQ(Clean(info.RadioInfoText5), "");
  EXPECT_EQ(info.RadioInfoValue, 0);
  // 0xFF does not end a field text: it is the character of the code page (1252: y diaeresis).
  const std::u16string y16(16, u'\u00FF');
  EXPECT_EQ(info.RadioInfoText1.raw(), std::u16string_view(y16));
  EXPECT_EQ(info.RadioInfoText10.raw(), std::u16string_view(y16));
  EXPECT_EQ(info.RadioInfoText6.raw(), std::u16string_view(std::u16string(8, u'\u00FF')));
  EXPECT_EQ(info.RadioInfoText4.raw(), std::u16string_view(std::u16string(80, u'\u00FF')));
}

TEST_F(RadioInfoTest, ShortTextsStopAtFFFieldTextsOnlyAtZero) {
  Block b{};
  Put(b, 0x10, "AB\xFF" "CD");
  Put(b, 0x2C, "X\xFFYZ");
  Put(b, 0x30, "AB\xFF" "CD");
  RadioInformation info{};
  ModEMG::ParseInfoBlock(b, info);
  EXPECT_EQ(Clean(info.RadioInfoModel), "AB");
  EXPECT_EQ(Clean(info.RadioInfoText5), "X");
  EXPECT_EQ(Clean(info.RadioInfoText1), "AB\xC3\xBF" "CD");
}

TEST_F(RadioInfoTest, ModelTextReadsAtMostSevenBytes) {
  Block b{};
  Put(b, 0x10, "ABCDEFGHIJ");  // bytes 0x17.. are not part of the model text
  RadioInformation info{};
  ModEMG::ParseInfoBlock(b, info);
  EXPECT_EQ(Clean(info.RadioInfoModel), "ABCDEFG");
}

TEST_F(RadioInfoTest, FieldTextsDecodeDoubleByteCharacters) {
  ModMain::SysLCID = "804";
  Block b{};
  Put(b, 0xA0, "\xD6\xD0\xCE\xC4");  // two characters in code page 936
  RadioInformation info{};
  ModEMG::ParseInfoBlock(b, info);
  EXPECT_EQ(Clean(info.RadioInfoText10), "\xE4\xB8\xAD\xE6\x96\x87");
}

TEST_F(RadioInfoTest, InformationNumber) {
  struct Case {
    uint8_t low, high;
    int32_t value;
  };
  const Case cases[] = {
      {0x12, 0x34, 3412}, {0x01, 0x00, 1},    {0x23, 0x01, 123}, {0xFF, 0xFF, 0},
      {0xFF, 0x12, 1200}, {0x99, 0x99, 9999},
      // A digit that is not decimal reads as 0 instead of failing the whole decoding.
      {0x1A, 0x00, 10},   {0x00, 0xB2, 200},  {0xAB, 0xCD, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ModEMG::InfoNumberOf(c.low, c.high), c.value) << int(c.low) << "," << int(c.high);
  }
}

TEST_F(RadioInfoTest, ByteToHex2) {
  EXPECT_EQ(ModEMG::ByteToHex2(0x00), "00");
  EXPECT_EQ(ModEMG::ByteToHex2(0x0A), "0A");
  EXPECT_EQ(ModEMG::ByteToHex2(0xFE), "FE");
}

TEST_F(RadioInfoTest, ParseEmbeddedMessageReadsTheImage) {
  const Block b = DealerBlock();
  ModComm::Image().bytes(ModEMG::kInfoBlockAddress, b);
  // A bad digit in the number does not stop the decoding.
  ModComm::Image().u8(0x2FA0024, 0x3C);
  const int16_t band = ModEMG::EMGData.RadioInfoBand;
  ModEMG::ParseEmbeddedMessage();
  EXPECT_EQ(Clean(ModEMG::EMGData.RadioInfoText1), "SN12345678901234");
  EXPECT_EQ(Clean(ModEMG::EMGData.RadioInfoText4), "Display replaced, keypad cleaned");
  EXPECT_EQ(ModEMG::EMGData.RadioInfoValue, 3430);
  EXPECT_EQ(ModEMG::EMGData.RadioInfoBand, band);
}

TEST_F(RadioInfoTest, ShowRadioInformationDecodesThenShowsTheViewer) {
  ModComm::Image().bytes(ModEMG::kInfoBlockAddress, DealerBlock());
  std::string seenSerial;
  int shown = 0;
  ModEMG::SetViewerHook([&] {
    ++shown;
    seenSerial = Clean(ModEMG::EMGData.RadioInfoText1);
  });
  ModEMG::ShowRadioInformation();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(seenSerial, "SN12345678901234");
}

TEST_F(RadioInfoTest, ShortSpanLeavesMissingFieldsEmpty) {
  const Block full = DealerBlock();
  RadioInformation info{};
  ModEMG::ParseInfoBlock(std::span<const uint8_t>(full).first(0x38), info);
  EXPECT_EQ(Clean(info.RadioInfoModel), "R440MB");
  EXPECT_EQ(Clean(info.RadioInfoText1), "SN123456");
  EXPECT_EQ(Clean(info.RadioInfoText10), "");
}

}  // namespace
