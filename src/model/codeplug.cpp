#include "model/codeplug.h"
#include "model/codeplug_access.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "model/chunk_pages.h"
#include "model/set_storage.h"
#include "model/stored_form.h"
#include "platform/pages.h"

namespace {

// Sets are mapped in whole large pages (2 MiB): a set is some 20 MB that a new codeplug, an
// open or a copy writes nearly all of, and taking it a small page at a time cost a page fault
// per 4 KiB (some 10,000 per set, most of a start-up's time). Where the system gives no
// large pages the mapping works in small ones as before.
constexpr std::size_t kLargePage = std::size_t{2} << 20;

// The bytes of a set's own mapping.
std::size_t MappedBytes() { return (sizeof(CodeplugData) + kLargePage - 1) / kLargePage * kLargePage; }

// An anonymous mapping of MappedBytes() that starts on a large-page boundary, or nullptr.
void* MapAligned(int prot) { return Pages::MapAlignedToLarge(MappedBytes(), prot); }

// Zeroed storage taken once, as an anonymous mapping: its pages read as zero and cost
// nothing until first written, so the parts of the arrays that are never used never take
// memory. (A mapping, not the malloc heap, also keeps leak checkers from scanning megabytes
// that hold no pointers.) Every member of CodeplugData is either trivially copyable or a
// chunked list whose all-zero state is the empty list, so the zeroed block is the object.
CodeplugData* AllocateCodeplug() {
  void* p = MapAligned(PROT_READ | PROT_WRITE);
  if (!p) {
    std::fputs("Not enough memory for the codeplug data\n", stderr);
    std::abort();
  }
#ifdef MADV_HUGEPAGE
  ::madvise(p, MappedBytes(), MADV_HUGEPAGE);   // a refusal leaves small pages
#endif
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

namespace {

std::size_t PageBytes() {
  static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return page;
}

// One byte for each page of [start, start + bytes), 1 for a page that was never written: not
// in memory and not moved out to swap, so it reads as zero. On this kind of memory (private
// and anonymous, as every set is) reading such a page would take a page for it. Empty when
// the system cannot tell: then every page counts as written.
std::vector<unsigned char> NeverWritten(const void* start, std::size_t bytes) {
  static const int pagemap = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  if (pagemap < 0 || bytes == 0) return {};
  const std::size_t page = PageBytes();
  const auto first = reinterpret_cast<std::uintptr_t>(start) / page;
  const std::size_t n = (reinterpret_cast<std::uintptr_t>(start) + bytes - 1) / page - first + 1;
  std::vector<std::uint64_t> entries(n);
  const auto want = static_cast<ssize_t>(n * sizeof(std::uint64_t));
  if (::pread(pagemap, entries.data(), n * sizeof(std::uint64_t), static_cast<off_t>(first * sizeof(std::uint64_t))) != want)
    return {};
  constexpr std::uint64_t kPresent = std::uint64_t{1} << 63, kSwapped = std::uint64_t{1} << 62;
  std::vector<unsigned char> never(n);
  for (std::size_t i = 0; i < n; ++i) never[i] = (entries[i] & (kPresent | kSwapped)) == 0;
  return never;
}

bool IsZero(const unsigned char* p, std::size_t n) { return n == 0 || (p[0] == 0 && std::memcmp(p, p + 1, n - 1) == 0); }

}  // namespace

void CopyChangedPages(void* to, const void* from, std::size_t bytes) {
  const std::size_t page = PageBytes();
  auto* d = static_cast<unsigned char*>(to);
  const auto* s = static_cast<const unsigned char*>(from);
  const std::vector<unsigned char> dNever = NeverWritten(d, bytes);
  const std::vector<unsigned char> sNever = NeverWritten(s, bytes);
  const std::uintptr_t dFirst = reinterpret_cast<std::uintptr_t>(d) / page;
  const std::uintptr_t sFirst = reinterpret_cast<std::uintptr_t>(s) / page;
  while (bytes != 0) {
    // Up to the next page boundary of the destination: the unit a write makes resident.
    const std::size_t room = page - reinterpret_cast<std::uintptr_t>(d) % page;
    const std::size_t n = bytes < room ? bytes : room;
    const bool dZero = !dNever.empty() && dNever[reinterpret_cast<std::uintptr_t>(d) / page - dFirst];
    // The source bytes may lie across two of its pages.
    const std::size_t s0 = reinterpret_cast<std::uintptr_t>(s) / page - sFirst;
    const std::size_t s1 = (reinterpret_cast<std::uintptr_t>(s) + n - 1) / page - sFirst;
    const bool sZero = !sNever.empty() && sNever[s0] && sNever[s1];
    if (sZero) {
      if (!dZero && !IsZero(d, n)) std::memset(d, 0, n);
    } else if (dZero) {
      if (!IsZero(s, n)) std::memcpy(d, s, n);
    } else if (std::memcmp(d, s, n) != 0) {
      std::memcpy(d, s, n);
    }
    d += n;
    s += n;
    bytes -= n;
  }
}

CodeplugData& CodeplugData::operator=(const CodeplugData& from) {
  if (this == &from) return *this;
  RX_Contacts = from.RX_Contacts;
  // Every other member is trivially copyable (the records are checked to be), so the bytes
  // on either side of the database are the rest of the set.
  auto* to = reinterpret_cast<unsigned char*>(this);
  const auto* src = reinterpret_cast<const unsigned char*>(&from);
  const std::size_t db = static_cast<std::size_t>(reinterpret_cast<unsigned char*>(&RX_Contacts) - to);
  const std::size_t after = db + sizeof(RxContactList);
  CopyChangedPages(to, src, db);
  CopyChangedPages(to + after, src + after, sizeof(CodeplugData) - after);
  return *this;
}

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
    // Every text empty as an absent one is: its zero character, then blanks.
    for (const StoredForm::Field& f : StoredForm::LayoutOf<Contact>().fields)
      if (f.kind == StoredForm::Kind::Text)
        for (uint32_t i = 0; i < f.count; ++i) StoredForm::SetAbsent(f, &c, i);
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
  UnmapPages(p, bytes);
  chunksHeld.fetch_sub(1, std::memory_order_relaxed);
}

long ChunksHeld() { return chunksHeld.load(); }

}  // namespace Chunked

