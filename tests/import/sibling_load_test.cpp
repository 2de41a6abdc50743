// The sibling load road with a small reader of the test's own: success adopts the file's data
// (and its band where the reader hands one over), a failure at any step changes nothing and
// shows the right message; the model and data-version checks; the reader installed in the
// file dispatch and opened from there.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "file/change_test.h"
#include "file/container.h"
#include "file/data_image.h"
#include "file/data_stream.h"
#include "import/record_nodes.h"
#include "lists/grid.h"
#include "lists/grid_rows.h"
#include "lists/list_kinds.h"
#include "import/sibling_load.h"
#include "import/standard_tree.h"
#include "model/codeplug_access.h"
#include "model/codeplug_sets.h"
#include "model/conversions.h"
#include "model/current_file.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "model/records/channel.h"
#include "model/records/data_head.h"
#include "platform/ui_show.h"
#include "support/scripted_ui.h"
#include "support/scratch_dir.h"
#include "support/shown.h"

namespace {

using namespace SiblingImport;
using Mod_FileVersionFun::StreamReader;
using Mod_FileVersionFun::StreamWriter;

// The test model's channel record, described once: the parser reads the stream by it and the
// tree builder takes node names and value forms from it.
struct TestChannel {
  int16_t Valid;
  double RX_Fre;
  FixedText<16> Name;
  int16_t Power;
};
const StoredForm::Layout& TestChannelLayout() {
  using R = TestChannel;
  static const StoredForm::Layout l = StoredForm::MakeLayout(
      "TestChannel", sizeof(R), alignof(R),
      {StoredForm::Describe<int16_t>::Make("Valid", offsetof(R, Valid)),
       StoredForm::Describe<double>::Make("RX_Fre", offsetof(R, RX_Fre)),
       StoredForm::Describe<FixedText<16>>::Make("Name", offsetof(R, Name)),
       StoredForm::Describe<int16_t>::Make("Power", offsetof(R, Power))});
  return l;
}

// The reader's records.
std::vector<std::pair<int32_t, TestChannel>> channels;
int16_t fileBand = 0;
std::string zoneCount = "1";   // the "CHs" value the tree builder writes for zone 0

// Block: band N2, channel count N2, per channel its index N2 and the channel in its stored
// form (StoredForm of TestChannel).
std::vector<uint8_t> Block(const std::vector<std::pair<int32_t, TestChannel>>& chs, int16_t band) {
  std::vector<uint8_t> out;
  out.push_back(static_cast<uint8_t>(band));
  out.push_back(0);
  out.push_back(static_cast<uint8_t>(chs.size()));
  out.push_back(0);
  for (const auto& [i, c] : chs) {
    out.push_back(static_cast<uint8_t>(i));
    out.push_back(static_cast<uint8_t>(i >> 8));
    std::vector<uint8_t> rec(StoredForm::SizeOf(TestChannelLayout(), &c));
    StoredForm::Write(TestChannelLayout(), &c, rec);
    out.insert(out.end(), rec.begin(), rec.end());
  }
  return out;
}

bool Parse(std::optional<int16_t>* band) {
  try {
    StreamReader r(Mod_FileVersion::FileData_Buf);
    fileBand = static_cast<int16_t>(r.File_Get_Int(2));
    const int n = r.File_Get_Int(2);
    channels.clear();
    for (int k = 0; k < n; ++k) {
      const int32_t i = r.File_Get_Int(2);
      TestChannel c{};
      const std::size_t used = StoredForm::Read(TestChannelLayout(), &c, r.Buffer().subspan(r.Pos()));
      if (used == 0) throw Mod_FileVersionFun::StreamError("short");
      r.Skip(used);
      channels.emplace_back(i, c);
    }
    if (!r.AtEnd()) throw Mod_FileVersionFun::StreamError("bytes left");
  } catch (const Mod_FileVersionFun::StreamError&) {
    UI::MsgBox("Get_FileData_Ver_Error", UI::Buttons::OK);
    return false;
  }
  if (band) *band = fileBand;
  return true;
}

void BuildTree() {
  using namespace Mod_Data_Standard;
  Clear_Standard();
  AddNode("Model", "TESTMOD", "", 0);
  AddNode("Band", std::to_string(fileBand), "", 0);
  const int32_t kind = AddNode("Channel", "", "", 0);
  for (const auto& [i, c] : channels) AppendRecordNode(kind, "CH", i, &c, TestChannelLayout().fields);
  const int32_t zone = AddNode("Zone", "0", "Child", AddNode("Zones", "", "", 0));
  AddNode("Valid", "1", "Child", zone);
  const int32_t chs = AddNode("CHs", zoneCount, "Child", zone);
  for (int16_t m : {0, 1, 0}) AddNode("CH_Index", std::to_string(m), "Child", chs);   // a repeated member
}

SiblingSteps Steps(bool handsBand) {
  SiblingSteps s;
  if (handsBand)
    s.Parse = [](std::optional<int16_t>& band, Notices&) { return Parse(&band); };
  else
    s.Parse = [](std::optional<int16_t>&, Notices&) { return Parse(nullptr); };
  s.BuildTree = [](Notices&) { BuildTree(); };
  return s;
}

// The main window's redraws, as the step a load is handed to follow an adoption.
int& Redraws() {
  static int n = 0;
  return n;
}

// The load and the version check as the file dispatch runs them: what they hand back is shown.
bool Load_FileData(const std::string& path, const SiblingSteps& steps, std::string* reset = nullptr) {
  Notices notes;
  const bool loaded = SiblingImport::Load_FileData(path, steps, notes, reset, [] { ++Redraws(); });
  UI::Show(notes);
  return loaded;
}
int16_t IsFileData_Ver(const SiblingChecks& checks) {
  Notices notes;
  const int16_t result = SiblingImport::IsFileData_Ver(checks, notes);
  UI::Show(notes);
  return result;
}

SiblingChecks TestChecks() { return {"R610HBE", {"V100", "V101", "V102"}, 1231, 1244, "V1244"}; }

TestChannel Channel(const char* name, double rx) {
  TestChannel c{};
  c.Valid = 1;
  c.RX_Fre = rx;
  c.Name.Set(std::string_view(name));
  c.Power = 1;
  return c;
}

class SiblingLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ModMain::InitModelIdentity();
    ClearCodeplugData(Data);
    ClearCodeplugData(FileData);
    redraws = 0;
    ModPreFile::IsNewFile = -1;
    zoneCount = "3";
    // An unsaved edit on top of an open codeplug.
    Codeplug::CHs(Data)[20].Valid = 1;
    Codeplug::CHs(Data)[20].Name.Set(std::string_view("Unsaved"));
    ui.Clear();
  }
  void TearDown() override {
    for (auto& r : SiblingImport::Registry()) {
      r.IsFileData_Model = nullptr;
      r.IsFileData_Ver = nullptr;
      r.AllocateRxContacts = nullptr;
      r.Load_FileData = nullptr;
    }
  }

  std::string File(const std::vector<uint8_t>& block, const std::string& tag = "V1240") {
    const std::string bytes = Mod_FileVersion::ContainerBytes(tag, block);
    return dir.Write("sibling.dat", bytes);
  }

  UI::ScriptedUI ui;
  TestSupport::ScratchDir dir;
  int& redraws = Redraws();
};

