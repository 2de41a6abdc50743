// The DTMF editor without a window: every setting from the live record to the controls and
// back, stored values the controls cannot show left alone by Cancel and by an unedited OK,
// the codes in display and stored form, the key filters, the ANI codes that follow the
// interval character and the own ID, the pause list bound to the reset time, the refusal of
// equal kill and stun codes and the reference check after OK.
#include "editors/core/dtmf_editor.h"

#include <functional>

#include "model/codeplug_access.h"
#include "model/records/channel.h"
#include "model/records/data_head.h"
#include "signalling_fixture.h"

namespace signalling_test {
namespace {

// Tests put values into the live DTMF record, open the editor core on it, work its controls
// through the handlers a window would call, and check what OK or Cancel leaves in the record.
// Form_Load reads the record, so it has to be filled before Open; later edits stay in the editor
// until CommandOK_Click stores them. Recorded messages and redraws show whether OK was refused and
// whether it went on to the reference check. The key filters and the rewriting of ANI codes are
// also called directly, without an open editor.
class DtmfEditorTest : public SignallingTest {
 protected:
  void TearDown() override {
    // Composer is static and outlives the editor. Left set, it would be called in later tests, and
    // the one that records into a local vector by reference would write to a vector that is gone.
    FrmDTMF_Core::Composer = nullptr;
    SignallingTest::TearDown();
  }
  // Returns a reference into Data, so a test that needs the earlier state has to copy it into a
  // DTMFData first.
  DTMFData& Live() { return Codeplug::DataHead(Data).DTMFSetData; }
  // The length is set apart from the text so that records can disagree with themselves, such as
  // four digits with a length of 40 or -3.
  void SetCode(DTMFCode& c, const char* stored, int16_t length) {
    c.Code.Set(std::string_view(stored));
    c.Length = length;
  }
  FrmDTMF_Core Open() {
    FrmDTMF_Core e;
    e.Form_Load();
    return e;
  }
};

TEST_F(DtmfEditorTest, StoredValuesAreShownAndLeftAloneByCancelAndAnUneditedOk) {
  using Shown = std::function<std::string(const FrmDTMF_Core&)>;
  // The index is captured by value because the returned function is called long after list has
  // returned.
  auto list = [](int i) -> Shown { return [i](const FrmDTMF_Core& e) { return e.ComboBox1[static_cast<std::size_t>(i)].Text(); }; };
  auto tick = [](int k) -> Shown {
    return [k](const FrmDTMF_Core& e) { return std::string(e.CheckBox1[static_cast<std::size_t>(k)].ticked ? "on" : "off"); };
  };
  // Rows pair a stored value with the text it must show, at the edges of the range and beyond
  // them. EncodeDelay counts in tens: 250 shows 2500, while 251 is out of range and shows 0. A
  // pause is also out of range when it exceeds the reset time, as with 75 against 20.
  const struct Case {
    const char* what;
    std::function<void(DTMFData&)> set;
    Shown shown;
    std::string wantShown;
  } cases[] = {
      {"speed 3", [](DTMFData& d) { d.DTMFSpeed = 3; }, list(2), "300ms"},
      {"speed 7", [](DTMFData& d) { d.DTMFSpeed = 7; }, list(2), "50ms"},
      {"speed -1", [](DTMFData& d) { d.DTMFSpeed = -1; }, list(2), "50ms"},
      {"interval B", [](DTMFData& d) { d.InterCode = 11; }, list(5), "B"},
      {"interval 3", [](DTMFData& d) { d.InterCode = 3; }, list(5), "*"},
      {"group 255", [](DTMFData& d) { d.GroupCode = 255; }, list(6), "1755"},
      {"group 9", [](DTMFData& d) { d.GroupCode = 9; }, list(6), "1755"},
      {"group #", [](DTMFData& d) { d.GroupCode = 15; }, list(6), "#"},
      {"response 2", [](DTMFData& d) { d.UncodeAck = 2; }, list(7), "1653"},
      {"response 5", [](DTMFData& d) { d.UncodeAck = 5; }, list(7), "1650"},
      {"first digit 250", [](DTMFData& d) { d.EncodeDelay = 250; }, list(8), "2500"},
      {"first digit 251", [](DTMFData& d) { d.EncodeDelay = 251; }, list(8), "0"},
      {"pre-time 0", [](DTMFData& d) { d.DTMF_TM = 0; }, list(9), "10"},
      {"pre-time 25", [](DTMFData& d) { d.DTMF_TM = 25; }, list(9), "250"},
      {"reset 100", [](DTMFData& d) { d.DTMF_DECTM = 100; }, list(10), "100"},
      {"reset 300", [](DTMFData& d) { d.DTMF_DECTM = 300; }, list(10), "0"},
      {"after 0", [](DTMFData& d) { d.DTMF_ENDTM = 0; }, list(11), "10"},
      {"after 250", [](DTMFData& d) { d.DTMF_ENDTM = 250; }, list(11), "2500"},
      {"pause 3", [](DTMFData& d) { d.DTMF_LOCKOUTTM = 3; }, list(12), "1755"},
      {"pause 8", [](DTMFData& d) { d.DTMF_LOCKOUTTM = 8; }, list(12), "8"},
      {"pause above reset", [](DTMFData& d) { d.DTMF_LOCKOUTTM = 75; d.DTMF_DECTM = 20; }, list(12), "1755"},
      {"pause 120, reset 150", [](DTMFData& d) { d.DTMF_LOCKOUTTM = 120; d.DTMF_DECTM = 150; }, list(12), "120"},
      {"code pause 16", [](DTMFData& d) { d.D_Code = 16; }, list(14), "16x"},
      {"code pause 20", [](DTMFData& d) { d.D_Code = 20; }, list(14), "1755"},
      {"side tone 1", [](DTMFData& d) { d.DTMF_Beep = 1; }, tick(0), "on"},
      {"side tone 3", [](DTMFData& d) { d.DTMF_Beep = 3; }, tick(0), "off"},
      {"PTT ID of a new codeplug", [](DTMFData&) {}, tick(1), "off"},
      {"PTT ID 1", [](DTMFData& d) { d.PTTID = 1; }, tick(1), "on"},
      {"own ID 4x", [](DTMFData& d) { d.DTMFID.Set(std::string_view("4x")); }, [](const FrmDTMF_Core& e) { return e.Text3; },
       "000"},
      {"code length 40", [](DTMFData& d) { d.DTMFEncInfo[2].Code.Set(std::string_view("1E2F")); d.DTMFEncInfo[2].Length = 40; },
       [](const FrmDTMF_Core& e) { return e.TextBox1[2]; }, "1*2#"},
  };
  for (const Case& c : cases) {
    for (bool ok : {false, true}) {
      // Each case runs twice, and both runs need a new codeplug so that no earlier case shows
      // through.
      ModInitData::InitAllData();
      c.set(Live());
      const DTMFData stored = Live();
      FrmDTMF_Core e = Open();
      EXPECT_EQ(c.shown(e), c.wantShown) << c.what;
      // Compared before any button is pressed, so a load that writes its repaired value back is
      // told apart from an OK that does so.
      EXPECT_EQ(Live(), stored) << c.what << ": the load repairs only what it shows";
      if (ok) {
        ASSERT_TRUE(e.CommandOK_Click()) << c.what;
      } else {
        e.CommandCANCEL_Click();
      }
      // The harder half is OK: a DTMFSpeed of 7 is shown as 50ms, yet it must still be 7
      // afterwards. OK therefore cannot simply store what the controls show.
      EXPECT_EQ(Live(), stored) << c.what << (ok ? ": OK without edits" : ": Cancel");
    }
  }
  // The list is not cleared between runs, so a redraw caused by any one of them is seen here.
  EXPECT_TRUE(redrawn.empty()) << "nothing stored, nothing to check again";
}

TEST_F(DtmfEditorTest, EachChangedSettingIsStoredAlone) {
  // Items are picked by their text, so a row does not depend on the position of the item in its
  // list.
  auto choose = [](const char* text, int i) {
    return [text, i](FrmDTMF_Core& e) {
      const int item = e.ComboBox1[static_cast<std::size_t>(i)].Find(text);
      // Leaves only this lambda, but keeps a negative item from reaching ComboBox1_Click when the
      // text is not in the list.
      ASSERT_GE(item, 0) << text;
      e.ComboBox1_Click(i, item);
    };
  };
  // Toggles what the load has shown. The new codeplug's PTT ID of 10 loads unticked, so one flip
  // ticks it and OK stores 1.
  auto flip = [](int k) { return [k](FrmDTMF_Core& e) { e.CheckBox1[static_cast<std::size_t>(k)].ticked ^= true; }; };
  const struct Case {
    const char* what;
    std::function<void(FrmDTMF_Core&)> edit;
    // The member pointer lets one loop build the expected record for every row. The stored form of
    // "none" differs by field: 255 for the group code, 0 for the two pauses.
    int16_t DTMFData::*field;
    int stored;
  } cases[] = {
      {"speed 300ms", choose("300ms", 2), &DTMFData::DTMFSpeed, 3},
      {"interval B", choose("B", 5), &DTMFData::InterCode, 11},
      {"group none", choose("1755", 6), &DTMFData::GroupCode, 255},
      {"group #", choose("#", 6), &DTMFData::GroupCode, 15},
      {"response 1653", choose("1653", 7), &DTMFData::UncodeAck, 2},
      {"first digit 2500", choose("2500", 8), &DTMFData::EncodeDelay, 250},
      {"pre-time 10", choose("10", 9), &DTMFData::DTMF_TM, 1},
      {"pre-time 250", choose("250", 9), &DTMFData::DTMF_TM, 25},
      {"reset 100", choose("100", 10), &DTMFData::DTMF_DECTM, 100},
      {"after 10", choose("10", 11), &DTMFData::DTMF_ENDTM, 1},
      {"pause none", choose("1755", 12), &DTMFData::DTMF_LOCKOUTTM, 0},
      {"pause 8", choose("8", 12), &DTMFData::DTMF_LOCKOUTTM, 8},
      {"code pause 16", choose("16x", 14), &DTMFData::D_Code, 16},
      {"code pause none", choose("1755", 14), &DTMFData::D_Code, 0},
      {"side tone ticked", flip(0), &DTMFData::DTMF_Beep, 1},
      {"PTT ID ticked", flip(1), &DTMFData::PTTID, 1},
  };
  for (const Case& c : cases) {
    ModInitData::InitAllData();
    DTMFData want = Live();
    // The expected record is a new one with a single field changed, and whole records are
    // compared, so a write to any other field fails too.
    want.*c.field = static_cast<int16_t>(c.stored);
    FrmDTMF_Core e = Open();
    c.edit(e);
    ASSERT_TRUE(e.CommandOK_Click()) << c.what;
    EXPECT_EQ(Live(), want) << c.what << ": only the changed setting is stored";
  }
  // A control changed and changed back counts as unchanged: the new codeplug's PTT ID of 10,
  // shown unticked, stays 10.
  ModInitData::InitAllData();
  const DTMFData stored = Live();
  // The check below means something only while the default is neither 0 nor 1, the values a tick
  // box would store.
  ASSERT_EQ(stored.PTTID, 10);
  FrmDTMF_Core e = Open();
  flip(1)(e);
  flip(1)(e);
  ASSERT_TRUE(e.CommandOK_Click());
  EXPECT_EQ(Live(), stored);
}

// Up to three digits are filled with zeros on the right, so "5" becomes "500". One character that
// is no digit, even a leading space or a minus sign, turns the whole ID into "000".
TEST_F(DtmfEditorTest, OwnIdIsPaddedOnTheRight) {
  const std::pair<const char*, const char*> cases[] = {
      {"5", "500"}, {"", "000"}, {"12a", "000"}, {"4x", "000"}, {"-12", "000"}, {" 42", "000"}, {"987", "987"},
  };
  for (auto [stored, shown] : cases) {
    ModInitData::InitAllData();
    Live().DTMFID.Set(std::string_view(stored));
    FrmDTMF_Core e = Open();
    EXPECT_EQ(e.Text3, shown) << stored;
    EXPECT_EQ(Name(Live().DTMFID), stored) << stored << " stays until the person changes the ID";
  }
  FrmDTMF_Core e = Open();
  e.SetText3("7");
  e.Text3_LostFocus();
  EXPECT_EQ(e.Text3, "700");
  ASSERT_TRUE(e.CommandOK_Click());
  EXPECT_EQ(Name(Live().DTMFID), "700");
  FrmDTMF_Core g = Open();
  g.SetText3("");
  // Text3_LostFocus is not called here, so OK itself has to complete the empty ID.
  ASSERT_TRUE(g.CommandOK_Click());
  EXPECT_EQ(Name(Live().DTMFID), "000");
  // Only digits enter the box, three at most.
  FrmDTMF_Core f = Open();
  // The letters and signs go first and the cut to three comes after: 1234 is left and becomes 123.
  // Cutting first would leave only 12.
  EXPECT_EQ(f.SetText3("1a2-34"), "123");
}

// The shown code ends at the stored length or at the end of the text, whichever comes first, and a
// negative length shows nothing. E and F appear as * and #; an unexpected character such as X is
// shown as it is.
TEST_F(DtmfEditorTest, CodesInDisplayAndStoredForm) {
  const struct {
    const char* stored;
    int16_t length;
    const char* shown;
  } cases[] = {
      {"1E2F", 4, "1*2#"}, {"1E2F", 2, "1*"},   {"1E2F", 0, ""},     {"1E2F", -3, ""},
      {"1E2F", 40, "1*2#"}, {"1E2F", 9, "1*2#"}, {"9X7", 3, "9X7"}, {"0123456789ABCDEF", 16, "0123456789ABCD*#"},
  };
  for (const auto& c : cases) {
    ModInitData::InitAllData();
    // The same code goes into two fields, shown in boxes 4 and 16. Only box 4 is edited below, so
    // box 16 shows that an odd length such as 40 survives an OK that stores something else.
    SetCode(Live().DTMFEncInfo[4], c.stored, c.length);
    SetCode(Live().DTMFEncStart, c.stored, c.length);
    FrmDTMF_Core e = Open();
    EXPECT_EQ(e.TextBox1[4], c.shown) << c.stored << " " << c.length;
    EXPECT_EQ(e.TextBox1[16], c.shown) << c.stored << " " << c.length;
    // An edited box is stored as it shows; the box left alone keeps its stored code.
    e.SetCodeText(4, std::string(c.shown) + "7");
    ASSERT_TRUE(e.CommandOK_Click());
    // Read back from the box instead of built from the text passed in, because the longest code
    // already has 16 characters and the added 7 may not fit.
    const std::string typed = e.TextBox1[4];
    EXPECT_EQ(Live().DTMFEncInfo[4].Length, static_cast<int16_t>(typed.size())) << c.stored;
    EXPECT_EQ(Name(Live().DTMFEncInfo[4].Code), ModPubFun::DtmfShowToData(typed)) << c.stored;
    EXPECT_EQ(Live().DTMFEncStart.Length, c.length) << c.stored;
    EXPECT_EQ(Name(Live().DTMFEncStart.Code), c.stored) << c.stored;
  }

  // A kill code of 16 stored digits is shown as far as its box reaches.
  ModInitData::InitAllData();
  SetCode(Live().DTMFKill, "0123456789ABCDEF", 16);
  EXPECT_EQ(Open().TextBox1[18], "0123456789ABCD");

  // Typed codes are stored with "*" as "E" and "#" as "F", left-aligned in the field.
  FrmDTMF_Core e = Open();
  EXPECT_EQ(e.SetCodeText(0, "1*2#"), "1*2#");
  EXPECT_EQ(e.SetCodeText(3, "abcd"), "ABCD");
  // The e is dropped because E is the stored form of * and cannot be typed. The two escaped bytes
  // are one accented letter in UTF-8; the literal is split after them so that the 3 is not read as
  // part of the escape.
  EXPECT_EQ(e.SetCodeText(5, "e 1-2\xC3\xA9" "3"), "123");
  // The stun box keeps 14 of the 17 digits, which is the length checked after OK.
  EXPECT_EQ(e.SetCodeText(19, "12345678901234567"), "12345678901234");
  ASSERT_TRUE(e.CommandOK_Click());
  EXPECT_EQ(Live().DTMFEncInfo[0].Length, 4);
  // The raw field is compared because Name would leave out the spaces that fill it up.
  EXPECT_EQ(std::u16string(Live().DTMFEncInfo[0].Code.raw()), u"1E2F            ");
  EXPECT_EQ(Name(Live().DTMFEncInfo[3].Code), "ABCD");
  EXPECT_EQ(Name(Live().DTMFEncInfo[5].Code), "123");
  EXPECT_EQ(Live().DTMFStun.Length, 14);
}

// The filters return the character to enter: the key itself, its capital for a to d, or 0 to
// swallow it. Enter gives -1, so a caller can tell it from a swallowed key. The own ID box lets
// through digits, 8 and 127.
TEST_F(DtmfEditorTest, KeyFilters) {
  const struct {
    int32_t code;
    int32_t codeBox;
    int32_t ownId;
  } keys[] = {
      {'7', '7', '7'}, {'a', 'A', 0}, {'d', 'D', 0}, {'D', 'D', 0}, {'e', 0, 0}, {'E', 0, 0}, {' ', 0, 0},
      {'-', 0, 0},     {'*', '*', 0}, {'#', '#', 0}, {3, 0, 0},     {22, 0, 0},  {24, 0, 0},  {13, -1, -1},
      {8, 8, 8},       {127, 127, 127}, {128, 0, 0}, {233, 0, 0},  {0x4E2D, 0, 0},
  };
  for (const auto& k : keys) {
    EXPECT_EQ(FrmDTMF_Core::TextBox1_KeyPress(k.code), k.codeBox) << k.code;
    EXPECT_EQ(FrmDTMF_Core::Text3_KeyPress(k.code), k.ownId) << k.code;
  }
}

// A code counts as an ANI code when it ends in an interval character followed directly by the own
// ID. That character may be a letter left from another setting, so 456A123 becomes 456#123, but
// 45A6123 stays because a digit stands before the ID.
TEST_F(DtmfEditorTest, AniCodesFollowTheIntervalCharacter) {
  Live().DTMFID.Set(std::string_view("123"));
  Live().InterCode = 14;  // *
  const std::pair<const char*, const char*> cases[] = {
      {"456*123", "456#123"}, {"*123", "#123"},     {"456*789", "456*789"}, {"4567123", "4567123"},
      {"45A6123", "45A6123"}, {"456A123", "456#123"}, {"A123", "#123"},    {"123", "123"},
      {"1123", "1123"},       {"", ""},
  };
  FrmDTMF_Core e = Open();
  int box = 0;
  // The codes are entered while the interval is still *, as only the change to # further down may
  // rewrite them.
  for (auto [before, after] : cases) e.SetCodeText(box++, before);
  e.SetCodeText(17, "*123");
  e.SetCodeText(18, "*123");
  e.SetCodeText(19, "456*123");
  e.ComboBox1_Click(5, 5);  // #
  box = 0;
  for (auto [before, after] : cases) EXPECT_EQ(e.TextBox1[static_cast<std::size_t>(box++)], after) << before;
  EXPECT_EQ(e.TextBox1[17], "#123");
  EXPECT_EQ(e.TextBox1[18], "*123") << "the kill code is no ANI code";
  EXPECT_EQ(e.TextBox1[19], "456*123") << "the stun code is no ANI code";
  ASSERT_TRUE(e.CommandOK_Click());
  EXPECT_EQ(Live().InterCode, 15);
  // The rewritten box is stored like a typed one, with # as F.
  EXPECT_EQ(Name(Live().DTMFEncInfo[0].Code), "456F123");
}

TEST_F(DtmfEditorTest, AniRewriteRules) {
  // The unchanged rows mark the limits: an own ID of 000, of two digits or with a letter in it
  // never matches, and the ID has to end the code, so 456*1234 is left alone.
  const struct {
    const char* code;
    char interval;
    const char* ownId;
    const char* withInterval;  // the interval character changed to `interval`
  } intervals[] = {
      {"456*123", '#', "123", "456#123"}, {"456#123", 'A', "123", "456A123"}, {"#123", 'D', "123", "D123"},
      {"456*123", '#', "124", "456*123"}, {"*123", '#', "000", "*123"},      {"4561123", '#', "123", "4561123"},
      {"*12", '#', "12", "*12"},          {"456*1234", '#', "123", "456*1234"}, {"*A23", '#', "A23", "*A23"},
  };
  for (const auto& c : intervals)
    EXPECT_EQ(FrmDTMF_Core::WithInterval(c.code, c.interval, c.ownId), c.withInterval) << c.code << " " << c.interval;
  // Changing the ID is stricter than changing the interval. The code must use the current interval
  // character, so 456#123 stays while the interval is *, and what stands before it must be three
  // digits or nothing, so A23*123 stays. Here 000 is an ordinary ID: 456C000 becomes 456C010.
  const struct {
    const char* code;
    char interval;
    const char* from;
    const char* to;
    const char* want;
  } ids[] = {
      {"456*123", '*', "123", "777", "456*777"}, {"*123", '*', "123", "500", "*500"},
      {"456#123", '*', "123", "777", "456#123"}, {"#123", '*', "123", "777", "#123"},
      {"456*789", '*', "123", "777", "456*789"}, {"A23*123", '*', "123", "777", "A23*123"},
      {"456C000", 'C', "000", "010", "456C010"}, {"*1234", '*', "123", "777", "*1234"},
  };
  for (const auto& c : ids)
    EXPECT_EQ(FrmDTMF_Core::WithOwnId(c.code, c.interval, c.from, c.to), c.want) << c.code << " " << c.to;
}

TEST_F(DtmfEditorTest, AniCodesFollowTheOwnId) {
  Live().DTMFID.Set(std::string_view("123"));
  Live().InterCode = 14;  // *
  const std::pair<const char*, const char*> cases[] = {
      {"456*123", "456*777"}, {"*123", "*777"},       {"456#123", "456#123"}, {"#123", "#123"},
      // A code that calls another ID after the interval character is no ANI code of ours.
      {"456*789", "456*789"}, {"4A6*123", "4A6*123"}, {"56*123", "56*123"},
  };
  FrmDTMF_Core e = Open();
  int box = 0;
  for (auto [before, after] : cases) e.SetCodeText(box++, before);
  e.SetCodeText(18, "*123");
  e.SetText3("777");
  e.Text3_LostFocus();
  box = 0;
  for (auto [before, after] : cases) EXPECT_EQ(e.TextBox1[static_cast<std::size_t>(box++)], after) << before;
  EXPECT_EQ(e.TextBox1[18], "*123");
  // Leaving the box again changes nothing more; a short ID is padded first.
  e.SetText3("4");
  // The second change starts from 777, not from the 123 in the record, so the editor has to
  // remember the ID it last put into the codes. Padding comes before the rewrite, or box 0 would
  // end in *4 instead of *400.
  e.Text3_LostFocus();
  EXPECT_EQ(e.Text3, "400");
  EXPECT_EQ(e.TextBox1[0], "456*400");
  EXPECT_EQ(e.TextBox1[4], "456*789");
}

// The pause list holds the entry for none and then 5 up to the reset time. A reset of 20 gives 1 +
// 16 entries, 30 gives 27, 9 gives 6, and below 5 only the first entry is left.
TEST_F(DtmfEditorTest, PauseListFollowsTheResetTime) {
  auto items = [](const FrmDTMF_Core& e) { return e.ComboBox1[12].items; };
  Live().DTMF_DECTM = 20;
  Live().DTMF_LOCKOUTTM = 12;
  FrmDTMF_Core e = Open();
  std::vector<std::string> want{"1755"};
  for (int n = 5; n <= 20; ++n) want.push_back(N(n));
  EXPECT_EQ(items(e), want);
  EXPECT_EQ(e.ComboBox1[12].Text(), "12");
  e.ComboBox1_Click(10, 30);  // reset 30: the pause stays
  EXPECT_EQ(e.ComboBox1[12].items.size(), 27u);
  EXPECT_EQ(e.ComboBox1[12].Text(), "12");
  e.ComboBox1_Click(10, 9);  // reset 9: the pause of 12 is gone
  EXPECT_EQ(e.ComboBox1[12].items.size(), 6u);
  // A pause of 12 no longer exists with a reset of 9, so the choice falls back to none instead of
  // to the nearest value.
  EXPECT_EQ(e.ComboBox1[12].index, 0);
  e.ComboBox1_Click(10, 3);
  EXPECT_EQ(items(e), std::vector<std::string>{"1755"});
  // The reset time has to be raised first, because 200 is not in the pause list until then.
  e.ComboBox1_Click(10, 250);
  e.ComboBox1_Click(12, static_cast<int>(e.ComboBox1[12].Find("200")));
  ASSERT_TRUE(e.CommandOK_Click());
  EXPECT_EQ(Live().DTMF_DECTM, 250);
  EXPECT_EQ(Live().DTMF_LOCKOUTTM, 200);

  ModInitData::InitAllData();
  Live().DTMF_DECTM = 3;
  Live().DTMF_LOCKOUTTM = 3;
  EXPECT_EQ(items(Open()), std::vector<std::string>{"1755"});
}

TEST_F(DtmfEditorTest, EqualKillAndStunCodesAreRefused) {
  FrmDTMF_Core e = Open();
  e.TextBox1_GotFocus(2);
  // An unrelated edit that must be held back with the two codes, and must still be there for the
  // second OK.
  e.SetCodeText(0, "55");
  e.SetCodeText(18, "123");
  e.SetCodeText(19, "123");
  const DTMFData before = Live();
  EXPECT_FALSE(e.CommandOK_Click());
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"3001"});
  EXPECT_EQ(e.FocusBox, FrmDTMF_Core::kKillBox);
  EXPECT_FALSE(e.Unloaded);
  EXPECT_EQ(Live(), before) << "nothing stored";
  EXPECT_TRUE(redrawn.empty());
  // The edits stay: a different stun code is stored with everything else.
  e.SetCodeText(19, "1234");
  EXPECT_TRUE(e.CommandOK_Click());
  EXPECT_TRUE(e.Unloaded);
  EXPECT_EQ(Name(Live().DTMFKill.Code), "123");
  EXPECT_EQ(Name(Live().DTMFStun.Code), "1234");
  EXPECT_EQ(Name(Live().DTMFEncInfo[0].Code), "55");

