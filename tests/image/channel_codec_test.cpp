/*
 * Checks the channel table on its way between 4002 live records and the image. A channel in use
 * takes a 64-byte entry, a second block 0x2000 further on and one bit in the bitmap at 0x24C1500;
 * its address follows from its slot alone. The encoder goes through the slots in order and stops
 * at the first value that does not fit. The decoder first resets the whole table, then fills one
 * slot after another, so a failure leaves earlier slots decoded and later ones merely reset. Slots
 * 4000 and 4001 are the VFOs, whose names are not taken from the image.
 */
#include <gtest/gtest.h>

#include "codec_test_support.h"
#include "image/list_codecs.h"
#include "image/comm.h"
#include "image/comm_log.h"
#include "model/codeplug_access.h"
#include "model/records/signalling.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

using namespace codec_test;

namespace {

// A channel with a distinct value in every field the entry carries.
ChannelData SampleChannel() {
  // The values are chosen so that stored forms differ visibly from the record: GroupID 0,
  // DigiAprsUpDate 5 and the negative Offset_Fre_Ex each end up as another byte. OVIE, Response,
  // BS_Mode, Alone, simplex, closure, random_emg and DataAckDisable stay 0 and are covered by the
  // random round trip instead.
  ChannelData c{};
  c.Valid = 1;
  c.RX_Fre = 145.0125;
  c.Offset_Fre = 0.6;
  c.Type = 2;
  c.Power = 1;
  c.WN = 0;
  c.Dup = 3;
  c.Dec_Type = 1;
  c.Enc_Type = 2;
  c.Invert = 1;
  c.OacsuSet = 1;
  c.TalkAround = 1;
  c.Enc_CTCSS = 12;
  c.Dec_CTCSS = 51;
  c.Enc_DCS = 0x213;
  c.Dec_DCS = 0x0A5;
  c.Define_CTCSS = 2511;
  c.R2ToneDecGroup = 3;
  c.Call_ID = 300;
  c.Own_ID = 7;
  c.Ptt_ID = 2;
  c.SQLCON = 5;
  c.RepLock = 1;
  c.RPGA = 3;
  c.ScanList = 255;
  c.GroupID = 0;
  c.RPGRCODE_2T = 4;
  c.RPGRCODE_5T = 5;
  c.DTMFCode = 6;
  c.CC = 9;
  c.Slot = 1;
  c.TDMA = 2;
  c.TRUNK = 1;
  c.EMG_Kind = 1;
  c.EMG_Key = 3;
  c.Name.Set(u"Base 1");
  c.link_measure = 1;
  c.dup_call = 1;
  c.tx_int = 2;
  c.roam_forbid = 1;
  c.ExtFlag1 = 1;
  c.AprsUpKind = 2;
  c.AprsUpDate = 1;
  c.DigiAprsUpDate = 5;
  c.DigiAprsUpNum = 1;
  c.Offset_Fre_Ex = -3;
  c.DisturE = 10;
  c.DisturFreq = 20;
  c.NormalEmgCode = 7;
  c.mul_emg = 1;
  c.msg_rec = 1;
  c.AutoScan = 1;
  c.TxTalkAliasEn = 1;
  c.ExtFlag2 = 1;
  c.AprsReportFreq = 2;
  c.R5ToneBot = 3;
  c.R5ToneEot = 4;
  return c;
}

// Frequencies are eight decimal digits of 10 Hz units, high digits first: 145.0125 MHz is
// 14501250, so 14 50 12 50. The 16-bit values are low byte first: 2511 is 0x09CF, so CF 09. Byte 8
// joins Type 2, Power 1 and Dup 3 as 2 + 1 * 4 + 3 * 64 = 0xC6. Byte 18 holds R2ToneDecGroup less
// one (3 gives 02), and byte 28 does the same with GroupID, where 0 wraps to FF. The name starts
// at byte 35, and byte 57 is -3 as FD.
const std::vector<uint8_t> kSampleEntry = {
    0x14, 0x50, 0x12, 0x50, 0x00, 0x06, 0x00, 0x00, 0xC6, 0xD9, 0x0C, 0x33, 0x13, 0x02, 0xA5, 0x00,
    0xCF, 0x09, 0x02, 0x00, 0x2C, 0x01, 0x00, 0x00, 0x07, 0x52, 0x31, 0xFF, 0xFF, 0x04, 0x05, 0x06,
    0x09, 0x59, 0x03, 0x42, 0x61, 0x73, 0x65, 0x20, 0x31, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0xE5, 0x02, 0x01, 0x01, 0x01, 0xFD, 0x0A, 0x14, 0x07, 0x75, 0x02, 0x00,
};

// A channel with every carried field random within what the entry stores without loss.
ChannelData RandomChannel(Random& r) {
  // The ranges are narrower than the record types because the round trip compares whole records. A
  // value that the encoder refuses, or that reads back as something else, would fail the
  // comparison without any fault in the codec.
  ChannelData c{};
  c.Valid = 1;
  c.RX_Fre = static_cast<double>(r.In(0, 99999999)) / 100000.0;
  c.Offset_Fre = static_cast<double>(r.In(0, 99999999)) / 100000.0;
  c.Type = r.In(0, 3);
  c.Power = r.In(0, 3);
  c.WN = r.In(0, 3);
  c.Dup = r.In(0, 3);
  c.Dec_Type = r.In(0, 3);
  c.Enc_Type = r.In(0, 3);
  c.Invert = r.In(0, 1);
  c.OVIE = r.In(0, 1);
  c.OacsuSet = r.In(0, 1);
  c.TalkAround = r.In(0, 1);
  c.Enc_CTCSS = r.In(0, 255);
  c.Dec_CTCSS = r.In(0, 255);
  // The decoder refuses a stored high byte of 0x80, so the top bit of these three 16-bit values
  // has to stay clear.
  c.Enc_DCS = r.In(0, 32767);
  c.Dec_DCS = r.In(0, 32767);
  c.Define_CTCSS = r.In(0, 32767);
  // The draw starts at 1 because 0 is stored like entry 1 and would read back as 1.
  c.R2ToneDecGroup = r.In(1, 16);
  c.Call_ID = static_cast<int32_t>(r.In(0, 0xFFFF));   // the two bytes the file keeps
  c.Own_ID = r.In(0, 255);
  c.Ptt_ID = r.In(0, 15);
  c.SQLCON = r.In(0, 15);
  c.RepLock = r.In(0, 15);
  c.RPGA = r.In(0, 15);
  c.ScanList = r.In(0, 255);
  c.GroupID = r.In(0, 250);
  c.RPGRCODE_2T = r.In(0, 255);
  c.RPGRCODE_5T = r.In(0, 255);
  c.DTMFCode = r.In(0, 255);
  c.CC = r.In(0, 255);
  c.Slot = r.In(0, 1);
  c.Response = r.In(0, 1);
  c.TDMA = r.In(0, 3);
  c.TRUNK = r.In(0, 1);
  c.BS_Mode = r.In(0, 1);
  c.EMG_Kind = r.In(0, 1);
  c.Alone = r.In(0, 1);
  c.EMG_Key = r.In(0, 255);
  c.Name.Set(std::u16string_view(r.Name(16)));
  c.link_measure = r.In(0, 1);
  c.simplex = r.In(0, 1);
  c.dup_call = r.In(0, 1);
  c.closure = r.In(0, 1);
  c.tx_int = r.In(0, 3);
  c.roam_forbid = r.In(0, 1);
  c.ExtFlag1 = r.In(0, 1);
  c.AprsUpKind = r.In(0, 3);
  c.AprsUpDate = r.In(0, 3);
  // Anything above 1 would be lost, since 5, for one, is stored as 1.
  c.DigiAprsUpDate = r.In(0, 1);
  c.DigiAprsUpNum = r.In(0, 7);
  c.Offset_Fre_Ex = r.In(-128, 127);
  // Both bytes stop at 127 because the decoder refuses them once their top bit is set.
  c.DisturE = r.In(0, 127);
  c.DisturFreq = r.In(0, 127);
  c.NormalEmgCode = r.In(0, 255);
  c.mul_emg = r.In(0, 1);
  c.random_emg = r.In(0, 1);
  c.msg_rec = r.In(0, 1);
  c.DataAckDisable = r.In(0, 1);
  c.AutoScan = r.In(0, 1);
  c.TxTalkAliasEn = r.In(0, 1);
  c.ExtFlag2 = r.In(0, 1);
  c.AprsReportFreq = r.In(0, 255);
  c.R5ToneBot = r.In(0, 255);
  c.R5ToneEot = r.In(0, 255);
  // Fields the entry does not carry.
  c.Reserved_EMG_Code = r.In(-100, 100);
  c.CurRoamZone = r.In(0, 255);
  c.set_tdma_item_en = r.In(0, 255);
  c.Call_ID_Index = r.In(-5, 5);
  c.GroupID_Index = r.In(-5, 5);
  for (auto& b : c.reserved1) b = static_cast<uint8_t>(r.In(0, 255));
  return c;
}

// Encodes one channel into slot s of an otherwise empty channel table.
void EncodeOne(std::size_t s, const ChannelData& c) {
  // The record is copied in before its ID is set, because the copy brings the ID of the source
  // along. The result of the run stays in LastEncode for the caller.
  Codeplug::CHs(Data)[s] = c;
  Codeplug::CHs(Data)[s].ID = static_cast<int16_t>(s + 1);
  Encoded(ModComm::SetCommDataByChannel());
}

}  // namespace

