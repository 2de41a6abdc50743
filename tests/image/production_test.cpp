// The factory data export: the test-mode marker, the channel lines of every channel in use
// (all 4002 slots), and the .EPM text read back by a streaming parser that counts sections
// and lines and checks every block mark and every image byte against the encoded image by a
// position-weighted sum; a write that fails leaves no file and keeps the old one.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "codec_test_support.h"
#include "image/comm.h"
#include "image/memory_map.h"
#include "image/production.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "support/lcid_guard.h"
#include "support/scratch_dir.h"
#include "platform/ui_show.h"
#include "support/scripted_ui.h"

namespace {

using Mod_AutoTest::kPartCount;

// Every value at every position, in one number: a zero adds nothing, so long zero runs can be
// skipped on both sides.
uint64_t Weight(uint64_t index) { return index * 0x9E3779B97F4A7C15ull + 1; }

struct Digest {
  uint64_t sum = 0;
  uint64_t nonZero = 0;
  bool operator==(const Digest&) const = default;
};

Digest DigestOf(std::span<const uint8_t> values) {
  Digest d;
  for (std::size_t i = 0; i < values.size(); i += 8) {
    uint64_t word = 0;
    const std::size_t n = std::min<std::size_t>(8, values.size() - i);
    std::memcpy(&word, values.data() + i, n);
    if (word == 0) continue;
    for (std::size_t k = i; k < i + n; ++k) {
      if (values[k] == 0) continue;
      d.sum += values[k] * Weight(k);
      ++d.nonZero;
    }
  }
  return d;
}

// Reads the export as it streams: the header, the quoted channel lines, then the block marks
// and the image bytes digested as above. Any malformed line fails the parse.
class EpmParser {
 public:
  bool Feed(std::string_view chunk) {
    std::size_t at = 0;
    if (!carry_.empty()) {
      const std::size_t nl = chunk.find('\n');
      if (nl == std::string_view::npos) {
        carry_.append(chunk);
        return true;
      }
      carry_.append(chunk.substr(0, nl + 1));
      if (!Line(carry_)) return false;
      carry_.clear();
      at = nl + 1;
    }
    static const std::string kZeros = [] {
      std::string z;
      for (int i = 0; i < 8; ++i) z += "0\r\n";
      return z;
    }();
    while (at < chunk.size()) {
      // Eight zero lines in a row inside the number sections add nothing.
      if (lines_ > HeaderLines() && chunk.size() - at >= kZeros.size() &&
          std::memcmp(chunk.data() + at, kZeros.data(), kZeros.size()) == 0 &&
          (Section(lines_) == Section(lines_ + 7))) {
        lines_ += 8;
        at += kZeros.size();
        continue;
      }
      const std::size_t nl = chunk.find('\n', at);
      if (nl == std::string_view::npos) {
        carry_.assign(chunk.substr(at));
        return true;
      }
      if (!Line(chunk.substr(at, nl + 1 - at))) return false;
      at = nl + 1;
    }
    return true;
  }

  bool Complete() const { return carry_.empty() && ok_; }
  uint64_t lines() const { return lines_; }
  int channels = -1;
  std::vector<std::string> channelLines;  // unquoted, as bytes of the code page
  Digest flags, image;

