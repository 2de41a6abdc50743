// Codeplug files of the older own layouts (no version tag): the optimised layout restored to
// the records' positions, the plain layout, the oldest settings record, the R610HB hand-over,
// and the refusals that leave the live data as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <type_traits>
#include <string>
#include <vector>

#include "file/change_test.h"
#include "file/container.h"
#include "file/old_layout.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/current_file.h"
#include "model/init_data.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "model/optimization.h"
#include "model/stored_form.h"
#include "support/lcid_guard.h"
#include "support/scripted_ui.h"
#include "support/full_codeplug.h"
#include "support/scratch_dir.h"
#include "support/version_fixture.h"
#include "support/shown.h"

namespace {

using TestSupport::SetText;

std::string FileError() { return ModFunLang::GetLangText(99113, "OTHER"); }

// A record whose every byte is set from a seed (bytes below 0x80, so that numbers vary and
// every text character is one the code page holds or turns into "?").
template <class R>
R Scribbled(uint32_t seed) {
  static_assert(std::is_trivially_copyable_v<R>);
  R r;
  auto* bytes = reinterpret_cast<unsigned char*>(&r);
  for (std::size_t i = 0; i < sizeof(R); ++i) {
    seed = seed * 1103515245u + 12345u;
    bytes[i] = static_cast<unsigned char>((seed >> 16) & 0x7F);
  }
  return r;
}

// The fixtures of the older layouts write their records member by member, apart from the
// program's record descriptions; the program's whole-record form must give the same bytes,
// or a record it reads from an older file lands in the wrong fields.
template <class R>
void ExpectSameWholeForm(uint32_t seed, const char* what) {
  for (uint32_t k = 0; k < 4; ++k) {
    const R r = Scribbled<R>(seed + k);
    EXPECT_EQ(StoredForm::ToBytes(r), VersionFixture::WholeRecord(r)) << what << " " << k;
  }
}

TEST(OldLayoutRecords, TheProgramsWholeRecordFormMatchesTheFixtureWriter) {
  TestSupport::LCIDGuard western("409");
  ExpectSameWholeForm<ChannelData>(1, "channel");
  ExpectSameWholeForm<SelfCodeData>(2, "radio ID");
  ExpectSameWholeForm<Zone>(3, "zone");
  ExpectSameWholeForm<ScanList>(4, "scan list");
  ExpectSameWholeForm<CommunicationUnit>(5, "address book entry");
  ExpectSameWholeForm<Contact>(6, "contact");
  ExpectSameWholeForm<GCall_List>(7, "receive group list");
  ExpectSameWholeForm<SMSData>(8, "message");
  ExpectSameWholeForm<Fmdata>(9, "FM channel");
  ExpectSameWholeForm<EMG_Code>(10, "encryption code");
  ExpectSameWholeForm<List44Data>(11, "list 44 entry");
  ExpectSameWholeForm<List52Data>(12, "list 52 entry");
  ExpectSameWholeForm<ToneTip>(13, "prompt tone");
  ExpectSameWholeForm<Tone2_Decode>(14, "2-tone decode");
  ExpectSameWholeForm<Optional_Ex>(15, "extended options");
  ExpectSameWholeForm<DataHeadRecord>(16, "settings record");
  // The extended list 52 entry: its byte array absent, empty and partly filled.
  for (const auto& [dims, count] : std::initializer_list<std::pair<int16_t, int32_t>>{{0, 0}, {1, 0}, {1, 17}, {1, 256}}) {
    List52Ext e = Scribbled<List52Ext>(static_cast<uint32_t>(20 + count));
    e.Bytes.Dims = dims;
    e.Bytes.Count = count;
    EXPECT_EQ(StoredForm::ToBytes(e), VersionFixture::WholeRecord(e)) << dims << " " << count;
  }
}

template <class List>
void ExpectSameUse(const List& got, const List& want, const char* what) {
  for (std::size_t i = 0; i < got.size(); ++i) {
    ASSERT_EQ(got[i].Valid > 0, want[i].Valid > 0) << what << " " << i;
    ASSERT_EQ(got[i].ID, static_cast<decltype(got[i].ID)>(i + 1)) << what << " " << i;
    if (want[i].Valid > 0) {
      ASSERT_TRUE(got[i] == want[i]) << what << " " << i;
    }
  }
}

// The wanted list with its free entries taken from the list read: those take the reader's
// defaults, whatever the file held in them.
template <class List>
List InUseOf(List want, const List& got) {
  for (std::size_t i = 0; i < want.size(); ++i)
    if (want[i].Valid <= 0) want[i] = got[i];
  return want;
}

class OldLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ModMain::InitModelIdentity();
    ModInitData::InitAllData();
    ModPreFile::OldLayout = {};
    src_.reset(new CodeplugData);
    *src_ = Data;
    Fill(*src_);
    ui_.Clear();
  }
  void TearDown() override {
    ModPreFile::OldLayout = {};
  }

  // Records in use scattered over every table the older layouts carry, each at the position
  // its ID names.
  static void Fill(CodeplugData& s) {
    for (ChannelData& c : s.CHs) c.Valid = 0;
    for (std::size_t i : {0u, 4u, 4001u}) {
      ChannelData& c = s.CHs[i];
      c.Valid = 1;
      c.RX_Fre = 430.0125 + static_cast<double>(i);
      c.Power = 2;
      c.DisturE = 1;
      SetText(c.Name, "CH " + std::to_string(i));
    }
    s.Persons[7].Valid = 1;
    s.Persons[7].Code = 1234567;
    SetText(s.Persons[7].Name, "Seven");
    // A zone with a repeated member: the adoption compacts it.
    Zone& z = s.Zones[2];
    z.Valid = 1;
    z.CH_Count = 3;
    z.CH_Index.fill(-1);
    z.CH_Index[0] = 0;
    z.CH_Index[1] = 4;
    z.CH_Index[2] = 0;
    SetText(z.ZoneName, "Zone three");
    ScanList& sc = s.Scans[3];
    sc.Valid = 1;
    sc.Scn_PriorityCH1 = 0;
    sc.Scn_PriorityCH2 = 5;
    SetText(sc.Name, "Scan four");
    s.CBs[100].Valid = 1;
    s.CBs[100].Num = 3;
    SetText(s.CBs[100].CallID, "123");
    for (std::size_t i : {0u, 9999u}) {
      Contact& c = s.Contacts[i];
      c.Valid = 1;
      c.Call_Type = 1;
      c.Code = static_cast<int32_t>(9000 + i);
      SetText(c.Name, "Contact " + std::to_string(i));
    }
    Contact& rx = s.RX_Contacts[250000];
    rx.Valid = 1;
    rx.Code = 3101234;
    SetText(rx.Name, "Database");
    SetText(rx.City, "Town");
    s.PreSMSs[50].Valid = 1;
    SetText(s.PreSMSs[50].Context, "Message fifty");
    s.FMs[100].Valid = 1;
    s.FMs[100].RxFre = 99.9;
    s.List44A[10].Valid = 1;
    s.List44A[10].Body.fill(0x44);
    s.List52[49999].Valid = 1;
    s.List52[49999].Body.fill(0x52);
    s.List52Ext[49999].Value = 77;
    s.List52Ext[49999].Bytes.Dims = 1;
    s.List52Ext[49999].Bytes.LBound = 0;
    s.List52Ext[49999].Bytes.Count = 3;
    s.List52Ext[49999].Bytes.Elements[2] = 9;
    for (GCall_List& g : s.GCalls) g.Valid = 0;
    GCall_List& g = s.GCalls[249];
    g.Valid = 1;
    SetText(g.G_Name, "Groups");
    g.G_Count = 3;
    g.G_Call.fill(-1);
    g.G_Call[0] = 0;
    g.G_Call[1] = 9999;
    g.G_Call[2] = 5;
    s.EMG_Codes[31] = {0x1234, 0x5678};
    s.AutoRepFreqs[5] = 5.0;
    s.Tone2_Decodes[15].Valid = 1;
    s.Tone2_Decodes[15].FirstTone = 1000.5;
    s.ToneTip_O[4] = {880, 250};
    SetText(s.GpsExampleText, "GPS text");
    s.OptionalExData.ExOpt38 = 7;
    s.OptionalExData.VOX = 3;
    s.DataHead.OneKeyList[2].Kind = 4;
    s.DataHead.OneKeyList[20].Kind = 5;
    s.DataHead.OptionData.Beep = 1;
    s.DataHead.Band = 3;
  }

  std::string WriteFixture(const std::vector<uint8_t>& bytes, const char* name = "old.rdt") {
    const std::string path = dir_ / name;
    VersionFixture::WriteFile(path, bytes);
    return path;
  }

  bool Load(const std::vector<uint8_t>& bytes, bool silent = true) {
    ModPreFile::CurFileName = WriteFixture(bytes);
    return Shown::LoadFile(silent, &r610hb_, adopted_);
  }

  // After a refusal: the file image equals the live data again, which are as they were, and
  // text 99113 was shown once.
  void ExpectRefused(const CodeplugSnapshot& before, const char* what) {
    EXPECT_TRUE(Data == before.data()) << what;
    EXPECT_TRUE(FileData == Data) << what;
    const auto texts = ui_.Texts();
    ASSERT_EQ(texts.size(), 1u) << what << ::testing::PrintToString(texts);
    EXPECT_EQ(texts[0].substr(0, FileError().size()), FileError()) << what;
    ui_.Clear();
  }

  UI::ScriptedUI ui_;
  TestSupport::ScratchDir dir_;
  std::unique_ptr<CodeplugData> src_;
  // The reader of the R610HB raw-record files the loads are handed: without stand-ins, none.
  Mod_FileVersion::SiblingReader r610hb_{"R610HB", "R610HBE", 200000, {}, {}, {}, {}, {}, {}};
  // What the loads are handed to follow an adoption (the main window's redraw).
  std::function<void()> adopted_;
};

