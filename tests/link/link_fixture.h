#pragma once
// Shared pieces of the radio link tests: a simulated radio on a pseudo-terminal as the
// configured port, scripted answers, private folders, a clean transfer state, a small
// codeplug with some of everything, and helpers that load the radio with an encoded codeplug
// and decode what a radio holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "image/codec_all.h"
#include "image/comm.h"
#include "image/comm_log.h"
#include "link/block_plan.h"
#include "link/frames.h"
#include "link/password.h"
#include "link/serial_port.h"
#include "link/transfer.h"
#include "link/transfer_view.h"
#include "model/codeplug_access.h"
#include "model/codeplug_sets.h"
#include "model/init_data.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "model/rx_contacts.h"
#include "platform/locale.h"
#include "platform/paths.h"
#include "support/scripted_ui.h"
#include "support/full_codeplug.h"
#include "support/scratch_dir.h"
#include "support/sim_radio.h"
#include "support/lcid_guard.h"
#include "support/shown.h"

namespace link_test {

using namespace Shown;

using Frame = std::vector<uint8_t>;
using TestSupport::SimRadio;

inline std::string Text(int n) { return ModFunLang::GetLangText(n, "OTHER"); }

inline uint32_t AddressOf(const Frame& f) {
  return (static_cast<uint32_t>(f[1]) << 24) | (static_cast<uint32_t>(f[2]) << 16) |
         (static_cast<uint32_t>(f[3]) << 8) | f[4];
}
inline bool IsText(const Frame& f, std::string_view s) {
  return f.size() == s.size() && std::equal(f.begin(), f.end(), s.begin());
}
inline bool IsRead(const Frame& f) { return f.size() == 6 && f[0] == 'R'; }
inline bool IsWrite(const Frame& f) { return f.size() == 24 && f[0] == 'W'; }
inline bool IsQuery(const Frame& f) { return f.size() == 1 && f[0] == 0x02; }

// The blocks (addresses) of the frames of one kind, in order.
inline std::vector<uint32_t> Addresses(const std::vector<Frame>& frames, bool (*pred)(const Frame&)) {
  std::vector<uint32_t> out;
  for (const Frame& f : frames)
    if (pred(f)) out.push_back(AddressOf(f));
  return out;
}

// The same addresses with each immediate repeat dropped. On a heavily loaded machine a reply
// can come after the tests' short time-out and its block is asked again at once; the blocks a
// conversation asks, and their order, stay the same.
inline std::vector<uint32_t> WithoutResends(std::vector<uint32_t> a) {
  a.erase(std::unique(a.begin(), a.end()), a.end());
  return a;
}

// The frames of a conversation with each frame sent again at once dropped: on a heavily
// loaded machine a reply can come after the tests' short time-out and the same request goes
// out again; what the conversation asks, and in which order, stays the same. (Tests of a
// fault that makes the program ask again count the frames as they came.)
inline std::vector<Frame> WithoutResentFrames(std::vector<Frame> frames) {
  frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
  return frames;
}

// The frames of the last attempt of a conversation, from its last "PROGRAM" on: when the
// same request went unanswered too often (on a heavily loaded machine its replies can all
// come after the tests' short time-out), the person is asked (text 2003) and Retry starts
// the conversation again.
inline std::vector<Frame> LastAttempt(const std::vector<Frame>& frames) {
  const auto last = std::find_if(frames.rbegin(), frames.rend(), [](const Frame& f) { return IsText(f, "PROGRAM"); });
  if (last == frames.rend()) return frames;
  return {std::prev(last.base()), frames.end()};
}

// What the person read, without the questions whether to try again that such an attempt
// given up asked.
inline std::vector<std::string> WithoutRetries(std::vector<std::string> texts, const std::string& retry) {
  texts.erase(std::remove(texts.begin(), texts.end(), retry), texts.end());
  return texts;
}

// Waits until `done` holds, or gives up after a limit far beyond what a loaded machine
// needs (the checks after it then fail). Whether it holds.
template <class Done>
bool WaitUntil(Done done) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Blocks whose marker is not 0, as addresses.
inline std::vector<uint32_t> MarkedAddresses() {
  std::vector<uint32_t> out;
  const auto map = ModComm::CommBlockMap();
  for (uint32_t b = 0; b < map.size(); ++b)
    if (map[b]) out.push_back(b * 16);
  return out;
}

// Every address the range touches, block by block.
inline std::set<uint32_t> BlocksOf(uint32_t address, uint32_t length) {
  std::set<uint32_t> out;
  for (uint32_t b = address / 16; b <= (address + length - 1) / 16; ++b) out.insert(b * 16);
  return out;
}

// The windows' way with what a transfer says: each notice in a message box at once, and a
// question asked with its buttons (what the main window's transfer view does).
struct ShowingView : ModFun_Pro::TransferView {
  void Tell(const Notice& note) override { UI::MsgBox(note.Message(), UI::Buttons::OK, note.icon); }
  UI::Answer Ask(const Notice& question, UI::Buttons buttons) override {
    return UI::MsgBox(question.Message(), buttons, question.icon);
  }
};

// A view that records what a transfer drew, and says what the windows say.
struct RecordingView : ShowingView {
  std::vector<int> values;
  int closed = 0;
  int redrawn = 0;
  bool ProgressVisible() override { return true; }
  void SetProgressValue(int v) override { values.push_back(v); }
  void CloseTransferDialogs() override { ++closed; }
  void ShowListByData() override { ++redrawn; }
};

// A fresh, fully determined live data set: every byte zero, then a new codeplug.
inline void ResetLiveData() {
  ClearCodeplugData(Data);
  ClearCodeplugData(FileData);
  ModMain::InitModelIdentity();
  ModInitData::InitAllData();
}

inline void ResetImage() {
  Mod_AutoTest::IsNormalUse = -1;
  Mod_AutoTest::IsAutoTestOpen = 0;
  ModComm::ClearCommData();
  ModComm::ClearBlockMap();
  ClearResults();
}

// The number of database contacts of the fixture: their records fill more than one
// 100,000-byte page of the database area.
inline constexpr uint32_t kFixtureDatabase = 2500;
inline constexpr uint32_t kFixtureContacts = 40;

// A small codeplug on top of a new one: a radio ID, a zone of the two channels, 40 list
// contacts, 2,500 database contacts, an address book entry, a message; the new codeplug's
// channels and roaming zone.
inline void MakeFixtureCodeplug() {
  ResetLiveData();
  for (uint32_t i = 0; i < kFixtureDatabase; ++i) TestSupport::MakeDatabaseContact(Codeplug::RX_Contacts(Data)[i], 7, i);
  for (uint32_t i = 0; i < kFixtureContacts; ++i) {
    Contact& c = Codeplug::Contacts(Data)[i];
    TestSupport::MakeDatabaseContact(c, 11, i);
    c.ID = static_cast<int32_t>(i + 1);
    c.Code = static_cast<int32_t>(1000 + i);
    c.Call_Type = static_cast<int16_t>(i == 0 ? 1 : i % 3 == 0 ? 1 : 0);
  }
  SelfCodeData& id = Codeplug::Persons(Data)[0];
  id.Valid = 1;
  id.Code = 2620123;
  id.CC = 1;
  id.Name.Set(std::string_view("My Radio"));
  Zone& z = Codeplug::Zones(Data)[0];
  z.Valid = 1;
  z.CH_Count = 2;
  z.CH_Index[0] = 0;
  z.CH_Index[1] = 1;
  z.CurWorkCH = 0;
  z.CurWorkCH_Sub = 1;
  z.ZoneName.Set(std::string_view("Zone 1"));
  CommunicationUnit& cb = Codeplug::CBs(Data)[0];
  cb.Valid = 1;
  cb.CallID.Set(std::u16string_view(u"12345"));
  cb.Num = 5;
  cb.CBName.Set(std::u16string_view(u"Base"));
  SMSData& m = Codeplug::PreSMSs(Data)[0];
  m.Valid = 1;
  m.Context.Set(std::u16string_view(u"On my way"));
}

// What decoding a radio memory image gives, starting from a new codeplug: `fill` writes the
// image after it has been cleared (and may use the live data); then the live data become a
// new codeplug and the image is decoded into them.
template <class Fill>
std::unique_ptr<CodeplugSnapshot> DecodeFromNewCodeplug(Fill fill, int16_t database, int16_t other) {
  ResetImage();
  fill();
  ResetLiveData();
  const int16_t keep[2] = {ModComm::CommObjSel[0], ModComm::CommObjSel[1]};
  ModComm::CommObjSel[0] = database;
  ModComm::CommObjSel[1] = other;
  ModComm::RadioBandCode = ModMain::BandType;
  ModComm::RadioBandStr = ModMain::BandStr;
  const bool ok = Decoded(ModComm::DecodeAllOrRestore());
  ModComm::CommObjSel[0] = keep[0];
  ModComm::CommObjSel[1] = keep[1];
  EXPECT_TRUE(ok) << "the reference decode failed";
  return std::make_unique<CodeplugSnapshot>(Data);
}

// The program's English texts in the private program folder, so that messages can be
// compared with their numbered texts.
inline void InstallLanguageFiles(const TestSupport::IsolatedFolders& folders) {
  std::string english;
  ASSERT_TRUE(Paths::ReadFile(std::string(HV_SOURCE_DIR) + "/resources/language/english.ini", english));
  folders.WriteProgram("language/english.ini", english);
  ModFunLang::SetLanguage(1);
  ASSERT_FALSE(ModFunLang::GetLangText(2004, "OTHER").empty());
}

// Encodes the fixture codeplug (all objects) and puts every block the encoders wrote into
// the simulated radio, which then holds that codeplug (the live data stay the fixture's).
inline void LoadRadioWith(SimRadio& sim, const UI::ScriptedUI& ui) {
  MakeFixtureCodeplug();
  ResetImage();
  const int16_t keep[2] = {ModComm::CommObjSel[0], ModComm::CommObjSel[1]};
  ModComm::CommObjSel[0] = ModComm::CommObjSel[1] = 1;
  EncodedAll(ModComm::SetCommDataByAll());
  ModComm::CommObjSel[0] = keep[0];
  ModComm::CommObjSel[1] = keep[1];
  ASSERT_TRUE(LastEncode().ok()) << ::testing::PrintToString(ui.Texts());
  sim.LoadMarkedBlocks(ModComm::CommData(), ModComm::CommBlockMap());
  sim.SetIdentity("R440MB", static_cast<uint8_t>(ModMain::BandType), "V110");
}

class LinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.IsOpen()) << "no pseudo-terminal";
    InstallLanguageFiles(folders);
    ModMain::SysLCID = "409";
    ModFunLang::SetLanguage(1);
    Mod_basComm::CommPortNo = sim.Path();
    Mod_basComm::CommPortHandle = 0;
    Mod_basComm::CommPortOpen = false;
    Mod_Log::CommLogOn = 0;
    Mod_Log::Log_Clear();
    ModFun_Pro::CommType = ModFun_Pro::kNoTransfer;
    ModFun_Pro::CommStep = 0;
    ModCommFun::AprsMode = false;
    ModPassWord::TypedPassword.clear();
    ModComm::CommObjSel[0] = 0;
    ModComm::CommObjSel[1] = 1;
    ResetImage();
    ResetLiveData();
    ModFun_Pro::InstallTransferView(&shown);
  }
  void TearDown() override {
    Mod_basComm::CloseComm();
    Mod_Log::CommLogOn = 0;
    ModFun_Pro::InstallTransferView(nullptr);
  }

  // Encodes the fixture codeplug (all objects) and puts every block the encoders wrote into
  // the simulated radio, which then holds that codeplug.
  void LoadRadioWithFixture() { LoadRadioWith(sim, ui); }

  // What the radio's memory decodes to, from a new codeplug.
  std::unique_ptr<CodeplugSnapshot> DecodeRadio(int16_t database, int16_t other) {
    return DecodeFromNewCodeplug([this] { sim.CopyTo(ModComm::CommData()); }, database, other);
  }

  // Western code page for every link test, put back when the test ends.
  TestSupport::LCIDGuard english_{"409"};
  UI::ScriptedUI ui;
  ShowingView shown;
  TestSupport::IsolatedFolders folders;
  SimRadio sim;
};

}  // namespace link_test
