/*
 * Checks how zones are written to the radio image and read back. A zone is spread over several
 * areas of the image: a 512-byte member list, a 32-byte name slot, one bit each for in use and
 * hidden, and two words giving the positions of its current channels. In memory the current
 * channels are channel numbers, so the encoder looks them up in the member list and the decoder
 * turns the positions back into numbers. Tests fill the global zone list or poke the image
 * directly, run one direction and compare; both are reset first because all tests share them.
 */
#include <gtest/gtest.h>

#include "codec_test_support.h"
#include "image/list_codecs.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

using namespace codec_test;

namespace {

// Here a and b are channel numbers, not positions in the member list, and they need not be
// members. No check keeps the members within the array.
Zone MakeZone(std::initializer_list<int16_t> members, int16_t a, int16_t b, std::u16string_view name) {
  Zone z{};
  z.Valid = 1;
  z.CH_Index.fill(-1);
  // CH_Count serves as the write position and so ends up as the number of members; the slots
  // behind them keep -1.
  for (int16_t m : members) z.CH_Index[static_cast<std::size_t>(z.CH_Count++)] = m;
  z.CurWorkCH = a;
  z.CurWorkCH_Sub = b;
  z.ZoneName.Set(name);
  return z;
}

uint16_t Word(uint32_t address) { return ModComm::Image().view().u16le(address); }

}  // namespace

TEST(ZoneCodec, MembersAndCurrentPositions) {
  Reset();
  Codeplug::Zones(Data)[0] = MakeZone({4, 9, 4}, 4, 7, u"North");
  Encoded(ModComm::SetCommDataByZone());
  EXPECT_TRUE(LastEncode().ok());
  // Members are little-endian words, and the rest of the 512 bytes is filled with 0xFF, which
  // reads as the end of the list.
  std::vector<uint8_t> members = {4, 0, 9, 0, 4, 0};
  members.resize(512, 0xFF);
  EXPECT_EQ(Bytes(0x1000000, 512), members);
  EXPECT_EQ(Word(0x2500100), 2);  // the last occurrence of channel 4
  EXPECT_EQ(Word(0x2500300), 0);  // channel 7 is not a member
  // Sixteen characters and an end byte are compared, with zeros after the name.
  std::vector<uint8_t> name = {'N', 'o', 'r', 't', 'h'};
  name.resize(17, 0);
  EXPECT_EQ(Bytes(0x2540000, 17), name);
  EXPECT_EQ(At(0x24C1300), 0x01);

  RunDecoder(ModComm::GetZoneFromCommData);
  ASSERT_TRUE(LastDecode().ok());
  const Zone& z = Codeplug::Zones(Data)[0];
  EXPECT_EQ(z.CH_Count, 3);
  EXPECT_EQ(z.CurWorkCH, 4);
  EXPECT_EQ(z.CurWorkCH_Sub, 4);  // the absent channel 7 is not restored
  EXPECT_EQ(z.ZoneName, WithEnd<16>(u"North"));
}

TEST(ZoneCodec, ZoneWithoutMembersGoesOutOfUseAndBitmapsAndMarks) {
  Reset();
  Codeplug::Zones(Data)[0] = MakeZone({}, 0, 0, u"Empty");
  Codeplug::Zones(Data)[1] = MakeZone({1}, 1, 1, u"One");
  Codeplug::Zones(Data)[1].ZoneHide = 1;
  Codeplug::Zones(Data)[9] = MakeZone({2, 3}, 3, 2, u"Nine");
  Codeplug::Zones(Data)[12].ZoneHide = 2;  // hidden but not in use; only its own bit is set
  Encoded(ModComm::SetCommDataByZone());
  // The encoder changes the live list too: a zone in use with no members loses its Valid flag.
  EXPECT_EQ(Codeplug::Zones(Data)[0].Valid, 0);
  // Zone n has bit n % 8 of byte n / 8. Zones 1 and 9 in use give 0x02 in both bytes; the hidden
  // zones 1 and 12 give 0x02 and 0x10. A ZoneHide of 2 still sets one bit and does not spill into
  // zone 13.
  EXPECT_EQ(Bytes(0x24C1300, 2), (std::vector<uint8_t>{0x02, 0x02}));
  EXPECT_EQ(Bytes(0x24C1360, 2), (std::vector<uint8_t>{0x02, 0x10}));
  EXPECT_EQ(Bytes(0x1000000, 512), std::vector<uint8_t>(512, 0));
  // The position words are two bytes per zone, so zone 9 is at offset 18. Its members are 2 and 3:
  // channel 3 is at position 1 and channel 2 at position 0.
  EXPECT_EQ(Word(0x2500100 + 18), 1);
  EXPECT_EQ(Word(0x2500300 + 18), 0);
  // The bitmaps and position tables are marked whole, but names and member lists only for zones 1
  // and 9, which are in use after encoding.
  EXPECT_EQ(MarkedBlocks(), BlocksOf({{0x24C1300, 32},
                                      {0x24C1360, 32},
                                      {0x2500100, 512},
                                      {0x2500300, 512},
                                      {0x2540000 + 32, 32},
                                      {0x1000000 + 512, 512},
                                      {0x2540000 + 9 * 32, 32},
                                      {0x1000000 + 9 * 512, 512}}));
}

