#include "editors/core/flag_tools.h"

#include "model/codeplug.h"

namespace Mod_FlagTools {

void SetAllZonesHidden(bool allChecked) {
  for (Zone& z : Data.Zones)
    if (z.Valid == 1) z.ZoneHide = allChecked ? 1 : 0;
}

void SetAllChannelsTalkAlias(bool allChecked) {
  for (ChannelData& ch : Data.CHs)
    if (ch.Valid == 1) ch.TxTalkAliasEn = allChecked ? 1 : 0;
}

}  // namespace Mod_FlagTools