  // Both empty: saved.
  ui.Clear();
  // This editor loads 123 and 1234 and empties both. The codes are then equal, but two empty codes
  // do not count as a clash.
  FrmDTMF_Core f = Open();
  f.SetCodeText(18, "");
  f.SetCodeText(19, "");
  EXPECT_TRUE(f.CommandOK_Click());
  EXPECT_TRUE(ui.Texts().empty());
  EXPECT_EQ(Live().DTMFKill.Length, 0);
}

TEST_F(DtmfEditorTest, SpecialCallFillsTheBoxLastFocused) {
  std::vector<std::pair<std::string, std::string>> asked;
  // The composer receives the interval character and the own ID from the editor and returns the
  // finished code, or nothing when it is cancelled.
  FrmDTMF_Core::Composer = [&](const std::string& interval, const std::string& ownId) -> std::optional<std::string> {
    asked.emplace_back(interval, ownId);
    return "456" + interval + ownId;
  };
  Live().DTMFID.Set(std::string_view("123"));
  FrmDTMF_Core e = Open();
  EXPECT_TRUE(e.CommandSpecial_Click()) << "right after load: the first box";
  EXPECT_EQ(e.TextBox1[0], "456*123");
  e.TextBox1_GotFocus(4);
  EXPECT_TRUE(e.CommandSpecial_Click());
  EXPECT_EQ(e.TextBox1[4], "456*123");
  e.TextBox1_GotFocus(17);
  EXPECT_TRUE(e.SpecialAvailable());
  for (int box : {18, 19}) {
    e.TextBox1_GotFocus(box);
    EXPECT_FALSE(e.SpecialAvailable()) << box;
    EXPECT_FALSE(e.CommandSpecial_Click()) << box;
    EXPECT_EQ(e.TextBox1[static_cast<std::size_t>(box)], "") << box;
  }
  // Two calls for boxes 0 and 4: for the kill and stun boxes the composer was not even asked.
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(Live().DTMFEncInfo[4].Length, 0) << "stored only by OK";
  // A cancelled composer writes nothing.
  FrmDTMF_Core::Composer = [](const std::string&, const std::string&) -> std::optional<std::string> { return std::nullopt; };
  e.TextBox1_GotFocus(5);
  EXPECT_FALSE(e.CommandSpecial_Click());
  EXPECT_EQ(e.TextBox1[5], "");
}

