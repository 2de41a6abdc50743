#include "lists/default_channel_copy.h"

#include <string>

#include "lists/unique_names.h"
#include "model/conversions.h"
#include "model/default_channel.h"

namespace Mod_Default {

ChannelData CopyDefaultChannel(int32_t n) {
  ChannelData ch = DefaultCHData;
  ch.ID = static_cast<int16_t>(n);
  ch.Valid = 0;
  std::u16string name =
      Mod_Batch::MakeUniqueName(0, n - 1, ModShowFreFun::RTrimNul(DefaultCHData.Name.raw()), 16);
  name.push_back(u'\0');   // cut off again by Set when the name fills the field
  ch.Name.Set(std::u16string_view(name));
  return ch;
}

}  // namespace Mod_Default
