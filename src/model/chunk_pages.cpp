#include <sys/mman.h>

#include <cstring>
#include <mutex>
#include <vector>

#include "model/chunk_pages.h"

namespace Chunked {

namespace {

// Chunks given back, kept for the next ones: a database decoded, read or copied on write
// takes hundreds of chunks, and fresh pages cost a page fault each, far more than clearing
// a chunk the process still holds. Up to about one full database is kept.
class FreeChunks {
 public:
  void* Take(std::size_t bytes) {
    const std::lock_guard<std::mutex> lock(m_);
    if (bytes != bytes_ || free_.empty()) return nullptr;
    void* p = free_.back();
    free_.pop_back();
    return p;
  }
  bool Give(void* p, std::size_t bytes) {
    const std::lock_guard<std::mutex> lock(m_);
    if (free_.empty()) bytes_ = bytes;
    if (bytes != bytes_ || (free_.size() + 1) * bytes > kKeptBytes) return false;
    free_.push_back(p);
    return true;
  }

 private:
  static constexpr std::size_t kKeptBytes = std::size_t{100} << 20;
  std::mutex m_;
  std::size_t bytes_ = 0;
  std::vector<void*> free_;
};

FreeChunks& Free() {
  static FreeChunks* free = new FreeChunks;   // outlives the lists of static sets
  return *free;
}

}  // namespace

void* MapPages(std::size_t bytes, bool whole) {
  if (void* p = Free().Take(bytes)) {
    // A chunk that is about to be written whole (a copy, blanks, a decoder's records) is
    // handed out as it is: clearing it first would write every byte twice.
    if (!whole) std::memset(p, 0, bytes);
    return p;
  }
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | (whole ? MAP_POPULATE : 0), -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

void UnmapPages(void* p, std::size_t bytes) noexcept {
  try {
    if (Free().Give(p, bytes)) return;
  } catch (...) {   // no room to note it: the pages go back
  }
  ::munmap(p, bytes);
}

}  // namespace Chunked
