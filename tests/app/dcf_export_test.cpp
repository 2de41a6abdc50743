// The .dcf export: the header and layout bytes of both editions, the layout of an empty
// codeplug, a codeplug exported and opened again (every converted kind and both contact lists
// come back, in both editions), and what a failure leaves on disk.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/dcf_export_command.h"
#include "file/change_test.h"
#include "file/container.h"
#include "import/r610hb/dcf_export.h"
#include "import/r610hb/r610hb_load.h"
#include "import/r610hb/r610hb_records.h"
#include "model/codeplug_access.h"
#include "model/codeplug_sets.h"
#include "model/conversions.h"
#include "model/current_file.h"
#include "model/init_data.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "model/prefile.h"
#include "model/records/aprs.h"
#include "model/records/data_head.h"
#include "model/rx_contacts.h"
#include "model/software_edition.h"
#include "support/full_codeplug.h"
#include "support/scratch_dir.h"
#include "support/scripted_ui.h"
#include "import/r610hb/r610hb_reader_scope.h"
#include "support/shown.h"
#include "import/r610hb/dcf_export_fixture.h"

namespace {

using TestSupport::SetText;

// Trailing padding of the fixed-width field is cut first and the rest converted from UTF-16 to
// UTF-8, so that the tests can compare against plain literals such as "Friend".
std::string Text(std::u16string_view raw) { return Utf::ToU8(std::u16string(ModShowFreFun::RTrimNulView(raw))); }
template <std::size_t N>
std::string Text(const FixedText<N>& t) {
  return Text(t.raw());
}

// Binary mode keeps every byte as it is on disk. A file that cannot be opened gives an empty
// vector rather than an error, so missing and empty files look the same here.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int32_t LongAt(const std::vector<uint8_t>& b, std::size_t at) {
  int32_t v;
  // at(at + 3) checks the last of the four bytes and throws when the buffer is too short; stepping
  // back three gives the first byte. For at = 12642, byte 12645 is checked and 12642 to 12645 are
  // copied. memcpy is used because the offset need not be aligned for an int32_t; the value is
  // read in the byte order of the machine running the test.
  std::memcpy(&v, &b.at(at + 3) - 3, 4);
  return v;
}

// Size of the part in front of the 100 four-byte entry counts, and so the offset of count 0; count
// k lies at 12642 + 4 * k.
constexpr std::size_t kHead = 12642;
// 9938, one past the end of the block; the five layout bytes checked below sit right before it, at
// 9933 to 9937.
constexpr std::size_t kOptionEnd = 9698 + 240;

