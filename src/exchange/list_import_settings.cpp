#include "exchange/list_import_settings.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>

#include "exchange/list_dialogs.h"
#include "exchange/list_files.h"
#include "exchange/list_import.h"
#include "lists/finders.h"
#include "lists/list_kinds.h"
#include "lists/value_text.h"
#include "model/conversions.h"
#include "model/same_name.h"
#include "platform/numfmt.h"

namespace Mod_ListPort {

namespace {

struct Ref {
  SettingRefInfo info;
  // A member position of a startup zone (this field): follows the zone list too.
  uint8_t Optional_Ex::*startZone = nullptr;
  std::function<int32_t(const CodeplugData&)> get;   // 0-based position, -1 none
  std::function<void(CodeplugData&, int32_t)> set;
  // Whether the setting acts (a zone fence switched on); one that does not still follows its
  // entry but is not named when the entry is gone. Empty: always.
  std::function<bool(const CodeplugData&)> acts = nullptr;
};

template <std::size_t N>
std::string Clean(const FixedText<N>& f) { return ModShowFreFun::RTrimNul(f); }

// A position read from a field: `base` is the value of the first entry (0 or 1), values below
// it or at or above base + size (an "off" code) are none.
int32_t Position(int32_t value, int base, std::size_t size) {
  const int32_t i = value - base;
  return i >= 0 && static_cast<std::size_t>(i) < size ? i : -1;
}

// The channel a startup channel names: a member position of the startup zone, from 1 (0 is the VFO).
int32_t StartChannel(const CodeplugData& d, uint8_t zone, uint8_t member) {
  if (zone >= d.Zones.size() || member == 0) return -1;
  const Zone& z = d.Zones[zone];
  if (z.Valid <= 0 || member > std::clamp<int>(z.CH_Count, 0, static_cast<int>(z.CH_Index.size()))) return -1;
  return z.CH_Index[member - 1u];
}
// The member position of the channel in the startup zone; the setting is left when it is no member.
void SetStartChannel(const CodeplugData& d, uint8_t zone, uint8_t& member, int32_t channel) {
  if (zone >= d.Zones.size() || d.Zones[zone].Valid <= 0) return;
  const Zone& z = d.Zones[zone];
  const int n = std::clamp<int>(z.CH_Count, 0, static_cast<int>(z.CH_Index.size()));
  for (int k = 0; k < n; ++k)
    if (z.CH_Index[static_cast<std::size_t>(k)] == channel) {
      member = static_cast<uint8_t>(k + 1);
      return;
    }
}

const std::vector<Ref>& Refs() {
  static const std::vector<Ref> refs = [] {
    std::vector<Ref> r;
    auto add = [&](std::string label, int target, int owner, std::function<int32_t(const CodeplugData&)> get,
                   std::function<void(CodeplugData&, int32_t)> set) {
      r.push_back(Ref{{std::move(label), target, owner}, nullptr, std::move(get), std::move(set)});
    };
    const std::string alarm = "Alarm settings: ", optional = "Optional settings: ";
    add(alarm + "analog channel", 0, -1, [](const CodeplugData& d) { return Position(d.DataHead.AlertData.AnaChan, 0, 4000); },
        [](CodeplugData& d, int32_t i) { d.DataHead.AlertData.AnaChan = static_cast<int16_t>(i); });
    add(alarm + "digital channel", 0, -1, [](const CodeplugData& d) { return Position(d.DataHead.AlertData.DigiChan, 0, 4000); },
        [](CodeplugData& d, int32_t i) { d.DataHead.AlertData.DigiChan = static_cast<int16_t>(i); });
    add(alarm + "DTMF code", 11, -1,
        [](const CodeplugData& d) {
          const auto& a = d.DataHead.AlertData;
          return a.ToneType == 1 ? Position(a.Tone_ID, 0, d.DataHead.DTMFSetData.DTMFEncInfo.size()) : -1;
        },
        [](CodeplugData& d, int32_t i) { d.DataHead.AlertData.Tone_ID = static_cast<int16_t>(i); });
    add(alarm + "5-tone code", 9, -1,
        [](const CodeplugData& d) {
          const auto& a = d.DataHead.AlertData;
          return a.ToneType == 2 ? Position(a.Tone_ID, 0, d.DataHead.Tone5SetData.Info.size()) : -1;
        },
        [](CodeplugData& d, int32_t i) { d.DataHead.AlertData.Tone_ID = static_cast<int16_t>(i); });
    // Zones first: a startup channel is a member position of its startup zone as that zone is then.
    using O = Option;
    for (auto [label, field] : {std::pair{"work zone A", &O::Work_Zone1}, std::pair{"work zone B", &O::Work_Zone2}})
      add(optional + label, 2, -1, [f = field](const CodeplugData& d) { return Position(d.DataHead.OptionData.*f, 0, kZones); },
          [f = field](CodeplugData& d, int32_t i) { d.DataHead.OptionData.*f = static_cast<int16_t>(i); });
    for (auto [label, field] : {std::pair{"priority zone A", &O::PriZoneA}, std::pair{"priority zone B", &O::PriZoneB}})
      add(optional + label, 2, -1, [f = field](const CodeplugData& d) { return Position(d.DataHead.OptionData.*f, 1, kZones); },
          [f = field](CodeplugData& d, int32_t i) { d.DataHead.OptionData.*f = static_cast<uint8_t>(i + 1); });
    using X = Optional_Ex;
    for (auto [label, field] : {std::pair{"startup zone A", &X::StartZone1}, std::pair{"startup zone B", &X::StartZone2}})
      add(optional + label, 2, -1, [f = field](const CodeplugData& d) { return Position(d.OptionalExData.*f, 0, kZones); },
          [f = field](CodeplugData& d, int32_t i) { d.OptionalExData.*f = static_cast<uint8_t>(i); });
    for (auto [label, zone, member] : {std::tuple{"startup channel A", &X::StartZone1, &X::StartCurChan1},
                                       std::tuple{"startup channel B", &X::StartZone2, &X::StartCurChan2}})
      add(optional + label, 0, -1,
          [z = zone, m = member](const CodeplugData& d) { return StartChannel(d, d.OptionalExData.*z, d.OptionalExData.*m); },
          [z = zone, m = member](CodeplugData& d, int32_t ch) { SetStartChannel(d, d.OptionalExData.*z, d.OptionalExData.*m, ch); });
    r[r.size() - 2].startZone = &X::StartZone1;
    r.back().startZone = &X::StartZone2;
    add(optional + "roaming zone", 18, -1, [](const CodeplugData& d) { return Position(d.OptionalExData.CurRoamZone, 0, kRomaZones); },
        [](CodeplugData& d, int32_t i) { d.OptionalExData.CurRoamZone = static_cast<uint8_t>(i); });
    add(optional + "FM work channel", 7, -1, [](const CodeplugData& d) { return Position(d.DataHead.OptionData.Work_FMCH, 0, kFmSlots - 1); },
        [](CodeplugData& d, int32_t i) { d.DataHead.OptionData.Work_FMCH = static_cast<int16_t>(i); });
    add(optional + "AM work channel", 20, -1, [](const CodeplugData& d) { return Position(d.OptionalExData.ExOpt07, 0, kAmSlots - 1); },
        [](CodeplugData& d, int32_t i) { d.OptionalExData.ExOpt07 = static_cast<uint8_t>(i); });
    for (std::size_t k = 0; k < 8; ++k)
      add(ListDialogs::PlainCaption(19) + ": report channel " + std::to_string(k + 1), 0, 19,
          [k](const CodeplugData& d) { return Position(d.AprsData.DigiUpChan[k], 1, 4000); },
          [k](CodeplugData& d, int32_t i) { d.AprsData.DigiUpChan[k] = static_cast<int16_t>(i + 1); });
    for (std::size_t k = 0; k < kZoneBars; ++k)
      add(ListDialogs::PlainCaption(21) + " " + std::to_string(k + 1), 2, 21,
          [k](const CodeplugData& d) { return Position(d.ZoneBars[k].BarZone, 0, kZones); },
          [k](CodeplugData& d, int32_t i) { d.ZoneBars[k].BarZone = static_cast<uint8_t>(i); });
    for (std::size_t k = 0; k < kZoneBars; ++k)
      r[r.size() - kZoneBars + k].acts = [k](const CodeplugData& d) { return d.ZoneBars[k].BarMode != 0; };
    // Numbered lists: an entry keeps its number, so these settings are named when it is gone.
    for (std::size_t k = 0; k < 24; ++k) {
      const std::string key = ListDialogs::PlainCaption(14) + " " + std::to_string(k + 1);
      add(key, 6, 14,
          [k](const CodeplugData& d) {
            const OneKeys& o = d.DataHead.OneKeyList[k];
            return o.CallKind == 4 ? Position(o.Content_ID, 1, kSmsPerList) : -1;
          },
          [k](CodeplugData& d, int32_t i) { d.DataHead.OneKeyList[k].Content_ID = static_cast<int16_t>(i + 1); });
      add(key, 13, 14,
          [k](const CodeplugData& d) {
            const OneKeys& o = d.DataHead.OneKeyList[k];
            return o.CallKind == 6 ? Position(o.Content_ID, 1, d.DataHead.StatusInfoList.size()) : -1;
          },
          [k](CodeplugData& d, int32_t i) { d.DataHead.OneKeyList[k].Content_ID = static_cast<int16_t>(i + 1); });
      add(key, 12, 14,
          [k](const CodeplugData& d) {
            const OneKeys& o = d.DataHead.OneKeyList[k];
            return o.CallAttr == 1 ? Position(o.CallList, 1, d.DataHead.QuickCallList.size()) : -1;
          },
          [k](CodeplugData& d, int32_t i) { d.DataHead.OneKeyList[k].CallList = i + 1; });
    }
    for (std::size_t q = 0; q < 4; ++q)
      for (auto [kind, target, size] : {std::tuple{1, 11, std::size_t{16}}, std::tuple{2, 10, std::size_t{24}}, std::tuple{3, 9, std::size_t{100}}})
        add(ListDialogs::PlainCaption(12) + " " + std::to_string(q + 1), target, 12,
            [q, kind = kind, size = size](const CodeplugData& d) {
              const QiuckCall& c = d.DataHead.QuickCallList[q];
              return c.Kind == kind ? Position(c.Call_ID, 1, size) : -1;
            },
            [q](CodeplugData& d, int32_t i) { d.DataHead.QuickCallList[q].Call_ID = static_cast<int16_t>(i + 1); });
    return r;
  }();
  return refs;
}

// Whether entry i of a list type is in use in the live data.
bool LiveInUse(int target, int32_t i) {
  const auto at = static_cast<std::size_t>(i);
  const auto& h = Data.DataHead;
  switch (target) {
    case 0: return at < 4000 && Data.CHs[at].Valid > 0;
    case 2: return at < kZones && Data.Zones[at].Valid > 0;
    case 6: return at < kSmsPerList && Data.PreSMSs[at].Valid > 0;
    case 7: return at < kFmSlots - 1 && Data.FMs[at].Valid > 0;
    case 9: return at < h.Tone5SetData.Info.size() && h.Tone5SetData.Info[at].Valid > 0;
    case 10: return at < h.Tone2SetData.Inf.size() && h.Tone2SetData.Inf[at].Valid > 0;
    case 11: return at < h.DTMFSetData.DTMFEncInfo.size() && h.DTMFSetData.DTMFEncInfo[at].Length > 0;
    case 12: return at < h.QuickCallList.size() && h.QuickCallList[at].Kind > 0;
    case 13: return at < h.StatusInfoList.size() && h.StatusInfoList[at].Valid > 0;
    case 18: return at < kRomaZones && Data.RomaZones[at].Valid > 0;
    case 20: return at < kAmSlots - 1 && Data.AMs[at].Valid > 0;
    default: return false;
  }
}

// The name the question gives the live entry i: its name where the list names its entries,
// else its number.
std::string LiveName(int target, int32_t i) {
  const auto at = static_cast<std::size_t>(i);
  switch (target) {
    case 0: return Mod_Show_CBL::GetChannelName(i, "");
    case 2: return Clean(Data.Zones[at].ZoneName);
    case 7: return NumFmt::Format(Data.FMs[at].RxFre, "#0.0");
    case 13: return Clean(Data.DataHead.StatusInfoList[at].Content);
    case 18: return Clean(Data.RomaZones[at].Name);
    case 20: return Clean(Data.AMs[at].Name);
    default: return std::to_string(i + 1);
  }
}

// Finds live entries again in the lists as the take-over leaves them.
class Finder {
 public:
  // The position of live entry i after the take-over; -1 when the list no longer has it.
  int32_t Find(int target, int32_t i) {
    const auto at = static_cast<std::size_t>(i);
    auto& d = ImportData();
    if (!ImportAccepted[static_cast<std::size_t>(target)]) {
      // A zone (roaming zone) left as it is stays where it is, unless a channel (roaming
      // channel) file leaves it without members: then it is removed.
      if (target == 2 && ImportAccepted[0]) return KeepsMember(Data.Zones[at]) ? i : -1;
      if (target == 18 && ImportAccepted[17]) {
        const RomaZone& z = Data.RomaZones[at];
        const int n = std::clamp<int>(z.RomaCH_Count, 0, static_cast<int>(z.RomaCH_Index.size()));
        for (int k = 0; k < n; ++k) {
          const std::string name = Mod_Show_CBL::GetRoamChannelName(z.RomaCH_Index[static_cast<std::size_t>(k)]);
          if (!name.empty() && ByName(d.WanderCHs, &Wander_Channel::WCName, name) >= 0) return i;
        }
        return -1;
      }
      return i;
    }
    switch (target) {
      case 0:
        return MemberChannel(Channels(), Mod_Show_CBL::GetChannelName(i, ""), Mod_Show_CBL::GetChannelRxFreq(i),
                             Mod_Show_CBL::GetChannelTxFreq(i));
      case 2: return ByName(d.Zones, &Zone::ZoneName, Clean(Data.Zones[at].ZoneName));
      case 18: return ByName(d.RomaZones, &RomaZone::Name, Clean(Data.RomaZones[at].Name));
      case 7:
        for (std::size_t k = 0; k < d.FMs.size(); ++k)
          if (d.FMs[k].Valid > 0 && d.FMs[k].RxFre == Data.FMs[at].RxFre) return static_cast<int32_t>(k);
        return -1;
      case 20:
        for (std::size_t k = 0; k < d.AMs.size(); ++k)
          if (d.AMs[k].Valid > 0 && d.AMs[k].RxFre == Data.AMs[at].RxFre && Clean(d.AMs[k].Name) == Clean(Data.AMs[at].Name))
            return static_cast<int32_t>(k);
        return -1;
      case 6: return at < d.PreSMSs.size() && d.PreSMSs[at].Valid > 0 ? i : -1;
      case 9: return at < d.Tone5Infos.size() && d.Tone5Infos[at].Valid > 0 ? i : -1;
      case 10: return at < d.Tone2Infs.size() && d.Tone2Infs[at].Valid > 0 ? i : -1;
      case 11: return at < d.DTMFEncInfos.size() && d.DTMFEncInfos[at].Length > 0 ? i : -1;
      case 12: return at < d.QuickCalls.size() && d.QuickCalls[at].Kind > 0 ? i : -1;
      case 13: return at < d.StatusInfos.size() && d.StatusInfos[at].Valid > 0 ? i : -1;
      default: return -1;
    }
  }

