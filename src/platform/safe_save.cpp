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

// One file of a group switch, as its journal names it.
struct SwitchEntry {
  std::string target, temp, backup;
  ino_t ino = 0;         // the new file's inode (kept through its renames)
  bool hadOld = false;   // an old file was there to be moved aside
};

constexpr std::string_view kJournalHead = "hv4100 switch 1\n";

// Counts the steps of one switch and tells the test seam before each.
class Steps {
 public:
  void operator()() {
    if (SwitchStepHook) SwitchStepHook(n_);
    ++n_;
  }

 private:
  int n_ = 0;
};

// The path of a file of the group relative to the journal's folder; empty when it lies
// outside it.
std::string RelativeName(const std::string& folder, const std::string& path) {
  const std::filesystem::path rel = std::filesystem::path(path).lexically_relative(folder);
  const std::string r = rel.string();
  if (r.empty() || rel.is_absolute() || r == "." || r.starts_with("..")) return {};
  return r;
}

void PutName(std::string& out, const std::string& name) { out += std::to_string(name.size()) + ":" + name; }

std::string EncodeJournal(const std::vector<SwitchEntry>& entries, const std::string& folder) {
  std::string out(kJournalHead);
  for (const SwitchEntry& e : entries) {
    out += std::to_string(e.ino) + (e.hadOld ? " 1 " : " 0 ");
    PutName(out, RelativeName(folder, e.temp));
    PutName(out, RelativeName(folder, e.target));
    out += '\n';
  }
  return out;
}

// Reads "<length>:<bytes>" at `at`; false when the text does not hold one.
bool TakeName(std::string_view text, std::size_t& at, std::string& name) {
  const std::size_t colon = text.find(':', at);
  if (colon == std::string_view::npos || colon == at || colon - at > 5) return false;
  std::size_t n = 0;
  for (std::size_t i = at; i < colon; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    n = n * 10 + static_cast<std::size_t>(text[i] - '0');
  }
  if (n == 0 || n > 4096 || text.size() - colon - 1 < n) return false;
  name.assign(text.substr(colon + 1, n));
  // Only names inside the journal's folder.
  if (name.starts_with('/') || name.find('\0') != std::string::npos) return false;
  for (const auto& part : std::filesystem::path(name))
    if (part == "..") return false;
  at = colon + 1 + n;
  return true;
}

bool DecodeJournal(std::string_view text, const std::string& folder, std::vector<SwitchEntry>& entries) {
  if (!text.starts_with(kJournalHead)) return false;
  std::size_t at = kJournalHead.size();
  while (at < text.size()) {
    SwitchEntry e;
    std::size_t n = 0;
    unsigned long long ino = 0;
    while (at + n < text.size() && text[at + n] >= '0' && text[at + n] <= '9') {
      ino = ino * 10 + static_cast<unsigned>(text[at + n] - '0');
      ++n;
    }
    if (n == 0 || n > 20 || text.substr(at + n, 1) != " ") return false;
    at += n + 1;
    if (text.substr(at, 2) != "0 " && text.substr(at, 2) != "1 ") return false;
    e.hadOld = text[at] == '1';
    at += 2;
    std::string temp, target;
    if (!TakeName(text, at, temp) || !TakeName(text, at, target) || text.substr(at, 1) != "\n") return false;
    ++at;
    e.ino = static_cast<ino_t>(ino);
    e.temp = Join(folder, temp);
    e.target = Join(folder, target);
    e.backup = SwitchBackupOf(e.target);
    entries.push_back(std::move(e));
  }
  return true;
}

bool Here(const std::string& path, struct stat* st = nullptr) {
  struct stat local {};
  return ::lstat(path.c_str(), st ? st : &local) == 0;
}

// The file at the path is the entry's new file.
bool IsNewFile(const SwitchEntry& e, const std::string& path) {
  struct stat st {};
  return Here(path, &st) && S_ISREG(st.st_mode) && st.st_ino == e.ino;
}

// Moves the new files in where they are not yet; false (nothing more done) when one is
// missing or a move fails.
bool RollForward(const std::vector<SwitchEntry>& entries, Steps& step) {
  for (const SwitchEntry& e : entries)
    if (!IsNewFile(e, e.target) && !IsNewFile(e, e.temp)) return false;
  for (const SwitchEntry& e : entries) {
    if (IsNewFile(e, e.target)) continue;
    if (e.hadOld && Here(e.target)) {
      step();
      if (::rename(e.target.c_str(), e.backup.c_str()) != 0) return false;
    }
    step();
    if (::rename(e.temp.c_str(), e.target.c_str()) != 0) return false;
  }
  return true;
}

// Puts every old file back (the last moved first) and removes the new ones; the targets
// that cannot be put back are added to `stuck`.
void RollBack(const std::vector<SwitchEntry>& entries, Steps& step, std::vector<std::string>& stuck) {
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    const SwitchEntry& e = *it;
    const bool isNew = IsNewFile(e, e.target);
    if (e.hadOld && (isNew || !Here(e.target))) {
      step();
      if (!Here(e.backup) || ::rename(e.backup.c_str(), e.target.c_str()) != 0) stuck.push_back(e.target);
    } else if (!e.hadOld && isNew) {
      step();
      if (::unlink(e.target.c_str()) != 0) stuck.push_back(e.target);
    }
    if (IsNewFile(e, e.temp)) {
      step();
      ::unlink(e.temp.c_str());
    }
  }
}

// After the new group is in place: the backups go, then the journal.
void RemoveBackups(const std::vector<SwitchEntry>& entries, const std::string& journal, Steps& step) {
  const std::string folder = FolderOf(journal);
  step();
  SyncFolder(folder);
  for (const SwitchEntry& e : entries) {
    if (!e.hadOld || !Here(e.backup)) continue;
    step();
    ::unlink(e.backup.c_str());
  }
  step();
  ::unlink(journal.c_str());
  SyncFolder(folder);
}

