// The R620HB field stream: every data version's block read to its exact end, and the places
// where it differs from the PXTW5X stream on both sides of their gates.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "file/data_image.h"
#include "import/r620hb/r620hb_records.h"
#include "import/r620hb/r620hb_stream.h"
#include "support/data_error.h"
#include "support/scripted_ui.h"
#include "support/shown.h"
#include "support/sibling_fixture.h"
#include "import/sibling_mutants.h"
#include "import/sibling_parse.h"
#include "model/model_identity.h"

namespace {

using Mod_R620HB_Load_File::Data;
using Mod_R620HB_Load_File::Extra;
using SiblingFixture::Entry;
using SiblingFixture::Pxtw5xInput;

using SiblingParse::Parsed;

// Parses one block with room for 1000 received contacts. The records land in the reader's Data()
// and Extra(), which the tests inspect afterwards, so every parse replaces what the last one left
// there.
Parsed ParseBlock(const std::vector<uint8_t>& block, int version) {
  const Parsed p = SiblingParse::ParseWith(block, version, 1000, Mod_R620HB_Load_File::AllocateRxContacts,
                                           Mod_R620HB_Load_File::Get_FileData_Ver);
  // An accepted block must be used up to its last byte: a field read too wide, too narrow or under
  // the wrong gate shows here even if no test looks at its value. A refused parse may stop at any
  // position, so it is not checked.
  if (p.ok) { EXPECT_EQ(p.pos, static_cast<int32_t>(block.size())); }
  return p;
}

Parsed Parse(const Pxtw5xInput& in) { return ParseBlock(SiblingFixture::R620hbBlock(in), in.version); }

// A field behind the gate "v > after": the value written when open, 0 (or `absent`) closed.
struct Gate {
  // The prefix decides where the value is written: "Channel." fields go into the entry for channel
  // 9, everything else into the input's values under the full key.
  std::string key;   // "Channel.X" for channel 9's field, else the input's name
  // The last version without the field. Option.bkpic has 1275 here, so V1275 gives 0 and V1276
  // gives the written 39.
  int after;
  double value;
  // Called after each parse, because the records it looks at are refilled every time.
  std::function<double()> get;
};

// Wraps the expression in a lambda without captures, so it is evaluated when the getter is called
// and not when the table is built. The cast lets integer and frequency fields share one
// comparison.
#define GET(expr) [] { return static_cast<double>(expr); }

// No value appears twice, so two fields read in swapped order fail instead of matching by chance.
// 0x12345678 and 0x01020304 have four different bytes each and show a wrong byte order, and 70000
// does not fit into 16 bits. Input key and record member can carry different numbers:
// APRS.Ext1267A is read into AprsExt1268A. A new gate needs its row here with a value not yet
// used.
std::vector<Gate> Gates() {
  return {
      {"5Tone.Ext1282", 1282, 11, GET(Extra().Tone5Ext1282)},
      {"5Tone.Ext1293", 1293, 12, GET(Extra().Tone5Ext1293)},
      {"Channel.roam_forbid", 1257, 13, GET(Data().Channel[9].roam_forbid)},
      {"Channel.Ext1271", 1271, 14, GET(Data().Channel[9].set_tdma_item_en)},
      {"Channel.Ext1272", 1272, 15, GET(Data().Channel[9].NormalEmgCode)},
      {"Channel.mul_emg", 1274, 16, GET(Extra().Channels[9].mul_emg)},
      {"Channel.random_emg", 1274, 17, GET(Extra().Channels[9].random_emg)},
      {"Channel.Ext1277", 1277, 18, GET(Extra().Channels[9].Ext1277)},
      {"Channel.Ext1279", 1279, 19, GET(Extra().Channels[9].Ext1279)},
      {"Channel.Ext1281A", 1281, 20, GET(Extra().Channels[9].Ext1281A)},
      {"Channel.Ext1281B", 1281, 21, GET(Extra().Channels[9].Ext1281B)},
      {"Channel.Ext1287", 1287, 22, GET(Extra().Channels[9].Ext1287)},
      {"Channel.Ext1288", 1288, 23, GET(Extra().Channels[9].Ext1288)},
      {"Channel.Ext1290", 1290, 24, GET(Extra().Channels[9].Ext1290)},
      {"Channel.Ext1291", 1291, 25, GET(Extra().Channels[9].Ext1291)},
      {"Channel.Ext1292", 1292, 26, GET(Extra().Channels[9].Ext1292)},
      {"APRS.Ext1267A", 1267, 0x12345678, GET(Data().APRS.AprsExt1268A)},
      {"APRS.Ext1267B", 1267, 27, GET(Data().APRS.AprsExt1268B)},
      {"APRS.Ext1268A7", 1268, 0x01020304, GET(Data().APRS.AprsExt1269A[7])},
      {"APRS.Ext1268B0", 1268, 28, GET(Data().APRS.AprsExt1269B[0])},
      {"APRS.Ext1283", 1283, 29, GET(Data().APRS.AprsExt1284)},
      {"APRS.Ext1283A31", 1283, 30, GET(Data().APRS.AprsExt1284List[31].Value)},
      {"APRS.Ext1284A0", 1284, 31, GET(Data().APRS.AprsExt1284List[0].Value2)},
      {"APRS.Ext1285A", 1285, 32, GET(Data().APRS.AprsExt1286A)},
      {"APRS.Ext1285B", 1285, 70000, GET(Data().APRS.AprsExt1286B)},
      {"APRS.Ext1286I", 1286, 33, GET(Data().APRS.AprsExt1287[8])},
      {"APRS.Ext1287", 1287, 34, GET(Data().APRS.AprsExt1288)},
      {"APRS.Ext1289", 1289, 35, GET(Data().APRS.AprsExt1290)},
      {"APRS.Ext1292_7", 1292, 439.12345, GET(Data().APRS.AprsExt1293[7])},
      {"Option.Ext1266D", 1266, 145.5, GET(Data().Opt.Ext1266[3])},
      {"Option.Ext1269A", 1269, 36, GET(Extra().Opt.Ext1269A)},
      {"Option.Ext1272B", 1272, 37, GET(Extra().Opt.Ext1272B)},
      {"Option.Ext1273", 1273, 38, GET(Extra().Opt.Ext1273)},
      {"Option.bkpic", 1275, 39, GET(Extra().Opt.bkpic)},
      {"Option.Ext1276B", 1276, 40, GET(Extra().Opt.Ext1276B)},
      {"Option.Ext1278C", 1278, 41, GET(Extra().Opt.Ext1278C)},
      {"Option.Ext1280", 1280, 42, GET(Extra().Opt.Ext1280)},
      {"Option.Ext1290", 1290, 43, GET(Extra().Opt.Ext1290)},
      {"Option.Ext1287A", 1287, 44, GET(Extra().Opt.Ext1287[0])},
      {"Option.Ext1287D", 1287, 45, GET(Extra().Opt.Ext1287[3])},
      {"Option.SctTalkAliasForm", 1253, 46, GET(Data().Opt.SctTalkAliasForm)},
  };
}

// Every field is set in every version, including those whose gate is still closed. Below its gate
// a field must then read as 0, and the block must still come out at its exact end.
TEST(R620hbStream, EveryDifferenceOnBothSidesOfItsGate) {
  for (int v = 1231; v <= 1295; ++v) {
    SCOPED_TRACE(v);
    Pxtw5xInput in{.version = v};
    Entry ch{.index = 9, .fields = {{"RX_Fre", 145.5}}};
    for (const Gate& g : Gates()) {
      // Whole numbers are passed as integers and the others as doubles: 39 survives the cast
      // unchanged and becomes an int64_t, while 439.12345 would be cut to 439 and so stays a
      // double.
      const SiblingFixture::Value value = g.value == static_cast<int64_t>(g.value)
                                              ? SiblingFixture::Value(static_cast<int64_t>(g.value))
                                              : SiblingFixture::Value(g.value);
      // Dropping the 8 characters of "Channel." leaves the field name that the entry expects.
      if (g.key.starts_with("Channel.")) ch.fields[g.key.substr(8)] = value;
      else in.values[g.key] = value;
    }
    // The PXTW5X channel and settings bytes the R620HB layout does not have.
    ch.fields["rec_only"] = int64_t{99};
    // Non-zero on purpose: if the layout did carry this setting or rec_only, the zero checks after
    // the parse would fail.
    in.values["Option.Ext1271A"] = int64_t{98};
    // The entry is copied into the list, so this has to follow the last change to its fields.
    in.lists["Channel"].entries.push_back(ch);
    ASSERT_TRUE(Parse(in).ok);
    // With v = 1275 the row for bkpic expects 0, with v = 1276 it expects 39. The tolerance
    // matters only for the frequencies, which are not whole numbers.
    for (const Gate& g : Gates()) EXPECT_NEAR(g.get(), v > g.after ? g.value : 0, 1e-9) << g.key;
    EXPECT_EQ(Data().Channel[9].rec_only, 0);
    EXPECT_EQ(Data().Opt.Ext1271[0], 0);
  }
}

// The second pass goes by slot and not by entry. A parser that took one byte per entry would be
// one byte out of step as soon as an index is repeated.
TEST(R620hbStream, TheSecondPassOverTheZonesTakesOneByteForEachFilledSlot) {
  struct Case {
    std::string what;
    std::vector<Entry> zones;
    std::vector<std::pair<std::size_t, int>> want;   // slot, its byte
  };
  // In the second case slot 200 is listed before slot 3, yet each must get its own byte. In the
  // third, three entries fill only two slots, and slot 7 keeps the 6 of its later entry, not the
  // 5.
  const std::vector<Case> cases = {
      {"no zones", {}, {}},
      {"slots in any order",
       {Entry{.index = 200, .fields = {{"Ext1290", int64_t{2}}}}, Entry{.index = 3, .fields = {{"Ext1290", int64_t{1}}}}},
       {{3, 1}, {200, 2}}},
      {"a repeated index",
       {Entry{.index = 7, .fields = {{"Ext1290", int64_t{5}}}}, Entry{.index = 7, .fields = {{"Ext1290", int64_t{6}}}},
        Entry{.index = 249, .fields = {{"Ext1290", int64_t{9}}}}},
       {{7, 6}, {249, 9}}},
  };
  for (int v : {1290, 1291}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what + " V" + std::to_string(v));
      Pxtw5xInput in{.version = v};
      in.lists["Zones"].entries = c.zones;
      in.values["Option.SQL1"] = int64_t{1};
      const std::vector<uint8_t> block = SiblingFixture::R620hbBlock(in);
      ASSERT_TRUE(ParseBlock(block, v).ok);
      for (const auto& [slot, byte] : c.want) EXPECT_EQ(Extra().ZoneExt1290[slot], v > 1290 ? byte : 0) << slot;
      // Counting the non-zero bytes over all slots catches a byte that landed in a slot nobody
      // filled. It works because every byte in the cases is non-zero, so a new case must not use
      // 0.
      int filled = 0;
      for (uint8_t b : Extra().ZoneExt1290) filled += b != 0;
      EXPECT_EQ(filled, v > 1290 ? static_cast<int>(c.want.size()) : 0);
    }
  }
}

