#pragma once
// The framing of the sections of a data stream, described once and walked by both the writer
// and the reader: list sections (a count, then each entry stored introduced by its index),
// member lists inside an entry, codes whose body follows only when their lead byte is not 0,
// and companion passes over the entries in use. The fields themselves are sequential
// descriptions (model/stored_form.h) walked by file/data_stream.h. The codeplug data image
// uses them both ways; the sibling models' files, which the program only reads, use the same
// pieces in their read-only mode (ReadOnlyList below).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "file/data_stream.h"
#include "model/chunked_list.h"
#include "model/codeplug_fwd.h"
#include "model/stored_form.h"

// The field of member m of record R in the one-byte stream form (HV_STREAM, model/stored_form.h):
// HV_STREAM_BYTE(R, m[, since[, absent]]).
#define HV_STREAM_BYTE(R, m, ...) HV_STREAM(R, m, ::StoredForm::kB __VA_OPT__(, ) __VA_ARGS__)

namespace Mod_FileVersion {

using Mod_FileVersionFun::StreamError;
using Mod_FileVersionFun::StreamReader;
using Mod_FileVersionFun::StreamWriter;

// A refusal of the data: what could not be written or read, and where.
struct ImageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

namespace Sections {

using StoredForm::Field;
using Mod_FileVersionFun::ReadFields;
using Mod_FileVersionFun::ToFileByte;
using Mod_FileVersionFun::WriteFields;

// A counted list inside an entry: the count member (16-bit), then `count` members, each made
// of element i of every field of `element` (arrays of the entry's record).
struct Members {
  uint32_t countOffset;
  std::span<const Field> element;
  const char* list;       // names the members in a refusal of the reader
  const char* overflow;   // the writer's refusal of a count beyond the arrays
};

// A list section of a data stream, described once for both directions: a count of the
// entries stored, then each entry stored introduced by its index, then the entry's head
// fields, its body (if any), its members and its tail fields. A sparse list stores only the entries that differ
// from the table's default; every other list the entries in use. Before reading, the table
// is put in its defaults, which the entries a file does not list keep.
template <class R, std::size_t Cap, class ListT = std::array<R, Cap>>
struct ListSection {
  using List = ListT;
  const char* entry;                       // names an entry in a refusal of the writer; nullptr: none
  const char* list;                        // names the list in a refusal of the reader
  List& (*of)(CodeplugData&);
  int countBytes;
  int indexBytes;
  int indexBase;                           // the index of the first entry
  bool (*stored)(const R&, std::size_t);   // whether the writer stores the entry
  void (*reset)(CodeplugData&);            // the defaults before reading; nullptr: none
  void (*mark)(R&);                        // what reading an entry sets besides its fields; nullptr: none
  std::span<const Field> head;
  const Members* members = nullptr;
  std::span<const Field> tail = {};
  // An entry body that is more than fields (written and read apart); nullptr: none.
  void (*writeBody)(Mod_FileVersionFun::StreamWriter&, const R&) = nullptr;
  void (*readBody)(Mod_FileVersionFun::StreamReader&, R&, int) = nullptr;
  // The most entries the count can hold; the writer stores the first ones and notes the cap.
  int32_t cap = 0;
  const char* capNote = nullptr;
  void (*after)(R&) = nullptr;             // a rule applied to each entry read
};

// The in-use test and the reading mark of the lists whose entries carry Valid.
template <class R>
bool InUse(const R& r, std::size_t) {
  return r.Valid > 0;
}
template <class R>
void MarkValid(R& r) {
  r.Valid = 1;
}

inline std::string Label(const char* what, long index) {
  return index >= 0 ? std::string(what) + " " + std::to_string(index) : std::string(what);
}

// Runs one part of the build, naming the record in any refusal (numbers as the grids show them).
template <class Fn>
void Guard(const char* what, long number, Fn&& fn) {
  Mod_FileVersionFun::OutOfRange::Label(what, number);
  try {
    fn();
  } catch (const StreamError& e) {
    throw ImageError(Label(what, number) + ": " + e.what());
  }
}

// A count or an index of 1 byte (a negative value 0, otherwise modulo 256) or of 2 to 4 bytes.
inline void WriteInt(StreamWriter& w, int64_t v, int bytes) {
  if (bytes == 1) w.File_Set_Byte(ToFileByte(v));
  else w.File_Set_Long(v, bytes);
}

// Reads a count and refuses one beyond the array (a sound file never has one).
inline int32_t ReadCount(StreamReader& r, int bytes, std::size_t capacity, const char* what) {
  const int32_t n = bytes == 1 ? r.File_Get_Byte() : bytes == 2 ? r.File_Get_Int(2) : r.File_Get_Long(bytes);
  if (n < 0 || static_cast<std::size_t>(n) > capacity)
    throw ImageError(std::string(what) + ": count " + std::to_string(n) + " beyond the list");
  return n;
}

// Reads an index and checks it against [low, high].
inline std::size_t ReadIndex(StreamReader& r, int bytes, long low, long high, const char* what) {
  const long v = bytes == 1 ? r.File_Get_Byte() : bytes == 2 ? r.File_Get_Int(2) : r.File_Get_Long(bytes);
  if (v < low || v > high) throw ImageError(std::string(what) + ": index " + std::to_string(v) + " beyond the list");
  return static_cast<std::size_t>(v - low);
}

// ---- the read-only mode of the sibling models' files ---------------------------------------

// A list of a file the program only reads: a count, then that many entries, each introduced
// by its slot index in the list's own numbering. The count is not held to the slots (an index
// that comes twice overwrites); every index is, a two-byte index holding 0..32,767 only.
struct ReadOnlyFraming {
  const char* list;        // names the list in a refusal
  int countBytes;          // 1 (a byte) or 2 (two bytes unsigned)
  bool wideIndex;          // the index is two bytes (0..32,767) instead of one
  int32_t first;           // the index of slot 0
  std::size_t slotCount;   // the list's slots (named so: Qt's `slots` is a macro)
};

[[noreturn]] inline void FailOutside(const char* list, long index) {
  throw StreamError(std::string(list) + ": index " + std::to_string(index) + " outside the list");
}

// Reads the count and the indices, calling entry(slot) (0-based) for each entry to read the
// rest of it. Throws for an index outside the slots.
template <class Fn>
void ReadEntries(StreamReader& r, const ReadOnlyFraming& f, Fn&& entry) {
  const int32_t n = f.countBytes == 1 ? r.File_Get_Byte() : r.File_Get_Long(f.countBytes);
  for (int32_t k = 0; k < n; ++k) {
    const long ix = f.wideIndex ? static_cast<long>(r.File_Get_StrictInt()) : static_cast<long>(r.File_Get_Byte());
    if (ix < f.first || ix - f.first >= static_cast<long>(f.slotCount)) FailOutside(f.list, ix);
    entry(static_cast<std::size_t>(ix - f.first));
  }
}

// A read-only list section: the framing (its slots are those of the list read), the reset of
// every slot before the entries, and how an entry follows its index, as in ListSection.
template <class R>
struct ReadOnlyList {
  ReadOnlyFraming frame;
  void (*reset)(R& e, std::size_t slot) = nullptr;
  bool markValid = true;   // reading an entry sets Valid := 1
  std::span<const Field> head = {};
  void (*readBody)(StreamReader& r, R& e, int v) = nullptr;
  const Members* members = nullptr;
  std::span<const Field> tail = {};
  void (*after)(R& e) = nullptr;
};

inline int16_t& CountOf(const Members& m, void* record) {
  return *reinterpret_cast<int16_t*>(static_cast<uint8_t*>(record) + m.countOffset);
}

inline void WriteMembers(StreamWriter& w, const Members& m, const void* record) {
  const int16_t count = CountOf(m, const_cast<void*>(record));
  for (const Field& f : m.element)
    if (count > static_cast<int>(f.count)) throw StreamError(m.overflow);
  w.File_Set_Byte(ToFileByte(count));
  for (int k = 0; k < count; ++k)
    for (const Field& f : m.element) {
      Field one = f;
      one.offset += static_cast<uint32_t>(k) * f.stride;
      one.count = 1;
      WriteFields(w, std::span<const Field>(&one, 1), record);
    }
}

inline void ReadMembers(StreamReader& r, const Members& m, void* record, int v) {
  const int32_t count = ReadCount(r, 1, m.element.front().count, m.list);
  CountOf(m, record) = static_cast<int16_t>(count);
  for (int32_t k = 0; k < count; ++k)
    for (const Field& f : m.element) {
      Field one = f;
      one.offset += static_cast<uint32_t>(k) * f.stride;
      one.count = 1;
      ReadFields(r, std::span<const Field>(&one, 1), record, v);
    }
}

// The fields of one entry after its index, in the order both kinds of list section describe:
// head, body, members, tail, then the rule applied to the entry read.
template <class R, class S>
void ReadEntry(StreamReader& r, R& e, const S& s, int v) {
  ReadFields(r, s.head, &e, v);
  if (s.readBody) s.readBody(r, e, v);
  if (s.members) ReadMembers(r, *s.members, &e, v);
  ReadFields(r, s.tail, &e, v);
  if (s.after) s.after(e);
}

template <class R>
void ReadList(StreamReader& r, std::span<R> entries, const ReadOnlyList<R>& s, int v) {
  if (s.reset)
    for (std::size_t i = 0; i < entries.size(); ++i) s.reset(entries[i], i);
  ReadOnlyFraming frame = s.frame;
  frame.slotCount = entries.size();
  ReadEntries(r, frame, [&](std::size_t slot) {
    R& e = entries[slot];
    if constexpr (requires { e.Valid; }) {
      if (s.markValid) e.Valid = 1;
    }
    ReadEntry(r, e, s, v);
  });
}

// The entries of one chunk of a chunked list that a section's in-use test picked, under the
// chunk's stamp when they were picked (0: nothing kept).
struct KeptPick {
  uint64_t stamp = 0;
  std::vector<uint32_t> entries;
};
// The kept picks of the sections whose in-use test is `stored` (one per chunk).
template <class R>
std::vector<KeptPick>& KeptPicks(bool (*stored)(const R&, std::size_t), std::size_t chunks) {
  static auto* kept = new std::vector<std::pair<bool (*)(const R&, std::size_t), std::vector<KeptPick>>>;
  for (auto& [test, picks] : *kept)
    if (test == stored) return picks;
  kept->emplace_back(stored, std::vector<KeptPick>(chunks));
  return kept->back().second;
}

// Entries past the list's stored end are free and never stored, so the walks stop there (for
// the database this keeps a save in proportion to the entries in use).
template <class R, std::size_t Cap, class L>
void WriteList(StreamWriter& w, CodeplugData& d, const ListSection<R, Cap, L>& s, std::vector<std::string>* warnings) {
  const auto& list = s.of(d);
  // The entries stored, found in one walk (the database's by its chunks with storage).
  std::vector<uint32_t> picked;
  if constexpr (requires { list.StampOf(0); }) {
    // What a chunk holds of the section is kept under the chunk's stamp (renewed by every
    // write to it): the walk looks again only at chunks written since (a database of some
    // 100 MB, of which a save usually finds few changes).
    std::vector<KeptPick>& kept = KeptPicks(s.stored, L::kChunkCount);
    for (std::size_t c = 0; c < L::kChunkCount; ++c) {
      const uint64_t stamp = list.StampOf(c);
      KeptPick& k = kept[c];
      if (stamp == 0) {
        if (k.stamp != 0) k = KeptPick{};
        continue;
      }
      if (k.stamp != stamp) {
        k.entries.clear();
        const std::size_t first = c * L::kChunkSize, last = std::min(first + L::kChunkSize, Cap);
        for (std::size_t i = first; i < last; ++i)
          if (s.stored(*StoredEntry(list, i), i)) k.entries.push_back(static_cast<uint32_t>(i));
        k.stamp = stamp;
      }
      picked.insert(picked.end(), k.entries.begin(), k.entries.end());
    }
  } else {
    for (std::size_t i = 0, end = StoredEnd(list); i < end; ++i)
      if (s.stored(list[i], i)) picked.push_back(static_cast<uint32_t>(i));
  }
  auto n = static_cast<int32_t>(picked.size());
  if (s.cap > 0 && n > s.cap) {
    if (warnings)
      warnings->push_back("Only the first " + std::to_string(s.cap) + " of " + std::to_string(n) + " " + s.capNote);
    n = s.cap;
  }
  WriteInt(w, n, s.countBytes);
  for (int32_t k = 0; k < n; ++k) {
    const std::size_t i = picked[static_cast<std::size_t>(k)];
    const R& e = *StoredEntry(list, i);
    auto body = [&] {
      WriteInt(w, static_cast<int64_t>(i) + s.indexBase, s.indexBytes);
      WriteFields(w, s.head, &e);
      if (s.writeBody) s.writeBody(w, e);
      if (s.members) WriteMembers(w, *s.members, &e);
      WriteFields(w, s.tail, &e);
    };
    if (s.entry) {
      Guard(s.entry, static_cast<long>(i + 1), body);
    } else {
      Mod_FileVersionFun::OutOfRange::Label(s.list, static_cast<long>(i + 1));
      body();
    }
  }
}

template <class R, std::size_t Cap, class L>
void ReadList(StreamReader& r, CodeplugData& d, const ListSection<R, Cap, L>& s, int v) {
  auto& list = s.of(d);
  if (s.reset) s.reset(d);
  const int32_t n = ReadCount(r, s.countBytes, Cap, s.list);
  for (int32_t k = 0; k < n; ++k) {
    const auto at = ReadIndex(r, s.indexBytes, s.indexBase, s.indexBase + static_cast<long>(Cap) - 1, s.list);
    Mod_FileVersionFun::OutOfRange::Label(s.entry ? s.entry : s.list, static_cast<long>(at) + 1);
    R& e = list[at];
    if (s.mark) s.mark(e);
    ReadEntry(r, e, s, v);
  }
}

// What ReadList makes of a list whose entries came by another way, without the stream: the
// entries the writer would not store take the list's defaults, those it would store the
// reader's mark and rule, and the ID the defaults give their position (no stream stores it).
// Their fields are kept as they are.
template <class R, std::size_t Cap, class L>
void SettleAsRead(CodeplugData& d, const ListSection<R, Cap, L>& s, void (*reset)(CodeplugData&)) {
  auto& list = s.of(d);
  std::vector<std::pair<std::size_t, R>> stored;
  for (std::size_t i = 0, end = StoredEnd(list); i < end; ++i)
    if (const R* e = StoredEntry(list, i); e && s.stored(*e, i)) stored.emplace_back(i, *e);
  if (reset) reset(d);
  for (auto& [i, e] : stored) {
    if constexpr (requires(R r) { r.ID; })
      if (reset) e.ID = StoredEntry(list, i)->ID;
    if (s.mark) s.mark(e);
    if (s.after) s.after(e);
    list[i] = e;
  }
}
template <class R, std::size_t Cap, class L>
void SettleAsRead(CodeplugData& d, const ListSection<R, Cap, L>& s) {
  SettleAsRead(d, s, s.reset);
}

// A code whose body follows only when its lead byte (a count or a kind) is not 0.
struct GatedCode {
  std::span<const Field> lead;   // one field
  std::span<const Field> body;
};

inline void WriteGated(StreamWriter& w, const GatedCode& g, const void* record) {
  WriteFields(w, g.lead, record);
  if (ToFileByte(StoredForm::IntOf(g.lead.front(), record)) != 0) WriteFields(w, g.body, record);
}

inline void ReadGated(StreamReader& r, const GatedCode& g, void* record, int v) {
  ReadFields(r, g.lead, record, v);
  if (StoredForm::IntOf(g.lead.front(), record) != 0) ReadFields(r, g.body, record, v);
}

// The fields of the entries in use, in a pass of their own after the list.
template <class R, std::size_t Cap>
void WriteCompanion(StreamWriter& w, const std::array<R, Cap>& list, std::span<const Field> fields) {
  for (const R& e : list)
    if (e.Valid > 0) WriteFields(w, fields, &e);
}
template <class R, std::size_t Cap>
void ReadCompanion(StreamReader& r, std::array<R, Cap>& list, std::span<const Field> fields, int v) {
  for (R& e : list)
    if (e.Valid > 0) ReadFields(r, fields, &e, v);
}

}  // namespace Sections

}  // namespace Mod_FileVersion
