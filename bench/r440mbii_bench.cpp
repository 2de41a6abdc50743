// Data blocks of this radio's second variant (V1035) and of the TW500 (V1028) at full size,
// parsed into the groups' records: 4002 channels, every list full, 10,000 packed contacts,
// the packed database (500,000 and 300,000 contacts) with every text full, and 65,535 friend
// marks. Reports the block's bytes; the tree of each and File > Open of each as a whole (read,
// parse, tree, conversion, adoption), with the tree's nodes and the peak resident size.
//
// The TW500's database block gives its size in three bytes, so it holds at most 16,777,215
// bytes: 300,000 contacts with all six texts full (88 bytes each) would not fit. Its contacts
// here carry 50 characters of text (55 bytes a contact).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "file/container.h"
#include "file/data_image.h"
#include "import/sibling_load.h"
#include "import/r440mbii/r440mbii_tree.h"
#include "import/standard_tree.h"
#include "import/tw500/tw500_tree.h"
#include "model/current_file.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "support/scratch_dir.h"
#include "support/scripted_ui.h"
#include "import/r440mbii/r440mbii_records.h"
#include "import/r440mbii/r440mbii_stream.h"
#include "import/tw500/tw500_stream.h"
#include "support/sibling_fixture.h"
#include "quiet_ui.h"
#include "support/shown.h"

