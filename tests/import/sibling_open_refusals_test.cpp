// What every sibling reader refuses before and through the open, one table per kind of refusal
// over all the sibling models: a model name or model version the reader does not take, a data
// version outside its range (with its message, or silently when the tag is no version at all),
// and, through File > Open over an edited codeplug, a file of another model, a refused data
// version, a damaged container, a file that changes after the checks, a block a byte too long,
// a value the conversion refuses and mutated files. A refused open shows its one message and
// changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "file/change_test.h"
#include "file/data_image.h"
#include "import/pxtw5x/sibling_open_support.h"
#include "import/px_tw5/px_tw5_records.h"
#include "import/pxtw5x/pxtw5x_records.h"
#include "import/r150hb/r150hb_records.h"
#include "import/r440mbii/r440mbii_records.h"
#include "import/r620hb/r620hb_records.h"
#include "import/r620hbii/r620hbii_records.h"
#include "import/sibling_load.h"
#include "import/tw500/tw500_stream.h"
#include "model/codeplug_access.h"
#include "model/records/channel.h"
#include "platform/utf.h"
#include "support/data_error.h"
#include "support/scripted_ui.h"
#include "support/shown.h"
#include "support/sibling_fixture.h"

namespace {

using SiblingFixture::Entry;
using SiblingFixture::Pxtw5xInput;
using SiblingFixture::R440mbiiInput;

// "V" and four digits, as a file's tag holds a version below 1000 too.
std::string Tag4(int version) {
  char tag[8];
  std::snprintf(tag, sizeof tag, "V%04d", version);
  return tag;
}

std::string VersionRefusal(const std::string& soft, const std::string& tag) {
  return "IsFileData_Ver_Error!\r\nSoft FileVersion:" + soft + "\r\nOpen FileVersion:" + tag;
}

// ---- the checks ----------------------------------------------------------------------------

TEST(SiblingChecks, EachReaderTakesItsModelNamesAndModelVersionsOnly) {
  // A column per reader: 0 taken, 1 not this model, 2 this model in a version the reader does
  // not know; _ not asked.
  constexpr int16_t _ = -1;
  const char* const readers[] = {"R610HB", "R150HB", "R620HBII", "R440MB2", "TW500"};
  struct Case {
    std::u16string model, version;
    int16_t result[5];
  };
  const Case cases[] = {
      {u"R610HBE", u"V100", {0, _, _, _, _}},       {u"R610HBE", u"V102", {0, _, _, _, _}},
      {u"R610HBE\0\0", u"V101", {0, _, _, _, _}},
      {u"R610HBE ", u"V102", {0, _, _, _, _}},      {u"R610HBE", u"V103", {2, _, _, _, _}},
      {u"R610HBE", u"v102", {2, _, _, _, _}},       {u"R610HB", u"V102", {1, _, _, _, _}},
      {u"r610hbe", u"V102", {1, _, _, _, _}},       {u"R440MB", u"V110", {1, _, _, 1, _}},
      {u"R150HB", u"V100", {_, 0, 1, _, _}},        {u"R150HB", u"V102", {_, 0, 1, _, _}},
      {u"R150HB\0\0", u"V101", {_, 0, 1, _, _}},    {u"R150HB", u"V103", {_, 2, 1, _, _}},
      {u"R150hb", u"V100", {_, 1, 1, _, _}},        {u"R620HBII", u"V101", {_, 1, 0, _, _}},
      {u"R620HBII", u"V099", {_, 1, 2, _, _}},      {u"R620HB", u"V100", {_, 1, 1, _, _}},
      {u"R150HBX", u"V100", {_, 1, 1, _, _}},
      {u"R440MB2", u"V100", {_, _, _, 0, 1}},       {u"R440MB2", u"V101", {_, _, _, 0, _}},
      {u"R440MB2 ", u"V102", {_, _, _, 0, _}},      {u"R440MB2", u"V110", {_, _, _, 0, _}},
      {std::u16string(u"R440MB2\0", 8), u"V110", {_, _, _, 0, _}},
      {u"R440MB2", u"V103", {_, _, _, 2, _}},       {u"R440MB2", u"V099", {_, _, _, 2, _}},
      {u"r440mb2", u"V100", {_, _, _, 1, _}},       {u"TW500", u"V100", {_, _, _, 1, 0}},
      {u"TW500", u"V101", {_, _, _, _, 0}},         {u"TW500", u"V102", {_, _, _, _, 0}},
      {u"TW500", u"V110", {_, _, _, _, 2}},         {u"TW500", u"V103", {_, _, _, _, 2}},
      {u"TW5000", u"V100", {_, _, _, _, 1}},
  };
  for (const Case& c : cases)
    for (std::size_t r = 0; r < std::size(readers); ++r) {
      if (c.result[r] == _) continue;
      EXPECT_EQ(SiblingImport::Reader(readers[r]).IsFileData_Model(c.model, c.version), c.result[r])
          << readers[r] << ": " << Utf::ToU8(c.model) << "/" << Utf::ToU8(c.version);
    }
}

// A reader's data versions as its check sees them.
struct VersionRange {
  const char* reader;
  int first, last;
  std::vector<int> gaps;      // versions between them it refuses
  const char* soft;           // the version its refusal names
  std::vector<int> refused;   // further versions it refuses, beyond the edges of every reader
};

// In the dispatch's order: a reader's place there is its row here.
const std::vector<VersionRange>& Ranges() {
  static const std::vector<VersionRange> ranges = {
      {"R610HB", 1231, 1244, {}, "V1244", {1250}},
      {"PX-TW5", 1231, 1243, {}, "V1050", {}},
      {"R150HB", 1231, 1280, {}, "V1280", {}},
      {"R620HB", 1231, 1295, {}, "V1295", {}},
      {"PXTW5X", 1231, 1274, {}, "V1274", {}},
      {"TW500", 1000, 1028, {1007}, "V1028", {}},
      {"R620HBII", 1231, 1297, {}, "V1297", {}},
      {"R440MB2", 1000, 1035, {1007}, "V1035", {}},
  };
  return ranges;
}

// The data versions a reader refuses with its message: the edges of its range, its gaps and
// versions far from every range.
std::vector<int> RefusedVersions(const VersionRange& m) {
  std::vector<int> v = {m.first - 1, m.last + 1, 1220, 9999, 1};
  v.insert(v.end(), m.gaps.begin(), m.gaps.end());
  v.insert(v.end(), m.refused.begin(), m.refused.end());
  return v;
}

TEST(SiblingChecks, EachReaderTakesItsDataVersionsAndRefusesOthersWithItsMessage) {
  UI::ScriptedUI ui;
  for (const VersionRange& m : Ranges()) {
    SCOPED_TRACE(m.reader);
    auto check = [&](const std::string& tag) {
      ui.Clear();
      Mod_FileVersion::FileData_Ver = tag;
      return Shown::Showing([&](Notices& notes) { return SiblingImport::Reader(m.reader).IsFileData_Ver(notes); });
    };
    for (int v = m.first; v <= m.last; ++v) {
      if (std::find(m.gaps.begin(), m.gaps.end(), v) != m.gaps.end()) continue;
      EXPECT_EQ(check(Tag4(v)), 0) << v;
      EXPECT_TRUE(ui.Texts().empty()) << v;
    }
    for (int v : RefusedVersions(m)) {
      EXPECT_EQ(check(Tag4(v)), 3) << v;
      EXPECT_EQ(ui.Texts(), std::vector<std::string>{VersionRefusal(m.soft, Tag4(v))}) << v;
    }
    // A tag that is no version at all is refused without a word.
    for (const char* tag : {"X1240", "V12a4", "X1000", "V10A0", ""}) {
      EXPECT_EQ(check(tag), 1) << tag;
      EXPECT_TRUE(ui.Texts().empty()) << tag;
    }
  }
}

// ---- through the open ------------------------------------------------------------------------

// A sibling model as the open tables see it. R610HB's container and raw-record files have
// their own tests (import/r610hb).
struct OpenModel {
  const char* reader;
  std::size_t place;          // in the dispatch, and its row of Ranges()
  // The block of its newest version naming a model and model version.
  std::function<std::vector<uint8_t>(const std::string& model, const std::string& modelVersion)> named;
  std::string model;          // the model name its files carry
  std::vector<std::pair<std::string, std::string>> otherModels;   // model name and version it does not take
  // A richer file of its newest version, and the same file with a value the conversion refuses.
  std::function<std::vector<uint8_t>(bool refusedValue)> rich;
  int mutantRounds;
  unsigned seed;
  int32_t mutantRxEntries;    // the database the mutants' opens size
  void (*release)();
};

// A one-touch key's list beyond the 16-bit form the conversion takes.
template <class In>
In WithRefusedValue(In in) {
  in.lists["OneKey.OneKeys"].entries = {Entry{.index = 0, .fields = {{"CallList", int64_t{40000}}}}};
  return in;
}

// A small file of the R150HB and R620HBII layouts, version and band given.
Pxtw5xInput FourthGroupFile(const std::string& model, int version) {
  Pxtw5xInput in{.version = version};
  in.values = {{"Model", model}, {"Band", int64_t{4}}, {"Version", std::string("V100")}, {"ContactPackKind", int64_t{1}}};
  in.lists["Channel"].entries = {Entry{.index = 1, .fields = {{"Name", std::string("A")}, {"mul_emg", int64_t{1}}}}};
  in.lists["Zones"].entries = {Entry{.index = 2, .fields = {}, .members = {1}}};
  in.lists["GCall_List"].entries = {Entry{.index = 0, .fields = {}, .members = {1}}};
  in.rxContacts.contacts = {{.code = 5, .id = 2, .name = "Rx"}};
  in.friends = {1};
  return in;
}

// A small R620HB file with a value in some of its own parts.
Pxtw5xInput R620hbFile() {
  Pxtw5xInput in{.version = 1295};
  in.values = {{"Model", std::string("R620HB")}, {"Band", int64_t{4}}, {"Version", std::string("V100")},
               {"ContactPackFlag", int64_t{1}}};
  in.lists["Channel"].entries = {Entry{.index = 1, .fields = {{"Name", std::string("A")}, {"mul_emg", int64_t{1}}}}};
  in.lists["Zones"].entries = {Entry{.index = 2, .fields = {{"Ext1290", int64_t{1}}}, .members = {1}}};
  in.values["APRS.Ext1284B"] = std::string("text");
  in.rxContacts.contacts = {{.code = 5, .id = 2, .name = "Rx"}};
  in.friends = {1};
  return in;
}

Pxtw5xInput Named(Pxtw5xInput in, const std::string& model, const std::string& modelVersion) {
  in.values["Model"] = model;
  in.values["Version"] = modelVersion;
  return in;
}

template <class In>
std::function<std::vector<uint8_t>(bool)> Rich(std::vector<uint8_t> (*write)(const In&), std::function<In()> file) {
  return [=](bool refused) { return write(refused ? WithRefusedValue(file()) : file()); };
}

std::function<std::vector<uint8_t>(const std::string&, const std::string&)> NamedPxtw5x(
    std::vector<uint8_t> (*write)(const Pxtw5xInput&), Pxtw5xInput in) {
  return [=](const std::string& model, const std::string& modelVersion) { return write(Named(in, model, modelVersion)); };
}

std::function<std::vector<uint8_t>(const std::string&, const std::string&)> NamedR440mbii(bool tw) {
  return [=](const std::string& model, const std::string& modelVersion) {
    R440mbiiInput in = SiblingOpen::R440mbiiMinimal(tw, 0, modelVersion);
    in.values["Model"] = model;
    return SiblingFixture::R440mbiiBlock(in);
  };
}

const std::vector<OpenModel>& OpenModels() {
  using SiblingOpen::Pxtw5xMinimal;
  using SiblingOpen::PxTw5Everything;
  using SiblingOpen::PxTw5Named;
  const Pxtw5xInput pxTw5{.version = 1243};
  const Pxtw5xInput r150 = FourthGroupFile("R150HB", 1280);
  const Pxtw5xInput r620ii = FourthGroupFile("R620HBII", 1297);
  static const std::vector<OpenModel> models = {
      {"PX-TW5", 1, NamedPxtw5x(SiblingFixture::PxTw5Block, pxTw5), "PX-TW5",
       {{"PX-TW5", "V103"}, {"px-tw5", "V101"}},
       Rich<Pxtw5xInput>(SiblingFixture::PxTw5Block, [] { return PxTw5Named(PxTw5Everything(1243)); }), 60, 1243, 1000,
       [] { Mod_PX_TW5_Load_File::AllocateRxContacts(0); }},
      {"PXTW5X", 4, NamedPxtw5x(SiblingFixture::Pxtw5xBlock, Pxtw5xMinimal(1274)), "PXTW5X",
       {{"pxtw5x", "V100"}, {"XPXTW5X", "V100"}, {"PXTW5X", "V103"}, {"PXTW5X", "V099"}},
       Rich<Pxtw5xInput>(SiblingFixture::Pxtw5xBlock, SiblingOpen::Pxtw5xWholeFile), 200, 20261212, 1000,
       [] { Mod_PXTW5X_Load_File::AllocateRxContacts(0); }},
      {"R150HB", 2, NamedPxtw5x(SiblingFixture::R150hbBlock, r150), "R150HB", {{"R150HB", "V103"}, {"r150hb", "V100"}},
       Rich<Pxtw5xInput>(SiblingFixture::R150hbBlock, [=] { return r150; }), 150, 1280, 64,
       [] { Mod_R150HB_Data_File::AllocateRxContacts(0); }},
      {"R620HBII", 6, NamedPxtw5x(SiblingFixture::R620hbiiBlock, r620ii), "R620HBII",
       {{"R620HBII", "V103"}, {"r620hbii", "V100"}},
       Rich<Pxtw5xInput>(SiblingFixture::R620hbiiBlock, [=] { return r620ii; }), 150, 1297, 64,
       [] { Mod_R620HBII_Data_File::AllocateRxContacts(0); }},
      {"R620HB", 3, NamedPxtw5x(SiblingFixture::R620hbBlock, R620hbFile()), "R620HB",
       {{"R620HB", "V103"}, {"r620hb", "V100"}}, Rich<Pxtw5xInput>(SiblingFixture::R620hbBlock, R620hbFile), 60, 1295, 1000,
       [] { Mod_R620HB_Load_File::AllocateRxContacts(0); }},
      {"R440MB2", 7, NamedR440mbii(false), "R440MB2", {{"R440MB2", "V103"}, {"r440mb2", "V100"}},
       Rich<R440mbiiInput>(SiblingFixture::R440mbiiBlock, [] { return SiblingOpen::R440mbiiWholeFile(false); }), 100,
       20261226, 1000, [] { Mod_R440MBII_Data_File::AllocateRxContacts(0); }},
      {"TW500", 5, NamedR440mbii(true), "TW500", {{"TW500", "V110"}, {"tw500", "V100"}},
       Rich<R440mbiiInput>(SiblingFixture::R440mbiiBlock, [] { return SiblingOpen::R440mbiiWholeFile(true); }), 100,
       20261227, 1000, [] { Mod_TW500_Data_File::AllocateRxContacts(0); }},
  };
  return models;
}

// Each test runs over every row of OpenModels(), one instance a model.
class SiblingOpenRefusals : public SiblingOpen::OpenTest, public ::testing::WithParamInterface<std::size_t> {
 protected:
  // A new codeplug with an unsaved edit, the model's reader installed with a database of rx.
  void Use(const OpenModel& m, int32_t rx) {
    model = &m;
    // Installing a reader sizes its database as the program does: the test's size comes after.
    SiblingImport::Reader(m.reader).Install();
    Start([] {}, m.place, rx);
    redraws = 0;
    Codeplug::CHs(Data)[20].Valid = 1;
    Codeplug::CHs(Data)[20].Name.Set(std::string_view("Unsaved"));
  }
  void TearDown() override {
    OpenTest::TearDown();
    if (model) model->release();
  }
  const VersionRange& Range() const { return Ranges()[model->place]; }
  std::string Newest() const { return SiblingFixture::Tag(Range().last); }

