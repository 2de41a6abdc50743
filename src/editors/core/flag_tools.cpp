/*
 * Walks the zones or channels of the codeplug and changes them in place, so the new flags count as
 * soon as the call returns.
 */
#include "editors/core/flag_tools.h"

#include "model/codeplug_access.h"
#include "model/records/channel.h"
#include "model/records/lists.h"

namespace Mod_FlagTools {

void SetAllZonesHidden(bool allChecked) {
  for (Zone& z : Codeplug::Zones(Data))
    if (z.Valid == 1) z.ZoneHide = allChecked ? 1 : 0;
}

void SetAllChannelsTalkAlias(bool allChecked) {
  for (ChannelData& ch : Codeplug::CHs(Data))
    if (ch.Valid == 1) ch.TxTalkAliasEn = allChecked ? 1 : 0;
}

}  // namespace Mod_FlagTools
