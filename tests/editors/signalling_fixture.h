#pragma once
// A new codeplug and a language file whose texts are their own numbers ("1755" for text
// 1755), with or without the keys of section OPTION that the signalling editors read
// directly. The grid redraws and the messages are recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lists/redraw.h"
#include "model/conversions.h"
#include "model/init_data.h"
#include "model/lang.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "support/scripted_ui.h"

namespace signalling_test {

inline std::string N(int n) { return std::to_string(n); }
inline std::string Name(const auto& field) { return ModShowFreFun::RTrimNul(field); }

class SignallingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::path(std::getenv("HV4100_CONFIG_DIR")) / "program";
    WriteLanguage(true);
    Paths::SetProgramDir(root_.string());
    ModFunLang::SetLanguage(1);
    ModInitData::InitAllData();
    GridRedraw::ReShow_GridData_Hook = [this](int kind) { redrawn.push_back(kind); };
  }
  void TearDown() override {
    GridRedraw::ReShow_GridData_Hook = nullptr;
    ModFunLang::SetLanguage(1);
  }

  void WriteLanguage(bool withOption) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "language");
    std::ofstream f(root_ / "language" / "english.ini", std::ios::binary);
    f << "[OTHER]\n";
    for (int n : {1602, 1603, 1741, 3001, 3002, 3003, 1612, 1614, 1615, 1650, 1651, 1653, 1755, 90000, 90001})
      f << n << "=" << n << "\n";
    for (int n = 1604; n <= 1611; ++n) f << n << "=" << n << "\n";
    f << "1780=ms\n1781=x\n";
    if (withOption) {
      f << "[OPTION]\n";
      for (int n : {60043, 60044, 60045, 60046, 60047, 60048, 60050, 60051, 60053, 60054, 60055, 60057, 60058, 60059,
                    60069, 60093, 60302, 60303, 60304, 60307, 60312})
        f << n << "=O" << n << "\n";
    }
    f.close();
    Ini::ClearCache();
  }

  // A German language file with section OTHER only: the keys of section OPTION are missing
  // there although the English file has them.
  void UseGermanWithoutOption() {
    std::ofstream f(root_ / "language" / "German.ini", std::ios::binary);
    f << "[OTHER]\n3002=G3002\n";
    f.close();
    Ini::ClearCache();
    ModFunLang::SetLanguage(4);
  }

  UI::ScriptedUI ui;
  std::vector<int> redrawn;
  std::filesystem::path root_;
};

}  // namespace signalling_test
