// The frame every row editor of one record follows, as one table over the editors: caption,
// Previous/Next, a refused save, an emptied key box, Cancel after moves; and the key filters
// and byte limits of the boxes.
#include <functional>

#include "editors/core/text_rules.h"
#include "lists/list_kinds.h"
#include "record_editor_fixture.h"

namespace editors_test {
namespace {

// How one editor is given a distinct value v and how the record shows that it holds it.
struct EditorCase {
  // Also the index into Mod_Edit::CurRow and the ten-thousands part of a redraw code.
  int kind;
  // The last row, counted from 1; Next must be off there.
  int last;
  int caption;
  // Types v through EditText, so the boxes' filters and limits apply. Keep v to a single digit:
  // kind 7 expects 0xA0 + v from the text "A" plus v, which v = 10 would break.
  std::function<void(ListEditorFrame&, int v)> enter;
  // The row counts from 1 while the record arrays count from 0, hence the r - 1 in each of these.
  std::function<bool(int row, int v)> holds;
};

std::string S(int v) { return std::to_string(v); }

const std::vector<EditorCase>& Cases() {
  // A local static, so the table is built on the first call and the returned reference stays valid
  // for every loop. Kinds 7 and 16 share the caption 21600; only the record they write tells them
  // apart.
  static const std::vector<EditorCase> cases = {
      {1, 250, 20100, [](ListEditorFrame& e, int v) { e.EditText(0, S(100 + v)); e.EditText(1, "Id" + S(v)); },
       [](int r, int v) { return Codeplug::Persons(Data)[r - 1].Valid == 1 && Codeplug::Persons(Data)[r - 1].Code == 100 + v; }},
      {4, 128, 20400, [](ListEditorFrame& e, int v) { e.EditText(0, "0" + S(v)); e.EditText(1, "Cb" + S(v)); },
       [](int r, int v) { return Codeplug::CBs(Data)[r - 1].Valid == 1 && Name(Codeplug::CBs(Data)[r - 1].CallID) == "0" + S(v); }},
      {7, 32, 21600, [](ListEditorFrame& e, int v) { e.EditText(0, "A" + S(v)); },
       [](int r, int v) { return Codeplug::EMG_Codes(Data)[r - 1].Code_N == 0xA0 + v; }},
      {9, 101, 21301, [](ListEditorFrame& e, int v) { e.EditText(0, S(120 + v)); },
       [](int r, int v) { return Codeplug::AMs(Data)[r - 1].Valid == 1 && Codeplug::AMs(Data)[r - 1].RxFre == 120 + v; }},
      {12, 100, 20903, [](ListEditorFrame& e, int v) { e.EditText(0, "Msg " + S(v)); },
       [](int r, int v) { return Codeplug::PreSMSs(Data)[r - 1].Valid == 1 && Name(Codeplug::PreSMSs(Data)[r - 1].Context) == "Msg " + S(v); }},
      {13, 101, 21300, [](ListEditorFrame& e, int v) { e.EditText(0, S(90 + v)); },
       [](int r, int v) { return Codeplug::FMs(Data)[r - 1].Valid == 1 && Codeplug::FMs(Data)[r - 1].RxFre == 90 + v; }},
      {16, 255, 21600, [](ListEditorFrame& e, int v) { e.EditText(0, "C" + S(v)); },
       [](int r, int v) {
         // The short key is stored padded on the left with zeros: for v = 7 the box holds "C7" and
         // the record 62 zeros followed by C7, 64 characters in all.
         return Codeplug::EMG_Code32s(Data)[r - 1].aes_key_num == 2 &&
                Name(Codeplug::EMG_Code32s(Data)[r - 1].EMG_Key) == std::string(62, '0') + "C" + S(v);
       }},
      {18, 250, 21800, [](ListEditorFrame& e, int v) { e.EditText(0, S(v)); },
       [](int r, int v) { return Codeplug::AutoRepFreqs(Data)[r - 1] == v; }},
  };
  return cases;
}

class FrameTest : public RecordEditorTest {};

TEST_F(FrameTest, CaptionAndThePreviousNextRule) {
  for (const EditorCase& c : Cases()) {
    // Every editor runs through the same assertions, so the trace is what names the kind that
    // failed.
    SCOPED_TRACE(c.kind);
    auto first = OpenEditor(c.kind, 1);
    EXPECT_EQ(first->Caption, S(c.caption) + "---1");
    EXPECT_FALSE(first->Command_Prev.enabled);
    EXPECT_TRUE(first->Command_Next.enabled);
    EXPECT_EQ(first->CommandOK.caption, "99760");
    EXPECT_EQ(first->CommandCANCEL.caption, "90001");
    auto last = OpenEditor(c.kind, c.last);
    // The suffix is looked up rather than written as the row number, because a last row may carry
    // a name: row 101 of kind 13 shows VFO1.
    EXPECT_EQ(last->Caption, S(c.caption) + "---" + Mod_Channel::GetEntryDisplayName(static_cast<int16_t>(c.kind), c.last, 0));
    EXPECT_TRUE(last->Command_Prev.enabled);
    EXPECT_FALSE(last->Command_Next.enabled);
  }
  // The FM VFO is named so; the air-band VFO keeps its number.
  EXPECT_EQ(OpenEditor(13, 101)->Caption, "21300---VFO1");
  EXPECT_EQ(OpenEditor(9, 101)->Caption, "21301---101");
}

TEST_F(FrameTest, PreviousAndNextStoreRedrawAndShowTheNeighbour) {
  for (const EditorCase& c : Cases()) {
    SCOPED_TRACE(c.kind);
    // The list grows with every store, and the check below wants exactly one entry, so the
    // previous kind's redraws must go first.
    redrawn.clear();
    auto e = OpenEditor(c.kind, 2);
    c.enter(*e, 7);
    // Should the move be refused, the first message the editor raised is printed with the failure.
    EXPECT_EQ(e->Command_Prev_Click(), ListEditorFrame::SaveResult::Moved) << (ui.Texts().empty() ? "" : ui.Texts()[0]);
    EXPECT_TRUE(c.holds(2, 7));
    // Only the stored row is redrawn, not the one moved to: for kind 4 and row 2 the code is
    // 40002.
    EXPECT_EQ(redrawn, std::vector<int>{2 + 10000 * c.kind});
    EXPECT_EQ(Mod_Edit::CurRow[static_cast<std::size_t>(c.kind)], 1);
    EXPECT_EQ(e->Caption, S(c.caption) + "---1");
    EXPECT_FALSE(e->Command_Prev.enabled);
    // The editor now stands on row 1, so this value must land there and leave the 7 in row 2
    // alone.
    c.enter(*e, 8);
    EXPECT_EQ(e->Command_Next_Click(), ListEditorFrame::SaveResult::Moved);
    EXPECT_TRUE(c.holds(1, 8));
    EXPECT_EQ(Mod_Edit::CurRow[static_cast<std::size_t>(c.kind)], 2);
    // The record shown again is the one stored first.
    auto again = OpenEditor(c.kind, 2);
    EXPECT_EQ(Box(*e, 0), Box(*again, 0));
    // Nothing was typed since row 2 was loaded again, so OK stores what the load put in the boxes;
    // a load and store that altered the value would lose the 7.
    EXPECT_EQ(e->CommandOK_Click(), ListEditorFrame::SaveResult::Closed);
    EXPECT_TRUE(c.holds(2, 7));
  }
}

TEST_F(FrameTest, CancelAfterTwoMovesKeepsBothSaves) {
  for (const EditorCase& c : Cases()) {
    SCOPED_TRACE(c.kind);
    auto e = OpenEditor(c.kind, 3);
    // The value 1 goes to row 3 and 2 to row 4, each stored by the Next that leaves the row; 3 is
    // typed on row 5 and must be lost.
    c.enter(*e, 1);
    e->Command_Next_Click();
    c.enter(*e, 2);
    e->Command_Next_Click();
    c.enter(*e, 3);
    e.reset();  // Cancel: the dialog goes, nothing on screen is stored
    EXPECT_TRUE(c.holds(3, 1));
    EXPECT_TRUE(c.holds(4, 2));
    EXPECT_FALSE(c.holds(5, 3));
    // Cancel does not undo the moves either: the row reached by the second Next stays current.
    EXPECT_EQ(Mod_Edit::CurRow[static_cast<std::size_t>(c.kind)], 5);
  }
}

TEST_F(FrameTest, ARefusedCheckStoresNothingAndStays) {
  // The taken values sit in record 0, which is row 1, while the editor opens row 2, so each clash
  // is with another record.
  UseRadioId(0, "Taken", 1);
  Codeplug::CBs(Data)[0].Valid = 1;
  Codeplug::CBs(Data)[0].CallID.Set(std::string_view("555"));
  Codeplug::CBs(Data)[0].Num = 3;
  Codeplug::CBs(Data)[0].CBName.Set(std::string_view("Taken"));
  struct Refusal {
    int kind;
    std::string number, name;
    std::string message;
  };
  // A taken name gives 99000 and a taken number 99001. With both taken only the number's message
  // may appear, since the texts are compared as a whole list.
  const Refusal refusals[] = {{1, "77", "Taken", "99000"},
                              {4, "555", "Free", "99001"},
                              {4, "555", "Taken", "99001"},  // the number is tested first
                              {4, "556", "Taken", "99000"}};
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.kind * 1000 + r.number.size());
    ui.Clear();
    // Taken before the editor opens, so the later comparison covers the load as well as the
    // refused save, and every record rather than row 2 alone.
    const auto persons = Codeplug::Persons(Data);
    const auto cbs = Codeplug::CBs(Data);
    auto e = OpenEditor(r.kind, 2);
    e->EditText(0, r.number);
    e->EditText(1, r.name);
    // Next rather than OK, because a refusal must also stop the move: CurRow is checked to be
    // still 2.
    EXPECT_EQ(e->Command_Next_Click(), ListEditorFrame::SaveResult::Refused);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{r.message});
    EXPECT_TRUE(Codeplug::Persons(Data) == persons);
    EXPECT_TRUE(Codeplug::CBs(Data) == cbs);
    EXPECT_EQ(Mod_Edit::CurRow[static_cast<std::size_t>(r.kind)], 2);
    // The refused text stays in the boxes, so the user can correct it instead of typing it again.
    EXPECT_EQ(Box(*e, 0), r.number);
    EXPECT_EQ(Box(*e, 1), r.name);
    // Not cleared between the cases, so it holds only if none of them redrew a row.
    EXPECT_TRUE(redrawn.empty());
  }
}

