/*
 * Sends each message box to the installed interface, or to a headless fallback while none is
 * installed. Install swaps one program-wide pointer and Current reads it at each call. The pointer
 * is never deleted here, so an interface must outlive its installation.
 */
#include "platform/ui.h"

#include <cstdio>


namespace UI {
namespace {

// Without a window: every question gets its default answer; texts go to standard error.
class HeadlessUI : public UserInterface {
 public:
  Answer MsgBox(const std::string& text, Buttons buttons, Icon, const std::string&) override {
    std::fprintf(stderr, "%s\n", text.c_str());
    return DefaultAnswer(buttons);
  }
  std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override {
    // Counts as Cancel: a prompt has no default answer to give.
    return std::nullopt;
  }
  std::optional<std::string> Password(const std::string&, const std::string&) override { return std::nullopt; }
  std::optional<std::string> ChooseFile(const FileDialog&) override { return std::nullopt; }
};

HeadlessUI g_headless;
UserInterface* g_current = nullptr;

}  // namespace

Answer DefaultAnswer(Buttons b) {
  switch (b) {
    case Buttons::OK:
    case Buttons::OKCancel: return Answer::OK;
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return Answer::Yes;
    case Buttons::RetryCancel: return Answer::Retry;
    case Buttons::AbortRetryIgnore: return Answer::Abort;
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return Answer::OK;
}

UserInterface& Current() { return g_current ? *g_current : g_headless; }

// Passing the returned pointer to a later Install restores the earlier state, nullptr included.
UserInterface* Install(UserInterface* ui) {
  UserInterface* prev = g_current;
  g_current = ui;
  return prev;
}

Answer MsgBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title) {
  return Current().MsgBox(text, buttons, icon, title);
}

}  // namespace UI
