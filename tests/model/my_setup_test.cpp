// The one store of mysetup.ini: where it reads and writes, and that the owners of its keys
// share it.
#include <gtest/gtest.h>

#include "model/my_setup.h"
#include "model/same_name.h"
#include "platform/ini.h"
#include "support/scratch_dir.h"

TEST(MySetup, ReadsThePerUserFileFirstAndWritesOnlyThere) {
  TestSupport::IsolatedFolders folders;
  const std::string shipped = folders.WriteProgram("language/mysetup.ini", "[language]\r\ncomPort=/dev/shipped\r\n");
  Ini::ClearCache();
  EXPECT_EQ(MySetup::ReadPath(), shipped);   // no per-user file yet
  EXPECT_EQ(MySetup::Get("comPort"), "/dev/shipped");
  EXPECT_EQ(MySetup::Get("NoSuchKey", "fallback"), "fallback");

  ASSERT_TRUE(MySetup::Set("comPort", "/dev/mine"));
  const std::string mine = folders.User("language/mysetup.ini");
  EXPECT_EQ(MySetup::WritePath(), mine);
  EXPECT_EQ(MySetup::ReadPath(), mine);
  EXPECT_EQ(MySetup::Get("comPort"), "/dev/mine");
  // The program folder is never written.
  EXPECT_EQ(Ini::GetString("language", "comPort", "", shipped), "/dev/shipped");
}

TEST(MySetup, KeysWrittenByOneOwnerAreReadByAnother) {
  TestSupport::IsolatedFolders folders;
  Ini::ClearCache();
  for (const char* value : {"1", "0"}) {
    ASSERT_TRUE(MySetup::Set("SameName", value));
    ModMain::IsSameName = 7;
    ModMain::LoadSameName();
    EXPECT_EQ(ModMain::IsSameName, value[0] - '0') << value;
  }
  ModMain::IsSameName = 0;
}
