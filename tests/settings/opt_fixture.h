#pragma once
// The optional-settings dialog without a window, over a new codeplug and a language file
// whose texts are their own numbers, so that items and captions read as the numbers the
// rules name. Every test starts with the switches off and the English, non-Chinese edition.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lists/value_text.h"
#include "model/codeplug_access.h"
#include "model/extended_flags.h"
#include "model/init_data.h"
#include "model/lang.h"
#include "model/records/data_head.h"
#include "model/records/lists.h"
#include "model/software_edition.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/ui_show.h"
#include "settings/opt_editor.h"

namespace opt_test {

inline std::string N(int n) { return std::to_string(n); }

// Item lists as the number language shows them.
using Items = std::vector<std::string>;
inline Items Texts(std::initializer_list<int> numbers) {
  Items out;
  for (int n : numbers) out.push_back(N(n));
  return out;
}
inline Items Lits(std::initializer_list<const char*> texts) { return Items(texts.begin(), texts.end()); }
// k·step followed by the suffix, for k = from..to.
inline Items Run(int from, int to, int step, const std::string& suffix = "") {
  Items out;
  for (int k = from; k <= to; ++k) out.push_back(N(k * step) + suffix);
  return out;
}
inline Items Cat(std::initializer_list<Items> parts) {
  Items out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Text numbers of the dialog: captions, items and key functions.
inline void WriteNumberLanguage(const std::filesystem::path& dir, const std::vector<int>& skip = {},
                                const std::vector<std::pair<int, std::string>>& extra = {}) {
  std::filesystem::create_directories(dir / "language");
  std::ofstream f(dir / "language" / "english.ini", std::ios::binary);
  f << "[OTHER]\n";
  auto range = [&](int a, int b) {
    for (int n = a; n <= b; ++n) {
      bool skipped = false;
      for (int s : skip) skipped |= s == n;
      for (const auto& [k, v] : extra) skipped |= k == n;
      if (!skipped) f << n << "=" << n << "\n";
    }
  };
  range(30050, 30200);
  range(30758, 30791);
  range(39000, 39230);
  range(39300, 39420);
  range(90000, 90001);
  range(390690, 390701);
  range(391000, 391031);
  for (const auto& [k, v] : extra) f << k << "=" << v << "\n";
}

class OptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::path(std::getenv("HV4100_CONFIG_DIR")) / "program-opt";
    std::filesystem::remove_all(root_);
    WriteNumberLanguage(root_);
    Paths::SetProgramDir(root_.string());
    Reload();
    ModFunLang::SetLanguage(1);
    ModInitData::InitAllData();
    Mod_Extended::ExtendedFlags.fill(0);
    ModTestData::IsChinaSoft = false;
    ModTestData::SoftCountry = ModTestData::SoftEnglish;
  }
  void TearDown() override {
    Paths::SetProgramDir("");
    Reload();
  }
  static void Reload() {
    Ini::ClearCache();
    Mod_Edit::ClearTextCache();
  }
  // Rewrites the language file (texts missing or replaced) for the next opening.
  void Language(const std::vector<int>& skip, const std::vector<std::pair<int, std::string>>& extra = {}) {
    WriteNumberLanguage(root_, skip, extra);
    Reload();
  }

  // Opens the dialog on the live data.
  OptEditor& Open() {
    ed_ = std::make_unique<OptEditor>();
    help_.clear();
    ed_->ShowKeyHelp = [this](const std::string& t) { help_.push_back(t); };
    ed_->Form_Load();
    return *ed_;
  }

  // Play of a tone group as the dialog runs it: what the step hands back is shown.
  static void Play(OptEditor& e, int group, int64_t now) {
    Notices notes;
    e.Command_Play_Click(group, now, notes);
    UI::Show(notes);
  }

  static Option& Opt() { return Codeplug::DataHead(Data).OptionData; }
  static Optional_Ex& OptEx() { return Codeplug::OptionalExData(Data); }
  static void UseZone(int index, const char* name) {
    Zone& z = Codeplug::Zones(Data)[static_cast<std::size_t>(index)];
    z.Valid = 1;
    z.ZoneName.Set(name);
  }
  static void FreeAllZones() {
    for (auto& z : Codeplug::Zones(Data)) z.Valid = 0;
  }
  static void UseFm(int index, bool on) { Codeplug::FMs(Data)[static_cast<std::size_t>(index)].Valid = on ? 1 : 0; }

  const EditView::Combo& List(int i) const { return ed_->ComboBox1[static_cast<std::size_t>(i)]; }
  // The index of the item with this text in list i; -1 when none.
  int Pos(int i, const std::string& text) const { return List(i).Find(text); }

  std::filesystem::path root_;
  std::unique_ptr<OptEditor> ed_;
  std::vector<std::string> help_;
};

}  // namespace opt_test