// O[4] and the GPS text are expected in both versions, so only the added lists may differ between
// the two parses.
TEST(R620hbStream, FurtherToneListsOnlyInTheLastVersion) {
  for (int v : {1294, 1295}) {
    Pxtw5xInput in{.version = v};
    in.values = {{"Opt_ToneTip.O4.Time", int64_t{7}},      {"Opt_ToneTip.Ext1294A0.Freq", int64_t{1000}},
                 {"Opt_ToneTip.Ext1294B4.Time", int64_t{65535}}, {"GpsExampleText", std::string("gps")}};
    ASSERT_TRUE(Parse(in).ok) << v;
    EXPECT_EQ(Data().Opt_ToneTip.O[4].Time, 7);
    EXPECT_EQ(Extra().Ext1294A[0].Freq, v > 1294 ? 1000 : 0);
    // 65535 is the largest unsigned 16-bit value and would come back as -1 from a signed field.
    EXPECT_EQ(Extra().Ext1294B[4].Time, v > 1294 ? 65535 : 0);
    EXPECT_EQ(Data().GpsExampleText.raw().substr(0, 3), u"gps");
  }
}

TEST(R620hbStream, TheAprsExtensionsTextsAndEntries) {
  Pxtw5xInput in{.version = 1295};
  in.values = {{"APRS.Ext1283B0", std::string("ABCDEF")}, {"APRS.Ext1283B31", std::string("xy")},
               {"APRS.Ext1284A31", int64_t{200}}, {"APRS.Ext1284B", std::string("thirty-six")},
               {"APRS.AnaAprsBusy", int64_t{1}}, {"Option.AutoRepeaterB", int64_t{3}}};
  ASSERT_TRUE(Parse(in).ok);
  const auto& a = Data().APRS;
  // Six characters fill this text completely, so the whole raw value can be compared. The shorter
  // texts below are compared only over the characters that were written, since the raw value runs
  // on behind them.
  EXPECT_EQ(a.AprsExt1284List[0].Text.raw(), u"ABCDEF");
  EXPECT_EQ(a.AprsExt1284List[31].Text.raw().substr(0, 2), u"xy");
  // 200 would come back as -56 from a signed byte.
  EXPECT_EQ(a.AprsExt1284List[31].Value2, 200);
  EXPECT_EQ(a.AprsExt1285.raw().substr(0, 10), u"thirty-six");
  EXPECT_EQ(Data().APRS.AnaAprsBusy, 1);
  EXPECT_EQ(Data().Opt.AutoRepeaterB, 3);
}

