#pragma once
// A list of a fixed number of plain records whose storage exists by use: the entries are
// kept in fixed chunks, and a chunk is given storage only when one of its entries is
// written. An entry of a chunk without storage reads as the list's blank record for its
// position (zero, or the free record of that position), so a list that is mostly free costs
// little memory, and copying or comparing two lists costs in proportion to the chunks held.
//
// Chunks are shared between copies and copied on the first write (an assignment between
// lists only shares the chunks; a later write through either list gives it a chunk of its
// own). So:
//   - `list[i]` on a const list, and `Get(i)`, read without ever taking storage;
//   - `list[i]` on a non-const list, and `Mutable(i)`, take storage for the chunk (or a
//     private copy of a shared one) and return a reference for writing;
//   - a reference from a non-const access stays valid until the list is next assigned, reset
//     or copied from; a reference from a const access to an entry without storage is a short-
//     lived stand-in: use it at once (it is overwritten a few reads later).
// Hot loops walk the held chunks with ForEachChunk/Find instead of reading entry by entry.
//
// Each chunk with storage carries a stamp (StampOf): a number no chunk has carried before,
// taken anew by every path that hands out write access to the chunk (a non-const access, a
// writer opening it, a copy on write). Two lists whose chunk at the same index has the same
// non-zero stamp hold the same entries there, byte for byte, so work done on a chunk's
// entries (a packed form of them, a check) can be kept under its stamp and reused while the
// stamp is unchanged. A reference from a non-const access is for writing at once: a write
// through a reference kept across a reading of the stamps would not be seen by them.
//
// Taking storage can fail (memory exhausted): the access then throws Chunked::AllocationError
// (a std::bad_alloc) and the list is unchanged.
//
// A list whose bytes are all zero is a valid empty list (blank kind 0, no chunk): the sets
// that hold one may be zero-filled rather than constructed.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <type_traits>

namespace Chunked {

struct AllocationError : std::bad_alloc {
  const char* what() const noexcept override;
};

// Storage for one chunk, or AllocationError. Chunks released earlier are kept by the process
// (up to about one full database) and handed out again, since reusing a held chunk costs far
// less than the page faults of a fresh one; only beyond that are chunks new anonymous
// mappings, whose pages cost nothing until written, and only chunks released beyond it go
// back to the system. whole: every byte is about to be written (a copy, a chunk of blanks, a
// decoder's records), so a kept chunk is handed out as it is and a new mapping takes all its
// pages in one go instead of one fault each; otherwise the storage is zeroed.
void* Allocate(std::size_t bytes, bool whole = false);
void Release(void* p, std::size_t bytes) noexcept;

// The number of chunks held by all lists of the process.
long ChunksHeld();

// A stamp no chunk has carried before (never 0).
inline uint64_t NextStamp() {
  static std::atomic<uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The pages of one chunk from the system, or nullptr when it has none to give. It has a
// source file of its own (chunk_pages.cpp), so that a program can link a definition that
// refuses, to show what the lists do when memory runs out.
void* MapPages(std::size_t bytes, bool whole);

}  // namespace Chunked

// Blank is a policy with
//   static void Fill(R* out, std::size_t first, std::size_t n, uint8_t kind)
// that writes the blank records of positions first .. first+n-1 (kind 0 is all zero bytes,
// which zeroed storage already holds).
template <class R, std::size_t N, std::size_t K, class Blank>
class ChunkedList {
  static_assert(std::is_trivially_copyable_v<R>);
  static_assert(K > 0 && N > 0);

  struct Chunk {
    std::atomic<int32_t> refs;
    uint64_t stamp;   // renewed whenever write access to rec is handed out
    R rec[K];
  };

 public:
  using value_type = R;
  using size_type = std::size_t;
  static constexpr std::size_t kChunkSize = K;
  static constexpr std::size_t kChunkCount = (N + K - 1) / K;

