#pragma once
// A fresh folder for one test, removed with everything in it at the end; and a scope that
// points the program folder and the per-user folder at two fresh folders, so that no file
// of the machine (a Default.ini, a CountryData.ini) takes part in a test.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/paths.h"

namespace TestSupport {

class ScratchDir {
 public:
  ScratchDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "hv4100-test-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string operator/(std::string_view name) const { return (path_ / name).string(); }

  // Writes a file (folders created as needed) and returns its path.
  std::string Write(std::string_view name, std::string_view bytes) const {
    std::filesystem::path p = path_ / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p.string();
  }

 private:
  std::filesystem::path path_;
};

// A whole file's bytes (empty when it cannot be read), and a file written whole.
inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Program folder <scratch>/prog and per-user folder <scratch>/user for the scope's lifetime.
class IsolatedFolders {
 public:
  IsolatedFolders() {
    std::filesystem::create_directories(dir_.path() / "prog");
    std::filesystem::create_directories(dir_.path() / "user");
    Paths::SetProgramDir(dir_ / "prog");
    Paths::SetUserDir(dir_ / "user");
  }
  ~IsolatedFolders() {
    Paths::SetProgramDir("");
    Paths::SetUserDir("");
  }
  std::string Program(std::string_view name) const { return (dir_.path() / "prog" / name).string(); }
  std::string User(std::string_view name) const { return (dir_.path() / "user" / name).string(); }
  std::string WriteProgram(std::string_view name, std::string_view bytes) const {
    return dir_.Write(std::string("prog/") + std::string(name), bytes);
  }
  std::string WriteUser(std::string_view name, std::string_view bytes) const {
    return dir_.Write(std::string("user/") + std::string(name), bytes);
  }
  const ScratchDir& scratch() const { return dir_; }

 private:
  ScratchDir dir_;
};

}  // namespace TestSupport
