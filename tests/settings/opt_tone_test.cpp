// The prompt tone fields and their preview: the limits of the fields, what Play corrects and
// plays, the timing of the steps on a clock of the test's own, the samples of a tone, and a
// machine without sound output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "opt_fixture.h"
#include "recording_sink.h"
#include "settings/sound_out.h"
#include "support/scripted_ui.h"

namespace opt_test {
namespace {

using Calls = std::vector<std::string>;

// Each test starts with an empty log and with the notice about missing sound not yet given. All
// sinks a test opens write to the one log, so calls made through several dialogs in a row stand in
// a single list, in the order they happened.
class OptToneTest : public OptTest {
 protected:
  void SetUp() override {
    OptTest::SetUp();
    // The flag belongs to the class, not to one editor, so a test that has triggered the notice
    // would otherwise silence it in the tests that run after it.
    OptEditor::NoSoundReported = false;
    log_ = std::make_shared<SoundLog>();
  }
  OptEditor& OpenWithSink() {
    OptEditor& e = Open();
    e.SetSound(std::make_unique<RecordingSink>(log_));
    return e;
  }
  // Shared with the sinks, so the log can still be read once the editor and its sink are gone, as
  // after ed_.reset().
  std::shared_ptr<SoundLog> log_;
  UI::ScriptedUI ui_;
};

// Frequency and time follow different rules: a frequency below 300 becomes 0 and one above 3000
// becomes 3000, while a time is cut down to a multiple of 10 and to 200 at most. An empty text or
// one that is no number gives 0 in both. Typing 57 therefore leaves 0 Hz and 50 ms.
TEST_F(OptToneTest, ToneFieldsKeepTheirLimitsWhenLeft) {
  struct {
    const char* typed;
    const char* freq;
    const char* time;
  } const cases[] = {
      {"299", "0", "200"}, {"300", "300", "200"}, {"5000", "3000", "200"}, {"", "0", "0"},   {"x", "0", "0"},
      {"205", "0", "200"}, {"57", "0", "50"},     {"9", "0", "0"},         {"200", "0", "200"}, {"3000", "3000", "200"},
      {"0", "0", "0"},     {"150", "0", "150"},   {"1000", "1000", "200"},
  };
  OptEditor& e = Open();
  const auto before = e.EditToneTipData;
  for (const auto& c : cases) {
    e.TextBox5[3].text = c.typed;
    e.TextBox6[3].text = c.typed;
    e.TextBox5_LostFocus(3);
    e.TextBox6_LostFocus(3);
    EXPECT_EQ(e.TextBox5[3].text, c.freq) << c.typed;
    EXPECT_EQ(e.TextBox6[3].text, c.time) << c.typed;
  }
  EXPECT_EQ(e.EditToneTipData, before) << "leaving a field stores nothing";
}

// Values outside the limits can already stand in the codeplug. The dialog shows the 150 Hz
// unchanged, and only OK writes the corrected steps back: 150 Hz becomes 0, 105 ms becomes 100,
// 250 ms becomes 200.
TEST_F(OptToneTest, OpenAndOkCorrectStepsTheFieldsWouldNotAllow) {
  Codeplug::ToneTip_S(Data)[0] = {150, 105};
  Codeplug::ToneTip_E(Data)[2] = {5000, 250};
  Codeplug::ToneTip_O(Data)[4] = {2500, 95};
  OptEditor& e = Open();
  EXPECT_EQ(e.TextBox5[0].text, "150") << "shown as stored";
  e.CommandOK_Click();
  EXPECT_EQ(Codeplug::ToneTip_S(Data)[0], (ToneTip{0, 100}));
  EXPECT_EQ(Codeplug::ToneTip_E(Data)[2], (ToneTip{3000, 200}));
  EXPECT_EQ(Codeplug::ToneTip_O(Data)[4], (ToneTip{2500, 90}));
}

// The fields of the groups follow each other, five steps to a group, so field 7 is group 1 (E),
// step 2. Started at 1000, the corrected steps of E are due at 1000, 1050, 1080, 1130 and again
// 1130, and the end comes at 1330. PreviewTick returns the milliseconds to the next of these
// times, or -1 at the end.
TEST_F(OptToneTest, PlayCorrectsAllStepsAndPlaysItsGroupOnTime) {
  Codeplug::ToneTip_S(Data) = {ToneTip{1000, 100}, {0, 100}, {2000, 100}, {0, 100}, {3000, 100}};
  // The 49 Hz of step 2 also lies below 300, so Play turns it into a pause although its frequency
  // field is left alone.
  Codeplug::ToneTip_E(Data) = {ToneTip{800, 50}, {0, 30}, {49, 20}, {1200, 0}, {700, 200}};
  OptEditor& e = OpenWithSink();
  e.TextBox5[0].text = "120";    // group S: below 300, a pause
  e.TextBox6[7].text = "57";     // group E, step 2: 50 ms
  e.TextBox5[9].text = "9999";   // group E, step 4: 3000 Hz
  Play(e, 1, 1000);
  EXPECT_EQ(e.TextBox5[0].text, "0") << "every group is corrected";
  EXPECT_EQ(e.EditToneTipData[0], (ToneTip{0, 100}));
  EXPECT_EQ(e.EditToneTipData[7], (ToneTip{0, 50}));
  EXPECT_EQ(e.EditToneTipData[9], (ToneTip{3000, 200}));
  // Step by step on the test's clock: a tone, a pause, a pause, nothing for no time, a tone.
  EXPECT_EQ(log_->calls, (Calls{"open", "tone 800 50"}));
  EXPECT_EQ(e.PreviewTick(1049), 1);
  EXPECT_EQ(log_->calls.size(), 2u);
  EXPECT_EQ(e.PreviewTick(1050), 30);
  EXPECT_EQ(log_->calls.back(), "silence 30");
  EXPECT_EQ(e.PreviewTick(1080), 50);
  EXPECT_EQ(log_->calls.back(), "silence 50");
  EXPECT_EQ(e.PreviewTick(1130), 200) << "the step of no time is skipped";
  EXPECT_EQ(log_->calls.back(), "tone 3000 200");
  EXPECT_TRUE(e.Previewing());
  EXPECT_EQ(e.PreviewTick(1330), -1);
  EXPECT_FALSE(e.Previewing());
  EXPECT_EQ(log_->calls, (Calls{"open", "tone 800 50", "silence 30", "silence 50", "tone 3000 200"}));
  EXPECT_TRUE(ui_.Texts().empty());
  EXPECT_EQ(Codeplug::ToneTip_E(Data)[2], (ToneTip{49, 20})) << "Play changes only the working copy";
  e.CommandCANCEL_Click();
  EXPECT_EQ(Codeplug::ToneTip_S(Data)[0], (ToneTip{1000, 100}));

  // The counterpart with OK: playing group S also takes over the frequency typed for group E,
  // which keeps its stored 50 ms.
  OptEditor& ok = OpenWithSink();
  ok.TextBox5[5].text = "1500";
  Play(ok, 0, 0);
  ok.CommandOK_Click();
  EXPECT_EQ(Codeplug::ToneTip_E(Data)[0], (ToneTip{1500, 50}));
}

// The plan is fixed at the start: steps at 0, 100, 200, 300 and 400, the end at 500. A tick at 250
// finds the steps of 100 and 200 due and returns the 50 ms left to 300, so a delay does not shift
// later steps. The tick at 1000 queues the last two, which makes one open and five steps.
TEST_F(OptToneTest, ALateTimerPlaysTheMissedStepsBackToBack) {
  OptEditor& e = OpenWithSink();
  Play(e, 0, 0);   // the new codeplug's S: 1000 Hz, pause, 2000 Hz, pause, 3000 Hz, 100 ms each
  EXPECT_EQ(e.PreviewTick(250), 50) << "two steps late: both queued, the next one on its plan";
  EXPECT_EQ(log_->calls, (Calls{"open", "tone 1000 100", "silence 100", "tone 2000 100"}));
  EXPECT_EQ(e.PreviewTick(1000), -1);
  EXPECT_EQ(log_->calls.size(), 6u);
}

// Play during a preview first stops the output, then opens it again and begins with the first step
// of the new group; the steps left over from the old plan are dropped.
TEST_F(OptToneTest, PlayWhilePlayingRestartsAndClosingStops) {
  OptEditor& e = OpenWithSink();
  Play(e, 0, 0);
  e.PreviewTick(100);
  Play(e, 2, 150);
  EXPECT_EQ(log_->calls, (Calls{"open", "tone 1000 100", "silence 100", "stop", "open", "tone 1000 100"}));
  EXPECT_TRUE(e.Previewing());
  e.CommandOK_Click();
  EXPECT_FALSE(e.Previewing());
  EXPECT_EQ(log_->calls.back(), "stop");
  EXPECT_EQ(e.PreviewTick(10000), -1) << "nothing plays after OK";

  OptEditor& c = OpenWithSink();
  Play(c, 1, 0);
  c.CommandCANCEL_Click();
  EXPECT_EQ(log_->calls.back(), "stop");
  EXPECT_FALSE(c.Previewing());
  // A dialog that goes away while it plays stops its output on the way.
  OptEditor& d = OpenWithSink();
  Play(d, 1, 0);
  ed_.reset();
  EXPECT_EQ(log_->calls.back(), "stop");
}

// Each Play tries to open the output again, hence three opens, but after a failed open no tone,
// silence or stop reaches the sink. NoSoundReported holds across editors, so the second dialog
// says nothing either.
TEST_F(OptToneTest, WithoutSoundOutputPlaySaysSoOnceAndRunsSilently) {
  log_->hasOutput = false;
  OptEditor& e = OpenWithSink();
  Play(e, 0, 0);
  ASSERT_EQ(ui_.Texts().size(), 1u);
  EXPECT_EQ(ui_.Texts()[0], "39330");
  EXPECT_TRUE(e.Previewing()) << "the steps run on without sound";
  EXPECT_EQ(e.PreviewTick(100), 100);
  EXPECT_EQ(e.PreviewTick(500), -1);
  Play(e, 1, 600);
  OptEditor& again = OpenWithSink();
  Play(again, 2, 0);
  EXPECT_EQ(ui_.Texts().size(), 1u) << "said once";
  EXPECT_EQ(log_->calls, (Calls{"open", "open", "open"}));
}

TEST_F(OptToneTest, WithoutSoundOutputTheEditorHandsTheNoticeBackForTheDialog) {
  log_->hasOutput = false;
  OptEditor& e = OpenWithSink();
  Notices notes;
  e.Command_Play_Click(0, 0, notes);
  EXPECT_TRUE(ui_.Texts().empty()) << "the editor opens no message box";
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].text, 39330);
  EXPECT_EQ(notes[0].icon, UI::Icon::Information);
}

