// The rules of each editor of one record: what its boxes make of their input, what it
// stores, its messages and the reference check after its save.
#include <string>

#include "model/records/data_head.h"
#include "model/stored_form.h"
#include "record_editor_fixture.h"

namespace editors_test {
namespace {

using SaveResult = ListEditorFrame::SaveResult;

// List kind 1 opens this editor. The rows given to OpenEditor count from 1 while Codeplug::Persons
// is indexed from 0, so row 2 below is checked in Persons(Data)[1].
class RadioIdEditorTest : public RecordEditorTest {};

TEST_F(RadioIdEditorTest, NumberBoxIsNormalisedAndClamped) {
  // Zero is raised to 1, a number above 16777215 comes down to it and leading zeros drop. An empty
  // box stays empty instead of becoming 1, because an empty number has its own meaning at the
  // save: it takes the record out of use.
  const std::pair<const char*, const char*> numbers[] = {
      {"0", "1"}, {"99999999", "16777215"}, {"007", "7"}, {"16777215", "16777215"}, {"", ""}};
  auto e = OpenEditor(1, 1);
  for (auto [typed, shown] : numbers) {
    e->EditText(0, typed);
    e->Text1_LostFocus(0);
    EXPECT_EQ(Box(*e, 0), shown) << typed;
  }
}

// The number box holds the record's own range: a number above it is stored as the highest
// code the record holds, and the stored record is within its description's ranges.
TEST_F(RadioIdEditorTest, TheHighestNumberIsTheHighestCodeTheRecordHolds) {
  // The limit is read from the stored form's description of the field, so this test follows the
  // record if its range changes, unlike the literal numbers in the test above.
  const StoredForm::Field& code = StoredForm::FieldOf<&SelfCodeData::Code>();
  const int64_t highest = StoredForm::RangeOf(code).hi;
  auto e = OpenEditor(1, 1);
  // One above the limit is typed and the test itself sends no focus loss, so the number has to be
  // held to the range by the time OK has stored it.
  e->EditText(0, std::to_string(highest + 1));
  e->EditText(1, "Top");
  EXPECT_EQ(e->CommandOK_Click(), SaveResult::Closed);
  EXPECT_EQ(Codeplug::Persons(Data)[0].Code, highest);
  const auto& fields = StoredForm::LayoutOf<SelfCodeData>().fields;
  EXPECT_EQ(StoredForm::FirstOutsideRange(fields, &Codeplug::Persons(Data)[0]), nullptr);
}

TEST_F(RadioIdEditorTest, NamesMustBeFreeNumbersMayRepeatAndAnEmptyNameGetsTheDefault) {
  UseRadioId(0, "Base", 1234);
  auto e = OpenEditor(1, 2);
  EXPECT_EQ(Box(*e, 0), "");
  e->Text1_GotFocus(1);  // entering the empty name box offers the default name
  EXPECT_EQ(Box(*e, 1), "Radio 1");
  // The offered name is removed again to show that the save makes the default as well, not just
  // the focus event.
  e->EditText(1, "");
  e->EditText(0, "1234");  // the number of radio ID 1: accepted
  EXPECT_EQ(e->CommandOK_Click(), SaveResult::Closed);
  EXPECT_EQ(Name(Codeplug::Persons(Data)[1].Name), "Radio 1");
  // "Radio 1" fills characters 0 to 6, so index 7 is the first one after the name.
  EXPECT_EQ(Codeplug::Persons(Data)[1].Name[7], u'\0');  // name and one zero character
  EXPECT_EQ(Codeplug::Persons(Data)[1].Code, 1234);

  e = OpenEditor(1, 3);
  e->EditText(0, "5");
  e->EditText(1, "base");  // other letter case: free
  EXPECT_EQ(e->CommandOK_Click(), SaveResult::Closed);
  e = OpenEditor(1, 4);
  e->EditText(0, "6");
  e->EditText(1, "Base");
  EXPECT_EQ(e->CommandOK_Click(), SaveResult::Refused);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"99000"});

  // An empty name is tested before the default is made.
  Codeplug::Persons(Data)[9].Valid = 1;
  // Record 10 is now in use with an empty name, so the empty name box of row 4 clashes with it.
  // Making the default name before the test for a free name would hide this clash.
  Codeplug::Persons(Data)[9].Name.ClearNul();
  ui.Clear();
  e = OpenEditor(1, 4);
  e->EditText(0, "6");
  EXPECT_EQ(e->CommandOK_Click(), SaveResult::Refused);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"99000"});
}