 private:
  uint64_t HeaderLines() const { return 1 + static_cast<uint64_t>(std::max(channels, 0)) * 10; }
  // 0 header and channel lines, 1 block marks, 2 image bytes, 3 beyond.
  int Section(uint64_t line) const {
    if (line < HeaderLines()) return 0;
    line -= HeaderLines();
    if (line < ModComm::kBlockCount) return 1;
    line -= ModComm::kBlockCount;
    return line < ModComm::kCommDataSize ? 2 : 3;
  }
  bool Line(std::string_view l) {
    if (l.size() < 2 || l.substr(l.size() - 2) != "\r\n") return Fail();
    l.remove_suffix(2);
    const uint64_t n = lines_++;
    if (n == 0) {
      const auto comma = l.find(',');
      if (comma == std::string_view::npos || l.substr(comma) != ",10") return Fail();
      channels = std::stoi(std::string(l.substr(0, comma)));
      return true;
    }
    const int section = Section(n);
    if (section == 0) {
      if (l.size() < 2 || l.front() != '"' || l.back() != '"') return Fail();
      channelLines.emplace_back(l.substr(1, l.size() - 2));
      return true;
    }
    if (section == 3 || l.empty() || l.size() > 3) return Fail();
    unsigned v = 0;
    for (char c : l) {
      if (c < '0' || c > '9') return Fail();
      v = v * 10 + static_cast<unsigned>(c - '0');
    }
    if (v > 255 || (section == 1 && v > 1)) return Fail();
    if (v == 0) return true;
    const uint64_t index = n - HeaderLines() - (section == 2 ? ModComm::kBlockCount : 0);
    Digest& d = section == 1 ? flags : image;
    d.sum += v * Weight(index);
    ++d.nonZero;
    return true;
  }
  bool Fail() {
    ok_ = false;
    return false;
  }
  std::string carry_;
  uint64_t lines_ = 0;
  bool ok_ = true;
};

class ProductionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ModInitData::InitAllData();
    codec_test::ResetImage();
    for (int16_t& p : parts_) p = 1;
    Mod_AutoTest::IsNormalUse = -1;
    Mod_AutoTest::IsAutoTestOpen = 0;
    // The factory's code page, in which the names read as written.
    savedLcid_ = ModMain::SysLCID;
    ModMain::SysLCID = "804";
  }
  void TearDown() override {
    codec_test::ResetImage();
    ModMain::SysLCID = savedLcid_;
  }

  // Encodes and streams the export into the parser; returns whether it completed.
  bool Export(EpmParser& p) {
    if (!Mod_AutoTest::PrepareFactoryImage(parts_)) return false;
    return Mod_AutoTest::WriteProductionData([&p](std::string_view c) { return p.Feed(c); });
  }
  // The channel line k of channel c (from 0) in UTF-8.
  std::string ChannelLine(const EpmParser& p, int c, int k) const {
    return CodePage::ToUtf8(p.channelLines.at(static_cast<std::size_t>(c) * 10 + k), 936);
  }
  void ExpectComplete(const EpmParser& p) const {
    ASSERT_TRUE(p.Complete());
    EXPECT_EQ(p.lines(), Mod_AutoTest::ProductionLineCount());
    EXPECT_EQ(p.lines(), 1 + 10ull * p.channels + ModComm::kBlockCount + ModComm::kCommDataSize);
    EXPECT_EQ(p.channelLines.size(), 10u * p.channels);
    EXPECT_EQ(p.flags, DigestOf(Mod_AutoTest::ProductionBlockFlags()));
    EXPECT_EQ(p.image, DigestOf(ModComm::CommData()));
    EXPECT_GT(p.image.nonZero, 0u);
  }

  int16_t parts_[kPartCount];
  UI::ScriptedUI ui_;
  std::string savedLcid_;
};

}  // namespace

TEST(TestModeMarker, OnlyTheExactMarkerSwitchesTheModeOn) {
  const std::string m(ModTestData::kTestModeMarker);
  const struct {
    std::string bytes;
    bool on;
  } cases[] = {{m, true},
               {m + "   ", true},
               {m + std::string(20, '\0') + "anything after", true},
               {m + std::string(200, 'x'), false},
               {" " + m, false},
               {"r440mb_3172_workshop_panelkeyrec", false},
               {m.substr(0, 31), false},
               {"", false}};
  for (const auto& c : cases) EXPECT_EQ(ModTestData::IsTestModeMarker(c.bytes), c.on) << c.bytes;

  TestSupport::ScratchDir dir;
  const std::string programDir = Paths::ProgramDir();
  Paths::SetProgramDir(dir.path().string());
  ModTestData::IsTestMode = false;
  ModTestData::ReadTestModeFlag();
  EXPECT_FALSE(ModTestData::IsTestMode);
  dir.Write("TestData.ini", m + "  ");
  ModTestData::ReadTestModeFlag();
  EXPECT_TRUE(ModTestData::IsTestMode);
  ModTestData::IsTestMode = false;
  Paths::SetProgramDir(programDir);
}

