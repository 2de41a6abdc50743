// The block plan: markers, passes, the records found in use, the progress count.
#include "image/codec_contact.h"
#include "link_fixture.h"

namespace link_test {
namespace {

using namespace ModCommSpeed;
using ModFun_Pro::kReadCodeplug;
using ModFun_Pro::kReadPicture;
using ModFun_Pro::kReadRadioInfo;
using ModFun_Pro::kWriteCodeplug;

class BlockPlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetImage();
    ModComm::CommObjSel[0] = 0;
    ModComm::CommObjSel[1] = 1;
    CommPass = 3;
    // -16 is the position before the first block: a walk continues at CommBlockAddr + 16, which
    // gives 0.
    CommBlockAddr = -16;
  }
  void TearDown() override {
    // Some tests install a view that lives on their own stack. It is gone when TearDown runs, so
    // the pointer must be dropped before anything draws through it.
    ModFun_Pro::InstallTransferView(nullptr);
    ResetImage();
    ModComm::CommObjSel[0] = 0;
    ModComm::CommObjSel[1] = 1;
  }
  static void Put(uint32_t address, std::initializer_list<uint8_t> bytes) {
    std::size_t i = 0;
    for (uint8_t b : bytes) ModComm::CommData()[address + i++] = b;
  }
  static void Fill(uint32_t address, uint32_t n, uint8_t v) {
    std::fill_n(ModComm::CommData().begin() + address, n, v);
  }
  // Numbers in the image are little-endian: 0x5540000 + 500 is 0x055401F4 and is stored as F4 01
  // 54 05.
  static void PutU32(uint32_t address, uint32_t v) {
    Put(address, {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                  static_cast<uint8_t>(v >> 24)});
  }
  // Addresses of the blocks marked with `pass`.
  static std::set<uint32_t> Marked(uint8_t pass) {
    // The marker must equal `pass` exactly, so a block marked for another pass is left out. Map
    // index times 16 is the address: index 0x100 stands for block 0x1000.
    std::set<uint32_t> out;
    const auto map = ModComm::CommBlockMap();
    for (uint32_t b = 0; b < map.size(); ++b)
      if (map[b] == pass) out.insert(b * 16);
    return out;
  }
  // `length` must be at least 1, because BlocksOf computes the last byte as address + length - 1.
  // Ranges that share a block merge in the set, just as a block has one marker in the map.
  static void Add(std::set<uint32_t>& to, uint32_t address, uint32_t length) {
    auto b = BlocksOf(address, length);
    to.insert(b.begin(), b.end());
  }
};

// A page spans 0x40000 bytes, or 16384 blocks, but only its first 100,000 bytes, or 6250 blocks,
// hold data. Block 6250 therefore becomes 16384, the start of the next page, and 16383 becomes
// 16384 + (16383 - 6250) = 26517.
TEST_F(BlockPlanTest, RemapMovesTheUnusedTailOfADatabasePageToTheNextPage) {
  EXPECT_EQ(RemapBlock(0), 0u);
  EXPECT_EQ(RemapBlock(6249), 6249u);
  EXPECT_EQ(RemapBlock(6250), 16384u);
  EXPECT_EQ(RemapBlock(16384 + 6250), 32768u);
  EXPECT_EQ(RemapBlock(16383), 26517u);
}

TEST_F(BlockPlanTest, MarksCoverEveryTouchedBlockAndStayInsideTheMap) {
  MarkBlocks(0x1008, 9, 2);  // 0x1008 .. 0x1010: two blocks
  EXPECT_EQ(Marked(2), (std::set<uint32_t>{0x1000, 0x1010}));
  // Length 0 marks nothing, so the two blocks from before remain the only ones.
  MarkBlocks(0x2000, 0, 2);
  EXPECT_EQ(Marked(2).size(), 2u);
  // Only the first 16 of these 64 bytes lie inside the image, so the range is cut to one block.
  MarkBlocks(ModComm::kCommDataSize - 16, 64, 1);
  EXPECT_EQ(Marked(1), (std::set<uint32_t>{ModComm::kCommDataSize - 16}));
  MarkBlocks(ModComm::kCommDataSize, 16, 1);
  // In 32 bits this address plus 32 wraps around to 0x10. The count below shows that no low block
  // gets marked by the wrapped end.
  MarkBlocks(0xFFFFFFF0, 32, 1);
  EXPECT_EQ(Marked(1).size(), 1u);
  EXPECT_EQ(CountMarked(2), 2);
}

