// Picture reads and writes of every slot as whole conversations with the simulated radio,
// and the picture block frames, reply test and progress.
#include <gtest/gtest.h>

#include "link/picture.h"
#include "link/picture_transfer.h"
#include "link_fixture.h"

namespace {

using namespace link_test;
using Mod_Pic::kPicBytes;

// i * 7 alone repeats every 256 bytes, so each page is shifted by another 13 and each seed by 29.
// With seed 1, byte 0 is 29 and byte 256 is 13 + 29 = 42. A block stored at the wrong offset or
// taken from another slot therefore shows up as a difference.
std::vector<uint8_t> Pattern(int seed) {
  std::vector<uint8_t> p(kPicBytes);
  for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint8_t>((i * 7 + (i >> 8) * 13 + seed * 29) & 0xFF);
  return p;
}

struct RecordingDialog : Mod_Pic_Comm::PicDialogView {
  bool visible = true;
  std::vector<int> values;
  int redrawn = 0;
  bool IsVisible() const override { return visible; }
  void SetProgressValue(int percent) override { values.push_back(percent); }
  void RedrawPreview() override { ++redrawn; }
};

class PictureTransferTest : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    // RunTransfer is later called with the picture job numbers, so the picture steps are
    // registered before any test body runs.
    Mod_Pic_Comm::RegisterPictureTransfer();
    Mod_Pic::PicData.fill(0);
    Mod_Pic::PicReady = Mod_Pic::Pic1Ready = false;
    Mod_Pic_Comm::PicIndex = 0;
    Mod_Pic_Comm::PicCommPercent = 0;
    Mod_Pic_Comm::PicCommReset();
    // Pictures are moved whatever the radio's band and password.
    sim.SetIdentity("R440MB", 5, "V110");
    sim.SetPassword("4321");
  }
  // The dialogs are local variables of the test bodies and are already destroyed when this runs.
  // The installed pointers must be cleared before anything else can report progress through them.
  void TearDown() override {
    Mod_Pic_Comm::InstallPicDialog(0, nullptr);
    Mod_Pic_Comm::InstallPicDialog(1, nullptr);
    LinkTest::TearDown();
  }
  std::vector<uint8_t> PicBytes() const { return {Mod_Pic::PicData.begin(), Mod_Pic::PicData.end()}; }
};

// ---- frames, replies and progress ----------------------------------------------------

class PictureFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Mod_Pic_Comm::PicIndex = 0;
    Mod_Pic_Comm::PicCommReset();
  }
  void TearDown() override {
    Mod_Pic_Comm::InstallPicDialog(0, nullptr);
    Mod_Pic_Comm::InstallPicDialog(1, nullptr);
  }
};

TEST_F(PictureFrameTest, SlotAddresses) {
  EXPECT_EQ(Mod_Pic_Comm::PicBaseAddress(0), 0x02AC0000u);
  EXPECT_EQ(Mod_Pic_Comm::PicBaseAddress(1), 0x02B00000u);
  EXPECT_EQ(Mod_Pic_Comm::PicBaseAddress(2), 0x02B80000u);
  // An index other than 0 or 1 falls through to the third slot, negative ones included, so no
  // index is rejected here.
  EXPECT_EQ(Mod_Pic_Comm::PicBaseAddress(7), 0x02B80000u);
  EXPECT_EQ(Mod_Pic_Comm::PicBaseAddress(-1), 0x02B80000u);
}

TEST_F(PictureFrameTest, BlockFrames) {
  // 0x52 is 'R', followed by the address in four bytes, highest first, and the length 0x10. 0x9FF0
  // is the offset of the last block, since 0xA000 - 0x10 = 0x9FF0.
  EXPECT_EQ(Mod_Pic_Comm::PicReadFrame(0x02AC9FF0), (Frame{0x52, 0x02, 0xAC, 0x9F, 0xF0, 0x10}));
  const std::vector<uint8_t> zeros(16, 0);
  const Frame w = Mod_Pic_Comm::PicWriteFrame(0x02B00000, zeros);
  ASSERT_EQ(w.size(), 24u);
  EXPECT_EQ(w[0], 0x57);
  // The checksum covers address, length and data: 0x02 + 0xB0 + 0x10 = 0xC2, with the zero bytes
  // adding nothing.
  EXPECT_EQ(w[22], 0xC2);
  EXPECT_EQ(w[23], 0x06);
}

