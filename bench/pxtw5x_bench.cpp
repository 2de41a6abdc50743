// PXTW5X, R620HB and PX-TW5 files at full size: 4002 channels, every list full, 10,000 packed
// contacts, 200,000 (PX-TW5: 160,000) packed database contacts with full texts and 65,535
// friend marks. The block read, the parse, the tree and the whole headless open, with the
// tree's nodes and the process's peak resident size.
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
#include "import/px_tw5/px_tw5_tree.h"
#include "import/px_tw5/px_tw5_records.h"
#include "import/px_tw5/px_tw5_stream.h"
#include "import/sibling_load.h"
#include "import/r620hb/r620hb_tree.h"
#include "import/r620hb/r620hb_records.h"
#include "import/r620hb/r620hb_stream.h"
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
#include "quiet_ui.h"
#include "support/shown.h"

namespace {

using SiblingFixture::Entry;
using SiblingFixture::PackedContact;

// At one byte a character the six texts come to 87 bytes with full remarks and 81 with 10: 200,000
// contacts need 17,400,000 or 16,200,000, and of the two only the second stays under 16,777,215.
// FullInput therefore passes 10 for the database contacts and keeps the default for the other
// 10,000. The code is held to 24 bits; id 200,000 gives 1,400,000, so the remainder folds no two
// ids together here.
PackedContact FullContact(uint32_t id, std::size_t remarks = 16) {
  return {.code = id * 7 % 16777216, .id = id, .callType = static_cast<int>(id % 4), .ring = static_cast<int>(id % 3),
          .name = std::string(16, 'N'), .city = std::string(15, 'C'), .callSign = std::string(8, 'S'),
          .prov = std::string(16, 'P'), .country = std::string(16, 'Q'), .remarks = std::string(remarks, 'R')};
}

// Appends entries with consecutive indexes from `first`, each with its own copy of the fields. A
// count of 250 members gives 250 values of 1 and no zones; 50 scan members give 50 values of 1
// paired with 50 zones of 2. If both counts were given, the zones would be fewer than the members;
// no call here does that.
void Fill(SiblingFixture::List& list, int first, int slots, const SiblingFixture::Fields& fields, int members = 0,
          int scanMembers = 0) {
  for (int i = 0; i < slots; ++i) {
    Entry e{.index = first + i, .fields = fields};
    e.members.assign(static_cast<std::size_t>(members + scanMembers), 1);
    e.memberZones.assign(static_cast<std::size_t>(scanMembers), 2);
    list.entries.push_back(std::move(e));
  }
}

// Every list full; `rx` database contacts.
SiblingFixture::Pxtw5xInput FullInput(int version, uint32_t rx) {
  SiblingFixture::Pxtw5xInput in{.version = version};
  in.values["ContactPackFlag"] = int64_t{1};
  const std::string name16(16, 'A');
  Fill(in.lists["Channel"], 0, 4002, {{"RX_Fre", 439.12345}, {"Name", name16}, {"Dec_DCS", int64_t{100}}});
  Fill(in.lists["Person"], 0, 250, {{"Code", int64_t{1234567}}, {"Name", std::string(26, 'p')}});
  // 250 zones of 250 members make 62,500 member values, the largest member load of these lists;
  // the group calls add 16,000 and the scans 12,500.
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
  // This list counts from 1, so its indexes run from 1 to 100; the other lists of this input start
  // at 0.
  Fill(in.lists["5Tone.Info"], 1, 100, {{"Tones", std::string(40, '1')}});
  Fill(in.lists["OneKey.S_Content"], 0, 32, {{"Content", std::string(32, 's')}});
  for (uint32_t i = 1; i <= 10000; ++i) in.contacts.contacts.push_back(FullContact(i));
  for (uint32_t i = 1; i <= rx; ++i) in.rxContacts.contacts.push_back(FullContact(i, 10));
  // The remainder keeps each mark below `rx`, which must not be zero. With 200,000 the largest is
  // 65534 * 3 = 196,602 and nothing wraps; with 160,000 the marks wrap at i = 53,334 (160,002
  // becomes 2). They stay distinct because neither count is divisible by 3.
  for (int64_t i = 0; i < 65535; ++i) in.friends.push_back(i * 3 % rx);
  return in;
}

// Built on the first call and kept for the life of the process. The library may call a benchmark
// function several times while it settles the iteration count, and the parse, read, tree and open
// benchmarks share this block, so the costly build happens once and outside the timed loops.
const std::vector<uint8_t>& FullBlock() {
  static const std::vector<uint8_t> block = [] {
    SiblingFixture::Pxtw5xInput in = FullInput(1274, 200000);
    in.values["Model"] = std::string("PXTW5X");
    in.values["Version"] = std::string("V100");
    return SiblingFixture::Pxtw5xBlock(in);
  }();
  return block;
}

// The parse takes no input but the notices, so the block, its version tag and the room for the
// database contacts are put in place first. That setup, the copy of the block included, is not
// timed.
void BM_Pxtw5xParseFullBlock(benchmark::State& state) {
  const std::vector<uint8_t>& block = FullBlock();
  Mod_FileVersion::FileData_Buf = block;
  Mod_FileVersion::FileData_Ver = "V1274";
  Mod_PXTW5X_Load_File::AllocateRxContacts();
  for (auto _ : state) {
    const bool ok = BenchSupport::Quietly<Mod_PXTW5X_Load_File::Get_FileData_Ver>();
    if (!ok) state.SkipWithError("the full block did not parse");
    benchmark::DoNotOptimize(Mod_PXTW5X_Load_File::RX_Contacts().data());
  }
  // A plain count, not a rate: the size of one block, however many passes ran.
  state.counters["block_bytes"] = static_cast<double>(block.size());
}
BENCHMARK(BM_Pxtw5xParseFullBlock)->Unit(benchmark::kMillisecond);

// A full block in a container file on disk.
std::string WriteContainer(const std::string& name, const std::string& tag, const std::vector<uint8_t>& block) {
  // The directory object is never deleted, so its destructor cannot run while a later benchmark
  // still needs a file in it. The files share this one directory and must have different names.
  static TestSupport::ScratchDir* dir = new TestSupport::ScratchDir;
  const std::vector<uint8_t> bytes = SiblingFixture::Container(tag, block);
  const std::string p = *dir / name;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before its path is handed out.
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<std::streamsize>(bytes.size()));
  return p;
}

