#pragma once
// What every codec of the radio image needs alike: the one error type thrown inside a codec,
// the encoder's and the decoder's trap, the "address CR LF dump" piece of the decoders'
// messages, block marking for the factory export, bits of the in-use bitmaps, checked bytes
// and words, single-byte ANSI characters and digits.
//
// A codec throws CodecError for every value that cannot be stored and every stored value it
// must refuse; its trap (a catch of std::exception, so that a ByteRangeError of the image
// accessors is caught as well) returns EncodeFailed or DecodeFailed with the codec's own text.
#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "image/codec_result.h"
#include "image/comm.h"
#include "image/memory_map.h"
#include "model/conversions.h"
#include "model/stored_form.h"
#include "platform/fixed_text.h"

namespace ModComm::Codec {

// A value that does not fit where it is stored, or a stored value that must not be read.
struct CodecError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A value outside the range its field's description gives (the file's and the radio's one
// range); the text is the field's name, for the message that names the record.
struct OutsideRange : CodecError {
  using CodecError::CodecError;
};

// An encoder failure that shows its own text instead of the encoder's "<name>Error".
struct EncodeFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The position of the last memory channel (the VFOs come after it), the highest channel a
// list member names.
inline constexpr int16_t kLastChannelPosition = 3999;

// ---- where an encoder is ---------------------------------------------------------------

// A refusal names the list, the record and the field it happened in, on a line after the
// encoder's own text, so that the person can find what to mend. An encoder opens a place for
// each part it stores (a settings group, a list entry); a refusal thrown inside is pinned to
// the innermost place open where it was thrown. The field is the one the place names, or else
// the record field of the table row that failed, looked up in the record's stored description.
class EncodePlace {
 public:
  EncodePlace(const char* list, long number = -1, const void* record = nullptr,
              const StoredForm::Layout* layout = nullptr, const char* field = nullptr);
  // A place over a record that has a stored description.
  template <class R>
  EncodePlace(const char* list, long number, const R& record, const char* field = nullptr)
      : EncodePlace(list, number, &record, &StoredForm::LayoutOf<R>(), field) {}
  // A place over an array of such records, named `array` ("ToneTip_S[2].Freq").
  template <class R, std::size_t N>
  EncodePlace(const char* list, long number, const std::array<R, N>& records, const char* array)
      : EncodePlace(list, number, records.data(), &StoredForm::LayoutOf<R>()) {
    count_ = N;
    array_ = array;
  }
  ~EncodePlace();
  EncodePlace(const EncodePlace&) = delete;
  EncodePlace& operator=(const EncodePlace&) = delete;

  // The table walk's report of a failed row: the record field it stores (nullptr: unknown).
  static void RowFailed(const void* target);
  // The field a refusal inside this place concerns, from here on (nullptr: none).
  void SetField(const char* field) { field_ = field; }

