#include "model/lang.h"
#include "model/lang_missing.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <set>
#include <span>

#include "platform/codepage.h"
#include "platform/ini.h"
#include "platform/locale.h"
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

// A text is cut at 254 bytes of its file's code page (never inside a character); the reader
// is given more room so that the cut is made here, in bytes.
constexpr std::size_t kMaxTextBytes = kBufferSize - 1;
constexpr std::size_t kReadRoom = 4096;

std::string ReadText(const std::string& relative, std::string_view section, const std::string& key) {
  const std::string path = Paths::Join(Paths::ProgramDir(), relative);
  int cp = FileCodePage(relative);
  if (cp == 0) cp = Locale::SystemCodePage();
  std::string text = Ini::GetString(std::string(section), key, "", path, kReadRoom, cp);
  if (text.size() <= kMaxTextBytes) return text;  // UTF-8 never has fewer bytes than the code page
  if (CodePage::IsAscii(text)) return text.substr(0, kMaxTextBytes);
  const std::string bytes = CodePage::FromUtf8(text, cp);
  if (bytes.size() <= kMaxTextBytes) return text;
  const std::span<const uint8_t> b(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  return CodePage::ToUtf8(b.first(CodePage::CharBoundary(b, kMaxTextBytes, cp)), cp);
}

}  // namespace

int FileCodePage(std::string_view fileName) {
  const std::size_t slash = fileName.find_last_of("/\\");
  std::string name(slash == std::string_view::npos ? fileName : fileName.substr(slash + 1));
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (name == "english.ini" || name == "german.ini") return 1252;
  if (name == "russian.ini") return 1251;
  if (name == "chinese.ini") return 936;
  if (name == "tchinese.ini") return 950;
  return 0;
}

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

namespace {
std::mutex g_missingMutex;
std::set<std::pair<int32_t, std::string>> g_missing;

void NoteMissing(int32_t n, std::string_view section) {
  std::lock_guard<std::mutex> lock(g_missingMutex);
  g_missing.emplace(n, std::string(section));
}
}  // namespace

std::string GetLangText(int32_t n, std::string_view section) {
  static const std::string kEnglish = "language/english.ini";
  const std::string key = std::to_string(n);
  const std::string current = Relative(LangFile);
  std::string text = ReadText(current, section, key);
  if (!text.empty()) return text;
  // A text the current file lacks is a gap in it, even when English fills it.
  NoteMissing(n, section);
  if (current == kEnglish) return text;
  return ReadText(kEnglish, section, key);
}

std::set<std::pair<int32_t, std::string>> MissingTexts() {
  std::lock_guard<std::mutex> lock(g_missingMutex);
  return g_missing;
}

void ForgetMissingTexts() {
  std::lock_guard<std::mutex> lock(g_missingMutex);
  g_missing.clear();
}

}  // namespace ModFunLang
