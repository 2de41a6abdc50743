// The composers without a window: the special code of each kind into each target with the
// checks of OK in their order, the custom standard's display, leaving rule and store, and
// the DTMF ANI composer's padding and composition.
#include "five_tone_fixture.h"
#include "model/init_data.h"
#include "editors/core/dtmf_special.h"
#include "editors/core/five_tone_special.h"

namespace signalling_test {
namespace {

// Composes special codes in one dialog and puts them into the 5-tone editor. A test sets the self
// ID and the target, loads the dialog, picks kind, ID, data and separator, and confirms. OK writes
// either to the working copy's entry for the grid's row or to one of the editor's two PTT code
// boxes. The dialog works on the fixture's own editor, so results are read from there and from the
// shared working copy. The custom standard and the DTMF composer are tested on their own forms.
class FiveToneSpecialTest : public FiveToneTest {
 protected:
  // The base class writes the language file and must come first, because loading the editor reads
  // its texts from there.
  void SetUp() override {
    FiveToneTest::SetUp();
    ed.Form_Load();
  }
  // The composer over the editor, for a target, with the self ID shown in the editor.
  FrmSpecial_Core Composer(int target, const char* self) {
    // Self ID and target must be in place before Form_Load, which takes the proposed ID, its
    // greatest length and the visible boxes from them.
    ed.Text2 = self;
    Mod5Tone::CurSpecialTarget = static_cast<int16_t>(target);
    FrmSpecial_Core c(ed);
    c.Form_Load();
    return c;
  }
  Frm5Tone_Core ed;
};

TEST_F(FiveToneSpecialTest, EachKindIntoEachTarget) {
  const struct Case {
    const char* what;
    // Target 0 is the entry of the grid's row, 1 the start code and 2 the end code. Kind 0 is a
    // data code, 1 an ANI and 2 a PTT ID. An entry gets the placeholder, as in E6SelfID, while the
    // boxes get the digits themselves, as in E612345.
    int target, kind;
    const char* self;
    const char* id;
    const char* data;
    // The stored separator is not a fixed distance from the item: item 1 stores 10 and 2 stores
    // 11, but 3 stores 13 and 5 stores 14.
    int separator;      // item of the separator list
    // target 0: the entry and the grid; targets 1 and 2: the box
    const char* tones;
    int count;
    const char* col1;
    const char* col2;
    const char* box;
    int interChar;
  } cases[] = {
      {"data into an entry", 0, 0, "12345", "12345", "AB", 0, "E1E2345E4142", 12, "O60073", "12345 O60084AB", "", 0},
      {"ANI into an entry", 0, 1, "67890", "11223", "", 0, "1E2E3SelfID", 11, "ANI", "11223", "", 0},
      {"ANI with separator into an entry", 0, 1, "67890", "12345", "", 1, "12345ASelfID", 12, "ANI", "12345A", "", 10},
      {"PTT ID into an entry", 0, 2, "12345", "", "", 0, "E6SelfID", 8, "PTTID", "", "", 0},
      {"data into the start code", 1, 0, "12345", "12345", "A", 0, "", 0, "", "", "E1E2345E41", 0},
      {"ANI into the start code", 1, 1, "67890", "12345", "", 2, "", 0, "", "", "12345B67890", 11},
      {"ANI, separator E", 2, 1, "67890", "12345", "", 5, "", 0, "", "", "12345E67890", 14},
      {"PTT ID into the end code", 2, 2, "12345", "", "", 0, "", 0, "", "", "E612345", 0},
      {"PTT ID without self ID", 2, 2, "", "", "", 0, "", 0, "", "", "E6", 0},
  };
  for (const Case& c : cases) {
    ModInitData::InitAllData();
    // Assigning a new editor to the same object clears the boxes and marks of the case before;
    // loading it then renews the working copy.
    ed = Frm5Tone_Core();
    ed.Form_Load();
    // The composer takes its row from the grid's cursor on loading, so this has to precede it. Row
    // 7 is Info[6].
    ed.GridRow = 7;
    FrmSpecial_Core s = Composer(c.target, c.self);
    EXPECT_EQ(s.Combo1[0].Text(), "7") << "the grid's row: " << c.what;
    EXPECT_EQ(s.Combo1[0].visible, c.target == 0) << c.what;
    s.Combo1_1_Click(c.kind);
    EXPECT_EQ(s.Frame2Visible, c.kind == 0) << c.what;
    EXPECT_EQ(s.Frame4Visible, c.kind == 1) << c.what;
    // Data codes and ANI have separate ID boxes. Writing to the box directly goes past the typing
    // filter, so OK meets the ID exactly as given.
    s.Text1[c.kind == 0 ? 0 : 1] = c.id;
    s.SetText2(c.data);
    s.Combo3_Click(c.separator);
    const std::array<std::string, 2> boxesBefore = ed.Text4;
    ASSERT_TRUE(s.CommandOK_Click()) << c.what;
    EXPECT_TRUE(s.Unloaded) << c.what;
    EXPECT_EQ(Work().ANI_InterChar, c.interChar) << c.what;
    const Tone5Info& e = Work().Info[6];
    if (c.target == 0) {
      EXPECT_EQ(Name(e.Tones), c.tones) << c.what;
      EXPECT_EQ(e.ToneCount, c.count) << c.what;
      EXPECT_EQ(e.Valid, 1) << c.what;
      EXPECT_EQ(ed.Grid[7][1], c.col1) << c.what;
      EXPECT_EQ(ed.Grid[7][2], c.col2) << c.what;
      EXPECT_TRUE(ed.ChangedRows.test(7)) << c.what;
      EXPECT_EQ(ed.Text4, boxesBefore) << c.what;
    } else {
      EXPECT_EQ(e.Valid, 0) << c.what;
      EXPECT_EQ(ed.Text4[static_cast<std::size_t>(c.target - 1)], c.box) << c.what;
      // 2 - target is the index of the other box: 1 for the start code and 0 for the end code. It
      // must stay as it was.
      EXPECT_EQ(ed.Text4[static_cast<std::size_t>(2 - c.target)], boxesBefore[static_cast<std::size_t>(2 - c.target)]) << c.what;
    }
  }
}

// The ID's length is compared with the self ID's first, then the self ID itself is checked, and
// the finished code's length last. The two long cases come to 2 for E1, 7 for the ID, 1 for the E
// and 32 for sixteen characters of data, 42 in all.
TEST_F(FiveToneSpecialTest, OkChecksInOrder) {
  const struct Case {
    const char* what;
    int target, kind;
    const char* self;
    const char* id;
    const char* data;
    int separator;
    std::vector<std::string> messages;
    int interChar;  // what stays written
  } cases[] = {
      {"ID longer than the self ID", 0, 0, "1234", "12345", "", 3, {"side id length<>self id length"}, 13},
      {"ANI ID shorter than the self ID", 1, 1, "67890", "1234", "", 3, {"side id length<>self id length"}, 13},
      {"three-digit self ID", 0, 1, "123", "123", "", 5, {"M900C"}, 14},
      {"empty self ID, empty ID", 0, 0, "", "", "", 0, {"M900C"}, 0},
      {"42 characters of data code", 0, 0, "1234567", "1234567", "ABCDEFGHIJKLMNOP", 1, {"O60320"}, 10},
      {"42 characters into the start code", 1, 0, "1234567", "1234567", "ABCDEFGHIJKLMNOP", 0, {"O60320"}, 0},
  };
  for (const Case& c : cases) {
    ModInitData::InitAllData();
    ed = Frm5Tone_Core();
    ed.Form_Load();
    ui.Clear();
    const Tone5Data before = Work();
    const auto boxes = ed.Text4;
    FrmSpecial_Core s = Composer(c.target, c.self);
    s.Combo1_1_Click(c.kind);
    s.Text1[c.kind == 0 ? 0 : 1] = c.id;
    s.SetText2(c.data);
    s.Combo3_Click(c.separator);
    EXPECT_FALSE(s.CommandOK_Click()) << c.what;
    EXPECT_FALSE(s.Unloaded) << c.what;
    EXPECT_EQ(ui.Texts(), c.messages) << c.what;
    EXPECT_EQ(Work().ANI_InterChar, c.interChar) << c.what;
    // The separator is written before the checks and remains after a refusal. It is set back in
    // this copy, so that everything else can be compared at once.
    Tone5Data rest = Work();
    rest.ANI_InterChar = before.ANI_InterChar;
    EXPECT_TRUE(rest == before) << c.what;
    EXPECT_EQ(ed.Text4, boxes) << c.what;
  }
}

TEST_F(FiveToneSpecialTest, BoxesSeparatorAndCancel) {
  Work().ANI_InterChar = 13;
  FrmSpecial_Core s = Composer(0, "12345");
  EXPECT_EQ(s.Text1[0], "12345");
  EXPECT_EQ(s.IdMaxLength, 5);
  EXPECT_EQ(s.Combo3.Text(), "D");
  s.Combo1_1_Click(1);
  // A choice in the list is not stored until OK, so changing the kind brings back the stored 13,
  // shown as D.
  s.Combo3_Click(1);
  s.Combo1_1_Click(0);
  EXPECT_EQ(s.Combo3.Text(), "D") << "a kind change restores the stored separator";
  EXPECT_EQ(s.SetText1(0, "1a2b.3"), "1A23") << "digits and A only";
  EXPECT_EQ(s.SetText1(0, "1A2345678"), "1A234") << "typing stops at the self ID's length";
  // Blank and hyphen are dropped before the text is cut, so sixteen usable characters remain and
  // the list ends at O.
  EXPECT_EQ(s.SetText2("ab-1 cdefghijklmnopq"), "AB1CDEFGHIJKLMNO");
  EXPECT_EQ(FrmSpecial_Core::IdKeyPress('a'), 'A');
  EXPECT_EQ(FrmSpecial_Core::IdKeyPress('b'), 0);
  EXPECT_EQ(FrmSpecial_Core::IdKeyPress(22), 0);
  EXPECT_EQ(FrmSpecial_Core::DataKeyPress('z'), 'Z');
  EXPECT_EQ(FrmSpecial_Core::DataKeyPress(-95), 0);
  ui.Clear();
  s.Text1[1] = "12";
  s.Text1_LostFocus(1);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"M900C"});
  // 9 is not a separator in the list, so the first item is chosen. The empty self ID also leaves
  // no room for an ID, a length of 0.
  Work().ANI_InterChar = 9;
  FrmSpecial_Core t = Composer(0, "");
  EXPECT_EQ(t.Combo3.index, 0);
  EXPECT_EQ(t.IdMaxLength, 0);
  const Tone5Data before = Work();
  t.Combo3_Click(3);
  t.CommandCANCEL_Click();
  EXPECT_TRUE(t.Unloaded);
  EXPECT_TRUE(Work() == before);
  // Without the language keys the kind list keeps its ANI and PTTID items.
  WriteFiveToneLanguage(false);
  FrmSpecial_Core u = Composer(0, "12345");
  EXPECT_EQ(u.Combo1[1].items, (std::vector<std::string>{"", "ANI", "PTTID"}));
  EXPECT_EQ(u.Caption, "");
}

