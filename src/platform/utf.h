#pragma once
// Conversions between the program's texts (UTF-8 std::string) and UTF-16.
#include <string>
#include <string_view>

namespace Utf {
std::u16string ToU16(std::string_view utf8);
std::string ToU8(std::u16string_view u16);
}  // namespace Utf
