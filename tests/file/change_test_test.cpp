// The unsaved-change test: one changed field of any record kind is a change; trailing blanks,
// entries not in use, the header and the fields the program keeps for itself are not.
#include <gtest/gtest.h>

#include <functional>

#include "file/change_test.h"
#include "model/codeplug_access.h"
#include "model/codeplug_sets.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "model/prefile.h"
#include "model/records/aprs.h"
#include "model/records/channel.h"
#include "model/records/data_head.h"
#include "model/records/lists.h"
#include "model/rx_contacts.h"
#include "support/full_codeplug.h"

using TestSupport::SetText;

namespace {

// One edit and the name printed when its check fails. The edit is run on Data and then on
// FileData, so it must have the same effect on two equal codeplugs and may not depend on anything
// outside its argument.
struct Case {
  const char* name;
  std::function<void(CodeplugData&)> change;
};

// Entries in use in every list, so that their fields take part.
void UseEntries(CodeplugData& d) {
  Codeplug::CHs(d)[5].Valid = 1;
  Codeplug::Persons(d)[5].Valid = 1;
  // The count decides which members are compared. With 2, CH_Index[0] and CH_Index[1] take part,
  // so the "zone member" edit from 2 to 3 is a change, while CH_Index[100] is outside.
  Codeplug::Zones(d)[5].Valid = 1, Codeplug::Zones(d)[5].CH_Count = 2, Codeplug::Zones(d)[5].CH_Index[0] = 1, Codeplug::Zones(d)[5].CH_Index[1] = 2;
  // The count also covers the parallel Zone_Index array: its element 1 is inside the count of 2,
  // and CH_Index[10] is not.
  Codeplug::Scans(d)[5].Valid = 1, Codeplug::Scans(d)[5].CH_Count = 2;
  Codeplug::CBs(d)[5].Valid = 1;
  Codeplug::Contacts(d)[5].Valid = 1;
  Codeplug::RX_Contacts(d)[5].Valid = 1;
  Codeplug::List44A(d)[5].Valid = 1;
  Codeplug::SMS9(d)[5].Valid = 1;
  Codeplug::SMS11(d)[5].Valid = 1;
  Codeplug::PreSMSs(d)[5].Valid = 1;
  Codeplug::FMs(d)[5].Valid = 1;
  Codeplug::AMs(d)[5].Valid = 1;
  Codeplug::List52(d)[5].Valid = 1;
  // This block is given a size instead of a Valid flag. Count 4 brings Elements[0] to Elements[3]
  // into the comparison, and the "its byte block" case edits element 2.
  Codeplug::List52Ext(d)[5].Bytes.Dims = 1, Codeplug::List52Ext(d)[5].Bytes.Count = 4;
  Codeplug::GCalls(d)[5].Valid = 1, Codeplug::GCalls(d)[5].G_Count = 2, Codeplug::GCalls(d)[5].G_Call[0] = 1, Codeplug::GCalls(d)[5].G_Call[1] = 2;
  Codeplug::WanderCHs(d)[5].Valid = 1;
  // Two members put RomaCH_Index[1] inside the comparison and RomaCH_Index[10] outside it, and the
  // two tables below use one each.
  Codeplug::RomaZones(d)[5].Valid = 1, Codeplug::RomaZones(d)[5].RomaCH_Count = 2;
}

// Prepares two codeplugs that compare as equal: Data, the one being edited, and FileData, the
// image of the file that IsDataChanged compares it with. A test edits one side and asks whether a
// difference is seen.
class ChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ModMain::InitModelIdentity();
    // A new codeplug keeps the fields of the entries it frees (a radio ID keeps its name), so
    // an earlier test's edits would survive it: start from cleared sets.
    ClearCodeplugData(Data);
    ClearCodeplugData(FileData);
    ModInitData::InitAllData();
    // Has to follow InitAllData, which sets up a new codeplug and frees entries, and has to
    // precede the image. Marked after GetCurAllData, the entries would be in use in Data alone and
    // every test would start with a change.
    UseEntries(Data);
    ModPreFile::GetCurAllData();
  }
};

}  // namespace

// The starting point for the other tests: a difference left by the set-up itself would make each
// expected change below pass without its edit being noticed.
TEST_F(ChangeTest, NoChangeRightAfterTheFileImageIsTaken) { EXPECT_FALSE(ModPreFile::IsDataChanged()); }