TEST(ChannelCodec, AddressesFollowTheGroupsOf128) {
  // Groups start 0x40000 apart and entries within a group 64 bytes apart. Channel 4000 is index
  // 3999, which is group 31, entry 31: 0x800000 + 31 * 0x40000 + 31 * 64 = 0xFC07C0. The VFOs
  // simply continue group 31 as entries 32 and 33.
  EXPECT_EQ(ModComm::ChannelAddress(1), 0x800000u);
  EXPECT_EQ(ModComm::ChannelAddress(128), 0x801FC0u);
  EXPECT_EQ(ModComm::ChannelAddress(129), 0x840000u);
  EXPECT_EQ(ModComm::ChannelAddress(4000), 0xFC07C0u);
  EXPECT_EQ(ModComm::ChannelAddress(4001), 0xFC0800u);
  EXPECT_EQ(ModComm::ChannelAddress(4002), 0xFC0840u);
}

TEST(ChannelCodec, EncodesEveryFieldAtItsPlace) {
  Reset();
  UI::ScriptedUI ui;
  const ChannelData c = SampleChannel();
  EncodeOne(0, c);
  EncodeOne(129, c);  // channel 130: second group, second entry
  EXPECT_TRUE(LastEncode().ok());
  EXPECT_TRUE(ui.messages.empty());
  for (uint32_t a : {0x800000u, 0x840040u}) {
    EXPECT_EQ(Bytes(a, 64), kSampleEntry) << std::hex << a;
    // The second block starts with R5ToneBot and R5ToneEot, which have no place in the main entry.
    EXPECT_EQ(Bytes(a + 0x2000, 4), (std::vector<uint8_t>{3, 4, 0, 0}));
  }
  EXPECT_EQ(At(0x24C1500), 0x01);
  EXPECT_EQ(At(0x24C1500 + 16), 0x02);  // channel 130: bit 1 of byte 16
  // The record itself is not touched by encoding.
  EXPECT_EQ(Codeplug::CHs(Data)[0].Name, c.Name);
  // The image got 1 for this field. The 5 must survive in the record, so the encoder may not write
  // its adapted value back.
  EXPECT_EQ(Codeplug::CHs(Data)[0].DigiAprsUpDate, 5);
}

