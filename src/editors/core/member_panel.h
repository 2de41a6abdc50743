#pragma once
// The member list panel of the zone, scan list and roaming zone editors, without its window:
// the list of entries still available, the record's members in their stored order, and the
// In, Out, sort, Up and Down operations with their limits and messages. A row stands for
// entry n (1-based) of the referenced list: channels 1..4000 or roaming channels 1..250.
// A dialog shows the two lists, hands the person's selection to the panel before an
// operation and shows the rows, the selection and the current rows afterwards.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace MemberPanel {

// The list an editor takes its members from.
enum class Source { Channels, RoamChannels };

struct Row {
  int32_t n = 0;
  std::string name;     // the entry's cleaned name
  std::string pos;      // position cell of the member list ("0001"); empty until Up or Down
  bool selected = false;

  std::string Key() const { return "N" + std::to_string(n); }
  std::string NameKey() const { return "C" + std::to_string(n); }
  // The sort column: n as "0000", so that a text sort is a numeric one.
  std::string SortText() const;
};

class List {
 public:
  std::vector<Row> rows;
  int current = -1;        // the current row; -1: none
  bool keptSorted = false; // a row that arrives takes its place by number
  uint32_t rev = 0;        // changes whenever the rows change

  int Count() const { return static_cast<int>(rows.size()); }
  void Clear();
  // The position of the row of entry n; -1 when the list has none.
  int Find(int32_t n) const;
  // Selects exactly the rows of the given positions (the others are not selected).
  void SelectOnly(std::span<const int> positions);
  // Sorts once, ascending and stable, by number (byName false) or by name; the current row
  // and the selection stay with their rows. The list is not kept sorted afterwards.
  void SortOnce(bool byName);
};

class Panel {
 public:
  Panel(int capacity, Source source);

  const int Capacity;
  const Source From;
  List Available;  // ListView1(0)
  List Members;    // ListView1(1)

  // The number of entries of the referenced list (4000 or 250).
  int EntryCount() const;
  // Whether entry n (1-based) is in use, and its cleaned name.
  bool InUse(int32_t n) const;
  std::string EntryName(int32_t n) const;

  // ---- filling ---------------------------------------------------------------------------
  // No members; every entry in use available, in number order.
  void FillAll();
  // The first `count` slots (0-based entries) whose entry is in use and that are not already
  // listed become the members in slot order; every other entry in use is available, in
  // number order. A count above the capacity is taken as the capacity, slots outside the
  // referenced list are passed over.
  void FillFromSlots(int count, std::span<const int16_t> stored);

  // ---- the person's operations -------------------------------------------------------------
  // In: the selected available rows, in list order and at most as many as there is room
  // for, go to the end of the members. Without a current available row text 99002 is
  // shown; with a full member list nothing happens. True when rows moved.
  bool CommandIn();
  // Out: the current member row alone goes back. Without one text 99003 is shown. True
  // when the row moved.
  bool CommandOut();
  // The sort and order buttons: 0 members by number, 1 members by name, 2 Up, 3 Down,
  // 4 available by number, 5 available by name. Up and Down without a current member show
  // text 99002.
  void Command_Order(int i);

  // ---- reading back --------------------------------------------------------------------------
  // count := the number of members; slot i := the entry of member i + 1, minus 1, below the
  // count, else -1 (the whole array is written).
  void Store(int16_t& count, std::span<int16_t> out) const;

 private:
  void AddAvailableExcept(const std::vector<bool>& member);
  void MoveUpDown(int from, int to);
};

}  // namespace MemberPanel
