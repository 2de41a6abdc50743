// A new codeplug through the message, FM, AM, group list, key, offset, fence, one-touch and
// alarm codecs: its golden bytes and marks, and what comes back when it is decoded again.
#include <gtest/gtest.h>

#include "codec_test_support.h"
#include "image/list_codecs.h"
#include "image/comm.h"
#include "model/codeplug_sets.h"
#include "model/conversions.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "support/scripted_ui.h"
#include "support/scratch_dir.h"
#include "support/shown.h"

using namespace codec_test;

namespace {

// A program start (all data zero, band mode 0) followed by a new codeplug, with no file of
// the machine taking part, and a cleared image.
class NewCodeplugCodecs : public ::testing::Test {
 protected:
  void SetUp() override {
    ModMain::InitModelIdentity();
    ClearCodeplugData(Data);
    ModInitData::InitAllData();
    ResetImage();
  }
  void TearDown() override { ModMain::InitModelIdentity(); }
  TestSupport::IsolatedFolders folders_;
  UI::ScriptedUI ui_;
};

void EncodeAll() {
  Encoded(ModComm::SetCommDataByPreSMS());
  Encoded(ModComm::SetCommDataByFM());
  Encoded(ModComm::SetCommDataByAM());
  Encoded(ModComm::SetCommDataByAlarm());
  Encoded(ModComm::SetCommDataByOneKey());
  Encoded(ModComm::SetCommDataByGCall());
  Encoded(ModComm::SetCommDataByEMG_Code32());
  Encoded(ModComm::SetCommDataByAutoRepFreqs());
  Encoded(ModComm::SetCommDataByZoneBars());
}

}  // namespace