namespace {

using SiblingFixture::Entry;
using SiblingFixture::PackedContact;

// Builds one contact whose values all follow from its ID, so two calls with the same arguments
// give equal data. Codes are seven times the ID: 500,000 gives 3,500,000, still below the
// 16,777,216 wrap, so no two contacts of a block share a code. With threeByteBlock the texts are
// 16 + 15 + 8 + 11 = 50 characters. At 55 bytes a contact, 300,000 of them take 16,500,000 bytes;
// one byte more on each would make 16,800,000 and pass the three-byte limit.
PackedContact FullContact(uint32_t id, bool threeByteBlock = false) {
  return {.code = id * 7 % 16777216, .id = id, .callType = static_cast<int>(id % 4), .ring = static_cast<int>(id % 3),
          .name = std::string(16, 'N'), .city = std::string(15, 'C'), .callSign = std::string(8, 'S'),
          .prov = std::string(threeByteBlock ? 11 : 16, 'P'), .country = std::string(threeByteBlock ? 0 : 16, 'Q'),
          .remarks = std::string(threeByteBlock ? 0 : 16, 'R')};
}

// Appends slots entries, numbered from first, that share the same fields. Every member is 1. Only
// scanMembers also get a zone, always 2, so members and memberZones have equal length for a scan
// list, while for a zone or group memberZones stays empty. A scan list of 50 gets 50 ones and 50
// twos.
void Fill(SiblingFixture::List& list, int first, int slots, const SiblingFixture::Fields& fields, int members = 0,
          int scanMembers = 0) {
  for (int i = 0; i < slots; ++i) {
    Entry e{.index = first + i, .fields = fields};
    e.members.assign(static_cast<std::size_t>(members + scanMembers), 1);
    e.memberZones.assign(static_cast<std::size_t>(scanMembers), 2);
    // The entry can be moved out because each pass builds a new one.
    list.entries.push_back(std::move(e));
  }
}

// Describes a codeplug with its lists filled and lets the fixture turn it into block bytes. The
// version number here and the version text the callers set beside the buffer (1035 with V1035,
// 1028 with V1028) have to agree, as the two are set in separate places.
std::vector<uint8_t> FullBlock(bool tw500) {
  SiblingFixture::R440mbiiInput in{.version = tw500 ? 1028 : 1035, .tw500 = tw500};
  in.values["Model"] = std::string(tw500 ? "TW500" : "R440MB2");
  in.values["Version"] = std::string("V102");
  in.values["ContactCompressionFlag"] = int64_t{1};
  const std::string name16(16, 'A');
  Fill(in.lists["Channel"], 0, 4002, {{"RX_Fre", 439.12345}, {"Name", name16}, {"Dec_DCS", int64_t{100}}});
  Fill(in.lists["Person"], 0, 250, {{"Code", int64_t{1234567}}, {"Name", std::string(26, 'p')}});
  // Zone members go in the plain members argument; the scan lists below leave that at 0 and use
  // the last argument, which adds a zone to each member.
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
  Fill(in.lists["AMs"], 0, 101, {{"RxFre", 120.5}, {"Name", name16}});
  // The 5Tone and 2Tone lists number their entries from 1, unlike the lists above: 1 to 16 here,
  // not 0 to 15.
  Fill(in.lists["5Tone.InfoCode"], 1, 16, {{"Tones", std::string(13, '1')}});
  Fill(in.lists["5Tone.Info"], 1, 100, {{"Tones", std::string(40, '1')}});
  Fill(in.lists["2Tone.Inf"], 1, 24, {{"FirstTone", 1000.0}});
  Fill(in.lists["OneKey.S_Content"], 0, 32, {{"Content", std::string(32, 's')}});
  Fill(in.lists["OneKey.OneKeys"], 0, 24, {{"Kind", int64_t{2}}});
  // IDs start at 1, so the contact with ID n is the nth one added, and the last database ID equals
  // the database count.
  for (uint32_t i = 1; i <= 10000; ++i) in.contacts.contacts.push_back(FullContact(i));
  const uint32_t database = tw500 ? 300000 : 500000;
  for (uint32_t i = 1; i <= database; ++i) in.rxContacts.contacts.push_back(FullContact(i, tw500));
  // Marks run in steps of three from 0 to 65,534 * 3 = 196,602, which stays below the contact
  // count of both databases.
  for (int64_t i = 0; i < 65535; ++i) in.friends.push_back(i * 3);
  return SiblingFixture::R440mbiiBlock(in);
}

// Times the parse alone: the block, the buffer and the contact storage are all set up before the
// loop, and each iteration parses the same buffer again.
void BM_R440mbiiParseFullBlock(benchmark::State& state) {
  // Static, because the library may call this function several times while it looks for an
  // iteration count, and building 500,000 contacts each time would be slow.
  static const std::vector<uint8_t> block = FullBlock(false);
  Mod_FileVersion::FileData_Buf = block;
  Mod_FileVersion::FileData_Ver = "V1035";
  Mod_R440MBII_Data_File::AllocateRxContacts();
  for (auto _ : state) {
    if (!BenchSupport::Quietly<Mod_R440MBII_Load_File::Get_FileData_Ver>()) state.SkipWithError("the full block did not parse");
    benchmark::DoNotOptimize(Mod_R440MBII_Data_File::RX_Contacts().data());
  }
  // Index 499,999 is the last of 500,000 contacts. A parse that reported success but stopped early
  // would otherwise show up as a good time.
  if (Mod_R440MBII_Data_File::RX_Contacts()[499999].Valid != 1) state.SkipWithError("the last contact is missing");
  state.counters["block_bytes"] = static_cast<double>(block.size());
}
BENCHMARK(BM_R440mbiiParseFullBlock)->Unit(benchmark::kMillisecond);

// The same measurement for the TW500, with its own loader and contact storage; the last of its
// 300,000 contacts is at index 299,999.
void BM_Tw500ParseFullBlock(benchmark::State& state) {
  static const std::vector<uint8_t> block = FullBlock(true);
  Mod_FileVersion::FileData_Buf = block;
  Mod_FileVersion::FileData_Ver = "V1028";
  Mod_TW500_Data_File::AllocateRxContacts();
  for (auto _ : state) {
    if (!BenchSupport::Quietly<Mod_TW500_Load_File::Get_FileData_Ver>()) state.SkipWithError("the full block did not parse");
    benchmark::DoNotOptimize(Mod_TW500_Data_File::RX_Contacts().data());
  }
  if (Mod_TW500_Data_File::RX_Contacts()[299999].Valid != 1) state.SkipWithError("the last contact is missing");
  state.counters["block_bytes"] = static_cast<double>(block.size());
}
BENCHMARK(BM_Tw500ParseFullBlock)->Unit(benchmark::kMillisecond);

// The first call builds both blocks, whichever is asked for, and both stay in memory until the
// process ends. They are separate from the blocks the two parse benchmarks keep.
const std::vector<uint8_t>& Block(bool tw500) {
  static const std::vector<uint8_t> variant = FullBlock(false);
  static const std::vector<uint8_t> tw = FullBlock(true);
  return tw500 ? tw : variant;
}

// The full block of a group in a container file on disk.
const std::string& FullFile(bool tw500) {
  // Lives as long as the process, so the paths handed out below stay usable in later benchmarks.
  static TestSupport::ScratchDir* dir = new TestSupport::ScratchDir;
  static std::string paths[2];
  std::string& path = paths[tw500 ? 1 : 0];
  // An empty path means this group's file is not written yet; later calls return the stored path
  // without building the container again.
  if (path.empty()) {
    const std::vector<uint8_t> bytes = SiblingFixture::Container(tw500 ? "V1028" : "V1035", Block(tw500));
    path = *dir / (tw500 ? "tw500.dat" : "variant.dat");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anyone opens the path.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  return path;
}

// The figure is the highest the whole process has reached, not that of one benchmark: blocks kept
// by earlier benchmarks count too, and it never falls between runs. Linux gives ru_maxrss in
// kilobytes, hence the division by 1024.
double PeakResidentMB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// Argument 0 is the second variant, 1 the TW500. The parse happens once before the loop, so the
// time covers only building the tree, again and again from the same records.
void BM_R440mbiiTreeOfAFullFile(benchmark::State& state) {
  const bool tw500 = state.range(0) != 0;
  Mod_FileVersion::FileData_Buf = Block(tw500);
  Mod_FileVersion::FileData_Ver = tw500 ? "V1028" : "V1035";
  bool parsed = false;
  if (tw500) {
    Mod_TW500_Data_File::AllocateRxContacts();
    parsed = BenchSupport::Quietly<Mod_TW500_Load_File::Get_FileData_Ver>();
  } else {
    Mod_R440MBII_Data_File::AllocateRxContacts();
    parsed = BenchSupport::Quietly<Mod_R440MBII_Load_File::Get_FileData_Ver>();
  }
  // An error set before the loop makes the loop run zero times, so no tree is built from records
  // that failed to parse.
  if (!parsed) state.SkipWithError("the full block did not parse");
  for (auto _ : state) {
    if (tw500) Mod_TW500_Data_TO_Standard::Data_TO_Standard();
    else Mod_R440MBII_Data_TO_Standard::Data_TO_Standard();
  }
  state.SetLabel(tw500 ? "TW500" : "second variant");
  state.counters["tree_nodes"] = Mod_Data_Standard::StandardCount;
  state.counters["tree_MB"] = static_cast<double>(Mod_Data_Standard::MemoryBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_R440mbiiTreeOfAFullFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// File > Open of the full file, headless: the dispatch's checks, the block, the parse, the
// tree, the conversion and the adoption into the live data (the second variant's warning
// answered by the scripted interface).
void BM_R440mbiiOpenFullFile(benchmark::State& state) {
  const bool tw500 = state.range(0) != 0;
  const std::string& path = FullFile(tw500);
  // Declared outside the loop so that it is there for every open, including the question the
  // second variant raises.
  UI::ScriptedUI ui;
  ModMain::InitModelIdentity();
  ModInitData::InitAllData();
  // Both readers are installed whichever file is opened, so the dispatch has to choose between
  // them by the file.
  SiblingImport::Reader("TW500").Install();
  SiblingImport::Reader("R440MB2").Install();
  for (auto _ : state) {
    // Set again before each open, so every iteration starts from the same path whatever the
    // previous open left there.
    ModPreFile::CurFileName = path;
    if (Shown::OpenDataFile(1) == 0) state.SkipWithError("the file did not open");
  }
  state.SetLabel(tw500 ? "TW500" : "second variant");
  state.counters["tree_nodes"] = Mod_Data_Standard::StandardCount;
  state.counters["peak_rss_MB"] = PeakResidentMB();
}
BENCHMARK(BM_R440mbiiOpenFullFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
