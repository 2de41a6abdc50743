// The alarm settings dialog without a window: the lists it shows for the stored values, the
// channel and code lists, its enable rules and what OK and Cancel leave in AlertData.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "model/codeplug_access.h"
#include "model/records/channel.h"
#include "model/records/data_head.h"
#include "number_language_fixture.h"
#include "settings/alarm_dialog.h"
#include "support/used_entries.h"

namespace settings_test {
namespace {

class AlarmDialogTest : public NumberLanguageTest {
 protected:
  // Texts in these ranges come out as their own numbers, which is why the tests expect captions
  // such as "2600" and joined items such as "130230", the count 1 followed by text 30230.
  AlarmDialogTest() : NumberLanguageTest({{2436, 2436}, {2600, 2636}, {20510, 20556}, {30200, 30250}, {90000, 90001}}) {}

  // A reference into the live codeplug, so one taken before the dialog opens also reads what OK
  // has stored.
  static alert_Information& Alert() { return Codeplug::DataHead(Data).AlertData; }
  // Clears only the in-use mark; names and types stay. The channel lists then offer just what a
  // test adds afterwards.
  static void FreeChannels() {
    for (auto& ch : Codeplug::CHs(Data)) ch.Valid = 0;
  }
  // Values must be stored before this call, because the lists and selections are made from them on
  // loading. The new dialog replaces the one held in ed_, so a reference from an earlier Open()
  // must not be used any more.
  FrmAlert_Core& Open() {
    ed_ = std::make_unique<FrmAlert_Core>();
    ed_->Form_Load();
    return *ed_;
  }
  std::unique_ptr<FrmAlert_Core> ed_;
};

// One stored value: the list that shows it, the item shown, and the value OK stores back.
struct ValueCase {
  const char* what;
  std::function<void(alert_Information&)> set;
  char group;   // '1', '2' or '3': ComboBox1, ComboBox2, ComboBox3
  // Index within that group of lists, not the position of an item.
  int list;
  std::string shown;
  std::function<int(const alert_Information&)> stored;
  // Differs from the value set when that one has no item: OK then stores the value of the item
  // shown in its place.
  int value;
};

// A value without an item falls back to the first item, and OK writes that item's value over it.
// Cycle 300 lies beyond the 256 items, shows "2636" and comes back as 0; Time 256 shows "1" and
// comes back as 1, as that list has no zero.
TEST_F(AlarmDialogTest, StoredValuesShowTheirItemsAndComeBackFromOk) {
  // The AloneTime and AloneProTime lists show one more than they store: 255 appears as 256
  // followed by text 30230, and AloneProTime 3 as 4 followed by text 30231.
  const std::vector<ValueCase> cases = {
      {"Time 0 has no item", [](auto& a) { a.Time = 0; }, '1', 3, "1", [](auto& a) { return a.Time; }, 1},
      {"Time 255", [](auto& a) { a.Time = 255; }, '1', 3, "255", [](auto& a) { return a.Time; }, 255},
      {"Time 256", [](auto& a) { a.Time = 256; }, '1', 3, "1", [](auto& a) { return a.Time; }, 1},
      {"Tx_Time 30", [](auto& a) { a.Tx_Time = 30; }, '1', 4, "30", [](auto& a) { return a.Tx_Time; }, 30},
      {"Rx_Time negative", [](auto& a) { a.Rx_Time = -3; }, '1', 5, "1", [](auto& a) { return a.Rx_Time; }, 1},
      {"Digi_Time 10", [](auto& a) { a.Digi_Time = 10; }, '2', 4, "10", [](auto& a) { return a.Digi_Time; }, 10},
      {"Digi_Tx_Time 0", [](auto& a) { a.Digi_Tx_Time = 0; }, '2', 5, "1", [](auto& a) { return a.Digi_Tx_Time; }, 1},
      {"Digi_Rx_Time 200", [](auto& a) { a.Digi_Rx_Time = 200; }, '2', 6, "200", [](auto& a) { return a.Digi_Rx_Time; }, 200},
      {"Cycle 0", [](auto& a) { a.Cycle = 0; }, '1', 8, "2636", [](auto& a) { return a.Cycle; }, 0},
      {"Cycle 7", [](auto& a) { a.Cycle = 7; }, '1', 8, "7", [](auto& a) { return a.Cycle; }, 7},
      {"Cycle 300", [](auto& a) { a.Cycle = 300; }, '1', 8, "2636", [](auto& a) { return a.Cycle; }, 0},
      {"Digi_Cycle 255", [](auto& a) { a.Digi_Cycle = 255; }, '2', 8, "255", [](auto& a) { return a.Digi_Cycle; }, 255},
      {"AloneTime 0", [](auto& a) { a.AloneTime = 0; }, '3', 0, "130230", [](auto& a) { return a.AloneTime; }, 0},
      {"AloneTime 255", [](auto& a) { a.AloneTime = 255; }, '3', 0, "25630230", [](auto& a) { return a.AloneTime; }, 255},
      {"AloneTime 256", [](auto& a) { a.AloneTime = 256; }, '3', 0, "130230", [](auto& a) { return a.AloneTime; }, 0},
      {"AloneProTime 3", [](auto& a) { a.AloneProTime = 3; }, '3', 1, "430231", [](auto& a) { return a.AloneProTime; }, 3},
      {"AloneAck 1", [](auto& a) { a.AloneAck = 1; }, '3', 2, "30233", [](auto& a) { return a.AloneAck; }, 1},
      {"AloneAck 5", [](auto& a) { a.AloneAck = 5; }, '3', 2, "30232", [](auto& a) { return a.AloneAck; }, 0},
      {"AnaKind 3", [](auto& a) { a.AnaKind = 3; }, '1', 0, "2633", [](auto& a) { return a.AnaKind; }, 3},
      {"AnaKind 9", [](auto& a) { a.AnaKind = 9; }, '1', 0, "2630", [](auto& a) { return a.AnaKind; }, 0},
      {"ToneType 3", [](auto& a) { a.ToneType = 3; }, '1', 1, "2436", [](auto& a) { return a.ToneType; }, 0},
      {"ToneType 2", [](auto& a) { a.ToneType = 2; }, '1', 1, "5Tone", [](auto& a) { return a.ToneType; }, 2},
      {"Set1 1", [](auto& a) { a.Set1 = 1; }, '1', 6, "2635", [](auto& a) { return a.Set1; }, 1},
      {"DigiKind 2", [](auto& a) { a.DigiKind = 2; }, '2', 0, "30234", [](auto& a) { return a.DigiKind; }, 2},
      {"DigiKind negative", [](auto& a) { a.DigiKind = -1; }, '2', 0, "2630", [](auto& a) { return a.DigiKind; }, 0},
      {"Digi_Set 7", [](auto& a) { a.Digi_Set = 7; }, '2', 7, "2634", [](auto& a) { return a.Digi_Set; }, 0},
      {"Call_Type 2", [](auto& a) { a.AlarmContact.Call_Type = 2; }, '2', 3, "20552",
       [](auto& a) { return a.AlarmContact.Call_Type; }, 2},
      {"Call_Type 5", [](auto& a) { a.AlarmContact.Call_Type = 5; }, '2', 3, "20550",
       [](auto& a) { return a.AlarmContact.Call_Type; }, 0},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The OK of the case before wrote into the same record, so each case starts from initial data
    // again.
    ModInitData::InitAllData();
    c.set(Alert());
    FrmAlert_Core& ed = Open();
    const auto i = static_cast<std::size_t>(c.list);
    // Bound to the list itself, not a copy; a group other than '1' or '2' ends at ComboBox3.
    const EditView::Combo& list = c.group == '1' ? ed.ComboBox1[i] : c.group == '2' ? ed.ComboBox2[i] : ed.ComboBox3[i];
    EXPECT_EQ(list.Text(), c.shown);
    ed.CommandOK_Click();
    // Still readable after OK: closing is only a flag here, and ed_ owns the dialog until the next
    // Open().
    EXPECT_TRUE(ed.Unloaded);
    EXPECT_EQ(c.stored(Alert()), c.value);
  }
}

TEST_F(AlarmDialogTest, ListsHoldTheirItemsAndCaptions) {
  FrmAlert_Core& ed = Open();
  EXPECT_EQ(ed.Caption, "2600");
  EXPECT_EQ(ed.Frame1[2], "30202");
  EXPECT_EQ(ed.Label6[8], "2610");
  EXPECT_EQ(ed.Label1[1], "2609");
  EXPECT_EQ(ed.Label1[3], "20521");
  EXPECT_EQ(ed.Label1[8], "20526");
  EXPECT_EQ(ed.Label3_0, "20510");
  EXPECT_EQ(ed.Label4[0], "30220");
  EXPECT_EQ(ed.CheckBox2.caption, "30250");
  // Time runs from 1 to 255, so position 0 means 1. The cycle list checked next has a text item in
  // front, which makes its position equal to the stored value.
  EXPECT_EQ(ed.ComboBox1[3].items.size(), 255u);
  EXPECT_EQ(ed.ComboBox1[8].items.size(), 256u);
  EXPECT_EQ(ed.ComboBox1[8].items[1], "1");
  EXPECT_EQ(ed.ComboBox3[1].items.size(), 256u);
  EXPECT_EQ(ed.ComboBox3[1].items.back(), "25630231");
  // The two kind lists differ in their texts: kind 3 reads 30235 here, but 2633 in the analog
  // list.
  EXPECT_EQ(ed.ComboBox2[0].items, (std::vector<std::string>{"2630", "2631", "30234", "30235"}));
  EXPECT_EQ(ed.ComboBox1[1].items, (std::vector<std::string>{"2436", "DTMF", "5Tone"}));
}

// Each list offers the channels in use of its own kind, in channel order. AlertData holds
// zero-based channel indexes, and one that its list does not offer falls back to the first item,
// whose channel OK then stores: 0 for the analog list, 1 for the digital one.
TEST_F(AlarmDialogTest, ChannelListsSelectByNameAndNumber) {
  FreeChannels();
  TestSupport::UseChannelAt(0, "A1", false);
  TestSupport::UseChannelAt(1, "D1", true);
  TestSupport::UseChannelAt(2, "A2", false);
  TestSupport::UseChannelAt(5, "A1", false);   // the same name as channel 1
  TestSupport::UseChannelAt(7, "D2", true);
  TestSupport::UseChannelAt(4000, "VFO", false);   // a VFO is never offered
  Codeplug::CHs(Data)[3].Name.Set("A4");       // not in use
  Codeplug::CHs(Data)[3].Type = 0;

  // The stored indexes before opening, the list positions expected to be selected, and the stored
  // indexes after OK.
  struct Case {
    int16_t ana, digi;
    int anaIndex, digiIndex;
    int16_t anaStored, digiStored;
  };
  // In the first case channel index 5 is the third item of A1, A2, A1. A search by name alone
  // would stop at position 0, and OK would store 0 instead of 5.
  const Case cases[] = {
      {5, 7, 2, 1, 5, 7},          // the second "A1", found by its number
      {2, 1, 1, 0, 2, 1},
      {3, 0, 0, 0, 0, 1},          // not in use, and an analog channel in the digital list
      {1, -1, 0, 0, 0, 1},         // a digital one in the analog list; a negative index
      {4000, 4001, 0, 0, 0, 1},    // the VFOs and beyond
      {32000, -32000, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "AnaChan " << c.ana << " DigiChan " << c.digi);
    Alert().AnaChan = c.ana;
    Alert().DigiChan = c.digi;
    FrmAlert_Core& ed = Open();
    EXPECT_EQ(ed.ComboBox1[7].items, (std::vector<std::string>{"A1", "A2", "A1"}));
    // Runs parallel to the items and counts channels from one: A2 at position 1 has number 3 and
    // is stored as 2.
    EXPECT_EQ(ed.AnaChanNumbers, (std::vector<int32_t>{1, 3, 6}));
    EXPECT_EQ(ed.ComboBox2[1].items, (std::vector<std::string>{"D1", "D2"}));
    EXPECT_EQ(ed.ComboBox1[7].index, c.anaIndex);
    EXPECT_EQ(ed.ComboBox2[1].index, c.digiIndex);
    ed.CommandOK_Click();
    EXPECT_EQ(Alert().AnaChan, c.anaStored);
    EXPECT_EQ(Alert().DigiChan, c.digiStored);
  }

  // A choice by the person, and no channel in use at all.
  Alert().AnaChan = 0;
  FrmAlert_Core& ed = Open();
  // Position 1 is A2 in the analog list and D2 in the digital one, hence the stored indexes 2 and
  // 7.
  ed.ChooseCombo1(7, 1);
  ed.ChooseCombo2(1, 1);
  ed.CommandOK_Click();
  EXPECT_EQ(Alert().AnaChan, 2);
  EXPECT_EQ(Alert().DigiChan, 7);
  FreeChannels();
  // Non-zero on purpose: with both lists empty nothing is selected, and the zeros read after OK
  // must have been written by it.
  Alert().AnaChan = 2;
  Alert().DigiChan = 7;
  FrmAlert_Core& empty = Open();
  EXPECT_TRUE(empty.ComboBox1[7].items.empty());
  EXPECT_EQ(empty.ComboBox1[7].index, -1);
  EXPECT_EQ(empty.ComboBox2[1].index, -1);
  empty.CommandOK_Click();
  EXPECT_EQ(Alert().AnaChan, 0);
  EXPECT_EQ(Alert().DigiChan, 0);
}

TEST_F(AlarmDialogTest, CodeListFollowsTheSignallingType) {
  auto& dtmf = Codeplug::DataHead(Data).DTMFSetData.DTMFEncInfo;
  // A DTMF entry counts as in use once its length is not zero. The items count from one, so
  // indexes 0, 2 and 6 appear as "1", "3" and "7".
  for (int i : {0, 2, 6}) dtmf[static_cast<std::size_t>(i)].Length = 3;
  auto& five = Codeplug::DataHead(Data).Tone5SetData.Info;
  // These entries are in use by their Valid mark instead; all are cleared first so that the list
  // holds exactly the three set next.
  for (auto& e : five) e.Valid = 0;
  for (int n : {3, 5, 100}) five[static_cast<std::size_t>(n - 1)].Valid = 1;

  struct Case {
    int16_t type, id;
    std::vector<std::string> items;
    std::string shown;
    int16_t stored;
  };
  // Tone_ID is a zero-based entry index, not a list position: 2 means entry 3, which is the second
  // DTMF item but the first 5Tone item. An ID without an item selects the first one, and an empty
  // list stores 0.
  const Case cases[] = {
      {1, 2, {"1", "3", "7"}, "3", 2},
      {1, 4, {"1", "3", "7"}, "1", 0},      // entry 5 not in use
      {1, 200, {"1", "3", "7"}, "1", 0},    // beyond the table
      {1, -5, {"1", "3", "7"}, "1", 0},
      {2, 99, {"3", "5", "100"}, "100", 99},
      {2, 2, {"3", "5", "100"}, "3", 2},
      {0, 6, {}, "", 0},
      {7, 6, {}, "", 0},                    // a type without an item shows none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "ToneType " << c.type << " Tone_ID " << c.id);
    Alert().ToneType = c.type;
    Alert().Tone_ID = c.id;
    FrmAlert_Core& ed = Open();
    EXPECT_EQ(ed.ComboBox1[2].items, c.items);
    EXPECT_EQ(ed.ComboBox1[2].Text(), c.shown);
    ed.CommandOK_Click();
    EXPECT_EQ(Alert().Tone_ID, c.stored);
  }

  // Switching the type rebuilds the list and selects the entry of the stored ID again.
  Alert().ToneType = 1;
  Alert().Tone_ID = 4;
  FrmAlert_Core& ed = Open();
  EXPECT_EQ(ed.ComboBox1[2].Text(), "1");
  // A copy, because the choice below changes the items of this same list.
  const std::vector<std::string> before = ed.ComboBox1[2].items;
  ed.ChooseCombo1(1, 2);
  EXPECT_NE(ed.ComboBox1[2].items, before);
  EXPECT_EQ(ed.ComboBox1[2].items, (std::vector<std::string>{"3", "5", "100"}));
  // Stored ID 4 is entry 5, which only the 5Tone list has. The DTMF list had fallen back to "1",
  // so carrying over the shown item instead of the stored ID would not find "5".
  EXPECT_EQ(ed.ComboBox1[2].Text(), "5");
  ed.ChooseCombo1(1, 1);
  EXPECT_EQ(ed.ComboBox1[2].Text(), "1");
  // Position 2 of the DTMF list is entry 7, so OK stores ID 6.
  ed.ChooseCombo1(2, 2);
  ed.CommandOK_Click();
  EXPECT_EQ(Alert().ToneType, 1);
  EXPECT_EQ(Alert().Tone_ID, 6);
  FrmAlert_Core& none = Open();
  none.ChooseCombo1(1, 0);
  EXPECT_TRUE(none.ComboBox1[2].items.empty());
  none.CommandOK_Click();
  EXPECT_EQ(Alert().ToneType, 0);
  EXPECT_EQ(Alert().Tone_ID, 0);
}

TEST_F(AlarmDialogTest, EnableRulesAndDisabledListsStillStored) {
  // Puts entry 2 in use, so that Tone_ID 1 has an item and can come back from OK unchanged.
  Codeplug::DataHead(Data).DTMFSetData.DTMFEncInfo[1].Length = 2;
  FreeChannels();
  TestSupport::UseChannelAt(0, "A1", false);
  TestSupport::UseChannelAt(9, "A2", false);
  TestSupport::UseChannelAt(4, "D1", true);
  alert_Information& a = Alert();
  a.AnaKind = 0;
  a.ToneType = 1;
  a.Tone_ID = 1;
  a.Tx_Time = 9;
  a.Rx_Time = 12;
  a.Time = 4;
  a.Set1 = 1;
  a.AnaChan = 9;
  a.Digi_Set = 1;
  a.DigiChan = 4;
  a.DigiKind = 3;
  FrmAlert_Core& ed = Open();
  // Reads the list's state at each call, so it follows the choices made in between.
  auto enabled1 = [&](int i) { return ed.ComboBox1[static_cast<std::size_t>(i)].enabled; };
  // Kind 0 leaves only the Time list open and closes the tone, code, Tx_Time and Rx_Time lists;
  // kind 2, chosen further down, turns this round.
  EXPECT_TRUE(enabled1(3));
  for (int i : {1, 2, 4, 5}) EXPECT_FALSE(enabled1(i)) << i;
  // The analog channel list is open only while Set1 is 0, and the digital one only while Digi_Set
  // is 0.
  EXPECT_FALSE(enabled1(7));
  EXPECT_FALSE(ed.ComboBox2[1].enabled);
  for (int i : {0, 3, 4, 5, 6, 7, 8}) EXPECT_TRUE(ed.ComboBox2[static_cast<std::size_t>(i)].enabled) << "the digital kind has no rule";

  ed.ChooseCombo1(0, 2);
  EXPECT_FALSE(enabled1(3));
  for (int i : {1, 2, 4, 5}) EXPECT_TRUE(enabled1(i)) << i;
  // Position 19 of a list that begins at 1 is 20. It is chosen while the list is open, and going
  // back to kind 0 then closes the list; OK must still store 20.
  ed.ChooseCombo1(4, 19);
  ed.ChooseCombo1(0, 0);
  for (int i : {1, 2, 4, 5}) EXPECT_FALSE(enabled1(i)) << i;
  ed.ChooseCombo1(6, 0);
  EXPECT_TRUE(enabled1(7));
  // Picks A1, channel index 0, in place of the stored 9 before the list closes again, so the 0
  // found after OK shows that a closed list's choice counts.
  ed.ChooseCombo1(7, 0);
  ed.ChooseCombo1(6, 1);
  EXPECT_FALSE(enabled1(7));
  ed.ChooseCombo2(7, 0);
  EXPECT_TRUE(ed.ComboBox2[1].enabled);
  ed.ChooseCombo2(7, 1);
  EXPECT_FALSE(ed.ComboBox2[1].enabled);
  ed.CommandOK_Click();
  // Every disabled list's choice is stored like the others.
  EXPECT_EQ(a.AnaKind, 0);
  EXPECT_EQ(a.ToneType, 1);
  EXPECT_EQ(a.Tone_ID, 1);
  EXPECT_EQ(a.Tx_Time, 20);
  EXPECT_EQ(a.Rx_Time, 12);
  EXPECT_EQ(a.Time, 4);
  EXPECT_EQ(a.Set1, 1);
  EXPECT_EQ(a.AnaChan, 0);
  EXPECT_EQ(a.Digi_Set, 1);
  EXPECT_EQ(a.DigiChan, 4);
  EXPECT_EQ(a.DigiKind, 3);
}

TEST_F(AlarmDialogTest, RingFollowsTheCallType) {
  struct Case {
    int16_t callType, ring, stored;
  };
  // Only call type 0 keeps a ring, and a ring out of range becomes 0. Type 6 has no item and falls
  // back to 0 before the rule applies, so its ring 2 survives.
  const Case cases[] = {{1, 2, 0}, {0, 2, 2}, {0, 3, 3}, {0, 9, 0}, {0, -1, 0}, {2, 3, 0}, {6, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Call_Type " << c.callType << " Ring " << c.ring);
    Alert().AlarmContact.Call_Type = c.callType;
    Alert().AlarmContact.Ring = c.ring;
    Open().CommandOK_Click();
    EXPECT_EQ(Alert().AlarmContact.Ring, c.stored);
  }
  // Chosen in the dialog: a group call clears the ring, going back does not bring it back.
  Alert().AlarmContact.Call_Type = 0;
  Alert().AlarmContact.Ring = 3;
  FrmAlert_Core& ed = Open();
  // The stored ring is still 3 at this point, as only OK writes; the 0 found at the end shows that
  // returning to type 0 does not read it again.
  ed.ChooseCombo2(3, 1);
  ed.ChooseCombo2(3, 0);
  ed.CommandOK_Click();
  EXPECT_EQ(Alert().AlarmContact.Call_Type, 0);
  EXPECT_EQ(Alert().AlarmContact.Ring, 0);
}

TEST_F(AlarmDialogTest, NumberBoxTakesDigitsOnly) {
  struct Case {
    const char* typed;
    const char* kept;
    int32_t code;
  };
  // Characters other than digits are dropped and the rest closes up, to eight digits at most:
  // "1e3" gives 13, not 1000, and a ninth digit is cut. An empty box stores 0.
  const Case cases[] = {
      {"4000", "4000", 4000}, {"12ab", "12", 12},   {"-5", "5", 5},     {"1e3", "13", 13},
      {"2.5", "25", 25},      {"123456789", "12345678", 12345678}, {"", "", 0}, {" 7 ", "7", 7},
      {"abc", "", 0},         {"16777215", "16777215", 16777215},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // A number that none of the cases yields, so an OK that stored nothing would be noticed.
    Alert().AlarmContact.Code = 99;
    FrmAlert_Core& ed = Open();
    EXPECT_EQ(ed.Text1_0, "99");
    EXPECT_EQ(ed.SetText1(c.typed), c.kept);
    ed.CommandOK_Click();
    EXPECT_EQ(Alert().AlarmContact.Code, c.code);
  }
  // A stored number the box could not take is kept while the box is left alone.
  Alert().AlarmContact.Code = -5;
  FrmAlert_Core& ed = Open();
  EXPECT_EQ(ed.Text1_0, "-5");
  // The text was never set here, so OK does not pass it through the digit filter, which would have
  // made it 5.
  ed.CommandOK_Click();
  EXPECT_EQ(Alert().AlarmContact.Code, -5);
}

TEST_F(AlarmDialogTest, OkCarriesTheHiddenFieldsAndCancelChangesNoByte) {
  alert_Information& a = Alert();
  a.AlarmContact.ID = 77;
  a.AlarmContact.Valid = 1;
  a.AlarmContact.CallSign.Set("CALL");
  a.AlarmContact.Name.Set(u"Boss  ");
  a.AlarmContact.City.Set(u"Town\0zz");
  a.SMS_Str.Set("Help me   ");
  a.D_Kill_Str.Set(u"Kill");
  a.AnaKind = 9;   // out of range: the working copy would change it
  a.DigiAlarmRevEn = 1;
  // Beyond the 256 items as well, so an OK would turn it into 0; Cancel has to leave 400.
  a.Cycle = 400;
  // A copy taken before the dialog opens; a reference would change along with the record.
  const alert_Information before = a;

  FrmAlert_Core& ed = Open();
  // Touches lists of all three groups, the tick box and the number box, so a control that wrote
  // straight to the codeplug would show in the comparison below.
  ed.ChooseCombo1(0, 1);
  ed.ChooseCombo1(1, 2);
  ed.ChooseCombo2(3, 2);
  ed.ChooseCombo3(2, 1);
  ed.TickCheckBox2(false);
  ed.SetText1("555");
  ed.CommandCANCEL_Click();
  EXPECT_TRUE(ed.Unloaded);
  // Compares the whole record, including fields the dialog does not show and the out-of-range
  // values, which must not come back corrected.
  EXPECT_EQ(std::memcmp(&Codeplug::DataHead(Data).AlertData, &before, sizeof before), 0);

  FrmAlert_Core& ok = Open();
  // Loaded from the stored value again: the tick removed before Cancel is back.
  EXPECT_TRUE(ok.CheckBox2.ticked);
  ok.TickCheckBox2(false);
  ok.CommandOK_Click();
  EXPECT_EQ(a.DigiAlarmRevEn, 0);
  EXPECT_EQ(a.AlarmContact.ID, 77);
  EXPECT_EQ(a.AlarmContact.Valid, 1);
  EXPECT_EQ(a.AlarmContact.CallSign, before.AlarmContact.CallSign);
  // The expected text is built in the field's own fixed-size type, so both sides are padded alike.
  // The blanks after "Boss" do not survive OK.
  FixedText<16> name;
  name.Set("Boss");
  EXPECT_EQ(a.AlarmContact.Name, name);
  FixedText<15> city;
  city.Set("Town");
  EXPECT_EQ(a.AlarmContact.City, city) << "cut at the zero character";
  FixedText<250> sms;
  sms.Set("Help me");
  EXPECT_EQ(a.SMS_Str, sms);
  EXPECT_EQ(a.D_Kill_Str, before.D_Kill_Str);
}

}  // namespace
}  // namespace settings_test
