/*
 * Checks how roaming channels and zones travel between the codeplug in Data and the image that
 * ModComm holds, carried by the option encoder and decoder. The tests fill the lists, encode them
 * and compare image bytes with literal ones, or put bytes into the image by hand and decode them.
 * Fixed-size records hold the entries, while two bitmaps tell which of them are in use. Data and
 * the image are global and shared by the tests, so each case begins with Reset. Some tests
 * overwrite the lists between encoding and decoding, so that a value left over in Data cannot pass
 * for one that was read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec_test_support.h"
#include "image/codec_option.h"
#include "image/codec_roaming.h"
#include "image/comm.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

using namespace codec_test;

namespace {

// Channel n has its record at kChannels + n * 32, so 250 channels end at 0x1041F40, below the
// channel bitmap. Zone z has its record at kZoneRecords + z * 128, so 64 zones end at 0x1045000.
constexpr uint32_t kChannels = 0x1040000;
constexpr uint32_t kChannelBitmap = 0x1042000;
constexpr uint32_t kZoneBitmap = 0x1042080;
constexpr uint32_t kZoneRecords = 0x1043000;

// Roaming data goes through the option encoder as one section of it, so a run may also write and
// mark blocks outside the roaming addresses.
void Encode() { Encoded(ModComm::SetCommDataByOption()); }
void Decode() { RunDecoder(ModComm::GetOptionFromCommData); }

// Returns a reference into the live codeplug, so assigning through it changes what the next Encode
// sees. The index is zero-based and not checked here.
Wander_Channel& Ch(int n) { return Codeplug::WanderCHs(Data)[n]; }
RomaZone& RZone(int z) { return Codeplug::RomaZones(Data)[z]; }

// Puts a zone in use with its members in the given order. Slots after the last member hold -1, and
// the list must not be longer than RomaCH_Index because the copy loop has no bound of its own.
void SetZone(int z, std::initializer_list<int16_t> members, const char* name) {
  RomaZone& zone = RZone(z);
  zone.Valid = 1;
  zone.RomaCH_Count = static_cast<int16_t>(members.size());
  zone.RomaCH_Index.fill(-1);
  int k = 0;
  for (int16_t m : members) zone.RomaCH_Index[k++] = m;
  zone.Name.Set(std::string_view(name));
}

}  // namespace

// ---- golden bytes ----------------------------------------------------------------------

TEST(RoamingCodec, BitmapsFollowTheInUseEntries) {
  struct Case {
    std::vector<int> channels;
    std::vector<int> zones;
    std::vector<uint8_t> channelBitmap;
    std::vector<uint8_t> zoneBitmap;
  };
  // Entry n is bit n % 8 of byte n / 8, lowest bit first. Channel 9 gives 02 in byte 1, channel
  // 249 gives 02 in byte 31, and zone 63 gives 80 in byte 7.
  const std::vector<Case> cases = {
      {{}, {}, Repeat(0, 32), Repeat(0, 8)},
      {{0, 9}, {0}, Cat({HexBytes("01 02"), Repeat(0, 30)}), Cat({HexBytes("01"), Repeat(0, 7)})},
      {{249}, {63, 8}, Cat({Repeat(0, 31), HexBytes("02")}), HexBytes("00 01 00 00 00 00 00 80")},
  };
  for (const Case& c : cases) {
    Reset();
    UI::ScriptedUI ui;
    ModComm::Image().fill(kChannelBitmap, 32, 0xEE);  // stale bits are cleared
    ModComm::Image().fill(kZoneBitmap, 8, 0xEE);
    for (int n : c.channels) Ch(n).Valid = 1;
    for (int z : c.zones) RZone(z).Valid = 1;
    // A negative Valid must count as free: if it set its bit, byte 0 in the second case would be
    // 21 instead of 01.
    Ch(5).Valid = -3;  // not in use
    Encode();
    ASSERT_TRUE(LastEncode().ok());
    ExpectImage(kChannelBitmap, c.channelBitmap);
    ExpectImage(kZoneBitmap, c.zoneBitmap);
  }
}

// Pins the byte layout of both records. The 0xEE filler put down first shows which bytes the
// encoder writes and which it leaves as they were.
TEST(RoamingCodec, RecordGoldenBytes) {
  Reset();
  UI::ScriptedUI ui;
  Ch(3) = {1, 438.5, 431.5, 1, 2, {}};
  Ch(3).WCName.Set(std::string_view("R1"));
  Ch(4) = {0, 145.0, 145.0, 9, 9, {}};  // not in use: its record is left alone
  SetZone(2, {0, 5, 7}, "Zone A");
  // 64 bytes span the records of channels 3 and 4, so the free channel's record can be seen to
  // keep its filler.
  ModComm::Image().fill(kChannels + 3 * 32, 64, 0xEE);
  ModComm::Image().fill(kZoneRecords + 2 * 128, 128, 0xEE);
  Encode();
  ASSERT_TRUE(LastEncode().ok());
  // Frequencies are eight decimal digits, two per byte, in steps of 0.00001: 438.5 becomes
  // 43850000, stored as 43 85 00 00. Receive comes first, then transmit, CC, Slot and 16 name
  // bytes padded with zeros. One more zero follows at offset 26, and the last five bytes are not
  // written.
  ExpectImage(kChannels + 3 * 32, Cat({HexBytes("43 85 00 00 43 15 00 00 01 02 52 31"), Repeat(0, 14), HexBytes("00"),
                                       Repeat(0xEE, 5), Repeat(0xEE, 32)}));
  // Members take one byte each in a 64-byte area, with FF in the unused places. The name follows
  // at offset 64 with a zero after its 16 bytes, and offsets 81 to 127 keep their filler.
  ExpectImage(kZoneRecords + 2 * 128, Cat({HexBytes("00 05 07"), Repeat(0xFF, 61), HexBytes("5A 6F 6E 65 20 41"), Repeat(0, 10),
                                     HexBytes("00"), Repeat(0xEE, 47)}));
}

// Marks work in blocks of 16 bytes, and a record in use must have its whole length marked,
// including the tail the encoder does not fill. A zone therefore gives eight marks although only
// 81 of its 128 bytes are written.
TEST(RoamingCodec, EachInUseRecordIsMarked) {
  Reset();
  UI::ScriptedUI ui;
  Ch(0).Valid = 1;
  Ch(1).Valid = 1;   // shares nothing with channel 0: two blocks each
  Ch(200).Valid = 1;
  RZone(63).Valid = 1;
  Encode();
  ASSERT_TRUE(LastEncode().ok());
  const std::set<uint32_t> marks = MarkedBlocks();
  std::set<uint32_t> roaming;
  // Keeps the marks from the first channel record to the end of the last zone record, since the
  // option encoder may mark other sections too.
  for (uint32_t b : marks)
    if (b >= kChannels / 16 && b < (kZoneRecords + 64 * 128) / 16) roaming.insert(b);
  std::set<uint32_t> expected;
  AddRange(expected, kChannels, 32);
  AddRange(expected, kChannels + 32, 32);
  AddRange(expected, kChannels + 200 * 32, 32);
  AddRange(expected, kZoneRecords + 63 * 128, 128);
  AddRange(expected, kChannelBitmap, 32);
  AddRange(expected, kZoneBitmap, 8);
  EXPECT_EQ(roaming, expected);
}

// ---- decoding ----------------------------------------------------------------------------

TEST(RoamingCodec, DecodeReadsInUseEntriesAndKeepsTheOthers) {
  Reset();
  UI::ScriptedUI ui;
  Ch(3) = {1, 438.5, 431.5, 1, 2, {}};
  Ch(3).WCName.Set(std::string_view("R1"));
  SetZone(2, {0, 5, 7}, "Zone A");
  Encode();
  ASSERT_TRUE(LastEncode().ok());

  // Every entry gets values that differ from the encoded ones, so the checks can tell fields that
  // were read from fields that were kept.
  for (int n = 0; n < 250; ++n) Ch(n) = {7, 1.0, 2.0, 3, 4, {}};
  for (int z = 0; z < 64; ++z) {
    RZone(z).ID = 99;
    RZone(z).Valid = 5;
    RZone(z).RomaCH_Count = 2;
    RZone(z).RomaCH_Index.fill(42);
  }
  const Wander_Channel untouched = Ch(10);
  Decode();
  ASSERT_TRUE(LastDecode().ok());
  EXPECT_EQ(Ch(3).Valid, 1);
  EXPECT_DOUBLE_EQ(Ch(3).RX_Freq, 438.5);
  EXPECT_DOUBLE_EQ(Ch(3).TX_Freq, 431.5);
  EXPECT_EQ(Ch(3).CC, 1);
  EXPECT_EQ(Ch(3).Slot, 2);
  EXPECT_EQ(Clean(Ch(3).WCName), "R1");
  // A channel not in use only loses its Valid.
  Wander_Channel expectedFree = untouched;
  expectedFree.Valid = 0;
  EXPECT_TRUE(Ch(10) == expectedFree);

  EXPECT_EQ(RZone(2).Valid, 1);
  EXPECT_EQ(RZone(2).RomaCH_Count, 3);
  EXPECT_EQ(RZone(2).RomaCH_Index[0], 0);
  EXPECT_EQ(RZone(2).RomaCH_Index[1], 5);
  EXPECT_EQ(RZone(2).RomaCH_Index[2], 7);
  EXPECT_EQ(RZone(2).RomaCH_Index[3], 42);  // slots from the count on keep their values
  EXPECT_EQ(Clean(RZone(2).Name), "Zone A");
  for (int z = 0; z < 64; ++z) {
    // The ID comes from the position and is set for free zones as well, whereas a free zone keeps
    // its member count.
    EXPECT_EQ(RZone(z).ID, z + 1);
    if (z != 2) {
      EXPECT_EQ(RZone(z).Valid, 0);
      EXPECT_EQ(RZone(z).RomaCH_Count, 2);
    }
  }
}

// Feeds the decoder hand-written bytes that the encoder would not produce. They must neither fail
// the decode nor raise a message: an unreadable frequency keeps its old value, and an unusable
// member byte or an FF in a name ends that list or name.
TEST(RoamingCodec, BadRecordBytesAreHandledByTheReadRules) {
  Reset();
  UI::ScriptedUI ui;
  ModComm::Image().u8(kChannelBitmap, 0x03);       // channels 0 and 1
  ModComm::Image().bytes(kChannels, HexBytes("FF FF FF FF 14 5A 00 00"));
  ModComm::Image().bytes(kChannels + 32, HexBytes("43 85 00 00 43 15 00 00 07 08 41 42 FF 43"));
  ModComm::Image().u8(kZoneBitmap, 0x03);          // zones 0 and 1
  ModComm::Image().u8(kZoneRecords, 0xFA);               // ends the member list at once
  // F9 is 249, the highest member accepted. FF ends the list after two members, so the 05 behind
  // it is never taken.
  ModComm::Image().bytes(kZoneRecords + 128, HexBytes("F9 00 FF 05"));
  Ch(0).RX_Freq = 12.5;
  Ch(0).TX_Freq = 13.5;
  RZone(0).RomaCH_Count = 9;
  RZone(1).RomaCH_Index.fill(-1);
  Decode();
  EXPECT_TRUE(LastDecode().ok());
  EXPECT_TRUE(ui.Texts().empty());
  EXPECT_EQ(Ch(0).Valid, 1);
  EXPECT_DOUBLE_EQ(Ch(0).RX_Freq, 12.5);  // not decimal: kept
  EXPECT_DOUBLE_EQ(Ch(0).TX_Freq, 13.5);  // 0x5A is not decimal either
  EXPECT_EQ(Clean(Ch(1).WCName), "AB");
  EXPECT_EQ(RZone(0).RomaCH_Count, 0);
  EXPECT_EQ(RZone(1).RomaCH_Count, 2);
  EXPECT_EQ(RZone(1).RomaCH_Index[0], 249);
  EXPECT_EQ(RZone(1).RomaCH_Index[1], 0);
  EXPECT_EQ(RZone(1).RomaCH_Index[2], -1);
}

// ---- round trip --------------------------------------------------------------------------

TEST(RoamingCodec, RoundTripOfRandomLists) {
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    Reset();
    UI::ScriptedUI ui;
    Random r(seed);
    // Fills both lists with random values. With canonical set, names get the form a decode
    // produces, so they can be compared directly after the round trip; otherwise they hold random
    // bytes that a decode has to replace or keep.
    auto fill = [](Random& g, bool canonical) {
      for (auto& ch : Codeplug::WanderCHs(Data)) {
        ch.Valid = static_cast<int16_t>(g.In(0, 1));
        // The largest value, 999.99999, uses all eight stored digits, and whole steps of 0.00001
        // let the number come back equal.
        ch.RX_Freq = static_cast<double>(g.In(0, 99999999)) / 100000.0;
        ch.TX_Freq = static_cast<double>(g.In(0, 99999999)) / 100000.0;
        ch.CC = static_cast<uint8_t>(g.In(0, 255));
        ch.Slot = static_cast<uint8_t>(g.In(0, 255));
        if (canonical) SetDecodedForm(ch.WCName, g.Word(16));
        else g.Scramble(ch.WCName);
      }
      for (std::size_t z = 0; z < Codeplug::RomaZones(Data).size(); ++z) {
        RomaZone& zone = Codeplug::RomaZones(Data)[z];
        g.Scramble(zone);
        zone.ID = static_cast<int16_t>(z + 1);
        zone.Valid = static_cast<int16_t>(g.In(0, 1));
        zone.RomaCH_Count = static_cast<int16_t>(g.In(0, 64));
        for (auto& m : zone.RomaCH_Index) m = static_cast<int16_t>(g.In(0, 249));
        if (canonical) SetDecodedForm(zone.Name, g.Word(16));
      }
    };
    fill(r, true);
    const auto channels = Codeplug::WanderCHs(Data);
    const auto zones = Codeplug::RomaZones(Data);
    Encode();
    ASSERT_TRUE(LastEncode().ok()) << "seed " << seed;
    // Encoding must leave the lists in Data unchanged.
    ASSERT_TRUE(Codeplug::WanderCHs(Data) == channels && Codeplug::RomaZones(Data) == zones);

    // Seeds 78 to 87 do not overlap with 1 to 10, so the lists present before decoding differ from
    // the encoded ones.
    Random other(seed + 77);
    fill(other, false);
    for (auto& zone : Codeplug::RomaZones(Data)) zone.ID = 0;
    const auto otherChannels = Codeplug::WanderCHs(Data);
    const auto otherZones = Codeplug::RomaZones(Data);
    Decode();
    ASSERT_TRUE(LastDecode().ok());
    for (std::size_t n = 0; n < channels.size(); ++n) {
      Wander_Channel expected = channels[n].Valid > 0 ? channels[n] : otherChannels[n];
      expected.Valid = channels[n].Valid > 0 ? 1 : 0;
      EXPECT_TRUE(Codeplug::WanderCHs(Data)[n] == expected) << "seed " << seed << " channel " << n;
    }
    for (std::size_t z = 0; z < zones.size(); ++z) {
      // The expected zone starts from the state before decoding and takes over just what a decode
      // may change. Member slots from the count on therefore keep their scrambled values.
      RomaZone expected = otherZones[z];
      expected.ID = static_cast<int16_t>(z + 1);
      expected.Valid = zones[z].Valid > 0 ? 1 : 0;
      if (zones[z].Valid > 0) {
        expected.Name = zones[z].Name;
        expected.RomaCH_Count = zones[z].RomaCH_Count;
        for (int k = 0; k < zones[z].RomaCH_Count; ++k) expected.RomaCH_Index[k] = zones[z].RomaCH_Index[k];
      }
      EXPECT_TRUE(Codeplug::RomaZones(Data)[z] == expected) << "seed " << seed << " zone " << z;
    }
  }
}

// Covers input that encodes without error but reads back differently. Member 250 fits its byte,
// yet the reader stops there, so {3, 250, 4} returns with a count of 1.
TEST(RoamingCodec, DocumentedLossesOfTheRoundTrip) {
  Reset();
  UI::ScriptedUI ui;
  Ch(0).Valid = 5;                         // any in-use value reads back 1
  SetZone(0, {3, 250, 4}, "Z");             // a member above 249 ends the list on reading
  RZone(1).Valid = 1;
  RZone(1).RomaCH_Count = 70;                // more than the record holds: 64 members travel
  for (int k = 0; k < 64; ++k) RZone(1).RomaCH_Index[k] = static_cast<int16_t>(k);
  RZone(2).Valid = 1;
  RZone(2).RomaCH_Count = -1;                // no member
  RZone(2).RomaCH_Index.fill(300);           // not members, so not checked
  Encode();
  ASSERT_TRUE(LastEncode().ok());
  ExpectImage(kZoneRecords + 128, HexBytes("00 01 02 03"));
  ExpectImage(kZoneRecords + 2 * 128, Repeat(0xFF, 64));
  Decode();
  EXPECT_EQ(Ch(0).Valid, 1);
  EXPECT_EQ(RZone(0).RomaCH_Count, 1);
  EXPECT_EQ(RZone(1).RomaCH_Count, 64);
  EXPECT_EQ(RZone(2).RomaCH_Count, 0);
}

// ---- failures ----------------------------------------------------------------------------

TEST(RoamingCodec, NegativeFrequencyOrMemberOutOfRangeFailsTheEncode) {
  // Each case breaks one value in an entry that is in use. Channels are encoded before zones, so a
  // bad frequency stops the run before the zone bitmap is written, while a bad member stops it
  // afterwards.
  struct Case {
    const char* name;
    void (*set)();
    bool zoneBitSet;  // whether the zone section was reached
  };
  const Case cases[] = {
      {"negative receive frequency", [] { Ch(7).Valid = 1; Ch(7).RX_Freq = -1.0; }, false},
      {"negative transmit frequency", [] { Ch(249).Valid = 1; Ch(249).TX_Freq = -0.00001; }, false},
      {"member 256", [] { SetZone(4, {1, 256}, "Z"); }, true},
      {"member -1", [] { SetZone(4, {-1}, "Z"); }, true},
  };
  for (const Case& c : cases) {
    Reset();
    UI::ScriptedUI ui;
    // Zone 0 is valid in each case, so bit 0 of the zone bitmap shows whether the encoder got as
    // far as the zones.
    SetZone(0, {1}, "first");
    c.set();
    Encode();
    EXPECT_FALSE(LastEncode().ok()) << c.name;
    EXPECT_EQ(FirstLines(ui.Texts()), std::vector<std::string>{"SetCommDataByOptionError"}) << c.name;
    EXPECT_EQ((ModComm::Image().view().u8(kZoneBitmap) & 1) != 0, c.zoneBitSet) << c.name;
    // The bitmaps' marks come after the whole section.
    EXPECT_FALSE(Marked(kChannelBitmap)) << c.name;
  }
  // A channel not in use is not checked.
  Reset();
  UI::ScriptedUI ui;
  Ch(7).RX_Freq = -1.0;
  Encode();
  EXPECT_TRUE(LastEncode().ok());
}
