// The R150HB and R620HBII field streams: every data version's block read to its exact end,
// every gate on both sides with the value a closed gate leaves, the sections' special rules,
// and the refusals that end a parse with its one message.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "import/r150hb/r150hb_fixture.h"
#include "model/model_identity.h"

namespace {

using namespace FourthGroupTest;
using Mod_R150HB_Data_File::R150HBData;
using Mod_R620HBII_Data_File::R620HBIIData;
using SiblingFixture::Entry;
using SiblingFixture::Fields;

TEST(R150hbStream, EmptyBlocksOfTheOldestAndNewestVersionsHaveTheirCountedSizes) {
  // Counted section by section, every list empty and every text a lone zero byte.
  const int v1231 = 14          // header (no contact form flag yet)
                    + 20        // 5-tone: 4 + z6 + 4 + 7 + four counts and code bytes
                    + 20        // DTMF: count, four code lengths, 6 + f3 + 6
                    + 7         // 2-tone: 6 + count
                    + 108       // settings: 16 + 10 keys + 30 + z14 + z8 + 7 + 4 + z14 + 7 + 4 x 4 + 15
                    + 27        // alarm: 6 + 2 + 3 + 2 + 10 + 4
                    + 6         // one-touch: 4 call kinds, two counts
                    + 2 + 4     // channels (two-byte count), radio IDs, zones, scan lists, address book
                    + 3 + 1     // packed contact list: size and its spare byte
                    + 3 + 1     // database: size and spare byte; no friend marks
                    + 6         // messages, FM, group lists, codes, offsets, 2-tone decodes
                    + 60        // prompt tones: 15 x (2 + 2)
                    + 1         // GPS text
                    + 30;       // APRS: 1 + 4 + 3 + 2 + 12 + z6 + 1 + z6 + 1 + z20 + f1 + f1 + z60
  EXPECT_EQ(R150::Block(Pxtw5xInput{.version = 1231}).size(), static_cast<std::size_t>(v1231));
  EXPECT_EQ(R620::Block(Pxtw5xInput{.version = 1231}).size(), static_cast<std::size_t>(v1231));

  const int v1280 = 14 + 1      // header and the contact form flag (0: listed)
                    + 20 + 20 + 7
                    + 108 + 13  // settings and the bytes of V1232 to V1238
                    + 27 + 6    // alarm and its four fields of V1280
                    + 6 + 2 + 4
                    + 2         // listed contacts: a two-byte count
                    + 4 + 1     // database: four-byte size, spare byte
                    + 2         // friend mark count
                    + 6 + 60 + 1 + 30
                    + 2 + 2     // radio power and preamble, roaming channel count
                    + 2         // roaming zone count
                    + 23 + 1 + 8 + 1 + 1 + 5 + 40   // later APRS fields up to V1269
                    + 81        // further settings up to V1280
                    + 5         // talker alias
                    + 255 * 66  // ExtList1261 with 64-byte texts
                    + 12 + 100 * 16;                // ExtGroup1280
  EXPECT_EQ(R150::Block(Pxtw5xInput{.version = 1280}).size(), static_cast<std::size_t>(v1280));

  const int v1297 = 14 + 1
                    + 20 + 1 + 1   // 5-tone with ToneExt1283 and ToneExt1294
                    + 20 + 7 + 108 + 13
                    + 27           // alarm: no fields of its own
                    + 6 + 2 + 4 + 2
                    + 4 + 1 + 2
                    + 6
                    + 100          // prompt tones and the two lists of V1297
                    + 1 + 30 + 4 + 2
                    + 79 + 225 + 68 + 5 + 9 + 1 + 1 + 32 + 1   // later APRS fields up to V1296
                    + 79 + 3 + 1 + 4 + 1                       // further settings
                    + 5
                    + 255 * 66
                    + 32 * 12;     // ExtList1291, all 32 entries
  EXPECT_EQ(R620::Block(Pxtw5xInput{.version = 1297}).size(), static_cast<std::size_t>(v1297));
}

// A field behind a gate: open from its group's version (0: the group has no such field).
struct Gate {
  std::string key;   // "Option.X" (settings), "Channel.X" (the channel entry's field)
  int from150, from620;
  double value;
  double absent;
  std::function<double(const R150HBData&)> get150;
  std::function<double(const R620HBIIData&)> get620;
};

#define BOTH(expr) [](const R150HBData& d) -> double { return d.expr; }, [](const R620HBIIData& d) -> double { return d.expr; }
#define ONLY150(expr) [](const R150HBData& d) -> double { return d.expr; }, nullptr
#define ONLY620(expr) nullptr, [](const R620HBIIData& d) -> double { return d.expr; }

const std::vector<Gate>& Gates() {
  static const std::vector<Gate> g = {
      {"Option.BlueToothOn", 1232, 1232, 3, 0, BOTH(Option.BlueToothOn)},
      {"Option.WtRecordNote", 1232, 1232, 4, 0, BOTH(Option.WtRecordNote)},
      {"Option.MeasurePeriod", 1235, 1235, 9, 5, BOTH(Option.MeasurePeriod)},
      {"Option.BhtMicGain", 1236, 1236, 6, 0, BOTH(Option.BhtMicGain)},
      {"Option.WanderPerod", 1236, 1236, 7, 0, BOTH(Option.WanderPerod)},
      {"Option.OptBitSet1", 1237, 1237, 0xA5, 0, BOTH(Option.LockBits)},
      {"Option.WanderEffectWait", 1237, 1237, 8, 0, BOTH(Option.WanderEffectWait)},
      {"Option.OptBitSet2", 1238, 1238, 0xF3, 0, BOTH(Option.CallBits)},
      {"5Tone.ToneExt1283", 1283, 1283, 10, 0, BOTH(Tone5.ToneExt1283)},
      {"5Tone.ToneExt1294", 1294, 1295, 11, 0, BOTH(Tone5.ToneExt1294)},
      {"Alert.AlertExt1280A", 1280, 0, 12, 0, ONLY150(Alert.AlertExt1280A)},
      {"Alert.AlertExt1280B", 1280, 0, 13, 0, ONLY150(Alert.AlertExt1280B)},
      {"Alert.AlertExt1280C", 1280, 0, 65535, 0, ONLY150(Alert.AlertExt1280C)},
      {"Alert.AlertExt1280D", 1280, 0, 300, 0, ONLY150(Alert.AlertExt1280D)},
      {"Channel.link_measure", 1237, 1237, 45, 0, BOTH(Channel[7].link_measure)},
      {"Channel.simplex", 1238, 1238, 46, 0, BOTH(Channel[7].simplex)},
      {"Channel.AprsUpDate", 1242, 1242, 47, 0, BOTH(Channel[7].AprsUpDate)},
      {"Channel.DigiAprsUpDate", 1242, 1242, 1, 0, BOTH(Channel[7].DigiAprsUpDate)},
      {"Channel.AprsUpKind", 1242, 1242, 48, 0, BOTH(Channel[7].AprsUpKind)},
      {"Channel.DigiAprsUpNum", 1242, 1242, 49, 0, BOTH(Channel[7].DigiAprsUpNum)},
      {"Channel.Offset_Fre_Ex", 1245, 1245, 32767, 0, BOTH(Channel[7].Offset_Fre_Ex)},
      {"Channel.CurRoamZone", 1250, 1250, 50, 0, BOTH(Channel[7].CurRoamZone)},
      {"Channel.Response", 1252, 1252, 51, 0, BOTH(Channel[7].Response)},
      {"Channel.roam_forbid", 1258, 1258, 52, 0, BOTH(Channel[7].roam_forbid)},
      {"Channel.NormalEmgCode", 1272, 1272, 53, 0, BOTH(Channel[7].NormalEmgCode)},
      {"Channel.ChExt1273", 1273, 1273, 54, 0, BOTH(Channel[7].ChExt1273)},
      {"Channel.mul_emg", 1275, 1275, 55, 0, BOTH(Channel[7].mul_emg)},
      {"Channel.random_emg", 1275, 1275, 56, 0, BOTH(Channel[7].random_emg)},
      {"Channel.ChExt1278", 1278, 1278, 57, 0, BOTH(Channel[7].ChExt1278)},
      {"Channel.ChExt1280A", 1280, 0, 58, 0, ONLY150(Channel[7].ChExt1280A)},
      {"Channel.ChExt1280B", 1280, 0, 59, 0, ONLY150(Channel[7].ChExt1280B)},
      {"Channel.ChExt1280C", 1280, 0, 60, 0, ONLY150(Channel[7].ChExt1280C)},
      {"Channel.ChExt1280D", 1280, 0, 86, 0, ONLY150(Channel[7].ChExt1280D)},
      {"Channel.ChExt1280E", 1280, 0, 87, 0, ONLY150(Channel[7].ChExt1280E)},
      {"Channel.ChExt1280F", 1280, 0, 61, 0, ONLY150(Channel[7].ChExt1280F)},
      {"Channel.ChExt1280", 0, 1280, 62, 0, ONLY620(Channel[7].ChExt1280)},
      {"Channel.ChExt1282A", 0, 1282, 63, 0, ONLY620(Channel[7].ChExt1282A)},
      {"Channel.ChExt1282B", 0, 1282, 64, 0, ONLY620(Channel[7].ChExt1282B)},
      {"Channel.ChExt1289", 0, 1289, 65, 0, ONLY620(Channel[7].ChExt1289)},
      {"Channel.ChExt1291", 0, 1291, 66, 0, ONLY620(Channel[7].ChExt1291)},
      {"Channel.ChExt1292", 0, 1292, 67, 0, ONLY620(Channel[7].ChExt1292)},
      {"Channel.ChExt1293", 0, 1293, 68, 0, ONLY620(Channel[7].ChExt1293)},
      {"Channel.ChExt1294", 0, 1294, 69, 0, ONLY620(Channel[7].ChExt1294)},
      {"APRS.AprsTxPower", 1233, 1233, 37, 0, BOTH(APRS.AprsTxPower)},
      {"APRS.AprsUpKind", 1240, 1240, 39, 0, BOTH(APRS.AprsUpKind)},
      {"APRS.DigiUpNum", 1240, 1240, 40, 1, BOTH(APRS.DigiUpNum)},
      {"APRS.DigiUpAttr", 1240, 1240, 41, 0, BOTH(APRS.DigiUpAttr)},
      {"APRS.DigiUpId", 1240, 1240, 0x123456, 1, BOTH(APRS.DigiUpId)},
      {"APRS.DigiUpChan[7]", 1240, 1240, 4001, 0, BOTH(APRS.DigiUpChan[7])},
      {"APRS.AprsRoamSet", 1244, 1244, 42, 0, BOTH(APRS.AprsRoamSet)},
      {"APRS.DigiAprsSlot[7]", 1246, 1246, 43, 0, BOTH(APRS.DigiAprsSlot[7])},
      {"APRS.AprsBsEnWait", 1251, 1251, 44, 0, BOTH(APRS.AprsBsEnWait)},
      {"APRS.AnaAprsBusy", 1256, 1256, 70, 0, BOTH(APRS.AnaAprsBusy)},
      {"APRS.AprsExt1268A", 1268, 1268, 0x01020304, 0, BOTH(APRS.AprsExt1268A)},
      {"APRS.AprsExt1268B", 1268, 1268, 71, 0, BOTH(APRS.AprsExt1268B)},
      {"APRS.AprsExt1269A[7]", 1269, 1269, 72, 0, BOTH(APRS.AprsExt1269A[7])},
      {"APRS.AprsExt1269B[7]", 1269, 1269, 73, 0, BOTH(APRS.AprsExt1269B[7])},
      {"APRS.AprsExt1284", 1284, 1284, 74, 0, BOTH(APRS.AprsExt1284)},
      {"APRS.AprsExt1284List[31].Value", 1284, 1284, 75, 0, BOTH(APRS.AprsExt1284List[31].Value)},
      {"APRS.AprsExt1284List[31].Value2", 1285, 1285, 76, 0, BOTH(APRS.AprsExt1284List[31].Value2)},
      {"APRS.AprsExt1286A", 1286, 1286, 77, 0, BOTH(APRS.AprsExt1286A)},
      {"APRS.AprsExt1286B", 1286, 1286, 78, 0, BOTH(APRS.AprsExt1286B)},
      {"APRS.AprsExt1287[8]", 1287, 1288, 79, 0, BOTH(APRS.AprsExt1287[8])},
      {"APRS.AprsExt1288", 1288, 1289, 80, 0, BOTH(APRS.AprsExt1288)},
      {"APRS.AprsExt1290", 1290, 1291, 81, 0, BOTH(APRS.AprsExt1290)},
      {"APRS.AprsExt1293[7]", 1293, 1294, 145.125, 0, BOTH(APRS.AprsExt1293[7])},
      {"APRS.AprsExt1296", 0, 1296, 82, 0, ONLY620(APRS.AprsExt1296)},
      {"OptionEx.AutoRepeaterB", 1241, 1241, 2, 0, BOTH(OptionEx.AutoRepeaterB)},
      {"OptionEx.BookOwnId", 1242, 1242, 11, 0, BOTH(OptionEx.BookOwnId)},
      {"OptionEx.AprsDistanceDis", 1243, 1243, 12, 0, BOTH(OptionEx.AprsDistanceDis)},
      {"OptionEx.StartChUse", 1245, 1245, 13, 0, BOTH(OptionEx.StartChUse)},
      {"OptionEx.StartCurChan1", 1245, 1245, 14, 250, BOTH(OptionEx.StartCurChan1)},
      {"OptionEx.StartCurChan2", 1245, 1245, 15, 250, BOTH(OptionEx.StartCurChan2)},
      {"OptionEx.MenuLowPower", 1245, 1245, 16, 0, BOTH(OptionEx.MenuLowPower)},
      {"OptionEx.TimeBsCheck", 1247, 1247, 17, 0, BOTH(OptionEx.TimeBsCheck)},
      {"OptionEx.FixRomanStartOp", 1248, 1248, 18, 0, BOTH(OptionEx.FixRomanStartOp)},
      {"OptionEx.TxDimWait", 1249, 1249, 19, 0, BOTH(OptionEx.TxDimWait)},
      {"OptionEx.LastHeardChanSet", 1251, 1251, 20, 0, BOTH(OptionEx.LastHeardChanSet)},
      {"OptionEx.SctTalkAliasForm", 1254, 1254, 21, 0, BOTH(OptionEx.SctTalkAliasForm)},
      {"OptionEx.CurRoamZone", 1255, 1255, 22, 0, BOTH(OptionEx.CurRoamZone)},
      {"OptionEx.FixTimeMute", 1256, 1256, 23, 0, BOTH(OptionEx.FixTimeMute)},
      {"OptionEx.ComVersion", 1257, 1257, 24, 0, BOTH(OptionEx.ComVersion)},
      {"OptionEx.OptExt1258", 1258, 1258, 25, 0, BOTH(OptionEx.OptExt1258)},
      {"OptionEx.OptExt1260", 1260, 1260, 26, 0, BOTH(OptionEx.OptExt1260)},
      {"OptionEx.OptExt1262", 1262, 1262, 27, 0, BOTH(OptionEx.OptExt1262)},
      {"OptionEx.OptExt1264", 1264, 1264, 28, 0, BOTH(OptionEx.OptExt1264)},
      {"OptionEx.OptExt1265[4]", 1265, 1265, 29, 0, BOTH(OptionEx.OptExt1265[4])},
      {"OptionEx.OptExt1266[3]", 1266, 1266, 30, 0, BOTH(OptionEx.OptExt1266[3])},
      {"OptionEx.OptExt1267[1]", 1267, 1267, 439.12345, 0, BOTH(OptionEx.OptExt1267[1])},
      {"OptionEx.OptExt1270[1]", 1270, 1270, 31, 0, BOTH(OptionEx.OptExt1270[1])},
      {"OptionEx.OptExt1273[1]", 1273, 1273, 32, 0, BOTH(OptionEx.OptExt1273[1])},
      {"OptionEx.OptExt1274", 1274, 1274, 33, 0, BOTH(OptionEx.OptExt1274)},
      {"OptionEx.bkpic", 1276, 1276, 34, 0, BOTH(OptionEx.bkpic)},
      {"OptionEx.OptExt1277[1]", 1277, 1277, 35, 0, BOTH(OptionEx.OptExt1277[1])},
      {"OptionEx.OptExt1280A", 1280, 0, 36, 0, ONLY150(OptionEx.OptExt1280A)},
      {"OptionEx.OptExt1280B", 1280, 0, 37, 0, ONLY150(OptionEx.OptExt1280B)},
      {"OptionEx.OptExt1279[2]", 0, 1279, 38, 0, ONLY620(OptionEx.OptExt1279[2])},
      {"OptionEx.OptExt1281", 0, 1281, 39, 0, ONLY620(OptionEx.OptExt1281)},
      {"OptionEx.OptExt1289[3]", 0, 1289, 40, 0, ONLY620(OptionEx.OptExt1289[3])},
      {"OptionEx.OptExt1292", 0, 1292, 41, 0, ONLY620(OptionEx.OptExt1292)},
      {"Opt_ToneTip.TipExt1297B[4].Time", 0, 1297, 500, 0, ONLY620(Opt_ToneTip.TipExt1297B[4].Time)},
      {"ExtList1261[254].Value2", 1261, 1261, 83, 0, BOTH(ExtList1261[254].Value2)},
      {"ExtGroup1280.Bytes1[2]", 1280, 0, 88, 0, ONLY150(ExtGroup1280.Bytes1[2])},
      {"ExtGroup1280.Value1", 1280, 0, 89, 0, ONLY150(ExtGroup1280.Value1)},
      {"ExtGroup1280.Value2", 1280, 0, 40000, 0, ONLY150(ExtGroup1280.Value2)},
      {"ExtGroup1280.Bytes2[4]", 1280, 0, 90, 0, ONLY150(ExtGroup1280.Bytes2[4])},
      {"ExtGroup1280.ExtList1280[0].Value2", 1280, 0, 91, 0, ONLY150(ExtGroup1280.ExtList1280[0].Value2)},
      {"ExtGroup1280.ExtList1280[99].Bytes[3]", 1280, 0, 84, 0, ONLY150(ExtGroup1280.ExtList1280[99].Bytes[3])},
      {"ExtGroup1280.ExtList1280[99].Value1", 1280, 0, 85, 0, ONLY150(ExtGroup1280.ExtList1280[99].Value1)},
  };
  return g;
}

bool IsReal(double v) { return v != std::floor(v); }

Pxtw5xInput GatedInput(int v) {
  Pxtw5xInput in{.version = v};
  Entry ch{.index = 7};
  ch.fields["RX_Fre"] = 145.5;
  for (const Gate& g : Gates()) {
    const SiblingFixture::Value value = IsReal(g.value) ? SiblingFixture::Value(g.value)
                                                        : SiblingFixture::Value(static_cast<int64_t>(g.value));
    if (g.key.starts_with("Channel.")) ch.fields[g.key.substr(8)] = value;
    else in.values[g.key] = value;
  }
  in.lists["Channel"].entries.push_back(ch);
  return in;
}

template <class G, class Get>
void CheckGates(int (Gate::*from), Get (Gate::*get)) {
  // Past the versions the R150HB files carry too: the reader still tests those gates.
  for (int v = G::kFirst; v <= 1297; ++v) {
    SCOPED_TRACE(v);
    ASSERT_TRUE(Parse<G>(GatedInput(v)).ok);
    EXPECT_EQ(G::D().Channel[7].Valid, 1);
    EXPECT_DOUBLE_EQ(G::D().Channel[7].RX_Fre, 145.5);
    for (const Gate& g : Gates()) {
      if (g.*from == 0) continue;
      const double want = v >= g.*from ? g.value : g.absent;
      EXPECT_NEAR((g.*get)(G::D()), want, 1e-9) << g.key;
    }
    // A text behind a gate is empty when closed.
    EXPECT_EQ(Clean(G::D().OptionEx.ExTxTalkAliasName), "");
    EXPECT_EQ(Clean(G::D().APRS.AprsExt1285), "");
  }
}

TEST(R150hbStream, EveryGateOnBothSidesWithTheValueOfItsClosedSide) {
  CheckGates<R150>(&Gate::from150, &Gate::get150);
}
TEST(R620hbiiStream, EveryGateOnBothSidesWithTheValueOfItsClosedSide) {
  CheckGates<R620>(&Gate::from620, &Gate::get620);
}

}  // namespace
