#pragma once
// The converter of the standard tree into this program's data: the one step that every
// sibling model's import shares. It walks the tree once, in order, and fills a codeplug set
// through the vocabulary (import/standard_vocabulary.h); node names are matched through the
// tree's interned name ids, never text by text.
//
// What a kind does to the set:
//  - the list kinds "Channel", "Person", "Zones", "Scans", "CBs", "Contacts", "RX_Contacts",
//    "PreSMSs", "FMDadas", "GCall_List", "Tone2_Decodes" first take every entry out of use
//    (Valid 0, other fields kept), then fill the entries their record nodes name;
//  - "EMG_Codes", "Wander_CHs", "RomaZones" and the settings kinds only overwrite what their
//    nodes carry;
//  - "Model", "Band", "Version", the auto-repeater offsets and any other name fill nothing, so
//    the set keeps its header and band mode.
// A record node whose index lies outside its list is skipped. A later node of the same name
// overwrites an earlier one. Names are compared exactly, letter case included.
//
// Failures (ConversionError; the set is then partly filled and must be discarded): a value
// that is not a number where one is read, a number outside its form or its field, a member
// beyond its list's slots, a member count outside 0 .. the list's slots, a key value outside
// 0..255, a bit setting that carries past the byte, a prompt-tone step outside 0..4, a link of
// the tree that points outside it.
#include <stdexcept>
#include <string_view>

#include "model/codeplug_fwd.h"

namespace Mod_R620HB_Data_From_Standard {

struct ConversionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Fills `target` from the standard tree when Model is exactly "R440MB"; any other model
// code, or an empty tree, changes nothing.
void Data_From_Standard(std::string_view Model, CodeplugData& target);

}  // namespace Mod_R620HB_Data_From_Standard
