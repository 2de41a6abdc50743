#pragma once
// Choice lists filled from the live arrays: the rows a dialog offers for a setting that names
// an entry of another list (a scan list, a zone, a zone's channel, a signalling code, ...).
// A list is a sequence of rows (text shown, value); the desktop program copies it into a
// combo box with the value in Qt::UserRole. Every filler walks its array from index 0 up and
// adds one row per entry in use; names are cleaned (right trim, cut at the first zero).
// The Fill functions empty the list first; the Add functions append.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ChoiceLists {

struct Row {
  std::string text;
  int32_t value = 0;
  bool operator==(const Row&) const = default;
};
using List = std::vector<Row>;

}  // namespace ChoiceLists

namespace Mod_Show_CBL {

using ChoiceLists::List;

void FillFmChannelNumbers(List& list);   // FM channels 1..100 in use (never the FM VFO)
void FillAmChannelNumbers(List& list);   // AM channels 1..100 in use (never the AM VFO)
void FillZoneCombo(List& list);          // zone names
void FillRadioIdCombo(List& list);       // radio ID names
void FillScanListCombo(List& list);      // text 20089 ("none"), then scan list names
void FillRxGroupListCombo(List& list);   // text 20089, then receive group lists with members
void FillRoamZoneCombo(List& list, std::string_view firstItem);  // first item when not empty
void FillDtmfIdCombo(List& list);        // DTMF encode codes with digits: 1..16
void Fill2ToneIdCombo(List& list);       // 2-tone encode entries in use: 1..24
void Fill5ToneIdCombo(List& list);       // 5-tone encode entries in use: 1..100
void AddDtmfIdItems(List& list);
void Add2ToneIdItems(List& list);
void Add5ToneIdItems(List& list);
// "VFO" (value 0), then the channels of the first zone in use whose cleaned name equals
// `zoneName`, each with its 1-based member position; empty members and channels not in use
// add no row but keep the positions of the later members.
void FillZoneChannelCombo(List& list, std::string_view zoneName);
// The same for the zone of index `zone` (0..249); only "VFO" when it is outside or not in use.
void FillZoneChannelComboByIndex(List& list, int zone);

}  // namespace Mod_Show_CBL

namespace Mod_Update {

// The first item (value 0) when not empty, then the channels in use 0..3999 (0..4001 when
// `withVfo` > 0) whose type bit 0 equals `typeFilter` (every type when it is below 0), each
// with its ID as value; the rows after the first item sorted by value (stable).
void FillChannelList(ChoiceLists::List& list, int16_t typeFilter, std::string_view firstItem, int16_t withVfo);

}  // namespace Mod_Update
