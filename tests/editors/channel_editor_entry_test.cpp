// The channel editor's text boxes and its save: frequencies, offset, correction, custom
// tone, the name, the name checks, navigation and the default channel template.
#include <algorithm>

#include "editor_fixture.h"
#include "lists/grid_rows.h"
#include "model/codeplug_access.h"
#include "model/records/lists.h"

namespace editors_test {
namespace {

// Plays a person's steps in the channel editor without a window. Open loads a record into the
// working copy EditCHData, the Edit and Choose calls change the boxes, and the LostFocus calls
// turn typed text into values. Nothing reaches the codeplug until Timer_OK_Timer, which answers
// Refused, Moved or Closed; the Next and Previous clicks only decide where that save leads.
// Messages collect in ui and the numbers of redrawn records in redrawn, so both can be checked
// beside the stored data.
class ChannelEditorEntry : public EditorTest {};

TEST_F(ChannelEditorEntry, TransmitFrequencyGivesDirectionAndOffset) {
  struct Case {
    const char* rx;
    const char* tx;
    int dup;
    double offset;
    const char* rxShown;
    const char* txShown;
    int warnings;
  };
  // Dup is 1 when transmit lies above receive, 2 when below and 0 when equal, and the offset
  // carries no sign. 600 lies outside the bands and is pulled to 480 with one warning, which
  // leaves 480 - 435 = 45. 145.01234 is 0.8 of a 50 Hz step above 145.01230, so it rounds up to
  // 145.01235.
  const Case cases[] = {
      {"145", "145.6", 1, 145.6 - 145.0, "145.00000", "145.60000", 0},
      {"145", "144.4", 2, 145.0 - 144.4, "145.00000", "144.40000", 0},
      {"145", "145", 0, 0.0, "145.00000", "145.00000", 0},
      {"145.01234", "145.01234", 0, 0.0, "145.01235", "145.01235", 0},  // 50 Hz grid
      {"145", "", 1, 400.0 - 145.0, "145.00000", "400.00000", 0},  // empty: the first band's low limit
      {"abc", "435", 0, 0.0, "435.00000", "435.00000", 0},  // not a number: the old value
      {"435", "600", 1, 480.0 - 435.0, "435.00000", "480.00000", 1},
  };
  for (const Case& c : cases) {
    UseChannel(1, "One", 0);
    Open(1);
    // Talk-around is ticked before each case; otherwise the check that a duplex channel loses it
    // could pass without anything being cleared.
    ed.TickCheck1(7, true);
    // Drops messages from the earlier case, so the count below belongs to this one.
    ui.Clear();
    ed.EditText1(0, c.rx);
    ed.EditText1(1, c.tx);
    // Only the transmit box loses the focus, yet the receive text must be brought into its
    // five-decimal form as well, since the offset needs both values.
    ed.Text1_LostFocus(1);
    EXPECT_EQ(ed.Text1[0].text, c.rxShown) << c.rx << " " << c.tx;
    EXPECT_EQ(ed.Text1[1].text, c.txShown) << c.rx << " " << c.tx;
    EXPECT_EQ(ed.EditCHData.Dup, c.dup) << c.rx << " " << c.tx;
    // The table writes offsets as subtractions because 145.6 - 145.0 in doubles is not exactly
    // 0.6, and this comparison allows only a few units in the last place.
    EXPECT_DOUBLE_EQ(ed.EditCHData.Offset_Fre, c.offset) << c.rx << " " << c.tx;
    EXPECT_EQ(static_cast<int>(ui.messages.size()), c.warnings) << c.rx << " " << c.tx;
    // A duplex channel loses talk-around.
    EXPECT_EQ(ed.CheckBox1[7].ticked, c.dup == 0);
    EXPECT_EQ(ed.EditCHData.TalkAround, c.dup == 0 ? 1 : 0);
  }
}

TEST_F(ChannelEditorEntry, CorrectionAndCustomTone) {
  UseChannel(1, "One", 0);
  Open(1);
  struct Corr {
    const char* typed;
    const char* shown;
    int value;
  };
  // The value counts steps of ten and is cut toward zero, so 125 gives 12 and -125 gives -12. It
  // is held to -127 through 127, which turns 1300 into 1270. Without its point 12.6 reads as 126
  // and also gives 12; no digits at all gives 0.
  for (const Corr& c : {Corr{"125", "120", 12}, Corr{"-125", "-120", -12}, Corr{"1300", "1270", 127},
                        Corr{"-9999", "-1270", -127}, Corr{"12.6", "120", 12} /* the key filter drops "." */, Corr{"", "0", 0}, Corr{"-", "0", 0}}) {
    ed.EditText1(2, c.typed);
    ed.Text1_LostFocus(2);
    EXPECT_EQ(ed.Text1[2].text, c.shown) << c.typed;
    EXPECT_EQ(ed.EditCHData.Offset_Fre_Ex, c.value) << c.typed;
  }
  struct Tone {
    const char* typed;
    const char* shown;
    int value;
  };
  // Tones are stored in tenths, so 88.5 becomes 885, and are held between 50.0 and 260.0. Text
  // without a number gives 251.1, although the case before it left 88.5 in the box.
  for (const Tone& t : {Tone{"45", "50.0", 500}, Tone{"300", "260.0", 2600}, Tone{"88.5", "88.5", 885},
                        Tone{"", "251.1", 2511}, Tone{"...", "251.1", 2511}}) {
    ed.EditText2(t.typed);
    ed.Text2_LostFocus();
    EXPECT_EQ(ed.Text2.text, t.shown) << t.typed;
    EXPECT_EQ(ed.EditCHData.Define_CTCSS, t.value) << t.typed;
  }
}

TEST_F(ChannelEditorEntry, KeyFiltersAndPastedText) {
  struct Key {
    int box;
    char32_t ch;
    bool accepted;
  };
  // Box 2 takes a minus but no point; boxes 0 and 3 take a point. Backspace (8) and delete (127)
  // must pass or typed text could not be corrected, while Enter and the control codes of copy,
  // paste and cut (3, 22, 24) are not taken as characters.
  const Key keys[] = {
      {0, U'5', true},  {0, U'.', true},  {0, U'-', false}, {0, U'a', false}, {0, U',', false},
      {2, U'-', true},  {2, U'.', false}, {3, U'.', true},  {0, 8, true},     {0, 13, false},
      {0, 3, false},    {0, 22, false},   {0, 24, false},   {0, U'é', false}, {0, 127, true},
  };
  for (const Key& k : keys) EXPECT_EQ(ChannelEditor::AcceptNumberChar(k.box, k.ch), k.accepted) << k.box << " " << int(k.ch);
  // Pasted text is filtered one character at a time by the same rules. A comma is dropped and does
  // not become a decimal point, so the digits on both sides of it join.
  EXPECT_EQ(ChannelEditor::FilterNumberText(0, "14a5,6.2x"), "1456.2");
  EXPECT_EQ(ChannelEditor::FilterNumberText(2, "-1.2"), "-12");
  EXPECT_FALSE(ChannelEditor::AcceptNameChar(U'|'));
  EXPECT_TRUE(ChannelEditor::AcceptNameChar(U'x'));
  EXPECT_EQ(ChannelEditor::FilterNameText("a|b||c"), "abc");
}

TEST_F(ChannelEditorEntry, NameIsCutToSixteenBytesAndEnablesTheSettings) {
  UseChannel(1, "One", 0);
  Open(1);
  ed.EditText3("A name that is far too long");
  EXPECT_EQ(ed.Text3.text, "A name that is f");
  // Blanks around a name are kept while it is typed; only a name made of nothing but blanks counts
  // as empty and disables the settings.
  ed.EditText3("  short  ");
  EXPECT_EQ(ed.Text3.text, "  short  ");
  EXPECT_TRUE(ed.Frame1Enabled);
  ed.EditText3("   ");
  EXPECT_FALSE(ed.Frame1Enabled);
  ed.Text3_GotFocus();
  // Entering the box while the name is blank fills in a name made from the record number, which
  // enables the settings again.
  EXPECT_EQ(ed.Text3.text, "Channel 1");
  EXPECT_TRUE(ed.Frame1Enabled);

  // Double-byte characters count two bytes in the Chinese code page.
  ModMain::SysLCID = "804";
  const std::string zhong = "\xE4\xB8\xAD";  // one CJK character
  std::string nine, eightAndOne;
  for (int i = 0; i < 9; ++i) nine += zhong;
  for (int i = 0; i < 8; ++i) eightAndOne += zhong;
  eightAndOne += "x";
  ed.EditText3(nine);
  // Nine characters need 18 bytes, so eight remain. The factor 3 is their length in UTF-8, the
  // form the box holds, not the length that is limited.
  EXPECT_EQ(ed.Text3.text, nine.substr(0, 8 * 3));
  ed.EditText3(eightAndOne);
  // Eight characters fill the 16 bytes, so even a single-byte letter after them is dropped.
  EXPECT_EQ(ed.Text3.text, eightAndOne.substr(0, 8 * 3));
  // A code page without these characters: each counts as one "?", and a cut keeps "?".
  ModMain::SysLCID = "409";
  ed.EditText3(eightAndOne);
  // Nine bytes fit, so the text stays as typed although the code page cannot hold it. Only a cut,
  // as in the next case, puts the converted text into the box.
  EXPECT_EQ(ed.Text3.text, eightAndOne);
  ed.EditText3(nine + nine);
  EXPECT_EQ(ed.Text3.text, std::string(16, '?'));
}

TEST_F(ChannelEditorEntry, DuplicateNamesAreRefusedUnlessAllowed) {
  UseChannel(1, "Alpha", 0);
  ChannelData& two = UseChannel(2, "Beta", 0);
  two.Power = 1;
  Open(2);
  ed.EditText3("Alpha");
  ed.CommandOK_Click();
  EXPECT_EQ(ed.Timer_OK_Timer(), ChannelEditor::SaveResult::Refused);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"99000"});
  // A refused save leaves both the record and the open editor as they were, so the name can be
  // corrected and saved again.
  EXPECT_EQ(Name(Codeplug::CHs(Data)[1].Name), "Beta");
  EXPECT_FALSE(ed.Closed);

