/*
 * Turns names, frequencies and numbers given as text into positions or ids in the live data. Names
 * are compared without their trailing padding, and frequencies as formatted text, so both sides
 * must go through the same formatters. The free functions scan the records at each call, while
 * ChannelLookup groups the channel positions by name once and then answers many searches from that
 * index. What a failed search gives differs: channel searches over the whole list fall back on the
 * first channel the filter takes, zone searches on the caller's default, contacts and roaming
 * channels on -1.
 */
#include "exchange/list_lookups.h"

#include <array>

#include "exchange/list_files.h"
#include "lists/value_text.h"
#include "model/capacities.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/records/channel.h"
#include "model/records/contact.h"
#include "model/records/data_head.h"
#include "model/records/lists.h"
#include "platform/numfmt.h"
#include "platform/utf.h"

namespace Mod_List_Fun {
namespace {

const CodeplugData& D() { return Data; }

// A filter of 0 or less takes each channel in use, 1 takes those with bit 0 of Type set. A higher
// filter matches none, since the masked bit is only 0 or 1.
bool Takes(const ChannelData& c, int typeFilter) {
  if (c.Valid <= 0) return false;
  return typeFilter <= 0 || (c.Type & 1) == typeFilter;
}

std::string Cleaned(std::string_view s) { return ModShowFreFun::RTrimNul(s); }

// The stored name is UTF-16 and cleanedName UTF-8. Only the stored side is trimmed here, so the
// caller must pass a name already trimmed.
template <std::size_t N>
bool NameIs(const FixedText<N>& f, std::string_view cleanedName) {
  // Compare without building a text when the name is plain ASCII.
  std::u16string_view v = ModShowFreFun::RTrimNulView(f.raw());
  // An ASCII character takes one unit in both encodings, so an all-ASCII name of another length
  // cannot match. Other characters differ in length ("é" is two bytes but one unit) and need the
  // conversion.
  if (v.size() != cleanedName.size()) {
    bool ascii = true;
    for (unsigned char ch : cleanedName) ascii = ascii && ch < 0x80;
    if (ascii) return false;
    return Utf::ToU8(v) == cleanedName;
  }
  for (std::size_t i = 0; i < v.size(); ++i) {
    // Unsigned, because a plain char may be negative for bytes from 0x80 up and would then slip
    // past the next test.
    const unsigned char ch = static_cast<unsigned char>(cleanedName[i]);
    if (ch >= 0x80) return Utf::ToU8(v) == cleanedName;
    if (v[i] != ch) return false;
  }
  return true;
}

// The channel stores no transmit frequency of its own: it is derived from the receive frequency,
// Dup and the offset. Comparing texts ignores differences too small for the format to show.
bool FreqsMatch(const ChannelData& c, const std::string& rx, const std::string& tx) {
  return Mod_Edit::FormatFre(c.RX_Fre) == rx && Mod_Edit::FormatTxFreq(c.RX_Fre, c.Dup, c.Offset_Fre) == tx;
}

// The place in this table is the number both tone standard functions use, so the order must stay;
// 15, just past the end, is the entry whose text comes from OtherText.
constexpr std::array<const char*, 15> kStandards = {"ZVEI1", "ZVEI2", "ZVEI3", "PZVEI", "DZVEI",
                                                    "PDZVEI", "CCIR1", "CCIR2", "PCCIR", "EEA",
                                                    "EURO SIGNAL", "NATEL", "MODAT", "CCITT", "EIA"};

}  // namespace

int32_t GetRecordNumber(int listType, std::string_view field) {
  const std::string text = ModShowFreFun::TrimNul(field);
  const int32_t limit = Mod_ListPort::ListRecordLimit(listType);
  // This list is numbered by key: the field holds a key's text, and the result is that key's code,
  // 1 to 18.
  if (listType == 14) {
    for (int k = 1; k <= 18; ++k)
      if (Mod_Show_CBL::GetKeyCodeText(k) == text) return k;
    return -1;
  }
  const auto v = NumFmt::ParseNumber(text);
  // The limit is tested before the conversion to a whole number: with a limit of 100, 100.4 is
  // refused.
  if (!v || *v > limit) return -1;
  const auto whole = NumFmt::CLng(*v);
  return whole ? *whole : -1;
}

// Ids count from 1, so id 1 reads Info[0]; 0 means out of range or an entry not in use.
int16_t GetValid5ToneId(int id) {
  if (id < 1 || id > 100) return 0;
  return Codeplug::DataHead(D()).Tone5SetData.Info[static_cast<std::size_t>(id - 1)].Valid > 0 ? static_cast<int16_t>(id) : 0;
}

int16_t GetValid2ToneId(int id) {
  if (id < 1 || id > 24) return 0;
  return Codeplug::DataHead(D()).Tone2SetData.Inf[static_cast<std::size_t>(id - 1)].Valid > 0 ? static_cast<int16_t>(id) : 0;
}

int16_t GetValidDtmfId(int id) {
  if (id < 1 || id > 16) return 0;
  return Codeplug::DataHead(D()).DTMFSetData.DTMFEncInfo[static_cast<std::size_t>(id - 1)].Length > 0 ? static_cast<int16_t>(id)
                                                                                           : 0;
}

namespace {
template <class Used>
int16_t UsedIndex(int index, int16_t def, int count, Used used) {
  if (index >= 0 && index < count && used(index)) return static_cast<int16_t>(index);
  for (int i = 0; i < count; ++i)
    if (used(i)) return static_cast<int16_t>(i);
  return def;
}
}  // namespace

int16_t GetUsed5ToneIndex(int index, int16_t def) {
  return UsedIndex(index, def, 100, [](int i) { return Codeplug::DataHead(D()).Tone5SetData.Info[static_cast<std::size_t>(i)].Valid > 0; });
}

int16_t GetUsed2ToneIndex(int index, int16_t def) {
  return UsedIndex(index, def, 24, [](int i) { return Codeplug::DataHead(D()).Tone2SetData.Inf[static_cast<std::size_t>(i)].Valid > 0; });
}

int16_t GetUsedDtmfIndex(int index, int16_t def) {
  return UsedIndex(index, def, 16,
                   [](int i) { return Codeplug::DataHead(D()).DTMFSetData.DTMFEncInfo[static_cast<std::size_t>(i)].Length > 0; });
}

// The code is the slot plus 2, so slot 0 gives 2 and 0 is free to mean not found. There is no
// fallback on another channel here.
int16_t FindPriorityChannelCode(std::string_view name, double rx, double tx) {
  const std::string n = Cleaned(name), r = Mod_Edit::FormatFre(rx), t = Mod_Edit::FormatFre(tx);
  for (std::size_t i = 0; i < kChannelSlots; ++i) {
    const ChannelData& c = Codeplug::CHs(D())[i];
    if (c.Valid > 0 && NameIs(c.Name, n) && FreqsMatch(c, r, t)) return static_cast<int16_t>(i + 2);
  }
  return 0;
}

namespace {
// A null rx means search by name alone; with rx set, tx is dereferenced too, so pass both or
// neither. Among duplicates the lowest slot wins.
int16_t WalkChannels(std::string_view name, const std::string* rx, const std::string* tx, int16_t def, int typeFilter) {
  const std::string n = Cleaned(name);
  int16_t first = -1;
  for (std::size_t i = 0; i < kChannelSlots; ++i) {
    const ChannelData& c = Codeplug::CHs(D())[i];
    if (!Takes(c, typeFilter)) continue;
    if (first < 0) first = static_cast<int16_t>(i);
    if (NameIs(c.Name, n) && (!rx || FreqsMatch(c, *rx, *tx))) return static_cast<int16_t>(i);
  }
  // No match: the first channel the filter took, and def only if it took none.
  return first >= 0 ? first : def;
}
}  // namespace

int16_t FindChannelByNameFre(std::string_view name, double rx, double tx, int16_t def, int typeFilter) {
  const std::string r = Mod_Edit::FormatFre(rx), t = Mod_Edit::FormatFre(tx);
  return WalkChannels(name, &r, &t, def, typeFilter);
}

int16_t FindChannelByName(std::string_view name, int16_t def, int typeFilter) {
  return WalkChannels(name, nullptr, nullptr, def, typeFilter);
}

namespace {
// Returns the position in the channel list, not the place within the zone. The name goes to NameIs
// as given, so it must arrive trimmed.
int16_t WalkZone(int zone, std::string_view name, const std::string* rx, const std::string* tx, int16_t def) {
  if (zone < 0 || zone >= static_cast<int>(kZones)) return def;
  const Zone& z = Codeplug::Zones(D())[static_cast<std::size_t>(zone)];
  // Bounds the stored count to 0 to 250 before it drives the loop; 300 would be read as 250.
  const int count = z.CH_Count < 0 ? 0 : (z.CH_Count > 250 ? 250 : z.CH_Count);
  for (int m = 0; m < count; ++m) {
    const int idx = z.CH_Index[static_cast<std::size_t>(m)];
    if (idx < 0 || idx >= static_cast<int>(kChannelSlots)) continue;
    const ChannelData& c = Codeplug::CHs(D())[static_cast<std::size_t>(idx)];
    if (c.Valid > 0 && NameIs(c.Name, name) && (!rx || FreqsMatch(c, *rx, *tx))) return static_cast<int16_t>(idx);
  }
  return def;
}
}  // namespace

int16_t FindZoneChannelByNameFre(int zone, std::string_view name, double rx, double tx, int16_t def) {
  const std::string r = Mod_Edit::FormatFre(rx), t = Mod_Edit::FormatFre(tx);
  return WalkZone(zone, name, &r, &t, def);
}

int16_t FindZoneChannelByName(int zone, std::string_view name, int16_t def) {
  return WalkZone(zone, name, nullptr, nullptr, def);
}

namespace {
// Only contacts with Call_Type 1 count. The id is compared only when withId is set, and then name
// and id must both match.
int32_t WalkGroupContacts(std::string_view name, bool withId, int32_t id) {
  const std::string n = Cleaned(name);
  for (std::size_t i = 0; i < kContacts; ++i) {
    const Contact& c = Codeplug::Contacts(D())[i];
    if (c.Valid > 0 && c.Call_Type == 1 && (!withId || c.Code == id) && NameIs(c.Name, n))
      return static_cast<int32_t>(i);
  }
  return -1;
}
}  // namespace

int32_t FindGroupContact(std::string_view name) { return WalkGroupContacts(name, false, 0); }
int32_t FindGroupContactById(std::string_view name, int32_t id) { return WalkGroupContacts(name, true, id); }

int32_t FindRoamingChannel(std::string_view name) {
  const std::string n = Cleaned(name);
  for (std::size_t i = 0; i < kWanderChannels; ++i) {
    const Wander_Channel& w = Codeplug::WanderCHs(D())[i];
    if (w.Valid > 0 && NameIs(w.WCName, n)) return static_cast<int32_t>(i);
  }
  return -1;
}

std::string GetToneStandardName(int index) {
  if (index >= 0 && index < static_cast<int>(kStandards.size())) return kStandards[static_cast<std::size_t>(index)];
  if (index == 15) return Mod_Edit::OtherText(3102);
  return std::string();
}

// An unknown text gives 0, the same result as "ZVEI1", so a caller cannot tell the two apart.
int16_t GetToneStandardIndex(std::string_view text) {
  const std::string t = Cleaned(text);
  for (int i = 0; i <= 15; ++i)
    if (GetToneStandardName(i) == t) return static_cast<int16_t>(i);
  return 0;
}

// ---- ChannelLookup -------------------------------------------------------------------

ChannelLookup::ChannelLookup() {
  // Ascending order keeps each name's positions sorted, so Find returns the lowest slot as
  // WalkChannels does. Channels added or renamed afterwards are not in the index: build a new
  // lookup after such changes.
  for (std::size_t i = 0; i < kChannelSlots; ++i) {
    const ChannelData& c = Codeplug::CHs(D())[i];
    if (c.Valid <= 0) continue;
    const auto idx = static_cast<int16_t>(i);
    if (firstAny_ < 0) firstAny_ = idx;
    if ((c.Type & 1) == 1 && firstBit0Set_ < 0) firstBit0Set_ = idx;
    byName_[ModShowFreFun::RTrimNul(c.Name)].push_back(idx);
  }
}

int16_t ChannelLookup::Find(std::string_view name, const std::string* rx, const std::string* tx, int16_t def,
                            int typeFilter) const {
  auto it = byName_.find(Cleaned(name));
  if (it != byName_.end()) {
    for (int16_t idx : it->second) {
      // The record is read again from the live data, so the type and frequencies are current even
      // though the name index dates from construction.
      const ChannelData& c = Codeplug::CHs(D())[static_cast<std::size_t>(idx)];
      if (Takes(c, typeFilter) && (!rx || FreqsMatch(c, *rx, *tx))) return idx;
    }
  }
  // The same fallback as in WalkChannels, from the positions noted at construction; a filter above
  // 1 has no first channel and gives def.
  const int16_t first = typeFilter <= 0 ? firstAny_ : (typeFilter == 1 ? firstBit0Set_ : int16_t{-1});
  return first >= 0 ? first : def;
}

int16_t ChannelLookup::FindByName(std::string_view name, int16_t def, int typeFilter) const {
  return Find(name, nullptr, nullptr, def, typeFilter);
}

int16_t ChannelLookup::FindByNameFre(std::string_view name, double rx, double tx, int16_t def, int typeFilter) const {
  const std::string r = Mod_Edit::FormatFre(rx), t = Mod_Edit::FormatFre(tx);
  return Find(name, &r, &t, def, typeFilter);
}

}  // namespace Mod_List_Fun
