#pragma once
// A fixed-width text field of a record: exactly N UTF-16 code units, no heap.
// Records stay trivially copyable, so whole arrays copy as blocks.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/utf.h"

template <std::size_t N>
struct FixedText {
  std::array<char16_t, N> c{};

  static constexpr std::size_t size() { return N; }
  char16_t& operator[](std::size_t i) { return c[i]; }
  const char16_t& operator[](std::size_t i) const { return c[i]; }

  // All N characters, zero characters and padding included.
  std::u16string_view raw() const { return std::u16string_view(c.data(), N); }

  // Stores a text the way the program pads it: cut to N characters, blanks after it.
  void Set(std::u16string_view s) {
    std::size_t n = s.size() < N ? s.size() : N;
    for (std::size_t i = 0; i < n; ++i) c[i] = s[i];
    for (std::size_t i = n; i < N; ++i) c[i] = u' ';
  }
  void Set(std::string_view utf8) { Set(std::u16string_view(Utf::ToU16(utf8))); }
  // The cleared form of the defaults: one zero character followed by blanks.
  void ClearNul() {
    if constexpr (N > 0) c[0] = 0;
    for (std::size_t i = 1; i < N; ++i) c[i] = u' ';
  }
  void ClearBlank() { c.fill(u' '); }

  bool operator==(const FixedText&) const = default;
};
