/*
 * Runs the alarm settings dialog on a working copy of the alarm record. Form_Load fills the lists,
 * copies the live record and lets ShowValues turn stored values into list positions through the
 * same Choose methods the person's choices use, so the rules between lists run in both cases.
 * CommandOK_Click turns positions back into values and writes the whole record at once. The lists
 * must be filled before values are shown, since a position is checked against the items.
 */
#include "settings/alarm_dialog.h"

#include <algorithm>

#include "lists/choice_lists.h"
#include "lists/value_text.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/records/data_head.h"
#include "settings/combo_rules.h"

namespace {

const std::string& T(int n) { return Mod_Edit::OtherText(n); }

// The six times store item + 1.
int16_t TimeValue(const EditView::Combo& c) { return static_cast<int16_t>(c.index + 1); }
// For lists whose position is itself the stored value.
int16_t ItemValue(const EditView::Combo& c) { return static_cast<int16_t>(c.index); }

// Both ends are included, so position p shows from + p.
void FillNumbers(EditView::Combo& c, int from, int to) {
  c.Clear();
  c.items.reserve(static_cast<std::size_t>(to - from + 1));
  for (int n = from; n <= to; ++n) c.Add(std::to_string(n));
}

void FillTexts(EditView::Combo& c, std::initializer_list<int> numbers) {
  c.Clear();
  for (int n : numbers) c.Add(T(n));
}

// Fills the list and its channel numbers in step: numbers[i] belongs to c.items[i], and both
// SelectChannel and ChosenChannel rely on that. Type 0 is used for the analog alarm, 1 for the
// digital one.
void FillChannels(EditView::Combo& c, std::vector<int32_t>& numbers, int16_t type) {
  ChoiceLists::List rows;
  Mod_Update::FillChannelList(rows, type, "", 0);
  c.Clear();
  c.items.reserve(rows.size());
  numbers.clear();
  numbers.reserve(rows.size());
  for (auto& r : rows) {
    c.items.push_back(std::move(r.text));
    numbers.push_back(r.value);
  }
}

// The entry showing the stored channel's name and carrying its number; else the first entry.
int SelectChannel(const EditView::Combo& c, const std::vector<int32_t>& numbers, int16_t stored) {
  if (c.items.empty()) return -1;
  const std::string name = Mod_Show_CBL::GetChannelName(stored, "");
  // Stored channels count from 0, the carried numbers from 1: stored 4 looks for number 5.
  const int32_t number = static_cast<int32_t>(stored) + 1;
  for (std::size_t i = 0; i < numbers.size() && i < c.items.size(); ++i)
    if (numbers[i] == number && c.items[i] == name) return static_cast<int>(i);
  return 0;
}

// Compares with plain ASCII digits, so neither the locale nor a negative char can matter.
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// A carried text stored back cleaned: trailing blanks off, cut at its first zero character.
template <std::size_t N>
void StoreCleaned(FixedText<N>& field) {
  // The trimmed text is a string of its own, so Set does not read from the field it is writing.
  const std::u16string t = ModShowFreFun::RTrimNul(field.raw());
  field.Set(std::u16string_view(t));
}

}  // namespace

const char* FrmAlert_Core::Frame1Tag(int i) {
  static constexpr std::array<const char*, 3> k{"AnalogAlarm", "DigitalAlarm", "WorkAlone"};
  return EditView::TagAt(k, i);
}

const char* FrmAlert_Core::Combo1Tag(int i) {
  static constexpr std::array<const char*, 9> k{"EmergencyAlarm", "ENITypeSelected", "EmergencyID",
                                                "AlarmTimes",     "DurationOfTX",    "DurationOfRX",
                                                "EmergencyENI",   "EmergencyChannel", "EmergencyCycle"};
  return EditView::TagAt(k, i);
}

// The empty tag holds the place of index 2, which is not a control, so the later tags stay in line
// with ComboBox2.
const char* FrmAlert_Core::Combo2Tag(int i) {
  static constexpr std::array<const char*, 9> k{"EmergencyAlarm", "EmergencyChannel", "",
                                                "CallType",       "AlarmTime",        "DurationOfTX",
                                                "DurationOfRX",   "EmergencyENI",     "EmergencyCycle"};
  return EditView::TagAt(k, i);
}