  ChunkedList() = default;
  ChunkedList(const ChunkedList& o) { *this = o; }
  ChunkedList& operator=(const ChunkedList& o) {
    if (this == &o) return *this;
    for (std::size_t c = 0; c < kChunkCount; ++c) {
      Chunk* p = o.chunks_[c];
      if (p == chunks_[c]) continue;
      if (p) p->refs.fetch_add(1, std::memory_order_relaxed);
      Drop(chunks_[c]);
      chunks_[c] = p;
    }
    kind_ = o.kind_;
    return *this;
  }
  ~ChunkedList() { Reset(0); }

  static constexpr std::size_t size() { return N; }
  static constexpr std::size_t max_size() { return N; }

  // ---- reading ----
  // The stored entry, or nullptr when its chunk has no storage (the entry is blank).
  const R* Find(std::size_t i) const {
    const Chunk* p = chunks_[i / K];
    return p ? &p->rec[i % K] : nullptr;
  }
  const R& Get(std::size_t i) const {
    if (const R* r = Find(i)) return *r;
    return Standin(i);
  }
  const R& operator[](std::size_t i) const { return Get(i); }
  // The blank record of a position.
  R BlankAt(std::size_t i) const {
    R r;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    Blank::Fill(&r, i, 1, kind_);
    return r;
  }
  uint8_t BlankKind() const { return kind_; }

  // ---- writing ----
  R& Mutable(std::size_t i) { return Own(i / K)->rec[i % K]; }
  R& operator[](std::size_t i) { return Mutable(i); }
  // Takes storage for every chunk of [first, last) now, so that later writes there cannot fail.
  void Reserve(std::size_t first, std::size_t last) {
    for (std::size_t c = first / K; c < kChunkCount && c * K < last; ++c) Own(c);
  }
  // Every entry blank of the kind; all storage given back.
  void Reset(uint8_t kind) {
    for (Chunk*& p : chunks_) {
      Drop(p);
      p = nullptr;
    }
    kind_ = kind;
  }
  // Gives back the storage of chunks whose entries all equal their blank records.
  void Trim() {
    for (std::size_t c = 0; c < kChunkCount; ++c) {
      if (!chunks_[c]) continue;
      const std::size_t first = c * K, n = Count(c);
      const bool blank = WithBlanks(first, n, [&](const R* b) {
        return std::memcmp(chunks_[c]->rec, b, n * sizeof(R)) == 0;
      });
      if (blank) {
        Drop(chunks_[c]);
        chunks_[c] = nullptr;
      }
    }
  }

  // Writes entries in rising order, as a decoder filling a freshly reset list does: a chunk
  // without storage is given storage without its blanks being written first; each blank is
  // written only as the writes pass it, and the rest of the chunk when the writer moves on
  // or ends (also when an exception leaves the writer's scope). A chunk shared with another
  // list (a kept copy, the file image) is not copied when the writer opens it: a Put that
  // writes what the entry holds already changes nothing, and only the first Put that
  // differs gives the list a chunk of its own, filled from the shared one as the writes pass
  // (so a list decoded again from the same bytes keeps sharing every chunk). Any order stays
  // correct, as an entry behind the last one written in a new chunk is already blank or
  // written; rising order only makes it cheaper. While a writer lives, the list is neither
  // copied nor written by any other means.
  class InOrder {
   public:
    explicit InOrder(ChunkedList& list) : list_(list) {}
    ~InOrder() { Close(); }
    InOrder(const InOrder&) = delete;
    InOrder& operator=(const InOrder&) = delete;
    // The entry at i for writing: what was stored, or its blank.
    R& At(std::size_t i) {
      const std::size_t k = Enter(i);
      if (!chunk_) Diverge(k);
      if (fill_ && k >= next_) {
        Gap(next_, k + 1 - next_);
        next_ = k + 1;
      }
      return chunk_->rec[k];
    }
    // What the entry at i holds now (its blank where nothing was stored), without taking
    // storage for it: read this, change it, and Put it back.
    R Current(std::size_t i) {
      const std::size_t k = Enter(i);
      if (chunk_ && !(fill_ && k >= next_)) return chunk_->rec[k];
      if (src_) return src_->rec[k];
      return list_.BlankAt(i);
    }
    // Writes the whole entry at i: as At(i) = r, without first writing the entry's blank.
    void Put(std::size_t i, const R& r) {
      const std::size_t k = Enter(i);
      if (!chunk_) {
        if (std::memcmp(static_cast<const void*>(&src_->rec[k]), static_cast<const void*>(&r), sizeof(R)) == 0)
          return;
        Diverge(k);
      }
      if (fill_ && k >= next_) {
        if (k > next_) Gap(next_, k - next_);
        next_ = k + 1;
      }
      chunk_->rec[k] = r;
    }
    // Writes the entries left in the current chunk; the next At opens a chunk again.
    void Close() {
      if (cur_ == kNone) return;
      if (chunk_ && fill_ && next_ < Count(cur_)) Gap(next_, Count(cur_) - next_);
      // Once the list has a chunk of its own, the shared one is no longer its.
      if (src_ && chunk_) Drop(src_);
      fill_ = false;
      cur_ = kNone;
      chunk_ = nullptr;
      src_ = nullptr;
    }

