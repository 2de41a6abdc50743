#pragma once
// A new channel record made from the default channel template, for the channel editor's empty
// channel and the CSV channel import.
#include <cstdint>

#include "model/records/channel.h"
#include "model/records/fwd.h"

namespace Mod_Default {

// A copy of the template with ID := n, Valid := 0 and the template's cleaned name made free
// among the channels in use (leaving out position n - 1, the channel being created; width
// 16 bytes), followed by one zero character when it is shorter than 16 characters. The live
// data is not changed.
ChannelData CopyDefaultChannel(int32_t n);

}  // namespace Mod_Default