const char* FrmAlert_Core::Combo3Tag(int i) {
  static constexpr std::array<const char*, 3> k{"ResponseTime", "WarningTime", "Response"};
  return EditView::TagAt(k, i);
}

void FrmAlert_Core::LoadCaptions() {
  Caption = T(2600);
  for (int i = 0; i < 3; ++i) Frame1[static_cast<std::size_t>(i)] = T(30200 + i);
  for (int i = 0; i < 9; ++i) Label6[static_cast<std::size_t>(i)] = T(2602 + i);
  Label1[0] = T(2602);
  Label1[1] = T(2609);
  // Starts at 3 because index 2 has no control; the first text is 20521.
  for (int i = 3; i < 9; ++i) Label1[static_cast<std::size_t>(i)] = T(20518 + i);
  Label3_0 = T(20510);
  for (int i = 0; i < 3; ++i) Label4[static_cast<std::size_t>(i)] = T(30220 + i);
  CheckBox2.caption = T(30250);
  CommandOK = T(90000);
  CommandCANCEL = T(90001);
}

void FrmAlert_Core::FillLists() {
  FillTexts(ComboBox1[0], {2630, 2631, 2632, 2633});
  ComboBox1[1].Clear();
  ComboBox1[1].Add(T(2436));
  ComboBox1[1].Add("DTMF");
  ComboBox1[1].Add("5Tone");
  for (int i : {3, 4, 5}) FillNumbers(ComboBox1[static_cast<std::size_t>(i)], 1, 255);
  for (int i : {4, 5, 6}) FillNumbers(ComboBox2[static_cast<std::size_t>(i)], 1, 255);
  FillTexts(ComboBox1[6], {2634, 2635});
  FillTexts(ComboBox2[7], {2634, 2635});
  FillChannels(ComboBox1[7], AnaChanNumbers, 0);
  for (EditView::Combo* c : {&ComboBox1[8], &ComboBox2[8]}) {
    FillNumbers(*c, 1, 255);
    // The extra first item moves the numbers up by one, so position equals stored value: 0 is the
    // text item and 5 shows "5".
    c->items.insert(c->items.begin(), T(2636));
  }
  FillTexts(ComboBox2[0], {2630, 2631, 30234, 30235});
  FillChannels(ComboBox2[1], DigiChanNumbers, 1);
  FillTexts(ComboBox2[3], {20550, 20551, 20552});
  ComboBox2[2].visible = false;
  for (int k = 0; k < 2; ++k) {
    EditView::Combo& c = ComboBox3[static_cast<std::size_t>(k)];
    const std::string& unit = T(30230 + k);
    c.Clear();
    c.items.reserve(256);
    // These two lists store the position, not the number shown: stored 0 shows 1 and stored 255
    // shows 256.
    for (int n = 1; n <= 256; ++n) c.Add(std::to_string(n) + unit);
  }
  FillTexts(ComboBox3[2], {30232, 30233});
}

// Lists only the table entries in use, by their number from 1, so a position here is not a table
// index. With entries 1 and 3 in use the items are "1" and "3", and Tone_ID 2 is found by its text
// "3" at position 1. Signalling type 0 leaves the list empty.
void FrmAlert_Core::FillCodeList() {
  EditView::Combo& c = ComboBox1[2];
  c.Clear();
  if (ComboBox1[1].index == 1) {
    const auto& codes = Codeplug::DataHead(Data).DTMFSetData.DTMFEncInfo;
    for (std::size_t i = 0; i < codes.size(); ++i)
      if (codes[i].Length > 0) c.Add(std::to_string(i + 1));
  } else if (ComboBox1[1].index == 2) {
    const auto& info = Codeplug::DataHead(Data).Tone5SetData.Info;
    for (std::size_t n = 1; n <= info.size(); ++n)
      if (info[n - 1].Valid > 0) c.Add(std::to_string(n));
  }
  c.index = ComboRules::FindOrFirst(c, std::to_string(static_cast<int32_t>(EditAlertData.Tone_ID) + 1));
}

