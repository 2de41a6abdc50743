/*
 * Edits one entry of the contact list or of the paged contact database through a working copy.
 * ShowData copies the entry into Work and fills the boxes, the call type and the all-call number
 * then steer each other, and SaveRecord checks the input and writes the record back whole. The
 * ring list and ringValues_ must be refilled together, because saving turns a list position into a
 * stored value through them.
 */
#include "editors/core/contact_editor.h"

#include <algorithm>

#include "lists/friends.h"
#include "lists/grid_labels.h"
#include "lists/list_clipboard.h"
#include "lists/list_kinds.h"
#include "lists/list_update.h"
#include "lists/unique_names.h"
#include "lists/value_text.h"
#include "model/call_ids.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/extended_flags.h"
#include "model/rx_contacts.h"
#include "model/same_name.h"
#include "model/software_edition.h"
#include "platform/numfmt.h"

namespace {

using TextRules::Keys;
using TextRules::StoreWithNul;

constexpr int kNumber = 0;
constexpr int kName = 1;
const std::string kAllCallText = std::to_string(kAllCallCode);

bool IsDatabase(int kind) { return kind == ListKinds::ContactDb; }

}  // namespace

// A kind other than the database is edited as the contact list. For the database the frame gets
// the size of one page, not of the whole array, because rows count within the page.
Frm_X_Contact_Core::Frm_X_Contact_Core(int kind)
    : ListEditorFrame(IsDatabase(kind) ? ListKinds::ContactDb : ListKinds::Contacts,
                      IsDatabase(kind) ? ListKinds::ContactDbPageSize : static_cast<int>(kContacts),
                      IsDatabase(kind) ? 20599 : 20500) {
  FormName = "Frm_X_Contact";
  HelpTag = "FrmContact";
  AddBox("TextBox1_0", 20510, 8, Keys::Digits).inputMethod = false;
  AddBox("TextBox1_1", 20511, 16, Keys::Any);
  // The call type list is added before the ring list, although its name ends in 1, because
  // kCallType is position 0 and kRing position 1 in Combo1.
  AddList("ComboBox1_1", 20521).typing = false;
  AddList("ComboBox1_0", 20520).typing = false;
  const int widths[] = {15, 8, 16, 16, 16};
  for (int i = 2; i <= 6; ++i) AddBox("TextBox1_" + std::to_string(i), 20510 + i, widths[i - 2], Keys::Any);
  // The database's texts are stored in files 7 bits a character, and so are the contact
  // list's in the edition that packs that list; otherwise the list's texts are code-page text.
  const bool packed = IsDatabase(kind) || ModTestData::SoftCountry == ModTestData::SoftEnglish;
  // The number box is left out: its text is stored as the integer Code, not as text.
  for (int i = 1; i <= 6; ++i)
    Text1[static_cast<std::size_t>(i)].store = packed ? StorableText::Store::SevenBit : StorableText::Store::CodePage;
}

int32_t Frm_X_Contact_Core::EntryIndex() const {
  if (!IsDatabase(Kind)) return Index();
  // A page beyond the last is taken as the last: the entry is always inside the array.
  const int32_t page = std::clamp<int32_t>(Mod_Edit::CurContactPage, 0, ListKinds::ContactDbPages - 1);
  // With pages of 20,000 entries, page 2 and row 5 give 2 * 20,000 + 4 = 40,004.
  return page * ListKinds::ContactDbPageSize + Index();
}

void Frm_X_Contact_Core::ShowCaption() {
  ListEditorFrame::ShowCaption();
  const int16_t page = IsDatabase(Kind) ? static_cast<int16_t>(EntryIndex() / ListKinds::ContactDbPageSize) : 0;
  Caption = T(IsDatabase(Kind) ? 20599 : 20500) + "---" +
            Mod_Channel::GetEntryDisplayName(static_cast<int16_t>(Kind), Row(), page);
  // The contact list shows its optional boxes by the extended switches; the database all.
  for (int i = 2; i <= 6; ++i) {
    // Box 2 goes by flag 0 and box 6 by flag 4. SaveRecord stores these boxes whether or not they
    // are shown.
    const bool shown = IsDatabase(Kind) || Mod_Extended::ExtendedFlags[static_cast<std::size_t>(i - 2)] != 0;
    Text1[static_cast<std::size_t>(i)].visible = shown;
    Text1[static_cast<std::size_t>(i)].label.visible = shown;
  }
}