TEST_F(FrameTest, AnEmptiedKeyBoxTakesTheRecordOutOfUseAndKeepsItsFields) {
  struct Emptying {
    int kind;
    // Puts record 4 in use and gives its other fields values that check can recognise afterwards.
    std::function<void()> fill;
    std::function<void()> check;
  };
  const Emptying cases[] = {
      {1, [] { UseRadioId(4, "Five", 55); Codeplug::Persons(Data)[4].CC = 3; },
       [] { EXPECT_EQ(Codeplug::Persons(Data)[4].Code, 55); EXPECT_EQ(Codeplug::Persons(Data)[4].CC, 3); EXPECT_EQ(Name(Codeplug::Persons(Data)[4].Name), "Five"); }},
      {4, [] { Codeplug::CBs(Data)[4].Valid = 1; Codeplug::CBs(Data)[4].CallID.Set(std::string_view("12")); Codeplug::CBs(Data)[4].Num = 2; Codeplug::CBs(Data)[4].CBName.Set(std::string_view("B")); },
       [] { EXPECT_EQ(Name(Codeplug::CBs(Data)[4].CallID), "12"); EXPECT_EQ(Codeplug::CBs(Data)[4].Num, 2); EXPECT_EQ(Name(Codeplug::CBs(Data)[4].CBName), "B"); }},
      {9, [] { Codeplug::AMs(Data)[4].Valid = 1; Codeplug::AMs(Data)[4].RxFre = 120; Codeplug::AMs(Data)[4].Scan = 0; Codeplug::AMs(Data)[4].Name.Set(std::string_view("Tower")); },
       [] { EXPECT_EQ(Codeplug::AMs(Data)[4].RxFre, 120); EXPECT_EQ(Codeplug::AMs(Data)[4].Scan, 0); EXPECT_EQ(Name(Codeplug::AMs(Data)[4].Name), "Tower"); }},
      {12, [] { Codeplug::PreSMSs(Data)[4].Valid = 1; Codeplug::PreSMSs(Data)[4].Context.Set(std::string_view("Old")); Codeplug::PreSMSs(Data)[4].Code = 9; },
       [] { EXPECT_EQ(Name(Codeplug::PreSMSs(Data)[4].Context), "Old"); EXPECT_EQ(Codeplug::PreSMSs(Data)[4].Code, 9); }},
      {13, [] { Codeplug::FMs(Data)[4].Valid = 1; Codeplug::FMs(Data)[4].RxFre = 99.5; Codeplug::FMs(Data)[4].Scan = 0; },
       [] { EXPECT_EQ(Codeplug::FMs(Data)[4].RxFre, 99.5); EXPECT_EQ(Codeplug::FMs(Data)[4].Scan, 0); }},
  };
  for (const Emptying& c : cases) {
    SCOPED_TRACE(c.kind);
    c.fill();
    auto e = OpenEditor(c.kind, 5);
    // Shows that the key was really loaded; otherwise emptying the box below would prove nothing.
    EXPECT_FALSE(Box(*e, 0).empty());
    e->EditText(0, "");
    EXPECT_EQ(e->CommandOK_Click(), ListEditorFrame::SaveResult::Closed);
    // This call takes the index from 0, so 4 is the record the editor opened as row 5.
    EXPECT_FALSE(ListKinds::IsEntryInUse(c.kind, 4));
    c.check();
  }
}