TEST_F(OldLayoutTest, OptimisedLayoutIsRestoredToTheIdPositions) {
  int redraws = 0;
  adopted_ = [&] { ++redraws; };
  VersionFixture::OldLayoutOptions o;
  o.scanPriCurrent = true;
  ASSERT_TRUE(Load(VersionFixture::WriteOptimisedLayout(*src_, o), false));
  EXPECT_EQ(ui_.Texts(), std::vector<std::string>{"Load File OK"});
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(ModPreFile::IsNewFile, 0);

  ExpectSameUse(Data.CHs, src_->CHs, "channels");
  EXPECT_DOUBLE_EQ(Data.CHs[4001].RX_Fre, 4431.0125);
  ExpectSameUse(Data.Persons, src_->Persons, "radio IDs");
  ExpectSameUse(Data.Scans, src_->Scans, "scan lists");
  ExpectSameUse(Data.CBs, src_->CBs, "address book");
  ExpectSameUse(Data.Contacts, src_->Contacts, "contacts");
  ExpectSameUse(Data.RX_Contacts, src_->RX_Contacts, "database");
  ExpectSameUse(Data.PreSMSs, src_->PreSMSs, "messages");
  ExpectSameUse(Data.FMs, src_->FMs, "FM channels");
  ExpectSameUse(Data.List44A, src_->List44A, "list 44A");
  ExpectSameUse(Data.List52, src_->List52, "list 52");
  EXPECT_TRUE(Data.List52Ext[49999] == src_->List52Ext[49999]);
  ExpectSameUse(Data.GCalls, src_->GCalls, "group lists");
  EXPECT_EQ(Data.EMG_Codes, src_->EMG_Codes);
  EXPECT_EQ(Data.AutoRepFreqs, src_->AutoRepFreqs);
  EXPECT_TRUE(Data.Tone2_Decodes == InUseOf(src_->Tone2_Decodes, Data.Tone2_Decodes));
  EXPECT_EQ(Data.ToneTip_O, src_->ToneTip_O);
  EXPECT_TRUE(Data.GpsExampleText == src_->GpsExampleText);
  EXPECT_TRUE(Data.OptionalExData == src_->OptionalExData);
  EXPECT_EQ(Data.DataHead.OneKeyList, src_->DataHead.OneKeyList);
  EXPECT_EQ(ModMain::BandType, 3);

  // The zone's repeated member was dropped on adoption.
  EXPECT_EQ(Data.Zones[2].Valid, 1);
  EXPECT_EQ(Data.Zones[2].CH_Count, 2);
  EXPECT_EQ(Data.Zones[2].CH_Index[0], 0);
  EXPECT_EQ(Data.Zones[2].CH_Index[1], 4);
  EXPECT_TRUE(FileData.CHs == Data.CHs);
}

