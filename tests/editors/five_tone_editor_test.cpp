// The 5-tone editor without a window: every settings control from the working copy to the
// list and back, the code tables with their special kinds and the self-ID rewrite, the tone
// panel of every standard, the info codes with the kill, stun and wake check, the grid
// edited in place and the decoder standard that rewrites the tone lengths.
#include <functional>

#include "file/change_test.h"
#include "five_tone_fixture.h"
#include "model/init_data.h"
#include "model/prefile.h"
#include "editors/core/five_tone_standards.h"

namespace signalling_test {
namespace {

// Drives the 5-tone editor through its event handlers and compares three places: the live record
// (Live), the working copy (Work) and the control texts. A typical test fills the live record,
// opens the editor, which copies that record and builds the lists and the grid, then clicks, types
// or leaves boxes. Edits gather in the controls and the working copy until CommandOK_Click stores
// them and returns true; a refused OK or a Cancel leaves the live record as it was. The working
// copy is one static object, so data must be set before Open, and a second Open starts again from
// the live record.
class FiveToneEditorTest : public FiveToneTest {
 protected:
  Frm5Tone_Core Open() {
    Frm5Tone_Core e;
    e.Form_Load();
    return e;
  }
};

// Each case runs the full circle: raw value in the record, text in the list, OK, raw value in the
// record again. Comparing what is stored with what was set shows which odd values are corrected by
// merely opening and confirming, and which survive.
TEST_F(FiveToneEditorTest, EverySettingFromListToRecord) {
  struct Case {
    const char* what;
    int combo;
    std::function<void(Tone5Data&)> set;
    std::function<int(const Tone5Data&)> get;
    // Compared only when nothing is picked. An empty text there is a real expectation: the stored
    // value matches no item of the list.
    std::string shown;
    int pick;      // an item chosen after loading, -1 none
    int stored;
  };
  // The settings are fields of two widths, and a pointer to member carries the field's type. One
  // wrapper per width turns both into the same int getter, so a single table can hold them.
  auto u8 = [](uint8_t Tone5Data::*m) { return std::function<int(const Tone5Data&)>([m](const Tone5Data& d) { return int(d.*m); }); };
  auto i16 = [](int16_t Tone5Data::*m) { return std::function<int(const Tone5Data&)>([m](const Tone5Data& d) { return int(d.*m); }); };
  // Lists differ in where they start: pretime item 254 stores 255 because its first item is 1,
  // while stop time item 255 stores 255 because its first is 0. Several times are shown times ten,
  // so 25 reads "250". Times out of range fall back, such as tone length 20 to 70 or reset 251 to
  // 0, and so do stop codes 0, 10 and 14, which show the off item "1755" and store 0. A standard
  // of 15 or a response of 3 is kept instead, with no item chosen.
  const Case cases[] = {
      {"pretime 1", 4, [](Tone5Data& d) { d.EncodeDelay = 1; }, u8(&Tone5Data::EncodeDelay), "10", -1, 1},
      {"pretime 0", 4, [](Tone5Data& d) { d.EncodeDelay = 0; }, u8(&Tone5Data::EncodeDelay), "10", -1, 1},
      {"pretime 2550 chosen", 4, [](Tone5Data&) {}, u8(&Tone5Data::EncodeDelay), "", 254, 255},
      {"after encode 25", 6, [](Tone5Data& d) { d.EndTM = 25; }, u8(&Tone5Data::EndTM), "250", -1, 25},
      {"first delay 255", 8, [](Tone5Data& d) { d.FirstDelay = 255; }, i16(&Tone5Data::FirstDelay), "2550", -1, 255},
      {"stop time 0", 9, [](Tone5Data& d) { d.StopTime = 0; }, i16(&Tone5Data::StopTime), "0", -1, 0},
      {"stop time 2550 chosen", 9, [](Tone5Data&) {}, i16(&Tone5Data::StopTime), "", 255, 255},
      {"tone length 20", 3, [](Tone5Data& d) { d.UncodeToneLong = 20; }, u8(&Tone5Data::UncodeToneLong), "70", -1, 70},
      {"tone length 100", 3, [](Tone5Data& d) { d.UncodeToneLong = 100; }, u8(&Tone5Data::UncodeToneLong), "100", -1, 100},
      {"pause 3", 7, [](Tone5Data& d) { d.LockOutTM = 3; }, u8(&Tone5Data::LockOutTM), "1755", -1, 0},
      {"pause 80", 7, [](Tone5Data& d) { d.LockOutTM = 80; }, u8(&Tone5Data::LockOutTM), "1755", -1, 0},
      {"pause 75", 7, [](Tone5Data& d) { d.LockOutTM = 75; }, u8(&Tone5Data::LockOutTM), "75", -1, 75},
      {"stop code 13", 10, [](Tone5Data& d) { d.StopTimeCode = 13; }, i16(&Tone5Data::StopTimeCode), "D", -1, 13},
      {"stop code 0", 10, [](Tone5Data& d) { d.StopTimeCode = 0; }, i16(&Tone5Data::StopTimeCode), "1755", -1, 0},
      {"stop code 14", 10, [](Tone5Data& d) { d.StopTimeCode = 14; }, i16(&Tone5Data::StopTimeCode), "1755", -1, 0},
      {"stop code 10", 10, [](Tone5Data& d) { d.StopTimeCode = 10; }, i16(&Tone5Data::StopTimeCode), "1755", -1, 0},
      {"stop code F chosen", 10, [](Tone5Data&) {}, i16(&Tone5Data::StopTimeCode), "", 4, 15},
      {"reset 250", 5, [](Tone5Data& d) { d.UncodeResetTime = 250; }, u8(&Tone5Data::UncodeResetTime), "250", -1, 250},
      {"reset 251", 5, [](Tone5Data& d) { d.UncodeResetTime = 251; }, u8(&Tone5Data::UncodeResetTime), "0", -1, 0},
      {"decode time 200", 11, [](Tone5Data& d) { d.DecodeTime = 200; }, i16(&Tone5Data::DecodeTime), "2000", -1, 200},
      {"decode time 201", 11, [](Tone5Data& d) { d.DecodeTime = 201; }, i16(&Tone5Data::DecodeTime), "0", -1, 0},
      {"after stop 250", 12, [](Tone5Data& d) { d.FirstDelayAfterStop = 250; }, i16(&Tone5Data::FirstDelayAfterStop), "2500", -1, 250},
      {"after stop -1", 12, [](Tone5Data& d) { d.FirstDelayAfterStop = -1; }, i16(&Tone5Data::FirstDelayAfterStop), "0", -1, 0},
      {"standard 14", 1, [](Tone5Data& d) { d.UncodeToneSet = 14; }, u8(&Tone5Data::UncodeToneSet), "EIA", -1, 14},
      {"standard 15 kept", 1, [](Tone5Data& d) { d.UncodeToneSet = 15; }, u8(&Tone5Data::UncodeToneSet), "", -1, 15},
      {"standard 200 kept", 1, [](Tone5Data& d) { d.UncodeToneSet = 200; }, u8(&Tone5Data::UncodeToneSet), "", -1, 200},
      {"standard 15, PCCIR chosen", 1, [](Tone5Data& d) { d.UncodeToneSet = 15; }, u8(&Tone5Data::UncodeToneSet), "", 8, 8},
      {"response 2", 2, [](Tone5Data& d) { d.UncodeAck = 2; }, u8(&Tone5Data::UncodeAck), "O60059", -1, 2},
      {"response 3 kept", 2, [](Tone5Data& d) { d.UncodeAck = 3; }, u8(&Tone5Data::UncodeAck), "", -1, 3},
  };
  for (const Case& c : cases) {
    // Starting from fresh data keeps one case's stored value out of the next. The case's setter
    // has to come after this reset and before Open, which takes the copy.
    ModInitData::InitAllData();
    c.set(Live());
    Frm5Tone_Core e = Open();
    const auto& list = e.ComboBox1[static_cast<std::size_t>(c.combo)];
    if (c.pick < 0) EXPECT_EQ(list.Text(), c.shown) << c.what;
    else e.ComboBox1_Click(c.combo, c.pick);
    // The record changes at OK, so reading it back means something only after OK has succeeded;
    // the assertion stops the test otherwise.
    ASSERT_TRUE(e.CommandOK_Click()) << c.what;
    EXPECT_EQ(c.get(Live()), c.stored) << c.what;
  }
  // The stop code switches the stop time.
  ModInitData::InitAllData();
  // Code 13 on loading already enables the stop time list. Item 0, no stop code, then disables it
  // and item 1 enables it again, so the rule holds both on loading and on a click.
  Live().StopTimeCode = 13;
  Frm5Tone_Core e = Open();
  EXPECT_TRUE(e.ComboBox1[9].enabled);
  e.ComboBox1_Click(10, 0);
  EXPECT_FALSE(e.ComboBox1[9].enabled);
  e.ComboBox1_Click(10, 1);
  EXPECT_TRUE(e.ComboBox1[9].enabled);
}

TEST_F(FiveToneEditorTest, ChecksSwitchesAndSelfId) {
  // Bits 0 and 2 belong to boxes 0 and 2. Bit 7 has no box among the seven, and the byte is
  // rebuilt from the boxes at OK.
  Live().UncodeOptionBits = 5 | 0x80;
  // A value other than 0 or 1 still counts as ticked, and storing the tick turns this 3 into 1.
  Live().Beep = 3;
  Live().UncodeOptionFlag = 0;
  Live().UncodeTones2.Set(std::string_view("99"));
  Frm5Tone_Core e = Open();
  EXPECT_EQ(e.Text2, "99");
  for (int k = 0; k < 7; ++k) EXPECT_EQ(e.CheckBox1[static_cast<std::size_t>(k)].ticked, k == 0 || k == 2) << k;
  EXPECT_TRUE(e.Check1.ticked);
  EXPECT_FALSE(e.Check2.ticked);
  // Box 6 stands for bit 6, value 64, so the stored byte becomes 1 + 4 + 64 = 69.
  e.CheckBox1[6].ticked = true;
  e.Check2.ticked = true;
  // The letter is filtered out, leaving "1234". The field is stored filled up with blanks to seven
  // characters, so the separate count of 4 is what tells where the ID ends.
  e.SetText2("12a34");
  ASSERT_TRUE(e.CommandOK_Click());
  EXPECT_EQ(Live().UncodeOptionBits, 5 | 64) << "bit 7 dropped";
  EXPECT_EQ(Live().Beep, 1);
  EXPECT_EQ(Live().UncodeOptionFlag, 1);
  EXPECT_EQ(Utf::ToU8(Live().UncodeTones2.raw()), "1234   ");
  EXPECT_EQ(Live().UncodeToneCount, 4);
  e = Open();
  // An empty self ID is accepted by OK and stored with count 0.
  e.SetText2("");
  ASSERT_TRUE(e.CommandOK_Click());
  EXPECT_EQ(Live().UncodeToneCount, 0);
}

// Column 1 names the kind of a code and column 2 shows its content in readable form. The kind is
// worked out from the tones and the self ID, so the same tones can read differently before and
// after OK.
TEST_F(FiveToneEditorTest, EncodeRowsShownByKindAndStoredWithTheSelfId) {
  // Shown at the first opening, stored by OK, shown at the next opening.
  const struct Case {
    const char* what;
    const char* self;
    const char* tones;
    // The stored count may disagree with the text. "1E2" with count 5 is shown filled up as
    // "1E2EE", with count 2 as "1E", and with count 45 as nothing; OK keeps the whole text in each
    // case and sets the count to 3.
    int count, valid;
    const char* col1;
    const char* col2;
    // In a data code, E1 is followed by the ID, an E and pairs of hex digits: E1 E2345 E 4142
    // reads as 12345 and "AB", since 41 and 42 are the character codes of A and B. The placeholder
    // SelfID becomes the digits of the self ID at OK. A tone equal to the one before it is written
    // as E, so 11223 is stored as 1E2E3.
    const char* stored;
    int storedCount;
    const char* col1After;
    const char* col2After;
  } cases[] = {
      {"plain extended", "67890", "1E2", 5, 1, "", "1E2EE", "1E2", 3, "", "1E2"},
      {"plain cut", "67890", "1E2", 2, 1, "", "1E", "1E2", 3, "", "1E2"},
      {"one character", "67890", "7", 1, 1, "", "7", "7", 1, "", "7"},
      {"data code", "67890", "E1E2345E4142", 12, 1, "O60073", "12345        O60084AB", "E1E2345E4142", 12, "O60073",
       "12345        O60084AB"},
      {"data code, no hex pair", "67890", "E1E2345EZZ41", 12, 1, "O60073", "12345        O60084ZZA", "E1E2345EZZ41", 12,
       "O60073", "12345        O60084ZZA"},
      {"PTT ID placeholder", "1234", "E6SelfID", 8, 1, "ANI", "E6Sel", "E61234", 6, "PTTID", ""},
      {"PTT ID", "1234", "E61234", 6, 1, "PTTID", "", "E61234", 6, "PTTID", ""},
      {"E2 rewritten", "4321", "E2999", 5, 1, "", "E2999", "E24321", 6, "", "E24321"},
      {"ANI with separator", "67890", "12345ASelfID", 12, 1, "ANI", "12345", "12345A67890", 11, "ANI", "12345A"},
      {"ANI without separator", "67890", "12345SelfID", 11, 1, "ANI", "12345", "1234567890", 10, "ANI", "12345"},
      {"ANI of another self ID", "67890", "12345A12345", 11, 1, "", "12345A12345", "12345A12345", 11, "", "12345A12345"},
      {"compressed on store", "67890", "11223", 5, 1, "", "11223", "1E2E3", 5, "", "1E2E3"},
      {"count beyond the field", "67890", "123", 45, 1, "", "", "123", 3, "", "123"},
      {"not in use", "67890", "123", 3, 0, "", "", "123", 3, "", ""},
  };
  for (const Case& c : cases) {
    ModInitData::InitAllData();
    Live().UncodeTones2.Set(std::string_view(c.self));
    // Info counts from 0 and the grid's entries from row 1, so Info[4] is read back from Grid[5]
    // below.
    SetCode(Live().Info[4], c.tones, c.count, c.valid);
    Frm5Tone_Core e = Open();
    EXPECT_EQ(e.Grid[5][1], c.col1) << c.what;
    EXPECT_EQ(e.Grid[5][2], c.col2) << c.what;
    ASSERT_TRUE(e.CommandOK_Click()) << c.what;
    EXPECT_EQ(Name(Live().Info[4].Tones), c.stored) << c.what;
    EXPECT_EQ(Live().Info[4].ToneCount, c.storedCount) << c.what;
    EXPECT_EQ(Live().Info[4].Valid, c.valid) << c.what;
    // Opening again checks that the rewritten code is recognised as well: "E6SelfID" is first
    // shown as ANI, but the "E61234" stored for it comes back as PTTID.
    e = Open();
    EXPECT_EQ(e.Grid[5][1], c.col1After) << c.what;
    EXPECT_EQ(e.Grid[5][2], c.col2After) << c.what;
  }
}

// Tone lengths below the range become 70. Standard 15 matches no item yet is kept through OK,
// whereas 16 is replaced by 0, shown as ZVEI1. The encode entries and the start and end codes are
// set up side by side because both groups hold such values.
TEST_F(FiveToneEditorTest, EncodeAndPttCodeCorrections) {
  SetCode(Live().Info[0], "12", 2);
  Live().Info[0].ToneLong = 20;
  Live().Info[0].ToneSet = 15;
  Live().Info[0].ToneShow.Set(std::string_view("NAME"));
  SetCode(Live().Info[1], "34", 2);
  Live().Info[1].ToneSet = 16;
  Live().Info[1].ToneLong = 40;
  SetCode(Live().Tone5InfoStart, "12333", 5);
  Live().Tone5InfoStart.ToneLong = 20;
  Live().Tone5InfoStart.ToneSet = 6;
  Live().Tone5InfoEnd.ToneSet = 15;
  Frm5Tone_Core e = Open();
  EXPECT_EQ(e.Grid[1][3], "") << "standard 15 names no item";
  EXPECT_EQ(e.Grid[1][4], "70");
  EXPECT_EQ(e.Grid[1][5], "NAME");
  EXPECT_EQ(e.Grid[2][3], "ZVEI1");
  EXPECT_EQ(e.Grid[2][4], "40");
  EXPECT_EQ(e.Grid[3][3], "ZVEI1");
  EXPECT_EQ(e.Grid[3][4], "70");
  EXPECT_EQ(e.Text4[0], "12333");
  EXPECT_EQ(e.ComboBox4[0].Text(), "CCIR1");
  EXPECT_EQ(e.ComboBox5[0].Text(), "70");
  EXPECT_EQ(e.ComboBox4[1].index, -1);
  // Leaving the box writes repeats as E: of the three 3s in 12333 the second becomes E, and the
  // third stays 3 because the tone before it is now E, giving 123E3.
  e.Text4_LostFocus(0);
  EXPECT_EQ(e.Text4[0], "123E3");
  // A box may be left many times, so the rewrite must not alter a code that already has its E
  // signs.
  e.Text4_LostFocus(0);
  EXPECT_EQ(e.Text4[0], "123E3");
  ASSERT_TRUE(e.CommandOK_Click());
  EXPECT_EQ(Live().Info[0].ToneSet, 15);
  EXPECT_EQ(Live().Info[0].ToneLong, 70);
  EXPECT_EQ(Live().Info[1].ToneSet, 0);
  EXPECT_EQ(Name(Live().Tone5InfoStart.Tones), "123E3");
  EXPECT_EQ(Live().Tone5InfoStart.ToneCount, 5);
  EXPECT_EQ(Live().Tone5InfoStart.ToneLong, 70);
  EXPECT_EQ(Live().Tone5InfoEnd.ToneSet, 15);
}

// A filter returns the character to take, which may differ from the key, as 'a' gives 'A' in the
// code boxes. A result of 0 drops the key. Enter gives -1 in these boxes, except in Text7, which
// passes it on unchanged together with 3 and 22, the control codes of copy and paste.
TEST_F(FiveToneEditorTest, KeyFiltersOfTheBoxes) {
  const struct {
    int32_t code, selfId, codeBox, name, name7;  // Text2; Text4, Text5, Text3; Text6; Text7
  } keys[] = {
      {'5', '5', '5', '5', '5'}, {'a', 0, 'A', 'a', 'a'}, {'g', 0, 0, 'g', 'g'},   {'~', 0, 0, 0, '~'},
      {'\\', 0, 0, 0, '\\'}, {22, 0, 0, 0, 22},        {3, 0, 0, 0, 3},         {13, -1, -1, -1, 13},
      {8, 8, 8, 8, 8},           {200, 0, 0, 0, 0},        {-3, 0, 0, 0, 0},
  };
  for (const auto& k : keys) {
    EXPECT_EQ(Frm5Tone_Core::Text2_KeyPress(k.code), k.selfId) << k.code;
    EXPECT_EQ(Frm5Tone_Core::CodeKeyPress(k.code), k.codeBox) << k.code;
    EXPECT_EQ(Frm5Tone_Core::Text6_KeyPress(k.code), k.name) << k.code;
    EXPECT_EQ(Frm5Tone_Core::Text7_KeyPress(k.code), k.name7) << k.code;
  }
  // Pasted or dropped text passes the same rules; typing stops at the limit, a longer code
  // set by the program stays.
  Frm5Tone_Core e = Open();
  // The accented letter is two bytes in UTF-8 and both go, while ~ is allowed here. The limit of
  // seven is applied to what is left, so it ends at f.
  EXPECT_EQ(e.SetText7("ab\xC3\xA9~cdefgh"), "ab~cdef");
  // The last 3 stands in a literal of its own because a hex escape takes in as many hex digits as
  // follow; joined, it would become part of \x93. The wide digit before it is dropped although it
  // looks like a 3.
  EXPECT_EQ(e.SetText4(0, "1f-2\xEF\xBC\x93" "3"), "1F23");
  // Assigning the field skips the filter, as the program does when it loads a long code. From
  // there a 31st character is refused, but shortening to 29 is accepted.
  e.Text4[1] = std::string(30, '1');
  EXPECT_EQ(e.SetText4(1, std::string(31, '1')), std::string(30, '1'));
  EXPECT_EQ(e.SetText4(1, std::string(29, '1')), std::string(29, '1'));
  EXPECT_EQ(e.SetText2("12345678"), "1234567");
}

// Cuts a piece out, counting from 1, and replaces each E by the tone before it. Starting at 3 in
// E1E2345E41, the piece is E2345 and its first E takes the 1 standing just outside, giving 12345.
// An E with nothing before it stays, and a text shorter than the length asked for is not filled
// up.
TEST_F(FiveToneEditorTest, Mid5ToneNoE) {
  EXPECT_EQ(Frm5Tone_Core::Mid5ToneNoE("1E2E3", 1, 5), "11223");
  EXPECT_EQ(Frm5Tone_Core::Mid5ToneNoE("12", 1, 5), "12");
  EXPECT_EQ(Frm5Tone_Core::Mid5ToneNoE("E1E2345E41", 3, 5), "12345");
  EXPECT_EQ(Frm5Tone_Core::Mid5ToneNoE("E12", 1, 2), "E1");
  EXPECT_EQ(Frm5Tone_Core::Mid5ToneNoE("", 1, 5), "");
}

TEST_F(FiveToneEditorTest, TonePanelOfEveryStandard) {
  // The tables as published: name, the sixteen frequency texts ("-" none), the tone length.
  const struct {
    const char* name;
    const char* hz;
    const char* ms;
  } tables[] = {
      {"ZVEI1", "2400 1060 1160 1270 1400 1530 1670 1830 2000 2200 2800 810 970 885 2600 680", "70"},
      {"ZVEI2", "2400 1060 1160 1270 1400 1530 1670 1830 2000 2200 885 810 740 680 970 2600", "70"},
      {"ZVEI3", "2200 970 1060 1160 1270 1400 1530 1670 1830 2000 885 - - - 2400 -", "70"},
      {"PZVEI", "2400 1060 1160 1270 1400 1530 1670 1830 2000 2200 970 810 2800 885 2600 680", "70"},
      {"DZVEI", "2200 970 1060 1160 1270 1400 1530 1670 1830 2000 825/885 740 2600 885 2400 680", "70"},
      {"PDZVEI", "2200 970 1060 1160 1270 1400 1530 1670 1830 2000 825 886 2600 856 2400 -", "70"},
      {"CCIR1", "1981 1124 1197 1275 1358 1446 1540 1640 1747 1860 2400 930 2247 991 2110 1055", "100"},
      {"CCIR2", "1981 1124 1197 1275 1358 1446 1540 1640 1747 1860 2400 930 2247 991 2110 1055", "70"},
      {"PCCIR", "1981 1124 1197 1275 1358 1446 1540 1640 1747 1860 1050 930 2400 991 2110 -", "100"},
      {"EEA", "1981 1124 1197 1275 1358 1446 1540 1640 1747 1860 1055 930 2400 991 2110 2247", "40"},
      {"EURO SIGNAL", "979.8 903.1 832.5 767.4 707.4 652.0 601.0 554.0 510.7 470.8 - - - - 1062.9 -", "100"},
      {"NATEL", "1633 631 697 770 852 941 1040 1209 1336 1477 1995 571 2205 2437 1805 2694", "70"},
      {"MODAT", "637.5 787.5 937.5 1087.5 1237.5 1387.5 1537.5 1687.5 1837.5 1987.5 - - - - 487.5 -", "40"},
      {"CCITT", "400.0 697.0 770.0 852.0 941.0 1209.0 1335.0 1477.0 1663.0 1800.0 1900.0 2000.0 2100.0 2200.0 2300.0 0.0", "70"},
      {"EIA", "600.0 741.0 882.0 1023.0 1164.0 1305.0 1446.0 1587.0 1728.0 1869.0 2151.0 2433.0 2010.0 2292.0 459.0 1091.0", "33"},
      {"zvei1", "2400 1060 1160 1270 1400 1530 1670 1830 2000 2200 2800 810 970 885 2600 680", "70"},
  };
  // Builds the whole panel text for one row: name, heading, a line for each of the sixteen digits,
  // the tone length and two closing lines. Comparing complete texts also catches wrong line ends
  // and blanks.
  auto expected = [](const std::string& name, const std::string& hz, const std::string& ms) {
    std::string t = name + "\r\nO60085(Hz)\r\n";
    std::size_t at = 0;
    for (const char* d : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F"}) {
      const std::size_t end = hz.find(' ', at);
      std::string f = hz.substr(at, end == std::string::npos ? std::string::npos : end - at);
      // After the last text the position stops at the end of the string, where substr still gives
      // an empty result; one step further it would throw.
      at = end == std::string::npos ? hz.size() : end + 1;
      // For a digit without a frequency the line stays in the panel, with the digit and the blank
      // after it.
      t += std::string(d) + " " + (f == "-" ? "" : f) + "\r\n";
    }
    return t + "O60086(ms) " + ms + "\r\nO60087 A\r\nO60088 E\r\n";
  };
  // The custom frequencies are whole tenths of a hertz, so 24000 reads "2400.0". Below 10 no
  // leading zero is written: 0 gives ".0" and 5 gives ".5".
  Live().CurTone5DefineTS = {24000, 10600, 11600, 12700, 14000, 15300, 16700, 18300, 20000, 22000, 0, 2885, 31060, 8850, 26000, 5};
  Frm5Tone_Core e = Open();
  for (const auto& s : tables) {
    // Names are told apart by case: "ZVEI1" is the built-in table, "zvei1" the custom standard
    // from the record. The frequencies in that last row of the table are therefore not used.
    const bool custom = std::string(s.name) == "zvei1";
    e.ShowToneStandardTable(s.name);
    if (custom)
      EXPECT_EQ(e.Text1, expected(s.name, "2400.0 1060.0 1160.0 1270.0 1400.0 1530.0 1670.0 1830.0 2000.0 2200.0 .0 288.5 3106.0 885.0 2600.0 .5", "70"));
    else
      EXPECT_EQ(e.Text1, expected(s.name, s.hz, s.ms)) << s.name;
  }
  // Without the label keys the fixed parts remain.
  WriteFiveToneLanguage(false);
  // The same editor is asked again after the language file changed, so the labels must be read
  // when the panel is built and not kept from loading. An empty name still gives a full panel,
  // with 70 as its length.
  e.ShowToneStandardTable("");
  EXPECT_EQ(e.Text1.substr(0, 8), "\r\n(Hz)\r\n");
  EXPECT_NE(e.Text1.find("\r\n(ms) 70\r\n A\r\n E\r\n"), std::string::npos);
}

TEST_F(FiveToneEditorTest, DecoderStandardRewritesEveryToneLength) {
  SetCode(Live().Info[9], "12", 2);
  // A length of its own for one entry shows that the end code's standard leaves the grid alone,
  // and that the decoder's standard overwrites even lengths set by hand.
  Live().Info[9].ToneLong = 55;
  Frm5Tone_Core e = Open();
  e.ComboBox4_Click(1, 9);  // EEA for the end code only
  EXPECT_EQ(e.ComboBox5[1].Text(), "40");
  EXPECT_EQ(e.ComboBox5[0].Text(), "70");
  EXPECT_EQ(e.Grid[10][4], "55");
  // This one click has to reach the decoder's length, both PTT codes and all hundred entries. The
  // loop over the grid checks the display, the loop after OK the stored entries.
  e.ComboBox1_Click(1, 14);  // EIA
  EXPECT_EQ(e.ComboBox1[3].Text(), "33");
  EXPECT_EQ(e.Text1.substr(0, 5), "EIA\r\n");
  for (int r = 1; r <= 100; ++r) EXPECT_EQ(e.Grid[static_cast<std::size_t>(r)][4], "33") << r;
  ASSERT_TRUE(e.CommandOK_Click());
  EXPECT_EQ(Live().UncodeToneLong, 33);
  EXPECT_EQ(Live().Tone5InfoStart.ToneLong, 33);
  EXPECT_EQ(Live().Tone5InfoEnd.ToneLong, 33);
  for (const Tone5Info& i : Live().Info) EXPECT_EQ(i.ToneLong, 33);
}

// In these cases function 3 is kill, 4 is stun and 5 is wake. A kill code needs a wake code and
// must differ from the other info codes, and a stun code must differ from the self ID. Empty codes
// take part in the comparison: an empty kill code equals the unused ones and gives O60301, and an
// empty stun code equals an empty self ID.
TEST_F(FiveToneEditorTest, KillStunWakeCheck) {
  const struct Case {
    const char* what;
    const char* self;
    std::function<void()> set;
    std::vector<std::string> messages;
  } cases[] = {
      {"kill without wake", "1234", [] { SetInfo(1, 3, "123"); }, {"O60300"}},
      {"kill and wake", "1234", [] { SetInfo(1, 3, "123"); SetInfo(2, 5, "456"); }, {}},
      {"stun equal to the self ID", "1234", [] { SetInfo(4, 4, "1234"); }, {"O60350"}},
      {"kill and another function alike", "1234", [] { SetInfo(1, 3, "123"); SetInfo(9, 1, "123"); },
       {"O60300", "O60301"}},
      {"empty kill against unused codes", "1234", [] { SetInfo(1, 3, "", 0); SetInfo(2, 5, "9"); }, {"O60301"}},
      {"empty stun, empty self ID", "", [] { SetInfo(3, 4, "", 0); SetInfo(2, 5, "9"); }, {"O60350"}},
  };
  for (const Case& c : cases) {
    ModInitData::InitAllData();
    Live().UncodeTones2.Set(std::string_view(c.self));
    // Runs after the reset, which would wipe it, and before the copy of the record taken for the
    // comparison.
    c.set();
    const Tone5Data before = Live();
    ui.Clear();
    // Redraw requests pile up from case to case, so the list is emptied here; otherwise a refused
    // OK would seem to have redrawn.
    redrawn.clear();
    Frm5Tone_Core e = Open();
    const bool ok = e.CommandOK_Click();
    EXPECT_EQ(ok, c.messages.empty()) << c.what;
    EXPECT_EQ(ui.Texts(), c.messages) << c.what;
    EXPECT_EQ(e.Unloaded, ok) << c.what;
    if (!ok) {
      EXPECT_TRUE(Live() == before) << c.what;
    }
    EXPECT_EQ(redrawn.empty(), !ok) << c.what;
  }
}

// ComboBox7[0] holds the function and ComboBox7[1] the response. Choosing a function refills the
// response list, may force a response and may lock or empty the name, but merely loading a code
// must not apply these forced values.
TEST_F(FiveToneEditorTest, InfoCodesAndTheResponseRule) {
  // function -> response items, chosen response (from 1), response enabled, name enabled
  const struct {
    int f, items, response;
    bool responseOn, nameOn;
  } rules[] = {{0, 3, 1, true, false}, {1, 2, 0, true, true}, {2, 3, 0, false, true}, {3, 3, 2, false, true},
               {4, 3, 2, false, true}, {5, 3, 2, false, true}, {6, 3, 0, false, false}};
  for (const auto& r : rules) {
    Frm5Tone_Core e = Open();
    // Function 1 leaves both response and name open, so each rule starts from the same state and
    // its own effect can be seen.
    e.ComboBox7_Click(1, 1);
    e.Text7.text = "N";
    e.ComboBox7_Click(0, r.f);
    EXPECT_EQ(static_cast<int>(e.ComboBox7[1].items.size()), r.items) << r.f;
    EXPECT_EQ(e.ComboBox7[1].index, r.response) << r.f;
    EXPECT_EQ(e.ComboBox7[1].enabled, r.responseOn) << r.f;
    EXPECT_EQ(e.Text7.enabled, r.nameOn) << r.f;
    EXPECT_EQ(e.Text7.text, r.nameOn ? "N" : "") << r.f;
  }
  // Stored values the rule or the lists disagree with are shown and kept.
  SetInfo(1, 3, "5", 1);
  // Choosing function 3 by hand would force response 2. The stored 0 must still be shown and come
  // back from OK as 0.
  Live().InfoCode[0].UncodeAck = 0;
  // Function 9 lies beyond the seven items and response 7 beyond its list. Both boxes then have no
  // choice, index -1, which OK must not take for a value to store.
  SetInfo(2, 9, "77", 2);
  Live().InfoCode[1].UncodeAck = 7;
  SetInfo(3, 2, "ABC", 2);
  SetInfo(4, 5, "9", 1);
  Frm5Tone_Core e = Open();
  EXPECT_EQ(e.ComboBox7[1].index, 0);
  EXPECT_FALSE(e.ComboBox7[1].enabled);
  e.ComboBox6_Click(1);
  EXPECT_EQ(e.ComboBox7[0].index, -1);
  EXPECT_EQ(e.ComboBox7[1].index, -1);
  EXPECT_EQ(e.Text5.text, "77");
  e.ComboBox6_Click(2);
  EXPECT_EQ(e.Text5.text, "AB") << "the stored count";
  // Choosing another code stores the one shown.
  e.SetText5("12ag3");
  e.SetText7("Wake up");
  e.ComboBox7_Click(0, 2);
  // Items count from 0 and codes from 1, so item 6 selects code 7. The frame's title is the text
  // "3005" with that 7 behind it.
  e.ComboBox6_Click(6);
  EXPECT_EQ(e.CurInfoCodeID, 7);
  EXPECT_EQ(e.Frame3, "30057");
  const Tone5Infomation2& three = Work().InfoCode[2];
  // The typed "12ag3" lost its g and had its a raised. The tones field is blank-filled, hence the
  // count of 4 beside it.
  EXPECT_EQ(Utf::ToU8(three.Tones.raw()), "12A3         ");
  EXPECT_EQ(three.ToneCount, 4);
  EXPECT_EQ(three.CodeType, 2);
  EXPECT_EQ(Name(three.ToneShow), "Wake up");
  ASSERT_TRUE(e.CommandOK_Click());
  EXPECT_EQ(Live().InfoCode[0].CodeType, 3);
  EXPECT_EQ(Live().InfoCode[0].UncodeAck, 0);
  EXPECT_EQ(Live().InfoCode[1].CodeType, 9);
  EXPECT_EQ(Live().InfoCode[1].UncodeAck, 7);
}

// A double click opens the editor that fits the column: text for the code and the name, lists for
// standard and tone length. The steps build on each other, because the editor remembers which cell
// was edited last.
TEST_F(FiveToneEditorTest, GridEditedInPlace) {
  SetCode(Live().Info[2], "E61234", 6);
  Live().UncodeTones2.Set(std::string_view("1234"));
  SetCode(Live().Info[3], "12", 2);
  Live().Info[3].ToneLong = 55;
  Frm5Tone_Core e = Open();
  e.Grid_DblClick(1, 2);
  EXPECT_TRUE(e.Frame_Text3);
  EXPECT_EQ(e.FocusRequest, Frm5Tone_Core::Focus::Text3);
  e.SetText3("11223");
  // Losing the focus is what commits: the code is shortened, counted, marked in use, written to
  // the working copy and shown, and the row is marked as changed.
  e.Text3_LostFocus();
  EXPECT_FALSE(e.Frame_Text3);
  EXPECT_EQ(Name(Work().Info[0].Tones), "1E2E3");
  EXPECT_EQ(Work().Info[0].ToneCount, 5);
  EXPECT_EQ(Work().Info[0].Valid, 1);
  EXPECT_EQ(e.Grid[1][2], "1E2E3");
  EXPECT_TRUE(e.ChangedRows.test(1));
  e.Grid_DblClick(1, 2);
  EXPECT_FALSE(e.Frame_Text3) << "the cell edited last opens nothing";
  e.Grid_DblClick(1, 5);
  EXPECT_TRUE(e.Frame_Text6);
  e.SetText6("Ab~\\cd ");
  EXPECT_EQ(e.Text6, "Abcd ");
  // Enter after the last column moves the grid's cursor to the start of the next row but does not
  // commit. The scroll that follows still writes the name to row 1, so the open editor must not
  // rely on the cursor for its cell.
  e.Text6_Enter();
  EXPECT_EQ(e.GridRow, 2);
  EXPECT_EQ(e.GridCol, 1);
  e.Grid_Scroll();  // commits and closes
  EXPECT_FALSE(e.Frame_Text6);
  EXPECT_EQ(e.Grid[1][5], "Abcd");
  EXPECT_EQ(Name(Work().Info[0].ToneShow), "Abcd");
  // Standard and tone length of an entry without a code: only for PTTID.
  e.Grid_DblClick(5, 3);
  EXPECT_FALSE(e.Frame_Combo2);
  e.Grid_DblClick(3, 5);
  EXPECT_TRUE(e.Frame_Text6) << "PTTID row";
  // The standard editor sets the row's tone length; an empty tone length becomes 70.
  e.Grid_DblClick(4, 3);
  EXPECT_TRUE(e.Frame_Combo2);
  EXPECT_EQ(e.Grid[4][4], "70") << "the list chose the row's standard: its default length";
  e.ComboBox2_Click(6);
  EXPECT_EQ(e.Grid[4][4], "100");
  // Emptied by hand to reach the fallback: on commit a row without a length gets 70, not the 100
  // that belongs to CCIR1.
  e.Grid[4][4].clear();
  e.ComboBox2_Enter();
  EXPECT_EQ(e.GridCol, 4);
  e.ComboBox2_LostFocus();
  EXPECT_EQ(e.Grid[4][3], "CCIR1");
  EXPECT_EQ(e.Grid[4][4], "70");
  EXPECT_EQ(Work().Info[3].ToneSet, 6);
  EXPECT_EQ(Work().Info[3].ToneLong, 70);
  e.Grid_DblClick(4, 4);
  EXPECT_TRUE(e.Frame_Combo3);
  // The list of lengths begins at 30, so the item is the length less 30.
  e.ComboBox3_Click(60 - 30);
  // From the last row, Enter goes round to row 1 and to the code column.
  e.GridRow = 100;
  e.ComboBox3_Enter();
  EXPECT_EQ(e.GridRow, 1);
  EXPECT_EQ(e.GridCol, 2);
  // The special-call question: Cancel changes nothing, OK clears the code but not Valid.
  ui.answers = {UI::Answer::Cancel};
  e.Grid_DblClick(3, 2);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Reset Special Call of this channel,OK or Not?"});
  EXPECT_EQ(e.Grid[3][1], "PTTID");
  EXPECT_FALSE(e.Frame_Text3);
  ui.answers = {UI::Answer::OK};
  e.Grid_DblClick(3, 2);
  EXPECT_EQ(e.Grid[3][1], "");
  EXPECT_EQ(Work().Info[2].ToneCount, 0);
  EXPECT_EQ(Work().Info[2].Valid, 1);
  EXPECT_TRUE(e.Frame_Text3);
  EXPECT_EQ(e.Text3, "");
  e.Text3_Enter();
  EXPECT_EQ(e.GridRow, 4) << "empty code: next row";
  // Emptying a code takes the entry out of use; OK commits the open editor.
  e.Text3_LostFocus();
  e.Grid_DblClick(1, 2);
  EXPECT_EQ(e.Text3, "1E2E3");
  // The editor is left open on purpose: without committing it first, OK would store the old 1E2E3.
  e.SetText3("");
  ASSERT_TRUE(e.CommandOK_Click());
  EXPECT_EQ(Live().Info[0].Valid, 0);
  EXPECT_EQ(Live().Info[0].ToneCount, 0);
}

TEST_F(FiveToneEditorTest, LeavingTheSelfIdRewritesTheSelfIdCodes) {
  Live().UncodeTones2.Set(std::string_view("12345"));
  SetCode(Live().Info[0], "12345ASelfID", 12);
  SetCode(Live().Info[1], "E612345", 7);
  // Shown as ANI because it ends in the current self ID, but it holds plain digits and not the
  // placeholder, so a new self ID does not rewrite it.
  SetCode(Live().Info[2], "12345A12345", 11);
  Frm5Tone_Core e = Open();
  EXPECT_EQ(e.Grid[3][1], "ANI");
  // Moves away from the first info code, so that the return to it at the end can be seen.
  e.ComboBox6_Click(4);
  e.SetText2("67890");
  // Setting the text alone rewrites nothing; leaving the box does. For the second entry E6 and
  // 67890 make E667890, and the repeated 6 turns into E.
  e.Text2_LostFocus();
  EXPECT_EQ(Name(Work().Info[0].Tones), "12345A67890");
  EXPECT_EQ(Name(Work().Info[1].Tones), "E6E7890") << "the 6 repeated";
  EXPECT_EQ(Name(Work().Info[2].Tones), "12345A12345");
  EXPECT_EQ(e.Grid[3][1], "") << "the old self ID is no longer recognised";
  EXPECT_EQ(e.Grid[1][1], "ANI");
  EXPECT_EQ(e.Grid[1][2], "12345A");
  EXPECT_EQ(e.Grid[2][1], "PTTID");
  EXPECT_EQ(e.CurInfoCodeID, 1) << "showing selects the first info code";
}

TEST_F(FiveToneEditorTest, CancelLeavesTheDataAndAMissingLanguageKeyGivesEmptyTexts) {
  WriteFiveToneLanguage(false);
  SetCode(Live().Info[0], "11", 2);
  const Tone5Data before = Live();
  Frm5Tone_Core e = Open();
  EXPECT_EQ(e.Caption, "");
  EXPECT_EQ(e.Label5[4], "");
  // The list keeps its seven items even when their texts are empty, since an item's position is
  // the value stored.
  EXPECT_EQ(e.ComboBox7[0].items, std::vector<std::string>(7, ""));
  EXPECT_EQ(e.ComboBox1[7].items[0], "1755") << "read with the fallback";
  EXPECT_EQ(Work().Info[0].ToneCount, 2);
  e.ComboBox1_Click(1, 14);
  e.SetText2("777");
  // By now the working copy differs from the record, so the comparison after Cancel has something
  // to prove.
  e.Text2_LostFocus();
  e.CommandCANCEL_Click();
  EXPECT_TRUE(e.Unloaded);
  EXPECT_TRUE(Live() == before);
  ModPreFile::GetCurAllData();
  e = Open();
  e.SetText2("777");
  e.Text2_LostFocus();
  e.CommandCANCEL_Click();
  EXPECT_FALSE(ModPreFile::IsDataChanged());
  EXPECT_TRUE(redrawn.empty());
}

}  // namespace
}  // namespace signalling_test
