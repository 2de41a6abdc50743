// The APRS settings editor without a window: the field map both ways, the position, path,
// altitude and report ID rules, the lists, the callsign grid and the immediate stores.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "aprs/core/aprs_editor.h"
#include "aprs_fixture.h"
#include "link/serial_port.h"
#include "model/codeplug_access.h"
#include "model/my_setup.h"
#include "model/records/aprs.h"
#include "model/stored_form.h"
#include "platform/ui_show.h"

namespace aprs_test {
namespace {

using Ed = Frm_APRS_Core;

class AprsEditorTest : public AprsTest {
 protected:
  // A record with a distinct value in every field the dialog edits (and in some it keeps).
  static APRS_Information Fixture() {
    APRS_Information a = Codeplug::AprsData(Data);
    a.AprsUpDate = 2;
    a.AprsTxFreq = 144.39;
    a.AprsTxDelay = 3;
    a.AprsTxCdt = 2;
    a.AprsCtc = 40;
    a.AprsDcs = 300;
    a.AprsTxSpace = 17;
    a.AprsFixTime = 200;
    a.AprsBeep = 1;
    a.FixPoinsion = 1;
    a.LatiDegree = 31;
    a.LatiMinInt = 12;
    a.LatiMinMark = 34;
    a.LatiKind = 1;
    a.LongtiDegree = 121;
    a.LongtiMinInt = 45;
    a.LongtiMinMark = 6;
    a.LongtiKind = 1;
    a.DestAdd.Set(std::string_view("APX123"));
    a.DestId = 5;
    a.SourceAdd.Set(std::string_view("BG7ABC"));
    a.SourceId = 9;
    a.GateAdd.Set(std::string_view("WIDE1-1,WIDE2-2,RELA"));
    a.PathExt.Set(std::string_view("Y,TRACE3-3"));
    a.GpsTable.Set(std::string_view("\\"));
    a.GpsIcon.Set(std::string_view(">"));
    a.AprsTxText.Set(std::string_view("Hello beacon"));
    a.AprsTxPower = 3;
    a.AprsPrewave = 25;
    a.AprsUpKind = 1;
    a.DigiUpNum = 3;
    a.DigiUpChan = {5, 7, 0, 0, 0, 0, 0, 4001};
    a.DigiUpId = 99;
    a.AprsRoamSet = 1;
    a.DigiAprsSlot = {1, 2, 0, 0, 0, 0, 0, 1};
    a.AprsBsEnWait = 4;
    a.DigiUpId1 = {1234, 16777215, 0, 0, 0, 0, 0, 42};
    a.DigiUpAttr1 = {1, 2, 0, 0, 0, 0, 0, 1};
    a.reserved1[0] = 7;
    a.DigiAprsList[0] = {1, {}, 3};
    a.DigiAprsList[0].CallSign.Set(std::string_view("BG7XYZ"));
    a.AprsExtSel1 = 12;
    a.Altitude = 1234;
    a.AprsExtFlag3 = 1;
    a.AprsExtSel2 = 1;
    a.AltitudeUnit = 0;
    a.AprsExtSel3 = 1;
    a.AprsExtFreq = {145.05, 0, 438.5, 0, 0, 0, 0, 136.0};
    return a;
  }
  void UseFixture() {
    UseChannel(5, "Dig5", 1);
    UseChannel(7, "Dig7", 1);
    Codeplug::CHs(Data)[4000].Type = 1;  // VFO A digital
    Codeplug::AprsData(Data) = Fixture();
  }
  Ed Open() {
    Ed ed;
    ed.Fill();
    return ed;
  }
  // OK as the dialog runs it: what the step hands back is shown.
  static bool OK(Ed& ed) {
    Notices notes;
    const bool stored = ed.CommandOK_Click(notes);
    UI::Show(notes);
    return stored;
  }
  static bool OK(Ed&& ed) { return OK(ed); }
  // Leaving box i as the dialog runs it: what the step hands back is shown.
  static void Leave(Ed& ed, int i) {
    Notices notes;
    ed.TextBox1_LostFocus(i, notes);
    UI::Show(notes);
  }
  static std::string HighUnitKey() {
    Ini::ClearCache();
    return Ini::GetString("language", "highunit", "", MySetup::WritePath(), 16);
  }
};

TEST_F(AprsEditorTest, OkGivesBackTheRecordAndWritesTheUnit) {
  UseFixture();
  const APRS_Information before = Codeplug::AprsData(Data);
  Ed ed = Open();
  EXPECT_EQ(ed.TextBox1[3].text, "WIDE1-1,WIDE2-2,RELAY,TRACE3-3");
  EXPECT_EQ(ed.TextBox1[9].text, "31.20567");
  EXPECT_EQ(ed.ChannelRows[static_cast<std::size_t>(ed.ComboBox2[0])].text, "Dig5");
  ASSERT_TRUE(OK(ed));
  EXPECT_TRUE(Codeplug::AprsData(Data) == before);
  EXPECT_EQ(HighUnitKey(), "0");
  EXPECT_TRUE(ui.messages.empty());

  // Metres: the altitude goes through the unit and back (100 ft shows 30, stores 98).
  Codeplug::AprsData(Data).Altitude = 100;
  ModMain::HighUnit = 1;
  Ed m = Open();
  EXPECT_EQ(m.Text1.text, "30");
  ASSERT_TRUE(OK(m));
  EXPECT_EQ(Codeplug::AprsData(Data).Altitude, 98);
  EXPECT_EQ(Codeplug::AprsData(Data).AltitudeUnit, 1);
  EXPECT_EQ(HighUnitKey(), "1");
}

// A settings file that cannot be written (its folder read-only, or its name taken by a
// folder, which binds the superuser as well): the unit is still taken, and the failure is
// reported once, naming the file, however often OK is pressed.
TEST_F(AprsEditorTest, AUnitThatCannotBeRememberedIsReportedOnceAndStillTaken) {
  namespace fs = std::filesystem;
  const std::string mysetup = MySetup::WritePath();
  const fs::path folder = fs::path(mysetup).parent_path();
  const std::string aside = mysetup + ".aside";
  const struct {
    const char* how;
    bool skipForSuperuser;
    std::function<void(bool)> block;
  } ways[] = {
      {"read-only folder", true,
       [&](bool on) { fs::permissions(folder, on ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_all); }},
      {"name taken by a folder", false,
       [&](bool on) {
         if (on) {
           fs::rename(mysetup, aside);
           fs::create_directory(mysetup);
         } else {
           fs::remove(mysetup);
           fs::rename(aside, mysetup);
         }
       }},
  };
  UseFixture();
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    if (way.skipForSuperuser && ::geteuid() == 0) continue;   // permissions do not bind the superuser
    ModMain::HighUnit = 0;
    ASSERT_TRUE(OK(Open()));   // the settings file exists, and the writes work
    ui.Clear();
    way.block(true);
    for (int press = 0; press < 2; ++press) {
      Codeplug::AprsData(Data).AltitudeUnit = 0;
      ModMain::HighUnit = 1;
      Ed ed = Open();
      EXPECT_TRUE(OK(ed));
      EXPECT_EQ(Codeplug::AprsData(Data).AltitudeUnit, 1);
    }
    way.block(false);
    ASSERT_EQ(ui.messages.size(), 1u) << ::testing::PrintToString(ui.Texts());
    EXPECT_EQ(ui.messages[0].text.rfind(ModFunLang::GetLangText(99850, "OTHER") + "\r\n" + mysetup + "\r\n", 0), 0u)
        << ui.messages[0].text;
    EXPECT_EQ(HighUnitKey(), "0");
    ASSERT_TRUE(OK(Open()));
    EXPECT_EQ(HighUnitKey(), "1");
    EXPECT_EQ(ui.messages.size(), 1u);
  }
}

TEST_F(AprsEditorTest, StoredValuesOutsideTheirListsAreNormalised) {
  UseFixture();
  APRS_Information& a = Codeplug::AprsData(Data);
  a.AprsTxDelay = 999;   // beyond the list: item 0
  a.AprsExtSel1 = -3;
  a.DigiUpChan = {9, 3000, 5000, -1, 0, 0, 0, 0};  // deleted, analog, beyond the slots
  UseChannel(3000, "Ana", 0);
  a.reserved1[0] = 0;
  a.AprsExtFreq[1] = 0.4;  // rounds to 0: no frequency
  a.DigiAprsList[1] = {1, {}, 4};  // switched on without a callsign
  a.DigiAprsList[2] = {1, {}, 40};
  a.DigiAprsList[2].CallSign.Set(std::string_view("ODD"));
  Ed ed = Open();
  EXPECT_EQ(ed.ComboBox1[1].index, 0);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(ed.ComboBox2[static_cast<std::size_t>(k)], 0) << k;
  // The fill switches the empty entry off at once.
  EXPECT_EQ(a.DigiAprsList[1].ID, 0);
  EXPECT_EQ(a.DigiAprsList[1].Type, 16);
  EXPECT_EQ(ed.Grid[3][3], "");  // an SSID outside 0..16 writes no text
  ASSERT_TRUE(OK(ed));
  EXPECT_EQ(a.AprsTxDelay, 0);
  EXPECT_EQ(a.AprsExtSel1, 0);
  EXPECT_EQ(a.DigiUpChan, (std::array<int16_t, 8>{0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(a.reserved1[0], 0);
  EXPECT_EQ(a.AprsExtFreq[1], 0.0);
  EXPECT_EQ(a.DigiAprsList[2].Type, 40);  // kept: nobody chose another
}

TEST_F(AprsEditorTest, PositionConvertsBothWays) {
  const struct { double deg; int whole; const char* minutes; } cases[] = {
      {23.99999, 24, "00.00"}, {12.5, 12, "30.00"}, {0, 0, "00.00"}, {90, 90, "00.00"}, {113.0001, 113, "00.01"}};
  for (const auto& c : cases) {
    const auto r = Ed::DegreesToDegMin(c.deg);
    EXPECT_EQ(r.first, c.whole) << c.deg;
    EXPECT_EQ(r.second, c.minutes) << c.deg;
  }
  EXPECT_EQ(Ed::MinutesToStored("05.50"), (std::pair<int16_t, int16_t>{5, 50}));
  EXPECT_EQ(Ed::MinutesToStored("59.99"), (std::pair<int16_t, int16_t>{59, 99}));

  Ed ed = Open();
  ed.SetText(9, "23.99999");
  ed.SetText(10, "200");
  ASSERT_TRUE(OK(ed));
  EXPECT_EQ(Codeplug::AprsData(Data).LatiDegree, 24);
  EXPECT_EQ(Codeplug::AprsData(Data).LatiMinInt, 0);
  EXPECT_EQ(Codeplug::AprsData(Data).LongtiDegree, 180);
  // Degrees and minutes into decimal degrees.
  ed.ComboBox1_Click(9, 45);
  ed.TextBox1[7].text = "30";
  ed.ConvertPosition(0);
  EXPECT_EQ(ed.TextBox1[9].text, "45.50000");
}

TEST_F(AprsEditorTest, LeaveRules) {
  const struct { int box; const char* typed; const char* left; } cases[] = {
      {19, "abc", "144.64000"}, {19, "0", "0"}, {19, "0.4", "0.4"}, {19, "145.01262", "145.01260"},
      {0, "438.5", "438.50000"},
      {7, "75", "59.99"}, {7, "5", "05.00"}, {8, "x", "00.00"}, {8, "59.996", "59.99"},
      {9, "95.5", "90.00000"}, {10, "200", "180.00000"}, {9, "12.3456789", "12.34568"}, {10, "?", "0.00000"},
      {11, "007", "7"}, {12, "", ""}, {13, "abc", ""}, {14, "12.5", "12"}};
  for (const auto& c : cases) {
    Ed ed = Open();
    ed.TextBox1[static_cast<std::size_t>(c.box)].text = c.typed;
    Leave(ed, c.box);
    EXPECT_EQ(ed.TextBox1[static_cast<std::size_t>(c.box)].text, c.left) << c.box << " " << c.typed;
  }
  EXPECT_TRUE(ui.messages.empty());

  // Outside every receive band: the warning, then the last frequency accepted.
  Ed ed = Open();
  ed.TextBox1[20].text = "0.6";
  Leave(ed, 20);
  EXPECT_EQ(ed.TextBox1[20].text, "145.00000");
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"2001\n136 - 174 MHz, 400 - 480 MHz"});
  ed.TextBox1[21].text = "146.5";
  Leave(ed, 21);
  EXPECT_EQ(ed.LastTxFreq, 146.5);

  // With 90 degrees any minutes become zero.
  ed.ComboBox1_Click(9, 90);
  EXPECT_EQ(ed.TextBox1[7].text, "00.00");
  ed.TextBox1[7].text = "12";
  Leave(ed, 7);
  EXPECT_EQ(ed.TextBox1[7].text, "00.00");
}

TEST_F(AprsEditorTest, ReportIdSetsAndClearsTheLargestCallType) {
  Ed ed = Open();
  auto leave = [&](const char* t) {
    ed.TextBox1[11].text = t;
    Leave(ed, 11);
    return std::pair<std::string, int>{ed.TextBox1[11].text, ed.ComboBox1[27].index};
  };
  EXPECT_EQ(leave("16777215"), (std::pair<std::string, int>{"16777215", 2}));
  EXPECT_EQ(leave("99999999"), (std::pair<std::string, int>{"16777215", 1}));
  ed.ComboBox1_Click(27, 2);
  EXPECT_EQ(leave("1234"), (std::pair<std::string, int>{"1234", 1}));
  EXPECT_EQ(leave(""), (std::pair<std::string, int>{"", 1}));

  // A blank first ID stops OK; blank later IDs store 0.
  Codeplug::AprsData(Data).DigiUpId1[1] = 5;
  Ed ok = Open();
  ok.TextBox1[11].text = "";
  ok.TextBox1[12].text = "";
  EXPECT_FALSE(OK(ok));
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"99130"});
  EXPECT_EQ(Codeplug::AprsData(Data).DigiUpId1[1], 5);
  ok.TextBox1[11].text = "1";
  ASSERT_TRUE(OK(ok));
  EXPECT_EQ(Codeplug::AprsData(Data).DigiUpId1[1], 0);
  EXPECT_EQ(Codeplug::AprsData(Data).DigiUpId1[0], 1);
}

