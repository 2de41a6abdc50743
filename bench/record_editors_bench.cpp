// Speed of the row editors of one record at the design size: opening a record, and saving
// and moving to the next one and back, with every list full and 4002 channels in use (the
// radio ID save that changes whether the ID is in use walks every channel once).
#include <benchmark/benchmark.h>

#include <string>

#include "editors/core/record_editors.h"
#include "lists/grid_labels.h"
#include "model/codeplug_access.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "model/records/channel.h"

namespace {

void FullLists() {
  ModMain::InitModelIdentity();
  ModInitData::InitAllData();
  for (std::size_t i = 0; i < Codeplug::CHs(Data).size(); ++i) {
    Codeplug::CHs(Data)[i].Valid = 1;
    Codeplug::CHs(Data)[i].Own_ID = static_cast<int16_t>(i % 250);
  }
  for (std::size_t i = 0; i < Codeplug::Persons(Data).size(); ++i) {
    Codeplug::Persons(Data)[i].Valid = 1;
    Codeplug::Persons(Data)[i].Code = static_cast<int32_t>(1000 + i);
    Codeplug::Persons(Data)[i].Name.Set("Radio " + std::to_string(i + 1));
  }
  for (std::size_t i = 0; i < Codeplug::CBs(Data).size(); ++i) {
    Codeplug::CBs(Data)[i].Valid = 1;
    Codeplug::CBs(Data)[i].CallID.Set(std::to_string(5000 + i));
    Codeplug::CBs(Data)[i].Num = 4;
    Codeplug::CBs(Data)[i].CBName.Set("Book " + std::to_string(i + 1));
  }
  for (std::size_t i = 0; i < Codeplug::PreSMSs(Data).size(); ++i) {
    Codeplug::PreSMSs(Data)[i].Valid = 1;
    Codeplug::PreSMSs(Data)[i].Context.Set(std::string(100, 'm'));
  }
  for (std::size_t i = 0; i < Codeplug::EMG_Code32s(Data).size(); ++i) Codeplug::EMG_Code32s(Data)[i].key_id = static_cast<uint8_t>(i + 1);
  for (std::size_t i = 0; i < 100; ++i) {
    Codeplug::FMs(Data)[i].Valid = 1;
    Codeplug::FMs(Data)[i].RxFre = 88 + 0.1 * static_cast<double>(i);
    Codeplug::AMs(Data)[i].Valid = 1;
    Codeplug::AMs(Data)[i].RxFre = 118 + 0.1 * static_cast<double>(i);
  }
  for (double& f : Codeplug::AutoRepFreqs(Data)) f = 5;
}

void BM_RecordEditorOpen(benchmark::State& state) {
  FullLists();
  const int kind = static_cast<int>(state.range(0));
  auto ed = RecordEditors::Make(kind);
  Mod_Edit::CurRow[static_cast<std::size_t>(kind)] = 50;
  for (auto _ : state) {
    ed->Form_Load();
    benchmark::DoNotOptimize(ed->Caption);
  }
}
BENCHMARK(BM_RecordEditorOpen)->Arg(1)->Arg(4)->Arg(7)->Arg(9)->Arg(12)->Arg(13)->Arg(16)->Arg(18);

void BM_RecordEditorSaveAndMove(benchmark::State& state) {
  FullLists();
  const int kind = static_cast<int>(state.range(0));
  auto ed = RecordEditors::Make(kind);
  Mod_Edit::CurRow[static_cast<std::size_t>(kind)] = 50;
  ed->Form_Load();
  for (auto _ : state) {
    ed->Command_Next_Click();
    ed->Command_Prev_Click();
  }
}
BENCHMARK(BM_RecordEditorSaveAndMove)->Arg(1)->Arg(4)->Arg(7)->Arg(9)->Arg(12)->Arg(13)->Arg(16)->Arg(18);

// A radio ID leaving use and coming back: each save re-points the channels.
void BM_RadioIdInAndOutOfUse(benchmark::State& state) {
  FullLists();
  auto ed = RecordEditors::Make(1);
  Mod_Edit::CurRow[1] = 7;
  ed->Form_Load();
  for (auto _ : state) {
    ed->EditText(0, "");
    ed->CommandOK_Click();
    ed->Form_Load();
    ed->EditText(0, "1006");
    ed->EditText(1, "Radio 7");
    ed->CommandOK_Click();
  }
}
BENCHMARK(BM_RadioIdInAndOutOfUse);

}  // namespace