// Builds a valid reply: the letter W, 4 address bytes, the length, 16 data bytes, the checksum and
// 0x06. Bytes 1 to 21 are summed, so W stays out. A different length still gets 16 data bytes and
// a matching checksum, leaving the length as the one thing wrong.
Frame ReadReply(uint32_t address, uint8_t length = 0x10) {
  Frame r{'W', static_cast<uint8_t>(address >> 24), static_cast<uint8_t>(address >> 16),
          static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address), length};
  for (int i = 0; i < 16; ++i) r.push_back(static_cast<uint8_t>(i * 9));
  unsigned sum = 0;
  for (int i = 1; i <= 21; ++i) sum += r[i];
  r.push_back(static_cast<uint8_t>(sum));
  r.push_back(0x06);
  return r;
}

TEST_F(PictureFrameTest, ReplyTest) {
  Mod_Pic_Comm::PicIndex = 1;
  Mod_Pic_Comm::PicCommOffset = 0x100;
  const uint32_t a = 0x02B00100;
  EXPECT_TRUE(Mod_Pic_Comm::IsPicReply(ReadReply(a)));
  // This reply is well formed, checksum included; the address of the next block is the sole reason
  // to refuse it.
  EXPECT_FALSE(Mod_Pic_Comm::IsPicReply(ReadReply(a + 16)));
  Frame shortLen = ReadReply(a, 8);
  EXPECT_FALSE(Mod_Pic_Comm::IsPicReply(shortLen));
  Frame longer = ReadReply(a);
  longer.push_back(0x06);
  EXPECT_FALSE(Mod_Pic_Comm::IsPicReply(longer));
  Frame badSum = ReadReply(a);
  ++badSum[22];
  EXPECT_FALSE(Mod_Pic_Comm::IsPicReply(badSum));
  Frame badEnd = ReadReply(a);
  badEnd[23] = 0x15;
  EXPECT_FALSE(Mod_Pic_Comm::IsPicReply(badEnd));
  // After the reset even a correct reply for the slot's very first block is refused, so a stray
  // answer cannot be taken before a request.
  Mod_Pic_Comm::PicCommReset();  // no block requested yet
  EXPECT_FALSE(Mod_Pic_Comm::IsPicReply(ReadReply(0x02B00000)));
}

TEST_F(PictureFrameTest, ProgressPercentages) {
  RecordingDialog pic, pic1;
  pic1.visible = false;
  Mod_Pic_Comm::InstallPicDialog(0, &pic);
  Mod_Pic_Comm::InstallPicDialog(1, &pic1);
  // The last percentage is set to -1 so that 0 counts as a change. Starting from 0, the first
  // value would be held back as a repeat.
  Mod_Pic_Comm::PicCommPercent = -1;
  for (int32_t offset : {0, 16, 5120, 5136, 20480, 40944}) {
    Mod_Pic_Comm::PicCommOffset = offset;
    Mod_Pic_Comm::ShowPicProgress();
  }
  // 5,120 gives 12.5 (shown 12); 40,944 gives 99.96 (shown 100); repeats are not shown.
  EXPECT_EQ(pic.values, (std::vector<int>{0, 12, 13, 50, 100}));
  EXPECT_TRUE(pic1.values.empty());
}

// ---- conversations -------------------------------------------------------------------

class PictureSlotTest : public PictureTransferTest, public ::testing::WithParamInterface<int> {};

