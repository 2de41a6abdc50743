// The member list panel: In, Out, the sorts and the moves with their selection rules, limits
// and messages, filling from stored slots and writing them back.
#include "member_editor_fixture.h"

namespace editors_test {
namespace {

using MemberPanel::Panel;
using MemberPanel::Source;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class MemberPanelTest : public MemberEditorTest {};

std::vector<int> SelectedNumbers(const MemberPanel::List& l) {
  std::vector<int> v;
  for (const auto& r : l.rows)
    if (r.selected) v.push_back(r.n);
  return v;
}

TEST_F(MemberPanelTest, InTakesTheFirstFreeSelectedRowsInListOrderAndMovesTheCurrentRow) {
  UseChannels(12);
  struct Case {
    int capacity;
    std::vector<int> members;   // stored before
    std::vector<int> selected;  // the first one is current
    std::vector<int> moved;
    int current;                // the available list's current row afterwards (entry number), 0 none
  };
  const Case cases[] = {
      // Room for all: the current row goes to the next row staying below it.
      {10, {}, {3, 4, 6}, {3, 4, 6}, 5},
      // Room for two of three: the third stays in the available list, still selected.
      {4, {1, 2}, {5, 3, 9}, {3, 5}, 6},
      // The current row is the last row: the first staying row from the top takes over.
      {10, {}, {12, 11}, {11, 12}, 1},
      // The current row is not among the rows that leave: it stays current.
      {2, {}, {7, 2, 3, 4}, {2, 3}, 7},
  };
  for (const Case& c : cases) {
    Panel p(c.capacity, Source::Channels);
    std::vector<int16_t> slots;
    for (int m : c.members) slots.push_back(static_cast<int16_t>(m - 1));
    p.FillFromSlots(static_cast<int>(slots.size()), slots);
    Select(p.Available, c.selected);
    ui.Clear();
    EXPECT_TRUE(p.CommandIn());
    std::vector<int> want = c.members;
    want.insert(want.end(), c.moved.begin(), c.moved.end());
    EXPECT_EQ(Numbers(p.Members), want) << c.capacity;
    for (int n : c.moved) EXPECT_EQ(p.Available.Find(n), -1) << n;
    ASSERT_GE(p.Available.current, 0);
    EXPECT_EQ(p.Available.rows[static_cast<std::size_t>(p.Available.current)].n, c.current);
    // What did not fit stays selected; the new members are not selected.
    std::vector<int> stay;
    for (int n : c.selected)
      if (std::find(c.moved.begin(), c.moved.end(), n) == c.moved.end()) stay.push_back(n);
    std::sort(stay.begin(), stay.end());
    EXPECT_EQ(SelectedNumbers(p.Available), stay);
    EXPECT_TRUE(SelectedNumbers(p.Members).empty());
    EXPECT_TRUE(ui.messages.empty());
  }
}

TEST_F(MemberPanelTest, InOfEveryRowLeavesNoCurrentRow) {
  UseChannels(3);
  Panel p(50, Source::Channels);
  p.FillAll();
  Select(p.Available, {2, 1, 3});
  EXPECT_TRUE(p.CommandIn());
  EXPECT_THAT(Numbers(p.Members), ElementsAre(1, 2, 3));
  EXPECT_EQ(p.Available.Count(), 0);
  EXPECT_EQ(p.Available.current, -1);
}

TEST_F(MemberPanelTest, InOnAFullListIsSilentAndWithoutACurrentRowShowsItsMessage) {
  UseChannels(70);
  for (auto [capacity, source] : {std::pair{50, Source::Channels}, {64, Source::RoamChannels}, {250, Source::Channels}}) {
    if (source == Source::RoamChannels)
      for (int n = 1; n <= 70; ++n) UseRoamChannel(n, "R" + std::to_string(n));
    Panel p(capacity, source);
    std::vector<int16_t> slots(static_cast<std::size_t>(capacity));
    // A full zone needs 250 channels in use.
    if (capacity == 250) UseChannels(260);
    for (int i = 0; i < capacity; ++i) slots[static_cast<std::size_t>(i)] = static_cast<int16_t>(i);
    p.FillFromSlots(capacity, slots);
    ASSERT_EQ(p.Members.Count(), capacity);
    Select(p.Available, {capacity + 1});
    ui.Clear();
    EXPECT_FALSE(p.CommandIn());
    EXPECT_EQ(p.Members.Count(), capacity);
    EXPECT_NE(p.Available.Find(capacity + 1), -1);
    EXPECT_TRUE(ui.messages.empty());
  }
  Panel p(50, Source::Channels);
  p.FillAll();
  p.Available.current = -1;
  EXPECT_FALSE(p.CommandIn());
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"99002"});
  EXPECT_EQ(p.Members.Count(), 0);
}

TEST_F(MemberPanelTest, OutMovesTheCurrentRowOnlyAndPicksTheNextCurrentRow) {
  UseChannels(9);
  struct Case {
    std::vector<int> members;
    int out;
    int current;  // entry number of the member list's current row afterwards; 0 none
  };
  for (const Case& c : {Case{{4, 2, 8}, 2, 8}, Case{{4, 2, 8}, 8, 4}, Case{{6}, 6, 0}}) {
    Panel p(50, Source::Channels);
    std::vector<int16_t> slots;
    for (int m : c.members) slots.push_back(static_cast<int16_t>(m - 1));
    p.FillFromSlots(static_cast<int>(slots.size()), slots);
    // Every member is selected; only the current row moves.
    std::vector<int> all(c.members);
    Select(p.Members, all);
    p.Members.current = p.Members.Find(c.out);
    EXPECT_TRUE(p.CommandOut());
    std::vector<int> want;
    for (int m : c.members)
      if (m != c.out) want.push_back(m);
    EXPECT_EQ(Numbers(p.Members), want);
    EXPECT_NE(p.Available.Find(c.out), -1);
    if (c.current == 0) {
      EXPECT_EQ(p.Members.current, -1);
    } else {
      EXPECT_EQ(p.Members.rows[static_cast<std::size_t>(p.Members.current)].n, c.current);
    }
  }
  Panel p(50, Source::Channels);
  p.FillAll();
  ui.Clear();
  EXPECT_FALSE(p.CommandOut());
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"99003"});
}

