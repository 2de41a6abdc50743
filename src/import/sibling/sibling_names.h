#pragma once
// The names the sibling models' tree builders give their header band code and their
// programmable keys. The band texts come in two tables: the older one (R610HB, PX-TW5: codes
// 1 to 8, every other code the first band mode's text) and the newer one (R620HB, PXTW5X,
// R440MB2: codes 0 to 15, every other code empty), whose code 10 differs between R620HB and
// the others, and whose code 15 R440MB2 names a band of its own.
#include <cstdint>
#include <string_view>

namespace Sibling {

enum class BandTable : uint8_t { Older, R620HB, PXTW5X, R440MB2 };

// The text of a band code in a model's table.
std::string_view Get_Band_Text(BandTable table, int16_t band);

// The node name of programmable key i: "PF1_S", "PF2_S", "PF3_S", "P1_S", "P2_S", then the same
// with "_L"; any other index the empty text.
std::string_view Get_PF_Name(int32_t i);

}  // namespace Sibling