TEST(R620hbStream, KeyTableAbsentNarrowAndWide) {
  struct Case {
    int v;
    bool present;
  };
  // Two pairs of neighbouring versions: between 1260 and 1261 the table appears, between 1270 and
  // 1271 its entries grow. The same input must give the same key in both widths, and entries 0 and
  // 254 show that the first and the last stay in step.
  for (const Case c : {Case{1260, false}, Case{1261, true}, Case{1270, true}, Case{1271, true}}) {
    SCOPED_TRACE(c.v);
    Pxtw5xInput in{.version = c.v};
    in.values = {{"AesKeys0.EMG_Key", std::string("0123456789ABCDEF0123456789ABCDEF")},
                 {"AesKeys0.key_id", int64_t{4}}, {"AesKeys254.aes_key_num", int64_t{5}}};
    ASSERT_TRUE(Parse(in).ok);
    if (!c.present) {
      EXPECT_EQ(Data().EMG_Code32s[0].key_id, 0);
      EXPECT_EQ(Data().EMG_Code32s[0].EMG_Key.raw()[0], u'\0');
      EXPECT_EQ(Data().EMG_Code32s[254].aes_key_num, 0);
    } else {
      EXPECT_EQ(Data().EMG_Code32s[0].key_id, 4);
      EXPECT_EQ(Data().EMG_Code32s[0].EMG_Key.raw(), u"0123456789ABCDEF0123456789ABCDEF");
      EXPECT_EQ(Data().EMG_Code32s[254].aes_key_num, 5);
    }
  }
  // The table's size shows in the blocks' lengths: none, 255 entries of 34 bytes, then of 66
  // (no other gate opens at those versions).
  auto size = [](int v) { return SiblingFixture::R620hbBlock(Pxtw5xInput{.version = v}).size(); };
  // 255 entries of 34 bytes add 8670 bytes. The next check expects only the growth, 66 - 34 = 32
  // bytes per entry, so 8160.
  EXPECT_EQ(size(1261) - size(1260), 255u * 34);
  EXPECT_EQ(size(1271) - size(1270), 255u * 32);
}

