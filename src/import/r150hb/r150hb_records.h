#pragma once
// The records of an R150HB configuration file, as its field stream fills them: plain
// fixed-size records kept process-wide for the tree builder. Fields keep the names of the tree
// nodes that carry them; a field no node carries is named after the data version that brought
// it (ChExt1273 came with V1273). Types follow the file's values: Byte uint8_t, Integer
// int16_t, Long int32_t, Double double, texts FixedText.
//
// The R620HBII files hold the same records but for a few later fields. Those records are
// split: the common part here, the later fields of each group in a record of their own, and
// the group's record derives from both (CH : CHCommon, CHTail). The stream reads each part
// through its own description, so no description spans the two.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "import/sibling/sibling_records.h"
#include "import/sibling/sibling_sections.h"
#include "model/capacities.h"
#include "platform/fixed_text.h"

namespace Mod_R150HB_Data_File {

using namespace Sibling::RecordNames;

// A prompt-tone step (import/sibling/sibling_sections.h) by this group's name.
using ToneTip = Sibling::SiblingToneTipStep;

struct Zone {
  int16_t ID, Valid, CHs;
  std::array<int16_t, 250> CH_Index;   // -1 empty
  int16_t CurWorkCH, CurWorkCH_Sub;
  FixedText<16> ZoneName;
  uint8_t ZoneExt1291;
};

struct PreSMS {
  int16_t ID, Valid;
  int16_t Slot;   // the entry's index; nothing else uses it
  FixedText<200> Context;
};

struct OptionExCommon {
  double AutoRepFreq0, AutoRepFreq1, AutoRepFreq2, AutoRepFreq3;
  uint8_t AutoRepeaterB, BookOwnId, AprsDistanceDis, StartChUse, StartZone1, StartZone2, StartCurChan1,
      StartCurChan2, MenuLowPower, BsModeCheck, TimeBsCheck, BsCheckTimes, FixRomanStartOp, TxDimWait, DiviDisEn,
      LastHeardChanSet, ChanNameColour, OutRepNote, RxDimWait, TimeRoamOn, CurRoamZone, RoamEffectChanDis,
      FixTimeMute, ComVersion, OptExt1258, OptExt1259, OptExt1260, OptExt1262, OptExt1263, OptExt1264;
  std::array<uint8_t, 5> OptExt1265;
  std::array<uint8_t, 4> OptExt1266;
  std::array<double, 4> OptExt1267;
  std::array<uint8_t, 2> OptExt1270, OptExt1273;
  uint8_t OptExt1274, bkpic;
  std::array<uint8_t, 2> OptExt1277;
  uint8_t SctTxTalkAliasEn, SctTxTalkAliasKind;
  FixedText<27> ExTxTalkAliasName;
  uint8_t SctRxTalkAliasDis, SctTalkAliasForm;
};

struct ExtEntry1261 {
  uint8_t Value1;
  FixedText<32> Text;
  uint8_t Value2;
};

struct ExtEntry1291 {
  std::array<uint8_t, 10> Bytes;
  int32_t Value;
};

struct ExtEntry1280 {
  std::array<uint8_t, 4> Bytes;
  int32_t Value1, Value2;
  FixedText<8> Text;
};

struct ExtGroup1280Rec {
  std::array<uint8_t, 3> Bytes1;
  int32_t Value1, Value2;
  std::array<uint8_t, 5> Bytes2;
  std::array<ExtEntry1280, 100> ExtList1280;
};

using Sibling::kChannels;
inline constexpr std::size_t kRxContacts = 500000;

// The whole file but the digital contact database, for a group G that names its own records
// where the two groups differ: CH, Alert, ToneTips, APRS, OptionEx and ExtGroup.
template <class G>
struct DataFileOf : Sibling::SiblingTables {
  Header Head;
  int16_t ContactPackKind;   // 1: the contact list is packed; else listed
  Tone5Rec Tone5;
  DTMFRec DTMF;
  Tone2Rec Tone2;
  OptionRec Option;
  typename G::Alert Alert;
  OneKeyRec OneKey;
  std::array<typename G::CH, kChannels> Channel;
  std::array<PC, 250> Person;
  std::array<Zone, 250> Zones;
  std::array<PreSMS, 100> PreSMSs;
  typename G::ToneTips Opt_ToneTip;
  typename G::APRS APRS;
  typename G::OptionEx OptionEx;
  std::array<ExtEntry1261, 255> ExtList1261;
  std::array<ExtEntry1291, 32> ExtList1291;
  typename G::ExtGroup ExtGroup1280;
};

// ---- the R150HB group's own records ----------------------------------------------------------

struct AlertTail {
  uint8_t AlertExt1280A, AlertExt1280B;
  int32_t AlertExt1280C, AlertExt1280D;
};
struct Alert : AlertCommon, AlertTail {};

struct CHTail {
  uint8_t ChExt1280A, ChExt1280B, ChExt1280C, ChExt1280D, ChExt1280E, ChExt1280F;
};
struct CH : CHCommon, CHTail {};

struct OptionExTail {
  uint8_t OptExt1280A, OptExt1280B;
};
struct OptionEx : OptionExCommon, OptionExTail {};

struct R150HB {
  using Alert = Mod_R150HB_Data_File::Alert;
  using CH = Mod_R150HB_Data_File::CH;
  using ToneTips = OptToneTip;
  using APRS = APRSCommon;
  using OptionEx = Mod_R150HB_Data_File::OptionEx;
  using ExtGroup = ExtGroup1280Rec;
};

using R150HBData = DataFileOf<R150HB>;

HV_SIBLING_GROUP_ACCESSOR_DECLARATIONS(R150HBData)

}  // namespace Mod_R150HB_Data_File

namespace Mod_R150HB_Load_File_Fun {

// The band range text of a band code: sixteen fixed texts; any other code the empty text.
// The R620HBII files use the same texts.
std::string Get_Band_Text(int16_t band);

}  // namespace Mod_R150HB_Load_File_Fun
