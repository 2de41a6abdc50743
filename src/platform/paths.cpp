/*
 * Finds the program folder and the per-user folder, and reads or replaces files by path. Both
 * folder getters take an override set under g_mutex first, then the environment, then a fallback.
 * ForRead and ForWrite build on them through Join, so a per-user copy shadows the shipped file of
 * the same name. g_mutex is not recursive: code that holds it must not call ProgramDir, UserDir or
 * the setters.
 */
#include "platform/paths.h"

#include "platform/pages.h"
#include "platform/safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace Paths {
namespace {

std::mutex g_mutex;
std::string g_programDir;
std::string g_userDir;

// When the link cannot be read, "." makes the later lookup relative to the working directory.
std::string ExecutableDir() {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  return p.parent_path().string();
}

// The size check keeps the root folder: "/a//" becomes "/a", but "/" stays "/".
std::string StripSlash(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace

std::string Join(const std::string& dir, const std::string& relative) {
  std::string rel = relative;
  for (char& c : rel)
    if (c == '\\') c = '/';
  // Tested after the backslashes are turned, so "\x" counts as absolute too and dir is ignored.
  // Otherwise "/p" with "language\en" gives "/p/language/en".
  if (!rel.empty() && rel[0] == '/') return rel;
  if (dir.empty()) return rel;
  return dir.back() == '/' ? dir + rel : dir + "/" + rel;
}

std::string ProgramDir() {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_programDir.empty()) return g_programDir;
  // A variable that is set but empty counts as unset.
  if (const char* e = std::getenv("HV4100_PROGRAM_DIR"); e && *e) return StripSlash(e);
  // The executable does not move while it runs: its folder is looked for once. The texts of
  // every grid row and every imported field come through here.
  static const std::string beside = ProgramDirBeside(ExecutableDir());
  return beside;
}


std::string ProgramDirBeside(const std::string& exeDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::string exe = StripSlash(exeDir);
  if (fs::is_directory(exe + "/language", ec)) return exe;
  const fs::path share = fs::path(exe).parent_path() / "share" / "hv4100";
  if (fs::is_directory(share / "language", ec)) return share.lexically_normal().string();
  if (fs::is_directory("/usr/local/share/hv4100", ec)) return "/usr/local/share/hv4100";
  if (fs::is_directory("/usr/share/hv4100", ec)) return "/usr/share/hv4100";
  return exe;
}

std::string UserDir() {
  std::string dir;
  {
    // The lock covers only the choice of folder; the disk work below runs without it.
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_userDir.empty()) {
      dir = g_userDir;
    } else if (const char* e = std::getenv("HV4100_CONFIG_DIR"); e && *e) {
      dir = StripSlash(e);
    } else if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) {
      dir = Join(x, "hv4100");
    } else if (const char* h = std::getenv("HOME"); h && *h) {
      dir = Join(Join(h, ".config"), "hv4100");
    } else {
      dir = "/tmp/hv4100";
    }
  }
  std::error_code ec;
  // A failure here is not reported: the path is returned anyway.
  std::filesystem::create_directories(dir, ec);
  return dir;
}

bool FileExists(const std::string& path) {
  struct stat st{};
  // stat follows symbolic links, so a link to a regular file counts, while a folder or a dangling
  // link does not.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ForRead(const std::string& relative) {
  std::string user = Join(UserDir(), relative);
  if (FileExists(user)) return user;
  return Join(ProgramDir(), relative);
}

std::string ForWrite(const std::string& relative) {
  std::string path = Join(UserDir(), relative);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  return path;
}

bool WriteFileAtomic(const std::string& path, const void* data, std::size_t size, std::string* error) {
  // The first failing step ends the chain, and the destructor of save then removes a temporary
  // that was not yet renamed.
  SafeSave save;
  return save.Begin(path, error) && save.Write(data, size, error) && save.Commit(error);
}

bool ReadFile(const std::string& path, std::string& out) {
  // Without O_NONBLOCK the open of a FIFO would wait for a writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  if (out.capacity() < static_cast<std::size_t>(st.st_size)) {
    // Emptied first so that reserve has no old content to copy; PreferLarge gets the new buffer
    // before resize fills it.
    out.clear();
    out.reserve(static_cast<std::size_t>(st.st_size));
    Pages::PreferLarge(out.data(), out.capacity());
  }
  out.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  while (got < out.size()) {
    ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  // A file that shrank after fstat ends early: with 100 bytes expected and 60 read, out keeps 60.
  out.resize(got);
  return true;
}

void SetProgramDir(const std::string& dir) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_programDir = dir.empty() ? dir : StripSlash(dir);
}

void SetUserDir(const std::string& dir) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_userDir = dir.empty() ? dir : StripSlash(dir);
}

}  // namespace Paths
