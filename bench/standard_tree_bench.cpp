// The standard tree at full size: 500,000 database contacts of 13 nodes each plus a full
// codeplug (every other list and settings group), about 6.5 million nodes, built through
// AddNode and converted into a staged set. Reports the tree's bytes per node and the
// process's peak resident memory.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <charconv>
#include <string>

#include "import/data_from_standard.h"
#include "import/record_nodes.h"
#include "import/sibling_load.h"
#include "import/standard_tree.h"
#include "model/codeplug_access.h"
#include "model/codeplug_sets.h"
#include "model/conversions.h"
#include "model/records/aprs.h"
#include "model/records/channel.h"
#include "model/records/data_head.h"
#include "model/records/lists.h"
#include "model/rx_contacts.h"
#include "model/stored_form.h"
#include "support/full_codeplug.h"

namespace {

using namespace Mod_Data_Standard;

// The full codeplug the tree is built from (kept apart from the live data).
const CodeplugData& Source() {
  // The lambda runs on the first call only and fills the live Data before the snapshot is taken,
  // so that call overwrites what Data held. The snapshot is never deleted, which keeps the
  // returned reference valid.
  static CodeplugSnapshot* s = [] {
    TestSupport::MakeFullCodeplug(Data, 1);
    return new CodeplugSnapshot(Data);
  }();
  return s->data();
}

// Adds a number as decimal text and returns the new node's index, under which the caller can add
// children. 24 characters hold the longest long long (a sign and 19 digits), so the conversion
// cannot run out of room.
int32_t Whole(int32_t parent, const char* name, long long v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminating NUL, so the length comes from r.ptr: 1234567 gives 7
  // characters. The view points into buf, which ends with this call.
  return AddNode(name, std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)), "Child", parent);
}
template <std::size_t N>
int32_t Text(int32_t parent, const char* name, const FixedText<N>& t) {
  return AddNode(name, ModShowFreFun::RTrimNulView(t.raw()), "Child", parent);
}

// Adds a group node, even when no slot is in use, then a record node for each slot with Valid
// above 0. Gaps are kept: with slots 0 and 2 in use, the indexes passed on are 0 and 2.
template <class R, std::size_t N>
void List(const char* kind, const char* record, const std::array<R, N>& a) {
  const int32_t k = AddNode(kind, std::string_view(), "", 0);
  for (std::size_t i = 0; i < N; ++i)
    if (a[i].Valid > 0) AppendRecordNode(k, record, static_cast<int32_t>(i), &a[i], StoredForm::LayoutOf<R>().fields);
}

// Clears the shared tree first, so that repeated calls do not pile up and the counts read
// afterwards describe one build. Groups have parent 0, deeper nodes the index AddNode returned.
void BuildTree(const CodeplugData& d) {
  Clear_Standard();
  AddNode("Model", "R610HBE", "", 0);
  AddNode("Band", "0", "", 0);
  AddNode("Version", "V102", "", 0);
  AppendFieldNodes(AddNode("Option", std::string_view(), "", 0), Codeplug::DataHead(d).OptionData);
  AppendFieldNodes(AddNode("Alert", std::string_view(), "", 0), Codeplug::DataHead(d).AlertData);
  AppendFieldNodes(AddNode("APRS", std::string_view(), "", 0), Codeplug::AprsData(d));
  List("Channel", "CH", Codeplug::CHs(d));
  List("Person", "PC", Codeplug::Persons(d));
  List("Zones", "Zone", Codeplug::Zones(d));
  List("Scans", "Scan", Codeplug::Scans(d));
  List("CBs", "CB", Codeplug::CBs(d));
  List("PreSMSs", "PreSMS", Codeplug::PreSMSs(d));
  List("FMDadas", "FM", Codeplug::FMs(d));
  List("GCall_List", "GCall", Codeplug::GCalls(d));
  List("Contacts", "Contact", Codeplug::Contacts(d));
  // The database contacts as the readers write them: 13 nodes each.
  const int32_t k = AddNode("RX_Contacts", std::string_view(), "", 0);
  for (std::size_t i = 0; i < Codeplug::RX_Contacts(d).size(); ++i) {
    const Contact& c = Codeplug::RX_Contacts(d)[i];
    if (c.Valid <= 0) continue;
    // The record node carries the slot index; the contact's own ID is a child. With the 12
    // children below it makes the 13 nodes per contact.
    const int32_t r = Whole(k, "RX_Contact", static_cast<long long>(i));
    Whole(r, "ID", c.ID);
    Whole(r, "Valid", c.Valid);
    Whole(r, "Call_Type", c.Call_Type);
    Text(r, "Name", c.Name);
    Text(r, "City", c.City);
    Whole(r, "Code", c.Code);
    Whole(r, "Ring", c.Ring);
    Text(r, "CallSign", c.CallSign);
    Text(r, "Prov", c.Prov);
    Text(r, "Country", c.Country);
    Text(r, "Remarks", c.Remarks);
    Whole(r, "MyFriend", c.MyFriend);
  }
}

// ru_maxrss is the high-water mark of the whole process, in kilobytes on Linux. It never falls, so
// a later benchmark also reports peaks reached by earlier ones.
long PeakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

void BM_BuildTree(benchmark::State& state) {
  const CodeplugData& d = Source();
  for (auto _ : state) BuildTree(d);
  state.counters["nodes"] = StandardCount;
  state.counters["tree_bytes_per_node"] = static_cast<double>(MemoryBytes()) / StandardCount;
  state.counters["peak_rss_MB"] = static_cast<double>(PeakRssKb()) / 1024;
}
BENCHMARK(BM_BuildTree)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ConvertIntoStagedSet(benchmark::State& state) {
  BuildTree(Source());
  // Staged once, outside the timing: all three passes convert the same tree into the same set, the
  // later ones over the earlier result.
  auto staged = SiblingImport::StageLiveData();
  for (auto _ : state) Mod_R620HB_Data_From_Standard::Data_From_Standard("R440MB", staged->Set());
  state.counters["nodes"] = StandardCount;
}
BENCHMARK(BM_ConvertIntoStagedSet)->Unit(benchmark::kMillisecond)->Iterations(3);

// Building and converting, staging included: what an import of such a file costs after its
// parse.
void BM_BuildStageAndConvert(benchmark::State& state) {
  const CodeplugData& d = Source();
  for (auto _ : state) {
    BuildTree(d);
    // A new staged set on each pass, so that staging is timed, together with its release at the
    // end of the loop body.
    auto staged = SiblingImport::StageLiveData();
    Mod_R620HB_Data_From_Standard::Data_From_Standard("R440MB", staged->Set());
  }
  state.counters["nodes"] = StandardCount;
  state.counters["tree_bytes_per_node"] = static_cast<double>(MemoryBytes()) / StandardCount;
  state.counters["peak_rss_MB"] = static_cast<double>(PeakRssKb()) / 1024;
}
BENCHMARK(BM_BuildStageAndConvert)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
