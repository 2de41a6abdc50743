// A list set export killed at every step of its switch from the old files to the new ones
// (a child process killed with SIGKILL before step k): the next export or import of the set
// finds the old set or the new set whole, and nothing hidden (backups, temporaries, the
// switch journal) is left. Also a recovery that is itself killed, and the hidden copies an
// older version left without a journal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "csv_fixture.h"
#include "exchange/list_export.h"
#include "exchange/list_files.h"
#include "exchange/list_import_run.h"
#include "platform/paths.h"
#include "platform/safe_save.h"
#include "support/scratch_dir.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

namespace {

using Folder = std::map<std::string, std::string>;   // name -> bytes, regular files only

Folder Snapshot(const std::filesystem::path& dir) {
  Folder f;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    std::string bytes;
    Paths::ReadFile(e.path().string(), bytes);
    f[e.path().filename().string()] = bytes;
  }
  return f;
}

std::string Hidden(const Folder& f) {
  std::string names;
  for (const auto& [name, bytes] : f)
    if (name.starts_with('.')) names += name + " ";
  return names;
}

// How a child ended: the step it was killed at, or -1 when it ran to its end.
struct Ending {
  bool killed = false;
  int exitCode = 0;
};

// Runs `work` in a child process that is killed with SIGKILL just before switch step `k`.
template <class Work>
Ending RunKilledAt(int k, Work work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    Paths::SwitchStepHook = [k](int step) {
      if (step == k) ::raise(SIGKILL);
    };
    ::_exit(work() ? 0 : 1);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return {WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

class ListSetSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    CsvFixture::Fill(Data);
    Frm_Export::BuildListFileNames();
    // The new set as an export without interruption writes it.
    TestSupport::ScratchDir clean;
    ASSERT_TRUE(Mod_ListExport::ExportToFileList(clean / "all.LST", Shown::Talk()).ok);
    newSet_ = Snapshot(clean.path());
    ASSERT_EQ(newSet_.size(), 23u);
    ui.Clear();
  }
  void TearDown() override { Paths::SwitchStepHook = nullptr; }

  // The old set: every file of the new set's names with other bytes, except one list whose
  // file the old set did not have.
  Folder WriteOldSet(const TestSupport::ScratchDir& dir) {
    Folder old;
    for (const auto& [name, bytes] : newSet_) {
      if (name == Mod_ListPort::ListFileEntries[5].FileName) continue;
      old[name] = "old " + name;
      dir.Write(name, old[name]);
    }
    return old;
  }
  // Whole old set or whole new set, and nothing else in the folder.
  void ExpectWhole(const Folder& now, const Folder& old, const std::string& what) {
    EXPECT_EQ(Hidden(now), "") << what;
    EXPECT_TRUE(now == old || now == newSet_) << what << ": a mixed set";
  }
  bool Export(const std::string& lst) {
    ui.Clear();
    return Mod_ListExport::ExportToFileList(lst, Shown::Talk()).ok;
  }
  // The import of the set (what it takes over and the set entries it reads are put back, so
  // that the next export writes the same new set).
  void Import(const std::string& lst) {
    ui.Clear();
    Mod_List::RunListSetImport(lst, Shown::Talk());
    CsvFixture::Fill(Data);
    Frm_Export::BuildListFileNames();
  }

  CsvFixture::Scope scope;
  UI::ScriptedUI ui;
  Folder newSet_;
};

// After the kill the set is taken up by the next import, by the next export, or by the
// recovery both of them begin with (called alone, for the steps in between: the import and the
// export of the whole set cost seconds each under the sanitizers).
enum class Next { Import, Export, Recovery };

