// Speed of the signalling editors at the design size: the reference check after OK over 4002
// channel slots that all use codes (half of them pointing at a code just emptied), and the
// loads of both editors. The channel grid's redraw is timed with the window (app/app_timing).
#include <benchmark/benchmark.h>

#include <string>

#include "lists/list_update.h"
#include "lists/redraw.h"
#include "model/codeplug_access.h"
#include "model/init_data.h"
#include "editors/core/dtmf_editor.h"
#include "editors/core/five_tone_editor.h"
#include "editors/core/five_tone_special.h"
#include "editors/core/two_tone_editor.h"
#include "model/records/channel.h"
#include "model/records/data_head.h"

namespace {

// Resets the codeplug and fills every second DTMF, 2-tone and decode entry, starting at index 0.
// The odd entries stay as the reset leaves them, which gives the reference check both used and
// unused codes to meet.
void SignallingCodeplug() {
  ModInitData::InitAllData();
  // With no hook set, redrawing the channel grid stays out of the measured times.
  GridRedraw::ReShow_GridData_Hook = nullptr;
  auto& dtmf = Codeplug::DataHead(Data).DTMFSetData.DTMFEncInfo;
  for (std::size_t i = 0; i < dtmf.size(); i += 2) {
    dtmf[i].Code.Set(std::string_view("123"));
    // The length is stored apart from the text and has to match it: three for "123".
    dtmf[i].Length = 3;
  }
  for (std::size_t i = 0; i < Codeplug::DataHead(Data).Tone2SetData.Inf.size(); i += 2) {
    Codeplug::DataHead(Data).Tone2SetData.Inf[i].Valid = 1;
    Codeplug::DataHead(Data).Tone2SetData.Inf[i].FirstTone = 1000;
  }
  for (std::size_t i = 0; i < Codeplug::Tone2_Decodes(Data).size(); i += 2) Codeplug::Tone2_Decodes(Data)[i].Valid = 1;
}

// Gives every channel slot references that cycle through the code lists. Slot 4001 gets 4001 % 16
// = 1, 4001 % 24 = 17, 4001 % 100 = 1 and 4001 % 17 = 6.
void FillChannelRefs() {
  for (std::size_t i = 0; i < Codeplug::CHs(Data).size(); ++i) {
    ChannelData& ch = Codeplug::CHs(Data)[i];
    ch.Valid = 1;
    ch.DTMFCode = static_cast<int16_t>(i % 16);
    ch.RPGRCODE_2T = static_cast<int16_t>(i % 24);
    ch.RPGRCODE_5T = static_cast<int16_t>(i % 100);
    ch.R2ToneDecGroup = static_cast<int16_t>(i % 17);
  }
}

void BM_CheckChannelSignallingRefs(benchmark::State& state) {
  SignallingCodeplug();
  for (auto _ : state) {
    state.PauseTiming();
    // The check changes references that point at unused codes, so they are put back before each
    // pass; otherwise later passes would find nothing left to correct. The refill is kept out of
    // the time.
    FillChannelRefs();
    state.ResumeTiming();
    Mod_Update::CheckChannelSignallingRefs();
    benchmark::DoNotOptimize(Codeplug::CHs(Data)[4001].DTMFCode);
  }
}
BENCHMARK(BM_CheckChannelSignallingRefs)->Unit(benchmark::kMicrosecond);

void BM_DtmfEditorLoad(benchmark::State& state) {
  SignallingCodeplug();
  for (auto _ : state) {
    // A new editor is made in each iteration, so its construction is timed along with the load.
    FrmDTMF_Core e;
    e.Form_Load();
    benchmark::DoNotOptimize(e.TextBox1[0]);
  }
}
BENCHMARK(BM_DtmfEditorLoad)->Unit(benchmark::kMicrosecond);

void BM_TwoToneEditorLoad(benchmark::State& state) {
  SignallingCodeplug();
  for (auto _ : state) {
    Frm2Tone_Core e;
    e.Form_Load();
    benchmark::DoNotOptimize(e.Grid1[1][1]);
  }
}
BENCHMARK(BM_TwoToneEditorLoad)->Unit(benchmark::kMicrosecond);

// The 5-tone editor with every encode ID in use, ANI and PTT ID codes among them.
void FiveToneCodeplug() {
  // Must come first, since it resets all data and would wipe the 5-tone settings made below.
  SignallingCodeplug();
  Tone5Data& t = Codeplug::DataHead(Data).Tone5SetData;
  t.UncodeTones2.Set(std::string_view("12345"));
  for (std::size_t i = 0; i < t.Info.size(); ++i) {
    // Three codes take turns by index, and ToneCount gets the length of the text: 12, 8 and 5
    // characters.
    const char* code = i % 3 == 0 ? "12345ASelfID" : i % 3 == 1 ? "E6SelfID" : "1E2E3";
    t.Info[i].Valid = 1;
    t.Info[i].Tones.Set(std::string_view(code));
    t.Info[i].ToneCount = static_cast<uint8_t>(std::string_view(code).size());
  }
}

void BM_FiveToneEditorLoad(benchmark::State& state) {
  FiveToneCodeplug();
  for (auto _ : state) {
    Frm5Tone_Core e;
    e.Form_Load();
    benchmark::DoNotOptimize(e.Grid[100][2]);
  }
}
BENCHMARK(BM_FiveToneEditorLoad)->Unit(benchmark::kMicrosecond);

// OK: store, check, copy back and the reference check over 4002 channel slots.
void BM_FiveToneEditorOk(benchmark::State& state) {
  // The editor is loaded once, and each iteration presses OK on the same contents. Only the
  // channel references are restored between passes, untimed.
  FiveToneCodeplug();
  Frm5Tone_Core e;
  e.Form_Load();
  for (auto _ : state) {
    state.PauseTiming();
    FillChannelRefs();
    state.ResumeTiming();
    benchmark::DoNotOptimize(e.CommandOK_Click());
  }
}
BENCHMARK(BM_FiveToneEditorOk)->Unit(benchmark::kMicrosecond);

void BM_FiveToneSelfIdLeft(benchmark::State& state) {
  FiveToneCodeplug();
  Frm5Tone_Core e;
  e.Form_Load();
  bool flip = false;
  for (auto _ : state) {
    // The ID starts as 12345, so the first pass enters 67890 and the passes then alternate. Each
    // one leaves the field with a changed ID, never with the one already there.
    e.SetText2((flip = !flip) ? "67890" : "12345");
    e.Text2_LostFocus();
    benchmark::DoNotOptimize(e.Grid[1][2]);
  }
}
BENCHMARK(BM_FiveToneSelfIdLeft)->Unit(benchmark::kMicrosecond);

void BM_FiveToneGridCommit(benchmark::State& state) {
  FiveToneCodeplug();
  Frm5Tone_Core e;
  e.Form_Load();
  // Opens the cell at row 3, column 2 before the loop, which then commits to the editor's current
  // row and column and reads that same cell back.
  e.Grid_DblClick(3, 2);
  for (auto _ : state) {
    e.SetText3("1122334455");
    e.SaveGridCell(e.CurTone5Row, e.CurTone5Col);
    benchmark::DoNotOptimize(e.Grid[3][2]);
  }
}
BENCHMARK(BM_FiveToneGridCommit)->Unit(benchmark::kMicrosecond);

void BM_FiveToneComposerLoad(benchmark::State& state) {
  FiveToneCodeplug();
  Frm5Tone_Core e;
  e.Form_Load();
  for (auto _ : state) {
    // The composer works on the loaded 5-tone editor, which is declared outside the loop and so
    // outlives each composer. Only the composer's construction and load are timed.
    FrmSpecial_Core s(e);
    s.Form_Load();
    benchmark::DoNotOptimize(s.Combo1[0].index);
  }
}
BENCHMARK(BM_FiveToneComposerLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
