#pragma once
// Helpers shared by the 5-tone, 2-tone and DTMF codecs: settings bytes described once
// as a table, single-byte ANSI characters of the names, digit values and the parts of the
// decoders' error texts. Every conversion that cannot be stored throws, so that the codec's
// trap turns bad data into its message.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ModComm::SignalCodec {

// A value that does not fit where it is stored (the codec's run-time error).
struct ConvertError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One settings field stored as one byte of the image. A field with a rule stores and reads
// `fallback` for a value outside lo..hi; `scrubImage` also puts the fallback into the image
// byte when a read finds a value outside (the radio's copy is corrected in the mirror).
// Without a rule, a value outside 0..255 cannot be written.
template <class R>
struct ByteField {
  uint32_t address;
  uint8_t R::*u8 = nullptr;
  int16_t R::*i16 = nullptr;
  int lo = 0;
  int hi = 255;
  int fallback = -1;  // -1: no rule
  bool scrubImage = false;

  constexpr ByteField(uint32_t a, uint8_t R::*m) : address(a), u8(m) {}
  constexpr ByteField(uint32_t a, int16_t R::*m) : address(a), i16(m) {}
  constexpr ByteField(uint32_t a, int16_t R::*m, int low, int high, int fb, bool scrub)
      : address(a), i16(m), lo(low), hi(high), fallback(fb), scrubImage(scrub) {}
};

// Throws ConvertError unless 0 <= v <= 255.
uint8_t ToByte(int v);
void PutByte(uint32_t address, int v);
uint8_t GetByte(uint32_t address);

template <class R>
void WriteByteFields(const R& r, std::span<const ByteField<R>> fields) {
  for (const auto& f : fields) {
    int v = f.u8 ? static_cast<int>(r.*(f.u8)) : static_cast<int>(r.*(f.i16));
    if (f.fallback >= 0 && (v < f.lo || v > f.hi)) v = f.fallback;
    PutByte(f.address, v);
  }
}

template <class R>
void ReadByteFields(R& r, std::span<const ByteField<R>> fields) {
  for (const auto& f : fields) {
    int v = GetByte(f.address);
    if (f.fallback >= 0 && (v < f.lo || v > f.hi)) {
      v = f.fallback;
      if (f.scrubImage) PutByte(f.address, v);
    }
    if (f.u8) r.*(f.u8) = static_cast<uint8_t>(v);
    else r.*(f.i16) = static_cast<int16_t>(v);
  }
}

// The character's code in the system's ANSI code page; 0 for the zero character. Throws
// ConvertError for a character that takes two bytes there.
uint8_t AnsiByte(char16_t c);
// The character whose ANSI code is the byte ("?" for a byte that is no character alone).
char16_t AnsiChar(uint8_t b);
// The characters of the bytes up to the first 0x00 or 0xFF; `stopped` tells whether such a
// byte ended them.
std::u16string AnsiCharsToEnd(std::span<const uint8_t> bytes, bool& stopped);

// Value of a hexadecimal digit (either case) or of a decimal digit; ConvertError otherwise.
int HexDigit(char16_t c);
int DecDigit(char16_t c);
// Uppercase hexadecimal digit of 0..15.
char16_t HexChar(int v);

// "ADDR" CR LF and the dump of `length` bytes at dumpAddress (the address shown and the bytes
// dumped may differ).
std::string DumpArea(uint32_t shownAddress, uint32_t dumpAddress, uint32_t length);
inline std::string DumpArea(uint32_t address, uint32_t length) { return DumpArea(address, address, length); }

// Marks the range for writing when the encoder's factory-export part is enabled.
void MarkBlocks(bool enabled, uint32_t address, uint32_t length);
// Whether the encoder with this factory-export part number marks its blocks.
bool PartMarks(int part);

// The traps of the codecs: an encoder failure clears CommEncodeOK and shows "<name>Error";
// a decoder failure clears CommDecodeOK and shows the text given.
void ReportEncodeError(std::string_view encoderName);
void ReportDecodeError(const std::string& text);

}  // namespace ModComm::SignalCodec
