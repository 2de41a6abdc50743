#pragma once
// The friends dialog without its window: the friends of the contact database as rows (at
// most 1,000), a search for private entries in use by number, name and callsign, Add and
// Remove of rows, and OK, which makes the rows the friends.
//
// With more friends than rows, the opening says once how many are not listed, and OK leaves
// those as they are: it changes only the friends the person added or removed.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "editors/core/view_state.h"

class Frm_Friend_Core {
 public:
  static constexpr int kColumns = 4;  // record number, name, number, callsign

  std::string Caption;
  std::string Frame1, Label1;
  EditView::Label Label2[3];
  EditView::Text TextBox1[3];     // number, name and callsign filters
  int MaxLength[3] = {8, 16, 16};
  EditView::Text TextBox2;        // the search result, four lines
  EditView::Button Command_Search, CommandIn, CommandOut, CommandOK, CommandCANCEL;

  // The rows: record numbers (database index + 1), in the order they were added.
  const std::vector<int32_t>& Rows() const { return rows_; }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  // Column texts of a row.
  std::string RowText(int row, int column) const;
  int SelectedRow = -1;
  // Changes whenever rows are added or removed.
  uint32_t rowsRev = 0;

  void Form_Load();
  // The text of a filter box as it now stands (its limit applied).
  void EditText(int i, const std::string& text);
  void Command_Search_Click();
  void CommandIn_Click();
  void CommandOut_Click();
  // Stores the friends; the dialog then closes.
  void CommandOK_Click();

  // 0 added; 1 the list is full (99129); 2 the entry is listed already (99128).
  int16_t AddFriendRow(int32_t index);

 private:
  std::vector<int32_t> rows_;
  std::unordered_set<int32_t> listed_;      // database indices of the rows
  std::unordered_set<int32_t> shownAtOpen_; // the friends listed when the dialog opened
  std::unordered_set<int32_t> removed_;     // rows the person removed
  bool overflow_ = false;                   // more friends than rows at the opening
};