TEST_F(ChangeTest, OneChangedFieldOfAnyRecordKindIsAChange) {
  // Each edit must really alter the value that set-up left. Flags are toggled with ^= 1, which
  // works from any starting value, and plain assignments use values that differ from the start,
  // such as 9 where UseEntries wrote 2. The receive group list at position 200 is an exception to
  // the rule about entries not in use: its name counts although UseEntries never marks it. The VFO
  // scan step of 0.00001 shows that frequencies are not compared with a coarse tolerance.
  const Case cases[] = {
      {"channel name", [](CodeplugData& d) { SetText(Codeplug::CHs(d)[5].Name, "Renamed"); }},
      {"channel frequency", [](CodeplugData& d) { Codeplug::CHs(d)[5].RX_Fre += 0.0125; }},
      {"channel message receive", [](CodeplugData& d) { Codeplug::CHs(d)[5].msg_rec ^= 1; }},
      {"channel extension byte 1", [](CodeplugData& d) { Codeplug::CHs(d)[5].ExtFlag1 ^= 4; }},
      {"channel extension byte 2", [](CodeplugData& d) { Codeplug::CHs(d)[5].ExtFlag2 ^= 4; }},
      {"channel APRS report", [](CodeplugData& d) { Codeplug::CHs(d)[5].AprsReportFreq ^= 1; }},
      {"channel TDMA item", [](CodeplugData& d) { Codeplug::CHs(d)[5].set_tdma_item_en ^= 1; }},
      {"radio ID name", [](CodeplugData& d) { SetText(Codeplug::Persons(d)[5].Name, "Me"); }},
      {"radio ID colour code", [](CodeplugData& d) { Codeplug::Persons(d)[5].CC ^= 1; }},
      {"zone name", [](CodeplugData& d) { SetText(Codeplug::Zones(d)[5].ZoneName, "Z"); }},
      {"zone member", [](CodeplugData& d) { Codeplug::Zones(d)[5].CH_Index[1] = 3; }},
      {"zone hidden", [](CodeplugData& d) { Codeplug::Zones(d)[5].ZoneHide ^= 1; }},
      {"scan list zone of a member", [](CodeplugData& d) { Codeplug::Scans(d)[5].Zone_Index[1] = 7; }},
      {"scan list extension", [](CodeplugData& d) { Codeplug::Scans(d)[5].Scn_Ext2 ^= 1; }},
      {"address book name", [](CodeplugData& d) { SetText(Codeplug::CBs(d)[5].CBName, "Bob"); }},
      {"contact name", [](CodeplugData& d) { SetText(Codeplug::Contacts(d)[5].Name, "Ann"); }},
      {"contact ring", [](CodeplugData& d) { Codeplug::Contacts(d)[5].Ring ^= 1; }},
      {"database contact city", [](CodeplugData& d) { SetText(Codeplug::RX_Contacts(d)[5].City, "Town"); }},
      {"database contact friend", [](CodeplugData& d) { Codeplug::RX_Contacts(d)[5].MyFriend ^= 1; }},
      {"opaque list content", [](CodeplugData& d) { Codeplug::List44A(d)[5].Body[3] ^= 1; }},
      {"message read flag", [](CodeplugData& d) { Codeplug::SMS9(d)[5].Readed ^= 1; }},
      {"message text", [](CodeplugData& d) { SetText(Codeplug::SMS11(d)[5].Context, "Hello"); }},
      {"prefabricated message", [](CodeplugData& d) { SetText(Codeplug::PreSMSs(d)[5].Context, "Hi"); }},
      {"FM frequency", [](CodeplugData& d) { Codeplug::FMs(d)[5].RxFre = 99.9; }},
      {"air-band frequency", [](CodeplugData& d) { Codeplug::AMs(d)[5].RxFre = 118.1; }},
      {"air-band name", [](CodeplugData& d) { SetText(Codeplug::AMs(d)[5].Name, "TWR"); }},
      {"50,000-entry list", [](CodeplugData& d) { Codeplug::List52(d)[5].Body[0] ^= 1; }},
      {"its byte block", [](CodeplugData& d) { Codeplug::List52Ext(d)[5].Bytes.Elements[2] ^= 1; }},
      {"receive group member", [](CodeplugData& d) { Codeplug::GCalls(d)[5].G_Call[1] = 9; }},
      {"receive group list not in use", [](CodeplugData& d) { SetText(Codeplug::GCalls(d)[200].G_Name, "Spare"); }},
      {"basic encryption code", [](CodeplugData& d) { Codeplug::EMG_Codes(d)[3].Code_E = 1234; }},
      {"auto-repeater offset", [](CodeplugData& d) { Codeplug::AutoRepFreqs(d)[7] = 5.0; }},
      {"2-tone decode entry", [](CodeplugData& d) { Codeplug::Tone2_Decodes(d)[2].FirstTone = 1234.5; }},
      {"prompt tone", [](CodeplugData& d) { Codeplug::ToneTip_O(d)[4].Time += 10; }},
      {"GPS example text", [](CodeplugData& d) { SetText(Codeplug::GpsExampleText(d), "Somewhere"); }},
      {"APRS beacon text", [](CodeplugData& d) { SetText(Codeplug::AprsData(d).AprsTxText, "Beacon"); }},
      {"APRS list flag", [](CodeplugData& d) { Codeplug::AprsData(d).reserved1[0] ^= 1; }},
      {"APRS receive list", [](CodeplugData& d) { SetText(Codeplug::AprsData(d).DigiAprsList[9].CallSign, "DL1AB"); }},
      {"APRS extra frequency", [](CodeplugData& d) { Codeplug::AprsData(d).AprsExtFreq[3] = 144.8; }},
      {"roaming channel", [](CodeplugData& d) { Codeplug::WanderCHs(d)[5].CC ^= 1; }},
      {"roaming zone member", [](CodeplugData& d) { Codeplug::RomaZones(d)[5].RomaCH_Index[1] = 17; }},
      {"late option byte", [](CodeplugData& d) { Codeplug::OptionalExData(d).ExOpt38 ^= 1; }},
      {"option byte 9", [](CodeplugData& d) { Codeplug::OptionalExData(d).ExOpt09 ^= 1; }},
      {"talker alias", [](CodeplugData& d) { SetText(Codeplug::TalkAliasData(d).ExTxTalkAliasName, "Alias"); }},
      {"AES key", [](CodeplugData& d) { SetText(Codeplug::EMG_Code32s(d)[100].EMG_Key, "00112233"); }},
      {"zone fence radius", [](CodeplugData& d) { Codeplug::ZoneBars(d)[31].BarDistance = 70000; }},
      {"5-tone encode ID", [](CodeplugData& d) { SetText(Codeplug::DataHead(d).Tone5SetData.Info[3].Tones, "12345"); }},
      {"5-tone late setting", [](CodeplugData& d) { Codeplug::DataHead(d).Tone5SetData.UncodeOptionFlag ^= 1; }},
      {"DTMF code", [](CodeplugData& d) { SetText(Codeplug::DataHead(d).DTMFSetData.DTMFKill.Code, "999"); }},
      {"2-tone code", [](CodeplugData& d) { Codeplug::DataHead(d).Tone2SetData.Inf[4].SecondTone = 1500.5; }},
      {"VFO scan range", [](CodeplugData& d) { Codeplug::DataHead(d).OptionData.VfoScanFreq0 += 0.00001; }},
      {"programmable key", [](CodeplugData& d) { Codeplug::DataHead(d).OptionData.pf[19] ^= 1; }},
      {"group call setting", [](CodeplugData& d) { Codeplug::DataHead(d).OptionData.GroupCallS_Ext ^= 1; }},
      {"alarm text", [](CodeplugData& d) { SetText(Codeplug::DataHead(d).AlertData.D_Kill_Str, "Kill"); }},
      {"alarm contact", [](CodeplugData& d) { Codeplug::DataHead(d).AlertData.AlarmContact.Code = 77; }},
      {"quick call", [](CodeplugData& d) { Codeplug::DataHead(d).QuickCallList[3].Call_ID = 5; }},
      {"status message", [](CodeplugData& d) { SetText(Codeplug::DataHead(d).StatusInfoList[7].Content, "Busy"); }},
      {"one-touch key", [](CodeplugData& d) { Codeplug::DataHead(d).OneKeyList[20].CallList = 8; }},
  };
  // The edits pile up in both codeplugs and are not undone, so a later case starts from the
  // earlier ones' results, equal on both sides.
  for (const Case& c : cases) {
    c.change(Data);
    EXPECT_TRUE(ModPreFile::IsDataChanged()) << c.name;
    c.change(FileData);   // the same edit in the file image: equal again
    // Equality after the second edit shows that the named edit was the whole difference, and it
    // lets the next case be judged by itself. A toggle from 0, for example, leaves 1 in both
    // codeplugs.
    EXPECT_FALSE(ModPreFile::IsDataChanged()) << c.name << " (after the same edit in the file image)";
  }
}

