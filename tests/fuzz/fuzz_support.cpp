#include "fuzz_support.h"

#include <unistd.h>

#include <filesystem>

namespace FuzzSupport {

namespace {
// Removed again when the process ends normally.
struct Scratch {
  std::string path;
  Scratch() {
    // In memory where there is such a folder: the program's saves sync their files to disk.
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    path = (base / ("hv-fuzz-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(path);
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};
}  // namespace

const std::string& ScratchDir() {
  static const Scratch dir;
  return dir.path;
}

}  // namespace FuzzSupport