TEST_F(AprsEditorTest, OkHandsItsMessagesBackInTheOrderItMetThem) {
  Ed ed = Open();
  ed.TextBox1[20].text = "0.6";   // outside every receive band: warned as the box is left
  ed.TextBox1[11].text = "";      // a blank first report ID: OK refused
  Notices notes;
  EXPECT_FALSE(ed.CommandOK_Click(notes));
  EXPECT_TRUE(ui.messages.empty()) << "the editor opens no message box";
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].text, 2001);
  EXPECT_EQ(notes[1].text, 99130);
}

TEST_F(AprsEditorTest, AltitudeLimitsAndUnitSwitch) {
  Ed ed = Open();
  ed.SetText1("70000");
  ed.Text1_LostFocus();
  EXPECT_EQ(ed.Text1.text, "65535");
  ed.ComboBox1_Click(37, 1);
  EXPECT_EQ(ModMain::HighUnit, 1);
  EXPECT_EQ(ed.Text1.text, "19975");
  ed.ComboBox1_Click(37, 1);  // the unit already chosen: nothing converts
  EXPECT_EQ(ed.Text1.text, "19975");
  ed.SetText1("20000");
  ed.Text1_LostFocus();
  EXPECT_EQ(ed.Text1.text, "19975");
  ed.ComboBox1_Click(37, 0);
  EXPECT_EQ(ed.Text1.text, "65535");
  // Pasted text: only digits stay; empty reads as 0.
  EXPECT_EQ(ed.SetText1("1a2-3"), "123");
  ed.SetText1("");
  ed.Text1_LostFocus();
  EXPECT_EQ(ed.Text1.text, "0");
  EXPECT_EQ(Ed::AltitudeShown(65535, 1), 19975);
  EXPECT_EQ(Ed::AltitudeStored(19975, 1), 65535);
  EXPECT_EQ(Ed::AltitudeStored(30, 0), 30);
}

