// What OK and Cancel leave in the live records.
#include <gtest/gtest.h>

#include <cstring>

#include "editors/core/text_rules.h"
#include "model/codeplug_sets.h"
#include "opt_fixture.h"

namespace opt_test {
namespace {

// Fills the live records with settings the editor's lists can show, then checks what closing the
// editor does to them: OK without an edit gives back the same bytes, Cancel after edits leaves the
// data as it was, and OK after edits carries them over. InRangeSettings writes straight to the
// live records, so it has to run before Open, where the editor takes its working copies. The first
// two tests also take their copies for comparison before Open.
class OptOkCancelTest : public OptTest {
 protected:
  // Settings that all name items the lists offer, many of them other than the first item,
  // with zones and FM channels in use.
  static void InRangeSettings() {
    Option& o = Codeplug::DataHead(Data).OptionData;
    UseZone(2, "Z2");
    UseZone(9, "Z9");
    // Work_FMCH below is 30, so that channel has to be in use. Were it free, the list would show
    // the first channel in use, 6, and OK would write 6 over the 30.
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
    Codeplug::OptionalExData(Data).KeyPushS = 53;
    Codeplug::OptionalExData(Data).KeyPushL = 55;
    Codeplug::ToneTip_S(Data)[0] = {1000, 50};
    Codeplug::ToneTip_O(Data)[4] = {0, 200};
    TextRules::StoreWithNul(Codeplug::GpsExampleText(Data), "template");
    // The later lists, many of them past their first item.
    o.CallRing = 1; o.TmZone = 25; o.TalkTips = 3; o.OverVoice = 1; o.SqOnVoice = 2; o.IdleWait = 11;
    o.MissCallFilter = 1; o.Boot_Sound = 1; o.TalkOverPoint = 1; o.MaxVol = 8; o.DigiStunKillEn = 1;
    o.RemoteMoniEn = 1; o.GpsReplyEn = 1; o.PfLongTime = 4; o.VolNoteEn = 1; o.AutoRepeater = 2; o.DigiMoni = 2;
    o.AnaHoldTime = 30; o.DateDisKind = 1; o.CurTalkPathHold = 1; o.EnSoundEffect = 1; o.DigiMoniCc = 1;
    o.DigiMoniId = 1; o.DigiMoniSlot = 1; o.LastCallDis = 3; o.GpsTextUsed = 1; o.RecordDelay = 25;
    o.CallModeDisKind = 1; o.BlueToothOn = 1; o.MicInBlueTooth = 1; o.SpkInBlueTooth = 1; o.WtRecordNote = 1;
    o.MeasurePeriod = 255; o.BhtMicGain = 4; o.BhtSpkGain = 3; o.ChanNumDisKind = 1; o.MenuDisWorkContact = 1;
    o.WanderPerod = 255; o.Ext_Opt1 = 0xFF; o.Ext_Opt2 = 0xFF; o.WanderEffectWait = 30;
    Codeplug::AutoRepFreqs(Data).fill(0);
    Codeplug::AutoRepFreqs(Data)[3] = 0.6;
    Codeplug::AutoRepFreqs(Data)[8] = 5;
    // Each value is one above an entry prepared earlier: 4 and 9 for the frequencies at 3 and 8,
    // 10 and 3 for the zones 9 and 2.
    o.UhfAutoRep = 4; o.VhfAutoRep = 9; o.PriZoneA = 10; o.PriZoneB = 3;
    Optional_Ex& x = Codeplug::OptionalExData(Data);
    x.CallSignRedDis = 6; x.DisUnitSet = 1; x.WorkCharDisColour = 7; x.bkpic = 2; x.ExOpt05 = 2; x.AutoRepeaterB = 2;
    x.BookOwnId = 1; x.StartChUse = 1; x.StartZone1 = 9; x.StartZone2 = 2; x.StartCurChan1 = 0; x.StartCurChan2 = 0;
    x.BsModeCheck = 1; x.TimeBsCheck = 9; x.BsCheckTimes = 2; x.FixRomanStartOp = 1; x.TxDimWait = 30; x.DiviDisEn = 1;
    x.LastHeardChanSet = 1; x.ChanNameColour = 6; x.OutRepNote = 2; x.RxDimWait = 5; x.TimeRoamOn = 1; x.CurRoamZone = 4;
    x.OutNoteTimes = 9; x.TimeTotForbid = 255; x.VOX = 3; x.VoxDelay = 25; x.BhtHoldTime = 31; x.HandSpkPath = 1;
    x.BhtPttHold = 1; x.PttSleepTime = 4; x.FanCtrl = 2; x.CurWxChan = 9; x.GpsMode = 2; x.DialGroupHold = 32;
    x.DialPrivateHold = 1; x.ChanNameColourB = 3; x.DigiEmgKind = 1; x.comVersion = 1; x.TotPreEn = 1;
    x.BhtHoldDelay = 10; x.SteTime = 99;
    const uint8_t late[38] = {1, 6, 5, 1, 2, 1, 6, 1, 5, 7, 1, 1, 4, 5, 6, 8, 18, 19, 20, 4, 31, 14, 1,
                              1, 2, 2, 1, 2, 5, 1, 21, 22, 23, 8, 9, 5, 32, 0};
    // One pointer runs from ExOpt01 over 38 bytes, so late[6] = 6 lands in ExOpt07 and late[4] = 2
    // repeats the ExOpt05 set above. The fields must lie side by side in that order; one added
    // among them shifts all later values.
    uint8_t* ex = &x.ExOpt01;
    for (int k = 0; k < 38; ++k) ex[k] = late[k];
    for (auto& a : Codeplug::AMs(Data)) a.Valid = 0;
    Codeplug::AMs(Data)[6].Valid = 1;   // ExOpt07 (AmWorkChan) 6
    for (auto& z : Codeplug::RomaZones(Data)) z.Valid = 0;
    Codeplug::RomaZones(Data)[4].Valid = 1;
    Codeplug::RomaZones(Data)[4].Name.Set("R4");
    Codeplug::TalkAliasData(Data).RepMode = 1;
    Codeplug::TalkAliasData(Data).WxAlarm = 1;
    Codeplug::TalkAliasData(Data).SpkMode = 2;
    Codeplug::TalkAliasData(Data).GpsAntMode = 1;
    // An empty character box is stored as a space, so the gap before the 7 and the blank second
    // line must both survive the trip through the boxes.
    o.Start_Char.Set("HELLO 7");
    o.Start_Char2.Set("");
    TextRules::StoreWithNul(o.Password_Char, "1234");
  }
};

TEST_F(OptOkCancelTest, OpenAndOkWithValuesInRangeChangeNoByte) {
  InRangeSettings();
  const Option opt = Codeplug::DataHead(Data).OptionData;
  const Optional_Ex ex = Codeplug::OptionalExData(Data);
  const auto s = Codeplug::ToneTip_S(Data), e = Codeplug::ToneTip_E(Data), o = Codeplug::ToneTip_O(Data);
  const auto gps = Codeplug::GpsExampleText(Data);
  const Talk_Alias ta = Codeplug::TalkAliasData(Data);
  OptEditor& ed = Open();
  // Changing tabs enables lists afresh and reapplies the display-mode rule. With DSP at 1 that
  // must not reset RMV1, nor may it alter another field.
  ed.SSTab1_Click(5);
  ed.SSTab1_Click(0);
  ed.CommandOK_Click();
  EXPECT_TRUE(ed.Closed);
  EXPECT_EQ(Codeplug::DataHead(Data).OptionData, opt);
  EXPECT_EQ(std::memcmp(&Codeplug::DataHead(Data).OptionData, &opt, sizeof opt), 0);
  EXPECT_EQ(Codeplug::OptionalExData(Data), ex);
  EXPECT_EQ(std::memcmp(&Codeplug::OptionalExData(Data), &ex, sizeof ex), 0);
  EXPECT_EQ(Codeplug::TalkAliasData(Data), ta);
  EXPECT_EQ(Codeplug::ToneTip_S(Data), s);
  EXPECT_EQ(Codeplug::ToneTip_E(Data), e);
  EXPECT_EQ(Codeplug::ToneTip_O(Data), o);
  EXPECT_EQ(Codeplug::GpsExampleText(Data), gps);
}

TEST_F(OptOkCancelTest, CancelAfterEditsLeavesEveryLiveRecord) {
  InRangeSettings();
  Opt().Beep = 40;   // out of range: the working copy corrects it, the live record keeps it
  // Taken after Beep is set to 40, so the uncorrected 40 is part of what Cancel must leave. It
  // covers the whole of Data, which also catches writes outside the option records.
  CodeplugSnapshot before(Data);
  OptEditor& ed = Open();
  for (int i : {0, 5, 7, 9, 12, 14, 20, 30, 48, 135, 162, 163, 52, 77, 105, 118, 149, 150, 165, 178, 184, 208})
    ed.Choose(i, 1);
  ed.TextBox1[0].text = "Q";
  ed.TextBox5[0].text = "2500";
  ed.TextBox4[0].text = "410";
  ed.TextBox4_LostFocus(0);
  Play(ed, 1, 0);
  // Proves that the edits reached the working copy; otherwise the final comparison would pass
  // without testing Cancel.
  EXPECT_NE(std::memcmp(&ed.EditOptData, &Codeplug::DataHead(Data).OptionData, sizeof(Option)), 0);
  ed.CommandCANCEL_Click();
  EXPECT_TRUE(ed.Closed);
  EXPECT_TRUE(Data == before.data());
}

TEST_F(OptOkCancelTest, OkWritesTheWorkingCopiesWhole) {
  InRangeSettings();
  OptEditor& ed = Open();
  ed.Choose(12, 3);
  ed.Choose(162, 0);
  // Box 6 belongs to entry 1 of ToneTip_E. No focus event follows the typing, so OK itself has to
  // read both boxes.
  ed.TextBox5[6].text = "2200";
  ed.TextBox6[6].text = "80";
  ed.CommandOK_Click();
  EXPECT_EQ(Opt().Beep, 3);
  EXPECT_EQ(OptEx().KeyPushS, 0);
  EXPECT_EQ(Codeplug::ToneTip_E(Data)[1], (ToneTip{2200, 80}));
}

}  // namespace
}  // namespace opt_test
