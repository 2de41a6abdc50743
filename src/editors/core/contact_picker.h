#pragma once
// The contact picker without its window: the contacts in use with a name, sorted by name,
// six to a grid row, the caller's contact marked, and the choice handed back through the
// process-wide Picker values that every caller (channel editor, one-touch keys, APRS
// settings) sets before showing the picker and reads afterwards.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editors/core/view_state.h"

namespace Picker {

// Set by the caller: offer a first entry that stands for no contact.
extern bool PickerOfferNone;
// In: the caller's contact; out: the chosen entry.
extern std::string PickerContactName;
extern int32_t PickerContactId;
extern std::string PickerCallTypeText;
// False when the picker opens; true when an entry was chosen.
extern bool PickerChosen;

// What every caller does around the picker for its contact button (caption: the contact's
// name; tooltip: its number, a blank, its call-type text): the button's contact preset, the
// picker shown by `show`, and the chosen contact put on the button. True when one was chosen;
// otherwise the button is left as it was.
bool PickForButton(EditView::Button& button, bool offerNone, const std::function<void()>& show);

}  // namespace Picker

class ContactPicker {
 public:
  static constexpr int kColumns = 6;

  struct Entry {
    std::string name;
    int32_t id = 0;
    std::string callType;
  };

  // The opening: PickerChosen := false, the entries built and the caller's contact made
  // the current cell (else the first cell).
  void Form_Load();

  int EntryCount() const { return static_cast<int>(entries_.size()); }
  const Entry& EntryAt(int e) const { return entries_[static_cast<std::size_t>(e)]; }
  // ceil(N / 6) rows; 2 empty rows when there is no entry.
  int Rows() const;
  // The cell's text: the entry's name, or its long text while it is the marked cell; empty
  // after the last entry.
  std::string CellText(int row, int col) const;
  // name(number)(call type), without blanks.
  static std::string LongText(const Entry& e);

  int CurrentRow() const { return curRow_; }
  int CurrentCol() const { return curCol_; }
  // The person moved the current cell.
  void SelChange(int row, int col);
  // Double click or Enter on the current cell: true when an entry was chosen (the dialog
  // then closes); an empty cell chooses nothing.
  bool Choose();

 private:
  void BuildContactEntries();
  std::vector<Entry> entries_;
  int curRow_ = 0;
  int curCol_ = 0;
  int longCell_ = -1;
};
