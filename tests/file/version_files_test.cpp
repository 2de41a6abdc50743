// Own codeplug files of the older data versions: per version, which fields come from the file
// and which get their defaults; and the refusals of damaged or impossible files, which leave
// the live data as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "file/container.h"
#include "file/data_image.h"
#include "file/file_versions.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/current_file.h"
#include "model/init_data.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "support/data_error.h"
#include "support/scripted_ui.h"
#include "support/full_codeplug.h"
#include "support/scratch_dir.h"
#include "support/version_fixture.h"
#include "support/shown.h"

namespace {

using TestSupport::SetText;

// ---- a field whose presence depends on the data version ------------------------------------

std::string Show(uint8_t v) { return std::to_string(v); }
std::string Show(int16_t v) { return std::to_string(v); }
std::string Show(int32_t v) { return std::to_string(v); }
std::string Show(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.5f", v);
  return b;
}
template <std::size_t N>
std::string Show(const FixedText<N>& t) {
  return ModShowFreFun::RTrimNul(t);
}

template <class T>
void SetSource(T& f, int k) {
  f = static_cast<T>(k % 200 + 1);
}
inline void SetSource(double& f, int k) { f = 100.0 + 0.125 * k; }
template <std::size_t N>
void SetSource(FixedText<N>& f, int k) {
  SetText(f, "T" + std::to_string(k));
}

template <class T>
void SetPoison(T& f) {
  f = static_cast<T>(0xA5);
}
inline void SetPoison(double& f) { f = 777.125; }
template <std::size_t N>
void SetPoison(FixedText<N>& f) {
  SetText(f, "POISON");
}

struct Gate {
  int since;              // first data version that stores the field
  std::string name;
  std::string dflt;       // what an older file gives
  std::function<std::string(CodeplugData&)> get;
  std::function<void(CodeplugData&, int)> source;
  std::function<void(CodeplugData&)> poison;
};

template <class Ref>
Gate MakeGate(int since, std::string name, Ref ref, std::string dflt) {
  Gate g;
  g.since = since;
  g.name = std::move(name);
  g.get = [ref](CodeplugData& d) { return Show(ref(d)); };
  g.source = [ref](CodeplugData& d, int k) { SetSource(ref(d), k); };
  g.poison = [ref](CodeplugData& d) { SetPoison(ref(d)); };
  if (dflt.empty()) dflt = Show(std::remove_cvref_t<decltype(ref(std::declval<CodeplugData&>()))>{});
  g.dflt = dflt == "<empty>" ? "" : dflt;
  return g;
}
#define GATE(since, expr) MakeGate(since, #expr, [](CodeplugData& d) -> auto& { return d.expr; }, "")
#define TEXT_GATE(since, expr) MakeGate(since, #expr, [](CodeplugData& d) -> auto& { return d.expr; }, "<empty>")
// Carried by every version from V1000 on.
#define ALWAYS(expr) GATE(1000, expr)

// The table of the fields by the version that introduced them (and a sample of fields every
// version carries), written independently of the reader's own table of data versions.
const std::vector<Gate>& Gates() {
  static const std::vector<Gate> gates = [] {
    std::vector<Gate> g = {
        // channels (4 and VFO B in use)
        ALWAYS(CHs[4].Power), TEXT_GATE(1000, CHs[4].Name), ALWAYS(CHs[4].RX_Fre), ALWAYS(CHs[4].CurRoamZone),
        ALWAYS(CHs[4].Response), ALWAYS(CHs[4].Offset_Fre_Ex), ALWAYS(CHs[4001].DigiAprsUpNum),
        GATE(1003, CHs[4].DisturE), GATE(1003, CHs[4].DisturFreq), GATE(1003, CHs[4].closure),
        GATE(1003, CHs[4].dup_call), GATE(1003, CHs[4].tx_int), GATE(1004, CHs[4].roam_forbid),
        GATE(1013, CHs[4].set_tdma_item_en), GATE(1016, CHs[4].NormalEmgCode), GATE(1016, CHs[4].mul_emg),
        GATE(1016, CHs[4].random_emg), GATE(1021, CHs[4].msg_rec), GATE(1025, CHs[4].DataAckDisable),
        GATE(1027, CHs[4].R5ToneBot), GATE(1027, CHs[4].R5ToneEot), GATE(1037, CHs[4].AutoScan),
        GATE(1041, CHs[4].TxTalkAliasEn), GATE(1042, CHs[4].ExtFlag1), GATE(1043, CHs[4].ExtFlag2),
        GATE(1043, CHs[4].AprsReportFreq), GATE(1043, CHs[4001].AprsReportFreq),
        // extended optional settings
        ALWAYS(OptionalExData.AutoRepeaterB), ALWAYS(OptionalExData.AutoRepFreq0), ALWAYS(OptionalExData.BookOwnId),
        ALWAYS(OptionalExData.TimeRoamOn), ALWAYS(OptionalExData.CurRoamZone),
        GATE(1001, OptionalExData.OutNoteTimes), GATE(1001, OptionalExData.TimeTotForbid),
        GATE(1001, OptionalExData.VOX), GATE(1001, OptionalExData.VoxDelay), GATE(1005, OptionalExData.BhtHoldTime),
        GATE(1007, OptionalExData.HandSpkPath), GATE(1008, OptionalExData.CallSignRedDis),
        GATE(1008, OptionalExData.DisUnitSet), GATE(1009, OptionalExData.BhtPttHold),
        GATE(1009, OptionalExData.PttSleepTime), GATE(1009, OptionalExData.FanCtrl),
        GATE(1009, OptionalExData.CurWxChan), GATE(1010, OptionalExData.GpsMode),
        GATE(1011, OptionalExData.DialGroupHold), GATE(1011, OptionalExData.DialPrivateHold),
        GATE(1012, OptionalExData.KeyPushS), GATE(1012, OptionalExData.KeyPushL),
        GATE(1015, OptionalExData.ChanNameColourB), GATE(1015, OptionalExData.WorkCharDisColour),
        GATE(1016, OptionalExData.DigiEmgKind), GATE(1017, OptionalExData.comVersion),
        GATE(1018, OptionalExData.bkpic), GATE(1019, OptionalExData.TotPreEn),
        GATE(1020, OptionalExData.BhtHoldDelay), GATE(1022, OptionalExData.SteTime),
        GATE(1023, OptionalExData.ExOpt01), GATE(1024, OptionalExData.ExOpt02), GATE(1024, OptionalExData.ExOpt03),
        GATE(1024, OptionalExData.ExOpt04), GATE(1026, OptionalExData.ExOpt05), GATE(1028, OptionalExData.ExOpt06),
        GATE(1028, OptionalExData.ExOpt07), GATE(1034, OptionalExData.ExOpt08), GATE(1037, OptionalExData.ExOpt09),
        GATE(1037, OptionalExData.ExOpt10), GATE(1037, OptionalExData.ExOpt11), GATE(1037, OptionalExData.ExOpt12),
        GATE(1037, OptionalExData.ExOpt13), GATE(1040, OptionalExData.ExOpt14), GATE(1040, OptionalExData.ExOpt15),
        GATE(1040, OptionalExData.ExOpt16), GATE(1040, OptionalExData.ExOpt17), GATE(1040, OptionalExData.ExOpt18),
        GATE(1040, OptionalExData.ExOpt19), GATE(1040, OptionalExData.ExOpt20), GATE(1040, OptionalExData.ExOpt21),
        GATE(1040, OptionalExData.ExOpt22), GATE(1040, OptionalExData.ExOpt23), GATE(1041, OptionalExData.ExOpt24),
        GATE(1043, OptionalExData.ExOpt25), GATE(1043, OptionalExData.ExOpt26), GATE(1044, OptionalExData.ExOpt27),
        GATE(1044, OptionalExData.ExOpt28), GATE(1046, OptionalExData.ExOpt29), GATE(1046, OptionalExData.ExOpt30),
        GATE(1046, OptionalExData.ExOpt31), GATE(1046, OptionalExData.ExOpt32), GATE(1046, OptionalExData.ExOpt33),
        GATE(1047, OptionalExData.ExOpt36), GATE(1049, OptionalExData.ExOpt35), GATE(1049, OptionalExData.ExOpt34),
        GATE(1050, OptionalExData.ExOpt37), GATE(1050, OptionalExData.ExOpt38),
        // talker alias
        ALWAYS(TalkAliasData.SctTxTalkAliasEn), ALWAYS(TalkAliasData.SctTalkAliasForm),
        TEXT_GATE(1000, TalkAliasData.ExTxTalkAliasName), GATE(1002, TalkAliasData.WxAlarm),
        GATE(1002, TalkAliasData.RepMode), GATE(1002, TalkAliasData.KeyVoice), GATE(1002, TalkAliasData.SpkMode),
        GATE(1002, TalkAliasData.GpsAntMode),
        // APRS
        ALWAYS(AprsData.AprsTxPower), ALWAYS(AprsData.AprsTxFreq), ALWAYS(AprsData.DigiUpNum),
        ALWAYS(AprsData.DigiUpId), ALWAYS(AprsData.DigiUpChan[7]), ALWAYS(AprsData.DigiAprsSlot[0]),
        ALWAYS(AprsData.AprsBsEnWait), TEXT_GATE(1000, AprsData.GateAdd),
        GATE(1014, AprsData.DigiUpId1[0]), GATE(1014, AprsData.DigiUpId1[7]), GATE(1014, AprsData.DigiUpAttr1[3]),
        GATE(1030, AprsData.DigiAprsList[0].ID), GATE(1030, AprsData.DigiAprsList[31].ID),
        TEXT_GATE(1030, AprsData.DigiAprsList[5].CallSign),
        // the list's flag byte is stored from V1030 but kept only from V1031
        GATE(1031, AprsData.reserved1[0]), GATE(1031, AprsData.DigiAprsList[0].Type),
        GATE(1031, AprsData.DigiAprsList[31].Type), TEXT_GATE(1031, AprsData.PathExt),
        GATE(1033, AprsData.AprsExtSel1), GATE(1033, AprsData.Altitude), GATE(1036, AprsData.AprsExtFlag1),
        GATE(1036, AprsData.AprsExtFlag9), GATE(1038, AprsData.AprsExtSel2), GATE(1039, AprsData.AltitudeUnit),
        GATE(1043, AprsData.AprsExtFreq[0]), GATE(1043, AprsData.AprsExtFreq[7]), GATE(1048, AprsData.AprsExtSel3),
        // 5-tone
        TEXT_GATE(1000, DataHead.Tone5SetData.UncodeTones2), ALWAYS(DataHead.Tone5SetData.EncodeDelay),
        GATE(1029, DataHead.Tone5SetData.UncodeOptionBits), GATE(1045, DataHead.Tone5SetData.UncodeOptionFlag),
        // scan list 3
        ALWAYS(Scans[3].Scn_DwellTime), GATE(1046, Scans[3].Scn_Ext1), GATE(1046, Scans[3].Scn_Ext2),
        GATE(1046, Scans[3].Scn_Ext3),
        // zone hide flags of the zones in use
        GATE(1041, Zones[2].ZoneHide), GATE(1041, Zones[249].ZoneHide),
        // settings of every version
        ALWAYS(DataHead.OptionData.Beep), ALWAYS(DataHead.OptionData.Ext_Opt2), ALWAYS(DataHead.AlertData.DigiChan),
        ALWAYS(DataHead.DTMFSetData.D_Code), ALWAYS(DataHead.Tone2SetData.Beep),
    };
    return g;
  }();
  return gates;
}

constexpr double kAmFre0 = 120.125;   // 12,012.5 in 10 kHz units: even rounding gives 120.12
constexpr double kAmFre100 = 136.9;

const std::string kKey64 = "0123456789ABCDEF0123456789ABCDEFFEDCBA9876543210FEDCBA9876543210";

class VersionFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ModMain::InitModelIdentity();
    ModInitData::InitAllData();
    src_.reset(new CodeplugData);
    *src_ = Data;
    Fill(*src_);
    ui_.Clear();
  }

  // A codeplug with every version-dependent field set, and entries in use in the tables
  // whose presence depends on the version.
  static void Fill(CodeplugData& s) {
    for (std::size_t i : {4u, 4001u}) {
      s.CHs[i] = s.CHs[0];
      s.CHs[i].Valid = 1;
    }
    for (std::size_t i : {2u, 249u}) {
      s.Zones[i].Valid = 1;
      s.Zones[i].CH_Count = 1;
      s.Zones[i].CH_Index[0] = 4;
    }
    s.Scans[3].Valid = 1;
    int k = 1;
    for (const Gate& g : Gates()) g.source(s, k++);
    // The channel settings the radio keeps in one, two or three bits hold no more in a file.
    for (std::size_t i : {4u, 4001u}) {
      ChannelData& c = s.CHs[i];
      for (uint8_t* f : {&c.Response, &c.closure, &c.dup_call, &c.roam_forbid, &c.mul_emg, &c.random_emg, &c.msg_rec,
                         &c.DataAckDisable, &c.AutoScan, &c.TxTalkAliasEn, &c.ExtFlag1, &c.ExtFlag2})
        *f = 1;
      c.tx_int = 2;
      c.DigiAprsUpNum = 5;
    }
    // Entry types of the APRS list: the stream keeps them as bytes.
    for (std::size_t i = 0; i < 32; ++i) s.AprsData.DigiAprsList[i].Type = static_cast<int16_t>(i + 3);
    s.AprsData.DigiAprsList[0].ID = 200;
    // AES keys: a full 64-character key in the first and last entry.
    for (std::size_t i : {0u, 254u}) {
      SetText(s.EMG_Code32s[i].EMG_Key, kKey64);
      s.EMG_Code32s[i].key_id = static_cast<uint8_t>(i + 1);
      s.EMG_Code32s[i].aes_key_num = 9;
    }
    // Air-band channels 1 and the VFO.
    for (AMData& a : s.AMs) a.Valid = 0;
    s.AMs[0] = {1, 1, 1, kAmFre0, {}, {}};
    SetText(s.AMs[0].Name, "Tower");
    s.AMs[100] = {101, 1, 0, kAmFre100, {}, {}};
    SetText(s.AMs[100].Name, "Air VFO");
    // Zone fences, all 32.
    for (std::size_t i = 0; i < 32; ++i) {
      ZoneBarData& z = s.ZoneBars[i];
      z.BarMode = 1;
      z.BarZone = static_cast<uint8_t>(i + 1);
      for (std::size_t p = 0; p < 8; ++p) z.BarPos[p] = static_cast<int16_t>(p + 1 + i);
      z.BarDistance = static_cast<int32_t>(1000 + i);
    }
    // Contacts and the database, with one friend.
    s.Contacts[9999].Valid = 1;
    s.Contacts[9999].Code = 99999;
    SetText(s.Contacts[9999].Name, "Last");
    for (std::size_t i : {250000u, 499999u}) {
      Contact& c = s.RX_Contacts[i];
      c.Valid = 1;
      c.Call_Type = 0;
      c.Code = static_cast<int32_t>(3000000 + i);
      SetText(c.Name, "DB " + std::to_string(i));
    }
    s.RX_Contacts[499999].MyFriend = 1;
    // The ring settings keep their lowest bit after an open.
    s.DataHead.OptionData.MsgRing = 3;
    s.DataHead.OptionData.CallRing = 2;
    // The APRS switches are one bit each in the radio: an open resets any other value.
    s.AprsData.AprsExtFlag1 = 1;
    s.AprsData.AprsExtFlag9 = 1;
  }

  // Every version-dependent field of the file image set to a value no file holds, so that a
  // field the reader does not set shows.
  static void Poison(CodeplugData& d) {
    for (const Gate& g : Gates()) g.poison(d);
    for (AMData& a : d.AMs) {
      a.Valid = 1;
      SetText(a.Name, "POISON");
    }
    for (EMG_Code32& k : d.EMG_Code32s) {
      SetText(k.EMG_Key, "POISON");
      k.key_id = 0xA5;
      k.aes_key_num = 0xA5;
    }
    for (ZoneBarData& z : d.ZoneBars) {
      z.BarZone = 77;
      z.BarPos.fill(55);
      z.BarDistance = 9999;
    }
  }

  bool Open(int v, bool packed = false, const char* name = "file.rdt") {
    const auto image = VersionFixture::WriteImage(*src_, v, packed);
    return OpenBytes(VersionFixture::Container(VersionFixture::Tag(v), image), name);
  }
  bool OpenBytes(const std::vector<uint8_t>& bytes, const char* name = "file.rdt") {
    const std::string path = dir_ / name;
    VersionFixture::WriteFile(path, bytes);
    ModPreFile::CurFileName = path;
    return Shown::OpenDataFile(1) != 0;
  }

  void ExpectVersion(int v) {
    SCOPED_TRACE("V" + std::to_string(v));
    CodeplugData& d = Data;
    for (const Gate& g : Gates()) {
      const std::string want = v >= g.since ? g.get(*src_) : g.dflt;
      EXPECT_EQ(g.get(d), want) << g.name << " (from V" << g.since << ")";
    }
    // AES keys: none before V1005, 32-byte texts up to V1011, 64 bytes from V1012.
    for (std::size_t i : {0u, 1u, 254u}) {
      const EMG_Code32& k = d.EMG_Code32s[i];
      const EMG_Code32& s = src_->EMG_Code32s[i];
      std::string key = v >= 1012 ? ModShowFreFun::RTrimNul(s.EMG_Key)
                                  : v >= 1005 ? ModShowFreFun::RTrimNul(s.EMG_Key).substr(0, 32) : "";
      EXPECT_EQ(ModShowFreFun::RTrimNul(k.EMG_Key), key) << "AES key " << i;
      EXPECT_EQ(k.key_id, v >= 1005 ? s.key_id : 0) << "AES key " << i;
      EXPECT_EQ(k.aes_key_num, v >= 1005 ? s.aes_key_num : 0) << "AES key " << i;
    }
    // Air-band channels: none before V1028, 10 kHz frequencies and no texts up to V1031.
    for (std::size_t i = 0; i < d.AMs.size(); ++i) {
      const bool used = v >= 1028 && (i == 0 || i == 100);
      ASSERT_EQ(d.AMs[i].Valid > 0, used) << "AM " << i;
      EXPECT_EQ(d.AMs[i].ID, static_cast<int16_t>(i + 1));
    }
    if (v >= 1028) {
      EXPECT_NEAR(d.AMs[0].RxFre, v >= 1032 ? kAmFre0 : 120.12, 1e-9);
      EXPECT_NEAR(d.AMs[100].RxFre, kAmFre100, 1e-9);
      EXPECT_EQ(d.AMs[0].Scan, 1);
      EXPECT_EQ(ModShowFreFun::RTrimNul(d.AMs[0].Name), v >= 1032 ? "Tower" : "");
      EXPECT_EQ(ModShowFreFun::RTrimNul(d.AMs[100].Name), v >= 1032 ? "Air VFO" : "");
    }
    // Zone fences: none before V1041, 16 up to V1044, 32 from V1045.
    const std::size_t fences = v >= 1045 ? 32 : v >= 1041 ? 16 : 0;
    for (std::size_t i = 0; i < 32; ++i) {
      const ZoneBarData& z = d.ZoneBars[i];
      const ZoneBarData& s = src_->ZoneBars[i];
      if (i < fences) {
        EXPECT_EQ(z.BarZone, s.BarZone) << "fence " << i;
        EXPECT_EQ(z.BarPos, s.BarPos) << "fence " << i;
        EXPECT_EQ(z.BarDistance, s.BarDistance) << "fence " << i;
      } else {
        EXPECT_EQ(z.BarZone, 255) << "fence " << i;
        EXPECT_EQ(z.BarPos, (std::array<int16_t, 8>{})) << "fence " << i;
        EXPECT_EQ(z.BarDistance, 0) << "fence " << i;
      }
    }
    // Lists carried by every version.
    EXPECT_EQ(d.CHs[4].Valid, 1);
    EXPECT_EQ(d.CHs[3].Valid, 0);
    EXPECT_EQ(d.Contacts[9999].Valid, 1);
    EXPECT_EQ(d.Contacts[9999].Code, 99999);
    EXPECT_EQ(d.RX_Contacts[250000].Valid, 1);
    EXPECT_EQ(d.RX_Contacts[499999].Code, 3499999);
    EXPECT_EQ(d.RX_Contacts[499999].MyFriend, 1);
    EXPECT_EQ(d.RX_Contacts[250000].MyFriend, 0);
    EXPECT_EQ(d.RX_Contacts[250001].Valid, 0);
    // The ring settings keep their lowest bit.
    EXPECT_EQ(d.DataHead.OptionData.MsgRing, 1);
    EXPECT_EQ(d.DataHead.OptionData.CallRing, 0);
  }

  UI::ScriptedUI ui_;
  TestSupport::ScratchDir dir_;
  std::unique_ptr<CodeplugData> src_;
};

