// The factory production export marks only the parts it exports: the message, FM, group
// list, one-touch and alarm encoders ask their part switch, the AM, AES key and zone fence
// encoders mark always, and the auto-repeater offsets never while the export is open.
#include <gtest/gtest.h>

#include "codec_test_support.h"
#include "image/list_codecs.h"
#include "image/comm.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

using namespace codec_test;

namespace {

struct Encoder {
  const char* name;
  ModComm::CodecResult (*encode)();
  int part;  // its entry of ProductionPartFlags; -1 marks always; -2 never in the export
};

const Encoder kEncoders[] = {
    {"PreSMS", ModComm::SetCommDataByPreSMS, 12},     {"FM", ModComm::SetCommDataByFM, 13},
    {"GCall", ModComm::SetCommDataByGCall, 16},       {"OneKey", ModComm::SetCommDataByOneKey, 15},
    {"Alarm", ModComm::SetCommDataByAlarm, 9},        {"AM", ModComm::SetCommDataByAM, -1},
    {"AES", ModComm::SetCommDataByEMG_Code32, -1},    {"ZoneBars", ModComm::SetCommDataByZoneBars, -1},
    {"AutoRep", ModComm::SetCommDataByAutoRepFreqs, -2},
};

// Small data that every encoder accepts.
void ResetData() {
  for (auto& m : Codeplug::PreSMSs(Data)) m = SMSData{};
  for (auto& f : Codeplug::FMs(Data)) f = Fmdata{};
  for (auto& a : Codeplug::AMs(Data)) a = AMData{};
  for (auto& g : Codeplug::GCalls(Data)) g = GCall_List{};
  for (auto& k : Codeplug::EMG_Code32s(Data)) k = EMG_Code32{};
  for (auto& z : Codeplug::ZoneBars(Data)) z = ZoneBarData{};
  Codeplug::AutoRepFreqs(Data).fill(0.0);
  Codeplug::DataHead(Data).AlertData = alert_Information{};
  for (auto& q : Codeplug::DataHead(Data).QuickCallList) q = QiuckCall{};
  for (auto& s : Codeplug::DataHead(Data).StatusInfoList) s = StatusInformation{};
  for (auto& k : Codeplug::DataHead(Data).OneKeyList) k = OneKeys{};
}

}  // namespace

TEST(CodecPartSwitches, FactoryExportMarksFollowEachEncodersSwitch) {
  UI::ScriptedUI ui;
  for (const Encoder& e : kEncoders) {
    for (int16_t on : {0, 1}) {
      ResetImage();
      ResetData();
      FactoryMode();
      ModComm::ClearCommData();
      if (e.part >= 0) Mod_AutoTest::ProductionPartFlags[e.part] = on;
      else for (auto& f : Mod_AutoTest::ProductionPartFlags) f = on;
      Encoded(e.encode());
      EXPECT_TRUE(LastEncode().ok()) << e.name;
      const bool expectMarks = e.part == -1 || (e.part >= 0 && on > 0);
      EXPECT_EQ(!MarkedBlocks(Mod_AutoTest::ProductionBlockFlags()).empty(), expectMarks) << e.name << " on=" << on;
      EXPECT_TRUE(MarkedBlocks().empty()) << e.name;  // the transfer map is not touched
    }
  }
  ResetImage();
  EXPECT_TRUE(ui.messages.empty());
}