// The first alarm kind opens list 3 and closes lists 1, 2, 4 and 5; the other kinds do the
// reverse.
void FrmAlert_Core::AnalogKindRule() {
  const bool plain = ComboBox1[0].index == 0;
  ComboBox1[3].enabled = plain;
  for (int i : {1, 2, 4, 5}) ComboBox1[static_cast<std::size_t>(i)].enabled = !plain;
}

// The new index is set before the rules run, because AnalogKindRule and FillCodeList read it from
// the list. List 6 opens the channel list only at its first item.
void FrmAlert_Core::ChooseCombo1(int i, int position) {
  if (i < 0 || i >= 9) return;
  EditView::Combo& c = ComboBox1[static_cast<std::size_t>(i)];
  if (position < 0 || position >= static_cast<int>(c.items.size())) return;
  c.index = position;
  if (i == 0) AnalogKindRule();
  if (i == 1) FillCodeList();
  if (i == 6) ComboBox1[7].enabled = position == 0;
}

void FrmAlert_Core::ChooseCombo2(int i, int position) {
  if (i < 0 || i >= 9 || i == 2) return;
  EditView::Combo& c = ComboBox2[static_cast<std::size_t>(i)];
  if (position < 0 || position >= static_cast<int>(c.items.size())) return;
  c.index = position;
  if (i == 7) ComboBox2[1].enabled = position == 0;
  // Changes the working copy at once, not at OK. Going back to the first call type does not bring
  // the old Ring back; only loading the dialog again does.
  if (i == 3 && position > 0) EditAlertData.AlarmContact.Ring = 0;
}

void FrmAlert_Core::ChooseCombo3(int i, int position) {
  if (i < 0 || i >= 3) return;
  EditView::Combo& c = ComboBox3[static_cast<std::size_t>(i)];
  if (position < 0 || position >= static_cast<int>(c.items.size())) return;
  c.index = position;
}

// Shows the working copy in the controls. It may also change that copy, as Ring is brought into
// range here and cleared by the call-type rule; a refers to the same object and sees this.
void FrmAlert_Core::ShowValues() {
  const alert_Information& a = EditAlertData;
  // Each list shows the item of its value, the first item for a value without one; the rule
  // of the list runs as for a choice.
  auto show1 = [&](int i, int value) { ChooseCombo1(i, ComboRules::IndexOrFirst(ComboBox1[static_cast<std::size_t>(i)], value)); };
  auto show2 = [&](int i, int value) { ChooseCombo2(i, ComboRules::IndexOrFirst(ComboBox2[static_cast<std::size_t>(i)], value)); };
  auto show3 = [&](int i, int value) { ChooseCombo3(i, ComboRules::IndexOrFirst(ComboBox3[static_cast<std::size_t>(i)], value)); };
  show1(0, a.AnaKind);
  show1(1, a.ToneType);   // builds the code list
  // The times are stored from 1 and positions count from 0: stored 10 selects position 9. A stored
  // 0 gives -1, which has no item, so the first is shown and OK would store 1.
  show1(3, a.Time - 1);
  show1(4, a.Tx_Time - 1);
  show1(5, a.Rx_Time - 1);
  show1(6, a.Set1);
  // Set directly, since the channel is found by name and number and not by position; no rule hangs
  // on this list.
  ComboBox1[7].index = SelectChannel(ComboBox1[7], AnaChanNumbers, a.AnaChan);
  show1(8, a.Cycle);
  show2(0, a.DigiKind);
  ComboBox2[1].index = SelectChannel(ComboBox2[1], DigiChanNumbers, a.DigiChan);
  if (EditAlertData.AlarmContact.Ring < 0 || EditAlertData.AlarmContact.Ring > 3) EditAlertData.AlarmContact.Ring = 0;
  show2(3, a.AlarmContact.Call_Type);
  show2(4, a.Digi_Time - 1);
  show2(5, a.Digi_Tx_Time - 1);
  show2(6, a.Digi_Rx_Time - 1);
  show2(7, a.Digi_Set);
  show2(8, a.Digi_Cycle);
  show3(0, a.AloneTime);
  show3(1, a.AloneProTime);
  show3(2, a.AloneAck);
  Text1_0 = std::to_string(a.AlarmContact.Code);
  // Remembered so that OK can tell an edited box from an untouched one.
  loadedText1_ = Text1_0;
  CheckBox2.ticked = a.DigiAlarmRevEn > 0;
}

