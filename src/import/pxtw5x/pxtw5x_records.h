#pragma once
// The records of a PXTW5X configuration file, as its field stream fills them: plain fixed-size
// records, one aggregate for the whole group, kept process-wide for the tree builder. Fields
// keep the names of the tree nodes that carry them; a field no node carries is named after the
// data version that brought it (Ext1257 came with the files after V1257). Types follow the
// file's values: Byte uint8_t, Integer int16_t, Long int32_t, Double double, texts FixedText.
#include <array>
#include <cstdint>
#include <vector>

#include "import/sibling/sibling_records.h"
#include "import/sibling/sibling_sections.h"
#include "model/capacities.h"
#include "platform/fixed_text.h"

namespace Mod_PXTW5X_Load_File {

using namespace Sibling::RecordNames;

// A prompt-tone step (import/sibling/sibling_sections.h) by this group's name.
using ToneTip = Sibling::SiblingToneTipStep;

struct Header {
  FixedText<8> Model;
  int16_t Band;
  FixedText<4> Version;
  int16_t ContactPackFlag;   // 1: the contact list is packed; else listed
};

// The second settings part, after the APRS settings, with the talker alias.
struct OptionSecond {
  uint8_t AutoRepeaterB;
  double AutoRepFreq0, AutoRepFreq1, AutoRepFreq2, AutoRepFreq3;
  uint8_t BookOwnId, AprsDistanceDis, StartChUse, StartZone1, StartZone2, StartCurChan1, StartCurChan2,
      MenuLowPower, BsModeCheck, TimeBsCheck, BsCheckTimes, FixRomanStartOp, TxDimWait, DiviDisEn,
      LastHeardChanSet, ChanNameColour, OutRepNote, RxDimWait, TimeRoamOn, CurRoamZone, RoamEffectChanDis,
      FixTimeMute, ComVersion;
  uint8_t Ext1257, Ext1258, Ext1259, Ext1261, Ext1262, Ext1263;
  std::array<uint8_t, 5> Ext1264;   // A..E
  std::array<uint8_t, 4> Ext1265;   // A..D
  std::array<double, 4> Ext1266;    // A..D
  std::array<uint8_t, 2> Ext1267;   // A, B
  std::array<uint8_t, 2> Ext1270;   // A, B
  std::array<uint8_t, 4> Ext1271;   // A..D
  uint8_t Ext1273;
  uint8_t SctTxTalkAliasEn, SctTxTalkAliasKind;
  FixedText<27> ExTxTalkAliasName;
  uint8_t SctRxTalkAliasDis, SctTalkAliasForm;
};

// The settings: the first part as the R150HB family stores it too, then this layout's second
// part. A field description names the part that declares its member.
struct Option : Sibling::SiblingOption, OptionSecond {};

struct PreSMS {
  int16_t ID, Valid;
  FixedText<200> Context;
};

struct ZoneBar {
  uint8_t Mode, TargetZone;   // TargetZone 255: none
  std::array<uint8_t, 8> Pos;  // Pos1..Pos8
  int32_t Distance;
};

using Sibling::kChannels;
inline constexpr std::size_t kRxContacts = 200000;

// Everything a PXTW5X file carries but the digital contact database: the sections the sibling
// files name alike, and the zone fences.
struct PXTW5XData : Sibling::SiblingFileOf<Header, Option, OneKey, PreSMS> {
  std::array<ZoneBar, 16> ZoneBars;
};
HV_SIBLING_GROUP_ACCESSOR_DECLARATIONS(PXTW5XData)

// The process-wide records of a model group whose files are this layout with fields of their
// own (Extra; void: none), its digital contact database apart.
template <class Extra>
struct GroupRecords : Sibling::GroupStore<PXTW5XData, Extra> {
  using Store = Sibling::GroupStore<PXTW5XData, Extra>;
  static Extra& Ext() { return Sibling::GroupStore<Extra>::Data(); }
  static void Reset() {
    Store::Reset();
    Sibling::GroupStore<Extra>::Reset();
  }
};
template <>
struct GroupRecords<void> : Sibling::GroupStore<PXTW5XData> {};

}  // namespace Mod_PXTW5X_Load_File
