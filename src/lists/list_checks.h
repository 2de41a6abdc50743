#pragma once
// List checks: whether the lists that the radio needs hold an entry, and the cleanup of the
// member lists of zones and scan lists (no repeated channel, no gap) that follows every load
// of data from outside the editors (radio, file, list import, sibling-model conversion).
#include <cstdint>
#include <limits>
#include <span>
#include <string>

namespace Mod_Check_List {

// True when no entry of the list is in use (Valid > 0), whatever the entries hold otherwise.
bool IsRadioIdListEmpty();    // list kind 1
bool IsContactListEmpty();    // list kind 5
bool IsZoneListEmpty();       // list kind 2
bool IsRoamZoneListEmpty();   // list kind 6

// The refusal text of a write to the radio: for the first empty list among radio IDs,
// contacts, zones and roaming zones (in that order) its grid title, a blank and text 99125
// (section OTHER); the empty text when none of them is empty.
std::string EmptyRequiredListMessage();

// Compacts a member list in place: a repeated member becomes empty (the first occurrence
// stays), the members move to the front in their order and the empty slots behind them,
// and when an empty slot was among the first `count` slots, count becomes the number of
// members. Empty slots hold -1; a negative value counts as empty, and so does a value of
// `limit` or more (a member that names no entry of the target list). Only the first `count`
// slots are read or written. A count above the array's size is taken as the array's size,
// a negative count as 0; both are written back so.
void CompactMemberList(int16_t& count, std::span<int16_t> members,
                       int limit = std::numeric_limits<int16_t>::max() + 1);

// CompactMemberList on the member list of every zone in use and every scan list in use of
// the live data; members must name one of the 4002 channel slots.
void RemoveDuplicateMembers();

}  // namespace Mod_Check_List
