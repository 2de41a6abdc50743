#pragma once
// Most lists of the radio image have one shape: entry i of a record array lies at entry i of
// one memory area, and its fields are the rows of one table. A list either has an in-use
// bitmap (bit i: entry i in use; only the entries in use are written and read, and each one
// written marks its entry and the bitmap) or has none (every entry is written and read, and
// the whole area is marked). A codec describes its list once and the walks here encode and
// decode it with the rows of one entry; what is the codec's own (tidying a record, a rule
// across fields, a default name) comes in through the description's hooks, and its failure
// texts through the encoder and decoder that it hands the list to.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

#include "image/image_fields.h"
#include "image/memory_map.h"

namespace ModComm::EntryLists {

template <class R>
struct List {
  const char* name;                                    // a refusal names entry i "<name> <i + 1>"
  MemoryMap::Area area;                                // entry i at area.Entry(i)
  MemoryMap::Area useBits{};                           // the in-use bitmap; address 0: none
  const int16_t* marks = nullptr;                      // the factory export's switch; nullptr: marks always
  const char* field = nullptr;                         // what a refusal names when no row is known
  // Before the in-use test of an entry (a recount that may take it out of use).
  void (*prepare)(R&) = nullptr;
  // Before an entry is written, inside its place: tidies the live record or refuses it.
  void (*check)(R&) = nullptr;
  // After entry i was read, whether in use or not.
  void (*read)(R&, int i) = nullptr;
};

// The stored description of a record, for naming the field of a refusal (none for a bare
// value).
template <class R>
const StoredForm::Layout* DescriptionOf() {
  if constexpr (std::is_class_v<R>) return &StoredForm::LayoutOf<R>();
  else return nullptr;
}

// Whether entry r is written and read: always without a bitmap, else when it is in use.
template <class R>
bool InUse(const List<R>& l, const R& r) {
  if constexpr (requires { r.Valid; }) return l.useBits.address == 0 || r.Valid > 0;
  else return true;
}

// The fields of one entry (taken as they are given: the record type comes from the list).
template <class R>
using Rows = std::type_identity_t<std::span<const ImageFields::BasicField<R>>>;

// Writes the entries (see above); throws at the first refusal, the entries before it written.
template <class R, std::size_t N>
void EncodeEntries(const List<R>& l, Rows<R> rows, std::array<R, N>& records) {
  const bool marks = !l.marks || PartEnabled(*l.marks);
  const bool bitmap = l.useBits.address != 0;
  for (uint32_t i = 0; i < N; ++i) {
    R& r = records[i];
    if (l.prepare) l.prepare(r);
    if (!InUse(l, r)) continue;
    Codec::EncodePlace place(l.name, static_cast<long>(i + 1), &r, DescriptionOf<R>(), l.field);
    if (l.check) l.check(r);
    const uint32_t at = l.area.Entry(i);
    if (bitmap) Codec::OrBit(l.useBits.address, i);
    ImageFields::Encode(rows, r, at);
    if (bitmap) Codec::Mark(marks, at, l.area.entrySize);
  }
  if (bitmap) Codec::Mark(marks, l.useBits.address, l.useBits.size);
  else Codec::Mark(marks, l.area.address, l.area.size);
}

// Reads the entries into the records; with a bitmap each one's Valid is its bit and only
// those in use are read. An entry is read into a copy, so one that fails keeps its fields;
// `i` follows the entry being read.
template <class R, std::size_t N>
void DecodeEntries(const List<R>& l, Rows<R> rows, std::array<R, N>& records, int& i) {
  for (i = 0; i < static_cast<int>(N); ++i) {
    const auto k = static_cast<uint32_t>(i);
    R r = records[k];
    if constexpr (requires { r.Valid; })
      if (l.useBits.address != 0) r.Valid = Codec::BitOf(l.useBits.address, k) ? 1 : 0;
    if (InUse(l, r)) ImageFields::Decode(rows, r, l.area.Entry(k));
    if (l.read) l.read(r, i);
    records[k] = r;
  }
}

// The whole encoder and decoder of a list that is nothing but its entries, failing with the
// codec's texts.
template <class R, std::size_t N>
CodecResult Encode(const List<R>& l, Rows<R> rows, std::array<R, N>& records, const char* errorText) {
  return Codec::EncodeTrapped(errorText, [&] { EncodeEntries(l, rows, records); });
}
template <class R, std::size_t N>
CodecResult Decode(const List<R>& l, Rows<R> rows, std::array<R, N>& records, CodecResult sofar,
                   std::string (*errorText)(int i)) {
  return Codec::DecodeEntriesTrapped(std::move(sofar), errorText, [&](int& i) { DecodeEntries(l, rows, records, i); });
}

}  // namespace ModComm::EntryLists
