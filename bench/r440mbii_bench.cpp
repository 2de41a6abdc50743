// Data blocks of this radio's second variant (V1035) and of the TW500 (V1028) at full size,
// parsed into the groups' records: 4002 channels, every list full, 10,000 packed contacts,
// the packed database (500,000 and 300,000 contacts) with every text full, and 65,535 friend
// marks. Reports the block's bytes.
//
// The TW500's database block gives its size in three bytes, so it holds at most 16,777,215
// bytes: 300,000 contacts with all six texts full (88 bytes each) would not fit. Its contacts
// here carry 50 characters of text (55 bytes a contact).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "file/data_image.h"
#include "import/r440mbii/r440mbii_records.h"
#include "import/r440mbii/r440mbii_stream.h"
#include "import/tw500/tw500_stream.h"
#include "support/sibling_fixture.h"

namespace {

using SiblingFixture::Entry;
using SiblingFixture::PackedContact;

PackedContact FullContact(uint32_t id, bool threeByteBlock = false) {
  return {.code = id * 7 % 16777216, .id = id, .callType = static_cast<int>(id % 4), .ring = static_cast<int>(id % 3),
          .name = std::string(16, 'N'), .city = std::string(15, 'C'), .callSign = std::string(8, 'S'),
          .prov = std::string(threeByteBlock ? 11 : 16, 'P'), .country = std::string(threeByteBlock ? 0 : 16, 'Q'),
          .remarks = std::string(threeByteBlock ? 0 : 16, 'R')};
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

std::vector<uint8_t> FullBlock(bool tw500) {
  SiblingFixture::R440mbiiInput in{.version = tw500 ? 1028 : 1035, .tw500 = tw500};
  in.values["ContactCompressionFlag"] = int64_t{1};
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
  Fill(in.lists["AMs"], 0, 101, {{"RxFre", 120.5}, {"Name", name16}});
  Fill(in.lists["5Tone.InfoCode"], 1, 16, {{"Tones", std::string(13, '1')}});
  Fill(in.lists["5Tone.Info"], 1, 100, {{"Tones", std::string(40, '1')}});
  Fill(in.lists["2Tone.Inf"], 1, 24, {{"FirstTone", 1000.0}});
  Fill(in.lists["OneKey.S_Content"], 0, 32, {{"Content", std::string(32, 's')}});
  Fill(in.lists["OneKey.OneKeys"], 0, 24, {{"Kind", int64_t{2}}});
  for (uint32_t i = 1; i <= 10000; ++i) in.contacts.contacts.push_back(FullContact(i));
  const uint32_t database = tw500 ? 300000 : 500000;
  for (uint32_t i = 1; i <= database; ++i) in.rxContacts.contacts.push_back(FullContact(i, tw500));
  for (int64_t i = 0; i < 65535; ++i) in.friends.push_back(i * 3);
  return SiblingFixture::R440mbiiBlock(in);
}

void BM_R440mbiiParseFullBlock(benchmark::State& state) {
  static const std::vector<uint8_t> block = FullBlock(false);
  Mod_FileVersion::FileData_Buf = block;
  Mod_FileVersion::FileData_Ver = "V1035";
  Mod_R440MBII_Data_File::AllocateRxContacts();
  for (auto _ : state) {
    if (!Mod_R440MBII_Load_File::Get_FileData_Ver()) state.SkipWithError("the full block did not parse");
    benchmark::DoNotOptimize(Mod_R440MBII_Data_File::RX_Contacts().data());
  }
  if (Mod_R440MBII_Data_File::RX_Contacts()[499999].Valid != 1) state.SkipWithError("the last contact is missing");
  state.counters["block_bytes"] = static_cast<double>(block.size());
}
BENCHMARK(BM_R440mbiiParseFullBlock)->Unit(benchmark::kMillisecond);

void BM_Tw500ParseFullBlock(benchmark::State& state) {
  static const std::vector<uint8_t> block = FullBlock(true);
  Mod_FileVersion::FileData_Buf = block;
  Mod_FileVersion::FileData_Ver = "V1028";
  Mod_TW500_Data_File::AllocateRxContacts();
  for (auto _ : state) {
    if (!Mod_TW500_Load_File::Get_FileData_Ver()) state.SkipWithError("the full block did not parse");
    benchmark::DoNotOptimize(Mod_TW500_Data_File::RX_Contacts().data());
  }
  if (Mod_TW500_Data_File::RX_Contacts()[299999].Valid != 1) state.SkipWithError("the last contact is missing");
  state.counters["block_bytes"] = static_cast<double>(block.size());
}
BENCHMARK(BM_Tw500ParseFullBlock)->Unit(benchmark::kMillisecond);

}  // namespace