// V1290 has no fences, V1292 the first 16 and V1294 all 32. Entries 15 and 16 are set on either
// side of the half, and 31 is the last.
TEST(R620hbStream, ZoneFencesNoneHalfAndFull) {
  for (int v : {1290, 1292, 1294}) {
    SCOPED_TRACE(v);
    Pxtw5xInput in{.version = v};
    in.values = {{"ZoneBars0.Mode", int64_t{1}},      {"ZoneBars0.TargetZone", int64_t{7}},
                 {"ZoneBars15.Distance", int64_t{500}}, {"ZoneBars16.Mode", int64_t{2}},
                 {"ZoneBars31.TargetZone", int64_t{9}}, {"ZoneBars31.Pos8", int64_t{3}}};
    ASSERT_TRUE(Parse(in).ok);
    const auto& z = Extra().ZoneBars;
    // Without the table every fence is given target zone 255, not 0. That differs from the middle
    // versions, where the fences that are not read stay at 0.
    if (v <= 1290) {
      for (const auto& f : z) {
        EXPECT_EQ(f.TargetZone, 255);
        EXPECT_EQ(f.Distance, 0);
      }
      continue;
    }
    EXPECT_EQ(z[0].Mode, 1);
    EXPECT_EQ(z[0].TargetZone, 7);
    EXPECT_EQ(z[15].Distance, 500);
    // Not read in the middle versions: the parse's start state.
    EXPECT_EQ(z[16].Mode, v > 1293 ? 2 : 0);
    EXPECT_EQ(z[31].TargetZone, v > 1293 ? 9 : 0);
    // The input counts positions from 1, so Pos8 is Pos[7] in the record.
    EXPECT_EQ(z[31].Pos[7], v > 1293 ? 3 : 0);
  }
}

