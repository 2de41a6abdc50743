// Times the optional-settings dialog on a full-size codeplug: created (every list filled and
// shown) and painted offscreen, the best and the slowest of ten. Run it optimised:
//   cmake --build build/release --target hv_opt_timing && build/release/bench/hv_opt_timing
// (QT_QPA_PLATFORM=offscreen without a screen). Prints milliseconds.
#include <QApplication>

#include "app/frm_opt.h"
#include "dialog_timing.h"
#include "model/codeplug_fwd.h"
#include "model/model_identity.h"
#include "platform/paths.h"
#include "support/full_codeplug.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Paths::SetProgramDir(std::string(HV_SOURCE_DIR) + "/resources");
  ModMain::InitModelIdentity();
  TestSupport::MakeFullCodeplug(Data);
  TimeDialog<Frm_Opt>("optional settings");
  return 0;
}
