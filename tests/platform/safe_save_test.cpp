// Safe saves: the temporary file beside the target, what a killed save leaves and who removes
// it, and two processes saving into one folder.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/safe_save.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& path) {
  std::string s;
  return Paths::ReadFile(path, s) ? s : std::string("<unreadable>");
}

// Sets a file's times `seconds` before now (after now when negative).
void Age(const std::string& path, int seconds) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  timespec t[2] = {now, now};
  t[0].tv_sec -= seconds;
  t[1].tv_sec -= seconds;
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), t, AT_SYMLINK_NOFOLLOW), 0) << path;
}

std::vector<std::string> Temporaries(const fs::path& dir) {
  std::vector<std::string> found;
  for (const auto& e : fs::directory_iterator(dir))
    if (Paths::IsSafeSaveTemporary(e.path().filename().string())) found.push_back(e.path().filename().string());
  return found;
}

// A save made by another process: it creates its temporary file for the target, writes the
// content and tells its path; it then waits for the word to commit (its exit status 0 when the
// commit succeeded), or is killed in the middle of its save.
class SaveInAnotherProcess {
 public:
  SaveInAnotherProcess(const std::string& target, const std::string& content) {
    int toChild[2], fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(toChild[1]);
      ::close(fromChild[0]);
      Paths::SafeSave save;
      const bool begun = save.Begin(target) && save.Write(content.data(), content.size());
      const std::string told = begun ? save.TempPath() : std::string();
      if (!told.empty() && ::write(fromChild[1], told.data(), told.size()) < 0) ::_exit(3);
      ::close(fromChild[1]);
      char word = 0;
      if (::read(toChild[0], &word, 1) == 1 && word == 'c') ::_exit(save.Commit() ? 0 : 1);
      ::_exit(2);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    toChild_ = toChild[1];
    char buf[512];
    ssize_t n;
    while ((n = ::read(fromChild[0], buf, sizeof buf)) > 0) temp_.append(buf, static_cast<std::size_t>(n));
    ::close(fromChild[0]);
  }
  ~SaveInAnotherProcess() {
    if (pid_ > 0) Kill();
  }
  const std::string& Temp() const { return temp_; }
  // The commit's exit status.
  int Commit() {
    if (::write(toChild_, "c", 1) != 1) return -1;
    return Wait();
  }
  void Kill() {
    ::kill(pid_, SIGKILL);
    Wait();
  }

 private:
  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    ::close(toChild_);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  pid_t pid_ = -1;
  int toChild_ = -1;
  std::string temp_;
};

TEST(SafeSave, WhatAKilledSaveLeftGoesAtTheNextSaveIntoItsFolder) {
  TestSupport::ScratchDir dir;
  SaveInAnotherProcess killed(dir / "big.rdt", std::string(1 << 20, 'x'));
  ASSERT_FALSE(killed.Temp().empty());
  EXPECT_EQ(fs::path(killed.Temp()).parent_path(), dir.path());
  killed.Kill();
  ASSERT_TRUE(fs::exists(killed.Temp()));
  EXPECT_EQ(fs::file_size(killed.Temp()), 1u << 20);
  // The journal a database copy leaves beside its temporary file goes with it.
  const std::string journal = dir.Write(fs::path(killed.Temp()).filename().string() + "-journal", "j");
  // Files of any other naming stay, however old.
  const std::vector<std::string> others = {".big.rdt.AbC123", "big.rdt.hv4100-tmp-abcdef", ".x.hv4100-tmp-abc12",
                                           ".x.hv4100-tmp-abcdef.bak", ".x.hv4100-tmp-ab-def"};
  for (const std::string& name : others) Age(dir.Write(name, "keep"), 3600);

  std::string error;
  ASSERT_TRUE(Paths::WriteFileAtomic(dir / "other.rdt", "new", 3, &error)) << error;
  EXPECT_FALSE(fs::exists(killed.Temp()));
  EXPECT_FALSE(fs::exists(journal));
  for (const std::string& name : others) EXPECT_EQ(ReadAll(dir / name), "keep") << name;
  EXPECT_EQ(ReadAll(dir / "other.rdt"), "new");
  EXPECT_FALSE(fs::exists(dir / "big.rdt"));
  EXPECT_TRUE(Temporaries(dir.path()).empty());
}