TEST(ChannelCodec, FrequencyAndBitmapExamples) {
  Reset();
  ChannelData c{};
  c.Valid = 1;
  c.RX_Fre = 145.0125;
  Codeplug::CHs(Data)[0] = c;
  // Slot 8 is the first whose bit falls into the second bitmap byte, and slots 4000 and 4001 share
  // byte 500, which is 0x24C16F4. The copies have no ID of their own, so position alone decides.
  Codeplug::CHs(Data)[8] = c;
  Codeplug::CHs(Data)[4000] = c;
  Codeplug::CHs(Data)[4001] = c;
  Encoded(ModComm::SetCommDataByChannel());
  EXPECT_EQ(Bytes(0x800000, 8), (std::vector<uint8_t>{0x14, 0x50, 0x12, 0x50, 0, 0, 0, 0}));
  EXPECT_EQ(At(0x24C1500), 0x01);
  EXPECT_EQ(At(0x24C1501), 0x01);  // channel 9
  EXPECT_EQ(At(0x24C16F4), 0x03);  // VFO A and VFO B
  for (uint32_t i = 0; i < 512; ++i) {
    if (i != 0 && i != 1 && i != 500) {
      EXPECT_EQ(At(0x24C1500 + i), 0) << i;
    }
  }
}

TEST(ChannelCodec, AnyValidAboveZeroSetsOnlyTheChannelsOwnBit) {
  Reset();
  Codeplug::CHs(Data)[0] = SampleChannel();
  // Shifting Valid itself into place would turn the 2 into bit 1, which belongs to the next
  // channel. The encoder has to reduce it to a single bit first.
  Codeplug::CHs(Data)[0].Valid = 2;  // in use: must not reach the bit of channel 2
  Codeplug::CHs(Data)[3] = SampleChannel();
  Codeplug::CHs(Data)[3].Valid = -1;  // not in use
  Encoded(ModComm::SetCommDataByChannel());
  EXPECT_EQ(At(0x24C1500), 0x01);
  EXPECT_EQ(Bytes(0x800000, 64), kSampleEntry);
  EXPECT_EQ(Bytes(0x8000C0, 64), std::vector<uint8_t>(64, 0));
}

TEST(ChannelCodec, PlacesChannelsBySlotNotByRecordNumber) {
  Reset();
  ChannelData c = SampleChannel();
  c.ID = 77;  // a stale record number must not move the channel
  Codeplug::CHs(Data)[5] = c;
  Encoded(ModComm::SetCommDataByChannel());
  EXPECT_EQ(Bytes(ModComm::ChannelAddress(6), 64), kSampleEntry);
  // Slot 5 is bit 5 of byte 0, hence 0x20. Going by the ID of 77 would have set a bit in byte 9
  // instead.
  EXPECT_EQ(At(0x24C1500), 0x20);
  EXPECT_EQ(Bytes(ModComm::ChannelAddress(77), 64), std::vector<uint8_t>(64, 0));
  EXPECT_EQ(At(0x24C1500 + 9), 0);
}