TEST_F(VersionFiles, EachVersionGivesItsFieldsAndDefaultsForTheRest) {
  // Every known version, V1000 to V1050 (V1006 has the layout of V1005).
  for (int v = Mod_FileVersion::kOldestDataVersion; v <= Mod_FileVersion::kCurrentDataVersion; ++v) {
    ModInitData::InitAllData();
    Poison(FileData);
    ui_.Clear();
    ASSERT_TRUE(Open(v)) << "V" << v << ": " << ::testing::PrintToString(ui_.Texts());
    EXPECT_TRUE(ui_.Texts().empty()) << v;
    ExpectVersion(v);
  }
}

TEST_F(VersionFiles, PackedContactListInOldAndNewVersions) {
  for (int v : {1000, 1034, 1035, 1050}) {
    ModInitData::InitAllData();
    ASSERT_TRUE(Open(v, true)) << v;
    EXPECT_EQ(Mod_FileVersion::PackedContactsFlag, 1) << v;
    for (std::size_t i : {0u, 9999u}) {
      EXPECT_EQ(Data.Contacts[i].Valid, 1) << v << " " << i;
      EXPECT_EQ(Data.Contacts[i].Code, src_->Contacts[i].Code) << v << " " << i;
      EXPECT_EQ(ModShowFreFun::RTrimNul(Data.Contacts[i].Name), ModShowFreFun::RTrimNul(src_->Contacts[i].Name));
    }
    // An entry the packed area does not name stays free, with Code := its number.
    EXPECT_EQ(Data.Contacts[5000].Valid, 0) << v;
    EXPECT_EQ(Data.Contacts[5000].Code, 5001) << v;
  }
}

