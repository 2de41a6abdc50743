// The channel editor's availability rules and the rules that a change of a list or check box
// runs.
#include <functional>

#include "editor_fixture.h"
#include "model/codeplug_access.h"
#include "model/records/data_head.h"
#include "model/records/lists.h"

namespace editors_test {
namespace {

// Checks how choosing a list item or ticking a box changes the other controls and the channel
// being edited. Tests prepare records in Data and call Open, which loads one into ed.EditCHData;
// ChooseCombo1, ChooseCombo3 and TickCheck1 then act as the user would. Results are read both from
// the controls and from EditCHData, since a rule may disable a control, reset it and store the
// reset value in one step. Records and switches have to be set before Open, because opening
// already applies part of the rules.
class ChannelEditorRules : public EditorTest {
 protected:
  // Opens a channel of type 0 and changes its type as the person would.
  void OpenAndChooseType(int type, int digiEmgKind) {
    // The kind of encryption has to be in place before the channel is opened, as it decides which
    // encryption lists are available.
    Codeplug::OptionalExData(Data).DigiEmgKind = static_cast<uint8_t>(digiEmgKind);
    // Starting from type 0 makes the choice of types 1 to 3 a real change. For type 0 the choice
    // repeats what is already shown.
    UseChannel(1, "One", 0);
    Open(1);
    ed.ChooseCombo1(0, type);
  }
  // Packs the states into one string so that a single comparison covers all of them and a failure
  // shows which position differs. The letters follow the order of the arguments: list 2 enabled,
  // list 3 disabled and box 1 enabled give "ED|E".
  std::string EnabledStates(std::initializer_list<int> combos, std::initializer_list<int> checks) const {
    std::string s;
    for (int i : combos) s += ed.ComboBox1[i].enabled ? 'E' : 'D';
    s += '|';
    for (int i : checks) s += ed.CheckBox1[i].enabled ? 'E' : 'D';
    return s;
  }
};

TEST_F(ChannelEditorRules, ChannelTypeDecidesWhatIsAvailable) {
  // Combos 2 3 4 8 9 13 20 27 6 14 15 17 28 | checks 1 12 2 3 6 9 16 13 17, and the others.
  struct Case {
    int type;
    std::string states;
    bool contact, text2, tones;
  };
  // Read each letter against the order given above. In type 0 the first eight lists are enabled
  // and the last five disabled; type 1 is its exact opposite, boxes included. Type 2 keeps all
  // these boxes and disables only lists 2, 9, 13 and 20; type 3 disables list 27 as well.
  const Case cases[] = {
      {0, "EEEEEEEEDDDDD|EEDDDDDDE", false, true, true},
      {1, "DDDDDDDDEEEEE|DDEEEEEED", true, false, false},
      {2, "DEEEDDDEEEEEE|EEEEEEEEE", true, true, true},
      {3, "DEEEDDDDEEEEE|DDEEEEEED", true, true, true},
  };
  for (const Case& c : cases) {
    OpenAndChooseType(c.type, 0);
    EXPECT_EQ(ed.EditCHData.Type, c.type);
    EXPECT_EQ(EnabledStates({2, 3, 4, 8, 9, 13, 20, 27, 6, 14, 15, 17, 28}, {1, 12, 2, 3, 6, 9, 16, 13, 17}), c.states)
        << "type " << c.type;
    EXPECT_EQ(ed.Command_Contact.enabled, c.contact) << c.type;
    EXPECT_EQ(ed.Text2.enabled, c.text2) << c.type;
    EXPECT_EQ(ed.ComboBox3[0].enabled, c.tones) << c.type;
    // Untouched by the type: always available.
    EXPECT_TRUE(ed.CheckBox1[7].enabled && ed.CheckBox1[11].enabled && ed.ComboBox1[34].enabled) << c.type;
    // For the other types list 2 is not only disabled but also put back to its first item, and the
    // record follows.
    if (c.type != 0) {
      EXPECT_EQ(ed.ComboBox1[2].index, 0);
      EXPECT_EQ(ed.EditCHData.WN, 0);
    }
  }
}

TEST_F(ChannelEditorRules, TypeChangeOfAFiveToneChannelClearsTheSignalling) {
  ChannelData& ch = UseChannel(1, "One", 0);
  // Signalling value 3 selects 5-tone, which is what makes lists 12, 35 and 36 matter here.
  ch.RPGA = 3;
  Open(1);
  EXPECT_TRUE(ed.ComboBox1[12].enabled);
  EXPECT_TRUE(ed.ComboBox1[35].enabled);
  // One choice sets off a chain: the type disables the signalling list and resets it to its first
  // item, that stores 0 in RPGA, and without 5-tone signalling its dependent lists are disabled
  // too.
  ed.ChooseCombo1(0, 2);
  EXPECT_FALSE(ed.ComboBox1[9].enabled);
  EXPECT_EQ(ed.ComboBox1[9].index, 0);
  EXPECT_EQ(ed.EditCHData.RPGA, 0);
  EXPECT_FALSE(ed.ComboBox1[35].enabled);
  EXPECT_FALSE(ed.ComboBox1[36].enabled);
  EXPECT_FALSE(ed.ComboBox1[12].enabled);
}

TEST_F(ChannelEditorRules, EncryptionListsByKindTypeAndKey) {
  struct Case {
    const char* what;
    int kind;
    int typeChosen;  // -1: only opened
    int16_t key;
    std::string states;  // 18 31 19 32 33
  };
  // Kind 0 offers lists 18 and 31; kind 1 offers list 19, and 32 and 33 once a key is chosen; kind
  // 2 offers 18 and 19. The opening cases use a type 0 channel and still have lists enabled: the
  // type switches them off only when it is changed, as the fourth case shows.
  const Case cases[] = {
      {"opening, codes", 0, -1, 0, "EEDDD"},
      {"opening, keys, no key", 1, -1, 0, "DDEDD"},
      {"opening, keys, key", 1, -1, 3, "DDEEE"},
      {"analog after type change", 0, 0, 0, "DDDDD"},
      {"digital, codes", 0, 1, 0, "EEDDD"},
      {"digital, keys", 1, 1, 3, "DDEEE"},
      {"digital, other kind", 2, 3, 0, "EDEDD"},
  };
  // A channel refers to a key by entry index plus one, so EMG_Key 3 in the cases below means this
  // entry.
  Codeplug::EMG_Code32s(Data)[2].key_id = 3;
  for (const Case& c : cases) {
    Codeplug::OptionalExData(Data).DigiEmgKind = static_cast<uint8_t>(c.kind);
    // When type 0 is to be chosen, the channel starts as type 1; otherwise the choice would change
    // nothing and the rule would not be exercised.
    ChannelData& ch = UseChannel(1, "One", c.typeChosen == 0 ? 1 : 0);
    ch.EMG_Key = c.key;
    Open(1);
    if (c.typeChosen >= 0) ed.ChooseCombo1(0, c.typeChosen);
    std::string s;
    for (int i : {18, 31, 19, 32, 33}) s += ed.ComboBox1[i].enabled ? 'E' : 'D';
    EXPECT_EQ(s, c.states) << c.what;
  }
  // The key choice decides the two key options.
  Codeplug::OptionalExData(Data).DigiEmgKind = 1;
  UseChannel(1, "One", 1).EMG_Key = 0;
  Open(1);
  // Find gives the position in the list on show, which differs from the stored value. The 3
  // expected next is entry 2 plus one and only happens to equal the key's number.
  ed.ChooseCombo1(19, ed.ComboBox1[19].Find("3"));
  EXPECT_EQ(ed.EditCHData.EMG_Key, 3);
  EXPECT_TRUE(ed.ComboBox1[32].enabled && ed.ComboBox1[33].enabled);
  ed.ChooseCombo1(19, 0);
  EXPECT_EQ(ed.EditCHData.EMG_Key, 0);
  EXPECT_FALSE(ed.ComboBox1[32].enabled || ed.ComboBox1[33].enabled);
}

TEST_F(ChannelEditorRules, TransmitPermitListFollowsTheType) {
  ChannelData& ch = UseChannel(1, "One", 1);
  // 3 is the last position of the four-item list and does not exist in the three-item list of an
  // analog channel.
  ch.RepLock = 3;
  Open(1);
  EXPECT_EQ(ed.Label5[7].text, "20081");
  EXPECT_EQ(ed.ComboBox1[7].items, (std::vector<std::string>{"20082", "20083", "20084", "20088"}));
  EXPECT_EQ(ed.ComboBox1[7].index, 3);
  ed.ChooseCombo1(0, 3);  // another digital type: the position stays
  EXPECT_EQ(ed.ComboBox1[7].index, 3);
  EXPECT_EQ(ed.EditCHData.RepLock, 3);
  ed.ChooseCombo1(0, 0);  // back to the three-item list: the first item
  EXPECT_EQ(ed.Label5[7].text, "20027");
  EXPECT_EQ(ed.ComboBox1[7].items, (std::vector<std::string>{"20050", "20066", "20067"}));
  EXPECT_EQ(ed.ComboBox1[7].index, 0);
  EXPECT_EQ(ed.EditCHData.RepLock, 0);
  // Position 2 exists in both lists, so going from analog to type 2 keeps it, although the text at
  // that position changes from 20067 to 20084.
  ed.ChooseCombo1(7, 2);
  ed.ChooseCombo1(0, 2);
  EXPECT_EQ(ed.ComboBox1[7].index, 2);
}

TEST_F(ChannelEditorRules, ToneListsShowByType) {
  ChannelData& ch = UseChannel(1, "One", 0);
  // Even indexes of ComboBox3 belong to decoding and odd ones to encoding. Type 1 shows the CTCSS
  // list and type 2 the DCS list, so decode type 2 shows list 2 and encode type 1 shows list 1;
  // type 0 shows neither.
  ch.Dec_Type = 2;
  ch.Enc_Type = 1;
  Open(1);
  EXPECT_FALSE(ed.ComboBox3[0].visible);
  EXPECT_TRUE(ed.ComboBox3[1].visible);
  EXPECT_TRUE(ed.ComboBox3[2].visible);
  EXPECT_FALSE(ed.ComboBox3[3].visible);
  EXPECT_FALSE(ed.ComboBox3[4].visible);
  ed.ChooseCombo1(3, 0);
  EXPECT_FALSE(ed.ComboBox3[2].visible);
  EXPECT_EQ(ed.EditCHData.Dec_Type, 0);
  ed.ChooseCombo3(1, 51);
  EXPECT_EQ(ed.EditCHData.Enc_CTCSS, 51);
  // The encode type has to change first, since list 3 is on show only for type 2. The positions
  // chosen, 51 and 1023, are the last of their lists and are stored unchanged.
  ed.ChooseCombo1(4, 2);
  ed.ChooseCombo3(3, 1023);
  EXPECT_EQ(ed.EditCHData.Enc_DCS, 1023);
}

TEST_F(ChannelEditorRules, SquelchModesOffered) {
  struct Case {
    int dec, enc, signal;
    bool reverse;
    std::vector<int> offered;
  };
  // Mode 0 is offered in every case. A tone type other than 0 adds mode 1, a signalling other than
  // 0 adds mode 2, and both together add 3 and 4 as well: decode 2 with signalling 3 offers all
  // five.
  const Case cases[] = {
      {0, 0, 0, false, {0}},
      {0, 0, 1, false, {0, 2}},
      {1, 0, 0, false, {0, 1}},
      {2, 0, 3, false, {0, 1, 2, 3, 4}},
      {1, 0, 0, true, {0}},          // reverse: the encode type decides
      {0, 2, 0, true, {0, 1}},
      {0, 1, 2, true, {0, 1, 2, 3, 4}},
  };
  UseChannel(1, "One", 0);
  Open(1);
  for (const Case& c : cases) {
    // Calling the rule directly allows combinations to be tried without setting up a channel for
    // each.
    ed.FillSquelchModes(c.reverse, c.dec, c.enc, c.signal);
    std::vector<std::string> want;
    for (int p : c.offered) want.push_back(N(20068 + p));
    EXPECT_EQ(ed.ComboBox1[8].items, want) << c.dec << c.enc << c.signal << c.reverse;
  }
}

TEST_F(ChannelEditorRules, ReverseLeavesOneSquelchModeAndTheStoredModeFallsBack) {
  ChannelData& ch = UseChannel(1, "One", 0);
  ch.Dec_Type = 1;
  ch.Enc_Type = 0;
  // Mode 1 needs a tone. It is available at first because the decode type is 1, which gives two
  // items, and position 1 shows 20068 + 1 = 20069.
  ch.SQLCON = 1;
  ch.RPGA = 0;
  Open(1);
  EXPECT_EQ(ed.ComboBox1[8].items.size(), 2u);
  EXPECT_EQ(ed.ComboBox1[8].Text(), "20069");
  EXPECT_EQ(ed.EditCHData.SQLCON, 1);
  // Reverse makes the encode type decide, and that is 0, so only mode 0 is left. The stored mode 1
  // has no item any more and goes back to 0.
  ed.TickCheck1(1, true);
  EXPECT_EQ(ed.ComboBox1[8].items.size(), 1u);
  EXPECT_EQ(ed.EditCHData.SQLCON, 0);
}

TEST_F(ChannelEditorRules, ExclusionsBetweenFlags) {
  ChannelData& ch = UseChannel(1, "One", 0);
  // With a decode tone set, the squelch list has two items while reverse is off, so its length
  // below shows whether unticking reverse rebuilt it.
  ch.Dec_Type = 1;
  Open(1);
  // Reverse and talk-around exclude each other.
  ed.TickCheck1(1, true);
  ed.TickCheck1(7, true);
  EXPECT_FALSE(ed.CheckBox1[1].ticked);
  EXPECT_EQ(ed.EditCHData.Invert, 0);
  EXPECT_EQ(ed.EditCHData.TalkAround, 1);
  EXPECT_EQ(ed.ComboBox1[8].items.size(), 2u);  // rebuilt for the decode type
  ed.TickCheck1(1, true);
  EXPECT_FALSE(ed.CheckBox1[7].ticked);
  EXPECT_EQ(ed.EditCHData.TalkAround, 0);
  EXPECT_EQ(ed.EditCHData.Invert, 1);

  // Repeated call and transmit interrupt exclude each other.
  ed.ChooseCombo1(0, 1);
  ed.ChooseCombo1(28, 2);
  EXPECT_EQ(ed.EditCHData.tx_int, 2);
  ed.TickCheck1(13, true);
  EXPECT_EQ(ed.ComboBox1[28].index, 0);
  EXPECT_EQ(ed.EditCHData.tx_int, 0);
  EXPECT_EQ(ed.EditCHData.dup_call, 1);
  // The exclusion works in both directions: ticking the box put the list back to its first item,
  // and choosing a later item unticks the box.
  ed.ChooseCombo1(28, 1);
  EXPECT_FALSE(ed.CheckBox1[13].ticked);
  EXPECT_EQ(ed.EditCHData.dup_call, 0);
}

TEST_F(ChannelEditorRules, ListChoicesStoreTheirValues) {
  // Two IDs with a gap between them: "Radio D" is at position 1 in the list but is stored as
  // record index 3.
  UseRadioId(0, "Radio A", 100);
  UseRadioId(3, "Radio D", 103);
  Codeplug::Scans(Data)[5].Valid = 1;
  Codeplug::Scans(Data)[5].Name.Set("Scan F");
  Codeplug::GCalls(Data)[2].Valid = 1;
  Codeplug::GCalls(Data)[2].G_Name.Set("Group C");
  Codeplug::GCalls(Data)[2].G_Count = 1;
  Codeplug::EMG_Code32s(Data)[4].key_id = 9;
  Codeplug::EMG_Code32s(Data)[6].key_id = 9;  // the same number twice: the first entry wins
  for (auto& t : Codeplug::DataHead(Data).Tone5SetData.Info) t.Valid = 1;
  UseChannel(1, "One", 1);
  Open(1);
  // Chooses by text, because items are offered only for entries in use and their positions depend
  // on the records set up above.
  auto choose = [&](int i, const std::string& text) { ed.ChooseCombo1(i, ed.ComboBox1[i].Find(text)); };
  choose(6, "Radio D");
  EXPECT_EQ(ed.EditCHData.Own_ID, 3);
  choose(16, "Scan F");
  // A scan list is stored as its plain index, with 255 for none. A group list is stored as index
  // plus one, with 0 for none, so "Group C" at index 2 becomes 3.
  EXPECT_EQ(ed.EditCHData.ScanList, 5);
  choose(16, "20089");
  EXPECT_EQ(ed.EditCHData.ScanList, 255);
  choose(17, "Group C");
  EXPECT_EQ(ed.EditCHData.GroupID, 3);
  choose(17, "20089");
  EXPECT_EQ(ed.EditCHData.GroupID, 0);
  choose(19, "9");
  EXPECT_EQ(ed.EditCHData.EMG_Key, 5);
  choose(35, "29979");
  EXPECT_EQ(ed.EditCHData.R5ToneBot, 100);
  choose(36, "42");
  // The item shows the entry's number, one more than the stored index: "42" stores 41.
  EXPECT_EQ(ed.EditCHData.R5ToneEot, 41);
  choose(27, "29979");
  EXPECT_TRUE(ed.ComboBox1[26].enabled);

  struct Mode {
    int position;
    int simplex, tdma;
  };
  ed.ChooseCombo1(30, ed.ComboBox1[30].index == 1 ? 0 : 1);  // the loop's first choice is a change
  // Position 1 is the only one that stores simplex 0; TDMA tells the others apart, with 0, 1 and 2
  // for positions 0, 2 and 3. In this order each choice changes at least one of the two fields, so
  // none can pass on a value left by the one before.
  for (const Mode& m : {Mode{3, 1, 2}, Mode{1, 0, 0}, Mode{2, 1, 1}, Mode{0, 1, 0}}) {
    ed.ChooseCombo1(30, m.position);
    EXPECT_EQ(ed.EditCHData.simplex, m.simplex) << m.position;
    EXPECT_EQ(ed.EditCHData.TDMA, m.tdma) << m.position;
    EXPECT_EQ(ed.EditCHData.set_tdma_item_en, m.position);
  }
}

// What a control is set to is stored and shown again when the channel is opened anew: a
// control read from one field and written to another would come back changed.
TEST_F(ChannelEditorRules, EveryListAndBoxComesBackAsSaved) {
  // Turns on every switch, so that rows hidden by default are tried too.
  Mod_Extended::ExtendedFlags.fill(1);
  for (auto& t : Codeplug::DataHead(Data).Tone5SetData.Info) t.Valid = 1;
  struct Case {
    const char* what;
    int count;
    std::function<EditView::Combo&(int)> list;
    std::function<void(int, int)> choose;
  };
  // Gives both arrays of lists the same shape, so that one loop can run them. The functions return
  // references to the live controls, not copies.
  const Case lists[] = {
      {"ComboBox1", ChannelEditor::kCombo1Count, [this](int i) -> EditView::Combo& { return ed.ComboBox1[i]; },
       [this](int i, int p) { ed.ChooseCombo1(i, p); }},
      {"ComboBox3", ChannelEditor::kCombo3Count, [this](int i) -> EditView::Combo& { return ed.ComboBox3[i]; },
       [this](int i, int p) { ed.ChooseCombo3(i, p); }},
  };
  for (int type : {0, 1, 2}) {
    for (const Case& c : lists) {
      for (int i = 0; i < c.count; ++i) {
        SCOPED_TRACE(std::string(c.what) + "(" + std::to_string(i) + ") on type " + std::to_string(type));
        UseChannel(1, "One", type);
        Open(1);
        const EditView::Combo& shown = c.list(i);
        // Passes over lists in which the user could not choose anything else. It also guarantees
        // that positions 0 and 1 both exist for the choice below.
        if (shown.items.size() < 2 || !shown.enabled || !shown.visible) continue;
        // Picks a position that differs from the present one: 1 becomes 0, anything else becomes
        // 1. Choosing the same item again would pass even if nothing were stored.
        const int chosen = shown.index == 1 ? 0 : 1;
        c.choose(i, chosen);
        // Saving has to succeed before the channel is opened again; otherwise the comparison would
        // look at the old record.
        ASSERT_EQ(ed.Timer_OK_Timer(), ChannelEditor::SaveResult::Closed);
        Open(1);
        EXPECT_EQ(c.list(i).index, chosen);
      }
    }
    for (int i = 0; i < ChannelEditor::kCheck1Count; ++i) {
      SCOPED_TRACE("CheckBox1(" + std::to_string(i) + ") on type " + std::to_string(type));
      UseChannel(1, "One", type);
      Open(1);
      const EditView::Check& box = ed.CheckBox1[static_cast<std::size_t>(i)];
      if (!box.enabled || !box.visible) continue;
      // The wanted state is worked out before the click, because box refers to the live control
      // and changes with it.
      const bool ticked = !box.ticked;
      ed.TickCheck1(i, ticked);
      ASSERT_EQ(ed.Timer_OK_Timer(), ChannelEditor::SaveResult::Closed);
      Open(1);
      EXPECT_EQ(ed.CheckBox1[static_cast<std::size_t>(i)].ticked, ticked);
    }
  }
}

TEST_F(ChannelEditorRules, SignallingCodesAndAnalogLists) {
  for (auto& t : Codeplug::DataHead(Data).Tone2SetData.Inf) t.Valid = 1;
  for (auto& t : Codeplug::Tone2_Decodes(Data)) t.Valid = 1;
  auto& dtmf = Codeplug::DataHead(Data).DTMFSetData.DTMFEncInfo;
  for (auto& d : dtmf) d.Length = 2;
  // The signalling list is enabled only for type 0, so an analog channel is used.
  UseChannel(1, "One", 0);
  Open(1);
  // Each signalling value enables its own code list: 1 enables list 10, and 2 enables list 11.
  ed.ChooseCombo1(9, 1);
  EXPECT_TRUE(ed.ComboBox1[10].enabled);
  EXPECT_FALSE(ed.ComboBox1[11].enabled);
  ed.ChooseCombo1(10, ed.ComboBox1[10].Find("12"));
  EXPECT_EQ(ed.EditCHData.DTMFCode, 11);
  ed.ChooseCombo1(9, 2);
  EXPECT_TRUE(ed.ComboBox1[11].enabled);
  ed.ChooseCombo1(11, ed.ComboBox1[11].Find("24"));
  EXPECT_EQ(ed.EditCHData.RPGRCODE_2T, 23);
  // This list stores the number it shows, so "16" stays 16, while the two code lists above store
  // one less: "12" gives 11 and "24" gives 23.
  ed.ChooseCombo1(20, ed.ComboBox1[20].Find("16"));
  EXPECT_EQ(ed.EditCHData.R2ToneDecGroup, 16);
  // APRS report type decides which APRS rows are available.
  ed.ChooseCombo1(23, 1);
  EXPECT_TRUE(ed.ComboBox1[21].enabled);
  EXPECT_FALSE(ed.ComboBox1[22].enabled);
  EXPECT_TRUE(ed.ComboBox1[37].enabled);
  ed.ChooseCombo1(23, 2);
  EXPECT_TRUE(ed.ComboBox1[22].enabled && ed.ComboBox1[24].enabled);
  EXPECT_FALSE(ed.ComboBox1[21].enabled || ed.ComboBox1[37].enabled);
}

TEST_F(ChannelEditorRules, OpeningRulesBySwitches) {
  UseChannel(1, "One", 0);
  Open(1);
  EXPECT_FALSE(ed.ComboBox1[21].visible);
  EXPECT_FALSE(ed.Label5[24].visible);
  EXPECT_TRUE(ed.ComboBox1[37].visible);
  EXPECT_FALSE(ed.CheckBox1[3].visible);
  EXPECT_FALSE(ed.CheckBox1[4].enabled);  // analog, byte 9 off
  EXPECT_FALSE(ed.CheckBox1[17].visible);
  EXPECT_FALSE(ed.ComboBox1[25].visible);

  // All three switches are set together, so this half shows what appears with them on, not which
  // one is responsible for which control.
  Mod_Extended::ExtendedFlags[8] = 1;
  Mod_Extended::ExtendedFlags[9] = 1;
  ModTestData::IsChinaSoft = true;
  // The switches take effect when a channel is opened, so the same record is opened again.
  Open(1);
  EXPECT_TRUE(ed.ComboBox1[21].visible);
  EXPECT_TRUE(ed.Label5[24].visible);
  EXPECT_TRUE(ed.CheckBox1[3].visible);
  EXPECT_TRUE(ed.CheckBox1[4].enabled);
}

// Every showing starts from unticked boxes: what a record shows and stores does not depend
// on the record shown before it.
TEST_F(ChannelEditorRules, ShowingDoesNotDependOnThePreviousRecord) {
  ChannelData& first = UseChannel(1, "One", 0);
  first.Invert = 1;
  first.TalkAround = 0;
  first.OVIE = 1;
  ChannelData& second = UseChannel(2, "Two", 0);
  // Reverse and talk-around are both set, a pair that the editor does not allow. The result
  // therefore depends on the order in which the boxes are shown, and would also depend on ticks
  // left over from another record.
  second.Invert = 1;
  second.TalkAround = 1;
  second.OVIE = 3;

  Open(2);
  // A copy, because EditCHData is overwritten by the openings that follow. It records what record
  // 2 gives when nothing was shown before it.
  const ChannelData direct = ed.EditCHData;
  EXPECT_EQ(direct.Invert, 1);
  EXPECT_EQ(direct.TalkAround, 0);  // reverse is shown first and clears talk-around
  EXPECT_EQ(direct.OVIE, 1);

  // Reaches record 2 a second time by moving on from record 1, whose reverse box is ticked.
  // Comparing the whole structure catches a leftover in any field, not only in the three set here.
  Open(1);
  ed.Command_Next_Click();
  ASSERT_EQ(ed.Timer_OK_Timer(), ChannelEditor::SaveResult::Moved);
  EXPECT_EQ(ed.EditCHData, direct);
}

}  // namespace
}  // namespace editors_test
