#pragma once
// The test double of the user interface: records every message, prompt and file dialog,
// and answers from scripts queued by the test (default answers when a script is empty).
#include <deque>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace UI {

class ScriptedUI : public UserInterface {
 public:
  struct Shown {
    std::string text;
    Buttons buttons;
    Icon icon;
    std::string title;
  };

  ScriptedUI();   // installs itself
  ~ScriptedUI() override;  // puts the previous interface back

  // What was shown.
  std::vector<Shown> messages;
  std::vector<std::string> prompts;
  std::vector<FileDialog> fileDialogs;
  int yields = 0;

  // Scripts: answers consumed in order.
  std::deque<Answer> answers;                         // default: OK / Yes / Retry by buttons... see .cpp
  std::deque<std::optional<std::string>> inputs;      // default: nullopt (Cancel)
  std::deque<std::optional<std::string>> passwords;   // default: nullopt (Cancel)
  std::deque<std::optional<std::string>> files;       // default: nullopt (Cancel)

  Answer MsgBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override;
  std::optional<std::string> Password(const std::string& prompt, const std::string& title) override;
  std::optional<std::string> ChooseFile(const FileDialog& d) override;
  void Yield() override { ++yields; }

  // The texts of the message boxes, in order.
  std::vector<std::string> Texts() const;
  void Clear();

 private:
  UserInterface* previous_ = nullptr;
};

}  // namespace UI
