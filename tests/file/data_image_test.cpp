// The V1050 data image: the bytes of each section for small fixtures, the round trip, the
// agreement with an independently written image of every data version, and the refusals of
// damaged images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "file/change_test.h"
#include "file/data_image.h"
#include "file/version_defaults.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "model/software_edition.h"
#include "support/scripted_ui.h"
#include "support/full_codeplug.h"
#include "support/version_fixture.h"

using namespace Mod_FileVersion;
using TestSupport::SetText;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Image(CodeplugData& d, uint8_t flag = 0, std::vector<std::string>* warnings = nullptr) {
  Mod_FileVersionFun::StreamWriter w;
  WriteImage(w, d, flag, warnings);
  return w.Take();
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes Str(std::string_view s) { return Bytes(s.begin(), s.end()); }

std::string Hex(const Bytes& b, std::size_t from, std::size_t n) {
  std::string s;
  char buf[4];
  for (std::size_t i = from; i < b.size() && i < from + n; ++i) {
    std::snprintf(buf, sizeof buf, "%02X ", b[i]);
    s += buf;
  }
  return s;
}

// A set with nothing in use and the sparse tables at their defaults: every list empty.
// (Filled with zeros rather than given back to the system, so that the many images of one
// test do not fault the whole set in again each time.)
void EmptySet(CodeplugData& d) {
  std::memset(static_cast<void*>(&d), 0, sizeof d);
  Mod_FileVesionDefault::SetOneKeysDefault(d);
  Mod_FileVesionDefault::SetEMG_CodesDefault(d);
  SetText(d.DataHead.Model, "R440MB");
  SetText(d.DataHead.Version, "V110");
}

class DataImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ModMain::InitModelIdentity();
    ModTestData::SoftCountry.clear();
    EmptySet(FileData);
    ui_.Clear();
  }
  UI::ScriptedUI ui_;
};

// A channel with a distinct value in every stored field.
void FillChannel(ChannelData& c) {
  c.Valid = 1;
  c.RX_Fre = 145.525;
  c.Dup = 1;
  c.Offset_Fre = 0.6;
  c.Type = 1, c.Power = 2, c.WN = 1, c.Invert = 0, c.OVIE = 1, c.OacsuSet = 0, c.TalkAround = 1;
  c.Dec_Type = 2, c.Dec_CTCSS = 7, c.Dec_DCS = 0x213, c.Enc_Type = 1, c.Enc_CTCSS = 12, c.Enc_DCS = 23;
  c.Define_CTCSS = 1000;
  c.Call_ID = 0x2345;
  c.Own_ID = 3, c.Ptt_ID = 1, c.RepLock = 0, c.SQLCON = 4, c.ScanList = 255, c.GroupID = 9, c.RPGA = 0;
  c.RPGRCODE_2T = 5, c.RPGRCODE_5T = 6, c.DTMFCode = 7, c.CC = 12, c.Slot = 1, c.TDMA = 1, c.TRUNK = 0;
  c.BS_Mode = 1, c.EMG_Key = 2, c.Alone = 1, c.Reserved_EMG_Code = 99, c.EMG_Kind = 1;
  SetText(c.Name, "ABCDEFGHIJKLMNOP");   // exactly 16: no end byte
  c.Call_ID_Index = 77;
  c.GroupID_Index = 88;
  c.R2ToneDecGroup = 16;
  c.link_measure = 1, c.simplex = 0, c.AprsUpDate = 3, c.DigiAprsUpDate = 1, c.AprsUpKind = 1;
  c.DigiAprsUpNum = 6;
  c.Offset_Fre_Ex = -2;
  uint8_t v = 7;
  for (uint8_t* f : {&c.CurRoamZone, &c.Response, &c.DisturE, &c.DisturFreq, &c.closure, &c.dup_call, &c.tx_int,
                     &c.roam_forbid, &c.set_tdma_item_en, &c.NormalEmgCode, &c.mul_emg, &c.random_emg, &c.msg_rec,
                     &c.DataAckDisable, &c.R5ToneBot, &c.R5ToneEot, &c.AutoScan, &c.TxTalkAliasEn, &c.ExtFlag1,
                     &c.ExtFlag2, &c.AprsReportFreq})
    *f = v++;
  // The settings the radio keeps in one or two bits.
  c.Response = 1, c.closure = 1, c.dup_call = 0, c.tx_int = 3, c.roam_forbid = 1, c.mul_emg = 1, c.random_emg = 0;
  c.msg_rec = 1, c.DataAckDisable = 0, c.AutoScan = 1, c.TxTalkAliasEn = 0, c.ExtFlag1 = 1, c.ExtFlag2 = 0;
}

const Bytes kChannelEntry = Cat({
    {0xB4, 0x0D, 0xDE, 0x00, 0x01, 0x60, 0xEA, 0x00, 0x00},              // RX_Fre, Dup, Offset_Fre
    {0x01, 0x02, 0x01, 0x00, 0x01, 0x00, 0x01, 0x02, 0x07},              // Type .. Dec_CTCSS
    {0x13, 0x02, 0x01, 0x0C, 0x17, 0x00, 0xE8, 0x03, 0x45, 0x23},        // DCS, Enc, Define, Call_ID
    {0x03, 0x01, 0x00, 0x04, 0xFF, 0x09, 0x00, 0x05, 0x06, 0x07, 0x0C, 0x01, 0x01, 0x00, 0x01, 0x02, 0x01, 0x01},
    Str("ABCDEFGHIJKLMNOP"),
    {0x10, 0x01, 0x00, 0x03, 0x01, 0x01, 0x06, 0xFE, 0xFF},              // R2ToneDecGroup .. Offset_Fre_Ex
    {0x07, 0x01, 0x09, 0x0A, 0x01, 0x00, 0x03, 0x01, 0x0F, 0x10, 0x01, 0x00, 0x01},
    {0x00, 0x15, 0x16, 0x01, 0x00, 0x01, 0x00, 0x1B},
});

struct InsertCase {
  const char* name;
  std::function<void(CodeplugData&)> mutate;
  std::size_t replaced;     // bytes of the base image that the change replaces (its count)
  Bytes expected;           // what stands in their place
  uint8_t flag = 0;
};

}  // namespace

TEST_F(DataImageTest, ChannelEntryIsSeventyEightBytesPlusItsName) {
  EXPECT_EQ(kChannelEntry.size(), 78u - 2u + 16u);
}

