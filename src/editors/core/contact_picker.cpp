/*
 * Lets a person pick a contact from a grid and puts the choice on a button. The Picker variables
 * are the shared channel: PickForButton fills them from the button and runs the window, Form_Load
 * finds the matching cell, SelChange moves it, and Choose writes the result back for PickForButton
 * to read.
 */
#include "editors/core/contact_picker.h"

#include <algorithm>

#include "lists/list_kinds.h"
#include "lists/value_text.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/records/contact.h"

namespace Picker {

bool PickerOfferNone = false;
std::string PickerContactName;
int32_t PickerContactId = -1;
std::string PickerCallTypeText;
bool PickerChosen = false;

bool PickForButton(EditView::Button& button, bool offerNone, const std::function<void()>& show) {
  PickerOfferNone = offerNone;
  PickerContactName = button.caption;
  Mod_Show_CBL::ParseContactCaption(button.toolTip, PickerContactId, PickerCallTypeText);
  // Cleared before the window runs, so closing it without a choice, or having no window to show,
  // leaves the button unchanged.
  PickerChosen = false;
  if (show) show();
  if (!PickerChosen) return false;
  button.caption = PickerContactName;
  // Written as the id, a space and the call type text, which the next pick parses again.
  button.toolTip = std::to_string(PickerContactId) + " " + PickerCallTypeText;
  return true;
}

}  // namespace Picker

void ContactPicker::BuildContactEntries() {
  entries_.clear();
  std::size_t first = 0;
  if (Picker::PickerOfferNone) {
    entries_.push_back({Mod_Edit::OtherText(30350), -1, std::string()});
    // Keeps the "none" entry at the top, outside the sort below.
    first = 1;
  }
  // The three call-type texts once, not once per contact.
  const std::string types[3] = {Mod_Show_CBL::GetCallTypeText(0), Mod_Show_CBL::GetCallTypeText(1),
                                Mod_Show_CBL::GetCallTypeText(2)};
  for (const Contact& c : Codeplug::Contacts(Data)) {
    if (c.Valid <= 0) continue;
    std::string name = ModShowFreFun::RTrimNul(c.Name);
    if (name.empty()) continue;
    // A call type outside 0..2 gets an empty text; the reference keeps the temporary alive until
    // the entry is stored.
    const std::string& type = c.Call_Type >= 0 && c.Call_Type <= 2 ? types[c.Call_Type] : std::string();
    entries_.push_back({std::move(name), c.Code, type});
  }
  // Character-code order of the UTF-8 bytes is the order of the characters.
  std::sort(entries_.begin() + static_cast<std::ptrdiff_t>(first), entries_.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
}

void ContactPicker::Form_Load() {
  Picker::PickerChosen = false;
  longCell_ = -1;
  curRow_ = 0;
  curCol_ = 0;
  BuildContactEntries();
  for (std::size_t e = 0; e < entries_.size(); ++e) {
    const Entry& x = entries_[e];
    // Contacts may share a name, so id and call type must match too. Without a match the first
    // cell stays current and no cell shows its long text.
    if (x.name == Picker::PickerContactName && x.id == Picker::PickerContactId &&
        x.callType == Picker::PickerCallTypeText) {
      curRow_ = static_cast<int>(e) / kColumns;
      curCol_ = static_cast<int>(e) % kColumns;
      longCell_ = static_cast<int>(e);
      break;
    }
  }
}

int ContactPicker::Rows() const {
  const int n = EntryCount();
  // Rounds up, so a partly filled last row counts; with 4 columns, 9 entries would need (9 + 3) /
  // 4 = 3 rows. An empty list still gets 2.
  return n > 0 ? (n + kColumns - 1) / kColumns : 2;
}

std::string ContactPicker::LongText(const Entry& e) {
  return e.name + "(" + std::to_string(e.id) + ")(" + e.callType + ")";
}

std::string ContactPicker::CellText(int row, int col) const {
  if (row < 0 || col < 0 || col >= kColumns) return std::string();
  const int e = row * kColumns + col;
  if (e >= EntryCount()) return std::string();
  return e == longCell_ ? LongText(EntryAt(e)) : EntryAt(e).name;
}

void ContactPicker::SelChange(int row, int col) {
  if (row < 0 || col < 0 || col >= kColumns || row >= Rows()) return;
  curRow_ = row;
  curCol_ = col;
  // An empty cell behind the last entry can become current, but then no cell has the long text and
  // Choose refuses it.
  longCell_ = -1;
  const int e = row * kColumns + col;
  if (e < EntryCount()) longCell_ = e;
}

bool ContactPicker::Choose() {
  const int e = curRow_ * kColumns + curCol_;
  if (e < 0 || e >= EntryCount()) return false;
  if (ModShowFreFun::RTrimNul(EntryAt(e).name).empty()) return false;
  const Entry& x = EntryAt(e);
  Picker::PickerContactName = x.name;
  Picker::PickerContactId = x.id;
  Picker::PickerCallTypeText = x.callType;
  Picker::PickerChosen = true;
  return true;
}
