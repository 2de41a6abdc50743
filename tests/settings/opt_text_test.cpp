// The text fields of the optional settings: the range ends and their check, the power-on
// characters, the password and the GPS text, and what every field lets in.
#include <gtest/gtest.h>

#include "image/codec_option.h"
#include "image/comm.h"
#include "model/conversions.h"
#include "model/model_identity.h"
#include "opt_fixture.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

using namespace Shown;

namespace opt_test {
namespace {

// Follows typed text from the key and paste filters through the check made when a field loses
// focus to the bytes that OK stores, and then encodes the result. Range fields reach the working
// copy at LostFocus, and OK checks those of the current tab once more. The live record changes
// only at OK. SetUp loads the model identity after the base setup because the range checks clamp
// to the band limits it provides.
class OptTextTest : public OptTest {
 protected:
  void SetUp() override {
    OptTest::SetUp();
    ModMain::InitModelIdentity();   // UHF 400 - 480 MHz, VHF 136 - 174 MHz
  }
};

TEST_F(OptTextTest, CheckUFreData2ClampsSnapsAndKeepsThePreviousValueOfANonNumber) {
  struct {
    const char* text;
    int band;
    double previous;
    const char* result;
  } const cases[] = {
      {"500", 0, 430, "480.00000"},          {"100", 0, 430, "400.00000"},
      {"480", 0, 430, "480.00000"},          {"400.00001", 0, 430, "400.00000"},
      {"470.00007", 0, 430, "470.00005"},    {"470.00003", 0, 430, "470.00005"},
      {"470.00002", 0, 430, "470.00000"},    {"200", 1, 150, "174.00000"},
      {"100", 1, 150, "136.00000"},          {"145.12343", 1, 150, "145.12345"},
      {"", 0, 433.125, "433.12500"},         {"1.2.3", 1, 150.5, "150.50000"},
      {".", 0, 430, "430.00000"},            {"abc", 0, 430, "430.00000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OptEditor::CheckUFreData2(c.text, c.band, c.previous), c.result) << c.text << " band " << c.band;
  // A band mode without VHF has VHF limits of 0.
  ModMain::RxFreLow[1] = ModMain::RxFreHigh[1] = 0;
  EXPECT_EQ(OptEditor::CheckUFreData2("150", 1, 150), "0.00000");
  // The previous value comes back unclamped, so 150 stands even though both limits are 0.
  EXPECT_EQ(OptEditor::CheckUFreData2("", 1, 150), "150.00000");
}

TEST_F(OptTextTest, RangeFieldsStoreTheExactValueShownAndKeepEachPairInOrder) {
  Opt().VfoScanFreq0 = 410; Opt().VfoScanFreq1 = 470;
  Opt().VfoScanFreq2 = 140; Opt().VfoScanFreq3 = 170;
  OptEx().AutoRepFreq0 = 144; OptEx().AutoRepFreq1 = 148;
  OptEx().AutoRepFreq2 = 420; OptEx().AutoRepFreq3 = 450;
  OptEditor& e = Open();
  EXPECT_EQ(e.TextBox4[0].text, "410.00000");
  EXPECT_EQ(e.TextBox4[7].text, "450.00000");
  // One of the two member pointers is set in each row and names the record the box writes: boxes 0
  // to 3 belong to Option, 4 to 7 to Optional_Ex.
  struct {
    int box;
    const char* typed;
    double Option::*scan;
    double Optional_Ex::*rep;
    double stored;
  } const cases[] = {
      {1, "470.00007", &Option::VfoScanFreq1, nullptr, 470.00005},
      {0, "", &Option::VfoScanFreq0, nullptr, 410},
      {3, "900", &Option::VfoScanFreq3, nullptr, 174},
      {5, "147.1", nullptr, &Optional_Ex::AutoRepFreq1, 147.1},
      {6, "300", nullptr, &Optional_Ex::AutoRepFreq2, 400},
      {7, "479.99998", nullptr, &Optional_Ex::AutoRepFreq3, 480},
  };
  for (const auto& c : cases) {
    e.TextBox4[c.box].text = c.typed;
    e.TextBox4_LostFocus(c.box);
    const double v = c.scan ? e.EditOptData.*c.scan : e.EditOptExData.*c.rep;
    // The doubles are compared exactly, so a snapped value that carried a rounding error from the
    // arithmetic would fail even if its text looked right.
    EXPECT_EQ(v, c.stored) << "box " << c.box;
    EXPECT_EQ(e.TextBox4[c.box].text, Mod_Edit::FormatFre(c.stored)) << "box " << c.box;
  }
  // A start above its end: the two change places, in the record and in the boxes.
  e.TextBox4[2].text = "172";
  e.TextBox4_LostFocus(2);
  // The end is still 174 from the cases above, so 172 is in order and nothing is swapped yet.
  EXPECT_EQ(e.EditOptData.VfoScanFreq2, 172);
  e.TextBox4[3].text = "150";
  e.TextBox4_LostFocus(3);
  EXPECT_EQ(e.EditOptData.VfoScanFreq2, 150);
  EXPECT_EQ(e.EditOptData.VfoScanFreq3, 172);
  EXPECT_EQ(e.TextBox4[2].text, "150.00000");
  EXPECT_EQ(e.TextBox4[3].text, "172.00000");
  // The end of this pair is 147.1 by now, so a start of 160 makes the two change places.
  e.TextBox4[4].text = "160";
  e.TextBox4_LostFocus(4);
  EXPECT_EQ(e.EditOptExData.AutoRepFreq0, 147.1);
  EXPECT_EQ(e.EditOptExData.AutoRepFreq1, 160);
  EXPECT_EQ(e.TextBox4[4].text, "147.10000");
  EXPECT_EQ(Opt().VfoScanFreq1, 470) << "the live record waits for OK";
  e.SSTab1_Click(13);   // OK checks the fields of the current tab once more
  // No focus event follows, so OK has to run the check itself; the text is no number and the field
  // keeps 160.
  e.TextBox4[5].text = "1.2.3";
  e.CommandOK_Click();
  EXPECT_EQ(Opt().VfoScanFreq1, 470.00005);
  EXPECT_EQ(OptEx().AutoRepFreq1, 160);
  EXPECT_EQ(OptEx().AutoRepFreq3, 480);
}

// A letter is raised to upper case. A space is swallowed yet still moves on, which leaves the box
// empty, while other refused characters stay put. Backspace and delete pass through without
// moving.
TEST_F(OptTextTest, PowerOnKeysMoveOnAfterAnAcceptedCharacter) {
  OptEditor& e = Open();
  struct {
    int32_t code;
    int32_t result;
    bool moves;
  } const keys[] = {
      {'a', 'A', true},  {'Z', 'Z', true},   {'7', '7', true},   {' ', TextRules::kSwallowed, true},
      {'#', TextRules::kSwallowed, false},   {'.', TextRules::kSwallowed, false},
      {0x4E2D, TextRules::kSwallowed, false}, {200, TextRules::kSwallowed, false},
      {3, TextRules::kSwallowed, false},      {22, TextRules::kSwallowed, false},
      {24, TextRules::kSwallowed, false},     {13, TextRules::kNextControl, false},
      {8, 8, false},                          {127, 127, false},
  };
  for (const auto& k : keys) {
    // A value no key press sets, so that a target left by the previous key cannot satisfy the
    // check.
    e.NextCharBox = -5;
    e.TimerNextRunning = false;
    EXPECT_EQ(e.TextBox1_KeyPress(4, k.code), k.result) << k.code;
    EXPECT_EQ(e.TimerNextRunning, k.moves) << k.code;
    if (k.moves) {
      EXPECT_EQ(e.NextCharBox, 5) << k.code;
      // The key press only notes the next box and starts the timer; the tick returns that box and
      // stops the timer.
      EXPECT_EQ(e.Timer_Next_Timer(), 5);
      EXPECT_FALSE(e.TimerNextRunning);
    }
  }
  e.TextBox1_KeyPress(27, 'Q');
  EXPECT_EQ(e.Timer_Next_Timer(), OptEditor::kPasswordList) << "after the last box: the password list";
  // Leaving a box that holds anything but 0-9 or A-Z empties it and keeps the focus there.
  e.TextBox1[3].text = "a";
  // True means the box was refused. Typing would have turned the letter into "A", but text set
  // directly bypasses the key filter.
  EXPECT_TRUE(e.TextBox1_LostFocus(3));
  EXPECT_EQ(e.TextBox1[3].text, "");
  EXPECT_EQ(e.NextCharBox, 3);
  e.TextBox1[3].text = "K";
  EXPECT_FALSE(e.TextBox1_LostFocus(3));
}

// Unwanted characters go first and the length limit applies to what is left: "12ab34 567890"
// becomes "1234567890" and is then cut to 8 digits. Cutting first would leave only "12345". Range
// lets several points through, as the check on leaving the field deals with them.
TEST_F(OptTextTest, EveryFieldAdmitsOnlyItsOwnCharacters) {
  using Box = OptEditor::Box;
  struct {
    Box box;
    std::string text;
    std::string kept;
  } const cases[] = {
      {Box::Char, "ab", "A"},           {Box::Char, "\u4e2d", ""},          {Box::Char, "-", ""},
      {Box::Password, "12ab34 567890", "12345678"}, {Box::Password, "\u00e91", "1"},
      {Box::Range, "4x3\u00b30.5.", "430.5."},        {Box::Range, "123456789012", "123456789"},
      {Box::Gps, "N 51\u00b0 E~x", "N 51 E~x"},      {Box::Gps, "\u4e2d\u6587ok", "ok"},
      {Box::Gps, std::string(40, 'g'), std::string(32, 'g')},
      {Box::Freq, "12345", "1234"},     {Box::Time, "1a2b3c4", "123"},      {Box::Digits, "0x9", "09"},
  };
  for (const auto& c : cases) EXPECT_EQ(OptEditor::Admit(c.box, c.text), c.kept) << c.text;
  for (Box b : {Box::Password, Box::Range, Box::Freq, Box::Time, Box::Digits}) {
    EXPECT_EQ(OptEditor::KeyPress(b, 'A'), TextRules::kSwallowed);
    EXPECT_EQ(OptEditor::KeyPress(b, '5'), '5');
    EXPECT_EQ(OptEditor::KeyPress(b, 22), TextRules::kSwallowed) << "Ctrl+V";
    EXPECT_EQ(OptEditor::KeyPress(b, 13), TextRules::kNextControl);
  }
  EXPECT_EQ(OptEditor::KeyPress(Box::Range, '.'), '.');
  EXPECT_EQ(OptEditor::KeyPress(Box::Gps, '~'), '~');
  EXPECT_EQ(OptEditor::KeyPress(Box::Gps, 0xE9), TextRules::kSwallowed);
  EXPECT_EQ(OptEditor::KeyPress(Box::Gps, 3), TextRules::kSwallowed) << "Ctrl+C";
}

TEST_F(OptTextTest, OkStoresTheLinesThePasswordAndTheGpsTextAndTheyEncode) {
  Opt().Start_Char.Set("AB");
  TextRules::StoreWithNul(Opt().Password_Char, "42");
  TextRules::StoreWithNul(Codeplug::GpsExampleText(Data), "pos");
  Mod_Extended::ExtendedFlags[5] = 1;
  OptEditor& e = Open();
  EXPECT_EQ(e.TextBox1[0].text, "A");
  EXPECT_EQ(e.TextBox1[1].text, "B");
  EXPECT_EQ(e.TextBox1[2].text, "");
  EXPECT_EQ(e.TextBox2.text, "42");
  EXPECT_EQ(e.TextBox7.text, "pos");
  // Every character the boxes let in, in both lines.
  const std::string chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // Box 0 gets '0', box 1 '7' and box 2 'E', in steps of 7 through the 36 characters, and every
  // fifth box stays empty.
  for (int i = 0; i < OptEditor::kCharBoxes; ++i)
    e.TextBox1[static_cast<std::size_t>(i)].text = i % 5 == 4 ? "" : std::string(1, chars[(7 * i) % chars.size()]);
  e.TextBox2.text = "1234567";
  e.TextBox7.text = OptEditor::Admit(OptEditor::Box::Gps, " !\"#$%&'()*+,-./0123456789:;<=>?@[\\]^_`{|}~xyz");
  EXPECT_EQ(Codeplug::GpsExampleText(Data).raw().substr(0, 4), std::u16string(u"pos\0", 4)) << "GPS text waits for OK";
  e.CommandOK_Click();
  std::u16string line1, line2;
  for (int i = 0; i < 14; ++i) {
    line1.push_back(i % 5 == 4 ? u' ' : static_cast<char16_t>(chars[(7 * i) % chars.size()]));
    line2.push_back((i + 14) % 5 == 4 ? u' ' : static_cast<char16_t>(chars[(7 * (i + 14)) % chars.size()]));
  }
  EXPECT_EQ(Opt().Start_Char.raw(), line1);
  EXPECT_EQ(Opt().Start_Char2.raw(), line2);
  // The explicit length is needed because a string built from the bare literal would end before
  // its zero character.
  EXPECT_EQ(Opt().Password_Char.raw(), std::u16string(u"1234567\0", 8));
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::GpsExampleText(Data)), e.TextBox7.text.substr(0, 32));

  // The stored settings must also encode without an error or a message. The buffer and the last
  // result are cleared first, so nothing from an earlier encoding counts.
  UI::ScriptedUI ui;
  ModComm::ClearCommData();
  LastEncode() = {};
  Encoded(ModComm::SetCommDataByOption());
  EXPECT_TRUE(LastEncode().ok());
  EXPECT_TRUE(ui.Texts().empty());

  // Eight digits leave no zero character; an emptied password keeps only it.
  OptEditor& again = Open();
  EXPECT_EQ(again.TextBox2.text, "1234567");
  again.TextBox2.text = "12345678";
  again.CommandOK_Click();
  EXPECT_EQ(Opt().Password_Char.raw(), u"12345678");
  Open().TextBox2.text = "";
  // ed_ is the editor that Open has just created, the one whose password was emptied.
  ed_->CommandOK_Click();
  // Seven spaces follow the zero character, so none of the old eight digits remains in the field.
  EXPECT_EQ(Opt().Password_Char.raw(), std::u16string(u"\0       ", 8));
}

}  // namespace
}  // namespace opt_test
