// The one store of mysetup.ini: where it reads and writes, and that the owners of its keys
// share it.
#include <gtest/gtest.h>

#include "model/my_setup.h"
#include "model/same_name.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "support/scratch_dir.h"

TEST(MySetup, ReadsThePerUserFileFirstAndWritesOnlyThere) {
  TestSupport::IsolatedFolders folders;
  const std::string shipped = folders.WriteProgram("language/mysetup.ini", "[language]\r\ncomPort=/dev/shipped\r\n");
  Ini::ClearCache();
  EXPECT_EQ(MySetup::ReadPath(), shipped);   // no per-user file yet
  EXPECT_EQ(MySetup::Get("comPort"), "/dev/shipped");
  EXPECT_EQ(MySetup::Get("NoSuchKey", "fallback"), "fallback");

  Notices notes;
  ASSERT_TRUE(MySetup::Set("comPort", "/dev/mine", notes));
  EXPECT_TRUE(notes.empty());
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
    Notices notes;
    ASSERT_TRUE(MySetup::Set("SameName", value, notes));
    ModMain::IsSameName = 7;
    ModMain::LoadSameName();
    EXPECT_EQ(ModMain::IsSameName, value[0] - '0') << value;
  }
  ModMain::IsSameName = 0;
}

TEST(MySetup, AFailingRunOfWritesIsHandedBackOnceNamingTheFile) {
  TestSupport::IsolatedFolders folders;
  Ini::ClearCache();
  Notices before;
  ASSERT_TRUE(MySetup::Set("SameName", "0", before));   // the writes work: no failing run is on
  EXPECT_TRUE(before.empty());
  // The per-user folder cannot be created: a file stands where it should be.
  const std::string blocked = folders.WriteProgram("blocked", "x");
  Paths::SetUserDir(blocked);
  Notices first, second;
  EXPECT_FALSE(MySetup::Set("SameName", "1", first));
  EXPECT_FALSE(MySetup::Set("comPort", "/dev/ttyUSB3", second));
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].text, 99850);
  EXPECT_EQ(first[0].icon, UI::Icon::Warning);
  EXPECT_EQ(first[0].detail.rfind(blocked + "/language/mysetup.ini\r\n", 0), 0u) << first[0].detail;
  EXPECT_TRUE(second.empty()) << "the same failing run is reported once";
  // A write that works ends the run; the next failure is reported again.
  Paths::SetUserDir(folders.User(""));
  Notices works;
  EXPECT_TRUE(MySetup::Set("SameName", "0", works));
  EXPECT_TRUE(works.empty());
  Paths::SetUserDir(blocked);
  Notices later;
  EXPECT_FALSE(MySetup::Set("SameName", "1", later));
  EXPECT_EQ(later.size(), 1u);
  Paths::SetUserDir(folders.User(""));
  Notices last;
  EXPECT_TRUE(MySetup::Set("SameName", "0", last));
}
