// R150HB (V1280) and R620HBII (V1297) data blocks at full size parsed into the groups'
// records: 4002 channels, every list full, 10,000 packed contacts, 500,000 packed database
// contacts with every text full and 65,535 friend marks. Reports the block's bytes. Then the
// standard tree of such a file (the R150HB tree is the largest sibling tree: its node store
// grows twice) and File > Open of it, headless, with the peak resident size of the process
// (run one benchmark alone with --benchmark_filter for its own peak).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "file/container.h"
#include "file/data_image.h"
#include "import/sibling_load.h"
#include "import/pxtw5x/pxtw5x_tree.h"
#include "import/r150hb/r150hb_tree.h"
#include "import/r620hbii/r620hbii_tree.h"
#include "import/standard_tree.h"
#include "model/current_file.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "support/scratch_dir.h"
#include "support/scripted_ui.h"
#include "import/r150hb/r150hb_records.h"
#include "import/r150hb/r150hb_stream.h"
#include "import/r620hbii/r620hbii_records.h"
#include "import/r620hbii/r620hbii_stream.h"
#include "support/sibling_fixture.h"
#include "quiet_ui.h"
#include "support/shown.h"

namespace {

using SiblingFixture::Entry;
using SiblingFixture::PackedContact;

// All six texts are full, 87 characters a contact, so 500,000 contacts carry 43,500,000 characters
// of text. The code is held to 24 bits, but the largest, 500,000 * 7 = 3,500,000, stays well below
// that limit, so each id gets a code of its own. Call type and ring cycle through 0 to 3 and 0 to
// 2, which mixes their combinations over every 12 ids.
PackedContact FullContact(uint32_t id) {
  return {.code = id * 7 % 16777216, .id = id, .callType = static_cast<int>(id % 4), .ring = static_cast<int>(id % 3),
          .name = std::string(16, 'N'), .city = std::string(15, 'C'), .callSign = std::string(8, 'S'),
          .prov = std::string(16, 'P'), .country = std::string(16, 'Q'), .remarks = std::string(16, 'R')};
}

// Appends to the list and does not clear it, so a second call on the same list would add to the
// first. Indexes run from `first` to first + slots - 1. Plain members get the value 1 alone; scan
// members get the value 1 and a zone of 2 as well, the two vectors matching in length only when
// `members` is 0.
void Fill(SiblingFixture::List& list, int first, int slots, const SiblingFixture::Fields& fields, int members = 0,
          int scanMembers = 0) {
  for (int i = 0; i < slots; ++i) {
    Entry e{.index = first + i, .fields = fields};
    e.members.assign(static_cast<std::size_t>(members + scanMembers), 1);
    e.memberZones.assign(static_cast<std::size_t>(scanMembers), 2);
    list.entries.push_back(std::move(e));
  }
}

// Sets up everything the two formats have in common; the callers add the model and version texts
// before the block is laid out. The key for the packed contacts is ContactPackKind here, so this
// input cannot simply be swapped with one that sets ContactPackFlag.
SiblingFixture::Pxtw5xInput FullInput(int version) {
  SiblingFixture::Pxtw5xInput in{.version = version};
  in.values["ContactPackKind"] = int64_t{1};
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
  // This list, 5Tone.Info and 2Tone.Inf count from 1, so their last indexes are 16, 100 and 24;
  // the remaining lists start at 0.
  Fill(in.lists["5Tone.InfoCode"], 1, 16, {{"Tones", std::string(13, '2')}});
  Fill(in.lists["5Tone.Info"], 1, 100, {{"Tones", std::string(40, '1')}});
  // Length states the number of characters in Code, so the two 16s must change together.
  Fill(in.lists["DTMF.EncInfo"], 0, 16, {{"Length", int64_t{16}}, {"Code", std::string(16, '3')}});
  Fill(in.lists["2Tone.Inf"], 1, 24, {{"FirstTone", 1000.0}});
  Fill(in.lists["OneKey.S_Content"], 0, 32, {{"Content", std::string(32, 's')}});
  Fill(in.lists["OneKey.OneKeys"], 0, 18, {{"Kind", int64_t{2}}});
  for (uint32_t i = 1; i <= 10000; ++i) in.contacts.contacts.push_back(FullContact(i));
  // The count must agree with the 500000 that ParseFull and TreeOfFull pass to Allocate.
  for (uint32_t i = 1; i <= 500000; ++i) in.rxContacts.contacts.push_back(FullContact(i));
  // No remainder is needed: the largest mark is 65534 * 7 = 458,738, below the 500,000 contacts,
  // and the marks rise without repeats. A step of 8 would reach 524,272 and pass the end, as would
  // a contact count cut below 458,739.
  for (int64_t i = 0; i < 65535; ++i) in.friends.push_back(i * 7);
  return in;
}

// The parse and the allocation are template arguments, so one body times both formats and Quietly
// can take the parse as its own argument. Both must come from the same format as the block and the
// tag, which the compiler cannot check because the signatures are alike.
template <bool (*Parse)(Notices&), void (*Allocate)(std::size_t)>
void ParseFull(benchmark::State& state, const std::vector<uint8_t>& block, const char* tag) {
  Mod_FileVersion::FileData_Buf = block;
  Mod_FileVersion::FileData_Ver = tag;
  // Room for the database contacts is made before the first parse and outside the timing; the
  // passes then parse into the same storage.
  Allocate(500000);
  for (auto _ : state) {
    if (!BenchSupport::Quietly<Parse>()) state.SkipWithError("the full block did not parse");
    // Makes the compiler treat the records written to global memory as used, so the stores of a
    // pass cannot be dropped.
    benchmark::ClobberMemory();
  }
  state.counters["block_bytes"] = static_cast<double>(block.size());
}

// A function-local static: the first caller pays for building the input and laying out the block,
// later callers get the same bytes. The input with its 510,000 contacts is released when the
// lambda returns, while the block stays until the process ends.
const std::vector<uint8_t>& R150hbFullBlock() {
  static const std::vector<uint8_t> block = [] {
    SiblingFixture::Pxtw5xInput in = FullInput(1280);
    in.values["Model"] = std::string("R150HB");
    in.values["Version"] = std::string("V100");
    return SiblingFixture::R150hbBlock(in);
  }();
  return block;
}

const std::vector<uint8_t>& R620hbiiFullBlock() {
  static const std::vector<uint8_t> block = [] {
    SiblingFixture::Pxtw5xInput in = FullInput(1297);
    in.values["Model"] = std::string("R620HBII");
    in.values["Version"] = std::string("V100");
    return SiblingFixture::R620hbiiBlock(in);
  }();
  return block;
}

// The block is fetched before ParseFull starts its loop, so building it never enters the time.
void BM_R150hbParseFullBlock(benchmark::State& state) {
  const std::vector<uint8_t>& block = R150hbFullBlock();
  ParseFull<Mod_R150HB_Load_File::Get_FileData_Ver, Mod_R150HB_Data_File::AllocateRxContacts>(state, block, "V1280");
}
BENCHMARK(BM_R150hbParseFullBlock)->Unit(benchmark::kMillisecond);

void BM_R620hbiiParseFullBlock(benchmark::State& state) {
  const std::vector<uint8_t>& block = R620hbiiFullBlock();
  ParseFull<Mod_R620HBII_Load_File::Get_FileData_Ver, Mod_R620HBII_Data_File::AllocateRxContacts>(state, block,
                                                                                                 "V1297");
}
BENCHMARK(BM_R620hbiiParseFullBlock)->Unit(benchmark::kMillisecond);

// Runs the parse once, untimed, to fill the records, then times Build alone, which takes no
// arguments and reads what the parse left. A failed parse skips the run, and the loop then makes
// no pass.
template <bool (*Parse)(Notices&), void (*Allocate)(std::size_t), void (*Build)()>
void TreeOfFull(benchmark::State& state, const std::vector<uint8_t>& block, const char* tag) {
  Mod_FileVersion::FileData_Buf = block;
  Mod_FileVersion::FileData_Ver = tag;
  Allocate(500000);
  if (!BenchSupport::Quietly<Parse>()) state.SkipWithError("the full block did not parse");
  for (auto _ : state) Build();
  // Read after the loop, so it is the count as the last build left it.
  state.counters["tree_nodes"] = Mod_Data_Standard::StandardCount;
}

void BM_R150hbTreeOfAFullFile(benchmark::State& state) {
  TreeOfFull<Mod_R150HB_Load_File::Get_FileData_Ver, Mod_R150HB_Data_File::AllocateRxContacts,
             Mod_R150HB_Data_TO_Standard::Data_TO_Standard>(state, R150hbFullBlock(), "V1280");
}
// The fixed three passes keep a long benchmark short; without them the library would choose the
// count itself.
BENCHMARK(BM_R150hbTreeOfAFullFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_R620hbiiTreeOfAFullFile(benchmark::State& state) {
  TreeOfFull<Mod_R620HBII_Load_File::Get_FileData_Ver, Mod_R620HBII_Data_File::AllocateRxContacts,
             Mod_R620HBII_Data_TO_Standard::Data_TO_Standard>(state, R620hbiiFullBlock(), "V1297");
}
BENCHMARK(BM_R620hbiiTreeOfAFullFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// Wraps the block in a container under the given tag and writes it in binary mode, so no byte is
// changed as a line ending. The directory object is never deleted and outlives both open
// benchmarks; the stream closes at the end of its statement, before the path is returned.
std::string WriteFullFile(const std::string& name, const std::string& tag, const std::vector<uint8_t>& block) {
  static TestSupport::ScratchDir* dir = new TestSupport::ScratchDir;
  const std::vector<uint8_t> bytes = SiblingFixture::Container(tag, block);
  const std::string p = *dir / name;
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<std::streamsize>(bytes.size()));
  return p;
}

// File > Open of a full file, headless: the dispatch's checks, the block, the parse, the tree,
// the conversion and the adoption into the live data.
void OpenFull(benchmark::State& state, const std::string& path) {
  UI::ScriptedUI ui;
  ModMain::InitModelIdentity();
  ModInitData::InitAllData();
  // Both readers are installed for either file, so the open has to pick the right one itself.
  SiblingImport::Reader("R150HB").Install();
  SiblingImport::Reader("R620HBII").Install();
  for (auto _ : state) {
    // The name is set on every pass because the open call takes its path from this global. Later
    // passes open over the live data that the earlier ones adopted.
    ModPreFile::CurFileName = path;
    if (Shown::OpenDataFile(1) == 0) state.SkipWithError("the file did not open");
  }
  // The peak covers the process from its start, so it includes building the input and the block
  // even though the input is gone by now.
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  state.counters["tree_nodes"] = Mod_Data_Standard::StandardCount;
  state.counters["peak_rss_MB"] = static_cast<double>(u.ru_maxrss) / 1024.0;
}

void BM_R150hbOpenFullFile(benchmark::State& state) {
  // V1280 must agree with the 1280 given to FullInput in R150hbFullBlock. Being static, the file
  // is written once even if the benchmark is repeated.
  static const std::string path = WriteFullFile("r150.dat", "V1280", R150hbFullBlock());
  OpenFull(state, path);
}
BENCHMARK(BM_R150hbOpenFullFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_R620hbiiOpenFullFile(benchmark::State& state) {
  static const std::string path = WriteFullFile("r620ii.dat", "V1297", R620hbiiFullBlock());
  OpenFull(state, path);
}
BENCHMARK(BM_R620hbiiOpenFullFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
