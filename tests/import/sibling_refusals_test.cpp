// What every sibling reader refuses, one table per kind of refusal over all the sibling models:
// a block a byte too long or too short, an entry beyond its list, more members than a list
// holds, a value with its top bit set, a contact beyond its list, a block beyond the data.
// Each refusal ends the parse with its one message and False. Their counterpart, the last slot
// of every list, reads.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "import/px_tw5/px_tw5_records.h"
#include "import/px_tw5/px_tw5_stream.h"
#include "import/pxtw5x/pxtw5x_fixture.h"
#include "import/r150hb/r150hb_fixture.h"
#include "import/r440mbii/r440mbii_fixture.h"
#include "import/r620hb/r620hb_records.h"
#include "import/r620hb/r620hb_stream.h"

namespace {

using SiblingFixture::Entry;
using SiblingFixture::Pxtw5xInput;
using SiblingFixture::R440mbiiInput;

using SiblingParse::Parsed;
using SiblingParse::ParseWith;

std::vector<int> Range(int first, int last) {
  std::vector<int> v;
  for (int n = first; n <= last; ++n) v.push_back(n);
  return v;
}

// A change to a sound fixture input, written once for both kinds of input (the two have the
// same parts).
struct Spoil {
  std::function<void(Pxtw5xInput&)> px;
  std::function<void(R440mbiiInput&)> r440;
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Spoil>)
  Spoil(F f) : px(f), r440(f) {}
};

std::vector<uint8_t> Block(const Pxtw5xInput& in) { return SiblingFixture::Pxtw5xBlock(in); }
std::vector<uint8_t> Block(const R440mbiiInput& in) { return SiblingFixture::R440mbiiBlock(in); }

// A sibling reader as the tables see it.
struct Model {
  const char* name;
  std::vector<int> versions;   // every data version it reads
  int spoiledVersion;          // the version the spoiled fixtures are written in
  int cutVersion;              // the version of the rich block that is cut
  std::size_t rxSlots;         // the database the parse of a spoiled fixture sizes
  // The fixture block of a version with a spoil applied.
  std::function<std::vector<uint8_t>(int version, const Spoil& spoil)> block;
  std::function<Parsed(const std::vector<uint8_t>& block, int version, std::size_t rxSlots)> parse;
};

template <class In>
std::function<std::vector<uint8_t>(int, const Spoil&)> Blocks(std::vector<uint8_t> (*write)(const In&), bool tw500 = false) {
  return [=](int version, const Spoil& spoil) {
    In in{.version = version};
    if constexpr (std::is_same_v<In, R440mbiiInput>) {
      in.tw500 = tw500;
      spoil.r440(in);
    } else {
      spoil.px(in);
    }
    return write(in);
  };
}

enum ModelId : unsigned {
  kPxTw5 = 1u << 0,
  kPxtw5x = 1u << 1,
  kR150hb = 1u << 2,
  kR620hbii = 1u << 3,
  kR620hb = 1u << 4,
  kR440mbii = 1u << 5,
  kTw500 = 1u << 6,
};
constexpr unsigned kFourthGroup = kR150hb | kR620hbii;
// The models the spoil tables run over (the two oldest readers have tables of their own).
constexpr unsigned kSpoiled = kPxtw5x | kFourthGroup | kR440mbii;

