#pragma once
// Conversions between the program's texts (UTF-8 std::string) and UTF-16.
#include <string>
#include <string_view>

namespace Utf {
std::u16string ToU16(std::string_view utf8);
std::string ToU8(std::u16string_view u16);
// Appends the UTF-8 form of a UTF-16 text (no allocation beyond the output's growth).
void AppendU8(std::string& out, std::u16string_view u16);
}  // namespace Utf
