#pragma once
// The multi-model builder of the sibling trees. The PXTW5X records into the standard tree: 27
// top-level nodes in a fixed order (the header,
// the signalling and settings groups, the used entries of the lists, the fixed tables), each
// section told once as the run of fields its nodes carry, in node order. The rules of the
// tree are kept in code once: a record node's value is its index, the member lists hang under
// their count node, the scan settings under "ScanSet", the auto-repeater offsets are flat
// nodes named by their index.
//
// The R620HB and PX-TW5 trees are this one with a few changes (TreeChanges): their own band
// table, one more setting, other channel tails, the oldest layout's packing of the lock byte
// and its shorter sections. The R150HB and R620HBII trees are the R620HB tree over their own
// records: the same node lists and first settings part, channels without
// "set_tdma_item_en".
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string_view>

#include "import/pxtw5x/pxtw5x_records.h"
#include "import/r150hb/r150hb_records.h"
#include "import/r620hbii/r620hbii_records.h"
#include "import/sibling/sibling_names.h"
#include "import/sibling/sibling_tree.h"

namespace Sibling {

using Mod_PXTW5X_Load_File::PXTW5XData;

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

// The tree of PXTW5X records, or of any records of this shape with another model's changes.
void BuildTree(const PXTW5XData& d, std::span<const SiblingContact> rx, const TreeChanges& changes);

// The R150HB and R620HBII trees from their records and the part of the database they carry.
void BuildTree(const Mod_R150HB_Data_File::R150HBData& d, std::span<const SiblingContact> rx);
void BuildTree(const Mod_R620HBII_Data_File::R620HBIIData& d, std::span<const SiblingContact> rx);

}  // namespace Sibling