// ---- refusals ---------------------------------------------------------------------------------

std::string Text99113() { return ModFunLang::GetLangText(99113, "OTHER"); }

// The first byte at which two images differ: the place of a field that only one of them sets.
std::size_t FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i;
}

void PutLE(std::vector<uint8_t>& b, std::size_t at, uint64_t v, int n) {
  for (int i = 0; i < n; ++i) b.at(at + static_cast<std::size_t>(i)) = static_cast<uint8_t>(v >> (8 * i));
}

TEST_F(VersionFiles, RefusalsLeaveEverythingAsItWas) {
  const int v = 1050;
  const auto image = VersionFixture::WriteImage(*src_, v);
  const std::string tag = VersionFixture::Tag(v);
  const std::string parseError = "Get_FileData_Ver_Error";

  struct Case {
    std::string name;
    std::vector<uint8_t> file;
    std::string message;   // the start of the one message shown
  };
  std::vector<Case> cases;
  auto withImage = [&](std::string name, std::vector<uint8_t> img) {
    cases.push_back({std::move(name), VersionFixture::Container(tag, img), parseError});
  };
  // Images of two changed copies of the source, and the first byte at which they differ: the
  // place of the one field in which the changes differ. Returns the second image.
  auto a = std::make_unique<CodeplugData>();
  auto b = std::make_unique<CodeplugData>();
  auto diff = [&](const std::function<void(CodeplugData&)>& changeA, const std::function<void(CodeplugData&)>& changeB,
                  int version = 1050, bool packed = false) {
    *a = *src_;
    *b = *src_;
    changeA(*a);
    changeB(*b);
    auto ia = VersionFixture::WriteImage(*a, version, packed);
    auto ib = VersionFixture::WriteImage(*b, version, packed);
    const std::size_t at = FirstDifference(ia, ib);
    EXPECT_LT(at, std::min(ia.size(), ib.size()));
    return std::make_pair(ib, at);
  };
  const auto none = [](CodeplugData&) {};
  auto variant = [&](const std::function<void(CodeplugData&)>& change, int version = 1050, bool packed = false) {
    return diff(none, change, version, packed);
  };

  {
    // Data version V1051: the three-line message, nothing read.
    cases.push_back({"V1051", VersionFixture::Container("V1051", image),
                     "IsFileData_Ver_Error!\r\nSoft FileVersion:V1050\r\nOpen FileVersion:V1051"});
  }
  {
    // A truncated file: the container's length points past its end.
    auto file = VersionFixture::Container(tag, image);
    file.resize(file.size() - 100);
    cases.push_back({"truncated file", file, Text99113()});
    auto absurd = VersionFixture::Container(tag, image);
    PutLE(absurd, 5, 0x7FFFFFF0u, 4);
    cases.push_back({"absurd container length", absurd, Text99113()});
    auto trail = VersionFixture::Container(tag, image, "V1049");
    cases.push_back({"trailing tag of another version", trail, Text99113()});
    // An image too short to hold the data header.
    cases.push_back({"empty image", VersionFixture::Container(tag, {}), Text99113()});
  }
  {
    // A truncated image inside a sound container, and one byte too many.
    auto cut = image;
    cut.resize(cut.size() / 2);
    withImage("truncated image", cut);
    auto extra = image;
    extra.push_back(0);
    withImage("one byte after the last section", extra);
  }
  {
    // Channel count beyond the 4002 slots: the source has channels 4 and 4001 in use.
    auto [img, at] = variant([](CodeplugData& d) { d.CHs[4001].Valid = 0; });
    img = image;
    PutLE(img, at, 4003, 2);
    withImage("channel count 4003", img);
  }
  {
    // Channel index 4002: the last channel in use is VFO B in one copy and VFO A in the other.
    auto [img, at] = diff([](CodeplugData& d) { d.CHs[4000].Valid = 0; },
                          [](CodeplugData& d) {
                            d.CHs[4000] = d.CHs[4001];
                            d.CHs[4001].Valid = 0;
                          });
    ASSERT_EQ(img[at], 0xA0);
    PutLE(img, at, 4002, 2);
    withImage("channel index 4002", img);
  }
  {
    // Radio ID index 250: the last radio ID in use is 249 in one copy and 248 in the other.
    auto [img, at] = diff(
        [](CodeplugData& d) {
          d.Persons[249] = d.Persons[0];
          d.Persons[249].Valid = 1;
        },
        [](CodeplugData& d) {
          d.Persons[248] = d.Persons[0];
          d.Persons[248].Valid = 1;
        });
    ASSERT_EQ(img[at], 248);
    img[at] = 250;
    withImage("radio ID index 250", img);
  }
  {
    auto [img, at] = variant([](CodeplugData& d) {
      d.Zones[2].CH_Count = 251;
      for (auto& m : d.Zones[2].CH_Index) m = 4;
    });
    withImage("zone with 251 members", img);
  }
  {
    auto [img, at] = variant([](CodeplugData& d) {
      d.Scans[3].CH_Count = 51;
      d.Scans[3].CH_Index.fill(4);
    });
    withImage("scan list with 51 members", img);
  }
  {
    auto [img, at] = variant([](CodeplugData& d) {
      GCall_List& g = d.GCalls[7];
      g.Valid = 1;
      g.G_Count = 65;
      g.G_Call.fill(0);
    });
    withImage("receive group list with 65 members", img);
  }
  {
    auto [img, at] = variant([](CodeplugData& d) {
      RomaZone& r = d.RomaZones[1];
      r.Valid = 1;
      r.RomaCH_Count = 65;
      r.RomaCH_Index.fill(0);
    });
    withImage("roaming zone with 65 members", img);
  }
  {
    // A friend beyond the database: the two variants differ only in which entry is a friend.
    auto [img, at] = variant([](CodeplugData& d) {
      d.RX_Contacts[499999].MyFriend = 0;
      d.RX_Contacts[250000].MyFriend = 1;
    });
    // The index is three bytes; its low byte is where the two differ.
    PutLE(img, at, 500000, 3);
    withImage("friend index 500,000", img);
  }
  {
    // Absurd lengths of the packed contact areas.
    auto [img, at] = variant([](CodeplugData& d) { d.RX_Contacts[250000].Valid = 0; });
    img = image;
    PutLE(img, at, 0x7FFFFFF0u, 4);
    withImage("database area of 2 GB", img);
    auto [img3, at3] = variant([](CodeplugData& d) { d.RX_Contacts[250000].Valid = 0; }, 1034);
    img3 = VersionFixture::WriteImage(*src_, 1034);
    PutLE(img3, at3, 0xFFFFFF, 3);
    cases.push_back({"V1034 database area of 16 MB", VersionFixture::Container("V1034", img3), parseError});
    auto [img4, at4] = variant([](CodeplugData& d) { d.Contacts[9999].Valid = 0; }, 1050, true);
    img4 = VersionFixture::WriteImage(*src_, 1050, true);
    PutLE(img4, at4, 0xFFFFFF, 3);
    withImage("packed contact area of 16 MB", img4);
  }
  {
    // Contact count beyond the 10,000 entries (field-by-field form).
    auto [img, at] = variant([](CodeplugData& d) { d.Contacts[9999].Valid = 0; });
    img = image;
    PutLE(img, at, 10001, 2);
    withImage("contact count 10,001", img);
  }
  {
    // An unknown band mode in the header.
    auto img = image;
    PutLE(img, 8, 25, 2);
    withImage("band mode 25", img);
  }

  // Live data that differ from a new codeplug and from the source.
  Data.CHs[17].Valid = 1;
  Data.CHs[17].RX_Fre = 145.5;
  Data.DataHead.OptionData.MsgRing = 3;
  FileData = Data;
  const CodeplugSnapshot before(Data);
  const int16_t band = ModMain::BandType;
  const std::string curModel = ModMain::CurModel;
  // A file image that differs from the live data (unsaved changes): every refusal, before
  // the parse or during it, leaves it exactly as it was, so the changes are still unsaved.
  Poison(FileData);
  const CodeplugSnapshot image0(FileData);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    image0.RestoreTo(FileData);
    ui_.Clear();
    EXPECT_FALSE(OpenBytes(c.file));
    EXPECT_TRUE(Data == before.data());
    EXPECT_TRUE(FileData == image0.data());
    const auto texts = ui_.Texts();
    ASSERT_EQ(texts.size(), 1u) << ::testing::PrintToString(texts);
    if (c.message == parseError) {
      EXPECT_THAT(texts[0], TestSupport::IsDataError());
    } else {
      EXPECT_EQ(texts[0].substr(0, c.message.size()), c.message);
    }
    EXPECT_EQ(ModMain::BandType, band);
    EXPECT_EQ(ModMain::CurModel, curModel);
  }
}

