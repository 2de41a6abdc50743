// Speed of the APRS windows' headless steps at the design size: the settings editor's fill
// over 4,000 digital channels and its OK; the viewer's .dat open and save, grid shaping with
// every cell formatted, and the CSV text, with both lists full (513 entries each).
#include <benchmark/benchmark.h>

#include <string>

#include "aprs/core/aprs_editor.h"
#include "aprs/core/aprs_grids.h"
#include "aprs/core/aprs_info_file.h"
#include "aprs_bench_data.h"
#include "model/init_data.h"
#include "model/model_identity.h"

namespace {

using AprsBench::DigitalChannels;

// The codeplug is set up once before the loop, so each pass times constructing the editor core,
// its fill and its destruction.
void BM_AprsEditorOpen(benchmark::State& state) {
  DigitalChannels();
  for (auto _ : state) {
    Frm_APRS_Core ed;
    ed.Fill();
    benchmark::DoNotOptimize(ed.ComboBox2);
  }
}
BENCHMARK(BM_AprsEditorOpen)->Unit(benchmark::kMillisecond);

void BM_AprsEditorOk(benchmark::State& state) {
  DigitalChannels();
  for (auto _ : state) {
    // Every pass needs a newly filled editor, since OK may only be measured on one not yet
    // confirmed. Building and filling it is kept off the clock; the destructors at the end of the
    // pass still run on it.
    state.PauseTiming();
    Frm_APRS_Core ed;
    ed.Fill();
    Notices notes;
    state.ResumeTiming();
    benchmark::DoNotOptimize(ed.CommandOK_Click(notes));
  }
}
BENCHMARK(BM_AprsEditorOk)->Unit(benchmark::kMillisecond);

// Overwrites the shared packet and weather lists in place, so every benchmark that calls it first
// starts from the same contents, whatever ran before.
void FullLists() {
  for (int i = 0; i < ModAprs::kAprsSlots; ++i) {
    AprsPacketRecord& p = ModAprs::AprsPacketList[static_cast<std::size_t>(i)];
    p = AprsPacketRecord{};
    p.Valid = 1;
    // Every fifth packet (0, 5, 10 and so on) gets kind 4 and the rest kind 2, so both kinds are
    // mixed through the list.
    p.Kind = static_cast<int16_t>(i % 5 == 0 ? 4 : 2);
    p.CallSign.Set(std::string_view("DL1ABC"));
    p.Ssid = static_cast<uint8_t>(i % 16);
    p.SymbolTable = '/';
    // Cycles through the printable ASCII codes 33 to 126: slot 93 gives 126 and slot 94 starts
    // again at 33.
    p.SymbolCode = static_cast<uint8_t>(33 + i % 94);
    p.Distance = i * 37;
    p.RxTime.Set(std::string_view("2024-5-17 8:30:15"));
    p.Text.Set(std::string_view("A report text of some length, with a comma"));
    p.Course.Set(std::string_view("090"));
    p.Speed.Set(std::string_view("012.5"));
    p.Altitude.Set(std::string_view("001000"));
    p.Latitude.Set(std::string_view("4903.50N"));
    p.Longitude.Set(std::string_view("07201.75W"));
    AprsWeatherRecord& w = ModAprs::AprsWeatherList[static_cast<std::size_t>(i)];
    w = AprsWeatherRecord{};
    w.Valid = 1;
    w.CallSign.Set(std::string_view("WX7"));
    w.RxTime.Set(std::string_view("2024-5-17 9:0:0"));
    w.WindDir.Set(std::string_view("220"));
    w.Pressure.Set(std::string_view("09900"));
  }
  // The counts must match the slots filled above.
  ModAprs::AprsPacketCount = ModAprs::kAprsSlots;
  ModAprs::AprsWeatherCount = ModAprs::kAprsSlots;
}

void BM_AprsDatSave(benchmark::State& state) {
  FullLists();
  for (auto _ : state) benchmark::DoNotOptimize(AprsInfoFile::Serialise());
}
BENCHMARK(BM_AprsDatSave)->Unit(benchmark::kMillisecond);

void BM_AprsDatOpen(benchmark::State& state) {
  FullLists();
  // Serialised once outside the loop, so only parsing and adopting are timed.
  const auto bytes = AprsInfoFile::Serialise();
  for (auto _ : state) {
    auto lists = AprsInfoFile::Parse(bytes);
    AprsInfoFile::Adopt(*lists);
  }
}
BENCHMARK(BM_AprsDatOpen)->Unit(benchmark::kMillisecond);

void BM_AprsInitGrid(benchmark::State& state) {
  FullLists();
  AprsGrids::Grids g;
  for (auto _ : state) {
    g.Build();
    // Summing the text lengths uses every formatted cell, which keeps the compiler from dropping
    // the work.
    std::size_t n = 0;
    for (int k = 0; k < 3; ++k)
      for (int r = 0; r < g.Rows(k); ++r)
        for (int c = 0; c < g.Columns(k); ++c) n += g.Cell(k, r, c).size();
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_AprsInitGrid)->Unit(benchmark::kMillisecond);

void BM_AprsCsv(benchmark::State& state) {
  FullLists();
  AprsGrids::Grids g;
  // The grids are built once beforehand, leaving only the CSV text in the timing.
  g.Build();
  for (auto _ : state) benchmark::DoNotOptimize(AprsGrids::CsvText(g));
}
BENCHMARK(BM_AprsCsv)->Unit(benchmark::kMillisecond);

}  // namespace