// A codeplug with entries at the edges of every converted kind.
void Sample(CodeplugData& d) {
  ChannelData& ch = Codeplug::CHs(d)[0];
  ch.Valid = 1;
  ch.RX_Fre = 438.5;
  ch.Offset_Fre = 5;
  ch.Dup = 1;
  ch.Type = 1;
  ch.Power = 2;
  // Call_ID and Own_ID are 0-based positions: 9999 means Contacts[9999] and 249 means
  // Persons[249], both filled in below.
  ch.Call_ID = 9999;
  ch.Own_ID = 249;
  SetText(ch.Name, "Repeater");
  ChannelData& vfo = Codeplug::CHs(d)[4001];
  vfo.Valid = 1;
  vfo.RX_Fre = 145.5;
  SetText(vfo.Name, "VFO B");
  Codeplug::Persons(d)[249].Valid = 1;
  Codeplug::Persons(d)[249].Code = 3101234;
  SetText(Codeplug::Persons(d)[249].Name, "My radio");
  Zone& z = Codeplug::Zones(d)[3];
  z.Valid = 1;
  z.CH_Count = 2;
  z.CH_Index[0] = 0;
  z.CH_Index[1] = 4001;
  SetText(z.ZoneName, "Zone 4");
  ScanList& s = Codeplug::Scans(d)[1];
  s.Valid = 1;
  SetText(s.Name, "Scan 2");
  s.Scn_LookBackTimeA = 20;
  s.Scn_LookBackTimeB = 30;
  s.Scn_DropoutDelay = 31;
  s.Scn_DwellTime = 31;
  s.Scn_PriorityCH1 = 2;
  s.CH_Count = 1;
  s.CH_Index[0] = 0;
  s.Zone_Index[0] = 3;
  Codeplug::CBs(d)[127].Valid = 1;
  SetText(Codeplug::CBs(d)[127].CallID, "12345");
  Codeplug::CBs(d)[127].Num = 5;
  SetText(Codeplug::CBs(d)[127].CBName, "Book");
  Contact& c = Codeplug::Contacts(d)[9999];
  c.Valid = 1;
  // ID is one more than the position, 10000 for entry 9999 and 1 for entry 0, whereas channels and
  // group lists refer to the position itself.
  c.ID = 10000;
  c.Code = 262;
  c.Call_Type = 0;
  SetText(c.Name, "Ann");
  SetText(c.CallSign, "DL1ABC");
  Contact& g = Codeplug::Contacts(d)[0];
  g.Valid = 1;
  g.ID = 1;
  g.Code = 9;
  g.Call_Type = 1;
  SetText(g.Name, "TG 9");
  // One entry near the start and the last one that fits, since the layout holds 200,000. The code
  // follows from the position, 2620005 for entry 5 and 2819999 for entry 199999, so an entry that
  // comes back shifted is noticed.
  for (std::size_t i : {std::size_t{5}, std::size_t{199999}}) {
    Contact& r = Codeplug::RX_Contacts(d).Mutable(i);
    r.Valid = 1;
    r.ID = static_cast<int32_t>(i + 1);
    r.Code = static_cast<int32_t>(2620000 + i);
    r.MyFriend = 1;
    SetText(r.Name, "Friend");
  }
  // A database entry beyond what the R610HB layout holds: neither it nor its friend mark is
  // written, so the file still opens.
  Contact& far = Codeplug::RX_Contacts(d).Mutable(300000);
  far.Valid = 1;
  far.ID = 300001;
  far.Code = 3000000;
  far.MyFriend = 1;
  Codeplug::PreSMSs(d)[99].Valid = 1;
  SetText(Codeplug::PreSMSs(d)[99].Context, "Message 100");
  Codeplug::FMs(d)[100].Valid = 1;
  Codeplug::FMs(d)[100].RxFre = 98.5;
  Codeplug::GCalls(d)[249].Valid = 1;
  SetText(Codeplug::GCalls(d)[249].G_Name, "Group list");
  // G_Count says how many slots of G_Call are in use. The slots hold contact positions, so the 0
  // below is a real member, the TG 9 contact, and not an empty slot.
  Codeplug::GCalls(d)[249].G_Count = 2;
  Codeplug::GCalls(d)[249].G_Call[0] = 0;
  Codeplug::GCalls(d)[249].G_Call[1] = 9999;

  DataHeadRecord& h = Codeplug::DataHead(d);
  SetText(h.Tone5SetData.InfoCode[0].Tones, "123");
  SetText(h.DTMFSetData.DTMFEncInfo[0].Code, "1234");
  h.DTMFSetData.DTMFEncInfo[0].Length = 4;
  h.Tone2SetData.Inf[0].FirstTone = 1000.5;
  h.OptionData.Step = 3;
  SetText(h.OptionData.Start_Char, "HELLO");
  h.OptionData.VfoScanFreq1 = 174;
  h.AlertData.Set1 = 2;
  h.AlertData.AlarmContact.Code = 16000000;
  h.QuickCallList[0] = {1, 2};
  SetText(h.StatusInfoList[31].Content, "Busy");
  h.OneKeyList[17].CallList = 10000;
  Codeplug::AprsData(d).LatiDegree = 52;
  Codeplug::AprsData(d).LongtiDegree = 13;
  Codeplug::OptionalExData(d).StartChUse = 1;
  Codeplug::OptionalExData(d).StartZone1 = 3;
  Codeplug::OptionalExData(d).LastHeardChanSet = 1;
}

using DcfExportTest = R610HBTest::DcfExportFixture;

