/*
 * Checks how the 32 zone fences are written to the radio image and read back. Each fence is a
 * fixed 32-byte record at 0x2504000 plus 32 times its index, with no in-use flag, so all of them
 * are coded. Tests fill the global fence list or poke the image, run one direction and compare.
 * They also show that both directions work through the fences in order and, on failure, keep what
 * was done before the failing one.
 */
#include <gtest/gtest.h>

#include "codec_test_support.h"
#include "image/list_codecs.h"
#include "image/comm.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

using namespace codec_test;

namespace {

void ResetFences() {
  for (auto& z : Codeplug::ZoneBars(Data)) z = ZoneBarData{};
}

// Mode and zone are cut to a byte here, so they cannot carry a value that is out of range;
// positions and distance can.
void SetFence(int i, int mode, int zone, std::array<int16_t, 8> pos, int32_t distance) {
  ZoneBarData& z = Codeplug::ZoneBars(Data)[static_cast<std::size_t>(i)];
  z.BarMode = static_cast<uint8_t>(mode);
  z.BarZone = static_cast<uint8_t>(zone);
  z.BarPos = pos;
  z.BarDistance = distance;
}

}  // namespace

TEST(ZoneBarCodec, EncodesEveryFenceAndMarksTheArea) {
  ResetImage();
  ResetFences();
  UI::ScriptedUI ui;
  SetFence(0, 1, 3, {22, 30, 50, 0, 113, 45, 12, 1}, 1500);
  SetFence(31, 2, 255, {255, 0, 0, 1, 0, 59, 99, 0}, 0x01000000);
  Encoded(ModComm::SetCommDataByZoneBars());

  EXPECT_TRUE(LastEncode().ok());
  EXPECT_TRUE(ui.messages.empty());
  // Byte 0 is the mode, byte 1 the zone, bytes 2 to 9 the positions, and bytes 12 to 15 the
  // distance, low byte first: 1500 is 0x05DC and is stored as DC 05 00 00.
  EXPECT_EQ(Hex(0x2504000, 32), "01 03 16 1E 32 00 71 2D 0C 01 00 00 DC 05 00 00 "
                                "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
  EXPECT_EQ(Hex(0x25043E0, 16), "02 FF FF 00 00 01 00 3B 63 00 00 00 00 00 00 01");
  EXPECT_TRUE(AllZero(0x2504020, 32 * 30));  // fences of zeros
  EXPECT_EQ(MarkedBlocks(), BlocksOf({{0x2504000, 1024}}));
}

TEST(ZoneBarCodec, DecodesBytesAndDistances) {
  ResetImage();
  ResetFences();
  Poke(0x2504000, "01 03 16 1E 32 00 71 2D 0C 01 AA BB DC 05 00 00");
  Poke(0x2504020, "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01");
  Codeplug::ZoneBars(Data)[0].reserved1.fill(7);
  RunDecoder(ModComm::GetZoneBarsFromCommData);
  EXPECT_TRUE(LastDecode().ok());
  const ZoneBarData& z = Codeplug::ZoneBars(Data)[0];
  EXPECT_EQ(z.BarMode, 1);
  EXPECT_EQ(z.BarZone, 3);
  EXPECT_EQ(z.BarPos, (std::array<int16_t, 8>{22, 30, 50, 0, 113, 45, 12, 1}));
  EXPECT_EQ(z.BarDistance, 1500);
  EXPECT_EQ(z.reserved1[0], 7);  // bytes 10 and 11 are not read
  EXPECT_EQ(Codeplug::ZoneBars(Data)[1].BarDistance, 16777216);
}

TEST(ZoneBarCodec, RoundTripOfRandomFences) {
  std::mt19937 rng(1701);
  ResetImage();
  ResetFences();
  for (int i = 0; i < 32; ++i) {
    std::array<int16_t, 8> pos{};
    for (auto& p : pos) p = static_cast<int16_t>(RandomInt(rng, 0, 255));
    SetFence(i, RandomInt(rng, 0, 255), RandomInt(rng, 0, 255), pos, RandomInt(rng, 0, 0x7FFFFFFF));
  }
  // A full copy is needed, since the list itself is reset before decoding.
  const auto before = Codeplug::ZoneBars(Data);
  Encoded(ModComm::SetCommDataByZoneBars());
  ASSERT_TRUE(LastEncode().ok());
  ResetFences();
  RunDecoder(ModComm::GetZoneBarsFromCommData);
  ASSERT_TRUE(LastDecode().ok());
  EXPECT_EQ(Codeplug::ZoneBars(Data), before);
}

TEST(ZoneBarCodec, ValuesThatDoNotFitFailTheEncoder) {
  struct Case {
    int part;
    int16_t value;
    int32_t distance;
  };
  // A position must fit a byte and a distance must not be negative. The cases try the first and
  // the last position and then the distance.
  for (Case c : {Case{0, 256, 0}, Case{7, -1, 0}, Case{3, 0, -1}}) {
    ResetImage();
    ResetFences();
    UI::ScriptedUI ui;
    // Mode 9 in fence 0 leaves a trace in the image that shows how far the encoder came. It stays
    // there after the failure, but no block is marked.
    SetFence(0, 9, 0, {}, 0);
    Codeplug::ZoneBars(Data)[4].BarPos[static_cast<std::size_t>(c.part)] = c.value;
    Codeplug::ZoneBars(Data)[4].BarDistance = c.distance;
    Encoded(ModComm::SetCommDataByZoneBars());
    EXPECT_FALSE(LastEncode().ok()) << c.part << "/" << c.value << "/" << c.distance;
    EXPECT_EQ(FirstLines(ui.Texts()), std::vector<std::string>{"SetCommDataByZoneBarsError"});
    EXPECT_EQ(Hex(0x2504000, 1), "09");
    EXPECT_TRUE(MarkedBlocks().empty());
  }
}

TEST(ZoneBarCodec, ADistanceBeyondThirtyOneBitsFailsTheDecoder) {
  ResetImage();
  ResetFences();
  UI::ScriptedUI ui;
  Poke(0x2504000, "05");
  // This is fence 4, at 4 * 32 = 0x80. Its last bytes 10 00 00 80 make 0x80000010, too large for
  // the signed 32-bit distance.
  Poke(0x2504080, "06 01 02 03 04 05 06 07 08 09 00 00 10 00 00 80");
  // Values that differ from those in the image tell a fence left alone from one that was decoded.
  SetFence(4, 42, 0, {}, 77);
  SetFence(5, 43, 0, {}, 78);
  RunDecoder(ModComm::GetZoneBarsFromCommData);
  EXPECT_FALSE(LastDecode().ok());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "GetZoneBarsFromCommData_Error:4---\r\n2504080\r\n"
            "06 01 02 03 04 05 06 07 08 09 00 00 10 00 00 80\r\n"
            "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
  EXPECT_EQ(ui.messages[0].buttons, UI::Buttons::OK);
  EXPECT_EQ(Codeplug::ZoneBars(Data)[0].BarMode, 5);      // decoded before the failure
  EXPECT_EQ(Codeplug::ZoneBars(Data)[4].BarMode, 42);     // the failing fence keeps its values
  EXPECT_EQ(Codeplug::ZoneBars(Data)[4].BarDistance, 77);
  EXPECT_EQ(Codeplug::ZoneBars(Data)[5].BarMode, 43);     // and so do the later ones

  ui.Clear();
  RunDecoder(ModComm::GetZoneBarsFromCommData);  // the flag is false now: nothing happens
  EXPECT_TRUE(ui.messages.empty());
}