TEST_F(SiblingLoadTest, SuccessAdoptsTheFileRedrawsOnceAndOwnsIt) {
  const int16_t band = ModMain::BandType;
  const std::string path = File(Block({{3, Channel("Three", 439.4125)}, {4001, Channel("VfoB", 145.5)}}, 7));
  ASSERT_TRUE(Load_FileData(path, Steps(false)));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(ModPreFile::IsNewFile, 0);
  EXPECT_TRUE(StoredForm::SameFields(Codeplug::CHs(Data), Codeplug::CHs(FileData)));
  EXPECT_EQ(Codeplug::CHs(Data)[20].Valid, 0);   // the channels are the file's now
  EXPECT_EQ(Codeplug::CHs(Data)[3].Valid, 1);
  EXPECT_EQ(Codeplug::CHs(Data)[3].RX_Fre, 439.4125);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::CHs(Data)[3].Name), "Three");
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::CHs(Data)[4001].Name), "VfoB");
  // Members freed of repeats in the live data after the adoption; the file image keeps them
  // as the file had them.
  EXPECT_EQ(Codeplug::Zones(FileData)[0].CH_Count, 3);
  EXPECT_EQ(Codeplug::Zones(Data)[0].CH_Count, 2);
  EXPECT_EQ(Codeplug::Zones(Data)[0].CH_Index[0], 0);
  EXPECT_EQ(Codeplug::Zones(Data)[0].CH_Index[1], 1);
  // The tree's model and band are ignored: this program's header and the open band mode.
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::DataHead(Data).Model), "R440MB");
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::DataHead(Data).Version), "V110");
  EXPECT_EQ(ModMain::BandType, band);
  EXPECT_EQ(Codeplug::DataHead(Data).Band, band);
}

