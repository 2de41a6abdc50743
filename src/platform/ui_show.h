#pragma once
// For the windows: shows what a step of the core handed back (model/notice.h), one message
// box each, in order, with OK alone. The core hands its notices back instead of calling this.
#include "platform/ui.h"

namespace UI {

template <class Notes>
void Show(const Notes& notes) {
  for (const auto& n : notes) MsgBox(n.Message(), Buttons::OK, n.icon);
}

}  // namespace UI