TEST_F(OldLayoutTest, OptimisedLayoutVariants) {
  struct Case {
    const char* name;
    bool contacts, rx, groupsExt, priCurrent;
  };
  const Case cases[] = {
      {"packed contact lists, old group records, older priority numbering", true, true, false, false},
      {"contacts packed only", true, false, true, true},
      {"database packed only", false, true, false, true},
  };
  for (const Case& c : cases) {
    ModInitData::InitAllData();
    VersionFixture::OldLayoutOptions o;
    o.contactCompression = c.contacts;
    o.rxContactCompression = c.rx;
    o.groupCallsExt = c.groupsExt;
    o.scanPriCurrent = c.priCurrent;
    ASSERT_TRUE(Load(VersionFixture::WriteOptimisedLayout(*src_, o))) << c.name;
    for (std::size_t i : {0u, 9999u}) {
      const Contact& got = Data.Contacts[i];
      EXPECT_EQ(got.Valid, 1) << c.name;
      EXPECT_EQ(got.Code, src_->Contacts[i].Code) << c.name;
      EXPECT_EQ(ModShowFreFun::RTrimNul(got.Name), ModShowFreFun::RTrimNul(src_->Contacts[i].Name)) << c.name;
    }
    EXPECT_EQ(Data.Contacts[1].Valid, 0) << c.name;
    EXPECT_EQ(Data.RX_Contacts[250000].Valid, 1) << c.name;
    EXPECT_EQ(Data.RX_Contacts[250000].Code, 3101234) << c.name;
    EXPECT_EQ(ModShowFreFun::RTrimNul(Data.RX_Contacts[250000].City), "Town") << c.name;
    EXPECT_EQ(Data.RX_Contacts[249999].Valid, 0) << c.name;

    const GCall_List& g = Data.GCalls[249];
    EXPECT_EQ(g.Valid, 1) << c.name;
    EXPECT_EQ(g.G_Count, 3) << c.name;
    EXPECT_EQ(g.G_Call[1], 9999) << c.name;
    EXPECT_EQ(g.G_Call[3], -1) << c.name;
    EXPECT_EQ(g.G_Call[63], -1) << c.name;
    EXPECT_EQ(ModShowFreFun::RTrimNul(g.G_Name), "Groups") << c.name;

    // Priority channels of the older numbering are one higher once read; 0 stays 0.
    EXPECT_EQ(Data.Scans[3].Scn_PriorityCH1, 0) << c.name;
    EXPECT_EQ(Data.Scans[3].Scn_PriorityCH2, c.priCurrent ? 5 : 6) << c.name;
  }
}