  const OpenModel* model = nullptr;
};

TEST_P(SiblingOpenRefusals, ARefusedFileShowsItsOneMessageAndChangesNothing) {
  const OpenModel& m = OpenModels()[GetParam()];
  Use(m, 1000);
  struct Refused {
    std::string what;
    std::vector<uint8_t> block;
    std::string tag;
    std::vector<std::string> messages;   // empty: the parser's one message
  };
  std::vector<Refused> refused;
  for (const auto& [name, version] : m.otherModels)
    refused.push_back({"model " + name + " " + version, m.named(name, version), Newest(), {text99113}});
  // The block of a refused version is never read: the newest layout's will do.
  for (int v : RefusedVersions(Range()))
    refused.push_back({"data version " + Tag4(v), m.named(m.model, "V100"), Tag4(v), {VersionRefusal(Range().soft, Tag4(v))}});
  std::vector<uint8_t> longer = m.rich(false);
  longer.push_back(0);
  refused.push_back({"one byte too many", longer, Newest(), {}});
  refused.push_back({"a value the conversion refuses", m.rich(true), Newest(), {text99113}});

  ASSERT_TRUE(ModPreFile::IsDataChanged());
  const Before before;
  for (const Refused& r : refused) {
    ui.Clear();
    EXPECT_EQ(OpenPath(WriteFile(r.block, r.tag, "refused.dat")), 0) << r.what;
    if (r.messages.empty()) {
      EXPECT_THAT(ui.Texts(), TestSupport::OnlyDataError()) << r.what;
    } else {
      EXPECT_EQ(ui.Texts(), r.messages) << r.what;
    }
    ExpectUnchanged(before, r.what);
  }
}

// The container of a model's newest sound file with its length field set to `length`, cut to
// `keep` bytes.
std::string Container(const OpenModel& m, const std::string& tag, int32_t length, std::size_t keep) {
  std::vector<uint8_t> bytes = SiblingFixture::Container(tag, m.named(m.model, "V100"));
  for (int i = 0; i < 4; ++i) bytes[5 + static_cast<std::size_t>(i)] = static_cast<uint8_t>(length >> (8 * i));
  bytes.resize(std::min(keep, bytes.size()));
  return std::string(bytes.begin(), bytes.end());
}

// A container the open refuses, and one that changes after the open checked it, which the
// model's loader itself refuses: text 99113 alone either way.
TEST_P(SiblingOpenRefusals, ADamagedContainerIsRefusedAndChangesNothing) {
  const OpenModel& m = OpenModels()[GetParam()];
  Use(m, 1000);
  const std::string tag = Newest();
  const std::size_t size = m.named(m.model, "V100").size();
  const int32_t n = static_cast<int32_t>(size);
  const std::string whole = Container(m, tag, n, 1000000);
  std::string lengthBeyond = whole;
  lengthBeyond[8] = 0x7F;
  struct Case {
    std::string what;
    std::string bytes;   // empty: no file
    bool afterTheChecks;
  };
  const Case cases[] = {
      {"length 0", Container(m, tag, 0, 9) + tag, false},
      {"length -1", Container(m, tag, -1, 1000000), false},
      {"length beyond the file", Container(m, tag, n + 100, 1000000), false},
      {"length below the block", Container(m, tag, n - 1, 1000000), false},
      {"trailing tag cut", Container(m, tag, n, 9 + size + 3), false},
      {"removed after the checks", "", true},
      {"shortened after the checks", whole.substr(0, 9 + size / 2), true},
      {"length 0 after the checks", Container(m, tag, 0, 9) + tag, true},
      {"length far beyond the file after the checks", lengthBeyond, true},
  };
  const std::string path = dir / "damaged.dat";
  const Before before;
  for (const Case& c : cases) {
    ui.Clear();
    std::filesystem::remove(path);
    if (!c.bytes.empty()) dir.Write("damaged.dat", c.bytes);
    if (c.afterTheChecks) {
      EXPECT_FALSE(Shown::Showing([&](Notices& notes) { return SiblingImport::Reader(m.reader).Load_FileData(path, notes); }))
          << c.what;
    } else {
      EXPECT_EQ(OpenPath(path), 0) << c.what;
    }
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{text99113}) << c.what;
    ExpectUnchanged(before, c.what);
  }
}

TEST_P(SiblingOpenRefusals, MutatedFilesOpenOrFailWithOneMessageAndChangeNothingThen) {
  const OpenModel& m = OpenModels()[GetParam()];
  Use(m, m.mutantRxEntries);
  RunMutants(m.rich(false), Newest(), m.mutantRounds, m.seed);
}

INSTANTIATE_TEST_SUITE_P(EveryModel, SiblingOpenRefusals, ::testing::Range<std::size_t>(0, OpenModels().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           std::string name = OpenModels()[info.param].reader;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