// What the codeplug open before held in its empty codes does not outlive the conversion: no
// file stores it, so a save and reopen would otherwise give another set.
TEST_F(SiblingLoadTest, EmptyCodesKeepNothingOfTheCodeplugOpenBefore) {
  Codeplug::DataHead(Data).QuickCallList[3] = {0, 0x2020};
  Codeplug::DataHead(Data).DTMFSetData.DTMFKill.Length = 0;
  Codeplug::DataHead(Data).DTMFSetData.DTMFKill.Code.Set(std::u16string_view(u"1234"));
  const std::string path = File(Block({{1, Channel("One", 145.5)}}, 5));
  ASSERT_TRUE(Load_FileData(path, Steps(false)));
  EXPECT_EQ(Codeplug::DataHead(Data).QuickCallList[3].Call_ID, 0);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::DataHead(Data).DTMFSetData.DTMFKill.Code), "");
}

TEST_F(SiblingLoadTest, AReaderThatHandsOverTheBandHasItAdoptedWithTheData) {
  const std::string path = File(Block({{1, Channel("One", 145.5)}}, 5));
  ASSERT_TRUE(Load_FileData(path, Steps(true)));
  EXPECT_EQ(ModMain::BandType, 5);
  EXPECT_EQ(Codeplug::DataHead(Data).Band, 5);
  EXPECT_EQ(ModMain::BandStr, Mod_Band::GetBandStr(5));
}

TEST_F(SiblingLoadTest, AFailureAtAnyStepChangesNothing) {
  ModMain::BandType = 2;
  ModMain::BandStr = Mod_Band::GetBandStr(2);
  const CodeplugSnapshot live(Data);
  const CodeplugSnapshot image(FileData);
  ASSERT_TRUE(ModPreFile::IsDataChanged());
  const std::string text99113 = ModFunLang::GetLangText(99113, "OTHER");

  struct Case {
    const char* what;
    std::vector<uint8_t> block;   // empty: no file at all
    const char* zoneCount;
    bool throwInTree;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"file missing", {}, "1", false, nullptr},
      {"stream longer than the block", {1, 0, 3, 0}, "1", false, "Get_FileData_Ver_Error"},
      {"reference refused while building", Block({{1, Channel("x", 1)}}, 6), "1", true, nullptr},
      {"value that is no number", Block({{1, Channel("x", 1)}}, 6), "many", false, nullptr},
      {"count above the member slots", Block({{1, Channel("x", 1)}}, 6), "300", false, nullptr},
      {"negative count", Block({{1, Channel("x", 1)}}, 6), "-5", false, nullptr},
  };
  for (const Case& c : cases) {
    ui.Clear();
    zoneCount = c.zoneCount;
    SiblingSteps steps = Steps(true);
    if (c.throwInTree)
      steps.BuildTree = [](Notices&) {
        BuildTree();
        Mod_Data_Standard::AddNode("X", "", "Child", Mod_Data_Standard::StandardCount + 5);
      };
    const std::string path = c.block.empty() ? dir / "none.dat" : File(c.block);
    EXPECT_FALSE(Load_FileData(path, steps)) << c.what;
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{c.message ? c.message : text99113}) << c.what;
    EXPECT_TRUE(Data == live.data()) << c.what;
    EXPECT_TRUE(FileData == image.data()) << c.what;
    EXPECT_EQ(ModMain::BandType, 2) << c.what;
    EXPECT_EQ(ModMain::BandStr, Mod_Band::GetBandStr(2)) << c.what;
    EXPECT_EQ(ModPreFile::IsNewFile, -1) << c.what;
    EXPECT_TRUE(ModPreFile::IsDataChanged()) << c.what;
    EXPECT_EQ(redraws, 0) << c.what;
  }
  // A length field below 1.
  ui.Clear();
  const std::string zeroLength = dir.Write("zero.dat", std::string("V1240\0\0\0\0V1240", 14));
  EXPECT_FALSE(Load_FileData(zeroLength, Steps(false)));
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{text99113});
  EXPECT_TRUE(Data == live.data());
  EXPECT_TRUE(FileData == image.data());
}

