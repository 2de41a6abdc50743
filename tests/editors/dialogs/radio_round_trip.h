#pragma once
// What the dialogs edited, taken through the radio: the live codeplug written to the simulated
// radio and read back, for the end-to-end tests of the editors.
#include <memory>

#include "../../link/link_fixture.h"

namespace link_test {

class RadioRoundTrip : public LinkTest {
 protected:
  // Writes the live codeplug (the data; the contact database is not what these tests are
  // about) to a simulated R440MB, and decodes what the radio then holds into `fromRadio`.
  void WriteToRadioAndBack() {
    ResetImage();
    sim.SetIdentity("R440MB", static_cast<uint8_t>(ModMain::BandType), "V110");
    ModFun_Pro::InstallTransferView(&view_);
    ModComm::CommObjSel[0] = 0;
    ModComm::CommObjSel[1] = 1;
    ASSERT_TRUE(ModFun_Pro::RunTransfer(ModFun_Pro::kWriteCodeplug));
    fromRadio = DecodeRadio(0, 1);
  }

  std::unique_ptr<CodeplugSnapshot> fromRadio;

 private:
  RecordingView view_;
};

}  // namespace link_test