// The altitude box holds the record's own range in either unit: the highest altitude it lets
// through is stored within the range the record's description gives, and in feet it is the
// top of that range.
TEST_F(AprsEditorTest, TheHighestAltitudeInEitherUnitIsStoredWithinTheRecordsRange) {
  const StoredForm::Field& altitude = StoredForm::FieldOf<&APRS_Information::Altitude>();
  const int64_t highest = StoredForm::RangeOf(altitude).hi;
  for (int unit : {0, 1}) {
    SCOPED_TRACE(unit);
    UseFixture();
    ModMain::HighUnit = static_cast<int16_t>(unit);
    Ed ed = Open();
    ed.SetText1(std::to_string(highest + 1));
    ed.Text1_LostFocus();
    ASSERT_TRUE(OK(ed));
    EXPECT_EQ(StoredForm::FirstOutsideRange(std::span(&altitude, 1), &Codeplug::AprsData(Data)), nullptr);
    if (unit == 0) EXPECT_EQ(Codeplug::AprsData(Data).Altitude, highest);
    else EXPECT_GT(Codeplug::AprsData(Data).Altitude, highest - 4);  // within one metre of the top
  }
}

TEST_F(AprsEditorTest, PathSplitsAtTwentyCharacters) {
  const std::u16string twenty(20, u'A');
  EXPECT_EQ(Ed::SplitPath(twenty), (std::pair<std::u16string, std::u16string>{twenty, u""}));
  EXPECT_EQ(Ed::SplitPath(twenty + u"B"), (std::pair<std::u16string, std::u16string>{twenty, u"B"}));
  EXPECT_EQ(Ed::SplitPath(twenty + std::u16string(40, u'C')).second, std::u16string(36, u'C'));
  Ed ed = Open();
  EXPECT_EQ(ed.SetText(3, "wide1-1,wide2-1"), "WIDE1-1,WIDE2-1");
  ed.SetText(3, std::string(20, 'A') + "B");
  ASSERT_TRUE(OK(ed));
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::AprsData(Data).GateAdd), std::string(20, 'A'));
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::AprsData(Data).PathExt), "B");
}

