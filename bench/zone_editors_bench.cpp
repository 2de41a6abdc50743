// Speed of the editors with a member list at the design size: 4000 channels and 250 roaming
// channels in use. Opening a zone or scan list and moving to the next one, In and Out of 250
// rows, a sort of 4000 rows, and the roaming channel editor's quick select over 4002 slots.
#include <benchmark/benchmark.h>

#include <string>

#include "editors/core/roam_fence_editors.h"
#include "editors/core/zone_editors.h"
#include "lists/grid_labels.h"
#include "model/codeplug_access.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "model/records/channel.h"
#include "platform/ui.h"

namespace {

// Fills the shared live Data that the benchmarks below work on; each calls it before its timed
// loop. The initialisation comes first so that it cannot reset the records set here.
void FullChannels() {
  ModMain::InitModelIdentity();
  ModInitData::InitAllData();
  for (std::size_t i = 0; i < Codeplug::CHs(Data).size(); ++i) {
    ChannelData& ch = Codeplug::CHs(Data)[i];
    ch.ID = static_cast<int16_t>(i + 1);
    ch.Valid = 1;
    // The frequencies repeat every 400 channels: 430 at i = 0, 434.9875 at i = 399, then 430
    // again.
    ch.RX_Fre = 430 + 0.0125 * static_cast<double>(i % 400);
    ch.Dup = static_cast<int16_t>(i % 3);
    ch.Offset_Fre = 5;
    ch.Name.Set("Channel " + std::to_string(4000 - i));
  }
  for (std::size_t i = 0; i < Codeplug::WanderCHs(Data).size(); ++i) {
    Codeplug::WanderCHs(Data)[i].Valid = 1;
    Codeplug::WanderCHs(Data)[i].WCName.Set("Roam " + std::to_string(i + 1));
  }
  for (std::size_t z = 0; z < Codeplug::Zones(Data).size(); ++z) {
    Zone& zone = Codeplug::Zones(Data)[z];
    zone.Valid = 1;
    zone.ZoneName.Set("Zone " + std::to_string(z + 1));
    zone.CH_Count = 250;
    // Members are channel indexes from 0, and each zone starts 16 after the one before: z = 100
    // holds 1600 to 1849. The modulo keeps them below 4000, and 250 in a row stay distinct.
    for (int k = 0; k < 250; ++k) zone.CH_Index[static_cast<std::size_t>(k)] = static_cast<int16_t>((z * 16 + k) % 4000);
  }
  for (std::size_t s = 0; s < Codeplug::Scans(Data).size(); ++s) {
    ScanList& scan = Codeplug::Scans(Data)[s];
    scan.Valid = 1;
    scan.Name.Set("Scan " + std::to_string(s + 1));
    scan.CH_Count = 50;
    for (int k = 0; k < 50; ++k) scan.CH_Index[static_cast<std::size_t>(k)] = static_cast<int16_t>((s * 16 + k) % 4000);
  }
}

void BM_MemberEditorOpen(benchmark::State& state) {
  FullChannels();
  const int kind = static_cast<int>(state.range(0));
  auto ed = ZoneEditors::Make(kind);
  // kind selects both the editor and its entry in CurRow, so the two must agree.
  Mod_Edit::CurRow[static_cast<std::size_t>(kind)] = 100;
  for (auto _ : state) {
    ed->Form_Load();
    benchmark::DoNotOptimize(ed->Panel.Available.rows.data());
  }
}
BENCHMARK(BM_MemberEditorOpen)->Arg(2)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond);

void BM_MemberEditorSaveAndNext(benchmark::State& state) {
  FullChannels();
  const int kind = static_cast<int>(state.range(0));
  auto ed = ZoneEditors::Make(kind);
  for (auto _ : state) {
    // Next moves on from the current row, so the row is set back to 100 on each pass; otherwise
    // the passes would time different rows.
    Mod_Edit::CurRow[static_cast<std::size_t>(kind)] = 100;
    ed->Form_Load();
    ed->Command_Next_Click();
    benchmark::DoNotOptimize(ed->Panel.Members.rows.data());
  }
}
BENCHMARK(BM_MemberEditorSaveAndNext)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_PanelInAndOut250(benchmark::State& state) {
  FullChannels();
  MemberPanel::Panel panel(250, MemberPanel::Source::Channels);
  for (auto _ : state) {
    panel.FillAll();
    // Every 16th row from 0 to 3984 makes 250 selected rows, the same number the panel was
    // constructed with.
    for (int i = 0; i < 4000; i += 16) panel.Available.rows[static_cast<std::size_t>(i)].selected = true;
    panel.Available.current = 0;
    panel.CommandIn();
    // The loop ends only if each CommandOut takes at least one row out of Members. Row 0 is made
    // current each time because it exists as long as Count is above 0.
    while (panel.Members.Count() > 0) {
      panel.Members.current = 0;
      panel.CommandOut();
    }
    benchmark::DoNotOptimize(panel.Available.rows.data());
  }
}
BENCHMARK(BM_PanelInAndOut250)->Unit(benchmark::kMillisecond);

void BM_PanelSort4000(benchmark::State& state) {
  FullChannels();
  MemberPanel::Panel panel(250, MemberPanel::Source::Channels);
  panel.FillAll();
  for (auto _ : state) {
    panel.Command_Order(5);  // by name: the reverse of the numbers
    // A second sort by another key, so that the next pass does not start with rows already in name
    // order. The reported time covers both sorts.
    panel.Command_Order(4);
    benchmark::DoNotOptimize(panel.Available.rows.data());
  }
}
BENCHMARK(BM_PanelSort4000)->Unit(benchmark::kMillisecond);

void BM_RoamChannelQuickSelect(benchmark::State& state) {
  FullChannels();
  Frm_X_WanderCH_Core ed;
  Mod_Edit::CurRow[19] = 10;
  for (auto _ : state) {
    // Only the reload is timed; the editor is built once and its row stays the same.
    ed.Form_Load();
    benchmark::DoNotOptimize(ed.QuickSlots.data());
  }
}
BENCHMARK(BM_RoamChannelQuickSelect)->Unit(benchmark::kMillisecond);

}  // namespace
