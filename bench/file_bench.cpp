// The codeplug file at full size (4002 channels, 10,000 contacts, 500,000 database contacts with
// full texts): save (image build and atomic write), open (read, parse, adoption), the data
// image alone in both directions, the unsaved-change test on an unchanged codeplug, and the
// copies between the live data and the file image.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "file/change_test.h"
#include "file/container.h"
#include "file/data_image.h"
#include "model/codeplug_sets.h"
#include "model/current_file.h"
#include "model/prefile.h"
#include "support/scripted_ui.h"
#include "support/full_codeplug.h"
#include "support/shown.h"

namespace {

struct FullFile {
  UI::ScriptedUI ui;
  std::string dir;
  std::string path;
  std::vector<uint8_t> image;
};

// The full codeplug in the live data and the file image, saved once.
FullFile& Full() {
  static FullFile* f = [] {
    auto* s = new FullFile;
    std::string tmpl = (std::filesystem::temp_directory_path() / "hv4100-bench-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) != nullptr) s->dir = tmpl;
    s->path = s->dir + "/full.rdt";
    TestSupport::MakeFullCodeplug(Data, 1);
    ModPreFile::GetCurAllData();
    Shown::SaveFileDataAs(s->path);
    Mod_FileVersionFun::StreamWriter w;
    Mod_FileVersion::WriteImage(w, FileData, 0, nullptr);
    s->image = w.Take();
    return s;
  }();
  return *f;
}

void BM_SaveFull(benchmark::State& state) {
  FullFile& f = Full();
  for (auto _ : state) {
    f.ui.Clear();
    benchmark::DoNotOptimize(Shown::SaveFileDataAs(f.path));
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(f.path));
}
BENCHMARK(BM_SaveFull)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenFull(benchmark::State& state) {
  FullFile& f = Full();
  for (auto _ : state) {
    f.ui.Clear();
    ModPreFile::CurFileName = f.path;
    benchmark::DoNotOptimize(Shown::OpenDataFile(1));
  }
}
BENCHMARK(BM_OpenFull)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BuildImageFull(benchmark::State& state) {
  Full();
  for (auto _ : state) {
    Mod_FileVersionFun::StreamWriter w(1 << 20);
    Mod_FileVersion::WriteImage(w, FileData, 0, nullptr);
    benchmark::DoNotOptimize(w.Pos());
  }
}
BENCHMARK(BM_BuildImageFull)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ParseImageFull(benchmark::State& state) {
  FullFile& f = Full();
  for (auto _ : state) benchmark::DoNotOptimize(Mod_FileVersion::ReadImage(f.image, 1050, FileData));
}
BENCHMARK(BM_ParseImageFull)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ChangeTestUnchangedFull(benchmark::State& state) {
  Full();
  ModPreFile::GetCurAllData();
  for (auto _ : state) benchmark::DoNotOptimize(ModPreFile::IsDataChanged());
}
BENCHMARK(BM_ChangeTestUnchangedFull)->Unit(benchmark::kMillisecond)->Iterations(10);

// The whole-set comparison of the data model, for comparison with the change test.
void BM_CodeplugEqualityFull(benchmark::State& state) {
  Full();
  ModPreFile::GetCurAllData();
  for (auto _ : state) benchmark::DoNotOptimize(Data == FileData);
}
BENCHMARK(BM_CodeplugEqualityFull)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_GetCurAllDataFull(benchmark::State& state) {
  Full();
  for (auto _ : state) ModPreFile::GetCurAllData();
}
BENCHMARK(BM_GetCurAllDataFull)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SetCurAllDataFull(benchmark::State& state) {
  Full();
  for (auto _ : state) ModPreFile::SetCurAllData();
}
BENCHMARK(BM_SetCurAllDataFull)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