TEST_F(AprsEditorTest, KeyFiltersAndByteLimit) {
  EXPECT_EQ(Ed::TextBox1_KeyPress(1, 'a'), 0);
  EXPECT_EQ(Ed::TextBox1_KeyPress(1, 8), 0);  // no Backspace in a callsign
  EXPECT_EQ(Ed::TextBox1_KeyPress(2, 'Z'), 'Z');
  EXPECT_EQ(Ed::TextBox1_KeyPress(3, 'a'), 'A');
  EXPECT_EQ(Ed::TextBox1_KeyPress(6, 0x4E2D), 0);
  EXPECT_EQ(Ed::TextBox1_KeyPress(9, '.'), '.');
  EXPECT_EQ(Ed::TextBox1_KeyPress(11, '.'), 0);
  EXPECT_EQ(Ed::TextBox1_KeyPress(11, 8), 8);
  EXPECT_EQ(Ed::TextBox1_KeyPress(4, 13), -1);
  EXPECT_EQ(Ed::Text1_KeyPress('x'), 0);
  Ed ed = Open();
  EXPECT_EQ(ed.SetText(1, "bg7-Xy9"), "7X9");
  EXPECT_EQ(ed.SetText(19, "14a5.5"), "145.5");
  // Two-byte characters are cut whole at the byte limit (Simplified Chinese code page).
  ModMain::SysLCID = "804";
  EXPECT_EQ(ed.SetText(5, "中"), "");
  EXPECT_EQ(ed.SetText(6, std::string(59, 'x') + "中"), std::string(59, 'x'));
  ModMain::SysLCID = "409";
}

