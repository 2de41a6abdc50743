/*
 * Composes a notice's text and supplies the answer used when a talk has no asker.
 */
#include "model/notice.h"

#include "model/lang.h"

std::string Notice::Message() const {
  if (text == 0) return detail;
  // Looked up on each call, so the wording follows the current language.
  std::string message = ModFunLang::GetLangText(text, "OTHER");
  if (!detail.empty()) message += lineBreak + detail;
  return message;
}

UI::Answer Talk::Refusal(UI::Buttons buttons) {
  switch (buttons) {
    case UI::Buttons::OK: return UI::Answer::OK;
    case UI::Buttons::YesNo: return UI::Answer::No;
    case UI::Buttons::OKCancel:
    case UI::Buttons::YesNoCancel:
    case UI::Buttons::RetryCancel: return UI::Answer::Cancel;
    case UI::Buttons::AbortRetryIgnore: return UI::Answer::Abort;
  }
  // A value without a case above gets Cancel.
  return UI::Answer::Cancel;
}
