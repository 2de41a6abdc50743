/*
 * Looks up channels by cleaned name, optionally narrowed by frequencies, and gives the lowest
 * matching index. The free functions walk the live channel slots on each call, while
 * `ChannelFinder` asks a map built beforehand. Both share the helpers below for cleaning and
 * comparing, so they agree as long as the map is current.
 */
#include "lists/finders.h"

#include "lists/value_text.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/records/channel.h"
#include "platform/utf.h"

namespace Mod_Show_CBL {
namespace {

std::u16string CleanedU16(std::string_view name) {
  std::u16string s = Utf::ToU16(name);
  // The cleaned view is a leading part of `s`, so cutting `s` to its length is enough.
  s.resize(ModShowFreFun::RTrimNulView(std::u16string_view(s)).size());
  return s;
}

std::u16string_view ChannelName(const ChannelData& ch) { return ModShowFreFun::RTrimNulView(ch.Name.raw()); }

// Comparing texts instead of doubles hides differences beyond the fifth decimal: 145.500001 and
// 145.5 count as equal.
bool FreqsMatch(const ChannelData& ch, const std::string& rxText, const std::string& txText) {
  return Mod_Edit::FormatFre(ch.RX_Fre) == rxText &&
         Mod_Edit::FormatTxFreq(ch.RX_Fre, ch.Dup, ch.Offset_Fre) == txText;
}

}  // namespace

int16_t FindChannelByName(std::string_view name) {
  const std::u16string wanted = CleanedU16(name);
  for (std::size_t i = 0; i < kChannelSlots; ++i) {
    const ChannelData& ch = Codeplug::CHs(Data)[i];
    if (ch.Valid > 0 && ChannelName(ch) == wanted) return static_cast<int16_t>(i);
  }
  return -1;
}

int16_t FindChannelByNameFreq(std::string_view name, double rx, double tx) {
  const std::u16string wanted = CleanedU16(name);
  const std::string rxText = Mod_Edit::FormatFre(rx);
  const std::string txText = Mod_Edit::FormatFre(tx);
  for (std::size_t i = 0; i < kChannelSlots; ++i) {
    const ChannelData& ch = Codeplug::CHs(Data)[i];
    // The name first: it rules out nearly every channel without formatting a number.
    if (ch.Valid > 0 && ChannelName(ch) == wanted && FreqsMatch(ch, rxText, txText))
      return static_cast<int16_t>(i);
  }
  return -1;
}

void ChannelFinder::Rebuild() {
  byName_.clear();
  // Ascending order here is what lets the finders return the first list entry as the lowest index.
  for (std::size_t i = 0; i < kChannelSlots; ++i) {
    const ChannelData& ch = (*channels_)[i];
    if (ch.Valid > 0) byName_[std::u16string(ChannelName(ch))].push_back(static_cast<int16_t>(i));
  }
}

int16_t ChannelFinder::FindByName(std::string_view name) const {
  auto it = byName_.find(CleanedU16(name));
  return it == byName_.end() ? int16_t{-1} : it->second.front();
}

int16_t ChannelFinder::FindByNameFreq(std::string_view name, double rx, double tx) const {
  auto it = byName_.find(CleanedU16(name));
  if (it == byName_.end()) return -1;
  const std::string rxText = Mod_Edit::FormatFre(rx);
  const std::string txText = Mod_Edit::FormatFre(tx);
  // Frequencies are read from the channel array at this moment, but names and use come from the
  // last `Rebuild`; a renamed channel is still found under its old name until then.
  for (int16_t i : it->second)
    if (FreqsMatch((*channels_)[static_cast<std::size_t>(i)], rxText, txText)) return i;
  return -1;
}

}  // namespace Mod_Show_CBL
