// The radio information read as a whole conversation with the simulated radio.
#include <gtest/gtest.h>

#include "link/radio_info.h"
#include "link_fixture.h"
#include "model/conversions.h"
#include "model/emg.h"

namespace {

using namespace link_test;

// The viewer hook stands in for the viewer window and captures this fixture, so SetUp installs it
// after the base fixture is ready and TearDown removes it before the base is torn down.
class RadioInfoTransferTest : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    ModEMG::InitEMGData(2024, 1, 2);
    ModEMG::SetViewerHook([this] {
      ++viewerShown;
      // The text is copied at the moment the viewer opens, so a decode that ran only after the
      // viewer would leave the wrong serial here.
      serialSeen = ModShowFreFun::RTrimNul(ModEMG::EMGData.RadioInfoText1);
      typeDuringViewer = ModFun_Pro::CommType;
    });
    sim.SetIdentity("R440MB", 0, "V110");
  }
  void TearDown() override {
    // Without this the hook would keep a pointer to a destroyed fixture, and a later test that
    // shows the viewer would write through it.
    ModEMG::SetViewerHook(nullptr);
    LinkTest::TearDown();
  }

  // The information area as a dealer tool leaves it; no password.
  void LoadInformation(uint8_t numberLow = 0x12, uint8_t numberHigh = 0x34) {
    // The zero fill ends every text shorter than its field, so put copies only the characters.
    std::vector<uint8_t> block(256, 0x00);
    auto put = [&](std::size_t off, std::string_view s) { std::copy(s.begin(), s.end(), block.begin() + off); };
    put(0x10, "R440MB");
    // The low byte comes first but holds the last two digits: 0x12 then 0x34 reads as 3412.
    block[0x24] = numberLow;
    block[0x25] = numberHigh;
    for (int i = 0; i < 4; ++i) block[0x28 + i] = 0xFF;  // no password
    put(0x2C, "CN02");
    put(0x30, "SN0000000000042");
    put(0x40, "2022-05-06");
    put(0x50, "B7");
    put(0x60, "2023-07-08");
    put(0x70, "DLR-9");
    put(0x80, "2022-06-01");
    put(0x90, "2022-06-15");
    put(0xA0, "Shop 12");
    put(0xB0, "Battery contacts bent");
    sim.Poke(ModEMG::kInfoBlockAddress, block);
  }

  int viewerShown = 0;
  std::string serialSeen;
  int32_t typeDuringViewer = -1;
};

TEST_F(RadioInfoTransferTest, SeventeenBlockReadsThenTheViewer) {
  LoadInformation();
  ASSERT_TRUE(ModFun_Pro::RunTransfer(ModFun_Pro::kReadRadioInfo));

  const auto frames = WithoutResentFrames(sim.Frames());
  // Stops the test here if frames are missing, since frames[1] and back() below need them.
  ASSERT_GE(frames.size(), 2u);
  EXPECT_TRUE(IsText(frames.front(), "PROGRAM"));
  EXPECT_TRUE(IsQuery(frames[1]));
  EXPECT_TRUE(IsText(frames.back(), "END"));
  // The block at 0x20 is read first because it holds the password bytes at 0x28; the loop then
  // reads all sixteen blocks from 0x00 to 0xF0, that one included, which makes seventeen.
  std::vector<uint32_t> want{0x2FA0020};
  for (uint32_t a = 0x2FA0000; a < 0x2FA0100; a += 16) want.push_back(a);
  EXPECT_EQ(Addresses(frames, IsRead), want);
  EXPECT_EQ(frames.size(), 2u + 17u + 1u);

  EXPECT_EQ(viewerShown, 1);
  EXPECT_EQ(serialSeen, "SN0000000000042");
  EXPECT_EQ(ModShowFreFun::RTrimNul(ModEMG::EMGData.RadioInfoText4), "Battery contacts bent");
  EXPECT_EQ(ModShowFreFun::RTrimNul(ModEMG::EMGData.RadioInfoText10), "Shop 12");
  EXPECT_EQ(ModEMG::EMGData.RadioInfoValue, 3412);
  // A successful read shows no message box, only the viewer.
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ModFun_Pro::CommType, 0);
  EXPECT_EQ(ModFun_Pro::CommStep, 0);
  EXPECT_EQ(Mod_basComm::CommPortHandle, 0);
}

TEST_F(RadioInfoTransferTest, BadDigitInTheNumberStillShowsEverything) {
  LoadInformation(0xAB, 0x1C);
  ASSERT_TRUE(ModFun_Pro::RunTransfer(ModFun_Pro::kReadRadioInfo));
  EXPECT_EQ(viewerShown, 1);
  EXPECT_EQ(serialSeen, "SN0000000000042");
  EXPECT_EQ(ModEMG::EMGData.RadioInfoValue, 1000);  // "1C" "AB": the letters read as 0
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ModFun_Pro::CommType, 0);
  EXPECT_EQ(ModFun_Pro::CommStep, 0);
}

TEST_F(RadioInfoTransferTest, FailedReadShowsTextAndKeepsTheRecord) {
  LoadInformation();
  // The information itself is in place, so only the changed identity can make this read fail.
  sim.SetIdentity("R999XX", 0, "V110");
  const RadioInformation before = ModEMG::EMGData;
  EXPECT_FALSE(ModFun_Pro::RunTransfer(ModFun_Pro::kReadRadioInfo));
  EXPECT_EQ(viewerShown, 0);
  EXPECT_EQ(ModEMG::EMGData, before);
  const auto texts = ui.Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), Text(2008));
  EXPECT_EQ(ModFun_Pro::CommType, 0);
  EXPECT_EQ(ModFun_Pro::CommStep, 0);
}

TEST_F(RadioInfoTransferTest, PasswordIsAskedBeforeTheInformation) {
  LoadInformation();
  // Set after LoadInformation, which fills the password bytes with 0xFF.
  sim.SetPassword("7788");
  ui.passwords.push_back(std::string("7788"));
  ASSERT_TRUE(ModFun_Pro::RunTransfer(ModFun_Pro::kReadRadioInfo));
  EXPECT_EQ(viewerShown, 1);
  // One prompt means the first answer was accepted and not asked for again.
  EXPECT_EQ(ui.prompts.size(), 1u);
}

}  // namespace