TEST_F(ChangeTest, WhatIsNoChange) {
  // The reverse of the table above: edits that do alter bytes but must not ask the user to save.
  // They touch entries that are not marked as used (channel 3000, contact 400000), members at
  // position 10 or 100 where the count is 2, and working or reserved fields. In the radio ID case
  // position 0 is set to zero, so the text is empty and the x at position 25 lies behind its end.
  const Case cases[] = {
      {"trailing blanks of a name",
       [](CodeplugData& d) {
         FixedText<16>& n = Codeplug::CHs(d)[5].Name;
         // Turns every zero character of the field into a blank, so no terminator is left. An
         // empty name becomes nothing but blanks and must still compare equal to the empty one in
         // the file image.
         for (std::size_t i = 0; i < n.size(); ++i)
           if (n[i] == 0) n[i] = u' ';
       }},
      {"after the zero character", [](CodeplugData& d) { Codeplug::Persons(d)[5].Name[25] = u'x', Codeplug::Persons(d)[5].Name[0] = 0; }},
      {"a channel not in use", [](CodeplugData& d) { Codeplug::CHs(d)[3000].RX_Fre = 440.0; }},
      {"a contact not in use", [](CodeplugData& d) { SetText(Codeplug::RX_Contacts(d)[400000].Name, "Nobody"); }},
      {"a zone member beyond the count", [](CodeplugData& d) { Codeplug::Zones(d)[5].CH_Index[100] = 7; }},
      {"a scan list member beyond the count", [](CodeplugData& d) { Codeplug::Scans(d)[5].CH_Index[10] = 7; }},
      {"a receive group member beyond the count", [](CodeplugData& d) { Codeplug::GCalls(d)[5].G_Call[10] = 7; }},
      {"a roaming zone member beyond the count", [](CodeplugData& d) { Codeplug::RomaZones(d)[5].RomaCH_Index[10] = 7; }},
      {"the channel's working positions", [](CodeplugData& d) { Codeplug::CHs(d)[5].Call_ID_Index = 12, Codeplug::CHs(d)[5].GroupID_Index = 3; }},
      {"friend flag of the contact list", [](CodeplugData& d) { Codeplug::Contacts(d)[5].MyFriend ^= 1; }},
      {"band mode", [](CodeplugData& d) { Codeplug::DataHead(d).Band = 7; }},
      {"model code", [](CodeplugData& d) { SetText(Codeplug::DataHead(d).Model, "R440MB2"); }},
      {"a message's own fields", [](CodeplugData& d) { Codeplug::SMS9(d)[5].NoteAdd = 9, Codeplug::SMS9(d)[5].Seq = 3; }},
      {"layout flags of older files", [](CodeplugData& d) { Codeplug::DataHead(d).OptionData.File_Optimization ^= 1; }},
      {"one-touch working position", [](CodeplugData& d) { Codeplug::DataHead(d).OneKeyList[2].Content_Index = 4; }},
      {"reserved bytes", [](CodeplugData& d) { Codeplug::CHs(d)[5].reserved1[10] ^= 1, Codeplug::OptionalExData(d).reserved1[0] ^= 1; }},
      {"a roaming channel not in use", [](CodeplugData& d) { Codeplug::WanderCHs(d)[200].RX_Freq = 430.0; }},
  };
  for (const Case& c : cases) {
    c.change(Data);
    EXPECT_FALSE(ModPreFile::IsDataChanged()) << c.name;
    // Keeps the two sides the same byte for byte in the edited fields. Without it, one edit
    // wrongly seen as a change would make all the cases after it fail too, and hide which one was
    // at fault.
    c.change(FileData);
  }
}

// Checks that the comparison reaches the far end of a large list when the entries before it are
// equal, which the other tests, working mostly at position 5, do not show.
TEST_F(ChangeTest, AChangeInUseIsFoundInTheFullCodeplug) {
  TestSupport::MakeFullCodeplug(Data);
  // SetUp took its image before the codeplug was filled, so it has to be taken again. Otherwise
  // the filling itself would be the change, and the final check would pass without the edit.
  ModPreFile::GetCurAllData();
  EXPECT_FALSE(ModPreFile::IsDataChanged());
  // Position 499999 is far behind the entries used elsewhere, and the remark is its only edit. A
  // scan that stopped at an earlier entry would report no change here.
  SetText(Codeplug::RX_Contacts(Data)[499999].Remarks, "last one");
  EXPECT_TRUE(ModPreFile::IsDataChanged());
}