  // Its own name is no conflict.
  ed.EditText3("Beta");
  ed.ChooseCombo1(1, 3);
  EXPECT_EQ(ed.Timer_OK_Timer(), ChannelEditor::SaveResult::Closed);
  EXPECT_EQ(Codeplug::CHs(Data)[1].Power, 3);

  // Allowed duplicates: refused only when frequency, colour code, slot and contact agree.
  ui.Clear();
  // The save above closed the editor, so the record is loaded afresh before the setting for equal
  // names is switched.
  Open(2);
  ed.IsSameName = 1;
  ed.EditText3("Alpha");
  EXPECT_EQ(ed.Timer_OK_Timer(), ChannelEditor::SaveResult::Refused);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"99013"});
  // Both channels start on the same frequency, which is why the save was refused. Moving this one
  // to 436 makes them differ, and the equal name is accepted.
  ed.EditText1(0, "436");
  ed.EditText1(1, "436");
  ed.Text1_LostFocus(0);
  EXPECT_EQ(ed.Timer_OK_Timer(), ChannelEditor::SaveResult::Closed);
  EXPECT_EQ(Name(Codeplug::CHs(Data)[1].Name), "Alpha");
}

TEST_F(ChannelEditorEntry, SavedNamesAndTheInUseMark) {
  struct Case {
    const char* typed;
    std::u16string stored;  // all 16 characters
  };
  // Short names are stored with one zero character and then blanks: 5 + 1 + 10 = 16. A name of 16
  // characters fills the field and has no terminator, so code that reads names must stop at the
  // length.
  const Case cases[] = {
      {"Short", std::u16string(u"Short") + u'\0' + std::u16string(10, u' ')},
      {"Sixteen chars ok", u"Sixteen chars ok"},
  };
  for (const Case& c : cases) {
    // The record starts unused, so the mark checked below can only come from this save and not
    // from the case before.
    Codeplug::CHs(Data)[9].Valid = 0;
    Open(10);
    ed.EditText3(c.typed);
    EXPECT_EQ(ed.Timer_OK_Timer(), ChannelEditor::SaveResult::Closed);
    EXPECT_EQ(Codeplug::CHs(Data)[9].Valid, 1);
    EXPECT_EQ(std::u16string(Codeplug::CHs(Data)[9].Name.raw()), c.stored) << c.typed;
  }
}

