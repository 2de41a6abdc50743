#pragma once
// The records of an R620HBII configuration file: those of the R150HB files (import/r150hb)
// but for the later fields each group took on its own. Only those differences are here.
#include <array>
#include <cstdint>
#include <vector>

#include "import/r150hb/r150hb_records.h"
#include "model/records/settings.h"

namespace Mod_R620HBII_Data_File {

using Mod_R150HB_Data_File::AlertCommon;
using Mod_R150HB_Data_File::APRSCommon;
using Mod_R150HB_Data_File::CHCommon;
using Mod_R150HB_Data_File::DataFileOf;
using Mod_R150HB_Data_File::kRxContacts;
using Mod_R150HB_Data_File::OptionExCommon;
using Mod_R150HB_Data_File::SiblingContact;
using Mod_R150HB_Data_File::ToneTip;

struct CHTail {
  uint8_t ChExt1280, ChExt1282A, ChExt1282B, ChExt1289, ChExt1291, ChExt1292, ChExt1293, ChExt1294;
};
struct CH : CHCommon, CHTail {};

struct ToneTipsTail {
  std::array<ToneTip, 5> TipExt1297A, TipExt1297B;
};
struct OptToneTip : Mod_R150HB_Data_File::OptToneTip, ToneTipsTail {};

struct AprsTail {
  uint8_t AprsExt1296;
};
struct APRS : APRSCommon, AprsTail {};

struct OptionExTail {
  std::array<uint8_t, 3> OptExt1279;
  uint8_t OptExt1281;
  std::array<uint8_t, 4> OptExt1289;
  uint8_t OptExt1292;
};
struct OptionEx : OptionExCommon, OptionExTail {};

// The R620HBII files have no ExtGroup1280.
struct NoExtGroup {};

struct R620HBII {
  using Alert = AlertCommon;   // ends with CallCode
  using CH = Mod_R620HBII_Data_File::CH;
  using ToneTips = Mod_R620HBII_Data_File::OptToneTip;
  using APRS = Mod_R620HBII_Data_File::APRS;
  using OptionEx = Mod_R620HBII_Data_File::OptionEx;
  using ExtGroup = NoExtGroup;
};

using R620HBIIData = DataFileOf<R620HBII>;

HV_SIBLING_GROUP_ACCESSOR_DECLARATIONS(R620HBIIData)

}  // namespace Mod_R620HBII_Data_File

namespace Mod_R620HBII_Load_File_Fun {

// The same sixteen band texts as the R150HB files.
using Mod_R150HB_Load_File_Fun::Get_Band_Text;

}  // namespace Mod_R620HBII_Load_File_Fun