// Each change to the empty set must change the image by exactly the section bytes it adds.
TEST_F(DataImageTest, SectionBytesOfSmallFixtures) {
  const InsertCase cases[] = {
      {"VFO B only", [](CodeplugData& d) { FillChannel(d.CHs[4001]); }, 2, Cat({{0x01, 0x00, 0xA1, 0x0F}, kChannelEntry})},
      {"zone with hide flag",
       [](CodeplugData& d) {
         Zone& z = d.Zones[2];
         z.Valid = 1, z.CH_Count = 3, z.CH_Index[0] = 5, z.CH_Index[1] = 4001, z.CH_Index[2] = 0;
         z.CurWorkCH = 5, z.CurWorkCH_Sub = 4001, z.ZoneHide = 1;
         SetText(z.ZoneName, "Z1");
       },
       1, {0x01, 0x02, 0x03, 0x05, 0x00, 0xA1, 0x0F, 0x00, 0x00, 0x05, 0x00, 0xA1, 0x0F, 'Z', '1', 0x00, 0x01}},
      {"scan list",
       [](CodeplugData& d) {
         ScanList& s = d.Scans[1];
         s.Valid = 1;
         SetText(s.Name, "S");
         s.Scn_Mode = 1, s.Scn_PriorityCh = 2, s.Scn_PriorityCH1 = 3, s.Scn_PriorityCH2 = 258, s.Scn_RevertCh = 4;
         s.Scn_LookBackTimeA = 20, s.Scn_LookBackTimeB = 30, s.Scn_DropoutDelay = 31, s.Scn_DwellTime = 31;
         s.Scn_Ext1 = 7, s.Scn_Ext2 = 8, s.Scn_Ext3 = 9, s.CH_Count = 2;
         s.Zone_Index[0] = 1, s.CH_Index[0] = 10, s.Zone_Index[1] = 0, s.CH_Index[1] = 300;
       },
       1, {0x01, 0x01, 'S',  0x00, 0x01, 0x02, 0x03, 0x00, 0x02, 0x01, 0x04, 0x14, 0x1E, 0x1F, 0x1F,
           0x07, 0x08, 0x09, 0x02, 0x01, 0x0A, 0x00, 0x00, 0x2C, 0x01}},
      {"address book entry",
       [](CodeplugData& d) {
         d.CBs[0].Valid = 1, d.CBs[0].Num = 3;
         SetText(d.CBs[0].CallID, "123");
         SetText(d.CBs[0].CBName, "Bob");
       },
       1, {0x01, 0x00, 0x03, '1', '2', '3', 'B', 'o', 'b', 0x00}},
      {"address book entry without digits",
       [](CodeplugData& d) {
         d.CBs[127].Valid = 1, d.CBs[127].Num = 0;
         SetText(d.CBs[127].CallID, "");
         SetText(d.CBs[127].CBName, "X");
       },
       1, {0x01, 0x7F, 0x00, 0x00, 'X', 0x00}},
      {"contact field by field",
       [](CodeplugData& d) {
         Contact& c = d.Contacts[9999];
         c.Valid = 1, c.Call_Type = 1, c.Code = 9, c.Ring = 1;
         SetText(c.Name, "N");
         SetText(c.CallSign, "CS");
       },
       2, {0x01, 0x00, 0x0F, 0x27, 0x01, 0x09, 0x00, 0x00, 0x00, 0x01, 'N', 0x00, 0x00, 'C', 'S', 0x00, 0x00, 0x00, 0x00}},
      {"receive group list cut at its first empty member",
       [](CodeplugData& d) {
         GCall_List& g = d.GCalls[0];
         g.Valid = 1, g.G_Count = 5;
         SetText(g.G_Name, "G");
         const int32_t m[] = {7, 9, -1, 4, 2};
         for (int i = 0; i < 5; ++i) g.G_Call[static_cast<std::size_t>(i)] = m[i];
       },
       1, {0x01, 0x00, 'G', 0x00, 0x02, 0x07, 0x00, 0x09, 0x00}},
      {"basic encryption code",
       [](CodeplugData& d) { d.EMG_Codes[3] = {0xFFFF, 0}; }, 1, {0x01, 0x03, 0xFF, 0xFF, 0x00, 0x00}},
      {"auto-repeater offset",
       [](CodeplugData& d) {
         d.AutoRepFreqs[5] = 0.6;
         d.AutoRepFreqs[6] = 0.0009;   // below 0.001 MHz: not stored
       },
       1, {0x01, 0x05, 0x60, 0xEA, 0x00}},
      {"air-band channel and its text",
       [](CodeplugData& d) {
         AMData& a = d.AMs[100];
         a.Valid = 1, a.Scan = 1, a.RxFre = 118.1;
         SetText(a.Name, "TWR");
       },
       1, Cat({{0x01, 0x64, 0x01, 0xD0, 0x34, 0xB4, 0x00}, Str("TWR"), Bytes(13, 0)})},
      {"status message",
       [](CodeplugData& d) {
         d.DataHead.StatusInfoList[31].Valid = 1;
         SetText(d.DataHead.StatusInfoList[31].Content, "Hi");
       },
       1, {0x01, 0x1F, 'H', 'i', 0x00}},
      {"5-tone start code",
       [](CodeplugData& d) {
         Tone5Info& s = d.DataHead.Tone5SetData.Tone5InfoStart;
         s.ToneCount = 3, s.ToneSet = 1, s.ToneLong = 70;
         SetText(s.Tones, "123");
       },
       1, {0x03, '1', '2', '3', 0x00, 0x01, 0x46}},
      {"quick call", [](CodeplugData& d) { d.DataHead.QuickCallList[0] = {2, 300}; }, 1, {0x02, 0x2C, 0x01}},
      {"prefabricated message",
       [](CodeplugData& d) {
         d.PreSMSs[0].Valid = 1;
         SetText(d.PreSMSs[0].Context, "Msg");
       },
       1, {0x01, 0x00, 'M', 's', 'g', 0x00}},
      {"FM channel",
       [](CodeplugData& d) { d.FMs[100].Valid = 1, d.FMs[100].Scan = 1, d.FMs[100].RxFre = 98.5; }, 1,
       {0x01, 0x64, 0x01, 0x7A, 0x26}},
      {"roaming channel",
       [](CodeplugData& d) {
         Wander_Channel& w = d.WanderCHs[249];
         w.Valid = 1, w.RX_Freq = 144.0, w.TX_Freq = 146.0, w.CC = 3, w.Slot = 1;
         SetText(w.WCName, "W");
       },
       2, {0x01, 0x00, 0xF9, 0x00, 0x00, 0xBA, 0xDB, 0x00, 0x40, 0xC7, 0xDE, 0x00, 0x03, 0x01, 'W', 0x00}},
      {"roaming zone",
       [](CodeplugData& d) {
         RomaZone& z = d.RomaZones[63];
         z.Valid = 1, z.RomaCH_Count = 2, z.RomaCH_Index[0] = 5, z.RomaCH_Index[1] = 249;
         SetText(z.Name, "R");
       },
       2, {0x01, 0x00, 0x3F, 0x00, 'R', 0x00, 0x02, 0x05, 0xF9}},
      {"2-tone decode entry",
       [](CodeplugData& d) {
         Tone2_Decode& e = d.Tone2_Decodes[15];
         e.Valid = 1, e.FirstTone = 1000.5, e.SecondTone = 2000, e.Decode_ACK = 1;
         SetText(e.ToneShow, "T");
       },
       1, {0x01, 0x0F, 0x15, 0x27, 0x20, 0x4E, 0x01, 'T', 0x00}},
      {"5-tone decode code", [](CodeplugData& d) { d.DataHead.Tone5SetData.InfoCode[15].CodeType = 1; }, 1,
       {0x01, 0x10, 0x01, 0x00, 0x00, 0x00, 0x00}},
      {"one-touch key", [](CodeplugData& d) { d.DataHead.OneKeyList[23].Kind = 2; }, 1,
       {0x01, 0x17, 0x02, 0x0B, 0x01, 0x00, 0x00, 0x00, 0x00}},
      {"radio ID",
       [](CodeplugData& d) {
         d.Persons[249].Valid = 1, d.Persons[249].Code = 1234567;
         SetText(d.Persons[249].Name, "Me");
       },
       1, {0x01, 0xF9, 0x87, 0xD6, 0x12, 'M', 'e', 0x00}},
      {"DTMF code",
       [](CodeplugData& d) {
         d.DataHead.DTMFSetData.DTMFEncInfo[15].Length = 3;
         SetText(d.DataHead.DTMFSetData.DTMFEncInfo[15].Code, "123");
       },
       1, {0x01, 0x0F, 0x03, '1', '2', '3', 0x00}},
      {"2-tone code",
       [](CodeplugData& d) {
         tone2inf& e = d.DataHead.Tone2SetData.Inf[0];
         e.Valid = 1, e.FirstTone = 1000, e.SecondTone = 1500.5;
         SetText(e.ToneShow, "A");
       },
       1, {0x01, 0x01, 0x10, 0x27, 0x9D, 0x3A, 'A', 0x00}},
      {"5-tone encode ID",
       [](CodeplugData& d) {
         Tone5Info& e = d.DataHead.Tone5SetData.Info[99];
         e.Valid = 1, e.CodeType = 1, e.ToneSet = 2, e.ToneCount = 3, e.ToneLong = 70;
         SetText(e.Tones, "ABC");
         SetText(e.ToneShow, "X");
       },
       1, {0x01, 0x64, 0x01, 0x02, 0x03, 0x46, 'A', 'B', 'C', 0x00, 'X', 0x00}},
  };
  const Bytes base = Image(FileData);
  for (const InsertCase& c : cases) {
    EmptySet(FileData);
    c.mutate(FileData);
    const Bytes got = Image(FileData, c.flag);
    std::size_t o = 0;
    while (o < base.size() && o < got.size() && base[o] == got[o]) ++o;
    ASSERT_LT(o, base.size()) << c.name;
    Bytes want(base.begin(), base.begin() + static_cast<std::ptrdiff_t>(o));
    want.insert(want.end(), c.expected.begin(), c.expected.end());
    want.insert(want.end(), base.begin() + static_cast<std::ptrdiff_t>(o + c.replaced), base.end());
    EXPECT_EQ(got, want) << c.name << " at " << o << ": got " << Hex(got, o, c.expected.size() + 4);
  }
}

