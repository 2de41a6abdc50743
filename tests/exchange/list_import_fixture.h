#pragma once
// Helpers of the list import tests: a consistent fixture codeplug (every reference names an
// entry in use, so that an export read back resolves to the same records), files written
// by hand in the fixture language, and one import run driven through the scripted UI.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "csv_fixture.h"
#include "exchange/list_export.h"
#include "exchange/list_import.h"
#include "exchange/list_import_run.h"
#include "model/init_data.h"
#include "support/scripted_ui.h"
#include "support/scratch_dir.h"
#include "support/shown.h"

namespace ImportFixture {

using CsvFixture::FillConsistent;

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

// No channel, one-touch key or setting refers to an entry of another list (each reference
// names an entry not in use), so that a file may replace such a list with other names: a file
// that renames or removes an entry a list left alone refers to is refused, and a setting whose
// entry is gone is named in a question.
inline void Unreferenced(CodeplugData& d) {
  auto& o = Codeplug::DataHead(d).OptionData;
  o.Work_Zone1 = o.Work_Zone2 = static_cast<int16_t>(kZones - 1);
  Codeplug::OptionalExData(d).StartZone1 = Codeplug::OptionalExData(d).StartZone2 = static_cast<uint8_t>(kZones - 1);
  Codeplug::OptionalExData(d).CurRoamZone = static_cast<uint8_t>(kRomaZones - 1);
  Codeplug::DataHead(d).AlertData.AnaChan = Codeplug::DataHead(d).AlertData.DigiChan = 3999;
  for (ChannelData& c : Codeplug::CHs(d)) {
    c.Call_ID = static_cast<int32_t>(kContacts - 1);
    c.Own_ID = static_cast<int16_t>(kPersons - 1);
    c.ScanList = 255;
    c.GroupID = 0;
    c.CurRoamZone = 0;
  }
  for (OneKeys& k : Codeplug::DataHead(d).OneKeyList)
    if (k.CallAttr == 2) k.CallList = 0;
}

// One import run of the files given per list type.
inline Mod_List::RunResult RunFiles(std::initializer_list<std::pair<int, std::string>> files) {
  std::array<std::string, 22> paths{};
  for (const auto& [type, path] : files) paths[static_cast<std::size_t>(type)] = path;
  return Mod_List::RunImport(paths, Shown::Talk());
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

// A file's lines, without their CRLF ends, and the lines joined again as the export writes them.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = text.find("\r\n", from);
    lines.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
    if (end == std::string::npos) break;
    from = end + 2;
  }
  return lines;
}

inline std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

}  // namespace ImportFixture
