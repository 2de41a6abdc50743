// Language texts by number with the English fallback.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "model/lang.h"
#include "platform/ini.h"
#include "platform/paths.h"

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
