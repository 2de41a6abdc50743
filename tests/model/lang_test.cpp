// Language texts by number with the English fallback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/lang.h"
#include "platform/codepage.h"
#include "platform/ini.h"
#include "platform/locale.h"
#include "platform/paths.h"
#include "support/lcid_guard.h"

namespace {

class LangTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("hv_lang_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "language");
    Paths::SetProgramDir(root_.string());
    Ini::ClearCache();
    Write("english.ini",
          "[OTHER]\n"
          "2001=Out of range\n"
          "2012=English only\n"
          "2013=English too\n"
          "2014=  padded  \n"
          "[MSG]\n"
          "9001=Save changes?\n");
    Write("German.ini",
          "[OTHER]\n"
          "2001=Ausserhalb des Bereichs\n"
          "2013=\n"
          "[MSG]\n");
    ModFunLang::SetLanguage(1);
  }
  void TearDown() override {
    ModFunLang::SetLanguage(1);
    Paths::SetProgramDir("");
    Ini::ClearCache();
    std::filesystem::remove_all(root_);
  }
  void Write(const char* name, const std::string& text) {
    std::ofstream(root_ / "language" / name, std::ios::binary) << text;
  }
  std::filesystem::path root_;
};

TEST_F(LangTextTest, CurrentLanguageThenEnglish) {
  struct Case {
    int lang;
    int number;
    const char* section;
    const char* want;
  };
  const Case cases[] = {
      {4, 2001, "OTHER", "Ausserhalb des Bereichs"},
      {4, 2012, "OTHER", "English only"},  // missing in German.ini
      {4, 2013, "OTHER", "English too"},   // empty in German.ini
      {4, 9001, "MSG", "Save changes?"},
      {4, 9999, "OTHER", ""},              // in neither file
      {4, 2001, "NOSECTION", ""},
      {1, 2001, "OTHER", "Out of range"},
      {1, 9999, "OTHER", ""},
      {1, 2014, "OTHER", "padded"},        // blanks around a value are removed
      {5, 2001, "OTHER", "Out of range"},  // Russian.ini does not exist: all English
      {2, 2012, "other", "English only"},  // section names match without regard to case
  };
  for (const Case& c : cases) {
    ModFunLang::SetLanguage(c.lang);
    EXPECT_EQ(ModFunLang::GetLangText(c.number, c.section), c.want) << c.lang << " " << c.number;
  }
}

TEST_F(LangTextTest, LanguageFileNames) {
  const char* names[] = {"english.ini", "english.ini", "chinese.ini", "Tchinese.ini", "German.ini", "Russian.ini", "english.ini"};
  for (int i = 0; i <= 6; ++i) {
    ModFunLang::SetLanguage(i);
    EXPECT_EQ(ModFunLang::LangFileName, names[i]) << i;
    EXPECT_EQ(ModFunLang::LangFile, std::string("\\language\\") + names[i]) << i;
    EXPECT_EQ(ModFunLang::LangIndex, (i >= 1 && i <= 5) ? i : 1) << i;
  }
}

TEST_F(LangTextTest, EitherSeparatorNamesTheFile) {
  for (const char* file : {"\\language\\German.ini", "language\\German.ini", "language/German.ini", "/language/German.ini"}) {
    ModFunLang::LangFile = file;
    EXPECT_EQ(ModFunLang::GetLangText(2001, "OTHER"), "Ausserhalb des Bereichs") << file;
    EXPECT_EQ(ModFunLang::GetLangText(2012, "OTHER"), "English only") << file;
  }
}

TEST_F(LangTextTest, NoFilesGiveEmptyTexts) {
  std::filesystem::remove_all(root_ / "language");
  Ini::ClearCache();
  ModFunLang::SetLanguage(4);
  EXPECT_EQ(ModFunLang::GetLangText(2001, "OTHER"), "");
  ModFunLang::SetLanguage(1);
  EXPECT_EQ(ModFunLang::GetLangText(2001, "OTHER"), "");
}

