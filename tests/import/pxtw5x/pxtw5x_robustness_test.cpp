// The parse as a whole: it starts from the start-up state every time (parsing A then B equals
// parsing B alone), and no mutant of a sound block crashes it, reads outside its bytes or
// touches anything but the group's records.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "file/change_test.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "model/prefile.h"
#include "support/data_error.h"
#include "import/pxtw5x/pxtw5x_fixture.h"
#include "import/sibling_mutants.h"

namespace {

using namespace Pxtw5xTest;
using Mod_PXTW5X_Load_File::PXTW5XData;
using SiblingFixture::Entry;
using SiblingFixture::Pxtw5xInput;

bool SameRecords(const PXTW5XData& a, const PXTW5XData& b) {
  return std::memcmp(static_cast<const void*>(&a), static_cast<const void*>(&b), sizeof(PXTW5XData)) == 0;
}

// A file that fills the fields read only under a condition: start and end codes with their
// tones, DTMF codes with digits, quick calls with their IDs.
Pxtw5xInput Rich(int v) {
  Pxtw5xInput in{.version = v};
  in.values = {{"5Tone.InfoStart.ToneCount", int64_t{3}}, {"5Tone.InfoStart.Tones", std::string("123")},
               {"5Tone.InfoEnd.ToneCount", int64_t{2}},   {"5Tone.InfoEnd.ToneLong", int64_t{9}},
               {"DTMF.Kill.Length", int64_t{4}},          {"DTMF.Kill.Code", std::string("1234")},
               {"DTMF.EncStart.Length", int64_t{1}},      {"DTMF.EncStart.Code", std::string("9")},
               {"OneKey.Q_Call2.Kind", int64_t{1}},       {"OneKey.Q_Call2.Call_ID", int64_t{777}},
               {"Option.SQL1", int64_t{5}},               {"ZoneBars3.Mode", int64_t{2}}};
  in.lists["Channel"].entries.push_back(Entry{.index = 10, .fields = {{"RX_Fre", 145.0}}});
  in.rxContacts.contacts = {{.id = 5, .name = "five"}};
  in.friends = {4};
  return in;
}

TEST(Pxtw5xRobustness, ParsingAThenBEqualsParsingBAlone) {
  // B leaves the conditional fields unread (counts 0, kinds 0) and carries no fences.
  const Pxtw5xInput b{.version = 1260};
  ASSERT_TRUE(Parse(b).ok);
  const auto alone = std::make_unique<PXTW5XData>(D());
  const auto rxAlone = Mod_PXTW5X_Load_File::RX_Contacts();

  ASSERT_TRUE(Parse(Rich(1274)).ok);
  EXPECT_EQ(D().DTMF.Kill.Length, 4);   // A did fill them
  ASSERT_TRUE(Parse(b).ok);
  EXPECT_TRUE(SameRecords(D(), *alone));
  EXPECT_EQ(Clean(D().DTMF.Kill.Code), "");      // not another file's kill code
  EXPECT_EQ(D().OneKeySet.Q_Call[2].Call_ID, 0);
  EXPECT_EQ(Clean(D().Tone5Set.InfoStart.Tones), "");
  EXPECT_EQ(D().ZoneBars[3].Mode, 0);
  ASSERT_EQ(Mod_PXTW5X_Load_File::RX_Contacts().size(), rxAlone.size());
  EXPECT_EQ(std::memcmp(Mod_PXTW5X_Load_File::RX_Contacts().data(), rxAlone.data(),
                        rxAlone.size() * sizeof(Sibling::SiblingContact)),
            0);
}

TEST(Pxtw5xRobustness, SeededMutantsGiveTrueOrTheMessageAndTouchOnlyTheGroup) {
  std::vector<SiblingMutants::Sound> sounds;
  for (int v : {1231, 1245, 1253, 1274}) {
    Pxtw5xInput in = Rich(v);
    in.lists["Zones"].entries.push_back(Entry{.index = 1, .members = {1, 2, 3}});
    in.lists["CBs"].entries.push_back(Entry{.index = 2, .fields = {{"CallID", std::string("123")}}});
    in.contacts.contacts = {{.id = 2, .name = "x"}};
    sounds.push_back({std::to_string(v), SiblingFixture::Pxtw5xBlock(in), [v](const std::vector<uint8_t>& block) { return ParseBlock(block, v, 200); }});
  }
  SiblingMutants::ExpectReadOrRefused(sounds, {.seed = 20261212, .mutantsPerBlock = 500});
}

}  // namespace
