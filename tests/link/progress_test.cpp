// Counting and rounding of the two-level progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/progress.h"
#include "support/scripted_ui.h"

namespace {

using namespace Mod_Progress;

// Records what a window would be asked to do.
struct RecordingView : ProgressView {
  // One list for all three kinds of call keeps their order, so a test can compare the whole
  // sequence at once.
  std::vector<std::string> calls;
  void Show(const std::string& caption) override { calls.push_back("show " + caption); }
  void SetBar(int bar, int value) override {
    calls.push_back("bar" + std::to_string(bar) + "=" + std::to_string(value));
  }
  void Close() override { calls.push_back("close"); }
};

class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Ends a progress still shown from elsewhere before view_ is installed, so that its "close" is
    // not recorded here.
    EndShow_Progress();
    InitShow_Progress();
    // InitShow_Progress leaves old phase sizes in the table, so they are cleared by hand.
    ProgressPhaseItems.fill(0);
    previous_ = InstallView(&view_);
    MinRepaintInterval = std::chrono::milliseconds(0);
  }
  void TearDown() override {
    EndShow_Progress();
    // view_ dies with the fixture, so the former view goes back in its place. Ending the progress
    // comes first, while view_ can still take the call.
    InstallView(previous_);
    MinRepaintInterval = std::chrono::milliseconds(50);
  }
  void Start(std::initializer_list<int32_t> phases) {
    InitShow_Progress();
    for (int32_t n : phases) AddShow_Progress(n);
    BeginShow_Progress("Loading");
    // Drops the "show" entry, so the tests see just the calls that follow the start.
    view_.calls.clear();
  }
  void Items(int n) {
    for (int i = 0; i < n; ++i) Next_Show_Progress_Item();
  }

  RecordingView view_;
  UI::ScriptedUI ui_;
  ProgressView* previous_ = nullptr;
};

TEST_F(ProgressTest, EmptyPhasesAreSkipped) {
  Start({5, 0, 3});
  EXPECT_EQ(ProgressPhaseCount, 2);
  Items(5);
  EXPECT_TRUE(ProgressShown);
  EXPECT_EQ(ProgressPhase, 1);
  // The empty phase does not count, so one of two phases is finished: 1 / 2 = 50.
  EXPECT_EQ(ProgressBarValue[0], 50);
  EXPECT_EQ(ProgressBarValue[1], 0);
  Items(3);
  EXPECT_FALSE(ProgressShown);
  EXPECT_EQ(view_.calls.back(), "close");
}

TEST_F(ProgressTest, ThreeItemsShowThirds) {
  Start({3});
  Next_Show_Progress_Item();
  EXPECT_EQ(ProgressBarValue[1], 33);
  Next_Show_Progress_Item();
  EXPECT_EQ(ProgressBarValue[1], 67);
  Next_Show_Progress_Item();
  EXPECT_FALSE(ProgressShown);
  // The third item would make 100, but finishing the last phase closes the window instead, so
  // neither bar1=100 nor bar0=100 is recorded.
  EXPECT_EQ(view_.calls, (std::vector<std::string>{"bar1=33", "bar1=67", "close"}));
}

TEST_F(ProgressTest, HalvesRoundToEven) {
  Start({40});
  Next_Show_Progress_Item();  // 2.5
  EXPECT_EQ(ProgressBarValue[1], 2);
  Items(2);                   // 7.5
  EXPECT_EQ(ProgressBarValue[1], 8);
  EXPECT_EQ(Percent(1, 40), 2);
  // 3 / 40 is 7.5 percent and goes up to 8, while 1 / 40 is 2.5 and goes down to 2: the even
  // neighbour wins.
  EXPECT_EQ(Percent(3, 40), 8);
  EXPECT_EQ(Percent(5, 40), 12);   // 12.5
  EXPECT_EQ(Percent(7, 40), 18);   // 17.5
  EXPECT_EQ(Percent(1, 8), 12);    // 12.5
  EXPECT_EQ(Percent(2, 3), 67);
}

TEST_F(ProgressTest, SingleItemPhaseMovesStraightOn) {
  Start({1, 4});
  Next_Show_Progress_Item();
  EXPECT_EQ(ProgressPhase, 1);
  EXPECT_EQ(ProgressBarValue[0], 50);
  EXPECT_EQ(ProgressBarValue[1], 0);
  // The lower bar never showed anything above 0 for the single-item phase.
  EXPECT_EQ(view_.calls, (std::vector<std::string>{"bar0=50"}));
}

TEST_F(ProgressTest, UpperBarCountsPhasesFinished) {
  Start({2, 2, 2, 2});
  std::vector<int> upper;
  for (int i = 0; i < 6; ++i) {
    Next_Show_Progress_Item();
    upper.push_back(ProgressBarValue[0]);
  }
  // The bar moves when a phase's second item is done: 1 / 4, 2 / 4, 3 / 4. The fourth phase is
  // left unfinished, as ending it would close the window.
  EXPECT_EQ(upper, (std::vector<int>{0, 25, 25, 50, 50, 75}));
}