const std::vector<std::pair<ModelId, Model>>& Models() {
  static const std::vector<std::pair<ModelId, Model>> models = {
      {kPxTw5,
       {"PX-TW5", Range(1231, 1243), 1243, 1243, 1000, Blocks<Pxtw5xInput>(SiblingFixture::PxTw5Block),
        [](const std::vector<uint8_t>& b, int v, std::size_t rx) {
          return ParseWith(b, v, rx, Mod_PX_TW5_Load_File::AllocateRxContacts, Mod_PX_TW5_Load_File::Get_FileData_Ver);
        }}},
      {kPxtw5x,
       {"PXTW5X", Range(1231, 1274), 1274, 1274, 1000, Blocks<Pxtw5xInput>(SiblingFixture::Pxtw5xBlock),
        [](const std::vector<uint8_t>& b, int v, std::size_t rx) { return Pxtw5xTest::ParseBlock(b, v, rx); }}},
      {kR150hb,
       {"R150HB", Range(1231, 1280), 1295, 1297, 1000, Blocks<Pxtw5xInput>(SiblingFixture::R150hbBlock),
        [](const std::vector<uint8_t>& b, int v, std::size_t rx) {
          return FourthGroupTest::ParseBlock<FourthGroupTest::R150>(b, v, rx);
        }}},
      {kR620hbii,
       {"R620HBII", Range(1231, 1297), 1295, 1297, 1000, Blocks<Pxtw5xInput>(SiblingFixture::R620hbiiBlock),
        [](const std::vector<uint8_t>& b, int v, std::size_t rx) {
          return FourthGroupTest::ParseBlock<FourthGroupTest::R620>(b, v, rx);
        }}},
      {kR620hb,
       {"R620HB", Range(1231, 1295), 1295, 1295, 1000, Blocks<Pxtw5xInput>(SiblingFixture::R620hbBlock),
        [](const std::vector<uint8_t>& b, int v, std::size_t rx) {
          return ParseWith(b, v, rx, Mod_R620HB_Load_File::AllocateRxContacts, Mod_R620HB_Load_File::Get_FileData_Ver);
        }}},
      {kR440mbii,
       {"R440MB2", R440mbiiTest::Versions(false), 1035, 1035, 1000, Blocks<R440mbiiInput>(SiblingFixture::R440mbiiBlock),
        [](const std::vector<uint8_t>& b, int v, std::size_t rx) { return R440mbiiTest::ParseBlock(b, v, false, rx); }}},
      // The TW500's own bound of the database is its array's (300,000 in a load): its fixtures
      // size a database of 500.
      {kTw500,
       {"TW500", R440mbiiTest::Versions(true), 1028, 1028, 500, Blocks<R440mbiiInput>(SiblingFixture::R440mbiiBlock, true),
        [](const std::vector<uint8_t>& b, int v, std::size_t rx) { return R440mbiiTest::ParseBlock(b, v, true, rx); }}},
  };
  return models;
}

void ExpectRefused(const Parsed& p) {
  EXPECT_FALSE(p.ok);
  EXPECT_THAT(p.messages, TestSupport::OnlyDataError());
}

// One row of a spoil table: the models it holds for and the spoil.
struct Refusal {
  const char* what;
  unsigned models;
  Spoil spoil;
};

// Each row over each of its models: the fixture itself is sound, and spoiled it is refused.
void ExpectEachRefused(const std::vector<Refusal>& rows) {
  for (const auto& [id, m] : Models())
    for (const Refusal& r : rows) {
      if (!(r.models & id)) continue;
      SCOPED_TRACE(std::string(m.name) + ": " + r.what);
      const Parsed sound = m.parse(m.block(m.spoiledVersion, Spoil([](auto&) {})), m.spoiledVersion, m.rxSlots);
      ASSERT_TRUE(sound.ok);
      ExpectRefused(m.parse(m.block(m.spoiledVersion, r.spoil), m.spoiledVersion, m.rxSlots));
    }
}

Spoil EntryAt(const char* list, int64_t index) {
  return [=](auto& in) { in.lists[list].entries.push_back(Entry{.index = index}); };
}

Spoil Members(const char* list, int count) {
  return [=](auto& in) {
    Entry e{.index = 0};
    e.members.assign(static_cast<std::size_t>(count), 0);
    e.memberZones.assign(static_cast<std::size_t>(count), 0);
    in.lists[list].entries.push_back(e);
  };
}

Spoil Value(const char* key, int64_t v) {
  return [=](auto& in) { in.values[key] = v; };
}

