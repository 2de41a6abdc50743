// The digital contacts of the R150HB and R620HBII streams (packed blocks, their size widths,
// friend marks) and the parse as a whole: it starts from the start-up state every time, and no
// mutant of a sound block crashes it, reads outside its bytes or touches anything but the
// group's records.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "file/change_test.h"
#include "import/r150hb/r150hb_fixture.h"
#include "import/sibling_mutants.h"
#include "model/codeplug.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "model/prefile.h"
#include "support/data_error.h"

namespace {

using namespace FourthGroupTest;
using SiblingFixture::Entry;

Pxtw5xInput In(int v) { return Pxtw5xInput{.version = v, .values = {}, .lists = {}}; }

// The worked example: code 1, number 2, call type 1, ring 3 and six empty texts, 12 bytes.
const std::vector<uint8_t> kExample = {0x01, 0x00, 0x00, 0x02, 0x00, 0xD0, 0, 0, 0, 0, 0, 0};

template <class G>
void PackedBlocks(int wideFrom) {
  struct Case {
    const char* what;
    int spare;
    bool stored;
  };
  // A contact must end before the block's last byte: alone in a block of 13 it is stored, in a
  // block of 12 (ending exactly at its end) it is not.
  for (const Case& c : {Case{"one spare byte", 1, true}, Case{"no spare byte", 0, false}}) {
    SCOPED_TRACE(c.what);
    Pxtw5xInput in = In(1280);
    in.rxContacts.raw = kExample;
    in.rxContacts.spare = c.spare;
    const Parsed p = Parse<G>(in);
    ASSERT_TRUE(p.ok);
    const auto& e = G::Rx()[1];
    EXPECT_EQ(e.Valid, c.stored ? 1 : 0);
    EXPECT_EQ(e.ID, 2);
    EXPECT_EQ(e.Code, c.stored ? 1 : 2);
    EXPECT_EQ(e.Call_Type, c.stored ? 1 : 0);
    EXPECT_EQ(e.Ring, c.stored ? 3 : 0);
    EXPECT_EQ(Clean(e.Name), "");
    EXPECT_EQ(Clean(e.Remarks), "");
  }
  // The size of the database block: three bytes, four from the group's version.
  for (int v : {wideFrom - 1, wideFrom}) {
    SCOPED_TRACE(v);
    Pxtw5xInput in = In(v);
    in.rxContacts.contacts = {{.code = 0xFFFFFF, .id = 1000, .callType = 3, .ring = 2, .name = std::string(20, 'n'),
                               .city = "City", .callSign = "CS", .prov = "Prov", .country = "Land", .remarks = "Rem"},
                              {.code = 5, .id = 1}};
    in.friends = {999, 0};
    const std::vector<uint8_t> block = G::Block(in);
    ASSERT_TRUE(ParseBlock<G>(block, v).ok);
    const auto& rx = G::Rx();
    EXPECT_EQ(rx[999].Valid, 1);
    EXPECT_EQ(rx[999].Code, 0xFFFFFF);
    EXPECT_EQ(rx[999].Call_Type, 3);
    EXPECT_EQ(rx[999].Ring, 2);
    EXPECT_EQ(Clean(rx[999].Name), std::string(16, 'n'));   // cut to its field
    EXPECT_EQ(Clean(rx[999].City), "City");
    EXPECT_EQ(Clean(rx[999].CallSign), "CS");
    EXPECT_EQ(Clean(rx[999].Prov), "Prov");
    EXPECT_EQ(Clean(rx[999].Country), "Land");
    EXPECT_EQ(Clean(rx[999].Remarks), "Rem");
    EXPECT_EQ(rx[999].MyFriend, 1);
    EXPECT_EQ(rx[0].Code, 5);
    EXPECT_EQ(rx[0].MyFriend, 1);
    // Entries the block does not fill: numbered, their code their number, free, no friend.
    EXPECT_EQ(rx[500].ID, 501);
    EXPECT_EQ(rx[500].Code, 501);
    EXPECT_EQ(rx[500].Valid, 0);
    EXPECT_EQ(rx[500].MyFriend, 0);
  }
  // A contact that runs past its block is dropped, and the reading goes on after the block.
  Pxtw5xInput in = In(1280);
  std::vector<uint8_t> cut = SiblingFixture::PackContact({.code = 7, .id = 3, .name = "LONGNAME"});
  cut.resize(9);
  in.rxContacts.contacts = {{.code = 6, .id = 2}};
  in.rxContacts.raw = cut;
  in.rxContacts.spare = 0;
  in.lists["PreSMSs"].entries.push_back(Entry{.index = 5, .fields = {{"Context", std::string("after")}}});
  ASSERT_TRUE(Parse<G>(in).ok);
  EXPECT_EQ(G::Rx()[1].Code, 6);
  EXPECT_EQ(G::Rx()[2].Valid, 0);
  EXPECT_EQ(Clean(G::D().PreSMSs[5].Context), "after");
}

TEST(R150hbStream, PackedBlocksAndTheDatabaseSizeWidth) { PackedBlocks<R150>(1279); }
TEST(R620hbiiStream, PackedBlocksAndTheDatabaseSizeWidth) { PackedBlocks<R620>(1287); }

template <class G>
bool SameRecords(const typename G::Data& a, const typename G::Data& b) {
  return std::memcmp(static_cast<const void*>(&a), static_cast<const void*>(&b), sizeof a) == 0;
}

// A file that fills the fields read only under a condition or kept when unlisted.
Pxtw5xInput Rich(int v) {
  Pxtw5xInput in = In(v);
  in.values = {{"5Tone.InfoStart.ToneCount", int64_t{3}}, {"5Tone.InfoStart.Tones", std::string("123")},
               {"DTMF.Kill.Length", int64_t{4}},          {"DTMF.Kill.Code", std::string("1234")},
               {"OneKey.Q_Call2.Kind", int64_t{1}},       {"OneKey.Q_Call2.Call_ID", int64_t{777}},
               {"Opt_ToneTip.TipExt1297A[0].Freq", int64_t{900}}, {"ExtList1291[20].Value", int64_t{5}}};
  in.lists["5Tone.Info"].entries.push_back(Entry{.index = 4, .fields = {{"ToneShow", std::string("show")}}});
  in.lists["5Tone.InfoCode"].entries.push_back(Entry{.index = 4, .fields = {{"ToneShow", std::string("code")}}});
  in.lists["Channel"].entries.push_back(Entry{.index = 10, .fields = {{"RX_Fre", 145.0}}});
  in.lists["Zones"].entries.push_back(Entry{.index = 1, .fields = {{"ZoneExt1291", int64_t{1}}}, .members = {1, 2}});
  in.rxContacts.contacts = {{.id = 5, .name = "five"}};
  in.friends = {4};
  return in;
}

template <class G>
void AThenB() {
  // B leaves the conditional fields unread (counts 0, kinds 0) and lists nothing.
  const Pxtw5xInput b = In(1260);
  ASSERT_TRUE(Parse<G>(b).ok);
  const auto alone = std::make_unique<typename G::Data>(G::D());
  const auto rxAlone = G::Rx();

  ASSERT_TRUE(Parse<G>(Rich(1297)).ok);
  EXPECT_EQ(G::D().DTMF.Kill.Length, 4);   // A did fill them
  EXPECT_EQ(Clean(G::D().Tone5.Info[3].ToneShow), "show");
  ASSERT_TRUE(Parse<G>(b).ok);
  EXPECT_TRUE(SameRecords<G>(G::D(), *alone));
  EXPECT_EQ(Clean(G::D().DTMF.Kill.Code), "");   // not another file's kill code
  EXPECT_EQ(G::D().OneKey.Q_Call[2].Call_ID, 0);
  EXPECT_EQ(Clean(G::D().Tone5.InfoStart.Tones), "");
  EXPECT_EQ(Clean(G::D().Tone5.Info[3].ToneShow), "");   // an unlisted entry's text
  EXPECT_EQ(G::D().ExtList1291[20].Value, 0);
  ASSERT_EQ(G::Rx().size(), rxAlone.size());
  EXPECT_EQ(std::memcmp(G::Rx().data(), rxAlone.data(), rxAlone.size() * sizeof(Sibling::SiblingContact)), 0);
}

TEST(R150hbRobustness, ParsingAThenBEqualsParsingBAlone) { AThenB<R150>(); }
TEST(R620hbiiRobustness, ParsingAThenBEqualsParsingBAlone) {
  AThenB<R620>();
  // The prompt tone lists of V1297 do not survive into an older file either.
  ASSERT_TRUE(Parse<R620>(Rich(1297)).ok);
  EXPECT_EQ(R620::D().Opt_ToneTip.TipExt1297A[0].Freq, 900);
  ASSERT_TRUE(Parse<R620>(In(1296)).ok);
  EXPECT_EQ(R620::D().Opt_ToneTip.TipExt1297A[0].Freq, 0);
}

template <class G>
void Mutants(std::initializer_list<int> versions, uint32_t seed) {
  std::vector<SiblingMutants::Sound> sounds;
  for (int v : versions) {
    Pxtw5xInput in = Rich(v);
    in.values["Band"] = int64_t{17};
    in.lists["Scans"].entries.push_back(Entry{.index = 3, .members = {4, 5}, .memberZones = {1, 1}});
    in.lists["CBs"].entries.push_back(Entry{.index = 2, .fields = {{"CallID", std::string("123")}}});
    in.lists["GCall_List"].entries.push_back(Entry{.index = 2, .members = {7}});
    in.contacts.contacts = {{.id = 2, .name = "x"}};
    sounds.push_back({std::to_string(v), G::Block(in), [v](const std::vector<uint8_t>& block) { return ParseBlock<G>(block, v, 200); }});
  }
  SiblingMutants::ExpectReadOrRefused(sounds, {.seed = seed, .mutantsPerBlock = 300});
}

TEST(R150hbRobustness, SeededMutantsGiveTrueOrTheMessageAndTouchOnlyTheGroup) {
  Mutants<R150>({1231, 1245, 1253, 1280}, 20261212);
}
TEST(R620hbiiRobustness, SeededMutantsGiveTrueOrTheMessageAndTouchOnlyTheGroup) {
  Mutants<R620>({1240, 1287, 1292, 1297}, 20261213);
}

}  // namespace