TEST_F(NewCodeplugCodecs, GoldenBytesAndMarks) {
  EncodeAll();
  EXPECT_TRUE(LastEncode().ok());
  EXPECT_TRUE(ui_.messages.empty());

  // Messages: none in use.
  EXPECT_EQ(Hex(0x1640880, 1), "FF");
  for (uint32_t b = 0; b < 100; ++b) EXPECT_EQ(Hex(0x1640800 + b, 1), "FF") << b;
  EXPECT_TRUE(AllZero(0x1640000, 100 * 16));
  // FM: channel 1 scanned and the VFO at 88.0 MHz.
  EXPECT_EQ(Hex(0x2480000, 8), "00 88 00 00 00 00 00 00");
  EXPECT_EQ(Hex(0x2480200, 4), "00 88 00 00");
  EXPECT_EQ(Hex(0x2480210, 2), "01 00");
  EXPECT_EQ(Hex(0x2480220, 2), "01 00");
  // AM: channel 1 scanned and the VFO at 108.0 MHz, no names.
  EXPECT_EQ(Hex(0x2BC0000, 21), "10 80 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
  EXPECT_EQ(Hex(0x2BC1000, 4), "10 80 00 00");
  EXPECT_EQ(Hex(0x2BC1020, 2), "01 00");
  EXPECT_EQ(Hex(0x2BC1040, 2), "01 00");
  // Alarm: the default times and channels 1 and 2; an empty contact.
  EXPECT_EQ(Hex(0x24C1400, 22), "00 00 00 14 1F 1F 00 00 00 00 00 14 1F 1F 01 00 00 00 00 00 00 00");
  EXPECT_TRUE(AllZero(0x24C1440, 48));
  // One-touch: empty quick calls and status messages, keys of kind 1 with menus 1 to 13.
  EXPECT_EQ(Hex(0x25C0000, 8), "00 FF 00 FF 00 FF 00 FF");
  EXPECT_TRUE(AllZero(0x25C0100, 32 * 32));
  EXPECT_EQ(Hex(0x25C0500, 9), "01 01 00 FF FF FF FF FF FF");
  EXPECT_EQ(Hex(0x25C0500 + 48 * 12, 9), "01 0D 00 FF FF FF FF FF FF");
  EXPECT_EQ(Hex(0x25C0500 + 48 * 13, 9), "01 01 00 FF FF FF FF FF FF");
  EXPECT_EQ(Hex(0x25C0B00, 4), "00 00 00 00");
  // Nothing in use, all zero: group lists, keys, offsets, fences.
  EXPECT_TRUE(AllZero(0x25C0B10, 32));
  EXPECT_TRUE(AllZero(0x2980000, 250 * 512));
  EXPECT_TRUE(AllZero(0x24C4000, 0x4000));
  EXPECT_TRUE(AllZero(0x24C2000, 1000));
  EXPECT_TRUE(AllZero(0x2504000, 1024));

  EXPECT_EQ(MarkedBlocks(), BlocksOf({{0x1640800, 128}, {0x1640880, 1},                       // messages
                                      {0x2480000, 4}, {0x2480200, 4}, {0x2480210, 16}, {0x2480220, 16},  // FM
                                      {0x2BC0000, 32}, {0x2BC1000, 32}, {0x2BC1020, 32}, {0x2BC1040, 32},  // AM
                                      {0x24C1400, 32}, {0x24C1440, 48},                       // alarm
                                      {0x25C0000, 2432}, {0x25C0B00, 4},                      // one-touch
                                      {0x25C0B10, 32},                                        // group lists
                                      {0x24C4000, 0x4000}, {0x24C2000, 1000}, {0x2504000, 1024}}));
}

TEST_F(NewCodeplugCodecs, DecodingTheImageGivesTheNewCodeplugBack) {
  EncodeAll();
  // Disturb the live data; the file image keeps the new codeplug to compare with.
  for (auto& f : Codeplug::FMs(Data)) f.Valid = 1, f.RxFre = 99.0;
  for (auto& z : Codeplug::ZoneBars(Data)) z.BarDistance = 5;
  Codeplug::AutoRepFreqs(Data).fill(1.0);
  Codeplug::DataHead(Data).QuickCallList[0].Kind = 2;
  Codeplug::DataHead(Data).OneKeyList[3].CallAttr = 2;
  RunDecoder(ModComm::GetPreSMSFromCommData);
  RunDecoder(ModComm::GetFMFromCommData);
  RunDecoder(ModComm::GetAMFromCommData);
  RunDecoder(ModComm::GetAlarmFromCommData);
  RunDecoder(ModComm::GetOneKeyFromCommData);
  RunDecoder(ModComm::GetGCallFromCommData);
  RunDecoder(ModComm::GetEMG_Code32FromCommData);
  RunDecoder(ModComm::GetAutoRepFreqsFromCommData);
  RunDecoder(ModComm::GetZoneBarsFromCommData);
  EXPECT_TRUE(LastDecode().ok());
  EXPECT_TRUE(ui_.messages.empty());

  EXPECT_EQ(Codeplug::PreSMSs(Data), Codeplug::PreSMSs(FileData));
  EXPECT_EQ(Codeplug::GCalls(Data), Codeplug::GCalls(FileData));
  EXPECT_EQ(Codeplug::AutoRepFreqs(Data), Codeplug::AutoRepFreqs(FileData));
  EXPECT_EQ(Codeplug::ZoneBars(Data), Codeplug::ZoneBars(FileData));
  EXPECT_EQ(Codeplug::DataHead(Data).QuickCallList, Codeplug::DataHead(FileData).QuickCallList);
  EXPECT_EQ(Codeplug::DataHead(Data).StatusInfoList, Codeplug::DataHead(FileData).StatusInfoList);
  EXPECT_EQ(Codeplug::DataHead(Data).OneKeyList, Codeplug::DataHead(FileData).OneKeyList);
  for (std::size_t i = 0; i < Codeplug::FMs(Data).size(); ++i) {
    EXPECT_EQ(Codeplug::FMs(Data)[i].Valid, Codeplug::FMs(FileData)[i].Valid) << i;
    if (Codeplug::FMs(FileData)[i].Valid) {
      EXPECT_EQ(Codeplug::FMs(Data)[i], Codeplug::FMs(FileData)[i]) << i;
    }
  }
  for (std::size_t i = 0; i < Codeplug::AMs(Data).size(); ++i) {
    EXPECT_EQ(Codeplug::AMs(Data)[i].Valid, Codeplug::AMs(FileData)[i].Valid) << i;
    EXPECT_EQ(Codeplug::AMs(Data)[i].RxFre, Codeplug::AMs(FileData)[i].RxFre) << i;
    EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::AMs(Data)[i].Name), "") << i;
  }
  // The default key text "0" has the digit count 0, so it comes back as the empty key.
  for (const EMG_Code32& k : Codeplug::EMG_Code32s(Data)) {
    EXPECT_EQ(k.key_id, 0);
    EXPECT_EQ(k.aes_key_num, 0);
    EXPECT_EQ(ModShowFreFun::RTrimNul(k.EMG_Key), "");
  }
  const alert_Information& a = Codeplug::DataHead(Data).AlertData;
  const alert_Information& f = Codeplug::DataHead(FileData).AlertData;
  EXPECT_EQ(a.Time, f.Time);
  EXPECT_EQ(a.Tx_Time, f.Tx_Time);
  EXPECT_EQ(a.Digi_Rx_Time, f.Digi_Rx_Time);
  EXPECT_EQ(a.AnaChan, f.AnaChan);
  EXPECT_EQ(a.DigiChan, f.DigiChan);
  EXPECT_EQ(ModShowFreFun::RTrimNul(a.SMS_Str), "");
}