TEST_F(ChannelEditorEntry, EmptyNameDeletesAMemoryChannelAndItsMemberships) {
  UseChannel(3, "Three", 0);
  UseChannel(4, "Four", 0);
  Zone& z = Codeplug::Zones(Data)[0];
  z.Valid = 1;
  z.ZoneName.Set("Zone");
  z.CH_Count = 2;
  // Zone entries are zero-based, so 2 and 3 stand for channels 3 and 4.
  z.CH_Index[0] = 2;
  z.CH_Index[1] = 3;
  Open(3);
  ed.EditText3("");
  ed.Command_Next_Click();
  EXPECT_EQ(ed.Timer_OK_Timer(), ChannelEditor::SaveResult::Moved);
  EXPECT_EQ(Codeplug::CHs(Data)[2].Valid, 0);
  // The deleted channel leaves no gap: the count falls to 1 and the entry for channel 4 moves up
  // into the first place.
  EXPECT_EQ(z.CH_Count, 1);
  EXPECT_EQ(z.CH_Index[0], 3);
  EXPECT_EQ(Mod_Edit::CurRow[0], 4);
  EXPECT_EQ(ed.Text3.text, "Four");
  // Only the deleted record is redrawn; the record moved to has been loaded but not changed.
  EXPECT_EQ(redrawn, std::vector<int>{3});

  // A VFO with an empty name stores nothing.
  ChannelData& vfo = UseChannel(4002, "Bee", 0);
  Open(4002);
  ed.EditText3("");
  // The editor closes as after a normal save, but a VFO can't be deleted, so its record and name
  // must survive.
  EXPECT_EQ(ed.Timer_OK_Timer(), ChannelEditor::SaveResult::Closed);
  EXPECT_EQ(vfo.Valid, 1);
  EXPECT_EQ(Name(vfo.Name), "Bee");
}