void FrmAlert_Core::Form_Load() {
  // Lives until the function returns, so it spans all the text lookups of the loading steps.
  Mod_Edit::TextBatch batch;
  Unloaded = false;
  LoadCaptions();
  FillLists();
  // Copied before ShowValues, which reads only the working copy.
  EditAlertData = Codeplug::DataHead(Data).AlertData;
  ShowValues();
}

// Digits after the eighth are dropped and other characters skipped: "12a3-456789" becomes
// "12345678".
const std::string& FrmAlert_Core::SetText1(std::string_view text) {
  std::string kept;
  for (char ch : text)
    if (IsDigit(ch) && kept.size() < static_cast<std::size_t>(kCodeDigits)) kept.push_back(ch);
  Text1_0 = std::move(kept);
  return Text1_0;
}

int32_t FrmAlert_Core::ChosenChannel(const EditView::Combo& c, const std::vector<int32_t>& numbers) const {
  // The carried number of the chosen entry; an empty list (no choice) counts as number 1.
  const int32_t number = c.index >= 0 && c.index < static_cast<int>(numbers.size())
                             ? numbers[static_cast<std::size_t>(c.index)]
                             : 1;
  // Back to the stored count from 0, so an empty list stores channel 0.
  return number - 1;
}

void FrmAlert_Core::CommandOK_Click() {
  alert_Information& a = EditAlertData;
  a.AnaKind = ItemValue(ComboBox1[0]);
  a.ToneType = ItemValue(ComboBox1[1]);
  // The item text is the entry's number from 1, while Tone_ID counts from 0: "3" stores 2. The
  // position would be wrong here, because unused entries are left out of the list.
  a.Tone_ID = static_cast<int16_t>(ModPubFun::StrToLongDef(ComboBox1[2].Text(), 1) - 1);
  a.Time = TimeValue(ComboBox1[3]);
  a.Tx_Time = TimeValue(ComboBox1[4]);
  a.Rx_Time = TimeValue(ComboBox1[5]);
  a.Set1 = ItemValue(ComboBox1[6]);
  a.AnaChan = static_cast<int16_t>(ChosenChannel(ComboBox1[7], AnaChanNumbers));
  a.Cycle = ItemValue(ComboBox1[8]);
  a.DigiKind = ItemValue(ComboBox2[0]);
  a.DigiChan = static_cast<int16_t>(ChosenChannel(ComboBox2[1], DigiChanNumbers));
  // Ring is carried in the working copy (the call-type rule may have cleared it).
  a.AlarmContact.Call_Type = ItemValue(ComboBox2[3]);
  a.AloneTime = ItemValue(ComboBox3[0]);
  a.AloneProTime = ItemValue(ComboBox3[1]);
  a.AloneAck = ItemValue(ComboBox3[2]);
  a.Digi_Time = TimeValue(ComboBox2[4]);
  a.Digi_Tx_Time = TimeValue(ComboBox2[5]);
  a.Digi_Rx_Time = TimeValue(ComboBox2[6]);
  a.Digi_Set = ItemValue(ComboBox2[7]);
  a.Digi_Cycle = ItemValue(ComboBox2[8]);
  // The box holds digits only; a box still showing what was loaded (a stored number the box
  // could not have taken, such as a negative one) keeps the stored number.
  if (Text1_0 != loadedText1_) {
    // Eight digits reach at most 99999999, which fits in 32 bits. An emptied box stores 0.
    int32_t code = 0;
    for (char ch : Text1_0)
      if (IsDigit(ch)) code = code * 10 + (ch - '0');
    a.AlarmContact.Code = code;
  }
  StoreCleaned(a.AlarmContact.Name);
  StoreCleaned(a.AlarmContact.City);
  StoreCleaned(a.SMS_Str);
  StoreCleaned(a.D_Stun_Str);
  StoreCleaned(a.D_Kill_Str);
  StoreCleaned(a.D_Awake_Str);
  a.DigiAlarmRevEn = ModPubFun::CheckToData(CheckBox2.ticked ? 1 : 0);
  // Fields without a control go back as they were loaded, since the whole working copy is written.
  Codeplug::DataHead(Data).AlertData = EditAlertData;
  Unloaded = true;
}
