// The sections of the R150HB and R620HBII streams field by field: the header and the band
// code, the signalling and one-touch settings, the lists with empty and full member lists, the
// address book's counted texts and the rules of the later sections.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "import/pxtw5x/sibling_signalling.h"
#include "import/r150hb/r150hb_fixture.h"
#include "model/model_identity.h"

namespace {

using namespace FourthGroupTest;
using SiblingFixture::Entry;

Pxtw5xInput In(int v) { return Pxtw5xInput{.version = v, .values = {}, .lists = {}}; }

// Parses the same header on both sides of the version that adds the contact form flag, then a
// V1253 file with flag 0. G supplies the block builder, the reader and the data.
template <class G>
void HeaderFormFlagAndBand() {
  // The open codeplug's band globals are set to values unlike the file's code 14, so that a parse
  // writing to them would be caught afterwards.
  ModMain::BandType = 3;
  ModMain::BandStr = "UHF{430 - 440 MHz} VHF{144 - 146 MHz}";
  ModMain::RxFreLow = {430.0, 144.0, 0.0};
  // V1253 adds the flag byte to the header, which pushes the sections behind it back by one: the
  // first 5-tone byte is at offset 14 in V1252 and at 15 in V1253.
  for (int v : {1252, 1253}) {
    SCOPED_TRACE(v);
    Pxtw5xInput in = In(v);
    in.values = {{"Model", std::string("R150HB")}, {"Band", int64_t{14}}, {"Version", std::string("V102")},
                 {"ContactPackKind", int64_t{1}}, {"5Tone.UncodeAck", int64_t{0x77}}};
    in.contacts.contacts.push_back({.code = 1234567, .id = 2, .callType = 1, .ring = 3, .name = "PACKED"});
    const std::vector<uint8_t> block = G::Block(in);
    EXPECT_EQ(block[v >= 1253 ? 15 : 14], 0x77);   // the first 5-tone byte
    ASSERT_TRUE(ParseBlock<G>(block, v).ok);
    EXPECT_EQ(Clean(G::D().Head.Model), "R150HB");
    EXPECT_EQ(G::D().Head.Band, 14);
    EXPECT_EQ(Clean(G::D().Head.Version), "V102");
    // At V1252 the block has no flag byte to read, so the 1 comes from the reader itself: those
    // files hold the packed form.
    EXPECT_EQ(G::D().ContactPackKind, 1);
    const auto& c = G::D().Contacts[1];
    EXPECT_EQ(c.Valid, 1);
    EXPECT_EQ(c.Code, 1234567);
    EXPECT_EQ(c.Call_Type, 1);
    EXPECT_EQ(c.Ring, 3);
    EXPECT_EQ(Clean(c.Name), "PACKED");
  }
  // The band code stays in the header, the open codeplug keeps its band mode.
  EXPECT_EQ(ModMain::BandType, 3);
  EXPECT_EQ(ModMain::BandStr, "UHF{430 - 440 MHz} VHF{144 - 146 MHz}");
  EXPECT_EQ(ModMain::RxFreLow[0], 430.0);

  // Flag 0 from V1253: the listed form.
  Pxtw5xInput in = In(1253);
  in.lists["Contacts"].entries.push_back(Entry{
      .index = 9999,
      .fields = {{"Call_Type", int64_t{2}}, {"Code", int64_t{16777215}}, {"Ring", int64_t{3}},
                 {"Name", std::string("Listed")}, {"City", std::string("C")}, {"CallSign", std::string("CALLSIGN")},
                 {"Prov", std::string("P")}, {"Country", std::string("Q")}, {"Remarks", std::string("R")}}});
  ASSERT_TRUE(Parse<G>(in).ok);
  const auto& c = G::D().Contacts[9999];
  EXPECT_EQ(c.Valid, 1);
  EXPECT_EQ(c.Call_Type, 2);
  EXPECT_EQ(c.Code, 16777215);
  EXPECT_EQ(Clean(c.CallSign), "CALLSIGN");
  EXPECT_EQ(Clean(c.Remarks), "R");
  EXPECT_EQ(G::D().Contacts[5].Valid, 0);
  // A slot the file does not list keeps its reset values: free, with ID and Code both index + 1,
  // here 6.
  EXPECT_EQ(G::D().Contacts[5].ID, 6);
  EXPECT_EQ(G::D().Contacts[5].Code, 6);
}

TEST(R150hbStream, HeaderFormFlagAndTheBandCodeKeptInTheHeader) { HeaderFormFlagAndBand<R150>(); }
TEST(R620hbiiStream, HeaderFormFlagAndTheBandCodeKeptInTheHeader) { HeaderFormFlagAndBand<R620>(); }

TEST(R150hbStream, BandTexts) {
  using Mod_R150HB_Load_File_Fun::Get_Band_Text;
  EXPECT_EQ(Get_Band_Text(0), "UHF{400 - 480 MHz} VHF{136 - 174 MHz}");
  EXPECT_EQ(Get_Band_Text(10), "UHF{Rx(400 - 480 MHz) Tx(420 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}");
  EXPECT_EQ(Get_Band_Text(14), "UHF{400 - 520 MHz} MHF{220 - 225 MHz} VHF{136 - 174 MHz}");
  EXPECT_EQ(Get_Band_Text(15), "UHF{420 - 450 MHz} VHF{144 - 148 MHz}");
  // Code 15 is the last one with a text; 16 and -1, just outside the table on either side, yield
  // an empty text.
  EXPECT_EQ(Get_Band_Text(16), "");
  EXPECT_EQ(Get_Band_Text(-1), "");
  EXPECT_EQ(Mod_R620HBII_Load_File_Fun::Get_Band_Text(9), "UHF{430 - 432 MHz} VHF{144 - 146 MHz}");
}

template <class G>
void SignallingFieldByField() {
  for (int v : {1238, 1239}) {
    SCOPED_TRACE(v);
    Pxtw5xInput in = In(v);
    // Up to V1238 the file has UncodeTones, from V1239 UncodeTones2, and the reader stores both in
    // UncodeTones2. The older text is padded with a space to six characters, which must be gone
    // after cleaning; the newer one uses seven.
    in.values[v >= 1239 ? "5Tone.UncodeTones2" : "5Tone.UncodeTones"] = std::string(v >= 1239 ? "1234567" : "12345 ");
    in.values["5Tone.FirstDelayAfterStop"] = int64_t{9};
    ASSERT_TRUE(Parse<G>(in).ok);
    EXPECT_EQ(Clean(G::D().Tone5.UncodeTones2), v >= 1239 ? "1234567" : "12345");
    EXPECT_EQ(G::D().Tone5.FirstDelayAfterStop, 9);
  }

  // A start code of count 0 is followed directly by the end code's count.
  Pxtw5xInput in = In(1280);
  // Add fills the input with the values Expect looks for further down, so the two belong together;
  // only the fields set after it need checks of their own.
  SiblingSignalling::Add(in, "InfoEnd");
  in.values["2Tone.Beep"] = int64_t{1};
  in.values["Option.PF_Keys[9]"] = int64_t{200};
  // The values are chosen so that a Single would lose digits: near 136 its steps are about
  // 0.0000153 and near 480 about 0.0000305, both wider than 10 Hz, which is 0.00001 MHz.
  in.values["Option.VfoScanFreq[0]"] = 136.00125;
  in.values["Option.VfoScanFreq[3]"] = 479.99995;
  ASSERT_TRUE(Parse<G>(in).ok);

  SiblingSignalling::Expect(G::D().Tone5, G::D().DTMF, G::D().Tone2, G::D().Alert, G::D().OneKey, true);
  EXPECT_EQ(G::D().Tone2.Beep, 1);
  EXPECT_EQ(G::D().Option.PF_Keys[9], 200);
  // The scan edges keep their 10 Hz digits (a Double, not a Single).
  EXPECT_EQ(G::D().Option.VfoScanFreq[0], 13600125 / 1e5);
  EXPECT_EQ(G::D().Option.VfoScanFreq[3], 47999995 / 1e5);
}

TEST(R150hbStream, SignallingAndSettingsFieldByField) { SignallingFieldByField<R150>(); }
TEST(R620hbiiStream, SignallingAndSettingsFieldByField) { SignallingFieldByField<R620>(); }

// Builds one V1280 file, parses it once and then checks listed slots, unlisted slots and member
// lists. A new field needs both a value in the input and a check after the parse.
template <class G>
void ListsFieldByField() {
  Pxtw5xInput in = In(1280);
  // Index 4001 comes before 0, so entries need not be in order. Index 0 appears twice: the second
  // entry has no DigiAprsUpDate and must leave 0 there, not the 1 of the first, because an entry
  // replaces the whole record.
  in.lists["Channel"].entries = {
      Entry{.index = 4001, .fields = {{"RX_Fre", 439.98765}, {"Offset_Fre", 5.0}, {"Dec_DCS", int64_t{0x7FFF}},
                                      {"Call_ID", int64_t{65535}}, {"Name", std::string("VFO B")},
                                      {"DigiAprsUpDate", int64_t{2}}, {"EMG_Kind", int64_t{3}}}},
      Entry{.index = 0, .fields = {{"DigiAprsUpDate", int64_t{1}}}},
      Entry{.index = 0, .fields = {{"Name", std::string("again")}}},   // the same index overwrites
  };
  in.lists["Person"].entries.push_back(
      Entry{.index = 249, .fields = {{"Code", int64_t{0xABCDEF}}, {"Name", std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ")}}});
  Entry full{.index = 249,
             .fields = {{"CurWorkCH", int64_t{3}}, {"CurWorkCH_Sub", int64_t{4}}, {"ZoneName", std::string("Full")}}};
  // The members run downward from 4001, so the last of the 250 is 4001 - 249 = 3752; a reversed
  // order or a list cut short shows at once.
  for (int i = 0; i < 250; ++i) full.members.push_back(4001 - i);
  in.lists["Zones"].entries = {Entry{.index = 0, .fields = {{"ZoneName", std::string("Empty")}}}, full};
  Entry scan{.index = 3,
             .fields = {{"Name", std::string("Scan")}, {"Scn_PriorityCH2", int64_t{4000}}, {"Scn_DwellTime", int64_t{7}}}};
  for (int i = 0; i < 50; ++i) {
    // Channel and zone lists run in opposite directions, so a reader that swapped them would fail:
    // entry 49 is channel 49 in zone 200.
    scan.members.push_back(i);
    scan.memberZones.push_back(249 - i);
  }
  in.lists["Scans"].entries.push_back(scan);
  // The explicit length 5 keeps the zero bytes, which would otherwise end the text, and the split
  // literal keeps the 5 from being read as part of an octal escape. The other two entries have no
  // digits at all and sixteen, more than the CallID field keeps.
  in.lists["CBs"].entries = {
      Entry{.index = 0, .fields = {{"CallID", std::string("12\0\0" "5", 5)}, {"CBName", std::string("five")}}},
      Entry{.index = 1, .fields = {{"Num", int64_t{0}}, {"CBName", std::string("none")}}},
      Entry{.index = 127, .fields = {{"CallID", std::string("1234567890123456")}, {"CBName", std::string("long")}}},
  };
  Entry g{.index = 1, .fields = {{"G_Name", std::string(35, 'G')}}};
  for (int i = 0; i < 64; ++i) g.members.push_back(9999 - i);
  in.lists["GCall_List"].entries.push_back(g);
  Entry roma{.index = 63, .fields = {{"Name", std::string("R")}}};
  for (int i = 0; i < 64; ++i) roma.members.push_back(249 - i);
  in.lists["RomaZones"].entries.push_back(roma);
  in.lists["RomaZones"].entries.push_back(Entry{.index = 0});   // no members
  in.lists["Wander_CHs"].entries.push_back(
      Entry{.index = 249, .fields = {{"RX_Freq", 430.0}, {"TX_Freq", 440.0}, {"CC", int64_t{5}}, {"Slot", int64_t{1}},
                                     {"WCName", std::string("ROAM")}}});
  in.lists["PreSMSs"].entries.push_back(Entry{.index = 99, .fields = {{"Context", std::string(200, 'x')}}});
  in.lists["FMDadas"].entries.push_back(Entry{.index = 100, .fields = {{"Scan", int64_t{1}}, {"RxFre", 108.0}}});
  in.lists["EMG_Codes"].entries.push_back(Entry{.index = 31, .fields = {{"Code_N", int64_t{1}}, {"Code_E", int64_t{2}}}});
  in.lists["AutoRepFreqs"].entries.push_back(Entry{.index = 249, .fields = {{"Freq", 99.99999}}});
  in.lists["Tone2_Decodes"].entries.push_back(
      Entry{.index = 15, .fields = {{"FirstTone", 100.1}, {"Decode_ACK", int64_t{1}}, {"ToneShow", std::string("dec")}}});
  in.values["Opt_ToneTip.O[4].Time"] = int64_t{65535};
  in.values["Opt_ToneTip.S[0].Freq"] = int64_t{1000};
  in.values["GpsExampleText"] = std::string("gps");
  in.values["APRS.GpsIcon"] = std::string("/");
  in.values["APRS.AprsTxText"] = std::string(60, 't');
  in.values["APRS.AprsDcs"] = int64_t{0x7FFF};
  in.values["OptionEx.ExTxTalkAliasName"] = std::string(27, 'n');
  const Parsed p = Parse<G>(in);
  ASSERT_TRUE(p.ok);
  // The address book entry of count 0: the text reader's complaint, once, and one byte.
  EXPECT_EQ(p.messages, std::vector<std::string>{"File_Get_Byte_Data_Str Error"});

  const auto& d = G::D();
  const auto& c = d.Channel[4001];
  EXPECT_EQ(c.Valid, 1);
  EXPECT_EQ(c.ID, 4002);
  EXPECT_NEAR(c.RX_Fre, 439.98765, 1e-9);
  EXPECT_DOUBLE_EQ(c.Offset_Fre, 5.0);
  EXPECT_EQ(c.Dec_DCS, 0x7FFF);
  EXPECT_EQ(c.Call_ID, 65535);
  EXPECT_EQ(c.EMG_Kind, 3);
  EXPECT_EQ(Clean(c.Name), "VFO B");
  EXPECT_EQ(c.DigiAprsUpDate, 1);   // above 1 is stored as 1
  EXPECT_EQ(Clean(d.Channel[0].Name), "again");
  EXPECT_EQ(d.Channel[0].DigiAprsUpDate, 0);
  EXPECT_EQ(d.Channel[1].Valid, 0);
  EXPECT_EQ(d.Channel[1].ID, 2);
  EXPECT_EQ(d.Channel[1].SpareLong, -1);
  EXPECT_EQ(d.Channel[1].SpareInt, -1);

  EXPECT_EQ(d.Person[249].Code, 0xABCDEF);
  EXPECT_EQ(Clean(d.Person[249].Name), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(d.Person[0].ID, 1);

  EXPECT_EQ(d.Zones[0].Valid, 1);
  EXPECT_EQ(d.Zones[0].CHs, 0);
  // -1 marks an unused member place; 0 would name the first channel.
  EXPECT_EQ(d.Zones[0].CH_Index[0], -1);
  EXPECT_EQ(Clean(d.Zones[0].ZoneName), "Empty");
  EXPECT_EQ(d.Zones[249].CHs, 250);
  EXPECT_EQ(d.Zones[249].CH_Index[0], 4001);
  EXPECT_EQ(d.Zones[249].CH_Index[249], 3752);
  EXPECT_EQ(d.Zones[249].CurWorkCH, 3);
  EXPECT_EQ(d.Zones[249].CurWorkCH_Sub, 4);
  EXPECT_EQ(d.Zones[1].CurWorkCH_Sub, 1);   // the reset of a zone not listed

  const auto& s = d.Scans[3];
  EXPECT_EQ(s.CHs, 50);
  EXPECT_EQ(s.Zone_Index[49], 200);
  EXPECT_EQ(s.CH_Index[49], 49);
  EXPECT_EQ(s.Scn_PriorityCH2, 4000);
  EXPECT_EQ(s.Scn_DwellTime, 7);
  EXPECT_EQ(d.Scans[0].Scn_LookBackTimeA, 20);
  EXPECT_EQ(d.Scans[0].Scn_LookBackTimeB, 30);
  EXPECT_EQ(d.Scans[0].Scn_DropoutDelay, 31);
  EXPECT_EQ(d.Scans[0].Scn_DwellTime, 31);

  EXPECT_EQ(d.CBs[0].Num, 5);   // exactly five bytes, whatever zero bytes they hold
  // Num counts the bytes in the file while the text ends at the first zero byte: five bytes, but
  // the visible digits are 12.
  EXPECT_EQ(Clean(d.CBs[0].CallID), "12");
  EXPECT_EQ(Clean(d.CBs[0].CBName), "five");
  EXPECT_EQ(d.CBs[1].Num, 0);
  EXPECT_EQ(Clean(d.CBs[1].CBName), "none");
  EXPECT_EQ(d.CBs[127].Num, 16);
  // Num stays 16 as in the file although CallID holds only the first 14 characters, so Num can
  // exceed the stored text.
  EXPECT_EQ(Clean(d.CBs[127].CallID), "12345678901234");

  EXPECT_EQ(d.GCall_List[1].G_Count, 64);
  EXPECT_EQ(d.GCall_List[1].ContactID[63], 9936);
  EXPECT_EQ(d.GCall_List[0].ContactID[0], -1);
  EXPECT_EQ(d.RomaZones[63].RomaCH_Count, 64);
  EXPECT_EQ(d.RomaZones[63].RomaCH_Index[63], 186);
  EXPECT_EQ(d.RomaZones[0].Valid, 1);
  // A zone listed without members is in use yet has -1 in its first place; a zone not listed still
  // gets its ID, here 2.
  EXPECT_EQ(d.RomaZones[0].RomaCH_Index[0], -1);
  EXPECT_EQ(d.RomaZones[1].ID, 2);
  EXPECT_EQ(d.Wander_CHs[249].Valid, 1);
  EXPECT_DOUBLE_EQ(d.Wander_CHs[249].TX_Freq, 440.0);
  EXPECT_EQ(d.Wander_CHs[249].CC, 5);
  EXPECT_EQ(d.Wander_CHs[249].Slot, 1);
  EXPECT_EQ(Clean(d.Wander_CHs[249].WCName), "ROAM");
  EXPECT_EQ(Clean(d.PreSMSs[99].Context), std::string(200, 'x'));
  // Slot equals the index itself, unlike the ID of FMDadas, where entry 100 gets 101.
  EXPECT_EQ(d.PreSMSs[99].Slot, 99);
  EXPECT_DOUBLE_EQ(d.FMDadas[100].RxFre, 108.0);
  EXPECT_EQ(d.FMDadas[100].ID, 101);
  EXPECT_EQ(d.EMG_Codes[31].Code_E, 2);
  EXPECT_EQ(d.EMG_Codes[0].Code_N, 65535);
  EXPECT_NEAR(d.AutoRepFreqs[249], 99.99999, 1e-9);
  EXPECT_EQ(d.AutoRepFreqs[0], 0.0);
  EXPECT_EQ(d.Tone2_Decodes[15].ID, 15);
  EXPECT_EQ(d.Tone2_Decodes[3].ID, 3);   // not listed: the index, not the index + 1
  EXPECT_NEAR(d.Tone2_Decodes[15].FirstTone, 100.1, 1e-9);
  EXPECT_EQ(Clean(d.Tone2_Decodes[15].ToneShow), "dec");
  EXPECT_EQ(d.Opt_ToneTip.O[4].Time, 65535);
  EXPECT_EQ(d.Opt_ToneTip.S[0].Freq, 1000);
  EXPECT_EQ(Clean(d.GpsExampleText), "gps");
  EXPECT_EQ(Clean(d.APRS.GpsIcon), "/");
  EXPECT_EQ(Clean(d.APRS.AprsTxText), std::string(60, 't'));
  EXPECT_EQ(d.APRS.AprsDcs, 0x7FFF);
  EXPECT_EQ(Clean(d.OptionEx.ExTxTalkAliasName), std::string(27, 'n'));
}

TEST(R150hbStream, ListsFieldByFieldWithEmptyAndFullMembers) { ListsFieldByField<R150>(); }
TEST(R620hbiiStream, ListsFieldByFieldWithEmptyAndFullMembers) { ListsFieldByField<R620>(); }

// Parses one input at versions on both sides of the format's steps and derives the expected value
// from the version: the file's value once the section exists, the reader's default before. The
// parameters are the first versions that carry the zone bytes, the first half of ExtList1291 and
// all of it, which differ between the groups.
template <class G>
void LaterSectionRules(int zoneExtFrom, int ext1291Half, int ext1291Full) {
  // Set before parsing because the reader takes the missing AutoRepFreq values from these globals.
  // Place 0 is UHF and place 1 VHF, so 136, 174, 400 and 480 are expected in AutoRepFreq0 to 3.
  ModMain::RxFreLow = {400.0, 136.0, 0.0};
  ModMain::RxFreHigh = {480.0, 174.0, 0.0};
  // A new version rule needs the last version before it and the first with it in this list, like
  // 1254 and 1255 for the longer names. The list goes past 1280 for R150HB too: the test calls the
  // reader directly and not through the file dispatch.
  for (int v : {1232, 1233, 1235, 1236, 1240, 1241, 1245, 1246, 1247, 1248, 1254, 1255, 1260, 1261, 1270, 1271,
                1283, 1284, 1285, 1290, 1291, 1292, 1293, 1294, 1295}) {
    SCOPED_TRACE(v);
    Pxtw5xInput in = In(v);
    in.lists["Person"].entries.push_back(Entry{.index = 0, .fields = {{"Name", std::string(26, 'P')}}});
    in.lists["Wander_CHs"].entries.push_back(
        Entry{.index = 0, .fields = {{"RX_Freq", 430.0}, {"CC", int64_t{7}}, {"WCName", std::string("W")}}});
    // Zone 9 is listed before zone 2 on purpose. The later bytes come in index order, 22 and then
    // 99; a reader pairing them with the order of listing would swap the two.
    in.lists["Zones"].entries = {Entry{.index = 9, .fields = {{"ZoneExt1291", int64_t{99}}}},
                                 Entry{.index = 2, .fields = {{"ZoneExt1291", int64_t{22}}}}};
    in.lists["RomaZones"].entries.push_back(Entry{.index = 5, .fields = {{"Name", std::string("RZ")}}, .members = {3}});
    in.values["APRS.AprsExt1285"] = std::string("ext");
    in.values["APRS.AprsExt1284List[0].Text"] = std::string("abcdef");
    in.values["ExtGroup1280.ExtList1280[99].Text"] = std::string("12345678");
    in.values["APRS.DigiAprsSlot[0]"] = int64_t{3};
    in.values["APRS.DigiAprsSlot[1]"] = int64_t{4};
    for (int i = 0; i < 4; ++i) in.values["OptionEx.AutoRepFreq" + std::to_string(i)] = 145.0 + i;
    in.values["ExtList1261[254].Text"] = std::string(64, 'T');
    in.values["ExtList1261[0].Value1"] = int64_t{1};
    // Entry 15 is the last of the first half and entry 31 the last of the second, so a loop that
    // stops one short is noticed. Byte 1 defaults to 255 and byte 9 to 0, hence test values unlike
    // either.
    in.values["ExtList1291[0].Bytes[1]"] = int64_t{5};
    in.values["ExtList1291[15].Value"] = int64_t{65535};
    in.values["ExtList1291[31].Bytes[9]"] = int64_t{9};
    in.values["ExtList1291[31].Value"] = int64_t{31};
    ASSERT_TRUE(Parse<G>(in).ok);
    const auto& d = G::D();
    EXPECT_EQ(Clean(d.Person[0].Name), std::string(v >= 1255 ? 26 : 16, 'P'));
    // Roaming channels from V1233; colour code and slot from V1234 (16 and 2 before); names from V1236.
    EXPECT_EQ(d.Wander_CHs[0].Valid, v >= 1233 ? 1 : 0);
    if (v >= 1233) {
      EXPECT_EQ(d.Wander_CHs[0].CC, v >= 1234 ? 7 : 16);
      EXPECT_EQ(d.Wander_CHs[0].Slot, v >= 1234 ? 0 : 2);
      EXPECT_EQ(Clean(d.Wander_CHs[0].WCName), v >= 1236 ? "W" : "");
    }
    // Roaming zones from V1248; before, every zone free with no members.
    EXPECT_EQ(d.RomaZones[5].Valid, v >= 1248 ? 1 : 0);
    EXPECT_EQ(d.RomaZones[5].ID, 6);
    EXPECT_EQ(d.RomaZones[5].RomaCH_Index[0], v >= 1248 ? 3 : -1);
    EXPECT_EQ(Clean(d.RomaZones[5].Name), v >= 1248 ? "RZ" : "");
    EXPECT_EQ(Clean(d.APRS.AprsExt1285), v >= 1285 ? "ext" : "");
    EXPECT_EQ(Clean(d.APRS.AprsExt1284List[0].Text), v >= 1284 ? "abcdef" : "");
    // The zone bytes follow all zones, in the order of the zones' indices.
    EXPECT_EQ(d.Zones[2].ZoneExt1291, v >= zoneExtFrom ? 22 : 0);
    EXPECT_EQ(d.Zones[9].ZoneExt1291, v >= zoneExtFrom ? 99 : 0);
    // One slot byte in V1245, all eight from V1246.
    EXPECT_EQ(d.APRS.DigiAprsSlot[0], v >= 1245 ? 3 : 0);
    EXPECT_EQ(d.APRS.DigiAprsSlot[1], v >= 1246 ? 4 : 0);
    // Before V1241 the offsets come from this program's receive limits: VHF, then UHF.
    EXPECT_DOUBLE_EQ(d.OptionEx.AutoRepFreq0, v >= 1241 ? 145.0 : 136.0);
    EXPECT_DOUBLE_EQ(d.OptionEx.AutoRepFreq1, v >= 1241 ? 146.0 : 174.0);
    EXPECT_DOUBLE_EQ(d.OptionEx.AutoRepFreq2, v >= 1241 ? 147.0 : 400.0);
    EXPECT_DOUBLE_EQ(d.OptionEx.AutoRepFreq3, v >= 1241 ? 148.0 : 480.0);
    // ExtList1261: texts of 32 bytes, of 64 from V1271, held in 32 characters.
    EXPECT_EQ(Clean(d.ExtList1261[254].Text), v >= 1261 ? std::string(32, 'T') : "");
    EXPECT_EQ(d.ExtList1261[0].Value1, v >= 1261 ? 1 : 0);
    // ExtList1291: the defaults, then half the entries, then all.
    EXPECT_EQ(d.ExtList1291[0].Bytes[1], v >= ext1291Half ? 5 : 255);
    EXPECT_EQ(d.ExtList1291[15].Value, v >= ext1291Half ? 65535 : 0);
    EXPECT_EQ(d.ExtList1291[31].Bytes[9], v >= ext1291Full ? 9 : 0);
    EXPECT_EQ(d.ExtList1291[31].Value, v >= ext1291Full ? 31 : 0);
    // Compiled for R150 only, so the R620HBII data need not have an ExtGroup1280 member.
    if constexpr (std::is_same_v<G, R150>) {
      EXPECT_EQ(Clean(d.ExtGroup1280.ExtList1280[99].Text), v >= 1280 ? "12345678" : "");
    }
    // Between the two versions the second half keeps what it holds (the start-up zeros).
    EXPECT_EQ(d.ExtList1291[31].Bytes[1], v >= ext1291Full ? 0 : v >= ext1291Half ? 0 : 255);
  }
}

// The zone bytes and the first half of ExtList1291 arrive together at V1291, the full list at
// V1294.
TEST(R150hbStream, RulesOfTheLaterSections) { LaterSectionRules<R150>(1291, 1291, 1294); }
// One version later than R150HB in all three places, so V1291 and V1294 give different results for
// the two groups.
TEST(R620hbiiStream, RulesOfTheLaterSections) { LaterSectionRules<R620>(1292, 1292, 1295); }

}  // namespace
