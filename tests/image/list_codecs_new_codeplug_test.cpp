/*
 * Encodes a new codeplug into a cleared memory image and checks the result in two ways. The first
 * test compares the channel encoder's bytes and block marks with fixed values. The second runs six
 * encoders, overwrites fields of the live data, runs the matching decoders and compares the
 * outcome with the file data, which still holds the new codeplug. The image carries the state from
 * encoders to decoders, so all encoding must come before the live data are disturbed.
 */
#include <gtest/gtest.h>

#include "codec_test_support.h"
#include "image/list_codecs.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "support/scripted_ui.h"
#include "support/scratch_dir.h"
#include "support/shown.h"

using namespace codec_test;

namespace {

// A new codeplug of band mode 0, no Default.ini anywhere, and a cleared image.
class NewCodeplugImage : public ::testing::Test {
 protected:
  void SetUp() override {
    ModMain::InitModelIdentity();
    ModInitData::InitAllData();
    // Cleared last, so the marks compared in the tests are those the encoders set.
    ResetImage();
  }
  void TearDown() override { ModMain::InitModelIdentity(); }
  // Constructed before SetUp runs and destroyed after TearDown, so the isolation already holds
  // while InitAllData builds the codeplug.
  TestSupport::IsolatedFolders folders_;
};

}  // namespace

TEST_F(NewCodeplugImage, ChannelEncoderWritesTheDefaultChannelsAndMarksTheirBlocks) {
  UI::ScriptedUI ui;
  Encoded(ModComm::SetCommDataByChannel());
  EXPECT_TRUE(LastEncode().ok());
  EXPECT_TRUE(ui.messages.empty());
  // Frequencies are stored as decimal digits, two to a byte, starting with the hundreds of MHz: 15
  // 50 reads as 155.0.
  EXPECT_EQ(Bytes(0x800000, 4), (std::vector<uint8_t>{0x44, 0x00, 0x00, 0x00}));  // channel 1, 440 MHz
  EXPECT_EQ(Bytes(0x800040, 4), (std::vector<uint8_t>{0x15, 0x50, 0x00, 0x00}));  // channel 2, 155 MHz
  EXPECT_EQ(Bytes(0xFC0800, 4), (std::vector<uint8_t>{0x44, 0x00, 0x00, 0x00}));  // VFO A
  EXPECT_EQ(Bytes(0xFC0840, 4), (std::vector<uint8_t>{0x15, 0x50, 0x00, 0x00}));  // VFO B
  std::vector<uint8_t> bitmap(512, 0);
  // One bit per channel slot, lowest bit first: 0x03 in byte 0 is slots 0 and 1, and in byte 500
  // slots 4000 and 4001 (500 * 8), the two VFOs.
  bitmap[0] = 0x03;
  bitmap[500] = 0x03;
  EXPECT_EQ(Bytes(0x24C1500, 512), bitmap);
  EXPECT_EQ(Bytes(0x800080, 64), std::vector<uint8_t>(64, 0));  // channel 3 is not in use
  // Each slot in use marks two 64-byte pieces 0x2000 apart, four blocks of 16 bytes each. The sets
  // must be equal, so a mark for an unused channel fails as well as a missing one.
  EXPECT_EQ(MarkedBlocks(), BlocksOf({{0x24C1500, 512},
                                      {0x800000, 64},
                                      {0x802000, 64},
                                      {0x800040, 64},
                                      {0x802040, 64},
                                      {0xFC0800, 64},
                                      {0xFC2800, 64},
                                      {0xFC0840, 64},
                                      {0xFC2840, 64}}));
}