TEST_P(PictureSlotTest, ReadTheSlot) {
  const int slot = GetParam();
  const uint32_t base = Mod_Pic_Comm::PicBaseAddress(static_cast<int16_t>(slot));
  const auto pattern = Pattern(slot + 1);
  sim.Poke(base, pattern);
  sim.Poke(base - 16, std::vector<uint8_t>(16, 0xEE));       // neighbours stay out
  sim.Poke(base + kPicBytes, std::vector<uint8_t>(16, 0xEE));
  Mod_Pic_Comm::PicIndex = static_cast<int16_t>(slot);

  ASSERT_TRUE(ModFun_Pro::RunTransfer(ModFun_Pro::kReadPicture));

  EXPECT_EQ(PicBytes(), pattern);
  // The exact counts below need this: a resent frame would otherwise add to them although the
  // transfer went well.
  const auto frames = WithoutResentFrames(LastAttempt(sim.Frames()));
  ASSERT_GE(frames.size(), 3u);
  EXPECT_TRUE(IsText(frames[0], "PROGRAM"));
  EXPECT_TRUE(IsQuery(frames[1]));
  EXPECT_TRUE(IsText(frames.back(), "END"));
  const auto reads = Addresses(frames, IsRead);
  // 40,960 bytes in blocks of 16 make 2,560 reads.
  ASSERT_EQ(reads.size(), 2560u);
  for (std::size_t k = 0; k < reads.size(); ++k) ASSERT_EQ(reads[k], base + 16 * k);
  EXPECT_EQ(frames[2], Mod_Pic_Comm::PicReadFrame(base));
  EXPECT_EQ(frames.size(), 2u + 2560u + 1u);  // no password block, nothing else
  EXPECT_TRUE(ui.prompts.empty());
  EXPECT_EQ(WithoutRetries(ui.Texts(), Text(2003)), std::vector<std::string>{Text(2004)});
  // The picture is shown in the slot's dialog.
  EXPECT_EQ(slot == 0 ? Mod_Pic::PicReady : Mod_Pic::Pic1Ready, true);
  // A finished transfer must put type and step back to 0, so that the next one starts from its
  // beginning.
  EXPECT_EQ(ModFun_Pro::CommType, 0);
  EXPECT_EQ(ModFun_Pro::CommStep, 0);
}

TEST_P(PictureSlotTest, WriteTheSlot) {
  const int slot = GetParam();
  const uint32_t base = Mod_Pic_Comm::PicBaseAddress(static_cast<int16_t>(slot));
  const auto pattern = Pattern(slot + 11);
  std::copy(pattern.begin(), pattern.end(), Mod_Pic::PicData.begin());
  Mod_Pic_Comm::PicIndex = static_cast<int16_t>(slot);
  ModMain::BandType = 0;  // the radio reports band 5: pictures are not band-checked

  ASSERT_TRUE(ModFun_Pro::RunTransfer(ModFun_Pro::kWritePicture));

  EXPECT_EQ(sim.Peek(base, kPicBytes), pattern);
  const auto frames = WithoutResentFrames(LastAttempt(sim.Frames()));
  const auto written = Addresses(frames, IsWrite);
  ASSERT_EQ(written.size(), 2560u);
  for (std::size_t k = 0; k < written.size(); ++k) ASSERT_EQ(written[k], base + 16 * k);
  ASSERT_GE(frames.size(), 3u);
  // Frame 0 is "PROGRAM" and frame 1 the identity query, as in the read, so the first block is the
  // third frame. Nothing is read back from the radio afterwards.
  EXPECT_EQ(frames[2], Mod_Pic_Comm::PicWriteFrame(base, std::span<const uint8_t>(pattern).first(16)));
  EXPECT_TRUE(Addresses(frames, IsRead).empty());
  EXPECT_TRUE(ui.prompts.empty());
  EXPECT_EQ(WithoutRetries(ui.Texts(), Text(2003)), std::vector<std::string>{Text(2005)});
  EXPECT_EQ(PicBytes(), pattern);
  EXPECT_EQ(ModFun_Pro::CommType, 0);
}

INSTANTIATE_TEST_SUITE_P(Slots, PictureSlotTest, ::testing::Values(0, 1, 2));

