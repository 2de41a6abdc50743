/*
 * Turns raw records into tree nodes, guided by field descriptions that give each field's name,
 * kind, offset, stride and count. AppendFieldNodes walks the descriptions and AddElement converts
 * one value to text; a nested record sends control back to AppendFieldNodes for its own fields.
 * The record and member functions build on the same two steps. The record memory must match the
 * descriptions, since nothing here checks offsets against its size.
 */
#include "import/record_nodes.h"

#include <charconv>
#include <cstring>
#include <string>

#include "import/standard_tree.h"
#include "model/conversions.h"
#include "platform/numfmt_forms.h"

namespace Mod_Data_Standard {

namespace {

using StoredForm::Field;
using StoredForm::Kind;

template <class T>
T Load(const uint8_t* p) {
  // Copying the bytes avoids reading through a cast pointer, which would break the aliasing and
  // alignment rules of the language.
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

int32_t AddWhole(std::string_view name, long long v, int32_t parent) {
  // The longest 64-bit value has 19 digits and a sign, 20 characters in all, so the conversion
  // cannot run out of room. to_chars writes no closing NUL, so the length comes from r.ptr.
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return AddNode(name, std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)), "Child", parent);
}

int32_t AddReal(std::string_view name, double v, int digits, int32_t parent) {
  char buf[32];
  const std::size_t n = NumFmt::FormatGeneral(v, digits, buf);
  return AddNode(name, std::string_view(buf, n), "Child", parent);
}

// One element of a field as a node under parent.
int32_t AddElement(std::string_view name, const Field& f, const uint8_t* p, int32_t parent) {
  switch (f.kind) {
    case Kind::U8: return AddWhole(name, *p, parent);
    case Kind::I16: return AddWhole(name, Load<int16_t>(p), parent);
    case Kind::I32: return AddWhole(name, Load<int32_t>(p), parent);
    // Values held as float, or marked F64As32, get 7 significant digits; more would show the
    // rounding noise of single precision. Only F64 gets 15.
    case Kind::F32: return AddReal(name, Load<float>(p), 7, parent);
    case Kind::F64As32: return AddReal(name, Load<double>(p), 7, parent);
    case Kind::F64: return AddReal(name, Load<double>(p), 15, parent);
    case Kind::Text: {
      // The width counts char16_t units, not bytes. The view is bounded by it, so a text filling
      // its whole field needs no terminator.
      std::u16string_view text(reinterpret_cast<const char16_t*>(p), f.width);
      return AddNode(name, ModShowFreFun::RTrimNulView(text), "Child", parent);
    }
    case Kind::Record: {
      // The group node has no text of its own; the nested fields become its children, with offsets
      // counted from p.
      const int32_t group = AddNode(name, std::string_view(), "Child", parent);
      AppendFieldNodes(group, p, f.sub->fields);
      return group;
    }
    // These kinds add no node, and -1 tells the callers to keep the last node they had.
    case Kind::VarBytes:
    case Kind::Unused: return -1;
  }
  return -1;
}

}  // namespace

// Returns the last node added directly under parent, or -1 when there was none; for a nested
// record that is its group node, not a child of it.
int32_t AppendFieldNodes(int32_t parent, const void* record, std::span<const Field> fields) {
  const auto* base = static_cast<const uint8_t*>(record);
  int32_t last = -1;
  std::string indexed;
  for (const Field& f : fields) {
    // A single field keeps its plain name, while an array gets an index from 0: "Key" with a count
    // of 3 gives Key0, Key1 and Key2. A count of 0 adds nothing.
    if (f.count == 1) {
      const int32_t n = AddElement(f.name, f, base + f.offset, parent);
      if (n >= 0) last = n;
      continue;
    }
    for (uint32_t i = 0; i < f.count; ++i) {
      indexed.assign(f.name);
      indexed += std::to_string(i);
      const int32_t n = AddElement(indexed, f, base + f.offset + static_cast<std::size_t>(i) * f.stride, parent);
      if (n >= 0) last = n;
    }
  }
  return last;
}

// The record's own node carries the index as its text, and that node is returned even when no
// field adds a child.
int32_t AppendRecordNode(int32_t kind, std::string_view name, int32_t index, const void* record,
                         std::span<const Field> fields) {
  const int32_t node = AddWhole(name, index, kind);
  AppendFieldNodes(node, record, fields);
  return node;
}

int32_t AppendMemberNodes(int32_t countNode, std::string_view name, const void* record, const Field& array,
                          int32_t count) {
  const auto* base = static_cast<const uint8_t*>(record) + array.offset;
  int32_t last = -1;
  // The count comes from the record, so it is held to the array's size: 40 members in an array of
  // 32 give 32 nodes. The signed comparison lets a negative count through, and the loop then adds
  // nothing.
  const int32_t n = count < static_cast<int32_t>(array.count) ? count : static_cast<int32_t>(array.count);
  // Members all share one name without an index, unlike the arrays in AppendFieldNodes.
  for (int32_t i = 0; i < n; ++i) last = AddElement(name, array, base + static_cast<std::size_t>(i) * array.stride, countNode);
  return last;
}

}  // namespace Mod_Data_Standard
