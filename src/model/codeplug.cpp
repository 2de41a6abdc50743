#include "model/codeplug.h"

#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/stored_form.h"

namespace {

// Zeroed storage taken once, as an anonymous mapping: its pages read as zero and cost
// nothing until first written, so start-up is cheap and the parts of the arrays that are
// never used never take memory. (A mapping, not the malloc heap, also keeps leak checkers
// from scanning a quarter of a gigabyte that holds no pointers.) CodeplugData is an
// aggregate of trivially copyable members, so the zeroed block is the object.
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

void ClearCodeplugData(CodeplugData& d) {
  // The two sets give their pages back and read as zero again; any other set is filled.
  if ((&d == &Data || &d == &FileData) && ::madvise(&d, sizeof(CodeplugData), MADV_DONTNEED) == 0) return;
  std::memset(static_cast<void*>(&d), 0, sizeof(CodeplugData));
}

CodeplugSnapshot::CodeplugSnapshot(const CodeplugData& from) : copy_(AllocateCodeplug()) { *copy_ = from; }

CodeplugSnapshot::~CodeplugSnapshot() { ::munmap(copy_, sizeof(CodeplugData)); }

void CodeplugSnapshot::RestoreTo(CodeplugData& to) const { to = *copy_; }
