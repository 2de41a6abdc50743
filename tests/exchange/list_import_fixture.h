#pragma once
// Helpers of the list import tests: a consistent fixture codeplug (every reference names an
// entry in use, so that an export read back resolves to the same records), files written
// by hand in the fixture language, and one import run driven through the scripted UI.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>

#include "csv_fixture.h"
#include "exchange/list_export.h"
#include "exchange/list_import.h"
#include "exchange/list_import_run.h"
#include "model/init_data.h"
#include "support/scripted_ui.h"
#include "support/scratch_dir.h"

namespace ImportFixture {

// The export fixture with its deliberately dangling references pointed at entries in use.
inline void FillConsistent(CodeplugData& d) {
  CsvFixture::Fill(d);
  ChannelData& a = d.CHs[0];
  a.DTMFCode = 2;
  // The 2-slot setting decides simplex and TDMA after their own columns.
  a.simplex = 1;
  a.set_tdma_item_en = 2;
  a.RPGRCODE_5T = 2;
  ChannelData& b = d.CHs[1];
  b.Own_ID = 0;
  b.Call_ID = 1;
  b.DTMFCode = 2;
  b.set_tdma_item_en = 1;
  d.CHs[4000].DTMFCode = 2;
  d.CHs[4000].set_tdma_item_en = 1;
  ChannelData& vb = d.CHs[4001];
  vb = d.CHs[4000];
  TestSupport::SetText(vb.Name, "VFO B");
  vb.RX_Fre = 440.1;
  d.Zones[0].CH_Count = 2;
  d.Zones[0].CH_Index[1] = 1;
  d.GCalls[0].G_Count = 1;
  d.GCalls[0].G_Call[0] = 1;
  d.DataHead.QuickCallList[0] = {1, 3};
  d.DataHead.QuickCallList[1] = {2, 1};
  d.WanderCHs[1].Slot = 2;
  d.RomaZones[0].RomaCH_Count = 2;
  d.RomaZones[0].RomaCH_Index[1] = 1;
  d.Contacts[0].MyFriend = 0;
}

// Writes a file in the fixture's code page (the text is ASCII or Western).
// The first line where two file texts differ, or empty when they are equal.
inline std::string FirstDifference(const std::string& a, const std::string& b) {
  std::size_t i = 0, line = 1;
  while (i < a.size() && i < b.size() && a[i] == b[i]) line += a[i++] == '\n';
  if (i == a.size() && i == b.size()) return "";
  auto lineAt = [](const std::string& s, std::size_t at) {
    const std::size_t from = s.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t b0 = from == std::string::npos ? 0 : from + 1;
    return s.substr(b0, s.find('\r', b0) - b0);
  };
  return "line " + std::to_string(line) + ":\n  " + lineAt(a, i) + "\n  " + lineAt(b, i);
}

inline std::string Write(const TestSupport::ScratchDir& dir, const std::string& name, const std::string& bytes) {
  const std::string path = dir / name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// One import run of the files given per list type.
inline Mod_List::RunResult RunFiles(std::initializer_list<std::pair<int, std::string>> files) {
  std::array<std::string, 22> paths{};
  for (const auto& [type, path] : files) paths[static_cast<std::size_t>(type)] = path;
  return Mod_List::RunImport(paths);
}

// A test with the consistent fixture codeplug, the fixture language, the scripted UI and a
// scratch folder for the files it writes.
class RunTest : public ::testing::Test {
 protected:
  void SetUp() override { FillConsistent(Data); }
  std::string File(const std::string& name, const std::string& text) { return Write(dir, name, text); }
  CsvFixture::Scope scope;
  UI::ScriptedUI ui;
  TestSupport::ScratchDir dir;
};

}  // namespace ImportFixture