void Frm_X_Contact_Core::InitCombos() {
  EditView::Combo& type = Combo1[kCallType];
  type.Clear();
  for (int n : {20550, 20551, 20552}) type.Add(T(n));
  Combo1[kRing].Clear();
  ringValues_.clear();
}

// Fills the ring list and ringValues_ side by side, so a position means the same in both. For call
// type 1 the values are {0, 2}: ring 2 selects position 1, while ring 1 is not offered and falls
// back to position 0.
void Frm_X_Contact_Core::FillRing(int callType, int16_t ring) {
  EditView::Combo& box = Combo1[kRing];
  box.Clear();
  ringValues_.clear();
  // The third entry names a friend's ring while a friend is shown.
  const int third = friendShown_ ? 20558 : 20557;
  if (callType == 0) {
    ringValues_ = {0, 1, 2};
    for (int n : {20553, 20554, third}) box.Add(T(n));
  } else {
    ringValues_ = {0, 2};
    for (int n : {20553, third}) box.Add(T(n));
  }
  // A value the call type does not offer shows, and is stored as, the first entry (0).
  const auto it = std::find(ringValues_.begin(), ringValues_.end(), ring);
  box.index = it == ringValues_.end() ? 0 : static_cast<int>(it - ringValues_.begin());
  box.enabled = callType != 2;
}

int Frm_X_Contact_Core::ChosenCallType() const { return std::max(Combo1[kCallType].index, 0); }

void Frm_X_Contact_Core::ShowData() {
  const int32_t i = EntryIndex();
  Work = IsDatabase(Kind) ? Codeplug::RX_Contacts(Data).Get(static_cast<std::size_t>(i))
                          : Codeplug::Contacts(Data)[static_cast<std::size_t>(i)];
  // Must be set before FillRing below, which picks the text for ring value 2 by it.
  friendShown_ = Mod_Friend::IsFriend(Work);
  Box& number = Text1[kNumber];
  int callType = 0;
  if (Work.Valid < 1) {
    number.text.clear();
    // The suggested name alone does not create an entry: with the number left empty, SaveRecord
    // stores Valid as 0.
    Text1[kName].text = Mod_Batch::MakeUniqueName(Kind, i, std::string_view("Contact 1"), 16);
    // A free entry shows nothing of a previous one.
    for (int b = 2; b <= 6; ++b) Text1[static_cast<std::size_t>(b)].text.clear();
    callType = IsDatabase(Kind) ? 0 : 1;
  } else {
    number.text = Mod_Show_CBL::LongToStr(Work.Code);
    Text1[kName].text = ModShowFreFun::RTrimNul(Work.Name);
    Text1[2].text = ModShowFreFun::RTrimNul(Work.City);
    Text1[3].text = ModShowFreFun::RTrimNul(Work.CallSign);
    Text1[4].text = ModShowFreFun::RTrimNul(Work.Prov);
    Text1[5].text = ModShowFreFun::RTrimNul(Work.Country);
    Text1[6].text = ModShowFreFun::RTrimNul(Work.Remarks);
    // A call type outside the list shows the first entry.
    callType = Work.Call_Type >= 0 && Work.Call_Type <= 2 ? Work.Call_Type : 0;
  }
  Combo1[kCallType].index = callType;
  FillRing(callType, Work.Ring);
  // The all-call number cannot be typed over; choosing another call type empties and unlocks the
  // box.
  number.enabled = number.text != kAllCallText;
}

// Compares Code only, whatever the call type of the other entry. The edited entry is passed over,
// so an all-call contact does not block itself. After a match the loop condition also makes later
// chunks do nothing.
bool Frm_X_Contact_Core::IsAllCallNumberFree() const {
  const int32_t self = EntryIndex();
  bool free = true;
  const auto scan = [&](std::size_t first, std::size_t n, const Contact* recs) {
    for (std::size_t k = 0; k < n && free; ++k)
      if (recs[k].Valid > 0 && recs[k].Code == kAllCallCode && static_cast<int32_t>(first + k) != self) free = false;
  };
  if (IsDatabase(Kind)) Codeplug::RX_Contacts(Data).ForEachChunk(scan);
  else scan(0, Codeplug::Contacts(Data).size(), Codeplug::Contacts(Data).data());
  return free;
}