TEST(TextRules, KeyFilterOfTheThreeVariants) {
  using TextRules::Keys;
  constexpr int32_t kSw = TextRules::kSwallowed, kNext = TextRules::kNextControl;
  struct Key {
    int32_t code;
    // The expected result under each filter: the character to insert, or one of the two special
    // codes above.
    int32_t digits, decimal, hex;
  };
  // Hex raises a to f to capitals. Codes 3, 22 and 24 are the characters of Ctrl+C, Ctrl+V and
  // Ctrl+X and are swallowed, while 8 and 127, backspace and delete, pass. 0xFF11 is the
  // full-width digit one, which does not count as a digit.
  const Key keys[] = {
      {'5', '5', '5', '5'},      {'.', kSw, '.', kSw},       {'a', kSw, kSw, 'A'},     {'f', kSw, kSw, 'F'},
      {'g', kSw, kSw, kSw},      {'C', kSw, kSw, 'C'},       {' ', kSw, kSw, kSw},     {'-', kSw, kSw, kSw},
      {3, kSw, kSw, kSw},        {22, kSw, kSw, kSw},        {24, kSw, kSw, kSw},      {13, kNext, kNext, kNext},
      {8, 8, 8, 8},              {127, 127, 127, 127},       {0xFF11, kSw, kSw, kSw},  {200, kSw, kSw, kSw},
      {-5, kSw, kSw, kSw},
  };
  for (const Key& k : keys) {
    SCOPED_TRACE(k.code);
    EXPECT_EQ(TextRules::KeyPress(Keys::Digits, k.code), k.digits);
    EXPECT_EQ(TextRules::KeyPress(Keys::Decimal, k.code), k.decimal);
    EXPECT_EQ(TextRules::KeyPress(Keys::Hex, k.code), k.hex);
    // Without a filter even 13 and -5 come back as they went in.
    EXPECT_EQ(TextRules::KeyPress(Keys::Any, k.code), k.code);
  }
  // Pasted, dropped or input-method text passes the same filter: full-width digits too.
  EXPECT_EQ(TextRules::FilterText(Keys::Digits, "1a2\xEF\xBC\x93 4\r\n"), "124");
  EXPECT_EQ(TextRules::FilterText(Keys::Decimal, "98.3MHz"), "98.3");
  // No prefix is recognised: the x, the dash and the G drop out one by one, and the leading 0
  // stays.
  EXPECT_EQ(TextRules::FilterText(Keys::Hex, "0x1f-Ge"), "01FE");
  EXPECT_EQ(TextRules::FilterText(Keys::Any, "any \xE4\xB8\xAD"), "any \xE4\xB8\xAD");
}

