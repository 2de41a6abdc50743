// Speed of a new codeplug at the design size: the defaults of every list (the 500,000-entry
// digital contact database included) and the copy of the whole live set into the file image.
#include <benchmark/benchmark.h>

#include "model/codeplug.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "model/prefile.h"

namespace {

void Prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  ModMain::InitModelIdentity();
  ModInitData::InitAllData();   // touches every page once, as the program's start-up does
}

// InitAllData as File New runs it; it ends with the copy into the file image.
void BM_InitAllData(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    ModInitData::InitAllData();
    benchmark::DoNotOptimize(Data.RX_Contacts[499999].Code);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(sizeof(CodeplugData)));
}
BENCHMARK(BM_InitAllData)->Unit(benchmark::kMillisecond);

// The database contacts alone.
void BM_InitRxContacts(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    ModInitData::InitRxContacts();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_InitRxContacts)->Unit(benchmark::kMillisecond);

// The live set into the file image (before every save).
void BM_CopyToFileImage(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    ModPreFile::GetCurAllData();
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(sizeof(CodeplugData)));
}
BENCHMARK(BM_CopyToFileImage)->Unit(benchmark::kMillisecond);

// A new codeplug followed by one more explicit copy into the file image, as the start-up and
// the File New command reach the saved state.
void BM_InitAllDataAndCopy(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    ModInitData::InitAllData();
    ModPreFile::GetCurAllData();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_InitAllDataAndCopy)->Unit(benchmark::kMillisecond);

// The unsaved-change test right after a new codeplug: the whole set compared.
void BM_CompareLiveAndFileImage(benchmark::State& state) {
  Prepare();
  ModInitData::InitAllData();
  for (auto _ : state) benchmark::DoNotOptimize(Data == FileData);
}
BENCHMARK(BM_CompareLiveAndFileImage)->Unit(benchmark::kMillisecond);

}  // namespace
