#include "editors/core/flag_tools.h"

#include "model/codeplug.h"

namespace Frm_ZoneHide {

void ApplyToAll(bool allChecked) {
  for (Zone& z : Data.Zones)
    if (z.Valid == 1) z.ZoneHide = allChecked ? 1 : 0;
}

}  // namespace Frm_ZoneHide

namespace Frm_ChannelAlias {

void ApplyToAll(bool allChecked) {
  for (ChannelData& ch : Data.CHs)
    if (ch.Valid == 1) ch.TxTalkAliasEn = allChecked ? 1 : 0;
}

}  // namespace Frm_ChannelAlias
