#pragma once
// Runs a step of the core that hands back what it has to say (model/notice.h) and shows that as
// the windows do (UI::Show), so that a test reads it from the scripted interface.
#include <utility>

#include "model/notice.h"
#include "platform/ui_show.h"

namespace TestSupport {

template <class Step>
auto Shown(Step&& step) {
  Notices notes;
  auto result = std::forward<Step>(step)(notes);
  UI::Show(notes);
  return result;
}

}  // namespace TestSupport
