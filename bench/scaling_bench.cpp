// How the steps that handle the whole digital contact database grow with it: open, save,
// encode all and decode all for the radio, the CSV import and export of the database, each at
// 10,000, 100,000, 250,000 and 500,000 database contacts (the rest of the codeplug at full
// size). Each line gives the contacts handled per second beside the time, so that a step whose
// cost jumps at some size (a buffer passing an allocator's threshold, a scan that grows with
// the square) shows as a rate that falls from one size to the next.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <map>
#include <string>

#include "exchange/list_export.h"
#include "exchange/list_import.h"
#include "exchange/list_import_run.h"
#include "file/container.h"
#include "image/codec_all.h"
#include "image/comm.h"
#include "model/codeplug.h"
#include "model/current_file.h"
#include "model/prefile.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "support/full_codeplug.h"
#include "support/scratch_dir.h"
#include "quiet_ui.h"
#include "support/shown.h"

namespace {

using BenchSupport::QuietUI;

struct SizedFiles {
  std::string rdt;   // the codeplug file
  std::string csv;   // the database list exported from it
};

// The files of a full codeplug whose database holds its first n contacts, made once per size.
class Sizes {
 public:
  const SizedFiles& Of(std::size_t n) {
    auto it = files_.find(n);
    if (it != files_.end()) return it->second;
    UI::Install(&ui_);
    Paths::SetProgramDir(std::string(HV_SOURCE_DIR) + "/resources");
    TestSupport::MakeFullCodeplug(Data, 1);
    for (std::size_t i = n; i < kRxContacts; ++i)
      if (Data.RX_Contacts.Find(i)) Data.RX_Contacts[i] = Data.RX_Contacts.BlankAt(i);
    Data.RX_Contacts.Trim();
    ModPreFile::GetCurAllData();
    SizedFiles f{dir_ / ("db" + std::to_string(n) + ".rdt"), dir_ / ("db" + std::to_string(n) + ".CSV")};
    Shown::SaveFileDataAs(f.rdt);
    Mod_ListExport::ExportToFile(15, f.csv, Unheard());
    return files_.emplace(n, f).first->second;
  }
  // Opens the file of size n into the live data (outside the timed part).
  const SizedFiles& Load(std::size_t n) {
    const SizedFiles& f = Of(n);
    ModPreFile::CurFileName = f.rdt;
    Shown::OpenDataFile(1);
    return f;
  }
  std::string Scratch(const std::string& name) const { return dir_ / name; }

 private:
  QuietUI ui_;
  TestSupport::ScratchDir dir_;
  std::map<std::size_t, SizedFiles> files_;
};

Sizes& Files() {
  static Sizes* s = new Sizes;
  return *s;
}

long MinorFaults() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}

// Database contacts handled per second (constant for a step that grows linearly), and the
// pages first touched per run (memory taken fresh instead of reused).
void ContactRate(benchmark::State& state, long faultsBefore) {
  state.counters["contacts_per_s"] =
      benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["faults"] =
      benchmark::Counter(static_cast<double>(MinorFaults() - faultsBefore), benchmark::Counter::kAvgIterations);
}

void Sized(benchmark::internal::Benchmark* b) {
  for (const int n : {10000, 100000, 250000, 500000}) b->Arg(n);
  b->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
}

void BM_ScalingOpen(benchmark::State& state) {
  // Opened once before: the first open of a process takes its database's memory fresh (the
  // start-up timing shows that one); the runs show the steady state of further opens.
  const SizedFiles& f = Files().Load(static_cast<std::size_t>(state.range(0)));
  const long faults = MinorFaults();
  for (auto _ : state) {
    ModPreFile::CurFileName = f.rdt;
    if (!Shown::OpenDataFile(1)) state.SkipWithError("open failed");
  }
  ContactRate(state, faults);
}
BENCHMARK(BM_ScalingOpen)->Apply(Sized);

void BM_ScalingSave(benchmark::State& state) {
  Files().Load(static_cast<std::size_t>(state.range(0)));
  const std::string path = Files().Scratch("saved.rdt");
  const long faults = MinorFaults();
  for (auto _ : state)
    if (!Shown::SaveFileDataAs(path)) state.SkipWithError("save failed");
  ContactRate(state, faults);
}
BENCHMARK(BM_ScalingSave)->Apply(Sized);

void BM_ScalingEncodeAll(benchmark::State& state) {
  Files().Load(static_cast<std::size_t>(state.range(0)));
  const long faults = MinorFaults();
  for (auto _ : state) {
    ModComm::CommObjSel[0] = ModComm::CommObjSel[1] = 1;
    ModComm::ClearCommData();
    ModComm::ClearBlockMap();
    if (!ModComm::SetCommDataByAll()) state.SkipWithError("encode failed");
  }
  ContactRate(state, faults);
}
BENCHMARK(BM_ScalingEncodeAll)->Apply(Sized);

void BM_ScalingDecodeAll(benchmark::State& state) {
  Files().Load(static_cast<std::size_t>(state.range(0)));
  ModComm::CommObjSel[0] = ModComm::CommObjSel[1] = 1;
  ModComm::ClearCommData();
  ModComm::ClearBlockMap();
  ModComm::SetCommDataByAll();
  const long faults = MinorFaults();
  for (auto _ : state)
    if (!ModComm::DecodeAllOrRestore()) state.SkipWithError("decode failed");
  ContactRate(state, faults);
}
BENCHMARK(BM_ScalingDecodeAll)->Apply(Sized);

void BM_ScalingContactImport(benchmark::State& state) {
  const SizedFiles& f = Files().Load(static_cast<std::size_t>(state.range(0)));
  const long faults = MinorFaults();
  for (auto _ : state) {
    Mod_List_Fun::ResetImportLists();
    if (!Mod_List::ImportFromFile(15, f.csv, Unheard())) state.SkipWithError("import failed");
    Mod_List::FinishImport(Unheard());
  }
  ContactRate(state, faults);
}
BENCHMARK(BM_ScalingContactImport)->Apply(Sized);

void BM_ScalingContactExport(benchmark::State& state) {
  Files().Load(static_cast<std::size_t>(state.range(0)));
  const std::string path = Files().Scratch("exported.CSV");
  const long faults = MinorFaults();
  for (auto _ : state)
    if (!Mod_ListExport::ExportToFile(15, path, Unheard()).ok) state.SkipWithError("export failed");
  ContactRate(state, faults);
}
BENCHMARK(BM_ScalingContactExport)->Apply(Sized);

}  // namespace
