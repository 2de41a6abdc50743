#pragma once
// Whether the list clipboard holds an entry of a list kind. The flags live with the data
// model because every new codeplug clears them (ModInitData::InitAllData); the list-entry
// clipboard operations set and test them.
#include <array>
#include <cstdint>

namespace Mod_Batch {

inline constexpr int ListClipboardKinds = 20;
// One flag per list kind 0..19: -1 while the clipboard slot of that kind holds an entry
// copied or cut from that kind, 0 otherwise.
extern std::array<int16_t, ListClipboardKinds> ListClipboardFlags;

}  // namespace Mod_Batch