TEST_F(OldLayoutTest, PartsTheLayoutLacksKeepTheFileImage) {
  // What the file image held before the open (here, a codeplug just saved) stays for the
  // parts the older layouts do not carry.
  Data.AMs[3].Valid = 1;
  Data.AMs[3].RxFre = 120.5;
  Data.AprsData.AprsTxPower = 2;
  Data.TalkAliasData.KeyVoice = 1;
  Data.ZoneBars[5].BarZone = 9;
  Data.EMG_Code32s[7].key_id = 5;
  Data.ToneTip_S[0] = {1234, 56};
  Data.OptionalExData.ExOpt38 = 2;
  FileData = Data;

  ASSERT_TRUE(Load(VersionFixture::WritePlainLayout(*src_)));
  EXPECT_EQ(Data.AMs[3].Valid, 1);
  EXPECT_DOUBLE_EQ(Data.AMs[3].RxFre, 120.5);
  EXPECT_EQ(Data.AprsData.AprsTxPower, 2);
  EXPECT_EQ(Data.TalkAliasData.KeyVoice, 1);
  EXPECT_EQ(Data.ZoneBars[5].BarZone, 9);
  EXPECT_EQ(Data.EMG_Code32s[7].key_id, 5);
  // The plain layout carries neither prompt tones nor the GPS text nor the extended settings.
  EXPECT_EQ(Data.ToneTip_S[0].Freq, 1234);
  EXPECT_EQ(Data.ToneTip_O, FileData.ToneTip_O);
  EXPECT_EQ(Data.OptionalExData.ExOpt38, 2);

  // And the plain layout's own tables come whole from the file.
  ExpectSameUse(Data.CHs, src_->CHs, "channels");
  ExpectSameUse(Data.RX_Contacts, src_->RX_Contacts, "database");
  ExpectSameUse(Data.List52, src_->List52, "list 52");
  EXPECT_EQ(Data.GCalls[249].G_Count, 3);
  EXPECT_EQ(Data.GCalls[249].G_Call[2], 5);
  EXPECT_EQ(Data.GCalls[249].G_Call[3], -1);
  EXPECT_EQ(Data.AutoRepFreqs[5], 5.0);
}