TEST_F(ListSetSwitch, AKillAtAnyStepLeavesTheOldOrTheNewSetForTheNextExportOrImport) {
  int steps = -1;
  int oldWhole = 0, newWhole = 0;
  for (int k = 0; k < 500 && steps < 0; ++k) {
    const Next next = k % 4 == 0 ? Next::Import : k % 4 == 1 ? Next::Export : Next::Recovery;
    TestSupport::ScratchDir dir;
    const std::string lst = dir / "all.LST";
    const Folder old = WriteOldSet(dir);
    const Ending end = RunKilledAt(k, [&] { return Export(lst); });
    if (!end.killed) {
      ASSERT_EQ(end.exitCode, 0) << "step " << k;
      steps = k;
    }
    const std::string what = "killed before step " + std::to_string(k) +
                             (next == Next::Import ? ", then an import" : next == Next::Export ? ", then an export" : "");
    if (next == Next::Export) {
      // The folder as the next export finds it once it has finished the interrupted switch:
      // seen just before its own switch begins, its own new files aside. (The recovery counts
      // its own steps from 0 too: the last step 0 is the export's.)
      Folder seen;
      Paths::SwitchStepHook = [&](int step) {
        if (step != 0) return;
        seen.clear();
        for (const auto& [name, bytes] : Snapshot(dir.path()))
          if (!name.starts_with('.')) seen[name] = bytes;
      };
      ASSERT_TRUE(Export(lst)) << what;
      Paths::SwitchStepHook = nullptr;
      EXPECT_TRUE(seen == old || seen == newSet_) << what << ": a mixed set";
      const Folder now = Snapshot(dir.path());
      EXPECT_EQ(Hidden(now), "") << what;
      EXPECT_EQ(now, newSet_) << what;
      continue;
    }
    if (next == Next::Import) Import(lst);
    else ASSERT_TRUE(Mod_ListExport::FinishListSetSwitch(lst)) << what;
    const Folder now = Snapshot(dir.path());
    ExpectWhole(now, old, what);
    oldWhole += now == old;
    newWhole += now == newSet_;
  }
  ASSERT_GT(steps, 23) << "every file is moved in a step of its own";
  // Killed before the journal was written the old set stays; killed after it, with every new
  // file there, the switch is completed.
  EXPECT_GT(oldWhole, 0);
  EXPECT_GT(newWhole, 0);
  std::cout << "switch steps: " << steps << "; found after the kill: old set " << oldWhole << ", new set " << newWhole
            << "\n";
}

TEST_F(ListSetSwitch, ARecoveryKilledAtAnyStepIsFinishedByTheNextOne) {
  // The export killed half-way through moving the files, then the recovery killed at each of
  // its own steps, then the next import. With every new file still there the recovery
  // completes the switch; with one of them gone (the temporaries' cleaner of another save
  // took it) it puts the old set back.
  const struct {
    int k;
    bool loseOne;
  } cases[] = {{25, false}, {25, true}};
  for (const auto& c : cases) {
    bool finished = false;
    for (int j = 0; j < 500 && !finished; ++j) {
      TestSupport::ScratchDir dir;
      const std::string lst = dir / "all.LST";
      const Folder old = WriteOldSet(dir);
      ASSERT_TRUE(RunKilledAt(c.k, [&] { return Export(lst); }).killed) << c.k;
      if (c.loseOne) {
        for (const auto& [name, bytes] : Snapshot(dir.path()))
          if (Paths::IsSafeSaveTemporary(name)) {
            std::filesystem::remove(dir.path() / name);
            break;
          }
      }
      const Ending recovery = RunKilledAt(j, [&] { return Mod_ListExport::FinishListSetSwitch(lst); });
      finished = !recovery.killed;
      const std::string what = "export killed before step " + std::to_string(c.k) + (c.loseOne ? ", a new file lost" : "") +
                               ", recovery killed before step " + std::to_string(j);
      if (finished) Import(lst);
      else ASSERT_TRUE(Mod_ListExport::FinishListSetSwitch(lst)) << what;
      const Folder now = Snapshot(dir.path());
      ExpectWhole(now, old, what);
      EXPECT_EQ(now == old, c.loseOne) << what;
    }
    EXPECT_TRUE(finished) << c.k;
  }
}

TEST_F(ListSetSwitch, HiddenCopiesLeftWithoutAJournalAreResolved) {
  // An older version moved the old files to hidden copies and was killed: a list whose new
  // file never arrived gets its old file back, a hidden copy beside a replaced file goes.
  TestSupport::ScratchDir dir;
  const std::string lst = dir / "all.LST";
  const std::string& missing = Mod_ListPort::ListFileEntries[0].FileName;
  const std::string& replaced = Mod_ListPort::ListFileEntries[1].FileName;
  dir.Write("all.LST", newSet_.at("all.LST"));
  for (const auto& [name, bytes] : newSet_)
    if (name != "all.LST" && name != missing) dir.Write(name, bytes);
  dir.Write("." + missing + ".old", "old channels");
  dir.Write("." + replaced + ".old", "old list");
  ASSERT_TRUE(Mod_ListExport::FinishListSetSwitch(lst, {dir / missing, dir / replaced}));
  const Folder now = Snapshot(dir.path());
  EXPECT_EQ(Hidden(now), "");
  EXPECT_EQ(now.at(missing), "old channels");
  EXPECT_EQ(now.at(replaced), newSet_.at(replaced));
  // The next export writes the whole set.
  ASSERT_TRUE(Export(lst));
  EXPECT_EQ(Snapshot(dir.path()), newSet_);
}

}  // namespace
