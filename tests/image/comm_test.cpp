/*
 * Checks the radio image buffer, its hex dump, the marks that record which 16-byte blocks were
 * touched, and the communication log. The export mode flags decide which map receives the marks
 * and whether a part switch counts. Image, maps and mode are global, so the image and mark tests
 * begin with Reset, and those that enter factory mode call it again at the end. The log test works
 * in a temporary folder and compares lines with their time of day masked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "image/comm.h"
#include "image/comm_log.h"
#include "platform/paths.h"
#include "support/log_time.h"
#include "support/scripted_ui.h"

namespace {

// The mode is set before the clearing because ClearCommData depends on it: in factory mode it
// clears the production marks too.
void Reset() {
  Mod_AutoTest::IsNormalUse = -1;
  Mod_AutoTest::IsAutoTestOpen = 0;
  ModComm::ClearCommData();
  ModComm::ClearBlockMap();
}

// The map holds one byte per block, and any nonzero value counts as a mark.
std::size_t MarkedBlocks() {
  std::size_t n = 0;
  for (uint8_t b : ModComm::CommBlockMap()) n += b != 0;
  return n;
}

}  // namespace

TEST(CommImage, HexDumpBreaksLinesAtSixteenByteAddresses) {
  Reset();
  auto& img = ModComm::Image();
  for (uint32_t i = 0; i < 64; ++i) img.u8(0x800000 + i, i);
  std::string dump = ModComm::HexDump(0x800000, 64);
  // Sixteen bytes take 47 characters, and the line break makes 49. No break follows the last row,
  // so 64 bytes give three.
  EXPECT_EQ(dump.substr(0, 49), "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\r\n");
  EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 3);
  img.u8(0x250010F, 0xAB);
  img.u8(0x2500110, 0xCD);
  // Rows follow the address, not the byte count, so two bytes on either side of 0x2500110 are
  // split.
  EXPECT_EQ(ModComm::HexDump(0x250010F, 2), "AB\r\nCD");
  img.u8(0x2500101, 0x01);
  img.u8(0x2500102, 0xFF);
  EXPECT_EQ(ModComm::HexDump(0x2500101, 2), "01 FF");
  EXPECT_EQ(ModComm::HexDump(0x2500101, 0), "");
  EXPECT_EQ(ModComm::HexDump(ModComm::kCommDataSize - 1, 8), "00");  // never past the image
  EXPECT_EQ(ModComm::HexAddr(0x24C1500), "24C1500");
}

TEST(CommImage, ClearGivesZeroesAndImageAccessIsBounded) {
  Reset();
  ModComm::Image().u32le(0x5500000, 0xDEADBEEF);
  ModComm::ClearCommData();
  EXPECT_EQ(ModComm::Image().view().u32le(0x5500000), 0u);
  // One byte is left at this address, so a two-byte write must throw.
  EXPECT_THROW(ModComm::Image().u16le(ModComm::kCommDataSize - 1, 1), ByteRangeError);
}

TEST(CommImage, PartEnabledFollowsTheExportMode) {
  Reset();
  // The argument is the switch's value, not a part number. Normal use ignores it, and factory mode
  // obeys it.
  EXPECT_TRUE(ModComm::PartEnabled(0));
  EXPECT_TRUE(ModComm::PartEnabled(1));
  Mod_AutoTest::IsNormalUse = 0;
  Mod_AutoTest::IsAutoTestOpen = -1;
  EXPECT_FALSE(ModComm::PartEnabled(0));
  EXPECT_TRUE(ModComm::PartEnabled(1));
  Reset();
}

TEST(BlockMarks, MarkEveryTouchedBlockOnce) {
  Reset();
  Mod_AutoTest::SetWriteBlocks(0x800000, 64);   // 4 blocks
  Mod_AutoTest::SetWriteBlocks(0x80000F, 2);    // touches blocks 0 and 1 again
  Mod_AutoTest::SetWriteBlocks(0x24C1500, 1);   // 1 block
  Mod_AutoTest::SetWriteBlocks(0x24C1500, 0);   // nothing
  // Four blocks from the first call and one from the third. The second call covers 0x80000F and
  // 0x800010, whose blocks are already marked.
  EXPECT_EQ(MarkedBlocks(), 5u);
  EXPECT_EQ(ModComm::CommBlockMap()[0x800000 / 16], 1);
  EXPECT_EQ(ModComm::CommBlockMap()[0x24C1500 / 16], 1);
  Mod_AutoTest::SetWriteBlocks(ModComm::kCommDataSize - 8, 64);  // clipped at the end
  EXPECT_EQ(ModComm::CommBlockMap()[ModComm::kBlockCount - 1], 1);
}

TEST(BlockMarks, MappedMarksFollowTheBankRule) {
  Reset();
  uint32_t bank = 0x5500000;  // a bank start
  // A bank spans 16384 blocks but only its first 6250 take marks. Block 6250 therefore skips 10134
  // blocks and lands on the first block of the next bank.
  Mod_AutoTest::SetWriteBlocksMapped(bank + 6249 * 16, 32);  // blocks 6249 and 6250 of the bank
  uint32_t b0 = bank / 16;
  EXPECT_EQ(ModComm::CommBlockMap()[b0 + 6249], 1);
  EXPECT_EQ(ModComm::CommBlockMap()[b0 + 6250], 0);
  EXPECT_EQ(ModComm::CommBlockMap()[b0 + 6250 + 10134], 1);  // start of the next bank
  EXPECT_EQ((b0 + 6250 + 10134) % 16384, 0u);
}

TEST(BlockMarks, FactoryModeMarksProductionFlags) {
  Reset();
  Mod_AutoTest::IsNormalUse = 0;
  Mod_AutoTest::IsAutoTestOpen = -1;
  Mod_AutoTest::SetWriteBlocks(0x1000, 16);
  EXPECT_EQ(ModComm::CommBlockMap()[0x100], 0);
  EXPECT_EQ(Mod_AutoTest::ProductionBlockFlags()[0x100], 1);
  // This must run before Reset, which would leave factory mode first.
  ModComm::ClearCommData();  // clears the production marks in this mode
  EXPECT_EQ(Mod_AutoTest::ProductionBlockFlags()[0x100], 0);
  Reset();
}

// The tests' mask of the time of day takes a well-formed time only, so that a line written
// without one, or with a garbled one, still fails the comparison.
TEST(CommLog, TimeMaskTakesOnlyAWellFormedTimeAtTheEnd) {
  // Second 60 is accepted, but hour 24 and minute 60 are not. The time must follow a colon and end
  // its line, though a closing quote may come after it.
  const std::pair<std::string, std::string> cases[] = {
      {"Open COM:00:00:00", "Open COM:HH:MM:SS"},
      {"\"Open:23:59:60\"\r\n\"Set:09:05:01\"\r\n", "\"Open:HH:MM:SS\"\r\n\"Set:HH:MM:SS\"\r\n"},
      {"Open COM", "Open COM"},
      {"Open COM:24:00:00", "Open COM:24:00:00"},
      {"Open COM:12:60:00", "Open COM:12:60:00"},
      {"Open COM:12:34:5", "Open COM:12:34:5"},
      {"Open COM 12:34:56", "Open COM 12:34:56"},
      {"Open COM:12:34:56 more", "Open COM:12:34:56 more"},
  };
  for (const auto& [line, masked] : cases) EXPECT_EQ(TestSupport::MaskTimeOfDay(line), masked) << line;
}

TEST(CommLog, LinesFramesAndSavedFile) {
  UI::ScriptedUI ui;
  std::string dir = std::filesystem::temp_directory_path() / "hvlogtest";
  std::filesystem::remove_all(dir);
  Paths::SetUserDir(dir);
  Mod_Log::Log_Clear();
  Mod_Log::Log_AddText("Open COM");
  const uint8_t frame[] = {0x52, 0x00, 0x0A, 0xFF};
  // The second argument picks the direction, 0 for Tx and 1 for Rx. Frame lines carry no time of
  // day, unlike text lines.
  Mod_Log::Log_AddFrame(frame, 0);
  Mod_Log::Log_AddFrame(frame, 1);
  // Step texts of every language survive whatever the system's code page.
  const std::string steps = "读频 Übertragung Чтение";
  Mod_Log::Log_AddText(steps);
  ASSERT_EQ(Mod_Log::LogCount(), 4);
  EXPECT_EQ(TestSupport::MaskTimeOfDay(Mod_Log::LogLine(0)), "Open COM:HH:MM:SS");
  EXPECT_EQ(Mod_Log::LogLine(1), "PC Tx:52 00 0A FF ");
  EXPECT_EQ(Mod_Log::LogLine(2), "PC Rx:52 00 0A FF ");
  ASSERT_TRUE(Mod_Log::Save_Log());
  std::string got;
  ASSERT_TRUE(Paths::ReadFile(Mod_Log::LogFilePath(), got));
  // The saved file starts with the UTF-8 byte order mark, and each log line is quoted and ends in
  // CR LF.
  EXPECT_EQ(TestSupport::MaskTimeOfDay(got), "\xEF\xBB\xBF\"Open COM:HH:MM:SS\"\r\n\"PC Tx:52 00 0A FF \"\r\n\"PC Rx:52 00 0A FF \"\r\n\"" +
                                                steps + ":HH:MM:SS\"\r\n");
  EXPECT_TRUE(ui.messages.empty());
  Mod_Log::Log_Clear();
  Paths::SetUserDir("");
  std::filesystem::remove_all(dir);
}
