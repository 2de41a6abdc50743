// The duplicate-name mode read from mysetup.ini.
#include <gtest/gtest.h>

#include "model/same_name.h"
#include "platform/ini.h"
#include "support/scratch_dir.h"

TEST(SameName, ReadFromMySetup) {
  TestSupport::IsolatedFolders folders;
  const std::pair<const char*, int16_t> cases[] = {{"[language]\r\nSameName=1\r\n", 1},
                                                   {"[language]\r\nSameName=0\r\n", 0},
                                                   {"[language]\r\nSameName=abc\r\n", 0},
                                                   {"[language]\r\ncomPort=3\r\n", 0}};
  for (const auto& [file, value] : cases) {
    folders.WriteProgram("language/mysetup.ini", file);
    // Each case rewrites the same path, so cached content from the previous case must be dropped
    // first.
    Ini::ClearCache();
    // 7 matches no expected value, so a load that leaves the variable untouched fails even where 0
    // is expected.
    ModMain::IsSameName = 7;
    ModMain::LoadSameName();
    EXPECT_EQ(ModMain::IsSameName, value) << file;
  }
  // The variable is global and outlives this test.
  ModMain::IsSameName = 0;
}
