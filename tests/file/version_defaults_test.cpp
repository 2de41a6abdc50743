// Defaults of whole tables, counters of the list sections, the sparse lists and the receive
// group list normalisation.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "file/version_defaults.h"
#include "model/codeplug.h"

namespace {

using namespace Mod_FileVesionDefault;

class VersionDefaults : public ::testing::Test {
 protected:
  void SetUp() override { ClearCodeplugData(FileData); }
};

TEST_F(VersionDefaults, OneKeysDefaultSetsTheNamedFieldsOnly) {
  for (std::size_t i = 0; i < 24; ++i) {
    OneKeys& k = FileData.DataHead.OneKeyList[i];
    k = {7, 99, 5, 1234, 6, 8, static_cast<int16_t>(i + 100), static_cast<int16_t>(i + 200)};
  }
  SetOneKeysDefault();
  const int16_t menu[24] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  for (std::size_t i = 0; i < 24; ++i) {
    const OneKeys& k = FileData.DataHead.OneKeyList[i];
    EXPECT_EQ(k.Kind, 1);
    EXPECT_EQ(k.MenuType, menu[i]) << i;
    EXPECT_EQ(k.CallAttr, 1);
    EXPECT_EQ(k.CallList, 0);
    EXPECT_EQ(k.CallKind, 0);
    EXPECT_EQ(k.Content_ID, 0);
    EXPECT_EQ(k.Call_ID_Index, static_cast<int16_t>(i + 100));
    EXPECT_EQ(k.Content_Index, static_cast<int16_t>(i + 200));
  }
  EXPECT_EQ(BuildOneKeysList(), 0);
}

TEST_F(VersionDefaults, OneKeysListTakesChangedKeysButNotWorkingFields) {
  SetOneKeysDefault();
  FileData.DataHead.OneKeyList[3].Content_Index = 17;   // a working field: not stored
  FileData.DataHead.OneKeyList[3].Call_ID_Index = 9;
  EXPECT_EQ(BuildOneKeysList(), 0);

  FileData.DataHead.OneKeyList[5].CallList = 42;
  FileData.DataHead.OneKeyList[23].MenuType = 12;       // default of 23 is 11
  ASSERT_EQ(BuildOneKeysList(), 2);
  const auto e = OneKeysWork.Entries();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].Index, 5);
  EXPECT_EQ(e[0].CallList, 42);
  EXPECT_EQ(e[0].MenuType, 6);
  EXPECT_EQ(e[1].Index, 23);
  EXPECT_EQ(e[1].MenuType, 12);
  // A rebuild starts afresh.
  SetOneKeysDefault();
  EXPECT_EQ(BuildOneKeysList(), 0);
  EXPECT_TRUE(OneKeysWork.Entries().empty());
}

TEST_F(VersionDefaults, Tone5DecodeDefaultAndBlankTexts) {
  for (Tone5Infomation2& e : FileData.DataHead.Tone5SetData.InfoCode) {
    e.CodeType = 3;
    e.UncodeAck = 1;
    e.ToneCount = 5;
    e.Tones.Set(std::string_view("12345"));
    e.ToneShow.Set(std::string_view("Name"));
  }
  Set5ToneDecodeDefault();
  EXPECT_EQ(BuildTone5DecodeList(), 0);

  // Only blanks and zero characters, numbers 0: still the default.
  Tone5Infomation2& e = FileData.DataHead.Tone5SetData.InfoCode[4];
  e.Tones.ClearBlank();
  e.ToneShow.c.fill(u'\0');
  e.ToneShow[3] = u' ';
  EXPECT_EQ(BuildTone5DecodeList(), 0);

  // A text after the first zero character does not count either.
  e.Tones.ClearNul();
  e.Tones[2] = u'7';
  EXPECT_EQ(BuildTone5DecodeList(), 0);

  e.Tones.Set(std::string_view("9"));
  FileData.DataHead.Tone5SetData.InfoCode[15].UncodeAck = 1;
  ASSERT_EQ(BuildTone5DecodeList(), 2);
  EXPECT_EQ(Tone5DecodeWork.Entries()[0].Number, 5);   // entries are numbered 1..16
  EXPECT_EQ(Tone5DecodeWork.Entries()[1].Number, 16);
  EXPECT_EQ(Tone5DecodeWork.Entries()[1].UncodeAck, 1);
}

