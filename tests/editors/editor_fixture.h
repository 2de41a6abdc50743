#pragma once
// A new codeplug and a language file whose texts are their own numbers, so that captions and
// list items can be checked by number. Every test starts from InitAllData and the switches
// off; the grid redraws and messages are recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "editors/core/channel_editor.h"
#include "editors/core/contact_picker.h"
#include "lists/grid_labels.h"
#include "lists/redraw.h"
#include "lists/value_text.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/ctcss.h"
#include "model/default_channel.h"
#include "model/extended_flags.h"
#include "model/init_data.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "model/records/contact.h"
#include "model/records/lists.h"
#include "model/software_edition.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "support/fresh_program.h"
#include "support/scripted_ui.h"

namespace editors_test {

inline std::string N(int n) { return std::to_string(n); }
inline std::string Name(const auto& field) { return ModShowFreFun::RTrimNul(field); }

// Writes <dir>/language/english.ini with text n = "n" for every number the editors use,
// except the caption of the template mode, which carries an "&" to be removed.
inline void WriteNumberLanguage(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "language");
  std::ofstream f(dir / "language" / "english.ini", std::ios::binary);
  f << "[OTHER]\n";
  auto range = [&](int a, int b) {
    for (int n = a; n <= b; ++n)
      if (n != 29008) f << n << "=" << n << "\n";
  };
  range(2000, 2002);
  range(19890, 20200);
  range(20550, 20552);
  range(29000, 29999);
  range(299970, 299999);
  range(30350, 30350);
  range(39000, 39010);
  range(90000, 90002);
  range(99000, 99200);
  range(99760, 99760);
  f << "29008=&Default Channel\n";
}

class EditorTest : public TestSupport::FreshProgramTest {
 protected:
  void SetUp() override {
    StartProgram(&WriteNumberLanguage);
    Mod_Edit::ResetEditState();
    Mod_Extended::ExtendedFlags.fill(0);
    ModTestData::IsChinaSoft = false;
    Frm_X_CH_Mode::DefaultChannelMode = false;
    GridRedraw::ReShow_GridData_Hook = [](int) {};
    ed.RedrawRow = [this](int kind, int row) { redrawn.push_back(row + 10000 * kind); };
  }
  void TearDown() override {
    GridRedraw::ReShow_GridData_Hook = nullptr;
    Frm_X_CH_Mode::DefaultChannelMode = false;
    FreshProgramTest::TearDown();
  }

  // ---- entries ----
  static ChannelData& UseChannel(int number, std::string_view name, int type = 0) {
    ChannelData& ch = Codeplug::CHs(Data)[static_cast<std::size_t>(number - 1)];
    ch = Mod_Default::DefaultCHData;
    ch.ID = static_cast<int16_t>(number);
    ch.Valid = 1;
    ch.Type = static_cast<int16_t>(type);
    ch.RX_Fre = 435.0;
    ch.Dup = 0;
    ch.Offset_Fre = 0;
    ch.Name.Set(name);
    return ch;
  }
  static Contact& UseContact(int index, std::string_view name, int callType, int code) {
    Contact& c = Codeplug::Contacts(Data)[static_cast<std::size_t>(index)];
    c.Valid = 1;
    c.Name.Set(name);
    c.Call_Type = static_cast<int16_t>(callType);
    c.Code = code;
    return c;
  }
  static void UseRadioId(int index, std::string_view name, int code) {
    SelfCodeData& p = Codeplug::Persons(Data)[static_cast<std::size_t>(index)];
    p.Valid = 1;
    p.Name.Set(name);
    p.Code = code;
  }

  // Opens the editor on record n as a grid double click does.
  void Open(int n) {
    Mod_Edit::CurRow[0] = n;
    ed.Form_Load();
  }

  UI::ScriptedUI ui;
  ChannelEditor ed;
  std::vector<int> redrawn;
};

}  // namespace editors_test
