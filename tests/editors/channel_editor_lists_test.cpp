// The channel editor's captions, option lists and how stored values select their items.
#include "editor_fixture.h"
#include "model/codeplug_access.h"
#include "model/records/data_head.h"
#include "model/records/lists.h"

namespace editors_test {
namespace {

using Items = std::vector<std::string>;

// Builds the expected items of a list of captions, in the order given. Captions appear in these
// tests as their catalogue numbers, so the text 20053 is expected as the string "20053".
Items Texts(std::initializer_list<int> numbers) {
  Items v;
  for (int n : numbers) v.push_back(N(n));
  return v;
}
// Both ends are included: Numbers(0, 15) gives sixteen items, Numbers(1, 8) eight. A start above
// the end gives an empty list.
Items Numbers(int from, int to) {
  Items v;
  for (int n = from; n <= to; ++n) v.push_back(N(n));
  return v;
}

// Adds nothing to the fixture; it only groups these tests under one name. Each test prepares
// records in Data, calls Open, then reads the controls of ed or its working copy, EditCHData.
class ChannelEditorLists : public EditorTest {};

TEST_F(ChannelEditorLists, FixedListsHoldTheirItems) {
  UseChannel(1, "One");
  Open(1);
  struct Case {
    int index;
    Items items;
  };
  // Lists missing from this table have no fixed content. 5 and 18 are checked after the loop, 8
  // depends on the channel's tone and signalling settings, and the rest are filled from the
  // codeplug and have their own test. Row 7 holds only while the opened channel is analog, because
  // its items change with the channel type.
  const Case cases[] = {
      {0, Texts({20053, 20054, 20055, 20056})},
      {1, Texts({20057, 20058, 20059, 20060})},
      {2, Texts({20061, 20062})},
      {3, Texts({20050, 20079, 20080})},
      {4, Texts({20050, 20079, 20080})},
      {7, Texts({20050, 20066, 20067})},  // analog channel
      {9, Texts({20050, 20063, 20064, 20065})},
      {13, Texts({20050, 20073, 20074, 20075})},
      {14, Numbers(0, 15)},
      {15, Texts({20077, 20078})},
      {21, Texts({29980, 29981, 29982})},
      {22, Texts({29980, 29985})},
      {23, Texts({29980, 29992, 29993})},
      {24, Numbers(1, 8)},
      {26, {"1.3k", "1.4k", "1.5k", "1.6k", "1.7k", "1.8k", "1.9k", "2k",   "2.1k", "2.2k",
            "2.3k", "2.4k", "2.5k", "2.6k", "2.7k", "2.8k", "2.9k", "3k",   "3.1k", "3.2k",
            "3.3k", "3.4k", "3.5k", "3.6k", "3.7k", "3.8k", "3.9k", "4k",   "4.1k"}},
      {27, {"29980", "3.3k", "3.2k", "3.1k", "3k", "2.9k", "2.8k", "2.7k", "2.6k", "2.5k", "4.095k", "3.458k",
            "29979"}},
      {28, Texts({29980, 29977, 29978})},
      {29, Texts({29980, 29976})},
      {30, Texts({299970, 299971, 299973, 299999})},
      {31, Texts({20086, 20087})},
      {32, Texts({39006, 39007})},
      {33, Texts({39006, 39007})},
      {34, Texts({39006, 39007})},
      {37, Numbers(1, 8)},
  };
  for (const Case& c : cases) EXPECT_EQ(ed.ComboBox1[c.index].items, c.items) << "ComboBox1 " << c.index;
  // With 20050 in front, an item's position equals the number it shows: position 5 shows "5", and
  // the last position is 32.
  Items eighteen = Texts({20050});
  for (int i = 1; i <= 32; ++i) eighteen.push_back(N(i));
  EXPECT_EQ(ed.ComboBox1[18].items, eighteen);
  EXPECT_TRUE(ed.ComboBox1[5].items.empty());
  EXPECT_EQ(ed.ComboBox4.items, Texts({20068, 20069, 20070, 20071, 20072}));

  // Tone lists.
  ASSERT_EQ(ed.ComboBox3[0].items.size(), 52u);
  // Positions 0 to 50 are the fixed tones and 51 is "Define", so a stored tone above 51 has no
  // item.
  EXPECT_EQ(ed.ComboBox3[0].items.front(), "62.5");
  EXPECT_EQ(ed.ComboBox3[0].items[50], "254.1");
  EXPECT_EQ(ed.ComboBox3[0].items[51], "Define");
  EXPECT_EQ(ed.ComboBox3[1].items, ed.ComboBox3[0].items);
  // The three digits are the position written in octal: 83 is 1*64 + 2*8 + 3, hence D123N. The
  // second half repeats the 512 codes with the ending I, so the inverted D123 is at 512 + 83 =
  // 595.
  ASSERT_EQ(ed.ComboBox3[2].items.size(), 1024u);
  EXPECT_EQ(ed.ComboBox3[2].items[0], "D000N");
  EXPECT_EQ(ed.ComboBox3[2].items[83], "D123N");
  EXPECT_EQ(ed.ComboBox3[2].items[511], "D777N");
  EXPECT_EQ(ed.ComboBox3[2].items[512], "D000I");
  EXPECT_EQ(ed.ComboBox3[2].items[1023], "D777I");
  EXPECT_EQ(ed.ComboBox3[3].items, ed.ComboBox3[2].items);
  // The step is 0.1k, so the position is the value in tenths: 20 shows "2k" and 41 shows "4.1k".
  ASSERT_EQ(ed.ComboBox3[4].items.size(), 42u);
  EXPECT_EQ(ed.ComboBox3[4].items[0], "0k");
  EXPECT_EQ(ed.ComboBox3[4].items[20], "2k");
  EXPECT_EQ(ed.ComboBox3[4].items[41], "4.1k");
}

// Leaves gaps between the entries in use, so an item's position differs from its entry's index. A
// list that offered unused entries, or numbered items by position, would fail here.
TEST_F(ChannelEditorLists, ListsOfTheCodeplugOfferWhatIsInUse) {
  UseChannel(1, "One");
  UseRadioId(0, "Radio A", 100);
  Codeplug::Persons(Data)[1].Valid = 0;
  UseRadioId(4, "Radio E", 105);
  // DTMF codes count as in use by their length, not by a Valid flag. Items show the index plus
  // one, so entries 2 and 15 are expected as "3" and "16".
  auto& dtmf = Codeplug::DataHead(Data).DTMFSetData.DTMFEncInfo;
  for (auto& d : dtmf) d.Length = 0;
  dtmf[2].Length = 3;
  dtmf[15].Length = 1;
  for (auto& t : Codeplug::DataHead(Data).Tone2SetData.Inf) t.Valid = 0;
  Codeplug::DataHead(Data).Tone2SetData.Inf[23].Valid = 1;
  // The entries are cleared first so that only the two set below remain, 0 and 99, which the lists
  // show as "1" and "100".
  for (auto& t : Codeplug::DataHead(Data).Tone5SetData.Info) t.Valid = 0;
  Codeplug::DataHead(Data).Tone5SetData.Info[0].Valid = 1;
  Codeplug::DataHead(Data).Tone5SetData.Info[99].Valid = 1;
  for (auto& t : Codeplug::Tone2_Decodes(Data)) t.Valid = 0;
  Codeplug::Tone2_Decodes(Data)[4].Valid = 1;
  Codeplug::Scans(Data)[3].Valid = 1;
  Codeplug::Scans(Data)[3].Name.Set("Scan D");
  Codeplug::GCalls(Data)[0].Valid = 1;  // in use without members: not offered
  Codeplug::GCalls(Data)[0].G_Name.Set("Empty");
  Codeplug::GCalls(Data)[0].G_Count = 0;
  Codeplug::GCalls(Data)[7].Valid = 1;
  Codeplug::GCalls(Data)[7].G_Name.Set("Group H");
  Codeplug::GCalls(Data)[7].G_Count = 1;
  // Three keys with the numbers 0, 7 and 9. The first exercises the difference between the list on
  // show and the lookup list behind it.
  Codeplug::EMG_Code32s(Data)[0].key_id = 0;
  Codeplug::EMG_Code32s(Data)[1].key_id = 7;
  Codeplug::EMG_Code32s(Data)[2].key_id = 9;
  Codeplug::RomaZones(Data)[2].Valid = 1;
  Codeplug::RomaZones(Data)[2].Name.Set("Roam C");
  Open(1);

  EXPECT_EQ(ed.ComboBox1[6].items, (Items{"Radio A", "Radio E"}));
  EXPECT_EQ(ed.ComboBox1[10].items, (Items{"3", "16"}));
  EXPECT_EQ(ed.ComboBox1[11].items, (Items{"24"}));
  EXPECT_EQ(ed.ComboBox1[12].items, (Items{"1", "100"}));
  // The same entries as list 12, with a closing item for none, which is stored as 100.
  EXPECT_EQ(ed.ComboBox1[35].items, (Items{"1", "100", "29979"}));
  EXPECT_EQ(ed.ComboBox1[36].items, ed.ComboBox1[35].items);
  EXPECT_EQ(ed.ComboBox1[20].items, (Items{"5"}));
  // The first item stands for no scan list and is offered whatever the codeplug holds; names of
  // lists in use follow it.
  EXPECT_EQ(ed.ComboBox1[16].items, (Items{"20089", "Scan D"}));
  EXPECT_EQ(ed.ComboBox1[17].items, (Items{"20089", "Group H"}));
  // This test sets up only "Roam C"; the other zone is already there when the editor opens.
  EXPECT_EQ(ed.ComboBox1[25].items, (Items{"20050", "Roam Zone 1", "Roam C"}));
  // Key number 0 is not offered but keeps its place in the lookup list.
  ASSERT_EQ(ed.ComboBox2.items.size(), 256u);
  // The lookup position is the entry's index plus one, which is also the value a channel stores
  // for its key. Entry 1, with number 7, is therefore at 2 here but at 1 in the list on show,
  // because number 0 is left out there.
  EXPECT_EQ(ed.ComboBox2.items[0], "29980");
  EXPECT_EQ(ed.ComboBox2.items[1], "0");
  EXPECT_EQ(ed.ComboBox2.items[2], "7");
  EXPECT_EQ(ed.ComboBox1[19].items[0], "29980");
  EXPECT_EQ(ed.ComboBox1[19].items[1], "7");
  // Unlike list 35, this one is not thinned out to entries in use, so its position is the stored
  // value itself: 100 finds the item for none.
  EXPECT_EQ(ed.ComboBox5.items.size(), 101u);
  EXPECT_EQ(ed.ComboBox5.items[100], "29979");

  // Moving twice rebuilds every list from nothing.
  std::vector<std::size_t> sizes;
  // The sizes are taken before moving. A list that was filled again without being emptied first
  // would be longer afterwards.
  for (const auto& c : ed.ComboBox1) sizes.push_back(c.items.size());
  const std::size_t keys = ed.ComboBox2.items.size();
  // The click alone does not move the editor; the timer call carries out the request and reports
  // the result. If it did not report Moved, the size comparison below would prove nothing, so the
  // test stops there.
  ed.Command_Next_Click();
  ASSERT_EQ(ed.Timer_OK_Timer(), ChannelEditor::SaveResult::Moved);
  ed.Command_Next_Click();
  ASSERT_EQ(ed.Timer_OK_Timer(), ChannelEditor::SaveResult::Moved);
  // Lists 7 and 8 are left out because their length follows the type, tones and signalling of the
  // channel reached.
  for (int i = 0; i < ChannelEditor::kCombo1Count; ++i)
    if (i != 7 && i != 8) {
      EXPECT_EQ(ed.ComboBox1[i].items.size(), sizes[i]) << i;
    }
  EXPECT_EQ(ed.ComboBox2.items.size(), keys);
}

TEST_F(ChannelEditorLists, CaptionsAndTexts) {
  struct Case {
    int record;
    std::string caption;
  };
  // An ordinary record shows its number after the dashes, while 4001 and 4002 show a VFO name
  // instead.
  for (const Case& c : {Case{12, "20000---12"}, Case{4001, "20000---VFO A"}, Case{4002, "20000---VFO B"}}) {
    Open(c.record);
    EXPECT_EQ(ed.Caption, c.caption);
  }
  EXPECT_EQ(ed.Label4.text, "20001");
  EXPECT_EQ(ed.Label3.text, "20002");
  EXPECT_EQ(ed.Frame2[0].text, "20004");
  EXPECT_EQ(ed.Frame2[1].text, "20005");
  EXPECT_EQ(ed.Label1[2].text, "20012");
  // The label texts come from two number ranges: up to index 19 it is 20020 plus the index, from
  // 20 on it is 20130 plus the index. Both sides of the break are checked, and the far end of the
  // second range.
  EXPECT_EQ(ed.Label5[0].text, "20020");
  EXPECT_EQ(ed.Label5[19].text, "20039");
  EXPECT_EQ(ed.Label5[20].text, "20150");
  EXPECT_EQ(ed.Label5[37].text, "20167");
  // The check box captions also change range, between 9 and 10: 19890 plus the index gives 19900
  // for box 10 and 19907 for box 17.
  EXPECT_EQ(ed.CheckBox1[9].caption, "20049");
  EXPECT_EQ(ed.CheckBox1[10].caption, "19900");
  EXPECT_EQ(ed.CheckBox1[17].caption, "19907");
  EXPECT_EQ(ed.CommandOK.caption, "99760");
  EXPECT_EQ(ed.CommandCancel.caption, "90001");

  // The mode is read while the form loads, so Form_Load has to run again after the flag is set.
  // The caption is then a fixed text without a record number.
  Frm_X_CH_Mode::DefaultChannelMode = true;
  ed.Form_Load();
  EXPECT_EQ(ed.Caption, "Default Channel");
}

// Stored values outside their lists show the first item (or, for a tone, are put back to
// the first item), never an index outside a list.
TEST_F(ChannelEditorLists, StoredValuesSelectTheirItems) {
  UseRadioId(0, "Radio A", 100);
  UseRadioId(1, "Radio B", 101);
  UseContact(0, "Alice", 0, 1001);
  UseContact(1, "Team", 1, 2002);
  Codeplug::EMG_Code32s(Data)[0].key_id = 0;
  Codeplug::EMG_Code32s(Data)[1].key_id = 5;
  // Only entries 2 and 6 stay in use, so the 5-tone lists offer "3" and "7". An unused start such
  // as 4 then falls back to "3".
  for (auto& t : Codeplug::DataHead(Data).Tone5SetData.Info) t.Valid = 0;
  Codeplug::DataHead(Data).Tone5SetData.Info[2].Valid = 1;
  Codeplug::DataHead(Data).Tone5SetData.Info[6].Valid = 1;

  struct Case {
    const char* what;
    // A lambda without captures converts to this plain function pointer, so each case can carry
    // its own change to the record.
    void (*set)(ChannelData&);
    int list;  // ComboBox1 index; 100 + i for ComboBox3 i
    std::string shown;
  };
  // Stored values are not item positions everywhere. Key 2 means entry 1, whose number is 5, and
  // 5-tone start 6 means the item "7". An empty expected text marks a DMR combination that matches
  // no item.
  const Case cases[] = {
      {"type 2", [](ChannelData& c) { c.Type = 2; }, 0, "20055"},
      {"type 7", [](ChannelData& c) { c.Type = 7; }, 0, "20053"},
      {"power -1", [](ChannelData& c) { c.Power = -1; }, 1, "20057"},
      {"radio id 1", [](ChannelData& c) { c.Type = 1; c.Own_ID = 1; }, 6, "Radio B"},
      {"radio id 300", [](ChannelData& c) { c.Type = 1; c.Own_ID = 300; }, 6, "Radio A"},
      {"deleted scan list", [](ChannelData& c) { c.ScanList = 3; }, 16, "20089"},
      {"group list none", [](ChannelData& c) { c.GroupID = 0; }, 17, "20089"},
      {"key number 0", [](ChannelData& c) { c.EMG_Key = 1; }, 19, "29980"},
      {"key 2", [](ChannelData& c) { c.EMG_Key = 2; }, 19, "5"},
      {"key beyond", [](ChannelData& c) { c.EMG_Key = 900; }, 19, "29980"},
      {"5-tone start 7", [](ChannelData& c) { c.R5ToneBot = 6; }, 35, "7"},
      {"5-tone start unused", [](ChannelData& c) { c.R5ToneBot = 4; }, 35, "3"},
      {"5-tone start above list", [](ChannelData& c) { c.R5ToneBot = 150; }, 35, "3"},
      {"5-tone end none", [](ChannelData& c) { c.R5ToneEot = 100; }, 36, "29979"},
      {"DMR mode simplex", [](ChannelData& c) { c.simplex = 1; c.TDMA = 0; }, 30, "299970"},
      {"DMR mode off", [](ChannelData& c) { c.simplex = 0; c.TDMA = 0; }, 30, "299971"},
      {"DMR mode TDMA", [](ChannelData& c) { c.simplex = 0; c.TDMA = 1; }, 30, "299973"},
      {"DMR mode 2", [](ChannelData& c) { c.simplex = 0; c.TDMA = 2; }, 30, "299999"},
      {"DMR mode none", [](ChannelData& c) { c.simplex = 2; c.TDMA = 0; }, 30, ""},
      {"DMR mode TDMA 5", [](ChannelData& c) { c.simplex = 1; c.TDMA = 5; }, 30, ""},
      {"decode CTCSS define", [](ChannelData& c) { c.Dec_Type = 1; c.Dec_CTCSS = 51; }, 100, "Define"},
      {"decode DCS inverted", [](ChannelData& c) { c.Dec_Type = 2; c.Dec_DCS = 512 + 83; }, 102, "D123I"},
      {"decode DCS 1500", [](ChannelData& c) { c.Dec_Type = 2; c.Dec_DCS = 1500; }, 102, "D000N"},
  };
  for (const Case& c : cases) {
    ChannelData& ch = UseChannel(3, "Three");
    c.set(ch);
    Open(3);
    // Codes from 100 up address the tone lists: 102 is ComboBox3[2].
    const auto& list = c.list >= 100 ? ed.ComboBox3[c.list - 100] : ed.ComboBox1[c.list];
    EXPECT_EQ(list.Text(), c.shown) << c.what;
    // An index of -1, no selection, is accepted only where an empty text is expected.
    EXPECT_GE(list.index, c.shown.empty() ? -1 : 0) << c.what;
  }
}

// The chosen values lie beyond what the controls can show: the DCS list ends at 1023, the CTCSS
// list at 51, and a check box knows only 0 and 1.
TEST_F(ChannelEditorLists, ShowingPutsValuesOutsideTheirListsBack) {
  UseContact(0, "Alice", 0, 1001);
  ChannelData& ch = UseChannel(3, "Three", 0);
  ch.Dec_Type = 2;
  ch.Dec_DCS = 1500;
  ch.Enc_CTCSS = 70;
  ch.OVIE = 5;
  ch.Alone = 2;
  ch.Call_ID = 12000;
  Open(3);
  // The tone lists and check boxes store what they show, even while loading.
  EXPECT_EQ(ed.EditCHData.Dec_DCS, 0);
  EXPECT_EQ(ed.EditCHData.Enc_CTCSS, 0);
  // Any nonzero flag ticks its box, and a ticked box stores 1, so 5 becomes 1.
  EXPECT_EQ(ed.EditCHData.OVIE, 1);
  EXPECT_EQ(ed.EditCHData.Alone, 1);
  EXPECT_TRUE(ed.CheckBox1[0].ticked);
  // A contact index outside the list: no contact shown.
  EXPECT_EQ(ed.Command_Contact.caption, "");
  EXPECT_EQ(ed.Command_Contact.toolTip, "-1 ");
  // The loaded record itself is not changed until it is saved.
  EXPECT_EQ(Codeplug::CHs(Data)[2].OVIE, 5);
}

TEST_F(ChannelEditorLists, RecordNotInUseStartsFromTheTemplate) {
  UseChannel(1, "Channel 1");
  Codeplug::CHs(Data)[1].Valid = 0;
  Mod_Default::DefaultCHData.Name.Set("Channel 1");
  // A recognisable value: finding it in the editor shows that the template was loaded and not the
  // free record.
  Mod_Default::DefaultCHData.Power = 2;
  Codeplug::CHs(Data)[4].Valid = 0;
  Open(5);
  EXPECT_EQ(ed.EditCHData.Valid, 0);
  EXPECT_EQ(ed.EditCHData.ID, 5);
  EXPECT_EQ(ed.EditCHData.Power, 2);
  // The template's name is already used by record 1, so the next free name is offered. It does not
  // follow the record number, which is 5.
  EXPECT_EQ(ed.Text3.text, "Channel 2");
  EXPECT_TRUE(ed.Frame1Enabled);
  EXPECT_EQ(Codeplug::CHs(Data)[4].Valid, 0);  // cancelling leaves it free
}

TEST_F(ChannelEditorLists, VfoShowsItsLabelInADisabledNameBox) {
  ChannelData& vfo = UseChannel(4001, "");
  // With the stored name emptied, the "VFO A" expected below cannot come from the record.
  vfo.Name.ClearNul();
  Open(4001);
  EXPECT_EQ(ed.Text3.text, "VFO A");
  EXPECT_FALSE(ed.Text3.enabled);
  Open(4002);
  EXPECT_FALSE(ed.Text3.enabled);
  // 4000 is the last number below the VFOs. Opening it after them also shows that the name box is
  // enabled again.
  Open(4000);
  EXPECT_TRUE(ed.Text3.enabled);
}

TEST_F(ChannelEditorLists, TransmitFrequencyAndCorrectionAreShown) {
  struct Case {
    int dup;
    double offset;
    int16_t corr;
    const char* tx;
    const char* corrText;
  };
  // The receive frequency is 435 throughout. Direction 1 adds the offset, 435 + 0.6 = 435.6, and
  // direction 2 subtracts it, 435 - 5 = 430. The correction is stored in tens: 12 shows "120" and
  // -5 shows "-50".
  const Case cases[] = {
      {1, 0.6, 12, "435.60000", "120"},
      {2, 5.0, -5, "430.00000", "-50"},
      {3, 5.0, 0, "435.00000", "0"},  // an unknown direction shows the receive frequency
  };
  for (const Case& c : cases) {
    ChannelData& ch = UseChannel(2, "Two");
    ch.Dup = static_cast<int16_t>(c.dup);
    ch.Offset_Fre = c.offset;
    ch.Offset_Fre_Ex = c.corr;
    // The custom tone is stored in tenths, so 1000 shows as "100.0".
    ch.Define_CTCSS = 1000;
    Open(2);
    EXPECT_EQ(ed.Text1[0].text, "435.00000");
    EXPECT_EQ(ed.Text1[1].text, c.tx);
    EXPECT_EQ(ed.Text1[2].text, c.corrText);
    EXPECT_EQ(ed.Text2.text, "100.0");
  }
}

}  // namespace
}  // namespace editors_test