// The registry the windows hand to an open is the readers' table itself, in the order the open
// asks it; a reader put back takes its entry again, whatever stood in for it.
TEST_F(SiblingLoadTest, TheRegistryIsTheReadersTableInTheOrderAnOpenAsksIt) {
  const std::vector<std::string> order = {"R610HB", "PX-TW5", "R150HB", "R620HB",
                                          "PXTW5X", "TW500",  "R620HBII", "R440MB2"};
  const auto registry = SiblingImport::Registry();
  const auto readers = SiblingImport::Readers();
  ASSERT_EQ(registry.size(), order.size());
  ASSERT_EQ(readers.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(registry[i].name, order[i]);
    EXPECT_EQ(readers[i].Name(), order[i]);
    EXPECT_EQ(registry[i].modelCode, readers[i].Checks().modelCode) << order[i];
    // Only R610HB has older raw-record files, which the path of the older own layouts reads.
    EXPECT_EQ(static_cast<bool>(registry[i].Load_OldFile), order[i] == "R610HB") << order[i];
  }

  registry[2].IsFileData_Model = nullptr;
  SiblingImport::Reader("R150HB").Install();
  ASSERT_TRUE(static_cast<bool>(registry[2].IsFileData_Model));
  EXPECT_EQ(registry[2].IsFileData_Model(u"R150HB", u"V101"), 0);
  EXPECT_EQ(registry[2].IsFileData_Model(u"R620HBII", u"V101"), 1);
  EXPECT_EQ(registry[2].rxContactEntries, 500000);
}

// The core says nothing itself: a refused load and a refused version hand their messages back
// (with their icons, in order) and leave the screen alone.
TEST_F(SiblingLoadTest, TheLoadAndTheChecksHandTheirMessagesBackAndShowNothing) {
  const std::string text99113 = ModFunLang::GetLangText(99113, "OTHER");
  ui.Clear();
  Notices notes;
  EXPECT_FALSE(SiblingImport::Load_FileData(dir / "none.dat", Steps(false), notes));
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].Message(), text99113);
  EXPECT_EQ(notes[0].icon, UI::Icon::Critical);

  // The tree's warning comes before the refusal that follows it.
  SiblingSteps steps = Steps(false);
  steps.BuildTree = [](Notices& n) {
    n.push_back({0, "tree warning", UI::Icon::Warning});
    throw std::runtime_error("tree fails");
  };
  notes.clear();
  EXPECT_FALSE(SiblingImport::Load_FileData(File(Block({{1, Channel("x", 1)}}, 0)), steps, notes));
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].Message(), "tree warning");
  EXPECT_EQ(notes[1].Message(), text99113);

  notes.clear();
  Mod_FileVersion::FileData_Ver = "V1299";
  EXPECT_EQ(SiblingImport::IsFileData_Ver(TestChecks(), notes), 3);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].Message(), "IsFileData_Ver_Error!\r\nSoft FileVersion:V1244\r\nOpen FileVersion:V1299");
  EXPECT_TRUE(ui.messages.empty()) << ::testing::PrintToString(ui.Texts());
}