TEST_F(BlockPlanTest, NextBlockWalksOnePassInAscendingOrder) {
  // The marks are set out of order, so the ascending walk has to come from the map and not from
  // the order of the calls. The two blocks with markers 1 and 3 lie between 0x100 and 0x2FA0020
  // and must be stepped over.
  for (uint32_t a : {0x5000000u, 0x100u, 0x2FA0020u, 0x0A1BFFF0u}) MarkBlocks(a, 16, 2);
  MarkBlocks(0x200, 16, 1);
  MarkBlocks(0x300, 16, 3);
  CommPass = 2;
  std::vector<int32_t> walk;
  // Each search starts one block after the last hit. The -16 returned when nothing is left is
  // negative and ends the loop.
  for (int32_t a = NextBlock(-16 + 16); a >= 0; a = NextBlock(a + 16)) walk.push_back(a);
  EXPECT_EQ(walk, (std::vector<int32_t>{0x100, 0x2FA0020, 0x5000000, 0x0A1BFFF0}));
  EXPECT_EQ(NextBlock(0x2FA0025), 0x2FA0020) << "an address inside a block starts at that block";
  EXPECT_EQ(NextBlock(0x0A1C0000), -16);
  // Blocks without a mark hold 0 as well, so pass 0 has to mean that nothing is left instead of
  // matching them.
  CommPass = 0;
  EXPECT_EQ(NextBlock(0), -16);
}

// `bitmap` and `header` say which areas pass 3 must add to the password block: the contact bitmap
// goes with `other`, the database header with `database`, and both only when a codeplug is read.
struct Pass3Case {
  const char* name;
  ModFun_Pro::Transfer kind;
  int16_t database, other;
  bool bitmap, header;
};

void PrintTo(const Pass3Case& c, std::ostream* os) { *os << c.name; }

class Pass3Test : public BlockPlanTest, public ::testing::WithParamInterface<Pass3Case> {};

TEST_P(Pass3Test, FirstPassReadsThePasswordBlockAndWhatTheSelectionNeeds) {
  const Pass3Case& c = GetParam();
  MarkBlocks(0x123450, 16, 1);  // left from an earlier plan
  ModComm::CommObjSel[0] = c.database;
  ModComm::CommObjSel[1] = c.other;
  // Any value other than -16 will do here; it shows that InitBlockMap puts the position back
  // itself.
  CommBlockAddr = 0x400;
  InitBlockMap(c.kind);
  std::set<uint32_t> expected{0x2FA0020};
  // 1250 bytes hold one bit for each of 10,000 contacts and touch 79 blocks. The 8 header bytes
  // contain the database end address at 0x4840004, which MarkUsedRecordBlocks needs later.
  if (c.bitmap) Add(expected, 0x2640000, 1250);
  if (c.header) Add(expected, 0x4840000, 8);
  EXPECT_EQ(Marked(3), expected);
  EXPECT_TRUE(Marked(1).empty());
  EXPECT_EQ(CommPass, 3);
  EXPECT_EQ(CommBlockAddr, -16);
}

