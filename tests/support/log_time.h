#pragma once
// Text lines of the communication log end in ":" and the time of day they were written.
// Tests compare them with that time replaced by a placeholder, after checking its form.
#include <cctype>
#include <string>

namespace TestSupport {

inline constexpr const char* kTimeOfDay = "HH:MM:SS";

// Every well-formed time of day "HH:MM:SS" (hours 00-23, minutes 00-59, seconds 00-60) that
// follows a ':' and ends the text, a quoted line or a text line, becomes kTimeOfDay. A time
// that is malformed or missing stays as it is, so the comparison after shows it.
inline std::string MaskTimeOfDay(std::string text) {
  auto two = [&](std::size_t at, int max) {
    if (!std::isdigit(static_cast<unsigned char>(text[at])) || !std::isdigit(static_cast<unsigned char>(text[at + 1])))
      return false;
    return (text[at] - '0') * 10 + (text[at + 1] - '0') <= max;
  };
  for (std::size_t at = 1; at + 8 <= text.size(); ++at) {
    if (text[at - 1] != ':') continue;
    const std::size_t end = at + 8;
    if (end < text.size() && text[end] != '"' && text[end] != '\r' && text[end] != '\n') continue;
    if (text[at + 2] != ':' || text[at + 5] != ':' || !two(at, 23) || !two(at + 3, 59) || !two(at + 6, 60)) continue;
    text.replace(at, 8, kTimeOfDay);
    at = end;
  }
  return text;
}

}  // namespace TestSupport
