#include "model/lang.h"

#include "platform/ini.h"
#include "platform/paths.h"

namespace ModFunLang {

int16_t LangIndex = 1;
std::string LangFileName = "english.ini";
std::string LangFile = "\\language\\english.ini";

namespace {

// A text holds at most 254 characters; a longer one in a damaged file is cut there.
constexpr std::size_t kBufferSize = 255;

// The relative name with '/' separators and no leading separator, so that it joins under the
// program folder instead of naming the file system's root.
std::string Relative(std::string_view name) {
  std::string s(name);
  for (char& c : s)
    if (c == '\\') c = '/';
  std::size_t b = s.find_first_not_of('/');
  return b == std::string::npos ? std::string() : s.substr(b);
}

std::string ReadText(const std::string& relative, std::string_view section, const std::string& key) {
  const std::string path = Paths::Join(Paths::ProgramDir(), relative);
  return Ini::GetString(std::string(section), key, "", path, kBufferSize);
}

}  // namespace

std::string LangFileNameOf(int langIndex) {
  switch (langIndex) {
    case 2: return "chinese.ini";
    case 3: return "Tchinese.ini";
    case 4: return "German.ini";
    case 5: return "Russian.ini";
    default: return "english.ini";
  }
}

void SetLanguage(int langIndex) {
  LangIndex = static_cast<int16_t>(langIndex >= 1 && langIndex <= 5 ? langIndex : 1);
  LangFileName = LangFileNameOf(langIndex);
  LangFile = "\\language\\" + LangFileName;
}

std::string GetLangText(int32_t n, std::string_view section) {
  static const std::string kEnglish = "language/english.ini";
  const std::string key = std::to_string(n);
  const std::string current = Relative(LangFile);
  std::string text = ReadText(current, section, key);
  if (!text.empty() || current == kEnglish) return text;
  return ReadText(kEnglish, section, key);
}

}  // namespace ModFunLang
