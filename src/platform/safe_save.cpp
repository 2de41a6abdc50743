#include "platform/safe_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/paths.h"

namespace Paths {
namespace {

constexpr std::string_view kJournal = "-journal";
constexpr std::size_t kRandom = 6;
// The most bytes of the target's name a temporary's name repeats, so that the temporary
// and a journal beside it stay within a folder entry's 255 bytes.
constexpr std::size_t kNameKept = 200;

bool Fail(std::string* error, const char* step, int err) {
  if (error) *error = std::string(step) + ": " + std::strerror(err);
  return false;
}

std::string FolderOf(const std::string& path) {
  const std::string dir = std::filesystem::path(path).parent_path().string();
  return dir.empty() ? "." : dir;
}

// Takes (or tests) the lock that marks a temporary as held, on its first byte.
bool LockFirstByte(int fd, short type) {
  struct flock lk {};
  lk.l_type = type;
  lk.l_whence = SEEK_SET;
  lk.l_start = 0;
  lk.l_len = 1;
  return ::fcntl(fd, F_OFD_SETLK, &lk) == 0;
}

bool Before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The permissions the new file gets: those of the file it replaces, else those of any new
// file of the user.
mode_t ModeFor(const std::string& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool IsSafeSaveTemporary(const std::string& name) {
  std::string_view n = name;
  if (n.ends_with(kJournal)) n.remove_suffix(kJournal.size());
  const std::string_view mark = kSafeSaveMark;
  if (n.size() < 2 + mark.size() + kRandom || n[0] != '.') return false;
  if (n.substr(n.size() - kRandom - mark.size(), mark.size()) != mark) return false;
  for (const char c : n.substr(n.size() - kRandom)) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!alnum) return false;
  }
  return true;
}

int RemoveStaleTemporaries(const std::string& folder, const timespec& before) {
  std::vector<std::string> found;
  if (DIR* d = ::opendir(folder.c_str())) {
    while (const dirent* e = ::readdir(d))
      if (IsSafeSaveTemporary(e->d_name)) found.emplace_back(e->d_name);
    ::closedir(d);
  }
  int removed = 0;
  for (const std::string& name : found) {
    const std::string path = Join(folder, name);
    const bool journal = std::string_view(name).ends_with(kJournal);
    const std::string base = journal ? path.substr(0, path.size() - kJournal.size()) : path;
    // Hold the temporary ourselves while deciding: a save that holds it keeps it, and a save
    // being created under that name cannot take it meanwhile (it then picks another name).
    const int fd = ::open(base.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0 && !(journal && errno == ENOENT)) continue;   // a journal whose file is gone
    const bool held = fd >= 0 && !LockFirstByte(fd, F_RDLCK);
    struct stat entry {}, opened {};
    bool stale = !held && ::lstat(path.c_str(), &entry) == 0 && S_ISREG(entry.st_mode) &&
                 Before(entry.st_mtim, before);
    // The name must still be the file looked at (not one created under it since).
    if (stale && !journal) stale = ::fstat(fd, &opened) == 0 && SameFile(opened, entry);
    if (stale && ::unlink(path.c_str()) == 0) ++removed;
    if (fd >= 0) ::close(fd);
  }
  return removed;
}

bool SyncFolder(const std::string& folder, std::string* error) {
  // A folder this user cannot open for reading cannot be flushed by it either.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  const bool synced = ::fsync(fd) == 0;
  const int err = errno;
  ::close(fd);
  if (synced || err == EINVAL || err == EROFS || err == ENOTSUP || err == EOPNOTSUPP) return true;
  return Fail(error, "flush folder", err);
}

SafeSave::~SafeSave() { Discard(); }

SafeSave::SafeSave(SafeSave&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      flushed_(other.flushed_),
      target_(std::move(other.target_)),
      temp_(std::move(other.temp_)) {}

SafeSave& SafeSave::operator=(SafeSave&& other) noexcept {
  if (this != &other) {
    Discard();
    fd_ = std::exchange(other.fd_, -1);
    flushed_ = other.flushed_;
    target_ = std::move(other.target_);
    temp_ = std::move(other.temp_);
  }
  return *this;
}

bool SafeSave::Begin(const std::string& target, std::string* error) {
  Discard();
  std::string name = std::filesystem::path(target).filename().string();
  if (name.empty()) return Fail(error, "create", EISDIR);
  const std::string folder = FolderOf(target);
  timespec started {};
  ::clock_gettime(CLOCK_REALTIME, &started);
  RemoveStaleTemporaries(folder, started);
  if (name.size() > kNameKept) name.resize(kNameKept);
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::string path = Join(folder, "." + name + kSafeSaveMark + std::string(kRandom, 'X'));
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) return Fail(error, "create", errno);
    // Held from now on. A filesystem without locks holds nothing, and its cleaners, unable to
    // take the lock either, remove nothing.
    const bool locked = LockFirstByte(fd, F_WRLCK);
    const bool busy = !locked && (errno == EAGAIN || errno == EACCES);
    struct stat opened {}, named {};
    if (!busy && ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && SameFile(opened, named)) {
      fd_ = fd;
      flushed_ = false;
      target_ = target;
      temp_ = std::move(path);
      return true;
    }
    // A cleaner took the new file in the moment before it was held: try another name.
    ::close(fd);
  }
  return Fail(error, "create", EEXIST);
}

bool SafeSave::Write(const void* data, std::size_t size, std::string* error) {
  if (fd_ < 0) return Fail(error, "write", EBADF);
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd_, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(error, "write", errno);
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  flushed_ = false;
  return true;
}

bool SafeSave::Flush(std::string* error) {
  if (fd_ < 0) return Fail(error, "flush", EBADF);
  if (::fsync(fd_) != 0) return Fail(error, "flush", errno);
  ::fchmod(fd_, ModeFor(target_));
  flushed_ = true;
  return true;
}

bool SafeSave::Commit(std::string* error) {
  if (!flushed_ && !Flush(error)) return false;
  // The lock stays until the rename is done: a cleaner never takes a finished temporary.
  if (::rename(temp_.c_str(), target_.c_str()) != 0) return Fail(error, "rename", errno);
  ::close(fd_);
  fd_ = -1;
  temp_.clear();
  return SyncFolder(FolderOf(target_), error);
}

void SafeSave::Discard() {
  if (fd_ < 0) return;
  ::unlink(temp_.c_str());
  ::unlink((temp_ + std::string(kJournal)).c_str());
  ::close(fd_);
  fd_ = -1;
  temp_.clear();
}

}  // namespace Paths