TEST(ChannelCodec, MarksExactlyTheBlocksItWrites) {
  Reset();
  // The slots sit on both sides of the first group border and of the border between channels and
  // VFOs, where a wrong group or entry number would mark other addresses.
  for (std::size_t s : {0u, 127u, 128u, 3999u, 4000u, 4001u}) {
    Codeplug::CHs(Data)[s] = SampleChannel();
    Codeplug::CHs(Data)[s].ID = static_cast<int16_t>(s + 1);
  }
  Encoded(ModComm::SetCommDataByChannel());
  // The bitmap is marked over its full 512 bytes however few channels are in use, while entries
  // are marked only for the channels written.
  std::vector<std::pair<uint32_t, uint32_t>> ranges = {{0x24C1500, 512}};
  for (uint32_t n : {1u, 128u, 129u, 4000u, 4001u, 4002u}) {
    ranges.push_back({ModComm::ChannelAddress(n), 64});
    ranges.push_back({ModComm::ChannelAddress(n) + 0x2000, 64});
  }
  EXPECT_EQ(MarkedBlocks(), BlocksOf(ranges));
}

TEST(ChannelCodec, FactoryExportMarksOnlyWhenItsPartIsSelected) {
  for (int16_t part : {0, 1}) {
    // Reset comes before the settings in each pass, so that marks and flags of the previous pass
    // cannot satisfy the checks.
    Reset();
    Mod_AutoTest::IsNormalUse = 0;
    Mod_AutoTest::IsAutoTestOpen = -1;
    Mod_AutoTest::ProductionPartFlags[0] = part;
    Codeplug::CHs(Data)[0] = SampleChannel();
    Encoded(ModComm::SetCommDataByChannel());
    EXPECT_EQ(Bytes(0x800000, 64), kSampleEntry) << "the image is written either way";
    // In this mode the usual marks stay empty for either part value; the blocks go to the
    // production flags instead, and only when part 0 is selected.
    EXPECT_TRUE(MarkedBlocks().empty());
    const auto production = MarkedBlocks(Mod_AutoTest::ProductionBlockFlags());
    if (part)
      EXPECT_EQ(production, BlocksOf({{0x24C1500, 512}, {0x800000, 64}, {0x802000, 64}}));
    else
      EXPECT_TRUE(production.empty());
  }
  // The mode settings are shared by the test program and outlive this test, so the state is reset
  // once more before another test runs.
  Reset();
}

TEST(ChannelCodec, ValuesThatDoNotFitStopTheEncoder) {
  // A value outside the range of the channel's description names its field after the channel.
  struct Case {
    // Each case changes one good channel through spoil, and record is the start of the place the
    // message has to name. A captureless lambda converts to the plain function pointer used here.
    const char* what;
    void (*spoil)(ChannelData&);
    const char* record;
  };
  const Case cases[] = {
      {"byte above 255", [](ChannelData& c) { c.Enc_CTCSS = 256; }, "Channel 2: Enc_CTCSS"},
      {"negative byte", [](ChannelData& c) { c.Own_ID = -1; }, "Channel 2: Own_ID"},
      {"bit sum above 255", [](ChannelData& c) { c.Dup = 4; }, "Channel 2: Dup"},
      // Within its byte, but beyond its two bits: it would be stored as the power setting.
      {"type beyond its bits", [](ChannelData& c) { c.Type = 4; }, "Channel 2: Type"},
      {"APRS kind beyond its bits", [](ChannelData& c) { c.AprsUpKind = 6; }, "Channel 2: AprsUpKind"},
      {"contact beyond the file's two bytes", [](ChannelData& c) { c.Call_ID = 0x10000; }, "Channel 2: Call_ID"},
      {"nibble pair above 255", [](ChannelData& c) { c.Ptt_ID = 16; c.SQLCON = 15; }, "Channel 2: Ptt_ID"},
      {"negative 16-bit value", [](ChannelData& c) { c.Enc_DCS = -1; }, "Channel 2: Enc_DCS"},
      {"negative contact", [](ChannelData& c) { c.Call_ID = -5; }, "Channel 2: Call_ID"},
      // The radio keeps it in a signed byte: 200 would reach it as -56.
      {"extra offset beyond a signed byte", [](ChannelData& c) { c.Offset_Fre_Ex = 200; }, "Channel 2: Offset_Fre_Ex"},
      // The radio keeps it in three bits: 9 would reach it as 1.
      {"digital APRS channel beyond its three bits", [](ChannelData& c) { c.DigiAprsUpNum = 9; },
       "Channel 2: DigiAprsUpNum"},
      {"negative frequency", [](ChannelData& c) { c.RX_Fre = -145.5; }, "Channel 2: RX_Fre"},
      {"2-tone decode entry beyond a byte", [](ChannelData& c) { c.R2ToneDecGroup = 300; }, "Channel 2: R2ToneDecGroup"},
      {"receive CTCSS above a byte", [](ChannelData& c) { c.Dec_CTCSS = 999; }, "Channel 2: Dec_CTCSS"},
      {"group list above a byte", [](ChannelData& c) { c.GroupID = 300; }, "Channel 2: GroupID"},
  };
  // The bad channel sits between two good ones, which shows how far the encoder got: channel 1 is
  // complete and marked, channel 3 is neither written nor marked.
  for (const Case& k : cases) {
    Reset();
    UI::ScriptedUI ui;
    Codeplug::CHs(Data)[0] = SampleChannel();
    Codeplug::CHs(Data)[1] = SampleChannel();
    k.spoil(Codeplug::CHs(Data)[1]);
    Codeplug::CHs(Data)[2] = SampleChannel();
    Encoded(ModComm::SetCommDataByChannel());
    EXPECT_FALSE(LastEncode().ok()) << k.what;
    // The channel and the field, then the value and the range it left.
    ASSERT_EQ(ui.Texts().size(), 1u) << k.what;
    EXPECT_EQ(FirstLines(ui.Texts()), std::vector<std::string>{"SetCommDataByChannelError"}) << k.what;
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. The text after it, with the value and its range, is left open.
    EXPECT_EQ(Place(ui.Texts()[0]).rfind(std::string(k.record) + ": value ", 0), 0u) << ui.Texts()[0];
    EXPECT_EQ(Bytes(0x800000, 64), kSampleEntry) << k.what;  // the slots before stay encoded
    // The mask 0x05 looks at channels 1 and 3 and leaves out bit 1, the bit of the failing
    // channel, so its state is not laid down here.
    EXPECT_EQ(At(0x24C1500) & 0x05, 0x01) << k.what;         // the slots after are not reached
    EXPECT_EQ(Bytes(ModComm::ChannelAddress(3), 64), std::vector<uint8_t>(64, 0)) << k.what;
    // Marks are kept per 16-byte block, hence the division. Channel 1 is already marked when
    // channel 2 fails, so the marks of a failed run do not mean that the table is complete.
    EXPECT_TRUE(MarkedBlocks().count(0x800000 / 16)) << k.what;
    EXPECT_FALSE(MarkedBlocks().count(ModComm::ChannelAddress(3) / 16)) << k.what;
  }
}

