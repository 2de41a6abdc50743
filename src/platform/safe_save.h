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
#include <string>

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
