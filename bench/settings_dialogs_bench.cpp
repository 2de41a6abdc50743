// Speed of the alarm settings and one-touch dialogs without their windows on a full-size
// codeplug (4000 channels, 10,000 contacts): the alarm dialog's whole load (its two channel
// lists of 2000 channels each among them), and the one-touch dialog's load and the redraw of
// its 24 key rows with every key calling a contact.
#include <benchmark/benchmark.h>

#include "model/codeplug_access.h"
#include "model/model_identity.h"
#include "model/records/data_head.h"
#include "platform/paths.h"
#include "settings/alarm_dialog.h"
#include "settings/one_touch_dialog.h"
#include "support/full_codeplug.h"

namespace {

void FullCodeplug() {
  Paths::SetProgramDir(std::string(HV_SOURCE_DIR) + "/resources");
  ModMain::InitModelIdentity();
  TestSupport::MakeFullCodeplug(Data);
  alert_Information& a = Codeplug::DataHead(Data).AlertData;
  a.AnaChan = 3998;
  a.DigiChan = 3999;
  a.ToneType = 2;
  for (int k = 0; k < 24; ++k)
    Codeplug::DataHead(Data).OneKeyList[static_cast<std::size_t>(k)] = OneKeys{0, 0, 2, 9990 + k % 10, 1, 0, -1, -1};
}

void BM_AlarmLoad(benchmark::State& state) {
  FullCodeplug();
  for (auto _ : state) {
    FrmAlert_Core e;
    e.Form_Load();
    benchmark::DoNotOptimize(e.EditAlertData);
  }
}
BENCHMARK(BM_AlarmLoad)->Unit(benchmark::kMillisecond);

void BM_OneKeyLoad(benchmark::State& state) {
  FullCodeplug();
  for (auto _ : state) {
    Frm_OneKey_Core e;
    e.Form_Load();
    benchmark::DoNotOptimize(e.Cells);
  }
}
BENCHMARK(BM_OneKeyLoad)->Unit(benchmark::kMicrosecond);

void BM_OneKeyShowKeyRows(benchmark::State& state) {
  FullCodeplug();
  Frm_OneKey_Core e;
  e.Form_Load();
  for (auto _ : state) {
    for (int r = 1; r <= Frm_OneKey_Core::kKeys; ++r) e.ShowRow(2, r);
    benchmark::DoNotOptimize(e.Cells);
  }
}
BENCHMARK(BM_OneKeyShowKeyRows)->Unit(benchmark::kMicrosecond);

}  // namespace