TEST_F(RadioIdEditorTest, ColourCodeOutsideTheListShowsAndStoresZero) {
  // The values lie on both sides of the list, which runs from 0 to 15: one below it, the first one
  // above it and one far above it.
  for (int16_t cc : {int16_t{-1}, int16_t{16}, int16_t{300}}) {
    UseRadioId(0, "A", 1);
    Codeplug::Persons(Data)[0].CC = cc;
    auto e = OpenEditor(1, 1);
    EXPECT_EQ(e->Combo1[0].items.size(), 16u);
    EXPECT_EQ(e->Combo1[0].Text(), "0");
    // OK without touching the list still writes the shown 0, so opening and confirming such a
    // record replaces the bad colour code.
    e->CommandOK_Click();
    EXPECT_EQ(Codeplug::Persons(Data)[0].CC, 0);
  }
  UseRadioId(0, "A", 1);
  Codeplug::Persons(Data)[0].CC = 15;
  auto e = OpenEditor(1, 1);
  e->ChooseCombo(0, 9);
  e->CommandOK_Click();
  EXPECT_EQ(Codeplug::Persons(Data)[0].CC, 9);
}

TEST_F(RadioIdEditorTest, ChannelsFollowWhenTheRadioIdGoesOutOfOrComesIntoUse) {
  UseRadioId(0, "One", 1);
  UseRadioId(1, "Two", 2);
  // Own_ID is an index from 0 into the radio IDs, so 1 names "Two", the record that row 2 edits.
  UseChannel(1, "A").Own_ID = 1;
  UseChannel(2, "B").Own_ID = 0;
  auto e = OpenEditor(1, 2);
  // An empty number takes the radio ID out of use at the save. Channel 1 pointed at it and must
  // move on, while channel 2 already names index 0 and stays.
  e->EditText(0, "");
  e->CommandOK_Click();
  EXPECT_EQ(Codeplug::CHs(Data)[0].Own_ID, 0);  // to the first radio ID in use
  EXPECT_EQ(Codeplug::CHs(Data)[1].Own_ID, 0);

  // The only radio ID in use: every channel in use names it.
  Codeplug::Persons(Data)[0].Valid = 0;
  // The first half took index 1 out of use and the line above took out index 0. Row 3 therefore
  // becomes the sole radio ID in use, and both channels must change to index 2.
  e = OpenEditor(1, 3);
  e->EditText(0, "33");
  e->EditText(1, "Three");
  e->CommandOK_Click();
  EXPECT_EQ(Codeplug::CHs(Data)[0].Own_ID, 2);
  EXPECT_EQ(Codeplug::CHs(Data)[1].Own_ID, 2);
}

class AddressBookEditorTest : public RecordEditorTest {};

TEST_F(AddressBookEditorTest, NumbersAreTextWithTheirLeadingZeros) {
  auto e = OpenEditor(4, 1);
  e->EditText(0, "12");
  e->EditText(1, "Twelve");
  // Next stores the open row before it moves on, so the three entries land in CBs(Data)[0], [1]
  // and [2] through one editor.
  e->Command_Next_Click();
  // "12" and "0012" would be equal as numbers. Both are accepted because entries are compared as
  // text.
  e->EditText(0, "0012");
  e->EditText(1, "Zero twelve");
  e->Command_Next_Click();
  e->EditText(0, std::string(14, '9'));
  e->EditText(1, "Nines");
  EXPECT_EQ(e->CommandOK_Click(), SaveResult::Closed);
  EXPECT_TRUE(ui.messages.empty());
  // Num holds the count of digits in CallID, here 4 for "0012". Readers cut the field to this
  // count, so the two must be stored together.
  EXPECT_EQ(Codeplug::CBs(Data)[1].Num, 4);
  EXPECT_EQ(Mod_Show_CBL::TrimToLen(Codeplug::CBs(Data)[1].CallID, Codeplug::CBs(Data)[1].Num), "0012");
  EXPECT_EQ(Codeplug::CBs(Data)[1].CallID[4], u'\0');
  EXPECT_EQ(Mod_Show_CBL::TrimToLen(Codeplug::CBs(Data)[2].CallID, Codeplug::CBs(Data)[2].Num), std::string(14, '9'));
  EXPECT_EQ(Box(*OpenEditor(4, 2), 0), "0012");

  // Two entries with empty names: the second is refused.
  e = OpenEditor(4, 4);
  e->EditText(0, "4");
  e->CommandOK_Click();
  e = OpenEditor(4, 5);
  e->EditText(0, "5");
  EXPECT_EQ(e->CommandOK_Click(), SaveResult::Refused);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"99000"});
}

