// The option lists 0 to 50 and the key lists: items, the item a stored value shows, and the
// value the working copy and, after OK, the live record hold.
#include <gtest/gtest.h>

#include "opt_fixture.h"
#include "settings/opt_keys.h"
#include "settings/opt_table.h"

namespace opt_test {
namespace {

struct FixedCase {
  int index;
  Items items;
  int first;   // the value of item 0
};

// Every list of fixed items, with the items it must offer (texts read as their numbers).
std::vector<FixedCase> FixedCases() {
  const Items offOn = Texts({39006, 39007});
  const Items vfoMem = Texts({39003, 39004});
  const Items sql = Cat({Texts({39006}), Lits({"1", "2", "3", "4", "5"})});
  const Items hold = Cat({Run(1, 30, 1, "39005"), Lits({"30min"}), Texts({30766})});
  return {
      {0, Texts({39000, 39002}), 0},
      {1, vfoMem, 0},
      {5, Cat({Texts({39006, 39008, 39009, 39010, 39011}), Lits({"55HZ"})}), 0},
      {6, Texts({39006, 39012, 39013}), 0},
      {7, offOn, 0},
      {8, vfoMem, 0},
      {10, Texts({39006, 39014, 39015, 39016, 39017}), 0},
      {12, Cat({Texts({39006}), Lits({"1", "2", "3", "4", "5", "6", "7", "8"}), Texts({39079, 39080})}), 0},
      {13, Texts({39025, 39026}), 0},
      {24, Cat({Texts({39006}), Run(1, 8, 30, "39005")}), 0},
      {26, Lits({"2.5K", "5K", "6.25K", "8.33K", "10K", "12.5K", "20K", "25K", "30K", "50K"}), 0},
      {27, sql, 0},
      {28, Texts({39020, 39021, 39041}), 0},
      {29, Lits({"1", "2", "3", "4", "5"}), 0},
      {30, hold, 1},
      {31, Run(0, 60, 20, "39022"), 0},
      {32, offOn, 0},
      {34, Texts({39023, 39024}), 0},
      {35, Run(0, 50, 20, "39022"), 0},
      {36, Lits({"1", "2", "3", "4", "5"}), 0},
      {37, offOn, 0},
      {38, Texts({30081, 30082}), 0},
      {39, Texts({30085, 30086}), 0},
      {40, offOn, 0},
      {41, Texts({30087, 30088}), 0},
      {42, offOn, 0},
      {43, Texts({30089, 30090, 30091, 30092}), 0},
      {44, Texts({39027, 39028, 39049}), 0},
      {45, offOn, 0},
      {46, sql, 0},
      {47, vfoMem, 0},
      {49, hold, 1},
      {50, Cat({Texts({39044}), Run(1, 6, 5, "39005")}), 0},
  };
}

// The field of a list as a number (the table's own accessor is what is under test elsewhere).
int32_t FieldOf(int index) {
  return OptTable::Find(index)->field.Get(Codeplug::DataHead(Data).OptionData, Codeplug::OptionalExData(Data), Codeplug::TalkAliasData(Data));
}
void SetField(int index, int32_t v) {
  OptTable::Find(index)->field.Set(Codeplug::DataHead(Data).OptionData, Codeplug::OptionalExData(Data), Codeplug::TalkAliasData(Data), v);
}

TEST_F(OptTest, FixedListsOfferTheirItemsAndShowInRangeNegativeAndTooLargeValues) {
  Opt().DSP = 1;   // keeps the lists 1 and 47 free of the display-mode rule
  for (const FixedCase& c : FixedCases()) {
    SCOPED_TRACE("list " + N(c.index));
    const int count = static_cast<int>(c.items.size());
    // value -> (position shown, value stored)
    const std::vector<std::tuple<int32_t, int, int32_t>> values{
        {c.first + count - 1, count - 1, c.first + count - 1},   // the last item
        {c.first + 1, 1, c.first + 1},                           // an inner item
        {-1, 0, c.first},                                        // below the list
        {c.first + count, 0, c.first},                           // just beyond it
    };
    for (const auto& [stored, shown, result] : values) {
      if (c.index == 0 && stored != 1) continue;   // list 0 is the display mode kept above
      SetField(c.index, stored);
      OptEditor& e = Open();
      EXPECT_EQ(List(c.index).items, c.items);
      EXPECT_EQ(List(c.index).index, shown) << "value " << stored;
      EXPECT_EQ(OptTable::Find(c.index)->field.Get(e.EditOptData, e.EditOptExData, e.EditTalkAlias), result);
      e.CommandOK_Click();
      EXPECT_EQ(FieldOf(c.index), result) << "value " << stored;
    }
  }
}

TEST_F(OptTest, EveryListOfTheFirstGroupHasARowOnItsTab) {
  // (index, tab): kOuterFrame for the hidden lists outside the tabs
  const std::vector<std::pair<int, int>> tabs{
      {0, 0},  {1, 0},  {2, 0},  {3, -1},  {4, -1},  {5, 2},   {6, 2},   {7, 3},   {8, 3},   {9, 3},
      {10, 4}, {11, -1}, {12, 9}, {13, 5}, {24, 6}, {25, 6},  {26, 6},  {27, 6},  {28, 12}, {29, 15},
      {30, 7}, {31, 7}, {32, 14}, {33, -1}, {34, -1}, {35, 7}, {36, 10}, {37, 11}, {38, 9},  {39, -1},
      {40, 3}, {41, 0}, {42, 0}, {43, 6},  {44, 8},  {45, 8},  {46, 6},  {47, 0},  {48, 0},  {49, 7},
      {50, -1}};
  for (int k = 14; k <= 23; ++k) EXPECT_EQ(OptTable::Find(k)->tab, 5);
  for (auto [i, tab] : tabs) {
    const OptTable::Row* r = OptTable::Find(i);
    ASSERT_NE(r, nullptr) << i;
    EXPECT_EQ(r->tab, tab) << i;
    EXPECT_EQ(r->hidden, tab == -1) << i;
  }
  OptEditor& e = Open();
  for (auto [i, tab] : tabs) {
    EXPECT_EQ(List(i).visible, tab != -1 && i != 37) << i;   // 37 waits for switch 5
    if (i != 7) {
      EXPECT_EQ(e.Label8[static_cast<std::size_t>(i)].text, N(30120 + i));
    }
  }
  EXPECT_EQ(e.Label8[7].text, "FM Function") << "list 7's caption follows switch 10";
}

TEST_F(OptTest, ListsThatBindNoFieldStayEmptyAndTouchNothing) {
  OptEditor& e = Open();
  for (int i : {3, 4, 11, 33}) {
    EXPECT_TRUE(List(i).items.empty()) << i;
    EXPECT_EQ(List(i).index, -1) << i;
    EXPECT_FALSE(List(i).visible) << i;
  }
  const Option before = e.EditOptData;
  for (int i : {3, 4, 11, 33}) e.Choose(i, 0);
  EXPECT_EQ(std::memcmp(&e.EditOptData, &before, sizeof(Option)), 0);

}

TEST_F(OptTest, ByteFieldsKeepTheirCodesThroughTheKeyLists) {
  // Codes that every key list offers, one per slot, survive open and OK unchanged.
  for (int k = 0; k < 10; ++k) Opt().pf[static_cast<std::size_t>(k)] = static_cast<uint8_t>(1 + k);
  for (int k = 10; k < 20; ++k) Opt().pf[static_cast<std::size_t>(k)] = static_cast<uint8_t>(8 + k);
  OptEx().KeyPushS = 48;
  OptEx().KeyPushL = 59;
  const Option before = Opt();
  OptEditor& e = Open();
  for (int k = 0; k < 10; ++k) EXPECT_EQ(e.ChosenValue(14 + k), 1 + k);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(List(135 + k).Text(), N(OptKeys::CodeTextId(18 + k)));
  EXPECT_EQ(List(162).Text(), "39216");
  EXPECT_EQ(List(163).Text(), "39227");
  e.CommandOK_Click();
  EXPECT_EQ(Opt().pf, before.pf);
  EXPECT_EQ(OptEx().KeyPushS, 48);
  EXPECT_EQ(OptEx().KeyPushL, 59);
}

}  // namespace
}  // namespace opt_test