TEST_F(DcfExportTest, HeaderAndLayoutBytesOfBothEditions) {
  for (const char* edition : {ModTestData::SoftEnglish, ModTestData::SoftGerman}) {
    SCOPED_TRACE(edition);
    ModTestData::SoftCountry = edition;
    // The strings are compared by content. The third and fourth layout bytes follow this flag: the
    // English edition must give 1, 1, 1, 1, 1 and the German one 1, 1, 0, 0, 1.
    const uint8_t c = std::string(edition) == ModTestData::SoftEnglish ? 1 : 0;
    const std::string path = dir / "out.dcf";
    // Drops the messages of the previous edition, otherwise the count of two below would fail on
    // the second pass.
    ui.Clear();
    ASSERT_TRUE(modexportdcf::ExportDcfFile(path));
    const std::vector<uint8_t> b = ReadAll(path);
    ASSERT_GT(b.size(), kHead);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 8), "R610HBE ");
    EXPECT_EQ(b[8] | (b[9] << 8), ModMain::BandType);
    EXPECT_EQ(std::string(b.begin() + 10, b.begin() + 14), "V102");
    const std::vector<uint8_t> layout(b.begin() + kOptionEnd - 5, b.begin() + kOptionEnd);
    EXPECT_EQ(layout, (std::vector<uint8_t>{1, 1, c, c, 1}));
    const std::vector<std::string> texts = ui.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], ModFunLang::GetLangText(302537, "OTHER"));
    EXPECT_EQ(texts[1], "Export File OK");
  }
}

// Calls the byte builder directly, so no file or dialog is involved. With nothing in use the size
// can be worked out by hand: 12642 + 400 + 3543 = 16585 bytes, and 10 more, 16595, in the English
// form. The 400 are the 100 counts of four bytes that the loop reads.
TEST_F(DcfExportTest, AnEmptyCodeplugGivesTheFixedSectionsOnly) {
  ClearCodeplugData(Data);
  for (bool english : {false, true}) {
    SCOPED_TRACE(english);
    std::string why;
    const std::vector<uint8_t> b = mod_610_data::DcfBytes(Data, english, &why);
    const std::size_t packed = english ? 2 * (4 + 1) : 0;
    const std::size_t fixed = 32 * 8 + 250 * 8 + 16 * 53 + 120 + 32 + 4 + 4 * 8 + 145 + 106;
    EXPECT_EQ(b.size(), kHead + 400 + packed + fixed);
    // Nothing in use: every count 0 (the 2-tone count only counts what is used).
    for (int k = 0; k < 100; ++k) EXPECT_EQ(LongAt(b, kHead + 4 * static_cast<std::size_t>(k)), 0) << k;
  }
}

TEST_F(DcfExportTest, ExportingTwiceGivesTheSameBytesAndTheFileImageIsLeftAlone) {
  Sample(Data);
  const CodeplugSnapshot image(FileData);
  const std::string a = dir / "a.dcf", b = dir / "b.dcf";
  ASSERT_TRUE(modexportdcf::ExportDcfFile(a));
  ASSERT_TRUE(modexportdcf::ExportDcfFile(b));
  // Would fail if a time stamp or uninitialised padding found its way into the output.
  EXPECT_EQ(ReadAll(a), ReadAll(b));
  // The edits are still unsaved.
  EXPECT_TRUE(FileData == image.data());
  // Sample changed Data after the two were last equal; an export that copied Data into FileData
  // would hide the unsaved edits.
  EXPECT_FALSE(Data == FileData);
}