// Each language file is read in its own code page, whatever the system's is: Russian chosen in
// the language dialog on an English system must not come out as Latin letters.
TEST_F(LangTextTest, EachFileIsReadInItsOwnCodePage) {
  struct Case {
    int lang;
    const char* file;
    int cp;
    const char* text;  // UTF-8
  };
  const Case cases[] = {
      {4, "German.ini", 1252, "Frequenz außerhalb des Bereichs"},
      {5, "Russian.ini", 1251, "Частота вне диапазона"},
      {2, "chinese.ini", 936, "频率超出范围"},
      {3, "Tchinese.ini", 950, "頻率超出範圍"},
  };
  TestSupport::LCIDGuard locale("409");
  for (const char* system : {"409", "804", "419", "404"}) {
    locale.Set(system);
    for (const Case& c : cases) {
      Write(c.file, CodePage::FromUtf8(std::string("[OTHER]\n2001=") + c.text + "\n", c.cp));
      Ini::ClearCache();
      ModFunLang::SetLanguage(c.lang);
      EXPECT_EQ(ModFunLang::GetLangText(2001, "OTHER"), c.text) << system << " " << c.file;
      EXPECT_EQ(ModFunLang::GetLangText(2012, "OTHER"), "English only") << system << " " << c.file;
    }
  }
}

// A damaged file's over-long text is cut at 254 bytes of its code page, never inside a character.
TEST_F(LangTextTest, OverLongTextIsCutAt254Bytes) {
  struct Case {
    int lang;
    const char* file;
    int cp;
    std::string unit;   // one character, UTF-8
    std::size_t count;  // characters written
    std::size_t kept;   // characters read back
  };
  const Case cases[] = {
      {1, "english.ini", 1252, "x", 300, 254},
      {4, "German.ini", 1252, "ä", 300, 254},
      {5, "Russian.ini", 1251, "Ж", 300, 254},
      {2, "chinese.ini", 936, "频", 200, 127},
      {3, "Tchinese.ini", 950, "頻", 200, 127},
      {2, "chinese.ini", 936, "频", 127, 127},
  };
  for (const Case& c : cases) {
    std::string text;
    for (std::size_t i = 0; i < c.count; ++i) text += c.unit;
    Write(c.file, CodePage::FromUtf8("[OTHER]\n2001=" + text + "\n", c.cp));
    Ini::ClearCache();
    ModFunLang::SetLanguage(c.lang);
    std::string want;
    for (std::size_t i = 0; i < c.kept; ++i) want += c.unit;
    EXPECT_EQ(ModFunLang::GetLangText(2001, "OTHER"), want) << c.file << " " << c.count;
  }
}

