#pragma once
// A user interface for the benchmarks: answers every message box without showing it (Yes to a
// question, OK otherwise) and every input, password or file question with none; and the
// parses whose notices nobody reads.
#include <optional>
#include <string>

#include "model/notice.h"
#include "platform/ui.h"

namespace BenchSupport {

class QuietUI : public UI::UserInterface {
 public:
  UI::Answer MsgBox(const std::string&, UI::Buttons b, UI::Icon, const std::string&) override {
    return b == UI::Buttons::YesNo ? UI::Answer::Yes : UI::Answer::OK;
  }
  std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override { return {}; }
  std::optional<std::string> Password(const std::string&, const std::string&) override { return {}; }
  std::optional<std::string> ChooseFile(const UI::FileDialog&) override { return {}; }
};

// A step that hands back notices, run with none of them read.
template <bool (*Step)(Notices&)>
bool Quietly() {
  Notices notes;
  return Step(notes);
}

}  // namespace BenchSupport