TEST_F(AprsEditorTest, ListsFollowTheirRules) {
  UseChannel(9, "D9", 1);
  UseChannel(2, "D2", 1);
  UseChannel(3, "A3", 0);
  Ed ed = Open();
  const struct { int list; std::size_t count; const char* first; const char* last; } cases[] = {
      {1, 256, "0", "5100"},  {2, 3, "29980", "29984"},   {3, 51, "62.5", "254.1"},  {4, 512, "D000", "D777"},
      {5, 256, "0", "255"},   {6, 256, "29980", "3870"},  {7, 2, "29980", "29985"},  {8, 2, "39006", "39007"},
      {9, 91, "0", "90"},     {10, 2, "29988", "29989"},  {11, 181, "0", "180"},     {12, 2, "29990", "29991"},
      {13, 16, "0", "-15"},   {14, 16, "0", "-15"},       {15, 4, "20057", "20060"}, {16, 256, "0", "2550"},
      {17, 2, "29988", "29989"}, {18, 2, "29990", "29991"}, {23, 2, "29980", "29985"}, {24, 11, "29980", "1000"},
      {27, 3, "29994", "29996"}, {34, 3, "29994", "29996"}, {35, 2, "299995", "299996"}, {36, 14, "3S", "299982"},
      {37, 2, "299997", "299998"}, {38, 2, "39006", "39007"}};
  for (const auto& c : cases) {
    const auto& items = ed.ComboBox1[static_cast<std::size_t>(c.list)].items;
    ASSERT_EQ(items.size(), c.count) << c.list;
    EXPECT_EQ(items.front(), c.first) << c.list;
    EXPECT_EQ(items.back(), c.last) << c.list;
  }
  EXPECT_EQ(ed.ComboBox1[6].items[1], "60");
  EXPECT_EQ(ed.ComboBox1[4].items[8], "D010");
  EXPECT_EQ(ed.ComboBox1[36].items[12], "15S");
  EXPECT_EQ(ed.ComboBox3[7].items, (std::vector<std::string>{"29997", "29998", "29999"}));
  EXPECT_EQ(ed.ComboBox5.items.size(), 17u);
  EXPECT_EQ(ed.ComboBox5.items.back(), "Off");
  EXPECT_EQ(ed.ComboBox4.items, (std::vector<std::string>{"Off", "On"}));
  // 10320, then the digital channels by number (a new codeplug's channel 1 and both VFOs are
  // digital); the analog channel 3 is left out.
  ASSERT_EQ(ed.ChannelRows.size(), 6u);
  EXPECT_EQ(ed.ChannelRows[0], (ChoiceLists::Row{"10320", 0}));
  EXPECT_EQ(ed.ChannelRows[2], (ChoiceLists::Row{"D2", 2}));
  EXPECT_EQ(ed.ChannelRows[3], (ChoiceLists::Row{"D9", 9}));
  EXPECT_EQ(ed.ChannelRows[5].value, 4002);
  EXPECT_EQ(ed.Label1[12], "29917199772");  // the unit in the user's language
  // A second fill shows each list once.
  ed.Fill();
  EXPECT_EQ(ed.ComboBox1[1].items.size(), 256u);
}

