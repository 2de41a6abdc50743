#pragma once
// The two Tools-menu operations that set one flag on a whole list: the hide flag of every
// zone in use and the talker-alias send flag of every channel in use (VFOs included). Only
// records whose Valid is exactly 1 are touched; no reference check, no redraw.
namespace Mod_FlagTools {

void SetAllZonesHidden(bool allChecked);
void SetAllChannelsTalkAlias(bool allChecked);

}  // namespace Mod_FlagTools
