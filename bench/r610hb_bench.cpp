// R610HB files at full size: a container of data version V1244 (4002 channels, 10,000 contacts,
// 200,000 packed database contacts, every list full) and an older full-array file, each opened
// through the file dispatch to adopted live data (parse, a tree of about 3 million nodes,
// conversion); and the .dcf export of a full codeplug.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "file/container.h"
#include "file/old_layout.h"
#include "import/r610hb/dcf_export.h"
#include "import/r610hb/r610hb_load.h"
#include "import/standard_tree.h"
#include "model/current_file.h"
#include "model/model_identity.h"
#include "model/software_edition.h"
#include "support/full_codeplug.h"
#include "support/r610hb_fixture.h"
#include "support/scratch_dir.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

namespace {

using namespace R610HBFixture;

FxContact Person(int i) {
  FxContact c{i};
  c.code = 2000000 + i;
  c.name = "Name " + std::to_string(i);
  c.city = "City";
  c.callSign = "DL" + std::to_string(i % 10000);
  c.prov = "State";
  c.country = "Germany";
  return c;
}

Content FullContent() {
  Content c;
  for (int i = 0; i < 4002; ++i) {
    FxChannel ch{i};
    ch.rx = 430 + (i % 1000) * 0.0125;
    ch.name = "CH " + std::to_string(i);
    ch.type = i % 2;
    c.channels.push_back(ch);
  }
  for (int i = 0; i < 250; ++i) {
    c.persons.push_back({i, 3100000 + i, "ID " + std::to_string(i)});
    FxZone z{i};
    for (int k = 0; k < 250; ++k) z.members.push_back((i + k) % 4000);
    z.name = "Zone " + std::to_string(i);
    c.zones.push_back(z);
    FxScan s{i};
    s.name = "Scan " + std::to_string(i);
    for (int k = 0; k < 50; ++k) s.members.push_back({i, (i + k) % 4000});
    c.scans.push_back(s);
    FxGroup g{i};
    g.name = "Group " + std::to_string(i);
    for (int k = 0; k < 64; ++k) g.members.push_back((i * 64 + k) % 10000);
    c.groups.push_back(g);
  }
  for (int i = 0; i < 128; ++i) c.cbs.push_back({i, "12345", "Book " + std::to_string(i)});
  for (int i = 0; i < 10000; ++i) c.contacts.push_back(Person(i));
  for (int i = 0; i < 200000; ++i) {
    c.rxContacts.push_back(Person(i));
    c.rxContacts.back().isFriend = i % 1000 == 0;
  }
  for (int i = 0; i < 100; ++i) c.messages.push_back({i, "Message " + std::to_string(i)});
  for (int i = 0; i < 101; ++i) c.fms.push_back({i, 1, 88 + i * 0.1});
  return c;
}

struct Files {
  TestSupport::ScratchDir dir;
  std::string container, fullArray;
  Files() {
    const Content c = FullContent();
    container = dir / "full.dat";
    WriteFile(container, Container(c, 1244));
    // A full-array file keeps its receive group lists in the older record of 14 members.
    Content old = c;
    for (FxGroup& g : old.groups) g.members.resize(14);
    OldFile f;
    f.counted = false;
    fullArray = dir / "full.dcf";
    WriteFile(fullArray, OldLayout(old, f));
  }
};

Files& TheFiles() {
  static Files* f = new Files;
  return *f;
}

void Open(benchmark::State& state, const std::string& path) {
  UI::ScriptedUI ui;
  ModMain::InitModelIdentity();
  Mod_R610HB_Load_File::Install();
  for (auto _ : state) {
    ModPreFile::CurFileName = path;
    if (Shown::OpenDataFile(1) == 0) state.SkipWithError("the file did not open");
  }
  state.counters["tree_nodes"] = Mod_Data_Standard::StandardCount;
}

void BM_R610HB_OpenFullContainer(benchmark::State& state) { Open(state, TheFiles().container); }
BENCHMARK(BM_R610HB_OpenFullContainer)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_R610HB_OpenFullArrayFile(benchmark::State& state) { Open(state, TheFiles().fullArray); }
BENCHMARK(BM_R610HB_OpenFullArrayFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DcfExportFullCodeplug(benchmark::State& state) {
  UI::ScriptedUI ui;
  TestSupport::MakeFullCodeplug(Data, 1);
  ModTestData::SoftCountry = ModTestData::SoftEnglish;
  TestSupport::ScratchDir dir;
  const std::string path = dir / "export.dcf";
  for (auto _ : state) {
    // The export's work: the file prepared and written (what the window would ask is not).
    const modexportdcf::DcfExport e = modexportdcf::PrepareDcfExport();
    Notices notes;
    if (!e.built || !modexportdcf::WriteDcfExport(e, path, notes)) state.SkipWithError("the export failed");
  }
  ModTestData::SoftCountry.clear();
}
BENCHMARK(BM_DcfExportFullCodeplug)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