TEST_F(OldLayoutTest, OldestSettingsRecordIsToldByTheFileLength) {
  // Keys 19..24 of the file image before the open.
  FileData.DataHead.OneKeyList[20].Kind = 9;
  Data = FileData;
  VersionFixture::OldLayoutOptions o;
  o.oldestHeader = true;
  o.padTo = VersionFixture::kOldestLayoutLength;
  const auto bytes = VersionFixture::WriteOptimisedLayout(*src_, o);
  ASSERT_EQ(bytes.size(), ModPreFile::kOldestLayoutFileLength);
  ASSERT_TRUE(Load(bytes));
  EXPECT_EQ(Data.DataHead.OneKeyList[2].Kind, 4);     // among the 18 keys the record holds
  EXPECT_EQ(Data.DataHead.OneKeyList[20].Kind, 9);    // kept from the file image
  EXPECT_EQ(Data.DataHead.OptionData.Beep, 1);
  EXPECT_TRUE(Data.DataHead.AlertData == src_->DataHead.AlertData);
  Tone2Data tone2 = src_->DataHead.Tone2SetData;
  tone2.Inf = InUseOf(tone2.Inf, Data.DataHead.Tone2SetData.Inf);
  EXPECT_TRUE(Data.DataHead.Tone2SetData == tone2);
  ExpectSameUse(Data.CHs, src_->CHs, "channels");

  // One byte more or less: the settings record is the current one, with all 24 keys.
  for (std::size_t len : {ModPreFile::kOldestLayoutFileLength - 1, ModPreFile::kOldestLayoutFileLength + 1}) {
    ModInitData::InitAllData();
    VersionFixture::OldLayoutOptions c;
    c.padTo = len;
    const auto current = VersionFixture::WriteOptimisedLayout(*src_, c);
    ASSERT_EQ(current.size(), len);
    ASSERT_TRUE(Load(current)) << len;
    EXPECT_EQ(Data.DataHead.OneKeyList[20].Kind, 5) << len;
  }
}

TEST_F(OldLayoutTest, UntaggedFilesOpenThroughTheOpenCommand) {
  // A file without a version tag is handed to the older layouts; like every open, the ring
  // settings keep their lowest bit.
  src_->DataHead.OptionData.MsgRing = 3;
  src_->DataHead.OptionData.CallRing = 2;
  ModPreFile::CurFileName = WriteFixture(VersionFixture::WriteOptimisedLayout(*src_));
  ASSERT_NE(Shown::OpenDataFile(1), 0) << ::testing::PrintToString(ui_.Texts());
  EXPECT_TRUE(ui_.Texts().empty());
  EXPECT_EQ(Data.DataHead.OptionData.MsgRing, 1);
  EXPECT_EQ(Data.DataHead.OptionData.CallRing, 0);
  ExpectSameUse(Data.CHs, src_->CHs, "channels");
}

TEST_F(OldLayoutTest, EntriesTheCurrentFileDoesNotKeepOpenAsASaveReopens) {
  // The older records carry every entry as it was; the current file keeps only the entries in
  // use, marked as such. Left-overs in free entries and odd in-use marks must open as they
  // would reopen after a save, or the save would silently change the data.
  src_->AutoRepFreqs[7] = 1.6578e-316;   // below the smallest offset: free
  src_->AutoRepFreqs[8] = -3.0;
  src_->Tone2_Decodes[3].Valid = 0;
  src_->Tone2_Decodes[3].FirstTone = 1234.5;
  src_->DataHead.StatusInfoList[4].Valid = 0;
  SetText(src_->DataHead.StatusInfoList[4].Content, "left over");
  src_->CHs[4].Valid = 2;
  src_->CHs[4].RX_Fre = 434.012500001;   // places the file does not keep
  src_->RX_Contacts[250000].Valid = 5;
  src_->Zones[2].CH_Count = 2;            // no repeated member: the open changes nothing
  for (const bool plain : {false, true}) {
    SCOPED_TRACE(plain ? "plain layout" : "optimised layout");
    ModInitData::InitAllData();
    FileData = Data;
    ModPreFile::CurFileName =
        WriteFixture(plain ? VersionFixture::WritePlainLayout(*src_) : VersionFixture::WriteOptimisedLayout(*src_));
    ASSERT_NE(Shown::OpenDataFile(1), 0) << ::testing::PrintToString(ui_.Texts());
    EXPECT_TRUE(ui_.Texts().empty()) << ::testing::PrintToString(ui_.Texts());
    EXPECT_FALSE(ModPreFile::IsDataChanged());
    EXPECT_EQ(Data.AutoRepFreqs[7], 0.0);
    EXPECT_EQ(Data.AutoRepFreqs[8], 0.0);
    EXPECT_EQ(Data.CHs[4].Valid, 1);
    EXPECT_EQ(Data.CHs[4].RX_Fre, 434.0125);
    EXPECT_EQ(Data.RX_Contacts[250000].Valid, 1);

    const CodeplugSnapshot opened(Data);
    const std::string saved = dir_ / "current.rdt";
    ASSERT_TRUE(Shown::SaveFileDataAs(saved));
    ModPreFile::CurFileName = saved;
    ASSERT_NE(Shown::OpenDataFile(1), 0);
    EXPECT_TRUE(ModPreFile::SameForChangeTest(Data, opened.data()));
    ui_.Clear();
  }
}