TEST_F(ChannelEditorEntry, VfoWithoutNameIsSavedUnderItsLabel) {
  ChannelData& vfo = UseChannel(4001, "", 0);
  vfo.Name.ClearNul();
  Open(4001);
  // Nothing is typed here. Unlike the VFO whose name box was emptied by hand, this one is stored
  // and takes its label as its name.
  EXPECT_EQ(ed.Timer_OK_Timer(), ChannelEditor::SaveResult::Closed);
  EXPECT_EQ(Name(vfo.Name), "VFO A");

  // When a memory channel carries that name and names must differ, the save is refused.
  vfo.Name.ClearNul();
  UseChannel(7, "VFO A", 0);
  Open(4001);
  EXPECT_EQ(ed.Timer_OK_Timer(), ChannelEditor::SaveResult::Refused);
  EXPECT_EQ(ui.Texts().back(), "99000");
}

TEST_F(ChannelEditorEntry, NavigationRunsThroughEveryRecord) {
  struct Case {
    int record;
    bool prev, next;
  };
  // The VFOs 4001 and 4002 follow the memory channels in one sequence, so only record 1 lacks a
  // previous record and only record 4002 a next one.
  for (const Case& c : {Case{1, false, true}, Case{2, true, true}, Case{4001, true, true}, Case{4002, true, false}}) {
    Open(c.record);
    EXPECT_EQ(ed.Command_Prev.enabled, c.prev) << c.record;
    EXPECT_EQ(ed.Command_Next.enabled, c.next) << c.record;
    EXPECT_TRUE(ed.Command_Prev.visible && ed.Command_Next.visible);
  }
  UseChannel(4000, "Last", 0);
  Open(4000);
  ed.Command_Next_Click();
  EXPECT_EQ(ed.Timer_OK_Timer(), ChannelEditor::SaveResult::Moved);
  EXPECT_EQ(ed.Caption, "20000---VFO A");
  ed.Command_Prev_Click();
  EXPECT_EQ(ed.Timer_OK_Timer(), ChannelEditor::SaveResult::Moved);
  EXPECT_EQ(Mod_Edit::CurRow[0], 4000);
  // Each move saves the record being left, so channel 4000 is redrawn first and VFO A, number
  // 4001, second.
  EXPECT_EQ(redrawn, (std::vector<int>{4000, 4001}));
}

TEST_F(ChannelEditorEntry, MovesKeepWhatTheyStored) {
  Codeplug::CHs(Data)[19].Valid = 0;
  Codeplug::CHs(Data)[20].Valid = 0;
  Open(20);
  ed.ChooseCombo1(1, 2);
  ed.Command_Next_Click();
  ASSERT_EQ(ed.Timer_OK_Timer(), ChannelEditor::SaveResult::Moved);
  // This change belongs to record 21 and exists only in the working copy, since no save follows
  // it.
  ed.ChooseCombo1(1, 3);
  // The person cancels now: record 20 stays as stored, record 21 untouched.
  EXPECT_EQ(Codeplug::CHs(Data)[19].Valid, 1);
  EXPECT_EQ(Codeplug::CHs(Data)[19].Power, 2);
  EXPECT_EQ(Codeplug::CHs(Data)[20].Valid, 0);
}