TEST_F(AddressBookEditorTest, TheNumberBoxTakesDigitsOnlyAndAStoredCountBeyondTheFieldIsSafe) {
  auto e = OpenEditor(4, 1);
  EXPECT_FALSE(e->Text1[0].inputMethod);
  EXPECT_EQ(e->Text1_KeyPress(0, 'a'), TextRules::kSwallowed);
  // Text set as a whole passes no key press, so the box has to filter it as well: the letter is
  // dropped and the digits around it close up.
  e->EditText(0, "1a2");
  EXPECT_EQ(Box(*e, 0), "12");
  // A count from a file beyond the field shows the whole field, never more.
  Codeplug::CBs(Data)[7].Valid = 1;
  Codeplug::CBs(Data)[7].CallID.Set(std::u16string(14, u'8'));
  Codeplug::CBs(Data)[7].Num = 300;
  EXPECT_EQ(Box(*OpenEditor(4, 8), 0), std::string(14, '8'));
  // A negative count is treated as no digits, although the field still holds 14 of them.
  Codeplug::CBs(Data)[7].Num = -4;
  EXPECT_EQ(Box(*OpenEditor(4, 8), 0), "");
}

class MessageEditorTest : public RecordEditorTest {};

TEST_F(MessageEditorTest, LinesAreStoredWithCrLfAndShownAgainWithLf) {
  SMSData& m = Codeplug::PreSMSs(Data)[2];
  m.Code = 77;
  m.Readed = 2;
  m.Attr = 3;
  m.Seq = 5;
  auto e = OpenEditor(12, 3);
  // The blanks after the last break are cut but the break itself stays, so the stored text ends in
  // CR LF and the box shows a final LF when opened again.
  e->EditText(0, "  first\nsecond\n  ");
  e->CommandOK_Click();
  EXPECT_EQ(m.Valid, 1);
  EXPECT_EQ(Name(m.Context), "  first\r\nsecond\r\n");  // leading blanks stay, trailing go
  // Saving a text sets Code, Readed and Attr back to 0 and leaves Seq at its 5, so the save must
  // not clear the whole record.
  EXPECT_EQ(m.Code, 0);
  EXPECT_EQ(m.Readed, 0);
  EXPECT_EQ(m.Attr, 0);
  EXPECT_EQ(m.Seq, 5);
  EXPECT_EQ(Box(*OpenEditor(12, 3), 0), "  first\nsecond\n");
}

TEST_F(MessageEditorTest, BlanksAndLineBreaksOnlyTakeTheMessageOutOfUse) {
  SMSData& m = Codeplug::PreSMSs(Data)[0];
  m.Valid = 1;
  m.Context.Set(std::string_view("Keep"));
  m.Code = 4;
  auto e = OpenEditor(12, 1);
  e->EditText(0, " \n \n");
  e->CommandOK_Click();
  // Taking a message out of use clears Valid and leaves the old text and Code in the record.
  EXPECT_EQ(m.Valid, 0);
  EXPECT_EQ(Name(m.Context), "Keep");
  EXPECT_EQ(m.Code, 4);
  // Cancel leaves number, status and send type.
  m.Valid = 1;
  e = OpenEditor(12, 1);
  e->EditText(0, "changed");
  // Destroying the editor without OK stands for Cancel. What was typed lives in the editor until a
  // save, so the record keeps its text.
  e.reset();
  EXPECT_EQ(Name(m.Context), "Keep");
  EXPECT_EQ(m.Code, 4);
}

