#pragma once
// Finding a channel by its name, or by its name and frequencies: the list import turns the
// member names of zones and scan lists back into channel references with these.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/codeplug_access.h"
#include "model/records/channel.h"

namespace Mod_Show_CBL {

// The index (0..4001) of the first channel in use whose cleaned name equals the cleaned
// name (exactly, case-sensitive); -1 when none.
int16_t FindChannelByName(std::string_view name);

// The index of the first channel in use whose cleaned name equals the cleaned name and whose
// receive and transmit frequencies, both as "#0.00000" texts, equal those of rx and tx (the
// transmit frequency of a channel taken from its Dup and offset); -1 when none.
int16_t FindChannelByNameFreq(std::string_view name, double rx, double tx);

// The same two lookups over an index of the channel names, for callers that look up many
// names at once (a list import of hundreds of members would otherwise walk the 4002
// channels once per member). The index is a snapshot of the channels taken when it is
// built (the live ones, or another array of channel slots such as an import's working
// copy, which must outlive the finder): rebuild it after channels change.
class ChannelFinder {
 public:
  ChannelFinder() : ChannelFinder(Codeplug::CHs(Data)) {}
  explicit ChannelFinder(const std::array<ChannelData, kChannelSlots>& channels) : channels_(&channels) { Rebuild(); }
  void Rebuild();
  int16_t FindByName(std::string_view name) const;
  int16_t FindByNameFreq(std::string_view name, double rx, double tx) const;

 private:
  // Cleaned name -> indices of the channels in use with that name, ascending.
  const std::array<ChannelData, kChannelSlots>* channels_;
  std::unordered_map<std::u16string, std::vector<int16_t>> byName_;
};

}  // namespace Mod_Show_CBL
