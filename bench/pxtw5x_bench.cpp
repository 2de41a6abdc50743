// A PXTW5X data block at full size parsed into the group's records: 4002 channels, every list
// full, 10,000 packed contacts, 200,000 packed database contacts with full texts and 65,535
// friend marks. Reports the block's bytes.
//
// A packed block's size is three bytes, so it holds at most 16,777,215 bytes: 200,000 contacts
// with all six texts full (88 bytes each) would not fit. The database contacts here have every
// text full but the remarks, which take 10 of their 16 characters (83 bytes a contact).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <sys/resource.h>

#include <fstream>

#include "file/container.h"
#include "file/data_image.h"
#include "import/pxtw5x/pxtw5x_load.h"
#include "import/pxtw5x/pxtw5x_records.h"
#include "import/pxtw5x/pxtw5x_stream.h"
#include "import/pxtw5x/pxtw5x_tree.h"
#include "import/sibling_load.h"
#include "import/standard_tree.h"
#include "model/current_file.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "support/scratch_dir.h"
#include "support/scripted_ui.h"
#include "support/sibling_fixture.h"

namespace {

using SiblingFixture::Entry;
using SiblingFixture::PackedContact;

PackedContact FullContact(uint32_t id, std::size_t remarks = 16) {
  return {.code = id * 7 % 16777216, .id = id, .callType = static_cast<int>(id % 4), .ring = static_cast<int>(id % 3),
          .name = std::string(16, 'N'), .city = std::string(15, 'C'), .callSign = std::string(8, 'S'),
          .prov = std::string(16, 'P'), .country = std::string(16, 'Q'), .remarks = std::string(remarks, 'R')};
}

void Fill(SiblingFixture::List& list, int first, int slots, const SiblingFixture::Fields& fields, int members = 0,
          int scanMembers = 0) {
  for (int i = 0; i < slots; ++i) {
    Entry e{.index = first + i, .fields = fields};
    e.members.assign(static_cast<std::size_t>(members + scanMembers), 1);
    e.memberZones.assign(static_cast<std::size_t>(scanMembers), 2);
    list.entries.push_back(std::move(e));
  }
}

const std::vector<uint8_t>& FullBlock() {
  static const std::vector<uint8_t> block = [] {
    SiblingFixture::Pxtw5xInput in{.version = 1274};
    in.values["ContactPackFlag"] = int64_t{1};
    const std::string name16(16, 'A');
    Fill(in.lists["Channel"], 0, 4002, {{"RX_Fre", 439.12345}, {"Name", name16}, {"Dec_DCS", int64_t{100}}});
    Fill(in.lists["Person"], 0, 250, {{"Code", int64_t{1234567}}, {"Name", std::string(26, 'p')}});
    Fill(in.lists["Zones"], 0, 250, {{"ZoneName", name16}}, 250);
    Fill(in.lists["Scans"], 0, 250, {{"Name", name16}}, 0, 50);
    Fill(in.lists["CBs"], 0, 128, {{"CallID", std::string(14, '1')}, {"CBName", std::string(15, 'b')}});
    Fill(in.lists["PreSMSs"], 0, 100, {{"Context", std::string(200, 'm')}});
    Fill(in.lists["FMDadas"], 0, 101, {{"RxFre", 100.5}});
    Fill(in.lists["GCall_List"], 0, 250, {{"G_Name", std::string(35, 'g')}}, 64);
    Fill(in.lists["EMG_Codes"], 0, 32, {{"Code_N", int64_t{1}}});
    Fill(in.lists["AutoRepFreqs"], 0, 250, {{"Freq", 5.0}});
    Fill(in.lists["Tone2_Decodes"], 0, 16, {{"FirstTone", 1000.0}});
    Fill(in.lists["Wander_CHs"], 0, 250, {{"RX_Freq", 430.0}, {"WCName", name16}});
    Fill(in.lists["RomaZones"], 0, 64, {{"Name", name16}}, 64);
    Fill(in.lists["5Tone.Info"], 1, 100, {{"Tones", std::string(40, '1')}});
    Fill(in.lists["OneKey.S_Content"], 0, 32, {{"Content", std::string(32, 's')}});
    for (uint32_t i = 1; i <= 10000; ++i) in.contacts.contacts.push_back(FullContact(i));
    for (uint32_t i = 1; i <= 200000; ++i) in.rxContacts.contacts.push_back(FullContact(i, 10));
    for (int64_t i = 0; i < 65535; ++i) in.friends.push_back(i * 3);
    return SiblingFixture::Pxtw5xBlock(in);
  }();
  return block;
}

void BM_Pxtw5xParseFullBlock(benchmark::State& state) {
  const std::vector<uint8_t>& block = FullBlock();
  Mod_FileVersion::FileData_Buf = block;
  Mod_FileVersion::FileData_Ver = "V1274";
  Mod_PXTW5X_Load_File::AllocateRxContacts();
  for (auto _ : state) {
    const bool ok = Mod_PXTW5X_Load_File::Get_FileData_Ver();
    if (!ok) state.SkipWithError("the full block did not parse");
    benchmark::DoNotOptimize(Mod_PXTW5X_Load_File::RX_Contacts().data());
  }
  state.counters["block_bytes"] = static_cast<double>(block.size());
}
BENCHMARK(BM_Pxtw5xParseFullBlock)->Unit(benchmark::kMillisecond);

// The full block in a container file on disk.
const std::string& FullFile() {
  static TestSupport::ScratchDir* dir = new TestSupport::ScratchDir;
  static const std::string path = [] {
    const std::vector<uint8_t> bytes = SiblingFixture::Container("V1274", FullBlock());
    const std::string p = *dir / "full.dat";
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
    return p;
  }();
  return path;
}

double PeakResidentMB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void BM_Pxtw5xReadFullDataBlock(benchmark::State& state) {
  const std::string& path = FullFile();
  for (auto _ : state)
    if (!SiblingImport::ReadDataBlock(path)) state.SkipWithError("the block was not read");
  state.counters["block_bytes"] = static_cast<double>(Mod_FileVersion::FileData_Buf.size());
}
BENCHMARK(BM_Pxtw5xReadFullDataBlock)->Unit(benchmark::kMillisecond);

void BM_Pxtw5xTreeOfAFullFile(benchmark::State& state) {
  Mod_FileVersion::FileData_Buf = FullBlock();
  Mod_FileVersion::FileData_Ver = "V1274";
  Mod_PXTW5X_Load_File::AllocateRxContacts();
  if (!Mod_PXTW5X_Load_File::Get_FileData_Ver()) state.SkipWithError("the full block did not parse");
  for (auto _ : state) Mod_PXTW5X_Data_TO_Standard::Data_TO_Standard();
  state.counters["tree_nodes"] = Mod_Data_Standard::StandardCount;
}
BENCHMARK(BM_Pxtw5xTreeOfAFullFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// File > Open of the full file, headless: the dispatch's checks, the block, the parse, the
// tree, the conversion and the adoption into the live data.
void BM_Pxtw5xOpenFullFile(benchmark::State& state) {
  const std::string& path = FullFile();
  UI::ScriptedUI ui;
  ModMain::InitModelIdentity();
  ModInitData::InitAllData();
  Mod_PXTW5X_Load_File::Install();
  for (auto _ : state) {
    ModPreFile::CurFileName = path;
    if (Mod_FileVersion::OpenDataFile(1) == 0) state.SkipWithError("the file did not open");
  }
  state.counters["tree_nodes"] = Mod_Data_Standard::StandardCount;
  state.counters["peak_rss_MB"] = PeakResidentMB();
}
BENCHMARK(BM_Pxtw5xOpenFullFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
