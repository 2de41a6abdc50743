#include "import/data_from_standard.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "import/standard_tree.h"
#include "import/standard_vocabulary.h"
#include "model/records/settings.h"
#include "model/rx_contacts.h"
#include "platform/numfmt_forms.h"
#include "platform/utf.h"

namespace Mod_R620HB_Data_From_Standard {

namespace {

using Mod_Data_Standard::StandardNode;
using StandardVocabulary::Ctx;
using StandardVocabulary::Form;
using StandardVocabulary::Role;
using StandardVocabulary::Row;
using StoredForm::Field;
using StoredForm::Kind;

[[noreturn]] void Fail(const StandardNode& n, const char* why) {
  throw ConversionError(Utf::ToU8(n.Name()) + " = \"" + Utf::ToU8(n.Value()) + "\": " + why);
}

// The rows of every context by name id, resolved against the names the tree holds.
struct Dispatch {
  std::span<const Row> rows;
  std::array<std::vector<int16_t>, StandardVocabulary::kCtxCount> byName;
  std::vector<int32_t> countLimit;   // per row: the member slots a count may name
};

Dispatch MakeDispatch() {
  Dispatch d;
  d.rows = StandardVocabulary::Rows();
  const auto names = static_cast<std::size_t>(Mod_Data_Standard::NameCount());
  for (auto& v : d.byName) v.assign(names, -1);
  d.countLimit.assign(d.rows.size(), 0);
  for (std::size_t i = 0; i < d.rows.size(); ++i) {
    const Row& r = d.rows[i];
    const int32_t id = Mod_Data_Standard::FindName(std::string_view(r.node));
    if (id >= 0) d.byName[static_cast<std::size_t>(r.parent)][static_cast<std::size_t>(id)] = static_cast<int16_t>(i);
    if (r.role == Role::Count) {
      int32_t limit = std::numeric_limits<int32_t>::max();
      for (const Row& m : d.rows)
        if (m.parent == r.child && m.role == Role::Member && static_cast<int32_t>(m.target.count) < limit)
          limit = static_cast<int32_t>(m.target.count);
      d.countLimit[i] = limit;
    }
  }
  return d;
}

class Walker {
 public:
  explicit Walker(const Dispatch& d) : d_(d) {}

  void Top(uint8_t* set) {
    for (int32_t c = 0; c != -1; c = Next(c)) Visit(Ctx::Top, c, set, nullptr);
  }

 private:
  const StandardNode& Node(int32_t i) {
    // Each node is looked at a few times; a walk far beyond that has met a cycle.
    if (++steps_ > 8 * static_cast<int64_t>(Mod_Data_Standard::StandardCount) + 16)
      throw ConversionError("standard tree: a chain without an end");
    try {
      return Mod_Data_Standard::StandardNodes(i);
    } catch (const Mod_Data_Standard::StandardTreeError& e) {
      throw ConversionError(e.what());
    }
  }
  int32_t Next(int32_t i) { return Node(i).Next; }

  void Children(Ctx ctx, int32_t node, uint8_t* base) {
    int32_t slots[2] = {0, 0};
    for (int32_t c = Node(node).FirstChild; c != -1; c = Next(c)) Visit(ctx, c, base, slots);
  }

