#pragma once
// What a step of the core has to tell the person at the screen. The core never shows it: it
// hands it back, and the window that asked for the step shows it (UI::Show), so that the same
// step runs without a window in tests, in the fuzzers and in the command-line tools.
//
// A notice is one of the program's texts (its number in the [OTHER] section of the language
// file) with a detail on the lines after it (a path, a reason), or, with no number, a fixed
// wording carried whole in the detail.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui.h"

struct Notice {
  int text = 0;
  std::string detail{};
  UI::Icon icon = UI::Icon::None;
  // What stands between the text and the detail.
  const char* lineBreak = "\r\n";

  // The message as the person reads it: the text in the current language, then the detail
  // on its own line; the detail alone when there is no text number.
  std::string Message() const;
};

using Notices = std::vector<Notice>;

// A question a step of the core asks on its way (whether to go on): the caller supplies who
// answers it. The windows pass one that asks with a message box of these buttons; tests and
// tools may answer it themselves.
using Asker = std::function<UI::Answer(const Notice& question, UI::Buttons buttons)>;
