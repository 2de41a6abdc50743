/*
 * Adds the nodes that a sibling model's standard tree is put together from, through AddNode and
 * the record-node functions of Mod_Data_Standard. AddNode's return value is the handle passed on
 * as parent for the next level, so a parent has to be added before its children. Helpers for
 * counted lists add the count node first, then check the count, then add the members, so a
 * TreeError leaves the count node behind.
 */
#include "import/sibling/sibling_tree.h"

#include <climits>
#include <cstdio>
#include <string>

#include "import/sibling/sibling_nodes.h"
#include "import/sibling/sibling_records.h"
#include "import/standard_tree.h"
#include "platform/numfmt_forms.h"

namespace Sibling {

namespace {


const StoredForm::Field kInfoCode[] = {HV_STORED(SiblingInfoCode, CodeType), HV_STORED(SiblingInfoCode, UncodeAck),
                                       HV_STORED(SiblingInfoCode, ToneCount), HV_STORED(SiblingInfoCode, Tones),
                                       HV_STORED(SiblingInfoCode, ToneShow)};
const StoredForm::Field kOneKey[] = {HV_STORED(SiblingOneKey, Kind),     HV_STORED(SiblingOneKey, MenuType),
                                     HV_STORED(SiblingOneKey, CallAttr),
                                     HV_STORED(SiblingOneKey, CallList), HV_STORED(SiblingOneKey, CallKind),
                                     HV_STORED(SiblingOneKey, Content_ID)};

// Accepts -32767 up to `room`: with room 16, a count of 16 passes and 17 throws. The cast to
// signed keeps a negative count from being compared as a huge unsigned number; such a count
// passes, and the loop in ScanMembers then adds nothing.
void CheckCount(const char* countName, int16_t count, uint32_t room) {
  if (count == INT16_MIN || count > static_cast<int32_t>(room))
    throw TreeError(std::string(countName) + ": member count " + std::to_string(count) + " beyond its list");
}

}  // namespace

// Two of these spans view the tables above, the other two view tables that shared templates supply
// for the sibling record type. A span owns nothing, so the tables need static storage.
const Nodes kContactNodes = NodeLists::kContact<SiblingContact>;
const Nodes kInfoCodeNodes = kInfoCode;
const Nodes kOneKeyNodes = kOneKey;
const Nodes kEmgCodeNodes = NodeLists::kEmgCode<SiblingEmgCode>;

using Mod_Data_Standard::AddNode;

// Parent 0 with an empty relation marks a top node; nodes below one carry the relation "Child".
int32_t Top(std::string_view name) { return AddNode(name, std::string_view(), "", 0); }
int32_t TopValue(std::string_view name, std::u16string_view value) { return AddNode(name, value, "", 0); }
int32_t Group(int32_t parent, std::string_view name) { return AddNode(name, std::string_view(), "Child", parent); }

int32_t AddWholeNode(int32_t parent, std::string_view name, long long value) {
  return AddNode(name, std::to_string(value), "Child", parent);
}

// Shifts the wanted bit down to the lowest place: for byte 5, bit 2 gives "1" and bit 1 gives "0".
int32_t AddBit(int32_t parent, std::string_view name, uint8_t byte, int bit) {
  return AddNode(name, (byte >> bit) & 1 ? std::string_view("1") : std::string_view("0"), "Child", parent);
}

// Narrows a copy of the array's description to one element, so the ordinary field code can format
// it. With stride 2, element 3 lies 6 bytes past the array's offset. `i` is not checked here;
// callers keep it below the array's count.
void Element(int32_t parent, const void* rec, const StoredForm::Field& array, uint32_t i, const char* name) {
  StoredForm::Field one = array;
  one.offset += i * array.stride;
  one.count = 1;
  one.name = name;
  Mod_Data_Standard::AppendFieldNodes(parent, rec, Nodes(&one, 1));
}

void Members(int32_t record, const char* countName, int16_t count, const void* rec, const StoredForm::Field& array,
             const char* memberName) {
  const int32_t node = AddWholeNode(record, countName, count);
  CheckCount(countName, count, array.count);
  Mod_Data_Standard::AppendMemberNodes(node, memberName, rec, array, count);
}

void ScanMembers(int32_t record, int16_t count, const void* rec, const StoredForm::Field& channels,
                 const StoredForm::Field& zones) {
  const int32_t node = AddWholeNode(record, "CHs", count);
  CheckCount("CHs", count, channels.count);
  // Channel and zone of the same index are added in one pass, so the pairs stay next to each other
  // in the tree.
  for (int32_t j = 0; j < count; ++j) {
    Element(node, rec, channels, static_cast<uint32_t>(j), "CH_Index");
    Element(node, rec, zones, static_cast<uint32_t>(j), "Zone_Index");
  }
}

void FlatReals(int32_t parent, std::span<const double> values,
               const std::function<void(int32_t, std::size_t)>& tail) {
  // 24 characters hold the longest 64-bit index (20 digits) and its terminator.
  char name[24];
  char text[32];
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int n = std::snprintf(name, sizeof name, "%zu", i);
    AddNode(std::string_view(name, static_cast<std::size_t>(n)),
            std::string_view(text, NumFmt::FormatGeneral(values[i], 15, text)), "Child", parent);
    // An empty `tail`, the default, is skipped, since calling an empty std::function throws.
    if (tail) tail(parent, i);
  }
}

}  // namespace Sibling