TEST_F(MessageEditorTest, TheByteLimitCountsLineBreaksAsTwoBytes) {
  ModMain::SysLCID = "804";
  auto e = OpenEditor(12, 1);
  const std::string hundred(100, 'x');
  e->EditText(0, hundred);
  EXPECT_EQ(Box(*e, 0), hundred);
  e->CommandOK_Click();
  EXPECT_EQ(Name(Codeplug::PreSMSs(Data)[0].Context), hundred);
  EXPECT_EQ(Codeplug::PreSMSs(Data)[0].Context[100], u'\0');

  e = OpenEditor(12, 2);
  std::string sixty;
  // Each round adds one character that is three bytes in UTF-8 but counts as two towards the limit
  // of 100, so 50 of the 60 characters remain.
  for (int i = 0; i < 60; ++i) sixty += "\xE4\xB8\xAD";
  e->EditText(0, sixty);
  EXPECT_EQ(Utf::ToU16(Box(*e, 0)).size(), 50u);
  // 49 letters and a break of two bytes make 51, which leaves room for 49 of the 60 letters on the
  // second line.
  e->EditText(0, std::string(49, 'a') + "\n" + std::string(60, 'b'));
  EXPECT_EQ(Box(*e, 0), std::string(49, 'a') + "\n" + std::string(49, 'b'));
  // Cutting stops at the break that does not fit. The "b" behind it goes too, although one byte
  // would still be free after the 99 letters.
  e->EditText(0, std::string(99, 'a') + "\nb");  // the break would need bytes 100 and 101
  EXPECT_EQ(Box(*e, 0), std::string(99, 'a'));
}

TEST_F(MessageEditorTest, TheCaretGoesToTheLineAfterTheEnterWhenTheBoxIsEnteredAgain) {
  auto e = OpenEditor(12, 1);
  // As is an unchecked static_cast, so the kind given to OpenEditor must be one whose editor
  // really is this type.
  auto& sms = As<Frm_X_SMS_Core>(e);
  EXPECT_FALSE(sms.CaretTarget());
  sms.Text1_KeyUp_Enter(2);
  EXPECT_EQ(sms.CaretTarget(), 3);
  e->Command_Next_Click();  // a load forgets it
  EXPECT_FALSE(sms.CaretTarget());
  // Selecting the whole text on focus would override the caret position kept here.
  EXPECT_FALSE(e->Text1[0].selectAllOnFocus);
}

TEST_F(MessageEditorTest, TheOtherMessageListsAreEditedTheSameWay) {
  for (int kind : {10, 11}) {
    auto e = OpenEditor(kind, 4);
    e->EditText(0, "list " + std::to_string(kind));
    e->CommandOK_Click();
    const SMSData& m = (kind == 10 ? Codeplug::SMS10(Data) : Codeplug::SMS11(Data))[3];
    EXPECT_EQ(m.Valid, 1);
    EXPECT_EQ(Name(m.Context), "list " + std::to_string(kind));
  }
  // The same row of list 12 must stay untouched, which shows that each kind writes to its own
  // list.
  EXPECT_EQ(Codeplug::PreSMSs(Data)[3].Valid, 0);
}

class AesKeyEditorTest : public RecordEditorTest {};

TEST_F(AesKeyEditorTest, KeysAreStoredRightAlignedAndShownAsTyped) {
  auto e = OpenEditor(16, 1);
  // The list index is the key id itself: entry 0 is the text for none, followed by the ids up to
  // 255.
  EXPECT_EQ(e->Combo1[0].items.size(), 256u);
  EXPECT_EQ(e->Combo1[0].items[0], "20050");
  EXPECT_EQ(e->Combo1[0].items[255], "255");
  EXPECT_EQ(Box(*e, 0), "");  // the default key of a new codeplug: no digits typed
  EXPECT_EQ(e->Text1_KeyPress(0, 'b'), 'B');
  e->EditText(0, "abc");
  EXPECT_EQ(Box(*e, 0), "ABC");
  e->CommandOK_Click();
  EMG_Code32& k = Codeplug::EMG_Code32s(Data)[0];
  // The three typed digits stand at the right end of a field of 64, after 61 zeros. The count of 3
  // in aes_key_num tells a later opening how many digits from the right to show, since the zeros
  // alone cannot tell padding from typed digits.
  EXPECT_EQ(Name(k.EMG_Key), std::string(61, '0') + "ABC");
  EXPECT_EQ(k.aes_key_num, 3);

  // Opened again it shows what was typed, and OK without a change leaves the record alone.
  const EMG_Code32 stored = k;
  e = OpenEditor(16, 1);
  EXPECT_EQ(Box(*e, 0), "ABC");
  e->CommandOK_Click();
  EXPECT_TRUE(k == stored);

  // An unchanged default key stays the default; an emptied key is 64 zeros and count 0.
  const EMG_Code32 fresh = Codeplug::EMG_Code32s(Data)[1];
  OpenEditor(16, 2)->CommandOK_Click();
  EXPECT_TRUE(Codeplug::EMG_Code32s(Data)[1] == fresh);
  e = OpenEditor(16, 1);
  e->EditText(0, "");
  e->CommandOK_Click();
  EXPECT_EQ(Name(k.EMG_Key), std::string(64, '0'));
  EXPECT_EQ(k.aes_key_num, 0);
}