// Refills the ring list from the stored Work.Ring and brings the number into line with the new
// type. If type 2 is chosen while another entry holds the all-call number, the list goes to type 1
// and the method calls itself; type 1 skips that branch, so the recursion ends there.
void Frm_X_Contact_Core::CallTypeChanged() {
  const int callType = ChosenCallType();
  FillRing(callType, Work.Ring);
  Box& number = Text1[kNumber];
  if (callType == 2) {
    if (IsAllCallNumberFree()) {
      number.text = kAllCallText;
      number.enabled = false;
    } else {
      Combo1[kCallType].index = 1;
      CallTypeChanged();
    }
    return;
  }
  // Without this the all-call number would stay under another call type; other numbers are kept.
  if (number.text == kAllCallText) number.text.clear();
  number.enabled = true;
}

void Frm_X_Contact_Core::ChooseCombo(int i, int position) {
  ListEditorFrame::ChooseCombo(i, position);
  if (i == kCallType) CallTypeChanged();
}

void Frm_X_Contact_Core::LostFocusRule(int i) {
  if (i != kNumber) return;
  Box& number = Text1[kNumber];
  number.text = Mod_Show_CBL::FormatDigitText(number.text, 0);
  if (number.text.empty()) return;
  if (number.text != kAllCallText) {
    // A larger number is held to the all-call number; the call type stays.
    const double v = NumFmt::Val(number.text);
    number.text = Mod_Show_CBL::LongToStr(static_cast<int32_t>(std::min(v, static_cast<double>(kAllCallCode))));
    return;
  }
  // Typing the all-call number picks the call type: 2 if the number is free, with the box then
  // locked, otherwise 1 with an emptied box.
  if (IsAllCallNumberFree()) {
    Combo1[kCallType].index = 2;
    CallTypeChanged();
  } else {
    Combo1[kCallType].index = 1;
    CallTypeChanged();
    number.text.clear();
  }
}

bool Frm_X_Contact_Core::SaveRecord() {
  Normalise(kNumber);
  const std::string number = BoxText(kNumber);
  const std::string name = BoxText(kName);
  const int16_t oldValid = Work.Valid;
  const int16_t oldCallType = Work.Call_Type;
  const int callType = ChosenCallType();
  const int32_t index = EntryIndex();

  // The last group call of the contact list keeps its call type, its number and its name.
  if (!IsDatabase(Kind) && Mod_Batch::IsLastGroupContact(index) && (callType != 1 || number.empty() || name.empty())) {
    Message(99006);
    return false;
  }
  // Changes go to a copy, so a refused save leaves Work as it was, and fields not assigned below
  // keep their values.
  Contact c = Work;
  if (!name.empty() && !number.empty()) {
    if (!Mod_Show_CBL::IsNumberUnique(index, Kind, number, static_cast<int16_t>(callType))) {
      Message(99001);
      return false;
    }
    if (ModMain::IsSameName < 1 && !Mod_Show_CBL::IsNameUnique(index, Kind, std::string_view(name))) {
      Message(99000);
      return false;
    }
    c.Code = static_cast<int32_t>(NumFmt::Val(number));
    StoreWithNul(c.Name, name);
    StoreWithNul(c.City, BoxText(2));
    StoreWithNul(c.CallSign, BoxText(3));
    StoreWithNul(c.Prov, BoxText(4));
    StoreWithNul(c.Country, BoxText(5));
    StoreWithNul(c.Remarks, BoxText(6));
    const int ring = Combo1[kRing].index;
    // Turns the position back into a value: for call type 1, position 1 stores 2. No choice stores
    // 0.
    c.Ring = ring >= 0 && ring < static_cast<int>(ringValues_.size()) ? ringValues_[static_cast<std::size_t>(ring)] : 0;
    c.Call_Type = static_cast<int16_t>(callType);
    if (callType != 0) c.MyFriend = 0;
    c.Valid = 1;
  } else {
    // Emptying the name or the number is how an entry is deleted here.
    c.Valid = 0;
  }
  Work = c;
  if (IsDatabase(Kind)) {
    Codeplug::RX_Contacts(Data).Mutable(static_cast<std::size_t>(index)) = Work;
  } else {
    Codeplug::Contacts(Data)[static_cast<std::size_t>(index)] = Work;
    // The entry number passed here counts from 1, so index 0 becomes 1. The old state was read
    // before Work was replaced.
    Mod_Update::CheckContactRefs(index + 1, oldValid, oldCallType);
  }
  return true;
}
