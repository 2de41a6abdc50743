#pragma once
// The records of a second-variant or TW500 file into the standard tree: the 27 top nodes in
// their fixed order, each section told once as the run of fields its nodes carry. The two
// groups build the same tree; they differ only in how much of their digital contact database
// the tree carries (the second variant's first 200,000 entries, the TW500's whole 300,000).
//
// Any record the tree cannot carry (Sibling::TreeError) or a tree that cannot grow
// (StandardTreeError) fails the whole build; the load then discards the tree.
#include <cstdint>
#include <span>
#include <string_view>

#include "import/r440mbii/r440mbii_records.h"

namespace Mod_R440MBII_Data_TO_Standard {

// The second variant's digital contact database reaches the tree up to this index.
inline constexpr std::size_t kRxCarried = 200000;

// Clears the standard tree and builds it from the group's records and its database entries
// 0 .. 199,999.
void Data_TO_Standard();

// The same over any records of this shape and the database entries to carry.
void BuildTree(const Mod_R440MBII_Data_File::R440MBIIData& d,
               std::span<const Mod_R440MBII_Data_File::SiblingContact> rx);

// The node name of programmable key i (0 "PF1_S" .. 19 "PD_L"); any other index "".
std::string_view Get_PF_Name(int32_t i);

}  // namespace Mod_R440MBII_Data_TO_Standard
