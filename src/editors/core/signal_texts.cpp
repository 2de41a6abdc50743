#include "editors/core/signal_texts.h"

#include <algorithm>

#include "model/lang.h"
#include "platform/ini.h"
#include "platform/paths.h"

namespace SignalTexts {

std::string OptionText(int key) { return DirectText("OPTION", std::to_string(key), 256); }

std::string DirectText(const std::string& section, const std::string& key, std::size_t bufferSize) {
  std::string relative = ModFunLang::LangFile;
  for (char& c : relative)
    if (c == '\\') c = '/';
  const std::size_t b = relative.find_first_not_of('/');
  relative = b == std::string::npos ? std::string() : relative.substr(b);
  if (relative.empty()) return "";
  // A buffer of bufferSize characters: a longer text is cut to bufferSize - 1.
  // Each language file is stored in its own code page (German.ini 1252, Russian.ini 1251, ...).
  return Ini::GetString(section, key, "", Paths::Join(Paths::ProgramDir(), relative), bufferSize,
                        ModFunLang::FileCodePage(relative));
}

std::string BoxText(TextRules::Keys keys, std::string_view text, std::size_t maxChars) {
  std::string kept = TextRules::FilterText(keys, text);
  // Every character kept is a single byte, so the count of bytes is the count of characters.
  if (kept.size() > maxChars) kept.resize(maxChars);
  return kept;
}

std::string TypedText(TextRules::Keys keys, std::string_view text, std::size_t maxChars, std::string_view before) {
  std::string kept = TextRules::FilterText(keys, text);
  const std::size_t limit = std::max(maxChars, before.size());
  if (kept.size() > limit) kept.resize(limit);
  return kept;
}

}  // namespace SignalTexts