TEST(SiblingChecksTest, ModelAndDataVersion) {
  const SiblingChecks c = TestChecks();
  struct ModelCase {
    std::u16string model, version;
    int16_t result;
  };
  const ModelCase models[] = {
      {u"R610HBE", u"V102", 0},
      {std::u16string(u"R610HBE\0", 8), u"V100", 0},
      {u"R610HBE ", u"V101", 0},
      {u"R610HBE", u"V103", 2},
      {u"R610HB", u"V100", 1},
      {u"r610hbe", u"V100", 1},
  };
  for (const ModelCase& m : models) EXPECT_EQ(IsFileData_Model(c, m.model, m.version), m.result);

  UI::ScriptedUI ui;
  struct VerCase {
    const char* tag;
    int16_t result;
  };
  for (const VerCase& v : {VerCase{"V1231", 0}, VerCase{"V1244", 0}, VerCase{"V1240", 0}, VerCase{"V1245", 3},
                           VerCase{"V1230", 3}, VerCase{"V1220", 3}, VerCase{"X1240", 1}, VerCase{"V12a4", 1}}) {
    ui.Clear();
    Mod_FileVersion::FileData_Ver = v.tag;
    EXPECT_EQ(IsFileData_Ver(c), v.result) << v.tag;
    if (v.result == 3)
      EXPECT_EQ(ui.Texts(), std::vector<std::string>{std::string("IsFileData_Ver_Error!\r\nSoft FileVersion:V1244\r\n"
                                                                 "Open FileVersion:") + v.tag});
    else
      EXPECT_TRUE(ui.messages.empty()) << v.tag;
  }
}

TEST_F(SiblingLoadTest, AnInstalledReaderOpensThroughTheFileDispatch) {
  int allocated = 0;
  InstallSiblingReader("R610HB", TestChecks(), Steps(false), [&](int32_t n) { allocated = n; });
  EXPECT_THROW(InstallSiblingReader("nothing", TestChecks(), Steps(false)), std::invalid_argument);

  // The dispatch reads the model from the start of the data block: model F8, band N2, version F4.
  StreamWriter w;
  w.File_Set_Byte_Data_Str(std::u16string_view(u"R610HBE"), 8, 0);
  w.File_Set_Int(0, 2);
  w.File_Set_Byte_Data_Str(std::u16string_view(u"V102"), 4, 0);
  const std::vector<uint8_t> head(w.Written().begin(), w.Written().end());
  // The test reader's block follows the dispatch's header only in this file, so its parser
  // is given the block without it.
  std::vector<uint8_t> block = head;
  const std::vector<uint8_t> body = Block({{2, Channel("Opened", 145.5)}}, 0);
  block.insert(block.end(), body.begin(), body.end());
  SiblingSteps steps = Steps(false);
  steps.Parse = [](std::optional<int16_t>&, Notices&) {
    auto& buf = Mod_FileVersion::FileData_Buf;
    buf.erase(buf.begin(), buf.begin() + 14);
    return Parse(nullptr);
  };
  InstallSiblingReader("R610HB", TestChecks(), steps, [&](int32_t n) { allocated = n; });

  ModPreFile::CurFileName = File(block);
  EXPECT_EQ(Shown::OpenDataFile(1), 1);
  EXPECT_EQ(allocated, 200000);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Load File OK"});
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::CHs(Data)[2].Name), "Opened");
  EXPECT_EQ(ModPreFile::IsNewFile, 0);

  // A data version the reader does not take: its message, nothing loaded.
  ui.Clear();
  Codeplug::CHs(Data)[2].Valid = 0;
  ModPreFile::CurFileName = File(block, "V1250");
  EXPECT_EQ(Shown::OpenDataFile(1), 0);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"IsFileData_Ver_Error!\r\nSoft FileVersion:V1244\r\n"
                                                 "Open FileVersion:V1250"});
  EXPECT_EQ(Codeplug::CHs(Data)[2].Valid, 0);
}

}  // namespace