TEST_F(VersionDefaults, EmgCodesDefaultAndHalfSetCode) {
  SetEMG_CodesDefault();
  for (const EMG_Code& c : FileData.EMG_Codes) {
    EXPECT_EQ(c.Code_N, 0xFFFF);
    EXPECT_EQ(c.Code_E, 0xFFFF);
  }
  EXPECT_EQ(BuildEMG_CodesList(), 0);
  FileData.EMG_Codes[9].Code_E = 0;   // Code_N 0xFFFF, Code_E 0: set
  ASSERT_EQ(BuildEMG_CodesList(), 1);
  EXPECT_EQ(EMG_CodesWork.Entries()[0].Index, 9);
  EXPECT_EQ(EMG_CodesWork.Entries()[0].Code_N, 0xFFFF);
  EXPECT_EQ(EMG_CodesWork.Entries()[0].Code_E, 0);
}

TEST_F(VersionDefaults, AutoRepFreqThreshold) {
  FileData.AutoRepFreqs.fill(5.0);
  SetAutoRepFreqDefault();
  EXPECT_EQ(BuildAutoRepFreqList(), 0);
  FileData.AutoRepFreqs[1] = 0.0009;
  FileData.AutoRepFreqs[2] = 0.001;
  FileData.AutoRepFreqs[3] = -7.6;
  FileData.AutoRepFreqs[249] = 10.0;
  ASSERT_EQ(BuildAutoRepFreqList(), 2);
  EXPECT_EQ(AutoRepFreqWork.Entries()[0].Index, 2);
  EXPECT_DOUBLE_EQ(AutoRepFreqWork.Entries()[0].Offset, 0.001);
  EXPECT_EQ(AutoRepFreqWork.Entries()[1].Index, 249);
}

struct GroupCase {
  const char* name;
  int16_t count;
  std::vector<int32_t> members;   // the first slots; the rest hold 1
  int16_t wantCount;
  bool wantValid;
};

TEST_F(VersionDefaults, GroupListNormalisation) {
  const GroupCase cases[] = {
      {"cut at the first negative", 5, {7, 9, -1, 4, 2}, 2, true},
      {"first member negative", 5, {-1, 3}, 0, false},
      {"count zero", 0, {1, 2}, 0, false},
      {"negative count", -3, {1, 2}, -3, false},
      {"count kept", 3, {0, 1, 2, -1}, 3, true},
      {"count above 64 stops at the array", 70, {}, 64, true},
  };
  for (const GroupCase& c : cases) {
    GCall_List g{};
    g.Valid = 1;
    g.G_Count = c.count;
    g.G_Call.fill(1);
    for (std::size_t i = 0; i < c.members.size(); ++i) g.G_Call[i] = c.members[i];
    const auto calls = g.G_Call;
    CheckGCallMemberCount(g);
    EXPECT_EQ(g.G_Count, c.wantCount) << c.name;
    EXPECT_EQ(g.Valid > 0, c.wantValid) << c.name;
    EXPECT_EQ(g.G_Call, calls) << c.name;   // members stay in the array
  }
}

