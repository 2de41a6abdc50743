// Linked into every test program: each test process gets a per-user folder of its own, so
// tests that run in parallel never share mysetup.ini, Default.ini or Log_Str.txt.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct PerProcessConfig {
  PerProcessConfig() {
    const char* base = std::getenv("HV4100_CONFIG_DIR");
    std::filesystem::path root = (base && *base) ? std::filesystem::path(base)
                                                 : std::filesystem::temp_directory_path() / "hv4100-tests";
    std::filesystem::path dir = root / ("p" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    // Through the environment, so that a test that puts its own folder back returns here.
    ::setenv("HV4100_CONFIG_DIR", dir.string().c_str(), 1);
    dir_ = dir;
#ifdef HV_SOURCE_DIR
    // The program's read-only folder from the tree, unless the run names one: a test entry
    // can then pass its one other variable alone (a ctest environment of two variables is a
    // list, which test discovery splits into separate properties).
    ::setenv("HV4100_PROGRAM_DIR", HV_SOURCE_DIR "/resources", 0);
#endif
  }
  ~PerProcessConfig() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path dir_;
};

const PerProcessConfig g_config;

}  // namespace
