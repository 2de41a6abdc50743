#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "model/codeplug.h"
#include "model/init_data.h"
#include "model/model_identity.h"

namespace {

std::size_t PageSize() { return static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)); }

// A private anonymous mapping of whole pages, unmapped at the end of the test.
struct Mapping {
  explicit Mapping(std::size_t n) : bytes(n) {
    void* p = ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    at = p == MAP_FAILED ? nullptr : static_cast<unsigned char*>(p);
  }
  ~Mapping() {
    if (at) ::munmap(at, bytes);
  }
  Mapping(const Mapping&) = delete;
  Mapping& operator=(const Mapping&) = delete;
  unsigned char* at;
  std::size_t bytes;
};

// Where the source differs from the destination, as an offset into a copied range of four
// pages that starts a little after a page boundary; -1: nowhere.
struct Difference {
  const char* name;
  long where;
};

TEST(CopyChangedPages, GivesWhatMemcpyGivesAndWritesOnlyDifferingPages) {
  const std::size_t page = PageSize();
  const std::size_t skew = 24;                // the range starts inside the first page
  const std::size_t bytes = 4 * page - skew - 8;   // and ends inside the last
  const Difference cases[] = {
      {"nothing", -1},
      {"first byte", 0},
      {"last byte", static_cast<long>(bytes - 1)},
      {"one byte of a middle page", static_cast<long>(2 * page + 100 - skew)},
  };
  for (const Difference& c : cases) {
    SCOPED_TRACE(c.name);
    Mapping dst(4 * page);
    ASSERT_NE(dst.at, nullptr);
    std::vector<unsigned char> src(bytes);
    for (std::size_t i = 0; i < bytes; ++i) src[i] = static_cast<unsigned char>(i * 7 + 1);
    unsigned char* to = dst.at + skew;
    std::memcpy(to, src.data(), bytes);
    std::memset(dst.at, 0xA5, skew);   // bytes outside the range stay as they are
    std::memset(to + bytes, 0x5A, 4 * page - skew - bytes);
    if (c.where >= 0) src[static_cast<std::size_t>(c.where)] ^= 0xFF;

    // Every page that holds no difference is made read-only: writing it would fault.
    const std::size_t differing = c.where < 0 ? 4 : (skew + static_cast<std::size_t>(c.where)) / page;
    for (std::size_t p = 0; p < 4; ++p) {
      if (p == differing) continue;
      ASSERT_EQ(::mprotect(dst.at + p * page, page, PROT_READ), 0);
    }

    CopyChangedPages(to, src.data(), bytes);

    EXPECT_EQ(std::memcmp(to, src.data(), bytes), 0);
    for (std::size_t i = 0; i < skew; ++i) ASSERT_EQ(dst.at[i], 0xA5) << i;
    for (std::size_t i = skew + bytes; i < 4 * page; ++i) ASSERT_EQ(dst.at[i], 0x5A) << i;
  }
}

TEST(CopyChangedPages, CopiesIntoAFreshMappingWhateverTheSourceHolds) {
  const std::size_t page = PageSize();
  Mapping dst(3 * page);
  ASSERT_NE(dst.at, nullptr);
  std::vector<unsigned char> src(3 * page, 0);
  src[page + 5] = 9;   // only the middle page holds anything
  CopyChangedPages(dst.at, src.data(), src.size());
  EXPECT_EQ(std::memcmp(dst.at, src.data(), src.size()), 0);
}

// Which pages of a mapping are in memory.
std::vector<bool> Resident(const Mapping& m) {
  std::vector<unsigned char> held(m.bytes / PageSize());
  if (::mincore(m.at, m.bytes, held.data()) != 0) return {};
  return std::vector<bool>(held.begin(), held.end());
}

TEST(CopyChangedPages, LeavesPagesNeverWrittenOnBothSidesUntouched) {
  if (::access("/proc/self/pagemap", R_OK) != 0) GTEST_SKIP() << "the system does not tell which pages were written";
  const std::size_t page = PageSize();
  Mapping src(3 * page);
  Mapping dst(3 * page);
  ASSERT_TRUE(src.at && dst.at);
  src.at[page + 5] = 9;   // only the middle page was ever written
  CopyChangedPages(dst.at, src.at, 3 * page);
  EXPECT_EQ(dst.at[page + 5], 9);
  EXPECT_EQ(Resident(src), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Resident(dst), (std::vector<bool>{false, true, false}));
  // Written pages holding zeros still clear a destination that holds bytes.
  src.at[page + 5] = 0;
  std::memset(dst.at, 0x33, 3 * page);
  CopyChangedPages(dst.at, src.at, 3 * page);
  for (std::size_t i = 0; i < 3 * page; ++i) ASSERT_EQ(dst.at[i], 0) << i;
}

