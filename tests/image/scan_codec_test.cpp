/*
 * Checks the scan list codec against literal image bytes, from slot addresses and record layout to
 * the bitmap of lists in use. Tests place lists in Data, encode them and, where reading matters,
 * decode the same image, sometimes after overwriting single bytes with Put. Data and the image
 * persist between the two calls, so fields that the decoder does not touch keep what the test left
 * there. Priority channels are stored one lower than in the model, while members are stored as
 * they are, which gives the two different upper limits on reading.
 */
#include <gtest/gtest.h>

#include "codec_test_support.h"
#include "image/list_codecs.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

using namespace codec_test;

namespace {

// Builds a list in use without storing it; the caller copies it into a slot. CH_Count starts at 0
// and serves as the write position, so it ends as the number of members, and the slots behind them
// stay -1.
ScanList MakeList(std::initializer_list<int16_t> members, std::u16string_view name) {
  ScanList s{};
  s.Valid = 1;
  s.CH_Index.fill(-1);
  for (int16_t m : members) s.CH_Index[static_cast<std::size_t>(s.CH_Count++)] = m;
  s.Name.Set(name);
  return s;
}

}  // namespace

// Slots are 0x200 apart in groups of 16, and groups are 0x40000 apart. List 249 is slot 9 of group
// 15: 0x1080000 + 15 * 0x40000 + 9 * 0x200 = 0x1441200.
TEST(ScanListCodec, SlotAddresses) {
  EXPECT_EQ(ModComm::ScanListAddress(0), 0x1080000u);
  EXPECT_EQ(ModComm::ScanListAddress(15), 0x1081E00u);
  EXPECT_EQ(ModComm::ScanListAddress(17), 0x10C0200u);
  EXPECT_EQ(ModComm::ScanListAddress(249), 0x1441200u);
}

// Gives nearly every field its own value, so two swapped fields show up in the bytes. The record
// order differs from the order of assignment here: Scn_RevertCh, for one, comes after the four
// times, at offset 14.
TEST(ScanListCodec, EncodesTheRecordInItsOwnOrder) {
  Reset();
  ScanList s = MakeList({0, 5, 3999}, u"Airport");
  s.Scn_Mode = 1;
  s.Scn_PriorityCh = 2;
  s.Scn_PriorityCH1 = 1;
  s.Scn_PriorityCH2 = 0;
  s.Scn_RevertCh = 3;
  s.Scn_LookBackTimeA = 4;
  s.Scn_LookBackTimeB = 5;
  s.Scn_DropoutDelay = 6;
  s.Scn_DwellTime = 7;
  s.Scn_Ext1 = 8;
  s.Scn_Ext2 = 9;
  s.Scn_Ext3 = 10;
  Codeplug::Scans(Data)[17] = s;
  Encoded(ModComm::SetCommDataByScan());
  EXPECT_TRUE(LastEncode().ok());
  // Times take two bytes, low byte first. Priority 1 is stored as channel 0, and priority 0,
  // meaning none, as FF FF.
  std::vector<uint8_t> e = {1, 2, 0x00, 0x00, 0xFF, 0xFF, 4, 0, 5, 0, 6, 0, 7, 0, 3,
                            'A', 'i', 'r', 'p', 'o', 'r', 't'};
  e.resize(32, 0);
  // Members start at offset 32 as two-byte values, low byte first, so 3999 is 9F 0F. The area has
  // room for 50 and is filled with FF up to offset 132, where the three Ext bytes follow.
  for (uint8_t b : {0x00, 0x00, 0x05, 0x00, 0x9F, 0x0F}) e.push_back(b);
  e.resize(132, 0xFF);
  for (uint8_t b : {8, 9, 10}) e.push_back(b);
  e.resize(160, 0);
  EXPECT_EQ(Bytes(0x10C0200, 160), e);
  // List 17 is bit 1 of byte 2 in the bitmap.
  EXPECT_EQ(Bytes(0x24C1340, 4), (std::vector<uint8_t>{0, 0, 0x02, 0}));
  EXPECT_EQ(MarkedBlocks(), BlocksOf({{0x24C1340, 32}, {0x10C0200, 160}}));

  RunDecoder(ModComm::GetScanFromCommData);
  ASSERT_TRUE(LastDecode().ok());
  ScanList expected = s;
  expected.Name = WithEnd<16>(u"Airport");
  EXPECT_EQ(Codeplug::Scans(Data)[17], expected);
}

