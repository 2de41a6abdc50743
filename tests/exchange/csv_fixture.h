/*
 * Puts the process-wide settings into a known state for a test and fills a codeplug with known
 * entries. Scope does the first and has to stay alive while the test runs, since language, folders
 * and switches are global; the fill functions do not create one. Fill clears the record and writes
 * entries of which some name list positions that are not in use. FillConsistent runs Fill and then
 * overwrites such references, so it needs no call of Fill before it.
 */
#pragma once
// A small codeplug for the list file tests, and a scope that runs a test under the fixture
// language file of tests/data/csv (every text "T" and its number, section OPTION "O" and
// its number), the Western code page, duplicate names off and every feature switch off.
#include <string>

#include "model/codeplug_access.h"
#include "model/codeplug_sets.h"
#include "model/extended_flags.h"
#include "model/lang.h"
#include "model/records/aprs.h"
#include "model/records/channel.h"
#include "model/records/data_head.h"
#include "model/records/lists.h"
#include "model/rx_contacts.h"
#include "model/same_name.h"
#include "platform/locale.h"
#include "platform/paths.h"
#include "support/full_codeplug.h"
#include "support/lcid_guard.h"

namespace CsvFixture {

// HV_SOURCE_DIR comes from the build, which makes the path independent of the folder the test is
// started in.
inline std::string DataDir() { return std::string(HV_SOURCE_DIR) + "/tests/data/csv"; }

class Scope {
  // As a member it takes effect before the constructor body runs and is released after the
  // destructor body.
  TestSupport::LCIDGuard english_{"409"};