TEST_F(VersionFiles, MemberCountsAtTheirLimitsOpen) {
  // The counterparts of the refusals above: full member lists are sound.
  Zone& z = src_->Zones[2];
  z.CH_Count = 250;
  for (std::size_t i = 0; i < 250; ++i) z.CH_Index[i] = static_cast<int16_t>(i);
  ScanList& sc = src_->Scans[3];
  sc.CH_Count = 50;
  for (std::size_t i = 0; i < 50; ++i) {
    sc.Zone_Index[i] = 2;
    sc.CH_Index[i] = static_cast<int16_t>(i);
  }
  GCall_List& g = src_->GCalls[7];
  g.Valid = 1;
  g.G_Count = 64;
  for (std::size_t i = 0; i < 64; ++i) g.G_Call[i] = static_cast<int32_t>(i);
  RomaZone& r = src_->RomaZones[1];
  r.Valid = 1;
  r.RomaCH_Count = 64;
  for (std::size_t i = 0; i < 64; ++i) r.RomaCH_Index[i] = static_cast<int16_t>(i % 5);
  ASSERT_TRUE(Open(1050)) << ::testing::PrintToString(ui_.Texts());
  EXPECT_EQ(Data.Zones[2].CH_Count, 250);
  EXPECT_EQ(Data.Zones[2].CH_Index[249], 249);
  EXPECT_EQ(Data.Scans[3].CH_Count, 50);
  EXPECT_EQ(Data.Scans[3].CH_Index[49], 49);
  EXPECT_EQ(Data.GCalls[7].G_Count, 64);
  EXPECT_EQ(Data.GCalls[7].G_Call[63], 63);
  EXPECT_EQ(Data.RomaZones[1].RomaCH_Count, 64);
  EXPECT_EQ(Data.RomaZones[1].RomaCH_Index[63], 3);
}

