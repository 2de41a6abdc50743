// The option lists 51 to 208 with fixed items: where each sits, the items it offers, the item
// a stored value shows (the last, an inner one, just beyond and far outside the list) and the
// value the working copy and, after OK, the live records hold. Lists that are hidden by a
// switch or never visible are shown and stored all the same.
#include <gtest/gtest.h>

#include <set>

#include "opt_fixture.h"
#include "settings/opt_table.h"

namespace opt_test {
namespace {

// Item k stands for the stored value first + k, so with first at 5 the value 7 is at position 2.
// The index is the list's number in OptTable, and items holds the expected texts in display order.
struct Case {
  int index;
  int tab;        // -1: outside the tabs
  Items items;
  int first = 0;  // the value of item 0
};

std::vector<Case> Cases() {
  const Items offOn = Texts({39006, 39007});
  const Items offOnTa = Texts({30758, 30759});
  const Items colours = Texts({39081, 39082, 39083, 39084, 39085, 39086, 39087});
  const Items hold = Cat({Run(1, 30, 1, "39005"), Lits({"30min"}), Texts({30766})});
  const Items offThen5 = Cat({Texts({39006}), Run(1, 5, 1)});
  // The zones are not evenly spaced, so the stored value is a position and not an hour: "UTC" is
  // 13, "UTC+05:45" is 22 and the last one is 31.
  const Items zones{"UTC-12:00", "UTC-11:00", "UTC-10:00", "UTC-09:00", "UTC-08:00", "UTC-07:00", "UTC-06:00",
                    "UTC-05:00", "UTC-04:00", "UTC-03:30", "UTC-03:00", "UTC-02:00", "UTC-01:00", "UTC",
                    "UTC+01:00", "UTC+02:00", "UTC+03:00", "UTC+03:30", "UTC+04:00", "UTC+04:30", "UTC+05:00",
                    "UTC+05:30", "UTC+05:45", "UTC+06:00", "UTC+07:00", "UTC+08:00", "UTC+08:30", "UTC+09:00",
                    "UTC+10:00", "UTC+11:00", "UTC+12:00", "UTC+13:00"};
  Items delays, vox;
  // Integer arithmetic gives exact decimals: i = 7 makes 14, so 1 and 4, shown as "1.4" followed
  // by text 39005. The 26 items run from 0.0 to 5.0 in steps of 0.2.
  for (int i = 0; i <= 25; ++i) delays.push_back(N(i * 2 / 10) + "." + N(i * 2 % 10) + "39005");
  for (int i = 0; i <= 25; ++i) vox.push_back(N((5 + i) / 10) + "." + N((5 + i) % 10));
  // Numbers not in this table bind no field, such as 55, or have a rule of their own, such as 77.
  // A list added here is picked up by both tests that walk the table.
  return {
      {51, 9, Texts({30081, 30082})},
      {52, 11, zones},
      {53, 9, Texts({39006, 39038, 39039, 39040})},
      {54, 9, offOn},
      {58, 9, Texts({39006, 390699, 390700, 390701})},
      {59, 10, Run(1, 12, 5)},
      {60, 7, offOn},
      {61, 9, offOn},
      {62, 10, offOn},
      {63, 15, Cat({Texts({39057}), Run(1, 8, 1)})},
      {64, 7, offOn},
      {66, 7, offOn},
      {67, 11, offOn},
      {69, 5, Run(1, 5, 1)},
      {70, 10, offOn},
      {71, 13, Texts({39006, 39050, 39051})},
      {72, 7, Texts({39006, 39045, 39046})},
      {75, 6, Run(0, 30, 1)},
      {76, 10, offOn},
      {79, 6, offOn},
      {82, 15, offOn},
      {84, 7, Texts({39052, 39053})},
      {85, 7, Texts({39052, 39053})},
      {86, 7, offOn},
      {87, 10, Texts({39006, 39055, 39056, 39058})},
      {89, 11, offOn},
      {90, 14, delays},
      {91, 10, Texts({39059, 39060})},
      {92, 1, offOn},
      {93, 1, offOn},
      {94, 1, offOn},
      {95, 9, offOn},
      {96, 11, Run(5, 255, 1), 5},
      {97, 1, Run(1, 5, 1)},
      {98, 1, Run(1, 5, 1)},
      {99, 10, Texts({39061, 39062})},
      {100, 10, offOn},
      {101, 13, Run(1, 256, 1)},
      {103, 10, colours},
      {104, 11, Texts({39065, 39066})},
      {108, 10, Texts({39088, 39089, 39090, 39091, 39092, 39093, 39094, 39095})},
      {109, 10, Texts({39068, 39069, 390690})},
      {110, 13, Cat({Texts({39006}), Run(1, 30, 1)})},
      {112, 7, Texts({39070, 39071, 39098})},
      {114, 13, Texts({39006, 39050, 39051})},
      {115, 6, offOn},
      {117, 8, offOn},
      {123, 13, offOn},
      {124, 13, Run(1, 10, 5)},
      {125, 13, Run(1, 3, 1)},
      {126, 13, Texts({39073, 39074})},
      {127, -1, Cat({Texts({39006}), Run(1, 30, 1)})},
      {128, 10, offOn},
      {129, 10, offOn},
      {130, 10, colours},
      {131, 13, Texts({39006, 39077, 39078})},
      {132, 10, Cat({Texts({39006}), Run(1, 30, 1)})},
      {133, 13, offOn},
      {145, 13, Run(1, 10, 1)},
      {146, 6, Cat({Texts({39006}), Run(1, 255, 1)})},
      {147, 6, Cat({Texts({39006}), Run(1, 3, 1)})},
      {148, 6, vox},
      {149, 13, offOnTa},
      {150, 6, offOnTa},
      {151, 6, Texts({30761, 30762, 30763})},
      {152, 11, Texts({30764, 30765})},
      {153, 1, Cat({Texts({39006}), Run(1, 30, 1, "s"), Texts({30766})})},
      {154, 6, Texts({30767, 30768})},
      {155, 1, offOnTa},
      {156, 1, Cat({Texts({30778}), Run(1, 4, 1, "min")})},
      {157, 6, Texts({30770, 30771, 30775})},
      {158, 6, Run(1, 10, 1)},
      {159, 11, Texts({30772, 30773, 30774})},
      {160, 7, hold, 1},
      {161, 7, hold, 1},
      {164, 10, colours},
      {165, 6, Texts({39096, 39097})},
      {166, 0, Texts({30776, 30777})},
      {167, 6, offOn},
      {168, 1, Lits({"30ms", "1.0s", "1.5s", "2.0s", "2.5s", "3.0s", "3.5s", "4.0s", "4.5s", "5.0s", "5.5s"})},
      {169, 2, Run(1, 100, 10, "MS")},
      {170, 6, Texts({30780, 30779})},
      {171, 10, colours},
      {172, 10, colours},
      {173, 4, Texts({30781, 30782})},
      {174, 3, Texts({30786, 30785})},
      {176, 3, Texts({30788, 30789})},
      {177, 3, offThen5},
      {181, 9, offOn},
      {182, 10, Lits({"yyyy/m/d", "d/m/yyyy"})},
      {183, 15, Run(1, 5, 1)},
      {190, 1, Run(1, 5, 1)},
      {191, 1, Run(1, 32, 1)},
      {192, 1, Cat({Texts({39044}), Run(1, 5, 5, "s"), Run(1, 5, 1, "min"), Lits({"15min", "35min", "45min", "1Hour"})})},
      {193, 1, Texts({30790, 30791})},
      {194, 11, offOn},
      {195, 13, Texts({39006, 390691, 390692})},
      {196, 13, Texts({39006, 390693, 390694})},
      {197, 13, Texts({39006, 390695, 390696})},
      {198, 13, Texts({39006, 390697, 390698})},
      {202, 1, offThen5},
      {203, 1, offOn},
      {204, 1, offThen5},
      {205, 1, Run(1, 9, 1)},
      {206, 1, Lits({"0.5", "1.0", "1.5", "2.0", "2.5", "3.0", "3.5", "4.0", "4.5", "5.0"})},
      {207, 1, Run(0, 32, 1)},
      {208, 1, Run(0, 32, 1)},
  };
}

// The result of Find is used without a null check, so index must be one the table has; the test of
// the unbound lists checks for null itself.
const OptTable::Field& FieldOf(int index) { return OptTable::Find(index)->field; }
// A field may lie in any of the three records, so Get is handed all of them. The same call with
// the editor's three copies reads the working value instead.
int32_t Live(int index) { return FieldOf(index).Get(Codeplug::DataHead(Data).OptionData, Codeplug::OptionalExData(Data), Codeplug::TalkAliasData(Data)); }
void SetLive(int index, int32_t v) {
  FieldOf(index).Set(Codeplug::DataHead(Data).OptionData, Codeplug::OptionalExData(Data), Codeplug::TalkAliasData(Data), v);
}

// For a value the list offers, result equals stored. For any other value, position 0 is shown and
// result is the value of item 0.
struct Probe {
  int32_t stored;   // the live value before opening
  int shown;        // the position shown
  int32_t result;   // the value after open and after OK
};

// The values to try on a list: the last item, an inner one, just beyond the list, far
// outside it (255 for a byte, -1 for a signed field), and below the first value.
std::vector<Probe> Probes(const Case& c) {
  const int count = static_cast<int>(c.items.size());
  // Any kind but OptI16 is treated as a byte. This sets both the upper limit and the far probe,
  // which is 255 or -1.
  const bool isByte = FieldOf(c.index).kind != OptTable::Field::Kind::OptI16;
  // A byte list of 7 items from 0 is probed with 6 and 1, which stay, then with 7 and 255, which
  // both become 0.
  std::vector<Probe> p{{c.first + count - 1, count - 1, c.first + count - 1}, {c.first + 1, 1, c.first + 1}};
  // A value just beyond the list exists only if the field can hold it: a byte list whose values
  // end at 255 gets no probe above them, here or on the next line.
  if (c.first + count <= (isByte ? 255 : 32767)) p.push_back({c.first + count, 0, c.first});
  if (isByte && c.first + count <= 255) p.push_back({255, 0, c.first});
  if (!isByte) p.push_back({-1, 0, c.first});
  // Only a list that starts above 0 has a value below its first one. This makes five the largest
  // number of probes, which the number of rounds in the test must match.
  if (c.first > 0) p.push_back({0, 0, c.first});
  return p;
}

TEST_F(OptTest, LaterFixedListsOfferTheirItemsAndShowAndStoreEveryValue) {
  // The entries of tried point at elements of this vector, so it must stay alive and unchanged for
  // the whole test.
  const std::vector<Case> cases = Cases();
  // Each round sets one probe of every list at once, opens once and presses OK.
  for (std::size_t round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + N(static_cast<int>(round)));
    std::vector<std::pair<const Case*, Probe>> tried;
    for (const Case& c : cases) {
      const auto probes = Probes(c);
      // A list with fewer probes drops out of the later rounds. It keeps the value the last OK
      // left and is not compared again.
      if (round >= probes.size()) continue;
      SetLive(c.index, probes[round].stored);
      tried.emplace_back(&c, probes[round]);
    }
    OptEditor& e = Open();
    // The working copy already holds the corrected value before OK, because showing a list stores
    // what it shows. The live records are compared only after OK.
    for (const auto& [c, p] : tried) {
      EXPECT_EQ(List(c->index).items, c->items) << c->index;
      EXPECT_EQ(List(c->index).index, p.shown) << c->index << " value " << p.stored;
      EXPECT_EQ(FieldOf(c->index).Get(e.EditOptData, e.EditOptExData, e.EditTalkAlias), p.result)
          << c->index << " value " << p.stored;
    }
    e.CommandOK_Click();
    for (const auto& [c, p] : tried) EXPECT_EQ(Live(c->index), p.result) << c->index << " value " << p.stored;
  }
}

TEST_F(OptTest, LaterListsSitOnTheirTabsAndFramesWithTheirCaptions) {
  OptEditor& e = Open();
  const std::set<int> neverShown{79, 127, 132, 147, 148, 152, 196};
  // A list in this set is not hidden by its row, only kept invisible by a switch, so the row's
  // flag and the list's visibility are checked separately.
  const std::set<int> bySwitch{89, 92, 93, 94, 95, 96, 97, 98, 104};   // all switches are off
  for (const Case& c : Cases()) {
    const OptTable::Row* r = OptTable::Find(c.index);
    EXPECT_EQ(r->tab, c.tab) << c.index;
    EXPECT_EQ(r->hidden, neverShown.count(c.index) > 0) << c.index;
    EXPECT_EQ(List(c.index).visible, !neverShown.count(c.index) && !bySwitch.count(c.index)) << c.index;
  }
  for (int i = 51; i <= 208; ++i) EXPECT_EQ(e.Label8[static_cast<std::size_t>(i)].text, N(OptTable::LabelText(i))) << i;
  for (int i = 174; i <= 177; ++i) EXPECT_EQ(OptTable::Find(i)->container, OptTable::Container::AM) << i;
  for (int i : {184, 185, 186, 187, 188, 189, 190, 191, 192, 193, 199, 200, 201, 202, 203, 204})
    EXPECT_EQ(OptTable::Find(i)->container, OptTable::Container::BluetoothHandset) << i;
  for (int i : {207, 208}) EXPECT_EQ(OptTable::Find(i)->container, OptTable::Container::Frame2) << i;
  EXPECT_TRUE(List(90).visible) << "the record delay shows while switch 7 is off";
}

TEST_F(OptTest, ListsThatBindNoFieldInTheLaterGroupsStoreNothing) {
  const std::vector<int> unbound{55, 56, 57, 65, 68, 73, 74, 83, 88, 102, 116, 122};
  for (int i : unbound) {
    const OptTable::Row* r = OptTable::Find(i);
    ASSERT_NE(r, nullptr) << i;
    EXPECT_EQ(r->field.kind, OptTable::Field::Kind::None) << i;
    EXPECT_TRUE(r->hidden) << i;
  }
  OptEditor& e = Open();
  // Opening may itself correct values in the working copy, so the copies to compare with are taken
  // after Open and before the choices.
  const Option o = e.EditOptData;
  const Optional_Ex x = e.EditOptExData;
  for (int i : unbound) {
    EXPECT_TRUE(List(i).items.empty()) << i;
    // Position 0 does not exist in an empty list, so this choice must pass without touching a
    // record.
    e.Choose(i, 0);
  }
  EXPECT_EQ(e.EditOptData, o);
  EXPECT_EQ(e.EditOptExData, x);
}

}  // namespace
}  // namespace opt_test