TEST_F(DataImageTest, HeaderAndFixedSectionsOfTheEmptySet) {
  const Bytes img = Image(FileData);
  ASSERT_GE(img.size(), 15u);
  EXPECT_EQ(Bytes(img.begin(), img.begin() + 15),
            Bytes({'R', '4', '4', '0', 'M', 'B', 0, 0, 0x00, 0x00, 'V', '1', '1', '0', 0x00}));
  // The last section: 32 fences of 12 bytes; the AES keys before it: 255 keys of 66 bytes.
  // With no AM channel the AM count (one byte) separates them.
  ASSERT_GT(img.size(), 32u * 12 + 1 + 255u * 66);
  EXPECT_EQ(img[img.size() - 32 * 12 - 1], 0x00);
}

TEST_F(DataImageTest, FenceRadiusIsCappedWithAWarning) {
  FileData.ZoneBars[31].BarDistance = 100000;
  FileData.ZoneBars[30].BarDistance = 65535;
  std::vector<std::string> warnings;
  const Bytes img = Image(FileData, 0, &warnings);
  EXPECT_EQ(img[img.size() - 2], 0xFF);
  EXPECT_EQ(img[img.size() - 1], 0xFF);
  EXPECT_EQ(img[img.size() - 14], 0xFF);
  EXPECT_EQ(img[img.size() - 13], 0xFF);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Zone fence 32"), std::string::npos);
  // The file image keeps what the user set.
  EXPECT_EQ(FileData.ZoneBars[31].BarDistance, 100000);
}

TEST_F(DataImageTest, MoreFriendsThanTheCountHoldsAreCappedWithAWarning) {
  for (std::size_t i = 0; i < 65537; ++i) {
    Contact& c = FileData.RX_Contacts[i * 7];
    c.ID = static_cast<int32_t>(i * 7 + 1), c.Valid = 1, c.Call_Type = 0, c.MyFriend = 1;
  }
  std::vector<std::string> warnings;
  const Bytes img = Image(FileData, 0, &warnings);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("65535"), std::string::npos);
  // Read back: the first 65,535 friends, the others ordinary contacts; the image stays sound.
  std::memset(static_cast<void*>(&Data), 0, sizeof Data);
  ReadImage(img, 1050, Data);
  EXPECT_EQ(Data.RX_Contacts[65534 * 7].MyFriend, 1);
  EXPECT_EQ(Data.RX_Contacts[65535 * 7].MyFriend, 0);
  EXPECT_EQ(Data.RX_Contacts[65535 * 7].Valid, 1);
}

// VFO scan limits are held in double precision: a 10 Hz step survives the file exactly.
TEST_F(DataImageTest, VfoScanLimitsKeepTenHertzSteps) {
  Option& o = FileData.DataHead.OptionData;
  o.VfoScanFreq0 = 430.12345;
  o.VfoScanFreq3 = 173.99999;
  const Bytes img = Image(FileData);
  const Bytes want0 = {0xF9, 0x50, 0x90, 0x02};   // 43,012,345
  EXPECT_NE(std::search(img.begin(), img.end(), want0.begin(), want0.end()), img.end());
  std::memset(static_cast<void*>(&Data), 0, sizeof Data);
  ReadImage(img, 1050, Data);
  EXPECT_EQ(Data.DataHead.OptionData.VfoScanFreq0, 430.12345);
  EXPECT_EQ(Data.DataHead.OptionData.VfoScanFreq3, 173.99999);
}