TEST_F(DtmfEditorTest, OkMovesReferencesOffCodesJustEmptied) {
  // Only codes 1 and 3 are filled. Once 3 is emptied, code 1 is the one left for the references to
  // move to.
  SetCode(Live().DTMFEncInfo[1], "11", 2);
  SetCode(Live().DTMFEncInfo[3], "33", 2);
  for (int i : {5, 4001}) {
    Codeplug::CHs(Data)[static_cast<std::size_t>(i)].Valid = 1;
    Codeplug::CHs(Data)[static_cast<std::size_t>(i)].DTMFCode = 3;
  }
  Codeplug::CHs(Data)[7].Valid = 0;
  Codeplug::CHs(Data)[7].DTMFCode = 3;
  Codeplug::DataHead(Data).AlertData.ToneType = 1;
  Codeplug::DataHead(Data).AlertData.Tone_ID = 3;
  // Call_ID counts from 1, with 0 for none: 4 means code 3 and is cleared by the check, while 2
  // means code 1 and stays.
  Codeplug::DataHead(Data).QuickCallList[0] = {1, 4};
  Codeplug::DataHead(Data).QuickCallList[1] = {1, 2};

  // Cancel: no reference check.
  FrmDTMF_Core c = Open();
  c.SetCodeText(3, "");
  c.CommandCANCEL_Click();
  EXPECT_EQ(Codeplug::CHs(Data)[5].DTMFCode, 3);
  EXPECT_TRUE(redrawn.empty());

  FrmDTMF_Core e = Open();
  e.SetCodeText(3, "");
  ASSERT_TRUE(e.CommandOK_Click());
  EXPECT_EQ(Codeplug::CHs(Data)[5].DTMFCode, 1);
  EXPECT_EQ(Codeplug::CHs(Data)[4001].DTMFCode, 1) << "the VFO slots count";
  EXPECT_EQ(Codeplug::CHs(Data)[7].DTMFCode, 3) << "a channel not in use is left";
  EXPECT_EQ(Codeplug::DataHead(Data).AlertData.Tone_ID, 1);
  EXPECT_EQ(Codeplug::DataHead(Data).QuickCallList[0].Call_ID, 0);
  EXPECT_EQ(Codeplug::DataHead(Data).QuickCallList[1].Call_ID, 2);
  // One redraw for the whole check, although two channels were changed.
  EXPECT_EQ(redrawn, std::vector<int>{0});
}

