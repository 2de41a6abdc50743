#pragma once
// Legacy ANSI code pages (936, 950, 1251, 1252, ...) through iconv, with an ASCII fast path.
// Bytes in files and in the radio are never UTF-8; the program's own texts are UTF-8.
// A character the code page cannot hold becomes '?'; a byte sequence the code page
// cannot read becomes '?' as well. Zero bytes and zero characters pass through unchanged.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace CodePage {

// Bytes in code page cp -> UTF-8 text.
std::string ToUtf8(std::span<const uint8_t> bytes, int cp);
std::string ToUtf8(std::string_view bytes, int cp);
// UTF-8 text -> bytes in code page cp.
std::string FromUtf8(std::string_view utf8, int cp);
// UTF-16 text -> bytes in code page cp, and back.
std::string FromU16(std::u16string_view text, int cp);
std::u16string ToU16(std::span<const uint8_t> bytes, int cp);

// Number of bytes the text takes in code page cp.
std::size_t ByteCount(std::string_view utf8, int cp);

// The longest prefix of the bytes (at most maxBytes) that does not end inside a
// double-byte character of code page cp (936/950: lead byte 0x81..0xFE).
std::size_t CharBoundary(std::span<const uint8_t> bytes, std::size_t maxBytes, int cp);

// The index in the text of the first character (a surrogate pair is one) that code page cp
// does not give back as it was once converted there and back, or npos when it holds the whole
// text. Plain ASCII is held by every code page and costs no conversion.
std::size_t FirstNotHeld(std::u16string_view text, int cp);

// True for the double-byte code pages.
bool IsDoubleByte(int cp);

// The ASCII fast path of every text codec: plain ASCII needs no code page and no allocation.
inline bool IsAscii(std::span<const uint8_t> bytes) {
  for (uint8_t b : bytes)
    if (b >= 0x80) return false;
  return true;
}
inline bool IsAscii(std::u16string_view text) {
  for (char16_t c : text)
    if (c >= 0x80) return false;
  return true;
}
inline bool IsAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Fixed-width text to bytes, the one codec of every stored text field: the text in code page
// cp, cut to out.size() bytes at a whole character, at the start of out. Returns the bytes
// used; the caller fills the rest its own way (blanks, zeros).
std::size_t PutFixed(std::u16string_view text, std::span<uint8_t> out, int cp);
// Bytes to a fixed-width text: the characters of the bytes in code page cp, at most `width`,
// at dest. Returns the characters stored; the caller fills the rest its own way.
std::size_t GetFixed(std::span<const uint8_t> bytes, char16_t* dest, std::size_t width, int cp);

// Single-byte texts, one byte per character whatever the code page (the radio's short texts
// and names): the one place such texts are encoded and decoded.
//
// The byte of one character (one UTF-16 unit or a surrogate pair): its code, '?' for a
// character the code page cannot hold, -1 for one that takes two bytes there.
int SingleByte(std::u16string_view character, int cp);
// The character of one byte ('?' for a byte that is no character alone, e.g. a lead byte).
char16_t ByteChar(uint8_t b, int cp);
// At most maxChars characters of the text (a surrogate pair counts as one), one byte each, at
// the start of out. Returns the bytes written, or -1 at the first character that takes two
// bytes (the bytes before it are written).
long PutSingleBytes(std::u16string_view text, std::span<uint8_t> out, std::size_t maxChars, int cp);
// The characters of the bytes up to the first 0x00 or 0xFF, one per byte; with `withEnd`
// a zero character follows them when such a byte ended them.
std::u16string GetSingleBytes(std::span<const uint8_t> bytes, int cp, bool withEnd);

}  // namespace CodePage
