// The CSV list import at full size: the 500,000-line digital contact database file, the
// full set of 22 files of a full codeplug, and the end of a run over full lists.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <unordered_set>
#include <vector>

#include "exchange/list_export.h"
#include "exchange/list_files.h"
#include "exchange/list_import.h"
#include "exchange/list_import_run.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "support/full_codeplug.h"
#include "support/scratch_dir.h"
#include "quiet_ui.h"

namespace {

using BenchSupport::QuietUI;

struct Setup {
  Setup() {
    Paths::SetProgramDir(std::string(HV_SOURCE_DIR) + "/resources");
    TestSupport::MakeFullCodeplug(Data, 1);
    // Talk groups that share an ID stop an import (a conflict the user must settle): give
    // each its own.
    for (std::size_t i = 0; i < kContacts; ++i)
      if (Data.Contacts[i].Call_Type != 0) Data.Contacts[i].Code = static_cast<int32_t>(90000000 + i);
    // The data as the editors keep them, so that every file of the set is taken: contact names
    // once in the list (a renamed duplicate would leave a channel naming a contact of another
    // call type), and receive groups of group-call contacts only.
    std::unordered_set<std::u16string> names;
    std::vector<int32_t> groupCalls;
    for (std::size_t i = 0; i < kContacts; ++i) {
      Contact& c = Data.Contacts[i];
      if (c.Valid <= 0) continue;
      if (!names.insert(std::u16string(ModShowFreFun::RTrimNulView(c.Name.raw()))).second)
        c.Name.Set(std::string_view("Contact " + std::to_string(i)));
      if (c.Call_Type == 1) groupCalls.push_back(static_cast<int32_t>(i));
    }
    for (std::size_t i = 0; i < kGroupLists; ++i) {
      GCall_List& g = Data.GCalls[i];
      for (std::size_t j = 0; j < g.G_Call.size(); ++j) g.G_Call[j] = groupCalls[(i * 40 + j) % groupCalls.size()];
    }
    Frm_Export::BuildListFileNames();
    Mod_ListExport::ExportToFileList(dir / "set.LST", Unheard());
    for (const auto& e : Mod_ListPort::ListFileEntries) paths[static_cast<std::size_t>(e.ListType)] = dir / e.FileName;
  }
  TestSupport::ScratchDir dir;
  std::array<std::string, 22> paths{};
};
Setup& Files() {
  static Setup s;
  return s;
}

// One file: split, conflict checks, store (the working copy reset comes with the header).
void BM_ListImportContactDatabaseFile(benchmark::State& state) {
  QuietUI ui;
  UI::Install(&ui);
  const std::string path = Files().paths[15];
  for (auto _ : state) {
    Mod_List_Fun::ResetImportLists();
    Mod_List::ImportFromFile(15, path, Unheard());
    Mod_List::FinishImport(Unheard());
  }
  UI::Install(nullptr);
}
BENCHMARK(BM_ListImportContactDatabaseFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListImportFullSet(benchmark::State& state) {
  QuietUI ui;
  UI::Install(&ui);
  std::array<std::string, 22> paths = Files().paths;
  paths[15].clear();   // measured on its own above
  for (auto _ : state) {
    auto r = Mod_List::RunImport(paths, Unheard());
    if (!r.allTaken) state.SkipWithError((r.completed ? "refused: " + r.notImported.front() : std::string("stopped")).c_str());
  }
  UI::Install(nullptr);
}
BENCHMARK(BM_ListImportFullSet)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListImportFullSetWithDatabase(benchmark::State& state) {
  QuietUI ui;
  UI::Install(&ui);
  for (auto _ : state) {
    auto r = Mod_List::RunImport(Files().paths, Unheard());
    if (!r.allTaken) state.SkipWithError((r.completed ? "refused: " + r.notImported.front() : std::string("stopped")).c_str());
  }
  UI::Install(nullptr);
}
BENCHMARK(BM_ListImportFullSetWithDatabase)->Unit(benchmark::kMillisecond)->Iterations(2);

// FinishImport over full lists: every list type taken over and resolved.
void BM_ListImportFinish(benchmark::State& state) {
  QuietUI ui;
  UI::Install(&ui);
  Mod_List_Fun::ResetImportLists();
  for (int t = 0; t < 22; ++t) Mod_List::ImportFromFile(t, Files().paths[static_cast<std::size_t>(t)], Unheard());
  for (auto _ : state) Mod_List::FinishImport(Unheard());
  UI::Install(nullptr);
}
BENCHMARK(BM_ListImportFinish)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