TEST_F(NewCodeplugImage, AllListCodecsRoundTripTheNewCodeplug) {
  UI::ScriptedUI ui;
  Encoded(ModComm::SetCommDataByChannel());
  Encoded(ModComm::SetCommDataByPerson());
  Encoded(ModComm::SetCommDataByZone());
  Encoded(ModComm::SetCommDataByCB());
  Encoded(ModComm::SetCommDataByScan());
  Encoded(ModComm::SetCommDataByEMG_Code());
  ASSERT_TRUE(LastEncode().ok());
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(MarkedBlocks(), BlocksOf({{0x24C1500, 512},
                                      {0x800000, 64},
                                      {0x802000, 64},
                                      {0x800040, 64},
                                      {0x802040, 64},
                                      {0xFC0800, 64},
                                      {0xFC2800, 64},
                                      {0xFC0840, 64},
                                      {0xFC2840, 64},
                                      {0x24C1320, 32},
                                      {0x24C1300, 32},
                                      {0x24C1360, 32},
                                      {0x2500100, 512},
                                      {0x2500300, 512},
                                      {0x2900000, 128},
                                      {0x2900100, 128},
                                      {0x24C1340, 32},
                                      {0x24C1700, 64},
                                      {0x24C1800, 1280}}));

  // Read back into live data that hold something else.
  for (auto& c : Codeplug::CHs(Data)) c.Valid = 1;
  // An entry that its decoder leaves untouched keeps this 1 and fails the comparison wherever the
  // new codeplug holds another value.
  for (auto& p : Codeplug::Persons(Data)) p.Valid = 1;
  for (auto& z : Codeplug::Zones(Data)) z.ZoneHide = 1;
  for (auto& s : Codeplug::Scans(Data)) s.Valid = 1;
  for (auto& c : Codeplug::CBs(Data)) c.Valid = 1;
  for (auto& e : Codeplug::EMG_Codes(Data)) e = {1, 1};
  // Emptied so that the check after the six decoders does not depend on an earlier decode.
  LastDecode() = {};
  RunDecoder(ModComm::GetFreFromCommData);
  RunDecoder(ModComm::GetPersonFromCommData);
  RunDecoder(ModComm::GetZoneFromCommData);
  RunDecoder(ModComm::GetCBFromCommData);
  RunDecoder(ModComm::GetScanFromCommData);
  RunDecoder(ModComm::GetEMG_CodeFromCommData);
  ASSERT_TRUE(LastDecode().ok());
  EXPECT_TRUE(ui.messages.empty());

  // The file image still holds the new codeplug. Only the fields the decoder derives differ.
  for (std::size_t s = 0; s < kChannelSlots; ++s) {
    // A copy, so the expected values can be adjusted without changing the file data.
    ChannelData e = Codeplug::CHs(FileData)[s];
    e.GroupID_Index = -1;
    if (e.Valid > 0) {
      e.Call_ID_Index = e.Call_ID;
      if (e.R2ToneDecGroup < 1) e.R2ToneDecGroup = 1;  // "none" is stored like entry 1
      // The expected item follows from TDMA and simplex: TDMA 0 gives 0 with simplex 1 and
      // otherwise 1, TDMA 1 gives 2, TDMA 2 gives 3.
      if (e.TDMA == 0) e.set_tdma_item_en = e.simplex == 1 ? 0 : 1;
      if (e.TDMA == 1) e.set_tdma_item_en = 2;
      if (e.TDMA == 2) e.set_tdma_item_en = 3;
    }
    ASSERT_EQ(Codeplug::CHs(Data)[s], e) << "channel slot " << s;
  }
  EXPECT_TRUE(Codeplug::Persons(Data) == Codeplug::Persons(FileData));
  for (std::size_t i = 0; i < kZones; ++i) {
    // No zone is in use: its current-channel positions are written as 0 and read back as such.
    Zone e = Codeplug::Zones(FileData)[i];
    // Guards the adjustment below, which holds only for zones not in use.
    ASSERT_EQ(e.Valid, 0);
    e.CurWorkCH = e.CurWorkCH_Sub = 0;
    ASSERT_EQ(Codeplug::Zones(Data)[i], e) << "zone " << i;
  }
  EXPECT_TRUE(Codeplug::Scans(Data) == Codeplug::Scans(FileData));
  EXPECT_TRUE(Codeplug::CBs(Data) == Codeplug::CBs(FileData));
  EXPECT_TRUE(Codeplug::EMG_Codes(Data) == Codeplug::EMG_Codes(FileData));
}
