#pragma once
// Large zeroed areas that are cleared again and again (the codeplug sets, the radio image)
// keep their pages: handing them back to the system and taking them again on the next write
// costs a page fault per page, far more than clearing the page in place.
#include <cstddef>

namespace Pages {

// Sets a page-aligned range of an anonymous private mapping to zero. Pages that hold no
// storage yet already read as zero and are left untouched; pages that are zero already are
// only read; the others are cleared in place and stay with the process.
void ZeroInPlace(void* start, std::size_t bytes);

// Asks for large pages for the whole large pages inside a buffer not yet written (a file's
// bytes about to be read in): its first writes then take a fault each 2 MB instead of each
// 4 KB. Does nothing where the system has none or the buffer is small.
void PreferLarge(void* start, std::size_t bytes);

}  // namespace Pages