TEST_F(MemberPanelTest, ARowComingBackTakesItsPlaceByNumberUntilASortButtonWasUsed) {
  UseChannels(8);
  Panel p(50, Source::Channels);
  const std::vector<int16_t> slots{4, 6};  // channels 5 and 7
  p.FillFromSlots(2, slots);
  Select(p.Available, {3});
  const int currentBefore = p.Available.current;
  p.Members.current = 0;
  ASSERT_TRUE(p.CommandOut());
  EXPECT_THAT(Numbers(p.Available), ElementsAre(1, 2, 3, 4, 5, 6, 8));
  // The available list's current row stays on its row.
  EXPECT_EQ(p.Available.rows[static_cast<std::size_t>(p.Available.current)].n, 3);
  EXPECT_EQ(currentBefore, 2);

  p.Command_Order(5);  // by name: "Ch 1" .. "Ch 8", same order
  p.Members.current = 0;
  ASSERT_TRUE(p.CommandOut());
  EXPECT_THAT(Numbers(p.Available), ElementsAre(1, 2, 3, 4, 5, 6, 8, 7));
}

TEST_F(MemberPanelTest, SortsAreByNumberThroughTheSortColumnOrByName) {
  UseChannel(9, "Bravo");
  UseChannel(10, "Alpha");
  UseChannel(100, "Charlie");
  Panel p(50, Source::Channels);
  const std::vector<int16_t> slots{99, 9, 8};
  p.FillFromSlots(3, slots);
  p.Members.current = p.Members.Find(9);
  EXPECT_EQ(p.Members.rows[1].SortText(), "0010");
  p.Command_Order(0);
  EXPECT_THAT(Numbers(p.Members), ElementsAre(9, 10, 100));
  EXPECT_EQ(p.Members.rows[static_cast<std::size_t>(p.Members.current)].n, 9);
  p.Command_Order(1);
  EXPECT_THAT(Numbers(p.Members), ElementsAre(10, 9, 100));
  EXPECT_EQ(p.Members.rows[static_cast<std::size_t>(p.Members.current)].n, 9);
  EXPECT_EQ(p.Members.rows[0].Key(), "N10");
  EXPECT_EQ(p.Members.rows[0].NameKey(), "C10");
}

TEST_F(MemberPanelTest, UpAndDownKeepTheMovedRowCurrent) {
  UseChannels(5);
  Panel p(50, Source::Channels);
  const std::vector<int16_t> slots{0, 1, 2, 3, 4};
  p.FillFromSlots(5, slots);
  p.Members.current = p.Members.Find(4);
  p.Command_Order(2);
  p.Command_Order(2);
  EXPECT_THAT(Numbers(p.Members), ElementsAre(1, 4, 2, 3, 5));
  EXPECT_EQ(p.Members.rows[static_cast<std::size_t>(p.Members.current)].n, 4);
  EXPECT_EQ(p.Members.rows[1].pos, "0002");
  p.Command_Order(3);
  EXPECT_THAT(Numbers(p.Members), ElementsAre(1, 2, 4, 3, 5));
  // Up on the first row and Down on the last do nothing.
  p.Members.current = 0;
  p.Command_Order(2);
  p.Members.current = 4;
  p.Command_Order(3);
  EXPECT_THAT(Numbers(p.Members), ElementsAre(1, 2, 4, 3, 5));
  EXPECT_EQ(p.Members.current, 4);
  ui.Clear();
  p.Members.current = -1;
  p.Command_Order(2);
  p.Command_Order(3);
  EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"99002", "99002"}));
}

TEST_F(MemberPanelTest, BadSlotsNeverReachOutsideTheListsAndAreCleanedAtTheNextStore) {
  UseChannels(10);
  Codeplug::CHs(Data)[5].Valid = 0;  // channel 6 not in use
  Panel p(50, Source::Channels);
  // Repeats, slots outside the channels, a member not in use and a count above the capacity.
  std::array<int16_t, 50> slots;
  slots.fill(-1);
  const int16_t stored[] = {2, 2, -1, 4000, 5000, -30000, 5, 7};
  std::copy(std::begin(stored), std::end(stored), slots.begin());
  slots[49] = 0;
  p.FillFromSlots(300, slots);
  EXPECT_THAT(Numbers(p.Members), ElementsAre(3, 8, 1));
  EXPECT_THAT(Numbers(p.Available), ElementsAre(2, 4, 5, 7, 9, 10));
  std::array<int16_t, 50> out{};
  int16_t count = 99;
  p.Store(count, out);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(Slots(out, 4), (std::vector<int>{2, 7, 0, -1}));
  EXPECT_EQ(std::count(out.begin(), out.end(), -1), 47);

  for (int n = 1; n <= 3; ++n) UseRoamChannel(n, "R");
  Panel roam(64, Source::RoamChannels);
  const std::vector<int16_t> rslots{250, 2, -5, 0};
  roam.FillFromSlots(4, rslots);
  EXPECT_THAT(Numbers(roam.Members), ElementsAre(3, 1));
  EXPECT_THAT(Numbers(roam.Available), ElementsAre(2));
}

}  // namespace
}  // namespace editors_test
