#include "signalling/signal_texts.h"

#include "model/lang.h"
#include "platform/ini.h"
#include "platform/paths.h"

namespace SignalTexts {

std::string OptionText(int key) {
  std::string relative = ModFunLang::LangFile;
  for (char& c : relative)
    if (c == '\\') c = '/';
  const std::size_t b = relative.find_first_not_of('/');
  relative = b == std::string::npos ? std::string() : relative.substr(b);
  if (relative.empty()) return "";
  // 256 characters of buffer: a longer text is cut to 255.
  return Ini::GetString("OPTION", std::to_string(key), "", Paths::Join(Paths::ProgramDir(), relative), 256);
}

std::string BoxText(TextRules::Keys keys, std::string_view text, std::size_t maxChars) {
  std::string kept = TextRules::FilterText(keys, text);
  // Every character kept is a single byte, so the count of bytes is the count of characters.
  if (kept.size() > maxChars) kept.resize(maxChars);
  return kept;
}

}  // namespace SignalTexts
