// Peak resident memory of one step in a process of its own (the benchmarks' process holds
// far more than a person's program would). Prints "<step> peak_kb=<n> seconds=<s>".
//   hv_footprint make <file> [empty]  writes the full (or an empty) codeplug file
//   hv_footprint start                 a new codeplug, as the program's start makes it
//   hv_footprint open <file>           opens a codeplug file
//   hv_footprint save <file>           opens a codeplug file and saves it again
//   hv_footprint read [empty]          reads the full (or a new) codeplug from the simulated
//                                      radio, which runs in a child process
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "file/container.h"
#include "image/codec_all.h"
#include "image/comm.h"
#include "link/serial_port.h"
#include "link/transfer.h"
#include "model/codeplug_sets.h"
#include "model/current_file.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "model/prefile.h"
#include "support/scripted_ui.h"
#include "support/full_codeplug.h"
#include "support/sim_radio.h"
#include "support/shown.h"

namespace {

long PeakKb() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

void NewCodeplug() {
  ModMain::InitModelIdentity();
  ModInitData::InitAllData();
}

bool Open(const std::string& path) {
  ModPreFile::CurFileName = path;
  return Shown::OpenDataFile(1) != 0;
}

// The radio: a child process that encodes the codeplug into its memory and answers on a
// pseudo-terminal whose path it sends back. Returns the child's id.
pid_t StartRadio(bool full, std::string& path) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid != 0) {
    ::close(fds[1]);
    char buf[256] = {};
    const ssize_t n = ::read(fds[0], buf, sizeof buf - 1);
    ::close(fds[0]);
    path.assign(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
    return pid;
  }
  ::close(fds[0]);
  UI::ScriptedUI ui;
  NewCodeplug();
  if (full) TestSupport::MakeFullCodeplug(Data, 1);
  ModComm::CommObjSel[0] = ModComm::CommObjSel[1] = 1;
  ModComm::ClearCommData();
  ModComm::ClearBlockMap();
  ModComm::SetCommDataByAll();
  TestSupport::SimRadio sim;
  sim.LoadMarkedBlocks(ModComm::CommData(), ModComm::CommBlockMap());
  sim.SetIdentity("R440MB", static_cast<uint8_t>(ModMain::BandType), "V110");
  ClearCodeplugData(Data);
  ClearCodeplugData(FileData);
  ModComm::ClearCommData();
  ModComm::ClearBlockMap();
  const std::string p = sim.Path();
  if (::write(fds[1], p.data(), p.size()) < 0) ::_exit(1);
  ::close(fds[1]);
  ::pause();   // until the reader ends it
  ::_exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string step = argv[1];
  const std::string arg = argc > 2 ? argv[2] : "";
  UI::ScriptedUI ui;
  const auto t0 = std::chrono::steady_clock::now();
  bool ok = true;
  if (step == "make") {
    NewCodeplug();
    if (argc < 4 || std::strcmp(argv[3], "empty") != 0) TestSupport::MakeFullCodeplug(Data, 1);
    ModPreFile::GetCurAllData();
    ok = Shown::SaveFileDataAs(arg);
  } else if (step == "start") {
    NewCodeplug();
  } else if (step == "open") {
    NewCodeplug();
    ok = Open(arg);
  } else if (step == "save") {
    NewCodeplug();
    ok = Open(arg) && Shown::SaveFileDataAs(arg + ".saved");
    ::unlink((arg + ".saved").c_str());
  } else if (step == "read") {
    std::string path;
    const pid_t radio = StartRadio(arg != "empty", path);
    NewCodeplug();
    Mod_basComm::CommPortNo = path;
    ModComm::CommObjSel[0] = ModComm::CommObjSel[1] = 1;
    ok = !path.empty() && ModFun_Pro::RunTransfer(ModFun_Pro::kReadCodeplug);
    ::kill(radio, SIGTERM);
    ::waitpid(radio, nullptr, 0);
  } else {
    return 2;
  }
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("%s%s%s peak_kb=%ld seconds=%.3f%s\n", step.c_str(), arg.empty() ? "" : " ", arg.c_str(), PeakKb(), s,
              ok ? "" : " FAILED");
  return ok ? 0 : 1;
}