INSTANTIATE_TEST_SUITE_P(BlockPlan, Pass3Test,
                         ::testing::Values(Pass3Case{"ReadOther", kReadCodeplug, 0, 1, true, false},
                                           Pass3Case{"ReadDatabase", kReadCodeplug, 1, 0, false, true},
                                           Pass3Case{"ReadBoth", kReadCodeplug, 1, 1, true, true},
                                           Pass3Case{"ReadNothing", kReadCodeplug, 0, 0, false, false},
                                           Pass3Case{"Write", kWriteCodeplug, 1, 1, false, false},
                                           Pass3Case{"RadioInformation", kReadRadioInfo, 1, 1, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pass 2 has no blocks here but is still entered: NextPass counts 3, 2, 1 whatever is marked and
// returns false only on reaching 0. The 16 blocks for pass 1 are already marked when pass 2
// begins.
TEST_F(BlockPlanTest, RadioInformationReadsTheWholeAreaInPassOne) {
  InitBlockMap(kReadRadioInfo);
  EXPECT_TRUE(NextPass(kReadRadioInfo));
  EXPECT_EQ(CommPass, 2);
  EXPECT_TRUE(Marked(2).empty());
  std::set<uint32_t> area;
  Add(area, 0x2FA0000, 256);
  EXPECT_EQ(Marked(1), area);
  EXPECT_TRUE(NextPass(kReadRadioInfo));
  EXPECT_EQ(CommPass, 1);
  EXPECT_FALSE(NextPass(kReadRadioInfo));
  EXPECT_EQ(CommPass, 0);
}

TEST_F(BlockPlanTest, ReadWithNothingSelectedReadsOnlyThePasswordBlock) {
  ModComm::CommObjSel[0] = ModComm::CommObjSel[1] = 0;
  InitBlockMap(kReadCodeplug);
  ASSERT_TRUE(NextPass(kReadCodeplug));
  ASSERT_TRUE(NextPass(kReadCodeplug));
  EXPECT_EQ(Marked(3), (std::set<uint32_t>{0x2FA0020}));
  EXPECT_TRUE(Marked(2).empty());
  EXPECT_TRUE(Marked(1).empty());
}

// A clear bit means that the contact is in use. Byte 1249 with bit 7 clear is contact 1249 * 8 + 7
// = 9999; its index entry is taken although contact 5 is free, so this pass does not stop at the
// first gap.
TEST_F(BlockPlanTest, SecondPassOfAReadTakesFixedAreasAndTheIndexEntriesOfContactsInUse) {
  Fill(0x2640000, 1250, 0xFF);
  Put(0x2640000, {0b11100000});  // contacts 0..4 in use, 5 not
  Put(0x2640000 + 1249, {0x7F}); // and contact 9,999
  InitBlockMap(kReadCodeplug);
  ASSERT_TRUE(NextPass(kReadCodeplug));
  const std::set<uint32_t> pass2 = Marked(2);
  std::set<uint32_t> entries;
  Add(entries, 0x2600000, 20);
  Add(entries, 0x2600000 + 4 * 9999, 4);
  // Each block of the index area is compared in both directions, so an entry read needlessly fails
  // the test just like a missing one. The fixed areas below are only checked for being present.
  for (uint32_t a = 0x2600000; a < 0x2600000 + 40000; a += 16)
    EXPECT_EQ(pass2.count(a) == 1, entries.count(a) == 1) << std::hex << a;
  std::set<uint32_t> fixed;
  for (auto [a, n] : std::initializer_list<std::pair<uint32_t, uint32_t>>{
           {0xFC0800, 64}, {0xFC2800, 64}, {0xFC0840, 64}, {0xFC2840, 64}, {0x2900000, 128}, {0x2900100, 128}, {0x1640000, 1600},
           {0x24C4000, 16384}, {0x25C0000, 2432}, {0x2504000, 1024}, {0x1042080, 8}, {0x25C0B10, 32}})
    Add(fixed, a, n);
  for (uint32_t a : fixed) EXPECT_TRUE(pass2.count(a)) << std::hex << a;
  // Pass 1 stays empty for now, because its records are found from the data that pass 2 brings in.
  EXPECT_EQ(Marked(1).size(), 0u);
}

TEST_F(BlockPlanTest, FirstPassOfAReadTakesExactlyTheRecordsInUseAndDistrustsTheIndexes) {
  ModComm::CommObjSel[0] = 1;
  ModComm::CommObjSel[1] = 1;
  // Nothing in use unless set below: flag bytes not 0, contact bits set.
  Fill(0x2900100, 128, 0xFF);
  Fill(0x1640800, 100, 0xFF);
  // The cleared image is all zeros, which would make these contacts count as in use. The bitmaps
  // set further down work the other way round, a set bit meaning in use, and need no filling.
  Fill(0x2640000, 1250, 0xFF);
  // Contacts 0..4 in use, 5 not (the scan stops there), 6 and 7 in use again.
  Put(0x2640000, {0b00100000});
  PutU32(0x2600000 + 0, 0);
  // Records lie 1000 to a page and are 100 bytes long, so record 9999 is expected at page 9,
  // position 999.
  PutU32(0x2600000 + 4, 9999);
  PutU32(0x2600000 + 8, 10000);       // beyond the 10,000 records
  PutU32(0x2600000 + 12, 0x80000003); // top byte above 0x7F: no record
  PutU32(0x2600000 + 16, 0x7FFFFFFF); // beyond the records
  // These two are valid record numbers, but they come after the gap at contact 5, so records 6 and
  // 7 must not appear in the expected set.
  PutU32(0x2600000 + 24, 6);
  PutU32(0x2600000 + 28, 7);
  // Database end address: 501 bytes into the second page.
  PutU32(0x4840004, 0x5540000 + 500);
  // Address book: slot 0 entry 5, slot 1 entry 200 (the book has 128).
  Put(0x2900100, {0, 0});
  // Entry 5 starts at byte 5 * 24 = 120 and crosses a block boundary, so it needs two blocks.
  // Entry 200 must add nothing.
  Put(0x2900000, {5, 200});
  // Messages: message 0 text slot 9, message 1 slot 150 (there are 100).
  Put(0x1640800, {0, 0});
  // The text slot is byte 3 of a 16-byte entry. Texts lie 8 to a page, so slot 9 is page 1,
  // position 1.
  Put(0x1640000 + 3, {9});
  Put(0x1640000 + 16 + 3, {150});
  // One record in several bitmaps.
  Put(0x24C1500 + 129 / 8, {1 << (129 % 8)});  // channel 129
  // Zone 3 is expected in two places, its 512-byte record and a 32-byte entry at 0x2540000.
  Put(0x24C1300, {1 << 3});                     // zone 3
  // Byte 2, bit 1 is number 2 * 8 + 1 = 17. With 16 records to a page this is page 1, position 1,
  // and only 160 of the 512 bytes are read.
  Put(0x24C1340 + 2, {1 << 1});                 // scan list 17
  Put(0x25C0B10 + 31, {1 << 1});                // receive group list 249
  Put(0x2480210, {1});                          // FM channel 0
  Put(0x1042080 + 7, {0x80});                   // record 63 at 0x1043000

  MarkUsedRecordBlocks();

  std::set<uint32_t> expected;
  Add(expected, 0x5500000, 100000);
  Add(expected, 0x5540000, 501);
  Add(expected, 0x2940000 + 24 * 5, 24);
  Add(expected, 0x2680000, 100);
  Add(expected, 0x2680000 + 9 * 0x40000 + 999 * 100, 100);
  Add(expected, 0x2140000 + 1 * 0x40000 + 1 * 256, 256);
  // Channels lie 128 to a page, so channel 129 is page 1, position 1. Its second part follows
  // 0x2000 bytes later, just after the 128 first parts of 64 bytes.
  const uint32_t ch = 0x800000 + 1 * 0x40000 + 1 * 64;
  Add(expected, ch, 64);
  Add(expected, ch + 0x2000, 64);
  Add(expected, 0x1000000 + 512 * 3, 512);
  Add(expected, 0x2540000 + 32 * 3, 32);
  Add(expected, 0x1080000 + 1 * 0x40000 + 1 * 512, 160);
  Add(expected, 0x2980000 + 512 * 249, 273);
  Add(expected, 0x2480000, 4);
  Add(expected, 0x1043000 + 128 * 63, 128);
  EXPECT_EQ(Marked(1), expected);
}

TEST_F(BlockPlanTest, DatabaseEndAddressFromTheRadioIsCheckedBeforeMarking) {
  ModComm::CommObjSel[0] = 1;
  // With this selection off the contact scan must not run; the cleared bitmap would otherwise
  // report contacts in use and add their records.
  ModComm::CommObjSel[1] = 0;
  PutU32(0x4840004, 0x85600000);  // top byte above 0x7F
  MarkUsedRecordBlocks();
  EXPECT_TRUE(Marked(1).empty());
  PutU32(0x4840004, 0x7FFFFFFF);  // far beyond the image: the pages inside it, no more
  MarkUsedRecordBlocks();
  const auto marked = Marked(1);
  EXPECT_EQ(marked.size(), static_cast<std::size_t>(ModComm::kRxBankCount) * 6250);
  EXPECT_LT(*marked.rbegin(), ModComm::kCommDataSize);
  // MarkUsedRecordBlocks only adds marks, so those of the capped run have to go before an exact
  // comparison.
  ModComm::ClearBlockMap();
  // The end address is that of the last byte: 99999 + 1 gives exactly 100,000 bytes, and the
  // second page must stay unmarked.
  PutU32(0x4840004, 0x5500000 + 99999);  // the first page exactly
  MarkUsedRecordBlocks();
  std::set<uint32_t> first;
  Add(first, 0x5500000, 100000);
  EXPECT_EQ(Marked(1), first);
}

// A codeplug read counts passes 2 and 1, a write only pass 1. Radio information and the picture
// count none in the passes tried here.
TEST_F(BlockPlanTest, ProgressCountsTheCountedPassesOnly) {
  struct Case {
    ModFun_Pro::Transfer kind;
    int16_t pass;
    bool counted;
  };
  for (const Case& c : {Case{kReadCodeplug, 3, false}, Case{kReadCodeplug, 2, true}, Case{kReadCodeplug, 1, true},
                        Case{kWriteCodeplug, 3, false}, Case{kWriteCodeplug, 2, false}, Case{kWriteCodeplug, 1, true},
                        Case{kReadRadioInfo, 2, false}, Case{kReadRadioInfo, 1, false}, Case{kReadPicture, 1, false}}) {
    CommPass = c.pass;
    EXPECT_EQ(IsProgressPass(c.kind), c.counted) << c.kind << " " << c.pass;
  }
}

TEST_F(BlockPlanTest, ThreeBlocksShowThirtyThreeSixtySevenAndAHundred) {
  RecordingView view;
  ModFun_Pro::InstallTransferView(&view);
  for (uint32_t a : {0x10u, 0x20u, 0x30u}) MarkBlocks(a, 16, 1);
  CommPass = 1;
  ProgressLastPercent = 100;  // where the previous pass ended
  // The marks and CommPass have to be set first, because the total is the number of blocks marked
  // for the current pass.
  ResetProgress();
  EXPECT_EQ(ProgressTotal, 3);
  EXPECT_EQ(ProgressDone, 0);
  for (int i = 0; i < 3; ++i) StepProgress();
  EXPECT_EQ(view.values, (std::vector<int>{0, 33, 67, 100}));
  StepProgress();  // more blocks than counted (a block read again) never passes 100
  EXPECT_EQ(view.values.back(), 100);
  // The fourth step draws nothing, since a percentage goes to the view only when it differs from
  // the last one.
  EXPECT_EQ(view.values.size(), 4u);
}

TEST_F(BlockPlanTest, HalfPercentsRoundToEven) {
  RecordingView view;
  ModFun_Pro::InstallTransferView(&view);
  MarkBlocks(0, 16 * 200, 1);  // 200 blocks: one block is half a percent
  CommPass = 1;
  ResetProgress();
  StepProgress();  // 0.5 % -> 0
  StepProgress();  // 1 %
  StepProgress();  // 1.5 % -> 2
  StepProgress();  // 2 %
  StepProgress();  // 2.5 % -> 2
  // Five steps give 0, 1, 2, 2, 2, and repeats are not drawn again. Rounding halves up would end
  // with a 3.
  EXPECT_EQ(view.values, (std::vector<int>{0, 1, 2}));
}

}  // namespace
}  // namespace link_test
