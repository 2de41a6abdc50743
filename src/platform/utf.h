#pragma once
// Conversions between the program's texts (UTF-8 std::string) and UTF-16.
#include <string>
#include <string_view>

namespace Utf {
// The length of the UTF-8 sequence that starts with byte b: 1 to 4, or 0 for a byte that
// cannot start one. The one lead-byte table of the program.
inline int LeadLength(unsigned char b) {
  return b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
}

std::u16string ToU16(std::string_view utf8);
std::string ToU8(std::u16string_view u16);
// Appends the UTF-8 form of a UTF-16 text (no allocation beyond the output's growth).
void AppendU8(std::string& out, std::u16string_view u16);
}  // namespace Utf
