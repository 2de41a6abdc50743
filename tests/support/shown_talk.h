#pragma once
// A step of the exchange run the way a window runs it: its questions go to the installed user
// interface after the notices so far, and what is left is shown when the full expression that
// made it ends. Pass `TestSupport::Shown()` where a step takes its talk, then check what the
// scripted interface recorded.
#include "exchange/talk.h"
#include "platform/ui_show.h"

namespace TestSupport {

class Shown {
 public:
  // Not derived from the talk, so that a temporary converts to the reference a step takes.
  operator Exchange::Talk&() { return talk_; }

 private:
  UI::ShownTalk<Exchange::Talk> talk_;
};

}  // namespace TestSupport
