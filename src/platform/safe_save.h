#pragma once
// Replacing a file so that it is never torn: the new content goes into a hidden temporary
// file beside the target, is flushed, and is renamed over the target; the folder is flushed
// after the rename, so that a save reported done is still there after a power cut.
//
// The temporary files are named "." + the target's name + ".hv4100-tmp-" + six random
// characters, and each is held (an open-file-description lock on its first byte) by the
// process writing it, from its creation until it is renamed or removed; the lock goes with
// the process, so a save that was killed leaves a temporary file nobody holds. Every save
// first removes, in its folder, the temporaries of that naming (and the database journals
// beside them) that nobody holds and that were last written before this save began: what a
// killed save left, never a save of another instance still running in the same folder, nor
// any file of another naming.
#include <cstddef>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace Paths {

class SafeSave {
 public:
  SafeSave() = default;
  // Removes the temporary file unless it was committed.
  ~SafeSave();
  SafeSave(SafeSave&& other) noexcept;
  SafeSave& operator=(SafeSave&& other) noexcept;
  SafeSave(const SafeSave&) = delete;
  SafeSave& operator=(const SafeSave&) = delete;

  // Removes the stale temporaries of the target's folder and creates this save's temporary
  // file. False, with the step and the system's reason in `error`, when it cannot be created.
  bool Begin(const std::string& target, std::string* error = nullptr);
  // The temporary file (open for writing; another writer may also open it by its path).
  int Fd() const { return fd_; }
  const std::string& TempPath() const { return temp_; }
  const std::string& Target() const { return target_; }
  // Appends bytes at the descriptor's position.
  bool Write(const void* data, std::size_t size, std::string* error = nullptr);
  // Flushes the temporary file to the disk and gives it the permissions of the file it is to
  // replace (those of any new file of the user when there is none). Nothing is replaced yet.
  bool Flush(std::string* error = nullptr);
  // Flushes (unless done), renames the temporary file over the target and flushes the folder.
  // False, with the reason, when the target could not be replaced or the replacement could
  // not be made durable.
  bool Commit(std::string* error = nullptr);
  // Removes the temporary file now.
  void Discard();

 private:
  int fd_ = -1;
  bool flushed_ = false;
  std::string target_;
  std::string temp_;
};

// A group of files of one folder replaced together: each new file is first written completely
// as a safe-save temporary; then a switch journal is written (flushed) that names, per file, the
// target, its temporary (by name and inode) and the hidden backup the old file is moved to
// ("." + name + ".old"). Only then are the old files moved aside and the new ones moved in,
// the folder flushed, the backups removed and the journal last of all. A switch cut short (a
// kill, a power cut) leaves the journal, from which FinishSwitch completes the switch when
// every new file is still there, and otherwise puts every old file back: either way the
// folder ends with the old group or the new group whole and nothing hidden left. While its
// switch runs, the process holds the journal (an open-file-description lock), so another
// process never finishes a switch that is still running.
class SafeSaveGroup {
 public:
  explicit SafeSaveGroup(std::string journal) : journal_(std::move(journal)) {}
  // Writes a new file beside its target (in the journal's folder or below it). False, with
  // the target, the step and the reason in `error`.
  bool Stage(const std::string& target, const std::string& bytes, std::string* error = nullptr);
  // Replaces every target by its staged file: all of them or none. False, with the reason in
  // `error`, when the old group was kept (`stuck` names the new files that could not be taken
  // out again; empty when the old group is whole).
  bool Commit(std::string* error, std::vector<std::string>* stuck);

 private:
  std::string journal_;
  std::vector<SafeSave> staged_;
};

// Completes or undoes the switch of an interrupted SafeSaveGroup whose journal is at the path;
// nothing to do when there is none or its switch is still running in another process. False
// when files could not be put back (named in `stuck`).
bool FinishSwitch(const std::string& journal, std::vector<std::string>* stuck = nullptr);
// The hidden backup beside a target while its group is switched.
std::string SwitchBackupOf(const std::string& target);
// Called before every step of a switch that changes the folder (also those of FinishSwitch),
// with the number of the step within that switch, from 0. For tests that interrupt a switch.
inline std::function<void(int step)> SwitchStepHook;

// The infix of the temporary files' names.
inline constexpr const char* kSafeSaveMark = ".hv4100-tmp-";
// Whether a folder entry is named as a temporary of a safe save (or the journal of one).
bool IsSafeSaveTemporary(const std::string& name);
// Removes the temporaries of the folder that no process holds and that were last written
// before `before`. Returns how many were removed.
int RemoveStaleTemporaries(const std::string& folder, const timespec& before);
// Flushes a folder's entries (a rename in it) to the disk. Filesystems that cannot flush a
// folder count as done.
bool SyncFolder(const std::string& folder, std::string* error = nullptr);

}  // namespace Paths
