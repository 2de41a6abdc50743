#pragma once
// A test whose program folder is made afresh below the test's settings folder: the language
// file the fixture writes into it, the text caches cleared, the first language on an English
// system, the model identity, the CTCSS tables and a new codeplug.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "lists/value_text.h"
#include "model/ctcss.h"
#include "model/init_data.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "platform/ini.h"
#include "platform/paths.h"

namespace TestSupport {

class FreshProgramTest : public ::testing::Test {
 protected:
  // Makes the program folder with `writeLanguage` and starts the program's state on it.
  void StartProgram(void (*writeLanguage)(const std::filesystem::path& dir)) {
    root_ = std::filesystem::path(std::getenv("HV4100_CONFIG_DIR")) / "program";
    std::filesystem::remove_all(root_);
    writeLanguage(root_);
    Paths::SetProgramDir(root_.string());
    Ini::ClearCache();
    Mod_Edit::ClearTextCache();
    ModFunLang::SetLanguage(1);
    ModMain::SysLCID = "409";
    ModMain::WinMajorVer = 10;
    ModMain::InitModelIdentity();
    Mod_CTCSS::Init_CTCSS();
    ModInitData::InitAllData();
  }
  void TearDown() override {
    Paths::SetProgramDir("");
    Ini::ClearCache();
    Mod_Edit::ClearTextCache();
  }

  std::filesystem::path root_;
};

}  // namespace TestSupport
