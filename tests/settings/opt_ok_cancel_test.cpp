// What OK and Cancel leave in the live records.
#include <gtest/gtest.h>

#include <cstring>

#include "opt_fixture.h"

namespace opt_test {
namespace {

class OptOkCancelTest : public OptTest {
 protected:
  // Settings that all name items the lists offer, many of them other than the first item,
  // with zones and FM channels in use.
  static void InRangeSettings() {
    Option& o = Data.DataHead.OptionData;
    UseZone(2, "Z2");
    UseZone(9, "Z9");
    for (int i = 0; i < 101; ++i) UseFm(i, i == 6 || i == 30);
    o.DSP = 1; o.RMV1 = 1; o.RMV2 = 0; o.Work_Zone1 = 9; o.Work_Zone2 = 2;
    o.STE_Type = 5; o.STE_Freq = 2; o.FM_En = 1; o.FM_VFO = 0; o.Work_FMCH = 30;
    o.AutoPowerOff = 3; o.Beep = 10; o.KeyLock = 1; o.TOT = 8; o.Language = 0; o.Step = 9;
    o.SQL1 = 5; o.SQL2 = 2; o.ScanType = 2; o.MicLevel = 4; o.GroupTalkHold = 32; o.PersonTalkHold = 1;
    o.Preamble = 60; o.Record_En = 1; o.MonType = 1; o.PreWave = 50; o.Lightness = 4; o.Gps = 1;
    o.MsgRing = 1; o.FreqDis = 1; o.FmMon = 1; o.MainState = 1; o.SubMode = 1; o.TBST = 3;
    o.StartDspSet = 2; o.Password = 1; o.AutoBKLightTime = 6;
    // Functions every key list offers whatever the switches.
    for (std::size_t k = 0; k < 20; ++k) o.pf[k] = static_cast<uint8_t>(18 + k % 10);
    Data.OptionalExData.KeyPushS = 53;
    Data.OptionalExData.KeyPushL = 55;
    Data.ToneTip_S[0] = {1000, 50};
    Data.ToneTip_O[4] = {0, 300};
    Data.GpsExampleText.Set("template");
  }
};

TEST_F(OptOkCancelTest, OpenAndOkWithValuesInRangeChangeNoByte) {
  InRangeSettings();
  const Option opt = Data.DataHead.OptionData;
  const Optional_Ex ex = Data.OptionalExData;
  const auto s = Data.ToneTip_S, e = Data.ToneTip_E, o = Data.ToneTip_O;
  const auto gps = Data.GpsExampleText;
  OptEditor& ed = Open();
  ed.SSTab1_Click(5);
  ed.SSTab1_Click(0);
  ed.CommandOK_Click();
  EXPECT_TRUE(ed.Closed);
  EXPECT_EQ(std::memcmp(&Data.DataHead.OptionData, &opt, sizeof opt), 0);
  EXPECT_EQ(std::memcmp(&Data.OptionalExData, &ex, sizeof ex), 0);
  EXPECT_EQ(Data.ToneTip_S, s);
  EXPECT_EQ(Data.ToneTip_E, e);
  EXPECT_EQ(Data.ToneTip_O, o);
  EXPECT_EQ(Data.GpsExampleText, gps);
}

TEST_F(OptOkCancelTest, CancelAfterEditsLeavesEveryLiveRecord) {
  InRangeSettings();
  Opt().Beep = 40;   // out of range: the working copy corrects it, the live record keeps it
  CodeplugSnapshot before(Data);
  OptEditor& ed = Open();
  for (int i : {0, 5, 7, 9, 12, 14, 20, 30, 48, 135, 162, 163}) ed.Choose(i, 1);
  EXPECT_NE(std::memcmp(&ed.EditOptData, &Data.DataHead.OptionData, sizeof(Option)), 0);
  ed.CommandCANCEL_Click();
  EXPECT_TRUE(ed.Closed);
  EXPECT_TRUE(Data == before.data());
}

TEST_F(OptOkCancelTest, OkWritesTheWorkingCopiesWhole) {
  InRangeSettings();
  OptEditor& ed = Open();
  ed.Choose(12, 3);
  ed.Choose(162, 0);
  ed.EditToneTipData[6] = {2200, 80};   // as the tone fields will write it
  ed.CommandOK_Click();
  EXPECT_EQ(Opt().Beep, 3);
  EXPECT_EQ(OptEx().KeyPushS, 0);
  EXPECT_EQ(Data.ToneTip_E[1], (ToneTip{2200, 80}));
}

}  // namespace
}  // namespace opt_test