TEST_F(AesKeyEditorTest, AnIdThatAnotherKeyCarriesIsRefusedWhenPicked) {
  Codeplug::EMG_Code32s(Data)[4].key_id = 9;
  Codeplug::EMG_Code32s(Data)[0].key_id = 5;
  Codeplug::EMG_Code32s(Data)[7].key_id = 9;
  // Keys 5 and 8 both carry id 9. The clash is tested when an id is picked and not when a record
  // is loaded, so opening either one shows no message.
  EXPECT_EQ(OpenEditor(16, 8)->Combo1[0].index, 9);  // opening a key whose id another carries
  auto e = OpenEditor(16, 1);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(e->Combo1[0].index, 5);
  e->ChooseCombo(0, 9);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"21700"});
  // A refused pick falls back to 0, not to the id 5 that the key had before.
  EXPECT_EQ(e->Combo1[0].index, 0);
  ui.Clear();
  // The record still stores 5 although the list now stands at 0, so the test for clashes has to
  // leave out the record being edited.
  e->ChooseCombo(0, 5);  // its own id again: no clash with itself
  e->ChooseCombo(0, 0);  // "none" never clashes
  e->ChooseCombo(0, 200);
  EXPECT_TRUE(ui.messages.empty());
  e->CommandOK_Click();
  EXPECT_EQ(Codeplug::EMG_Code32s(Data)[0].key_id, 200);
}

TEST_F(AesKeyEditorTest, ARecordFromAFileWithOddContentsIsShownSafely) {
  EMG_Code32& k = Codeplug::EMG_Code32s(Data)[2];
  k.key_id = 255;
  // X and Y are not hex digits and are left out of the box. The count of 200 set next is beyond
  // the field's 64 digits and must not be used as a length.
  k.EMG_Key.Set(std::string_view("12XY34"));
  k.aes_key_num = 200;
  auto e = OpenEditor(16, 3);
  EXPECT_EQ(e->Combo1[0].Text(), "255");
  EXPECT_EQ(Box(*e, 0), "1234");
  const EMG_Code32 before = k;
  // Nothing was edited, so OK keeps the odd contents as they are instead of storing the filtered
  // text.
  e->CommandOK_Click();
  EXPECT_TRUE(k == before);
}

class EmgCodeEditorTest : public RecordEditorTest {};

TEST_F(EmgCodeEditorTest, CodeNumberAndValueRules) {
  auto e = OpenEditor(7, 2);
  EXPECT_EQ(Box(*e, 0), "FFFF");
  EXPECT_EQ(Box(*e, 1), "FFFF");
  e->CommandOK_Click();
  EXPECT_EQ(Codeplug::EMG_Codes(Data)[1].Code_N, 0xFFFF);
  EXPECT_EQ(Codeplug::EMG_Codes(Data)[1].Code_E, 0xFFFF);

  struct NumberCase {
    const char* typed;
    const char* shown;
    int32_t stored;
  };
  // The number is padded to four hex digits when the box loses the focus. A typed zero becomes 1,
  // but an empty box gives 0000 and stores 0, so empty and "0" are different inputs.
  const NumberCase numbers[] = {{"ab", "00AB", 0xAB}, {"0", "0001", 1}, {"000", "0001", 1}, {"", "0000", 0},
                                {"1A", "001A", 0x1A}, {"ffff", "FFFF", 0xFFFF}};
  for (const NumberCase& c : numbers) {
    e = OpenEditor(7, 3);
    e->EditText(0, c.typed);
    e->Text1_LostFocus(0);
    EXPECT_EQ(Box(*e, 0), c.shown) << c.typed;
    e->CommandOK_Click();
    EXPECT_EQ(Codeplug::EMG_Codes(Data)[2].Code_N, c.stored) << c.typed;
  }

  // Entering the value box empties it; left empty the stored value stays.
  Codeplug::EMG_Codes(Data)[3].Code_E = 26;
  e = OpenEditor(7, 4);
  EXPECT_EQ(Box(*e, 1), "001A");
  e->Text1_GotFocus(1);
  EXPECT_EQ(Box(*e, 1), "");
  EXPECT_EQ(e->Text1[1].maxLength, 4);
  e->Text1_LostFocus(1);
  EXPECT_EQ(Box(*e, 1), "");
  e->CommandOK_Click();
  EXPECT_EQ(Codeplug::EMG_Codes(Data)[3].Code_E, 26);
  // Unlike the number box, the value box accepts 0 and adds no leading zeros. "c0de" is merely
  // shown in capitals.
  for (auto [typed, stored] : {std::pair{"0", 0}, {"7", 7}, {"c0de", 0xC0DE}}) {
    e = OpenEditor(7, 4);
    e->Text1_GotFocus(1);
    e->EditText(1, typed);
    e->Text1_LostFocus(1);
    EXPECT_EQ(Box(*e, 1), TextRules::FilterText(TextRules::Keys::Hex, typed));  // as typed, no zeros
    e->CommandOK_Click();
    EXPECT_EQ(Codeplug::EMG_Codes(Data)[3].Code_E, stored);
  }
  // Cancel discards what the focus losses wrote into the working copy.
  e = OpenEditor(7, 4);
  e->EditText(0, "12");
  e->Text1_LostFocus(0);
  e.reset();
  EXPECT_EQ(Codeplug::EMG_Codes(Data)[3].Code_N, 0xFFFF);
}