void ClearCodeplugData(CodeplugData& d) {
  d.RX_Contacts.Reset(ContactBlank::kZero);   // the list is now all zero bytes
  // The two sets are mappings of their own: pages never written stay untouched, the others
  // are cleared in place and kept for the next codeplug. Any other set is filled.
  if (&d == &Data || &d == &FileData) {
    Pages::ZeroInPlace(&d, sizeof(CodeplugData));
    return;
  }
  std::memset(static_cast<void*>(&d), 0, sizeof(CodeplugData));
}

namespace {

// The storage of the snapshots that were given up, kept for the next ones. Every open stages
// a set and keeps another to put back: taking fresh pages for them each time (and handing
// them back) cost more than the copies themselves. A parked set keeps its pages: lent back
// to the system (MADV_FREE), each page faulted again on the next copy into it, which made
// the copy some forty times slower than into pages the process holds.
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
    {
      const std::lock_guard<std::mutex> lock(m_);
      if (count_ < sets_.size()) {
        sets_[count_++] = d;
        return;
      }
    }
    ::munmap(d, MappedBytes());
  }

 private:
  std::mutex m_;
  // A sibling open holds three sets at once; the checks that keep the sets before and after
  // an open and a reopen hold four. Only sets that were in use are ever kept.
  std::array<CodeplugData*, 4> sets_{};
  std::size_t count_ = 0;
};

SparePool& Spares() {
  static SparePool pool;
  return pool;
}

}  // namespace

