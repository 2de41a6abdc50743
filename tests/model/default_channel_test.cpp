/*
 * Exercises the default channel template end to end: its stored byte form, loading and saving it
 * as Default.ini, resetting it, and creating new channels from it. Most tests start from one
 * distinctive sample record, turn it into bytes or place it in the global template, call the model
 * code, then compare whole records or raw file contents. The global template and codeplug data
 * outlive a single test, so the fixture clears the template before each one, and tests that
 * inspect channels clear the codeplug themselves. Per-user and program folders are separate, which
 * lets tests decide which copy of the file the loader finds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "model/codeplug_access.h"
#include "model/codeplug_sets.h"
#include "model/conversions.h"
#include "model/default_channel.h"
#include "model/init_data.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "model/records/lists.h"
#include "model/records/signalling.h"
#include "new_channel_slots.h"
#include "platform/locale.h"
#include "platform/paths.h"
#include "platform/ui_show.h"
#include "support/scripted_ui.h"
#include "support/scratch_dir.h"
#include "support/lcid_guard.h"

namespace {

using Mod_Default::DefaultCHData;
using ModShowFreFun::RTrimNul;

// A usable template in which every field has a value of its own.
ChannelData SampleChannel() {
  // The values must also stay within what the loader accepts, since this record is expected to
  // load back. Some sit just inside a limit: R2ToneDecGroup is 16 here, while 17 is refused
  // further down.
  ChannelData c{};
  c.ID = 0x0102;
  c.Valid = 1;
  c.RX_Fre = 438.125;
  c.Dup = 2;
  c.Offset_Fre = 5.0;
  c.Type = 3;
  c.Power = 1;
  c.WN = 1;
  c.Invert = 1;
  c.OVIE = 0;
  c.OacsuSet = 2;
  c.TalkAround = 1;
  c.Dec_Type = 1;
  c.Dec_CTCSS = 12;
  c.Dec_DCS = 0x213;
  c.Enc_Type = 2;
  c.Enc_CTCSS = 51;
  c.Enc_DCS = 0x2A5;
  c.Define_CTCSS = 1000;
  c.Call_ID = 9876;
  c.Own_ID = 249;
  c.Ptt_ID = 1;
  c.RepLock = 1;
  c.SQLCON = 2;
  c.ScanList = 17;
  c.GroupID = 250;
  c.RPGA = 3;
  c.RPGRCODE_2T = 23;
  c.RPGRCODE_5T = 99;
  c.DTMFCode = 15;
  c.CC = 15;
  c.Slot = 1;
  c.TDMA = 1;
  c.TRUNK = 1;
  c.BS_Mode = 1;
  c.EMG_Key = 200;
  c.Alone = 1;
  c.Reserved_EMG_Code = -2;
  c.EMG_Kind = 1;
  c.Name.Set(std::string_view("Tmpl ABC"));
  c.Call_ID_Index = -1;
  c.GroupID_Index = -1;
  c.R2ToneDecGroup = 16;
  // The pointer walks from one member into the next, so this relies on these one-byte members
  // being adjacent in ChannelData. Adding, moving or widening a member inside either run breaks
  // the fill. The first run receives 0xA0 to 0xA5.
  uint8_t* bytes = &c.link_measure;
  // link_measure .. DigiAprsUpNum (6 bytes), then CurRoamZone .. AprsReportFreq (21 bytes)
  for (int k = 0; k < 6; ++k) bytes[k] = static_cast<uint8_t>(0xA0 + k);
  // This two-byte field lies between the two byte runs, at stored offsets 122 and 123, which is
  // why the fill needs two loops. A negative value also exercises sign handling.
  c.Offset_Fre_Ex = -300;
  uint8_t* late = &c.CurRoamZone;
  for (int k = 0; k < 21; ++k) late[k] = static_cast<uint8_t>(0xB0 + k);
  for (std::size_t i = 0; i < c.reserved1.size(); ++i) c.reserved1[i] = static_cast<uint8_t>(i + 1);
  return c;
}

// The expected result when no usable file exists. It calls the same SetChannelDefaults as the
// model, so comparing against it proves that the fallback is complete, not that each default is
// right; the reset test checks some of those as literal numbers.
ChannelData BuiltInTemplate() {
  ChannelData e{};
  e.RX_Fre = 440.0;
  e.Dup = 0;
  e.Offset_Fre = 0.0;
  e.Name.Set(std::string_view("Channel 1"));
  Mod_Default::SetChannelDefaults(e);
  e.Valid = 1;
  return e;
}

// The length is passed explicitly because the record contains zero bytes, at which a plain
// C-string conversion would stop.
std::string AsString(const std::array<uint8_t, Mod_Default::StoredChannelSize>& b) {
  return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

// Reads from the highest byte down, then extends the sign. For -300 in two bytes the record holds
// D4 FE, v becomes 0xFED4, bit 15 is set, and filling the bits above 16 yields -300. The width
// test keeps the shift below 64, where it would be undefined.
int64_t LittleEndian(const std::array<uint8_t, 221>& b, std::size_t off, int width) {
  uint64_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = (v << 8) | b[off + i];
  if (width < 8 && (v >> (8 * width - 1)) & 1) v |= ~uint64_t{0} << (8 * width);   // sign
  return static_cast<int64_t>(v);
}

// Uses EXPECT because the fatal ASSERT macros need a function returning void. After a failed read
// the test goes on with whatever s holds.
std::string ReadAll(const std::string& path) {
  std::string s;
  EXPECT_TRUE(Paths::ReadFile(path, s)) << path;
  return s;
}

class DefaultChannel : public ::testing::Test {
 protected:
  // googletest builds a new fixture object per test, so the members below start fresh and already
  // exist when this runs. DefaultCHData is global and would otherwise carry over from the previous
  // test.
  void SetUp() override {
    ModMain::InitModelIdentity();
    DefaultCHData = ChannelData{};
  }
  TestSupport::IsolatedFolders folders_;
  Notices notes_;  // what a save hands back to the editor
};

// ---- the stored form ------------------------------------------------------------------

TEST_F(DefaultChannel, StoredFormFollowsTheFileLayout) {
  const ChannelData c = SampleChannel();
  const auto b = Mod_Default::ToStoredBytes(c);

  struct Int {
    const char* field;
    std::size_t offset;
    int width;
    int64_t value;
  };
  // Expected values come from the record itself, so the table pins position and width. The two
  // doubles and the name are checked separately below, and fields not listed, such as Invert and
  // TalkAround, are covered by the round trip at the end.
  const Int ints[] = {
      {"ID", 0, 2, c.ID},           {"Valid", 2, 2, c.Valid},         {"Dup", 12, 2, c.Dup},
      {"Type", 22, 2, c.Type},      {"Power", 24, 2, c.Power},        {"WN", 26, 2, c.WN},
      {"OacsuSet", 32, 2, c.OacsuSet}, {"Dec_Type", 36, 2, c.Dec_Type}, {"Dec_CTCSS", 38, 2, c.Dec_CTCSS},
      {"Dec_DCS", 40, 2, c.Dec_DCS}, {"Enc_Type", 42, 2, c.Enc_Type},  {"Enc_CTCSS", 44, 2, c.Enc_CTCSS},
      {"Enc_DCS", 46, 2, c.Enc_DCS}, {"Define_CTCSS", 48, 2, c.Define_CTCSS}, {"Call_ID", 50, 4, c.Call_ID},
      {"Own_ID", 54, 2, c.Own_ID},  {"SQLCON", 60, 2, c.SQLCON},      {"ScanList", 62, 2, c.ScanList},
      {"GroupID", 64, 2, c.GroupID}, {"RPGRCODE_5T", 70, 2, c.RPGRCODE_5T}, {"DTMFCode", 72, 2, c.DTMFCode},
      {"CC", 74, 2, c.CC},          {"Slot", 76, 2, c.Slot},          {"EMG_Key", 84, 2, c.EMG_Key},
      {"Reserved_EMG_Code", 88, 2, c.Reserved_EMG_Code}, {"EMG_Kind", 90, 2, c.EMG_Kind},
      {"Call_ID_Index", 108, 4, c.Call_ID_Index}, {"GroupID_Index", 112, 2, c.GroupID_Index},
      {"R2ToneDecGroup", 114, 2, c.R2ToneDecGroup}, {"link_measure", 116, 1, c.link_measure},
      {"DigiAprsUpNum", 121, 1, c.DigiAprsUpNum}, {"Offset_Fre_Ex", 122, 2, c.Offset_Fre_Ex},
      {"CurRoamZone", 124, 1, c.CurRoamZone}, {"tx_int", 130, 1, c.tx_int}, {"roam_forbid", 131, 1, c.roam_forbid},
      {"AutoScan", 140, 1, c.AutoScan}, {"AprsReportFreq", 144, 1, c.AprsReportFreq},
      {"reserved, first byte", 145, 1, c.reserved1[0]}, {"reserved, last byte", 220, 1, c.reserved1[75]},
  };
  for (const Int& f : ints) {
    int64_t got = LittleEndian(b, f.offset, f.width);
    // LittleEndian extends the sign, but the one-byte fields are unsigned: 0xA0 comes back as -96,
    // and the mask restores 160.
    if (f.width == 1) got &= 0xFF;
    EXPECT_EQ(got, f.value) << f.field;
  }
  // Stored fields are packed without padding, so the double at offset 14 is not aligned to eight
  // bytes. Copying avoids a misaligned read.
  double rx = 0, offset = 0;
  std::memcpy(&rx, &b[4], 8);
  std::memcpy(&offset, &b[14], 8);
  EXPECT_EQ(rx, c.RX_Fre);
  EXPECT_EQ(offset, c.Offset_Fre);
  // The name: 16 bytes, blank-filled, no terminator of its own.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[92]), 16), "Tmpl ABC        ");

  // Comparing both the record and its re-encoded bytes shows that neither direction loses
  // anything.
  ChannelData back{};
  ASSERT_TRUE(Mod_Default::FromStoredBytes(b, back));
  EXPECT_TRUE(back == c);
  EXPECT_EQ(Mod_Default::ToStoredBytes(back), b);
}

TEST_F(DefaultChannel, NameTakesTheSystemCodePage) {
  TestSupport::LCIDGuard german("407");   // CP1252
  ChannelData c = SampleChannel();
  c.Name.Set(std::string_view("Kanal \xC3\xA4"));   // "Kanal ä"
  const auto b = Mod_Default::ToStoredBytes(c);
  // "Kanal " takes six bytes, so the umlaut lands at offset 98. It is two bytes in UTF-8 but the
  // single byte 0xE4 in CP1252. Decoding must happen while the guard is still in scope, or another
  // code page could apply.
  EXPECT_EQ(b[92 + 6], 0xE4);
  ChannelData back{};
  ASSERT_TRUE(Mod_Default::FromStoredBytes(b, back));
  EXPECT_EQ(RTrimNul(back.Name), "Kanal \xC3\xA4");
}

TEST_F(DefaultChannel, FromStoredBytesRefusesShortInput) {
  const auto b = Mod_Default::ToStoredBytes(SampleChannel());
  ChannelData untouched = BuiltInTemplate();
  ChannelData c = untouched;
  // 220 bytes is one short of a full record. The target is filled beforehand with different data
  // so that a partial write before the refusal would show.
  EXPECT_FALSE(Mod_Default::FromStoredBytes(std::span<const uint8_t>(b.data(), 220), c));
  EXPECT_TRUE(c == untouched);
}

// ---- saving and loading ---------------------------------------------------------------

TEST_F(DefaultChannel, SavedTemplateLoadsBackByteExact) {
  DefaultCHData = SampleChannel();
  ASSERT_TRUE(Mod_Default::SaveDefaultChannel(notes_));
  EXPECT_TRUE(notes_.empty());
  const std::string file = ReadAll(folders_.User("Default.ini"));
  EXPECT_EQ(file, AsString(Mod_Default::ToStoredBytes(SampleChannel())));
  // Clearing the template first ensures that the match below comes from the file and not from
  // memory left by the save.
  DefaultCHData = ChannelData{};
  EXPECT_TRUE(Mod_Default::LoadDefaultChannel());
  EXPECT_TRUE(DefaultCHData == SampleChannel());
}

TEST_F(DefaultChannel, PerUserFileComesBeforeTheProgramFolder) {
  ChannelData prog = SampleChannel();
  prog.Power = 3;
  ChannelData user = SampleChannel();
  user.Power = 0;
  // The program copy is loaded alone first, which proves that it is a working fallback. Only then
  // does the per-user copy appear, and the change from 3 to 0 shows that it takes precedence.
  folders_.WriteProgram("Default.ini", AsString(Mod_Default::ToStoredBytes(prog)));
  EXPECT_TRUE(Mod_Default::LoadDefaultChannel());
  EXPECT_EQ(DefaultCHData.Power, 3);
  folders_.WriteUser("Default.ini", AsString(Mod_Default::ToStoredBytes(user)));
  EXPECT_TRUE(Mod_Default::LoadDefaultChannel());
  EXPECT_EQ(DefaultCHData.Power, 0);
}

TEST_F(DefaultChannel, CraftedTemplateShapesTheNewChannels) {
  ChannelData t = SampleChannel();
  t.RX_Fre = 123.45;
  t.Dup = 1;
  t.Offset_Fre = 0.6;
  t.Type = 0;   // analog
  t.Power = 1;
  t.CC = 5;
  t.ScanList = 3;
  t.Dec_CTCSS = 8;
  t.R2ToneDecGroup = 2;
  t.roam_forbid = 1;
  t.Name.Set(std::string_view("Tmpl"));
  folders_.WriteUser("Default.ini", AsString(Mod_Default::ToStoredBytes(t)));

  // The file has to be in place before InitAllData, as nothing else in this test loads the
  // template. SetUp zeroed it, so the equality below shows that initialisation read the file.
  ClearCodeplugData(Data);
  ModInitData::InitAllData();
  EXPECT_TRUE(DefaultCHData == t);   // the template keeps its own frequency and name
  // The helper checks what belongs to each slot; the expectations after it check what every slot
  // must inherit from the template.
  for (const NewChannelSlot& e : kNewChannelSlots) {
    const ChannelData& c = Codeplug::CHs(Data)[e.pos];
    SCOPED_TRACE(e.name);
    ExpectNewChannelSlot(c, e);
    EXPECT_EQ(c.Type, 0);
    EXPECT_EQ(c.Power, 1);
    EXPECT_EQ(c.CC, 5);
    EXPECT_EQ(c.ScanList, 3);
    EXPECT_EQ(c.Dec_CTCSS, 8);
    EXPECT_EQ(c.R2ToneDecGroup, 2);
    EXPECT_EQ(c.roam_forbid, 1);
  }
  // Index 2 is the third record, which initialisation must leave empty.
  EXPECT_EQ(Codeplug::CHs(Data)[2].Valid, 0);
}

TEST_F(DefaultChannel, UnusableFilesGiveTheBuiltInTemplate) {
  const std::string good = AsString(Mod_Default::ToStoredBytes(SampleChannel()));
  // Changes one field of an otherwise good record, so a refusal can only be due to that field.
  auto with = [](auto change) {
    ChannelData c = SampleChannel();
    change(c);
    return AsString(Mod_Default::ToStoredBytes(c));
  };
  struct Case {
    const char* name;
    bool write;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"missing", false, ""},
      {"empty", true, ""},
      {"100 bytes", true, good.substr(0, 100)},
      {"one byte short", true, good.substr(0, 220)},
      {"mode 9", true, with([](ChannelData& c) { c.Type = 9; })},
      {"negative power", true, with([](ChannelData& c) { c.Power = -1; })},
      {"frequency not a number", true, with([](ChannelData& c) { c.RX_Fre = std::numeric_limits<double>::quiet_NaN(); })},
      {"infinite offset", true, with([](ChannelData& c) { c.Offset_Fre = std::numeric_limits<double>::infinity(); })},
      {"scan list 300", true, with([](ChannelData& c) { c.ScanList = 300; })},
      {"CTCSS position 60", true, with([](ChannelData& c) { c.Enc_CTCSS = 60; })},
      {"group list -1", true, with([](ChannelData& c) { c.GroupID = -1; })},
      {"contact 10000", true, with([](ChannelData& c) { c.Call_ID = 10000; })},
      {"2-tone decode entry 17", true, with([](ChannelData& c) { c.R2ToneDecGroup = 17; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing a file that does not exist is not an error, so this also works on the first pass.
    // Without it, the "missing" case would depend on its place in the list.
    std::filesystem::remove(folders_.User("Default.ini"));
    if (c.write) folders_.WriteUser("Default.ini", c.bytes);
    // Fields of an earlier template must not leak into the built-in one.
    DefaultCHData = SampleChannel();
    // False means that no file was usable, yet the global template is still replaced, so callers
    // always end up with a complete one.
    EXPECT_FALSE(Mod_Default::LoadDefaultChannel());
    EXPECT_TRUE(DefaultCHData == BuiltInTemplate());
  }
  // A folder in the place of the file reads as no file.
  std::filesystem::remove(folders_.User("Default.ini"));
  // The file has to be removed first, because a directory cannot be created over it.
  std::filesystem::create_directories(folders_.User("Default.ini"));
  EXPECT_FALSE(Mod_Default::LoadDefaultChannel());
  EXPECT_TRUE(DefaultCHData == BuiltInTemplate());
}

TEST_F(DefaultChannel, LongerFileIsReadFromItsStartAndKeepsItsTail) {
  std::string content = AsString(Mod_Default::ToStoredBytes(SampleChannel()));
  content.append(79, '\xEE');
  folders_.WriteUser("Default.ini", content);
  ASSERT_TRUE(Mod_Default::LoadDefaultChannel());
  EXPECT_TRUE(DefaultCHData == SampleChannel());

  // Power was 1 in the file, so the saved head must differ from the old one. The record takes 221
  // bytes and the 79 extra ones make 300, which must survive the save unchanged.
  DefaultCHData.Power = 0;
  ASSERT_TRUE(Mod_Default::SaveDefaultChannel(notes_));
  EXPECT_TRUE(notes_.empty());
  const std::string file = ReadAll(folders_.User("Default.ini"));
  ASSERT_EQ(file.size(), 300u);
  EXPECT_EQ(file.substr(0, 221), AsString(Mod_Default::ToStoredBytes(DefaultCHData)));
  EXPECT_EQ(file.substr(221), std::string(79, '\xEE'));
}

TEST_F(DefaultChannel, SaveGoesToThePerUserFolderOnly) {
  DefaultCHData = SampleChannel();
  ASSERT_TRUE(Mod_Default::SaveDefaultChannel(notes_));
  EXPECT_TRUE(notes_.empty());
  EXPECT_TRUE(Paths::FileExists(folders_.User("Default.ini")));
  EXPECT_FALSE(Paths::FileExists(folders_.Program("Default.ini")));
}

TEST_F(DefaultChannel, FailedSaveIsReported) {
  // A per-user folder below a plain file can be neither created nor written, even as root.
  const std::string blocker = folders_.WriteUser("blocker", "x");
  Paths::SetUserDir(blocker + "/sub");
  Paths::SetProgramDir(std::string(HV_SOURCE_DIR) + "/resources");
  UI::ScriptedUI ui;
  DefaultCHData = SampleChannel();
  EXPECT_FALSE(Mod_Default::SaveDefaultChannel(notes_));
  EXPECT_TRUE(ui.messages.empty());   // handed back for the editor to show
  UI::Show(notes_);
  ASSERT_EQ(ui.messages.size(), 1u);
  const std::string& text = ui.messages[0].text;
  const std::string wording = ModFunLang::GetLangText(99310, "OTHER");
  // An empty wording would count as a prefix of any text and make the next check meaningless.
  EXPECT_FALSE(wording.empty());
  // Searching backwards from position 0 can match only at the start, so this tests that the
  // message begins with the wording.
  EXPECT_EQ(text.rfind(wording, 0), 0u) << text;
  EXPECT_NE(text.find("Default.ini"), std::string::npos) << text;
  EXPECT_TRUE(DefaultCHData == SampleChannel());   // the template in memory is kept
}

// ---- the template procedures ----------------------------------------------------------

TEST_F(DefaultChannel, ResetKeepsTheFieldsItDoesNotName) {
  // Starting from non-default values makes kept and overwritten fields distinguishable. A failed
  // load differs from a reset here: it leaves nothing of the earlier template.
  DefaultCHData = SampleChannel();
  Mod_Default::ResetDefaultChannel();
  const ChannelData s = SampleChannel();
  EXPECT_EQ(DefaultCHData.ID, s.ID);
  EXPECT_EQ(DefaultCHData.Reserved_EMG_Code, s.Reserved_EMG_Code);
  EXPECT_EQ(DefaultCHData.R2ToneDecGroup, s.R2ToneDecGroup);
  EXPECT_EQ(DefaultCHData.roam_forbid, s.roam_forbid);
  EXPECT_EQ(DefaultCHData.AprsReportFreq, s.AprsReportFreq);
  EXPECT_EQ(DefaultCHData.reserved1, s.reserved1);
  EXPECT_EQ(DefaultCHData.RX_Fre, 440.0);
  EXPECT_EQ(DefaultCHData.Dup, 0);
  EXPECT_EQ(RTrimNul(DefaultCHData.Name), "Channel 1");
  EXPECT_EQ(DefaultCHData.Type, 1);
  EXPECT_EQ(DefaultCHData.ScanList, 255);
  EXPECT_EQ(DefaultCHData.Valid, 1);
}

TEST_F(DefaultChannel, NewChannelFromDefault) {
  ClearCodeplugData(Data);
  DefaultCHData = SampleChannel();
  // Record numbers count from one, so 4000 is stored at index 3999. The number supplies the ID and
  // the name, the arguments supply frequency, duplex and offset, and the remaining fields, such as
  // Enc_DCS, come from the template.
  Mod_Default::NewChannelFromDefault(4000, 145.6, 2, 0.6);
  const ChannelData& c = Codeplug::CHs(Data)[3999];
  EXPECT_EQ(c.ID, 4000);
  EXPECT_EQ(c.Valid, 1);
  EXPECT_EQ(c.RX_Fre, 145.6);
  EXPECT_EQ(c.Dup, 2);
  EXPECT_EQ(c.Offset_Fre, 0.6);
  EXPECT_EQ(RTrimNul(c.Name), "Channel 4000");
  EXPECT_EQ(c.Enc_DCS, SampleChannel().Enc_DCS);
  // Record numbers outside the array change nothing.
  Mod_Default::NewChannelFromDefault(0, 1.0, 0, 0.0);
  // The last valid number is 4002, at index 4001. The checks below look at the first and last
  // records, the nearest neighbours that a wrongly clamped number would hit.
  Mod_Default::NewChannelFromDefault(4003, 1.0, 0, 0.0);
  EXPECT_EQ(Codeplug::CHs(Data)[0].Valid, 0);
  EXPECT_EQ(Codeplug::CHs(Data)[4001].Valid, 0);
  EXPECT_EQ(Mod_Default::ChannelEntryLabel(1), "1");
  // The two records after the 4000 numbered channels are the VFOs, labelled by name instead of
  // number.
  EXPECT_EQ(Mod_Default::ChannelEntryLabel(4001), "VFO A");
  EXPECT_EQ(Mod_Default::ChannelEntryLabel(4002), "VFO B");
}

}  // namespace
