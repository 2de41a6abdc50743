#include "model/codeplug.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "model/stored_form.h"

namespace {

// Zeroed storage taken once, as an anonymous mapping: its pages read as zero and cost
// nothing until first written, so start-up is cheap and the parts of the arrays that are
// never used never take memory. (A mapping, not the malloc heap, also keeps leak checkers
// from scanning megabytes that hold no pointers.) Every member of CodeplugData is either
// trivially copyable or a chunked list whose all-zero state is the empty list, so the zeroed
// block is the object.
CodeplugData* AllocateCodeplug() {
  void* p = ::mmap(nullptr, sizeof(CodeplugData), PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) {
    std::fputs("Not enough memory for the codeplug data\n", stderr);
    std::abort();
  }
  return static_cast<CodeplugData*>(p);
}

template <class R, std::size_t N>
bool Same(const std::array<R, N>& a, const std::array<R, N>& b) {
  return StoredForm::SameFields(a, b);
}
bool Same(const RxContactList& a, const RxContactList& b) {
  const StoredForm::Layout& l = StoredForm::LayoutOf<Contact>();
  return a.EqualBy(b, [&](const Contact* x, const Contact* y, std::size_t, std::size_t n) {
    return StoredForm::SameFieldsArray(l, x, y, n);
  });
}

std::atomic<long> chunksHeld{0};
template <std::size_t N>
bool Same(const std::array<double, N>& a, const std::array<double, N>& b) {
  return std::memcmp(a.data(), b.data(), sizeof(a)) == 0;
}
template <std::size_t N>
bool Same(const FixedText<N>& a, const FixedText<N>& b) {
  return std::memcmp(a.c.data(), b.c.data(), sizeof(a.c)) == 0;
}
template <class R>
bool Same(const R& a, const R& b) {
  return StoredForm::SameFields(a, b);
}

}  // namespace

CodeplugData& Data = *AllocateCodeplug();
CodeplugData& FileData = *AllocateCodeplug();

bool operator==(const CodeplugData& a, const CodeplugData& b) {
  return Same(a.DataHead, b.DataHead) && Same(a.CHs, b.CHs) && Same(a.Persons, b.Persons) &&
         Same(a.Zones, b.Zones) && Same(a.Scans, b.Scans) && Same(a.CBs, b.CBs) &&
         Same(a.Contacts, b.Contacts) && Same(a.RX_Contacts, b.RX_Contacts) && Same(a.List44A, b.List44A) &&
         Same(a.List44B, b.List44B) && Same(a.List44C, b.List44C) && Same(a.SMS9, b.SMS9) &&
         Same(a.SMS10, b.SMS10) && Same(a.SMS11, b.SMS11) && Same(a.PreSMSs, b.PreSMSs) && Same(a.FMs, b.FMs) &&
         Same(a.AMs, b.AMs) && Same(a.List52, b.List52) && Same(a.List52Ext, b.List52Ext) &&
         Same(a.GCalls, b.GCalls) && Same(a.EMG_Codes, b.EMG_Codes) && Same(a.AutoRepFreqs, b.AutoRepFreqs) &&
         Same(a.Tone2_Decodes, b.Tone2_Decodes) && Same(a.ToneTip_S, b.ToneTip_S) &&
         Same(a.ToneTip_E, b.ToneTip_E) && Same(a.ToneTip_O, b.ToneTip_O) &&
         Same(a.GpsExampleText, b.GpsExampleText) && Same(a.AprsData, b.AprsData) &&
         Same(a.WanderCHs, b.WanderCHs) && Same(a.RomaZones, b.RomaZones) &&
         Same(a.OptionalExData, b.OptionalExData) && Same(a.TalkAliasData, b.TalkAliasData) &&
         Same(a.EMG_Code32s, b.EMG_Code32s) && Same(a.ZoneBars, b.ZoneBars);
}

Contact FreeContactRecord(std::size_t index) {
  Contact c{};
  ContactBlank::Fill(&c, index, 1, ContactBlank::kFree);
  return c;
}