TEST(SiblingRefusals, EveryVersionReadsItsBlockToTheEndAndNotAByteMoreOrLess) {
  for (const auto& [id, m] : Models())
    for (int v : m.versions) {
      SCOPED_TRACE(std::string(m.name) + " " + std::to_string(v));
      const std::vector<uint8_t> block = m.block(v, Spoil([](auto&) {}));
      const Parsed p = m.parse(block, v, 1000);
      EXPECT_TRUE(p.ok);
      EXPECT_TRUE(p.messages.empty());
      EXPECT_EQ(p.pos, static_cast<int32_t>(block.size()));

      std::vector<uint8_t> longer = block;
      longer.push_back(0);
      ExpectRefused(m.parse(longer, v, 1000));
      ExpectRefused(m.parse(std::vector<uint8_t>(block.begin(), block.end() - 1), v, 1000));
    }
}

TEST(SiblingRefusals, ABlockCutAnywhereIsRefused) {
  // A rich block, the closing tables included, cut every 53 bytes and in its last 64.
  const Spoil rich = [](auto& in) {
    in.lists["Channel"].entries.push_back(Entry{.index = 1, .fields = {{"Name", std::string("ch")}}});
    in.lists["Zones"].entries.push_back(Entry{.index = 1, .members = {1, 2}});
    in.rxContacts.contacts = {{.id = 3, .name = "three"}};
    in.friends = {2};
  };
  for (const auto& [id, m] : Models()) {
    SCOPED_TRACE(m.name);
    const std::vector<uint8_t> block = m.block(m.cutVersion, rich);
    ASSERT_TRUE(m.parse(block, m.cutVersion, 1000).ok);
    std::vector<std::size_t> cuts;
    for (std::size_t n = 0; n < block.size(); n += 53) cuts.push_back(n);
    for (std::size_t k = 1; k <= 64; ++k) cuts.push_back(block.size() - k);
    for (std::size_t n : cuts) {
      SCOPED_TRACE(n);
      ExpectRefused(m.parse(std::vector<uint8_t>(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n)), m.cutVersion, 10));
    }
  }
}

// The records a parse filled, as the last-slot table checks them: the last channel, roaming
// zone and database contact (a friend), and what only some models have.
template <class D>
void ExpectLastSlotsRead(const D& d, const std::vector<Sibling::SiblingContact>& rx) {
  EXPECT_EQ(d.Channel[4001].Valid, 1);
  EXPECT_EQ(d.RomaZones[63].Valid, 1);
  EXPECT_EQ(rx[999].Valid, 1);
  EXPECT_EQ(rx[999].MyFriend, 1);
}

// The counterpart of the refusals: the highest index of each list reads.
TEST(SiblingRefusals, TheLastSlotOfEveryListIsTaken) {
  using Slots = std::vector<std::pair<const char*, int64_t>>;
  const Slots every = {{"5Tone.InfoCode", 16}, {"5Tone.Info", 100}, {"DTMF.EncInfo", 15}, {"2Tone.Inf", 24},
                       {"OneKey.S_Content", 31}, {"Channel", 4001}, {"Person", 249}, {"Zones", 249},
                       {"Scans", 249}, {"CBs", 127}, {"PreSMSs", 99}, {"FMDadas", 100}, {"GCall_List", 249},
                       {"EMG_Codes", 31}, {"AutoRepFreqs", 249}, {"Tone2_Decodes", 15}, {"Wander_CHs", 249},
                       {"RomaZones", 63}};
  struct Row {
    unsigned models;
    Slots own;                           // the lists whose last slot only these models hold
    std::function<void(ModelId)> read;   // what the parse filled
  };
  const Row rows[] = {
      {kPxtw5x, {{"OneKey.OneKeys", 17}},
       [](ModelId) { ExpectLastSlotsRead(Pxtw5xTest::D(), Mod_PXTW5X_Load_File::RX_Contacts()); }},
      {kR150hb, {{"OneKey.OneKeys", 17}, {"Contacts", 9999}},
       [](ModelId) {
         ExpectLastSlotsRead(FourthGroupTest::R150::D(), FourthGroupTest::R150::Rx());
         EXPECT_EQ(FourthGroupTest::R150::D().Contacts[9999].Valid, 1);
       }},
      {kR620hbii, {{"OneKey.OneKeys", 17}, {"Contacts", 9999}},
       [](ModelId) {
         ExpectLastSlotsRead(FourthGroupTest::R620::D(), FourthGroupTest::R620::Rx());
         EXPECT_EQ(FourthGroupTest::R620::D().Contacts[9999].Valid, 1);
       }},
      {kR440mbii | kTw500, {{"OneKey.OneKeys", 23}, {"Contacts", 9999}, {"AMs", 100}},
       [](ModelId id) {
         const bool tw = id == kTw500;
         ExpectLastSlotsRead(R440mbiiTest::Group(tw), R440mbiiTest::Rx(tw));
         EXPECT_EQ(R440mbiiTest::Group(tw).Contacts[9999].Valid, 1);
         EXPECT_EQ(R440mbiiTest::Group(tw).AMs[100].Valid, tw ? 0 : 1);   // the TW500 has no air-band list
       }},
  };
  for (const auto& [id, m] : Models())
    for (const Row& row : rows) {
      if (!(row.models & id)) continue;
      SCOPED_TRACE(m.name);
      const Spoil last = [&](auto& in) {
        for (const Slots* slots : {&every, &row.own})
          for (const auto& [list, index] : *slots) in.lists[list].entries.push_back(Entry{.index = index});
        in.rxContacts.contacts.push_back({.id = 1000});
        in.friends = {999};
      };
      const Parsed p = m.parse(m.block(m.spoiledVersion, last), m.spoiledVersion, 1000);
      ASSERT_TRUE(p.ok);
      row.read(id);
    }
}