 private:
  EncodePlace* outer_;
  int uncaught_;
  const char* list_;
  long number_;
  const void* record_;
  const StoredForm::Layout* layout_;
  const char* field_;
  std::size_t count_ = 1;          // records from record_ on
  const char* array_ = nullptr;    // the array's name when count_ counts its elements
};

// The line that says where and why a refusal happened: "<list> <number>: <field>: <reason>"
// (the parts known; the reason is the exception's text). Consumes the pinned place.
std::string RefusalLine(const std::exception& e);

// ---- traps and error texts -------------------------------------------------------------

// The encoders' trap: the failed encode, told by the text.
CodecResult EncodeFailed(const std::string& text);
// The same, naming the record that failed on a line after the text ("Channel 12"), so the
// person can find it.
CodecResult EncodeFailed(const std::string& text, const std::string& record);
// The same with the line RefusalLine gives for the refusal caught.
CodecResult EncodeFailed(const std::string& text, const std::exception& e);
// The decoders' trap: the failed decode, told by the text.
CodecResult DecodeFailed(const std::string& text);

// An encoder's body inside its trap: a refusal thrown there becomes the failed result with
// the encoder's text and the line RefusalLine gives.
template <class Body>
CodecResult EncodeTrapped(const char* text, Body&& body) {
  try {
    body();
  } catch (const std::exception& e) {
    return EncodeFailed(text, e);
  }
  return {};
}
// A decoder's body inside its trap: nothing once `sofar` has failed; a failure thrown in the
// body becomes the failed result with the text `errorText()` gives then (from the image as it
// stands and the position the body reached).
template <class Body, class ErrorText>
CodecResult DecodeTrapped(CodecResult sofar, Body&& body, ErrorText&& errorText) {
  if (!sofar.ok()) return sofar;
  try {
    body();
  } catch (const std::exception&) {
    return DecodeFailed(errorText());
  }
  return {};
}

// The same for a decoder that walks numbered entries: `body(i)` keeps i at the entry it is
// reading, and a failure is told by `errorText(i)` for the entry reached.
template <class Body>
CodecResult DecodeEntriesTrapped(CodecResult sofar, std::string (*errorText)(int), Body&& body) {
  int i = 0;
  return DecodeTrapped(std::move(sofar), [&] { body(i); }, [&] { return errorText(i); });
}

// The address in hexadecimal, CR LF and the dump of `length` bytes there.
std::string AddrDump(uint32_t address, uint32_t length);
// The same where the address shown and the bytes dumped differ.
std::string AddrDump(uint32_t shownAddress, uint32_t dumpAddress, uint32_t length);

// ---- block marks -----------------------------------------------------------------------

// Whether the encoder of this factory-export part (its entry of ProductionPartFlags) marks
// its blocks.
inline bool PartMarks(int part) { return PartEnabled(Mod_AutoTest::ProductionPartFlags[part]); }

// Marks every block the range touches for writing when `enabled`.
inline void Mark(bool enabled, uint32_t address, uint32_t length) {
  if (enabled) Mod_AutoTest::SetWriteBlocks(address, length);
}
// The whole of an area, and its entry k.
inline void Mark(bool enabled, const MemoryMap::Area& area) { Mark(enabled, area.address, area.size); }
inline void MarkEntry(bool enabled, const MemoryMap::Area& area, uint32_t k) {
  Mark(enabled, area.Entry(k), area.entrySize);
}

// ---- bitmaps ---------------------------------------------------------------------------

// Bit i of the bitmap at the address (byte i div 8, bit i mod 8).
inline bool BitOf(uint32_t bitmap, uint32_t i) { return (Image().view().u8(bitmap + i / 8) >> (i % 8)) & 1; }
// Sets bit i when `on`; the other bits stay.
inline void OrBit(uint32_t bitmap, uint32_t i, bool on = true) {
  if (!on) return;
  ByteWriter& img = Image();
  const uint32_t a = bitmap + i / 8;
  img.u8(a, img.view().u8(a) | (1u << (i % 8)));
}

// ---- checked bytes and words -----------------------------------------------------------

// The value as a byte; CodecError outside 0..255.
inline uint8_t ToByte(long long v) {
  if (v < 0 || v > 255) throw CodecError("value does not fit a byte");
  return static_cast<uint8_t>(v);
}
// The value as an unsigned 16-bit word; CodecError outside 0..65535.
inline uint16_t ToWord(long long v) {
  if (v < 0 || v > 65535) throw CodecError("value does not fit 16 bits");
  return static_cast<uint16_t>(v);
}
// A stored 16-bit value as a signed 16-bit record value; CodecError from 0x8000 on.
inline int16_t ToInt16(uint32_t stored) {
  if (stored >= 0x8000) throw CodecError("16-bit value out of range");
  return static_cast<int16_t>(stored);
}

inline void PutByte(uint32_t address, long long v) { Image().u8(address, ToByte(v)); }
inline uint8_t GetByte(uint32_t address) { return Image().view().u8(address); }
// 16-bit little-endian.
inline void PutWord(uint32_t address, long long v) { Image().u16le(address, ToWord(v)); }

// A code as its eight decimal digits (the text SetBcdBytes stores as four BCD bytes);
// CodecError for a code outside 0..99999999.
std::string EightDigits(long long code);
// The value of a text of decimal digits (as GetBcdText reads BCD bytes); CodecError for any
// other character.
int32_t DecimalValue(std::string_view digits);

// ---- single-byte ANSI characters -------------------------------------------------------

// The code of one character (one UTF-16 unit or a surrogate pair) in the system's ANSI code
// page; 0 for the zero character, '?' for one the code page cannot hold. CodecError for a
// character that takes two bytes there.
uint8_t AnsiByte(std::u16string_view character);
inline uint8_t AnsiByte(char16_t c) { return AnsiByte(std::u16string_view(&c, 1)); }
// The character whose ANSI code is the byte ('?' for a byte that is no character alone).
char16_t AnsiChar(uint8_t b);
// The characters of the bytes up to the first 0x00 or 0xFF, one per byte.
std::u16string AnsiCharsToEnd(std::span<const uint8_t> bytes);
// The same with one zero character after them when such a byte ended them.
std::u16string AnsiCharsWithEnd(std::span<const uint8_t> bytes);

// ---- digits and texts ------------------------------------------------------------------

inline bool IsDecDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// Value of a hexadecimal digit (either case) or of a decimal digit; CodecError otherwise.
int HexDigit(char16_t c);
int DecDigit(char16_t c);
// Uppercase hexadecimal digit of the low four bits.
inline char16_t HexChar(int v) { return static_cast<char16_t>(u"0123456789ABCDEF"[v & 15]); }

// The text of a record field cleaned (trailing blanks off, cut at the first zero character).
template <std::size_t N>
std::u16string_view Clean(const FixedText<N>& f) {
  return ModShowFreFun::RTrimNulView(f.raw());
}

}  // namespace ModComm::Codec
