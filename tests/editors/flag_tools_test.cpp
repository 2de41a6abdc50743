// The two one-flag tools touch exactly the records whose Valid is 1.
#include "editor_fixture.h"
#include "editors/core/flag_tools.h"

namespace editors_test {
namespace {

class FlagToolsTest : public EditorTest {};

TEST_F(FlagToolsTest, OnlyRecordsInUseWithValidOne) {
  for (auto& z : Data.Zones) z.ZoneHide = 7;
  Data.Zones[0].Valid = 1;
  Data.Zones[1].Valid = 2;
  Data.Zones[2].Valid = 0;
  Mod_FlagTools::SetAllZonesHidden(true);
  EXPECT_EQ(Data.Zones[0].ZoneHide, 1);
  EXPECT_EQ(Data.Zones[1].ZoneHide, 7);
  EXPECT_EQ(Data.Zones[2].ZoneHide, 7);
  Mod_FlagTools::SetAllZonesHidden(false);
  EXPECT_EQ(Data.Zones[0].ZoneHide, 0);
  EXPECT_EQ(Data.Zones[1].ZoneHide, 7);

  for (auto& c : Data.CHs) {
    c.Valid = 0;
    c.TxTalkAliasEn = 5;
  }
  Data.CHs[0].Valid = 1;
  Data.CHs[4000].Valid = 1;  // VFO A
  Data.CHs[4001].Valid = 3;
  Mod_FlagTools::SetAllChannelsTalkAlias(true);
  EXPECT_EQ(Data.CHs[0].TxTalkAliasEn, 1);
  EXPECT_EQ(Data.CHs[4000].TxTalkAliasEn, 1);
  EXPECT_EQ(Data.CHs[4001].TxTalkAliasEn, 5);
  EXPECT_EQ(Data.CHs[1].TxTalkAliasEn, 5);
  Mod_FlagTools::SetAllChannelsTalkAlias(false);
  EXPECT_EQ(Data.CHs[0].TxTalkAliasEn, 0);
  EXPECT_EQ(Data.CHs[4001].TxTalkAliasEn, 5);
}

}  // namespace
}  // namespace editors_test
