#pragma once
// Everything the core needs from the person at the screen goes through this interface.
// The desktop program implements it with Qt; tests use a scripted one (tests/support/scripted_ui.h).
// With no interface installed, a headless one answers every question with its default
// and writes the texts to standard error.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace UI {

enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Icon { None, Information, Warning, Critical, Question };
enum class Answer { OK, Cancel, Yes, No, Retry, Abort, Ignore };

struct FileDialog {
  bool save = false;
  std::string title;
  std::string filter;       // e.g. "Codeplug (*.rdt)"
  std::string defaultName;  // proposed path or name
  // A save dialog asks before it returns an existing file; false when the caller asks itself.
  bool confirmOverwrite = true;
};

class UserInterface {
 public:
  virtual ~UserInterface() = default;
  // A message box. The title is the program's caption when empty.
  virtual Answer MsgBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title) = 0;
  // A one-line text prompt; nullopt on Cancel.
  virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                              const std::string& defaultText) = 0;
  // A password prompt; nullopt on Cancel.
  virtual std::optional<std::string> Password(const std::string& prompt, const std::string& title) = 0;
  // A file name from an open or save dialog; nullopt on Cancel.
  virtual std::optional<std::string> ChooseFile(const FileDialog& d) = 0;
  // Lets the windows process their events during a long operation (the old DoEvents).
  virtual void Yield() {}
};

// The installed interface (never null).
UserInterface& Current();
// Installs an interface; nullptr returns to the headless one. Returns the previous one.
UserInterface* Install(UserInterface* ui);

// Shorthands.
Answer MsgBox(const std::string& text, Buttons buttons = Buttons::OK, Icon icon = Icon::None,
              const std::string& title = "");
inline void Yield() { Current().Yield(); }

// The default answer of a message box with these buttons: OK for OK/OKCancel, Yes for
// YesNo/YesNoCancel, Retry for RetryCancel, Abort for AbortRetryIgnore.
Answer DefaultAnswer(Buttons b);

}  // namespace UI
