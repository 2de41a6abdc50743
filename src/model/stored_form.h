#pragma once
// The sequential description of stored records: one field table per record or section, in
// stored order, that every writer and reader of the program's files walks. A table is a list
// of Field entries; each names a member of the in-memory record (its memory kind, offset,
// element count and stride) and how the member is stored.
//
// Two walkers follow the same tables:
//  - the whole-record stored form (Write/Read below), used by the files that hold records
//    whole (the default channel template, the older own file layout, the raw-record export):
//    the fields in declared order, packed without gaps, numbers little-endian in their
//    memory widths, a text of N characters as N bytes of an ANSI code page, arrays inline
//    element after element, a nested record in its own stored form at its place, and a
//    variable byte array as a 16-bit count of dimensions, then per dimension the element
//    count and the lower bound (32-bit each), then the elements (Form::Native);
//  - the data streams of the codeplug file and the sibling files (file/data_stream.h:
//    WriteFields/ReadFields), where a field carries a stream form (Form::U8 .. Form::F), the
//    first data version that stores it (`since`) and the value it takes when the file is older
//    (`absent`; texts are then empty).
//
// Each record type has one description (LayoutOf<R>()); the same description knows which
// bytes of the in-memory record hold fields (and which are alignment padding), which gives an
// exact bytewise comparison of records, and which fields are spare room the program never
// uses (kSpare), which the unsaved-change test passes over.
//
// Texts: the N characters of a field are converted to the code page and cut to N bytes at
// a whole character (blank-filled when a double-byte character had to be cut); reading
// converts N bytes back and blank-fills the field. The conversion lives in platform/codepage.h.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/records/fwd.h"
#include "platform/fixed_text.h"
#include "platform/member_of.h"

