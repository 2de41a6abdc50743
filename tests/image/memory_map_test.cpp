// The radio's memory map: every area inside the memory image, and no byte claimed by two
// areas (banked areas interleave: the channels and their tails share banks).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "image/comm.h"
#include "image/memory_map.h"

namespace {

struct Span {
  uint64_t from, to;   // [from, to)
  std::string name;
};

// The bytes an area's entries occupy: one span per bank, or the whole area.
std::vector<Span> SpansOf(const MemoryMap::Area& a) {
  if (!a.perBank) return {{a.address, uint64_t{a.address} + a.size, std::string(a.name)}};
  std::vector<Span> out;
  for (uint32_t first = 0; first < a.count; first += a.perBank) {
    const uint32_t n = std::min(a.perBank, a.count - first);
    const uint64_t start = a.Entry(first);
    out.push_back({start, start + uint64_t{n - 1} * a.Step() + a.entrySize, std::string(a.name)});
  }
  return out;
}

}  // namespace

TEST(MemoryMap, AreasLieInTheImageAndNeverOverlap) {
  std::vector<Span> spans;
  for (const MemoryMap::Area& a : MemoryMap::Areas()) {
    SCOPED_TRACE(std::string(a.name));
    EXPECT_GT(a.size, 0u);
    EXPECT_GE(a.Step(), a.entrySize);
    // The last entry ends inside the area, and the area inside the image.
    EXPECT_LE(uint64_t{a.Entry(a.count - 1)} + a.entrySize, uint64_t{a.End()});
    EXPECT_LE(uint64_t{a.address} + a.size, uint64_t{ModComm::kCommDataSize});
    for (Span& s : SpansOf(a)) spans.push_back(std::move(s));
  }
  std::sort(spans.begin(), spans.end(), [](const Span& x, const Span& y) { return x.from < y.from; });
  for (std::size_t i = 1; i < spans.size(); ++i)
    EXPECT_LE(spans[i - 1].to, spans[i].from) << spans[i - 1].name << " overlaps " << spans[i].name;
}

TEST(MemoryMap, BankedEntriesStartEachBankAgain) {
  using MemoryMap::kChannels;
  // Channel 129 (entry 128) opens the second bank; the VFO entries follow the last memory
  // channel in bank 31.
  EXPECT_EQ(kChannels.Entry(127), kChannels.address + 127 * 64);
  EXPECT_EQ(kChannels.Entry(128), kChannels.address + kChannels.bankSize);
  EXPECT_EQ(kChannels.Entry(MemoryMap::kFirstVfoEntry), 0xFC0800u);
  EXPECT_EQ(MemoryMap::kChannelTails.Entry(MemoryMap::kFirstVfoEntry + 1), 0xFC2840u);
  // Entries that do not fill their slot: receive group lists take 273 of 512 bytes.
  EXPECT_EQ(MemoryMap::kGroupLists.Entry(2), MemoryMap::kGroupLists.address + 1024);
  EXPECT_TRUE(MemoryMap::kRadioInfo.Contains(MemoryMap::kRadioPassword.address));
}