TEST(ChannelCodec, RoundTripOfTheWholeTable) {
  Reset();
  UI::ScriptedUI ui;
  Random r(4002);
  // Two tables of this size would take a lot of stack, so they are static. Every element is
  // assigned below before it is read.
  static std::array<ChannelData, kChannelSlots> written, before;
  for (std::size_t s = 0; s < kChannelSlots; ++s) {
    written[s] = RandomChannel(r);
    written[s].ID = static_cast<int16_t>(s + 1);
    // About a third of the ordinary channels are taken out of use. The VFOs stay in use so that
    // their name rule is exercised on every run.
    if (s < 4000 && r.In(0, 2) == 0) written[s].Valid = 0;
    Codeplug::CHs(Data)[s] = written[s];
  }
  Encoded(ModComm::SetCommDataByChannel());
  ASSERT_TRUE(LastEncode().ok());

  // The live table holds something else when the read comes in.
  for (std::size_t s = 0; s < kChannelSlots; ++s) {
    // Filling the table with other random records separates the fields the decoder writes from
    // those it leaves alone: a field left alone must show the value from before, not from written.
    before[s] = RandomChannel(r);
    before[s].Valid = static_cast<int16_t>(r.In(0, 1));
    before[s].ID = static_cast<int16_t>(r.In(-3, 9000));
    Codeplug::CHs(Data)[s] = before[s];
  }
  RunDecoder(ModComm::GetFreFromCommData);
  ASSERT_TRUE(LastDecode().ok());
  EXPECT_TRUE(ui.messages.empty());

  for (std::size_t s = 0; s < kChannelSlots; ++s) {
    const ChannelData& x = written[s];
    const ChannelData& g = before[s];
    ChannelData e;
    // For a channel in use the expectation starts from what was encoded, and the fields the image
    // cannot supply are then taken from the earlier record.
    if (x.Valid > 0) {
      e = x;
      // The decoder fills both fields from the same stored contact; the random index in written
      // never reached the image.
      e.Call_ID_Index = x.Call_ID;
      e.Reserved_EMG_Code = g.Reserved_EMG_Code;
      e.CurRoamZone = g.CurRoamZone;
      e.reserved1 = g.reserved1;
      // This field is derived from TDMA and, for TDMA 0, from simplex: simplex gives 0, otherwise
      // 1; TDMA 1 gives 2 and TDMA 2 gives 3. TDMA 3 has no mapping, so the earlier value stays.
      switch (x.TDMA) {
        case 0: e.set_tdma_item_en = x.simplex == 1 ? 0 : 1; break;
        case 1: e.set_tdma_item_en = 2; break;
        case 2: e.set_tdma_item_en = 3; break;
        default: e.set_tdma_item_en = g.set_tdma_item_en; break;
      }
      if (s >= 4000) e.Name = g.Name;  // the VFOs keep their names
    } else {
      // A slot whose bitmap bit is clear keeps its old contents. Apart from the ID and
      // GroupID_Index set for every slot, only Valid and Call_ID_Index change, so Valid has to be
      // tested before other fields are used.
      e = g;
      e.Valid = 0;
      e.Call_ID_Index = -1;
    }
    // The ID is set from the slot for used and unused slots alike, which repairs the random IDs
    // put in above.
    e.ID = static_cast<int16_t>(s + 1);
    e.GroupID_Index = -1;
    ASSERT_EQ(Codeplug::CHs(Data)[s], e) << "slot " << s;
  }
}

