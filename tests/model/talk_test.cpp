// A step's questions (a lossy save, an overwrite, going on at a conflict) are answered by the
// asker its caller names; a talk that has none refuses them instead of agreeing unasked.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/notice.h"

namespace {

// Even a talk without an asker has to say so, as in Talk{Asker{}} or Talk{nullptr}.
static_assert(!std::is_default_constructible_v<Talk>, "a talk is made with its asker");
// Keeps the constructor explicit: a function that takes a Talk cannot be handed a bare Asker
// unnoticed.
static_assert(!std::is_convertible_v<Asker, Talk>, "an asker is named, not converted to a talk");

// A set of buttons and the one among them that declines.
struct Refused {
  UI::Buttons buttons;
  UI::Answer answer;
};

// The refusal has to be a button of the set asked: No where there is no Cancel, Abort where there
// is neither, and OK where it is the only one.
TEST(Talk, WithoutAnAskerEveryQuestionIsRefused) {
  const std::vector<Refused> cases = {
      {UI::Buttons::YesNo, UI::Answer::No},
      {UI::Buttons::YesNoCancel, UI::Answer::Cancel},
      {UI::Buttons::OKCancel, UI::Answer::Cancel},
      {UI::Buttons::RetryCancel, UI::Answer::Cancel},
      {UI::Buttons::AbortRetryIgnore, UI::Answer::Abort},
      {UI::Buttons::OK, UI::Answer::OK},
  };
  Talk empty{Asker{}};
  Talk null{nullptr};
  for (Talk* talk : {&empty, &null}) {
    for (const Refused& c : cases) {
      const UI::Answer a = talk->Ask(Notice{0, "Replace the file?", UI::Icon::Question}, c.buttons);
      EXPECT_EQ(a, c.answer) << static_cast<int>(c.buttons);
      EXPECT_NE(a, UI::Answer::Yes);
    }
    // Ask without buttons returns a bool, and a refusal comes back as false.
    EXPECT_FALSE(talk->Ask("Save the texts that would change?"));
    EXPECT_FALSE(talk->Ask(Notice{99500, "", UI::Icon::Question}));
    EXPECT_TRUE(talk->notes.empty());
  }
}

TEST(Talk, TheAskerAnswersEachQuestionInTurn) {
  std::vector<std::pair<std::string, UI::Buttons>> asked;
  std::vector<UI::Answer> answers = {UI::Answer::Yes, UI::Answer::No, UI::Answer::Cancel};
  // Captures by reference, so asked and answers are declared before the talk and outlive it. Each
  // question takes the front answer; the script holds exactly three, and a fourth question would
  // read from an empty list.
  Talk talk([&](const Notice& q, UI::Buttons b) {
    asked.emplace_back(q.detail, b);
    const UI::Answer a = answers.front();
    answers.erase(answers.begin());
    return a;
  });
  talk.Tell("before");
  EXPECT_TRUE(talk.Ask("first?"));
  EXPECT_FALSE(talk.Ask("second?"));
  EXPECT_EQ(talk.Ask(Notice{0, "third?"}, UI::Buttons::YesNoCancel), UI::Answer::Cancel);
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].first, "first?");
  EXPECT_EQ(asked[1].second, UI::Buttons::YesNo);
  EXPECT_EQ(asked[2].second, UI::Buttons::YesNoCancel);
  ASSERT_EQ(talk.notes.size(), 1u);   // questions are not kept as notices
  EXPECT_EQ(talk.notes[0].detail, "before");
}

// Unheard is used through a Talk reference, so code that takes a Talk& needs no change to run with
// default answers: Yes for a plain question, Retry for RetryCancel.
TEST(Talk, UnheardIsTheCallersChoiceOfTheDefaultAnswers) {
  Unheard unheard;
  Talk& talk = unheard;
  EXPECT_TRUE(talk.Ask("go on?"));
  EXPECT_EQ(talk.Ask(Notice{0, "retry?"}, UI::Buttons::RetryCancel), UI::Answer::Retry);
}

}  // namespace