TEST_F(ProgressTest, RepaintsOnlyWhenTheLowerBarChanges) {
  Start({100000});
  const int before = ui_.yields;
  Items(99999);
  EXPECT_EQ(ui_.yields - before, 100);  // 1 .. 100 (the last item rounds 99.999 to 100)
  EXPECT_TRUE(ProgressShown);
  Next_Show_Progress_Item();
  EXPECT_FALSE(ProgressShown);
}

TEST_F(ProgressTest, RepaintsAreSpacedButTheBarKeepsEveryPercent) {
  // An hour cannot pass during the test, so the result does not depend on the speed of the
  // machine.
  MinRepaintInterval = std::chrono::hours(1);
  Start({100000});
  const int before = ui_.yields;
  Items(50000);
  // Only the first change is repainted within the interval; the bar still moved each time.
  EXPECT_EQ(ui_.yields - before, 1);
  EXPECT_EQ(ProgressBarValue[1], 50);
  EXPECT_EQ(view_.calls.back(), "bar1=50");
}

TEST_F(ProgressTest, LeavingAPhaseEarly) {
  Start({10, 10});
  Items(3);
  // Three of ten items are done. Leaving drops the other seven, counts the phase as finished and
  // starts the next one at item 0.
  Next_Show_Progress_Index();
  EXPECT_EQ(ProgressPhase, 1);
  EXPECT_EQ(ProgressItem, 0);
  EXPECT_EQ(ProgressBarValue[0], 50);
  EXPECT_EQ(ProgressBarValue[1], 0);
}

TEST_F(ProgressTest, EndWhenNotShownDoesNothingAndIndexPastTheEndClosesOnce) {
  EndShow_Progress();
  EXPECT_TRUE(view_.calls.empty());

  Start({2});
  // There is no second phase, so moving on closes the window; the two further calls find nothing
  // shown and must not close it again.
  Next_Show_Progress_Index();
  EXPECT_FALSE(ProgressShown);
  Next_Show_Progress_Index();
  Next_Show_Progress_Index();
  EXPECT_EQ(view_.calls, (std::vector<std::string>{"close"}));
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(ProgressTest, ItemsAfterTheEndOnlyCountAndNeverShowAgain) {
  Start({2});
  Items(2);
  view_.calls.clear();
  Items(500);  // far beyond every declared phase and the phase table
  EXPECT_FALSE(ProgressShown);
  EXPECT_TRUE(view_.calls.empty());
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(ProgressTest, BeginShowsCaptionWithBarsAtZero) {
  InitShow_Progress();
  AddShow_Progress(4);
  // Stale values from an earlier run, which BeginShow_Progress has to reset before the window
  // appears.
  ProgressBarValue = {70, 80};
  BeginShow_Progress("Importing");
  EXPECT_TRUE(ProgressShown);
  EXPECT_EQ(ProgressCaption, "Importing");
  EXPECT_EQ(ProgressBarValue[0], 0);
  EXPECT_EQ(ProgressBarValue[1], 0);
  EXPECT_EQ(view_.calls, (std::vector<std::string>{"show Importing"}));
}

TEST_F(ProgressTest, NoWindowDrawsNothingButKeepsState) {
  InstallView(nullptr);
  Start({4});
  Items(2);
  EXPECT_EQ(ProgressBarValue[1], 50);
  Items(2);
  EXPECT_FALSE(ProgressShown);
}

TEST_F(ProgressTest, PhaseTableHolds101Phases) {
  InitShow_Progress();
  // The sizes start at 1, because a phase of 0 items is ignored and would not fill a place. The
  // next non-empty phase is refused and leaves the count alone, while an empty one still returns
  // true.
  for (int i = 0; i < kMaxPhases; ++i) EXPECT_TRUE(AddShow_Progress(i + 1));
  EXPECT_FALSE(AddShow_Progress(5));
  EXPECT_EQ(ProgressPhaseCount, kMaxPhases);
  EXPECT_TRUE(AddShow_Progress(0));  // ignored, as always
  EXPECT_EQ(ProgressPhaseCount, kMaxPhases);
}

TEST_F(ProgressTest, InitDoesNotClearTheTable) {
  InitShow_Progress();
  AddShow_Progress(7);
  InitShow_Progress();
  EXPECT_EQ(ProgressPhaseCount, 0);
  // Just the count is reset; the old 7 stays until a new phase overwrites it.
  EXPECT_EQ(ProgressPhaseItems[0], 7);
}

TEST_F(ProgressTest, ClampValue) {
  EXPECT_EQ(ClampValue(-3, 0, 100), 0);
  EXPECT_EQ(ClampValue(0, 0, 100), 0);
  EXPECT_EQ(ClampValue(57, 0, 100), 57);
  EXPECT_EQ(ClampValue(100, 0, 100), 100);
  EXPECT_EQ(ClampValue(101, 0, 100), 100);
}

}  // namespace
