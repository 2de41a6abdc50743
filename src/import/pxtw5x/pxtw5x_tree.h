#pragma once
// The PXTW5X records into the standard tree: 27 top-level nodes in a fixed order (the header,
// the signalling and settings groups, the used entries of the lists, the fixed tables), each
// section told once as the run of fields its nodes carry, in node order. The rules of the
// tree are kept in code once: a record node's value is its index, the member lists hang under
// their count node, the scan settings under "ScanSet", the auto-repeater offsets are flat
// nodes named by their index.
//
// The R620HB and PX-TW5 trees are this one with a few changes (TreeChanges): their own band
// table, one more setting, other channel tails, the oldest layout's packing of the lock byte
// and its shorter sections.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string_view>

#include "import/pxtw5x/pxtw5x_records.h"
#include "import/sibling/sibling_names.h"
#include "import/sibling/sibling_tree.h"

namespace Mod_PXTW5X_Data_TO_Standard {

using Mod_PXTW5X_Load_File::PXTW5XData;
using Mod_PXTW5X_Load_File::SiblingContact;

// A record the tree cannot carry (a member count beyond its member array). The nodes added
// before it stay; the load discards the tree.
using Sibling::TreeError;

// Where another model's tree leaves this one.
struct TreeChanges {
  Sibling::BandTable band = Sibling::BandTable::PXTW5X;
  // The oldest layout (PX-TW5): the decode tones in "UncodeTones"; the lock byte's bits 6 and
  // 7 are "AutoRepeaterB" (no "WorkCharDisColour", "WorkBackPic", "WanderEffectWait" nor a
  // byte of its own); channels end with "simplex"; no "RomaZones"; "APRS" ends with
  // "AprsPrewave"; "Option" ends after "AutoRepFreq3" with what optionTail adds.
  bool oldestLayout = false;
  // Nodes added under "Option" after "ComVersion" (R620HB: "bkpic"), or after "AutoRepFreq3"
  // in the oldest layout.
  std::function<void(int32_t option)> optionTail;
  // Replaces the last channel node ("rec_only") of the channel in slot `slot`.
  std::function<void(int32_t ch, std::size_t slot)> channelTail;
  // Nodes added after the flat node of auto-repeater entry `entry`, as its siblings.
  std::function<void(int32_t section, std::size_t entry)> autoRepTail;
};

// Clears the standard tree and builds it from the group's records (Mod_PXTW5X_Load_File::
// Data() and RX_Contacts()). Throws TreeError (or the tree's own StandardTreeError).
void Data_TO_Standard();

// The same over any records of this shape, with another model's changes.
void BuildTree(const PXTW5XData& d, std::span<const SiblingContact> rx, const TreeChanges& changes);

// The band text of a PXTW5X band code.
std::string_view Get_Band_Text(int16_t band);

// Appends a Byte, Integer or Long node; the builders of the changed trees use it for their
// own nodes.
using Sibling::AddWholeNode;

}  // namespace Mod_PXTW5X_Data_TO_Standard