// A count kept as a byte decides whether its body follows by the byte written, so the stream
// stays in step with the reader whatever the 16-bit field holds.
TEST_F(DataImageTest, BodiesFollowOnlyANonZeroCountByte) {
  FileData.DataHead.QuickCallList[1] = {0, 77};
  FileData.DataHead.DTMFSetData.DTMFStun.Length = 0;
  SetText(FileData.DataHead.DTMFSetData.DTMFStun.Code, "123");
  FileData.DataHead.QuickCallList[2] = {3, 99};
  const Bytes img = Image(FileData);
  std::memset(static_cast<void*>(&Data), 0, sizeof Data);
  ASSERT_NO_THROW(ReadImage(img, 1050, Data));
  EXPECT_EQ(Data.DataHead.QuickCallList[1].Call_ID, 0);
  EXPECT_TRUE(ModShowFreFun::RTrimNul(Data.DataHead.DTMFSetData.DTMFStun.Code).empty());
  EXPECT_EQ(Data.DataHead.QuickCallList[2].Kind, 3);
  EXPECT_EQ(Data.DataHead.QuickCallList[2].Call_ID, 99);
}

TEST_F(DataImageTest, ValuesTheFormCannotHoldRefuseTheBuild) {
  struct Case {
    const char* name;
    std::function<void(CodeplugData&)> mutate;
    const char* where;
  } cases[] = {
      {"negative DCS code", [](CodeplugData& d) { FillChannel(d.CHs[9]), d.CHs[9].Dec_DCS = -1; }, "Channel 10"},
      {"negative frequency", [](CodeplugData& d) { FillChannel(d.CHs[0]), d.CHs[0].RX_Fre = -1; }, "Channel 1"},
      {"frequency beyond 32 bits", [](CodeplugData& d) { FillChannel(d.CHs[0]), d.CHs[0].RX_Fre = 50000.0; },
       "Channel 1"},
      {"zone with 251 members",
       [](CodeplugData& d) { d.Zones[4].Valid = 1, d.Zones[4].CH_Count = 251; }, "Zone 5"},
      // A one-byte field holds 0..255: a wider or negative value is never stored as another.
      {"quick call kind of 256", [](CodeplugData& d) { d.DataHead.QuickCallList[1] = {256, 77}; }, "Quick call 2: Kind"},
      {"DTMF code length of 512", [](CodeplugData& d) { d.DataHead.DTMFSetData.DTMFStun.Length = 512; },
       "DTMF code: Length"},
      {"negative scan list zone", [](CodeplugData& d) {
         d.Scans[1].Valid = 1, d.Scans[1].CH_Count = 1, d.Scans[1].Zone_Index[0] = -1;
       }, "Scan list 2: Zone_Index"},
      {"contact that cannot be packed",
       [](CodeplugData& d) { d.RX_Contacts[17].Valid = 1, d.RX_Contacts[17].Code = -5; }, "Digital contact database"},
      // The packed form keeps a code in 24 bits; the record holds more (up to eight digits).
      {"packed contact code beyond 24 bits",
       [](CodeplugData& d) { d.RX_Contacts[17].Valid = 1, d.RX_Contacts[17].Code = 0x1000000; },
       "Digital contact database entry 18: Code"},
  };
  for (const Case& c : cases) {
    EmptySet(FileData);
    c.mutate(FileData);
    Mod_FileVersionFun::StreamWriter w;
    try {
      WriteImage(w, FileData, 0, nullptr);
      ADD_FAILURE() << c.name << ": no refusal";
    } catch (const ImageError& e) {
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

TEST_F(DataImageTest, RoundTripOfANewCodeplug) {
  ModInitData::InitAllData();
  const Bytes first = Image(FileData);
  // Into a cleared set: every stored field comes back, so the image is written again alike.
  ClearCodeplugData(Data);
  EXPECT_EQ(ReadImage(first, 1050, Data), 0);
  EXPECT_EQ(Image(Data), first);
  // Into a copy, as an open reads into a file image that equals the live data: no change.
  Data = FileData;
  ReadImage(first, 1050, Data);
  EXPECT_TRUE(ModPreFile::SameForChangeTest(Data, FileData));
}

// Every list stores exactly its entries in use (Valid above 0; a negative Valid is free), and
// reading puts them, and only them, back in use.
TEST_F(DataImageTest, ListsStoreTheEntriesInUseOnly) {
  struct ListCase {
    const char* name;
    std::function<void(CodeplugData&)> use;          // two entries in use, one with a negative Valid
    std::function<std::vector<int>(const CodeplugData&)> valid;   // Valid of those three after reading
  };
  const auto v3 = [](int a, int b, int c) { return std::vector<int>{a, b, c}; };
  const ListCase cases[] = {
      {"5-tone encode IDs",
       [](CodeplugData& d) { auto& l = d.DataHead.Tone5SetData.Info; l[0].Valid = 1, l[99].Valid = 2, l[5].Valid = -1; },
       [&](const CodeplugData& d) { auto& l = d.DataHead.Tone5SetData.Info; return v3(l[0].Valid, l[99].Valid, l[5].Valid); }},
      {"2-tone codes",
       [](CodeplugData& d) { auto& l = d.DataHead.Tone2SetData.Inf; l[0].Valid = 1, l[23].Valid = 1, l[2].Valid = -1; },
       [&](const CodeplugData& d) { auto& l = d.DataHead.Tone2SetData.Inf; return v3(l[0].Valid, l[23].Valid, l[2].Valid); }},
      {"status messages",
       [](CodeplugData& d) { auto& l = d.DataHead.StatusInfoList; l[0].Valid = 1, l[31].Valid = 1, l[1].Valid = -1; },
       [&](const CodeplugData& d) { auto& l = d.DataHead.StatusInfoList; return v3(l[0].Valid, l[31].Valid, l[1].Valid); }},
      {"channels", [](CodeplugData& d) { d.CHs[0].Valid = 1, d.CHs[4001].Valid = 1, d.CHs[7].Valid = -1; },
       [&](const CodeplugData& d) { return v3(d.CHs[0].Valid, d.CHs[4001].Valid, d.CHs[7].Valid); }},
      {"radio IDs", [](CodeplugData& d) { d.Persons[0].Valid = 1, d.Persons[249].Valid = 1, d.Persons[3].Valid = -1; },
       [&](const CodeplugData& d) { return v3(d.Persons[0].Valid, d.Persons[249].Valid, d.Persons[3].Valid); }},
      {"zones", [](CodeplugData& d) { d.Zones[0].Valid = 1, d.Zones[249].Valid = 1, d.Zones[3].Valid = -1; },
       [&](const CodeplugData& d) { return v3(d.Zones[0].Valid, d.Zones[249].Valid, d.Zones[3].Valid); }},
      {"scan lists", [](CodeplugData& d) { d.Scans[0].Valid = 1, d.Scans[249].Valid = 1, d.Scans[3].Valid = -1; },
       [&](const CodeplugData& d) { return v3(d.Scans[0].Valid, d.Scans[249].Valid, d.Scans[3].Valid); }},
      {"address book", [](CodeplugData& d) { d.CBs[0].Valid = 1, d.CBs[127].Valid = 1, d.CBs[3].Valid = -1; },
       [&](const CodeplugData& d) { return v3(d.CBs[0].Valid, d.CBs[127].Valid, d.CBs[3].Valid); }},
      {"contacts", [](CodeplugData& d) { d.Contacts[0].Valid = 1, d.Contacts[9999].Valid = 1, d.Contacts[3].Valid = -1; },
       [&](const CodeplugData& d) { return v3(d.Contacts[0].Valid, d.Contacts[9999].Valid, d.Contacts[3].Valid); }},
      {"messages", [](CodeplugData& d) { d.PreSMSs[0].Valid = 1, d.PreSMSs[99].Valid = 1, d.PreSMSs[3].Valid = -1; },
       [&](const CodeplugData& d) { return v3(d.PreSMSs[0].Valid, d.PreSMSs[99].Valid, d.PreSMSs[3].Valid); }},
      {"FM channels", [](CodeplugData& d) { d.FMs[0].Valid = 1, d.FMs[100].Valid = 1, d.FMs[3].Valid = -1; },
       [&](const CodeplugData& d) { return v3(d.FMs[0].Valid, d.FMs[100].Valid, d.FMs[3].Valid); }},
      {"2-tone decode codes",
       [](CodeplugData& d) { d.Tone2_Decodes[0].Valid = 1, d.Tone2_Decodes[15].Valid = 1, d.Tone2_Decodes[3].Valid = -1; },
       [&](const CodeplugData& d) { return v3(d.Tone2_Decodes[0].Valid, d.Tone2_Decodes[15].Valid, d.Tone2_Decodes[3].Valid); }},
      {"roaming channels",
       [](CodeplugData& d) { d.WanderCHs[0].Valid = 1, d.WanderCHs[249].Valid = 1, d.WanderCHs[3].Valid = -1; },
       [&](const CodeplugData& d) { return v3(d.WanderCHs[0].Valid, d.WanderCHs[249].Valid, d.WanderCHs[3].Valid); }},
      {"roaming zones",
       [](CodeplugData& d) { d.RomaZones[0].Valid = 1, d.RomaZones[63].Valid = 1, d.RomaZones[3].Valid = -1; },
       [&](const CodeplugData& d) { return v3(d.RomaZones[0].Valid, d.RomaZones[63].Valid, d.RomaZones[3].Valid); }},
      {"AM channels", [](CodeplugData& d) { d.AMs[0].Valid = 1, d.AMs[100].Valid = 1, d.AMs[3].Valid = -1; },
       [&](const CodeplugData& d) { return v3(d.AMs[0].Valid, d.AMs[100].Valid, d.AMs[3].Valid); }},
  };
  const Bytes empty = Image(FileData);
  for (const ListCase& c : cases) {
    EmptySet(FileData);
    c.use(FileData);
    const Bytes img = Image(FileData);
    EXPECT_NE(img, empty) << c.name;
    ClearCodeplugData(Data);
    ASSERT_NO_THROW(ReadImage(img, 1050, Data)) << c.name;
    EXPECT_EQ(c.valid(Data), v3(1, 1, 0)) << c.name;
  }
}

// DTMF codes are in use by their length: a code with a negative length is not stored.
TEST_F(DataImageTest, DtmfCodesAreStoredByTheirLength) {
  auto& codes = FileData.DataHead.DTMFSetData.DTMFEncInfo;
  codes[0].Length = 3, codes[15].Length = 16, codes[4].Length = -2;
  SetText(codes[0].Code, "123");
  ClearCodeplugData(Data);
  ReadImage(Image(FileData), 1050, Data);
  const auto& back = Data.DataHead.DTMFSetData.DTMFEncInfo;
  EXPECT_EQ(back[0].Length, 3);
  EXPECT_EQ(back[15].Length, 16);
  EXPECT_EQ(back[4].Length, 0);
}

// The radio's DTMF encoder takes as many hexadecimal digits as a code's length names and a
// decimal ID of its own: a file holding other ones has them emptied on reading, each noted.
TEST_F(DataImageTest, DtmfCodesAndIdTheRadioRefusesAreEmptiedOnReading) {
  DTMFData& dt = FileData.DataHead.DTMFSetData;
  auto code = [](DTMFCode& c, int16_t length, const char* digits) {
    c.Length = length;
    SetText(c.Code, digits);
  };
  code(dt.DTMFEncInfo[2], 5, "12");   // fewer digits than its length
  code(dt.DTMFEncInfo[3], 2, "1G");   // not hexadecimal
  code(dt.DTMFEncInfo[4], 2, "AF");
  code(dt.DTMFKill, 4, "9");
  SetText(dt.DTMFID, "1A3");
  const Bytes img = Image(FileData);   // stored as they are
  ClearCodeplugData(Data);
  Mod_FileVersionFun::OutOfRange found;
  ReadImage(img, 1050, Data);
  const DTMFData& back = Data.DataHead.DTMFSetData;
  for (const DTMFCode* c : {&back.DTMFEncInfo[2], &back.DTMFEncInfo[3], &back.DTMFKill}) {
    EXPECT_EQ(c->Length, 0);
    EXPECT_TRUE(ModShowFreFun::RTrimNulView(c->Code.raw()).empty());
  }
  EXPECT_EQ(back.DTMFEncInfo[4].Length, 2);
  EXPECT_TRUE(ModShowFreFun::RTrimNulView(back.DTMFID.raw()).empty());
  EXPECT_EQ(found.Count(), 7u);   // length and digits of three codes, and the ID
  const std::string message = found.Message();
  EXPECT_NE(message.find("DTMF code 3: Length"), std::string::npos) << message;
}

// The writer normalises the receive group lists first: a list whose first member is empty is
// free and not stored.
TEST_F(DataImageTest, GroupListsAreNormalisedBeforeTheyAreStored) {
  GCall_List& a = FileData.GCalls[0];
  a.Valid = 1, a.G_Count = 2;
  a.G_Call.fill(-1);
  a.G_Call[0] = 4, a.G_Call[1] = 5;
  GCall_List& b = FileData.GCalls[10];
  b.Valid = 1, b.G_Count = 3;
  b.G_Call.fill(-1);
  const Bytes img = Image(FileData);
  EXPECT_EQ(b.Valid, 0);
  EXPECT_EQ(a.G_Count, 2);
  ClearCodeplugData(Data);
  ReadImage(img, 1050, Data);
  EXPECT_EQ(Data.GCalls[0].Valid, 1);
  EXPECT_EQ(Data.GCalls[0].G_Count, 2);
  EXPECT_EQ(Data.GCalls[0].G_Call[1], 5);
  EXPECT_EQ(Data.GCalls[10].Valid, 0);
}

TEST_F(DataImageTest, PackedContactListRoundTrip) {
  ModInitData::InitAllData();
  for (int i : {0, 17, 9999}) {
    Contact& c = FileData.Contacts[static_cast<std::size_t>(i)];
    c.Valid = 1, c.Code = 1000 + i, c.Call_Type = 1, c.Ring = 2;
    SetText(c.Name, "Name " + std::to_string(i));
    SetText(c.Country, "Country");
  }
  const Bytes img = Image(FileData, 1);
  EXPECT_EQ(img[14], 1);
  Data = FileData;
  for (Contact& c : Data.Contacts) c.Valid = 1, c.Code = 0;
  EXPECT_EQ(ReadImage(img, 1050, Data), 1);
  for (int i : {0, 17, 9999}) {
    const Contact& c = Data.Contacts[static_cast<std::size_t>(i)];
    EXPECT_EQ(c.Valid, 1);
    EXPECT_EQ(c.ID, i + 1);
    EXPECT_EQ(c.Code, 1000 + i);
    EXPECT_EQ(c.Ring, 2);
  }
  EXPECT_EQ(Data.Contacts[18].Valid, 0);
  EXPECT_EQ(Data.Contacts[18].Code, 19);
  EXPECT_TRUE(ModPreFile::SameForChangeTest(Data, FileData));
  EXPECT_EQ(Image(Data, 1), img);
}

// The full-size codeplug: the image agrees byte for byte with an image written apart from the
// program's writer, reads back equal, and writes again the same.
TEST_F(DataImageTest, FullCodeplugAgreesWithAnIndependentWriterAndRoundTrips) {
  TestSupport::MakeFullCodeplug(FileData);
  for (GCall_List& g : FileData.GCalls) Mod_FileVesionDefault::CheckGCallMemberCount(g);
  FileData.RX_Contacts[123].MyFriend = 1;
  FileData.RX_Contacts[123].Call_Type = 0;
  const Bytes img = Image(FileData);
  const std::vector<uint8_t> fixture = VersionFixture::WriteImage(FileData, 1050, false);
  ASSERT_EQ(img.size(), fixture.size());
  EXPECT_TRUE(img == fixture);
  ClearCodeplugData(Data);
  ReadImage(img, 1050, Data);
  EXPECT_EQ(Data.RX_Contacts[123].MyFriend, 1);
  EXPECT_TRUE(Image(Data) == img);
  Data = FileData;
  ReadImage(img, 1050, Data);
  EXPECT_TRUE(ModPreFile::SameForChangeTest(Data, FileData));
}

// Images of data versions on both sides of the changes checked here, written apart from the
// program, read without an error and give the fields each version carries.
TEST_F(DataImageTest, ReadsEveryDataVersion) {
  ModInitData::InitAllData();
  CodeplugData& s = FileData;
  FillChannel(s.CHs[3]);
  s.AMs[2].Valid = 1, s.AMs[2].RxFre = 120.5;
  SetText(s.AMs[2].Name, "AM");
  s.ZoneBars[20].BarZone = 4, s.ZoneBars[20].BarDistance = 500;
  s.EMG_Code32s[1].key_id = 9;
  SetText(s.EMG_Code32s[1].EMG_Key, "0123456789ABCDEF0123456789ABCDEF0123");
  s.OptionalExData.ExOpt38 = 5;
  s.Zones[0].Valid = 1;
  s.Zones[0].ZoneHide = 1;
  // The first version, and the versions on both sides of each change that this test checks.
  for (int v : {1000, 1004, 1005, 1011, 1012, 1020, 1021, 1027, 1028, 1031, 1032, 1040, 1041, 1042, 1043, 1044,
                1045, 1049, 1050}) {
    const std::vector<uint8_t> img = VersionFixture::WriteImage(s, v, v % 2 == 0);
    ASSERT_NO_THROW(ReadImage(img, v, Data)) << v;
    const ChannelData& c = Data.CHs[3];
    EXPECT_EQ(c.Valid, 1) << v;
    EXPECT_EQ(c.msg_rec, v >= 1021 ? s.CHs[3].msg_rec : 0) << v;
    EXPECT_EQ(c.AprsReportFreq, v >= 1043 ? s.CHs[3].AprsReportFreq : 0) << v;
    EXPECT_EQ(Data.AMs[2].Valid, v >= 1028 ? 1 : 0) << v;
    if (v >= 1028) {
      EXPECT_DOUBLE_EQ(Data.AMs[2].RxFre, 120.5) << v;
    }
    EXPECT_EQ(Data.ZoneBars[20].BarZone, v >= 1045 ? 4 : 255) << v;
    EXPECT_EQ(Data.EMG_Code32s[1].key_id, v >= 1005 ? 9 : 0) << v;
    EXPECT_EQ(Data.EMG_Code32s[1].EMG_Key[33], v >= 1012 ? u'1' : u' ') << v;
    EXPECT_EQ(Data.OptionalExData.ExOpt38, v >= 1050 ? 5 : 0) << v;
    EXPECT_EQ(Data.Zones[0].ZoneHide, v >= 1041 ? 1 : 0) << v;
  }
}

TEST_F(DataImageTest, DamagedImagesAreRefusedWithoutReadingOutside) {
  ModInitData::InitAllData();
  FillChannel(FileData.CHs[0]);
  FileData.RX_Contacts[5].Valid = 1;
  SetText(FileData.RX_Contacts[5].Name, "Someone");
  const Bytes img = Image(FileData);

  // One byte too many after the last section.
  Bytes longer = img;
  longer.push_back(0);
  EXPECT_THROW(ReadImage(longer, 1050, Data), ImageError);

  // Cut anywhere: always a refusal (ASan reports any read outside).
  for (std::size_t cut = 0; cut < img.size(); cut += (cut < 400 ? 1 : 331)) {
    std::vector<uint8_t> part(img.begin(), img.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_ANY_THROW(ReadImage(part, 1050, Data)) << cut;
  }
}

TEST_F(DataImageTest, CountsAndIndicesBeyondTheirArraysAreRefused) {
  // Locate sections in images of single-entry fixtures by the bytes a change adds.
  auto imageWith = [](const std::function<void(CodeplugData&)>& f) {
    EmptySet(FileData);
    f(FileData);
    return Image(FileData);
  };
  const Bytes base = imageWith([](CodeplugData&) {});
  auto firstDiff = [&](const Bytes& b) {
    std::size_t o = 0;
    while (base[o] == b[o]) ++o;
    return o;
  };
  struct Case {
    const char* name;
    std::function<void(CodeplugData&)> fixture;
    std::size_t offset;   // from the first changed byte
    std::vector<uint8_t> patch;
  } cases[] = {
      {"channel index 4002", [](CodeplugData& d) { FillChannel(d.CHs[0]); }, 2, {0xA2, 0x0F}},
      {"channel count 4003", [](CodeplugData& d) { FillChannel(d.CHs[0]); }, 0, {0xA3, 0x0F}},
      {"zone members 251",
       [](CodeplugData& d) { d.Zones[0].Valid = 1, d.Zones[0].CH_Count = 1, d.Zones[0].CH_Index[0] = 0; }, 2, {251}},
      {"scan members 51",
       [](CodeplugData& d) { d.Scans[0].Valid = 1, d.Scans[0].CH_Count = 0; }, 17, {51}},
      {"group list members 65",
       [](CodeplugData& d) {
         d.GCalls[0].Valid = 1, d.GCalls[0].G_Count = 1, d.GCalls[0].G_Call[0] = 1;
         SetText(d.GCalls[0].G_Name, "");
       },
       3, {65}},
      {"roaming zone members 65", [](CodeplugData& d) { d.RomaZones[0].Valid = 1, d.RomaZones[0].RomaCH_Count = 0; },
       5, {65}},
      {"radio ID index 250", [](CodeplugData& d) { d.Persons[0].Valid = 1; }, 1, {250}},
      {"5-tone decode index 0", [](CodeplugData& d) { d.DataHead.Tone5SetData.InfoCode[0].CodeType = 1; }, 1, {0}},
      {"status message index 32", [](CodeplugData& d) { d.DataHead.StatusInfoList[0].Valid = 1; }, 1, {32}},
      {"FM index 101", [](CodeplugData& d) { d.FMs[0].Valid = 1; }, 1, {101}},
      {"packed database longer than the image",
       [](CodeplugData& d) { d.RX_Contacts[0].Valid = 1, d.RX_Contacts[0].ID = 1; }, 0, {0xFF, 0xFF, 0xFF, 0x7F}},
      {"packed database length negative",
       [](CodeplugData& d) { d.RX_Contacts[0].Valid = 1, d.RX_Contacts[0].ID = 1; }, 0, {0x00, 0x00, 0x00, 0x80}},
      {"packed contact ID beyond the list",
       [](CodeplugData& d) { d.RX_Contacts[0].Valid = 1, d.RX_Contacts[0].ID = 1; }, 4 + 3, {0x21, 0xA1, 0x07}},
  };
  for (const Case& c : cases) {
    Bytes img = imageWith(c.fixture);
    const std::size_t o = firstDiff(img) + c.offset;
    ASSERT_LE(o + c.patch.size(), img.size()) << c.name;
    for (std::size_t i = 0; i < c.patch.size(); ++i) img[o + i] = c.patch[i];
    EXPECT_THROW(ReadImage(img, 1050, Data), std::runtime_error) << c.name;
  }
}

TEST_F(DataImageTest, PackedTextWithoutItsEndIsRefused) {
  ModInitData::InitAllData();
  FileData.RX_Contacts[0].Valid = 1;
  SetText(FileData.RX_Contacts[0].Name, "A");
  Bytes img = Image(FileData);
  // The packed area holds one record of 13 bytes and the spare byte; make the rest of the
  // image all ones from the first text on, so no text ends before the image does.
  // Find the area: its length field (4 bytes, 14) precedes the record's header.
  std::size_t at = 0;
  for (; at + 10 < img.size(); ++at)
    if (img[at] == 14 && img[at + 1] == 0 && img[at + 2] == 0 && img[at + 3] == 0 && img[at + 4 + 3] == 1 &&
        img[at + 4 + 4] == 0)
      break;
  ASSERT_LT(at + 10, img.size());
  for (std::size_t i = at + 4 + 6; i < img.size(); ++i) img[i] = 0xFF;
  EXPECT_ANY_THROW(ReadImage(img, 1050, Data));
}

TEST_F(DataImageTest, OlderVersionsSetTheAprsFlagAside) {
  ModInitData::InitAllData();
  FileData.AprsData.reserved1[0] = 7;
  FileData.AprsData.DigiAprsList[3].ID = 5;
  for (int v : {1030, 1031}) {
    const std::vector<uint8_t> img = VersionFixture::WriteImage(FileData, v, false);
    ClearCodeplugData(Data);
    ReadImage(img, v, Data);
    EXPECT_EQ(Data.AprsData.reserved1[0], v >= 1031 ? 7 : 0) << v;
    EXPECT_EQ(Data.AprsData.DigiAprsList[3].ID, 5) << v;
  }
}

// An altitude beyond the radio's 16 bits is brought down to the highest it holds, and the
// warning names the APRS settings even after the roaming lists have named their entries.
TEST_F(DataImageTest, AnAltitudeBeyondSixteenBitsIsClampedAndNamed) {
  ModInitData::InitAllData();
  FileData.RomaZones[0].Valid = 1;
  SetText(FileData.RomaZones[0].Name, "Zone A");
  FileData.WanderCHs[0].Valid = 1;
  FileData.WanderCHs[0].RX_Freq = FileData.WanderCHs[0].TX_Freq = 145.5;
  for (const int32_t altitude : {70000, -3}) {
    FileData.AprsData.Altitude = altitude;
    const std::vector<uint8_t> img = VersionFixture::WriteImage(FileData, 1050, false);
    ClearCodeplugData(Data);
    Mod_FileVersionFun::OutOfRange found;
    ASSERT_NO_THROW(ReadImage(img, 1050, Data)) << altitude;
    const int32_t expected = altitude < 0 ? 0 : 65535;
    EXPECT_EQ(Data.AprsData.Altitude, expected) << altitude;
    ASSERT_EQ(found.Count(), 1u) << altitude;
    EXPECT_EQ(found.Described().front(), "APRS settings: Altitude, set to " + std::to_string(expected));
    EXPECT_NE(found.Message().find("APRS settings: Altitude"), std::string::npos) << found.Message();
    // The file image gets back what the file held, so the correction is an unsaved change.
    found.RestoreReadValues();
    EXPECT_EQ(Data.AprsData.Altitude, altitude);
  }
  // Within the range nothing is said.
  FileData.AprsData.Altitude = 65535;
  const std::vector<uint8_t> img = VersionFixture::WriteImage(FileData, 1050, false);
  Mod_FileVersionFun::OutOfRange found;
  ReadImage(img, 1050, Data);
  EXPECT_EQ(found.Count(), 0u);
  EXPECT_EQ(Data.AprsData.Altitude, 65535);
}

// What no file keeps of a set (the bodies of codes left empty) must not outlive an open: the set read equals the one read into a new codeplug, whatever the
// set held before.
TEST_F(DataImageTest, AnOpenCarriesNothingOverFromTheSetBefore) {
  ModInitData::InitAllData();
  // The file's codes that have no body.
  FileData.DataHead.Tone5SetData.Tone5InfoStart.ToneCount = 0;
  FileData.DataHead.Tone5SetData.Tone5InfoEnd.ToneCount = 0;
  FileData.DataHead.DTMFSetData.DTMFKill.Length = 0;
  FileData.DataHead.QuickCallList[3] = {0, 0};
  const Bytes img = Image(FileData);
  ClearCodeplugData(Data);
  ModInitData::InitAllData();
  ReadImage(img, 1050, Data);
  const CodeplugSnapshot fresh(Data);
  struct Case {
    const char* name;
    std::function<void(CodeplugData&)> leave;
  } cases[] = {
      {"5-tone start code without digits",
       [](CodeplugData& d) {
         Tone5Info& s = d.DataHead.Tone5SetData.Tone5InfoStart;
         s.ToneCount = 0, s.ToneSet = 2, s.ToneLong = 90;
         SetText(s.Tones, "12345");
       }},
      {"5-tone end code without digits",
       [](CodeplugData& d) {
         Tone5Info& s = d.DataHead.Tone5SetData.Tone5InfoEnd;
         s.ToneCount = 0;
         SetText(s.Tones, "ABC");
       }},
      {"DTMF kill code of length 0",
       [](CodeplugData& d) {
         d.DataHead.DTMFSetData.DTMFKill.Length = 0;
         SetText(d.DataHead.DTMFSetData.DTMFKill.Code, "99");
       }},
      {"quick call of kind 0", [](CodeplugData& d) { d.DataHead.QuickCallList[3] = {0, 55}; }},
  };
  for (const Case& c : cases) {
    Data = fresh.data();
    c.leave(Data);
    ReadImage(img, 1050, Data);
    EXPECT_TRUE(ModPreFile::SameForChangeTest(Data, fresh.data())) << c.name;
    EXPECT_EQ(Data.DataHead.QuickCallList[3].Call_ID, 0) << c.name;
    EXPECT_EQ(Data.DataHead.Tone5SetData.Tone5InfoStart.ToneSet, 0) << c.name;
  }
}

// A receive group list without members and an auto-repeater offset below the smallest in use
// are never saved: they read as what a reopen of the saved file gives.
TEST_F(DataImageTest, WhatASaveDropsReadsAsTheReopenGivesIt) {
  ModInitData::InitAllData();
  FileData.GCalls[6].Valid = 1;
  FileData.GCalls[6].G_Count = 0;
  SetText(FileData.GCalls[6].G_Name, "Nobody");
  FileData.GCalls[7].Valid = 1;
  FileData.GCalls[7].G_Count = 1;
  FileData.GCalls[7].G_Call.fill(-1);
  FileData.GCalls[7].G_Call[0] = 3;
  SetText(FileData.GCalls[7].G_Name, "One");
  FileData.AutoRepFreqs[2] = 0.0005;
  FileData.AutoRepFreqs[3] = 0.6;
  const std::vector<uint8_t> img = VersionFixture::WriteImage(FileData, 1050, false);
  ClearCodeplugData(Data);
  ReadImage(img, 1050, Data);
  EXPECT_EQ(Data.GCalls[6].Valid, 0);
  EXPECT_TRUE(ModShowFreFun::RTrimNul(Data.GCalls[6].G_Name).empty());
  EXPECT_EQ(Data.GCalls[6].ID, 7);
  EXPECT_EQ(Data.GCalls[7].Valid, 1);
  EXPECT_EQ(Data.GCalls[7].G_Call[0], 3);
  EXPECT_EQ(Data.AutoRepFreqs[2], 0.0);
  EXPECT_EQ(Data.AutoRepFreqs[3], 0.6);
  // Saved and read again: the same set.
  const Bytes saved = Image(Data);
  ClearCodeplugData(FileData);
  ReadImage(saved, 1050, FileData);
  EXPECT_TRUE(ModPreFile::SameForChangeTest(FileData, Data));
  EXPECT_EQ(Image(FileData), saved);
}

// The encoder sends as many decimal digits of the radio's own 5-tone ID as its length names:
// an ID with fewer, or with other characters, is emptied on reading and said so, named in the
// 5-tone settings.
TEST_F(DataImageTest, AnOwnFiveToneIdTheRadioRefusesIsEmptiedOnReading) {
  struct Case {
    const char* id;
    uint8_t length;
    bool refused;
  } cases[] = {{"12", 3, true}, {"1A3", 3, true}, {"123", 3, false}, {"1234567", 9, false}, {"", 0, false}};
  ModInitData::InitAllData();
  for (const Case& c : cases) {
    Tone5Data& t = FileData.DataHead.Tone5SetData;
    t.UncodeTones2.Set(std::string_view(c.id));
    t.UncodeToneCount = c.length;
    const std::vector<uint8_t> img = VersionFixture::WriteImage(FileData, 1050, false);
    ClearCodeplugData(Data);
    Mod_FileVersionFun::OutOfRange found;
    ReadImage(img, 1050, Data);
    const Tone5Data& read = Data.DataHead.Tone5SetData;
    if (c.refused) {
      EXPECT_EQ(read.UncodeToneCount, 0) << c.id;
      EXPECT_TRUE(ModShowFreFun::RTrimNul(read.UncodeTones2).empty()) << c.id;
      ASSERT_FALSE(found.Described().empty()) << c.id;
      EXPECT_EQ(found.Described().front(), "5-tone settings: UncodeToneCount") << c.id;
    } else {
      EXPECT_EQ(found.Count(), 0u) << c.id;
      EXPECT_EQ(read.UncodeToneCount, c.length) << c.id;
    }
  }
}