TEST_F(ProductionTest, NewCodeplugExportsEveryChannelMarkAndByte) {
  Codeplug::CHs(Data)[0].Valid = 1;
  Codeplug::CHs(Data)[0].RX_Fre = 145.5;
  Codeplug::CHs(Data)[0].Dup = 0;
  int inUse = 0;
  for (const ChannelData& ch : Codeplug::CHs(Data)) inUse += ch.Valid > 0;
  EpmParser p;
  ASSERT_TRUE(Export(p));
  ExpectComplete(p);
  EXPECT_EQ(p.channels, inUse);
  EXPECT_EQ(ChannelLine(p, 0, 0), "显示信道ID|1");
  EXPECT_EQ(ChannelLine(p, 0, 1), "通信信道ID|0");
  EXPECT_EQ(ChannelLine(p, 0, 2), "接收频率|145.50000");
  EXPECT_EQ(ChannelLine(p, 0, 3), "发射频率|145.50000");
  EXPECT_EQ(ChannelLine(p, 0, 9).rfind("信道类型|", 0), 0u);
  // Normal use is back: a write marks its own blocks again.
  EXPECT_NE(Mod_AutoTest::IsNormalUse, 0);
}

TEST_F(ProductionTest, EveryOneOfTheFourThousandAndTwoSlotsIsExported) {
  for (int s = 0; s < 4002; ++s) {
    ChannelData& ch = Codeplug::CHs(Data)[static_cast<std::size_t>(s)];
    ch = Codeplug::CHs(Data)[0];
    ch.ID = static_cast<int16_t>(s + 1);
    ch.Valid = 1;
    ch.RX_Fre = 430.0 + s * 0.0125;
  }
  EpmParser p;
  ASSERT_TRUE(Export(p));
  ExpectComplete(p);
  EXPECT_EQ(p.channels, 4002);
  EXPECT_EQ(ChannelLine(p, 4001, 0), "显示信道ID|4002");
  EXPECT_EQ(ChannelLine(p, 4001, 1), "通信信道ID|4001");
  EXPECT_EQ(ChannelLine(p, 3276, 2), "接收频率|470.95000");
}

TEST_F(ProductionTest, OnlyTheTickedPartsAreMarkedButTheWholeImageIsWritten) {
  Codeplug::CHs(Data)[0].Valid = 1;
  for (int16_t& f : parts_) f = 0;
  parts_[2] = 1;  // zones
  EpmParser p;
  ASSERT_TRUE(Export(p));
  ExpectComplete(p);
  EXPECT_EQ(p.channels, 0);
  const auto flags = Mod_AutoTest::ProductionBlockFlags();
  auto marked = [&flags](const MemoryMap::Area& a) {
    for (uint32_t b = a.address / 16; b < a.End() / 16; ++b)
      if (flags[b]) return true;
    return false;
  };
  EXPECT_FALSE(marked(MemoryMap::kChannels));
  EXPECT_TRUE(marked(MemoryMap::kZoneInUseBits));
  // The channel is in the image all the same.
  EXPECT_NE(DigestOf(ModComm::CommData().subspan(MemoryMap::kChannels.address, 64)).nonZero, 0u);
}

TEST_F(ProductionTest, AFailedWriteLeavesNoFileAndKeepsTheOldOne) {
  TestSupport::ScratchDir dir;
  ASSERT_TRUE(Mod_AutoTest::PrepareFactoryImage(parts_));
  // A folder that does not exist: the failure text, nothing written.
  Notices notes;
  EXPECT_FALSE(Mod_AutoTest::ExportProductionData(dir / "missing/out.EPM", notes));
  EXPECT_TRUE(ui_.messages.empty());   // handed back for the window to show
  UI::Show(notes);
  EXPECT_EQ(ui_.Texts(), (std::vector<std::string>{Mod_AutoTest::kExportFailText}));
  EXPECT_EQ(ui_.messages[0].icon, UI::Icon::Critical);

  // The disk fills after a megabyte: the old file stays, no temporary file is left behind.
  const std::string target = dir / "out.EPM";
  ASSERT_TRUE(Paths::WriteFileAtomic(target, "old", 3));
  struct rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 1 << 20;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool ok = Mod_AutoTest::ExportProductionData(target, notes);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(ok);
  std::string kept;
  ASSERT_TRUE(Paths::ReadFile(target, kept));
  EXPECT_EQ(kept, "old");
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1);

  // A sink that stops: the writer stops too.
  int calls = 0;
  EXPECT_FALSE(Mod_AutoTest::WriteProductionData([&calls](std::string_view) { return ++calls < 2; }));
  EXPECT_EQ(calls, 2);
}