TEST(SiblingRefusals, AnEntryBeyondItsList) {
  ExpectEachRefused({
      {"info code 0", kSpoiled, EntryAt("5Tone.InfoCode", 0)},
      {"info code 17", kSpoiled, EntryAt("5Tone.InfoCode", 17)},
      {"info 0", kPxtw5x | kR440mbii, EntryAt("5Tone.Info", 0)},
      {"info 101", kSpoiled, EntryAt("5Tone.Info", 101)},
      {"DTMF code 16", kSpoiled, EntryAt("DTMF.EncInfo", 16)},
      {"2-tone 0", kPxtw5x | kR440mbii, EntryAt("2Tone.Inf", 0)},
      {"2-tone 25", kSpoiled, EntryAt("2Tone.Inf", 25)},
      {"status 32", kSpoiled, EntryAt("OneKey.S_Content", 32)},
      {"key 18", kPxtw5x | kFourthGroup, EntryAt("OneKey.OneKeys", 18)},
      {"key 24", kR440mbii, EntryAt("OneKey.OneKeys", 24)},
      {"channel 4002", kSpoiled, EntryAt("Channel", 4002)},
      {"channel index top bit", kSpoiled, EntryAt("Channel", 0x8000)},
      {"radio ID 250", kSpoiled, EntryAt("Person", 250)},
      {"zone 250", kSpoiled, EntryAt("Zones", 250)},
      {"scan list 250", kSpoiled, EntryAt("Scans", 250)},
      {"address book 128", kSpoiled, EntryAt("CBs", 128)},
      {"message 100", kSpoiled, EntryAt("PreSMSs", 100)},
      {"FM channel 101", kSpoiled, EntryAt("FMDadas", 101)},
      {"group list 250", kSpoiled, EntryAt("GCall_List", 250)},
      {"encryption code 32", kSpoiled, EntryAt("EMG_Codes", 32)},
      {"offset 250", kSpoiled, EntryAt("AutoRepFreqs", 250)},
      {"2-tone decode 16", kSpoiled, EntryAt("Tone2_Decodes", 16)},
      {"roaming channel 250", kSpoiled, EntryAt("Wander_CHs", 250)},
      {"roaming zone 64", kSpoiled, EntryAt("RomaZones", 64)},
      {"air-band 101", kR440mbii, EntryAt("AMs", 101)},
  });
}

TEST(SiblingRefusals, MoreThanAListHolds) {
  ExpectEachRefused({
      {"zone members 251", kSpoiled, Members("Zones", 251)},
      {"scan members 51", kSpoiled, Members("Scans", 51)},
      {"group members 65", kSpoiled, Members("GCall_List", 65)},
      {"roaming zone members 65", kSpoiled, Members("RomaZones", 65)},
      {"air-band names beyond the list", kR440mbii,
       [](auto& in) {
         for (int i = 0; i < 102; ++i) in.lists["AMs"].entries.push_back(Entry{.index = 0});
       }},
  });
}

