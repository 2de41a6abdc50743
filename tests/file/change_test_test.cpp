// The unsaved-change test: one changed field of any record kind is a change; trailing blanks,
// entries not in use, the header and the fields the program keeps for itself are not.
#include <gtest/gtest.h>

#include <functional>

#include "file/change_test.h"
#include "model/codeplug.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "model/prefile.h"
#include "support/full_codeplug.h"

using TestSupport::SetText;

namespace {

struct Case {
  const char* name;
  std::function<void(CodeplugData&)> change;
};

// Entries in use in every list, so that their fields take part.
void UseEntries(CodeplugData& d) {
  d.CHs[5].Valid = 1;
  d.Persons[5].Valid = 1;
  d.Zones[5].Valid = 1, d.Zones[5].CH_Count = 2, d.Zones[5].CH_Index[0] = 1, d.Zones[5].CH_Index[1] = 2;
  d.Scans[5].Valid = 1, d.Scans[5].CH_Count = 2;
  d.CBs[5].Valid = 1;
  d.Contacts[5].Valid = 1;
  d.RX_Contacts[5].Valid = 1;
  d.List44A[5].Valid = 1;
  d.SMS9[5].Valid = 1;
  d.SMS11[5].Valid = 1;
  d.PreSMSs[5].Valid = 1;
  d.FMs[5].Valid = 1;
  d.AMs[5].Valid = 1;
  d.List52[5].Valid = 1;
  d.List52Ext[5].Bytes.Dims = 1, d.List52Ext[5].Bytes.Count = 4;
  d.GCalls[5].Valid = 1, d.GCalls[5].G_Count = 2, d.GCalls[5].G_Call[0] = 1, d.GCalls[5].G_Call[1] = 2;
  d.WanderCHs[5].Valid = 1;
  d.RomaZones[5].Valid = 1, d.RomaZones[5].RomaCH_Count = 2;
}

class ChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ModMain::InitModelIdentity();
    // A new codeplug keeps the fields of the entries it frees (a radio ID keeps its name), so
    // an earlier test's edits would survive it: start from cleared sets.
    ClearCodeplugData(Data);
    ClearCodeplugData(FileData);
    ModInitData::InitAllData();
    UseEntries(Data);
    ModPreFile::GetCurAllData();
  }
};

}  // namespace

TEST_F(ChangeTest, NoChangeRightAfterTheFileImageIsTaken) { EXPECT_FALSE(ModPreFile::IsDataChanged()); }

