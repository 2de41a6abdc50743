// simradio: a simulated radio on a pseudo-terminal, to try the program without a radio.
// It prints the terminal's path (configure it as the program's port) and answers until it
// is interrupted or, when its standard input is a terminal or a pipe, that input ends.
//
//   simradio [--empty] [--band N] [--model CODE] [--version V] [--password P] [--quiet]
//
// Without --empty the radio holds a new codeplug of the band mode (default 0).
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "image/codec_all.h"
#include "image/comm.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "platform/ui_show.h"
#include "support/sim_radio.h"

namespace {

volatile sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

int Usage() {
  std::fprintf(stderr,
               "usage: simradio [--empty] [--band N] [--model CODE] [--version V] [--password P] [--quiet]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool empty = false, quiet = false;
  int band = 0;
  std::string model = "R440MB", version = "V110", password;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--empty") empty = true;
    else if (a == "--quiet") quiet = true;
    else if (a == "--band" && value(v)) {
      if (std::from_chars(v.data(), v.data() + v.size(), band).ptr != v.data() + v.size()) return Usage();
    }
    else if (a == "--model" && value(v)) model = v;
    else if (a == "--version" && value(v)) version = v;
    else if (a == "--password" && value(v)) password = v;
    else return Usage();
  }
  if (band < 0 || band >= ModModel::BandModeCount) return Usage();

  TestSupport::SimRadio radio;
  if (!radio.IsOpen()) {
    std::fprintf(stderr, "simradio: no pseudo-terminal: %s\n", std::strerror(errno));
    return 1;
  }
  radio.SetRecording(false);
  if (!empty) {
    ModMain::InitModelIdentity();
    ModMain::BandType = static_cast<int16_t>(band);
    ModMain::BandStr = Mod_Band::GetBandStr(band);
    ModMain::ParseBandString();
    ModInitData::InitAllData();
    ModComm::ClearCommData();
    ModComm::ClearBlockMap();
    ModComm::CommObjSel[0] = ModComm::CommObjSel[1] = 1;
    UI::Show(ModComm::SetCommDataByAll().failures);
    radio.LoadMarkedBlocks(ModComm::CommData(), ModComm::CommBlockMap());
  }
  radio.SetIdentity(model, static_cast<uint8_t>(band), version);
  if (!password.empty()) radio.SetPassword(password);

  std::printf("%s\n", radio.Path().c_str());
  std::fflush(stdout);

  signal(SIGINT, OnSignal);
  signal(SIGTERM, OnSignal);
  struct stat in{};
  const bool watchInput = ::isatty(STDIN_FILENO) || (::fstat(STDIN_FILENO, &in) == 0 && S_ISFIFO(in.st_mode));
  std::size_t reported = 0;
  while (!g_stop) {
    pollfd p{watchInput ? STDIN_FILENO : -1, POLLIN, 0};
    if (::poll(&p, 1, 500) > 0) {
      char buf[256];
      if (::read(STDIN_FILENO, buf, sizeof buf) <= 0) break;  // input ended
    }
    if (!quiet && radio.Answered() != reported) {
      reported = radio.Answered();
      std::fprintf(stderr, "simradio: %zu frames answered\n", reported);
    }
  }
  return 0;
}
