// hv_xfixture: the inputs of the on-screen timing (bench/xtiming.sh), made by the same fixture
// writers as the headless timings so that both time the same data.
//
//   hv_xfixture files DIR   writes DIR/full.rdt (the full-size codeplug: 4002 channels,
//                           10,000 contacts, 500,000 database contacts), DIR/database.CSV (its
//                           contact database as the list export writes it) and the list set
//                           DIR/set/full.LST with its files; prints one line per file with its
//                           size in bytes
//   hv_xfixture radio       runs a simulated radio holding that codeplug on a pseudo-terminal,
//                           prints the terminal's path, and answers until SIGTERM or SIGINT (or
//                           the end of its standard input when that is a pipe). On SIGUSR1 it
//                           prints the frames and the bytes that crossed the line since the
//                           last SIGUSR1: "frames N to_radio B from_radio B".
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "exchange/list_export.h"
#include "image/codec_all.h"
#include "image/comm.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "model/notice.h"
#include "model/prefile.h"
#include "platform/paths.h"
#include "support/full_codeplug.h"
#include "support/shown.h"
#include "support/sim_radio.h"

namespace {

volatile sig_atomic_t g_stop = 0;
volatile sig_atomic_t g_stats = 0;
void OnStop(int) { g_stop = 1; }
void OnStats(int) { g_stats = 1; }

int Usage() {
  std::fprintf(stderr, "usage: hv_xfixture files DIR | radio\n");
  return 2;
}

void PrintSize(const std::string& path) {
  std::error_code ec;
  std::printf("%s %llu\n", path.c_str(), static_cast<unsigned long long>(std::filesystem::file_size(path, ec)));
}

int WriteFiles(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir + "/set", ec);
  if (ec) {
    std::fprintf(stderr, "hv_xfixture: cannot make %s/set: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  TestSupport::MakeFullCodeplug(Data, 1);
  TestSupport::KeepListsAsTheEditorsDo(Data);
  ModPreFile::GetCurAllData();
  const std::string rdt = dir + "/full.rdt", csv = dir + "/database.CSV", lst = dir + "/set/full.LST";
  if (!Shown::SaveFileDataAs(rdt)) {
    std::fprintf(stderr, "hv_xfixture: %s not written\n", rdt.c_str());
    return 1;
  }
  const auto db = Mod_ListExport::ExportToFile(15, csv, Unheard());
  if (!db.ok) {
    std::fprintf(stderr, "hv_xfixture: %s not written: %s\n", csv.c_str(), db.reason.c_str());
    return 1;
  }
  Frm_Export::BuildListFileNames();   // the set's file names, as the export window does
  const auto set = Mod_ListExport::ExportToFileList(lst, Unheard());
  if (!set.ok) {
    std::fprintf(stderr, "hv_xfixture: %s not written: %s\n", lst.c_str(), set.reason.c_str());
    return 1;
  }
  PrintSize(rdt);
  PrintSize(csv);
  unsigned long long setBytes = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir + "/set", ec))
    if (e.is_regular_file()) setBytes += e.file_size();
  std::printf("%s/set %llu\n", dir.c_str(), setBytes);
  return 0;
}

// The bytes of the reply the simulated radio gives to a frame (its built-in protocol).
std::size_t ReplyBytes(const std::vector<uint8_t>& f) {
  if (f.empty()) return 0;
  switch (f[0]) {
    case 'R': return 24;         // 'W', address, 0x10, 16 bytes, checksum, ACK
    case 'W': return 1;          // ACK
    case 0x02: return 16;        // the identity
    case 'P': return 3;          // "PROGRAM" -> 'V', 'Z', ACK
    case 'E': return 1;          // "END" -> ACK
    default: return 0;
  }
}

int RunRadio() {
  TestSupport::SimRadio sim;
  if (!sim.IsOpen()) {
    std::fprintf(stderr, "hv_xfixture: no pseudo-terminal: %s\n", std::strerror(errno));
    return 1;
  }
  TestSupport::MakeFullCodeplug(Data, 1);
  TestSupport::KeepListsAsTheEditorsDo(Data);
  ModPreFile::GetCurAllData();
  TestSupport::LoadRadioWithLiveData(sim);
  sim.SetRecording(true);
  std::printf("%s\n", sim.Path().c_str());
  std::fflush(stdout);

  signal(SIGINT, OnStop);
  signal(SIGTERM, OnStop);
  signal(SIGUSR1, OnStats);
  struct stat in{};
  const bool watchInput = ::fstat(STDIN_FILENO, &in) == 0 && S_ISFIFO(in.st_mode);
  while (!g_stop) {
    pollfd p{watchInput ? STDIN_FILENO : -1, POLLIN, 0};
    if (::poll(&p, 1, 50) > 0) {
      char buf[256];
      if (::read(STDIN_FILENO, buf, sizeof buf) <= 0) break;
    }
    if (g_stats) {
      g_stats = 0;
      const auto frames = sim.Frames();
      sim.ClearFrames();
      std::size_t to = 0, from = 0;
      for (const auto& f : frames) {
        to += f.size();
        from += ReplyBytes(f);
      }
      std::printf("frames %zu to_radio %zu from_radio %zu\n", frames.size(), to, from);
      std::fflush(stdout);
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  Paths::SetProgramDir(std::string(HV_SOURCE_DIR) + "/resources");
  if (std::strcmp(argv[1], "files") == 0 && argc == 3) return WriteFiles(argv[2]);
  if (std::strcmp(argv[1], "radio") == 0 && argc == 2) return RunRadio();
  return Usage();
}
