#include "model/notice.h"

#include "model/lang.h"

std::string Notice::Message() const {
  if (text == 0) return detail;
  std::string message = ModFunLang::GetLangText(text, "OTHER");
  if (!detail.empty()) message += lineBreak + detail;
  return message;
}
