#pragma once
// A new codeplug, the switches off and a language file whose texts are their own numbers
// ("29980" for text 29980), so that captions and list items are checked by number. Messages
// are recorded by the scripted user interface.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "lists/value_text.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/ctcss.h"
#include "model/default_channel.h"
#include "model/extended_flags.h"
#include "model/init_data.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "model/prefile.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "support/fresh_program.h"
#include "support/scripted_ui.h"

namespace aprs_test {

inline std::string N(int n) { return std::to_string(n); }

inline void WriteNumberLanguage(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "language");
  std::ofstream f(dir / "language" / "english.ini", std::ios::binary);
  f << "[OTHER]\n";
  auto range = [&](int a, int b) {
    for (int n = a; n <= b; ++n) f << n << "=" << n << "\n";
  };
  range(2000, 2002);
  range(10320, 10320);
  range(10505, 10505);
  range(20057, 20060);
  range(29900, 29999);
  range(299970, 300000);
  range(31000, 31045);
  range(39006, 39007);
  range(90000, 90001);
  range(99113, 99113);
  range(99130, 99130);
  range(99772, 99772);
  range(99850, 99851);
}

class AprsTest : public TestSupport::FreshProgramTest {
 protected:
  void SetUp() override {
    StartProgram(&WriteNumberLanguage);
    Mod_Extended::ExtendedFlags.fill(0);
    ModMain::HighUnit = 0;
  }

  // A channel in use; type 1 is digital.
  static ChannelData& UseChannel(int number, std::string_view name, int type) {
    ChannelData& ch = Codeplug::CHs(Data)[static_cast<std::size_t>(number - 1)];
    ch = Mod_Default::DefaultCHData;
    ch.ID = static_cast<int16_t>(number);
    ch.Valid = 1;
    ch.Type = static_cast<int16_t>(type);
    ch.RX_Fre = 435.0;
    ch.Name.Set(name);
    return ch;
  }

  UI::ScriptedUI ui;
};

}  // namespace aprs_test