TEST_F(ChannelEditorEntry, TemplateModeSavesTheDefaultChannel) {
  UseContact(0, "Alice", 0, 1001);
  // The mode has to be set before Form_Load, which then loads the template instead of a channel
  // and hides the navigation buttons.
  Frm_X_CH_Mode::DefaultChannelMode = true;
  Mod_Default::DefaultCHData.Name.ClearNul();
  // A copy, not a reference, so the comparison after the save would notice a template written into
  // channel 1.
  const ChannelData channelsBefore = Codeplug::CHs(Data)[0];
  ed.Form_Load();
  EXPECT_FALSE(ed.Command_Prev.visible);
  EXPECT_FALSE(ed.Command_Next.visible);
  EXPECT_EQ(ed.Text3.text, "");
  EXPECT_TRUE(ed.Text3.enabled);
  ed.Text3_GotFocus();
  EXPECT_EQ(ed.Text3.text, "");  // the template may keep an empty name
  ed.ChooseCombo1(1, 1);
  ed.Command_Next_Click();  // not offered; even so the template closes
  EXPECT_EQ(ed.Timer_OK_Timer(), ChannelEditor::SaveResult::Closed);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Mod_Default::DefaultCHData.Power, 1);
  EXPECT_EQ(Name(Mod_Default::DefaultCHData.Name), "");
  EXPECT_EQ(Codeplug::CHs(Data)[0], channelsBefore);
  EXPECT_TRUE(redrawn.empty());

  // The next start loads it.
  Mod_Default::DefaultCHData.Power = 3;
  ASSERT_TRUE(Mod_Default::LoadDefaultChannel());
  EXPECT_EQ(Mod_Default::DefaultCHData.Power, 1);
}

TEST_F(ChannelEditorEntry, TemplateThatCannotBeWrittenShowsTheCoreMessage) {
  const std::string user = std::string(std::getenv("HV4100_CONFIG_DIR")) + "/readonly";
  std::filesystem::create_directories(user + "/Default.ini");  // a folder where the file goes
  Paths::SetUserDir(user);
  Frm_X_CH_Mode::DefaultChannelMode = true;
  ed.Form_Load();
  ed.ChooseCombo1(1, 2);
  // A failed write still closes the editor. The person sees one message, and the template in
  // memory keeps the new value.
  EXPECT_EQ(ed.Timer_OK_Timer(), ChannelEditor::SaveResult::Closed);
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(Mod_Default::DefaultCHData.Power, 2);
  Paths::SetUserDir("");
}

TEST_F(ChannelEditorEntry, ContactChoiceThroughThePicker) {
  UseContact(0, "Alice", 0, 1001);
  // Two contacts share the name Team and differ in call type and number, so a search by name alone
  // would stop at this first one.
  UseContact(1, "Team", 1, 2002);
  UseContact(2, "Team", 0, 3003);
  ChannelData& ch = UseChannel(1, "One", 1);
  ch.Call_ID = 1;
  Open(1);
  EXPECT_EQ(ed.Command_Contact.caption, "Team");
  EXPECT_EQ(ed.Command_Contact.toolTip, "2002 20551");

  // Esc: nothing changes; the picker was told the current contact.
  std::string seenName;
  int32_t seenId = 0;
  // The callback stands in for the picker window. It never sets PickerChosen, which is how leaving
  // with Esc looks to the editor.
  ed.ShowContactPicker = [&] {
    seenName = Picker::PickerContactName;
    seenId = Picker::PickerContactId;
  };
  ed.Command_Contact_Click();
  EXPECT_FALSE(Picker::PickerOfferNone);
  EXPECT_EQ(seenName, "Team");
  EXPECT_EQ(seenId, 2002);
  EXPECT_EQ(Picker::PickerCallTypeText, "20551");
  EXPECT_EQ(ed.EditCHData.Call_ID, 1);

  // The same name with another call type: the one picked.
  ed.ShowContactPicker = [] {
    Picker::PickerContactName = "Team";
    Picker::PickerContactId = 3003;
    Picker::PickerCallTypeText = "20550";
    Picker::PickerChosen = true;
  };
  ed.Command_Contact_Click();
  // Call_ID is the zero-based place in the contact list. Number 3003 with call type 20550 leads to
  // entry 2, although entry 1 has the same name.
  EXPECT_EQ(ed.EditCHData.Call_ID, 2);
  EXPECT_EQ(ed.Command_Contact.toolTip, "3003 20550");
  EXPECT_EQ(ed.Timer_OK_Timer(), ChannelEditor::SaveResult::Closed);
  EXPECT_EQ(Codeplug::CHs(Data)[0].Call_ID, 2);
}

}  // namespace
}  // namespace editors_test
