#pragma once
// The R610HB records into the standard tree: 26 top-level nodes in a fixed order, header,
// settings groups, the used entries of every list, the fixed tables. Values come from the
// record descriptions (import/r610hb/r610hb_records.h) through the shared field-node
// builders; only the nodes' selection and order are told here.
#include <stdexcept>
#include <string>

namespace Mod_R610HB_Data_TO_Standard {

// A record the tree cannot carry (a member count beyond its member array, the RX-contact
// list not sized). The nodes added before it stay; the caller discards the tree.
struct TreeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Clears the standard tree and builds it from the R610HB records. Throws TreeError (or the
// tree's own StandardTreeError).
void Data_TO_Standard();

// The node name of programmable key i: "PF1_S", "PF2_S", "PF3_S", "P1_S", "P2_S", then the
// same with "_L"; any other index the empty text.
std::string Get_PF_Name(int32_t i);

}  // namespace Mod_R610HB_Data_TO_Standard
