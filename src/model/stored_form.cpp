/*
 * Turns records in memory into stored bytes and back, driven by a table of fields (a Layout) for
 * each record type. MakeLayout builds the table in two orders: `stream` as the fields are listed,
 * `fields` by memory offset. Write sizes a record and then walks its fields; Read measures the
 * input and then uses the same walk, which therefore checks no bounds itself. Single elements are
 * read, set and range-checked through their Field. Comparisons go by the byte runs that hold
 * fields, so padding does not make two records differ.
 */
#include "model/stored_form.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include "model/data_versions.h"
#include "model/records.h"
#include "platform/bytes.h"
#include "platform/codepage.h"
#include "platform/locale.h"

namespace StoredForm {

// The members of a variable byte array sit at the same offsets whatever its room.
namespace {
// The most a number of the data stream holds: four bytes, a set top bit reading negative.
constexpr int64_t kMostInStream = std::numeric_limits<int32_t>::max();
// A layout knows a byte array only by its offset and its room, so the walks reach the array's
// members through these four offsets, measured on the smallest instance. The asserts compare them
// with other rooms: a change to VarByteArray that made an offset depend on the room would stop the
// build here instead of shifting the bytes read.
constexpr std::size_t kVarDims = offsetof(VarByteArray<1>, Dims);
constexpr std::size_t kVarLBound = offsetof(VarByteArray<1>, LBound);
constexpr std::size_t kVarCount = offsetof(VarByteArray<1>, Count);
constexpr std::size_t kVarElements = offsetof(VarByteArray<1>, Elements);
static_assert(offsetof(VarByteArray<kList52ExtCapacity>, LBound) == kVarLBound);
static_assert(offsetof(VarByteArray<kList52ExtCapacity>, Count) == kVarCount);
static_assert(offsetof(VarByteArray<kList52ExtCapacity>, Elements) == kVarElements);
static_assert(offsetof(VarByteArray<3>, Elements) == kVarElements);

// kSystemCodePage is a marker, not a page number. It is replaced in the caller's variable too; any
// other value passes through unchanged.
int Resolve(int& cp) {
  if (cp == kSystemCodePage) cp = Locale::SystemCodePage();
  return cp;
}

// ---- record fields in memory; the stored side goes through platform/bytes.h ----------

template <class T>
T Load(const uint8_t* p) {
  // The bytes are copied, not read through a cast pointer: a cast would break the aliasing rules
  // and would need p to be aligned for T. Byte order plays no part here, since this is the side in
  // memory.
  T v;
  std::memcpy(&v, p, sizeof(T));
  return v;
}
template <class T>
void Store(uint8_t* p, T v) {
  std::memcpy(p, &v, sizeof(T));
}

using ByteOrder::LoadLE16;
using ByteOrder::LoadLE32;
using ByteOrder::LoadLE64;
using ByteOrder::StoreLE16;
using ByteOrder::StoreLE32;
using ByteOrder::StoreLE64;

// The bytes one element takes in the stored form. For VarBytes this is the least it can take, so
// the storedSize that MakeLayout sums from here is exact for a fixed layout but only a lower bound
// for a variable one. Text counts one byte for each position: a width of 16 is 16 bytes stored and
// 32 in memory.
std::size_t ElementStoredSize(const Field& f) {
  switch (f.kind) {
    case Kind::I16: return 2;
    case Kind::I32: return 4;
    case Kind::U8: return 1;
    case Kind::F32: return 4;
    case Kind::F64: return 8;
    case Kind::F64As32: return 4;
    case Kind::Text: return f.width;
    case Kind::Record: return f.sub->storedSize;
    case Kind::VarBytes: return 2;  // an empty array: its dimension count only
    case Kind::Unused: return f.width;
  }
  return 0;
}

// In memory as stored, but for the forms that a record holds wider than a file does.
std::size_t ElementMemorySize(const Field& f) {
  // Unused gives 0 because such a run exists in the stored form alone; Validate and OtherForm then
  // see it end where it starts. Records and byte arrays take their whole stride, header members
  // and padding included.
  switch (f.kind) {
    case Kind::F64As32: return 8;
    case Kind::Text: return 2 * static_cast<std::size_t>(f.width);
    case Kind::Record:
    case Kind::VarBytes: return f.stride;
    case Kind::Unused: return 0;
    default: return ElementStoredSize(f);
  }
}

// ---- writer -------------------------------------------------------------------------

std::size_t VarSize(const uint8_t* var, uint32_t room) {
  // Must agree with WriteVarBytes to the byte, since Write compares the room with this size and
  // then stores unchecked. A count of 5 in a room of 3 is clamped to 3 and gives 2 + 8 + 3 = 13; a
  // negative count gives 10.
  if (Load<int16_t>(var + kVarDims) != 1) return 2;
  int32_t count = std::clamp<int32_t>(Load<int32_t>(var + kVarCount), 0, static_cast<int32_t>(room));
  return 2 + 8 + static_cast<std::size_t>(count);
}

std::size_t SizeOfFields(const Layout& l, const uint8_t* rec) {
  // Only a layout with a byte array in it needs the walk below. A fixed record nested in a
  // variable one returns here as well.
  if (!l.variable) return l.storedSize;
  std::size_t n = 0;
  for (const Field& f : l.fields) {
    for (uint32_t i = 0; i < f.count; ++i) {
      const uint8_t* e = rec + f.offset + static_cast<std::size_t>(i) * f.stride;
      if (f.kind == Kind::VarBytes) n += VarSize(e, f.width);
      else if (f.kind == Kind::Record) n += SizeOfFields(*f.sub, e);
      else n += ElementStoredSize(f);
    }
  }
  return n;
}

// ---- reader -------------------------------------------------------------------------

// Advances pos over one stored record; false when the input ends early or is impossible.
bool MeasureFields(const Layout& l, std::span<const uint8_t> in, std::size_t& pos) {
  // pos never passes in.size(), because each step compares the remainder before it advances; this
  // keeps the unsigned in.size() - pos from wrapping. On false pos stays where the walk stopped,
  // and Measure discards it.
  if (!l.variable) {
    if (in.size() - pos < l.storedSize) return false;
    pos += l.storedSize;
    return true;
  }
  for (const Field& f : l.fields) {
    for (uint32_t i = 0; i < f.count; ++i) {
      if (f.kind == Kind::Record) {
        if (!MeasureFields(*f.sub, in, pos)) return false;
      } else if (f.kind == Kind::VarBytes) {
        if (in.size() - pos < 2) return false;
        int16_t dims = static_cast<int16_t>(LoadLE16(in.data() + pos));
        pos += 2;
        // An empty array ends after its two bytes, with no count or lower bound, just as
        // WriteVarBytes stores it.
        if (dims == 0) continue;
        if (dims != 1 || in.size() - pos < 8) return false;
        int32_t count = static_cast<int32_t>(LoadLE32(in.data() + pos));
        pos += 8;
        // The room in memory is the limit, not only the input: a count of 4 for a room of 3 is
        // refused even when four bytes follow. ReadVarBytes copies count bytes into f.width bytes
        // and relies on this test.
        if (count < 0 || static_cast<uint32_t>(count) > f.width) return false;
        if (in.size() - pos < static_cast<std::size_t>(count)) return false;
        pos += static_cast<std::size_t>(count);
      } else {
        std::size_t n = ElementStoredSize(f);
        if (in.size() - pos < n) return false;
        pos += n;
      }
    }
  }
  return true;
}

// One walk of a record's fields serves both directions: kWrite stores the record's fields at
// p; otherwise it fills the record from p, which has been measured before. The walk advances p.
template <bool kWrite>
using RecordBytes = std::conditional_t<kWrite, const uint8_t*, uint8_t*>;
// With kWrite the record is const and the stored bytes are writable; reading swaps the two, so a
// walk that wrote to the wrong side would not compile.
template <bool kWrite>
using StoredBytes = std::conditional_t<kWrite, uint8_t*, const uint8_t*>;

// Every element of f: a value of type M in memory, stored as the little-endian bits of S.
template <bool kWrite, class M, class S>
void MoveNumbers(const Field& f, RecordBytes<kWrite> base, StoredBytes<kWrite>& p) {
  // Integers use the same unsigned type for M and S, so negative values pass as plain bits.
  // F64As32 differs: a double is narrowed to a float, and 0.1 comes back as about 0.100000001.
  // Elements lie f.stride apart in memory but are packed in the stored form, where p moves by
  // sizeof(S).
  for (uint32_t i = 0; i < f.count; ++i, p += sizeof(S)) {
    if constexpr (kWrite) {
      const S v = static_cast<S>(Load<M>(base + i * f.stride));
      if constexpr (sizeof(S) == 2) StoreLE16(p, std::bit_cast<uint16_t>(v));
      else if constexpr (sizeof(S) == 4) StoreLE32(p, std::bit_cast<uint32_t>(v));
      else StoreLE64(p, std::bit_cast<uint64_t>(v));
    } else {
      S v;
      if constexpr (sizeof(S) == 2) v = std::bit_cast<S>(LoadLE16(p));
      else if constexpr (sizeof(S) == 4) v = std::bit_cast<S>(LoadLE32(p));
      else v = std::bit_cast<S>(LoadLE64(p));
      Store<M>(base + i * f.stride, static_cast<M>(v));
    }
  }
}

// A variable byte array: its dimension count (0: empty), then its count and lower bound, then
// its elements.
void WriteVarBytes(const Field& f, const uint8_t* v, uint8_t*& p) {
  if (Load<int16_t>(v + kVarDims) != 1) {
    StoreLE16(p, 0);
    p += 2;
    return;
  }
  int32_t count = std::clamp<int32_t>(Load<int32_t>(v + kVarCount), 0, static_cast<int32_t>(f.width));
  // Dimension count at 0, count at 2, lower bound at 6, elements at 10: three elements take 13
  // bytes. ReadVarBytes steps over the leading 2 bytes first and so finds the two numbers at 0 and
  // 4.
  StoreLE16(p, 1);
  StoreLE32(p + 2, static_cast<uint32_t>(count));
  StoreLE32(p + 6, Load<uint32_t>(v + kVarLBound));
  std::memcpy(p + 10, v + kVarElements, static_cast<std::size_t>(count));
  p += 10 + static_cast<std::size_t>(count);
}

void ReadVarBytes(const Field& f, uint8_t* v, const uint8_t*& p) {
  int16_t dims = static_cast<int16_t>(LoadLE16(p));
  p += 2;
  // The whole room is cleared, and before the empty case returns. SameFields compares all f.width
  // bytes, so old elements left beyond the new count would make equal arrays differ.
  std::memset(v + kVarElements, 0, f.width);
  if (dims != 1) {
    Store<int16_t>(v + kVarDims, 0);
    Store<int32_t>(v + kVarLBound, 0);
    Store<int32_t>(v + kVarCount, 0);
    return;
  }
  uint32_t count = LoadLE32(p);
  Store<int16_t>(v + kVarDims, 1);
  Store<int32_t>(v + kVarCount, static_cast<int32_t>(count));
  Store<uint32_t>(v + kVarLBound, LoadLE32(p + 4));
  p += 8;
  // MeasureFields has already made sure that count fits both f.width and the rest of the input;
  // without that pass this copy has no limit.
  std::memcpy(v + kVarElements, p, count);
  p += count;
}

// SizeOfFields and MeasureFields take the fields in the same order and with the same sizes. A new
// Kind has to be added to them, to ElementStoredSize and to this switch together, or p drifts away
// from the room that was checked. Nested records continue at the same p, so their bytes stand
// inline.
template <bool kWrite>
void WalkFields(const Layout& l, RecordBytes<kWrite> rec, StoredBytes<kWrite>& p, int& cp) {
  for (const Field& f : l.fields) {
    const RecordBytes<kWrite> base = rec + f.offset;
    switch (f.kind) {
      case Kind::I16: MoveNumbers<kWrite, uint16_t, uint16_t>(f, base, p); break;
      case Kind::I32: MoveNumbers<kWrite, uint32_t, uint32_t>(f, base, p); break;
      case Kind::U8:
        // Bytes need no conversion and go as one block, which requires the elements of a U8 field
        // to lie next to each other.
        if constexpr (kWrite) std::memcpy(p, base, f.count);
        else std::memcpy(base, p, f.count);
        p += f.count;
        break;
      case Kind::F32: MoveNumbers<kWrite, float, float>(f, base, p); break;
      case Kind::F64: MoveNumbers<kWrite, double, double>(f, base, p); break;
      case Kind::F64As32: MoveNumbers<kWrite, double, float>(f, base, p); break;
      case Kind::Text:
        // f.width counts char16_t units in memory but bytes in the stored form. A text whose
        // characters need two bytes in the code page can therefore fill the stored field before
        // all its characters are out.
        for (uint32_t i = 0; i < f.count; ++i, p += f.width) {
          if constexpr (kWrite)
            PutText(std::u16string_view(reinterpret_cast<const char16_t*>(base + i * f.stride), f.width),
                    std::span<uint8_t>(p, f.width), cp);
          else
            GetText(std::span<const uint8_t>(p, f.width), reinterpret_cast<char16_t*>(base + i * f.stride), f.width,
                    cp);
        }
        break;
      case Kind::Record:
        for (uint32_t i = 0; i < f.count; ++i) WalkFields<kWrite>(*f.sub, base + i * f.stride, p, cp);
        break;
      case Kind::VarBytes:
        for (uint32_t i = 0; i < f.count; ++i) {
          if constexpr (kWrite) WriteVarBytes(f, base + i * f.stride, p);
          else ReadVarBytes(f, base + i * f.stride, p);
        }
        break;
      case Kind::Unused:
        // Zeros are written so that no leftover of the output buffer ends up in the stored form.
        // Reading steps over the run without looking at it, whatever it holds.
        if constexpr (kWrite) std::memset(p, 0, f.width);
        p += f.width;
        break;
    }
  }
}

// ---- field runs ---------------------------------------------------------------------

void AddRuns(const Field& f, std::vector<std::pair<uint32_t, uint32_t>>& runs) {
  // Collects the byte ranges (first to one past the last) that hold fields, for SameFields. A
  // nested record brings its own runs, moved to the element's place: a run 4..8 in the second
  // element of a field at offset 100 with stride 20 becomes 124..128. The ranges may touch or come
  // out of order here; MakeLayout sorts and joins them.
  for (uint32_t i = 0; i < f.count; ++i) {
    uint32_t base = f.offset + i * f.stride;
    switch (f.kind) {
      case Kind::Record:
        for (const auto& r : f.sub->runs) runs.emplace_back(base + r.first, base + r.second);
        break;
      case Kind::VarBytes:
        // Two runs, so that padding between the 16-bit dimension count and the lower bound is left
        // out. The second goes to the end of the room, elements beyond the count included.
        runs.emplace_back(base + kVarDims, base + kVarDims + 2);
        runs.emplace_back(base + kVarLBound, base + kVarElements + f.width);
        break;
      case Kind::Unused: break;
      default:
        runs.emplace_back(base, base + static_cast<uint32_t>(ElementMemorySize(f)));
        break;
    }
  }
}

}  // namespace

// ---- texts ----------------------------------------------------------------------------

void PutText(std::u16string_view text, std::span<uint8_t> out, int cp) {
  // Plain ASCII never asks for the code page.
  const int page = CodePage::IsAscii(text) ? cp : Resolve(cp);
  // PutFixed returns how far it filled the field, and the rest becomes spaces: "Hello" in a field
  // of 8 bytes is followed by three of them.
  for (std::size_t k = CodePage::PutFixed(text, out, page); k < out.size(); ++k) out[k] = ' ';
}

void GetText(std::span<const uint8_t> in, char16_t* dest, std::size_t n, int cp) {
  const int page = CodePage::IsAscii(in) ? cp : Resolve(cp);
  // A short input leaves spaces in the tail of dest instead of the characters that stood there. No
  // closing zero is added here, so dest is to be used with its length n and not as a C string.
  for (std::size_t k = CodePage::GetFixed(in, dest, n, page); k < n; ++k) dest[k] = u' ';
}

// ---- one element's value ----------------------------------------------------------------

namespace {
const uint8_t* ElementAt(const Field& f, const void* record, std::size_t i) {
  return static_cast<const uint8_t*>(record) + f.offset + i * f.stride;
}
uint8_t* ElementAt(const Field& f, void* record, std::size_t i) {
  return static_cast<uint8_t*>(record) + f.offset + i * f.stride;
}
// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
// Infinities and NaN give 0, because converting them to an integer is undefined.
int64_t Rounded(double v) { return std::isfinite(v) ? static_cast<int64_t>(std::nearbyint(v)) : 0; }
}  // namespace

bool IsReal(const Field& f) { return f.kind == Kind::F32 || f.kind == Kind::F64 || f.kind == Kind::F64As32; }

// I16 and I32 are read as signed, U8 as 0 to 255. Texts, records, byte arrays and unused runs give
// 0, which the caller cannot tell from a stored 0 without looking at the kind.
int64_t IntOf(const Field& f, const void* record, std::size_t i) {
  const uint8_t* p = ElementAt(f, record, i);
  switch (f.kind) {
    case Kind::I16: return Load<int16_t>(p);
    case Kind::I32: return Load<int32_t>(p);
    case Kind::U8: return *p;
    case Kind::F32: return Rounded(Load<float>(p));
    case Kind::F64:
    case Kind::F64As32: return Rounded(Load<double>(p));
    default: return 0;
  }
}

double RealOf(const Field& f, const void* record, std::size_t i) {
  const uint8_t* p = ElementAt(f, record, i);
  if (f.kind == Kind::F32) return Load<float>(p);
  if (f.kind == Kind::F64 || f.kind == Kind::F64As32) return Load<double>(p);
  return static_cast<double>(IntOf(f, record, i));
}

// The value is cut to the field's width without any report: 70000 put in an I16 becomes 70000 -
// 65536 = 4464, and 256 in a U8 becomes 0. A caller that must keep the range compares the value
// with it beforehand. Kinds that hold no number are left unchanged.
void SetInt(const Field& f, void* record, std::size_t i, int64_t v) {
  uint8_t* p = ElementAt(f, record, i);
  switch (f.kind) {
    case Kind::I16: Store<int16_t>(p, static_cast<int16_t>(v)); break;
    case Kind::I32: Store<int32_t>(p, static_cast<int32_t>(v)); break;
    case Kind::U8: *p = static_cast<uint8_t>(v); break;
    case Kind::F32: Store<float>(p, static_cast<float>(v)); break;
    case Kind::F64:
    case Kind::F64As32: Store<double>(p, static_cast<double>(v)); break;
    default: break;
  }
}

// An integer field takes the nearest whole number, so 2.7 becomes 3. NaN becomes 0 there, while a
// real field keeps it.
void SetReal(const Field& f, void* record, std::size_t i, double v) {
  uint8_t* p = ElementAt(f, record, i);
  if (f.kind == Kind::F32) Store<float>(p, static_cast<float>(v));
  else if (f.kind == Kind::F64 || f.kind == Kind::F64As32) Store<double>(p, v);
  else SetInt(f, record, i, Rounded(v));
}

// The view covers the full width, padding and zero characters included. It points into the record,
// so it is good only as long as the record is and shows later changes to it.
std::u16string_view TextOf(const Field& f, const void* record, std::size_t i) {
  return std::u16string_view(reinterpret_cast<const char16_t*>(ElementAt(f, record, i)), f.width);
}
char16_t* TextAt(const Field& f, void* record, std::size_t i) {
  return reinterpret_cast<char16_t*>(ElementAt(f, record, i));
}

// A number gets f.absent. A text gets a zero followed by spaces, so it reads as empty up to the
// zero while the tail looks like the padding GetText leaves; a width of 0 has no first character
// to set.
void SetAbsent(const Field& f, void* record, std::size_t i) {
  if (f.kind == Kind::Text) {
    char16_t* t = TextAt(f, record, i);
    if (f.width == 0) return;
    t[0] = 0;
    for (std::size_t c = 1; c < f.width; ++c) t[c] = u' ';
  } else {
    SetInt(f, record, i, f.absent);
  }
}

// ---- ranges ------------------------------------------------------------------------------

ValueRange FormRange(const Field& f) {
  // N and D of n bytes reach 2^(8n) - 1: n = 2 gives 65535 and n = 3 gives 16777215. From four
  // bytes on the range stops at 2147483647, since a set top bit would read as negative. I2
  // likewise keeps to 0..32767.
  switch (f.form) {
    case Form::U8:
    case Form::B: return {0, 0xFF};
    case Form::N:
    case Form::D:
      if (f.n >= 4) return {0, std::numeric_limits<int32_t>::max()};
      return {0, (int64_t{1} << (8 * f.n)) - 1};
    case Form::S2: return {std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()};
    case Form::I2: return {0, 0x7FFF};
    default: return {};
  }
}

// A range set in the description wins over that of the form. hi below lo stands for "none set",
// which is what StreamFieldOf writes with 0 and -1.
ValueRange RangeOf(const Field& f) {
  if (f.hi >= f.lo) return {f.lo, f.hi};
  return FormRange(f);
}

// Ranges are kept in whole units of the last decimal place, so a real is first scaled by 10 to the
// power k: 145.5 with k = 5 is 14550000. Integer fields count as they are. The result is rounded
// and not cut, because many decimals have no exact double: 0.29 * 100 comes out just below 29.
int64_t UnitsOf(const Field& f, const void* record, std::size_t i) {
  if (!IsReal(f)) return IntOf(f, record, i);
  static constexpr double kPow[] = {1.0, 10.0, 100.0, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  const double x = RealOf(f, record, i) * (f.k < std::size(kPow) ? kPow[f.k] : 0.0);
  // Beyond 64 bits (or not a number): outside every range.
  if (!(x > -9.2e18 && x < 9.2e18)) return std::numeric_limits<int64_t>::min();
  // The limits tested above lie a little inside 2^63 (about 9.223e18), so this cast is defined.
  // The test is a negated one because every comparison with NaN is false.
  return static_cast<int64_t>(std::nearbyint(x));
}

namespace {
// T and F have no case in FormRange, so fields of these forms are left out along with the kinds
// that hold no number.
bool HoldsNumbers(const Field& f) {
  return f.kind != Kind::Text && f.kind != Kind::Record && f.kind != Kind::VarBytes && f.kind != Kind::Unused &&
         f.form != Form::T && f.form != Form::F;
}
}  // namespace

// Takes the fields in the order of the list and returns the first with at least one element out of
// range, or null. The pointer leads into the caller's list and is good no longer than that. Nested
// records are not entered: a member of theirs is tested only where the list names it itself, as a
// stream does with a NestedMember entry.
const Field* FirstOutsideRange(std::span<const Field> fields, const void* record) {
  for (const Field& f : fields) {
    if (!HoldsNumbers(f)) continue;
    const ValueRange range = RangeOf(f);
    for (uint32_t i = 0; i < f.count; ++i)
      if (!range.Holds(UnitsOf(f, record, i))) return &f;
  }
  return nullptr;
}

// For a field that FirstOutsideRange has returned: the scan is repeated to find the offending
// element. The numbers are those of UnitsOf, so a real of 145.5 with k = 5 appears as 14550000. If
// no element is outside, the text gives the last one.
std::string OutsideText(const Field& f, const void* record) {
  const ValueRange range = RangeOf(f);
  int64_t v = 0;
  for (uint32_t i = 0; i < f.count; ++i)
    if (!range.Holds(v = UnitsOf(f, record, i))) break;
  return "value " + std::to_string(v) + " outside " + std::to_string(range.lo) + ".." + std::to_string(range.hi);
}

// Finds the member that starts at a byte offset, going down into nested records. In an array of
// records the offset is reduced to one element: with a field at 100, a stride of 20 and 4
// elements, offset 146 lies 46 in, which is 6 into the third element. For a plain array only the
// offset of its first element matches.
const Field* FindField(const Layout& l, uint32_t offset, Kind kind) {
  for (const Field& f : l.fields) {
    // The fields are sorted by offset, so no later one can contain this offset. The test also
    // keeps the subtraction below from wrapping.
    if (offset < f.offset) break;
    if (f.kind == Kind::Record && f.sub) {
      const uint32_t end = f.offset + f.count * f.stride;
      if (offset < end) return FindField(*f.sub, (offset - f.offset) % f.stride, kind);
    } else if (f.offset == offset && f.kind == kind) {
      return &f;
    }
  }
  return nullptr;
}

// Narrows a stream field to the range of the record's own field. Ranges compare only in the same
// units, so a different k leaves the stream field as it is, and so does an own field without a
// range. A byte form (0..255) with an own range of 0..15 gives 0..15; with 0..1000 nothing
// changes, as the form is the narrower one.
Field WithRangeOf(Field stream, const Field* own) {
  if (!own || own->hi < own->lo || own->k != stream.k) return stream;
  const ValueRange form = FormRange(stream);
  if (form.hi >= form.lo && own->lo <= form.lo && own->hi >= form.hi) return stream;
  // Both ends are cut separately: a form of 0..65535 with an own range of -128..127 gives 0..127.
  // A stream field with no range of its own or of its form takes the record's whole. The clamp
  // mark is carried over only on this path, where the own range really narrows something.
  const ValueRange was = RangeOf(stream);
  stream.lo = was.hi >= was.lo ? std::max(was.lo, own->lo) : own->lo;
  stream.hi = was.hi >= was.lo ? std::min(was.hi, own->hi) : own->hi;
  if (own->marks & kClamp) stream.marks |= kClamp;
  return stream;
}

// A description that belongs to no record: its offset is 0, so the "record" passed along with it
// is the double itself. The range ends at 0xFFFFFF units of the fifth decimal place, which is
// 167.77215. It is built once, on first use, and the reference stays good until the program ends.
const Field& AutoRepFreqField() {
  static const Field field = InPlaces(Describe<double>::Make("AutoRepFreq", 0), 5, 0, 0xFFFFFF);
  return field;
}

// ---- the data stream ------------------------------------------------------------------

FormSpec StreamFormOf(const Field& f) {
  // Derives the file form of a field from its range, as the fewest bytes that hold hi: 255 takes
  // one byte, 65535 two, 16777215 three and 99999999 four. A real takes four bytes scaled by its
  // k, however small its range. The range is thus part of the file format: widening one can change
  // the number of bytes stored, and existing files would then be read from the wrong places.
  if (f.kind == Kind::Text) return ZeroEndedText(static_cast<int>(f.width));
  if (f.hi >= f.lo && f.lo >= 0) {
    if (IsReal(f)) {
      if (f.hi <= kMostInStream) return ScaledDecimal(4, f.k);
    } else if (f.hi <= 0xFF) {
      return kU8;
    } else if (f.hi <= 0xFFFF) {
      return UnsignedLE(2);
    } else if (f.hi <= 0xFFFFFF) {
      return UnsignedLE(3);
    } else if (f.hi <= kMostInStream) {
      return UnsignedLE(4);
    }
  }
  // Without a range only a 16-bit integer has a form to fall back on, the signed two bytes. A
  // range that starts below 0 or ends above 2147483647 finds none and throws; such a field has to
  // name its form itself, as Offset_Fre_Ex with its -128 to 127 does.
  if (f.hi < f.lo && f.kind == Kind::I16) return kS2;
  throw std::logic_error(std::string("the stream form of ") + f.name + " does not follow from its description");
}

Field InStream(Field f, int since, int32_t absent) { return InStream(f, StreamFormOf(f), since, absent); }

// Describes one member of a nested record for the stream of the outer one. Range and k come from
// the nested record's own description, so both places hold to the same limits. The mark makes
// MakeLayout keep the entry out of `fields`: the nested record's field covers these bytes already,
// and a second one would store them twice and fail Validate as an overlap.
Field NestedMember(Field f, const Field& own) {
  f.lo = own.lo;
  f.hi = own.hi;
  f.k = own.k;
  f.marks |= kNestedMember;
  return f;
}

// Only marks a copy of the field; MakeLayout later recognises it by a form other than Native.
// `since` is kept in 16 bits, and `absent` is the number SetAbsent puts in.
Field InStream(Field f, FormSpec form, int since, int32_t absent) {
  f.inStream = form;
  f.since = static_cast<uint16_t>(since);
  f.absent = absent;
  return f;
}

namespace {
// The field of the stream that a record's own field marked InStream stands for: its stream
// form, and the range of its description where that is narrower than the form's.
Field StreamFieldOf(const Field& own) {
  // The copy keeps the name, offset, kind and count; form, n and k become those of the stream.
  // Marks and range are cleared first, so that WithRangeOf alone decides what of them comes back.
  // Where the stream's k differs from the record's, the range stays that of the form.
  Field f = own;
  f.form = own.inStream.form;
  f.n = own.inStream.n;
  f.k = own.inStream.k;
  f.marks = 0;
  f.lo = 0;
  f.hi = -1;
  f.inStream = {};
  return WithRangeOf(f, &own);
}
}  // namespace

// ---- descriptions ---------------------------------------------------------------------

Layout MakeLayout(const char* name, std::size_t recordSize, std::size_t recordAlign, std::vector<Field> fields) {
  Layout l;
  l.name = name;
  l.recordSize = recordSize;
  l.recordAlign = recordAlign;
  // Taken out first, because the steps below lose what it needs: the erase removes the nested
  // members and the sort gives up the listed order. The place of an InStream entry in its
  // HV_LAYOUT list is therefore its place in the stream, while Write and Read go by memory offset
  // and do not depend on the list's order.
  for (const Field& f : fields)
    if (f.inStream.form != Form::Native) l.stream.push_back(StreamFieldOf(f));
  // A nested record's member is in the stream only: the nested record's field holds its bytes.
  std::erase_if(fields, [](const Field& f) { return (f.marks & kNestedMember) != 0; });
  // A description may list its fields in the order of the data stream; every other walk
  // takes them in memory order. (An unused run keeps its place before the member at its
  // offset.)
  std::stable_sort(fields.begin(), fields.end(), [](const Field& a, const Field& b) { return a.offset < b.offset; });
  l.fields = std::move(fields);
  for (const Field& f : l.fields) {
    l.storedSize += f.count * ElementStoredSize(f);
    // One byte array at any depth makes the whole layout variable. SizeOfFields and MeasureFields
    // then go field by field, since storedSize counts each such array as empty.
    if (f.kind == Kind::VarBytes || (f.kind == Kind::Record && f.sub->variable)) l.variable = true;
    AddRuns(f, l.runs);
  }
  // Sorted by start, so that one pass can join runs that touch or overlap: 0..2, 2..4 and 8..12
  // become 0..4 and 8..12, with 4..8 left out as padding. A record without padding ends up with
  // one run over its whole size, which is the case SameFieldsArray looks for.
  std::sort(l.runs.begin(), l.runs.end());
  std::vector<std::pair<uint32_t, uint32_t>> merged;
  for (const auto& r : l.runs) {
    if (!merged.empty() && r.first <= merged.back().second)
      merged.back().second = std::max(merged.back().second, r.second);
    else
      merged.push_back(r);
  }
  l.runs = std::move(merged);
  return l;
}

// Holds a description against the real size of its record, to catch a member that was left out,
// listed twice or given a wrong offset. The fields must follow one another without overlap, and
// gaps may be no larger than alignment explains. `why` may be null; otherwise it receives the
// first trouble found, which for a nested record stands under that record's own name.
bool Validate(const Layout& l, std::string* why) {
  auto fail = [&](const std::string& text) {
    if (why) *why = std::string(l.name) + ": " + text;
    return false;
  };
  std::size_t end = 0;
  for (const Field& f : l.fields) {
    if (f.offset < end) return fail(std::string("field ") + f.name + " overlaps the one before");
    // With the previous field ending at 6, a field of alignment 4 at offset 8 leaves a gap of 2
    // and passes; at offset 12 the gap is 6, too much for padding. The overlap test has to come
    // first, because this difference is unsigned.
    if (f.offset - end >= f.align) return fail(std::string("gap before ") + f.name + " is more than padding");
    if (f.kind == Kind::Record && !Validate(*f.sub, why)) return false;
    // The last element counts with its own size and not with a full stride, so what follows it is
    // judged as a gap before the next field.
    end = f.offset + static_cast<std::size_t>(f.count - 1) * f.stride + ElementMemorySize(f);
  }
  if (end > l.recordSize) return fail("fields run past the record");
  // The tail is judged by the alignment of the whole record, since up to recordAlign - 1 bytes
  // there can be padding. A member added to the record that makes it grow, but has no field in the
  // description, is noticed here at the latest.
  if (l.recordSize - end >= l.recordAlign) return fail("the last field does not end the record");
  return true;
}

// Makes the layout of a variant of a record: the same fields, with a run of unused stored bytes
// after the field named by `after` (behind the last one when that is empty) and, when lastCount is
// not 0, fewer elements in the last field. `own` is not changed. A name that is not found throws,
// as it is a mistake in the calling code and not in the data.
Layout OtherForm(const Layout& own, const char* name, std::string_view after, uint32_t unusedBytes,
                 uint32_t lastCount) {
  const auto endOf = [](const Field& f) { return f.offset + (f.count - 1) * f.stride + ElementMemorySize(f); };
  std::vector<Field> fields = own.fields;
  std::size_t recordSize = own.recordSize;
  if (lastCount != 0 && !fields.empty()) {
    Field& last = fields.back();
    // lastCount can shorten the field but not lengthen it. The record then ends at the new end of
    // that field, rounded up to the alignment: an end of 101 with an alignment of 4 gives (101 +
    // 3) / 4 * 4 = 104.
    last.count = std::min(last.count, lastCount);
    recordSize = (endOf(last) + own.recordAlign - 1) / own.recordAlign * own.recordAlign;
  }
  auto at = fields.end();
  if (!after.empty()) {
    at = std::find_if(fields.begin(), fields.end(), [&](const Field& f) { return after == f.name; });
    if (at == fields.end()) throw std::logic_error(std::string("no field ") + std::string(after) + " in " + own.name);
    ++at;
  }
  // The run starts where the field before it ends and takes no memory, so no member moves. It is
  // inserted at its place and not appended, because the stable sort in MakeLayout keeps the given
  // order for a run and a member at the same offset.
  const std::size_t unusedAt = at == fields.begin() ? 0 : endOf(*std::prev(at));
  fields.insert(at, Unused("reserved", unusedAt, unusedBytes));
  return MakeLayout(name, recordSize, own.recordAlign, std::move(fields));
}

std::size_t SizeOf(const Layout& l, const void* record) {
  return SizeOfFields(l, static_cast<const uint8_t*>(record));
}

// Returns the number of bytes stored, or 0 when `out` is too small, and then nothing has been
// written. The size is settled before the walk because WalkFields does not look at the end of
// `out`.
std::size_t Write(const Layout& l, const void* record, std::span<uint8_t> out, int cp) {
  const auto* rec = static_cast<const uint8_t*>(record);
  std::size_t n = SizeOfFields(l, rec);
  if (out.size() < n) return 0;
  uint8_t* p = out.data();
  WalkFields<true>(l, rec, p, cp);
  return n;
}

// 0 stands for input that ends early or is impossible. Bytes behind the record are no error: the
// result tells the caller where the next record starts.
std::size_t Measure(const Layout& l, std::span<const uint8_t> in) {
  std::size_t pos = 0;
  return MeasureFields(l, in, pos) ? pos : 0;
}

// The input is measured to its end before the first byte of the record changes, so on 0 the record
// is as it was and never half filled. Padding bytes are not touched by the walk.
std::size_t Read(const Layout& l, void* record, std::span<const uint8_t> in, int cp) {
  std::size_t n = Measure(l, in);
  if (n == 0) return 0;
  const uint8_t* p = in.data();
  WalkFields<false>(l, static_cast<uint8_t*>(record), p, cp);
  return n;
}

// Sums the stored sizes of the fields in front of the named one. The name is tested before the
// kind, so a variable field still has an offset itself, but the fields behind it have none. An
// unknown name gives nullopt too, and members of nested records are not searched.
std::optional<std::size_t> StoredOffset(const Layout& l, std::string_view fieldName) {
  std::size_t at = 0;
  for (const Field& f : l.fields) {
    if (fieldName == f.name) return at;
    if (f.kind == Kind::VarBytes || (f.kind == Kind::Record && f.sub->variable)) return std::nullopt;
    at += f.count * ElementStoredSize(f);
  }
  return std::nullopt;
}

bool SameFields(const Layout& l, const void* a, const void* b) {
  const auto* x = static_cast<const uint8_t*>(a);
  const auto* y = static_cast<const uint8_t*>(b);
  for (const auto& r : l.runs)
    if (std::memcmp(x + r.first, y + r.first, r.second - r.first) != 0) return false;
  return true;
}

bool SameFieldsArray(const Layout& l, const void* a, const void* b, std::size_t n) {
  // One run over the whole record means it has no padding, so a single memcmp decides both ways.
  // For other records an unequal block proves nothing yet: the difference may lie in padding
  // alone, and the loop below then still finds the arrays equal.
  if (l.runs.size() == 1 && l.runs[0].first == 0 && l.runs[0].second == l.recordSize)
    return std::memcmp(a, b, n * l.recordSize) == 0;
  // Equal bytes are equal fields: one compare settles the usual case of arrays that agree.
  if (std::memcmp(a, b, n * l.recordSize) == 0) return true;
  const auto* x = static_cast<const uint8_t*>(a);
  const auto* y = static_cast<const uint8_t*>(b);
  for (std::size_t i = 0; i < n; ++i)
    if (!SameFields(l, x + i * l.recordSize, y + i * l.recordSize)) return false;
  return true;
}

// ---- the descriptions of the records ------------------------------------------------------

namespace {
// As the top of a range with five decimal places this is 21474.83647. It is also the highest hi
// for which StreamFormOf finds a form, so a larger value would make it throw for the fields that
// use this one.
constexpr int64_t kMost32 = std::numeric_limits<int32_t>::max();
// More than the 16777215 that three bytes hold, so a code with this range is stored in four.
constexpr int64_t kMostEightDigits = 99999999;
namespace Since = ::Mod_FileVersion::Since;
using ::Mod_FileVersion::ExOptSince;
}  // namespace

// A channel's settings as the radio packs them: most in a few bits of a shared byte, the rest
// in a byte or two; a frequency to 10 Hz in 32 bits. Listed in the order of the codeplug
// file's channel entry; the working fields and the spare room are not in the file.
HV_LAYOUT(ChannelData,
          HV_MEMBER(ID), HV_MEMBER(Valid),
          InStream(InPlaces(HV_MEMBER(RX_Fre), 5, 0, kMost32)),
          InStream(InBits(HV_MEMBER(Dup), 2)),
          InStream(InPlaces(HV_MEMBER(Offset_Fre), 5, 0, kMost32)),
          InStream(InBits(HV_MEMBER(Type), 2)),
          InStream(InBits(HV_MEMBER(Power), 2)),
          InStream(InBits(HV_MEMBER(WN), 2)),
          InStream(InBits(HV_MEMBER(Invert), 1)),
          InStream(InBits(HV_MEMBER(OVIE), 1)),
          InStream(InBits(HV_MEMBER(OacsuSet), 1)),
          InStream(InBits(HV_MEMBER(TalkAround), 1)),
          InStream(InBits(HV_MEMBER(Dec_Type), 2)),
          InStream(InBits(HV_MEMBER(Dec_CTCSS), 8)),
          InStream(InBits(HV_MEMBER(Dec_DCS), 16)),
          InStream(InBits(HV_MEMBER(Enc_Type), 2)),
          InStream(InBits(HV_MEMBER(Enc_CTCSS), 8)),
          InStream(InBits(HV_MEMBER(Enc_DCS), 16)),
          InStream(InBits(HV_MEMBER(Define_CTCSS), 16)),
          InStream(InBits(HV_MEMBER(Call_ID), 16)),   // the file keeps the two low bytes
          InStream(InBits(HV_MEMBER(Own_ID), 8)),
          InStream(InBits(HV_MEMBER(Ptt_ID), 4)),
          InStream(InBits(HV_MEMBER(RepLock), 4)),
          InStream(InBits(HV_MEMBER(SQLCON), 4)),
          InStream(InBits(HV_MEMBER(ScanList), 8)),
          InStream(InBits(HV_MEMBER(GroupID), 8)),
          InStream(InBits(HV_MEMBER(RPGA), 4)),
          InStream(InBits(HV_MEMBER(RPGRCODE_2T), 8)),
          InStream(InBits(HV_MEMBER(RPGRCODE_5T), 8)),
          InStream(InBits(HV_MEMBER(DTMFCode), 8)),
          InStream(InBits(HV_MEMBER(CC), 8)),
          InStream(InBits(HV_MEMBER(Slot), 1)),
          InStream(InBits(HV_MEMBER(TDMA), 2)),
          InStream(InBits(HV_MEMBER(TRUNK), 1)),
          InStream(InBits(HV_MEMBER(BS_Mode), 1)),
          InStream(InBits(HV_MEMBER(EMG_Key), 8)),
          InStream(InBits(HV_MEMBER(Alone), 1)),
          Spare(HV_MEMBER(Reserved_EMG_Code)),
          InStream(InBits(HV_MEMBER(EMG_Kind), 1)),
          InStream(HV_MEMBER(Name)),
          HV_MEMBER(Call_ID_Index), HV_MEMBER(GroupID_Index),
          InStream(InBits(HV_MEMBER(R2ToneDecGroup), 8)),
          InStream(InBits(HV_MEMBER(link_measure), 1)),
          InStream(InBits(HV_MEMBER(simplex), 1)),
          InStream(InBits(HV_MEMBER(AprsUpDate), 2)),
          InStream(InBits(HV_MEMBER(DigiAprsUpDate), 8)),
          InStream(InBits(HV_MEMBER(AprsUpKind), 2)),
          // the radio keeps the digital APRS channel in three bits
          InStream(InBits(HV_MEMBER(DigiAprsUpNum), 3)),
          // the radio keeps the extra offset in a signed byte
          InStream(Ranged(HV_MEMBER(Offset_Fre_Ex), -128, 127), kS2),
          InStream(InBits(HV_MEMBER(CurRoamZone), 8)),
          InStream(InBits(HV_MEMBER(Response), 1)),
          InStream(InBits(HV_MEMBER(DisturE), 8), Since::CH_Disturb),
          InStream(InBits(HV_MEMBER(DisturFreq), 8), Since::CH_Disturb),
          InStream(InBits(HV_MEMBER(closure), 1), Since::CH_Disturb),
          InStream(InBits(HV_MEMBER(dup_call), 1), Since::CH_Disturb),
          InStream(InBits(HV_MEMBER(tx_int), 2), Since::CH_Disturb),
          InStream(InBits(HV_MEMBER(roam_forbid), 1), Since::CH_roam_forbid),
          InStream(InBits(HV_MEMBER(set_tdma_item_en), 8), Since::CH_set_tdma_item_en),
          InStream(InBits(HV_MEMBER(NormalEmgCode), 8), Since::CH_Emg),
          InStream(InBits(HV_MEMBER(mul_emg), 1), Since::CH_Emg),
          InStream(InBits(HV_MEMBER(random_emg), 1), Since::CH_Emg),
          InStream(InBits(HV_MEMBER(msg_rec), 1), Since::CH_msg_rec),
          InStream(InBits(HV_MEMBER(DataAckDisable), 1), Since::CH_DataAckDisable),
          InStream(InBits(HV_MEMBER(R5ToneBot), 8), Since::CH_R5Tone),
          InStream(InBits(HV_MEMBER(R5ToneEot), 8), Since::CH_R5Tone),
          InStream(InBits(HV_MEMBER(AutoScan), 1), Since::CH_AutoScan),
          InStream(InBits(HV_MEMBER(TxTalkAliasEn), 1), Since::CH_TxTalkAliasEn),
          InStream(InBits(HV_MEMBER(ExtFlag1), 1), Since::CH_ExtFlag1),
          InStream(InBits(HV_MEMBER(ExtFlag2), 1), Since::CH_ExtFlag2_AprsReportFreq),
          InStream(InBits(HV_MEMBER(AprsReportFreq), 8), Since::CH_ExtFlag2_AprsReportFreq),
          Spare(HV_MEMBER(reserved1)))

// A radio ID of three bytes.
HV_LAYOUT(SelfCodeData,
          InStream(InBits(HV_MEMBER(Code), 24)), InStream(HV_MEMBER(Name)),
          // the other members (not in the entry's run of stream fields)
          HV_MEMBER(ID), HV_MEMBER(Valid), HV_MEMBER(CC), Spare(HV_MEMBER(Reserved_Name)))

// A zone member is a channel position of 16 bits.
HV_LAYOUT(Zone,
          InStream(HV_MEMBER(CurWorkCH), UnsignedLE(2)), InStream(HV_MEMBER(CurWorkCH_Sub), UnsignedLE(2)),
          InStream(HV_MEMBER(ZoneName)),
          // the other members (not in the entry's run of stream fields)
          HV_MEMBER(ID), HV_MEMBER(Valid), HV_MEMBER(CH_Count), InBits(HV_MEMBER(CH_Index), 16),
          Spare(HV_MEMBER(reserved1)), Spare(HV_MEMBER(reserved2)), HV_MEMBER(ZoneHide), Spare(HV_MEMBER(reserved3)))

HV_LAYOUT(ScanList,
          InStream(HV_MEMBER(Name)), InStream(HV_MEMBER(Scn_Mode), kU8), InStream(HV_MEMBER(Scn_PriorityCh), kU8),
          InStream(HV_MEMBER(Scn_PriorityCH1), UnsignedLE(2)), InStream(HV_MEMBER(Scn_PriorityCH2), UnsignedLE(2)),
          InStream(HV_MEMBER(Scn_RevertCh), kU8), InStream(HV_MEMBER(Scn_LookBackTimeA), kU8),
          InStream(HV_MEMBER(Scn_LookBackTimeB), kU8), InStream(HV_MEMBER(Scn_DropoutDelay), kU8),
          InStream(HV_MEMBER(Scn_DwellTime), kU8), InStream(HV_MEMBER(Scn_Ext1), kU8, Since::Scan_Ext),
          InStream(HV_MEMBER(Scn_Ext2), kU8, Since::Scan_Ext), InStream(HV_MEMBER(Scn_Ext3), kU8, Since::Scan_Ext),
          // the other members (not in the entry's run of stream fields)
          HV_MEMBER(ID), HV_MEMBER(Valid), Spare(HV_MEMBER(Reserved_Name)), HV_MEMBER(CH_Count),
          HV_MEMBER(Zone_Index), HV_MEMBER(CH_Index), Spare(HV_MEMBER(reserved1)))

// An address-book number counts at most 255 digits.
// The entry's name runs in the stream; its digits and their count follow in a form of their
// own (the count a byte, then exactly that many digits).
HV_LAYOUT(CommunicationUnit,
          InStream(HV_MEMBER(CBName)),
          // the other members (not in the entry's run of stream fields)
          HV_MEMBER(ID), HV_MEMBER(Valid), HV_MEMBER(CallID), InBits(HV_MEMBER(Num), 8),
          Spare(HV_MEMBER(Reserved_Name)), Spare(HV_MEMBER(reserved1)))

// A contact ID has at most eight digits (the radio's and the exports' keys hold no more).
HV_LAYOUT(Contact,
          InStream(HV_MEMBER(Call_Type), kU8), InStream(Ranged(HV_MEMBER(Code), 0, kMostEightDigits)),
          InStream(HV_MEMBER(Ring), kU8), InStream(HV_MEMBER(Name)), InStream(HV_MEMBER(City)),
          InStream(HV_MEMBER(CallSign)), InStream(HV_MEMBER(Prov)), InStream(HV_MEMBER(Country)),
          InStream(HV_MEMBER(Remarks)),
          // the other members (not in the entry's run of stream fields)
          HV_MEMBER(ID), HV_MEMBER(Valid), Spare(HV_MEMBER(Reserved_Name)), Spare(HV_MEMBER(Reserved_City)),
          Spare(HV_MEMBER(Reserved_CallSign)), Spare(HV_MEMBER(Reserved_Prov)), Spare(HV_MEMBER(Reserved_Country)),
          Spare(HV_MEMBER(Reserved_Remarks)), HV_MEMBER(MyFriend))

HV_LAYOUT(GCall_List,
          InStream(HV_MEMBER(G_Name)),
          // the other members (not in the entry's run of stream fields)
          HV_MEMBER(ID), HV_MEMBER(Valid), HV_MEMBER(G_Count), HV_MEMBER(G_Call))

HV_LAYOUT(SMSData,
          InStream(HV_MEMBER(Context)),
          // the other members (not in the entry's run of stream fields)
          HV_MEMBER(ID), HV_MEMBER(Valid), HV_MEMBER(Type), HV_MEMBER(Readed), HV_MEMBER(NextIndex),
          HV_MEMBER(NoteAdd), HV_MEMBER(Seq), HV_MEMBER(SectorNum), HV_MEMBER(Duration), HV_MEMBER(Size),
          HV_MEMBER(Attr), HV_MEMBER(Code), Spare(HV_MEMBER(reserved1)), Spare(HV_MEMBER(reserved2)))

HV_LAYOUT(Fmdata,
          InStream(HV_MEMBER(Scan), kU8), InStream(HV_MEMBER(RxFre), ScaledDecimal(2, 2)),
          // the other members (not in the entry's run of stream fields)
          HV_MEMBER(ID), HV_MEMBER(Valid), Spare(HV_MEMBER(reserved1)))

// The entry as files store it now; the oldest files keep the frequency in 10 kHz units in two
// bytes, and the names follow after all entries.
HV_LAYOUT(AMData,
          InStream(HV_MEMBER(Scan), kU8), InStream(HV_MEMBER(RxFre), ScaledDecimal(4, 5)),
          // the other members (not in the entry's run of stream fields)
          HV_MEMBER(ID), HV_MEMBER(Valid), HV_MEMBER(Name), Spare(HV_MEMBER(reserved1)))

HV_LAYOUT(EMG_Code,
          InStream(HV_MEMBER(Code_N), UnsignedLE(2)), InStream(HV_MEMBER(Code_E), UnsignedLE(2)))

HV_LAYOUT(EMG_Code32,
          InStream(HV_MEMBER(key_id), kU8), InStream(HV_MEMBER(aes_key_num), kU8),
          // the other members (not in the entry's run of stream fields)
          HV_MEMBER(EMG_Key), Spare(HV_MEMBER(reserved1)))

HV_LAYOUT(ZoneBarData,
          InStream(HV_MEMBER(BarMode), kU8), InStream(HV_MEMBER(BarZone), kU8), InStream(HV_MEMBER(BarPos), kU8),
          // the other members (not in the entry's run of stream fields)
          Spare(HV_MEMBER(reserved1)), HV_MEMBER(BarDistance), Spare(HV_MEMBER(reserved2)))

HV_LAYOUT(Wander_Channel,
          InStream(HV_MEMBER(RX_Freq), ScaledDecimal(4, 5)), InStream(HV_MEMBER(TX_Freq), ScaledDecimal(4, 5)), InStream(HV_MEMBER(CC), kU8),
          InStream(HV_MEMBER(Slot), kU8), InStream(HV_MEMBER(WCName)),
          // the other members (not in the entry's run of stream fields)
          HV_MEMBER(Valid))

HV_LAYOUT(RomaZone,
          InStream(HV_MEMBER(Name)),
          // the other members (not in the entry's run of stream fields)
          HV_MEMBER(ID), HV_MEMBER(Valid), HV_MEMBER(RomaCH_Count), HV_MEMBER(RomaCH_Index),
          Spare(HV_MEMBER(reserved1)))

HV_LAYOUT(List44Data, HV_MEMBER(ID), HV_MEMBER(Valid), HV_MEMBER(Body))

HV_LAYOUT(List52Data, HV_MEMBER(ID), HV_MEMBER(Valid), HV_MEMBER(Body))

HV_LAYOUT(List52Ext, HV_MEMBER(Value), HV_MEMBER(Bytes))

HV_LAYOUT(Option,
          InStream(HV_MEMBER(Beep), kU8), InStream(HV_MEMBER(DSP), kU8), InStream(HV_MEMBER(KeyLock), kU8),
          InStream(HV_MEMBER(AutoPowerOff), kU8), InStream(HV_MEMBER(TOT), kU8), InStream(HV_MEMBER(Language), kU8),
          InStream(HV_MEMBER(StartDspSet), kU8), InStream(HV_MEMBER(Password), kU8), InStream(HV_MEMBER(Step), kU8),
          InStream(HV_MEMBER(SQL1), kU8), InStream(HV_MEMBER(SQL2), kU8), InStream(HV_MEMBER(ScanType), kU8),
          InStream(HV_MEMBER(MicLevel), kU8), InStream(HV_MEMBER(pf), kU8), InStream(HV_MEMBER(RMV1), kU8),
          InStream(HV_MEMBER(RMV2), kU8), InStream(HV_MEMBER(STE_Type), kU8), InStream(HV_MEMBER(STE_Freq), kU8),
          InStream(HV_MEMBER(GroupTalkHold), kU8), InStream(HV_MEMBER(PersonTalkHold), kU8),
          InStream(HV_MEMBER(PreWave), kU8), InStream(HV_MEMBER(Preamble), kU8), InStream(HV_MEMBER(Work_FMCH), kU8),
          InStream(HV_MEMBER(FM_VFO), kU8), InStream(HV_MEMBER(Work_Zone1), kU8),
          InStream(HV_MEMBER(Work_Zone2), kU8), InStream(HV_MEMBER(FM_En), kU8), InStream(HV_MEMBER(Record_En), kU8),
          InStream(HV_MEMBER(MonType), kU8), InStream(HV_MEMBER(Lightness), kU8),
          InStream(HV_MEMBER(AutoBKLightTime), kU8), InStream(HV_MEMBER(Gps), kU8), InStream(HV_MEMBER(MsgRing), kU8),
          InStream(HV_MEMBER(FreqDis), kU8), InStream(HV_MEMBER(FmMon), kU8), InStream(HV_MEMBER(MainState), kU8),
          InStream(HV_MEMBER(SubMode), kU8), InStream(HV_MEMBER(TBST), kU8), InStream(HV_MEMBER(CallRing), kU8),
          InStream(HV_MEMBER(TmZone), kU8), InStream(HV_MEMBER(TalkTips), kU8), InStream(HV_MEMBER(OverVoice), kU8),
          InStream(HV_MEMBER(Start_Char)), InStream(HV_MEMBER(Password_Char)), InStream(HV_MEMBER(SqOnVoice), kU8),
          InStream(HV_MEMBER(IdleWait), kU8), InStream(HV_MEMBER(MissCallFilter), kU8),
          InStream(HV_MEMBER(Boot_Sound), kU8), InStream(HV_MEMBER(TalkOverPoint), kU8),
          InStream(HV_MEMBER(MaxVol), kU8), InStream(HV_MEMBER(DigiStunKillEn), kU8),
          InStream(HV_MEMBER(RemoteMoniEn), kU8), InStream(HV_MEMBER(GpsReplyEn), kU8),
          InStream(HV_MEMBER(Start_Char2)), InStream(HV_MEMBER(PfLongTime), kU8), InStream(HV_MEMBER(VolNoteEn), kU8),
          InStream(HV_MEMBER(AutoRepeater), kU8), InStream(HV_MEMBER(DigiMoni), kU8),
          InStream(HV_MEMBER(AnaHoldTime), kU8), InStream(HV_MEMBER(DateDisKind), kU8),
          InStream(SingleStored("VfoScanFreq0", offsetof(R, VfoScanFreq0)), ScaledDecimal(4, 5)),
          InStream(SingleStored("VfoScanFreq1", offsetof(R, VfoScanFreq1)), ScaledDecimal(4, 5)),
          InStream(SingleStored("VfoScanFreq2", offsetof(R, VfoScanFreq2)), ScaledDecimal(4, 5)),
          InStream(SingleStored("VfoScanFreq3", offsetof(R, VfoScanFreq3)), ScaledDecimal(4, 5)),
          InStream(HV_MEMBER(UhfAutoRep), kU8), InStream(HV_MEMBER(VhfAutoRep), kU8),
          InStream(HV_MEMBER(CurTalkPathHold), kU8), InStream(HV_MEMBER(PriZoneA), kU8),
          InStream(HV_MEMBER(PriZoneB), kU8), InStream(HV_MEMBER(EnSoundEffect), kU8),
          InStream(HV_MEMBER(DigiMoniCc), kU8), InStream(HV_MEMBER(DigiMoniId), kU8),
          InStream(HV_MEMBER(DigiMoniSlot), kU8), InStream(HV_MEMBER(LastCallDis), kU8),
          InStream(HV_MEMBER(GpsTextUsed), kU8), InStream(HV_MEMBER(RecordDelay), kU8),
          InStream(HV_MEMBER(CallModeDisKind), kU8), InStream(HV_MEMBER(BlueToothOn), kU8),
          InStream(HV_MEMBER(MicInBlueTooth), kU8), InStream(HV_MEMBER(SpkInBlueTooth), kU8),
          InStream(HV_MEMBER(WtRecordNote), kU8), InStream(HV_MEMBER(MeasurePeriod), kU8),
          InStream(HV_MEMBER(BhtMicGain), kU8), InStream(HV_MEMBER(BhtSpkGain), kU8),
          InStream(HV_MEMBER(ChanNumDisKind), kU8), InStream(HV_MEMBER(MenuDisWorkContact), kU8),
          InStream(HV_MEMBER(WanderPerod), kU8), InStream(HV_MEMBER(Ext_Opt1), kU8),
          InStream(HV_MEMBER(WanderEffectWait), kU8), InStream(HV_MEMBER(Ext_Opt2), kU8),
          // the other members (not in the entry's run of stream fields)
          Spare(HV_MEMBER(reserved1)), HV_MEMBER(Scan_Pri_Current), HV_MEMBER(GroupCallS_Ext),
          HV_MEMBER(Contact_Compression), HV_MEMBER(RX_Contact_Compression), HV_MEMBER(File_Optimization))

HV_LAYOUT(Optional_Ex,
          InStream(HV_MEMBER(AutoRepeaterB), kU8), InStream(HV_MEMBER(AutoRepFreq0), ScaledDecimal(4, 5)),
          InStream(HV_MEMBER(AutoRepFreq1), ScaledDecimal(4, 5)), InStream(HV_MEMBER(AutoRepFreq2), ScaledDecimal(4, 5)),
          InStream(HV_MEMBER(AutoRepFreq3), ScaledDecimal(4, 5)), InStream(HV_MEMBER(BookOwnId), kU8),
          InStream(HV_MEMBER(StartChUse), kU8), InStream(HV_MEMBER(StartZone1), kU8),
          InStream(HV_MEMBER(StartZone2), kU8), InStream(HV_MEMBER(StartCurChan1), kU8),
          InStream(HV_MEMBER(StartCurChan2), kU8), InStream(HV_MEMBER(BsModeCheck), kU8),
          InStream(HV_MEMBER(TimeBsCheck), kU8), InStream(HV_MEMBER(BsCheckTimes), kU8),
          InStream(HV_MEMBER(FixRomanStartOp), kU8), InStream(HV_MEMBER(TxDimWait), kU8),
          InStream(HV_MEMBER(DiviDisEn), kU8), InStream(HV_MEMBER(LastHeardChanSet), kU8),
          InStream(HV_MEMBER(ChanNameColour), kU8), InStream(HV_MEMBER(OutRepNote), kU8),
          InStream(HV_MEMBER(RxDimWait), kU8), InStream(HV_MEMBER(TimeRoamOn), kU8),
          InStream(HV_MEMBER(CurRoamZone), kU8),
          InStream(HV_MEMBER(OutNoteTimes), kU8, Since::OptEx_OutNoteTimes_VoxDelay),
          InStream(HV_MEMBER(TimeTotForbid), kU8, Since::OptEx_OutNoteTimes_VoxDelay),
          InStream(HV_MEMBER(VOX), kU8, Since::OptEx_OutNoteTimes_VoxDelay),
          InStream(HV_MEMBER(VoxDelay), kU8, Since::OptEx_OutNoteTimes_VoxDelay),
          InStream(HV_MEMBER(BhtHoldTime), kU8, Since::OptEx_BhtHoldTime),
          InStream(HV_MEMBER(HandSpkPath), kU8, Since::OptEx_HandSpkPath),
          InStream(HV_MEMBER(CallSignRedDis), kU8, Since::OptEx_CallSignRedDis_DisUnitSet),
          InStream(HV_MEMBER(DisUnitSet), kU8, Since::OptEx_CallSignRedDis_DisUnitSet),
          InStream(HV_MEMBER(BhtPttHold), kU8, Since::OptEx_BhtPttHold_CurWxChan),
          InStream(HV_MEMBER(PttSleepTime), kU8, Since::OptEx_BhtPttHold_CurWxChan),
          InStream(HV_MEMBER(FanCtrl), kU8, Since::OptEx_BhtPttHold_CurWxChan),
          InStream(HV_MEMBER(CurWxChan), kU8, Since::OptEx_BhtPttHold_CurWxChan),
          InStream(HV_MEMBER(GpsMode), kU8, Since::OptEx_GpsMode),
          InStream(HV_MEMBER(DialGroupHold), kU8, Since::OptEx_DialHold),
          InStream(HV_MEMBER(DialPrivateHold), kU8, Since::OptEx_DialHold),
          InStream(HV_MEMBER(KeyPushS), kU8, Since::OptEx_KeyPush),
          InStream(HV_MEMBER(KeyPushL), kU8, Since::OptEx_KeyPush),
          InStream(HV_MEMBER(ChanNameColourB), kU8, Since::OptEx_Colours),
          InStream(HV_MEMBER(WorkCharDisColour), kU8, Since::OptEx_Colours),
          InStream(HV_MEMBER(DigiEmgKind), kU8, Since::OptEx_DigiEmgKind),
          InStream(HV_MEMBER(comVersion), kU8, Since::OptEx_comVersion),
          InStream(HV_MEMBER(bkpic), kU8, Since::OptEx_bkpic),
          InStream(HV_MEMBER(TotPreEn), kU8, Since::OptEx_TotPreEn),
          InStream(HV_MEMBER(BhtHoldDelay), kU8, Since::OptEx_BhtHoldDelay),
          InStream(HV_MEMBER(SteTime), kU8, Since::OptEx_SteTime), InStream(HV_MEMBER(ExOpt01), kU8, ExOptSince(1)),
          InStream(HV_MEMBER(ExOpt02), kU8, ExOptSince(2)), InStream(HV_MEMBER(ExOpt03), kU8, ExOptSince(3)),
          InStream(HV_MEMBER(ExOpt04), kU8, ExOptSince(4)), InStream(HV_MEMBER(ExOpt05), kU8, ExOptSince(5)),
          InStream(HV_MEMBER(ExOpt06), kU8, ExOptSince(6)), InStream(HV_MEMBER(ExOpt07), kU8, ExOptSince(7)),
          InStream(HV_MEMBER(ExOpt08), kU8, ExOptSince(8)), InStream(HV_MEMBER(ExOpt09), kU8, ExOptSince(9)),
          InStream(HV_MEMBER(ExOpt10), kU8, ExOptSince(10)), InStream(HV_MEMBER(ExOpt11), kU8, ExOptSince(11)),
          InStream(HV_MEMBER(ExOpt12), kU8, ExOptSince(12)), InStream(HV_MEMBER(ExOpt13), kU8, ExOptSince(13)),
          InStream(HV_MEMBER(ExOpt14), kU8, ExOptSince(14)), InStream(HV_MEMBER(ExOpt15), kU8, ExOptSince(15)),
          InStream(HV_MEMBER(ExOpt16), kU8, ExOptSince(16)), InStream(HV_MEMBER(ExOpt17), kU8, ExOptSince(17)),
          InStream(HV_MEMBER(ExOpt18), kU8, ExOptSince(18)), InStream(HV_MEMBER(ExOpt19), kU8, ExOptSince(19)),
          InStream(HV_MEMBER(ExOpt20), kU8, ExOptSince(20)), InStream(HV_MEMBER(ExOpt21), kU8, ExOptSince(21)),
          InStream(HV_MEMBER(ExOpt22), kU8, ExOptSince(22)), InStream(HV_MEMBER(ExOpt23), kU8, ExOptSince(23)),
          InStream(HV_MEMBER(ExOpt24), kU8, ExOptSince(24)), InStream(HV_MEMBER(ExOpt25), kU8, ExOptSince(25)),
          InStream(HV_MEMBER(ExOpt26), kU8, ExOptSince(26)), InStream(HV_MEMBER(ExOpt27), kU8, ExOptSince(27)),
          InStream(HV_MEMBER(ExOpt28), kU8, ExOptSince(28)), InStream(HV_MEMBER(ExOpt29), kU8, ExOptSince(29)),
          InStream(HV_MEMBER(ExOpt30), kU8, ExOptSince(30)), InStream(HV_MEMBER(ExOpt31), kU8, ExOptSince(31)),
          InStream(HV_MEMBER(ExOpt32), kU8, ExOptSince(32)), InStream(HV_MEMBER(ExOpt33), kU8, ExOptSince(33)),
          // stored in this order
          InStream(HV_MEMBER(ExOpt36), kU8, ExOptSince(36)), InStream(HV_MEMBER(ExOpt35), kU8, ExOptSince(35)),
          InStream(HV_MEMBER(ExOpt34), kU8, ExOptSince(34)), InStream(HV_MEMBER(ExOpt37), kU8, ExOptSince(37)),
          InStream(HV_MEMBER(ExOpt38), kU8, ExOptSince(38)),
          // the other members (not in the entry's run of stream fields)
          Spare(HV_MEMBER(reserved1)))

HV_LAYOUT(ToneTip,
          InStream(HV_MEMBER(Freq), UnsignedLE(2)), InStream(HV_MEMBER(Time), UnsignedLE(2)))

HV_LAYOUT(Talk_Alias,
          InStream(HV_MEMBER(SctTxTalkAliasEn), kU8), InStream(HV_MEMBER(SctTxTalkAliasKind), kU8),
          InStream(HV_MEMBER(SctRxTalkAliasDis), kU8), InStream(HV_MEMBER(SctTalkAliasForm), kU8),
          InStream(HV_MEMBER(ExTxTalkAliasName)), InStream(HV_MEMBER(WxAlarm), kU8, Since::TalkAlias_Late),
          InStream(HV_MEMBER(RepMode), kU8, Since::TalkAlias_Late),
          InStream(HV_MEMBER(KeyVoice), kU8, Since::TalkAlias_Late),
          InStream(HV_MEMBER(SpkMode), kU8, Since::TalkAlias_Late),
          InStream(HV_MEMBER(GpsAntMode), kU8, Since::TalkAlias_Late),
          // the other members (not in the entry's run of stream fields)
          Spare(HV_MEMBER(reserved1)))

// An entry of the digital APRS list: number and call sign; the types follow after all entries.
HV_LAYOUT(DigiAprsEntry,
          InStream(HV_MEMBER(ID), kU8, Since::Aprs_DigiList),
          InStream(HV_MEMBER(CallSign), ZeroPaddedText(6), Since::Aprs_DigiList),
          // the other members (not in the entry's run of stream fields)
          HV_MEMBER(Type))

// A digital ID has at most eight digits; an altitude beyond what the radio holds becomes the
// highest it holds; the extra switches are one bit each.
HV_LAYOUT(APRS_Information, HV_MEMBER(AprsUpDate), HV_MEMBER(AprsTxFreq), HV_MEMBER(AprsTxDelay), HV_MEMBER(AprsTxCdt),
          HV_MEMBER(AprsCtc), HV_MEMBER(AprsDcs),
          HV_MEMBER(AprsTxSpace), HV_MEMBER(AprsFixTime), HV_MEMBER(AprsBeep), HV_MEMBER(FixPoinsion),
          HV_MEMBER(LatiDegree), HV_MEMBER(LatiMinInt),
          HV_MEMBER(LatiMinMark), HV_MEMBER(LatiKind), HV_MEMBER(LongtiDegree), HV_MEMBER(LongtiMinInt),
          HV_MEMBER(LongtiMinMark), HV_MEMBER(LongtiKind),
          HV_MEMBER(DestAdd), HV_MEMBER(DestId), HV_MEMBER(SourceAdd), HV_MEMBER(SourceId), HV_MEMBER(GateAdd),
          HV_MEMBER(GpsTable), HV_MEMBER(GpsIcon), HV_MEMBER(AprsTxText),
          HV_MEMBER(AprsTxPower), HV_MEMBER(AprsPrewave), HV_MEMBER(AprsUpKind), HV_MEMBER(DigiAprsUpDate),
          HV_MEMBER(DigiUpNum), HV_MEMBER(DigiUpChan),
          HV_MEMBER(DigiUpId), HV_MEMBER(DigiUpAttr), HV_MEMBER(AprsRoamSet), HV_MEMBER(DigiAprsSlot),
          HV_MEMBER(AprsBsEnWait), Ranged(HV_MEMBER(DigiUpId1), 0, kMostEightDigits),
          HV_MEMBER(DigiUpAttr1), Spare(HV_MEMBER(reserved1)), HV_MEMBER(DigiAprsList), HV_MEMBER(PathExt),
          HV_MEMBER(AprsExtSel1), Clamped(HV_MEMBER(Altitude), 0, 65535),
          InBits(HV_MEMBER(AprsExtFlag1), 1), InBits(HV_MEMBER(AprsExtFlag2), 1),
          InBits(HV_MEMBER(AprsExtFlag3), 1), InBits(HV_MEMBER(AprsExtFlag4), 1),
          InBits(HV_MEMBER(AprsExtFlag5), 1), InBits(HV_MEMBER(AprsExtFlag6), 1),
          InBits(HV_MEMBER(AprsExtFlag7), 1), InBits(HV_MEMBER(AprsExtFlag8), 1),
          InBits(HV_MEMBER(AprsExtFlag9), 1), HV_MEMBER(AprsExtSel2),
          HV_MEMBER(AltitudeUnit), HV_MEMBER(AprsExtSel3),
          HV_MEMBER(AprsExtFreq), Spare(HV_MEMBER(reserved2)))

HV_LAYOUT(Tone5Infomation2,
          InStream(HV_MEMBER(CodeType), kU8), InStream(HV_MEMBER(UncodeAck), kU8),
          InStream(HV_MEMBER(ToneCount), kU8), InStream(HV_MEMBER(Tones)), InStream(HV_MEMBER(ToneShow)),
          // the other members (not in the entry's run of stream fields)
          Spare(HV_MEMBER(reserved1)))

// An entry of the encode list. The start and end codes store the same record otherwise (the
// count as the lead of a body in another order, without type and shown text).
HV_LAYOUT(Tone5Info,
          InStream(HV_MEMBER(CodeType), kU8), InStream(HV_MEMBER(ToneSet), kU8), InStream(HV_MEMBER(ToneCount), kU8),
          InStream(HV_MEMBER(ToneLong), kU8), InStream(HV_MEMBER(Tones)), InStream(HV_MEMBER(ToneShow)),
          // the other members (not in the entry's run of stream fields)
          HV_MEMBER(ID), HV_MEMBER(Valid), Spare(HV_MEMBER(reserved1)))

// The settings' run; the two option settings that came later are stored after the encode list.
HV_LAYOUT(Tone5Data,
          InStream(HV_MEMBER(UncodeAck), kU8), InStream(HV_MEMBER(UncodeToneSet), kU8),
          InStream(HV_MEMBER(UncodeToneCount), kU8), InStream(HV_MEMBER(UncodeToneLong), kU8),
          InStream(HV_MEMBER(UncodeTones2)), InStream(HV_MEMBER(EncodeDelay), kU8),
          InStream(HV_MEMBER(EndTM), kU8), InStream(HV_MEMBER(LockOutTM), kU8),
          InStream(HV_MEMBER(UncodeResetTime), kU8), InStream(HV_MEMBER(FirstDelay), kU8),
          InStream(HV_MEMBER(Beep), kU8), InStream(HV_MEMBER(ANI_InterChar), kU8),
          InStream(HV_MEMBER(StopTimeCode), kU8), InStream(HV_MEMBER(StopTime), kU8),
          InStream(HV_MEMBER(DecodeTime), kU8), InStream(HV_MEMBER(FirstDelayAfterStop), kU8),
          // the other members (not in the entry's run of stream fields)
          HV_MEMBER(Ptt_ID), Spare(HV_MEMBER(UncodeTones_Reserved)), HV_MEMBER(UncodeOptionBits),
          Spare(HV_MEMBER(reserved1)), HV_MEMBER(UncodeOptionFlag), HV_MEMBER(InfoCode), HV_MEMBER(Tone5InfoStart),
          HV_MEMBER(Tone5InfoEnd), HV_MEMBER(Info), HV_MEMBER(CurTone5DefineTS))

// The length first, then the digits; a code set apart from the list stores its digits only
// when the length is not 0.
HV_LAYOUT(DTMFCode, InStream(HV_MEMBER(Length), kU8), InStream(HV_MEMBER(Code)))

HV_LAYOUT(DTMFData,
          InStream(HV_MEMBER(InterCode), kU8), InStream(HV_MEMBER(GroupCode), kU8),
          InStream(HV_MEMBER(UncodeAck), kU8), InStream(HV_MEMBER(DTMF_TM), kU8),
          InStream(HV_MEMBER(EncodeDelay), kU8), InStream(HV_MEMBER(DTMF_DECTM), kU8),
          InStream(HV_MEMBER(DTMFID), ZeroPaddedText(3)), InStream(HV_MEMBER(DTMF_Beep), kU8),
          InStream(HV_MEMBER(DTMF_ENDTM), kU8), InStream(HV_MEMBER(DTMF_LOCKOUTTM), kU8),
          InStream(HV_MEMBER(DTMFSpeed), kU8), InStream(HV_MEMBER(PTTID), kU8), InStream(HV_MEMBER(D_Code), kU8),
          // the other members (not in the entry's run of stream fields)
          HV_MEMBER(DTMFEncInfo), HV_MEMBER(DTMFEncStart), HV_MEMBER(DTMFEncEnd), HV_MEMBER(DTMFKill),
          HV_MEMBER(DTMFStun), Spare(HV_MEMBER(reserved1)))

HV_LAYOUT(tone2inf,
          InStream(HV_MEMBER(FirstTone), ScaledDecimal(2, 1)), InStream(HV_MEMBER(SecondTone), ScaledDecimal(2, 1)),
          InStream(HV_MEMBER(ToneShow)),
          // the other members (not in the entry's run of stream fields)
          HV_MEMBER(ID), HV_MEMBER(Valid), Spare(HV_MEMBER(reserved1)))

HV_LAYOUT(Tone2Data,
          InStream(HV_MEMBER(Tone1), kU8), InStream(HV_MEMBER(Tone2), kU8), InStream(HV_MEMBER(LongTone), kU8),
          InStream(HV_MEMBER(Interval), kU8), InStream(HV_MEMBER(ResetTime), kU8), InStream(HV_MEMBER(Beep), kU8),
          // the other members (not in the entry's run of stream fields)
          HV_MEMBER(Decode_FirstTone), HV_MEMBER(Decode_SecondTone), HV_MEMBER(Decode_ACK), HV_MEMBER(DecodeType),
          Spare(HV_MEMBER(reserved1)), HV_MEMBER(Inf))

HV_LAYOUT(Tone2_Decode,
          InStream(HV_MEMBER(FirstTone), ScaledDecimal(2, 1)), InStream(HV_MEMBER(SecondTone), ScaledDecimal(2, 1)),
          InStream(HV_MEMBER(Decode_ACK), kU8), InStream(HV_MEMBER(ToneShow)),
          // the other members (not in the entry's run of stream fields)
          HV_MEMBER(ID), HV_MEMBER(Valid), Spare(HV_MEMBER(reserved1)))

// The alarm's run ends with the call type and number of its contact (a nested contact record,
// of which the file keeps only these two).
HV_LAYOUT(alert_Information,
          InStream(HV_MEMBER(AnaKind), kU8), InStream(HV_MEMBER(ToneType), kU8), InStream(HV_MEMBER(Tone_ID), kU8),
          InStream(HV_MEMBER(Time), kU8), InStream(HV_MEMBER(Tx_Time), kU8), InStream(HV_MEMBER(Rx_Time), kU8),
          InStream(HV_MEMBER(AnaChan), UnsignedLE(2)), InStream(HV_MEMBER(Set1), kU8),
          InStream(HV_MEMBER(Cycle), kU8), InStream(HV_MEMBER(DigiKind), kU8),
          InStream(HV_MEMBER(DigiChan), UnsignedLE(2)), InStream(HV_MEMBER(Digi_Time), kU8),
          InStream(HV_MEMBER(Digi_Tx_Time), kU8), InStream(HV_MEMBER(Digi_Rx_Time), kU8),
          InStream(HV_MEMBER(Digi_Set), kU8), InStream(HV_MEMBER(Digi_Cycle), kU8),
          InStream(HV_MEMBER(AloneTime), kU8), InStream(HV_MEMBER(AloneProTime), kU8),
          InStream(HV_MEMBER(AloneAck), kU8), InStream(HV_MEMBER(DigiAlarmRevEn), kU8),
          InStream(NestedMember(HV_STORED(R, AlarmContact.Call_Type), FieldOf<&Contact::Call_Type>()), kU8),
          InStream(NestedMember(HV_STORED(R, AlarmContact.Code), FieldOf<&Contact::Code>()), UnsignedLE(4)),
          // the other members (not in the entry's run of stream fields)
          HV_MEMBER(AlarmContact), HV_MEMBER(SMS_Str), HV_MEMBER(D_Stun_Str), HV_MEMBER(D_Kill_Str),
          HV_MEMBER(D_Awake_Str))

// The kind, then the code's number only when the kind is not 0.
HV_LAYOUT(QiuckCall, InStream(HV_MEMBER(Kind), kU8), InStream(HV_MEMBER(Call_ID), UnsignedLE(2)))

HV_LAYOUT(StatusInformation,
          InStream(HV_MEMBER(Content)),
          // the other members (not in the entry's run of stream fields)
          HV_MEMBER(Valid), HV_MEMBER(ID))

HV_LAYOUT(OneKeys,
          InStream(HV_MEMBER(Kind), kU8), InStream(HV_MEMBER(MenuType), kU8), InStream(HV_MEMBER(CallAttr), kU8),
          InStream(HV_MEMBER(CallList), UnsignedLE(2)), InStream(HV_MEMBER(CallKind), kU8),
          InStream(HV_MEMBER(Content_ID), kU8),
          // the other members (not in the entry's run of stream fields)
          HV_MEMBER(Call_ID_Index), HV_MEMBER(Content_Index))

HV_LAYOUT(DataHeadRecord,
          InStream(HV_MEMBER(Model), ZeroPaddedText(8)), InStream(HV_MEMBER(Band), UnsignedLE(2)), InStream(HV_MEMBER(Version), ZeroPaddedText(4)),
          // the other members (not in the entry's run of stream fields)
          HV_MEMBER(Tone5SetData), HV_MEMBER(DTMFSetData), HV_MEMBER(Tone2SetData), HV_MEMBER(OptionData),
          HV_MEMBER(AlertData), HV_MEMBER(QuickCallList), HV_MEMBER(StatusInfoList), HV_MEMBER(OneKeyList))

std::span<const Layout* const> AllLayouts() {
  // The array is static, so the span returned stays valid until the program ends. The list is kept
  // by hand: a record given a HV_LAYOUT above but not entered here is passed over by whatever goes
  // through all layouts. Variants made with OtherForm are not in it.
  static const Layout* const all[] = {
      &LayoutOf<ChannelData>(),      &LayoutOf<SelfCodeData>(),   &LayoutOf<Zone>(),
      &LayoutOf<ScanList>(),         &LayoutOf<CommunicationUnit>(), &LayoutOf<Contact>(),
      &LayoutOf<GCall_List>(),       &LayoutOf<SMSData>(),        &LayoutOf<Fmdata>(),
      &LayoutOf<AMData>(),           &LayoutOf<EMG_Code>(),       &LayoutOf<EMG_Code32>(),
      &LayoutOf<ZoneBarData>(),      &LayoutOf<Wander_Channel>(), &LayoutOf<RomaZone>(),
      &LayoutOf<List44Data>(),       &LayoutOf<List52Data>(),     &LayoutOf<List52Ext>(),
      &LayoutOf<Option>(),           &LayoutOf<Optional_Ex>(),    &LayoutOf<ToneTip>(),
      &LayoutOf<Talk_Alias>(),       &LayoutOf<DigiAprsEntry>(),  &LayoutOf<APRS_Information>(),
      &LayoutOf<Tone5Infomation2>(), &LayoutOf<Tone5Info>(),      &LayoutOf<Tone5Data>(),
      &LayoutOf<DTMFCode>(),         &LayoutOf<DTMFData>(),       &LayoutOf<tone2inf>(),
      &LayoutOf<Tone2Data>(),        &LayoutOf<Tone2_Decode>(),   &LayoutOf<alert_Information>(),
      &LayoutOf<QiuckCall>(),        &LayoutOf<StatusInformation>(), &LayoutOf<OneKeys>(),
      &LayoutOf<DataHeadRecord>(),
  };
  return all;
}

}  // namespace StoredForm
