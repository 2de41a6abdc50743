// Memory that is kept and reused instead of handed back: a cleared area reads as zero
// whichever of its pages were written, read only or never touched, and a contact-list chunk
// taken again after a release holds nothing of its earlier records; scratch storage in large
// pages is kept from one call to the next.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "model/codeplug.h"
#include "platform/pages.h"

namespace {

std::size_t PageSize() { return static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)); }

bool AllZero(const unsigned char* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] != 0) return false;
  return true;
}

TEST(ReusedPages, ZeroInPlaceClearsWrittenPagesAndLeavesTheRestZero) {
  const std::size_t page = PageSize();
  constexpr std::size_t kPages = 16;
  struct Case {
    const char* name;
    std::size_t bytes;                // the range cleared (the last page may be cut)
    std::vector<std::size_t> written; // pages written before (one byte at the page's end)
    std::vector<std::size_t> read;    // pages only read before
  };
  const std::vector<Case> cases = {
      {"nothing touched", kPages * page, {}, {}},
      {"first, middle and last page written", kPages * page, {0, 7, kPages - 1}, {}},
      {"pages read only beside written ones", kPages * page, {3}, {2, 4, 9}},
      {"every page written", kPages * page, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {}},
      {"a range that ends inside its last page", kPages * page - 100, {kPages - 1, 5}, {}},
  };
  for (const Case& c : cases) {
    void* m = ::mmap(nullptr, kPages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(m, MAP_FAILED);
    auto* p = static_cast<unsigned char*>(m);
    for (std::size_t i : c.written) {
      p[i * page] = 0x5A;
      p[std::min((i + 1) * page, c.bytes) - 1] = 0xA5;   // the last byte the clear covers
    }
    volatile unsigned char sink = 0;
    for (std::size_t i : c.read) sink = sink + p[i * page];
    (void)sink;
    Pages::ZeroInPlace(p, c.bytes);
    EXPECT_TRUE(AllZero(p, c.bytes)) << c.name;
    ::munmap(m, kPages * page);
  }
}

// What the system is said to answer about which pages are in memory: the pages listed are
// claimed moved out (to swap) although they still hold their bytes, the rest are in memory.
std::vector<std::size_t> claimedAway;
bool residencyFails = false;

int ClaimedResidency(void* start, std::size_t bytes, unsigned char* held) {
  if (residencyFails) return -1;
  (void)start;
  const std::size_t pages = (bytes + PageSize() - 1) / PageSize();
  for (std::size_t i = 0; i < pages; ++i) held[i] = 1;
  for (std::size_t i : claimedAway) held[i] = 0;
  return 0;
}

TEST(ReusedPages, ZeroInPlaceClearsPagesMovedOutOfMemory) {
  const std::size_t page = PageSize();
  constexpr std::size_t kPages = 8;
  struct Case {
    const char* name;
    std::size_t bytes;                 // the range cleared (the last page may be cut)
    std::vector<std::size_t> away;     // pages claimed not in memory
    bool fails;                        // the question about memory gets no answer
  };
  const std::vector<Case> cases = {
      {"one page moved out", kPages * page, {3}, false},
      {"a run of pages moved out, and the first and last", kPages * page, {0, 2, 3, 4, kPages - 1}, false},
      {"every page moved out", kPages * page, {0, 1, 2, 3, 4, 5, 6, 7}, false},
      {"a cut last page moved out", kPages * page - 100, {kPages - 2, kPages - 1}, false},
      {"no answer about memory", kPages * page - 100, {}, true},
  };
  for (const Case& c : cases) {
    void* m = ::mmap(nullptr, kPages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(m, MAP_FAILED);
    auto* p = static_cast<unsigned char*>(m);
    std::memset(p, 0xC3, kPages * page);   // old bytes on every page
    claimedAway = c.away;
    residencyFails = c.fails;
    Pages::ZeroInPlace(p, c.bytes, ClaimedResidency);
    claimedAway.clear();
    residencyFails = false;
    EXPECT_TRUE(AllZero(p, c.bytes)) << c.name;
    // The bytes after the range, on its last page, are not the clear's.
    for (std::size_t i = c.bytes; i < kPages * page; ++i) ASSERT_EQ(p[i], 0xC3) << c.name << " byte " << i;
    ::munmap(m, kPages * page);
  }
}

TEST(ReusedPages, TheLiveDataClearedInPlaceReadAsZero) {
  // Pages written, pages only read (by a compare) and pages never touched.
  ClearCodeplugData(Data);
  Data.DataHead.Band = 3;
  Data.CHs[17].Valid = 1;
  Data.List52[49999].Body[0] = 7;
  Data.RX_Contacts[12345].Valid = 1;
  EXPECT_FALSE(Data == FileData);
  ClearCodeplugData(Data);
  EXPECT_TRUE(AllZero(reinterpret_cast<const unsigned char*>(&Data), sizeof(CodeplugData)));
  EXPECT_EQ(Data.RX_Contacts.ChunksHeld(), 0u);
}

TEST(ReusedPages, AChunkTakenAgainHoldsNothingOfItsEarlierRecords) {
  ClearCodeplugData(Data);
  // A chunk filled entirely, then given back.
  for (std::size_t i = 0; i < kRxChunk; ++i) {
    Contact& c = Data.RX_Contacts[i];
    c.Valid = 1;
    c.ID = static_cast<int32_t>(i + 1);
    c.Name.Set(std::string_view("Someone"));
  }
  Data.RX_Contacts.Reset(ContactBlank::kZero);
  // Taken again by one write, by kind: zero blanks, and free blanks written in rising order.
  Data.RX_Contacts[5].Valid = 1;
  for (std::size_t i = 0; i < kRxChunk; ++i) {
    if (i == 5) continue;
    const Contact& c = std::as_const(Data).RX_Contacts[i];
    ASSERT_TRUE(AllZero(reinterpret_cast<const unsigned char*>(&c), sizeof c)) << "entry " << i;
  }
  Data.RX_Contacts.Reset(ContactBlank::kFree);
  {
    RxContactList::InOrder w(Data.RX_Contacts);
    w.At(3).Valid = 1;
  }
  for (std::size_t i = 0; i < kRxChunk; ++i) {
    if (i == 3) continue;
    const Contact blank = Data.RX_Contacts.BlankAt(i);
    ASSERT_EQ(std::memcmp(&std::as_const(Data).RX_Contacts[i], &blank, sizeof blank), 0) << "entry " << i;
  }
  ClearCodeplugData(Data);
}

}  // namespace

// Kept scratch storage: zero when new, aligned to a large page, what a call left there still
// there while the room suffices, and new zeroed storage once it has to grow.
TEST(ReusedPages, LargeBufferKeepsItsStorageUntilItMustGrow) {
  constexpr std::size_t kLarge = std::size_t{2} << 20;
  Pages::LargeBuffer b;
  EXPECT_EQ(b.size(), 0u);
  uint64_t* first = b.Room<uint64_t>(1000);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % kLarge, 0u);
  EXPECT_EQ(b.size(), kLarge);
  EXPECT_TRUE(AllZero(reinterpret_cast<const unsigned char*>(first), 1000 * sizeof(uint64_t)));
  for (std::size_t i = 0; i < 1000; ++i) first[i] = i + 1;
  // Room to spare: the same storage with what was left in it.
  uint64_t* again = b.Room<uint64_t>(kLarge / sizeof(uint64_t));
  EXPECT_EQ(again, first);
  EXPECT_EQ(again[999], 1000u);
  // Grown: zeroed storage of whole large pages, all of it writable.
  unsigned char* grown = b.Room<unsigned char>(3 * kLarge + 1);
  EXPECT_EQ(b.size(), 4 * kLarge);
  EXPECT_TRUE(AllZero(grown, 3 * kLarge + 1));
  std::memset(grown, 0xAB, b.size());
  EXPECT_EQ(grown[b.size() - 1], 0xAB);
}

// The working arrays of a step, in storage of their own: zero at the start, and writable
// from end to end.
TEST(ReusedPages, LargeArrayIsZeroAndWritable) {
  auto& a = Pages::LargeArray<std::array<int32_t, 700000>>();
  EXPECT_TRUE(AllZero(reinterpret_cast<const unsigned char*>(a.data()), sizeof a));
  a.fill(-1);
  EXPECT_EQ(a.front(), -1);
  EXPECT_EQ(a.back(), -1);
}
