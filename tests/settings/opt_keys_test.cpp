// The programmable keys: master list, the four variants, codes carried by the functions,
// the partner rule and the English help.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "opt_fixture.h"
#include "settings/opt_keys.h"

namespace opt_test {
namespace {

// The code of the first item of list i whose value is `code`; -1 when not offered.
int PosOfCode(const OptEditor& e, int i, int32_t code) {
  // Values holds the codes in item order. A code and its position part as soon as the variant
  // leaves a code out: with switch 5 off the short list lacks code 15, so code 16 sits at position
  // 15.
  const auto& v = e.Values[static_cast<std::size_t>(i)];
  auto it = std::find(v.begin(), v.end(), code);
  return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

TEST_F(OptTest, MasterListGivesEveryFunctionItsCode) {
  OptEditor& e = Open();
  // Sixty is code 0, the 45 codes 1 to 45, the pair 46 and 47, and the twelve codes 48 to 59. The
  // assertion is fatal because the loop below indexes the items by code.
  ASSERT_EQ(e.ComboBox3.items.size(), 60u);
  EXPECT_FALSE(e.ComboBox3.visible);
  // (code, text) for a complete language file
  const std::vector<std::pair<int, int>> table{{0, 39006},  {1, 30050},  {6, 30055},  {7, 30057},
                                               {10, 30060}, {29, 30079}, {30, 39200}, {45, 39215},
                                               {46, 39380}, {47, 39381}, {48, 39216}, {59, 39227}};
  for (auto [code, text] : table) {
    EXPECT_EQ(e.ComboBox3.items[static_cast<std::size_t>(code)], N(text)) << code;
    EXPECT_EQ(e.MasterCodes[static_cast<std::size_t>(code)], code);
  }
  // Two routes must end at the same text: number to code to text, and number straight to text.
  // Number 8, for instance, has code 7, and both routes give 30057.
  for (int n = 1; n <= 46; ++n) {
    if (n == 7) continue;
    EXPECT_EQ(OptKeys::CodeTextId(OptKeys::FunctionCode(n)), OptKeys::GetKeyFunctionTextId(n)) << n;
  }
  // Number 7 is a gap: it has no text, and its code is -1 rather than 0, since 0 is the code of
  // the off item.
  EXPECT_EQ(OptKeys::GetKeyFunctionTextId(7), 0);
  EXPECT_EQ(OptKeys::FunctionCode(7), -1);
}

// The codes a variant must offer with the given switches, from the rules rather than the code.
std::vector<int32_t> ExpectedCodes(OptKeys::Variant v, bool sw5, bool sw8) {
  std::vector<int32_t> out{0};
  for (int n = 1; n <= 46; ++n) {
    if (n == 7) continue;
    if (v == OptKeys::Variant::Long && (n == 11 || n == 17)) continue;
    if (!sw5 && (n == 16 || n == 34 || n == 36)) continue;
    if (!sw8 && n == 39) continue;
    // Numbers above 7 move down by one to close the gap, so 8 gives 7 and 46 gives 45. With both
    // switches on, the variants come to 58 codes for Short, 60 for Extended, 57 for Reduced and 55
    // for Long.
    out.push_back(n < 7 ? n : n - 1);
  }
  if (v == OptKeys::Variant::Extended) out.insert(out.end(), {46, 47});
  for (int c = 48; c <= 59; ++c)
    if (!(c == 54 && (v == OptKeys::Variant::Reduced || v == OptKeys::Variant::Long))) out.push_back(c);
  return out;
}

TEST_F(OptTest, KeyListsOfferTheirVariantByTheSwitches) {
  // (combo, variant)
  const std::vector<std::pair<int, OptKeys::Variant>> combos{
      {14, OptKeys::Variant::Short},  {19, OptKeys::Variant::Short},   {20, OptKeys::Variant::Extended},
      {23, OptKeys::Variant::Extended}, {135, OptKeys::Variant::Long}, {144, OptKeys::Variant::Long},
      {162, OptKeys::Variant::Reduced}, {163, OptKeys::Variant::Long}};
  for (bool sw5 : {false, true})
    for (bool sw8 : {false, true}) {
      Mod_Extended::ExtendedFlags[5] = sw5;
      Mod_Extended::ExtendedFlags[8] = sw8;
      OptEditor& e = Open();
      EXPECT_EQ(e.ComboBox3.items.size(), 60u) << "the master list keeps every function";
      for (auto [i, v] : combos) {
        SCOPED_TRACE("combo " + N(i) + " switch 5 " + N(sw5) + " switch 8 " + N(sw8));
        const auto want = ExpectedCodes(v, sw5, sw8);
        EXPECT_EQ(e.Values[static_cast<std::size_t>(i)], want);
        ASSERT_EQ(List(i).items.size(), want.size());
        for (std::size_t k = 0; k < want.size(); ++k) EXPECT_EQ(List(i).items[k], N(OptKeys::CodeTextId(want[k])));
      }
    }
}

TEST_F(OptTest, KeyCodesShowStoreAndFallBackToOff) {
  Mod_Extended::ExtendedFlags[5] = 0;
  Opt().pf[2] = 7;     // function 8 in key 3's short press
  Opt().pf[3] = 48;    // text 39216
  Opt().pf[4] = 15;    // function 16, withheld without switch 5
  Opt().pf[5] = 60;    // beyond the master list
  Opt().pf[12] = 10;   // function 11 in a long press
  Opt().pf[13] = 255;
  OptEx().KeyPushS = 54;   // text 39222, not in the reduced list
  OptEditor& e = Open();
  EXPECT_EQ(List(16).Text(), "30057");
  EXPECT_EQ(List(17).Text(), "39216");
  // Position 0 is code 0. List 18 lacks its code because switch 5 is off, 19 and 138 hold codes
  // above 59, 137 is a long press and cannot take 10, and 162 is the reduced list without 54.
  for (int i : {18, 19, 137, 138, 162}) EXPECT_EQ(List(i).index, 0) << i;
  e.CommandOK_Click();
  EXPECT_EQ(Opt().pf[2], 7);
  EXPECT_EQ(Opt().pf[3], 48);
  for (int slot : {4, 5, 12, 13}) EXPECT_EQ(Opt().pf[static_cast<std::size_t>(slot)], 0) << slot;
  EXPECT_EQ(OptEx().KeyPushS, 0);
}

struct PartnerCase {
  int combo;
  int32_t code;
  bool disabled;
};

TEST_F(OptTest, ShortPressDisablesItsLongPressPartner) {
  const PartnerCase cases[] = {
      {14, 10, true},  {16, 16, true},  {19, 54, true},  {16, 1, false},   {16, 46, false},
      {20, 10, true},  {21, 16, true},  {22, 46, true},  {23, 47, true},   {20, 54, false},
      {162, 10, true}, {162, 16, true}, {162, 48, false}, {162, 0, false},
  };
  Opt().pf.fill(1);
  for (const PartnerCase& c : cases) {
    OptEditor& e = Open();
    e.SSTab1_Click(5);
    // Lists 14 to 23 pair with 135 to 144, hence the 121; the eleventh key's pair, 162 and 163,
    // lies outside that series.
    const int partner = c.combo == 162 ? 163 : c.combo + 121;
    const int pos = PosOfCode(e, c.combo, c.code);
    // Of the cases above, only list 16 with code 46 ends here, since 46 and 47 are on the extended
    // lists alone. The check keeps any other case from being skipped unnoticed.
    if (pos < 0) {   // a code the variant does not offer cannot be chosen
      EXPECT_TRUE(c.code == 46 && c.combo < 20) << c.combo;
      continue;
    }
    e.Choose(c.combo, pos);
    EXPECT_EQ(e.ChosenValue(c.combo), c.code);
    EXPECT_EQ(List(partner).enabled, !c.disabled) << "combo " << c.combo << " code " << c.code;
    e.Choose(c.combo, PosOfCode(e, c.combo, 2));
    EXPECT_TRUE(List(partner).enabled) << "any other function enables it again";
  }
}

TEST_F(OptTest, PartnerStateAtOpeningAndTheEleventhKeyOnTabChanges) {
  Opt().pf.fill(1);
  // Slot 1 belongs to list 15 and slot 11 to its partner 136, so code 10 here must disable 136 as
  // soon as the editor opens.
  Opt().pf[1] = 10;
  Opt().pf[11] = 3;   // the disabled partner keeps its value
  OptEx().KeyPushS = 16;
  OptEditor& e = Open();
  e.SSTab1_Click(5);
  EXPECT_FALSE(List(136).enabled);
  EXPECT_TRUE(List(135).enabled);
  EXPECT_TRUE(List(163).enabled) << "the tab step enables the eleventh key's long press";
  e.Choose(162, PosOfCode(e, 162, 10));
  EXPECT_FALSE(List(163).enabled);
  e.SSTab1_Click(6);
  e.SSTab1_Click(5);
  EXPECT_TRUE(List(163).enabled);
  EXPECT_FALSE(List(136).enabled);
  e.CommandOK_Click();
  EXPECT_EQ(Opt().pf[11], 3);
}

TEST_F(OptTest, EqualFunctionTextsStillStoreTheChosenFunction) {
  Language({}, {{30061, "Same"}, {30062, "Same"}});
  Opt().pf[0] = 12;   // function 13, the second "Same"
  OptEditor& e = Open();
  // Looking the item up by its text would find code 11 first, so the position has to come from the
  // code.
  EXPECT_EQ(List(14).index, PosOfCode(e, 14, 12));
  EXPECT_EQ(e.EditOptData.pf[0], 12);
  e.Choose(14, PosOfCode(e, 14, 11));
  EXPECT_EQ(e.EditOptData.pf[0], 11);
  e.Choose(14, PosOfCode(e, 14, 12));
  EXPECT_EQ(e.EditOptData.pf[0], 12);
}

TEST_F(OptTest, AnEmptyFunctionTextKeepsEveryCode) {
  Language({30055});   // function 6
  Opt().pf[0] = 6;
  Opt().pf[1] = 7;
  OptEditor& e = Open();
  EXPECT_EQ(e.ComboBox3.items.size(), 60u);
  // An item without text shows its code in brackets. Dropping the item instead would shift every
  // later one in the master list, where position and code are the same.
  EXPECT_EQ(List(14).Text(), "(6)");
  EXPECT_EQ(List(15).Text(), "30057");
  e.CommandOK_Click();
  EXPECT_EQ(Opt().pf[0], 6);
  EXPECT_EQ(Opt().pf[1], 7);
}

TEST_F(OptTest, KeyChoiceShowsTheEnglishHelpOfItsFunction) {
  // The help is looked up by the function's text, so the codes used below need names: 0 has text
  // 39006, 10 has 30060, 31 has 39201 and 1 has 30050.
  Language({}, {{39006, "Off"}, {30060, "Alarm"}, {39201, "VFO Scan"}, {30050, "Unknown name"}});
  // With every key at code 0, the last store step on opening can only show the help of "Off".
  Opt().pf.fill(0);
  OptEx().KeyPushS = 0;
  OptEx().KeyPushL = 0;
  OptEditor& e = Open();
  ASSERT_FALSE(help_.empty()) << "showing the keys runs their store step";
  EXPECT_EQ(help_.back(), "No Function");
  help_.clear();
  e.Choose(15, PosOfCode(e, 15, 10));
  ASSERT_EQ(help_.size(), 1u);
  EXPECT_EQ(help_[0], "Long press the key to start alarm, short press again to exit the alarm.");
  e.Choose(15, PosOfCode(e, 15, 31));
  ASSERT_EQ(help_.size(), 2u);
  EXPECT_NE(help_[1].find("VFO scan.   \nThe VFO scan"), std::string::npos);
  e.Choose(15, PosOfCode(e, 15, 1));
  EXPECT_EQ(help_.size(), 2u) << "a name outside the table leaves the box alone";
}

}  // namespace
}  // namespace opt_test