namespace {

// References as a tree may carry them: indices that name no entry of their list.
void BuildDanglingTree() {
  using namespace Mod_Data_Standard;
  Clear_Standard();
  const int32_t chs = AddNode("Channel", "", "", 0);
  int32_t ch = AddNode("CH", "0", "Child", chs);
  for (const auto& [name, value] :
       std::vector<std::pair<const char*, const char*>>{{"Valid", "1"},      {"Name", "Dangling"}, {"Type", "1"},
                                                        {"Call_ID", "32000"}, {"GroupID", "-7"},   {"ScanList", "999"},
                                                        {"Own_ID", "30000"},  {"DTMFCode", "400"}, {"RPGRCODE_2T", "77"},
                                                        {"EMG_Key", "900"},   {"R2ToneDecGroup", "-2"}})
    AddNode(name, value, "Child", ch);
  ch = AddNode("CH", "1", "Child", chs);
  AddNode("Valid", "1", "Child", ch);
  AddNode("Name", "Analog", "Child", ch);
  AddNode("Type", "0", "Child", ch);
  AddNode("ScanList", "-40", "Child", ch);
  const int32_t zone = AddNode("Zone", "0", "Child", AddNode("Zones", "", "", 0));
  AddNode("Valid", "1", "Child", zone);
  AddNode("ZoneName", "Z", "Child", zone);
  AddNode("CurWorkCH", "30000", "Child", zone);
  const int32_t members = AddNode("CHs", "2", "Child", zone);
  AddNode("CH_Index", "30000", "Child", members);
  AddNode("CH_Index", "-3", "Child", members);
  const int32_t scan = AddNode("Scan", "0", "Child", AddNode("Scans", "", "", 0));
  AddNode("Valid", "1", "Child", scan);
  const int32_t sm = AddNode("CHs", "1", "Child", scan);
  AddNode("CH_Index", "5000", "Child", sm);
  AddNode("Zone_Index", "-9", "Child", sm);
  const int32_t g = AddNode("GCall", "0", "Child", AddNode("GCall_List", "", "", 0));
  AddNode("Valid", "1", "Child", g);
  const int32_t gm = AddNode("G_Count", "1", "Child", g);
  AddNode("ContactID", "9999999", "Child", gm);
  const int32_t r = AddNode("RomaZone", "0", "Child", AddNode("RomaZones", "", "", 0));
  AddNode("Valid", "1", "Child", r);
  const int32_t rm = AddNode("RomaCH_Count", "1", "Child", r);
  AddNode("RomaCH_Index", "5000", "Child", rm);
  const int32_t keys = AddNode("OneKeys", "0", "Child", AddNode("OneKey", "", "", 0));
  AddNode("CallList", "32767", "Child", keys);
  AddNode("Content_ID", "-5", "Child", keys);
}

TEST_F(SiblingLoadTest, ReferencesThatNameNothingAreShownAndSavedWithoutHarm) {
  SiblingSteps steps = Steps(false);
  steps.BuildTree = [](Notices&) { BuildDanglingTree(); };
  // Values the file's fields cannot hold (a personal ID of 30,000 in one byte, a member beyond
  // two bytes) are reset on adoption and said once, after the open has said that the file is
  // loaded; the reset is an unsaved change.
  std::string reset;
  ASSERT_TRUE(Load_FileData(File(Block({}, 0)), steps, &reset));
  EXPECT_TRUE(ui.messages.empty()) << ::testing::PrintToString(ui.Texts());
  EXPECT_EQ(reset.rfind("Values outside their range were set to their defaults:", 0), 0u) << reset;
  EXPECT_NE(reset.find("Channel 1: Own_ID"), std::string::npos) << reset;
  EXPECT_EQ(Codeplug::CHs(Data)[0].Own_ID, 0);
  EXPECT_EQ(Codeplug::GCalls(Data)[0].G_Call[0], 0);
  EXPECT_TRUE(ModPreFile::IsDataChanged());
  EXPECT_EQ(Codeplug::CHs(Data)[0].Call_ID, 32000);   // stored as the tree gives it

  auto rowHolds = [](const HvGrid::Grid& g, int row, const std::string& text) {
    for (int c = 0; c < g.Cols(); ++c)
      if (g.Text(row, c) == text) return true;
    return false;
  };
  for (int kind = 0; kind < ListKinds::Count; ++kind) {
    HvGrid::Grid grid = HvGrid::Grid::ForKind(kind);
    Mod_Edit::ShowGridRows(static_cast<int16_t>(kind), 1, grid.Rows() - 1, grid);
    if (kind == ListKinds::Channels) {
      EXPECT_TRUE(rowHolds(grid, 1, "Dangling"));
      EXPECT_TRUE(rowHolds(grid, 2, "Analog"));
    }
  }
  // The data then save and reopen without a word.
  ui.Clear();
  ASSERT_TRUE(Shown::SaveFileDataAs(dir / "saved.rdt")) << ::testing::PrintToString(ui.Texts());
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Save File OK"});
  ui.Clear();
  ModPreFile::CurFileName = dir / "saved.rdt";
  ASSERT_NE(Shown::OpenDataFile(1), 0);
  EXPECT_TRUE(ui.Texts().empty()) << ::testing::PrintToString(ui.Texts());
  EXPECT_EQ(Codeplug::CHs(Data)[0].Call_ID, 32000);
}

}  // namespace
