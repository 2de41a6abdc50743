#pragma once
// For the windows: shows what a step of the core handed back (model/notice.h), one message
// box each, in order, with OK alone, and asks the questions it hands over. The core hands its
// notices back instead of calling this.
#include "platform/ui.h"

namespace UI {

template <class Notes>
void Show(const Notes& notes) {
  for (const auto& n : notes) MsgBox(n.Message(), Buttons::OK, n.icon);
}

// For the windows: asks a question that a step of the core hands over, in a message box with
// these buttons (what the windows pass where the core asks for an Asker, model/notice.h).
template <class Note>
Answer Ask(const Note& question, Buttons buttons) {
  return MsgBox(question.Message(), buttons, question.icon);
}

}  // namespace UI

namespace UI {

// Asks a question a step of the core puts part-way, with these buttons, after showing the
// notices the step has handed back so far, which leave `before`: the person reads the
// notices and the questions in the order the step met them.
template <class Notes, class Question>
Answer AskAfter(Notes& before, const Question& question, Buttons buttons) {
  Show(before);
  before.clear();
  return MsgBox(question.Message(), buttons, question.icon);
}

// A step's talk (its `notes` and its `ask`, as model/notice.h has them) the windows' way:
// questions asked with AskAfter, and what is left shown by Flush or at the end.
template <class Talk>
class ShownTalk : public Talk {
 public:
  ShownTalk() : Talk([this](const auto& question, Buttons buttons) { return AskAfter(this->notes, question, buttons); }) {}
  ~ShownTalk() { Flush(); }
  ShownTalk(const ShownTalk&) = delete;
  ShownTalk& operator=(const ShownTalk&) = delete;

  void Flush() {
    Show(this->notes);
    this->notes.clear();
  }
};

}  // namespace UI
