// The phone-app database exports at full size: rows into the in-memory database, the full
// export of a full codeplug (the file copy included) and the export of the 500,000-entry
// digital contact database alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "exchange/db3_export.h"
#include "exchange/db3_tables.h"
#include "exchange/db3_writer.h"
#include "image/comm.h"
#include "model/codeplug.h"
#include "support/scripted_ui.h"
#include "support/full_codeplug.h"
#include "support/scratch_dir.h"

namespace {

// The full codeplug, kept aside so that every benchmark starts from it in the live data.
const CodeplugData& FullCodeplug() {
  static CodeplugData* saved = [] {
    TestSupport::MakeFullCodeplug(Data, 1);
    auto* copy = new CodeplugData;
    *copy = Data;
    return copy;
  }();
  return *saved;
}

void StartFromFullCodeplug() {
  Data = FullCodeplug();
  // The start-up transfer selection: the contact list takes part, the database does not.
  ModComm::CommObjSel[0] = 0;
  ModComm::CommObjSel[1] = 1;
}

// Database contacts written into a new in-memory database, one transaction.
void BM_Db3RowsIntoMemory(benchmark::State& state) {
  StartFromFullCodeplug();
  const std::size_t n = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    Db3::Connection db = Db3::OpenMemory();
    db.Exec(Db3::T_DigitContacts.create, "create");
    db.Exec("begin", "begin");
    {
      Db3::TableWriter w(db, Db3::T_DigitContacts);
      for (std::size_t i = 0; i < n; ++i) w.Write(Data.RX_Contacts[i]);
    }
    db.Exec("commit", "commit");
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Db3RowsIntoMemory)->Arg(100000)->Unit(benchmark::kMillisecond);

struct NoProgress : Db3::ExportProgress {
  void SetProgress(double) override {}
};

void BM_Db3FullExport(benchmark::State& state) {
  StartFromFullCodeplug();
  TestSupport::ScratchDir dir;
  UI::ScriptedUI ui;
  NoProgress progress;
  for (auto _ : state) {
    ui.files.push_back(dir / "full.db3");
    Notices notes;
    if (DataExport::cmdCommand1_Click(&progress, notes) != Db3::ExportResult::Written) state.SkipWithError("export failed");
  }
}
BENCHMARK(BM_Db3FullExport)->Unit(benchmark::kMillisecond);

void BM_Db3ContactsExport(benchmark::State& state) {
  StartFromFullCodeplug();
  TestSupport::ScratchDir dir;
  UI::ScriptedUI ui;
  NoProgress progress;
  for (auto _ : state) {
    ui.files.push_back(dir / "contacts.db3");
    Notices notes;
    if (DataExport1::cmdCommand1_Click(&progress, notes) != Db3::ExportResult::Written) state.SkipWithError("export failed");
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kRxContacts));
}
BENCHMARK(BM_Db3ContactsExport)->Unit(benchmark::kMillisecond);

}  // namespace