// ---- the version table itself -------------------------------------------------------------

TEST(DataVersions, NumbersAndKnownTags) {
  using namespace Mod_FileVersion;
  EXPECT_EQ(DataVersionNumber(std::string_view("V1034")), 1034);
  EXPECT_EQ(DataVersionNumber(std::u16string_view(u"V1000")), 1000);
  EXPECT_EQ(DataVersionNumber(std::string_view("v1034")), -1);
  EXPECT_EQ(DataVersionNumber(std::string_view("V10a4")), -1);
  EXPECT_EQ(DataVersionNumber(std::string_view("V")), -1);
  EXPECT_EQ(DataVersionNumber(std::string_view("V-100")), -1);
  EXPECT_TRUE(IsKnownDataVersion("V1000"));
  EXPECT_TRUE(IsKnownDataVersion("V1050"));
  EXPECT_FALSE(IsKnownDataVersion("V1051"));
  EXPECT_FALSE(IsKnownDataVersion("V0999"));
  EXPECT_FALSE(IsKnownDataVersion("V110"));    // a model version, not a data version
}

TEST(DataVersions, FormsOfTheWidenedFields) {
  using Mod_FileVersion::FormsOf;
  struct Row {
    int v, aes, amBytes, amDecimals, rxLen, fences;
    bool amTexts, zoneHide, aprsFlag;
  };
  const Row rows[] = {
      {1000, 0, 0, 0, 3, 0, false, false, false},  {1004, 0, 0, 0, 3, 0, false, false, false},
      {1005, 32, 0, 0, 3, 0, false, false, false},  {1011, 32, 0, 0, 3, 0, false, false, false},
      {1012, 64, 0, 0, 3, 0, false, false, false},  {1028, 64, 2, 2, 3, 0, false, false, false},
      {1030, 64, 2, 2, 3, 0, false, false, false},  {1031, 64, 2, 2, 3, 0, false, false, true},
      {1032, 64, 4, 5, 3, 0, true, false, true},    {1034, 64, 4, 5, 3, 0, true, false, true},
      {1035, 64, 4, 5, 4, 0, true, false, true},    {1041, 64, 4, 5, 4, 16, true, true, true},
      {1044, 64, 4, 5, 4, 16, true, true, true},    {1045, 64, 4, 5, 4, 32, true, true, true},
      {1050, 64, 4, 5, 4, 32, true, true, true},
  };
  for (const Row& r : rows) {
    const auto f = FormsOf(r.v);
    EXPECT_EQ(f.AesKeyTextBytes(), r.aes) << r.v;
    EXPECT_EQ(f.AmFreqBytes(), r.amBytes) << r.v;
    EXPECT_EQ(f.AmFreqDecimals(), r.amDecimals) << r.v;
    EXPECT_EQ(f.RxContactLenBytes(), r.rxLen) << r.v;
    EXPECT_EQ(f.ZoneFenceEntries(), r.fences) << r.v;
    EXPECT_EQ(f.HasAmTexts(), r.amTexts) << r.v;
    EXPECT_EQ(f.HasZoneHide(), r.zoneHide) << r.v;
    EXPECT_EQ(f.KeepsAprsExtFlag(), r.aprsFlag) << r.v;
  }
}

}  // namespace