TEST(SiblingRefusals, AValueWithItsTopBitSet) {
  ExpectEachRefused({
      {"band top bit", kSpoiled, Value("Band", 0x8000)},
      {"DCS top bit", kPxtw5x | kR440mbii,
       [](auto& in) {
         in.lists["Channel"].entries.push_back(Entry{.index = 0, .fields = {{"Enc_DCS", int64_t{0x8123}}}});
       }},
      {"quick call top bit", kFourthGroup,
       [](auto& in) {
         in.values["OneKey.Q_Call0.Kind"] = int64_t{1};
         in.values["OneKey.Q_Call0.Call_ID"] = int64_t{0xFFFF};
       }},
      {"quick call top bit", kR440mbii,
       [](auto& in) {
         in.values["OneKey.Q_Call0.Kind"] = int64_t{1};
         in.values["OneKey.Q_Call0.Call_ID"] = int64_t{0x8000};
       }},
      {"alarm channel top bit", kR440mbii, Value("Alert.AnaChan", 0xFFFF)},
      {"APRS DCS top bit", kR440mbii, Value("APRS.AprsDcs", 0x8001)},
  });
}

// The packed contact list is read when the header's form flag says so; each reader names the
// flag its own way.
Spoil Packed(const char* flag, uint32_t id) {
  return [=](auto& in) {
    in.values[flag] = int64_t{1};
    in.contacts.contacts.push_back({.id = id});
  };
}

TEST(SiblingRefusals, AContactBeyondItsList) {
  ExpectEachRefused({
      {"listed contact 10000", kPxtw5x,
       [](auto& in) {
         in.values["ContactPackFlag"] = int64_t{0};
         in.lists["Contacts"].entries.push_back(Entry{.index = 10000});
       }},
      {"listed contact 10000", kFourthGroup | kR440mbii, EntryAt("Contacts", 10000)},
      {"packed contact 0", kPxtw5x, Packed("ContactPackFlag", 0)},
      {"packed contact 10001", kPxtw5x, Packed("ContactPackFlag", 10001)},
      {"packed contact 0", kFourthGroup, Packed("ContactPackKind", 0)},
      {"packed contact 10001", kFourthGroup, Packed("ContactPackKind", 10001)},
      {"packed contact 0", kR440mbii, Packed("ContactCompressionFlag", 0)},
      {"packed contact 10001", kR440mbii, Packed("ContactCompressionFlag", 10001)},
      {"database contact 0", kFourthGroup | kR440mbii, [](auto& in) { in.rxContacts.contacts.push_back({.id = 0}); }},
      {"database contact one past", kSpoiled, [](auto& in) { in.rxContacts.contacts.push_back({.id = 1001}); }},
      {"friend one past", kSpoiled, [](auto& in) { in.friends = {0, 1000}; }},
      {"database contact one past", kTw500, [](auto& in) { in.rxContacts.contacts = {{.id = 501}}; }},
      {"friend one past", kTw500, [](auto& in) { in.friends = {500}; }},
  });
}

TEST(SiblingRefusals, ABlockBeyondTheData) {
  ExpectEachRefused({
      {"database block beyond the data", kSpoiled, [](auto& in) { in.rxContacts.size = 1 << 23; }},
      {"database block with the top bit of its four-byte size", kFourthGroup,
       [](auto& in) { in.rxContacts.size = 0x80000001LL; }},
      {"database block one past the data", kR440mbii,
       [](auto& in) { in.rxContacts.size = static_cast<int64_t>(Block(in).size()); }},
      {"database block below 0", kR440mbii, [](auto& in) { in.rxContacts.size = 0xFFFFFFFF; }},
      {"contact block beyond the data", kR440mbii,
       [](auto& in) {
         in.values["ContactCompressionFlag"] = int64_t{1};
         in.contacts.size = 0xFFFFFF;
       }},
  });
}

}  // namespace