// The shipped files of every language that has a UTF-8 source: each holds every key of
// english.ini (so nothing falls back to English), each text reads through the program's own
// lookup as its source says, fits in 254 bytes of valid code-page bytes, and keeps the English
// text's placeholders, line breaks and menu mnemonics.
class ShippedTranslations : public ::testing::Test {
 protected:
  static std::vector<std::pair<std::string, std::vector<std::string>>> Sections(const std::string& path) {
    std::string raw;
    EXPECT_TRUE(Paths::ReadFile(path, raw)) << path;
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    std::istringstream in(raw);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line[0] == '[') {
        out.emplace_back(line.substr(1, line.find(']') - 1), std::vector<std::string>{});
        out.back().second = Ini::Keys(out.back().first, path, 1252);
      }
    }
    return out;
  }
  // Placeholders (%s, %1, {0}), literal line breaks (\n, \r, \t) and menu mnemonics (&),
  // sorted, so that a translation may place them in its own word order.
  static std::vector<std::string> Shape(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      const char next = i + 1 < text.size() ? text[i + 1] : '\0';
      if (c == '&') {
        out.push_back(next == '&' ? "&&" : "&");
        if (next == '&') ++i;
      } else if (c == '\\' && (next == 'n' || next == 'r' || next == 't')) {
        out.push_back(text.substr(i++, 2));
      } else if (c == '%' && next == '%') {
        out.push_back("%%");
        ++i;
      } else if (c == '%' && std::isalnum(static_cast<unsigned char>(next))) {
        std::size_t e = i + 1;
        while (e < text.size() && std::isdigit(static_cast<unsigned char>(text[e]))) ++e;
        if (e == i + 1) ++e;  // %s, %d: one letter
        out.push_back(text.substr(i, e - i));
        i = e - 1;
      } else if (c == '{') {
        const std::size_t e = text.find('}', i);
        if (e != std::string::npos) {
          out.push_back(text.substr(i, e - i + 1));
          i = e;
        }
      }
    }
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(ShippedTranslations, EveryKeyTranslatedWithinLimits) {
  const std::string root = std::string(HV_SOURCE_DIR) + "/resources";
  Paths::SetProgramDir(root);
  TestSupport::LCIDGuard locale("409");
  Ini::ClearCache();
  const std::string english = root + "/language/english.ini";
  const auto sections = Sections(english);
  ASSERT_FALSE(sections.empty());
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(root + "/language/src", ec)) {
    const std::string srcName = entry.path().filename().string();
    const std::string suffix = ".utf8.ini";
    if (srcName.size() <= suffix.size() || srcName.substr(srcName.size() - suffix.size()) != suffix) continue;
    const std::string fileName = srcName.substr(0, srcName.size() - suffix.size()) + ".ini";
    int lang = 0;
    for (int i = 2; i <= 5; ++i)
      if (ModFunLang::LangFileNameOf(i) == fileName) lang = i;
    ASSERT_NE(lang, 0) << srcName << " names no language file";
    ModFunLang::SetLanguage(lang);
    const int cp = ModFunLang::FileCodePage(fileName);
    const std::string shipped = root + "/language/" + fileName;
    const std::string source = entry.path().string();

    // Raw bytes: every line converts back and forth unchanged (no invalid or lost byte), and
    // every text fits the lookup's 254 bytes.
    std::string raw;
    ASSERT_TRUE(Paths::ReadFile(shipped, raw)) << shipped;
    std::istringstream in(raw);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      EXPECT_EQ(CodePage::FromUtf8(CodePage::ToUtf8(line, cp), cp), line) << fileName << ": invalid bytes in " << line;
      const std::size_t eq = line.find('=');
      if (eq != std::string::npos) {
        EXPECT_LE(line.size() - eq - 1, 254u) << fileName << ": " << line;
      }
    }

    for (const auto& [section, keys] : sections) {
      for (const std::string& key : keys) {
        const std::string en = Ini::GetString(section, key, "", english, 4096, 1252);
        const std::string own = Ini::GetString(section, key, "\x01", shipped, 4096, cp);
        EXPECT_TRUE(own != "\x01" && !own.empty()) << fileName << " lacks [" << section << "] " << key;
        const std::string want = Ini::GetString(section, key, "", source, 4096, 65001);
        // Through the program's lookup where the key is a message number.
        const bool numeric = !key.empty() && key.find_first_not_of("0123456789") == std::string::npos;
        const std::string got = numeric ? ModFunLang::GetLangText(std::stoi(key), section) : own;
        EXPECT_EQ(got, want) << fileName << " [" << section << "] " << key << ": run scripts/make_languages.py";
        EXPECT_EQ(Shape(got), Shape(en)) << fileName << " [" << section << "] " << key << ": " << got << " / " << en;
      }
    }
  }
  ModFunLang::SetLanguage(1);
  Paths::SetProgramDir("");
  Ini::ClearCache();
}

// The shipped language files carry the texts this layer shows.
TEST(ShippedLanguageFiles, HoldTheRangeWarning) {
  Paths::SetProgramDir(std::string(HV_SOURCE_DIR) + "/resources");
  Ini::ClearCache();
  for (int lang = 1; lang <= 5; ++lang) {
    ModFunLang::SetLanguage(lang);
    const std::string file = Paths::Join(Paths::ProgramDir(), ModFunLang::LangFile.substr(1));
    EXPECT_TRUE(Paths::FileExists(file)) << file;
    EXPECT_FALSE(Ini::GetString("OTHER", "2001", "", file).empty()) << file;
  }
  ModFunLang::SetLanguage(1);
  Paths::SetProgramDir("");
}

}  // namespace