TEST_F(AprsEditorTest, CallsignGridCommitsAtOnceAndKeepsItsInvariant) {
  APRS_Information& a = Codeplug::AprsData(Data);
  Ed ed = Open();
  EXPECT_EQ(ed.Grid[1], (std::array<std::string, 4>{"1", "Off", "", "Off"}));
  EXPECT_EQ(ed.GridClick(1, 1), 0);  // no callsign: no on/off editor
  EXPECT_EQ(ed.GridClick(1, 3), 0);
  ASSERT_EQ(ed.GridClick(1, 2), 2);
  ed.Text3.text = "bg7abc";  // kept as typed
  EXPECT_EQ(ed.GridClick(1, 1), 1);  // the click commits the callsign first
  EXPECT_EQ(ModShowFreFun::RTrimNul(a.DigiAprsList[0].CallSign), "bg7abc");
  EXPECT_EQ(a.DigiAprsList[0].ID, 0);  // a callsign alone does not switch on
  ed.ComboBox4.index = 1;
  ed.EditorLostFocus();
  EXPECT_EQ(a.DigiAprsList[0].ID, 1);
  ASSERT_EQ(ed.GridClick(1, 3), 3);
  ed.ComboBox5.index = 7;
  EXPECT_EQ(ed.EditorEnter(), (std::pair<int, int>{1, 3}));
  ed.EditorLostFocus();
  EXPECT_EQ(a.DigiAprsList[0].Type, 7);
  EXPECT_EQ(ed.Grid[1][3], "-7");
  // Clearing the callsign switches the entry off with no SSID.
  ed.GridClick(1, 2);
  ed.Text3.text = "  ";
  ed.EditorLostFocus();
  EXPECT_EQ(a.DigiAprsList[0].ID, 0);
  EXPECT_EQ(a.DigiAprsList[0].Type, 16);
  EXPECT_EQ(ed.Grid[1][1], "Off");
  EXPECT_EQ(ed.GridClick(1, 1), 0);
  // Enter in an empty callsign editor on the last row goes to row 1.
  ed.GridClick(32, 2);
  ed.Text3.text = "";
  EXPECT_EQ(ed.EditorEnter(), (std::pair<int, int>{1, 2}));
  // Cancel undoes none of it.
  ed.CommandCANCEL_Click();
  EXPECT_EQ(a.DigiAprsList[0].Type, 16);
}

