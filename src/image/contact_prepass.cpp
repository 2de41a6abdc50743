#include "image/contact_prepass.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "image/comm.h"
#include "lists/contact_refs.h"
#include "model/codeplug_access.h"
#include "model/records/lists.h"
#include "model/rx_contacts.h"
#include "model/stored_form.h"
#include "platform/pages.h"

namespace ModComm {

// In large pages of their own (6 MB, written through on every encode; see Pages::LargeArray).
std::array<double, kOrderCodeEntries>& Order_Code = Pages::LargeArray<std::array<double, kOrderCodeEntries>>();
std::array<int32_t, kOrderCodeEntries>& Order_Code_Index = Pages::LargeArray<std::array<int32_t, kOrderCodeEntries>>();
int32_t OrderCodeCount = 0;
int32_t ContactTotal = 0;

namespace {

struct PrepassFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};


// Every contact in use of a list must have a key before anything moves.
template <class List>
void CheckCodes(const List& list, const char* what) {
  for (std::size_t i = 0, end = StoredEnd(list); i < end; ++i) {
    const Contact* c = StoredEntry(list, i);   // an entry without storage is free
    if (c && c->Valid > 0 && !CodeFits(c->Code))
      throw PrepassFailure(std::string(what) + " " + std::to_string(i + 1) + ": the ID " + std::to_string(c->Code) +
                           " is not a number of at most eight digits.");
  }
}

// Moves the records in use to the front, keeping their order: a free slot is exchanged with
// the first used slot after it, and both exchanged records take their new slot's number.
// newOfOld (when given) receives, for each record that moved, the slot it moved to. kept(w,
// record) sees each record in use at its new slot w (in the same walk, while the record is
// at hand).
template <class List, class Kept = void (*)(std::size_t, const typename List::value_type&)>
std::size_t Compact(List& list, int32_t* newOfOld, Kept kept = [](std::size_t, const typename List::value_type&) {}) {
  using Rec = typename List::value_type;
  using IdType = decltype(Rec::ID);
  std::size_t w = 0;
  // Entries without storage are free: the walk ends with the last stored one.
  for (std::size_t r = 0, end = StoredEnd(list); r < end; ++r) {
    const Rec* q = StoredEntry(list, r);
    if (!q || q->Valid <= 0) continue;
    if (r != w) {
      Rec& to = list[w];
      Rec& from = list[r];
      std::swap(to, from);
      to.ID = static_cast<IdType>(w + 1);
      from.ID = static_cast<IdType>(r + 1);
      if (newOfOld) newOfOld[r] = static_cast<int32_t>(w);
      kept(w, to);
    } else {
      kept(w, *q);
    }
    ++w;
  }
  return w;
}

// The keys as exact integers (they fit 34 bits), for the duplicate test.
int64_t KeyBits(double key) { return static_cast<int64_t>(key); }

// Keeps in the list part only the keys that the database does not hold; returns how many
// stay. A small open-addressing table of the list keys, probed once per database key.
std::size_t DropListKeysHeldByDatabase(std::size_t n1, std::size_t total) {
  if (n1 == 0 || total == n1) return n1;
  static constexpr std::size_t kSlots = 32768;  // a power of two, above twice the list
  static_assert(kSlots >= 2 * kContacts);
  static std::array<int64_t, kSlots> table;
  static std::array<uint8_t, kSlots> used;
  static std::array<uint8_t, kSlots> held;
  used.fill(0);
  held.fill(0);
  const auto slotOf = [](int64_t k) {
    uint64_t h = static_cast<uint64_t>(k) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h >> 49);  // 15 bits
  };
  for (std::size_t i = 0; i < n1; ++i) {
    const int64_t k = KeyBits(Order_Code[i]);
    std::size_t s = slotOf(k);
    while (used[s] && table[s] != k) s = (s + 1) & (kSlots - 1);
    used[s] = 1;
    table[s] = k;
  }
  for (std::size_t j = n1; j < total; ++j) {
    const int64_t k = KeyBits(Order_Code[j]);
    std::size_t s = slotOf(k);
    while (used[s]) {
      if (table[s] == k) {
        held[s] = 1;
        break;
      }
      s = (s + 1) & (kSlots - 1);
    }
  }
  std::size_t b = 0;
  for (std::size_t i = 0; i < n1; ++i) {
    const int64_t k = KeyBits(Order_Code[i]);
    std::size_t s = slotOf(k);
    while (table[s] != k) s = (s + 1) & (kSlots - 1);
    if (held[s]) continue;
    Order_Code[b] = Order_Code[i];
    Order_Code_Index[b] = Order_Code_Index[i];
    ++b;
  }
  return b;
}

}  // namespace

