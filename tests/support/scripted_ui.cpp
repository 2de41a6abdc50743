/*
 * Records what the program shows or asks, and answers from queues that a test fills. Each call
 * logs its text or dialog first, then takes the front of its queue; an empty queue gives the
 * default for the buttons or a cancel. The constructor installs the object and the destructor puts
 * the interface it replaced back, so nested instances must end in reverse order.
 */
#include "support/scripted_ui.h"

namespace UI {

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
  // Queued answers stay in place; only the record and the yield count start afresh.
  messages.clear();
  prompts.clear();
  fileDialogs.clear();
  yields = 0;
}

}  // namespace UI