void ContactBlank::Fill(Contact* out, std::size_t first, std::size_t n, uint8_t kind) {
  if (kind == kZero) {
    std::memset(static_cast<void*>(out), 0, n * sizeof(Contact));
    return;
  }
  // The free record without its numbers, made once: decoders fill blanks one at a time.
  static const Contact free = [] {
    Contact c;
    std::memset(static_cast<void*>(&c), 0, sizeof c);
    c.Name.ClearNul();
    c.Reserved_Name.ClearNul();
    c.City.ClearNul();
    c.Reserved_City.ClearNul();
    c.CallSign.ClearNul();
    c.Reserved_CallSign.ClearNul();
    c.Prov.ClearNul();
    c.Reserved_Prov.ClearNul();
    c.Country.ClearNul();
    c.Reserved_Country.ClearNul();
    c.Remarks.ClearNul();
    c.Reserved_Remarks.ClearNul();
    return c;
  }();
  for (std::size_t i = 0; i < n; ++i) {
    out[i] = free;
    out[i].ID = static_cast<int32_t>(first + i + 1);
    out[i].Code = static_cast<int32_t>(first + i + 1);
  }
}

namespace Chunked {

const char* AllocationError::what() const noexcept { return "Not enough memory for the digital contact database"; }

void* Allocate(std::size_t bytes, bool whole) {
  void* p = MapPages(bytes, whole);
  if (!p) throw AllocationError();
  chunksHeld.fetch_add(1, std::memory_order_relaxed);
  return p;
}

void Release(void* p, std::size_t bytes) noexcept {
  ::munmap(p, bytes);
  chunksHeld.fetch_sub(1, std::memory_order_relaxed);
}

long ChunksHeld() { return chunksHeld.load(); }

}  // namespace Chunked

void ClearCodeplugData(CodeplugData& d) {
  d.RX_Contacts.Reset(ContactBlank::kZero);   // the list is now all zero bytes
  // The two sets give their pages back and read as zero again; any other set is filled.
  if ((&d == &Data || &d == &FileData) && ::madvise(&d, sizeof(CodeplugData), MADV_DONTNEED) == 0) return;
  std::memset(static_cast<void*>(&d), 0, sizeof(CodeplugData));
}

namespace {

// The storage of the snapshots that were given up, kept for the next ones. Every open stages
// a set and keeps another to put back: taking fresh pages for them each time (and handing
// them back) cost more than the copies themselves. A parked set's pages are lent back to the
// system (MADV_FREE): they are taken from it only when memory runs short, and a set whose
// pages went back reads as zero, which is its empty state.
class SparePool {
 public:
  CodeplugData* Take() {
    {
      const std::lock_guard<std::mutex> lock(m_);
      if (count_ > 0) return sets_[--count_];
    }
    return AllocateCodeplug();
  }
  // Takes back a set whose database holds no chunk.
  void Give(CodeplugData* d) {
    ::madvise(d, sizeof(CodeplugData), MADV_FREE);
    {
      const std::lock_guard<std::mutex> lock(m_);
      if (count_ < sets_.size()) {
        sets_[count_++] = d;
        return;
      }
    }
    ::munmap(d, sizeof(CodeplugData));
  }

 private:
  std::mutex m_;
  std::array<CodeplugData*, 2> sets_{};   // a staged set and the set kept to put back
  std::size_t count_ = 0;
};

SparePool& Spares() {
  static SparePool pool;
  return pool;
}

}  // namespace

CodeplugSnapshot::CodeplugSnapshot(const CodeplugData& from) : copy_(Spares().Take()) { *copy_ = from; }

CodeplugSnapshot::~CodeplugSnapshot() {
  copy_->RX_Contacts.Reset(ContactBlank::kZero);
  Spares().Give(copy_);
}

void CodeplugSnapshot::RestoreTo(CodeplugData& to) const { to = *copy_; }

namespace CodeplugStage {

bool Run(CodeplugData& set, const std::function<bool()>& step) {
  const CodeplugSnapshot before(set);
  bool ok = false;
  try {
    ok = step();
  } catch (...) {
    before.RestoreTo(set);
    throw;
  }
  if (!ok) before.RestoreTo(set);
  return ok;
}

}  // namespace CodeplugStage