   private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // Opens the chunk of entry i when needed; its index within the chunk.
    std::size_t Enter(std::size_t i) {
      const std::size_t c = i / K;
      if (c != cur_) Open(c);
      return i % K;
    }
    void Open(std::size_t c) {
      Close();
      Chunk* p = list_.chunks_[c];
      if (p && p->refs.load(std::memory_order_acquire) != 1) {
        src_ = p;   // shared: compared first, copied only where a write differs
      } else if (!p && list_.kind_ != 0) {
        chunk_ = list_.Fresh(c);
        fill_ = true;
      } else {
        chunk_ = list_.Own(c);
      }
      cur_ = c;
      next_ = 0;
    }
    // The shared chunk differs at entry k: the list takes a chunk of its own, the entries
    // before k copied, the rest filled as the writes pass them.
    void Diverge(std::size_t k) {
      Chunk* q = static_cast<Chunk*>(Chunked::Allocate(sizeof(Chunk), true));
      new (&q->refs) std::atomic<int32_t>(1);
      q->stamp = Chunked::NextStamp();
      std::memcpy(static_cast<void*>(q->rec), src_->rec, sizeof(R) * k);
      list_.chunks_[cur_] = q;   // the list's reference to the shared chunk is now the writer's
      chunk_ = q;
      fill_ = true;
      next_ = k;
    }
    // Fills n entries from first: from the shared chunk, or with blanks.
    void Gap(std::size_t first, std::size_t n) {
      if (src_) std::memcpy(static_cast<void*>(&chunk_->rec[first]), &src_->rec[first], sizeof(R) * n);
      else Blank::Fill(&chunk_->rec[first], cur_ * K + first, n, list_.kind_);
    }
    ChunkedList& list_;
    Chunk* chunk_ = nullptr;   // the chunk written; nullptr while a shared one is only compared
    Chunk* src_ = nullptr;     // the shared chunk the entries come from
    std::size_t cur_ = kNone;
    std::size_t next_ = 0;     // while filling: the entries before it are written
    bool fill_ = false;        // entries from next_ on are still to be filled
  };

  // ---- walking ----
  // f(first, n, const R* records) for each chunk with storage, in order.
  template <class F>
  void ForEachChunk(F&& f) const {
    for (std::size_t c = 0; c < kChunkCount; ++c)
      if (chunks_[c]) f(c * K, Count(c), static_cast<const R*>(chunks_[c]->rec));
  }
  std::size_t ChunksHeld() const {
    std::size_t n = 0;
    for (const Chunk* p : chunks_) n += p != nullptr;
    return n;
  }
  // The end of the stored part: every entry at or after it is blank.
  std::size_t StoredEnd() const {
    for (std::size_t c = kChunkCount; c-- > 0;)
      if (chunks_[c]) return c * K + Count(c);
    return 0;
  }
  // The stamp of chunk c (entries c*K .. c*K+K-1), or 0 when it has no storage.
  uint64_t StampOf(std::size_t c) const { return chunks_[c] ? chunks_[c]->stamp : 0; }
  bool SharesStorageWith(const ChunkedList& o, std::size_t i) const {
    return chunks_[i / K] != nullptr && chunks_[i / K] == o.chunks_[i / K];
  }

