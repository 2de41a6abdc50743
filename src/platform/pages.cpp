#include "platform/pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace Pages {

namespace {

// A range is zero when its first byte is and every byte equals the one before it: one call
// of the library's vectorised compare instead of a loop of our own (which instrumented builds
// slow down by a hook call per word).
bool IsZero(const unsigned char* p, std::size_t n) {
  return n == 0 || (p[0] == 0 && std::memcmp(p, p + 1, n - 1) == 0);
}

}  // namespace

void ZeroInPlace(void* start, std::size_t bytes) {
  static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  auto* p = static_cast<unsigned char*>(start);
  const std::size_t pages = (bytes + page - 1) / page;
  std::vector<unsigned char> held(pages);
  if (::mincore(p, bytes, held.data()) != 0) {
    std::memset(p, 0, bytes);
    return;
  }
  for (std::size_t i = 0; i < pages; ++i) {
    if (!(held[i] & 1)) continue;
    unsigned char* q = p + i * page;
    const std::size_t n = i + 1 < pages ? page : bytes - i * page;
    if (!IsZero(q, n)) std::memset(q, 0, n);
  }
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

}  // namespace Pages
