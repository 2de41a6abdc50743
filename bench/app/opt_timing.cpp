// Times the optional-settings dialog on a full-size codeplug: created (every list filled and
// shown) and painted offscreen, the best and the slowest of ten. Run it optimised:
//   cmake --build build/release --target hv_opt_timing && build/release/bench/hv_opt_timing
// (QT_QPA_PLATFORM=offscreen without a screen). Prints milliseconds.
#include <QApplication>
#include <QPixmap>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/frm_opt.h"
#include "model/codeplug.h"
#include "model/model_identity.h"
#include "platform/paths.h"
#include "support/full_codeplug.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Paths::SetProgramDir(std::string(HV_SOURCE_DIR) + "/resources");
  ModMain::InitModelIdentity();
  TestSupport::MakeFullCodeplug(Data);
  double best = 1e9, worst = 0;
  for (int k = 0; k < 10; ++k) {
    const auto t0 = std::chrono::steady_clock::now();
    {
      Frm_Opt dlg;
      dlg.show();
      QPixmap p = dlg.grab();
      dlg.hide();
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    best = std::min(best, ms);
    worst = std::max(worst, ms);
  }
  std::printf("optional settings created and painted: best %.1f ms, slowest %.1f ms\n", best, worst);
  return 0;
}
