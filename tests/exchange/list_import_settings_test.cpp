// Settings that hold the position of a list entry (alarm channels and codes, work, priority and
// startup zones and channels, the roaming zone, the FM and air-band work channels, the APRS
// report channels, zone fences, one-touch keys and quick calls), through the real import: a file
// that moves the entry keeps the setting on it; a file that no longer has it names the setting,
// the list and the entry in the question before anything changes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "exchange/list_dialogs.h"
#include "file/change_test.h"
#include "exchange/list_import_settings.h"
#include "list_import_fixture.h"
#include "lists/value_text.h"
#include "model/conversions.h"
#include "model/prefile.h"
#include "support/full_codeplug.h"

namespace {

using namespace ImportFixture;
using ListDialogs::PlainCaption;

// The export of a list type with record `from` written as record `to`.
std::string ExportMoving(int type, int from, int to) {
  std::vector<std::string> lines = Lines(Mod_ListExport::BuildListFile(type));
  const std::string number = "\"" + std::to_string(from) + "\",";
  bool moved = false;
  for (std::string& l : lines)
    if (l.rfind(number, 0) == 0) {
      l.replace(0, number.size(), "\"" + std::to_string(to) + "\",");
      moved = true;
      break;
    }
  EXPECT_TRUE(moved) << "record " << from << " of list " << type;
  return Joined(lines);
}

// The export of a list type without the lines that hold a text (the header kept).
std::string ExportWithout(int type, const std::string& text) {
  std::vector<std::string> lines = Lines(Mod_ListExport::BuildListFile(type));
  std::erase_if(lines, [&, first = true](const std::string& l) mutable {
    const bool header = std::exchange(first, false);
    return !header && l.find(text) != std::string::npos;
  });
  return Joined(lines);
}

std::string HeaderOnly(int type) { return Lines(Mod_ListExport::BuildListFile(type)).front() + "\r\n"; }

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// The question's line for a setting that loses its entry.
std::string Lost(const std::string& setting, int list, const std::string& entry) {
  return setting + ": " + PlainCaption(list) + " \"" + entry + "\" T99434";
}

class ImportSettingRefs : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    // A second zone, so that a zone file without the first still has rows.
    Data.Zones[1] = Data.Zones[0];
    TestSupport::SetText(Data.Zones[1].ZoneName, "Zone B");
  }
};