  // Compares two lists chunk by chunk: chunks that are the same storage, or both without
  // storage and of the same blank kind, are equal without a look; for the others
  // same(a, b, first, n) compares n records at position first (blanks stand in for a chunk
  // without storage).
  template <class Same>
  bool EqualBy(const ChunkedList& o, Same&& same) const {
    for (std::size_t c = 0; c < kChunkCount; ++c) {
      const Chunk* a = chunks_[c];
      const Chunk* b = o.chunks_[c];
      if (a == b && (a || kind_ == o.kind_)) continue;
      const std::size_t first = c * K, n = Count(c);
      bool equal;
      if (a && b) {
        equal = same(a->rec, b->rec, first, n);
      } else if (a) {
        equal = o.WithBlanks(first, n, [&](const R* bl) { return same(a->rec, bl, first, n); });
      } else if (b) {
        equal = WithBlanks(first, n, [&](const R* bl) { return same(bl, b->rec, first, n); });
      } else {
        equal = WithBlanks(first, n, [&](const R* ba) {
          return o.WithBlanks(first, n, [&](const R* bb) { return same(ba, bb, first, n); });
        });
      }
      if (!equal) return false;
    }
    return true;
  }
  bool operator==(const ChunkedList& o) const {
    return EqualBy(o, [](const R* a, const R* b, std::size_t, std::size_t n) {
      for (std::size_t i = 0; i < n; ++i)
        if (!(a[i] == b[i])) return false;
      return true;
    });
  }

  // ---- iterators (random access; a non-const one writes, so dereferencing it takes storage) ----
  template <bool Const>
  class Iter {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = R;
    using difference_type = std::ptrdiff_t;
    using reference = std::conditional_t<Const, const R&, R&>;
    using pointer = std::conditional_t<Const, const R*, R*>;
    using List = std::conditional_t<Const, const ChunkedList, ChunkedList>;
    Iter() = default;
    Iter(List* l, std::size_t i) : l_(l), i_(static_cast<difference_type>(i)) {}
    operator Iter<true>() const requires(!Const) { return Iter<true>(l_, static_cast<std::size_t>(i_)); }
    reference operator*() const { return (*l_)[static_cast<std::size_t>(i_)]; }
    pointer operator->() const { return &**this; }
    reference operator[](difference_type d) const { return *(*this + d); }
    Iter& operator++() { ++i_; return *this; }
    Iter operator++(int) { Iter t = *this; ++i_; return t; }
    Iter& operator--() { --i_; return *this; }
    Iter operator--(int) { Iter t = *this; --i_; return t; }
    Iter& operator+=(difference_type d) { i_ += d; return *this; }
    Iter& operator-=(difference_type d) { i_ -= d; return *this; }
    friend Iter operator+(Iter it, difference_type d) { return it += d; }
    friend Iter operator+(difference_type d, Iter it) { return it += d; }
    friend Iter operator-(Iter it, difference_type d) { return it -= d; }
    friend difference_type operator-(const Iter& a, const Iter& b) { return a.i_ - b.i_; }
    friend bool operator==(const Iter& a, const Iter& b) { return a.i_ == b.i_; }
    friend auto operator<=>(const Iter& a, const Iter& b) { return a.i_ <=> b.i_; }

