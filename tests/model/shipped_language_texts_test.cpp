// The shipped language files hold every text the program's code asks for by a fixed number:
// a number missing from them shows as a bare number ("---1905") in every language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "model/lang.h"
#include "model/lang_missing.h"
#include "platform/ini.h"
#include "platform/paths.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFiles[] = {"english.ini", "chinese.ini", "Tchinese.ini", "German.ini", "Russian.ini"};

// Section -> keys of a shipped file (the keys are ASCII in every code page).
std::map<std::string, std::set<std::string>> Keys(const fs::path& file) {
  std::map<std::string, std::set<std::string>> out;
  std::ifstream in(file, std::ios::binary);
  std::string line, section;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') {
      section = line.substr(1, line.find(']') - 1);
      continue;
    }
    const auto eq = line.find('=');
    if (eq != std::string::npos && eq > 0) out[section].insert(line.substr(0, eq));
  }
  return out;
}

TEST(ShippedLanguageTexts, EveryNumberTheCodeAsksForIsInAllFiveFiles) {
  const fs::path root(HV_SOURCE_DIR);
  // Lookups by a literal number: Lang::Text(n), GetLangText(n, "SECTION"), the editors' T(n)
  // (T of a smaller number is a field's type, not a text), and a choice of two numbers
  // (T(database ? 20599 : 20500)). A number that an offset is added to is no literal lookup.
  const std::regex call(
      R"(\b(?:(?:Lang::Text|GetLangText)\((\d{3,6})|T\((\d{4,6}))\s*(?:,\s*\"([A-Za-z_]+)\"\s*)?\))");
  const std::regex choice(R"(\b(?:Lang::Text|GetLangText|T)\([^;()]*(?:\([^;()]*\))?[^;()]*\?\s*(\d{4,6})\s*:\s*(\d{4,6})\s*\))");
  std::map<std::pair<std::string, std::string>, std::string> asked;  // (section, key) -> where
  for (const auto& e : fs::recursive_directory_iterator(root / "src")) {
    if (!e.is_regular_file() || (e.path().extension() != ".cpp" && e.path().extension() != ".h")) continue;
    std::ifstream in(e.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const std::string where = fs::relative(e.path(), root).string();
    for (std::sregex_iterator it(s.begin(), s.end(), call), end; it != end; ++it)
      asked.emplace(std::make_pair((*it)[3].matched ? (*it)[3].str() : "OTHER",
                                   (*it)[1].matched ? (*it)[1].str() : (*it)[2].str()),
                    where);
    for (std::sregex_iterator it(s.begin(), s.end(), choice), end; it != end; ++it)
      for (int g : {1, 2}) asked.emplace(std::make_pair(std::string("OTHER"), (*it)[g].str()), where);
  }
  ASSERT_FALSE(asked.empty());
  for (const char* name : kFiles) {
    const auto keys = Keys(root / "resources" / "language" / name);
    for (const auto& [what, where] : asked) {
      const auto s = keys.find(what.first);
      EXPECT_TRUE(s != keys.end() && s->second.count(what.second))
          << name << " lacks text " << what.second << " of section " << what.first << " (asked in " << where << ")";
    }
  }
}

// The program notes every text it asked for that the language file in use lacked, also when
// English filled the gap.
TEST(ShippedLanguageTexts, ATextMissingFromTheLanguageInUseIsNoted) {
  const fs::path dir = fs::temp_directory_path() / "hv_missing_texts";
  fs::remove_all(dir);
  fs::create_directories(dir / "language");
  std::ofstream(dir / "language" / "english.ini") << "[OTHER]\n1=One\n2=Two\n";
  std::ofstream(dir / "language" / "German.ini") << "[OTHER]\n1=Eins\n2=\n";
  Paths::SetProgramDir(dir.string());
  Ini::ClearCache();
  ModFunLang::SetLanguage(4);
  ModFunLang::ForgetMissingTexts();
  EXPECT_EQ(ModFunLang::GetLangText(1, "OTHER"), "Eins");
  EXPECT_EQ(ModFunLang::GetLangText(2, "OTHER"), "Two");
  EXPECT_EQ(ModFunLang::GetLangText(3, "OTHER"), "");
  const std::set<std::pair<int32_t, std::string>> want = {{2, "OTHER"}, {3, "OTHER"}};
  EXPECT_EQ(ModFunLang::MissingTexts(), want);
  ModFunLang::ForgetMissingTexts();
  EXPECT_TRUE(ModFunLang::MissingTexts().empty());
  ModFunLang::SetLanguage(1);
  Paths::SetProgramDir("");
  Ini::ClearCache();
  fs::remove_all(dir);
}

}  // namespace
