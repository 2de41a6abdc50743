#pragma once
// Where the chunks of the contact lists take their pages from and give them back to
// (chunk_pages.cpp; a program that shows what the lists do when memory runs out links a
// definition of both that can refuse).
#include <cstddef>

namespace Chunked {

// The pages of one chunk from the system, or nullptr when it has none to give.
void* MapPages(std::size_t bytes, bool whole);
// Takes back pages from MapPages (kept for later calls or returned to the system).
void UnmapPages(void* p, std::size_t bytes) noexcept;

}  // namespace Chunked
