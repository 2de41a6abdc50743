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
#include <utility>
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

// What a step of the core hands back and asks on its way (a save, a list import or export):
// its notices (a refused file, a failed write, the outcome) are collected in `notes` in the
// order they arose, and a question part-way (save texts that would change? replace the files
// already there? go on at a conflict?) is put to its asker, which the caller names when it
// makes the talk. A window passes one that first shows the notices collected so far and then
// asks with a message box (UI::ShownTalk), so that the person reads everything in the order
// the step met it; tests answer from a script. A transfer, which runs reply by reply inside
// the event loop and has nobody to hand back to, tells its view instead (link/transfer_view.h).
//
// A question is a lossy save or an overwrite the step will not do unasked: a talk cannot be
// made without an asker, and an empty one refuses every question (No, Cancel or Abort) rather
// than agreeing on nobody's behalf.
class Talk {
 public:
  explicit Talk(Asker ask) : ask_(std::move(ask)) {}

  Notices notes;

  void Tell(Notice n) { notes.push_back(std::move(n)); }
  // A fixed wording (no text number) with its icon.
  void Tell(std::string text, UI::Icon icon = UI::Icon::None) { Tell(Notice{0, std::move(text), icon}); }
  UI::Answer Ask(const Notice& question, UI::Buttons buttons) {
    return ask_ ? ask_(question, buttons) : Refusal(buttons);
  }
  // A yes-or-no question: whether the answer is Yes.
  bool Ask(const Notice& question) { return Ask(question, UI::Buttons::YesNo) == UI::Answer::Yes; }
  bool Ask(std::string text, UI::Icon icon = UI::Icon::Question) { return Ask(Notice{0, std::move(text), icon}); }

  // The answer that lets nothing go ahead: No to a yes-or-no question, Cancel where there is
  // one, Abort, and OK where OK is all there is.
  static UI::Answer Refusal(UI::Buttons buttons);

 private:
  Asker ask_;
};

// A talk for one call whose caller reads only the result (benchmarks, fuzzers): its notices
// go with it and every question gets the default answer of its buttons (Yes to a yes-or-no
// question), as the headless interface answers a message box; a caller chooses that by
// passing `Unheard()` where a step takes its talk. It is not a talk itself, so that the
// temporary converts to the reference.
class Unheard {
 public:
  operator Talk&() { return talk_; }

 private:
  Talk talk_{[](const Notice&, UI::Buttons buttons) { return UI::DefaultAnswer(buttons); }};
};
