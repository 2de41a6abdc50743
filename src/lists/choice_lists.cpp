/*
 * Turns the live arrays of `Data` into rows of text and value for the dialogs. In most lists the
 * value is the entry's 1-based position, which leaves 0 free for a leading row such as "VFO";
 * `FillChannelList` instead carries the channel's own ID and sorts by it. The rows copy their
 * texts and hold no link to the records, so a list has to be filled again after the live data
 * change.
 */
#include "lists/choice_lists.h"

#include <algorithm>

#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/lang.h"

namespace Mod_Show_CBL {
namespace {

void Add(List& list, std::string text, int32_t value) { list.push_back({std::move(text), value}); }

std::string Number(int32_t n) { return std::to_string(n); }

}  // namespace

void FillFmChannelNumbers(List& list) {
  list.clear();
  for (int i = 0; i < 100; ++i)
    if (Data.FMs[i].Valid > 0) Add(list, Number(i + 1), i + 1);
}

void FillAmChannelNumbers(List& list) {
  list.clear();
  for (int i = 0; i < 100; ++i)
    if (Data.AMs[i].Valid > 0) Add(list, Number(i + 1), i + 1);
}

void FillZoneCombo(List& list) {
  list.clear();
  // Gaps keep their numbers: with zones 0 and 2 in use the values are 1 and 3, so value - 1 leads
  // back to the array index.
  for (std::size_t i = 0; i < Data.Zones.size(); ++i)
    if (Data.Zones[i].Valid > 0) Add(list, ModShowFreFun::RTrimNul(Data.Zones[i].ZoneName), static_cast<int32_t>(i + 1));
}

void FillRadioIdCombo(List& list) {
  list.clear();
  for (std::size_t i = 0; i < Data.Persons.size(); ++i)
    if (Data.Persons[i].Valid > 0) Add(list, ModShowFreFun::RTrimNul(Data.Persons[i].Name), static_cast<int32_t>(i + 1));
}

void FillScanListCombo(List& list) {
  list.clear();
  Add(list, ModFunLang::GetLangText(20089, "OTHER"), 0);
  for (std::size_t i = 0; i < Data.Scans.size(); ++i)
    if (Data.Scans[i].Valid > 0) Add(list, ModShowFreFun::RTrimNul(Data.Scans[i].Name), static_cast<int32_t>(i + 1));
}

void FillRxGroupListCombo(List& list) {
  list.clear();
  Add(list, ModFunLang::GetLangText(20089, "OTHER"), 0);
  for (std::size_t i = 0; i < Data.GCalls.size(); ++i) {
    const auto& g = Data.GCalls[i];
    if (g.Valid > 0 && g.G_Count > 0) Add(list, ModShowFreFun::RTrimNul(g.G_Name), static_cast<int32_t>(i + 1));
  }
}

void FillRoamZoneCombo(List& list, std::string_view firstItem) {
  list.clear();
  // With an empty `firstItem` no row carries the value 0.
  if (!firstItem.empty()) Add(list, std::string(firstItem), 0);
  for (std::size_t i = 0; i < Data.RomaZones.size(); ++i)
    if (Data.RomaZones[i].Valid > 0) Add(list, ModShowFreFun::RTrimNul(Data.RomaZones[i].Name), static_cast<int32_t>(i + 1));
}

void AddDtmfIdItems(List& list) {
  const auto& codes = Data.DataHead.DTMFSetData.DTMFEncInfo;
  for (std::size_t i = 0; i < codes.size(); ++i)
    if (codes[i].Length > 0) Add(list, Number(static_cast<int32_t>(i + 1)), static_cast<int32_t>(i + 1));
}

void Add2ToneIdItems(List& list) {
  const auto& inf = Data.DataHead.Tone2SetData.Inf;
  for (std::size_t i = 0; i < inf.size(); ++i)
    if (inf[i].Valid > 0) Add(list, Number(static_cast<int32_t>(i + 1)), static_cast<int32_t>(i + 1));
}

void Add5ToneIdItems(List& list) {
  const auto& inf = Data.DataHead.Tone5SetData.Info;
  for (std::size_t i = 0; i < inf.size(); ++i)
    if (inf[i].Valid > 0) Add(list, Number(static_cast<int32_t>(i + 1)), static_cast<int32_t>(i + 1));
}

void FillDtmfIdCombo(List& list) { list.clear(); AddDtmfIdItems(list); }
void Fill2ToneIdCombo(List& list) { list.clear(); Add2ToneIdItems(list); }
void Fill5ToneIdCombo(List& list) { list.clear(); Add5ToneIdItems(list); }

void FillZoneChannelCombo(List& list, std::string_view zoneName) {
  for (std::size_t z = 0; z < Data.Zones.size(); ++z)
    if (Data.Zones[z].Valid > 0 && ModShowFreFun::RTrimNul(Data.Zones[z].ZoneName) == zoneName)
      return FillZoneChannelComboByIndex(list, static_cast<int>(z));
  // No match still goes through the index version, so the caller's old rows are cleared and "VFO"
  // remains.
  FillZoneChannelComboByIndex(list, -1);
}

void FillZoneChannelComboByIndex(List& list, int zone) {
  list.clear();
  Add(list, "VFO", 0);
  if (zone < 0 || zone >= static_cast<int>(Data.Zones.size())) return;
  const auto& z = Data.Zones[static_cast<std::size_t>(zone)];
  if (z.Valid <= 0) return;
  // The stored count is not relied on: clamping keeps `j` inside `CH_Index` when the record holds
  // a negative or too large number.
  const int count = std::clamp<int>(z.CH_Count, 0, static_cast<int>(z.CH_Index.size()));
  for (int j = 0; j < count; ++j) {
    const int16_t ch = z.CH_Index[j];
    // The range tests must come before the `Valid` test, because an empty or stray member would
    // otherwise index outside `CHs`.
    if (ch < 0 || ch >= static_cast<int>(Data.CHs.size()) || Data.CHs[ch].Valid <= 0) continue;
    // The value is the member position, not the channel number: members 10, -1, 12 give the values
    // 1 and 3 when both channels are in use.
    Add(list, ModShowFreFun::RTrimNul(Data.CHs[ch].Name), j + 1);
  }
}

}  // namespace Mod_Show_CBL

namespace Mod_Update {

void FillChannelList(ChoiceLists::List& list, int16_t typeFilter, std::string_view firstItem, int16_t withVfo) {
  list.clear();
  if (!firstItem.empty()) list.push_back({std::string(firstItem), 0});
  const std::size_t first = list.size();
  // Both limits are inclusive, hence the `<=` in the loop; the second loop condition stops earlier
  // if the array is shorter.
  const int last = withVfo > 0 ? 4001 : 3999;
  for (int i = 0; i <= last && i < static_cast<int>(Data.CHs.size()); ++i) {
    const auto& ch = Data.CHs[i];
    if (ch.Valid <= 0) continue;
    // Only bit 0 counts: types 1 and 3 pass filter 1, types 0 and 2 pass filter 0, and a filter
    // above 1 lets nothing through.
    if (typeFilter >= 0 && (ch.Type & 1) != typeFilter) continue;
    list.push_back({ModShowFreFun::RTrimNul(ch.Name), ch.ID});
  }
  // Sorting starts behind the first item, so that it stays on top whatever the IDs are; rows with
  // equal IDs keep their array order.
  std::stable_sort(list.begin() + static_cast<std::ptrdiff_t>(first), list.end(),
                   [](const ChoiceLists::Row& a, const ChoiceLists::Row& b) { return a.value < b.value; });
}

}  // namespace Mod_Update