TEST_F(AprsEditorTest, CancelKeepsOnlyTheImmediateStores) {
  const APRS_Information before = Codeplug::AprsData(Data);
  Ed ed = Open();
  ed.Check1_Click(5, true);
  ed.ComboBox1_Click(37, 1);
  ed.ComboBox1_Click(1, 7);
  ed.SetText(6, "changed");
  ed.CommandCANCEL_Click();
  APRS_Information expected = before;
  expected.AprsExtFlag6 = 1;
  EXPECT_TRUE(Codeplug::AprsData(Data) == expected);
  EXPECT_EQ(ModMain::HighUnit, 1);
}

TEST_F(AprsEditorTest, SwitchesDecideWhatIsShown) {
  Ed off = Open();
  EXPECT_FALSE(off.GridVisible);
  EXPECT_FALSE(off.Check1[0].visible);
  EXPECT_FALSE(off.ComboBox1[8].enabled);
  Mod_Extended::ExtendedFlags[5] = 1;
  Mod_Extended::ExtendedFlags[9] = 1;
  Ed on = Open();
  EXPECT_TRUE(on.GridVisible);
  EXPECT_TRUE(on.ComboBox1[8].enabled);
  // The position page: page 1 is current, page 0's controls disabled.
  EXPECT_EQ(on.SSTab1.current, 1);
  EXPECT_FALSE(on.TextBox1[7].enabled);
  EXPECT_TRUE(on.TextBox1[9].enabled);
  // The beacon list switches the position block.
  EXPECT_FALSE(on.SSTab1.enabled);
  on.ComboBox1_Click(8, 1);
  EXPECT_TRUE(on.SSTab1.enabled);
  // The hemisphere of page 1 follows to page 0.
  on.ComboBox1_Click(17, 1);
  EXPECT_EQ(on.ComboBox1[10].index, 1);
}

TEST_F(AprsEditorTest, UnwritableSetupFileIsReportedAndTheUnitStillTaken) {
  ASSERT_TRUE(OK(Open()));   // the settings writes work before
  ui.Clear();
  const std::string path = MySetup::WritePath();
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);  // a folder where the file should be
  Ed ed = Open();
  ed.ComboBox1_Click(37, 1);
  EXPECT_TRUE(OK(ed));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find(path), std::string::npos) << ui.messages[0].text;
  EXPECT_EQ(Codeplug::AprsData(Data).AltitudeUnit, 1);
  std::filesystem::remove_all(path);
  ASSERT_TRUE(OK(Open()));   // a write that works ends the failing run
}

}  // namespace
}  // namespace aprs_test