uint32_t CodeToBcd(uint32_t code) {
  uint32_t v = 0;
  for (int shift = 0; shift < 32; shift += 4) {
    v |= (code % 10) << shift;
    code /= 10;
  }
  return v;
}

bool CodeFits(int64_t code) {
  static const StoredForm::ValueRange range = StoredForm::RangeOf(StoredForm::FieldOf<&Contact::Code>());
  return range.Holds(code);
}

double ContactKey(int32_t code, int32_t callType) {
  if (!CodeFits(code)) throw std::out_of_range("contact ID of more than eight digits");
  return 2.0 * static_cast<double>(CodeToBcd(static_cast<uint32_t>(code))) + static_cast<double>(callType % 2);
}

void RenumberContactRefs(std::span<const int32_t> newOfOld) {
  Mod_Update::ForEachContactRef(
      [newOfOld](int32_t old) { return Mod_Update::NewIndexOf(newOfOld, old).value_or(old); });
}

void RenumberContactRefs(int32_t newIndex, int32_t oldIndex) {
  if (oldIndex < 0 || newIndex < 0 || oldIndex == newIndex) return;
  Mod_Update::ForEachContactRef([=](int32_t old) { return old == oldIndex ? newIndex : old; });
}

CodecResult PrepareContactData() {
  try {
    const bool listSelected = CommObjSel[1] > 0;
    const bool dbSelected = CommObjSel[0] > 0;
    CodeplugData& d = Data;

    // Everything that can fail is checked before anything moves.
    if (listSelected) CheckCodes(Codeplug::Contacts(d), "Contact");
    if (dbSelected) CheckCodes(Codeplug::RX_Contacts(d), "Digital contact database entry");

    std::size_t n1 = 0;
    ContactTotal = 0;
    if (listSelected) {
      static std::array<int32_t, kContacts> newOfOld;
      newOfOld.fill(-1);
      n1 = Compact(Codeplug::Contacts(d), newOfOld.data());
      // Every record moves at most once and only toward the front, so one map applied once
      // gives what renumbering after each exchange would give.
      RenumberContactRefs(std::span<const int32_t>(newOfOld.data(), newOfOld.size()));
      for (std::size_t k = 0; k < n1; ++k) {
        Order_Code[k] = ContactKey(Codeplug::Contacts(d)[k].Code, Codeplug::Contacts(d)[k].Call_Type);
        Order_Code_Index[k] = static_cast<int32_t>(k);
      }
      ContactTotal = static_cast<int32_t>(n1);
    }

    if (!dbSelected) {
      OrderCodeCount = static_cast<int32_t>(n1);
    } else {
      // The keys are taken in the compacting walk: one pass over the half million records.
      const std::size_t na = Compact(Codeplug::RX_Contacts(d), nullptr, [n1](std::size_t a, const Contact& c) {
        Order_Code[n1 + a] = ContactKey(c.Code, c.Call_Type);
      });
      const std::size_t total = n1 + na;
      const std::size_t b = DropListKeysHeldByDatabase(n1, total);
      OrderCodeCount = static_cast<int32_t>(b);
      if (b < n1) std::memmove(&Order_Code[b], &Order_Code[n1], na * sizeof(double));
      ContactTotal = static_cast<int32_t>(total - n1 + b);
    }

    Compact(Codeplug::CBs(d), nullptr);
    return {};
  } catch (const std::exception& e) {
    OrderCodeCount = 0;
    ContactTotal = 0;
    const bool own = dynamic_cast<const PrepassFailure*>(&e) != nullptr;
    return CodecResult::Failed(own ? std::string("PrepareContactDataError\r\n") + e.what()
                                   : std::string("PrepareContactDataError"));
  }
}

}  // namespace ModComm