TEST_F(VersionDefaults, CountersCountEntriesInUse) {
  struct Counter {
    const char* name;
    std::function<void()> use;        // puts two entries in use and one with a negative Valid
    std::function<int32_t()> count;
  };
  CodeplugData& d = FileData;
  const Counter counters[] = {
      {"Tone5Infos", [&] { d.DataHead.Tone5SetData.Info[0].Valid = 1; d.DataHead.Tone5SetData.Info[99].Valid = 2; d.DataHead.Tone5SetData.Info[5].Valid = -1; }, [] { return CountUsedTone5Infos(); }},
      {"DTMFEncInfos", [&] { d.DataHead.DTMFSetData.DTMFEncInfo[0].Length = 3; d.DataHead.DTMFSetData.DTMFEncInfo[15].Length = 16; d.DataHead.DTMFSetData.DTMFEncInfo[4].Length = -2; }, [] { return CountUsedDTMFEncInfos(); }},
      {"Tone2Infs", [&] { d.DataHead.Tone2SetData.Inf[0].Valid = 1; d.DataHead.Tone2SetData.Inf[23].Valid = 1; d.DataHead.Tone2SetData.Inf[2].Valid = -1; }, [] { return CountUsedTone2Infs(); }},
      {"StatusInfos", [&] { d.DataHead.StatusInfoList[0].Valid = 1; d.DataHead.StatusInfoList[31].Valid = 1; d.DataHead.StatusInfoList[1].Valid = -1; }, [] { return CountUsedStatusInfos(); }},
      {"CHs", [&] { d.CHs[0].Valid = 1; d.CHs[4001].Valid = 1; d.CHs[7].Valid = -1; }, [] { return CountUsedCHs(); }},
      {"Persons", [&] { d.Persons[0].Valid = 1; d.Persons[249].Valid = 1; d.Persons[3].Valid = -1; }, [] { return CountUsedPersons(); }},
      {"Zones", [&] { d.Zones[0].Valid = 1; d.Zones[249].Valid = 1; d.Zones[3].Valid = -1; }, [] { return CountUsedZones(); }},
      {"Scans", [&] { d.Scans[0].Valid = 1; d.Scans[249].Valid = 1; d.Scans[3].Valid = -1; }, [] { return CountUsedScans(); }},
      {"CBs", [&] { d.CBs[0].Valid = 1; d.CBs[127].Valid = 1; d.CBs[3].Valid = -1; }, [] { return CountUsedCBs(); }},
      {"Contacts", [&] { d.Contacts[0].Valid = 1; d.Contacts[9999].Valid = 1; d.Contacts[3].Valid = -1; }, [] { return CountUsedContacts(); }},
      {"PreSMSs", [&] { d.PreSMSs[0].Valid = 1; d.PreSMSs[99].Valid = 1; d.PreSMSs[3].Valid = -1; }, [] { return CountUsedPreSMSs(); }},
      {"FMs", [&] { d.FMs[0].Valid = 1; d.FMs[100].Valid = 1; d.FMs[3].Valid = -1; }, [] { return CountUsedFMs(); }},
      {"Tone2_Decodes", [&] { d.Tone2_Decodes[0].Valid = 1; d.Tone2_Decodes[15].Valid = 1; d.Tone2_Decodes[3].Valid = -1; }, [] { return CountUsedTone2_Decodes(); }},
      {"WanderCHs", [&] { d.WanderCHs[0].Valid = 1; d.WanderCHs[249].Valid = 1; d.WanderCHs[3].Valid = -1; }, [] { return CountUsedWanderCHs(); }},
      {"RomaZones", [&] { d.RomaZones[0].Valid = 1; d.RomaZones[63].Valid = 1; d.RomaZones[3].Valid = -1; }, [] { return CountUsedRomaZones(); }},
      {"AMs", [&] { d.AMs[0].Valid = 1; d.AMs[100].Valid = 1; d.AMs[3].Valid = -1; }, [] { return CountUsedAMs(); }},
  };
  for (const Counter& c : counters) {
    ClearCodeplugData(FileData);
    EXPECT_EQ(c.count(), 0) << c.name;
    c.use();
    EXPECT_EQ(c.count(), 2) << c.name;
  }
}

TEST_F(VersionDefaults, GroupListCounterNormalisesFirst) {
  GCall_List& a = FileData.GCalls[0];
  a.Valid = 1;
  a.G_Count = 2;
  a.G_Call.fill(-1);
  a.G_Call[0] = 4;
  a.G_Call[1] = 5;
  GCall_List& b = FileData.GCalls[10];   // in use, but its first member is empty
  b.Valid = 1;
  b.G_Count = 3;
  b.G_Call.fill(-1);
  EXPECT_EQ(CountUsedGCalls(), 1);
  EXPECT_EQ(b.Valid, 0);
  EXPECT_EQ(a.G_Count, 2);
}

}  // namespace