// A set on the heap (far too large for the stack), zeroed as the program's own sets start.
struct FreeDeleter {
  void operator()(CodeplugData* p) const { std::free(p); }
};
using Set = std::unique_ptr<CodeplugData, FreeDeleter>;
Set NewSet() { return Set(static_cast<CodeplugData*>(std::calloc(1, sizeof(CodeplugData)))); }

// The bytes of a set outside the digital contact database (which is held in chunks).
bool SameBytesOutsideDatabase(const CodeplugData& a, const CodeplugData& b) {
  const auto* x = reinterpret_cast<const unsigned char*>(&a);
  const auto* y = reinterpret_cast<const unsigned char*>(&b);
  const auto db = static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(&a.RX_Contacts) - x);
  const std::size_t after = db + sizeof(RxContactList);
  return std::memcmp(x, y, db) == 0 && std::memcmp(x + after, y + after, sizeof(CodeplugData) - after) == 0;
}

void FillSample(CodeplugData& d) {
  d.DataHead.Model.Set(std::string_view("R440MB"));
  d.CHs[0].Valid = 1;
  d.CHs[0].RX_Fre = 438.5;
  d.Contacts[9999].Code = 9999;
  d.RX_Contacts[1234].ID = 1235;
  d.RX_Contacts[1234].Valid = 1;
  d.List52[25000].ID = 25001;
  d.List52Ext[49999].Value = 5;
  d.ZoneBars[31].BarDistance = 1000;
}

TEST(CodeplugAssignment, EqualsTheSourceWhereverTheSetsDiffered) {
  // A change in the destination that the assignment must undo.
  struct Case {
    const char* name;
    void (*change)(CodeplugData&);
  };
  const Case cases[] = {
      {"nothing", [](CodeplugData&) {}},
      {"first byte", [](CodeplugData& d) { reinterpret_cast<unsigned char*>(&d)[0] ^= 0xFF; }},
      {"last byte", [](CodeplugData& d) { reinterpret_cast<unsigned char*>(&d)[sizeof(CodeplugData) - 1] ^= 0xFF; }},
      {"one byte of a middle page", [](CodeplugData& d) { d.List52[25000].Body[17] = 0x42; }},
      {"the database", [](CodeplugData& d) { d.RX_Contacts[1234].MyFriend = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Set from = NewSet();
    const Set to = NewSet();
    ASSERT_TRUE(from && to);
    FillSample(*from);
    *to = *from;
    ASSERT_TRUE(*to == *from);
    c.change(*to);
    *to = *from;
    EXPECT_TRUE(*to == *from);
    EXPECT_TRUE(SameBytesOutsideDatabase(*to, *from));
    EXPECT_EQ(to->RX_Contacts[1234].MyFriend, 0);
    from->RX_Contacts.Reset(ContactBlank::kZero);
    to->RX_Contacts.Reset(ContactBlank::kZero);
  }
}

TEST(CodeplugAssignment, AssigningASetToItselfKeepsIt) {
  const Set s = NewSet();
  ASSERT_TRUE(s);
  FillSample(*s);
  CodeplugData& same = *s;
  *s = same;
  EXPECT_EQ(s->List52[25000].ID, 25001);
  EXPECT_EQ(s->RX_Contacts[1234].ID, 1235);
  s->RX_Contacts.Reset(ContactBlank::kZero);
}

// The new codeplug ends with its copy into the file image: the image equals the live data in
// every field and every byte, whichever of its pages the copy left unwritten.
TEST(CodeplugAssignment, TheNewCodeplugsFileImageEqualsItByteForByte) {
  ClearCodeplugData(Data);
  ClearCodeplugData(FileData);
  ModMain::InitModelIdentity();
  ModInitData::InitAllData();
  EXPECT_TRUE(Data == FileData);
  EXPECT_TRUE(SameBytesOutsideDatabase(Data, FileData));
  EXPECT_EQ(FileData.List52[49999].ID, 50000);
  EXPECT_EQ(FileData.FMs[0].RxFre, 88.0);
  // And again over a file image that held another codeplug.
  FillSample(FileData);
  FileData = Data;
  EXPECT_TRUE(Data == FileData);
  EXPECT_TRUE(SameBytesOutsideDatabase(Data, FileData));
  ClearCodeplugData(Data);
  ClearCodeplugData(FileData);
}

}  // namespace
