// Names the program gives entries itself: the counter rule and the default-name sequences.
#include "lists/unique_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "list_ops_fixture.h"
#include "lists/list_kinds.h"
#include "model/codeplug.h"
#include "platform/codepage.h"
#include "platform/utf.h"

namespace listops_test {
namespace {

using namespace Mod_Batch;

class UniqueNamesTest : public ListOpsTest {
 protected:
  void SetUp() override {
    ListOpsTest::SetUp();
    // A new codeplug names a few entries; these tests want empty lists.
    for (auto& ch : Data.CHs) ch.Valid = 0;
    for (auto& c : Data.Contacts) c.Valid = 0;
    for (auto& w : Data.WanderCHs) w.Valid = 0;
    for (auto& z : Data.RomaZones) z.Valid = 0;
  }
  // Puts names in use at the indices 100, 101, ... of the kind's list.
  static void Take(int kind, std::initializer_list<std::string> names) {
    int i = 100;
    for (const std::string& n : names) Put(kind, i++, n);
  }
  static void Put(int kind, int index, std::string_view n) {
    CodeplugData& d = Data;
    switch (kind) {
      case 0: d.CHs[index].Valid = 1; d.CHs[index].Name.Set(n); break;
      case 1: d.Persons[index].Valid = 1; d.Persons[index].Name.Set(n); break;
      case 2: d.Zones[index].Valid = 1; d.Zones[index].ZoneName.Set(n); break;
      case 3: d.Scans[index].Valid = 1; d.Scans[index].Name.Set(n); break;
      case 4: d.CBs[index].Valid = 1; d.CBs[index].CBName.Set(n); break;
      case 5: d.Contacts[index].Valid = 1; d.Contacts[index].Name.Set(n); break;
      case 6: d.RomaZones[index % 64].Valid = 1; d.RomaZones[index % 64].Name.Set(n); break;
      case 15: d.GCalls[index].Valid = 1; d.GCalls[index].G_Name.Set(n); break;
      case 17: d.RX_Contacts[index].Valid = 1; d.RX_Contacts[index].Name.Set(n); break;
      case 19: d.WanderCHs[index].Valid = 1; d.WanderCHs[index].WCName.Set(n); break;
      default: FAIL() << "no name in kind " << kind;
    }
  }
  static std::string Numbered(std::string stem, int from, int to, std::vector<std::string>& out) {
    for (int i = from; i <= to; ++i) out.push_back(stem + std::to_string(i));
    return stem;
  }
};

TEST_F(UniqueNamesTest, FreeNameIsReturnedCleaned) {
  EXPECT_EQ(MakeUniqueName(2, 0, "Zone 7   ", 16), "Zone 7");
  EXPECT_EQ(MakeUniqueName(2, 0, "", 16), "");
}

TEST_F(UniqueNamesTest, CounterRestartsAtOneAndReplacesOnlyTheLastDigits) {
  struct Case {
    std::initializer_list<std::string> taken;
    const char* name;
    const char* expect;
  } cases[] = {
      {{"Zone 7"}, "Zone 7", "Zone 1"},
      {{"Zone 7", "Zone 1"}, "Zone 7", "Zone 2"},
      {{"Zone 17"}, "Zone 17", "Zone 11"},
      {{"Zone 17", "Zone 11"}, "Zone 17", "Zone 12"},
      {{"Zone A"}, "Zone A", "Zone A1"},
      {{"Zone A", "Zone A1"}, "Zone A", "Zone A2"},
      {{"5"}, "5", "1"},
      {{"5", "1", "2", "3", "4", "6", "7", "8", "9"}, "5", "10"},
      {{""}, "", "1"},
  };
  for (const Case& c : cases) {
    for (auto& z : Data.Zones) z.Valid = 0;
    Take(2, c.taken);
    EXPECT_EQ(MakeUniqueName(2, 0, c.name, 16), c.expect) << c.name;
  }
}

TEST_F(UniqueNamesTest, DefaultNameSequencesPerKind) {
  struct Case {
    int kind;
    std::string (*fn)(int32_t);
    std::string stem;   // "Channel "
    std::string tight;  // the stem once the counter has two digits: "Channel"
  } cases[] = {
      {0, DefaultChannelName, "Channel ", "Channel"},
      {1, DefaultRadioIdName, "Radio ", "Radio"},
      {2, DefaultZoneName, "Zone ", "Zone"},
      {3, DefaultScanListName, "Scan List ", "Scan List"},
      {5, DefaultContactName, "Contact ", "Contact"},
      {6, DefaultRoamZoneName, "Roam Zone ", "Roam Zone"},
      {15, DefaultGroupListName, "Group List ", "Group List"},
      {19, DefaultRoamChannelName, "Roam Channel ", "Roam Channel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(c.fn(5), c.stem + "1");
    int i = 100;
    for (int n = 1; n <= 9; ++n) Put(c.kind, i++ % 250, c.stem + std::to_string(n));
    if (c.kind == 6) continue;   // 64 roaming zones: the long sequence does not fit
    // "Scan List10" after "Scan List 1" to "Scan List 9": the blank gives way to the counter.
    EXPECT_EQ(c.fn(5), c.tight + "10");
    Put(c.kind, 20, c.tight + "10");
    EXPECT_EQ(c.fn(5), c.tight + "11");
  }
}

TEST_F(UniqueNamesTest, HundredReplacesTheLetterBeforeTheNumber) {
  std::vector<std::string> names;
  Numbered("Channel ", 1, 9, names);
  Numbered("Channel", 10, 99, names);
  int i = 100;
  for (const auto& n : names) Put(0, i++, n);
  EXPECT_EQ(DefaultChannelName(0), "Channe100");
}

TEST_F(UniqueNamesTest, OwnNameAndVfoNames) {
  Put(2, 3, "Zone 1");
  EXPECT_EQ(DefaultZoneName(3), "Zone 1");
  EXPECT_EQ(DefaultZoneName(4), "Zone 2");
  // An in-use VFO named Channel 1 moves the default of channel 1 on.
  Put(0, 4000, "Channel 1");
  EXPECT_EQ(DefaultChannelName(0), "Channel 2");
}

TEST_F(UniqueNamesTest, ContactDefaultFollowsTheShownContactList) {
  Put(17, 123456, "Contact 1");
  Mod_Edit::CurListKind = 5;
  EXPECT_EQ(DefaultContactName(0), "Contact 1");
  Mod_Edit::CurListKind = 17;
  EXPECT_EQ(DefaultContactName(0), "Contact 2");
  EXPECT_EQ(DefaultContactName(123456), "Contact 1");
}

TEST_F(UniqueNamesTest, KindsWithoutNameTestKeepTheName) {
  Put(4, 1, "Same");
  for (int kind : {4, 7, 9, 16}) EXPECT_EQ(MakeUniqueName(kind, 0, "Same  ", 16), "Same") << kind;
}

TEST_F(UniqueNamesTest, TooLongNameLosesLeadingCharacters) {
  // 16 bytes ending in a letter: 1 is appended (17 bytes), the first character goes.
  Put(2, 1, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(MakeUniqueName(2, 0, "ABCDEFGHIJKLMNOP", 16), "BCDEFGHIJKLMNOP1");
  // One character per attempt: a name four bytes too long keeps three of them when free
  // (receive group lists hold 35 characters and name within 16 bytes).
  Put(15, 2, "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(MakeUniqueName(15, 0, "ABCDEFGHIJKLMNOPQRST", 16), "BCDEFGHIJKLMNOPQRST1");
}

TEST_F(UniqueNamesTest, WidthCountsDoubleByteCharactersTwice) {
  ModMain::SysLCID = "804";   // code page 936
  const std::u16string name = u"\u533A\u57DF\u533A\u57DF\u533A\u57DF\u533A\u57DF";   // 8 characters, 16 bytes
  Data.Zones[1].Valid = 1;
  Data.Zones[1].ZoneName.Set(std::u16string_view(name));
  const std::u16string got = MakeUniqueName(2, 0, std::u16string_view(name), 16);
  EXPECT_EQ(got, name.substr(1) + u"1");
  ModMain::SysLCID = "409";
  // In a single-byte code page the same name takes 8 bytes: the 1 is simply added.
  EXPECT_EQ(MakeUniqueName(2, 0, std::u16string_view(name), 16), name + u"1");
}

TEST_F(UniqueNamesTest, MakeNameUniqueStoresIntoAField) {
  Put(15, 0, "Group List 1");
  GCall_List& g = Data.GCalls[7];
  g.G_Name.Set(std::string_view("Group List 1"));
  MakeNameUnique(15, g.G_Name, 7, 16);
  EXPECT_EQ(Name(g.G_Name), "Group List 2");
  std::string s = "Group List 1  ";
  MakeNameUnique(15, s, 7, 16);
  EXPECT_EQ(s, "Group List 2");
}

TEST_F(UniqueNamesTest, ThousandsOfTakenDatabaseNames) {
  std::vector<std::string> names;
  Numbered("Contact ", 1, 9, names);
  Numbered("Contact", 10, 99, names);
  Numbered("Contac", 100, 999, names);
  Numbered("Conta", 1000, 4999, names);
  int i = 0;
  for (const auto& n : names) Put(17, i++ * 97, n);
  Mod_Edit::CurListKind = 17;
  EXPECT_EQ(DefaultContactName(499999), "Conta5000");
}

}  // namespace
}  // namespace listops_test

namespace listops_test {
namespace {

// The naming rule written the slow way: every candidate tested against the whole list.
std::u16string SlowUniqueName(int kind, int32_t index, std::u16string t, int width) {
  const auto taken = [&](const std::u16string& n) { return !Mod_Show_CBL::IsNameUnique(index, kind, std::u16string_view(n)); };
  const auto bytes = [](const std::u16string& n) {
    return CodePage::ByteCount(Utf::ToU8(n), ModShowFreFun::SystemCodePage());
  };
  int i = 0;
  std::size_t b = 1;
  while (taken(t)) {
    if (t.empty() || t.back() < u'0' || t.back() > u'9') t += u'1';
    if (bytes(t) > static_cast<std::size_t>(width)) t.erase(0, 1);
    ++i;
    const std::u16string d = Utf::ToU16(std::to_string(i));
    b = std::max(b, d.size());
    t = (t.size() >= b ? t.substr(0, t.size() - b) : std::u16string()) + d;
  }
  return t;
}

TEST_F(UniqueNamesTest, AgreesWithTheSlowRuleOnRandomLists) {
  ModMain::SysLCID = "804";
  std::mt19937 rng(12345);
  const std::u16string alphabet = u"AB1 9\u533A";
  for (int round = 0; round < 3000; ++round) {
    for (auto& z : Data.GCalls) z.Valid = 0;
    const auto randomName = [&] {
      std::u16string n;
      const int len = static_cast<int>(rng() % 7);
      for (int k = 0; k < len; ++k) n += alphabet[rng() % alphabet.size()];
      return n;
    };
    // Names, and names shaped like the candidates of another name: its end cut off or
    // replaced by digits, its first characters dropped.
    const int count = static_cast<int>(rng() % 40);
    std::u16string seed = randomName();
    for (int k = 0; k < count; ++k) {
      std::u16string n = randomName();
      if (rng() % 2) {
        n = seed.substr(std::min<std::size_t>(seed.size(), rng() % 3));
        n = n.substr(0, n.size() - std::min<std::size_t>(n.size(), rng() % 3));
        n += Utf::ToU16(std::to_string(rng() % 120));
      }
      Data.GCalls[k].Valid = 1;
      Data.GCalls[k].G_Name.Set(std::u16string_view(n));
    }
    const int width = 1 + static_cast<int>(rng() % 8);
    const int32_t index = static_cast<int32_t>(rng() % 50);
    std::u16string name = count > 0 && rng() % 3 ? std::u16string(ModShowFreFun::RTrimNulView(Data.GCalls[rng() % count].G_Name.raw()))
                                                 : seed;
    name = std::u16string(ModShowFreFun::RTrimNulView(name));
    EXPECT_EQ(Utf::ToU8(MakeUniqueName(15, index, std::u16string_view(name), static_cast<int16_t>(width))),
              Utf::ToU8(SlowUniqueName(15, index, name, width)))
        << "round " << round << " name '" << Utf::ToU8(name) << "' width " << width;
  }
}

}  // namespace
}  // namespace listops_test