TEST_F(ImportSettingRefs, ASettingFollowsItsEntryToItsNewPosition) {
  struct Case {
    const char* what;
    int type, from, to;            // the file: the export with record `from` written as `to`
    std::function<void()> set;     // the settings pointed at record `from`
    std::function<void()> check;   // after the import
    std::function<std::string()> text = nullptr;   // another file
  } cases[] = {
      {"alarm channels and an APRS report channel: a channel", 0, 1, 7,
       [] {
         Data.DataHead.AlertData.AnaChan = 0;
         Data.AprsData.DigiUpChan[0] = 1;
       },
       [] {
         EXPECT_EQ(Data.DataHead.AlertData.AnaChan, 6);
         EXPECT_EQ(Data.AprsData.DigiUpChan[0], 7);
       }},
      {"the digital alarm channel and a startup channel: a channel", 0, 2, 9,
       [] {
         Data.DataHead.AlertData.DigiChan = 1;
         Data.OptionalExData.StartZone1 = 0;
         Data.OptionalExData.StartCurChan1 = 2;
       },
       [] {
         EXPECT_EQ(Data.DataHead.AlertData.DigiChan, 8);
         EXPECT_EQ(Data.OptionalExData.StartCurChan1, 2);
         EXPECT_EQ(Data.Zones[0].CH_Index[1], 8);
       }},
      {"work, priority and startup zones and a zone fence: a zone", 2, 1, 5,
       [] {
         auto& o = Data.DataHead.OptionData;
         o.Work_Zone1 = 0;
         o.Work_Zone2 = 1;
         o.PriZoneA = 1;
         o.PriZoneB = 2;
         Data.OptionalExData.StartZone2 = 0;
         Data.ZoneBars[3].BarZone = 0;
       },
       [] {
         const auto& o = Data.DataHead.OptionData;
         EXPECT_EQ(o.Work_Zone1, 4);
         EXPECT_EQ(o.Work_Zone2, 1);
         EXPECT_EQ(o.PriZoneA, 5);
         EXPECT_EQ(o.PriZoneB, 2);
         EXPECT_EQ(Data.OptionalExData.StartZone2, 4);
         EXPECT_EQ(Data.ZoneBars[3].BarZone, 4);
       }},
      {"the roaming zone setting: a roaming zone", 18, 1, 3, [] { Data.OptionalExData.CurRoamZone = 0; },
       [] { EXPECT_EQ(Data.OptionalExData.CurRoamZone, 2); }},
      {"the FM work channel: an FM channel", 7, 1, 4, [] { Data.DataHead.OptionData.Work_FMCH = 0; },
       [] { EXPECT_EQ(Data.DataHead.OptionData.Work_FMCH, 3); }},
      // Air-band channels are read back one after the other: the file without the first moves the second.
      {"the air-band work channel: an air-band channel", 20, 0, 0,
       [] {
         Data.AMs[1] = Data.AMs[0];
         Data.AMs[0].Name.Set(std::u16string_view(u"Ground"));
         Data.AMs[0].RxFre = 121.9;
         Data.OptionalExData.ExOpt07 = 1;
       },
       [] {
         EXPECT_EQ(Data.OptionalExData.ExOpt07, 0);
         EXPECT_EQ(ModShowFreFun::RTrimNul(Data.AMs[0].Name), "Tower");
       },
       [] { return ExportWithout(20, "Ground"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    c.set();
    ModPreFile::GetCurAllData();
    const std::string path = File("moved.CSV", c.text ? c.text() : ExportMoving(c.type, c.from, c.to));
    ui.Clear();
    const auto r = RunFiles({{c.type, path}});
    EXPECT_TRUE(r.allTaken);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Import Complete!"});
    c.check();
  }
}

TEST_F(ImportSettingRefs, ASettingWhoseEntryIsGoneIsNamedInTheQuestion) {
  struct Case {
    const char* what;
    int type;
    std::function<std::string()> text;
    std::function<void()> set;
    std::vector<std::string> named;
  } cases[] = {
      {"a channel file without Alpha", 0, [] { return ExportWithout(0, Quoted("Alpha")); },
       [] {
         Data.DataHead.AlertData.AnaChan = 0;
         Data.DataHead.AlertData.DigiChan = 0;
         Data.AprsData.DigiUpChan[2] = 1;
         Data.OptionalExData.StartZone1 = 0;
         Data.OptionalExData.StartCurChan1 = 1;
       },
       {Lost("Alarm settings: analog channel", 0, "Alpha"), Lost("Alarm settings: digital channel", 0, "Alpha"),
        Lost("Optional settings: startup channel A", 0, "Alpha"), Lost(PlainCaption(19) + ": report channel 3", 0, "Alpha")}},
      {"a zone file without Zone A", 2, [] { return ExportWithout(2, Quoted("Zone A")); },
       [] {
         auto& o = Data.DataHead.OptionData;
         o.Work_Zone1 = 0;
         o.Work_Zone2 = 1;
         o.PriZoneB = 1;
         Data.OptionalExData.StartZone2 = 0;
         Data.ZoneBars[0].BarZone = 0;
       },
       {Lost("Optional settings: work zone A", 2, "Zone A"), Lost("Optional settings: priority zone B", 2, "Zone A"),
        Lost("Optional settings: startup zone B", 2, "Zone A"), Lost(PlainCaption(21) + " 1", 2, "Zone A")}},
      {"a zone file whose startup zone no longer holds the startup channel", 2,
       [] { return std::string("\"T10200\",\"T20211\",\"T20202\"\r\n\"1\",\"Zone A\",\"Alpha|\"\r\n\"2\",\"Zone B\",\"Alpha|\"\r\n"); },
       [] {
         Data.OptionalExData.StartZone1 = 0;
         Data.OptionalExData.StartCurChan1 = 2;
       },
       {Lost("Optional settings: startup channel A", 0, "Say \"hi\", ok")}},
      {"a roaming zone file of its header alone", 18, [] { return HeaderOnly(18); }, [] { Data.OptionalExData.CurRoamZone = 0; },
       {Lost("Optional settings: roaming zone", 18, "RZ")}},
      {"an FM file of its header alone", 7, [] { return HeaderOnly(7); }, [] { Data.DataHead.OptionData.Work_FMCH = 0; },
       {Lost("Optional settings: FM work channel", 7, "88.5")}},
      {"an air-band file of its header alone", 20, [] { return HeaderOnly(20); }, [] { Data.OptionalExData.ExOpt07 = 0; },
       {Lost("Optional settings: AM work channel", 20, "Tower")}},
      {"a DTMF file that moves code 3", 11, [] { return ExportMoving(11, 3, 5); },
       [] {
         Data.DataHead.AlertData.ToneType = 1;
         Data.DataHead.AlertData.Tone_ID = 2;
       },
       {Lost("Alarm settings: DTMF code", 11, "3"), Lost(PlainCaption(12) + " 1", 11, "3")}},
      {"a message file of its header alone", 6, [] { return HeaderOnly(6); }, [] {},
       {Lost(PlainCaption(14) + " 1", 6, "1")}},
      {"a status file of its header alone", 13, [] { return HeaderOnly(13); }, [] { Data.DataHead.OneKeyList[0].CallKind = 6; },
       {Lost(PlainCaption(14) + " 1", 13, "Busy")}},
      {"a quick call file without quick call 2", 12, [] { return ExportMoving(12, 2, 3); }, [] {},
       {Lost(PlainCaption(14) + " 1", 12, "2")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const bool yes : {false, true}) {
      SetUp();
      c.set();
      ModPreFile::GetCurAllData();
      const std::string path = File("gone.CSV", c.text());
      const auto live = std::make_unique<CodeplugData>(Data);
      ui.Clear();
      ui.answers = {yes ? UI::Answer::Yes : UI::Answer::No};
      const auto r = RunFiles({{c.type, path}});
      ASSERT_FALSE(ui.Texts().empty());
      const std::string question = ui.Texts().front();
      const std::vector<std::string>& named = c.named;
      EXPECT_EQ(question.rfind("T99426\n", 0), 0u) << question;
      for (const std::string& l : named) EXPECT_NE(question.find("\n" + l + "\n"), std::string::npos) << l << "\nin\n" << question;
      EXPECT_EQ(r.completed, yes);
      if (!yes) {
        EXPECT_TRUE(Data == *live);
        EXPECT_FALSE(ModPreFile::IsDataChanged());
      }
    }
  }
}

// Every setting the import keeps is in the list the question names them by, each with its own
// label, and each reads its position from the field it names.
TEST(ImportSettingRefList, EachSettingReadsItsOwnField) {
  const auto list = Mod_ListPort::SettingRefList();
  ASSERT_FALSE(list.empty());
  auto d = std::make_unique<CodeplugData>();
  ClearCodeplugData(*d);
  struct Case {
    const char* label;
    std::function<void(CodeplugData&)> set;
    int32_t position;
  } cases[] = {
      {"Alarm settings: analog channel", [](CodeplugData& x) { x.DataHead.AlertData.AnaChan = 12; }, 12},
      {"Optional settings: priority zone A", [](CodeplugData& x) { x.DataHead.OptionData.PriZoneA = 3; }, 2},
      {"Optional settings: startup zone B", [](CodeplugData& x) { x.OptionalExData.StartZone2 = 7; }, 7},
      {"Optional settings: AM work channel", [](CodeplugData& x) { x.OptionalExData.ExOpt07 = 4; }, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::size_t n = 0;
    while (n < list.size() && list[n].label != c.label) ++n;
    ASSERT_LT(n, list.size());
    ClearCodeplugData(*d);
    const int32_t before = Mod_ListPort::SettingRefPosition(n, *d);
    c.set(*d);
    EXPECT_EQ(Mod_ListPort::SettingRefPosition(n, *d), c.position);
    EXPECT_NE(before, c.position);
  }
}

}  // namespace
