/*
 * Reads and writes numbers of fixed byte order in raw memory. The ByteOrder functions build each
 * number by shifts, so the result does not depend on the host's own order or on alignment.
 * ByteView and ByteWriter wrap them: a call checks its range first and then loads or stores, and
 * the signed and floating forms go through the unsigned ones. Both classes hold only a span, so
 * the memory belongs to the caller and must outlive them.
 */
#pragma once
// Typed, bounds-checked access to bytes of a file, a frame or the radio image.
// Every access checks its range and throws ByteRangeError when it would leave the span;
// the codecs and readers catch it as their "run-time error" and report it their own way.
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// Being a std::out_of_range, it is also caught by handlers for std::logic_error or std::exception,
// so a handler for this type has to stand before those.
struct ByteRangeError : std::out_of_range {
  using std::out_of_range::out_of_range;
};

// The byte orders, written down once: whole numbers at a pointer, without a range check.
// The views below check the range and then use these; a sequential reader or writer that
// has checked its own range (a file stream, a stored form) uses them directly.
namespace ByteOrder {
// The bytes 34 12 give 0x1234 here and 0x3412 in the big-endian form.
inline uint16_t LoadLE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint16_t LoadBE16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
inline uint32_t LoadLE32(const uint8_t* p) {
  // Each byte is widened before its shift: a uint8_t would otherwise promote to int, and 0x80 or
  // more shifted by 24 would run into the sign bit.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
inline uint32_t LoadBE32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}
inline uint64_t LoadLE64(const uint8_t* p) {
  return static_cast<uint64_t>(LoadLE32(p)) | (static_cast<uint64_t>(LoadLE32(p + 4)) << 32);
}
// Only the low 16 bits of v are kept: 0x12345 is stored as 45 23.
inline void StoreLE16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void StoreBE16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 8);
  p[1] = static_cast<uint8_t>(v);
}
inline void StoreLE32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void StoreBE32(uint8_t* p, uint32_t v) {
  // The shifts run 24, 16, 8, 0, which puts the highest byte first.
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * (3 - i)));
}
inline void StoreLE64(uint8_t* p, uint64_t v) {
  StoreLE32(p, static_cast<uint32_t>(v));
  StoreLE32(p + 4, static_cast<uint32_t>(v >> 32));
}
// A little-endian value of n bytes (1..8).
inline uint64_t LoadLE(const uint8_t* p, int n) {
  uint64_t v = 0;
  // Goes from the last byte down, so the highest byte is shifted up furthest. The bytes 01 02 03
  // with n = 3 give 0x03, 0x0302, then 0x030201.
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}
// n may be at most 8, since a shift by 64 bits is undefined; bytes of v above n are dropped.
inline void StoreLE(uint8_t* p, uint64_t v, int n) {
  for (int i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
}  // namespace ByteOrder

class ByteView {
 public:
  ByteView() = default;
  explicit ByteView(std::span<const uint8_t> s) : s_(s) {}
  ByteView(const void* p, std::size_t n) : s_(static_cast<const uint8_t*>(p), n) {}

  std::size_t size() const { return s_.size(); }
  // Testing off first keeps the subtraction from wrapping, and off + n is never formed because it
  // could overflow. For a size of 10, (8, 2) fits, (9, 2) does not, and the empty range (10, 0)
  // does.
  bool Has(std::size_t off, std::size_t n) const { return off <= s_.size() && n <= s_.size() - off; }
  void Check(std::size_t off, std::size_t n) const {
    if (!Has(off, n)) throw ByteRangeError("byte access out of range");
  }

  uint8_t u8(std::size_t off) const { Check(off, 1); return s_[off]; }
  uint16_t u16le(std::size_t off) const { Check(off, 2); return ByteOrder::LoadLE16(s_.data() + off); }
  uint16_t u16be(std::size_t off) const { Check(off, 2); return ByteOrder::LoadBE16(s_.data() + off); }
  // The same 16 bits taken as signed: FF FF gives -1.
  int16_t i16le(std::size_t off) const { return static_cast<int16_t>(u16le(off)); }
  uint32_t u32le(std::size_t off) const { Check(off, 4); return ByteOrder::LoadLE32(s_.data() + off); }
  uint32_t u32be(std::size_t off) const { Check(off, 4); return ByteOrder::LoadBE32(s_.data() + off); }
  int32_t i32le(std::size_t off) const { return static_cast<int32_t>(u32le(off)); }
  double f64le(std::size_t off) const {
    // The low word comes first, the high word four bytes on, each with its own range check.
    uint64_t v = static_cast<uint64_t>(u32le(off)) | (static_cast<uint64_t>(u32le(off + 4)) << 32);
    double d;
    // Copying the bits is the defined way to view an integer as a double; a cast would convert the
    // value instead.
    std::memcpy(&d, &v, 8);
    return d;
  }
  float f32le(std::size_t off) const {
    uint32_t v = u32le(off);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
  }
  // The result is a window on the same memory, not a copy.
  std::span<const uint8_t> sub(std::size_t off, std::size_t n) const { Check(off, n); return s_.subspan(off, n); }
  std::span<const uint8_t> span() const { return s_; }

 private:
  std::span<const uint8_t> s_;
};

class ByteWriter {
 public:
  ByteWriter() = default;
  explicit ByteWriter(std::span<uint8_t> s) : s_(s) {}
  ByteWriter(void* p, std::size_t n) : s_(static_cast<uint8_t*>(p), n) {}

  std::size_t size() const { return s_.size(); }
  bool Has(std::size_t off, std::size_t n) const { return off <= s_.size() && n <= s_.size() - off; }
  void Check(std::size_t off, std::size_t n) const {
    if (!Has(off, n)) throw ByteRangeError("byte access out of range");
  }
  // The view shares the writer's memory, so it also sees what is written later.
  ByteView view() const { return ByteView(std::span<const uint8_t>(s_.data(), s_.size())); }

  // Values wider than the field lose their high bits without an error: 0x1FF is stored as FF.
  void u8(std::size_t off, uint32_t v) { Check(off, 1); s_[off] = static_cast<uint8_t>(v); }
  void u16le(std::size_t off, uint32_t v) { Check(off, 2); ByteOrder::StoreLE16(s_.data() + off, v); }
  void u16be(std::size_t off, uint32_t v) { Check(off, 2); ByteOrder::StoreBE16(s_.data() + off, v); }
  void u32le(std::size_t off, uint32_t v) { Check(off, 4); ByteOrder::StoreLE32(s_.data() + off, v); }
  void u32be(std::size_t off, uint32_t v) { Check(off, 4); ByteOrder::StoreBE32(s_.data() + off, v); }
  void f64le(std::size_t off, double d) {
    uint64_t v;
    std::memcpy(&v, &d, 8);
    u32le(off, static_cast<uint32_t>(v));
    u32le(off + 4, static_cast<uint32_t>(v >> 32));
  }
  void f32le(std::size_t off, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    u32le(off, v);
  }
  void bytes(std::size_t off, std::span<const uint8_t> b) {
    Check(off, b.size());
    // An empty span may have a null pointer, which memcpy must not be given even for zero bytes.
    // The source must not overlap the target.
    if (!b.empty()) std::memcpy(s_.data() + off, b.data(), b.size());
  }
  void fill(std::size_t off, std::size_t n, uint8_t v) {
    Check(off, n);
    if (n) std::memset(s_.data() + off, v, n);
  }
  std::span<uint8_t> sub(std::size_t off, std::size_t n) { Check(off, n); return s_.subspan(off, n); }
  std::span<uint8_t> span() { return s_; }

 private:
  std::span<uint8_t> s_;
};
