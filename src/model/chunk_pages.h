#pragma once
// Where the chunks of the contact lists take their pages from and give them back to
// (chunk_pages.cpp; a program that shows what the lists do when memory runs out links a
// definition of both that can refuse).
#include <atomic>
#include <cstddef>
#include <thread>

namespace Chunked {

// The pages of one chunk from the system, or nullptr when it has none to give.
void* MapPages(std::size_t bytes, bool whole);
// Takes back pages from MapPages (kept for later calls or returned to the system).
void UnmapPages(void* p, std::size_t bytes) noexcept;

// While one is alive, a thread of its own faults in the fresh pages the next chunks will be
// cut from, a few megabytes ahead of the cutting, so that a decoder filling hundreds of new
// chunks does not wait for the system to clear each page it first writes (on a virtual
// machine the larger part of a first decode). The pages keep their zero bytes; what is
// faulted in and never cut stays for the next chunks. Where the system cannot do this, or
// no thread can be started, nothing changes.
class WarmAhead {
 public:
  WarmAhead();
  ~WarmAhead();
  WarmAhead(const WarmAhead&) = delete;
  WarmAhead& operator=(const WarmAhead&) = delete;

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace Chunked
