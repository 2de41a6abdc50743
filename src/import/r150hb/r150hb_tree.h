#pragma once
// The R150HB records into the standard tree: the R620HB tree over this group's records, its
// whole digital contact database included. The reader itself is SiblingImport::Reader("R150HB")
// (model "R150HB", model versions "V100" .. "V102", data versions "V1231" .. "V1280"); the
// file's band code is adopted with its data when it is one of this program's band modes.
#include <cstdint>
#include <string>

namespace Mod_R150HB_Data_TO_Standard {

// Clears the standard tree and builds it from the group's records. Throws when a record
// cannot be carried (a member count beyond its list): the load then fails as a whole.
void Data_TO_Standard();

// The node name of programmable key i ("PF1_S" .. "P2_L"); the empty text outside 0 to 9.
std::string Get_PF_Name(int32_t i);

}  // namespace Mod_R150HB_Data_TO_Standard