TEST_F(EmgCodeEditorTest, CheckEncryptAndCodesBeyondFourDigits) {
  // Text with the &H prefix is read as hex, other text as decimal: 12 gives 000C and 1.6 is
  // rounded to 2. Numbers are held between 0001 and FFFF, while text that is no number gives 0000.
  const std::pair<const char*, const char*> cases[] = {
      {"&H1A", "001A"}, {"&HFFFF", "FFFF"}, {"&H10000", "FFFF"}, {"&H0", "0001"}, {"&H", "0000"},
      {"12", "000C"},   {"1.6", "0002"},    {"-5", "0001"},      {"x", "0000"},   {"&HZZ", "0000"}};
  for (auto [text, result] : cases) EXPECT_EQ(Frm_X_EMG_Code1_Core::Check_Encrypt(text), result) << text;
  // Opening a record does not clamp: the box shows the low four hex digits, so 0x12345 appears as
  // 2345 and -1 as FFFF.
  Codeplug::EMG_Codes(Data)[0].Code_N = 0x12345;
  Codeplug::EMG_Codes(Data)[0].Code_E = -1;
  auto e = OpenEditor(7, 1);
  EXPECT_EQ(Box(*e, 0), "2345");
  EXPECT_EQ(Box(*e, 1), "FFFF");
}

class BandEditorTest : public RecordEditorTest {};

TEST_F(BandEditorTest, FrequenciesAreFormattedAndHeldToTheBand) {
  struct FreqCase {
    int kind;
    const char* typed;
    const char* shown;
    bool warned;
  };
  // Kind 13 shows two decimals and accepts 87.5 to 108; kind 9 shows five and accepts 108 to 145.
  // A number outside is moved to the nearer limit with a warning, the limit itself passes
  // silently, and text that is no number empties the box without a warning.
  const FreqCase cases[] = {{13, "98.3", "98.30", false},   {13, "120", "108.00", true},   {13, "80", "87.50", true},
                            {13, "1.2.3", "", false},      {9, "118.1", "118.10000", false}, {9, "100", "108.00000", true},
                            {9, "150", "145.00000", true}, {9, "108", "108.00000", false}};
  // The warning names the range the box accepts on its second line.
  for (const FreqCase& c : cases) {
    ui.Clear();
    auto e = OpenEditor(c.kind, 5);
    e->EditText(0, c.typed);
    e->Text1_LostFocus(0);
    EXPECT_EQ(Box(*e, 0), c.shown) << c.typed;
    const std::string range = c.kind == 13 ? "2001\n87.5 - 108 MHz" : "2001\n108 - 145 MHz";
    EXPECT_EQ(ui.Texts(), c.warned ? std::vector<std::string>{range} : std::vector<std::string>{}) << c.typed;
  }
}

