#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>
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

// Fresh chunks are cut from one area reserved at the first need and backed by large pages
// where the system gives them: a first write there brings 2 MB at once, where small pages cost
// a fault each 4 KB (several microseconds on a virtual machine), so a database decoded for
// the first time in a process takes dozens of faults instead of tens of thousands. The area
// is only reserved: what is never cut from it takes no memory.
class Area {
 public:
  void* Cut(std::size_t bytes) {
    void* p = nullptr;
    {
      const std::lock_guard<std::mutex> lock(m_);
      if (!tried_) Reserve();
      const std::size_t rounded = (bytes + kSmallPage - 1) & ~(kSmallPage - 1);
      if (!base_ || rounded > kBytes - used_) return nullptr;
      p = base_ + used_;
      used_ += rounded;
    }
    if (warming_) cut_.notify_one();
    return p;
  }

  // Run by the warming thread until `stop` is set: keeps the next kAhead bytes of the area
  // beyond what has been cut faulted in, writable and still zero, without writing them
  // (MADV_POPULATE_WRITE), so that the system's clearing of fresh pages happens on this
  // thread rather than in the writer's. Pages already there are left as they are, so this
  // never changes a byte, whoever writes meanwhile.
  void Warm(const std::atomic<bool>& stop) {
#ifdef MADV_POPULATE_WRITE
    std::unique_lock<std::mutex> lock(m_);
    if (!tried_) Reserve();
    while (base_ && !stop.load()) {
      const std::size_t from = std::max(warmed_, used_ & ~(kLargePage - 1));
      const std::size_t to = std::min(kBytes, (used_ + kAhead + kLargePage - 1) & ~(kLargePage - 1));
      // Nothing before the first cut: a decode without database chunks takes no pages.
      if (used_ == 0 || from >= to) {
        cut_.wait(lock, [&] { return stop.load() || (used_ > 0 && std::min(kBytes, used_ + kAhead) > warmed_); });
        if (warmed_ >= kBytes) return;
        continue;
      }
      const std::size_t end = std::min(to, (from + kLargePage) & ~(kLargePage - 1));
      lock.unlock();
      const bool done = ::madvise(base_ + from, end - from, MADV_POPULATE_WRITE) == 0;
      lock.lock();
      if (!done) return;   // a system without it, or no memory to give: the writer faults as before
      warmed_ = std::max(warmed_, end);
    }
#else
    (void)stop;
#endif
  }
  void Wake() {
    { const std::lock_guard<std::mutex> lock(m_); }
    cut_.notify_all();
  }
  std::atomic<int> warming_{0};

 private:
  static constexpr std::size_t kAhead = std::size_t{8} << 20;
  static constexpr std::size_t kSmallPage = 4096;
  static constexpr std::size_t kLargePage = std::size_t{2} << 20;
  static constexpr std::size_t kBytes = std::size_t{256} << 20;   // two full databases and more

  void Reserve() {
    tried_ = true;
    void* p = ::mmap(nullptr, kBytes + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                     -1, 0);
    if (p == MAP_FAILED) return;
    // Aligned to a large page, the rest given back.
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t start = (at + kLargePage - 1) & ~(kLargePage - 1);
    if (start > at) ::munmap(p, start - at);
    const std::uintptr_t end = at + kBytes + kLargePage;
    if (end > start + kBytes) ::munmap(reinterpret_cast<void*>(start + kBytes), end - (start + kBytes));
    base_ = reinterpret_cast<unsigned char*>(start);
#ifdef MADV_HUGEPAGE
    ::madvise(base_, kBytes, MADV_HUGEPAGE);   // a refusal leaves small pages
#endif
  }

  std::mutex m_;
  std::condition_variable cut_;
  bool tried_ = false;
  unsigned char* base_ = nullptr;
  std::size_t used_ = 0;
  std::size_t warmed_ = 0;   // every page below this offset has been faulted in
};

Area& Fresh() {
  static Area* area = new Area;
  return *area;
}

}  // namespace

void* MapPages(std::size_t bytes, bool whole) {
  if (void* p = Free().Take(bytes)) {
    // A chunk that is about to be written whole (a copy, blanks, a decoder's records) is
    // handed out as it is: clearing it first would write every byte twice.
    if (!whole) std::memset(p, 0, bytes);
    return p;
  }
  // Never written before: zero already, whoever writes it.
  if (void* p = Fresh().Cut(bytes)) return p;
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | (whole ? MAP_POPULATE : 0), -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

WarmAhead::WarmAhead() {
  Fresh().warming_.fetch_add(1);
  try {
    thread_ = std::thread([this] { Fresh().Warm(stop_); });
  } catch (...) {   // no thread to be had: the writer faults its pages itself
    Fresh().warming_.fetch_sub(1);
  }
}

WarmAhead::~WarmAhead() {
  if (!thread_.joinable()) return;
  stop_.store(true);
  Fresh().Wake();
  thread_.join();
  Fresh().warming_.fetch_sub(1);
}

void UnmapPages(void* p, std::size_t bytes) noexcept {
  try {
    if (Free().Give(p, bytes)) return;
  } catch (...) {   // no room to note it: the pages go back
  }
  ::munmap(p, bytes);
}

}  // namespace Chunked