 public:
  Scope() {
    // The folder is set before the language is chosen, so that the language is looked up among the
    // fixture's own files.
    Paths::SetProgramDir(DataDir());
    ModFunLang::SetLanguage(1);
    ModMain::IsSameName = 0;
    Mod_Extended::ExtendedFlags.fill(0);
  }
  // Puts back fixed values, not the ones found on entry. A test that needs other settings makes
  // them inside its own scope.
  ~Scope() {
    Paths::SetProgramDir("");
    ModMain::IsSameName = 0;
    Mod_Extended::ExtendedFlags.fill(0);
  }
};

using TestSupport::SetText;

// The fixture codeplug: a few entries of every list, each exercising a rule of its columns.
inline void Fill(CodeplugData& d) {
  // With everything cleared first, fields not named below have a known content and the function
  // can run on a codeplug already used.
  ClearCodeplugData(d);
  // Channels 1, 2 and VFO A.
  ChannelData& a = Codeplug::CHs(d)[0];
  a.Valid = 1;
  SetText(a.Name, "Alpha");
  a.RX_Fre = 145.5;
  a.Dup = 2;
  a.Offset_Fre = 0.6;
  a.Type = 0;
  a.Power = 2;
  a.WN = 1;
  a.Dec_Type = 1;
  a.Dec_CTCSS = 12;
  a.Enc_Type = 2;
  a.Enc_DCS = 0x13;
  a.Define_CTCSS = 1234;
  a.Call_ID = 0;
  a.Own_ID = 0;
  a.Ptt_ID = 1;
  a.RepLock = 3;
  a.SQLCON = 2;
  a.ScanList = 0;
  a.GroupID = 1;
  a.RPGA = 1;
  a.RPGRCODE_5T = 4;
  a.CC = 1;
  a.Slot = 1;
  a.TDMA = 1;
  a.EMG_Key = 3;
  a.R2ToneDecGroup = 2;
  a.AprsUpDate = 2;
  a.Offset_Fre_Ex = -12;
  a.roam_forbid = 1;
  a.AutoScan = 1;

  ChannelData& b = Codeplug::CHs(d)[1];
  b.Valid = 1;
  // Quotes and a comma inside one value are the characters a comma-separated file has to escape.
  SetText(b.Name, "Say \"hi\", ok");
  b.RX_Fre = 438.5;
  b.Type = 1;
  b.RepLock = 3;
  // References count from 0. Contact 5 and person 300 are not filled here; FillConsistent points
  // both at entries that are.
  b.Call_ID = 5;
  b.Own_ID = 300;
  // No scan list, whereas the 0 of the first channel names the first list.
  b.ScanList = 255;
  b.GroupID = 0;

  // The VFO records lie behind the memory channels: index 4000 is VFO A and 4001 is VFO B, which
  // only FillConsistent fills.
  ChannelData& v = Codeplug::CHs(d)[4000];
  v.Valid = 1;
  SetText(v.Name, "VFO");
  v.RX_Fre = 146;
  v.Type = 3;

  Codeplug::Persons(d)[0].Valid = 1;
  Codeplug::Persons(d)[0].Code = 1234567;
  SetText(Codeplug::Persons(d)[0].Name, "Me");

  Zone& z = Codeplug::Zones(d)[0];
  z.Valid = 1;
  SetText(z.ZoneName, "Zone A");
  z.CH_Count = 3;
  z.CH_Index[0] = 0;
  z.CH_Index[1] = 2;  // a channel not in use
  z.CH_Index[2] = 1;
  z.CurWorkCH = 0;
  z.CurWorkCH_Sub = 1;
  z.ZoneHide = 1;

  ScanList& s = Codeplug::Scans(d)[0];
  s.Valid = 1;
  SetText(s.Name, "Scan A");
  s.CH_Count = 2;
  s.CH_Index[0] = 0;
  s.CH_Index[1] = 1;
  s.Scn_Mode = 1;
  s.Scn_PriorityCh = 3;
  s.Scn_PriorityCH1 = 1;
  // Priority channels are stored as number plus 1, so 3 is channel 2. The 1 above is a fixed entry
  // and no channel.
  s.Scn_PriorityCH2 = 3;
  s.Scn_RevertCh = 6;
  s.Scn_LookBackTimeB = 25;
  s.Scn_DropoutDelay = 5;
  s.Scn_DwellTime = 25;

  Codeplug::CBs(d)[0].Valid = 1;
  SetText(Codeplug::CBs(d)[0].CallID, "12345");
  SetText(Codeplug::CBs(d)[0].CBName, "Depot");

  Contact& bob = Codeplug::Contacts(d)[0];
  bob.Valid = 1;
  bob.Code = 2001;
  SetText(bob.Name, "Bob");
  SetText(bob.City, "Paris");
  SetText(bob.CallSign, "F1ABC");
  SetText(bob.Prov, "IDF");
  SetText(bob.Country, "France");
  SetText(bob.Remarks, "r1");
  bob.Ring = 2;
  bob.MyFriend = 1;
  Contact& tg = Codeplug::Contacts(d)[1];
  tg.Valid = 1;
  tg.Code = 9;
  tg.Call_Type = 1;
  SetText(tg.Name, "TG9");
  tg.Ring = 1;
  Contact& all = Codeplug::Contacts(d)[3];
  all.Valid = 1;
  all.Code = 3;
  all.Call_Type = 2;
  SetText(all.Name, "All");

  Codeplug::PreSMSs(d)[0].Valid = 1;
  // A line break inside a value, which a reader going line by line would take for the end of the
  // record.
  SetText(Codeplug::PreSMSs(d)[0].Context, "Hello\r\nWorld");

  Codeplug::FMs(d)[0].Valid = 1;
  Codeplug::FMs(d)[0].RxFre = 88.5;
  Codeplug::FMs(d)[100].Valid = 1;  // the FM VFO lies beyond the list's records
  Codeplug::FMs(d)[100].RxFre = 100;

  GCall_List& g = Codeplug::GCalls(d)[0];
  g.Valid = 1;
  SetText(g.G_Name, "Group A");
  g.G_Count = 3;
  g.G_Call[0] = 1;
  g.G_Call[1] = 5;  // a contact not in use
  g.G_Call[2] = 0;

  Tone5Info& t5 = Codeplug::DataHead(d).Tone5SetData.Info[0];
  t5.Valid = 1;
  SetText(t5.Tones, "12345");
  t5.ToneSet = 15;
  t5.ToneLong = 40;
  SetText(t5.ToneShow, "Five");
  Tone5Info& t5b = Codeplug::DataHead(d).Tone5SetData.Info[2];
  t5b.Valid = 1;
  SetText(t5b.Tones, "9E9");   // three nines, the repeat tone between them as the editor stores it
  t5b.ToneSet = 10;
  t5b.ToneLong = 70;

  tone2inf& t2 = Codeplug::DataHead(d).Tone2SetData.Inf[0];
  t2.Valid = 1;
  t2.FirstTone = 1000;
  t2.SecondTone = 1500.25;
  SetText(t2.ToneShow, "Two");

  DTMFCode& dt = Codeplug::DataHead(d).DTMFSetData.DTMFEncInfo[2];
  SetText(dt.Code, "12345");
  // The length is stored apart from the text and is shorter here: 3 for a code of five characters.
  dt.Length = 3;

  Codeplug::DataHead(d).QuickCallList[0] = {1, 2};

  StatusInformation& st = Codeplug::DataHead(d).StatusInfoList[0];
  st.Valid = 1;
  st.ID = 1;
  SetText(st.Content, "Busy");

  OneKeys& k1 = Codeplug::DataHead(d).OneKeyList[0];
  // The values follow the order in which the fields are declared, so a field inserted in OneKeys
  // would shift them.
  k1 = {1, 13, 1, 2, 4, 1, -1, -1};
  OneKeys& k2 = Codeplug::DataHead(d).OneKeyList[1];
  k2 = {0, 14, 2, 1, 3, 0, -1, -1};
  OneKeys& k3 = Codeplug::DataHead(d).OneKeyList[2];
  k3 = {1, 0, 2, 0, 0, 0, -1, -1};

  Contact& r1 = Codeplug::RX_Contacts(d)[0];
  r1.Valid = 1;
  r1.Code = 3100001;
  SetText(r1.Name, "Db One");
  SetText(r1.City, "Rome");
  SetText(r1.CallSign, "I0AAA");
  SetText(r1.Prov, "Lazio");
  SetText(r1.Country, "Italy");
  r1.Ring = 2;
  // The last record of the list, so a loop that ends one too early loses an entry.
  Contact& r2 = Codeplug::RX_Contacts(d)[kRxContacts - 1];
  r2.Valid = 1;
  r2.Code = 3100002;
  r2.Call_Type = 1;
  SetText(r2.Name, "Last");

  Codeplug::AutoRepFreqs(d)[0] = 0.6;
  Codeplug::AutoRepFreqs(d)[1] = 5;

  Wander_Channel& w1 = Codeplug::WanderCHs(d)[0];
  w1.Valid = 1;
  w1.RX_Freq = 438.1;
  w1.TX_Freq = 430.1;
  w1.CC = 16;
  w1.Slot = 1;
  SetText(w1.WCName, "Roam1");
  Wander_Channel& w2 = Codeplug::WanderCHs(d)[1];
  w2.Valid = 1;
  w2.RX_Freq = 145;
  w2.TX_Freq = 145;
  w2.CC = 3;
  // One of the values that FillConsistent replaces, there by 2.
  w2.Slot = 5;
  SetText(w2.WCName, "Roam2");

  RomaZone& rz = Codeplug::RomaZones(d)[0];
  rz.Valid = 1;
  SetText(rz.Name, "RZ");
  rz.RomaCH_Count = 3;
  rz.RomaCH_Index[0] = 0;
  rz.RomaCH_Index[1] = 7;  // a roaming channel not in use
  rz.RomaCH_Index[2] = 1;

  APRS_Information& ap = Codeplug::AprsData(d);
  ap.AprsTxSpace = 30;
  ap.LatiDegree = 48;
  ap.LatiKind = 1;
  ap.DigiUpChan[0] = 5;
  // The last of the eight entries; the ones before it stay cleared, so a column shifted by one
  // shows up.
  ap.DigiUpId1[7] = 91;
  ap.AprsTxFreq = 144.39;
  ap.AprsTxDelay = 3;
  ap.AprsPrewave = 2;
  SetText(ap.DestAdd, "APRS");
  SetText(ap.GpsTable, "/");
  SetText(ap.GpsIcon, ">");
  ap.DigiAprsList[0].ID = 7;
  SetText(ap.DigiAprsList[0].CallSign, "N0CALL");
  ap.DigiAprsList[0].Type = 1;
  ap.AprsExtFlag9 = 1;
  ap.AprsExtFreq[0] = 145;
  ap.AprsExtFreq[7] = 144.8;

  AMData& am = Codeplug::AMs(d)[0];
  am.Valid = 1;
  am.RxFre = 118.1;
  am.Scan = 1;
  am.Name.Set(std::u16string_view(u"Tower"));  // blank-filled: written with its fill

  ZoneBarData& f = Codeplug::ZoneBars(d)[0];
  f.BarMode = 1;
  f.BarZone = 2;
  f.BarPos = {48, 5, 30, 0, 2, 20, 7, 1};
  f.BarDistance = 500;
}

// The export fixture with its deliberately dangling references pointed at entries in use.
inline void FillConsistent(CodeplugData& d) {
  CsvFixture::Fill(d);
  ChannelData& a = Codeplug::CHs(d)[0];
  a.DTMFCode = 2;
  // The 2-slot setting decides simplex and TDMA after their own columns.
  a.simplex = 1;
  a.set_tdma_item_en = 2;
  a.RPGRCODE_5T = 2;
  ChannelData& b = Codeplug::CHs(d)[1];
  // Person 1 and contact 2, both filled by Fill.
  b.Own_ID = 0;
  b.Call_ID = 1;
  b.DTMFCode = 2;
  b.set_tdma_item_en = 1;
  Codeplug::CHs(d)[4000].DTMFCode = 2;
  Codeplug::CHs(d)[4000].set_tdma_item_en = 1;
  ChannelData& vb = Codeplug::CHs(d)[4001];
  // Copied after VFO A got its DTMF code and 2-slot setting, so VFO B has them too. Only name and
  // frequency then differ.
  vb = Codeplug::CHs(d)[4000];
  TestSupport::SetText(vb.Name, "VFO B");
  vb.RX_Fre = 440.1;
  // The count drops from 3 to 2 and slot 1 now names channel 2. Slot 2 still holds its old value
  // but lies beyond the count.
  Codeplug::Zones(d)[0].CH_Count = 2;
  Codeplug::Zones(d)[0].CH_Index[1] = 1;
  Codeplug::GCalls(d)[0].G_Count = 1;
  // The only member is now contact 2, and the unused contact in slot 1 falls outside the count of
  // 1.
  Codeplug::GCalls(d)[0].G_Call[0] = 1;
  Codeplug::DataHead(d).QuickCallList[0] = {1, 3};
  Codeplug::DataHead(d).QuickCallList[1] = {2, 1};
  Codeplug::WanderCHs(d)[1].Slot = 2;
  Codeplug::RomaZones(d)[0].RomaCH_Count = 2;
  Codeplug::RomaZones(d)[0].RomaCH_Index[1] = 1;
  Codeplug::Contacts(d)[0].MyFriend = 0;
}

}  // namespace CsvFixture