TEST_F(FiveToneSpecialTest, CustomStandard) {
  Work().CurTone5DefineTS = {0, 2885, 31060, 24000, 10000, 5, -7, 12345, 0, 0, 0, 0, 0, 0, 0, 9999};
  Frm5ToneDefTS_Core d;
  d.Form_Load();
  EXPECT_EQ(d.Caption, "3103");
  const std::array<std::string, 8> shown{".0", "288.5", "3106.0", "2400.0", "1000.0", ".5", "-.7", "1234.5"};
  for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(d.Text1[i], shown[i]) << i;
  const struct {
    const char* typed;
    const char* left;
  } leave[] = {{"100", "288.5"}, {"5000", "3106.0"}, {"288.5", "288.5"}, {"3106", "3106"}, {"1234.56", "1234.56"},
               {"", "288.5"}, {"1.2.3", "288.5"}, {"1000", "1000"}, {"3106.01", "3106.0"}};
  for (const auto& l : leave) EXPECT_EQ(Frm5ToneDefTS_Core::Leave(l.typed), l.left) << l.typed;
  EXPECT_EQ(d.SetText1(1, "12a.5-"), "12.5");
  d.Text1[1] = "1000";
  d.Text1_LostFocus(1);
  // Times ten this is 12345.6, stored as 12346. The next value gives exactly 12342.5 and goes to
  // the even neighbour, 12342.
  d.Text1[2] = "1234.56";
  d.Text1[3] = "1234.25";
  d.Text1[4] = "100";      // still focused at OK: the leaving rule first
  d.Text1[5] = "abc";      // never left: not a number, the entry stays
  // The argument is the box that still has the focus. Its 100 is first raised to 288.5 and so
  // stored as 2885.
  d.CommandOK_Click(4);
  EXPECT_TRUE(d.Unloaded);
  const auto& ts = Work().CurTone5DefineTS;
  EXPECT_EQ(ts[0], 0) << "never focused, written back as it was";
  EXPECT_EQ(ts[1], 10000);
  EXPECT_EQ(ts[2], 12346);
  EXPECT_EQ(ts[3], 12342) << "halves to even";
  EXPECT_EQ(ts[4], 2885);
  EXPECT_EQ(ts[5], 5);
  d.Form_Load();
  EXPECT_EQ(d.Text1[1], "1000.0");
  // Cancel writes nothing; the editor's panel shows the decoder's standard again.
  const auto keep = ts;
  d.Text1[0] = "999";
  d.CommandCancel_Click();
  EXPECT_EQ(Work().CurTone5DefineTS, keep);
  // With no decoder standard chosen the panel shows the custom frequencies. Emptying the text
  // first proves that closing the dialog fills it again, with the 10000 stored above.
  ed.ComboBox1_Click(1, -1);
  ed.Text1.clear();
  ed.Command4_Closed();
  EXPECT_NE(ed.Text1.find("1 1000.0\r\n"), std::string::npos);
}

