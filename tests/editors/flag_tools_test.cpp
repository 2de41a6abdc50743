// The two one-flag tools touch exactly the records whose Valid is 1.
#include "editor_fixture.h"
#include "editors/core/flag_tools.h"

namespace editors_test {
namespace {

// Runs the two bulk setters over zones and channels, then reads the records back. The flag fields
// are first filled with 7 or 5, values neither setter writes, so a record that was skipped can be
// told from one that was set to 0 or 1.
class FlagToolsTest : public EditorTest {};

TEST_F(FlagToolsTest, OnlyRecordsInUseWithValidOne) {
  for (auto& z : Codeplug::Zones(Data)) z.ZoneHide = 7;
  Codeplug::Zones(Data)[0].Valid = 1;
  // Nonzero but not 1: a setter that only tested for nonzero would overwrite the 7 here.
  Codeplug::Zones(Data)[1].Valid = 2;
  Codeplug::Zones(Data)[2].Valid = 0;
  Mod_FlagTools::SetAllZonesHidden(true);
  EXPECT_EQ(Codeplug::Zones(Data)[0].ZoneHide, 1);
  EXPECT_EQ(Codeplug::Zones(Data)[1].ZoneHide, 7);
  EXPECT_EQ(Codeplug::Zones(Data)[2].ZoneHide, 7);
  Mod_FlagTools::SetAllZonesHidden(false);
  EXPECT_EQ(Codeplug::Zones(Data)[0].ZoneHide, 0);
  EXPECT_EQ(Codeplug::Zones(Data)[1].ZoneHide, 7);

  for (auto& c : Codeplug::CHs(Data)) {
    c.Valid = 0;
    c.TxTalkAliasEn = 5;
  }
  Codeplug::CHs(Data)[0].Valid = 1;
  Codeplug::CHs(Data)[4000].Valid = 1;  // VFO A
  Codeplug::CHs(Data)[4001].Valid = 3;
  Mod_FlagTools::SetAllChannelsTalkAlias(true);
  EXPECT_EQ(Codeplug::CHs(Data)[0].TxTalkAliasEn, 1);
  EXPECT_EQ(Codeplug::CHs(Data)[4000].TxTalkAliasEn, 1);
  EXPECT_EQ(Codeplug::CHs(Data)[4001].TxTalkAliasEn, 5);
  EXPECT_EQ(Codeplug::CHs(Data)[1].TxTalkAliasEn, 5);
  Mod_FlagTools::SetAllChannelsTalkAlias(false);
  EXPECT_EQ(Codeplug::CHs(Data)[0].TxTalkAliasEn, 0);
  EXPECT_EQ(Codeplug::CHs(Data)[4001].TxTalkAliasEn, 5);
}

}  // namespace
}  // namespace editors_test