TEST_F(PictureTransferTest, WriteOfSlotTwoStartsWithItsFirstBlock) {
  for (std::size_t i = 0; i < kPicBytes; ++i) Mod_Pic::PicData[i] = static_cast<uint8_t>(i);
  Mod_Pic_Comm::PicIndex = 2;
  ASSERT_TRUE(ModFun_Pro::RunTransfer(ModFun_Pro::kWritePicture));
  const auto frames = sim.Frames();
  Frame want{0x57, 0x02, 0xB8, 0x00, 0x00, 0x10};
  // The expected frame is built by hand, independent of PicWriteFrame. The zero address bytes are
  // left out of the sum: 0x02 + 0xB8 + 0x10 = 202, plus 0 to 15 = 120, gives 322, whose low byte
  // is 0x42.
  unsigned sum = 0x02 + 0xB8 + 0x10;
  for (int i = 0; i < 16; ++i) {
    want.push_back(static_cast<uint8_t>(i));
    sum += static_cast<unsigned>(i);
  }
  want.push_back(static_cast<uint8_t>(sum));
  want.push_back(0x06);
  EXPECT_EQ(frames[2], want);
}

TEST_F(PictureTransferTest, ReadWithDialogsShowsProgressAndThePicture) {
  RecordingDialog pic, pic1;
  pic.visible = false;
  Mod_Pic_Comm::InstallPicDialog(0, &pic);
  Mod_Pic_Comm::InstallPicDialog(1, &pic1);
  Mod_Pic_Comm::PicIndex = 1;
  Mod_Pic_Comm::PicCommPercent = -1;
  const auto pattern = Pattern(3);
  sim.Poke(Mod_Pic_Comm::kSlotBase1, pattern);

  ASSERT_TRUE(ModFun_Pro::RunTransfer(ModFun_Pro::kReadPicture));

  EXPECT_EQ(pic1.redrawn, 1);
  EXPECT_EQ(pic.redrawn, 0);
  EXPECT_TRUE(Mod_Pic::Pic1Ready);
  EXPECT_FALSE(Mod_Pic::PicReady);
  // One percent is 25.6 blocks, so no percentage is skipped and many blocks repeat the last one,
  // which is not sent to the dialog again.
  ASSERT_EQ(pic1.values.size(), 101u);  // 0 .. 100, each once
  EXPECT_EQ(pic1.values.front(), 0);
  EXPECT_EQ(pic1.values.back(), 100);
  EXPECT_TRUE(pic.values.empty());
  // The preview shows what arrived: the first pixel's radio value, expanded.
  const uint16_t v = static_cast<uint16_t>(pattern[0] * 256 + pattern[1]);
  const uint8_t* px = Mod_Pic::Pic1Preview.Bits.data();
  // Pattern(3) starts with 87 and 94, so v is 22366. Its top five bits are 10, and the expanded
  // red byte is 10 * 8 = 80.
  EXPECT_EQ(px[2], (v >> 11) * 8);
}

TEST_F(PictureTransferTest, BadRepliesAreResentAndSplitRepliesAssembled) {
  const auto pattern = Pattern(4);
  sim.Poke(Mod_Pic_Comm::kSlotBase0, pattern);
  // Each fault is tied to the read of one block, at a different offset, so the three ways of
  // receiving a reply are met separately in one transfer.
  sim.Inject(SimRadio::Fault::BadChecksum, SimRadio::ReadOf(Mod_Pic_Comm::kSlotBase0 + 0x100));
  sim.Inject(SimRadio::Fault::WrongAddress, SimRadio::ReadOf(Mod_Pic_Comm::kSlotBase0 + 0x200));
  sim.Inject(SimRadio::Fault::Split, SimRadio::ReadOf(Mod_Pic_Comm::kSlotBase0 + 0x300));
  ASSERT_TRUE(ModFun_Pro::RunTransfer(ModFun_Pro::kReadPicture));
  EXPECT_EQ(PicBytes(), pattern);
  // The two bad replies are asked again; every block is asked in order.
  const auto reads = Addresses(sim.Frames(), IsRead);
  // At least two, not exactly two, because a further resend of the same block is no failure.
  EXPECT_GE(std::count(reads.begin(), reads.end(), Mod_Pic_Comm::kSlotBase0 + 0x100), 2);
  EXPECT_GE(std::count(reads.begin(), reads.end(), Mod_Pic_Comm::kSlotBase0 + 0x200), 2);
  const auto asked = WithoutResends(reads);
  ASSERT_EQ(asked.size(), 2560u);
  for (std::size_t i = 0; i < asked.size(); ++i) ASSERT_EQ(asked[i], Mod_Pic_Comm::kSlotBase0 + 16 * i);
}