TEST(ZoneCodec, AnyFailureIsAnEncoderFailure) {
  struct Case {
    const char* what;
    void (*spoil)(Zone&);
  };
  const Case cases[] = {
      {"more members than the zone holds", [](Zone& z) { z.CH_Count = 251; }},
      {"count far beyond the array", [](Zone& z) { z.CH_Count = 30000; }},
      {"negative member", [](Zone& z) { z.CH_Index[1] = -1; }},
  };
  for (const Case& k : cases) {
    Reset();
    UI::ScriptedUI ui;
    Codeplug::Zones(Data)[0] = MakeZone({1, 2}, 1, 2, u"A");
    Codeplug::Zones(Data)[1] = MakeZone({3, 4}, 3, 4, u"B");
    // The damage is done after MakeZone has built a good zone, so each case differs from a valid
    // one in a single field.
    k.spoil(Codeplug::Zones(Data)[1]);
    Codeplug::Zones(Data)[2] = MakeZone({5}, 5, 5, u"C");
    Encoded(ModComm::SetCommDataByZone());
    EXPECT_FALSE(LastEncode().ok()) << k.what;
    EXPECT_EQ(FirstLines(ui.Texts()), std::vector<std::string>{"SetCommDataByZoneError"}) << k.what;
    // Zone 2 has channel 5 as its first member, so a zero word there shows that encoding stopped
    // at zone 1.
    EXPECT_EQ(Word(0x1000000 + 1024), 0) << k.what;  // zone 2 not reached
  }
}

TEST(ZoneCodec, ReadingEndsMemberListsAtValuesBeyondTheLastChannel) {
  struct Case {
    const char* what;
    std::vector<uint8_t> words;
    int16_t count;
  };
  // The bytes are low byte first: 0xA0, 0x0F is 4000, one past the last channel, and 0x9F, 0x0F is
  // 3999. What follows an ending value is ignored, even if it would be a valid channel.
  const Case cases[] = {
      {"VFO position ends the list", {1, 0, 0xA0, 0x0F, 2, 0}, 1},
      {"0xFFFF ends the list", {1, 0, 2, 0, 0xFF, 0xFF, 3, 0}, 2},
      {"the last channel is a member", {0x9F, 0x0F, 0xFF, 0xFF}, 1},
  };
  for (const Case& k : cases) {
    Reset();
    Codeplug::Zones(Data)[0] = MakeZone({1}, 1, 1, u"Z");
    Encoded(ModComm::SetCommDataByZone());
    // Encoding first sets the in-use bit and the name; then just the start of the member list is
    // replaced.
    Put(0x1000000, k.words);
    RunDecoder(ModComm::GetZoneFromCommData);
    EXPECT_EQ(Codeplug::Zones(Data)[0].CH_Count, k.count) << k.what;
    EXPECT_EQ(Codeplug::Zones(Data)[0].Valid, 1) << k.what;
  }
}

TEST(ZoneCodec, ZoneInUseWithoutMembersReadsAsNotInUse) {
  Reset();
  Codeplug::Zones(Data)[0] = MakeZone({1}, 1, 1, u"Z");
  Encoded(ModComm::SetCommDataByZone());
  // The in-use bit stays set in the image, but a list that ends at once leaves the zone without
  // members, and the decoder then clears Valid.
  Put(0x1000000, {0xFF, 0xFF});
  RunDecoder(ModComm::GetZoneFromCommData);
  EXPECT_EQ(Codeplug::Zones(Data)[0].Valid, 0);
  EXPECT_EQ(Codeplug::Zones(Data)[0].CH_Count, 0);
}

TEST(ZoneCodec, EmptyNameReadsAsTheSlotsDefaultName) {
  Reset();
  // This zone already bears the name "Zone 1", and the nameless zone at index 3 is read as "Zone
  // 2". The number therefore does not follow from the index, which would give 4.
  Codeplug::Zones(Data)[0] = MakeZone({1}, 1, 1, u"Zone 1");
  Codeplug::Zones(Data)[3] = MakeZone({2}, 2, 2, u"Named");
  Encoded(ModComm::SetCommDataByZone());
  ModComm::Image().u8(0x2540000 + 3 * 32, 0);
  RunDecoder(ModComm::GetZoneFromCommData);
  EXPECT_EQ(Codeplug::Zones(Data)[3].ZoneName, Plain<16>(u"Zone 2"));
}

