// The contacts at full size: 10,000 list contacts and 500,000 database contacts through the
// pre-pass, the radio image (both key indexes included), the packed file stream and the
// restore of a compacted table.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "image/codec_contact.h"
#include "image/comm.h"
#include "image/contact_prepass.h"
#include "model/codeplug.h"
#include "model/optimization.h"
#include "model/packed_contact.h"
#include "support/full_codeplug.h"

namespace {

struct Saved {
  std::unique_ptr<CodeplugData> data = std::make_unique<CodeplugData>();
  std::array<double, ModComm::kOrderCodeEntries> keys;
  std::array<int32_t, ModComm::kOrderCodeEntries> index;
  int32_t count = 0, total = 0;
};

// The full codeplug in the live data, pre-passed, and a copy of it with its keys.
Saved& FullCodeplug() {
  static Saved* s = [] {
    auto* saved = new Saved;
    TestSupport::MakeFullCodeplug(Data, 1);
    ModComm::CommObjSel[0] = 1;
    ModComm::CommObjSel[1] = 1;
    ModComm::PrepareContactData();
    *saved->data = Data;
    saved->keys = ModComm::Order_Code;
    saved->index = ModComm::Order_Code_Index;
    saved->count = ModComm::OrderCodeCount;
    saved->total = ModComm::ContactTotal;
    return saved;
  }();
  return *s;
}

void RestoreKeys(const Saved& s) {
  ModComm::Order_Code = s.keys;
  ModComm::Order_Code_Index = s.index;
  ModComm::OrderCodeCount = s.count;
  ModComm::ContactTotal = s.total;
}

void BM_ContactEncode(benchmark::State& state) {
  Saved& s = FullCodeplug();
  bool ok = true;
  for (auto _ : state) {
    state.PauseTiming();
    RestoreKeys(s);
    ModComm::ClearCommData();
    ModComm::ClearBlockMap();
    state.ResumeTiming();
    ok = ModComm::SetCommDataByContact().ok() && ok;
  }
  if (!ok) state.SkipWithError("encode failed");
}
BENCHMARK(BM_ContactEncode)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ContactDecode(benchmark::State& state) {
  Saved& s = FullCodeplug();
  RestoreKeys(s);
  ModComm::ClearCommData();
  ModComm::SetCommDataByContact();
  bool ok = true;
  for (auto _ : state) ok = ModComm::GetContactFromCommData().ok() && ok;
  if (!ok) state.SkipWithError("decode failed");
  if (!(Data.RX_Contacts == s.data->RX_Contacts)) state.SkipWithError("decode differs");
}
BENCHMARK(BM_ContactDecode)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PackRxContacts(benchmark::State& state) {
  Saved& s = FullCodeplug();
  FileData.RX_Contacts = s.data->RX_Contacts;
  for (auto _ : state) {
    auto r = Mod_Contact_Compression::SetCompressionByRxContacts();
    benchmark::DoNotOptimize(r);
  }
  state.counters["bytes"] = Mod_Contact_Compression::ContactCompressLen;
}
BENCHMARK(BM_PackRxContacts)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_UnpackRxContacts(benchmark::State& state) {
  Saved& s = FullCodeplug();
  FileData.RX_Contacts = s.data->RX_Contacts;
  Mod_Contact_Compression::SetCompressionByRxContacts();
  for (auto _ : state) {
    auto r = Mod_Contact_Compression::GetRxContactsFromCompression(500000);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_UnpackRxContacts)->Unit(benchmark::kMillisecond)->Iterations(5);

// A file holding 400,000 of the 500,000 positions (every fifth free): most records move.
void BM_RestoreRxContacts(benchmark::State& state) {
  Saved& s = FullCodeplug();
  for (auto _ : state) {
    state.PauseTiming();
    std::size_t n = 0;
    for (std::size_t i = 0; i < kRxContacts; ++i)
      if (i % 5 != 2) FileData.RX_Contacts[n++] = s.data->RX_Contacts[i];
    Mod_File_Optimization::RecordCounts.fill(0);
    Mod_File_Optimization::RecordCounts[6] = static_cast<int32_t>(n);
    state.ResumeTiming();
    auto r = Mod_File_Optimization::RestoreOptimizedData();
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_RestoreRxContacts)->Unit(benchmark::kMillisecond)->Iterations(5);

// Gaps in all three lists: every third list contact, every seventh database contact and every
// other address book entry free; references on every channel, group list and one-touch key.
void BM_ContactPrepass(benchmark::State& state) {
  Saved& s = FullCodeplug();
  static std::unique_ptr<CodeplugData> gapped = [&] {
    auto g = std::make_unique<CodeplugData>();
    *g = *s.data;
    for (std::size_t i = 0; i < kContacts; i += 3) g->Contacts[i].Valid = 0;
    for (std::size_t i = 0; i < kRxContacts; i += 7) g->RX_Contacts[i].Valid = 0;
    for (std::size_t i = 0; i < kAddressBook; i += 2) g->CBs[i].Valid = 0;
    return g;
  }();
  for (auto _ : state) {
    state.PauseTiming();
    Data.Contacts = gapped->Contacts;
    Data.RX_Contacts = gapped->RX_Contacts;
    Data.CBs = gapped->CBs;
    Data.CHs = gapped->CHs;
    Data.GCalls = gapped->GCalls;
    ModComm::CommObjSel[0] = 1;
    ModComm::CommObjSel[1] = 1;
    state.ResumeTiming();
    benchmark::DoNotOptimize(ModComm::PrepareContactData().ok());
  }
}
BENCHMARK(BM_ContactPrepass)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
