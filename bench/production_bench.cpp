// The factory data export of a full codeplug (over 540 MB of text, about 180 million lines)
// written to a file, with the resident size it added; and one picture converted into the
// radio's format.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "image/comm.h"
#include "image/production.h"
#include "link/picture.h"
#include "model/codeplug_fwd.h"
#include "model/model_identity.h"
#include "support/full_codeplug.h"
#include "support/scratch_dir.h"
#include "support/scripted_ui.h"

namespace {

long MaxRssKb() {
  struct rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

void BM_FactoryExportFullCodeplug(benchmark::State& state) {
  UI::ScriptedUI ui;
  TestSupport::ScratchDir dir;
  ModMain::InitModelIdentity();
  TestSupport::MakeFullCodeplug(Data);
  int16_t parts[Mod_AutoTest::kPartCount];
  for (int16_t& p : parts) p = 1;
  const std::string path = dir / "full.EPM";
  long rssBefore = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(path);
    if (!Mod_AutoTest::PrepareFactoryImage(parts)) {
      state.SkipWithError("the codeplug did not encode");
      return;
    }
    rssBefore = MaxRssKb();
    state.ResumeTiming();
    Notices notes;
    if (!Mod_AutoTest::ExportProductionData(path, notes)) {
      state.SkipWithError("the export failed");
      return;
    }
  }
  // The file as written: every line there, the first one counting the channels.
  std::ifstream in(path, std::ios::binary);
  std::vector<char> buf(4u << 20);
  uint64_t lines = 0;
  std::string head;
  while (in.read(buf.data(), static_cast<std::streamsize>(buf.size())) || in.gcount() > 0) {
    const auto n = static_cast<std::size_t>(in.gcount());
    if (head.empty()) head.assign(buf.data(), std::min<std::size_t>(n, 16));
    lines += static_cast<uint64_t>(std::count(buf.data(), buf.data() + n, '\n'));
  }
  if (lines != Mod_AutoTest::ProductionLineCount() || head.rfind("4002,10\r\n", 0) != 0) {
    state.SkipWithError("the file is incomplete");
    return;
  }
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  state.counters["lines"] = static_cast<double>(Mod_AutoTest::ProductionLineCount());
  state.counters["channels"] = Mod_AutoTest::ProductionChannelCount;
  state.counters["rss_added_MB"] = static_cast<double>(MaxRssKb() - rssBefore) / 1024.0;
}
BENCHMARK(BM_FactoryExportFullCodeplug)->Unit(benchmark::kMillisecond)->Iterations(1);

// A 640 x 480 photo-sized picture into the radio's 160 x 128 format (target: under 50 ms).
void BM_PictureConversion(benchmark::State& state) {
  UI::ScriptedUI ui;
  Mod_Pic::PicBitmap source = Mod_Pic::PicBitmap::Make(640, 480, 32);
  for (std::size_t i = 0; i < source.Bits.size(); ++i) source.Bits[i] = static_cast<uint8_t>(i * 31 + (i >> 11));
  for (auto _ : state) benchmark::DoNotOptimize(Mod_Pic::ConvertToRadio(source, 0));
}
BENCHMARK(BM_PictureConversion)->Unit(benchmark::kMillisecond);

}  // namespace