TEST(BeepSamples, AToneIsASineFadedInAndOut) {
  std::vector<int16_t> s{7};
  Mod_BeepPlay::MakeTone(1000, 200, 48000, s);
  ASSERT_EQ(s.size(), 1u + 9600u) << "appended after what was there";
  EXPECT_EQ(s[0], 7);
  const auto peak = *std::max_element(s.begin() + 1, s.end());
  EXPECT_NEAR(peak, 0.3 * 32767, 50);
  EXPECT_EQ(s[1], 0) << "starts from silence";
  EXPECT_LE(std::abs(s.back()), 2) << "ends in silence";
  EXPECT_LT(std::abs(s[1 + 24]), 0.3 * 32767 * 24 / 192 + 2) << "rising through the fade";
  int crossings = 0;
  // Starting at 2 compares the first two samples of the tone and leaves out the 7 in front. A sine
  // changes sign twice a period: 1000 Hz for 0.2 s is 200 periods, so 400 crossings.
  for (std::size_t i = 2; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
  EXPECT_NEAR(crossings, 400, 3) << "1000 Hz for 200 ms";
  std::vector<int16_t> quiet;
  Mod_BeepPlay::MakeSilence(50, 48000, quiet);
  EXPECT_EQ(quiet, std::vector<int16_t>(2400, 0));
  std::vector<int16_t> none;
  Mod_BeepPlay::MakeTone(1000, 0, 48000, none);
  Mod_BeepPlay::MakeTone(1000, 3, 48000, none);   // shorter than both fades together
  // At 48 samples a millisecond, 3 ms make 144 samples, so the call with 0 ms has added nothing.
  EXPECT_EQ(none.size(), 144u);
  EXPECT_EQ(none.front(), 0);
}

TEST(SoundOutput, PlaysThroughAnAlsaDeviceAndStops) {
  if (!SoundOut::Built()) GTEST_SKIP() << "built without ALSA: the preview has no sound output";
  // ALSA's own device that takes every sample, so that no sound card is needed; ALSA finds it
  // in the .asoundrc of the home folder.
  const auto home = std::filesystem::path(std::getenv("HV4100_CONFIG_DIR")) / "alsa-null";
  std::filesystem::create_directories(home);
  // The temporary stream closes at the end of the statement, so the file is complete before ALSA
  // looks for it.
  std::ofstream(home / ".asoundrc") << "pcm.!default {\n  type null\n}\n";
  const char* oldHome = std::getenv("HOME");
  // A copy of the text, since setenv may invalidate the pointer that getenv returned.
  const std::string saved = oldHome ? oldHome : "";
  setenv("HOME", home.c_str(), 1);
  {
    // The player keeps a pointer to the output, so the output is declared first and destroyed
    // last. Both are gone before HOME is put back.
    SoundOut out;
    ASSERT_TRUE(out.Open());
    EXPECT_TRUE(out.Open()) << "opening again keeps the device";
    Mod_BeepPlay::Player player(&out);
    const std::array<ToneTip, 3> steps{ToneTip{1000, 200}, {0, 50}, {3000, 100}};
    EXPECT_TRUE(player.BeepPlay(steps, 0));
    EXPECT_FALSE(out.Pump()) << "the device took every sample";
    EXPECT_EQ(player.Tick(200), 50);
    EXPECT_EQ(player.Tick(250), 100);
    out.Stop();
    player.Stop();
    out.Silence(20);
    EXPECT_FALSE(out.Pump());
  }
  // A HOME that was not set before is removed again rather than left empty.
  if (oldHome) setenv("HOME", saved.c_str(), 1);
  else unsetenv("HOME");
}

}  // namespace
}  // namespace opt_test
