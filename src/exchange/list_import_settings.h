#pragma once
// Settings that hold the position of an entry of a list (the alarm channels, the work, priority
// and startup zones and channels, the roaming zone, the FM and air-band work channels, the APRS
// report channels, a zone fence's zone, a one-touch key's message, status or quick call, a quick
// call's code, the alarm's code). A list file may put an entry at another position or leave it
// out; a position kept as it is would then name another entry, or one not in use, without a word.
//
// Before the take-over each such setting whose list the run replaces is looked up in the list as
// it will be, by what the list knows its entries by (a channel by name, and by its frequencies
// where duplicate names are allowed; a zone, roaming zone or air-band channel by name; an FM
// channel by its frequency; the entries of the numbered lists by their number). Found, the
// setting follows the entry to its new position after the take-over; not found, the setting is
// named in the question before the import, with the list and the name of the entry it loses
// (unless it does not act: a zone fence switched off).
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/codeplug_fwd.h"

namespace Mod_ListPort {

struct SettingRefPlan {
  // One line per setting whose entry the replaced list no longer has: the setting, the list and
  // the entry's name.
  std::vector<std::string> lines;
  // The settings whose entry the replaced list still has: (setting, the entry's new position).
  std::vector<std::pair<std::size_t, int32_t>> moves;
};

// Reads the live data, the working copies and the lists the run takes over; changes nothing.
SettingRefPlan PlanSettingRefs();
// After the take-over and the resolution of the lists' own references: each setting of the plan
// points at its entry again.
void ApplySettingRefs(const SettingRefPlan& plan);

// The settings that hold a list position, for the question and for tests.
struct SettingRefInfo {
  std::string label;   // as the question names it
  int target;          // the list type of the entry
  int owner;           // the list type whose file sets the field itself, -1 a settings record
};
std::vector<SettingRefInfo> SettingRefList();
// The position the setting `index` of SettingRefList holds in a set of data (0-based in its
// list), -1 for none.
int32_t SettingRefPosition(std::size_t index, const CodeplugData& d);
// The entry that setting points at in the live data, as the question names it (its name, or its
// number in a list of numbered entries); empty when it points at no entry in use or does not act
// (a zone fence switched off: it follows its zone but is not named when the zone is gone).
std::string SettingRefEntry(std::size_t index);

}  // namespace Mod_ListPort
