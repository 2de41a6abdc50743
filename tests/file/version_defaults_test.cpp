// Defaults of whole tables, which entries the sparse lists store, and the receive group list
// normalisation.
#include <gtest/gtest.h>

#include <vector>

#include "file/version_defaults.h"
#include "model/codeplug_access.h"
#include "model/codeplug_sets.h"
#include "model/records/data_head.h"

namespace {

using namespace Mod_FileVesionDefault;

// The indices of the entries a sparse list stores.
template <class R, std::size_t N, class Pred>
std::vector<std::size_t> Stored(const std::array<R, N>& list, Pred differs) {
  std::vector<std::size_t> out;
  // The scan runs upward, so the indices come out in ascending order and a test can compare the
  // result with a literal list such as {5, 23}.
  for (std::size_t i = 0; i < N; ++i)
    if (differs(list[i], i)) out.push_back(i);
  return out;
}
std::vector<std::size_t> StoredKeys() {
  // The index goes into the comparison because a key's default menu number depends on its
  // position; the decode entries below share one default and ignore it.
  return Stored(Codeplug::DataHead(FileData).OneKeyList,
                [](const OneKeys& k, std::size_t i) { return OneKeyDiffers(k, static_cast<int>(i)); });
}
std::vector<std::size_t> StoredTone5Decodes() {
  return Stored(Codeplug::DataHead(FileData).Tone5SetData.InfoCode,
                [](const Tone5Infomation2& e, std::size_t) { return Tone5DecodeDiffers(e); });
}
using Indices = std::vector<std::size_t>;

class VersionDefaults : public ::testing::Test {
 protected:
  // FileData is a global that the tests here write to, so each test starts by clearing it.
  void SetUp() override { ClearCodeplugData(FileData); }
};

TEST_F(VersionDefaults, OneKeysDefaultSetsTheNamedFieldsOnly) {
  for (std::size_t i = 0; i < 24; ++i) {
    OneKeys& k = Codeplug::DataHead(FileData).OneKeyList[i];
    // None of the first six values equals its default, so a field the reset skips shows up. The
    // last two differ per key, so a value that was cleared or moved to another key shows as well.
    k = {7, 99, 5, 1234, 6, 8, static_cast<int16_t>(i + 100), static_cast<int16_t>(i + 200)};
  }
  SetOneKeysDefault();
  // The default is index mod 13 + 1: key 12 gets 13, key 13 starts again at 1 and key 23 ends at
  // 11.
  const int16_t menu[24] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  for (std::size_t i = 0; i < 24; ++i) {
    const OneKeys& k = Codeplug::DataHead(FileData).OneKeyList[i];
    EXPECT_EQ(k.Kind, 1);
    EXPECT_EQ(k.MenuType, menu[i]) << i;
    EXPECT_EQ(k.CallAttr, 1);
    EXPECT_EQ(k.CallList, 0);
    EXPECT_EQ(k.CallKind, 0);
    EXPECT_EQ(k.Content_ID, 0);
    // The two working fields must come through the reset with the values set above.
    EXPECT_EQ(k.Call_ID_Index, static_cast<int16_t>(i + 100));
    EXPECT_EQ(k.Content_Index, static_cast<int16_t>(i + 200));
  }
  EXPECT_EQ(StoredKeys(), Indices{});
}

TEST_F(VersionDefaults, OneKeysListTakesChangedKeysButNotWorkingFields) {
  SetOneKeysDefault();
  Codeplug::DataHead(FileData).OneKeyList[3].Content_Index = 17;   // a working field: not stored
  Codeplug::DataHead(FileData).OneKeyList[3].Call_ID_Index = 9;
  EXPECT_EQ(StoredKeys(), Indices{});

  // The default is 0, so this one field is enough to have key 5 stored.
  Codeplug::DataHead(FileData).OneKeyList[5].CallList = 42;
  Codeplug::DataHead(FileData).OneKeyList[23].MenuType = 12;       // default of 23 is 11
  Codeplug::DataHead(FileData).OneKeyList[13].MenuType = 1;        // the default of 13 (13 mod 13 + 1)
  EXPECT_EQ(StoredKeys(), (Indices{5, 23}));
  SetOneKeysDefault();
  EXPECT_EQ(StoredKeys(), Indices{});
}

TEST_F(VersionDefaults, Tone5DecodeDefaultAndBlankTexts) {
  // Every entry starts with numbers and texts that are not the default, so the empty result below
  // depends on the reset reaching all of them.
  for (Tone5Infomation2& e : Codeplug::DataHead(FileData).Tone5SetData.InfoCode) {
    e.CodeType = 3;
    e.UncodeAck = 1;
    e.ToneCount = 5;
    e.Tones.Set(std::string_view("12345"));
    e.ToneShow.Set(std::string_view("Name"));
  }
  Set5ToneDecodeDefault();
  EXPECT_EQ(StoredTone5Decodes(), Indices{});

  // Only blanks and zero characters, numbers 0: still the default.
  Tone5Infomation2& e = Codeplug::DataHead(FileData).Tone5SetData.InfoCode[4];
  e.Tones.ClearBlank();
  e.ToneShow.c.fill(u'\0');
  e.ToneShow[3] = u' ';
  EXPECT_EQ(StoredTone5Decodes(), Indices{});

  // A text after the first zero character does not count either.
  e.Tones.ClearNul();
  // Characters 0 and 1 are still zero, so the text ends before this one and reads as empty.
  e.Tones[2] = u'7';
  EXPECT_EQ(StoredTone5Decodes(), Indices{});

  // Each entry now differs in one way only: entry 4 by a visible text, entry 15 by a single
  // nonzero number.
  e.Tones.Set(std::string_view("9"));
  Codeplug::DataHead(FileData).Tone5SetData.InfoCode[15].UncodeAck = 1;
  EXPECT_EQ(StoredTone5Decodes(), (Indices{4, 15}));
}

TEST_F(VersionDefaults, EmgCodesDefaultAndHalfSetCode) {
  SetEMG_CodesDefault();
  for (const EMG_Code& c : Codeplug::EMG_Codes(FileData)) {
    EXPECT_EQ(c.Code_N, 0xFFFF);
    EXPECT_EQ(c.Code_E, 0xFFFF);
  }
  const auto stored = [] {
    return Stored(Codeplug::EMG_Codes(FileData), [](const EMG_Code& c, std::size_t) { return EMG_CodeDiffers(c); });
  };
  EXPECT_EQ(stored(), Indices{});
  Codeplug::EMG_Codes(FileData)[9].Code_E = 0;   // Code_N 0xFFFF, Code_E 0: set
  EXPECT_EQ(stored(), Indices{9});
}

TEST_F(VersionDefaults, AutoRepFreqThreshold) {
  // 5.0 counts as a used frequency, so any entry the default left alone would appear in the list.
  Codeplug::AutoRepFreqs(FileData).fill(5.0);
  SetAutoRepFreqDefault();
  const auto stored = [] {
    return Stored(Codeplug::AutoRepFreqs(FileData), [](double f, std::size_t) { return AutoRepFreqUsed(f); });
  };
  EXPECT_EQ(stored(), Indices{});
  // The limit is inclusive: 0.0009 is unused and 0.001 is used. The sign matters too, as -7.6 is
  // unused despite its size.
  Codeplug::AutoRepFreqs(FileData)[1] = 0.0009;
  Codeplug::AutoRepFreqs(FileData)[2] = 0.001;
  Codeplug::AutoRepFreqs(FileData)[3] = -7.6;
  Codeplug::AutoRepFreqs(FileData)[249] = 10.0;
  EXPECT_EQ(stored(), (Indices{2, 249}));
}

struct GroupCase {
  const char* name;
  int16_t count;
  std::vector<int32_t> members;   // the first slots; the rest hold 1
  int16_t wantCount;
  bool wantValid;
};

TEST_F(VersionDefaults, GroupListNormalisation) {
  // A negative member cuts the list only inside the count: with count 5 the -1 in slot 2 leaves 2
  // members, while with count 3 the -1 in slot 3 is never reached. Member 0 is valid and does not
  // end the list. A negative count stays as it is, but the list becomes invalid.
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
    // The filler is not negative, so slots a case leaves out never cut the list; the count of 70
    // therefore runs through to 64.
    g.G_Call.fill(1);
    for (std::size_t i = 0; i < c.members.size(); ++i) g.G_Call[i] = c.members[i];
    // A copy taken before the call, to show that only the count and the valid flag change.
    const auto calls = g.G_Call;
    CheckGCallMemberCount(g);
    EXPECT_EQ(g.G_Count, c.wantCount) << c.name;
    EXPECT_EQ(g.Valid > 0, c.wantValid) << c.name;
    EXPECT_EQ(g.G_Call, calls) << c.name;   // members stay in the array
  }
}

}  // namespace
