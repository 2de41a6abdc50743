#pragma once
// Names that the program gives entries itself (a pasted entry, a decoded entry without a
// name, a new entry in an editor, the default channel template): a taken name is made free
// by replacing its trailing number with a counter that starts at 1, and the default names
// are the first free names of "Channel 1", "Zone 1" and the like.
//
// A name is taken within a kind for an entry when another entry in use of that kind has the
// same cleaned name. Kinds with names to test: 0 (VFOs included), 1, 2, 3, 5, 6, 15, 17 and
// 19; in every other kind (the address book included) no name is ever taken.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fixed_text.h"

namespace Mod_Batch {

// The cleaned name when it is free; otherwise the first free candidate of the counter rule.
// `width` is the number of bytes the name must fit in the system's ANSI code page.
std::u16string MakeUniqueName(int kind, int32_t index, std::u16string_view name, int16_t width);
std::string MakeUniqueName(int kind, int32_t index, std::string_view name, int16_t width);

// Replaces the name by MakeUniqueName of it.
void MakeNameUnique(int kind, std::string& name, int32_t index, int16_t width);
template <std::size_t N>
void MakeNameUnique(int kind, FixedText<N>& name, int32_t index, int16_t width) {
  name.Set(std::u16string_view(MakeUniqueName(kind, index, name.raw(), width)));
}

// Default names of a new entry at `index` (the entry itself does not count).
std::string DefaultChannelName(int32_t index);     // "Channel 1", width 16
std::string DefaultRadioIdName(int32_t index);     // "Radio 1", width 26
std::string DefaultZoneName(int32_t index);        // "Zone 1", 16
std::string DefaultScanListName(int32_t index);    // "Scan List 1", 16
std::string DefaultContactName(int32_t index);     // "Contact 1", 16, in the kind shown (5 or 17)
std::string DefaultRoamZoneName(int32_t index);    // "Roam Zone 1", 16
std::string DefaultGroupListName(int32_t index);   // "Group List 1", 16
std::string DefaultRoamChannelName(int32_t index); // "Roam Channel 1", 16

}  // namespace Mod_Batch
