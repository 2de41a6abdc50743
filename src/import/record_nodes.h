#pragma once
// Field nodes of a record, for the sibling readers' tree builders. A reader describes each of
// its record layouts once with the core's field description (StoredForm, a field named after
// the node that carries it), its parser walks that description, and its tree builder appends
// a record's field nodes with one call instead of one AddNode per field.
//
// Value texts by the field's kind: a byte, a 16-bit or a 32-bit field as decimal text; a
// single (or a double held in single precision) as the general number text of at most 7
// significant digits, a double of at most 15; a text field cleaned (trailing blanks removed,
// cut before its first zero character). An array field gives one node per element, named
// with the element's index behind the field's name ("VfoScanFreq0" .. "VfoScanFreq3"); a
// nested record gives a group node with its own field nodes; variable byte arrays give none.
#include <cstdint>
#include <span>
#include <string_view>

#include "model/stored_form.h"

namespace Mod_Data_Standard {

// Appends the field nodes of `record` as the last children of `parent`, in the order of
// `fields`. Returns the last node added (-1 when none).
int32_t AppendFieldNodes(int32_t parent, const void* record, std::span<const StoredForm::Field> fields);

template <class R>
int32_t AppendFieldNodes(int32_t parent, const R& record) {
  return AppendFieldNodes(parent, &record, StoredForm::LayoutOf<R>().fields);
}

// Appends a record node (value: the entry's index) with the record's field nodes as the last
// child of `kind`. Returns the record node.
int32_t AppendRecordNode(int32_t kind, std::string_view name, int32_t index, const void* record,
                         std::span<const StoredForm::Field> fields);

// Appends the first `count` elements of an array field of `record` as member nodes named
// `name` under `countNode` (none for a count of 0 or below; at most the array's elements).
int32_t AppendMemberNodes(int32_t countNode, std::string_view name, const void* record,
                          const StoredForm::Field& array, int32_t count);

}  // namespace Mod_Data_Standard