   private:
    List* l_ = nullptr;
    difference_type i_ = 0;
  };
  using iterator = Iter<false>;
  using const_iterator = Iter<true>;
  iterator begin() { return {this, 0}; }
  iterator end() { return {this, N}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, N}; }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }

 private:
  static constexpr std::size_t Count(std::size_t c) { return c + 1 < kChunkCount ? K : N - c * K; }

  // Calls f(records) with the blank records of [first, first + n) (n <= K).
  template <class F>
  bool WithBlanks(std::size_t first, std::size_t n, F&& f) const {
    static thread_local R* buf = nullptr;
    static thread_local std::size_t bufFirst = static_cast<std::size_t>(-1);
    static thread_local uint8_t bufKind = 0;
    // Two lists of different kinds may need two buffers at once: one per kind.
    static thread_local R* other = nullptr;
    static thread_local std::size_t otherFirst = static_cast<std::size_t>(-1);
    static thread_local uint8_t otherKind = 0;
    auto fill = [&](R*& b, std::size_t& bf, uint8_t& bk) {
      if (!b) b = static_cast<R*>(::operator new(sizeof(R) * K));
      if (bf != first || bk != kind_) {
        std::memset(static_cast<void*>(b), 0, sizeof(R) * K);
        Blank::Fill(b, first, n, kind_);
        bf = first;
        bk = kind_;
      }
      return b;
    };
    if (bufFirst == first && bufKind == kind_) return f(static_cast<const R*>(buf));
    if (otherFirst == first && otherKind == kind_) return f(static_cast<const R*>(other));
    // Keep the buffer of the other kind for the same chunk (a nested call compares both).
    if (bufFirst == first) return f(static_cast<const R*>(fill(other, otherFirst, otherKind)));
    return f(static_cast<const R*>(fill(buf, bufFirst, bufKind)));
  }

  const R& Standin(std::size_t i) const {
    static thread_local R ring[16];
    static thread_local unsigned next = 0;
    R& r = ring[next++ % 16];
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    Blank::Fill(&r, i, 1, kind_);
    return r;
  }

  // Storage for chunk c, which has none, with its records not yet written (whatever bytes
  // the storage holds: the InOrder writer writes every record of it).
  Chunk* Fresh(std::size_t c) {
    Chunk* q = static_cast<Chunk*>(Chunked::Allocate(sizeof(Chunk), true));
    new (&q->refs) std::atomic<int32_t>(1);
    q->stamp = Chunked::NextStamp();
    chunks_[c] = q;
    return q;
  }

  // Chunk c for writing: its own storage, with a new stamp.
  Chunk* Own(std::size_t c) {
    Chunk* p = chunks_[c];
    if (p && p->refs.load(std::memory_order_acquire) == 1) {
      p->stamp = Chunked::NextStamp();
      return p;
    }
    Chunk* q = static_cast<Chunk*>(Chunked::Allocate(sizeof(Chunk), p || kind_ != 0));
    new (&q->refs) std::atomic<int32_t>(1);
    q->stamp = Chunked::NextStamp();
    if (p) {
      std::memcpy(static_cast<void*>(q->rec), p->rec, sizeof(R) * K);
      Drop(p);
    } else if (kind_ != 0) {
      Blank::Fill(q->rec, c * K, Count(c), kind_);
    }
    chunks_[c] = q;
    return q;
  }
  static void Drop(Chunk* p) noexcept {
    if (p && p->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) Chunked::Release(p, sizeof(Chunk));
  }

  std::array<Chunk*, kChunkCount> chunks_{};
  uint8_t kind_ = 0;
};

// The stored entry i of a list, or nullptr where the entry is blank and has no storage (every
// entry of a plain array is stored). Lets one loop serve both kinds of list and skip blanks.
template <class R, std::size_t N>
const R* StoredEntry(const std::array<R, N>& a, std::size_t i) {
  return &a[i];
}
template <class R, std::size_t N, std::size_t K, class B>
const R* StoredEntry(const ChunkedList<R, N, K, B>& a, std::size_t i) {
  return a.Find(i);
}
// Every entry at or after this position is blank (for a plain array: its size).
template <class R, std::size_t N>
std::size_t StoredEnd(const std::array<R, N>&) {
  return N;
}
template <class R, std::size_t N, std::size_t K, class B>
std::size_t StoredEnd(const ChunkedList<R, N, K, B>& a) {
  return a.StoredEnd();
}