TEST(ChannelCodec, DocumentedLossesOfTheStoredForms) {
  struct Case {
    const char* what;
    void (*set)(ChannelData&);
    bool (*check)(const ChannelData&);
  };
  // Some cases pin a real loss, others the last value that still survives next to it. GroupID 250
  // is stored as 249 and returns intact; 251 is stored as 250, which the decoder takes for no
  // list. A change of either stored form has to be made in the encoder and the decoder together.
  const Case cases[] = {
      {"2-tone decode none reads as entry 1", [](ChannelData& c) { c.R2ToneDecGroup = 0; },
       [](const ChannelData& c) { return c.R2ToneDecGroup == 1; }},
      {"2-tone decode 16", [](ChannelData& c) { c.R2ToneDecGroup = 16; },
       [](const ChannelData& c) { return c.R2ToneDecGroup == 16; }},
      {"group list none", [](ChannelData& c) { c.GroupID = 0; }, [](const ChannelData& c) { return c.GroupID == 0; }},
      {"group list 250", [](ChannelData& c) { c.GroupID = 250; },
       [](const ChannelData& c) { return c.GroupID == 250; }},
      {"group list 251 is beyond the lists", [](ChannelData& c) { c.GroupID = 251; },
       [](const ChannelData& c) { return c.GroupID == 0; }},
      {"offset -3", [](ChannelData& c) { c.Offset_Fre_Ex = -3; },
       [](const ChannelData& c) { return c.Offset_Fre_Ex == -3; }},
      {"digital APRS 5 stored as 1", [](ChannelData& c) { c.DigiAprsUpDate = 5; },
       [](const ChannelData& c) { return c.DigiAprsUpDate == 1; }},
      {"tx_int 1", [](ChannelData& c) { c.tx_int = 1; }, [](const ChannelData& c) { return c.tx_int == 1; }},
      {"tx_int 2", [](ChannelData& c) { c.tx_int = 2; }, [](const ChannelData& c) { return c.tx_int == 2; }},
      {"simplex plain channel", [](ChannelData& c) { c.TDMA = 0; c.simplex = 1; },
       [](const ChannelData& c) { return c.set_tdma_item_en == 0; }},
      {"TDMA 2", [](ChannelData& c) { c.TDMA = 2; }, [](const ChannelData& c) { return c.set_tdma_item_en == 3; }},
  };
  for (const Case& k : cases) {
    Reset();
    ChannelData c = SampleChannel();
    k.set(c);
    EncodeOne(0, c);
    ASSERT_TRUE(LastEncode().ok()) << k.what;
    RunDecoder(ModComm::GetFreFromCommData);
    ASSERT_TRUE(LastDecode().ok()) << k.what;
    EXPECT_TRUE(k.check(Codeplug::CHs(Data)[0])) << k.what;
  }
}

TEST(ChannelCodec, StoredBytesOutsideTheEncodersRange) {
  // A contact position with a top byte of 0x7F or more reads as none.
  for (uint32_t contact : {0xFFFFFFFFu, 0x7F000001u}) {
    Reset();
    Codeplug::CHs(Data)[0] = SampleChannel();
    Encoded(ModComm::SetCommDataByChannel());
    // The bytes are changed after encoding because the encoder cannot produce them from a valid
    // record. Stored 16 would mean entry 17, one past the last, and reads as 0, a value that a
    // stored 0 does not give: that reads as 1.
    ModComm::Image().u8(0x800000 + 18, 16);    // 2-tone decode entry beyond the table
    ModComm::Image().u8(0x800000 + 28, 250);   // group list beyond the lists
    ModComm::Image().u32le(0x800000 + 20, contact);
    ModComm::Image().u8(0x800000 + 55, 3);
    RunDecoder(ModComm::GetFreFromCommData);
    ASSERT_TRUE(LastDecode().ok());
    EXPECT_EQ(Codeplug::CHs(Data)[0].R2ToneDecGroup, 0);
    EXPECT_EQ(Codeplug::CHs(Data)[0].GroupID, 0);
    EXPECT_EQ(Codeplug::CHs(Data)[0].Call_ID, 0) << contact;
    // Call_ID 0 is also what a contact stored at position 0 gives. The -1 here is what tells no
    // contact apart from that one.
    EXPECT_EQ(Codeplug::CHs(Data)[0].Call_ID_Index, -1) << contact;
    EXPECT_EQ(Codeplug::CHs(Data)[0].DigiAprsUpDate, 1);
  }
}

TEST(ChannelCodec, NonDecimalFrequencyLeavesTheSlotOutOfUse) {
  // Offset 0 hits the receive frequency and offset 4 the frequency offset; either one alone is
  // enough to put the slot out of use.
  for (uint32_t offset : {0u, 4u}) {
    Reset();
    UI::ScriptedUI ui;
    Codeplug::CHs(Data)[0] = SampleChannel();
    Codeplug::CHs(Data)[1] = SampleChannel();
    Codeplug::CHs(Data)[4000] = SampleChannel();
    Encoded(ModComm::SetCommDataByChannel());
    Put(0x800040 + offset, {0xFF, 0xFF, 0xFF, 0xFF});
    // In 0x1A only the low half is not a decimal digit, so both halves of a byte have to be
    // checked.
    Put(0xFC0800 + offset, {0x1A, 0, 0, 0});
    Codeplug::CHs(Data)[1].Name.Set(u"Old");
    RunDecoder(ModComm::GetFreFromCommData);
    // Unlike the refused values tested further down, this is no failure: there is no message, and
    // reading goes on past slot 1, up to the VFOs.
    EXPECT_TRUE(LastDecode().ok());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(Codeplug::CHs(Data)[0].Valid, 1);
    EXPECT_EQ(Codeplug::CHs(Data)[1].Valid, 0);
    EXPECT_EQ(Codeplug::CHs(Data)[1].Name, Plain<16>(u"Old"));
    EXPECT_EQ(Codeplug::CHs(Data)[4000].Valid, 0);
  }
}

