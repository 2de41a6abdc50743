// The parses as a whole: each starts from the start-up state (parsing A then B equals parsing
// B alone), and no mutant of a sound block crashes them, reads outside its bytes or touches
// anything but the group's records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "file/change_test.h"
#include "import/r440mbii/r440mbii_fixture.h"
#include "import/sibling_mutants.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "model/prefile.h"
#include "support/data_error.h"

namespace {

using namespace R440mbiiTest;
using SiblingFixture::Entry;
using SiblingFixture::R440mbiiInput;

// Compares raw bytes, padding included, so a leftover value in any member shows without a list of
// fields to maintain. Doubles are compared by bit pattern as well: 0.0 and -0.0 would count as
// different.
bool SameRecords(const R440MBIIData& a, const R440MBIIData& b) {
  return std::memcmp(static_cast<const void*>(&a), static_cast<const void*>(&b), sizeof(R440MBIIData)) == 0;
}

// A file that fills the fields read only under a condition, and some of every kind of section.
R440mbiiInput Rich(int v, bool tw) {
  R440mbiiInput in{.version = v, .tw500 = tw};
  // The counts, lengths and kinds are nonzero because each decides whether the value beside it
  // enters the block at all. With ToneCount 0 or Kind 0 the tones or the Call_ID would be left
  // out, and nothing could linger into the next parse.
  in.values = {{"5Tone.InfoStart.ToneCount", int64_t{3}}, {"5Tone.InfoStart.Tones", std::string("123")},
               {"5Tone.InfoEnd.ToneCount", int64_t{2}},   {"5Tone.InfoEnd.ToneLong", int64_t{9}},
               {"DTMF.Kill.Length", int64_t{4}},          {"DTMF.Kill.Code", std::string("1234")},
               {"DTMF.EncStart.Length", int64_t{1}},      {"DTMF.EncStart.Code", std::string("9")},
               {"OneKey.Q_Call2.Kind", int64_t{1}},     {"OneKey.Q_Call2.Call_ID", int64_t{777}},
               {"Option.SQL1", int64_t{5}},               {"Option.OptEx_Late6", int64_t{6}},
               {"ContactCompressionFlag", int64_t{1}},    {"APRS.AprsExt3", int64_t{-5}}};
  in.lists["Channel"].entries.push_back(Entry{.index = 10, .fields = {{"RX_Fre", 145.0}, {"Name", std::string("ch")}}});
  in.lists["Zones"].entries.push_back(Entry{.index = 1, .members = {1, 2, 3}});
  in.lists["CBs"].entries.push_back(Entry{.index = 2, .fields = {{"CallID", std::string("123")}}});
  in.lists["RomaZones"].entries.push_back(Entry{.index = 3, .fields = {{"Name", std::string("roam")}}, .members = {4}});
  in.lists["AMs"].entries.push_back(Entry{.index = 4, .fields = {{"RxFre", 120.0}, {"Name", std::string("am")}}});
  in.values["EMG_Code32s3.EMG_Key"] = std::string("KEY");
  in.contacts.contacts = {{.id = 2, .name = "x"}};
  // ID 7 is filed last and lands in slot 6, the last index expected of the second variant below.
  // The friend mark 4 is a slot, not an ID: it marks the contact with ID 5.
  in.rxContacts.contacts = {{.id = 5, .name = "five"}, {.id = 7, .city = "seven"}};
  in.friends = {4};
  return in;
}

TEST(R440mbiiRobustness, ParsingAThenBEqualsParsingBAlone) {
  for (bool tw : {false, true}) {
    SCOPED_TRACE(tw);
    // B leaves the conditional fields unread (counts 0, kinds 0) and stores no contact.
    const R440mbiiInput b{.version = tw ? 1010 : 1020, .tw500 = tw};
    ASSERT_TRUE(Parse(b).ok);
    // Group and Rx return references to storage that the next parse overwrites, so B's result must
    // be copied before A is read. Without the copies the final comparison would set the records
    // against themselves.
    const auto alone = std::make_unique<R440MBIIData>(Group(tw));
    const std::vector<SiblingContact> rxAlone = Rx(tw);

    ASSERT_TRUE(Parse(Rich(tw ? 1028 : 1035, tw)).ok);
    EXPECT_EQ(Group(tw).DTMF.Kill.Length, 4);   // A did fill them
    EXPECT_EQ(Group(tw).RxContactLastIndex, tw ? 0 : 6);
    ASSERT_TRUE(Parse(b).ok);
    EXPECT_TRUE(SameRecords(Group(tw), *alone));
    EXPECT_EQ(Clean(Group(tw).DTMF.Kill.Code), "");   // not another file's kill code
    EXPECT_EQ(Group(tw).OneKeySet.Q_Call[2].Call_ID, 0);
    EXPECT_EQ(Clean(Group(tw).Tone5Set.InfoStart.Tones), "");
    EXPECT_EQ(Clean(Group(tw).RomaZones[3].Name), "");
    EXPECT_EQ(Group(tw).RxContactLastIndex, 0);
    // The sizes must agree before the byte comparison, which reads rxAlone.size() entries from
    // both arrays.
    ASSERT_EQ(Rx(tw).size(), rxAlone.size());
    EXPECT_EQ(std::memcmp(Rx(tw).data(), rxAlone.data(), rxAlone.size() * sizeof(SiblingContact)), 0);
  }
}

TEST(R440mbiiRobustness, TheTwoGroupsKeepRecordsOfTheirOwn) {
  ASSERT_TRUE(Parse(Rich(1035, false)).ok);
  // The filled record is copied first, then a nearly empty TW500 block is parsed. If both readers
  // wrote to one record, the channel, zone and contact from Rich would be reset and the comparison
  // would fail.
  const auto second = std::make_unique<R440MBIIData>(Group(false));
  ASSERT_TRUE(Parse(R440mbiiInput{.version = 1028, .tw500 = true}).ok);
  EXPECT_TRUE(SameRecords(Group(false), *second));
}

TEST(R440mbiiRobustness, SeededMutantsGiveTrueOrTheMessageAndTouchOnlyTheGroup) {
  struct Fixture {
    bool tw;
    int v;
  };
  std::vector<SiblingMutants::Sound> sounds;
  for (const Fixture& f : {Fixture{false, 1000}, Fixture{false, 1030}, Fixture{false, 1035}, Fixture{true, 1013},
                           Fixture{true, 1028}}) {
    // The lambda captures f by value because it runs after the loop, when the braced list that f
    // refers to is gone. Capturing the version and group also keeps each block with the reader it
    // was built for.
    sounds.push_back({(f.tw ? "TW500 " : "R440MB2 ") + std::to_string(f.v), SiblingFixture::R440mbiiBlock(Rich(f.v, f.tw)),
                      [f](const std::vector<uint8_t>& block) { return ParseBlock(block, f.v, f.tw, 200); }});
  }
  // A fixed seed lets a failing mutant be produced again on the next run.
  SiblingMutants::ExpectReadOrRefused(sounds, {.seed = 20261212, .mutantsPerBlock = 150, .nearStart = true});
}

}  // namespace
