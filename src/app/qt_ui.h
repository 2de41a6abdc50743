#pragma once
// The desktop program's answers to the core's questions: message boxes, prompts, the
// password box and file dialogs, with the program's texts. Installed once by the start-up.
#include <QString>
#include <QStringList>

#include "platform/ui.h"

class QLocale;
class QWidget;

namespace QtUi {

// The program's name: the title of a message box that has none of its own.
inline constexpr const char kProgramTitle[] = "KELDAR HV-4100";

class QtUserInterface final : public UI::UserInterface {
 public:
  UI::Answer MsgBox(const std::string& text, UI::Buttons buttons, UI::Icon icon, const std::string& title) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override;
  std::optional<std::string> Password(const std::string& prompt, const std::string& title) override;
  std::optional<std::string> ChooseFile(const UI::FileDialog& d) override;
  void Yield() override;
};

// The dialogs' parent: the active window, else the main window.
QWidget* DialogParent();

// Qt's own words in the dialogs above (the standard buttons of a message box, the labels and
// buttons of the file and input dialogs) in the language of the given locale, the system's at
// start-up: the system's dialogs spoke the system's language whatever language the program's
// texts use. Replaces an earlier call's translation; false, and Qt's English, when Qt ships no
// translation for that language.
bool InstallQtTranslation(const QLocale& locale);

// Converts the program's file filters to the file dialog's: either "Text (*.a;*.b)" entries
// separated by ";;", or the older "Text|*.a;*.b|Text2|*.c" pairs. Each entry becomes
// "Text (*.a *.b)". Empty: all files.
QStringList FileFilters(const std::string& filter);
// The suffix of the first pattern of the first filter ("rdt" for "*.rdt"), empty for none.
QString DefaultSuffix(const QStringList& filters);

}  // namespace QtUi