TEST(ZoneCodec, StoredPositionsThatPointAnywhereStayInsideTheArray) {
  Reset();
  UI::ScriptedUI ui;
  // A zone not in use whose record holds a count beyond the array, and positions that point
  // beyond the members, beyond the array and beyond the channels.
  Zone& stale = Codeplug::Zones(Data)[5];
  stale.CH_Count = 300;
  stale.CH_Index.fill(12);
  // Zone 5 is not in use, yet its current channels are still decoded. Position 260 lies beyond the
  // array and is taken over as the channel itself, while position 249 is inside it and yields the
  // 12 filled in above.
  ModComm::Image().u16le(0x2500100 + 10, 260);
  ModComm::Image().u16le(0x2500300 + 10, 249);
  Codeplug::Zones(Data)[6] = MakeZone({7, 8}, 0, 0, u"Six");
  // Bit 6 puts zone 6 alone in use. Its position 4500 is beyond the members and also above the
  // last channel 3999, so it becomes 0; position 1 gives channel 8.
  ModComm::Image().u8(0x24C1300, 0x40);
  Put(0x1000000 + 6 * 512, {7, 0, 8, 0, 0xFF, 0xFF});
  ModComm::Image().u16le(0x2500100 + 12, 4500);
  ModComm::Image().u16le(0x2500300 + 12, 1);
  RunDecoder(ModComm::GetZoneFromCommData);
  EXPECT_TRUE(LastDecode().ok());
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Codeplug::Zones(Data)[5].Valid, 0);
  EXPECT_EQ(Codeplug::Zones(Data)[5].CurWorkCH, 260);
  EXPECT_EQ(Codeplug::Zones(Data)[5].CurWorkCH_Sub, 12);
  EXPECT_EQ(Codeplug::Zones(Data)[6].CurWorkCH, 0);  // beyond the last channel
  EXPECT_EQ(Codeplug::Zones(Data)[6].CurWorkCH_Sub, 8);
}

TEST(ZoneCodec, RoundTripOfRandomZones) {
  Reset();
  UI::ScriptedUI ui;
  Random r(2);
  static std::array<Zone, kZones> written;
  for (std::size_t i = 0; i < kZones; ++i) {
    Zone z{};
    z.ID = static_cast<int16_t>(i + 1);
    z.Valid = static_cast<int16_t>(r.In(0, 3) ? 1 : 0);
    // At least one member is drawn, because a zone without any would be taken out of use by the
    // encoder.
    z.CH_Count = static_cast<int16_t>(r.In(1, 250));
    z.CH_Index.fill(-1);
    for (int j = 0; j < z.CH_Count; ++j) z.CH_Index[static_cast<std::size_t>(j)] = static_cast<int16_t>(r.In(0, 3999));
    // Current channels that are members (the last occurrence is what is stored).
    z.CurWorkCH = z.CH_Index[static_cast<std::size_t>(r.In(0, z.CH_Count - 1))];
    z.CurWorkCH_Sub = z.CH_Index[static_cast<std::size_t>(r.In(0, z.CH_Count - 1))];
    z.ZoneName.Set(std::u16string_view(r.Name(16)));
    z.ZoneHide = static_cast<uint8_t>(r.In(0, 1));
    // This field is not carried by the image. It is left alone by the loop that spoils the zones
    // below, so finding 42 again shows that the decoder did not rebuild the record from scratch.
    z.reserved3[0] = 42;
    written[i] = z;
    Codeplug::Zones(Data)[i] = z;
  }
  Encoded(ModComm::SetCommDataByZone());
  ASSERT_TRUE(LastEncode().ok());
  for (std::size_t i = 0; i < kZones; ++i) {
    Codeplug::Zones(Data)[i].CH_Index.fill(-1);
    Codeplug::Zones(Data)[i].CH_Count = 0;
    Codeplug::Zones(Data)[i].ZoneName.Set(u"old");
    Codeplug::Zones(Data)[i].Valid = 0;
  }
  RunDecoder(ModComm::GetZoneFromCommData);
  ASSERT_TRUE(LastDecode().ok());
  EXPECT_TRUE(ui.messages.empty());
  for (std::size_t i = 0; i < kZones; ++i) {
    const Zone& x = written[i];
    const Zone& z = Codeplug::Zones(Data)[i];
    ASSERT_EQ(z.Valid, x.Valid) << i;
    EXPECT_EQ(z.ZoneHide, x.ZoneHide) << i;
    EXPECT_EQ(z.reserved3[0], 42) << i;
    if (!x.Valid) continue;
    Zone e = x;
    // The name is the one field expected to change: it comes back cleaned and with an end mark, so
    // the comparison of whole records needs it adjusted.
    e.ZoneName = WithEnd<16>(Clean16(x.ZoneName));
    ASSERT_EQ(z, e) << "zone " << i;
  }
}

TEST(ZoneCodec, ErrorTextNamesTheMemberAndBothPositions) {
  Reset();
  // Member 7 of zone 3 is at 3 * 512 + 2 * 7 = 0x60E from the start of the lists. The words appear
  // in the text as stored, so 0x1234 shows as 34 12.
  ModComm::Image().u16le(0x1000000 + 3 * 512 + 2 * 7, 0x1234);
  ModComm::Image().u16le(0x2500100 + 6, 0x0102);
  ModComm::Image().u16le(0x2500300 + 6, 0xA0B0);
  EXPECT_EQ(ModComm::ZoneDecodeErrorText(3, 7),
            "GetZoneFromCommData_Error:3,7---100060E\r\n34 12\r\n2500106\r\n02 01\r\n2500306\r\nB0 A0");
}
