// Speed of the optional-settings dialog without its window on a full-size codeplug (250
// zones, 100 FM channels in use): the whole load (captions, items, feature switches, every
// list shown and stored with its rules), and the show step alone.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "lists/value_text.h"
#include "model/codeplug_access.h"
#include "model/model_identity.h"
#include "model/records/data_head.h"
#include "model/records/lists.h"
#include "platform/paths.h"
#include "settings/beep_play.h"
#include "settings/opt_editor.h"
#include "support/full_codeplug.h"

namespace {

void FullCodeplug() {
  Paths::SetProgramDir(std::string(HV_SOURCE_DIR) + "/resources");
  ModMain::InitModelIdentity();
  TestSupport::MakeFullCodeplug(Data);
  Codeplug::DataHead(Data).OptionData.Work_Zone1 = 249;
  Codeplug::DataHead(Data).OptionData.Work_FMCH = 99;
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

// Every selector list at its largest: 250 auto-repeater offsets, 64 roaming zones and 100
// air-band channels in use besides the 250 zones.
void LargeLists() {
  FullCodeplug();
  for (std::size_t i = 0; i < Codeplug::AutoRepFreqs(Data).size(); ++i) Codeplug::AutoRepFreqs(Data)[i] = 0.1 + 0.0125 * static_cast<double>(i);
  for (std::size_t i = 0; i < Codeplug::RomaZones(Data).size(); ++i) {
    Codeplug::RomaZones(Data)[i].Valid = 1;
    Codeplug::RomaZones(Data)[i].Name.Set("Roam " + std::to_string(i));
  }
  for (std::size_t i = 0; i < 100; ++i) Codeplug::AMs(Data)[i].Valid = 1;
  Codeplug::DataHead(Data).OptionData.UhfAutoRep = 250;
  Codeplug::OptionalExData(Data).StartZone1 = 249;
  Codeplug::OptionalExData(Data).StartCurChan1 = 200;
  Codeplug::OptionalExData(Data).CurRoamZone = 63;
  Codeplug::OptionalExData(Data).ExOpt07 = 99;   // AmWorkChan
}

void BM_OptLoadLargeLists(benchmark::State& state) {
  LargeLists();
  for (auto _ : state) {
    OptEditor e;
    e.Form_Load();
    benchmark::DoNotOptimize(e.EditOptExData);
  }
}
BENCHMARK(BM_OptLoadLargeLists)->Unit(benchmark::kMillisecond);

// A start zone chosen after loading: its channel list built anew and the member chosen again.
void BM_OptStartChannelRefill(benchmark::State& state) {
  LargeLists();
  OptEditor e;
  e.Form_Load();
  const int zones = static_cast<int>(e.ComboBox1[118].items.size());
  int k = 0;
  for (auto _ : state) {
    e.Choose(118, k++ % zones);
    benchmark::DoNotOptimize(e.EditOptExData.StartCurChan1);
  }
}
BENCHMARK(BM_OptStartChannelRefill)->Unit(benchmark::kMicrosecond);

// The samples of the longest prompt tone step (200 ms).
void BM_BeepSamples200ms(benchmark::State& state) {
  std::vector<int16_t> samples;
  samples.reserve(Mod_BeepPlay::kRate);
  for (auto _ : state) {
    samples.clear();
    Mod_BeepPlay::MakeTone(1000, 200, Mod_BeepPlay::kRate, samples);
    benchmark::DoNotOptimize(samples.data());
  }
}
BENCHMARK(BM_BeepSamples200ms)->Unit(benchmark::kMicrosecond);

// What one step of a playing preview costs the event loop: the timer's tick, with an output
// that makes the step's samples as the desktop's does.
class SampleSink final : public Mod_BeepPlay::Sink {
 public:
  bool Open() override { return true; }
  void Tone(int hz, int ms) override {
    samples_.clear();
    Mod_BeepPlay::MakeTone(hz, ms, Mod_BeepPlay::kRate, samples_);
  }
  void Silence(int ms) override {
    samples_.clear();
    Mod_BeepPlay::MakeSilence(ms, Mod_BeepPlay::kRate, samples_);
  }
  void Stop() override {}

 private:
  std::vector<int16_t> samples_;
};

void BM_BeepPreviewStep(benchmark::State& state) {
  SampleSink sink;
  Mod_BeepPlay::Player player(&sink);
  const std::array<ToneTip, 5> steps{ToneTip{3000, 200}, {0, 200}, {3000, 200}, {0, 200}, {3000, 200}};
  int64_t now = 0;
  player.BeepPlay(steps, now);
  for (auto _ : state) {
    now += 200;
    if (player.Tick(now) < 0) player.BeepPlay(steps, now);
  }
}
BENCHMARK(BM_BeepPreviewStep)->Unit(benchmark::kMicrosecond);

}  // namespace