TEST_F(OldLayoutTest, RefusalsLeaveTheLiveDataAsTheyWere) {
  // Offsets within an optimised file: the counts follow the settings record.
  const std::size_t head = StoredForm::StoredSize<DataHeadRecord>();
  auto optimised = [&](auto&& change, VersionFixture::OldLayoutOptions o = {}) {
    auto b = VersionFixture::WriteOptimisedLayout(*src_, o);
    change(b);
    return b;
  };
  auto setI32 = [](std::vector<uint8_t>& b, std::size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
  };
  auto header = [](std::vector<uint8_t>& b, const char* model, const char* version) {
    for (int i = 0; i < 8; ++i) b[static_cast<std::size_t>(i)] = 0;
    for (int i = 0; model[i]; ++i) b[static_cast<std::size_t>(i)] = static_cast<uint8_t>(model[i]);
    for (int i = 0; i < 4; ++i) b[10 + static_cast<std::size_t>(i)] = static_cast<uint8_t>(version[i]);
  };
  VersionFixture::OldLayoutOptions oldGroups;
  oldGroups.groupCallsExt = false;
  VersionFixture::OldLayoutOptions packed;
  packed.contactCompression = true;

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"channel count beyond the array", optimised([&](auto& b) { setI32(b, head, 4003); })});
  cases.push_back({"negative count", optimised([&](auto& b) { setI32(b, head + 4, -1); })});
  cases.push_back({"count larger than the records in the file",
                   optimised([&](auto& b) { setI32(b, head + 4 * 6, 500000); })});
  cases.push_back({"truncated file", optimised([&](auto& b) { b.resize(b.size() / 2); })});
  cases.push_back({"truncated settings record", optimised([&](auto& b) { b.resize(head - 3); })});
  cases.push_back({"header only", optimised([&](auto& b) { b.resize(14); })});
  cases.push_back({"shorter than the header", optimised([&](auto& b) { b.resize(9); })});
  cases.push_back({"empty file", {}});
  cases.push_back({"another model", optimised([&](auto& b) { header(b, "R999XX", "V110"); })});
  cases.push_back({"unknown model version", optimised([&](auto& b) { header(b, "R440MB", "V120"); })});
  cases.push_back({"unknown band mode", optimised([&](auto& b) { b[8] = 25; b[9] = 0; })});
  {
    // An old group record claiming 15 members.
    auto b = VersionFixture::WriteOptimisedLayout(*src_, oldGroups);
    const auto rec = VersionFixture::OldGroupListRecord(src_->GCalls[249]);
    const auto it = std::search(b.begin(), b.end(), rec.begin(), rec.end());
    ASSERT_NE(it, b.end());
    const std::size_t countAt = static_cast<std::size_t>(it - b.begin()) + 4 + 20;
    b[countAt] = 15;
    cases.push_back({"old group list with 15 members", b});
  }
  {
    // The packed contact block claims more bytes than the file holds, or than the packing
    // buffer holds: its length follows the channels, radio IDs, zones, scan lists and
    // address book entries in use.
    auto b = VersionFixture::WriteOptimisedLayout(*src_, packed);
    auto used = [](const auto& list) {
      std::size_t n = 0;
      for (const auto& r : list) n += r.Valid > 0;
      return n * StoredForm::StoredSize<std::decay_t<decltype(list[0])>>();
    };
    const CodeplugData& s = *src_;
    const std::size_t at = head + 400 + used(s.CHs) + used(s.Persons) + used(s.Zones) + used(s.Scans) + used(s.CBs);
    std::vector<uint8_t> lenBytes(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at) + 4);
    ASSERT_GT(lenBytes[0] | lenBytes[1] | lenBytes[2], 0);   // the true length is there
    setI32(b, at, 40000000);
    cases.push_back({"packed contact block beyond the file", b});
    setI32(b, at, 50000000);
    cases.push_back({"packed contact block beyond the buffer", b});
    setI32(b, at, -5);
    cases.push_back({"negative packed contact block", b});
  }
  {
    // Records whose IDs are out of order cannot be put back.
    CodeplugData& s = *src_;
    std::swap(s.Persons[7], s.Persons[8]);
    s.Persons[7].Valid = 1;
    s.Persons[7].ID = 9;
    s.Persons[8].ID = 8;
    cases.push_back({"record numbers out of order", VersionFixture::WriteOptimisedLayout(s)});
  }

  // The live data differ from a new codeplug, so a refusal that adopted anything would show.
  Data.CHs[17].Valid = 1;
  Data.CHs[17].RX_Fre = 145.5;
  Data.DataHead.OptionData.MsgRing = 1;
  FileData = Data;
  const CodeplugSnapshot before(Data);
  const int16_t band = ModMain::BandType;
  for (const Case& c : cases) {
    FileData.CHs[17].RX_Fre = 1.0;   // a file image that differs from the live data
    EXPECT_FALSE(Load(c.bytes)) << c.name;
    ExpectRefused(before, c.name);
    EXPECT_EQ(ModMain::BandType, band) << c.name;
  }

  // A file that does not exist.
  ModPreFile::CurFileName = dir_ / "missing.rdt";
  EXPECT_FALSE(Shown::LoadFile(true));
  ExpectRefused(before, "missing file");
}