namespace {

// Exchanges the pages of two sets that are whole mappings of their own (the live data, the
// file image, a snapshot's set) by moving them in the page tables, so that the cost does not
// grow with the set. False, with nothing changed, when the system refuses a move.
bool SwapPages(CodeplugData* a, CodeplugData* b) {
  const std::size_t n = MappedBytes();
  // Aligned as the sets are, so that their large pages move whole instead of being split.
  void* parking = MapAligned(PROT_NONE);
  if (!parking) return false;
  const auto move = [n](void* from, void* to) {
    return ::mremap(from, n, n, MREMAP_MAYMOVE | MREMAP_FIXED, to) != MAP_FAILED;
  };
  if (!move(a, parking)) {
    ::munmap(parking, n);
    return false;
  }
  if (move(b, a)) {
    if (move(parking, b)) return true;
    if (move(a, b) && move(parking, a)) return false;
  } else if (move(parking, a)) {
    return false;
  }
  // A set without its pages cannot go on.
  std::fputs("The codeplug data could not be put back\n", stderr);
  std::abort();
}

}  // namespace

CodeplugSnapshot::CodeplugSnapshot(const CodeplugData& from) : copy_(Spares().Take()) { *copy_ = from; }

CodeplugSnapshot::~CodeplugSnapshot() {
  copy_->RX_Contacts.Reset(ContactBlank::kZero);
  Spares().Give(copy_);
}

void CodeplugSnapshot::RestoreTo(CodeplugData& to) const { to = *copy_; }

void PutBack(CodeplugSnapshot& snapshot, CodeplugData& to) {
  if ((&to == &Data || &to == &FileData) && SwapPages(&to, &snapshot.data())) return;
  to = snapshot.data();
}

namespace {

// Copies the lists the radio's memory holds (see CodeplugStage::RunOnRadioLists); the
// database shares its chunks.
void CopyRadioLists(const CodeplugData& from, CodeplugData& to) {
  to.DataHead = from.DataHead;
  to.CHs = from.CHs;
  to.Persons = from.Persons;
  to.Zones = from.Zones;
  to.Scans = from.Scans;
  to.CBs = from.CBs;
  to.Contacts = from.Contacts;
  to.RX_Contacts = from.RX_Contacts;
  to.PreSMSs = from.PreSMSs;
  to.FMs = from.FMs;
  to.AMs = from.AMs;
  to.GCalls = from.GCalls;
  to.EMG_Codes = from.EMG_Codes;
  to.AutoRepFreqs = from.AutoRepFreqs;
  to.Tone2_Decodes = from.Tone2_Decodes;
  to.ToneTip_S = from.ToneTip_S;
  to.ToneTip_E = from.ToneTip_E;
  to.ToneTip_O = from.ToneTip_O;
  to.GpsExampleText = from.GpsExampleText;
  to.AprsData = from.AprsData;
  to.WanderCHs = from.WanderCHs;
  to.RomaZones = from.RomaZones;
  to.OptionalExData = from.OptionalExData;
  to.TalkAliasData = from.TalkAliasData;
  to.EMG_Code32s = from.EMG_Code32s;
  to.ZoneBars = from.ZoneBars;
}

// A spare set that keeps the radio's lists of a set, given back with its chunks released.
class KeptRadioLists {
 public:
  explicit KeptRadioLists(const CodeplugData& from) : kept_(Spares().Take()) {
    try {
      CopyRadioLists(from, *kept_);
    } catch (...) {
      Release();
      throw;
    }
  }
  ~KeptRadioLists() { Release(); }
  KeptRadioLists(const KeptRadioLists&) = delete;
  KeptRadioLists& operator=(const KeptRadioLists&) = delete;
  void PutBack(CodeplugData& to) const { CopyRadioLists(*kept_, to); }

 private:
  void Release() noexcept {
    kept_->RX_Contacts.Reset(ContactBlank::kZero);
    Spares().Give(kept_);
  }
  CodeplugData* kept_;
};

}  // namespace