TEST_F(DcfExportTest, AnExportedCodeplugOpensAgainWithEveryConvertedKind) {
  for (const char* edition : {ModTestData::SoftEnglish, ModTestData::SoftRussian}) {
    SCOPED_TRACE(edition);
    ModTestData::SoftCountry = edition;
    // Each pass starts from default data, so entries loaded by the previous edition cannot satisfy
    // the checks.
    ModInitData::InitAllData();
    ModPreFile::GetCurAllData();
    Sample(Data);
    ModPreFile::GetCurAllData();
    // The band is held twice, in the global and in the data head; both are set so that they agree
    // at the export.
    ModMain::BandType = Codeplug::DataHead(Data).Band = 2;
    const std::string path = dir / "round.dcf";
    ASSERT_TRUE(modexportdcf::ExportDcfFile(path));

    // Another codeplug is open when the file comes back.
    ModInitData::InitAllData();
    ModPreFile::GetCurAllData();
    // A different band from the exported one, so the 2 checked after loading must have come from
    // the file.
    ModMain::BandType = Codeplug::DataHead(Data).Band = 0;
    ui.Clear();
    // OpenDataFile is given no path; it opens the file named here, so this has to be set first.
    ModPreFile::CurFileName = path;
    ASSERT_NE(Shown::OpenDataFile(0), 0) << (ui.messages.empty() ? "" : ui.messages[0].text);
    EXPECT_EQ(ui.Texts().back(), "Load File OK");
    EXPECT_EQ(ModMain::BandType, 2);   // the .dcf header carries the band mode

    const CodeplugData& d = Data;
    EXPECT_EQ(Codeplug::CHs(d)[0].Valid, 1);
    EXPECT_DOUBLE_EQ(Codeplug::CHs(d)[0].RX_Fre, 438.5);
    EXPECT_DOUBLE_EQ(Codeplug::CHs(d)[0].Offset_Fre, 5);
    EXPECT_EQ(Codeplug::CHs(d)[0].Power, 2);
    EXPECT_EQ(Codeplug::CHs(d)[0].Call_ID, 9999);
    EXPECT_EQ(Codeplug::CHs(d)[0].Own_ID, 249);
    EXPECT_EQ(Text(Codeplug::CHs(d)[0].Name), "Repeater");
    EXPECT_EQ(Text(Codeplug::CHs(d)[4001].Name), "VFO B");
    EXPECT_EQ(Codeplug::Persons(d)[249].Code, 3101234);
    EXPECT_EQ(Text(Codeplug::Persons(d)[249].Name), "My radio");
    EXPECT_EQ(Codeplug::Zones(d)[3].CH_Count, 2);
    EXPECT_EQ(Codeplug::Zones(d)[3].CH_Index[1], 4001);
    EXPECT_EQ(Text(Codeplug::Zones(d)[3].ZoneName), "Zone 4");
    EXPECT_EQ(Text(Codeplug::Scans(d)[1].Name), "Scan 2");
    EXPECT_EQ(Codeplug::Scans(d)[1].Scn_LookBackTimeA, 20);
    EXPECT_EQ(Codeplug::Scans(d)[1].Scn_LookBackTimeB, 30);
    EXPECT_EQ(Codeplug::Scans(d)[1].Scn_DropoutDelay, 31);
    EXPECT_EQ(Codeplug::Scans(d)[1].Scn_DwellTime, 31);
    EXPECT_EQ(Codeplug::Scans(d)[1].Scn_PriorityCH1, 2);
    EXPECT_EQ(Codeplug::Scans(d)[1].Zone_Index[0], 3);
    EXPECT_EQ(Text(Codeplug::CBs(d)[127].CallID), "12345");
    EXPECT_EQ(Text(Codeplug::CBs(d)[127].CBName), "Book");
    EXPECT_EQ(Codeplug::Contacts(d)[9999].Code, 262);
    EXPECT_EQ(Text(Codeplug::Contacts(d)[9999].CallSign), "DL1ABC");
    EXPECT_EQ(Codeplug::Contacts(d)[0].Call_Type, 1);
    EXPECT_EQ(Codeplug::RX_Contacts(d)[5].Code, 2620005);
    EXPECT_EQ(Codeplug::RX_Contacts(d)[199999].Code, 2820000 - 1);
    EXPECT_EQ(Codeplug::RX_Contacts(d)[199999].MyFriend, 1);
    // Entry 300000 was valid in Sample but lies past the 200,000 that are written, so it comes
    // back unused while the load itself succeeds.
    EXPECT_EQ(Codeplug::RX_Contacts(d)[300000].Valid, 0);
    EXPECT_EQ(Text(Codeplug::RX_Contacts(d)[5].Name), "Friend");
    EXPECT_EQ(Text(Codeplug::PreSMSs(d)[99].Context), "Message 100");
    EXPECT_DOUBLE_EQ(Codeplug::FMs(d)[100].RxFre, 98.5);
    EXPECT_EQ(Codeplug::GCalls(d)[249].G_Count, 2);
    EXPECT_EQ(Codeplug::GCalls(d)[249].G_Call[1], 9999);
    const DataHeadRecord& h = Codeplug::DataHead(d);
    EXPECT_EQ(Text(h.Tone5SetData.InfoCode[0].Tones), "123");
    EXPECT_EQ(Text(h.DTMFSetData.DTMFEncInfo[0].Code), "1234");
    EXPECT_DOUBLE_EQ(h.Tone2SetData.Inf[0].FirstTone, 1000.5);
    EXPECT_EQ(h.OptionData.Step, 3);
    EXPECT_EQ(Text(h.OptionData.Start_Char), "HELLO");
    EXPECT_DOUBLE_EQ(h.OptionData.VfoScanFreq1, 174);
    EXPECT_EQ(h.AlertData.Set1, 2);
    EXPECT_EQ(h.AlertData.AlarmContact.Code, 16000000);
    EXPECT_EQ(h.QuickCallList[0].Kind, 1);
    EXPECT_EQ(h.QuickCallList[0].Call_ID, 2);
    EXPECT_EQ(Text(h.StatusInfoList[31].Content), "Busy");
    EXPECT_EQ(h.OneKeyList[17].CallList, 10000);
    EXPECT_EQ(Codeplug::AprsData(d).LatiDegree, 52);
    EXPECT_EQ(Codeplug::AprsData(d).LongtiDegree, 13);
    // The start-up bytes reach the R610HB records (this program's conversion takes none of them).
    EXPECT_EQ(Mod_R610HB::R610HB_OptionEx.StartChUse, 1);
    EXPECT_EQ(Mod_R610HB::R610HB_OptionEx.StartZone1, 3);
    EXPECT_EQ(Mod_R610HB::R610HB_OptionEx.LastHeardChanSet, 1);
    EXPECT_EQ(Mod_R610HB::R610HB_APRS.DigiAprsSlot, 17);
    EXPECT_EQ(Mod_R610HB::R610HB_RX_Contacts[5].MyFriend, 1);
  }
}

