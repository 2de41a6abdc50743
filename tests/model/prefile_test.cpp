#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "model/prefile.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/model_identity.h"

namespace {

// A third set for snapshots, on the heap (the sets are far too large for the stack).
struct FreeDeleter {
  void operator()(CodeplugData* p) const { std::free(p); }
};
using Snapshot = std::unique_ptr<CodeplugData, FreeDeleter>;
Snapshot TakeSnapshot(const CodeplugData& from) {
  Snapshot s(static_cast<CodeplugData*>(std::calloc(1, sizeof(CodeplugData))));
  *s = from;
  return s;
}

// Puts recognisable contents into every corner of a set, the last entries of the large
// arrays included.
void FillSample(CodeplugData& d) {
  d.DataHead.Model.Set(std::string_view("R440MB2"));
  d.DataHead.Version.Set(std::string_view("V100"));
  d.DataHead.Band = 3;
  d.DataHead.OptionData.Beep = 1;
  d.DataHead.Tone5SetData.Info[99].Tones.Set(std::string_view("12345"));
  d.DataHead.OneKeyList[23].CallList = 10000;
  d.CHs[0].Valid = 1;
  d.CHs[0].RX_Fre = 438.5;
  d.CHs[0].Name.Set(std::string_view("Channel 1"));
  d.CHs[4001].Valid = 1;
  d.CHs[4001].reserved1[75] = 0x7E;
  d.Contacts[9999].Valid = 0;  // an entry not in use is copied as well
  d.Contacts[9999].Code = 9999;
  d.RX_Contacts[499999].ID = 500000;
  d.RX_Contacts[499999].Valid = 1;
  d.RX_Contacts[499999].MyFriend = 1;
  d.List52[49999].Body[0] = 0x11;
  d.List52Ext[49999].Value = 5;
  d.List52Ext[49999].Bytes.Dims = 1;
  d.List52Ext[49999].Bytes.Count = 2;
  d.List52Ext[49999].Bytes.Elements[1] = 0x22;
  d.AutoRepFreqs[249] = 0.6;
  d.Tone2_Decodes[15].ID = 15;
  d.ToneTip_O[4].Freq = 3000;
  d.GpsExampleText.Set(std::string_view("GPS"));
  d.AprsData.AltitudeUnit = 1;
  d.WanderCHs[249].Valid = 1;
  d.RomaZones[63].RomaCH_Count = 64;
  d.OptionalExData.DisUnitSet = 1;
  d.TalkAliasData.GpsAntMode = 2;
  d.EMG_Code32s[254].key_id = 255;
  d.ZoneBars[31].BarDistance = 1000;
}

class PreFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearCodeplugData(Data);
    ClearCodeplugData(FileData);
    ModMain::InitModelIdentity();
    ModMain::HighUnit = 0;
  }
  void TearDown() override { ModMain::InitModelIdentity(); }
};

TEST_F(PreFile, GetCurAllDataStampsTheHeaderAndCopiesEverything) {
  FillSample(Data);
  ModMain::BandType = 5;
  ModPreFile::GetCurAllData();

  // Data read from a radio of the second variant is saved as this program's own model.
  EXPECT_EQ(ModShowFreFun::RTrimNul(FileData.DataHead.Model), "R440MB");
  EXPECT_EQ(FileData.DataHead.Model.raw(), std::u16string_view(u"R440MB  "));
  EXPECT_EQ(FileData.DataHead.Version.raw(), std::u16string_view(u"V110"));
  EXPECT_EQ(FileData.DataHead.Band, 5);
  // The live header is stamped as well.
  EXPECT_EQ(Data.DataHead.Band, 5);
  EXPECT_EQ(Data.DataHead.Version.raw(), std::u16string_view(u"V110"));

  EXPECT_TRUE(FileData == Data);
  EXPECT_EQ(FileData.RX_Contacts[499999].ID, 500000);
  EXPECT_EQ(FileData.Contacts[9999].Code, 9999);
  EXPECT_EQ(FileData.List52Ext[49999].Bytes.Elements[1], 0x22);
  EXPECT_EQ(FileData.CHs[4001].reserved1[75], 0x7E);
}

TEST_F(PreFile, SetCurAllDataCopiesBackAndAdoptsModelAndBand) {
  FillSample(FileData);
  FileData.DataHead.Model.Set(std::u16string_view(u"R440MB\0  ", 9));
  FileData.DataHead.Band = 5;
  ModMain::CurModelVer = "V110";
  FillSample(Data);
  Data.CHs[0].Name.Set(std::string_view("Edited"));

  ModPreFile::SetCurAllData();

  EXPECT_TRUE(Data == FileData);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.CHs[0].Name), "Channel 1");
  EXPECT_EQ(ModMain::CurModel, "R440MB");
  EXPECT_EQ(ModMain::CurModelVer, "V110");  // the version is not adopted
  EXPECT_EQ(ModMain::BandType, 5);
  EXPECT_EQ(ModMain::BandStr, Mod_Band::GetBandStr(5));
  // Band mode 5: UHF 434 - 447 MHz, VHF 144 - 146 MHz, at once.
  EXPECT_DOUBLE_EQ(ModMain::RxFreLow[0], 434.0);
  EXPECT_DOUBLE_EQ(ModMain::RxFreHigh[0], 447.0);
  EXPECT_DOUBLE_EQ(ModMain::TxFreHigh[1], 146.0);
  EXPECT_EQ(ModMain::HighUnit, 1);
}

TEST_F(PreFile, AdoptingAThreeBandModeSetsTheThirdBand) {
  FileData.DataHead.Model.Set(std::string_view("R440MB"));
  FileData.DataHead.Band = 14;
  ModPreFile::SetCurAllData();
  EXPECT_EQ(ModMain::BandType, 14);
  EXPECT_DOUBLE_EQ(ModMain::RxFreLow[2], 220.0);
  EXPECT_DOUBLE_EQ(ModMain::RxFreHigh[2], 225.0);
  EXPECT_DOUBLE_EQ(ModMain::RxFreHigh[0], 520.0);
  EXPECT_EQ(ModMain::HighUnit, 0);
}

TEST_F(PreFile, GetThenSetLeavesTheLiveDataAsTheyWere) {
  FillSample(Data);
  ModMain::BandType = 3;
  // After the stamp the header holds R440MB / V110 / band 3; take the snapshot from there.
  ModPreFile::GetCurAllData();
  Snapshot before = TakeSnapshot(Data);

  ModPreFile::SetCurAllData();

  EXPECT_TRUE(Data == *before);
  EXPECT_TRUE(Data == FileData);
  EXPECT_EQ(ModMain::CurModel, "R440MB");
  EXPECT_EQ(ModMain::BandType, 3);
  EXPECT_EQ(ModMain::BandStr, Mod_Band::GetBandStr(3));
  EXPECT_DOUBLE_EQ(ModMain::TxFreLow[0], 430.0);
}

TEST_F(PreFile, ALaterEditMakesTheSetsDifferUntilTheNextCopy) {
  FillSample(Data);
  ModPreFile::GetCurAllData();
  ASSERT_TRUE(Data == FileData);
  Data.RX_Contacts[123456].Valid = 1;
  EXPECT_FALSE(Data == FileData);
  ModPreFile::GetCurAllData();
  EXPECT_TRUE(Data == FileData);
}

}  // namespace