TEST_F(FrameTest, ByteLimitCountsTwoByteCharactersAndNeverCutsOneInHalf) {
  // Must come before any limit is measured: the counts below rest on a code page where this
  // character takes two bytes, although its UTF-8 form has three.
  ModMain::SysLCID = "804";
  const std::string zhong = "\xE4\xB8\xAD";  // one character, two bytes in the code page
  auto rep = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  struct Limit {
    std::string text;
    // Zero means no limit, as the last entry shows.
    int max;
    std::string kept;
  };
  const Limit limits[] = {
      {rep(zhong, 16), 16, rep(zhong, 8)},
      {"a" + rep(zhong, 8), 16, "a" + rep(zhong, 7)},  // the eighth would need bytes 16 and 17
      {"  abc  ", 16, "  abc  "},                      // within the limit: as typed
      {"  " + rep("x", 16) + "  ", 16, "  " + rep("x", 16) + "  "},  // trimmed it fits: as typed
      {"  " + rep("x", 17) + "  ", 16, rep("x", 16)},                // over it: trimmed, then cut
      {"", 16, ""},
      {rep(zhong, 3), 0, rep(zhong, 3)},
  };
  for (const Limit& l : limits) EXPECT_EQ(TextRules::LimitBytes(l.text, l.max), l.kept) << l.text;
  // The full-width 2 is dropped, not turned into a plain one. The literal is split because a hex
  // escape would otherwise take the following 3 as one more of its digits.
  EXPECT_EQ(TextRules::OneByteChars("1\xEF\xBC\x92" "3" + zhong), "13");

  // In the editors: 26 two-byte characters of a radio ID name keep 13; the address-book and
  // air-band names keep their field's bytes (15 and 16) as well.
  auto person = OpenEditor(1, 1);
  person->EditText(1, rep(zhong, 26));
  EXPECT_EQ(Box(*person, 1), rep(zhong, 13));
  auto cb = OpenEditor(4, 1);
  cb->EditText(1, rep(zhong, 15));
  // Seven characters fill 14 bytes; an eighth would need bytes 15 and 16, one more than the field
  // has.
  EXPECT_EQ(Box(*cb, 1), rep(zhong, 7));
  auto am = OpenEditor(9, 1);
  am->EditText(1, rep(zhong, 16));
  EXPECT_EQ(Box(*am, 1), rep(zhong, 8));
  // The number boxes keep only what their filter takes, whichever way the text came in.
  person->EditText(0, "12\xEF\xBC\x93" "4");
  EXPECT_EQ(Box(*person, 0), "124");
  cb->EditText(0, "0\xEF\xBC\x91" "2x");
  // The box holds text, so the leading zero survives when the full-width 1 and the x are removed.
  EXPECT_EQ(Box(*cb, 0), "02");
}

}  // namespace
}  // namespace editors_test
