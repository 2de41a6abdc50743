#include "platform/pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace Pages {

namespace {

// A range is zero when its first byte is and every byte equals the one before it: one call
// of the library's vectorised compare instead of a loop of our own (which instrumented builds
// slow down by a hook call per word).
bool IsZero(const unsigned char* p, std::size_t n) {
  return n == 0 || (p[0] == 0 && std::memcmp(p, p + 1, n - 1) == 0);
}

int InMemory(void* start, std::size_t bytes, unsigned char* held) { return ::mincore(start, bytes, held); }

// Hands whole pages back: on a private anonymous mapping they read as zero again, and what
// they held (in memory, in swap or in compressed memory) is dropped without being read in.
// Cleared in place where the system refuses.
void Drop(unsigned char* p, std::size_t n) {
  if (n != 0 && ::madvise(p, n, MADV_DONTNEED) != 0) std::memset(p, 0, n);
}

}  // namespace

void ZeroInPlace(void* start, std::size_t bytes) { ZeroInPlace(start, bytes, InMemory); }

void ZeroInPlace(void* start, std::size_t bytes, Residency residency) {
  static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  auto* p = static_cast<unsigned char*>(start);
  const std::size_t pages = (bytes + page - 1) / page;
  std::vector<unsigned char> held(pages);
  if (residency(p, bytes, held.data()) != 0) {
    std::memset(p, 0, bytes);
    return;
  }
  // A page not in memory may still hold bytes (in swap): runs of them are handed back at
  // once. Only whole pages of the range go back; a cut last page keeps the bytes after it.
  std::size_t away = 0;   // the first page of the run not in memory so far
  for (std::size_t i = 0; i < pages; ++i) {
    unsigned char* q = p + i * page;
    const std::size_t n = i + 1 < pages ? page : bytes - i * page;
    if (!(held[i] & 1)) {
      if (n == page) continue;
      std::memset(q, 0, n);
    } else if (!IsZero(q, n)) {
      std::memset(q, 0, n);
    }
    Drop(p + away * page, (i - away) * page);
    away = i + 1;
  }
  Drop(p + away * page, (pages - away) * page);
}

void PreferLarge(void* start, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  constexpr std::uintptr_t kLarge = std::uintptr_t{2} << 20;
  const auto at = reinterpret_cast<std::uintptr_t>(start);
  const std::uintptr_t first = (at + kLarge - 1) & ~(kLarge - 1);
  const std::uintptr_t end = (at + bytes) & ~(kLarge - 1);
  if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);   // a refusal: small pages
#else
  (void)start;
  (void)bytes;
#endif
}

namespace {
constexpr std::size_t kLargePage = std::size_t{2} << 20;
std::size_t WholeLarge(std::size_t bytes) { return (bytes + kLargePage - 1) / kLargePage * kLargePage; }
}  // namespace

void* MapAlignedToLarge(std::size_t bytes, int prot) {
  const std::size_t n = WholeLarge(bytes == 0 ? 1 : bytes);
  if (n < bytes) return nullptr;
  void* p = ::mmap(nullptr, n + kLargePage, prot, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  // Aligned to a large page; the rest before and after goes back.
  const auto at = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t start = (at + kLargePage - 1) & ~(kLargePage - 1);
  if (start > at) ::munmap(p, start - at);
  const std::uintptr_t end = at + n + kLargePage;
  if (end > start + n) ::munmap(reinterpret_cast<void*>(start + n), end - (start + n));
  return reinterpret_cast<void*>(start);
}

void* MapLarge(std::size_t bytes) {
  void* p = MapAlignedToLarge(bytes, PROT_READ | PROT_WRITE);
#ifdef MADV_HUGEPAGE
  if (p) ::madvise(p, WholeLarge(bytes == 0 ? 1 : bytes), MADV_HUGEPAGE);   // a refusal leaves small pages
#endif
  return p;
}

void UnmapLarge(void* start, std::size_t bytes) noexcept {
  if (start) ::munmap(start, WholeLarge(bytes == 0 ? 1 : bytes));
}

void* MapLargeForRun(std::size_t bytes) {
  void* p = MapLarge(bytes);
  if (!p) {
    std::fputs("Not enough memory for the program's working arrays\n", stderr);
    std::abort();
  }
  return p;
}

LargeBuffer::~LargeBuffer() { UnmapLarge(p_, size_); }

void* LargeBuffer::Bytes(std::size_t bytes) {
  if (bytes <= size_ && p_) return p_;
  void* q = MapLarge(bytes);
  if (!q) throw std::bad_alloc();
  UnmapLarge(p_, size_);
  p_ = q;
  size_ = WholeLarge(bytes == 0 ? 1 : bytes);
  return p_;
}

}  // namespace Pages
