// Finding channels by name, and by name and frequencies; the bulk finder agrees with both.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "lists/finders.h"

namespace {

// Data is global, so the channels are blanked before and after each test; otherwise leftovers
// could match a searched name.
class FindersTest : public ::testing::Test {
 protected:
  void SetUp() override { std::fill(Codeplug::CHs(Data).begin(), Codeplug::CHs(Data).end(), ChannelData{}); }
  void TearDown() override { std::fill(Codeplug::CHs(Data).begin(), Codeplug::CHs(Data).end(), ChannelData{}); }

  // The index counts from zero and is the value the finders return. The returned reference lets a
  // caller change the entry afterwards, as "Hidden" does to take it out of use.
  static ChannelData& Use(int index, const char* name, double rx, int dup = 0, double offset = 0) {
    ChannelData& ch = Codeplug::CHs(Data)[static_cast<std::size_t>(index)];
    ch.Valid = 1;
    ch.Name.Set(name);
    ch.RX_Fre = rx;
    ch.Dup = static_cast<int16_t>(dup);
    ch.Offset_Fre = offset;
    return ch;
  }
};

TEST_F(FindersTest, ByNameAndByNameAndFrequencies) {
  Use(3, "Local", 145.5);                 // simplex
  Use(9, "Rpt", 145.5, 2, 0.6);           // transmits on 144.9
  Use(12, "Rpt", 439.5, 2, 7.6);          // same name, other frequencies
  Use(20, "Rpt", 145.5, 2, 0.6);          // later duplicate of 9
  Use(4001, "VFO B", 430);
  Use(30, "Hidden", 146).Valid = 0;       // not in use
  Use(31, "Case", 146);
  Use(32, "Uni\xE4\xBD\xA0", 146);        // a CJK character in the name

  struct ByName {
    const char* name;
    int16_t want;
  };
  // Trailing spaces in the searched name are ignored, but letter case and length count. "Rpt" is
  // held by 9, 12 and 20, and the lowest index wins.
  const ByName names[] = {
      {"Local", 3},     {"Local   ", 3},  {"Rpt", 9},   {"VFO B", 4001}, {"Hidden", -1},
      {"case", -1},     {"Cas", -1},      {"", -1},     {"Uni\xE4\xBD\xA0", 32},
  };
  // Built only after the channels are filled in, because the finder does not see later changes.
  Mod_Show_CBL::ChannelFinder finder;
  for (const auto& c : names) {
    EXPECT_EQ(Mod_Show_CBL::FindChannelByName(c.name), c.want) << c.name;
    EXPECT_EQ(finder.FindByName(c.name), c.want) << c.name;
  }

  struct ByFreq {
    const char* name;
    double rx, tx;
    int16_t want;
  };
  // The transmit frequency is the receive frequency less the offset when Dup is 2: 439.5 - 7.6 =
  // 431.9 for channel 12. Both are compared at five decimals, so 144.899996 rounds to 144.90000
  // and matches, while 145.50001 still differs from 145.50000.
  const ByFreq freqs[] = {
      {"Local", 145.5, 145.5, 3},          // simplex: transmit equals receive
      {"Local", 145.5, 144.9, -1},
      {"Rpt", 145.5, 144.9, 9},            // the lower of two equal channels
      {"Rpt", 439.5, 431.9, 12},
      {"Rpt", 439.5, 439.5, -1},
      {"Rpt", 145.500004, 144.899996, 9},  // equal in "#0.00000"
      {"Rpt", 145.50001, 144.9, -1},
      {"Hidden", 146, 146, -1},
      {"VFO B", 430, 430, 4001},
  };
  for (const auto& c : freqs) {
    EXPECT_EQ(Mod_Show_CBL::FindChannelByNameFreq(c.name, c.rx, c.tx), c.want) << c.name << " " << c.rx;
    EXPECT_EQ(finder.FindByNameFreq(c.name, c.rx, c.tx), c.want) << c.name << " " << c.rx;
  }
}

// B is stored after the finder was built, so it stays unfound until Rebuild, which must keep A
// findable too.
TEST_F(FindersTest, FinderIsASnapshotUntilRebuilt) {
  Use(0, "A", 145);
  Mod_Show_CBL::ChannelFinder finder;
  Use(1, "B", 146);
  EXPECT_EQ(finder.FindByName("B"), -1);
  finder.Rebuild();
  EXPECT_EQ(finder.FindByName("B"), 1);
  EXPECT_EQ(finder.FindByName("A"), 0);
}

}  // namespace