  void Visit(Ctx ctx, int32_t index, uint8_t* base, int32_t* slots) {
    const StandardNode& n = Node(index);
    const auto& map = d_.byName[static_cast<std::size_t>(ctx)];
    if (n.nameId >= map.size()) return;
    const int16_t ri = map[n.nameId];
    if (ri < 0) return;
    const Row& r = d_.rows[static_cast<std::size_t>(ri)];
    uint8_t* at = base + r.target.offset;
    switch (r.role) {
      case Role::Value:
      case Role::OwnValue:
        Store(n, r.form, r.textWidth, r.target, at);
        break;
      case Role::Record: {
        const auto idx = NumFmt::ReadFormN(n.Value());
        if (!idx) Fail(n, "no entry index");
        const int64_t i = static_cast<int64_t>(*idx) - r.first;
        if (i < 0 || i >= static_cast<int64_t>(r.target.count)) return;   // no such entry: skipped
        if (ctx == Ctx::RXContacts) {
          // The database takes storage for the entry the tree fills.
          Contact& c = reinterpret_cast<RxContactList*>(base)->Mutable(static_cast<std::size_t>(i));
          Children(r.child, index, reinterpret_cast<uint8_t*>(&c));
          break;
        }
        Children(r.child, index, at + static_cast<std::size_t>(i) * r.target.stride);
        break;
      }
      case Role::Kind:
        if (r.clears && r.child == Ctx::RXContacts) ClearValid(*reinterpret_cast<RxContactList*>(at));
        else if (r.clears) ClearValid(r.target, at);
        Children(r.child, index, at);
        break;
      case Role::Group:
        Children(r.child, index, at);
        break;
      case Role::Count: {
        const int16_t v = Parsed(n, NumFmt::ReadFormI(n.Value()), "not a count");
        // A count beyond the member slots would send every later walk over the members past
        // the list: refused like a member beyond the slots.
        if (v < 0 || v > d_.countLimit[static_cast<std::size_t>(ri)]) Fail(n, "count outside the member slots");
        StoreWhole(n, r.target, at, v);
        Children(r.child, index, base);
        break;
      }
      case Role::Member: {
        int32_t& slot = slots[r.slot];
        if (slot >= static_cast<int32_t>(r.target.count)) {
          if (r.overflowFails) Fail(n, "member beyond the list's slots");
          return;
        }
        Store(n, r.form, 0, r.target, at + static_cast<std::size_t>(slot) * r.target.stride);
        ++slot;
        break;
      }
      case Role::Key: {
        const auto v = NumFmt::ReadFormI(n.Value());
        if (!v || *v < 0 || *v > 255) Fail(n, "key value outside 0..255");
        *at = static_cast<uint8_t>(*v);
        break;
      }
      case Role::Bits: {
        const uint8_t v = Parsed(n, NumFmt::ReadFormB(n.Value()), "not a byte");
        const int32_t sum = (*at & ~r.mask & 0xFF) + (static_cast<int32_t>(v) << r.low);
        if (sum > 255) Fail(n, "bit setting beyond the byte");
        *at = static_cast<uint8_t>(sum);
        break;
      }
      case Role::ToneSteps:
        ToneSteps(index, at);
        break;
      case Role::Step:
        break;   // reached only through ToneSteps
    }
  }

  // Every child's value is a step number, whatever its name; only "S", "E", "O" fill.
  void ToneSteps(int32_t node, uint8_t* set) {
    const auto& map = d_.byName[static_cast<std::size_t>(Ctx::ToneTip)];
    for (int32_t c = Node(node).FirstChild; c != -1; c = Next(c)) {
      const StandardNode& n = Node(c);
      const int32_t step = Parsed(n, NumFmt::ReadFormL(n.Value()), "no step number");
      const int16_t ri = n.nameId < map.size() ? map[n.nameId] : -1;
      if (ri < 0) continue;
      const Row& r = d_.rows[static_cast<std::size_t>(ri)];
      if (step < 0 || step >= static_cast<int32_t>(r.target.count)) Fail(n, "step outside 0..4");
      Children(r.child, c, set + r.target.offset + static_cast<std::size_t>(step) * r.target.stride);
    }
  }

  // Only stored entries of the database can be in use; free ones take no storage.
  static void ClearValid(RxContactList& list) {
    for (std::size_t i = 0, end = list.StoredEnd(); i < end; ++i)
      if (const Contact* c = list.Find(i); c && c->Valid != 0) list.Mutable(i).Valid = 0;
  }