TEST(SafeSave, ASaveOfAnotherInstanceInTheSameFolderIsLeftToFinish) {
  TestSupport::ScratchDir dir;
  SaveInAnotherProcess running(dir / "theirs.rdt", "theirs");
  ASSERT_FALSE(running.Temp().empty());
  // Its last write long before ours began: only its being held keeps it.
  Age(running.Temp(), 3600);
  std::string error;
  ASSERT_TRUE(Paths::WriteFileAtomic(dir / "ours.rdt", "ours", 4, &error)) << error;
  EXPECT_TRUE(fs::exists(running.Temp()));
  EXPECT_EQ(running.Commit(), 0);
  EXPECT_EQ(ReadAll(dir / "theirs.rdt"), "theirs");
  EXPECT_EQ(ReadAll(dir / "ours.rdt"), "ours");
  EXPECT_TRUE(Temporaries(dir.path()).empty());
}

TEST(SafeSave, OnlyTemporariesNobodyHoldsAndOlderThanTheSaveAreRemoved) {
  TestSupport::ScratchDir dir;
  // Two saves of this process still running, their last writes long ago; one has a journal.
  Paths::SafeSave held, heldWithJournal;
  ASSERT_TRUE(held.Begin(dir / "held.rdt"));
  ASSERT_TRUE(heldWithJournal.Begin(dir / "db.db3"));
  Age(held.TempPath(), 3600);
  const std::string heldJournal = heldWithJournal.TempPath() + "-journal";
  std::ofstream(heldJournal) << "j";
  Age(heldJournal, 3600);

  struct Case {
    const char* name;
    int age;         // seconds before the save began (negative: after)
    bool folder;
    bool removed;
  } cases[] = {
      {".a.rdt.hv4100-tmp-Ab12cD", 60, false, true},
      {".b.rdt.hv4100-tmp-Ab12cD", -60, false, false},          // written since the save began
      {".c.db3.hv4100-tmp-Ab12cD-journal", 60, false, true},    // its temporary is gone
      {".d.rdt.hv4100-tmp-Ab12cD", 60, true, false},            // a folder
      {".e.rdt.hv4100-tmp-Ab_2cD", 60, false, false},
  };
  for (const Case& c : cases) {
    if (c.folder) fs::create_directory(dir / c.name);
    else dir.Write(c.name, "x");
    Age(dir / c.name, c.age);
  }
  timespec began{};
  ::clock_gettime(CLOCK_REALTIME, &began);
  int expected = 0;
  for (const Case& c : cases) expected += c.removed ? 1 : 0;
  EXPECT_EQ(Paths::RemoveStaleTemporaries(dir.path().string(), began), expected);
  for (const Case& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
  EXPECT_TRUE(fs::exists(held.TempPath()));
  EXPECT_TRUE(fs::exists(heldJournal));

  // The saves still held finish as if nothing had happened.
  ASSERT_TRUE(held.Write("held", 4));
  ASSERT_TRUE(held.Commit());
  EXPECT_EQ(ReadAll(dir / "held.rdt"), "held");
}

TEST(SafeSave, ReplacesKeepingPermissionsAndAnUnfinishedSaveLeavesNothing) {
  TestSupport::ScratchDir dir;
  const std::string kept = dir.Write("kept.rdt", "old");
  ::chmod(kept.c_str(), 0640);
  ASSERT_TRUE(Paths::WriteFileAtomic(kept, "new", 3));
  struct stat st{};
  ASSERT_EQ(::stat(kept.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadAll(kept), "new");

  const mode_t mask = ::umask(0);
  ::umask(mask);
  ASSERT_TRUE(Paths::WriteFileAtomic(dir / "fresh.rdt", "f", 1));
  ASSERT_EQ(::stat((dir / "fresh.rdt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0666u & ~mask);

  {
    Paths::SafeSave unfinished;
    ASSERT_TRUE(unfinished.Begin(kept));
    ASSERT_TRUE(unfinished.Write("partial", 7));
    ASSERT_TRUE(unfinished.Flush());
  }
  EXPECT_EQ(ReadAll(kept), "new");
  EXPECT_TRUE(Temporaries(dir.path()).empty());
}

}  // namespace