// The container's tag must name the same version as the input of the block, 1274 here. The file is
// written once and serves both the read and the open benchmark.
const std::string& FullFile() {
  static const std::string path = WriteContainer("full.dat", "V1274", FullBlock());
  return path;
}

// Linux reports the peak in kilobytes, so 524,288 becomes 512 MB. It is a high-water mark of the
// whole process and never falls: building the fixtures and the benchmarks run earlier count too.
double PeakResidentMB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void BM_Pxtw5xReadFullDataBlock(benchmark::State& state) {
  const std::string& path = FullFile();
  for (auto _ : state)
    if (!SiblingImport::ReadDataBlock(path)) state.SkipWithError("the block was not read");
  // Taken from the buffer that the read filled, not from the fixture, so it shows what really
  // arrived.
  state.counters["block_bytes"] = static_cast<double>(Mod_FileVersion::FileData_Buf.size());
}
BENCHMARK(BM_Pxtw5xReadFullDataBlock)->Unit(benchmark::kMillisecond);

// The tree step takes no arguments and works from the records the parse left behind, so one
// untimed parse comes first. If it fails, the skipped state makes the loop below run no pass at
// all.
void BM_Pxtw5xTreeOfAFullFile(benchmark::State& state) {
  Mod_FileVersion::FileData_Buf = FullBlock();
  Mod_FileVersion::FileData_Ver = "V1274";
  Mod_PXTW5X_Load_File::AllocateRxContacts();
  if (!BenchSupport::Quietly<Mod_PXTW5X_Load_File::Get_FileData_Ver>()) state.SkipWithError("the full block did not parse");
  for (auto _ : state) Mod_PXTW5X_Data_TO_Standard::Data_TO_Standard();
  state.counters["tree_nodes"] = Mod_Data_Standard::StandardCount;
}
// Three passes are fixed here; otherwise the library would raise the count until the run was long
// enough.
BENCHMARK(BM_Pxtw5xTreeOfAFullFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// File > Open of a full file, headless: the dispatch's checks, the block, the parse, the tree,
// the conversion and the adoption into the live data.
void OpenFull(benchmark::State& state, const std::string& path) {
  UI::ScriptedUI ui;
  ModMain::InitModelIdentity();
  ModInitData::InitAllData();
  // All three readers are installed whichever file is opened, so the same function serves the
  // three formats.
  SiblingImport::Reader("PXTW5X").Install();
  SiblingImport::Reader("R620HB").Install();
  SiblingImport::Reader("PX-TW5").Install();
  for (auto _ : state) {
    // The open call is not given the path; it is passed through this global, set anew so that each
    // pass starts from the same name.
    ModPreFile::CurFileName = path;
    if (Shown::OpenDataFile(1) == 0) state.SkipWithError("the file did not open");
  }
  state.counters["tree_nodes"] = Mod_Data_Standard::StandardCount;
  state.counters["peak_rss_MB"] = PeakResidentMB();
}

void BM_Pxtw5xOpenFullFile(benchmark::State& state) { OpenFull(state, FullFile()); }
BENCHMARK(BM_Pxtw5xOpenFullFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// The input structure is the one used for PXTW5X; only the version, the model text and the
// function that lays out the bytes differ.
const std::vector<uint8_t>& R620hbFullBlock() {
  static const std::vector<uint8_t> block = [] {
    SiblingFixture::Pxtw5xInput in = FullInput(1295, 200000);
    in.values["Model"] = std::string("R620HB");
    in.values["Version"] = std::string("V100");
    return SiblingFixture::R620hbBlock(in);
  }();
  return block;
}

// Each format has its own parse and its own contact storage, so the buffer, the tag and the
// allocation must all belong to R620HB.
void BM_R620hbParseFullBlock(benchmark::State& state) {
  Mod_FileVersion::FileData_Buf = R620hbFullBlock();
  Mod_FileVersion::FileData_Ver = "V1295";
  Mod_R620HB_Load_File::AllocateRxContacts();
  for (auto _ : state)
    if (!BenchSupport::Quietly<Mod_R620HB_Load_File::Get_FileData_Ver>()) state.SkipWithError("the full block did not parse");
}
BENCHMARK(BM_R620hbParseFullBlock)->Unit(benchmark::kMillisecond);

void BM_R620hbOpenFullFile(benchmark::State& state) {
  // Written on the first call only, before OpenFull starts its timed loop.
  static const std::string path = WriteContainer("r620.dat", "V1295", R620hbFullBlock());
  OpenFull(state, path);
}
BENCHMARK(BM_R620hbOpenFullFile)->Unit(benchmark::kMillisecond)->Iterations(3);

const std::vector<uint8_t>& PxTw5FullBlock() {
  static const std::vector<uint8_t> block = [] {
    // With 160,000 contacts the friend marks wrap round, unlike those of the two 200,000-contact
    // blocks.
    SiblingFixture::Pxtw5xInput in = FullInput(1243, 160000);
    in.values["Model"] = std::string("PX-TW5");
    in.values["Version"] = std::string("V100");
    return SiblingFixture::PxTw5Block(in);
  }();
  return block;
}

void BM_PxTw5ParseFullBlock(benchmark::State& state) {
  Mod_FileVersion::FileData_Buf = PxTw5FullBlock();
  Mod_FileVersion::FileData_Ver = "V1243";
  Mod_PX_TW5_Load_File::AllocateRxContacts();
  for (auto _ : state)
    if (!BenchSupport::Quietly<Mod_PX_TW5_Load_File::Get_FileData_Ver>()) state.SkipWithError("the full block did not parse");
}
BENCHMARK(BM_PxTw5ParseFullBlock)->Unit(benchmark::kMillisecond);

// The tag V1243 matches the version given to FullInput for this block; change the two together,
// along with the tag in the parse benchmark.
void BM_PxTw5OpenFullFile(benchmark::State& state) {
  static const std::string path = WriteContainer("tw5.dat", "V1243", PxTw5FullBlock());
  OpenFull(state, path);
}
BENCHMARK(BM_PxTw5OpenFullFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