TEST_F(BandEditorTest, ChannelsNotInUseOpenEmptyWithScanOn) {
  for (int kind : {13, 9}) {
    auto e = OpenEditor(kind, 5);
    EXPECT_EQ(Box(*e, 0), "");
    EXPECT_EQ(e->Combo1[0].index, 1);
    EXPECT_EQ(e->Combo1[0].items, (std::vector<std::string>{"21350", "21351"}));
    EXPECT_TRUE(e->Combo1[0].enabled);
  }
  // Also when the dialog came from a named channel by Next.
  Codeplug::AMs(Data)[3].Valid = 1;
  Codeplug::AMs(Data)[3].RxFre = 120;
  Codeplug::AMs(Data)[3].Scan = 0;
  Codeplug::AMs(Data)[3].Name.Set(std::string_view("Named"));
  auto e = OpenEditor(9, 4);
  EXPECT_EQ(Box(*e, 1), "Named");
  EXPECT_EQ(e->Combo1[0].index, 0);
  // Row 5 is not in use. The load must reset the name and the scan choice, or "Named" and scan off
  // would carry over from row 4.
  e->Command_Next_Click();
  EXPECT_EQ(Box(*e, 0), "");
  EXPECT_EQ(Box(*e, 1), "");
  EXPECT_EQ(e->Combo1[0].index, 1);
}

TEST_F(BandEditorTest, TheVfoStaysInUseWithScanOff) {
  for (int kind : {13, 9}) {
    auto e = OpenEditor(kind, 100);
    // Row 101, index 100, is the last row and holds the VFO. It is reached by Next here, so its
    // special state must be set by the move too and not just at opening.
    e->Command_Next_Click();
    EXPECT_EQ(Mod_Edit::CurRow[static_cast<std::size_t>(kind)], 101);
    EXPECT_FALSE(e->Combo1[0].enabled);
    EXPECT_EQ(e->Combo1[0].index, 0);
    EXPECT_FALSE(e->Command_Next.enabled);
    const auto fm = Codeplug::FMs(Data)[100];
    const auto am = Codeplug::AMs(Data)[100];
    // On other rows an empty frequency takes the channel out of use. Here the save has to leave
    // the record as it was, which the copies taken above prove for both lists.
    e->EditText(0, "");
    e->CommandOK_Click();
    EXPECT_TRUE(Codeplug::FMs(Data)[100] == fm);
    EXPECT_TRUE(Codeplug::AMs(Data)[100] == am);
    EXPECT_EQ(e->FocusAfterMove(), 0);
  }
  // The scan list is disabled on this row, so the user could not correct this value. The save
  // writes scan off itself.
  Codeplug::FMs(Data)[100].Scan = 1;  // from a file
  auto e = OpenEditor(13, 101);
  e->EditText(0, "100");
  e->CommandOK_Click();
  EXPECT_EQ(Codeplug::FMs(Data)[100].Scan, 0);
  EXPECT_EQ(Codeplug::FMs(Data)[100].RxFre, 100.0);
}

TEST_F(BandEditorTest, TheCurrentChannelsFollowAChannelGoneOutOfUse) {
  Codeplug::FMs(Data)[4].Valid = 1;
  Codeplug::FMs(Data)[4].RxFre = 99;
  Codeplug::FMs(Data)[4].Scan = 0;
  // Work_FMCH is an index from 0, so 4 is the channel that row 5 edits.
  Codeplug::DataHead(Data).OptionData.Work_FMCH = 4;
  auto e = OpenEditor(13, 5);
  e->EditText(0, "");
  e->CommandOK_Click();
  EXPECT_EQ(Codeplug::FMs(Data)[4].Valid, 0);
  // Going out of use clears Valid and leaves the old frequency in the record.
  EXPECT_EQ(Codeplug::FMs(Data)[4].RxFre, 99);
  EXPECT_EQ(Codeplug::DataHead(Data).OptionData.Work_FMCH, 0);  // the first FM channel in use

  Codeplug::AMs(Data)[6].Valid = 1;
  Codeplug::AMs(Data)[6].RxFre = 130;
  // With index 0 out of use and index 2 in use, the expected result is 2. A fixed fallback to 0
  // would fail here.
  Codeplug::AMs(Data)[0].Valid = 0;
  Codeplug::AMs(Data)[2].Valid = 1;
  Codeplug::OptionalExData(Data).ExOpt07 = 6;
  e = OpenEditor(9, 7);
  // A name does not keep the channel in use; the empty frequency decides.
  e->EditText(1, "Gone");
  e->EditText(0, "");
  e->CommandOK_Click();
  EXPECT_EQ(Codeplug::AMs(Data)[6].Valid, 0);
  EXPECT_EQ(Codeplug::OptionalExData(Data).ExOpt07, 2);  // the first air-band channel in use
}

