// Speed of the list operations at the design size: name and number tests over the
// 500,000-entry contact database, default names while thousands of candidates are taken, and
// insert, delete and move on the full 10,000-entry contact list with every reference to it
// renumbered or repaired.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "lists/grid_labels.h"
#include "lists/list_clipboard.h"
#include "lists/list_kinds.h"
#include "lists/list_update.h"
#include "lists/unique_names.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "model/records/data_head.h"
#include "model/rx_contacts.h"

namespace {

// A new codeplug, then a full contact database: every entry in use, named by `format` and
// its position ("Db%06d": names that no default contact name can equal; "%07d": names
// made of digits, which a candidate can equal once the counter has eaten the stem, so all
// of them have to be gathered). A few thousand entries carry the default contact names
// "Contact 1" .. "Conta4999".
void FullDatabase(const char* format = "Db%06d") {
  static std::string filled;
  char buf[32];
  // Other benchmarks of the program may have built a new codeplug meanwhile: a sample entry
  // tells whether the database is still the one filled here.
  std::snprintf(buf, sizeof buf, format, 123457);
  if (filled == format && Codeplug::RX_Contacts(Data)[123457].Valid == 1 &&
      ModShowFreFun::RTrimNul(Codeplug::RX_Contacts(Data)[123457].Name) == buf)
    return;
  ModMain::InitModelIdentity();
  ModInitData::InitAllData();
  filled = format;
  for (int i = 0; i < 500000; ++i) {
    Contact& c = Codeplug::RX_Contacts(Data)[i];
    c.Valid = 1;
    c.Call_Type = static_cast<int16_t>(i % 3);
    c.Code = 1000000 + i;
    std::snprintf(buf, sizeof buf, format, i);
    c.Name.Set(std::string_view(buf));
  }
  auto put = [](int idx, const std::string& n) { Codeplug::RX_Contacts(Data)[idx].Name.Set(std::string_view(n)); };
  int idx = 7;
  for (int n = 1; n <= 9; ++n, idx += 97) put(idx, "Contact " + std::to_string(n));
  for (int n = 10; n <= 99; ++n, idx += 97) put(idx, "Contact" + std::to_string(n));
  for (int n = 100; n <= 999; ++n, idx += 97) put(idx, "Contac" + std::to_string(n));
  for (int n = 1000; n <= 4999; ++n, idx += 97) put(idx, "Conta" + std::to_string(n));
}

// A new codeplug with 9,999 contacts in use (the last position free), 4000 channels calling
// them, 250 full receive group lists and one-touch keys calling contacts.
struct ContactListState {
  std::array<Contact, kContacts> contacts;
  std::array<ChannelData, kChannelSlots> channels;
  std::array<GCall_List, kGroupLists> groups;
  std::array<OneKeys, 24> keys;
};

void Restore(const ContactListState& s);

// The state is made once and put back at the start of every benchmark that uses it, as other
// benchmarks of the program change the live data too.
ContactListState& FullContactList() {
  static std::unique_ptr<ContactListState> saved;
  if (saved) {
    Restore(*saved);
    return *saved;
  }
  ModMain::InitModelIdentity();
  ModInitData::InitAllData();
  char buf[32];
  for (int i = 0; i < 9999; ++i) {
    Contact& c = Codeplug::Contacts(Data)[i];
    c.Valid = 1;
    c.Call_Type = static_cast<int16_t>(i % 2);
    c.Code = 100 + i;
    std::snprintf(buf, sizeof buf, "C%05d", i);
    c.Name.Set(std::string_view(buf));
  }
  for (int i = 0; i < 4000; ++i) {
    ChannelData& ch = Codeplug::CHs(Data)[i];
    ch.Valid = 1;
    ch.Call_ID = (i * 7) % 9999;
  }
  for (int g = 0; g < 250; ++g) {
    GCall_List& l = Codeplug::GCalls(Data)[g];
    l.Valid = 1;
    l.G_Count = 64;
    for (int m = 0; m < 64; ++m) l.G_Call[m] = (g * 64 + m * 2) % 9999;
  }
  for (int k = 0; k < 24; ++k) {
    Codeplug::DataHead(Data).OneKeyList[k].CallAttr = 2;
    Codeplug::DataHead(Data).OneKeyList[k].CallList = 1 + k * 400;
  }
  saved = std::make_unique<ContactListState>();
  saved->contacts = Codeplug::Contacts(Data);
  saved->channels = Codeplug::CHs(Data);
  saved->groups = Codeplug::GCalls(Data);
  saved->keys = Codeplug::DataHead(Data).OneKeyList;
  return *saved;
}

void Restore(const ContactListState& s) {
  Codeplug::Contacts(Data) = s.contacts;
  Codeplug::CHs(Data) = s.channels;
  Codeplug::GCalls(Data) = s.groups;
  Codeplug::DataHead(Data).OneKeyList = s.keys;
}

void BM_IsNameUnique_Database(benchmark::State& state) {
  FullDatabase();
  for (auto _ : state) benchmark::DoNotOptimize(Mod_Show_CBL::IsNameUnique(0, 17, std::string_view("Nobody")));
}
BENCHMARK(BM_IsNameUnique_Database)->Unit(benchmark::kMillisecond);

void BM_IsNumberUnique_Database(benchmark::State& state) {
  FullDatabase();
  for (auto _ : state) benchmark::DoNotOptimize(Mod_Show_CBL::IsNumberUnique(0, 17, "99999999", 1));
}
BENCHMARK(BM_IsNumberUnique_Database)->Unit(benchmark::kMillisecond);

void BM_DefaultContactName_Database(benchmark::State& state) {
  FullDatabase();
  Mod_Edit::CurListKind = 17;
  std::string name;
  for (auto _ : state) {
    name = Mod_Batch::DefaultContactName(0);
    benchmark::DoNotOptimize(name);
  }
  if (name != "Conta5000") state.SkipWithError(("unexpected default name " + name).c_str());
}
BENCHMARK(BM_DefaultContactName_Database)->Unit(benchmark::kMillisecond);

// The same when all 500,000 names could be in the way of a candidate.
void BM_DefaultContactName_DatabaseWorstCase(benchmark::State& state) {
  FullDatabase("%07d");
  Mod_Edit::CurListKind = 17;
  std::string name;
  for (auto _ : state) {
    name = Mod_Batch::DefaultContactName(0);
    benchmark::DoNotOptimize(name);
  }
  if (name != "Conta5000") state.SkipWithError(("unexpected default name " + name).c_str());
  FullDatabase();
}
BENCHMARK(BM_DefaultContactName_DatabaseWorstCase)->Unit(benchmark::kMillisecond);

void BM_InsertContact(benchmark::State& state) {
  const ContactListState& s = FullContactList();
  Mod_Batch::ListClipboardFlags.fill(0);
  for (auto _ : state) {
    Notices refused;
    if (!Mod_Batch::InsertEntry(5, 1, refused)) state.SkipWithError("insert refused");
    state.PauseTiming();
    Restore(s);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InsertContact)->Unit(benchmark::kMillisecond);

void BM_DeleteContact(benchmark::State& state) {
  const ContactListState& s = FullContactList();
  for (auto _ : state) {
    Mod_Batch::DeleteEntry(5, 5001);
    state.PauseTiming();
    Restore(s);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DeleteContact)->Unit(benchmark::kMillisecond);

void BM_MoveContactWithReferences(benchmark::State& state) {
  FullContactList();
  int16_t dir = 1;
  for (auto _ : state) {
    // Down then up again: the list returns to where it was every two rounds.
    const int32_t row = dir == 1 ? 5001 : 5002;
    Mod_Batch::MoveEntry(5, row, dir);
    Mod_Update::SwapEntryRefs(row - 1, row - 1 + dir, 5);
    dir = static_cast<int16_t>(-dir);
  }
}
BENCHMARK(BM_MoveContactWithReferences)->Unit(benchmark::kMillisecond);

void BM_InsertChannel(benchmark::State& state) {
  FullContactList();
  for (int z = 0; z < 250; ++z) {
    Zone& zone = Codeplug::Zones(Data)[z];
    zone.Valid = 1;
    zone.CH_Count = 250;
    for (int m = 0; m < 250; ++m) zone.CH_Index[m] = static_cast<int16_t>((z * 16 + m) % 3999);
  }
  Codeplug::CHs(Data)[3999].Valid = 0;
  const auto channels = std::make_unique<std::array<ChannelData, kChannelSlots>>(Codeplug::CHs(Data));
  const auto zones = std::make_unique<std::array<Zone, kZones>>(Codeplug::Zones(Data));
  Mod_Batch::ListClipboardFlags.fill(0);
  for (auto _ : state) {
    Notices refused;
    if (!Mod_Batch::InsertEntry(0, 1, refused)) state.SkipWithError("insert refused");
    state.PauseTiming();
    Codeplug::CHs(Data) = *channels;
    Codeplug::Zones(Data) = *zones;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InsertChannel)->Unit(benchmark::kMillisecond);

}  // namespace