TEST_F(OldLayoutTest, ProgressFollowsTheRecordsRead) {
  std::vector<int32_t> phases;
  int items = 0, begun = 0, ended = 0;
  std::string caption;
  ModPreFile::OldLayout.ProgressInit = [&] { phases.clear(); };
  ModPreFile::OldLayout.ProgressAdd = [&](int32_t n) { phases.push_back(n); };
  ModPreFile::OldLayout.ProgressBegin = [&](const std::string& c) { caption = c; ++begun; };
  ModPreFile::OldLayout.ProgressNext = [&] { ++items; };
  ModPreFile::OldLayout.ProgressEnd = [&] { ++ended; };
  VersionFixture::OldLayoutOptions o;
  o.rxContactCompression = true;
  ASSERT_TRUE(Load(VersionFixture::WriteOptimisedLayout(*src_, o)));
  // Counts in table order, those of 0 left out: 3 channels, 2 radio IDs (the new codeplug's
  // first one and #8), 1 zone, 1 scan list, 1 address book entry, 2 contacts, 1 database
  // entry, 1 of list 44A, 1 message, FM: the new codeplug's two and #101, 1 of list 52, 1
  // group list.
  int32_t sum = 0;
  for (int32_t n : phases) sum += n;
  EXPECT_FALSE(phases.empty());
  EXPECT_EQ(phases.front(), 3);
  // Every record read advances one item; list 52 is read twice (records, then their
  // companions).
  EXPECT_EQ(items, sum + Mod_File_Optimization::RecordCounts[15]);
  EXPECT_EQ(begun, 1);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(caption, ModFunLang::GetLangText(30600, "OTHER"));

  // A refusal closes the window as well.
  auto b = VersionFixture::WriteOptimisedLayout(*src_, o);
  b.resize(b.size() - 10);
  EXPECT_FALSE(Load(b));
  EXPECT_EQ(ended, 2);
}

