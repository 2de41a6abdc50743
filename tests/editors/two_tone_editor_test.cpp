// The 2-tone editor without a window: the settings with the hidden tab, the working copies,
// the tone limits of the boxes and cells, the Enter walk through the encode table, the decode
// table's editors, and what OK and Cancel leave in the live data.
#include "editors/core/two_tone_editor.h"

#include <cstring>
#include <functional>
#include <limits>

#include "model/codeplug_access.h"
#include "model/records/channel.h"
#include "model/records/data_head.h"
#include "signalling_fixture.h"

namespace signalling_test {
namespace {

// The editor works on copies, EditTone2Data and EditTone2Decodes, taken when it loads. Tests
// therefore prepare the live data before Open, look at the copies while editing, and look at the
// live data after OK or Cancel.
class TwoToneEditorTest : public SignallingTest {
 protected:
  Tone2Data& Live() { return Codeplug::DataHead(Data).Tone2SetData; }
  // Rows are counted from 1, like the grid rows, because grid row 0 holds the headings. Row 2 is
  // therefore element 1 of the table, both here and in the working copy.
  tone2inf& Enc(int row) { return Live().Inf[static_cast<std::size_t>(row - 1)]; }
  Tone2_Decode& Dec(int row) { return Codeplug::Tone2_Decodes(Data)[static_cast<std::size_t>(row - 1)]; }
  void UseEnc(int row, double first, double second, const char* name) {
    Enc(row).Valid = 1;
    Enc(row).FirstTone = first;
    Enc(row).SecondTone = second;
    Enc(row).ToneShow.Set(std::string_view(name));
  }
  void UseDec(int row, double first, double second, uint8_t ack, const char* name) {
    Dec(row).Valid = 1;
    Dec(row).FirstTone = first;
    Dec(row).SecondTone = second;
    Dec(row).Decode_ACK = ack;
    Dec(row).ToneShow.Set(std::string_view(name));
  }
  Frm2Tone_Core Open() {
    Frm2Tone_Core e;
    e.Form_Load();
    return e;
  }
  // Types into the encode cell (row, column) as the person does: the cell is entered, the
  // editor gets the text.
  void TypeEnc(Frm2Tone_Core& e, int row, int col, const char* text) {
    e.Grid1_EnterCell(row, col);
    if (col == 3) e.SetText3(text);
    else e.SetText1(text);
  }
  // Text2 boxes 0 and 1 belong to the hidden tab, so the tone columns 1 and 2 use boxes 2 and 3.
  // Column 3 is a list and is not typed into, so this helper leaves it out.
  void TypeDec(Frm2Tone_Core& e, int row, int col, const char* text) {
    e.Grid2_Open(row, col);
    if (col == 1 || col == 2) e.SetText2(col + 1, text);
    else if (col == 4) e.SetText4(text);
  }
  // Compares raw memory, so a field rewritten with a merely equivalent value, or a changed padding
  // byte, counts as a difference.
  static bool SameBytes(const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};

TEST_F(TwoToneEditorTest, NewCodeplugShowsItsDefaultsAndOkKeepsThem) {
  const Tone2Data before = Live();
  Frm2Tone_Core e = Open();
  EXPECT_EQ(e.Text2[0], "321.7");
  EXPECT_EQ(e.Text2[1], "928.1");
  EXPECT_EQ(e.ComboBox1[0].Text(), "0.5");
  EXPECT_EQ(e.ComboBox1[1].Text(), "0.5");
  EXPECT_EQ(e.ComboBox1[2].Text(), "1.0");
  EXPECT_EQ(e.ComboBox1[3].Text(), "0");
  EXPECT_EQ(e.ComboBox1[4].Text(), "10");
  EXPECT_FALSE(e.Check1.ticked);
  EXPECT_FALSE(e.Tab1Visible);
  // Tone lengths run from 0.5 to 10.0 in steps of 0.1 and are stored in tenths, 5 to 100, which
  // makes 96 items.
  EXPECT_EQ(e.ComboBox1[0].items.size(), 96u);
  EXPECT_EQ(e.ComboBox1[0].items.back(), "10.0");
  EXPECT_EQ(e.ComboBox1[3].items.size(), 21u);
  EXPECT_EQ(e.ComboBox1[4].items.size(), 251u);
  e.CommandOK_Click();
  // The boxes show tones with one decimal, so this also proves that the default tones survive the
  // way to text and back.
  EXPECT_EQ(Live(), before);
  EXPECT_TRUE(e.Unloaded);
}

TEST_F(TwoToneEditorTest, OpenAndOkOverOutOfRangeSettings) {
  // The getters return double so that byte settings and tones fit one table. A list setting out of
  // range falls back to a fixed value of its own, such as 5 for Tone1 and 10 for LongTone, while
  // decode tones are clamped to 280 - 3106, with NaN going to the lower end. DecodeType passes
  // through unchanged even at 77.
  const struct Case {
    const char* what;
    std::function<void(Tone2Data&)> set;
    std::function<double(const Tone2Data&)> get;
    double afterOk;
  } cases[] = {
      {"beep 3", [](Tone2Data& t) { t.Beep = 3; }, [](const Tone2Data& t) { return t.Beep; }, 0},
      {"beep 1", [](Tone2Data& t) { t.Beep = 1; }, [](const Tone2Data& t) { return t.Beep; }, 1},
      {"tone1 4", [](Tone2Data& t) { t.Tone1 = 4; }, [](const Tone2Data& t) { return t.Tone1; }, 5},
      {"tone1 100", [](Tone2Data& t) { t.Tone1 = 100; }, [](const Tone2Data& t) { return t.Tone1; }, 100},
      {"tone2 101", [](Tone2Data& t) { t.Tone2 = 101; }, [](const Tone2Data& t) { return t.Tone2; }, 5},
      {"long 0", [](Tone2Data& t) { t.LongTone = 0; }, [](const Tone2Data& t) { return t.LongTone; }, 10},
      {"long 55", [](Tone2Data& t) { t.LongTone = 55; }, [](const Tone2Data& t) { return t.LongTone; }, 55},
      {"gap 21", [](Tone2Data& t) { t.Interval = 21; }, [](const Tone2Data& t) { return t.Interval; }, 10},
      {"gap 20", [](Tone2Data& t) { t.Interval = 20; }, [](const Tone2Data& t) { return t.Interval; }, 20},
      {"reset 251", [](Tone2Data& t) { t.ResetTime = 251; }, [](const Tone2Data& t) { return t.ResetTime; }, 0},
      {"reset 250", [](Tone2Data& t) { t.ResetTime = 250; }, [](const Tone2Data& t) { return t.ResetTime; }, 250},
      {"ack 3", [](Tone2Data& t) { t.Decode_ACK = 3; }, [](const Tone2Data& t) { return t.Decode_ACK; }, 0},
      {"ack 2", [](Tone2Data& t) { t.Decode_ACK = 2; }, [](const Tone2Data& t) { return t.Decode_ACK; }, 2},
      {"decode first 0", [](Tone2Data& t) { t.Decode_FirstTone = 0; }, [](const Tone2Data& t) { return t.Decode_FirstTone; }, 280},
      {"decode first 282", [](Tone2Data& t) { t.Decode_FirstTone = 282; }, [](const Tone2Data& t) { return t.Decode_FirstTone; }, 282},
      {"decode second 9000", [](Tone2Data& t) { t.Decode_SecondTone = 9000; }, [](const Tone2Data& t) { return t.Decode_SecondTone; }, 3106},
      {"decode second -5", [](Tone2Data& t) { t.Decode_SecondTone = -5; }, [](const Tone2Data& t) { return t.Decode_SecondTone; }, 280},
      {"decode second NaN", [](Tone2Data& t) { t.Decode_SecondTone = std::numeric_limits<double>::quiet_NaN(); },
       [](const Tone2Data& t) { return t.Decode_SecondTone; }, 280},
      {"decode first huge", [](Tone2Data& t) { t.Decode_FirstTone = 1e300; }, [](const Tone2Data& t) { return t.Decode_FirstTone; }, 3106},
      {"decode type", [](Tone2Data& t) { t.DecodeType = 77; }, [](const Tone2Data& t) { return t.DecodeType; }, 77},
  };
  for (const Case& c : cases) {
    // Starts from new data in each round, so one bad setting cannot influence the next case.
    ModInitData::InitAllData();
    c.set(Live());
    Frm2Tone_Core e = Open();
    // No box is entered or left, so what is tested is the loading and the limits at OK alone. That
    // is why 282 survives, although leaving its box would raise it to 288.
    e.CommandOK_Click();
    EXPECT_EQ(c.get(Live()), c.afterOk) << c.what;
  }
}

TEST_F(TwoToneEditorTest, HiddenTabIsLoadedAndStored) {
  Live().Decode_ACK = 1;
  Frm2Tone_Core e = Open();
  EXPECT_EQ(e.ComboBox2[0].Text(), "O60058");
  // The index of the response list is the stored value: Decode_ACK 1 selected item 1 on loading,
  // and item 2 is stored as 2.
  e.ComboBox2[0].index = 2;
  e.SetText2(0, "1500");
  e.Text2_LostFocus(0);
  // Two lower limits apply to the same box: leaving it raises a low tone to 288, while OK with the
  // text still in the box raises it to 280.
  e.SetText2(1, "12");
  e.Text2_LostFocus(1);
  EXPECT_EQ(e.Text2[1], "288") << "left below the limit";
  e.SetText2(1, "100");  // typed again and OK without leaving the box: the OK limit
  e.CommandOK_Click();
  EXPECT_EQ(Live().Decode_ACK, 2);
  EXPECT_EQ(Live().Decode_FirstTone, 1500);
  EXPECT_EQ(Live().Decode_SecondTone, 280);
}

// The two ways differ for more than low tones. 284 becomes 288 on leaving but is kept at OK. An
// empty box becomes 288 on leaving but 2000 at OK. Text that is no number goes back to the earlier
// 928.1 on leaving, but gives 2000 at OK.
TEST_F(TwoToneEditorTest, DecodeToneBoxesWhenLeftAndAtOk) {
  const struct {
    const char* typed;
    const char* left;     // the box after leaving it
    double atOk;          // stored when OK comes with the typed text still in the box
  } cases[] = {
      {"321.7", "321.7", 321.7}, {"5000", "3106", 3106}, {"100", "288", 280}, {"", "288", 2000},
      {"284", "288", 284},       {"1.2.3", "928.1", 2000}, {".", "928.1", 2000}, {"3106", "3106", 3106},
  };
  for (const auto& c : cases) {
    ModInitData::InitAllData();
    Frm2Tone_Core e = Open();
    // Entering the box comes first, since leaving it with text such as "1.2.3" brings back the
    // value it had before the edit.
    e.Text2_GotFocus(1);
    e.SetText2(1, c.typed);
    e.Text2_LostFocus(1);
    EXPECT_EQ(e.Text2[1], c.left) << c.typed;
    // Leaving the box has replaced the text, so it is typed again for OK to meet it uncorrected.
    e.SetText2(1, c.typed);
    e.CommandOK_Click();
    EXPECT_EQ(Live().Decode_SecondTone, c.atOk) << c.typed;
  }
}

// The grid shows one decimal and leaves a second tone blank when it is as small as 0.5. Row 4
// keeps a tone and a name in its record, but with Valid 0 the grid shows just the row number.
TEST_F(TwoToneEditorTest, TablesShowTheEntries) {
  UseEnc(1, 321.74, 0.5, "Fire");
  UseEnc(3, 3106, 928.1, "Ambulnce");
  Enc(4).Valid = 0;
  Enc(4).FirstTone = 500;
  Enc(4).ToneShow.Set(std::string_view("Gone"));
  UseDec(1, 400, 0, 2, "Base station 1");
  UseDec(2, 500, 600, 9, "");
  Frm2Tone_Core e = Open();
  EXPECT_EQ(e.Grid1[0][1], "O60054");
  EXPECT_EQ(e.Grid1[24][0], "24");
  EXPECT_EQ((std::array<std::string, 4>{"1", "321.7", "", "Fire"}), e.Grid1[1]);
  EXPECT_EQ((std::array<std::string, 4>{"3", "3106.0", "928.1", "Ambulnce"}), e.Grid1[3]);
  EXPECT_EQ((std::array<std::string, 4>{"4", "", "", ""}), e.Grid1[4]);
  EXPECT_EQ((std::array<std::string, 5>{"1", "400.0", "", "O60059", "Base station 1"}), e.Grid2[1]);
  // Response 9 has no label of its own and is shown with the label of response 0.
  EXPECT_EQ((std::array<std::string, 5>{"2", "500.0", "600.0", "O60057", ""}), e.Grid2[2]);
  EXPECT_EQ(e.Grid2[0][3], "O60050");
}

TEST_F(TwoToneEditorTest, EncodeTonesAreClampedWhenTheCellIsLeft) {
  // First and second tones are held to 288 - 3106. In the second tone column a typed 0 counts as a
  // low tone and becomes 288, whereas an empty cell means no second tone and stores 0.
  const struct {
    int col;
    const char* typed;
    double stored;
    const char* shown;
  } cases[] = {
      {1, "5000", 3106, "3106.0"}, {1, "100", 288, "288.0"},   {1, "321.74", 321.74, "321.7"},
      {2, "0", 288, "288.0"},      {2, "5000", 3106, "3106.0"}, {2, "", 0, ""},
      {1, "1.2.3", 600, "600.0"},  {2, "..", 700, "700.0"},     // no number: the cell keeps its value
  };
  for (const auto& c : cases) {
    ModInitData::InitAllData();
    UseEnc(2, 600, 700, "N");
    Frm2Tone_Core e = Open();
    TypeEnc(e, 2, c.col, c.typed);
    e.Grid1_EnterCell(5, 1);  // leaving the cell commits it
    // Read from the working copy, because the live table does not change before OK. It holds
    // 321.74 in full while the grid shows 321.7.
    const tone2inf& w = e.EditTone2Data.Inf[1];
    EXPECT_EQ(c.col == 1 ? w.FirstTone : w.SecondTone, c.stored) << c.col << " " << c.typed;
    EXPECT_EQ(e.Grid1[2][static_cast<std::size_t>(c.col)], c.shown) << c.col << " " << c.typed;
    EXPECT_EQ(w.Valid, 1) << c.typed;
    EXPECT_EQ(Name(w.ToneShow), "N") << c.typed;
  }
  // Entered and left again, the cell stores what it shows.
  ModInitData::InitAllData();
  Frm2Tone_Core e = Open();
  TypeEnc(e, 1, 1, "321.74");
  e.Grid1_EnterCell(2, 1);
  // Entering the cell again loads its box from the rounded display, so leaving it without typing
  // turns 321.74 into 321.7.
  e.Grid1_EnterCell(1, 1);
  e.Grid1_EnterCell(2, 1);
  EXPECT_DOUBLE_EQ(e.EditTone2Data.Inf[0].FirstTone, 321.7);
}

// The first tone decides whether an entry exists, so removing it has to blank the other fields
// too. Otherwise a new first tone in the same row would bring back the old second tone and name.
TEST_F(TwoToneEditorTest, ClearingAFirstToneTakesTheWholeEntryOut) {
  UseEnc(2, 600, 700, "Name");
  UseDec(3, 600, 700, 2, "Decode");
  Frm2Tone_Core e = Open();
  TypeEnc(e, 2, 1, "");
  e.Grid1_EnterCell(4, 1);
  const tone2inf& w = e.EditTone2Data.Inf[1];
  EXPECT_EQ(w.Valid, 0);
  EXPECT_EQ(w.SecondTone, 0) << "the old second tone does not come back with a new first tone";
  EXPECT_EQ(Name(w.ToneShow), "");
  EXPECT_EQ((std::array<std::string, 4>{"2", "", "", ""}), e.Grid1[2]);
  // The row is used again with a first tone alone; the 700 and "Name" it had before must stay
  // gone.
  TypeEnc(e, 2, 1, "900");
  e.Grid1_EnterCell(4, 1);
  EXPECT_EQ((std::array<std::string, 4>{"2", "900.0", "", ""}), e.Grid1[2]);

  TypeDec(e, 3, 1, "");
  // The decode table has no cell-entered commit as the encode table has; giving the grid the focus
  // back is what commits its open editor.
  e.Grid2_Activate();
  const Tone2_Decode& d = e.EditTone2Decodes[2];
  EXPECT_EQ(d.Valid, 0);
  EXPECT_EQ(d.SecondTone, 0);
  EXPECT_EQ(d.Decode_ACK, 0);
  EXPECT_EQ(Name(d.ToneShow), "");
  EXPECT_EQ((std::array<std::string, 5>{"3", "", "", "", ""}), e.Grid2[3]);
}

// Grid1Row and Grid1Col are the cell the grid stands on, EncEditRow and EncEditCol the cell whose
// editor is open. Enter goes right while the row has a first tone, and down the first column when
// it has none.
TEST_F(TwoToneEditorTest, EnterWalksThroughTheEncodeTable) {
  Frm2Tone_Core e = Open();
  // Without a first tone, Enter walks down the first column and wraps to the first row.
  e.Grid1_EnterCell(23, 1);
  e.Text1_Enter();
  EXPECT_EQ(std::pair(e.Grid1Row, e.Grid1Col), std::pair(24, 1));
  e.Text1_Enter();
  EXPECT_EQ(std::pair(e.Grid1Row, e.Grid1Col), std::pair(1, 1));
  // A typed first tone: Enter commits it and goes right, then to the name, then down.
  e.SetText1("500");
  e.Text1_Enter();
  EXPECT_EQ(std::pair(e.EncEditRow, e.EncEditCol), std::pair(1, 2));
  EXPECT_TRUE(e.Frame_Text1);
  EXPECT_EQ(e.Grid1[1][1], "500.0");
  e.SetText1("600");
  e.Text1_Enter();
  EXPECT_EQ(std::pair(e.EncEditRow, e.EncEditCol), std::pair(1, 3));
  // One editor is visible at a time: opening the name box hides the tone box, and FocusRequest
  // tells the window where to put the cursor.
  EXPECT_TRUE(e.Frame_Text3);
  EXPECT_FALSE(e.Frame_Text1);
  EXPECT_EQ(e.FocusRequest, Frm2Tone_Core::Focus::Text3);
  e.SetText3("Alpha");
  e.Text3_Enter();
  EXPECT_EQ(std::pair(e.EncEditRow, e.EncEditCol), std::pair(2, 1));
  EXPECT_EQ((std::array<std::string, 4>{"1", "500.0", "600.0", "Alpha"}), e.Grid1[1]);
  // From the name of the last row to the first row.
  UseEnc(24, 700, 0, "");
  Frm2Tone_Core f = Open();
  // Row 24 needs the first tone set above, since otherwise asking for its name would open column 1
  // instead. The new editor is needed too, as e loaded its copies before that entry existed.
  f.Grid1_EnterCell(24, 3);
  f.SetText3("Last");
  f.Text3_Enter();
  EXPECT_EQ(std::pair(f.Grid1Row, f.Grid1Col), std::pair(1, 1));
  EXPECT_EQ(f.Grid1[24][3], "Last");
}

// Without a first tone there is no entry that a name or second tone could belong to, so both
// tables send the person to column 1 of the same row.
TEST_F(TwoToneEditorTest, CellsOfARowWithoutFirstToneOpenTheFirstTone) {
  Frm2Tone_Core e = Open();
  e.Grid1_EnterCell(6, 3);
  EXPECT_EQ(std::pair(e.EncEditRow, e.EncEditCol), std::pair(6, 1));
  EXPECT_TRUE(e.Frame_Text1);
  EXPECT_FALSE(e.Frame_Text3);
  e.Grid2_Open(4, 4);
  EXPECT_EQ(std::pair(e.DecEditRow, e.DecEditCol), std::pair(4, 1));
  EXPECT_TRUE(e.Frame_Text2[2]);
  EXPECT_FALSE(e.Frame_Text4);
  // Before the load is over the encode table's cell events do nothing.
  Frm2Tone_Core g;
  g.Grid1_EnterCell(3, 1);
  EXPECT_EQ(g.EncEditRow, 0);
}

TEST_F(TwoToneEditorTest, DecodeEditorsCommitWhenTheTableIsActivated) {
  Frm2Tone_Core e = Open();
  TypeDec(e, 2, 1, "5000");
  // Enter closes the editor and asks for the grid to get the focus. The entry is already committed
  // and clamped at this point, with response 0 and no second tone.
  e.DecodeEditor_Enter();
  EXPECT_EQ(e.FocusRequest, Frm2Tone_Core::Focus::Grid2);
  EXPECT_FALSE(e.Frame_Text2[2]);
  EXPECT_EQ((std::array<std::string, 5>{"2", "3106.0", "", "O60057", ""}), e.Grid2[2]);
  // These cases build on each other: "1.." is no number and keeps the 3106 left by the "9000"
  // before it. Values below 1 are stored as typed but shown blank, and from 1 on the lower limit
  // of 288 applies. Unlike in the encode table, a typed 0 means no second tone.
  const struct {
    const char* typed;
    double stored;
    const char* shown;
  } seconds[] = {{"0", 0, ""}, {"", 0, ""}, {"0.5", 0.5, ""}, {"1", 288, "288.0"}, {"9000", 3106, "3106.0"}, {"1..", 3106, "3106.0"}};
  for (const auto& s : seconds) {
    TypeDec(e, 2, 2, s.typed);
    e.Grid2_Activate();
    EXPECT_EQ(e.EditTone2Decodes[1].SecondTone, s.stored) << s.typed;
    EXPECT_EQ(e.Grid2[2][2], s.shown) << s.typed;
  }
  e.Grid2_Open(2, 3);
  EXPECT_TRUE(e.Frame_Combo2);
  EXPECT_EQ(e.ComboBox2[1].index, 0);
  // Sets the list directly without any commit, so the response reaches the working copy through
  // the opening of the next cell.
  e.ComboBox2[1].index = 2;
  e.Grid2_Open(2, 4);  // a double click elsewhere commits the response first
  EXPECT_EQ(e.EditTone2Decodes[1].Decode_ACK, 2);
  EXPECT_EQ(e.Grid2[2][3], "O60059");
  e.SetText4("Station");
  e.Grid2_Activate();
  EXPECT_EQ(Name(e.EditTone2Decodes[1].ToneShow), "Station");
  // A first tone that is not a number keeps the entry.
  TypeDec(e, 2, 1, "3.1.0");
  e.Grid2_Activate();
  EXPECT_EQ(e.EditTone2Decodes[1].FirstTone, 3106);
  EXPECT_EQ(e.EditTone2Decodes[1].Valid, 1);
  // Committed once: a second activation changes nothing.
  e.SetText2(2, "");
  e.Grid2_Activate();
  EXPECT_EQ(e.EditTone2Decodes[1].Valid, 1);
}

TEST_F(TwoToneEditorTest, OkCommitsOpenEditorsAndChecksReferences) {
  UseEnc(1, 500, 0, "A");
  UseEnc(2, 600, 0, "B");
  UseDec(1, 500, 0, 0, "D1");
  UseDec(2, 600, 0, 0, "D2");
  Codeplug::CHs(Data)[3].Valid = 1;
  // The two references count differently. RPGRCODE_2T counts from 0, so 1 is encode row 2;
  // R2ToneDecGroup counts from 1, so 2 is decode row 2. Both rows are removed below, and the
  // references end at 0 and 1, which is row 1 in either count.
  Codeplug::CHs(Data)[3].RPGRCODE_2T = 1;
  Codeplug::CHs(Data)[3].R2ToneDecGroup = 2;
  Codeplug::DataHead(Data).QuickCallList[2] = {2, 2};

  Frm2Tone_Core e = Open();
  TypeEnc(e, 2, 1, "");
  // Entering row 3 also commits the clearing of row 2, so one encode editor is left open when OK
  // comes.
  TypeEnc(e, 3, 1, "800");  // still open at OK
  TypeDec(e, 2, 1, "");
  // Commits the removal of decode row 2 before the next cell is opened for row 5.
  e.DecodeEditor_Enter();
  TypeDec(e, 5, 1, "900");  // still open at OK
  e.CommandOK_Click();
  EXPECT_EQ(Enc(2).Valid, 0);
  EXPECT_EQ(Enc(3).Valid, 1);
  EXPECT_EQ(Enc(3).FirstTone, 800);
  EXPECT_EQ(Dec(5).Valid, 1);
  EXPECT_EQ(Dec(5).FirstTone, 900);
  EXPECT_EQ(Codeplug::CHs(Data)[3].RPGRCODE_2T, 0) << "moved to the first entry in use";
  EXPECT_EQ(Codeplug::CHs(Data)[3].R2ToneDecGroup, 1);
  EXPECT_EQ(Codeplug::DataHead(Data).QuickCallList[2].Call_ID, 0);
  // One redraw of kind 0 for the whole OK, however many entries and references it changed.
  EXPECT_EQ(redrawn, std::vector<int>{0});
}

TEST_F(TwoToneEditorTest, CancelLeavesTheLiveTablesByteIdentical) {
  UseEnc(1, 500, 0, "A");
  UseDec(1, 500, 0, 0, "D1");
  // Beep 7 and Tone1 200 are out of range and RPGRCODE_2T 5 names an unused entry. OK would put
  // these right, so finding them unchanged shows that Cancel runs neither the limits nor the
  // reference check.
  Live().Beep = 7;
  Live().Tone1 = 200;
  Codeplug::CHs(Data)[3].Valid = 1;
  Codeplug::CHs(Data)[3].RPGRCODE_2T = 5;
  const Tone2Data before = Live();
  // The auto without a reference makes a copy of the whole decode table; a reference would compare
  // the table with itself.
  const auto decodes = Codeplug::Tone2_Decodes(Data);
  Frm2Tone_Core e = Open();
  TypeEnc(e, 1, 1, "");
  TypeEnc(e, 4, 1, "1000");
  // Enter commits the new tone into the working copy, so Cancel has both committed and still open
  // edits to throw away.
  e.Text1_Enter();
  TypeDec(e, 1, 4, "zzz");
  e.Check1.ticked = true;
  e.CommandCANCEL_Click();
  EXPECT_TRUE(SameBytes(Live(), before));
  EXPECT_TRUE(SameBytes(Codeplug::Tone2_Decodes(Data), decodes));
  EXPECT_EQ(Codeplug::CHs(Data)[3].RPGRCODE_2T, 5);
  EXPECT_TRUE(redrawn.empty());
}

TEST_F(TwoToneEditorTest, WithoutTheOptionKeysLabelsAreEmptyAndDataStillFlow) {
  UseGermanWithoutOption();
  UseDec(1, 500, 0, 2, "D1");
  Live().Decode_ACK = 2;
  Frm2Tone_Core e = Open();
  EXPECT_EQ(e.Caption, "");
  EXPECT_EQ(e.TabCaption[0], "");
  EXPECT_EQ(e.Label1[4], "");
  EXPECT_EQ(e.Grid1[0][1], "");
  // The list keeps three items even when their texts are empty, so stored response 2 still has an
  // item to select and comes back unchanged at OK. The missing keys are not taken from the English
  // file.
  EXPECT_EQ(e.ComboBox2[0].items, (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(e.ComboBox2[0].index, 2);
  TypeEnc(e, 1, 1, "700");
  e.CommandOK_Click();
  EXPECT_EQ(Live().Decode_ACK, 2);
  EXPECT_EQ(Dec(1).Decode_ACK, 2);
  EXPECT_EQ(Enc(1).FirstTone, 700);
}

TEST_F(TwoToneEditorTest, KeyFiltersAndBoxLengths) {
  // A filter returns the code to let a character through, 0 to swallow it and -1 for Enter.
  // Backspace passes, the control codes 3, 22 and 24 are swallowed, and so is 200, which lies
  // outside ASCII. Names also refuse the tilde and the backslash.
  const struct {
    int32_t code;
    int32_t tone;
    int32_t name;
  } keys[] = {
      {'5', '5', '5'}, {'.', '.', '.'}, {'a', 0, 'a'}, {'~', 0, 0},   {'\\', 0, 0},  {' ', 0, ' '},
      {3, 0, 0},       {22, 0, 0},      {24, 0, 0},    {13, -1, -1},  {8, 8, 8},     {200, 0, 0},
  };
  for (const auto& k : keys) {
    EXPECT_EQ(Frm2Tone_Core::ToneKeyPress(k.code), k.tone) << k.code;
    EXPECT_EQ(Frm2Tone_Core::NameKeyPress(k.code), k.name) << k.code;
  }
  Frm2Tone_Core e = Open();
  // Characters are filtered before the length is cut: without the a the text is 123.45678, and its
  // first 6 characters remain. Names are cut to 7 in the same way, so "Name long" becomes "Name
  // lo".
  EXPECT_EQ(e.SetText1("12a3.45678"), "123.45");
  EXPECT_EQ(e.SetText3("Na~me\\ \xC3\xA9long"), "Name lo");
  EXPECT_EQ(e.SetText4("12345678"), "1234567");
  // The literal is split because a hex escape takes in all hex digits that follow; in one piece
  // the 300 would become part of the last escape.
  EXPECT_EQ(e.SetText2(0, "\xE4\xB8\xAD" "300"), "300");
}

TEST_F(TwoToneEditorTest, TonesFromAFileThatAreNoTones) {
  UseEnc(1, -50, -1, "N");
  UseEnc(2, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), "M");
  UseEnc(3, 1e300, 0, "H");
  // Loading does not clamp, so the grid can show a value outside the limits such as -50.0. A
  // second tone of -1 or infinity is shown as none.
  Frm2Tone_Core e = Open();
  EXPECT_EQ(e.Grid1[1][1], "-50.0");
  EXPECT_EQ(e.Grid1[1][2], "");
  EXPECT_EQ(e.Grid1[2][1], "0") << "a first tone that is no number shows as 0";
  EXPECT_EQ(e.Grid1[2][2], "") << "an endless second tone is none";
  // Entered and left, such a tone is brought into the limits.
  e.Grid1_EnterCell(1, 1);
  // Leaving row 1 commits the text the grid showed for it, so -50.0 is raised to 288.
  e.Grid1_EnterCell(2, 1);
  EXPECT_EQ(e.EditTone2Data.Inf[0].FirstTone, 288);
  // The same round trip at the upper end: 1e300 is brought down to 3106 when row 4 is entered.
  e.Grid1_EnterCell(3, 1);
  e.Grid1_EnterCell(4, 1);
  EXPECT_EQ(e.EditTone2Data.Inf[2].FirstTone, 3106);
}

}  // namespace
}  // namespace signalling_test