TEST(ChannelCodec, EmptyNamesGetDefaultNamesAndVfosKeepTheirs) {
  Reset();
  for (std::size_t s : {0u, 1u, 2u, 4000u, 4001u}) Codeplug::CHs(Data)[s] = SampleChannel();
  Codeplug::CHs(Data)[2].Name.Set(u"Channel 1");
  Encoded(ModComm::SetCommDataByChannel());
  // Only the first name byte is changed and the rest of Base 1 stays behind it. Either 0x00 or
  // 0xFF in that place makes the whole name empty.
  ModComm::Image().u8(ModComm::ChannelAddress(1) + 35, 0x00);
  ModComm::Image().u8(ModComm::ChannelAddress(2) + 35, 0xFF);
  // The image holds Base 1 for both VFOs, so these names survive only if the decoder skips the
  // stored name. An empty VFO name gets no default either.
  Codeplug::CHs(Data)[4000].Name.Set(u"VFO keep");
  Codeplug::CHs(Data)[4001].Name.ClearNul();
  RunDecoder(ModComm::GetFreFromCommData);
  EXPECT_EQ(Codeplug::CHs(Data)[0].Name, Plain<16>(u"Channel 1"));
  EXPECT_EQ(Codeplug::CHs(Data)[1].Name, Plain<16>(u"Channel 2"));
  // Channel 3 is decoded after the defaults were given: its own name is kept as it is.
  EXPECT_EQ(Codeplug::CHs(Data)[2].Name, Plain<16>(u"Channel 1"));
  EXPECT_EQ(Codeplug::CHs(Data)[4000].Name, Plain<16>(u"VFO keep"));
  FixedText<16> cleared;
  cleared.ClearNul();
  EXPECT_EQ(Codeplug::CHs(Data)[4001].Name, cleared);
}

TEST(ChannelCodec, DoubleByteNamesRoundTrip) {
  Reset();
  ChannelData c = SampleChannel();
  c.Name.Set(u"\u4E2D\u7EE7\u53F0 7");  // six characters, eight bytes in the image
  EncodeOne(0, c);
  RunDecoder(ModComm::GetFreFromCommData);
  EXPECT_EQ(Codeplug::CHs(Data)[0].Name, c.Name);
}

TEST(ChannelCodec, RefusedStoredValuesGiveTheDecodersMessage) {
  struct Case {
    const char* what;
    uint32_t offset;
    uint8_t value;
  };
  // The first three set the top bit of a 16-bit value through its high byte; the last two set it
  // in a single byte. Low bytes are not affected, so offsets 12, 14 and 16 would prove nothing
  // here.
  const Case cases[] = {
      {"Enc_DCS high byte", 13, 0x80},
      {"Dec_DCS high byte", 15, 0xFF},
      {"Define_CTCSS high byte", 17, 0x80},
      {"DisturE", 58, 0x80},
      {"DisturFreq", 59, 0xC0},
  };
  for (const Case& k : cases) {
    Reset();
    UI::ScriptedUI ui;
    for (std::size_t s = 0; s < 4; ++s) Codeplug::CHs(Data)[s] = SampleChannel();
    Encoded(ModComm::SetCommDataByChannel());
    ModComm::Image().u8(0x800080 + k.offset, k.value);  // channel 3, slot 2
    // The copies are taken after the image was spoiled but before the read, so the comparison
    // below shows exactly what the reset changed.
    const ChannelData old2 = Codeplug::CHs(Data)[2], old3 = Codeplug::CHs(Data)[3];
    Codeplug::CHs(Data)[0].Name.Set(u"Before");
    RunDecoder(ModComm::GetFreFromCommData);
    EXPECT_FALSE(LastDecode().ok()) << k.what;
    // The message counts slots from 0, so channel 3 appears as 2, followed by its address and a
    // dump of the full 64 bytes.
    const std::string expected = "GetFreFromCommData_Error:2---800080\r\n" + ModComm::HexDump(0x800080, 64);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{expected}) << k.what;
    EXPECT_EQ(Codeplug::CHs(Data)[0].Name, Plain<16>(u"Base 1")) << k.what;  // decoded before the error
    EXPECT_EQ(Codeplug::CHs(Data)[1].Valid, 1) << k.what;
    // The failing slot and the later ones stay as the reset left them.
    ChannelData e2 = old2, e3 = old3;
    // The reset covers the whole table before the first slot is decoded. Slot 3 therefore ends up
    // out of use although its stored entry is good, and a caller must not take the table for
    // complete after a failure.
    e2.Valid = e3.Valid = 0;
    e2.Call_ID_Index = e3.Call_ID_Index = -1;
    e2.GroupID_Index = e3.GroupID_Index = -1;
    e2.ID = 3;
    e3.ID = 4;
    EXPECT_EQ(Codeplug::CHs(Data)[2], e2) << k.what;
    EXPECT_EQ(Codeplug::CHs(Data)[3], e3) << k.what;
  }
  // The expected message was built with HexDump itself, so this checks the dump against bytes
  // known beforehand.
  ASSERT_EQ(ModComm::HexDump(0x800080, 64).substr(0, 11), "14 50 12 50");
}

