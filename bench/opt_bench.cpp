// Speed of the optional-settings dialog without its window on a full-size codeplug (250
// zones, 100 FM channels in use): the whole load (captions, items, feature switches, every
// list shown and stored with its rules), and the show step alone.
#include <benchmark/benchmark.h>

#include "lists/value_text.h"
#include "model/codeplug.h"
#include "model/model_identity.h"
#include "platform/paths.h"
#include "settings/opt_editor.h"
#include "support/full_codeplug.h"

namespace {

void FullCodeplug() {
  Paths::SetProgramDir(std::string(HV_SOURCE_DIR) + "/resources");
  ModMain::InitModelIdentity();
  TestSupport::MakeFullCodeplug(Data);
  Data.DataHead.OptionData.Work_Zone1 = 249;
  Data.DataHead.OptionData.Work_FMCH = 99;
}

void BM_OptLoad(benchmark::State& state) {
  FullCodeplug();
  for (auto _ : state) {
    OptEditor e;
    e.Form_Load();
    benchmark::DoNotOptimize(e.EditOptData);
  }
}
BENCHMARK(BM_OptLoad)->Unit(benchmark::kMillisecond);

void BM_OptShowAndStore(benchmark::State& state) {
  FullCodeplug();
  OptEditor e;
  e.Form_Load();
  for (auto _ : state) {
    e.ShowOptions();
    e.CommandOK_Click();
    benchmark::DoNotOptimize(e.EditOptData);
  }
}
BENCHMARK(BM_OptShowAndStore)->Unit(benchmark::kMicrosecond);

}  // namespace