TEST_F(OldLayoutTest, R610HBFilesGoToTheirReader) {
  int modelChecks = 0, loads = 0;
  std::u16string seenModel;
  r610hb_.IsFileData_Model = [&](std::u16string_view m, std::u16string_view v) {
    ++modelChecks;
    seenModel = std::u16string(ModShowFreFun::RTrimNulView(m));
    return static_cast<int16_t>(
        ModShowFreFun::RTrimNulView(m) == u"R610HBE" && ModShowFreFun::RTrimNulView(v) == u"V101" ? 0 : 1);
  };
  bool readOk = true;
  r610hb_.Load_OldFile = [&](const std::string&, Notices&) {
    ++loads;
    return readOk;
  };
  r610hb_.ConvertOldFile = [&](Notices&) {
    FileData.CHs[9].Valid = 1;
    FileData.CHs[9].RX_Fre = 446.00625;
    return true;
  };
  auto bytes = VersionFixture::WriteOptimisedLayout(*src_);
  const char model[8] = {'R', '6', '1', '0', 'H', 'B', 'E', 0};
  for (int i = 0; i < 8; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<uint8_t>(model[i]);
  bytes[10] = 'V', bytes[11] = '1', bytes[12] = '0', bytes[13] = '1';
  ASSERT_TRUE(Load(bytes, false));
  EXPECT_EQ(seenModel, u"R610HBE");
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(Data.CHs[9].Valid, 1);
  EXPECT_DOUBLE_EQ(Data.CHs[9].RX_Fre, 446.00625);
  EXPECT_EQ(ui_.Texts(), std::vector<std::string>{"Load File OK"});

  // The reader's own failure: nothing adopted, the file image back to the live data.
  ui_.Clear();
  ModInitData::InitAllData();
  const CodeplugSnapshot before(Data);
  readOk = false;
  EXPECT_FALSE(Load(bytes));
  EXPECT_TRUE(Data == before.data());
  EXPECT_TRUE(FileData == Data);

  // Another model version of it is refused like an unknown model.
  readOk = true;
  bytes[13] = '9';
  EXPECT_FALSE(Load(bytes));
  ExpectRefused(before, "R610HB of an unknown version");
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(modelChecks, 3);
}

TEST(OldGroupList, Conversion) {
  Mod_Data_Version::OldGCall_List old{};
  old.ID = 12;
  old.Valid = 1;
  old.G_Name.Set(std::string_view("Old list"));   // blank-padded, as stored
  old.G_Count = 3;
  for (std::size_t i = 0; i < 14; ++i) old.G_Call[i] = static_cast<int32_t>(100 + i);
  GCall_List g{};
  ASSERT_TRUE(Mod_Data_Version::ConvertOldGroupList(old, g));
  EXPECT_EQ(g.ID, 12);
  EXPECT_EQ(g.Valid, 1);
  EXPECT_EQ(ModShowFreFun::RTrimNul(g.G_Name), "Old list");
  EXPECT_EQ(g.G_Count, 3);
  for (std::size_t i = 0; i < 64; ++i) EXPECT_EQ(g.G_Call[i], i < 3 ? static_cast<int32_t>(100 + i) : -1) << i;

  old.G_Count = 14;
  ASSERT_TRUE(Mod_Data_Version::ConvertOldGroupList(old, g));
  EXPECT_EQ(g.G_Call[13], 113);
  EXPECT_EQ(g.G_Call[14], -1);

  const GCall_List kept = g;
  for (int16_t bad : {int16_t{15}, int16_t{-1}}) {
    old.G_Count = bad;
    EXPECT_FALSE(Mod_Data_Version::ConvertOldGroupList(old, g)) << bad;
    EXPECT_TRUE(g == kept) << bad;
  }
}

TEST(OldGroupList, StoredSizeOfTheOldRecord) {
  // ID, Valid, 20 characters, count, 14 members.
  EXPECT_EQ(Mod_Data_Version::OldGCallListLayout().storedSize, 2u + 2 + 20 + 2 + 14 * 4);
  GCall_List g{};
  g.G_Count = 2;
  EXPECT_EQ(VersionFixture::OldGroupListRecord(g).size(), 82u);
}

TEST(OldSettingsRecord, HoldsTheCurrentGroupsAfterTwoHundredValues) {
  const auto& old = ModPreFile::OldDataHeadLayout();
  const auto& cur = StoredForm::LayoutOf<DataHeadRecord>();
  // 200 16-bit values more, 6 one-touch keys fewer.
  EXPECT_EQ(old.storedSize, cur.storedSize + 400 - 6 * StoredForm::StoredSize<OneKeys>());
  EXPECT_EQ(StoredForm::StoredOffset(old, "Tone5SetData"), 14u + 400);
  std::string why;
  EXPECT_TRUE(StoredForm::Validate(old, &why)) << why;
}

TEST(LangHeader, MatchesTextAnywhere) {
  TestSupport::IsolatedFolders folders;
  folders.WriteProgram("language/english.ini", "[OTHER]\n11515=Zone Name\n");
  ModFunLang::SetLanguage(1);
  EXPECT_TRUE(Mod_Data_Version::IsLangHeader("No.,Zone Name,Channel"));
  EXPECT_TRUE(Mod_Data_Version::IsLangHeader("Zone Name"));
  EXPECT_FALSE(Mod_Data_Version::IsLangHeader("No.,zone name,Channel"));
  EXPECT_FALSE(Mod_Data_Version::IsLangHeader(""));
  folders.WriteProgram("language/english.ini", "[OTHER]\n1=x\n");
  EXPECT_FALSE(Mod_Data_Version::IsLangHeader("No.,Zone Name,Channel"));
}

}  // namespace