// List 9 sets bit 1 of byte 1. List 4 has a member and a name but Valid 0, so it gets neither a
// bit nor a record.
TEST(ScanListCodec, BitmapOfListsInUse) {
  Reset();
  Codeplug::Scans(Data)[0] = MakeList({1}, u"A");
  Codeplug::Scans(Data)[9] = MakeList({1}, u"B");
  Codeplug::Scans(Data)[4] = MakeList({1}, u"C");
  Codeplug::Scans(Data)[4].Valid = 0;
  Encoded(ModComm::SetCommDataByScan());
  std::vector<uint8_t> bitmap(32, 0);
  bitmap[0] = 0x01;
  bitmap[1] = 0x02;
  EXPECT_EQ(Bytes(0x24C1340, 32), bitmap);
  EXPECT_EQ(Bytes(ModComm::ScanListAddress(4), 160), std::vector<uint8_t>(160, 0));
}

// The model holds the channel index plus one, with 0 for none. Writing subtracts one and turns 0
// and negative values into FF FF; reading adds one and gives 0 for a stored index above 4000.
TEST(ScanListCodec, PriorityChannelsInBothDirections) {
  struct Case {
    int16_t value;
    std::vector<uint8_t> stored;
    int16_t readBack;
  };
  const Case cases[] = {
      {0, {0xFF, 0xFF}, 0},
      {1, {0x00, 0x00}, 1},
      {2, {0x01, 0x00}, 2},             // channel 1
      {4000, {0x9F, 0x0F}, 4000},       // channel 3999
      {4001, {0xA0, 0x0F}, 4001},       // channel 4000, the last one, reads back too
      {4002, {0xA1, 0x0F}, 0},          // beyond the channels
      {-7, {0xFF, 0xFF}, 0},
  };
  for (const Case& k : cases) {
    Reset();
    ScanList s = MakeList({1}, u"P");
    s.Scn_PriorityCH1 = k.value;
    s.Scn_PriorityCH2 = k.value;
    Codeplug::Scans(Data)[0] = s;
    Encoded(ModComm::SetCommDataByScan());
    EXPECT_EQ(Bytes(0x1080002, 2), k.stored) << k.value;
    EXPECT_EQ(Bytes(0x1080004, 2), k.stored) << k.value;
    RunDecoder(ModComm::GetScanFromCommData);
    EXPECT_EQ(Codeplug::Scans(Data)[0].Scn_PriorityCH1, k.readBack) << k.value;
    EXPECT_EQ(Codeplug::Scans(Data)[0].Scn_PriorityCH2, k.readBack) << k.value;
  }
}

// Changes single bytes after encoding to reach the reader's fallbacks. A name whose first byte is
// 00 or FF is replaced by a default numbered from one, so index 1 becomes "Scan List 2".
TEST(ScanListCodec, MemberListsAndNamesOnReading) {
  Reset();
  Codeplug::Scans(Data)[0] = MakeList({1, 2}, u"Scan List 1");
  Codeplug::Scans(Data)[1] = MakeList({3}, u"x");
  Codeplug::Scans(Data)[2] = MakeList({4}, u"y");
  Codeplug::Scans(Data)[3] = MakeList({5}, u"z");
  Encoded(ModComm::SetCommDataByScan());
  Put(ModComm::ScanListAddress(1) + 15, {0x00});
  Put(ModComm::ScanListAddress(2) + 15, {0xFF});
  Put(ModComm::ScanListAddress(3) + 32, {0xFF, 0xFF});
  // Offset 34 is the second member. As a member 4000 is already out of range, though the same
  // stored value is accepted as a priority channel.
  Put(ModComm::ScanListAddress(0) + 34, {0xA0, 0x0F});  // 4000 ends the members
  Codeplug::Scans(Data)[3].Name.Set(u"kept");
  RunDecoder(ModComm::GetScanFromCommData);
  EXPECT_EQ(Codeplug::Scans(Data)[0].CH_Count, 1);
  EXPECT_EQ(Codeplug::Scans(Data)[1].Name, Plain<16>(u"Scan List 2"));
  EXPECT_EQ(Codeplug::Scans(Data)[2].Name, Plain<16>(u"Scan List 3"));
  EXPECT_EQ(Codeplug::Scans(Data)[3].Valid, 0);  // no members: not in use although its bit is set
  EXPECT_EQ(Codeplug::Scans(Data)[3].CH_Count, 0);
}

// Lists are written in ascending order until the bad one. The record of list 0 stays in the image
// after the failure, and list 2 is never reached.
TEST(ScanListCodec, NegativeMemberStopsTheEncoder) {
  Reset();
  UI::ScriptedUI ui;
  Codeplug::Scans(Data)[0] = MakeList({1, 2}, u"A");
  Codeplug::Scans(Data)[1] = MakeList({1, -3}, u"B");
  Codeplug::Scans(Data)[2] = MakeList({1}, u"C");
  Encoded(ModComm::SetCommDataByScan());
  EXPECT_FALSE(LastEncode().ok());
  EXPECT_EQ(FirstLines(ui.Texts()), std::vector<std::string>{"SetCommDataByScanError"});
  EXPECT_EQ(At(0x1080000 + 15), 'A');
  EXPECT_EQ(At(ModComm::ScanListAddress(2) + 15), 0);
}

