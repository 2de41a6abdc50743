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