namespace StoredForm {

// The code page argument meaning "the system's ANSI code page" (Locale::SystemCodePage()),
// looked up only when a text is not plain ASCII.
inline constexpr int kSystemCodePage = -1;

// F64As32: a double in memory stored as a 4-byte single (fields the older files kept in
// single precision and the program holds exactly). Unused: `width` bytes of the stored form
// that no member holds (written as zeros, passed over when read); it takes no memory.
enum class Kind : uint8_t { I16, I32, U8, F32, F64, Text, Record, VarBytes, F64As32, Unused };

struct Layout;

// How a field is stored in a data stream. Native is the whole-record stored form; the others
// are the forms of the data streams (file/data_stream.h holds their exact rules):
//   U8  one byte, 0..255 (a fraction rounded half to even)
//   B   one byte, 0..255
//   N   an unsigned little-endian integer of n bytes (2 bytes read 0..65,535)
//   S2  a 16-bit two's complement
//   I2  two bytes unsigned, low first, holding 0..32,767 only (a set top bit is refused)
//   D   the value times 10^k, rounded half to even, in n bytes
//   T   a text of at most n bytes, ended by a zero byte when shorter
//   F   a text of exactly n bytes, zero-padded
enum class Form : uint8_t { Native, U8, B, N, S2, D, T, F, I2 };

// A stream form: the form and its bytes (N, D, T, F) and decimal places (D).
struct FormSpec {
  Form form = Form::Native;
  uint16_t n = 0;
  uint8_t k = 0;
};

// Marks of a field.
enum : uint8_t {
  kSpare = 1,   // spare room of the record: kept, stored, never compared for unsaved changes
  kClamp = 2,   // a value outside the field's range is brought to the nearer end of it, not reset
  kNestedMember = 4,  // a member of a nested record, listed for the data stream only (NestedMember)
};

// The oldest data version: a field with this `since` is in every file.
inline constexpr uint16_t kAlways = 0;

// One field of a record: a single value or a fixed-size array of values.
struct Field {
  const char* name;
  Kind kind;
  uint32_t offset;      // of the member in the in-memory record
  uint32_t count;       // elements (1 for a single value)
  uint32_t stride;      // distance between elements in memory
  uint32_t width;       // Text: characters; VarBytes: capacity in elements
  uint32_t align;       // alignment of one element in memory
  const Layout* sub;    // Record: the nested record's description
  Form form = Form::Native;
  uint16_t n = 0;       // N, D: bytes; T: maximum bytes; F: fixed bytes
  uint8_t k = 0;        // D: decimal places
  uint8_t marks = 0;    // kSpare
  uint16_t since = kAlways;  // the first data version that stores the field
  int32_t absent = 0;   // the value of a number field in a file older than `since`
  // The values the field may hold (D: in units of 10^-k), which the reader, the writer and
  // the editors share; hi < lo: whatever its stream form holds. A value outside is reset to
  // `absent` (kClamp: brought to the nearer end of the range) when read and refused when written.
  int64_t lo = 0;
  int64_t hi = -1;
  // A record's own field that the codeplug file's data stream holds: its form there (Native:
  // the stream does not hold it). `since` and `absent` above are then its version gate.
  FormSpec inStream{};
};

// Stream forms, for building tables: Stream(field, form[, since[, absent]]).
inline constexpr FormSpec kU8{Form::U8, 1, 0};
inline constexpr FormSpec kB{Form::B, 1, 0};
inline constexpr FormSpec kS2{Form::S2, 2, 0};
inline constexpr FormSpec kI2{Form::I2, 2, 0};
// An unsigned little-endian integer of n bytes (Form::N).
constexpr FormSpec UnsignedLE(int n) { return {Form::N, static_cast<uint16_t>(n), 0}; }
// A real times 10^k in n bytes (Form::D).
constexpr FormSpec ScaledDecimal(int n, int k) {
  return {Form::D, static_cast<uint16_t>(n), static_cast<uint8_t>(k)};
}
// A text of at most m bytes, ended by a zero byte when shorter (Form::T).
constexpr FormSpec ZeroEndedText(int m) { return {Form::T, static_cast<uint16_t>(m), 0}; }
// A text of exactly n bytes, zero-padded (Form::F).
constexpr FormSpec ZeroPaddedText(int n) { return {Form::F, static_cast<uint16_t>(n), 0}; }

inline Field Stream(Field f, FormSpec s, int since = kAlways, int32_t absent = 0) {
  f.form = s.form;
  f.n = s.n;
  f.k = s.k;
  f.since = static_cast<uint16_t>(since);
  f.absent = absent;
  return f;
}
inline Field Ranged(Field f, int64_t lo, int64_t hi) {
  f.lo = lo;
  f.hi = hi;
  return f;
}
// A ranged field whose out-of-range values are brought into the range rather than reset: a
// measure where the nearest value the radio holds serves better than none.
inline Field Clamped(Field f, int64_t lo, int64_t hi) {
  f = Ranged(f, lo, hi);
  f.marks |= kClamp;
  return f;
}
inline Field Spare(Field f) {
  f.marks |= kSpare;
  return f;
}
// A whole number the record keeps in `bits` bits: 0 .. 2^bits - 1. The radio packs such
// settings next to each other, so a wider value would land in its neighbour's bits.
inline Field InBits(Field f, int bits) { return Ranged(f, 0, (int64_t{1} << bits) - 1); }
// A real the record keeps to `places` decimal places, its range in units of 10^-places.
inline Field InPlaces(Field f, int places, int64_t lo, int64_t hi) {
  f.k = static_cast<uint8_t>(places);
  return Ranged(f, lo, hi);
}

// ---- the codeplug file's data stream -------------------------------------------------------
//
// A record whose fields the codeplug file's data stream holds one after the other says so in
// its own description: each such field is wrapped in InStream, and the description lists
// them in the order of the stream (the memory order comes from the members' offsets). The
// file's reader and writer walk Layout::stream.
//
// The stream form follows from the field's description: a text its characters in as many
// bytes (ZeroEndedText), a real kept to k places ScaledDecimal(4, k), a whole number with a
// range in the fewest bytes that hold it (U8 up to 8 bits, then UnsignedLE(2), (3) or (4)), a
// 16-bit number without a range S2.
// A field the stream holds otherwise names its form.
//
// `since`: the first data version that stores the field (model/data_versions.h); a file older
// than that leaves it `absent` (texts empty).
FormSpec StreamFormOf(const Field& f);
Field InStream(Field f, int since = kAlways, int32_t absent = 0);
Field InStream(Field f, FormSpec form, int since = kAlways, int32_t absent = 0);
// A member of a nested record that the stream holds in the run of the outer record (f, from
// HV_STORED), with the range of the nested record's own field `own`. It takes its place in
// the stream only: the nested record's field covers its bytes in every other walk.
Field NestedMember(Field f, const Field& own);

// ---- ranges ------------------------------------------------------------------------------
//
// A number field holds the values of its range (lo/hi), or else what its stream form holds
// once in memory: U8 and B 0..255, N of n bytes 0 .. 2^(8n)-1 (4 bytes: up to 2^31-1, as a
// set top bit reads negative), D the same in units of 10^-k, S2 -32,768..32,767, I2
// 0..32,767. Texts, and a number of a record's own description without a range, take any
// value. The file, the radio encoders and the editors hold a value to the one range its
// record's description gives.
struct ValueRange {
  int64_t lo = 0;
  int64_t hi = -1;
  bool Holds(int64_t v) const { return hi < lo || (v >= lo && v <= hi); }
};
// What the field's stream form holds, whatever range the field has.
ValueRange FormRange(const Field& f);
ValueRange RangeOf(const Field& f);
// Element i of a number field in the units of its range (a real times 10^k, rounded half to
// even; beyond 64 bits or not a number: the lowest value, outside every range).
int64_t UnitsOf(const Field& f, const void* record, std::size_t i = 0);
// The first number field of the table with an element outside its range in the record, or
// nullptr.
const Field* FirstOutsideRange(std::span<const Field> fields, const void* record);
// "value V outside lo..hi" for the first element of the field outside its range.
std::string OutsideText(const Field& f, const void* record);

// The description of one record type.
struct Layout {
  const char* name = "";
  std::size_t recordSize = 0;    // sizeof the in-memory record
  std::size_t recordAlign = 1;
  std::vector<Field> fields;
  std::size_t storedSize = 0;    // stored bytes (variable arrays counted empty)
  bool variable = false;         // holds a variable byte array
  // In-memory byte ranges [first, second) that hold field data, sorted and merged.
  std::vector<std::pair<uint32_t, uint32_t>> runs;
  // The fields the codeplug file's data stream holds (InStream), in the stream's order, each
  // in its stream form with its version gate and the range its description gives it.
  std::vector<Field> stream;
};

// The description of record type R (specialised for every record of model/records.h).
template <class R>
const Layout& LayoutOf();

template <> const Layout& LayoutOf<ChannelData>();
template <> const Layout& LayoutOf<SelfCodeData>();
template <> const Layout& LayoutOf<Zone>();
template <> const Layout& LayoutOf<ScanList>();
template <> const Layout& LayoutOf<CommunicationUnit>();
template <> const Layout& LayoutOf<Contact>();
template <> const Layout& LayoutOf<GCall_List>();
template <> const Layout& LayoutOf<SMSData>();
template <> const Layout& LayoutOf<Fmdata>();
template <> const Layout& LayoutOf<AMData>();
template <> const Layout& LayoutOf<EMG_Code>();
template <> const Layout& LayoutOf<EMG_Code32>();
template <> const Layout& LayoutOf<ZoneBarData>();
template <> const Layout& LayoutOf<Wander_Channel>();
template <> const Layout& LayoutOf<RomaZone>();
template <> const Layout& LayoutOf<List44Data>();
template <> const Layout& LayoutOf<List52Data>();
template <> const Layout& LayoutOf<List52Ext>();
template <> const Layout& LayoutOf<Option>();
template <> const Layout& LayoutOf<Optional_Ex>();
template <> const Layout& LayoutOf<ToneTip>();
template <> const Layout& LayoutOf<Talk_Alias>();
template <> const Layout& LayoutOf<DigiAprsEntry>();
template <> const Layout& LayoutOf<APRS_Information>();
template <> const Layout& LayoutOf<Tone5Infomation2>();
template <> const Layout& LayoutOf<Tone5Info>();
template <> const Layout& LayoutOf<Tone5Data>();
template <> const Layout& LayoutOf<DTMFCode>();
template <> const Layout& LayoutOf<DTMFData>();
template <> const Layout& LayoutOf<tone2inf>();
template <> const Layout& LayoutOf<Tone2Data>();
template <> const Layout& LayoutOf<Tone2_Decode>();
template <> const Layout& LayoutOf<alert_Information>();
template <> const Layout& LayoutOf<QiuckCall>();
template <> const Layout& LayoutOf<StatusInformation>();
template <> const Layout& LayoutOf<OneKeys>();
template <> const Layout& LayoutOf<DataHeadRecord>();

// Every description, for checks that walk them all.
std::span<const Layout* const> AllLayouts();

// ---- building descriptions -----------------------------------------------------------

// Describe<T>::Make(name, offset) gives the field of a member of type T.
template <class T>
struct Describe {  // a nested record
  static Field Make(const char* n, std::size_t off) {
    return {n, Kind::Record, static_cast<uint32_t>(off), 1, sizeof(T), 0, alignof(T), &LayoutOf<T>()};
  }
};
#define HV_STORED_SCALAR(T, K)                                                                \
  template <>                                                                                \
  struct Describe<T> {                                                                       \
    static Field Make(const char* n, std::size_t off) {                                      \
      return {n, K, static_cast<uint32_t>(off), 1, sizeof(T), 0, alignof(T), nullptr};       \
    }                                                                                        \
  }
HV_STORED_SCALAR(int16_t, Kind::I16);
HV_STORED_SCALAR(int32_t, Kind::I32);
HV_STORED_SCALAR(uint8_t, Kind::U8);
HV_STORED_SCALAR(float, Kind::F32);
HV_STORED_SCALAR(double, Kind::F64);
#undef HV_STORED_SCALAR
template <std::size_t N>
struct Describe<FixedText<N>> {
  static Field Make(const char* n, std::size_t off) {
    return {n, Kind::Text, static_cast<uint32_t>(off), 1, sizeof(FixedText<N>), N, alignof(FixedText<N>), nullptr};
  }
};
template <std::size_t N>
struct Describe<VarByteArray<N>> {
  static Field Make(const char* n, std::size_t off) {
    return {n, Kind::VarBytes, static_cast<uint32_t>(off), 1, sizeof(VarByteArray<N>), N,
            alignof(VarByteArray<N>), nullptr};
  }
};
template <class T, std::size_t N>
struct Describe<std::array<T, N>> {
  static Field Make(const char* n, std::size_t off) {
    Field f = Describe<T>::Make(n, off);
    f.count = N;
    f.stride = sizeof(T);
    return f;
  }
};

// The field of a double member that the stored form keeps in single precision.
inline Field SingleStored(const char* n, std::size_t off) {
  return {n, Kind::F64As32, static_cast<uint32_t>(off), 1, sizeof(double), 0, alignof(double), nullptr};
}

// `bytes` bytes of the stored form that no member holds, at memory offset `at` (the end of
// the member before them).
inline Field Unused(const char* n, std::size_t at, uint32_t bytes) {
  return {n, Kind::Unused, static_cast<uint32_t>(at), 1, 0, bytes, 1, nullptr};
}

// The field of member m of record R (nested members and array elements allowed):
// HV_STORED(R, m), or with a stream form HV_STREAM(R, m, form[, since[, absent]]).
#define HV_STORED(R, m) \
  ::StoredForm::Describe<std::remove_cvref_t<decltype(std::declval<R&>().m)>>::Make(#m, offsetof(R, m))
#define HV_STREAM(R, m, ...) ::StoredForm::Stream(HV_STORED(R, m), __VA_ARGS__)

// The same field of each element of an array of records: `count` elements `stride` apart.
inline Field Each(Field f, uint32_t count, std::size_t stride) {
  f.count = count;
  f.stride = static_cast<uint32_t>(stride);
  return f;
}

// ---- one element's value (the typed accessors of the walkers) ----------------------------

// The value of element i of a number field as an integer (floating point rounded half to
// even; not finite: 0), as a real, and stores of both (integers narrowed to the member).
int64_t IntOf(const Field& f, const void* record, std::size_t i = 0);
double RealOf(const Field& f, const void* record, std::size_t i = 0);
void SetInt(const Field& f, void* record, std::size_t i, int64_t v);
void SetReal(const Field& f, void* record, std::size_t i, double v);
// Element i of a text field.
std::u16string_view TextOf(const Field& f, const void* record, std::size_t i = 0);
char16_t* TextAt(const Field& f, void* record, std::size_t i = 0);
// Element i as a file older than the field leaves it: `absent`, or an empty text (a zero
// character, then blanks).
void SetAbsent(const Field& f, void* record, std::size_t i);
bool IsReal(const Field& f);

// Completes a description: the fields in memory order, stored size, variable flag, in-memory
// runs, and the fields of the data stream in the order given.
Layout MakeLayout(const char* name, std::size_t recordSize, std::size_t recordAlign, std::vector<Field> fields);

// The description of a record type, written inside namespace StoredForm:
// HV_LAYOUT(Type, fields...) defines LayoutOf<Type>(), where HV_MEMBER(m) is the field of
// member m of the record.
#define HV_MEMBER(m) ::StoredForm::Describe<decltype(R::m)>::Make(#m, offsetof(R, m))
#define HV_LAYOUT(Type, ...)                                                                \
  template <>                                                                              \
  const Layout& LayoutOf<Type>() {                                                         \
    using R = Type;                                                                        \
    static const Layout layout = MakeLayout(#Type, sizeof(R), alignof(R), {__VA_ARGS__}); \
    return layout;                                                                         \
  }

// Another stored form of the record that `own` describes, for files that store it otherwise:
// `unusedBytes` bytes that no member holds after field `after` (empty: after the last field)
// and, when `lastCount` is not 0, only the first `lastCount` elements of the last field (the
// description then covers the record up to there, and a read leaves the rest as it was).
Layout OtherForm(const Layout& own, const char* name, std::string_view after, uint32_t unusedBytes,
                 uint32_t lastCount = 0);

// The field of a description (nested records and arrays of records looked into) that holds
// the member at `offset` of the record, of the given kind; nullptr when none does.
const Field* FindField(const Layout& layout, uint32_t offset, Kind kind);

// The description of the member M (&Record::member) of a described record.
template <auto M>
const Field& FieldOf() {
  using R = typename MemberOf<decltype(M)>::Record;
  static const Field& field = []() -> const Field& {
    static const R probe{};
    const auto offset = static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(&(probe.*M)) -
                                              reinterpret_cast<const uint8_t*>(&probe));
    const Kind kind = Describe<typename MemberOf<decltype(M)>::Type>::Make("", 0).kind;
    const Field* f = FindField(LayoutOf<R>(), offset, kind);
    if (!f) throw std::logic_error("a member its record's description leaves out");
    return *f;
  }();
  return field;
}

// A field of a data stream with the range the record's own description gives it (`own`,
// the record's field of that member), where that range is narrower than what the stream
// form holds; a range no narrower is the form's own and leaves the field as it is.
Field WithRangeOf(Field stream, const Field* own);
// A table of a data stream over record R, each field with its range from R's description.
template <class R, std::size_t N>
std::array<Field, N> Described(const Field (&fields)[N]) {
  std::array<Field, N> out{};
  for (std::size_t i = 0; i < N; ++i)
    out[i] = WithRangeOf(fields[i], FindField(LayoutOf<R>(), fields[i].offset, fields[i].kind));
  return out;
}

// One auto-repeater offset: a double in MHz, to 10 Hz, in 24 bits (the codeplug holds the
// offsets as a plain array of doubles, without a record of their own).
const Field& AutoRepFreqField();

// Checks that a description fits its record: fields in ascending, non-overlapping order,
// every gap between them no larger than alignment padding. False with a reason otherwise.
bool Validate(const Layout& layout, std::string* why = nullptr);

// ---- the stored form -----------------------------------------------------------------

// Stored bytes of one record (the fixed size unless the record holds a variable array).
std::size_t SizeOf(const Layout& layout, const void* record);

// Writes the record's stored form at the start of out. Returns the bytes written, or 0
// (nothing written) when out is too small.
std::size_t Write(const Layout& layout, const void* record, std::span<uint8_t> out, int cp = kSystemCodePage);

// Bytes that one stored record at the start of in takes, or 0 when in is too short or
// holds an impossible variable array (dimensions other than 0 or 1, a count beyond the room).
std::size_t Measure(const Layout& layout, std::span<const uint8_t> in);

// Reads one stored record from the start of in. Returns the bytes consumed, or 0 (record
// left untouched) when Measure finds the input short or impossible.
std::size_t Read(const Layout& layout, void* record, std::span<const uint8_t> in, int cp = kSystemCodePage);

// Offset of a top-level field within the stored form (fixed-size layouts and fields before
// any variable array); nullopt for an unknown name.
std::optional<std::size_t> StoredOffset(const Layout& layout, std::string_view fieldName);

// True when every field byte of the two records is equal (padding ignored; doubles compared
// bit for bit).
bool SameFields(const Layout& layout, const void* a, const void* b);
// The same over n consecutive records.
bool SameFieldsArray(const Layout& layout, const void* a, const void* b, std::size_t n);

// Text conversion of one field, for callers that build stored forms of their own: writes
// exactly out.size() bytes; reads in.size() bytes into n characters (blank-filled).
void PutText(std::u16string_view text, std::span<uint8_t> out, int cp = kSystemCodePage);
void GetText(std::span<const uint8_t> in, char16_t* dest, std::size_t n, int cp = kSystemCodePage);

// ---- typed shorthands ----------------------------------------------------------------

template <class R>
std::size_t StoredSize() {
  return LayoutOf<R>().storedSize;
}
template <class R>
std::size_t Write(const R& record, std::span<uint8_t> out, int cp = kSystemCodePage) {
  return Write(LayoutOf<R>(), &record, out, cp);
}
template <class R>
std::size_t Read(R& record, std::span<const uint8_t> in, int cp = kSystemCodePage) {
  return Read(LayoutOf<R>(), &record, in, cp);
}
// Appends the record's stored form to a byte buffer.
template <class R>
void Append(std::vector<uint8_t>& out, const R& record, int cp = kSystemCodePage) {
  const Layout& l = LayoutOf<R>();
  std::size_t at = out.size();
  out.resize(at + SizeOf(l, &record));
  Write(l, &record, std::span<uint8_t>(out.data() + at, out.size() - at), cp);
}
template <class R>
std::vector<uint8_t> ToBytes(const R& record, int cp = kSystemCodePage) {
  std::vector<uint8_t> out;
  Append(out, record, cp);
  return out;
}
template <class R>
bool SameFields(const R& a, const R& b) {
  return SameFields(LayoutOf<R>(), &a, &b);
}
template <class R, std::size_t N>
bool SameFields(const std::array<R, N>& a, const std::array<R, N>& b) {
  return SameFieldsArray(LayoutOf<R>(), a.data(), b.data(), N);
}

}  // namespace StoredForm
