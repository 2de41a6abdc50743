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

struct ByteRangeError : std::out_of_range {
  using std::out_of_range::out_of_range;
};

class ByteView {
 public:
  ByteView() = default;
  explicit ByteView(std::span<const uint8_t> s) : s_(s) {}
  ByteView(const void* p, std::size_t n) : s_(static_cast<const uint8_t*>(p), n) {}

  std::size_t size() const { return s_.size(); }
  bool Has(std::size_t off, std::size_t n) const { return off <= s_.size() && n <= s_.size() - off; }
  void Check(std::size_t off, std::size_t n) const {
    if (!Has(off, n)) throw ByteRangeError("byte access out of range");
  }

  uint8_t u8(std::size_t off) const { Check(off, 1); return s_[off]; }
  uint16_t u16le(std::size_t off) const { Check(off, 2); return static_cast<uint16_t>(s_[off] | (s_[off + 1] << 8)); }
  uint16_t u16be(std::size_t off) const { Check(off, 2); return static_cast<uint16_t>((s_[off] << 8) | s_[off + 1]); }
  int16_t i16le(std::size_t off) const { return static_cast<int16_t>(u16le(off)); }
  uint32_t u32le(std::size_t off) const {
    Check(off, 4);
    return static_cast<uint32_t>(s_[off]) | (static_cast<uint32_t>(s_[off + 1]) << 8) |
           (static_cast<uint32_t>(s_[off + 2]) << 16) | (static_cast<uint32_t>(s_[off + 3]) << 24);
  }
  uint32_t u32be(std::size_t off) const {
    Check(off, 4);
    return (static_cast<uint32_t>(s_[off]) << 24) | (static_cast<uint32_t>(s_[off + 1]) << 16) |
           (static_cast<uint32_t>(s_[off + 2]) << 8) | static_cast<uint32_t>(s_[off + 3]);
  }
  int32_t i32le(std::size_t off) const { return static_cast<int32_t>(u32le(off)); }
  double f64le(std::size_t off) const {
    uint64_t v = static_cast<uint64_t>(u32le(off)) | (static_cast<uint64_t>(u32le(off + 4)) << 32);
    double d;
    std::memcpy(&d, &v, 8);
    return d;
  }
  float f32le(std::size_t off) const {
    uint32_t v = u32le(off);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
  }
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
  ByteView view() const { return ByteView(std::span<const uint8_t>(s_.data(), s_.size())); }

  void u8(std::size_t off, uint32_t v) { Check(off, 1); s_[off] = static_cast<uint8_t>(v); }
  void u16le(std::size_t off, uint32_t v) {
    Check(off, 2);
    s_[off] = static_cast<uint8_t>(v);
    s_[off + 1] = static_cast<uint8_t>(v >> 8);
  }
  void u16be(std::size_t off, uint32_t v) {
    Check(off, 2);
    s_[off] = static_cast<uint8_t>(v >> 8);
    s_[off + 1] = static_cast<uint8_t>(v);
  }
  void u32le(std::size_t off, uint32_t v) {
    Check(off, 4);
    for (int i = 0; i < 4; ++i) s_[off + i] = static_cast<uint8_t>(v >> (8 * i));
  }
  void u32be(std::size_t off, uint32_t v) {
    Check(off, 4);
    for (int i = 0; i < 4; ++i) s_[off + i] = static_cast<uint8_t>(v >> (8 * (3 - i)));
  }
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