// The fixed seed gives the same mutants on every run, so a failure can be repeated. They go
// through ParseBlock, so a mutant that is accepted must also be read to its exact end.
TEST(R620hbStream, SeededMutantsGiveTrueOrTheMessageAndLeaveTheBandMode) {
  ModMain::InitModelIdentity();
  Pxtw5xInput in{.version = 1295, .values = {{"Band", int64_t{7}}, {"APRS.Ext1284B", std::string("text")},
                                              {"Option.bkpic", int64_t{1}}, {"ZoneBars31.Mode", int64_t{1}}}};
  in.lists["Channel"].entries = {Entry{.index = 1, .fields = {{"Name", std::string("A")}, {"mul_emg", int64_t{1}}}}};
  // Zones with members, a received contact and a friend are filled in so that the mutations also
  // reach counts and list entries, not just the fixed fields. The zones are again listed out of
  // slot order.
  in.lists["Zones"].entries = {Entry{.index = 2, .fields = {{"Ext1290", int64_t{1}}}, .members = {1, 2}},
                               Entry{.index = 0, .members = {3}}};
  in.rxContacts.contacts = {{.code = 5, .id = 2, .name = "Rx"}};
  in.friends = {1};
  // The parse keeps the file's band code in its records only: the band mode stays as it was.
  SiblingMutants::ExpectReadOrRefused({{"1295", SiblingFixture::R620hbBlock(in),
                                        [](const std::vector<uint8_t>& block) { return ParseBlock(block, 1295); }}},
                                      {.seed = 77, .mutantsPerBlock = 400});
}

}  // namespace