TEST_F(DcfExportTest, AFailedWriteKeepsTheOldFile) {
  const std::string path = dir / "keep.dcf";
  {
    std::ofstream(path, std::ios::binary) << "old content";
  }
  // A folder that does not exist, and a target inside a read-only folder.
  const std::string missing = dir / "no/such/folder/x.dcf";
  EXPECT_FALSE(modexportdcf::ExportDcfFile(missing));
  ASSERT_FALSE(ui.messages.empty());
  // rfind with position 0 matches at the very start or not at all, so this is a starts-with test;
  // the path and the reason follow on the next line of the message.
  EXPECT_EQ(ui.messages.back().text.rfind(ModFunLang::GetLangText(99113, "OTHER"), 0), 0u);
  // The failure names the file and the reason.
  EXPECT_NE(ui.messages.back().text.find("\r\n" + missing + ": "), std::string::npos) << ui.messages.back().text;
  EXPECT_FALSE(std::filesystem::exists(missing));

  // Without the write bit no entry can be created or replaced in the folder, though the file in it
  // stays readable. A user such as root is not held back by this.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  ui.Clear();
  const bool written = modexportdcf::ExportDcfFile(path);
  // Put back before any check, so that a failing one cannot leave the folder locked.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
  // The old content is required just when the write was refused; where permissions do not bind the
  // user, the export succeeds and replaces it.
  if (!written) {
    EXPECT_EQ(ReadAll(path), std::vector<uint8_t>({'o', 'l', 'd', ' ', 'c', 'o', 'n', 't', 'e', 'n', 't'}));
    EXPECT_NE(ui.Texts().back(), "Export File OK");
    EXPECT_NE(ui.Texts().back().find(path), std::string::npos) << ui.Texts().back();
  }

  // A contact that cannot be packed ends the export before anything is written.
  const std::vector<uint8_t> before = ReadAll(path);
  Codeplug::Contacts(Data)[3].Valid = 1;
  Codeplug::Contacts(Data)[3].Ring = 9;
  ui.Clear();
  EXPECT_FALSE(modexportdcf::ExportDcfFile(path));
  EXPECT_EQ(ReadAll(path), before);
}