TEST_F(DtmfEditorTest, CaptionsAndTheSpecialButton) {
  FrmDTMF_Core e = Open();
  EXPECT_EQ(e.Caption, "DTMF");
  EXPECT_EQ(e.Label4[4], "3002");
  EXPECT_EQ(e.Label4[12], "1611");
  EXPECT_EQ(e.Label3[15], "M16");
  EXPECT_EQ(e.Label3[16], "O60302");
  EXPECT_EQ(e.Label3[19], "O60093");
  // The entry for none and the code pauses up to 16x.
  EXPECT_EQ(e.ComboBox1[14].items.size(), 17u);
  EXPECT_EQ(e.CurDTMFEditID, 0);
  e.TextBox1_GotFocus(4);
  EXPECT_EQ(e.CurDTMFEditID, 4);
  e.TextBox1_GotFocus(19);
  EXPECT_EQ(e.CurDTMFEditID, 19);
  EXPECT_FALSE(e.SpecialAvailable()) << "no composer installed";
  EXPECT_FALSE(e.CommandSpecial_Click());

  // Without the keys of section OPTION in the current language file the four labels are
  // empty: they are not taken from the English file, as the numbered texts are.
  UseGermanWithoutOption();
  // A new editor is needed, because the captions are read when the form loads.
  FrmDTMF_Core f = Open();
  EXPECT_EQ(f.Label3[16], "");
  EXPECT_EQ(f.Label3[18], "");
  // The G marks a text from the current language file. The next label has none, so its text came
  // from the English one.
  EXPECT_EQ(f.Label4[4], "G3002");
  EXPECT_EQ(f.Label4[5], "1604");
}

}  // namespace
}  // namespace signalling_test
