/*
 * Checks what ModInitData::InitAllData leaves behind when a new codeplug is made. The fixture
 * first zeroes the live set Data and its file image FileData and resets the model identity; a test
 * may then choose a band mode or change fields, runs InitAllData and reads the result from these
 * globals. Tables of lambdas or plain values hold the expected defaults for lists, settings groups
 * and band modes. Running InitAllData a second time over changed data shows which fields are reset
 * and which stay, and the last tests compare and copy between Data and FileData.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/current_file.h"
#include "model/default_channel.h"
#include "model/init_data.h"
#include "model/list_clipboard_flags.h"
#include "model/model_identity.h"
#include "model/prefile.h"
#include "new_channel_slots.h"
#include "support/scratch_dir.h"

namespace {

using ModShowFreFun::RTrimNul;

template <std::size_t N>
bool IsEmptyText(const FixedText<N>& t) {   // one zero character, then blanks
  if (t[0] != 0) return false;
  for (std::size_t i = 1; i < N; ++i)
    if (t[i] != u' ') return false;
  return true;
}
// Unlike IsEmptyText, this wants a blank at index 0 too, so no text passes both. A field of two or
// more characters still holding all zeros passes neither, which shows up a field the defaults did
// not write.
template <std::size_t N>
bool IsBlankText(const FixedText<N>& t) {
  for (std::size_t i = 0; i < N; ++i)
    if (t[i] != u' ') return false;
  return true;
}
template <std::size_t N>
bool IsText(const FixedText<N>& t, std::string_view s) {   // the text, blank-filled
  FixedText<N> want;
  want.Set(s);
  return t == want;
}

void SetBandMode(int mode) {
  // ParseBandString takes no argument, so the mode and its string are stored in ModMain before it
  // runs. A following InitAllData then picks its default frequencies for this mode.
  ModMain::BandType = static_cast<int16_t>(mode);
  ModMain::BandStr = Mod_Band::GetBandStr(mode);
  ASSERT_TRUE(ModMain::ParseBandString());
}

// The start-up state: both sets zero, band mode 0, no Default.ini anywhere.
class NewCodeplug : public ::testing::Test {
 protected:
  // Data and FileData are globals shared by the tests, and InitAllData keeps some fields as it
  // finds them. Without clearing, values changed in one test could show up in the next.
  void SetUp() override {
    ClearCodeplugData(Data);
    ClearCodeplugData(FileData);
    ModMain::InitModelIdentity();
  }
  // SetBandMode changes ModMain globals, so the identity is set up again for whichever test runs
  // next.
  void TearDown() override { ModMain::InitModelIdentity(); }
  // As a member it is built before SetUp and destroyed after TearDown, so both InitModelIdentity
  // calls run while the folders are isolated.
  TestSupport::IsolatedFolders folders_;
};

// ---- every list, field by field ---------------------------------------------------------

struct ListCase {
  const char* name;
  std::function<::testing::AssertionResult()> check;
};

// Calls ok with each entry and its zero-based position and stops at the first refusal, so a wrong
// default gives one message instead of up to 500,000. An empty list passes.
template <class List, class F>
::testing::AssertionResult EveryEntry(const List& list, F ok) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!ok(list[i], i)) return ::testing::AssertionFailure() << "entry at position " << i;
  return ::testing::AssertionSuccess();
}

TEST_F(NewCodeplug, EveryListHasItsDefaults) {
  ModInitData::InitAllData();
  const std::vector<ListCase> cases = {
      {"channels: slots free, record numbers, working fields",
       [] {
         return EveryEntry(Data.CHs, [](const ChannelData& c, std::size_t i) {
           // Positions count from 0 and IDs from 1, so position 4000 must carry ID 4001. The four
           // used slots skip the -1 test on Call_ID_Index and GroupID_Index.
           bool used = i == 0 || i == 1 || i == 4000 || i == 4001;
           return c.ID == static_cast<int16_t>(i + 1) && (c.Valid > 0) == used &&
                  (used || (c.Call_ID_Index == -1 && c.GroupID_Index == -1));
         });
       }},
      {"radio IDs free",
       [] {
         return EveryEntry(Data.Persons, [](const SelfCodeData& p, std::size_t i) {
           return p.ID == static_cast<int16_t>(i + 1) && p.Valid == 0;
         });
       }},
      {"zones free with empty member slots",
       [] {
         return EveryEntry(Data.Zones, [](const Zone& z, std::size_t i) {
           // An empty member slot is -1, so zeroed memory does not pass for an empty zone;
           // CurWorkCH_Sub must likewise be 1, not 0.
           for (int16_t m : z.CH_Index)
             if (m != -1) return false;
           return z.ID == static_cast<int16_t>(i + 1) && z.Valid == 0 && z.CH_Count == 0 && z.CurWorkCH == 0 &&
                  z.CurWorkCH_Sub == 1 && IsBlankText(z.ZoneName);
         });
       }},
      {"scan lists free with their scan settings",
       [] {
         return EveryEntry(Data.Scans, [](const ScanList& s, std::size_t i) {
           for (int16_t m : s.CH_Index)
             if (m != -1) return false;
           return s.ID == static_cast<int16_t>(i + 1) && s.Valid == 0 && s.CH_Count == 0 && IsBlankText(s.Name) &&
                  s.Scn_Mode == 0 && s.Scn_PriorityCh == 0 && s.Scn_PriorityCH1 == 0 && s.Scn_PriorityCH2 == 0 &&
                  s.Scn_RevertCh == 0 && s.Scn_LookBackTimeA == 20 && s.Scn_LookBackTimeB == 30 &&
                  s.Scn_DropoutDelay == 31 && s.Scn_DwellTime == 31;
         });
       }},
      {"address book free",
       [] {
         return EveryEntry(Data.CBs, [](const CommunicationUnit& c, std::size_t i) {
           return c.ID == static_cast<int16_t>(i + 1) && c.Valid == 0 && IsEmptyText(c.CallID) &&
                  IsEmptyText(c.CBName) && c.Num == 0;
         });
       }},
      {"contacts: only contact 1 in use",
       [] {
         return EveryEntry(Data.Contacts, [](const Contact& c, std::size_t i) {
           const bool first = i == 0;
           // The parentheses around the name and city choice keep the checks after it in force for
           // contact 1 as well. A free entry, such as position 4, needs ID 5, Code 5 and empty
           // texts.
           return c.ID == static_cast<int32_t>(i + 1) && c.Code == c.ID && c.Valid == (first ? 1 : 0) &&
                  c.Call_Type == (first ? 1 : 0) && c.Ring == 0 && c.MyFriend == 0 &&
                  (first ? IsText(c.Name, "Contact 1") && IsText(c.City, "Unknown")
                         : IsEmptyText(c.Name) && IsEmptyText(c.City)) &&
                  IsEmptyText(c.CallSign) && IsEmptyText(c.Prov) && IsEmptyText(c.Country) &&
                  IsEmptyText(c.Remarks);
         });
       }},
      {"digital contact database: all 500,000 free, code = record number",
       [] {
         return EveryEntry(Data.RX_Contacts, [](const Contact& c, std::size_t i) {
           // The position is cast to int32_t because IDs here run to 500,000, past the int16_t
           // limit of 32,767 that is enough for shorter lists such as the channels.
           return c.ID == static_cast<int32_t>(i + 1) && c.Code == c.ID && c.Valid == 0 && c.Call_Type == 0 &&
                  c.Ring == 0 && c.MyFriend == 0 && IsEmptyText(c.Name) && IsEmptyText(c.City) &&
                  IsEmptyText(c.CallSign) && IsEmptyText(c.Prov) && IsEmptyText(c.Country) &&
                  IsEmptyText(c.Remarks);
         });
       }},
      {"opaque lists free",
       [] {
         auto free44 = [](const List44Data& e, std::size_t i) { return e.ID == static_cast<int16_t>(i + 1) && e.Valid == 0; };
         // An AssertionResult tests as a bool, so each later list is looked at only while the
         // earlier ones passed, and the first failure message is kept. That message gives the
         // position within a list, not which of the four lists it was.
         auto r = EveryEntry(Data.List44A, free44);
         if (r) r = EveryEntry(Data.List44B, free44);
         if (r) r = EveryEntry(Data.List44C, free44);
         if (r)
           r = EveryEntry(Data.List52, [](const List52Data& e, std::size_t i) {
             return e.ID == static_cast<int32_t>(i + 1) && e.Valid == 0;
           });
         return r;
       }},
      {"messages free, prefabricated slots numbered",
       [] {
         auto freeMsg = [](const SMSData& m, std::size_t i) { return m.ID == static_cast<int16_t>(i + 1) && m.Valid == 0; };
         auto r = EveryEntry(Data.SMS9, freeMsg);
         if (r) r = EveryEntry(Data.SMS10, freeMsg);
         if (r) r = EveryEntry(Data.SMS11, freeMsg);
         if (r)
           r = EveryEntry(Data.PreSMSs, [&](const SMSData& m, std::size_t i) {
             // ID counts from 1 but NoteAdd from 0: position 3 holds ID 4 and NoteAdd 3.
             return freeMsg(m, i) && m.NoteAdd == static_cast<int16_t>(i);
           });
         return r;
       }},
      {"FM channels: channel 1 and the VFO at 88.0 MHz",
       [] {
         return EveryEntry(Data.FMs, [](const Fmdata& f, std::size_t i) {
           if (i == 0) return f.Valid == 1 && f.Scan == 1 && f.RxFre == 88.0 && f.ID == 1;
           if (i == 100) return f.Valid == 1 && f.Scan == 0 && f.RxFre == 88.0 && f.ID == 101;
           return f.ID == static_cast<int16_t>(i + 1) && f.Valid == 0 && f.Scan == 0;
         });
       }},
      {"air-band channels: channel 1 and the VFO at 108.0 MHz",
       [] {
         return EveryEntry(Data.AMs, [](const AMData& a, std::size_t i) {
           if (i == 0) return a.Valid == 1 && a.Scan == 1 && a.RxFre == 108.0;
           if (i == 100) return a.Valid == 1 && a.Scan == 0 && a.RxFre == 108.0;
           return a.ID == static_cast<int16_t>(i + 1) && a.Valid == 0 && a.Scan == 0;
         });
       }},
      {"receive group lists free with empty member slots",
       [] {
         return EveryEntry(Data.GCalls, [](const GCall_List& g, std::size_t i) {
           for (int32_t m : g.G_Call)
             if (m != -1) return false;
           return g.ID == static_cast<int16_t>(i + 1) && g.Valid == 0 && g.G_Count == 0 && IsBlankText(g.G_Name);
         });
       }},
      {"basic encryption codes not set",
       [] {
         return EveryEntry(Data.EMG_Codes,
                           [](const EMG_Code& c, std::size_t) { return c.Code_N == 65535 && c.Code_E == 65535; });
       }},
      {"AES keys \"0\"",
       [] {
         return EveryEntry(Data.EMG_Code32s, [](const EMG_Code32& k, std::size_t) {
           return k.key_id == 0 && IsText(k.EMG_Key, "0") && k.aes_key_num == 0;
         });
       }},
      {"zone fences cleared",
       [] {
         return EveryEntry(Data.ZoneBars, [](const ZoneBarData& z, std::size_t) {
           for (int16_t p : z.BarPos)
             if (p != 0) return false;
           return z.BarMode == 0 && z.BarZone == 0 && z.BarDistance == 0;
         });
       }},
      {"auto-repeater offsets empty",
       [] { return EveryEntry(Data.AutoRepFreqs, [](double f, std::size_t) { return f == 0.0; }); }},
      {"roaming channels: channel 1 at the middle of band 0, 0.1 MHz below for transmit",
       [] {
         return EveryEntry(Data.WanderCHs, [](const Wander_Channel& w, std::size_t i) {
           if (i > 0) return w.Valid == 0;
           // The receive frequency is (400 + 480) / 2 = 440, exact in binary. 439.9 has no exact
           // binary form, so the result of subtracting 0.1 is compared with a tolerance of 1e-9.
           return w.Valid == 1 && w.RX_Freq == 440.0 && std::fabs(w.TX_Freq - 439.9) < 1e-9 && w.CC == 0 &&
                  w.Slot == 0 && IsText(w.WCName, "Roam Channel 1");
         });
       }},
      {"roaming zones: zone 1 holds roaming channel 1",
       [] {
         return EveryEntry(Data.RomaZones, [](const RomaZone& z, std::size_t i) {
           if (i > 0) return z.Valid == 0 && z.ID == static_cast<int16_t>(i + 1);
           // RomaCH_Index holds positions, so 0 refers to roaming channel 1; the count of 1 tells
           // it from a slot that is merely zero.
           return z.ID == 1 && z.Valid == 1 && IsText(z.Name, "Roam Zone 1") && z.RomaCH_Count == 1 &&
                  z.RomaCH_Index[0] == 0;
         });
       }},
      {"2-tone decode entries numbered from 0",
       [] {
         return EveryEntry(Data.Tone2_Decodes, [](const Tone2_Decode& d, std::size_t i) {
           return d.ID == static_cast<int16_t>(i) && d.Valid == 0 && d.FirstTone == 0.0 && d.SecondTone == 0.0 &&
                  d.Decode_ACK == 0 && IsBlankText(d.ToneShow);
         });
       }},
  };
  for (const ListCase& c : cases) EXPECT_TRUE(c.check()) << c.name;
}

// kNewChannelSlots gives the position and the expectations that belong to one slot; the eight
// values compared here directly are the same for every slot in the table. The trace adds the
// slot's name to failures raised inside ExpectNewChannelSlot.
TEST_F(NewCodeplug, ChannelsAndVfosComeFromTheBuiltInTemplate) {
  ModInitData::InitAllData();
  for (const NewChannelSlot& e : kNewChannelSlots) {
    const ChannelData& c = Data.CHs[e.pos];
    SCOPED_TRACE(e.name);
    ExpectNewChannelSlot(c, e);
    EXPECT_EQ(c.Type, 1);
    EXPECT_EQ(c.Power, 2);
    EXPECT_EQ(c.Dec_DCS, 17);
    EXPECT_EQ(c.Enc_DCS, 17);
    EXPECT_EQ(c.Define_CTCSS, 2511);
    EXPECT_EQ(c.CC, 1);
    EXPECT_EQ(c.ScanList, 255);
    EXPECT_EQ(c.DisturFreq, 13);
  }
}

// ---- settings groups: the fields the defaults name, and those they leave ----------------

TEST_F(NewCodeplug, SettingsDefaults) {
  ModInitData::InitAllData();
  const DataHeadRecord& h = Data.DataHead;
  const Option& o = h.OptionData;
  EXPECT_EQ(o.Step, 1);
  EXPECT_EQ(o.GroupTalkHold, 1);
  EXPECT_EQ(o.PersonTalkHold, 1);
  EXPECT_EQ(o.IdleWait, 5);
  EXPECT_EQ(o.MeasurePeriod, 5);
  EXPECT_EQ(o.BhtMicGain, 3);
  EXPECT_EQ(o.BhtSpkGain, 4);
  // The four scan limits are two pairs, low then high, for band 0 and band 1. In band mode 0 they
  // enclose the default frequencies: 440 is midway between 400 and 480, and 155 midway between 136
  // and 174.
  EXPECT_EQ(o.VfoScanFreq0, 400.0f);
  EXPECT_EQ(o.VfoScanFreq1, 480.0f);
  EXPECT_EQ(o.VfoScanFreq2, 136.0f);
  EXPECT_EQ(o.VfoScanFreq3, 174.0f);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(o.pf[i], i);
  EXPECT_TRUE(IsBlankText(o.Start_Char));
  EXPECT_TRUE(IsBlankText(o.Password_Char));

  // The three sequences share one pattern, so the loop takes pointers to avoid copying them. Steps
  // with frequency 0 still need a time of 100.
  for (const auto* seq : {&Data.ToneTip_S, &Data.ToneTip_E, &Data.ToneTip_O}) {
    const int32_t freq[5] = {1000, 0, 2000, 0, 3000};
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ((*seq)[i].Freq, freq[i]);
      EXPECT_EQ((*seq)[i].Time, 100);
    }
  }
  EXPECT_TRUE(IsEmptyText(Data.GpsExampleText));

  const APRS_Information& a = Data.AprsData;
  EXPECT_EQ(a.AprsTxFreq, 145.0);
  EXPECT_EQ(a.AprsDcs, 17);
  EXPECT_EQ(a.LatiDegree, 23);
  EXPECT_EQ(a.LongtiDegree, 113);
  EXPECT_TRUE(IsText(a.DestAdd, "APZQ51"));
  EXPECT_TRUE(IsText(a.SourceAdd, "ZZ9ZZZ"));
  EXPECT_TRUE(IsText(a.GateAdd, "WIDE1-1,WIDE2-1"));
  EXPECT_TRUE(IsText(a.GpsTable, "/"));
  EXPECT_TRUE(IsText(a.GpsIcon, "["));
  EXPECT_TRUE(IsText(a.AprsTxText, "APRSCN"));
  EXPECT_EQ(a.DigiUpNum, 1);
  EXPECT_EQ(a.DigiUpId, 1);
  for (const DigiAprsEntry& e : a.DigiAprsList) {
    EXPECT_EQ(e.ID, 0);
    EXPECT_EQ(e.Type, 16);
    EXPECT_TRUE(IsBlankText(e.CallSign));
  }

  const Optional_Ex& x = Data.OptionalExData;
  // The pairs stand in the reverse order of VfoScanFreq0 to 3: 136 to 174 comes first here, 400 to
  // 480 second.
  EXPECT_EQ(x.AutoRepFreq0, 136.0);
  EXPECT_EQ(x.AutoRepFreq1, 174.0);
  EXPECT_EQ(x.AutoRepFreq2, 400.0);
  EXPECT_EQ(x.AutoRepFreq3, 480.0);
  EXPECT_EQ(x.DigiEmgKind, 1);
  EXPECT_EQ(x.BhtHoldDelay, 2);
  EXPECT_TRUE(IsEmptyText(Data.TalkAliasData.ExTxTalkAliasName));

  const Tone5Data& t5 = h.Tone5SetData;
  EXPECT_EQ(t5.UncodeToneLong, 70);
  EXPECT_EQ(t5.EncodeDelay, 20);
  EXPECT_EQ(t5.LockOutTM, 10);
  EXPECT_EQ(t5.ANI_InterChar, 13);
  EXPECT_EQ(t5.StopTime, 20);
  EXPECT_EQ(t5.DecodeTime, 2);
  EXPECT_TRUE(IsEmptyText(t5.UncodeTones2));
  // IDs run from 1 to 100 though all entries are free, and each entry repeats the tone length 70
  // of UncodeToneLong.
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(t5.Info[i].ID, i + 1);
    EXPECT_EQ(t5.Info[i].Valid, 0);
    EXPECT_EQ(t5.Info[i].ToneLong, 70);
  }
  // The sixteen values all differ, so a shifted or swapped entry is caught at its index.
  const int16_t custom[16] = {24000, 10600, 11600, 12700, 14000, 15300, 16700, 18300,
                              20000, 22000, 28000, 8100,  9700,  8850,  26000, 9300};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(t5.CurTone5DefineTS[i], custom[i]);

  const DTMFData& d = h.DTMFSetData;
  EXPECT_EQ(d.InterCode, 14);
  EXPECT_EQ(d.GroupCode, 10);
  EXPECT_EQ(d.DTMF_TM, 20);
  EXPECT_EQ(d.DTMF_DECTM, 10);
  EXPECT_TRUE(IsText(d.DTMFID, "000"));
  EXPECT_EQ(d.DTMFSpeed, 1);
  EXPECT_EQ(d.PTTID, 10);
  EXPECT_EQ(d.D_Code, 10);
  for (const DTMFCode& c : d.DTMFEncInfo) {
    EXPECT_EQ(c.Length, 0);
    EXPECT_TRUE(IsBlankText(c.Code));
  }
  EXPECT_EQ(d.DTMFKill.Length, 0);

  const Tone2Data& t2 = h.Tone2SetData;
  // Plain equality works because these decimals are stored as given, with no arithmetic that could
  // round them differently.
  EXPECT_EQ(t2.Decode_FirstTone, 321.7);
  EXPECT_EQ(t2.Decode_SecondTone, 928.1);
  EXPECT_EQ(t2.Tone1, 5);
  EXPECT_EQ(t2.Tone2, 5);
  EXPECT_EQ(t2.LongTone, 10);
  EXPECT_EQ(t2.ResetTime, 10);
  EXPECT_EQ(t2.Inf[0].ID, 1);   // while the decode entry at position 0 has ID 0
  EXPECT_EQ(t2.Inf[23].ID, 24);

  const alert_Information& al = h.AlertData;
  EXPECT_EQ(al.Time, 20);
  EXPECT_EQ(al.Tx_Time, 31);
  EXPECT_EQ(al.Rx_Time, 31);
  EXPECT_EQ(al.AnaChan, 0);
  EXPECT_EQ(al.DigiChan, 1);
  EXPECT_EQ(al.Digi_Time, 20);
  EXPECT_EQ(al.Digi_Tx_Time, 31);
  EXPECT_EQ(al.Digi_Rx_Time, 31);
  // These texts start as blanks, while the empty texts of a free entry in the contact list begin
  // with a zero character.
  EXPECT_TRUE(IsBlankText(al.AlarmContact.Name));
  EXPECT_TRUE(IsBlankText(al.SMS_Str));

  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(h.StatusInfoList[i].ID, i + 1);
    EXPECT_EQ(h.StatusInfoList[i].Valid, 0);
  }
  for (int k = 0; k < 24; ++k) {
    const OneKeys& key = h.OneKeyList[k];
    EXPECT_EQ(key.Kind, 1);
    // MenuType cycles through 1 to 13 over the 24 keys: key 12 gets 13, key 13 starts again at 1
    // and key 23 ends at 11.
    EXPECT_EQ(key.MenuType, k % 13 + 1);
    EXPECT_EQ(key.CallAttr, 1);
    EXPECT_EQ(key.Call_ID_Index, -1);
    EXPECT_EQ(key.Content_Index, -1);
  }
}

// A File New over an open codeplug: named fields return to their defaults, the fields the
// defaults leave alone keep the open codeplug's values.
TEST_F(NewCodeplug, FileNewKeepsTheFieldsTheDefaultsLeaveAlone) {
  // The first run gives a codeplug with known defaults to change; the second run below stands for
  // File New over it.
  ModInitData::InitAllData();
  struct Case {
    const char* name;
    // Change and check are kept apart so that all changes are in place before the one InitAllData
    // under test. Cases must therefore not touch each other's fields.
    std::function<void()> change;
    std::function<bool()> kept;   // true when the field shows the expected value afterwards
  };
  const std::vector<Case> cases = {
      {"Optional_Ex.DisUnitSet kept", [] { Data.OptionalExData.DisUnitSet = 1; },
       [] { return Data.OptionalExData.DisUnitSet == 1; }},
      {"Option.Beep reset", [] { Data.DataHead.OptionData.Beep = 1; }, [] { return Data.DataHead.OptionData.Beep == 0; }},
      {"Option.CallRing kept", [] { Data.DataHead.OptionData.CallRing = 3; },
       [] { return Data.DataHead.OptionData.CallRing == 3; }},
      {"Option.File_Optimization kept", [] { Data.DataHead.OptionData.File_Optimization = 1; },
       [] { return Data.DataHead.OptionData.File_Optimization == 1; }},
      {"APRS Altitude kept", [] { Data.AprsData.Altitude = 1234; }, [] { return Data.AprsData.Altitude == 1234; }},
      {"APRS AltitudeUnit kept", [] { Data.AprsData.AltitudeUnit = 1; }, [] { return Data.AprsData.AltitudeUnit == 1; }},
      {"APRS text reset", [] { Data.AprsData.AprsTxText.Set(std::string_view("HELLO")); },
       [] { return IsText(Data.AprsData.AprsTxText, "APRSCN"); }},
      {"5-tone UncodeOptionBits kept", [] { Data.DataHead.Tone5SetData.UncodeOptionBits = 0x55; },
       [] { return Data.DataHead.Tone5SetData.UncodeOptionBits == 0x55; }},
      {"5-tone encode ToneShow kept", [] { Data.DataHead.Tone5SetData.Info[4].ToneShow.Set(std::string_view("Five")); },
       [] { return IsText(Data.DataHead.Tone5SetData.Info[4].ToneShow, "Five"); }},
      {"5-tone start code CodeType kept", [] { Data.DataHead.Tone5SetData.Tone5InfoStart.CodeType = 2; },
       [] { return Data.DataHead.Tone5SetData.Tone5InfoStart.CodeType == 2; }},
      {"alarm contact country kept", [] { Data.DataHead.AlertData.AlarmContact.Country.Set(std::string_view("NZ")); },
       [] { return IsText(Data.DataHead.AlertData.AlarmContact.Country, "NZ"); }},
      {"alarm contact code reset", [] { Data.DataHead.AlertData.AlarmContact.Code = 77; },
       [] { return Data.DataHead.AlertData.AlarmContact.Code == 0; }},
      {"radio ID name kept, entry freed", [] {
         Data.Persons[3].Valid = 1;
         Data.Persons[3].Name.Set(std::string_view("Radio 4"));
       },
       [] { return Data.Persons[3].Valid == 0 && IsText(Data.Persons[3].Name, "Radio 4"); }},
      {"zone ZoneHide kept", [] { Data.Zones[7].ZoneHide = 1; }, [] { return Data.Zones[7].ZoneHide == 1; }},
      {"scan list Scn_Ext2 kept", [] { Data.Scans[2].Scn_Ext2 = 9; }, [] { return Data.Scans[2].Scn_Ext2 == 9; }},
      {"contact 1 deleted comes back", [] {
         Data.Contacts[0].Valid = 0;
         Data.Contacts[0].Name.ClearNul();
       },
       [] { return Data.Contacts[0].Valid == 1 && IsText(Data.Contacts[0].Name, "Contact 1"); }},
      {"zone in use freed", [] {
         // Freeing a zone has to empty its slots as well: CH_Index[0] must go from 3 back to -1,
         // not just the count to 0.
         Data.Zones[0].Valid = 1;
         Data.Zones[0].CH_Count = 2;
         Data.Zones[0].CH_Index[0] = 3;
       },
       [] { return Data.Zones[0].Valid == 0 && Data.Zones[0].CH_Count == 0 && Data.Zones[0].CH_Index[0] == -1; }},
      {"channel in use freed", [] { Data.CHs[10].Valid = 1; }, [] { return Data.CHs[10].Valid == 0; }},
      {"opaque list body kept", [] { Data.List52Ext[5].Value = 42; }, [] { return Data.List52Ext[5].Value == 42; }},
  };
  for (const Case& c : cases) c.change();
  ModInitData::InitAllData();
  for (const Case& c : cases) EXPECT_TRUE(c.kept()) << c.name;
  // The kept fields must reach the file image too, so equality here covers more than the defaults.
  EXPECT_TRUE(Data == FileData);
}

// Channels 1 and 2 sit midway between each pair of limits: mode 2 gives (430 + 440) / 2 = 435 and
// (144 + 146) / 2 = 145, mode 9 gives 431 and 145. The vfo columns hold those limits.
TEST_F(NewCodeplug, DefaultFrequenciesFollowTheBandMode) {
  struct Case {
    int mode;
    double ch1, ch2;
    float vfo0, vfo1, vfo2, vfo3;
  };
  const Case cases[] = {
      {0, 440.0, 155.0, 400.0f, 480.0f, 136.0f, 174.0f},
      {2, 435.0, 145.0, 430.0f, 440.0f, 144.0f, 146.0f},
      // Receive limits decide: channel 1 sits at the upper edge of the transmit range.
      {3, 440.0, 155.0, 400.0f, 480.0f, 136.0f, 174.0f},
      {9, 431.0, 145.0, 430.0f, 432.0f, 144.0f, 146.0f},
  };
  // The modes run over the same data without clearing in between, so each InitAllData has to
  // overwrite the frequencies of the mode before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    SetBandMode(c.mode);
    ModInitData::InitAllData();
    EXPECT_DOUBLE_EQ(Data.CHs[0].RX_Fre, c.ch1);
    EXPECT_DOUBLE_EQ(Data.CHs[1].RX_Fre, c.ch2);
    EXPECT_DOUBLE_EQ(Data.CHs[4000].RX_Fre, c.ch1);
    EXPECT_DOUBLE_EQ(Data.CHs[4001].RX_Fre, c.ch2);
    EXPECT_DOUBLE_EQ(Data.WanderCHs[0].RX_Freq, c.ch1);
    // The transmit frequency stays 0.1 below receive in each of these band modes. EXPECT_DOUBLE_EQ
    // allows for rounding in the last bits.
    EXPECT_DOUBLE_EQ(Data.WanderCHs[0].TX_Freq, c.ch1 - 0.1);
    EXPECT_EQ(Data.DataHead.OptionData.VfoScanFreq0, c.vfo0);
    EXPECT_EQ(Data.DataHead.OptionData.VfoScanFreq1, c.vfo1);
    EXPECT_EQ(Data.DataHead.OptionData.VfoScanFreq2, c.vfo2);
    EXPECT_EQ(Data.DataHead.OptionData.VfoScanFreq3, c.vfo3);
    EXPECT_EQ(Data.DataHead.Band, c.mode);
    EXPECT_EQ(FileData.DataHead.Band, c.mode);
  }
}

TEST_F(NewCodeplug, NamesTheDataAndClearsTheClipboardFlags) {
  // The flags, IsNewFile and CurFileName are first given values other than the expected ones, so a
  // pass shows that InitAllData wrote them.
  Mod_Batch::ListClipboardFlags.fill(-1);
  ModPreFile::IsNewFile = 0;
  ModPreFile::CurFileName = "/somewhere/old.rdt";
  ModInitData::InitAllData();
  for (int16_t f : Mod_Batch::ListClipboardFlags) EXPECT_EQ(f, 0);
  EXPECT_EQ(ModPreFile::IsNewFile, -1);
  EXPECT_EQ(ModPreFile::CurFileName, "new.rdt");
  EXPECT_EQ(RTrimNul(Data.DataHead.Model), "R440MB");
  EXPECT_TRUE(IsText(Data.DataHead.Model, "R440MB"));
  EXPECT_EQ(RTrimNul(Data.DataHead.Version), "V110");
}

// ---- live data and file image -------------------------------------------------------------

TEST_F(NewCodeplug, FileImageEqualsTheLiveData) {
  ModInitData::InitAllData();
  EXPECT_TRUE(Data == FileData);
  // The comparison sees a change in the last database entry.
  Data.RX_Contacts[499999].MyFriend = 1;
  EXPECT_FALSE(Data == FileData);
  Data.RX_Contacts[499999].MyFriend = 0;
  EXPECT_TRUE(Data == FileData);
}

TEST_F(NewCodeplug, CopyToFileImageAndBackLeavesTheLiveDataEqual) {
  ModInitData::InitAllData();
  // The changes are spread over channels, database, an opaque list body and settings, so a copy
  // that skips one of them is noticed. They also make Data differ from FileData, which still holds
  // the plain defaults.
  Data.CHs[20].Valid = 1;
  Data.CHs[20].RX_Fre = 145.5;
  Data.RX_Contacts[123456].Valid = 1;
  Data.List52Ext[49999].Bytes.Count = 3;
  Data.AprsData.AltitudeUnit = 1;

  using Holder = std::unique_ptr<CodeplugData, decltype(&std::free)>;
  // The snapshot is far too large for the stack. Memory from calloc has to be released with free,
  // hence the custom deleter in place of delete.
  Holder before(static_cast<CodeplugData*>(std::calloc(1, sizeof(CodeplugData))), &std::free);
  ASSERT_NE(before, nullptr);
  *before = Data;

  // GetCurAllData copies the live set into the file image, and SetCurAllData below copies it back.
  ModPreFile::GetCurAllData();
  EXPECT_TRUE(Data == FileData);
  // With the live set wiped, the values compared below can come only from the file image.
  ClearCodeplugData(Data);
  ModPreFile::SetCurAllData();
  EXPECT_TRUE(Data == *before);
  EXPECT_TRUE(Data == FileData);
  // Loading the set back must leave the model and band mode in ModMain matching the codeplug.
  EXPECT_EQ(ModMain::CurModel, "R440MB");
  EXPECT_EQ(ModMain::BandType, 0);
}

}  // namespace