TEST_F(DcfExportTest, WhatTheLayoutCannotHoldIsNamedBeforeWritingAndTheExportCanBeCalledOff) {
  const auto T = [](int n) { return ModFunLang::GetLangText(n, "OTHER"); };
  const std::string path = dir / "cut.dcf";
  {
    std::ofstream(path, std::ios::binary) << "old content";
  }
  const std::vector<uint8_t> old = ReadAll(path);

  // The full codeplug: 500,000 database contacts, of which the layout holds the first 200,000.
  TestSupport::MakeFullCodeplug(Data, 5);
  ModPreFile::GetCurAllData();
  // Counted from the data, as the filler need not use every position; 200000 is the first one that
  // does not fit.
  int32_t beyond = 0;
  for (std::size_t i = 200000; i < kRxContacts; ++i)
    if (Codeplug::RX_Contacts(Data)[i].Valid > 0) ++beyond;
  ASSERT_GT(beyond, 0);
  {
    const bool changed = ModPreFile::IsDataChanged();
    CodeplugSnapshot live(Data);
    // Called off: nothing is written, nothing changes.
    ui.answers = {UI::Answer::OK, UI::Answer::No};
    EXPECT_FALSE(modexportdcf::ExportDcfFile(path));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, T(302537));
    const UI::ScriptedUI::Shown& q = ui.messages[1];
    EXPECT_EQ(q.buttons, UI::Buttons::YesNo);
    EXPECT_EQ(q.text.rfind(T(99505) + "\r\n" + T(12017) + ": " + std::to_string(beyond) + " " + T(99507), 0), 0u)
        << q.text;
    EXPECT_NE(q.text.find(T(99508)), std::string::npos);
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_TRUE(Data == live.data());
    EXPECT_EQ(ModPreFile::IsDataChanged(), changed);
  }

  // A new codeplug with entries in lists the layout has no section for: each list is named
  // with the entries put there (the defaults of a new codeplug are not counted).
  ModInitData::InitAllData();
  ModPreFile::GetCurAllData();
  // Position 10 fits, 250000 and 499999 do not, which is why the expected text counts 2 and not 3.
  Codeplug::RX_Contacts(Data).Mutable(10).Valid = 1;
  Codeplug::RX_Contacts(Data).Mutable(250000).Valid = 1;
  Codeplug::RX_Contacts(Data).Mutable(499999).Valid = 1;
  Codeplug::WanderCHs(Data)[1].Valid = 1;
  Codeplug::AMs(Data)[50].Valid = 1;
  Codeplug::SMS10(Data)[0].Valid = 1;
  Codeplug::List52(Data)[7].Valid = 1;
  // This entry is put in use through its key text; the four before it use the Valid mark.
  Codeplug::EMG_Code32s(Data)[4].EMG_Key.Set(std::string_view("1234"));
  CodeplugSnapshot live(Data);
  ui.Clear();
  ui.answers = {UI::Answer::OK, UI::Answer::No};
  EXPECT_FALSE(modexportdcf::ExportDcfFile(path));
  ASSERT_EQ(ui.messages.size(), 2u);
  // The whole text is compared, so an extra list, a default entry counted by mistake or a changed
  // order fails here. Each of the six lists gets one line, and the closing text comes last.
  EXPECT_EQ(ui.messages[1].text, T(99505) + "\r\n" + T(12017) + ": 2 " + T(99507) + "\r\n" + T(12010) + ": 1 " +
                                     T(99506) + "\r\n" + T(12009) + ": 1 " + T(99506) + "\r\n" + T(12019) +
                                     ": 1 " + T(99506) + "\r\n" + T(12016) + ": 1 " + T(99506) + "\r\n" +
                                     T(99509) + ": 1 " + T(99506) + "\r\n" + T(99508));
  EXPECT_EQ(ReadAll(path), old);
  EXPECT_TRUE(Data == live.data());

  // Gone on with: the file is written.
  ui.Clear();
  ui.answers = {UI::Answer::OK, UI::Answer::Yes};
  ASSERT_TRUE(modexportdcf::ExportDcfFile(path));
  EXPECT_EQ(ui.Texts().back(), "Export File OK");
  EXPECT_NE(ReadAll(path), old);
  // Leaving entries out of the file must not remove them from the open codeplug.
  EXPECT_TRUE(Data == live.data());

  // A codeplug the layout holds whole is exported without a question.
  ModInitData::InitAllData();
  ModPreFile::GetCurAllData();
  // The last position that fits tests the limit from the inside: one higher would count as a loss.
  Codeplug::RX_Contacts(Data).Mutable(199999).Valid = 1;
  EXPECT_TRUE(mod_610_data::DcfLosses(Data).empty());
  ui.Clear();
  ASSERT_TRUE(modexportdcf::ExportDcfFile(path));
  // Just the opening message and the result, so no question came between them.
  EXPECT_EQ(ui.Texts(), (std::vector<std::string>{T(302537), "Export File OK"}));
}

TEST_F(DcfExportTest, TheExportCommandAsksForTheFileName) {
  // An empty optional stands for a file dialog closed without a choice; the command then gives up
  // before any message.
  ui.files.push_back(std::nullopt);
  EXPECT_FALSE(modexportdcf::ExportCommand());
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_TRUE(ui.fileDialogs[0].save);
  EXPECT_EQ(ui.fileDialogs[0].filter, ModFunLang::GetLangText(99121, "OTHER") + " (*.dcf *.DCF)|*.dcf;*.DCF");
  EXPECT_TRUE(ui.messages.empty());

  const std::string path = dir / "chosen.dcf";
  ui.files.push_back(path);
  EXPECT_TRUE(modexportdcf::ExportCommand());
  EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
