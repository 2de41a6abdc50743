#pragma once
// Shared set-up of the grid and value-text tests: a program folder whose English language
// file names every text by its number ("T10053" for text 10053 of section OTHER), so that a
// test sees which text a cell took; the CTCSS table; and the live lists the tests use,
// emptied.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "lists/grid_labels.h"
#include "lists/value_text.h"
#include "model/codeplug_access.h"
#include "model/ctcss.h"
#include "model/lang.h"
#include "model/records/channel.h"
#include "model/records/lists.h"
#include "model/records/settings.h"
#include "model/rx_contacts.h"
#include "platform/ini.h"
#include "support/scratch_dir.h"

namespace GridTest {

inline std::string T(int n) { return "T" + std::to_string(n); }

// Every number the grid texts use, each as "n=Tn".
inline std::string NumberedLanguageFile() {
  std::string s = "[OTHER]\n";
  auto range = [&](int a, int b) {
    for (int n = a; n <= b; ++n) s += std::to_string(n) + "=T" + std::to_string(n) + "\n";
  };
  range(2430, 2435);
  range(10000, 11999);
  range(20550, 20558);
  range(22040, 22043);
  range(30067, 30073);
  range(30304, 30304);
  range(30766, 30766);
  range(39005, 39007);
  return s;
}

template <class A>
void Zero(A& arr) {
  std::fill(arr.begin(), arr.end(), typename A::value_type{});
}

// Empties the lists the grids read (the digital contact database only on the pages the
// tests use) and the settings they read.
inline void ResetLists() {
  CodeplugData& d = Data;
  Zero(Codeplug::CHs(d));
  Zero(Codeplug::Persons(d));
  Zero(Codeplug::Zones(d));
  Zero(Codeplug::Scans(d));
  Zero(Codeplug::CBs(d));
  Zero(Codeplug::Contacts(d));
  Zero(Codeplug::RomaZones(d));
  Zero(Codeplug::EMG_Codes(d));
  Zero(Codeplug::ZoneBars(d));
  Zero(Codeplug::AMs(d));
  Zero(Codeplug::SMS10(d));
  Zero(Codeplug::SMS11(d));
  Zero(Codeplug::PreSMSs(d));
  Zero(Codeplug::FMs(d));
  Zero(Codeplug::GCalls(d));
  Zero(Codeplug::EMG_Code32s(d));
  Zero(Codeplug::AutoRepFreqs(d));
  Zero(Codeplug::WanderCHs(d));
  Codeplug::OptionalExData(d) = Optional_Ex{};
  for (int page : {0, 3, 24}) {
    auto first = Codeplug::RX_Contacts(d).begin() + page * 20000;
    std::fill(first, first + 20000, Contact{});
  }
}

class GridFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    folders_.WriteProgram("language/english.ini", NumberedLanguageFile());
    Ini::ClearCache();
    ModFunLang::SetLanguage(1);
    Mod_Edit::ClearTextCache();
    Mod_Edit::ResetEditState();
    Mod_CTCSS::Init_CTCSS();
    ResetLists();
  }
  void TearDown() override {
    Mod_Edit::ResetEditState();
    ModFunLang::SetLanguage(1);
    Mod_Edit::ClearTextCache();
    Ini::ClearCache();
  }
  TestSupport::IsolatedFolders folders_;
};

}  // namespace GridTest
