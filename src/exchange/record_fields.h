#pragma once
// A field of a record as the exchange formats name it: its kind (a 16-bit, 32-bit or byte
// whole number, a double or a fixed-width text), the width of a text, the element count of an
// array field, and where it lies in a record. The CSV column tables (list_columns.h) and the
// `.db3` tables (db3_tables.h) both name their fields this way, through the member pointer,
// so a search for a member finds every column that carries it; reading and writing follow
// the field's kind.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "model/conversions.h"
#include "platform/fixed_text.h"
#include "platform/member_of.h"

namespace RecordFields {

enum class Kind : uint8_t { I16, I32, U8, F64, Text };

// One value read from a record: a whole number, a double, or a cleaned text (a view into the
// record's field).
struct Value {
  Kind kind;
  int64_t i = 0;
  double d = 0;
  std::u16string_view text;
};

struct Field {
  Kind kind = Kind::I16;
  uint16_t width = 0;                                // Text: characters of the field
  uint32_t elements = 0;                             // > 0: an array field, element j is taken
  void* (*place)(void* record, std::size_t j) = nullptr;   // nullptr: no field
  // The field read as one value by its own type (the exports' hot paths); nullptr: read
  // through `place` and `kind`.
  Value (*value)(const void* record, std::size_t j) = nullptr;
  explicit operator bool() const { return place != nullptr; }
};

namespace detail {
// The kind of a field's type, and the width of a text.
template <class T>
struct KindOf {
  static_assert(std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t> || std::is_same_v<T, uint8_t> ||
                    std::is_same_v<T, double>,
                "a field is a 16-bit, 32-bit, byte, double or text field");
  static constexpr Kind kind = std::is_same_v<T, int16_t>   ? Kind::I16
                               : std::is_same_v<T, int32_t> ? Kind::I32
                               : std::is_same_v<T, uint8_t> ? Kind::U8
                                                            : Kind::F64;
  static constexpr uint16_t width = 0;
};
template <std::size_t N>
struct KindOf<FixedText<N>> {
  static constexpr Kind kind = Kind::Text;
  static constexpr uint16_t width = static_cast<uint16_t>(N);
};
template <class A>
struct ArrayOf;
template <class T, std::size_t N>
struct ArrayOf<std::array<T, N>> {
  using Element = T;
  static constexpr std::size_t size = N;
};
template <auto M>
using ClassOf = typename MemberOf<decltype(M)>::Record;
template <auto M>
using TypeOf = typename MemberOf<decltype(M)>::Type;

// A value of a field's type.
template <class T>
Value MakeValue(const T& v) {
  if constexpr (std::is_same_v<T, double>) {
    return Value{Kind::F64, 0, v, {}};
  } else if constexpr (std::is_integral_v<T>) {
    return Value{KindOf<T>::kind, static_cast<int64_t>(v), 0, {}};
  } else {
    return Value{Kind::Text, 0, 0, ModShowFreFun::RTrimNulView(v.raw())};
  }
}

template <auto M>
void* PlaceOf(void* r, std::size_t) {
  return &(static_cast<ClassOf<M>*>(r)->*M);
}
template <auto M>
void* ElementPlaceOf(void* r, std::size_t j) {
  return &(static_cast<ClassOf<M>*>(r)->*M)[j];
}
template <auto A, auto M>
void* ListMemberPlaceOf(void* r, std::size_t j) {
  return &((static_cast<ClassOf<A>*>(r)->*A)[j].*M);
}
template <auto M>
Value ValueOf(const void* r, std::size_t) {
  return MakeValue(static_cast<const ClassOf<M>*>(r)->*M);
}
template <auto M>
Value ElementValueOf(const void* r, std::size_t j) {
  return MakeValue((static_cast<const ClassOf<M>*>(r)->*M)[j]);
}
template <auto A, auto M>
Value ListMemberValueOf(const void* r, std::size_t j) {
  return MakeValue((static_cast<const ClassOf<A>*>(r)->*A)[j].*M);
}
}  // namespace detail

// The field M of a record.
template <auto M>
constexpr Field Of() {
  using T = detail::TypeOf<M>;
  return Field{detail::KindOf<T>::kind, detail::KindOf<T>::width, 0, &detail::PlaceOf<M>, &detail::ValueOf<M>};
}
// Element j of the array field M (j is given where the field is read or written).
template <auto M>
constexpr Field Element() {
  using A = detail::ArrayOf<detail::TypeOf<M>>;
  using T = typename A::Element;
  return Field{detail::KindOf<T>::kind, detail::KindOf<T>::width, static_cast<uint32_t>(A::size),
               &detail::ElementPlaceOf<M>, &detail::ElementValueOf<M>};
}
// The member M of element j of the array field A (a list of small records inside a record).
template <auto A, auto M>
constexpr Field ListMember() {
  using L = detail::ArrayOf<detail::TypeOf<A>>;
  using T = detail::TypeOf<M>;
  static_assert(std::is_same_v<typename L::Element, detail::ClassOf<M>>, "M is a member of A's elements");
  return Field{detail::KindOf<T>::kind, detail::KindOf<T>::width, static_cast<uint32_t>(L::size),
               &detail::ListMemberPlaceOf<A, M>, &detail::ListMemberValueOf<A, M>};
}

// ---- reading and writing ----------------------------------------------------------------

inline const void* PlaceIn(const Field& f, const void* record, std::size_t j) {
  return f.place(const_cast<void*>(record), j);
}

// The field as a whole number (a double is cut towards zero); 0 for a text.
inline int64_t IntOf(const Field& f, const void* record, std::size_t j = 0) {
  if (f.value && f.kind != Kind::Text && f.kind != Kind::F64) return f.value(record, j).i;
  const void* p = PlaceIn(f, record, j);
  switch (f.kind) {
    case Kind::I16: return *static_cast<const int16_t*>(p);
    case Kind::I32: return *static_cast<const int32_t*>(p);
    case Kind::U8: return *static_cast<const uint8_t*>(p);
    case Kind::F64: return static_cast<int64_t>(*static_cast<const double*>(p));
    case Kind::Text: return 0;
  }
  return 0;
}
// The field as a number; 0 for a text.
inline double RealOf(const Field& f, const void* record, std::size_t j = 0) {
  if (f.kind == Kind::F64) return *static_cast<const double*>(PlaceIn(f, record, j));
  return static_cast<double>(IntOf(f, record, j));
}
// The whole text field, as it is held (fill and end included).
inline std::u16string_view TextOf(const Field& f, const void* record, std::size_t j = 0) {
  if (f.kind != Kind::Text) return {};
  return {static_cast<const char16_t*>(PlaceIn(f, record, j)), f.width};
}
// The characters of a text field.
inline char16_t* TextPlace(const Field& f, void* record, std::size_t j = 0) {
  return static_cast<char16_t*>(f.place(record, j));
}

// The field as one value: a text cleaned of its fill.
inline Value ValueOf(const Field& f, const void* record, std::size_t j = 0) {
  if (f.value) return f.value(record, j);
  switch (f.kind) {
    case Kind::F64: return Value{Kind::F64, 0, RealOf(f, record, j), {}};
    case Kind::Text: return Value{Kind::Text, 0, 0, ModShowFreFun::RTrimNulView(TextOf(f, record, j))};
    default: return Value{f.kind, IntOf(f, record, j), 0, {}};
  }
}

// Stores a number already fitted to the field's width.
inline void PutNumber(const Field& f, void* record, std::size_t j, double v) {
  void* p = f.place(record, j);
  switch (f.kind) {
    case Kind::I16: *static_cast<int16_t*>(p) = static_cast<int16_t>(v); break;
    case Kind::I32: *static_cast<int32_t*>(p) = static_cast<int32_t>(v); break;
    case Kind::U8: *static_cast<uint8_t*>(p) = static_cast<uint8_t>(v); break;
    case Kind::F64: *static_cast<double*>(p) = v; break;
    case Kind::Text: break;
  }
}

}  // namespace RecordFields
