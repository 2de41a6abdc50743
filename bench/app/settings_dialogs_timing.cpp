// Times the alarm settings and one-touch dialogs on a full-size codeplug (4000 channels,
// 10,000 contacts, every one-touch key calling a contact): each created, shown and painted
// offscreen, the best and the slowest of ten. Run it optimised:
//   cmake --build build/release --target hv_settings_dialogs_timing
//   QT_QPA_PLATFORM=offscreen build/release/bench/hv_settings_dialogs_timing
// Prints milliseconds.
#include <QApplication>

#include "app/frm_alert.h"
#include "app/frm_onekey.h"
#include "dialog_timing.h"
#include "model/codeplug_access.h"
#include "model/model_identity.h"
#include "model/records/data_head.h"
#include "platform/paths.h"
#include "support/full_codeplug.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Paths::SetProgramDir(std::string(HV_SOURCE_DIR) + "/resources");
  ModMain::InitModelIdentity();
  TestSupport::MakeFullCodeplug(Data);
  Codeplug::DataHead(Data).AlertData.AnaChan = 3998;
  Codeplug::DataHead(Data).AlertData.DigiChan = 3999;
  for (int k = 0; k < 24; ++k)
    Codeplug::DataHead(Data).OneKeyList[static_cast<std::size_t>(k)] = OneKeys{0, 0, 2, 9990 + k % 10, 1, 0, -1, -1};
  TimeDialog<FrmAlert>("alarm settings");
  TimeDialog<Frm_OneKey>("one-touch keys");
  return 0;
}
