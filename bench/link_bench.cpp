// The radio link: block requests against the simulated radio on a pseudo-terminal (no baud
// pacing: the cable's 921,600 baud carry about 3,000 requests a second, so the program must
// not be the limit), and the block plan at full size: clearing the image and planning a
// transfer, marking the passes of a read from a full codeplug, walking a pass.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

#include "image/codec_all.h"
#include "image/comm.h"
#include "link/block_plan.h"
#include "link/serial_port.h"
#include "link/transfer.h"
#include "model/codeplug_fwd.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "support/scripted_ui.h"
#include "support/full_codeplug.h"
#include "support/scratch_dir.h"
#include "support/sim_radio.h"

namespace {

// A database-only read of `pages` pages of 6,250 blocks each, from a radio that holds the
// database header: every block is one 'R' request and its 24-byte reply.
void BM_ReadBlockRequests(benchmark::State& state) {
  const uint32_t pages = static_cast<uint32_t>(state.range(0));
  TestSupport::IsolatedFolders folders;
  UI::ScriptedUI ui;
  TestSupport::SimRadio sim;
  if (!sim.IsOpen()) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  sim.SetRecording(false);
  ModMain::InitModelIdentity();
  ModInitData::InitAllData();
  sim.SetIdentity("R440MB", static_cast<uint8_t>(ModMain::BandType), "V110");
  // Header: no records (the decode at the end is short), an end address `pages` pages on.
  const uint32_t end = 0x5500000 + (pages - 1) * 0x40000 + 99999;
  const uint8_t header[8] = {0, 0, 0, 0, static_cast<uint8_t>(end), static_cast<uint8_t>(end >> 8),
                             static_cast<uint8_t>(end >> 16), static_cast<uint8_t>(end >> 24)};
  sim.Poke(0x4840000, header);
  Mod_basComm::CommPortNo = sim.Path();
  ModComm::CommObjSel[0] = 1;
  ModComm::CommObjSel[1] = 0;
  std::size_t frames = 0;
  for (auto _ : state) {
    ui.Clear();
    const std::size_t before = sim.Answered();
    if (!ModFun_Pro::RunTransfer(ModFun_Pro::kReadCodeplug)) {
      state.SkipWithError("the read failed");
      break;
    }
    frames += sim.Answered() - before;
  }
  state.counters["requests"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  ModComm::CommObjSel[0] = 0;
  ModComm::CommObjSel[1] = 1;
}
BENCHMARK(BM_ReadBlockRequests)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same exchange without the program: a bare pseudo-terminal whose other side answers
// every 6-byte request with 24 bytes from its own thread. What the machine's terminal layer
// and scheduler allow, to compare the program's rate with.
void BM_PtyRoundTripBaseline(benchmark::State& state) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  char name[128];
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, name, sizeof name) != 0) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  const int port = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios tio{};
  ::tcgetattr(port, &tio);
  ::cfmakeraw(&tio);
  ::tcsetattr(port, TCSANOW, &tio);
  std::atomic<bool> stop{false};
  std::thread radio([&] {
    uint8_t in[64], out[24] = {'W'};
    std::size_t have = 0;
    while (!stop) {
      pollfd p{master, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = ::read(master, in + have, sizeof in - have);
      if (n <= 0) continue;
      have += static_cast<std::size_t>(n);
      while (have >= 6) {
        if (::write(master, out, sizeof out) != static_cast<ssize_t>(sizeof out)) return;
        std::memmove(in, in + 6, have - 6);
        have -= 6;
      }
    }
  });
  const uint8_t request[6] = {'R', 0, 0, 0, 0, 0x10};
  uint8_t reply[24];
  int64_t count = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      if (::write(port, request, sizeof request) != static_cast<ssize_t>(sizeof request)) break;
      std::size_t got = 0;
      while (got < sizeof reply) {
        pollfd p{port, POLLIN, 0};
        if (::poll(&p, 1, 1000) <= 0) break;
        const ssize_t n = ::read(port, reply + got, sizeof reply - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
      }
      ++count;
    }
  }
  stop = true;
  radio.join();
  ::close(port);
  ::close(master);
  state.counters["requests"] = benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PtyRoundTripBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a read or write does before its first frame: the whole image cleared, the block map
// cleared and pass 3 marked.
void BM_ClearImageAndPlan(benchmark::State& state) {
  ModComm::CommObjSel[0] = 1;
  ModComm::CommObjSel[1] = 1;
  for (auto _ : state) {
    ModComm::ClearCommData();
    ModCommSpeed::InitBlockMap(static_cast<ModFun_Pro::Transfer>(state.range(0)));
    benchmark::DoNotOptimize(ModComm::CommBlockMap().data());
  }
}
BENCHMARK(BM_ClearImageAndPlan)->Arg(ModFun_Pro::kReadCodeplug)->Arg(ModFun_Pro::kWriteCodeplug)->Unit(benchmark::kMillisecond);

// A full codeplug encoded into the image, as a radio holding it would have given it.
void LoadFullImage() {
  static bool loaded = false;
  if (loaded) return;
  TestSupport::MakeFullCodeplug(Data, 1);
  ModComm::ClearCommData();
  ModComm::ClearBlockMap();
  ModComm::CommObjSel[0] = 1;
  ModComm::CommObjSel[1] = 1;
  ModComm::SetCommDataByAll();
  loaded = true;
}

// The passes of a read of a full codeplug: pass 3, then pass 2 and pass 1 marked from the
// image (bitmaps, index tables, 27 MB of database pages), each pass counted for the bar.
void BM_PlanReadPassesFullCodeplug(benchmark::State& state) {
  LoadFullImage();
  ModComm::CommObjSel[0] = 1;
  ModComm::CommObjSel[1] = 1;
  int32_t blocks = 0;
  for (auto _ : state) {
    ModCommSpeed::InitBlockMap(ModFun_Pro::kReadCodeplug);
    ModCommSpeed::NextPass(ModFun_Pro::kReadCodeplug);
    ModCommSpeed::NextPass(ModFun_Pro::kReadCodeplug);
    blocks = ModCommSpeed::ProgressTotal;
  }
  state.counters["pass1_blocks"] = blocks;
}
BENCHMARK(BM_PlanReadPassesFullCodeplug)->Unit(benchmark::kMillisecond);

// Walking pass 1 of a full read block by block, as the transfer does between requests.
void BM_WalkPassFullCodeplug(benchmark::State& state) {
  LoadFullImage();
  ModComm::CommObjSel[0] = 1;
  ModComm::CommObjSel[1] = 1;
  ModCommSpeed::InitBlockMap(ModFun_Pro::kReadCodeplug);
  ModCommSpeed::NextPass(ModFun_Pro::kReadCodeplug);
  ModCommSpeed::NextPass(ModFun_Pro::kReadCodeplug);
  int64_t steps = 0;
  for (auto _ : state) {
    for (int32_t a = ModCommSpeed::NextBlock(0); a >= 0; a = ModCommSpeed::NextBlock(a + 16)) ++steps;
  }
  state.counters["blocks"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WalkPassFullCodeplug)->Unit(benchmark::kMillisecond);

}  // namespace
