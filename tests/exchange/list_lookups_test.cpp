// The lookups shared by the list import and export.
#include <gtest/gtest.h>

#include "csv_fixture.h"
#include "exchange/list_lookups.h"

namespace {

using namespace Mod_List_Fun;

// Puts the shared lookups to the test on the global Data, which most of them read instead of
// taking a codeplug argument. SetUp clears it, so an entry a test does not fill in counts as not
// in use and the expected positions depend on that test alone.
class ListLookups : public ::testing::Test {
 protected:
  void SetUp() override { ClearCodeplugData(Data); }
  CsvFixture::Scope scope;
};

TEST_F(ListLookups, RecordNumbers) {
  struct Case {
    int type;
    const char* text;
    int32_t number;
  };
  // The type picks the rule for the text. Type 0 takes numbers up to 4002 and rounds halves to the
  // even neighbour, so 12.5 gives 12 but 13.5 gives 14. Type 14 looks the text up as a name, which
  // is why "7" fails there while "T303040" gives 7. Refused text gives -1, yet a type 0 number
  // below zero such as -3 comes through unchanged.
  const Case cases[] = {
      {0, "4002", 4002}, {0, "4003", -1}, {0, "12.5", 12}, {0, "13.5", 14}, {0, "abc", -1}, {0, "", -1},
      {0, "0", 0},       {0, "-3", -3},   {0, "  7  ", 7}, {0, "-1E+20", -1}, {19, "1", 1}, {19, "2", -1},
      {15, "500000", 500000},           {14, "T303040", 7}, {14, "T30068", 1}, {14, "T30304#", 18},
      {14, "7", -1},     {22, "1", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(GetRecordNumber(c.type, c.text), c.number) << c.type << " " << c.text;
}

TEST_F(ListLookups, SignallingReferences) {
  auto& t5 = Codeplug::DataHead(Data).Tone5SetData.Info;
  auto& t2 = Codeplug::DataHead(Data).Tone2SetData.Inf;
  auto& dt = Codeplug::DataHead(Data).DTMFSetData.DTMFEncInfo;
  EXPECT_EQ(GetUsed5ToneIndex(4, 9), 9) << "no used entry: the default";
  EXPECT_EQ(GetUsed2ToneIndex(0, -1), -1);
  EXPECT_EQ(GetUsedDtmfIndex(3, 0), 0);
  t5[1].Valid = 1;   // entry 2
  t5[6].Valid = 1;   // entry 7
  t2[23].Valid = 1;  // entry 24
  // A DTMF entry has no Valid flag set here: a length above zero is what puts it in use.
  dt[15].Length = 2;
  struct Case {
    int16_t got, want;
  };
  // The calls run while this table is built, so it has to stand below the lines that mark the
  // entries. The GetUsed functions work on positions from 0 and move to the first used entry:
  // position 4 is free, so the result is 1. The GetValid functions work on numbers from 1 and give
  // 0 for an unused or impossible one: number 2 is t5[1] and stays 2.
  const Case cases[] = {
      {GetUsed5ToneIndex(4, 9), 1}, {GetUsed5ToneIndex(6, 9), 6}, {GetUsed5ToneIndex(100, 9), 1},
      {GetUsed5ToneIndex(-1, 9), 1}, {GetUsed2ToneIndex(0, -1), 23}, {GetUsed2ToneIndex(23, -1), 23},
      {GetUsedDtmfIndex(3, 0), 15}, {GetUsedDtmfIndex(15, 0), 15},
      {GetValid5ToneId(2), 2},      {GetValid5ToneId(1), 0},      {GetValid5ToneId(101), 0},
      {GetValid2ToneId(24), 24},    {GetValid2ToneId(25), 0},     {GetValidDtmfId(16), 16},
      {GetValidDtmfId(17), 0},      {GetValidDtmfId(0), 0},       {GetValidDtmfId(1), 0},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << i;
}

TEST_F(ListLookups, ChannelsByNameWithAndWithoutTypeFilter) {
  auto set = [](int i, const char* name, int type, double rx) {
    ChannelData& c = Codeplug::CHs(Data)[static_cast<std::size_t>(i)];
    c.Valid = 1;
    CsvFixture::SetText(c.Name, name);
    c.Type = static_cast<int16_t>(type);
    c.RX_Fre = rx;
  };
  set(3, "Ana", 0, 145.5);
  set(5, "Dig", 1, 438.5);
  set(8, "Ana", 2, 146.0);
  set(9, "Dig", 3, 439.0);
  // With Dup 1 the transmit frequency is the receive frequency plus the offset: 146.0 + 0.6 =
  // 146.6, the value the cases below look for.
  Codeplug::CHs(Data)[8].Dup = 1;
  Codeplug::CHs(Data)[8].Offset_Fre = 0.6;
  const Mod_List_Fun::ChannelLookup index;
  struct Case {
    const char* name;
    double rx, tx;
    int filter;
    int16_t byName, byNameFre;
  };
  // Filter 1 admits types 1 and 3 here, so "Ana" (types 0 and 2) is not found and the first
  // admitted channel, 5, is returned. The default -7 appears only when no channel passes the
  // filter, as with filter 2. Frequencies tell namesakes apart: "Dig" at 439.0 is 9, by name alone
  // 5.
  const Case cases[] = {
      {"Ana", 146.0, 146.6, 0, 3, 8},  {"Ana", 146.0, 146.6, 1, 5, 5},  {"Dig", 439.0, 439.0, 1, 5, 9},
      {"Dig ", 438.5, 438.5, 0, 5, 5}, {"None", 1, 1, 0, 3, 3},         {"Ana", 1, 1, 2, -7, -7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindChannelByName(c.name, -7, c.filter), c.byName);
    EXPECT_EQ(FindChannelByNameFre(c.name, c.rx, c.tx, -7, c.filter), c.byNameFre);
    EXPECT_EQ(index.FindByName(c.name, -7, c.filter), c.byName);
    EXPECT_EQ(index.FindByNameFre(c.name, c.rx, c.tx, -7, c.filter), c.byNameFre);
  }
  // Channel 8 gives code 10, two above its position. A transmit frequency that fits no "Ana" gives
  // 0, with no fallback to another channel.
  EXPECT_EQ(FindPriorityChannelCode("Ana", 146.0, 146.6), 10);
  EXPECT_EQ(FindPriorityChannelCode("Ana", 146.0, 146.0), 0);

  Zone& z = Codeplug::Zones(Data)[2];
  z.CH_Count = 2;
  // The members stand out of channel order, so the result 8 is shown to be the channel's position
  // and not its place in the zone, which is 1. Channel 3 is also named "Ana" but is no member.
  z.CH_Index[0] = 9;
  z.CH_Index[1] = 8;
  EXPECT_EQ(FindZoneChannelByName(2, "Ana", -1), 8);
  EXPECT_EQ(FindZoneChannelByName(2, "Ana ", -1), -1) << "zone members compare the name unchanged";
  EXPECT_EQ(FindZoneChannelByNameFre(2, "Ana", 146.0, 146.6, -1), 8);
  EXPECT_EQ(FindZoneChannelByName(300, "Ana", -1), -1);
  ClearCodeplugData(Data);
  EXPECT_EQ(FindChannelByName("Ana", -7, 0), -7) << "no channel in use: the default";
}

TEST_F(ListLookups, GroupContactsAndRoamingChannels) {
  auto contact = [](int i, const char* name, int type, int32_t code) {
    Contact& c = Codeplug::Contacts(Data)[static_cast<std::size_t>(i)];
    c.Valid = 1;
    CsvFixture::SetText(c.Name, name);
    c.Call_Type = static_cast<int16_t>(type);
    c.Code = code;
  };
  // Only type 1 counts as a group contact, so positions 0 and 1 are passed over in spite of the
  // same name, and code 1 is not found.
  contact(0, "TG", 0, 1);
  contact(1, "TG", 2, 2);
  contact(2, "TG", 1, 3);
  contact(4, "TG", 1, 4);
  EXPECT_EQ(FindGroupContact("TG"), 2);
  EXPECT_EQ(FindGroupContactById("TG", 4), 4);
  EXPECT_EQ(FindGroupContactById("TG", 1), -1);
  EXPECT_EQ(FindGroupContact("tg"), -1);
  Codeplug::WanderCHs(Data)[3].Valid = 1;
  CsvFixture::SetText(Codeplug::WanderCHs(Data)[3].WCName, "R");
  EXPECT_EQ(FindRoamingChannel("R"), 3);
  EXPECT_EQ(FindRoamingChannel("Q"), -1);
}

TEST_F(ListLookups, ToneStandards) {
  EXPECT_EQ(GetToneStandardName(0), "ZVEI1");
  EXPECT_EQ(GetToneStandardName(10), "EURO SIGNAL");
  EXPECT_EQ(GetToneStandardName(15), "T3102");
  EXPECT_EQ(GetToneStandardName(16), "");
  EXPECT_EQ(GetToneStandardName(-1), "");
  EXPECT_EQ(GetToneStandardIndex("EURO SIGNAL"), 10);
  EXPECT_EQ(GetToneStandardIndex("EIA"), 14);
  EXPECT_EQ(GetToneStandardIndex("T3102"), 15);
  // Names must match in case. An unknown name gives 0, which is also the index of ZVEI1.
  EXPECT_EQ(GetToneStandardIndex("zvei2"), 0);
}

}  // namespace
