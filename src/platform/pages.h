#pragma once
// Large zeroed areas that are cleared again and again (the codeplug sets, the radio image)
// keep their pages: handing them back to the system and taking them again on the next write
// costs a page fault per page, far more than clearing the page in place.
#include <cstddef>
#include <new>
#include <type_traits>

namespace Pages {

// Sets a page-aligned range of an anonymous private mapping to zero. Pages that are zero
// already are only read; the others in memory are cleared in place and stay with the process.
// Pages not in memory (never written, or moved out to swap or compressed memory) are handed
// back instead: they read as zero afterwards without being brought in first. A page that
// cannot be handed back (a cut last page, a locked range) is cleared in place.
void ZeroInPlace(void* start, std::size_t bytes);

// Which pages of a range are in memory, as mincore(2) answers: one byte a page, bit 0 set for
// a page in memory; 0 when it could tell.
using Residency = int (*)(void* start, std::size_t bytes, unsigned char* held);

// The same with the answer about which pages are in memory taken from `residency` (a test
// names pages as moved out that still hold bytes).
void ZeroInPlace(void* start, std::size_t bytes, Residency residency);

// Asks for large pages for the whole large pages inside a buffer not yet written (a file's
// bytes about to be read in): its first writes then take a fault each 2 MB instead of each
// 4 KB. Does nothing where the system has none or the buffer is small.
void PreferLarge(void* start, std::size_t bytes);

// A zeroed anonymous mapping of at least `bytes` that starts on a large-page boundary, with
// large pages asked for: its first writes take a fault each 2 MB, where the malloc heap's
// small pages take one each 4 KB (tens of microseconds apiece on a virtual machine, so that
// the first touch of a few megabytes costs more than the work done in them). nullptr when
// the system has no room. Give it back with UnmapLarge and the same size.
void* MapLarge(std::size_t bytes);
// The mapping alone: at least `bytes` with the given protection (PROT_NONE to hold a place),
// starting on a large-page boundary, without asking for large pages. nullptr as MapLarge.
void* MapAlignedToLarge(std::size_t bytes, int prot);
void UnmapLarge(void* start, std::size_t bytes) noexcept;

// MapLarge for storage kept for the whole run, taken while the program starts: a program
// without room for it ends at once, with a message.
void* MapLargeForRun(std::size_t bytes);

// A process-wide working array of plain numbers (several MB, rewritten by every call of its
// step) in large pages of its own, zero until first written: the static arrays of the
// executable's zeroed data take small pages, one fault each 4 KB on first touch.
//   std::array<double, 510000>& Keys = Pages::LargeArray<std::array<double, 510000>>();
template <class T>
T& LargeArray() {
  static_assert(std::is_trivially_default_constructible_v<T> && std::is_trivially_copyable_v<T>);
  return *::new (MapLargeForRun(sizeof(T))) T;   // default-initialised: nothing is written
}

// Scratch storage for large working arrays that are filled again on every call (an encoder's
// plan, a sort's keys): taken in large pages the first time and kept, so that only the first
// call in a process touches fresh memory, and that once in 2 MB steps.
class LargeBuffer {
 public:
  LargeBuffer() = default;
  ~LargeBuffer();
  LargeBuffer(const LargeBuffer&) = delete;
  LargeBuffer& operator=(const LargeBuffer&) = delete;

  // Room for at least n elements of T (trivially copyable). What an earlier call left there
  // stays when the room suffices; storage that has to grow is new (zero) and the old is given
  // back. Throws std::bad_alloc when the system has no room.
  template <class T>
  T* Room(std::size_t n) {
    return static_cast<T*>(Bytes(n * sizeof(T)));
  }
  std::size_t size() const { return size_; }

 private:
  void* Bytes(std::size_t bytes);
  void* p_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace Pages