namespace CodeplugStage {

bool RunOnRadioLists(CodeplugData& set, const std::function<bool()>& step) {
  const KeptRadioLists before(set);
  bool ok = false;
  try {
    ok = step();
  } catch (...) {
    before.PutBack(set);
    throw;
  }
  if (!ok) before.PutBack(set);
  return ok;
}

bool Run(CodeplugData& set, const std::function<bool()>& step) {
  CodeplugSnapshot before(set);
  bool ok = false;
  try {
    ok = step();
  } catch (...) {
    PutBack(before, set);
    throw;
  }
  if (!ok) PutBack(before, set);
  return ok;
}

}  // namespace CodeplugStage

// The accessors of model/codeplug_access.h.
namespace Codeplug {
DataHeadRecord& DataHead(CodeplugData& d) { return d.DataHead; }
const DataHeadRecord& DataHead(const CodeplugData& d) { return d.DataHead; }
std::array<ChannelData, kChannelSlots>& CHs(CodeplugData& d) { return d.CHs; }
const std::array<ChannelData, kChannelSlots>& CHs(const CodeplugData& d) { return d.CHs; }
std::array<SelfCodeData, kPersons>& Persons(CodeplugData& d) { return d.Persons; }
const std::array<SelfCodeData, kPersons>& Persons(const CodeplugData& d) { return d.Persons; }
std::array<Zone, kZones>& Zones(CodeplugData& d) { return d.Zones; }
const std::array<Zone, kZones>& Zones(const CodeplugData& d) { return d.Zones; }
std::array<ScanList, kScanLists>& Scans(CodeplugData& d) { return d.Scans; }
const std::array<ScanList, kScanLists>& Scans(const CodeplugData& d) { return d.Scans; }
std::array<CommunicationUnit, kAddressBook>& CBs(CodeplugData& d) { return d.CBs; }
const std::array<CommunicationUnit, kAddressBook>& CBs(const CodeplugData& d) { return d.CBs; }
std::array<Contact, kContacts>& Contacts(CodeplugData& d) { return d.Contacts; }
const std::array<Contact, kContacts>& Contacts(const CodeplugData& d) { return d.Contacts; }
std::array<List44Data, kList44>& List44A(CodeplugData& d) { return d.List44A; }
const std::array<List44Data, kList44>& List44A(const CodeplugData& d) { return d.List44A; }
std::array<List44Data, kList44>& List44B(CodeplugData& d) { return d.List44B; }
const std::array<List44Data, kList44>& List44B(const CodeplugData& d) { return d.List44B; }
std::array<List44Data, kList44>& List44C(CodeplugData& d) { return d.List44C; }
const std::array<List44Data, kList44>& List44C(const CodeplugData& d) { return d.List44C; }
std::array<SMSData, kSmsPerList>& SMS9(CodeplugData& d) { return d.SMS9; }
const std::array<SMSData, kSmsPerList>& SMS9(const CodeplugData& d) { return d.SMS9; }
std::array<SMSData, kSmsPerList>& SMS10(CodeplugData& d) { return d.SMS10; }
const std::array<SMSData, kSmsPerList>& SMS10(const CodeplugData& d) { return d.SMS10; }
std::array<SMSData, kSmsPerList>& SMS11(CodeplugData& d) { return d.SMS11; }
const std::array<SMSData, kSmsPerList>& SMS11(const CodeplugData& d) { return d.SMS11; }
std::array<SMSData, kSmsPerList>& PreSMSs(CodeplugData& d) { return d.PreSMSs; }
const std::array<SMSData, kSmsPerList>& PreSMSs(const CodeplugData& d) { return d.PreSMSs; }
std::array<Fmdata, kFmSlots>& FMs(CodeplugData& d) { return d.FMs; }
const std::array<Fmdata, kFmSlots>& FMs(const CodeplugData& d) { return d.FMs; }
std::array<AMData, kAmSlots>& AMs(CodeplugData& d) { return d.AMs; }
const std::array<AMData, kAmSlots>& AMs(const CodeplugData& d) { return d.AMs; }
std::array<List52Data, kList52>& List52(CodeplugData& d) { return d.List52; }
const std::array<List52Data, kList52>& List52(const CodeplugData& d) { return d.List52; }
std::array<::List52Ext, kList52>& List52Ext(CodeplugData& d) { return d.List52Ext; }
const std::array<::List52Ext, kList52>& List52Ext(const CodeplugData& d) { return d.List52Ext; }
std::array<GCall_List, kGroupLists>& GCalls(CodeplugData& d) { return d.GCalls; }
const std::array<GCall_List, kGroupLists>& GCalls(const CodeplugData& d) { return d.GCalls; }
std::array<EMG_Code, kEmgCodes>& EMG_Codes(CodeplugData& d) { return d.EMG_Codes; }
const std::array<EMG_Code, kEmgCodes>& EMG_Codes(const CodeplugData& d) { return d.EMG_Codes; }
std::array<double, kAutoRepFreqs>& AutoRepFreqs(CodeplugData& d) { return d.AutoRepFreqs; }
const std::array<double, kAutoRepFreqs>& AutoRepFreqs(const CodeplugData& d) { return d.AutoRepFreqs; }
std::array<Tone2_Decode, kTone2Decodes>& Tone2_Decodes(CodeplugData& d) { return d.Tone2_Decodes; }
const std::array<Tone2_Decode, kTone2Decodes>& Tone2_Decodes(const CodeplugData& d) { return d.Tone2_Decodes; }
std::array<ToneTip, kToneTipSteps>& ToneTip_S(CodeplugData& d) { return d.ToneTip_S; }
const std::array<ToneTip, kToneTipSteps>& ToneTip_S(const CodeplugData& d) { return d.ToneTip_S; }
std::array<ToneTip, kToneTipSteps>& ToneTip_E(CodeplugData& d) { return d.ToneTip_E; }
const std::array<ToneTip, kToneTipSteps>& ToneTip_E(const CodeplugData& d) { return d.ToneTip_E; }
std::array<ToneTip, kToneTipSteps>& ToneTip_O(CodeplugData& d) { return d.ToneTip_O; }
const std::array<ToneTip, kToneTipSteps>& ToneTip_O(const CodeplugData& d) { return d.ToneTip_O; }
FixedText<32>& GpsExampleText(CodeplugData& d) { return d.GpsExampleText; }
const FixedText<32>& GpsExampleText(const CodeplugData& d) { return d.GpsExampleText; }
APRS_Information& AprsData(CodeplugData& d) { return d.AprsData; }
const APRS_Information& AprsData(const CodeplugData& d) { return d.AprsData; }
std::array<Wander_Channel, kWanderChannels>& WanderCHs(CodeplugData& d) { return d.WanderCHs; }
const std::array<Wander_Channel, kWanderChannels>& WanderCHs(const CodeplugData& d) { return d.WanderCHs; }
std::array<RomaZone, kRomaZones>& RomaZones(CodeplugData& d) { return d.RomaZones; }
const std::array<RomaZone, kRomaZones>& RomaZones(const CodeplugData& d) { return d.RomaZones; }
Optional_Ex& OptionalExData(CodeplugData& d) { return d.OptionalExData; }
const Optional_Ex& OptionalExData(const CodeplugData& d) { return d.OptionalExData; }
Talk_Alias& TalkAliasData(CodeplugData& d) { return d.TalkAliasData; }
const Talk_Alias& TalkAliasData(const CodeplugData& d) { return d.TalkAliasData; }
std::array<EMG_Code32, kAesKeys>& EMG_Code32s(CodeplugData& d) { return d.EMG_Code32s; }
const std::array<EMG_Code32, kAesKeys>& EMG_Code32s(const CodeplugData& d) { return d.EMG_Code32s; }
std::array<ZoneBarData, kZoneBars>& ZoneBars(CodeplugData& d) { return d.ZoneBars; }
const std::array<ZoneBarData, kZoneBars>& ZoneBars(const CodeplugData& d) { return d.ZoneBars; }
}  // namespace Codeplug

namespace Codeplug {
RxContactList& RX_Contacts(CodeplugData& d) { return d.RX_Contacts; }
const RxContactList& RX_Contacts(const CodeplugData& d) { return d.RX_Contacts; }
}  // namespace Codeplug
