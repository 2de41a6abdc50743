// Speed of the channel editor at the design size: opening a record and moving to the next one
// with every list it offers full (4002 channels, 250 radio IDs, scan lists and group lists,
// 255 AES keys, 100 5-tone IDs, 64 roaming zones), the name tests and default names with 4000
// channels named "Channel n", and the contact picker over 10,000 contacts.
#include <benchmark/benchmark.h>

#include <string>

#include "editors/core/channel_editor.h"
#include "editors/core/contact_picker.h"
#include "lists/grid_labels.h"
#include "lists/list_kinds.h"
#include "lists/unique_names.h"
#include "model/codeplug_access.h"
#include "model/ctcss.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "model/records/data_head.h"
#include "model/records/lists.h"

namespace {

// Fills the live data once and keeps it for the later benchmarks. The two record probes, channel
// index 3999 and contact index 9999, make it fill again if something has since emptied or replaced
// the data, which the static flag alone could not tell.
void FullChannelCodeplug() {
  static bool done = false;
  if (done && Codeplug::CHs(Data)[3999].Valid == 1 && Codeplug::Contacts(Data)[9999].Valid == 1) return;
  // The model identity, tone tables and initial data are set up before the records, so the loops
  // below write on top of an initialised codeplug.
  ModMain::InitModelIdentity();
  Mod_CTCSS::Init_CTCSS();
  ModInitData::InitAllData();
  for (int i = 0; i < 4002; ++i) {
    ChannelData& ch = Codeplug::CHs(Data)[static_cast<std::size_t>(i)];
    ch.Valid = 1;
    ch.Name.Set("Channel " + std::to_string(i + 1));
  }
  for (int i = 0; i < 250; ++i) {
    Codeplug::Persons(Data)[static_cast<std::size_t>(i)].Valid = 1;
    Codeplug::Persons(Data)[static_cast<std::size_t>(i)].Name.Set("Radio " + std::to_string(i + 1));
    Codeplug::Scans(Data)[static_cast<std::size_t>(i)].Valid = 1;
    Codeplug::Scans(Data)[static_cast<std::size_t>(i)].Name.Set("Scan " + std::to_string(i + 1));
    Codeplug::GCalls(Data)[static_cast<std::size_t>(i)].Valid = 1;
    Codeplug::GCalls(Data)[static_cast<std::size_t>(i)].G_Count = 1;
    Codeplug::GCalls(Data)[static_cast<std::size_t>(i)].G_Name.Set("Group " + std::to_string(i + 1));
  }
  // Key ids run from 1 to 255, which just fits the 8-bit field, so none wraps to 0 and no two are
  // equal.
  for (int i = 0; i < 255; ++i) Codeplug::EMG_Code32s(Data)[static_cast<std::size_t>(i)].key_id = static_cast<uint8_t>(i + 1);
  for (auto& t : Codeplug::DataHead(Data).Tone5SetData.Info) t.Valid = 1;
  for (int i = 0; i < 64; ++i) {
    Codeplug::RomaZones(Data)[static_cast<std::size_t>(i)].Valid = 1;
    Codeplug::RomaZones(Data)[static_cast<std::size_t>(i)].Name.Set("Roam " + std::to_string(i + 1));
  }
  for (int i = 0; i < 10000; ++i) {
    Contact& c = Codeplug::Contacts(Data)[static_cast<std::size_t>(i)];
    c.Valid = 1;
    c.Call_Type = static_cast<int16_t>(i % 3);
    c.Code = 100000 + i;
    // 7919 shares no factor with 10000, so the product modulo 10000 gives each number from 0 to
    // 9999 exactly once, out of order: records 0, 1, 2 and 3 become Contact 0, 7919, 5838 and
    // 3757. The largest product, about 79 million, fits an int.
    c.Name.Set("Contact " + std::to_string((i * 7919) % 10000));
  }
  done = true;
}

void BM_ChannelEditorOpen(benchmark::State& state) {
  FullChannelCodeplug();
  ChannelEditor ed;
  for (auto _ : state) {
    // Set again on each pass so that every load starts from the same row, mid-table.
    Mod_Edit::CurRow[0] = 2000;
    ed.Form_Load();
    benchmark::DoNotOptimize(ed.EditCHData);
  }
}
BENCHMARK(BM_ChannelEditorOpen)->Unit(benchmark::kMillisecond);

void BM_ChannelEditorNext(benchmark::State& state) {
  FullChannelCodeplug();
  ChannelEditor ed;
  Mod_Edit::CurRow[0] = 2000;
  ed.Form_Load();
  bool forward = true;
  for (auto _ : state) {
    // Alternating next and previous keeps the editor around its starting row however many
    // iterations run, instead of walking to the end of the table.
    forward ? ed.Command_Next_Click() : ed.Command_Prev_Click();
    forward = !forward;
    benchmark::DoNotOptimize(ed.Timer_OK_Timer());
  }
}
BENCHMARK(BM_ChannelEditorNext)->Unit(benchmark::kMillisecond);

void BM_DefaultChannelName(benchmark::State& state) {
  FullChannelCodeplug();
  for (auto _ : state) benchmark::DoNotOptimize(Mod_Batch::DefaultChannelName(4000));
}
BENCHMARK(BM_DefaultChannelName)->Unit(benchmark::kMillisecond);

void BM_IsNameUnique(benchmark::State& state) {
  FullChannelCodeplug();
  // This name is taken by index 3999, so a search from the front meets it only near the end.
  for (auto _ : state) benchmark::DoNotOptimize(Mod_Show_CBL::IsNameUnique(0, 0, std::string_view("Channel 4000")));
}
BENCHMARK(BM_IsNameUnique)->Unit(benchmark::kMillisecond);

void BM_IsChannelUnique(benchmark::State& state) {
  FullChannelCodeplug();
  // A copy of the record at index 3998, whose own name is the "Channel 3999" passed below.
  const ChannelData ch = Codeplug::CHs(Data)[3998];
  for (auto _ : state) benchmark::DoNotOptimize(Mod_Show_CBL::IsChannelUnique(0, "Channel 3999", ch));
}
BENCHMARK(BM_IsChannelUnique)->Unit(benchmark::kMillisecond);

void BM_ContactPickerOpen(benchmark::State& state) {
  FullChannelCodeplug();
  ContactPicker picker;
  // A name that exists in the list: record 1283 holds it, as 1283 * 7919 = 10160077.
  Picker::PickerContactName = "Contact 77";
  for (auto _ : state) {
    picker.Form_Load();
    benchmark::DoNotOptimize(picker.EntryCount());
  }
}
BENCHMARK(BM_ContactPickerOpen)->Unit(benchmark::kMillisecond);

}  // namespace