  // Touches only the entries in use, so untouched pages of a large list stay untouched.
  void ClearValid(const Field& array, uint8_t* at) {
    std::size_t valid = 0;
    for (const Field& f : array.sub->fields)
      if (std::strcmp(f.name, "Valid") == 0) valid = f.offset;
    for (uint32_t i = 0; i < array.count; ++i) {
      uint8_t* p = at + static_cast<std::size_t>(i) * array.stride + valid;
      if (p[0] != 0 || p[1] != 0) std::memset(p, 0, 2);
    }
  }

  // The value a text stands for, refused with `what` when it stands for none.
  template <class V>
  static V Parsed(const StandardNode& n, std::optional<V> v, const char* what) {
    if (!v) Fail(n, what);
    return *v;
  }

  // A whole number into an integer member of type T, refused when T cannot hold it.
  template <class T>
  static void PutWhole(const StandardNode& n, uint8_t* at, int64_t v) {
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) Fail(n, "outside the field");
    const auto x = static_cast<T>(v);
    std::memcpy(at, &x, sizeof x);
  }

  static void StoreWhole(const StandardNode& n, const Field& f, uint8_t* at, int64_t v) {
    switch (f.kind) {
      case Kind::U8: PutWhole<uint8_t>(n, at, v); return;
      case Kind::I16: PutWhole<int16_t>(n, at, v); return;
      case Kind::I32: PutWhole<int32_t>(n, at, v); return;
      case Kind::F64:
      case Kind::F64As32:
      case Kind::F32:
        StoreReal(at, f, static_cast<double>(v));
        return;
      default:
        Fail(n, "a number for a field that holds none");
    }
  }

  static void StoreReal(uint8_t* at, const Field& f, double v) {
    if (f.kind == Kind::F32) {
      const auto x = static_cast<float>(v);
      std::memcpy(at, &x, sizeof x);
    } else {
      std::memcpy(at, &v, sizeof v);
    }
  }

  // A real, refused for a member that holds no reals.
  static void StoreRealOnly(const StandardNode& n, const Field& f, uint8_t* at, double v) {
    if (f.kind != Kind::F32 && f.kind != Kind::F64 && f.kind != Kind::F64As32) Fail(n, "not a real field");
    StoreReal(at, f, v);
  }

  static void Store(const StandardNode& n, Form form, uint16_t width, const Field& f, uint8_t* at) {
    const std::u16string_view text = n.Value();
    switch (form) {
      case Form::B: StoreWhole(n, f, at, Parsed(n, NumFmt::ReadFormB(text), "not a number 0..255")); return;
      case Form::I: StoreWhole(n, f, at, Parsed(n, NumFmt::ReadFormI(text), "not a 16-bit number")); return;
      case Form::L:
      case Form::N: StoreWhole(n, f, at, Parsed(n, NumFmt::ReadFormL(text), "not a 32-bit number")); return;
      case Form::S:
        // A field held as a double keeps the value as read, not rounded to single precision.
        StoreRealOnly(n, f, at, Parsed(n, NumFmt::ReadFormSAsDouble(text), "not a single-precision number"));
        return;
      case Form::D: StoreRealOnly(n, f, at, Parsed(n, NumFmt::ReadFormD(text), "not a number")); return;
      case Form::T: {
        if (f.kind != Kind::Text) Fail(n, "not a text field");
        const std::size_t w = width > 0 && width < f.width ? width : f.width;
        NumFmt::ReadFormT(text, reinterpret_cast<char16_t*>(at), w);
        return;
      }
      case Form::E:
        return;
    }
  }

  const Dispatch& d_;
  int64_t steps_ = 0;
};

}  // namespace

void Data_From_Standard(std::string_view Model, CodeplugData& target) {
  if (Model != StandardVocabulary::kTargetModel) return;
  if (Mod_Data_Standard::StandardCount == 0) return;
  const Dispatch d = MakeDispatch();
  Walker(d).Top(reinterpret_cast<uint8_t*>(&target));
}

}  // namespace Mod_R620HB_Data_From_Standard