TEST_F(ChangeTest, OneChangedFieldOfAnyRecordKindIsAChange) {
  const Case cases[] = {
      {"channel name", [](CodeplugData& d) { SetText(d.CHs[5].Name, "Renamed"); }},
      {"channel frequency", [](CodeplugData& d) { d.CHs[5].RX_Fre += 0.0125; }},
      {"channel message receive", [](CodeplugData& d) { d.CHs[5].msg_rec ^= 1; }},
      {"channel extension byte 1", [](CodeplugData& d) { d.CHs[5].ExtFlag1 ^= 4; }},
      {"channel extension byte 2", [](CodeplugData& d) { d.CHs[5].ExtFlag2 ^= 4; }},
      {"channel APRS report", [](CodeplugData& d) { d.CHs[5].AprsReportFreq ^= 1; }},
      {"channel TDMA item", [](CodeplugData& d) { d.CHs[5].set_tdma_item_en ^= 1; }},
      {"radio ID name", [](CodeplugData& d) { SetText(d.Persons[5].Name, "Me"); }},
      {"radio ID colour code", [](CodeplugData& d) { d.Persons[5].CC ^= 1; }},
      {"zone name", [](CodeplugData& d) { SetText(d.Zones[5].ZoneName, "Z"); }},
      {"zone member", [](CodeplugData& d) { d.Zones[5].CH_Index[1] = 3; }},
      {"zone hidden", [](CodeplugData& d) { d.Zones[5].ZoneHide ^= 1; }},
      {"scan list zone of a member", [](CodeplugData& d) { d.Scans[5].Zone_Index[1] = 7; }},
      {"scan list extension", [](CodeplugData& d) { d.Scans[5].Scn_Ext2 ^= 1; }},
      {"address book name", [](CodeplugData& d) { SetText(d.CBs[5].CBName, "Bob"); }},
      {"contact name", [](CodeplugData& d) { SetText(d.Contacts[5].Name, "Ann"); }},
      {"contact ring", [](CodeplugData& d) { d.Contacts[5].Ring ^= 1; }},
      {"database contact city", [](CodeplugData& d) { SetText(d.RX_Contacts[5].City, "Town"); }},
      {"database contact friend", [](CodeplugData& d) { d.RX_Contacts[5].MyFriend ^= 1; }},
      {"opaque list content", [](CodeplugData& d) { d.List44A[5].Body[3] ^= 1; }},
      {"message read flag", [](CodeplugData& d) { d.SMS9[5].Readed ^= 1; }},
      {"message text", [](CodeplugData& d) { SetText(d.SMS11[5].Context, "Hello"); }},
      {"prefabricated message", [](CodeplugData& d) { SetText(d.PreSMSs[5].Context, "Hi"); }},
      {"FM frequency", [](CodeplugData& d) { d.FMs[5].RxFre = 99.9; }},
      {"air-band frequency", [](CodeplugData& d) { d.AMs[5].RxFre = 118.1; }},
      {"air-band name", [](CodeplugData& d) { SetText(d.AMs[5].Name, "TWR"); }},
      {"50,000-entry list", [](CodeplugData& d) { d.List52[5].Body[0] ^= 1; }},
      {"its byte block", [](CodeplugData& d) { d.List52Ext[5].Bytes.Elements[2] ^= 1; }},
      {"receive group member", [](CodeplugData& d) { d.GCalls[5].G_Call[1] = 9; }},
      {"receive group list not in use", [](CodeplugData& d) { SetText(d.GCalls[200].G_Name, "Spare"); }},
      {"basic encryption code", [](CodeplugData& d) { d.EMG_Codes[3].Code_E = 1234; }},
      {"auto-repeater offset", [](CodeplugData& d) { d.AutoRepFreqs[7] = 5.0; }},
      {"2-tone decode entry", [](CodeplugData& d) { d.Tone2_Decodes[2].FirstTone = 1234.5; }},
      {"prompt tone", [](CodeplugData& d) { d.ToneTip_O[4].Time += 10; }},
      {"GPS example text", [](CodeplugData& d) { SetText(d.GpsExampleText, "Somewhere"); }},
      {"APRS beacon text", [](CodeplugData& d) { SetText(d.AprsData.AprsTxText, "Beacon"); }},
      {"APRS list flag", [](CodeplugData& d) { d.AprsData.reserved1[0] ^= 1; }},
      {"APRS receive list", [](CodeplugData& d) { SetText(d.AprsData.DigiAprsList[9].CallSign, "DL1AB"); }},
      {"APRS extra frequency", [](CodeplugData& d) { d.AprsData.AprsExtFreq[3] = 144.8; }},
      {"roaming channel", [](CodeplugData& d) { d.WanderCHs[5].CC ^= 1; }},
      {"roaming zone member", [](CodeplugData& d) { d.RomaZones[5].RomaCH_Index[1] = 17; }},
      {"late option byte", [](CodeplugData& d) { d.OptionalExData.ExOpt38 ^= 1; }},
      {"option byte 9", [](CodeplugData& d) { d.OptionalExData.ExOpt09 ^= 1; }},
      {"talker alias", [](CodeplugData& d) { SetText(d.TalkAliasData.ExTxTalkAliasName, "Alias"); }},
      {"AES key", [](CodeplugData& d) { SetText(d.EMG_Code32s[100].EMG_Key, "00112233"); }},
      {"zone fence radius", [](CodeplugData& d) { d.ZoneBars[31].BarDistance = 70000; }},
      {"5-tone encode ID", [](CodeplugData& d) { SetText(d.DataHead.Tone5SetData.Info[3].Tones, "12345"); }},
      {"5-tone late setting", [](CodeplugData& d) { d.DataHead.Tone5SetData.UncodeOptionFlag ^= 1; }},
      {"DTMF code", [](CodeplugData& d) { SetText(d.DataHead.DTMFSetData.DTMFKill.Code, "999"); }},
      {"2-tone code", [](CodeplugData& d) { d.DataHead.Tone2SetData.Inf[4].SecondTone = 1500.5; }},
      {"VFO scan range", [](CodeplugData& d) { d.DataHead.OptionData.VfoScanFreq0 += 0.00001; }},
      {"programmable key", [](CodeplugData& d) { d.DataHead.OptionData.pf[19] ^= 1; }},
      {"group call setting", [](CodeplugData& d) { d.DataHead.OptionData.GroupCallS_Ext ^= 1; }},
      {"alarm text", [](CodeplugData& d) { SetText(d.DataHead.AlertData.D_Kill_Str, "Kill"); }},
      {"alarm contact", [](CodeplugData& d) { d.DataHead.AlertData.AlarmContact.Code = 77; }},
      {"quick call", [](CodeplugData& d) { d.DataHead.QuickCallList[3].Call_ID = 5; }},
      {"status message", [](CodeplugData& d) { SetText(d.DataHead.StatusInfoList[7].Content, "Busy"); }},
      {"one-touch key", [](CodeplugData& d) { d.DataHead.OneKeyList[20].CallList = 8; }},
  };
  for (const Case& c : cases) {
    c.change(Data);
    EXPECT_TRUE(ModPreFile::IsDataChanged()) << c.name;
    c.change(FileData);   // the same edit in the file image: equal again
    EXPECT_FALSE(ModPreFile::IsDataChanged()) << c.name << " (after the same edit in the file image)";
  }
}

