#pragma once
// Large zeroed areas that are cleared again and again (the codeplug sets, the radio image)
// keep their pages: handing them back to the system and taking them again on the next write
// costs a page fault per page, far more than clearing the page in place.
#include <cstddef>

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

}  // namespace Pages
