// Start-up, open, save, encode of the whole image and decode of a read (with its staging), at
// full size (4002 channels, 10,000 contacts, 500,000 database contacts) and for an empty
// codeplug; and the peak resident memory of start-up, open, read and save, each measured in a
// process of its own (hv_footprint).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "file/container.h"
#include "image/codec_all.h"
#include "image/comm.h"
#include "model/codeplug_sets.h"
#include "model/current_file.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "model/prefile.h"
#include "support/scripted_ui.h"
#include "support/full_codeplug.h"
#include "support/shown.h"

namespace {

enum Size { kEmpty = 0, kFull = 1 };

// A fresh new codeplug, filled to full size when asked, in the live data and the file image.
void MakeCodeplug(int size) {
  ModMain::InitModelIdentity();
  ModInitData::InitAllData();
  if (size == kFull) TestSupport::MakeFullCodeplug(Data, 1);
  ModPreFile::GetCurAllData();
}

std::string TempDir() {
  static const std::string dir = [] {
    std::string t = (std::filesystem::temp_directory_path() / "hv4100-footprint-XXXXXX").string();
    return ::mkdtemp(t.data()) ? t : std::string();
  }();
  return dir;
}

std::string FileOf(int size) {
  static std::string paths[2];
  std::string& p = paths[size];
  if (p.empty()) {
    p = TempDir() + (size == kFull ? "/full.rdt" : "/empty.rdt");
    UI::ScriptedUI ui;
    MakeCodeplug(size);
    Shown::SaveFileDataAs(p);
  }
  return p;
}

const char* SizeName(int size) { return size == kFull ? "full" : "empty"; }

void BM_StartNewCodeplug(benchmark::State& state) {
  ModMain::InitModelIdentity();
  for (auto _ : state) {
    state.PauseTiming();
    ClearCodeplugData(Data);
    ClearCodeplugData(FileData);
    state.ResumeTiming();
    ModInitData::InitAllData();   // ends with the copy into the file image
  }
}
BENCHMARK(BM_StartNewCodeplug)->Unit(benchmark::kMillisecond);

void BM_Open(benchmark::State& state) {
  const std::string path = FileOf(static_cast<int>(state.range(0)));
  UI::ScriptedUI ui;
  MakeCodeplug(kEmpty);
  for (auto _ : state) {
    ModPreFile::CurFileName = path;
    if (!Shown::OpenDataFile(1)) state.SkipWithError("open failed");
  }
  state.SetLabel(SizeName(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_Open)->Arg(kEmpty)->Arg(kFull)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Save(benchmark::State& state) {
  UI::ScriptedUI ui;
  MakeCodeplug(static_cast<int>(state.range(0)));
  const std::string path = TempDir() + "/saved.rdt";
  for (auto _ : state)
    if (!Shown::SaveFileDataAs(path)) state.SkipWithError("save failed");
  state.SetLabel(SizeName(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_Save)->Arg(kEmpty)->Arg(kFull)->Unit(benchmark::kMillisecond)->Iterations(5);

void SelectAll() { ModComm::CommObjSel[0] = ModComm::CommObjSel[1] = 1; }

void BM_EncodeAll(benchmark::State& state) {
  UI::ScriptedUI ui;
  MakeCodeplug(static_cast<int>(state.range(0)));
  SelectAll();
  bool ok = true;
  for (auto _ : state) {
    state.PauseTiming();
    ModComm::ClearCommData();
    ModComm::ClearBlockMap();
    state.ResumeTiming();
    ok = ModComm::SetCommDataByAll().ok() && ok;
  }
  if (!ok) state.SkipWithError("encode failed");
  state.SetLabel(SizeName(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_EncodeAll)->Arg(kEmpty)->Arg(kFull)->Unit(benchmark::kMillisecond)->Iterations(5);

// The decode that ends a read, over live data of the same size that share their storage with
// the file image (as after an open), the staging included, and the copy into the file image
// that follows.
void BM_DecodeRead(benchmark::State& state) {
  UI::ScriptedUI ui;
  MakeCodeplug(static_cast<int>(state.range(0)));
  SelectAll();
  ModComm::ClearCommData();
  ModComm::ClearBlockMap();
  ModComm::SetCommDataByAll();
  ModComm::RadioBandCode = ModMain::BandType;
  ModComm::RadioBandStr = ModMain::BandStr;
  for (auto _ : state) {
    if (!ModComm::DecodeAllOrRestore()) state.SkipWithError("decode failed");
    ModPreFile::GetCurAllData();
  }
  state.SetLabel(SizeName(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_DecodeRead)->Arg(kEmpty)->Arg(kFull)->Unit(benchmark::kMillisecond)->Iterations(5);

// Peak resident memory of one step in its own process, in MB (the time is the whole process).
void BM_PeakMemory(benchmark::State& state, const char* step, int size) {
  std::string cmd = std::string(HV_FOOTPRINT) + " " + step;
  if (std::string(step) == "open" || std::string(step) == "save") cmd += " " + FileOf(size);
  if (std::string(step) == "read" && size == kEmpty) cmd += " empty";
  long kb = 0;
  double seconds = 0;
  for (auto _ : state) {
    FILE* p = ::popen(cmd.c_str(), "r");
    char line[512] = {};
    if (!p || !std::fgets(line, sizeof line, p)) {
      state.SkipWithError("no result");
      if (p) ::pclose(p);
      break;
    }
    const int rc = ::pclose(p);
    const char* at = std::strstr(line, "peak_kb=");
    const char* sec = std::strstr(line, "seconds=");
    if (rc != 0 || !at || !sec) {
      state.SkipWithError(line);
      break;
    }
    kb = std::atol(at + 8);
    seconds = std::atof(sec + 8);
  }
  state.counters["peak_MB"] = static_cast<double>(kb) / 1024.0;
  state.counters["process_s"] = seconds;
}
BENCHMARK_CAPTURE(BM_PeakMemory, start, "start", kEmpty)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, open_empty, "open", kEmpty)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, open_full, "open", kFull)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, save_full, "save", kFull)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, read_empty, "read", kEmpty)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, read_full, "read", kFull)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