TEST_F(PictureTransferTest, RetryStartsThePictureAgain) {
  const auto pattern = Pattern(5);
  sim.Poke(Mod_Pic_Comm::kSlotBase0, pattern);
  // Three silent answers use up the attempts for this block, which brings up the prompt. The block
  // lies halfway, so picking up there would be told apart from starting over.
  sim.Inject(SimRadio::Fault::Silence, SimRadio::ReadOf(Mod_Pic_Comm::kSlotBase0 + 0x5000), 3);
  ui.answers.push_back(UI::Answer::Retry);
  ASSERT_TRUE(ModFun_Pro::RunTransfer(ModFun_Pro::kReadPicture));
  EXPECT_EQ(PicBytes(), pattern);
  const auto texts = ui.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], Text(2003));
  EXPECT_EQ(texts[1], Text(2004));
  // After the Retry: "PROGRAM", the identity, and the picture from its first block.
  const auto frames = sim.Frames();
  // Later matches overwrite earlier ones, so the loop ends with the last "PROGRAM" and the last
  // request for the first block. Index 0 would mean that the conversation was opened just once.
  std::size_t program = 0, firstBlock = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (IsText(frames[i], "PROGRAM")) program = i;
    if (IsRead(frames[i]) && AddressOf(frames[i]) == Mod_Pic_Comm::kSlotBase0) firstBlock = i;
  }
  EXPECT_GT(program, 0u);
  EXPECT_TRUE(IsQuery(frames[program + 1]));
  EXPECT_EQ(firstBlock, program + 2);
  // The silent block went three times before the Retry; every block before it once, and the
  // whole picture once after it.
  const auto reads = Addresses(frames, IsRead);
  EXPECT_GE(std::count(reads.begin(), reads.end(), Mod_Pic_Comm::kSlotBase0 + 0x5000), 3);
  // The first attempt asked for 0x5000 / 16 = 1280 good blocks and the silent one; the second
  // asked for all 2560, which makes 3841.
  EXPECT_EQ(WithoutResends(reads).size(), 0x5000u / 16 + 1 + 2560);
}

TEST_F(PictureTransferTest, CancelledReadLeavesTheBuffer) {
  sim.Poke(Mod_Pic_Comm::kSlotBase2, Pattern(6));
  Mod_Pic::PicData.fill(0x3C);
  Mod_Pic_Comm::PicIndex = 2;
  // The very last block fails, after 2,559 blocks have arrived. The buffer must still hold 0x3C
  // throughout, so received data may reach PicData only once the picture is complete.
  sim.Inject(SimRadio::Fault::Silence, SimRadio::ReadOf(Mod_Pic_Comm::kSlotBase2 + 0x9FF0), 3);
  ui.answers.push_back(UI::Answer::Cancel);
  EXPECT_FALSE(ModFun_Pro::RunTransfer(ModFun_Pro::kReadPicture));
  for (uint8_t b : Mod_Pic::PicData) ASSERT_EQ(b, 0x3C);
  EXPECT_FALSE(Mod_Pic::Pic1Ready);
  EXPECT_EQ(ui.Texts().back(), Text(2006));
  EXPECT_EQ(ModFun_Pro::CommType, 0);
  // The port must be released after a cancel too, or the next transfer would find it still open.
  EXPECT_EQ(Mod_basComm::CommPortHandle, 0);
}

TEST_F(PictureTransferTest, WrongRadioIsRefused) {
  // The model name is the one from SetUp; the other two values differ. The refusal has to come
  // before the first write, so the radio's memory stays as it was.
  sim.SetIdentity("R440MB", 0, "V100");
  Mod_Pic::PicData.fill(0x77);
  EXPECT_FALSE(ModFun_Pro::RunTransfer(ModFun_Pro::kWritePicture));
  EXPECT_TRUE(sim.WrittenBlocks().empty());
  const auto texts = ui.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], Text(99110));
  EXPECT_EQ(texts[1], Text(2007));
}

}  // namespace
