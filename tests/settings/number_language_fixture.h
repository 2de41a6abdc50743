#pragma once
// A settings dialog without a window over a new codeplug and a language file whose texts are
// their own numbers, so that items and captions read as the numbers the rules name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "lists/value_text.h"
#include "model/init_data.h"
#include "model/lang.h"
#include "platform/ini.h"
#include "platform/paths.h"

namespace settings_test {

inline std::string N(int n) { return std::to_string(n); }

class NumberLanguageTest : public ::testing::Test {
 protected:
  // The text ranges [first, last] the dialog under test reads.
  explicit NumberLanguageTest(std::vector<std::pair<int, int>> ranges) : ranges_(std::move(ranges)) {}

  void SetUp() override {
    root_ = std::filesystem::path(std::getenv("HV4100_CONFIG_DIR")) / "program-numbers";
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "language");
    std::ofstream f(root_ / "language" / "english.ini", std::ios::binary);
    f << "[OTHER]\n";
    for (const auto& [a, b] : ranges_)
      for (int n = a; n <= b; ++n) f << n << "=" << n << "\n";
    f.close();
    Paths::SetProgramDir(root_.string());
    Reload();
    ModFunLang::SetLanguage(1);
    ModInitData::InitAllData();
  }
  void TearDown() override {
    Paths::SetProgramDir("");
    Reload();
  }
  static void Reload() {
    Ini::ClearCache();
    Mod_Edit::ClearTextCache();
  }

  std::filesystem::path root_;
  std::vector<std::pair<int, int>> ranges_;
};

}  // namespace settings_test
