#pragma once
// The field-table engine of the list codecs (channels, radio IDs, zones, scan lists,
// address book, basic encryption codes, contacts): integer fields of an entry described once
// as a table that both the encoder and the decoder walk, and image texts moved between record
// fields and the image without a heap allocation for plain ASCII. The pieces every codec
// shares (error type, traps, marks, bitmaps, ...) come from codec_common.h and are visible
// through this namespace as well.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "image/codec_common.h"
#include "image/comm.h"
#include "image/comm_text.h"
#include "model/conversions.h"
#include "platform/bytes.h"
#include "platform/fixed_text.h"

namespace ModComm::RecordCodec {

using namespace Codec;

// ---- integer fields ------------------------------------------------------------------

// One integer field of an entry. Fields sharing an offset are packed into one stored value:
// the encoder adds each field's value times 2^shift (not masked, so a field beyond its bits
// spills into the next one), and the sum must fit the stored width; the decoder hands each
// field its own bits.
template <class Rec>
struct IntField {
  uint32_t offset;                  // from the entry's address
  uint8_t size;                     // stored bytes: 1, 2 (little-endian) or 4 (little-endian)
  uint8_t shift;                    // lowest bit of the field within the stored value
  uint8_t bits;                     // bits handed back on reading; 0 for the whole value
  int64_t (*get)(const Rec&);       // the value to store, before shifting; may throw
  void (*set)(Rec&, uint32_t);      // takes the bits read; may throw CodecError
  const char* log;                  // progress line after the field is read, or nullptr
};

namespace detail {
template <class T>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
  using Class = C;
  using Type = T;
};
template <auto M>
using ClassOf = typename MemberOf<decltype(M)>::Class;
template <auto M>
using TypeOf = typename MemberOf<decltype(M)>::Type;

template <auto M>
int64_t Get(const ClassOf<M>& r) {
  return static_cast<int64_t>(r.*M);
}
template <auto M>
void Set(ClassOf<M>& r, uint32_t v) {
  r.*M = static_cast<TypeOf<M>>(v);
}
// A 16-bit record value: a stored value with its top bit set does not fit.
template <auto M>
void SetWord(ClassOf<M>& r, uint32_t v) {
  r.*M = static_cast<TypeOf<M>>(ToInt16(v));
}
// A signed byte that the record keeps only from 0 to 127.
template <auto M>
void SetSmallByte(ClassOf<M>& r, uint32_t v) {
  if (v >= 0x80) throw CodecError("byte value out of range");
  r.*M = static_cast<TypeOf<M>>(v);
}
}  // namespace detail

// A whole byte.
template <auto M>
constexpr IntField<detail::ClassOf<M>> Byte(uint32_t offset, const char* log = nullptr) {
  return {offset, 1, 0, 0, &detail::Get<M>, &detail::Set<M>, log};
}
// A field of `bits` bits from bit `shift` of the byte.
template <auto M>
constexpr IntField<detail::ClassOf<M>> Bits(uint32_t offset, uint8_t shift, uint8_t bits,
                                            const char* log = nullptr) {
  return {offset, 1, shift, bits, &detail::Get<M>, &detail::Set<M>, log};
}
// A 16-bit little-endian word; stored values of 0x8000 and above are refused on reading.
template <auto M>
constexpr IntField<detail::ClassOf<M>> Word(uint32_t offset, const char* log = nullptr) {
  return {offset, 2, 0, 0, &detail::Get<M>, &detail::SetWord<M>, log};
}
// A byte that is refused on reading when 0x80 or above.
template <auto M>
constexpr IntField<detail::ClassOf<M>> SmallByte(uint32_t offset, const char* log = nullptr) {
  return {offset, 1, 0, 0, &detail::Get<M>, &detail::SetSmallByte<M>, log};
}

// Writes the fields of the record at `base`. The table lists the fields of one stored value
// next to each other.
template <class Rec, std::size_t K>
void EncodeFields(const Rec& r, uint32_t base, const std::array<IntField<Rec>, K>& table) {
  ByteWriter& img = Image();
  std::size_t i = 0;
  while (i < K) {
    const uint32_t offset = table[i].offset;
    const uint8_t size = table[i].size;
    int64_t sum = 0;
    for (; i < K && table[i].offset == offset; ++i) sum += table[i].get(r) * (int64_t{1} << table[i].shift);
    const int64_t top = (int64_t{1} << (8 * size)) - 1;
    if (sum < 0 || sum > top) throw CodecError("value does not fit its stored width");
    const std::size_t address = static_cast<std::size_t>(base) + offset;
    switch (size) {
      case 1: img.u8(address, static_cast<uint32_t>(sum)); break;
      case 2: img.u16le(address, static_cast<uint32_t>(sum)); break;
      default: img.u32le(address, static_cast<uint32_t>(sum)); break;
    }
  }
}

// Reads the fields of the record from `base`; `log` writes each field's progress line.
template <class Rec, std::size_t K>
void DecodeFields(Rec& r, uint32_t base, const std::array<IntField<Rec>, K>& table, bool log);

// ---- texts ---------------------------------------------------------------------------

// The field cleaned in place (the way the encoders tidy the live record).
template <std::size_t N>
void CleanInPlace(FixedText<N>& f) {
  const std::size_t n = Clean(f).size();
  for (std::size_t i = n; i < N; ++i) f[i] = u' ';
}

// Writes `width` bytes at the address: the text in the image code page, then 0x00 bytes.
void WriteText(uint32_t address, std::u16string_view text, int width);

// How a text read from the image becomes a record field.
enum class TextForm {
  WithEnd,  // the text, one zero character, blanks (cut to the field's length)
  Cleaned,  // the text cleaned, blanks
};

// Reads `width` bytes of image text into the field.
void ReadText(char16_t* field, std::size_t fieldLength, uint32_t address, int width, TextForm form);
template <std::size_t N>
void ReadText(FixedText<N>& f, uint32_t address, int width, TextForm form) {
  ReadText(f.c.data(), N, address, width, form);
}

// ---- template definitions ------------------------------------------------------------

void LogLine(const char* text);

template <class Rec, std::size_t K>
void DecodeFields(Rec& r, uint32_t base, const std::array<IntField<Rec>, K>& table, bool log) {
  const ByteView v = Image().view();
  for (const IntField<Rec>& f : table) {
    const std::size_t a = static_cast<std::size_t>(base) + f.offset;
    uint32_t raw;
    switch (f.size) {
      case 1: raw = v.u8(a); break;
      case 2: raw = v.u16le(a); break;
      default: raw = v.u32le(a); break;
    }
    raw >>= f.shift;
    if (f.bits && f.bits < 32) raw &= (1u << f.bits) - 1;
    f.set(r, raw);
    if (log && f.log) LogLine(f.log);
  }
}

}  // namespace ModComm::RecordCodec
