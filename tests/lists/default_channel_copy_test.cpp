/*
 * Checks how the template channel is copied for a given slot: the result carries the slot's ID and
 * a name that is not taken, while the slot in the codeplug stays as it was. The template and Data
 * are global, so the fixture clears and refills them before each test. Channel numbers count from
 * one, so number 5 is CHs(Data)[4].
 */
#include <gtest/gtest.h>

#include <string_view>

#include "lists/default_channel_copy.h"
#include "model/codeplug_access.h"
#include "model/codeplug_sets.h"
#include "model/conversions.h"
#include "model/default_channel.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "support/scratch_dir.h"

namespace {

using ModShowFreFun::RTrimNul;

class CopyDefaultChannel : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearCodeplugData(Data);
    ModMain::InitModelIdentity();
    ModInitData::InitAllData();   // channels 1 and 2 and both VFOs in use, built-in template
  }
  TestSupport::IsolatedFolders folders_;
};

TEST_F(CopyDefaultChannel, NameIsMadeFreeAndTheDataStaysUnchanged) {
  const ChannelData before = Codeplug::CHs(Data)[4];
  ChannelData c = Mod_Default::CopyDefaultChannel(5);
  EXPECT_EQ(c.ID, 5);
  EXPECT_EQ(c.Valid, 0);
  // "Channel 1" and "Channel 2" are taken; the counter restarts at 1.
  EXPECT_EQ(RTrimNul(c.Name), "Channel 3");
  // "Channel 3" fills positions 0 to 8, so position 9 is the first after the text.
  EXPECT_EQ(c.Name[9], u'\0');
  EXPECT_EQ(c.Type, Mod_Default::DefaultCHData.Type);
  EXPECT_EQ(c.RX_Fre, Mod_Default::DefaultCHData.RX_Fre);
  EXPECT_TRUE(Codeplug::CHs(Data)[4] == before);
}

TEST_F(CopyDefaultChannel, OwnSlotDoesNotCount) {
  // Channel 1's own name does not make its copy's name taken.
  Codeplug::CHs(Data)[1].Valid = 0;
  // With channel 2 and both VFOs out of use, only channel 1 can still hold the name.
  Codeplug::CHs(Data)[4001].Valid = 0;
  Codeplug::CHs(Data)[4000].Valid = 0;
  ChannelData c = Mod_Default::CopyDefaultChannel(1);
  EXPECT_EQ(RTrimNul(c.Name), "Channel 1");
}

TEST_F(CopyDefaultChannel, SixteenCharacterNameHasNoEndMark) {
  Mod_Default::DefaultCHData.Name.Set(std::string_view("ABCDEFGHIJKLMNOP"));
  ChannelData c = Mod_Default::CopyDefaultChannel(7);
  EXPECT_EQ(RTrimNul(c.Name), "ABCDEFGHIJKLMNOP");
}

}  // namespace
