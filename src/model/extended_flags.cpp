#include "model/extended_flags.h"

#include <algorithm>
#include <string>

#include "platform/paths.h"

namespace Mod_Extended {

std::array<uint8_t, ExtendedFlagCount> ExtendedFlags{};

void LoadExtendedFlags() {
  ExtendedFlags.fill(0);
  std::string bytes;
  if (!Paths::ReadFile(Paths::ForRead("Init.EXT"), bytes)) return;
  const std::size_t n = std::min<std::size_t>(bytes.size(), ExtendedFlags.size());
  for (std::size_t i = 0; i < n; ++i) ExtendedFlags[i] = static_cast<uint8_t>(bytes[i]);
}

}  // namespace Mod_Extended
