// The list codecs at full size: every channel slot in use, every zone, scan list, radio ID
// and address book entry in use with full member lists.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "image/list_codecs.h"
#include "image/comm.h"
#include "model/codeplug_access.h"

namespace {

// Each entry is reset to a default-constructed record before its fields are set, so a second call
// leaves the same contents whatever a decode wrote into those entries in between.
void FillLists() {
  for (std::size_t s = 0; s < kChannelSlots; ++s) {
    ChannelData& c = Codeplug::CHs(Data)[s];
    c = ChannelData{};
    c.ID = static_cast<int16_t>(s + 1);
    c.Valid = 1;
    c.RX_Fre = 430.0 + static_cast<double>(s) * 0.0125;
    c.Offset_Fre = 5.0;
    c.Dup = 1;
    c.Type = static_cast<int16_t>(s % 4);
    c.Call_ID = static_cast<int32_t>(s);
    // Cycles through 1 to 250: slot 249 gets 250 and slot 250 starts again at 1.
    c.GroupID = static_cast<int16_t>(s % 250 + 1);
    c.Name.Set("CH " + std::to_string(s + 1));
  }
  for (std::size_t i = 0; i < kPersons; ++i) {
    SelfCodeData& p = Codeplug::Persons(Data)[i];
    p = SelfCodeData{};
    p.Valid = 1;
    p.Code = static_cast<int32_t>(1000000 + i);
    p.Name.Set("Radio " + std::to_string(i + 1));
  }
  for (std::size_t i = 0; i < kZones; ++i) {
    Zone& z = Codeplug::Zones(Data)[i];
    z = Zone{};
    z.Valid = 1;
    z.CH_Count = 250;
    // Each zone starts 16 channels after the one before, so neighbours share 234 of their 250
    // members. The remainder keeps indexes within 0 to 3999: for i = 249, j = 15 gives 3999 and j
    // = 16 wraps to 0.
    for (std::size_t j = 0; j < 250; ++j) z.CH_Index[j] = static_cast<int16_t>((i * 16 + j) % 4000);
    z.ZoneName.Set("Zone " + std::to_string(i + 1));
  }
  for (std::size_t a = 0; a < kScanLists; ++a) {
    ScanList& s = Codeplug::Scans(Data)[a];
    s = ScanList{};
    s.Valid = 1;
    s.CH_Count = 50;
    for (std::size_t j = 0; j < 50; ++j) s.CH_Index[j] = static_cast<int16_t>((a * 16 + j) % 4000);
    s.Name.Set("Scan " + std::to_string(a + 1));
  }
  for (std::size_t j = 0; j < kAddressBook; ++j) {
    CommunicationUnit& c = Codeplug::CBs(Data)[j];
    c = CommunicationUnit{};
    c.Valid = 1;
    c.CallID.Set("1234567" + std::to_string(j));
    // Must match the length of CallID: seven fixed digits plus those of j, so j = 12 gives
    // "123456712" and 9.
    c.Num = static_cast<int16_t>(7 + std::to_string(j).size());
    c.CBName.Set("Book " + std::to_string(j));
  }
}

void EncodeLists() {
  ModComm::SetCommDataByChannel();
  ModComm::SetCommDataByPerson();
  ModComm::SetCommDataByZone();
  ModComm::SetCommDataByCB();
  ModComm::SetCommDataByScan();
  ModComm::SetCommDataByEMG_Code();
}

void BM_ChannelEncodeAll(benchmark::State& state) {
  FillLists();
  for (auto _ : state) benchmark::DoNotOptimize(ModComm::SetCommDataByChannel().ok());
}
BENCHMARK(BM_ChannelEncodeAll)->Unit(benchmark::kMillisecond);

void BM_ChannelDecodeAll(benchmark::State& state) {
  FillLists();
  // Encoded once outside the timing; every round then decodes this same image over the live
  // channels.
  ModComm::SetCommDataByChannel();
  for (auto _ : state) {
    ModComm::GetFreFromCommData();
    benchmark::DoNotOptimize(Codeplug::CHs(Data)[4001].RX_Fre);
  }
}
BENCHMARK(BM_ChannelDecodeAll)->Unit(benchmark::kMillisecond);

void BM_ListCodecsEncodeDecode(benchmark::State& state) {
  for (auto _ : state) {
    // Decoding writes into the live data, so the lists are refilled before each round, with the
    // clock stopped, to give every encode the same input.
    state.PauseTiming();
    FillLists();
    state.ResumeTiming();
    EncodeLists();
    ModComm::CodecResult r = ModComm::GetFreFromCommData();
    // Each decoder takes over the result of the one before, so the final r comes out of the whole
    // chain.
    r = ModComm::GetPersonFromCommData(std::move(r));
    r = ModComm::GetZoneFromCommData(std::move(r));
    r = ModComm::GetCBFromCommData(std::move(r));
    r = ModComm::GetScanFromCommData(std::move(r));
    r = ModComm::GetEMG_CodeFromCommData(std::move(r));
    benchmark::DoNotOptimize(r.ok());
  }
}
BENCHMARK(BM_ListCodecsEncodeDecode)->Unit(benchmark::kMillisecond);

}  // namespace
