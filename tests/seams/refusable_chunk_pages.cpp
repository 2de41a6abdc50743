// Linked into the test programs that show what the contact lists do when memory runs out, in
// place of the program's own chunk pages (src/model/chunk_pages.cpp, whose library member is
// then never pulled in). Until told otherwise it gives pages as the program does.
#include <sys/mman.h>

#include <atomic>

#include "model/chunk_pages.h"
#include "seams/chunk_pages_seam.h"

namespace {
std::atomic<long> refuseAfter{-1};
}

namespace ChunkPagesSeam {
void RefuseAfter(long n) { refuseAfter.store(n); }
}  // namespace ChunkPagesSeam

namespace Chunked {

void* MapPages(std::size_t bytes, bool whole) {
  long budget = refuseAfter.load(std::memory_order_relaxed);
  while (budget >= 0) {
    if (budget == 0) return nullptr;
    if (refuseAfter.compare_exchange_weak(budget, budget - 1)) break;
  }
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | (whole ? MAP_POPULATE : 0), -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

void UnmapPages(void* p, std::size_t bytes) noexcept { ::munmap(p, bytes); }

// The pages here are mapped chunk by chunk: nothing to fault in ahead.
WarmAhead::WarmAhead() = default;
WarmAhead::~WarmAhead() = default;

}  // namespace Chunked