TEST(ScanListCodec, RoundTripOfRandomLists) {
  Reset();
  UI::ScriptedUI ui;
  Random r(50);
  // Static storage keeps this large array off the stack; the loop assigns each entry before it is
  // read.
  static std::array<ScanList, kScanLists> written;
  for (std::size_t a = 0; a < kScanLists; ++a) {
    ScanList s{};
    s.ID = static_cast<int16_t>(a + 1);
    s.Valid = static_cast<int16_t>(r.In(0, 3) ? 1 : 0);
    s.Name.Set(std::u16string_view(r.Name(16)));
    s.Scn_Mode = static_cast<uint8_t>(r.In(0, 255));
    s.Scn_PriorityCh = static_cast<uint8_t>(r.In(0, 255));
    // 0 to 4001 is the range that survives the round trip unchanged; 4002 would read back as 0.
    s.Scn_PriorityCH1 = static_cast<int16_t>(r.In(0, 4001));
    s.Scn_PriorityCH2 = static_cast<int16_t>(r.In(0, 4001));
    s.Scn_RevertCh = static_cast<uint8_t>(r.In(0, 255));
    s.Scn_LookBackTimeA = static_cast<uint8_t>(r.In(0, 255));
    s.Scn_LookBackTimeB = static_cast<uint8_t>(r.In(0, 255));
    s.Scn_DropoutDelay = static_cast<uint8_t>(r.In(0, 255));
    s.Scn_DwellTime = static_cast<uint8_t>(r.In(0, 255));
    s.Scn_Ext1 = static_cast<uint8_t>(r.In(0, 255));
    s.Scn_Ext2 = static_cast<uint8_t>(r.In(0, 255));
    s.Scn_Ext3 = static_cast<uint8_t>(r.In(0, 255));
    // At least one member is needed, because a list without members reads back as not in use.
    s.CH_Count = static_cast<int16_t>(r.In(1, 50));
    s.CH_Index.fill(-1);
    for (int i = 0; i < s.CH_Count; ++i) s.CH_Index[static_cast<std::size_t>(i)] = static_cast<int16_t>(r.In(0, 3999));
    for (auto& z : s.Zone_Index) z = static_cast<int16_t>(r.In(-1, 249));
    s.Reserved_Name[0] = u'q';
    written[a] = s;
    Codeplug::Scans(Data)[a] = s;
  }
  Encoded(ModComm::SetCommDataByScan());
  ASSERT_TRUE(LastEncode().ok());
  // Spoils some of the stored fields so that the decoder has to restore them. Zone_Index and
  // Reserved_Name are left alone here, and the comparison expects them unchanged.
  for (auto& s : Codeplug::Scans(Data)) {
    s.Scn_Mode = s.Scn_Ext3 = 0;
    s.Scn_PriorityCH1 = -1;
    s.CH_Count = 0;
    s.Name.Set(u"old");
  }
  RunDecoder(ModComm::GetScanFromCommData);
  ASSERT_TRUE(LastDecode().ok());
  EXPECT_TRUE(ui.messages.empty());
  for (std::size_t a = 0; a < kScanLists; ++a) {
    const ScanList& x = written[a];
    ASSERT_EQ(Codeplug::Scans(Data)[a].Valid, x.Valid) << a;
    // For a list not in use, only Valid is compared.
    if (!x.Valid) continue;
    ScanList e = x;
    e.Name = WithEnd<16>(Clean16(x.Name));
    ASSERT_EQ(Codeplug::Scans(Data)[a], e) << "list " << a;
  }
}

// The text holds the list number, the address in hexadecimal without leading zeros and a dump of
// 160 bytes from that address. Address 0 gets no special treatment and is dumped like the others.
TEST(ScanListCodec, ErrorTextDumpsTheLastListReached) {
  Reset();
  Put(0x10C0200, {0x01, 0x02});
  EXPECT_EQ(ModComm::ScanDecodeErrorText(17, 0x10C0200).substr(0, 47),
            "GetScanFromCommData_Error:17---\r\n10C0200\r\n01 02");
  const std::string none = ModComm::ScanDecodeErrorText(0, 0);
  EXPECT_EQ(none.substr(0, 35), "GetScanFromCommData_Error:0---\r\n0\r\n");
  EXPECT_EQ(none, "GetScanFromCommData_Error:0---\r\n0\r\n" + ModComm::HexDump(0, 160));
}