TEST(ChannelCodec, DecoderDoesNothingAfterAnEarlierFailure) {
  Reset();
  Codeplug::CHs(Data)[0] = SampleChannel();
  Encoded(ModComm::SetCommDataByChannel());
  Codeplug::CHs(Data)[0].Valid = 0;
  Codeplug::CHs(Data)[0].ID = 99;
  LastDecode() = EarlierFailure();
  RunDecoder(ModComm::GetFreFromCommData);
  EXPECT_EQ(Codeplug::CHs(Data)[0].Valid, 0);
  // A reset alone would have set the ID to 1. The 99 shows that the pending failure stops the
  // decoder before that step too.
  EXPECT_EQ(Codeplug::CHs(Data)[0].ID, 99);
}

TEST(ChannelCodec, CommunicationLogLines) {
  Reset();
  Codeplug::CHs(Data)[1] = SampleChannel();
  Codeplug::CHs(Data)[1].Name.ClearNul();
  Codeplug::CHs(Data)[4000] = SampleChannel();
  Codeplug::CHs(Data)[4001] = SampleChannel();
  Encoded(ModComm::SetCommDataByChannel());
  Put(ModComm::ChannelAddress(4002), {0xAA});  // VFO B frequency not decimal
  Mod_Log::Log_Clear();
  // Logging is switched on for the read alone, and the lines are copied before the log is cleared,
  // so neither the encoder nor later tests add to the comparison.
  Mod_Log::CommLogOn = -1;
  RunDecoder(ModComm::GetFreFromCommData);
  Mod_Log::CommLogOn = 0;
  const std::vector<std::string> lines = LogLines();
  Mod_Log::Log_Clear();

  const std::vector<std::string> detail = {
      "Init tempCHData", "tempCHData.RX_Fre OK", "tempCHData.Offset_Fre OK", "tempCHData Byte8 OK",
      "tempCHData Byte9 OK", "tempCHData.Enc_CTCSS OK", "tempCHData.Dec_CTCSS OK", "tempCHData.Enc_DCS OK",
      "tempCHData.Dec_DCS OK", "tempCHData.Define_CTCSS OK", "tempCHData.R2ToneDecGroup OK",
      "tempCHData.Call_ID_Index OK", "tempCHData.Own_ID OK", "tempCHData.Ptt_ID,SQLCON OK",
      "tempCHData.RepLock,RPGA OK", "tempCHData.ScanList OK", "tempCHData.GroupID OK",
      "tempCHData.RPGRCODE_2T OK", "tempCHData.RPGRCODE_5T OK", "tempCHData.DTMFCode OK", "tempCHData.CC OK",
      "tempCHData Byte33 OK", "tempCHData.EMG_Key OK", "tempCHData.Name OK", "Return tempCHData"};
  std::vector<std::string> expected = {"ClearCH OK"};
  // Builds the three lines each slot logs whether in use or not: slot, bitmap byte twice, group
  // and entry, then the ID and the bit. Slot 4001 gives 4001,500,500,31,33.
  auto head = [&](int s, int bit) {
    const std::string b = std::to_string(s / 8);
    expected.push_back("Get ChannelDadas" + std::to_string(s) + "," + b + "," + b + "," + std::to_string(s / 128) +
                       "," + std::to_string(s % 128));
    expected.push_back("tempCHData.ID " + std::to_string(s + 1));
    expected.push_back("tempCHData.Valid" + std::to_string(bit));
  };
  for (int s = 0; s < 4002; ++s) {
    const int bit = (s == 1 || s >= 4000) ? 1 : 0;
    head(s, bit);
    if (!bit) continue;
    expected.push_back("Start GetFreFromCommData Detail");
    // The frequency of VFO B is not decimal, so its detail ends after the first step, and no
    // closing line follows for that slot.
    if (s == 4001) {
      expected.push_back("Init tempCHData");
      continue;
    }
    expected.insert(expected.end(), detail.begin(), detail.end());
    expected.push_back("GetFreFromCommData Detail OK");
    if (s == 1) {
      expected.push_back("Valid tempCHData.Name,");
      // The default number does not follow the slot: slot 1 becomes Channel 1 here, because no
      // earlier channel is in use and has taken that name.
      expected.push_back("Valid tempCHData.Name OK,Channel 1");
    } else {
      expected.push_back("VFO Name");
    }
    expected.push_back("ChannelDadas:" + std::to_string(s) + " OK");
  }
  EXPECT_EQ(lines, expected);
}
