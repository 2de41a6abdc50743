#pragma once
// The small lookups that the list import and export share: the record number an import
// line names, the 5-tone standard names, the repair of signalling references that point at
// unused entries, and the channel, zone member, group contact and roaming channel lookups by
// name. All read the live data and change nothing; each walks its list in index order and
// the first match wins. For a pass that looks up many names, ChannelLookup builds its map
// once instead of walking the 4002 channels per name.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Mod_List_Fun {

// The record number of an import line's number field (cleaned at both ends): for list type
// 14 the key code 1..18 whose display text equals the field; for the others the number
// (rounded half to even) when it is a number not above the type's record limit. -1 when
// none; there is no lower bound (0 gives 0, -3 gives -3), but a number outside the 32-bit
// range gives -1.
int32_t GetRecordNumber(int listType, std::string_view field);

int16_t GetValid5ToneId(int id);   // id when 1..100 and that encode entry is used, else 0
int16_t GetValid2ToneId(int id);   // id when 1..24 and used, else 0
int16_t GetValidDtmfId(int id);    // id when id - 1 is 0..15 and that code is used, else 0

// A 0-based reference kept when its entry is used; else the first used entry; else def.
int16_t GetUsed5ToneIndex(int index, int16_t def);
int16_t GetUsed2ToneIndex(int index, int16_t def);
int16_t GetUsedDtmfIndex(int index, int16_t def);

// Index + 2 of the first used channel with this name and frequency texts; 0 when none.
int16_t FindPriorityChannelCode(std::string_view name, double rx, double tx);
// The first used channel (taking part by the type filter: > 0 selects channels whose type's
// bit 0 equals it) with this name (and frequency texts); when none matches the first slot
// that took part; when none took part the default.
int16_t FindChannelByNameFre(std::string_view name, double rx, double tx, int16_t def, int typeFilter);
int16_t FindChannelByName(std::string_view name, int16_t def, int typeFilter);
// Members of a zone (names compared unchanged).
int16_t FindZoneChannelByNameFre(int zone, std::string_view name, double rx, double tx, int16_t def);
int16_t FindZoneChannelByName(int zone, std::string_view name, int16_t def);
// Used group-call contacts (call type 1) of the contact list; -1 when none.
int32_t FindGroupContact(std::string_view name);
int32_t FindGroupContactById(std::string_view name, int32_t id);
// Used roaming channels; -1 when none.
int32_t FindRoamingChannel(std::string_view name);

// The 5-tone standards 0..15 ("ZVEI1" .. "EIA", then text 3102): the name, empty for any
// other index; and the index of a name (exact), 0 for a text that names none.
std::string GetToneStandardName(int index);
int16_t GetToneStandardIndex(std::string_view text);

// The channel lookups above over a map of the channel names built once.
class ChannelLookup {
 public:
  ChannelLookup();
  int16_t FindByName(std::string_view name, int16_t def, int typeFilter) const;
  int16_t FindByNameFre(std::string_view name, double rx, double tx, int16_t def, int typeFilter) const;

 private:
  int16_t Find(std::string_view name, const std::string* rx, const std::string* tx, int16_t def,
               int typeFilter) const;
  std::unordered_map<std::string, std::vector<int16_t>> byName_;
  int16_t firstAny_ = -1, firstBit0Set_ = -1;
};

}  // namespace Mod_List_Fun
