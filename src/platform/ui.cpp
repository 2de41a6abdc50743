#include "platform/ui.h"

#include <cstdio>

#include "platform/scripted_ui.h"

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
  return Answer::OK;
}

UserInterface& Current() { return g_current ? *g_current : g_headless; }

UserInterface* Install(UserInterface* ui) {
  UserInterface* prev = g_current;
  g_current = ui;
  return prev;
}

Answer MsgBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title) {
  return Current().MsgBox(text, buttons, icon, title);
}

ScriptedUI::ScriptedUI() { previous_ = Install(this); }
ScriptedUI::~ScriptedUI() { Install(previous_); }

Answer ScriptedUI::MsgBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title) {
  messages.push_back(Shown{text, buttons, icon, title});
  if (answers.empty()) return DefaultAnswer(buttons);
  Answer a = answers.front();
  answers.pop_front();
  return a;
}

std::optional<std::string> ScriptedUI::InputBox(const std::string& prompt, const std::string&, const std::string&) {
  prompts.push_back(prompt);
  if (inputs.empty()) return std::nullopt;
  auto a = inputs.front();
  inputs.pop_front();
  return a;
}

std::optional<std::string> ScriptedUI::Password(const std::string& prompt, const std::string&) {
  prompts.push_back(prompt);
  if (passwords.empty()) return std::nullopt;
  auto a = passwords.front();
  passwords.pop_front();
  return a;
}

std::optional<std::string> ScriptedUI::ChooseFile(const FileDialog& d) {
  fileDialogs.push_back(d);
  if (files.empty()) return std::nullopt;
  auto a = files.front();
  files.pop_front();
  return a;
}

std::vector<std::string> ScriptedUI::Texts() const {
  std::vector<std::string> out;
  for (const auto& m : messages) out.push_back(m.text);
  return out;
}

void ScriptedUI::Clear() {
  messages.clear();
  prompts.clear();
  fileDialogs.clear();
  yields = 0;
}

}  // namespace UI
