// The CSV list export at full size: the digital contact database of 500,000 entries in use,
// and every other list type of a full codeplug together, each written to a file.
#include <benchmark/benchmark.h>

#include <string>

#include "exchange/list_export.h"
#include "model/codeplug_fwd.h"
#include "platform/paths.h"
#include "support/full_codeplug.h"
#include "support/scratch_dir.h"

namespace {

void Prepare() {
  Paths::SetProgramDir(std::string(HV_SOURCE_DIR) + "/resources");
  TestSupport::MakeFullCodeplug(Data, 1);
}

void BM_ListExportContactDatabase(benchmark::State& state) {
  Prepare();
  TestSupport::ScratchDir dir;
  const std::string path = dir / "db.CSV";
  for (auto _ : state) {
    auto r = Mod_ListExport::ExportToFile(15, path, Unheard());
    if (!r.ok) state.SkipWithError(r.reason.c_str());
  }
}
BENCHMARK(BM_ListExportContactDatabase)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListExportOtherLists(benchmark::State& state) {
  Prepare();
  TestSupport::ScratchDir dir;
  for (auto _ : state) {
    for (int type = 0; type < 22; ++type) {
      if (type == 15) continue;
      auto r = Mod_ListExport::ExportToFile(type, dir / ("t" + std::to_string(type) + ".CSV"), Unheard());
      if (!r.ok) state.SkipWithError(r.reason.c_str());
    }
  }
}
BENCHMARK(BM_ListExportOtherLists)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