TEST_F(BandEditorTest, AirBandNamesAreStoredWithoutZeroAndMayRepeat) {
  for (int row : {1, 2}) {
    auto e = OpenEditor(9, row);
    e->EditText(0, "121.5");
    e->EditText(1, "Tower  ");
    EXPECT_EQ(e->CommandOK_Click(), SaveResult::Closed);
  }
  EXPECT_TRUE(ui.messages.empty());
  // The field is filled up with blanks and has no zero character after the name, unlike the radio
  // ID names. The box cuts these blanks off again when it loads.
  EXPECT_EQ(Codeplug::AMs(Data)[1].Name.raw(), std::u16string(u"Tower           "));
  EXPECT_EQ(Box(*OpenEditor(9, 2), 1), "Tower");
  EXPECT_EQ(Codeplug::AMs(Data)[1].RxFre, 121.5);
}

class AutoRepEditorTest : public RecordEditorTest {};

TEST_F(AutoRepEditorTest, OffsetsAreHeldToTheirRangeWithTheirMessages) {
  struct OffsetCase {
    const char* typed;
    double stored;
    const char* message;
  };
  // A value above 0 but below 0.001 becomes 0 with message 99023, and one above 90 becomes 90 with
  // 99024. 0.000001 is already zero at the five decimals the box shows, so it gives 0 without a
  // message.
  const OffsetCase cases[] = {{"5", 5, nullptr},        {"0.0005", 0, "99023"}, {"0.000001", 0, nullptr},
                              {"100", 90, "99024"},     {"90", 90, nullptr},    {"0.001", 0.001, nullptr},
                              {"", 0, nullptr},         {"1.2.3", 0, nullptr}};
  for (const OffsetCase& c : cases) {
    ui.Clear();
    // The offset starts at 7, a value no case expects, so a stored 0 shows that the save really
    // wrote it.
    Codeplug::AutoRepFreqs(Data)[2] = 7;
    auto e = OpenEditor(18, 3);
    e->EditText(0, c.typed);
    EXPECT_EQ(e->CommandOK_Click(), SaveResult::Closed) << c.typed;
    EXPECT_EQ(Codeplug::AutoRepFreqs(Data)[2], c.stored) << c.typed;
    EXPECT_EQ(ui.Texts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{}) << c.typed;
  }
  EXPECT_EQ(Box(*OpenEditor(18, 3), 0), "0.00000");
  Codeplug::AutoRepFreqs(Data)[2] = 5;
  EXPECT_EQ(Box(*OpenEditor(18, 3), 0), "5.00000");
}

TEST_F(AutoRepEditorTest, AnOffsetGoneEmptyClearsTheSelectionsAndAMoveStillStores) {
  Codeplug::AutoRepFreqs(Data)[1] = 5;
  // The selections count the offsets from 1, so 2 is the offset at index 1 that row 2 edits, and 0
  // selects none.
  Codeplug::DataHead(Data).OptionData.UhfAutoRep = 2;
  Codeplug::DataHead(Data).OptionData.VhfAutoRep = 2;
  auto e = OpenEditor(18, 2);
  // The value is below the lowest offset and is stored as 0, which counts as empty just like a
  // cleared box, so both selections have to go.
  e->EditText(0, "0.0005");
  e->CommandOK_Click();
  EXPECT_EQ(Codeplug::DataHead(Data).OptionData.UhfAutoRep, 0);
  EXPECT_EQ(Codeplug::DataHead(Data).OptionData.VhfAutoRep, 0);

  ui.Clear();
  e = OpenEditor(18, 2);
  e->EditText(0, "120");
  // The message does not hold the move back: 120 is stored as 90 in row 2 and the editor then goes
  // to row 1.
  EXPECT_EQ(e->Command_Prev_Click(), SaveResult::Moved);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"99024"});
  EXPECT_EQ(Codeplug::AutoRepFreqs(Data)[1], 90);
  EXPECT_EQ(Mod_Edit::CurRow[18], 1);
}

}  // namespace
}  // namespace editors_test
