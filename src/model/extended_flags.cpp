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

namespace Mod_Extended {

bool SaveExtendedFlags(std::string* error) {
  // A longer file keeps its bytes after the hundredth; the file is replaced only once the
  // new one is complete, so a failed write leaves the old one.
  std::string bytes;
  if (!Paths::ReadFile(Paths::ForRead("Init.EXT"), bytes)) bytes.clear();
  if (bytes.size() < ExtendedFlags.size()) bytes.resize(ExtendedFlags.size(), '\0');
  for (std::size_t i = 0; i < ExtendedFlags.size(); ++i) bytes[i] = static_cast<char>(ExtendedFlags[i]);
  return Paths::WriteFileAtomic(Paths::ForWrite("Init.EXT"), bytes.data(), bytes.size(), error);
}

}  // namespace Mod_Extended
