// Times the APRS windows offscreen: the settings editor over 4,000 digital channels created,
// shown and painted, then its OK; the information viewer's grids refilled from full lists
// and painted. The best and the slowest of ten. Run it optimised:
//   cmake --build build/release --target hv_aprs_timing && build/release/bench/hv_aprs_timing
// (QT_QPA_PLATFORM=offscreen without a screen). Prints milliseconds.
#include <QApplication>
#include <QPixmap>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include "aprs/frm_aprs.h"
#include "aprs/frm_x_aprs.h"
#include "aprs_bench_data.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "link/aprs_download.h"
#include "link/serial_port.h"
#include "link/transfer.h"
#include "platform/paths.h"
#include "support/scripted_ui.h"
#include "support/sim_aprs.h"
#include "support/sim_radio.h"

namespace {

// `prepare` runs before each timed step, untimed.
void Time(const char* what, const std::function<void()>& step, const std::function<void()>& prepare = {}) {
  double best = 1e9, worst = 0;
  for (int k = 0; k < 10; ++k) {
    if (prepare) prepare();
    const auto t0 = std::chrono::steady_clock::now();
    step();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    best = std::min(best, ms);
    worst = std::max(worst, ms);
  }
  std::printf("%s: best %.1f ms, slowest %.1f ms\n", what, best, worst);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Paths::SetProgramDir(std::string(HV_SOURCE_DIR) + "/resources");
  AprsBench::DigitalChannels();
  Time("APRS settings created and painted", [] {
    Frm_APRS dlg;
    dlg.show();
    QPixmap p = dlg.grab();
    dlg.hide();
  });
  std::unique_ptr<Frm_APRS> dlg;
  Time("APRS settings OK", [&dlg] {
    Notices notes;
    dlg->Rules().CommandOK_Click(notes);
  }, [&dlg] {
    dlg.reset();
    dlg = std::make_unique<Frm_APRS>();
  });
  dlg.reset();
  for (int i = 0; i < ModAprs::kAprsSlots; ++i) {
    AprsPacketRecord& p = ModAprs::AprsPacketList[static_cast<std::size_t>(i)];
    p.Valid = 1;
    p.Kind = static_cast<int16_t>(i % 5 == 0 ? 4 : 2);
    p.CallSign.Set(std::string_view("DL1ABC"));
    p.Text.Set(std::string_view("A report text"));
    ModAprs::AprsWeatherList[static_cast<std::size_t>(i)].CallSign.Set(std::string_view("WX7"));
  }
  frm_x_aprs viewer;
  viewer.show();
  Time("APRS information grids refilled and painted", [&viewer] {
    ModAprs::AprsPacketCount = ModAprs::kAprsSlots;
    ModAprs::AprsWeatherCount = ModAprs::kAprsSlots;
    viewer.initgrid();
    QPixmap p = viewer.grab();
  });

  // A full download (513 analog and 513 digital reports) from the simulated radio, the
  // window repainting between the reads as the program's own interface lets it.
  struct PumpingUI final : UI::ScriptedUI {
    void Yield() override { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); }
  } ui;
  TestSupport::SimRadio sim;
  TestSupport::SimAprs aprs(sim);
  sim.SetRecording(false);
  std::vector<TestSupport::SimAprs::Report> analog, digital;
  for (int i = 0; i < ModAprs::kAprsSlots; ++i) {
    analog.push_back(TestSupport::SimAprs::Analog("DL1ABC", 1, static_cast<uint8_t>(i % 8), "!4903.50N/07201.75W>"));
    digital.push_back(TestSupport::SimAprs::Digital(0x12345, 1500, 90, "$GPRMC,123519,A,4807.038,N,01131.000,E"));
  }
  aprs.SetLists(analog, digital);
  Mod_basComm::CommPortNo = sim.Path();
  const auto t0 = std::chrono::steady_clock::now();
  ModFun_Pro::CommType = ModFun_Pro::kReadCodeplug;
  if (ModCommFun::OpenAprsCommPort()) {
    ModCommFun::ResetAprsDownload();
    ModCommFun::AprsMode = true;
    ModCommFun::SendAprsOnlineCommand();
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::printf("APRS information download of %d + %d reports: %.0f ms (%s)\n", ModAprs::kAprsSlots,
              ModAprs::kAprsSlots, ms, ui.Texts().empty() ? "no message" : ui.Texts().back().c_str());
  return 0;
}