// The code is the ID filled up with zeros on the right to three digits, then the interval
// character, then the self ID: 12, * and 456 give 120*456. Composing fills up by itself, without
// the box having been left.
TEST_F(FiveToneSpecialTest, DtmfAniComposer) {
  FrmDTMFSpecial_Core d;
  d.Form_Load();
  EXPECT_EQ(d.Caption, "DTMF Special Call");
  EXPECT_EQ(d.Combo1.items, std::vector<std::string>{"ANI"});
  EXPECT_TRUE(d.Frame1Visible);
  EXPECT_EQ(d.Text1, "000");
  const struct {
    const char* id;
    const char* interval;
    const char* self;
    const char* code;
  } cases[] = {{"12", "*", "456", "120*456"}, {"", "#", "1", "000#1"}, {"5", "A", "999", "500A999"}, {"123", "", "", "123"}};
  for (const auto& c : cases) {
    d.Text1.clear();
    d.SetText1(c.id);
    EXPECT_EQ(d.Compose(c.interval, c.self), c.code) << c.id;
  }
  EXPECT_EQ(d.SetText1("1a2345"), "123");
  d.Text1 = "7";
  d.Text1_LostFocus();
  EXPECT_EQ(d.Text1, "700");
  EXPECT_EQ(FrmDTMFSpecial_Core::KeyPress('*'), 0);
  EXPECT_EQ(FrmDTMFSpecial_Core::KeyPress(13), -1);
}

}  // namespace
}  // namespace signalling_test
