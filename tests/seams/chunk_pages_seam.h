#pragma once
// Control of the chunk pages that tests/seams/refusable_chunk_pages.cpp gives the contact
// lists in place of the program's own (src/model/chunk_pages.cpp): after `n` more chunks
// every request is refused, as on a machine out of memory, until called with -1.
namespace ChunkPagesSeam {

void RefuseAfter(long n);

// Refuses after `n` more chunks for its lifetime.
struct Refusal {
  explicit Refusal(long n) { RefuseAfter(n); }
  ~Refusal() { RefuseAfter(-1); }
  Refusal(const Refusal&) = delete;
  Refusal& operator=(const Refusal&) = delete;
};

}  // namespace ChunkPagesSeam
