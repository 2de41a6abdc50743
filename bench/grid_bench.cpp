// Grid refills at full size: a page of 20,000 digital contact database entries, the
// 4002-row channel grid, and the page drawn row by row as single redraws would.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "lists/grid.h"
#include "lists/grid_labels.h"
#include "lists/grid_rows.h"
#include "lists/value_text.h"
#include "model/codeplug_access.h"
#include "model/ctcss.h"
#include "model/lang.h"
#include "model/records/channel.h"
#include "model/records/lists.h"
#include "model/rx_contacts.h"
#include "platform/paths.h"

namespace {

// A program folder whose English file is as large as a full language file (a few thousand
// keys in several sections), so text lookups cost what they cost in the program.
void SetUpLanguage() {
  static bool done = false;
  if (done) return;
  done = true;
  const auto dir = std::filesystem::temp_directory_path() / "hv4100-grid-bench";
  std::filesystem::create_directories(dir / "language");
  std::ofstream f(dir / "language" / "english.ini", std::ios::binary);
  for (const char* section : {"MSG", "OPTION", "DTMF"}) {
    f << "[" << section << "]\n";
    for (int n = 1000; n < 1500; ++n) f << n << "=Message " << n << "\n";
  }
  f << "[OTHER]\n";
  for (int n = 2000; n < 40000; n += 7) f << n << "=Text number " << n << "\n";
  for (int n : {10050, 10053, 10054, 10055, 10056, 10057, 10058, 10059, 10060, 10061, 10062, 10063, 10064,
                10550, 10551, 10552, 10553, 10554, 20557, 20558})
    f << n << "=Option " << n << "\n";
  f.close();
  Paths::SetProgramDir(dir.string());
  ModFunLang::SetLanguage(1);
  Mod_CTCSS::Init_CTCSS();
}

void FillContactPage() {
  for (int i = 0; i < 20000; ++i) {
    Contact& c = Codeplug::RX_Contacts(Data)[static_cast<std::size_t>(i)];
    c = Contact{};
    c.ID = i + 1;
    c.Valid = 1;
    c.Call_Type = static_cast<int16_t>(i % 3);
    c.Code = 3100000 + i;
    c.Ring = static_cast<int16_t>(i % 3);
    c.MyFriend = static_cast<uint8_t>(i % 2);
    c.Name.Set("Contact " + std::to_string(100000 + i));  // 14 characters
    c.City.Set("Springfield East");
    c.CallSign.Set("AB" + std::to_string(i % 10) + "CDE");
    c.Prov.Set("Some Province");
    c.Country.Set("United Kingdom");
    c.Remarks.Set("remark text here");
  }
}

void FillChannels() {
  for (int i = 0; i < 4002; ++i) {
    ChannelData& ch = Codeplug::CHs(Data)[static_cast<std::size_t>(i)];
    ch = ChannelData{};
    ch.ID = static_cast<int16_t>(i + 1);
    ch.Valid = 1;
    ch.RX_Fre = 430.0125 + i * 0.0125;
    ch.Dup = static_cast<int16_t>(i % 3);
    ch.Offset_Fre = 5;
    ch.Type = static_cast<int16_t>(i % 4);
    ch.Power = 2;
    ch.Dec_Type = static_cast<int16_t>(i % 3);
    ch.Dec_CTCSS = static_cast<int16_t>(i % 51);
    ch.Dec_DCS = 23;
    ch.Enc_Type = static_cast<int16_t>((i + 1) % 3);
    ch.Enc_CTCSS = 12;
    ch.Enc_DCS = 535;
    ch.Call_ID = i % 10000;
    ch.Own_ID = 0;
    ch.Name.Set("Channel " + std::to_string(i + 1));
  }
  for (int i = 0; i < 10000; ++i) {
    Contact& c = Codeplug::Contacts(Data)[static_cast<std::size_t>(i)];
    c.Valid = 1;
    c.Name.Set("Talkgroup " + std::to_string(i));
  }
  Codeplug::Persons(Data)[0].Valid = 1;
  Codeplug::Persons(Data)[0].Name.Set("My radio");
}

void BM_ContactDatabasePage(benchmark::State& state) {
  SetUpLanguage();
  FillContactPage();
  Mod_Edit::CurContactPage = 0;
  HvGrid::Grid grid = HvGrid::Grid::ForKind(17);
  for (auto _ : state) {
    Mod_Edit::ShowGridRows(17, 1, grid.Rows() - 1, grid);
    benchmark::DoNotOptimize(grid.Text(20000, 3).data());
  }
  state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_ContactDatabasePage)->Unit(benchmark::kMillisecond);

// The same page into a fresh grid each time: the first fill, when no cell has grown yet.
void BM_ContactDatabasePageFirstFill(benchmark::State& state) {
  SetUpLanguage();
  FillContactPage();
  Mod_Edit::CurContactPage = 0;
  for (auto _ : state) {
    HvGrid::Grid grid = HvGrid::Grid::ForKind(17);
    Mod_Channel::SetGridRowLabels(17, grid);
    Mod_Edit::ShowGridRows(17, 1, grid.Rows() - 1, grid);
    benchmark::DoNotOptimize(grid.Text(20000, 3).data());
  }
}
BENCHMARK(BM_ContactDatabasePageFirstFill)->Unit(benchmark::kMillisecond);

// Row by row outside a batch, as single redraws after edits are made.
void BM_ContactDatabasePageRowByRow(benchmark::State& state) {
  SetUpLanguage();
  FillContactPage();
  Mod_Edit::CurContactPage = 0;
  HvGrid::Grid grid = HvGrid::Grid::ForKind(17);
  for (auto _ : state) {
    for (int r = 1; r < grid.Rows(); ++r) Mod_Edit::ShowGridRow(17, r, grid);
    benchmark::DoNotOptimize(grid.Text(20000, 3).data());
  }
}
BENCHMARK(BM_ContactDatabasePageRowByRow)->Unit(benchmark::kMillisecond);

void BM_ChannelGrid(benchmark::State& state) {
  SetUpLanguage();
  FillChannels();
  HvGrid::Grid grid = HvGrid::Grid::ForKind(0);
  for (auto _ : state) {
    Mod_Edit::ShowGridRows(0, 1, grid.Rows() - 1, grid);
    benchmark::DoNotOptimize(grid.Text(4002, 8).data());
  }
  state.SetItemsProcessed(state.iterations() * 4002);
}
BENCHMARK(BM_ChannelGrid)->Unit(benchmark::kMillisecond);

}  // namespace