// Ends a switch, the saver's own or one a journal left: a complete switch drops the backups;
// otherwise the old files go back, and the journal goes once every one of them is back (it
// stays while some could not be put back, so that a later attempt can). What could not be
// put back goes to `stuck`. True when the group is whole again, new or old.
bool EndSwitch(const std::vector<SwitchEntry>& entries, const std::string& journal, Steps& step, bool complete,
               std::vector<std::string>* stuck) {
  if (complete) {
    RemoveBackups(entries, journal, step);
    return true;
  }
  std::vector<std::string> left;
  RollBack(entries, step, left);
  SyncFolder(FolderOf(journal));
  const bool back = left.empty();
  if (back) {
    step();
    ::unlink(journal.c_str());
    SyncFolder(FolderOf(journal));
  }
  if (stuck) *stuck = std::move(left);
  return back;
}

bool FinishJournal(const std::string& journal, std::vector<std::string>* stuck);

}  // namespace

std::string SwitchBackupOf(const std::string& target) {
  const std::filesystem::path p(target);
  std::string name = ".";
  name += p.filename().string();
  name += ".old";
  return (p.parent_path() / name).string();
}

bool SafeSaveGroup::Stage(const std::string& target, const std::string& bytes, std::string* error) {
  SafeSave save;
  std::string reason;
  if (RelativeName(FolderOf(journal_), target).empty()) reason = "create: " + std::string(std::strerror(EXDEV));
  else if (save.Begin(target, &reason) && save.Write(bytes.data(), bytes.size(), &reason) && save.Flush(&reason)) {
    staged_.push_back(std::move(save));
    return true;
  }
  if (error) *error = target + ": " + reason;
  return false;
}

bool SafeSaveGroup::Commit(std::string* error, std::vector<std::string>* stuck) {
  if (staged_.empty()) return true;
  // A switch of this journal cut short is finished first; one still running in another
  // process is not run over.
  if (!FinishJournal(journal_, stuck)) return Fail(error, journal_.c_str(), EAGAIN);
  if (Here(journal_)) return Fail(error, journal_.c_str(), EBUSY);
  std::vector<SwitchEntry> entries;
  for (const SafeSave& s : staged_) {
    SwitchEntry e;
    struct stat st {};
    if (::fstat(s.Fd(), &st) != 0) return Fail(error, "stat", errno);
    e.ino = st.st_ino;
    e.target = s.Target();
    e.temp = s.TempPath();
    e.backup = SwitchBackupOf(e.target);
    e.hadOld = Here(e.target, &st) && S_ISREG(st.st_mode);
    entries.push_back(std::move(e));
  }
  Steps step;
  // The journal is held (the lock of its temporary stays with the duplicate descriptor) until
  // the switch is over.
  step();
  SafeSave journal;
  std::string reason;
  const std::string text = EncodeJournal(entries, FolderOf(journal_));
  if (!journal.Begin(journal_, &reason) || !journal.Write(text.data(), text.size(), &reason) || !journal.Flush(&reason)) {
    if (error) *error = journal_ + ": " + reason;
    return false;
  }
  const int held = ::dup(journal.Fd());
  if (!journal.Commit(&reason)) {
    if (held >= 0) ::close(held);
    ::unlink(journal_.c_str());
    if (error) *error = journal_ + ": " + reason;
    return false;
  }
  bool ok = true;
  for (const SwitchEntry& e : entries) {
    if (e.hadOld) {
      step();
      if (::rename(e.target.c_str(), e.backup.c_str()) != 0) {
        ok = Fail(error, "rename", errno);
        if (error) *error = e.target + ": " + *error;
        break;
      }
    }
    step();
    if (::rename(e.temp.c_str(), e.target.c_str()) != 0) {
      ok = Fail(error, "rename", errno);
      if (error) *error = e.target + ": " + *error;
      break;
    }
  }
  if (ok) {
    step();
    ok = SyncFolder(FolderOf(journal_), error);
  }
  EndSwitch(entries, journal_, step, ok, stuck);
  if (held >= 0) ::close(held);
  staged_.clear();
  return ok;
}

bool FinishSwitch(const std::string& journal, std::vector<std::string>* stuck) {
  timespec started {};
  ::clock_gettime(CLOCK_REALTIME, &started);
  const bool done = FinishJournal(journal, stuck);
  // What a killed save or switch left beside the group goes too (the new files a switch could
  // still have used only now that it is over).
  RemoveStaleTemporaries(FolderOf(journal), started);
  return done;
}

namespace {

bool FinishJournal(const std::string& journal, std::vector<std::string>* stuck) {
  int fd = ::open(journal.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  short lock = F_WRLCK;
  if (fd < 0 && (errno == EACCES || errno == EROFS)) {
    fd = ::open(journal.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    lock = F_RDLCK;
  }
  if (fd < 0) return true;
  struct stat st {};
  if (!LockFirstByte(fd, lock) || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > (1 << 20)) {
    ::close(fd);   // still being switched by its writer (or not a journal)
    return true;
  }
  std::string text(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = ::pread(fd, text.data() + got, text.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  std::vector<SwitchEntry> entries;
  if (got != text.size() || !DecodeJournal(text, FolderOf(journal), entries)) {
    ::close(fd);
    if (stuck) stuck->push_back(journal);
    return false;
  }
  Steps step;
  const bool complete = RollForward(entries, step);
  const bool done = EndSwitch(entries, journal, step, complete, stuck);
  ::close(fd);
  return done;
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