TEST_F(ChangeTest, WhatIsNoChange) {
  const Case cases[] = {
      {"trailing blanks of a name",
       [](CodeplugData& d) {
         FixedText<16>& n = d.CHs[5].Name;
         for (std::size_t i = 0; i < n.size(); ++i)
           if (n[i] == 0) n[i] = u' ';
       }},
      {"after the zero character", [](CodeplugData& d) { d.Persons[5].Name[25] = u'x', d.Persons[5].Name[0] = 0; }},
      {"a channel not in use", [](CodeplugData& d) { d.CHs[3000].RX_Fre = 440.0; }},
      {"a contact not in use", [](CodeplugData& d) { SetText(d.RX_Contacts[400000].Name, "Nobody"); }},
      {"a zone member beyond the count", [](CodeplugData& d) { d.Zones[5].CH_Index[100] = 7; }},
      {"the channel's working positions", [](CodeplugData& d) { d.CHs[5].Call_ID_Index = 12, d.CHs[5].GroupID_Index = 3; }},
      {"friend flag of the contact list", [](CodeplugData& d) { d.Contacts[5].MyFriend ^= 1; }},
      {"band mode", [](CodeplugData& d) { d.DataHead.Band = 7; }},
      {"model code", [](CodeplugData& d) { SetText(d.DataHead.Model, "R440MB2"); }},
      {"a message's own fields", [](CodeplugData& d) { d.SMS9[5].NoteAdd = 9, d.SMS9[5].Seq = 3; }},
      {"layout flags of older files", [](CodeplugData& d) { d.DataHead.OptionData.File_Optimization ^= 1; }},
      {"one-touch working position", [](CodeplugData& d) { d.DataHead.OneKeyList[2].Content_Index = 4; }},
      {"reserved bytes", [](CodeplugData& d) { d.CHs[5].reserved1[10] ^= 1, d.OptionalExData.reserved1[0] ^= 1; }},
      {"a roaming channel not in use", [](CodeplugData& d) { d.WanderCHs[200].RX_Freq = 430.0; }},
  };
  for (const Case& c : cases) {
    c.change(Data);
    EXPECT_FALSE(ModPreFile::IsDataChanged()) << c.name;
    c.change(FileData);
  }
}

TEST_F(ChangeTest, AChangeInUseIsFoundInTheFullCodeplug) {
  TestSupport::MakeFullCodeplug(Data);
  ModPreFile::GetCurAllData();
  EXPECT_FALSE(ModPreFile::IsDataChanged());
  SetText(Data.RX_Contacts[499999].Remarks, "last one");
  EXPECT_TRUE(ModPreFile::IsDataChanged());
}