 private:
  template <class Array, class Field>
  static int32_t ByName(const Array& list, Field field, const std::string& key) {
    for (std::size_t k = 0; k < list.size(); ++k)
      if (list[k].Valid > 0 && Clean(list[k].*field) == key) return static_cast<int32_t>(k);
    return -1;
  }
  const Mod_Show_CBL::ChannelFinder& Channels() {
    if (!channels_) channels_.emplace(ImportData().CHs);
    return *channels_;
  }
  // Whether one of the zone's channels is among the channels of the file.
  bool KeepsMember(const Zone& z) {
    const int n = std::clamp<int>(z.CH_Count, 0, static_cast<int>(z.CH_Index.size()));
    for (int k = 0; k < n; ++k) {
      const int ch = z.CH_Index[static_cast<std::size_t>(k)];
      const std::string name = Mod_Show_CBL::GetChannelName(ch, "");
      if (!name.empty() &&
          MemberChannel(Channels(), name, Mod_Show_CBL::GetChannelRxFreq(ch), Mod_Show_CBL::GetChannelTxFreq(ch)) >= 0)
        return true;
    }
    return false;
  }
  std::optional<Mod_Show_CBL::ChannelFinder> channels_;
};

// Whether a replaced zone list still has the channel as a member of the zone, as the zone's
// member names (and frequencies) in the file say.
bool ZoneFileHasMember(int32_t zone, int32_t channel) {
  if (zone < 0 || static_cast<std::size_t>(zone) >= kZones) return false;
  const ZoneRefs& r = ImportRefsOf().Zones[static_cast<std::size_t>(zone)];
  const std::string name = Mod_Show_CBL::GetChannelName(channel, "");
  const double rx = Mod_Show_CBL::GetChannelRxFreq(channel), tx = Mod_Show_CBL::GetChannelTxFreq(channel);
  for (std::size_t k = 0; k < r.MemberNames.size(); ++k) {
    if (ModShowFreFun::RTrimNul(r.MemberNames[k]) != name) continue;
    if (ModMain::IsSameName <= 0 || (r.MemberRx[k] == rx && r.MemberTx[k] == tx)) return true;
  }
  return false;
}

}  // namespace

std::vector<SettingRefInfo> SettingRefList() {
  std::vector<SettingRefInfo> out;
  for (const Ref& r : Refs()) out.push_back(r.info);
  return out;
}

int32_t SettingRefPosition(std::size_t index, const CodeplugData& d) {
  const auto& refs = Refs();
  return index < refs.size() ? refs[index].get(d) : -1;
}

std::string SettingRefEntry(std::size_t index) {
  const auto& refs = Refs();
  if (index >= refs.size()) return std::string();
  const Ref& r = refs[index];
  if (r.acts && !r.acts(Data)) return std::string();
  const int32_t i = r.get(Data);
  return i >= 0 && LiveInUse(r.info.target, i) ? LiveName(r.info.target, i) : std::string();
}

SettingRefPlan PlanSettingRefs() {
  SettingRefPlan plan;
  Finder finder;
  const auto& refs = Refs();
  const auto accepted = [](int t) { return ImportAccepted[static_cast<std::size_t>(t)]; };
  for (std::size_t n = 0; n < refs.size(); ++n) {
    const Ref& r = refs[n];
    const bool startChannel = r.startZone != nullptr;
    if (r.info.owner >= 0 && accepted(r.info.owner)) continue;   // the file gives the field itself
    // The target list is replaced, or (zones, roaming zones) may lose entries with the members
    // a replaced list no longer has; a startup channel follows the zones too.
    const bool involved = accepted(r.info.target) || (r.info.target == 2 && accepted(0)) ||
                          (r.info.target == 18 && accepted(17)) || (startChannel && accepted(2));
    if (!involved) continue;
    const int32_t i = r.get(Data);
    if (i < 0 || !LiveInUse(r.info.target, i)) continue;   // names no entry: nothing to keep
    int32_t j = finder.Find(r.info.target, i);
    if (j >= 0 && startChannel && accepted(2)) {
      // The startup zone as the zone file has it must still hold the channel.
      const uint8_t zone = Data.OptionalExData.*r.startZone;
      const int32_t z = zone < kZones && Data.Zones[zone].Valid > 0 ? finder.Find(2, zone) : -1;
      if (!ZoneFileHasMember(z, i)) j = -1;
    }
    if (j >= 0) {
      plan.moves.emplace_back(n, j);
      continue;
    }
    if (r.acts && !r.acts(Data)) continue;
    plan.lines.push_back(r.info.label + ": " + ListDialogs::PlainCaption(r.info.target) + " \"" + LiveName(r.info.target, i) +
                         "\" " + Mod_Edit::OtherText(99434));
  }
  return plan;
}

void ApplySettingRefs(const SettingRefPlan& plan) {
  const auto& refs = Refs();
  for (const auto& [n, j] : plan.moves) refs[n].set(Data, j);
}

}  // namespace Mod_ListPort
