#pragma once
// What a list import or export hands back and asks on its way. The core shows nothing: its
// notices (a refused file, a failed write, the outcome) are collected in `notes` in the order
// they arose, and a question part-way (replace the files already there? go on at a
// conflict?) is put to `ask`, which the caller supplies. A window passes one that first shows
// the notices collected so far and then asks with a message box (UI::ShownTalk), so that the
// person reads everything in the order the step met it; tests answer from a script.
#include <functional>
#include <utility>

#include "model/notice.h"

namespace Exchange {

struct Talk {
  Notices notes;
  // Yes (true) or No to a question (its wording and icon). Without one every question is
  // answered Yes, as the headless interface answers a yes-or-no box.
  std::function<bool(const Notice& question)> ask;

  void Tell(Notice n) { notes.push_back(std::move(n)); }
  // A fixed wording (no text number) with its icon.
  void Tell(std::string text, UI::Icon icon = UI::Icon::None) { Tell(Notice{0, std::move(text), icon}); }
  bool Ask(const Notice& question) { return ask ? ask(question) : true; }
  bool Ask(std::string text, UI::Icon icon = UI::Icon::Question) { return Ask(Notice{0, std::move(text), icon}); }
};

// A talk for one call whose caller reads only the result (benchmarks, fuzzers): its notices
// go with it and every question is answered Yes. Pass `Exchange::Unheard()` where a step
// takes its talk; it is not a talk itself, so that the temporary converts to the reference.
class Unheard {
 public:
  operator Talk&() { return talk_; }

 private:
  Talk talk_;
};

}  // namespace Exchange
